/*
 * Draws the reinforcement of the current raft field: a top and a bottom plan with mesh and beam
 * outlines, the edge bars on the bottom plan, and a section for the sides. ComputeExtents, run by
 * both constructors, loads the options, builds the section records from the raft geometry and
 * fixes the origins that the drawing methods use later. Draw reloads options and records,
 * refreshes outdated checks, then paints diagrams, meshes, outlines, edge bars and sections. The
 * raft, the selected bar and the limit state are globals, so they must be current before a call.
 */
#include "rebardrawing/rafts/raft_rebar_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "rebardrawing/rafts/raft_rebar_style.h"

cDisArmPlt* RaftViewDrawing = nullptr;


namespace {


// The format must take exactly one int; the result is cut at 63 characters.
std::string RaftFormat(const char* format, int a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

// The bottom segments of strip s: first index and count within the layout.
void RaftStripSegments(const cGeoPlt& raft, int s, int layer, int& first, int& count) {
  first = count = 0;
  if (s < 0 || s >= static_cast<int>(raft.strips.size())) return;
  const RaftStrip& st = raft.strips[static_cast<size_t>(s)];
  // Layer 0 selects the top bars, any other value the bottom ones.
  first = layer == 0 ? st.topFirstBar : st.bottomFirstBar;
  count = layer == 0 ? st.topBarCount : st.bottomBarCount;
  // A range that leaves the bar array is dropped whole, so callers index bars[first + k] for k
  // below count without a check of their own.
  if (first < 0 || count < 0 || first + count > raft.barCount || first + count > static_cast<int>(raft.bars.size()))
    first = count = 0;
}

// The lowest or the highest y of the bar's points; a bar without points gives 0.
int32_t RaftExtentY(const RaftSectionBar& bar, bool low) {
  int32_t v = bar.count > 0 ? bar.points[0].y : 0;
  for (int k = 1; k < bar.count; ++k) v = low ? std::min(v, bar.points[k].y) : std::max(v, bar.points[k].y);
  return v;
}

}  // namespace

// ---- the section records ---------------------------------------------------------

RaftSection RaftSectionOf(const cGeoPlt& raft, int i) {
  RaftSection s;
  const int n = raft.VertexCount();
  // An index outside the raft gives the default record, so LoadSections still stores one record
  // per side and its indices stay equal to the side numbers.
  if (i < 0 || i >= n || i >= kMaxSlabZoneVertices || !raft.parts[0]) return s;
  const cPlateaL& field = *raft.parts[0];
  s.beamWidth = raft.edgeBeamWidth[i];
  s.beamHeight = raft.edgeBeamHeight[i];
  const RaftBeamRun* run = static_cast<size_t>(i) < raft.beamRuns.size() ? &raft.beamRuns[static_cast<size_t>(i)] : nullptr;
  s.type = run ? run->type : 5;
  // The strips are ordered as two mesh directions, then n own edge strips, then n neighbour
  // strips. With four vertices side 1 has its own strip at 3 and the neighbour's at 7.
  const bool neighbour = static_cast<size_t>(2 + n + i) < raft.strips.size() && raft.strips[static_cast<size_t>(2 + n + i)].Exists();
  // The bars: the geometry's polylines, the neighbour's turned to run from
  // the far side of the section.
  const RaftReinfRecord* own = cGeoPlt::ReinfOf(raft.slabZone);
  const int ownIndex = RaftStitchRecord(i, 1);
  if (own && RaftBars(*own) && ownIndex < own->barCount) s.bars[0].record = RaftBars(*own)[ownIndex];
  if (neighbour && raft.neighbourZone[i] >= 0) {
    const RaftReinfRecord* other = cGeoPlt::ReinfOf(raft.neighbourZone[i]);
    const int index = RaftStitchRecord(raft.neighbourEdge[i], 1);
    if (other && RaftBars(*other) && index >= 0 && index < other->barCount) s.bars[1].record = RaftBars(*other)[index];
  }
  bool outlineBuilt = false;
  if (run) {
    // One point away from zero is enough to accept the outline of the beam run; an outline of
    // zeros sends the code to the construction further down.
    for (const TPoint& p : run->outline) outlineBuilt |= p.x != 0 || p.y != 0;
    for (int b = 0; b < 2; ++b) {
      const std::vector<TPoint>& poly = run->polyline[b];
      RaftSectionBar& bar = s.bars[b];
      // A section bar holds 16 points, so a longer polyline is cut there.
      bar.count = std::min<int>(static_cast<int>(poly.size()), 16);
      if (bar.count == 1) bar.count = 0;  // a single point is no bar
      bar.length = run->developedLength[b];
      for (int k = 0; k < bar.count; ++k) bar.points[k] = poly[static_cast<size_t>(k)];
    }
  }
  if (outlineBuilt) {
    std::copy(run->outline, run->outline + 8, s.outline);
  } else {
    // Types 0 and 5: the beam with 1000 of the field on the inside and, past
    // the beam, the neighbour's 1000 or the beam's flange.
    const int32_t h = s.beamHeight, b = s.beamWidth, tr = field.thickness;
    const int32_t A = 1000;
    int32_t E = 0, tn = 0;
    if (neighbour) {
      E = 1000;
      tn = raft.strips[static_cast<size_t>(2 + n + i)].thickness;
    } else if (raft.edgeBeamFlange[i] > 0) {
      E = raft.edgeBeamFlange[i];
      tn = std::min(tr, h);
    }
    // Height 800, width 400 and a thickness of 300 on both sides with a neighbour give (0,-800),
    // (2400,-800), (2400,-500), (1400,-500), (1400,0), (1000,0), (1000,-500), (0,-500). Without
    // neighbour or flange E and tn are 0, so points 1 to 3 coincide and the outer beam face
    // becomes one straight line.
    TPoint* o = s.outline;
    o[0] = {0, -h};
    o[1] = {A + b + E, -h};
    o[2] = {o[1].x, o[1].y + tn};
    o[3] = {o[2].x - E, o[2].y};
    o[4] = {o[3].x, o[3].y + (h - tn)};
    o[5] = {o[4].x - b, o[4].y};
    o[6] = {o[5].x, o[5].y - (h - tr)};
    o[7] = {o[6].x - A, o[6].y};
  }
  // The neighbour's bar from the far end of the section inward; without
  // bars of this raft the geometry leaves it unmoved, 100 short of the frame.
  RaftSectionBar& far = s.bars[1];
  const int32_t unmoved = run && run->polyline[0].empty() ? 100 : 0;
  // The x is mirrored at the right end of the outline: with that end at 2400 a point at 50 lands
  // on 2350, or on 2250 with the extra 100.
  for (int k = 0; k < far.count; ++k) far.points[k].x = s.outline[1].x - (far.points[k].x + unmoved);
  for (RaftSectionBar& bar : s.bars) {
    // The label along the longest leg.
    double longest = -1;
    for (int k = 0; k + 1 < bar.count; ++k) {
      const double d = std::hypot(static_cast<double>(bar.points[k + 1].x) - bar.points[k].x,
                                  static_cast<double>(bar.points[k + 1].y) - bar.points[k].y);
      // The strict comparison keeps the first of several equally long legs, so the label does not
      // depend on later ones of the same length.
      if (d > longest) longest = d, bar.label1 = k, bar.label2 = k + 1;
    }
  }
  // Each exploded copy clears what lies above it by 200.
  const int32_t ext1 = s.bars[0].count ? RaftExtentY(s.bars[0], false) - RaftExtentY(s.bars[0], true) : 0;
  const int32_t ext2 = s.bars[1].count ? RaftExtentY(s.bars[1], false) - RaftExtentY(s.bars[1], true) : 0;
  // A bar 500 high gives an offset of 700. An absent bar still gives 200, which ComputeExtents
  // adds in when it places the other copy.
  s.e8 = ext1 + 200;
  s.e12 = ext2 + 200;
  return s;
}

// Returns the figures of the more heavily used face, chosen by acting over resisting moment and
// not by the larger moment: 80 against 100 (0.8) wins over 90 against 150 (0.6). A moment on a
// face without resistance counts as infinite, no moment there as 0, and a tie goes to the negative
// face. The stresses come from the chosen face too, so the four values belong together.
RaftStripCheck RaftCheckOf(const RaftStrip& strip, int ls) {
  RaftStripCheck c;
  if (ls < 0 || ls >= kLimitStateCount) return c;
  const RaftStripLimitState& v = strip.limitStates[ls];
  const double rn = strip.negativeResistingMoment, rp = strip.positiveResistingMoment;
  const double an = std::fabs(static_cast<double>(v.negativeMoment)), ap = std::fabs(static_cast<double>(v.positiveMoment));
  const double qn = rn != 0 ? an / std::fabs(rn) : (an > 0 ? HUGE_VAL : 0);
  const double qp = rp != 0 ? ap / std::fabs(rp) : (ap > 0 ? HUGE_VAL : 0);
  if (qn >= qp) {
    c.acting = an, c.resisting = std::fabs(rn), c.steel = v.steelStressNegative, c.concrete = v.concreteStressNegative;
  } else {
    c.acting = ap, c.resisting = std::fabs(rp), c.steel = v.steelStressPositive, c.concrete = v.concreteStressPositive;
  }
  return c;
}

// Builds a design object from the raft and the project rules for each call and copies two limits
// out of its edge or mesh record. A limit state out of range or a raft without its field part
// gives the default limits.
RaftStressLimits RaftAllowableStresses(cGeoPlt& raft, int ls, bool edge) {
  RaftStressLimits limits;
  if (ls < 0 || ls >= kLimitStateCount || !raft.parts[0]) return limits;
  const CPrgPlt design(raft, RaftDesignRules::FromProject(raft.concreteClass));
  const LevelDesignRecord& r = edge ? design.edgeRecord : design.meshRecord;
  limits.steel = r.barSteel[ls];
  limits.concrete = r.concreteCompression[ls];
  return limits;
}

// ---- pure rules -------------------------------------------------------------------

std::vector<std::pair<TPoint, TPoint>> cDisArmPlt::MeshIndication(TPoint g, double ux, double uy, int32_t s) {
  std::vector<std::pair<TPoint, TPoint>> lines;
  const double len = std::hypot(ux, uy);
  // The negated comparison also turns away a length that is not a number, which a plain test for
  // len <= 0 would let through.
  if (s <= 0 || !(len > 0)) return lines;
  ux /= len, uy /= len;
  const double vx = -uy, vy = ux;
  // As many spacings as fit into 700, centred on g. Spacing 200 gives m = 3 and l = 300, so the
  // lines lie at -300, -100, 100 and 300; a spacing above 700 gives a single line through g. Each
  // line is 2000 long.
  const int m = 700 / s;
  const double l = static_cast<double>(s) * m / 2;
  for (int k = 0; k <= m; ++k) {
    const double t = -l + static_cast<double>(k) * s;
    lines.push_back({{raftrebar::RaftSat32(g.x - 1000 * ux + t * vx), raftrebar::RaftSat32(g.y - 1000 * uy + t * vy)},
                     {raftrebar::RaftSat32(g.x + 1000 * ux + t * vx), raftrebar::RaftSat32(g.y + 1000 * uy + t * vy)}});
  }
  // The crossing direction adds the same number of lines after the first set. DrawMesh relies on
  // this when it splits the list into two equal halves.
  for (int k = 0; k <= m; ++k) {
    const double t = -l + static_cast<double>(k) * s;
    lines.push_back({{raftrebar::RaftSat32(g.x + 1000 * vx + t * ux), raftrebar::RaftSat32(g.y + 1000 * vy + t * uy)},
                     {raftrebar::RaftSat32(g.x - 1000 * vx + t * ux), raftrebar::RaftSat32(g.y - 1000 * vy + t * uy)}});
  }
  return lines;
}

int32_t cDisArmPlt::MeanLengthCm(int64_t sum, int count) {
  // The sum is widened to 64 bits before the division, which drops the fraction: 25000 over 4 bars
  // gives 625. No bars give 0.
  return count > 0 ? static_cast<int32_t>(sum / (static_cast<int64_t>(count) * 10)) : 0;
}

int32_t cDisArmPlt::LegCentimetres(TPoint p, TPoint q) {
  // Coincident points leave early, because the 5 added below would otherwise turn no length into a
  // value of 0.5.
  if (p.x == q.x && p.y == q.y) return 0;
  const double d = std::hypot(static_cast<double>(p.x) - q.x, static_cast<double>(p.y) - q.y);
  return raftrebar::RaftSat32((d + 5) * 0.1);
}

std::string cDisArmPlt::LegText(int32_t t2, TPoint p, TPoint q) {
  const int32_t L = LegCentimetres(p, q);
  // A leg too short for its own text gets an empty label. With a text height of 300 the limit is
  // 10, so a leg of 10 stays blank and one of 11 is labelled.
  return t2 / 30 < L ? RaftFormat("%d", L) : std::string();
}

// Scales a value to the box: 150 against a reference of 200 in a box of 600 gives 450. The height
// is not limited to the box, and it keeps the sign of the quotient. A zero reference or a value
// that is not a number returns false with height 0; the comparisons of a value with itself detect
// the latter.
bool cDisArmPlt::CheckBarHeight(double value, double reference, double box, int32_t& height) {
  height = 0;
  if (reference == 0 || !(value == value) || !(reference == reference)) return false;
  height = raftrebar::RaftSat32(value * box / reference);
  return true;
}

// Side 0 is A and side 25 is Z; after that the alphabet restarts with a number behind it, so side
// 26 becomes A1.
std::string cDisArmPlt::SectionLetter(int side) {
  const int code = 65 + side;
  if (code <= 90) return std::string(1, static_cast<char>(code));
  char text[16];
  std::snprintf(text, sizeof text, "%c%d", static_cast<char>(code - 26), code / 90);
  return text;
}

bool PointInPolygon(const TPoint* poly, int n, TPoint p) {
  if (n < 3) return false;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = poly[i].x, yi = poly[i].y, xj = poly[j].x, yj = poly[j].y;
    // On an edge counts as inside.
    const double cross = (xj - xi) * (p.y - yi) - (yj - yi) * (p.x - xi);
    if (cross == 0 && p.x >= std::min(xi, xj) && p.x <= std::max(xi, xj) && p.y >= std::min(yi, yj) &&
        p.y <= std::max(yi, yj))
      return true;
    // Even-odd count of the edges crossed by a ray towards larger x. The half-open comparison
    // counts a vertex shared by two edges once and skips horizontal edges, so yj - yi is not 0 in
    // the division.
    if ((yi > p.y) != (yj > p.y) && p.x < (xj - xi) * (p.y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

double DistanceToSegment(TPoint p, TPoint a, TPoint b) {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
  const double l2 = dx * dx + dy * dy;
  // The projection is held within the segment: for (0,0) to (100,0) and the point (130,40) t falls
  // from 1.3 to 1 and the distance is 50. A segment of no length is measured from a.
  const double t = l2 > 0 ? std::clamp((px * dx + py * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * dx, py - t * dy);
}

// ---- construction ------------------------------------------------------------------

cDisArmPlt::cDisArmPlt(int viewHeight, int viewWidth) : cDisArm(viewHeight, viewWidth, DrawingRaftReinf, false) {
  // This box remains in force when there is no raft, since ComputeExtents then returns before it
  // sets the extents.
  extents[0] = extents[1] = 0;
  extents[2] = extents[3] = 2000;
  ComputeExtents();
  ZoomExtents(2);
  // The label width is measured with a font sized by the scale, so AlignEdge computes the extents
  // again now that the zoom has been chosen.
  AlignEdge(1);
  Draw();
}

cDisArmPlt::cDisArmPlt(Sheet, int32_t scaleDenominator, double res, uint8_t flag, SheetSize* size, bool found)
    : cDisArm(Sheet{}, scaleDenominator, res, DrawingRaftReinf, false, flag) {
  // Must be set before ComputeExtents, which asks Raft() and so reads this flag.
  elementMissing = found ? 0 : 1;
  extents[0] = extents[1] = 0;
  extents[2] = extents[3] = 2000;
  ComputeExtents();
  // y grows upward: the device origin lies at the box's lower edge, as for
  // the beams (from the top it put the drawing one box below its place).
  if (size) *size = SheetExtents(false);
}

cDisArmPlt::~cDisArmPlt() { ReleaseViewDrawing(RaftViewDrawing, this); }

// The gate that the drawing methods pass first. It demands the field part, at least three vertices
// and 2n + 2 strips (10 for four vertices), which is what lets them index the mesh, own and
// neighbour strips by side. A sheet drawing whose element is missing gets null even while another
// raft is current.
const cGeoPlt* cDisArmPlt::Raft() const {
  if (elementMissing) return nullptr;
  const cGeoPlt* raft = RaftGeometry;
  return raft && raft->valid && raft->parts[0] && raft->VertexCount() >= 3 &&
                 static_cast<int>(raft->strips.size()) >= 2 * raft->VertexCount() + 2
             ? raft
             : nullptr;
}

// The highlight exists on the screen alone; sheet and DXF output keep the bars black whatever bar
// the hub has selected.
bool cDisArmPlt::IsCurrent(int number) const { return output == OutputScreen && Flux.raftBar == number; }

uint32_t cDisArmPlt::BarColour(int number) const { return IsCurrent(number) ? raftrebar::kRed : raftrebar::kBlack; }

bool cDisArmPlt::StrengthSwitch() const {
  const int ls = Flux.limitState;
  // An index outside the limit states or the table counts as switched off, which also keeps the
  // table from being read there.
  return ls >= 0 && ls < kLimitStateCount && ls < LimitStateTable.Capacity() && LimitStateTable[ls].strengthCheck != 0;
}

bool cDisArmPlt::StressSwitch() const {
  const int ls = Flux.limitState;
  return ls >= 0 && ls < kLimitStateCount && ls < LimitStateTable.Capacity() && LimitStateTable[ls].stressCheck != 0;
}

void cDisArmPlt::AlignEdge(int side) {
  ComputeExtents();
  AlignExtents(side);
}

// ---- options and layout --------------------------------------------------------------

void cDisArmPlt::LoadOptions() {
  innerSpacing = DrawingPageSettings.innerSpacing;
  labels = OptionByte(49);
  legDimensions = OptionByte(50);
  sectionDimensions = OptionByte(51);
  sectionsShown = OptionByte(55);
  meshIndication = OptionByte(57);
  fill = OptionByte(65);
  fontFace = DrawingFontFace(OptionWord(8));
  if (optionsFlag) {
    titleShown = OptionByte(48);
    gridShown = OptionByte(52);
    snapShown = OptionByte(53);
    // The option alone does not show the diagrams; the project's elastic flag must be set as well.
    checks = OptionByte(56) && ProjectStateFlags.flag[FlagElastic] ? 1 : 0;
  } else {
    titleShown = 1;
    gridShown = snapShown = 0;
    checks = 0;
  }
}

// Measures a four-digit sample with two blanks on either side, so the check labels get one common
// column width. The result depends on the current scale, and the call leaves this font selected.
int32_t cDisArmPlt::LabelWidth() {
  SelectFont(0, TruncToInt32(textHeights[3] * xScale));
  return TextWidth("  2200  ");
}

void cDisArmPlt::LoadSections() {
  sections.clear();
  const cGeoPlt* raft = Raft();
  if (!raft) return;
  for (int i = 0; i < raft->VertexCount(); ++i) sections.push_back(RaftSectionOf(*raft, i));
}

void cDisArmPlt::ComputeExtents() {
  const cGeoPlt* raft = Raft();
  if (!raft) {
    ClearCanvas();
    return;
  }
  LoadOptions();
  UpdateStyleSizes();
  LoadSections();
  const int32_t T0 = textHeights[0], T1 = textHeights[1], T2 = textHeights[2], T3 = textHeights[3];
  const cPlateaL& field = *raft->parts[0];
  // Width and depth are read from maxX and minY alone, which takes the field as starting at x 0
  // and hanging down from y 0.
  const int32_t W = field.maxX, D = -field.minY;
  const int32_t a = checks ? LabelWidth() : 0, e = checks ? 1200 : 0;
  // The half size of 600 is reserved even with the checks off; switching them on adds the label
  // width on each side. With T0 300, T1 200 and no checks the centre lies at y -1300 and the
  // heading at -1900.
  checkCentre = {a + 600, -T0 - 2 * T1 - a - 600};
  heading = {2 * T1, checkCentre.y - 600 - a};
  titlePoint = {0, 0};
  // The bottom plan repeats the top one lower down: depth 5000 and T1 200 put it 7200 below.
  bottomOffset = {0, -D - T1 - 2000};
  int32_t xmin = 0, ymin = heading.y + bottomOffset.y - D - e, xmax = W, ymax = 0;
  if (sectionsShown) {
    // Every section widens the extents by its own sizes at its own origin;
    // the next one starts below its lowest exploded bar.
    const int n = static_cast<int>(sections.size());
    const int32_t w = checks ? LabelWidth() : 0;
    sectionOrigins[0] = {W + T1 + 2500, -4 * T0};
    // There are origins for 16 sections, so further sides do not take part in the layout.
    for (int i = 0; i < n && i < 16; ++i) {
      const RaftSection& s = sections[static_cast<size_t>(i)];
      const TPoint S = sectionOrigins[i];
      int32_t low = S.y + s.outline[0].y - 400;
      if (s.bars[0].count) low = std::min(low, S.y + RaftExtentY(s.bars[0], true) - (2 * T3 + s.e8 + 400));
      if (s.bars[1].count) {
        // The second copy hangs below the first, so it needs both offsets and two label
        // allowances. With e8 700, e12 500 and T3 100 the drop is 1600; without a first bar e8 is
        // 200 and one allowance goes, which leaves 900.
        const int32_t drop = s.e8 + s.e12 + (s.bars[0].count ? 4 * T3 : 2 * T3);
        low = std::min(low, S.y + RaftExtentY(s.bars[1], true) - drop - 400);
      }
      low -= T2;  // the labels under the copies
      int32_t right = S.x + s.outline[1].x + 3 * T3;
      // Two label widths and 400 make room for a diagram to the right of outline point 4, except
      // for types 5 and 6. The left side gets the same room from point 5 for all types.
      if (checks && s.type != 5 && s.type != 6) right = std::max(right, S.x + s.outline[4].x + 2 * w + 400 + T3);
      xmax = std::max(xmax, right);
      if (checks) xmin = std::min(xmin, S.x + s.outline[5].x - 2 * w - 400 - T3);
      ymin = std::min(ymin, low);
      // Text gaps and this section's beam height separate the sections: low -3000, T3 100, height
      // 800 and T1 200 start the next one at -4200.
      if (i + 1 < 16) sectionOrigins[i + 1] = {sectionOrigins[0].x, low - (2 * T3 + s.beamHeight + T1)};
    }
  }
  extents[0] = xmin - 100;
  extents[1] = ymin - 100;
  extents[2] = xmax + 100;
  extents[3] = ymax + 100;
}

// ---- drawing ----------------------------------------------------------------------------

bool cDisArmPlt::Draw() {
  const cGeoPlt* raft = Raft();
  if (!raft) {
    ClearCanvas();
    return false;
  }
  LoadOptions();
  BeginDraw();
  // Comes before LoadSections and the diagrams, so that they read the geometry as the check leaves
  // it.
  if (checks && RaftGeometry && (RaftGeometry->barsStale || !RaftGeometry->checkDone))
    CheckRaftReinforcement(*RaftGeometry);
  LoadSections();
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = raftrebar::LayerFieldOutline;
  if (titleShown) {
    DrawText(0, RaftFormat("Campo Platea %d", raft->slabZone + 1), titlePoint, AlignLeft + AlignTop, textHeights[0], raftrebar::kBlue);
    if (output == OutputSheet)
      DrawText(0, RaftFormat("Scala 1:%d", scale), {0, -textHeights[0]}, AlignLeft + AlignTop, textHeights[1], raftrebar::kBlue);
  }
  if (checks) {
    if (StrengthSwitch()) DrawStrengthDiagram();
    if (StressSwitch()) DrawStressDiagram();
  }
  DrawReinforcement();
  if (output == OutputScreen) ClearMargins();
  return true;
}

void cDisArmPlt::DrawReinforcement() {
  if (!Raft()) return;
  // Draw has filled the records already; this serves a call made on its own before they exist.
  if (static_cast<int>(sections.size()) != Raft()->VertexCount()) LoadSections();
  UpdateStyleSizes();
  DrawMesh(0);
  DrawMesh(1);
  DrawFieldOutline(0);
  DrawFieldOutline(1);
  DrawEdgeBars();
  if (sectionsShown) {
    DrawSectionMarks();
    DrawSections();
    DrawSectionBars();
  }
}

void cDisArmPlt::DrawFieldOutline(int plan) {
  const cGeoPlt* raft = Raft();
  if (!raft) return;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = raftrebar::LayerFieldOutline;
  const TPoint P = plan == 0 ? TopOrigin() : BottomOrigin();
  const TPoint at = plan == 0 ? heading : raftrebar::RaftAdd(heading, bottomOffset);
  DrawText(0, plan == 0 ? "Armatura superiore" : "Armatura inferiore", at, AlignLeft + AlignTop, textHeights[1], raftrebar::kNavy);
  const std::vector<RaftSupportBeam>& beams = raft->parts[0]->beams;
  // The beams list starts with one beam per side in side order, so an index from the vertex count
  // on belongs to a beam at a corner. DrawSectionMarks depends on the same order.
  const size_t sides = static_cast<size_t>(raft->VertexCount());
  for (size_t j = 0; j < beams.size(); ++j) {
    const RaftSupportBeam& b = beams[j];
    SetPen(PenModeCopy, PenSolid, raftrebar::kBlue, 1);
    // The two long faces of the web and, where it is wider, of the flange.
    DrawLine(raftrebar::RaftAdd(b.web[0], P), raftrebar::RaftAdd(b.web[1], P));
    DrawLine(raftrebar::RaftAdd(b.web[2], P), raftrebar::RaftAdd(b.web[3], P));
    const bool flanged = b.flange[0].x != b.web[0].x || b.flange[0].y != b.web[0].y || b.flange[3].x != b.web[3].x ||
                         b.flange[3].y != b.web[3].y;
    if (flanged) {
      DrawLine(raftrebar::RaftAdd(b.flange[0], P), raftrebar::RaftAdd(b.flange[1], P));
      DrawLine(raftrebar::RaftAdd(b.flange[2], P), raftrebar::RaftAdd(b.flange[3], P));
    }
    // A beam meeting a corner from outside is a stub: its cut end dotted.
    if (j >= sides) {
      SetPen(PenModeCopy, PenDot, raftrebar::kBlue, 1);
      DrawLine(raftrebar::RaftAdd(b.flange[1], P), raftrebar::RaftAdd(b.flange[2], P));
    }
  }
}

// The lines are in field coordinates, without the plan origin, the first direction complete before
// the second. Without bars in the first direction the result is empty, even if the second has
// some.
std::vector<std::pair<TPoint, TPoint>> cDisArmPlt::MeshLines(int layer) const {
  std::vector<std::pair<TPoint, TPoint>> lines;
  const cGeoPlt* raft = Raft();
  if (!raft || raft->barCount <= 0) return lines;
  int first[2], count[2];
  for (int d = 0; d < 2; ++d) RaftStripSegments(*raft, d, layer, first[d], count[d]);
  if (count[0] <= 0) return lines;
  if (!meshIndication) {
    // A segment of no length (a row that missed the outline) is no bar.
    for (int d = 0; d < 2; ++d)
      for (int k = 0; k < count[d]; ++k) {
        const RaftBarShape& s = raft->bars[static_cast<size_t>(first[d] + k)];
        if (s.start.x != s.end.x || s.start.y != s.end.y) lines.push_back({s.start, s.end});
      }
    return lines;
  }
  // The indication runs along the mesh direction of strip 0; a damaged
  // record (spacing 0) or a direction of no length gives none.
  const RaftBarShape& lead = raft->bars[static_cast<size_t>(first[0])];
  const RaftStrip& st = raft->strips[0];
  return MeshIndication(raft->parts[0]->centroid, st.dirCos, st.dirSin, lead.bar.spacing);
}

std::string cDisArmPlt::MeshLabel(int layer, std::string* lengths) const {
  const cGeoPlt* raft = Raft();
  // Cleared before the early returns, so the caller never prints lengths left over from another
  // layer.
  if (lengths) lengths->clear();
  if (!raft || raft->barCount <= 0) return std::string();
  int first[2], count[2];
  for (int d = 0; d < 2; ++d) RaftStripSegments(*raft, d, layer, first[d], count[d]);
  if (count[0] <= 0) return std::string();
  const RaftBarShape& lead = raft->bars[static_cast<size_t>(first[0])];
  // The bars laid, as the plan draws them and the schedules list them: a
  // row that misses the outline is no bar and has no length.
  int laid[2], meanCm[2];
  raft->StripBarSummary(layer, laid, meanCm);
  char text[96];
  if (lengths) {
    std::snprintf(text, sizeof text, "(Lm1=%d Lm2=%d)", meanCm[0], meanCm[1]);
    *lengths = text;
  }
  // With 12 and 15 bars laid, diameter 16 and spacing 200 the text reads (12+15), the diameter
  // sign, 16/20. Diameter and spacing come from the first bar of direction 0 and stand for both
  // directions.
  std::snprintf(text, sizeof text, "(%d+%d)%c%d/%d", laid[0], laid[1], raftrebar::kDiameterSign, lead.bar.diameter,
                lead.bar.spacing / 10);
  return text;
}

void cDisArmPlt::DrawMesh(int layer) {
  const cGeoPlt* raft = Raft();
  if (!raft) return;
  dxfLineLayer = dxfHatchLayer = raftrebar::LayerFieldBars;
  dxfTextLayer = raftrebar::LayerFieldLabels;
  const TPoint P = layer == 0 ? TopOrigin() : BottomOrigin();
  const uint32_t colour = BarColour(layer == 0 ? 1 : 2);
  if (raft->barCount <= 0) return;
  int first[2], count[2];
  for (int d = 0; d < 2; ++d) RaftStripSegments(*raft, d, layer, first[d], count[d]);
  if (count[0] <= 0) return;
  const std::vector<std::pair<TPoint, TPoint>> lines = MeshLines(layer);
  // Each direction with the pen of its own first bar.
  size_t drawn = 0;
  for (int d = 0; d < 2; ++d) {
    // The list does not mark where the second direction begins. The indication has two equal
    // halves; for real bars the share is counted again with the zero-length test of MeshLines, and
    // the two tests must stay alike or lines get the other direction's pen.
    size_t share = lines.size() / 2;
    if (!meshIndication) {
      share = 0;
      for (int k = 0; k < count[d]; ++k) {
        const RaftBarShape& s = raft->bars[static_cast<size_t>(first[d] + k)];
        share += s.start.x != s.end.x || s.start.y != s.end.y;
      }
    }
    // A direction without bars has no first bar to read a diameter from, yet the indication still
    // draws its half, so it borrows the pen of direction 0.
    const int dir = count[d] > 0 ? d : 0;
    SetPen(PenModeCopy, PenSolid, colour, raft->bars[static_cast<size_t>(first[dir])].bar.diameter);
    for (size_t k = 0; k < share && drawn < lines.size(); ++k, ++drawn)
      DrawLine(raftrebar::RaftAdd(lines[drawn].first, P), raftrebar::RaftAdd(lines[drawn].second, P));
  }
  if (labels) {
    const TPoint g = raftrebar::RaftAdd(raft->parts[0]->centroid, P);
    std::string lengths;
    DrawText(0, MeshLabel(layer, &lengths), g, AlignCentre + AlignTop, textHeights[1], raftrebar::kBlue);
    DrawText(0, lengths, {g.x, g.y - textHeights[1]}, AlignCentre + AlignTop, textHeights[3], raftrebar::kBlue);
  }
}

// Type 2 carries both an own and a neighbour bar, types 1, 3 and 6 an own one, type 4 a
// neighbour's. DrawEdgeBars tests the same sets, so a type added here must be added there. Eight
// own bars of diameter 14 at 150 read 8, the diameter sign, 14/15; the neighbour's label leaves
// out the count.
std::string cDisArmPlt::EdgeLabel(int side, bool own) const {
  const cGeoPlt* raft = Raft();
  if (!raft || side < 0 || side >= static_cast<int>(sections.size())) return std::string();
  const int n = raft->VertexCount();
  const int t = sections[static_cast<size_t>(side)].type;
  if (own ? !(t == 1 || t == 2 || t == 3 || t == 6) : !(t == 2 || t == 4)) return std::string();
  int first = 0, count = 0;
  RaftStripSegments(*raft, own ? 2 + side : n + 2 + side, 1, first, count);
  if (count <= 0) return std::string();
  const RaftBarShape& lead = raft->bars[static_cast<size_t>(first)];
  char text[64];
  if (own)
    std::snprintf(text, sizeof text, "%d%c%d/%d ", count, raftrebar::kDiameterSign, lead.bar.diameter, lead.bar.spacing / 10);
  else
    std::snprintf(text, sizeof text, "%c%d/%d ", raftrebar::kDiameterSign, lead.bar.diameter, lead.bar.spacing / 10);
  return text;
}

void cDisArmPlt::DrawEdgeBars() {
  const cGeoPlt* raft = Raft();
  if (!raft) return;
  dxfLineLayer = dxfHatchLayer = raftrebar::LayerFieldBars;
  dxfTextLayer = raftrebar::LayerFieldLabels;
  const TPoint P = BottomOrigin();
  const int n = raft->VertexCount();
  const cPlateaL& field = *raft->parts[0];
  for (int i = 0; i < n && i < static_cast<int>(sections.size()); ++i) {
    const RaftSection& sec = sections[static_cast<size_t>(i)];
    const int t = sec.type;
    const RaftSectionBar& b1 = sec.bars[0];
    const RaftSectionBar& b2 = sec.bars[1];
    // How far the first leg reaches in the section, used to place the label. An own bar from x 50
    // to 1450 gives 1400. The neighbour's bar runs from the far end inward, hence the reversed
    // difference plus the beam width: 2350 to 1000 with a width of 400 gives 1750.
    const int32_t f = (t == 1 || t == 2 || t == 3 || t == 6) && b1.count >= 2 ? b1.points[1].x - b1.points[0].x : 0;
    const int32_t g = (t == 2 || t == 4) && b2.count >= 2 ? b2.points[0].x + sec.beamWidth - b2.points[1].x : 0;
    // Side i runs from vertex i - 1 to vertex i; adding n before the remainder makes side 0 start
    // at the last vertex.
    const TPoint v0 = raftrebar::RaftAdd(field.vertices[(i + n - 1) % n], P), v1 = raftrebar::RaftAdd(field.vertices[i], P);
    // Draws one strip's bars on the bottom plan, then its label parallel to the side, shifted by
    // half the reach along the strip's direction. A strip without bars leaves just this helper, so
    // the other bar of the same side is still drawn.
    auto draw = [&](int strip, int number, int32_t reach, bool own) {
      int first = 0, count = 0;
      RaftStripSegments(*raft, strip, 1, first, count);
      if (count <= 0) return;
      const RaftBarShape& lead = raft->bars[static_cast<size_t>(first)];
      SetPen(PenModeCopy, PenSolid, BarColour(number), lead.bar.diameter);
      for (int k = 0; k < count; ++k) {
        const RaftBarShape& s = raft->bars[static_cast<size_t>(first + k)];
        DrawLine(raftrebar::RaftAdd(s.start, P), raftrebar::RaftAdd(s.end, P));
      }
      if (!labels) return;
      const RaftStrip& st = raft->strips[static_cast<size_t>(strip)];
      const int32_t half = reach / 2;
      const TPoint shift{raftrebar::RaftSat32(half * st.dirCos), raftrebar::RaftSat32(half * st.dirSin)};
      const std::string text = EdgeLabel(i, own);
      DrawTextAlong(text, AlignCentre + AlignTop, raftrebar::RaftAdd(v0, shift), raftrebar::RaftAdd(v1, shift), textHeights[1], raftrebar::kGreen);
    };
    if (t == 1 || t == 2 || t == 3 || t == 6) draw(2 + i, OwnBarNumber(i), f, true);
    if (t == 2 || t == 4) draw(n + 2 + i, NeighbourBarNumber(n, i), g, false);
  }
}

void cDisArmPlt::DrawSectionMarks() {
  const cGeoPlt* raft = Raft();
  if (!raft) return;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = raftrebar::LayerSectionOutline;
  const TPoint P = TopOrigin();
  const int n = raft->VertexCount();
  const cPlateaL& field = *raft->parts[0];
  const int32_t T1 = textHeights[1], T3 = textHeights[3];
  for (int i = 0; i < n && i < static_cast<int>(field.beams.size()); ++i) {
    const RaftSupportBeam& b = field.beams[static_cast<size_t>(i)];
    // Distance from the beam's middle to the mark, so that the hooks clear the wider flange: width
    // 400 with flanges of 300 and 0 gives 350.
    const int32_t d = b.width / 2 + std::max(b.flange1 / 2, b.flange2 / 2);
    int64_t sx = 0, sy = 0;
    for (const TPoint& q : b.web) sx += q.x, sy += q.y;
    // The middle of the web as the mean of its four corners, summed in 64 bits so that large
    // coordinates cannot overflow.
    const TPoint M{static_cast<int32_t>(sx / 4) + P.x, static_cast<int32_t>(sy / 4) + P.y};
    const TPoint a = field.vertices[(i + n - 1) % n], c = field.vertices[i];
    const double len = std::hypot(static_cast<double>(c.x) - a.x, static_cast<double>(c.y) - a.y);
    // Two coincident vertices give no direction and would divide by zero, so that side gets no
    // mark.
    if (!(len > 0)) continue;
    // u runs along the side and m is u turned a quarter to the right: for u = (1,0) m is (0,-1).
    const double ux = (c.x - a.x) / len, uy = (c.y - a.y) / len, mx = uy, my = -ux;
    auto at = [](TPoint p, double k, double x, double y) { return TPoint{p.x + raftrebar::RaftSat32(k * x), p.y + raftrebar::RaftSat32(k * y)}; };
    SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
    // Each hook goes T3 outward and then T3 along the side. For a side along x with d 350 and T3
    // 100 the first runs from (0,-350) over (0,-450) to (100,-450) relative to M. The second
    // mirrors it across the beam, but both ends point along u, so the pair shows one viewing
    // direction.
    const TPoint K1 = at(M, d, mx, my), K2 = at(K1, T3, mx, my), K3 = at(K2, T3, ux, uy);
    const TPoint L1 = at(M, -d, mx, my), L2 = at(L1, -T3, mx, my), L3 = at(L2, T3, ux, uy);
    const TPoint hook1[3] = {K1, K2, K3}, hook2[3] = {L1, L2, L3};
    DrawPolyline(hook1, 3);
    DrawPolyline(hook2, 3);
    const std::string letter = SectionLetter(i);
    // Both text lines run in the direction of m, the second one towards the beam, so the two
    // letters are turned the same way.
    DrawTextAlong(letter, AlignCentre + AlignBottom, K1, at(K1, 3.0 * T3, mx, my), T1, raftrebar::kPurple);
    DrawTextAlong(letter, AlignCentre + AlignBottom, at(L1, -3.0 * T3, mx, my), L1, T1, raftrebar::kPurple);
  }
}
