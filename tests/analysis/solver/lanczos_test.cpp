// The modal eigen solver on small systems assembled in the test: a cantilever
// with a lumped tip mass, a three-storey shear building, and the edge cases of
// the solver (modes cut to the maximum, a zero mass, the refinement).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/solver/lanczos.h"
#include "analysis/solver/skyline.h"
#include "platform/numbers.h"
#include "tests/support/small_system.h"
#include "platform/numbers.h"

namespace {


using SmallSystem = testsupport::SmallSystem;
using Modes = testsupport::ModeRoom;

double Period(double theta) { return 2 * kPi * std::sqrt(theta); }

TEST(LanczosTest, CantileverWithTipMassHasTheClosedFormPeriod) {
  // Column 30 x 30 cm, E 300000 kg/cm2, 300 cm in 6 elements, 10 t at the top.
  const double e = 300000, inertia = 30.0 * 30 * 30 * 30 / 12, length = 300, mass = 10000 / 981.0;
  const int elements = 6;
  SmallSystem s(2 * elements);
  for (int el = 0; el < elements; ++el) {
    const int v1 = el == 0 ? -1 : 2 * (el - 1), r1 = el == 0 ? -1 : 2 * (el - 1) + 1;
    s.Beam(v1, r1, 2 * el, 2 * el + 1, e * inertia, length / elements);
  }
  s.mass[2 * (elements - 1)] = mass;
  s.Factorize();
  Modes out(3, s.n);
  // One mass reaches one mode only: the others are not found.
  const int found = SolveEigenModes(s.Operators(), s.n, s.n, 3, out.values.data(), out.pointers.data());
  ASSERT_EQ(found, 1);
  const double closed = 2 * kPi * std::sqrt(mass * length * length * length / (3 * e * inertia));
  EXPECT_NEAR(Period(out.values[0]), closed, 0.005 * closed);
  EXPECT_NEAR(s.MassNorm(out.pointers[0], out.pointers[0]), 1.0, 1e-9);
}

// Three storeys of 300 cm on two columns 30 x 30 each, beams far stiffer
// than the columns (a stiff rotational spring at every floor), 20 t a floor.
SmallSystem& ShearBuilding(SmallSystem& s) {
  const double ei = 2 * 300000 * (30.0 * 30 * 30 * 30 / 12), h = 300;
  for (int f = 0; f < 3; ++f) {
    const int v1 = f == 0 ? -1 : 2 * (f - 1), r1 = f == 0 ? -1 : 2 * (f - 1) + 1;
    s.Beam(v1, r1, 2 * f, 2 * f + 1, ei, h);
    s.Add(2 * f + 1, 2 * f + 1, 1e5 * 4 * ei / h);
    s.mass[2 * f] = 20000 / 981.0;
    s.mass[2 * f + 1] = 1e-6 * s.mass[2 * f];  // a little rotational inertia: full rank
  }
  return s;
}

TEST(LanczosTest, ShearBuildingHasTheClassicalPeriodRatios) {
  SmallSystem s(6);
  ShearBuilding(s).Factorize();
  Modes out(3, s.n);
  const int found = SolveEigenModes(s.Operators(), s.n, s.n, 3, out.values.data(), out.pointers.data());
  ASSERT_EQ(found, 3);
  const double t1 = Period(out.values[0]);
  EXPECT_NEAR(Period(out.values[1]) / t1, 0.357, 0.01 * 0.357);
  EXPECT_NEAR(Period(out.values[2]) / t1, 0.247, 0.01 * 0.247);
  // The closed form of the shear building: w1^2 = 0.198 k / m, k = 12 EI / h^3.
  const double k = 12 * 2 * 300000 * (30.0 * 30 * 30 * 30 / 12) / (300.0 * 300 * 300), m = 20000 / 981.0;
  EXPECT_NEAR(t1, 2 * kPi / std::sqrt(0.19806 * k / m), 0.005 * t1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(s.Residual(out.pointers[i], out.values[i]), 1e-6) << i;
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(s.MassNorm(out.pointers[i], out.pointers[j]), i == j ? 1 : 0, 1e-8);
  }
}

// `copies` identical chains of twelve floors (20 t each, storey stiffness
// 1000 t/m) side by side, not coupled: every period is there `copies` times.
TEST(LanczosTest, EveryCopyOfARepeatedPeriodIsFoundEvenBeyondTheStartBlock) {
  constexpr int kFloors = 12;
  const double k = 1e6 * 1000 / 100.0 / 100.0, mass = 20000 / 981.0;  // kg/cm, kg s2/cm
  auto chains = [&](SmallSystem& s, int copies) {
    for (int c = 0; c < copies; ++c)
      for (int f = 0; f < kFloors; ++f) {
        const int i = kFloors * c + f;
        s.Add(i, i, k);
        if (f > 0) {
          s.Add(i - 1, i - 1, k);
          s.Add(i, i - 1, -k);
        }
        s.mass[i] = mass * (1 + 0.1 * f);
      }
    s.Factorize();
  };
  SmallSystem one(kFloors);
  chains(one, 1);
  Modes single(2, one.n);
  ASSERT_EQ(SolveEigenModes(one.Operators(), one.n, one.n, 2, single.values.data(), single.pointers.data()), 2);
  for (int copies : {2, 4, 5}) {
    SmallSystem s(kFloors * copies);
    chains(s, copies);
    const int wanted = 2 * copies;
    Modes out(wanted, s.n);
    ASSERT_EQ(SolveEigenModes(s.Operators(), s.n, s.n, wanted, out.values.data(), out.pointers.data()), wanted)
        << copies;
    for (int i = 0; i < wanted; ++i) {
      const double expected = single.values[i / copies];
      EXPECT_NEAR(out.values[i], expected, 1e-10 * expected) << copies << " " << i;
      EXPECT_LT(s.Residual(out.pointers[i], out.values[i]), 1e-8) << copies << " " << i;
      for (int j = 0; j < wanted; ++j)
        EXPECT_NEAR(s.MassNorm(out.pointers[i], out.pointers[j]), i == j ? 1 : 0, 1e-8) << copies << i << j;
    }
    EXPECT_GE(s.counts, 1);
    EXPECT_EQ(s.CountAbove(out.values[wanted - 1] * (1 - 1e-6)), wanted);
  }
}

// A model that solves several vectors per call gets the pending block of
// the recursion in one call, and the modes are those found one vector at a
// time: the images are the same, only solved together.
TEST(LanczosTest, SolvingTheBlockTogetherFindsTheSameModes) {
  constexpr int kFloors = 12, kCopies = 4;
  const double k = 1e6 * 1000 / 100.0 / 100.0, mass = 20000 / 981.0;
  auto build = [&](SmallSystem& s) {
    for (int c = 0; c < kCopies; ++c)
      for (int f = 0; f < kFloors; ++f) {
        const int i = kFloors * c + f;
        s.Add(i, i, k * (1 + 0.05 * c));
        if (f > 0) {
          s.Add(i - 1, i - 1, k);
          s.Add(i, i - 1, -k);
        }
        s.mass[i] = mass * (1 + 0.1 * f);
      }
    s.Factorize();
  };
  constexpr int kWanted = 10;
  SmallSystem single(kFloors * kCopies), together(kFloors * kCopies);
  build(single);
  build(together);
  Modes a(kWanted, single.n), b(kWanted, together.n);
  ASSERT_EQ(SolveEigenModes(single.Operators(), single.n, single.n, kWanted, a.values.data(), a.pointers.data()),
            kWanted);
  ASSERT_EQ(SolveEigenModes(together.OperatorsSolvingMany(), together.n, together.n, kWanted, b.values.data(),
                            b.pointers.data()),
            kWanted);
  EXPECT_EQ(single.largestBatch, 0);
  EXPECT_EQ(together.largestBatch, 3);
  EXPECT_EQ(together.solves, single.solves);
  for (int i = 0; i < kWanted; ++i) {
    EXPECT_NEAR(b.values[i], a.values[i], 1e-12 * a.values[i]) << i;
    EXPECT_LT(together.Residual(b.pointers[i], b.values[i]), 1e-8) << i;
    EXPECT_NEAR(std::fabs(together.MassNorm(a.pointers[i], b.pointers[i])), 1.0, 1e-8) << i;
  }
}

// Without a count the solver still returns converged modes; with it, the
// count is asked at least once.
TEST(LanczosTest, TheModesAreCheckedAgainstTheCountOfEigenvalues) {
  SmallSystem s(6);
  ShearBuilding(s).Factorize();
  Modes out(2, s.n);
  cLanczos lanczos(s.Operators(), s.n, s.n, 2);
  ASSERT_EQ(lanczos.Solve(out.values.data(), out.pointers.data()), 2);
  EXPECT_GE(lanczos.checks, 1);
  EXPECT_EQ(lanczos.reseeds, 0);
  s.counting = false;
  Modes again(2, s.n);
  ASSERT_EQ(SolveEigenModes(s.Operators(), s.n, s.n, 2, again.values.data(), again.pointers.data()), 2);
  EXPECT_NEAR(again.values[1], out.values[1], 1e-10 * out.values[1]);
}

// A count that says once that one more eigenvalue lies above the last mode
// found: the search starts again from new vectors, keeps what it had, and
// ends with the same modes when the count agrees.
struct OverCountingSystem : EigenOperators {
  OverCountingSystem(SmallSystem* s, int lies) : system(s), extra(lies) {}
  SmallSystem* system;
  int extra;
  double Solve(double* x) override { return system->Solve(x); }
  double MultiplyMass(int32_t n, const double* x, bool zero, double* y) override {
    return system->MultiplyMass(n, x, zero, y);
  }
  bool CountsEigenvalues() const override { return true; }
  int32_t CountAbove(double theta) override {
    const int32_t count = system->CountAbove(theta);
    return extra-- > 0 ? count + 1 : count;
  }
};

// A chain of 40 springs of rising stiffness and uneven masses, factorized.
void UnevenChain(SmallSystem& s) {
  for (int i = 0; i < 40; ++i) {
    s.Add(i, i, 2.0e4 + 100.0 * i);
    if (i > 0) s.Add(i, i - 1, -1.0e4);
    s.mass[i] = 10.0 + i % 3;
  }
  s.Factorize();
}

TEST(LanczosTest, AModeTheCountSaysIsMissingIsSearchedFromNewVectors) {
  SmallSystem s(40);
  UnevenChain(s);
  Modes exact(4, s.n);
  ASSERT_EQ(SolveEigenModes(s.Operators(), s.n, s.n, 4, exact.values.data(), exact.pointers.data()), 4);
  OverCountingSystem lying(&s, 1);
  cLanczos lanczos(lying, s.n, s.n, 4);
  Modes out(4, s.n);
  ASSERT_EQ(lanczos.Solve(out.values.data(), out.pointers.data()), 4);
  EXPECT_EQ(lanczos.checks, 2);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out.values[i], exact.values[i], 1e-9 * exact.values[i]) << i;
}

// The whole solver counts once after the search, when its basis is gone;
// a count that says modes are missing (once, then twice) makes it search
// again, counting as it goes, and it ends with the lowest modes.
TEST(LanczosTest, TheSolverCountsAfterTheSearchAndSearchesAgainForMissingModes) {
  SmallSystem s(40);
  UnevenChain(s);
  Modes exact(4, s.n);
  cLanczos alone(s.Operators(), s.n, s.n, 4);
  ASSERT_EQ(alone.Solve(exact.values.data(), exact.pointers.data()), 4);
  for (int lies = 0; lies <= 2; ++lies) {
    struct Counted : OverCountingSystem {
      using OverCountingSystem::OverCountingSystem;
      int calls = 0;
      int32_t CountAbove(double theta) override {
        ++calls;
        return OverCountingSystem::CountAbove(theta);
      }
    } counted(&s, lies);
    Modes out(4, s.n);
    ASSERT_EQ(SolveEigenModes(counted, s.n, s.n, 4, out.values.data(), out.pointers.data()), 4) << lies;
    // No lie: one count, and the modes of the solver counting inside.
    EXPECT_EQ(counted.calls, lies == 0 ? 1 : 1 + lies) << lies;
    for (int i = 0; i < 4; ++i) {
      if (lies == 0)
        EXPECT_EQ(out.values[i], exact.values[i]) << i;
      else
        EXPECT_NEAR(out.values[i], exact.values[i], 1e-9 * exact.values[i]) << lies << " " << i;
    }
  }
}

// Several vectors solved in one call, one at a time (the operators' own
// fallback) or together over the factor: each solution and its energy
// x^T K^-1 x are those of a solution alone, the energy checked against
// K x = b written out.
TEST(LanczosTest, EverySolutionOfABatchAndItsEnergyAreThoseOfTheVectorAlone) {
  SmallSystem s(6);
  ShearBuilding(s).Factorize();
  for (const bool together : {false, true}) {
    s.solvingMany = together;
    std::vector<std::vector<double>> b(3, std::vector<double>(s.n, 0.0));
    for (int v = 0; v < 3; ++v)
      for (int i = 0; i < s.n; ++i) b[v][i] = 1.0 + v * i - 0.25 * i * i;
    const std::vector<std::vector<double>> loads = b;
    double* x[3] = {b[0].data(), b[1].data(), b[2].data()};
    double energies[3] = {};
    s.SolveMany(x, 3, energies);
    for (int v = 0; v < 3; ++v) {
      std::vector<double> alone = loads[v];
      const double energy = SolveSkyline(s.rows.data(), s.n, alone.data());
      double work = 0.0;
      for (int i = 0; i < s.n; ++i) {
        EXPECT_EQ(b[v][i], alone[i]) << together << " " << v << " " << i;
        double kx = 0.0, scale = 0.0;
        for (int j = 0; j < s.n; ++j) {
          kx += s.k[i * s.n + j] * b[v][j];
          scale += std::fabs(s.k[i * s.n + j] * b[v][j]);
        }
        EXPECT_NEAR(kx, loads[v][i], 1e-10 * scale) << together << " " << v << " " << i;
        work += loads[v][i] * b[v][i];
      }
      EXPECT_EQ(energies[v], energy) << together << " " << v;
      EXPECT_NEAR(energies[v], work, 1e-9 * std::fabs(work)) << together << " " << v;
    }
  }
}

TEST(LanczosTest, RequestedModesAboveTheMaximumAreCut) {
  SmallSystem s(6);
  ShearBuilding(s).Factorize();
  cLanczos lanczos(s.Operators(), s.n, 2, 10);
  EXPECT_EQ(lanczos.k, 2);
  EXPECT_EQ(lanczos.m, 2);
  Modes out(10, s.n);
  const int found = SolveEigenModes(s.Operators(), s.n, 2, 10, out.values.data(), out.pointers.data());
  EXPECT_EQ(found, 2);
  EXPECT_GE(out.values[0], out.values[1]);
  EXPECT_GT(out.values[1], 0.0);
}

TEST(LanczosTest, SubspaceIsTwoAndAHalfTimesTheModesAndAtLeastSixMore) {
  SmallSystem s(6);
  ShearBuilding(s).Factorize();
  EXPECT_EQ(cLanczos(s.Operators(), 100, 100, 12).m, 30);
  EXPECT_EQ(cLanczos(s.Operators(), 100, 100, 2).m, 8);
  EXPECT_EQ(cLanczos(s.Operators(), 100, 20, 12).m, 20);
}

TEST(LanczosTest, ZeroMassEndsAtOnceWithoutModes) {
  SmallSystem s(6);
  ShearBuilding(s);
  std::fill(s.mass.begin(), s.mass.end(), 0.0);
  s.Factorize();
  Modes out(3, s.n);
  EXPECT_EQ(SolveEigenModes(s.Operators(), s.n, s.n, 3, out.values.data(), out.pointers.data()), 0);
  EXPECT_LE(s.solves, 3);  // the start vector only
}

TEST(LanczosTest, RefinementConvergesFromRoughVectorsAndSortsThem) {
  SmallSystem s(6);
  ShearBuilding(s).Factorize();
  Modes exact(3, s.n);
  ASSERT_EQ(SolveEigenModes(s.Operators(), s.n, s.n, 3, exact.values.data(), exact.pointers.data()), 3);
  // Rough guesses of the first two modes, given in the wrong order of values.
  Modes rough(2, s.n);
  for (int e = 0; e < s.n; e += 2) {
    rough.storage[0][e] = 1.0 + 0.2 * e;
    rough.storage[1][e] = e == 2 ? 0.3 : (e == 0 ? 1.0 : -1.0);
  }
  rough.values = {exact.values[1], exact.values[0]};
  cLanczos lanczos(s.Operators(), s.n, s.n, 2);
  lanczos.RefineModes(2, rough.values.data(), rough.pointers.data());
  EXPECT_GE(rough.values[0], rough.values[1]);
  EXPECT_NEAR(rough.values[0], exact.values[0], 1e-3 * exact.values[0]);
  EXPECT_LT(s.Residual(rough.pointers[0], rough.values[0]), 1e-2);
  EXPECT_NEAR(s.MassNorm(rough.pointers[0], rough.pointers[0]), 1.0, 1e-9);
}

}  // namespace
