// The pushover tables of the report: the settings, the summary of the
// checks and the factors, the results and the checks of every run, on run
// records filled by hand as the pushover and its evaluation store them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "report/chapters/pushover_elements.h"
#include "tests/report/report_rows.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_folder.h"

namespace pushover_tables_test {

// A record as a run and its evaluation leave it: direction, distribution (0
// constant, 2 linear), eccentricity; the mass in kg tells the records apart
// (the evaluation writes it into its block too).
cNolinRiks Run(int direction, int distribution, int eccentricity, double weightKg) {
  cNolinRiks r(0);
  r.image.direction = static_cast<int16_t>(direction);
  r.image.distribution = static_cast<int16_t>(distribution);
  r.image.eccentricity = static_cast<int16_t>(eccentricity);
  r.image.totalWeight = r.image.evaluation.totalWeight = weightKg;
  r.image.resultantHeight = 450;  // cm
  return r;
}

// The records of the settings in run order: per eccentricity 0, +e, -e, per
// direction the constant run then the linear one; record i weighs
// 1000 (i + 1) kg, so that its mass reads i + 1 t.
void StoreRuns(int directions, int distribution, int eccentricity, int stored) {
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  records.clear();
  const int m = distribution == 2 ? 2 * directions : directions;
  for (int i = 0; i < stored; ++i) {
    const int k = i / m, j = i % m;
    const int e = k == 0 ? 0 : k == 1 ? eccentricity : -eccentricity;
    const int dir = (distribution == 2 ? j / 2 : j) * 360 / directions;
    const int dist = distribution == 2 ? 2 * (j % 2) : distribution == 1 ? 2 : 0;
    records.push_back(Run(dir, dist, e, 1000.0 * (i + 1)));
  }
}

void Settings(int directions, int distribution, int eccentricity, bool on) {
  ProjectParametersRecord& p = ProjectParameters;
  p.pushoverDirections = static_cast<int16_t>(directions);
  p.pushoverDistribution = static_cast<int16_t>(distribution);
  p.pushoverEccentricity = static_cast<int16_t>(eccentricity);
  p.pushoverEccentricityOn = on ? 1 : 0;
}

class PushoverTables : public ReportRowsTest {
 protected:
  void TearDown() override {
    FreePushoverResults();
    ReportRowsTest::TearDown();
  }
  RowsByTitle WriteRun(const char* name, int k) {
    ReportTableArgs args;
    args.run = k;
    return Write({name}, false, args);
  }
};

const char* kSettings = "Impostazioni generali per l'analisi pushover";
const char* kSummary = "Quadro riassuntivo delle verifiche pushover";
const char* kFactors = "Fattori di sovraresistenza e di struttura";
const char* const kStates[4] = {"SLO", "SLD", "SLV", "SLC"};

// 4 directions, both distributions, eccentricity 15: m = 2 x 4 = 8 runs per
// eccentricity, 24 records. The results table of k = 1 numbers its rows 1 to
// 8 and reads records 8 to 15 (masses 9 to 16 t); its checks table numbers
// the same runs 9 to 16 over all eccentricities, four rows each.
TEST_F(PushoverTables, RunsAreNumberedWithinAndAcrossTheEccentricities) {
  Settings(4, 2, 15, true);
  ProjectParameters.ductilityReductionFrames = 150;
  StoreRuns(4, 2, 15, 24);

  RowsByTitle settings = Write({"TablePushoverSettings"});
  const std::vector<std::string>& list = settings.rows[kSettings];
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[0], "Distribuzione accelerazioni sismiche sull'altezza:|Costante e Lineare");
  EXPECT_EQ(list[1], "Numero di direzioni angolari sismiche analizzate:|4");
  EXPECT_EQ(list[2], "Eccentricità addizionale considerate:|0   15   -15 cm");
  EXPECT_EQ(list[3], "Riduzione duttilità per elementi principali|1.50");
  EXPECT_EQ(settings.titles, (std::vector<std::string>{kSettings, kSummary, kFactors}));
  EXPECT_EQ(Steps("TablePushoverSettings"), 0);

  const char* endings[3] = {"ecc.0 cm", "ecc.15 cm", "ecc.-15 cm"};
  for (int k = 0; k < 3; ++k) {
    const RowsByTitle r = WriteRun("TablePushoverResults", k);
    ASSERT_EQ(r.titles.size(), 1u);
    EXPECT_EQ(r.titles[0], std::string("Risultati analisi pushover - ") + endings[k]);
  }
  EXPECT_EQ(Steps("TablePushoverResults"), 1);

  RowsByTitle results = WriteRun("TablePushoverResults", 1);
  const std::vector<std::string>& rows = results.rows["Risultati analisi pushover - ecc.15 cm"];
  ASSERT_EQ(rows.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const std::vector<std::string> c = SplitCells(rows[static_cast<size_t>(i)]);
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0], std::to_string(i + 1));
    // Record 8 + i: 1000 (9 + i) kg = 9 + i t; heq 450 cm = 4.50 m.
    EXPECT_EQ(c[2], std::to_string(9 + i) + ".00");
    EXPECT_EQ(c[3], "4.50");
    // Directions 0, 90, 180, 270, each constant then linear.
    EXPECT_EQ(c[1], std::to_string(i / 2 * 90) + (i % 2 ? "° L" : "° C"));
  }

  RowsByTitle checks = WriteRun("TablePushoverChecks", 1);
  const std::vector<std::string>& lines = checks.rows["Risultati verifica pushover - ecc.15 cm"];
  ASSERT_EQ(lines.size(), 32u);
  for (int i = 0; i < 8; ++i)
    for (int s = 0; s < 4; ++s) {
      const std::vector<std::string> c = SplitCells(lines[static_cast<size_t>(4 * i + s)]);
      ASSERT_EQ(c.size(), 12u);
      EXPECT_EQ(c[0], s == 0 ? std::to_string(9 + i) : "");
      EXPECT_EQ(c[3], kStates[s]);
    }
}

// Under the results of an eccentricity, one row names its runs at the step
// limit and one its runs stopped before their end (with the reason their
// records keep), by the rows' ids; an
// eccentricity whose runs all collapsed has nothing under its rows.
TEST_F(PushoverTables, RunsAtTheStepLimitAndFailedRunsAreNamedUnderTheirTable) {
  Settings(4, 2, 15, true);
  StoreRuns(4, 2, 15, 24);
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  records[9].image.endState = EndStepLimit;
  records[10].image.endState = EndStepLimit;
  records[15].image.endState = EndRunFailed;
  records[15].image.stopReason = StopPointValue + PointDisplacement;
  EXPECT_EQ(WriteRun("TablePushoverResults", 0).rows["Risultati analisi pushover - ecc.0 cm"].size(), 8u);
  const std::vector<std::string> rows = WriteRun("TablePushoverResults", 1).rows["Risultati analisi pushover - ecc.15 cm"];
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[8], "Analisi giunte al limite dei passi senza meccanismo di collasso: 2, 3");
  EXPECT_EQ(rows[9],
            "Analisi interrotte prima della fine, senza risultato, per spostamento di controllo (cm) oltre il limite "
            "dei risultati registrati: 8");
}

// Without the eccentricity (switch off, or on with 0) the list shows "0 cm".
TEST_F(PushoverTables, NoEccentricityListsZero) {
  for (const bool on : {false, true}) {
    Settings(4, 0, on ? 0 : 15, on);
    StoreRuns(4, 0, 0, 4);
    RowsByTitle settings = Write({"TablePushoverSettings"});
    EXPECT_EQ(settings.rows[kSettings][2], "Eccentricità addizionale considerate:|0 cm");
    EXPECT_EQ(settings.rows[kSettings][0], "Distribuzione accelerazioni sismiche sull'altezza:|Costante sull'altezza");
  }
}

// The values of a run and of its checks.
TEST_F(PushoverTables, ResultAndCheckValuesOfARun) {
  Settings(2, 0, 0, false);
  StoreRuns(2, 0, 0, 2);
  ProjectParameters.returnPeriod[SeismicSLV] = 475;
  PushoverRecordImage& a = MutablePushoverResults()[0].image;
  a.activeBeamHinges = 7;
  a.activeColumnHinges = 3;
  a.evaluation.firstYieldLoad = 0.30;                             // ae
  a.evaluation.limitStates[SeismicSLC].limitLoadFactor = 0.36;    // au
  a.evaluation.overstrengthBehaviourFactor = 3.6;
  a.evaluation.slcYieldAg = 0.125;
  LimitStateEvaluation& slv = a.evaluation.limitStates[SeismicSLV];
  slv.period = 0.634;
  slv.yieldForce = 0.2849;
  slv.displacementDemand = 4.26;
  slv.capacityDisplacement = 7.74;
  slv.ag = 0.25;
  slv.capacityAg = 0.4321;
  // The second run never left the elastic branch: ae 0.
  MutablePushoverResults()[1].image.evaluation.limitStates[SeismicSLC].limitLoadFactor = 0.2;

  const std::vector<std::string> rows = WriteRun("TablePushoverResults", 0).rows["Risultati analisi pushover - ecc.0 cm"];
  ASSERT_EQ(rows.size(), 2u);
  // au / ae = 0.36 / 0.30 = 1.20; fixed 6/2 throughout.
  EXPECT_EQ(rows[0], "1|0° C|1.00|4.50|7|3|0.30|0.36|1.20|3.60|0.13");
  EXPECT_EQ(SplitCells(rows[1])[8], "--");

  const std::vector<std::string> checks = WriteRun("TablePushoverChecks", 0).rows["Risultati verifica pushover - ecc.0 cm"];
  ASSERT_EQ(checks.size(), 8u);
  const std::vector<std::string> c = SplitCells(checks[2]);
  ASSERT_EQ(c.size(), 12u);
  // Te 0.634 s (8/2), ay 0.2849 g (8/2), Ud 4.26 and Uc 7.74 cm (8/1),
  // Pgad 0.25 and Pgac 0.4321 g (8/3), Trd the SLV return period 475 years.
  EXPECT_EQ(std::vector<std::string>(c.begin(), c.end() - 1),
            (std::vector<std::string>{"", "", "", "SLV", "0.63", "0.28", "4.3", "7.7", "0.250", "0.432", "475"}));
  EXPECT_EQ(SplitCells(checks[0])[2], "4.50");
}

// A run that was not evaluated (a run that stopped before its end, or one
// whose evaluation would leave what its record keeps: its block stays zero)
// is said so in the results and the checks, with no number of its zero
// block, and the summary is the evaluated run's alone; with no run evaluated
// the summary holds no number.
TEST_F(PushoverTables, ARunNotEvaluatedIsSaidSoAndLeftOutOfTheSummary) {
  Settings(2, 0, 0, false);
  StoreRuns(2, 0, 0, 2);
  PushoverEvaluation& a = MutablePushoverResults()[0].image.evaluation;
  a.firstYieldLoad = 0.30;
  a.limitStates[SeismicSLC].limitLoadFactor = 0.36;
  a.overstrengthBehaviourFactor = 3.6;
  a.ductilityBehaviourFactor = 2.5;
  for (LimitStateEvaluation& e : a.limitStates) {
    e.ag = 0.25;
    e.capacityAg = 0.40;
    e.displacementDemand = 2.0;
    e.capacityDisplacement = 3.0;
  }
  MutablePushoverResults()[1].image.evaluation = PushoverEvaluation{};

  const std::vector<std::string> rows = WriteRun("TablePushoverResults", 0).rows["Risultati analisi pushover - ecc.0 cm"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "1|0° C|1.00|4.50|0|0|0.30|0.36|1.20|3.60|0.00");
  EXPECT_EQ(rows[1], "2|180° C|2.00|4.50|0|0|non valutata|--|--|--|--");

  const std::vector<std::string> checks = WriteRun("TablePushoverChecks", 0).rows["Risultati verifica pushover - ecc.0 cm"];
  ASSERT_EQ(checks.size(), 5u);
  EXPECT_EQ(checks[4], "2|180° C|4.50|--|non valutata|||||||");

  RowsByTitle list = Write({"TablePushoverSettings"});
  const std::vector<std::string>& s = list.rows[kSummary];
  ASSERT_GE(s.size(), 9u);
  // Run 1's values; run 2's zeros would have made every minimum 0.
  EXPECT_EQ(s[4], "Capacità di Pga normalizzata per suolo di classe A [g]|0.400|0.400|0.400|0.400");
  EXPECT_EQ(s[8], "Rapporto di duttilità (spostamenti): capacita/domanda|1.500|1.500|1.500|1.500");
  EXPECT_EQ(list.rows[kFactors], (std::vector<std::string>{
                                     "Rapporto di sovraresistenza minimo|1.200",
                                     "Fattore di struttura valutato in funzione della sovraresistenza|3.600",
                                     "Fattore di struttura valutato in funzione della verifica di duttilità|2.500"}));

  MutablePushoverResults()[0].image.evaluation = PushoverEvaluation{};
  list = Write({"TablePushoverSettings"});
  for (const std::string& row : list.rows[kSummary]) {
    SCOPED_TRACE(row);
    if (row.rfind("Valore|", 0) == 0) continue;
    EXPECT_EQ(row.find_first_of("0123456789"), std::string::npos);
  }
  for (const std::string& row : list.rows[kFactors]) EXPECT_EQ(row.find_first_of("0123456789"), std::string::npos) << row;
}

// A capacity return period beyond the hazard curve's last period (2475
// years) prints ">2475", in the checks and in the summary; 2475 prints as
// it is.
TEST_F(PushoverTables, ReturnPeriodsBeyondTheHazardCurve) {
  // The hazard table the build puts beside the executables.
  const std::string savedFolder = ProgramFolder;
  ProgramFolder = TestBuildDir() + "/";
  struct Restore {
    std::string folder;
    ~Restore() { ProgramFolder = folder; }
  } restore{savedFolder};
  ProjectParameters.designCode = 0;
  ProjectParameters.seismicZone = 2;
  ProjectParameters.siteFromCoordinates = 0;
  // The capacity (g) of the 2475-year acceleration of zone 2, 0.461 g (a
  // hair above it, as the return period reads whole thousandths), and the
  // first whole thousandth whose return period lies beyond.
  const double at2475 = 0.461 + 1e-7;
  ASSERT_EQ(ReturnPeriodOfCapacity(at2475), 2475);
  double above = -1;
  int aboveYears = 0;
  for (int c = 462; c < 2000 && above < 0; ++c) {
    const int years = ReturnPeriodOfCapacity(c * 0.001 + 1e-7);
    if (years > 2475) above = c * 0.001 + 1e-7, aboveYears = years;
  }
  ASSERT_GT(above, 0);
  ASSERT_GT(aboveYears, 2475);
  Settings(2, 0, 0, false);
  StoreRuns(2, 0, 0, 2);
  for (int s = 0; s < 4; ++s) {
    MutablePushoverResults()[0].image.evaluation.limitStates[s].capacityAg = at2475;
    MutablePushoverResults()[1].image.evaluation.limitStates[s].capacityAg = s == 3 ? above : at2475;
  }
  const std::vector<std::string> checks = WriteRun("TablePushoverChecks", 0).rows["Risultati verifica pushover - ecc.0 cm"];
  ASSERT_EQ(checks.size(), 8u);
  EXPECT_EQ(SplitCells(checks[3])[11], "2475");
  EXPECT_EQ(SplitCells(checks[7])[11], ">2475");
  // The summary takes the smallest capacity of each limit state: 2475 years
  // everywhere but SLC, where both runs hold the larger capacity.
  for (int s = 0; s < 4; ++s) MutablePushoverResults()[0].image.evaluation.limitStates[s].capacityAg = above;
  RowsByTitle summary = Write({"TablePushoverSettings"});
  EXPECT_EQ(summary.rows[kSummary][6], "Capacità in termini di periodo di ritorno [anni]|2475|2475|2475|>2475");
}

// What the reader keeps, the report prints within its field: records at the
// edges of what a stored record holds (each kept, no fault) print every
// value without the mark of a value beyond its field. Capacity over demand
// ag 32.767 / 0.001 = 32,767 (the demand ag is the project's, in
// thousandths: 10^-300 g, which printed "99999999.999!", is refused); au/ae
// 10^6, as are q_r and pga_r (printed with seven figures in the run table:
// "999999.99!" before); the summary's smallest ratios start from 9999.
TEST_F(PushoverTables, WhatTheReaderKeepsPrintsWithinItsField) {
  Settings(2, 0, 0, false);
  StoreRuns(2, 0, 0, 2);
  for (int k = 0; k < 2; ++k) {
    PushoverEvaluation& e = MutablePushoverResults()[static_cast<size_t>(k)].image.evaluation;
    e.firstYieldLoad = 1e-6;  // ae
    e.limitStates[SeismicSLC].limitLoadFactor = 1.0;  // au = 10^6 ae
    e.overstrengthBehaviourFactor = 1e6;
    e.slcYieldAg = -1e6;
    e.ductilityBehaviourFactor = 9;
    for (LimitStateEvaluation& l : e.limitStates) {
      l.period = kPushoverStoredPeriodLimit;
      l.yieldForce = 1e6;
      l.yieldDisplacement = 1e6;
      l.displacementDemand = 1;
      l.capacityDisplacement = 1e6;
      l.ag = 0.001;
      l.capacityAg = 32.767;
      l.spectralShape = 25.25 / 32.767;
    }
  }
  for (size_t k = 0; k < 2; ++k) ASSERT_EQ(PushoverRecordFaults(PushoverResults()[k], static_cast<int>(k)), 0) << k;

  RowsByTitle list = Write({"TablePushoverSettings"});
  const std::vector<std::string>& s = list.rows[kSummary];
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s[7], "Rapporto di Pga: capacita/domanda|32767.000|32767.000|32767.000|32767.000");
  // The smallest over the runs, from 9999.
  EXPECT_EQ(s[8], "Rapporto di duttilità (spostamenti): capacita/domanda|9999.000|9999.000|9999.000|9999.000");
  EXPECT_EQ(list.rows[kFactors][0], "Rapporto di sovraresistenza minimo|9999.000");
  const std::vector<std::string> rows = WriteRun("TablePushoverResults", 0).rows["Risultati analisi pushover - ecc.0 cm"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "1|0° C|1.00|4.50|0|0|0.00|1.00|1000000.00|1000000.00|-1000000.00");
  const std::vector<std::string> checks = WriteRun("TablePushoverChecks", 0).rows["Risultati verifica pushover - ecc.0 cm"];
  ASSERT_EQ(checks.size(), 8u);
  const std::vector<std::string> slo = SplitCells(checks[0]);
  ASSERT_EQ(slo.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(slo.begin() + 4, slo.begin() + 10),
            (std::vector<std::string>{"2006.10", "1000000.00", "1.0", "1000000.0", "0.001", "32.767"}));
  const std::vector<std::string>& factors = list.rows[kFactors];
  for (const std::vector<std::string>* table : {&s, &factors, &rows, &checks})
    for (const std::string& row : *table) EXPECT_EQ(row.find_first_of("!*"), std::string::npos) << row;

  // A demand ag below the thousandth does not reach the report: the reader
  // refuses it.
  MutablePushoverResults()[1].image.evaluation.limitStates[SeismicSLV].ag = 1e-300;
  EXPECT_EQ(PushoverRecordFaults(PushoverResults()[1], 1), 1);
}

// The summary: demand PGA 0.25 g with S_S 1.20 and S_T 1.00 gives 0.25 x
// 1.20 x 1.00 = 0.300 g on the site's soil; the capacity/demand ratio of
// PGA 0.40 / 0.25 = 1.600; a demand of 0 has no ratio.
TEST_F(PushoverTables, SummaryOfTheChecksAndFactors) {
  // The hazard table the build puts beside the executables: the return
  // periods of the capacity are given, with no note.
  const std::string savedFolder = ProgramFolder;
  ProgramFolder = TestBuildDir() + "/";
  struct Restore {
    std::string folder;
    ~Restore() { ProgramFolder = folder; }
  } restore{savedFolder};
  Settings(2, 0, 0, false);
  StoreRuns(2, 0, 0, 2);
  ProjectParametersRecord& p = ProjectParameters;
  const int returnPeriods[4] = {30, 50, 475, 975};
  for (int s = 0; s < 4; ++s) {
    p.ssHorizontal[s] = 120;
    p.stHorizontal[s] = 100;
    p.returnPeriod[s] = static_cast<int16_t>(returnPeriods[s]);
  }
  p.stHorizontal[SeismicSLC] = 110;
  const double capacity[2] = {0.40, 0.45};
  for (int r = 0; r < 2; ++r) {
    PushoverEvaluation& ev = MutablePushoverResults()[static_cast<size_t>(r)].image.evaluation;
    for (int s = 0; s < 4; ++s) {
      ev.limitStates[s].ag = s == SeismicSLD ? 0.0 : 0.25;
      ev.limitStates[s].capacityAg = capacity[r];
      ev.limitStates[s].displacementDemand = 2.0;
      ev.limitStates[s].capacityDisplacement = r == 0 ? 3.0 : 5.0;
    }
    ev.firstYieldLoad = 0.30;
    ev.limitStates[SeismicSLC].limitLoadFactor = r == 0 ? 0.36 : 0.33;
    ev.overstrengthBehaviourFactor = r == 0 ? 3.6 : 3.3;
    ev.ductilityBehaviourFactor = r == 0 ? 2.5 : 2.9;
  }
  RowsByTitle list = Write({"TablePushoverSettings"});
  const std::vector<std::string>& s = list.rows[kSummary];
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s[0], "Valore|SLO|SLD|SLV|SLC");
  // SLC: S_T 1.10, 0.25 x 1.20 x 1.10 = 0.330.
  EXPECT_EQ(s[1], "Domanda di Pga [g]|0.300|0.000|0.300|0.330");
  // The least capacity 0.40: 0.40 x 1.20 = 0.480, x 1.10 = 0.528.
  EXPECT_EQ(s[2], "Capacità di Pga [g]|0.480|0.480|0.480|0.528");
  EXPECT_EQ(s[3], "Domanda di Pga  normalizzata per suolo di classe A [g]|0.250|0.000|0.250|0.250");
  EXPECT_EQ(s[4], "Capacità di Pga normalizzata per suolo di classe A [g]|0.400|0.400|0.400|0.400");
  EXPECT_EQ(s[5], "Domanda in termini di periodo di ritorno [anni]|30|50|475|975");
  EXPECT_EQ(s[7], "Rapporto di Pga: capacita/domanda|1.600|--|1.600|1.600");
  // The least Uc / Ud: 3.0 / 2.0.
  EXPECT_EQ(s[8], "Rapporto di duttilità (spostamenti): capacita/domanda|1.500|1.500|1.500|1.500");
  // Overstrength au / ae: min(0.36, 0.33) / 0.30 = 1.100; the least q of
  // each kind.
  EXPECT_EQ(list.rows[kFactors], (std::vector<std::string>{
                                     "Rapporto di sovraresistenza minimo|1.100",
                                     "Fattore di struttura valutato in funzione della sovraresistenza|3.300",
                                     "Fattore di struttura valutato in funzione della verifica di duttilità|2.500"}));
}

// Without the hazard table beside the program the return periods of the
// capacity cannot be had (ReturnPeriodOfCapacity gives 0, which printed as
// a return period of 0 years): "n.d." in the summary and the checks, and a
// line of the summary says why. A site outside the table's grid says so.
TEST_F(PushoverTables, WithoutTheHazardTableTheCapacityReturnPeriodsAreSaidMissing) {
  const std::filesystem::path empty = FreshTestFolder("pelsar-no-hazard-table");
  const std::string savedFolder = ProgramFolder;
  ProgramFolder = empty.string() + "/";
  struct Restore {
    std::string folder;
    std::filesystem::path dir;
    ~Restore() {
      ProgramFolder = folder;
      std::filesystem::remove_all(dir);
    }
  } restore{savedFolder, empty};
  ProjectParameters.seismicZone = 2;
  ProjectParameters.siteFromCoordinates = 0;
  Settings(2, 0, 0, false);
  StoreRuns(2, 0, 0, 2);
  for (cNolinRiks& r : MutablePushoverResults())
    for (LimitStateEvaluation& e : r.image.evaluation.limitStates) e.capacityAg = 0.3;
  ASSERT_EQ(CapacityHazardCurve(), HazardCurveNoTable);
  RowsByTitle list = Write({"TablePushoverSettings"});
  const std::vector<std::string>& s = list.rows[kSummary];
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[6], "Capacità in termini di periodo di ritorno [anni]|n.d.|n.d.|n.d.|n.d.");
  EXPECT_EQ(s[9], "Periodi di ritorno della capacità non calcolati (n.d.): tabella di pericolosità sismica non "
                  "disponibile||||");
  const std::vector<std::string> checks = WriteRun("TablePushoverChecks", 0).rows["Risultati verifica pushover - ecc.0 cm"];
  ASSERT_EQ(checks.size(), 8u);
  for (const std::string& row : checks) EXPECT_EQ(SplitCells(row)[11], "n.d.") << row;

  // The table where it belongs, the site far outside Italy.
  std::filesystem::copy_file(TestBuildDir() + "/TabellaSismica08.res", empty / "TabellaSismica08.res");
  ProjectParameters.siteFromCoordinates = 1;
  ProjectParameters.longitude = 100000;
  ProjectParameters.latitude = 10000;
  ASSERT_EQ(CapacityHazardCurve(), HazardCurveSiteOutside);
  list = Write({"TablePushoverSettings"});
  ASSERT_EQ(list.rows[kSummary].size(), 10u);
  EXPECT_EQ(list.rows[kSummary][9], "Periodi di ritorno della capacità non calcolati (n.d.): sito fuori dal reticolo "
                                    "di pericolosità sismica||||");
  // Within the grid (zone 2's own record): given, no note.
  ProjectParameters.siteFromCoordinates = 0;
  ASSERT_EQ(CapacityHazardCurve(), HazardCurveAvailable);
  list = Write({"TablePushoverSettings"});
  ASSERT_EQ(list.rows[kSummary].size(), 9u);
  EXPECT_EQ(SplitCells(list.rows[kSummary][6])[1].find("n.d."), std::string::npos);
}

// Once the runs are evaluated (state byte 10), a summary that leaves runs out
// says so under its rows: a line that it does, then the runs and why, named
// over all the runs (run 4 is the second of the table of +e, which names it
// 2); the values are those of the other runs. With every run evaluated it
// prints as before, nine rows.
TEST_F(PushoverTables, TheSummarySaysWhichRunsItLeavesOut) {
  Settings(2, 0, 5, true);
  StoreRuns(2, 0, 5, 6);
  for (cNolinRiks& r : MutablePushoverResults()) {
    PushoverEvaluation& ev = r.image.evaluation;
    ev.firstYieldLoad = 0.30;
    ev.limitStates[SeismicSLC].limitLoadFactor = 0.36;
    for (LimitStateEvaluation& e : ev.limitStates) {
      e.ag = 0.25;
      e.capacityAg = 0.40;
      e.displacementDemand = 2.0;
      e.capacityDisplacement = 3.0;
    }
  }
  MutablePushoverResults()[3].image.evaluation = PushoverEvaluation{};
  MutablePushoverResults()[3].image.endState = EndRunFailed;
  ProjectStateFlags.flag[FlagPushoverCurves] = 1;
  RowsByTitle list = Write({"TablePushoverSettings"});
  const std::vector<std::string>& s = list.rows[kSummary];
  ASSERT_EQ(s.size(), 11u);
  EXPECT_EQ(s[4], "Capacità di Pga normalizzata per suolo di classe A [g]|0.400|0.400|0.400|0.400");
  EXPECT_EQ(s[9], "Il quadro riassuntivo non tiene conto delle analisi non valutate (numerate da 1 su tutte le "
                  "analisi, come nei messaggi):||||");
  EXPECT_EQ(s[10], "Analisi non valutate, senza risultati di verifica (valori fuori dai limiti dei risultati o "
                   "analisi interrotta): 4||||");
  const std::vector<std::string> checks = WriteRun("TablePushoverChecks", 1).rows["Risultati verifica pushover - ecc.5 cm"];
  ASSERT_FALSE(checks.empty());
  EXPECT_EQ(checks.back(), "Analisi non valutate, senza risultati di verifica (valori fuori dai limiti dei risultati "
                           "o analisi interrotta): 2");
  MutablePushoverResults()[3] = MutablePushoverResults()[2];
  list = Write({"TablePushoverSettings"});
  EXPECT_EQ(list.rows[kSummary].size(), 9u);
  ProjectStateFlags.flag[FlagPushoverCurves] = 0;
}

// With no run the summary has nothing to show: "--" in every value cell,
// not its start values.
TEST_F(PushoverTables, NoRunShowsDashes) {
  Settings(4, 2, 0, false);
  MutablePushoverResults().clear();
  RowsByTitle list = Write({"TablePushoverSettings"});
  const std::vector<std::string>& s = list.rows[kSummary];
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s[0], "Valore|SLO|SLD|SLV|SLC");
  for (size_t i = 1; i < s.size(); ++i) {
    const std::vector<std::string> c = SplitCells(s[i]);
    ASSERT_EQ(c.size(), 5u);
    for (size_t j = 1; j < 5; ++j) EXPECT_EQ(c[j], "--") << s[i];
  }
  for (const std::string& row : list.rows[kFactors]) EXPECT_EQ(SplitCells(row)[1], "--") << row;
  EXPECT_TRUE(WriteRun("TablePushoverResults", 0).rows.empty());
}

// 20 directions, both distributions and the eccentricity: 40 runs per
// eccentricity, 120 in all, of which a file stores at most 96. Each table
// lists the stored runs only: 40, 40 and 16.
TEST_F(PushoverTables, MoreRunsThanStoredListOnlyTheStoredOnes) {
  Settings(20, 2, 5, true);
  StoreRuns(20, 2, 5, 96);
  EXPECT_EQ(ReportPushoverRunsPerEccentricity(), 40);
  EXPECT_EQ(ReportPushoverEngagedRuns(), 96);
  const size_t expected[3] = {40, 40, 16};
  for (int k = 0; k < 3; ++k) {
    RowsByTitle results = WriteRun("TablePushoverResults", k);
    RowsByTitle checks = WriteRun("TablePushoverChecks", k);
    ASSERT_EQ(results.titles.size(), 1u);
    ASSERT_EQ(checks.titles.size(), 1u);
    EXPECT_EQ(results.rows[results.titles[0]].size(), expected[k]);
    const std::vector<std::string>& lines = checks.rows[checks.titles[0]];
    ASSERT_EQ(lines.size(), 4 * expected[k]);
    EXPECT_EQ(SplitCells(lines.back())[0], "");
    EXPECT_EQ(SplitCells(lines[lines.size() - 4])[0], std::to_string(40 * k + expected[k]));
  }
  // Fewer records than one eccentricity's runs: the rest of the table waits.
  StoreRuns(20, 2, 5, 30);
  EXPECT_EQ(ReportPushoverEngagedRuns(), 30);
  EXPECT_EQ(WriteRun("TablePushoverResults", 0).rows["Risultati analisi pushover - ecc.0 cm"].size(), 30u);
  EXPECT_TRUE(WriteRun("TablePushoverResults", 1).rows.empty());
}

TEST_F(PushoverTables, LegendsAsTheRulesGiveThem) {
  RowsByTitle legends = Write({"LegendPushoverResults", "LegendPushoverChecks"}, true);
  EXPECT_EQ(legends.titles, (std::vector<std::string>{"Analisi Pushover", "Verifica Pushover"}));
  const std::vector<std::string>& results = legends.rows["Analisi Pushover"];
  ASSERT_EQ(results.size(), 12u);
  EXPECT_EQ(results[1], "dir|Direzione angolare del sisma (antioraria rispetto x)|°");
  EXPECT_EQ(results[2], "  |Distribuzione accelerazioni (Costante/Lineare)|C/D");
  EXPECT_EQ(results[5], "trv|Numero di travi plasticizzate|");
  const std::vector<std::string>& checks = legends.rows["Verifica Pushover"];
  ASSERT_EQ(checks.size(), 12u);
  EXPECT_EQ(checks[3], "hs|Altezza della risultante sismica dallo spiccato|m");
  EXPECT_EQ(checks[11], "Trc|Capacità  in termini di periodo di ritorno|anni");
}

}  // namespace pushover_tables_test
