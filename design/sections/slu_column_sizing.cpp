// Bar sizing of rectangular column and wall zones.
#include <algorithm>
#include <cmath>

#include "design/sections/slu_rect.h"
#include "model/fields.h"

namespace {

// Sizes the bars of rectangular column and wall zones in repeated cycles over four force sets, two
// per axis. For each set DesignColumn selects the axis, EstimateColumnBars makes a first estimate,
// and RefineColumnBars corrects it in the strain domain that SizingDomain finds. The sets'
// tension, compressed and side-bar areas are then blended into face totals until these cover the
// demand, and a biaxial top-up follows. The steps talk through the shared record: the geometry of
// the current axis, the areas Atens, Acomp and Aside, and the residuals R. Strengths, strain
// limits, rho and beta must be in the record before the cycles start.
bool IsWall(const CPrgSluRet& r) { return r.curH > 3.33 * r.curB; }

// Gives `share` (a moment) to the side bars of the current axis, the side-bar
// moment being `sideMoment`: the area that takes it in proportion to the
// present side bars (or share / (fyd L) without them), at most five times
// that simple estimate. Returns the part of the share that the capped side
// bars do not take.
double GiveShareToSideBars(CPrgSluRet& r, double share, double sideMoment) {
  const double fL = r.fyd * r.curL;
  // Without strength or lever arm nothing can be given, so the whole share goes back to the caller
  // for its face bars.
  if (fL <= 0 || share <= 0) return share;
  const double dA0 = share / fL;
  // With share 1000, fyd L 100, Aside 200 and sideMoment 2000: dA0 is 10, dAs 100 and the cap 50,
  // so Aside grows by 50 and 500 is returned.
  const double dAs = sideMoment > 0 ? share * r.Aside / sideMoment : dA0;
  const double cap = 5 * dA0;
  if (dAs <= cap) {
    r.Aside += 1.01 * dAs;
    return 0;
  }
  // Capped: the moment of the area not given is left over.
  const double before = r.Aside;
  r.Aside += cap;
  // Only the proportional estimate can pass the cap, so sideMoment and the earlier Aside are both
  // above zero here.
  return (dAs - cap) * sideMoment / before;
}

// N is positive in compression. With h 500, c 40, N 100000 and M 1e7 this gives 1e7 + 210 * 1e5 =
// 3.1e7.
double MomentAboutTensionBars(const CPrgSluRet& r, double N, double M) {
  return std::fabs(M) + (r.curH / 2 - r.curC) * N;
}
double MomentAboutCompressedBars(const CPrgSluRet& r, double N, double M) {
  return std::fabs(M) - (r.curH / 2 - r.curCc) * N;
}

// Concrete moment about the tension bars with the stress block at the
// ultimate strain and neutral axis x.
double BlockMomentAboutTension(const CPrgSluRet& r, double x) {
  // This is force times (d - x) plus the moment about the neutral axis, regrouped by powers of x.
  return kBlockForce * r.fcd * r.curB * x * r.curD + (kBlockMomentNeutral - kBlockForce) * r.fcd * r.curB * x * x;
}

// Undamped secant on p from the pair (p0, r0), p1; stops at a step below
// `tol`, a residual within 1 kg*mm, or after the step limit. A flat secant
// keeps the last value.
template <class F>
double Secant(F residual, double p0, double r0, double p1, double tol) {
  double pPrev = p0, rPrev = r0, p = p1;
  for (int step = 0; step < kSectionIterations; ++step) {
    const double R = residual(p);
    if (std::fabs(R) <= 1.0) break;
    const double dp = p - pPrev;
    // Equal points or equal residuals would make the secant divide by zero or stand still.
    if (dp == 0 || R == rPrev) break;
    const double next = p - R * dp / (R - rPrev);
    pPrev = p;
    rPrev = R;
    p = next;
    if (std::fabs(p - pPrev) < tol) break;
  }
  return p;
}

}  // namespace

void CPrgSluRet::SetSizingRules(CPrgSluRet& r, const ProjectParametersRecord& project) {
  // Hundredths become a ratio: 50 gives 0.5, so a face gets at least half the area of its
  // opposite. beta stays in per cent and is divided by 100 where used.
  r.rho = project.columnSymmetryFaces * 0.01;
  r.beta = project.wallLateralShare;
}

// Picks one of three simple states from the eccentricity of N and grows the areas until that state
// carries the moment. Needs the geometry and areas of the current axis; N = 0 falls in the bending
// case.
void CPrgSluRet::EstimateColumnBars(CPrgSluRet& r, int axis, int tensionFace, double N, double M) {
  const double b = r.curB, h = r.curH, L = r.curL, fyd = r.fyd;
  const double fL = fyd * L;
  const double q1 = std::fabs(M) + N * L / 2;
  // Negative when compression acts at less than h/4 from the centre: N 100000, h 400 and M 5e6
  // give 5e6 - 1e7.
  const double q2 = std::fabs(M) - N * h / 4;
  const double Mt = MomentAboutTensionBars(r, N, M);
  const double Mc = MomentAboutCompressedBars(r, N, M);
  const double wb = b / (b + h), wh = h / (b + h);
  if (fL > 0) {
    if (q1 < 0) {
      // Tension dominated.
      for (int i = 0; i < kSectionIterations; ++i) {
        // The whole section pulls, so the layer called compressed is in tension too. Mt is
        // negative here, and the side bars act at half the arm L.
        const double deficit = -fyd * r.Acomp * L - fyd * r.Aside * L / 2 - Mt;
        if (!(deficit > 0)) break;
        r.Acomp += 1.01 * deficit * wb / fL;
        // The factor 2.02 offsets the half arm of the side bars. Both additions together supply
        // 1.01 times the deficit, so the next pass normally ends the loop.
        r.Aside += 2.02 * deficit * wh / fL;
      }
    } else if (q2 < 0) {
      // Compression dominated.
      for (int i = 0; i < kSectionIterations; ++i) {
        // Concrete is taken at fcd over the full b h, with its resultant at mid-depth, and the far
        // bar layer as compressed at fyd.
        const double deficit = -(h / 2 - r.curCc) * r.fcd * b * h - fyd * r.Aside * L / 2 - r.Atens * fyd * L - Mc;
        if (!(deficit > 0)) break;
        r.Atens += 1.01 * deficit * wb / fL;
        r.Aside += 2.02 * deficit * wh / fL;
      }
    } else {
      // Bending dominated: the balanced state.
      const double x3 = r.x3;
      const double epsComp = x3 > 0 ? (x3 - r.curCc) * r.eps_cu / x3 : 0;
      const double Mside = SideBarsMomentAboutTensionEnd(r, epsComp, r.eps_yd);
      const double Mres = L * r.Acomp * fyd + (r.curD - x3) * kBlockForce * b * x3 * r.fcd +
                          kBlockMomentNeutral * b * x3 * x3 * r.fcd + Mside;
      double dM = Mt - Mres;
      if (dM > 0) {
        // The test uses the current axis: a 300 by 1200 zone is a wall when bent along 1200 (limit
        // 999) but not along 300.
        if (IsWall(r)) {
          const double share = dM * r.beta / 100;
          dM = dM * (1 - r.beta / 100) + GiveShareToSideBars(r, share, Mside);
        }
        r.Acomp += 1.01 * dM / fL;
      }
    }
  }
  // Face totals of the axis, then the other axis' faces carry the side bars.
  const int t = 2 * axis + tensionFace, c = 2 * axis + 1 - tensionFace, o = 2 * (1 - axis);
  r.area[t] = std::max(r.initialArea[t], r.Atens);
  r.area[c] = std::max(r.initialArea[c], r.Acomp);
  // The side bars of this axis lie in the other axis' faces, between the corners. Corners of 400 +
  // 400, Aside 1200 and faces of 700 + 700 lack 600, so each face gets 300.
  const double excess = (r.cornerIn[o] + r.cornerIn[o + 1] + r.Aside - r.area[o] - r.area[o + 1]) / 2;
  if (excess > 0) {
    r.area[o] += excess;
    r.area[o + 1] += excess;
  }
}

// Evaluates the moment about the tension bars, less the demand, at the six domain limits. The
// first positive R[i] places the neutral axis between limits i - 1 and i; 6 means even x = h falls
// short.
int CPrgSluRet::SizingDomain(CPrgSluRet& r, double N, double M) {
  const double b = r.curB, h = r.curH, d = r.curD, cc = r.curCc, c = r.curC, L = r.curL, fcd = r.fcd;
  const double Mt = MomentAboutTensionBars(r, N, M);
  auto at = [&](double x, double edge) { return (x - cc) * edge / x; };
  auto bars = [&](double ec, double et) {
    return r.Acomp * BarStress(r, ec) * L + SideBarsMomentAboutTensionEnd(r, ec, et);
  };
  {
    // Neutral axis at the compressed edge: the compressed bars are already in tension, hence the
    // negative strain.
    const double ec = -cc * r.eps_su / d;
    r.R[0] = bars(ec, r.eps_su) - Mt;
  }
  // A full parabola has force 2/3 fcd b x acting 3/8 x from the edge, which gives the terms 2/3 x
  // d and 1/4 x^2.
  r.R[1] = 2.0 / 3.0 * fcd * b * r.x1 * d - 0.25 * fcd * b * r.x1 * r.x1 + bars(at(r.x1, r.eps_c2), r.eps_su) - Mt;
  r.R[2] = BlockMomentAboutTension(r, r.x2) + bars(at(r.x2, r.eps_cu), r.eps_su) - Mt;
  r.R[3] = BlockMomentAboutTension(r, r.x3) + bars(at(r.x3, r.eps_cu), r.eps_yd) - Mt;
  r.R[4] = BlockMomentAboutTension(r, d) + bars(at(d, r.eps_cu), 0) - Mt;
  r.R[5] = BlockMomentAboutTension(r, h) + bars(at(h, r.eps_cu), -c * r.eps_cu / h) - Mt;
  for (int i = 0; i < 6; ++i)
    if (r.R[i] > 0) return i;
  return 6;
}

void CPrgSluRet::RefineColumnBars(CPrgSluRet& r, double N, double M) {
  // This call must come first: it also leaves in R the bracket values that SizeDomains1To3 starts
  // from.
  const int domain = SizingDomain(r, N, M);
  if (domain == 0)
    SizeDomain0(r, N, M);
  else if (domain <= 3)
    SizeDomains1To3(r, domain, N, M);
  else
    SizeDomains4To6(r, N, M);
}

// The whole section is in tension. The unknown p is the strain at the compressed edge, found from
// the moment about the tension bars with the present Acomp; the moment about the other layer then
// sizes Atens.
void CPrgSluRet::SizeDomain0(CPrgSluRet& r, double N, double M) {
  const double d = r.curD, cc = r.curCc, L = r.curL, b = r.curB, h = r.curH;
  const double Mt = MomentAboutTensionBars(r, N, M);
  const double Mc = MomentAboutCompressedBars(r, N, M);
  auto compStrain = [&](double p) { return (r.eps_su - p) * cc / d + p; };  // tension positive
  auto residual = [&](double p) {
    const double e = compStrain(p);
    return -BarStress(r, e) * r.Acomp * L + SideBarsMomentAboutTensionEnd(r, -e, r.eps_su) - Mt;
  };
  const double r0 = SideBarsMomentAboutTensionEnd(r, 0, r.eps_su) - Mt;
  // The second starting point is the p at which the compressed layer just yields. With eps_su
  // 0.01, eps_yd 0.002, cc 40 and L 400 it is 0.0012.
  const double p = Secant(residual, -cc * r.eps_su / d, r0, r.eps_yd - (r.eps_su - r.eps_yd) * cc / L, 1e-9);
  const double e = compStrain(p);
  const double fL = r.fyd * L;
  const double Mside = SideBarsMomentAboutCompressedEnd(r, -e, r.eps_su);
  const double deficit = Mc - Mside - r.Atens * fL;
  if (deficit > 0 && fL > 0) {
    double tensionPart = deficit * b / (b + h);
    // What the capped side bars leave over returns to the tension layer, so no part of the deficit
    // is dropped.
    tensionPart += GiveShareToSideBars(r, deficit * h / (b + h), Mside);
    r.Atens += 1.01 * tensionPart / fL;
  }
}

namespace {

// The strain state of domains 1 to 3 at depth x: concrete force, its moment
// about the neutral axis, the edge strain, the tension-bar strain.
struct Domain13 {
  double force, momentNeutral, edge, epsTens;
};

Domain13 StateDomains1To3(const CPrgSluRet& r, int domain, double x) {
  Domain13 s{0, 0, 0, 0};
  const double b = r.curB, d = r.curD, fcd = r.fcd, e2 = r.eps_c2, e22 = r.eps_c22;
  if (domain == 3) {
    s.edge = r.eps_cu;
    s.epsTens = x > 0 ? (d - x) * r.eps_cu / x : r.eps_su;
    s.force = kBlockForce * b * x * fcd;
    s.momentNeutral = kBlockMomentNeutral * b * x * x * fcd;
    return s;
  }
  // Keeps d - x above zero; the edge strain would otherwise be divided by zero at x = d.
  const double xx = std::min(x, d * (1 - 1e-9));
  s.edge = r.eps_su * xx / (d - xx);
  s.epsTens = r.eps_su;
  const double ec = s.edge;
  if (domain == 1) {
    // Edge strain below eps_c2, so only part of the parabola is present. At ec = eps_c2 the force
    // becomes 2/3 fcd b x, which is also what domain 2 starts with.
    s.force = (3 * e2 - ec) * fcd * b * ec * xx / (3 * e22);
    s.momentNeutral = fcd * b * xx * xx * ec * (8 * e2 - 3 * ec) / (12 * e22);
  } else if (ec > 0) {
    // Parabola plus rectangle. At ec 0.0035 and eps_c2 0.002 the factor is 8.5 / 10.5 = 0.8095,
    // matching kBlockForce at the start of domain 3.
    s.force = (3 * ec - e2) * fcd * b * xx / (3 * ec);
    s.momentNeutral = (6 * ec * ec - e22) * fcd * b * xx * xx / (12 * ec * ec);
  }
  return s;
}

}  // namespace

void CPrgSluRet::SizeDomains1To3(CPrgSluRet& r, int domain, double N, double M) {
  const double d = r.curD, cc = r.curCc, L = r.curL;
  const double Mt = MomentAboutTensionBars(r, N, M);
  const double Mc = MomentAboutCompressedBars(r, N, M);
  // At x = 0 the quotient would be 0 / 0; the value given is its limit.
  auto compStrain = [&](const Domain13& s, double x) { return x > 0 ? (x - cc) * s.edge / x : -cc * r.eps_su / d; };
  auto unscaled = [&](double x) {
    const Domain13 s = StateDomains1To3(r, domain, x);
    const double ec = compStrain(s, x);
    return s.force * (d - x) + s.momentNeutral + r.Acomp * BarStress(r, ec) * L +
           SideBarsMomentAboutTensionEnd(r, ec, s.epsTens) - Mt;
  };
  // Domains 1 and 2 are solved on the residual times 12 e^2 (d - x)^2, a
  // polynomial in x.
  const double e = domain == 1 ? r.eps_c2 : r.eps_su;
  auto scale = [&](double x) { return domain == 3 ? 1.0 : 12 * e * e * (d - x) * (d - x); };
  const double bounds[4] = {0, r.x1, r.x2, r.x3};
  double lo = bounds[domain - 1], hi = bounds[domain];
  double flo = r.R[domain - 1] * scale(lo), fhi = r.R[domain] * scale(hi);
  // SizingDomain left R at the lower limit not positive and R at the upper one positive, so the
  // divisor is above zero.
  double x = lo - r.R[domain - 1] * (hi - lo) / (r.R[domain] - r.R[domain - 1]);
  const double tolerance = domain == 3 ? 1.0 : scale(x);
  for (int step = 0; step < kSectionIterations; ++step) {
    const double f = unscaled(x) * scale(x);
    if (std::fabs(f) <= tolerance) break;
    if (f <= 0) {
      lo = x;
      flo = f;
    } else {
      hi = x;
      fhi = f;
    }
    if (domain == 3 ? hi - lo < 0.01 : std::fabs(x - lo) < 1e-6) break;
    if (fhi == flo) break;
    x = lo - flo * (hi - lo) / (fhi - flo);
  }
  // The state is rebuilt because x may have moved since the last evaluation in the loop.
  const Domain13 s = StateDomains1To3(r, domain, x);
  const double ec = compStrain(s, x);
  const double sigmaTens = BarStress(r, s.epsTens);
  // Negative when the concrete resultant lies deeper than the compressed bars. In domain 3 with x
  // 100 and cc 40 it acts 41.6 from the edge, 1.6 below them.
  const double concreteAboutComp = s.momentNeutral - (x - cc) * s.force;
  const double Mside = SideBarsMomentAboutCompressedEnd(r, ec, s.epsTens);
  double deficit = Mc - (sigmaTens * r.Atens * L + concreteAboutComp + Mside);
  const double fL = r.fyd * L;
  if (deficit > 0 && fL > 0) {
    if (IsWall(r)) deficit = deficit * (1 - r.beta / 100) + GiveShareToSideBars(r, deficit * r.beta / 100, Mside);
    r.Atens += 1.01 * deficit / fL;
  }
}

// Works the other way round from the lower domains: the present Atens fixes the strain state
// through the moment about the compressed bars, then Acomp and Aside grow. The unknown p is the
// strain at the tension edge, with eps_c2 at the compressed edge.
void CPrgSluRet::SizeDomains4To6(CPrgSluRet& r, double N, double M) {
  const double b = r.curB, h = r.curH, d = r.curD, cc = r.curCc, c = r.curC, L = r.curL, fcd = r.fcd;
  const double e2 = r.eps_c2, e22 = r.eps_c22;
  const double Mt = MomentAboutTensionBars(r, N, M);
  const double Mc = MomentAboutCompressedBars(r, N, M);
  auto tensStrain = [&](double p) { return p + (e2 - p) * c / h; };          // compression positive
  auto compStrain = [&](double p) { return p + (e2 - p) * (h - cc) / h; };
  auto depth = [&](double p) { return e2 * h / (e2 - p); };
  auto concreteAboutComp = [&](double p) {
    // From p = 0 upward the whole depth is compressed. At p = eps_c2 the formula reduces to b h
    // fcd (cc - h/2), uniform stress with its resultant at mid-depth.
    if (p >= 0)
      return b * fcd * h * (8 * e22 * cc + (8 * e2 * cc - 6 * h * e2) * p + (3 * h - 4 * cc) * p * p - 3 * e22 * h) /
             (12 * e22);
    const double x = depth(p);
    return kBlockMomentNeutral * b * x * x * fcd - (x - cc) * kBlockForce * b * x * fcd;
  };
  auto residual = [&](double p) {
    const double et = tensStrain(p), ec = compStrain(p);
    return concreteAboutComp(p) - r.Atens * BarStress(r, et) * L + SideBarsMomentAboutCompressedEnd(r, ec, -et) - Mc;
  };
  const double p0 = 0;
  // The residual at p = 0, with the strains cancelled from the concrete term.
  const double r0 = b * fcd * h * (8 * cc - 3 * h) / 12 - r.Atens * BarStress(r, tensStrain(0)) * L +
                    SideBarsMomentAboutCompressedEnd(r, compStrain(0), -tensStrain(0)) - Mc;
  const double p = Secant(residual, p0, r0, e2 / 2, 1e-12);
  const double et = tensStrain(p), ec = compStrain(p);
  double concreteAboutTens;
  if (p >= 0) {
    concreteAboutTens =
        -b * fcd * h * (8 * c * e22 + (8 * c * e2 - 2 * h * e2) * p + (h - 4 * c) * p * p - 5 * e22 * h) / (12 * e22);
  } else {
    const double x = depth(p);
    concreteAboutTens = kBlockMomentNeutral * b * x * x * fcd + (d - x) * kBlockForce * b * x * fcd;
  }
  // The side-bar functions take the far end strain as tension positive, so et changes sign.
  const double Mside = SideBarsMomentAboutTensionEnd(r, ec, -et);
  const double deficit = Mt - concreteAboutTens - Mside - r.Acomp * BarStress(r, ec) * L;
  const double fL = r.fyd * L;
  if (deficit > 0 && fL > 0) {
    r.Acomp += 1.01 * deficit * (b / (b + h)) / fL;
    // A side-bar moment that does not help (zero or negative) sizes the
    // side bars by the simple estimate.
    if (Mside > 0)
      r.Aside += 1.01 * deficit * (h / (b + h)) * r.Aside / Mside;
    else
      r.Aside += deficit * (h / (b + h)) / fL;
  }
}

void CPrgSluRet::DesignColumn(CPrgSluRet& r, const ColumnZoneRecord& zone, int n) {
  LoadColumnZone(r, zone, n);
  r.sized = false;
  const double ac = r.cornerBar;
  for (int k = 0; k < kSectionIterations; ++k) {
    // Moves each face from the mean of its T and C towards T over ten cycles. T 1000 and C 600
    // give 800 at k = 0, 900 at k = 5 and 1000 from k = 10.
    const double omega = std::min(0.1 * k, 1.0);
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 2; ++i) {
        const int s = 2 * j + i;
        const int f = r.primaryMoment[s] < 0 ? 1 - i : i;
        SelectAxis(r, j, f);
        EstimateColumnBars(r, j, f, r.axialForce[s], r.primaryMoment[s]);
        RefineColumnBars(r, r.axialForce[s], r.primaryMoment[s]);
        // Stored by force set i, not by tension face f; the blending below has to map sets back to
        // faces.
        r.T[j][i] = r.Atens;
        r.C[j][i] = r.Acomp;
        r.S[j][i] = r.Aside;
      }
    }
    double next[4], tens[4];
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 2; ++i) {
        const int face = 2 * j + i;
        const int f = r.primaryMoment[face] < 0 ? 1 - i : i;
        const double T = r.T[j][f], C = r.C[j][f];
        double a = std::max(r.initialArea[face], (T + C) / 2 + omega * (T - C) / 2);
        // Close below the tension result: take it.
        if (T > a && T - a < ac / 4) a = T;
        next[face] = a;
        tens[face] = T;
      }
    }
    for (int j = 0; j < 2; ++j) {
      const int o = 1 - j;
      // Each face holds two corner bars and half the average side-bar area of the other axis. With
      // ac 200 and areas of 800 and 1200 this is 400 + 500 = 900.
      const double minimum = 2 * ac + (r.S[o][0] + r.S[o][1]) / 4;
      const double mean = (next[2 * j] + next[2 * j + 1]) / 2;
      if (mean < minimum) {
        // Equal additions lift the mean to the minimum and keep the difference between the faces.
        next[2 * j] += minimum - mean;
        next[2 * j + 1] += minimum - mean;
      }
      next[2 * j] = std::max(next[2 * j], r.rho * next[2 * j + 1]);
      next[2 * j + 1] = std::max(next[2 * j + 1], r.rho * next[2 * j]);
    }
    bool converged = true;
    for (int face = 0; face < 4; ++face)
      if (!(next[face] > tens[face] - 0.1)) converged = false;
    for (int j = 0; j < 2; ++j) {
      const int o = 1 - j;
      // The two faces together must also hold the larger side-bar demand of the other axis, within
      // 1 mm2.
      if (!(next[2 * j] + next[2 * j + 1] > std::max(r.S[o][0], r.S[o][1]) - 1)) converged = false;
    }
    // Written before the convergence test, so the last cycle's areas remain when no cycle
    // converges and sized stays false.
    for (int face = 0; face < 4; ++face) r.area[face] = next[face];
    if (!converged) continue;
    r.sized = true;
    // Biaxial top-up of each set.
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 2; ++i) {
        const int s = 2 * j + i;
        const int f = r.primaryMoment[s] < 0 ? 1 - i : i;
        const int secondaryFace = r.secondaryMoment[s] < 0 ? 1 : 0;
        const double MR1 = ResistingMoment(r, j, f, r.axialForce[s]);
        const double MR2 = ResistingMoment(r, 1 - j, secondaryFace, r.axialForce[s]);
        const double r1 = MR1 > 0 ? r.primaryMoment[s] / MR1 : 0.0001;
        const double r2 = MR2 > 0 ? r.secondaryMoment[s] / MR2 : 0.0001;
        // Ratios of 0.9 and 0.6 combine to 1.082, an excess of 8.2 per cent of MR1. With MR1 = 0
        // the excess is 0 and nothing grows.
        const double excess = (std::sqrt(r1 * r1 + r2 * r2) - 1) * MR1;
        const double Lj = r.L[j];
        if (excess > 0 && r.fyd * Lj > 0) {
          // Half the arm L is counted, so each face gets twice the area that the full arm would
          // ask for.
          const double grow = excess / (r.fyd * Lj * 0.5);
          r.area[2 * j] += grow;
          r.area[2 * j + 1] += grow;
        }
      }
    }
    break;
  }
  // The sums include the corners, so they must be taken before the corners are removed from faces
  // 2 and 3 below.
  r.sumFaces23 = TruncateToInt(r.area[2] + r.area[3]);
  r.sumFaces01 = TruncateToInt(r.area[0] + r.area[1]);
  r.area[2] -= r.cornerIn[2];
  r.area[3] -= r.cornerIn[3];
}
