// The stirrups of the column stacks: end zones and central part of every
// storey, by shear, spacing rules and confinement.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "design/beams/beam_design_support.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"
#include "platform/strings.h"

ColumnEndZoneLengths ColumnEndZones(int clearHeightCm, int largerSideMm) {
  const ProjectParametersRecord& p = ProjectParameters;
  ColumnEndZoneLengths z;
  const int H = std::max(clearHeightCm, 0);
  z.end = std::max({TruncateToInt(H * p.columnEndZoneL * 0.01), TruncateToInt(largerSideMm * p.columnEndZoneB * 0.001),
                    static_cast<int>(p.columnEndZoneMin)});
  z.end = std::min(z.end, H / 2);
  z.central = std::max(H - 2 * z.end, 0);
  return z;
}

int StoreStirrupStretch(int16_t& field, int lengthCm) {
  const bool held = lengthCm > INT16_MAX;
  field = static_cast<int16_t>(held ? INT16_MAX : lengthCm);
  return held ? lengthCm : 0;
}

double ConfinementFactor(int ductilityClass) { return ductilityClass != 0 ? 0.08 : 0.12; }

double ColumnStrutCot(double Ac, const double webArea[2], double fc, double VA, double VB, const double Nmin[2]) {
  double c[2];
  for (int x = 0; x < 2; ++x) {
    const double strut = 0.225 * fc * webArea[x] * ColumnCompressionFactor(Ac > 0 ? Nmin[x] / Ac : 0, fc);
    c[x] = LargestStrutCot(strut, x == 0 ? VA : VB);
  }
  return std::min(c[0], c[1]);
}

namespace {

// "! %s al livello %d: %d bracci di staffa oltre i %d che un progetto
// registra: tenuti al limite".
constexpr int kMsgLegsHeld = 29665;

std::string ElementName(const cGeoPil& g, bool capital) {
  const ColumnLineRecord& cl = ColumnLineTable[g.columnLine];
  const int span = cl.reserved36;
  if (span > 0 && span <= SpanDefinitionTable.Capacity()) {
    const SpanDefinition& d = SpanDefinitionTable[span - 1];
    char buf[64];
    std::snprintf(buf, sizeof buf, capital ? "Pannello %d-%d" : "pannello %d-%d", d.i, d.j);
    return buf;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, capital ? "Pilastro %d" : "pilastro %d", g.columnLine + 1);
  return buf;
}

}  // namespace

void CPrgPil::DesignStirrups(ColumnReinfRecord& record) {
  cGeoPil& g = *GeoPil;
  if (!ReserveColumnStirrups(record, g.zoneCount)) return;
  ColumnStirrupRecord* rec = ColumnStirrups(record);
  const ProjectParametersRecord& p = ProjectParameters;
  for (int i = 0; i < g.storeyCount; ++i) {
    ColumnStirrupRecord& endR = rec[2 * i];
    ColumnStirrupRecord& midR = rec[2 * i + 1];
    endR = ColumnStirrupRecord{};
    midR = ColumnStirrupRecord{};
    ColumnStackZone& z0 = g.zones[static_cast<size_t>(2 * i)];
    const ColumnStackZone& z1 = g.zones[static_cast<size_t>(2 * i + 1)];
    if (z0.flags & ZoneSkipped) continue;
    const ColumnStoreyRecord& s = g.storeys[static_cast<size_t>(i)];
    const ColumnLevelDesign& d = LevelOf(i);
    const LevelDesignRecord& lv = LevelDesignData(s.level);
    const ColumnDetailingWords& det = d.detailing.column;
    const ColumnEndZoneLengths lengths = ColumnEndZones(s.commonClearHeight / 10, std::max(s.b, s.h));
    const bool circle = z0.shape == kCircularSection;
    const int bA = z0.faces[0].width, bB = z0.faces[2].width, cover = z0.cover;
    const int bmin = std::min(bA, bB);
    const int phimin = std::min(d.secondDiameter[0], d.secondDiameter[1]);
    const int t = std::min({TruncateToInt(det.sp * 0.01 * bmin), 10 * det.sx, det.sf * phimin});
    const int u = std::min({TruncateToInt(det.sb * 0.01 * bmin), 10 * det.se, det.sn * phimin});
    const int start = d.stirrupDiameter;
    endR.legsMain = endR.legsSecondary = midR.legsMain = midR.legsSecondary = 2;
    endR.diameter = midR.diameter = static_cast<int16_t>(start);
    endR.spacing = static_cast<int16_t>(std::max(u / 10, 1));
    midR.spacing = static_cast<int16_t>(std::max(t / 10, 1));
    // A storey taller than the stretches' field holds: held, and said once
    // the stretches are fitted to their spacings.
    int held = std::max(StoreStirrupStretch(endR.length, lengths.end), StoreStirrupStretch(midR.length, lengths.central));
    int legsWanted = 0;
    const double area = circle ? 0.7068583470577035 * bA * bA : 0.9 * bA * bB;
    // The stirrups' lever is 0.9 of the effective depth, to the axis of the
    // bars farthest in from the faces.
    double axis = z0.cover;
    for (const ColumnFaceBlock& f : z0.faces)
      axis = std::max({axis, static_cast<double>(f.axisDistance), z0.cover + 0.5 * f.maxDiameter});
    // Direction A bends across faces 0 and 1, direction B across 2 and 3.
    const double dA = std::max(z0.faces[0].depth - axis, 0.0), dB = std::max(z0.faces[2].depth - axis, 0.0);
    const double leverA = 0.9 * dA, leverB = 0.9 * dB;
    for (int L = 0; L < kLimitStateCount; ++L) {
      const int flags = LimitStateTable[L].checkFlags;
      if (!(flags & (CheckBitStrength | CheckBitStress))) continue;
      // The capacity-design state counts with the column shear rule, and
      // for a wall with the wall shear rule as well.
      if (L == LimitStateCapacityDesign && p.designCode == 0 &&
          (!(p.capacityDesignRules & CapacityColumnShear) || (s.isWall && !(p.capacityDesignRules & CapacityWallShear))))
        continue;
      const double fyw = lv.stirrupSteel[L], fc = lv.concreteCompression[L], ft = lv.concreteTension[L];
      if (fyw <= 0) continue;
      double VA = std::max(z0.states[L].shear[0], z1.states[L].shear[0]);
      double VB = std::max(z0.states[L].shear[1], z1.states[L].shear[1]);
      const double V = std::max(VA, VB);
      // The capacity-design state of the 2008 code leans the struts: per
      // direction the flattest tabulated angle the concrete strut still
      // carries, the steeper of the two directions counting.
      double cot = 1.0;
      if (L == LimitStateCapacityDesign && p.designCode == DesignCode2008) {
        const double Ac = circle ? kPi * bA * bA / 4 : static_cast<double>(bA) * bB;
        double Nmin[2];
        for (int x = 0; x < 2; ++x)
          Nmin[x] = std::min(std::min(z0.states[L].axialForce[2 * x], z0.states[L].axialForce[2 * x + 1]),
                             std::min(z1.states[L].axialForce[2 * x], z1.states[L].axialForce[2 * x + 1]));
        // The strut's b d per direction; a circle keeps 0.9 of its area.
        const double webArea[2] = {circle ? 0.9 * Ac : bA * dA, circle ? 0.9 * Ac : bB * dB};
        cot = ColumnStrutCot(Ac, webArea, fc, VA, VB, Nmin);
      }
      if ((p.designCode == 1 || p.designCode == 2) && (flags & CheckBitStrength)) {
        const double base = 0.6 * ft * 0.9 * area;
        VA = std::max(VA - base, det.ps * 0.01 * VA);
        VB = std::max(VB - base, det.ps * 0.01 * VB);
      }
      int legs[2][2];  // [end, mid][A, B]
      double q[2];
      if (circle) {
        legs[0][0] = legs[0][1] = legs[1][0] = legs[1][1] = 2;
        q[0] = q[1] = fyw * 2.0 * bA / std::max(std::max(VA, VB), 1.0) * 0.8 * cot;
      } else {
        const int nf = std::max<int>(det.nf, 1), be = 10 * det.be, bx = 10 * det.bx;
        const int n0 = z0.faces[0].barCount, n1 = z0.faces[1].barCount, n2 = z0.faces[2].barCount,
                  n3 = z0.faces[3].barCount;
        legs[0][0] = std::max((bB - 2 * cover) / be + 2, ((n0 + n1) / 2 - 2) / nf + 2);
        legs[0][1] = std::max((bA - 2 * cover) / be + 2, ((n2 + n3 + 4) / 2 - 2) / nf + 2);
        legs[1][0] = 2 + (2 * bA < 3 * bB ? (bB - 2 * cover) / bx : 0);
        legs[1][1] = 2 + (2 * bB < 3 * bA ? (bA - 2 * cover) / bx : 0);
        // No more legs than a project file keeps (the grid's limit): a
        // column wider than about 25 m holds them there, said below, and its
        // spacing comes from the legs kept.
        for (auto& zone : legs)
          for (int& n : zone)
            if (n > kStoredStirrupLegsMax) {
              legsWanted = std::max(legsWanted, n);
              n = kStoredStirrupLegsMax;
            }
        for (int k = 0; k < 2; ++k)
          q[k] = std::min(std::min(legs[k][0] * leverA / std::max(VA, 1.0), legs[k][1] * leverB / std::max(VB, 1.0)) *
                              fyw * cot,
                          25.0);
      }
      for (int k = 0; k < 2; ++k) {
        ColumnStirrupRecord& r = k == 0 ? endR : midR;
        const int rule = k == 0 ? u : t;
        int phi = start, sp = 0;
        for (;;) {
          const double a = BarArea(phi);
          int limit = rule;
          // Confinement of a column's end zones (and of a rectangular
          // column's central part) in the life-safety state.
          const bool column = !s.isWall && L == LimitStateSeismicLife;
          const bool confine = column && (k == 0 || !circle);
          if (confine && fc > 0) {
            const double S1 = a * fyw / (fc * (k == 0 ? ConfinementFactor(p.ductilityClass) : 0.08));
            const int wA = std::max(bA - 2 * cover, 1), wB = std::max(bB - 2 * cover, 1);
            limit = std::min({limit, TruncateToInt(legs[k][1] * S1 / wA), TruncateToInt(legs[k][0] * S1 / wB)});
          }
          if (column && k == 0) {
            // The joint at the storey's head: its widths when unconfined,
            // its demand under ductility class A.
            limit = std::min(limit, g.JointWidthSpacing(i + 1, legs[k][1], legs[k][0], phi));
            if (p.ductilityClass == 0) limit = std::min(limit, g.JointStirrupSpacing(i + 1, L, legs[k][1], legs[k][0], phi));
          }
          sp = TruncateToInt(a * q[k]);
          // Grown up to the largest diameter a project file keeps (an odd
          // start steps from 31 to 32).
          if (!(sp < std::min(limit, 10 * det.sm) && phi < kStoredBarDiameterMax)) {
            sp = std::min(limit, sp);
            break;
          }
          phi = std::min(phi + 2, static_cast<int>(kStoredBarDiameterMax));
        }
        const int cm = std::max(sp / 10, 1);
        const double now = BarArea(phi) * legs[k][0] / (0.1 * cm);
        const double was = r.spacing > 0 ? BarArea(r.diameter) * r.legsMain / (0.1 * r.spacing) : 0;
        if (now > was) {
          r.legsMain = static_cast<int16_t>(legs[k][0]);
          r.legsSecondary = static_cast<int16_t>(legs[k][1]);
          r.diameter = static_cast<int16_t>(phi);
          r.spacing = static_cast<int16_t>(cm);
        }
        if (k == 0) sp = r.spacing * 10;
      }
      if ((lv.shearLimit[L] > 0 && V / area > lv.shearLimit[L]) || endR.spacing * 10 < 10 || midR.spacing * 10 < 10) {
        z0.flags |= ZoneShearNotCovered;
        AddCheckMessage(FormatResStringSIS(10134, ElementName(g, true), s.bottomLevel + 1, LoadResString(10340 + L)),
                        MessageObjectColumn, static_cast<int16_t>(g.columnLine + 1),
                        static_cast<int16_t>(s.bottomLevel + 1));
      } else if (endR.diameter > start) {
        AddCheckMessage(FormatResStringISI(10148, endR.diameter, ElementName(g, false), s.bottomLevel + 1),
                        MessageObjectColumn, static_cast<int16_t>(g.columnLine + 1),
                        static_cast<int16_t>(s.bottomLevel + 1));
      }
    }
    if (legsWanted > 0) {
      const std::string name = ElementName(g, true);  // the arguments refer to it
      const FormatArg args[] = {FormatArg(name), FormatArg(static_cast<int32_t>(s.bottomLevel + 1)),
                                FormatArg(static_cast<int32_t>(legsWanted)),
                                FormatArg(static_cast<int32_t>(kStoredStirrupLegsMax))};
      AddCheckMessage(FormatTextArgs(LoadResString(kMsgLegsHeld), args, 4), MessageObjectColumn, static_cast<int16_t>(g.columnLine + 1),
                      static_cast<int16_t>(s.bottomLevel + 1));
    }
    const int fitted = g.FitStirrupZones(i);
    // Fitted, the stretches are those the design keeps.
    if (endR.spacing >= 1 && midR.spacing >= 1) held = fitted;
    if (held)
      AddCheckMessage(FormatResStringSII(29664, ElementName(g, true), s.bottomLevel + 1, held), MessageObjectColumn,
                      static_cast<int16_t>(g.columnLine + 1), static_cast<int16_t>(s.bottomLevel + 1));
    if (midR.length * 10 < 3 * midR.spacing * 10) {
      midR.legsMain = endR.legsMain;
      midR.legsSecondary = endR.legsSecondary;
      midR.diameter = endR.diameter;
      midR.spacing = endR.spacing;
    }
  }
}
