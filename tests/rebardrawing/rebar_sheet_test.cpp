// The beam reinforcement drawing on drawing sheets: made through the window
// layer's sheet operations, placed, destroyed through its own class; the
// view's drawing is never touched by a sheet drawing; a selection that fails
// gives the no-element extents.
#include <gtest/gtest.h>

#include "drawing/core/drawing_types.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "platform/canvas.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tests/rebardrawing/beam_rebar_fixture.h"

namespace {

// Checks sheet items of the beam reinforcement kind against a live view layer. The fixture
// installs its own layer before each test and puts the earlier one back afterwards, so creation,
// placing and destruction all reach that layer. The last test runs on the base fixture instead,
// because it needs the layer absent.
class RebarSheet : public BeamRebarFixture {
 protected:
  void SetUp() override {
    BeamRebarFixture::SetUp();
    previous_ = &Views();
    InstallViewLayer(&layer_);
  }
  void TearDown() override {
    // layer_ dies with the fixture, so its own address must not be put back as the installed
    // layer.
    InstallViewLayer(previous_ == &layer_ ? nullptr : previous_);
    BeamRebarFixture::TearDown();
  }
  SheetItem Item(int level, int frame) {
    SheetItem item;
    InitSheetItem(item, DrawingBeamReinf, 1, 0, 0, 0, level, frame, 0, 0, 50, 0);
    return item;
  }
  RebarDrawingViewLayer layer_;
  ViewLayer* previous_ = nullptr;
};

TEST_F(RebarSheet, KindFourIsMadePlacedAndDestroyedWithoutTouchingTheView) {
  auto* view = new cDisArmTrv(400, 600);
  BeamViewDrawing = view;
  SheetItem item = Item(1, 1);
  ASSERT_TRUE(CreateSheetItemDrawing(item, 1, 10.0));
  ASSERT_NE(item.drawing, nullptr);
  const cDrawing& d = *item.drawing;
  // The factor 0.2 is 10 device units per mm divided by the scale 50; the cast drops the fraction.
  EXPECT_EQ(item.width, static_cast<int32_t>((static_cast<double>(d.extents[2]) - d.extents[0]) * 0.2));
  EXPECT_EQ(item.height, static_cast<int32_t>((static_cast<double>(d.extents[3]) - d.extents[1]) * 0.2));
  // The sign flips: a lower extent of -600 would give an originY of 120.
  EXPECT_EQ(item.originY, static_cast<int32_t>(d.extents[1] * -0.2));
  MeasuringCanvas canvas;
  PlaceSheetItem(item, &canvas, nullptr);
  DestroySheetItemDrawing(item);
  EXPECT_EQ(item.drawing, nullptr);
  // The sheet drawing shares the view's class, yet its destruction must leave this global set;
  // only deleting the view itself clears it.
  EXPECT_EQ(BeamViewDrawing, view);
  delete view;
  EXPECT_EQ(BeamViewDrawing, nullptr);
}

TEST_F(RebarSheet, ASelectionThatFailsGivesTheNoElementExtentsAndDrawsNothing) {
  SheetItem item = Item(1, 9);  // no such frame
  // Creation still succeeds for a missing frame; the failure shows in the fallback size and in
  // both placing calls returning false.
  ASSERT_TRUE(CreateSheetItemDrawing(item, 1, 10.0));
  EXPECT_EQ(item.width, 1200);   // 6000 x 0.2
  EXPECT_EQ(item.height, 600);   // 3000 x 0.2
  auto* beams = static_cast<cDisArmTrv*>(item.drawing);
  MeasuringCanvas canvas;
  EXPECT_FALSE(beams->PlaceOn(&canvas, nullptr, 0, 0));
  EXPECT_FALSE(PlaceRebarSheetDrawing(DrawingBeamReinf, beams, 1, 9, &canvas, nullptr, 0, 0));
  DestroySheetItemDrawing(item);
}

TEST_F(BeamRebarFixture, WithoutTheWindowLayerKindFourIsNotAvailable) {
  // Emptied first, so that the check at the end can only be met by this test's own call.
  ClearLayerDefaultsCalled();
  SheetItem item;
  InitSheetItem(item, DrawingBeamReinf, 1, 0, 0, 0, 1, 1, 0, 0, 50, 0);
  EXPECT_FALSE(CreateSheetItemDrawing(item, 1, 10.0));
  EXPECT_EQ(item.drawing, nullptr);
  EXPECT_TRUE(LayerDefaultCalled(ViewLayer::Operation::CreateSheetDrawing));
}

}  // namespace
