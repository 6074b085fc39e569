// The data check as a whole: its fixed order of groups, the generated tail,
// the counts, repeated runs and the faults of the driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/check/check_data.h"
#include "analysis/check/frames.h"
#include "analysis/check/model_hooks.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/grid_building.h"

namespace {

using DataCheck = CheckFixture;

TEST_F(DataCheck, GridBuildingMakesAModel) {
  MakeGridBuilding(3, 2, 3);
  EXPECT_TRUE(Check());
  for (const std::string& m : Messages()) ADD_FAILURE() << m;
  EXPECT_EQ(Dimensions.nt, 7);
  EXPECT_EQ(Dimensions.nbt, 4 * 17);
  EXPECT_EQ(Dimensions.nct, 3 * 12);
  EXPECT_EQ(Dimensions.nst, 3 * 6);
  EXPECT_EQ(Dimensions.nplt, 0);
  EXPECT_EQ(Dimensions.nnt, 4);
}

}  // namespace
