// The section checks of the current beam line: bending by strength and by
// stresses, shear and torsion, crack widths.
#include <algorithm>
#include <cmath>
#include <string>

#include "design/beams/beam_design.h"
#include "design/beams/beam_design_support.h"
#include "design/beams/beam_line.h"
#include "design/sections/slf_rect.h"
#include "design/sections/slu_rect.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"

namespace {

enum {
  kMsgStressBending = 10161,
  kMsgStressShear = 10162,
  kMsgStrengthBending = 10163,
  kMsgStrengthShear = 10164,
  kMsgStrengthShearTorsion = 10165,
  kMsgCrackLeft = 10166,
  kMsgBeamDecompression = 29652,
  kMsgLimitStateName = 10340,
};

bool Skipped(const BeamSpanRecord& span) { return span.excluded || span.sectionTooSmall; }

// What the torsion deduction changes, to put back.
struct ZoneSteel {
  int32_t area[3];
  int32_t A;
  double S, J;
};

ZoneSteel Save(const BeamZoneRecord& z) {
  return {{z.faces[0].barArea, z.faces[1].barArea, z.faces[2].barArea}, z.homogenisedSteelArea, z.steelFirstMoment,
          z.steelSecondMoment};
}

void Restore(BeamZoneRecord& z, const ZoneSteel& s) {
  for (int f = 0; f < 3; ++f) z.faces[f].barArea = s.area[f];
  z.homogenisedSteelArea = s.A;
  z.steelFirstMoment = s.S;
  z.steelSecondMoment = s.J;
}

int UserSpan(const BeamZoneRecord& zone) { return GetUserSpanNumber(zone.spanNumber + 1); }

// A failure message of a span at a limit state: the span's user number, the
// level and the limit state's long name.
void ReportSpan(int id, const BeamZoneRecord& zone, int level, int limitState) {
  const int n = UserSpan(zone);
  AddCheckMessage(FormatResStringIIS(id, n, level, FormatResString(kMsgLimitStateName + limitState)), MessageObjectBeam,
                  static_cast<int16_t>(n), static_cast<int16_t>(level));
}

const SectionTypeRecord* ZoneSection(const BeamZoneRecord& zone) {
  if (zone.sectionType < 0 || zone.sectionType >= BeamSectionTable.Capacity()) return nullptr;
  return &BeamSectionTable[zone.sectionType];
}

// Torsion stress factor k_T and thickness t0 of a section type.
void TorsionFactors(const SectionTypeRecord& t, double* kT, double* t0) {
  const double a = t.b, ht = t.h;
  *kT = BeamTorsionStressFactor(&t);
  if (t.forma == 0) {
    *t0 = std::min(a, ht);
    return;
  }
  const double b1 = t.b1, h1 = t.h1, b2 = t.b2, h2 = t.h2;
  *t0 = std::max({std::min(h1, a + b1), std::min(h2, a + b2), std::min(a, ht)});
}

double Floor(double v) { return v <= 0.01 ? 0.01 : v; }

// A failure the check counts and reports marks the zone under-sized in
// bending or in shear (`bit`) for the views.
void MarkFailed(BeamZoneRecord& zone, uint8_t bit) { zone.checkFlags = static_cast<uint8_t>(zone.checkFlags | bit); }

// A stress check: the concrete's stress against its limit (0.0005 to spare),
// the steel's against its own (0.005); each failure counted, reported and
// marked on the zone with `bit`, both ratios lowering the stress column of
// the limit state.
void CheckStresses(double concreteLimit, double concrete, double steelLimit, double steel, int messageId,
                   BeamZoneRecord& zone, uint8_t bit, int level, int limitState) {
  if (concreteLimit + 0.0005 < concrete) {
    CountCheckFailure(CheckStress, limitState);
    ReportSpan(messageId, zone, level, limitState);
    MarkFailed(zone, bit);
  }
  if (steelLimit + 0.005 < steel) {
    CountCheckFailure(CheckStress, limitState);
    ReportSpan(messageId, zone, level, limitState);
    MarkFailed(zone, bit);
  }
  LowerCheckRatio(CheckStress, limitState, concreteLimit / Floor(concrete));
  LowerCheckRatio(CheckStress, limitState, steelLimit / Floor(steel));
}

}  // namespace

namespace {

// Runs `body`(zone, span) on every zone of the current line whose span is
// checked, with the zone's torsion steel of limit states `first` to `last`
// deducted and its section view loaded; the zone's steel is put back
// afterwards.
template <class Body>
void ForEachZoneWithoutTorsionSteel(CPrgTrv& design, const LevelDesignRecord& level, int first, int last, Body body) {
  cGeoTrv* line = BeamLineGeometry;
  for (int z = 0; z < line->zoneCount; ++z) {
    BeamZoneRecord& zone = line->zones[static_cast<size_t>(z)];
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(zone.span)];
    if (Skipped(span)) continue;
    const ZoneSteel saved = Save(zone);
    design.TorsionSteelDeduction(z, level, first, last);
    LoadZoneSection(zone, span, line->barCover);
    body(z, zone, span);
    Restore(zone, saved);
    LoadZoneSection(zone, span, line->barCover);
  }
}

}  // namespace

void LoadZoneSection(BeamZoneRecord& zone, const BeamSpanRecord& span, int barCover) {
  zone.width[0] = span.topWidth;
  zone.width[1] = span.bottomWidth;
  zone.height = span.depth;
  zone.barArea[0] = zone.faces[2].barArea;
  zone.barArea[1] = zone.faces[0].barArea;
  zone.cover[0] = zone.bottomBarDepth > 0 ? zone.bottomBarDepth : barCover;
  zone.cover[1] = zone.topBarDepth > 0 ? zone.topBarDepth : barCover;
  zone.barCount[0] = zone.faces[2].barCount;
  zone.barCount[1] = zone.faces[0].barCount;
  zone.sideBarArea = zone.faces[1].barArea;
}

CrackedSectionStresses CrackedBeamStresses(double A, double S, double J, double b, double h, double barDepth,
                                           double M, int n, bool sagging) {
  CrackedSectionStresses r;
  if (b <= 0 || A <= 0) return r;
  // Hogging: the sums taken about the bottom edge.
  double S1 = sagging ? S : A * h - S;
  double J1 = sagging ? J : A * h * h - 2 * h * S + J;
  // The torsion deduction takes a face's bars off at its outermost depth:
  // when it leaves next to nothing of the steel, what is left of the sums may
  // put the steel outside the section (and the neutral axis under a negative
  // root). The steel lies within the depth: 0 <= S1 <= A h, and its second
  // moment is at least that of the area at its centroid.
  if (!(S1 >= 0 && S1 <= A * h)) {
    S1 = std::isnan(S1) ? 0 : std::clamp(S1, 0.0, A * h);
    J1 = std::clamp(std::isnan(J1) ? 0 : J1, S1 * S1 / A, A * h * h);
  }
  const double k = A / b;
  r.x = -k + std::sqrt(k * k + 2 * S1 / b);
  r.inertia = J1 - r.x * r.x * A - 2.0 / 3.0 * b * r.x * r.x * r.x;
  if (r.inertia <= 0) return r;
  r.concrete = M * r.x / r.inertia;
  r.steel = n * M * (h - r.x - barDepth) / r.inertia;
  return r;
}

BeamShearWeb ZoneShearWeb(const cGeoTrv& line, const BeamZoneRecord& zone) {
  const BeamSpanRecord& span = line.spans[static_cast<size_t>(zone.span)];
  const double ct = zone.topBarDepth > 0 ? zone.topBarDepth : line.barCover;
  return BeamShearWeb{static_cast<double>(std::min(span.topWidth, span.bottomWidth)), span.depth - ct, ct};
}

double BeamStrutShear(int designCode, double bw, double d, double fc) {
  if (designCode == DesignCodeAllowable96 || designCode == DesignCodeLimitStates96) return 0.3 * fc * bw * d;
  return 0.225 * fc * bw * d;
}

BeamShearCapacity BeamShearStrength(int designCode, double bw, double d, double aswPerLength, double fyw, double fc,
                                    double ft, double concreteAlone, bool strutAngles) {
  BeamShearCapacity v;
  const double z = 0.9 * d;
  if (designCode == DesignCodeAllowable96 || designCode == DesignCodeLimitStates96) {
    v.concrete = 0.6 * ft * bw * d;
    v.steel = aswPerLength * fyw * z;
    v.capacity = std::trunc(std::min(BeamStrutShear(designCode, bw, d, fc), v.concrete + v.steel));
    return v;
  }
  v.concrete = BeamStrutShear(designCode, bw, d, fc);
  v.steel = aswPerLength * fyw * z;
  if (aswPerLength <= 0) {
    // No stirrups: the concrete alone.
    v.capacity = std::trunc(std::min(concreteAlone, v.concrete));
    return v;
  }
  double R = std::min(v.steel, v.concrete);
  if (strutAngles)
    for (int k = 0; k < 12; ++k) R = std::max(R, std::min(v.steel * kStrutCot[k], v.concrete * kStrutSin2[k]));
  v.capacity = std::trunc(R);
  return v;
}

void CPrgTrv::TorsionSteelDeduction(int z, const LevelDesignRecord& level, int first, int last) {
  cGeoTrv* line = BeamLineGeometry;
  if (!line || z < 0 || z >= line->zoneCount) return;
  BeamZoneRecord& zone = line->zones[static_cast<size_t>(z)];
  const SectionTypeRecord* t = ZoneSection(zone);
  if (!t || t->EA <= 0) return;
  const double u = 2.0 * (static_cast<double>(t->b) + t->h + t->b1 + t->b2);
  int32_t Al = 0;
  for (int i = std::max(first, 0); i <= std::min(last, kLimitStateCount - 1); ++i) {
    if (!(LimitStateTable[i].checkFlags & (CheckBitStrength | CheckBitStress | CheckBitCrack))) continue;
    const double fy = level.barSteel[i];
    if (fy <= 0) continue;
    Al = std::max(Al, section_math::TruncToInt(zone.slot[i].torsion * u / (t->EA * 200 * fy)));
  }
  if (Al <= 0) return;
  const int32_t g = std::max(0, std::min(zone.faces[1].barArea, Al / 2));
  const int32_t r = Al - g;
  const int32_t m = std::max(0, std::min(zone.faces[0].barArea - 10, r / 2));
  const int32_t o = std::max(0, std::min(zone.faces[2].barArea - 10, r / 2));
  zone.faces[1].barArea -= g;
  zone.faces[0].barArea -= m;
  zone.faces[2].barArea -= o;
  const double n = ProjectParameters.homogenisation;
  const double h = line->spans[static_cast<size_t>(zone.span)].depth;
  const double d = h - zone.bottomBarDepth, ct = zone.topBarDepth;
  zone.homogenisedSteelArea = section_math::TruncToInt(zone.homogenisedSteelArea - n * (g + m + o));
  zone.steelFirstMoment -= n * (o * d + m * ct + g * d / 2);
  zone.steelSecondMoment -= n * (o * d * d + m * ct * ct + g * d * d / 4);
}

void CPrgTrv::CheckBending(int first, int last) {
  cGeoTrv* line = BeamLineGeometry;
  if (!line) return;
  first = std::max(first, 0);
  last = std::min(last, kLimitStateCount - 1);
  const int lv = line->level;
  const LevelDesignRecord& level = LevelDesignData(lv);
  const ConcreteClassRecord& concrete = BeamConcrete(lv);
  const int n = ProjectParameters.homogenisation;
  // The torsion steel of every limit state is deducted, whichever are
  // checked: the caller made the envelopes of all of them.
  ForEachZoneWithoutTorsionSteel(*this, level, 0, kLimitStateCount - 1, [&](int, BeamZoneRecord& zone,
                                                                           const BeamSpanRecord& span) {
    for (int i = first; i <= last; ++i) {
      const int flags = LimitStateTable[i].checkFlags;
      BeamZoneSlot& slot = zone.slot[i];
      // A state left out of the strengths (a material factor of 0, said
      // where they are made) is not checked for strength.
      if ((flags & CheckBitStrength) && LimitStateHasStrengths(i)) {
        CPrgSluRet r;
        CPrgSluRet::Setup(r, level, i, concrete);
        CPrgSluRet::CheckBeam(r, zone);
        // Sagging, then hogging: compared in units of 100000 kg mm.
        for (int side : {1, 0}) {
          const int32_t M = slot.designMoment[side];
          const double MR = slot.resistingMoment[side];
          if (BendingStrengthFails(M, MR)) {
            CountCheckFailure(CheckStrength, i);
            ReportSpan(kMsgStrengthBending, zone, lv, i);
            MarkFailed(zone, BeamZoneBendingUndersized);
          }
          if (M > 0) LowerCheckRatio(CheckStrength, i, MR / M);
        }
      }
      if (flags & CheckBitStress) {
        const double fc = level.concreteCompression[i], fy = level.barSteel[i];
        const double A = zone.homogenisedSteelArea;
        if (A <= 0) {
          slot.concreteStress[0] = 3 * fc;
          slot.steelStress[0] = 3 * fy;
        } else {
          const CrackedSectionStresses sag = CrackedBeamStresses(A, zone.steelFirstMoment, zone.steelSecondMoment,
                                                                 span.topWidth, span.depth, zone.cover[0],
                                                                 slot.designMoment[1], n, true);
          const CrackedSectionStresses hog = CrackedBeamStresses(A, zone.steelFirstMoment, zone.steelSecondMoment,
                                                                 span.bottomWidth, span.depth, zone.cover[1],
                                                                 slot.designMoment[0], n, false);
          // A side whose steel gives the section no inertia (the torsion
          // deduction took it all to the compressed edge) reads as no steel.
          slot.concreteStress[1] = sag.inertia > 0 ? sag.concrete : 3 * fc;
          slot.steelStress[1] = sag.inertia > 0 ? sag.steel : 3 * fy;
          slot.concreteStress[0] = hog.inertia > 0 ? hog.concrete : 3 * fc;
          slot.steelStress[0] = hog.inertia > 0 ? hog.steel : 3 * fy;
        }
        const double sc = std::max(slot.concreteStress[0], slot.concreteStress[1]);
        const double ss = std::max(slot.steelStress[0], slot.steelStress[1]);
        CheckStresses(fc, sc, fy, ss, kMsgStressBending, zone, BeamZoneBendingUndersized, lv, i);
      }
    }
  });
}

void CPrgTrv::ZoneResistingMoments(int limitState) {
  cGeoTrv* line = BeamLineGeometry;
  if (!line || limitState < 0 || limitState >= kLimitStateCount) return;
  const LevelDesignRecord& level = LevelDesignData(line->level);
  const ConcreteClassRecord& concrete = BeamConcrete(line->level);
  // Only the torsion of `limitState` is deducted: the slots of the other
  // limit states hold whatever the line's last check or envelopes left there
  // (a line held from an earlier build keeps them), which a check of one
  // limit state does not make again.
  ForEachZoneWithoutTorsionSteel(*this, level, limitState, limitState, [&](int, BeamZoneRecord& zone,
                                                                          const BeamSpanRecord&) {
    CPrgSluRet r;
    CPrgSluRet::Setup(r, level, limitState, concrete);
    CPrgSluRet::CheckBeam(r, zone);
  });
}

void CPrgTrv::CheckShear(int first, int last, int mode) {
  cGeoTrv* line = BeamLineGeometry;
  if (!line) return;
  SetProjectPhase(PhaseBeams);
  first = std::max(first, 0);
  last = std::min(last, kLimitStateCount - 1);
  const int lv = line->level;
  const LevelDesignRecord& level = LevelDesignData(lv);
  const int code = ProjectParameters.designCode;
  const BeamReinfRecord* record = line->ReinforcementRecord();
  const BeamStirrupZone* stirrups = record ? BeamStirrups(*record) : nullptr;
  const int stirrupZones = record && stirrups ? record->zoneCount : 0;
  for (int z = 0; z < line->zoneCount; ++z) {
    BeamZoneRecord& zone = line->zones[static_cast<size_t>(z)];
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(zone.span)];
    if (Skipped(span)) continue;
    const SectionTypeRecord* t = ZoneSection(zone);
    const BeamShearWeb web = ZoneShearWeb(*line, zone);
    const double bw = web.bw, ct = web.topBarDepth, d = web.d, zz = 0.9 * d;
    double aswS = 0, a1S = 0;
    if (z < stirrupZones) {
      const BeamStirrupZone& s = stirrups[z];
      // A spacing below 10 mm is no stirrup layout the design stores: the
      // zone counts as one without stirrups.
      if (s.spacing >= 10 && s.legs > 0 && s.diameter > 0) {
        aswS = static_cast<double>(BarArea(s.diameter)) * s.legs / s.spacing;
        a1S = static_cast<double>(BarArea(s.diameter)) / s.spacing;
      }
    }
    double kT = 0, t0 = 0;
    const double Ac = t ? t->EA : 0;
    if (t) TorsionFactors(*t, &kT, &t0);
    for (int i = first; i <= last; ++i) {
      const int flags = LimitStateTable[i].checkFlags;
      BeamZoneSlot& slot = zone.slot[i];
      const double V = slot.shear, T = slot.torsion;
      const double fc = level.concreteCompression[i], ft = level.concreteTension[i], fyw = level.stirrupSteel[i];
      const bool capacityState = i == LimitStateCapacityDesign;
      if ((flags & CheckBitStrength) && LimitStateHasStrengths(i) &&
          !(capacityState && !(ProjectParameters.capacityDesignRules & CapacityBeamShear))) {
        const BeamShearCapacity cap = BeamShearStrength(code, bw, d, aswS, fyw, fc, ft, level.shearBase[i] * bw * d,
                                                        capacityState || mode == 1);
        double rT = 0, rV = 0;
        if (code == DesignCodeAllowable96 || code == DesignCodeLimitStates96) {
          const double den = t0 * 0.5 * fc * 100 * Ac;
          rT = den > 0 ? 6 * T / den : 0;
          const double vmax = BeamStrutShear(code, bw, d, fc);
          rV = vmax > 0 ? V / vmax : 0;
        } else {
          const double den = std::min(t0, 2 * ct) * 0.5 * fc * 100 * Ac;
          rT = den > 0 ? T / den : 0;
          rV = cap.concrete > 0 ? V / cap.concrete : 0;
        }
        slot.resistingShear = cap.capacity;
        const double Vmax =
            ProjectParameters.seismicLimitStates && ProjectParameters.ductilityClass == 0 ? 1.5 * ft * bw * d : 1e24;
        if (mode == 0) {
          if (V > cap.capacity || V > Vmax) {
            CountCheckFailure(CheckStrength, i);
            ReportSpan(kMsgStrengthShear, zone, lv, i);
            MarkFailed(zone, BeamZoneShearUndersized);
          }
          LowerCheckRatio(CheckStrength, i, std::min(cap.capacity, Vmax) / Floor(V));
          if (rT + rV > 1) {
            CountCheckFailure(CheckStrength, i);
            ReportSpan(kMsgStrengthShearTorsion, zone, lv, i);
            MarkFailed(zone, BeamZoneShearUndersized);
          }
          LowerCheckRatio(CheckStrength, i, 1 / Floor(rT + rV));
        }
      }
      if (flags & CheckBitStress) {
        // Without stirrups the concrete alone carries the shear: its lower limit.
        double tauLim = aswS > 0 ? level.shearLimit[i] : level.shearBase[i];
        if (T != 0 && V != 0) tauLim *= 1.1;
        const double tau = kT * T + (zz * bw > 0 ? V / (zz * bw) : 0);
        double sw = 0;
        if (aswS > 0) sw += V / (aswS * zz);
        if (a1S > 0 && Ac > 0) sw += T / (a1S * 200 * Ac);
        slot.shearStress = tau;
        slot.stirrupStress = sw;
        const double torsionShare = a1S > 0 && Ac > 0 ? T / (a1S * 200 * Ac) : 0;
        slot.resistingShear = std::min(aswS * zz * fyw - torsionShare, zz * tauLim * bw - kT * T);
        if (mode == 0) {
          CheckStresses(tauLim, tau, fyw, sw, kMsgStressShear, zone, BeamZoneShearUndersized, lv, i);
        }
      }
    }
  }
}

void CPrgTrv::CheckCracking() {
  cGeoTrv* line = BeamLineGeometry;
  if (!line) return;
  SetProjectPhase(PhaseBeams);
  const int lv = line->level;
  const LevelDesignRecord& level = LevelDesignData(lv);
  const int n = ProjectParameters.homogenisation;
  ForEachZoneWithoutTorsionSteel(*this, level, 0, kLimitStateCount - 1, [&](int z, BeamZoneRecord& zone,
                                                                           const BeamSpanRecord& span) {
    for (int i = LimitStateQuasiPermanent; i <= LimitStateRare; ++i) {
      const LimitStateRecord& L = LimitStateTable[i];
      if (!L.crackCheck) continue;
      const double wlim = L.crackWidthLimit;
      if (wlim == 0) {
        // Decompression required: no tension anywhere in the section under
        // the state's moments. A beam carries no axial force, so the
        // decompression moment Md of either face is 0 and the ratio Md/Ma
        // is 0 under a moment that puts the face in tension, 2.0 (as for
        // the columns) under none. The ratios are kept in the crack slots,
        // where the report reads them; a face in tension fails the zone.
        const BeamZoneSlot& slot = zone.slot[i];
        const double top = slot.designMoment[0] > 0 ? 0.0 : 2.0;
        const double bottom = slot.designMoment[1] > 0 ? 0.0 : 2.0;
        zone.faces[0].crackWidth[i] = top;
        zone.faces[2].crackWidth[i] = bottom;
        const double r = std::min(top, bottom);
        if (r < 1) {
          const int number = zone.spanNumber + 1;
          AddCheckMessage(FormatResStringII(kMsgBeamDecompression, number, lv), MessageObjectBeam,
                          static_cast<int16_t>(number), static_cast<int16_t>(lv));
          CountCheckFailure(CheckCrack, i);
          LowerCheckRatio(CheckCrack, i, std::max(r, 0.01));
        }
        continue;
      }
      // The bar stresses of the cracked section under the state's moments.
      BeamZoneSlot& slot = zone.slot[i];
      const double A = zone.homogenisedSteelArea;
      slot.steelStress[1] = CrackedBeamStresses(A, zone.steelFirstMoment, zone.steelSecondMoment, span.topWidth,
                                                span.depth, zone.cover[0], slot.designMoment[1], n, true).steel;
      slot.steelStress[0] = CrackedBeamStresses(A, zone.steelFirstMoment, zone.steelSecondMoment, span.bottomWidth,
                                                span.depth, zone.cover[1], slot.designMoment[0], n, false).steel;
      CPrgSlfRet r;
      CPrgSlfRet::SetMaterials(r, level, i, n);
      CPrgSlfRet::BeamCrackWidths(r, zone, i);
      zone.faces[0].crackWidth[i] = r.result[0][0];
      zone.faces[2].crackWidth[i] = r.result[0][1];
      const double w = std::max(r.result[0][0], r.result[0][1]);
      if (w > wlim) {
        const int p = section_math::TruncToInt((w - wlim) * 100 / wlim);
        const int number = zone.spanNumber + 1;
        AddCheckMessage(FormatResStringIII(kMsgCrackLeft + z % 3, p, number, lv), MessageObjectBeam,
                        static_cast<int16_t>(number), static_cast<int16_t>(lv));
        CountCheckFailure(CheckCrack, i);
      }
      if (w > 0) LowerCheckRatio(CheckCrack, i, wlim / w);
    }
  });
}
