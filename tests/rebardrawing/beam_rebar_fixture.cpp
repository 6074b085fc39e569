/*
 * Sets up a building with one beam line current and its bars laid out, then turns drawings of that
 * line into plain entity lists the tests can search. Tests change the shared records or
 * BeamLineGeometry, make a drawing with SheetDrawing and hand it to PlaceIntoDxf; changed bar runs
 * need Reselect first.
 */
#include "tests/rebardrawing/beam_rebar_fixture.h"

#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/canvas.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/rebardrawing/dxf_entities.h"
#include "tests/support/beam_rebar_building.h"

void BeamRebarFixture::SetUp() {
  CheckFixture::SetUp();
  MakeBeamRebarBuilding();
  // A fatal assertion in a called function leaves only that function, so SetUp has to stop here
  // itself.
  if (HasFatalFailure()) return;
  Reselect();
}

void BeamRebarFixture::TearDown() {
  writer_.reset();
  CheckFixture::TearDown();
}

void BeamRebarFixture::Reselect() {
  // Marks the bars as outdated so that selecting the same line lays them out again; before the
  // first selection there may be no line yet.
  if (BeamLineGeometry) BeamLineGeometry->barsPending = 1;
  ASSERT_TRUE(Flux.SelectBeamWithBars(1, 1, false));
  ASSERT_GT(BeamLineGeometry->barGroupCount, 0);
}

BeamReinfRecord& BeamRebarFixture::Record() { return BeamReinfTable.At(1, 0); }

std::unique_ptr<cDisArmTrv> BeamRebarFixture::SheetDrawing(uint8_t optionsFlag) {
  cDrawing::SheetSize size;
  return std::make_unique<cDisArmTrv>(cDrawing::Sheet{}, 50, 10.0, optionsFlag, &size);
}

std::vector<BeamRebarFixture::Entity> BeamRebarFixture::PlaceIntoDxf(cDisArmTrv& drawing, bool* drawn) {
  writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
  // ASSERT_TRUE needs a void function, so a failure here is recorded and the code runs on.
  EXPECT_TRUE(writer_->OpenDxfFile(TempPath("beam.dxf"), DrawingBeamReinf));
  MeasuringCanvas measure;
  const bool ok = drawing.PlaceOn(&measure, writer_.get(), 0, 0);
  if (drawn) *drawn = ok;
  std::vector<Entity> entities;
  // The entities are copied out, so a list stays usable after the next call replaces the writer.
  for (const DxfEntity& e : DxfEntitiesOf(*writer_)) entities.push_back({e.type, e.layer, e.text, e.x, e.y});
  return entities;
}

int BeamRebarFixture::Count(const std::vector<Entity>& entities, const std::string& layer, const std::string& type) {
  int n = 0;
  for (const Entity& e : entities) n += e.layer == layer && (type.empty() || e.type == type);
  return n;
}

bool BeamRebarFixture::HasText(const std::vector<Entity>& entities, const std::string& layer, const std::string& text) {
  // The layer must match exactly but the text only in part: "260" is also found in "1260".
  for (const Entity& e : entities)
    if (e.layer == layer && e.text.find(text) != std::string::npos) return true;
  return false;
}
