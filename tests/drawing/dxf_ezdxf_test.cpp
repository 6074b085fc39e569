// The files of the DXF writer checked by an independent reader, ezdxf: they
// load with no audit error and hold the entities and layers that were drawn.
// The underlay reader reads the lines of a file that ezdxf wrote. Skipped when
// python3 with ezdxf is not installed.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "drawing/core/drawing.h"
#include "drawing/dxf/dxf_reader.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/records/settings.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/build_paths.h"

namespace {

// The recovering reader repairs what it can, so fixes are counted along with errors; otherwise a
// mended file would pass. The printed lines and their order must match Expected exactly, since the
// tests compare whole texts.
const char kAuditScript[] = R"(import sys
import ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
audit = doc.audit()
print('errors', len(auditor.errors) + len(audit.errors) + len(auditor.fixes) + len(audit.fixes))
counts = {}
layers = {}
for e in doc.modelspace():
    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    layers[e.dxf.layer] = layers.get(e.dxf.layer, 0) + 1
for k in sorted(counts):
    print('entity', k, counts[k])
for k in sorted(layers):
    print('on', k, layers[k])
for layer in doc.layers:
    if layer.dxf.name != 'Defpoints':
        print('layer', layer.dxf.name)
)";

// Three lines with a circle between the second and the third, so that a reader has to pass over
// another entity and go on. The layer names contain blanks, and the third line has heights of its
// own.
const char kLinesScript[] = R"(import sys
import ezdxf
doc = ezdxf.new('R2000')
for name in ('Muri portanti', 'Piano terra 1'):
    doc.layers.add(name)
msp = doc.modelspace()
msp.add_line((1.5, 2.0), (11.5, 2.0), dxfattribs={'layer': 'Muri portanti'})
msp.add_line((11.5, 2.0), (11.5, 8.25), dxfattribs={'layer': 'Piano terra 1'})
msp.add_circle((3, 3), 1, dxfattribs={'layer': 'Piano terra 1'})
msp.add_line((0, 0, 1), (-4, 6, 2), dxfattribs={'layer': 'Muri portanti'})
doc.saveas(sys.argv[1])
)";

class DxfEzdxfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Looked up first, because the commands of Audit and of the reader test begin with this path.
    python_ = PythonWithEzdxf();
    REQUIRE_EZDXF();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
  }

  std::string Script(const char* name, const char* text) {
    const std::string path = TempPath(name);
    WriteWholeFile(path, text);
    return path;
  }

  // What ezdxf reads: "errors N", "entity TYPE N", "on LAYER N", "layer NAME".
  std::string Audit(const std::string& dxf) {
    int status = 0;
    // Error output is joined in, so a Python traceback shows in the failure message. Any extra
    // warning would also make the text differ from Expected.
    const std::string out =
        RunCommand(python_ + " " + Script("audit.py", kAuditScript) + " '" + dxf + "' 2>&1", &status);
    // ASSERT macros need a function returning void, so this one can only note the failure and go
    // on.
    EXPECT_EQ(0, status) << out;
    return out;
  }

  // The same counts taken from the file's own pairs, and the layers of the
  // kind, in ezdxf's form.
  static std::string Expected(const std::string& dxf, int kind) {
    const std::vector<DxfPair> pairs = ReadDxfPairs(dxf);
    // A sorted map gives the same order as the script's sorted().
    std::map<std::string, int> counts, layers;
    bool in = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
      // Codes are compared with their padding, as the writer puts them. Counting starts at the
      // ENTITIES name, so entries in earlier sections are left out.
      if (pairs[i].code == "  2" && pairs[i].value == "ENTITIES") in = true;
      if (!in) continue;
      // Has to come before the counting, or ENDSEC would be taken for an entity.
      if (pairs[i].code == "  0" && pairs[i].value == "ENDSEC") break;
      if (pairs[i].code == "  0") ++counts[pairs[i].value];
      if (pairs[i].code == "  8") ++layers[pairs[i].value];
    }
    std::ostringstream s;
    // The zero is fixed, so comparing with the audit also demands a file without errors or
    // repairs.
    s << "errors 0\n";
    for (const auto& c : counts) s << "entity " << c.first << " " << c.second << "\n";
    for (const auto& l : layers) s << "on " << l.first << " " << l.second << "\n";
    // Layers keep the order of the set, unsorted, because the script prints them in the order of
    // the file's table.
    for (const DxfLayer& l : DxfLayerSet(kind)) s << "layer " << l.name << "\n";
    return s.str();
  }

  std::string python_;
};

// A sheet of one kind with lines, a hatched polygon, a circle, an arc and a
// text on the kind's layers 0 to 2.
std::string WriteKindSheet(int kind) {
  const std::string path = TempPath("kind" + std::to_string(kind) + ".dxf");
  cDxfWriter w("", "", 0, 0, 0, 4200, 2970, 0);
  EXPECT_TRUE(w.OpenDxfFile(path, kind));
  cDrawing d(cDrawing::Sheet{}, 10, 10.0, kind);
  d.yScale = -d.xScale;
  // Hands the writer to the drawing, and so must come before the first shape.
  d.PrepareToPlace(d.canvas, &w, 0, 0);
  d.fill = 1;
  // Each pass draws one line, one filled square, one circle, one arc and one text on its layer;
  // the counts checked later rest on this.
  for (int layer = 0; layer < 3; ++layer) {
    d.dxfLineLayer = layer;
    d.dxfHatchLayer = layer;
    d.dxfTextLayer = layer;
    d.SetPen(PenModeCopy, PenSolid, 0x0000FF, 1);
    d.DrawLine({0, layer * 100}, {1000, layer * 100 + 50});
    const TPoint square[4] = {{100, 100}, {400, 100}, {400, 400}, {100, 400}};
    // The first pass fills solid and the other two with a pattern, so both sorts of hatch are read
    // back.
    d.FillPolygon(square, 4, 0, 0x808080, layer == 0 ? BrushSolid : BrushCross);
    d.DrawCircle(50 + layer, {2000, 1000});
    d.DrawArc({2000, 1000}, {300, 300}, {1700, 1000}, {2000, 700});
    d.DrawText(300, "Sezione A-A", {500, 1500}, AlignCentre + AlignBottom, 25, 0);
  }
  // The file must be closed before its path is returned, because another program reads it next.
  EXPECT_TRUE(w.CloseDxfFile());
  return path;
}

TEST_F(DxfEzdxfTest, DemoSheetLoadsCleanWithWhatWasDrawn) {
  const std::string dxf = TempPath("demo.dxf");
  int status = 0;
  const std::string out = RunCommand(BatchExe() + " dxf-demo '" + dxf + "'", &status);
  ASSERT_EQ(0, status) << out;
  const std::string audit = Audit(dxf);
  EXPECT_EQ(Expected(dxf, DrawingPlan), audit);
  // Every entity the command counted is read back.
  int entities = 0;
  std::istringstream lines(audit);
  std::string key, name;
  int n = 0;
  // The entity lines are printed before the layer lines, so the sum is complete by the time layer
  // names are read.
  while (lines >> key) {
    if (key == "errors") lines >> n;
    else if (key == "entity" && lines >> name >> n) entities += n;
    else if (key == "on" && lines >> name >> n) {}
    else if (key == "layer") lines >> name;
  }
  // The command's output must be this one line and nothing else.
  EXPECT_EQ("entities " + std::to_string(entities) + "\n", out);
  for (const char* type : {"entity LWPOLYLINE", "entity HATCH", "entity CIRCLE", "entity ARC", "entity MTEXT"})
    EXPECT_NE(std::string::npos, audit.find(type)) << type;
}

// Takes over the set-up of DxfEzdxfTest and adds the drawing kind as the parameter.
class DxfEzdxfKinds : public DxfEzdxfTest, public ::testing::WithParamInterface<int> {};
TEST_P(DxfEzdxfKinds, SheetOfTheKindLoadsCleanWithItsLayers) {
  const std::string dxf = WriteKindSheet(GetParam());
  const std::string audit = Audit(dxf);
  EXPECT_EQ(Expected(dxf, GetParam()), audit);
  // Three passes give two polylines each, for the line and the square's outline, so 3 x 2 = 6;
  // hatches and arcs come once a pass.
  EXPECT_NE(std::string::npos, audit.find("entity LWPOLYLINE 6\n"));
  EXPECT_NE(std::string::npos, audit.find("entity HATCH 3\n"));
  EXPECT_NE(std::string::npos, audit.find("entity ARC 3\n"));
}
// The kind's number makes up the test name, so the values listed must differ from each other.
INSTANTIATE_TEST_SUITE_P(Kinds, DxfEzdxfKinds,
                         ::testing::Values(DrawingPlan, DrawingFrame, DrawingBeamReinf, DrawingRaftReinf,
                                           DrawingSpectra),
                         [](const auto& info) { return "kind" + std::to_string(info.param); });

TEST_F(DxfEzdxfTest, ReaderReadsTheLinesOfAnEzdxfFileWithBlanksInLayerNames) {
  const std::string dxf = TempPath("ezdxf_lines.dxf");
  int status = 0;
  const std::string out = RunCommand(python_ + " " + Script("lines.py", kLinesScript) + " '" + dxf + "' 2>&1", &status);
  ASSERT_EQ(0, status) << out;
  cDxfReader r;
  ASSERT_TRUE(r.ReadLines(dxf));
  // The circle is not counted. The assertion also guards the indexes 0 to 2 used below.
  ASSERT_EQ(3, r.LineCount());
  EXPECT_DOUBLE_EQ(1.5, r.Line(0).start.x);
  EXPECT_DOUBLE_EQ(11.5, r.Line(0).end.x);
  EXPECT_DOUBLE_EQ(8.25, r.Line(1).end.y);
  // The line after the circle takes index 2, straight after the second line.
  EXPECT_DOUBLE_EQ(-4.0, r.Line(2).end.x);
  EXPECT_DOUBLE_EQ(2.0, r.Line(2).end.z);
  // The corners span all the lines: the lowest x is the third line's end, and the highest y is the
  // second line's 8.25, above the third's 6.
  EXPECT_DOUBLE_EQ(-4.0, r.MinCorner().x);
  EXPECT_DOUBLE_EQ(8.25, r.MaxCorner().y);
}

}  // namespace
