// What a DesignRunScope keeps for a run: the envelopes of every column
// element and beam span in every limit state, the joint moment sums of every
// column line and level and the beam tensions at every joint in every limit
// state, the same as built afresh for each use; the same again once kept; a
// run that designs the beams keeps only the envelopes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/base/design_run.h"
#include "design/base/combinations.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/parallel.h"
#include "tests/design/columns/column_seismic_site.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

class DesignRunScopeTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    // 3 x 2 bays on 3 storeys: corner, edge and inner joints, beams of two
    // frames at each.
    MakeGridBuilding(3, 2, 3);
    SetSpectraSite();
    ProjectParametersRecord& q = ProjectParameters;
    q.capacityDesignRules = CapacityColumnBeamRatio | CapacityColumnShear;
    q.gammaColumnMoment = q.gammaColumnShear = 110;
    SetLimitStateDefaults();
    InvalidateModel();
    ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
    ASSERT_TRUE(ProjectStateFlags.flag[FlagModel]);
    ASSERT_TRUE(RunElasticAnalysisAction());
    ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned,
                                                   DesignLayer::Operation::DesignBeams,
                                                   [] { Design().DesignBeams(); }));
    ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned,
                                                   DesignLayer::Operation::DesignColumns,
                                                   [] { Design().DesignColumns(); }));
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }

  // Every column line's sums at every level, four per joint.
  static std::vector<int32_t> AllSums() {
    std::vector<int32_t> all;
    for (int line = 0; line < Dimensions.nc; ++line)
      for (int level = 0; level < Dimensions.nl; ++level) {
        int32_t sums[4];
        JointBeamMomentSums(line, level, sums);
        all.insert(all.end(), sums, sums + 4);
      }
    return all;
  }
  // The envelopes of every column element and beam span in every limit
  // state, as bytes.
  static std::vector<uint8_t> AllEnvelopes() {
    std::vector<uint8_t> all;
    auto add = [&all](const void* p, size_t n) {
      const uint8_t* b = static_cast<const uint8_t*>(p);
      all.insert(all.end(), b, b + n);
    };
    for (int level = 1; level < Dimensions.nl; ++level)
      for (int s = 0; s < kLimitStateCount; ++s) {
        for (int line = 0; line < Dimensions.nc; ++line) {
          const ColumnRecord& c = LevelColumnTable.At(level, line);
          if (c.columnNumber < 0) continue;
          ColumnEndEnvelopeRecord e[2], d[2];
          std::memset(e, 0, sizeof e);
          std::memset(d, 0, sizeof d);
          ColumnElementEnvelope(c, s, e);
          ColumnElementDiagramEnvelope(c, s, d);
          add(e, sizeof e);
          add(d, sizeof d);
        }
        for (int span = 0; span < Dimensions.nb; ++span) {
          const SpanRecord& r = LevelSpanTable.At(level, span);
          if (r.beamNumber < 0) continue;
          const BeamStationEnvelopeRecord st = BeamSpanStations(r, s);
          add(&st, sizeof st);
        }
      }
    return all;
  }
  // Every stack's beam tensions at every joint, both frames, every limit state.
  static std::vector<double> AllTensions() {
    std::vector<double> all;
    cGeoPil& g = *GeoPil;
    for (int line = 0; line < Dimensions.nc; ++line) {
      g.columnLine = -1;
      if (!g.BuildColumnStack(line)) continue;
      for (int s = 0; s < kLimitStateCount; ++s) {
        g.FramingBeamForces(s);
        for (const ColumnJointRecord& j : g.joints) all.insert(all.end(), j.beamTension, j.beamTension + 2);
      }
    }
    return all;
  }

  RecordingUserInterface ui;
};

TEST_F(DesignRunScopeTest, KeptValuesAreThoseBuiltForEachUse) {
  const std::vector<uint8_t> envelopes = AllEnvelopes();
  const std::vector<int32_t> sums = AllSums();
  const std::vector<double> tensions = AllTensions();
  // The building gives something to keep: envelopes, beams with resisting
  // moments at the joints, tensions at the joints.
  int positiveSums = 0, positiveTensions = 0, nonZeroBytes = 0;
  for (int32_t v : sums) positiveSums += v > 0;
  for (double v : tensions) positiveTensions += v > 0;
  for (uint8_t b : envelopes) nonZeroBytes += b != 0;
  EXPECT_GT(positiveSums, Dimensions.nc);
  EXPECT_GT(positiveTensions, Dimensions.nc);
  EXPECT_GT(nonZeroBytes, 1000);
  {
    const DesignRunScope scope;
    ASSERT_TRUE(DesignRunKept());
    EXPECT_EQ(AllEnvelopes(), envelopes);
    EXPECT_EQ(AllSums(), sums);
    EXPECT_EQ(AllTensions(), tensions);
    {
      // A nested scope leaves the kept values in place.
      const DesignRunScope inner;
      EXPECT_EQ(AllSums(), sums);
    }
    ASSERT_TRUE(DesignRunKept());
    EXPECT_EQ(AllEnvelopes(), envelopes);
    EXPECT_EQ(AllSums(), sums);
    EXPECT_EQ(AllTensions(), tensions);
  }
  EXPECT_FALSE(DesignRunKept());
  EXPECT_FALSE(EnvelopesKept());
}

// On one core as on many, the column design makes the beam ends of each
// level's joints once for the run, in beam lines of their own: the
// program's beam line is not built again for every joint of every stack
// (which made the one-core design cost far more than the cores explain).
TEST_F(DesignRunScopeTest, OneCoreColumnDesignBuildsTheJointBeamLinesOnce) {
  std::string saved;
  const bool had = std::getenv("PELSAR_THREADS") != nullptr;
  if (had) saved = std::getenv("PELSAR_THREADS");
  setenv("PELSAR_THREADS", "1", 1);
  ASSERT_EQ(WorkerThreads(), 1);
  const int64_t before = BeamLineGeometry->buildCount;
  const std::vector<int32_t> sums = AllSums();
  EXPECT_GT(BeamLineGeometry->buildCount - before, Dimensions.nt);  // the sums built the levels' lines here
  const int64_t start = BeamLineGeometry->buildCount;
  {
    const DesignRunScope run;
    Design().DesignColumns();
    EXPECT_EQ(AllSums(), sums);
  }
  const int64_t builds = BeamLineGeometry->buildCount - start;
  if (had)
    setenv("PELSAR_THREADS", saved.c_str(), 1);
  else
    unsetenv("PELSAR_THREADS");
  EXPECT_LE(builds, Dimensions.nt) << "stacks " << Dimensions.nc << ", levels " << Dimensions.nl;
}

TEST_F(DesignRunScopeTest, ARunThatDesignsTheBeamsKeepsOnlyTheEnvelopes) {
  const std::vector<int32_t> sums = AllSums();
  const DesignRunScope outer;
  EXPECT_EQ(AllSums(), sums);
  std::vector<int32_t> bare;
  {
    const DesignRunScope beams(true);
    EXPECT_TRUE(EnvelopesKept());
    EXPECT_FALSE(DesignRunKept());
    // The beams lose their bars: the sums follow at once.
    for (int l = 0; l < BeamReinfTable.Levels(); ++l)
      for (int f = 0; f < BeamReinfTable.Frames(); ++f) ClearBeamReinf(BeamReinfTable.At(l, f));
    bare = AllSums();
    EXPECT_NE(bare, sums);
  }
  // Kept again in the enclosing run, from the bars as they are now.
  EXPECT_TRUE(DesignRunKept());
  EXPECT_EQ(AllSums(), bare);
}

}  // namespace
