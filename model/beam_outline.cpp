/*
 * Computes the plan outlines of beams (web, flange and joint) and joins their corners where beams
 * meet at a column line. The first pass places the axis ends and squares off the corners; the
 * refining pass repeats it, stores the direction cosines and then trims the joints at both ends.
 * Trimming reads those cosines from both beams, so they must be stored first. The passes take
 * their level from Flux.level, while the trimming functions get it as an argument.
 */
#include "model/beam_outline.h"

#include <algorithm>
#include <cmath>

#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/geometry.h"
#include "model/records/level.h"
#include "model/records/section_type.h"

namespace {

int32_t Trunc(double v) { return TruncToInt32(v); }

// The smallest of the counter and both table capacities, so an index below it is valid in either
// table.
int SpansInUse() {
  return std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(), LevelSpanTable.RowCapacity()});
}

int LevelsInUse() { return std::min<int>(Dimensions.nl, LevelSpanTable.Levels()); }

bool IsLineIndex(int line) { return line >= 0 && line < Dimensions.nc && line < ColumnLineTable.Capacity(); }

// The beam of span `span` at `level`, null outside the tables.
SpanRecord* BeamAt(int level, int span) {
  if (level < 0 || level >= LevelsInUse() || span < 0 || span >= SpansInUse()) return nullptr;
  return &LevelSpanTable.At(level, span);
}

// The beam section of a beam, null for none or an unknown one.
const SectionTypeRecord* SectionOf(const SpanRecord& beam) {
  // Section numbers are 1-based; 0 means no beam, and callers test for it separately.
  if (beam.sezione < 1 || beam.sezione > Dimensions.nzt || beam.sezione > BeamSectionTable.Capacity())
    return nullptr;
  return &BeamSectionTable[beam.sezione - 1];
}

int32_t LevelQuota(int level) {
  // A level outside the table takes the nearest one, which matters for a beam whose far end lies
  // dp levels away. Without levels the result is 0.
  const int n = std::min<int>(Dimensions.nl, LevelTable.Capacity());
  if (n <= 0) return 0;
  return LevelTable[std::min(std::max(level, 0), n - 1)].quota;
}

void Copy4(const TPoint* from, TPoint* to) { std::copy(from, from + 4, to); }

// Steps 1 to 4 of the first pass; false when the beam has no outline to
// compute (it has then been left alone, or cut).
bool BuildOutlines(int spanIndex, TPoint& a, TPoint& b) {
  SpanRecord* beam = BeamAt(Flux.level, spanIndex);
  if (!beam || beam->sezione == 0) return false;
  const SpanDefinition& span = SpanDefinitionTable[spanIndex];
  // Below the span's first level the beam is cut instead of outlined. CutSpanRecord takes the
  // 1-based span number.
  if (Flux.level < span.lf) {
    CutSpanRecord(spanIndex + 1, nullptr);
    return false;
  }
  const SectionTypeRecord* section = SectionOf(*beam);
  if (!section || !IsLineIndex(span.i - 1) || !IsLineIndex(span.j - 1)) return false;
  const ColumnLineRecord& li = ColumnLineTable[span.i - 1];
  const ColumnLineRecord& lj = ColumnLineTable[span.j - 1];
  // With df at 0 the end offsets are derived again on each call and the vertical ones cleared; any
  // other df keeps the stored values.
  if (beam->df == 0) {
    beam->dfi = SaturateToShort(Trunc(GetBeamOffsetAtColumnLine(*beam, span, li)));
    beam->dfj = SaturateToShort(Trunc(GetBeamOffsetAtColumnLine(*beam, span, lj)));
    beam->dvi = beam->dvj = 0;
  }
  const double cs = span.dirCos[0], ss = span.dirCos[1];
  // A positive offset moves the axis to the right of the direction i to j: for direction (1, 0)
  // and dfi = 150, y drops by 150.
  a = TPoint{Trunc(li.xf + beam->dfi * ss), Trunc(li.yf - beam->dfi * cs)};
  b = TPoint{Trunc(lj.xf + beam->dfj * ss), Trunc(lj.yf - beam->dfj * cs)};

  const int32_t B = section->b;
  // Corners run i right, j right, j left, i left, and the trimming relies on this order. For
  // direction (1, 0) and width 300, the first two lie at y - 150 and the last two at y + 150. Sums
  // are made in 64 bits and saturated, so extreme coordinates cannot wrap.
  auto corners = [&](TPoint* out, int32_t rx, int32_t ry, int32_t lx, int32_t ly) {
    using W = int64_t;
    out[0] = TPoint{SaturateToInt(W(a.x) + rx), SaturateToInt(W(a.y) - ry)};
    out[1] = TPoint{SaturateToInt(W(b.x) + rx), SaturateToInt(W(b.y) - ry)};
    out[2] = TPoint{SaturateToInt(W(b.x) - lx), SaturateToInt(W(b.y) + ly)};
    out[3] = TPoint{SaturateToInt(W(a.x) - lx), SaturateToInt(W(a.y) + ly)};
  };
  switch (section->forma) {
    case SectionRectangular:
    case SectionCircular: {
      const int32_t hx = RoundToInt(B * ss / 2.0), hy = RoundToInt(B * cs / 2.0);
      corners(beam->webOutline, hx, hy, hx, hy);
      Copy4(beam->webOutline, beam->jointOutline);
      Copy4(beam->webOutline, beam->flangeOutline);
      break;
    }
    case SectionTUpright:
    case SectionTInverted: {
      const int32_t hx = RoundToInt(B * ss / 2.0), hy = RoundToInt(B * cs / 2.0);
      corners(beam->webOutline, hx, hy, hx, hy);
      // b1 widens the right side (corners 1, 2), b2 the left (corners 3, 4).
      const double right = double(B / 2) + section->b1, left = double(B / 2) + section->b2;
      corners(beam->flangeOutline, RoundToInt(right * ss), RoundToInt(right * cs), RoundToInt(left * ss),
              RoundToInt(left * cs));
      // The joint outline starts from the wide flange, so trimming it later mitres the flange and
      // not just the web.
      Copy4(beam->flangeOutline, beam->jointOutline);
      break;
    }
    default:
      break;  // no outline for other shapes
  }
  return true;
}

}  // namespace

// Offset that brings a beam's side, rather than its axis, onto the column line, according to filo.
// f and g are the cosine and sine of the angle between the line's first axis and the span; the
// larger one picks the axis the beam follows, and its sign flips the result for a reversed span.
// With width 300, filo 1 and a parallel span the offset is 150, or -150 when the span runs the
// other way. The middle positions give 0, and so does a beam without a known section.
double GetBeamOffsetAtColumnLine(const SpanRecord& beam, const SpanDefinition& span, const ColumnLineRecord& line) {
  const SectionTypeRecord* section = SectionOf(beam);
  const int32_t hb = section ? section->b / 2 : 0;
  const double cl = line.dirCos[0], sl = line.dirCos[1];
  const double cs = span.dirCos[0], ss = span.dirCos[1];
  const double f = cl * cs + sl * ss, g = cs * sl - cl * ss;
  const int filo = line.filo;
  if (std::fabs(f) > std::fabs(g)) {
    // Along the line's first axis: the face follows the side of the second axis.
    int32_t r = 0;
    if (filo == 1 || filo == 4 || filo == 7) r = hb;
    if (filo == 3 || filo == 6 || filo == 9) r = -hb;
    return f < 0 ? -r : r;
  }
  int32_t l = 0;
  if (filo == 1 || filo == 2 || filo == 3) l = -hb;
  if (filo == 7 || filo == 8 || filo == 9) l = hb;
  return g < 0 ? -l : l;
}

// Runs the first pass alone: corners stay square to the axis, and cosines and neighbouring beams
// are left untouched.
bool ComputeBeamOutline(int spanIndex) {
  TPoint a, b;
  return BuildOutlines(spanIndex, a, b);
}

bool RefineBeamOutline(int spanIndex) {
  TPoint a, b;
  // Success here guarantees that the beam, the span and both column lines are valid, so the
  // lookups below need no checks.
  if (!BuildOutlines(spanIndex, a, b)) return false;
  const int level = Flux.level;
  SpanRecord& beam = LevelSpanTable.At(level, spanIndex);
  const SpanDefinition& span = SpanDefinitionTable[spanIndex];
  const ColumnLineRecord& li = ColumnLineTable[span.i - 1];
  const ColumnLineRecord& lj = ColumnLineTable[span.j - 1];
  // The j end may lie on another level. The line's rc is deducted from an end's height only where
  // that end is at the line's top level.
  const int levelJ = level + beam.dp;
  const double zi = static_cast<double>(LevelQuota(level)) + beam.dvi - (level == li.topLevel ? li.rc : 0);
  const double zj = static_cast<double>(LevelQuota(levelJ)) + beam.dvj - (levelJ == lj.topLevel ? lj.rc : 0);
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double plan = std::sqrt(dx * dx + dy * dy), dz = zj - zi;
  // A beam with no plan length has no plan direction, so both cosines become 0 and slopeCos holds
  // the signed height difference instead of a cosine.
  if (plan == 0.0) {
    beam.axisCos[0] = beam.axisCos[1] = 0.0;
    beam.slopeCos = dz;
  } else {
    beam.axisCos[0] = dx / plan;
    beam.axisCos[1] = dy / plan;
    // With plan 4000 and dz 3000 the sine is 0.6 and slopeCos 0.8.
    const double sine = dz / std::sqrt(plan * plan + dz * dz);
    beam.slopeCos = std::sqrt(1.0 - sine * sine);
  }
  // Must follow the cosines above, which the trimming reads. It also moves corners of the other
  // beams at these lines.
  TrimBeamJointsAtColumnLine(span.i - 1, level);
  TrimBeamJointsAtColumnLine(span.j - 1, level);
  return true;
}

void TrimBeamJointsAtColumnLine(int lineIndex, int level) {
  if (!IsLineIndex(lineIndex)) return;
  const ColumnLineRecord& line = ColumnLineTable[lineIndex];
  // The stored count is limited to the size of the fixed arrays before it is used as a loop bound.
  const int listed = std::min<int>(std::max<int>(line.nSpans, 0), kMaxColumnLineSpans);
  int spans[kMaxColumnLineSpans];
  int n = 0;
  for (int k = 0; k < listed; ++k) {
    const SpanRecord* beam = BeamAt(level, line.spans[k] - 1);
    if (!beam || beam->sezione == 0) continue;
    spans[n++] = GetUserSpanNumber(line.spans[k]) - 1;
  }
  if (n < 2) return;
  // Each beam is paired with the next in list order, and the last with the first. Two beams
  // therefore give two calls, one for each side of the joint.
  for (int k = 0; k < n; ++k) TrimOutlinesAtJoint(lineIndex, spans[k], spans[(k + 1) % n], level);
}

void TrimOutlinesAtJoint(int lineIndex, int spanA, int spanB, int level) {
  if (!IsLineIndex(lineIndex)) return;
  SpanRecord* a = BeamAt(level, spanA);
  SpanRecord* b = BeamAt(level, spanB);
  if (!a || !b) return;
  const ColumnLineRecord& line = ColumnLineTable[lineIndex];
  const TPoint p{line.xf, line.yf};
  const Vector2 da{a->axisCos[0], a->axisCos[1]}, db{b->axisCos[0], b->axisCos[1]};
  const int number = lineIndex + 1;
  const SpanDefinition& sa = SpanDefinitionTable[spanA];
  const SpanDefinition& sb = SpanDefinitionTable[spanB];
  // Corner indices (0-based) joined for each end combination: a's corner 4
  // at its i end or 2 at its j end, b's corner 1 at its i end or 3 at its j end.
  struct Pair {
    bool holds;
    int ca, cb;
  };
  // Seen outwards from the line, these are a's left corner and b's right one. At a j end the sides
  // swap, because the beam runs towards the line.
  const Pair pairs[4] = {{sa.i == number && sb.i == number, 3, 0},
                         {sa.i == number && sb.j == number, 3, 2},
                         {sa.j == number && sb.i == number, 1, 0},
                         {sa.j == number && sb.j == number, 1, 2}};
  for (const Pair& q : pairs)
    if (q.holds) MovePointsToLineIntersection(a->webOutline[q.ca], b->webOutline[q.cb], da, db, p);
  for (const Pair& q : pairs)
    if (q.holds) MovePointsToLineIntersection(a->jointOutline[q.ca], b->jointOutline[q.cb], da, db, p);
  // The trimmed joint outline becomes the flange outline, so the two agree after every trim.
  Copy4(a->jointOutline, a->flangeOutline);
  Copy4(b->jointOutline, b->flangeOutline);
}

// Selects the first beam, in span order, whose web outline contains the point. The last dnb spans
// are not searched, and a miss leaves the selection as it was.
bool FindBeamAt(int32_t x, int32_t y) {
  const int level = Flux.level;
  const int userSpans = std::min(SpansInUse(), Dimensions.nb - Dimensions.dnb);
  const TPoint p{x, y};
  for (int s = 0; s < userSpans; ++s) {
    const SpanRecord* beam = BeamAt(level, s);
    if (!beam || beam->sezione == 0 || SpanDefinitionTable[s].lf > level) continue;
    if (!PointInConvexPolygon(beam->webOutline, 4, p)) continue;
    Flux.SetCurrent(SelectionSpan, s + 1);
    return true;
  }
  return false;
}

// Distance of a point across the beam, measured from the middle of its j end after turning both
// points into the beam's direction. Needs the cosines of the refining pass; 0 is also the answer
// when there is no such beam.
int PointOffsetFromBeamAxis(int level, int spanIndex, int32_t x, int32_t y) {
  const SpanRecord* beam = BeamAt(level, spanIndex);
  if (!beam) return 0;
  TPoint points[2] = {PointMid(beam->webOutline[1], beam->webOutline[2]), TPoint{x, y}};
  RotatePoints(points, 2, beam->axisCos[0], -beam->axisCos[1]);
  return points[1].y - points[0].y;
}

void RecomputeJointsAtColumnLine(int lineIndex, int level) {
  if (!IsLineIndex(lineIndex) || level < 0 || level >= LevelsInUse()) return;
  TrimBeamJointsAtColumnLine(lineIndex, level);
  // RefineBeamOutline reads its level from Flux.level, so the requested level is set for the loop
  // and the current one put back afterwards.
  const int32_t current = Flux.level;
  Flux.level = level;
  const ColumnLineRecord& line = ColumnLineTable[lineIndex];
  const int listed = std::min<int>(std::max<int>(line.nSpans, 0), kMaxColumnLineSpans);
  for (int k = 0; k < listed; ++k) {
    const SpanRecord* beam = BeamAt(level, line.spans[k] - 1);
    if (beam && beam->sezione != 0) RefineBeamOutline(line.spans[k] - 1);
  }
  Flux.level = current;
}
