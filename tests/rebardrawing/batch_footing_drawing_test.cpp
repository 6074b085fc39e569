// pelsar-batch rebar-drawing --kind footing on the footing fixture's project:
// what it prints, the DXF file read back by ezdxf (recover and audit), and a
// column line without footing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/building.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/batch_folder.h"
#include "tests/support/footing_rebar_building.h"
#include "tests/support/layer_doubles.h"

namespace {

// The first figure adds what ezdxf could not repair to what it did repair, in both recover and
// audit, so a file readable only after a repair gives more than 0. The title line prints the layer
// of each matching text, so a second title would show as a second name.
const char kFootingScript[] = R"(import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
audit = doc.audit()
print('errors', len(auditor.errors) + len(audit.errors) + len(auditor.fixes) + len(audit.fixes))
print('layers', ' '.join(sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints')))
msp = doc.modelspace()
print('bars', sum(1 for e in msp if e.dxf.layer == 'Ferri' and e.dxftype() == 'LWPOLYLINE'))
print('orientation', sum(1 for e in msp if e.dxf.layer == 'Orientamento'))
texts = [e for e in msp if e.dxftype() == 'MTEXT']
print('title', ' '.join(e.dxf.layer for e in texts if 'Plinto 1' in e.text))
ys = [p[1] for e in msp if e.dxf.layer == 'Ferri' for p in e.get_points()]
print('below', all(y < 0 for y in ys))
)";

class BatchFootingDrawing : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    InstallLayers();
    MakeFootingRebarBuilding();
    // A failed ASSERT inside a helper leaves only that helper, so SetUp has to ask before it saves
    // a half-made building. After a fatal failure here GoogleTest does not run the test body.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Building->Save(1, Path("footing.pel")));
  }
  std::string Stderr() const {
    std::ifstream in(dir_ / "batch.stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(BatchFootingDrawing, PrintsTheBarsAndOriginsAndWritesAFileThatEzdxfReads) {
  std::string out;
  ASSERT_EQ(Batch("rebar-drawing footing.pel footing.dxf --kind footing --column-line 1 --scale 50 --dpi 254 "
                  "--options-flag 0",
                  out),
            0)
      << Stderr();
  EXPECT_NE(out.find("drawing kind 7 width "), std::string::npos) << out;
  // The literal is split after \xB8 because a hex escape takes in every hex digit that follows:
  // joined to 14 it would read as \xB814, too large for a char.
  EXPECT_NE(out.find("bar 1 kind aperto/pri. count 4 diameter 14 label 4\xC3\xB8" "14 ("), std::string::npos) << out;
  EXPECT_NE(out.find("bar 2 kind aperto/pri. count 3 diameter 12 label 3\xC3\xB8" "12 ("), std::string::npos) << out;
  EXPECT_NE(out.find("bar 3 kind aperto/sec. count 5 diameter 14 label 5\xC3\xB8" "14 ("), std::string::npos) << out;
  EXPECT_NE(out.find("origin primary 60 1980 secondary 1980 60 check 1790 1790\n"), std::string::npos) << out;
  EXPECT_NE(out.find("layer Ferri entities 6\n"), std::string::npos) << out;
  EXPECT_NE(out.find("layer Orientamento entities 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("layer Tensioni entities 0\n"), std::string::npos) << out;
  const std::string python = PythonWithEzdxf();
  // Placed after the checks on the printed text, so those run whether or not ezdxf is there.
  REQUIRE_EZDXF();
  const std::string script = Path("footing.py");
  WriteWholeFile(script, kFootingScript);
  int status = 0;
  // 2>&1 brings Python's own error text into the string, so a failing script shows its traceback
  // in the message below.
  const std::string read = RunCommand(python + " '" + script + "' '" + Path("footing.dxf") + "' 2>&1", &status);
  ASSERT_EQ(status, 0) << read;
  // Orientamento and Tensioni must be in the layer table although the run above reports 0 entities
  // on each. The 6 polylines equal the entity count printed for Ferri, so that layer holds nothing
  // else.
  EXPECT_EQ(read,
            "errors 0\n"
            "layers 0 Contorni_cls Ferri Orientamento Quotature Tensioni\n"
            "bars 6\n"
            "orientation 0\n"
            "title Contorni_cls\n"
            "below True\n");
}

TEST_F(BatchFootingDrawing, AColumnLineWithoutFootingAndBadArguments) {
  std::string out;
  EXPECT_EQ(Batch("rebar-drawing footing.pel bare.dxf --kind footing --column-line 2", out), 1);
  EXPECT_NE(Stderr().find("Carpenteria armature nel plinto 2 al livello 0 (non presente)"), std::string::npos)
      << Stderr();
  EXPECT_FALSE(std::filesystem::exists(Path("bare.dxf")));
  EXPECT_EQ(Batch("rebar-drawing footing.pel none.dxf --kind footing --column-line 9", out), 1);
  EXPECT_EQ(Batch("rebar-drawing footing.pel none.dxf --kind footing", out), 2);
  EXPECT_EQ(Batch("rebar-drawing footing.pel none.dxf --kind footing --column-line 0", out), 2);
}

}  // namespace
