// pelsar-batch stress on the small designed building: one line per non-zero
// field of every check-result record, the values those of the same run made
// here, and the argument errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/layers.h"
#include "model/records/results.h"
#include "tests/support/batch_folder.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace {

class BatchStress : public BatchFolderTest {
 protected:
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    BatchFolderTest::TearDown();
  }
  RecordingUserInterface ui;
};

std::string Lines(const char* kind, const std::vector<CheckResultRecord>& table) {
  std::string out;
  char line[160];
  for (size_t i = 0; i < table.size(); ++i) {
    const CheckResultRecord& r = table[i];
    if (r.reinforcementPct) {
      std::snprintf(line, sizeof line, "record %s %zu reinforcement_pct %d\n", kind, i, r.reinforcementPct);
      out += line;
    }
    for (int ls = 0; ls < kCheckLimitStates; ++ls)
      if (r.combinationStressPct[ls] || r.concreteCheckPct[ls] || r.steelCheckPct[ls]) {
        std::snprintf(line, sizeof line, "record %s %zu ls %d comb_pct %d concrete_pct %d steel_pct %d\n", kind, i, ls,
                      r.combinationStressPct[ls], r.concreteCheckPct[ls], r.steelCheckPct[ls]);
        out += line;
      }
    for (int k = 0; k < kCheckLoadSlots; ++k)
      if (r.loadConditionStressPct[k]) {
        std::snprintf(line, sizeof line, "record %s %zu slot %d load_pct %d\n", kind, i, k, r.loadConditionStressPct[k]);
        out += line;
      }
  }
  return out;
}

std::string Only(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) out += line + "\n";
  return out;
}

TEST_F(BatchStress, EveryNonZeroFieldOfEveryKind) {
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  // Heavier beams (9 t/m permanent, 5 t/m variable): the footings and rafts
  // share the load with the foundation beams, and under the fixture's own
  // loads their stresses (a footing takes about 11 t, 1.4 kg/cm2 under
  // 90 x 90 cm) stay below 1 % and print nothing.
  ASSERT_TRUE(ReanalyseWithBeamLoads(9000, 5000));
  DesignEveryKind();
  ASSERT_TRUE(Building->Save(1, Path("designed.pel")));
  // The same run here: the stress run, then the checks of the designed kinds.
  Design().EnvelopeStresses();
  Design().CheckAllBeams();
  Design().CheckAllColumns();
  Design().CheckAllFootings();
  Design().CheckAllRafts();
  std::string out;
  ASSERT_EQ(Batch("stress designed.pel", out), 0) << out;
  for (const char* kind : {"column", "beam", "footing", "raft"}) {
    const std::string prefix = std::string("record ") + kind + " ";
    EXPECT_NE(Only(out, prefix).find(" reinforcement_pct "), std::string::npos) << kind;
    // The footings' single-slot stresses truncate to 0 under this light building.
    if (std::string(kind) != "footing") {
      EXPECT_NE(Only(out, prefix).find(" slot 0 load_pct "), std::string::npos) << kind;
    }
    EXPECT_NE(Only(out, prefix).find(" ls 3 comb_pct "), std::string::npos) << kind;
  }
  EXPECT_EQ(Only(out, "record column "), Lines("column", ColumnCheckResults));
  EXPECT_EQ(Only(out, "record beam "), Lines("beam", BeamCheckResults));
  EXPECT_EQ(Only(out, "record footing "), Lines("footing", FootingCheckResults));
  EXPECT_EQ(Only(out, "record raft "), Lines("raft", RaftCheckResults));
  EXPECT_EQ(Batch("stress", out), 2);
  EXPECT_EQ(Batch("stress missing.pel", out), 2);
}

}  // namespace
