/*
 * Draws the plan of one level, or the bare grid of column lines, spans and zones, as the detail
 * option chooses. Draw works from back to front: title, grid and underlay, then slab fields, joint
 * patches, beams, walls, columns, labels and dimensions. DrawSlabField writes a flange side into
 * the beam records that DrawBeam reads afterwards, so the slabs must come first. ComputeExtents
 * also finds the load maxima that the load maps divide by, so it has to run before a map is drawn.
 * Line, span and zone numbers count from 1, and the lookup helpers turn a number outside its table
 * into null.
 */
#include "drawing/plan/plan_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_reader.h"
#include "model/fields.h"
#include "model/geometry.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/numbers.h"

cDisPianta* PlanViewDrawing = nullptr;
cDxfReader* PlanUnderlay = nullptr;
int32_t PlanUnderlayColourIndex = kDefaultUnderlayColour;

namespace {

// Largest plan coordinate (mm) the extents take: the underlay's bound and
// room for the margins, with the width still within 32 bits.
constexpr int64_t kPlanExtentLimit = 1070000000;

// Most block strips a slab field is drawn with: the widest field the grids
// let in (the plan's diagonal, 905 m) in their smallest module (1 cm) has
// fewer. A damaged file's field or slab type beyond it is drawn plain.
constexpr int kMaxBlockStrips = 100000;

constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
const uint32_t kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255),
               kNavy = Rgb(0, 0, 128), kPurple = Rgb(128, 0, 128), kGreen = Rgb(0, 128, 0), kGray = Rgb(128, 128, 128),
               kSilver = Rgb(192, 192, 192);
// The light colour of the zone outlines in the bare grid (a tooltip yellow).
const uint32_t kZoneColour = Rgb(255, 255, 225);
const uint32_t kSlabColour = Rgb(220, 220, 200);

// Byte offsets of the flange side and the dimension code in a beam record.
const size_t kFlangeSideOffset = 52, kDimensionCodeOffset = 96;

const char* const kTitleSample = "Pianta al livello 10 - Quota %10.00 m.";

// Plan points come from the file as they were stored: offsets from them are
// summed in 64 bits and held at the 32-bit bounds.
int32_t Saturated(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}
// The offsets are 64-bit, so the sum is formed before it is limited: adding 100 to a coordinate at
// INT32_MAX leaves it there.
TPoint Shifted(TPoint p, int64_t dx, int64_t dy) { return {Saturated(p.x + dx), Saturated(p.y + dy)}; }

// Counts in bytes, unlike OptionWord, which counts in elements of the same row.
uint8_t OptionByte(int offset) {
  return reinterpret_cast<const uint8_t*>(DrawingOptionsTable.row[DrawingPlan])[offset];
}
int16_t OptionWord(int i) { return DrawingOptionsTable.row[DrawingPlan][i]; }

bool LevelExists(int l) { return l >= 0 && l < Dimensions.nl; }
// The dnc lines not counted here stand at the end of the table, so 1 to UserLines() covers the
// user's own: nc = 12 and dnc = 2 give 10. UserSpans works alike.
int UserLines() { return Dimensions.nc - Dimensions.dnc; }
int UserSpans() { return Dimensions.nb - Dimensions.dnb; }

const ColumnLineRecord* LineAt(int line) {
  return line >= 1 && line <= Dimensions.nc ? &ColumnLineTable[line - 1] : nullptr;
}
TPoint LinePoint(const ColumnLineRecord& l) { return {l.xf, l.yf}; }

// A record exists for a valid level and span even where there is no beam; BeamHere does that
// further test. The pointer leads into the table, so writing through it changes the model.
SpanRecord* BeamAt(int level, int span) {
  if (!LevelExists(level) || span < 1 || span > Dimensions.nb) return nullptr;
  return &LevelSpanTable.At(level, span - 1);
}
// The beam record of a span that has a beam at the level and is not below
// its base level.
SpanRecord* BeamHere(int level, int span) {
  SpanRecord* b = BeamAt(level, span);
  // BeamAt has checked the span number by the time SpanDefinitionTable is indexed, so the order of
  // these tests matters.
  if (!b || b->sezione == 0 || level < SpanDefinitionTable[span - 1].lf) return nullptr;
  return b;
}
const SectionTypeRecord* BeamSection(int s) {
  return s >= 1 && s <= Dimensions.nzt ? &BeamSectionTable[s - 1] : nullptr;
}
const SectionTypeRecord* ColumnSection(int s) {
  return s >= 1 && s <= Dimensions.nzp ? &ColumnSectionTable[s - 1] : nullptr;
}
const SlabFieldRecord* FieldAt(int level, int zone) {
  if (!LevelExists(level) || zone < 1 || zone > Dimensions.ns) return nullptr;
  const SlabFieldRecord& f = LevelSlabFieldTable.At(level, zone - 1);
  // A field with impalcato 0 counts as no field, which makes Draw show the plain zone outline when
  // editing.
  return f.impalcato != 0 ? &f : nullptr;
}

// Feeds `add` the vertices of the zones with a slab field at the level and
// the outer-outline corners of the beams there.
template <typename Add>
void AddFieldAndBeamPoints(int level, Add& add) {
  for (int z = 1; z <= Dimensions.ns; ++z) {
    if (!FieldAt(level, z)) continue;
    const SlabZoneRecord& zr = SlabZoneTable[z - 1];
    // Vertices whose column line is not in the table are skipped, and the stored count is bounded
    // by the array size.
    for (int k = 0; k < zr.nv && k < kMaxSlabZoneVertices; ++k)
      if (const ColumnLineRecord* l = LineAt(zr.v[k])) add(LinePoint(*l));
  }
  for (int s = 1; s <= Dimensions.nb; ++s)
    if (const SpanRecord* b = BeamHere(level, s))
      for (const TPoint& q : b->jointOutline) add(q);
}

std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Crossing of the first edge of the closed polygon, from (last, first) on,
// that rises (rising) or falls through y = line: the edge index (its end
// vertex) and x; -1 when none.
int Crossing(const TPoint* p, int n, int32_t line, bool rising, int32_t& x) {
  for (int k = 0; k < n; ++k) {
    const TPoint a = p[k == 0 ? n - 1 : k - 1], b = p[k];
    // One end of the edge is counted and the other is not, so a vertex lying on the line is found
    // once. For edges rising from 0 to 100 and from 100 to 200, the line at 100 belongs to the
    // first only.
    const bool crosses = rising ? (a.y < line && line <= b.y) : (a.y >= line && line > b.y);
    if (!crosses) continue;
    const int64_t dy = static_cast<int64_t>(b.y) - a.y;
    // Otherwise the crossing is interpolated: from (0, 0) to (100, 200) the line y = 50 is met at
    // x = 25. An edge only one unit high takes one of its end points instead.
    if (std::llabs(dy) > 1)
      x = TruncToInt32(a.x + static_cast<double>(line - a.y) * (static_cast<double>(b.x) - a.x) / static_cast<double>(dy));
    else
      x = rising ? std::max(a.x, b.x) : std::min(a.x, b.x);
    return k;
  }
  return -1;
}

// Turns by the angle whose cosine is c and sine is s, undoing a rotation by the opposite angle:
// with c = 0 and s = 1, (100, 0) becomes (0, 100).
TPoint RotateBack(TPoint p, double c, double s) {
  return {TruncToInt32(p.x * c - p.y * s), TruncToInt32(p.x * s + p.y * c)};
}

}  // namespace

// The position in this table is the value of PlanUnderlayColourIndex, so reordering entries
// changes the meaning of a chosen index.
const uint32_t UnderlayColourTable[kUnderlayColours] = {
    Rgb(128, 0, 128),   Rgb(255, 0, 0),     Rgb(255, 255, 0), Rgb(0, 255, 0),   Rgb(128, 128, 0), Rgb(0, 128, 128),
    Rgb(0, 128, 0),     Rgb(0, 255, 255),   Rgb(0, 0, 128),   Rgb(0, 0, 255),   Rgb(255, 0, 255), Rgb(128, 128, 128),
    Rgb(192, 192, 192), Rgb(192, 192, 192), Rgb(128, 0, 0),   Rgb(0, 0, 0)};

bool PlanMassCentreAvailable(int, TPoint&) { return false; }

int16_t SpanFlangeSide(const SpanRecord& record) {
  int16_t v;
  // The value is copied as bytes from a fixed offset, so it depends on the record's layout: moving
  // fields in SpanRecord means changing the offset.
  std::memcpy(&v, reinterpret_cast<const char*>(&record) + kFlangeSideOffset, sizeof v);
  return v;
}
// DrawSlabField calls this while drawing: 1 or 2 names the long side DrawBeam leaves out of a T
// beam's outer outline, and 0 has both drawn.
void SetSpanFlangeSide(SpanRecord& record, int16_t side) {
  std::memcpy(reinterpret_cast<char*>(&record) + kFlangeSideOffset, &side, sizeof side);
}
// Code 0 means the span has no dimension; the other codes choose side and direction in
// DrawSpanDimension.
int16_t SpanDimensionCode(const SpanRecord& record) {
  int16_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&record) + kDimensionCodeOffset, sizeof v);
  return v;
}
void SetSpanDimensionCode(SpanRecord& record, int16_t code) {
  std::memcpy(reinterpret_cast<char*>(&record) + kDimensionCodeOffset, &code, sizeof code);
}

uint32_t PlanLoadColour(double load, double maximum, bool permanent) {
  // Colours run from white at no load to the full colour at the maximum. A load of 500 against
  // 1000 gives 0.5 and i = 127, so a permanent load shows as Rgb(127, 127, 255). A maximum of 0 is
  // treated as no load, which avoids the division.
  const double f = std::max(0.0, 1.0 - (maximum != 0.0 ? load / maximum : 0.0));
  const int i = static_cast<int>(255.0 * f);
  return permanent ? Rgb(i, i, 255) : Rgb(i, 255, i);
}

// Cuts a horizontal strip out of the rotated polygon and writes its corners, turned back to plan
// position, to strip.out. It goes down the rising side, then up the falling side. With
// counterclockwise vertices the rising side is the right one, so s2 and s1 set the ends back
// inwards. Returns the point count, or 0 when either strip edge misses the polygon; points already
// written then have no meaning.
int ClipBlockStrip(BlockStrip& strip, const TPoint* p, int n, int32_t centre) {
  // Half the block is taken in whole units: a block of 250 around 1000 runs from 875 to 1125.
  const int32_t upper = centre + strip.block / 2, lower = centre - strip.block / 2;
  int count = 0;
  auto emit = [&](TPoint q) {
    if (count < 6) strip.out[count++] = RotateBack(q, strip.cs, strip.sn);
  };
  int32_t x = 0;
  const int e1 = Crossing(p, n, upper, true, x);
  if (e1 < 0) return 0;
  emit({x - strip.s2, upper});
  const int e2 = Crossing(p, n, lower, true, x);
  if (e2 < 0) return 0;
  // When the two strip edges cross different polygon edges, a corner lies between them. The start
  // of the edge met by the upper line is added, so the strip end follows the outline.
  if (e2 != e1) {
    const TPoint v = p[e1 == 0 ? n - 1 : e1 - 1];
    emit({v.x - strip.s2, v.y});
  }
  emit({x - strip.s2, lower});
  const int e3 = Crossing(p, n, lower, false, x);
  if (e3 < 0) return 0;
  emit({x + strip.s1, lower});
  const int e4 = Crossing(p, n, upper, false, x);
  if (e4 < 0) return 0;
  // On the falling side the polygon runs downwards, so the corner between the crossings is the
  // start of the edge met by the lower line. With one corner per side the strip has at most six
  // points.
  if (e4 != e3) {
    const TPoint v = p[e3 == 0 ? n - 1 : e3 - 1];
    emit({v.x + strip.s1, v.y});
  }
  emit({x + strip.s1, upper});
  return count;
}

// ---- construction ----

cDisPianta::cDisPianta(int viewHeight, int viewWidth) : cDrawing(viewHeight, viewWidth, DrawingPlan) {
  yDown = 0;
  // Style 1 makes LoadOptions take the title and grid from the options, so it is set before
  // ComputeExtents. The extents then serve ZoomExtents, and the zoom serves Draw.
  viewStyle = 1;
  Flux.drawingKind = DrawingPlan;
  selfIsView_ = true;
  ComputeExtents();
  ZoomExtents(2);
  Draw();
}

cDisPianta::cDisPianta(Sheet, int32_t scaleDenominator, double res, uint8_t style, SheetSize* size)
    : cDrawing(Sheet{}, scaleDenominator, res, DrawingPlan) {
  // The vertical scale has the size of the horizontal one with the opposite sign, which keeps
  // proportions and reverses the axis.
  yScale = -xScale;
  viewStyle = style;
  Flux.drawingKind = DrawingPlan;
  ComputeExtents();
  // The size is optional: a caller that passes null still gets a drawing with its extents
  // computed.
  if (size) *size = ExtentsSheetSize(1.0);
}

cDisPianta::~cDisPianta() {
  // A sheet drawing has selfIsView_ false and leaves the view's pointer alone when it is
  // destroyed.
  if (selfIsView_ && PlanViewDrawing == this) PlanViewDrawing = nullptr;
}

void cDisPianta::LoadOptions() {
  pickTolerance = OptionWord(13);
  columnNumbers = OptionByte(49);
  beamNumbers = OptionByte(50);
  slabNumbers = OptionByte(51);
  columnsShown = OptionByte(55);
  beamsShown = OptionByte(56);
  slabsShown = OptionByte(57);
  arrowsOnly = OptionByte(58);
  dimensionsShown = OptionByte(59);
  sizeLabels = OptionByte(60);
  massCentreShown = OptionByte(61);
  underlayShown = OptionByte(62);
  fill = OptionByte(65);
  detail = OptionWord(15);
  fontFace = DrawingFontFace(OptionWord(8));
  // Only style 1 follows the title option, and only on the screen does it follow the grid option.
  // Other styles force the title on and the grid off.
  if (viewStyle == 1) {
    titleShown = OptionByte(48);
    gridShown = output == OutputScreen ? OptionByte(52) : 0;
  } else {
    titleShown = 1;
    gridShown = 0;
  }
}

// A negative drawnLevel means the drawing follows the current level. A level set there lets a
// drawing show another one without changing the selection.
int cDisPianta::Level() const { return drawnLevel >= 0 ? drawnLevel : Flux.level; }

void cDisPianta::SetLayers(int line, int hatch, int text) {
  dxfLineLayer = line;
  dxfHatchLayer = hatch;
  dxfTextLayer = text;
}

// Half sizes of the box around a turned section: h = 500 and b = 300 give 250 by 150 along the x
// axis, and 150 by 250 when turned to the y axis. Without a valid section both are 0. The line and
// Level() are used as indexes unchecked, so callers must test them first.
void cDisPianta::ColumnHalfExtents(int line, int32_t& hx, int32_t& hy) const {
  hx = hy = 0;
  const ColumnLineRecord& l = ColumnLineTable[line - 1];
  const SectionTypeRecord* s = ColumnSection(LevelColumnTable.At(Level(), line - 1).sezione);
  if (!s) return;
  const double c = l.dirCos[0], n = l.dirCos[1];
  hx = TruncToInt32((s->h * c + s->b * n) / 2);
  hy = TruncToInt32((s->h * n + s->b * c) / 2);
}

void cDisPianta::ComputeExtents() {
  LoadOptions();
  UpdateStyleSizes();
  // The box is summed in 64 bits: stored positions, half sizes, texts and
  // margins may each lie near the 32-bit bounds. The result is kept within
  // +-kPlanExtentLimit so that the zoom's arithmetic stays in range.
  int64_t box[4] = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
  auto add64 = [&box](int64_t x, int64_t y) {
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  };
  auto add = [&add64](TPoint p) { add64(p.x, p.y); };
  const int level = Level();
  if (detail <= PlanEditing) {
    for (int i = 1; i <= UserLines(); ++i) add(LinePoint(ColumnLineTable[i - 1]));
    // The box starts inverted, with its minimum above its maximum, so this test tells whether a
    // point was added. Without it the subtraction below would overflow on an empty grid.
    if (box[0] <= box[2]) {
      // One tenth of the size is added at each side: a grid 20000 wide gains 2000 left and right.
      const int64_t dx = (box[2] - box[0]) / 10, dy = (box[3] - box[1]) / 10;
      box[0] -= dx;
      box[2] += dx;
      box[1] -= dy;
      box[3] += dy;
    }
  } else if (LevelExists(level)) {
    for (int i = 1; i <= Dimensions.nc; ++i) {
      const ColumnLineRecord& l = ColumnLineTable[i - 1];
      const ColumnRecord& col = LevelColumnTable.At(level, i - 1);
      // A line that starts above this level, or has no section here, adds nothing to the box.
      if (l.lf > level || col.sezione == 0) continue;
      int32_t hx, hy;
      ColumnHalfExtents(i, hx, hy);
      add64(static_cast<int64_t>(col.xc) - hx, static_cast<int64_t>(col.yc) - hy);
      add64(static_cast<int64_t>(col.xc) + hx, static_cast<int64_t>(col.yc) + hy);
      // A footing counts only at the line's base level, where DrawColumn draws it too. Its corners
      // are turned with the line in the same way as in PlanOutlinePoints.
      if (l.lf == level && l.plinto >= 1 && l.plinto <= Dimensions.ntpln) {
        const FootingTypeRecord& f = FootingTypeTable[l.plinto - 1];
        for (const TPoint& q : f.outline)
          add({RoundToInt(col.xc + q.y * l.dirCos[0] - q.x * l.dirCos[1]),
               RoundToInt(col.yc + q.x * l.dirCos[0] + q.y * l.dirCos[1])});
      }
    }
    AddFieldAndBeamPoints(level, add);
  }
  const int64_t t0 = textHeights[0], t1 = textHeights[1], t2 = textHeights[2], t3 = textHeights[3];
  if (titleShown && box[0] <= box[2]) {
    // The font is selected before the sample is measured. The title needs its full width from the
    // left edge and two lines of height, t0 and t1.
    SelectFont(0, TruncToInt32(t0 * xScale));
    box[2] = std::max(box[2], box[0] + TextWidth(kTitleSample));
    box[3] += t1 + t0;
  }
  if (underlayShown && PlanUnderlay) {
    const int32_t* u = PlanUnderlay->ModelExtents();
    add({u[0], u[1]});
    add({u[2], u[3]});
  } else if (Dimensions.nc < 2) {
    // With fewer than two column lines and no underlay shown, a fixed area replaces whatever was
    // gathered, so an empty plan still has room to work in.
    box[0] = box[1] = -2000;
    box[2] = box[3] = 12000;
  }
  if (box[0] > box[2]) {  // nothing on this level
    box[0] = box[1] = -2000;
    box[2] = box[3] = 12000;
  }
  box[0] -= t2 + 100;
  box[1] -= t2 + 100;
  box[2] += t2 + 100;
  box[3] += t3 + 100;
  // Dimensions lie outside the beams, so they need more room: with t2 = 200 the left margin grows
  // from 300 to 700.
  if (dimensionsShown) {
    box[0] -= 2 * t2;
    box[1] -= 2 * t2;
    box[2] += 2 * t2;
    box[3] += 2 * t2;
  }
  for (int k = 0; k < 4; ++k)
    extents[k] = static_cast<int32_t>(std::clamp<int64_t>(box[k], -kPlanExtentLimit, kPlanExtentLimit));

  // The maxima start from fixed floors, so a lightly loaded plan is not painted in full colour: a
  // lone beam load of 500 against 2000 gives i = 191. They are taken over all levels, so colours
  // can be compared between plans.
  maxBeamPermanent = maxBeamVariable = 2000.0;
  maxSlabPermanent = maxSlabVariable = 1000.0;
  for (int l = 0; l < Dimensions.nl; ++l) {
    for (int s = 0; s < Dimensions.nb; ++s) {
      const SpanRecord& b = LevelSpanTable.At(l, s);
      maxBeamPermanent = std::max(maxBeamPermanent, static_cast<double>(b.fp));
      maxBeamVariable = std::max(maxBeamVariable, static_cast<double>(b.fv));
    }
    for (int z = 0; z < Dimensions.ns; ++z) {
      const SlabFieldRecord& f = LevelSlabFieldTable.At(l, z);
      maxSlabPermanent = std::max(maxSlabPermanent, static_cast<double>(f.scp));
      maxSlabVariable = std::max(maxSlabVariable, static_cast<double>(f.scv));
    }
  }
}

// Finds the left edge and the top of what is drawn, then goes up by the text heights. With t0 =
// 400, t1 = 300, t2 = 200 and t3 = 150 the title point lies 1250 above the top.
TPoint cDisPianta::TitlePoint() {
  int64_t x = INT64_MAX, y = INT64_MIN;
  auto add64 = [&](int64_t px, int64_t py) {
    x = std::min(x, px);
    y = std::max(y, py);
  };
  auto add = [&](TPoint p) { add64(p.x, p.y); };
  const int level = Level();
  if (detail <= PlanEditing)
    for (int i = 1; i <= Dimensions.nc; ++i) add(LinePoint(ColumnLineTable[i - 1]));
  if (LevelExists(level)) {
    for (int i = 1; i <= Dimensions.nc; ++i) {
      const ColumnRecord& col = LevelColumnTable.At(level, i - 1);
      if (col.sezione == 0 || ColumnLineTable[i - 1].lf > level) continue;
      int32_t hx, hy;
      ColumnHalfExtents(i, hx, hy);
      add64(static_cast<int64_t>(col.xc) - hx, static_cast<int64_t>(col.yc) + hy);
    }
    AddFieldAndBeamPoints(level, add);
  }
  if (underlayShown && PlanUnderlay) add({PlanUnderlay->ModelExtents()[0], PlanUnderlay->ModelExtents()[3]});
  // The untouched start value shows that no point was added; the title then starts from the
  // origin.
  if (x == INT64_MAX) x = y = 0;
  y += static_cast<int64_t>(textHeights[3]) + textHeights[1] + textHeights[0] + 2 * static_cast<int64_t>(textHeights[2]);
  return {static_cast<int32_t>(std::clamp<int64_t>(x, -kPlanExtentLimit, kPlanExtentLimit)),
          static_cast<int32_t>(std::clamp<int64_t>(y, -kPlanExtentLimit, kPlanExtentLimit))};
}

// ---- Draw ----

bool cDisPianta::Draw() {
  LoadOptions();
  UpdateStyleSizes();
  if (output == OutputScreen) ClearCanvas();
  SetLayers(0, 0, 0);
  const int level = Level();
  const int32_t t0 = textHeights[0], t1 = textHeights[1];

  if (titleShown) {
    // Elevations are stored in millimetres and shown in metres: 3200 prints as 3.20. A level that
    // does not exist shows 0.00.
    const double elevation = LevelExists(level) ? LevelTable[level].quota * 0.001 : 0.0;
    char title[96];
    std::snprintf(title, sizeof title, "Pianta al livello %d - Quota %4.2f m.", level, elevation);
    const TPoint at = TitlePoint();
    DrawTextInFace(0, title, at, AlignLeft + AlignTop, t0, kBlue, fontFace);
    if (output != OutputScreen)
      DrawTextInFace(0, Format("Scala 1:%d", scale), {at.x, at.y - t0}, AlignLeft + AlignTop, t1, kBlue, fontFace);
  }
  if (gridShown) DrawGrid(OptionWord(11), OptionWord(11));
  if (underlayShown && PlanUnderlay) DrawUnderlay();

  // The schema needs only grid data, so it is drawn even when the level does not exist; the other
  // details require the level.
  if (detail == PlanSchema) {
    for (int z = 1; z <= Dimensions.ns; ++z) DrawZoneOutline(z);
    SetLayers(PlanLayerBeams, PlanLayerBeamFill, PlanLayerBeamText);
    for (int s = 1; s <= UserSpans(); ++s) DrawSpanLine(s);
    for (int i = 1; i <= Dimensions.nc; ++i) DrawColumnLine(i, true);
  } else if (LevelExists(level)) {
    const bool editing = detail == PlanEditing;
    if (slabsShown) {
      // Zones without a field are outlined before the fields are drawn, so the filled outlines
      // cannot cover them.
      if (editing)
        for (int z = 1; z <= Dimensions.ns; ++z)
          if (!FieldAt(level, z)) DrawZoneOutline(z);
      for (int z = 1; z <= Dimensions.ns; ++z) DrawSlabField(z);
    }
    if (beamsShown) {
      // The patches fill the joints before the beams are painted, and the joint outlines follow
      // the walls, so neither beam nor wall fill covers those lines.
      for (int i = 1; i <= Dimensions.nc; ++i) DrawJointPatch(i);
      // DrawBeam returns false where there is no beam. When editing, the span's axis is then shown
      // in its place.
      for (int s = 1; s <= Dimensions.nb; ++s)
        if (!DrawBeam(s) && editing) DrawSpanLine(s);
      for (int s = 1; s <= Dimensions.nb; ++s) DrawWall(s);
      for (int i = 1; i <= Dimensions.nc; ++i) DrawJointOutline(i);
    }
    if (columnsShown)
      for (int i = 1; i <= Dimensions.nc; ++i)
        if (!DrawColumn(i) && editing) DrawColumnLine(i, true);
    // Beam labels come after the columns, in a loop of their own, so no beam, wall or column fill
    // covers them.
    if (beamsShown)
      for (int s = 1; s <= Dimensions.nb; ++s) DrawBeamLabels(s);
    if (dimensionsShown) {
      // DrawSpanDimension sets neither pen nor layers, so both are set here once for the whole
      // loop.
      SetLayers(PlanLayerDimensions, PlanLayerDimensions, PlanLayerDimensions);
      SetPen(PenModeNotXor, PenSolid, kBlack, lineSizes[0]);
      for (int s = 1; s <= Dimensions.nb; ++s) DrawSpanDimension(level, s);
    }
    if (editing && massCentreShown) DrawMassCentre();
  }
  ClearMargins();
  return true;
}

// ---- column lines and spans ----

void cDisPianta::DrawPlacementMark(int line, int penMode) {
  const ColumnLineRecord* l = LineAt(line);
  if (!l) return;
  const TPoint p = LinePoint(*l);
  // The full arm is 2.5 times the pick tolerance. Vector a runs along the line's direction and n
  // at right angles to it; h and n2 are their halves. A tolerance of 100 with direction (1, 0)
  // gives a = (250, 0) and n = (0, -250).
  const double len = 2.5 * pickTolerance;
  const TPoint a{TruncToInt32(len * l->dirCos[0]), TruncToInt32(len * l->dirCos[1])};
  const TPoint h{a.x / 2, a.y / 2};
  const TPoint n{a.y, -a.x}, n2{h.y, -h.x};
  auto plus = [](TPoint u, TPoint v) { return TPoint{u.x + v.x, u.y + v.y}; };
  auto minus = [](TPoint u, TPoint v) { return TPoint{u.x - v.x, u.y - v.y}; };
  SetPen(penMode, PenSolid, kRed, lineSizes[0]);
  SetLayers(PlanLayerAxes, PlanLayerColumnFill, PlanLayerColumnText);
  TPoint s1a, s1b, s2a, s2b;
  // The nine codes form a three by three grid. Codes 1 to 3 put the long arm towards +a, 4 to 6
  // centre it and 7 to 9 put it towards -a. Across it, 1, 4 and 7 go towards +n, 2, 5 and 8 are
  // centred, and 3, 6 and 9 go towards -n. Another code draws no mark.
  switch (l->filo) {
    case 1: s1a = plus(p, a); s1b = p; s2a = p; s2b = plus(p, n); break;
    case 2: s1a = p; s1b = plus(p, a); s2a = plus(p, n2); s2b = minus(p, n2); break;
    case 3: s1a = plus(p, a); s1b = p; s2a = p; s2b = minus(p, n); break;
    case 4: s1a = minus(p, h); s1b = plus(p, h); s2a = p; s2b = plus(p, n); break;
    case 5: s1a = minus(p, h); s1b = plus(p, h); s2a = minus(p, n2); s2b = plus(p, n2); break;
    case 6: s1a = minus(p, h); s1b = plus(p, h); s2a = p; s2b = minus(p, n); break;
    case 7: s1a = minus(p, a); s1b = p; s2a = p; s2b = plus(p, n); break;
    case 8: s1a = minus(p, a); s1b = p; s2a = plus(p, n2); s2b = minus(p, n2); break;
    case 9: s1a = minus(p, a); s1b = p; s2a = p; s2b = minus(p, n); break;
    default: return;
  }
  DrawLine(s1a, s1b);
  DrawLine(s2a, s2b);
}

void cDisPianta::DrawColumnLine(int line, bool withNumber) {
  const ColumnLineRecord* l = LineAt(line);
  if (!l) return;
  DrawPlacementMark(line, PenModeCopy);
  SetLayers(PlanLayerAxes, PlanLayerColumnFill, PlanLayerColumnText);
  const TPoint p = LinePoint(*l);
  // The dot is painted after the mark, so it covers the point where the arms meet.
  FillEllipse(pickTolerance / 4, pickTolerance / 4, p, kNavy, Rgb(0, 255, 255), BrushSolid);
  if (withNumber && columnNumbers)
    DrawTextInFace(0, Format("%d", line), p, AlignLeft + AlignBottom, textHeights[1], kBlue, fontFace);
}

// Only the pen is set here. The layers are those in force at the call, so the schema branch of
// Draw sets the beam layers before its loop.
void cDisPianta::DrawSpanLine(int span) {
  if (span < 1 || span > Dimensions.nb) return;
  const SpanDefinition& d = SpanDefinitionTable[span - 1];
  const ColumnLineRecord *a = LineAt(d.i), *b = LineAt(d.j);
  if (!a || !b) return;
  SetPen(PenModeCopy, PenSolid, kNavy, lineSizes[1]);
  DrawLine(LinePoint(*a), LinePoint(*b));
  if (beamNumbers)
    DrawTextAlong(Format("%d", span), AlignCentre + AlignBottom, LinePoint(*a), LinePoint(*b), textHeights[2], kPurple);
}

void cDisPianta::DrawZoneOutline(int zone) {
  if (zone < 1 || zone > Dimensions.ns) return;
  const SlabZoneRecord& z = SlabZoneTable[zone - 1];
  if (z.nv < 3) return;
  TPoint poly[kMaxSlabZoneVertices];
  int n = 0;
  for (int k = 0; k < z.nv && k < kMaxSlabZoneVertices; ++k)
    if (const ColumnLineRecord* l = LineAt(z.v[k])) poly[n++] = LinePoint(*l);
  // The stored vertex count was tested above, but missing column lines may have been dropped
  // since: four vertices with two missing leave 2, too few for a polygon.
  if (n < 3) return;
  TPoint c;
  PolygonCentroid(poly, n, c);
  SetPen(PenModeCopy, PenSolid, kGray, lineSizes[1]);
  SetLayers(PlanLayerNone, PlanLayerNone, PlanLayerSlabText);
  FillPolygon(poly, n, kGray, kZoneColour, BrushSolid);
  if (slabNumbers) DrawTextInFace(0, Format("%d", zone), c, AlignCentre + AlignTop, textHeights[3], kGreen, fontFace);
}

// ---- beams and walls ----

bool cDisPianta::DrawBeam(int span) {
  const int level = Level();
  SpanRecord* b = BeamHere(level, span);
  if (!b) return false;
  const SectionTypeRecord* sec = BeamSection(b->sezione);
  const TPoint* q = b->jointOutline;
  const TPoint* p = b->webOutline;
  if (sec && (sec->forma == SectionTUpright || sec->forma == SectionTInverted)) {
    SetPen(PenModeCopy, PenClear, kBlack, lineSizes[0]);
    SetLayers(PlanLayerNone, PlanLayerBeamFill, PlanLayerBeamText);
    FillPolygon(q, 4, kBlack, kSilver, BrushSolid);
    SetLayers(PlanLayerBeams, PlanLayerBeamFill, PlanLayerBeamText);
    SetPen(PenModeCopy, PenSolid, kBlack, lineSizes[0]);
    const int16_t side = SpanFlangeSide(*b);
    // A long side that DrawSlabField marked at its base level is left out; with side 0 both are
    // drawn.
    if (side != 1) DrawLine(q[1], q[0]);
    if (side != 2) DrawLine(q[3], q[2]);
  }
  SetPen(PenModeCopy, PenClear, kBlack, lineSizes[1]);
  SetLayers(PlanLayerNone, PlanLayerBeamFill, PlanLayerBeamText);
  // The load maps paint the web by load and the working details paint it silver. The maxima come
  // from ComputeExtents.
  if (detail == PlanEditing || detail == PlanExecutive)
    FillPolygon(p, 4, kBlack, kSilver, BrushSolid);
  else if (detail == PlanPermanentMap)
    FillPolygon(p, 4, kBlack, PlanLoadColour(b->fp, maxBeamPermanent, true), BrushSolid);
  else if (detail == PlanVariableMap)
    FillPolygon(p, 4, kBlack, PlanLoadColour(b->fv, maxBeamVariable, false), BrushSolid);
  SetPen(PenModeCopy, PenSolid, kBlack, lineSizes[1]);
  SetLayers(PlanLayerBeams, PlanLayerBeamFill, PlanLayerBeamText);
  // Only the long sides are drawn; the ends stay open for DrawJointOutline to close.
  DrawLine(p[1], p[0]);
  DrawLine(p[3], p[2]);
  return true;
}

void cDisPianta::DrawBeamLabels(int span) {
  const SpanRecord* b = BeamHere(Level(), span);
  if (!b || !(beamNumbers || sizeLabels)) return;
  const TPoint* p = b->webOutline;
  const TPoint a = PointMid(p[0], p[3]), e = PointMid(p[1], p[2]);
  const SpanDefinition& d = SpanDefinitionTable[span - 1];
  TPoint s{0, 0};
  // With both labels on, the number sits above the axis and the size below it. With one alone,
  // half a text height moves it onto the axis: for direction (1, 0) and t2 = 200, s is (0, -100),
  // which lowers the number and, with the sign reversed, raises the size.
  if (beamNumbers != sizeLabels)
    s = {TruncToInt32(textHeights[2] * d.dirCos[1] / 2), TruncToInt32(-textHeights[2] * d.dirCos[0] / 2)};
  SetLayers(PlanLayerBeams, PlanLayerBeamFill, PlanLayerBeamText);
  if (beamNumbers)
    DrawTextAlong(Format("%d", span), AlignCentre + AlignBottom, Shifted(a, s.x, s.y), Shifted(e, s.x, s.y),
                  textHeights[2], kPurple);
  const SectionTypeRecord* sec = BeamSection(b->sezione);
  if (sizeLabels && sec) {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", sec->b / 10, sec->h / 10);
    DrawTextAlong(text, AlignCentre + AlignTop, Shifted(a, -int64_t{s.x}, -int64_t{s.y}),
                  Shifted(e, -int64_t{s.x}, -int64_t{s.y}), textHeights[2], kPurple);
  }
}

void cDisPianta::DrawSpanDimension(int level, int span) {
  SpanRecord* rec = BeamAt(level, span);
  if (!rec || SpanDimensionCode(*rec) == 0) return;
  const SpanDefinition& d = SpanDefinitionTable[span - 1];
  const ColumnLineRecord *ls = LineAt(d.i), *le = LineAt(d.j);
  if (!ls || !le) return;
  const TPoint S = LinePoint(*ls), E = LinePoint(*le);
  TPoint A, B;
  double c, s;
  int32_t w = 0;
  // Where there is a beam, the dimension follows the beam's own axis and w is its width across
  // that axis. Without one the column-line points and the span's direction serve, and w stays 0.
  if (const SpanRecord* b = BeamHere(level, span)) {
    const TPoint* q = b->jointOutline;
    A = PointMid(q[0], q[3]);
    B = PointMid(q[1], q[2]);
    c = b->axisCos[0];
    s = b->axisCos[1];
    w = Saturated(std::llabs(int64_t{TruncToInt32((static_cast<double>(q[3].y) - q[0].y) * c -
                                                  (static_cast<double>(q[3].x) - q[0].x) * s)}));
  } else {
    A = S;
    B = E;
    c = d.dirCos[0];
    s = d.dirCos[1];
  }
  // Drops P at right angles onto the axis through the other point: for c = 1, s = 0, P = (0, 0)
  // and on = (500, 80), u is 80 and the foot is (0, 80). The measured length thus runs between the
  // column lines, not the beam ends.
  auto foot = [&](TPoint P, TPoint on) {
    const int32_t u = TruncToInt32((static_cast<double>(on.y) - P.y) * c - (static_cast<double>(on.x) - P.x) * s);
    return TPoint{TruncToInt32(P.x - s * u), TruncToInt32(P.y + c * u)};
  };
  const TPoint A1 = foot(S, A), B1 = foot(E, B);
  // The distance from the axis clears half the beam and two text heights: t2 = 200 and w = 300
  // give 550.
  const int64_t k = 2 * int64_t{textHeights[2]} + w / 2;
  const TPoint o{TruncToInt32(-s * k), TruncToInt32(c * k)};
  auto plus = [](TPoint u, TPoint v) { return Shifted(u, v.x, v.y); };
  auto minus = [](TPoint u, TPoint v) { return Shifted(u, -int64_t{v.x}, -int64_t{v.y}); };
  // Codes 2 and 4 put the dimension on the side of o, and the rest on the opposite side. Within a
  // side, the order of the end points sets the reading direction, so swapping them would change
  // how the measure is drawn.
  switch (SpanDimensionCode(*rec)) {
    case 2: DrawDimension(textHeights[2], AlignCentre, plus(B1, o), plus(A1, o), kPurple, kPurple, 0); break;
    case 3: DrawDimension(textHeights[2], AlignCentre, minus(A1, o), minus(B1, o), kPurple, kPurple, 0); break;
    case 4:
      DrawDimension(textHeights[2], AlignCentre + AlignBottom, plus(A1, o), plus(B1, o), kPurple, kPurple, 0);
      break;
    default:
      DrawDimension(textHeights[2], AlignCentre + AlignBottom, minus(B1, o), minus(A1, o), kPurple, kPurple, 0);
      break;
  }
}

bool cDisPianta::DrawWall(int span) {
  if (span < 1 || span > Dimensions.nb) return false;
  const int level = Level();
  const SpanDefinition& d = SpanDefinitionTable[span - 1];
  if (level < d.lf) return false;
  // A wall's data sit at the level above its foot, so at the base level the next one up is read:
  // base 0 seen at level 0 uses level 1. If that level does not exist, BeamAt gives null and
  // nothing is drawn.
  const int wallLevel = std::max(level, d.lf + 1);
  const SpanRecord* w = BeamAt(wallLevel, span);
  if (!w || w->pan == 0) return false;
  const ColumnLineRecord *ls = LineAt(d.i), *le = LineAt(d.j);
  if (!ls || !le) return false;
  const double sn = d.dirCos[1], cs = d.dirCos[0];
  const SectionTypeRecord* sec = BeamSection(w->sezione);
  const int32_t bw = sec ? sec->b : 0, t = w->pan;
  auto shift = [&](TPoint p, int32_t e) {
    if (e == 0) return p;
    // An offset e moves the wall to that side, but only by what exceeds half the beam, plus half
    // the wall. With a beam of 300 and a wall of 200, e = 150 gives 100, e = 200 gives 150 and e =
    // -150 gives -100.
    const int32_t dd = e > 0 ? std::max(e - bw / 2, 0) + t / 2 : std::min(e + bw / 2, 0) - t / 2;
    return TPoint{TruncToInt32(p.x + dd * sn), TruncToInt32(p.y - dd * cs)};
  };
  const TPoint a = shift(LinePoint(*ls), w->dfi), b = shift(LinePoint(*le), w->dfj);
  const int32_t m = t / 2;
  const TPoint mn{TruncToInt32(m * sn), TruncToInt32(-m * cs)};
  // Half the thickness is laid off on both sides of the shifted axis; the wall runs its full
  // length between the two column lines.
  const TPoint quad[4] = {{a.x + mn.x, a.y + mn.y}, {a.x - mn.x, a.y - mn.y}, {b.x - mn.x, b.y - mn.y},
                          {b.x + mn.x, b.y + mn.y}};
  SetLayers(PlanLayerColumns, PlanLayerColumnFill, PlanLayerColumnText);
  const uint32_t pen = IsDxf() ? kRed : kBlack;
  SetPen(PenModeCopy, PenSolid, pen, lineSizes[1]);
  FillPolygon(quad, 4, pen, Rgb(80, 80, 80), BrushSolid);
  return true;
}

// The outer-outline points of the beams meeting at a column line, two per beam.
static int JointPoints(int level, int line, TPoint* points) {
  // The caller's array needs room for 2 * kMaxColumnLineSpans points, two for each span listed at
  // the line.
  const ColumnLineRecord* l = LineAt(line);
  if (!l) return 0;
  int n = 0;
  for (int k = 0; k < l->nSpans && k < kMaxColumnLineSpans; ++k) {
    int s = l->spans[k];
    // A number beyond the user's spans is mapped to its user span before the beam is looked up.
    if (s > UserSpans()) s = GetUserSpanNumber(s);
    const SpanRecord* b = BeamHere(level, s);
    if (!b) continue;
    const TPoint* q = b->jointOutline;
    // Corners 0 and 3 are the beam's start and 1 and 2 its end. Taking 0 then 3, or 2 then 1,
    // gives both cases the same turning sense, so with spans listed in order around the line the
    // points form a ring.
    if (SpanDefinitionTable[s - 1].i == line) {
      points[n++] = q[0];
      points[n++] = q[3];
    } else {
      points[n++] = q[2];
      points[n++] = q[1];
    }
  }
  return n;
}

void cDisPianta::DrawJointPatch(int line) {
  TPoint pts[2 * kMaxColumnLineSpans];
  const int n = JointPoints(Level(), line, pts);
  if (n < 2) return;
  // The clear pen and no line layer leave the patch without a border; DrawJointOutline adds the
  // lines later.
  SetPen(PenModeCopy, PenClear, kSilver, 1);
  SetLayers(PlanLayerNone, PlanLayerBeamFill, PlanLayerColumnText);
  FillPolygon(pts, n, kSilver, kSilver, BrushSolid);
}

void cDisPianta::DrawJointOutline(int line) {
  TPoint pts[2 * kMaxColumnLineSpans];
  const int n = JointPoints(Level(), line, pts);
  if (n < 2) return;
  SetPen(PenModeCopy, PenSolid, kBlack, lineSizes[1]);
  const int beams = n / 2;
  // A single beam has no neighbour to join, so its open end is closed with one line.
  if (beams == 1) {
    DrawLine(pts[0], pts[1]);
    return;
  }
  for (int k = 0; k < beams; ++k) {
    const TPoint first = pts[2 * k], previous = pts[2 * ((k + beams - 1) % beams) + 1];
    if (first.x != previous.x || first.y != previous.y) DrawLine(previous, first);
  }
}

// ---- columns ----

void PlanOutlinePoints(const TPoint* local, int n, double c, double s, TPoint at, TPoint* out) {
  // The local y axis goes along the line's direction and the local x axis at right angles to it.
  // With c = 1, s = 0 and the centre at (1000, 2000), the local point (100, 50) lands on (1050,
  // 2100).
  for (int k = 0; k < n; ++k)
    out[k] = {RoundToInt(at.x + local[k].y * c - local[k].x * s), RoundToInt(at.y + local[k].x * c + local[k].y * s)};
}

int cDisPianta::DrawOutline(const TPoint* local, int n, int line, TPoint at, uint32_t brush, TPoint* first) {
  const ColumnLineRecord& l = ColumnLineTable[line - 1];
  const double c = l.dirCos[0], s = l.dirCos[1];
  TPoint pts[kSectionContourMax];
  // The count is limited before the points are written, as the buffer has a fixed size. The line
  // number is used unchecked, so it must be valid.
  n = std::min(n, static_cast<int>(kSectionContourMax));
  PlanOutlinePoints(local, n, c, s, at, pts);
  if (n < 3) return 0;
  const uint32_t pen = IsDxf() ? kRed : kBlack;
  SetPen(PenModeCopy, PenSolid, pen, lineSizes[1]);
  FillPolygon(pts, n, pen, brush, BrushSolid);
  // Written only when the outline is really drawn; otherwise the caller's value stays as it was.
  if (first) *first = pts[0];
  return n;
}

bool cDisPianta::DrawColumn(int line) {
  const ColumnLineRecord* l = LineAt(line);
  const int level = Level();
  if (!l || level < l->lf || !LevelExists(level)) return false;
  SetLayers(PlanLayerColumns, PlanLayerColumnFill, PlanLayerColumnText);
  bool drawn = false;
  TPoint first{0, 0};
  const ColumnRecord* last = &LevelColumnTable.At(level, line - 1);
  const SectionTypeRecord* section = nullptr;
  auto column = [&](const ColumnRecord& col) {
    last = &col;
    section = ColumnSection(col.sezione);
    if (!section) return;
    if (DrawOutline(section->contour, section->nvert, line, {col.xc, col.yc}, kBlack, &first) > 0) drawn = true;
  };
  // Above the base level a column's own record is drawn. At the base level the footing is drawn
  // first and the column of the next level over it, as that is the one standing on the footing.
  if (level > l->lf) {
    column(LevelColumnTable.At(level, line - 1));
  } else {
    const ColumnRecord& here = LevelColumnTable.At(level, line - 1);
    if (l->plinto >= 1 && l->plinto <= Dimensions.ntpln)
      DrawOutline(FootingTypeTable[l->plinto - 1].outline, 4, line, {here.xc, here.yc}, kGray, nullptr);
    if (LevelExists(level + 1)) column(LevelColumnTable.At(level + 1, line - 1));
  }
  // False here can also mean that the column was drawn but numbers are off. When editing, Draw
  // then adds the column line's mark through DrawColumnLine.
  if (!drawn || !columnNumbers) return false;
  const TPoint p = LinePoint(*l);
  // With code 5 the mark is centred on the line, so the number goes to the first contour corner
  // rather than onto the mark.
  const TPoint anchor = l->filo == 5 ? first : p;
  DrawPlacementMark(line, PenModeCopy);
  SetLayers(PlanLayerColumns, PlanLayerColumnFill, PlanLayerColumnText);
  // Text is placed away from the column's centre, with 100 units of play: for xc = 1000 an anchor
  // at 1150 aligns left, one at 850 aligns right and one at 1050 is centred.
  int align = anchor.x > last->xc + 100 ? AlignLeft : anchor.x < last->xc - 100 ? AlignRight : AlignCentre;
  const bool bottom = anchor.y > last->yc;
  if (bottom) align += AlignBottom;
  DrawTextInFace(0, Format("%d", line), anchor, align, textHeights[1], kBlue, fontFace);
  if (sizeLabels && section) {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", section->b / 10, section->h / 10);
    // The size is stacked beyond the number, upwards when the text stands above the centre and
    // downwards otherwise, so the two do not overlap.
    const int32_t dy = TruncToInt32(0.9 * textHeights[1]);
    DrawTextInFace(0, text, {anchor.x, bottom ? anchor.y + dy : anchor.y - dy}, align,
                   TruncToInt32(2.0 * textHeights[1] / 3), kBlue, fontFace);
  }
  return true;
}

// ---- slab fields ----

void cDisPianta::NumberMarker(int zone, TPoint c) {
  if (!slabNumbers) return;
  SetPen(PenModeCopy, PenSolid, kGray, lineSizes[1]);
  // The circle's diameter equals the text height, and the text hangs from the circle's top, which
  // centres the number in it.
  const int32_t r = textHeights[3] / 2;
  FillEllipse(r, r, c, kGray, kWhite, BrushSolid);
  DrawTextInFace(0, Format("%d", zone), {c.x, c.y + r}, AlignCentre + AlignTop, textHeights[3], kGreen, fontFace);
}

bool cDisPianta::DrawSlabField(int zone) {
  const int level = Level();
  const SlabFieldRecord* field = FieldAt(level, zone);
  if (!field) return false;
  const SlabZoneRecord& z = SlabZoneTable[zone - 1];
  const int nv = std::min<int>(z.nv, kMaxSlabZoneVertices);
  if (nv < 3) return false;
  // The whole field is refused if one vertex has no column line, because the steps below index the
  // tables with these numbers unchecked.
  for (int k = 0; k < nv; ++k)
    if (!LineAt(z.v[k])) return false;

  // 1. Two points per edge: the inner edge of its beam, or the column lines.
  TPoint poly[2 * kMaxSlabZoneVertices];
  bool hasBeam[kMaxSlabZoneVertices], hasColumn[kMaxSlabZoneVertices];
  // At the zone's base level the slab reaches the beam's web; at higher levels it stops at the
  // outer outline with the flanges.
  const bool base = level == z.lf;
  for (int i = 0; i < nv; ++i) {
    const int prev = i == 0 ? nv - 1 : i - 1;
    // Entry i of z.l is the span of the edge that ends at vertex i and starts at the vertex before
    // it.
    const int span = z.l[i];
    hasColumn[i] = LevelColumnTable.At(level, z.v[i] - 1).sezione != 0;
    SpanRecord* b = span >= 1 && span <= Dimensions.nb ? BeamHere(level, span) : nullptr;
    hasBeam[i] = b != nullptr;
    if (b) {
      const TPoint* o = base ? b->webOutline : b->jointOutline;
      // A span that starts at vertex i is walked backwards, from its end corner 1 to its start
      // corner 0. Otherwise the walk goes from corner 3 to corner 2. This keeps the slab outline
      // turning one way.
      const bool startsHere = SpanDefinitionTable[span - 1].i == z.v[i];
      poly[2 * i] = startsHere ? o[1] : o[3];
      poly[2 * i + 1] = startsHere ? o[0] : o[2];
      // Drawing changes the model here: DrawBeam reads this side later to leave out the outer edge
      // on the slab's side. Where two zones share a beam, the zone drawn last decides.
      SetSpanFlangeSide(*b, base ? (startsHere ? 1 : 2) : 0);
    } else {
      poly[2 * i] = LinePoint(ColumnLineTable[z.v[prev] - 1]);
      poly[2 * i + 1] = LinePoint(ColumnLineTable[z.v[i] - 1]);
    }
  }
  // 2. A corner without a column follows the beam's edge.
  if (z.l[nv - 1] != 0 && z.v[nv - 1] != 0) {
    // The walk starts with the last edge as the previous one, so the corner between the last and
    // first edges is treated as well. Edges without a span are passed over and do not become the
    // previous edge.
    bool prevBeam = hasBeam[nv - 1], prevColumn = hasColumn[nv - 1];
    int prevEdge = nv - 1;
    for (int i = 0; i < nv; ++i) {
      if (z.l[i] == 0) continue;
      // With neither a column at the corner nor a beam on the edge before it, that edge is drawn
      // to where this beam's edge begins, not to the column line.
      if (!prevColumn && !prevBeam && hasBeam[i]) poly[2 * prevEdge + 1] = poly[2 * i];
      if (!hasColumn[i] && prevBeam && !hasBeam[i]) poly[2 * i] = poly[2 * prevEdge + 1];
      prevBeam = hasBeam[i];
      prevColumn = hasColumn[i];
      prevEdge = i;
    }
  }
  const int n = 2 * nv;

  // 3. The field.
  TPoint centroid;
  PolygonCentroid(poly, n, centroid);
  uint32_t colour = kSlabColour;
  if (detail == PlanPermanentMap) colour = PlanLoadColour(field->scp, maxSlabPermanent, true);
  if (detail == PlanVariableMap) colour = PlanLoadColour(field->scv, maxSlabVariable, false);
  SetPen(PenModeCopy, PenSolid, kBlack, lineSizes[1]);
  SetLayers(PlanLayerSlabs, PlanLayerSlabFill, PlanLayerSlabText);
  FillPolygon(poly, n, kBlack, colour, BrushSolid);

  const SlabTypeRecord* type =
      field->impalcato >= 1 && field->impalcato <= Dimensions.nf ? &SlabTypeTable[field->impalcato - 1] : nullptr;
  // A field whose type number is outside the table is treated as solid, so it gets no block
  // strips.
  const int16_t kind = type ? type->tipo : static_cast<int16_t>(SlabSolid);
  const double alpha = field->alfa;

  // 4. Span arrows.
  if (arrowsOnly || detail == PlanPermanentMap || detail == PlanVariableMap) {
    TPoint first, second;
    DrawSpanArrow(poly, n, alpha, first, second);
    // Solid slabs, and two-way ribbed ones with rt above 10, get a second arrow at right angles to
    // the first.
    const bool twoWay = kind == SlabSolid || (kind == SlabRibbedTwoWay && type && type->rt > 10);
    if (twoWay) {
      // The number is written along one half of the arrow only, clear of the middle where the
      // second arrow crosses.
      first = PointMid(first, second);
      if (slabNumbers) DrawTextAlong(Format("%d", zone), AlignLeft, first, second, textHeights[3], kGreen);
      TPoint a2, b2;
      DrawSpanArrow(poly, n, alpha - 90.0, a2, b2);
    } else if (slabNumbers) {
      DrawTextAlong(Format("%d", zone), AlignCentre, first, second, textHeights[3], kGreen);
    }
    return true;
  }

  // 5. Block strips.
  if (type && kind != SlabSolid && type->bp + type->bt >= 1) {
    const double a = alpha * kDrawingPi / 180.0;
    TPoint rotated[2 * kMaxSlabZoneVertices];
    std::copy(poly, poly + n, rotated);
    // The outline is turned back by the field's angle so the strips become horizontal and can be
    // cut by two y values; strip.sn and strip.cs later turn the pieces forward again.
    RotatePoints(rotated, n, std::cos(-a), std::sin(-a));
    int32_t ymin = INT32_MAX, ymax = INT32_MIN;
    for (int k = 0; k < n; ++k) {
      ymin = std::min(ymin, rotated[k].y);
      ymax = std::max(ymax, rotated[k].y);
    }
    const int32_t module = type->bp + type->bt;
    // A rib of width bt is needed at both edges, so one is taken off before dividing. A height of
    // 5000 with blocks of 400 and ribs of 100 gives 4900 / 500, hence 9 strips.
    const int strips = TruncToInt32((static_cast<double>(ymax) - ymin - type->bt) / module);
    if (strips < 1 || strips > kMaxBlockStrips) return true;
    const int32_t c = TruncToInt32((static_cast<double>(ymin) + ymax) / 2);
    const bool dxf = IsDxf();
    SetPen(PenModeCopy, PenSolid, dxf ? Rgb(128, 0, 0) : kBlack, lineSizes[1]);
    SetLayers(PlanLayerSlabs, PlanLayerSlabFill, PlanLayerSlabText);
    const uint32_t stripColour = type->pp != 0 ? Rgb(244, 146, 11) : kWhite;
    BlockStrip strip;
    strip.block = type->bp;
    strip.sn = std::sin(a);
    strip.cs = std::cos(a);
    auto put = [&](int32_t y) {
      const int count = ClipBlockStrip(strip, rotated, n, y);
      if (count >= 3) FillPolygon(strip.out, count, dxf ? Rgb(128, 0, 0) : kBlack, stripColour, BrushSolid);
    };
    int32_t step;
    // The strips are laid out evenly about the middle. With a module of 500, nine strips take the
    // centre and then 500, 1000, 1500 and 2000 to both sides, while eight start at 250.
    if (strips % 2 == 1) {
      strip.s1 = field->fp1 * 10;
      strip.s2 = (field->fp2 + field->fs2) * 10;
      put(c);
      step = module;
    } else {
      step = module / 2;
    }
    for (int j = 0; j < strips / 2; ++j) {
      // The extra setback changes ends from pair to pair. With fp1 = fp2 = 20 and fs1 = fs2 = 15,
      // the first pair gets s1 = 350 and s2 = 200, and the next 200 and 350. The centre strip has
      // 200 and 350, so it also differs from its neighbours.
      strip.s1 = (field->fp1 + (j % 2 == 0 ? field->fs1 : 0)) * 10;
      strip.s2 = (field->fp2 + (j % 2 == 1 ? field->fs2 : 0)) * 10;
      put(c + step);
      put(c - step);
      step += module;
    }
  }
  // 5, 6. The number marker.
  NumberMarker(zone, centroid);
  return true;
}

// Draws the arrow across the middle of the field in the given direction and hands back its two
// ends for the label. The polygon is turned so that the arrow lies horizontally, and the results
// are turned back.
void cDisPianta::DrawSpanArrow(const TPoint* polygon, int n, double degrees, TPoint& first, TPoint& second) {
  SetPen(PenModeCopy, PenSolid, kGreen, lineSizes[1]);
  SetLayers(PlanLayerSlabs, PlanLayerNone, PlanLayerSlabText);
  const double a = degrees * kDrawingPi / 180.0, c = std::cos(a), s = std::sin(a);
  TPoint p[2 * kMaxSlabZoneVertices];
  // The count is limited to the local buffer before the points are copied.
  n = std::min(n, 2 * static_cast<int>(kMaxSlabZoneVertices));
  std::copy(polygon, polygon + n, p);
  RotatePoints(p, n, c, -s);
  int32_t ymin = INT32_MAX, ymax = INT32_MIN;
  for (int k = 0; k < n; ++k) {
    ymin = std::min(ymin, p[k].y);
    ymax = std::max(ymax, p[k].y);
  }
  const int32_t yc = TruncToInt32((static_cast<double>(ymin) + ymax) / 2);
  int32_t x1 = 0, x2 = 0;
  Crossing(p, n, yc, true, x1);
  Crossing(p, n, yc, false, x2);
  // The arrow takes the middle third of the width. With crossings at 6000 and 0, t is -2000 and
  // the ends become 4000 and 2000; the signed step works whichever crossing lies further right.
  const int32_t t = (x2 - x1) / 3;
  x1 += t;
  x2 -= t;
  // The barbs are a fifth of that third, so t = -2000 gives 400. The absolute value keeps them the
  // same way up for both signs, one above the arrow and one below.
  const int32_t k = std::abs(t / 5);
  TPoint line[4] = {{x1 - k, yc + k}, {x1, yc}, {x2, yc}, {x2 + k, yc - k}};
  for (TPoint& q : line) q = RotateBack(q, c, s);
  DrawPolyline(line, 4);
  // The falling side's end is returned first. With a counterclockwise outline that is the left
  // end, so a label from first to second runs from left to right.
  first = RotateBack({x2, yc}, c, s);
  second = RotateBack({x1, yc}, c, s);
}

// ---- centre of mass and underlay ----

void cDisPianta::DrawMassCentre() {
  TPoint m;
  if (!PlanMassCentreAvailable(Level(), m)) return;
  const int32_t d = textHeights[1] / 2;
  // The square reaches a little beyond the letter: for d = 100 it is 240 wide around a text 200
  // high.
  const double r = 1.2 * d;
  SetPen(PenModeCopy, PenSolid, kBlack, lineSizes[1]);
  SetLayers(PlanLayerDimensions, PlanLayerNone, PlanLayerDimensions);
  FillRectangle(kBlack, kGreen, {TruncToInt32(m.x - r), TruncToInt32(m.y - r)},
                {TruncToInt32(m.x + r), TruncToInt32(m.y + r)}, BrushSolid);
  DrawTextInFace(0, "M", {m.x, m.y + d}, AlignCentre, 2 * d, kWhite, fontFace);
}

void cDisPianta::DrawUnderlay() {
  if (!PlanUnderlay) return;
  // An index outside the table falls back to the default colour, so a stored value cannot read
  // past its end.
  const int index = PlanUnderlayColourIndex >= 0 && PlanUnderlayColourIndex < kUnderlayColours
                        ? PlanUnderlayColourIndex
                        : kDefaultUnderlayColour;
  SetPen(PenModeCopy, PenSolid, UnderlayColourTable[index], 0);
  for (int32_t i = 0; i < PlanUnderlay->LineCount(); ++i) {
    const cDxfLine& l = PlanUnderlay->Line(i);
    DrawLine(l.modelStart, l.modelEnd);
  }
}
