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
#include "tests/support/column_runs.h"

void MakeColumnRebarBuilding(int storeys) {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, storeys);
  for (int m = 1; m <= 4; ++m) CheckFixture::Columns(m, 1, storeys, 5);  // 40 x 40
  for (int s = 1; s <= 4; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);
    CheckFixture::Beams(s, 1, storeys, 2);  // 30 x 50
  }
  ASSERT_TRUE(CheckFixture::Check());
  ProjectStateFlags.flag[FlagModel] = 1;
  for (int l = 0; l < ColumnSpecTable.bars.Capacity(); ++l) {
    ColumnSpecTable.bars[l].cf = 30;
    const int ts = ColumnSpecTable.bars[l].ts;
    if (ts >= 1 && ts <= BarTypeTable.Capacity()) BarTypeTable[ts - 1].gs = 10;
  }
  ASSERT_TRUE(AllocColumnReinf());
  ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_TRUE(ReserveColumnStirrups(r, 2 * storeys));
  for (int s = 0; s < storeys; ++s) {
    ColumnStirrups(r)[2 * s] = ColumnStirrupRecord{4, 2, 8, 10, 50, 0};
    ColumnStirrups(r)[2 * s + 1] = ColumnStirrupRecord{2, 2, 8, 20, 0, 0};
  }
  ColumnRebarFixture::SetRuns({ColumnRunOf(2, 16, 0, 1, 2 * storeys), ColumnRunOf(2, 16, 1, 1, 2 * storeys)});
  int16_t* row = DrawingOptionsTable.row[DrawingColumnReinf];
  uint8_t* bytes = reinterpret_cast<uint8_t*>(row);
  row[0] = 50;
  row[1] = 40;
  row[2] = 30;
  row[3] = 30;
  row[13] = 50;
  row[17] = 0;
  for (int b = 48; b <= 58; ++b) bytes[b] = 1;
  bytes[65] = 1;
  DrawingPageSettings.innerSpacing = 10;
  Flux.columnBar = 1;
  Flux.level = 1;
  Flux.columnLine = 1;
  ProjectStateFlags.flag[FlagElastic] = 1;
}

void ColumnRebarFixture::SetUp() {
  CheckFixture::SetUp();
  MakeColumnRebarBuilding(storeys_);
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

uint8_t& ColumnRebarFixture::Option(int byte) {
  return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingColumnReinf])[byte];
}

void ColumnRebarFixture::SetRuns(const std::vector<ColumnBarRun>& runs) {
  ColumnReinfRecord& r = Record();
  ASSERT_TRUE(GrowColumnRuns(r, static_cast<int>(runs.size())));
  r.runCount = static_cast<int16_t>(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) ColumnRuns(r)[i] = runs[i];
}

void ColumnRebarFixture::Reselect(int level) {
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
  writer_ = std::make_unique<cDxfWriter>("", "", drawing.extents[0], drawing.extents[1], 0, drawing.extents[2],
                                         drawing.extents[3], 0);
  lastDxf_ = TempPath(file);
  EXPECT_TRUE(writer_->OpenDxfFile(lastDxf_, DrawingColumnReinf));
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

int ColumnRebarFixture::Count(const std::vector<Entity>& entities, const std::string& layer, const std::string& type) {
  int n = 0;
  for (const Entity& e : entities) n += e.layer == layer && (type.empty() || e.type == type);
  return n;
}

bool ColumnRebarFixture::HasText(const std::vector<Entity>& entities, const std::string& layer,
                                 const std::string& text) {
  for (const Entity& e : entities)
    if ((layer.empty() || e.layer == layer) && e.text.find(text) != std::string::npos) return true;
  return false;
}
