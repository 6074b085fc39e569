// Laying out and drawing the bars of the designed palazzina of
// tests/fixtures leaves its project as it was: the column, column stack and
// footing drawings, the bill of quantities, the text project file and the
// report all lay the bars of the column stacks out and trace them, and none
// of them rewrites the stored bar runs (whose length field keeps the height
// of the zones each run covers, as the design's tidy of the bars stored it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "design/base/design_base.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/quantities/quantities.h"
#include "drawing/core/drawing_types.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "report/engine/relazione.h"
#include "tests/support/batch_folder.h"
#include "tests/support/layer_doubles.h"

namespace fs = std::filesystem;

namespace {

class DrawnBarsKeepTheProject : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    InstallLayers();
    previous_ = &Views();
    InstallViewLayer(&views_);
    fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel", dir_ / "palazzina.pel");
    std::string out;
    // The design exits 3 when it names under-sized members, and saves all the same.
    const int rc = Batch("design palazzina.pel designed.pel", out);
    ASSERT_TRUE(rc == 0 || rc == 3) << rc;
  }
  void TearDown() override {
    InstallViewLayer(previous_ == &views_ ? nullptr : previous_);
    BatchFolderTest::TearDown();
  }
  void Open() {
    CreateBuilding();
    ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("designed.pel")));
    ASSERT_NE(GeoPil, nullptr);
    ASSERT_GT(ColumnReinfTable.Count(), 0);
  }
  std::vector<uint8_t> Saved(const char* name) {
    EXPECT_TRUE(Building->Save(ProjectFileBinary, Path(name))) << name;
    return ReadFileBytes(dir_ / name);
  }
  // Every drawing of a kind, as the sheets and pelsar-batch make them.
  static int DrawEvery(int kind) {
    std::vector<std::pair<int, int>> elements;
    for (int line = 1; line <= Dimensions.nc; ++line) {
      if (kind == DrawingColumnReinf)
        for (int level = 0; level < Dimensions.nl; ++level) elements.emplace_back(level, line);
      else
        elements.emplace_back(0, line);
    }
    int drawn = 0;
    for (const auto& [level, element] : elements) {
      if (kind == DrawingStackReinf && !SelectRebarSheetElement(kind, 0, element)) continue;
      cDrawing::SheetSize size;
      cDrawing* d = CreateRebarSheetDrawing(kind, level, element, 50, 10.0, 0, size);
      if (!d) continue;
      MeasuringCanvas canvas;
      if (PlaceRebarSheetDrawing(kind, d, level, element, &canvas, nullptr, 0, 0)) ++drawn;
      DestroyRebarSheetDrawing(kind, d);
    }
    return drawn;
  }

  RebarDrawingViewLayer views_;
  ViewLayer* previous_ = nullptr;
};

// Each way of laying the bars out, on the project just opened: the file saved
// after it is the file saved before it, byte for byte.
TEST_F(DrawnBarsKeepTheProject, LayingTheBarsOutLeavesTheSavedFileAsItWas) {
  const struct {
    const char* name;
    std::function<void()> act;
  } ways[] = {
      {"column drawings", [] { EXPECT_GT(DrawEvery(DrawingColumnReinf), 0); }},
      {"column stack drawings", [] { EXPECT_GT(DrawEvery(DrawingStackReinf), 0); }},
      {"footing drawings", [] { EXPECT_GT(DrawEvery(DrawingFootingReinf), 0); }},
      {"bill of quantities", [] { EXPECT_TRUE(cConsuntivo().ComputeQuantities()); }},
      {"text project file", [this] { EXPECT_TRUE(Building->Save(ProjectFileText, Path("designed.txt"))); }},
      {"report", [this] {
         Relazione.SelectAllOptions();
         Relazione.LevelText = ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
         EXPECT_TRUE(Relazione.WriteRtfReportFile(Path("report.rtf"), [] { Relazione.WriteReport(); }));
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<uint8_t> before = Saved("before.pel");
    way.act();
    const std::vector<uint8_t> after = Saved("after.pel");
    ASSERT_EQ(after.size(), before.size());
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    EXPECT_EQ(differing, 0u);
  }
}

// Column line 1 of the palazzina by hand. Its storeys run from the footing
// (level 0) to level 1 and from level 1 to level 2, each hp = 3000 mm high;
// the footing is ht = 500 high and the beams framing the line at levels 1
// and 2 are h = 500 deep. A storey's clear height is its height less the
// footing or beam at its foot (only the footing stands up into a storey) and
// the beams at its head; its foot zone is half of it, its head zone the other
// half and the joint above (the beam's depth). The design stores in each run
// the height of the zones it covers, and that is what stays after drawing.
// The drawing's bars: a storey's bars span it from node to node; those that go
// on straight into the storey above lap there by the anchorage (max of the
// design's and the steel's diameters, times the diameter, rounded up to 50
// mm) but at least the least lap, the ones at the top stop 50 short of it,
// and a bar of the foot zone alone spans half the storey.
TEST_F(DrawnBarsKeepTheProject, TheRunsKeepTheirZonesHeightAndTheDrawingShowsTheBarsAsLaid) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The inputs.
  const int H1 = LevelTable[1].hp, H2 = LevelTable[2].hp;
  ASSERT_EQ(H1, 3000);
  ASSERT_EQ(H2, 3000);
  const ColumnLineRecord& line = ColumnLineTable[0];
  ASSERT_GT(line.plinto, 0);
  const int footing = FootingTypeTable[line.plinto - 1].ht;
  ASSERT_EQ(footing, 500);
  for (int level = 0; level <= 2; ++level)
    for (int k = 0; k < line.nSpans; ++k) {
      const SpanRecord& span = LevelSpanTable.At(level, line.spans[k] - 1);
      if (level == 0) {
        EXPECT_EQ(span.sezione, 0) << "no ground beam on the line";
      } else {
        ASSERT_GT(span.sezione, 0);
        EXPECT_EQ(BeamSectionTable[span.sezione - 1].h, 500) << "level " << level;
      }
    }
  const int beam = 500;
  CPrgPil design;
  const LevelDesignRecord& d = design.LevelDesignData(1);
  const int diameters = std::max(d.anchorageDiameters, d.minAnchorageDiameters);
  ASSERT_EQ(diameters, 40);  // the steel's 40, above the design's 39
  ASSERT_EQ(ProjectParameters.minLapLength, 800);
  // The heights of the zones (mm).
  const int clear0 = H1 - footing - beam;  // 2000
  const int clear1 = H2 - beam;            // 2500
  const int storey0 = clear0 / 2 + clear0 / 2 + beam;  // zones 1-2: 2500
  const int storey1 = clear1 / 2 + clear1 / 2 + beam;  // zones 3-4: 3000
  const int foot1 = clear1 / 2;                        // zone 3: 1250
  // The bars of 12 mm: anchorage 40 x 12 = 480, 500 rounded, below the lap of 800.
  const int lap = std::max((diameters * 12 + 49) / 50 * 50, 800);
  const int bar0 = H1 + lap;  // 3800
  const int bar1 = H2 - 50;   // 2950
  const int barFoot1 = H2 / 2;  // 1500

  const struct {
    int firstZone, lastZone, stored;
  } zones[] = {{1, 2, storey0 / 10}, {3, 4, storey1 / 10}, {3, 3, foot1 / 10}};
  auto expectStoredLengths = [&] {
    const ColumnReinfRecord& record = ColumnReinfTable[0];
    int seen = 0;
    for (int i = 0; i < record.runCount; ++i) {
      const ColumnBarRun& run = ColumnRuns(record)[i];
      for (const auto& z : zones)
        if (run.firstZone == z.firstZone && run.lastZone == z.lastZone) {
          EXPECT_EQ(run.length, z.stored) << "run " << i + 1 << " zones " << z.firstZone << "-" << z.lastZone;
          ++seen;
        }
    }
    EXPECT_EQ(seen, record.runCount);
  };
  {
    SCOPED_TRACE("as designed");
    expectStoredLengths();
  }
  EXPECT_GT(DrawEvery(DrawingColumnReinf), 0);
  EXPECT_GT(DrawEvery(DrawingStackReinf), 0);
  {
    SCOPED_TRACE("drawn");
    expectStoredLengths();
  }

  // The drawing of each storey, as pelsar-batch prints its schedule.
  const struct {
    int level;
    std::vector<std::pair<int, int>> marks;  // bars, length cm
  } storeys[] = {{1, {{10, bar0 / 10}}}, {2, {{8, bar1 / 10}, {2, barFoot1 / 10}}}};
  for (const auto& s : storeys) {
    SCOPED_TRACE(s.level);
    std::string out;
    ASSERT_EQ(Batch("rebar-drawing designed.pel column.dxf --kind column --column-line 1 --level " +
                        std::to_string(s.level),
                    out),
              0);
    const std::vector<std::string> marks = BatchLines(out, "mark ");
    ASSERT_EQ(marks.size(), s.marks.size()) << out;
    for (size_t i = 0; i < marks.size(); ++i) {
      EXPECT_EQ(BatchValue(marks[i], "bars"), s.marks[i].first) << marks[i];
      EXPECT_EQ(BatchValue(marks[i], "diameter"), 12) << marks[i];
      EXPECT_EQ(BatchValue(marks[i], "length_cm"), s.marks[i].second) << marks[i];
    }
  }
}

}  // namespace
