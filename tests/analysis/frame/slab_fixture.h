// A grid building, checked and turned into a frame model whose stiffness is
// assembled: what the slab elements and the slab load transfer work on.
#pragma once

#include <gtest/gtest.h>

#include "analysis/frame/telaio3d.h"

class SlabFrame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The building of MakeGridBuilding(nx, ny, storeys, bay), then `edit` on
  // it, the data check and the frame model up to its assembled stiffness.
  // False when the check or the frame model refuse it.
  template <class Edit>
  bool Make(int nx, int ny, int storeys, int bay, Edit edit) {
    Grid(nx, ny, storeys, bay);
    edit();
    return Generate();
  }
  bool Make(int nx, int ny, int storeys, int bay = 5000) {
    return Make(nx, ny, storeys, bay, [] {});
  }
  static void Grid(int nx, int ny, int storeys, int bay);
  static bool Generate();
  // The frame's beam element of the span (1-based) at the level.
  static const BeamElement& BeamOf(int level, int span);
  static BeamElement& MutableBeamOf(int level, int span);
  static const SlabElement& SlabOf(int level, int zone);
};
