/*
 * Checks what cDxfWriter produces, either by reading a closed file back as code and value pairs or
 * by looking at the entity lines it holds in memory, which needs no open file. A file goes through
 * open, entity calls and close. Entity handles count up from 64, written in hexadecimal as 40, and
 * the viewport and the handle seed take the numbers after the last entity. The layer kind and the
 * drawing options are globals that decide layer names and the font, so tests set them before
 * writing. The number formats are tested on their own as well.
 */
#include "drawing/dxf/dxf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_numbers.h"
#include "model/records/settings.h"
#include "tests/drawing/drawing_test_support.h"

namespace {

// The writer's output depends on both globals, so a value left by an earlier test would change
// layer names or the font.
class DxfWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    DxfLayerKind = 0;
  }
  // Writes a file of `kind` with `entities` one-line polylines; its pairs.
  std::vector<DxfPair> WriteFile(int kind, int entities, double maxX = 420, double maxY = 297) {
    const std::string path = TempPath("sheet.dxf");
    cDxfWriter w("", "", 0, 0, 0, maxX, maxY, 0);
    // Fatal assertions need a function returning void, so this helper records a failure and
    // carries on.
    EXPECT_TRUE(w.OpenDxfFile(path, kind));
    for (int i = 0; i < entities; ++i) w.WriteDxfLine(0, i, 0, i, 10);
    EXPECT_TRUE(w.CloseDxfFile());
    // The raw bytes are kept because the line ends are checked on them and not on the pairs.
    raw_ = ReadWholeFile(path);
    return ReadDxfPairs(path);
  }
  std::string raw_;
};

// The values of every pair with this code between the pair (0, from) and the
// next pair (0, ENDTAB) or (0, ENDSEC).
std::vector<std::string> ValuesIn(const std::vector<DxfPair>& pairs, const std::string& table, const std::string& code) {
  std::vector<std::string> out;
  bool in = false;
  for (size_t i = 0; i < pairs.size(); ++i) {
    // Codes are compared here with their padding, as "  2". The pair that names the table just
    // switches the search on, so the table's own name is not among the values. The first ENDTAB
    // stops it, which keeps later tables out.
    if (pairs[i].code == "  2" && pairs[i].value == table) in = true;
    else if (in && pairs[i].code == "  0" && (pairs[i].value == "ENDTAB" || pairs[i].value == "ENDSEC")) break;
    else if (in && pairs[i].code == code) out.push_back(pairs[i].value);
  }
  return out;
}

TEST_F(DxfWriterTest, EmptySheetIsCompleteWithViewport40AndSeed41) {
  const std::vector<DxfPair> pairs = WriteFile(DrawingPlan, 0);
  ASSERT_FALSE(pairs.empty());
  EXPECT_EQ("  0", pairs.front().code);
  EXPECT_EQ("SECTION", pairs.front().value);
  EXPECT_EQ("EOF", pairs.back().value);
  // With no entities the viewport gets the first free handle, 40, and the seed the one after it.
  EXPECT_EQ("41", ValueAfter(pairs, "9", "$HANDSEED", "5"));
  EXPECT_EQ("40", ValueAfter(pairs, "0", "VPORT", "5"));
  // ENTITIES is empty: ENDSEC follows it at once.
  size_t at = 0;
  // This call is made for the index it leaves in `at`, not for the value it returns.
  ValueAfter(pairs, "2", "ENTITIES", "0", &at);
  EXPECT_EQ("ENDSEC", pairs[at].value);
  // Every line ends with CR LF, none with a bare LF.
  size_t lf = 0, crlf = 0;
  // Equal counts mean that no LF stands without a CR before it.
  for (size_t i = 0; i < raw_.size(); ++i)
    if (raw_[i] == '\n') {
      ++lf;
      if (i > 0 && raw_[i - 1] == '\r') ++crlf;
    }
  EXPECT_EQ(lf, crlf);
  EXPECT_EQ("\r\n", raw_.substr(raw_.size() - 2));
  // 164 header variables: one "  9" before every name.
  size_t vars = 0;
  for (const DxfPair& p : pairs) {
    // The first ENDSEC ends the header, so later sections add nothing to the count.
    if (p.code == "  0" && p.value == "ENDSEC") break;
    if (p.code == "  9") ++vars;
  }
  EXPECT_EQ(164u, vars);
}

struct HandleCase {
  int entities;
  const char* viewport;
  const char* seed;
};
class DxfHandles : public DxfWriterTest, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(DxfHandles, ViewportTakesTheNextHandleAndTheSeedOneMore) {
  // Tables precede the entities in a DXF file, yet the viewport's handle follows theirs, so it
  // depends on how many entities were written.
  const std::vector<DxfPair> pairs = WriteFile(DrawingFrame, GetParam().entities);
  EXPECT_EQ(GetParam().viewport, ValueAfter(pairs, "0", "VPORT", "5"));
  EXPECT_EQ(GetParam().seed, ValueAfter(pairs, "9", "$HANDSEED", "5"));
  // The first entity has handle 40, the entities count up.
  if (GetParam().entities > 0) {
    EXPECT_EQ("40", ValueAfter(pairs, "0", "LWPOLYLINE", "5"));
  }
}
// Handles are hexadecimal: 64 + 1 = 65 is 41, 64 + 16 = 80 is 50 and 64 + 300 = 364 is 16C. The
// seed is one higher in each case.
INSTANTIATE_TEST_SUITE_P(Counts, DxfHandles,
                         ::testing::Values(HandleCase{1, "41", "42"}, HandleCase{16, "50", "51"},
                                           HandleCase{300, "16C", "16D"}),
                         [](const auto& info) { return "entities" + std::to_string(info.param.entities); });

// The colour has red in its lowest byte and blue in its third, so 0x0000FF is red and 0xFF0000 is
// blue.
struct ColourCase {
  uint32_t colour;
  int index;
  const char* name;
};
class DxfColours : public ::testing::TestWithParam<ColourCase> {};
TEST_P(DxfColours, MapsExactColoursAndGivesNineOtherwise) {
  EXPECT_EQ(GetParam().index, DxfColorIndex(GetParam().colour));
}
// The last case composes its value from red 86, green 52 and blue 18. It matches no table entry
// and therefore gives 9.
INSTANTIATE_TEST_SUITE_P(
    Table, DxfColours,
    ::testing::Values(ColourCase{0x000000, 7, "black"}, ColourCase{0x0000FF, 1, "red"},
                      ColourCase{0xFF0000, 5, "blue"}, ColourCase{0x0B92F4, 30, "orange"},
                      ColourCase{0x505050, 251, "darkgrey"}, ColourCase{0xC8DCDC, 254, "pale"},
                      ColourCase{0xFFFFFF, 255, "white"}, ColourCase{0x808000, 3, "teal"},
                      ColourCase{kSystemColourInfoBk, 41, "infobk"}, ColourCase{86 | 52 << 8 | 18 << 16, 9, "rgb86_52_18"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayerCase {
  int kind;
  int index;
  const char* name;
};
class DxfLayers : public ::testing::TestWithParam<LayerCase> {};
TEST_P(DxfLayers, NamesTheLayerOfTheKind) {
  // This suite has no fixture to reset the global, so the test sets it and puts it back itself.
  // The check between is non-fatal, which lets the reset run even after a mismatch.
  DxfLayerKind = GetParam().kind;
  EXPECT_EQ(GetParam().name, DxfLayerName(GetParam().index));
  DxfLayerKind = 0;
}
// An index outside a kind's list falls back to layer "0": 11 and -1 for the plan, 2 for the frame.
// The unknown kind 42 does the same.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DxfLayers,
    ::testing::Values(LayerCase{DrawingPlan, 0, "Fili_fissi"}, LayerCase{DrawingPlan, 10, "Quotature"},
                      LayerCase{DrawingPlan, 11, "0"}, LayerCase{DrawingPlan, -1, "0"},
                      LayerCase{DrawingFrame, 0, "Contorno"}, LayerCase{DrawingFrame, 1, "Quote"},
                      LayerCase{DrawingFrame, 2, "0"}, LayerCase{DrawingRaftReinf, 7, "Quot_dett_ferri"},
                      LayerCase{DrawingColumnReinf, 5, "Tensioni"}, LayerCase{DrawingSpectra, 0, "0"},
                      LayerCase{DrawingPushover, 1, "0"}, LayerCase{DrawingColumnDiagrams, 2, "0"},
                      LayerCase{DrawingPicture3D, 0, "0"}, LayerCase{42, 0, "0"}),
    [](const auto& info) {
      // Test names may not contain a minus sign, so the index is shown one higher and -1 appears
      // as index0.
      return "kind" + std::to_string(info.param.kind) + "_index" + std::to_string(info.param.index + 1);
    });

// The count includes layer "0", which comes first in the table.
struct LayerTableCase {
  int kind;
  int count;
  const char* last;
  const char* lastHandle;
};
class DxfLayerTable : public DxfWriterTest, public ::testing::WithParamInterface<LayerTableCase> {};
TEST_P(DxfLayerTable, DeclaresTheLayerSetOfTheKind) {
  const std::vector<DxfPair> pairs = WriteFile(GetParam().kind, 0);
  const std::vector<std::string> names = ValuesIn(pairs, "LAYER", "  2");
  ASSERT_EQ(static_cast<size_t>(GetParam().count), names.size());
  EXPECT_EQ("0", names.front());
  EXPECT_EQ(GetParam().last, names.back());
  // The five blanks are a fixed prefix and not padding to a width: a count of 3 takes six
  // characters, a count of 12 seven.
  EXPECT_EQ("     " + std::to_string(GetParam().count), ValueAfter(pairs, "2", "LAYER", "70"));
  const std::vector<std::string> handles = ValuesIn(pairs, "LAYER", "  5");
  // Entry 0 is a handle that stands before those of the layers. Layer "0" has 20 and the rest
  // count up in hexadecimal, so 12 layers end at 20 + B = 2B.
  EXPECT_EQ("20", handles[1]);
  EXPECT_EQ(GetParam().lastHandle, handles.back());
  EXPECT_EQ("     166", ValueAfter(pairs, "2", "0", "62"));
}
// The spectra and pushover kinds declare four layers here, although DxfLayerName answers "0" for
// the indices tested with them above.
INSTANTIATE_TEST_SUITE_P(Kinds, DxfLayerTable,
                         ::testing::Values(LayerTableCase{DrawingPlan, 12, "Quotature", "2B"},
                                           LayerTableCase{DrawingFrame, 3, "Quote", "22"},
                                           LayerTableCase{DrawingSpectra, 4, "Fillature", "23"},
                                           LayerTableCase{DrawingPushover, 4, "Fillature", "23"},
                                           LayerTableCase{DrawingBeamReinf, 11, "Quotature_staffe", "2A"}),
                         [](const auto& info) { return "kind" + std::to_string(info.param.kind); });

TEST_F(DxfWriterTest, FixedTablesCarryTheirCountsFontAndExtents) {
  // The font is looked up in the row of the drawing's kind, so the row changed here must be that
  // of the file written next.
  DrawingOptionsTable.row[DrawingFrame][8] = 4;
  const std::vector<DxfPair> pairs = WriteFile(DrawingFrame, 0);
  EXPECT_EQ("Romans.shx", ValueAfter(pairs, "100", "AcDbTextStyleTableRecord", "3"));
  EXPECT_EQ("     1", ValueAfter(pairs, "2", "LTYPE", "70"));
  EXPECT_EQ(3u, ValuesIn(pairs, "LTYPE", "  2").size());
  EXPECT_EQ("     2", ValueAfter(pairs, "2", "VPORT", "70"));
  // The view is centred on the sheet, 420 / 2 = 210 and 297 / 2 = 148.5, and is as high as the
  // sheet. These values use the shortest form, while $EXTMAX has six decimals.
  EXPECT_EQ("210", ValueAfter(pairs, "2", "*ACTIVE", "12"));
  EXPECT_EQ("148.5", ValueAfter(pairs, "2", "*ACTIVE", "22"));
  EXPECT_EQ("297", ValueAfter(pairs, "2", "*ACTIVE", "40"));
  EXPECT_EQ("420.000000", ValueAfter(pairs, "9", "$EXTMAX", "10"));
  EXPECT_EQ("297.000000", ValueAfter(pairs, "9", "$EXTMAX", "20"));
  EXPECT_EQ("  3020", ValueAfter(pairs, "9", "$TREEDEPTH", "70"));
  EXPECT_EQ("\"AutoCAD\"", ValueAfter(pairs, "1", "LWPOLYLINE", "3"));
  EXPECT_EQ("        0", ValueAfter(pairs, "1", "LWPOLYLINE", "90"));
  EXPECT_EQ("1.000000E+20", ValueAfter(pairs, "9", "$PEXTMIN", "10"));
  EXPECT_EQ(".", ValueAfter(pairs, "9", "$MENU", "1"));
}

// Codes and values alternate in the list of lines. The record pins the padding of each number, the
// layer for index 2 under kind 0, and colour 5 for the blue set before.
TEST_F(DxfWriterTest, PolylineRecordLayout) {
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  w.SetDxfColor(0xFF0000);
  TPoint v[12];
  // x and y differ in size and sign, so swapped coordinates would show.
  for (int i = 0; i < 12; ++i) v[i] = {i * 10, -i};
  w.WriteDxfPolyline(v, 12, 2);
  const std::vector<std::string>& l = w.EntityLines();
  const std::vector<std::string> head = {"  0", "LWPOLYLINE", "  5", "40", "100", "AcDbEntity", "  8", "Travi",
                                         " 62", "     5", "100", "AcDbPolyline", " 90", "  12", " 70", "     0",
                                         " 43", "0", " 10", "0", " 20", "0"};
  ASSERT_GE(l.size(), head.size());
  EXPECT_EQ(head, std::vector<std::string>(l.begin(), l.begin() + head.size()));
  EXPECT_EQ("-11", l.back());
  // The head ends with the first vertex, which takes four lines. That leaves 18 fixed lines, and
  // 18 + 12 * 4 = 66.
  EXPECT_EQ(head.size() - 4 + 12 * 4, l.size());
}

// The arguments give (1, 2) and then (3, 4), but the record lists (3, 4) first. Code that compares
// files byte by byte depends on this order.
TEST_F(DxfWriterTest, LineRunsFromTheSecondPointToTheFirst) {
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  w.WriteDxfLine(0, 1, 2, 3, 4);
  const std::vector<std::string>& l = w.EntityLines();
  const std::vector<std::string> tail = {" 10", "3", " 20", "4", " 10", "1", " 20", "2"};
  EXPECT_EQ(tail, std::vector<std::string>(l.end() - 8, l.end()));
}

// A layer of -1 switches off the outline or the hatch. An empty pattern also switches off the
// hatch.
struct PolygonCase {
  const char* name;
  int brushStyle;
  int hatchLayer;
  int outlineLayer;
  int polylines;
  int hatches;
};
class DxfPolygons : public ::testing::TestWithParam<PolygonCase> {};
TEST_P(DxfPolygons, OutlineAndHatchByLayersAndPattern) {
  DxfLayerKind = 0;
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  w.SetDxfHatchPattern(GetParam().brushStyle);
  const TPoint v[3] = {{0, 0}, {10, 0}, {0, 10}};
  w.WriteDxfPolygon(v, 3, true, GetParam().hatchLayer, GetParam().outlineLayer);
  const std::vector<std::string>& l = w.EntityLines();
  EXPECT_EQ(GetParam().polylines, std::count(l.begin(), l.end(), "LWPOLYLINE"));
  EXPECT_EQ(GetParam().hatches, std::count(l.begin(), l.end(), "HATCH"));
  if (GetParam().polylines) {
    EXPECT_EQ("  4", l[13]);  // closed: the first point again
  }
}
// Brush style 1 has an empty pattern, so "clearBrush" has no hatch despite a valid hatch layer.
// "noHatchLayer" is the reverse: style 6 has a pattern but the layer is -1.
INSTANTIATE_TEST_SUITE_P(Cases, DxfPolygons,
                         ::testing::Values(PolygonCase{"solid", 0, 4, 1, 1, 1},
                                           PolygonCase{"clearBrush", 1, 4, 1, 1, 0},
                                           PolygonCase{"noOutline", 4, 4, -1, 0, 1},
                                           PolygonCase{"noHatchLayer", 6, -1, 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new writer has no pattern until one is set. Styles 0 to 7 map to the table below, and 99,
// beyond it, gives the same pattern as 6 and 7.
TEST_F(DxfWriterTest, HatchPatternsAndHatchRecord) {
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  EXPECT_EQ("", w.HatchPattern());
  const char* expected[] = {"SOLID", "", "ANSI31", "ANSI31", "ANSI31", "ANSI31", "ANSI37", "ANSI37"};
  for (int s = 0; s < 8; ++s) {
    w.SetDxfHatchPattern(s);
    EXPECT_EQ(expected[s], w.HatchPattern()) << s;
  }
  w.SetDxfHatchPattern(99);
  EXPECT_EQ("ANSI37", w.HatchPattern());
  w.SetDxfHatchColor(0x0000FF);
  const TPoint v[3] = {{0, 0}, {10, 0}, {0, 10}};
  w.WriteDxfHatch(v, 3, 0);
  const std::vector<std::string>& l = w.EntityLines();
  EXPECT_EQ("     1", l[9]);
  // A hatch boundary is written as edges with a start (10, 20) and an end (11, 21). Three points
  // give three edges, with no repeated vertex as in a closed polyline.
  const std::vector<std::string> edgeStart = {" 93", "3", " 72", "  1", " 10", "0", " 20", "0", " 11", "10", " 21", "0"};
  auto it = std::search(l.begin(), l.end(), edgeStart.begin(), edgeStart.end());
  EXPECT_NE(l.end(), it);
  // The last edge closes back to the first vertex.
  const std::vector<std::string> lastEdge = {" 10", "0", " 20", "10", " 11", "0", " 21", "0", " 97", "  0"};
  EXPECT_NE(l.end(), std::search(l.begin(), l.end(), lastEdge.begin(), lastEdge.end()));
}

// The points are offsets from the centre, which the test adds before the call.
struct ArcCase {
  const char* name;
  int ax, ay, bx, by;
  const char* start;
  const char* end;
};
class DxfArcs : public ::testing::TestWithParam<ArcCase> {};
// The second point gives the start angle and the first the end angle. In "first", (0, 100) lies at
// 90 degrees and (100, 0) at 0, so the arc runs from 0 to 90.
TEST_P(DxfArcs, AnglesComeFromBothCoordinates) {
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  const ArcCase& c = GetParam();
  // Centre (1000, 2000), radius 100.
  w.WriteDxfArc(0, 1000 + c.ax, 2000 + c.ay, 1000 + c.bx, 2000 + c.by, 100, 100, 1000, 2000);
  const std::vector<std::string>& l = w.EntityLines();
  ASSERT_EQ(26u, l.size());
  EXPECT_EQ("100.000000", l[19]);
  EXPECT_EQ(c.start, l[23]);
  EXPECT_EQ(c.end, l[25]);
}
// Angles run from 0 up to 360: in "sameX", (60, -80) lies at -53.13 degrees and is written as
// 306.87. The value is rounded to six significant digits and then filled to six decimals, hence
// 53.130100.
INSTANTIATE_TEST_SUITE_P(
    Quadrants, DxfArcs,
    ::testing::Values(ArcCase{"first", 0, 100, 100, 0, "0.000000", "90.000000"},
                      ArcCase{"second", -100, 0, 0, 100, "90.000000", "180.000000"},
                      ArcCase{"third", 0, -100, -100, 0, "180.000000", "270.000000"},
                      ArcCase{"fourth", 100, 0, 0, -100, "270.000000", "0.000000"},
                      ArcCase{"sameX", 60, -80, 60, 80, "53.130100", "306.870000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A skipped arc must not use up a handle either: the next one is still 64.
TEST_F(DxfWriterTest, ArcOfZeroRadiusWritesNothing) {
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  w.WriteDxfArc(0, 5, 5, 5, 5, 0, 1, 5, 5);
  EXPECT_TRUE(w.EntityLines().empty());
  EXPECT_EQ(64, w.NextHandle());
}

TEST_F(DxfWriterTest, CircleAndTextRecords) {
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  w.SetDxfTextColor(0x000000);
  w.WriteDxfCircle(1, 75, -3, 4);
  // The byte E0 is a letter with an accent in Windows-1252 and has to reach the record as that
  // single byte.
  w.WriteDxfMText("Localit\xE0", 7, 15, 1, 0.0, 1.0, 0.0, 10, -20);
  const std::vector<std::string>& l = w.EntityLines();
  const std::vector<std::string> circle = {"100", "AcDbCircle", " 10", "-3", " 20", "4", " 30", "0.0", " 40", "75.000000"};
  EXPECT_EQ(circle, std::vector<std::string>(l.begin() + 10, l.begin() + 20));
  const std::vector<std::string> text = {"  0", "MTEXT", "  5", "41", "100", "AcDbEntity", "  8", "Indici_pilastri",
                                         " 62", "     7", "100", "AcDbMText", " 10", "10", " 20", "-20", " 30", "0.0",
                                         " 40", "15", " 41", "0.000000", " 71", "     1", " 72", "     5", "  1",
                                         "Localit\xE0", " 11", "1.000000", " 21", "0.000000", " 31", "0.0"};
  EXPECT_EQ(text, std::vector<std::string>(l.begin() + 20, l.end()));
}

// After a failed open there is nothing to close, so CloseDxfFile reports false too.
TEST_F(DxfWriterTest, OpenFailsWhenTheFileCannotBeCreated) {
  cDxfWriter w(testing::TempDir() + "no_such_folder/", "sheet", 0, 0, 0, 1, 1, 0);
  EXPECT_FALSE(w.OpenDxfSheet(0, DrawingPlan));
  EXPECT_FALSE(w.IsOpen());
  EXPECT_FALSE(w.CloseDxfFile());
}

TEST_F(DxfWriterTest, SheetFilesAreNumberedAndReplaceTheTargetOnlyWhenClosed) {
  const std::string base = TempPath("tavola");
  // An existing file with known content shows whether opening a sheet already touches the target.
  WriteWholeFile(base + "3.dxf", "old");
  {
    cDxfWriter w("", base, 0, 0, 0, 1, 1, 0);
    ASSERT_TRUE(w.OpenDxfSheet(3, DrawingPlan));
    EXPECT_EQ(base + "3.dxf", w.Path());
    EXPECT_EQ("old", ReadWholeFile(base + "3.dxf"));
    // Destroyed without a close: the target stays as it was.
  }
  EXPECT_EQ("old", ReadWholeFile(base + "3.dxf"));
  cDxfWriter w("", base, 0, 0, 0, 1, 1, 0);
  ASSERT_TRUE(w.OpenDxfSheet(3, DrawingPlan));
  w.WriteDxfLine(0, 0, 0, 1, 1);
  ASSERT_TRUE(w.OpenDxfSheet(4, DrawingPlan));  // closes sheet 3 first
  EXPECT_TRUE(w.CloseDxfFile());
  // These 14 characters are the first pair of a DXF file, so "old" has been replaced by closing
  // sheet 3.
  EXPECT_EQ("  0\r\nSECTION\r\n", ReadWholeFile(base + "3.dxf").substr(0, 14));
  // The line in sheet 3 had used a handle; the counter is back at its start for sheet 4.
  EXPECT_EQ(64, w.NextHandle());
}

// The writer keeps its entity buffer from file to file: a short file after
// a long one is the same file as a fresh writer makes of it, and files
// handed to a batch appear only at its commit, the same again.
TEST_F(DxfWriterTest, AFileAfterALongerOneHoldsOnlyItsOwnEntities) {
  const std::string base = TempPath("riuso");
  // The same calls for a given count, so files filled with equal counts can be compared byte for
  // byte. The text ends in a line break on purpose, to take that path as well.
  auto fill = [](cDxfWriter& w, int lines) {
    for (int i = 0; i < lines; ++i) w.WriteDxfLine(1, i, -i, 100000 + i, 7 * i);
    w.WriteDxfCircle(2, 12.5, 3, 4);
    w.WriteDxfMText("Travata 1\r\n", 3, 15, 1, 0.0, 0.70710678118654757, -0.70710678118654757, 10, -20);
  };
  {
    cDxfWriter fresh("", base + "_fresh", -1, -2, 0, 3000.5, 4000.25, 0);
    ASSERT_TRUE(fresh.OpenDxfSheet(0, DrawingPlan));
    fill(fresh, 3);
    ASSERT_TRUE(fresh.CloseDxfFile());
  }
  cDxfWriter w("", base + "_reused", -1, -2, 0, 3000.5, 4000.25, 0);
  ASSERT_TRUE(w.OpenDxfSheet(0, DrawingPlan));
  // Leftover entities or handles from this sheet would make the short file that follows longer or
  // different.
  fill(w, 40000);  // some megabytes: the buffer grows
  ASSERT_TRUE(w.OpenDxfSheet(1, DrawingPlan));
  fill(w, 3);
  ASSERT_TRUE(w.CloseDxfFile());
  // Compared whole, without printing megabytes should they differ.
  const std::string expected = ReadWholeFile(base + "_fresh0.dxf");
  const std::string reused = ReadWholeFile(base + "_reused1.dxf");
  EXPECT_EQ(expected.size(), reused.size());
  EXPECT_TRUE(expected == reused);
  // Shows that the first sheet really was large: more than 100 bytes for each of its 40000 lines,
  // or 4 million in all.
  EXPECT_GT(ReadWholeFile(base + "_reused0.dxf").size(), 40000u * 100);

  SafeFileBatch batch;
  // A file left by an earlier run would make the check for its absence before the commit fail.
  std::remove((base + "_batch0.dxf").c_str());
  cDxfWriter b("", base + "_batch", -1, -2, 0, 3000.5, 4000.25, 0);
  // The batch is set before the sheet is opened. It is declared ahead of the writer, so it
  // outlives the pointer the writer was given.
  b.SetSaveBatch(&batch);
  ASSERT_TRUE(b.OpenDxfSheet(0, DrawingPlan));
  fill(b, 3);
  ASSERT_TRUE(b.CloseDxfFile());
  EXPECT_FALSE(std::ifstream(base + "_batch0.dxf").good()) << "in place only at the batch's commit";
  ASSERT_TRUE(batch.Commit());
  EXPECT_TRUE(expected == ReadWholeFile(base + "_batch0.dxf"));
}

// Pages written one after another by one writer, or by several side by
// side: a file's colours and hatching never come from the file before.
TEST_F(DxfWriterTest, AFileStartsWithTheColoursAndNoHatchingWhateverTheFileBeforeLeft) {
  const std::string base = TempPath("stato");
  const TPoint triangle[3] = {{0, 0}, {100, 0}, {50, 80}};
  auto draw = [&](cDxfWriter& w) {
    // With a hatch layer given, the pattern alone decides whether a hatch appears, so a pattern
    // left from the file before would show in the output.
    w.WriteDxfPolygon(triangle, 3, true, 1, 2);
    w.WriteDxfLine(1, 0, 0, 10, 10);
    w.WriteDxfMText("Pilastro", 3, 15, 1, 0.0, 1.0, 0.0, 10, -20);
  };
  {
    cDxfWriter fresh("", base + "_fresh", 0, 0, 0, 420, 297, 0);
    ASSERT_TRUE(fresh.OpenDxfSheet(0, DrawingBeamReinf));
    draw(fresh);
    ASSERT_TRUE(fresh.CloseDxfFile());
  }
  cDxfWriter w("", base + "_after", 0, 0, 0, 420, 297, 0);
  ASSERT_TRUE(w.OpenDxfSheet(0, DrawingPlan));
  // All four settings are moved away from their starting values, so that the checks after the next
  // open can tell a reset from a value never changed.
  w.SetDxfColor(0x0000FF);
  w.SetDxfHatchColor(0x00FF00);
  w.SetDxfTextColor(0xFF0000);
  w.SetDxfHatchPattern(0);
  draw(w);
  // Opening the next sheet closes the first and clears the pattern and colours; 7 is the index for
  // black.
  ASSERT_TRUE(w.OpenDxfSheet(1, DrawingBeamReinf));
  EXPECT_EQ("", w.HatchPattern());
  EXPECT_EQ(7, w.LineColour());
  EXPECT_EQ(7, w.HatchColour());
  EXPECT_EQ(7, w.TextColour());
  draw(w);
  ASSERT_TRUE(w.CloseDxfFile());
  const std::string after = ReadWholeFile(base + "_after1.dxf");
  EXPECT_EQ(std::string::npos, after.find("HATCH")) << "no pattern set in this file";
  // Both files have the same kind and the same drawing calls, so any difference would come from
  // the sheet written before.
  EXPECT_TRUE(ReadWholeFile(base + "_fresh0.dxf") == after);
  // The first file did hatch, in its own colours.
  const std::string first = ReadWholeFile(base + "_after0.dxf");
  EXPECT_NE(std::string::npos, first.find("HATCH"));
}

// The precision counts significant digits, and `digits` counts the decimals written.
struct RealCase {
  double value;
  int precision;
  int digits;
  const char* text;
};
class DxfReals : public ::testing::TestWithParam<RealCase> {};
TEST_P(DxfReals, FixedForm) {
  EXPECT_EQ(GetParam().text, FormatFixedReal(GetParam().value, GetParam().precision, GetParam().digits));
}
// 33.69006752597979 becomes 33.6901 at six significant digits and is then filled with zeros.
// 1234567 has seven digits before the point, more than the precision, and goes to exponent form. A
// value that rounds to zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(Cases, DxfReals,
                         ::testing::Values(RealCase{75, 6, 6, "75.000000"}, RealCase{0, 6, 6, "0.000000"},
                                           RealCase{33.69006752597979, 6, 6, "33.690100"},
                                           RealCase{-0.7071067811865476, 8, 6, "-0.707107"},
                                           RealCase{435.0, 6, 0, "435"}, RealCase{43.56, 6, 0, "44"},
                                           RealCase{1234567.0, 6, 6, "1.23457E6"},
                                           RealCase{-1e-12, 8, 6, "0.000000"}));

// Unlike the fixed form, this one adds no trailing zeros, and a large exponent has neither a plus
// sign nor padding.
TEST(DxfGeneralReal, ShortestFormWithoutDecimalsWhenWhole) {
  EXPECT_EQ("210", FormatGeneralReal(210.0));
  EXPECT_EQ("148.5", FormatGeneralReal(148.5));
  EXPECT_EQ("-0.25", FormatGeneralReal(-0.25));
  EXPECT_EQ("0", FormatGeneralReal(0.0));
  EXPECT_EQ("1E20", FormatGeneralReal(1e20));
}

}  // namespace

namespace {

// A raw line break would split the value over two lines and shift the pairs after it. CR and LF
// become one blank each, hence the two blanks.
TEST(DxfWriterText, LineBreakInATextBecomesABlank) {
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  w.WriteDxfMText("Pilastro\r\nP1", 0, 15, 1, 0.0, 1.0, 0.0, 0, 0);
  EXPECT_EQ("Pilastro  P1", w.EntityLines()[27]);
}

}  // namespace
