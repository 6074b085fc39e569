// pelsar-batch sheets and drawing on an analysed and designed 4 x 4 x 5 building: the
// printed items follow the layout rules, the DXF files read clean in ezdxf
// and the PNG pages have the paper's size at the chosen resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/core/drawing_types.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/test_folder.h"

namespace {

class BatchSheets : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    MakeGridBuilding(4, 4, 5);
    ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
    std::string out;
    ASSERT_EQ(0, Batch("analyse grid.pel analysed.pel", out)) << out;
    // Designed too: the sheets read the building as the engineer has it
    // at the end (some checks may fail: exit 3).
    const int designed = Batch("design analysed.pel done.pel", out);
    ASSERT_TRUE(designed == 0 || designed == 3) << out;
  }
  // The width and height of a PNG file from its header; false when it is none.
  static bool PngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return false;
    width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    return true;
  }
  // Whether the last run said that this build writes no page images.
  bool NoPageImages() const {
    const std::vector<uint8_t> bytes = ReadFileBytes(dir_ / "batch.stderr");
    return std::string(bytes.begin(), bytes.end()).find("writes no page images") != std::string::npos;
  }
  // ezdxf's recover + audit errors and the model-space entity count of a DXF
  // file. The script must read the file: one it cannot read ends it with an
  // error, and that fails the test.
  static void EzdxfCheck(const std::string& path, int& errors, int& entities) {
    int status = -1;
    const std::string out = RunCommand(
        PythonWithEzdxf() +
            " -c \"import sys; from ezdxf import recover; d,a=recover.readfile(sys.argv[1]); au=d.audit(); "
            "print(len(a.errors)+len(au.errors)+len(a.fixes)+len(au.fixes), len(d.modelspace()))\" " + path + " 2>&1",
        &status);
    ASSERT_EQ(0, status) << path << ": " << out;
    ASSERT_EQ(2, std::sscanf(out.c_str(), "%d %d", &errors, &entities)) << out;
  }
};

struct ItemLine {
  int index, kind, page, row, x, y, width, height, scale, breakCode;
};

std::vector<ItemLine> Items(const std::string& out) {
  std::vector<ItemLine> items;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    ItemLine i{};
    if (std::sscanf(line.c_str(), "item %d kind %d page %d row %d x %d y %d width %d height %d scale %d break %d",
                    &i.index, &i.kind, &i.page, &i.row, &i.x, &i.y, &i.width, &i.height, &i.scale,
                    &i.breakCode) == 10)
      items.push_back(i);
  }
  return items;
}

TEST_F(BatchSheets, PlansOfFiveLevelsOnSheetsWithTheirPngPages) {
  std::string out;
  const std::string args =
      "sheets done.pel tav --levels '1 .. 5' --frames 1 --kinds plans,beam-sle --scale-plans 200 --title-block 1 "
      "--dpi 100 --paper A3 --landscape";
  // The page images need the windows' canvas: a build without it says so.
  int status = Batch(args + " --png", out);
  const bool png = !(status == 2 && NoPageImages());
  if (!png) status = Batch(args, out);
  ASSERT_EQ(0, status) << out;
  int pages = 0;
  ASSERT_EQ(1, std::sscanf(out.c_str(), "pages %d", &pages)) << out;
  const std::vector<ItemLine> all = Items(out);
  // One plan a level, then the beam diagrams of the first frame.
  ASSERT_GT(all.size(), 5u) << out;
  const std::vector<ItemLine> items(all.begin(), all.begin() + 5);
  for (size_t i = 5; i < all.size(); ++i) {
    EXPECT_EQ(DrawingBeamDiagrams, all[i].kind) << i;
    if (i == 5) {
      EXPECT_EQ(2, all[i].breakCode);  // a new kind starts a page
    }
  }
  // A3 landscape at 100 dpi: 1654 x 1169 pixels; margins 5 mm (19 px) left
  // and right from the top and bottom settings turned, 15 mm (59 px) top and
  // bottom; the title box 1/4 of the printable area beside the first item.
  const int L = 59, T = 19, gap = 39;
  const int titleWidth = (1169 - 2 * T) / 4;
  const int right = 1654 - L;  // the rows are centred sideways
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(static_cast<int>(i), items[i].index);
    EXPECT_EQ(0, items[i].kind);
    EXPECT_EQ(200, items[i].scale);
    EXPECT_EQ(i == 0 ? 2 : 0, items[i].breakCode);
  }
  EXPECT_GE(items[0].x, L + titleWidth);
  EXPECT_LE(items[0].x + items[0].width, right);
  EXPECT_EQ(T + items[0].height, items[0].y);
  // The next item of the same row lies one gap to the right.
  if (items[1].row == items[0].row && items[1].page == 0) {
    EXPECT_EQ(items[0].x + items[0].width + gap, items[1].x);
  }
  EXPECT_EQ(pages, all.back().page + 1);

  std::vector<int> printed;
  for (int p = 0; p < pages; ++p) {
    const std::string name = "tav" + std::to_string(p) + ".dxf";
    char expected[300];
    std::snprintf(expected, sizeof expected, "page %d file %s entities ", p, name.c_str());
    const size_t at = out.find(expected);
    ASSERT_NE(std::string::npos, at) << out;
    printed.push_back(std::atoi(out.c_str() + at + std::strlen(expected)));
    EXPECT_GT(printed.back(), 0);
    int width = 0, height = 0;
    if (png) {
      ASSERT_TRUE(PngSize(Path(("tav" + std::to_string(p) + ".png").c_str()), width, height)) << p;
      EXPECT_EQ(1654, width);
      EXPECT_EQ(1169, height);
    }
  }
  // Every page's DXF file reads clean in ezdxf with the entities printed.
  REQUIRE_EZDXF();
  for (int p = 0; p < pages; ++p) {
    const std::string dxf = Path(("tav" + std::to_string(p) + ".dxf").c_str());
    int errors = -1, entities = -1;
    ASSERT_NO_FATAL_FAILURE(EzdxfCheck(dxf, errors, entities));
    EXPECT_EQ(0, errors) << dxf;
    EXPECT_EQ(printed[static_cast<size_t>(p)], entities) << dxf;
  }
}

// Plans of 20 m at 1:100 beside a left title band on A4: wider than the room
// the band leaves, each is drawn at the largest scale of the list that fits
// and listed as rescaled; no item crosses the page's edge or the band.
TEST_F(BatchSheets, ItemsTooLargeForThePageAreRescaledAndListed) {
  std::string out;
  ASSERT_EQ(0, Batch("sheets done.pel fit --kinds plans,beam-slu --title-block 5", out)) << out;
  const std::vector<ItemLine> items = Items(out);
  ASSERT_FALSE(items.empty()) << out;
  // A4 portrait at 300 dpi: 2480 x 3508 pixels, margins 5 mm (59 px) left
  // and right, 15 mm (177 px) top and bottom; the band of size 0 is 2 cm
  // wide: trunc(300 x 2 / 2.54) = 236 px.
  const int left = 59 + 236, right = 2480 - 59, top = 177, bottom = 3508 - 177;
  for (const ItemLine& i : items) {
    EXPECT_GE(i.x, left) << i.index;
    EXPECT_LE(i.x + i.width, right) << i.index;
    EXPECT_GE(i.y - i.height, top) << i.index;
    EXPECT_LE(i.y, bottom) << i.index;
  }
  std::istringstream in(out);
  std::string line;
  int rescaled = 0;
  while (std::getline(in, line)) {
    int index = -1, kind = -1, from = 0, to = 0;
    if (std::sscanf(line.c_str(), "rescaled item %d kind %d from %d to %d", &index, &kind, &from, &to) != 4) continue;
    ++rescaled;
    ASSERT_GE(index, 0);
    ASSERT_LT(static_cast<size_t>(index), items.size());
    EXPECT_EQ(kind, items[static_cast<size_t>(index)].kind);
    EXPECT_EQ(to, items[static_cast<size_t>(index)].scale);
    EXPECT_GT(to, from);
    if (kind == DrawingPlan) {
      EXPECT_EQ(100, from);
    }
  }
  // The five plans (and one over the foundation) at least.
  EXPECT_GE(rescaled, 5) << out;
  EXPECT_EQ(std::string::npos, out.find("left out")) << out;
}

// The PNG pages are painted on the machine's cores: the files are those of
// one core, byte for byte.
TEST_F(BatchSheets, PngPagesOnEveryCoreAreThoseOfOne) {
  std::string out;
  const std::string args = " --levels '1 .. 3' --frames 1,2 --kinds plans,beams,beam-slu --png --dpi 60";
  std::filesystem::create_directory(dir_ / "one");
  std::filesystem::create_directory(dir_ / "many");
  const char* before = std::getenv("PELSAR_THREADS");
  const std::string saved = before ? before : "";
  setenv("PELSAR_THREADS", "1", 1);
  const int status = Batch("sheets done.pel one/tav" + args, out);
  if (status == 2 && NoPageImages()) {
    if (before) setenv("PELSAR_THREADS", saved.c_str(), 1); else unsetenv("PELSAR_THREADS");
    GTEST_SKIP() << "this build writes no page images";
  }
  ASSERT_EQ(0, status) << out;
  setenv("PELSAR_THREADS", "4", 1);
  ASSERT_EQ(0, Batch("sheets done.pel many/tav" + args, out)) << out;
  if (before) setenv("PELSAR_THREADS", saved.c_str(), 1); else unsetenv("PELSAR_THREADS");
  int pages = 0;
  ASSERT_EQ(1, std::sscanf(out.c_str(), "pages %d", &pages)) << out;
  ASSERT_GT(pages, 3) << out;
  for (int p = 0; p < pages; ++p) {
    const std::string name = "tav" + std::to_string(p) + ".png";
    const std::vector<uint8_t> one = ReadFileBytes(dir_ / "one" / name);
    ASSERT_FALSE(one.empty()) << name;
    EXPECT_TRUE(one == ReadFileBytes(dir_ / "many" / name)) << name;
  }
}

// The DXF pages are drawn and written on the machine's cores: every kind of
// drawing of the designed building, each file that of one core byte for
// byte.
TEST_F(BatchSheets, DxfPagesOnEveryCoreAreThoseOfOne) {
  std::string out;
  const std::string args =
      " --levels '1 .. 3' --frames 1,2 --columns 1,6 --kinds plans,beams,columns,stacks,beam-actions,"
      "beam-sle,beam-slu,column-actions,column-sle,column-slu";
  std::filesystem::create_directory(dir_ / "one");
  std::filesystem::create_directory(dir_ / "many");
  const char* before = std::getenv("PELSAR_THREADS");
  const std::string saved = before ? before : "";
  setenv("PELSAR_THREADS", "1", 1);
  const int one = Batch("sheets done.pel one/tav" + args, out);
  const std::string oneOut = out;
  setenv("PELSAR_THREADS", "4", 1);
  const int many = Batch("sheets done.pel many/tav" + args, out);
  if (before) setenv("PELSAR_THREADS", saved.c_str(), 1); else unsetenv("PELSAR_THREADS");
  ASSERT_EQ(0, one) << oneOut;
  ASSERT_EQ(0, many) << out;
  // The same items, pages and entity counts, but for the folder's name.
  std::string printed = oneOut;
  for (size_t at = printed.find("one/tav"); at != std::string::npos; at = printed.find("one/tav", at))
    printed.replace(at, 3, "many");
  EXPECT_EQ(printed, out);
  int pages = 0;
  ASSERT_EQ(1, std::sscanf(out.c_str(), "pages %d", &pages)) << out;
  ASSERT_GT(pages, 8) << out;
  // Every kind asked for is on the pages.
  std::vector<int> kinds;
  for (const ItemLine& item : Items(out)) kinds.push_back(item.kind);
  for (int kind : {DrawingPlan, DrawingBeamReinf, DrawingColumnReinf, DrawingStackReinf,
                   DrawingBeamDiagrams, DrawingColumnDiagrams})
    EXPECT_NE(kinds.end(), std::find(kinds.begin(), kinds.end(), kind)) << "kind " << kind << "\n" << out;
  for (int p = 0; p < pages; ++p) {
    const std::string name = "tav" + std::to_string(p) + ".dxf";
    const std::vector<uint8_t> bytes = ReadFileBytes(dir_ / "one" / name);
    ASSERT_GT(bytes.size(), 1000u) << name;
    EXPECT_TRUE(bytes == ReadFileBytes(dir_ / "many" / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "many" / ("tav" + std::to_string(pages) + ".dxf")));
}

TEST_F(BatchSheets, OneDrawingCentredOnItsPage) {
  std::string out;
  ASSERT_EQ(0, Batch("drawing done.pel one.dxf --kind plan --level 2 --scale 100", out)) << out;
  int kind = -1, x = 0, y = 0, width = 0, height = 0;
  ASSERT_EQ(5, std::sscanf(out.c_str(), "item kind %d x %d y %d width %d height %d", &kind, &x, &y, &width, &height))
      << out;
  EXPECT_EQ(0, kind);
  // A4 portrait at 300 dpi, margins 5 mm (59 px) left and right, 15 mm
  // (177 px) top and bottom: centred.
  const int W = 2480 - 2 * 59, H = 3508 - 2 * 177;
  EXPECT_EQ(59 + W / 2 - width / 2, x);
  EXPECT_EQ(177 + H / 2 + height / 2, y);
  // The page image, when this build writes them.
  const bool png =
      !(Batch("drawing done.pel one.png --kind plan --level 2 --placement 6 --dpi 150", out) == 2 && NoPageImages());
  if (png) {
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(Path("one.png"), w, h));
    EXPECT_EQ(1240, w);
    EXPECT_EQ(1754, h);
  }
  REQUIRE_EZDXF();
  int errors = -1, entities = -1;
  ASSERT_NO_FATAL_FAILURE(EzdxfCheck(Path("one.dxf"), errors, entities));
  EXPECT_EQ(0, errors);
  EXPECT_GT(entities, 20);
  if (!png) GTEST_SKIP() << "this pelsar-batch writes no page images";
}

struct FailureCase {
  const char* name;
  const char* args;
  int status;
};

class BatchSheetFailures : public BatchSheets, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BatchSheetFailures, ExitWithTheirStatus) {
  std::string out;
  EXPECT_EQ(GetParam().status, Batch(GetParam().args, out)) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchSheetFailures,
    ::testing::Values(FailureCase{"NothingSelected", "sheets done.pel t --levels '' --kinds plans", 1},
                      FailureCase{"DiagramsOfNoColumnLine", "sheets done.pel t --columns 999 --kinds column-slu", 1},
                      FailureCase{"UnwritableFolder", "sheets done.pel /nonexistent-dir/t --kinds plans", 1},
                      FailureCase{"NoKinds", "sheets done.pel t", 2},
                      FailureCase{"UnknownKind", "sheets done.pel t --kinds plans,roofs", 2},
                      FailureCase{"BadPaper", "sheets done.pel t --kinds plans --paper A5", 2},
                      FailureCase{"Unreadable", "sheets missing.pel t --kinds plans", 2},
                      FailureCase{"FrameOutsideTheTable", "drawing done.pel f.dxf --kind frame --element 99", 1},
                      FailureCase{"BeamLineOutsideTheTable",
                                  "drawing done.pel f.dxf --kind beam-diagram --level 1 --element 99", 1},
                      FailureCase{"WrongExtension", "drawing done.pel f.svg --kind plan", 2},
                      FailureCase{"BadPlacement", "drawing done.pel f.dxf --kind plan --placement 4", 2},
                      FailureCase{"NoSuchLevel", "drawing done.pel f.dxf --kind plan --level 99", 2}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace

// pelsar-batch drawing --kind frame on projects the frames of which are not in
// memory: a text project file of an analysed building (it carries the frame
// count but not the frames; the data check makes them) and a frame number
// beyond the building's, which is named on standard error.
namespace {

class BatchFrameDrawing : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    // 2 x 2 bays of 4 m, 2 storeys: frame 1 runs along X over column lines
    // 1, 2, 3.
    MakeGridBuilding(2, 2, 2, 4000);
    ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
    std::string out;
    ASSERT_EQ(0, Batch("analyse grid.pel analysed.pel", out)) << out;
    ASSERT_EQ(0, Batch("convert analysed.pel analysed.txt", out)) << out;
  }
  // The entities named `kind` in the ENTITIES section of a DXF file.
  int Entities(const char* file, const std::string& kind) const {
    const std::vector<uint8_t> bytes = ReadFileBytes(dir_ / file);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    int n = 0;
    bool entities = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == "ENTITIES") entities = true;
      if (line == "ENDSEC") entities = false;
      if (entities && line == kind) ++n;
    }
    return n;
  }
};

TEST_F(BatchFrameDrawing, TheTextFileOfAnAnalysedBuildingDrawsItsFrames) {
  std::string out;
  ASSERT_EQ(0, Batch("drawing analysed.pel bin.dxf --kind frame --element 1", out)) << Errors();
  ASSERT_EQ(0, Batch("drawing analysed.txt txt.dxf --kind frame --element 1", out)) << Errors();
  // Frame 1: three columns over two storeys and two beams at each of the two
  // floors, each member drawn by its two sides: at least 2 x (6 + 4) lines.
  const int lines = Entities("txt.dxf", "LWPOLYLINE");
  EXPECT_GE(lines, 2 * (6 + 4));
  // The same drawing as from the binary file, which keeps its model.
  EXPECT_EQ(lines, Entities("bin.dxf", "LWPOLYLINE"));
  EXPECT_EQ(Entities("txt.dxf", "MTEXT"), Entities("bin.dxf", "MTEXT"));
  EXPECT_GT(Entities("txt.dxf", "MTEXT"), 0);
}

TEST_F(BatchFrameDrawing, AFrameBeyondTheBuildingsIsNamed) {
  std::string out;
  for (const char* file : {"analysed.pel", "analysed.txt"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(1, Batch(std::string("drawing ") + file + " f.dxf --kind frame --element 99", out));
    // A 2 x 2 grid has three frames along X and three along Y.
    EXPECT_NE(Errors().find("Il telaio 99 non esiste: l'edificio ne ha 6"), std::string::npos) << Errors();
  }
}

}  // namespace

// pelsar-batch drawing --kind spectra and sheets --kinds spectra on a small
// building under DM 14/01/2008: the chart is made, placed and written to a
// DXF file that ezdxf reads clean, with every entity on layer "0".
namespace {

class BatchSpectra : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    MakeGridBuilding(1, 1, 1);
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicZone = 1;
    for (int g = 0; g < 4; ++g) ProjectParameters.groundAcceleration[2 * g] = static_cast<int16_t>(60 + 60 * g);
    ASSERT_TRUE(Building->Save(1, Path("spectra.pel")));
  }
  // ezdxf's recover + audit errors, the entity count, the layers of the
  // entities and the MTEXT contents.
  static std::string Audit(const std::string& path) {
    int status = -1;
    const std::string out = RunCommand(
        PythonWithEzdxf() +
            " -c \"import sys; from ezdxf import recover; d,a=recover.readfile(sys.argv[1]); au=d.audit(); "
            "print(len(a.errors)+len(au.errors), len(d.modelspace()), sorted(set(e.dxf.layer for e in "
            "d.modelspace())), '|'.join(e.text for e in d.modelspace().query('MTEXT')))\" " + path + " 2>&1",
        &status);
    EXPECT_EQ(0, status) << out;
    return out;
  }
};

TEST_F(BatchSpectra, OneChartOnItsPageAndOnAComposedSheet) {
  REQUIRE_EZDXF();
  std::string out;
  ASSERT_EQ(0, Batch("drawing spectra.pel one.dxf --kind spectra", out)) << out;
  EXPECT_EQ(0u, out.find("item kind 9 ")) << out;
  for (const std::string file : {"one.dxf", "sheet0.dxf"}) {
    if (file == "sheet0.dxf") {
      ASSERT_EQ(0, Batch("sheets spectra.pel sheet --kinds spectra", out)) << out;
      EXPECT_NE(std::string::npos, out.find("pages 1\n")) << out;
      const std::vector<ItemLine> items = Items(out);
      ASSERT_EQ(1u, items.size()) << out;
      EXPECT_EQ(DrawingSpectra, items[0].kind);
      EXPECT_EQ(50, items[0].scale);
    }
    SCOPED_TRACE(file);
    const std::string audit = Audit(Path(file.c_str()));
    int errors = -1, entities = 0;
    ASSERT_EQ(2, std::sscanf(audit.c_str(), "%d %d", &errors, &entities)) << audit;
    EXPECT_EQ(0, errors) << audit;
    EXPECT_GT(entities, 400) << audit;
    EXPECT_NE(std::string::npos, audit.find("['0']")) << audit;
    EXPECT_NE(std::string::npos, audit.find(" collasso (q=1.00)")) << audit;
  }
  // The composed sheet shows the title, which the kind's options leave off.
  EXPECT_NE(std::string::npos, Audit(Path("sheet0.dxf")).find("Spettri di risposta sismici in accelerazione"));
  EXPECT_EQ(std::string::npos, Audit(Path("one.dxf")).find("Spettri di risposta sismici in accelerazione"));
}

}  // namespace
