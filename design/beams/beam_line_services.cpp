// The stirrup zones of a span and the navigation between beam lines.
#include <algorithm>
#include <cmath>

#include "design/beams/beam_line.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"

void SetSpanStirrupZones(int s) {
  cGeoTrv* g = BeamLineGeometry;
  if (!g || s < 0 || s >= g->spanCount) return;
  const BeamSpanRecord& span = g->spans[static_cast<size_t>(s)];
  BeamReinfRecord* record = g->ReinforcementRecord();
  BeamStirrupZone* stirrups = record ? BeamStirrups(*record) : nullptr;
  if (!stirrups || record->zoneCount < 3 * s + 3 || span.sectionTooSmall) return;
  const int L = span.clearLength, h = span.depth;
  int e = std::max(ProjectParameters.beamSupportZone * h / 100, static_cast<int>(std::trunc(0.225 * L)));
  if (ProjectParameters.designCode == DesignCode2008 && !span.member->isFoundation) {
    for (const int n : {span.startNode, span.endNode}) {
      const BeamNodeRecord& node = g->nodes[static_cast<size_t>(n)];
      if (g->FindColumnAboveLineNode(node) && !g->FindColumnBelowLineNode(node)) e = std::max(e, 2 * h);
    }
  }
  e = std::min(e, L / 2);
  const int centre = std::max(0, L - 2 * e);
  BeamStirrupZone& left = stirrups[3 * s];
  BeamStirrupZone& middle = stirrups[3 * s + 1];
  BeamStirrupZone& right = stirrups[3 * s + 2];
  int lengths[3] = {e, centre, e};
  const int pL = left.spacing, pR = right.spacing;
  if (pL > 0 && pR > 0) {
    auto rounded = [e](int p) {
      int r = p * (e / p);
      if (r < e - p / 3) r += p;
      return r;
    };
    const int eL = rounded(pL), eR = rounded(pR);
    if (eL + eR < 2 * e + centre) {
      lengths[0] = eL;
      lengths[2] = eR;
      lengths[1] = 2 * e + centre - eL - eR;
    }
  }
  left.length = static_cast<int16_t>(lengths[0]);
  middle.length = static_cast<int16_t>(lengths[1]);
  right.length = static_cast<int16_t>(lengths[2]);
}

namespace {

// 1 .. n from k (1-based) moved by `step`, wrapping.
int Wrap(int k, int step, int n) { return ((k - 1 + step) % n + n) % n + 1; }

// Tries the candidates (level, frame 1-based) in order; the outer loop runs
// over levels (framesInside) or over frames.
bool Search(int frame, int level, int levelStep, int frameStep, bool framesInside) {
  const int frames = Dimensions.nt, levels = Dimensions.nl;
  if (frames <= 0 || levels <= 0) return false;
  const int c = std::clamp(frame, 1, frames);
  const int l = std::clamp(level, 0, levels - 1);
  if (framesInside) {
    for (int i = 0; i < levels; ++i)
      for (int j = 1; j <= frames; ++j)
        if (Flux.SelectBeamWithBars(Wrap(l + 1, levelStep * i, levels) - 1, Wrap(c, frameStep * j, frames), true))
          return true;
  } else {
    for (int i = 0; i < frames; ++i)
      for (int j = 1; j <= levels; ++j)
        if (Flux.SelectBeamWithBars(Wrap(l + 1, levelStep * j, levels) - 1, Wrap(c, frameStep * i, frames), true))
          return true;
  }
  return false;
}

}  // namespace

bool cGeoTrv::SelectNextFrame() { return Search(frame + 1, level, 1, 1, true); }
bool cGeoTrv::SelectPreviousFrame() { return Search(frame + 1, level, -1, -1, true); }
bool cGeoTrv::SelectNextLevel() { return Search(frame + 1, level, 1, 1, false); }
bool cGeoTrv::SelectPreviousLevel() { return Search(frame + 1, level, -1, -1, false); }
