#include "analysis/foundation/fondazione.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"
#include "tests/support/test_folder.h"

namespace {

constexpr double kFoundationEc = 285000.0;

class FoundationModel : public AnalysisTest {
 protected:
  // A grid building of nx x ny bays of 5 m and one storey: foundation beams
  // 40 x 80 cm at level 0 on soil of `kwTenths` tenths of kg/cm3, columns 30
  // x 50, beams 30 x 50 above, every concrete of modulus kFoundationEc, no seismic zone.
  void Make(int nx, int ny, int kwTenths = 30, bool slabs = true) {
    MakeGridBuilding(nx, ny, 1, 5000, slabs);
    for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].Ec = static_cast<int32_t>(kFoundationEc);
    for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 500, 0);
    for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
    InitSectionType(BeamSectionTable[0], "F", 400, 800, 0);
    LevelTable[0].kw = static_cast<int16_t>(kwTenths);
    ProjectParameters.seismicZone = 0;
    // Something that bends the frame: a horizontal load at a column head.
    LevelColumnTable.At(1, 0).fpx = 150;
  }
  // Column line `line` (0-based) on footing type 1: 200 x 300 cm, 60 cm high.
  void Footing(int line) {
    Dimensions.ntpln = std::max<int16_t>(Dimensions.ntpln, 1);
    FootingTypeRecord& T = FootingTypeTable[0];
    InitFootingType(T, nullptr);
    T.b1 = 2000;
    T.b2 = 3000;
    T.ht = 600;
    T.kw = 40;
    ASSERT_TRUE(ComputeFootingTypeProperties(T));
    ColumnLineTable[line].plinto = 1;
  }
  // One span of 5 m over two storeys whose second line starts at level 1:
  // the span's foundation beam (40 x 80) lies at level 1 and line 1, on a
  // footing at level 0, reaches it through the column of its first storey.
  void LineBasedAboveItsNeighbour() {
    MakeGridBuilding(1, 0, 2, 5000, false);
    for (int i = 0; i < ConcreteClassTable.Capacity(); ++i)
      ConcreteClassTable[i].Ec = static_cast<int32_t>(kFoundationEc);
    for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 500, 0);
    for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
    InitSectionType(BeamSectionTable[0], "F", 400, 800, 0);
    ProjectParameters.seismicZone = 0;
    ColumnLineTable[1].lf = 1;
    LevelColumnTable.At(1, 1).sezione = 0;
    LevelSpanTable.At(0, 0).sezione = 0;
    LevelSpanTable.At(1, 0) = DefaultBeamRecord(0);
    Footing(0);
    UpdateSpanFoundationLevel(1);
    Analyse();
  }
  // A raft under bay 1: a solid slab 30 cm thick at level 0 with its loads.
  static void RaftUnderTheFirstBay() {
    SlabTypeRecord& slab = SlabTypeTable[0];
    InitSlabType(slab, SlabSolid);
    slab.hp = 0;
    slab.hm = 300;
    SlabFieldRecord& field = LevelSlabFieldTable.At(0, 0);
    field = DefaultSlabFieldRecord(1);
    field.impalcato = 1;
    field.scp = 500;
    field.scv = 300;
  }
  void Analyse() {
    const bool checked = CheckData();
    for (int i = 0; i < MessageList.count[PhaseModel] && !checked; ++i)
      ADD_FAILURE() << MessageList.items[PhaseModel][i].text;
    ASSERT_TRUE(checked);
    ProjectStateFlags.flag[FlagModel] = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
  }
  static bool HasMessage(int phase, const std::string& text) {
    for (int i = 0; i < MessageList.count[phase]; ++i)
      if (MessageList.items[phase][i].text == text) return true;
    return false;
  }
  // The soil spring of a column line: the footing's, or the column's on the
  // level's soil.
  static double VerticalSpring(int line) {
    const ColumnLineRecord& L = ColumnLineTable[line];
    if (L.plinto > 0) {
      const FootingTypeRecord& T = FootingTypeTable[L.plinto - 1];
      const double a = T.b1 * 0.1, b = T.b2 * 0.1;
      return FootingWinkler(T.kw * 0.1, a, b) * a * b;
    }
    const ColumnRecord& c = LevelColumnTable.At(L.lf + 1, line);
    if (c.sezione == 0) return 0.0;
    const SectionTypeRecord& S = ColumnSectionTable[c.sezione - 1];
    const double a = S.h * 0.1, b = S.b * 0.1;
    return FootingWinkler(LevelTable[L.lf].kw * 0.1, a, b) * a * b;
  }
};

// The soil under a beam, integrated by Simpson's rule over its whole length
// (kg).
double BeamSoilForce(const cFondazione& F, int b, int j) {
  const FoundationBeamTerms& t = F.beamTerms[static_cast<size_t>(b)];
  const double q = F.BeamLoad(b, j);
  double wA, thA;
  const BeamEndForces end = F.EndState(b, j, q, wA, thA);
  const int n = 2000;
  const double h = t.L / n;
  double sum = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double x = i * h;
    const double p = FoundationBeamStation(t, WinklerStationFunctions(x, t.g, t.EI), wA, thA, end, q).pressure;
    sum += p * t.B * (i == 0 || i == n ? 1.0 : (i % 2 ? 4.0 : 2.0));
  }
  return sum * h / 3.0;
}

// Vertical equilibrium of a 2 x 1 bay foundation with beams, two footings
// and four bare columns, in every static slot: footing reactions + beam soil
// + the soil under the bare columns - the soil under each footing that the
// beams ending there also count (its area A_o = w a_l / 2 on the beam's
// width-corrected soil) = the column-base axial forces + the beam loads +
// the footings' weight.
TEST_F(FoundationModel, TwoByOneBayFoundationIsInEquilibriumInEverySlot) {
  Make(2, 1);
  Footing(0);
  Footing(4);
  // Variable loads of the first variable condition on a column and on a
  // foundation beam.
  LevelColumnTable.At(1, 2).fvz = 300;
  LevelColumnTable.At(1, 2).idv = 3;
  LevelSpanTable.At(0, 1).fv = 1500;
  Analyse();
  cFondazione F(0);
  ASSERT_TRUE(F.ok);
  F.Run();
  ASSERT_EQ(F.beamCount, 7);
  EXPECT_EQ(F.stubCount, 0);
  EXPECT_EQ(F.replacedPivots, 0);
  const int n = F.staticSlots;
  ASSERT_GE(n, 3);
  for (int j = 0; j < n; ++j) {
    double loads = 0.0, soil = 0.0;
    for (int c = 0; c < F.lineCount; ++c) {
      loads += LoadSlotTables.columnBaseForces[static_cast<size_t>(j)][3 * static_cast<size_t>(c)];
      const ColumnLineRecord& L = ColumnLineTable[c];
      const double w = F.Movement(j, c, 0);
      soil += VerticalSpring(c) * w;
      if (L.plinto == 0) continue;
      const FootingTypeRecord& T = FootingTypeTable[0];
      if (j == 0) loads += T.area * 0.0025 * T.ht * 0.1;
      // The footing's reaction as stored: k area w, truncated.
      const double N = FootingWinkler(T.kw * 0.1, T.b2 * 0.1, T.b1 * 0.1) * T.area * w;
      EXPECT_EQ(ColumnLineResults[j][static_cast<size_t>(c)].value[0], std::trunc(N)) << "slot " << j;
      for (int b = 0; b < F.beamCount; ++b) {
        const FoundationElement& e = F.elements[static_cast<size_t>(b)];
        if (e.node[0] != c && e.node[1] != c) continue;
        const double cb = L.dirCos[0], sb = L.dirCos[1];
        const double along = e.cosA * cb + e.sinA * sb, across = e.sinA * cb - e.cosA * sb;
        const double al = along * along * T.b2 * 0.1 + across * across * T.b1 * 0.1;
        const double at = across * across * T.b2 * 0.1 + along * along * T.b1 * 0.1;
        const double Ao = std::min(at, e.contact) * al / 2.0;
        soil -= Ao * WidthCorrectedWinkler(LevelTable[0].kw * 0.1, e.contact) * w;
      }
    }
    for (int b = 0; b < F.beamCount; ++b) {
      loads += F.BeamLoad(b, j) * F.beamTerms[static_cast<size_t>(b)].L;
      soil += BeamSoilForce(F, b, j);
    }
    if (j == 0 || j == 2) {
      EXPECT_GT(std::fabs(loads), 1000.0) << "slot " << j;
    }
    EXPECT_NEAR(soil, loads, 1e-6 * std::max(std::fabs(loads), 1000.0)) << "slot " << j;
  }
}

// A footing on its own returns the column-base force plus its own weight
// and the base moments turned into the column line's axes.
TEST_F(FoundationModel, IsolatedFootingCarriesTheColumnBase) {
  Make(1, 0, 30, false);
  LevelSpanTable.At(0, 0).sezione = 0;  // no foundation beam
  Footing(0);
  Footing(1);
  Analyse();
  ASSERT_TRUE(RunFoundationAnalysis(0));
  const FootingTypeRecord& T = FootingTypeTable[0];
  const double weight = T.area * 0.0025 * T.ht * 0.1;
  for (int c = 0; c < 2; ++c) {
    const double* base = &LoadSlotTables.columnBaseForces[0][3 * static_cast<size_t>(c)];
    const FootingPressureResult& r = ColumnLineResults[0][static_cast<size_t>(c)];
    EXPECT_NEAR(r.value[0], base[0] + weight, 1.0) << c;
    EXPECT_EQ(r.value[3], r.value[0]);
    const double cb = ColumnLineTable[c].dirCos[0], sb = ColumnLineTable[c].dirCos[1];
    EXPECT_NEAR(r.value[1], cb * base[1] + sb * base[2], 1.0) << c;
    EXPECT_NEAR(r.value[4], cb * base[2] - sb * base[1], 1.0) << c;
  }
  EXPECT_GT(std::fabs(LoadSlotTables.columnBaseForces[0][1]) + std::fabs(LoadSlotTables.columnBaseForces[0][2]),
            1000.0);
}

// A column line without footing and without a column above its base has
// nothing to stand on and adds no spring: it gets no equations, while the
// line beside it, on its footing, has its three.
TEST_F(FoundationModel, LineWithoutFootingOrColumnAddsNoSpring) {
  Make(1, 0, 30, false);
  LevelSpanTable.At(0, 0).sezione = 0;
  Footing(0);
  Footing(1);
  Analyse();
  // Line 2 loses its footing and the model its column.
  ColumnLineTable[1].plinto = 0;
  LevelColumnTable.At(1, 1).memberStoreys = 0;
  cFondazione F(0);
  ASSERT_TRUE(F.ok);
  EXPECT_EQ(F.beamCount, 0);
  EXPECT_EQ(F.equationCount, 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_LT(F.dofCodes[k], F.equationCount);
    EXPECT_GE(F.dofCodes[3 + k], F.equationCount);
  }
  F.Run();
  EXPECT_EQ(F.Movement(0, 1, 0), 0.0);
  EXPECT_GT(F.Movement(0, 0, 0), 0.0);
}

// A slot outside the result tables is refused with a message.
TEST_F(FoundationModel, ASlotOutsideTheTablesIsRefusedAndSaid) {
  Make(1, 0, 30, false);
  Analyse();
  MessageList.Clear(ProjectPhase);
  EXPECT_FALSE(RunFoundationAnalysis(kResultSlots));
  EXPECT_TRUE(HasMessage(ProjectPhase, LoadResString(kMsgAnalysisInterrupted)));
}

// The analysis runs the foundation: the foundation beams carry forces and
// their spans soil pressures.
TEST_F(FoundationModel, ElasticAnalysisRunsTheFoundation) {
  Make(2, 1);
  Analyse();
  const int element = SpanElementIndex(LevelSpanTable.At(0, 0));
  ASSERT_GE(element, 0);
  const BeamResultRecord& r = BeamResults[0][static_cast<size_t>(element)];
  int32_t largest = 0;
  for (int k = 0; k < kBeamStations; ++k) largest = std::max(largest, std::abs(r.moment[k]));
  EXPECT_GT(largest, 1000);
  bool pressure = false;
  for (int16_t v : LoadSlotTables.spanSoilPressures[0].value) pressure = pressure || v != 0;
  EXPECT_TRUE(pressure);
}

// A level without soil: every foundation beam is warned about and the
// results stay finite.
TEST_F(FoundationModel, BeamWithoutSoilIsWarnedAndStaysFinite) {
  Make(2, 1, 0);
  Footing(0);
  Footing(2);
  Footing(3);
  Footing(5);
  Analyse();
  const std::string warning = FormatResStringI(kMsgBeamWithoutSoil, 1);
  EXPECT_TRUE(HasMessage(PhaseElastic, warning)) << warning;
  for (int s = 0; s < 7; ++s) {
    const int element = SpanElementIndex(LevelSpanTable.At(0, s));
    const BeamResultRecord& r = BeamResults[0][static_cast<size_t>(element)];
    for (int k = 0; k < kBeamStations; ++k) {
      EXPECT_LT(std::abs(r.moment[k]), 100000000) << s;
      EXPECT_LT(std::abs(r.shear[k]), 1000000) << s;
    }
  }
}

// The stub of a column line based one level below its foundation beam: the
// column from the line's base to the beam, as a member fixed at both ends
// of the stub's length, of the column's concrete.
TEST_F(FoundationModel, StubOfALineBasedBelowItsBeamIsAFixedMember) {
  LineBasedAboveItsNeighbour();
  ASSERT_EQ(SpanDefinitionTable[0].lf, 1);
  cFondazione F(0);
  ASSERT_TRUE(F.ok);
  ASSERT_EQ(F.beamCount, 1);
  ASSERT_EQ(F.stubCount, 1);
  const FoundationElement& stub = F.elements[1];
  EXPECT_EQ(stub.node[0], 0);
  EXPECT_EQ(stub.node[1], F.lineCount);
  EXPECT_EQ(F.elements[0].node[0], F.lineCount);
  const ColumnRecord& col = LevelColumnTable.At(1, 0);
  const int index = ColumnElementIndex(col);
  // The stub's length: the mean clear length of the column's two planes,
  // whole mm.
  const double L =
      std::trunc(std::max((std::abs(ColumnRigidEnds[0][index].clear) + std::abs(ColumnRigidEnds[1][index].clear)) / 2.0,
                          10.0)) *
      0.1;
  const double b = 30.0, h = 50.0;
  double K[6][6];
  StubStiffness6(stub, K);
  const double cb = stub.cosA, sb = stub.sinA;
  const double I1 = b * h * h * h / 12, I2 = h * b * b * b / 12;
  EXPECT_NEAR(K[0][0], kFoundationEc * b * h / L, 1e-6 * K[0][0]);
  EXPECT_NEAR(K[1][1], 4 * kFoundationEc * (cb * cb * I1 + sb * sb * I2) / L, 1e-6 * K[1][1]);
  EXPECT_NEAR(K[1][4], 2 * kFoundationEc * (cb * cb * I1 + sb * sb * I2) / L, 1e-6 * K[1][1]);
  EXPECT_GT(L, 100.0);
}

// A beam end at a line based at another level with no column above its base
// gets a node of its own and a warning naming the span.
TEST_F(FoundationModel, BeamEndWithoutColumnAboveTheBaseGetsItsOwnNode) {
  LineBasedAboveItsNeighbour();
  // Line 1 has its column of the first storey; take it away from the model
  // the foundation reads.
  LevelColumnTable.At(1, 0).memberStoreys = 0;
  MessageList.Clear(ProjectPhase);
  cFondazione F(0);
  ASSERT_TRUE(F.ok);
  EXPECT_EQ(F.stubCount, 0);
  ASSERT_EQ(F.beamCount, 1);
  EXPECT_EQ(F.elements[0].node[0], F.lineCount);
  EXPECT_NE(F.elements[0].node[0], F.lineCount - 1);
  EXPECT_TRUE(HasMessage(ProjectPhase, FormatResStringII(kMsgBeamEndWithoutColumn, 1, 1)));
  F.Run();
}

// The soil check: a level limit pressure of 5.0 kg/cm2 and a soil factor of
// 2.30 allow A = round(500 / 2.30) = 217 hundredths.
class SoilCheck : public FoundationModel {
 protected:
  void SetUp() override {
    FoundationModel::SetUp();
    Make(1, 0, 30, false);
    Analyse();
    LevelTable[0].tdw = 50;
    for (int l = 0; l < kLimitStateCount; ++l) {
      LimitStateTable[l].soilPressureCheck = 0;
      LimitStateTable[l].soilFactor = 230;
    }
    for (int16_t& v : LoadSlotTables.spanSoilPressures[0].value) v = 0;
    ProjectPhase = PhaseElastic;
    MessageList.Clear(PhaseElastic);
  }
  void Largest(int l, int station, int16_t value) {
    LimitStateTable[l].soilPressureCheck = 1;
    LoadSlotTables.spanSoilPressures[0].value[l * kBeamStations + station] = value;
  }
  double Ratio(int l) { return CheckSummaryTable.minRatio[CheckSoilPressure][l]; }
  // The check from a fresh summary under `code`.
  static void Check(int16_t code) {
    ProjectParameters.designCode = code;
    InitCheckSummary();
    CheckSoilPressureUnderBeams();
  }
};

TEST_F(SoilCheck, PressureAboveTheAllowableIsReported) {
  Largest(3, 3, 230);
  Check(DesignCode2008);
  ASSERT_EQ(MessageList.count[PhaseElastic], 1);
  EXPECT_EQ(MessageList.items[PhaseElastic][0].text,
            "! Tensione amm. terreno superata di 0.13 kg/cmq sotto la trave 1 per c. Ultima");
  EXPECT_EQ(MessageList.items[PhaseElastic][0].kind, MessageObjectBeam);
  EXPECT_EQ(CheckSummaryTable.failures[CheckSoilPressure][3], 1);
  EXPECT_NEAR(Ratio(3), 217.0 / 230.0, 1e-12);
  EXPECT_NEAR(Ratio(3), 0.9435, 1e-4);
}

TEST_F(SoilCheck, PressureEqualToTheAllowableStoresOne) {
  Largest(3, 0, 217);
  Check(DesignCode2008);
  EXPECT_EQ(MessageList.count[PhaseElastic], 0);
  EXPECT_EQ(CheckSummaryTable.failures[CheckSoilPressure][3], 0);
  EXPECT_DOUBLE_EQ(Ratio(3), 1.0);
}

TEST_F(SoilCheck, NoPositivePressureLeavesTheRatio) {
  Largest(3, 0, 0);
  LoadSlotTables.spanSoilPressures[0].value[kCheckLimitStates * kBeamStations + 3 * kBeamStations] = -40;
  Check(DesignCode2008);
  EXPECT_EQ(MessageList.count[PhaseElastic], 0);
  EXPECT_EQ(Ratio(3), kCheckSummaryNoRatio);
}

TEST_F(SoilCheck, AZeroSoilFactorReducesNothing) {
  Largest(3, 0, 600);
  LimitStateTable[3].soilFactor = 0;
  Check(DesignCode2008);
  EXPECT_TRUE(HasMessage(PhaseElastic, "! Tensione amm. terreno superata di 1.00 kg/cmq sotto la trave 1 per c. Ultima"));
  EXPECT_NEAR(Ratio(3), 500.0 / 600.0, 1e-12);
}

TEST_F(SoilCheck, UnderAllowableStressesOnlyTheirStateTakesPart) {
  Largest(3, 0, 300);
  Largest(8, 0, 300);
  Check(DesignCodeAllowable96);
  ASSERT_EQ(MessageList.count[PhaseElastic], 1);
  EXPECT_EQ(MessageList.items[PhaseElastic][0].text,
            "! Tensione amm. terreno superata di 0.83 kg/cmq sotto la trave 1 per c. T.Ammissibili");
  EXPECT_EQ(CheckSummaryTable.failures[CheckSoilPressure][3], 0);
}

}  // namespace

namespace {

// A foundation with nothing under it: the replaced pivots are reported in
// a message box and among the messages of the analysis.
TEST_F(FoundationModel, UnstableFoundationIsReportedAmongTheMessages) {
  // One beam on no soil and no footing: it can settle and turn freely.
  Make(1, 0, 0, false);
  Analyse();
  bool found = false;
  for (int i = 0; i < MessageList.count[PhaseElastic]; ++i) {
    const std::string& text = MessageList.items[PhaseElastic][i].text;
    if (text.rfind(LoadResString(kMsgUnstablePrefix), 0) == 0 &&
        text.find(LoadResString(kMsgUnstableSuffix)) != std::string::npos)
      found = true;
  }
  for (int i = 0; i < MessageList.count[PhaseElastic] && !found; ++i)
    ADD_FAILURE() << MessageList.items[PhaseElastic][i].text;
  EXPECT_TRUE(found);
}

// The single-slot runs of the shakedown: two runs in a row load the beams
// with the same raft strips and give the same results, and the span records
// keep their loads.
TEST_F(FoundationModel, RepeatedSingleSlotRunsSeeTheStripLoadsOnce) {
  Make(1, 1);
  RaftUnderTheFirstBay();
  Analyse();
  const int slot = StaticSlots() + 1;
  ASSERT_LT(slot, kResultSlots);
  ColumnResults[slot] = ColumnResults[0];
  const int span = 0;
  const SpanRecord before = LevelSpanTable.At(0, span);
  ASSERT_GT(before.raftStripWidth1Mm + before.raftStripWidth2Mm, 0) << "the raft was analysed";
  cFondazione first(slot);
  ASSERT_TRUE(first.ok);
  EXPECT_GT(first.stripLoads[0], 0);
  first.Run();
  const std::vector<BeamResultRecord> once = BeamResults[slot];
  ASSERT_TRUE(RunFoundationAnalysis(slot));
  ASSERT_TRUE(RunFoundationAnalysis(slot));
  cFondazione again(slot);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.stripLoads, first.stripLoads);
  for (int b = 0; b < first.beamCount; ++b) {
    EXPECT_EQ(again.beamTerms[b].loadP, first.beamTerms[b].loadP);
    EXPECT_EQ(again.beamTerms[b].loadV, first.beamTerms[b].loadV);
  }
  for (size_t e = 0; e < once.size(); ++e)
    for (int k = 0; k < kBeamStations; ++k) {
      EXPECT_EQ(BeamResults[slot][e].moment[k], once[e].moment[k]);
      EXPECT_EQ(BeamResults[slot][e].shear[k], once[e].shear[k]);
    }
  EXPECT_EQ(FoundationSlabLoad(LevelSpanTable.At(0, span), 0), FoundationSlabLoad(before, 0));
  EXPECT_EQ(FoundationSlabLoad(LevelSpanTable.At(0, span), 1), FoundationSlabLoad(before, 1));
  // The raft edges follow the beams' mean settlement.
  const int raft = SlabFieldElementIndex(LevelSlabFieldTable.At(0, 0));
  ASSERT_GE(raft, 0);
  again.Run();
  double sum = 0.0;
  const SlabZoneRecord& Z = SlabZoneTable[0];
  for (int i = 0; i < Z.nv; ++i) sum += again.SpanSettlement(Z.l[i] - 1, slot);
  EXPECT_GT(sum, 0.0);
  EXPECT_EQ(SlabElementResults[slot][raft].moment[0],
            RoundToInt(sum * LevelSlabFieldTable.At(0, 0).raftMoment1 / Z.nv));
}

}  // namespace

namespace {

// On a seismic site the seismic slot of the foundation beams holds the
// modal combination, and at limit state 4, under the seismic design with the
// foundation rule, only the seismic part of the pressures is scaled by the
// foundation factor: the envelope moves by equal steps as the factor goes
// 0, 1, 2, and not at all at another limit state or without the rule.
TEST_F(FoundationModel, FoundationFactorScalesOnlyTheSeismicPressure) {
  Make(2, 1);
  ASSERT_TRUE(SetModalSeismicSite(3));
  for (int l = 0; l < kLimitStateCount; ++l) LimitStateTable[l].soilPressureCheck = l == 3 || l == 4;
  Analyse();
  const int n = StaticSlots();
  const int element = SpanElementIndex(LevelSpanTable.At(0, 0));
  int32_t seismicMoment = 0;
  for (int k = 0; k < kBeamStations; ++k)
    seismicMoment = std::max(seismicMoment, std::abs(BeamResults[n][static_cast<size_t>(element)].moment[k]));
  EXPECT_GT(seismicMoment, 0);
  ProjectParametersRecord& p = ProjectParameters;
  ASSERT_NE(p.seismicLimitStates, 0);
  auto envelope = [&](bool rule, int16_t gamma) {
    p.capacityDesignRules = static_cast<int16_t>(rule ? CapacityFoundationLoads : 0);
    p.gammaFoundation = gamma;
    EXPECT_TRUE(RunFoundationAnalysis(0));
    return LoadSlotTables.spanSoilPressures[0];
  };
  const SpanSoilPressureRecord none = envelope(true, 0), one = envelope(true, 100), two = envelope(true, 200),
                               off = envelope(false, 200);
  const int half = kCheckLimitStates * kBeamStations;
  int moved = 0;
  for (int k = 0; k < kBeamStations; ++k) {
    for (int side : {0, half}) {
      const int i4 = side + 4 * kBeamStations + k, i3 = side + 3 * kBeamStations + k;
      EXPECT_NEAR(two.value[i4] - one.value[i4], one.value[i4] - none.value[i4], 1) << k;
      EXPECT_EQ(off.value[i4], one.value[i4]) << k;
      EXPECT_EQ(none.value[i3], two.value[i3]) << k;
      moved += std::abs(two.value[i4] - one.value[i4]);
    }
    EXPECT_GE(one.value[4 * kBeamStations + k], one.value[half + 4 * kBeamStations + k]);
  }
  EXPECT_GT(moved, 0);
}

}  // namespace

namespace {

// A raft edge span split in two halves by a wall panel: both halves end with
// the same four raft actions, the mean of their own, and the raft takes the
// mean settlement of the two halves for that edge.
TEST_F(FoundationModel, SplitSpanHalvesShareTheirRaftActions) {
  Make(1, 1);
  RaftUnderTheFirstBay();
  LevelSpanTable.At(1, 0).pan = 300;  // a wall panel under the first beam
  Analyse();
  const SpanDefinition& def = SpanDefinitionTable[0];
  ASSERT_NE(def.half1, 0);
  ASSERT_NE(def.half2, 0);
  const int e1 = SpanElementIndex(LevelSpanTable.At(0, def.half1 - 1));
  const int e2 = SpanElementIndex(LevelSpanTable.At(0, def.half2 - 1));
  cFondazione F(0);
  ASSERT_TRUE(F.ok);
  EXPECT_EQ(F.beamCount, 5);  // the split edge counts by its halves
  EXPECT_GT(F.stripLoads[2 * static_cast<size_t>(def.half1 - 1)], 0);
  EXPECT_GT(F.stripLoads[2 * static_cast<size_t>(def.half2 - 1)], 0);
  F.Run();
  const SpanRecord& r1 = LevelSpanTable.At(0, def.half1 - 1);
  const SpanRecord& r2 = LevelSpanTable.At(0, def.half2 - 1);
  const double s1 = F.SpanSettlement(def.half1 - 1, 0), s2 = F.SpanSettlement(def.half2 - 1, 0);
  ASSERT_GT(s1 + s2, 0.0);
  const FoundationBeamResult& a = FoundationBeamResults[0][static_cast<size_t>(e1)];
  const FoundationBeamResult& b = FoundationBeamResults[0][static_cast<size_t>(e2)];
  EXPECT_EQ(a.edgeMoment[0], (RoundToInt(r1.raftEdgeMoment1 * s1) + RoundToInt(r2.raftEdgeMoment1 * s2)) / 2);
  EXPECT_EQ(a.lineReaction[1],
            (RoundToInt(r1.raftLineReaction2 * s1) + RoundToInt(r2.raftLineReaction2 * s2)) / 2);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(a.edgeMoment[k], b.edgeMoment[k]);
    EXPECT_EQ(a.lineReaction[k], b.lineReaction[k]);
  }
  const SlabZoneRecord& Z = SlabZoneTable[0];
  double sum = 0.0;
  for (int i = 0; i < Z.nv; ++i)
    sum += Z.l[i] == 1 ? (s1 + s2) / 2.0 : F.SpanSettlement(Z.l[i] - 1, 0);
  const int raft = SlabFieldElementIndex(LevelSlabFieldTable.At(0, 0));
  EXPECT_EQ(SlabElementResults[0][static_cast<size_t>(raft)].moment[1],
            RoundToInt(sum * LevelSlabFieldTable.At(0, 0).raftMoment2 / Z.nv));
}

}  // namespace

namespace {

// One span of 5 m on two square columns 30 x 30 standing free (no beam at
// their heads), each loaded by 20 t at the head, the foundation beam 40 x 80
// at level 0 on soil of 3 kg/cm3 with 5 t/m of its own permanent load. The
// columns' extent along the beam (30 cm) less a quarter of the beam depth
// leaves no rigid length, so the beam is on the soil over the whole 500 cm
// between the column axes.
class SingleFoundationBeam : public AnalysisTest {
 protected:
  void Make() {
    MakeGridBuilding(1, 0, 1, 5000, false);
    for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].Ec = static_cast<int32_t>(kFoundationEc);
    for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 300, 0);
    for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
    InitSectionType(BeamSectionTable[0], "F", 400, 800, 0);
    ProjectParameters.seismicZone = 0;
    LevelTable[0].kw = 30;
    LevelSpanTable.At(1, 0).sezione = 0;
    LevelSpanTable.At(0, 0).fp = 500;
    LevelSpanTable.At(0, 0).fv = 0;
    for (int c = 0; c < 2; ++c) {
      LevelColumnTable.At(1, c).fpz = 2000;
      LevelColumnTable.At(1, c).fvz = 0;
    }
    const bool checked = CheckData();
    for (int i = 0; i < MessageList.count[PhaseModel] && !checked; ++i)
      ADD_FAILURE() << MessageList.items[PhaseModel][i].text;
    ASSERT_TRUE(checked);
    ProjectStateFlags.flag[FlagModel] = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
  }
};

// The beam on Winkler soil with free ends carried by the columns' own soil
// springs, solved by hand: EI w'''' + g w = q, symmetric about the mid-span
// (s from the middle), w = q/g + A cosh(ls)cos(ls) + B sinh(ls)sin(ls) with
// l = (g / 4EI)^(1/4); at each end the column force N, less the spring
// K_v w, is the beam's shear, and the end moment is the rotational spring's
// K_r w'. Sagging moments and shear as dM/dx are the program's signs.
TEST_F(SingleFoundationBeam, ForcesMatchTheBeamOnElasticSoil) {
  Make();
  if (HasFatalFailure()) return;
  cFondazione F(0);
  ASSERT_TRUE(F.ok);
  F.Run();
  ASSERT_EQ(F.beamCount, 1);
  const int element = SpanElementIndex(LevelSpanTable.At(0, 0));
  ASSERT_GE(element, 0);

  // Inputs, cm and kg.
  const double L = 500.0, b = 40.0, h = 80.0, k = 3.0;
  const double EI = kFoundationEc * b * h * h * h / 12.0;
  const double kB = k * (30.0 / b + 1.0) * (30.0 / b + 1.0) / 4.0;  // width-corrected soil, 40 cm wide
  const double g = kB * b;
  const double q = 500.0 / 100.0;
  const double Kv = k * 30.0 * 30.0;        // soil under a 30 x 30 column
  const double Kr = Kv * 30.0 * 30.0 / 12.0;
  // The column-base force that the frame hands down (20 t plus the column's
  // weight); no base moment on free-standing columns.
  const double N = LoadSlotTables.columnBaseForces[0][0];
  EXPECT_NEAR(LoadSlotTables.columnBaseForces[0][3], N, 1e-6 * N);
  EXPECT_GE(N, 20000.0);
  EXPECT_NEAR(LoadSlotTables.columnBaseForces[0][1], 0.0, 1e-3 * N);
  EXPECT_NEAR(LoadSlotTables.columnBaseForces[0][2], 0.0, 1e-3 * N);
  EXPECT_NEAR(F.BeamLoad(0, 0), q, 1e-9);

  const double l = std::pow(g / (4.0 * EI), 0.25);
  struct Shape {
    double f1, f2, d1, d2, dd1, dd2, ddd1, ddd2;
  };
  auto shape = [l](double s) {
    const double u = l * s, ch = std::cosh(u), sh = std::sinh(u), c = std::cos(u), sn = std::sin(u);
    return Shape{ch * c,
                 sh * sn,
                 l * (sh * c - ch * sn),
                 l * (ch * sn + sh * c),
                 -2.0 * l * l * sh * sn,
                 2.0 * l * l * ch * c,
                 -2.0 * l * l * l * (ch * sn + sh * c),
                 2.0 * l * l * l * (sh * c - ch * sn)};
  };
  // End conditions at s = L/2:
  //   -EI w''' = N - Kv w      (shear)
  //   -EI w''  = Kr w'         (moment)
  const Shape e = shape(L / 2.0);
  const double a11 = -EI * e.ddd1 + Kv * e.f1, a12 = -EI * e.ddd2 + Kv * e.f2, r1 = N - Kv * q / g;
  const double a21 = -EI * e.dd1 - Kr * e.d1, a22 = -EI * e.dd2 - Kr * e.d2, r2 = 0.0;
  const double det = a11 * a22 - a12 * a21;
  const double A = (r1 * a22 - a12 * r2) / det, B = (a11 * r2 - r1 * a21) / det;
  const double wEnd = q / g + A * e.f1 + B * e.f2;
  // Vertical balance of the hand solution: the soil under the beam and the
  // two column springs carry the loads.
  {
    const int n = 2000;
    double soil = 0.0;
    for (int i = 0; i <= n; ++i) {
      const Shape s = shape(-L / 2.0 + L * i / n);
      soil += g * (q / g + A * s.f1 + B * s.f2) * (i == 0 || i == n ? 1.0 : (i % 2 ? 4.0 : 2.0));
    }
    soil *= L / n / 3.0;
    ASSERT_NEAR(soil + 2.0 * Kv * wEnd, 2.0 * N + q * L, 1e-6 * N);
  }
  EXPECT_NEAR(F.Movement(0, 0, 0), wEnd, 1e-6 * std::fabs(wEnd));
  EXPECT_NEAR(F.Movement(0, 1, 0), wEnd, 1e-6 * std::fabs(wEnd));

  const double xi[7] = {0.0, 0.1, 0.35, 0.5, 0.65, 0.9, 1.0};
  const BeamResultRecord& r = BeamResults[0][static_cast<size_t>(element)];
  for (int i = 0; i < 7; ++i) {
    const Shape s = shape(xi[i] * L - L / 2.0);
    const double M = -EI * (A * s.dd1 + B * s.dd2);
    const double V = -EI * (A * s.ddd1 + B * s.ddd2);
    EXPECT_NEAR(r.moment[i], M, 1.0 + 1e-4 * N * L) << "station " << i;
    EXPECT_NEAR(r.shear[i], V, 1.0 + 1e-4 * N) << "station " << i;
  }
  // The shear at the column is the column force less its spring: tens of
  // tonnes, and the mid-span moment is of the order of N L / 8.
  EXPECT_GT(std::fabs(r.moment[3]), 0.05 * N * L);
}

// A project file written before the foundation level had its beams' rigid-end
// records holds empty ones there: on opening they are made again from the
// building, the same as a new model makes them.
TEST_F(SingleFoundationBeam, AnOlderFileGetsTheFoundationBeamsRigidEnds) {
  Make();
  if (HasFatalFailure()) return;
  const int element = SpanElementIndex(LevelSpanTable.At(0, 0));
  ASSERT_GE(element, 0);
  const std::vector<RigidEndRecord> made = BeamRigidEnds;
  ASSERT_EQ(made[static_cast<size_t>(element)].clear, 5000);
  BeamRigidEnds[static_cast<size_t>(element)] = RigidEndRecord{};
  const std::string path = (TestScratchFolder() / "older-rigid-ends.pel").string();
  ASSERT_TRUE(Building->Save(ProjectFileBinary, path));
  CreateBuilding();
  const bool opened = Building->Open(ProjectFileBinary, path);
  std::remove(path.c_str());
  ASSERT_TRUE(opened);
  ASSERT_EQ(BeamRigidEnds.size(), made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(BeamRigidEnds[i].clear, made[i].clear) << i;
    EXPECT_EQ(BeamRigidEnds[i].first, made[i].first) << i;
    EXPECT_EQ(BeamRigidEnds[i].second, made[i].second) << i;
  }
}

}  // namespace
