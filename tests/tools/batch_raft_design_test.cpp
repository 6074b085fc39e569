// pelsar-batch design --rafts and recheck --rafts on a saved building: two
// bays on foundation beams with a 600 mm raft under each; the strip lines,
// the bar records, the summary and the exit codes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace {

class BatchRaftDesign : public BatchFolderTest {
 protected:
  void SaveBuilding(const char* name) {
    MakeGridBuilding(2, 1, 1);
    ProjectParameters.seismicZone = 0;
    SetLimitStateDefaults();
    PutRaftsUnderTheBays(600);
    ASSERT_TRUE(Building->Save(1, Path(name)));
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static std::string Lines(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) out += line + "\n";
    return out;
  }
};

TEST_F(BatchRaftDesign, StripLinesRecordsSummaryAndRecheck) {
  SaveBuilding("in.pel");
  std::string out;
  const int rc = Batch("design in.pel out.pel --rafts", out);
  ASSERT_TRUE(rc == 0 || rc == 3) << out;
  // The two meshes and four edges of each raft, the shared beam's strip on
  // each side of it too; each line with all its fields.
  EXPECT_GT(Count(out, "raft zone 1 strip 0 kind 2 ls "), 0) << out;
  EXPECT_GT(Count(out, "raft zone 2 strip 5 kind "), 0) << out;
  std::istringstream lines(Lines(out, "raft zone 1 strip 2 "));
  std::string line;
  ASSERT_TRUE(static_cast<bool>(std::getline(lines, line))) << out;
  for (const char* key : {" m_neg ", " m_pos ", " v ", " top_mm2_m ", " bottom_mm2_m ", " mr_neg ", " mr_pos ",
                          " vrd_kg_m ", " rho ", " d_mm "})
    EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
  // Two meshes twice and two records per edge: 12 records per raft.
  EXPECT_EQ(Count(out, "raft zone 1 record "), 12) << out;
  EXPECT_EQ(Count(out, "raft zone 1 record 1 diam_mm "), 1);
  EXPECT_GT(Count(out, "summary check "), 0);
  // The records come back from the saved file unchanged, checked the same.
  const std::string records = Lines(out, "raft zone 1 record ") + Lines(out, "raft zone 2 record ");
  const std::string summary = Lines(out, "summary check ");
  EXPECT_EQ(Batch("recheck out.pel --rafts", out), rc) << out;
  EXPECT_EQ(Lines(out, "raft zone 1 record ") + Lines(out, "raft zone 2 record "), records);
  EXPECT_EQ(Lines(out, "summary check "), summary);
  EXPECT_EQ(Batch("recheck out.pel --nothing", out), 2);
}

}  // namespace
