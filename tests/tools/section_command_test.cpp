// pelsar-batch section: the four probes and their refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "tests/support/build_paths.h"

namespace {

struct Probe {
  int status;
  std::string out;
};

Probe Section(const std::string& args) {
  const std::string cmd = "'" + BatchExe() + "' section " + args + " 2>/dev/null";
  Probe r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) r.out += buf;
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(SectionCommand, BeamUlsOfTheReferenceBeam) {
  const Probe r = Section("beam-uls --b 300 --h 500 --cover 40 --as 942 --as-top 0 --fcd 1.411 --fyd 39.13");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "mu_bottom_kgmm 15306502\nmu_top_kgmm 0\n");
}

TEST(SectionCommand, BeamUlsFacesSwap) {
  const Probe a = Section("beam-uls --b 300 --h 500 --cover 40 --as 942 --as-top 402 --fcd 1.411 --fyd 39.13 --es 20600");
  const Probe b = Section("beam-uls --b 300 --h 500 --cover 40 --as 402 --as-top 942 --fcd 1.411 --fyd 39.13 --es 20600");
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  long a0, a1, b0, b1;
  ASSERT_EQ(std::sscanf(a.out.c_str(), "mu_bottom_kgmm %ld\nmu_top_kgmm %ld\n", &a0, &a1), 2) << a.out;
  ASSERT_EQ(std::sscanf(b.out.c_str(), "mu_bottom_kgmm %ld\nmu_top_kgmm %ld\n", &b0, &b1), 2) << b.out;
  EXPECT_EQ(a0, b1);
  EXPECT_EQ(a1, b0);
  EXPECT_GT(a0, a1);
}

TEST(SectionCommand, CrackedOfTheReferenceBeam) {
  const Probe r = Section("cracked --b 300 --h 500 --cover 40 --as 942 --as-top 0 --m 1e7");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, 19), "sigma_s_kgmm2 26.24");
}

TEST(SectionCommand, ColumnAndCircleGiveMomentAndDomain) {
  Probe r = Section("column-uls --b 300 --h 500 --cover 40 --as-face 942 --fcd 1.411 --fyd 39.13 --n 50000");
  EXPECT_EQ(r.status, 0);
  // Domain 3, both layers yielded: 942 x 39.13 x 420 + 50000 (250 - x)
  // + 0.472789 x 300 x^2 x 1.411 with x = 145.91 mm: 24,946,6xx.
  EXPECT_EQ(r.out.substr(0, 14), "mu_kgmm 249466");
  EXPECT_NE(r.out.find("\ndomain 3\n"), std::string::npos) << r.out;
  r = Section("circle-uls --d 500 --cover 40 --bars 10 --phi 20 --fcd 1.411 --fyd 39.13 --n -1000000");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("domain 0\n"), std::string::npos) << r.out;
  r = Section("circle-uls --d 500 --cover 40 --bars 10 --phi 20 --fcd 1.411 --fyd 39.13 --n 0");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.compare(0, 8, "mu_kgmm "), 0);
}

// The probe of the section, 300 x 500 with 1000 mm2 on each face,
// fcd 1.1 and fyd 37 kg/mm2: it carries at most 1.1 x 300 x 500 + 2000 x 37
// = 239,000 kg in compression (every bar yields at 0.002) and 74,000 kg in
// tension. Beyond, no moment (it printed 297,839,668 kg mm at 300,000 kg),
// the domain the search ends in; within, a moment. The circle the same: at
// most 1.1 pi 250^2 + 8 x 314 x 37 = 308,928 kg, and 92,944 kg in tension
// (it printed -163,379,399 at -1,000,000).
TEST(SectionCommand, BeyondTheAxialCapacityNoMoment) {
  const std::string column = "column-uls --b 300 --h 500 --cover 40 --as-face 1000 --fcd 1.1 --fyd 37 --n ";
  const std::string circle = "circle-uls --d 500 --cover 40 --bars 8 --phi 20 --fcd 1.1 --fyd 37 --n ";
  struct Case {
    std::string args;
    const char* out;
  };
  const Case beyond[] = {{column + "239001", "mu_kgmm 0\ndomain 6\n"},
                         {column + "300000", "mu_kgmm 0\ndomain 6\n"},
                         {column + "1000000", "mu_kgmm 0\ndomain 6\n"},
                         {column + "-74001", "mu_kgmm 0\ndomain 0\n"},
                         {circle + "308929", "mu_kgmm 0\ndomain 6\n"},
                         {circle + "320000", "mu_kgmm 0\ndomain 6\n"},
                         {circle + "-92945", "mu_kgmm 0\ndomain 0\n"},
                         {circle + "-1000000", "mu_kgmm 0\ndomain 0\n"}};
  for (const Case& c : beyond) {
    const Probe r = Section(c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
  for (const std::string& within : {column + "238000", column + "-73000", circle + "308000", circle + "-85000"}) {
    const Probe r = Section(within);
    EXPECT_EQ(r.status, 0) << within;
    long mu = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "mu_kgmm %ld", &mu), 1) << r.out;
    EXPECT_GT(mu, 0) << within;
  }
}

TEST(SectionCommand, Refusals) {
  const char* refused[] = {
      "",
      "shear --b 300",
      "beam-uls --b 300 --h 500 --cover 40 --as 942 --fcd 1.411 --fyd 39.13",           // --as-top missing
      "beam-uls --b 0 --h 500 --cover 40 --as 942 --as-top 0 --fcd 1.411 --fyd 39.13",  // non-positive
      "beam-uls --b 300 --h 500 --cover 250 --as 942 --as-top 0 --fcd 1.411 --fyd 39.13",  // cover h/2
      "beam-uls --b 300 --h 500 --cover 40 --as -1 --as-top 0 --fcd 1.411 --fyd 39.13",
      "beam-uls --b 300 --h 500 --cover 40 --as 942 --as-top 0 --fcd 1.411 --fyd abc",
      "beam-uls --b 300 --h 500 --cover 40 --as 942 --as-top 0 --fcd 1.411 --fyd 39.13 --tau 2",
      "column-uls --b 300 --h -500 --cover 40 --as-face 942 --fcd 1.411 --fyd 39.13 --n 0",
      "cracked --b 300 --h 500 --cover 0 --as 942 --as-top 0 --m 1e7",
      "circle-uls --d 500 --cover 260 --bars 10 --phi 20 --fcd 1.411 --fyd 39.13 --n 0",
      "circle-uls --d 500 --cover 40 --bars 2.5 --phi 20 --fcd 1.411 --fyd 39.13 --n 0",
      "circle-uls --d 500 --cover 40 --bars 10 --phi 20 --fcd 1.411 --fyd 39.13 --n",
  };
  for (const char* args : refused) {
    const Probe r = Section(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
}

// Sizes, areas, a modulus or bars beyond the 32-bit integers the section
// keeps them in are refused, never cast into them (the sanitizer build
// stopped at each cast with 86; the ordinary one computed a section of
// -2147483648 mm).
TEST(SectionCommand, WholeNumbersBeyond32BitsAreRefused) {
  const char* refused[] = {
      "beam-uls --b 3e9 --h 500 --cover 40 --as 942 --as-top 0 --fcd 1.411 --fyd 39.13",
      "beam-uls --b 300 --h 5e9 --cover 40 --as 942 --as-top 0 --fcd 1.411 --fyd 39.13",
      "beam-uls --b 300 --h 500 --cover 40 --as 942 --as-top 0 --fcd 1.411 --fyd 39.13 --es 3e9",
      "column-uls --b 300 --h 500 --cover 40 --as-face 3e9 --fcd 1.411 --fyd 39.13 --n 0",
      "cracked --b 300 --h 6e9 --cover 3e9 --as 942 --as-top 0 --m 1e7",
      "circle-uls --d 500 --cover 40 --bars 3e9 --phi 20 --fcd 1.411 --fyd 39.13 --n 0",
      "circle-uls --d 500 --cover 40 --bars 10000000 --phi 20 --fcd 1.411 --fyd 39.13 --n 0",  // 3.1e9 mm2
      "circle-uls --d 500 --cover 40 --bars 1 --phi 60000 --fcd 1.411 --fyd 39.13 --n 0",
  };
  for (const char* args : refused) {
    const Probe r = Section(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
  // At the bound a size is taken.
  const Probe r = Section("beam-uls --b 2147483647 --h 500 --cover 40 --as 942 --as-top 0 --fcd 1.411 --fyd 39.13");
  EXPECT_EQ(r.status, 0) << r.out;
}

// A cracked section 100 m deep, as the probe takes it: the squares of its
// depth pass 32 bits (the sanitizer build stopped at the overflow with 86,
// the ordinary one printed a stress of the wrapped square). Worked in reals:
// n 15, As 942, b 300, d = 100,000 - 40: m = n As / b = 47.1, x = sqrt(m^2 +
// 2 m d) - m, I = n d^2 As - b (m + 2 x / 3) x^2, sigma = n (d - x) M / I.
TEST(SectionCommand, ACrackedSectionDeeperThan46MetresIsWorkedInReals) {
  const Probe r = Section("cracked --b 300 --h 100000 --cover 40 --as 942 --as-top 0 --m 1e10");
  ASSERT_EQ(r.status, 0);
  double printed = 0;
  ASSERT_EQ(std::sscanf(r.out.c_str(), "sigma_s_kgmm2 %lf", &printed), 1) << r.out;
  const double n = 15, As = 942, b = 300, d = 100000 - 40, M = 1e10;
  const double m = n * As / b;
  const double x = std::sqrt(m * m + 2 * m * d) - m;
  const double I = n * d * d * As - b * (m + 2 * x / 3) * x * x;
  EXPECT_NEAR(printed, n * (d - x) * M / I, 1e-4) << r.out;
  EXPECT_GT(printed, 0.0);
}

}  // namespace
