// Speed of the modal eigen solver: the 12 lowest modes of regular building
// frames (8 x 8 bays over 15 storeys, 15 x 15 column lines over 30 storeys)
// with the frame's factorized stiffness and a lumped mass of 25 t on the
// translations of every node. The stiffness is assembled and factorized
// outside the timing; the modes found and the first periods are reported.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/frame_modal.h"
#include "analysis/solver/lanczos.h"
#include "model/building.h"
#include "model/records/project.h"
#include "engine/install_layers.h"
#include "tests/support/grid_building.h"
#include "analysis/solver/skyline.h"
#include "tests/support/frame_pattern.h"

namespace {

struct LumpedFrame : EigenOperators {
  frame_pattern::Frame frame;
  std::vector<double> mass;  // per equation
  bool ok = false;
  int32_t solves = 0;

  double Solve(double* x) override {
    ++solves;
    return SolveSkyline(frame.rows.data(), frame.neq, x);
  }
  double MultiplyMass(int32_t n, const double* x, bool zero, double* y) override {
    const double* m = mass.data();
    double dot = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      y[i] = (zero ? 0.0 : y[i]) + m[i] * x[i];
      dot += x[i] * y[i];
    }
    return dot;
  }
};

void BuildLumpedFrame(LumpedFrame& lf, int lines, int storeys) {
  using namespace frame_pattern;
  lf.frame = BuildRegularFrame(lines, lines, storeys);
  Frame& f = lf.frame;
  if (!NumberAndAllocate(f)) return;
  for (int e = 0; e < static_cast<int>(f.axis.size()); ++e) AssembleElement(f, e, ElementStiffness(f.axis[e]));
  FactorizeSkyline(f.rows.data(), f.neq);
  lf.mass.assign(static_cast<size_t>(f.neq), 0.0);
  for (int32_t node = 0; node < f.nodeCount; ++node)
    for (int d = 0; d < 3; ++d) {
      const int32_t eq = f.codes[static_cast<size_t>(node) * 6 + d];
      if (eq >= 0 && eq < f.neq) lf.mass[eq] = 25000.0 / 981.0;
    }
  lf.ok = true;
}

void ModalFrame(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const int storeys = static_cast<int>(state.range(1));
  const int modes = 12;
  LumpedFrame lf;
  BuildLumpedFrame(lf, lines, storeys);
  if (!lf.ok) {
    state.SkipWithError("no memory");
    return;
  }
  const int32_t n = lf.frame.neq;
  std::vector<std::vector<double>> storage(modes, std::vector<double>(static_cast<size_t>(n)));
  std::vector<double*> vectors;
  for (auto& v : storage) vectors.push_back(v.data());
  std::vector<double> values(modes, 0.0);
  int32_t found = 0;
  for (auto _ : state) found = SolveEigenModes(lf, n, n / 2, modes, values.data(), vectors.data());
  const double kTwoPi = 6.283185307179586;
  state.counters["equations"] = n;
  state.counters["modes"] = found;
  state.counters["solves"] = lf.solves;
  for (int i = 0; i < 3 && i < found; ++i) state.counters["T" + std::to_string(i + 1)] = kTwoPi * std::sqrt(values[i]);
  if (found > 11) state.counters["T12"] = kTwoPi * std::sqrt(values[11]);
  FreeSkyline(lf.frame.rows.data(), n);
}

BENCHMARK(ModalFrame)->Args({9, 15})->Args({15, 30})->Unit(benchmark::kMillisecond)->Iterations(1);

// The 12 lowest modes of the frame model of a grid building with slabs (nx x
// nx bays of 5 m on `storeys` storeys), its masses distributed on the
// elements: the frame is analysed once (static, for its factorized
// stiffness and its masses), then only the eigen solver is timed.
void BM_FrameModes(benchmark::State& state) {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)),
                   static_cast<int>(state.range(1)));
  ProjectParameters.seismicZone = 0;
  InvalidateModel();
  if (!CheckData() || (ProjectStateFlags.flag[FlagModel] = 1, !RunElasticAnalysisAction()) || !Telaio3d) {
    state.SkipWithError("the analysis failed");
    DestroyBuilding();
    return;
  }
  cTelaio3d& frame = *Telaio3d;
  const int32_t n = frame.MassVectorLength();
  const int modes = 12;
  std::vector<std::vector<double>> storage(modes, std::vector<double>(static_cast<size_t>(n)));
  std::vector<double*> vectors;
  for (auto& v : storage) vectors.push_back(v.data());
  std::vector<double> values(modes, 0.0);
  int32_t found = 0;
  FrameEigenOperators operators(frame);
  for (auto _ : state)
    found = SolveEigenModes(operators, n, frame.vectorLength, modes, values.data(), vectors.data());
  const double kTwoPi = 6.283185307179586;
  state.counters["equations"] = frame.equationCount;
  state.counters["vector"] = n;
  state.counters["modes"] = found;
  if (found > 0) state.counters["T1"] = kTwoPi * std::sqrt(values[0]);
  if (found > 11) state.counters["T12"] = kTwoPi * std::sqrt(values[11]);
  DeleteFrameAnalysis();
  DestroyBuilding();
}
BENCHMARK(BM_FrameModes)->Args({8, 15})->Args({15, 30})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
