#include "tests/rebardrawing/beam_rebar_fixture.h"

#include <cstdlib>

#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/canvas.h"
#include "tests/drawing/drawing_test_support.h"

namespace {
BeamBarRun Run(int count, int diameter, int face, int first, int last) {
  BeamBarRun r{};
  r.count = static_cast<int16_t>(count);
  r.diameter = static_cast<int16_t>(diameter);
  r.face = static_cast<int16_t>(face);
  r.firstZone = static_cast<int16_t>(first);
  r.lastZone = static_cast<int16_t>(last);
  return r;
}
}  // namespace

void MakeBeamRebarBuilding() {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}, {10000, 0}}, {{1, 2}, {2, 3}}, 1);
  for (int m = 1; m <= 3; ++m) CheckFixture::Columns(m, 1, 1, 5);  // 40x40
  for (int s = 1; s <= 2; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);  // 30x30 foundation beams
    CheckFixture::Beams(s, 1, 1, 2);  // 30x50
  }
  ASSERT_TRUE(CheckFixture::Check());
  ProjectStateFlags.flag[FlagModel] = 1;
  for (int l = 0; l < BeamSpecTable.bars.Capacity(); ++l) BeamSpecTable.bars[l].cf = 30;
  ASSERT_TRUE(AllocBeamReinf());
  BeamReinfRecord& r = BeamReinfTable.At(1, 0);
  ASSERT_TRUE(ReserveBeamStirrupZones(r, 6));
  for (int s = 0; s < 2; ++s) {
    BeamStirrups(r)[3 * s] = BeamStirrupZone{2, 8, 100, 1000, 0};
    BeamStirrups(r)[3 * s + 1] = BeamStirrupZone{2, 8, 200, 0, 0};
    BeamStirrups(r)[3 * s + 2] = BeamStirrupZone{2, 8, 100, 1000, 0};
  }
  ASSERT_TRUE(GrowBeamRuns(r, 4));
  r.runCount = 4;
  BeamRuns(r)[0] = Run(2, 16, 0, 1, 6);
  BeamRuns(r)[1] = Run(3, 16, 2, 1, 3);
  BeamRuns(r)[2] = Run(3, 16, 2, 4, 6);
  BeamRuns(r)[3] = Run(2, 14, 0, 3, 4);
  int16_t* row = DrawingOptionsTable.row[DrawingBeamReinf];
  row[0] = 50;
  row[1] = 40;
  row[2] = 30;
  row[3] = 30;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(row);
  for (int b = 48; b <= 60; ++b) bytes[b] = 1;
  bytes[61] = 0;
  row[17] = 0;
  DrawingPageSettings.innerSpacing = 10;
  Flux.beamBar = 1;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
}

void BeamRebarFixture::SetUp() {
  CheckFixture::SetUp();
  MakeBeamRebarBuilding();
  if (HasFatalFailure()) return;
  Reselect();
}

void BeamRebarFixture::TearDown() {
  writer_.reset();
  CheckFixture::TearDown();
}

void BeamRebarFixture::Reselect() {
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
  EXPECT_TRUE(writer_->OpenDxfFile(TempPath("beam.dxf"), DrawingBeamReinf));
  MeasuringCanvas measure;
  const bool ok = drawing.PlaceOn(&measure, writer_.get(), 0, 0);
  if (drawn) *drawn = ok;
  std::vector<Entity> entities;
  const std::vector<std::string>& lines = writer_->EntityLines();
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& code = lines[i];
    const std::string& value = lines[i + 1];
    if (code == "  0") {
      entities.push_back({value, "", "", {}, {}});
      continue;
    }
    if (entities.empty()) continue;
    Entity& e = entities.back();
    if (code == "  8") e.layer = value;
    else if (code == " 10") e.x.push_back(std::atof(value.c_str()));
    else if (code == " 20") e.y.push_back(std::atof(value.c_str()));
    else if (code == "  1") e.text += value;
  }
  return entities;
}

int BeamRebarFixture::Count(const std::vector<Entity>& entities, const std::string& layer, const std::string& type) {
  int n = 0;
  for (const Entity& e : entities) n += e.layer == layer && (type.empty() || e.type == type);
  return n;
}

bool BeamRebarFixture::HasText(const std::vector<Entity>& entities, const std::string& layer, const std::string& text) {
  for (const Entity& e : entities)
    if (e.layer == layer && e.text.find(text) != std::string::npos) return true;
  return false;
}
