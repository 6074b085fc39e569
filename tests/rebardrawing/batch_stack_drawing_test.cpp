// pelsar-batch rebar-drawing --kind stack on a two-storey column stack: what
// it prints, the DXF file read back by ezdxf (recover and audit), and bad
// input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/batch_folder.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/stack_rebar_building.h"

namespace {

// The script's printout is compared whole in the first test, so each print line has its
// counterpart there. Errors and fixes of both recover and audit are summed, so a file ezdxf could
// only read by repairing it does not give 0. length() returns -1 for whatever is not a single
// horizontal stroke; the stirrup count takes strokes 340 long, within 0.5.
const char kStackScript[] = R"(import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
audit = doc.audit()
print('errors', len(auditor.errors) + len(audit.errors) + len(auditor.fixes) + len(audit.fixes))
print('layers', ' '.join(sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints')))
def length(e):
    if e.dxftype() == 'LINE':
        return abs(e.dxf.end.x - e.dxf.start.x) if abs(e.dxf.end.y - e.dxf.start.y) < 0.5 else -1
    if e.dxftype() == 'LWPOLYLINE':
        p = list(e.get_points('xy'))
        if len(p) == 2 and abs(p[0][1] - p[1][1]) < 0.5:
            return abs(p[1][0] - p[0][0])
    return -1
lines = [e for e in doc.modelspace() if e.dxf.layer == 'Staffe_in_pilastri' and abs(length(e) - 340) < 0.5]
print('stirrups', len(lines))
texts = [e for e in doc.modelspace() if e.dxftype() in ('MTEXT', 'TEXT')]
def content(e):
    return e.text if e.dxftype() == 'MTEXT' else e.dxf.text
print('title', ' '.join(e.dxf.layer for e in texts if 'Pilastrata 1' in content(e)))
print('marks', ' '.join(sorted(content(e) for e in texts if e.dxf.layer == 'Quotature_contorno' and content(e).endswith('.00'))))
)";

class BatchStackDrawing : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    InstallLayers();
    ASSERT_TRUE(MakeStackRebarBuilding(2));
    ProjectStateFlags.flag[FlagColumnsDesigned] = 1;  // the column bars go into the file
    // The commands read the building from this file, so records changed in memory later reach them
    // only through another Save, as with bare.pel below.
    ASSERT_TRUE(Building->Save(1, Path("stack.pel")));
  }
  // Read anew at each call; a file that cannot be opened gives an empty string.
  std::string Stderr() const {
    std::ifstream in(dir_ / "batch.stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(BatchStackDrawing, PrintsTheLayoutAndWritesAFileThatEzdxfReads) {
  std::string out;
  ASSERT_EQ(Batch("rebar-drawing stack.pel stack.dxf --kind stack --column-line 1 --scale 50 --dpi 254", out), 0)
      << Stderr();
  EXPECT_NE(out.find("drawing kind 6 width "), std::string::npos) << out;
  EXPECT_NE(out.find("title Pilastrata 1 \n"), std::string::npos) << out;
  EXPECT_NE(out.find("view_direction 0\n"), std::string::npos) << out;
  // 30 lines in each of the two storeys make the 60 strokes the script counts in the DXF file.
  EXPECT_NE(out.find("storey 1 stirrup_lines 30 sections both\n"), std::string::npos) << out;
  EXPECT_NE(out.find("storey 2 stirrup_lines 30 sections both\n"), std::string::npos) << out;
  EXPECT_NE(out.find("layer Staffe_in_pilastri entities "), std::string::npos) << out;
  EXPECT_NE(out.find("group 1 run 1 schedule_column "), std::string::npos) << out;
  // The label's diameter sign is written as its two UTF-8 bytes. The literal is split after them
  // because a hex escape would otherwise take the digits of 16 as its own.
  EXPECT_NE(out.find("group 1 run 1 schedule_column 2 placed 1 label 2\xC3\xB8" "16 (595)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("group 2 run 1 schedule_column 0 placed 0 label -\n"), std::string::npos) << out;
  // Searched as one string, so the marks must follow each other in rising order with nothing
  // between them.
  EXPECT_NE(out.find("level_mark 0.00\nlevel_mark 3.00\nlevel_mark 6.00\n"), std::string::npos) << out;
  // The other direction of the column.
  ASSERT_EQ(Batch("rebar-drawing stack.pel turned.dxf --kind stack --column-line 1 --direction 1", out), 0) << Stderr();
  EXPECT_NE(out.find("view_direction 1\n"), std::string::npos) << out;
  const std::string python = PythonWithEzdxf();
  // The checks of the printed text need no Python and therefore stand before this requirement.
  REQUIRE_EZDXF();
  const std::string script = Path("layers.py");
  WriteWholeFile(script, kStackScript);
  int status = 0;
  // With stderr joined to the output, a Python traceback shows up in the failure message; a stray
  // warning would also break the exact comparison below.
  const std::string read = RunCommand(python + " '" + script + "' '" + Path("stack.dxf") + "' 2>&1", &status);
  ASSERT_EQ(status, 0) << read;
  // The title line names one layer per matching text, so a title written twice would fail here
  // too.
  EXPECT_EQ(read,
            "errors 0\n"
            "layers 0 Contorni_cls Ferri_in_distinta Ferri_in_pilastri Orientamento Quotature_contorno "
            "Quotature_ferri Quotature_staffe Staffe_in_distinta Staffe_in_pilastri Tensioni\n"
            "stirrups 60\n"
            "title Contorni_cls\n"
            "marks 0.00 3.00 6.00\n");
}

TEST_F(BatchStackDrawing, ALineWithoutColumnsAndBadArguments) {
  std::string out;
  // The column holds a 1-based section type number, hence the - 1 in the table index.
  const int type = LevelColumnTable.At(1, 0).sezione;
  ColumnSectionTable[type - 1].b = 50;
  ColumnSectionTable[type - 1].h = 50;
  // Saved under its own name, so stack.pel keeps the full section for the commands further down.
  ASSERT_TRUE(Building->Save(1, Path("bare.pel")));
  EXPECT_EQ(Batch("rebar-drawing bare.pel bare.dxf --kind stack --column-line 1", out), 1);
  EXPECT_NE(Stderr().find("Carpenteria armature nella pilastrata 1 (non disponibile)"), std::string::npos)
      << Stderr();
  // A refused drawing must not leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(Path("bare.dxf")));
  EXPECT_EQ(Batch("rebar-drawing stack.pel none.dxf --kind stack --column-line 9", out), 1);
  EXPECT_EQ(Batch("rebar-drawing stack.pel none.dxf --kind stack --column-line 0", out), 2);
  EXPECT_EQ(Batch("rebar-drawing stack.pel none.dxf --kind stack --column-line 1 --direction 2", out), 2);
  EXPECT_EQ(Batch("rebar-drawing stack.pel none.txt --kind stack --column-line 1", out), 2);
  EXPECT_EQ(Batch("rebar-drawing stack.pel none.dxf --kind stack", out), 2);
}

}  // namespace
