// The solvers' common kernels' vocabulary: four doubles handled as one value
// (unaligned loads and stores through memcpy keep the code free of alignment
// assumptions), and the attributes that make an AVX2 copy of a kernel beside
// the plain one. The factors of K take the AVX2 copy on every x86-64 that has
// it, so that their results do not depend on which processor runs them.
#ifndef PELSAR_ANALYSIS_SOLVER_LANES_H
#define PELSAR_ANALYSIS_SOLVER_LANES_H

#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && defined(__linux__)
#define PELSAR_SIMD_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define PELSAR_SIMD_CLONES
#endif
#if defined(__GNUC__)
#define PELSAR_INLINE inline __attribute__((always_inline))
#else
#define PELSAR_INLINE inline
#endif

namespace solver_lanes {

#if defined(__GNUC__)
typedef double Lanes __attribute__((vector_size(32)));
PELSAR_INLINE Lanes LoadLanes(const double* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
PELSAR_INLINE void StoreLanes(double* p, Lanes v) { std::memcpy(p, &v, sizeof v); }
PELSAR_INLINE Lanes Broadcast(double x) { return Lanes{x, x, x, x}; }
PELSAR_INLINE double SumLanes(Lanes v) { return (v[0] + v[1]) + (v[2] + v[3]); }
PELSAR_INLINE Lanes ZeroLanes() { return Lanes{0.0, 0.0, 0.0, 0.0}; }
#else
struct Lanes {
  double v[4];
};
inline Lanes LoadLanes(const double* p) {
  Lanes l;
  std::memcpy(l.v, p, sizeof l.v);
  return l;
}
inline Lanes& operator+=(Lanes& a, const Lanes& b) {
  for (int i = 0; i < 4; ++i) a.v[i] += b.v[i];
  return a;
}
inline Lanes operator*(const Lanes& a, const Lanes& b) {
  Lanes r;
  for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] * b.v[i];
  return r;
}
inline double SumLanes(const Lanes& l) { return (l.v[0] + l.v[1]) + (l.v[2] + l.v[3]); }
inline Lanes ZeroLanes() { return Lanes{{0.0, 0.0, 0.0, 0.0}}; }
#endif

}  // namespace solver_lanes

#endif
