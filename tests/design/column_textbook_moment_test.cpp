// Over the designed 3 x 2 x 3 grid building with slabs, and over its seismic
// copy (2008 code, spectra of zone 2, soil D, ductility class B, capacity
// design): every resisting moment of a rectangular column zone that the
// re-check keeps (what `pelsar-batch recheck` prints as mr_kgmm) is within
// 1 % of, or below, the textbook resisting moment computed here from the
// laid bars: each bar of the zone at its plan point, with the strengths of
// the zone's level and limit state and the axial force of the case
// (tests/design/textbook_column_section.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_zone_state.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/design/columns/column_seismic_site.h"
#include "tests/design/textbook_column_section.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace column_textbook_moment_test {

// What the comparison found over one building.
struct Tally {
  int compared = 0;          // cases compared
  int withIntermediate = 0;  // of them, zones with bars between the two layers
  double worst = 0;          // the largest kept / textbook
  double least = 1e9;        // and the smallest
};

// The textbook section of zone z about `axis` with tension face `face`
// (the numbering of the section check: axis 0 face 0 has zone face 1 in
// tension, axis 1 face 0 zone face 3), from the bars laid over the zone.
textbook_column::Section ZoneSection(const cGeoPil& g, int z, int axis, int face, bool* intermediate) {
  const ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
  textbook_column::Section s;
  // Axis 0 bends across faces 0 (largest x) and 1; axis 1 across faces 2
  // (largest y) and 3.
  const int hi = axis == 0 ? 0 : 2, lo = hi + 1;
  s.h = zone.faces[hi].position - zone.faces[lo].position;
  s.b = axis == 0 ? zone.faces[2].position - zone.faces[3].position : zone.faces[0].position - zone.faces[1].position;
  double top = 1e9, bottom = -1e9;
  const ColumnReinfRecord& record = ColumnReinfTable[g.columnLine];
  for (int i = 0; i < g.barGroupCount; ++i) {
    const ColumnBarGroup& b = g.barGroups[static_cast<size_t>(i)];
    const ColumnBarRun* run = b.run >= 0 && b.run < record.runCount ? &ColumnRuns(record)[b.run] : nullptr;
    if (!run || b.isStarter || run->side >= 4 || run->firstZone > z + 1 || run->lastZone < z + 1) continue;
    const double coordinate = axis == 0 ? b.planPoint.x : b.planPoint.y;
    // The compressed edge is the face opposite the tension face.
    const double depth = face == 0 ? zone.faces[hi].position - coordinate : coordinate - zone.faces[lo].position;
    s.bars.push_back({depth, static_cast<double>(BarArea(run->diameter))});
    top = std::min(top, depth);
    bottom = std::max(bottom, depth);
  }
  *intermediate = false;
  for (const textbook_column::Bar& bar : s.bars)
    if (bar.depth > top + 1 && bar.depth < bottom - 1) *intermediate = true;
  return s;
}

class CompareWithTheTextbook : public ColumnStackCheckObserver {
 public:
  explicit CompareWithTheTextbook(Tally* tally) : tally_(tally) {}
  void StackChecked(const cGeoPil&) override {
    cGeoPil& g = *GeoPil;
    ASSERT_TRUE(g.LayoutBars());
    CPrgPil design;
    for (int z = 0; z < g.zoneCount; ++z) {
      const ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
      if ((zone.flags & ZoneSkipped) || zone.shape == kCircularSection) continue;
      const int level = g.storeys[static_cast<size_t>(zone.storey)].level;
      const LevelDesignRecord& lv = design.LevelDesignData(level);
      const ConcreteClassRecord& concrete = ColumnConcrete(level);
      for (int i = 0; i < kLimitStateCount; ++i) {
        if (!(LimitStateTable[i].checkFlags & CheckBitStrength)) continue;
        const textbook_column::Materials m{lv.concreteCompression[i], lv.barSteel[i],
                                           static_cast<double>(lv.steelModulus), concrete.ec * 0.0001,
                                           concrete.ecu * 0.0001, lv.steelUltimateStrain};
        const ColumnZoneState& st = zone.states[i];
        for (int c = 0; c < 4; ++c) {
          const int axis = c / 2, face = st.moment[c] < 0 ? 1 - (c & 1) : (c & 1);
          bool intermediate;
          const textbook_column::Section s = ZoneSection(g, z, axis, face, &intermediate);
          ASSERT_FALSE(s.bars.empty()) << "line " << g.columnLine + 1 << " zone " << z + 1;
          for (const textbook_column::Bar& bar : s.bars) ASSERT_TRUE(bar.depth > 0 && bar.depth < s.h);
          const double textbook = textbook_column::ResistingMoment(s, m, st.axialForce[c]);
          const double kept = st.resistingMoment[c];
          EXPECT_LE(kept, 1.01 * textbook) << "line " << g.columnLine + 1 << " zone " << z + 1 << " ls " << i
                                           << " case " << c << " N " << st.axialForce[c];
          ++tally_->compared;
          if (intermediate) ++tally_->withIntermediate;
          tally_->worst = std::max(tally_->worst, kept / textbook);
          tally_->least = std::min(tally_->least, kept / textbook);
        }
      }
    }
  }

 private:
  Tally* tally_;
};

class DesignedGridColumns : public AnalysisTest {
 protected:
  // The 3 x 2 x 3 grid with slabs and a footing under every line, the 2008
  // code; `seismic` puts it on the zone-2 site with capacity design.
  void DesignGrid(bool seismic) {
    ui.defaultAnswer = AnswerOk;
    MakeGridBuilding(3, 2, 3);
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ProjectParameters.designCode = 0;
    ProjectParameters.seismicZone = 0;
    if (seismic) {
      SetSpectraSite();
      ProjectParameters.soilCategory = 3;    // D
      ProjectParameters.ductilityClass = 1;  // B
    }
    SetLimitStateDefaults();
    ASSERT_TRUE(RunElasticAnalysisAction());
    DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams,
                           [] { Design().DesignBeams(); });
    DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns,
                           [] { Design().DesignColumns(); });
  }
  // The re-check as `recheck` runs it, compared case by case.
  Tally Recheck() {
    Tally tally;
    ProjectPhase = PhaseColumns;
    MessageList.Clear(PhaseColumns);
    InitCheckSummary();
    CompareWithTheTextbook compare(&tally);
    CheckAllColumns(&compare);
    std::printf("cases %d with intermediate bars %d kept/textbook from %.4f to %.4f\n", tally.compared,
                tally.withIntermediate, tally.least, tally.worst);
    return tally;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui;
};

TEST_F(DesignedGridColumns, ResistingMomentsWithinOnePercentOfTheTextbook) {
  ASSERT_NO_FATAL_FAILURE(DesignGrid(false));
  const Tally t = Recheck();
  EXPECT_GT(t.compared, 0);
}

TEST_F(DesignedGridColumns, SeismicCopyResistingMomentsWithinOnePercentOfTheTextbook) {
  ASSERT_NO_FATAL_FAILURE(DesignGrid(true));
  const Tally t = Recheck();
  EXPECT_GT(t.compared, 0);
  EXPECT_GT(t.withIntermediate, 0);
}

}  // namespace column_textbook_moment_test
