// The profile (skyline) solver of every symmetric system of the analysis: the
// 3D frame, the slab load transfer, the foundation beams, the raft, the modal
// solver and the storey torsion properties.
//
// A matrix is an array of SkylineRow, one per equation, owned by the model
// that uses it. The model zeroes the row headers, lets NumberEquations fill
// the heights, then calls AllocSkyline. Row i stores the lower-triangle
// entries of columns i - height .. i, the diagonal last. After
// FactorizeSkyline the same storage holds K = L D L^T: the unit lower
// triangle L row-wise off the diagonal, D on the diagonal.
//
// The functions own nothing and keep no state between calls.
#pragma once

#include <cstddef>
#include <cstdint>

struct SkylineRow {
  double* values;  // height + 1 doubles; entry (i, j) at height - i + j
  int32_t height;  // entries left of the diagonal
};

// A pivot whose magnitude falls below this during the factorization is
// replaced by kReplacedPivot, which pins that equation's solution to
// practically zero instead of stopping the solution.
constexpr double kSmallPivot = 1e-8;
constexpr double kReplacedPivot = 1e32;

// A zeroed block of `bytes` bytes for the large arrays of the analysis (the
// frame's element arrays, the eigen solver's basis), kept as the profile
// is: a block of many megabytes is mapped in huge pages where the system
// has them (fresh pages come zeroed: nothing is written twice, and the
// pages are taken two megabytes at a time rather than four kilobytes).
// Null when the memory cannot be had. ReleaseZeroedBlock takes null.
void* AllocateZeroedBlock(size_t bytes);
void ReleaseZeroedBlock(void* block);

// Allocates the rows of `count` equations from their heights, every value 0.
// The whole profile is one allocation, reached through row 0; the row
// pointers point into it. False when the memory cannot be had (nothing is
// allocated then); FreeSkyline releases what a call left.
bool AllocSkyline(SkylineRow* matrix, int32_t count);
// Releases the profile and sets every row pointer of the `count` rows to
// null (the header array belongs to the caller).
void FreeSkyline(SkylineRow* matrix, int32_t count);
// Sets every value of every allocated row to 0.
void ClearSkyline(SkylineRow* matrix, int32_t count);
// Adds `value` to entry (i, j) when i >= j; nothing when i < j (entries above
// the diagonal are not stored: the caller adds each symmetric pair once).
// Column j must lie inside row i's profile.
void AddToSkyline(SkylineRow* matrix, int32_t j, int32_t i, double value);
// Entry (i, j) of the symmetric matrix, i and j in either order; the smaller
// index must lie inside the row of the larger.
double GetSkylineEntry(const SkylineRow* matrix, int32_t i, int32_t j);
// Replaces every diagonal entry that is exactly 0 by 1e20; returns how many.
int32_t FixZeroDiagonals(SkylineRow* matrix, int32_t count);

// Renumbers the nodes to reduce the profile (reverse Cuthill-McKee per
// connected part, from a pseudo-peripheral node found by the George-Liu
// search or one of a few nodes beside it, whichever gives the smallest
// profile), numbers the equations and writes every row's height.
//
// `elements` holds four int32 per element: first node, second node, first
// extra DOF, second extra DOF (the extra DOFs are read only when
// `extraDofCount` is not 0). `codes` holds nodeCount * dofPerNode +
// extraDofCount values, node-major: on input 1 suppressed, anything else
// free; on output every DOF's number: free DOFs 0 .. neq - 1, suppressed
// ones counted down from the total - 1. A node that no element touches gets
// no equation. `matrix` needs at least the total count of zeroed headers.
//
// Returns neq (also through `equationCount`); 0 when the work memory cannot
// be had.
int32_t NumberEquations(SkylineRow* matrix, const int32_t* elements, int32_t nodeCount,
                        int32_t dofPerNode, int32_t elementCount, int32_t extraDofCount,
                        int32_t* equationCount, int32_t* codes);

// In-place L D L^T factorization. A pivot with |D| < kSmallPivot (negative
// ones beyond it pass unchanged) becomes kReplacedPivot; returns how many
// were replaced. Advances the progress bar about 20 times, by `count` steps
// in all.
int32_t FactorizeSkyline(SkylineRow* matrix, int32_t count);

// A symmetric profile matrix given row by row.
class SkylineRowSource {
 public:
  virtual ~SkylineRowSource() = default;
  // Fills row `row`: `values` holds the row's height + 1 entries (columns
  // row - height .. row), all 0 on entry. False when the row cannot be
  // formed.
  virtual bool Row(int32_t row, double* values) = 0;
};

// The number of negative pivots of the L D L^T factorization of the
// symmetric profile matrix of `count` rows with the given heights (by
// Sylvester's law its number of negative eigenvalues), pivots below
// kSmallPivot replaced as FactorizeSkyline replaces them. `source` gives the
// rows one after another; only the rows a later row still reaches are held
// (a window of about the largest bandwidth squared) and no factor is kept.
// -1 when the memory cannot be had or a row cannot be formed.
int32_t CountNegativePivots(const int32_t* heights, int32_t count, SkylineRowSource& source);

// Overwrites b (length >= count) with K^-1 b; returns b^T K^-1 b.
double SolveSkyline(const SkylineRow* matrix, int32_t count, double* b);
// Overwrites each of the `vectors` vectors b[v] (length >= count) with
// K^-1 b[v], reading the profile once for every few of them (the solves are
// bound by the memory traffic of the profile). Each result, and its energy
// b^T K^-1 b in energies[v] when energies is not null, equals SolveSkyline's
// on that vector alone.
void SolveSkylineMany(const SkylineRow* matrix, int32_t count, double* const* b, int32_t vectors,
                      double* energies);

// Sum of x[k] y[k] for k < n (n >= 1), accumulated in extended precision.
long double DotProduct(const double* x, const double* y, int32_t n);
