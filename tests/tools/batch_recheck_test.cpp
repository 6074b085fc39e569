// pelsar-batch recheck on a building whose beam bars are written in code:
// two spans on three columns with slabs, two storeys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/frame_geometry.h"
#include "design/beams/beam_line.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace {

class BatchRecheck : public BatchFolderTest {
 protected:
  // Every beam line gets `top` and `bottom` bars of 20 mm through all its
  // zones and two legs of 8 mm at 100 mm in every zone.
  void BarsEverywhere(int top, int bottom) {
    ASSERT_TRUE(CheckData());
    ProjectStateFlags.flag[FlagModel] = 1;
    ASSERT_TRUE(AllocBeamReinf());
    for (int l = 0; l < Dimensions.nl; ++l)
      for (int f = 0; f < Dimensions.nt; ++f) {
        if (!BeamLineGeometry->BuildBeamLine(f, l)) continue;
        const int zones = BeamLineGeometry->zoneCount;
        BeamReinfRecord& r = BeamReinfTable.At(l, f);
        ASSERT_TRUE(ReserveBeamStirrupZones(r, zones));
        ASSERT_TRUE(GrowBeamRuns(r, 2));
        r.runCount = 2;
        BeamRuns(r)[0] = BeamBarRun{static_cast<int16_t>(top), 20, 0, 1, static_cast<int16_t>(zones), 0, 0, 0, 0};
        BeamRuns(r)[1] = BeamBarRun{static_cast<int16_t>(bottom), 20, 2, 1, static_cast<int16_t>(zones), 0, 0, 0, 0};
        for (int z = 0; z < zones; ++z) BeamStirrups(r)[z] = BeamStirrupZone{2, 8, 100, 0, 0};
      }
    ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(BatchRecheck, CheckLinesSummaryAndMessagesOfTheStoredBars) {
  MakeGridBuilding(2, 0, 2);
  BarsEverywhere(4, 4);
  ASSERT_TRUE(Building->Save(1, Path("bars.pel")));
  std::string out;
  const int rc = Batch("recheck bars.pel", out);
  std::fprintf(stderr, "%s", out.c_str());
  // One check line per zone and checked limit state of the beams at levels
  // 0 to 2: six zones per level.
  EXPECT_GT(Count(out, "beam frame 1 level 2 span 1 zone left ls 3 "), 0) << out;
  EXPECT_GT(Count(out, "beam frame 1 level 2 span 2 zone right ls 3 "), 0);
  EXPECT_GT(Count(out, "summary check 1 ls 3 failures "), 0);
  EXPECT_EQ(Count(out, "Verifica resistenza a flessione"), 0) << out;
  EXPECT_EQ(rc == 0, Count(out, "failures 0 ") == Count(out, "summary check ")) << out;

  // Two bottom bars of 20 where four were: the sagging strength fails.
  DestroyBuilding();
  CreateBuilding();
  MakeGridBuilding(2, 0, 2);
  BarsEverywhere(4, 0);
  ASSERT_TRUE(Building->Save(1, Path("short.pel")));
  EXPECT_EQ(Batch("recheck short.pel --beams", out), 3);
  EXPECT_GT(Count(out, "! Verifica resistenza a flessione non soddisfatta: tr.  1 liv. 2 per c. "), 0) << out;

  EXPECT_EQ(Batch("recheck missing.pel", out), 2);
  EXPECT_EQ(Batch("recheck bars.pel --nothing", out), 2);
}

}  // namespace
