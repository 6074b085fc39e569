// pelsar-batch rebar-drawing --kind column on the column fixture's project:
// the schedule, stirrup and diameter lines, the DXF file, and a level
// outside the stack.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/project.h"
#include "rebardrawing/columns/column_rebar_drawing.h"
#include "tests/rebardrawing/column_rebar_fixture.h"
#include "tests/support/batch_folder.h"
#include "tests/support/layer_doubles.h"

namespace {

class BatchColumnDrawing : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    InstallLayers();
    MakeColumnRebarBuilding(1);
    if (HasFatalFailure()) return;
    ProjectStateFlags.flag[FlagElastic] = 0;
    ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
    ASSERT_TRUE(Building->Save(1, Path("column.pel")));
  }
  std::string Stderr() const {
    std::ifstream in(dir_ / "batch.stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(BatchColumnDrawing, PrintsTheScheduleStirrupsNotesAndDiameters) {
  std::string out;
  ASSERT_EQ(Batch("rebar-drawing column.pel column.dxf --kind column --level 1 --column-line 1 --scale 50", out), 0)
      << Stderr();
  EXPECT_NE(out.find("drawing kind 5 width "), std::string::npos) << out;
  EXPECT_NE(out.find("layer Tondini entities 8\n"), std::string::npos) << out;
  EXPECT_NE(out.find("mark A bars 4 diameter 16 start_cm 0 length_cm 295 total_cm 1180\n"), std::string::npos) << out;
  // The foundation beams reach 300 at the foot: e = (30 + 50) + (50 + 50) = 180 cm,
  // J = 19, m = 300 - 180 = 120, K = 6; ties 19 x 2.
  EXPECT_NE(out.find("stirrups symbol 0 count 25 diameter 8 length_cm 163 total_cm 4075\n"), std::string::npos) << out;
  EXPECT_NE(out.find("stirrups symbol 2 count 38 diameter 8 length_cm 58 total_cm 2204\n"), std::string::npos) << out;
  EXPECT_NE(out.find("note Staffatura differenziata\nnote Agli estremi \xC3\xB8" "8/10 (luce 80+100)\n"
                     "note In mezzeria \xC3\xB8" "8/20 (luce 120)\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("diameters 16\ndiameters 16\n"), std::string::npos) << out;
}

// A schedule row's total: 100,000 bars of 30,000 mm are 100,000 x 3,000 cm =
// 300,000,000,000 cm, past 32 bits; a sound row as the drawing prints it.
TEST(ColumnScheduleTotal, FormedIn64Bits) {
  ColumnScheduleRow big;
  big.count = 100000;
  big.length = 30000000;
  EXPECT_EQ(ScheduleRowTotalCm(big), 300000000000LL);
  ColumnScheduleRow sound;
  sound.count = 4;
  sound.length = 2957;  // whole cm: 295
  EXPECT_EQ(ScheduleRowTotalCm(sound), 1180);
}

TEST_F(BatchColumnDrawing, ALevelOutsideTheStackIsNotPresent) {
  std::string out;
  EXPECT_EQ(Batch("rebar-drawing column.pel none.dxf --kind column --level 0 --column-line 1", out), 1);
  EXPECT_NE(Stderr().find("(non presente)"), std::string::npos);
  EXPECT_EQ(Batch("rebar-drawing column.pel none.dxf --kind column --level 1 --column-line 9", out), 1);
  EXPECT_EQ(Batch("rebar-drawing column.pel none.dxf --kind column --level 1", out), 2);
}

}  // namespace
