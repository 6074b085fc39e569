/*
 * Fills the global tables with a small checked building and one reinforced column line.
 * MakeColumnRebarBuilding lays out the plan, passes the data check, then allocates the
 * reinforcement and writes stirrups, runs, drawing options and current selection. It sets the bars
 * through SetColumnLineRuns, which needs that allocation done first. A failed ASSERT leaves just
 * the function it stands in.
 */
#include "tests/support/column_rebar_building.h"

#include <gtest/gtest.h>

#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/bar_type.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/column_runs.h"

void SetColumnLineRuns(const std::vector<ColumnBarRun>& runs) {
  ColumnReinfRecord& r = ColumnReinfTable[0];
  // Room is made before the count and the runs are written, so the loop stays inside the storage.
  ASSERT_TRUE(GrowColumnRuns(r, static_cast<int>(runs.size())));
  r.runCount = static_cast<int16_t>(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) ColumnRuns(r)[i] = runs[i];
}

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
    // Bar type numbers count from 1, hence the range test and the minus one.
    if (ts >= 1 && ts <= BarTypeTable.Capacity()) BarTypeTable[ts - 1].gs = 10;
  }
  ASSERT_TRUE(AllocColumnReinf());
  ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_TRUE(ReserveColumnStirrups(r, 2 * storeys));
  for (int s = 0; s < storeys; ++s) {
    // Two zones per storey: with 2 storeys indices 0 to 3 are filled, matching the 1-based run
    // zones 1 to 4.
    ColumnStirrups(r)[2 * s] = ColumnStirrupRecord{4, 2, 8, 10, 50, 0};
    ColumnStirrups(r)[2 * s + 1] = ColumnStirrupRecord{2, 2, 8, 20, 0, 0};
  }
  SetColumnLineRuns({ColumnRunOf(2, 16, 0, 1, 2 * storeys), ColumnRunOf(2, 16, 1, 1, 2 * storeys)});
  int16_t* row = DrawingOptionsTable.row[DrawingColumnReinf];
  // Byte view of the same 16-bit words: bytes 48 to 58 fall in words 24 to 29, clear of the words
  // set here.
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

