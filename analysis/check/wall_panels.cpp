/*
 * Turns wall panels entered under beams into wall columns at the middle of their spans.
 * CheckWallPanels must come first, because it counts the panel levels by which
 * SplitSpansAtWallPanels chooses the spans to split. Splitting appends one column line and two
 * half spans per user span, links them through half1 and half2, and copies the beams of each level
 * to the halves with interpolated offsets. SetWallPanelColumnTerms later follows half1 to the wall
 * line and refreshes the column loads.
 */
#include "analysis/check/wall_panels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "analysis/check/check_messages.h"
#include "analysis/check/check_tables.h"
#include "model/beam_outline.h"
#include "model/hub/flux.h"
#include "model/messages.h"

using namespace check;

bool CheckWallPanels() {
  int r = 0;
  const int levels = Levels();
  for (int s = 0; s < Spans(); ++s) {
    SpanDefinition& span = Span(s);
    if (span.beamCount <= 0) continue;
    const int lf = std::max<int>(span.lf, 0);
    bool met = false;
    // Scans downwards: after the first panel, each level down to lf + 1 must have one too. With lf
    // 0 and panels at levels 3 and 1, level 2 is reported and the count is still 3. The count is
    // added to, so it has to be 0 on entry.
    for (int j = levels - 1; j > lf; --j) {
      const SpanRecord& beam = Beam(j, s);
      const bool panel = beam.sezione != 0 && beam.dp == 0 && beam.pan >= 1;
      if (panel)
        met = true;
      else if (met)
        r |= Report(10176, MessageObjectBeam, s + 1, j, {s + 1, j});
      if (met) ++span.panelLevelCount;
    }
    // The panels must also end on a beam at the foundation level, which the loop above does not
    // visit.
    if (met && !HasBeam(lf, s)) r |= Report(10176, MessageObjectBeam, s + 1, lf, {s + 1, lf});
  }
  if (Failed(r)) return false;
  // Starts one above the foundation level, since a panel fills the storey below its beam. Columns
  // are touched only once the panels are known to be continuous.
  for (int s = 0; s < Spans(); ++s)
    for (int j = std::max<int>(Span(s).lf, 0) + 1; j < levels; ++j)
      if (AttachSpanPanelToColumns(j, s)) r |= Report(10174, MessageObjectBeam, s + 1, j, {s + 1, j});
  return !Failed(r);
}

void WallColumnLoadTerms(int32_t length, int bottom, int top, double cos, double sin, int32_t terms[3]) {
  // A length of 3000 mm with pressures 200 and 100 gives f = 45, that is 0.45 t/m. For a wall
  // along x (cos 1, sin 0) the terms are 0, 45 and 30, the load acting at right angles to the
  // wall.
  const double f = length * 0.00005 * (bottom + top);
  terms[0] = static_cast<int32_t>(-std::trunc(f * sin));
  terms[1] = static_cast<int32_t>(std::trunc(f * cos));
  terms[2] = static_cast<int32_t>(std::trunc(length * 0.00005 * (bottom - top) * 2));
}

namespace {

// Half the extent along the span of the column of line `line` at `level`
// (0 without one); (cos, sin) the angle between span and line axes.
double HalfColumnExtent(int level, int line, double cos, double sin) {
  if (!HasColumn(level, line)) return 0.0;
  const SectionTypeRecord* t = ColumnSectionOf(Column(level, line));
  if (!t) return 0.0;
  // Projects both sides of the section on the span: h 400 and b 300 give 200 when the span runs
  // along h and 150 when it runs along b.
  return (t->h * cos + t->b * sin) / 2;
}

// The column centre's offset from its fixed line, mm (0 without a column).
void CentreOffset(int level, int line, double& dx, double& dy) {
  dx = dy = 0.0;
  if (!HasColumn(level, line)) return;
  const ColumnRecord& c = Column(level, line);
  dx = static_cast<double>(c.xc) - Line(line).xf;
  dy = static_cast<double>(c.yc) - Line(line).yf;
}

// The elevation of the beam's end at line `line` on `level`: the level's
// quota, lowered by the line's rc where the level is its top.
double EndElevation(int level, int line) {
  if (!LevelIn(level)) return 0.0;
  double z = Level(level).quota;
  if (level == Line(line).topLevel) z -= Line(line).rc;
  return z;
}

// Splits user span s; false when an insertion is refused.
bool SplitSpan(int s, int& r) {
  const int levels = Levels();
  // Taken by value, so the halves and all later geometry use the span as it was before the
  // insertions and the detaching below.
  const SpanDefinition user = Span(s);
  const int n = user.panelLevelCount;
  const int li = user.i - 1, lj = user.j - 1;
  const int lf = std::max<int>(user.lf, 0);

  ColumnLineRecord line;
  ZeroRecord(line);
  const ColumnLineRecord& a = Line(li);
  const ColumnLineRecord& b = Line(lj);
  // The sum is formed in 64 bits because two large 32-bit coordinates could overflow before the
  // division.
  line.xf = static_cast<int32_t>((static_cast<int64_t>(a.xf) + b.xf) / 2);
  line.yf = static_cast<int32_t>((static_cast<int64_t>(a.yf) + b.yf) / 2);
  // The panel levels run from lf + 1 up to lf + n, so this is the highest beam with a panel. Its
  // two end offsets decide filo: 5 when they sum to zero, 4 when positive, 6 when negative.
  const int top = std::min(lf + n, levels - 1);
  const int sum = LevelIn(top) ? Beam(top, s).dfi + Beam(top, s).dfj : 0;
  line.filo = sum == 0 ? 5 : (sum > 0 ? 4 : 6);
  // Half a turn is 1800 here: alfa 900 gives ot 3, while 0 and 1400 give 2.
  const int angle = user.alfa % 1800;
  line.ot = (1800 - angle > 449 && std::abs(angle) > 449) ? 3 : 2;
  line.lf = user.lf;
  line.alfa = user.alfa;
  // The wall line rises no higher than the lower of the two end lines.
  line.topLevel = std::min(a.topLevel, b.topLevel);
  line.telaio = kColumnLineNoFrame;
  line.splitSpan = static_cast<int16_t>(s + 1);
  if (!InsertColumnLine(Dimensions.nc + 1, line)) return false;
  const int wall = Dimensions.nc - 1;  // the new line, 0-based
  Line(wall).splitSpan = static_cast<int16_t>(s + 1);
  DetachSpanFromColumnLines(s + 1);

  SpanDefinition half = user;
  // The halves must not look like split spans or panel carriers themselves, so these links and the
  // count are cleared before copying.
  half.half1 = half.half2 = 0;
  half.panelLevelCount = 0;
  half.i = user.i;
  half.j = static_cast<int16_t>(wall + 1);
  if (!InsertSpan(Dimensions.nb + 1, half)) return false;
  const int h1 = Dimensions.nb - 1;
  Span(s).half1 = static_cast<int16_t>(h1 + 1);
  half.i = static_cast<int16_t>(wall + 1);
  half.j = user.j;
  if (!InsertSpan(Dimensions.nb + 1, half)) return false;
  const int h2 = Dimensions.nb - 1;
  Span(s).half2 = static_cast<int16_t>(h2 + 1);

  // The angle between the span and each end line's local x axis.
  const double cs = user.dirCos[0], sn = user.dirCos[1];
  // Absolute values, since they only serve to project column sections, whose extent does not
  // depend on direction.
  double endCos[2], endSin[2];
  const int ends[2] = {li, lj};
  for (int e = 0; e < 2; ++e) {
    const ColumnLineRecord& m = Line(ends[e]);
    endCos[e] = std::fabs(cs * m.dirCos[0] + sn * m.dirCos[1]);
    endSin[e] = std::fabs(sn * m.dirCos[0] - cs * m.dirCos[1]);
  }
  const double length = user.luce;  // cm
  const double l1 = Span(h1).luce;  // cm
  double kh = 0.0;
  for (int u = levels - 1; u >= lf; --u) {
    if (!HasBeam(u, s)) continue;
    // The paste calls below are given no level; Flux.level names the one being worked on, and
    // SplitSpansAtWallPanels restores the caller's value.
    Flux.level = u;
    const SpanRecord beam = Beam(u, s);
    const double zi = EndElevation(u, li);
    // End j of a beam with a delta-level lies dp levels away, so its elevation is read there.
    const double zj = EndElevation(u + beam.dp, lj);
    const int32_t ei = static_cast<int32_t>(std::trunc(GetBeamOffsetAtColumnLine(beam, user, Line(li))));
    const int32_t ej = static_cast<int32_t>(std::trunc(GetBeamOffsetAtColumnLine(beam, user, Line(lj))));
    const int32_t de = ej - ei;
    // Unequal lateral offsets turn the beam away from the line joining the column lines; the
    // difference is added along the span's normal.
    const double vx = std::trunc((static_cast<double>(Line(lj).xf) - Line(li).xf) + de * sn);
    const double vy = std::trunc((static_cast<double>(Line(lj).yf) - Line(li).yf) - de * cs);
    if (beam.pan > 0) {
      double dxi, dyi, dxj, dyj;
      CentreOffset(u, li, dxi, dyi);
      CentreOffset(u, lj, dxj, dyj);
      // Distance between the ends, less half of each end column, corrected by the shift of the
      // column centres along the span: 5000 mm between two columns of half extent 200 leaves 4600.
      const double clear = std::hypot(vx, vy) - HalfColumnExtent(u, li, endCos[0], endSin[0]) -
                           HalfColumnExtent(u, lj, endCos[1], endSin[1]) + (dxj - dxi) * cs + (dyj - dyi) * sn;
      const double wallLength = std::trunc(clear + 0.5);
      // Without a clear length there is no wall column at this level, but the beam is still
      // divided below.
      if (wallLength < 1) {
        r |= Report(10177, MessageObjectBeam, s + 1, u, {s + 1, u});
      } else {
        const int32_t l = static_cast<int32_t>(std::min(wallLength, 2.0e9));
        ColumnRecord column;
        ZeroRecord(column);
        column.sezione = static_cast<int16_t>(FindOrAddColumnSectionType(beam.pan, l));
        column.dt = beam.dt;
        column.idv = 3;
        column.idt = beam.idt;
        int32_t terms[3];
        WallColumnLoadTerms(l, beam.fp_b, beam.fp_t, cs, sn, terms);
        column.ftx = terms[0];
        column.fty = terms[1];
        column.ftDelta = terms[2];
        PasteColumn(wall + 1, column);
      }
    }
    kh = length != 0.0 ? (beam.dfj - beam.dfi) / length : 0.0;
    const double kv = length != 0.0 ? ((zj + beam.dvj) - (zi + beam.dvi)) / length : 0.0;
    SpanRecord first = beam;
    // Linear interpolation at the wall: offsets 0 and 100 over 400 cm, with the wall at 200 cm,
    // give 50.
    first.dfj = static_cast<int16_t>(std::trunc(beam.dfi + kh * l1));
    // The halves' vertical offset at the wall takes the lowering of the line's
    // top with it: a lowering and an offset near their limits pass what the
    // beam's 16-bit offset holds, and the data check refuses the beam.
    const double dvWall = std::trunc(beam.dvi + (zi - Level(u).quota) + kv * l1);
    // Written as a negated comparison so that a NaN is refused too. The clamp keeps the reported
    // value within 32 bits.
    if (!(std::fabs(dvWall) <= INT16_MAX)) {
      r |= Report(10191, MessageObjectBeam, s + 1, u, {s + 1, u, static_cast<int32_t>(std::clamp(dvWall, -1e9, 1e9))});
      continue;
    }
    first.dvj = static_cast<int16_t>(dvWall);
    first.df = 1;
    PasteSpanRecord(h1 + 1, first);
    RefineBeamOutline(h1);
    SpanRecord second = beam;
    // The second half starts from the first half's end offsets, so the two meet at the wall.
    second.dfi = first.dfj;
    second.dvi = first.dvj;
    second.df = 1;
    PasteSpanRecord(h2 + 1, second);
    RefineBeamOutline(h2);
  }
  // The foundation beam under a panel: its halves again, the vertical offset
  // interpolated along the beam alone.
  if (HasBeam(lf, s) && lf + 1 < levels && Beam(lf + 1, s).pan > 0) {
    Flux.level = lf;
    const SpanRecord beam = Beam(lf, s);
    SpanRecord first = beam, second = beam;
    // The loop ended at level lf, so kh holds the slope of this foundation beam.
    first.dfj = second.dfi = static_cast<int16_t>(std::trunc(beam.dfi + kh * l1));
    const double dv = length != 0.0 ? beam.dvi + (beam.dvj - beam.dvi) * l1 / length : beam.dvi;
    first.dvj = second.dvi = static_cast<int16_t>(std::trunc(dv));
    PasteSpanRecord(h1 + 1, first);
    PasteSpanRecord(h2 + 1, second);
  }
  return true;
}

}  // namespace

bool SplitSpansAtWallPanels() {
  const int32_t level = Flux.level, columnLine = Flux.columnLine, span = Flux.span;
  const int32_t beamSection = Flux.beamSection, columnSection = Flux.columnSection;
  DimensionsRecord& d = Dimensions;
  // Counts before any insertion: they limit the loop to the existing spans, leaving out appended
  // halves, and the differences from them give the generated counters.
  const int nc = d.nc, nb = d.nb, nzt = d.nzt, nzp = d.nzp;
  int r = 0;
  bool ok = true;
  for (int s = 0; s < nb && ok; ++s) {
    if (Span(s).panelLevelCount == 0) continue;
    if (!LineNumberIn(Span(s).i) || !LineNumberIn(Span(s).j)) continue;
    ok = SplitSpan(s, r);
  }
  Flux.level = level;
  Flux.columnLine = columnLine;
  Flux.span = span;
  Flux.beamSection = beamSection;
  Flux.columnSection = columnSection;
  d.dnc = static_cast<int16_t>(d.nc - nc);
  d.dnb = static_cast<int16_t>(d.nb - nb);
  d.dnzt = static_cast<int16_t>(d.nzt - nzt);
  d.dnzp = static_cast<int16_t>(d.nzp - nzp);
  return ok && !Failed(r);
}

void SetWallPanelColumnTerms() {
  const int levels = Levels();
  for (int s = 0; s < UserSpans(); ++s) {
    const SpanDefinition& span = Span(s);
    if (span.half1 < 1 || span.half1 > Spans()) continue;
    // The first half ends at the wall line, as SplitSpan set it, so its j leads to the wall
    // column.
    const int wall = Span(span.half1 - 1).j - 1;
    if (!LineIn(wall)) continue;
    for (int j = std::max<int>(span.lf, 0) + 1; j < levels; ++j) {
      const SpanRecord& beam = Beam(j, s);
      if (beam.pan <= 0 || !HasColumn(j, wall)) continue;
      ColumnRecord& column = Column(j, wall);
      column.idv = 3;
      column.idt = beam.idt;
      const SectionTypeRecord* t = ColumnSectionOf(column);
      // The section's h is the clear wall length given at splitting; a column without a section
      // gets zero loads.
      const int32_t c = t ? t->h : 0;
      int32_t terms[3];
      WallColumnLoadTerms(c, beam.fp_b, beam.fp_t, Line(wall).dirCos[0], Line(wall).dirCos[1], terms);
      column.ftx = terms[0];
      column.fty = terms[1];
      column.ftDelta = terms[2];
    }
  }
}
