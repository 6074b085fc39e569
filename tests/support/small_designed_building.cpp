/*
 * Makes a small building and takes it through analysis, design and a later load change, leaving
 * the records as a user's session would. Each step builds on the one before: designs need the
 * analysed model, and the overloaded variant is designed under the original loads before these are
 * raised. The project flags carry the state between steps, telling which results count as present.
 */
#include "tests/support/small_designed_building.h"

#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/grid_building.h"

bool MakeSmallAnalysedBuilding() {
  MakeGridBuilding(3, 2, 3);
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  // The foundation fields are kept aside because the rafts go under all the bays at once;
  // restoring zones 1 onwards leaves a raft in zone 0 only.
  std::vector<SlabFieldRecord> foundation;
  for (int z = 0; z < Dimensions.ns; ++z) foundation.push_back(LevelSlabFieldTable.At(0, z));
  PutRaftsUnderTheBays(600);
  for (int z = 1; z < Dimensions.ns; ++z) LevelSlabFieldTable.At(0, z) = foundation[static_cast<size_t>(z)];
  for (int line = 0; line + 1 < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  return RunElasticAnalysisAction();
}

bool ReanalyseWithBeamLoads(int permanent, int variable) {
  for (int l = 1; l < Dimensions.nl; ++l)
    for (int b = 0; b < Dimensions.nb; ++b) {
      SpanRecord& r = LevelSpanTable.At(l, b);
      // Section 0 means that there is no beam on this span at this level.
      if (r.sezione == 0) continue;
      r.fp = static_cast<int16_t>(permanent);
      r.fv = static_cast<int16_t>(variable);
    }
  // The old model is dropped before the check, whose result then decides whether the analysis runs
  // at all.
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  return ProjectStateFlags.flag[FlagModel] && RunElasticAnalysisAction();
}

namespace {

// Runs one kind's design with its flag down, its phase current and that phase's old messages
// cleared, so the list holds only what this run reports. The flag goes up afterwards whatever the
// checks found.
template <class Run>
void DesignKind(int phase, int designedFlag, Run run) {
  ProjectStateFlags.flag[designedFlag] = 0;
  ProjectPhase = phase;
  MessageList.Clear(phase);
  run();
  ProjectStateFlags.flag[designedFlag] = 1;
}

}  // namespace

void DesignEveryKind() {
  DesignKind(PhaseBeams, FlagBeamsDesigned, [] { Design().DesignBeams(); Design().CheckAllBeams(); });
  DesignKind(PhaseColumns, FlagColumnsDesigned, [] { Design().DesignColumns(); Design().CheckAllColumns(); });
  DesignKind(PhaseFootings, FlagFootingsDesigned, [] { Design().DesignFootings(); Design().CheckAllFootings(); });
  DesignKind(PhaseRafts, FlagRaftsDesigned, [] { Design().DesignRafts(); Design().CheckAllRafts(); });
}

bool SaveOverloadedSmallBuilding(const std::string& path) {
  if (!MakeSmallAnalysedBuilding()) return false;
  // Has to come before the loads are raised, so that the reinforcement is sized for the smaller
  // ones.
  DesignEveryKind();
  for (int l = 1; l < Dimensions.nl; ++l)
    for (int b = 0; b < Dimensions.nb; ++b) {
      SpanRecord& r = LevelSpanTable.At(l, b);
      if (r.sezione == 0) continue;
      r.fp = 2500;
      r.fv = 833;
    }
  // As the beams' grid reports a load edit: the analysis goes, the designs stay.
  Flux.NotifyChange(ChangeBeamData, InvalidationAnalysisSettings);
  // Column 9 is record 8, so at least nine records are needed.
  if (ColumnReinfTable.Count() < 9) return false;
  ColumnReinfRecord& cut = ColumnReinfTable[8];
  // Each run is cut, so no run keeps its designed bars.
  for (int i = 0; i < cut.runCount; ++i) {
    ColumnRuns(cut)[i].diameter = 6;
    ColumnRuns(cut)[i].count = 1;
  }
  return Building->Save(1, path);
}
