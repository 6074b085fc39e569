// The elastic analysis run again on a designed building ("Analisi elastica"
// after an edit that discarded the analysis but kept the designs) checks
// every design again against its new results: beams, columns, footings and
// rafts keep check results, never the empty ones of a model made again nor
// those of the forces before the edit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace {

// The fields a check writes, per kind: beams, columns, footings, rafts.
struct Checks {
  std::vector<int16_t> kinds[4];

  static std::vector<int16_t> FieldsOf(const std::vector<CheckResultRecord>& table) {
    std::vector<int16_t> out;
    for (const CheckResultRecord& r : table) {
      out.push_back(r.reinforcementPct);
      out.insert(out.end(), std::begin(r.concreteCheckPct), std::end(r.concreteCheckPct));
      out.insert(out.end(), std::begin(r.steelCheckPct), std::end(r.steelCheckPct));
    }
    return out;
  }
  static Checks Now() {
    return {{FieldsOf(BeamCheckResults), FieldsOf(ColumnCheckResults), FieldsOf(FootingCheckResults),
             FieldsOf(RaftCheckResults)}};
  }
  // What the views compute as they draw: every kind checked afresh.
  static Checks Fresh() {
    Design().CheckAllBeams();
    Design().CheckAllColumns();
    Design().CheckAllFootings();
    Design().CheckAllRafts();
    return Now();
  }
};

bool AnyNonZero(const std::vector<int16_t>& fields) {
  for (int16_t v : fields)
    if (v != 0) return true;
  return false;
}

const char* const kKindNames[4] = {"beams", "columns", "footings", "rafts"};

class DesignsRecheckedAfterAnalysis : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    ASSERT_TRUE(MakeSmallAnalysedBuilding());
    DesignEveryKind();
    designed = Checks::Now();
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(AnyNonZero(designed.kinds[k])) << kKindNames[k];
  }
  RecordingUserInterface ui;
  Checks designed;
};

// A change that asks for a new model (as the analysis options of the slabs
// do) and no change of the data: the model made again starts with empty
// check results, the analysis finds the forces of the design, and the
// checks are those the design stored.
TEST_F(DesignsRecheckedAfterAnalysis, AModelMadeAgainKeepsTheChecksOfTheDesign) {
  Flux.Invalidate(InvalidationModel);
  ASSERT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  ASSERT_TRUE(RunElasticAnalysisAction());
  for (int flag : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
    EXPECT_EQ(ProjectStateFlags.flag[flag], 1) << flag;
  // The messages of the analysis stay the page shown.
  EXPECT_EQ(ProjectPhase, PhaseElastic);
  const Checks after = Checks::Now();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(after.kinds[k], designed.kinds[k]) << kKindNames[k];
}

// Heavier load factors in every limit state (the limit-state grid discards
// the elastic analysis): after the new analysis the checks are those of the
// new envelopes, as a fresh check finds them, not those of the design's.
TEST_F(DesignsRecheckedAfterAnalysis, NewEnvelopesGiveTheChecksOfTheNewForces) {
  for (int l = 0; l < LimitStateTable.Capacity(); ++l) {
    LimitStateRecord& r = LimitStateTable[l];
    r.permanentAdverse = static_cast<int16_t>(r.permanentAdverse * 2);
    r.manMadeAdverse = static_cast<int16_t>(r.manMadeAdverse * 2);
  }
  Flux.NotifyChange(ChangeLimitStateData, InvalidationElasticAnalysis);
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  ASSERT_TRUE(RunElasticAnalysisAction());
  const Checks after = Checks::Now();
  const Checks fresh = Checks::Fresh();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(kKindNames[k]);
    EXPECT_NE(fresh.kinds[k], designed.kinds[k]);  // the change reaches every kind
    EXPECT_EQ(after.kinds[k], fresh.kinds[k]);
  }
}

}  // namespace
