// The pushover result grids reading the run records, which the tests fill
// in code: the runs, the checks and the points of the current curve, with
// the notes under the tables.
#include <gtest/gtest.h>

#include <string>

#include "app/grids/pushover_grids.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/text.h"
#include "tests/app/pushover_test_records.h"
#include "tests/support/qt_app.h"

namespace {

using namespace pushover_test;

class PushoverGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    CreateBuilding();
    Flux.Reset();
    EccentricSettings();
    FillRecords(24);
    StateFlag(FlagPushover) = StateFlag(FlagPushoverCurves) = 1;
  }
  void TearDown() override {
    FreePushoverResults();
    Windows().Clear();
    DestroyBuilding();
    Flux.Reset();
  }
  static double Real(TnsGrid& g, int column, int row) { return g.Cell(column, row).value.ToReal(); }
  static bool Empty(TnsGrid& g, int column, int row) { return g.Cell(column, row).empty; }
};

TEST_F(PushoverGrids, APageOfFourDirectionsWithBothDistributionsHoldsEightRuns) {
  TgrRks runs;
  TgrPsh checks;
  EXPECT_EQ(runs.RowCount(), 8);
  EXPECT_EQ(checks.RowCount(), 32);
  EXPECT_EQ(runs.Caption(), "Analisi a scansione - ecc = 0 cm");
  EXPECT_EQ(checks.Caption(), "Verifica Pushover - ecc = 0 cm");
  const char* names[8] = {"0\xB0 C", "0\xB0 L", "90\xB0 C", "90\xB0 L", "180\xB0 C", "180\xB0 L", "270\xB0 C", "270\xB0 L"};
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(runs.DisplayText(1, r), names[r]);
    EXPECT_EQ(checks.DisplayText(1, 4 * r), names[r]);
  }
  EXPECT_TRUE(runs.GridReadOnly());
  // The second page: the runs with +5 cm.
  EXPECT_EQ(runs.NextItem(), 1);
  EXPECT_EQ(Flux.curvePage, 2);
  runs.Reload();
  checks.Reload();
  EXPECT_EQ(runs.Caption(), "Analisi a scansione - ecc = 5 cm");
  EXPECT_EQ(runs.Cell(0, 0).value.ToInt(), 1);
  EXPECT_NEAR(Real(runs, 2, 0), 108.0, 1e-9);  // record 8: 100 + 8 t
  Flux.SetCurrent(SelectionCurvePage, 3);
  runs.Reload();
  EXPECT_EQ(runs.Caption(), "Analisi a scansione - ecc = -5 cm");
  // Fewer records than the page (a run that stopped the others): no row for them.
  KeepRecords(20);
  runs.Reload();
  checks.Reload();
  EXPECT_EQ(runs.RowCount(), 4);
  EXPECT_EQ(checks.RowCount(), 16);
}

// A run at the step limit and a run stopped before its end: their id and
// direction in red and named, by their row's id, in the note under the runs
// of their page, the stopped one with the reason its record keeps; a page
// of runs that all collapsed has no note.
TEST_F(PushoverGrids, RunsAtTheStepLimitAndFailedRunsAreNamedUnderTheTable) {
  MutablePushoverResults()[10].image.endState = EndStepLimit;
  MutablePushoverResults()[13].image.endState = EndRunFailed;
  MutablePushoverResults()[13].image.stopReason = StopNoEquilibrium;
  TgrRks runs;
  EXPECT_EQ(runs.Note(), "");
  EXPECT_EQ(runs.Cell(1, 2).style, TextNormal);
  Flux.SetCurrent(SelectionCurvePage, 2);
  runs.Reload();
  EXPECT_EQ(runs.Note(), "Analisi giunte al limite dei passi senza meccanismo di collasso: 3; Analisi interrotte "
                         "prima della fine, senza risultato, per passi di fila senza equilibrio vicino all'origine "
                         "della curva: 6");
  for (int row = 0; row < 8; ++row) {
    const GridTextStyle expected = row == 2 || row == 5 ? TextRed : TextNormal;
    EXPECT_EQ(runs.Cell(0, row).style, expected) << row;
    EXPECT_EQ(runs.Cell(1, row).style, expected) << row;
    EXPECT_EQ(runs.Cell(2, row).style, TextNormal) << row;
  }
}

TEST_F(PushoverGrids, RunCellsAreTheRecordsFields) {
  MutablePushoverResults()[1].image.evaluation.firstYieldLoad = 0.0;
  TgrRks g;
  // Record 3: 103 t, resultant at 953 cm, 13 beams and 23 columns yielded.
  EXPECT_NEAR(Real(g, 2, 3), 103.0, 1e-9);
  EXPECT_NEAR(Real(g, 3, 3), 9.53, 1e-9);
  EXPECT_EQ(g.Cell(4, 3).value.ToInt(), 13);
  EXPECT_EQ(g.Cell(5, 3).value.ToInt(), 23);
  // ae 0.30 at point 5, au = the SLC limit load 0.2 + 3 x 0.08 = 0.44: au/ae = 1.4667.
  EXPECT_NEAR(Real(g, 6, 3), 0.30, 1e-12);
  EXPECT_NEAR(Real(g, 7, 3), 0.44, 1e-12);
  EXPECT_NEAR(Real(g, 8, 3), 0.44 / 0.30, 5e-5);  // cells keep 4 decimals
  EXPECT_EQ(g.DisplayText(8, 3), "1" + std::string(1, DecimalSeparator) + "47");
  EXPECT_NEAR(Real(g, 9, 3), 3.60, 1e-12);
  EXPECT_NEAR(Real(g, 10, 3), 0.408, 1e-12);
  // A run with no elastic limit has no overstrength.
  EXPECT_TRUE(Empty(g, 8, 1));
  EXPECT_FALSE(Empty(g, 7, 1));
  // Selecting a row makes its run the current curve.
  g.MoveTo(0, 5);
  EXPECT_EQ(Flux.curve, 6);
}

TEST_F(PushoverGrids, ChecksShowTheNameOnTheSloRowTheFactorOnTheSlvRowAndFailuresInRed) {
  TgrPsh g;
  const char* states[4] = {"SLO", "SLD", "SLV", "SLC"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g.DisplayText(2, 4 + k), states[k]);
    EXPECT_EQ(Empty(g, 0, 4 + k), k != 0);
    EXPECT_EQ(Empty(g, 1, 4 + k), k != 0);
    EXPECT_EQ(Empty(g, 9, 4 + k), k != 2);
  }
  EXPECT_EQ(g.Cell(0, 4).value.ToInt(), 2);
  EXPECT_NEAR(Real(g, 9, 6), 8.39, 1e-12);  // run 1's own factor
  EXPECT_NEAR(Real(g, 3, 4), 0.4486, 1e-12);
  EXPECT_NEAR(Real(g, 4, 4), 0.3467, 1e-12);
  EXPECT_NEAR(Real(g, 5, 6), 4.333, 1e-12);
  EXPECT_NEAR(Real(g, 6, 6), 7.875, 1e-12);
  EXPECT_NEAR(Real(g, 7, 7), 0.320, 1e-12);
  EXPECT_NEAR(Real(g, 8, 7), 0.557, 1e-12);
  // SLO (1.125 > 1.0) and SLD (1.406 > 1.4): Uc and Pgac red; the others not.
  for (int k = 0; k < 4; ++k) {
    const GridTextStyle expected = k < 2 ? TextRed : TextNormal;
    EXPECT_EQ(g.Cell(6, 4 + k).style, expected) << k;
    EXPECT_EQ(g.Cell(8, 4 + k).style, expected) << k;
    EXPECT_EQ(g.Cell(5, 4 + k).style, TextNormal) << k;
    EXPECT_EQ(g.Cell(7, 4 + k).style, TextNormal) << k;
  }
  // The rows of a run select it.
  g.MoveTo(0, 13);
  EXPECT_EQ(Flux.curve, 4);
}

TEST_F(PushoverGrids, NotEvaluatedRunsShowNoEvaluationValues) {
  StateFlag(FlagPushoverCurves) = 0;
  TgrRks runs;
  TgrPsh checks;
  for (int k = 6; k <= 10; ++k) EXPECT_TRUE(Empty(runs, k, 0)) << k;
  EXPECT_FALSE(Empty(runs, 2, 0));
  for (int k = 3; k <= 9; ++k) EXPECT_TRUE(Empty(checks, k, 2)) << k;
  EXPECT_EQ(checks.Cell(6, 0).style, TextNormal);
}

// A run whose evaluation was refused (its values would have left what the
// record keeps) or that stopped before its end keeps a zero block: the
// checks grid says "non valutata" on its first row and shows none of its
// zeros as a check, the note under the table names it, and the runs grid
// leaves its evaluation cells empty; the other runs keep their values.
TEST_F(PushoverGrids, ARunNotEvaluatedIsSaidSoAndShowsNoNumbers) {
  MutablePushoverResults()[2].image.evaluation = PushoverEvaluation{};
  TgrRks runs;
  TgrPsh checks;
  for (int k = 6; k <= 10; ++k) {
    EXPECT_TRUE(Empty(runs, k, 2)) << k;
    EXPECT_FALSE(Empty(runs, k, 1)) << k;
  }
  EXPECT_EQ(checks.DisplayText(2, 8), "non valutata");
  for (int row = 8; row < 12; ++row) {
    for (int k = 3; k <= 9; ++k) EXPECT_TRUE(Empty(checks, k, row)) << k << " " << row;
    if (row > 8) {
      EXPECT_TRUE(Empty(checks, 2, row)) << row;
    }
  }
  EXPECT_EQ(checks.DisplayText(2, 4), "SLO");
  EXPECT_FALSE(Empty(checks, 3, 4));
  EXPECT_NE(checks.Note().find(": 3"), std::string::npos) << checks.Note();
  MutablePushoverResults()[2].image.evaluation.totalWeight = 1;
  EXPECT_EQ(checks.Note(), "");
}

// A run not evaluated because its equivalent bilinear is not one: the note
// under the checks says so with the limit state, told from the record
// alone, and apart from the runs not evaluated for another reason. Run 3
// started from zero with SLO at point 4, on the zero branch (no yield
// force); run 5 stopped before its end.
TEST_F(PushoverGrids, ARunWithoutARealBilinearIsNamedWithItsLimitState) {
  ProjectParametersRecord& p = ProjectParameters;
  p.viscousDamping = 5;
  p.crackReductionSLV = 100;
  p.rotationReductionSLV = 75;
  for (int i = 0; i < 4; ++i) {
    p.spectrumPeriods[6 * i] = 15;
    p.spectrumPeriods[6 * i + 1] = 45;
    p.spectrumPeriods[6 * i + 2] = 190;
    p.groundAcceleration[2 * i] = 250;
    p.ssHorizontal[i] = p.stHorizontal[i] = 100;
    p.foStar[i] = 250;
  }
  PushoverRecordImage& r = MutablePushoverResults()[2].image;
  r.evaluation = PushoverEvaluation{};
  for (int j = 0; j <= 5; ++j) r.points[j][PointLoadFactor] = r.points[j][PointDisplacement] = 0;
  r.sloStep = 4;
  r.sldStep = 7;
  r.slvStep = 13;
  MutablePushoverResults()[4].image.evaluation = PushoverEvaluation{};
  MutablePushoverResults()[4].image.endState = EndRunFailed;
  TgrPsh checks;
  EXPECT_EQ(checks.DisplayText(2, 8), "non valutata");
  EXPECT_EQ(Cp1252ToUtf8(checks.Note()),
            "Analisi non valutate, senza risultati di verifica (valori fuori dai limiti dei risultati o analisi "
            "interrotta): 5; Analisi non valutate, sistema bilineare equivalente non definito (forza di "
            "snervamento, spostamento di snervamento o capacità di spostamento non positivi): 3 (SLO)");
}

TEST_F(PushoverGrids, PointsOfTheCurrentCurve) {
  Flux.SetCurrent(SelectionCurvePage, 2);
  Flux.SetCurrent(SelectionPushoverCurve, 4);  // record 11: 90° L, +5 cm
  TgrEqp g;
  // No span of this building asks for the sliding check: the note under the
  // table says that the "cd" column holds no result; the caption names the run.
  EXPECT_EQ(g.Caption(), "Curva Pushover - dir. 90\xB0 L");
  EXPECT_EQ(g.Note(), "cd nullo: nessuna campata con verifica a scorrimento assegnata");
  ASSERT_EQ(g.RowCount(), 16);
  EXPECT_EQ(g.SelectedRow(), 0);
  // Point 8 (row 7): u = 3 cm on the hardening branch, 0.30 + 0.02 (3 - 1.5) =
  // 0.33 g; SLD drift 3 / 1.4, yield ratio 3 - 0.5, ultimate (3 - 1.5) / 8.5.
  EXPECT_EQ(g.Cell(0, 7).value.ToInt(), 8);
  EXPECT_NEAR(Real(g, 1, 7), 0.33, 1e-6);
  EXPECT_NEAR(Real(g, 2, 7), 3.0, 1e-6);
  EXPECT_NEAR(Real(g, 3, 7), 3.0 / 1.4, 5e-5);  // cells keep 4 decimals
  EXPECT_NEAR(Real(g, 4, 7), 2.5, 1e-6);
  EXPECT_NEAR(Real(g, 5, 7), 1.5 / 8.5, 5e-5);
  // Next: the following curve of the page.
  EXPECT_EQ(g.NextItem(), 1);
  EXPECT_EQ(Flux.curvePage, 2);
  EXPECT_EQ(Flux.curve, 5);
  // A curve past the records gives no row.
  KeepRecords(10);
  g.Reload();
  EXPECT_TRUE(g.EmptyTable());
  EXPECT_EQ(g.Caption(), "Curva Pushover - dir. ");
  EXPECT_EQ(g.Note(), "");
}

// A run that kept no point (stopped at its first): the points grid has no
// row, and the note in place of the empty one says so, whatever the
// sliding check; the next run, with its points, has the note of the "cd"
// column again. The empty grey row stood without a word.
TEST_F(PushoverGrids, ARunThatKeptNoPointSaysSoUnderTheEmptyPointsGrid) {
  PushoverRecordImage& r = MutablePushoverResults()[0].image;
  r.evaluation = PushoverEvaluation{};
  r.endState = EndRunFailed;
  r.pointCount = 0;
  r.sloStep = r.sldStep = r.slvStep = -1;
  TgrEqp g;
  EXPECT_EQ(g.Caption(), "Curva Pushover - dir. 0\xB0 C");
  EXPECT_TRUE(g.EmptyTable());
  EXPECT_EQ(g.Note(), "Nessun punto registrato");
  EXPECT_EQ(g.NextItem(), 1);
  g.Reload();
  EXPECT_EQ(g.RowCount(), 16);
  EXPECT_EQ(g.Note(), "cd nullo: nessuna campata con verifica a scorrimento assegnata");
}

}  // namespace
