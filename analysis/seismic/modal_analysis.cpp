#include "analysis/seismic/modal_analysis.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "analysis/seismic/seismic_action.h"
#include "analysis/solver/skyline.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "platform/numbers.h"
#include "platform/ui.h"
#include "platform/numbers.h"

PushoverModeTableRecord PushoverModeTable;

namespace {

constexpr double kGravity = 981.0;  // cm/s2
enum { X = 0, Y = 1, Z = 2, Torsion = 3 };

double Dot(const double* a, const double* b, int32_t n) {
  return n > 0 ? static_cast<double>(DotProduct(a, b, n)) : 0.0;
}

// A period lengthened by a stiffness reduction in percent (none when the
// reduction is not positive).
double CrackedPeriod(double period, int reductionPct) {
  return reductionPct > 0 ? period / std::sqrt(reductionPct / 100.0) : period;
}

// The spectral amplitude of a mode for one spectrum.
double ModeAmplitude(int code, double hFactor, double vFactor, double period, const double l[4], double lambda) {
  const double sh = ComputeHorizontalSpectrum(code, hFactor, period);
  const double sv = ComputeVerticalSpectrum(code, vFactor, period);
  return std::sqrt(sh * sh * (l[X] * l[X] + l[Y] * l[Y] + l[Torsion] * l[Torsion]) + sv * sv * l[Z] * l[Z]) * lambda;
}

double Reciprocal(double q) { return q != 0.0 ? 1.0 / q : 0.0; }

// The damage (group SLD, code 5) and operational (SLO, code 6) spectra: their
// plateau factors and stiffness reductions.
struct SecondarySpectrum {
  int code;
  double hFactor, vFactor;
  int reduction;
};
SecondarySpectrum Secondary(int k) {
  const ProjectParametersRecord& p = ProjectParameters;
  const int group = k == 1 ? SeismicSLD : SeismicSLO;
  return SecondarySpectrum{k == 1 ? 5 : 6, p.spectrumFactors[2 * group] / 100.0,
                           p.spectrumFactors[2 * group + 1] / 100.0,
                           k == 1 ? p.crackReductionSLD : p.crackReductionSLO};
}

// The static solution of the residual case of direction d: its load is
// what the modes leave of M r_d (none when the modes carry all the mass:
// what is left is rounding, and the case keeps period 0 and a zero
// response), copied into its displacement for the solution. Null when the
// slot has no vectors.
double* ResidualLoad(ModalModel& model, int d, int32_t n, bool empty) {
  const int slot = LoadSlotLayout.seismic + d;
  double* load = model.LoadVector(slot);
  double* u = model.DisplacementVector(slot);
  if (!load || !u) return nullptr;
  if (empty) std::fill(load, load + n, 0.0);
  std::copy(load, load + n, u);
  return u;
}

// The residual case of direction d from its static solution (u = K^-1 of
// its load, w = its energy): the period, and the scaled load and
// displacement.
void ResidualCase(ModalModel& model, int code, int d, int32_t n, double* work, double w, SeismicCaseRecord& r) {
  const ProjectParametersRecord& p = ProjectParameters;
  const int slot = LoadSlotLayout.seismic + d;
  double* load = model.LoadVector(slot);
  double* u = model.DisplacementVector(slot);
  r.slot = static_cast<int16_t>(slot);
  if (!load || !u) return;
  const double m = model.Operators().MultiplyMass(n, u, true, work);
  const double period = w > 0.0 && m > 0.0 ? 2.0 * kPi * std::sqrt(m / w) : 0.0;
  const bool vertical = d == Z;
  auto spectrum = [&](int c, double factor, double t) {
    return vertical ? ComputeVerticalSpectrum(c, factor, t) : ComputeHorizontalSpectrum(c, factor, t);
  };
  const double q = vertical ? GetVerticalBehaviourFactor(code) : GetHorizontalBehaviourFactor(code);
  r.period[0] = CrackedPeriod(period, p.crackReductionSLV);
  const double j = spectrum(code, Reciprocal(q), r.period[0]) * kGravity;
  for (int32_t e = 0; e < n; ++e) {
    load[e] *= j;
    u[e] *= j;
  }
  r.factor[0] = 1.0;
  if (p.seismicLimitStates != 0) {
    for (int k = 1; k <= 2; ++k) {
      const SecondarySpectrum s = Secondary(k);
      r.period[k] = CrackedPeriod(period, s.reduction);
      r.factor[k] = j != 0.0 ? spectrum(s.code, vertical ? s.vFactor : s.hFactor, r.period[k]) * kGravity / j : 1.0;
    }
  }
}

}  // namespace

void ComputeModalLoadParticipation(ModalModel& model, double meanMass) {
  const int32_t n = model.VectorLength();
  double* work = model.DisplacementVector(LoadSlotLayout.seismic + Torsion);
  auto& records = LoadSlotTables.seismicCases;
  const int modes = std::min<int>(Dimensions.modesInUse, static_cast<int>(records.size()));
  if (!work || modes <= 0) return;
  const double root = std::sqrt(std::max(meanMass, 0.0));
  for (int d = X; d <= Y; ++d) {
    std::fill(work, work + n, 0.0);
    model.BuildSeismicForces(work, d);
    for (int i = 0; i < modes; ++i) {
      SeismicCaseRecord& r = records[i];
      const double* phi = model.DisplacementVector(r.slot);
      const double scale = root * r.factor[0] * kGravity * kGravity;
      r.loadParticipation[d] = phi && scale != 0.0 ? Dot(work, phi, n) / scale : 0.0;
    }
  }
}

int RunModalAnalysis(ModalModel& model, int code) {
  ProjectParametersRecord& p = ProjectParameters;
  DimensionsRecord& dims = Dimensions;
  const int32_t n = model.VectorLength();
  const int seismic = LoadSlotLayout.seismic, firstMode = LoadSlotLayout.firstMode;
  double* load[4];
  double* disp[4];
  for (int d = 0; d < 4; ++d) {
    load[d] = model.LoadVector(seismic + d);
    disp[d] = model.DisplacementVector(seismic + d);
  }
  if (n <= 0 || std::find(load, load + 4, nullptr) != load + 4 || std::find(disp, disp + 4, nullptr) != disp + 4)
    return 0;

  // Total masses of the three translations.
  static const double kDirections[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double mass[4] = {};
  for (int d = X; d <= Z; ++d)
    mass[d] = model.RigidTranslationMass(disp[d], load[d], kDirections[d][0], kDirections[d][1], kDirections[d][2]);
  if (!(mass[X] > 0.0) || !(mass[Y] > 0.0) || !(mass[Z] > 0.0)) {
    UI().MessageBox("Impossibile effettuare l'analisi dinamica: \nMasse non definite correttamente", "Errore!",
                    IconError, ButtonsOk);
    p.seismicZone = 0;
    // The unit translations the masses were measured with go: the run goes
    // on as a non-seismic one, which would save them as results.
    for (int d = 0; d < 4; ++d) std::fill(disp[d], disp[d] + n, 0.0);
    return 0;
  }
  for (int d = 0; d < 4; ++d) std::fill(disp[d], disp[d] + n, 0.0);
  model.ComputeLevelMassCentres(load[X], load[Y]);
  const double eccentricity = p.extraEccentricity != 0 ? p.extraEccentricity : 0.1;
  mass[Torsion] = model.BuildTorsionForces(load[X], load[Y], eccentricity, load[Torsion], disp[Torsion]);
  std::fill(disp[Torsion], disp[Torsion] + n, 0.0);

  // The modes, into the displacement vectors of the mode slots that exist.
  std::vector<double*> vectors;
  std::vector<double> values;
  try {
    for (int i = 0; i < p.modeCount; ++i) {
      double* v = model.DisplacementVector(firstMode + i);
      if (!v) break;
      vectors.push_back(v);
    }
    values.assign(vectors.size(), 0.0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const int found = SolveEigenModes(model.Operators(), n, model.WorkingSize(), static_cast<int32_t>(vectors.size()),
                                    values.data(), vectors.data());
  // Each mode's sign: its first component of at least a thousandth of its
  // largest one is positive. The eigen solver leaves the sign to rounding
  // (a factor with another numbering gives either), and every modal result
  // that is printed with a sign (participations, the mode's displacements
  // and forces) follows it.
  for (int i = 0; i < found; ++i) {
    double* phi = vectors[i];
    double largest = 0.0;
    for (int32_t e = 0; e < n; ++e) largest = std::max(largest, std::fabs(phi[e]));
    int32_t e = 0;
    while (e < n && !(std::fabs(phi[e]) >= 1e-3 * largest)) ++e;
    if (e < n && phi[e] < 0.0)
      for (int32_t k = 0; k < n; ++k) phi[k] = -phi[k];
  }
  p.modeCount = static_cast<int16_t>(found);
  dims.modesInUse = static_cast<int16_t>(found);
  dims.seismicCases = static_cast<int16_t>(found + 2 * p.modalComplementH + p.modalComplementV);
  auto& records = LoadSlotTables.seismicCases;
  if (records.size() < static_cast<size_t>(found + 3)) records.resize(static_cast<size_t>(found + 3));
  std::fill(records.begin(), records.end(), SeismicCaseRecord{});

  const double qh = GetHorizontalBehaviourFactor(code), qv = GetVerticalBehaviourFactor(code);
  double sum[4] = {};
  for (int i = 0; i < found; ++i) {
    SeismicCaseRecord& r = records[i];
    double* phi = vectors[i];
    const double lambda = values[i];
    r.slot = static_cast<int16_t>(firstMode + i);
    const double period = 2.0 * kPi * std::sqrt(std::max(lambda, 0.0));
    double l[4];
    for (int d = 0; d < 4; ++d) {
      l[d] = Dot(load[d], phi, n);
      r.participation[d] = mass[d] > 0.0 ? l[d] / std::sqrt(mass[d]) : 0.0;
      r.effectiveMass[d] = mass[d] > 0.0 ? l[d] * l[d] / mass[d] : 0.0;
      sum[d] += r.effectiveMass[d];
    }
    for (int d = X; d <= Z; ++d)
      for (int32_t e = 0; e < n; ++e) disp[d][e] -= l[d] * phi[e];
    r.period[0] = CrackedPeriod(period, p.crackReductionSLV);
    r.factor[0] = ModeAmplitude(code, Reciprocal(qh), Reciprocal(qv), r.period[0], l, lambda);
    const double scale = r.factor[0] * kGravity;
    for (int32_t e = 0; e < n; ++e) phi[e] *= scale;
    int kind = X;
    for (int d = Y; d <= Z; ++d)
      if (r.effectiveMass[d] > r.effectiveMass[kind]) kind = d;
    if (r.effectiveMass[Torsion] > r.effectiveMass[kind]) kind = Torsion;
    r.direction = static_cast<int16_t>(kind);
    r.modal = (sum[X] + sum[Y]) / 2.0;
    r.modalVertical = sum[Z];
    if (p.seismicLimitStates != 0) {
      for (int k = 1; k <= 2; ++k) {
        const SecondarySpectrum s = Secondary(k);
        r.period[k] = CrackedPeriod(period, s.reduction);
        r.factor[k] = ModeAmplitude(s.code, s.hFactor, s.vFactor, r.period[k], l, lambda);
      }
    }
  }
  ComputeModalLoadParticipation(model, (mass[X] + mass[Y]) / 2.0);

  // The residual loads M r_d - sum L_d M phi, then the residual cases.
  EigenOperators& ops = model.Operators();
  for (int d = X; d <= Z; ++d) ops.MultiplyMass(n, disp[d], false, load[d]);
  bool empty[3];
  for (int d = X; d <= Z; ++d) {
    empty[d] = sum[d] >= 1.0 - 1e-9;
    sum[d] = std::min(sum[d], 0.99999);
  }
  double* work = disp[Torsion];
  // The cumulative ratios after the residual records x, y, vertical.
  const double horizontalAfter[3] = {(sum[Y] + 1.0) / 2.0, 1.0, 1.0};
  const double verticalAfter[3] = {sum[Z], sum[Z], 1.0};
  // The three static solutions in one pass over the factor.
  double* solving[3];
  bool held[3];
  int32_t count = 0;
  for (int d = X; d <= Z; ++d) {
    double* u = ResidualLoad(model, d, n, empty[d]);
    held[d] = u != nullptr;
    if (u) solving[count++] = u;
  }
  double solved[3] = {}, energy[3] = {};
  ops.SolveMany(solving, count, solved);
  for (int d = X, next = 0; d <= Z; ++d)
    if (held[d]) energy[d] = solved[next++];
  for (int d = X; d <= Z; ++d) {
    SeismicCaseRecord& r = records[found + d];
    ResidualCase(model, code, d, n, work, energy[d], r);
    r.effectiveMass[d] = 1.0 - sum[d];
    r.modal = horizontalAfter[d];
    r.modalVertical = verticalAfter[d];
    r.direction = static_cast<int16_t>(5 + d);
  }

  for (int d = 0; d < 4; ++d) p.modalMassShare[d] = static_cast<int16_t>(std::trunc(sum[d] * 1000.0 + 0.5));
  std::fill(work, work + n, 0.0);
  return found;
}

int SelectPushoverModes() {
  const auto& records = LoadSlotTables.seismicCases;
  const int modes = std::min<int>(Dimensions.modesInUse, static_cast<int>(records.size()));
  PushoverModeTableRecord& table = PushoverModeTable;
  table = PushoverModeTableRecord();
  if (modes <= 0) return 0;
  struct Candidate {
    int mode;
    double value;
  };
  Candidate candidates[kPushoverModes];
  int count = 0;
  const double shortest = 0.1 * records[0].period[0];
  for (int i = 0; i < std::min(modes, static_cast<int>(kPushoverModes)); ++i)
    if (records[i].period[0] > shortest)
      candidates[count++] = Candidate{i, records[i].effectiveMass[X] + records[i].effectiveMass[Y]};
  std::stable_sort(candidates, candidates + count,
                   [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
  int selected = 0;
  for (int c = 0; c < count; ++c)
    if (c < 2 || candidates[c].value > 0.5) candidates[selected++] = candidates[c];
  // In mode order. A stable sort: GCC 12 takes std::sort's branch for more
  // than 16 elements as reachable on these 6 and warns (-Warray-bounds).
  std::stable_sort(candidates, candidates + selected,
                   [](const Candidate& a, const Candidate& b) { return a.mode < b.mode; });
  const int directions = std::clamp<int>(ProjectParameters.pushoverDirections, 0, 16);
  for (int s = 0; s < selected; ++s) {
    PushoverModeRecord& m = table.modes[s];
    const SeismicCaseRecord& r = records[candidates[s].mode];
    m.mode = candidates[s].mode;
    double best = -1.0;
    for (int j = 0; j < directions; ++j) {
      const double angle = 2.0 * kPi * j / directions, c = std::cos(angle), sn = std::sin(angle);
      m.first[j] = std::fabs(c * r.participation[X] + sn * r.participation[Y]);
      m.second[j] = std::fabs(c * r.loadParticipation[X] + sn * r.loadParticipation[Y]);
      if (m.first[j] > best) {
        best = m.first[j];
        m.direction = 2 * j;
      }
      if (m.second[j] > best) {
        best = m.second[j];
        m.direction = 2 * j + 1;
      }
    }
  }
  table.count = selected;
  return selected;
}
