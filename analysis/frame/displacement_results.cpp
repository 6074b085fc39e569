/*
 * Turns the solved displacements of the 3D frame into interstorey slips and column-line
 * displacements, and checks both against the limits of each limit state. The two storing methods
 * reduce every load case to integers in millionths and keep, per level, the static conditions
 * followed by the three seismic combinations. The compute functions read such a row back, scale
 * its seismic value for the limit state and return the largest and smallest combination as
 * absolute values. The final check goes through states, objects and levels with them, so the rows
 * must be stored first; a missing row reads as zero demand. Everything passes through the shared
 * LoadSlotTables and CheckSummaryTable.
 */
#include "analysis/frame/displacement_results.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/frame/result_slots.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/modal_combination.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/combination_factors.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"

namespace {

// A negative count would turn into a huge row stride once cast to size_t, so it counts as no
// static conditions.
int StaticConditionCount() { return std::max<int>(Dimensions.nlod, 0); }

// The seismic combinations SLV, SLD, SLO of one response over the cases; 0
// without a seismic zone, and SLD and SLO 0 without the limit states of the
// 2008 code.
void SeismicCombinations(const int32_t* values, int32_t out[3]) {
  // Cleared before the early return because the callers copy all three values into their rows
  // whatever the seismic settings are.
  out[0] = out[1] = out[2] = 0;
  if (ProjectParameters.seismicZone == 0) return;
  out[0] = CombineModalResponse(0, values);
  if (ProjectParameters.seismicLimitStates != 0) {
    out[1] = CombineModalResponse(1, values);
    out[2] = CombineModalResponse(2, values);
  }
}

// A displacement of a node's DOF; a restrained DOF does not move.
double Dof(const double* u, const int32_t* eq, int k, int32_t F) {
  return eq && eq[k] >= 0 && eq[k] < F ? u[eq[k]] : 0.0;
}

// Permanent values are summed with their partial factors, then each variable condition is tried as
// the leading one. For example, with a permanent 100 at 1.3 and variables 50 and 20 at 1.5, with
// psi 1 when leading and 0.7 otherwise: the first leading gives 75 + 21 = 96, the second 52.5 + 30
// = 82.5, so the largest combination is 130 + 96 = 226 before the seismic part. values holds n + 1
// entries, the seismic one last; factors, when given, needs the same room.
double Combine(const LimitStateRecord& state, const LoadConditionRecord* conditions, int n, const double* values,
               double* factors, bool largest) {
  // A value is adverse when it pushes the combination the way it is sought.
  auto adverse = [&](double v) { return largest ? v > 0 : v < 0; };
  auto partial = [&](int kind, double v) {
    return adverse(v) ? AdverseLoadFactor(state, kind) : FavourableLoadFactor(state, kind);
  };
  auto variable = [&](int kind) { return kind == LoadClassAnthropic || kind == LoadClassNatural; };
  // Each condition's class and factors looked up once: the variable ones'
  // partial factor and their psi as the leading action and as another.
  // (On the stack for any count a building holds; more only from damaged
  // data.)
  int variableBuffer[kMaxCombinedConditions];
  double factorBuffer[3 * kMaxCombinedConditions];
  std::vector<int> variableSpill;
  std::vector<double> factorSpill;
  int* variables = variableBuffer;
  double* side = factorBuffer;
  if (n > kMaxCombinedConditions) {
    variableSpill.resize(static_cast<size_t>(n));
    factorSpill.resize(3 * static_cast<size_t>(n));
    variables = variableSpill.data();
    side = factorSpill.data();
  }
  // The three parts share one buffer, spaced by kMaxCombinedConditions on the stack and by n in
  // the spill, which matches the size of each.
  double* lead = side + std::max(n, static_cast<int>(kMaxCombinedConditions));
  double* other = lead + std::max(n, static_cast<int>(kMaxCombinedConditions));
  int variableCount = 0;
  double permanent = 0.0;
  for (int s = 0; s < n; ++s) {
    if (factors) factors[s] = 0.0;
    const int kind = LoadConditionKind(conditions[s]);
    if (variable(kind)) {
      variables[variableCount++] = s;
      side[s] = partial(kind, values[s]);
      lead[s] = GetCombinationFactor(state, conditions[s], true);
      other[s] = GetCombinationFactor(state, conditions[s], false);
    }
    // Variable conditions are already recorded above, and a condition of any other class adds
    // nothing and keeps the factor 0 set at the top of the loop.
    if (kind != LoadClassPermanent) continue;
    const double f = partial(kind, values[s]);
    if (factors) factors[s] = f;
    permanent += f * values[s];
  }
  // Starting from 0 means that the variable conditions enter only when some choice of the leading
  // one pushes the result the sought way. Otherwise leading stays -1 and their factors stay 0.
  double best = 0.0;
  int leading = -1;
  for (int vb = 0; vb < variableCount; ++vb) {
    const int b = variables[vb];
    double sum = 0.0;
    for (int vc = 0; vc < variableCount; ++vc) {
      const int c = variables[vc];
      sum += side[c] * (c == b ? lead[c] : other[c]) * values[c];
    }
    if (largest ? sum > best : sum < best) {
      best = sum;
      leading = b;
    }
  }
  if (factors && leading >= 0)
    for (int vc = 0; vc < variableCount; ++vc) {
      const int c = variables[vc];
      factors[c] = side[c] * (c == leading ? lead[c] : other[c]);
    }
  // seismicFactor is a percentage, and the seismic value is added for the largest and subtracted
  // for the smallest combination, since it may act in either direction.
  const double seismic = (largest ? 1.0 : -1.0) * state.seismicFactor / 100.0;
  if (factors) factors[n] = seismic;
  return permanent + best + seismic * values[n];
}

// A stiffness reduction (hundredths) as a factor; none when not set.
double Reduction(int16_t pct) { return pct > 0 ? pct / 100.0 : 1.0; }

// The SLV ductility demand factor min(mu, 5q - 4) of the displacements.
double DuctilityFactor() {
  const ProjectParametersRecord& p = ProjectParameters;
  const double q = std::max(p.spectrumFactors[2 * SeismicSLV] / 100.0, 1.0);
  const double tc = p.spectrumPeriods[SeismicSLV * 6 + 1] / 100.0;
  // Without seismic cases the period counts as 0 and is then raised to 0.01, which keeps tc / t1
  // finite.
  double t1 = LoadSlotTables.seismicCases.empty() ? 0.0 : LoadSlotTables.seismicCases[0].period[0];
  t1 = std::max(t1, 0.01);
  // With q = 3, tc = 0.5 and t1 = 0.25, mu is 1 + 2 * 2 = 5 and stands; at t1 = 0.05 it would be
  // 21, and the cap 5q - 4 brings it down to 11.
  const double mu = t1 >= tc ? q : 1.0 + (q - 1.0) * tc / t1;
  return std::min(mu, 5.0 * q - 4.0);
}

// How a limit state takes the stored seismic combinations: the column (0
// SLV, 1 SLD, 2 SLO), its multiplier and the divisor of the result.
// Displacements: nine times under the 1996 codes (over the SLV reduction
// and 1.5 for the ultimate state); drifts: 0.05 x the protection
// coefficient - 3 over the SLV reduction there. SLV: the ductility factor
// over the SLV reduction; SLD and SLO their own column over their own
// reduction; any other state the SLV combination.
void SeismicScaling(int state, bool drift, int& column, double& factor, double& divisor) {
  const ProjectParametersRecord& p = ProjectParameters;
  column = 0;
  factor = 1.0;
  divisor = 1.0;
  switch (state) {
    case LimitStateUltimate:
    case LimitStateAllowable:
      // factor scales the seismic value alone, while divisor is applied in MaxMin to the whole
      // combination, static part included. A protection coefficient of 120 gives a drift factor of
      // 6 - 3 = 3, and a reduction of 50 makes it 6.
      factor = drift ? 0.05 * p.protectionCoefficient - 3.0 : 9.0;
      if (drift || state == LimitStateUltimate) factor /= Reduction(p.crackReductionSLV);
      if (state == LimitStateUltimate) divisor = 1.5;
      break;
    case LimitStateSeismicLife: factor = DuctilityFactor() / Reduction(p.crackReductionSLV); break;
    case LimitStateSeismicDamage:
      column = 1;
      factor = 1.0 / Reduction(p.crackReductionSLD);
      break;
    case LimitStateSeismicOperational:
      column = 2;
      factor = 1.0 / Reduction(p.crackReductionSLO);
      break;
    default: break;
  }
}

// The largest and smallest combination of the static values and a seismic
// value, absolute, over the divisor.
void MaxMin(const LimitStateRecord& state, int n, std::vector<double>& values, double seismic, double divisor,
            int32_t out[2]) {
  // The caller fills the first n entries and this overwrites the last one, so one vector can serve
  // several calls. A largest of 300 and a smallest of -450 with divisor 1.5 come out as 200 and
  // 300; the signs are dropped.
  values[static_cast<size_t>(n)] = seismic;
  const LoadConditionRecord* conditions = LoadConditionTable.data();
  out[0] = RoundToInt(std::fabs(CombineSlotsMax(state, conditions, n, values.data(), nullptr)) / divisor);
  out[1] = RoundToInt(std::fabs(CombineSlotsMin(state, conditions, n, values.data(), nullptr)) / divisor);
}

// Row level - 1 of an item's rows of `stride` values; null outside the table.
const int32_t* StoredRow(const std::vector<std::vector<int32_t>>& table, int item, int level, size_t stride) {
  if (item < 0 || static_cast<size_t>(item) >= table.size() || level < 1) return nullptr;
  const std::vector<int32_t>& rows = table[static_cast<size_t>(item)];
  const size_t at = static_cast<size_t>(level - 1) * stride;
  return at + stride <= rows.size() ? rows.data() + at : nullptr;
}

// Combine reads one condition record per static value without testing the index, so the condition
// table must cover the full static count before any combination is made.
bool LimitStatesReady(int state) {
  return state >= 0 && state < kLimitStateCount && LimitStateTable.Capacity() >= kLimitStateCount &&
         LoadConditionTable.Capacity() >= StaticConditionCount();
}

// The exceedance of a limit in percent, at least 1.
int32_t Exceedance(double demand, double limit) {
  // The limit is in hundredths of a percent and the demand in millionths, so limit * 100 is the
  // limit in millionths and the division yields percent directly: demand 6000 against limit 50
  // gives 1000 / 50 = 20. The minimum of 1 keeps a slight excess from being reported as 0.
  return std::max<int32_t>(TruncateToInt((demand - 100.0 * limit) / limit), 1);
}

}  // namespace

double CombineSlotsMax(const LimitStateRecord& state, const LoadConditionRecord* conditions, int n,
                       const double* values, double* factors) {
  return Combine(state, conditions, n, values, factors, true);
}

double CombineSlotsMin(const LimitStateRecord& state, const LoadConditionRecord* conditions, int n,
                       const double* values, double* factors) {
  return Combine(state, conditions, n, values, factors, false);
}

// Each slip is formed case by case from signed displacements and combined afterwards. Combining
// the displacements first would lose their signs, and the difference between two levels would no
// longer be the drift of one case.
void cTelaio3d::StoreSpanSlips() {
  const int n = StaticConditionCount();
  const size_t stride = static_cast<size_t>(n) + 3;
  // All rows are cleared first, so a span or level without a slip record reads as zero and not as
  // the result of an earlier run.
  for (std::vector<int32_t>& rows : LoadSlotTables.spanSlips) std::fill(rows.begin(), rows.end(), 0);
  const int cases = ResultCaseCount(vectorLength);
  std::vector<int32_t> ratios(SlotValueCount(), 0);
  for (int32_t k = 0; k < spanSlipCount && spanSlips; ++k) {
    const SpanSlipRecord& slip = spanSlips[k];
    if (slip.span < 0 || static_cast<size_t>(slip.span) >= LoadSlotTables.spanSlips.size()) continue;
    std::vector<int32_t>& rows = LoadSlotTables.spanSlips[static_cast<size_t>(slip.span)];
    const size_t at = static_cast<size_t>(slip.level - 1) * stride;
    // For a level below 1 the offset has wrapped around, so the level is tested before the offset
    // is used.
    if (slip.level < 1 || at + stride > rows.size()) continue;
    std::fill(ratios.begin(), ratios.end(), 0);
    for (int j = 0; j < cases; ++j) {
      const double* u = LoadSlotTables.displacements[j].data();
      auto along = [&](const int32_t* const ends[2]) {
        double s = 0.0;
        for (int e = 0; e < 2; ++e)
          s += Dof(u, ends[e], 0, equationCount) * slip.direction[0] + Dof(u, ends[e], 1, equationCount) * slip.direction[1];
        return s;
      };
      double S = along(slip.ends);
      if (slip.endsBelow[0] || slip.endsBelow[1]) S -= along(slip.endsBelow);
      // S adds the movements of both ends, hence the doubled height in the divisor. Ends moving
      // 0.6 and 0.8 over ends moving 0.2 and 0.2 give S = 1.0; over a doubled height of 600 that
      // is 1667 millionths. A zero height gives 0.
      ratios[j] = slip.doubleHeight != 0.0 ? RoundToInt(S / slip.doubleHeight * 1e6) : 0;
    }
    int32_t* row = rows.data() + at;
    for (int j = 0; j < n && j < cases; ++j) row[j] = ratios[j];
    SeismicCombinations(ratios.data(), row + n);
  }
}

// A row holds pairs, X then Y: one pair for each static condition, then SLV, SLD and SLO. The
// compute function relies on exactly this layout.
void cTelaio3d::StoreColumnLineDisplacements(int line) {
  const DimensionsRecord& d = Dimensions;
  if (line < 0 || line >= d.nc || !nodes || static_cast<size_t>(line) >= LoadSlotTables.columnLineDisplacements.size())
    return;
  const int n = StaticConditionCount();
  const size_t stride = 2 * static_cast<size_t>(n) + 6;
  std::vector<int32_t>& rows = LoadSlotTables.columnLineDisplacements[static_cast<size_t>(line)];
  const int cases = ResultCaseCount(vectorLength);
  std::vector<int32_t> xs(SlotValueCount(), 0), ys(SlotValueCount(), 0);
  for (int L = topLevel; L >= 1; --L) {
    const size_t at = static_cast<size_t>(L - 1) * stride;
    if (at + stride > rows.size()) continue;
    int32_t* row = rows.data() + at;
    // The row is cleared before the node is looked at, so a level where the line has no used node
    // reads as zero.
    std::fill(row, row + stride, 0);
    const AnalysisNode& node = nodes[static_cast<size_t>(L) * d.nc + line];
    if (!node.used) continue;
    // Dividing a displacement by e gives it in millionths of the node's z: with z = 3000, e is
    // 0.0003 and a displacement of 0.75 becomes about 2500. At z = 0 the loop is skipped and the
    // values stay 0. Unlike the slips, these values are truncated, not rounded.
    const double e = node.z * 0.1 * 1e-6;
    std::fill(xs.begin(), xs.end(), 0);
    std::fill(ys.begin(), ys.end(), 0);
    for (int j = 0; j < cases && e != 0.0; ++j) {
      const double* u = LoadSlotTables.displacements[j].data();
      xs[j] = TruncateToInt(Dof(u, node.eq, 0, equationCount) / e);
      ys[j] = TruncateToInt(Dof(u, node.eq, 1, equationCount) / e);
    }
    for (int j = 0; j < n && j < cases; ++j) {
      row[2 * j] = xs[j];
      row[2 * j + 1] = ys[j];
    }
    int32_t cx[3], cy[3];
    SeismicCombinations(xs.data(), cx);
    SeismicCombinations(ys.data(), cy);
    for (int k = 0; k < 3; ++k) {
      row[2 * n + 2 * k] = cx[k];
      row[2 * n + 2 * k + 1] = cy[k];
    }
  }
}

// The outputs are cleared first and stay 0 when the function returns false. Y comes before X in
// the arguments, the reverse of the order in the stored row, so a swap at a call would go
// unnoticed by the compiler.
bool ComputeColumnLineDisplacement(int line, int state, int level, int32_t y[2], int32_t x[2]) {
  y[0] = y[1] = x[0] = x[1] = 0;
  const int n = StaticConditionCount();
  const size_t stride = 2 * static_cast<size_t>(n) + 6;
  const int32_t* row = StoredRow(LoadSlotTables.columnLineDisplacements, line, level, stride);
  if (!row || !LimitStatesReady(state)) return false;
  int column;
  double factor, divisor;
  SeismicScaling(state, false, column, factor, divisor);
  const LimitStateRecord& s = LimitStateTable[state];
  std::vector<double> values(static_cast<size_t>(n) + 1, 0.0);
  for (int j = 0; j < n; ++j) values[j] = row[2 * j];
  // The seismic pairs start after the static ones: with 3 static conditions and column 1, X is at
  // 2 * 3 + 2 = 8 and Y at 9.
  MaxMin(s, n, values, row[2 * n + 2 * column] * factor, divisor, x);
  for (int j = 0; j < n; ++j) values[j] = row[2 * j + 1];
  MaxMin(s, n, values, row[2 * n + 2 * column + 1] * factor, divisor, y);
  return true;
}

// Works like the displacement version on rows with one value per condition, so the seismic value
// sits at n + column, and the drift rules of SeismicScaling apply.
bool ComputeSpanSlip(int span, int state, int level, int32_t out[2]) {
  out[0] = out[1] = 0;
  const int n = StaticConditionCount();
  const size_t stride = static_cast<size_t>(n) + 3;
  const int32_t* row = StoredRow(LoadSlotTables.spanSlips, span, level, stride);
  if (!row || !LimitStatesReady(state)) return false;
  int column;
  double factor, divisor;
  SeismicScaling(state, true, column, factor, divisor);
  std::vector<double> values(static_cast<size_t>(n) + 1, 0.0);
  for (int j = 0; j < n; ++j) values[j] = row[j];
  MaxMin(LimitStateTable[state], n, values, row[n + column] * factor, divisor, out);
  return true;
}

namespace {

// One demand (millionths) against a limit (hundredths of a percent) of limit
// state p: over it, warning `message` with the exceedance, the object number
// and the level, and one more failure in the summary; the smallest
// limit-to-demand ratio kept. A limit of 0 checks nothing.
void CheckDemand(int p, int column, double limit, double demand, int message, int16_t kind, int number, int level) {
  if (limit == 0.0) return;
  // A demand exactly at the limit passes. Demand 6000 against limit 50 compares with 5000 and
  // fails with an exceedance of 20, and its ratio below is 5000 / 6000 = 0.83.
  if (demand > 100.0 * limit) {
    AddCheckMessage(FormatResStringIII(message, Exceedance(demand, limit), number, level), kind,
                    static_cast<int16_t>(number), static_cast<int16_t>(level));
    ++CheckSummaryTable.failures[column][p];
  }
  // A zero demand has no ratio and is left out. The stored minimum can only fall here, so the
  // table has to hold a high starting value before the checks run.
  if (demand > 0.0) {
    // The summary is a packed record: its doubles are copied, never bound.
    const double kept = CheckSummaryTable.minRatio[column][p], ratio = 100.0 * limit / demand;
    if (ratio < kept) CheckSummaryTable.minRatio[column][p] = ratio;
  }
}

}  // namespace

// An invalid state or a table too short to hold it counts as a check that is switched off, so
// callers may ask about any number.
bool DriftCheckOn(int state) {
  return state >= 0 && state < kLimitStateCount && state < LimitStateTable.Capacity() &&
         LimitStateTable[state].interstoreyDriftCheck != 0;
}

bool DisplacementCheckOn(int state) {
  return state >= 0 && state < kLimitStateCount && state < LimitStateTable.Capacity() &&
         LimitStateTable[state].absoluteDriftCheck != 0;
}

// The span is 0-based. Level 0 is refused, and the bounds of both tables are tested before either
// is read. The answer does not depend on a limit state; whether the check is wanted at all is for
// DriftCheckOn.
bool DriftCheckApplies(int span, int level) {
  const DimensionsRecord& d = Dimensions;
  if (level < 1 || level >= d.nl || level >= LevelSpanTable.Levels() || span < 0 || span >= d.nb ||
      span >= LevelSpanTable.RowCapacity() || span >= SpanDefinitionTable.Capacity())
    return false;
  const SpanRecord& r = LevelSpanTable.At(level, span);
  return r.sezione != 0 && r.vs != 0 && SpanDefinitionTable[span].lf < level;
}

namespace {

// A column of line `line` between `level` - 1 and `level`.
bool ColumnBelow(int line, int level) {
  if (level < 1 || level >= LevelColumnTable.Levels()) return false;
  return LevelColumnTable.At(level, line).sezione != 0 && level > ColumnLineTable[line].lf;
}

}  // namespace

bool DisplacementCheckApplies(int line, int level) {
  const DimensionsRecord& d = Dimensions;
  const int userLines = d.nc - std::max<int>(d.dnc, 0);
  if (level < 1 || level >= d.nl || line < 0 || line >= userLines || line >= ColumnLineTable.Capacity() ||
      line >= LevelColumnTable.RowCapacity())
    return false;
  // One column is enough, whether it arrives at the level from below or leaves it upwards; the
  // search through the beams runs only when there is neither.
  if (ColumnBelow(line, level) || ColumnBelow(line, level + 1)) return true;
  // A beam ending on the line at this level.
  for (int l = 0; l < d.nl && l < LevelSpanTable.Levels(); ++l)
    for (int span = 0; span < d.nb && span < LevelSpanTable.RowCapacity() && span < SpanDefinitionTable.Capacity();
         ++span) {
      const SpanRecord& r = LevelSpanTable.At(l, span);
      if (r.sezione == 0) continue;
      const SpanDefinition& def = SpanDefinitionTable[span];
      // def.i and def.j are compared with line + 1, so they count from 1. The def.j test shifts
      // the level by r.dp: a record at level 2 with r.dp = 1 matches at level 3.
      if ((l == level && def.i == line + 1) || (l + r.dp == level && def.j == line + 1)) return true;
    }
  return false;
}

// Stops at the first span that qualifies. It looks at geometry alone, so a true answer does not
// mean that some limit state has the drift check switched on.
bool AnyDriftCheckAt(int level) {
  for (int span = 0; span < Dimensions.nb; ++span)
    if (DriftCheckApplies(span, level)) return true;
  return false;
}

bool AnyDisplacementCheckAt(int level) {
  for (int line = 0; line < Dimensions.nc; ++line)
    if (DisplacementCheckApplies(line, level)) return true;
  return false;
}

void CheckDisplacementLimits() {
  // The phase is set before the table test, so it changes even when the limit states are missing
  // and nothing is checked.
  ProjectPhase = PhaseElastic;
  const DimensionsRecord& d = Dimensions;
  if (LimitStateTable.Capacity() < kLimitStateCount) return;
  for (int p = 0; p < kLimitStateCount; ++p) {
    const LimitStateRecord& s = LimitStateTable[p];
    if (DriftCheckOn(p))
      for (int span = 0; span < d.nb; ++span)
        for (int level = d.nl - 1; level >= 1; --level) {
          if (!DriftCheckApplies(span, level)) continue;
          int32_t slip[2];
          // The return value can be ignored: on failure both slips are 0, and a zero demand yields
          // neither a message nor a ratio.
          ComputeSpanSlip(span, p, level, slip);
          CheckDemand(p, CheckInterstoreyDrift, s.interstoreyDriftLimit, std::max(slip[0], slip[1]), 10173,
                      MessageObjectSpan, span + 1, level);
        }
    if (DisplacementCheckOn(p))
      for (int line = 0; line < d.nc; ++line)
        for (int level = d.nl - 1; level >= 1; --level) {
          if (!DisplacementCheckApplies(line, level)) continue;
          int32_t y[2], x[2];
          ComputeColumnLineDisplacement(line, p, level, y, x);
          // X and Y are held against the limit separately, each by the larger magnitude of its two
          // combinations; their resultant is not formed.
          CheckDemand(p, CheckAbsoluteDrift, s.absoluteDriftLimit, std::max(std::max(y[0], y[1]), std::max(x[0], x[1])),
                      10172, MessageObjectColumnLine, line + 1, level);
        }
  }
}
