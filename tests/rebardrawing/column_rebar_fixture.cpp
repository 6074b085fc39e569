/*
 * Builds a small column building, lays out the bars of one column stack and draws them into a DXF
 * file whose entities the tests read back. SetUp leaves its result in global tables and GeoPil,
 * which the helpers then change or select again. The writer stays in the fixture, so each
 * placement replaces the one before.
 */
#include "tests/rebardrawing/column_rebar_fixture.h"

#include <cstdlib>

#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/bar_type.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/canvas.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/column_rebar_building.h"

void ColumnRebarFixture::SetUp() {
  CheckFixture::SetUp();
  MakeColumnRebarBuilding(storeys_);
  // A failed ASSERT in a helper returns from that helper only, so it is tested here and after
  // Reselect; otherwise the loop below could run on a null GeoPil.
  if (HasFatalFailure()) return;
  Reselect();
  if (HasFatalFailure()) return;
  // The stack as the drawing is told of it: the framing beams reach z 0 at
  // the foot (no foundation beam to clear) and 2500 at the head. The
  // designed flag keeps the built stack when a drawing selects it again.
  for (ColumnStoreyRecord& s : GeoPil->storeys)
    if (s.bottomLevel == 0) s.clearStart[0] = s.clearStart[1] = 0;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
}

void ColumnRebarFixture::TearDown() {
  writer_.reset();
  CheckFixture::TearDown();
}

ColumnReinfRecord& ColumnRebarFixture::Record() { return ColumnReinfTable[0]; }

// The index counts bytes from the start of the row, whatever the width of its elements.
uint8_t& ColumnRebarFixture::Option(int byte) {
  return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingColumnReinf])[byte];
}

void ColumnRebarFixture::SetRuns(const std::vector<ColumnBarRun>& runs) { SetColumnLineRuns(runs); }

void ColumnRebarFixture::Reselect(int level) {
  // Marked before selecting, so that runs or options a test has changed can reach the bars; with
  // no stack yet there is nothing to mark.
  if (GeoPil) GeoPil->layoutPending = 1;
  ASSERT_TRUE(Flux.SelectColumnStackAtLevel(level, 1, false));
  ASSERT_GT(GeoPil->barGroupCount, 0);
}

std::unique_ptr<cDisArmPil> ColumnRebarFixture::SheetDrawing(uint8_t optionsFlag, int level, int line) {
  cDrawing::SheetSize size;
  return std::make_unique<cDisArmPil>(cDrawing::Sheet{}, level, line, 50, 10.0, optionsFlag, &size);
}

std::vector<ColumnRebarFixture::Entity> ColumnRebarFixture::PlaceIntoDxf(cDisArmPil& drawing, const std::string& file,
                                                                       bool* drawn) {
  // The extents hold min x, min y, max x, max y; the zeros are z.
  writer_ = std::make_unique<cDxfWriter>("", "", drawing.extents[0], drawing.extents[1], 0, drawing.extents[2],
                                         drawing.extents[3], 0);
  lastDxf_ = TempPath(file);
  EXPECT_TRUE(writer_->OpenDxfFile(lastDxf_, DrawingColumnReinf));
  MeasuringCanvas measure;
  const bool ok = drawing.PlaceOn(&measure, writer_.get(), 0, 0);
  if (drawn) *drawn = ok;
  return DxfEntitiesOf(*writer_);
}

int ColumnRebarFixture::Count(const std::vector<Entity>& entities, const std::string& layer, const std::string& type) {
  return CountEntities(entities, layer, type);
}

bool ColumnRebarFixture::HasText(const std::vector<Entity>& entities, const std::string& layer, const std::string& text) {
  return EntitiesHaveText(entities, layer, text);
}
