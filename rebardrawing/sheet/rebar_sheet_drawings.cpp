/*
 * Dispatches on the drawing kind to create, place and destroy reinforcement drawings of five
 * element types. The drawings work on shared current geometry, so an element is selected first,
 * both when its drawing is made and again before it is placed. A failed selection leaves a flag in
 * the drawing instead of an exception. RebarDrawingViewLayer forwards the sheet composer's
 * requests to the free functions and unpacks the sheet size into separate outputs.
 */
#include "rebardrawing/sheet/rebar_sheet_drawings.h"

#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "rebardrawing/beams/beam_rebar_drawing.h"
#include "rebardrawing/columns/column_rebar_drawing.h"
#include "rebardrawing/rafts/raft_rebar_sheet.h"
#include "rebardrawing/stacks/stack_rebar_drawing.h"
#include "rebardrawing/footings/footing_rebar_drawing.h"
#include "design/footings/footing.h"

bool SelectFootingSilently(int columnLine) {
  // Tested before anything is written, so a bad line number or an absent plan leaves the hub's
  // column line as it was.
  if (!GeoPln || columnLine < 1 || columnLine > Dimensions.nc) return false;
  Flux.columnLine = columnLine;
  if (!GeoPln->BuildFooting(columnLine - 1)) return false;
  // Bars are laid out only on a footing that was built; a failed build returns before this.
  GeoPln->LayoutBars();
  return true;
}

bool SelectRebarSheetElement(int kind, int level, int element) {
  switch (kind) {
    case DrawingBeamReinf:
      // The level counts from 0 and the element from 1: with nl = 3 and nt = 8, levels 0 to 2 and
      // frames 1 to 8 pass.
      if (level < 0 || level >= Dimensions.nl || element < 1 || element > Dimensions.nt) return false;
      return Flux.SelectBeamWithBars(level, element, false);
    case DrawingColumnReinf:
      // No range is tested here, unlike the beam case; the answer is whatever the hub's selection
      // returns.
      return Flux.SelectColumnStackAtLevel(level, element, false);
    case DrawingRaftReinf:
      return SelectRaftSheetElement(element);
    case DrawingStackReinf:  // element: the column line, 1-based
      if (element < 1 || element > Dimensions.nc) return false;
      return Flux.SelectColumnWithBars(element);
    case DrawingFootingReinf:
      return SelectFootingSilently(element);
    default:
      return false;
  }
}

cDrawing* CreateRebarSheetDrawing(int kind, int level, int element, int32_t scale, double resolution,
                                  uint8_t optionsFlag, cDrawing::SheetSize& size) {
  switch (kind) {
    case DrawingBeamReinf: {
      // Must run before the constructor, which receives only the outcome and no element number.
      const bool found = SelectRebarSheetElement(kind, level, element);
      return new cDisArmTrv(cDrawing::Sheet{}, scale, resolution, optionsFlag, &size, found);
    }
    case DrawingColumnReinf:
      return new cDisArmPil(cDrawing::Sheet{}, level, element - 1, scale, resolution, optionsFlag, &size);
    case DrawingRaftReinf:
      return CreateRaftSheetDrawing(element, scale, resolution, optionsFlag, size);
    case DrawingStackReinf:
      // The constructor takes a zero-based line and selects the stack itself, adding the one back:
      // element 5 goes in as 4 and is selected as 5.
      return new cDisArmPls(cDrawing::Sheet{}, element - 1, scale, resolution, optionsFlag, &size);
    case DrawingFootingReinf: {
      const bool found = SelectRebarSheetElement(kind, level, element);
      return new cDisArmPln(cDrawing::Sheet{}, scale, resolution, optionsFlag, &size, found);
    }
    default:
      // The caller's size is left untouched for a kind without a drawing.
      return nullptr;
  }
}

bool PlaceRebarSheetDrawing(int kind, cDrawing* drawing, int level, int element, Canvas* canvas, cDxfWriter* writer,
                            int32_t x, int32_t y) {
  if (!drawing) return false;
  switch (kind) {
    case DrawingBeamReinf: {
      // The cast is unchecked, so the kind must be the one the drawing was created with; the same
      // holds for each case here and in DestroyRebarSheetDrawing.
      auto* beams = static_cast<cDisArmTrv*>(drawing);
      if (!SelectRebarSheetElement(kind, level, element)) {
        beams->elementMissing = 1;
        return false;
      }
      return beams->PlaceOn(canvas, writer, x, y);
    }
    case DrawingColumnReinf: {
      auto* column = static_cast<cDisArmPil*>(drawing);
      if (!SelectRebarSheetElement(kind, level, element)) {
        column->elementMissing = 1;
        return false;
      }
      column->elementMissing = 0;
      return column->PlaceOn(canvas, writer, x, y);
    }
    case DrawingRaftReinf:
      return PlaceRaftSheetDrawing(drawing, element, canvas, writer, x, y);
    case DrawingStackReinf: {
      auto* stack = static_cast<cDisArmPls*>(drawing);
      if (!SelectRebarSheetElement(kind, level, element)) {
        stack->elementMissing = 1;
        return false;
      }
      // Clears the mark of an earlier failure; while it is set, the stack drawing's Stack()
      // returns null and nothing can be drawn.
      stack->elementMissing = 0;
      return stack->PlaceOn(canvas, writer, x, y);
    }
    case DrawingFootingReinf: {
      auto* footing = static_cast<cDisArmPln*>(drawing);
      if (!SelectRebarSheetElement(kind, level, element)) {
        footing->elementMissing = 1;
        return false;
      }
      footing->elementMissing = 0;
      return footing->PlaceOn(canvas, writer, x, y);
    }
    default:
      return false;
  }
}

bool DestroyRebarSheetDrawing(int kind, cDrawing* drawing) {
  // The delete goes through the concrete class chosen by kind. A null drawing is accepted and
  // still gives true, because deleting null does nothing; false speaks of the kind alone.
  switch (kind) {
    case DrawingBeamReinf:
      delete static_cast<cDisArmTrv*>(drawing);
      return true;
    case DrawingColumnReinf:
      delete static_cast<cDisArmPil*>(drawing);
      return true;
    case DrawingRaftReinf:
      DestroyRaftSheetDrawing(drawing);
      return true;
    case DrawingStackReinf:
      delete static_cast<cDisArmPls*>(drawing);
      return true;
    case DrawingFootingReinf:
      delete static_cast<cDisArmPln*>(drawing);
      return true;
    default:
      return false;
  }
}

bool RebarDrawingViewLayer::Provides(Operation operation) const {
  return operation == Operation::CreateSheetDrawing || operation == Operation::PlaceSheetDrawing ||
         operation == Operation::DestroySheetDrawing;
}

cDrawing* RebarDrawingViewLayer::CreateSheetDrawing(int kind, int level, int element, int32_t scale,
                                                    double resolution, uint8_t optionsFlag, int32_t& height,
                                                    int32_t& width, int32_t& originX, int32_t& originY) {
  cDrawing::SheetSize size;
  cDrawing* drawing = CreateRebarSheetDrawing(kind, level, element, scale, resolution, optionsFlag, size);
  // The outputs are written in either case, so the returned pointer, not the sizes, tells whether
  // a drawing was made.
  height = size.height;
  width = size.width;
  originX = size.origin.x;
  originY = size.origin.y;
  return drawing;
}

bool RebarDrawingViewLayer::PlaceSheetDrawing(int kind, cDrawing* drawing, int level, int element, Canvas* canvas,
                                              cDxfWriter* writer, int32_t x, int32_t y) {
  return PlaceRebarSheetDrawing(kind, drawing, level, element, canvas, writer, x, y);
}

bool RebarDrawingViewLayer::DestroySheetDrawing(int kind, cDrawing* drawing) {
  return DestroyRebarSheetDrawing(kind, drawing);
}
