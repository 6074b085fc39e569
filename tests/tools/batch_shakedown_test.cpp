// pelsar-batch shakedown on buildings the program saved and designed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/check_result_lines.h"
#include "tests/support/four_line_building.h"
#include "tests/support/grid_building.h"

namespace {

class BatchShakedown : public BatchFolderTest {};

// The regular 4 x 4 x 5 grid, designed: both slots shake down at a factor
// not below their elastic limit; OUT reopens with the same summary and both
// flags.
TEST_F(BatchShakedown, BothSlotsOfADesignedGridAndTheirReopening) {
  MakeGridBuilding(4, 4, 5);
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  std::string out;
  // 3: designed and saved, some check short (the grid's foundation beams).
  const int designed = Batch("design grid.pel designed.pel --beams --columns", out);
  ASSERT_TRUE(designed == 0 || designed == 3) << designed;
  ASSERT_EQ(Batch("shakedown designed.pel shaken.pel", out), 0) << out << Errors();
  const std::vector<std::string> lines = BatchLines(out, "shakedown ");
  ASSERT_EQ(lines.size(), 2u) << out;
  EXPECT_EQ(lines[0].rfind("shakedown ultimate ok 1 ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("shakedown life-safety ok 1 ", 0), 0u) << lines[1];
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_GT(BatchValue(line, "elastic_limit"), 0.0);
    EXPECT_LE(BatchValue(line, "elastic_limit"), BatchValue(line, "shakedown"));
    // The designed frame redistributes: a residual field carries it clearly
    // past its first yield.
    EXPECT_GT(BatchValue(line, "shakedown"), 1.05 * BatchValue(line, "elastic_limit"));
    EXPECT_GE(BatchValue(line, "max_ratio"), BatchValue(line, "mean_ratio"));
    EXPECT_GT(BatchValue(line, "cycles"), 0.0);
  }
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("shaken.pel")));
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  // Without seismic limit states both slots take the ultimate envelope: the
  // life-safety run, made after the ultimate one, must not find that run's
  // residuals in its limits.
  if (ProjectParameters.seismicLimitStates == 0) {
    EXPECT_NEAR(BatchValue(lines[0], "elastic_limit"), BatchValue(lines[1], "elastic_limit"), 1e-6);
  }
  const char* keys[4] = {"elastic_limit", "shakedown", "mean_ratio", "max_ratio"};
  for (int e = 0; e < 2; ++e) {
    const ShakedownSummaryRecord& s = ShakedownSummary;
    const double values[4] = {s.elasticLimit[e], s.shakedownFactor[e], s.meanRatio[e], s.maxRatio[e]};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(values[k], BatchValue(lines[static_cast<size_t>(e)], keys[k]), 1e-6) << keys[k];
    EXPECT_EQ(s.collapseEstimate[e], 0.0);
  }
}

// One slot alone; the allowable-stress code is refused with 1, wrong
// options and an unreadable IN with 2.
TEST_F(BatchShakedown, OneSlotAloneAndRefusals) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Building->Save(1, Path("small.pel")));
  std::string out;
  EXPECT_EQ(Batch("shakedown small.pel out.pel --slot both-ways", out), 2);
  EXPECT_EQ(Batch("shakedown missing.pel out.pel", out), 2);
  ASSERT_EQ(Batch("shakedown small.pel out.pel --slot life-safety", out), 0) << out << Errors();
  const std::vector<std::string> lines = BatchLines(out, "shakedown ");
  ASSERT_EQ(lines.size(), 1u) << out;
  EXPECT_EQ(lines[0].rfind("shakedown life-safety ok 1 ", 0), 0u) << lines[0];
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("out.pel")));
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);

  CreateBuilding();
  MakeGridBuilding(1, 1, 1);
  ProjectParameters.designCode = DesignCodeAllowable96;
  ASSERT_TRUE(Building->Save(1, Path("allowable.pel")));
  EXPECT_EQ(Batch("shakedown allowable.pel out2.pel", out), 1);
  EXPECT_NE(Errors().find("allowable"), std::string::npos);
}

// The palazzina with a beam section of 30 x 320 cm and the four moments of
// column line 5 at level 1 at the grid's limit (320 tm), designed: the
// ultimate slot shakes down; the life-safety one reaches a factor whose
// residual forces give the footing of line 5 an action beyond what the
// slot keeps (99,999 t). That slot fails by name, cleared as the reader
// would drop it and its flag clear; OUT reopens with nothing dropped and
// the ultimate slot as printed.
TEST_F(BatchShakedown, ResultsBeyondWhatTheSlotKeepsFailTheSlot) {
  std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / "fuzz" / "pushover_regressions" /
                                 "shakedown-footing-actions-past-their-field-under-column-moments-at-the-limit.pel",
                             dir_ / "designed.pel");
  std::string out;
  EXPECT_EQ(Batch("shakedown designed.pel shaken.pel", out), 1) << out << Errors();
  const std::vector<std::string> lines = BatchLines(out, "shakedown ");
  ASSERT_EQ(lines.size(), 2u) << out;
  EXPECT_EQ(lines[0].rfind("shakedown ultimate ok 1 ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("shakedown life-safety ok 0 ", 0), 0u) << lines[1];
  EXPECT_EQ(BatchValue(lines[1], "shakedown"), 0.0);
  EXPECT_NE(Errors().find("shakedown life-safety failed: s.l. SV: Montante 5: azioni sul plinto oltre i limiti dei "
                          "risultati"),
            std::string::npos)
      << Errors();
  ASSERT_EQ(Batch("info shaken.pel", out), 0) << Errors();
  EXPECT_EQ((out + Errors()).find("non validi"), std::string::npos) << out << Errors();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("shaken.pel")));
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 0);
  EXPECT_NEAR(ShakedownSummary.shakedownFactor[0], BatchValue(lines[0], "shakedown"), 1e-6);
  EXPECT_NEAR(ShakedownSummary.elasticLimit[0], BatchValue(lines[0], "elastic_limit"), 1e-6);
  EXPECT_EQ(ShakedownSummary.shakedownFactor[1], 0.0);
  EXPECT_EQ(ShakedownSummary.elasticLimit[1], 0.0);
}

// The palazzina designed, then shaken down: the stress percentages, the
// checks and the load-slot percentages the shaken file keeps for every beam
// and column are those a fresh stress run and check of that file computes
// (pelsar-batch stress in a process of its own), residual forces and all;
// and they are not those of the file before the shakedown, so the residual
// forces count.
TEST_F(BatchShakedown, TheStoredPercentagesOfAShakenPalazzinaAreThoseOfAFreshCheck) {
  ASSERT_NO_FATAL_FAILURE(ShakePalazzina());
  std::string out;
  ASSERT_EQ(Batch("stress shaken.pel", out), 0) << Errors();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("shaken.pel")));
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  const struct {
    const char* kind;
    const std::vector<CheckResultRecord>* table;
  } kinds[2] = {{"column", &ColumnCheckResults}, {"beam", &BeamCheckResults}};
  std::vector<std::string> shaken[2];
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(kinds[k].kind);
    shaken[k] = CheckResultLines(kinds[k].kind, *kinds[k].table);
    ASSERT_FALSE(shaken[k].empty());
    EXPECT_EQ(shaken[k], BatchLines(out, std::string("record ") + kinds[k].kind + " "));
  }
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("designed.pel")));
  for (int k = 0; k < 2; ++k) EXPECT_NE(CheckResultLines(kinds[k].kind, *kinds[k].table), shaken[k]) << kinds[k].kind;
}

// The building of the issue: four columns on their footings and no beam,
// designed and pushed in 4 directions (flags 01101011001). No element
// receives limits, so neither slot runs: each says so (the line with zeros,
// the reason), the command exits 1 and writes no OUT, and IN stays as it was.
TEST_F(BatchShakedown, NoSlotRunsOnABeamlessPushedBuildingAndNothingIsWritten) {
  ASSERT_NO_FATAL_FAILURE(MakeFourLineBuilding(/*beams=*/false, /*columns=*/true, /*footings=*/true));
  ASSERT_TRUE(Building->Save(1, Path("columns.pel")));
  std::string out;
  const int designed = Batch("design columns.pel designed.pel --columns --footings", out);
  ASSERT_TRUE(designed == 0 || designed == 3) << designed << Errors();
  const int pushed = Batch("pushover designed.pel pushed.pel", out);
  ASSERT_TRUE(pushed == 0 || pushed == 3) << pushed << Errors();
  ASSERT_EQ(FlagsOf("pushed.pel"), "01101011001");
  const std::vector<uint8_t> in = ReadFileBytes(dir_ / "pushed.pel");

  EXPECT_EQ(Batch("shakedown pushed.pel shaken.pel", out), 1) << out << Errors();
  const std::vector<std::string> lines = BatchLines(out, "shakedown ");
  ASSERT_EQ(lines.size(), 2u) << out;
  const char* const names[2] = {"ultimate", "life-safety"};
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(lines[static_cast<size_t>(k)],
              std::string("shakedown ") + names[k] +
                  " ok 0 elastic_limit 0.000000 shakedown 0.000000 mean_ratio 0.000000 max_ratio 0.000000 status 0 "
                  "cycles 0 iterations 0");
    EXPECT_NE(Errors().find(std::string("pelsar-batch: shakedown ") + names[k] +
                            " failed: Nessun elemento ha ricevuto momenti resistenti"),
              std::string::npos)
        << Errors();
  }
  EXPECT_NE(Errors().find("pelsar-batch: shakedown: no slot ran; 'shaken.pel' not written"), std::string::npos)
      << Errors();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "shaken.pel"));
  EXPECT_TRUE(ReadFileBytes(dir_ / "pushed.pel") == in);
  EXPECT_EQ(FlagsOf("pushed.pel"), "01101011001");
}

// The palazzina designed and pushed by pelsar-batch (flags 01101111101),
// then shaken down: the results it holds are its own analysis's, so it is
// taken as it stands, as the panel takes it, and OUT keeps the pushover
// (flags 01111111111), every run as IN holds it. The pushover does not
// enter the shakedown: the slots give what they give on the palazzina
// designed and not pushed, and the check percentages are the same.
TEST_F(BatchShakedown, APushedPalazzinaKeepsItsPushover) {
  ASSERT_NO_FATAL_FAILURE(DesignPalazzina());
  std::string out;
  ASSERT_EQ(Batch("pushover designed.pel pushed.pel", out), 0) << Errors();
  ASSERT_EQ(FlagsOf("pushed.pel"), "01101111101");

  std::string unpushed, pushedOut, stress[2];
  ASSERT_EQ(Batch("shakedown designed.pel shaken-unpushed.pel", unpushed), 0) << Errors();
  ASSERT_EQ(Batch("shakedown pushed.pel shaken.pel", pushedOut), 0) << Errors();
  EXPECT_EQ(FlagsOf("shaken.pel"), "01111111111");
  EXPECT_EQ(FlagsOf("shaken-unpushed.pel"), "01110111110");
  const std::vector<std::string> lines = BatchLines(pushedOut, "shakedown ");
  ASSERT_EQ(lines.size(), 2u) << pushedOut;
  EXPECT_EQ(lines, BatchLines(unpushed, "shakedown "));
  ASSERT_EQ(Batch("stress shaken.pel", stress[0]), 0) << Errors();
  ASSERT_EQ(Batch("stress shaken-unpushed.pel", stress[1]), 0) << Errors();
  EXPECT_EQ(BatchLines(stress[0], "record "), BatchLines(stress[1], "record "));

  // Every run of the pushover, record and vectors, as IN holds it.
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("pushed.pel")));
  const std::vector<cNolinRiks> runs = PushoverResults();
  ASSERT_FALSE(runs.empty());
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("shaken.pel")));
  const std::vector<cNolinRiks>& kept = PushoverResults();
  ASSERT_EQ(kept.size(), runs.size());
  for (size_t k = 0; k < runs.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(std::memcmp(&kept[k].image, &runs[k].image, sizeof runs[k].image), 0);
    EXPECT_EQ(kept[k].slo, runs[k].slo);
    EXPECT_EQ(kept[k].sld, runs[k].sld);
    EXPECT_EQ(kept[k].slv, runs[k].slv);
  }
  FreePushoverResults();
}

}  // namespace
