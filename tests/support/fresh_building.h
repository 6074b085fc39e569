// The common start and end of a test on the building: a new default building
// with the hub, the window registry, the message lists and the rule templates
// as at program start, and all of it put back afterwards so that no test sees
// what another left behind.
//
//   class SpanOps : public FreshBuildingTest {
//    protected:
//     void SetUp() override {
//       FreshBuildingTest::SetUp();
//       ...what this suite adds...
//     }
//   };
#pragma once

#include <gtest/gtest.h>

// Puts back every global the building tests touch: no building, no open
// window, the hub reset, empty message lists, the rule templates and the
// reinforcement tables of a new program.
void ResetBuildingGlobals();

class FreshBuildingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};
