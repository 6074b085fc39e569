// The footing and raft check tables: the cells of a footing filled by hand,
// the tables written on a footing and on two rafts built in code with their
// bars (a pentagon at level 0, a square at level 2), the limit states the
// raft crack tables exist for, and the titles as LibreOffice reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "design/base/design_base.h"
#include "design/footings/footing.h"
#include "design/footings/footing_design.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"
#include "report/chapters/undersized_summary.h"
#include "report/chapters/foundation_checks.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/report_rows.h"
#include "tests/support/footing_rebar_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Joined(const std::vector<std::string>& cells) { return cells; }

// Every chapter and table title, in order.
class TitleRecorder : public ReportListener {
 public:
  void Title(bool, const std::string& title) override { titles.push_back(Cp1252ToUtf8(title)); }
  void Row(const std::vector<std::string>&) override {}
  void Skipped(const std::string&) override {}
  std::vector<std::string> titles;
};

// A report fixture on a building made by CheckFixture's helpers.
class FoundationChecks : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    dir_ = FreshTestFolder("foundation-checks");
    saved_ = DecimalSeparator;
    DecimalSeparator = '.';
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicZone = 0;
  }
  void TearDown() override {
    DecimalSeparator = saved_;
    Relazione.Listener = nullptr;
    Relazione.ClearOptions();
    fs::remove_all(dir_);
    CheckFixture::TearDown();
  }
  static void Checks(int L, int bits, int crackLimit = 0) {
    LimitStateRecord& r = LimitStateTable[L];
    r.checkFlags = static_cast<int16_t>(bits);
    r.strengthCheck = (bits & CheckBitStrength) ? 1 : 0;
    r.stressCheck = (bits & CheckBitStress) ? 1 : 0;
    r.crackCheck = (bits & CheckBitCrack) ? 1 : 0;
    r.soilPressureCheck = (bits & CheckBitSoilPressure) ? 1 : 0;
    r.crackWidthLimit = static_cast<int16_t>(crackLimit);
  }
  static void NoChecks() {
    for (int L = 0; L < kLimitStateCount; ++L) Checks(L, 0);
  }
  // The tables `names`, each with `args`, into report.rtf (well formed).
  RowsByTitle Write(const std::vector<const char*>& names, const ReportTableArgs& args) {
    return WriteReportTables(dir_ / "report.rtf", names, args);
  }
  // The whole report with the options `set` gives (every level in range),
  // under a progress run of the table count: the titles written, the count
  // and the steps made.
  struct WholeReport {
    std::vector<std::string> titles;
    int count = 0, steps = 0;
    fs::path path;
  };
  template <class Set>
  WholeReport WriteReport(Set set) {
    Relazione.ClearOptions();
    ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
    set(Relazione.ReportOptions);
    TitleRecorder titles;
    Relazione.Listener = &titles;
    ShowStatusText(" Composizione del tabulato ...");
    WholeReport out;
    out.count = Relazione.CountReportTables();
    ProgressStep(-out.count);
    out.path = dir_ / "report.rtf";
    EXPECT_TRUE(Relazione.WriteRtfReportFile(out.path.string(), [] { Relazione.WriteReport(); }));
    out.steps = Progress.accumulated;
    ShowStatusText(std::string());
    Relazione.Listener = nullptr;
    EXPECT_EQ(RtfProblem(ReadFileText(out.path)), "");
    out.titles = titles.titles;
    return out;
  }
  // Whether LibreOffice's text of the report holds every title.
  void ExpectLibreOfficeReads(const WholeReport& report, const std::vector<std::string>& titles) {
    REQUIRE_LIBREOFFICE();
    ASSERT_EQ(ConvertRtfToText(dir_, {report.path}), "");
    const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
    for (const std::string& title : titles) EXPECT_NE(text.find(title), std::string::npos) << title;
  }
  static int Steps(const char* name, const ReportTableArgs& args) { return FindReportTable(name)->DriverSteps(args); }
  static ReportTableArgs At(int level, int s) {
    ReportTableArgs a;
    a.level = level;
    a.limitState = s;
    return a;
  }

  fs::path dir_;
  char saved_ = '.';
};

// ---- a footing filled by hand ----

// Type 2000 x 1800, faces 2000 x 500 (main direction) and 1800 x 500; at
// limit state 3 the check left a punching force of 47,850 kg against
// 108,180 kg, on face "des" M 14,688,000 kg mm, Mu 31,200,000, T 35,280 kg,
// Tu 31,890; on face "sin" M 8,352,000, T 22,320.
TEST_F(FoundationChecks, FootingCellsOfAHandFilledCheck) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}});
  ASSERT_GE(Dimensions.ntpln, 1);
  FootingTypeTable[0].b1 = 2000;
  FootingTypeTable[0].b2 = 1800;
  cGeoPln g;
  g.columnLine = 1;
  g.footingType = 1;
  for (int j = 0; j < 4; ++j) {
    g.sides[j].width = j < 2 ? 2000 : 1800;
    g.sides[j].height = 500;
  }
  FootingLimitStateRecord& u = g.limitStates[LimitStateUltimate];
  u.punchingForce = 47850;
  u.punchingResistance = 108180;
  u.faceMoment[0] = 14688000;
  u.faceShear[0] = 35280;
  u.faceMoment[1] = 8352000;
  u.faceShear[1] = 22320;
  g.sides[0].resistingMoment = 31200000;
  g.sides[0].shearResistance = 31890;

  // Fixed 4/2 rounds once to two decimals: 47.850 t and 108.180 t read
  // 47.85 and 108.18 (not 108.20, as four significant digits first gave).
  // The face "des" fails in shear (35.28 t against 31.89 t): the row ends
  // with the failure mark.
  const std::vector<std::string> first = FootingCheckCells(g, LimitStateUltimate, 0, true);
  ASSERT_EQ(first.size(), 17u);
  EXPECT_EQ(Joined({first.begin(), first.begin() + 10}),
            (std::vector<std::string>{"2", "200x180", "47.85", "108.18", "des", "200x50", "14.69", "31.20", "35.3",
                                      "31.9"}));
  EXPECT_EQ(first[16], "!");
  EXPECT_EQ(first[10], "sup");
  EXPECT_EQ(first[11], "180x50");
  // The second row's faces: "sin" fails in bending (8.35 t m against a
  // resisting 0), "inf" holds nothing.
  const std::vector<std::string> second = FootingCheckCells(g, LimitStateUltimate, 1, true);
  ASSERT_EQ(second.size(), 17u);
  EXPECT_EQ(second[16], "!");
  EXPECT_EQ(Joined({second.begin(), second.begin() + 8}),
            (std::vector<std::string>{"", "", "", "", "sin", "", "8.35", "0.00"}));
  EXPECT_EQ(second[8], "22.3");
  EXPECT_EQ(second[10], "inf");
  EXPECT_EQ(second[11], "");

  // Stresses in kg/mm2 print in kg/cm2: 1.5 -> 150, 0.0612 -> 6.1, 0.0048
  // -> 0.5; soil 320 hundredths -> 3.20.
  FootingLimitStateRecord& q = g.limitStates[LimitStateQuasiPermanent];
  q.steelStress[2] = 1.5;
  q.concreteStress[2] = 0.0612;
  q.shearStress[2] = 0.0048;
  g.sides[2].maxSoilPressure[LimitStateQuasiPermanent] = 320;
  const std::vector<std::string> stress = FootingCheckCells(g, LimitStateQuasiPermanent, 0, false);
  ASSERT_EQ(stress.size(), 17u);
  EXPECT_EQ(Joined({stress.begin() + 10, stress.end() - 1}),
            (std::vector<std::string>{"sup", "180x50", "150", "6.1", "0.5", "3.20"}));

  // The stress rows' mark, by the design's own test: each stress of the
  // row's two faces against the allowable of the limit state (the design
  // tolerates 0.0005 kg/mm2 over it), and the punching on the first row.
  {
    CPrgPln design;
    const LevelDesignRecord& R = design.LevelDesignData(0);
    const int k = LimitStateQuasiPermanent;
    ASSERT_GT(R.barSteel[k], 0);
    ASSERT_GT(R.concreteCompression[k], 0);
    ASSERT_GT(R.shearBase[k], 0);
    const auto mark = [&](int half) { return FootingCheckCells(g, k, half, false)[16]; };
    q.steelStress[2] = R.barSteel[k] + 0.0004;
    q.concreteStress[2] = R.concreteCompression[k] + 0.0004;
    q.shearStress[2] = R.shearBase[k] + 0.0004;
    EXPECT_EQ(mark(0), " ");
    EXPECT_EQ(mark(1), " ");
    const struct {
      double* value;
      double limit;
      int half;
    } over[] = {{&q.steelStress[2], R.barSteel[k], 0},
                {&q.concreteStress[3], R.concreteCompression[k], 1},
                {&q.shearStress[1], R.shearBase[k], 1},
                {&q.shearStress[0], R.shearBase[k], 0}};
    for (const auto& o : over) {
      const double kept = *o.value;
      *o.value = o.limit + 0.001;
      EXPECT_EQ(mark(o.half), "!") << o.half;
      EXPECT_EQ(mark(1 - o.half), " ") << o.half;
      *o.value = kept;
    }
    q.punchingForce = q.punchingResistance + 1;
    EXPECT_EQ(mark(0), "!");
    EXPECT_EQ(mark(1), " ");
    q.punchingForce = 0;
  }

  // A type number outside the type table leaves the size empty, nothing else.
  for (int type : {0, Dimensions.ntpln + 1, 30000}) {
    g.footingType = type;
    const std::vector<std::string> c = FootingCheckCells(g, LimitStateUltimate, 0, true);
    ASSERT_EQ(c.size(), 17u);
    EXPECT_EQ(c[1], "") << type;
    EXPECT_EQ(c[2], "47.85") << type;
  }

  // Every face holding: no mark on either row; a punching force one kg over
  // its resistance marks the first row alone.
  for (int j = 0; j < 4; ++j) {
    g.sides[j].resistingMoment = 40000000;
    g.sides[j].shearResistance = 40000;
  }
  EXPECT_EQ(FootingCheckCells(g, LimitStateUltimate, 0, true)[16], " ");
  EXPECT_EQ(FootingCheckCells(g, LimitStateUltimate, 1, true)[16], " ");
  u.punchingForce = u.punchingResistance + 1;
  EXPECT_EQ(FootingCheckCells(g, LimitStateUltimate, 0, true)[16], "!");
  EXPECT_EQ(FootingCheckCells(g, LimitStateUltimate, 1, true)[16], " ");
  // A shear equal to the resistance holds.
  u.punchingForce = 47850;
  u.faceShear[2] = 40000;
  EXPECT_EQ(FootingCheckCells(g, LimitStateUltimate, 0, true)[16], " ");
  u.faceShear[2] = 40001;
  EXPECT_EQ(FootingCheckCells(g, LimitStateUltimate, 0, true)[16], "!");
}

// The six legends as the RTF file receives them: their titles, and the
// stress unit with its superscript.
TEST_F(FoundationChecks, TheLegends) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}});
  RowsByTitle rows;
  Relazione.Listener = &rows;
  const fs::path path = dir_ / "legends.rtf";
  ASSERT_TRUE(Relazione.WriteRtfReportFile(path.string(), [] {
    Relazione.BeginReportOutput();
    Relazione.HeaderLines = {"Simbolo|Descrizione|Misura"};
    Relazione.ColumnSpecs = {"<170   |<660   |<170"};
    for (const char* name : {"LegendFootingStressChecks", "LegendFootingStrengthChecks", "LegendRaftStressChecks",
                             "LegendRaftStrengthChecks", "LegendRaftCrackingChecks", "LegendRaftDecompressionChecks"})
      FindReportTable(name)->Write(Relazione, {});
  }));
  Relazione.Listener = nullptr;
  EXPECT_EQ(RtfProblem(ReadFileText(path)), "");
  EXPECT_EQ(rows.titles, (std::vector<std::string>{"Verifiche tensionali nei plinti", "Verifiche di resistenza nei plinti",
                                                   "Verifiche tensionali nelle platee",
                                                   "Verifiche di resistenza nelle platee",
                                                   "Verifiche alla fessurazione delle platee",
                                                   "Verifiche di decompressione delle platee"}));
  const std::vector<std::string>& footing = rows.rows.at("Verifiche tensionali nei plinti");
  ASSERT_EQ(footing.size(), 11u);
  EXPECT_EQ(footing[6], "sf|Tensione di trazione nei ferri longitudinali|kg/cm{\\super 2}");
  EXPECT_EQ(footing[10], "!|Verifica non soddisfatta|");
  EXPECT_EQ(rows.rows.at("Verifiche di decompressione delle platee"),
            (std::vector<std::string>{"Plt|Indice platea|", "h|Spessore platea|cm",
                                      "Posizione|Posizione della zona in esame|",
                                      "Rapporti Md/Ma|Rapporti Momento di decompressione su Momento agente|"}));
  EXPECT_EQ(rows.rows.at("Verifiche di resistenza nelle platee").at(3), "Md|Momento agente|tm/ml");
}

// ---- the footing tables on a designed footing ----

class FootingCheckTables : public FoundationChecks {
 protected:
  void SetUp() override {
    FoundationChecks::SetUp();
    MakeFootingRebarBuilding();
    if (HasFatalFailure()) return;
    ASSERT_NE(GeoPln, nullptr);
    ProjectParameters.designCode = DesignCode2008;
    NoChecks();
    Checks(LimitStateQuasiPermanent, CheckBitStress);
    Checks(LimitStateUltimate, CheckBitStrength);
  }
};

// Line 1 stands on a 900 x 900 x 500 footing with bars, line 2 on none. The
// punching section: G = K = min(90, 40 + 500 / 10) = 90 cm, perimeter 360;
// resistance 500 x 360 x 10 x 0.5 fctd with fctd = fctk / gamma_ct.
TEST_F(FootingCheckTables, EveryFootingGivesTwoRowsTheSecondAfterFourEmptyCells) {
  for (const auto& [name, s, title] :
       {std::tuple{"TableFootingStrengthChecks", int(LimitStateUltimate),
                   "Verifiche di resistenza nei plinti per combinazione ultima"},
        std::tuple{"TableFootingStressChecks", int(LimitStateQuasiPermanent),
                   "Verifiche tensionali nei plinti per combinazione q.permanente"}}) {
    const RowsByTitle w = Write({name}, At(-1, s));
    ASSERT_EQ(w.titles, std::vector<std::string>{title});
    ASSERT_EQ(w.rows.count(title), 1u) << title;
    const std::vector<std::string>& rows = w.rows.at(title);
    ASSERT_EQ(rows.size(), 2u) << title;
    const std::vector<std::string> a = SplitCells(rows[0]), b = SplitCells(rows[1]);
    // The rows of both tables end with their failure mark.
    const size_t cells = 17u;
    ASSERT_EQ(a.size(), cells);
    ASSERT_EQ(b.size(), cells);
    EXPECT_EQ(Joined({a.begin(), a.begin() + 2}), (std::vector<std::string>{"1", "90x90"}));
    EXPECT_EQ(a[4], "des");
    EXPECT_EQ(a[5], "90x50");
    EXPECT_EQ(a[10], "sup");
    EXPECT_EQ(Joined({b.begin(), b.begin() + 6}), (std::vector<std::string>{"", "", "", "", "sin", ""}));
    EXPECT_EQ(b[10], "inf");
    EXPECT_EQ(b[11], "");
    const double fctd = ColumnConcrete(0).fctk * 0.01 / LimitStateTable[s].concreteTensionFactor;
    ASSERT_GT(fctd, 0);
    EXPECT_NEAR(std::stod(a[3]), 500.0 * 360 * 10 * 0.5 * fctd * 0.001, 0.1) << title;
  }
  EXPECT_EQ(Steps("TableFootingStressChecks", At(-1, 0)), 1);
}

// ---- rafts ----

// A pentagon of lines 1..5 (spans 1..5 along its edges, counter-clockwise)
// with a 300 mm raft at level 0, and a square of lines 6..9 (spans 6..9)
// founded at level 2 with a raft there; both on foundation beams 400 x 800,
// designed with their minimum bars.
class RaftCheckTables : public FoundationChecks {
 protected:
  void SetUp() override {
    FoundationChecks::SetUp();
    MakePlan({{0, 0}, {6000, 0}, {6000, 4000}, {3000, 6500}, {0, 4000},
              {12000, 0}, {16000, 0}, {16000, 4000}, {12000, 4000}},
             {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {6, 7}, {7, 8}, {8, 9}, {9, 6}}, 3);
    for (int m = 1; m <= 5; ++m) Columns(m, 1, 3);
    for (int m = 6; m <= 9; ++m) {
      Columns(m, 3, 3);
      ColumnLineTable[m - 1].lf = 2;
    }
    for (int b = 1; b <= 5; ++b) {
      Beams(b, 0, 0, 1);
      Beams(b, 1, 3);
    }
    for (int b = 6; b <= 9; ++b) {
      Beams(b, 2, 2, 1);
      Beams(b, 3, 3);
    }
    InitSectionType(BeamSectionTable[0], "F", 400, 800, 0);
    SlabTypeRecord& slab = SlabTypeTable[0];
    InitSlabType(slab, SlabSolid);
    slab.hp = 0;
    slab.hm = 300;
    Zone({1, 2, 3, 4, 5}, 0, 0);
    Zone({6, 7, 8, 9}, 2, 2);
    for (int l : {0, 2}) LevelTable[l].kw = 30;
    ASSERT_TRUE(Check()) << ::testing::PrintToString(Messages());
    ASSERT_EQ(SlabZoneTable[0].lf, 0);
    ASSERT_EQ(SlabZoneTable[1].lf, 2);
    NoChecks();
    Checks(LimitStateQuasiPermanent, CheckBitStress | CheckBitCrack, 0);
    Checks(LimitStateFrequent, CheckBitCrack, 2);
    Checks(LimitStateUltimate, CheckBitStrength | CheckBitCrack, 2);
    ASSERT_TRUE(AllocRaftReinf());
    DesignAllRafts();
    ASSERT_GT(RaftReinfTable[0].barCount, 0);
    ASSERT_GT(RaftReinfTable[1].barCount, 0);
    ProjectStateFlags.flag[FlagRaftsDesigned] = 1;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagRaftsDesigned] = 0;
    FoundationChecks::TearDown();
  }
};

TEST_F(RaftCheckTables, APentagonGivesItsCentresAndItsFiveEdgesInOutlineOrder) {
  const RowsByTitle w =
      Write({"TableRaftStressChecks", "TableRaftStrengthChecks", "TableRaftDecompressionChecks"}, At(0, 0));
  const RowsByTitle u = Write({"TableRaftStrengthChecks"}, At(0, LimitStateUltimate));
  const RowsByTitle f = Write({"TableRaftCrackingChecks"}, At(0, LimitStateFrequent));
  // Edge k of an outline runs from vertex k - 1 to vertex k: the first edge
  // of lines 1..5 is span 5 (line 5 to line 1).
  const std::vector<std::string> names = {"Centro 1", "Centro 2", "Trave 5", "Trave 1", "Trave 2", "Trave 3", "Trave 4"};
  const struct {
    const RowsByTitle* rows;
    std::string title;
    size_t cells;
  } tables[] = {
      {&w, "Verifiche tensionali nelle platee al piano 0 per combinazione q.permanente", 8},
      {&w, "Verifica decompressione platee al piano 0 per combinazione q.permanente", 5},
      {&u, "Verifiche di resistenza nelle platee al piano 0 per combinazione ultima", 8},
      {&f, "Verifica fessurazione platee al piano 0 per combinazione frequente", 7},
  };
  for (const auto& t : tables) {
    ASSERT_EQ(t.rows->rows.count(t.title), 1u) << t.title;
    const std::vector<std::string>& rows = t.rows->rows.at(t.title);
    ASSERT_EQ(rows.size(), 7u) << t.title;
    for (size_t j = 0; j < rows.size(); ++j) {
      const std::vector<std::string> c = SplitCells(rows[j]);
      ASSERT_EQ(c.size(), t.cells) << rows[j];
      EXPECT_EQ(c[0], j == 0 ? "1" : "") << rows[j];
      EXPECT_EQ(c[1], "30.0") << rows[j];  // 300 mm
      EXPECT_EQ(c[2], names[j]) << rows[j];
      if (t.cells == 5) {
        EXPECT_EQ(c[4], "min 1.0");
      }
      if (t.title.rfind("Verifica fessurazione", 0) == 0) {
        EXPECT_EQ(c[5], "");
        EXPECT_EQ(c[6], "max 0.20");  // crack limit 2 tenths of a mm
      }
      if (t.title.rfind("Verifiche di resistenza", 0) == 0) {
        // Shear on the edges only.
        EXPECT_EQ(c[5].empty(), j < 2) << rows[j];
        EXPECT_EQ(c[6].empty(), j < 2) << rows[j];
        EXPECT_FALSE(c[4].empty());
        // The designed raft holds: no failure mark.
        EXPECT_EQ(c[7], " ") << rows[j];
      }
    }
  }
  // The level-2 raft is not in the level-0 tables, and the other way round.
  EXPECT_EQ(w.titles.size(), 3u);
  RowsByTitle two = Write({"TableRaftStressChecks"}, At(2, 0));
  const std::vector<std::string>& rows = two.rows["Verifiche tensionali nelle platee al piano 0 per combinazione q.permanente"];
  EXPECT_TRUE(rows.empty());
  const std::vector<std::string>& level2 = two.rows["Verifiche tensionali nelle platee al piano 2 per combinazione q.permanente"];
  ASSERT_EQ(level2.size(), 6u);
  EXPECT_EQ(level2[0].substr(0, 7), "2|30.0|");
  EXPECT_EQ(SplitCells(level2[2])[2], "Trave 9");  // line 9 to line 6
  EXPECT_EQ(SplitCells(level2[3])[2], "Trave 6");
  EXPECT_TRUE(Write({"TableRaftStressChecks"}, At(1, 0)).rows.empty());
}

// The strength rows read the strip of their position after the table's
// check: the centres their top face, the edges their bottom face and their
// shear strength, which the 2008 rules give by hand for a strip without
// shear bars: d = h - cover, rho = min(As / (1000 d), 0.02), fck in N/mm2
// (hundredths of kg/cm2 / 1020), k = min(1 + sqrt(200 / d), 2), v = max(0.18
// k (100 rho fck)^(1/3) / 1.5, 0.035 k^1.5 sqrt(fck)), VRd = 1000 d v x 0.102
// kg per metre.
double HandShearResistance(const RaftStrip& s, double fck) {
  const double d = s.thickness - s.cover;
  const double rho = std::min(s.bottomArea / (1000 * d), 0.02);
  const double k = std::min(1 + std::sqrt(200 / d), 2.0);
  const double v = std::max(0.18 * k * std::cbrt(100 * rho * fck) / 1.5, 0.035 * std::pow(k, 1.5) * std::sqrt(fck));
  return 1000 * d * v * 0.102;
}

TEST_F(RaftCheckTables, TheStrengthRowsShowTheCheckedStripsOfTheirPositions) {
  const RowsByTitle u = Write({"TableRaftStrengthChecks"}, At(0, LimitStateUltimate));
  const std::vector<std::string>& rows =
      u.rows.at("Verifiche di resistenza nelle platee al piano 0 per combinazione ultima");
  ASSERT_EQ(rows.size(), 7u);
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_EQ(raft.slabZone, 0);  // the last raft the table checked
  const double fck = ConcreteClassTable[LevelTable[0].clsTrv].fck / 1020.0;
  ASSERT_GT(fck, 0);
  for (int j = 0; j < 7; ++j) {
    const RaftStrip& s = raft.strips[static_cast<size_t>(j)];
    const std::vector<std::string> c = SplitCells(rows[static_cast<size_t>(j)]);
    const double mu = j < 2 ? s.negativeResistingMoment : s.positiveResistingMoment;
    EXPECT_GT(mu, 0) << j;
    EXPECT_NEAR(std::stod(c[4]), mu * 1e-6, 0.0051) << rows[static_cast<size_t>(j)];
    if (j < 2) continue;
    ASSERT_GT(s.thickness - s.cover, 0);
    EXPECT_NEAR(std::stod(c[6]), HandShearResistance(s, fck) * 0.001, 0.01) << rows[static_cast<size_t>(j)];
  }
}

// The decompression rows show the ratio the check decides by: the smaller
// Md/Ma of the two faces (that of a face in tension), whichever face it is,
// for the centres and the edges alike.
TEST_F(RaftCheckTables, TheDecompressionRowsShowTheSmallerRatioOfTheTwoFaces) {
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(0));
  CheckRaftReinforcement(raft);
  const int s = LimitStateQuasiPermanent;
  const struct {
    int strip;
    double top, bottom;
    const char* shown;
  } cases[] = {{0, 2.0, 0.0, "0.00"}, {1, 0.0, 2.0, "0.00"}, {2, 2.0, 0.0, "0.00"},
               {3, 0.0, 2.0, "0.00"}, {4, 2.0, 2.0, "2.00"}, {5, 1.25, 0.75, "0.75"}};
  for (const auto& k : cases) {
    RaftStrip& strip = raft.strips[static_cast<size_t>(k.strip)];
    ASSERT_TRUE(strip.Exists()) << k.strip;
    strip.crackWidthTop[s] = k.top;
    strip.crackWidthBottom[s] = k.bottom;
    const std::vector<std::string> c = RaftCheckCells(raft, RaftCheckKind::Decompression, k.strip, s);
    ASSERT_EQ(c.size(), 5u) << k.strip;
    EXPECT_EQ(c[3], k.shown) << k.strip;
    EXPECT_EQ(c[4], "min 1.0");
  }
}

// A limit state with both the stress and the strength check on: the strength
// table shows the resisting shear and the stress table the shear stress
// V / (1000 d), each from its own check (the stress check runs after the
// strength check and once wrote its stress over the resistance).
TEST_F(RaftCheckTables, StressAndStrengthOnOneLimitStateKeepTheirOwnShearValues) {
  Checks(LimitStateUltimate, CheckBitStrength | CheckBitStress | CheckBitCrack, 2);
  const RowsByTitle w = Write({"TableRaftStressChecks", "TableRaftStrengthChecks"}, At(0, LimitStateUltimate));
  const std::vector<std::string>& stress =
      w.rows.at("Verifiche tensionali nelle platee al piano 0 per combinazione ultima");
  const std::vector<std::string>& strength =
      w.rows.at("Verifiche di resistenza nelle platee al piano 0 per combinazione ultima");
  ASSERT_EQ(stress.size(), 7u);
  ASSERT_EQ(strength.size(), 7u);
  const cGeoPlt& raft = CurrentRaftGeometry();
  const double fck = ConcreteClassTable[LevelTable[0].clsTrv].fck / 1020.0;
  for (int j = 2; j < 7; ++j) {
    const RaftStrip& s = raft.strips[static_cast<size_t>(j)];
    const double d = s.thickness - s.cover;
    const double V = std::abs(s.limitStates[LimitStateUltimate].shear);
    EXPECT_NEAR(std::stod(SplitCells(strength[static_cast<size_t>(j)])[6]), HandShearResistance(s, fck) * 0.001, 0.01)
        << strength[static_cast<size_t>(j)];
    EXPECT_NEAR(std::stod(SplitCells(stress[static_cast<size_t>(j)])[7]), V / (1000 * d) * 100, 0.051)
        << stress[static_cast<size_t>(j)];
  }
}

TEST_F(RaftCheckTables, AnEdgeWithoutASpanAndAnOutlineOfTooManyVertices) {
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(0));
  CheckRaftReinforcement(raft);
  ASSERT_EQ(RaftPositionCount(raft), 7);
  raft.parts[0]->edgeSpans[2] = 0;
  const std::vector<std::string> c = RaftCheckCells(raft, RaftCheckKind::Stress, 4, 0);
  EXPECT_EQ(c, (std::vector<std::string>{"", "30.0", "Trave ", "", "", "", "", ""}));
  const std::vector<std::string> k = RaftCheckCells(raft, RaftCheckKind::Cracking, 4, LimitStateFrequent);
  EXPECT_EQ(k, (std::vector<std::string>{"", "30.0", "Trave ", "", "", "", "max 0.20"}));
  // A damaged outline claiming 40 vertices: 16 edges at most, and the
  // positions beyond the raft's strips are blank.
  raft.parts[0]->vertexCount = 40;
  EXPECT_EQ(RaftPositionCount(raft), 18);
  for (int j = 0; j < 18; ++j)
    EXPECT_EQ(RaftCheckCells(raft, RaftCheckKind::Strength, j, LimitStateUltimate).size(), 8u) << j;
  EXPECT_EQ(RaftCheckCells(raft, RaftCheckKind::Strength, 17, LimitStateUltimate)[3], "");
  raft.parts[0]->vertexCount = 5;
  ProjectStateFlags.flag[FlagRaftsDesigned] = 0;  // the next build starts afresh
}

TEST_F(RaftCheckTables, CrackTablesExistForTheFirstThreeLimitStatesOnly) {
  for (const char* name : {"TableRaftCrackingChecks", "TableRaftDecompressionChecks"}) {
    for (int s = 0; s < kLimitStateCount; ++s) EXPECT_EQ(Steps(name, At(0, s)), s <= 2 ? 1 : 0) << name << s;
    EXPECT_TRUE(Write({name}, At(0, LimitStateUltimate)).titles.empty()) << name;
  }
  // The rare limit state has its crack widths too.
  Checks(LimitStateRare, CheckBitCrack, 3);
  const RowsByTitle r = Write({"TableRaftCrackingChecks"}, At(0, LimitStateRare));
  const std::vector<std::string>& rows = r.rows.at("Verifica fessurazione platee al piano 0 per combinazione rara");
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(SplitCells(rows[0])[6], "max 0.30");
}

// The whole chapter through the driver: a cracking switch on at limit state
// 3 writes no table and the steps made are the steps counted.
TEST_F(RaftCheckTables, TheDriverCountsTheTablesItWritesAndLibreOfficeReadsThem) {
  const WholeReport report = WriteReport([](ReportOptionsFlags& o) {
    o.BoxVeRes = o.BoxVeFes = o.BoxElmPlt = 1;
    for (int s : {0, 1, 3}) o.LimitStateSelected[s] = 1;
  });
  // Level 0: stress and decompression at 0, cracking at 1, strength at 3;
  // level 2 the same; then the safety summary that closes the checks: its
  // own step and those of its re-checks.
  EXPECT_EQ(report.count, 8 + 1 + undersized::SafetySummaryRecheckSteps());
  EXPECT_EQ(report.steps, report.count);
  const std::vector<std::string> expected = {
      "Verifiche strutturali delle platee al livello 0",
      "Verifiche tensionali nelle platee al piano 0 per combinazione q.permanente",
      "Verifica decompressione platee al piano 0 per combinazione q.permanente",
      "Verifica fessurazione platee al piano 0 per combinazione frequente",
      "Verifiche di resistenza nelle platee al piano 0 per combinazione ultima",
      "Verifiche strutturali delle platee al livello 2",
      "Verifiche tensionali nelle platee al piano 2 per combinazione q.permanente",
      "Verifica decompressione platee al piano 2 per combinazione q.permanente",
      "Verifica fessurazione platee al piano 2 per combinazione frequente",
      "Verifiche di resistenza nelle platee al piano 2 per combinazione ultima",
      "Quadro complessivo dei fattori di sicurezza delle verifiche",
  };
  EXPECT_EQ(report.titles, expected);
  ExpectLibreOfficeReads(report, expected);
}

TEST_F(FootingCheckTables, TheChapterAndItsTitlesAsLibreOfficeReadsThem) {
  const WholeReport report = WriteReport([](ReportOptionsFlags& o) {
    o.BoxVeRes = o.BoxElmPln = o.BoxIntroLeg = 1;
    for (int s : {0, 3}) o.LimitStateSelected[s] = 1;
  });
  EXPECT_EQ(report.steps, report.count);
  const std::vector<std::string> expected = {
      "Verifiche tensionali nei plinti",  // the legends
      "Verifiche di resistenza nei plinti",
      "Verifiche strutturali dei plinti",
      "Verifiche tensionali nei plinti per combinazione q.permanente",
      "Verifiche di resistenza nei plinti per combinazione ultima",
  };
  for (const std::string& t : expected)
    EXPECT_NE(std::find(report.titles.begin(), report.titles.end(), t), report.titles.end()) << t;
  ExpectLibreOfficeReads(report, expected);
}

}  // namespace
