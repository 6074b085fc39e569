// The section checks of the current column stack (CPrgPil): biaxial bending
// with axial force by strength and by stresses, and shear by strength and by
// stresses, zone by zone and limit state by limit state.
//
// A zone whose stresses find no equilibrium, or whose shear stress is out of
// all proportion, fails its stress check with its message; the other zones
// and limit states are checked all the same.
#include <algorithm>
#include <cmath>
#include <string>

#include "design/columns/column_check_support.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_stack_steps.h"
#include "design/sections/slf_circle.h"
#include "design/sections/slf_rect.h"
#include "design/sections/slu_circle.h"
#include "design/sections/slu_rect.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"

namespace column_section_checks_impl {

using column_checks::CountFailure;
using column_checks::LowerRatio;

enum {
  kMsgStressBending = 10156,
  kMsgStressShear = 10157,
  kMsgStrengthBending = 10158,
  kMsgStrengthShear = 10159,
  kMsgCrackWidth = 10169,
  kMsgDecompression = 10171,
};

// A shear stress beyond which the zone is taken as failing outright.
constexpr double kShearStressCeiling = 100;

bool IsCircular(const ColumnStackZone& z) { return z.shape == 3; }

// The resisting moments of a rectangular zone's present bars for limit state
// i: biaxial 1 also the ones about the other axis.
void RectResistingMoments(const CPrgPil& design, const cGeoPil& g, int zoneIndex, ColumnStackZone& z,
                          const ColumnStoreyRecord& st, int i, int biaxial) {
  ColumnZoneRecord r;
  g.LaidZoneBars(zoneIndex, r.laid);
  r.flags = z.flags;
  r.size[0] = z.faces[0].depth;
  r.size[1] = z.faces[2].depth;
  r.cover = z.cover;
  for (int f = 0; f < 4; ++f) {
    const ColumnFaceBlock& b = z.faces[f];
    r.face[f].count = b.barCount;
    r.face[f].cover = b.axisDistance;
    r.face[f].maxDiameter = b.maxDiameter;
    r.face[f].minDiameter = b.minDiameter;
    r.face[f].area = b.steelArea;
  }
  ColumnZoneState& s = z.states[i];
  for (int c = 0; c < 4; ++c) {
    r.slot[i].primaryMoment[c] = s.moment[c];
    r.slot[i].secondaryMoment[c] = s.otherMoment[c];
    r.slot[i].axialForce[c] = s.axialForce[c];
  }
  CPrgSluRet u;
  CPrgSluRet::Setup(u, design.LevelDesignData(st.level), i, ColumnConcrete(st.level));
  CPrgSluRet::CheckColumn(u, r, biaxial);
  for (int c = 0; c < 4; ++c) {
    s.resistingMoment[c] = r.slot[i].primaryResisting[c];
    if (biaxial) s.otherResistingMoment[c] = r.slot[i].secondaryResisting[c];
    s.axialBeyond[c] = r.slot[i].axialBeyond[c];
    s.axialCapacity[c] = r.slot[i].axialCapacity[c];
  }
}

// |M| over its resistance, 10 at most.
double MomentRatio(double M, double R) {
  const double m = std::fabs(M);
  if (m == 0) return 0;
  if (m >= 10 * R) return 10;
  return m / R;
}

// The safety factor of an axial force N beyond the capacity C it passes
// (same sign, |C| < |N|): C / N, in [0, 1).
double AxialRatio(double C, double N) { return N != 0 ? std::max(C / N, 0.0) : 0.0; }

// The stresses of the four cases of a rectangular zone at limit state i;
// false when a case finds no equilibrium.
bool RectZoneStresses(ColumnStackZone& z, const ColumnStoreyRecord& st, int i) {
  ColumnZoneState& s = z.states[i];
  const int cover = column_stack::CoverOfLevel(st.isWall != 0, st.level);
  bool balanced = true;
  for (int c = 0; c < 4; ++c) {
    const int pair = c < 2 ? 0 : 2;          // the faces bent across
    const int side = c < 2 ? 2 : 0;          // the faces taken as side bars
    const int face = pair + (c & 1), opposite = pair + 1 - (c & 1);
    const int oppositeCase = c ^ 1;
    ColumnRectStressInput in;
    in.depth = z.faces[face].depth;
    in.width = z.faces[face].width;
    in.axis = cover + (z.faces[pair].maxDiameter + z.faces[pair + 1].maxDiameter) / 4;
    in.face = z.faces[face].steelArea;
    in.opposite = z.faces[opposite].steelArea;
    in.side = z.faces[side].steelArea + z.faces[side + 1].steelArea;
    in.sideCount = (z.faces[side].barCount + z.faces[side + 1].barCount) / 2;
    in.sideKind = c < 2 ? 1 : 0;
    in.n = ProjectParameters.homogenisation;
    in.N = s.axialForce[c];
    in.M = s.designMoment[c];
    ColumnRectStresses out;
    if (!RectServiceStresses(in, &out)) {
      balanced = false;
      continue;
    }
    s.concreteStress[c] = std::max(s.concreteStress[c], out.concrete);
    s.steelStress[c] = std::max(s.steelStress[c], out.steel);
    s.concreteStress[oppositeCase] = std::max(s.concreteStress[oppositeCase], out.oppositeConcrete);
    s.steelStress[oppositeCase] = std::max(s.steelStress[oppositeCase], out.oppositeSteel);
  }
  return balanced;
}

// The resisting moment of a circular zone's ring for each case of limit
// state i, the same about both axes.
void CircleResistingMoments(const CPrgPil& design, ColumnStackZone& z, const ColumnStoreyRecord& st, int i) {
  ColumnServiceFaces faces;
  const ColumnFaceBlock& ring = z.faces[0];
  faces.area[0] = ring.steelArea;
  faces.count[0] = ring.barCount;
  faces.axis[0] = ring.axisDistance;
  faces.diameter[0] = ring.maxDiameter;
  ColumnZoneRecord r = ColumnServiceSection(z, i, faces);
  r.face[0].minDiameter = ring.minDiameter;
  cSluCir c;
  cSluCir::CheckZone(c, r, i, design.LevelDesignData(st.level), ColumnConcrete(st.level), StoreyHoopRules(st, nullptr));
  ColumnZoneState& s = z.states[i];
  for (int k = 0; k < 4; ++k) {
    s.resistingMoment[k] = s.otherResistingMoment[k] = r.slot[i].primaryResisting[k];
    s.axialBeyond[k] = r.slot[i].axialBeyond[k];
    s.axialCapacity[k] = r.slot[i].axialCapacity[k];
  }
}

// The stresses of the four cases of a circular zone at limit state i from
// its ring (bar axes at the cover plus half the largest diameter).
void CircleZoneStresses(const CPrgPil& design, ColumnStackZone& z, const ColumnStoreyRecord& st, int i) {
  const int cover = column_stack::CoverOfLevel(st.isWall != 0, st.level);
  const SezCircolare c(z.faces[0].width, cover + z.faces[0].maxDiameter / 2);
  for (int k = 0; k < 4; ++k) c.ServiceStresses(design, z, k, i, z.faces[0].steelArea, k ^ 1);
}

// The results (d, f) of a serviceability section of kind Slf with the
// materials of limit state j, after `run` (the crack widths or the
// decompression ratios) filled them.
template <class Slf, class Run>
void ServiceResults(const LevelDesignRecord& lv, int j, int n, Run run, double result[2][2]) {
  Slf s;
  Slf::SetMaterials(s, lv, j, n);
  run(s);
  std::copy(&s.result[0][0], &s.result[0][0] + 4, &result[0][0]);
}

// Runs `body`(stack, zone index, zone, storey, 1-based level) on every zone
// of the current stack that is not skipped, in the columns' phase, with the
// limit states first..last clamped to the table.
template <class Body>
void ForEachCheckedZone(int& first, int& last, Body body) {
  cGeoPil* g = GeoPil;
  if (!g) return;
  SetProjectPhase(PhaseColumns);
  first = std::max(first, 0);
  last = std::min(last, kLimitStateCount - 1);
  for (int z = 0; z < g->zoneCount; ++z) {
    ColumnStackZone& zone = g->zones[z];
    if (zone.flags & ZoneSkipped) continue;
    const ColumnStoreyRecord& st = g->storeys[zone.storey];
    body(*g, z, zone, st, st.bottomLevel + 1);
  }
}

}  // namespace column_section_checks_impl
using namespace column_section_checks_impl;

// The bars laid out for the resisting moments, when the stack's layout is
// not current.
void LayOutPendingBars() {
  cGeoPil* g = GeoPil;
  if (g && g->layoutPending) g->LayoutBars();
}

void CPrgPil::ZoneResistingMoments(int limitState) {
  cGeoPil* g = GeoPil;
  if (!g || limitState < 0 || limitState >= kLimitStateCount) return;
  LayOutPendingBars();
  for (int z = 0; z < g->zoneCount; ++z) {
    ColumnStackZone& zone = g->zones[z];
    if (zone.flags & ZoneSkipped) continue;
    if (IsCircular(zone))
      CircleResistingMoments(*this, zone, g->storeys[zone.storey], limitState);
    else
      RectResistingMoments(*this, *g, z, zone, g->storeys[zone.storey], limitState, 0);
  }
}

void CPrgPil::CheckBending(int first, int last) {
  stresslessZones = 0;
  LayOutPendingBars();
  ForEachCheckedZone(first, last, [&](cGeoPil& g, int zoneIndex, ColumnStackZone& zone, const ColumnStoreyRecord& st,
                                      int level) {
    for (int i = first; i <= last; ++i) {
      ColumnZoneState& s = zone.states[i];
      ClearServiceStresses(s);
      const int flags = LimitStateTable[i].checkFlags;
      const bool reports = i != 7 || (ProjectParameters.capacityDesignRules & CapacityColumnBeamRatio);
      const LevelDesignRecord& d = LevelDesignData(st.level);
      if (flags & CheckBitStrength) {
        if (IsCircular(zone))
          CircleResistingMoments(*this, zone, st, i);
        else
          RectResistingMoments(*this, g, zoneIndex, zone, st, i, 1);
        bool pass = true;
        double ratio = kCheckSummaryNoRatio;
        for (int c = 0; c < 4; ++c) {
          if (s.axialBeyond[c]) {
            // Beyond the section's axial capacity it resists no moment: the
            // case fails even without one. Its safety factor is the axial
            // force's own, the capacity over N (below 1).
            pass = false;
            ratio = std::min(ratio, AxialRatio(s.axialCapacity[c], s.axialForce[c]));
            continue;
          }
          const double r1 = MomentRatio(s.moment[c], s.resistingMoment[c]);
          const double r2 = MomentRatio(s.otherMoment[c], s.otherResistingMoment[c]);
          const double u = r1 * r1 + r2 * r2;
          if (u > 1) pass = false;
          ratio = std::min(ratio, 1 / std::max(u, 0.01));
        }
        if (!reports) continue;
        if (!pass) {
          CountFailure(CheckStrength, i);
          zone.checkFlags |= ZoneUndersized;
          column_checks::ReportLimitState(kMsgStrengthBending, g.columnLine, level, i);
        }
        LowerRatio(CheckStrength, i, ratio);
      }
      if (!reports) continue;
      if (flags & CheckBitStress) {
        if (IsCircular(zone)) {
          CircleZoneStresses(*this, zone, st, i);
        } else if (!RectZoneStresses(zone, st, i)) {
          // No equilibrium: the zone fails its stress check.
          ++stresslessZones;
          CountFailure(CheckStress, i);
          zone.checkFlags |= ZoneUndersized;
          column_checks::ReportLimitState(kMsgStressBending, g.columnLine, level, i);
          LowerRatio(CheckStress, i, 0.01);
          continue;
        }
        const double sc = std::max(*std::max_element(std::begin(s.concreteStress), std::end(s.concreteStress)), 0.000001);
        const double ss = std::max(*std::max_element(std::begin(s.steelStress), std::end(s.steelStress)), 0.000001);
        const double rc = d.concreteCompression[i] / sc, rs = d.barSteel[i] / ss;
        if (rc < 1 || rs < 1) {
          CountFailure(CheckStress, i);
          zone.checkFlags |= ZoneUndersized;
          column_checks::ReportLimitState(kMsgStressBending, g.columnLine, level, i);
        }
        LowerRatio(CheckStress, i, std::min(rc, rs));
      }
    }
  });
}

void CPrgPil::CheckShear(int first, int last, int mode) {
  ForEachCheckedZone(first, last, [&](cGeoPil& g, int z, ColumnStackZone& zone, const ColumnStoreyRecord& st, int level) {
    const ColumnShearTerms t = column_checks::ShearTerms(g, z);
    for (int i = first; i <= last; ++i) {
      ColumnZoneState& s = zone.states[i];
      const int flags = LimitStateTable[i].checkFlags;
      const LevelDesignRecord& d = LevelDesignData(st.level);
      bool reports = mode == 0;
      if (flags & CheckBitStrength) {
        for (int x = 0; x < 2; ++x) {
          ColumnShearInput in;
          in.designCode = ProjectParameters.designCode;
          in.stirrupTerm = t.stirrupTerm[x];
          in.concreteArea = t.concreteArea[x];
          in.webArea = t.webArea[x];
          in.grossArea = t.grossArea;
          in.smallerAxial = std::min(s.axialForce[2 * x], s.axialForce[2 * x + 1]);
          in.fc = d.concreteCompression[i];
          in.ft = d.concreteTension[i];
          in.fyw = d.stirrupSteel[i];
          in.strutAngles = i == 7 || mode == 1;
          s.shearCapacity[x] = ColumnShearCapacity(in);
        }
        if (i == 7 && !(ProjectParameters.capacityDesignRules & CapacityColumnShear)) continue;
        if (reports)
          for (int x = 0; x < 2; ++x) {
            const double V = std::fabs(static_cast<double>(s.shear[x]));
            if (V > s.shearCapacity[x]) {
              CountFailure(CheckStrength, i);
              zone.checkFlags |= ZoneShearNotCovered;
              column_checks::ReportLimitState(kMsgStrengthShear, g.columnLine, level, i);
            }
            LowerRatio(CheckStrength, i, s.shearCapacity[x] / std::max(V, 0.01));
          }
      } else if (i == 7 && !(ProjectParameters.capacityDesignRules & CapacityColumnShear)) {
        continue;
      }
      if ((flags & CheckBitStress) && reports) {
        double tau = 0, sigma = 0;
        for (int x = 0; x < 2; ++x) {
          const double V = std::fabs(static_cast<double>(s.shear[x]));
          s.shearStress[x] = t.concreteArea[x] > 0 ? V / t.concreteArea[x] : (V > 0 ? HUGE_VAL : 0);
          // Without stirrups any shear is beyond them.
          s.stirrupStress[x] = t.stirrupTerm[x] > 0 ? V / t.stirrupTerm[x] : (V > 0 ? HUGE_VAL : 0);
          tau = std::max(tau, s.shearStress[x]);
          sigma = std::max(sigma, s.stirrupStress[x]);
        }
        const double tc1 = d.shearLimit[i], fyw = d.stirrupSteel[i];
        if (tau > kShearStressCeiling || tc1 + 0.0005 < tau) {
          CountFailure(CheckStress, i);
          zone.checkFlags |= ZoneShearNotCovered;
          column_checks::ReportLimitState(kMsgStressShear, g.columnLine, level, i);
        }
        LowerRatio(CheckStress, i, tc1 / std::max(tau, 0.01));
        if (fyw + 0.005 < sigma) {
          CountFailure(CheckStress, i);
          zone.checkFlags |= ZoneShearNotCovered;
          column_checks::ReportLimitState(kMsgStressShear, g.columnLine, level, i);
        }
        LowerRatio(CheckStress, i, fyw / std::max(sigma, 0.01));
      }
    }
  });
}

void CPrgPil::CheckCracking() {
  cGeoPil* g = GeoPil;
  if (!g) return;
  SetProjectPhase(PhaseColumns);
  const int n = std::max<int>(ProjectParameters.homogenisation, 1);
  for (int k = 0; k < g->storeyCount; ++k) {
    const ColumnStoreyRecord& st = g->storeys[k];
    const int level = st.bottomLevel + 1;
    int widthExcess = 0, decompression = 0;
    for (int z = 2 * k; z <= 2 * k + 1 && z < g->zoneCount; ++z) {
      ColumnStackZone& zone = g->zones[z];
      if (zone.flags & ZoneSkipped) continue;
      const bool circle = IsCircular(zone);
      for (int j = LimitStateQuasiPermanent; j <= LimitStateRare; ++j) {
        const LimitStateRecord& L = LimitStateTable[j];
        if (!L.crackCheck) continue;
        // The bar stresses of this state, as the stress check finds them.
        ColumnStackZone w = zone;
        ClearServiceStresses(w.states[j]);
        if (circle)
          CircleZoneStresses(*this, w, st, j);
        else
          RectZoneStresses(w, st, j);
        ColumnZoneRecord rec = ColumnServiceSection(w, j, ZoneServiceFaces(zone));
        // Where the bars are laid, each corner bar counts where it lies.
        if (!circle) g->LaidZoneBars(z, rec.laid);
        const LevelDesignRecord& lv = LevelDesignData(st.level);
        double result[2][2];
        const double wlim = L.crackWidthLimit;
        if (circle)
          ServiceResults<CPrgSlfCir>(lv, j, n, [&](CPrgSlfCir& c) {
            if (wlim != 0) CPrgSlfCir::CrackWidths(c, rec, j);
            else CPrgSlfCir::Decompression(c, rec, j);
          }, result);
        else
          ServiceResults<CPrgSlfRet>(lv, j, n, [&](CPrgSlfRet& r) {
            if (wlim != 0) CPrgSlfRet::ColumnCrackWidths(r, rec, j);
            else CPrgSlfRet::ColumnDecompression(r, rec, j);
          }, result);
        for (int d = 0; d < 2; ++d)
          for (int f = 0; f < 2; ++f) zone.faces[ColumnServiceFace(d, f)].crackValue[j] = result[d][f];
        if (wlim != 0) {
          const double wmax = std::max({result[0][0], result[0][1], result[1][0], result[1][1]});
          if (wmax > wlim) {
            widthExcess = std::max(widthExcess, TruncateToInt(std::min((wmax - wlim) * 100 / wlim, 2e9)));
            CountFailure(CheckCrack, j);
          }
          if (circle ? wmax > wlim : wmax > 0) LowerRatio(CheckCrack, j, wlim / wmax);
        } else {
          const double r = std::min({100.0, result[0][0], result[0][1], result[1][0], result[1][1]});
          if (r < 1) {
            decompression = std::max(decompression, TruncateToInt((1 - r) * 100));
            CountFailure(CheckCrack, j);
          }
          if (!circle || r < 1) LowerRatio(CheckCrack, j, r);
        }
      }
    }
    if (widthExcess != 0)
      AddCheckMessage(FormatResStringIII(kMsgCrackWidth, widthExcess, g->columnLine + 1, level), MessageObjectColumn,
                      static_cast<int16_t>(g->columnLine + 1), static_cast<int16_t>(level));
    if (decompression != 0)
      AddCheckMessage(FormatResStringII(kMsgDecompression, g->columnLine + 1, level), MessageObjectColumn,
                      static_cast<int16_t>(g->columnLine + 1), static_cast<int16_t>(level));
  }
}
