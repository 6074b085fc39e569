// The frame of the beam-line tests, made in code: column lines 1..3 along X
// at 5 m, one storey of 3 m, 30 x 30 columns (type 2) at level 1, 30 x 30
// foundation beams (type 1) and 30 x 50 beams (type 2) at level 1: two spans
// of 4700 mm clear on three columns.
#pragma once

#include <gtest/gtest.h>

#include "design/beams/beam_line.h"
#include "tests/analysis/check/check_fixture.h"

// Builds the frame in the current building, runs the data check and builds
// the beam line of frame 1 at level 1.
inline ::testing::AssertionResult MakeTwoSpanFrame() {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}, {10000, 0}}, {{1, 2}, {2, 3}}, 1);
  for (int m = 1; m <= 3; ++m) CheckFixture::Columns(m, 1, 1);
  for (int s = 1; s <= 2; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);
    CheckFixture::Beams(s, 1, 1);
  }
  if (!CheckFixture::Check())
    return ::testing::AssertionFailure()
           << "the data check refused the frame: "
           << (CheckFixture::Messages().empty() ? std::string() : CheckFixture::Messages().front());
  if (!BeamLineGeometry || !BeamLineGeometry->BuildBeamLine(0, 1))
    return ::testing::AssertionFailure() << "no beam line at level 1";
  return ::testing::AssertionSuccess();
}
