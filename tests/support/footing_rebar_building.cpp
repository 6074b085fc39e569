/*
 * Prepares one footing with bars in the global tables, and can overwrite its computed bar shapes
 * with round figures. MakeFootingRebarBuilding runs the data check first, since the column section
 * it then resizes is looked up through the level's column record. UseHandMadeFootingShapes works
 * on a footing object that already holds its shapes.
 */
#include "tests/support/footing_rebar_building.h"

#include <gtest/gtest.h>

#include "design/footings/footing.h"
#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/reinforcement/footing_bar_table.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/analysis/check/check_fixture.h"

void MakeFootingRebarBuilding() {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 1);
  for (int m = 1; m <= 2; ++m) CheckFixture::Columns(m, 1, 1, 5);  // 40x40
  CheckFixture::Beams(1, 0, 0, 1);
  CheckFixture::Beams(1, 1, 1, 2);
  ASSERT_TRUE(CheckFixture::Check());
  ProjectStateFlags.flag[FlagModel] = 1;
  ASSERT_GE(Dimensions.ntpln, 1);
  FootingTypeRecord& type = FootingTypeTable[0];
  type.b1 = type.b2 = 900;
  type.ht = 500;
  type.td = 30;
  ColumnLineTable[0].plinto = 1;
  ColumnLineTable[1].plinto = 0;
  // Section numbers count from 1, so zero must be ruled out before indexing with section - 1.
  const int section = LevelColumnTable.At(1, 0).sezione;
  ASSERT_GT(section, 0);
  ColumnSectionTable[section - 1].b = 400;
  ColumnSectionTable[section - 1].h = 400;
  ColumnSectionTable[section - 1].forma = SectionRectangular;
  ColumnSpecTable.bars[0].cf = 50;
  // A table already long enough for the column lines is kept, so record 0 may hold older bars; its
  // count is zeroed below.
  if (FootingReinfTable.Count() < Dimensions.nc) {
    ASSERT_TRUE(AllocFootingReinf());
  }
  FootingReinfRecord& r = FootingReinfTable[0];
  r.barCount = 0;
  ASSERT_TRUE(InsertFootingBar(r, 1, 0, 4, 14));
  ASSERT_TRUE(InsertFootingBar(r, 2, 0, 3, 12));
  ASSERT_TRUE(InsertFootingBar(r, 3, 2, 5, 14));
  for (int w = 0; w < kDrawingOptionWords; ++w)
    DrawingOptionsTable.row[DrawingFootingReinf][w] = kDefaultDrawingOptionsTable.row[DrawingFootingReinf][w];
  DrawingPageSettings.innerSpacing = 10;
  Flux.footingBar = 1;
  Flux.columnLine = 1;
  Flux.level = 0;
  ProjectStateFlags.flag[FlagFootingsDesigned] = 1;
}

void UseHandMadeFootingShapes(cGeoPln& footing) {
  for (int i = 0; i < footing.barShapeCount; ++i) {
    FootingBarShape& s = footing.barShapes[static_cast<size_t>(i)];
    const bool secondary = i == 2;
    s.vertexCount = 4;
    s.shape = 2;
    for (TPoint& p : s.vertices) p = {0, 0};
    // The third shape is turned onto the other axis: at(0, -386) gives (0, -386) for a primary bar
    // and (-386, 786) for the secondary one.
    auto at = [secondary](int along, int up) { return secondary ? TPoint{up, 786 - along} : TPoint{along, up}; };
    // The four points occupy vertices 2 to 5; the rest stay at zero.
    s.vertices[2] = at(0, -386);
    s.vertices[3] = at(0, 0);
    s.vertices[4] = at(786, 0);
    s.vertices[5] = at(786, -386);
    // Run plus two legs: 786 + 772 = 1558.
    s.length = 786 + 2 * 386;
  }
}
