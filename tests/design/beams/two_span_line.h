// A fixture of the beam tests: two spans of 5 m along X between three 30 cm
// columns (4700 mm clear), 30 x 30 foundation beams at level 0 and 30 x 50
// beams at level 1, whose line (frame 0, level 1) is built.
#pragma once

#include <gtest/gtest.h>

#include "analysis/frame/frame_geometry.h"
#include "design/beams/beam_line.h"
#include "tests/analysis/check/check_fixture.h"

class TwoSpanLineTest : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    MakePlan({{0, 0}, {5000, 0}, {10000, 0}}, {{1, 2}, {2, 3}}, 1);
    for (int m = 1; m <= 3; ++m) Columns(m, 1, 1);
    for (int s = 1; s <= 2; ++s) {
      Beams(s, 0, 0, 1);
      Beams(s, 1, 1);
    }
    ASSERT_TRUE(Check());
    ASSERT_TRUE(BeamLineGeometry->BuildBeamLine(0, 1));
  }
  cGeoTrv& Line() { return *BeamLineGeometry; }
};
