// The beam line of the reinforcement-drawing tests, built in code: two spans
// of 5 m on three 40 x 40 columns (4600 mm clear), beams 30 x 50 with a
// cover of 30, stirrups of two legs of 8 mm at 100 mm over 1000 mm at both
// ends of each span and at 200 mm in the centre; four bar runs. The drawing
// options of kind 4 give text heights 250, 200, 150, 150 on a sheet at 1:50
// and the page's inner spacing is 10.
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

// The fixture's building in the building in memory (layers installed): the
// plan, the data check, the bars and stirrups of frame 1 at level 1 and the
// drawing options.
void MakeBeamRebarBuilding();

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
