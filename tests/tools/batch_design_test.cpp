// pelsar-batch design on a saved building (two bays along X and one along Y,
// one storey, slabs, footings) under each design code: the design lines of
// every zone, the re-check of the designed bars, and a bar count halved by
// hand that the re-check finds.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace {

class BatchDesign : public BatchFolderTest, public ::testing::WithParamInterface<int> {
 protected:
  void SaveBuilding(const char* name) {
    MakeGridBuilding(2, 1, 1);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.designCode = static_cast<int16_t>(GetParam());
    SetLimitStateDefaults();
    // Four times the adverse load factors: the slabs' light loads would
    // leave the 30 x 50 beams on their minimum steel.
    for (int i = 0; i < kLimitStateCount; ++i) {
      LimitStateRecord& r = LimitStateTable[i];
      r.permanentAdverse = static_cast<int16_t>(4 * r.permanentAdverse);
      r.manMadeAdverse = static_cast<int16_t>(4 * r.manMadeAdverse);
      r.naturalAdverse = static_cast<int16_t>(4 * r.naturalAdverse);
    }
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    // The foundation beams on the soil carry those loads too: 30 x 70
    // instead of the default 30 x 30, whose web the shear would crush.
    for (int span = 0; span < Dimensions.nb; ++span) LevelSpanTable.At(0, span).sezione = 4;
    ASSERT_TRUE(Building->Save(1, Path(name)));
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // The value after `key` on a design line.
  static int Value(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + " ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 2));
  }
};

TEST_P(BatchDesign, DesignLinesRecheckAndAHalvedBarCount) {
  SaveBuilding("in.pel");
  std::string out;
  const int rc = Batch("design in.pel out.pel --beams", out);
  EXPECT_TRUE(rc == 0 || rc == 3) << out;
  // Every zone's laid bars cover what the design required.
  std::istringstream lines(out);
  int designLines = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("beam frame ", 0) != 0 || line.find(" req_top_mm2 ") == std::string::npos) continue;
    ++designLines;
    SCOPED_TRACE(line);
    EXPECT_GE(Value(line, "top_mm2"), Value(line, "req_top_mm2"));
    EXPECT_GE(Value(line, "bottom_mm2"), Value(line, "req_bottom_mm2"));
    EXPECT_GE(Value(line, "stirrup_pitch_mm"), 10);
    EXPECT_GE(Value(line, "stirrup_legs"), 2);
  }
  // Levels 0 and 1: frames along X of two spans, along Y of one.
  EXPECT_GT(designLines, 0);
  EXPECT_GT(Count(out, "beam frame 1 level 1 span 1 zone left ls "), 0) << out;
  EXPECT_GT(Count(out, "summary check "), 0);
  EXPECT_EQ(Count(out, "Verifica resistenza a flessione"), 0) << out;
  EXPECT_EQ(Count(out, "Verifica resistenza a taglio"), 0) << out;

  // The designed bars pass bending and shear again from the saved file.
  EXPECT_NE(Batch("recheck out.pel", out), 1);
  EXPECT_EQ(Count(out, "Verifica resistenza a flessione"), 0) << out;
  EXPECT_EQ(Count(out, "Verifica resistenza a taglio"), 0) << out;

  // The bottom bars of level 1 taken away by hand (half of them would still
  // carry these light loads).
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("out.pel")));
  ASSERT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  bool halved = false;
  for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
    BeamReinfRecord& r = BeamReinfTable.At(1, f);
    for (int i = 0; i < r.runCount; ++i) {
      BeamBarRun& run = BeamRuns(r)[i];
      if (run.face == 2) {
        run.count = 0;
        halved = true;
      }
    }
  }
  ASSERT_TRUE(halved);
  ASSERT_TRUE(Building->Save(1, Path("short.pel")));
  EXPECT_EQ(Batch("recheck short.pel --beams", out), 3) << out;
  // Under allowable stresses the bending check is the stress check.
  const bool allowable = GetParam() == DesignCodeAllowable96;
  EXPECT_GT(Count(out, allowable ? "! Verifica tensionale a flessione non soddisfatta: tr. "
                                 : "! Verifica resistenza a flessione non soddisfatta: tr. "),
            0)
      << out;

  EXPECT_EQ(Batch("design missing.pel x.pel", out), 2);
  EXPECT_EQ(Batch("design in.pel x.pel --nothing", out), 2);
}


std::string CodeName(const testing::TestParamInfo<int>& info) {
  static const char* const names[3] = {"DM2008", "AllowableStresses1996", "LimitStates1996"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachDesignCode, BatchDesign, testing::Values(0, 1, 2), CodeName);

}  // namespace
