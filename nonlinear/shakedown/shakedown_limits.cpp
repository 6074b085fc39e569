// The limits of the shakedown from the designed beams and columns: the
// moment envelopes of the limit state (without the seismic slot, which the
// envelopes leave out while the shakedown runs) and the resisting moments of
// the bars the members hold, checked at that limit state.
#include <algorithm>
#include <cmath>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "design/base/combinations.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/span.h"
#include "nonlinear/shakedown/shake.h"
#include "nonlinear/shakedown/shakedown_texts.h"

namespace shakedown_limits {

// A resisting moment of a zone (kg mm) as the search keeps it: the tenth,
// truncated, as a magnitude (kg cm).
int32_t Tenth(double kgmm) {
  const double v = std::trunc(std::fabs(kgmm) / 10.0);
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::min(v, 2147483647.0));
}

bool BeamLimits(cShake& shake, int limitState, std::string& error) {
  cGeoTrv* line = BeamLineGeometry;
  if (!line) return true;
  for (int l = Dimensions.nl - 1; l >= 1; --l)
    for (int f = 0; f < Dimensions.nt; ++f) {
      if (!line->BuildBeamLine(f, l) || !line->LayoutBars()) continue;
      line->CheckShearForLimitState(limitState);
      for (int s = 0; s < line->spanCount; ++s) {
        const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
        const SpanRecord* sr = span.spanRecord;
        if (!sr || sr->sezione == 0 || !span.member) continue;
        const int definition = span.member->element;
        if (definition < 0 || definition >= SpanDefinitionTable.Capacity()) continue;
        // Foundation beams (at the span's first level) are not the frame's.
        if (SpanDefinitionTable[definition].lf >= l) continue;
        const BeamSpanEnvelopeRecord envelope = BeamSpanEnvelope(*sr, limitState);
        const int element = SpanElementIndex(*sr);
        for (int k = 0; k < 3; ++k) {
          const size_t zi = static_cast<size_t>(3 * s + k);
          if (zi >= line->zones.size()) break;
          const BeamZoneRecord& z = line->zones[zi];
          if (z.flags & 2) {
            error = FormatResStringII(kShakedownTextBeamUndersized, z.spanNumber + 1, l);
            return false;
          }
          if (element < 0 || element >= shake.beamCount) continue;
          ShakeBeamRecord& b = shake.beams[static_cast<size_t>(element)];
          const BeamZoneSlot& slot = z.slot[limitState];
          b.envelopeMax[k] = envelope.moment[k][0];
          b.envelopeMin[k] = envelope.moment[k][1];
          b.resistingPos[k] = Tenth(slot.resistingMoment[1]);
          b.resistingNeg[k] = Tenth(slot.resistingMoment[0]);
        }
      }
    }
  return true;
}

bool ColumnLimits(cShake& shake, int limitState, std::string& error) {
  cGeoPil* g = GeoPil;
  if (!g) return true;
  for (int c = 0; c < Dimensions.nc; ++c) {
    if (!g->BuildColumnStack(c)) continue;
    g->CheckShearForLimitState(limitState);
    for (int i = 0; i < g->storeyCount; ++i) {
      const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(i)];
      if (!s.column) continue;
      ColumnEndEnvelopeRecord e[2];
      ColumnElementEnvelope(*s.column, limitState, e);
      StoreColumnEndForces(2 * i, e[0], e[1]);
      const int element = ColumnElementIndex(*s.column);
      for (int end = 0; end < 2; ++end) {
        const size_t zi = static_cast<size_t>(2 * i + end);
        if (static_cast<int>(zi) >= g->zoneCount) break;
        const ColumnStackZone& zone = g->zones[zi];
        if (zone.flags & ZoneUndersized) {
          error = FormatResStringII(kShakedownTextColumnUndersized, c + 1, s.level);
          return false;
        }
        if (element < 0 || element >= shake.columnCount) continue;
        ShakeColumnRecord& r = shake.columns[static_cast<size_t>(element)];
        const ColumnZoneState& st = zone.states[limitState];
        // An axial force beyond what the section carries leaves it no
        // resisting moment: no limit to adapt to.
        if (st.axialBeyond[0] || st.axialBeyond[1] || st.axialBeyond[2] || st.axialBeyond[3]) {
          error = FormatResStringII(kShakedownTextColumnBeyondCapacity, c + 1, s.level);
          return false;
        }
        for (int plane = 0; plane < 2; ++plane) {
          const int32_t* block = end == 0 ? e[plane].foot : e[plane].head;
          // Where the axial force governs, the case of the largest axial
          // force may bend the other way: the larger moment, with its case's
          // resisting moment, is the positive limit.
          const int first = block[0] < block[1] ? 1 : 0;
          r.resistingPos[2 * plane + end] = Tenth(st.resistingMoment[2 * plane + first]);
          r.resistingNeg[2 * plane + end] = Tenth(st.resistingMoment[2 * plane + 1 - first]);
          // A plane without a clear height has no envelope of its own.
          if (s.clearHeight[plane] <= 0) continue;
          r.envelopeMax[2 * plane + end] = block[first];
          r.envelopeMin[2 * plane + end] = block[1 - first];
        }
      }
    }
  }
  return true;
}

}  // namespace shakedown_limits

bool DesignedShakedownLimits::LoadShakedownLimits(cShake& shake, int limitState, std::string& error) {
  if (limitState < 0 || limitState >= kLimitStateCount) return false;
  return shakedown_limits::BeamLimits(shake, limitState, error) &&
         shakedown_limits::ColumnLimits(shake, limitState, error);
}
