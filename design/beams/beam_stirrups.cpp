// The stirrups of the current beam line: zone lengths, spacing limits and,
// per limit state, the legs, diameter and spacing that carry the shear and
// the torsion.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/frame/frame_geometry.h"
#include "design/base/bar_functions.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_design_support.h"
#include "design/beams/beam_line.h"
#include "model/messages.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"

namespace {

constexpr int kLeastSpacing = 10;  // mm: a stirrup spacing is never stored below it

// NaN fails the first test and gives the lower limit, while an infinite spacing from a vanishing
// demand gives the upper one.
int TruncStirrup(double v) {
  if (!(v > -2147483647.0)) return -2147483647;
  if (!(v < 2147483647.0)) return 2147483647;
  return static_cast<int>(v);
}

// Stirrup steel per unit of beam length, the measure by which zones and limit states are compared.
// A zone without a spacing counts as having none.
double AreaPerLength(const BeamStirrupZone& z) {
  return z.spacing > 0 ? static_cast<double>(BarArea(z.diameter)) * z.legs / z.spacing : 0.0;
}

}  // namespace

// Shear stress caused by a unit torsion. Shape 0 uses the usual rectangle formula, with t the
// shorter side; a square gives about 4.79 / t^3. Shapes 1 and 2 are treated as thin rectangles
// whose stiffnesses add up, with the thickest one governing. Other shapes return 0, so torsion
// adds nothing to their shear stress.
double BeamTorsionStressFactor(const SectionTypeRecord* s) {
  if (!s) return 0;
  if (s->forma == 0) {
    const double t = std::min(s->b, s->h), w = std::max(s->b, s->h);
    if (t <= 0) return 0;
    return (2.6 / (w / t + 0.45) + 3) / (t * t * w);
  }
  if (s->forma == 1 || s->forma == 2) {
    const double a = s->b, ht = s->h, h1 = s->h1, b1 = s->b1, h2 = s->h2, b2 = s->b2;
    const double den = a * a * a * ht + h1 * h1 * h1 * b1 + h2 * h2 * h2 * b2;
    return den > 0 ? 3 * std::max({a, h1, h2}) / den : 0;
  }
  return 0;
}

// Works span by span: zone lengths and spacing limits first, then for each zone the stirrups of
// every checked limit state, keeping the strongest. The zones' smallest bar diameters enter the
// limits, so they must be set beforehand.
void CPrgTrv::DesignStirrups(BeamReinfRecord& record, const LevelDesignRecord& level, int startDiameter,
                             int levelIndex, const DetailingSpecRecord& detailingIn) {
  cGeoTrv& g = DesignLine();
  if (!ReserveBeamStirrupZones(record, g.zoneCount)) return;
  BeamStirrupZone* stirrups = BeamStirrups(record);
  if (!stirrups) return;
  const DetailingSpecRecord detailing = ClampedBeamDetailing(detailingIn);
  const BeamDetailingWords& w = detailing.beam;
  const ProjectParametersRecord& p = ProjectParameters;
  const FrameGeometry* frame =
      g.frame >= 0 && g.frame < static_cast<int>(FrameGeometryTable.size()) ? &FrameGeometryTable[static_cast<size_t>(g.frame)] : nullptr;
  auto frameNodeHasColumn = [&](int lineNode) {
    if (!frame) return false;
    const int n = g.nodes[static_cast<size_t>(lineNode)].frameNode;
    return FindColumnBelowNode(*frame, n) != kNoMember || FindColumnAboveNode(*frame, n) != kNoMember;
  };
  // The diameter search below runs in steps of 2 and stops before 32; a start of at most 30
  // guarantees that it tries at least one.
  const int phi0 = std::clamp(startDiameter, 6, 30);

  for (int s = 0; s < g.spanCount; ++s) {
    const BeamSpanRecord& span = g.spans[static_cast<size_t>(s)];
    if (span.sectionTooSmall) continue;
    const int64_t L = span.clearLength;
    // Zone lengths: those of a span the beam line did not leave out fit in
    // their fields (SpanStirrupStretchBeyondField).
    const int64_t e = SpanEndStirrupZone(g, span);
    // The middle zone takes what the ends leave, and nothing when they overlap: a clear length of
    // 5000 with ends of 900 leaves 3200.
    const int64_t lengths[3] = {e, std::max<int64_t>(L - 2 * e, 0), e};
    // Spacing limits.
    const int d = span.depth - barAxisDepth;
    // G is the general spacing limit and K the closer one for critical zones. Both stay at the
    // least spacing when the section has no effective depth.
    int G = kLeastSpacing, K = kLeastSpacing;
    if (d > 0) {
      G = std::min({TruncStirrup(0.8 * d), 300, TruncStirrup(w.sp * 0.01 * d), 10 * w.sx});
      int smallest = 32;
      for (int k = 0; k < 3; ++k) smallest = std::min<int>(smallest, g.zones[static_cast<size_t>(3 * s + k)].minBarDiameter);
      // Includes G, so the critical zones are never allowed a wider spacing than the others.
      K = std::min({TruncStirrup(w.sh * 0.01 * d), w.sf * smallest, G, 10 * w.sa});
      G = std::max(G, kLeastSpacing);
      K = std::max(K, kLeastSpacing);
    }
    const double bw = std::min(span.topWidth, span.bottomWidth);
    const double z = 0.9 * d;
    const BeamSectionTerms terms = SectionTerms(span);
    const SectionTypeRecord* section = terms.section;
    const double kT = BeamTorsionStressFactor(section);
    const double Ac = terms.area;
    // Legs are added so that they stand at most 10 * bx apart, from 2 up to 6: a width of 300 with
    // bx 25 gives 3.
    const int legsStart = bw > 0 ? std::min((static_cast<int>(bw) - 1) / (10 * w.bx) + 2, 6) : 2;
    int spanExcess = 0;

    for (int k = 0; k < 3; ++k) {
      const int zi = 3 * s + k;
      BeamZoneRecord& zone = g.zones[static_cast<size_t>(zi)];
      BeamStirrupZone& st = stirrups[zi];
      st.length = static_cast<int16_t>(std::clamp<int64_t>(lengths[k], 0, INT16_MAX));
      bool useK = false;
      // An end zone is critical where a column meets its node from above or below; the middle zone
      // only when its flag says so.
      if (k == 0) useK = frameNodeHasColumn(span.startNode);
      if (k == 2) useK = frameNodeHasColumn(span.endNode);
      if (k == 1) useK = (zone.flags & 1) != 0;
      const int sLim = useK ? K : G;
      st.legs = 2;
      st.diameter = static_cast<int16_t>(phi0);
      st.spacing = static_cast<int16_t>(G);
      int phi = phi0;
      for (int i = 0; i < kLimitStateCount; ++i) {
        if (!LimitStateChecked(i, CheckBitStrength | CheckBitStress)) continue;
        const bool strength = LimitStateChecked(i, CheckBitStrength);
        const bool stress = LimitStateChecked(i, CheckBitStress);
        const double V = zone.slot[i].shear, T = zone.slot[i].torsion;
        const double tc1 = level.shearLimit[i];
        // The limit is 10 percent higher when shear and torsion act together in a stress check.
        const double tauLim = (T != 0 && V != 0 && stress) ? 1.1 * tc1 : tc1;
        // Stays 1 except in the one case below. A larger value means flatter struts, which cross
        // more stirrups and so lower the force each must carry.
        double cot = 1;
        if (p.designCode == DesignCode2008 && i == 7 && section) {
          const double strut = BeamStrutShear(p.designCode, section->b, section->h - zone.topBarDepth,
                                              level.concreteCompression[i]);
          cot = LargestStrutCot(strut, V);
        }
        // A shear past the concrete strut is more than any stirrup can
        // carry: the zone is under-sized in shear, as the check will find.
        if (strength && !(i == LimitStateCapacityDesign && !(p.capacityDesignRules & CapacityBeamShear))) {
          const BeamShearWeb web = ZoneShearWeb(g, zone);
          if (web.bw > 0 && web.d > 0 && V > BeamStrutShear(p.designCode, web.bw, web.d, level.concreteCompression[i]))
            zone.flags = static_cast<uint8_t>(zone.flags | 4);
        }
        // A stress check gives the whole shear to the stirrups. Under the two 1996 codes a
        // strength check first deducts the concrete's part, but leaves at least ps percent: V 200
        // with 150 for the concrete and ps 50 leaves 100, not 50.
        double Vd = V;
        if (strength) {
          if (p.designCode == DesignCodeAllowable96 || p.designCode == DesignCodeLimitStates96)
            Vd = std::max(V - 0.6 * level.concreteTension[i] * bw * d, w.ps * 0.01 * V);
          else
            Vd = V / cot;
        }
        if (z > 0 && bw > 0) {
          const double tau = V / (z * bw) + kT * T;
          zone.slot[i].shearStress = tau;
          if (tc1 > 0 && tau > tauLim) {
            // Excess over the limit in whole percent: a stress of 1.2 against 1.0 gives 119 - 99 =
            // 20. An excess below 1 percent gives 0, which marks the zone but causes no message by
            // itself.
            const int pe = TruncStirrup((100 * tau - tauLim) / tauLim) - 99;
            // Kept for the whole span, so a message for a later zone reports the worst excess met
            // so far.
            spanExcess = std::max(spanExcess, pe);
            zone.flags = static_cast<uint8_t>(zone.flags | 4);
            if (spanExcess != 0 && stress)
              AddCheckMessage(FormatResStringIIIS(10133, spanExcess, GetUserSpanNumber(zone.spanNumber + 1), g.level,
                                                  LoadResString(10340 + i)),
                              MessageObjectBeam, static_cast<int16_t>(GetUserSpanNumber(zone.spanNumber + 1)),
                              static_cast<int16_t>(g.level));
          }
        }
        const double fyw = level.stirrupSteel[i];
        const double torsionTerm = Ac > 0 ? T / (Ac * 200) : 0;
        int legs = 2, spacing = G;
        const int phiBefore = phi;
        if (z > 0 && fyw > 0 && (Vd / z > 0 || torsionTerm > 0)) {
          // A spacing below this is avoided as long as more legs or a thicker bar can help.
          const int least = std::min(sLim, 10 * w.sm);
          int sFound = 0;
          bool fits = false;
          int tried = phi;
          for (int f = phi; f < 32; f += 2) {
            tried = f;
            for (legs = legsStart; legs <= 2 * legsStart; ++legs) {
              // Extra legs share the shear but not the torsion. With area times stress 20000, Vd /
              // z 400 and no torsion, 2 legs allow 100 and 4 legs 200.
              sFound = TruncStirrup(BarArea(f) * fyw / (Vd / (z * legs) + torsionTerm));
              if (sFound >= least) break;
            }
            // After a full loop the counter is one past the last value tried, while sFound belongs
            // to 2 * legsStart.
            if (legs > 2 * legsStart) legs = 2 * legsStart;
            if (sFound >= least) {
              fits = true;
              break;
            }
          }
          phi = tried;
          spacing = std::min(sLim, sFound);
          // The spacing will be raised to the least value below, where these stirrups no longer
          // carry the demand, so the zone is marked as under-sized.
          if (!fits && spacing < kLeastSpacing) zone.flags = static_cast<uint8_t>(zone.flags | 4);
          if (phi != phiBefore)
            AddCheckMessage(FormatResStringIII(10160, phi, GetUserSpanNumber(zone.spanNumber + 1), g.level),
                            MessageObjectBeam, static_cast<int16_t>(GetUserSpanNumber(zone.spanNumber + 1)),
                            static_cast<int16_t>(g.level));
        }
        // Rounded down to a multiple of 10, which stays on the strong side: 187 becomes 180.
        spacing = std::max(kLeastSpacing, spacing / 10 * 10);
        const double area = static_cast<double>(BarArea(phi)) * legs / spacing;
        // Only a stronger arrangement replaces the stored one, so the zone ends up with the
        // governing limit state.
        if (area > AreaPerLength(st)) {
          st.legs = static_cast<int16_t>(legs);
          st.diameter = static_cast<int16_t>(phi);
          st.spacing = static_cast<int16_t>(spacing);
        }
        // The next limit state starts from the diameter actually kept, not from one that was tried
        // and then dropped.
        phi = st.diameter;
      }
    }
    // Uniform stirrups over a span that is too short for three zones.
    BeamStirrupZone* sz = stirrups + 3 * s;
    // A middle zone shorter than four of its own spacings is not worth a separate arrangement. The
    // strongest of the three zones is then copied to the others; their lengths stay as they are.
    if (span.excluded || span.shortSpan || sz[1].length < 4 * sz[1].spacing) {
      int best = 0;
      for (int k = 1; k < 3; ++k)
        if (AreaPerLength(sz[k]) > AreaPerLength(sz[best])) best = k;
      for (int k = 0; k < 3; ++k) {
        if (k == best) continue;
        sz[k].legs = sz[best].legs;
        sz[k].diameter = sz[best].diameter;
        sz[k].spacing = sz[best].spacing;
      }
    }
    SetSpanStirrupZones(s);
  }
  (void)levelIndex;
}
