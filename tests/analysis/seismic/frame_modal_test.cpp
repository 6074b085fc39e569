// The modal analysis and the storey torsion properties run by the elastic
// analysis on frames of grid buildings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/analysis_layer.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/frame_modal.h"
#include "analysis/seismic/storey_torsion.h"
#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"
#include <string>
#include "analysis/check/check_data.h"
#include "analysis/frame/result_slots.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "tests/support/recording_ui.h"

namespace {

class FrameModal : public AnalysisTest {
 protected:
  // A grid building on a seismic site of the 2008 code, modal analysis with
  // `modes` modes.
  static void Seismic(int nx, int ny, int storeys, int modes) {
    MakeGridBuilding(nx, ny, storeys);
    ASSERT_TRUE(SetModalSeismicSite(modes));
  }
};

TEST_F(FrameModal, TheElasticAnalysisFindsTheModesAndTheStoreyGroups) {
  Seismic(2, 2, 3, 6);
  ASSERT_TRUE(RunElasticAnalysisAction());
  const int modes = Dimensions.modesInUse;
  ASSERT_GE(modes, 3);
  EXPECT_LE(modes, 6);
  EXPECT_EQ(ProjectParameters.modeCount, modes);
  EXPECT_EQ(Dimensions.seismicCases, modes + 3);
  const auto& r = LoadSlotTables.seismicCases;
  for (int i = 0; i < modes; ++i) {
    EXPECT_EQ(r[i].slot, LoadSlotLayout.firstMode + i);
    EXPECT_GT(r[i].period[0], 0.0) << i;
    if (i > 0) {
      EXPECT_LE(r[i].period[0], r[i - 1].period[0]) << i;
    }
  }
  // The first modes of a regular frame are translations carrying most of
  // the mass; the residual records complete it.
  EXPECT_GT(r[0].effectiveMass[0] + r[0].effectiveMass[1], 0.6);
  EXPECT_EQ(r[modes].direction, 5);
  EXPECT_EQ(r[modes + 2].direction, 7);
  EXPECT_NEAR(r[modes + 1].modal, 1.0, 1e-12);
  EXPECT_GT(ProjectParameters.modalMassShare[0], 0);
  // The mode responses and the residual x case are in their slots.
  const auto& d = LoadSlotTables.displacements;
  auto largest = [&](int slot) {
    double m = 0;
    for (double v : d[static_cast<size_t>(slot)]) m = std::max(m, std::fabs(v));
    return m;
  };
  EXPECT_GT(largest(LoadSlotLayout.firstMode), 0.0);
  EXPECT_GT(largest(LoadSlotLayout.seismic), 0.0);
  double support[3];
  SumSupportReactions(*Telaio3d, LoadSlotLayout.firstMode, support);
  EXPECT_GT(std::fabs(support[0]) + std::fabs(support[1]), 0.0);
  // The storey torsion properties followed the analysis.
  const StoreyGroupRecord top = ReadStoreyGroup(LevelTable[0]);
  EXPECT_EQ(top.upper, 3);
  EXPECT_GT(top.weight, 0.0);
  EXPECT_NEAR(top.stiffnessCentre[0], top.massCentre[0], 1e-3 * std::fabs(top.massCentre[0]) + 1e-3);
  EXPECT_EQ(ReadStoreyGroup(LevelTable[2]).lower, 0);
}

}  // namespace

// An upward load at a column head on a seismic building: it acts on the frame
// as a load, it is no weight, so the seismic masses and the modes are those of
// the building without it; the data check says so. Before, -20,000 kg made a
// negative mass (mode 1 carried 1.4 % of the mass) and -100,000 kg wrote past
// the member forces' slot arrays when the modal run found fewer modes.
namespace {

struct UpwardLoadRun {
  bool analysed = false;
  int modes = 0;
  double period1 = 0, mass1 = 0;   // mode 1: period (s) and the larger of its X and Y effective masses
  double baseAxial = 0;            // permanent slot: what the supports take, kg, downwards positive
  bool warned = false;             // the data check's note on the upward load of line 1 at level 2
};

class UpwardColumnLoad : public AnalysisTest {
 protected:
  // A 2 x 2 bay, 2-storey grid building on the seismic site (3 modes), the
  // column of line 1 at the roof (level 2) carrying `fpz` hundredths of a
  // tonne at its head (negative upwards).
  static UpwardLoadRun Analyse(int16_t fpz) {
    CreateBuilding();
    MakeGridBuilding(2, 2, 2, 4000);
    UpwardLoadRun run;
    if (!SetModalSeismicSite(3)) return run;
    LevelColumnTable.At(2, 0).fpz = fpz;
    InvalidateModel();
    ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
    for (int i = 0; i < MessageList.count[PhaseModel]; ++i) {
      const tMessage& m = MessageList.items[PhaseModel][i];
      if (m.kind == MessageObjectColumn && m.number == 1 && m.level == 2 &&
          m.text.find("verso l'alto") != std::string::npos)
        run.warned = MessageTextSeverity(m.text) == SeverityWarning;
    }
    if (!ProjectStateFlags.flag[FlagModel]) return run;
    run.analysed = RunElasticAnalysisAction() && ProjectStateFlags.flag[FlagElastic];
    if (!run.analysed) return run;
    run.modes = Dimensions.modesInUse;
    const SeismicCaseRecord& r = LoadSlotTables.seismicCases[0];
    run.period1 = r.period[0];
    run.mass1 = std::max(r.effectiveMass[0], r.effectiveMass[1]);
    double support[3];
    SumSupportReactions(*Telaio3d, 0, support);
    run.baseAxial = -support[2];
    return run;
  }
  RecordingUserInterface ui;
};

TEST_F(UpwardColumnLoad, IsALoadButNoMass) {
  const UpwardLoadRun bare = Analyse(0);
  ASSERT_TRUE(bare.analysed);
  ASSERT_EQ(bare.modes, 3);
  EXPECT_FALSE(bare.warned);
  // -20,000 kg and -100,000 kg, stored in hundredths of a tonne.
  for (const int16_t fpz : {int16_t(-2000), int16_t(-10000)}) {
    SCOPED_TRACE(fpz);
    const UpwardLoadRun up = Analyse(fpz);
    ASSERT_TRUE(up.analysed);
    EXPECT_TRUE(up.warned);
    // The masses and the stiffness are the bare building's: the same modes.
    EXPECT_EQ(up.modes, 3);
    EXPECT_NEAR(up.period1, bare.period1, 1e-9 * bare.period1);
    EXPECT_NEAR(up.mass1, bare.mass1, 1e-9);
    EXPECT_GT(up.mass1, 0.6);
    // As a load it lifts the supports by its own value: a head load P (kg)
    // is 10 x fpz, so the permanent base reaction is the bare one plus P.
    const double P = 10.0 * fpz;
    EXPECT_NEAR(up.baseAxial, bare.baseAxial + P, 1.0);
  }
}

// The slot arrays of the seismic combination hold a value for every case
// with a displacement vector, also when the case count fell below them.
TEST_F(UpwardColumnLoad, SlotArraysCoverEveryDisplacementVector) {
  Dimensions.nlc = 5;
  LoadSlotTables.seismicCases.clear();
  LoadSlotTables.displacements.assign(kResultSlots + 3, std::vector<double>(1, 0.0));
  EXPECT_EQ(SlotValueCount(), static_cast<size_t>(kResultSlots + 3));
  LoadSlotTables.displacements.clear();
  EXPECT_EQ(SlotValueCount(), static_cast<size_t>(kResultSlots));
}

}  // namespace
