// The N2 evaluation of the pushover runs and their summary, on records filled
// in code. The reference record: initial stiffness 0.2 g/cm, first yield at
// 0.30 g, an elastic branch of six points, a hardening branch to 0.36 g at
// 4.5 cm and a plateau to 10 cm. Every expected value is worked out by hand
// below from the formulas of the N2 method (DM 2008 §7.3.4.1 and its
// commentary; the elastic spectrum of §3.2.3.2.1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/strings.h"
#include "tests/support/build_paths.h"
#include "tests/support/recording_ui.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The spectrum of one limit state as the seismic parameters give it.
struct HandSpectrum {
  double tb, tc, td, ag, ss, st, fo;
};
const HandSpectrum kHandSpectra[4] = {
    {0.15, 0.45, 1.84, 0.060, 1.50, 1.00, 2.50},  // SLO
    {0.15, 0.45, 1.90, 0.075, 1.50, 1.00, 2.50},  // SLD
    {0.17, 0.51, 2.60, 0.250, 1.34, 1.00, 2.40},  // SLV
    {0.18, 0.54, 2.88, 0.320, 1.26, 1.00, 2.45},  // SLC
};

int16_t Scaled(double v, double factor) { return static_cast<int16_t>(std::lround(v * factor)); }

// Damping 5 %, cracked-stiffness factor 1.00, SLV rotation reduction 0.75,
// q of SLV 3.90, Kr 1.00, Kw 1.00, Ka 3.00, the four spectra above.
void SetEvaluationSettings() {
  ProjectParametersRecord& p = ProjectParameters;
  p.viscousDamping = 5;
  p.crackReductionSLV = 100;
  p.rotationReductionSLV = 75;
  p.spectrumFactors[4] = 390;
  p.kr = 100;
  p.kw = 100;
  p.ka = 300;
  for (int i = 0; i < 4; ++i) {
    const HandSpectrum& s = kHandSpectra[i];
    p.spectrumPeriods[6 * i] = Scaled(s.tb, 100);
    p.spectrumPeriods[6 * i + 1] = Scaled(s.tc, 100);
    p.spectrumPeriods[6 * i + 2] = Scaled(s.td, 100);
    p.groundAcceleration[2 * i] = Scaled(s.ag, 1000);
    p.groundAcceleration[2 * i + 1] = 7;  // the vertical ag, which the evaluation must not read
    p.ssHorizontal[i] = Scaled(s.ss, 100);
    p.stHorizontal[i] = Scaled(s.st, 100);
    p.foStar[i] = Scaled(s.fo, 100);
  }
}

void SetPoint(PushoverRecordImage& r, int i, double load, double u) {
  float* p = r.points[i];
  p[PointLoadFactor] = static_cast<float>(load);
  p[PointDisplacement] = static_cast<float>(u);
  p[PointYieldRatio] = static_cast<float>(u < 1.5 ? 0.0 : u - 0.5);
  p[PointDriftRatioSlo] = static_cast<float>(u / 1.0);
  p[PointDriftRatioSld] = static_cast<float>(u / 1.4);
  p[PointUltimateRatio] = static_cast<float>(std::max(0.0, (u - 1.5) / 8.5));
  p[PointShearJointRatio] = 0.0f;
}

// The reference record, 16 points.
void FillReferenceRecord(PushoverRecordImage& r) {
  std::memset(&r, 0, sizeof r);
  r.runNumber = 1;
  r.pointCount = 16;
  r.initialStiffness = 0.2;
  r.firstYieldFactor = 0.30;
  r.peakFactor = 0.36;
  r.totalWeight = 250000;
  r.shapeFactor = 1.0;
  r.sloStep = 4;
  r.sldStep = 5;
  r.slvStep = 13;
  for (int j = 0; j <= 5; ++j) SetPoint(r, j, 0.06 * j, 0.3 * j);
  const double u[10] = {2, 3, 4, 4.5, 5, 6, 7, 8, 9, 10};
  for (int j = 0; j < 10; ++j) SetPoint(r, 6 + j, 0.30 + 0.02 * (std::min(u[j], 4.5) - 1.5), u[j]);
}

// A limit state worked out by hand: T* from k, the bilinear of equal energy
// Fy* = k u* - sqrt((k u*)^2 - 2 k E) (with the floor 1e-8 under the root),
// Se = ag S eta Fo on the plateau (TB <= T* < TC, eta = 1 at 5 %),
// q* = Se / Fy*, C = (TC (q* - 1) / T* + 1) / q* for T* < TC, d*max = Se C / k.
struct HandLimitState {
  double k, uStar, energy;
  double period, fy, se, qStar, demand;
};
HandLimitState Hand(const HandSpectrum& s, double k, double uStar, double energy) {
  HandLimitState h{k, uStar, energy, 0, 0, 0, 0, 0};
  h.period = kTwoPi / std::sqrt(k * 981.0);
  h.fy = k * uStar - std::sqrt(std::max(k * uStar * k * uStar - 2 * k * energy, 1e-8));
  h.se = s.ag * s.ss * s.st * 1.0 * s.fo;
  h.qStar = std::max(h.se / h.fy, 1.0);
  const double c = h.period < s.tc ? (s.tc * (h.qStar - 1) / h.period + 1) / h.qStar : 1.0;
  h.demand = h.se * c / k;
  return h;
}
// The capacity ag in closed form: with T* < TC and x above Fy*, the demand
// x C / g' equals u* when x = Fy* (1 + (u* g' / Fy* - 1) T*/TC), where
// g' = (2 pi / T*)^2 / 981 = k; divided by the spectral shape S eta Fo.
double HandCapacityAg(const HandSpectrum& s, const HandLimitState& h) {
  const double g = h.k;
  const double x = h.fy * (1 + (h.uStar * g / h.fy - 1) * h.period / s.tc);
  return x / (s.ss * s.st * s.fo);
}

class PushoverEvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateBuilding();
    SetEvaluationSettings();
    FillReferenceRecord(record_.image);
  }
  void TearDown() override {
    FreePushoverResults();
    CreateBuilding();
  }
  // The records of the global array, `count` copies of the reference, with
  // the settings' record count made to match.
  void PutRecords(int count) {
    ProjectParameters.pushoverDirections = static_cast<int16_t>(count);
    ProjectParameters.pushoverDistribution = 0;
    ProjectParameters.pushoverEccentricityOn = 0;
    MutablePushoverResults().assign(static_cast<size_t>(count), record_);
  }
  bool Evaluate(cNolinRiks& r) { return EvaluatePushoverRun(r.image.evaluation, r); }
  cNolinRiks record_{0};
  RecordingUserInterface ui_;
};

TEST_F(PushoverEvaluationTest, TheReferenceRecordGivesTheHandValues) {
  const PushoverRecordImage before = record_.image;
  ASSERT_TRUE(Evaluate(record_));
  const PushoverEvaluation& ev = record_.image.evaluation;
  const LimitStateEvaluation* ls = ev.limitStates;

  // The block's head: mass W/981, the spectra of the settings (the
  // horizontal ag of each pair), first yield at point 5.
  EXPECT_NEAR(ev.equivalentMass, 250000 / 981.0, 1e-9);
  EXPECT_EQ(ev.totalWeight, 250000);
  EXPECT_EQ(ev.damping, 5);
  EXPECT_NEAR(ev.firstYieldLoad, 0.30, 1e-6);
  EXPECT_NEAR(ev.firstYieldDisplacement, 1.5, 1e-6);
  EXPECT_EQ(ev.initialStiffness, 0.2);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(ls[i].tb, kHandSpectra[i].tb, 1e-12);
    EXPECT_NEAR(ls[i].tc, kHandSpectra[i].tc, 1e-12);
    EXPECT_NEAR(ls[i].td, kHandSpectra[i].td, 1e-12);
    EXPECT_NEAR(ls[i].ag, kHandSpectra[i].ag, 1e-12);
    EXPECT_NEAR(ls[i].soilFactor, kHandSpectra[i].ss * kHandSpectra[i].st, 1e-12);
  }
  // The yield ratio reaches 1 at point 5 itself (1.5 - 0.5) and passes it at
  // point 6: first yield at 0.30 g and 1.5 cm. The branch before it is
  // straight, so the smoothing u + e^2 (e uy - u), e = l / ly, moves nothing.
  EXPECT_NEAR(ev.yieldRatioLoad, 0.30, 1e-6);
  EXPECT_NEAR(ev.yieldRatioDisplacement, 1.5, 1e-6);
  for (int j = 0; j < 16; ++j) EXPECT_NEAR(record_.image.points[j][PointDisplacement], before.points[j][PointDisplacement], 1e-6);

  // Every limit point lies above 0.6 of its load factor on the elastic
  // branch or beyond it, so the secant stiffness is the initial one: k = 0.2
  // g/cm and T* = 2 pi / sqrt(0.2 x 981) = 0.4486 s everywhere.
  const double period = kTwoPi / std::sqrt(0.2 * 981.0);
  EXPECT_NEAR(period, 0.4486, 0.00005);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(ls[i].period, period, 1e-6) << i;
    EXPECT_NEAR(ls[i].stiffnessRatio, 1.0, 1e-6) << i;
  }

  // SLO: the drift ratio u / 1.0 passes 1 between points 3 (0.9 cm) and 4
  // (1.2 cm): u* = 1.0 cm, l* = 0.06 / 0.3 x 1.0 = 0.20 g, E = 0.20 x 1.0 / 2.
  const HandLimitState slo = Hand(kHandSpectra[0], 0.2, 1.0, 0.2 * 1.0 / 2);
  EXPECT_NEAR(ls[0].limitLoadFactor, 0.20, 1e-6);
  EXPECT_NEAR(ls[0].capacityDisplacement, 1.0, 1e-6);
  EXPECT_NEAR(ls[0].yieldForce, slo.fy, 1e-6);
  EXPECT_NEAR(ls[0].spectralShape, 1.5 * 2.5, 1e-9);
  EXPECT_NEAR(ls[0].displacementDemand, slo.demand, 1e-5);
  EXPECT_NEAR(slo.demand, 1.125, 0.0005);
  EXPECT_NEAR(ls[0].capacityDisplacement / ls[0].displacementDemand, 0.889, 0.0005);

  // SLD: the drift ratio u / 1.4 passes 1 between points 4 (1.2) and 5 (1.5):
  // u* = 1.4 cm, l* = 0.28 g, E = 0.28 x 1.4 / 2.
  const HandLimitState sld = Hand(kHandSpectra[1], 0.2, 1.4, 0.28 * 1.4 / 2);
  EXPECT_NEAR(ls[1].limitLoadFactor, 0.28, 1e-6);
  EXPECT_NEAR(ls[1].capacityDisplacement, 1.4, 1e-6);
  EXPECT_NEAR(ls[1].displacementDemand, sld.demand, 1e-5);
  EXPECT_NEAR(sld.demand, 1.406, 0.0005);
  EXPECT_NEAR(ls[1].capacityDisplacement / ls[1].displacementDemand, 0.9955, 0.00005);

  // SLV: the ultimate ratio (u - 1.5) / 8.5 reaches 0.75 at u* = 1.5 + 8.5 x
  // 0.75 = 7.875 cm, between points 12 and 13, on the 0.36 g plateau. E =
  // elastic 0.30 x 1.5 / 2 + hardening (0.30 + 0.36) / 2 x 3 + plateau 0.36 x
  // (7.875 - 4.5) = 2.430.
  const double slvEnergy = 0.30 * 1.5 / 2 + (0.30 + 0.36) / 2 * 3.0 + 0.36 * (7.875 - 4.5);
  EXPECT_NEAR(slvEnergy, 2.430, 1e-9);
  const HandLimitState slv = Hand(kHandSpectra[2], 0.2, 7.875, slvEnergy);
  EXPECT_NEAR(ls[2].limitLoadFactor, 0.36, 1e-6);
  EXPECT_NEAR(ls[2].capacityDisplacement, 7.875, 1e-5);
  EXPECT_NEAR(ls[2].yieldForce, slv.fy, 1e-5);
  EXPECT_NEAR(slv.fy, 0.3467, 0.00005);
  EXPECT_NEAR(ls[2].yieldDisplacement, slv.fy / 0.2, 1e-4);
  EXPECT_NEAR(slv.fy / 0.2, 1.734, 0.0005);
  EXPECT_NEAR(slv.qStar, 2.319, 0.0005);
  EXPECT_NEAR(ls[2].displacementDemand, slv.demand, 1e-4);
  EXPECT_NEAR(slv.demand, 4.333, 0.0005);
  EXPECT_NEAR(ls[2].capacityDisplacement / ls[2].displacementDemand, 1.817, 0.0005);
  const double slvCapacity = HandCapacityAg(kHandSpectra[2], slv);
  EXPECT_NEAR(slvCapacity, 0.4437, 0.00005);
  EXPECT_NEAR(ls[2].capacityAg, slvCapacity, 0.005 * slvCapacity);  // the bisection stops at 0.1 %
  EXPECT_NEAR(ls[2].capacityAg, 0.444, 0.005 * 0.444);

  // SLC: the whole curve, u* = 10 cm, l* = 0.36 g, E = 1.98 + 0.36 x 5.5.
  const double slcEnergy = 0.30 * 1.5 / 2 + (0.30 + 0.36) / 2 * 3.0 + 0.36 * (10 - 4.5);
  EXPECT_NEAR(slcEnergy, 3.195, 1e-9);
  const HandLimitState slc = Hand(kHandSpectra[3], 0.2, 10.0, slcEnergy);
  EXPECT_NEAR(ls[3].limitLoadFactor, 0.36, 1e-6);
  EXPECT_NEAR(ls[3].capacityDisplacement, 10.0, 1e-6);
  EXPECT_NEAR(ls[3].yieldForce, slc.fy, 1e-5);
  EXPECT_NEAR(slc.fy, 0.3502, 0.00005);
  EXPECT_NEAR(slc.qStar, 2.821, 0.0005);
  EXPECT_NEAR(ls[3].displacementDemand, slc.demand, 1e-4);
  EXPECT_NEAR(slc.demand, 5.589, 0.0005);
  EXPECT_NEAR(ls[3].capacityDisplacement / ls[3].displacementDemand, 1.789, 0.0005);
  const double slcCapacity = HandCapacityAg(kHandSpectra[3], slc);
  EXPECT_NEAR(ls[3].capacityAg, slcCapacity, 0.005 * slcCapacity);
  EXPECT_NEAR(ls[3].capacityAg, 0.557, 0.005 * 0.557);

  // The overstrength: au/a1 = 0.36 / 0.30 = 1.2, q = Kw au/a1 Ka Kr = 3.6;
  // the design spectrum on the plateau ag S Fo / q = 0.32 x 1.26 x 2.45 / 3.6
  // = 0.2744 g, reached by the yield force at ag Fy* / Sd.
  const double overstrengthQ = 1.0 * (0.36 / 0.30) * 3.0 * 1.0;
  EXPECT_NEAR(ev.overstrengthBehaviourFactor, overstrengthQ, 1e-5);
  const double designSa = 0.32 * 1.26 * 2.45 / overstrengthQ;
  EXPECT_NEAR(designSa, 0.2744, 0.00005);
  EXPECT_NEAR(ev.slcDesignAcceleration, designSa, 1e-5);
  EXPECT_NEAR(ev.slcYieldAg, 0.32 * slc.fy / designSa, 1e-4);
  EXPECT_NEAR(ev.slcYieldAg, 0.408, 0.0005);
  // The ductility check's q, a bisection on the softened system.
  EXPECT_NEAR(ev.ductilityBehaviourFactor, 8.38, 0.01);
  EXPECT_EQ(ev.ownerSlot, 0u);
}

// The curve before the first yield is smoothed toward the yield point:
// u + e^2 (e uy - u) with e = l / ly; a curve that never yields is left
// alone, with ly = uy = 0; a yield passed before point 5 smooths nothing.
TEST_F(PushoverEvaluationTest, ThePreYieldBranchIsSmoothedOnlyAfterAFirstYield) {
  // Point 3 moved to 1.0 cm: e = 0.18 / 0.30 = 0.6, u' = 1.0 + 0.36 (0.6 x
  // 1.5 - 1.0) = 0.964 cm.
  PushoverRecordImage& r = record_.image;
  r.points[3][PointDisplacement] = 1.0f;
  PushoverEvaluation ev{};
  SmoothPreYieldBranch(ev, r);
  EXPECT_NEAR(r.points[3][PointDisplacement], 1.0 + 0.6 * 0.6 * (0.6 * 1.5 - 1.0), 1e-6);
  EXPECT_NEAR(r.points[2][PointDisplacement], 0.6, 1e-6);

  // Never yielding: unchanged, nothing found.
  FillReferenceRecord(r);
  for (int j = 0; j < 16; ++j) r.points[j][PointYieldRatio] = 0.9f;
  r.points[3][PointDisplacement] = 1.0f;
  const PushoverRecordImage before = r;
  PushoverEvaluation none{};
  none.yieldRatioLoad = none.yieldRatioDisplacement = 0;
  SmoothPreYieldBranch(none, r);
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
  EXPECT_EQ(none.yieldRatioLoad, 0.0);
  EXPECT_EQ(none.yieldRatioDisplacement, 0.0);
  // The whole evaluation then runs the ductility search with uy = 0.
  ASSERT_TRUE(Evaluate(record_));
  EXPECT_EQ(r.evaluation.yieldRatioDisplacement, 0.0);
  EXPECT_GE(r.evaluation.ductilityBehaviourFactor, 1.0);
  EXPECT_LE(r.evaluation.ductilityBehaviourFactor, 9.0);

  // Yield passed at point 3 (ratio 2 there, 0 before): found at f = 0.5
  // between points 2 and 3, no smoothing.
  FillReferenceRecord(r);
  for (int j = 0; j < 16; ++j) r.points[j][PointYieldRatio] = j >= 3 ? 2.0f : 0.0f;
  r.points[1][PointDisplacement] = 0.4f;
  PushoverEvaluation early{};
  SmoothPreYieldBranch(early, r);
  EXPECT_NEAR(early.yieldRatioLoad, 0.12 + 0.5 * 0.06, 1e-6);
  EXPECT_NEAR(early.yieldRatioDisplacement, 0.6 + 0.5 * 0.3, 1e-6);
  EXPECT_EQ(r.points[1][PointDisplacement], 0.4f);
}

// Limit points at the step: taken as they are when the drift is still below
// 1 (SLO reached by rotation), or the point before the step when neither SLV
// condition holds (SLV at the end of the run); the shear-and-joint ratio
// interpolates like the ultimate ratio.
TEST_F(PushoverEvaluationTest, LimitPointsAtTheirSteps) {
  struct Case {
    const char* what;
    int sloStep, slvStep;
    double shearAtStep, shearBefore;
    double sloLoad, sloDisp, slvLoad, slvDisp;
  };
  const Case cases[] = {
      // SLO at point 3: drift 0.9, no interpolation.
      {"SLO by rotation", 3, 13, 0, 0, 0.18, 0.9, 0.36, 7.875},
      // SLV at point 10 (ultimate ratio 0.41): the point before, 4.5 cm.
      {"SLV at the end of a run", 4, 10, 0, 0, 0.20, 1.0, 0.36, 4.5},
      // SLV at point 7 (3 cm, 0.33 g) by the shear ratio rising from 0.5 to
      // 1.5 from point 6 (2 cm, 0.31 g): halfway, 2.5 cm and 0.32 g.
      {"SLV by shear", 4, 7, 1.5, 0.5, 0.20, 1.0, 0.32, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillReferenceRecord(record_.image);
    PushoverRecordImage& r = record_.image;
    r.sloStep = static_cast<int16_t>(c.sloStep);
    r.slvStep = static_cast<int16_t>(c.slvStep);
    r.points[c.slvStep][PointShearJointRatio] = static_cast<float>(c.shearAtStep);
    r.points[c.slvStep - 1][PointShearJointRatio] = static_cast<float>(c.shearBefore);
    ASSERT_TRUE(Evaluate(record_));
    const LimitStateEvaluation* ls = r.evaluation.limitStates;
    EXPECT_NEAR(ls[0].limitLoadFactor, c.sloLoad, 1e-6);
    EXPECT_NEAR(ls[0].capacityDisplacement, c.sloDisp, 1e-6);
    EXPECT_NEAR(ls[2].limitLoadFactor, c.slvLoad, 1e-6);
    EXPECT_NEAR(ls[2].capacityDisplacement, c.slvDisp, 1e-5);
  }
}

// The ductility check's q is searched in [1, 9]: a strong SLV spectrum,
// whose demand exceeds the capacity at every q, ends at 1; a curve without
// yield (uy = 0: the softened system is the secant one) under a weak
// spectrum, whose demand stays below the capacity at every q, ends at 9;
// whatever the spectrum, it stays within the bounds.
TEST_F(PushoverEvaluationTest, TheDuctilityFactorStaysBetweenOneAndNine) {
  struct Case {
    int16_t slvAgThousandths;
    bool yields;
    double expected;  // 0: only the bounds
  };
  const Case cases[] = {{2000, true, 1.0}, {5, false, 9.0}, {250, true, 8.38},
                        {5, true, 0},      {60, true, 0},   {900, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slvAgThousandths) + (c.yields ? " yields" : " never yields"));
    FillReferenceRecord(record_.image);
    if (!c.yields)
      for (int j = 0; j < 16; ++j) record_.image.points[j][PointYieldRatio] = 0.5f;
    ProjectParameters.groundAcceleration[4] = c.slvAgThousandths;
    ASSERT_TRUE(Evaluate(record_));
    const double q = record_.image.evaluation.ductilityBehaviourFactor;
    if (c.expected > 0) {
      EXPECT_NEAR(q, c.expected, 0.01);
    }
    EXPECT_GE(q, 1.0);
    EXPECT_LE(q, 9.0);
  }
}

// A run started from zero (six zero points, first-yield factor 0) has the
// overstrength q 1.0, and its design acceleration is the elastic one. Its
// steps start after those points, as the run counts them (SLO at point 6,
// SLD at 7): a limit point on the zero branch is no bilinear (below).
TEST_F(PushoverEvaluationTest, ARunStartedFromZeroHasOverstrengthQOne) {
  PushoverRecordImage& r = record_.image;
  for (int j = 0; j <= 5; ++j) SetPoint(r, j, 0, 0);
  r.firstYieldFactor = 0;
  r.sloStep = 6;
  r.sldStep = 7;
  ASSERT_TRUE(Evaluate(record_));
  ASSERT_TRUE(PushoverRunEvaluated(r));
  EXPECT_EQ(r.evaluation.firstYieldLoad, 0.0);
  EXPECT_EQ(r.evaluation.overstrengthBehaviourFactor, 1.0);
  // Sd = ag S Fo / 1 on the plateau.
  EXPECT_NEAR(r.evaluation.slcDesignAcceleration, 0.32 * 1.26 * 2.45, 1e-6);
}

// A capacity displacement in the elastic range (u g' below Fy) needs no
// ductility: x = u g', g' = (2 pi / T)^2 / 981.
TEST_F(PushoverEvaluationTest, AnElasticCapacityGivesTheElasticAcceleration) {
  struct Case {
    double u, fy, tc, period;
  };
  const Case cases[] = {{0.5, 0.3, 0.5, 0.4486}, {1.0, 2.0, 0.4, 1.2}, {2.0, 0.5, 0.3, 0.6}};
  for (const Case& c : cases) {
    const double w = kTwoPi / c.period;
    const double elastic = c.u * w * w / 981.0;
    ASSERT_LT(elastic, c.fy);
    EXPECT_NEAR(CapacitySpectralAcceleration(c.u, c.fy, c.tc, c.period), elastic, 0.001 * elastic) << c.u;
  }
}

// The elastic spectrum's four branches, and the design spectrum with 1/q.
TEST_F(PushoverEvaluationTest, TheSpectrumBranches) {
  // TB 0.15, TC 0.45, TD 1.9, S 1.5, eta 1, Fo 2.5.
  EXPECT_NEAR(ElasticSpectrumValue(0.0, 0.15, 0.45, 1.9, 1.5, 1, 2.5), 1.5, 1e-12);
  EXPECT_NEAR(ElasticSpectrumValue(0.075, 0.15, 0.45, 1.9, 1.5, 1, 2.5), 1.5 * (0.5 + 0.5 * 2.5), 1e-12);
  EXPECT_NEAR(ElasticSpectrumValue(0.3, 0.15, 0.45, 1.9, 1.5, 1, 2.5), 3.75, 1e-12);
  EXPECT_NEAR(ElasticSpectrumValue(0.9, 0.15, 0.45, 1.9, 1.5, 1, 2.5), 3.75 * 0.45 / 0.9, 1e-12);
  EXPECT_NEAR(ElasticSpectrumValue(3.8, 0.15, 0.45, 1.9, 1.5, 1, 2.5), 3.75 * 0.45 * 1.9 / (3.8 * 3.8), 1e-12);
  EXPECT_NEAR(ElasticSpectrumValue(0.3, 0.15, 0.45, 1.9, 1.5, 1 / 3.9, 2.5), 3.75 / 3.9, 1e-12);
}

// No point above 60 % of the limit load factor (a flat curve of 1024 points):
// the secant stiffness stays the initial one instead of reading past the
// curve or dividing 0 by 0; every value stays a number. Such a curve has no
// yield force: the limit states are worked out step by step, on the spectra
// an evaluation of the reference record wrote, and the whole evaluation
// leaves the run unevaluated.
TEST_F(PushoverEvaluationTest, NoPointAboveSixtyPercentKeepsTheInitialStiffness) {
  ASSERT_TRUE(Evaluate(record_));
  PushoverEvaluation ev = record_.image.evaluation;
  PushoverRecordImage& r = record_.image;
  r.pointCount = kPushoverCurvePoints;
  for (int i = 0; i < kPushoverCurvePoints; ++i) {
    float* p = r.points[i];
    std::fill(p, p + kPushoverPointValues, 0.0f);
    p[PointDisplacement] = 0.01f * static_cast<float>(i);
  }
  r.sloStep = r.sldStep = r.slvStep = 1023;
  const auto steps = [&]() {
    EvaluateSlo(ev, r);
    EvaluateSld(ev, r);
    EvaluateSlv(ev, r, 0.75);
    EvaluateSlc(ev, r);
  };
  steps();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ev.limitStates[i].stiffnessRatio, 1.0);
    EXPECT_NEAR(ev.limitStates[i].period, kTwoPi / std::sqrt(0.2 * 981.0), 1e-9);
    const double* v = &ev.limitStates[i].tb;
    for (int k = 0; k < 14; ++k) EXPECT_TRUE(std::isfinite(v[k])) << k;
    // No load: the bilinear of equal energy has no yield force.
    EXPECT_LE(ev.limitStates[i].yieldForce, 0.0);
  }
  EXPECT_TRUE(std::isfinite(ev.ductilityBehaviourFactor));
  EXPECT_TRUE(std::isfinite(ev.slcYieldAg));
  // Steps beyond the points written are held to the curve: SLV at point 7,
  // reached by neither condition, takes point 6.
  r.pointCount = 8;
  steps();
  EXPECT_NEAR(ev.limitStates[SeismicSLV].capacityDisplacement, 0.06, 1e-6);
  EXPECT_NEAR(ev.limitStates[SeismicSLC].capacityDisplacement, 0.07, 1e-6);
  ASSERT_TRUE(Evaluate(record_));
  EXPECT_FALSE(PushoverRunEvaluated(r));
}

// Without a spectrum (the seismic parameters never set: ag, S or Fo 0) the
// evaluation is refused with a message naming the limit state, and nothing
// is written into the records.
TEST_F(PushoverEvaluationTest, ALimitStateWithoutSpectrumRefusesTheEvaluation) {
  struct Case {
    const char* what;
    int limitState;
    int16_t* field;
  };
  ProjectParametersRecord& p = ProjectParameters;
  const Case cases[] = {
      {"SLO ag", 0, &p.groundAcceleration[0]}, {"SLD SS", 1, &p.ssHorizontal[1]},
      {"SLV Fo", 2, &p.foStar[2]},             {"SLC ST", 3, &p.stHorizontal[3]},
      {"SLV TC", 2, &p.spectrumPeriods[13]},   {"SLC TD", 3, &p.spectrumPeriods[20]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetEvaluationSettings();
    *c.field = 0;
    EXPECT_EQ(PushoverLimitStateWithoutSpectrum(), c.limitState);
    PutRecords(2);
    const PushoverRecordImage before = PushoverResults()[1].image;
    std::string error;
    EXPECT_FALSE(EvaluatePushoverRun(MutablePushoverResults()[1].image.evaluation, MutablePushoverResults()[1], &error));
    const char* names[4] = {"SLO", "SLD", "SLV", "SLC"};
    EXPECT_EQ(error, LoadResString(29710) + names[c.limitState] + LoadResString(29711));
    ui_.messageBoxes.clear();
    EXPECT_FALSE(EvaluatePushoverResults());
    ASSERT_EQ(ui_.messageBoxes.size(), 1u);
    EXPECT_EQ(ui_.messageBoxes[0].text, error);
    EXPECT_EQ(ui_.messageBoxes[0].caption, LoadResString(9030));
    for (const cNolinRiks& r : PushoverResults())
      EXPECT_EQ(std::memcmp(&r.image, &before, sizeof before), 0);
  }
  // A new project's parameters have no spectrum at all.
  CreateBuilding();
  EXPECT_EQ(PushoverLimitStateWithoutSpectrum(), 0);
  SetEvaluationSettings();
  EXPECT_EQ(PushoverLimitStateWithoutSpectrum(), -1);
  ui_.messageBoxes.clear();
  PutRecords(3);
  EXPECT_TRUE(EvaluatePushoverResults());
  EXPECT_TRUE(ui_.messageBoxes.empty());
  for (const cNolinRiks& r : PushoverResults()) EXPECT_NEAR(r.image.evaluation.limitStates[2].capacityDisplacement, 7.875, 1e-5);
}

// A run whose evaluation would write a value beyond what its record keeps is
// not evaluated: its block stays zero (the reader would have dropped the
// whole pushover over it on reopening), its curve stays as the run wrote it
// (no smoothing of its start) and a message names it. A first yield at
// 10^-9 g below the peak of 0.36 g gives an overstrength q of 10^9; an
// initial stiffness of 10^-15 g/cm under the secant stiffness's floor of
// 10^-8 gives a stiffness ratio k/k_el of 10^7 (and, with k = 10^-8 g/cm,
// a yield force of k u* - sqrt(10^-8) below 0: said as no real bilinear,
// which comes first). A
// run that stopped before its end is not evaluated either, without a
// message of the evaluation (the run says why).
TEST_F(PushoverEvaluationTest, ARunThatCannotBeEvaluatedWithinItsRecordIsLeftUnevaluated) {
  struct Case {
    const char* what;
    void (*spoil)(PushoverRecordImage& r);
    bool message;
    int state;  // as the record tells it
  };
  const Case cases[] = {
      {"first yield 1e-9 g", [](PushoverRecordImage& r) { r.points[5][PointLoadFactor] = 1e-9f; }, true,
       EvaluationBeyondRecord},
      {"initial stiffness 1e-15 g/cm", [](PushoverRecordImage& r) { r.initialStiffness = 1e-15; }, true,
       EvaluationWithoutBilinear},
      {"a failed run", [](PushoverRecordImage& r) { r.endState = EndRunFailed; }, false, EvaluationRunStopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutRecords(3);
    std::vector<cNolinRiks>& records = MutablePushoverResults();
    for (size_t i = 0; i < records.size(); ++i) records[i].image.runNumber = static_cast<int16_t>(i + 1);
    c.spoil(records[1].image);
    const cNolinRiks before = records[1];
    MessageList.ClearAll();
    ASSERT_TRUE(EvaluatePushoverResults());
    EXPECT_TRUE(PushoverRunEvaluated(records[0].image));
    EXPECT_TRUE(PushoverRunEvaluated(records[2].image));
    EXPECT_FALSE(PushoverRunEvaluated(records[1].image));
    const PushoverEvaluation zero{};
    EXPECT_EQ(std::memcmp(&records[1].image.evaluation, &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(records[1].image.points, before.image.points, sizeof before.image.points), 0);
    for (size_t i = 0; i < records.size(); ++i)
      EXPECT_EQ(PushoverRecordFaults(records[i], static_cast<int>(i)), 0) << i;
    ASSERT_EQ(MessageList.count[PhasePushover], c.message ? 1 : 0);
    if (c.message) {
      EXPECT_EQ(MessageList.items[PhasePushover][0].text.rfind(" Analisi pushover 2 non valutata:", 0), 0u)
          << MessageList.items[PhasePushover][0].text;
    }
    // Each reason told from the others by what the record keeps; a run
    // beyond its record and a stopped one under the general note.
    EXPECT_EQ(PushoverRunEvaluationState(records[1].image), c.state);
    if (c.message) {
      EXPECT_EQ(MessageList.items[PhasePushover][0].text.find("fuori dai limiti dei risultati") != std::string::npos,
                c.state == EvaluationBeyondRecord);
    }
    ProjectStateFlags.flag[FlagPushoverCurves] = 1;
    if (c.state != EvaluationWithoutBilinear) {
      EXPECT_EQ(PushoverNotEvaluatedNotes(0, 3),
                (std::vector<std::string>{"Analisi non valutate, senza risultati di verifica (valori fuori dai "
                                          "limiti dei risultati o analisi interrotta): 2"}));
    }
    ProjectStateFlags.flag[FlagPushoverCurves] = 0;
    // The summary is that of the runs evaluated, which are alike.
    double ratio[4], capacity[4], demand[4], ductilityQ, overstrengthQ, overstrength;
    int periods[4], capacityPeriods[4];
    EXPECT_EQ(SummarisePushoverRatios(ratio, capacity, demand, ductilityQ, overstrengthQ, overstrength, periods,
                                      capacityPeriods),
              2);
    const PushoverEvaluation& first = records[0].image.evaluation;
    EXPECT_EQ(capacity[SeismicSLV], first.limitStates[SeismicSLV].capacityAg);
    EXPECT_EQ(overstrengthQ, first.overstrengthBehaviourFactor);
    EXPECT_EQ(ductilityQ, first.ductilityBehaviourFactor);
  }
}

// An evaluation only of a real bilinear: a run whose equivalent system has,
// at some limit state, a yield force, a yield displacement or a capacity
// displacement not above 0 is not evaluated, as a run beyond its record is
// (zero block, the curve as the run left it, a message), and says why: the
// message and, derived from the record alone as a reopened project holds
// it, the note under the checks name the first such limit state.
// - A limit point at the origin (SLO at point 4 of a run started from zero):
//   u* = 0, E = 0, Fy* = 0 - sqrt(10^-8) = -10^-4 g.
// - A first yield at 5 x 10^-6 g with SLV reached by a jump of the ultimate
//   ratio at the next point (the regression file's runs 1 and 2): the SLV
//   limit point lies at 5 x 10^-6 g, so k u* is about 10^-6 and Fy* about
//   -10^-4 g, while SLO and SLD at point 7 are real.
// - A branch that runs back past the origin (SLO at -1.2 cm), on a curve
//   that never yields (the smoothing toward the first yield would bring it
//   forward): u* < 0.
// A sane run stays evaluated as before, worked out by hand:
// - the reference record at SLV: Fy* = 0.3467 g, dy* = Fy* / k = 1.734 cm,
//   u* = 7.875 cm (TheReferenceRecordGivesTheHandValues);
// - a run started from zero with SLO at point 6: the drift ratio 2 there
//   puts the limit point halfway from point 5 (0, 0) to point 6 (0.31 g,
//   2 cm): l* = 0.155 g, u* = 1 cm, E = 0.155 / 2; 60 % of l*, 0.093 g, lies
//   at 0.093 / 0.31 x 2 = 0.6 cm, k = 0.093 / 0.6 = 0.155 g/cm; the
//   triangle is its own bilinear, (k u*)^2 - 2 k E = 0, so that Fy* = 0.155
//   - sqrt(10^-8) = 0.1549 g and dy* = 0.1549 / 0.155 = 0.99935 cm.
TEST_F(PushoverEvaluationTest, ARunWithoutARealBilinearIsNotEvaluatedAndSaysWhy) {
  struct Case {
    const char* what;
    void (*shape)(PushoverRecordImage& r);
    int limitState;  // the first without a bilinear; -1: evaluated
    double fy, dy, capacity;  // at `handState`, evaluated
    int handState;
  };
  const Case cases[] = {
      {"SLO at the origin of a run started from zero",
       [](PushoverRecordImage& r) {
         for (int j = 0; j <= 5; ++j) SetPoint(r, j, 0, 0);
       },
       SeismicSLO, 0, 0, 0, 0},
      {"first yield at 5e-6 g and SLV at the next point",
       [](PushoverRecordImage& r) {
         for (int j = 0; j <= 5; ++j) SetPoint(r, j, 1e-6 * j, 5e-6 * j);
         r.points[6][PointUltimateRatio] = 1e6f;
         r.slvStep = 6;
         r.sloStep = r.sldStep = 7;
       },
       SeismicSLV, 0, 0, 0, 0},
      {"SLO on a branch back past the origin",
       [](PushoverRecordImage& r) {
         for (int j = 1; j <= 4; ++j) SetPoint(r, j, 0.06 * j, -0.3 * j);
         // Never yielding: no smoothing brings the branch forward.
         for (int j = 0; j < 16; ++j) r.points[j][PointYieldRatio] = 0.5f;
       },
       SeismicSLO, 0, 0, 0, 0},
      {"the reference run", [](PushoverRecordImage&) {}, -1, 0.3467, 0.3467 / 0.2, 7.875, SeismicSLV},
      {"a run started from zero, SLO at point 6",
       [](PushoverRecordImage& r) {
         for (int j = 0; j <= 5; ++j) SetPoint(r, j, 0, 0);
         r.sloStep = 6;
         r.sldStep = 7;
       },
       -1, 0.155 - 1e-4, (0.155 - 1e-4) / 0.155, 1.0, SeismicSLO},
  };
  const char* names[4] = {"SLO", "SLD", "SLV", "SLC"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutRecords(3);
    std::vector<cNolinRiks>& records = MutablePushoverResults();
    for (size_t i = 0; i < records.size(); ++i) records[i].image.runNumber = static_cast<int16_t>(i + 1);
    c.shape(records[1].image);
    const cNolinRiks before = records[1];
    MessageList.ClearAll();
    ASSERT_TRUE(EvaluatePushoverResults());
    ProjectStateFlags.flag[FlagPushoverCurves] = 1;
    EXPECT_TRUE(PushoverRunEvaluated(records[0].image));
    EXPECT_TRUE(PushoverRunEvaluated(records[2].image));
    for (size_t i = 0; i < records.size(); ++i)
      EXPECT_EQ(PushoverRecordFaults(records[i], static_cast<int>(i)), 0) << i;
    const PushoverRecordImage& r = records[1].image;
    int limitState = 7;
    const int state = PushoverRunEvaluationState(r, &limitState);
    if (c.limitState < 0) {
      ASSERT_TRUE(PushoverRunEvaluated(r));
      EXPECT_EQ(state, EvaluationKept);
      EXPECT_EQ(MessageList.count[PhasePushover], 0);
      EXPECT_TRUE(PushoverNotEvaluatedNotes(0, 3).empty());
      const LimitStateEvaluation& l = r.evaluation.limitStates[c.handState];
      EXPECT_NEAR(l.yieldForce, c.fy, 5e-5);
      EXPECT_NEAR(l.yieldDisplacement, c.dy, 5e-4);
      EXPECT_NEAR(l.capacityDisplacement, c.capacity, 1e-5);
      continue;
    }
    EXPECT_FALSE(PushoverRunEvaluated(r));
    const PushoverEvaluation zero{};
    EXPECT_EQ(std::memcmp(&r.evaluation, &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(r.points, before.image.points, sizeof before.image.points), 0);
    ASSERT_EQ(MessageList.count[PhasePushover], 1);
    EXPECT_EQ(MessageList.items[PhasePushover][0].text,
              " Analisi pushover 2 non valutata: il sistema bilineare equivalente non \xE8 definito (forza di "
              "snervamento, spostamento di snervamento o capacit\xE0 di spostamento non positivi) allo stato "
              "limite " +
                  std::string(names[c.limitState]));
    // From the record alone, as saved: the reason and its limit state.
    EXPECT_EQ(state, EvaluationWithoutBilinear);
    EXPECT_EQ(limitState, c.limitState);
    const std::string note =
        "Analisi non valutate, sistema bilineare equivalente non definito (forza di snervamento, spostamento di "
        "snervamento o capacit\xE0 di spostamento non positivi): ";
    EXPECT_EQ(PushoverNotEvaluatedNotes(0, 3),
              (std::vector<std::string>{note + "2 (" + names[c.limitState] + ")"}));
    // Named by their place on their page.
    EXPECT_EQ(PushoverNotEvaluatedNotes(1, 2),
              (std::vector<std::string>{note + "1 (" + names[c.limitState] + ")"}));
    // Before the evaluation there is nothing to say.
    ProjectStateFlags.flag[FlagPushoverCurves] = 0;
    EXPECT_TRUE(PushoverNotEvaluatedNotes(0, 3).empty());
  }
}

// The summary of records none of which holds an evaluation: its start
// values and no return period; how many runs it summed.
int SummaryOfNothing() {
  double ratio[4], capacity[4], demand[4], ductilityQ = 0, overstrengthQ = 0, overstrength = 0;
  int periods[4] = {-7, -7, -7, -7}, capacityPeriods[4] = {-7, -7, -7, -7};
  const int runs = SummarisePushoverRatios(ratio, capacity, demand, ductilityQ, overstrengthQ, overstrength, periods,
                                           capacityPeriods);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ratio[i], 9999);
    EXPECT_EQ(capacity[i], 9999);
    EXPECT_EQ(demand[i], 9999);
    EXPECT_EQ(periods[i], 0);
    EXPECT_EQ(capacityPeriods[i], 0);
  }
  EXPECT_EQ(ductilityQ, 9999);
  EXPECT_EQ(overstrengthQ, 9999);
  EXPECT_EQ(overstrength, 9999);
  return runs;
}

// With no run evaluated the summary has nothing to give.
TEST_F(PushoverEvaluationTest, TheSummaryOfRunsNoneEvaluatedIsEmpty) {
  PutRecords(2);
  for (cNolinRiks& r : MutablePushoverResults()) r.image.endState = EndRunFailed;
  ProjectParameters.returnPeriod[SeismicSLV] = 475;
  ASSERT_TRUE(EvaluatePushoverResults());
  EXPECT_EQ(SummaryOfNothing(), 0);
}

// The summary of one record is that record's values; the return periods are
// those of the settings and, for the capacity ag, those of the hazard curve
// of zone 2 (ag 0.330 g at 975 years, 0.461 g at 2475, 0.506 g extrapolated
// to 3000).
TEST_F(PushoverEvaluationTest, TheSummaryOfOneRecordRepeatsIt) {
  const std::string savedFolder = ProgramFolder;
  ProgramFolder = TestBuildDir() + "/";
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.seismicZone = 2;
  ProjectParameters.siteFromCoordinates = 0;
  const int expectedPeriods[4] = {30, 50, 475, 975};
  for (int i = 0; i < 4; ++i) ProjectParameters.returnPeriod[i] = static_cast<int16_t>(expectedPeriods[i]);
  PutRecords(1);
  ASSERT_TRUE(EvaluatePushoverResults());
  double ratio[4], capacity[4], demand[4], ductilityQ, overstrengthQ, overstrength;
  int periods[4], capacityPeriods[4];
  SummarisePushoverRatios(ratio, capacity, demand, ductilityQ, overstrengthQ, overstrength, periods, capacityPeriods);
  ProgramFolder = savedFolder;
  const PushoverEvaluation& ev = PushoverResults()[0].image.evaluation;
  const double expectedRatio[4] = {0.889, 0.9955, 1.817, 1.789};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const LimitStateEvaluation& s = ev.limitStates[i];
    EXPECT_DOUBLE_EQ(ratio[i], s.capacityDisplacement / s.displacementDemand);
    EXPECT_NEAR(ratio[i], expectedRatio[i], i == 1 ? 0.00005 : 0.0005);
    EXPECT_EQ(capacity[i], s.capacityAg);
    EXPECT_NEAR(demand[i], kHandSpectra[i].ag, 1e-12);
    EXPECT_EQ(periods[i], expectedPeriods[i]);
  }
  EXPECT_NEAR(capacity[2], 0.444, 0.005 * 0.444);
  EXPECT_NEAR(capacity[3], 0.557, 0.005 * 0.557);
  // SLV: 0.444 g on the log-log line between 975 and 2475 years.
  const double slvPeriod = 975 * std::pow(2475.0 / 975, std::log10(capacity[2] / 0.330) / std::log10(0.461 / 0.330));
  EXPECT_NEAR(capacityPeriods[2], slvPeriod, 0.05 * slvPeriod);
  // SLC: beyond 0.506 g, never reached within the curve.
  EXPECT_EQ(capacityPeriods[3], 3000);
  EXPECT_GT(capacityPeriods[0], 0);
  EXPECT_LT(capacityPeriods[0], capacityPeriods[1]);
  EXPECT_NEAR(ductilityQ, 8.38, 0.01);
  EXPECT_NEAR(overstrengthQ, 3.6, 1e-5);
  EXPECT_NEAR(overstrength, 1.2, 1e-5);
}

// Over several records: the smallest of each; a record started from zero
// makes au/a1 1.0 whatever the records before it gave; a capacity
// displacement of 0 makes its ratio 0.
TEST_F(PushoverEvaluationTest, TheSummaryTakesTheSmallestOverTheRecords) {
  PutRecords(3);
  ASSERT_TRUE(EvaluatePushoverResults());
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  // Record 2: overstrength 1.5 (q 4.5) and a smaller SLV capacity ag.
  PushoverEvaluation& second = records[1].image.evaluation;
  second.limitStates[SeismicSLC].limitLoadFactor = 0.45;
  second.overstrengthBehaviourFactor = 4.5;
  second.limitStates[SeismicSLV].capacityAg = 0.3;
  second.ductilityBehaviourFactor = 2.5;
  // Record 3: SLD capacity displacement 0.
  records[2].image.evaluation.limitStates[SeismicSLD].capacityDisplacement = 0;
  double ratio[4], capacity[4], demand[4], ductilityQ, overstrengthQ, overstrength;
  int periods[4], capacityPeriods[4];
  SummarisePushoverRatios(ratio, capacity, demand, ductilityQ, overstrengthQ, overstrength, periods, capacityPeriods);
  EXPECT_EQ(ratio[SeismicSLD], 0.0);
  EXPECT_EQ(capacity[SeismicSLV], 0.3);
  EXPECT_NEAR(overstrength, 1.2, 1e-5);
  EXPECT_NEAR(overstrengthQ, 3.6, 1e-5);
  EXPECT_EQ(ductilityQ, 2.5);
  // The last one started from zero: 1.0, though the others gave 1.2.
  records[2].image.evaluation.firstYieldLoad = 0;
  SummarisePushoverRatios(ratio, capacity, demand, ductilityQ, overstrengthQ, overstrength, periods, capacityPeriods);
  EXPECT_EQ(overstrength, 1.0);
  // The first one: 1.0 as well, no later run's ratio (never below 1) lowers it.
  records[0].image.evaluation.firstYieldLoad = 0;
  records[2].image.evaluation.firstYieldLoad = 0.30;
  SummarisePushoverRatios(ratio, capacity, demand, ductilityQ, overstrengthQ, overstrength, periods, capacityPeriods);
  EXPECT_EQ(overstrength, 1.0);
}

// With no record every value stays at 9999 and both return periods are 0.
TEST_F(PushoverEvaluationTest, TheSummaryOfNoRecordIsEmpty) {
  FreePushoverResults();
  EXPECT_EQ(SummaryOfNothing(), 0);
}

// The summary leaves out the runs that hold no evaluation and says so beside
// itself: a line that it does, then the notes of the checks tables over all
// the runs, each run named by its number from 1 over every pass (as the
// messages name it; a table of one pass names it by its place there), with
// why (batch: a word per run). Runs 1 and 6 stand (the reference record);
// run 2 stopped before its end; run 3 has an initial stiffness of 10^-15
// g/cm (no real bilinear, at SLO first); run 5, in the third pass (-e), a
// first yield of 10^-9 g (its q beyond what a record keeps). The summary
// is that of runs 1, 4 and 6.
TEST_F(PushoverEvaluationTest, TheSummarySaysWhichRunsItLeavesOutAndWhy) {
  PutRecords(2);
  ProjectParameters.pushoverEccentricityOn = 1;
  ProjectParameters.pushoverEccentricity = 5;
  MutablePushoverResults().assign(6, record_);
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  for (size_t i = 0; i < records.size(); ++i) records[i].image.runNumber = static_cast<int16_t>(i + 1);
  records[1].image.endState = EndRunFailed;
  records[2].image.initialStiffness = 1e-15;
  records[4].image.points[5][PointLoadFactor] = 1e-9f;
  ASSERT_TRUE(EvaluatePushoverResults());
  // Before the runs are marked evaluated there is nothing to say.
  EXPECT_TRUE(PushoverSummaryLeftOut().empty());
  EXPECT_TRUE(PushoverSummaryLeftOutNotes().empty());
  ProjectStateFlags.flag[FlagPushoverCurves] = 1;
  const std::vector<PushoverRunLeftOut> out = PushoverSummaryLeftOut();
  ASSERT_EQ(out.size(), 3u);
  const int expected[3][3] = {{2, EvaluationRunStopped, -1},
                              {3, EvaluationWithoutBilinear, SeismicSLO},
                              {5, EvaluationBeyondRecord, -1}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(out[k].place, expected[k][0]);
    EXPECT_EQ(out[k].state, expected[k][1]);
    EXPECT_EQ(out[k].limitState, expected[k][2]);
  }
  EXPECT_EQ(PushoverSummaryLeftOutNotes(),
            (std::vector<std::string>{
                "Il quadro riassuntivo non tiene conto delle analisi non valutate (numerate da 1 su tutte le "
                "analisi, come nei messaggi):",
                "Analisi non valutate, senza risultati di verifica (valori fuori dai limiti dei risultati o analisi "
                "interrotta): 2, 5",
                "Analisi non valutate, sistema bilineare equivalente non definito (forza di snervamento, spostamento "
                "di snervamento o capacit\xE0 di spostamento non positivi): 3 (SLO)"}));
  // The table of the third pass names run 5 by its place there.
  EXPECT_EQ(PushoverNotEvaluatedNotes(4, 2),
            (std::vector<std::string>{"Analisi non valutate, senza risultati di verifica (valori fuori dai limiti "
                                      "dei risultati o analisi interrotta): 1"}));
  double ratio[4], capacity[4], demand[4], ductilityQ, overstrengthQ, overstrength;
  int periods[4], capacityPeriods[4];
  EXPECT_EQ(SummarisePushoverRatios(ratio, capacity, demand, ductilityQ, overstrengthQ, overstrength, periods,
                                    capacityPeriods),
            3);
  // Every run evaluated: nothing left out, nothing said.
  for (cNolinRiks& r : records) r = record_;
  for (size_t i = 0; i < records.size(); ++i) records[i].image.runNumber = static_cast<int16_t>(i + 1);
  ASSERT_TRUE(EvaluatePushoverResults());
  EXPECT_TRUE(PushoverSummaryLeftOut().empty());
  EXPECT_TRUE(PushoverSummaryLeftOutNotes().empty());
  // Records past the count of the settings are no part of the summary.
  const cNolinRiks evaluated = records[1];
  records[1].image.endState = EndRunFailed;
  records[1].image.evaluation = PushoverEvaluation{};
  ProjectParameters.pushoverEccentricityOn = 0;
  EXPECT_EQ(PushoverSummaryLeftOut().size(), 1u);
  records[1] = evaluated;
  records[3].image.endState = EndRunFailed;
  records[3].image.evaluation = PushoverEvaluation{};
  EXPECT_TRUE(PushoverSummaryLeftOut().empty());
}

}  // namespace
