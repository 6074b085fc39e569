// Speed of the section checks that the design runs for every zone and limit
// state: a column's resisting moment, its biaxial check and sizing, and a
// circular column's resisting moment.
#include <benchmark/benchmark.h>

#include "design/sections/slu_circle.h"
#include "design/sections/slu_rect.h"

namespace {

// Every limit state gets the same two strengths, so the benchmarks' choice of LimitStateUltimate
// does not change the material values they run on.
LevelDesignRecord Level() {
  LevelDesignRecord level;
  for (int i = 0; i < kLimitStateCount; ++i) {
    level.concreteCompression[i] = 1.411;
    level.barSteel[i] = 39.13;
  }
  level.steelUltimateStrain = 0.01;
  level.steelModulus = 21000;
  return level;
}

ConcreteClassRecord Concrete() {
  ConcreteClassRecord c{};
  c.ec = 20;
  c.ecu = 35;
  c.Ec = 314000;
  return c;
}

// Loads only the LimitStateUltimate slot, so a benchmark using this zone has to run on that limit
// state.
ColumnZoneRecord Column() {
  ColumnZoneRecord z;
  z.size[0] = 600;
  z.size[1] = 300;
  for (ColumnBarFace& f : z.face) f.cover = 40;
  z.face[0].area = z.face[1].area = 942;
  z.face[2].area = z.face[3].area = 402;
  z.face[0].maxDiameter = z.face[1].maxDiameter = 20;
  ColumnZoneSlot& s = z.slot[LimitStateUltimate];
  const int M[4] = {30000000, -25000000, 8000000, -6000000};
  for (int i = 0; i < 4; ++i) {
    s.primaryMoment[i] = M[i];
    // The secondary moments take the primary list backwards at a third, in integer division: i = 0
    // gives -6000000 / 3 = -2000000, i = 1 gives 8000000 / 3 = 2666666.
    s.secondaryMoment[i] = M[3 - i] / 3;
    s.axialForce[i] = 60000 + 20000 * i;
  }
  return z;
}

void BM_ColumnResistingMoment(benchmark::State& state) {
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(), LimitStateUltimate, Concrete());
  CPrgSluRet::LoadColumnZone(r, Column(), 1);
  double N = -50000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CPrgSluRet::ResistingMoment(r, 0, 0, N));
    // Varies the axial force so that successive calls differ: 46 values from -50000 to 306355, the
    // first above 300000, then back to the start.
    N = N > 300000 ? -50000 : N + 7919;
  }
}
BENCHMARK(BM_ColumnResistingMoment);

// Setup and the building of its input records are timed with the check. The results land in the
// zone, which is kept from one iteration to the next.
void BM_ColumnBiaxialCheck(benchmark::State& state) {
  ColumnZoneRecord zone = Column();
  for (auto _ : state) {
    CPrgSluRet r;
    CPrgSluRet::Setup(r, Level(), LimitStateUltimate, Concrete());
    CPrgSluRet::CheckColumn(r, zone, 1);
    benchmark::DoNotOptimize(zone.slot[LimitStateUltimate].primaryResisting[0]);
  }
}
BENCHMARK(BM_ColumnBiaxialCheck);

void BM_ColumnSizing(benchmark::State& state) {
  const ColumnZoneRecord zone = Column();
  for (auto _ : state) {
    CPrgSluRet r;
    CPrgSluRet::Setup(r, Level(), LimitStateUltimate, Concrete());
    // Set after Setup and before DesignColumn, on a fresh r in each iteration.
    r.rho = 1;
    CPrgSluRet::DesignColumn(r, zone, 15);
    benchmark::DoNotOptimize(r.area[0]);
  }
}
BENCHMARK(BM_ColumnSizing);

void BM_CircleResistingMoment(benchmark::State& state) {
  ColumnZoneRecord zone;
  zone.sectionKind = kCircularSection;
  zone.size[0] = zone.size[1] = 500;
  zone.face[0].cover = 40;
  zone.face[0].count = 12;
  zone.face[0].maxDiameter = zone.face[0].minDiameter = 20;
  zone.face[0].area = 12 * BarArea(20);
  cSluCir s;
  // LoadZone is not passed the limit state, so it is set on s beforehand.
  s.limitState = LimitStateUltimate;
  cSluCir::LoadZone(s, zone, 1, Level(), Concrete(), HoopRules());
  double N = -100000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cSluCir::ResistingMoment(s, N));
    // Here the cycle has 52 values, from -100000 to 303869.
    N = N > 300000 ? -100000 : N + 7919;
  }
}
BENCHMARK(BM_CircleResistingMoment);

}  // namespace
