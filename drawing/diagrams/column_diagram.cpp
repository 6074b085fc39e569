/*
 * Draws the moment, shear and axial force diagrams of the current column stack beside an outline
 * of the stack, for one action or for the envelope of a limit state. Stack supplies the geometry,
 * and ColumnActionForces or ColumnEnvelopeForces turns the result tables into one common form,
 * ColumnStoreyForces, which both the scales and the panels read. Draw and ComputeExtents both
 * rebuild their state in the same order: options, text sizes, layout, then scales. That order
 * matters, because the layout measures with the text heights and the panel positions come from the
 * scales. What is drawn depends on mode and item, where item is a limit state in combination mode
 * and an action otherwise.
 */
#include "drawing/diagrams/column_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/frame/frame_geometry.h"
#include "design/columns/column_stack.h"
#include "drawing/core/drawing_types.h"
#include "drawing/diagrams/diagram_drawing.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/combination_factors.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/settings.h"
#include "model/records/span.h"

cDisDiaPil* ColumnDiagramViewDrawing = nullptr;

namespace {

using diagram::Saturate32;
using diagram::Trunc;

// Both option readers are bound to the column diagram's own drawing kind, so the offsets used in
// LoadOptions and ComputeScales count within that kind's options.
uint8_t ColumnOptionByte(int offset) { return diagram::OptionByte(DrawingColumnDiagrams, offset); }
int16_t ColumnOptionWord(int i) { return diagram::OptionWord(DrawingColumnDiagrams, i); }

// Gives null for an absent, invalid or empty stack alike. Callers that get a pointer may therefore
// read storeys[0] without a further check.
cGeoPil* Stack() { return GeoPil && GeoPil->isValid && GeoPil->storeyCount > 0 ? GeoPil : nullptr; }

using diagram::Format;

// The column element of a storey; -1 when the storey has no column.
int StoreyElement(const ColumnStoreyRecord& s) {
  // A column record whose sezione is 0 counts as no column, so the storey is passed over by both
  // the scales and the panels.
  return s.column && s.column->sezione != 0 ? s.column->columnNumber : -1;
}

// Null covers a slot outside the tables, the -1 of StoreyElement and an element beyond the end of
// a shorter table, so callers need to test only the pointer.
const ColumnResultRecord* ResultAt(int slot, int element) {
  if (slot < 0 || slot >= kResultSlots || element < 0) return nullptr;
  const std::vector<ColumnResultRecord>& table = ColumnResults[slot];
  return element < static_cast<int>(table.size()) ? &table[static_cast<size_t>(element)] : nullptr;
}

// Which moment, axial force and shear of a ColumnResultRecord: the moments
// and axial forces are (direction 1, direction 2) at the head, middle, foot;
// the shears at the head, then at the foot.
int MomentIndex(int direction, int position) { return 2 * position + direction; }
// Direction and end count from 0. The foot shear of the second direction is 2 * 1 + 1 = 3, and the
// foot moment of that direction is 2 * 2 + 1 = 5.
int ShearIndex(int direction, int end) { return 2 * end + direction; }

// The order is relied on elsewhere: PanelQuantity splits it by comparison, and DrawPanels draws
// resisting lines for every panel up to PanelT2.
enum Panel { PanelM1 = 0, PanelM2, PanelT1, PanelT2, PanelN1, PanelN2 };
// The first row serves single actions, the second combinations. The empty name is not reached,
// because DrawPanels stops after five panels for an action.
const char* const kPanelNames[2][kColumnDiagramPanels] = {{"M1 [tm]", "M2 [tm]", "T1 [t]", "T2 [t]", "N [t]", ""},
                                                          {"M1 [tm]", "M2 [tm]", "T1 [t]", "T2 [t]", "N1 [t]",
                                                           "N2 [t]"}};
const uint32_t kPanelColours[kColumnDiagramPanels] = {diagram::kFuchsia, diagram::kFuchsia, diagram::kAqua,
                                                      diagram::kAqua,    diagram::kBlue,    diagram::kBlue};
// The result indexes scales in DrawPanels, while ComputeScales fills scales by the plain numbers 0
// moment, 1 shear, 2 axial. The values of DiagramQuantity must keep to that order.
DiagramQuantity PanelQuantity(int p) { return p < 2 ? DiagramMoment : p < 4 ? DiagramShear : DiagramAxial; }
// Both axial panels give 0, so they stand on the clear height of the first direction. DrawPanels
// picks the second axial force for PanelN2 separately.
int PanelDirection(int p) { return p == PanelM2 || p == PanelT2 ? 1 : 0; }

}  // namespace

// On false the two outputs are left as the caller set them. The stored number is 1-based, so 0
// means no wall, and the upper check may allow a value equal to the capacity because 1 is
// subtracted before indexing.
bool ColumnLineWallEnds(int line, int& first, int& second) {
  if (line < 0 || line >= ColumnLineTable.Capacity()) return false;
  const int wall = ColumnLineTable[line].reserved36;  // the wall's span definition, 1-based
  if (wall < 1 || wall > SpanDefinitionTable.Capacity()) return false;
  first = SpanDefinitionTable[wall - 1].i;
  second = SpanDefinitionTable[wall - 1].j;
  return true;
}

bool ColumnStoreyResistance(const cGeoPil& stack, int storey, int end, int limitState, ColumnResistance& out) {
  // The column checks keep their resisting values in the zone states of the
  // stack (zone 2 s the foot of storey s, 2 s + 1 its head; cases frame A
  // largest and smallest, frame B largest and smallest); until a zone holds
  // them there is nothing to draw.
  out = ColumnResistance();
  if (storey < 0 || storey >= stack.storeyCount || end < 0 || end > 1 || limitState < 0 ||
      limitState >= kLimitStateCount)
    return false;
  // The foot of storey 3 is zone 6 and its head zone 7. The next check tests both the vector's
  // size and the stack's own count, since the index must be inside both.
  const size_t z = static_cast<size_t>(2 * storey + end);
  if (z >= stack.zones.size() || static_cast<int>(z) >= stack.zoneCount) return false;
  const ColumnStackZone& zone = stack.zones[z];
  if (zone.flags & ZoneSkipped) return false;
  const ColumnZoneState& st = zone.states[limitState];
  // Only the moments decide whether the zone holds values: with all four at 0 the result is false
  // even if a shear capacity is present. Callers must go by the return value, because out may
  // already be partly filled.
  bool held = false;
  for (int c = 0; c < 4; ++c) {
    out.moment[c] = 0.1 * st.resistingMoment[c];  // kg mm to kg cm
    held = held || st.resistingMoment[c] != 0;
  }
  // A zone has one shear capacity per direction, so it is written to both the positive and the
  // negative place. Entries 0 and 1 are the first direction, 2 and 3 the second.
  for (int d = 0; d < 2; ++d) out.shear[2 * d] = out.shear[2 * d + 1] = st.shearCapacity[d];
  return held;
}

// Writes the single value of an action into both places of each largest and smallest pair, so
// ComputeScales can go through actions and envelopes with the same loops. Without a result record
// out stays at its initial state and the return is false.
bool ColumnActionForces(int element, int item, ColumnStoreyForces& out) {
  out = ColumnStoreyForces();
  const ColumnResultRecord* r = ResultAt(diagram::ActionSlot(item), element);
  if (!r) return false;
  for (int d = 0; d < 2; ++d) {
    for (int k = 0; k < 3; ++k)
      for (int v = 0; v < 2; ++v) {
        out.moment[d][k][v] = r->moment[MomentIndex(d, k)];
        out.axial[d][k][v] = r->axial[MomentIndex(d, k)];
      }
    for (int e = 0; e < 2; ++e)
      for (int v = 0; v < 2; ++v) out.shear[d][e][v] = r->shear[ShearIndex(d, e)];
  }
  return true;
}

// Each quantity is combined on its own, once for the largest and once for the smallest value. The
// head and foot values of one storey can therefore come from different combinations, and the curve
// between them need not belong to a single one.
bool ColumnEnvelopeForces(int element, int limitState, ColumnStoreyForces& out) {
  out = ColumnStoreyForces();
  const int n = diagram::LoadConditionCount();
  // The local arrays below have room for kMaxCombinedConditions conditions plus the seismic slot,
  // so a larger count must be refused before they are filled.
  if (limitState < 0 || limitState >= kLimitStateCount || n > kMaxCombinedConditions ||
      LoadConditionTable.Capacity() < n)
    return false;
  const ColumnResultRecord* slots[kMaxCombinedConditions + 1];
  // One condition without a result for this element refuses the whole envelope, since leaving its
  // effect out would give a wrong extreme. Only the slot after the conditions may be missing.
  for (int s = 0; s < n; ++s)
    if (!(slots[s] = ResultAt(s, element))) return false;
  slots[n] = ResultAt(n, element);  // no seismic analysis: counts 0
  const LimitStateRecord& L = LimitStateTable[limitState];
  const LoadConditionRecord* conditions = n > 0 ? &LoadConditionTable[0] : nullptr;
  double effects[kMaxCombinedConditions + 1], factors[kMaxCombinedConditions + 1];
  // Gathers one quantity from all n + 1 slots and leaves its largest value in pair[0] and its
  // smallest in pair[1]. The effects and factors arrays are shared by all calls and overwritten
  // each time, so nothing may be read from them afterwards.
  const auto combine = [&](auto value, double (&pair)[2]) {
    for (int s = 0; s <= n; ++s) effects[s] = slots[s] ? value(*slots[s]) : 0.0;
    pair[0] = CombineMax(L, conditions, n, effects, factors);
    pair[1] = CombineMin(L, conditions, n, effects, factors);
  };
  for (int d = 0; d < 2; ++d) {
    for (int k = 0; k < 3; ++k) {
      const int i = MomentIndex(d, k);
      combine([i](const ColumnResultRecord& r) { return static_cast<double>(r.moment[i]); }, out.moment[d][k]);
      combine([i](const ColumnResultRecord& r) { return static_cast<double>(r.axial[i]); }, out.axial[d][k]);
    }
    for (int e = 0; e < 2; ++e) {
      const int i = ShearIndex(d, e);
      combine([i](const ColumnResultRecord& r) { return static_cast<double>(r.shear[i]); }, out.shear[d][e]);
    }
  }
  return true;
}

// ---- construction ----

cDisDiaPil::cDisDiaPil(int viewHeight, int viewWidth) : cDrawing(viewHeight, viewWidth, DrawingColumnDiagrams) {
  yDown = 0;
  screen_ = true;
  Flux.drawingKind = DrawingColumnDiagrams;
  mode = ColumnDiagramMode;
  // The meaning of item follows the mode, so mode has to be set first.
  item = mode == DiagramCombination ? Flux.limitState : Flux.loadCase;
  viewStyle = 1;
  // ComputeExtents returns without touching the extents when there is no stack. This 2000 square
  // is then what ZoomExtents works with.
  extents[0] = extents[1] = 0;
  extents[2] = extents[3] = 2000;
  ComputeExtents();
  ZoomExtents(2);
  AlignEdge(1);
  Draw();
}

cDisDiaPil::cDisDiaPil(Sheet, int m, int i, int32_t scaleDenominator, double res, uint8_t style, SheetSize* size)
    : cDrawing(Sheet{}, scaleDenominator, res, DrawingColumnDiagrams) {
  yDown = 0;
  yScale = -xScale;
  Flux.drawingKind = DrawingColumnDiagrams;
  mode = m;
  item = i;
  viewStyle = style;
  ComputeExtents();
  // The size is known only after ComputeExtents. A caller that does not want it may pass null.
  if (size) *size = ExtentsSheetSize(1.0);
}

cDisDiaPil::~cDisDiaPil() {
  // The test keeps the view's pointer intact when another drawing of this class, such as one made
  // for a sheet, is destroyed.
  if (ColumnDiagramViewDrawing == this) ColumnDiagramViewDrawing = nullptr;
}

void cDisDiaPil::LoadOptions() {
  // The view follows the global mode at each call, while a sheet drawing keeps the mode given to
  // its constructor.
  if (screen_) mode = ColumnDiagramMode;
  // With viewStyle 0 the title is shown whatever the option says.
  titleShown = viewStyle ? ColumnOptionByte(48) : 1;
  outlineShown = ColumnOptionByte(55);
  sketchShown = ColumnOptionByte(56);
  const uint8_t moments = ColumnOptionByte(57), axial = ColumnOptionByte(58), shears = ColumnOptionByte(59);
  // One option switches both directions of a quantity, so the six flags are set in pairs.
  panelShown[PanelM1] = panelShown[PanelM2] = moments;
  panelShown[PanelT1] = panelShown[PanelT2] = shears;
  panelShown[PanelN1] = panelShown[PanelN2] = axial;
  fill = ColumnOptionByte(65);
  innerSpacing = DrawingPageSettings.innerSpacing;
  const cGeoPil* stack = Stack();
  // viewRotated is also used as an index: 0 or 1 selects a storey's faceLines[e] and faceLines[e +
  // 2] and a joint's beams[2 * e + k]. It must stay 0 or 1. Without a stack frameIndex is -1,
  // which ViewFrame turns into null.
  viewRotated = stack && stack->elevationFrame == 1 ? 1 : 0;
  frameIndex = stack ? (viewRotated ? stack->frameB : stack->frameA) : -1;
}

void cDisDiaPil::AlignEdge(int side) {
  ComputeExtents();
  diagram::AlignExtentsEdge(*this, side);
}

// ---- scales and layout ----

void cDisDiaPil::ComputeScales() {
  const cGeoPil* stack = Stack();
  const double f = DiagramScaleFactor(ColumnOptionWord(15));
  local[0] = local[1] = local[2] = 0;
  labelStorey = -1;
  int32_t tallest = -1;
  if (stack)
    for (int s = 0; s < stack->storeyCount; ++s) {
      const ColumnStoreyRecord& storey = stack->storeys[static_cast<size_t>(s)];
      const int element = StoreyElement(storey);
      if (element < 0) continue;
      ColumnStoreyForces F;
      const bool ok = mode == DiagramCombination ? ColumnEnvelopeForces(element, item, F)
                                                 : ColumnActionForces(element, item, F);
      if (ok)
        for (int d = 0; d < 2; ++d)
          for (int v = 0; v < 2; ++v) {
            for (int k = 0; k < 3; ++k) {
              local[0] = std::max(local[0], std::fabs(F.moment[d][k][v]));
              local[2] = std::max(local[2], std::fabs(F.axial[d][k][v]));
            }
            for (int e = 0; e < 2; ++e) local[1] = std::max(local[1], std::fabs(F.shear[d][e][v]));
          }
      // The resisting values join the moment and shear maxima, so that their lines count in the
      // scale along with the acting forces. The foot and head are taken separately, and one
      // without values is skipped.
      if (mode == DiagramCombination)
        for (int end = 0; end < 2; ++end) {
          ColumnResistance r;
          if (!ColumnStoreyResistance(*stack, s, end, item, r)) continue;
          for (int k = 0; k < 4; ++k) {
            local[0] = std::max(local[0], std::fabs(r.moment[k]));
            local[1] = std::max(local[1], std::fabs(r.shear[k]));
          }
        }
      // The strict comparison leaves the lowest of equally tall storeys as labelStorey, the one
      // storey where DrawPanels writes the names of the resisting lines.
      if (storey.commonClearHeight > tallest) {
        tallest = storey.commonClearHeight;
        labelStorey = s;
      }
    }
  const diagram::ColumnMaxima g = diagram::ColumnForceMaxima();
  scales[0] = ColumnDiagramScale(DiagramMoment, f, g.moment, local[0]);
  scales[1] = ColumnDiagramScale(DiagramShear, f, g.shear, local[1]);
  scales[2] = ColumnDiagramScale(DiagramAxial, f, g.axial, local[2]);
  bool shown[kColumnDiagramPanels];
  for (int p = 0; p < kColumnDiagramPanels; ++p) shown[p] = panelShown[p] != 0;
  panels = LayOutColumnPanels(scales[0], scales[1], scales[2], shown, mode, innerSpacing);
  // DrawPanels limits the height of the panel names to this, the half width of the narrowest
  // scale, so one size serves all panels.
  minHalfWidth = std::min({scales[0].halfWidth, scales[1].halfWidth, scales[2].halfWidth});
}

const FrameGeometry* cDisDiaPil::ViewFrame() const {
  if (frameIndex < 0 || frameIndex >= static_cast<int>(FrameGeometryTable.size())) return nullptr;
  return &FrameGeometryTable[static_cast<size_t>(frameIndex)];
}

// Takes the first footing with a non-zero type among the frame nodes on the stack's column line.
// Null is a normal answer, and both callers then leave the footing out.
const FrameMember* cDisDiaPil::Footing() const {
  const cGeoPil* stack = Stack();
  const FrameGeometry* g = ViewFrame();
  if (!stack || !g) return nullptr;
  for (const FrameNode& node : g->nodes)
    if (node.columnLine == stack->columnLine && node.footing != kNoMember)
      if (const FrameMember* f = g->Member(node.footing); f && f->type != 0) return f;
  return nullptr;
}

// The unit of all sizes in the section sketch. With textHeights[3] 120 and a section of 300 by 500
// it is min(60, 75) = 60. The floor of 1 keeps very small sections from giving a unit of 0.
int32_t cDisDiaPil::SketchUnit() const {
  const cGeoPil* stack = Stack();
  if (!stack) return 0;
  const ColumnStoreyRecord& s0 = stack->storeys[0];
  return std::max<int32_t>(std::min(textHeights[3] / 2, std::min(s0.b, s0.h) / 4), 1);
}

// Builds the section centred on the origin and then turns it to the column line's direction.
// Points 0 to 4 are the closed outline, 5 is the placement point, and 6 to 9 lie 2 * s outside the
// middles of the right, left, upper and lower sides, where the dimension marks go. Since all ten
// turn together, callers can rely on these positions for any direction.
void cDisDiaPil::SectionPoints(int columnLine, int32_t B, int32_t H, int32_t s, TPoint (&p)[10]) {
  const int32_t b = B / 2, h = H / 2;
  p[0] = {-b, -h};
  p[1] = {b, -h};
  p[2] = {b, h};
  p[3] = {-b, h};
  p[4] = p[0];
  int code = 5;
  double c = 0.0, sn = -1.0;  // an axis along x: turned through -90 degrees
  if (columnLine >= 0 && columnLine < ColumnLineTable.Capacity()) {
    const ColumnLineRecord& line = ColumnLineTable[columnLine];
    // A code outside 1 to 9 is treated as 5, the centre.
    code = line.filo >= 1 && line.filo <= 9 ? line.filo : 5;
    // The line's direction less 90 degrees.
    if (line.dirCos[0] != 0.0 || line.dirCos[1] != 0.0) {
      // Cosine and sine of the direction less 90 degrees. A line along x, (1, 0), gives (0, -1),
      // the same as the default above, and a line along y, (0, 1), gives (1, 0), no turn.
      c = line.dirCos[1];
      sn = -line.dirCos[0];
    }
  }
  const int k = code - 1;
  // The codes run along a grid of three by three from the lower left. Code 1 gives (-b, -h), code
  // 5 gives (0, 0), and code 9 has k = 8 and gives (b, h).
  p[5] = {(k % 3 - 1) * b, (k / 3 - 1) * h};
  p[6] = {b + 2 * s, 0};
  p[7] = {-b - 2 * s, 0};
  p[8] = {0, h + 2 * s};
  p[9] = {0, -h - 2 * s};
  RotatePoints(p, 10, c, sn);
}

// Finds the bounds of the outline, then places the level marks, panels, sketch and titles around
// them. Sums are made in 64 bits and narrowed with Saturate32, so extreme coordinates stop at the
// limit instead of wrapping. Without a stack a square of 1000 stands in for the bounds.
void cDisDiaPil::Layout() {
  const cGeoPil* stack = Stack();
  const int32_t h0 = textHeights[0], h1 = textHeights[1], h2 = textHeights[2], h3 = textHeights[3];
  int64_t x0 = 999999, y0 = 999999, x1 = -999999, y1 = -999999;
  frameOffset = 0;
  if (stack) {
    const int e = viewRotated;
    const FrameGeometry* g = ViewFrame();
    // The stack's faces start from its leftmost face; the frame's x from the
    // frame's own origin.
    const ColumnStoreyRecord& s0 = stack->storeys[0];
    if (const FrameMember* m0 = g ? g->Member(e ? s0.memberB : s0.memberA) : nullptr) {
      const LineSegment& face = s0.faceLines[e];
      const TPoint c0 = m0->corners[0];
      int64_t fx = face.start.x;
      // Finds the x of the stack's face at the height of the member's first corner, so that both
      // are compared at the same level on a sloping face. A face from (100, 0) to (130, 3000) and
      // a corner at y 1000 give 100 + 1000 * 30 / 3000 = 110. A face without height keeps its
      // start x, which avoids a division by zero.
      if (face.end.y != face.start.y)
        fx = face.start.x + (static_cast<int64_t>(c0.y) - face.start.y) * (face.end.x - face.start.x) /
                                (static_cast<int64_t>(face.end.y) - face.start.y);
      // With a corner at x 5110 and the face at 110 the offset is 5000. It has to be set before
      // the first call of Shifted, just below.
      frameOffset = Saturate32(c0.x - fx);
    }
    for (int s = 0; s < stack->storeyCount; ++s) {
      const ColumnStoreyRecord& storey = stack->storeys[static_cast<size_t>(s)];
      y0 = std::min<int64_t>(y0, storey.bottomY);
      y1 = std::max<int64_t>(y1, storey.topY);
      for (const LineSegment& face : {storey.faceLines[e], storey.faceLines[e + 2]})
        for (TPoint p : {face.start, face.end}) {
          x0 = std::min<int64_t>(x0, p.x);
          x1 = std::max<int64_t>(x1, p.x);
        }
    }
    if (const FrameMember* footing = Footing())
      for (const TPoint& corner : footing->corners) {
        const TPoint p = Shifted(corner);
        x0 = std::min<int64_t>(x0, p.x);
        x1 = std::max<int64_t>(x1, p.x);
        y0 = std::min<int64_t>(y0, p.y);
        y1 = std::max<int64_t>(y1, p.y);
      }
    // The beams at the stack's joints: their far ends are the candidates of
    // the bounds, and their faces 400 along them widen the heights. Beam
    // stubs reach at most 400 beyond the column faces.
    int64_t left = x0, right = x1;
    for (int j = 0; g && j < stack->jointCount && j < static_cast<int>(stack->joints.size()); ++j) {
      const ColumnJointRecord& joint = stack->joints[static_cast<size_t>(j)];
      for (int k = 0; k < 2; ++k) {
        const FrameMember* beam = g->Member(joint.beams[2 * e + k]);
        if (!beam || beam->type == 0) continue;
        const TPoint* c = beam->corners;
        // k 0 ends at the node (its far end the first), 1 starts there.
        const TPoint far0 = Shifted(k == 0 ? c[0] : c[3]), far1 = Shifted(k == 0 ? c[1] : c[2]);
        const TPoint near0 = Shifted(k == 0 ? c[3] : c[0]), near1 = Shifted(k == 0 ? c[2] : c[1]);
        if (k == 0)
          left = std::min<int64_t>(left, std::min(far0.x, far1.x));
        else
          right = std::max<int64_t>(right, std::max(far0.x, far1.x));
        // The sign walks away from the node on either side. A right-hand beam with dirSin 0.1
        // reaches 40 higher after 400, a left-hand one 40 lower, and both its end and that point
        // count for the height.
        const double sign = k == 0 ? -1.0 : 1.0;
        for (const TPoint& n : {near0, near1}) {
          const int64_t along = static_cast<int64_t>(n.y + sign * 400 * beam->dirSin);
          y0 = std::min<int64_t>({y0, n.y, along});
          y1 = std::max<int64_t>({y1, n.y, along});
        }
      }
    }
    // A beam reaching 3000 beyond the column widens the bounds by 400, one reaching 150 only by
    // 150. Without a beam on that side left still equals x0 and nothing is added.
    x0 -= std::min<int64_t>(x0 - left, 400);
    x1 += std::min<int64_t>(right - x1, 400);
  } else {
    x0 = y0 = 0;
    x1 = y1 = 1000;
  }
  xmin = Saturate32(x0);
  xmax = Saturate32(x1);
  ymin = Saturate32(y0);
  ymax = Saturate32(y1);
  markX = Saturate32(static_cast<int64_t>(xmin) - h3);
  panelOrigin.x = Saturate32(static_cast<int64_t>(xmax) + 2LL * h2);
  int64_t clearBottom = ymin;
  // The two directions can have different clear heights. The panel names go below the lower of the
  // two starts, leaving room for the tick numbers written under storey 0.
  if (stack) clearBottom = std::min(stack->storeys[0].clearStart[0], stack->storeys[0].clearStart[1]);
  panelOrigin.y = Saturate32(clearBottom - h3 - 100 - h1);
  sketchWidth = sketchHeight = 0;
  sketchOrigin = {markX, ymin};
  if (stack && sketchShown) {
    const int32_t s = SketchUnit();
    const ColumnStoreyRecord& s0 = stack->storeys[0];
    TPoint p[10];
    SectionPoints(stack->columnLine, s0.b, s0.h, s, p);
    int32_t lx = p[0].x, hx = p[0].x, ly = p[0].y, hy = p[0].y;
    for (int i = 1; i < 4; ++i) {
      lx = std::min(lx, p[i].x);
      hx = std::max(hx, p[i].x);
      ly = std::min(ly, p[i].y);
      hy = std::max(hy, p[i].y);
    }
    // The 8 * s is a margin of 4 * s on each side. DrawSection puts the section 4 * s in from
    // sketchOrigin, so the two must change together.
    sketchWidth = hx - lx + 8 * s;
    sketchHeight = hy - ly + 8 * s;
    // A sketch taller than wide goes to the left of the level marks, any other goes below the
    // outline, starting 4 * s left of the first storey's face so that the section itself begins
    // near that face.
    if (sketchWidth < sketchHeight) {
      sketchOrigin = {Saturate32(static_cast<int64_t>(markX) - sketchWidth - 300),
                      Saturate32(static_cast<int64_t>(ymin) - 4 * s)};
    } else {
      const int32_t start = s0.faceLines[viewRotated].start.x;
      sketchOrigin = {start - 4 * s, Saturate32(static_cast<int64_t>(ymin) - sketchHeight - 300)};
    }
  }
  // The title goes above the outline or the top of the sketch, whichever is higher. This is why
  // ComputeExtents widens the extents for the sketch only to the left and downwards.
  titlePoint = {xmin, Saturate32(std::max<int64_t>(static_cast<int64_t>(ymax) + 2LL * h1 + h0 + 200,
                                                   static_cast<int64_t>(sketchOrigin.y) + sketchHeight))};
  sectionLabelPoint = {xmin, Saturate32(static_cast<int64_t>(ymax) + h1 + 100)};
  // Room for the level numbers; more under the generated lines' stacks.
  const bool generated = stack && stack->columnLine >= 0 && stack->columnLine < ColumnLineTable.Capacity() &&
                         ColumnLineTable[stack->columnLine].splitSpan != 0;
  // This comes last because the sketch above is placed from the bottom of the outline itself.
  // ComputeExtents later reads the lowered value.
  ymin = Saturate32(static_cast<int64_t>(ymin) - (generated ? 1200 : 600));
}

// Without a stack the extents keep their previous values. ComputeScales comes after Layout because
// the right edge needs the width of the panels, which only the scales give.
void cDisDiaPil::ComputeExtents() {
  if (!Stack()) return;
  LoadOptions();
  UpdateStyleSizes();
  Layout();
  const int32_t h0 = textHeights[0], h3 = textHeights[3];
  int64_t title = 0;
  if (titleShown) {
    SelectFont(0, Trunc(h0 * xScale));
    // The title is measured with a fixed three-digit number, so the extents do not depend on the
    // name of the line. The font must be selected first, since the width is that of the current
    // font.
    title = TextWidth(Format("Pilastrata %d: ", 999) + diagram::ModePart(mode, item));
  }
  ComputeScales();
  extents[0] = Saturate32(static_cast<int64_t>(markX) - h3 - 100);
  extents[1] = Saturate32(std::min<int64_t>(panelOrigin.y, ymin) - 100);
  extents[2] = Saturate32(std::max<int64_t>(static_cast<int64_t>(panelOrigin.x) + panels.width, titlePoint.x + title));
  extents[3] = Saturate32(static_cast<int64_t>(titlePoint.y) + 100);
  if (sketchShown && sketchWidth > 0) {
    extents[0] = std::min(extents[0], Saturate32(static_cast<int64_t>(sketchOrigin.x) - 100));
    extents[1] = std::min(extents[1], Saturate32(static_cast<int64_t>(sketchOrigin.y) - textHeights[1] - 100));
  }
}

// ---- drawing ----

bool cDisDiaPil::Draw() {
  const cGeoPil* stack = Stack();
  if (!stack) {
    ClearCanvas();
    return false;
  }
  LoadOptions();
  UpdateStyleSizes();
  Layout();
  ComputeScales();
  // Only the screen is cleared here. Other outputs keep what their canvas already holds.
  if (output == OutputScreen) ClearCanvas();
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = 0;
  const int32_t h0 = textHeights[0], h1 = textHeights[1];
  if (titleShown) {
    int first = 0, second = 0;
    const bool wall = ColumnLineWallEnds(stack->columnLine, first, second);
    const std::string title = (wall ? Format("Parete %d-%d: ", first, second)
                                    : "Pilastrata " + ColumnLineName(stack->columnLine) + ": ");
    DrawText(0, title + diagram::ModePart(mode, item), titlePoint, AlignLeft + AlignTop, h0, diagram::kBlue);
    if (output == OutputSheet)
      DrawText(0, Format("Scala 1:%d", scale), {titlePoint.x, titlePoint.y - h0}, AlignLeft + AlignTop, h1,
               diagram::kBlue);
    DrawText(0, viewRotated ? "Sezione B" : "Sezione H", sectionLabelPoint, AlignLeft + AlignTop, h1,
             diagram::kBlue);
  }
  if (outlineShown) {
    DrawOutline();
    DrawLevelMarks();
  }
  DrawPanels();
  if (sketchShown) DrawSection();
  ClearMargins();
  return true;
}

void cDisDiaPil::DrawOutline() {
  const cGeoPil* stack = Stack();
  dxfLineLayer = dxfHatchLayer = 0;
  dxfTextLayer = 7;
  SetPen(PenModeCopy, PenSolid, diagram::kBlue, 6);
  SetBrush(BrushSolid, diagram::kWhite);
  const int e = viewRotated;
  if (const FrameMember* footing = Footing()) {
    TPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = Shifted(footing->corners[i]);
    DrawPolygon(p, 4);
  }
  for (int s = 0; s < stack->storeyCount; ++s) {
    const ColumnStoreyRecord& storey = stack->storeys[static_cast<size_t>(s)];
    const LineSegment &left = storey.faceLines[e], &right = storey.faceLines[e + 2];
    DrawLine(left.start, left.end);
    DrawLine(right.start, right.end);
    // Only the ends of the stack are closed. Between storeys no line is drawn, so the column runs
    // through from one to the next.
    if (storey.previous < 0) DrawLine(left.start, right.start);
    if (storey.next < 0) DrawLine(left.end, right.end);
  }
  // The beams framing into the stack, cut where the outline ends.
  const int frame = frameIndex;
  if (frame < 0 || frame >= static_cast<int>(FrameGeometryTable.size())) return;
  const FrameGeometry& g = FrameGeometryTable[static_cast<size_t>(frame)];
  // Gives the point of the line a to b at abscissa x. From (0, 100) to (1000, 200) with x 400, t
  // is 0.4 and y is 140. A vertical line has no such point, so a itself comes back, and the caller
  // must compare its x to know.
  const auto cut = [](TPoint a, TPoint b, int32_t x) {
    if (b.x == a.x) return a;
    const double t = (static_cast<double>(x) - a.x) / (static_cast<double>(b.x) - a.x);
    return TPoint{x, Trunc(a.y + t * (static_cast<double>(b.y) - a.y))};
  };
  for (int j = 0; j < stack->jointCount && j < static_cast<int>(stack->joints.size()); ++j) {
    const ColumnJointRecord& joint = stack->joints[static_cast<size_t>(j)];
    for (int k = 0; k < 2; ++k) {
      const FrameMember* beam = g.Member(joint.beams[2 * e + k]);
      if (!beam || beam->type == 0) continue;
      // k 0 the beam ending at the node (on the left), 1 the one starting there.
      const int32_t x = k == 0 ? xmin : xmax;
      TPoint c[4];
      for (int i = 0; i < 4; ++i) c[i] = Shifted(beam->corners[i]);
      for (int face = 0; face < 2; ++face) {
        const TPoint a = face == 0 ? c[0] : c[1], b = face == 0 ? c[3] : c[2];
        // Each side is kept between the cut and the node: from the cut to b for the beam on the
        // left, from a to the cut for the one on the right.
        const TPoint p = k == 0 ? cut(a, b, x) : a, q = k == 0 ? b : cut(a, b, x);
        if (std::min(p.x, q.x) < xmin - 5 || std::max(p.x, q.x) > xmax + 5) continue;
        SetPen(PenModeCopy, PenSolid, diagram::kBlue, 6);
        DrawLine(p, q);
      }
      // A dotted line across the cut end.
      const TPoint top = cut(c[0], c[3], x), bottom = cut(c[1], c[2], x);
      SetPen(PenModeCopy, PenDot, diagram::kBlue, 1);
      // The test drops the dotted line when cut returned an end point of a vertical side in place
      // of a point at x.
      if (top.x == x && bottom.x == x) DrawLine(top, bottom);
    }
    // The joint's own outline joins the beams' sides across the node.
    SetPen(PenModeCopy, PenSolid, diagram::kBlue, 6);
    const int nodeIndex = e ? joint.nodeB : joint.nodeA;
    if (nodeIndex >= 0 && nodeIndex < static_cast<int>(g.nodes.size())) {
      const FrameNode& node = g.nodes[static_cast<size_t>(nodeIndex)];
      for (int k = 0; k < node.outlineCount && k < kFrameNodeOutline; ++k)
        DrawLine(Shifted(node.outline[k].start), Shifted(node.outline[k].end));
    }
  }
}

void cDisDiaPil::DrawSection() {
  const cGeoPil* stack = Stack();
  if (!stack || sketchWidth <= 0) return;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = 6;
  const int32_t s = SketchUnit();
  const ColumnStoreyRecord& s0 = stack->storeys[0];
  TPoint p[10];
  SectionPoints(stack->columnLine, s0.b, s0.h, s, p);
  int32_t lx = p[0].x, ly = p[0].y;
  for (int i = 1; i < 4; ++i) {
    lx = std::min(lx, p[i].x);
    ly = std::min(ly, p[i].y);
  }
  // Moves the section so that its lower left bound lies 4 * s inside sketchOrigin, the margin that
  // Layout allowed for.
  const int32_t dx = sketchOrigin.x + 4 * s - lx, dy = sketchOrigin.y + 4 * s - ly;
  for (TPoint& q : p) q = {q.x + dx, q.y + dy};
  const TPoint centre{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
  SetPen(PenModeCopy, PenSolid, diagram::kBlack, 2);
  SetBrush(BrushSolid, diagram::kSilver);
  // A section of shape 3 is drawn round with h as its diameter. Its side names are left out
  // further down, since it has no sides to name.
  if (s0.shape == 3)
    DrawEllipse(s0.h / 2, s0.h / 2, centre);
  else
    DrawPolygon(p, 4);
  SetPen(PenModeCopy, PenSolid, diagram::kBlue, 6);
  DrawStarMark(20, p[5]);
  // The H and B marks: the side drawn red is the one the diagrams show.
  const uint32_t kRed = 0x0000FF, kGrey = 0x808080;
  SetBrush(BrushSolid, diagram::kWhite);
  // Draws a double arrow of the given size with its letter, along the direction from one corner to
  // the next. Two equal corners would give a length of 0, and the direction then falls back to the
  // x axis instead of dividing by zero.
  const auto mark = [&](TPoint at, TPoint from, TPoint to, int32_t size, uint32_t colour, const char* letter) {
    const double ax = static_cast<double>(to.x) - from.x, ay = static_cast<double>(to.y) - from.y;
    const double len = std::sqrt(ax * ax + ay * ay);
    const double c = len > 0 ? ax / len : 1.0, sn = len > 0 ? ay / len : 0.0;
    SetPen(PenModeCopy, PenSolid, colour, 1);
    // Turned through 180 degrees: the marks stand on the far side.
    DrawTwinArrow(size, s, at, s / 2, -c, -sn);
    DrawText(VectorAngle(ax, ay), letter, at, AlignCentre, 2 * s, colour);
  };
  mark(p[7], p[1], p[2], s0.h, viewRotated ? kGrey : kRed, "H");
  mark(p[9], p[0], p[1], s0.b, viewRotated ? kRed : kGrey, "B");
  SetPen(PenModeCopy, PenSolid, diagram::kBlack, 6);
  const TPoint xTip{sketchOrigin.x + 2 * s, sketchOrigin.y}, yTip{sketchOrigin.x, sketchOrigin.y + 2 * s};
  DrawArrow(2 * s + 10, s / 5, xTip, 1.0, 0.0);
  DrawArrow(2 * s + 10, s / 5, yTip, 0.0, 1.0);
  DrawText(0, " X ", {xTip.x + 10, xTip.y - s}, AlignBottom, 2 * s, diagram::kBlack);
  DrawText(0, " Y ", {yTip.x, yTip.y + 10}, AlignCentre + AlignBottom, 2 * s, diagram::kBlack);
  if (s0.shape != 3) {
    static const char* const kSides[4] = {"B2", "H2", "B1", "H1"};
    for (int i = 0; i < 4; ++i)
      DrawTextAlong(kSides[i], AlignCentre, p[i], p[i + 1], Trunc(1.5 * s), diagram::kBlack);
  }
  DrawText(0, "Pianta", sketchOrigin, AlignLeft, textHeights[1], diagram::kBlue);
  // The sections of the storeys above, their placement points on storey 0's.
  SetPen(PenModeCopy, PenSolid, diagram::kBlack, 2);
  for (int i = 1; i < stack->storeyCount; ++i) {
    const ColumnStoreyRecord& st = stack->storeys[static_cast<size_t>(i)];
    TPoint q[10];
    SectionPoints(stack->columnLine, st.b, st.h, s, q);
    // Shifting by the difference of the placement points keeps upper sections flush where the
    // column is placed. Before any turn, with code 1 and widths of 400 below and 300 above, the
    // points are at -200 and -150. The shift is -50, and the upper section runs from -200 to 100,
    // sharing the left face.
    const int32_t ox = p[5].x - q[5].x, oy = p[5].y - q[5].y;
    for (TPoint& r : q) r = {r.x + ox, r.y + oy};
    if (st.shape == 3)
      DrawEllipseOutline(st.h / 2, st.h / 2, {(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2});
    else
      DrawPolyline(q, 5);
  }
}

void cDisDiaPil::DrawLevelMarks() {
  const cGeoPil* stack = Stack();
  const int32_t g = 2 * textHeights[3] / 3;
  const auto mark = [&](int32_t y, int level) {
    SetPen(PenModeCopy, PenSolid, diagram::kNavy, 1);
    DrawTriangle(-g, {markX, y});
    DrawLine({markX - g / 2, y}, {markX + g / 2, y});
    char text[32];
    // Levels are held in mm and written in metres, so 3200 becomes 3.20.
    std::snprintf(text, sizeof text, "%.2f", y * 0.001);
    DrawText(0, text, {markX, y + g}, AlignCentre + AlignBottom, g, diagram::kNavy);
    DrawText(0, Format("%d", level), {markX, y}, AlignCentre, g, diagram::kNavy);
  };
  for (int s = 0; s < stack->storeyCount; ++s) {
    const ColumnStoreyRecord& storey = stack->storeys[static_cast<size_t>(s)];
    mark(storey.bottomY, storey.bottomLevel);
    // The top of a storey is marked only at the end of the stack, as elsewhere the storey above
    // marks its own bottom. A last storey no taller than the mark is left without one, because the
    // two marks would overlap.
    if (storey.next < 0 && storey.topY - storey.bottomY > g) mark(storey.topY, storey.topLevel);
  }
}

void cDisDiaPil::DrawScaleTicks(int storey, int panel, int32_t axis, int32_t top, int32_t bottom) {
  const DiagramScale& sc = scales[PanelQuantity(panel)];
  const DiagramTicks t = ComputeDiagramTicks(sc, PanelQuantity(panel));
  // The number height is at most half the tick spacing, which limits how far neighbouring numbers
  // can run into each other.
  const int32_t h = std::min(t.spacing / 2, textHeights[3]);
  for (int i = 1; i <= t.count; ++i)
    for (int side : {-1, 1}) {
      // With a spacing of 200 and a value of 5, the second tick on the left is at axis - 400 and
      // reads -10. The lines are drawn in every storey, the numbers only under storey 0.
      const int32_t x = Saturate32(static_cast<int64_t>(axis) + static_cast<int64_t>(side) * i * t.spacing);
      SetPen(PenModeCopy, PenSolid, diagram::kSilver, 1);
      DrawLine({x, bottom}, {x, top});
      if (storey == 0) DrawText(0, Format("%d", side * i * t.value), {x, bottom - 50}, AlignCentre, h, diagram::kBlack);
    }
  if (storey == 0) DrawText(0, "0 ", {axis, bottom - 50}, AlignCentre, h, diagram::kBlack);
}

// For each storey with results and each shown panel, this turns the forces into signed offsets
// from the panel's axis and draws grid, diagram, resisting lines and axis in that order. It relies
// on the scales and panels of the last ComputeScales, so that must have run for the same mode and
// item.
void cDisDiaPil::DrawPanels() {
  const cGeoPil* stack = Stack();
  const bool combination = mode == DiagramCombination;
  const bool seismic = !combination && diagram::IsSeismicEnvelope(item);
  const int count = combination ? 6 : 5;
  const bool strength =
      combination && item >= 0 && item < kLimitStateCount && (LimitStateTable[item].checkFlags & CheckBitStrength);
  const int32_t h1 = textHeights[1], h3 = textHeights[3];
  for (int s = 0; s < stack->storeyCount; ++s) {
    const ColumnStoreyRecord& storey = stack->storeys[static_cast<size_t>(s)];
    const int element = StoreyElement(storey);
    if (element < 0) continue;
    ColumnStoreyForces F;
    if (!(combination ? ColumnEnvelopeForces(element, item, F) : ColumnActionForces(element, item, F))) continue;
    ColumnResistance res[2];
    // Both ends must hold resisting values, since each line runs from the foot to the head. If
    // either fails, the storey has no resisting line.
    const bool resisting = strength && ColumnStoreyResistance(*stack, s, 0, item, res[0]) &&
                           ColumnStoreyResistance(*stack, s, 1, item, res[1]);
    for (int p = 0; p < count; ++p) {
      if (!panelShown[p]) continue;
      const int d = PanelDirection(p);
      const DiagramQuantity q = PanelQuantity(p);
      const double k = scales[q].scale;
      const int32_t halfWidth = scales[q].halfWidth;
      const int32_t axis = Saturate32(static_cast<int64_t>(panelOrigin.x) + panels.axis[p]);
      const int32_t bottom = storey.clearStart[d], top = storey.clearEnd[d];
      const int64_t h = static_cast<int64_t>(top) - bottom;
      // Moments are mirrored about the axis when the stack's flag for that frame is 0. Shears and
      // axial forces are never mirrored, and the resisting moments below use the same sign so that
      // they stay on the matching side.
      const double sigma = q == DiagramMoment && (d == 0 ? stack->frameAAligned == 0 : stack->frameBAligned == 0)
                               ? -1.0
                               : 1.0;
      // Head, middle, foot of the positive side, then of the negative side.
      int32_t P[3] = {}, S[3] = {};
      // PanelN2 takes its forces from the second direction, although d stays 0 for its clear
      // height.
      const int dir = p == PanelN2 ? 1 : d;
      if (q == DiagramMoment) {
        for (int i = 0; i < 3; ++i) {
          // The value is cut off at 0 before the mirroring, so P holds the largest moments and S
          // the smallest ones on either side. With k 0.5, sigma -1 and a pair of 800 and -300, P
          // is -400 and S is 150. A single action is not cut off and uses P alone.
          P[i] = combination ? Trunc(sigma * std::max(k * F.moment[dir][i][0], 0.0)) : Trunc(sigma * k * F.moment[dir][i][0]);
          S[i] = combination ? Trunc(sigma * std::min(k * F.moment[dir][i][1], 0.0)) : 0;
        }
      } else if (q == DiagramShear) {
        if (combination) {
          P[0] = Trunc(std::max(k * F.shear[dir][0][0], 0.0));
          // The results have no shear at the middle, so it is the mean of the two ends, taken
          // before the cut at 0. With k 2 and largest shears of 100 at the head and -40 at the
          // foot, P is 200, 60, 0.
          P[1] = Trunc(std::max(k * (F.shear[dir][0][0] + F.shear[dir][1][0]) / 2, 0.0));
          P[2] = Trunc(std::max(k * F.shear[dir][1][0], 0.0));
          S[0] = Trunc(std::min(k * F.shear[dir][0][1], 0.0));
          S[1] = Trunc(std::min(k * (F.shear[dir][0][1] + F.shear[dir][1][1]) / 2, 0.0));
          S[2] = Trunc(std::min(k * F.shear[dir][1][1], 0.0));
        } else {
          P[0] = Trunc(k * F.shear[dir][0][0]);
          P[2] = Trunc(k * F.shear[dir][1][0]);
          P[1] = (P[0] + P[2]) / 2;
        }
      } else if (combination) {
        for (int i = 0; i < 3; ++i) P[i] = Trunc(std::max(k * F.axial[dir][i][0], 0.0));
        S[0] = S[2] = Trunc(std::min(k * F.axial[dir][0][1], 0.0));
        S[1] = p == PanelN2 ? Trunc(std::min(k * F.axial[dir][1][1], 0.0)) : (S[0] + S[2]) / 2;
      } else {
        P[0] = Trunc(k * F.axial[0][0][0]);
        P[2] = Trunc(k * F.axial[0][2][0]);
        P[1] = (P[0] + P[2]) / 2;
      }
      // A seismic envelope holds one value for each place and is drawn with both signs, so the
      // second side is the mirror of the first.
      if (seismic)
        for (int i = 0; i < 3; ++i) S[i] = -P[i];

      DrawScaleTicks(s, p, axis, top, bottom);
      SetPen(PenModeCopy, PenSolid, diagram::kSilver, 1);
      DrawLine({axis - halfWidth, bottom}, {axis + halfWidth, bottom});
      DrawLine({axis - halfWidth, top}, {axis + halfWidth, top});

      // Turns a fraction of the clear height into a y. With the bottom at 0 and a height of 3000,
      // 0.1 gives 300 and 0.9 gives 2700.
      const auto y = [&](double f) { return Saturate32(bottom + static_cast<int64_t>(Trunc(f * h))); };
      const auto x = [&](int64_t v) { return Saturate32(axis + v); };
      for (int side = 0; side < (combination || seismic ? 2 : 1); ++side) {
        const int32_t* v = side == 0 ? P : S;  // head, middle, foot
        // The size is just enough for the curved case: the start on the axis, the foot value, nine
        // points between, the head value and the return to the axis make 13. More curve steps need
        // a larger array.
        TPoint poly[13];
        int n = 0;
        poly[n++] = {axis, bottom};
        if (combination || seismic) {
          // Envelopes are stepped: the foot value holds over the lowest tenth, the middle value
          // from 0.35 to 0.65 and the head value over the top tenth, with straight lines between.
          poly[n++] = {x(v[2]), bottom};
          poly[n++] = {x(v[2]), y(0.1)};
          poly[n++] = {x(v[1]), y(0.35)};
          poly[n++] = {x(v[1]), y(0.65)};
          poly[n++] = {x(v[0]), y(0.9)};
          poly[n++] = {x(v[0]), top};
        } else if (q != DiagramAxial) {
          poly[n++] = {x(v[2]), bottom};
          const int64_t c = (static_cast<int64_t>(v[2]) + v[0]) / 2;
          for (int j = 1; j <= 9; ++j) {
            const double t = -1.0 + 0.2 * j;
            // A parabola through the foot, middle and head values, with t from -1 at the foot to 1
            // at the head. For 100, -60 and 140, c is 120, and at t 0.4 the offset is 120 + 8 -
            // 0.84 * 180 = -23.2, cut to -23. At t 0 it is exactly the middle value. Shears have
            // the mean as their middle, so the bend vanishes and the line is straight but for
            // rounding.
            poly[n++] = {x(Trunc(c + (v[0] - v[2]) * t / 2 + (t * t - 1) * (c - v[1]))),
                         Trunc((static_cast<double>(bottom) + top) / 2 + t * (top - bottom) / 2)};
          }
          poly[n++] = {x(v[0]), top};
        } else {
          poly[n++] = {x(v[2]), bottom};
          poly[n++] = {x(v[1]), y(0.5)};
          poly[n++] = {x(v[0]), top};
        }
        poly[n++] = {axis, top};
        SetPen(PenModeCopy, PenSolid, kPanelColours[p], 1);
        diagram::HatchPanel(*this, poly, n, combination ? (side == 0 ? -50 : 50) : 0, 100);
        SetPen(PenModeCopy, PenSolid, diagram::kBlue, 1);
        DrawPolyline(poly, n);
      }
      SetPen(PenModeCopy, PenSolid, diagram::kBlack, 20);
      DrawCircle(40, {axis, bottom});
      DrawCircle(40, {axis, top});
      if (resisting && p <= PanelT2) {
        // Foot and head values, positive then negative bending or shear.
        const auto value = [&](int end, int sign) {
          const double* r = q == DiagramMoment ? res[end].moment : res[end].shear;
          const double v = r[2 * d + (sign > 0 ? 0 : 1)];
          // The side comes from the sign asked for, not from the stored value, whose absolute
          // value is used. A negative capacity stored with either sign is therefore drawn on the
          // negative side.
          return q == DiagramMoment ? Trunc(sign * sigma * std::fabs(v) * k) : Trunc(sign * std::fabs(v) * k);
        };
        SetPen(PenModeCopy, PenSolid, diagram::kGreen, 10);
        for (int sign : {1, -1}) {
          // The foot capacity holds over the lowest tenth and the head capacity over the top
          // tenth, with a straight line between. Points 2 and 3 are the ends of that line, and the
          // label is written along it.
          const TPoint line[6] = {{axis, bottom},           {x(value(0, sign)), bottom}, {x(value(0, sign)), y(0.1)},
                                  {x(value(1, sign)), y(0.9)}, {x(value(1, sign)), top},    {axis, top}};
          DrawPolyline(line, 6);
          if (sign < 0 && s == labelStorey)
            DrawTextAlong(q == DiagramMoment ? "m.res." : "t.res.", AlignCentre, line[2], line[3], h3,
                          diagram::kPurple);
        }
      }
      // The axis comes after the hatch and the curves so that it stays visible over them.
      SetPen(PenModeCopy, PenSolid, diagram::kBlack, 40);
      DrawLine({axis, bottom}, {axis, top});
      if (s == 0)
        DrawText(0, kPanelNames[combination ? 1 : 0][p], {axis, panelOrigin.y}, AlignCentre + AlignBottom,
                 std::min(h1, minHalfWidth), diagram::kBlue);
    }
  }
}
