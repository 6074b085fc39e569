#include "analysis/seismic/modal_combination.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/fields.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"

namespace {

// Records in use that the tables hold.
int RecordCount() {
  const int inUse = std::max<int>(Dimensions.seismicCases, 0);
  return std::min(inUse, static_cast<int>(LoadSlotTables.seismicCases.size()));
}

// The load case of a record, -1 when it is none of the analysis.
int RecordSlot(const SeismicCaseRecord& r) { return r.slot >= 0 && r.slot < Dimensions.nlc ? r.slot : -1; }

// The scale of a record's values for a spectrum selector.
double SelectorFactor(const SeismicCaseRecord& r, int selector) {
  if (selector == 0) return 1.0;
  if (selector < 0 || selector > 2 || r.factor[0] == 0.0) return 0.0;
  return r.factor[selector] / r.factor[0];
}

double Correlation(int i, int j) {
  const auto& m = LoadSlotTables.modalCorrelation;
  if (i < 0 || j < 0 || static_cast<size_t>(i) >= m.size() || static_cast<size_t>(j) >= m[i].size())
    return i == j ? 1.0 : 0.0;
  return m[i][j];
}

// Room for the records of one combination: the modes requested are at most a
// few hundred.
constexpr int kMaxRecords = 512;

// The scaled value of every record in use (at most kMaxRecords), 0 where the
// slot is unknown; returns their number.
template <typename T>
int ScaledValues(int selector, const T* values, double* out) {
  const int n = std::min(RecordCount(), kMaxRecords);
  for (int i = 0; i < n; ++i) {
    const SeismicCaseRecord& r = LoadSlotTables.seismicCases[i];
    const int slot = RecordSlot(r);
    out[i] = slot < 0 || !values ? 0.0 : static_cast<double>(values[slot]) * SelectorFactor(r, selector);
  }
  return n;
}

bool IsModeRecord(int i) { return LoadSlotTables.seismicCases[i].slot >= LoadSlotLayout.firstMode; }

// Sum of squares, and the cross terms when the quadratic combination is in
// force: absolute products (signed = false) or signed ones.
void SumTerms(const double* e, int n, bool signedTerms, double& squares, double& cross) {
  squares = 0.0;
  cross = 0.0;
  for (int i = 0; i < n; ++i) squares += e[i] * e[i];
  if (!CqcInForce()) return;
  for (int i = 0; i < n; ++i) {
    if (!IsModeRecord(i) || e[i] == 0.0) continue;
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      const double p = e[i] * e[j];
      cross += (signedTerms ? p : std::fabs(p)) * Correlation(i, j);
    }
  }
}

// The sum of squares plus the cross terms of one response.
template <typename T>
double CombinedSquare(int selector, const T* values, bool signedTerms) {
  double e[kMaxRecords];
  const int n = ScaledValues(selector, values, e);
  double squares, cross;
  SumTerms(e, n, signedTerms, squares, cross);
  return squares + cross;
}

}  // namespace

double CqcCorrelation(double periodJ, double periodI, double damping) {
  if (periodJ == periodI) return 1.0;
  if (!(periodJ > 0.0) || !(periodI > 0.0)) return 0.0;
  const double r = periodJ / periodI;
  const double x2 = damping * damping;
  const double den = (1.0 - r * r) * (1.0 - r * r) + 4.0 * x2 * r * (1.0 + r) * (1.0 + r);
  if (!(den > 0.0)) return 0.0;
  return 8.0 * x2 * (1.0 + r) * std::pow(r, 1.5) / den;
}

double CqcCorrelation(double periodJ, double periodI) {
  return CqcCorrelation(periodJ, periodI, ProjectParameters.viscousDamping / 100.0);
}

bool CqcInForce() { return ProjectParameters.modalCombination != 0 && ProjectParameters.analysisKind == 1; }

void BuildModalCorrelationMatrix() {
  auto& m = LoadSlotTables.modalCorrelation;
  const auto& records = LoadSlotTables.seismicCases;
  const int size = static_cast<int>(m.size());
  for (auto& row : m) std::fill(row.begin(), row.end(), 0.0);
  const bool cqc = CqcInForce();
  const int n = std::min<int>(size, static_cast<int>(records.size()));
  for (int i = 0; i < n; ++i) {
    if (static_cast<size_t>(i) < m[i].size()) m[i][i] = 1.0;
    if (!cqc || records[i].slot < LoadSlotLayout.firstMode) continue;
    for (int j = i + 1; j < n; ++j) {
      const double rho = CqcCorrelation(records[j].period[0], records[i].period[0]);
      if (static_cast<size_t>(j) < m[i].size()) m[i][j] = rho;
      if (static_cast<size_t>(i) < m[j].size()) m[j][i] = rho;
    }
  }
}

namespace {

// The square root of the combined square, 0 when it is not positive.
template <typename T>
double CombinedRoot(int selector, const T* values, bool signedTerms) {
  const double sum = CombinedSquare(selector, values, signedTerms);
  return sum > 0.0 ? std::sqrt(sum) : 0.0;
}

}  // namespace

int32_t CombineModalResponse(int selector, const int32_t* values) {
  return RoundToInt(CombinedRoot(selector, values, false));
}

double CombineModalResponseMagnitude(int selector, const double* values) {
  return CombinedRoot(selector, values, false);
}

double CombineModalResponseSigned(int selector, const double* values) { return CombinedRoot(selector, values, true); }

void CombineModalResponseWithCompanions(int selector, int32_t& first, int32_t& second, int32_t& leading,
                                        const int32_t* firstValues, const int32_t* secondValues,
                                        const int32_t* leadingValues) {
  double c[kMaxRecords], a[kMaxRecords], b[kMaxRecords];
  const int n = ScaledValues(selector, leadingValues, c);
  ScaledValues(selector, firstValues, a);
  ScaledValues(selector, secondValues, b);
  double squares, cross;
  SumTerms(c, n, false, squares, cross);
  double sa = 0.0, sb = 0.0;
  const double amplitude = std::sqrt(squares);
  if (amplitude > 0.0) {
    for (int i = 0; i < n; ++i) {
      sa += c[i] * a[i];
      sb += c[i] * b[i];
    }
    sa /= amplitude;
    sb /= amplitude;
  }
  first = RoundToInt(sa);
  second = RoundToInt(sb);
  const double sum = squares + cross;
  leading = sum > 0.0 ? RoundToInt(std::sqrt(sum)) : 0;
}
