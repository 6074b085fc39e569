/*
 * Draws a beam line in elevation with its reinforcement: outline, column lines, bars in place and
 * pulled out into a schedule below, stirrups, and optional sections and check diagrams. The
 * geometry is read from the shared BeamLineGeometry through Line(), which gives null when there is
 * nothing to draw. Draw and ComputeExtents both load the options and then run Layout, which sets
 * the rows that the drawing steps use. Layout in turn runs ScheduleLayout, whose offsets place the
 * scheduled bars and their labels.
 */
#include "rebardrawing/beams/beam_rebar_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "design/beams/beam_line.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"
#include "rebardrawing/beams/beam_rebar_style.h"

cDisArmTrv* BeamViewDrawing = nullptr;

namespace beamrebar {

std::string Format(const char* format, int a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

// The point at distance along the line and normal to its left; for a line running left to right a
// negative normal goes below it. The direction must have unit length for both to be true lengths.
// Direction (1, 0), distance 100 and normal -50 give the start moved by (100, -50).
TPoint Along(const LineSegment& line, double distance, double normal) {
  return {TruncToInt32(line.start.x + distance * line.dirX - normal * line.dirY),
          TruncToInt32(line.start.y + distance * line.dirY + normal * line.dirX)};
}

double Distance(TPoint a, TPoint b) {
  // Widened to double before subtracting, so that coordinates far apart cannot overflow 32 bits.
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The zone length is left out on purpose of the test: zones of different length but equal legs,
// diameter and spacing count as the same, which is what makes a span uniform in PlanSpanStirrups.
bool SameStirrups(const BeamStirrupZone& a, const BeamStirrupZone& b) {
  return a.legs == b.legs && a.diameter == b.diameter && a.spacing == b.spacing;
}

}  // namespace beamrebar

using namespace beamrebar;

// ---- construction ------------------------------------------------------------

cDisArmTrv::cDisArmTrv(int viewHeight, int viewWidth) : cDisArm(viewHeight, viewWidth, DrawingBeamReinf, false) {
  ComputeExtents();
  ZoomExtents(2);
  AlignEdge(1);
}

cDisArmTrv::cDisArmTrv(Sheet, int32_t scaleDenominator, double res, uint8_t flag, SheetSize* size, bool found)
    : cDisArm(Sheet{}, scaleDenominator, res, DrawingBeamReinf, false, flag) {
  // Must be set before the extents are computed: Line() gives null for a missing element, and
  // ComputeExtents then takes the extents for no element.
  elementMissing = found ? 0 : 1;
  ComputeExtents();
  if (size) *size = SheetExtents(false);
}

cDisArmTrv::~cDisArmTrv() { ReleaseViewDrawing(BeamViewDrawing, this); }

// The common gate of the drawing methods: besides a built geometry it asks for at least one span
// and one node. It reads the global anew at each call, so the result should not be kept across a
// change of BeamLineGeometry.
const cGeoTrv* cDisArmTrv::Line() const {
  if (elementMissing) return nullptr;
  const cGeoTrv* line = BeamLineGeometry;
  return line && line->built && line->spanCount > 0 && line->nodeCount > 0 ? line : nullptr;
}

void cDisArmTrv::AlignEdge(int side) {
  if (side == 0) return;
  ComputeExtents();
  AlignExtents(side);
}

// ---- options and layout ----------------------------------------------------------

void cDisArmTrv::LoadOptions() {
  innerSpacing = DrawingPageSettings.innerSpacing;
  checkKind = OptionWord(17) == 1 ? 1 : 0;
  globalDimensions = OptionByte(49);
  detailedDimensions = OptionByte(50);
  sectionDimensions = OptionByte(51);
  outlineShown = OptionByte(55);
  barSchedule = OptionByte(56);
  stirrupSchedule = OptionByte(57);
  longitudinalBars = OptionByte(58);
  stirrupsShown = OptionByte(59);
  crossSections = OptionByte(60);
  fill = 1;
  fontFace = DrawingFontFace(OptionWord(8));
  // Without optionsFlag the title is forced on and the check diagrams off, whatever options 48 and
  // 61 say. With it, the diagrams also need the project's elastic flag.
  if (optionsFlag) {
    titleShown = OptionByte(48);
    checkDiagrams = OptionByte(61) && ProjectStateFlags.flag[FlagElastic] ? 1 : 0;
  } else {
    titleShown = 1;
    checkDiagrams = 0;
  }
}

// Derives the rows from the text heights and the line's extents. LoadOptions must have run, since
// innerSpacing and checkDiagrams are read here. dimensionOffset and bandReserve must be set before
// ScheduleLayout is called, because it starts the schedule below the soffit by their sum.
void cDisArmTrv::Layout() {
  const cGeoTrv* line = Line();
  const int32_t h0 = textHeights[0], h1 = textHeights[1], h2 = textHeights[2], h3 = textHeights[3];
  const int32_t ymax = line ? line->extentMaxY : 0, xmax = line ? line->extentMaxX : 0;
  // The larger of two clearances: h1 = 100, h2 = 80 and innerSpacing = 200 give max(530, 600) =
  // 600.
  dimensionOffset = std::max(h1 + h2 + 350, innerSpacing + h1 + 300);
  bandReserve = h3 + innerSpacing + h1;
  textRowY = ymax + h3 + h1;
  // The two bands of 600 of the check diagrams stand clear above the section
  // texts of the spans, which rise from 1.5 h2 over the text row to h1 above
  // that: the lower band's foot lies h3 over their tops.
  checkBaseY = textRowY + h2 + (checkDiagrams ? h2 / 2 + h1 + h3 + 1200 : 0);
  titleY = checkBaseY + h3 + h1 + h0;
  // ScheduleLayout returns the lowest bar point, and two small text heights are left below it.
  scheduleBottomY = (line ? ScheduleLayout() : 0) - 2 * h2;
  sectionAreaX = xmax + 5 * innerSpacing + h3;
  sectionAreaY = textRowY;
}

// Starts from the outline and lets the shown parts widen the box; the later steps can't shrink it.
// TextWidth measures in the font selected last, so a SelectFont with the right height has to come
// before it.
void cDisArmTrv::ComputeExtents() {
  const cGeoTrv* line = Line();
  if (!line) {
    NoElementExtents();
    return;
  }
  LoadOptions();
  UpdateStyleSizes();
  Layout();
  const int32_t h0 = textHeights[0], h1 = textHeights[1], h2 = textHeights[2];
  int32_t xmin = line->extentMinX - h2, ymin = line->extentMinY - h2, xmax = line->extentMaxX, ymax = textRowY;
  if (crossSections) {
    const SectionRows rows = SectionLayout();
    SelectFont(0, TruncToInt32(h1 * xScale));
    const int32_t w = TextWidth("Sez.A-A");
    xmax = std::max(xmax, sectionAreaX + std::max(rows.rowWidth, w) + innerSpacing);
    ymin = std::min(ymin, sectionAreaY - rows.areaHeight);
  }
  if (titleShown) {
    SelectFont(0, TruncToInt32(h0 * xScale));
    // The width comes from a sample title, not the real one, so the extents do not change with the
    // frame's number.
    xmax = std::max(xmax, line->extentMinX + TextWidth("Telaio 10 al livello 10"));
    // The title stands on its baseline: its letters rise one height above.
    ymax = std::max(ymax, titleY + h0);
  }
  if (barSchedule) ymin = std::min(ymin, scheduleBottomY - 50);
  if (checkDiagrams) {
    SelectFont(0, TruncToInt32(h2 * xScale));
    const int32_t w1 = TextWidth(" 1900 ");
    SelectFont(0, TruncToInt32(h1 * xScale));
    const int32_t w2 = TextWidth(" QUASI PERM.");
    xmin = std::min(xmin, line->extentMinX - h1 - w1 - 50);
    xmax = std::max(xmax, line->extentMaxX + h1 + w1 + w2);
    ymax = std::max(ymax, checkBaseY + h2 + 50);
  }
  extents[0] = xmin;
  extents[1] = ymin;
  extents[2] = xmax;
  extents[3] = ymax;
}

// ---- Draw ------------------------------------------------------------------------

bool cDisArmTrv::Draw() {
  // Returns false, with the canvas cleared, when there is no line. Otherwise the options come
  // before Layout, and Layout before the drawing steps, which read its rows and the schedule
  // offsets.
  const cGeoTrv* line = Line();
  if (!line) {
    ClearCanvas();
    return false;
  }
  LoadOptions();
  BeginDraw();
  Layout();
  if (titleShown) {
    char title[64];
    std::snprintf(title, sizeof title, "Telaio %d al livello %d", line->frame + 1, static_cast<int>(line->level));
    DrawText(0, title, {line->extentMinX, titleY}, AlignLeft + AlignBaseline, textHeights[0], kBlue);
    if (output == OutputSheet)
      DrawText(0, Format("Scala 1:%d", scale), {line->extentMinX, titleY - textHeights[0]}, AlignLeft + AlignBaseline,
               textHeights[1], kBlue);
  }
  DrawOutline();
  DrawColumnLines();
  DrawBars();
  DrawSections();
  DrawStirrups();
  if (checkDiagrams && line->nodeCount >= 2) {
    // Called on the global because Line() hands out a const pointer; line points to the same
    // object.
    BeamLineGeometry->EnsureChecked();
    // Clamped to the known limit states first, then compared with the table's capacity, which may
    // be smaller.
    const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
    if (ls < LimitStateTable.Capacity()) {
      if (LimitStateTable[ls].stressCheck) DrawStressDiagram();
      if (LimitStateTable[ls].strengthCheck) DrawStrengthDiagram();
    }
  }
  if (output == OutputScreen) ClearMargins();
  return true;
}

void cDisArmTrv::DrawOutline() {
  const cGeoTrv* line = Line();
  if (!line || !outlineShown) return;
  // The layers are members that stay in force until changed, so the drawing steps set their own
  // before they draw.
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerOutline;
  const int32_t h1 = textHeights[1], h2 = textHeights[2];
  SetPen(PenModeCopy, PenSolid, kBlue, 6);
  for (int n = 0; n < line->nodeCount; ++n) {
    const BeamNodeRecord& node = line->nodes[static_cast<size_t>(n)];
    // Bounded by the stored count and by the array size, so a count that is too large does not
    // read past the array.
    for (int k = 0; k < node.outlineCount && k < kFrameNodeOutline; ++k)
      DrawLine(node.outline[k].start, node.outline[k].end);
  }
  for (int s = 0; s < line->spanCount; ++s) {
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
    DrawLine(span.topLine.start, span.topLine.end);
    DrawLine(span.bottomLine.start, span.bottomLine.end);
    if (detailedDimensions && span.topLine.length > 100) {
      if (const SectionTypeRecord* t = SpanSection(*line, s)) {
        char text[48];
        // Sizes are divided by 10 with the remainder dropped. For b = 300 and h = 500 the plain
        // form gives 30x50; forma 1 or 2 with b1 = b2 = 200 adds the full width, (300 + 200 + 200)
        // / 10, as 30x50/70; forma 3 gives C.50, from the larger of the two.
        if (t->forma == 3)
          std::snprintf(text, sizeof text, "C.%d", std::max(t->b, t->h) / 10);
        else if (t->forma == 1 || t->forma == 2)
          std::snprintf(text, sizeof text, "%dx%d/%d", t->b / 10, t->h / 10, (t->b + t->b1 + t->b2) / 10);
        else
          std::snprintf(text, sizeof text, "%dx%d", t->b / 10, t->h / 10);
        // Both ends take their y from the text row, so the dimension is horizontal even over a
        // sloping span.
        const TPoint a{span.topLine.start.x, textRowY}, b{span.topLine.end.x, textRowY};
        DrawTextAlong(text, AlignCentre + AlignBottom, {a.x, a.y + h2 + h2 / 2}, {b.x, b.y + h2 + h2 / 2}, h1, kBlue);
        DrawDimension(h2, AlignCentre + AlignBottom, a, b, kGreen, kPurple, 1);
      }
    }
  }
  // Column-line numbers under the supports.
  if (detailedDimensions) {
    for (int n = 0; n < line->nodeCount; ++n) {
      const BeamNodeRecord& node = line->nodes[static_cast<size_t>(n)];
      const BeamNodeMember* column = line->FindColumnAtLineNode(node);
      if (!column) continue;
      const StubBox box = BoxOf(column->corners);
      DrawText(0, Format("%d", node.columnLine + 1), {(box.x0 + box.x1) / 2, box.low + h2 - dimensionOffset},
               AlignCentre + AlignTop, h1, kBlue);
    }
  }
  // Stubs of the members framing into the nodes.
  for (int n = 0; n < line->nodeCount; ++n) {
    const BeamNodeRecord& node = line->nodes[static_cast<size_t>(n)];
    for (int m = 0; m < node.memberCount && m < kFrameNodeMembers; ++m) {
      const BeamNodeMember& stub = node.members[m];
      if (!stub.member) continue;
      SetPen(PenModeCopy, stub.member->IsColumn() ? PenSolid : PenDash, kBlue, 6);
      // The long sides of the stub are drawn here and the edge between corners 2 and 3 is dotted
      // below; the edge between corners 0 and 1 is left open.
      DrawLine(stub.corners[0], stub.corners[3]);
      DrawLine(stub.corners[1], stub.corners[2]);
      SetPen(PenModeCopy, PenDot, kBlue, 6);
      DrawLine(stub.corners[2], stub.corners[3]);
    }
  }
}

void cDisArmTrv::DrawColumnLines() {
  const cGeoTrv* line = Line();
  if (!line) return;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerColumnLines;
  SetPen(PenModeCopy, PenSolid, kGrey, 1);
  for (int n = 0; n < line->nodeCount; ++n) {
    const BeamNodeRecord& node = line->nodes[static_cast<size_t>(n)];
    const BeamNodeMember* column = line->FindColumnAtLineNode(node);
    if (!column) continue;
    const StubBox box = BoxOf(column->corners);
    const int32_t soffit = std::min(node.bottomFaceLine.start.y, node.bottomFaceLine.end.y);
    // Starts below the lower of the column stub and the zone under the soffit. With the soffit at
    // 0, barCover 30, box.low at -500, h2 = 80 and h3 = 60 this is min(-500, -330) - 140 = -640.
    // From there the lines run to the foot of the schedule set by Layout.
    const int32_t top = std::min(box.low, soffit - (line->barCover + 300)) - textHeights[2] - textHeights[3];
    DrawLine({box.x0, scheduleBottomY}, {box.x0, top});
    DrawLine({box.x1, scheduleBottomY}, {box.x1, top});
  }
}

// ---- bars and schedule ------------------------------------------------------------

bool cDisArmTrv::InSchedule(const BeamBarGroup& group) {
  // ScheduleLayout and DrawBars must share this test, as groups it rejects keep offset 0.
  // Multiplicity counts for face 1 alone, and two points are the least that make a segment.
  return group.run && !(group.run->face == 1 && group.multiplicity <= 0) && group.pointCount >= 2;
}

// Copies the group's points in order, up to the 16 that the callers' arrays hold, and stops at the
// first index outside the stored array. With firstPoint 2 and pointCount 4 it copies points 2 to
// 5. The result may therefore be smaller than pointCount, and callers must go by it.
int cDisArmTrv::GroupPoints(const BeamBarGroup& group, TPoint* out) {
  int n = 0;
  for (int i = 0; i < group.pointCount && n < 16; ++i) {
    const int k = group.firstPoint + i;
    if (k < 0 || k >= kBarGroupPoints) break;
    out[n++] = group.points[k];
  }
  return n;
}

// Index of the longest segment, the first one on a tie. With fewer than two points it returns 0,
// so callers that read p[best + 1] must check n first.
int cDisArmTrv::MainSegment(const TPoint* p, int n) {
  int best = 0;
  double longest = -1;
  for (int i = 0; i + 1 < n; ++i) {
    const double d = Distance(p[i], p[i + 1]);
    if (d > longest) {
      longest = d;
      best = i;
    }
  }
  return best;
}

// Stacks the scheduled bars under the beam. The width is cut into columns of 250, each with a
// floor, below which the next bar must stay, and a pending low point of the group in hand. A group
// is moved down by one offset that clears the floor in the columns it covers, and then lowers the
// floor there. Groups are taken in stored order, so that order decides the stacking. Returns the
// lowest bar point, or the line's lower extent when nothing is scheduled.
int32_t cDisArmTrv::ScheduleLayout() {
  const cGeoTrv* line = Line();
  const int groups = line ? line->barGroupCount : 0;
  scheduleOffsets.assign(static_cast<size_t>(std::max(groups, 0)), 0);
  if (!line) return 0;
  const int32_t xmin = line->extentMinX, xmax = line->extentMaxX;
  const int count = std::max((xmax - xmin) / 250 + 2, 2);
  std::vector<int32_t> samples(static_cast<size_t>(2 * count));
  line->SoffitProfile(samples.data(), count, dimensionOffset + bandReserve);
  const int32_t h1 = textHeights[1], h2 = textHeights[2];
  int64_t lowest = INT32_MAX;
  for (int g = 0; g < groups; ++g) {
    const BeamBarGroup& group = line->barGroups[static_cast<size_t>(g)];
    if (!InSchedule(group)) continue;
    TPoint p[16];
    const int n = GroupPoints(group, p);
    const int main = MainSegment(p, n);
    const bool face2 = group.run->face == 2;
    int64_t offset = 0;
    int first = count, last = -1;
    for (int i = 0; i + 1 < n; ++i) {
      TPoint a = p[i], b = p[i + 1];
      if (a.x > b.x) std::swap(a, b);
      const double dx = static_cast<double>(b.x) - a.x, len = Distance(a, b);
      double label = i == main && globalDimensions ? h1 : 0, length = detailedDimensions ? h2 : 0;
      if (dx > 5 && len > 0) {
        // On a slope a text takes more vertical room, its height divided by the cosine. At 45
        // degrees a height of 100 takes about 141; the lower bound of 0.5 caps it at 200 for steep
        // segments. Nearly vertical ones, with dx up to 5, skip this.
        const double c = std::max(dx / len, 0.5);
        label /= c;
        length /= c;
      }
      // On the main segment the label stands above the bar and the length below it, the other way
      // round for face 2, as DrawBarLabels places them.
      const double above = face2 ? length : label, below = face2 ? label : length;
      const int k0 = std::clamp((a.x - xmin) / 250, 0, count - 1), k1 = std::clamp((b.x - xmin) / 250, 0, count - 1);
      const int steps = k1 - k0 + 1;
      for (int k = k0; k <= k1; ++k) {
        // The segment is shared out evenly over its columns, not cut at their borders. From column
        // 0 to column 3 there are 4 steps, and column 1 takes the part from 0.25 to 0.5.
        const double t0 = static_cast<double>(k - k0) / steps, t1 = static_cast<double>(k - k0 + 1) / steps;
        const double y0 = a.y + (b.y - a.y) * t0, y1 = a.y + (b.y - a.y) * t1;
        const double high = std::max(y0, y1), low = std::min(y0, y1);
        int32_t& floor = samples[static_cast<size_t>(2 * k)];
        int32_t& pending = samples[static_cast<size_t>(2 * k + 1)];
        // The shift that brings the top of the bar, with its text, down to the floor. Floor -1000,
        // high -200 and above 100 give -900. The smallest value over the columns wins, since the
        // group moves as a whole.
        offset = std::min<int64_t>(offset, static_cast<int64_t>(floor - above - high));
        pending = std::min(pending, TruncToInt32(low - below));
      }
      first = std::min(first, k0);
      last = std::max(last, k1);
    }
    offset = std::min<int64_t>(offset, 0);
    const int32_t o = TruncToInt32(static_cast<double>(offset));
    scheduleOffsets[static_cast<size_t>(g)] = o;
    for (int k = first; k <= last && k < count; ++k) {
      int32_t& floor = samples[static_cast<size_t>(2 * k)];
      int32_t& pending = samples[static_cast<size_t>(2 * k + 1)];
      // Done in a second pass because the offset is final only after the last segment. Offset
      // -900, pending -280 and innerSpacing 200 give a new floor of -1380. A pending value of
      // 1000000 means that the group left this column alone, and its floor stays.
      if (pending < 1000000) floor = TruncToInt32(static_cast<double>(o) + pending - innerSpacing);
      pending = 1000000;
    }
    for (int i = 0; i < n; ++i) lowest = std::min<int64_t>(lowest, static_cast<int64_t>(p[i].y) + o);
  }
  return lowest == INT32_MAX ? line->extentMinY : TruncToInt32(static_cast<double>(lowest));
}

void cDisArmTrv::DrawGroupPolyline(const TPoint* p, int n, int32_t diameter, uint32_t colour) {
  SetPen(PenModeCopy, PenSolid, colour, diameter);
  DrawPolyline(p, n);
}

void cDisArmTrv::DrawBars() {
  const cGeoTrv* line = Line();
  if (!line) return;
  const BeamReinfRecord* record = line->ReinforcementRecord();
  currentRun = nullptr;
  // Flux.beamBar counts from 1; 0 or a number past the run count selects no bar.
  if (record && Flux.beamBar >= 1 && Flux.beamBar <= record->runCount) currentRun = &BeamRuns(*record)[Flux.beamBar - 1];
  savedPointCount = 0;
  const bool screen = output == OutputScreen;
  // The offsets are indexed by group below, so they are made anew when their number does not match
  // the line's groups.
  if (scheduleOffsets.size() != static_cast<size_t>(std::max<int>(line->barGroupCount, 0))) ScheduleLayout();
  if (outlineShown && longitudinalBars) {
    dxfLineLayer = dxfHatchLayer = LayerBeamBars;
    dxfTextLayer = LayerBarTexts;
    for (int g = 0; g < line->barGroupCount; ++g) {
      const BeamBarGroup& group = line->barGroups[static_cast<size_t>(g)];
      if (!group.run) continue;
      TPoint p[16];
      const int n = GroupPoints(group, p);
      const bool current = screen && group.run == currentRun;
      // The first group of the selected run, unless on face 1, is set aside and drawn after the
      // others, so that bars drawn later do not cover its red. Further groups of that run are
      // drawn red in their turn.
      if (current && savedPointCount == 0 && group.run->face != 1) {
        std::copy(p, p + n, savedPolyline);
        savedPointCount = n;
        savedDiameter = group.run->diameter;
        continue;
      }
      DrawGroupPolyline(p, n, group.run->diameter, current ? kRed : kBlack);
    }
  }
  if (barSchedule) {
    for (int g = 0; g < line->barGroupCount; ++g) {
      const BeamBarGroup& group = line->barGroups[static_cast<size_t>(g)];
      if (!InSchedule(group)) continue;
      dxfLineLayer = dxfHatchLayer = LayerScheduleBars;
      dxfTextLayer = LayerBarTexts;
      TPoint p[16];
      const int n = GroupPoints(group, p);
      const int32_t o = scheduleOffsets[static_cast<size_t>(g)];
      for (int i = 0; i < n; ++i) p[i].y += o;
      DrawGroupPolyline(p, n, group.run->diameter, screen && group.run == currentRun ? kRed : kBlack);
      DrawBarLabels(g);
    }
  }
  if (savedPointCount > 0) {
    // The schedule may have changed the layers in between, so the layer of the bars in place is
    // set again.
    dxfLineLayer = dxfHatchLayer = LayerBeamBars;
    DrawGroupPolyline(savedPolyline, savedPointCount, savedDiameter, kRed);
  }
}

std::string cDisArmTrv::BarLabel(int count, int diameter, int32_t lengthMm) {
  char text[64];
  // Four bars of diameter 16 and length 3250 give 4, the diameter sign, 16 and then (325).
  std::snprintf(text, sizeof text, "%d%c%d (%d)", count, kDiameterSign, diameter, lengthMm / 10);
  return text;
}

// Rounds to the nearest centimetre by adding half of one before truncating: 1234 gives 123 and
// 1236 gives 124.
int32_t cDisArmTrv::SegmentCentimetres(double length) { return TruncToInt32((length + 5) * 0.1); }

// Writes the texts of one scheduled bar, at the offset ScheduleLayout gave it. The group must have
// a run, which DrawBars ensures by testing InSchedule first.
void cDisArmTrv::DrawBarLabels(int g) {
  const cGeoTrv* line = Line();
  if (!line || g < 0 || g >= line->barGroupCount) return;
  const BeamBarGroup& group = line->barGroups[static_cast<size_t>(g)];
  const BeamBarRun& run = *group.run;
  TPoint p[16];
  const int n = GroupPoints(group, p);
  if (n < 2) return;
  const int32_t o = g < static_cast<int>(scheduleOffsets.size()) ? scheduleOffsets[static_cast<size_t>(g)] : 0;
  for (int i = 0; i < n; ++i) p[i].y += o;
  const int main = MainSegment(p, n);
  const bool side = run.face == 1, face2 = run.face == 2;
  // For face 1 the group stands for several rows: a barCount of 2 with multiplicity 3 is labelled
  // as 6 bars.
  const int count = side ? group.barCount * std::max<int>(group.multiplicity, 1) : group.barCount;
  TPoint a = p[main], b = p[main + 1];
  // Ordered left to right for the text; main was found before this and still refers to the order
  // in p.
  if (a.x > b.x) std::swap(a, b);
  const int alignment = face2 ? AlignCentre + AlignTop : AlignCentre + AlignBottom;
  if (globalDimensions)
    DrawTextAlong(BarLabel(count, run.diameter, group.length), alignment, a, b, textHeights[1], kBlue);
  if (detailedDimensions) {
    TPoint mark = group.labelPoint;
    const bool hasMark = mark.x != kNoLabel;
    if (hasMark) mark.y += o;
    for (int i = 0; i + 1 < n; ++i) {
      TPoint s = p[i], e = p[i + 1];
      if (s.x > e.x) std::swap(s, e);
      const bool isMain = i == main;
      // The length goes on the other side of the main segment from the label.
      const bool below = isMain ? !face2 : face2;
      // The mark lies on the segment when its x is strictly between the ends and the way through
      // it is less than 2 longer than the direct one. For ends (0, 0) and (1000, 0) a mark at
      // (500, 10) makes the way about 0.2 longer and passes. A vertical segment can't pass the
      // test on x.
      const bool onSegment =
          hasMark && mark.x > std::min(s.x, e.x) && mark.x < std::max(s.x, e.x) &&
          std::abs(Distance(s, mark) + Distance(mark, e) - Distance(s, e)) < 2.0;
      if (onSegment) {
        const bool wasFill = fill;
        fill = 1;
        FillEllipse(40, 40, mark, kBlack, kBlack, 0);
        fill = wasFill;
        // A marked segment gets two lengths, one on either side of the dot. The pitch of side bars
        // goes with the first part alone, so that it is not written twice.
        DrawSegmentLength(s, mark, isMain && side, g, below);
        DrawSegmentLength(mark, e, false, g, below);
      } else {
        DrawSegmentLength(s, e, isMain && side, g, below);
      }
    }
  } else if (globalDimensions && side) {
    DrawTextAlong(Format("(par/%d)", count), face2 ? AlignCentre + AlignBottom : AlignCentre + AlignTop, a, b,
                  textHeights[2], kGreen);
  }
}

void cDisArmTrv::DrawSegmentLength(TPoint a, TPoint b, bool mainSideSegment, int g, bool below) {
  const int32_t cm = SegmentCentimetres(Distance(a, b));
  const int32_t h2 = textHeights[2];
  // Lengths too small for their text are left out: with h2 = 80 the limit is 80 / 30 = 2, so 2 cm
  // and less are not written.
  if (cm <= h2 / 30) return;
  if (a.x > b.x) std::swap(a, b);
  std::string text = Format("%d", cm);
  if (mainSideSegment) {
    const cGeoTrv* line = Line();
    const BeamBarGroup& group = line->barGroups[static_cast<size_t>(g)];
    // The depth of the span the run starts in, as the line was built: the
    // zone's own height is filled only while the bars are checked, so that
    // a sheet, a DXF file or a view after a change would read 0 there.
    const int z = group.run->firstZone - 1;
    int32_t height = 0;
    if (z >= 0 && z < line->zoneCount) {
      const int span = line->zones[static_cast<size_t>(z)].span;
      if (span >= 0 && span < line->spanCount) height = line->spans[static_cast<size_t>(span)].depth;
    }
    // Half of the run's bars divide the height into one gap more than their number. Height 600 and
    // count 4 give 600 / 3 / 10 = 20. When the zone or its span is out of range the height stays
    // 0, and so does the pitch.
    const int32_t pitch = height / (group.run->count / 2 + 1) / 10;
    char t[64];
    std::snprintf(t, sizeof t, "%d (par/%d)", cm, pitch);
    text = t;
  }
  DrawTextAlong(text, AlignCentre + (below ? AlignTop : AlignBottom), a, b, h2, kGreen);
}

// ---- stirrups in elevation ---------------------------------------------------------

SpanStirrupPlan cDisArmTrv::PlanSpanStirrups(const cGeoTrv& line, int s) {
  // Places the stirrups of span s as distances from the start of its clear length, in three zones
  // stored at 3s, 3s + 1 and 3s + 2. An early return leaves stations empty, and DrawSpanStirrups
  // skips the empty zones.
  SpanStirrupPlan plan;
  const BeamStirrupZone* zones = StirrupZones(line);
  if (!zones || s < 0 || s >= line.spanCount || 3 * s + 2 >= line.zoneCount) return plan;
  BeamStirrupZone z[3] = {zones[3 * s], zones[3 * s + 1], zones[3 * s + 2]};
  // A spacing below 0 comes only from a damaged record: as 0, no stirrups.
  for (BeamStirrupZone& k : z)
    if (k.spacing <= 0) return plan;
  const int32_t L = line.spans[static_cast<size_t>(s)].clearLength;
  plan.clearLength = L;
  if (L <= 0) return plan;
  plan.uniform = SameStirrups(z[0], z[1]) && SameStirrups(z[1], z[2]);
  // In a uniform span the end zones get no length, and the middle zone covers the whole of it.
  int64_t left = plan.uniform ? 0 : std::max<int16_t>(z[0].length, 0);
  int64_t right = plan.uniform ? 0 : std::max<int16_t>(z[2].length, 0);
  if (left + right > L) {
    // End zones that together exceed the span shrink in proportion: lengths of 2000 and 2000 in a
    // span of 2000 become 1000 and 1000, and nothing remains for the middle.
    const double f = static_cast<double>(L) / static_cast<double>(left + right);
    left = static_cast<int64_t>(left * f);
    right = static_cast<int64_t>(right * f);
  }
  plan.zoneLength[0] = static_cast<int32_t>(left);
  plan.zoneLength[2] = static_cast<int32_t>(right);
  if (!plan.uniform) {
    // Runs on to the first station at or past the zone's end: length 500 and spacing 200 give 0,
    // 200, 400 and 600, while length 400 stops at 400. The right zone does the same, measured back
    // from the span's end.
    for (int64_t k = 0; k * z[0].spacing < left + z[0].spacing; ++k) plan.stations[0].push_back(static_cast<int32_t>(k * z[0].spacing));
    for (int64_t k = 0; k * z[2].spacing < right + z[2].spacing; ++k)
      plan.stations[2].push_back(static_cast<int32_t>(L - k * z[2].spacing));
  }
  const int64_t R = L - left - right;
  plan.zoneLength[1] = static_cast<int32_t>(R);
  const int64_t spacing = z[1].spacing;
  // Between two end zones a rest of at most one spacing needs no stirrups of its own. A uniform
  // span goes without them only if it is also no longer than 10.
  if (spacing >= R && (!plan.uniform || R <= 10)) return plan;
  // A remainder up to 10 is spread over the steps; a larger one adds a step, so the spacing drawn
  // becomes smaller. With spacing 200, R = 3005 gives 15 steps of 200, and R = 3050 gives 16 steps
  // of 190.
  int64_t n = R / spacing + (R % spacing > 10 ? 1 : 0);
  n = std::max<int64_t>(n, 1);
  const int64_t step = R / n;
  if (step <= 0) return plan;
  if (!plan.uniform) {
    // Both borders are left out, since the end zones have stirrups there. Truncating the step
    // loses less than n in total, so the limit R - n still excludes the last one: for R = 3050, 16
    // * 190 = 3040 is not below 3034.
    for (int64_t k = 1; k * step < R - n; ++k) plan.stations[1].push_back(static_cast<int32_t>(left + k * step));
  } else {
    const BeamSpanRecord& span = line.spans[static_cast<size_t>(s)];
    // The stirrup at 0 is left out where the line begins at a column, that is, with no span before
    // this one.
    const bool skipFirst = line.NodeHasColumn(span.startNode) && !span.previous;
    for (int64_t k = skipFirst ? 1 : 0; k * step < R + n; ++k) plan.stations[1].push_back(static_cast<int32_t>(k * step));
  }
  return plan;
}

void cDisArmTrv::DrawStirrups() {
  const cGeoTrv* line = Line();
  if (!line || !stirrupsShown || !outlineShown) return;
  dxfLineLayer = dxfHatchLayer = LayerBeamStirrups;
  dxfTextLayer = LayerStirrupTexts;
  for (int s = 0; s < line->spanCount; ++s) DrawSpanStirrups(s);
}

// Shortens a stirrup, p being its lower and q its upper end, where it meets a beam stub at an end
// node without a column. With p.y = 30, q.y = 470 and the stub's low edge at 300, q.y becomes 300.
// It does not go below p, so a stub lower than that leaves a single point.
void cDisArmTrv::ClipStirrupAtBeam(int s, TPoint& p, TPoint& q) const {
  const cGeoTrv* line = Line();
  if (!line) return;
  const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
  for (int end = 0; end < 2; ++end) {
    const int n = end ? span.endNode : span.startNode;
    if (n < 0 || n >= line->nodeCount || line->NodeHasColumn(n)) continue;
    const BeamNodeRecord& node = line->nodes[static_cast<size_t>(n)];
    for (int m = 0; m < node.memberCount && m < kFrameNodeMembers; ++m) {
      const BeamNodeMember& stub = node.members[m];
      if (!stub.member || !stub.member->IsBeam()) continue;
      // A crossing beam seen in section: keep the stirrup below its soffit.
      const StubBox box = BoxOf(stub.corners);
      if (p.x >= box.x0 && p.x <= box.x1 && q.y > box.low) q.y = std::max(p.y, box.low);
    }
  }
}

void cDisArmTrv::DrawSpanStirrups(int s) {
  const cGeoTrv* line = Line();
  const BeamStirrupZone* zones = line ? StirrupZones(*line) : nullptr;
  if (!zones) return;
  const SpanStirrupPlan plan = PlanSpanStirrups(*line, s);
  const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
  const LineSegment& base = span.bottomLine;
  const int32_t h2 = textHeights[2], h3 = textHeights[3];
  const int32_t sectionHeight = span.depth;
  for (int k = 0; k < 3; ++k) {
    if (plan.stations[k].empty()) continue;
    // A zone with stations has passed the index checks of PlanSpanStirrups, so this read is within
    // the stored zones.
    const BeamStirrupZone& z = zones[3 * s + k];
    const int32_t d = z.diameter;
    SetPen(PenModeCopy, PenSolid, kBlack, d);
    for (const int32_t x : plan.stations[k]) {
      TPoint p = Along(base, x, -d), q = Along(base, x, sectionHeight - 2 * line->barCover + d);
      ClipStirrupAtBeam(s, p, q);
      DrawLine(p, q);
    }
    if (!globalDimensions) continue;
    const int count = static_cast<int>(plan.stations[k].size());
    int32_t from = plan.stations[k].front(), to = plan.stations[k].back();
    // The middle stations may stop short of the zone's borders, so its dimension takes the borders
    // themselves. The end zones go by their first and last station.
    if (k == 1) {
      from = plan.uniform ? 0 : plan.zoneLength[0];
      to = plan.uniform ? plan.clearLength : plan.clearLength - plan.zoneLength[2];
    }
    // The right zone is counted back from the span's end, so its first station is the larger:
    // 5000, 4800, 4600, 4400.
    if (from > to) std::swap(from, to);
    const TPoint a = Along(base, from, -dimensionOffset), b = Along(base, to, -dimensionOffset);
    // The dimension goes with the stirrup texts.
    dxfLineLayer = dxfHatchLayer = LayerStirrupTexts;
    if (a != b) DrawDimension(h2, AlignCentre + AlignBottom, a, b, kGreen, kPurple, 1);
    // Put back before the next zone, whose stirrups belong on their own layer.
    dxfLineLayer = dxfHatchLayer = LayerBeamStirrups;
    char text[48];
    // The text gives the zone's stored spacing, not the step drawn: a uniform span of 3050 with
    // spacing 200 and no stirrup left out shows 17 stirrups at 190, marked /20.
    std::snprintf(text, sizeof text, "%d%c%d/%d", count, kDiameterSign, d, z.spacing / 10);
    DrawTextAlong(text, AlignCentre + AlignTop, {a.x, a.y - h3 / 4}, {b.x, b.y - h3 / 4}, h3, kPurple);
  }
}
