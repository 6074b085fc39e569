// Speed of the raft design: a grid of 8 x 8 bays of 5 m on 5 storeys with
// slabs, on foundation beams 40 x 80 with a 600 mm raft under every bay (64
// rafts), analysed once; every raft designed (envelopes, steel at every
// limit state, bar records, the layout for the stitching bars' lengths) and
// then checked as the design command runs it.
#include <benchmark/benchmark.h>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/rafts/raft_design.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/grid_building.h"

namespace {

bool AnalysedRaftGrid() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(8, 8, 5, 5000, true);
  ProjectParameters.seismicZone = 0;
  PutRaftsUnderTheBays(600);
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  return ProjectStateFlags.flag[FlagModel] && RunElasticAnalysisAction();
}

void BM_DesignAndCheckAllRafts(benchmark::State& state) {
  if (!AnalysedRaftGrid()) {
    state.SkipWithError("the analysis failed");
    DestroyBuilding();
    return;
  }
  for (auto _ : state) {
    ProjectStateFlags.flag[FlagRaftsDesigned] = 0;
    ProjectPhase = PhaseRafts;
    InitCheckSummary();
    DesignAllRafts();
    CheckAllRafts();
    ProjectStateFlags.flag[FlagRaftsDesigned] = 1;
  }
  int records = 0;
  for (int z = 0; z < RaftReinfTable.Count(); ++z) records += RaftReinfTable[z].barCount;
  state.counters["rafts"] = Dimensions.nplt;
  state.counters["records"] = records;
  ProjectStateFlags.flag[FlagRaftsDesigned] = 0;
  DestroyBuilding();
}
BENCHMARK(BM_DesignAndCheckAllRafts)->Unit(benchmark::kMillisecond);

}  // namespace
