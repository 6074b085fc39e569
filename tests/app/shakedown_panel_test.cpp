// The shakedown panel on a portal made in code, its limits filled by hand:
// the labels before and after the runs, the slots that run, the enabling
// and a failed run's message, which records nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "app/shakedown_panel.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/shakedown/shake.h"
#include "tests/support/grid_building.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

// The fixed-end beam of the engine's tests: -100,000, +50,000, -100,000 kg
// cm against 100,000 at every section (elastic limit 1, mechanism 4/3).
class PanelLimits : public ShakedownLimits {
 public:
  bool fail = false;
  // The same span at 2 x 10^9 kg cm against -2, +1, -2: elastic limit 10^9.
  bool beyondTheSummary = false;
  bool LoadShakedownLimits(cShake& shake, int, std::string& error) override {
    for (ShakeColumnRecord& c : shake.columns)
      for (int k = 0; k < 4; ++k) c.resistingPos[k] = c.resistingNeg[k] = 100000000;
    const int32_t m[3] = {-100000, 50000, -100000}, tiny[3] = {-2, 1, -2};
    const int32_t resisting = beyondTheSummary ? 2000000000 : 100000;
    for (int i = 0; i < shake.beamCount; ++i) {
      if (!shake.BeamCounts(i)) continue;
      ShakeBeamRecord& b = shake.beams[static_cast<size_t>(i)];
      for (int s = 0; s < 3; ++s) {
        b.envelopeMax[s] = b.envelopeMin[s] = beyondTheSummary ? tiny[s] : m[s];
        b.resistingPos[s] = b.resistingNeg[s] = resisting;
      }
    }
    if (fail) error = "Trave 1 livello 1 sottodimensionata a flessione";
    return !fail;
  }
};

class ShakedownPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    ClearWindowClasses();
    CreateBuilding();
    Flux.Reset();
    RegisterShakedownPanel();
    MakeGridBuilding(1, 0, 1, 5000, false);
    for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 300, 0);
    for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
    ProjectParameters.seismicZone = 0;
    ASSERT_TRUE(RunElasticAnalysisAction());
    ClearShakedownSummary();
  }
  void TearDown() override {
    if (tbShk) tbShk->Close();
    WaitUntil([] { return !tbShk; });
    ClearWindowClasses();
    Windows().Clear();
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    DestroyBuilding();
    Flux.Reset();
  }
  TtbShk* Open() {
    TtbShk* panel = static_cast<TtbShk*>(ShowOrCreate(WindowName::tbShk));
    if (panel) panel->limits = &limits_;
    return panel;
  }
  static QString Text(const QLabel* l) { return l->text(); }

  PanelLimits limits_;
  RecordingUserInterface ui_;
};

TEST_F(ShakedownPanel, NothingShownBeforeAnyRun) {
  TtbShk* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Adattamento Plastico"));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(panel->Lab[i]), QStringLiteral("--")) << i;
  EXPECT_TRUE(panel->cbUL->isChecked());
  EXPECT_TRUE(panel->cbSV->isChecked());
  EXPECT_TRUE(panel->cbUL->isEnabled());
  EXPECT_TRUE(panel->cbSV->isEnabled());
  EXPECT_TRUE(panel->Button1->isEnabled());
  EXPECT_EQ(panel->Button1->text(), QStringLiteral("Attiva analisi"));
  EXPECT_EQ(panel->cbUL->toolTip(), QStringLiteral("stato limite Ultimo non sismico"));
}

// Only "s.l. SV" checked: the life-safety slot runs (its four labels show
// the summary: ratios x 100 with one decimal, factors with four), the
// ultimate one does not, and the button is disabled although it has not run.
TEST_F(ShakedownPanel, OnlyTheLifeSafetySlotRuns) {
  TtbShk* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->cbUL->setChecked(false);
  panel->Button1->click();
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  for (int i : {0, 1, 4, 5}) EXPECT_EQ(Text(panel->Lab[i]), QStringLiteral("--")) << i;
  const ShakedownSummaryRecord& s = ShakedownSummary;
  EXPECT_NEAR(s.shakedownFactor[1], 4.0 / 3.0, 0.01 * 4.0 / 3.0);
  const char sep = DecimalSeparator;
  char expected[64];
  std::snprintf(expected, sizeof expected, "%.1f", s.meanRatio[1] * 100);
  std::string mean = expected;
  for (char& c : mean)
    if (c == '.') c = sep;
  EXPECT_EQ(Text(panel->Lab[2]).toStdString(), mean);
  EXPECT_EQ(Text(panel->Lab[6]).toStdString(), std::string("1") + sep + "0000");
  std::snprintf(expected, sizeof expected, "%.4f", s.shakedownFactor[1]);
  std::string factor = expected;
  for (char& c : factor)
    if (c == '.') c = sep;
  EXPECT_EQ(Text(panel->Lab[7]).toStdString(), factor);
  EXPECT_FALSE(panel->cbSV->isEnabled());
  EXPECT_TRUE(panel->cbUL->isEnabled());
  EXPECT_FALSE(panel->Button1->isEnabled());
}

// A failed run records nothing: its reason goes to a message box and to the
// shakedown messages, and the project is left as it was: its flag clear, its
// labels "--", its box and the button enabled, nothing marked unsaved.
TEST_F(ShakedownPanel, AFailedRunRecordsNothing) {
  limits_.fail = true;
  MessageList.Clear(PhaseShakedown);
  TtbShk* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->cbSV->setChecked(false);
  Building->saved = 1;
  panel->Button1->click();
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_NE(ui_.messageBoxes[0].text.find("sottodimensionata"), std::string::npos);
  EXPECT_EQ(MessageList.count[PhaseShakedown], 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(panel->Lab[i]), QStringLiteral("--")) << i;
  EXPECT_TRUE(panel->cbUL->isEnabled());
  EXPECT_TRUE(panel->cbSV->isEnabled());
  EXPECT_TRUE(panel->Button1->isEnabled());
  EXPECT_EQ(Building->saved, 1);
}

// A run whose factor the summary cannot keep (beyond 10^6) shows its
// message as any failed run, but leaves its flag clear, as reopening the
// saved project would: its labels show "--" and its box stays enabled.
TEST_F(ShakedownPanel, AFactorBeyondTheSummaryLeavesTheFlagClear) {
  limits_.beyondTheSummary = true;
  MessageList.Clear(PhaseShakedown);
  TtbShk* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->cbSV->setChecked(false);
  panel->Button1->click();
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_EQ(ui_.messageBoxes[0].text.rfind("s.l. UL: Fattori o rapporti di ridistribuzione oltre i limiti", 0), 0u)
      << ui_.messageBoxes[0].text;
  EXPECT_EQ(MessageList.count[PhaseShakedown], 1);
  for (int i : {0, 1, 4, 5}) EXPECT_EQ(Text(panel->Lab[i]), QStringLiteral("--")) << i;
  EXPECT_TRUE(panel->cbUL->isEnabled());
  EXPECT_EQ(ShakedownSummary.elasticLimit[0], 0.0);
}

// The value texts: ratio x 100 with thousands separators and one decimal,
// factors with four decimals.
TEST_F(ShakedownPanel, ValueTexts) {
  const char sep = DecimalSeparator, thousands = sep == ',' ? '.' : ',';
  EXPECT_EQ(ShakedownRatioText(0.4567), std::string("45") + sep + "7");
  EXPECT_EQ(ShakedownRatioText(12.3456), std::string("1") + thousands + "234" + sep + "6");
  EXPECT_EQ(ShakedownFactorText(1.33333333), std::string("1") + sep + "3333");
  EXPECT_EQ(ShakedownFactorText(0), std::string("0") + sep + "0000");
}

}  // namespace
