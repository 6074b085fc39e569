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
#include "model/reinforcement/beam_bar_faces.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace {

class BatchDesign : public BatchFolderTest, public ::testing::WithParamInterface<int> {
 protected:
  void SaveBuilding(const char* name, int loadFactor = 4) {
    MakeGridBuilding(2, 1, 1);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.designCode = static_cast<int16_t>(GetParam());
    SetLimitStateDefaults();
    // Four times (or `loadFactor` times) the adverse load factors: the slabs'
    // light loads would leave the 30 x 50 beams on their minimum steel.
    for (int i = 0; i < kLimitStateCount; ++i) {
      LimitStateRecord& r = LimitStateTable[i];
      r.permanentAdverse = static_cast<int16_t>(loadFactor * r.permanentAdverse);
      r.manMadeAdverse = static_cast<int16_t>(loadFactor * r.manMadeAdverse);
      r.naturalAdverse = static_cast<int16_t>(loadFactor * r.naturalAdverse);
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
  // Exit 0, or 3 when some other check fails; never 1 (no project) or 2
  // (bad arguments), after which the output would be empty.
  const int recheck = Batch("recheck out.pel", out);
  EXPECT_TRUE(recheck == 0 || recheck == 3) << recheck << out;
  EXPECT_NE(out, "");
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

// Under one and a half times the loads, the centre zone whose sagging moment uses its bars the most (moment over
// resisting moment, or steel stress over the allowable 26 kg/mm2): halving
// its bottom bars by hand makes the bending check fail at that span, where
// the designed bars passed.
TEST_P(BatchDesign, HalvingTheBottomBarsOfTheMostUsedZoneFailsThere) {
  // Six times the adverse factors, the most the combinations grid lets in
  // (10.00): bending, not the minimum steel, sizes the bars.
  SaveBuilding("in.pel", 6);
  std::string out;
  const int rc = Batch("design in.pel out.pel --beams", out);
  ASSERT_TRUE(rc == 0 || rc == 3) << out;
  const bool allowable = GetParam() == DesignCodeAllowable96;
  const int state = allowable ? LimitStateAllowable : LimitStateUltimate;
  // Zone order per frame of level 1 from the design lines; the most used
  // centre zone from the check lines.
  std::istringstream lines(out);
  std::vector<std::vector<int>> spansOfFrame(64);
  int bestFrame = -1, bestSpan = -1;
  double best = 0;
  for (std::string line; std::getline(lines, line);) {
    int f = 0, l = 0, sp = 0;
    char zone[16] = {};
    if (std::sscanf(line.c_str(), "beam frame %d level %d span %d zone %15s", &f, &l, &sp, zone) != 4 || l != 1 ||
        f < 1 || f > 64)
      continue;
    if (line.find(" req_top_mm2 ") != std::string::npos) {
      spansOfFrame[static_cast<size_t>(f - 1)].push_back(sp);
      continue;
    }
    if (std::string(zone) != "centre" || Value(line, "ls") != state) continue;
    double use = 0;
    if (allowable) {
      use = std::stod(line.substr(line.find(" ss_kgmm2 ") + 10)) / 26.0;
    } else {
      const int mr = Value(line, "mr_sag_kgmm");
      use = mr > 0 ? static_cast<double>(Value(line, "m_sag_kgmm")) / mr : 0;
    }
    if (use > best) {
      best = use;
      bestFrame = f - 1;
      bestSpan = sp;
    }
  }
  ASSERT_GE(bestFrame, 0) << out;
  // Half the bars carry about half the moment: the zone must use more than
  // 60% of its bars for the halving to fail.
  ASSERT_GT(best, 0.6) << out;
  // The message of that span (object kind 8, span, level 1).
  const std::string failure = "error 8 " + std::to_string(bestSpan) + " 1 " +
                              (allowable ? "! Verifica tensionale a flessione non soddisfatta: tr. "
                                         : "! Verifica resistenza a flessione non soddisfatta: tr.  ") +
                              std::to_string(bestSpan) + " liv. 1 ";
  EXPECT_EQ(Count(out, failure), 0) << out;
  // The centre zone of that span in the line (three zones a span).
  const std::vector<int>& order = spansOfFrame[static_cast<size_t>(bestFrame)];
  int zone = -1;
  for (size_t z = 0; z < order.size(); ++z)
    if (order[z] == bestSpan && z % 3 == 1) zone = static_cast<int>(z);
  ASSERT_GE(zone, 0);

  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("out.pel")));
  BeamReinfRecord& r = BeamReinfTable.At(1, bestFrame);
  int before = 0, after = 0;
  for (int i = 0; i < r.runCount; ++i) {
    BeamBarRun& run = BeamRuns(r)[i];
    if (BeamBarFaceAtZone(run, zone) != 2) continue;
    before += run.count;
    run.count = static_cast<int16_t>(run.count / 2);
    after += run.count;
  }
  ASSERT_GT(before, after);
  ASSERT_TRUE(Building->Save(1, Path("halved.pel")));
  EXPECT_EQ(Batch("recheck halved.pel --beams", out), 3) << out;
  EXPECT_GT(Count(out, failure), 0) << out;
}

std::string BatchDesignCodeName(const testing::TestParamInfo<int>& info) {
  static const char* const names[3] = {"DM2008", "AllowableStresses1996", "LimitStates1996"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachDesignCode, BatchDesign, testing::Values(0, 1, 2), BatchDesignCodeName);

}  // namespace
