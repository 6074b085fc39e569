/*
 * Draws a column stack in elevation, with optional sections, stirrup shapes, histograms and a bar
 * schedule beside it. The stack comes from the shared GeoPil and the members from the frame
 * geometry table, seen along one of two view directions. LoadOptions must come first, because it
 * sets the frame index and position that the look-ups and Layout depend on. Layout then fixes the
 * limits and side columns, from which ComputeExtents derives the extents and Draw places its
 * parts. Storey i owns zones 2i and 2i + 1 throughout.
 */
#include "rebardrawing/stacks/stack_rebar_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

#include "analysis/frame/frame_geometry.h"
#include "design/base/design_base.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"

cDisArmPls* StackViewDrawing = nullptr;

std::string cDisArmPls::Format(const char* format, int a) {
  char text[64];
  // The format must take exactly one int; text beyond 63 characters is cut off.
  std::snprintf(text, sizeof text, format, a);
  return text;
}

double cDisArmPls::Distance(TPoint a, TPoint b) {
  // Widened to double before subtracting, so that points far apart cannot overflow 32 bits.
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// ---- construction ------------------------------------------------------------

cDisArmPls::cDisArmPls(int viewHeight, int viewWidth) : cDisArm(viewHeight, viewWidth, DrawingStackReinf, false) {
  // A square of 2000 stands in as the extents when ComputeExtents finds no stack or frame and
  // returns early.
  extents[0] = 0;
  extents[1] = 0;
  extents[2] = 2000;
  extents[3] = 2000;
  optionsFlag = 1;
  ComputeExtents();
  ZoomExtents(2);
  AlignEdge(1);
  Draw();
}

cDisArmPls::cDisArmPls(Sheet, int line, int32_t scaleDenominator, double res, uint8_t flag, SheetSize* size)
    : cDisArm(Sheet{}, scaleDenominator, res, DrawingStackReinf, false, flag) {
  extents[0] = 0;
  extents[1] = 0;
  extents[2] = 2000;
  extents[3] = 2000;
  // The selection has to precede ComputeExtents, which reads the current stack; a failure makes
  // Stack() return null, so the 2000 square is what the sheet gets.
  elementMissing = Flux.SelectColumnWithBars(line + 1) ? 0 : 1;
  ComputeExtents();
  if (size) *size = SheetExtents(false);
}

cDisArmPls::~cDisArmPls() { ReleaseViewDrawing(StackViewDrawing, this); }

void cDisArmPls::AlignEdge(int side) {
  if (side == 0) return;
  // Extents are refreshed first, so the alignment works on the present stack and options; side 0
  // skips both steps.
  ComputeExtents();
  AlignExtents(side);
}

// ---- look-ups ----------------------------------------------------------------------

const cGeoPil* cDisArmPls::Stack() const {
  if (elementMissing) return nullptr;
  const cGeoPil* g = GeoPil;
  // A non-null result guarantees at least one storey, which Layout relies on when it reads
  // storeys[0] without a test.
  return g && g->isValid && g->storeyCount > 0 && g->columnLine >= 0 ? g : nullptr;
}

const FrameGeometry* cDisArmPls::Frame() const {
  // The index is the one LoadOptions last stored, so calling this earlier would look up a stale
  // frame.
  if (frameIndex < 0 || frameIndex >= static_cast<int>(FrameGeometryTable.size())) return nullptr;
  return &FrameGeometryTable[static_cast<size_t>(frameIndex)];
}

const FrameMember* cDisArmPls::StoreyMember(int storey) const {
  const cGeoPil* g = Stack();
  const FrameGeometry* f = Frame();
  if (!g || !f || storey < 0 || storey >= g->storeyCount) return nullptr;
  const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(storey)];
  // Each storey has one member per frame direction; the view direction picks the one seen in this
  // elevation.
  return f->Member(viewDirection == 0 ? s.memberA : s.memberB);
}

int cDisArmPls::NodesPerLevel() const {
  // Nodes are numbered level by level, so this count is the stride between levels; 0 makes the
  // loops over the levels end at once.
  if (frameIndex < 0 || frameIndex >= FrameTable.Capacity()) return 0;
  return FrameTable[frameIndex].nNodes;
}

const ColumnStirrupRecord* cDisArmPls::Stirrups() const {
  const cGeoPil* g = Stack();
  if (!g || columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return nullptr;
  const ColumnReinfRecord& r = ColumnReinfTable[columnLine];
  // Two zones are needed per storey, six for three storeys. Rejecting a shorter record here lets
  // Draw index 2i and 2i + 1 without further tests.
  if (r.zoneCount < 2 * g->storeyCount) return nullptr;
  return ColumnStirrups(r);
}

const ColumnBarRun* cDisArmPls::RunOf(const ColumnBarGroup& g) const {
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return nullptr;
  const ColumnReinfRecord& r = ColumnReinfTable[columnLine];
  const ColumnBarRun* runs = ColumnRuns(r);
  // The run index stored in the group is checked against the record, so a group that outlived a
  // change of the runs yields null.
  return runs && g.run >= 0 && g.run < r.runCount ? &runs[g.run] : nullptr;
}

bool cDisArmPls::IsCurrentRun(const ColumnBarGroup& g) const {
  // The hub counts lines and bars from 1, the drawing from 0. Sheet output never has a current
  // run.
  return output == OutputScreen && Flux.columnLine == columnLine + 1 && Flux.columnBar == g.run + 1;
}

int32_t cDisArmPls::FacePosition(int zone, int face) const {
  const cGeoPil* g = Stack();
  // An unknown zone or face gives 0, which cannot be told apart from a face lying at 0.
  if (!g || zone < 0 || zone >= g->zoneCount || face < 0 || face > 3) return 0;
  return g->zones[static_cast<size_t>(zone)].faces[face].position;
}

bool cDisArmPls::WallOfLine(int line, int* a, int* b) {
  if (line < 0 || line >= ColumnLineTable.Capacity() || line >= Dimensions.nc) return false;
  // A positive value is a 1-based span number and makes the line part of a wall. If the number
  // exceeds the span table, the answer is still true, with both ends left at 0.
  const int span = ColumnLineTable[line].reserved36;
  if (span <= 0) return false;
  if (a) *a = 0;
  if (b) *b = 0;
  if (span <= SpanDefinitionTable.Capacity()) {
    if (a) *a = SpanDefinitionTable[span - 1].i;
    if (b) *b = SpanDefinitionTable[span - 1].j;
  }
  return true;
}

std::string cDisArmPls::Title(int line) {
  int a = 0, b = 0;
  char text[64];
  if (WallOfLine(line, &a, &b))
    std::snprintf(text, sizeof text, "Parete %d-%d", a, b);
  else
    std::snprintf(text, sizeof text, "Pilastrata %d ", line + 1);
  return text;
}

// ---- options and layout ----------------------------------------------------------

void cDisArmPls::LoadOptions() {
  innerSpacing = DrawingPageSettings.innerSpacing;
  checkKind = OptionWord(17) == 1 ? 1 : 0;
  globalLabels = OptionByte(49);
  detailedLengths = OptionByte(50);
  sectionDimensions = OptionByte(51);
  outlineShown = OptionByte(55);
  barSchedule = OptionByte(56);
  stirrupSchedule = OptionByte(57);
  barsInElevation = OptionByte(58);
  stirrupsInElevation = OptionByte(59);
  crossSections = OptionByte(60);
  barsInSections = OptionByte(61);
  // Anchored bars are an addition to the bars in sections, so this option counts only when that
  // one is on too.
  anchoredBarsInSections = OptionByte(62) && OptionByte(61) ? 1 : 0;
  orientationShown = OptionByte(64);
  fill = OptionByte(65);
  // The font face of word 8, as every other drawing takes it.
  fontFace = DrawingFontFace(OptionWord(8));
  // With the flag set, the user's title and histogram choices apply, and histograms also need the
  // elastic state flag. With it clear, the title is forced on and histograms off.
  if (optionsFlag) {
    titleShown = OptionByte(48);
    histograms = OptionByte(63) && ProjectStateFlags.flag[FlagElastic] ? 1 : 0;
  } else {
    titleShown = 1;
    histograms = 0;
  }
  const cGeoPil* g = Stack();
  // Without a stack the options above are still fresh, but the line, frame and face data keep
  // their former values.
  if (!g) return;
  columnLine = g->columnLine;
  storeyCount = g->storeyCount;
  barGroupCount = g->barGroupCount;
  viewDirection = g->elevationFrame == 1 ? 1 : 0;
  frameIndex = viewDirection == 0 ? g->frameA : g->frameB;
  framePosition = viewDirection == 0 ? g->nodeA : g->nodeB;
  const int16_t* sides = viewDirection == 0 ? g->sidesA : g->sidesB;
  // The mask keeps every index within 0 to 3, the range FacePosition accepts.
  for (int k = 0; k < 4; ++k) faceOrder[k] = static_cast<int16_t>(sides[k] & 3);
  faceOrder[4] = 4;
}

void cDisArmPls::Layout() {
  const cGeoPil* g = Stack();
  const FrameGeometry* frame = Frame();
  const int32_t T1 = textHeights[1], T2 = textHeights[2], T3 = textHeights[3];
  // Inverted limits let the first real corner replace them in the min and max steps below.
  xMin = 999999;
  xMax = -999999;
  yMin = 999999;
  yMax = -999999;
  xShift = 0;
  if (!g || !frame) {
    xMin = yMin = 0;
    xMax = yMax = 2000;
  } else {
    if (const FrameMember* m0 = StoreyMember(0)) {
      // The lowest storey's axis: through its foot node along the member.
      const FrameNode* foot = frame->Node(m0->startNode);
      const TPoint axisPoint = foot ? TPoint{foot->x, foot->y} : m0->corners[0];
      const TPoint c = m0->corners[0];
      const TPoint hit = IntersectLines(c, Vector2{0, 1}, axisPoint, Vector2{m0->dirCos, m0->dirSin});
      xShift = c.x - hit.x;
    }
    // The widest storey sets the room reserved for each side column of shapes and sections.
    int32_t widest = 0;
    faceLineOrigin = INT32_MAX;
    for (int i = 0; i < g->storeyCount; ++i) {
      const FrameMember* m = StoreyMember(i);
      if (!m) continue;
      faceLineOrigin = std::min(faceLineOrigin, m->corners[0].x);
      xMin = std::min(xMin, m->corners[0].x);
      xMax = std::max(xMax, m->corners[1].x);
      yMax = std::max(yMax, m->corners[2].y);
      yMin = std::min(yMin, m->corners[1].y);
      widest = std::max(widest, m->corners[1].x - m->corners[0].x);
    }
    const int footing = FindFootingOfColumnLine(*frame, columnLine);
    if (const FrameMember* f = frame->Member(footing)) {
      xMin = std::min(xMin, f->corners[0].x);
      xMax = std::max(xMax, f->corners[1].x);
      yMax = std::max(yMax, f->corners[2].y);
      yMin = std::min(yMin, f->corners[1].y);
    }
    // Beams are tracked apart from the column limits, because only a short stub of each will be
    // allowed to widen the drawing.
    int32_t beamRight = xMax, beamLeft = xMin;
    const int n = NodesPerLevel();
    for (int level = 0; level < Dimensions.nl && n > 0; ++level) {
      const int node = level * n + framePosition;
      const FrameNode* nd = frame->Node(node);
      if (!nd || nd->memberCount <= 0) continue;
      // A node with no column below or above does not belong to the stack, so its beams must not
      // affect the limits.
      if (FindColumnBelowNode(*frame, node) == kNoMember && FindColumnAboveNode(*frame, node) == kNoMember) continue;
      yMax = std::max(yMax, nd->y);
      yMin = std::min(yMin, nd->y);
      for (int k = 0; k < nd->memberCount && k < kFrameNodeMembers; ++k) {
        const FrameMember* b = frame->Member(nd->members[k]);
        if (!b || !b->IsBeam() || b->type == 0) continue;
        // A beam that starts at the node extends the right side; one that ends there extends the
        // left.
        if (b->startNode == node)
          beamRight = std::max({beamRight, b->corners[2].x, b->corners[3].x});
        else
          beamLeft = std::min({beamLeft, b->corners[0].x, b->corners[1].x});
        // Follows a sloping beam over 400 units, the longest stub shown, so that its cut end stays
        // inside the height.
        yMax = std::max(yMax, TruncToInt32(b->corners[0].y + b->dirSin * 400));
        yMin = std::min(yMin, TruncToInt32(b->corners[1].y + b->dirSin * 400));
      }
    }
    if (faceLineOrigin == INT32_MAX) faceLineOrigin = 0;
    yMin = std::min(yMin, g->storeys[0].bottomY) - 600;
    // Stubs are capped at 400. With xMin 1000, beamLeft -3000 and no shift, the new xMin is 1000 -
    // 400 = 600; with beamLeft 900 it is 900.
    xMin = xMin - xShift - std::min(xMin - beamLeft, 400);
    xMax = xMax + std::min(beamRight - xMax, 400) - xShift;
    sectionColumnX = crossSections ? xMin - widest - T2 - 2 * T3 - 200 : xMin;
    histogramColumnX = histograms ? sectionColumnX - T2 - 600 : sectionColumnX;
    middleStirrupX = endStirrupX = xMin;
    if (stirrupSchedule) {
      // Side columns are stacked leftwards. With widest 400 and T2 100, the middle shapes stand at
      // xMin - 700 and the end shapes another 700 further left.
      middleStirrupX = xMin - widest - T2 - 200;
      endStirrupX = middleStirrupX - widest - T2 - 200;
    }
  }
  if (!g || !frame) {
    sectionColumnX = histogramColumnX = middleStirrupX = endStirrupX = xMin;
  }
  stirrupDimensionX = stirrupDimensionX2 = xMax + 2 * T2;
  titlePoint = {xMin, yMax + 4 * T1};
  scheduleWidth = T1 + T2 + innerSpacing;
}

void cDisArmPls::ComputeExtents() {
  const cGeoPil* g = Stack();
  if (!g) return;
  LoadOptions();
  // Leaves the previous extents in place when the view has no frame geometry.
  if (!Frame()) return;
  UpdateStyleSizes();
  Layout();
  // Groups are brought up to date before the schedule columns are assigned and read, since those
  // are stored in the groups.
  GeoPil->UpdateBarGroups();
  barGroupCount = g->barGroupCount;
  extents[0] = std::min(endStirrupX, histogramColumnX);
  extents[1] = yMin;
  extents[2] = xMax;
  extents[3] = titlePoint.y;
  if (barSchedule) {
    AssignScheduleColumns();
    int largest = -1;
    for (int i = 0; i < g->barGroupCount; ++i) {
      const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(i)];
      if (b.placed) largest = std::max(largest, static_cast<int>(b.scheduleColumn));
    }
    // Columns count from 0, and one more width is kept as a gap: a largest column of 3 adds five
    // widths. With no placed bar, largest stays -1 and nothing is added.
    if (largest >= 0) extents[2] += (largest + 2) * scheduleWidth;
  }
}

// ---- Draw ------------------------------------------------------------------------

bool cDisArmPls::Draw() {
  // Results of the last drawing are dropped before any early return, so a failed draw leaves no
  // stale storey places behind.
  stirrupLinesDrawn = 0;
  storeyStirrupLines.clear();
  storeySections.clear();
  const cGeoPil* g = Stack();
  if (g) LoadOptions();
  if (!g || !Frame()) {
    ClearCanvas();
    return false;
  }
  CPrgPil design;
  BeginDraw();
  // Needs the options loaded above; every position used below comes from here.
  Layout();
  GeoPil->UpdateBarGroups();
  barGroupCount = g->barGroupCount;
  const int32_t T0 = textHeights[0], T1 = textHeights[1], T2 = textHeights[2], T3 = textHeights[3];
  if (titleShown) {
    dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerOutline;
    DrawText(0, Title(columnLine), titlePoint, AlignLeft + AlignTop, T0, kBlue);
    if (output == OutputSheet)
      DrawText(0, Format("Scala 1:%d", scale), {titlePoint.x, titlePoint.y - T0}, AlignLeft + AlignTop, T1, kBlue);
  }
  if (outlineShown) DrawElevation();
  const ColumnStirrupRecord* st = Stirrups();
  const FrameGeometry* frame = Frame();
  storeySections.assign(static_cast<size_t>(g->storeyCount), StoreyPlaces{});
  for (int i = 0; i < g->storeyCount; ++i) {
    // Gathers the bar groups of this storey's two zones before its shapes and sections are drawn.
    GeoPil->CollectBarGroups(2 * i, 2 * i + 1, true);
    const int32_t b = std::abs(FacePosition(2 * i, faceOrder[2]) - FacePosition(2 * i, faceOrder[3]));
    const FrameMember* m = StoreyMember(i);
    const FrameNode* lower = m ? frame->Node(m->startNode) : nullptr;
    const FrameNode* upper = m ? frame->Node(m->endNode) : nullptr;
    const int32_t headY = upper ? upper->y : g->storeys[static_cast<size_t>(i)].topY;
    const int32_t footY = lower ? lower->y : g->storeys[static_cast<size_t>(i)].bottomY;
    // Section positions keep half the section depth plus text room off the nodes. With headY 3000,
    // footY 0, b 300 and T3 75, yTop is 3000 - 150 - 150 - 100 = 2600 and yBottom is 400.
    const int32_t yTop = std::min(yMax + T2 + 150, headY) - b / 2 - 2 * T3 - 100;
    const int32_t yBottom = footY + b / 2 + 2 * T3 + 100;
    const int32_t yMiddle = (yBottom + yTop) / 2;
    const bool headFits = yTop >= yBottom;
    // The lower section needs more room than the upper. With b 300 and T3 75 the gap must reach
    // 360 + 375 = 735; a gap of 200 leaves only the upper one.
    const bool footFits = yTop - yBottom >= 1.2 * b + 5 * T3;
    // The last value combines the two tests: 0 for no section, 1 for the upper alone, 3 for both.
    storeySections[static_cast<size_t>(i)] = {yTop, yBottom, (headFits ? 1 : 0) + (footFits ? 2 : 0)};
    if (stirrupSchedule && footFits && st) {
      // Equal stirrups in both zones share one shape; otherwise each zone gets its own at the same
      // height.
      if (SameStirrups(st[2 * i], st[2 * i + 1])) {
        DrawStirrupShape(1, i, true, yMiddle);
      } else {
        DrawStirrupShape(0, i, false, yMiddle);
        DrawStirrupShape(1, i, false, yMiddle);
      }
    }
    if (crossSections) {
      if (headFits) DrawCrossSection(1, i, yTop);
      if (footFits) DrawCrossSection(0, i, yBottom);
    }
    if (histograms) {
      const LevelDesignRecord& record = design.LevelDesignData(g->storeys[static_cast<size_t>(i)].level);
      if (g->CheckPending()) {
        GeoPil->EnsureChecked();
        // Gathered again after the check, so that the histograms work on this storey's groups and
        // not on whatever the check left collected.
        GeoPil->CollectBarGroups(2 * i, 2 * i + 1, true);
      }
      // The hub's limit state is forced into range before it indexes the table, whose capacity is
      // then tested separately.
      const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
      if (ls < LimitStateTable.Capacity()) {
        if (LimitStateTable[ls].strengthCheck) {
          if (headFits) DrawResistanceHistogram(1, i, yTop);
          if (footFits) DrawResistanceHistogram(0, i, yBottom);
        }
        if (LimitStateTable[ls].stressCheck) {
          if (headFits) DrawStressHistogram(1, i, record, yTop);
          if (footFits) DrawStressHistogram(0, i, record, yBottom);
        }
      }
    }
  }
  // Columns must be assigned before DrawBars, and the level lines go first so that the bars are
  // painted over them.
  AssignScheduleColumns();
  DrawLevelLines();
  DrawBars();
  if (stirrupsInElevation) DrawStirrupsInElevation();
  if (orientationShown) DrawOrientation();
  // Comes last on screen, so that it also clears what the steps above drew into the margins.
  if (output == OutputScreen) ClearMargins();
  return true;
}

// ---- elevation -------------------------------------------------------------------

void cDisArmPls::DrawElevation() {
  const cGeoPil* g = Stack();
  const FrameGeometry* frame = Frame();
  if (!g || !frame) return;
  dxfLineLayer = LayerOutline;
  dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerOutlineTexts;
  SetPen(PenModeCopy, PenSolid, kBlue, 6);
  const TPoint shift{xShift, 0};
  // Member corners are in frame coordinates; each must lose xShift to agree with the limits, which
  // Layout has already shifted.
  auto at = [&](TPoint p) { return Sub(p, shift); };
  if (const FrameMember* f = frame->Member(FindFootingOfColumnLine(*frame, columnLine))) {
    TPoint corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = at(f->corners[k]);
    if (fill)
      FillPolygon(corners, 4, kBlue, kWhite, BrushSolid);
    else
      DrawPolygon(corners, 4);
  }
  const int n = NodesPerLevel();
  for (int level = 0; level < Dimensions.nl && n > 0; ++level) {
    // With 5 nodes per level and position 2, level 3 gives node 17.
    const int node = level * n + framePosition;
    const FrameNode* nd = frame->Node(node);
    if (!nd || nd->memberCount <= 0) continue;
    const int below = FindColumnBelowNode(*frame, node);
    const int above = FindColumnAboveNode(*frame, node);
    // Each node draws only the column below it, so no column is drawn twice on the way up.
    if (const FrameMember* c = frame->Member(below)) {
      SetPen(PenModeCopy, PenSolid, kBlue, 6);
      const TPoint ll = at(c->corners[0]), lr = at(c->corners[1]), ur = at(c->corners[2]), ul = at(c->corners[3]);
      if (c->type != 0 && c->kind == FrameMemberKind::WallColumn && n > 1) {
        // The inset grows as the scale shrinks, keeping the wall edge visibly off its neighbour:
        // an xScale of 0.25 gives 1 / 0.25 + 1 = 5. A zero scale is taken as 1 to avoid dividing
        // by it.
        const int32_t m = TruncToInt32(1 / (xScale != 0 ? std::fabs(xScale) : 1) + 1);
        DrawLine({ll.x + m, ll.y}, {ul.x + m, ul.y - m});
        DrawLine(lr, {ur.x, ur.y - m});
      } else if (c->type != 0) {
        DrawLine(ll, ul);
        DrawLine(lr, ur);
      }
      if (c->freeStart) DrawLine(ll, lr);
      if (c->freeEnd) DrawLine(ur, ul);
    }
    if (below == kNoMember && above == kNoMember) continue;
    for (int k = 0; k < nd->memberCount && k < kFrameNodeMembers; ++k) {
      const FrameMember* b = frame->Member(nd->members[k]);
      if (!b || !b->IsBeam() || b->type == 0) continue;
      const bool starts = b->startNode == node;
      const int32_t cutX = starts ? xMax : xMin;
      // Near corners at the node, far corners at the other end; the long
      // edges are 0-3 and 1-2.
      TPoint nearA = at(b->corners[starts ? 0 : 3]), farA = at(b->corners[starts ? 3 : 0]);
      TPoint nearB = at(b->corners[starts ? 1 : 2]), farB = at(b->corners[starts ? 2 : 1]);
      auto cut = [&](TPoint p, TPoint& q) {
        // Moves only a far end that lies past the limit. From (300, 3000) to (1900, 3400) with
        // cutX 700, t is 0.25 and the end becomes (700, 3100). Equal x values return early, which
        // avoids a division by zero.
        const bool beyond = starts ? q.x > cutX : q.x < cutX;
        if (!beyond || q.x == p.x) return;
        const double t = static_cast<double>(cutX - p.x) / (q.x - p.x);
        q = {cutX, TruncToInt32(p.y + t * (q.y - p.y))};
      };
      cut(nearA, farA);
      cut(nearB, farB);
      SetPen(PenModeCopy, PenSolid, kBlue, 6);
      // Five units of tolerance keep edges that end on the limit itself.
      auto inside = [&](TPoint p) { return p.x >= xMin - 5 && p.x <= xMax + 5; };
      if (inside(nearA) && inside(farA)) DrawLine(nearA, farA);
      if (inside(nearB) && inside(farB)) DrawLine(nearB, farB);
      SetPen(PenModeCopy, PenDot, kBlue, 6);
      // The dotted line joins the two far ends and marks where the beam is broken off.
      DrawLine(farA, farB);
    }
    SetPen(PenModeCopy, PenSolid, kBlue, 6);
    for (int k = 0; k < nd->outlineCount && k < kFrameNodeOutline; ++k)
      DrawLine(at(nd->outline[k].start), at(nd->outline[k].end));
  }
  // Level marks.
  const int32_t T3 = textHeights[3];
  // Integer division sets the mark sizes: T3 of 75 gives e = 50 and d = 25.
  const int32_t e = 2 * T3 / 3, d = 2 * T3 / 6;
  const int32_t x = TruncToInt32(xMin - 1.5 * e);
  SetPen(PenModeCopy, PenSolid, kBlue, 6);
  auto mark = [&](int32_t y) {
    DrawTriangle(-e, {x, y});
    DrawLine({x - d, y}, {x + d, y});
    char text[32];
    // Heights are printed in thousandths of the drawing unit, so 3200 reads "3.20".
    std::snprintf(text, sizeof text, "%.2f", y * 0.001);
    DrawText(0, text, {x, y + e}, AlignCentre + AlignBottom, e, kNavy);
  };
  for (int i = 0; i < g->storeyCount; ++i) {
    const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(i)];
    mark(s.bottomY);
    // A storey's top coincides with the next one's bottom mark, so only a storey without a
    // successor marks it, and only if the two marks would not crowd each other.
    if (s.next < 0 && s.topY - s.bottomY > e) mark(s.topY);
  }
}

void cDisArmPls::DrawLevelLines() {
  const cGeoPil* g = Stack();
  const FrameGeometry* frame = Frame();
  if (!g || !frame) return;
  dxfLineLayer = LayerStirrupShapes;
  dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerBarTexts;
  SetPen(PenModeCopy, PenSolid, kSilver, 1);
  const int n = NodesPerLevel();
  // Starts at the line's own first level, or at 0 when the line is outside the table; the loop
  // also raises a negative value to 0.
  const int first = columnLine < ColumnLineTable.Capacity() ? ColumnLineTable[columnLine].lf : 0;
  for (int level = std::max(0, first); level < Dimensions.nl && n > 0; ++level) {
    const int node = level * n + framePosition;
    const FrameNode* nd = frame->Node(node);
    if (!nd) continue;
    if (FindColumnBelowNode(*frame, node) == kNoMember && FindColumnAboveNode(*frame, node) == kNoMember) continue;
    // Lines run only across the schedule area, from one column width right of the elevation to the
    // edge. Without a schedule, extents[2] equals xMax and none is drawn.
    if (xMax + scheduleWidth < extents[2]) DrawLine({xMax + scheduleWidth, nd->y}, {extents[2], nd->y});
  }
}
