// The bound the whole analysis is held against: general-purpose sparse tools
// on the program's own K and M of a grid building (no slabs, seismic site,
// 24 modes). CHOLMOD's supernodal Cholesky of K with nested-dissection
// ordering (METIS): analyse, factor and 12 solutions; then Spectra's
// implicitly restarted shift-invert Lanczos (shift 0, 60 vectors) for the
// 24 lowest modes of K phi = w^2 M phi, solving with that factor. The
// program's own analysis runs once before the timing; the counters give each
// part's time, the factor's entries, and the largest relative difference
// between Spectra's periods and the program's, and the peak memory of the
// bound's part.
#include <benchmark/benchmark.h>

#include <Eigen/SparseCore>
#include <Spectra/MatOp/SparseSymMatProd.h>
#include <Spectra/SymGEigsShiftSolver.h>
#include <cholmod.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/solver/compressed_rows.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/support/grid_building.h"
#include "tests/bench/peak_memory.h"
#include "tests/support/seismic_site.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// K^-1 x with CHOLMOD's factor, as Spectra's shift-invert operator.
struct CholmodInverse {
  using Scalar = double;
  cholmod_factor* factor = nullptr;
  cholmod_common* common = nullptr;
  cholmod_dense* b = nullptr;
  Eigen::Index n = 0;
  mutable long solves = 0;
  Eigen::Index rows() const { return n; }
  Eigen::Index cols() const { return n; }
  void set_shift(double) {}
  void perform_op(const double* x, double* y) const {
    std::copy(x, x + n, static_cast<double*>(b->x));
    cholmod_dense* r = cholmod_solve(CHOLMOD_A, factor, b, common);
    std::copy(static_cast<double*>(r->x), static_cast<double*>(r->x) + n, y);
    cholmod_free_dense(&r, common);
    ++solves;
  }
};

// The lower-triangle rows of `a`, read as the columns of the upper triangle.
cholmod_sparse* UpperColumns(const CompressedRows& a, cholmod_common* c) {
  const size_t entries = a.column.size();
  cholmod_sparse* s = cholmod_allocate_sparse(a.rows, a.rows, entries, 1, 1, 1, CHOLMOD_REAL, c);
  if (!s) return nullptr;
  int* p = static_cast<int*>(s->p);
  int* i = static_cast<int*>(s->i);
  for (int32_t r = 0; r <= a.rows; ++r) p[r] = static_cast<int>(a.start[r]);
  std::copy(a.column.begin(), a.column.end(), i);
  std::copy(a.value.begin(), a.value.end(), static_cast<double*>(s->x));
  return s;
}

void BM_LibraryBound(benchmark::State& state) {
  const int bays = static_cast<int>(state.range(0)), storeys = static_cast<int>(state.range(1));
  constexpr int kModes = 24, kVectors = 60, kSolves = 12;
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(bays, bays, storeys, 5000, false);
  CompressedRows k, m;
  std::vector<double> own;
  if (SetModalSeismicSite(kModes)) {
    ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
    if (ProjectStateFlags.flag[FlagModel] && RunElasticAnalysisAction() && Telaio3d &&
        Telaio3d->ModalMatrices(k, m, nullptr))
      for (int i = 0; i < Dimensions.modesInUse; ++i) own.push_back(LoadSlotTables.seismicCases[i].period[0]);
  }
  DeleteFrameAnalysis();
  DestroyBuilding();
  if (own.size() != kModes) {
    state.SkipWithError("the program's analysis failed");
    return;
  }
  Eigen::SparseMatrix<double> mass(m.rows, m.rows);
  {
    std::vector<Eigen::Triplet<double>> t;
    for (int32_t r = 0; r < m.rows; ++r)
      for (int64_t p = m.start[r]; p < m.start[r + 1]; ++p) t.emplace_back(r, m.column[p], m.value[p]);
    mass.setFromTriplets(t.begin(), t.end());
  }
  // The peak from here on: the bound's own matrices, factor and basis.
  bench_memory::ResetPeak();
  cholmod_common common;
  cholmod_start(&common);
  common.nmethods = 1;
  common.method[0].ordering = CHOLMOD_METIS;
  common.supernodal = CHOLMOD_SUPERNODAL;
  cholmod_sparse* a = UpperColumns(k, &common);
  double analyse = 0, factorize = 0, solve = 0, lanczos = 0, worst = 0, entries = 0;
  long solves = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    cholmod_factor* factor = cholmod_analyze(a, &common);
    analyse = Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    if (!factor || !cholmod_factorize(a, factor, &common) || common.status != CHOLMOD_OK) {
      state.SkipWithError("CHOLMOD did not factorize K");
      cholmod_free_factor(&factor, &common);
      break;
    }
    factorize = Seconds(t0);
    entries = common.lnz;
    t0 = std::chrono::steady_clock::now();
    cholmod_dense* ones = cholmod_ones(k.rows, 1, CHOLMOD_REAL, &common);
    for (int s = 0; s < kSolves; ++s) {
      cholmod_dense* x = cholmod_solve(CHOLMOD_A, factor, ones, &common);
      cholmod_free_dense(&x, &common);
    }
    cholmod_free_dense(&ones, &common);
    solve = Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    CholmodInverse op;
    op.factor = factor;
    op.common = &common;
    op.n = k.rows;
    op.b = cholmod_zeros(k.rows, 1, CHOLMOD_REAL, &common);
    Spectra::SparseSymMatProd<double, Eigen::Lower> product(mass);
    Spectra::SymGEigsShiftSolver<CholmodInverse, Spectra::SparseSymMatProd<double, Eigen::Lower>,
                                 Spectra::GEigsMode::ShiftInvert>
        eigen(op, product, kModes, kVectors, 0.0);
    eigen.init();
    const int converged = static_cast<int>(
        eigen.compute(Spectra::SortRule::LargestMagn, 1000, 1e-10, Spectra::SortRule::SmallestAlge));
    lanczos = Seconds(t0);
    solves = op.solves;
    cholmod_free_dense(&op.b, &common);
    cholmod_free_factor(&factor, &common);
    if (converged != kModes) {
      state.SkipWithError("Spectra did not converge");
      break;
    }
    const Eigen::VectorXd& w2 = eigen.eigenvalues();
    worst = 0.0;
    for (int i = 0; i < kModes; ++i) {
      const double period = 6.283185307179586 / std::sqrt(w2[i]);
      worst = std::max(worst, std::fabs(period - own[i]) / period);
    }
  }
  cholmod_free_sparse(&a, &common);
  cholmod_finish(&common);
  state.counters["equations"] = k.rows;
  state.counters["factor_entries"] = entries;
  state.counters["analyse_s"] = analyse;
  state.counters["factor_s"] = factorize;
  state.counters["solves12_s"] = solve;
  state.counters["lanczos_s"] = lanczos;
  state.counters["lanczos_solves"] = static_cast<double>(solves);
  state.counters["period_rel_diff"] = worst;
  state.counters["peak_mb"] = bench_memory::PeakMegabytes();
}
BENCHMARK(BM_LibraryBound)
    ->ArgNames({"bays", "storeys"})
    ->Args({8, 15})
    ->Args({15, 30})
    ->Args({20, 38})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
