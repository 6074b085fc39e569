// The windows' answers to the building data (model/layers.h).
//
// Each operation of ViewLayer that a window provides is overridden here and
// answered true by Provides, as the window that provides it is built; the
// others keep their documented defaults.
#pragma once

#include "model/layers.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"

// The reinforcement drawings on sheets come from RebarDrawingViewLayer.
class PelsarViewLayer : public RebarDrawingViewLayer {
 public:
  // True for every operation overridden here.
  bool Provides(Operation operation) const override;

  // The plan editor's four current-object windows, hidden, owned by the main
  // window.
  void CreateCurrentObjectWindows() override;
  // The model window with the check messages of the phase, once the
  // program registered it.
  void ShowModelWindow() override;
  // The open 3D view replaces its solid model.
  void RebuildSolidModel() override;
  // The DXF underlay is freed (the program ends).
  void DestroyDxfReader() override;
  // The frame view follows the current span or column line, returns to its
  // cursor tool, and regenerates the discarded model from a queued call.
  void RepaintFrameViewOnBeamChange() override;
  void RepaintFrameViewOnColumnChange() override;
  void FrameViewCursorTool() override;
  void RegenerateFrameView() override;
  // The open plan view blinks the new current item.
  void FlashCurrentFrame() override;
  void FlashCurrentBeam() override;
  void FlashCurrentColumn() override;
  void FlashCurrentSlab() override;
  // The open beam view draws the new current bar group red.
  void ShowCurrentBeamBar() override;
  void ShowCurrentRaftBar() override;
  void ShowCurrentStackBar() override;
  // The open footing view draws the new current bar red.
  void ShowCurrentFootingBar() override;
  void ShowCurrentColumnBar() override;
  // The picture of the open 3D view (its printer-resolution picture, drawn
  // when it has none yet).
  bool SolidPictureSize(int& width, int& height) override;
  void DrawSolidPicture(Canvas& canvas, CanvasPoint a, CanvasPoint b) override;
  // The pushover view on the current run, created when it is not open.
  void ShowPushoverCurveView() override;
};
