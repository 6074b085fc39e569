// The fixture of the column reinforcement drawing tests: a square of four
// 40 x 40 columns one storey high (z 0 to 3000) under 30 x 50 beams, so that
// the framing beams reach 0 at the foot and 2500 at the head; column line 1
// holds 2 bars of 16 on side 0 and 2 on side 1 over both zones, end-zone
// stirrups of 4 x 2 legs of 8 at 10 cm over 50 cm and middle stirrups of
// 2 x 2 legs of 8 at 20 cm; cover 30, stirrup hooks of 10 diameters; the
// kind-5 options give text heights 250, 200, 150, 150 on a sheet at 1:50 and
// the page's inner spacing is 10.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design/columns/column_stack.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/reinforcement/reinf_tables.h"
#include "rebardrawing/columns/column_rebar_drawing.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/rebardrawing/dxf_entities.h"
#include "tests/support/column_rebar_building.h"

class ColumnRebarFixture : public CheckFixture {
 public:
  // Replaces the runs of column line 1.
  static void SetRuns(const std::vector<ColumnBarRun>& runs);

 protected:
  void SetUp() override;
  void TearDown() override;

  static ColumnReinfRecord& Record();
  static ColumnStirrupRecord& Stirrup(int zone) { return ColumnStirrups(Record())[zone]; }
  // Makes the stack of line 1 at `level` current with its bars laid out.
  void Reselect(int level = 1);
  // A sheet drawing of line 1 at level 1, at 1:50 and 10 device units per
  // mm of paper.
  std::unique_ptr<cDisArmPil> SheetDrawing(uint8_t optionsFlag = 1, int level = 1, int line = 0);
  // The option byte of kind 5.
  static uint8_t& Option(int byte);

  using Entity = DxfEntity;
  std::vector<Entity> PlaceIntoDxf(cDisArmPil& drawing, const std::string& file = "column.dxf",
                                   bool* drawn = nullptr);
  static int Count(const std::vector<Entity>& entities, const std::string& layer, const std::string& type = "");
  static bool HasText(const std::vector<Entity>& entities, const std::string& layer, const std::string& text);

  std::unique_ptr<cDxfWriter> writer_;
  int storeys_ = 1;
  std::string lastDxf_;
};
