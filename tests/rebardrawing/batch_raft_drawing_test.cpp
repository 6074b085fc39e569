// pelsar-batch rebar-drawing --kind raft on the raft fixture's project: what
// it prints, the DXF file read back by ezdxf, and a zone that is no raft.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/slab_zone.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/batch_folder.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/raft_rebar_building.h"

namespace batch_raft_drawing_test {

class BatchRaftDrawing : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    InstallLayers();
    MakeRaftRebarBuilding(true);
    // Saving goes ahead only if no ASSERT has failed so far, in the base SetUp or in the building
    // helper; such a failure ends the helper but not this method.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Building->Save(1, Path("rafts.pel")));
  }
  // Reads the file afresh at each call, so take the text before another batch run if the earlier
  // message matters.
  std::string Stderr() const {
    std::ifstream in(dir_ / "batch.stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(BatchRaftDrawing, PrintsThePlansAndSectionsAndWritesAFileThatEzdxfReads) {
  std::string out;
  ASSERT_EQ(Batch("rebar-drawing rafts.pel raft.dxf --kind raft --zone 1 --scale 50 --dpi 254", out), 0) << Stderr();
  EXPECT_NE(out.find("drawing kind 8 width "), std::string::npos) << out;
  EXPECT_NE(out.find("mesh top lines 8 label ("), std::string::npos) << out;
  EXPECT_NE(out.find("mesh bottom lines 8 label ("), std::string::npos) << out;
  // The bar label is looked for anywhere in the output, not tied to either mesh line. The break
  // after \xB8 keeps the digits 12 out of the hex escape.
  EXPECT_NE(out.find("\xC3\xB8" "12/20\n"), std::string::npos) << out;
  EXPECT_NE(out.find("edge side 1 own label "), std::string::npos) << out;
  EXPECT_NE(out.find("edge side 3 neighbour label \xC3\xB8" "16/25 \n"), std::string::npos) << out;
  // These two look for absence: side 0 may have no edge line at all, while side 2 is only barred
  // from having a neighbour line.
  EXPECT_EQ(out.find("edge side 0 "), std::string::npos) << out;
  EXPECT_EQ(out.find("edge side 2 neighbour"), std::string::npos) << out;
  // W + T1 + 2500 = 5362 + 150 + 2500, W the field's box with the stubs of
  // the beams meeting its corners (see the raft drawing's layout test).
  EXPECT_NE(out.find("section A side 0 type 5 origin 8012 -1000\n"), std::string::npos) << out;
  // For sections C and D the side and type are fixed but the origin is left open; only section A
  // has its coordinates checked.
  EXPECT_NE(out.find("section C side 2 type 1 origin "), std::string::npos) << out;
  EXPECT_NE(out.find("section D side 3 type 2 origin "), std::string::npos) << out;
  EXPECT_NE(out.find("layer Ferri_sezioni entities "), std::string::npos) << out;
  const std::string python = PythonWithEzdxf();
  REQUIRE_EZDXF();
  const std::string script = Path("layers.py");
  WriteWholeFile(script,
                 "import sys\nfrom ezdxf import recover\ndoc, auditor = recover.readfile(sys.argv[1])\n"
                 "audit = doc.audit()\nprint('errors', len(auditor.errors) + len(audit.errors) + len(auditor.fixes) + len(audit.fixes))\n"
                 "print('layers', ' '.join(sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints')))\n");
  int status = 0;
  const std::string read = RunCommand(python + " '" + script + "' '" + Path("raft.dxf") + "' 2>&1", &status);
  ASSERT_EQ(status, 0) << read;
  // Layer 0 is the one every DXF file has. The script sorts by character code, which puts it ahead
  // of the named layers. The comparison is exact, so an added or renamed layer fails here.
  EXPECT_EQ(read,
            "errors 0\nlayers 0 Cont_cls_campi Cont_cls_sezioni Ferri_campi Ferri_sezioni Quot_dett_ferri "
            "Quot_glob_ferri Quot_sezioni Tensioni\n");
}

TEST_F(BatchRaftDrawing, AZoneThatIsNoRaftAndBadArguments) {
  std::string out;
  // Index 3 is the zone the command line calls 4, as --zone counts from 1. The change is made in
  // memory and saved under another name, so rafts.pel from SetUp keeps its rafts for the later
  // calls.
  LevelSlabFieldTable.At(0, 3).impalcato = 0;
  ASSERT_TRUE(Building->Save(1, Path("bare.pel")));
  EXPECT_EQ(Batch("rebar-drawing bare.pel bare.dxf --kind raft --zone 4", out), 1);
  EXPECT_NE(Stderr().find("Carpenteria armature nella platea 4 (non presente)"), std::string::npos) << Stderr();
  EXPECT_FALSE(std::filesystem::exists(Path("bare.dxf")));
  // A missing zone or zone 0 is refused as an argument with 2, while 99 is a well-formed number
  // with nothing behind it and ends in 1 like the zone that is no raft.
  EXPECT_EQ(Batch("rebar-drawing rafts.pel none.dxf --kind raft", out), 2);
  EXPECT_EQ(Batch("rebar-drawing rafts.pel none.dxf --kind raft --zone 0", out), 2);
  EXPECT_EQ(Batch("rebar-drawing rafts.pel none.dxf --kind raft --zone 99", out), 1);
}

}  // namespace batch_raft_drawing_test
