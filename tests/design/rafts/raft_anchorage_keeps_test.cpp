// A raft designed where the anchorage passes the longest the design works
// with (a weak bond: every concrete's fbk at 1.43 kg/cm2 gives 1003
// diameters, held at the limit and said) is saved with the held anchorage,
// and the file opens as it was saved: no value held by the reader, the bar
// records byte for byte the same, and the file saved again the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "design/records/design_records.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace {

// The bytes of every raft's bar records, zone after zone.
std::vector<uint8_t> RaftRecordBytes() {
  std::vector<uint8_t> bytes;
  for (int z = 0; z < Dimensions.ns; ++z) {
    const RaftReinfRecord& r = RaftReinfTable[z];
    if (r.barCount <= 0 || !RaftBars(r)) continue;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(RaftBars(r));
    bytes.insert(bytes.end(), b, b + sizeof(RaftBarRecord) * static_cast<size_t>(r.barCount));
  }
  return bytes;
}

class RaftAnchorageKeeps : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    dir_ = FreshTestFolder("raft-anchorage-keeps");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    AnalysisTest::TearDown();
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(RaftAnchorageKeeps, ARaftOfTheLongestAnchorageOpensAsItWasSaved) {
  MakeGridBuilding(2, 1, 1, 5000, true);
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  PutRaftsUnderTheBays(600);
  // fbk 1.43 kg/cm2: 3913 / (400 x 143 / 15000) = 1026 diameters at the
  // ultimate limit state, held at the limit.
  for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].fbk = 143;
  ASSERT_TRUE(RunElasticAnalysisAction());
  ProjectPhase = PhaseRafts;
  MessageList.Clear(PhaseRafts);
  DesignAllRafts();
  ProjectStateFlags.flag[FlagRaftsDesigned] = 1;
  CheckAllRafts();
  // The bottom stitching bars of every edge made 36 mm at 200, as the raft
  // bars' grid lets one, and every raft's bars laid out, as its drawing
  // does: the records take their developed lengths, 36,000 mm of anchorage
  // on each side, held at the longest their field keeps.
  for (int z = 0; z < Dimensions.ns; ++z) {
    RaftReinfRecord& r = RaftReinfTable[z];
    for (int k = RaftStitchRecord(0, 1); k < r.barCount; k += 2) {
      RaftBarRecord& b = RaftBars(r)[k];
      b.diameter = 36;
      b.spacing = 200;
      b.barsPerMetre = 5;
    }
  }
  for (int z = 0; z < Dimensions.ns; ++z) {
    cGeoPlt& raft = CurrentRaftGeometry();
    if (raft.BuildRaft(z)) raft.LayoutBars();
  }
  const std::vector<uint8_t> designed = RaftRecordBytes();
  ASSERT_FALSE(designed.empty());
  // The anchorage was held at the limit, and every stitching bar carries it.
  int held = 0, longest = 0;
  for (int z = 0; z < Dimensions.ns; ++z)
    for (int k = 0; k < RaftReinfTable[z].barCount; ++k) {
      const RaftBarRecord& b = RaftBars(RaftReinfTable[z])[k];
      held += b.anchorage == kAnchorageDiameterLimit;
      longest = std::max<int>(longest, b.length);
    }
  EXPECT_GT(held, 0);
  // A stitching bar across the shared beam, 1000 diameters each side, keeps
  // the longest length its field holds.
  EXPECT_EQ(longest, INT16_MAX);

  const std::string first = Path("first.pel"), second = Path("second.pel");
  ASSERT_TRUE(Building->Save(ProjectFileBinary, first));
  RecordingUserInterface ui;
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, first));
  for (const RecordingUserInterface::MessageBoxCall& box : ui.messageBoxes) {
    EXPECT_EQ(box.text.find("fuori dai limiti"), std::string::npos) << box.text;
    EXPECT_EQ(box.text.find("non validi"), std::string::npos) << box.text;
  }
  EXPECT_EQ(RaftRecordBytes(), designed);
  ASSERT_TRUE(Building->Save(ProjectFileBinary, second));
  EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
}

}  // namespace
