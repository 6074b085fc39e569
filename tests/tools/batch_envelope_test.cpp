// pelsar-batch envelope on a building analysed by pelsar-batch analyse.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "design/base/combinations.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/span.h"
#include "tests/support/grid_building.h"
#include "tests/support/batch_folder.h"

namespace {

class BatchEnvelope : public BatchFolderTest {};

TEST_F(BatchEnvelope, PrintsTheSpanEnvelopeOfEveryCheckedLimitState) {
  MakeGridBuilding(2, 1, 2);
  for (int s = 0; s < Dimensions.nb; ++s) LevelSpanTable.At(2, s).fv = 300;
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  std::string out;
  // Not analysed yet.
  EXPECT_EQ(Batch("envelope grid.pel --span 1 --level 2", out), 1);
  EXPECT_EQ(out, "");
  ASSERT_EQ(Batch("analyse grid.pel done.pel", out), 0) << out;
  ASSERT_EQ(Batch("envelope done.pel --span 1 --level 2", out), 0);

  // The same envelope computed here on the analysed file, in the printed form.
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("done.pel")));
  const SpanRecord& span = LevelSpanTable.At(2, 0);
  std::string expected;
  int states = 0;
  static const char* const zones[3] = {"left", "centre", "right"};
  for (int k = 0; k < kLimitStateCount; ++k) {
    if ((LimitStateTable[k].checkFlags & 7) == 0) continue;
    ++states;
    const BeamSpanEnvelopeRecord e = BeamSpanEnvelope(span, k);
    for (int z = 0; z < 3; ++z) {
      char line[200];
      std::snprintf(line, sizeof line,
                    "span 1 level 2 ls %d zone %s m_max %d m_min %d v_max %d v_min %d t_max %d t_min %d\n", k,
                    zones[z], e.moment[z][0], e.moment[z][1], e.shear[z][0], e.shear[z][1], e.torsion[z][0],
                    e.torsion[z][1]);
      expected += line;
      // A loaded span: the envelope is not empty and each maximum bounds its minimum.
      EXPECT_GE(e.moment[z][0], e.moment[z][1]);
      EXPECT_GE(e.shear[z][0], e.shear[z][1]);
    }
    if (k == LimitStateUltimate) {
      EXPECT_GT(e.moment[1][0], 0) << "sagging at mid-span";
      EXPECT_LT(e.moment[0][1], 0) << "hogging at the support";
    }
  }
  EXPECT_GT(states, 0);
  EXPECT_EQ(out, expected);

  EXPECT_EQ(Batch("envelope done.pel --span 99 --level 2", out), 2);
  EXPECT_EQ(Batch("envelope done.pel --span 1 --level 40", out), 2);
  EXPECT_EQ(Batch("envelope done.pel --span x --level 2", out), 2);
  EXPECT_EQ(Batch("envelope missing.pel --span 1 --level 2", out), 2);
  EXPECT_EQ(Batch("envelope done.pel --level 2", out), 2);
}

}  // namespace
