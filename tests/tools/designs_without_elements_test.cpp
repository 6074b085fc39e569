// A design whose kind the model has no element of (issue 110): a building of
// columns without beams has nothing to design in its beams, and its beams
// read designed (KindDesigned) before a save and after a reopen alike,
// although the binary project file cannot keep their flag (the writer clears
// it without beam elements). Its stored pushover reopens with it, the
// pushover takes the reopened building as designed, pelsar-batch pushover and
// shakedown do not design it again, and the reopened file saves byte for
// byte as it was. The other kinds, case by case: a building without
// footings (its columns on foundation beams: a building without both has no
// model), one whose beams are there and not designed, one without columns
// (the data check makes no model of it, so no design of it reads done).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/design_state.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/shakedown_summary.h"
#include "model/records/span.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "tests/support/batch_folder.h"
#include "tests/support/design_run.h"
#include "tests/support/four_line_building.h"
#include "tests/support/recording_ui.h"

namespace {

// The kinds in the order of the flags.
const int kKinds[4] = {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned};
const char* const kKindNames[4] = {"beams", "columns", "footings", "rafts"};

std::string Flags() {
  std::string s;
  for (uint8_t f : ProjectStateFlags.flag) s += f ? '1' : '0';
  return s;
}

class DesignsWithoutElements : public BatchFolderTest {
 protected:
  void TearDown() override {
    FreePushoverResults();
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    BatchFolderTest::TearDown();
  }
  RecordingUserInterface ui_;
};

// The pushover as the panel runs it: the runs, then their evaluation.
bool Push(std::string& message) {
  PushoverOutcome outcome;
  FreePushoverResults();
  if (!RunPushover(nullptr, &outcome)) {
    message = outcome.message;
    return false;
  }
  ProjectStateFlags.flag[FlagPushover] = 1;
  ProjectStateFlags.flag[FlagPushoverCurves] = EvaluatePushoverResults() ? 1 : 0;
  return true;
}

TEST_F(DesignsWithoutElements, AKindWithoutElementsReadsDesignedBeforeASaveAndAfterAReopen) {
  struct Case {
    const char* name;
    bool beams, columns, footings;
    bool model;         // the data check makes the model
    bool designBeams;   // the beams designed, as "Progetto > Tutto" did
    // After the reopen: the beams' flag and KindDesigned of each kind.
    bool beamsFlag;
    bool designed[4];
    // The pushover: in process after the reopen, and what pelsar-batch
    // pushover and shakedown say of the beams.
    bool pushes;
    const char* batchBeams;
  };
  const Case cases[] = {
      // The building of the issue: its beams' flag is not kept, and its
      // beams read designed all the same.
      {"columns on footings, no beam", false, true, true, true, true, false, {true, true, true, false}, true,
       "checking the designed beams"},
      // The design of the beams never set: there is nothing to design.
      {"columns on footings, no beam, beams never designed", false, true, true, true, false, false,
       {true, true, true, false}, true, "checking the designed beams"},
      // No footing, the columns on foundation beams and no beam above: beam
      // elements, whose flag the file keeps; the footings' design is not
      // done (the rule's D passes it by with npl = 0).
      {"foundation beams, no footing", true, true, false, true, true, true, {true, true, false, false}, true,
       "checking the designed beams"},
      // Beams there and not designed: the rule as written.
      {"beams not designed", true, true, true, true, false, false, {false, true, true, false}, false,
       "designing the beams"},
      // No column: the data check refuses the model, so neither the columns
      // nor the footings nor the rafts read designed without one.
      {"no column", true, false, true, false, false, false, {false, false, false, false}, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CreateBuilding();
    FreePushoverResults();
    ASSERT_NO_FATAL_FAILURE(MakeFourLineBuilding(c.beams, c.columns, c.footings));
    ui_.defaultAnswer = AnswerOk;
    ASSERT_EQ(RunElasticAnalysisAction(), c.model);
    ASSERT_EQ(ProjectStateFlags.flag[FlagModel] != 0, c.model);
    if (c.model) {
      EXPECT_EQ(Dimensions.nbt == 0, !c.beams);
      // Designed as the "Progetto" commands design them.
      if (c.designBeams)
        DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams, [] {
          Design().DesignBeams();
          Design().CheckAllBeams();
        });
      DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns, [] {
        Design().DesignColumns();
        Design().CheckAllColumns();
      });
      if (c.footings)
        DesignAsTheCommandDoes(PhaseFootings, FlagFootingsDesigned, DesignLayer::Operation::DesignFootings, [] {
          Design().DesignFootings();
          Design().CheckAllFootings();
        });
      if (c.pushes) {
        std::string why;
        ASSERT_TRUE(Push(why)) << why;
        ASSERT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 1);
      }
    }
    const std::string file = Path("saved.pel");
    ASSERT_TRUE(Building->Save(ProjectFileBinary, file));
    const std::vector<uint8_t> bytes = ReadFileBytes(file);
    const size_t records = PushoverResults().size();

    // Reopened.
    CreateBuilding();
    FreePushoverResults();
    ui_.Reset();
    ASSERT_TRUE(Building->Open(ProjectFileBinary, file));
    EXPECT_TRUE(ui_.messageBoxes.empty()) << ui_.messageBoxes.front().text;
    EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned] != 0, c.beamsFlag) << Flags();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(KindDesigned(kKinds[k]), c.designed[k]) << kKindNames[k] << " " << Flags();
    if (c.pushes) {
      // The stored pushover is there, run and evaluated.
      EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
      EXPECT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 1);
      EXPECT_EQ(PushoverResults().size(), records);
      EXPECT_GT(records, 0u);
    }
    // Saved again, byte for byte the file it was opened from.
    ASSERT_TRUE(Building->Save(ProjectFileBinary, Path("again.pel")));
    EXPECT_TRUE(ReadFileBytes(Path("again.pel")) == bytes) << "opened and saved again, the file is not the same";

    if (c.batchBeams) {
      // pelsar-batch takes the designs the file holds as they read.
      std::string out;
      const int pushed = Batch("pushover saved.pel pushed.pel --directions 2", out);
      EXPECT_TRUE(pushed == 0 || pushed == 3) << pushed << Errors();
      EXPECT_NE(Errors().find(std::string("pelsar-batch: pushover: ") + c.batchBeams + "\n"), std::string::npos)
          << Errors();
      EXPECT_NE(Errors().find("pelsar-batch: pushover: checking the designed columns\n"), std::string::npos)
          << Errors();
      // Nothing the file does not keep: no beam, no beams' design.
      EXPECT_EQ(Errors().find("does not keep"), std::string::npos) << Errors();
      Batch("shakedown saved.pel shaken.pel", out);
      EXPECT_NE(Errors().find(std::string("pelsar-batch: shakedown: ") + c.batchBeams + "\n"), std::string::npos)
          << Errors();
      EXPECT_NE(Errors().find("pelsar-batch: shakedown: checking the designed columns\n"), std::string::npos)
          << Errors();
      EXPECT_EQ(Errors().find("does not keep"), std::string::npos) << Errors();
    }
    if (c.model) {
      // The pushover in process: the hinge capacities take the reopened
      // building's designs as they read, and refuse undesigned beams.
      std::string why;
      EXPECT_EQ(Push(why), c.pushes) << why;
      if (!c.pushes) {
        EXPECT_NE(why.find("progettare prima le armature"), std::string::npos) << why;
      }
    }
    FreePushoverResults();
    DeleteFrameAnalysis();
    DeleteStructuralModel();
  }
}

}  // namespace
