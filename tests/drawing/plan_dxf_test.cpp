// The floor plan written to a DXF file through the sheet constructor: every
// element on its plan layer, and a file that ezdxf reads.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "drawing/dxf/dxf_writer.h"
#include "drawing/plan/plan_drawing.h"
#include "drawing/plan/plan_underlay.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/settings.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/fresh_building.h"
#include "tests/support/three_by_two_plan.h"

namespace {

class PlanDxfTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    MakeThreeByTwoPlan();
    Flux.level = 1;
  }
  void TearDown() override {
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    FreshBuildingTest::TearDown();
  }

  // Writes the plan and counts the entities of each layer.
  std::map<std::string, int> WritePlan(const std::string& path) {
    cDisPianta::SheetSize size;
    cDisPianta plan(cDrawing::Sheet{}, 100, 11.811, 0, &size);
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    cDxfWriter writer("", "", plan.extents[0], plan.extents[1], 0, plan.extents[2], plan.extents[3], 0);
    EXPECT_TRUE(writer.OpenDxfFile(path, DrawingPlan));
    EXPECT_TRUE(plan.PlaceOn(plan.canvas, &writer, 0, 0));
    EXPECT_TRUE(writer.CloseDxfFile());
    std::map<std::string, int> layers;
    bool entities = false;
    for (const DxfPair& p : ReadDxfPairs(path)) {
      if (p.code == "  2" && p.value == "ENTITIES") entities = true;
      if (entities && (p.code == "  8" || p.code == "8")) ++layers[p.value];
    }
    return layers;
  }
};

TEST_F(PlanDxfTest, EveryElementLandsOnItsLayer) {
  const std::string path = TempPath("plan.dxf");
  const std::map<std::string, int> layers = WritePlan(path);
  for (const char* name : {"Fili_fissi", "Pilastri", "Travi", "Solai", "Retini_pilastri", "Retini_travi",
                           "Retini_solai", "Indici_pilastri", "Indici_travi", "Indici_solai"})
    EXPECT_GT(layers.count(name) ? layers.at(name) : 0, 0) << name;

  REQUIRE_EZDXF();
  const std::string python = PythonWithEzdxf();
  int status = -1;
  const std::string out = RunCommand(
      python + " -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); print(len(d.modelspace()))\" " + path, &status);
  EXPECT_EQ(0, status) << out;
  EXPECT_GT(std::atoi(out.c_str()), 50) << out;
}

TEST_F(PlanDxfTest, SheetPlanAlwaysHasItsTitleAndScaleAndNoGrid) {
  cDisPianta::SheetSize size;
  cDisPianta plan(cDrawing::Sheet{}, 50, 11.811, 0, &size);
  plan.LoadOptions();
  EXPECT_EQ(1, plan.titleShown);
  EXPECT_EQ(0, plan.gridShown);
  const std::string path = TempPath("plan_title.dxf");
  cDxfWriter writer("", "", plan.extents[0], plan.extents[1], 0, plan.extents[2], plan.extents[3], 0);
  ASSERT_TRUE(writer.OpenDxfFile(path, DrawingPlan));
  plan.PlaceOn(plan.canvas, &writer, 0, 0);
  ASSERT_TRUE(writer.CloseDxfFile());
  const std::string text = ReadWholeFile(path);
  EXPECT_NE(std::string::npos, text.find("Pianta al livello 1 - Quota 3.00 m.")) << "title";
  EXPECT_NE(std::string::npos, text.find("Scala 1:50"));
}

// A plan underlay in UTM metres (northing 4,640,000 m) is centred on the
// plan: the plan's extents hold both the building and the drawing, in order,
// and no farther out than the drawing reaches.
TEST_F(PlanDxfTest, UnderlayInRealWorldCoordinatesKeepsThePlanExtentsInOrder) {
  const std::string path = TempPath("utm.dxf");
  WriteWholeFile(path, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n500000\n 20\n4640000\n 11\n500030\n 21\n4640020\n"
                       "  0\nENDSEC\n  0\nEOF\n");
  ResetUnderlaySettings();
  ASSERT_TRUE(OpenUnderlay(path));
  cDisPianta::SheetSize size;
  cDisPianta plan(cDrawing::Sheet{}, 100, 11.811, 0, &size);
  EXPECT_LT(plan.extents[0], -15000);  // the drawing's left end
  EXPECT_GT(plan.extents[0], -40000);
  EXPECT_GT(plan.extents[2], 15000);
  EXPECT_LT(plan.extents[1], -10000);
  EXPECT_GT(plan.extents[3], 10000);
  EXPECT_LT(plan.extents[3], 40000);
  EXPECT_GT(size.width, 0);
  EXPECT_GT(size.height, 0);
  // The file's own place is far beyond the plan: the extents stay in order
  // and within 32 bits with their margins.
  DxfUnderlayAnchor = 5;
  RefitUnderlay();
  cDisPianta far(cDrawing::Sheet{}, 100, 11.811, 0, &size);
  EXPECT_LT(far.extents[0], far.extents[2]);
  EXPECT_LT(far.extents[1], far.extents[3]);
  EXPECT_GT(size.height, 0);
  DeleteUnderlay();
  ResetUnderlaySettings();
}

// A damaged file's slab type of 1 mm blocks under a field 185 m across
// (its beams' outlines stretched fifty times along y): 185,000 block strips,
// more than the grids' widest field in their smallest module (1 cm) could
// ever ask. The field is drawn plain, not a file of millions of entities.
TEST_F(PlanDxfTest, AFieldOfMoreBlockStripsThanTheGridsAllowIsDrawnPlain) {
  for (int i = 0; i < Dimensions.nc; ++i) {
    ColumnLineTable[i].yf *= 50;
    for (int l = 0; l < Dimensions.nl; ++l) LevelColumnTable.At(l, i).yc = ColumnLineTable[i].yf;
  }
  for (int s = 0; s < Dimensions.nb; ++s) {
    SpanRecord& b = LevelSpanTable.At(1, s);
    for (TPoint* o : {b.webOutline, b.jointOutline, b.flangeOutline})
      for (int k = 0; k < 4; ++k) o[k].y *= 50;
  }
  const int type = LevelSlabFieldTable.At(1, 0).impalcato - 1;
  ASSERT_GE(type, 0);
  SlabTypeRecord& t = SlabTypeTable[type];
  ASSERT_NE(t.tipo, SlabSolid);
  t.bp = 1;
  t.bt = 0;
  // Field 1 runs from the web of the beam at y 0 (7,500 with it) to the one
  // at 200,000 (192,500): (192,500 - 7,500 - 0) / 1 = 185,000 strips.
  const std::map<std::string, int> layers = WritePlan(TempPath("strips.dxf"));
  EXPECT_LT(layers.count("Solai") ? layers.at("Solai") : 0, 100);
  EXPECT_GT(layers.count("Travi") ? layers.at("Travi") : 0, 0);
}

}  // namespace
