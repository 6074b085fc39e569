// pelsar-batch design --footings and recheck --footings on a saved building:
// one bay of 5 m, one storey, both columns on isolated footings (no
// foundation beam).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace {

class BatchFootings : public BatchFolderTest {
 protected:
  void SaveBuilding(const char* name) {
    MakeGridBuilding(1, 0, 1, 5000, false);
    ProjectParameters.seismicZone = 0;
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    for (int span = 0; span < Dimensions.nb; ++span) LevelSpanTable.At(0, span).sezione = 0;
    ASSERT_TRUE(Building->Save(1, Path(name)));
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static long Value(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + " ");
    return at == std::string::npos ? -1 : std::stol(line.substr(at + key.size() + 2));
  }
  // The lines that start with `prefix`, in order.
  static std::string Lines(const std::string& text, const std::string& prefix, const std::string& without = "") {
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0 && (without.empty() || line.find(without) == std::string::npos)) kept += line + "\n";
    return kept;
  }
};

TEST_F(BatchFootings, DesignLinesAndTheRecheckOfTheSavedBars) {
  SaveBuilding("in.pel");
  std::string out;
  const int rc = Batch("design in.pel out.pel --footings", out);
  ASSERT_TRUE(rc == 0 || rc == 3) << out;
  for (int line : {1, 2}) {
    const std::string p = "footing line " + std::to_string(line) + " ";
    EXPECT_EQ(Count(out, p + "ls 3 side "), 4) << out;
    EXPECT_EQ(Count(out, p + "dir "), 2);
    EXPECT_EQ(Count(out, p + "ls 3 punching_force_kg "), 1);
    EXPECT_GE(Count(out, p + "bar "), 2);
  }
  EXPECT_GT(Count(out, "summary check 5 ls "), 0) << out;
  EXPECT_EQ(Count(out, "Verifica resistenza"), 0) << out;
  // Every direction's bars cover what the design required, and every bar
  // group is laid out.
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    if (line.find(" req_bottom_mm2 ") != std::string::npos) {
      EXPECT_GT(Value(line, "req_bottom_mm2"), 0);
      EXPECT_GE(Value(line, "bottom_mm2"), Value(line, "req_bottom_mm2"));
      EXPECT_GE(Value(line, "top_mm2"), Value(line, "req_top_mm2"));
      EXPECT_GT(Value(line, "mr_kgmm"), 0);
      EXPECT_GT(Value(line, "vrd_kg"), 0);
    }
    if (line.find(" length_mm ") != std::string::npos) {
      EXPECT_GT(Value(line, "length_mm"), 0);
    }
  }

  // The saved bars, re-checked: the same check lines, summary and exit code.
  std::string again;
  EXPECT_EQ(Batch("recheck out.pel --footings", again), rc) << again;
  EXPECT_EQ(Lines(again, "footing line ", " req_bottom_mm2 "), Lines(out, "footing line ", " req_bottom_mm2 "));
  EXPECT_EQ(Lines(again, "summary check "), Lines(out, "summary check "));
  // No kind named: the footings come too, the project holding their design.
  std::string all;
  Batch("recheck out.pel", all);
  EXPECT_EQ(Lines(all, "footing line ", " req_bottom_mm2 "), Lines(out, "footing line ", " req_bottom_mm2 "));
}

}  // namespace
