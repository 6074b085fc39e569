/*
 * Derives the stiffness, loads and deflection line of a foundation beam on Winkler soil, and the
 * stiffness of a column stub. Data passes through in a fixed order: the section with its flanges
 * is filled first, the beam's terms are computed from it, and the matrix and the load vector are
 * then built from those terms. Once the end movements are known, the same terms give the first
 * end's forces, and the station functions carry these along the beam to settlement, pressure,
 * moment and shear. The functions keep no state of their own, so one beam must use the same terms
 * from start to end.
 */
#include "analysis/foundation/foundation_beam.h"

#include <algorithm>
#include <cmath>

#include "model/records/section_type.h"

namespace {

// Below this lambda x the station functions take their power series.
constexpr double kSeriesStation = 1.0;
// Below this m the clamped-beam load terms take their power series.
constexpr double kSeriesLoad = 1.0;
// Ten terms are ample below the two limits: at lambda x = 1 the argument has size 4, and the tenth
// term of the slowest series is 4^9 / 36!, about 7e-37.
constexpr int kSeriesTerms = 10;

// Sum over k of c^k m^(4k) / (4k + offset)!, for m^4 c small or moderate.
double QuarticSeries(double m4c, int offset) {
  double fact = 1.0;
  for (int i = 2; i <= offset; ++i) fact *= i;
  double term = 1.0 / fact, sum = term;
  for (int k = 1; k < kSeriesTerms; ++k) {
    const int n = 4 * k + offset;
    // Each step raises the factorial by four: with offset 1 the first pass divides by 5 * 4 * 3 *
    // 2, which turns 1/1! into 1/5!.
    term *= m4c / (static_cast<double>(n) * (n - 1) * (n - 2) * (n - 3));
    sum += term;
    if (std::fabs(term) < 1e-18 * std::fabs(sum)) break;
  }
  return sum;
}

// (cosh m - cos m) / (m (sinh m + sin m)) and (sinh m - sin m) / (m^2 (sinh m
// + sin m)): the clamped beam's end shear over qL and end moment over qL^2 / 2.
void ClampedLoadRatios(double m, double& shear, double& moment) {
  if (m < kSeriesLoad) {
    // The factors of m cancel between numerator and denominator, so nothing is divided by m. At m
    // = 0 the ratios are 1/2 and 1/6, the qL/2 and qL^2/12 of an ordinary clamped beam.
    const double m4 = m * m * m * m;
    const double odd = QuarticSeries(m4, 1);
    shear = QuarticSeries(m4, 2) / odd;
    moment = QuarticSeries(m4, 3) / odd;
    return;
  }
  // For long beams sinh and cosh are equal to working precision and swamp the sine and cosine, so
  // the ratios reduce to powers of 1/m. This also keeps the hyperbolic functions from overflowing
  // at very large m.
  if (m >= 100.0) {
    shear = 1.0 / m;
    moment = 1.0 / (m * m);
    return;
  }
  const double sh = std::sinh(m), ch = std::cosh(m), sn = std::sin(m), cs = std::cos(m);
  shear = (ch - cs) / (m * (sh + sn));
  moment = (sh - sn) / (m * m * (sh + sn));
}

}  // namespace

void FoundationBeamSection(FoundationElement& e, const SectionTypeRecord& S, int strip2Mm, int thick2Mm,
                           int strip1Mm, int thick1Mm) {
  const double t1 = std::max<double>(thick2Mm, S.h2) * 0.1;
  // The raft strip counts as a flange up to five times its thickness, but the section's own flange
  // is the minimum. A 2000 mm strip 300 mm thick, with no flange in the section, gives min(2000,
  // 1500) mm, so 150 cm.
  const double w1 = std::max<double>(std::min<double>(strip2Mm, 5.0 * std::max<double>(thick2Mm, S.h2)), S.b2) * 0.1;
  const double t2 = std::max<double>(thick1Mm, S.h1) * 0.1;
  const double w2 = std::max<double>(std::min<double>(strip1Mm, 5.0 * std::max<double>(thick1Mm, S.h1)), S.b1) * 0.1;
  const double b = S.b * 0.1, h = S.h * 0.1;
  const double A = b * h + w1 * t1 + w2 * t2;
  const double y = A > 0.0 ? (b * h * h / 2.0 + w1 * t1 * t1 / 2.0 + w2 * t2 * t2 / 2.0) / A : 0.0;
  e.area = A;
  // The three rectangles all stand on the bottom edge, so each contributes width * height^3 / 3
  // about that edge; subtracting y^2 A moves the sum to the centroid.
  e.inertia = b * h * h * h / 3.0 + w1 * t1 * t1 * t1 / 3.0 + w2 * t2 * t2 * t2 / 3.0 - y * y * A;
  e.torsion = 25.0 / 72.0 * b * h;
  e.web = b;
  e.height = h;
  e.flangeWidth[0] = w1;
  e.flangeWidth[1] = w2;
  e.contact = b + w1 + w2;
}

double WidthCorrectedWinkler(double k, double B) {
  // The floor at 30 cm keeps the factor from rising above 1 and avoids dividing by a zero width. A
  // width of 120 cm gives f = 150 / 240 = 0.625 and so 0.39 k; very wide beams approach k / 4.
  const double b = std::max(B, 30.0);
  const double f = (b + 30.0) / (2.0 * b);
  return k * f * f;
}

double FootingWinkler(double k, double a, double b) { return WidthCorrectedWinkler(k, std::min(a, b)); }

void WinklerSeriesTerms(double m, double out[6]) {
  // e equals g L^4 / EI. At e = 0 the constants 2, 1, 3, 3, 6, 6 times 2EI/L reproduce the
  // ordinary beam's 4EI/L, 2EI/L, 6EI/L^2 and 12EI/L^3.
  const double e = 4.0 * m * m * m * m, e2 = e * e;
  out[0] = 2.0 + e / 210.0 - 8.1e-6 * e2;
  out[1] = 1.0 - e / 280.0 + 0.0000785 * e2;
  out[2] = 3.0 + 11.0 * e / 420.0 + 0.0000383 * e2;
  out[3] = 3.0 - 13.0 * e / 840.0 + 0.0000361 * e2;
  out[4] = 6.0 + 13.0 * e / 70.0 + 0.0001824 * e2;
  out[5] = 6.0 - 9.0 * e / 140.0 + 0.0001648 * e2;
}

void WinklerExactTerms(double m, double out[6]) {
  const double sh = std::sinh(m), ch = std::cosh(m), sn = std::sin(m), cs = std::cos(m);
  // Q shrinks like 4 m^4 / 3, to about 2e-7 at m = 0.02, and is a difference of numbers near 1;
  // below that the exact forms lose their digits and WinklerTerms takes the series.
  const double Q = std::cosh(2.0 * m) + std::cos(2.0 * m) - 2.0;
  const double m2 = m * m, m3 = m2 * m;
  out[0] = m * (std::sinh(2.0 * m) - std::sin(2.0 * m)) / Q;
  out[1] = 2.0 * m * (ch * sn - sh * cs) / Q;
  out[2] = m2 * (std::cosh(2.0 * m) - std::cos(2.0 * m)) / Q;
  out[3] = 4.0 * m2 * sn * sh / Q;
  out[4] = 2.0 * m3 * (std::sinh(2.0 * m) + std::sin(2.0 * m)) / Q;
  out[5] = 4.0 * m3 * (ch * sn + sh * cs) / Q;
}

// The terms that couple the two ends die out with length, so out[1], out[3] and out[5] become 0
// and each end acts as that of a half-infinite beam.
void WinklerLongTerms(double m, double out[6]) {
  out[0] = m;
  out[1] = 0.0;
  out[2] = m * m;
  out[3] = 0.0;
  out[4] = 2.0 * m * m * m;
  out[5] = 0.0;
}

void WinklerTerms(double m, double out[6]) {
  if (m <= 0.02)
    WinklerSeriesTerms(m, out);
  else if (m < 100.0)
    WinklerExactTerms(m, out);
  else
    WinklerLongTerms(m, out);
}

FoundationBeamTerms WinklerBeamStiffness(const FoundationElement& e, double kLevel, double qp, double qv,
                                         double gamma) {
  FoundationBeamTerms r;
  const double kB = WidthCorrectedWinkler(kLevel, e.contact);
  const double k1 = e.flangeWinkler[0] != 0.0 ? e.flangeWinkler[0] : kB;
  const double k2 = e.flangeWinkler[1] != 0.0 ? e.flangeWinkler[1] : kB;
  // Each flange may rest on soil with its own constant; a zero there means the beam's
  // width-corrected one. The clamp keeps g from going negative, which would make the fourth root
  // below not a number.
  r.g = std::max(0.0, k1 * e.flangeWidth[0] + k2 * e.flangeWidth[1] + kB * e.web);
  // A beam without bending stiffness would make the matrix and the line
  // meaningless; the data check does not let one through, this keeps the
  // arithmetic finite all the same.
  r.EI = std::max(e.modulus * e.inertia, 1e-6);
  r.lambda = std::pow(r.g / (4.0 * r.EI), 0.25);
  r.B = e.contact;
  r.L = std::max(e.lengthMm, 10) * 0.1;
  const double L = r.L, m = r.lambda * L;
  double f[6];
  WinklerTerms(m, f);
  const double e2 = 2.0 * r.EI / L;
  r.t[0] = e2 * f[0];
  r.t[1] = e2 * f[1];
  r.t[2] = e2 * f[2] / L;
  r.t[3] = e2 * f[3] / L;
  r.t[4] = e2 * f[4] / (L * L);
  r.t[5] = e2 * f[5] / (L * L);
  // Only the soil's share of the shear term is kept, by taking off the ordinary beam's 6. It is 0
  // without soil, and BeamStiffness6 builds the twisting stiffness from it.
  r.t[6] = e2 * (f[4] - 6.0) / (L * L);
  double shear = 0.5, moment = 1.0 / 6.0;
  ClampedLoadRatios(m, shear, moment);
  r.loadShear = shear * L;
  r.loadMoment = moment * L * L / 2.0;
  r.loadP = qp * 0.01;
  r.loadV = qv * 0.01;
  if (r.g > 0.0) {
    r.wp = r.loadP / r.g;
    r.wv = r.loadV / r.g;
  }
  r.pg = r.B > 0.0 ? e.area * gamma / r.B : 0.0;
  return r;
}

namespace {

// K := T^T Kl T with T turning (w, phi, psi) of each node into (w, rotation
// 1, rotation 2): phi = c r1 + s r2, psi = s r1 - c r2.
void TurnToGlobal(const double Kl[6][6], double c, double s, double K[6][6]) {
  double T[6][6] = {};
  for (int n = 0; n < 2; ++n) {
    const int o = 3 * n;
    T[o][o] = 1.0;
    T[o + 1][o + 1] = c;
    T[o + 1][o + 2] = s;
    T[o + 2][o + 1] = s;
    T[o + 2][o + 2] = -c;
  }
  double KT[6][6];
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      double v = 0.0;
      for (int k = 0; k < 6; ++k) v += Kl[i][k] * T[k][j];
      KT[i][j] = v;
    }
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      double v = 0.0;
      for (int k = 0; k < 6; ++k) v += T[k][i] * KT[k][j];
      K[i][j] = v;
    }
}

void Symmetrise(double K[6][6]) {
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < i; ++j) K[i][j] = K[j][i];
}

}  // namespace

void BeamStiffness6(const FoundationElement& e, const FoundationBeamTerms& r, double K[6][6]) {
  double Kl[6][6] = {};
  const double* t = r.t;
  // Only the upper triangle is filled; Symmetrise copies it down, and it has to run before the
  // turn, which reads the full matrix.
  Kl[0][0] = t[4], Kl[0][1] = t[2], Kl[0][3] = -t[5], Kl[0][4] = t[3];
  Kl[1][1] = t[0], Kl[1][3] = -t[3], Kl[1][4] = t[1];
  Kl[3][3] = t[4], Kl[3][4] = -t[2];
  Kl[4][4] = t[0];
  const double twist = t[6] * r.B * r.B / 48.0;
  Kl[2][2] = Kl[5][5] = twist;
  Symmetrise(Kl);
  TurnToGlobal(Kl, e.cosA, e.sinA, K);
}

void StubStiffness6(const FoundationElement& e, double K[6][6]) {
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) K[i][j] = 0.0;
  const double a = e.stubAxial, c1 = e.stubBending[0], c2 = e.stubBending[1];
  const double c = e.cosA, s = e.sinA;
  // The two bending stiffnesses are turned from the column line's planes to X and Y. With c = 1
  // and s = 0 they stay c1 and c2, with c = 0 and s = 1 they change places, and the coupling r12
  // vanishes in both cases or when c1 = c2.
  const double r11 = c * c * c1 + s * s * c2, r22 = s * s * c1 + c * c * c2, r12 = c * s * (c1 - c2);
  K[0][0] = K[3][3] = a;
  K[0][3] = -a;
  for (int n = 0; n < 2; ++n) {
    const int o = 3 * n;
    K[o + 1][o + 1] = 4.0 * r11;
    K[o + 2][o + 2] = 4.0 * r22;
    K[o + 1][o + 2] = 4.0 * r12;
  }
  K[1][4] = 2.0 * r11;
  K[2][5] = 2.0 * r22;
  K[1][5] = K[2][4] = 2.0 * r12;
  Symmetrise(K);
}

void BeamLoadVector(const FoundationElement& e, const FoundationBeamTerms& r, double q, double out[6]) {
  const double V = q * r.loadShear, M = q * r.loadMoment;
  // Local (w, phi, psi) per node: (V, M, 0) and (V, -M, 0), turned.
  out[0] = V;
  out[1] = e.cosA * M;
  out[2] = e.sinA * M;
  out[3] = V;
  out[4] = -e.cosA * M;
  out[5] = -e.sinA * M;
}

WinklerStation WinklerStationFunctions(double x, double g, double EI) {
  WinklerStation f{};
  const double r = g / EI;
  const double lambda = std::pow(r / 4.0, 0.25);
  const double u = lambda * x;
  if (u < kSeriesStation) {
    const double x2 = x * x, x3 = x2 * x, x4 = x2 * x2;
    // F1 .. F4 are series in -g x^4 / EI. With g = 0 lambda is 0, so this branch is taken and the
    // divisions by lambda and g further down are not reached; G4 and G1 then become x^3 / 6EI and
    // x^4 / 24EI.
    const double c = -r * x4;
    f.F1 = QuarticSeries(c, 0);
    f.F2 = x * QuarticSeries(c, 1);
    f.F3 = x2 * QuarticSeries(c, 2);
    const double s3 = x3 * QuarticSeries(c, 3);
    f.F4 = r * s3;
    f.G4 = s3 / EI;
    f.G1 = x4 * QuarticSeries(c, 4) / EI;
    return f;
  }
  const double sh = std::sinh(u), ch = std::cosh(u), sn = std::sin(u), cs = std::cos(u);
  f.F1 = ch * cs;
  f.F2 = (ch * sn + sh * cs) / (2.0 * lambda);
  f.F3 = sh * sn / (2.0 * lambda * lambda);
  f.F4 = lambda * (ch * sn - sh * cs);
  f.G4 = f.F4 / g;
  f.G1 = (1.0 - f.F1) / g;
  return f;
}

BeamEndForces FoundationBeamEndForces(const FoundationBeamTerms& r, double wA, double thetaA, double wB,
                                      double thetaB, double q) {
  const double* t = r.t;
  BeamEndForces out;
  // These are the first two rows of the local matrix in BeamStiffness6 times the end movements,
  // less the clamped-end forces of the load. The signs must stay in step with that matrix and with
  // BeamLoadVector.
  out.V = t[4] * wA + t[2] * thetaA - t[5] * wB + t[3] * thetaB - q * r.loadShear;
  out.M = t[2] * wA + t[0] * thetaA - t[3] * wB + t[1] * thetaB - q * r.loadMoment;
  return out;
}

BeamStationValues FoundationBeamStation(const FoundationBeamTerms& r, const WinklerStation& f, double wA,
                                        double thetaA, const BeamEndForces& end, double q) {
  BeamStationValues v;
  const double g = r.g, EI = r.EI;
  // At x = 0 F1 is 1 and the other functions are 0, so the line starts from wA, end.M and -end.V:
  // the shear along the beam has the opposite sign to the end force. Using G4 and G1 instead of
  // dividing by g keeps the settlement finite without soil.
  v.settlement = wA * f.F1 + thetaA * f.F2 - end.M * f.F3 / EI + end.V * f.G4 + q * f.G1;
  const double line = g * v.settlement;  // kg/cm under the beam
  v.pressure = r.B > 0.0 ? line / r.B : 0.0;
  v.moment = g * wA * f.F3 - q * f.F3 + EI * thetaA * f.F4 + end.M * f.F1 - end.V * f.F2;
  v.shear = g * wA * f.F2 - q * f.F2 + g * thetaA * f.F3 - end.M * f.F4 - end.V * f.F1;
  return v;
}
