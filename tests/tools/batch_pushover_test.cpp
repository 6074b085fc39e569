// pelsar-batch pushover on buildings the program saved and designed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "platform/text.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"

namespace {

class BatchPushover : public BatchFolderTest {
 protected:
  void TearDown() override {
    FreePushoverResults();
    BatchFolderTest::TearDown();
  }
};

// The generated 3 x 2 x 3 grid with slabs, designed, pushed in 4 directions
// with both distributions: 8 runs in order, every value finite, the plan
// symmetric about x so that 0 and 180 degrees peak alike; OUT reopens with
// the 8 records.
TEST_F(BatchPushover, ADesignedGridPushesInEveryDirection) {
  MakeGridBuilding(3, 2, 3);
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  std::string out;
  ASSERT_EQ(Batch("design grid.pel designed.pel --beams --columns", out), 0) << out;
  ASSERT_EQ(Batch("pushover designed.pel pushed.pel --directions 4 --distribution 2", out), 0) << Errors();
  EXPECT_EQ(out.rfind("runs 8\n", 0), 0u) << out.substr(0, 200);
  EXPECT_EQ(out.find("nan"), std::string::npos);
  EXPECT_EQ(out.find("inf"), std::string::npos);
  const std::vector<std::string> runs = BatchLines(out, "run ");
  ASSERT_EQ(runs.size(), 8u);
  const char* distributions[2] = {"constant", "linear"};
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i]);
    EXPECT_EQ(BatchValue(runs[i], "run"), static_cast<double>(i + 1));
    EXPECT_EQ(BatchValue(runs[i], "dir_deg"), 90.0 * static_cast<double>(i / 2));
    EXPECT_NE(runs[i].find(std::string("distribution ") + distributions[i % 2]), std::string::npos);
    EXPECT_GT(BatchValue(runs[i], "peak_g"), 0.0);
    EXPECT_GE(BatchValue(runs[i], "peak_g"), BatchValue(runs[i], "first_yield_g"));
    const double points = BatchValue(runs[i], "points");
    EXPECT_EQ(BatchLines(out, "point " + std::to_string(i + 1) + " ").size(), static_cast<size_t>(points));
    EXPECT_NE(BatchValue(runs[i], "end_state"), 1.0);
  }
  for (int d = 0; d < 2; ++d) {
    const double at0 = BatchValue(runs[static_cast<size_t>(d)], "peak_g");
    const double at180 = BatchValue(runs[static_cast<size_t>(4 + d)], "peak_g");
    EXPECT_NEAR(at180, at0, 0.01 * at0);
  }
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("pushed.pel")));
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  ASSERT_EQ(PushoverResults().size(), 8u);
  EXPECT_NEAR(PushoverResults()[2].image.peakFactor, BatchValue(runs[2], "peak_g"), 1e-6);
}

// A building without designs is designed first; wrong options and an
// unreadable IN are refused with 2.
TEST_F(BatchPushover, DesignsAreMadeWhenMissingAndWrongInputIsRefused) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Building->Save(1, Path("small.pel")));
  std::string out;
  EXPECT_EQ(Batch("pushover small.pel pushed.pel --directions 20", out), 2);
  EXPECT_EQ(Batch("pushover small.pel pushed.pel --distribution 3", out), 2);
  // The panel's range of the eccentricity, 0..999 cm: 32767 ran its runs for minutes.
  EXPECT_EQ(Batch("pushover small.pel pushed.pel --eccentricity 1000", out), 2);
  EXPECT_EQ(Batch("pushover small.pel pushed.pel --eccentricity 32767", out), 2);
  EXPECT_EQ(Batch("pushover small.pel pushed.pel --eccentricity -1", out), 2);
  EXPECT_EQ(Batch("pushover missing.pel pushed.pel", out), 2);
  EXPECT_EQ(Batch("pushover small.pel pushed.pel --directions 2 --distribution 0 --eccentricity 5", out), 0) << Errors();
  // Two directions, one distribution, three eccentricity passes.
  EXPECT_EQ(out.rfind("runs 6\n", 0), 0u);
  const std::vector<std::string> runs = BatchLines(out, "run ");
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(BatchValue(runs[2], "ecc_cm"), 5.0);
  EXPECT_EQ(BatchValue(runs[4], "ecc_cm"), -5.0);
}

// Runs that stop before their end (pushover_regressions/): the palazzina
// with every slab at -32,000 kg/m2, whose steps stop converging at the
// origin and used to spend the whole budget of 1,024 points. A failed run
// keeps the points before the stop and says so after its points and on
// standard error, naming the point as the grid of the points numbers it
// (from 1): the first one the record does not keep (points + 1), or the last
// one it keeps (points) where the point of the stopping step stays; the
// others stand; OUT reopens with every record whole, and the note under a
// table of its runs still says why they stopped (the messages are not
// saved). Exit 1 when no run is usable, 3 when some are. (The seismic test
// building with level 1 at 8,000 and at 5,000 cm stopped its runs here too,
// at a collapse point moved off its curve past what the record keeps: they
// end on their curves now: RunsBelowTheirShareBeforeTheCollapseTestEndAtTheirLastPoint.)
TEST_F(BatchPushover, RunsThatCannotGoOnEndFailedAndReopenWhole) {
  struct Case {
    const char* file;
    int exit;
    unsigned failed;     // bit k: run k + 1
    int points;          // points kept by a failed run
    int named;           // the point its message names
    const char* reason;  // on standard error, after the point
    const char* unevaluated;  // the runs that stand but hold no evaluation
    const char* note;    // under the table of the runs, before their list
  };
  const Case cases[] = {
      {"slab-loads-at-minus-32000-steps-stop-converging-at-the-origin.txt", 1, 0xFF, 40, 40,
       ", l'ultimo registrato: 32 passi di fila senza equilibrio", "",
       "Analisi interrotte prima della fine, senza risultato, per passi di fila senza equilibrio vicino "
       "all'origine della curva: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string in = TestSourceDir() + "/tests/fuzz/pushover_regressions/" + c.file;
    std::string out;
    ASSERT_EQ(Batch("pushover '" + in + "' pushed.pel", out), c.exit) << Errors();
    std::string failedList;
    for (size_t k = 0; k < 8; ++k) {
      const std::string number = std::to_string(k + 1);
      const bool failed = (c.failed >> k) & 1u;
      const std::vector<std::string> lines = BatchLines(out, "run " + number + " ");
      ASSERT_EQ(lines.size(), failed ? 2u : 1u) << number;
      SCOPED_TRACE(lines[0]);
      EXPECT_EQ(BatchValue(lines[0], "end_state"), failed ? EndRunFailed : EndCollapseTest);
      const size_t points = BatchLines(out, "point " + number + " ").size();
      EXPECT_EQ(BatchValue(lines[0], "points"), static_cast<double>(points));
      const std::string at = c.named > c.points ? " interrotta al punto " : " interrotta dopo il punto ";
      const bool said = Errors().find("Analisi pushover " + number + at + std::to_string(c.named) + c.reason) !=
                        std::string::npos;
      EXPECT_EQ(said, failed) << Errors();
      if (!failed) continue;
      EXPECT_EQ(lines[1], "run " + number + " failed");
      EXPECT_EQ(points, static_cast<size_t>(c.points));
      failedList += (failedList.empty() ? "" : ", ") + number;
    }
    EXPECT_NE(Errors().find("analisi interrotte prima della fine, senza risultato: " + failedList + "\n"),
              std::string::npos)
        << Errors();
    EXPECT_EQ(Errors().find("analisi non valutate, senza risultato: " + std::string(c.unevaluated) + "\n") !=
                  std::string::npos,
              *c.unevaluated != 0)
        << Errors();
    EXPECT_EQ(Errors().find("nessuna analisi pushover utilizzabile") != std::string::npos, c.exit == 1);
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path("pushed.pel")));
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
    ASSERT_EQ(PushoverResults().size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
      const cNolinRiks& r = PushoverResults()[k];
      EXPECT_EQ(PushoverRecordFaults(r, static_cast<int>(k)), 0) << k;
      EXPECT_EQ(r.image.endState, (c.failed >> k) & 1u ? EndRunFailed : EndCollapseTest) << k;
    }
    const std::vector<std::string> notes = PushoverRunEndNotes(0, 8);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], c.note + failedList);
    // The summary leaves the stopped runs out, each said with why.
    std::vector<std::string> leftOut;
    for (size_t k = 0; k < 8; ++k)
      if ((c.failed >> k) & 1u) leftOut.push_back("summary left_out run " + std::to_string(k + 1) + " reason stopped");
    EXPECT_EQ(BatchLines(out, "summary left_out "), leftOut) << out;
  }
}

// The seismic test building with level 1 at 8,000 cm, and at 5,000 cm
// (pushover_regressions/): from its first yield at point 6 (0.055 g at 936
// cm, 8,000 cm) the load falls at point 8 to 0.0011 g, below 1 / 1.16 of the
// peak before the collapse test applies (from point 11). The collapse test
// moved the state along the last step, whose load barely changed, by a
// factor of hundreds of thousands: the control point went to -2.9e9 cm and
// every run stopped there (at 5,000 cm those along x; the others ended with
// evaluations beyond their records). Now each run ends at its point 11 as
// computed, a little past point 10 along its plateau and below the share,
// and says so on standard error; every run is evaluated and enters the
// summary: exit 0, nothing left out, OUT reopens with every record whole.
TEST_F(BatchPushover, RunsBelowTheirShareBeforeTheCollapseTestEndAtTheirLastPoint) {
  for (const char* file :
       {"level-1-at-8000-cm-collapse-point-beyond-the-record.txt", "level-1-at-5000-cm-runs-along-x-beyond-the-record.txt"}) {
    SCOPED_TRACE(file);
    const std::string in = TestSourceDir() + "/tests/fuzz/pushover_regressions/" + file;
    std::string out;
    ASSERT_EQ(Batch("pushover '" + in + "' pushed.pel", out), 0) << Errors();
    for (int k = 1; k <= 8; ++k) {
      const std::string number = std::to_string(k);
      SCOPED_TRACE(number);
      const std::vector<std::string> lines = BatchLines(out, "run " + number + " ");
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(BatchValue(lines[0], "end_state"), EndCollapseTest);
      const std::vector<std::string> points = BatchLines(out, "point " + number + " ");
      ASSERT_EQ(points.size(), 11u);
      const double share = 0.8620689655172414 * BatchValue(lines[0], "peak_g");
      for (size_t p = 7; p < 11; ++p) EXPECT_LT(BatchValue(points[p], "load_g"), share) << points[p];
      EXPECT_GE(BatchValue(points[6], "load_g"), share);
      // Along the plateau: ahead of point 10 by no more than point 10 went
      // past point 9, twice over.
      const double d8 = BatchValue(points[8], "disp_cm"), d9 = BatchValue(points[9], "disp_cm"),
                   d10 = BatchValue(points[10], "disp_cm");
      EXPECT_GT(d10, d9);
      EXPECT_LT(d10 - d9, 2 * (d9 - d8));
      EXPECT_NE(Errors().find("Analisi pushover " + number +
                              ": il moltiplicatore dei carichi \xC3\xA8 sceso sotto 1/1,16 del picco al punto 8, "
                              "prima che si applichi la verifica di collasso; l'analisi termina al punto 11, l'ultimo "
                              "calcolato, senza punto di collasso estrapolato\n"),
                std::string::npos)
          << Errors();
      EXPECT_EQ(BatchLines(out, "eval " + number + " ls ").size(), 4u);
    }
    EXPECT_EQ(BatchLines(out, "summary ls ").size(), 4u);
    EXPECT_TRUE(BatchLines(out, "summary left_out ").empty());
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path("pushed.pel")));
    ASSERT_EQ(PushoverResults().size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
      EXPECT_EQ(PushoverRecordFaults(PushoverResults()[k], static_cast<int>(k)), 0) << k;
      EXPECT_TRUE(PushoverRunEvaluated(PushoverResults()[k].image)) << k;
    }
  }
}

// The palazzina with a column moment and its slab loads at their grids'
// limits (pushover_regressions/): no run gives a real bilinear. Runs 1 and 2
// reach their SLV limit a step after a first yield near zero (5 x 10^-6 g),
// which was evaluated to a yield force of -0.000095 g and a yield
// displacement of -0.000077 cm at SLV, an overstrength q of 459,860 and an ag
// at the yield of 119,442 g; runs 3 to 8 have no yield force at SLO (the
// panel's summary showed capacity over demand ratios of -0.384 and -0.306;
// runs 7 and 8, whose q of millions left the record, were already not
// evaluated). Each is not evaluated, said so with its limit state in place
// of its evaluation and on standard error; no run is usable: exit 1. OUT
// reopens with every record whole and no evaluation, and what the reopened
// record keeps still tells why: the note under the checks, in the report
// too.
TEST_F(BatchPushover, RunsWithoutARealBilinearAreNotEvaluated) {
  const std::string in = TestSourceDir() +
                         "/tests/fuzz/pushover_regressions/"
                         "column-moment-and-slab-loads-at-their-limits-evaluated-to-a-q-of-millions.pel";
  std::string out;
  ASSERT_EQ(Batch("pushover '" + in + "' pushed.pel", out), 1) << Errors();
  const char* states[8] = {"SLV", "SLV", "SLO", "SLO", "SLO", "SLO", "SLO", "SLO"};
  std::string runs;
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    const std::string number = std::to_string(k);
    EXPECT_EQ(BatchLines(out, "eval " + number + " not evaluated").size(), 1u);
    EXPECT_EQ(BatchLines(out, "eval " + number + " ls ").size(), 0u);
    EXPECT_NE(Errors().find("Analisi pushover " + number +
                            " non valutata: il sistema bilineare equivalente non \xC3\xA8 definito (forza di "
                            "snervamento, spostamento di snervamento o capacit\xC3\xA0 di spostamento non positivi) "
                            "allo stato limite " +
                            states[k - 1] + "\n"),
              std::string::npos)
        << Errors();
    runs += (runs.empty() ? "" : ", ") + number + " (" + states[k - 1] + ")";
  }
  EXPECT_EQ(BatchLines(out, "summary not evaluated").size(), 1u);
  EXPECT_NE(Errors().find("analisi non valutate, senza risultato: 1, 2, 3, 4, 5, 6, 7, 8\n"), std::string::npos)
      << Errors();
  const std::string note =
      "Analisi non valutate, sistema bilineare equivalente non definito (forza di snervamento, spostamento di "
      "snervamento o capacit\xE0 di spostamento non positivi): " +
      runs;
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("pushed.pel")));
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 1);
  ASSERT_EQ(PushoverResults().size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(PushoverRecordFaults(PushoverResults()[k], static_cast<int>(k)), 0) << k;
    EXPECT_FALSE(PushoverRunEvaluated(PushoverResults()[k].image)) << k;
  }
  EXPECT_EQ(PushoverNotEvaluatedNotes(0, 8), std::vector<std::string>{note});
  ASSERT_EQ(Batch("report pushed.pel report.rtf --preset all --rows", out), 0) << Errors();
  // The checks table: one "non valutata" row a run, then the note.
  const size_t table = out.find("table \"Risultati verifica pushover - ecc.0 cm\"");
  ASSERT_NE(table, std::string::npos) << out;
  const std::string rows = out.substr(table, out.find("table ", table + 1) - table);
  EXPECT_EQ(BatchLines(rows, "row ").size(), 9u) << rows;
  EXPECT_EQ(BatchLines(rows, "row " + Cp1252ToUtf8(note)).size(), 1u) << rows;
  size_t said = 0;
  for (size_t at = rows.find("|non valutata|"); at != std::string::npos; at = rows.find("|non valutata|", at + 1)) ++said;
  EXPECT_EQ(said, 8u);
}

// One column line with storeys of 200 m, and one with one storey of 400 m
// (the data check takes storeys up to 800 m). The resultant of a pattern
// lies where its forces' moment over their sum puts it: the one storey's
// single mass at 400 m puts both patterns there, 40,000 cm; the two storeys'
// resultants lie between 200 and 400 m, beyond 327.67 m for both patterns
// (printed below). The record keeps the height in 16 bits (up to 32,767 cm):
// 40,000 wrapped to -25,536. Each run stops at its start, naming the height,
// and keeps 0 in the field; the report prints heq 0.00, and the note under
// its table of runs names the reason after the project is reopened.
TEST_F(BatchPushover, AResultantBeyondItsFieldStopsTheRunAtItsStart) {
  struct Case {
    int storeys;
    int32_t storeyMm;
  };
  for (const Case c : {Case{3, 200000}, Case{1, 400000}}) {
    SCOPED_TRACE(c.storeys);
    CreateBuilding();
    MakeGridBuilding(1, 0, c.storeys, 5000, false);
    for (int l = 1; l <= c.storeys; ++l) LevelTable[l].hp = c.storeyMm;
    // A seismic project, so that the report holds the pushover's tables.
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicZone = 2;
    ProjectParameters.seismicLimitStates = 1;
    ComputeReturnPeriods();
    ASSERT_TRUE(ComputeZoneHazard());
    ComputeSpectrumParameters();
    ASSERT_TRUE(Building->Save(1, Path("tall.pel")));
    std::string out;
    ASSERT_EQ(Batch("pushover tall.pel pushed.pel --directions 4 --distribution 2", out), 1) << Errors();
    const std::vector<std::string> runs = BatchLines(out, "run ");
    ASSERT_EQ(runs.size(), 16u) << out.substr(0, 400) << Errors();
    for (int k = 1; k <= 8; ++k) {
      const std::string number = std::to_string(k);
      const std::vector<std::string> lines = BatchLines(out, "run " + number + " ");
      ASSERT_EQ(lines.size(), 2u);
      SCOPED_TRACE(lines[0]);
      EXPECT_EQ(BatchValue(lines[0], "resultant_height_cm"), 0.0);
      EXPECT_EQ(BatchValue(lines[0], "end_state"), EndRunFailed);
      EXPECT_EQ(BatchValue(lines[0], "points"), 0.0);
      EXPECT_EQ(lines[1], "run " + number + " failed");
      const std::string said = "Analisi pushover " + number +
                               " interrotta al punto 1, il primo della curva: altezza della risultante (cm) ";
      const size_t at = Errors().find(said);
      ASSERT_NE(at, std::string::npos) << Errors();
      const double height = std::atof(Errors().c_str() + at + said.size());
      if (c.storeys == 1) {
        EXPECT_EQ(height, 40000.0);
      }
      EXPECT_GT(height, 32767.0);
      EXPECT_LE(height, c.storeys * c.storeyMm / 10.0);
      EXPECT_NE(Errors().find(" oltre il limite dei risultati registrati (32767); nessun punto registrato", at),
                std::string::npos);
    }
    ASSERT_EQ(Batch("report pushed.pel report.rtf --preset all --rows", out), 0) << Errors();
    // heq, the fourth cell of each run's row, in m.
    int rows = 0;
    for (const std::string& row : BatchLines(out, "row ")) {
      if (row.find("|non valutata|--|--|--|--") == std::string::npos) continue;
      ++rows;
      std::vector<std::string> cells;
      std::istringstream in(row.substr(4));
      for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
      ASSERT_GE(cells.size(), 4u) << row;
      EXPECT_EQ(cells[3], "0.00") << row;
    }
    EXPECT_EQ(rows, 8);
    EXPECT_NE(out.find("Analisi interrotte prima della fine, senza risultato, per altezza della risultante (cm) "
                       "oltre il limite dei risultati registrati: 1, 2, 3, 4, 5, 6, 7, 8"),
              std::string::npos)
        << out;
  }
}

}  // namespace
