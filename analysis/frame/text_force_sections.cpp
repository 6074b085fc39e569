/*
 * Turns stored analysis results into fixed-width text tables of beam and column forces, appended
 * to a string the caller owns. The list of actions is built once, then walked again for each
 * level, with beams before columns. An action carries the slot that picks its result table, and
 * each member record supplies its own number as the index into that table. Lookups give a null
 * pointer for an index out of range, and the writers then drop the row. The record tables and
 * project flags are shared state that is only read here, so the results must already be in place.
 */
#include "analysis/frame/text_force_sections.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/files/text_file.h"
#include "model/files/text_results.h"
#include "model/frame_ops.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "platform/text.h"

namespace {

// 250000 kg cm prints as 2.50 t m.
constexpr double kMoment = 1e-5;  // kg cm to t m
constexpr double kForce = 0.001;  // kg to t

// The slot indexes the result tables; the name only goes into the section headings.
struct Action {
  int slot;
  std::string name;
};

// A result table can be shorter than the member numbering, so the member is checked against the
// size of its own slot's vector. The pointer refers into that vector and lasts only until the
// vector is resized.
template <class R>
const R* SlotRecord(const std::vector<R> (&tables)[kResultSlots], int slot, int member) {
  if (slot < 0 || slot >= kResultSlots || member < 0) return nullptr;
  const std::vector<R>& t = tables[slot];
  return static_cast<size_t>(member) < t.size() ? &t[static_cast<size_t>(member)] : nullptr;
}

// The actions with results, in file order: every user condition that some
// element uses, then the seismic action of a seismic site.
std::vector<Action> Actions() {
  std::vector<Action> actions;
  // The count is held to the table's capacity, and the loop also stops at the last result slot,
  // because a condition's index doubles as its slot.
  const int n = std::min<int>(Dimensions.nlod, LoadConditionTable.Capacity());
  for (int i = 0; i < n && i < kResultSlots; ++i) {
    const LoadConditionRecord& r = LoadConditionTable[i];
    // Only the low byte of the field counts: a value of 0x0100 is skipped like 0.
    if ((r.u & 0xFF) == 0) continue;
    const int kind = LoadConditionKind(r);
    const bool variable = kind == LoadClassAnthropic || kind == LoadClassNatural;
    actions.push_back({i, (variable ? "Variabile " : "") + LoadConditionName(r)});
  }
  // The three fixed conditions follow the user ones, each with its slot:
  // seismic, nonlinear seismic, nonlinear non-seismic.
  const int seismic = Dimensions.nlod;
  // All three fixed slots must fit, or none is listed. With 16 slots, nlod = 13 takes slots 13 to
  // 15, while nlod = 14 returns the user conditions alone.
  if (seismic < 0 || seismic + 2 >= kResultSlots) return actions;
  if (ProjectParameters.seismicZone != 0) actions.push_back({seismic, "Sismica"});
  if (ProjectStateFlags.flag[FlagShakedownUL])
    actions.push_back({seismic + 2, "Nonlineare per S.L. ultimo non sismico"});
  // The list order is the print order, not the slot order: slot nlod + 2 comes before nlod + 1.
  if (ProjectStateFlags.flag[FlagShakedownSV]) actions.push_back({seismic + 1, "Nonlineare per S.L. ultimo sismico"});
  return actions;
}

const SpanRecord* BeamAt(int level, int span) {
  if (level < 0 || level >= LevelSpanTable.Levels() || span < 0 || span >= LevelSpanTable.RowCapacity()) return nullptr;
  return &LevelSpanTable.At(level, span);
}

const ColumnRecord* ColumnAt(int level, int line) {
  if (level < 0 || level >= LevelColumnTable.Levels() || line < 0 || line >= LevelColumnTable.RowCapacity())
    return nullptr;
  return &LevelColumnTable.At(level, line);
}

int SpanCount() { return std::max(0, std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity())); }
int LineCount() { return std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())); }

// Uses the same memberCount test as the row loop, so the headings appear only where a beam exists.
// They are still written if the action's slot has no record for it.
bool LevelHasBeams(int level) {
  for (int s = 0; s < SpanCount(); ++s) {
    const SpanRecord* b = BeamAt(level, s);
    if (b && b->memberCount > 0) return true;
  }
  return false;
}

bool LevelHasColumns(int level) {
  for (int c = 0; c < LineCount(); ++c) {
    const ColumnRecord* col = ColumnAt(level, c);
    if (col && col->memberStoreys > 0) return true;
  }
  return false;
}

void WriteBeamForces(std::string& text, int level, const Action& action) {
  AppendTextLine(text, "SOLTRV");
  AppendTextLine(text, FormatC("//Righe=numero di travi al livello %d, riportanti le sollecitazioni per azione %s", level,
                     action.name.c_str()));
  AppendTextLine(text, "                                    Mf: momenti flettenti                             N:       T: "
             "tagli        Mt: m.torcenti  ");
  AppendTextLine(text, "Trv    i- j   Ln      0%L     10%L     35%L     50%L     65%L     90%L    100%L               0%L "
             "   100%L      0%L    100%L   ");
  for (int s = 0; s < SpanCount(); ++s) {
    const SpanRecord* b = BeamAt(level, s);
    if (!b || b->memberCount <= 0) continue;
    const BeamResultRecord* r = SlotRecord(BeamResults, action.slot, b->beamNumber);
    if (!r) continue;
    int first = -1, last = -1;
    // Zero-based column lines, printed plus one; a -1 left in place would show as 0.
    GetBeamLineEndColumnLines(s, b->memberCount, first, last);
    // Stays 0 when the beam has no rigid-end record. Otherwise mm become m: clear 5000 with ends
    // of 150 and 200 gives 4.65.
    double length = 0;
    if (b->beamNumber >= 0 && static_cast<size_t>(b->beamNumber) < BeamRigidEnds.size()) {
      const RigidEndRecord& e = BeamRigidEnds[static_cast<size_t>(b->beamNumber)];
      length = (static_cast<double>(e.clear) - e.first - e.second) / 1000.0;
    }
    // "f" for a foundation beam (at the span's foundation level), "e" above.
    const bool foundation = SpanDefinitionTable[s].lf == level;
    // The seven moments match the seven percentage columns in order; shear and torque are printed
    // for the two ends only, indices 0 and 6.
    AppendTextLine(text, FormatC("%3d %s %2d-%2d %5.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f ",
                       s + 1, foundation ? "f" : "e", first + 1, last + 1, length, r->moment[0] * kMoment,
                       r->moment[1] * kMoment, r->moment[2] * kMoment, r->moment[3] * kMoment, r->moment[4] * kMoment,
                       r->moment[5] * kMoment, r->moment[6] * kMoment, r->axial * kForce, r->shear[0] * kForce,
                       r->shear[6] * kForce, r->torque[0] * kMoment, r->torque[6] * kMoment));
  }
}

void WriteColumnForces(std::string& text, int level, const Action& action) {
  AppendTextLine(text, "SOLPIL");
  AppendTextLine(text, FormatC("//Righe=numero di pilastri al livello %d, riportanti le sollecitazioni per azione %s", level,
                     action.name.c_str()));
  AppendTextLine(text, "\t\t   alfa li-ls    BxH  dir     Zona testa        Zona centro        Zona piede           ");
  AppendTextLine(text, "Pil                                 T     M     N        M     N         T     M     N      Mtor");
  for (int c = 0; c < LineCount(); ++c) {
    const ColumnRecord* col = ColumnAt(level, c);
    if (!col || col->memberStoreys <= 0) continue;
    const ColumnResultRecord* r = SlotRecord(ColumnResults, action.slot, col->columnNumber);
    if (!r) continue;
    const ColumnLineRecord& line = ColumnLineTable[c];
    int b = 0, h = 0;
    // Section numbers start at 1; one outside the table prints as 0x0 and the row is kept.
    if (col->sezione >= 1 && col->sezione <= ColumnSectionTable.Capacity()) {
      const SectionTypeRecord& sec = ColumnSectionTable[col->sezione - 1];
      // Rounded to the nearest whole, halves away from zero: 305 prints as 31.
      b = static_cast<int>(std::lround(sec.b / 10.0));
      h = static_cast<int>(std::lround(sec.h / 10.0));
    }
    // The column record of a level holds the storey below it: the member
    // runs from the level under it up by its storeys. One row per bending
    // direction: H (plane 1), then B (plane 2).
    for (int d = 0; d < 2; ++d) {
      // Results are interleaved by direction: d, 2 + d and 4 + d are head, centre and foot for
      // moment and axial force, so direction B reads 1, 3 and 5. Shear has head and foot only, at
      // d and 2 + d. The single torque is repeated on both rows. An alfa of 450 prints as 45.0,
      // and a column at level 3 with two storeys as 2-4.
      AppendTextLine(text, FormatC(" %5d  ", c + 1) +
                     FormatC(" %5.1f\xB0 %2d-%2d   %2dx%2d  %s  %5.2f %5.2f %5.2f %8.2f %5.2f %8.2f %5.2f %5.2f %8.2f ",
                             line.alfa / 10.0, level - 1, level - 1 + col->memberStoreys, b, h, d == 0 ? "H" : "B",
                             r->shear[d] * kForce, r->moment[d] * kMoment, r->axial[d] * kForce,
                             r->moment[2 + d] * kMoment, r->axial[2 + d] * kForce, r->shear[2 + d] * kForce,
                             r->moment[4 + d] * kMoment, r->axial[4 + d] * kForce, r->torque * kMoment));
    }
  }
}

}  // namespace

bool WriteMemberForceSections(std::string& text) {
  // Success, not failure, so the caller goes on to the sections that follow.
  if (!ProjectStateFlags.flag[FlagElastic]) return true;
  const std::vector<Action> actions = Actions();
  for (int level = 0; level < Dimensions.nl; ++level) {
    const bool beams = LevelHasBeams(level);
    const bool columns = LevelHasColumns(level);
    for (const Action& a : actions) {
      if (beams) {
        text += "\r\n";
        WriteBeamForces(text, level, a);
      }
      if (columns) {
        text += "\r\n";
        WriteColumnForces(text, level, a);
      }
    }
  }
  return true;
}

// The first failure stops the sequence, and nothing here removes what was already appended, so the
// text is incomplete after a false.
bool WriteAnalysisResultSections(std::string& text) {
  if (!Design().WriteTextScheduleSections(text)) return false;
  if (!WriteMemberForceSections(text)) return false;
  return Design().WriteTextQuantitySections(text);
}
