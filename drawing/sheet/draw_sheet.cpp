/*
 * Keeps the drawings of a print sheet as items, measures each one at its scale, spreads them over
 * pages and draws them on a canvas or into a DXF writer. The path is MeasurePage, then AddItem,
 * which makes the drawing and takes its size, then LayOut, which gives page and position, then
 * PlaceSheetItem. Positions are in sheet pixels with y growing downwards, and a laid-out item's
 * (x, y) is the bottom-left corner of its box. The code reads DrawingPageSettings for margins,
 * title area and gaps, and switches the current frame in Flux while it makes or draws an item,
 * putting it back afterwards.
 */
#include "drawing/sheet/draw_sheet.h"

#include <algorithm>
#include <cmath>

#include "drawing/charts/pushover_chart.h"
#include "drawing/charts/spettro_chart.h"
#include "drawing/core/drawing.h"
#include "drawing/core/drawing_types.h"
#include "drawing/diagrams/beam_diagram.h"
#include "drawing/diagrams/column_diagram.h"
#include "drawing/frame/frame_drawing.h"
#include "drawing/dxf/dxf_writer.h"
#include "drawing/plan/plan_drawing.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/settings.h"
#include "platform/numbers.h"
#include "platform/page_printer.h"

// The sheet whose canvas offsets are subtracted when items are drawn. While it is null the offsets
// count as 0, so items land at their plain page coordinates.
cDrawSheet* DrawSheet = nullptr;

namespace {

constexpr double kInchesPerCm = 0.39370078740157477;
// Multiplied by a dpi this gives pixels per millimetre, the unit of every `resolution` here: 600
// dpi is about 23.6.
constexpr double kInchesPerMm = 0.03937007874015748;

// mm of a setting in pixels: mm x dpi x 10 / 254, integers.
int32_t MmToPixels(int mm, int dpi) { return static_cast<int32_t>(static_cast<int64_t>(mm) * dpi * 10 / 254); }

}  // namespace

// Truncates rather than rounds: at 600 dpi 118.1 becomes 118 pixels.
int32_t FiveMillimetres(int dpi) { return TruncToInt32(dpi * 5 / 25.4); }

// The horizontal dpi is used for the gap in both directions, so LayOut spaces rows and columns by
// the same number of pixels.
int32_t SheetGap(const cDrawSheet& sheet) {
  return TruncToInt32(DrawingPageSettings.outerSpacing * kInchesPerMm * sheet.dpiX);
}

// ---- items -----------------------------------------------------------------

void InitSheetItem(SheetItem& item, int kind, int drawMode, int32_t y, int32_t x, int page, int element1,
                   int element2, int parameterA, int parameterB, int32_t scale, int breakCode) {
  // Overwrites the whole record, including its drawing pointer, without deleting anything. An item
  // that still owns a drawing must go through DestroySheetItemDrawing first. Note that y comes
  // before x in the parameters.
  item = SheetItem();
  item.kind = kind;
  item.drawMode = drawMode;
  item.y = y;
  item.x = x;
  item.page = page;
  item.element1 = element1;
  item.element2 = element2;
  item.parameterA = parameterA;
  item.parameterB = parameterB;
  item.scale = scale;
  // Starts equal to the scale, so that a later change of `scale` alone can still be told from what
  // was asked for.
  item.requestedScale = scale;
  item.breakCode = breakCode;
  item.framed = DrawingPageSettings.framed;
}

// Prepares the shared design state that the drawing classes read, and returns false when the
// element does not exist or cannot be built. Frames are numbered from 1 in element2, beam levels
// from 0 in element1. For an elevation it leaves Flux.frame changed, even on failure once the
// number is in range, so the caller has to save and restore it.
bool MakeSheetItemElementCurrent(const SheetItem& item) {
  switch (item.kind) {
    case DrawingFrame:
      // The elevation draws the current frame, which must have its geometry
      // (a project read without its model has frame counts but no frames).
      if (item.element2 < 1 || item.element2 > Dimensions.nt) return false;
      Flux.frame = item.element2;
      return CurrentFrameGeometry() != nullptr;
    case DrawingBeamDiagrams:
      return item.element1 >= 0 && item.element1 < Dimensions.nl &&
             Design().BuildBeamLine(item.element1, item.element2, false);
    case DrawingColumnDiagrams: return Design().BuildColumnStack(item.element2, false);
    default: return true;
  }
}

// The cast follows item.kind, so the kind must not change while the item holds a drawing. The
// pointer is cleared afterwards, which makes a second call do nothing.
void DestroySheetItemDrawing(SheetItem& item) {
  if (!item.drawing) return;
  // The drawings have no virtual destructor: each is deleted as its kind.
  switch (item.kind) {
    case DrawingPlan: delete static_cast<cDisPianta*>(item.drawing); break;
    case DrawingFrame: delete static_cast<cDisTel*>(item.drawing); break;
    case DrawingBeamDiagrams: delete static_cast<cDisDiaTrv*>(item.drawing); break;
    case DrawingColumnDiagrams: delete static_cast<cDisDiaPil*>(item.drawing); break;
    case DrawingSpectra: delete static_cast<cDisSpettro*>(item.drawing); break;
    case DrawingPushover: delete static_cast<cDisPushover*>(item.drawing); break;
    default:
      // The drawings of the layers above (the reinforcement drawings) are
      // destroyed there; no other kind is ever made.
      Views().DestroySheetDrawing(item.kind, item.drawing);
      break;
  }
  item.drawing = nullptr;
}

namespace {

// The item takes the size and origin its drawing measured on the sheet.
void TakeSheetSize(SheetItem& item, const cDrawing::SheetSize& size) {
  item.height = size.height;
  item.width = size.width;
  item.originX = size.origin.x;
  item.originY = size.origin.y;
}

}  // namespace

// Makes the item's drawing afresh and takes over its measured size and origin. The old drawing
// goes first, so on failure the item is left with no drawing while its size fields keep their
// former values. Position and page are not touched; LayOut needs the sizes set here.
bool CreateSheetItemDrawing(SheetItem& item, uint8_t viewStyle, double resolution) {
  DestroySheetItemDrawing(item);
  switch (item.kind) {
    case DrawingPlan: {
      cDisPianta::SheetSize size;
      item.drawing = new cDisPianta(cDrawing::Sheet{}, item.scale, resolution, viewStyle, &size);
      TakeSheetSize(item, size);
      return true;
    }
    case DrawingFrame:
    case DrawingBeamDiagrams:
    case DrawingColumnDiagrams: {
      // Both ways out of this case put the frame back, so adding an item does not change the
      // user's current frame.
      const int32_t frame = Flux.frame;
      if (!MakeSheetItemElementCurrent(item)) {
        Flux.frame = frame;
        return false;
      }
      cDrawing::SheetSize size;
      if (item.kind == DrawingFrame)
        item.drawing = new cDisTel(cDrawing::Sheet{}, item.scale, resolution, viewStyle, &size);
      else if (item.kind == DrawingBeamDiagrams)
        item.drawing = new cDisDiaTrv(cDrawing::Sheet{}, item.parameterA, item.parameterB, item.scale, resolution,
                                      viewStyle, &size);
      else
        item.drawing = new cDisDiaPil(cDrawing::Sheet{}, item.parameterA, item.parameterB, item.scale, resolution,
                                      viewStyle, &size);
      Flux.frame = frame;
      TakeSheetSize(item, size);
      return true;
    }
    case DrawingSpectra:
    case DrawingPushover: {
      // A pushover item draws its own run (element 2), made current meanwhile.
      const PushoverRunScope run(item.kind == DrawingPushover ? item.element2 : 0);
      cDrawing::SheetSize size;
      if (item.kind == DrawingSpectra)
        item.drawing = new cDisSpettro(cDrawing::Sheet{}, item.element2, item.scale, resolution, viewStyle, &size);
      else
        item.drawing = new cDisPushover(cDrawing::Sheet{}, item.scale, resolution, viewStyle, &size);
      TakeSheetSize(item, size);
      return true;
    }
    case DrawingPicture3D: {
      int w = 0, h = 0;
      if (!Views().SolidPictureSize(w, h)) w = h = 0;
      // The picture is drawn at the printer's resolution, half the size of
      // the panel on paper: twice its size is the panel as on the screen, at
      // 100 %. Measured in the dots of the sheet, whose resolution may be
      // another (the previews lay their pages out at their own).
      const PrinterPageMetrics printer = SystemPrinterMetrics();
      // Turns pixels per mm back into dots per inch. With a sheet at 300 dpi and a printer at 600
      // the factor is 0.5, so a panel 400 pixels wide at 100 % becomes 100 * 400 * 2 * 0.5 / 100 =
      // 400 sheet dots.
      const double sheetDots = resolution / kInchesPerMm;
      const double toSheetX = printer.dpiX > 0 && sheetDots > 0 ? sheetDots / printer.dpiX : 1.0;
      const double toSheetY = printer.dpiY > 0 && sheetDots > 0 ? sheetDots / printer.dpiY : 1.0;
      item.height = TruncToInt32(static_cast<double>(item.scale) * h * 2 * toSheetY / 100);
      item.width = TruncToInt32(static_cast<double>(item.scale) * w * 2 * toSheetX / 100);
      item.originX = item.originY = 0;
      // The picture has no drawing object: success here goes with a null `drawing`, so that
      // pointer alone does not tell whether an item is valid.
      return true;
    }
    default: {
      // The drawings of the layers above: the reinforcement drawings.
      int32_t height = 0, width = 0, originX = 0, originY = 0;
      item.drawing = Views().CreateSheetDrawing(item.kind, item.element1, item.element2, item.scale, resolution,
                                                viewStyle, height, width, originX, originY);
      // Size and origin are copied only after the drawing is known to exist, so a refusal leaves
      // the item's old values alone.
      if (!item.drawing) return false;
      item.height = height;
      item.width = width;
      item.originX = originX;
      item.originY = originY;
      return true;
    }
  }
}

void DrawSheetItemFrame(const SheetItem& item, Canvas* canvas) {
  if (!canvas) return;
  const int32_t ox = DrawSheet ? DrawSheet->canvasOffsetX : 0, oy = DrawSheet ? DrawSheet->canvasOffsetY : 0;
  CanvasPen pen;
  pen.colour = 0x0000FF;
  canvas->SetPen(pen);
  // The box rises from (x, y), the bottom-left corner, hence y minus the height for the top edge.
  // The fifth point repeats the first to close the outline.
  const CanvasPoint p[5] = {{item.x - ox, item.y - oy},
                            {item.x + item.width - ox, item.y - oy},
                            {item.x + item.width - ox, item.y - oy - item.height},
                            {item.x - ox, item.y - oy - item.height},
                            {item.x - ox, item.y - oy}};
  canvas->Polyline(p, 5);
}

void PlaceSheetItem(SheetItem& item, Canvas* canvas, cDxfWriter* writer) {
  const int32_t ox = DrawSheet ? DrawSheet->canvasOffsetX : 0, oy = DrawSheet ? DrawSheet->canvasOffsetY : 0;
  // The point where the drawing's own origin must fall: the item's corner less the origin measured
  // inside the box, less the canvas offset of the sheet.
  const int32_t a = item.x - item.originX - ox, c = item.y - item.originY - oy;
  // Remembered because making an element current or drawing it can switch these shared values.
  const int32_t level = Flux.level, frame = Flux.frame;
  if (item.drawMode == 1) {
    switch (item.kind) {
      case DrawingPlan:
        // A plan drawing is not tied to a level when it is made; the level is handed over just
        // before drawing, after checking that it still exists in the building.
        if (auto* plan = static_cast<cDisPianta*>(item.drawing);
            plan && item.element1 >= 0 && item.element1 < Dimensions.nl) {
          plan->drawnLevel = item.element1;
          if (writer)
            plan->PlaceOn(canvas, writer, TruncToInt32(a / plan->xScale), TruncToInt32(c / plan->yScale));
          else
            plan->PlaceOn(canvas, nullptr, a, c);
        }
        break;
      case DrawingFrame:
      case DrawingBeamDiagrams:
      case DrawingColumnDiagrams:
        // The element is made current again at every placement, since other items handled since
        // the drawing was made may have selected another one. If it can no longer be built,
        // nothing is drawn.
        if (item.drawing && MakeSheetItemElementCurrent(item)) {
          // A DXF file takes model units: the device origin is scaled back.
          const int32_t x = writer ? TruncToInt32(a / item.drawing->xScale) : a;
          const int32_t y = writer ? TruncToInt32(c / item.drawing->yScale) : c;
          if (item.kind == DrawingFrame)
            static_cast<cDisTel*>(item.drawing)->PlaceOn(canvas, writer, x, y);
          else if (item.kind == DrawingBeamDiagrams)
            static_cast<cDisDiaTrv*>(item.drawing)->PlaceOn(canvas, writer, x, y);
          else
            static_cast<cDisDiaPil*>(item.drawing)->PlaceOn(canvas, writer, x, y);
        }
        break;
      case DrawingSpectra:
      case DrawingPushover:
        if (item.drawing) {
          const PushoverRunScope run(item.kind == DrawingPushover ? item.element2 : 0);
          const int32_t x = writer ? TruncToInt32(a / item.drawing->xScale) : a;
          const int32_t y = writer ? TruncToInt32(c / item.drawing->yScale) : c;
          if (item.kind == DrawingSpectra)
            static_cast<cDisSpettro*>(item.drawing)->PlaceOn(canvas, writer, x, y);
          else
            static_cast<cDisPushover*>(item.drawing)->PlaceOn(canvas, writer, x, y);
        }
        break;
      case DrawingPicture3D:
        // The picture is left out of DXF output. Its origin is 0, so (a, c) is the bottom-left
        // corner and the rectangle is passed as top-left and bottom-right.
        if (!writer && canvas) Views().DrawSolidPicture(*canvas, {a, c - item.height}, {a + item.width, c});
        break;
      default:
        // These drawings convert the device point to DXF coordinates themselves through
        // DxfPlacement, instead of the plain division by the scales used above.
        if (cDrawing* drawing = item.drawing) {
          if (const TPoint at = drawing->DxfPlacement(a, c); writer)
            Views().PlaceSheetDrawing(item.kind, drawing, item.element1, item.element2, canvas, writer, at.x, at.y);
          else
            Views().PlaceSheetDrawing(item.kind, drawing, item.element1, item.element2, canvas, nullptr, a, c);
        }
        break;
    }
  }
  // Put back only when changed: the kinds drawn side by side on a sheet's
  // DXF pages (plans, force diagrams) change neither.
  if (Flux.level != level) Flux.level = level;
  if (Flux.frame != frame) Flux.frame = frame;
  // Stands outside the drawMode test, so a framed item shows its outline on the canvas even when
  // its content is not drawn.
  if (item.framed && !writer) DrawSheetItemFrame(item, canvas);
}

// ---- the sheet -------------------------------------------------------------

cDrawSheet::cDrawSheet(TPagePrinter& printer, int capacity, uint8_t style) {
  // Must come first: it sets dpiX, from which the resolution below is derived, and every drawing
  // is later made at that resolution.
  MeasurePage(printer);
  itemCapacity = std::max(capacity, 1);
  itemCount = 0;
  resolution = dpiX * kInchesPerMm;
  viewStyle = style;
  // The vector always holds itemCapacity slots; those from itemCount on are blank records waiting
  // for AddItem.
  items.assign(static_cast<size_t>(itemCapacity), SheetItem());
}

cDrawSheet::~cDrawSheet() {
  for (SheetItem& item : items) DestroySheetItemDrawing(item);
}

// Reads the page from the printer and derives margins, printable area and title area in pixels.
// Items already on the sheet are neither measured again nor moved, and `resolution` is not updated
// here.
void cDrawSheet::MeasurePage(TPagePrinter& printer) {
  printer.RefreshProperties();
  dpiX = printer.DpiX();
  dpiY = printer.DpiY();
  const int32_t offsetX = printer.PhysicalOffsetX(), offsetY = printer.PhysicalOffsetY();
  const int32_t pageWidth = printer.PhysicalWidthPx(), pageHeight = printer.PhysicalHeightPx();
  const DrawingPageSettingsRecord& s = DrawingPageSettings;
  // With the other orientation the margins turn with the paper: the right setting becomes the top
  // margin, the left the bottom, the top the left and the bottom the right. Each is converted with
  // the dpi of the axis it ends up on.
  if (Flux.printerOrientation == 0) {
    marginTop = MmToPixels(s.marginTop, dpiY);
    marginBottom = MmToPixels(s.marginBottom, dpiY);
    marginLeft = MmToPixels(s.marginLeft, dpiX);
    marginRight = MmToPixels(s.marginRight, dpiX);
  } else {
    marginTop = MmToPixels(s.marginRight, dpiY);
    marginBottom = MmToPixels(s.marginLeft, dpiY);
    marginLeft = MmToPixels(s.marginTop, dpiX);
    marginRight = MmToPixels(s.marginBottom, dpiX);
  }
  // No margin may be smaller than the strip the printer cannot reach. A 5 mm margin at 600 dpi is
  // 118 pixels; with a physical offset of 150 it becomes 150.
  marginLeft = std::max(marginLeft, offsetX);
  marginRight = std::max(marginRight, offsetX);
  marginTop = std::max(marginTop, offsetY);
  marginBottom = std::max(marginBottom, offsetY);
  printableWidth = pageWidth - marginLeft - marginRight;
  printableHeight = pageHeight - marginTop - marginBottom;

  const int32_t W = printableWidth, H = printableHeight;
  const int type = s.titlePosition;
  // Without a title position the area stays zero-sized, which BoxIsClear takes as nothing to
  // avoid.
  titleX = titleY = titleWidth = titleHeight = 0;
  if (type >= 1 && type <= 4) {
    // Types 1 to 4 are a corner box. The shorter printable side gives its width and the longer its
    // height, so it stands upright on a landscape page too: 4000 x 6000 pixels with size 0 gives
    // 1000 x 1500. The limits below keep it within A4.
    const int32_t d = s.titleBoxSize == 0 ? 4 : 2;
    titleWidth = std::min(W, H) / d;
    titleHeight = std::max(W, H) / d;
    titleWidth = std::min(titleWidth, TruncToInt32(dpiX * 21 * kInchesPerCm));
    titleHeight = std::min(titleHeight, TruncToInt32(dpiY * 29.7 * kInchesPerCm));
  } else if (type >= 5 && type <= 8) {
    // Types 5 to 8 are a band along one edge, with its thickness in centimetres: size 0 gives 2
    // cm, size 1 gives 4 cm. It spans the full printable height (5 left, 7 right) or width (6
    // bottom, 8 top).
    const int32_t a = s.titleBandSize * 2 + 2;
    if (type == 5 || type == 7) {
      titleWidth = std::min(TruncToInt32(dpiX * a * kInchesPerCm), W);
      titleHeight = H;
    } else {
      titleWidth = W;
      titleHeight = std::min(TruncToInt32(dpiY * a * kInchesPerCm), H);
    }
  }
  // The free-space functions compare titleX with marginLeft and titleY with marginTop to learn
  // which side the title is on, so these assignments must keep exact equality.
  switch (type) {
    case 1: case 5: case 8:
      titleX = marginLeft;
      titleY = marginTop;
      break;
    case 2: case 6:
      titleX = marginLeft;
      titleY = marginTop + H - titleHeight;
      break;
    case 3:
      titleX = marginLeft + W - titleWidth;
      titleY = marginTop + H - titleHeight;
      break;
    case 4: case 7:
      titleX = marginLeft + W - titleWidth;
      titleY = marginTop;
      break;
    default:
      break;
  }
}

// Grows by 16 slots at a time, which suffices because AddItem asks for just one more each time.
// Growing may move the records, so a reference into `items` must be taken after this call.
bool cDrawSheet::Reserve(int n) {
  if (n > itemCapacity) {
    itemCapacity += 16;
    items.resize(static_cast<size_t>(itemCapacity), SheetItem());
  }
  return !items.empty();
}

bool cDrawSheet::AddItem(const SheetItem& record) {
  // The count is raised before the slot is filled, and both failure paths lower it again, so a
  // refused item leaves the sheet as long as it was.
  ++itemCount;
  if (!Reserve(itemCount)) {
    --itemCount;
    return false;
  }
  SheetItem& item = items[static_cast<size_t>(itemCount - 1)];
  DestroySheetItemDrawing(item);
  item = record;
  // The copy must not share the record's drawing: two owners would delete it twice. The item gets
  // its own just below.
  item.drawing = nullptr;
  if (!CreateSheetItemDrawing(item, viewStyle, resolution)) {
    // Blanks the slot again, so that no half-filled record remains beyond itemCount.
    item = SheetItem();
    --itemCount;
    return false;
  }
  return true;
}

// `index` counts from 1 here, while RemoveItem counts from 0. The drawing is made again because
// its size depends on the scale; the new scale also becomes the one asked for. Pages are not laid
// out again.
void cDrawSheet::ChangeItem(int index, int drawMode, int32_t y, int32_t x, int32_t scale) {
  if (index < 1 || index > itemCount) return;
  SheetItem& item = items[static_cast<size_t>(index - 1)];
  item.drawMode = drawMode;
  item.y = y;
  item.x = x;
  item.scale = scale;
  item.requestedScale = scale;
  CreateSheetItemDrawing(item, viewStyle, resolution);
}

bool cDrawSheet::ByColumns(const SheetItem& item) const {
  // The range test guards the table lookup; a kind outside the table is laid out by rows.
  return item.kind >= 0 && item.kind < kDrawingKindRows && DrawingOptionsTable.row[item.kind][14] == 1;
}

// The leftmost free x at height y. A y on the title's edge counts as beside it. For a band across
// the full width the result is the right margin's edge, which leaves no room at that height.
int32_t cDrawSheet::LeftFreeX(int32_t y) const {
  if (y < titleY || y > titleY + titleHeight) return marginLeft;
  return titleX == marginLeft ? marginLeft + titleWidth : marginLeft;
}

int32_t cDrawSheet::RightFreeX(int32_t y) const {
  if (y < titleY || y > titleY + titleHeight) return marginLeft + printableWidth;
  return titleX == marginLeft ? marginLeft + printableWidth : marginLeft + printableWidth - titleWidth;
}

// The vertical counterpart of LeftFreeX: the highest free y at a given x. Callers ask at both ends
// of a box and keep the stricter answer.
int32_t cDrawSheet::TopFreeY(int32_t x) const {
  if (x < titleX || x > titleX + titleWidth) return marginTop;
  return titleY == marginTop ? marginTop + titleHeight : marginTop;
}

int32_t cDrawSheet::BottomFreeY(int32_t x) const {
  if (x < titleX || x > titleX + titleWidth) return marginTop + printableHeight;
  return titleY == marginTop ? marginTop + printableHeight : marginTop + printableHeight - titleHeight;
}

bool cDrawSheet::BoxIsClear(int32_t x, int32_t top, int32_t width, int32_t height) const {
  // 64-bit sums, so that a very large drawing cannot overflow and appear to fit.
  const int64_t left = x, right = static_cast<int64_t>(x) + width, upper = top,
                lower = static_cast<int64_t>(top) + height;
  if (left < marginLeft || upper < marginTop) return false;
  if (right > static_cast<int64_t>(marginLeft) + printableWidth) return false;
  if (lower > static_cast<int64_t>(marginTop) + printableHeight) return false;
  if (titleWidth <= 0 || titleHeight <= 0) return true;
  // Touching the title area is allowed, entering it is not.
  const bool apart = right <= titleX || left >= static_cast<int64_t>(titleX) + titleWidth || lower <= titleY ||
                     upper >= static_cast<int64_t>(titleY) + titleHeight;
  return apart;
}

bool cDrawSheet::FitsEmptyPage(const SheetItem& item) const {
  // An item without a size takes no room and cannot fail to fit.
  if (item.width <= 0 || item.height <= 0) return true;
  // The single preview draws no title block: its drawing has the whole
  // printable area.
  if (viewStyle == 1) return item.width <= printableWidth && item.height <= printableHeight;
  int32_t x = 0, y = 0;
  // Gives a top-left corner, which is what BoxIsClear expects; LayOut has to add the height to get
  // the item's y.
  FirstPosition(item, x, y);
  return BoxIsClear(x, y, item.width, item.height);
}

void cDrawSheet::RemoveItem(int index) {
  if (index < 0 || index >= itemCount) return;
  // The drawing must be deleted before the record is erased, as the record holds the pointer. The
  // blank pushed afterwards keeps the vector at itemCapacity slots.
  DestroySheetItemDrawing(items[static_cast<size_t>(index)]);
  items.erase(items.begin() + index);
  items.push_back(SheetItem());
  --itemCount;
}

// Finds the top-left corner where a page's first item goes, beside or below the title area. For
// titles 1, 2 and 4 there is a second choice for an item that does not fit at the first. The
// second is not tested here, so callers check the result with BoxIsClear.
void cDrawSheet::FirstPosition(const SheetItem& item, int32_t& x, int32_t& y) const {
  const int32_t L = marginLeft, T = marginTop, tw = titleWidth, th = titleHeight;
  const bool columns = ByColumns(item);
  int32_t fx = L, fy = T, sx = L, sy = T;
  bool two = false;
  switch (DrawingPageSettings.titlePosition) {
    case 1:
      two = true;
      if (!columns) fx = L + tw, fy = T, sx = L, sy = T + th;
      else fx = L, fy = T + th, sx = L + tw, sy = T;
      break;
    case 2:
      two = true;
      if (!columns) fx = L + tw, fy = T, sx = L, sy = T;
      else fx = L, fy = T, sx = L + tw, sy = T;
      break;
    case 4:
      two = true;
      fx = L, fy = T, sx = L, sy = T + th;
      break;
    case 5: fx = L + tw, fy = T; break;
    case 8: fx = L, fy = T + th; break;
    default: break;
  }
  x = fx;
  y = fy;
  if (!two) return;
  // Example with margins 100, printable 4000 x 6000, a 1000 x 1500 title at the top left and
  // layout by rows: the first choice is (1100, 100). An item 3200 wide would end at 4300, beyond
  // 4100, so it goes to (100, 1600), below the title.
  const int32_t right = std::min(RightFreeX(fy + item.height), RightFreeX(fy));
  const int32_t bottom = std::min(BottomFreeY(fx + item.width), BottomFreeY(fx));
  if (std::max(fy + item.height - bottom, fx + item.width - right) > 0) {
    x = sx;
    y = sy;
  }
}

// Places the items in list order, by rows or by columns as each kind asks, then renumbers the
// pages, numbers the sheets of a kind and centres if set. Sizes must be measured beforehand. Here
// p is the page, r the items on it, q the row or column, `a` the top of the row with height rh,
// and cx the left of the column with width cw.
void cDrawSheet::LayOut() {
  const int32_t gap = SheetGap(*this);
  // Whether the item's box, its bottom-left corner at (x, y), is clear.
  auto Clear = [this](const SheetItem& item, int32_t x, int32_t y) {
    return BoxIsClear(x, y - item.height, item.width, item.height);
  };
  int32_t p = -1, r = 0, sx0 = 0, sy0 = 0, a = 0, px = 0, py = 0, q = 0, cx = 0, rh = 0, cw = 0;
  for (int i = 0; i < itemCount; ++i) {
    SheetItem& item = items[static_cast<size_t>(i)];
    int breakCode = item.breakCode;
    if (i == 0 || breakCode == 2) {
      ++p;
      r = 0;
      FirstPosition(item, sx0, sy0);
      a = sy0;
      px = sx0;
      py = sy0;
      q = 0;
      cx = sx0;
      rh = 0;
      cw = 0;
      // A break code of 2 has been served by the new page; left standing, it would open a second
      // row or column as well.
      breakCode = 0;
    }
    // The item takes the current point: its page, position and row or column.
    auto take = [&] {
      item.page = p;
      item.x = px;
      item.y = py;
      item.row = q;
    };
    // The rules below can leave it across the title area or the page's edge:
    // the item then starts a page of its own, at the page's first position.
    auto startOwnPage = [&] {
      if (r > 0) {
        ++p;
        r = 0;
        q = 0;
      }
      FirstPosition(item, sx0, sy0);
      a = sy0;
      cx = sx0;
      px = sx0;
      py = sy0 + item.height;
    };
    // Limits are read at both ends of the item, so that a title area under either end counts.
    const int32_t bottom = std::min(BottomFreeY(cx + item.width), BottomFreeY(cx));
    const int32_t right = std::min(RightFreeX(a + item.height), RightFreeX(a));
    if (ByColumns(item)) {
      auto newPage = [&] {
        q = 0;
        ++p;
        r = 0;
        cx = sx0;
        px = sx0;
        py = sy0 + item.height;
      };
      // A column is full when the item would reach the bottom limit, unless it stands at the top
      // margin, where another column would give no more height. Any break code still standing also
      // forces a new column.
      if ((py + item.height >= bottom && py != marginTop) || breakCode != 0) {
        cx = cx + cw + gap;
        px = cx;
        py = std::max(TopFreeY(cx + item.width), TopFreeY(cx)) + item.height;
        ++q;
        if (right < px + item.width) newPage();
        cw = item.width;
      } else {
        px = cx;
        py = py + item.height;
        if (right < cx + item.width && r > 0) newPage();
        cw = std::max(cw, item.width);
      }
      if (!Clear(item, px, py)) {
        startOwnPage();
        cw = item.width;
        rh = 0;
      }
      take();
      // py was the item's bottom; it now becomes the top of the next item in the column.
      py += gap;
    } else {
      auto newPage = [&] {
        q = 0;
        ++p;
        r = 0;
        a = sy0;
        px = sx0;
        py = a + item.height;
      };
      // With the right limit at 4100, margin 100, gap 50 and items 1500 wide, the first two start
      // at 100 and 1650. The third would run from 3200 to 4700 and opens a new row, whose top lies
      // below the tallest item of this one.
      if ((px + item.width >= right && px != marginLeft) || breakCode != 0) {
        a = a + rh + gap;
        // The row starts to the right of the title area if that reaches either the top or the
        // bottom of the item.
        px = std::max(LeftFreeX(a + item.height), LeftFreeX(a));
        py = a + item.height;
        ++q;
        if (bottom < py) newPage();
        rh = item.height;
      } else {
        py = a + item.height;
        if (bottom < a + item.height && r > 0) newPage();
        rh = std::max(rh, item.height);
      }
      if (!Clear(item, px, py)) {
        startOwnPage();
        rh = item.height;
        cw = 0;
      }
      take();
      px += item.width + gap;
    }
    ++r;
  }
  // A page that the rules opened and no item took is dropped.
  std::vector<int32_t> used;
  for (int i = 0; i < itemCount; ++i) used.push_back(items[static_cast<size_t>(i)].page);
  // The page numbers in use are sorted and made unique, and each item takes the index of its page
  // among them: pages 0, 2, 3 become 0, 1, 2.
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  for (int i = 0; i < itemCount; ++i) {
    SheetItem& item = items[static_cast<size_t>(i)];
    item.page = static_cast<int32_t>(std::lower_bound(used.begin(), used.end(), item.page) - used.begin());
  }
  pageCount = itemCount > 0 ? static_cast<int32_t>(used.size()) : p + 1;

  // Counts successive pages whose first items are of the same kind, starting again at 0 when the
  // kind changes: three pages of plans and two of beams get 0, 1, 2, 0, 1. All items of a page
  // share the number.
  int ordinal = 0, lastPage = 0, pageKind = itemCount > 0 ? items[0].kind : 0;
  for (int i = 0; i < itemCount; ++i) {
    SheetItem& item = items[static_cast<size_t>(i)];
    if (item.page > lastPage) {
      lastPage = item.page;
      if (item.kind == pageKind) {
        ++ordinal;
      } else {
        ordinal = 0;
        pageKind = item.kind;
      }
    }
    item.sheetOrdinal = ordinal;
  }
  // Centring comes last because it works on the final pages, rows and page count.
  if (DrawingPageSettings.centred) CentreItems();
}

// Centres each row across the page, or each column down it. Without a title area the whole page is
// then centred the other way too. The first item of a page decides whether the page counts as rows
// or columns.
void cDrawSheet::CentreItems() {
  const bool noTitle = DrawingPageSettings.titlePosition == 0;
  for (int page = 0; page < pageCount; ++page) {
    int first = -1, last = -1;
    int32_t pageRight = 0, pageBottom = 0;
    for (int i = 0; i < itemCount; ++i) {
      const SheetItem& item = items[static_cast<size_t>(i)];
      if (item.page != page) continue;
      if (first < 0) {
        first = i;
        pageRight = item.x + item.width;
        pageBottom = item.y;
      }
      last = i;
      pageRight = std::max(pageRight, item.x + item.width);
      pageBottom = std::max(pageBottom, item.y);
    }
    if (first < 0) continue;
    const bool columns = ByColumns(items[static_cast<size_t>(first)]);
    for (int q = items[static_cast<size_t>(first)].row; q <= items[static_cast<size_t>(last)].row; ++q) {
      bool any = false;
      int32_t left = 0, right = 0, top = 0, bottom = 0;
      for (int i = first; i <= last; ++i) {
        const SheetItem& item = items[static_cast<size_t>(i)];
        if (item.page != page || item.row != q) continue;
        if (!any) {
          left = item.x, right = item.x + item.width, top = item.y - item.height, bottom = item.y;
          any = true;
        }
        left = std::min(left, item.x);
        right = std::max(right, item.x + item.width);
        top = std::min(top, item.y - item.height);
        bottom = std::max(bottom, item.y);
      }
      if (!any) continue;
      int32_t free;
      if (!columns) {
        const int32_t lo = std::max(LeftFreeX(bottom), LeftFreeX(top));
        const int32_t hi = std::min(RightFreeX(bottom), RightFreeX(top));
        // Free width beside the title area less the extent of the row. Two drawings of 1500 with a
        // gap of 50 take 3050; in 4000 pixels 950 remain, so the row moves right by 475.
        free = hi - lo - (right - left);
      } else {
        const int32_t lo = std::max(TopFreeY(left), TopFreeY(right));
        const int32_t hi = std::min(BottomFreeY(left), BottomFreeY(right));
        free = hi - lo - (bottom - top);
      }
      if (free <= 0) continue;
      const int32_t shift = static_cast<int32_t>(std::floor(free / 2.0));
      ShiftIfClear(page, q, columns, shift, first, last);
    }
    if (!noTitle) continue;
    // The page's extents were taken before the rows or columns moved, yet still hold: rows moved
    // only in x and pageBottom is used, columns moved only in y and pageRight is used.
    const int32_t shift = columns ? (marginLeft + printableWidth - pageRight) / 2
                                  : (marginTop + printableHeight - pageBottom) / 2;
    ShiftIfClear(page, -1, !columns, shift, first, last);
  }
}

void cDrawSheet::ShiftIfClear(int page, int row, bool down, int32_t shift, int first, int last) {
  // Moves the items of the page (of one row or column of it, row >= 0) right
  // or down; a move that would take one of them across the page's edge or
  // into the title area is not made.
  auto chosen = [&](const SheetItem& item) { return item.page == page && (row < 0 || item.row == row); };
  // The whole group is tested before anything moves, so a refused shift leaves no item displaced
  // against the others. A negative row selects the whole page.
  bool clear = true;
  for (int i = first; i <= last && clear; ++i) {
    const SheetItem& item = items[static_cast<size_t>(i)];
    if (!chosen(item)) continue;
    const int32_t x = down ? item.x : item.x + shift, y = down ? item.y + shift : item.y;
    // Items that were across already (larger than the page) do not stop the others.
    clear = !ItemIsClear(item) || BoxIsClear(x, y - item.height, item.width, item.height);
  }
  if (!clear) return;
  for (int i = first; i <= last; ++i) {
    SheetItem& item = items[static_cast<size_t>(i)];
    if (chosen(item)) (down ? item.y : item.x) += shift;
  }
}
