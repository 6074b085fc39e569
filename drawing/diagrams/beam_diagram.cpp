/*
 * Draws the moment and shear diagrams of one beam line below its outline, either for a limit state
 * or for a single action. The constructors fix mode and item and then compute the extents.
 * ComputeExtents and Draw both run LoadOptions, UpdateStyleSizes, Layout and ComputeScales in that
 * order, because each step uses members set by the ones before. Draw then puts down the title, the
 * outline and the spans, whose axes come from SpanBaselines. The line itself is the shared
 * BeamLineGeometry, whose zones ComputeScales may refresh.
 */
#include "drawing/diagrams/beam_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/records/design_records.h"
#include "drawing/core/drawing_types.h"
#include "drawing/diagrams/diagram_drawing.h"
#include "drawing/diagrams/diagram_scales.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/span.h"

cDisDiaTrv* BeamDiagramViewDrawing = nullptr;

namespace {

using diagram::Saturate32;
using diagram::Trunc;

// The fractions of the clear span at the seven stations; the three zones
// cover stations 0-1, 2-4 and 5-6.
const double kStations[7] = {0, 0.1, 0.35, 0.5, 0.65, 0.9, 1.0};
const int kZoneFirst[3] = {0, 2, 5}, kZoneLast[3] = {1, 4, 6};

uint8_t BeamOptionByte(int offset) { return diagram::OptionByte(DrawingBeamDiagrams, offset); }
int16_t BeamOptionWord(int i) { return diagram::OptionWord(DrawingBeamDiagrams, i); }

// Geometry that exists but is not built counts as no line, so callers have one null test to make.
cGeoTrv* Line() { return BeamLineGeometry && BeamLineGeometry->built ? BeamLineGeometry : nullptr; }

using diagram::Format;

// The section text of a beam: "BxH" of a rectangle, "BxH/W" of a flanged
// section, "C.D" of a circle, cm.
std::string SectionText(const SectionTypeRecord& s) {
  // Sizes are divided by 10 in whole numbers: b 300, h 500 and two flanges of 250 give "30x50/80",
  // and a width of 305 is written as 30.
  switch (s.forma) {
    case 1:
    case 2: return Format("%dx%d/%d", s.b / 10, s.h / 10, (s.b + s.b1 + s.b2) / 10);
    case 3: return Format("C.%d", std::min(s.b, s.h) / 10);
    default: return Format("%dx%d", s.b / 10, s.h / 10);
  }
}

// Returns null when the item has no slot, the span has no record or its beam number lies outside
// the table. The pointer goes into the shared results table and is not a copy.
const BeamResultRecord* ActionResult(const BeamSpanRecord& s, int item) {
  const int slot = diagram::ActionSlot(item);
  if (slot < 0 || !s.spanRecord) return nullptr;
  const std::vector<BeamResultRecord>& table = BeamResults[slot];
  const int e = s.spanRecord->beamNumber;
  return e >= 0 && e < static_cast<int>(table.size()) ? &table[static_cast<size_t>(e)] : nullptr;
}

// Depths are divided by this to get their vertical measure: 500 at a cosine of 0.8 becomes 625. A
// missing member or a nearly vertical one counts as level, which avoids a division by zero.
double Cosine(const BeamSpanRecord& s) {
  const double c = s.member ? std::fabs(s.member->dirCos) : 1.0;
  return c > 1e-6 ? c : 1.0;
}

// The x of the span's ends at the faces of its supports (a column at the
// node, a level span): the inner of the two face lines' ends, as the clear
// length of the beam line is measured; elsewhere the outline's corner.
int32_t ClearSpanStartX(const cGeoTrv& line, const BeamSpanRecord& s) {
  if (s.inclined || !line.NodeHasColumn(s.startNode)) return s.memberCorners[0].x;
  return std::max(s.topLine.start.x, s.bottomLine.start.x);
}
int32_t ClearSpanEndX(const cGeoTrv& line, const BeamSpanRecord& s) {
  if (s.inclined || !line.NodeHasColumn(s.endNode)) return s.memberCorners[3].x;
  return std::min(s.topLine.end.x, s.bottomLine.end.x);
}

// What the diagrams read of a line's zones after its re-check, kept per line
// for a diagram run (DiagramRunScope): the line is checked once for all its
// diagrams, the others take the values back.
struct KeptZoneSlot {
  int32_t designMoment[2];
  int32_t shear;
  double resistingMoment[2];
  double resistingShear;
};
struct KeptBeamLine {
  // Compared with the line before values are put back, since it fixes how many slots there are.
  int spanCount = 0;
  std::vector<KeptZoneSlot> slots;  // zone by zone, every limit state
};
std::map<std::pair<int, int>, KeptBeamLine> KeptBeamLines;

// Span s owns the zones 3s to 3s + 2. The slots are stored in one row, zone by zone, and
// TakeKeptLine must walk them in the same order. Clearing first makes a repeated call replace the
// old values instead of adding to them.
void KeepCheckedLine(const cGeoTrv& line) {
  KeptBeamLine& kept = KeptBeamLines[{line.frame, line.level}];
  kept.spanCount = line.spanCount;
  kept.slots.clear();
  for (int z = 0; z < 3 * line.spanCount; ++z)
    for (const BeamZoneSlot& slot : line.zones[static_cast<size_t>(z)].slot)
      kept.slots.push_back({{slot.designMoment[0], slot.designMoment[1]},
                            slot.shear,
                            {slot.resistingMoment[0], slot.resistingMoment[1]},
                            slot.resistingShear});
}

// Puts back the kept values of the line; false when none are kept for it.
bool TakeKeptLine(cGeoTrv& line) {
  const auto found = KeptBeamLines.find({line.frame, line.level});
  // With a different number of spans the walk below would run past the kept slots or stop short of
  // them, so such an entry is refused and the line is checked again.
  if (found == KeptBeamLines.end() || found->second.spanCount != line.spanCount) return false;
  const KeptZoneSlot* kept = found->second.slots.data();
  for (int z = 0; z < 3 * line.spanCount; ++z)
    for (BeamZoneSlot& slot : line.zones[static_cast<size_t>(z)].slot) {
      slot.designMoment[0] = kept->designMoment[0];
      slot.designMoment[1] = kept->designMoment[1];
      slot.shear = kept->shear;
      slot.resistingMoment[0] = kept->resistingMoment[0];
      slot.resistingMoment[1] = kept->resistingMoment[1];
      slot.resistingShear = kept->resistingShear;
      ++kept;
    }
  return true;
}

}  // namespace

namespace diagram {
// The entries are found by frame and level and tested for the span count alone, so they do not
// notice changed bars. Emptying the table is what makes the next diagram check the line again.
void DropKeptBeamLines() { KeptBeamLines.clear(); }
}  // namespace diagram

// ComputeScales and DrawSpan follow the record and member pointers of a span on the strength of
// this test. Spans with a panel beam get no diagram, though DrawOutline still shows them.
bool BeamDiagramSpanDrawn(int span) {
  const cGeoTrv* line = Line();
  if (!line || span < 0 || span >= line->spanCount) return false;
  const BeamSpanRecord& s = line->spans[static_cast<size_t>(span)];
  return s.spanRecord && s.member && s.spanRecord->sezione != 0 && !s.panelBeam && !s.panelBeamAbove;
}

// ---- construction ----

cDisDiaTrv::cDisDiaTrv(int viewHeight, int viewWidth) : cDrawing(viewHeight, viewWidth, DrawingBeamDiagrams) {
  yDown = 0;
  // Has to be set before ComputeExtents, because LoadOptions reads it to decide whether the mode
  // follows the view's setting.
  screen_ = true;
  Flux.drawingKind = DrawingBeamDiagrams;
  mode = BeamDiagramMode;
  item = mode == DiagramCombination ? Flux.limitState : Flux.loadCase;
  // Covers all the limit states here, whereas the sheet constructor computes the envelopes of its
  // own item alone.
  BeamEnvelopes(0, kLimitStateCount - 1);
  viewStyle = 1;
  ComputeExtents();
  ZoomExtents(2);
  AlignEdge(1);
}

cDisDiaTrv::cDisDiaTrv(Sheet, int m, int i, int32_t scaleDenominator, double res, uint8_t style, SheetSize* size)
    : cDrawing(Sheet{}, scaleDenominator, res, DrawingBeamDiagrams) {
  yDown = 0;
  yScale = -xScale;
  Flux.drawingKind = DrawingBeamDiagrams;
  mode = m;
  item = i;
  // Only a combination needs envelopes; single actions are read from the results table.
  if (mode == DiagramCombination) BeamEnvelopes(item, item);
  viewStyle = style;
  ComputeExtents();
  if (size) *size = ExtentsSheetSize(1.0);
}

cDisDiaTrv::~cDisDiaTrv() {
  // The shared pointer is cleared only if it refers to this object, so destroying a sheet drawing
  // leaves the view's drawing registered.
  if (BeamDiagramViewDrawing == this) BeamDiagramViewDrawing = nullptr;
}

void cDisDiaTrv::LoadOptions() {
  // A screen drawing picks up the current mode at each load, while a sheet keeps the mode it was
  // constructed with.
  if (screen_) mode = BeamDiagramMode;
  spacing = DrawingPageSettings.innerSpacing;
  quote1Shown = BeamOptionByte(49);
  quote2Shown = BeamOptionByte(50);
  outlineShown = BeamOptionByte(55);
  // Makes DrawCircle fill the dots at the ends of the axes.
  fill = 1;
  fontFace = DrawingFontFace(BeamOptionWord(8));
  // A viewStyle of 0 shows the title whatever the option says.
  titleShown = viewStyle ? BeamOptionByte(48) : 1;
}

void cDisDiaTrv::AlignEdge(int side) {
  if (side == 0) return;
  // The extents are computed again first, so that the edge is aligned to the current line and
  // options.
  ComputeExtents();
  diagram::AlignExtentsEdge(*this, side);
}

// ---- scales and layout ----

void cDisDiaTrv::ComputeScales() {
  cGeoTrv* line = Line();
  const double f = DiagramScaleFactor(BeamOptionWord(15));
  // Reset before the early return, so that no maxima or label span of an earlier line survive when
  // there is none.
  foundationLine = 0;
  localMoment = localShear = 0;
  labelSpan = -1;
  if (!line) return;
  // Designed beams are checked again with the bars they hold, so that the
  // resisting values are those of the line drawn; the drawing leaves the
  // program's phase as it found it.
  // In a diagram run the line is checked once for all its diagrams.
  if (ProjectStateFlags.flag[FlagBeamsDesigned] && !(diagram::DiagramRunKept() && TakeKeptLine(*line))) {
    const int phase = ProjectPhase;
    line->CheckReinforcement();
    ProjectPhase = phase;
    if (diagram::DiagramRunKept()) KeepCheckedLine(*line);
  }
  // Starting at -1 lets even a span with a clear length of 0 become the label span. Of equally
  // long spans the first one wins.
  int32_t longest = -1;
  for (int s = 0; s < line->spanCount; ++s) {
    if (!BeamDiagramSpanDrawn(s)) continue;
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
    if (mode == DiagramCombination) {
      if (item >= 0 && item < kLimitStateCount)
        for (int z = 0; z < 3; ++z) {
          const BeamZoneSlot& slot = line->zones[static_cast<size_t>(3 * s + z)].slot[item];
          for (int k = 0; k < 2; ++k) {
            // Zone moments are stored ten times finer than the scales expect, so 12345 counts as
            // 1234.5; shears are taken as they are. Design and resisting values both enter the
            // maximum because both curves are drawn in the same band.
            localMoment = std::max({localMoment, std::fabs(0.1 * slot.designMoment[k]),
                                    std::fabs(0.1 * slot.resistingMoment[k])});
          }
          localShear = std::max({localShear, std::fabs(static_cast<double>(slot.shear)),
                                 std::fabs(slot.resistingShear)});
        }
    } else if (const BeamResultRecord* r = ActionResult(span, item)) {
      // Results of an action are already in the unit of the scales and need no factor.
      for (int k = 0; k < kBeamStations; ++k) {
        localMoment = std::max(localMoment, std::fabs(static_cast<double>(r->moment[k])));
        localShear = std::max(localShear, std::fabs(static_cast<double>(r->shear[k])));
      }
    }
    if (span.clearLength > longest) {
      longest = span.clearLength;
      labelSpan = s;
    }
    if (span.member->isFoundation) foundationLine = 1;
  }
  // Comes after the loop because it needs the finished maxima and foundationLine, which selects
  // the moment maximum.
  const BeamDiagramScales sc =
      ComputeBeamDiagramScales(f, diagram::BeamMomentMaximum(foundationLine != 0), localMoment, localShear);
  stepM = sc.moment.step;
  stepT = sc.shear.step;
  scaleM = sc.moment.scale;
  scaleT = sc.shear.scale;
  halfHeightM = sc.moment.halfWidth;
  halfHeightT = sc.shear.halfWidth;
}

// Works from the text heights and the spacing, so it must run after UpdateStyleSizes and
// LoadOptions. Sums are formed in 64 bits and limited afterwards.
void cDisDiaTrv::Layout() {
  const cGeoTrv* line = Line();
  const int32_t h0 = textHeights[0], h1 = textHeights[1], h2 = textHeights[2], h3 = textHeights[3];
  labelOffset = h1 + spacing + 400;
  dimensionY = Saturate32(static_cast<int64_t>(line ? line->extentMaxY : 0) + h3 + h1);
  titleY = Saturate32(static_cast<int64_t>(dimensionY) + h2 + h3 + h1 + h0);
  maxDepth = 0;
  if (!line) return;
  for (int s = 0; s < line->spanCount; ++s) {
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
    // The test is wider than BeamDiagramSpanDrawn: spans with panel beams count too, since their
    // outline is drawn and the bands have to stay below it.
    if (span.spanRecord && span.member && span.spanRecord->sezione != 0)
      maxDepth = std::max(maxDepth, Trunc(span.depth / Cosine(span)));
  }
}

void cDisDiaTrv::ComputeExtents() {
  const cGeoTrv* line = Line();
  // Without a line a fixed box of 6000 by 3000 keeps the extents from being empty.
  if (!line) {
    extents[0] = extents[1] = 0;
    extents[2] = 6000;
    extents[3] = 3000;
    return;
  }
  LoadOptions();
  UpdateStyleSizes();
  Layout();
  ComputeScales();
  const int64_t h0 = textHeights[0], h1 = textHeights[1], h2 = textHeights[2], h3 = textHeights[3], g = spacing;
  int64_t xmin = static_cast<int64_t>(line->extentMinX) - 500 - h3;
  int64_t ymin = static_cast<int64_t>(line->extentMinY) - h2;
  int64_t xmax = line->extentMaxX;
  int64_t ymax = dimensionY;
  int64_t title = 0;
  if (titleShown) {
    // The title font has to be selected before measuring, because TextWidth uses whatever font is
    // current.
    SelectFont(0, Trunc(h0 * xScale));
    title = TextWidth(Format("Tel.%d liv.%d: ", line->frame + 1, line->level) + diagram::ModePart(mode, item));
  }
  xmax = std::max({xmax, static_cast<int64_t>(line->extentMaxX) + 5 * h1 + 100, line->extentMinX + title});
  ymax = std::max<int64_t>(ymax, static_cast<int64_t>(titleY) + 100);
  // Adds up the same parts as SpanBaselines: both full bands, two text heights, the label offset
  // and the greatest depth. It counts 7 gaps where the axes use 5 and adds h1 and 100, which
  // remain as a margin below the shear band. A change to the drops there has to be repeated here.
  ymin = std::min<int64_t>(ymin, static_cast<int64_t>(line->extentMinY) - h1 - 2LL * halfHeightM -
                                     2LL * halfHeightT - 2 * h3 - 7 * g - 100 - maxDepth - labelOffset);
  extents[0] = Saturate32(xmin);
  extents[1] = Saturate32(ymin);
  extents[2] = Saturate32(xmax);
  extents[3] = Saturate32(ymax);
}

// ---- drawing ----

bool cDisDiaTrv::Draw() {
  cGeoTrv* line = Line();
  if (!line) {
    // The canvas is emptied even without a line, so the diagram of an earlier one does not stay
    // visible.
    ClearCanvas();
    return false;
  }
  LoadOptions();
  UpdateStyleSizes();
  Layout();
  ComputeScales();
  if (output == OutputScreen) ClearCanvas();
  // Title and outline go to layer 0; the layers are changed below, before the spans are drawn.
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = 0;
  const int32_t h0 = textHeights[0], h1 = textHeights[1];
  if (titleShown) {
    const std::string title = Format("Tel.%d liv.%d: ", line->frame + 1, line->level) + diagram::ModePart(mode, item);
    DrawText(0, title, {line->extentMinX, titleY}, AlignLeft + AlignTop, h0, diagram::kBlue);
    if (output == OutputSheet)
      DrawText(0, Format("Scala 1:%d", scale), {line->extentMinX, titleY - h0}, AlignLeft + AlignTop, h1,
               diagram::kBlue);
  }
  DrawOutline();
  dxfLineLayer = dxfHatchLayer = 5;
  dxfTextLayer = 9;
  for (int s = 0; s < line->spanCount; ++s)
    if (BeamDiagramSpanDrawn(s)) DrawSpan(s);
  ClearMargins();
  return true;
}

void cDisDiaTrv::DrawScaleTicks(int span, bool moment, TPoint s, TPoint e, double c, double sn) {
  const int32_t halfHeight = moment ? halfHeightM : halfHeightT;
  const double k = moment ? scaleM : scaleT;
  const int32_t step = moment ? stepM : stepT;
  // Both values are divisors below, so a band without a scale or step gets no ticks.
  if (k <= 0 || step <= 0) return;
  // The added 1 keeps a rounding error from losing the outermost tick. A half height of 1000 at
  // scale 0.001 with a moment step of 200000 gives 5 ticks, 200 apart, labelled 2 to 10.
  const int32_t n = Trunc((halfHeight / k + 1) / step);
  const int32_t d = Trunc(step * k);
  const int32_t value = moment ? step / 100000 : step / 1000;
  // Limiting the text to half the tick distance keeps neighbouring numbers from running into each
  // other.
  const int32_t m = std::min(textHeights[3], d / 2);
  for (int i = 1; i <= n; ++i)
    for (int side : {1, -1}) {
      const int32_t off = side * i * d;
      SetPen(PenModeCopy, PenSolid, diagram::kSilver, 1);
      DrawLine({s.x, s.y + off}, {e.x, e.y + off});
      // The lines are drawn in each span, the numbers just at the first.
      if (span != 0) continue;
      // The numbers end at the start of the axis, on a piece 500 long parallel to the beam. They
      // hang from their top edge, so raising the anchor by half their height centres them on the
      // tick.
      const TPoint a{Trunc(s.x - 500 * c), Trunc(s.y + off - 500 * sn + m / 2.0)}, b{s.x, s.y + off + m / 2};
      // Moments below the axis and shears above it are positive.
      const int sign = moment ? -side : side;
      DrawTextAlong(Format("%d ", sign * i * value), AlignRight, a, b, m, diagram::kBlack);
    }
  if (span == 0)
    DrawTextAlong("0 ", AlignRight, {Trunc(s.x - 500 * c), Trunc(s.y - 500 * sn + m / 2.0)}, {s.x, s.y + m / 2}, m,
                  diagram::kBlack);
}

bool cDisDiaTrv::SpanBaselines(int s, TPoint moment[2], TPoint shear[2]) const {
  const cGeoTrv* line = Line();
  if (!line || s < 0 || s >= line->spanCount) return false;
  const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
  const int32_t h3 = textHeights[3], g = spacing;
  const LineSegment &a = span.topLine, &b = span.bottomLine;
  const double cosTerm = Cosine(span);
  // The clear span, under the top face.
  const int32_t xs = std::max(a.start.x, b.start.x), xe = std::min(a.end.x, b.end.x);
  // Takes the top line's own height where that line starts further in. Otherwise the bottom line's
  // start is used, raised by the vertical depth: a depth of 500 at a cosine of 0.8 adds 625.
  const int32_t ys = b.start.x < a.start.x ? a.start.y : Trunc(b.start.y + span.depth / cosTerm);
  const int32_t ye = b.end.x > a.end.x ? a.end.y : Trunc(b.end.y + span.depth / cosTerm);
  // Uses the greatest depth of the whole line, not that of this span, so the moment band clears
  // the deepest beam and stays at one level along spans with equal tops.
  const int64_t drop = static_cast<int64_t>(maxDepth) + labelOffset + h3 + halfHeightM;
  moment[0] = {xs, Saturate32(ys - drop)};
  moment[1] = {xe, Saturate32(ye - drop)};
  // Leaves room for the lower half of the moment band and the upper half of the shear band: halves
  // of 1000 and 800, gaps of 100 and a text of 150 put the shear axis 2450 lower.
  const int64_t lower = static_cast<int64_t>(halfHeightM) + 5LL * g + h3 + halfHeightT;
  shear[0] = {xs, Saturate32(moment[0].y - lower)};
  shear[1] = {xe, Saturate32(moment[1].y - lower)};
  return true;
}

void cDisDiaTrv::DrawSpan(int s) {
  const cGeoTrv* line = Line();
  const int32_t h1 = textHeights[1], h3 = textHeights[3];
  TPoint mb[2], tb[2];
  SpanBaselines(s, mb, tb);
  const TPoint m0 = mb[0], m1 = mb[1], t0 = tb[0], t1 = tb[1];
  const LineSegment& a = line->spans[static_cast<size_t>(s)].topLine;
  const double dirCos = a.dirX, dirSin = a.dirY;
  const int64_t dx = static_cast<int64_t>(m1.x) - m0.x, dy = static_cast<int64_t>(m1.y) - m0.y;
  // A point of a band at a fraction of the span, `ordinate` model units off
  // the baseline (positive up).
  const auto at = [&](TPoint base, double phi, double ordinate) {
    // The ordinate is added vertically, not square to the beam, so a station keeps its x on an
    // inclined span. In a span of 4000, the fraction 0.35 lies 1400 from the start.
    return TPoint{Saturate32(base.x + Trunc(dx * phi)), Saturate32(base.y + Trunc(dy * phi) + Trunc(ordinate))};
  };

  DrawScaleTicks(s, true, m0, m1, dirCos, dirSin);
  DrawScaleTicks(s, false, t0, t1, dirCos, dirSin);
  // Called after the hatching and before the curves, so that the dots cover the former and lie
  // under the latter.
  const auto circles = [&] {
    SetPen(PenModeCopy, PenSolid, diagram::kBlack, 20);
    for (TPoint p : {m0, m1, t0, t1}) DrawCircle(40, p);
  };

  if (mode == DiagramCombination) {
    const BeamStationEnvelopeRecord e = BeamStationEnvelopes(s, item);
    double up[4][3] = {}, res[4][3] = {};  // Mup, Mdown, Tup, Tdown; hogging, sagging, Tres+, Tres-
    const bool slotOk = item >= 0 && item < kLimitStateCount;
    for (int z = 0; z < 3; ++z) {
      // The extremes start at the opposite ends of the integers, so the first station of the zone
      // replaces them whatever its sign.
      int32_t mMax = INT32_MIN, mMin = INT32_MAX, tMax = INT32_MIN, tMin = INT32_MAX;
      for (int k = kZoneFirst[z]; k <= kZoneLast[z]; ++k) {
        mMax = std::max(mMax, e.moment[k][0]);
        mMin = std::min(mMin, e.moment[k][1]);
        tMax = std::max(tMax, e.shear[k][0]);
        tMin = std::min(tMin, e.shear[k][1]);
      }
      // Each curve stays on its own side of the axis: a zone whose largest moment is -10 gives 0
      // in the first curve, and its negative values appear in the second.
      up[0][z] = std::max(0, mMax);
      up[1][z] = std::min(0, mMin);
      up[2][z] = std::max(0, tMax);
      up[3][z] = std::min(0, tMin);
      if (slotOk) {
        const BeamZoneSlot& slot = line->zones[static_cast<size_t>(3 * s + z)].slot[item];
        // The sign is set here whatever the stored one: hogging negative, sagging positive, with
        // the same factor 0.1 as in ComputeScales. Resisting shear is one value, mirrored below
        // the axis.
        res[0][z] = Trunc(-std::fabs(0.1 * slot.resistingMoment[0]));
        res[1][z] = Trunc(std::fabs(0.1 * slot.resistingMoment[1]));
        res[2][z] = Trunc(std::fabs(slot.resistingShear));
        res[3][z] = -res[2][z];
      }
    }
    // Moments drawn downwards when positive, shears upwards.
    const auto polyline = [&](const double (&v)[3], bool moment, TPoint (&p)[8]) {
      const TPoint base = moment ? m0 : t0;
      p[0] = base;
      for (int z = 0; z < 3; ++z) {
        const double o = moment ? -v[z] * scaleM : v[z] * scaleT;
        p[1 + 2 * z] = at(base, kStations[kZoneFirst[z]], o);
        p[2 + 2 * z] = at(base, kStations[kZoneLast[z]], o);
      }
      p[7] = moment ? m1 : t1;
    };
    TPoint P[4][8], R[4][8];
    for (int q = 0; q < 4; ++q) {
      polyline(up[q], q < 2, P[q]);
      polyline(res[q], q < 2, R[q]);
    }
    SetPen(PenModeCopy, PenSolid, diagram::kFuchsia, 1);
    diagram::HatchBand(*this, P[0], 8, -50, 100);
    diagram::HatchBand(*this, P[1], 8, 50, 100);
    SetPen(PenModeCopy, PenSolid, diagram::kAqua, 1);
    diagram::HatchBand(*this, P[2], 8, -50, 100);
    diagram::HatchBand(*this, P[3], 8, 50, 100);
    circles();
    SetPen(PenModeCopy, PenSolid, diagram::kBlue, 1);
    for (auto& p : P) DrawPolyline(p, 8);
    // Resisting curves appear only for limit states with a strength check. The range test comes
    // first because item indexes the table.
    if (slotOk && (LimitStateTable[item].checkFlags & CheckBitStrength)) {
      SetPen(PenModeCopy, PenSolid, diagram::kGreen, 20);
      for (auto& p : R) DrawPolyline(p, 8);
      // The two names are written once, in the longest drawn span, along the middle zone of the
      // sagging and the negative shear curve.
      if (s == labelSpan) {
        DrawTextAlong("m.res.", AlignCentre, R[1][3], R[1][4], h3, diagram::kPurple);
        DrawTextAlong("t.res.", AlignCentre, R[3][3], R[3][4], h3, diagram::kPurple);
      }
    }
  } else if (const BeamResultRecord* r = ActionResult(line->spans[static_cast<size_t>(s)], item)) {
    const bool seismic = diagram::IsSeismicEnvelope(item);
    // A seismic envelope is drawn on both sides of the axis, the second pass mirroring the first.
    // Other actions take one pass, with positive moments downwards and positive shears upwards.
    for (int side = 0; side < (seismic ? 2 : 1); ++side) {
      const double sm = side == 0 ? -1 : 1, st = -sm;
      // Room for the longer case: 21 points along the span and the two ends of the axis.
      TPoint M[23], T[23];
      int n = 0;
      if (seismic) {
        // Gives each station the largest value of its zone, so the curve is level within zones as
        // in the combination diagram.
        const auto grouped = [](const int32_t* v, int k) {
          return k <= 1 ? std::max(v[0], v[1]) : k <= 4 ? std::max({v[2], v[3], v[4]}) : std::max(v[5], v[6]);
        };
        M[0] = m0;
        T[0] = t0;
        for (int k = 0; k < 7; ++k) {
          M[1 + k] = at(m0, kStations[k], sm * scaleM * grouped(r->moment, k));
          T[1 + k] = at(t0, kStations[k], st * scaleT * grouped(r->shear, k));
        }
        M[8] = m1;
        T[8] = t1;
        n = 9;
      } else {
        const double c0 = sm * r->moment[0] * scaleM, c3 = sm * r->moment[3] * scaleM, c6 = sm * r->moment[6] * scaleM;
        const double d0 = st * r->shear[0] * scaleT, d6 = st * r->shear[6] * scaleT;
        M[0] = m0;
        T[0] = t0;
        for (int j = 0; j <= 20; ++j) {
          const double t = 0.1 * (j - 10);
          // A parabola through the two ends and midspan, with t running from -1 to 1. At the ends
          // the last term vanishes and leaves c0 or c6; at t = 0 it gives c3. With ends of -200
          // and a middle of 100, the centre is -200 + 300 = 100.
          M[1 + j] = at(m0, 0.05 * j, Trunc((c6 - c0) * t / 2 + (c0 + c6) / 2 + (t * t - 1) * ((c0 + c6) / 2 - c3)));
          // Shear runs straight between its end values; the stations between them are not read.
          T[1 + j] = at(t0, 0.05 * j, Trunc((d6 - d0) * t / 2 + (d0 + d6) / 2));
        }
        M[22] = m1;
        T[22] = t1;
        n = 23;
      }
      SetPen(PenModeCopy, PenSolid, diagram::kFuchsia, 1);
      diagram::HatchBand(*this, M, n, 0, 100);
      SetPen(PenModeCopy, PenSolid, diagram::kAqua, 1);
      diagram::HatchBand(*this, T, n, 0, 100);
      circles();
      SetPen(PenModeCopy, PenSolid, diagram::kBlue, 1);
      DrawPolyline(M, n);
      DrawPolyline(T, n);
    }
  }
  // The axes come last so that hatching and curves do not cover them.
  SetPen(PenModeCopy, PenSolid, diagram::kBlack, 40);
  DrawLine(m0, m1);
  DrawLine(t0, t1);
  // The band names at the line's last span.
  bool last = true;
  // Checks the spans after this one, because the last of the line may have no diagram; the names
  // then go to the last span that has one.
  for (int k = s + 1; k < line->spanCount; ++k) last = last && !BeamDiagramSpanDrawn(k);
  if (last) {
    const auto name = [&](const char* text, TPoint e) {
      // The text starts 500 beyond the end of the axis; the second point, 100 further on, serves
      // just to give the direction.
      DrawTextAlong(text, AlignLeft + AlignBottom, {Trunc(e.x + 500 * dirCos), Trunc(e.y + 500 * dirSin)},
                    {Trunc(e.x + 600 * dirCos), Trunc(e.y + 600 * dirSin)}, h1, diagram::kBlue);
    };
    name("Momento [tm]", m1);
    name("Taglio [t]", t1);
  }
}

void cDisDiaTrv::DrawOutline() {
  if (!outlineShown) return;
  // Used without a null test, as Draw has already made sure of the line before coming here.
  const cGeoTrv* line = Line();
  const int32_t h1 = textHeights[1], h2 = textHeights[2];
  SetPen(PenModeCopy, PenSolid, diagram::kBlue, 6);
  for (int i = 0; i < line->nodeCount; ++i) {
    const BeamNodeRecord& node = line->nodes[static_cast<size_t>(i)];
    // The count is checked against the array size as well, so a larger count cannot read past the
    // stored segments.
    for (int k = 0; k < node.outlineCount && k < kFrameNodeOutline; ++k)
      DrawLine(node.outline[k].start, node.outline[k].end);
  }
  for (int s = 0; s < line->spanCount; ++s) {
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
    if (!span.member || !span.spanRecord || span.spanRecord->sezione == 0) continue;
    // Corners 0 and 3 are the start and end of the top face, 1 and 2 those of the bottom face.
    const TPoint* c = span.memberCorners;
    SetPen(PenModeCopy, PenSolid, diagram::kBlue, 6);
    DrawLine(c[0], c[3]);
    DrawLine(c[1], c[2]);
    // The end faces are drawn just at free ends; elsewhere the outline stays open towards the
    // node.
    if (span.member->freeStart) DrawLine(c[0], c[1]);
    if (span.member->freeEnd) DrawLine(c[2], c[3]);
    const int type = span.spanRecord->sezione;
    // Section types count from 1, so the range has to be tested before type - 1 indexes the table.
    if (quote1Shown && span.topLine.length > 100 && type >= 1 && type <= Dimensions.nzt) {
      // The span's clear length between the faces of its supports, as the
      // design takes it: the outline's corners reach over the columns'
      // tops where no column stands above (the roof), and would measure
      // the span from the outer face of an end column to the axis of an
      // inner one.
      const TPoint p{ClearSpanStartX(*line, span), dimensionY}, q{ClearSpanEndX(*line, span), dimensionY};
      DrawTextAlong(SectionText(BeamSectionTable[type - 1]), AlignCentre, p, q, h1, diagram::kBlue);
      // The brush is set after the section text and directly before the dimension that is drawn
      // with it.
      SetBrush(BrushSolid, diagram::kWhite);
      DrawDimension(h2, AlignCentre + AlignBottom, p, q, diagram::kGreen, diagram::kPurple, 0);
    }
    if (span.panelBeamAbove) {
      SetPen(PenModeCopy, PenDot, diagram::kBlue, 1);
      DrawLine({c[0].x, c[0].y + 300}, {c[3].x, c[3].y + 300});
    }
    if (span.panelBeam) {
      SetPen(PenModeCopy, PenDot, diagram::kBlue, 1);
      DrawLine({c[1].x, c[1].y - 300}, {c[2].x, c[2].y - 300});
    }
    if (quote2Shown) {
      const int number = line->zones[static_cast<size_t>(3 * s)].spanNumber + 1;
      const LineSegment& f = span.bottomLine;
      // A shift by labelOffset square to the bottom face, towards its underside: for a level beam
      // with direction (1,0) and an offset of 800 it is (0,-800).
      const int32_t ox = Trunc(labelOffset * f.dirY), oy = Trunc(-labelOffset * f.dirX);
      DrawTextAlong(Format("%d", number), AlignCentre + AlignBottom, {f.start.x + ox, f.start.y + oy},
                    {f.end.x + ox, f.end.y + oy}, h2, diagram::kGreen);
    }
  }
  for (int i = 0; i < line->nodeCount; ++i) {
    const BeamNodeRecord& node = line->nodes[static_cast<size_t>(i)];
    for (int k = 0; k < node.memberCount && k < kFrameNodeMembers; ++k) {
      const BeamNodeMember& m = node.members[k];
      if (!m.member) continue;
      // Beams meeting the node are dashed and thin, other members solid and heavier. The side
      // between corners 2 and 3 is dotted for both.
      SetPen(PenModeCopy, m.member->IsBeam() ? PenDash : PenSolid, diagram::kBlue, m.member->IsBeam() ? 1 : 6);
      DrawLine(m.corners[0], m.corners[3]);
      DrawLine(m.corners[1], m.corners[2]);
      SetPen(PenModeCopy, PenDot, diagram::kBlue, 1);
      DrawLine(m.corners[2], m.corners[3]);
    }
    // Spans on both sides whose faces do not cross (flush, or a step that
    // the joint does not close): the face runs on across the node.
    const BeamSpanRecord *before = node.spanEnding, *after = node.spanStarting;
    // Both neighbours must exist, since the closing lines join the end corners of one span to the
    // start corners of the next.
    if (before && after && before->member && after->member) {
      SetPen(PenModeCopy, PenSolid, diagram::kBlue, 6);
      if (node.topOpen) DrawLine(before->memberCorners[3], after->memberCorners[0]);
      if (node.bottomOpen) DrawLine(before->memberCorners[2], after->memberCorners[1]);
    }
    if (quote1Shown && node.frameNodeData) {
      // Measured from the lowest point of the whole line, so the column numbers stand in one row
      // even where beams step or slope.
      const int32_t y = Saturate32(static_cast<int64_t>(line->extentMinY) - labelOffset);
      DrawText(0, Format("%d", node.columnLine + 1), {node.frameNodeData->x, y}, AlignCentre + AlignBottom, h1,
               diagram::kBlue);
    }
  }
}
