// The pelsar-batch commands that save a designed project after an analysis
// (analyse, and shakedown and pushover, which run one of their own) check
// every design the file holds again, footings and rafts as well as beams
// and columns: the file they save never says "designed" with empty checks.
// The same data give the same forces, so the checks saved are those the
// design stored, and those a fresh check of the saved file (what the
// footing and raft views do as they draw) computes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/layers.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "tests/support/batch_folder.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace {

// The fields a check writes (the stress pass and the pushover write the
// others).
struct CheckFields {
  int16_t reinforcement;
  int16_t concrete[kCheckLimitStates];
  int16_t steel[kCheckLimitStates];
  bool operator==(const CheckFields& o) const {
    return reinforcement == o.reinforcement && std::memcmp(concrete, o.concrete, sizeof concrete) == 0 &&
           std::memcmp(steel, o.steel, sizeof steel) == 0;
  }
};

std::vector<CheckFields> FieldsOf(const std::vector<CheckResultRecord>& table) {
  std::vector<CheckFields> out;
  for (const CheckResultRecord& r : table) {
    CheckFields f{};
    f.reinforcement = r.reinforcementPct;
    std::memcpy(f.concrete, r.concreteCheckPct, sizeof f.concrete);
    std::memcpy(f.steel, r.steelCheckPct, sizeof f.steel);
    out.push_back(f);
  }
  return out;
}

bool AnyChecked(const std::vector<CheckFields>& table) {
  for (const CheckFields& f : table) {
    if (f.reinforcement != 0) return true;
    for (int i = 0; i < kCheckLimitStates; ++i)
      if (f.concrete[i] != 0 || f.steel[i] != 0) return true;
  }
  return false;
}

const char* const kKindNames[4] = {"beams", "columns", "footings", "rafts"};

// The check fields of the four kinds in memory: beams, columns, footings,
// rafts.
struct Checks {
  std::vector<CheckFields> kinds[4];
  static Checks Now() {
    return {{FieldsOf(BeamCheckResults), FieldsOf(ColumnCheckResults), FieldsOf(FootingCheckResults),
             FieldsOf(RaftCheckResults)}};
  }
};

class BatchDesignsRechecked : public BatchFolderTest {
 protected:
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    BatchFolderTest::TearDown();
  }
  // The project `name` of the test folder, read as the program reads it.
  void Open(const char* name) {
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path(name))) << name;
  }
  RecordingUserInterface ui_;
};

// The small building of footings and a raft, every kind designed and saved;
// each command on it, and the shakedown then the pushover one after the
// other, as the fixtures of the window tests are made.
TEST_F(BatchDesignsRechecked, TheSavedChecksAreThoseOfTheDesignAndOfAFreshCheck) {
  ui_.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  DesignEveryKind();
  ASSERT_TRUE(Building->Save(1, Path("designed.pel")));
  // The design's own checks, as the file keeps them.
  Open("designed.pel");
  const Checks designed = Checks::Now();
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(AnyChecked(designed.kinds[k])) << kKindNames[k];

  // After a shakedown the beams, columns and rafts are checked with its
  // residual forces in their envelopes, which the design did not have: the
  // saved checks are those of a fresh check of the file, and equal the
  // design's for the footings alone, whose envelopes take no residual
  // forces. A pushover takes the shaken file as it stands, as the panel
  // does: both shakedowns stay, and with them checks and flags of a file
  // shaken.
  const struct {
    const char* commands[2];
    const char* saved;
    bool shaken;
  } cases[] = {
      {{"analyse designed.pel analysed.pel", nullptr}, "analysed.pel", false},
      {{"shakedown designed.pel shaken.pel", nullptr}, "shaken.pel", true},
      {{"pushover designed.pel pushed.pel", nullptr}, "pushed.pel", false},
      {{"shakedown designed.pel shaken2.pel", "pushover shaken2.pel pushed2.pel"}, "pushed2.pel", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    std::string out;
    for (const char* command : c.commands) {
      if (!command) continue;
      // 3: a pushover run left without a result, the rest saved.
      const int rc = Batch(command, out);
      ASSERT_TRUE(rc == 0 || rc == 3) << command << " exit " << rc << "\n" << Errors();
    }
    Open(c.saved);
    for (int flag : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
      EXPECT_EQ(ProjectStateFlags.flag[flag], 1) << flag;
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], c.shaken ? 1 : 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], c.shaken ? 1 : 0);
    if (!c.shaken) {
      const ShakedownSummaryRecord none{};
      EXPECT_EQ(std::memcmp(&ShakedownSummary, &none, sizeof none), 0) << "a shakedown summary without a shakedown";
    }
    const Checks saved = Checks::Now();
    for (int k = 0; k < 4; ++k) {
      const bool residuals = c.shaken && k != 2;
      EXPECT_EQ(saved.kinds[k] == designed.kinds[k], !residuals) << kKindNames[k];
    }
    // What the views compute as they draw: the checks made again on the
    // file as saved.
    Design().CheckAllBeams();
    Design().CheckAllColumns();
    Design().CheckAllFootings();
    Design().CheckAllRafts();
    const Checks fresh = Checks::Now();
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(saved.kinds[k] == fresh.kinds[k]) << kKindNames[k];
    DeleteFrameAnalysis();
    DeleteStructuralModel();
  }
}

}  // namespace
