/*
 * Runs the footing design and the re-check over the column lines in use, with GeoPln rebuilt for
 * one line after another. The design pass goes from envelopes to minimum steel, diameters, limit
 * states and bar groups, and each step reads what the former left in GeoPln. The required areas
 * are kept in a file-level list that FootingRequirementsOf reads afterwards.
 */
#include "design/footings/footing_drivers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "design/footings/footing.h"
#include "design/footings/footing_design.h"
#include "design/footings/footing_envelopes.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/footing_bar_table.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"

namespace {

enum { kMsgUnbalanced = 10147 };

// Per column line: designed, and the two directions' requirements.
struct LineRequirement {
  bool designed = false;
  std::array<FootingDirectionRequirement, 2> direction;
};
// Rebuilt by every design run that finds a GeoPln, so pointers handed out by FootingRequirementsOf
// don't outlive the next run.
std::vector<LineRequirement> requirements;

FootingReinfRecord* RecordOf(int line) {
  return line >= 0 && line < FootingReinfTable.Count() ? &FootingReinfTable[line] : nullptr;
}

}  // namespace

const FootingDirectionRequirement* FootingRequirementsOf(int line) {
  if (line < 0 || static_cast<size_t>(line) >= requirements.size() || !requirements[static_cast<size_t>(line)].designed)
    return nullptr;
  return requirements[static_cast<size_t>(line)].direction.data();
}

void DesignAllFootings() {
  cGeoPln* g = GeoPln;
  if (!g) return;
  ProjectPhase = PhaseFootings;
  CPrgPln design;
  const DetailingSpecRecord spec = FootingDetailing();
  const LevelDesignRecord& R = design.LevelDesignData(0);
  short diameters[4] = {};
  if (ColumnSpecTable.bars.Capacity() > 0)
    for (int i = 0; i < 4; ++i) diameters[i] = ColumnSpecTable.bars[0].diameters[i];
  int sorted[5] = {};
  const int smallest = SortBarDiameters(diameters, sorted);
  const int n = ColumnLinesInUse();
  requirements.assign(static_cast<size_t>(std::max(n, 0)), LineRequirement{});
  ProgressStep(-n);
  for (int line = 0; line < n; ++line) {
    FootingReinfRecord* record = RecordOf(line);
    // Lines without a record or a buildable footing are passed over and keep designed false.
    if (!record || !g->BuildFooting(line)) continue;
    ProgressStep(1);
    // MakeBarRecords appends after barCount, so old groups must go first.
    ClearFootingReinf(*record);
    // The diameters and areas below are derived from the face moments this fills in.
    FootingEnvelopes(0, kLimitStateCount - 1);
    if (g->flags & 4)
      AddCheckMessage(FormatResStringI(kMsgUnbalanced, line + 1), MessageObjectFooting,
                      static_cast<int16_t>(line + 1), -1);
    design.MinimumSteel(spec, smallest);
    design.ChooseBarDiameters(R, sorted, spec.column.fm * 10);
    // The section routines and MakeBarRecords read the diameters from GeoPln, not from the design
    // object, so they're copied before any limit state is designed.
    g->openBarDiameter = design.openBarDiameter;
    g->closedBarDiameter = design.closedBarDiameter;
    for (int L = 0; L < kLimitStateCount; ++L) design.DesignLimitState(R, L);
    // Taken before the bar groups, so these are required areas and not those of whole bars.
    LineRequirement& req = requirements[static_cast<size_t>(line)];
    req.designed = true;
    for (int d = 0; d < 2; ++d)
      req.direction[static_cast<size_t>(d)] = {std::max(g->sides[2 * d].bottomSteelArea, g->sides[2 * d + 1].bottomSteelArea),
                                               std::max(g->sides[2 * d].topSteelArea, g->sides[2 * d + 1].topSteelArea)};
    design.MakeBarRecords(*record);
    TidyFootingBars(*record, true);
    g->barsStale = 1;
  }
}

void CheckAllFootings(FootingCheckObserver* observer) {
  cGeoPln* g = GeoPln;
  if (!g) return;
  const int n = ColumnLinesInUse();
  ProgressStep(-n);
  for (int line = 0; line < n; ++line) {
    // BuildFooting makes the line current, and the calls below work on that state.
    if (RecordOf(line) && g->BuildFooting(line)) {
      g->LayoutBars();
      g->CheckReinforcement();
      if (observer) observer->FootingChecked(*g);
    }
    ProgressStep(1);
  }
  Flux.SelectFooting(Flux.columnLine);
}
