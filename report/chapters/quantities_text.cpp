/*
 * Appends the bill of quantities to a text in fixed-width columns. WriteTextQuantitySections is
 * the entry: it checks that something is designed, runs WriteQuantitiesAsText and turns a failure
 * into the project file's failure message. The tables reuse the report's row functions, which fill
 * the Cells of a local cRelazione; a row formatter then picks cells by position and sends them
 * through Line, which ends lines with CR LF. The formatters therefore depend on the cell order set
 * by those row functions, and each row must be formatted before the next one overwrites the cells.
 */
#include "report/chapters/quantities_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <vector>

#include "design/quantities/quantities.h"
#include "model/files/project_file.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "platform/text.h"
#include "report/chapters/quantities_rows.h"
#include "report/chapters/report_format.h"
#include "report/engine/relazione.h"

namespace {

// The failure message of the quantities section.
constexpr int kQuantitiesNotWritten = 29860;

// One line in `format`, its "\n" ending as CR LF; false when the line
// could not be formatted.
bool Line(std::string& text, const char* format, ...) {
  // The text is formatted twice, first to measure it and then to write it. The measuring call uses
  // up its argument list, hence the copy; both lists must be closed on every way out.
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    va_end(args);
    return false;
  }
  // One more than the measured length, for the terminating null, which is not appended to the
  // text.
  std::vector<char> buffer(static_cast<size_t>(n) + 1);
  const int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  if (written != n) return false;
  // Every "\n" is expanded, also one at the start of a heading: "ab\n" adds four characters.
  // Nothing is appended before both formatting calls have succeeded.
  for (int i = 0; i < n; ++i) {
    if (buffer[static_cast<size_t>(i)] == '\n') text += '\r';
    text += buffer[static_cast<size_t>(i)];
  }
  return true;
}

// A fixed heading line (UTF-8 here, Windows-1252 in the file).
bool Heading(std::string& text, const char* utf8) { return Line(text, "%s", Utf8ToCp1252(utf8).c_str()); }

// A missing cell prints as blank. The pointer belongs to r.Cells and holds only until the cells
// change, so it is used within the same call.
const char* Cell(const cRelazione& r, size_t i) { return i < r.Cells.size() ? r.Cells[i].c_str() : ""; }

std::string Weight(double qt) { return ReportFixed(qt, 8, 2); }

// Cells 10 and 11, the raft meshes, have no column here, yet their weight is still included in the
// total of cell 12.
bool GlobalRow(std::string& text, const cRelazione& r) {
  return Line(text, "%6s %9s %s %9s %7s %7s %9s %7s %9s %7s %9s %7s\n", Cell(r, 0), Cell(r, 1), Cell(r, 2),
              Cell(r, 3), Cell(r, 4), Cell(r, 5), Cell(r, 6), Cell(r, 7), Cell(r, 8), Cell(r, 9), Cell(r, 12),
              Cell(r, 13));
}

// The raft cells 10 to 13 are not printed, but the caller's total counts them, so it can exceed
// the sum of the four weights shown.
bool LevelRow(std::string& text, const cRelazione& r, double total) {
  return Line(text, "%6s %5s %8s %6s %8s %6s %8s %6s %8s %6s %7s\n", Cell(r, 0), Cell(r, 1), Cell(r, 2), Cell(r, 3),
              Cell(r, 4), Cell(r, 5), Cell(r, 6), Cell(r, 7), Cell(r, 8), Cell(r, 9), Weight(total).c_str());
}

// Skips the raft cells 6 and 7; cells 8 and 9 are the total weight and its percentage.
bool DiameterRow(std::string& text, const cRelazione& r) {
  return Line(text, "%6s %8s %9s %9s   %9s %9s %11s %10s\n", Cell(r, 0), Cell(r, 1), Cell(r, 2), Cell(r, 3),
              Cell(r, 4), Cell(r, 5), Cell(r, 8), Cell(r, 9));
}

}  // namespace

bool WriteQuantitiesAsText(std::string& text, bool global, bool perLevel, bool perDiameter) {
  using namespace quantities_chapter;
  cConsuntivo q;
  // No designed bar is not a failure: the text stays as it was.
  if (!q.ComputeQuantities()) return true;
  cRelazione r;  // its cells only
  const int top = static_cast<int>(q.levels.size()) - 1;
  // After the first failed line the short-circuit stops all further output, while the loops still
  // run to their end.
  bool ok = true;
  if (global) {
    ok = ok && Heading(text, "\nConsuntivo delle quantità globali\n");
    ok = ok && Heading(text,
                       "   Liv     Solai         Casseformi     Cls      Ferri lunghi            Staffe      Ferro "
                       "totale\n");
    ok = ok && Heading(text,
                       "              mq                 mq      mc                qt                qt         qt "
                       "   f/c\n");
    for (int l = top; l >= 0; --l)
      for (int kind = 0; kind < 3; ++kind)
        if (RowGlobalQuantities(r, l, q, kind)) ok = ok && GlobalRow(text, r);
    if (RowGlobalQuantities(r, 0, q, 3)) ok = ok && GlobalRow(text, r);
  }
  if (perLevel) {
    ok = ok && Heading(text, "\nConsuntivo di dettaglio dell'armatura ai livelli\n");
    ok = ok && Heading(text,
                       "   Liv  Diam.   Lunghi travi    Staffe travi Lunghi pilastri Staffe pilastri  Totale\n");
    ok = ok && Heading(text,
                       "                          qt              qt              qt              qt      qt\n");
    for (int l = top; l >= 0; --l) {
      bool first = true;
      const LevelQuantities& v = q.levels[static_cast<size_t>(l)];
      for (int slot = 0; slot < q.diameterCount; ++slot) {
        if (!RowLevelQuantities(r, l, slot, q, first)) continue;
        first = false;
        // The row's "Totale": the six weights of its diameter at the level.
        const int k = q.diameters[static_cast<size_t>(slot)];
        // Lengths can be added before weighing because they share one diameter.
        double length = 0;
        for (int c = 0; c < kQuantityClassCount; ++c) length += v.Length(c, k);
        ok = ok && LevelRow(text, r, length * cConsuntivo::WeightPerCm(k));
      }
    }
    if (RowLevelQuantities(r, -1, 0, q, false))
      ok = ok && LevelRow(text, r,
                          q.beamBars + q.beamStirrups + q.columnBars + q.columnStirrups + q.raftBars + q.raftMeshes);
    // Made only with the per-level part, and also when a line has failed.
    ProgressStep(1);
  }
  if (perDiameter) {
    ok = ok && Heading(text, "\nConsuntivo di dettaglio delle barre per diametri\n");
    ok = ok && Heading(text, "Barre            Lunghi t. Staffe t.   Lunghi p. Staffe p.   Quantitativi totali\n");
    ok = ok && Heading(text, "                       qt        qt          qt        qt           qt    % tot.\n");
    const int steels = std::min<int>(Dimensions.na, BarTypeTable.Capacity());
    for (int slot = 0; slot < q.diameterCount; ++slot) {
      bool first = true;
      for (int s = 0; s < steels; ++s)
        if (RowDiameterQuantities(r, slot, s, q, first)) {
          ok = ok && DiameterRow(text, r);
          first = false;
        }
    }
    if (RowDiameterQuantities(r, -1, 0, q, false)) ok = ok && DiameterRow(text, r);
  }
  return ok;
}

bool WriteTextQuantitySections(std::string& text) {
  const ProjectStateFlagsRecord& f = ProjectStateFlags;
  // One designed kind is enough to write all three parts.
  if (!f.flag[FlagBeamsDesigned] && !f.flag[FlagColumnsDesigned] && !f.flag[FlagFootingsDesigned]) return true;
  bool written = false;
  // Growing the text or the line buffer can throw either of these; both become an ordinary false.
  // Any other exception passes through to the caller.
  try {
    written = WriteQuantitiesAsText(text, true, true, true);
  } catch (const std::bad_alloc&) {
    written = false;
  } catch (const std::length_error&) {
    written = false;
  }
  if (!written) SetProjectFileFailure(kQuantitiesNotWritten);
  return written;
}
