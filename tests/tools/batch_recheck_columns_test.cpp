// pelsar-batch recheck --columns on a building whose column bars are written
// in code: one bay of two storeys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "analysis/check/check_data.h"
#include "design/columns/column_stack.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

class BatchRecheckColumns : public BatchFolderTest {
 protected:
  // Every column line: `perFace` bars of 16 mm on faces 0 and 1 (the two
  // outer ones corners), one on faces 2 and 3, through every zone; stirrups
  // of two legs of 8 mm at `spacing` cm in every zone.
  void ColumnBars(int perFace, int spacing) {
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(CheckData());
    ProjectStateFlags.flag[FlagModel] = 1;
    ASSERT_TRUE(AllocColumnReinf());
    for (int line = 0; line < Dimensions.nc; ++line) {
      if (!GeoPil->BuildColumnStack(line)) continue;
      const int16_t zones = GeoPil->zoneCount;
      ColumnReinfRecord& r = ColumnReinfTable[line];
      ASSERT_TRUE(ReserveColumnStirrups(r, zones));
      ASSERT_TRUE(GrowColumnRuns(r, 4));
      r.runCount = 4;
      const int16_t n = static_cast<int16_t>(perFace);
      ColumnRuns(r)[0] = ColumnBarRun{n, 16, 0, 1, zones, 1, 0};
      ColumnRuns(r)[1] = ColumnBarRun{n, 16, 1, 1, zones, 1, 0};
      ColumnRuns(r)[2] = ColumnBarRun{1, 16, 2, 1, zones, 0, 0};
      ColumnRuns(r)[3] = ColumnBarRun{1, 16, 3, 1, zones, 0, 0};
      for (int z = 0; z < zones; ++z)
        ColumnStirrups(r)[z] = ColumnStirrupRecord{2, 2, 8, static_cast<int16_t>(spacing), 50, 0};
    }
    ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(BatchRecheckColumns, CheckLinesAndExitCodes) {
  MakeGridBuilding(1, 1, 2);
  ProjectParameters.seismicZone = 0;
  ProjectParameters.columnMinSteel = 30;
  ProjectParameters.columnMaxSteel = 400;
  ColumnBars(2, 10);
  ASSERT_TRUE(Building->Save(1, Path("cols.pel")));
  std::string out;
  const int rc = Batch("recheck cols.pel --columns", out);
  // Four cases per zone and checked limit state, every line.
  EXPECT_EQ(Count(out, "column line 1 zone 1 ls 3 case "), 4) << out;
  EXPECT_GT(Count(out, "column line 4 zone 4 ls "), 0) << out;
  EXPECT_GT(Count(out, "summary check 1 ls 3 failures "), 0) << out;
  EXPECT_EQ(Count(out, "Af totale minore"), 0) << out;
  EXPECT_EQ(rc == 0, Count(out, "failures 0 ") == Count(out, "summary check ") && Count(out, "\n! ") == 0) << out;
  EXPECT_NE(rc, 1);
  EXPECT_NE(rc, 2);

  // No bars on faces 0 and 1 but the corners' run of 0: below the least
  // steel, reported and failing.
  DestroyBuilding();
  CreateBuilding();
  MakeGridBuilding(1, 1, 2);
  ProjectParameters.seismicZone = 0;
  ProjectParameters.columnMinSteel = 300;  // 3 %: four phi 16 and two more are far below it
  ColumnBars(2, 10);
  ASSERT_TRUE(Building->Save(1, Path("thin.pel")));
  EXPECT_EQ(Batch("recheck thin.pel --columns", out), 3) << out;
  EXPECT_GT(Count(out, "! Af totale minore del limite min: zona piede pilastro 1 liv. 1"), 0) << out;

  EXPECT_EQ(Batch("recheck missing.pel --columns", out), 2);
  EXPECT_EQ(Batch("recheck cols.pel --pillars", out), 2);
}

TEST_F(BatchRecheckColumns, JointWithoutStirrupsIsReported) {
  MakeGridBuilding(1, 1, 2);
  ASSERT_TRUE(SetModalSeismicSite(3));
  ColumnBars(2, 0);  // stirrup records without spacing
  ASSERT_TRUE(Building->Save(1, Path("bare.pel")));
  std::string out;
  EXPECT_EQ(Batch("recheck bare.pel --columns", out), 3) << out;
  EXPECT_GT(Count(out, "! Controllo di staffatura minima non soddisfatto per il nodo: pilastro 1 al livello 1"), 0)
      << out;
}

}  // namespace
