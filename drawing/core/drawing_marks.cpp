// Dimension lines, leaders, the editing grid, the bitmap border and the
// title block: built from the primitives, so they follow the output.
#include <cmath>
#include <cstring>

#include "drawing/core/drawing.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_numbers.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/fields.h"
#include "model/records/dimensions.h"
#include "model/records/settings.h"
#include "platform/strings.h"
#include "platform/numbers.h"

namespace {

const uint32_t kGridGrey = 0x808080;

// Bases of string resource ids, to which a label number or the drawing kind is added; a kind of
// 100 or more would run into the next block.
enum { kTitleLabelFirst = 26000, kDrawingNameFirst = 26100, kSheetSuffixFirst = 26200 };

// A field of the project headings: building, town, client, designer,
// calculator, works director.
std::string Heading(int i) {
  // The length is bounded by the field size because a full field may have no terminator.
  const char* f = Dimensions.BuildingTitle[i];
  return std::string(f, strnlen(f, sizeof Dimensions.BuildingTitle[i]));
}

}  // namespace

void cDrawing::DrawDimension(int32_t h, int alignment, TPoint p1, TPoint p2, uint32_t lineColour,
                             uint32_t textColour, int tickMode) {
  // Coincident points would give a zero length to divide by below.
  if (p1 == p2) return;
  const double dx = static_cast<double>(p2.x) - p1.x, dy = static_cast<double>(p2.y) - p1.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double ux = dx / len, uy = dy / len;

  const SplitAlignment a = SplitAlignmentCode(alignment);
  TPoint anchor = PointMid(p1, p2);
  int horizontal = AlignCentre;
  // Left and right place the label outside the dimension: for left it is right-aligned on p1, so
  // it ends where the line begins.
  if (a.horizontal == AlignLeft) {
    anchor = p1;
    horizontal = AlignRight;
  } else if (a.horizontal == AlignRight) {
    anchor = p2;
    horizontal = AlignLeft;
  }
  // The label is a tenth of the model length, without decimals: 12000 units read 1200.
  DrawText(VectorAngle(ux, uy), FormatFixedReal(len * 0.1, 6, 0), anchor, horizontal + a.vertical, h, textColour);

  SetPen(PenModeCopy, PenSolid, lineColour, 1);
  DrawLine(p1, p2);

  // (ax, ay) runs along the line for a quarter of the text height and (-qy, qx) is a quarter of
  // that across it. A horizontal dimension with h 250 gets heads 62 long and 15 to either side.
  const int32_t ax = TruncToInt32(h * ux * 0.25), ay = TruncToInt32(h * uy * 0.25);
  const int32_t qx = ax / 4, qy = ay / 4;
  // DrawPolygon takes no colours, so the fill colour of the heads must be set first, on the writer
  // or on the canvas.
  if (output == OutputDxf) {
    if (dxf) dxf->SetDxfColor(lineColour);
  } else if (canvas) {
    canvas->SetBrush({BrushSolid, lineColour});
  }
  const TPoint head1[3] = {p1, {p1.x + ax - qy, p1.y + ay + qx}, {p1.x + ax + qy, p1.y + ay - qx}};
  DrawPolygon(head1, 3);
  const TPoint head2[3] = {p2, {p2.x - ax - qy, p2.y - ay + qx}, {p2.x - ax + qy, p2.y - ay - qx}};
  DrawPolygon(head2, 3);

  // By default the tick crosses the line at a right angle. Mode 1 makes it vertical and mode 2
  // horizontal, whatever the direction of the line.
  int32_t tx = ax, ty = ay;
  if (tickMode == 1) {
    tx = h / 4;
    ty = 0;
  } else if (tickMode == 2) {
    tx = 0;
    ty = h / 4;
  }
  for (const TPoint& e : {p1, p2}) DrawLine({e.x - ty, e.y + tx}, {e.x + ty, e.y - tx});
}

void cDrawing::DrawLeader(TPoint p, int32_t length, int32_t s, int angle, int32_t textHeight, uint32_t colour,
                          int textAngle, const std::string& text) {
  const TPoint r1{p.x + length, p.y};
  // The leader is laid out along +x, then turned. With s 400 the barbs sit 33 behind r1 and 200 to
  // either side, and the tip lies s beyond the shaft.
  TPoint r[6] = {p, r1, {r1.x - s / 12, r1.y - s / 2}, {p.x + length + s, p.y}, {r1.x - s / 12, r1.y + s / 2}, r1};
  const double c = std::cos(angle * kDrawingPi / 1800.0), sn = std::sin(angle * kDrawingPi / 1800.0);
  RotatePoints(r, 6, c, sn);
  // Turning may move the start point, so the whole figure is shifted to bring r[0] back onto p.
  TranslatePoints(r, 6, static_cast<double>(p.x) - r[0].x, static_cast<double>(p.y) - r[0].y);
  SetPen(PenModeCopy, PenSolid, colour, 1);
  DrawLine(r[0], r[1]);
  // The last four points are barb, tip, barb and shaft end, which gives a head with a notched
  // back.
  FillPolygon(r + 2, 4, colour, colour, BrushSolid);
  DrawText(textAngle, text, r[4], AlignBottom, textHeight, colour);
}

void cDrawing::DrawGrid(int32_t gx, int32_t gy) {
  if (!bitmap || BitmapWidth() <= 0 || BitmapHeight() <= 0 || gx == 0 || gy == 0) return;
  const double px = gx * xScale, py = gy * xScale;
  // Dots 5 pixels apart or closer would merge into a grey area, so no grid is drawn.
  if (px <= 5 || py <= 5) return;
  const TPoint c1 = DeviceToModel({0, BitmapHeight()});
  const TPoint c2 = DeviceToModel({BitmapWidth(), 0});
  // g1 is the top left and g2 the bottom right of the bitmap, cut towards zero to a multiple of
  // the step: 1234 with step 500 gives 1000, and -1234 gives -1000.
  const TPoint g1{gx * (c1.x / gx), gy * (c2.y / gy)};
  const TPoint g2{gx * (c2.x / gx), gy * (c1.y / gy)};
  const TPoint d1 = ModelToDevice(g1), d2 = ModelToDevice(g2);
  const int64_t nx = static_cast<int64_t>((d2.x - d1.x) / px);
  const int64_t ny = static_cast<int64_t>((d2.y - d1.y) / py);
  if (nx > 1000 || ny > 1000) return;
  Canvas& target = bitmap->GetCanvas();
  for (int64_t i = 0; i < nx; ++i)
    for (int64_t j = 0; j < ny; ++j)
      target.SetPixel({RoundToInt(d1.x + i * px), RoundToInt(d1.y + j * py)}, kGridGrey);
}

// Paints a white frame 100 pixels wide on the drawing's own bitmap, over anything drawn there, so
// it must run after the content.
void cDrawing::ClearMargins() {
  if (!bitmap) return;
  const int w = BitmapWidth(), h = BitmapHeight();
  Canvas& target = bitmap->GetCanvas();
  target.SetBrush({BrushSolid, 0xFFFFFF});
  target.FillRect({0, 0}, {100, h});
  target.FillRect({0, 0}, {w, 100});
  target.FillRect({0, h - 100}, {w, h});
  target.FillRect({w - 100, 0}, {w, h});
}

void cDrawing::DrawTitleBlock(int32_t offsetX, int32_t offsetY, int sheetOrdinal, int32_t areaHeight,
                              int32_t areaWidth) {
  const int type = DrawingPageSettings.titlePosition;
  if (type < 1 || type > 4 || xScale == 0.0 || yScale == 0.0) return;

  // Device sizes become model sizes: at scale 0.11811 an area 1417 pixels wide gives W 11997.
  const int32_t W = TruncToInt32(areaWidth / xScale), H = TruncToInt32(areaHeight / xScale);
  const int32_t mx = TruncToInt32(W * 0.06), my = TruncToInt32(H * 0.06);
  const int32_t L = TruncToInt32(H * 0.025);
  const int32_t x0 = TruncToInt32(extents[0] - offsetX / xScale);
  // The top edge of the block. With y upwards yScale is negative, so a positive offset raises it:
  // 1062 pixels give 8991 above ymin.
  const int32_t y0 = TruncToInt32((yDown ? extents[3] : extents[1]) - offsetY / yScale);
  // Page-down in model y.
  const int32_t down = yDown ? 1 : -1;
  const int32_t iw = W - 2 * mx, ih = H - 2 * my;
  // Turns fractions of the inner box into model points, with fy growing down the page for either y
  // direction. The whole layout below uses these fractions.
  auto at = [&](double fx, double fy) {
    return TPoint{x0 + mx + TruncToInt32(fx * iw), y0 + down * (my + TruncToInt32(fy * ih))};
  };

  const std::string town = " " + Heading(1), building = " " + Heading(0);
  const std::string drawingName = " " + LoadResString(kDrawingNameFirst + kind);
  const std::string sheet = std::to_string(sheetOrdinal + 1) + LoadResString(kSheetSuffixFirst + kind);
  const std::string client = " " + Heading(2), designer = " " + Heading(3), calculator = " " + Heading(4),
                    director = " " + Heading(5);

  // A trial font 500 model units high, which must be selected before fit measures any text.
  SelectFont(0, TruncToInt32(xScale * 500));
  const int32_t h5 = TruncToInt32(ih * 0.05);
  auto fit = [&](int32_t limit, int32_t share, const std::string& t) {
    const int32_t w = TextWidth(t);
    if (w <= 0) return limit;
    // A text w wide at height 500 fills the inner width at 500 * iw / w, so share 500 means the
    // full width, 200 two fifths and 125 a quarter. With iw 10559, w 15000 and share 500 the
    // height is 351. An unmeasurable text keeps the limit.
    const int32_t v = TruncToInt32(static_cast<double>(iw) * share / w);
    return v < limit ? v : limit;
  };
  // Each nested call passes on the smaller height, so texts of one group share the size that suits
  // the widest.
  const int32_t topH = fit(fit(h5, 500, town), 500, building);
  const int32_t midH = fit(fit(h5, 500, drawingName), 125, sheet);
  const int32_t botH = fit(fit(fit(fit(h5, 200, client), 200, director), 200, designer), 200, calculator);

  SetPen(PenModeCopy, PenSolid, 0xFF0000, 1);
  // The first corner is repeated because the polyline has to return to its start.
  const TPoint box[5] = {at(0, 0), at(1, 0), at(1, 1), at(0, 1), at(0, 0)};
  DrawPolyline(box, 5);
  DrawLine(at(0, 0.5), at(1, 0.5));
  DrawLine(at(0, 0.7), at(1, 0.7));
  for (double f : {0.25, 0.5, 0.75}) DrawLine(at(f, 0.5), at(f, 0.7));

  struct Label {
    int id;
    double x, y;
  };
  // Resource number, then position as fractions of the inner box; a new row needs a string under
  // its number.
  static const Label kLabels[] = {{0, 0, 0.2},     {1, 0, 0.3},     {2, 0, 0.4},      {3, 0, 0.5},
                                  {4, 0.25, 0.5},  {5, 0.5, 0.5},   {6, 0.75, 0.5},   {7, 0.05, 0.75},
                                  {8, 0.05, 0.9},  {9, 0.55, 0.75}, {10, 0.55, 0.9}};
  for (const Label& l : kLabels) DrawText(0, LoadResString(kTitleLabelFirst + l.id), at(l.x, l.y), 0, L, 0);

  // Centred on the line: the anchor moved up by half the height, aligned
  // centre-top.
  auto centred = [&](const std::string& t, double fx, double fy, int32_t h) {
    TPoint p = at(fx, fy);
    // Multiplying by down makes the shift go up the page for either y direction.
    p.y -= down * (h / 2);
    DrawText(0, t, p, AlignCentre, h, 0);
  };
  centred(town, 0.5, 0.25, topH);
  centred(building, 0.5, 0.35, topH);
  centred(drawingName, 0.5, 0.45, midH);
  // Close to the middle of the last quarter cell, which spans 0.75 to 1.
  centred(sheet, 0.87, 0.55, midH);
  // The names start at 0.05 and 0.55 and were fitted to 0.4 of the width, so the left ones end
  // before the right column.
  DrawText(0, client, at(0.05, 0.8), 0, botH, 0);
  DrawText(0, director, at(0.05, 0.95), 0, botH, 0);
  DrawText(0, designer, at(0.55, 0.8), 0, botH, 0);
  DrawText(0, calculator, at(0.55, 0.95), 0, botH, 0);
}
