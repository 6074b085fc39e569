// The modal analysis driver on a small model made in the test: floors with
// three translations each (x, y, vertical), shear springs between the floors,
// the floor masses on the translations. Checked against the closed forms of
// the shear building and a dense solution written in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "analysis/seismic/seismic_action.h"
#include "analysis/seismic/modal_analysis.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "platform/numbers.h"
#include "tests/support/recording_ui.h"
#include "tests/support/seismic_records_test.h"
#include "tests/support/small_system.h"
#include "platform/numbers.h"

namespace {


// `floors` floors of mass m; storey stiffness kx, ky horizontally and kz
// vertically. DOF 3 f + d.
class FloorModel : public ModalModel {
 public:
  FloorModel(int floors, double m, double kx, double ky, double kz) : floors_(floors), system_(3 * floors) {
    const double k[3] = {kx, ky, kz};
    for (int f = 0; f < floors; ++f)
      for (int d = 0; d < 3; ++d) {
        const int i = 3 * f + d;
        system_.Add(i, i, k[d]);
        if (f > 0) {
          system_.Add(i - 3, i - 3, k[d]);
          system_.Add(i, i - 3, -k[d]);
        }
        system_.mass[i] = m;
      }
    system_.Factorize();
  }
  int32_t VectorLength() const override { return system_.n; }
  int32_t WorkingSize() const override { return system_.n; }
  EigenOperators& Operators() override { return system_; }
  double* LoadVector(int slot) override { return Vector(loads_, slot); }
  double* DisplacementVector(int slot) override { return Vector(displacements_, slot); }
  double RigidTranslationMass(double* r, double* q, double x, double y, double z) override {
    const double c[3] = {x, y, z};
    for (int i = 0; i < system_.n; ++i) r[i] = c[i % 3];
    return system_.MultiplyMass(system_.n, r, true, q);
  }
  void ComputeLevelMassCentres(const double*, const double*) override { ++massCentreCalls; }
  double BuildTorsionForces(const double*, const double*, double, double* out, double*) override {
    std::fill(out, out + system_.n, 0.0);
    return 0.0;
  }
  void BuildSeismicForces(double* out, int direction) override {
    for (int f = 0; f < floors_; ++f) out[3 * f + direction] = system_.mass[3 * f + direction] * (f + 1);
  }

  testsupport::SmallSystem& System() { return system_; }
  int massCentreCalls = 0;

 private:
  double* Vector(std::map<int, std::vector<double>>& table, int slot) {
    if (slot < 0 || slot >= 16) return nullptr;
    auto& v = table[slot];
    v.resize(static_cast<size_t>(system_.n), 0.0);
    return v.data();
  }
  int floors_;
  testsupport::SmallSystem system_;
  std::map<int, std::vector<double>> loads_, displacements_;
};

class ModalAnalysisTest : public SeismicRecordsTest {
 protected:
  void SetUp() override {
    SeismicRecordsTest::SetUp();
    ProjectParametersRecord& p = ProjectParameters;
    p.designCode = DesignCode2008;
    p.analysisKind = 1;
    p.seismicZone = 2;
    p.seismicLimitStates = 1;
    p.modalComplementH = 1;
    p.modalComplementV = 1;
    p.crackReductionSLV = p.crackReductionSLD = p.crackReductionSLO = 100;
    for (int g = 0; g < 4; ++g) {
      p.agStar[g] = 200;
      p.foStar[g] = 250;
      p.groundAcceleration[2 * g] = p.groundAcceleration[2 * g + 1] = 200;
      p.ssHorizontal[g] = p.stHorizontal[g] = p.ssVertical[g] = p.stVertical[g] = 100;
      const int16_t periods[6] = {10, 40, 240, 5, 15, 100};
      for (int k = 0; k < 6; ++k) p.spectrumPeriods[6 * g + k] = periods[k];
    }
    p.spectrumFactors[2 * SeismicSLV] = 300;
    p.spectrumFactors[2 * SeismicSLV + 1] = 150;
    p.spectrumFactors[2 * SeismicSLD] = p.spectrumFactors[2 * SeismicSLD + 1] = 100;
    p.spectrumFactors[2 * SeismicSLO] = p.spectrumFactors[2 * SeismicSLO + 1] = 100;
  }
  static void Request(int modes) {
    ProjectParameters.modeCount = static_cast<int16_t>(modes);
    Dimensions.nmod = static_cast<int16_t>(modes + 4);
    LoadSlotTables.seismicCases.assign(Dimensions.nmod, SeismicCaseRecord{});
  }};

const double kMass = 20000 / 981.0;

TEST_F(ModalAnalysisTest, OneStoreyCarriesAllTheMassInItsModesAndLeavesEmptyResiduals) {
  FloorModel model(1, kMass, 4000, 5000, 1e6);
  Request(3);
  ASSERT_EQ(RunModalAnalysis(model, 4), 3);
  EXPECT_EQ(model.massCentreCalls, 1);
  const auto& r = LoadSlotTables.seismicCases;
  // Lowest frequency first: x, then y, then the vertical mode.
  EXPECT_EQ(r[0].direction, 0);
  EXPECT_EQ(r[1].direction, 1);
  EXPECT_EQ(r[2].direction, 2);
  EXPECT_NEAR(r[0].period[0], 2 * kPi * std::sqrt(kMass / 4000), 1e-9);
  EXPECT_NEAR(r[0].effectiveMass[0], 1.0, 1e-9);
  EXPECT_NEAR(r[1].modal, 1.0, 1e-9);
  // The residual cases: nothing left, period 0 instead of a division by 0.
  for (int d = 0; d < 3; ++d) {
    const SeismicCaseRecord& res = r[3 + d];
    EXPECT_EQ(res.direction, 5 + d);
    EXPECT_EQ(res.slot, 3 + d);
    EXPECT_DOUBLE_EQ(res.period[0], 0.0) << d;
    EXPECT_NEAR(res.effectiveMass[d], 1e-5, 1e-9) << d;  // 1 - the capped 0.99999
    for (int i = 0; i < 3; ++i) EXPECT_EQ(model.LoadVector(3 + d)[i], 0.0);
  }
  EXPECT_EQ(Dimensions.modesInUse, 3);
  EXPECT_EQ(Dimensions.seismicCases, 6);
  EXPECT_EQ(ProjectParameters.modalMassShare[0], 1000);
  EXPECT_EQ(ProjectParameters.modalMassShare[2], 1000);
}

TEST_F(ModalAnalysisTest, TwoStoreysLeaveTheSecondModeMassToTheResidualCase) {
  const double k = 6000;
  FloorModel model(2, kMass, k, 1.5 * k, 1e7);
  Request(2);
  ASSERT_EQ(RunModalAnalysis(model, 4), 2);
  const auto& r = LoadSlotTables.seismicCases;
  // Two equal storeys: w1^2 = 0.382 k / m, effective mass of the first mode
  // 0.9472 of the total.
  const double w1 = std::sqrt((3 - std::sqrt(5.0)) / 2 * k / kMass);
  EXPECT_NEAR(r[0].period[0], 2 * kPi / w1, 1e-9);
  EXPECT_NEAR(r[0].effectiveMass[0], 0.94721, 1e-5);
  EXPECT_NEAR(r[0].participation[0], std::sqrt(0.947214), 1e-5);
  const SeismicCaseRecord& rx = r[2];
  EXPECT_NEAR(rx.effectiveMass[0], 1 - 0.947214, 1e-5);
  EXPECT_NEAR(rx.modal, (r[1].effectiveMass[1] + 1) / 2, 1e-12);
  // The residual load is what the first mode leaves of M r_x; its static
  // solution gives the pseudo-period, written out by hand: r = m (1, 1) -
  // L m phi1 with phi1 = (1, 1.618) / sqrt(3.618 m).
  const double g = (1 + std::sqrt(5.0)) / 2, norm = 1 + g * g, l = (1 + g) / norm;
  const double r1 = kMass * (1 - l), r2 = kMass * (1 - l * g);  // residual forces
  const double u2 = (r1 + r2) / k + r2 / k, u1 = (r1 + r2) / k;  // storey shears over k
  const double t = 2 * kPi * std::sqrt(kMass * (u1 * u1 + u2 * u2) / (r1 * u1 + r2 * u2));
  EXPECT_NEAR(rx.period[0], t, 1e-6 * t);
  // Scaled by the spectral acceleration of that period (cm/s2).
  const double j = ComputeHorizontalSpectrum(4, 1 / 3.0, t) * 981;
  EXPECT_NEAR(model.LoadVector(3)[0], r1 * j, 1e-6 * std::fabs(r1 * j));
  EXPECT_NEAR(model.DisplacementVector(3)[3], u2 * j, 1e-6 * std::fabs(u2 * j));
}

TEST_F(ModalAnalysisTest, ModeResponseIsTheVectorTimesItsAmplitude) {
  FloorModel model(1, kMass, 4000, 5000, 1e6);
  Request(1);
  ASSERT_EQ(RunModalAnalysis(model, 4), 1);
  const SeismicCaseRecord& r = LoadSlotTables.seismicCases[0];
  const double theta = kMass / 4000, t = 2 * kPi * std::sqrt(theta);
  const double l = std::sqrt(kMass);  // L = m phi with phi = 1 / sqrt(m)
  const double amplitude = ComputeHorizontalSpectrum(4, 1 / 3.0, t) * l * theta;
  EXPECT_NEAR(r.factor[0], amplitude, 1e-12);
  EXPECT_NEAR(std::fabs(model.DisplacementVector(7)[0]), amplitude * 981 / std::sqrt(kMass), 1e-9);
  // Damage spectrum: factor 1, period unchanged.
  EXPECT_NEAR(r.period[1], t, 1e-12);
  EXPECT_NEAR(r.factor[1], ComputeHorizontalSpectrum(5, 1.0, t) * l * theta, 1e-12);
}

TEST_F(ModalAnalysisTest, CrackedStiffnessLengthensTheMainPeriodBySqrtTwo) {
  FloorModel model(1, kMass, 4000, 5000, 1e6);
  Request(1);
  ProjectParameters.crackReductionSLV = 50;
  ASSERT_EQ(RunModalAnalysis(model, 4), 1);
  EXPECT_NEAR(LoadSlotTables.seismicCases[0].period[0], std::sqrt(2.0) * 2 * kPi * std::sqrt(kMass / 4000), 1e-9);
  EXPECT_NEAR(LoadSlotTables.seismicCases[0].period[1], 2 * kPi * std::sqrt(kMass / 4000), 1e-9);
}

TEST_F(ModalAnalysisTest, WithoutResidualCasesTheRecordsInUseAreTheModes) {
  FloorModel model(2, kMass, 6000, 9000, 1e7);
  Request(3);
  ProjectParameters.modalComplementH = 0;
  ProjectParameters.modalComplementV = 0;
  ASSERT_EQ(RunModalAnalysis(model, 4), 3);
  EXPECT_EQ(Dimensions.seismicCases, 3);
  EXPECT_EQ(ProjectParameters.modeCount, 3);
}

TEST_F(ModalAnalysisTest, MissingMassStopsWithAnErrorAndMakesTheSiteNonSeismic) {
  FloorModel model(1, kMass, 4000, 5000, 1e6);
  model.System().mass[2] = 0;  // no vertical mass
  Request(2);
  RecordingUserInterface ui;
  EXPECT_EQ(RunModalAnalysis(model, 4), 0);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, "Impossibile effettuare l'analisi dinamica: \nMasse non definite correttamente");
  EXPECT_EQ(ui.messageBoxes[0].caption, "Errore!");
  EXPECT_EQ(ProjectParameters.seismicZone, 0);
}

// Eight modes with the given periods and x, y ratios and participations.
void PushoverRecords(const std::vector<double>& periods, const std::vector<double>& rx,
                     const std::vector<double>& ry) {
  const int n = static_cast<int>(periods.size());
  Dimensions.modesInUse = static_cast<int16_t>(n);
  LoadSlotTables.seismicCases.assign(n + 3, SeismicCaseRecord{});
  for (int i = 0; i < n; ++i) {
    SeismicCaseRecord& r = LoadSlotTables.seismicCases[i];
    r.period[0] = periods[i];
    r.effectiveMass[0] = rx[i];
    r.effectiveMass[1] = ry[i];
    r.participation[0] = std::sqrt(rx[i]);
    r.participation[1] = -std::sqrt(ry[i]);
    r.loadParticipation[0] = 0.5 * std::sqrt(rx[i]);
    r.loadParticipation[1] = 0.9 * std::sqrt(ry[i]);
  }
}

TEST_F(ModalAnalysisTest, PushoverTakesTheTwoLargestAndThoseAboveHalfAmongTheFirstSix) {
  ProjectParameters.pushoverDirections = 4;
  // Mode 3 (0.09 s) is at most a tenth of the first; mode 6 would win but is
  // not among the first six.
  PushoverRecords({1.0, 0.8, 0.5, 0.09, 0.3, 0.2, 0.15, 0.12}, {0.1, 0.6, 0.02, 0.9, 0.2, 0.0, 0.9, 0.0},
                  {0.7, 0.0, 0.03, 0.0, 0.1, 0.05, 0.0, 0.0});
  ASSERT_EQ(SelectPushoverModes(), 2);
  EXPECT_EQ(PushoverModeTable.modes[0].mode, 0);
  EXPECT_EQ(PushoverModeTable.modes[1].mode, 1);
  // Mode 0 mostly y: direction 1 (90 degrees) or 3; the second measure
  // (0.9 x participation) is smaller here than the first.
  const PushoverModeRecord& m0 = PushoverModeTable.modes[0];
  EXPECT_NEAR(m0.first[1], std::fabs(std::cos(kPi / 2) * std::sqrt(0.1) - std::sqrt(0.7)), 1e-12);
  EXPECT_EQ(m0.direction, 2 * 1);
  // Mode 1 pure x: direction 0 and 2 tie; the earlier wins.
  EXPECT_EQ(PushoverModeTable.modes[1].direction, 0);
}

TEST_F(ModalAnalysisTest, PushoverTakesAFurtherModeAboveHalfAndSortsByMode) {
  ProjectParameters.pushoverDirections = 2;
  PushoverRecords({1.0, 0.8, 0.5}, {0.51, 0.1, 0.55}, {0.0, 0.52, 0.0});  // 0.51, 0.62, 0.55
  ASSERT_EQ(SelectPushoverModes(), 3);
  EXPECT_EQ(PushoverModeTable.modes[0].mode, 0);
  EXPECT_EQ(PushoverModeTable.modes[1].mode, 1);
  EXPECT_EQ(PushoverModeTable.modes[2].mode, 2);
}

}  // namespace
