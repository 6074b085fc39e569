// The resisting moment of a reinforced-concrete rectangle (or circle) under an axial
// force by the textbook ultimate-limit-state rules (DM 2008 §4.1.2.1.2), for
// the column tests to compare the program's against. Written apart from the
// program's section code on purpose: the concrete law integrated over thin
// strips, every bar at its own depth, the strain plane found by bisection.
//
// - plane sections; concrete parabola-rectangle, sigma = fcd (2 e/ec2 -
//   (e/ec2)^2) up to ec2, fcd up to ecu, nothing in tension;
// - steel elastic-perfectly plastic, sigma = Es e within +-fyd;
// - the ultimate strain planes, in the order of a growing axial force: the
//   deepest bar at -esu with the compressed edge from -esu (uniform
//   tension) to ecu; then the edge at ecu with the neutral axis down to the
//   far edge; then the plane turning about the point at (1 - ec2/ecu) h at
//   ec2 up to the uniform ec2.
// Units mm, mm2, kg, kg/mm2; strains compression positive; depths from the
// compressed edge.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace textbook_column {

struct Bar {
  double depth;  // from the compressed edge
  double area;
};

struct Materials {
  double fcd, fyd, Es, ec2, ecu, esu;
};

// A rectangle b x h, or with `circle` a circle of diameter h.
struct Section {
  double b, h;
  std::vector<Bar> bars;
  bool circle = false;
};

// Axial force (compression positive) and moment about mid-depth (positive
// when the compressed edge is compressed) of the plane e(y) = top + slope y.
inline double PlaneForce(const Section& s, const Materials& m, double top, double slope, double* moment) {
  const int strips = 2000;
  double N = 0, M = 0;
  for (int i = 0; i < strips; ++i) {
    const double y = (i + 0.5) * s.h / strips;
    const double e = top + slope * y;
    double sigma = 0;
    if (e > 0) sigma = e >= m.ec2 ? m.fcd : m.fcd * (2 * e / m.ec2 - (e / m.ec2) * (e / m.ec2));
    const double width = s.circle ? 2 * std::sqrt(std::max(0.0, y * (s.h - y))) : s.b;
    const double F = sigma * width * s.h / strips;
    N += F;
    M += F * (s.h / 2 - y);
  }
  for (const Bar& bar : s.bars) {
    const double e = top + slope * bar.depth;
    const double sigma = std::max(-m.fyd, std::min(m.fyd, m.Es * e));
    N += sigma * bar.area;
    M += sigma * bar.area * (s.h / 2 - bar.depth);
  }
  *moment = M;
  return N;
}

// The plane of parameter t in [0, 4] (see above).
inline void UltimatePlane(const Section& s, const Materials& m, double t, double* top, double* slope) {
  double d = 0;
  for (const Bar& bar : s.bars) d = std::max(d, bar.depth);
  if (t < 1) {  // deepest bar at -esu, edge from -esu to 0
    *top = -m.esu * (1 - t);
    *slope = (-m.esu - *top) / d;
  } else if (t < 2) {  // deepest bar at -esu, edge from 0 to ecu
    *top = m.ecu * (t - 1);
    *slope = (-m.esu - *top) / d;
  } else if (t < 3) {  // edge at ecu, neutral axis from d ecu / (ecu + esu) to h
    const double x2 = d * m.ecu / (m.ecu + m.esu);
    const double x = x2 + (t - 2) * (s.h - x2);
    *top = m.ecu;
    *slope = -m.ecu / x;
  } else {  // about the point at (1 - ec2/ecu) h, far edge from 0 to ec2
    const double yc = (1 - m.ec2 / m.ecu) * s.h;
    const double bottom = std::min(t - 3, 1.0) * m.ec2;
    *slope = (bottom - m.ec2) / (s.h - yc);
    *top = m.ec2 - *slope * yc;
  }
}

// |MRd| at axial force N: bisection on the plane parameter (the internal
// force grows with it), 80 halvings.
inline double ResistingMoment(const Section& s, const Materials& m, double N) {
  auto force = [&](double t, double* M) {
    double top, slope;
    UltimatePlane(s, m, t, &top, &slope);
    return PlaneForce(s, m, top, slope, M);
  };
  double lo = 0, hi = 4, M;
  for (int i = 0; i < 80; ++i) {
    const double mid = 0.5 * (lo + hi);
    (force(mid, &M) < N ? lo : hi) = mid;
  }
  force(0.5 * (lo + hi), &M);
  return std::fabs(M);
}

}  // namespace textbook_column
