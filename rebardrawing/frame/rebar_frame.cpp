/*
 * Gives the reinforcement drawings their common groundwork. The constructors publish the drawing
 * kind to the hub while the base is being built, and for a sheet also fix the y scale. The
 * remaining methods turn the extents into a sheet size, shift the origin to align one edge, reset
 * style sizes and DXF layers at the start of a draw, and read options from the table row of the
 * drawing's kind.
 */
#include "rebardrawing/frame/rebar_frame.h"

#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/settings.h"
#include "platform/numbers.h"

namespace {
// The hub's drawing kind is set before the cDrawing part reads its options.
int SetHubKind(int kind) {
  Flux.drawingKind = kind;
  return kind;
}
}  // namespace

cDisArm::cDisArm(int viewHeight, int viewWidth, int drawingKind, bool yDownward)
    : cDrawing(viewHeight, viewWidth, SetHubKind(drawingKind)) {
  yDown = yDownward ? 1 : 0;
  optionsFlag = 1;
}

cDisArm::cDisArm(Sheet, int32_t scaleDenominator, double res, int drawingKind, bool yDownward, uint8_t flag)
    : cDrawing(Sheet{}, scaleDenominator, res, SetHubKind(drawingKind)) {
  yDown = yDownward ? 1 : 0;
  yScale = yDownward ? xScale : -xScale;
  optionsFlag = flag;
}

cDrawing::SheetSize cDisArm::SheetExtents(bool originFromTop) const {
  SheetSize size = ExtentsSheetSize(1.0);
  if (originFromTop) size.origin.y = TruncToInt32(extents[3] * yScale);
  return size;
}

void cDisArm::NoElementExtents() {
  extents[0] = 0;
  extents[1] = 0;
  extents[2] = 6000;
  extents[3] = 3000;
}

void cDisArm::AlignExtents(int side) {
  // Without a scale a model distance has no device length, so nothing can be aligned.
  if (side == 0 || xScale == 0.0) return;
  const TPoint corner = WindowToModel({31, 0});
  switch (side) {
    case 1:
      // With a left extent of -100, the corner at model x 400 and a scale of 0.1, the origin moves
      // 50 pixels to the right.
      origin.x = TruncToInt32(origin.x - (extents[0] - corner.x) * xScale);
      break;
    case 2: {
      const TPoint right = WindowToModel({BitmapWidth() - kBitmapMargin, 0});
      origin.x = TruncToInt32(origin.x - (extents[2] - right.x) * xScale);
      break;
    }
    case 3:
      origin.y = TruncToInt32(origin.y - (extents[3] - corner.y) * yScale);
      break;
    case 4: {
      const TPoint bottom = WindowToModel({0, BitmapHeight() - kBitmapMargin});
      origin.y = TruncToInt32(origin.y - (extents[1] - bottom.y) * yScale);
      break;
    }
    default:
      break;
  }
}

void cDisArm::BeginDraw() {
  innerSpacing = DrawingPageSettings.innerSpacing;
  UpdateStyleSizes();
  if (output == OutputScreen) ClearCanvas();
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = 0;
}

uint8_t cDisArm::OptionByte(int offset) const {
  // A row is 36 two-byte words, read here as 72 bytes: bytes 48 and 49 are the two halves of word
  // 24. An unknown kind or offset reads as 0.
  if (kind < 0 || kind >= kDrawingKindRows || offset < 0 || offset >= 72) return 0;
  return reinterpret_cast<const uint8_t*>(DrawingOptionsTable.row[kind])[offset];
}

int16_t cDisArm::OptionWord(int index) const {
  if (kind < 0 || kind >= kDrawingKindRows || index < 0 || index >= 36) return 0;
  return DrawingOptionsTable.row[kind][index];
}
