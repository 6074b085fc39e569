/*
 * Builds a fixed test sheet from the drawing primitives and saves it as a DXF file. WriteDemoDxf
 * puts sample headings in the global record, opens a writer and places a cDemoDrawing on it, which
 * switches the drawing to DXF output and then runs Draw. Layer, pen and fill settings carry over
 * from one group of primitives to the next until replaced, so moving a group can change its look.
 * The project headings and the title position are shared program state, borrowed here and put back
 * afterwards.
 */
#include "drawing/core/demo_drawing.h"

#include <cmath>
#include <cstring>

#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/records/dimensions.h"
#include "model/records/settings.h"
#include "platform/numbers.h"

namespace {

const int32_t kSheetWidth = 42000, kSheetHeight = 29700;  // model mm at 1:100

// Plan layers of the DXF file, by index.
enum { LayerAxes = 0, LayerColumns = 1, LayerBeams = 2, LayerSlabs = 3, LayerColumnFill = 4, LayerBeamFill = 5,
       LayerSlabFill = 6, LayerColumnText = 7, LayerBeamText = 8, LayerSlabText = 9, LayerDimensions = 10 };

const uint32_t kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x008000, kGrey = 0x808080,
               kYellow = 0x00FFFF, kAqua = 0xFFFF00, kFuchsia = 0xFF00FF;

// Rounds to the nearest unit on each axis. Polar({19000, 11000}, 1200, 10) gives {20182, 11208}.
TPoint Polar(TPoint c, int32_t r, double degrees) {
  const double a = degrees * kDrawingPi / 180.0;
  return {c.x + static_cast<int32_t>(std::lround(r * std::cos(a))), c.y + static_cast<int32_t>(std::lround(r * std::sin(a)))};
}

void SetHeading(int i, const char* text) {
  // strncpy zeroes the rest of the field, which wipes a longer old heading, but adds no terminator
  // when the text fills it; the next line supplies one.
  std::strncpy(Dimensions.BuildingTitle[i], text, sizeof Dimensions.BuildingTitle[i] - 1);
  Dimensions.BuildingTitle[i][sizeof Dimensions.BuildingTitle[i] - 1] = '\0';
}

}  // namespace

cDemoDrawing::cDemoDrawing(double res) : cDrawing(Sheet{}, 100, res, DrawingPlan) {
  // Model y grows upwards and device y downwards, hence the negative scale; yDown stays 0 to
  // match. At 11.811 pixels per mm and 1:100, xScale is 0.11811.
  yScale = -xScale;
  extents[0] = 0;
  extents[1] = 0;
  extents[2] = kSheetWidth;
  extents[3] = kSheetHeight;
  fontFace = DrawingFontFace(DrawingOptionsTable.row[DrawingPlan][8]);
  UpdateStyleSizes();
}

bool cDemoDrawing::Draw() {
  const int32_t th = 250;  // text height, model mm (2.5 mm on paper)

  // Sheet border and column lines.
  fill = 0;
  dxfLineLayer = LayerAxes;
  SetPen(PenModeCopy, PenSolid, kBlack, 5);
  DrawRectangle({0, 0}, {kSheetWidth, kSheetHeight});
  SetPen(PenModeCopy, PenDashDot, kRed, 2);
  for (int i = 0; i < 4; ++i) DrawLine({2000 + 4000 * i, 21000}, {2000 + 4000 * i, 28000});
  DrawLine({1000, 24500}, {15000, 24500});

  // A polyline of twelve vertices (a beam axis zig-zag).
  dxfLineLayer = LayerBeams;
  SetPen(PenModeCopy, PenSolid, kBlue, 3);
  TPoint zig[12];
  for (int i = 0; i < 12; ++i) zig[i] = {17000 + 1000 * i, 27000 - (i % 2) * 1500};
  DrawPolyline(zig, 12);

  // Polygons: outline only, solid fill, hatches.
  dxfLineLayer = LayerColumns;
  dxfHatchLayer = LayerColumnFill;
  const TPoint quad[4] = {{2000, 15000}, {5000, 15500}, {4500, 18500}, {1500, 18000}};
  SetPen(PenModeCopy, PenSolid, kBlack, 2);
  DrawPolygon(quad, 4);
  fill = 1;
  const TPoint tri[3] = {{7000, 15000}, {10000, 15000}, {8500, 18500}};
  FillPolygon(tri, 3, kBlack, kGrey, BrushSolid);
  const TPoint hex[6] = {{12000, 16500}, {13000, 15000}, {15000, 15000}, {16000, 16500}, {15000, 18000}, {13000, 18000}};
  FillPolygon(hex, 6, kBlue, kAqua, BrushForwardDiagonal);
  const TPoint pent[5] = {{18000, 15000}, {21000, 15000}, {22000, 17000}, {19500, 18800}, {17000, 17000}};
  FillPolygon(pent, 5, kGreen, kGreen, BrushCross);

  // Rectangles: an outline and a filled one.
  dxfLineLayer = LayerSlabs;
  dxfHatchLayer = LayerSlabFill;
  fill = 0;
  SetPen(PenModeCopy, PenSolid, kGreen, 2);
  DrawRectangle({24000, 15000}, {28000, 18500});
  fill = 1;
  SetBrush(BrushSolid, kYellow);
  FillRectangle(kBlack, kYellow, {29000, 15000}, {33000, 18500}, BrushSolid);

  // Circles and ellipses.
  dxfLineLayer = LayerColumns;
  fill = 0;
  SetPen(PenModeCopy, PenSolid, kFuchsia, 2);
  DrawCircle(1500, {3500, 11000});
  DrawEllipse(1000, 510, {8000, 11000});
  fill = 1;
  FillEllipse(1200, 1200, {12500, 11000}, kBlack, kRed, BrushSolid);
  DrawEllipseOutline(800, 800, {12500, 11000});

  // Arcs in the four quadrants about one centre, and one spanning two.
  dxfLineLayer = LayerBeams;
  SetPen(PenModeCopy, PenSolid, kBlue, 2);
  const TPoint centre{19000, 11000};
  // The arcs run from 10 to 80 degrees in the first quadrant up to 280 to 350 in the last, with
  // radii from 1200 to 2100.
  for (int q = 0; q < 4; ++q) {
    const int32_t r = 1200 + 300 * q;
    DrawArc(centre, {r, r}, Polar(centre, r, q * 90 + 10), Polar(centre, r, q * 90 + 80));
  }
  DrawArcWithPen(4, kRed, centre, {2600, 2600}, Polar(centre, 2600, 135), Polar(centre, 2600, 225));

  // Marks.
  dxfLineLayer = LayerColumns;
  SetPen(PenModeCopy, PenSolid, kBlack, 2);
  DrawTriangle(800, {25000, 12000});
  DrawStarMark(600, {27500, 11000});
  fill = 1;
  SetBrush(BrushSolid, kBlack);
  DrawArrow(2000, 400, {32000, 11000}, std::cos(kDrawingPi / 6), std::sin(kDrawingPi / 6));
  DrawTwinArrow(1000, 2000, {36000, 10000}, 300, 1.0, 0.0);

  // Texts: the four corners of alignment, rotated, along a segment, a pair.
  dxfTextLayer = LayerBeamText;
  const TPoint t0{3000, 6500};
  DrawText(0, "Testo in alto a sinistra", t0, AlignLeft + AlignTop, th, kBlack);
  DrawText(0, "Testo centrato in basso", {12000, 6500}, AlignCentre + AlignBottom, th, kBlue);
  DrawText(0, "Testo a destra, linea di base", {24000, 6500}, AlignRight + AlignBaseline, th, kRed);
  // Text angles are in tenths of a degree, so 450 is 45 degrees.
  DrawText(450, "Testo ruotato di 45\xB0", {26000, 5000}, AlignLeft, th, kGreen);
  // A hex escape swallows any hex digits that follow it, so the character after an accented letter
  // must not be one; here it is a space.
  DrawText(0, "Prima riga di un testo su pi\xF9 righe", {3000, 5500}, AlignLeft, th, kBlack);
  DrawText(0, "seconda riga: Localit\xE0, perch\xE9, citt\xE0", {3000, 5100}, AlignLeft, th, kBlack);
  DrawTextAlong("Trave 1 - 30x50", AlignCentre + AlignBottom, {17000, 21000}, {23000, 23000}, th, kBlue);
  dxfTextLayer = LayerSlabText;
  DrawTextPair(0, "f", {3000, 4000}, " = 12.5 kg/cm\xB2", "Symbol", "Arial", th, th, AlignLeft, kBlack);

  // A dimension and a leader.
  dxfLineLayer = LayerDimensions;
  dxfTextLayer = LayerDimensions;
  fill = 1;
  DrawDimension(th, AlignCentre + AlignBottom, {2000, 20000}, {14000, 20000}, kBlack, kBlack, 0);
  DrawDimension(th, AlignLeft, {16000, 19500}, {16000, 13000}, kRed, kBlack, 1);
  dxfLineLayer = LayerColumnText;
  dxfTextLayer = LayerColumnText;
  DrawLeader({36000, 20000}, 2000, 400, 450, th, kBlack, 0, "Pilastro P1");

  // The title block, in the bottom-right corner of the sheet: 12 x 9 m of
  // model (120 x 90 mm of paper).
  const int16_t savedType = DrawingPageSettings.titlePosition;
  // DrawTitleBlock returns at once unless this setting is 1 to 4, so a value is forced while the
  // demo draws.
  DrawingPageSettings.titlePosition = 3;
  dxfLineLayer = LayerAxes;
  dxfTextLayer = LayerSlabText;
  const int32_t bx = 29000, by = 9000;
  // Offsets and sizes are passed in whole device pixels and divided by the scale again inside, so
  // each can lose up to a pixel, about 8.5 model mm: 29000 goes in as -3425 and comes back as
  // 28998.
  DrawTitleBlock(static_cast<int32_t>((extents[0] - bx) * xScale), static_cast<int32_t>((by - extents[1]) * xScale),
                 0, static_cast<int32_t>(9000 * xScale), static_cast<int32_t>(12000 * xScale));
  DrawingPageSettings.titlePosition = savedType;
  return true;
}

bool WriteDemoDxf(const std::string& path, int* entities) {
  if (entities) *entities = 0;
  char savedTitles[6][64];
  // The copy is 6 x 64 bytes, so this buffer must keep the same layout as the record.
  std::memcpy(savedTitles, Dimensions.BuildingTitle, sizeof savedTitles);
  SetHeading(0, "Edificio di prova");
  SetHeading(1, "Localit\xE0 Sant'Antonio");
  SetHeading(2, "Committente di prova");
  SetHeading(3, "Ing. Progettista");
  SetHeading(4, "Ing. Calcolatore");
  SetHeading(5, "Ing. Direttore dei lavori");

  cDxfWriter writer("", "", 0, 0, 0, kSheetWidth, kSheetHeight, 0);
  bool ok = writer.OpenDxfFile(path, DrawingPlan);
  if (ok) {
    cDemoDrawing drawing(11.811);  // 300 dots per inch
    // The derived PlaceOn hides the base one, which would run the empty base Draw. Passing the
    // drawing's own canvas keeps it in place while the writer takes the output.
    drawing.PlaceOn(drawing.canvas, &writer, 0, 0);
    // The count holds only while the writer gives one handle to each entity, starting at 64.
    if (entities) *entities = writer.NextHandle() - 64;
    ok = writer.CloseDxfFile();
  }
  std::memcpy(Dimensions.BuildingTitle, savedTitles, sizeof savedTitles);
  return ok;
}
