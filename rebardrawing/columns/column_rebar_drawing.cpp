/*
 * Lays out and draws the reinforcement of one storey of a column or wall: the two end sections
 * with their bars, the stirrup sections, the schedule, an orientation sketch and optional check
 * crosses. LoadOptions copies the page options and the current storey into members, Layout turns
 * them into anchor points, and the drawing methods read both, so that order must be kept.
 * ComputeExtents takes the same path to size the page without drawing. Bars come from the groups
 * of the shared stack GeoPil, which must be updated and then collected before their marks are
 * read; stirrups come from the column line's reinforcement record. The stirrup counts are derived
 * in one place for both the notes and the schedule.
 */
#include "rebardrawing/columns/column_rebar_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/records/design_records.h"
#include "drawing/core/drawing_types.h"
#include "drawing/diagrams/column_diagram.h"
#include "model/hub/flux.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/strings.h"

// Neither constructor sets this pointer; the destructor passes it to ReleaseViewDrawing together
// with its own address.
cDisArmPil* ColumnViewDrawing = nullptr;

namespace cr = colrebar;

namespace {

// The format must hold exactly one int conversion. Text beyond 63 characters is cut.
std::string Fmt(const char* format, int a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

std::string Fmt64(const char* format, int64_t a) {
  char text[64];
  // The cast matches %lld on platforms where int64_t is a plain long.
  std::snprintf(text, sizeof text, format, static_cast<long long>(a));
  return text;
}

TPoint Add(TPoint a, int32_t x, int32_t y) { return {a.x + x, a.y + y}; }
TPoint Mid(TPoint a, TPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// "%2d%c%-2d": count, the diameter sign and the diameter.
std::string CountAndDiameter(int n, int d) {
  // Padding keeps the width steady: 4 bars of 8 give " 4", the sign and "8 ".
  char text[32];
  std::snprintf(text, sizeof text, "%2d%c%-2d", n, cr::kDiameterSign, d);
  return text;
}

// Read in place of a missing record, so that counting and comparing need no null test.
const ColumnStirrupRecord kNoStirrups{};

}  // namespace

// ---- the stack in the drawing's terms ----

bool ColumnStoreyAt(const cGeoPil& stack, int level, ColumnStoreyView& out) {
  // Reset first, so a failed look-up leaves a default view and not the values of an earlier
  // storey.
  out = ColumnStoreyView();
  if (!stack.isValid || stack.storeyCount <= 0 || level < stack.firstLevel || level > stack.lastLevel) return false;
  const int z = stack.ZoneOfLevel(level);
  // A storey owns two consecutive zones, foot z and head z + 1, and both must exist. Zones 4 and 5
  // belong to storey 2.
  if (z < 0 || z + 1 >= stack.zoneCount || z / 2 >= static_cast<int>(stack.storeys.size())) return false;
  const ColumnStoreyRecord& s = stack.storeys[static_cast<size_t>(z / 2)];
  out.storey = z / 2;
  out.zone = z;
  out.fromLevel = s.bottomLevel;
  out.toLevel = s.topLevel;
  out.zb = s.bottomY;
  out.zt = s.topY;
  // The two directions can have different clear heights; the part clear in both runs from the
  // higher start to the lower end. Starts of 3000 and 3200 give 3200.
  out.zf = std::max(s.clearStart[0], s.clearStart[1]);
  out.zh = std::min(s.clearEnd[0], s.clearEnd[1]);
  out.clearHeight = s.commonClearHeight;
  // Section types count from 1 here, so 0 stands for a storey without a column and yields no
  // section label.
  out.sectionType = s.column ? s.column->sezione : 0;
  out.wall = s.isWall != 0;
  return true;
}

// The collection of the storey (CollectBarGroups) numbers the bar shapes:
// that number is the mark, and the shape's size the bars it counts.
int ColumnGroupMark(const ColumnBarGroup& g) { return g.collectIndex; }
int ColumnGroupCount(const ColumnBarGroup& g) { return g.sameCount; }
// The result is a zone number counted from 1, which leaves 0 free for "no starter". Callers
// therefore compare it with z + 1, where z is an index from 0.
int ColumnGroupAnchorageZone(const ColumnBarGroup& g) { return g.isStarter ? g.zone + 1 : 0; }

// The zone length is not compared: records that differ in length alone count as uniform and are
// drawn as one section.
bool SameColumnStirrups(const ColumnStirrupRecord& a, const ColumnStirrupRecord& b) {
  return a.legsMain == b.legsMain && a.legsSecondary == b.legsSecondary && a.diameter == b.diameter &&
         a.spacing == b.spacing;
}

ColumnStirrupCounts CountColumnStirrups(const ColumnStoreyView& s, const ColumnStirrupRecord& E,
                                        const ColumnStirrupRecord& M, bool wall) {
  ColumnStirrupCounts k;
  // Heights are in tenths of the unit used for record lengths and spacings. With zb = zf = 0, zh =
  // 2600 and zt = 3000, foot is 0 and head is 400; an end length of 50 then gives endCm = 50 + 90
  // = 140 and middleCm = 300 - 140 = 160.
  const int32_t foot = std::max(0, s.zf - s.zb), head = std::max(0, s.zt - s.zh);
  const int32_t Lc = s.zt - s.zb;
  k.endCm = (foot / 10 + E.length) + (head / 10 + E.length);
  // End zones longer than the storey leave no middle part (not a negative one).
  k.middleCm = std::max(0, Lc / 10 - k.endCm);
  // The same split in drawing units: the example gives 500 at the foot, 900 at the head and 1600
  // between them.
  k.E1 = foot + 10 * E.length;
  k.E2 = head + 10 * E.length;
  k.Lm = std::max(0, Lc - k.E1 - k.E2);
  // A record without a spacing (undesigned or hand-entered) has no stirrups.
  k.J = E.spacing > 0 ? k.endCm / E.spacing + 1 : 0;
  k.K = M.spacing > 0 ? k.middleCm / M.spacing : 0;
  // In a column the two outer legs belong to the closed stirrup, so the rest are counted as ties:
  // 4 legs give 2 ties per stirrup, or 30 for J = 15. A wall gets no closed stirrup in the
  // schedule, so its legs count in full.
  const int less = wall ? 0 : 2;
  k.Xe = k.J * std::max(E.legsMain - less, 0);
  k.Xm = std::max(M.legsMain - less, 0) * k.K;
  k.Ye = k.J * std::max(E.legsSecondary - less, 0);
  k.Ym = std::max(M.legsSecondary - less, 0) * k.K;
  return k;
}

// ---- construction ----

cDisArmPil::cDisArmPil(int viewHeight, int viewWidth) : cDisArm(viewHeight, viewWidth, DrawingColumnReinf, false) {
  // ComputeExtents returns early when there is no stack, and these default extents then remain in
  // force for the zoom.
  extents[0] = extents[1] = 0;
  extents[2] = extents[3] = 2000;
  ComputeExtents();
  ZoomExtents(2);
  AlignEdge(1);
  Draw();
}

cDisArmPil::cDisArmPil(Sheet, int lvl, int line, int32_t scaleDenominator, double res, uint8_t flag,
                       SheetSize* size)
    : cDisArm(Sheet{}, scaleDenominator, res, DrawingColumnReinf, false, flag) {
  // Unlike the view constructor this one sizes the page without drawing it. The defaults hold if
  // the selection below fails.
  extents[0] = extents[1] = 0;
  extents[2] = extents[3] = 2000;
  // The selection changes the shared current stack. The line is passed counted from 1, and a
  // failure sets elementMissing, after which Stack() returns null and Draw leaves a cleared
  // canvas.
  if (!Flux.SelectColumnStackAtLevel(lvl, line + 1, false)) elementMissing = 1;
  ComputeExtents();
  if (size) *size = SheetExtents(false);
}

cDisArmPil::~cDisArmPil() { ReleaseViewDrawing(ColumnViewDrawing, this); }

// The gate for the drawing code: null when the element was not found, the stack is invalid, or its
// current level lies outside its own levels.
const cGeoPil* cDisArmPil::Stack() const {
  const cGeoPil* g = GeoPil;
  if (elementMissing || !g || !g->isValid) return nullptr;
  if (g->currentLevel < g->firstLevel || g->currentLevel > g->lastLevel) return nullptr;
  return g;
}

void cDisArmPil::AlignEdge(int side) {
  if (side == 0) return;
  // The extents are brought up to date first, since AlignExtents works on them.
  ComputeExtents();
  AlignExtents(side);
}

// Takes a zone index from 0 and returns a pointer into the line's record, or null when the line,
// the record or the zone is out of range. Callers put kNoStirrups in its place.
const ColumnStirrupRecord* cDisArmPil::StirrupRecord(int zone) const {
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return nullptr;
  const ColumnReinfRecord& r = ColumnReinfTable[columnLine];
  const ColumnStirrupRecord* s = ColumnStirrups(r);
  return s && zone >= 0 && zone < r.zoneCount ? &s[zone] : nullptr;
}

// A group stores the index of its run within the same line's record. An index outside the run
// count gives null, and callers skip such a group.
const ColumnBarRun* cDisArmPil::RunOf(const ColumnBarGroup& g) const {
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return nullptr;
  const ColumnReinfRecord& r = ColumnReinfTable[columnLine];
  const ColumnBarRun* runs = ColumnRuns(r);
  return runs && g.run >= 0 && g.run < r.runCount ? &runs[g.run] : nullptr;
}

// The depth is taken as the distance between faces 2 and 3 of the zone. An index outside the zones
// gives default faces, so callers need no check of their own.
cr::ColumnSectionFaces cDisArmPil::Faces(int zone) const {
  const cGeoPil* g = GeoPil;
  if (!g || zone < 0 || zone >= static_cast<int>(g->zones.size())) return cr::ColumnSectionFaces();
  const ColumnStackZone& z = g->zones[static_cast<size_t>(zone)];
  return cr::FacesOfZone(z, z.faces[2].position - z.faces[3].position);
}

void cDisArmPil::SectionCorners(int zone, TPoint origin, TPoint corners[4]) const {
  cr::ColumnSectionCorners(Faces(zone), origin, corners);
}

int32_t cDisArmPil::StirrupHook() const {
  // The steel is looked up at the storey's upper level, in the wall or the column table; a level
  // outside the table falls back to a hook of 10.
  const auto& t = storey.wall ? WallSpecTable.bars : ColumnSpecTable.bars;
  const int l = storey.toLevel;
  if (l < 0 || l >= t.Capacity()) return 10;
  return StirrupHookOfSteel(t[l].ts);
}

std::string cDisArmPil::Title() const {
  // Level heights are scaled by 0.001 for the title, so 10200 is printed as 10.20.
  const double elevation =
      storey.fromLevel >= 0 && storey.fromLevel < LevelTable.Capacity() ? LevelTable[storey.fromLevel].quota * 0.001 : 0;
  char text[96];
  int first = 0, second = 0;
  // A line that yields two wall ends is titled by both; otherwise the column number is the line
  // index plus 1.
  if (ColumnLineWallEnds(columnLine, first, second))
    std::snprintf(text, sizeof text, "Parete %d-%d (liv.%d-%d), q.piede %4.2f", first, second, storey.fromLevel,
                  storey.toLevel, elevation);
  else
    std::snprintf(text, sizeof text, "Pilastro %d (liv.%d-%d), q.piede %4.2f", columnLine + 1, storey.fromLevel,
                  storey.toLevel, elevation);
  return text;
}

// ---- options and layout ----

void cDisArmPil::LoadOptions() {
  innerSpacing = DrawingPageSettings.innerSpacing;
  checkKind = OptionWord(17) == 1 ? 1 : 0;
  barMarks = OptionByte(49);
  barLegend = OptionByte(50);
  stirrupLegend = OptionByte(51);
  stirrupsShown = OptionByte(55);
  anchoredBars = OptionByte(56);
  orientationShown = OptionByte(57);
  fill = OptionByte(65);
  fontFace = DrawingFontFace(OptionWord(8));
  // Without the options flag the title is forced on and the check crosses off, whatever the page
  // options say. With it, the crosses still need the project's elastic flag as well as their own
  // option.
  if (optionsFlag) {
    titleShown = OptionByte(48);
    histograms = OptionByte(58) && ProjectStateFlags.flag[FlagElastic] ? 1 : 0;
  } else {
    titleShown = 1;
    histograms = 0;
  }
  const cGeoPil* g = Stack();
  // With no stack the storey members keep their earlier values, which is why Draw tests Stack()
  // again after this call.
  if (!g) return;
  columnLine = g->columnLine;
  level = g->currentLevel;
  if (!ColumnStoreyAt(*g, level, storey)) return;
  Z = storey.zone;
  // Depth, width and cover are taken from the foot zone and serve the layout of both end sections.
  const cr::ColumnSectionFaces f = Faces(Z);
  D = f.Depth();
  W = f.Width();
  c = f.cover;
}

void cDisArmPil::Layout() {
  const int32_t T0 = textHeights[0], T1 = textHeights[1], T2 = textHeights[2], T3 = textHeights[3];
  const int32_t S = innerSpacing;
  // TextWidth measures with the font selected last, so the selection has to precede each
  // measurement in this method.
  SelectFont(0, TruncToInt32(T2 * xScale));
  const int32_t a = TextWidth("0");
  // Zero size collapses the histogram column at the left and also tells the click look-up that
  // there are no arms to hit.
  H = histograms ? 400 : 0;
  Hl = histograms ? 160 : 0;
  const int32_t X0 = a + 2 * T2 + S;
  // Y0 is the vertical distance between the foot and head sections. With T2 = 60, D = 400 and S =
  // 100 it is 180 + 400 + 50 = 630; the histograms raise it to at least 400 + 160 + 100 = 660, so
  // that the legend fits between them.
  int32_t Y0 = 3 * T2 + D + S / 2;
  if (histograms) Y0 = std::max(Y0, H + Hl + S);
  int32_t g = 0;
  if (titleShown) {
    SelectFont(0, TruncToInt32(T0 * xScale));
    // A sample title is measured instead of the real one, so the layout does not shift with the
    // digits of the line or level.
    g = TextWidth(storey.wall ? "Parete 32-33 (liv.10-11), q.piede 10.20" : "Pilastro 33 (liv.10-11), q.piede 10.20");
  }
  headHistogram = {-H, Y0 + 400};
  footHistogram = {-H, 400};
  headSection = {X0, Y0 + 400};
  footSection = {X0, 400};
  // The title has to clear whichever reaches higher, the head section with its texts or the upper
  // histogram.
  titlePoint = {0, headSection.y + std::max(std::max(4 * T1 + T0, T3 + T2 + 360) + D / 2, H / 2)};
  const ColumnStirrupRecord* E = StirrupRecord(Z);
  const ColumnStirrupRecord* M = StirrupRecord(Z + 1);
  uniformStirrups = SameColumnStirrups(E ? *E : kNoStirrups, M ? *M : kNoStirrups) ? 1 : 0;
  // The stirrup sections are placed at every layout, shown or not: the
  // schedule stands below them.
  if (W < 3 * D) {
    // A compact section has its stirrup sections to the right of the bar sections. One at least
    // three times as wide as deep, such as 1200 by 300, has them below. Uniform stirrups put both
    // points in the same place, since one section is then drawn.
    endStirrups = Add(footSection, std::max(W, H) + X0 + (storey.wall ? 100 : 0), 0);
    middleStirrups = Add(endStirrups, 0, uniformStirrups ? 0 : Y0);
  } else {
    middleStirrups = {X0, 400 - D - T2 - S - T3 - 20};
    endStirrups = Add(middleStirrups, 0, -(uniformStirrups ? 0 : 4 * T3 + D));
  }
  if (stirrupsShown) {
    // The second term of the maximum keeps the sketch to the right of the title, whose width is g.
    orientationPoint = W < 3 * D ? TPoint{std::max(middleStirrups.x, g + T2 + 200), titlePoint.y - 300}
                                 : TPoint{std::max(headSection.x + W - 300, g + T2 + 200), titlePoint.y - 300};
  } else {
    orientationPoint = {std::max(headSection.x + W, g + T2 + 200), titlePoint.y - 300};
  }
  // In both arrangements endStirrups is the lower of the two stirrup sections, so the schedule
  // hangs from it.
  schedulePoint = {0, endStirrups.y - D / 2 - 2 * T2 - T1 - S};
  legendPoint = {-H, (footHistogram.y + headHistogram.y) / 2};
}

void cDisArmPil::ComputeExtents() {
  cGeoPil* g = GeoPil;
  // Leaves the extents untouched when there is nothing to measure.
  if (!Stack()) return;
  LoadOptions();
  if (Z < 0) return;
  // Layout reads the text heights, so the sizes are updated before it runs.
  UpdateStyleSizes();
  Layout();
  g->UpdateBarGroups();
  const int32_t T1 = textHeights[1], T2 = textHeights[2], T3 = textHeights[3];
  const ColumnStirrupRecord E = StirrupRecord(Z) ? *StirrupRecord(Z) : kNoStirrups;
  const ColumnStirrupRecord M = StirrupRecord(Z + 1) ? *StirrupRecord(Z + 1) : kNoStirrups;
  // Estimates the stirrup rows of the schedule: one for closed stirrups and one more for a
  // direction whose legs in both records add up to more than 4. Main legs 4 + 2 and secondary legs
  // 2 + 2 give 2 rows; different diameters double this to 4, because the schedule then lists the
  // records separately.
  int R = 1 + (E.legsMain + M.legsMain > 4) + (E.legsSecondary + M.legsSecondary > 4);
  if (E.diameter != M.diameter) R *= 2;
  // Bars and stirrups are listed side by side, so the longer list sets the height.
  R = std::max(R, g->CollectBarGroups(Z, Z + 1, anchoredBars != 0));
  int32_t xmin = footHistogram.x, ymin = schedulePoint.y - R * T1;
  // The 300 is the length of the axis arrows in the orientation sketch.
  int32_t xmax = orientationPoint.x + T3 + 300, ymax = titlePoint.y;
  xmax = std::max(xmax, endStirrups.x + W + T3 + 100);
  SelectFont(0, TruncToInt32(T2 * xScale));
  // Sample notes stand for the real ones, as with the title.
  xmax = std::max(xmax, endStirrups.x + std::max(TextWidth("Staffatura differenziata"),
                                                 TextWidth("Agli estremi (H=100) f8/20")));
  SelectFont(0, TruncToInt32(T1 * xScale));
  // 48 digit widths is the length of the rule that DrawSchedule puts under its headings.
  xmax = std::max(xmax, schedulePoint.x + 48 * TextWidth("0"));
  extents[0] = xmin - 10;
  extents[1] = ymin - 10;
  extents[2] = xmax + 10;
  extents[3] = ymax + 10;
}

// ---- Draw ----

bool cDisArmPil::Draw() {
  cGeoPil* g = GeoPil;
  // Options are read again on each call, since they or the current level may have changed since
  // the extents were computed.
  if (Stack()) LoadOptions();
  if (!Stack() || Z < 0 || level != g->currentLevel) {
    ClearCanvas();
    return false;
  }
  // The crosses show the checks of the bars as they stand: a stack built
  // anew, or whose bars were laid out or edited since, is checked first
  // (before the bars are numbered, as the check lays them out again).
  if (histograms) g->EnsureChecked();
  BeginDraw();
  // Anchor points depend on the options just loaded, so they are recomputed before anything is
  // placed.
  Layout();
  g->UpdateBarGroups();
  const int32_t T0 = textHeights[0], T1 = textHeights[1];
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = cr::LayerOutline;
  if (titleShown) {
    DrawText(0, Title(), titlePoint, AlignLeft + AlignTop, T0, cr::kBlue);
    // The scale line is written on sheets alone.
    if (output == OutputSheet)
      DrawText(0, Fmt("Scala 1:%d", scale), Add(titlePoint, 0, -T0), AlignLeft + AlignTop, T1, cr::kBlue);
  }
  std::string label = " ";
  // The type number counts from 1 and the table from 0. Sizes are divided by 10: 300 by 500 with a
  // clear height of 2700 reads "Sezione ret 30x50 luce 270". Other shapes keep the blank label.
  if (storey.sectionType >= 1 && storey.sectionType <= ColumnSectionTable.Capacity()) {
    const SectionTypeRecord& t = ColumnSectionTable[storey.sectionType - 1];
    char text[64];
    if (t.forma == 0) {
      std::snprintf(text, sizeof text, "Sezione ret %dx%d luce %d", t.b / 10, t.h / 10, storey.clearHeight / 10);
      label = text;
    } else if (t.forma == 3) {
      std::snprintf(text, sizeof text, "Sezione cir %d luce %d", t.b / 10, storey.clearHeight / 10);
      label = text;
    }
  }
  DrawText(0, label, Add(titlePoint, 0, -(T0 + T1)), AlignLeft + AlignTop, T1, cr::kNavy);
  // Gives the groups their marks and counts, which the end sections and the schedule read; it must
  // come after UpdateBarGroups and before both.
  g->CollectBarGroups(Z, Z + 1, anchoredBars != 0);
  DrawEndSection(1);
  DrawEndSection(0);
  DrawSchedule();
  if (stirrupsShown) DrawStirrups();
  if (orientationShown) DrawOrientation();
  if (histograms) DrawChecks();
  if (output == OutputScreen) ClearMargins();
  return true;
}

// Draws the foot (0) or head (1) section and returns a bit set of the diameters drawn, which is
// also kept in the member for that end.
uint32_t cDisArmPil::DrawEndSection(int end) {
  const cGeoPil* g = Stack();
  if (!g || Z < 0) return 0;
  const int z = Z + end;
  const TPoint origin = end ? headSection : footSection;
  const cr::ColumnSectionFaces f = Faces(z);
  TPoint corners[4];
  cr::ColumnSectionCorners(f, origin, corners);
  dxfLineLayer = dxfHatchLayer = cr::LayerOutline;
  dxfTextLayer = cr::LayerSchedule;
  const int placement = columnLine >= 0 && columnLine < ColumnLineTable.Capacity() ? ColumnLineTable[columnLine].filo : 5;
  // Position 5 is the centre of the section; the red dot marks the column line when it lies
  // elsewhere.
  if (placement != 5) FillEllipse(15, 15, cr::ColumnLinePointInSection(f, origin), cr::kRed, cr::kRed, BrushSolid);
  const TPoint centre = Mid(corners[0], corners[2]);
  cr::DrawColumnSectionOutline(*this, f, corners);
  DrawText(0, end ? "Testa" : "Piede", Add(centre, 0, -textHeights[2] / 2), AlignCentre + AlignBottom,
           textHeights[3], cr::kPurple);
  dxfLineLayer = dxfHatchLayer = cr::LayerBars;
  uint32_t diameters = 0;
  const bool screen = output == OutputScreen;
  // The current run last on the screen, so that it lies on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < g->barGroupCount; ++i) {
      const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(i)];
      const ColumnBarRun* run = RunOf(b);
      if (!run || ColumnGroupMark(b) == 0) continue;
      // The zones of a run count from 1 while z is an index, hence z + 1. A group is drawn where
      // its run covers the zone or where its starter is anchored.
      const bool covers = run->firstZone <= z + 1 && z + 1 <= run->lastZone;
      if (!covers && ColumnGroupAnchorageZone(b) != z + 1) continue;
      // On a sheet no bar is current, so everything is drawn in the first pass. The selected bar
      // number counts from 1.
      const bool current = screen && Flux.columnBar == b.run + 1;
      if (current != (pass == 1)) continue;
      DrawBar(b, z, current, centre, origin);
      diameters |= cr::ColumnDiameterBit(run->diameter);
    }
  }
  (end ? headDiameters : footDiameters) = diameters;
  return diameters;
}

void cDisArmPil::DrawBar(const ColumnBarGroup& b, int z, bool highlighted, TPoint centre, TPoint origin) {
  const ColumnBarRun* run = RunOf(b);
  if (!run) return;
  const int anchorage = ColumnGroupAnchorageZone(b);
  // A starter group appears in two places: the zone where it is anchored and the first zone of its
  // run.
  if (anchorage != 0 && anchorage != z + 1 && run->firstZone != z + 1) return;
  const int32_t r = run->diameter / 2;
  const cr::ColumnSectionFaces f = Faces(z);
  const TPoint reference = cr::ColumnLinePointInSection(f, origin);
  TPoint P = Add(reference, b.planPoint.x, b.planPoint.y);
  const cr::ColumnBarDirection dir = cr::BarDirection(run->side, {P.x - centre.x, P.y - centre.y}, f.Depth(), f.cover, r);
  // Sides 5, 6 and 7 are placed like 2, 3 and 1.
  int side = run->side;
  if (side == 5) side = 2;
  else if (side == 6) side = 3;
  else if (side == 7) side = 1;
  // The bar is set against the cover on its side, replacing one plan coordinate: a width of 300,
  // cover 30 and r = 8 put it 150 - 30 - 8 = 112 from the centre when dir.dx is 1. Sides outside
  // these two pairs keep the plan point.
  if (side == 0 || side == 1) P.x = centre.x + TruncToInt32(dir.dx * (f.Width() / 2 - f.cover - r));
  else if (side == 2 || side == 3) P.y = centre.y + TruncToInt32(dir.dy * (f.Depth() / 2 - f.cover - r));
  const bool ownAnchorage = anchorage != 0 && anchorage == z + 1;
  uint32_t colour = highlighted ? cr::kRed : cr::kBlack;
  int32_t t = textHeights[2], offset = 0;
  // In its anchorage zone a starter would coincide with the bar it laps, so it is moved inwards by
  // three radii (24 for r = 8), drawn grey, and lettered smaller on the inner side through a
  // negative offset.
  if (ownAnchorage) {
    P.x -= TruncToInt32(3 * r * dir.dx);
    P.y -= TruncToInt32(3 * r * dir.dy);
    colour = cr::kGrey;
    t = 2 * textHeights[2] / 3;
    offset = -r - 2 * t / 3;
  } else {
    // Other letters stand outside the section, beyond the cover; that of a starter in its first
    // zone goes 2t/3 further out.
    offset = f.cover + r + t / 2 + (anchorage != 0 ? 2 * t / 3 : 0);
  }
  cr::DrawColumnBarDot(*this, P, r, colour);
  // Anchored starters are lettered even when bar marks are switched off.
  if (barMarks || ownAnchorage)
    DrawText(0, cr::ColumnMarkLetters(ColumnGroupMark(b)),
             {P.x + TruncToInt32(offset * dir.dx), P.y + TruncToInt32(offset * dir.dy - t / 2)}, dir.alignment, t,
             colour);
}

// Gives the four corners of the section turned to the column line's direction, with the larger
// side scaled to twice the given size. Returns false when the line, the level or the section type
// is missing, and the sketch is then left out.
bool cDisArmPil::OrientedSectionOutline(int32_t size, TPoint centre, TPoint corners[4], int& shape) const {
  shape = 0;
  if (columnLine < 0 || columnLine >= LevelColumnTable.RowCapacity() || level < 0 || level >= LevelColumnTable.Levels())
    return false;
  const int type = LevelColumnTable.At(level, columnLine).sezione;
  if (type < 1) return false;
  int32_t b = 500, h = 500;
  if (type <= ColumnSectionTable.Capacity()) {
    const SectionTypeRecord& t = ColumnSectionTable[type - 1];
    shape = t.forma;
    // A section type of no size stands as a 500 x 500 square.
    if (t.b > 0 && t.h > 0) {
      b = t.b;
      h = t.h;
    }
  }
  const int32_t m = std::max(b, h);
  // The product is formed in 64 bits to avoid overflow. With b = 300, h = 600 and size 100, hs is
  // 100 and bs is 50, both half sides.
  int32_t hs = static_cast<int32_t>(static_cast<int64_t>(h) * size / m);
  int32_t bs = static_cast<int32_t>(static_cast<int64_t>(b) * size / m);
  // Keeps thin walls visible: h = 200 and b = 6000 would give a half side of 3, which is raised to
  // 100 / 6 = 16.
  hs = std::max({hs, 1, bs / 6});
  bs = std::max({bs, 1, hs / 6});
  const double cs = ColumnLineTable[columnLine].dirCos[0], sn = ColumnLineTable[columnLine].dirCos[1];
  const TPoint local[4] = {{-hs, -bs}, {hs, -bs}, {hs, bs}, {-hs, bs}};
  // Rotates the local corners by the line's direction cosines and moves them to the centre.
  for (int k = 0; k < 4; ++k)
    corners[k] = {centre.x + TruncToInt32(local[k].x * cs - local[k].y * sn),
                  centre.y + TruncToInt32(local[k].x * sn + local[k].y * cs)};
  return true;
}

void cDisArmPil::DrawOrientation() {
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = cr::LayerOrientation;
  const TPoint O = orientationPoint;
  TPoint k[4];
  int shape = 0;
  if (!OrientedSectionOutline(100, Add(O, 150, 150), k, shape)) return;
  const double cs = ColumnLineTable[columnLine].dirCos[0], sn = ColumnLineTable[columnLine].dirCos[1];
  // A step of 15 along the section's own first axis, used to offset the dotted line and, doubled,
  // for the axis stubs.
  const TPoint L{TruncToInt32(15 * cs), TruncToInt32(15 * sn)};
  SetPen(PenModeCopy, PenDot, cr::kRed, 0);
  DrawLine(Add(k[1], L.x, L.y), Add(k[2], L.x, L.y));
  SetPen(PenModeCopy, PenSolid, cr::kBlack, 2);
  // One stroke draws both axes: from the half arrowhead of Y down to the origin, then along X to
  // its half arrowhead.
  const TPoint arrows[7] = {Add(O, 10, 225), Add(O, -10, 250), Add(O, 0, 300), O,
                            Add(O, 300, 0),  Add(O, 250, -10), Add(O, 225, 10)};
  DrawPolyline(arrows, 7);
  const TPoint m03 = Mid(k[0], k[3]), m12 = Mid(k[1], k[2]);
  DrawLine(m03, Add(m03, -2 * L.x, -2 * L.y));
  DrawLine(m12, Add(m12, 2 * L.x, 2 * L.y));
  DrawText(0, " X ", Add(O, 300, 0), AlignLeft + AlignBottom, textHeights[3], cr::kBlack);
  DrawText(0, " Y ", Add(O, 0, 300), AlignRight + AlignTop, textHeights[3], cr::kBlack);
  if (shape == 3) FillEllipse(100, 100, Add(O, 150, 150), cr::kBlack, cr::kSilver, BrushSolid);
  else FillPolygon(k, 4, cr::kBlack, cr::kSilver, BrushSolid);
  // Comes last, so that the dot lies on top of the filled section.
  MarkReferencePoint(k);
}

void cDisArmPil::MarkReferencePoint(const TPoint k[4]) {
  // Positions 1 to 9 are given as the midpoint of two corners. The same corner twice gives the
  // corner itself, neighbours give the middle of a side, and opposite corners give the centre:
  // position 1 is corner 3, position 2 the middle of corners 3 and 0, position 5 the middle of 3
  // and 1.
  static const int A[9] = {3, 3, 0, 3, 3, 0, 2, 2, 1};
  static const int B[9] = {3, 0, 0, 2, 1, 1, 2, 1, 1};
  int p = columnLine >= 0 && columnLine < ColumnLineTable.Capacity() ? ColumnLineTable[columnLine].filo : 5;
  // An unknown position is marked at the centre.
  if (p < 1 || p > 9) p = 5;
  FillEllipse(10, 10, Mid(k[A[p - 1]], k[B[p - 1]]), cr::kRed, cr::kRed, BrushSolid);
}

// ---- stirrups ----

std::vector<std::string> cDisArmPil::StirrupNotes() const {
  // DrawStirrups picks the lines by index and relies on their number: a heading and one note when
  // uniform, a heading and two notes otherwise.
  const ColumnStirrupRecord E = StirrupRecord(Z) ? *StirrupRecord(Z) : kNoStirrups;
  const ColumnStirrupRecord M = StirrupRecord(Z + 1) ? *StirrupRecord(Z + 1) : kNoStirrups;
  const ColumnStirrupCounts k = CountColumnStirrups(storey, E, M, storey.wall);
  char note[96];
  std::vector<std::string> notes;
  if (uniformStirrups) {
    notes.emplace_back("Staffatura uniforme");
    std::snprintf(note, sizeof note, "Su tutta la luce %c%d/%d (luce %d)", cr::kDiameterSign, E.diameter, E.spacing,
                  (storey.zt - storey.zb) / 10);
    notes.emplace_back(note);
    return notes;
  }
  notes.emplace_back("Staffatura differenziata");
  // Lengths are divided by 10 for the text: end parts of 500 and 900 read "luce 50+90".
  std::snprintf(note, sizeof note, "Agli estremi %c%d/%d (luce %d+%d)", cr::kDiameterSign, E.diameter, E.spacing,
                k.E1 / 10, k.E2 / 10);
  notes.emplace_back(note);
  std::snprintf(note, sizeof note, "In mezzeria %c%d/%d (luce %d)", cr::kDiameterSign, M.diameter, M.spacing,
                k.Lm / 10);
  notes.emplace_back(note);
  return notes;
}

void cDisArmPil::DrawStirrups() {
  const std::vector<std::string> notes = StirrupNotes();
  dxfLineLayer = dxfHatchLayer = cr::LayerStirrups;
  dxfTextLayer = cr::LayerSchedule;
  const int32_t T2 = textHeights[2], T3 = textHeights[3];
  // The heading goes above the upper section, which is the middle one unless both coincide.
  const TPoint titleAt = uniformStirrups ? endStirrups : middleStirrups;
  DrawText(0, notes[0], Add(titleAt, 0, D / 2 + T3 - c + 20), AlignLeft + AlignBottom, T2, cr::kNavy);
  DrawStirrupSection(Z, notes[1]);
  if (!uniformStirrups) DrawStirrupSection(Z + 1, notes[2]);
}

void cDisArmPil::DrawStirrupSection(int zone, const std::string& note) {
  // Even zones are the end zones of their storey and odd ones the middle, following the two zones
  // per storey.
  const TPoint origin = (zone % 2 == 0) ? endStirrups : middleStirrups;
  const ColumnStirrupRecord rec = StirrupRecord(zone) ? *StirrupRecord(zone) : kNoStirrups;
  const cr::ColumnSectionFaces f = Faces(zone);
  TPoint k[4];
  cr::ColumnSectionCorners(f, origin, k);
  dxfLineLayer = dxfHatchLayer = cr::LayerStirrups;
  dxfTextLayer = cr::LayerSchedule;
  DrawText(0, note, Add(k[3], 0, -textHeights[3]), AlignLeft + AlignBottom, textHeights[2], cr::kBlue);
  // The inset of the stirrup's axis from the section edge: cover 30 and diameter 8 give 26, which
  // leaves the bars inside the stirrup.
  const int32_t s = f.cover - rec.diameter / 2;
  // Legs and ties do not apply to a circular section, so it is finished here.
  if (f.shape == 3) {
    cr::DrawColumnCircularStirrup(*this, f.b / 2 - s, StirrupHook(), rec.diameter, Mid(k[0], k[2]), textHeights[3]);
    return;
  }
  cr::ColumnStirrupShape shape;
  shape.inset = s;
  shape.diameter = rec.diameter;
  shape.hook = StirrupHook();
  shape.legsMain = rec.legsMain;
  shape.legsSecondary = rec.legsSecondary;
  shape.h = f.Width();
  shape.b = f.Depth();
  shape.wall = storey.wall;
  shape.lengths = stirrupLegend != 0;
  shape.textHeight = textHeights[3];
  cr::DrawColumnRectangularStirrups(*this, k, shape);
}

// ---- schedule ----

void cDisArmPil::ScheduleRows(std::vector<ColumnScheduleRow>& bars, std::vector<ColumnScheduleRow>& stirrups) const {
  bars.clear();
  stirrups.clear();
  const cGeoPil* g = Stack();
  if (!g || Z < 0) return;
  // One row per mark: several groups can share a mark, and the first group with a mark above the
  // last one listed supplies the row. Marks 1, 1, 2, 1, 3 give three rows.
  int last = 0;
  for (int i = 0; i < g->barGroupCount; ++i) {
    const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(i)];
    const int m = ColumnGroupMark(b);
    const ColumnBarRun* run = RunOf(b);
    if (m == 0 || m <= last || !run) continue;
    last = m;
    ColumnScheduleRow row;
    row.label = cr::ColumnMarkLetters(m) + ":";
    row.count = ColumnGroupCount(b);
    row.diameter = run->diameter;
    row.start = b.start - storey.zb;
    // A negative length flags a bar that starts below this storey; DrawBarScheduleRow then writes
    // "dal piano inf." in place of the lengths, so the steel is not counted twice.
    row.length = run->firstZone < Z + 1 ? -b.length : b.length;
    if (row.count == 0) continue;
    bars.push_back(row);
  }
  const ColumnStirrupRecord E = StirrupRecord(Z) ? *StirrupRecord(Z) : kNoStirrups;
  const ColumnStirrupRecord M = StirrupRecord(Z + 1) ? *StirrupRecord(Z + 1) : kNoStirrups;
  const ColumnStirrupCounts k = CountColumnStirrups(storey, E, M, storey.wall);
  const cr::ColumnSectionFaces f = Faces(Z);
  const int hook = StirrupHook();
  const int closedSymbol = f.shape == 3 ? 1 : 0;
  struct Lengths {
    int32_t Ls, Lx, Ly;
  };
  // Each record's lengths with its own diameter.
  auto lengths = [&](const ColumnStirrupRecord& r) {
    // The same inset as in the stirrup drawing, so the listed lengths agree with the drawn shape.
    const int32_t s = c - r.diameter / 2;
    // Walls have no closed stirrup. A length of 0 makes the add step below drop that row.
    if (storey.wall) return Lengths{0, W + 300, TieLength(D, s, hook, r.diameter)};
    return Lengths{StirrupLength(W, D, s, f.shape, r.diameter, hook), TieLength(W, s, hook, r.diameter),
                   TieLength(D, s, hook, r.diameter)};
  };
  const Lengths e = lengths(E), mid = lengths(M);
  auto add = [&](int32_t L, int d, int count, int symbol) {
    if (count <= 0 || L <= 0) return;
    ColumnScheduleRow row;
    row.count = count;
    row.diameter = d;
    row.length = L;
    row.symbol = symbol;
    stirrups.push_back(row);
  };
  // Lengths depend on the diameter alone, so equal diameters share a row: 15 end and 8 middle
  // stirrups are listed as 23. With different diameters the end and middle records get separate
  // rows.
  if (E.diameter == M.diameter) {
    add(e.Ls, E.diameter, k.J + k.K, closedSymbol);
    add(e.Lx, E.diameter, k.Xe + k.Xm, 2);
    add(e.Ly, E.diameter, k.Ye + k.Ym, 3);
  } else {
    add(e.Ls, E.diameter, k.J, closedSymbol);
    add(mid.Ls, M.diameter, k.K, closedSymbol);
    add(e.Lx, E.diameter, k.Xe, 2);
    add(mid.Lx, M.diameter, k.Xm, 2);
    add(e.Ly, E.diameter, k.Ye, 3);
    add(mid.Ly, M.diameter, k.Ym, 3);
  }
}

void cDisArmPil::DrawSchedule() {
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = cr::LayerSchedule;
  SetPen(PenModeCopy, PenSolid, cr::kBlack, 0);
  const int32_t T1 = textHeights[1];
  const int32_t x0 = schedulePoint.x, y0 = schedulePoint.y;
  SelectFont(0, TruncToInt32(T1 * xScale));
  // Column positions are multiples of a digit's width, so the table grows with the font.
  const int32_t a = TextWidth("0");
  const int header = AlignRight + AlignBottom;
  DrawText(0, "Ferri", {x0 + 9 * a, y0}, header, T1, cr::kNavy);
  DrawText(0, "Z", {x0 + 13 * a, y0}, header, T1, cr::kNavy);
  DrawText(0, "L", {x0 + 18 * a, y0}, header, T1, cr::kNavy);
  DrawText(0, "Lt", {x0 + 26 * a, y0}, header, T1, cr::kNavy);
  std::vector<ColumnScheduleRow> bars, stirrups;
  ScheduleRows(bars, stirrups);
  int32_t y = y0 - T1;
  for (const ColumnScheduleRow& row : bars) {
    DrawBarScheduleRow(row, x0, y, a);
    y -= T1;
  }
  const int32_t yb = y;
  const int32_t x1 = x0 + 26 * a;
  DrawText(0, "Staffe", {x1 + 7 * a, y0}, header, T1, cr::kNavy);
  DrawText(0, "T", {x1 + 10 * a, y0}, header, T1, cr::kNavy);
  DrawText(0, "L", {x1 + 15 * a, y0}, header, T1, cr::kNavy);
  DrawText(0, "Lt", {x1 + 21 * a, y0}, header, T1, cr::kNavy);
  // The stirrup list starts again at the top, to the right of the bars.
  y = y0 - T1;
  for (const ColumnScheduleRow& row : stirrups) {
    DrawStirrupScheduleRow(row, x1, y, a);
    y -= T1;
  }
  const int32_t ys = y;
  SetPen(PenModeCopy, PenSolid, cr::kBlack, 0);
  DrawLine({x0 + 48 * a, y0}, {x0, y0});
  const int32_t xr = x0 + TruncToInt32(26.25 * a);
  // The dividing rule reaches down to the end of the longer list.
  DrawLine({xr, y0 + T1}, {xr, std::min(yb, ys) + T1});
}

void cDisArmPil::DrawBarScheduleRow(const ColumnScheduleRow& row, int32_t x0, int32_t y, int32_t a) {
  const int32_t T1 = textHeights[1];
  const int right = AlignRight + AlignBottom;
  DrawText(0, row.label, {x0, y}, AlignLeft + AlignBottom, T1, cr::kBlack);
  DrawText(0, CountAndDiameter(row.count, row.diameter), {x0 + 9 * a, y}, right, T1, cr::kBlack);
  // The start and lengths would mean nothing for a bar from the storey below, so the row ends
  // here.
  if (row.length <= 0) {
    DrawText(0, "dal piano inf.", {x0 + 26 * a, y}, right, T1, cr::kBlack);
    return;
  }
  DrawText(0, Fmt("%6d", row.start / 10), {x0 + 13 * a, y}, right, T1, cr::kBlack);
  DrawText(0, Fmt("%6d", row.length / 10), {x0 + 18 * a, y}, right, T1, cr::kBlack);
  DrawText(0, Fmt64("%6lld", ScheduleRowTotalCm(row)), {x0 + 26 * a, y}, right, T1, cr::kBlack);
}

void cDisArmPil::DrawStirrupScheduleRow(const ColumnScheduleRow& row, int32_t x1, int32_t y, int32_t a) {
  const int32_t T1 = textHeights[1];
  const int right = AlignRight + AlignBottom;
  DrawText(0, CountAndDiameter(row.count, row.diameter), {x1 + 7 * a, y}, right, T1, cr::kBlack);
  DrawText(0, Fmt("%6d", row.length / 10), {x1 + 15 * a, y}, right, T1, cr::kBlack);
  DrawText(0, Fmt64("%6lld", ScheduleRowTotalCm(row)), {x1 + 22 * a, y}, right, T1, cr::kBlack);
  SetPen(PenModeCopy, PenSolid, cr::kBlack, 0);
  // Symbols as set by ScheduleRows: 0 closed rectangle, 1 circular stirrup, 2 tie across the
  // width, 3 tie across the depth.
  switch (row.symbol) {
    case 0: DrawStirrupSymbol({x1 + TruncToInt32(8.5 * a), y + T1 / 8}, a); break;
    case 1: {
      const TPoint P{x1 + TruncToInt32(9.5 * a), y + T1 / 2};
      const int32_t r = 3 * T1 / 8, k = r / 12;
      SetBrush(BrushClear, cr::kWhite);
      // The fill option is switched off around the ellipse so that the symbol stays an outline,
      // and restored straight after because later drawing reads it.
      const uint8_t f = fill;
      fill = 0;
      DrawEllipse(r, r, P);
      fill = f;
      DrawLine(Add(P, -r, k), Add(P, 6 * k - r, k));
      DrawLine(Add(P, -r, -k), Add(P, 6 * k - r, -k));
      break;
    }
    case 2: DrawTieSymbol({x1 + TruncToInt32(8.5 * a), y + T1 / 2}, 2 * a, 0); break;
    case 3: DrawTieSymbol({x1 + TruncToInt32(9.5 * a), y + T1 / 4}, 0, 3 * T1 / 4); break;
    default: break;
  }
}

void cDisArmPil::DrawStirrupSymbol(TPoint P, int32_t a) {
  const int32_t T1 = textHeights[1];
  SetBrush(BrushClear, cr::kWhite);
  // Fill is suspended here too, for the same reason as with the circular symbol.
  const uint8_t f = fill;
  fill = 0;
  DrawRectangle(P, Add(P, 2 * a, 3 * T1 / 4));
  fill = f;
  const int32_t k = (3 * T1 / 4) / 9;
  // Two parallel strokes at 45 degrees stand for the hook ends at the lower right corner.
  DrawLine(Add(P, 2 * a - 3 * k, 4 * k), Add(P, 2 * a, k));
  DrawLine(Add(P, 2 * a - 4 * k, 3 * k), Add(P, 2 * a - k, 0));
}

// Draws a tie along x when dx is not 0, otherwise along y, with hooks a ninth of its length at
// both ends.
void cDisArmPil::DrawTieSymbol(TPoint P, int32_t dx, int32_t dy) {
  DrawLine(P, Add(P, dx, dy));
  const int32_t k = (dx != 0 ? dx : dy) / 9;
  if (dx != 0) {
    DrawLine(Add(P, k, k), P);
    DrawLine(Add(P, dx - k, -k), Add(P, dx, 0));
  } else {
    DrawLine(Add(P, k, k), P);
    DrawLine(Add(P, -k, dy - k), Add(P, 0, dy));
  }
}

// ---- check histograms ----

void cDisArmPil::DrawChecks() {
  CPrgPil design;
  const LevelDesignRecord& data = design.LevelDesignData(storey.toLevel);
  // Clamped because the limit state indexes the state arrays of the zones as well as the table.
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  if (ls >= LimitStateTable.Capacity()) return;
  if (LimitStateTable[ls].strengthCheck) {
    DrawResistanceChecks(1);
    DrawResistanceChecks(0);
    DrawCheckLegend(data);
  }
  if (LimitStateTable[ls].stressCheck) {
    DrawStressChecks(1, data);
    DrawStressChecks(0, data);
    DrawCheckLegend(data);
  }
}

// Besides finding the zone this sets the DXF layers for the crosses, so it must be called before
// drawing. Null means that there is no stack or that the zone was skipped.
const ColumnStackZone* cDisArmPil::CheckedZone(int end) {
  const cGeoPil* g = Stack();
  if (!g) return nullptr;
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(Z + end)];
  if (zone.flags & ZoneSkipped) return nullptr;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = cr::LayerStresses;
  return &zone;
}

void cDisArmPil::DrawResistanceChecks(int end) {
  const ColumnStackZone* zone = CheckedZone(end);
  if (!zone) return;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  // The states of both ends are passed along with the zone's own, whichever end is drawn.
  const cr::ColumnResistanceCross v =
      cr::ResistanceCrossOf(zone->states[ls], GeoPil->zones[static_cast<size_t>(Z)].states[ls],
                            GeoPil->zones[static_cast<size_t>(Z + 1)].states[ls], checkKind);
  const TPoint origin = end ? headHistogram : footHistogram;
  // The centre lies 5 units of H / 10 right of the origin, the same geometry that the click
  // look-up uses for the arms.
  cr::DrawResistanceCross(*this, Add(origin, 5 * (H / 10), 0), H / 10, v, checkKind);
}

// Shared by the crosses and the legend, so the limits printed are those the bars are drawn
// against.
void cDisArmPil::StressLimits(const LevelDesignRecord& data, int ls, double& concrete, double& steel) const {
  concrete = (checkKind == 1 ? data.shearBase[ls] : data.concreteCompression[ls]) * 100;
  steel = (checkKind == 1 ? data.stirrupSteel[ls] : data.barSteel[ls]) * 100;
}

void cDisArmPil::DrawStressChecks(int end, const LevelDesignRecord& data) {
  const ColumnStackZone* zone = CheckedZone(end);
  if (!zone) return;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  double Lc = 0, Ls = 0;
  StressLimits(data, ls, Lc, Ls);
  const cr::ColumnStressCross v =
      cr::StressCrossOf(zone->states[ls], GeoPil->zones[static_cast<size_t>(Z)].states[ls],
                        GeoPil->zones[static_cast<size_t>(Z + 1)].states[ls], checkKind, Lc, Ls);
  const TPoint origin = end ? headHistogram : footHistogram;
  cr::DrawStressCross(*this, Add(origin, 5 * (H / 10), 0), H / 10, v, checkKind);
}

void cDisArmPil::DrawCheckLegend(const LevelDesignRecord& data) {
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = cr::LayerStresses;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  const bool resistance = ls < LimitStateTable.Capacity() && LimitStateTable[ls].strengthCheck;
  const int32_t T3 = textHeights[3];
  const int32_t x0 = legendPoint.x, top = legendPoint.y + Hl / 2, bottom = legendPoint.y - Hl / 2;
  // Eleven parts hold two squares of 4 with gaps of 1 above, between and below. With Hl = 160, k
  // is 14.
  const int32_t k = (top - bottom) / 11;
  DrawText(0, "V. " + LoadResString(10350 + checkKind), {x0 + H / 2, headHistogram.y + H / 2 + 3 * T3},
           AlignCentre, T3, cr::kBlue);
  DrawText(0, "C. " + LoadResString(10320 + ls), {x0 + H / 2, headHistogram.y + H / 2 + 2 * T3}, AlignCentre, T3,
           cr::kBlue);
  TPoint box[4];
  auto square = [&](int32_t y0, int type) {
    box[0] = {x0 + k, y0};
    box[1] = {x0 + 5 * k, y0};
    box[2] = {x0 + 5 * k, y0 - 4 * k};
    box[3] = {x0 + k, y0 - 4 * k};
    cr::FillCheckBar(*this, box, type, checkKind);
  };
  square(top - k, resistance ? 2 : 1);
  square(top - 6 * k, resistance ? 3 : 0);
  // The labels start one part to the right of the squares; the first stands on the lower edge of
  // the upper square.
  const TPoint P1{x0 + 6 * k, top - 5 * k}, P2{x0 + 6 * k, bottom + k};
  const int32_t S = 4 * k;
  if (resistance) {
    DrawText(0, checkKind == 1 ? "T" : "M", P1, AlignBottom, S, cr::kBlack);
    DrawText(0, checkKind == 1 ? "Tu" : "Mu", P2, AlignBottom, S, cr::kBlack);
    return;
  }
  double Lc = 0, Ls = 0;
  StressLimits(data, ls, Lc, Ls);
  const int32_t w1 = DrawTextPair(0, checkKind == 1 ? "t" : "s", P1, "c", "GreekS", "Arial", S, 2 * k, AlignBottom,
                                  cr::kBlack);
  const int32_t w2 = DrawTextPair(0, "s", P2, checkKind == 1 ? "st" : "f", "GreekS", "Arial", S, 2 * k, AlignBottom,
                                  cr::kBlack);
  // Both limits start at the same x, a quarter beyond the wider symbol: widths of 40 and 56 give
  // 70.
  const int32_t Y = 5 * std::max(w1, w2) / 4;
  char text[32];
  std::snprintf(text, sizeof text, " max %4.1f", Lc);
  DrawText(0, text, Add(P1, Y, 0), AlignBottom, S, cr::kBlack);
  std::snprintf(text, sizeof text, " max %4.0f", Ls);
  DrawText(0, text, Add(P2, Y, 0), AlignBottom, S, cr::kBlack);
}
