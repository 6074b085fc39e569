// The seismic detailing minimums of the 2008 code against the laid bars:
// columns (DM 2008 §7.4.6.2.2) and beams (§7.4.6.2.1) with bars written in
// code, every figure worked by hand from the code's formulas; then the
// designed review building (3 x 2 x 3, its seismic copy on zone 2, soil D,
// class B), whose design phase names every element short of the minimums
// once, and whose copy without seismic site names none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/check/check_data.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/seismic_minimums.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/review_building.h"

namespace {

constexpr double kPiHand = 3.14159265358979;
double Bars(int n, int phi) { return n * kPiHand * phi * phi / 4; }

// What follows a column steel ratio below 1 % under the project's minimum
// of 0.30 %.
constexpr const char* kRaiseFrom030 =
    " (il progetto segue \"Area ferro min nei pilastri\" delle Specifiche generali sulle armature, ora 0.30%: "
    "portarla almeno all'1%)";

std::string Joined(const std::vector<std::string>& items) {
  std::string s;
  for (const std::string& i : items) s += (s.empty() ? "" : " | ") + i;
  return s;
}

class SeismicMinimums : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    // One bay, two storeys; columns 300 x 400 (b along faces 0 and 1).
    MakeGridBuilding(1, 1, 2);
    SetEveryColumnSection(300, 400);
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicZone = 2;
    ProjectParameters.seismicLimitStates = 1;
    ProjectParameters.ductilityClass = 1;
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(CheckData());
    ProjectStateFlags.flag[FlagModel] = 1;
    ASSERT_TRUE(AllocColumnReinf());
    ASSERT_TRUE(AllocBeamReinf());
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  // Column line 1: `corner` bars per face 0 and 1 (two of them the corners),
  // `middle` on faces 2 and 3, all of `phi`, through every zone; stirrups of
  // `stirrupPhi` at `spacingCm` everywhere.
  ColumnReinfRecord& ColumnBars(int corner, int middle, int phi, int stirrupPhi, int spacingCm) {
    cGeoPil& g = *GeoPil;
    g.columnLine = -1;
    EXPECT_TRUE(g.BuildColumnStack(0));
    const int16_t zones = g.zoneCount;
    ColumnReinfRecord& r = ColumnReinfTable[0];
    EXPECT_TRUE(ReserveColumnStirrups(r, zones));
    EXPECT_TRUE(GrowColumnRuns(r, 4));
    const int16_t d = static_cast<int16_t>(phi);
    r.runCount = 4;
    ColumnRuns(r)[0] = ColumnBarRun{static_cast<int16_t>(corner), d, 0, 1, zones, 1, 0};
    ColumnRuns(r)[1] = ColumnBarRun{static_cast<int16_t>(corner), d, 1, 1, zones, 1, 0};
    ColumnRuns(r)[2] = ColumnBarRun{static_cast<int16_t>(middle), d, 2, 1, zones, 0, 0};
    ColumnRuns(r)[3] = ColumnBarRun{static_cast<int16_t>(middle), d, 3, 1, zones, 0, 0};
    if (middle == 0) r.runCount = 2;
    for (int z = 0; z < zones; ++z)
      ColumnStirrups(r)[z] =
          ColumnStirrupRecord{2, 2, static_cast<int16_t>(stirrupPhi), static_cast<int16_t>(spacingCm), 50, 0};
    return r;
  }
  RecordingUserInterface ui;
};

TEST_F(SeismicMinimums, ColumnsAgainstTheCodeByHand) {
  const int c = ColumnSpecTable.bars[1].cf;  // cover to the bars, mm
  ASSERT_GT(c, 0);
  const double Ac = 300.0 * 400.0;
  struct Case {
    const char* name;
    int ductility, corner, middle, phi, stirrupPhi, spacingCm;
    std::vector<std::string> expected;
  };
  char buf[4][300];
  // Four corner bars of 16 only: rho = 4 pi 16^2 / 4 / Ac; the long faces'
  // bars 400 - 2c - 16 apart. The project's minimum of 0.30 % is named as
  // the setting the design follows.
  ProjectParameters.columnMinSteel = 30;
  std::snprintf(buf[0], sizeof buf[0], "armatura longitudinale %.2f%% minore del 1%%%s", 100 * Bars(4, 16) / Ac,
                kRaiseFrom030);
  std::snprintf(buf[1], sizeof buf[1], "interasse delle barre %d mm maggiore di 250 mm", 400 - 2 * c - 16);
  // Fourteen bars of 32: rho above 4 %.
  std::snprintf(buf[2], sizeof buf[2], "armatura longitudinale %.2f%% maggiore del 4%%", 100 * Bars(14, 32) / Ac);
  const std::vector<Case> cases = {
      // 8 phi 16 (1.34 %), spacings (300 - 2c - 16) / 2 and (400 - 2c - 16) / 2;
      // class B: min(300 / 2, 175, 8 x 16) = 128 mm against 120.
      {"within", 1, 3, 1, 16, 8, 12, {}},
      {"thin", 1, 2, 0, 16, 8, 12, {buf[0], buf[1]}},
      {"heavy", 1, 5, 2, 32, 8, 12, {buf[2]}},
      // 140 mm against 128 mm.
      {"sparse stirrups", 1, 3, 1, 16, 8, 14, {"passo delle staffe d'estremit\xE0 140 mm maggiore di 128 mm"}},
      // Class A: min(300 / 3, 125, 6 x 16) = 96 mm against 120.
      {"class A", 0, 3, 1, 16, 8, 12, {"passo delle staffe d'estremit\xE0 120 mm maggiore di 96 mm"}},
      {"thin stirrups", 1, 3, 1, 16, 5, 12, {"staffe d'estremit\xE0 di diametro 5 mm minore di 6 mm"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ProjectParameters.ductilityClass = static_cast<int16_t>(k.ductility);
    const ColumnReinfRecord& r = ColumnBars(k.corner, k.middle, k.phi, k.stirrupPhi, k.spacingCm);
    const std::vector<SeismicShortfall> found = ColumnSeismicShortfalls(*GeoPil, r);
    if (k.expected.empty()) {
      EXPECT_TRUE(found.empty()) << Joined(found.empty() ? std::vector<std::string>{} : found[0].items);
      continue;
    }
    // Both storeys of the stack, each once, with the same shortfalls.
    ASSERT_EQ(found.size(), 2u);
    for (size_t s = 0; s < found.size(); ++s) {
      EXPECT_EQ(found[s].number, 1);
      EXPECT_EQ(found[s].level, static_cast<int>(s) + 1);
      EXPECT_EQ(found[s].items, k.expected) << Joined(found[s].items);
    }
  }
  // The messages: in the running phase's list, once per element, and only
  // under the seismic design of the 2008 code.
  ProjectParameters.ductilityClass = 1;
  const ColumnReinfRecord& thin = ColumnBars(2, 0, 16, 8, 12);
  ProjectPhase = PhaseColumns;
  MessageList.Clear(PhaseColumns);
  ReportColumnSeismicMinimums(*GeoPil, thin);
  ReportColumnSeismicMinimums(*GeoPil, thin);
  ASSERT_EQ(MessageList.count[PhaseColumns], 2);
  const tMessage& m = MessageList.items[PhaseColumns][0];
  EXPECT_EQ(m.text, " Minimi sismici DM 2008 (\xA7" "7.4.6.2.2) non rispettati: pil. 1 liv. 1: " + std::string(buf[0]) +
                        "; " + buf[1]);
  EXPECT_EQ(MessageTextSeverity(m.text), SeverityWarning);
  EXPECT_EQ(m.kind, MessageObjectColumn);
  EXPECT_EQ(m.number, 1);
  EXPECT_EQ(m.level, 1);
  // Half of the list stays for the checks: with one place left in that
  // half, the first storey is named and the second counted.
  MessageList.Clear(PhaseColumns);
  for (int i = 0; i + 1 < kMessagesPerCategory / 2; ++i)
    AddCheckMessage("nota " + std::to_string(i), MessageObjectNone, -1, -1);
  EXPECT_EQ(ReportColumnSeismicMinimums(*GeoPil, thin), 1);
  ReportSeismicMinimumsLeft(1);
  ASSERT_EQ(MessageList.count[PhaseColumns], kMessagesPerCategory / 2 + 1);
  EXPECT_EQ(MessageList.items[PhaseColumns][kMessagesPerCategory / 2 - 1].level, 1);
  EXPECT_EQ(MessageList.items[PhaseColumns][kMessagesPerCategory / 2].text,
            " Minimi sismici DM 2008 non rispettati anche in altri 1 elementi, non elencati singolarmente");
  for (const auto& [code, seismic] : std::vector<std::pair<int, int>>{{DesignCodeLimitStates96, 1}, {DesignCode2008, 0}}) {
    ProjectParameters.designCode = static_cast<int16_t>(code);
    ProjectParameters.seismicLimitStates = static_cast<int16_t>(seismic);
    MessageList.Clear(PhaseColumns);
    ReportColumnSeismicMinimums(*GeoPil, thin);
    EXPECT_EQ(MessageList.count[PhaseColumns], 0) << code;
  }
}

// The design lays the project's own minimum ("Area ferro min nei
// pilastri"): a ratio below 1 % under a setting below 1 % names the setting
// and its value; a setting of 1 % or more is not the cause and is not named.
TEST_F(SeismicMinimums, ARatioBelowOnePercentNamesTheColumnMinimumToRaise) {
  const double rho = 100 * Bars(4, 16) / (300.0 * 400.0);  // 0.67 %
  char ratio[80];
  std::snprintf(ratio, sizeof ratio, "armatura longitudinale %.2f%% minore del 1%%", rho);
  const std::string named = " (il progetto segue \"Area ferro min nei pilastri\" delle Specifiche generali sulle "
                            "armature, ora ";
  const struct {
    int16_t setting;  // hundredths of a per cent
    const char* shown;
  } cases[] = {{30, "0.30"}, {10, "0.10"}, {99, "0.99"}, {100, nullptr}, {250, nullptr}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.setting);
    ProjectParameters.columnMinSteel = k.setting;
    const std::vector<SeismicShortfall> found = ColumnSeismicShortfalls(*GeoPil, ColumnBars(2, 0, 16, 8, 12));
    ASSERT_EQ(found.size(), 2u);
    ASSERT_FALSE(found[0].items.empty());
    const std::string expected =
        k.shown ? std::string(ratio) + named + k.shown + "%: portarla almeno all'1%)" : std::string(ratio);
    EXPECT_EQ(found[0].items[0], expected);
  }
  // Above 4 % the setting is not the cause either.
  ProjectParameters.columnMinSteel = 30;
  const std::vector<SeismicShortfall> heavy = ColumnSeismicShortfalls(*GeoPil, ColumnBars(5, 2, 32, 8, 12));
  ASSERT_EQ(heavy.size(), 2u);
  EXPECT_EQ(Joined(heavy[0].items).find("Area ferro min"), std::string::npos) << Joined(heavy[0].items);
}

TEST_F(SeismicMinimums, BeamsAgainstTheCodeByHand) {
  cGeoTrv& g = *BeamLineGeometry;
  ASSERT_TRUE(g.BuildBeamLine(0, 1));
  ASSERT_EQ(g.spanCount, 1);
  const double b = std::min(g.spans[0].topWidth, g.spans[0].bottomWidth), h = g.spans[0].depth;
  ASSERT_GT(b * h, 0);
  const int cover = BeamSpecTable.bars[1].cf;
  // fyk in MPa from the rule's steel (kg/cm2 x 0.0980665).
  const double fyk = BarTypeTable[BeamSpecTable.bars[1].tl].ts * 0.0980665;
  const double rhoMin = 1.4 / fyk;
  // Hogging at the ends, sagging everywhere.
  for (int z = 0; z < 3; ++z)
    for (int L = 0; L < kLimitStateCount; ++L) {
      g.zones[static_cast<size_t>(z)].slot[L].designMoment[0] = z == 1 ? 0 : 1000000;
      g.zones[static_cast<size_t>(z)].slot[L].designMoment[1] = 1000000;
    }
  BeamReinfRecord& r = BeamReinfTable.At(1, 0);
  ASSERT_TRUE(ReserveBeamStirrupZones(r, g.zoneCount));
  ASSERT_TRUE(GrowBeamRuns(r, 2));
  auto lay = [&](int top, int topPhi, int bottom, int bottomPhi, int stirrupPhi, int spacing) {
    r.runCount = 2;
    BeamRuns(r)[0] = BeamBarRun{static_cast<int16_t>(top), static_cast<int16_t>(topPhi), 0, 1, 3, 0, 0, 0, 0};
    BeamRuns(r)[1] = BeamBarRun{static_cast<int16_t>(bottom), static_cast<int16_t>(bottomPhi), 2, 1, 3, 0, 0, 0, 0};
    for (int z = 0; z < 3; ++z)
      BeamStirrups(r)[z] = BeamStirrupZone{2, static_cast<int16_t>(stirrupPhi), static_cast<int16_t>(spacing), 1000, 0};
    return BeamSeismicShortfalls(g, r);
  };
  char text[8][200];
  // 3 phi 16 on both faces, stirrups of 8 at 100 mm: d = h - cover - 8,
  // limit min(d / 4, 225, 8 x 16, 24 x 8).
  const int d = static_cast<int>(h) - cover - 8;
  const int limit = std::min({d / 4, 225, 128, 192});
  ASSERT_GE(limit, 100);
  ASSERT_GE(Bars(3, 16) / (b * h), rhoMin);
  EXPECT_TRUE(lay(3, 16, 3, 16, 8, 100).empty());
  // Stirrups beyond the limit in both end zones, not in the centre.
  std::snprintf(text[0], sizeof text[0], "passo delle staffe d'estremit\xE0 %d mm maggiore di %d mm (sinistra)",
                limit + 20, limit);
  std::snprintf(text[1], sizeof text[1], "passo delle staffe d'estremit\xE0 %d mm maggiore di %d mm (destra)",
                limit + 20, limit);
  std::vector<SeismicShortfall> f = lay(3, 16, 3, 16, 8, limit + 20);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].items, (std::vector<std::string>{text[0], text[1]}));
  EXPECT_EQ(f[0].level, 1);
  // Two bars of 12 on each face: no two bars of 14, and the tension steel
  // below 1.4 / fyk on the top at the ends and the bottom everywhere.
  const double rho12 = 100 * Bars(2, 12) / (b * h);
  std::vector<std::string> thin = {
      "al lembo superiore 0 barre di diametro non inferiore a 14 mm per tutta la trave (almeno 2)",
      "al lembo inferiore 0 barre di diametro non inferiore a 14 mm per tutta la trave (almeno 2)"};
  const char* const zones[3] = {"sinistra", "centrale", "destra"};
  for (int z = 0; z < 3; ++z)
    for (const char* face : {"superiore", "inferiore"}) {
      if (z == 1 && face[0] == 's') continue;
      std::snprintf(text[2], sizeof text[2], "armatura tesa al lembo %s nella zona %s %.2f%% minore di 1.4/fyk = %.2f%%",
                    face, zones[z], rho12, 100 * rhoMin);
      thin.push_back(text[2]);
    }
  // 2 phi 12 keep the limit of 8 x 12 = 96 mm under 100 mm.
  f = lay(2, 12, 2, 12, 8, std::min(limit, 96));
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].items, thin) << Joined(f[0].items);
  // Eight bars of 26 at the bottom under two of 14 at the top: the top,
  // in tension at the ends, short of 1.4 / fyk there; the bottom's excess
  // over the compression steel is the beam check's own message.
  const double top = Bars(2, 14) / (b * h);
  ASSERT_LT(top, rhoMin);
  std::vector<std::string> heavy;
  for (int z : {0, 2}) {
    std::snprintf(text[3], sizeof text[3], "armatura tesa al lembo superiore nella zona %s %.2f%% minore di 1.4/fyk = %.2f%%",
                  zones[z], 100 * top, 100 * rhoMin);
    heavy.push_back(text[3]);
  }
  f = lay(2, 14, 8, 26, 8, 100);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].items, heavy) << Joined(f[0].items);
}

// ---- the designed review building ----

// The seismic-minimum messages of the columns' and beams' lists, by kind,
// element and level.
std::map<std::tuple<int, int, int>, std::vector<std::string>> MinimumMessages() {
  std::map<std::tuple<int, int, int>, std::vector<std::string>> out;
  for (int phase : {PhaseBeams, PhaseColumns})
    for (int i = 0; i < MessageList.count[phase]; ++i) {
      const tMessage& m = MessageList.items[phase][i];
      if (m.text.find("Minimi sismici DM 2008") == std::string::npos) continue;
      out[{m.kind, m.number, m.level}].push_back(m.text);
    }
  return out;
}

void DesignBeamsAndColumns() {
  DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams, [] {
    Design().DesignBeams();
    Design().CheckAllBeams();
  });
  DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns, [] {
    Design().DesignColumns();
    Design().CheckAllColumns();
  });
}

class ReviewBuildingMinimums : public AnalysisTest {
 protected:
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui;
};

TEST_F(ReviewBuildingMinimums, TheSeismicCopyNamesEveryColumnShortOfTheMinimumsOnce) {
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeAnalysedReviewBuilding(true));
  ASSERT_EQ(ProjectParameters.columnMinSteel, 30);  // the project's own minimum, 0.30 %
  ASSERT_NO_FATAL_FAILURE(DesignBeamsAndColumns());
  const auto messages = MinimumMessages();
  // Per column and level, from the stored bars: rho = sum n pi phi^2 / 4 / (b h)
  // of each zone, the end stirrups against min(b / 2, 175, 8 phi_min).
  cGeoPil& g = *GeoPil;
  int shortStoreys = 0, storeys = 0;
  for (int line = 0; line < Dimensions.nc; ++line) {
    g.columnLine = -1;
    if (!g.BuildColumnStack(line)) continue;
    const ColumnReinfRecord& r = ColumnReinfTable[line];
    for (int s = 0; s < g.storeyCount; ++s, ++storeys) {
      const ColumnStoreyRecord& st = g.storeys[static_cast<size_t>(s)];
      SCOPED_TRACE(testing::Message() << "line " << line + 1 << " level " << st.bottomLevel + 1);
      double rhoMin = 1, rhoMax = 0;
      int phiMin = 100;
      for (int z = 2 * s; z <= 2 * s + 1; ++z) {
        double As = 0;
        for (int i = 0; i < r.runCount; ++i) {
          const ColumnBarRun& run = ColumnRuns(r)[i];
          if (z + 1 < run.firstZone || z + 1 > run.lastZone) continue;
          As += Bars(run.count, run.diameter);
          phiMin = std::min<int>(phiMin, run.diameter);
        }
        rhoMin = std::min(rhoMin, As / (static_cast<double>(st.b) * st.h));
        rhoMax = std::max(rhoMax, As / (static_cast<double>(st.b) * st.h));
      }
      const ColumnStirrupRecord& end = ColumnStirrups(r)[2 * s];
      const int limit = std::min({std::min(st.b, st.h) / 2, 175, 8 * phiMin});
      const bool lowSteel = rhoMin < 0.00999, highSteel = rhoMax > 0.04001, stirrups = 10 * end.spacing > limit;
      const auto it = messages.find({MessageObjectColumn, line + 1, st.bottomLevel + 1});
      if (lowSteel || highSteel || stirrups) {
        ++shortStoreys;
        ASSERT_NE(it, messages.end());
        ASSERT_EQ(it->second.size(), 1u);  // once per element
        const std::string& text = it->second[0];
        char figure[96];
        if (lowSteel) {
          const size_t at = text.find("armatura longitudinale ");
          ASSERT_NE(at, std::string::npos) << text;
          double printed = 0;
          ASSERT_EQ(std::sscanf(text.c_str() + at, "armatura longitudinale %lf%% minore del 1%%", &printed), 1) << text;
          EXPECT_NEAR(printed, 100 * rhoMin, 0.011) << text;
          // The design met the project's minimum, the setting the message
          // names as the one to raise.
          EXPECT_GE(rhoMin, 0.0030 - 1e-9);
          EXPECT_NE(text.find(std::string("minore del 1%") + kRaiseFrom030), std::string::npos) << text;
        }
        if (stirrups) {
          std::snprintf(figure, sizeof figure, "staffe d'estremit\xE0 %d mm maggiore di %d mm", 10 * end.spacing, limit);
          EXPECT_NE(text.find(figure), std::string::npos) << text;
        }
      } else if (it != messages.end()) {
        // Only the bar spacing, which the hand figures above leave out.
        EXPECT_NE(it->second[0].find("interasse delle barre"), std::string::npos) << it->second[0];
      }
    }
  }
  EXPECT_GT(storeys, 0);
  EXPECT_GT(shortStoreys, 0);
  // The beam messages: one per beam and level.
  for (const auto& [key, texts] : messages) EXPECT_EQ(texts.size(), 1u) << texts[0];
}

// The setting the message names, raised as it says: the seismic copy
// designed with "Area ferro min nei pilastri" at 1 % lays at least 1 % in
// every column storey, by the stored bars, and no ratio falls short.
TEST_F(ReviewBuildingMinimums, TheColumnMinimumRaisedToOnePercentMeetsTheSeismicRatio) {
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeAnalysedReviewBuilding(true));
  ProjectParameters.columnMinSteel = 100;
  ASSERT_NO_FATAL_FAILURE(DesignBeamsAndColumns());
  for (const auto& [key, texts] : MinimumMessages())
    for (const std::string& text : texts) EXPECT_EQ(text.find("armatura longitudinale"), std::string::npos) << text;
  cGeoPil& g = *GeoPil;
  int storeys = 0;
  for (int line = 0; line < Dimensions.nc; ++line) {
    g.columnLine = -1;
    if (!g.BuildColumnStack(line)) continue;
    const ColumnReinfRecord& r = ColumnReinfTable[line];
    for (int s = 0; s < g.storeyCount; ++s, ++storeys) {
      const ColumnStoreyRecord& st = g.storeys[static_cast<size_t>(s)];
      for (int z = 2 * s; z <= 2 * s + 1; ++z) {
        double As = 0;
        for (int i = 0; i < r.runCount; ++i) {
          const ColumnBarRun& run = ColumnRuns(r)[i];
          if (z + 1 >= run.firstZone && z + 1 <= run.lastZone) As += Bars(run.count, run.diameter);
        }
        EXPECT_GE(As / (static_cast<double>(st.b) * st.h), 0.01) << "line " << line + 1 << " zone " << z + 1;
      }
    }
  }
  EXPECT_GT(storeys, 0);
}

TEST_F(ReviewBuildingMinimums, TheCopyWithoutSeismicSiteNamesNone) {
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeAnalysedReviewBuilding(false));
  ASSERT_NO_FATAL_FAILURE(DesignBeamsAndColumns());
  EXPECT_TRUE(MinimumMessages().empty());
  // Not for want of bars: the design laid them.
  ASSERT_GT(ColumnReinfTable.Count(), 0);
  EXPECT_GT(ColumnReinfTable[0].runCount, 0);
}

}  // namespace
