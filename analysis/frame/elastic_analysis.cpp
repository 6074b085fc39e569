// The staged elastic analysis: stages 0 .. 7 of the frame model, the linear
// solution of the load slots with residual refinement, and the solution,
// mass and direction operators that the seismic loads and the modal
// analysis use.
#include "analysis/frame/elastic_analysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/foundation/fondazione.h"
#include "analysis/frame/displacement_results.h"
#include "analysis/frame/element_loads.h"
#include "analysis/frame/kept_results.h"
#include "analysis/frame/member_fields.h"
#include "analysis/frame/member_forces.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/raft/platea.h"
#include "analysis/seismic/frame_modal.h"
#include "analysis/seismic/modal_combination.h"
#include "model/building.h"
#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "platform/strings.h"
#include "platform/ui.h"

namespace {

constexpr int kMaxRefinementPasses = 200;

// A failure of the analysis, told in the elastic analysis messages.
void ReportFailure(int id, int slot = -1) {
  const std::string text = slot >= 0 ? FormatResStringI(id, slot + 1) : FormatResString(id);
  AddCheckMessage(text, 0, 0, -1);
}

bool Distributed() { return ProjectParameters.massLumping == 0; }

// Adds the seconds since `from` to `total` when the object goes.
struct Stopwatch {
  double& total;
  std::chrono::steady_clock::time_point from = std::chrono::steady_clock::now();
  explicit Stopwatch(double& t) : total(t) {}
  ~Stopwatch() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count(); }
};

// A seismic site of the 2008 code whose life-safety ground acceleration is
// 0 (its hazard never entered, or lost with a text file that did not carry
// it): its analysis would run with no seismic action at all.
bool SeismicSiteWithoutHazard() {
  const ProjectParametersRecord& p = ProjectParameters;
  return p.designCode == DesignCode2008 && p.seismicZone != 0 && p.groundAcceleration[2 * SeismicSLV] <= 0;
}

}  // namespace

// ---- operators -------------------------------------------------------------------------------

double cTelaio3d::MultiplyMass(int32_t n, const double* x, bool zero, double* y) {
  ++massProductCount;
  if (zero) std::fill(y, y + n, 0.0);
  const bool distributed = Distributed();
  const int32_t F = equationCount;
  for (int32_t b = beamCapacity_ - 1; b >= 0; --b) AddBeamMassProduct(beams[b], F, x, y, distributed);
  for (int32_t c = columnCapacity_ - 1; c >= 0; --c)
    AddColumnMassProduct(columns[c], F, x, y, distributed);
  for (int32_t i = 0; i < nodeCount; ++i) AddNodeMassProduct(nodes[i], F, x, y);
  return static_cast<double>(DotProduct(x, y, std::max(n, 1)));
}

double cTelaio3d::MassTimesDirection(double* work, double* y, double dz, double dy, double dx) {
  const int32_t n = MassVectorLength();
  std::vector<double> temp;
  double* r = work;
  if (!r) {
    temp.assign(static_cast<size_t>(std::max(n, 1)), 0.0);
    r = temp.data();
  } else {
    std::fill(r, r + n, 0.0);
  }
  const double comp[3] = {dx, dy, dz};
  for (int32_t i = 0; i < nodeCount; ++i)
    for (int k = 0; k < 3; ++k) {
      const int32_t e = nodes[i].eq[k];
      if (e >= 0 && e < equationCount) r[e] = comp[k];
    }
  return MultiplyMass(n, r, true, y);
}

int32_t cTelaio3d::FactorizeStiffness() {
  Stopwatch watch(factorSeconds);
  sparseFactor.ReleaseFactor();
  const int32_t F = equationCount;
  if (F >= SupernodalMinEquations && assembledStiffness.rows == F) {
    if (sparseFactor.Size() != F) {
      // The equations of a node are numbered together.
      std::vector<int32_t> node(static_cast<size_t>(F), -1);
      for (int32_t i = 0; i < nodeCount; ++i)
        for (int k = 0; k < 6; ++k)
          if (nodes[i].eq[k] >= 0 && nodes[i].eq[k] < F) node[nodes[i].eq[k]] = i;
      sparseFactor.Analyse(assembledStiffness, node.data());
    }
    if (sparseFactor.Size() == F) {
      // The profile's values are not read again before the next assembly
      // (which releases the factor first): its memory, already in use,
      // holds the factor.
      size_t profile = 0;
      for (int32_t r = 0; r < F; ++r) profile += static_cast<size_t>(skyline[r].height) + 1;
      if (F > 0 && skyline[0].values) sparseFactor.LendMemory(skyline[0].values, profile);
      const int32_t replaced = sparseFactor.Factorize(assembledStiffness);
      if (replaced >= 0) {
        ProgressStep(F);
        return replaced;
      }
    }
    // Without the memory for the supernodes: the profile, assembled again
    // where the factor had its memory.
    const bool lent = sparseFactor.Size() == F;
    sparseFactor.Clear();
    if (lent) {
      ClearSkyline(skyline, F);
      AssembleStiffness();
    }
  }
  return FactorizeSkyline(skyline, F);
}

double cTelaio3d::SolveStiffness(double* b) const {
  Stopwatch watch(solveSeconds);
  if (sparseFactor.Factorized()) return sparseFactor.Solve(b);
  return SolveSkyline(skyline, equationCount, b);
}

void cTelaio3d::SolveStiffnessMany(double* const* b, int32_t count, double* energies) const {
  Stopwatch watch(solveSeconds);
  if (sparseFactor.Factorized())
    sparseFactor.Solve(b, count, energies);
  else
    SolveSkylineMany(skyline, equationCount, b, count, energies);
}

double cTelaio3d::SolveScaled(double* b) {
  double energy = 0.0;
  SolveScaledMany(&b, 1, &energy);
  return energy;
}

void cTelaio3d::SolveScaledMany(double* const* b, int32_t count, double* energies) {
  if (count <= 0) return;
  solveCount += count;
  ++solvePassCount;
  SolveStiffnessMany(b, count, energies);
  if (!Distributed()) return;
  auto scale = [&](double* x, double* energy, const int32_t bubble[2], double k6, double k7) {
    const double k[2] = {k6, k7};
    for (int j = 0; j < 2; ++j) {
      double& v = x[bubble[j]];
      if (k[j] <= 0.0) {
        v = 0.0;
        continue;
      }
      v /= k[j];
      if (energy) *energy += k[j] * v * v;
    }
  };
  for (int32_t c = 0; c < count; ++c) {
    double* x = b[c];
    double* energy = energies ? energies + c : nullptr;
    for (int32_t i = beamCapacity_ - 1; i >= 0; --i) {
      const BeamElement& e = beams[i];
      scale(x, energy, e.eqBubble, e.k[ModeBubble1] + e.kSlab[ModeBubble1], e.k[ModeBubble2] + e.kSlab[ModeBubble2]);
    }
    for (int32_t i = columnCapacity_ - 1; i >= 0; --i) {
      const ColumnElement& e = columns[i];
      scale(x, energy, e.eqBubble, e.k[ModeBubble1], e.k[ModeBubble2]);
    }
  }
}

void cTelaio3d::InternalForces(const double* d, double* r) {
  std::fill(r, r + static_cast<size_t>(nodeCount) * 6, 0.0);
  for (int32_t b = beamCapacity_ - 1; b >= 0; --b) AddBeamNodeForces(beams[b], d, r);
  for (int32_t c = columnCapacity_ - 1; c >= 0; --c) AddColumnNodeForces(columns[c], d, r);
}

double cTelaio3d::PrepareSlotSolution(int slot, const double* d) {
  if (slot == 0) {
    const double keep = (100.0 - ProjectParameters.columnCompressibility) / 100.0;
    double energy = 0.0;
    for (int32_t c = 0; c < columnCapacity_; ++c) {
      ColumnElement& col = columns[c];
      const double previous = col.axialInit;
      const double next = ColumnAxialForce(col, d) * keep;
      if (col.k[ModeAxial] > 0.0) energy += (previous - next) * (previous - next) / col.k[ModeAxial];
      col.axialInit = col.axialInitDead = next;
    }
    for (int32_t b = 0; b < beamCapacity_; ++b) beams[b].axialInit = 0.0;
    return energy;
  }
  const bool thermal = slot == 1;
  for (int32_t c = 0; c < columnCapacity_; ++c) columns[c].axialInit = thermal ? columns[c].axialThermal : 0.0;
  for (int32_t b = 0; b < beamCapacity_; ++b) beams[b].axialInit = thermal ? beams[b].axialThermal : 0.0;
  return 0.0;
}

bool cTelaio3d::SolveLoadCases(double* const* displacements, double* const* loads, int end, int start) {
  std::vector<double> work;
  try {
    work.assign(static_cast<size_t>(nodeCount) * 6 + 1, 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  ApplyColumnCompressibility();
  ProgressStep(-std::max(end, 1));
  const int32_t F = equationCount;
  bool all = true;
  for (int a = start; a < end; ++a) {
    double* d = displacements[a];
    const double* f = loads[a];
    if (!d || !f) {
      all = false;
      continue;
    }
    PrepareSlotSolution(a, d);
    double* r = work.data();
    double e = 0.0, tolerance = 0.0;
    for (int pass = 0; pass < kMaxRefinementPasses; ++pass) {
      InternalForces(d, r);
      bool zero = true;
      for (int32_t k = 0; k < F; ++k) {
        r[k] = f[k] - r[k];
        zero = zero && r[k] == 0.0;
      }
      // A slot with no load (or an exact solution) needs no pass over the
      // profile: its correction is 0.
      e = 0.0;
      if (!zero) {
        e = SolveStiffness(r);
        ++solveCount;
        ++solvePassCount;
      }
      if (pass == 0) tolerance = e * 1e-4 * 1e-4 + 1e-24;
      for (int32_t k = 0; k < F; ++k) d[k] += r[k];
      if (a == 0) e += PrepareSlotSolution(0, d);
      if (e <= tolerance) break;
    }
    ProgressStep(1);
    if (!(e <= 100.0 * tolerance)) {
      all = false;
      ReportFailure(10041, a);
    }
  }
  return all;
}

// ---- the stages --------------------------------------------------------------------------------

bool cTelaio3d::RunElasticAnalysis() {
  ProjectPhase = PhaseElastic;
  // The result tables are made again.
  NoteBuildingDataChange();
  loadsBuilt = 0;
  // The masses are assembled again by the modal analysis that follows.
  if (stage < StageSeismicDone) assembledMass.Clear();
  DimensionsRecord& d = Dimensions;
  bool seismic = ProjectParameters.seismicZone != 0;
  auto displacementPointers = [] {
    std::vector<double*> p(kLoadSlots, nullptr);
    auto& v = LoadSlotTables.displacements;
    for (size_t i = 0; i < v.size() && i < p.size(); ++i)
      if (!v[i].empty()) p[i] = v[i].data();
    return p;
  };
  if (restoredResults) {
    // Whoever asks the frame itself for results needs its matrix, loads and
    // imposed forces: the analysis again from the stiffness.
    restoredResults = false;
    if (stage > StageAssembleStiffness) stage = StageAssembleStiffness;
  }
  // The profile DefineElements allocates comes zeroed.
  bool freshProfile = false;
  switch (stage) {
    case StageDefineElements:
      ShowStatusText(LoadResString(10028));
      if (!DefineElements()) {
        ReportFailure(10040);
        return false;
      }
      freshProfile = true;
      [[fallthrough]];
    case StageAssembleStiffness: {
      ShowStatusText(LoadResString(10026));
      // A run that stopped after the factorization left a factorized matrix.
      if (!freshProfile) ClearSkyline(skyline, equationCount);
      AssembleStiffness();
      ProgressStep(-std::max(equationCount, 1));
      const int32_t replaced = FactorizeStiffness();
      if (replaced > 0) {
        const std::string text = "Presenti " + std::to_string(replaced) + " modi labili\nControllare i dati";
        if (UI().MessageBox(text, LoadResString(10030), IconError, ButtonsOk) != AnswerOk) return false;
      }
      stage = StageFactorized;
    }
      [[fallthrough]];
    case StageStiffnessAssembled:
    case StageFactorized: {
      ShowStatusText(LoadResString(10029));
      if (!Modello) {
        ReportFailure(10040);
        return false;
      }
      Modello->FreeResults();
      SetupLoadSlots(seismic);
      if (!Modello->AllocateResults(d.nlod)) {
        ReportFailure(10040);
        return false;
      }
      ComputeMemberLoads();
      if (!AllocateLoadVectors()) {
        ReportFailure(10040);
        return false;
      }
      BuildLoadVectors();
      stage = StageLoadsBuilt;
      loadsBuilt = 1;
    }
      [[fallthrough]];
    case StageLoadsBuilt: {
      ShowStatusText(LoadResString(10030));
      const int n = StaticSlots();
      std::vector<double*> disp = displacementPointers();
      if (!SolveLoadCases(disp.data(), loadVectors, n, 0)) return false;
      for (int32_t b = beamCapacity_ - 1; b >= 0; --b)
        for (int c = 0; c < n; ++c)
          if (disp[c]) disp[c][beams[b].eqBubble[0]] = BeamStaticBubble(beams[b], beams[b].q[c]);
      stage = StageStaticSolved;
    }
      [[fallthrough]];
    case StageStaticSolved: {
      SetupLoadSlots(seismic);
      if (!Modello) return false;
      Modello->ExtendSeismicResults();
      if (seismic) {
        const int code = ProjectParameters.seismicLimitStates != 0 ? 4 : 3;
        if (ProjectParameters.analysisKind != 0) {
          ShowStatusText(LoadResString(10025));
          if (!RunDynamicAnalysis(*this, code)) {
            ReportFailure(10042);
            return false;
          }
        } else {
          ShowStatusText(LoadResString(10023));
          BuildSeismicLoads();
          const int n = StaticSlots();
          const int end = std::min<int>(n + d.seismicCases, kLoadSlots);
          std::vector<double*> disp = displacementPointers();
          if (!SolveLoadCases(disp.data(), loadVectors, end, n)) return false;
        }
        // Without the masses the dynamic analysis made the site non-seismic
        // (its box says so): the run goes on as a non-seismic one, its
        // results laid out as the project now reads them.
        if (ProjectParameters.seismicZone == 0)
          seismic = false;
        else
          BuildModalCorrelationMatrix();
      }
      if (!seismic) Modello->ClearSeismicResults();
      stage = StageSeismicDone;
    }
      [[fallthrough]];
    case StageSeismicDone: {
      ShowStatusText(LoadResString(10034));
      ProgressStep(-6);
      SetupLoadSlots(seismic);
      ComputeColumnForces();
      ProgressStep(1);
      ComputeBeamForces();
      ProgressStep(1);
      if (!spanSlips) BuildSpanSlipTable();
      ProgressStep(1);
      StoreSpanSlips();
      ProgressStep(1);
      for (int line = 0; line < d.nc - d.dnc; ++line) StoreColumnLineDisplacements(line);
      ProgressStep(1);
      stage = StageMemberForcesDone;
    }
      [[fallthrough]];
    default:
      break;
  }
  return true;
}

// ---- results for the batch driver ----------------------------------------------------------------

void SumSupportReactions(cTelaio3d& t, int slot, double out[3]) {
  out[0] = out[1] = out[2] = 0.0;
  // The frame's own loads and forces; the project's results kept once the
  // sums are made.
  const KeptElasticResults kept(&t);
  if (t.restoredResults && (!kept.Held() || !t.RunElasticAnalysis())) return;
  auto& table = LoadSlotTables.displacements;
  // Mode slots may lie past the load vectors: they carry no loads.
  if (slot < 0 || static_cast<size_t>(slot) >= table.size() || table[slot].empty()) return;
  const double* d = table[slot].data();
  const int32_t length = t.vectorLength;
  std::vector<double> r(static_cast<size_t>(length), 0.0), f(static_cast<size_t>(length), 0.0);
  // The imposed axial forces of the slot: slot 0 keeps them in axialInitDead.
  t.PrepareSlotSolution(slot == 0 ? -1 : slot, d);
  if (slot == 0)
    for (int32_t c = 0; c < t.ColumnSlots(); ++c) t.columns[c].axialInit = t.columns[c].axialInitDead;
  t.InternalForces(d, r.data());
  const int n = StaticSlots();
  if (slot < n && slot < kLoadSlots) {
    // The slot's loads at every equation, the restrained ones included.
    double* vectors[kLoadSlots] = {};
    vectors[slot] = f.data();
    for (int32_t b = 0; b < t.BeamSlots(); ++b) AddBeamLoads(t.beams[b], vectors, n, length);
    for (int32_t c = 0; c < t.ColumnSlots(); ++c) AddColumnUnitLoads(t.columns[c], vectors, n, length);
    for (int32_t i = 0; i < t.nodeCount; ++i) AddNodeLoads(t.nodes[i], vectors, n, length);
  }
  for (int32_t i = 0; i < t.nodeCount; ++i)
    for (int k = 0; k < 3; ++k) {
      const int32_t e = t.nodes[i].eq[k];
      if (e >= t.equationCount && e < length) out[k] += f[e] - r[e];
    }
}

double LargestDisplacement(const cTelaio3d& t, int slot) {
  auto& table = LoadSlotTables.displacements;
  if (slot < 0 || static_cast<size_t>(slot) >= table.size() || table[slot].empty()) return 0.0;
  const double* d = table[slot].data();
  double largest = 0.0;
  for (int32_t i = 0; i < t.nodeCount; ++i) {
    double s = 0.0;
    for (int k = 0; k < 3; ++k) {
      const int32_t e = t.nodes[i].eq[k];
      if (e < t.equationCount) s += d[e] * d[e];
    }
    largest = std::max(largest, std::sqrt(s));
  }
  return largest;
}

// ---- the action ------------------------------------------------------------------------------

bool RunElasticAnalysisAction() {
  ProjectPhase = PhaseElastic;
  // Results read with the project stand until a change lowers the stage.
  if (Telaio3d && Telaio3d->restoredResults && Telaio3d->stage >= StageMemberForcesDone &&
      ProjectStateFlags.flag[FlagElastic] && ProjectStateFlags.flag[FlagModel])
    return true;
  ProjectStateFlags.flag[FlagElastic] = 0;
  // The results change (or go) from here on.
  NoteBuildingDataChange();
  EnsureModel(PhaseElastic);
  ProjectPhase = PhaseElastic;
  if (!ProjectStateFlags.flag[FlagModel] || !Modello) return false;
  if (SeismicSiteWithoutHazard()) {
    ReportFailure(10043);
    return false;
  }
  const bool rafts = AnalyseRafts();
  if (!Telaio3d) Telaio3d = new (std::nothrow) cTelaio3d();
  bool frame = false;
  if (Telaio3d) {
    frame = Telaio3d->RunElasticAnalysis();
  } else {
    ReportFailure(10040);
  }
  // The foundation stands on what the frame hands to the column bases.
  const bool foundation = frame && RunFoundationAnalysis(0);
  ShowStatusText("");
  const bool done = rafts && frame && foundation;
  ProjectStateFlags.flag[FlagElastic] = done ? 1 : 0;
  if (done) {
    // The results are stored, printed and saved within their fields (those
    // a file brings are held there on reading): a building whose forces go
    // beyond them is told so.
    if (const int held = HoldStoredResults())
      UI().MessageBox(FormatResStringI(29802, held), LoadResString(10030), IconWarning, ButtonsOk);
    CheckDisplacementLimits();
    CheckSoilPressureUnderBeams();
    Design().EnvelopeStresses();
    if (ProjectParameters.seismicZone != 0) ComputeLevelTorsion();
    // The designs the building holds stand on the new results: checked
    // again, so that no design is left with the checks of other forces, or
    // with none where the model was made again.
    RecheckDesigns();
  }
  return done;
}
