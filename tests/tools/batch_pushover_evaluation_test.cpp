// pelsar-batch pushover evaluates its runs: one "eval" line per run and limit
// state and one per run for the behaviour factors, the summary, the curves
// export with --curves (read back against the "point" lines), the evaluated
// records and state byte 10 in OUT; a project without a spectrum keeps its
// runs and says why it was not evaluated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"

namespace {

class BatchPushoverEvaluation : public BatchFolderTest {
 protected:
  void TearDown() override {
    FreePushoverResults();
    BatchFolderTest::TearDown();
  }
  std::string Errors() const { return ReadFileText(dir_ / "batch.stderr"); }
  // One bay on one storey, on the 2008 code in zone 2 (spectra of the zone's
  // hazard), designed.
  void MakeDesignedSeismicBuilding(std::string& out) {
    MakeGridBuilding(1, 1, 1);
    ProjectParametersRecord& p = ProjectParameters;
    p.designCode = DesignCode2008;
    p.seismicZone = 2;
    p.seismicLimitStates = 1;
    ComputeReturnPeriods();
    ASSERT_TRUE(ComputeZoneHazard());
    ComputeSpectrumParameters();
    ASSERT_TRUE(Building->Save(1, Path("small.pel")));
    ASSERT_EQ(Batch("design small.pel designed.pel --beams --columns", out), 0) << Errors();
  }
};

// The point lines of the blocks of a curves file: per block its numbers.
std::vector<std::vector<std::vector<double>>> CurveBlocks(const std::string& text) {
  std::vector<std::vector<std::vector<double>>> blocks;
  std::istringstream in(text);
  std::string line;
  bool inPoints = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Direzione sismica:", 0) == 0) {
      blocks.emplace_back();
      inPoints = false;
    } else if (line.rfind("        a\t", 0) == 0) {
      inPoints = true;
    } else if (line.empty()) {
      inPoints = false;
    } else if (inPoints) {
      std::vector<double> values;
      std::istringstream row(line);
      double v;
      while (row >> v) values.push_back(v);
      blocks.back().push_back(values);
    }
  }
  return blocks;
}

// Two directions, the constant distribution: per run four "eval ... ls" lines
// with the capacity-to-target ratio, q* = max(Se / Fy*, 1) within its
// bounds, one line of behaviour factors; the summary the smallest of the
// runs; the curves file holds the points of the "point" lines; OUT holds the
// evaluated records with state byte 10.
TEST_F(BatchPushoverEvaluation, ADesignedBuildingIsEvaluatedAndItsCurvesExported) {
  std::string out;
  MakeDesignedSeismicBuilding(out);
  ASSERT_EQ(Batch("pushover designed.pel pushed.pel --directions 2 --distribution 0 --curves curves.txt", out), 0)
      << Errors();
  EXPECT_EQ(out.find("nan"), std::string::npos);
  EXPECT_EQ(out.find("inf"), std::string::npos);
  const std::vector<std::string> runs = BatchLines(out, "run ");
  ASSERT_EQ(runs.size(), 2u);
  const std::vector<std::string> evals = BatchLines(out, "eval ");
  ASSERT_EQ(evals.size(), 2u * 5u);
  const char* names[4] = {"SLO", "SLD", "SLV", "SLC"};
  double smallestRatio[4] = {9999, 9999, 9999, 9999};
  for (size_t k = 0; k < 2; ++k) {
    for (int i = 0; i < 4; ++i) {
      const std::string& line = evals[k * 5 + static_cast<size_t>(i)];
      SCOPED_TRACE(line);
      EXPECT_EQ(line.rfind("eval " + std::to_string(k + 1) + " ls " + names[i] + " period_s ", 0), 0u);
      EXPECT_GT(BatchValue(line, "period_s"), 0.0);
      EXPECT_GT(BatchValue(line, "target_cm"), 0.0);
      EXPECT_GE(BatchValue(line, "q_star"), 1.0);
      {
        // Each value is printed to six decimals: the quotient of the printed
        // values carries their rounding, relative 0.5e-6 / value each.
        const double capacity = BatchValue(line, "capacity_cm"), target = BatchValue(line, "target_cm");
        const double ratio = capacity / target;
        EXPECT_NEAR(BatchValue(line, "capacity_demand_ratio"), ratio,
                    0.5e-6 + ratio * (0.5e-6 / capacity + 0.5e-6 / target) + 1e-9);
      }
      EXPECT_NEAR(BatchValue(line, "dy_cm"), BatchValue(line, "fy_g") / (BatchValue(line, "stiffness_ratio") *
                                                              BatchValue(runs[k], "initial_stiffness_g_per_cm")),
                  2e-3 * BatchValue(line, "dy_cm") + 1e-5);
      EXPECT_NEAR(BatchValue(line, "demand_ag_g"), ProjectParameters.groundAcceleration[2 * i] * 0.001, 0.0005);
      smallestRatio[i] = std::min(smallestRatio[i], BatchValue(line, "capacity_demand_ratio"));
    }
    const std::string& q = evals[k * 5 + 4];
    SCOPED_TRACE(q);
    EXPECT_EQ(q.rfind("eval " + std::to_string(k + 1) + " q_ductility ", 0), 0u);
    EXPECT_GE(BatchValue(q, "q_ductility"), 1.0);
    EXPECT_LE(BatchValue(q, "q_ductility"), 9.0);
    // au/a1 = the SLC limit load (the curve's peak) over the first yield.
    EXPECT_NEAR(BatchValue(q, "au_a1"), BatchValue(evals[k * 5 + 3], "limit_load_g") / BatchValue(runs[k], "first_yield_g"), 1e-4);
  }
  const std::vector<std::string> summary = BatchLines(out, "summary ");
  ASSERT_EQ(summary.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(summary[static_cast<size_t>(i)]);
    EXPECT_EQ(summary[static_cast<size_t>(i)].rfind(std::string("summary ls ") + names[i] + " ", 0), 0u);
    EXPECT_NEAR(BatchValue(summary[static_cast<size_t>(i)], "capacity_demand_ratio"), smallestRatio[i], 2e-6);
    EXPECT_EQ(BatchValue(summary[static_cast<size_t>(i)], "return_period_years"), ProjectParameters.returnPeriod[i]);
    EXPECT_GE(BatchValue(summary[static_cast<size_t>(i)], "capacity_return_period_years"), 1.0);
  }
  EXPECT_EQ(summary[4].rfind("summary q_ductility ", 0), 0u);

  // The curves file: one block per run with the points of its point lines.
  const std::string curves = ReadFileText(dir_ / "curves.txt");
  EXPECT_EQ(curves.rfind("Curve di equilibrio di analisi pushover\r\n", 0), 0u);
  const auto blocks = CurveBlocks(curves);
  ASSERT_EQ(blocks.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const std::vector<std::string> points = BatchLines(out, "point " + std::to_string(k + 1) + " ");
    ASSERT_EQ(blocks[k].size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(points[i]);
      ASSERT_EQ(blocks[k][i].size(), 5u);
      EXPECT_NEAR(blocks[k][i][0], BatchValue(points[i], "load_g"), 0.0005 + 1e-9);
      EXPECT_NEAR(blocks[k][i][1], BatchValue(points[i], "disp_cm"), 0.0005 + 1e-9);
      EXPECT_NEAR(blocks[k][i][2], BatchValue(points[i], "drift_ratio_sld"), 0.005 + 1e-9);
      EXPECT_NEAR(blocks[k][i][3], BatchValue(points[i], "yield_ratio"), 0.005 + 1e-9);
      EXPECT_NEAR(blocks[k][i][4], BatchValue(points[i], "ultimate_ratio"), 0.005 + 1e-9);
    }
  }

  // OUT: the runs evaluated, as the eval lines say.
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("pushed.pel")));
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 1);
  ASSERT_EQ(PushoverResults().size(), 2u);
  EXPECT_NEAR(PushoverResults()[1].image.evaluation.limitStates[SeismicSLV].capacityAg,
              BatchValue(evals[5 + 2], "capacity_ag_g"), 1e-6);
}

// Without the hazard table beside the program (a copy of pelsar-batch in a
// folder of its own) the capacity return periods cannot be had: the summary
// lines give 0 as before, and a line and a message say why, where they used
// to say nothing. With the table no such line.
TEST_F(BatchPushoverEvaluation, WithoutTheHazardTableTheReturnPeriodsAreSaidMissing) {
  std::string out;
  MakeDesignedSeismicBuilding(out);
  ASSERT_EQ(Batch("pushover designed.pel pushed.pel --directions 2 --distribution 0", out), 0) << Errors();
  EXPECT_TRUE(BatchLines(out, "summary hazard_curve").empty()) << out;
  std::filesystem::create_directories(dir_ / "bare");
  std::filesystem::copy_file(BatchExe(), dir_ / "bare" / "pelsar-batch");
  const std::string cmd = "cd '" + dir_.string() +
                          "' && bare/pelsar-batch pushover designed.pel bare.pel --directions 2 --distribution 0 "
                          ">batch.stdout 2>batch.stderr";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Errors();
  out = ReadFileText(dir_ / "batch.stdout");
  const std::vector<std::string> summary = BatchLines(out, "summary ");
  ASSERT_EQ(summary.size(), 6u) << out;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(BatchValue(summary[static_cast<size_t>(i)], "capacity_return_period_years"), 0.0) << summary[i];
  EXPECT_EQ(summary[5], "summary hazard_curve missing_table");
  EXPECT_NE(Errors().find("pelsar-batch: pushover: tabella di pericolosità sismica non disponibile ("), std::string::npos)
      << Errors();
  EXPECT_NE(Errors().find("): periodi di ritorno della capacità non calcolati (0)\n"), std::string::npos) << Errors();
}

// The curves in t: the a column is the load factor times the run's weight.
TEST_F(BatchPushoverEvaluation, TheCurvesInTonnes) {
  std::string out;
  MakeDesignedSeismicBuilding(out);
  ASSERT_EQ(Batch("pushover designed.pel pushed.pel --directions 2 --distribution 1 --curves shear.txt --unit t", out),
            0)
      << Errors();
  const std::string curves = ReadFileText(dir_ / "shear.txt");
  EXPECT_NE(curves.find("T = Taglio sismico alla base [T]\r\n"), std::string::npos);
  const auto blocks = CurveBlocks(curves);
  ASSERT_EQ(blocks.size(), 2u);
  const std::vector<std::string> runs = BatchLines(out, "run ");
  const std::vector<std::string> points = BatchLines(out, "point 2 ");
  ASSERT_EQ(blocks[1].size(), points.size());
  const double tonnes = BatchValue(runs[1], "weight_kg") * 0.001;
  for (size_t i = 0; i < points.size(); ++i)
    EXPECT_NEAR(blocks[1][i][0], BatchValue(points[i], "load_g") * tonnes, 0.0005 + 1e-6 * tonnes) << points[i];
  // --unit without --curves, or a unit other than g and t: refused.
  EXPECT_EQ(Batch("pushover designed.pel pushed.pel --unit t", out), 2);
  EXPECT_EQ(Batch("pushover designed.pel pushed.pel --curves c.txt --unit kN", out), 2);
}

// A building without seismic parameters: the runs are made and saved, the
// evaluation refused with its message, no eval or summary line, byte 10 clear.
TEST_F(BatchPushoverEvaluation, WithoutSpectrumTheRunsStayUnevaluated) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Building->Save(1, Path("plain.pel")));
  std::string out;
  ASSERT_EQ(Batch("pushover plain.pel pushed.pel --directions 2 --distribution 0", out), 0) << Errors();
  EXPECT_EQ(BatchLines(out, "run ").size(), 2u);
  EXPECT_TRUE(BatchLines(out, "eval ").empty());
  EXPECT_TRUE(BatchLines(out, "summary ").empty());
  EXPECT_NE(Errors().find(Cp1252ToUtf8(LoadResString(29710)) + "SLO"), std::string::npos) << Errors();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("pushed.pel")));
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 0);
  ASSERT_EQ(PushoverResults().size(), 2u);
  EXPECT_EQ(PushoverResults()[0].image.evaluation.limitStates[SeismicSLV].period, 0.0);
}

}  // namespace
