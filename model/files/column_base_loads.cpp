// The column-base loads export.
#include "model/files/column_base_loads.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "model/files/file_io.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "platform/text.h"

namespace {

// The name with its blanks as "_" (the file's rows are split at blanks).
std::string RowName(const LoadConditionRecord& r) {
  std::string name = LoadConditionName(r);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// Any code other than 0 and DesignCodeAllowable96 comes out as 1, so an unexpected value is
// exported as DM1996SL in the legend written above this number.
int CodeNumber(int designCode) {
  switch (designCode) {
    case DesignCodeAllowable96: return 2;
    case 0: return 0;
    default: return 1;
  }
}

class Writer {
 public:
  void Line(const std::string& line) {
    text += line;
    text += "\r\n";
  }
  std::string text;
};

// Clears ok when a reaction is refused and never sets it, so one flag can run through all the
// blocks and be judged once at the end. The moments go from kg cm to kgm by integer division,
// which drops the fraction towards zero: 12399 prints as 123, -250 as -2.
void WriteBlock(Writer& out, ColumnBaseLoadResults& results, int slot, int lines, bool& ok) {
  out.Line("//mon        Fx        Fy        Fz        Mx        My        Mz");
  for (int j = 0; j < lines; ++j) {
    int32_t v[6] = {};
    if (!results.BaseReaction(slot, j, v)) ok = false;
    out.Line(FormatC("  %-3d %9d %9d %9d %9d %9d %9d", j + 1, v[0], v[1], v[2], v[3] / 100, v[4] / 100, v[5] / 100));
  }
}

}  // namespace

// Positions 0 and 1 have fixed types whatever their names; the name counts only from index 2 on.
// An index outside the table gives 1, as does a name without a known fragment.
int ColumnBaseLoadType(int i) {
  if (i == 0) return 0;
  if (i == 1) return 7;
  if (i < 0 || i >= LoadConditionTable.Capacity()) return 1;
  std::string name = LoadConditionName(LoadConditionTable[i]);
  // The cast to unsigned char is needed because tolower is undefined for the negative values
  // accented letters can have in a plain char.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* const kFragments[] = {"abi", "aff", "cop", "mag", "nev", "ven"};
  // The order of the fragments is the type code, and the first one found wins: "Neve copertura"
  // gives 3 for "cop", not 5 for "nev".
  for (int k = 0; k < 6; ++k)
    if (name.find(kFragments[k]) != std::string::npos) return k + 1;
  return 1;
}

std::string BaseLoadsExportReason(BaseLoadsExport outcome) {
  switch (outcome) {
    case BaseLoadsExport::Written: return std::string();
    case BaseLoadsExport::NoAnalysis:
      return "Nessun risultato dell'analisi elastica: eseguire prima l'analisi elastica";
    case BaseLoadsExport::NoUsedCondition: return "Nessuna condizione di carico utilizzata";
    case BaseLoadsExport::CannotWrite: return "Impossibile scrivere il file";
  }
  return std::string();
}

BaseLoadsExport ExportColumnBaseLoads(const std::string& path, ColumnBaseLoadResults* results) {
  // Nothing is opened, and so nothing emptied, before the results are known
  // to be there.
  if (!results || !ProjectStateFlags.flag[FlagElastic]) return BaseLoadsExport::NoAnalysis;
  if (!results->ComputeReactions()) return BaseLoadsExport::NoAnalysis;
  const DimensionsRecord& d = Dimensions;
  const ProjectParametersRecord& p = ProjectParameters;
  // Bounds every later loop over the table, and is also the base of the seismic slots when
  // analysisKind is 0.
  const int n = std::max(0, std::min<int>(d.nlod, LoadConditionTable.Capacity()));
  const int lines = std::max<int>(d.nc, 0);
  int used = 0;
  for (int i = 0; i < n; ++i)
    if (LoadConditionTable[i].u & 0xFF) ++used;
  if (used == 0) return BaseLoadsExport::NoUsedCondition;
  // With seismic zone 0 no seismic case is written, even if the results hold some.
  const int seismic = p.seismicZone != 0 ? std::max(results->SeismicCaseCount(), 0) : 0;

  // The whole text is built in memory, so a reaction refused in the last block still leaves the
  // target untouched.
  Writer out;
  const std::string dash = "//" + std::string(117, '-');
  out.Line(dash);
  out.Line("//Convenzioni di segno Quarnet:");
  out.Line("// 1) Sistema di riferimento destroso [assi X e Y orizzontali, Z verticale verso l'alto]");
  out.Line("// 2) Forze  Fx Fy Fz in kg  positive se agenti nella direzione positiva degli assi");
  out.Line("// 3) Coppie Mx My Mz in kgm positive se avvitano nella direzione positiva degli assi ");
  out.Line(dash);
  out.Line("//Tipo condizioni di carico");
  out.Line("//Permanenti=0, V.Abitazione=1, V.Uffici=2, V.Coperture=3, V.Magazzini=4, V.Neve=5, V.Vento=6,  V.Termico=7, "
           "Sismico=8");
  out.Line(dash);
  out.Line("//");
  out.Line("//Sistema normativo: 0=TU2008, 1=DM1996SL, 2=DM1996TA");
  out.Line(FormatC("  %3d", CodeNumber(p.designCode)));
  out.Line("//Numero condizioni di carico non sismiche");
  out.Line(FormatC("  %3d", used));
  out.Line("//Numero condizioni di carico sismiche");
  out.Line(FormatC("  %3d", seismic));
  out.Line("//Numero montanti");
  out.Line(FormatC("  %3d", lines));
  out.Line("//");
  out.Line("//Condizioni di carico");
  out.Line("//cnd nome                 tipo eps0 eps1 eps2");
  // Numbers run without gaps over the used conditions: with indexes 0 and 2 in use the rows are 1
  // and 2, while the type still comes from the table index.
  int number = 0;
  for (int i = 0; i < n; ++i) {
    const LoadConditionRecord& r = LoadConditionTable[i];
    if (!(r.u & 0xFF)) continue;
    out.Line(FormatC("  %-3d %-20s %-4d %-4d %-4d %-4d ", ++number, RowName(r).c_str(), ColumnBaseLoadType(i), r.psi_0,
                     r.psi_1, r.psi_2));
  }
  // Seismic rows continue the numbering: with 3 used and 2 seismic conditions they are 4 and 5.
  for (int k = 1; k <= seismic; ++k)
    out.Line(FormatC("  %-3d %-20s %-4d %-4d %-4d %-4d ", used + k, FormatC("Sismica_%d", k).c_str(), 8, 100, 100, 100));
  out.Line("//");

  bool ok = true;
  // Same order as the rows above, but the slot is the table index i, not the row number.
  for (int i = 0; i < n; ++i) {
    const LoadConditionRecord& r = LoadConditionTable[i];
    if (!(r.u & 0xFF)) continue;
    out.Line("//Scarichi al piede per condizione " + LoadConditionName(r));
    WriteBlock(out, *results, i, lines, ok);
  }
  for (int k = 1; k <= seismic; ++k) {
    // Without a modal analysis the seismic slots follow all n conditions, unused ones included:
    // with n = 5 and 3 used, the first is slot 5. A missing modal slot is -1, which BaseReaction
    // refuses, so the export ends as NoAnalysis.
    const int slot = p.analysisKind != 0 ? results->SeismicCaseSlot(k - 1) : n + k - 1;
    out.Line(FormatC("//Scarichi al piede per condizione sismica %d", k));
    WriteBlock(out, *results, slot, lines, ok);
  }
  // A reaction outside the result tables: the results do not cover the
  // cases, and nothing is written.
  if (!ok) return BaseLoadsExport::NoAnalysis;

  return WriteFileSafely(path, out.text) ? BaseLoadsExport::Written : BaseLoadsExport::CannotWrite;
}

BaseLoadsExport ExportColumnBaseLoads(const std::string& path) {
  return ExportColumnBaseLoads(path, Analysis().BaseReactions());
}
