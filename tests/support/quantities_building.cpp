/*
 * Makes a one-bay building with round dimensions, so that quantities can be worked out by hand,
 * and puts known reinforcement on one of its beams. The building comes first, because the beam is
 * then looked up among the frames it left in the tables. The reinforcement goes straight into the
 * design records without running a design, and the beams' flag is raised so that they count as
 * designed.
 */
#include "tests/support/quantities_building.h"

#include "analysis/frame/elastic_analysis.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/design/beams/bar_runs.h"
#include "tests/support/grid_building.h"

bool MakeQuantitiesBuilding(bool slabs, int storeys) {
  MakeGridBuilding(1, 1, storeys, 5000, slabs);
  ProjectParameters.seismicZone = 0;
  InitSectionType(BeamSectionTable[0], "B", 300, 500, SectionRectangular);
  InitSectionType(ColumnSectionTable[0], "C", 300, 300, SectionRectangular);
  for (int l = 0; l < Dimensions.nl; ++l) {
    // Section numbers are 1-based: 1 means BeamSectionTable[0], the 300 x 500 set above.
    for (int s = 0; s < Dimensions.nb; ++s) LevelSpanTable.At(l, s).sezione = 1;
    // A column slot with section 0 holds no column and is left that way.
    for (int c = 0; c < Dimensions.nc; ++c)
      if (LevelColumnTable.At(l, c).sezione > 0) LevelColumnTable.At(l, c).sezione = 1;
  }
  FootingTypeTable[0].b1 = FootingTypeTable[0].b2 = 1500;
  FootingTypeTable[0].ht = 500;
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  for (int l = 0; l < BeamSpecTable.bars.Capacity(); ++l) BeamSpecTable.bars[l].cf = 40;
  // The hook length belongs to the bar type, so it is set on the type that entry 1 of the beam
  // bars refers to through ts.
  BarTypeTable[BeamSpecTable.bars[1].ts].gs = 6;
  return RunElasticAnalysisAction();
}

int FrameOverLines12() {
  for (int f = 0; f < Dimensions.nt; ++f)
    if (FrameTable[f].nNodes == 2 && FrameNodes(f)[0] == 0 && FrameNodes(f)[1] == 1) return f;
  return -1;
}

bool ReinforceBeamOverLines12(int diameter, int legs, int centreSpacing) {
  const int frame = FrameOverLines12();
  if (frame < 0 || !AllocBeamReinf()) return false;
  BeamReinfRecord& r = BeamReinfTable.At(1, frame);
  // Room for three stirrup zones and one bar run has to exist before the writes below.
  if (!ReserveBeamStirrupZones(r, 3) || !GrowBeamRuns(r, 1)) return false;
  BeamRuns(r)[0] = BarRun(4, diameter, 0, 1, 3);
  const int16_t n = static_cast<int16_t>(legs);
  // The zone lengths add up to the bay: 1125 + 2750 + 1125 = 5000 mm.
  BeamStirrups(r)[0] = BeamStirrupZone{n, 8, 100, 1125, 0};
  BeamStirrups(r)[1] = BeamStirrupZone{n, 8, static_cast<int16_t>(centreSpacing), 2750, 0};
  BeamStirrups(r)[2] = BeamStirrupZone{n, 8, 100, 1125, 0};
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  return true;
}
