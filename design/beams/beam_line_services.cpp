// The stirrup zones of a span and the navigation between beam lines.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "design/beams/beam_line.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"

// Fits bar and stirrup lengths to practical steps, samples the concrete under the line and moves
// from one beam line to another. SpanEndStirrupZone gives the raw end stretch;
// SpanStirrupStretchBeyondField tests it against the record's field and SetSpanStirrupZones rounds
// it to pitches and stores it, so both work from the same lengths. The four navigation methods
// differ only in the steps and loop order they hand to one search.
RoundedBarLength RoundToCuttingStep(int total, int step) {
  RoundedBarLength r;
  if (step <= 0) step = 1;
  // Taking 1 off first keeps exact multiples: with a step of 50, 1000 stays 1000 and 1015 becomes
  // 1050, whose extra 35 is split 17 and 18. A total of 0 gives one whole step.
  r.length = step * ((total - 1) / step + 1);
  const int extra = r.length - total;
  r.startExtra = extra / 2;
  r.endExtra = extra - r.startExtra;
  return r;
}

int64_t SpanEndStirrupZone(const cGeoTrv& g, const BeamSpanRecord& span) {
  // In 64 bits: the depth comes from the section table of the file.
  const int64_t L = span.clearLength, h = span.depth;
  // With a clear length of 4000, a depth of 500 and a setting of 100 percent, the candidates are
  // 500 and 900, so the end zone is 900.
  int64_t e = std::max<int64_t>(ProjectParameters.beamSupportZone * h / 100, static_cast<int64_t>(std::trunc(0.225 * L)));
  if (ProjectParameters.designCode == DesignCode2008 && !(span.member && span.member->isFoundation)) {
    for (const int n : {span.startNode, span.endNode}) {
      const BeamNodeRecord& node = g.nodes[static_cast<size_t>(n)];
      // One such node is enough to lengthen both end zones, since a single value serves the two:
      // in the example above 900 becomes 1000.
      if (g.FindColumnAboveLineNode(node) && !g.FindColumnBelowLineNode(node)) e = std::max(e, 2 * h);
    }
  }
  // Without this cap the two end zones of a short, deep span would overlap and the middle one
  // would come out negative.
  return std::min(e, L / 2);
}

int64_t SpanStirrupStretchBeyondField(const cGeoTrv& g, const BeamSpanRecord& span) {
  const int64_t e = SpanEndStirrupZone(g, span);
  // The middle stretch usually decides: a clear length of 60000 with ends of 13500 leaves 33000,
  // which does not fit, while 59000 with ends of 13275 leaves 32450, which does.
  const int64_t longest = std::max<int64_t>(e, span.clearLength - 2 * e);
  return longest > INT16_MAX ? longest : 0;
}

void SetSpanStirrupZones(int s) {
  cGeoTrv* g = BeamLineGeometry;
  if (!g || s < 0 || s >= g->spanCount) return;
  const BeamSpanRecord& span = g->spans[static_cast<size_t>(s)];
  BeamReinfRecord* record = g->ReinforcementRecord();
  BeamStirrupZone* stirrups = record ? BeamStirrups(*record) : nullptr;
  // All three zones of the span must exist in the record before any is addressed; otherwise
  // nothing is written.
  if (!stirrups || record->zoneCount < 3 * s + 3 || span.sectionTooSmall) return;
  const int64_t L = span.clearLength;
  const int64_t e = SpanEndStirrupZone(*g, span);
  const int64_t centre = std::max<int64_t>(0, L - 2 * e);
  BeamStirrupZone& left = stirrups[3 * s];
  BeamStirrupZone& middle = stirrups[3 * s + 1];
  BeamStirrupZone& right = stirrups[3 * s + 2];
  // These unrounded lengths stand whenever a pitch is missing or the rounding below is refused.
  int64_t lengths[3] = {e, centre, e};
  const int64_t pL = left.spacing, pR = right.spacing;
  if (pL > 0 && pR > 0) {
    // Rounds down to whole pitches, then up by one if more than a third of a pitch was lost. For
    // 900 at pitch 200, 800 is below 834 and becomes 1000; for 950 at pitch 300, 900 is kept.
    auto rounded = [e](int64_t p) {
      int64_t r = p * (e / p);
      if (r < e - p / 3) r += p;
      return r;
    };
    const int64_t eL = rounded(pL), eR = rounded(pR);
    // The stretches as they are when rounding them to whole pitches would
    // pass what their fields keep (a span near the longest the beam line
    // designs, SpanStirrupStretchBeyondField).
    const int64_t middleLength = 2 * e + centre - eL - eR;
    // The strict comparison keeps some middle zone. The middle takes up the rounding, so the sum
    // is unchanged: 900, 2200, 900 becomes 1000, 2000, 1000.
    if (eL + eR < 2 * e + centre && std::max({eL, eR, middleLength}) <= INT16_MAX) {
      lengths[0] = eL;
      lengths[2] = eR;
      lengths[1] = middleLength;
    }
  }
  // The beam line leaves out a span whose stretches pass their fields: the
  // stretches of the spans designed fit.
  for (int64_t& v : lengths) v = std::clamp<int64_t>(v, 0, INT16_MAX);
  left.length = static_cast<int16_t>(lengths[0]);
  middle.length = static_cast<int16_t>(lengths[1]);
  right.length = static_cast<int16_t>(lengths[2]);
}

void cGeoTrv::SoffitProfile(int32_t* samples, int count, int offset) const {
  if (!samples || count <= 0) return;
  for (int i = 0; i < count; ++i) samples[2 * i] = samples[2 * i + 1] = 1000000;
  if (spanCount <= 0) return;
  const BeamNodeRecord& first = nodes[static_cast<size_t>(spans[0].startNode)];
  // The leftmost point of the first node's face lines is the origin, so the sample index of a
  // position x is (x - x0) / 250.
  const int64_t x0 = std::min(first.topFaceLine.start.x, first.bottomFaceLine.start.x);
  // Can only bring a sample down, so where spans and crossing members overlap the lowest edge
  // wins.
  auto lower = [samples](int i, int64_t v) {
    samples[2 * i] = static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(samples[2 * i], v), INT32_MIN, INT32_MAX));
  };
  for (int s = 0; s < spanCount; ++s) {
    const BeamSpanRecord& span = spans[static_cast<size_t>(s)];
    // An excluded span's face lines have no length: nothing to sample.
    if (span.bottomLine.length == 0 && span.topLine.length == 0) continue;
    const LineSegment& a = nodes[static_cast<size_t>(span.startNode)].bottomFaceLine;
    const LineSegment& b = nodes[static_cast<size_t>(span.endNode)].bottomFaceLine;
    const int64_t from = (a.start.x - x0) / 250;
    const int64_t to = std::min<int64_t>(count, (b.end.x - x0) / 250 + 1);
    const int64_t startBottom = static_cast<int64_t>(span.memberCorners[1].x) - a.start.x;
    const int64_t endBottom = static_cast<int64_t>(span.memberCorners[2].x) - a.start.x;
    const int64_t dx = static_cast<int64_t>(b.start.x) - a.end.x, dy = static_cast<int64_t>(b.start.y) - a.end.y;
    for (int64_t i = std::max<int64_t>(0, from); i < to; ++i) {
      // Distance from the span's start to the middle of the sample's 250 mm cell, counted from the
      // span's first cell: 125, 375, 625 and so on.
      const int64_t o = 125 + 250 * (i - from);
      // Before the soffit begins and after it ends the sample lies under a node, where the lower
      // end of that node's bottom face line is used.
      if (o < startBottom) {
        lower(static_cast<int>(i), std::min(a.start.y, a.end.y) - static_cast<int64_t>(offset));
      } else if (o < endBottom) {
        const int64_t v = (dx != 0 ? o * dy / dx : 0) + a.end.y - offset;  // dx 0: a flat soffit
        samples[2 * i] = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
      } else {
        lower(static_cast<int>(i), std::min(b.start.y, b.end.y) - static_cast<int64_t>(offset));
      }
    }
  }
  // Runs after the spans, because the soffit samples above are assigned outright and would
  // overwrite heights set earlier.
  for (int n = 0; n < nodeCount; ++n) {
    const BeamNodeRecord& node = nodes[static_cast<size_t>(n)];
    if (node.memberCount <= 0) continue;
    // One box round all the members at the node: every sample across its width receives the lowest
    // corner, even where the member reaching that low is narrower.
    int64_t x1 = INT64_MAX, x2 = INT64_MIN, y = INT64_MAX;
    for (int m = 0; m < node.memberCount; ++m)
      for (const TPoint& p : node.members[m].corners) {
        x1 = std::min<int64_t>(x1, p.x);
        x2 = std::max<int64_t>(x2, p.x);
        y = std::min<int64_t>(y, p.y);
      }
    // Clipped to the array, since members may reach past either end of the line. A box from 400 to
    // 800 mm covers samples 1 to 3.
    for (int64_t i = std::max<int64_t>(0, (x1 - x0) / 250); i <= std::min<int64_t>((x2 - x0) / 250, count - 1); ++i)
      lower(static_cast<int>(i), y);
  }
}

namespace {

// 1 .. n from k (1-based) moved by `step`, wrapping.
int Wrap(int k, int step, int n) { return ((k - 1 + step) % n + n) % n + 1; }

// Tries the candidates (level, frame 1-based) in order; the outer loop runs
// over levels (framesInside) or over frames.
bool Search(int frame, int level, int levelStep, int frameStep, bool framesInside) {
  // Frame and level arrive as copies, so the start of the search stays fixed while the candidates
  // replace the current line.
  const int frames = Dimensions.nt, levels = Dimensions.nl;
  if (frames <= 0 || levels <= 0) return false;
  // A line not built yet has frame and level -1; the clamp makes it start from the first frame and
  // level.
  const int c = std::clamp(frame, 1, frames);
  const int l = std::clamp(level, 0, levels - 1);
  if (framesInside) {
    // The inner step starts at 1, so the current frame comes last in its level. From frame 3 of 4
    // the order is 4, 1, 2, 3 forwards and 2, 1, 4, 3 backwards, repeated on each level in turn.
    for (int i = 0; i < levels; ++i)
      for (int j = 1; j <= frames; ++j)
        if (Flux.SelectBeamWithBars(Wrap(l + 1, levelStep * i, levels) - 1, Wrap(c, frameStep * j, frames), true))
          return true;
  } else {
    // The same order with the roles exchanged: all levels of the current frame first, its own
    // level last, then the next frame.
    for (int i = 0; i < frames; ++i)
      for (int j = 1; j <= levels; ++j)
        if (Flux.SelectBeamWithBars(Wrap(l + 1, levelStep * j, levels) - 1, Wrap(c, frameStep * i, frames), true))
          return true;
  }
  return false;
}

}  // namespace

// Search counts frames from 1 and levels from 0, hence the + 1 on the frame alone. Both steps
// carry the same sign, so the outer loop moves in the same direction as the inner one.
bool cGeoTrv::SelectNextFrame() { return Search(frame + 1, level, 1, 1, true); }
bool cGeoTrv::SelectPreviousFrame() { return Search(frame + 1, level, -1, -1, true); }
bool cGeoTrv::SelectNextLevel() { return Search(frame + 1, level, 1, 1, false); }
bool cGeoTrv::SelectPreviousLevel() { return Search(frame + 1, level, -1, -1, false); }
