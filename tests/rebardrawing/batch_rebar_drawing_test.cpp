// pelsar-batch rebar-drawing on the fixture's project: what it prints, the
// DXF file read back by ezdxf (recover and audit), and bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/settings.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/rebardrawing/beam_rebar_fixture.h"
#include "tests/support/batch_folder.h"
#include "tests/support/layer_doubles.h"

namespace {

// Stirrups are counted as polylines on their layer, to be set against the entity count the batch
// prints. The last line counts texts containing Scala, and the test expects none.
const char kLayerScript[] = R"(import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
audit = doc.audit()
print('errors', len(auditor.errors) + len(audit.errors) + len(auditor.fixes) + len(audit.fixes))
print('layers', ' '.join(sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints')))
lines = [e for e in doc.modelspace() if e.dxf.layer == 'Staffe_in_trave' and e.dxftype() == 'LWPOLYLINE']
print('stirrups', len(lines))
texts = [e for e in doc.modelspace() if e.dxftype() == 'MTEXT']
print('title', ' '.join(e.dxf.layer for e in texts if 'Telaio 1 al livello 1' in e.text))
print('scale', sum(1 for e in texts if 'Scala' in e.text))
)";

class BatchRebarDrawing : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    InstallLayers();
    MakeBeamRebarBuilding();
    // Without this a failed ASSERT in the building helper would go unnoticed here, and Save would
    // run on whatever the helper had left.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Building->Save(1, Path("beams.pel")));
  }
  std::string Stderr() const {
    std::ifstream in(dir_ / "batch.stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(BatchRebarDrawing, PrintsTheLayoutAndWritesAFileThatEzdxfReads) {
  std::string out;
  ASSERT_EQ(Batch("rebar-drawing beams.pel beams.dxf --kind beam --level 1 --frame 1 --scale 50 --dpi 254", out), 0)
      << Stderr();
  EXPECT_NE(out.find("drawing kind 4 width "), std::string::npos) << out;
  // The same 68 comes back from ezdxf as the polyline count on this layer, so the printed figure
  // is checked against the file itself.
  EXPECT_NE(out.find("layer Staffe_in_trave entities 68\n"), std::string::npos) << out;
  EXPECT_NE(out.find("section A span 1 zone 1\n"), std::string::npos) << out;
  // Zone numbers run on through the spans instead of restarting: the sixth letter, F, goes with
  // zone 6, which lies in span 2.
  EXPECT_NE(out.find("section F span 2 zone 6\n"), std::string::npos) << out;
  EXPECT_NE(out.find("stirrups span 1 zone 1 count 11 diameter 8 spacing_mm 100\n"), std::string::npos) << out;
  EXPECT_NE(out.find("stirrups span 2 zone 5 count 12 diameter 8 spacing_mm 200\n"), std::string::npos) << out;
  EXPECT_NE(out.find("bar run 2 group "), std::string::npos) << out;
  // Only the start of the label is checked, up to the bracket. The literal is broken after \xB8
  // because the digits 16 would otherwise be read as part of the hex escape.
  EXPECT_NE(out.find("label 3\xC3\xB8" "16 ("), std::string::npos) << out;
  const std::string python = PythonWithEzdxf();
  REQUIRE_EZDXF();
  const std::string script = Path("layers.py");
  WriteWholeFile(script, kLayerScript);
  int status = 0;
  const std::string read = RunCommand(python + " '" + script + "' '" + Path("beams.dxf") + "' 2>&1", &status);
  ASSERT_EQ(status, 0) << read;
  // The whole output is compared, so warnings from Python, which 2>&1 mixes in, would fail it too.
  // A single Contorni_cls after title means exactly one text names the frame and level.
  EXPECT_EQ(read,
            "errors 0\n"
            "layers 0 Contorni_cls Ferri_in_distinta Ferri_in_trave Fili_pilastri Quotature_ferri Quotature_staffe "
            "Quotature_trave Staffe_in_distinta Staffe_in_trave Tensioni\n"
            "stirrups 68\n"
            "title Contorni_cls\n"
            "scale 0\n");
}

TEST_F(BatchRebarDrawing, AFrameWithoutBeamsAtTheLevelAndBadArguments) {
  std::string out;
  // Clears the section of both spans in memory, then runs the check again before saving as
  // bare.pel. The file beams.pel, written in SetUp, still has its beams and serves the calls
  // further down.
  for (int s = 1; s <= 2; ++s) CheckFixture::Beam(1, s).sezione = 0;
  ASSERT_TRUE(CheckFixture::Check());
  ASSERT_TRUE(Building->Save(1, Path("bare.pel")));
  // The frame itself exists here; it is the lack of beams at this level that gives 1, with the
  // caption on stderr and no DXF file left behind.
  EXPECT_EQ(Batch("rebar-drawing bare.pel bare.dxf --kind beam --level 1 --frame 1", out), 1);
  EXPECT_NE(Stderr().find("Carpenteria armature nel telaio 1 al livello 1 (non presente)"), std::string::npos)
      << Stderr();
  EXPECT_FALSE(std::filesystem::exists(Path("bare.dxf")));
  // A frame the building does not have, or a building never analysed (no
  // frames yet), is nothing to draw, told as for every kind.
  EXPECT_EQ(Batch("rebar-drawing beams.pel none.dxf --kind beam --level 1 --frame 7", out), 1);
  EXPECT_NE(Stderr().find("Carpenteria armature nel telaio 7 al livello 1 (non presente)"), std::string::npos)
      << Stderr();
  ASSERT_EQ(Batch("new fresh.pel", out), 0);
  EXPECT_EQ(Batch("rebar-drawing fresh.pel none.dxf --kind beam --level 1 --frame 1", out), 1);
  EXPECT_NE(Stderr().find("(non presente)"), std::string::npos) << Stderr();
  // The runs for frame 7 and for the fresh building share this output name, so one check covers
  // both.
  EXPECT_FALSE(std::filesystem::exists(Path("none.dxf")));
  // Bad arguments and input.
  EXPECT_EQ(Batch("rebar-drawing beams.pel none.dxf --kind column --level 1 --frame 1", out), 2);
  EXPECT_EQ(Batch("rebar-drawing beams.pel none.txt --kind beam --level 1 --frame 1", out), 2);
  EXPECT_EQ(Batch("rebar-drawing beams.pel none.dxf --kind beam --level 1 --frame 1 --option 80=1", out), 2);
  EXPECT_EQ(Batch("rebar-drawing missing.pel none.dxf --kind beam --level 1 --frame 1", out), 2);
}

}  // namespace
