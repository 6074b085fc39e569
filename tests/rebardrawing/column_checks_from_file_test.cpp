// The column drawing's check crosses and the column views' under-sizing
// warning on a building read from its file, as the user meets them: the
// overloaded small building (tests/support/small_designed_building.h)
// analysed again by pelsar-batch, which checks the designs it holds again. What the
// drawings and the views show is held against `pelsar-batch recheck`,
// another process that checks every column afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <array>
#include <cstdio>
#include <vector>

#include "design/columns/column_stack.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/records/settings.h"
#include "platform/canvas.h"
#include "rebardrawing/columns/column_rebar_drawing.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/batch_folder.h"
#include "tests/support/column_runs.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/outside_tools.h"
#include "tests/support/small_designed_building.h"

namespace {

// The closed four-corner outlines on the layer of the checks, in the file's
// order: "xmin ymin xmax ymax" a line.
const char kCrossScript[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxf.layer != 'Tensioni' or e.dxftype() != 'LWPOLYLINE':
        continue
    p = list(e.get_points('xy'))
    if len(p) < 4:
        continue
    xs = [q[0] for q in p]
    ys = [q[1] for q in p]
    print('%d %d %d %d' % (round(min(xs)), round(min(ys)), round(max(xs)), round(max(ys))))
)";

// One arm of a resistance cross: the lengths of its capacity and demand bars.
struct Arm {
  int capacity = 0, demand = 0;
};
// The crosses of a drawing: head (end 1) then foot (end 0), four arms each.
struct Crosses {
  Arm arm[2][4];
};

class ColumnChecksFromFile : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    InstallLayers();
    ASSERT_TRUE(SaveOverloadedSmallBuilding(Path("raised.pel")));
    std::string out;
    ASSERT_EQ(Batch("analyse raised.pel over.pel", out), 0) << Errors();
    ASSERT_EQ(Batch("recheck over.pel --columns", out), 3) << Errors();
    recheck_ = out;
  }
  // The bending moment of a case of a zone (1-based, as recheck counts them)
  // at a limit state, as recheck prints it (kg mm).
  double Moment(int line, int zone, int limitState, int c) const {
    std::ostringstream key;
    key << "column line " << line << " zone " << zone << " ls " << limitState << " case " << c << " ";
    const size_t at = recheck_.find(key.str());
    if (at == std::string::npos) return std::nan("");
    const size_t m = recheck_.find(" m_kgmm ", at);
    return std::strtod(recheck_.c_str() + m + 8, nullptr);
  }
  // The (column line, level) pairs recheck names in a message that starts with `text`.
  std::set<std::pair<int, int>> Named(const std::string& text) const {
    std::set<std::pair<int, int>> named;
    std::istringstream in(recheck_);
    std::string l;
    while (std::getline(in, l)) {
      const size_t at = l.find(text);
      if (at == std::string::npos) continue;
      int line = 0, level = 0;
      if (std::sscanf(l.c_str() + l.find("pil.", at), "pil. %d liv. %d", &line, &level) == 2) named.insert({line, level});
    }
    return named;
  }
  Crosses Draw(int line, int level, int limitState, const char* check) {
    std::string out;
    std::ostringstream args;
    args << "rebar-drawing over.pel c.dxf --kind column --level " << level << " --column-line " << line
         << " --limit-state " << limitState << " --check " << check;
    EXPECT_EQ(Batch(args.str(), out), 0) << Errors();
    Crosses crosses;
    const std::string python = PythonWithEzdxf();
    if (python.empty()) return crosses;
    WriteWholeFile(Path("cross.py"), kCrossScript);
    int status = 0;
    const std::string read = RunCommand(python + " '" + Path("cross.py") + "' '" + Path("c.dxf") + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << read;
    std::istringstream in(read);
    std::vector<std::array<int, 4>> boxes;
    std::array<int, 4> b{};
    while (in >> b[0] >> b[1] >> b[2] >> b[3]) boxes.push_back(b);
    // Head then foot, per arm the capacity bar then the demand bar, then the
    // legend's two squares.
    EXPECT_EQ(boxes.size(), 18u) << read;
    if (boxes.size() < 16) return crosses;
    for (int end = 0; end < 2; ++end)
      for (int n = 0; n < 4; ++n) {
        auto length = [n](const std::array<int, 4>& r) { return n < 2 ? r[2] - r[0] : r[3] - r[1]; };
        crosses.arm[end][n].capacity = length(boxes[static_cast<size_t>(8 * end + 2 * n)]);
        crosses.arm[end][n].demand = length(boxes[static_cast<size_t>(8 * end + 2 * n + 1)]);
      }
    return crosses;
  }
  // The demand bars of both crosses follow the moments recheck found, at
  // one scale per cross (the largest moment's bar gives it); returns whether
  // some demand passes its capacity.
  bool DemandsFollowTheCheck(int line, int level, const Crosses& c) {
    bool past = false;
    for (int end = 0; end < 2; ++end) {
      const int zone = 2 * level - 1 + (end == 0 ? 1 : 0);  // head zone 2L, foot zone 2L - 1
      double largest = 0;
      int at = 0;
      for (int n = 0; n < 4; ++n) {
        const double m = std::fabs(Moment(line, zone, 3, n));
        EXPECT_FALSE(std::isnan(m)) << line << " " << zone << " " << n;
        if (m > largest) largest = m, at = n;
      }
      EXPECT_GT(largest, 0) << "line " << line << " zone " << zone;
      const double scale = largest > 0 ? c.arm[end][at].demand / largest : 0;
      EXPECT_GT(scale, 0) << "the cross of line " << line << " zone " << zone << " draws no demand";
      for (int n = 0; n < 4; ++n) {
        const double m = std::fabs(Moment(line, zone, 3, n));
        EXPECT_NEAR(c.arm[end][n].demand, m * scale, 1.5) << "line " << line << " zone " << zone << " arm " << n;
        past |= c.arm[end][n].demand > c.arm[end][n].capacity + 1;
      }
    }
    return past;
  }
  std::string recheck_;
};

TEST_F(ColumnChecksFromFile, TheCrossesOfAFailingAndOfAPassingColumnFollowTheirChecks) {
  REQUIRE_EZDXF();
  const std::set<std::pair<int, int>> failing = Named("Verifica resistenza a flessione non soddisfatta");
  ASSERT_EQ(failing, (std::set<std::pair<int, int>>{{6, 1}, {7, 1}, {9, 3}})) << recheck_;
  // Failing: some arm's demand passes its capacity.
  EXPECT_TRUE(DemandsFollowTheCheck(9, 3, Draw(9, 3, 3, "bending")));
  // Column 6 and its mirror image in the plan, 7, draw the same bars.
  const Crosses six = Draw(6, 1, 3, "bending");
  const Crosses seven = Draw(7, 1, 3, "bending");
  for (int end = 0; end < 2; ++end)
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(seven.arm[end][n].capacity, six.arm[end][n].capacity) << end << " " << n;
      EXPECT_EQ(seven.arm[end][n].demand, six.arm[end][n].demand) << end << " " << n;
    }
  // Passing, column 12, which stands as column 9 stood before its bars were
  // cut: every demand within its capacity, and every capacity drawn.
  const Crosses good = Draw(12, 3, 3, "bending");
  EXPECT_FALSE(DemandsFollowTheCheck(12, 3, good));
  for (int end = 0; end < 2; ++end)
    for (int n = 0; n < 4; ++n) EXPECT_GT(good.arm[end][n].capacity, 0) << end << " " << n;
  // The shear cross of the same storey: the capacities of the foot zone,
  // drawn in both crosses.
  const Crosses shear = Draw(12, 3, 3, "shear");
  for (int end = 0; end < 2; ++end)
    for (int n = 0; n < 4; ++n) {
      EXPECT_GT(shear.arm[end][n].capacity, 0) << end << " " << n;
      EXPECT_EQ(shear.arm[end][n].capacity, shear.arm[0][n].capacity) << end << " " << n;
    }
}

// Every storey of every column line opened as the column view opens it:
// the warning the view reads says what recheck says of that column and
// level, and an edit of the bars moves it.
TEST_F(ColumnChecksFromFile, TheWarningOfEveryStoreyIsWhatTheChecksFind) {
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("over.pel")));
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  const std::set<std::pair<int, int>> bending = [this] {
    std::set<std::pair<int, int>> s = Named("Verifica resistenza a flessione non soddisfatta");
    for (const auto& p : Named("Verifica tensionale a flessione non soddisfatta")) s.insert(p);
    return s;
  }();
  std::set<std::pair<int, int>> shear = Named("Verifica resistenza a taglio non soddisfatta");
  for (const auto& p : Named("Verifica tensionale a taglio")) shear.insert(p);
  ASSERT_FALSE(bending.empty());
  int storeys = 0;
  for (int line = 1; line <= Dimensions.nc; ++line)
    for (int level = 1; level < Dimensions.nl; ++level) {
      if (!Flux.SelectColumnStackAtLevel(level, line, false)) continue;
      GeoPil->EnsureChecked();
      const uint8_t bits = GeoPil->StoreyUndersizing(GeoPil->ZoneOfLevel(level));
      EXPECT_EQ((bits & ZoneUndersized) != 0, bending.count({line, level}) == 1) << "pil. " << line << " liv. " << level;
      EXPECT_EQ((bits & ZoneShearNotCovered) != 0, shear.count({line, level}) == 1)
          << "pil. " << line << " liv. " << level;
      ++storeys;
    }
  EXPECT_EQ(storeys, 3 * Dimensions.nc);

  // A passing storey whose bars are cut to one 6 mm bar a run fails once its
  // bars are checked again; with its bars back it passes again.
  ASSERT_TRUE(Flux.SelectColumnStackAtLevel(3, 12, false));
  ColumnReinfRecord& record = ColumnReinfTable[11];
  ASSERT_EQ(GeoPil->StoreyUndersizing(GeoPil->ZoneOfLevel(3)), 0);
  std::vector<ColumnBarRun> kept(ColumnRuns(record), ColumnRuns(record) + record.runCount);
  for (int i = 0; i < record.runCount; ++i) {
    ColumnRuns(record)[i].diameter = 6;
    ColumnRuns(record)[i].count = 1;
  }
  Flux.NotifyChange(ChangeColumnBars, InvalidationReinforcement);
  GeoPil->EnsureChecked();
  EXPECT_NE(GeoPil->StoreyUndersizing(GeoPil->ZoneOfLevel(3)) & ZoneUndersized, 0);
  for (int i = 0; i < record.runCount; ++i) ColumnRuns(record)[i] = kept[static_cast<size_t>(i)];
  Flux.NotifyChange(ChangeColumnBars, InvalidationReinforcement);
  GeoPil->EnsureChecked();
  EXPECT_EQ(GeoPil->StoreyUndersizing(GeoPil->ZoneOfLevel(3)), 0);
}

// The drawings of every storey of every column line with their crosses,
// made level by level as `rebar-drawing --all` makes them. Each stack is
// checked once for all its storeys, and each drawing is the one a check of
// its stack made just before it would give. Bars edited in one line's table
// have that stack alone checked again; an edit told to the program (as the
// grids tell it) has every stack checked again.
TEST_F(ColumnChecksFromFile, EachStackIsCheckedOnceForAllItsStoreysDrawn) {
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("over.pel")));
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingColumnReinf])[58] = 1;  // "Istogrammi verifica"
  using Drawings = std::map<std::pair<int, int>, std::vector<std::string>>;
  // Every drawing's DXF entities by (level, line); with `fresh` each stack
  // marked for a re-check first, so that each drawing checks its stack.
  auto drawAll = [this](bool fresh) {
    Drawings drawn;
    for (int level = 0; level < Dimensions.nl; ++level)
      for (int line = 1; line <= Dimensions.nc; ++line) {
        if (fresh && GeoPil) GeoPil->recheckPending = 1;
        cDrawing::SheetSize size;
        std::unique_ptr<cDrawing> d(CreateRebarSheetDrawing(DrawingColumnReinf, level, line, 50, 10.0, 1, size));
        auto* column = static_cast<cDisArmPil*>(d.get());
        if (column->elementMissing || !column->Stack()) continue;
        cDxfWriter writer("", "", d->extents[0], d->extents[1], 0, d->extents[2], d->extents[3], 0);
        EXPECT_TRUE(writer.OpenDxfFile(Path("c.dxf"), DrawingColumnReinf));
        MeasuringCanvas measure;
        EXPECT_TRUE(PlaceRebarSheetDrawing(DrawingColumnReinf, d.get(), level, line, &measure, &writer, 0, 0));
        drawn[{level, line}] = writer.EntityLines();
        writer.CloseDxfFile();
      }
    return drawn;
  };
  // The (level, line) of the drawings of `a` unlike those of `b`.
  using Keys = std::vector<std::pair<int, int>>;
  auto unlike = [](const Drawings& a, const Drawings& b) {
    Keys keys;
    for (const auto& [key, lines] : a) {
      const auto other = b.find(key);
      if (other == b.end() || other->second != lines) keys.push_back(key);
    }
    for (const auto& entry : b)
      if (!a.count(entry.first)) keys.push_back(entry.first);
    return keys;
  };
  const int stacks = Dimensions.nc;
  const int64_t before = GeoPil->checksMade;
  const Drawings once = drawAll(false);
  EXPECT_EQ(GeoPil->checksMade - before, stacks);
  ASSERT_EQ(once.size(), 3u * static_cast<size_t>(stacks));
  EXPECT_EQ(unlike(once, drawAll(true)), Keys{});

  // Column 9's bars back as column 12 has them (its twin in the plan):
  // only its stack is checked again, and its crosses change.
  ColumnReinfRecord& nine = ColumnReinfTable[8];
  const ColumnReinfRecord& twelve = ColumnReinfTable[11];
  ASSERT_EQ(nine.runCount, twelve.runCount);
  for (int i = 0; i < nine.runCount; ++i) ColumnRuns(nine)[i] = ColumnRuns(twelve)[i];
  const int64_t edited = GeoPil->checksMade;
  const Drawings mended = drawAll(false);
  EXPECT_EQ(GeoPil->checksMade - edited, 1);
  EXPECT_EQ(unlike(mended, once), (Keys{{1, 9}, {2, 9}, {3, 9}}));
  EXPECT_EQ(unlike(mended, drawAll(true)), Keys{});

  // The same edit told to the program: every stack is checked again.
  Flux.NotifyChange(ChangeColumnBars, InvalidationReinforcement);
  const int64_t told = GeoPil->checksMade;
  EXPECT_EQ(unlike(drawAll(false), mended), Keys{});
  EXPECT_EQ(GeoPil->checksMade - told, stacks);
}

}  // namespace
