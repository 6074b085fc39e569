// The fixture of the reinforcement-drawing tests: the building of
// tests/support/beam_rebar_building.h with its beam line current, sheet
// drawings at 1:50 and their DXF entities read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design/beams/beam_line.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/reinforcement/reinf_tables.h"
#include "rebardrawing/beams/beam_rebar_drawing.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/beam_rebar_building.h"

class BeamRebarFixture : public CheckFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The line's record of the reinforcement table.
  BeamReinfRecord& Record();
  BeamStirrupZone& Stirrup(int zone) { return BeamStirrups(Record())[zone]; }
  // A sheet drawing at 1:50, 10 device units per mm of paper.
  std::unique_ptr<cDisArmTrv> SheetDrawing(uint8_t optionsFlag = 1);
  // The drawing placed into a DXF writer (file not closed); the writer's
  // entity records are read back with Entities.
  struct Entity {
    std::string type, layer, text;
    std::vector<double> x, y;
  };
  std::vector<Entity> PlaceIntoDxf(cDisArmTrv& drawing, bool* drawn = nullptr);
  static int Count(const std::vector<Entity>& entities, const std::string& layer, const std::string& type = "");
  static bool HasText(const std::vector<Entity>& entities, const std::string& layer, const std::string& text);
  // Re-selects the beam line (bars laid out again).
  void Reselect();

  std::unique_ptr<cDxfWriter> writer_;
};
