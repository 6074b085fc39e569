#include "rebardrawing/footings/footing_rebar_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "design/footings/footing.h"
#include "design/footings/footing_design.h"
#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"
#include "platform/strings.h"
#include "rebardrawing/beams/beam_rebar_drawing.h"
#include "rebardrawing/beams/beam_rebar_style.h"

cDisArmPln* FootingViewDrawing = nullptr;

using namespace beamrebar;

namespace {

// Besides the colours of the beam drawing: the column fill, the plan's
// brush and the check panels.
constexpr uint32_t kSilver = Rgb(192, 192, 192), kWhite = Rgb(255, 255, 255), kPanelFill = kLight,
                   kPanelLine = kGrey;
// Stress bars: concrete, steel, shear, soil.
constexpr uint32_t kStressColours[4] = {0xFFFF00, 0xFF0000, 0x008000, 0x00FFFF};
// Strength bars: Mu, Ma, Tu, Ta.
constexpr uint32_t kMu = 0xFFE8E8, kMa = 0xFF0000, kTu = 0xE0FFFF, kTa = 0x00FFFF;

// The layers of kind 7.
enum FootingLayer { LayerConcrete = 0, LayerBars = 1, LayerDimensions = 2, LayerChecks = 4 };

// Growth direction and stacking direction of the four check sections.
constexpr int kGrowX[4] = {1, -1, 0, 0}, kGrowY[4] = {0, 0, -1, 1};
constexpr int kAcrossX[4] = {0, 0, -1, 1}, kAcrossY[4] = {-1, 1, 0, 0};

const FootingTypeRecord* TypeOf(const cGeoPln& g) {
  const int t = g.footingType;
  if (t < 1 || t > Dimensions.ntpln || t > FootingTypeTable.Capacity()) return nullptr;
  return &FootingTypeTable[t - 1];
}

bool Secondary(const FootingBarShape& shape) {
  if (!GeoPln || GeoPln->columnLine < 0 || GeoPln->columnLine >= FootingReinfTable.Count()) return false;
  const FootingReinfRecord& r = FootingReinfTable[GeoPln->columnLine];
  const FootingBarRecord* bars = FootingBars(r);
  if (!bars || shape.bar < 0 || shape.bar >= r.barCount) return false;
  return (bars[shape.bar].barKind & 2) != 0;
}

const FootingBarRecord* BarOf(const FootingBarShape& shape) {
  if (!GeoPln || GeoPln->columnLine < 0 || GeoPln->columnLine >= FootingReinfTable.Count()) return nullptr;
  const FootingReinfRecord& r = FootingReinfTable[GeoPln->columnLine];
  const FootingBarRecord* bars = FootingBars(r);
  return bars && shape.bar >= 0 && shape.bar < r.barCount ? &bars[shape.bar] : nullptr;
}

int FirstPoint(const FootingBarShape& shape) { return (8 - std::clamp(shape.vertexCount, 0, 8)) / 2; }

int LimitState() { return std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1); }

const LimitStateRecord* LimitStateOf(int l) { return l < LimitStateTable.Capacity() ? &LimitStateTable[l] : nullptr; }

}  // namespace

// ---- construction ------------------------------------------------------------

cDisArmPln::cDisArmPln(int viewHeight, int viewWidth) : cDisArm(viewHeight, viewWidth, DrawingFootingReinf, true) {
  ComputeExtents();
  ZoomExtents(2);
  // The check title is measured in the font of the scale just found.
  ComputeExtents();
  ZoomExtents(2);
  Draw();
}

cDisArmPln::cDisArmPln(Sheet, int32_t scaleDenominator, double res, uint8_t flag, SheetSize* size, bool found)
    : cDisArm(Sheet{}, scaleDenominator, res, DrawingFootingReinf, true, flag) {
  elementMissing = found ? 0 : 1;
  ComputeExtents();
  // y grows downward: the sheet item's lower edge is the largest y.
  if (size) *size = SheetExtents(true);
}

cDisArmPln::~cDisArmPln() { ReleaseViewDrawing(FootingViewDrawing, this); }

const cGeoPln* cDisArmPln::Footing() const {
  if (elementMissing || !GeoPln || !GeoPln->valid) return nullptr;
  return TypeOf(*GeoPln) ? GeoPln : nullptr;
}

void cDisArmPln::AlignEdge(int side) {
  if (side == 0) return;
  ComputeExtents();
  AlignExtents(side);
}

// ---- options and layout -----------------------------------------------------------

void cDisArmPln::LoadOptions() {
  innerSpacing = DrawingPageSettings.innerSpacing;
  barLabels = OptionByte(49);
  segmentLengths = OptionByte(50);
  sectionDimensions = OptionByte(51);
  orientation = OptionByte(55);
  fill = OptionByte(65);
  fontFace = DrawingFontFace(OptionWord(8));
  if (optionsFlag) {
    titleShown = OptionByte(48);
    grid = OptionByte(52);
    snap = OptionByte(53);
    checkDiagrams = OptionByte(56) && ProjectStateFlags.flag[FlagElastic] ? 1 : 0;
  } else {
    titleShown = 1;
    grid = snap = checkDiagrams = 0;
  }
}

void cDisArmPln::Layout() {
  const cGeoPln* g = Footing();
  const FootingTypeRecord* type = g ? TypeOf(*g) : nullptr;
  const int32_t B1 = type ? type->b1 : 0, B2 = type ? type->b2 : 0, H = g ? g->height : 0, c = g ? g->cover : 0;
  gap = 2 * innerSpacing + 2 * textHeights[3];
  checkSize = 3 * gap;
  planOrigin = {0, 0};
  primaryOrigin = {c + 10, H + B1 + 2 * gap - c - 10};
  secondaryOrigin = {H + B2 + 2 * gap - c - 10, c + 10};
  checkCentre = {B2 + 2 * gap + H / 2, B1 + 2 * gap + H / 2};
}

void cDisArmPln::StackBars() {
  primaryMax = secondaryMax = 0;
  if (!Footing()) return;
  cGeoPln& g = *GeoPln;
  const int32_t step = innerSpacing / 2 + textHeights[1] + textHeights[2];
  int32_t primary = 0, secondary = 0;
  const int n = std::min<int>(g.barShapeCount, static_cast<int>(g.barShapes.size()));
  for (int i = 0; i < n; ++i) {
    FootingBarShape& shape = g.barShapes[static_cast<size_t>(i)];
    const TPoint a = shape.vertices[2], b = shape.vertices[3];
    if (Secondary(shape)) {
      secondary += step + std::abs(a.x - b.x);
      shape.stackOffset = secondary;
      secondaryMax = std::max(secondaryMax, secondary);
    } else {
      primary += step + std::abs(a.y - b.y);
      shape.stackOffset = primary;
      primaryMax = std::max(primaryMax, primary);
    }
  }
}

void cDisArmPln::ComputeExtents() {
  if (!Footing()) {
    extents[0] = extents[1] = 0;
    extents[2] = extents[3] = 100;
    return;
  }
  LoadOptions();
  UpdateStyleSizes();
  Layout();
  StackBars();
  const int32_t t0 = textHeights[0], t1 = textHeights[1], t2 = textHeights[2];
  extents[0] = planOrigin.x - (t2 + 50);
  extents[1] = planOrigin.y - (2 * t1 + t0 + 50);
  extents[2] = secondaryOrigin.x + secondaryMax + t1 + 50;
  extents[3] = primaryOrigin.y + primaryMax + t1 + 50;
  if (checkDiagrams) {
    SelectFont(0, TruncToInt32(t1 * xScale));
    const int32_t w = TextWidth("C. Quasi Perm.") / 2;
    extents[2] = std::max(extents[2], checkCentre.x + std::max(checkSize / 2, w) + 50);
    extents[3] = std::max(extents[3], checkCentre.y + checkSize / 2 + t1 + 50);
  }
}

// ---- Draw ------------------------------------------------------------------------

bool cDisArmPln::Draw() {
  const cGeoPln* g = Footing();
  if (!g) {
    ClearCanvas();
    return false;
  }
  CPrgPln design;
  LoadOptions();
  BeginDraw();
  Layout();
  if (titleShown) {
    const int32_t t0 = textHeights[0], t1 = textHeights[1];
    char title[48];
    std::snprintf(title, sizeof title, "Plinto %d", g->columnLine + 1);
    DrawText(0, title, {planOrigin.x, planOrigin.y - (2 * t1 + t0)}, AlignLeft, t0, kBlue);
    if (output == OutputSheet) {
      std::snprintf(title, sizeof title, "Scala 1:%d", scale);
      DrawText(0, title, {planOrigin.x, planOrigin.y - 2 * t1}, AlignLeft, t1, kBlue);
    }
  }
  DrawConcrete();
  StackBars();
  DrawBars();
  if (checkDiagrams) {
    GeoPln->CheckReinforcement();
    const int l = LimitState();
    if (const LimitStateRecord* rec = LimitStateOf(l)) {
      if (rec->strengthCheck) DrawStrengthChecks();
      if (rec->stressCheck && design.HasLevelData()) DrawStressChecks(design.LevelDesignData(0));
    }
  }
  if (output == OutputScreen) ClearMargins();
  return true;
}

void cDisArmPln::DrawConcrete() {
  const cGeoPln* g = Footing();
  const FootingTypeRecord* type = g ? TypeOf(*g) : nullptr;
  if (!type) return;
  dxfLineLayer = LayerConcrete;
  dxfHatchLayer = LayerConcrete;
  dxfTextLayer = LayerDimensions;
  const int32_t B1 = type->b1, B2 = type->b2, L = 2 * (B2 / 2), B = 2 * (B1 / 2), H = g->height;
  const int32_t s = innerSpacing, t3 = textHeights[3];
  const TPoint o = planOrigin;
  auto at = [o](int32_t x, int32_t y) { return TPoint{o.x + x, o.y + y}; };
  SetPen(PenModeCopy, PenSolid, kBlue, 1);
  const TPoint plan[4] = {at(0, 0), at(L, 0), at(L, B), at(0, B)};
  FillPolygon(plan, 4, kBlue, kWhite, BrushClear);
  if (sectionDimensions) {
    DrawDimension(t3, 14, at(0, B + 2 * t3), at(L, B + 2 * t3), kPurple, kPurple, 0);
    DrawDimension(t3, 14, at(L + 2 * t3, B), at(L + 2 * t3, 0), kPurple, kPurple, 0);
  }
  int32_t hx = 0, hy = 0, stub = 0;
  if (const SectionTypeRecord* section = ColumnSectionType(g->columnSection)) {
    hx = section->h / 2;
    hy = section->b / 2;
    stub = s;
    const TPoint centre = at(B2 / 2, B1 / 2);
    if (section->forma == SectionCircular) {
      // A circle of the section's diameter B, as the column drawing shows it.
      hx = hy = section->b / 2;
      FillEllipse(hy, hy, centre, kBlue, kSilver, BrushSolid);
    } else {
      const TPoint column[4] = {at(B2 / 2 - hx, B1 / 2 + hy), at(B2 / 2 + hx, B1 / 2 + hy),
                                at(B2 / 2 + hx, B1 / 2 - hy), at(B2 / 2 - hx, B1 / 2 - hy)};
      FillPolygon(column, 4, kBlue, kSilver, BrushSolid);
    }
    if (orientation) {
      FillEllipse(30, 30, centre, kRed, kRed, BrushSolid);
      const int alpha = g->columnLine >= 0 && g->columnLine < ColumnLineTable.Capacity()
                            ? ColumnLineTable[g->columnLine].alfa
                            : 0;
      const int32_t shaft = std::min(B2 / 2, B1 / 2) - t3;
      DrawLeader(centre, shaft, 30, alpha, t3, kRed, alpha, "X");
      DrawLeader(centre, shaft, 30, alpha - 900, t3, kRed, alpha - 900, "Y");
    }
    if (sectionDimensions) {
      DrawDimension(t3, 14, at(B2 / 2 - hx, B + 2 * s + 4 * t3), at(B2 / 2 + hx, B + 2 * s + 4 * t3), kPurple,
                    kPurple, 0);
      DrawDimension(t3, 14, at(L + 2 * s + 4 * t3, B1 / 2 + hy), at(L + 2 * s + 4 * t3, B1 / 2 - hy), kPurple,
                    kPurple, 0);
    }
  }
  // The section along x, below the plan, with the column stub on its upper
  // face.
  const int32_t Ys = B + 2 * gap;
  if (sectionDimensions) DrawDimension(t3, 14, at(L + 2 * t3, Ys + H), at(L + 2 * t3, Ys), kPurple, kPurple, 0);
  SetPen(PenModeCopy, PenSolid, kBlue, 1);
  const TPoint alongX[8] = {at(B2 / 2 + hx, Ys - stub), at(B2 / 2 + hx, Ys), at(L, Ys),
                            at(L, Ys + H),              at(0, Ys + H),      at(0, Ys),
                            at(B2 / 2 - hx, Ys),        at(B2 / 2 - hx, Ys - stub)};
  DrawPolyline(alongX, 8);
  // The section along y, right of the plan, its upper face toward it.
  const int32_t Xs = L + 2 * gap;
  if (sectionDimensions) DrawDimension(t3, 14, at(Xs, B + 2 * t3), at(Xs + H, B + 2 * t3), kPurple, kPurple, 0);
  SetPen(PenModeCopy, PenSolid, kBlue, 1);
  const TPoint alongY[8] = {at(Xs - stub, B1 / 2 - hy), at(Xs, B1 / 2 - hy), at(Xs, 0),
                            at(Xs + H, 0),              at(Xs + H, B),      at(Xs, B),
                            at(Xs, B1 / 2 + hy),        at(Xs - stub, B1 / 2 + hy)};
  DrawPolyline(alongY, 8);
}

// ---- bars ------------------------------------------------------------------------

void cDisArmPln::DrawBars() {
  if (!Footing()) return;
  dxfLineLayer = LayerBars;
  dxfHatchLayer = LayerConcrete;
  dxfTextLayer = LayerDimensions;
  const cGeoPln& g = *GeoPln;
  const int n = std::min<int>(g.barShapeCount, static_cast<int>(g.barShapes.size()));
  for (int i = 0; i < n; ++i) {
    const FootingBarShape& shape = g.barShapes[static_cast<size_t>(i)];
    // The current bar red on the screen only: sheets and DXF keep the bars'
    // own colour.
    const uint32_t colour = output == OutputScreen && shape.bar + 1 == Flux.footingBar ? kRed : kBlack;
    if (Secondary(shape))
      DrawBar(shape, colour, {shape.stackOffset, 0}, secondaryOrigin);
    else
      DrawBar(shape, colour, {0, shape.stackOffset}, primaryOrigin);
  }
}

void cDisArmPln::DrawBar(const FootingBarShape& shape, uint32_t colour, TPoint copyOffset, TPoint origin) {
  const FootingBarRecord* bar = BarOf(shape);
  if (!bar) return;
  const int f = FirstPoint(shape), n = std::clamp(shape.vertexCount, 0, 8);
  if (n < 2) return;
  SetPen(PenModeCopy, PenSolid, colour, bar->diameter);
  TPoint P[8];
  for (int j = 0; j < n; ++j) P[j] = {origin.x + shape.vertices[f + j].x, origin.y + shape.vertices[f + j].y};
  DrawPolyline(P, n);
  for (int j = 0; j < n; ++j) {
    P[j].x += copyOffset.x;
    P[j].y += copyOffset.y;
  }
  DrawPolyline(P, n);
  // P[j] holds global point f + j.
  if (barLabels && f <= 3 && 4 < f + n)
    DrawTextAlong(cDisArmTrv::BarLabel(bar->count, bar->diameter, shape.length), AlignCentre, P[3 - f], P[4 - f],
                  textHeights[1], kBlue);
  if (segmentLengths)
    for (int i = f; i <= f + n - 2; ++i)
      DrawSegmentLength(P[i - f], P[i + 1 - f], i == 1 ? AlignLeft : i == 5 ? AlignRight : AlignCentre);
}

bool cDisArmPln::ReadsBackward(TPoint p, TPoint q) {
  const int64_t dx = static_cast<int64_t>(q.x) - p.x, dy = static_cast<int64_t>(q.y) - p.y;
  if (std::llabs(dx) < std::llabs(dy)) return dy >= 0;
  return dx < 0;
}

void cDisArmPln::DrawSegmentLength(TPoint p, TPoint q, int alignment) {
  const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
  const int32_t len = cDisArmTrv::SegmentCentimetres(std::sqrt(dx * dx + dy * dy));
  if (len <= textHeights[2] / 30) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", len);
  if (ReadsBackward(p, q))
    DrawTextAlong(text, alignment + AlignBottom, q, p, textHeights[2], kGreen);
  else
    DrawTextAlong(text, alignment + AlignBottom, p, q, textHeights[2], kGreen);
}

// ---- check diagrams -----------------------------------------------------------------

double cDisArmPln::StressScale(int32_t panel, double reference) { return reference > 0 ? panel / reference : 0.0; }

double cDisArmPln::SoilReference(int32_t levelLimit, int32_t soilFactor) {
  if (levelLimit <= 0) return 0.0;
  // A soil factor that is not set reduces nothing, as in the checks.
  return levelLimit * 10.0 / ((soilFactor > 0 ? soilFactor : 100) * 0.01);
}

double cDisArmPln::StrengthReference(int32_t largest, double unit) {
  return (static_cast<double>(largest) - 1) * unit + 1;
}

int cDisArmPln::CheckBarsPerPanel(int limitState) {
  const LimitStateRecord* rec =
      limitState >= 0 && limitState < kLimitStateCount ? LimitStateOf(limitState) : nullptr;
  return rec && rec->strengthCheck ? 2 : 4;
}

TPoint cDisArmPln::CheckAnchor(int k) const {
  const int32_t u = checkSize / 8;
  static constexpr int kSignX[4] = {1, -1, 1, -1}, kSignY[4] = {1, -1, -1, 1};
  k = std::clamp(k, 0, 3);
  return {checkCentre.x + kSignX[k] * u, checkCentre.y + kSignY[k] * u};
}

void cDisArmPln::DrawCheckBar(TPoint corner, int32_t width, int32_t height, uint32_t colour) {
  const TPoint r[4] = {corner, {corner.x + width, corner.y}, {corner.x + width, corner.y + height},
                       {corner.x, corner.y + height}};
  FillPolygon(r, 4, IsDxf() ? colour : kBlack, colour, BrushSolid);
}

void cDisArmPln::SectionBar(int k, int32_t across, int32_t thickness, int32_t length, uint32_t colour) {
  if (length == 0) return;
  const TPoint a = CheckAnchor(k);
  const TPoint corner{a.x + kAcrossX[k] * across, a.y + kAcrossY[k] * across};
  DrawCheckBar(corner, kGrowX[k] * length + kAcrossX[k] * thickness, kGrowY[k] * length + kAcrossY[k] * thickness,
               colour);
}

void cDisArmPln::DrawPanelGuides(int k) {
  const int32_t u = checkSize / 8, c = 3 * u, q = c / 4;
  const TPoint a = CheckAnchor(k);
  SetPen(PenModeCopy, PenDot, kPanelLine, 1);
  for (int i = 1; i <= 3; ++i) {
    const TPoint p{a.x + kGrowX[k] * i * q, a.y + kGrowY[k] * i * q};
    DrawLine(p, {p.x + kAcrossX[k] * 2 * u, p.y + kAcrossY[k] * 2 * u});
  }
  SetPen(PenModeCopy, PenSolid, kBlack, 1);
}

void cDisArmPln::DrawCheckTitle() {
  const int32_t u = checkSize / 8, t1 = textHeights[1];
  DrawText(0, "C. " + LoadResString(10320 + LimitState()), {checkCentre.x, checkCentre.y + 4 * u + t1 / 2},
           AlignCentre, t1, kBlue);
}

void cDisArmPln::DrawStressChecks(const LevelDesignRecord& design) {
  const cGeoPln* g = Footing();
  if (!g) return;
  const int l = LimitState();
  const int32_t u = checkSize / 8, c = 3 * u, q = c / 4, e = u / 2;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerChecks;
  const LimitStateRecord* rec = LimitStateOf(l);
  const int level = std::clamp<int>(g->level, 0, std::max(0, LevelTable.Capacity() - 1));
  const int32_t soilLimit = level < LevelTable.Capacity() ? LevelTable[level].tdw : 0;
  // A reference of 0 (no design value, or no soil limit) leaves its bars
  // out: the scale would be undefined.
  const double K[4] = {StressScale(c, design.concreteCompression[l]), StressScale(c, design.barSteel[l]),
                       StressScale(c, design.shearBase[l]),
                       StressScale(c, SoilReference(soilLimit, rec ? rec->soilFactor : 0))};
  const FootingLimitStateRecord& ls = g->limitStates[l];
  for (int k = 0; k < 4; ++k) {
    const TPoint a = CheckAnchor(k);
    const TPoint far{a.x + kGrowX[k] * c + kAcrossX[k] * 2 * u, a.y + kGrowY[k] * c + kAcrossY[k] * 2 * u};
    const TPoint panel[4] = {a, {far.x, a.y}, far, {a.x, far.y}};
    FillPolygon(panel, 4, kPanelLine, kPanelFill, BrushSolid);
    DrawPanelGuides(k);
    const double values[4] = {ls.concreteStress[k], ls.steelStress[k], ls.shearStress[k],
                              static_cast<double>(g->sides[k].maxSoilPressure[l])};
    for (int j = 0; j < 4; ++j)
      if (K[j] > 0) SectionBar(k, j * e, e, TruncToInt32(values[j] * K[j]), kStressColours[j]);
  }
  // The legend.
  const int32_t x = checkCentre.x + u + q;
  const TPoint points[4] = {{x, checkCentre.y + u + 3 * e},
                            {x, checkCentre.y + u + 2 * e},
                            {x, checkCentre.y - u - e},
                            {x, checkCentre.y - u - 2 * e}};
  const int32_t lengths[4] = {3 * e, 5 * e / 2, 5 * e / 2, 2 * e};
  for (int j = 0; j < 4; ++j) DrawCheckBar(points[j], lengths[j], -e, kStressColours[j]);
  SetPen(PenModeCopy, PenSolid, kBlack, 10);
  for (int j : {0, 2}) DrawLine({x, points[j].y - 5 * e / 2}, {x, points[j].y + e / 2});
  static const char* const kFirst[4] = {"s", "s", "t", "s"};
  static const char* const kSecond[4] = {"c", "f", "c", "ter"};
  for (int j = 0; j < 4; ++j)
    DrawTextPair(0, kFirst[j], {points[j].x + 3 * e + 10, points[j].y}, kSecond[j], "GreekS", "Arial",
                 TruncToInt32(1.2 * e), TruncToInt32(0.6 * e), AlignBottom, kPurple);
  DrawCheckTitle();
}

void cDisArmPln::DrawStrengthChecks() {
  const cGeoPln* g = Footing();
  if (!g) return;
  const int l = LimitState();
  const int32_t u = checkSize / 8, c = 3 * u, q = c / 4, e = u / 2;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerChecks;
  int32_t largestM = 0, largestT = 0;
  for (const FootingSideRecord& s : g->sides) {
    largestM = std::max(largestM, s.resistingMoment);
    largestT = std::max(largestT, s.shearResistance);
  }
  const double KM = c / StrengthReference(largestM, 1e-6), KT = c / StrengthReference(largestT, 0.001);
  const FootingLimitStateRecord& ls = g->limitStates[l];
  for (int k = 0; k < 4; ++k) {
    const FootingSideRecord& s = g->sides[k];
    SectionBar(k, 0, u, TruncToInt32(s.resistingMoment * 1e-6 * KM), kMu);
    SectionBar(k, u / 4, u / 2, TruncToInt32(ls.faceMoment[k] * 1e-6 * KM), kMa);
    SectionBar(k, u, u, TruncToInt32(s.shearResistance * 0.001 * KT), kTu);
    SectionBar(k, 5 * u / 4, u / 2, TruncToInt32(ls.faceShear[k] * 0.001 * KT), kTa);
  }
  const int32_t x = checkCentre.x + u + q / 2;
  const TPoint points[4] = {{x, checkCentre.y + u + 2 * q},
                            {x, checkCentre.y + u + 7 * q / 4},
                            {x, checkCentre.y - u - q},
                            {x, checkCentre.y - u - 5 * q / 4}};
  DrawCheckBar(points[0], 3 * e, -q, kMu);
  DrawCheckBar(points[1], 2 * e, -q / 2, kMa);
  DrawCheckBar(points[2], 3 * e, -q, kTu);
  DrawCheckBar(points[3], 2 * e, -q / 2, kTa);
  SetPen(PenModeCopy, PenSolid, kBlack, 10);
  for (int j : {0, 2}) DrawLine({x, points[j].y - q - e / 2}, {x, points[j].y + e / 2});
  const int32_t h = TruncToInt32(0.9 * q);
  DrawText(0, " Ma/Mu", {points[0].x + 3 * e, points[0].y}, AlignBottom, h, kPurple);
  DrawText(0, " Ta/Tu", {points[2].x + 3 * e, points[2].y}, AlignBottom, h, kPurple);
  DrawCheckTitle();
}
