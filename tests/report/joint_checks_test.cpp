// The report tables of the wall sliding, the beam-column joints and the joint
// moments of capacity design: the cells of a joint and of a joint-moment row
// from values given here, then the three tables on buildings designed at a
// seismic site of the 2008 code as the commands design them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "report/chapters/joint_checks.h"
#include "tests/design/columns/column_seismic_site.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/report_rows.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

// ---- the cells of a joint row ------------------------------------------------

class JointCells : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    saved_ = DecimalSeparator;
    DecimalSeparator = '.';
    ProjectParameters.jointCompressionFactor = 100;
    ProjectParameters.jointTensionFactor = 100;
    ProjectParameters.ductilityClass = 1;
  }
  void TearDown() override {
    DecimalSeparator = saved_;
    FreshBuildingTest::TearDown();
  }
  // Rst 0.08, Va 12,345.4 kg, Vb 6,000 kg, N 80,000 kg, scc 0.012 against
  // 0.15, sct 0.004 against 0.011 (kg/mm2), sc 0.05 against 0.1, sst 20
  // against 39.13.
  static JointRowValues Values() {
    JointRowValues v;
    v.stirrupRatio = 0.08;
    v.amplifiedShear = 12345.4;
    v.coreShear = 6000;
    v.axialForce = 80000;
    v.compression = 0.012;
    v.compressionLimit = 0.15;
    v.tension = 0.004;
    v.tensionLimit = 0.011;
    v.classACompression = 0.05;
    v.classALimit = 0.1;
    v.stirrupStress = 20;
    v.stirrupLimit = 39.13;
    return v;
  }
  static std::vector<std::string> Cells(const JointRowValues& v) {
    std::vector<std::string> cells;
    AppendJointForceCells(cells, v);
    EXPECT_EQ(cells.size(), 15u);
    return cells;
  }
  char saved_ = '.';
};

TEST_F(JointCells, AnUnconfinedJointShowsItsForcesStressesAndLimits) {
  EXPECT_EQ(Cells(Values()), (std::vector<std::string>{"0.080", "", "12345", "6000", "80000", "1.2", "15.0", "0.4",
                                                        "1.1", "", "", "", "", "", ""}));
}

TEST_F(JointCells, AConfinedJointShowsDashesAndStillTheClassACellsUnderClassA) {
  JointRowValues v = Values();
  v.confined = true;
  ProjectParameters.ductilityClass = 0;
  // sc x 100 and fcd x 100 one decimal, sst and fyd whole kg/cm2.
  EXPECT_EQ(Cells(v), (std::vector<std::string>{"--", "", "--", "--", "--", "--", "--", "--", "--", "", "5.0",
                                                 "10.0", "2000", "3913", ""}));
  v.stirrupStress = 40;  // beyond fyd
  EXPECT_EQ(Cells(v).back(), "!");
  ProjectParameters.ductilityClass = 1;
  EXPECT_EQ(Cells(v), (std::vector<std::string>{"--", "", "--", "--", "--", "--", "--", "--", "--", "", "", "", "",
                                                 "", ""}));
}

TEST_F(JointCells, CompressionSwitchedOffLeavesItsCellsEmptyAndTheMarkFollowsTheTension) {
  ProjectParameters.jointCompressionFactor = 0;
  ProjectParameters.jointTensionFactor = 30;
  JointRowValues v = Values();
  v.compression = 1.0;  // far beyond fcd: not compared
  std::vector<std::string> c = Cells(v);
  EXPECT_EQ(c[5], "");
  EXPECT_EQ(c[6], "");
  EXPECT_EQ(c[7], "0.4");
  EXPECT_EQ(c[8], "1.1");
  EXPECT_EQ(c[9], "");
  v.tension = v.tensionLimit;  // sct < fct is strict
  c = Cells(v);
  EXPECT_EQ(c[9], "!");
}

TEST_F(JointCells, AStirrupRatioBelowFivePercentIsMarked) {
  JointRowValues v = Values();
  v.stirrupRatio = 0.04;
  std::vector<std::string> c = Cells(v);
  EXPECT_EQ(c[0], "0.040");
  EXPECT_EQ(c[1], "!");
  v.stirrupRatio = 0.05;
  EXPECT_EQ(Cells(v)[1], "");
}

// ---- the cells of a joint-moment row -----------------------------------------

class JointMomentRow : public JointCells {};

TEST_F(JointMomentRow, ASingleLeftBeamWithoutHoggingStrengthFillsThePlusHalfOnly) {
  // One beam on the left (u = -1): MuA 0, MuB 30,000,000 kg mm. SL+ = |u MuB|
  // = 30.00 t m, SL- = |u MuA| = 0. Columns Mpi+ 18.00, Mps+ 15.00: Mp/Mt+ =
  // 33 / 30 = 1.10.
  JointMomentSums sums;
  EXPECT_TRUE(AddJointBeam(sums, -1.0, 0.0, 30000000.0, 7));
  const double plus[2] = {18.0, 15.0}, minus[2] = {17.0, 14.0};
  std::vector<std::string> cells;
  ASSERT_TRUE(JointMomentCells(cells, "5", 0.0, sums, plus, minus));
  EXPECT_EQ(cells, (std::vector<std::string>{"5", "0.0\xB0", "7 ", "+", "30.00", "0.00", "18.00", "15.00", "-", "",
                                             "", "", "", "1.10", ""}));
}

TEST_F(JointMomentRow, BeamsAcrossTheDirectionDoNotCountAndNoBeamGivesNoRow) {
  JointMomentSums sums;
  EXPECT_FALSE(AddJointBeam(sums, 0.5, 1e7, 1e7, 3));
  EXPECT_FALSE(AddJointBeam(sums, -0.5, 1e7, 1e7, 4));
  EXPECT_EQ(sums.beams, "");
  const double plus[2] = {1, 1}, minus[2] = {1, 1};
  std::vector<std::string> cells;
  EXPECT_FALSE(JointMomentCells(cells, "", 90.0, sums, plus, minus));
  // A beam at 60 degrees on the right (u = cos 60 = 0.5 is not enough; 0.6
  // counts): SR+ = 0.6 x 20 = 12.00, SR- = 0.6 x 10 = 6.00.
  EXPECT_TRUE(AddJointBeam(sums, 0.6, 20e6, 10e6, 9));
  ASSERT_TRUE(JointMomentCells(cells, "", 90.0, sums, plus, minus));
  EXPECT_EQ(cells, (std::vector<std::string>{"", "90.0\xB0", "9 ", "+", "0.00", "12.00", "1.00", "1.00", "-", "0.00",
                                             "6.00", "1.00", "1.00", "0.17", "0.33"}));
}

// ---- the tables on designed buildings -----------------------------------------

class DesignedJointReport : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    ui.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    ReportRowsTest::TearDown();
  }
  // The grid at the seismic site with every line at a free angle of 0 (side
  // H along X), a footing under every line.
  void Design(int nx, int ny, int storeys) {
    MakeGridBuilding(nx, ny, storeys);
    for (int line = 0; line < Dimensions.nc; ++line) {
      ColumnLineTable[line].ot = 2;
      ColumnLineTable[line].alfa = 0;
    }
    SetSpectraSite();
    ProjectParameters.capacityDesignRules = CapacityColumnBeamRatio;
    ProjectParameters.gammaColumnMoment = 110;
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  }
  // Analysed, then beams and columns designed as the commands design them.
  void AnalyseAndDesign() {
    ASSERT_TRUE(RunElasticAnalysisAction());
    // The beams command checks the beams it designed: their zone areas go to
    // the frame geometry, where the column joints read the beams' steel.
    DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams, [] {
      ::Design().DesignBeams();
      ::Design().CheckAllBeams();
    });
    DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns,
                           [] { ::Design().DesignColumns(); });
  }
  RowsByTitle Write(const std::vector<const char*>& names, const ReportTableArgs& args = {}, bool legends = false) {
    return ReportRowsTest::Write(names, legends, args);
  }
  static ReportTableArgs LimitState(int s) {
    ReportTableArgs a;
    a.limitState = s;
    return a;
  }
  static ReportTableArgs Level(int l) {
    ReportTableArgs a;
    a.level = l;
    return a;
  }
  RecordingUserInterface ui;
};

const char* const kWallTitle = "Verifiche resistenza a taglio-scorrimento nelle pareti per combinazione ultima sismica";
const char* const kJointTitle = "Verifiche dei nodi trave-pilastro per combinazione ultima sismica";
std::string MomentTitle(int level) {
  return "Momenti nei nodi trave-pilastro per Gerarchia resistenze al livello " + std::to_string(level);
}

// ---- wall sliding ----

class WallSlidingReport : public DesignedJointReport {
 protected:
  void SetUp() override {
    DesignedJointReport::SetUp();
    Design(1, 1, 2);
    SetEveryColumnSection(300, 2500);  // walls
    ProjectParameters.capacityDesignRules = 0;
    AnalyseAndDesign();
  }
};

// Each wall zone of each line, foot then head, with its label and angle on
// the first row only; the values are the life-safety envelope of the zone
// and the sliding resistance of the design's formula worked out here.
TEST_F(WallSlidingReport, TheRowsOfEveryWallZoneHoldTheSlidingCheck) {
  EXPECT_EQ(Steps("TableWallSlidingShearChecks"), 0);
  RowsByTitle rows = Write({"TableWallSlidingShearChecks"});
  ASSERT_EQ(rows.titles, std::vector<std::string>{kWallTitle});
  const std::vector<std::string>& r = rows.rows[kWallTitle];
  ASSERT_EQ(r.size(), 4u * 2 * 2);  // 4 lines, 2 storeys, 2 zones
  const cGeoPil& g = *GeoPil;
  ASSERT_EQ(g.columnLine, 3);  // the last line built stays current
  ASSERT_EQ(g.zoneCount, 4);
  for (int j = 0; j < 4; ++j) {
    const std::vector<std::string> c = SplitCells(r[12 + j]);
    ASSERT_EQ(c.size(), 15u) << r[12 + j];
    EXPECT_EQ(c[0], j == 0 ? "4" : "");
    EXPECT_EQ(c[1], j == 0 ? "0.0°" : "");
    EXPECT_EQ(c[2], j == 0 ? "0-1" : j == 2 ? "1-2" : "");
    EXPECT_EQ(c[3], j % 2 == 0 ? "30x250" : "");
    EXPECT_EQ(c[4], j % 2 == 0 ? "piede" : "testa");
    const ColumnStackZone& zone = g.zones[static_cast<size_t>(j)];
    const ColumnStoreyRecord& st = g.storeys[static_cast<size_t>(zone.storey)];
    double As = 0;
    for (const ColumnFaceBlock& f : zone.faces) As += f.steelArea;
    EXPECT_NEAR(std::stod(c[5]), As * 0.01, 0.006);
    // The design's sliding resistance: dowels min(0.25 fyd As, 1.3 As
    // sqrt(fcd fyd)) plus friction min(0.6 ((As fyd + N) x / lw + M / 0.8 lw),
    // 0.5 eta fcd x bw), eta = 0.6 (1 - fck 0.004) (fck in MPa), x the
    // neutral axis at least (As fyd + N) / (0.85 fcd bw + As fyd / lw); the
    // strengths of the life-safety state at the storey's lower level.
    const LimitStateRecord& ls = LimitStateTable[4];
    const double fyd = BeamBarSteel(st.bottomLevel).ts * 0.01 / (ls.steelFactor * 0.01);
    const double fckStored = ColumnConcrete(st.bottomLevel).fck;
    const double fcd = fckStored * 0.0001 / (ls.concreteCompressionFactor * 0.01);
    const double lw = st.h, bw = st.b;
    const ColumnZoneState& s4 = zone.states[4];
    bool holds = true;
    for (int k = 0; k < 2; ++k) {
      const double N = s4.axialForce[k], M = std::fabs(static_cast<double>(s4.moment[k])), V = s4.shear[0];
      double x = SolveWallNeutralAxis(As, N != 0 ? M / N : 0, lw, bw);
      x = std::clamp(std::max(x, (As * fyd + N) / (0.85 * fcd * bw + As * fyd / lw)), 0.0, lw);
      const double eta = 0.6 * (1 - fckStored * 0.000981 * 0.004);
      const double Vr = std::min(0.25 * fyd * As, 1.3 * As * std::sqrt(fcd * fyd)) +
                        std::min(0.6 * ((As * fyd + N) * x / lw + M / (0.8 * lw)), 0.5 * eta * fcd * x * bw);
      EXPECT_NEAR(std::stod(c[6 + 4 * k]), N * 0.001, 0.006) << r[12 + j];
      EXPECT_NEAR(std::stod(c[7 + 4 * k]), M * 1e-6, 0.006) << r[12 + j];
      EXPECT_NEAR(std::stod(c[8 + 4 * k]), V * 0.001, 0.006) << r[12 + j];
      EXPECT_NEAR(std::stod(c[9 + 4 * k]), Vr * 0.001, 0.006 + Vr * 1e-9) << r[12 + j];
      holds = holds && std::fabs(V) <= Vr;
    }
    EXPECT_EQ(c[14], holds ? "" : "!") << r[12 + j];
  }
}

// Without a seismic site the sliding check does not run: the stack still
// held (the last line) keeps the values of the run before, a stack built
// anew has none, and the table shows none of them.
TEST_F(WallSlidingReport, WithoutTheCheckTheValueCellsAndTheMarkStayEmpty) {
  Write({"TableWallSlidingShearChecks"});
  ASSERT_EQ(GeoPil->columnLine, 3);
  ASSERT_NE(GeoPil->zones[0].slidingResistance[0], 0);
  for (const int code : {1, 0}) {
    ProjectParameters.designCode = static_cast<int16_t>(code);
    ProjectParameters.seismicZone = code == 0 ? 0 : 2;
    RowsByTitle rows = Write({"TableWallSlidingShearChecks"});
    const std::vector<std::string>& r = rows.rows[kWallTitle];
    ASSERT_EQ(r.size(), 16u) << "code " << code;
    for (const std::string& row : r) {
      const std::vector<std::string> c = SplitCells(row);
      ASSERT_EQ(c.size(), 15u);
      EXPECT_FALSE(c[5].empty()) << row;  // the bars are there
      for (int k = 6; k < 15; ++k) EXPECT_EQ(c[static_cast<size_t>(k)], "") << row;
    }
  }
}

// ---- joints ----

class JointReport : public DesignedJointReport {
 protected:
  void SetUp() override {
    DesignedJointReport::SetUp();
    Design(2, 2, 2);
    // Columns 300 x 300: a beam 300 wide on each side confines a joint.
    SetEveryColumnSection(300, 300);
    AnalyseAndDesign();
  }
};

// Two rows per joint, H then B, of the two storeys of every line; the centre
// line 5 has a beam on each side as wide as the column: its joints are
// confined, the others are not and show the shear and stresses that their
// beams' top bars bring.
TEST_F(JointReport, ConfinedJointsShowDashesAndEveryJointItsTwoDirections) {
  ProjectParameters.ductilityClass = 0;
  RowsByTitle rows = Write({"TableJointChecks"}, LimitState(4));
  ASSERT_EQ(rows.titles, std::vector<std::string>{kJointTitle});
  const std::vector<std::string>& r = rows.rows[kJointTitle];
  ASSERT_EQ(r.size(), 9u * 2 * 2);
  int confined = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const std::vector<std::string> c = SplitCells(r[i]);
    ASSERT_EQ(c.size(), 21u) << r[i];
    const size_t joint = i / 2, line = joint / 2;
    EXPECT_EQ(c[0], i % 4 == 0 ? std::to_string(line + 1) : "") << r[i];
    EXPECT_EQ(c[1], i % 2 == 0 ? std::to_string(joint % 2 + 1) : "") << r[i];
    EXPECT_EQ(c[5], i % 2 == 0 ? "H" : "B");
    const std::string cnf = SplitCells(r[i - i % 2])[4];
    EXPECT_EQ(cnf, line == 4 ? "si" : "no") << r[i];
    if (cnf == "si") {
      ++confined;
      EXPECT_EQ(std::vector<std::string>(c.begin() + 6, c.begin() + 16),
                (std::vector<std::string>{"--", "", "--", "--", "--", "--", "--", "--", "--", ""}));
    } else {
      EXPECT_NE(c[6], "--");
      // The beams' steel at the joint: Va, and from it sc and sst, not 0.
      EXPECT_GT(std::stod(c[8]), 0) << r[i];
      EXPECT_GT(std::stod(c[16]), 0) << r[i];
      EXPECT_GT(std::stod(c[18]), 0) << r[i];
    }
    // Class A: sc, fcd, sst, fyd written for every joint.
    for (int k = 16; k < 20; ++k) EXPECT_FALSE(c[static_cast<size_t>(k)].empty()) << r[i];
  }
  EXPECT_EQ(confined, 4);
}

// Rst = legs Ast fyk / (s bj fck) of the joint's end-zone stirrups: with 2 + 2
// legs of 8 mm at 15 cm, written on the storey of every joint.
TEST_F(JointReport, TheStirrupRatioOfTheJointStirrupsIsWorkedOutAndMarkedBelowFivePercent) {
  for (int line = 0; line < Dimensions.nc; ++line) {
    ColumnReinfRecord& rec = ColumnReinfTable[line];
    ColumnStirrupRecord* s = ColumnStirrups(rec);
    ASSERT_NE(s, nullptr);
    for (int z = 0; z < rec.zoneCount; z += 2) {
      s[z].legsMain = s[z].legsSecondary = 2;
      s[z].diameter = 8;
      s[z].spacing = 15;
    }
  }
  RowsByTitle rows = Write({"TableJointChecks"}, LimitState(4));
  const std::vector<std::string>& r = rows.rows[kJointTitle];
  ASSERT_EQ(r.size(), 36u);
  // Line 1 built again to read the effective widths of its joints.
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  for (int joint = 0; joint < 2; ++joint) {
    const ColumnStoreyRecord& st = GeoPil->storeys[static_cast<size_t>(joint)];
    const double fyk = ColumnStirrupSteel(st.level).ts * 0.01, fck = ColumnConcrete(st.level).fck * 0.0001;
    for (int d = 0; d < 2; ++d) {
      const std::vector<std::string> c = SplitCells(r[static_cast<size_t>(2 * joint + d)]);
      if (d == 0) {
        EXPECT_EQ(c[3], "2+2\xC3\xB8" "8/15");
      }
      const double bj = GeoPil->joints[static_cast<size_t>(joint + 1)].effectiveWidth[d];
      const double Rst = 2 * 50 * fyk / (150 * bj * fck);  // Ast of 8 mm: 50 mm2
      EXPECT_NEAR(std::stod(c[6]), Rst, 0.0006) << r[static_cast<size_t>(2 * joint + d)];
      EXPECT_EQ(c[7], Rst < 0.05 ? "!" : "");
    }
  }
}

// A line whose stirrup records stop below its second storey: the joint at
// the top of that storey has no row; the first keeps its label.
TEST_F(JointReport, AJointWithoutItsStirrupRecordIsLeftOut) {
  ASSERT_GE(ColumnReinfTable[0].zoneCount, 4);
  ColumnReinfTable[0].zoneCount = 2;
  RowsByTitle rows = Write({"TableJointChecks"}, LimitState(4));
  const std::vector<std::string>& r = rows.rows[kJointTitle];
  ASSERT_EQ(r.size(), 34u);
  EXPECT_EQ(SplitCells(r[0])[0], "1");
  EXPECT_EQ(SplitCells(r[0])[1], "1");
  EXPECT_EQ(SplitCells(r[2])[0], "2");
}

TEST_F(JointReport, AnyOtherLimitStateWritesNothingAndMakesNoStep) {
  EXPECT_EQ(Steps("TableJointChecks", LimitState(4)), 1);
  for (int s : {3, 7, 8}) {
    EXPECT_EQ(Steps("TableJointChecks", LimitState(s)), 0);
    EXPECT_TRUE(Write({"TableJointChecks"}, LimitState(s)).titles.empty()) << s;
  }
}

// ---- the beams' steel at the joints ----

// The top-face bar area of beam line `frame` at `level` in its zone (0-based)
// `zone`, summed from the stored bar runs: a run covers zones first..last
// (1-based); a bent run lies on its own face up to its first bend and from
// its second bend on, on the other face between them.
int TopSteelOfZone(int level, int frame, int zone) {
  const BeamReinfRecord& record = BeamReinfTable.At(level, frame);
  const BeamBarRun* runs = BeamRuns(record);
  int area = 0;
  const int z = zone + 1;
  for (int i = 0; runs && i < record.runCount; ++i) {
    const BeamBarRun& r = runs[i];
    if (r.count <= 0 || z < r.firstZone || z > r.lastZone) continue;
    bool ownFace = true;
    if (r.face == 0 || r.face == 2) {
      if (r.firstBend > 0 && r.secondBend > 0) ownFace = z <= r.firstBend || z >= r.secondBend;
      else if (r.firstBend > 0) ownFace = z <= r.firstBend;
      else if (r.secondBend > 0) ownFace = z < r.secondBend;
    }
    const int face = ownFace ? r.face : 2 - r.face;
    if (face == 0) area += r.count * BarArea(r.diameter);
  }
  return area;
}

// The largest top-face area of the beams of `frame` at `level` that end at
// column line `line` (0-based): the left zone of a span starting there, the
// right zone of one ending there.
int TopSteelAtLine(int level, int frame, int line) {
  cGeoTrv& g = *BeamLineGeometry;
  if (frame < 0 || !g.BuildBeamLine(frame, level)) return 0;
  int area = 0;
  for (int s = 0; s < g.spanCount; ++s) {
    if (g.spans[static_cast<size_t>(s)].startColumnLine == line) area = std::max(area, TopSteelOfZone(level, frame, 3 * s));
    if (g.spans[static_cast<size_t>(s)].endColumnLine == line)
      area = std::max(area, TopSteelOfZone(level, frame, 3 * s + 2));
  }
  return area;
}

struct JointFigures {
  double va[2], sc[2], sst[2];
};

// The joint values at the top of the first storey of every plain column
// line, at the life-safety state, prepared as the joint table prepares them.
std::vector<JointFigures> FirstStoreyJoints() {
  std::vector<JointFigures> out;
  cGeoPil& g = *GeoPil;
  for (int line = 0; line < Dimensions.nc; ++line) {
    if (!g.BuildColumnStack(line)) continue;
    g.LoadZoneReinforcement();
    ColumnEnvelopes(4, 4);
    g.FramingBeamForces(4);
    const ColumnJointValues v = g.JointCheckValues(1, 4);
    out.push_back({{v.amplifiedShear[0], v.amplifiedShear[1]},
                   {v.compressionRatio[0], v.compressionRatio[1]},
                   {v.stirrupStress[0], v.stirrupStress[1]}});
  }
  return out;
}

// Va of an unconfined joint, by hand from the beams' stored bars: As the
// larger top-face area of the frame's beams in their zone at the joint,
// Va = max(0, 1.2 As fyk / 1.15 - V) with V the column's shear of the
// life-safety state in the head zone of the storey below, in that frame.
TEST_F(JointReport, TheAmplifiedShearOfAnUnconfinedJointComesFromTheBeamsTopBars) {
  // fyk of the beam bars: the bar type's ts, kg/cm2, in kg/mm2.
  const double fyd = BeamBarSteel(1).ts * 0.01 / 1.15;
  ASSERT_GT(fyd, 0);
  cGeoPil& g = *GeoPil;
  int unconfined = 0;
  for (int line = 0; line < Dimensions.nc; ++line) {
    ASSERT_TRUE(g.BuildColumnStack(line));
    const int frameA = g.frameA, frameB = g.frameB;
    const bool confined = g.joints[1].confined != 0;
    const int topLevel = g.storeys[0].topLevel;
    const int As[2] = {TopSteelAtLine(topLevel, frameA, line), TopSteelAtLine(topLevel, frameB, line)};
    // The stack again, as the joint table prepares it.
    ASSERT_TRUE(g.BuildColumnStack(line));
    g.LoadZoneReinforcement();
    ColumnEnvelopes(4, 4);
    g.FramingBeamForces(4);
    const ColumnJointValues v = g.JointCheckValues(1, 4);
    if (confined) continue;
    ++unconfined;
    for (int j = 0; j < 2; ++j) {
      EXPECT_GT(As[j], 0) << "line " << line + 1 << " frame " << j;
      const double V = g.zones[1].states[4].shear[j];
      const double expected = std::max(0.0, 1.2 * As[j] * fyd - V);
      EXPECT_NEAR(v.amplifiedShear[j], expected, 1e-6 * std::max(1.0, expected)) << "line " << line + 1 << " dir " << j;
      EXPECT_GT(v.amplifiedShear[j], 0) << "line " << line + 1 << " dir " << j;
    }
  }
  EXPECT_EQ(unconfined, 8);
}

// A new data check (as every batch command runs it on opening) and a project
// saved and opened again give the joints the beams' steel of the session that
// designed them, whether or not the beams are checked again first.
TEST_F(JointReport, TheJointsKeepTheBeamsSteelAfterADataCheckAndAfterSaveAndOpen) {
  const std::vector<JointFigures> designed = FirstStoreyJoints();
  ASSERT_EQ(designed.size(), 9u);
  auto expectSame = [&](const std::vector<JointFigures>& now, const char* when) {
    ASSERT_EQ(now.size(), designed.size()) << when;
    for (size_t i = 0; i < now.size(); ++i)
      for (int j = 0; j < 2; ++j) {
        EXPECT_DOUBLE_EQ(now[i].va[j], designed[i].va[j]) << when << " line " << i + 1 << " dir " << j;
        EXPECT_DOUBLE_EQ(now[i].sc[j], designed[i].sc[j]) << when << " line " << i + 1 << " dir " << j;
        EXPECT_DOUBLE_EQ(now[i].sst[j], designed[i].sst[j]) << when << " line " << i + 1 << " dir " << j;
      }
  };
  const std::string path = (dir_ / "designed.pel").string();
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path));
  cEdificio* reopened = CreateBuilding();
  ASSERT_TRUE(reopened->Open(ProjectFileBinary, path));
  ASSERT_TRUE(ProjectStateFlags.flag[FlagBeamsDesigned]);
  expectSame(FirstStoreyJoints(), "after save and open");
  // Opened for a re-check as the batch commands open a project: the flags
  // cleared, the frame geometry made again by the data check, and no beam
  // checked again before the joints.
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  ASSERT_TRUE(ProjectStateFlags.flag[FlagModel]);
  ASSERT_TRUE(RunElasticAnalysisAction());
  expectSame(FirstStoreyJoints(), "after the data check");
}

// ---- joint moments ----

// With the lines at 0 degrees the first row of a joint counts the beams
// along X, the second those along Y at 90.0 degrees; the sums are the
// capacity-design resisting moments of the beams' end zones at the joint.
TEST_F(JointReport, JointMomentsCountTheBeamsAlongXThenAlongY) {
  EXPECT_EQ(Steps("TableJointMoments", Level(1)), 1);
  RowsByTitle rows = WriteAtLevel({"TableJointMoments"}, 1);
  ASSERT_EQ(rows.titles, std::vector<std::string>{MomentTitle(1)});
  const std::vector<std::string>& r = rows.rows[MomentTitle(1)];
  ASSERT_EQ(r.size(), 9u * 2);
  // Line 5, the centre: X spans 4-5 and 5-6, Y spans 2-5 and 5-8.
  const std::vector<std::string> x = SplitCells(r[8]), y = SplitCells(r[9]);
  ASSERT_EQ(x.size(), 15u);
  EXPECT_EQ(x[0], "5");
  EXPECT_EQ(x[1], "0.0°");
  EXPECT_EQ(x[2], std::to_string(SpanBetween(4, 5)) + " " + std::to_string(SpanBetween(5, 6)) + " ");
  EXPECT_EQ(y[0], "");
  EXPECT_EQ(y[1], "90.0°");
  // The Y beams of the frame along line 2-5-8, as the frames list them.
  EXPECT_NE(y[2].find(std::to_string(SpanBetween(2, 5)) + " "), std::string::npos) << r[9];
  EXPECT_NE(y[2].find(std::to_string(SpanBetween(5, 8)) + " "), std::string::npos) << r[9];
  // Independently: the X frame through line 5 at level 1, checked for the
  // capacity-design state; the left beam ends at 5 (its last zone), the right
  // one starts there (its first zone). u = -1 on the left, +1 on the right.
  cGeoTrv& line = *BeamLineGeometry;
  int frame = -1;
  for (int f = 0; f < Dimensions.nt && frame < 0; ++f) {
    const int16_t* nodes = FrameNodes(f);
    if (FrameTable[f].nNodes == 3 && nodes[0] == 3 && nodes[1] == 4) frame = f;
  }
  ASSERT_GE(frame, 0);
  ASSERT_TRUE(line.BuildBeamLine(frame, 1));
  ASSERT_TRUE(line.LayoutBars());
  line.LoadZoneReinforcement();
  BeamEnvelopes(0, 8);
  CPrgTrv t;
  t.CheckBending(7, 7);
  ASSERT_EQ(line.spanCount, 2);
  const BeamZoneSlot& left = line.zones[2].slot[7];
  const BeamZoneSlot& right = line.zones[3].slot[7];
  EXPECT_NEAR(std::stod(x[4]), left.resistingMoment[1] * 1e-6, 0.006);   // SL+ = MuB
  EXPECT_NEAR(std::stod(x[5]), right.resistingMoment[0] * 1e-6, 0.006);  // SR+ = MuA
  EXPECT_NEAR(std::stod(x[9]), left.resistingMoment[0] * 1e-6, 0.006);   // SL- = MuA
  EXPECT_NEAR(std::stod(x[10]), right.resistingMoment[1] * 1e-6, 0.006); // SR- = MuB
  // The ratios from the printed moments.
  EXPECT_NEAR(std::stod(x[13]), (std::stod(x[6]) + std::stod(x[7])) / (std::stod(x[4]) + std::stod(x[5])), 0.01);
  EXPECT_NEAR(std::stod(x[14]), (std::stod(x[11]) + std::stod(x[12])) / (std::stod(x[9]) + std::stod(x[10])), 0.01);
}

// At the top level no joint has a column above: the table has no row and
// is not written at all.
TEST_F(JointReport, AtTheTopLevelTheJointMomentsWriteNothing) {
  RowsByTitle rows = WriteAtLevel({"TableJointMoments"}, 2);
  EXPECT_TRUE(rows.titles.empty());
  EXPECT_TRUE(rows.rows.empty());
}

// LibreOffice reads the titles of the three tables and of their legends.
TEST_F(JointReport, LibreOfficeReadsTheTitles) {
  REQUIRE_LIBREOFFICE();
  ReportTableArgs a;
  a.level = 1;
  a.limitState = 4;
  Write({"LegendWallSlidingShearChecks", "LegendJointChecks", "LegendJointMoments", "TableWallSlidingShearChecks",
         "TableJointChecks", "TableJointMoments"},
        a, true);
  ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "report.rtf"}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
  for (const char* t : {"Verifiche resistenza a taglio-scorrimento nelle pareti", "Verifiche dei nodi trave-pilastro",
                        "Momenti nei nodi trave-pilastro per Gerarchia resistenze",
                        "Rapporto di staffatura: ok se Rs>=0.05 [p.74623]",
                        "Direzione di inflessione del pilastro (rispetto asse X)"})
    EXPECT_NE(text.find(t), std::string::npos) << t;
  for (const std::string& t : {std::string(kJointTitle), MomentTitle(1)})
    EXPECT_NE(text.find(t), std::string::npos) << t;
  // No wall: the sliding table has no row and is not written.
  EXPECT_EQ(text.find(kWallTitle), std::string::npos);
}

}  // namespace
