/*
 * Turns the force envelopes of the current line's spans into the design forces held in their zone
 * slots, and hands out the station envelopes of a single span. Both entry points read
 * BeamLineGeometry, so the line must be built and current beforehand. Excluded or undersized spans
 * yield zeros rather than stale forces.
 */
#include "design/beams/beam_envelopes.h"

#include <algorithm>
#include <cstdlib>

#include "design/beams/beam_line.h"
#include "model/records/span.h"

namespace {

bool SpanSkipped(const BeamSpanRecord& span) { return span.excluded || span.sectionTooSmall; }

// Converts kg cm to kg mm; the 64-bit product saturates instead of overflowing, so 1250 gives
// 12500.
int32_t Times10(int64_t v) {
  v *= 10;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Widened before std::abs because INT32_MIN has no positive 32-bit counterpart.
int32_t Magnitude(int32_t hi, int32_t lo) {
  const int64_t a = std::abs(static_cast<int64_t>(hi)), b = std::abs(static_cast<int64_t>(lo));
  return static_cast<int32_t>(std::min<int64_t>(std::max(a, b), INT32_MAX));
}

}  // namespace

BeamStationEnvelopeRecord BeamStationEnvelopes(int span, int limitState) {
  BeamStationEnvelopeRecord out{};
  const cGeoTrv* line = BeamLineGeometry;
  if (!line || span < 0 || span >= line->spanCount || limitState == LimitStateCapacityDesign) return out;
  const BeamSpanRecord& s = line->spans[static_cast<size_t>(span)];
  if (SpanSkipped(s) || !s.spanRecord) return out;
  return BeamSpanStations(*s.spanRecord, limitState);
}

void BeamEnvelopes(int first, int last) {
  cGeoTrv* line = BeamLineGeometry;
  if (!line) return;
  first = std::max(first, 0);
  last = std::min(last, kLimitStateCount - 1);
  const int checks = CheckBitStrength | CheckBitStress | CheckBitCrack;
  for (int s = 0; s < line->spanCount; ++s) {
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
    if (!span.spanRecord || span.spanRecord->memberCount == 0) continue;
    BeamZoneRecord* zones = &line->zones[static_cast<size_t>(3 * s)];
    for (int L = first; L <= last; ++L) {
      // Slots of states without these checks keep their earlier values.
      if (!(LimitStateTable[L].checkFlags & checks)) continue;
      int32_t hog[3] = {}, sag[3] = {}, tor[3] = {}, shear[3] = {};
      if (!SpanSkipped(span) && L != LimitStateCapacityDesign) {
        const BeamSpanEnvelopeRecord e = BeamSpanEnvelope(*span.spanRecord, L);
        for (int k = 0; k < 3; ++k) {
          // A minimum of -500 gives a hogging 5000; a positive minimum gives 0.
          hog[k] = Times10(-static_cast<int64_t>(std::min(e.moment[k][1], 0)));
          sag[k] = Times10(std::max(e.moment[k][0], 0));
          tor[k] = Times10(Magnitude(e.torsion[k][0], e.torsion[k][1]));
          shear[k] = Magnitude(e.shear[k][0], e.shear[k][1]);
        }
        if (span.shortSpan) {
          // Only sagging looks at the middle zone; the other three take the larger end value,
          // which then replaces the middle one.
          const int32_t h = std::max(hog[0], hog[2]), m = std::max({sag[0], sag[1], sag[2]});
          const int32_t t = std::max(tor[0], tor[2]), v = std::max(shear[0], shear[2]);
          for (int k = 0; k < 3; ++k) {
            hog[k] = h;
            sag[k] = m;
            tor[k] = t;
            shear[k] = v;
          }
        }
      }
      // Runs for skipped spans too, so their zeros overwrite earlier results.
      for (int k = 0; k < 3; ++k) {
        BeamZoneSlot& slot = zones[k].slot[L];
        slot.designMoment[0] = hog[k];
        slot.designMoment[1] = sag[k];
        slot.torsion = tor[k];
        slot.shear = shear[k];
      }
    }
  }
}
