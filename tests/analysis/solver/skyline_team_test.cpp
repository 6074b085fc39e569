// The solutions shared by a team of workers and by a group of threads give
// every vector the very bits of SolveSkyline on that vector alone.
#include "analysis/solver/skyline_team.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/frame_pattern.h"

namespace {

// A factorized profile: the frame of 4 x 3 column lines on 6 storeys
// (regular heights), or a random profile whose heights jump about: rows of
// height 0, rows shorter than a group of four, one row reaching column 0
// halfway down, long rows after short ones.
struct TeamMatrix {
  std::vector<SkylineRow> rows;
  int32_t n = 0;
  ~TeamMatrix() { FreeSkyline(rows.data(), n); }
};

void MakeFrameMatrix(TeamMatrix& m) {
  using namespace frame_pattern;
  Frame f = BuildRegularFrame(4, 3, 6, 7);
  ASSERT_TRUE(NumberAndAllocate(f));
  Assemble(f);
  ASSERT_EQ(FactorizeSkyline(f.rows.data(), f.neq), 0);
  m.n = f.neq;
  m.rows = f.rows;
  f.rows.clear();  // now owned by m
}

void MakeRandomMatrix(TeamMatrix& m, int32_t n, unsigned seed) {
  std::mt19937 gen(seed);
  m.n = n;
  m.rows.assign(static_cast<size_t>(n), SkylineRow{nullptr, 0});
  for (int32_t r = 0; r < n; ++r) {
    int32_t h = static_cast<int32_t>(gen() % 300);
    if (r % 37 == 0) h = 0;
    if (r % 41 == 5) h = static_cast<int32_t>(gen() % 4);
    if (r == n / 2) h = r;
    m.rows[r].height = std::min(h, r);
  }
  ASSERT_TRUE(AllocSkyline(m.rows.data(), n));
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> offDiagonal(static_cast<size_t>(n), 0.0);
  for (int32_t r = 0; r < n; ++r)
    for (int32_t j = r - m.rows[r].height; j < r; ++j) {
      const double v = value(gen);
      AddToSkyline(m.rows.data(), j, r, v);
      offDiagonal[r] += std::fabs(v);
      offDiagonal[j] += std::fabs(v);
    }
  for (int32_t r = 0; r < n; ++r) AddToSkyline(m.rows.data(), r, r, offDiagonal[r] + 1.0 + value(gen) * 0.5);
  ASSERT_EQ(FactorizeSkyline(m.rows.data(), n), 0);
}

std::vector<std::vector<double>> Loads(int count, int32_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> load(-1000.0, 1000.0);
  std::vector<std::vector<double>> v(static_cast<size_t>(count), std::vector<double>(static_cast<size_t>(n)));
  for (auto& x : v)
    for (double& e : x) e = load(gen);
  return v;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first entry whose bits differ, -1 when none.
int32_t FirstDifference(const std::vector<double>& a, const std::vector<double>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameBits(a[i], b[i])) return static_cast<int32_t>(i);
  return -1;
}

struct TeamCase {
  bool frame;
  int vectors, workers, maxVectors;
  bool share = false;  // each worker a share of the vectors
};

class TeamSolve : public ::testing::TestWithParam<TeamCase> {};

}  // namespace

// Vector counts of one to seventeen (a group of eight summed together, the
// groups after it, more vectors than one pass takes), one to five workers,
// the rows dealt out or each worker with its share of the vectors.
TEST_P(TeamSolve, EveryVectorGetsTheBitsOfItsOwnSolution) {
  const TeamCase c = GetParam();
  TeamMatrix m;
  if (c.frame)
    MakeFrameMatrix(m);
  else
    MakeRandomMatrix(m, 2011, 3);
  ASSERT_GT(m.n, 300);
  std::vector<std::vector<double>> team = Loads(c.vectors, m.n, static_cast<unsigned>(c.vectors * 10 + c.workers));
  std::vector<std::vector<double>> alone = team, many = team;
  std::vector<double*> pointers, manyPointers;
  for (auto& v : team) pointers.push_back(v.data());
  for (auto& v : many) manyPointers.push_back(v.data());

  WorkerTeam workers(c.workers);
  ASSERT_EQ(workers.Workers(), c.workers);
  SkylineTeamSolve solve;
  ASSERT_TRUE(solve.Prepare(m.rows.data(), m.n, c.workers, c.maxVectors));
  std::vector<double> energies(static_cast<size_t>(c.vectors), -1.0), manyEnergies = energies;
  // Twice: the second pass reuses the counters of the first.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      team = Loads(c.vectors, m.n, 99);
      alone = many = team;
      pointers.clear();
      manyPointers.clear();
      for (auto& v : team) pointers.push_back(v.data());
      for (auto& v : many) manyPointers.push_back(v.data());
    }
    solve.Solve(workers, pointers.data(), c.vectors, energies.data(), 0, c.share);
    SolveSkylineMany(m.rows.data(), m.n, manyPointers.data(), c.vectors, manyEnergies.data());
    for (int v = 0; v < c.vectors; ++v) {
      const double energy = SolveSkyline(m.rows.data(), m.n, alone[static_cast<size_t>(v)].data());
      EXPECT_TRUE(SameBits(energies[static_cast<size_t>(v)], energy)) << "pass " << pass << " vector " << v;
      EXPECT_EQ(FirstDifference(team[static_cast<size_t>(v)], alone[static_cast<size_t>(v)]), -1)
          << "pass " << pass << " vector " << v;
      // The solution of several vectors in one call is the same, bit for bit.
      EXPECT_TRUE(SameBits(manyEnergies[static_cast<size_t>(v)], energy)) << v;
      EXPECT_EQ(FirstDifference(many[static_cast<size_t>(v)], alone[static_cast<size_t>(v)]), -1) << v;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeamSolve,
    ::testing::Values(TeamCase{true, 1, 1, 1}, TeamCase{true, 1, 4, 1}, TeamCase{true, 8, 3, 8},
                      TeamCase{true, 9, 5, 16}, TeamCase{false, 1, 2, 4}, TeamCase{false, 3, 5, 3},
                      TeamCase{false, 8, 4, 8}, TeamCase{false, 17, 3, 6}, TeamCase{false, 12, 1, 16},
                      TeamCase{true, 8, 3, 8, true}, TeamCase{false, 9, 2, 16, true}),
    [](const ::testing::TestParamInfo<TeamCase>& info) {
      const TeamCase& c = info.param;
      return std::string(c.frame ? "Frame" : "Jumps") + std::to_string(c.vectors) + "Vectors" +
             std::to_string(c.workers) + "Workers" + std::to_string(c.maxVectors) + "PerPass" +
             (c.share ? "Shared" : "");
    });

// Five threads that make different numbers of solutions (one to nine, with
// work of their own between them) through one group: each gets the bits of
// SolveSkyline, whichever solutions shared a pass, and the threads that are
// done leave.
TEST(SkylineSolveGroup, ThreadsShareThePassesAndGetTheirOwnBits) {
  TeamMatrix m;
  MakeRandomMatrix(m, 1500, 11);
  constexpr int kMembers = 5;
  const int solves[kMembers] = {1, 9, 4, 9, 6};
  std::vector<std::vector<std::vector<double>>> got(kMembers), want(kMembers);
  std::vector<std::vector<double>> gotEnergy(kMembers), wantEnergy(kMembers);
  for (int t = 0; t < kMembers; ++t) {
    want[t] = Loads(solves[t], m.n, static_cast<unsigned>(100 + t));
    got[t] = want[t];
    for (auto& v : want[t]) wantEnergy[t].push_back(SolveSkyline(m.rows.data(), m.n, v.data()));
  }
  SkylineSolveGroup group(m.rows.data(), m.n, kMembers, 3);
  group.Join(kMembers);
  std::vector<std::thread> threads;
  for (int t = 0; t < kMembers; ++t)
    threads.emplace_back([&, t]() {
      for (auto& v : got[t]) {
        // A little work of its own, different per thread, between solutions.
        double spin = 0;
        for (int k = 0; k < 2000 * (t + 1); ++k) spin += std::sqrt(static_cast<double>(k));
        if (spin < 0) v[0] = spin;
        gotEnergy[t].push_back(group.Solve(v.data()));
      }
      group.Leave();
    });
  for (std::thread& th : threads) th.join();
  int total = 0;
  for (int t = 0; t < kMembers; ++t) {
    total += solves[t];
    for (int s = 0; s < solves[t]; ++s) {
      EXPECT_EQ(FirstDifference(got[t][s], want[t][s]), -1) << t << " " << s;
      EXPECT_TRUE(SameBits(gotEnergy[t][s], wantEnergy[t][s])) << t << " " << s;
    }
  }
  EXPECT_EQ(group.Vectors(), total);
  // A pass takes at most one solution of each member.
  EXPECT_GE(group.Passes(), 9);
  EXPECT_LE(group.Passes(), total);
}

// A member that leaves while the others wait lets their pass go ahead.
TEST(SkylineSolveGroup, TheLastMemberToLeaveStartsThePassOfTheOthers) {
  TeamMatrix m;
  MakeRandomMatrix(m, 400, 5);
  SkylineSolveGroup group(m.rows.data(), m.n, 3, 2);
  group.Join(3);
  std::vector<std::vector<double>> v = Loads(2, m.n, 8), want = v;
  std::vector<std::thread> waiting;
  for (int t = 0; t < 2; ++t)
    waiting.emplace_back([&, t]() {
      group.Solve(v[static_cast<size_t>(t)].data());
      group.Leave();
    });
  group.Leave();  // the third member makes no solution at all
  for (std::thread& th : waiting) th.join();
  for (int t = 0; t < 2; ++t) {
    SolveSkyline(m.rows.data(), m.n, want[static_cast<size_t>(t)].data());
    EXPECT_EQ(FirstDifference(v[static_cast<size_t>(t)], want[static_cast<size_t>(t)]), -1) << t;
  }
  EXPECT_GE(group.Passes(), 1);
  EXPECT_LE(group.Passes(), 2);
}
