/*
 * Makes a grid building with a raft under each bay and writes the raft bars by hand, so that each
 * side of zone 1 shows a different stitching case. The plan has to pass the data check before the
 * bar records are allocated, and the elastic analysis in between is optional. Failures are
 * reported through gtest assertions, not a return value.
 */
#include "tests/support/raft_rebar_building.h"

#include <gtest/gtest.h>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/raft_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/grid_building.h"

namespace {

// Fills one zone's twelve records: 0 to 3 are the meshes, then two for each side, a blank one and
// the stitching bar. Side 2, for example, uses records 8 (blank) and 9 (stitching[2]).
void SetRecords(int zone, const RaftBarRecord (&stitching)[4]) {
  RaftReinfRecord& r = RaftReinfTable[zone];
  const RaftBarRecord mesh{12, 200, 0, 5, 40};
  while (r.barCount < 12) ASSERT_TRUE(InsertRaftBarRecord(r, r.barCount + 1, nullptr));
  // Taken after the insertions, when all twelve records exist.
  RaftBarRecord* bars = RaftBars(r);
  for (int k = 0; k < 4; ++k) bars[k] = mesh;
  for (int e = 0; e < 4; ++e) {
    bars[4 + 2 * e] = RaftBarRecord{};
    bars[5 + 2 * e] = stitching[e];
  }
}

}  // namespace

void MakeRaftRebarBuilding(bool analysed) {
  MakeGridBuilding(2, 2, 1, 5000, true);
  for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].Ec = 285000;
  for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 500, 0);
  for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
  PutRaftsUnderTheBays(600);
  // Has to follow the loop above, which would set this section back to 300 x 500.
  InitSectionType(BeamSectionTable[0], "F", 300, 800, 0);
  ASSERT_TRUE(CheckData());
  if (analysed) {
    ProjectStateFlags.flag[FlagModel] = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
  }
  ASSERT_TRUE(AllocRaftReinf());
  // Zones 0 to 3 are written below without further checks.
  ASSERT_GE(RaftReinfTable.Count(), 4);
  const RaftBarRecord none{}, b14{14, 200, 0, 5, 40}, b16{16, 200, 0, 5, 40}, b16w{16, 250, 0, 4, 40};
  // Zone 1: sides 0 (left), 1 (bottom), 2 (right, zone 2), 3 (top, zone 3).
  SetRecords(0, {none, b16, b14, b14});
  // The left side of zone 2 is the right side of zone 1; both carry 14/200.
  SetRecords(1, {b14, none, none, none});
  SetRecords(2, {none, b16w, none, none});
  SetRecords(3, {none, none, none, none});
  ProjectStateFlags.flag[FlagRaftsDesigned] = 1;
}
