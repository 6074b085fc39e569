// The binary project file: layout of a new building, round trips of a
// building with a model and designs, the older versions, damaged and
// truncated files, the flags the writer cannot honour, safe saving; and the
// frame table with its index pool.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/frame/frame_geometry.h"
#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/files/file_io.h"
#include "model/hub/flux.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"
#include "model/files/project_file.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_buildings.h"
#include "tests/support/column_rebar_building.h"
#include "tests/support/beam_rebar_building.h"
#include "tests/support/footing_rebar_building.h"
#include "tests/support/raft_rebar_building.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;


template <class T>
void Put(Bytes& b, size_t offset, T value) {
  std::memcpy(b.data() + offset, &value, sizeof value);
}

// Offsets of the parts of a file, computed here from the record sizes.
constexpr size_t kFlagsAt = 58;
constexpr size_t kDimensionsAt = kFlagsAt + 32;
constexpr size_t kParametersAt = kDimensionsAt + 616;
constexpr size_t kTablesAt = kParametersAt + 668;

size_t BuildingPartSize(const DimensionsRecord& d) {
  const size_t nl = d.nl, nc = d.nc, nb = d.nb, ns = d.ns;
  return kTablesAt + 524 * nl + 136 * nc + 80 * nb + 104 * ns + 408 * (d.nzt + d.nzp) + 132 * d.nf + 108 * d.ncls +
         44 * d.na + 740 * d.ntpln + (16 + 20 + 16) * nl + 32 + 3 * 32 * nl + 24 +
         nl * (192 * nc + 360 * nb + 388 * ns) + 1152 + 24 + 24 + 46 * (d.nlod + 3) + 106 * 9;
}

class BinaryFile : public ProjectFileFixture {
 protected:
  BinaryFile() : ProjectFileFixture("pelsar-binary") {}
  fs::path Path(const std::string& name) const { return dir_ / name; }

  // Saves the building in memory and returns the bytes written.
  Bytes SaveBytes(const std::string& name) {
    EXPECT_TRUE(Building->Save(ProjectFileBinary, Path(name).string()));
    return ReadFileBytes(Path(name));
  }
  // A new building, then Open of the bytes given.
  bool OpenBytes(const Bytes& b, const std::string& name = "in.pel") {
    WriteFileBytes(Path(name), b);
    CreateBuilding();
    return Building->Open(ProjectFileBinary, Path(name).string());
  }

  TestAnalysisLayer analysis_;
};

// Where the model part (block 30 on) of the designed building starts.
size_t ModelPartAt() { return BuildingPartSize(Dimensions); }

}  // namespace

TEST_F(BinaryFile, NewBuildingIsHeaderAndBlocks1To29AndRoundTripsByteForByte) {
  CreateBuilding();
  const Bytes first = SaveBytes("new.pel");
  ASSERT_EQ(first.size(), BuildingPartSize(Dimensions));

  Bytes header(first.begin(), first.begin() + 58);
  Bytes expected(58, 0);
  std::memcpy(expected.data(), "PE2000 VTU_9.57\n", 16);
  EXPECT_EQ(header, expected);
  EXPECT_EQ(ProjectHeaderText(first.data(), 58), "PE2000 VTU_9.57\n");
  EXPECT_EQ(0, std::memcmp(first.data() + kDimensionsAt, &Dimensions, sizeof Dimensions));

  ASSERT_TRUE(OpenBytes(first));
  EXPECT_EQ(Building->saved, 1);
  EXPECT_EQ(SaveBytes("again.pel"), first);
  // Nothing but the target is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

TEST_F(BinaryFile, DesignedBuildingRoundTripsModelFramesAndReinforcement) {
  MakeDesignedBuilding();
  const Bytes first = SaveBytes("designed.pel");
  const size_t modelAt = ModelPartAt();
  const size_t expectedSize = modelAt + 88 * 2 + 2 * 6 + 16 * 3 + 12 * 3 + 16 * 2 * 2 + 12 * 1 +
                              (14 * 2 + 12 * 3) + 8 * 2 + (18 * 3 + 10 * 6) + 10 * 4 + 12 * (2 * 4 + 2);
  ASSERT_EQ(first.size(), expectedSize);

  ASSERT_TRUE(OpenBytes(first));
  EXPECT_EQ(Dimensions.nc, 3);
  EXPECT_EQ(Dimensions.nt, 2);
  for (int f : {FlagModel, FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
    EXPECT_EQ(ProjectStateFlags.flag[f], 1) << f;
  // Frame lists rebuilt from the pool.
  ASSERT_NE(FrameNodes(0), nullptr);
  EXPECT_EQ(std::vector<int16_t>(FrameNodes(0), FrameNodes(0) + 3), (std::vector<int16_t>{0, 1, 2}));
  EXPECT_EQ(std::vector<int16_t>(FrameSpans(0), FrameSpans(0) + 2), (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(FrameNodes(1)[0], 2);
  EXPECT_EQ(FrameSpans(1), nullptr);
  EXPECT_EQ(FrameTable[1].lineOffset, 250.5);
  // Items in their storage.
  EXPECT_EQ(ColumnReinfTable[0].runCount, 2);
  EXPECT_EQ(ColumnRuns(ColumnReinfTable[0])[1].length, 620);
  EXPECT_EQ(ColumnStirrups(ColumnReinfTable[0])[2].length, 90);
  EXPECT_EQ(FootingBars(FootingReinfTable[2])[0].count, 7);
  EXPECT_EQ(BeamRuns(BeamReinfTable.At(1, 0))[2].length, 1030);
  EXPECT_EQ(BeamStirrups(BeamReinfTable.At(1, 0))[5].length, 900);
  EXPECT_EQ(RaftBars(RaftReinfTable[0])[3].anchorage, 3);
  EXPECT_EQ(StoredModelArrays.bytes.size(), ModelArraysSize(4, 2));

  EXPECT_EQ(SaveBytes("again.pel"), first);
}

TEST_F(BinaryFile, FootingsDesignedWithoutColumnsKeepTheirBars) {
  MakeDesignedBuilding();
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
  const Bytes first = SaveBytes("footings.pel");
  ASSERT_TRUE(OpenBytes(first));
  EXPECT_EQ(ProjectStateFlags.flag[FlagFootingsDesigned], 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 0);
  ASSERT_EQ(FootingReinfTable[2].barCount, 2);
  EXPECT_EQ(FootingBars(FootingReinfTable[2])[0].diameter, 14);
  EXPECT_EQ(ColumnReinfTable[0].runCount, 0);
  EXPECT_EQ(SaveBytes("again.pel"), first);
}

TEST_F(BinaryFile, OpenAdjustsParametersAndBeamSections) {
  MakeDesignedBuilding();
  ProjectParameters.hoopIncrease = 99;
  ProjectParameters.shearDeformation = 0;
  ProjectParameters.finiteNodeSize = 0;
  ProjectParameters.ductilityClass = 0;
  ProjectParameters.designCode = DesignCodeAllowable96;
  LevelSpanTable.At(0, 0).sezione = -4;
  LevelSpanTable.At(1, 1).sezione = 40;
  const Bytes file = SaveBytes("p.pel");

  ASSERT_TRUE(OpenBytes(file));
  EXPECT_EQ(ProjectParameters.hoopIncrease, 115);
  EXPECT_EQ(ProjectParameters.shearDeformation, 1);
  EXPECT_EQ(ProjectParameters.finiteNodeSize, 1);
  EXPECT_EQ(ProjectParameters.gammaFoundation, 130);
  EXPECT_EQ(LevelSpanTable.At(0, 0).sezione, 0);
  EXPECT_EQ(LevelSpanTable.At(1, 1).sezione, Dimensions.nzt);
  EXPECT_EQ(Flux.limitState, LimitStateAllowable);

  // Class B gives 110; the limit state follows the code even when the open fails.
  ProjectParameters.ductilityClass = 1;
  ProjectParameters.designCode = DesignCode2008;
  const Bytes b = SaveBytes("q.pel");
  ASSERT_TRUE(OpenBytes(b));
  EXPECT_EQ(ProjectParameters.gammaFoundation, 110);
  EXPECT_EQ(Flux.limitState, 0);
  ProjectParameters.designCode = DesignCodeAllowable96;
  EXPECT_FALSE(Building->Open(ProjectFileBinary, Path("missing.pel").string()));
  EXPECT_EQ(Flux.limitState, LimitStateAllowable);
}

// Parameters beyond what their windows let in are held to the windows'
// ranges (the one table the windows read) as the file opens, and said with
// the field as its window names it, the value read and the value kept, in
// the window's unit; what was held saves as it reopens.
TEST_F(BinaryFile, ParametersBeyondTheirWindowsAreHeldOnOpeningAndSaid) {
  CreateBuilding();
  ProjectParametersRecord& p = ProjectParameters;
  p.pushoverEccentricity = INT16_MAX;  // cm; the panel: 0..999
  p.homogenisation = 15000;            // 6..25
  p.columnSymmetryFaces = INT16_MAX;   // 10..100 %
  p.columnMaxSteel = INT16_MAX;        // 327.67 %; 2..15 %
  p.jointLapLength = -1;               // -0.1 cm; 30..600 cm
  p.crackReductionSLV = 5;             // 0.05; 0.1..1
  const Bytes file = SaveBytes("held.pel");
  RecordingUserInterface ui;
  ASSERT_TRUE(OpenBytes(file));
  EXPECT_EQ(p.pushoverEccentricity, 999);
  EXPECT_EQ(p.homogenisation, 25);
  EXPECT_EQ(p.columnSymmetryFaces, 100);
  EXPECT_EQ(p.columnMaxSteel, 1500);
  EXPECT_EQ(p.jointLapLength, 300);
  EXPECT_EQ(p.crackReductionSLV, 10);
  EXPECT_EQ(p.columnSymmetryHeadFoot, kDefaultProjectParameters.columnSymmetryHeadFoot);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().caption, "Apertura nuovo file");
  EXPECT_EQ(ui.LastMessage().icon, IconWarning);
  EXPECT_EQ(ui.LastMessage().text,
            "Parametri del progetto fuori dai limiti delle loro finestre, riportati nei limiti (dato: valore letto -> "
            "valore tenuto):\nRid. rigidezza SLV: 0.05 -> 0.1\neccentricit\xE0 sismica addizionale in cm: 32767 -> 999\n"
            "Coefficiente di omogeneizzazione: 15000 -> 25\nLung. di ricoprimento nodo [cm]: -0.1 -> 30\n"
            "Simm. armature pilastri lembi opposti [%]: 32767 -> 100\nArea ferro max nei pilastri [%Ac]: 327.67 -> 15");
  // Held once: the saved file reopens without a word, with the same bytes.
  const Bytes held = SaveBytes("again.pel");
  ui.Reset();
  ASSERT_TRUE(OpenBytes(held));
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(SaveBytes("third.pel"), held);
}

TEST_F(BinaryFile, OlderVersionsOpenWithTheirAdjustments) {
  MakeDesignedBuilding();
  ProjectParameters.pushoverYieldRotationLimit = 5;
  ProjectParameters.pushoverShearLimit = 6;
  ProjectParameters.pushoverJointLimit = 7;
  ProjectParameters.jointTensionFactor = 11;
  ProjectParameters.jointCompressionFactor = 12;
  // A user condition with an older category: natural variable (3) with the
  // factors of wind.
  LoadConditionRecord& wind = LoadConditionTable[3];
  CopyField(wind.nome, "Vento");
  wind.cat = 3;
  wind.psi_0 = 60;
  wind.psi_1 = 20;
  wind.psi_2 = 0;
  const int n = Dimensions.nlod;
  for (int k = 0; k < 3; ++k) LoadConditionTable[n + k].cat = 0;
  for (int i = 0; i < 3; ++i) LimitStateTable[i].concreteTensionFactor = 999;
  Bytes file = SaveBytes("current.pel");
  // The file carries analysis and pushover results (flags 2, 4, 10) and
  // bytes after the model that this reader does not take.
  for (int f : {FlagElastic, FlagPushover, FlagPushoverCurves}) file[kFlagsAt + f] = 1;
  file.insert(file.end(), 500, 0xAB);
  const int16_t defaultTension = DefaultLimitStates(DesignCode2008)[1].concreteTensionFactor;

  struct Case {
    const char* header;
    bool remapped;
    bool limitStatesReset;
  };
  const Case cases[] = {
      {"PE2000 VTU_9.20\n", true, true},   {"PE2000 VTU_9.30\n", true, true},
      {"PE2000 VTU_9.33\n", true, true},   {"PE2000 VTU_9.36\n", true, true},
      {"PE2000 VTU_9.37\n", true, false},  {"PE2000 VTU_9.50\n", false, false},
      {"PE2000 VTU_9.53\n", false, false}, {"PE2000 VTU_9.55\n", false, false},
      {"PE2000 VTU_9.56\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    Bytes old = file;
    std::memcpy(old.data(), c.header, 16);
    RecordingUserInterface ui;
    ASSERT_TRUE(OpenBytes(old));
    EXPECT_TRUE(ui.messageBoxes.empty());
    // The building, the model and the designs; no analysis or pushover results.
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
    EXPECT_EQ(ColumnRuns(ColumnReinfTable[0])[1].length, 620);
    for (int f : {FlagElastic, FlagPushover, FlagPushoverCurves}) EXPECT_EQ(ProjectStateFlags.flag[f], 0) << f;
    const ProjectParametersRecord& p = ProjectParameters;
    EXPECT_EQ(p.pushoverYieldRotationLimit, 0);
    EXPECT_EQ(p.pushoverShearLimit, 0);
    EXPECT_EQ(p.pushoverJointLimit, 0);
    EXPECT_EQ(p.jointTensionFactor, 30);
    EXPECT_EQ(p.jointCompressionFactor, 50);
    EXPECT_EQ(LoadConditionTable[3].cat, c.remapped ? LoadCategoryWind : 3);
    EXPECT_EQ(LoadConditionTable[n].cat, c.remapped ? LoadCategorySeismic : 0);
    EXPECT_EQ(LoadConditionTable[n + 2].cat, c.remapped ? LoadCategoryNonlinearNonSeismic : 0);
    EXPECT_EQ(LimitStateTable[1].concreteTensionFactor, c.limitStatesReset ? defaultTension : 999);
  }

  // The current version keeps its parameters and categories, but its analysis
  // results cannot be read yet: the building stands, the model goes, 9037.
  RecordingUserInterface ui;
  ASSERT_TRUE(OpenBytes(file));
  EXPECT_EQ(ProjectParameters.jointTensionFactor, 11);
  EXPECT_EQ(ProjectParameters.pushoverJointLimit, 7);
  EXPECT_EQ(LoadConditionTable[3].cat, 3);
  EXPECT_EQ(LimitStateTable[1].concreteTensionFactor, 999);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, "Impossibile leggere risultati di analisi\n" + LoadResString(29979));
  EXPECT_EQ(ui.LastMessage().caption, "Apertura nuovo file");
  EXPECT_EQ(ui.LastMessage().icon, IconError);
  for (int f = 1; f <= 10; ++f) {
    if (f != FlagShakedownSV) {
      EXPECT_EQ(ProjectStateFlags.flag[f], 0) << f;
    }
  }
  EXPECT_EQ(Dimensions.nc, 3);
  EXPECT_EQ(LevelSpanTable.At(1, 1).sezione, 2);
}

TEST_F(BinaryFile, UnknownShortAndForeignFilesFailWithoutTouchingTheBuilding) {
  CreateBuilding();
  const Bytes good = SaveBytes("good.pel");
  Bytes garbageAfterNul = good;
  std::memcpy(garbageAfterNul.data() + 17, "garbage", 7);
  EXPECT_TRUE(OpenBytes(garbageAfterNul));

  Bytes unknown = good;
  std::memcpy(unknown.data(), "PE2000 VTU_9.5\n", 16);  // 9.5 is no version
  Bytes older = good;
  std::memcpy(older.data(), "PE2000 VTU_9.1\n", 15);  // no older version either
  Bytes foreign(5000);
  for (size_t k = 0; k < foreign.size(); ++k) foreign[k] = static_cast<uint8_t>(k * 13);
  for (const Bytes& b : {unknown, older, foreign, Bytes(), Bytes(good.begin(), good.begin() + 57)}) {
    WriteFileBytes(Path("bad.pel"), b);
    CreateBuilding();
    Dimensions.nl = 1;
    LevelTable[0].hp = 4321;
    const DimensionsRecord before = Dimensions;
    EXPECT_FALSE(Building->Open(ProjectFileBinary, Path("bad.pel").string()));
    EXPECT_EQ(0, std::memcmp(&before, &Dimensions, sizeof before));
    EXPECT_EQ(LevelTable[0].hp, 4321);
  }
  // A binary file is no text project file.
  EXPECT_FALSE(Building->Open(ProjectFileText, Path("good.pel").string()));
  EXPECT_EQ(BinaryFileVersionOf("PE2000 VTU_9.10\n"), BinaryVersionUnknown);
  ByteReader reader(Bytes(100, 0));
  EXPECT_EQ(ReadOldDataFile(Building, reader, "PE2000 VTU_9.10\n"), 0);
}

TEST_F(BinaryFile, EveryTruncationFailsCleanly) {
  MakeDesignedBuilding();
  const Bytes file = SaveBytes("full.pel");
  const size_t buildingEnd = ModelPartAt();
  RecordingUserInterface ui;
  CreateBuilding();
  const DimensionsRecord fresh = Dimensions;
  WriteFileBytes(Path("cut.pel"), file);
  for (size_t n = file.size(); n-- > 0;) {
    ui.Reset();
    fs::resize_file(Path("cut.pel"), n);
    if (n >= buildingEnd || n + 1 == buildingEnd) CreateBuilding();
    const bool opened = Building->Open(ProjectFileBinary, Path("cut.pel").string());
    if (n < buildingEnd) {
      // Nothing of the building in memory was replaced.
      ASSERT_FALSE(opened) << n;
      ASSERT_TRUE(ui.messageBoxes.empty()) << n;
      ASSERT_EQ(0, std::memcmp(&fresh, &Dimensions, sizeof fresh)) << n;
    } else {
      // The building data stand; the model and designs are dropped with 9037.
      ASSERT_TRUE(opened) << n;
      ASSERT_EQ(ui.messageBoxes.size(), 1u) << n;
      ASSERT_EQ(ProjectStateFlags.flag[FlagModel], 0) << n;
      ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 0) << n;
      ASSERT_EQ(Dimensions.nc, 3) << n;
    }
  }
}

TEST_F(BinaryFile, DamagedCountsFailBeforeAllocating) {
  MakeDesignedBuilding();
  const Bytes file = SaveBytes("full.pel");
  const size_t modelAt = ModelPartAt();
  const size_t poolAt = modelAt + 2 * 88;
  const size_t columnHeadersAt = poolAt + 2 * 6;
  const size_t dims = kDimensionsAt;

  // Damage in the building data: the open fails and the building in memory
  // is left as it was.
  struct BuildingCase {
    const char* what;
    size_t offset;
    int16_t value;
  };
  const BuildingCase building[] = {
      {"negative levels", dims + offsetof(DimensionsRecord, nl), -1},
      {"huge column lines", dims + offsetof(DimensionsRecord, nc), 32767},
      {"negative load conditions", dims + offsetof(DimensionsRecord, nlod), -4},
      {"more generated lines than lines", dims + offsetof(DimensionsRecord, dnc), 4},
      {"negative slab zones", dims + offsetof(DimensionsRecord, ns), -2},
  };
  for (const BuildingCase& c : building) {
    SCOPED_TRACE(c.what);
    Bytes b = file;
    Put<int16_t>(b, c.offset, c.value);
    WriteFileBytes(Path("bad.pel"), b);
    CreateBuilding();
    const DimensionsRecord before = Dimensions;
    EXPECT_FALSE(Building->Open(ProjectFileBinary, Path("bad.pel").string()));
    EXPECT_EQ(0, std::memcmp(&before, &Dimensions, sizeof before));
  }

  // Damage in the model part: the building data stand, the model goes, 9037.
  struct ModelCase {
    const char* what;
    size_t offset;
    int32_t value;
    int width;
  };
  const ModelCase model[] = {
      {"negative frames", dims + offsetof(DimensionsRecord, nt), -1, 2},
      {"pool larger than the file", dims + offsetof(DimensionsRecord, nit), 32000, 2},
      {"frame nodes beyond the pool", modelAt + 12, 1000000, 4},
      {"negative frame spans", modelAt + 88 + 8, -3, 4},
      {"node that is no column line", poolAt, 3, 2},
      {"span that is no span", poolAt + 2 * 3, 7, 2},
      {"huge bar runs", columnHeadersAt + 2, 32767, 2},
      {"negative stirrups", columnHeadersAt, -1, 2},
      {"designs without column elements", dims + offsetof(DimensionsRecord, nct), 0, 2},
      {"negative beam elements", dims + offsetof(DimensionsRecord, nbt), -1, 2},
  };
  for (const ModelCase& c : model) {
    SCOPED_TRACE(c.what);
    Bytes b = file;
    if (c.width == 2)
      Put<int16_t>(b, c.offset, static_cast<int16_t>(c.value));
    else
      Put<int32_t>(b, c.offset, c.value);
    RecordingUserInterface ui;
    EXPECT_TRUE(OpenBytes(b));
    EXPECT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 0);
    EXPECT_EQ(Dimensions.nb, 2);
    // What was read of the model part is dropped with it.
    EXPECT_FALSE(FrameTable.Allocated());
    EXPECT_EQ(ColumnReinfTable.Count(), 0);
    EXPECT_EQ(Dimensions.beamReinfLevels, 0);
  }
}

TEST_F(BinaryFile, WriterStoresOnlyTheFlagsItCanHonour) {
  // Analysis, shakedown and pushover results live in layers that have not
  // installed their writers: the written copy drops them, memory keeps them.
  MakeDesignedBuilding();
  for (int f : {FlagElastic, FlagShakedownUL, FlagPushover, FlagShakedownSV, FlagPushoverCurves})
    ProjectStateFlags.flag[f] = 1;
  const ProjectStateFlagsRecord inMemory = ProjectStateFlags;
  const Bytes file = SaveBytes("results.pel");
  EXPECT_EQ(0, std::memcmp(&inMemory, &ProjectStateFlags, sizeof inMemory));
  for (int f : {FlagModel, FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
    EXPECT_EQ(file[kFlagsAt + f], 1) << f;
  for (int f : {FlagElastic, FlagShakedownUL, FlagPushover, FlagShakedownSV, FlagPushoverCurves})
    EXPECT_EQ(file[kFlagsAt + f], 0) << f;
  {
    RecordingUserInterface ui;
    ASSERT_TRUE(OpenBytes(file));
    EXPECT_TRUE(ui.messageBoxes.empty());
    EXPECT_EQ(ProjectStateFlags.flag[FlagRaftsDesigned], 1);
  }

  // Without column elements the column and footing designs cannot be read
  // back: they are not written; the model is, and the designs that stand on
  // the beams.
  MakeDesignedBuilding();
  Dimensions.nct = 0;
  StoredModelArrays.columnElements = 0;
  StoredModelArrays.bytes.resize(ModelArraysSize(0, 2));
  const Bytes noColumns = SaveBytes("nocolumns.pel");
  EXPECT_EQ(noColumns[kFlagsAt + FlagModel], 1);
  EXPECT_EQ(noColumns[kFlagsAt + FlagColumnsDesigned], 0);
  EXPECT_EQ(noColumns[kFlagsAt + FlagFootingsDesigned], 0);
  EXPECT_EQ(noColumns[kFlagsAt + FlagBeamsDesigned], 1);
  {
    RecordingUserInterface ui;
    ASSERT_TRUE(OpenBytes(noColumns));
    EXPECT_TRUE(ui.messageBoxes.empty());
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  }
  // Without beam elements (one column line on its footing) the beam design
  // goes and the column and footing designs stay.
  MakeDesignedBuilding();
  Dimensions.nbt = 0;
  StoredModelArrays.beamElements = 0;
  StoredModelArrays.bytes.resize(ModelArraysSize(Dimensions.nct, 0));
  const Bytes noBeams = SaveBytes("nobeams.pel");
  EXPECT_EQ(noBeams[kFlagsAt + FlagBeamsDesigned], 0);
  EXPECT_EQ(noBeams[kFlagsAt + FlagColumnsDesigned], 1);
  EXPECT_EQ(noBeams[kFlagsAt + FlagFootingsDesigned], 1);
  {
    RecordingUserInterface ui;
    ASSERT_TRUE(OpenBytes(noBeams));
    EXPECT_TRUE(ui.messageBoxes.empty());
    EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagFootingsDesigned], 1);
  }

  // Without the model arrays (no model, no image of them) nothing derived is
  // written.
  MakeDesignedBuilding();
  StoredModelArrays = StoredModelArraysRecord();
  const Bytes noModel = SaveBytes("nomodel.pel");
  EXPECT_EQ(noModel.size(), ModelPartAt());
  for (int f = 1; f <= 10; ++f) EXPECT_EQ(noModel[kFlagsAt + f], 0) << f;
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
}

TEST_F(BinaryFile, ResultLayersReadAndWriteThroughTheOpenFile) {
  MakeDesignedBuilding();
  ProjectStateFlags.flag[FlagElastic] = 1;
  const uint8_t results[5] = {9, 8, 7, 6, 5};
  analysis_.writeAnalysisResults = [&] { return !Building->WriteBlock(results, 1, 5); };
  uint8_t read[5] = {};
  int status = BlocksRead;
  analysis_.readAnalysisResults = [&] {
    if (!Building->BlockAvailable(5) || Building->ReadBlock(read, 1, 5)) return int(BlocksShortRead);
    return status;
  };
  const Bytes file = SaveBytes("r.pel");
  EXPECT_EQ(file[kFlagsAt + FlagElastic], 1);
  EXPECT_EQ(Bytes(file.end() - 5, file.end()), Bytes(results, results + 5));
  {
    RecordingUserInterface ui;
    ASSERT_TRUE(OpenBytes(file));
    EXPECT_TRUE(ui.messageBoxes.empty());
    EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    EXPECT_EQ(read[4], 5);
  }
  // A byte more than the results layer read: the results were not where the
  // counts say, and go with the model (9037).
  {
    Bytes longer = file;
    longer.push_back(0);
    RecordingUserInterface ui;
    ASSERT_TRUE(OpenBytes(longer));
    EXPECT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  }
  // The analysis cannot be set up: the model goes, without a message.
  status = BlocksFailedSilently;
  {
    RecordingUserInterface ui;
    ASSERT_TRUE(OpenBytes(file));
    EXPECT_TRUE(ui.messageBoxes.empty());
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  }
}

TEST_F(BinaryFile, FailedSaveKeepsThePreviousFile) {
  CreateBuilding();
  const Bytes previous = SaveBytes("project.pel");
  MakeDesignedBuilding();
  ProjectStateFlags.flag[FlagElastic] = 1;
  analysis_.writeAnalysisResults = [] { return false; };  // fails half-way through the file
  EXPECT_FALSE(SaveProject(ProjectFileBinary, Path("project.pel").string()));
  EXPECT_EQ(Building->saved, 0);
  EXPECT_EQ(ReadFileBytes(Path("project.pel")), previous);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  // A folder that does not exist: nothing written.
  EXPECT_FALSE(Building->Save(ProjectFileBinary, Path("no/such/folder/x.pel").string()));
  EXPECT_FALSE(fs::exists(Path("no")));
  EXPECT_EQ(Building->saved, 0);
  analysis_.writeAnalysisResults = nullptr;
  EXPECT_TRUE(SaveProject(ProjectFileBinary, Path("project.pel").string()));
  EXPECT_EQ(Building->saved, 1);

  DestroyBuilding();
  EXPECT_FALSE(SaveProject(ProjectFileBinary, Path("none.pel").string()));
}

TEST(MapOldLoadCategory, OlderCategoriesByFactorsAndName) {
  CreateBuilding();
  struct Case {
    const char* name;
    int cat, p0, p1, p2;
    int expected;
  };
  const Case cases[] = {
      {"Permanente", 1, 0, 0, 0, LoadCategoryPermanent},
      {"Vento", 3, 60, 20, 0, LoadCategoryWind},
      {"Termico", 3, 60, 50, 0, LoadCategoryThermal},
      {"Neve alta", 3, 70, 50, 20, LoadCategorySnowHigh},
      {"Neve zona alta", 3, 10, 10, 25, LoadCategorySnowHigh},  // "eve" before the last three characters
      {"Neve", 3, 10, 10, 25, LoadCategorySnowLow},          // "eve" only among them
      {"Locali affollati", 2, 70, 70, 60, LoadCategoryCrowded},
      {"Uffici commerciali", 2, 70, 60, 30, LoadCategoryCommercial},
      {"Magazzino", 2, 100, 90, 80, LoadCategoryStorage},
      {"Sovraccarico", 2, 100, 100, 80, LoadCategoryCrowded},
      {"Autorimessa", 2, 70, 50, 60, LoadCategoryParkingHeavy},
      {"Rimessa", 2, 70, 50, 60, LoadCategoryDwellings},  // "Rim" is not "rim"
      {"Copertura", 2, 0, 0, 0, LoadCategoryRoofs},
      {"Civile", 2, 70, 50, 30, LoadCategoryDwellings},
      {"Altro", 7, 0, 0, 0, LoadCategoryPermanent},
  };
  for (const Case& c : cases) {
    LoadConditionRecord& r = LoadConditionTable[0];
    CopyField(r.nome, c.name);
    r.cat = static_cast<int16_t>(c.cat);
    r.psi_0 = static_cast<int16_t>(c.p0);
    r.psi_1 = static_cast<int16_t>(c.p1);
    r.psi_2 = static_cast<int16_t>(c.p2);
    EXPECT_EQ(MapOldLoadCategory(0), c.expected) << c.name;
  }
  DestroyBuilding();
}

TEST(FrameTable, PoolSlicesGrowthAndDirections) {
  CreateBuilding();
  Dimensions.nit = 0;
  ASSERT_TRUE(AllocFrameTable(2, 6));
  EXPECT_EQ(ReserveFrameLists(0, 0), 0);  // one node, no spans
  EXPECT_EQ(FrameTable[0].nNodes, 1);
  EXPECT_EQ(FrameSpans(0), nullptr);
  ASSERT_EQ(ReserveFrameLists(1, 2), 2);
  EXPECT_EQ(Dimensions.nit, 6);
  EXPECT_EQ(FrameNodes(1), FrameIndexPool.data() + 1);
  EXPECT_EQ(FrameSpans(1), FrameIndexPool.data() + 4);
  EXPECT_EQ(ReserveFrameLists(1, 1), -1);  // the pool is full
  EXPECT_EQ(ReserveFrameLists(5, 0), -1);  // no such frame

  // Growing keeps the records and the pool.
  FrameTable[1].lineOffset = 7.5;
  int16_t* pool = FrameIndexPool.data();
  ASSERT_TRUE(AllocFrameTable(5, 100));
  EXPECT_EQ(FrameTable.Capacity(), 5);
  EXPECT_EQ(FrameIndexPool.data(), pool);
  EXPECT_EQ(FrameTable[1].lineOffset, 7.5);
  EXPECT_EQ(FrameNodes(1), pool + 1);

  // Frame 1 runs over lines 0, 1, 2: span 0 from 0 to 1 along x, span 1 stored
  // from 2 back to 1 at 90 degrees.
  Dimensions.nc = 3;
  Dimensions.nb = 2;
  SpanDefinitionTable[0].i = 1;
  SpanDefinitionTable[0].j = 2;
  SpanDefinitionTable[0].dirCos[0] = 1.0;
  SpanDefinitionTable[0].dirCos[1] = 0.0;
  SpanDefinitionTable[0].luce = 400;
  SpanDefinitionTable[1].i = 3;
  SpanDefinitionTable[1].j = 2;
  SpanDefinitionTable[1].dirCos[0] = 0.0;
  SpanDefinitionTable[1].dirCos[1] = -1.0;
  SpanDefinitionTable[1].luce = 250;
  int16_t* nodes = FrameNodes(1);
  int16_t* spans = FrameSpans(1);
  nodes[0] = 0, nodes[1] = 1, nodes[2] = 2;
  spans[0] = 0, spans[1] = 1;
  EXPECT_EQ(FrameLength(1), 650.0);
  double c, s;
  GetFrameDirectionAtNode(1, 0, c, s);
  EXPECT_EQ(c, 1.0);
  EXPECT_EQ(s, 0.0);
  GetFrameDirectionAtNode(1, 2, c, s);  // span 1 reversed: runs toward node 2
  EXPECT_EQ(c, 0.0);
  EXPECT_EQ(s, 1.0);
  GetFrameDirectionAtNode(1, 1, c, s);  // the kink: half the sum, shorter than 1
  EXPECT_EQ(c, 0.5);
  EXPECT_EQ(s, 0.5);
  FrameTable[0].dirCos[0] = 0.6;
  FrameTable[0].dirCos[1] = 0.8;
  GetFrameDirectionAtNode(0, 0, c, s);
  EXPECT_EQ(c, 0.6);
  EXPECT_EQ(s, 0.8);

  FreeFrameTable();
  EXPECT_EQ(FrameNodes(1), nullptr);
  EXPECT_FALSE(AllocFrameTable(-1, 3));
  DestroyBuilding();
}

// ---- damaged files that must never load shifted, inputs that are no file ------------------

namespace {

// A new building of `levels` levels with the square plan, as saved.
void MakeBuildingOfLevels(int levels) {
  CreateBuilding();
  Dimensions.nl = static_cast<int16_t>(levels);
  Dimensions.nla = static_cast<int16_t>(levels - 1);
  ASSERT_TRUE(Building->AllocateTables());
  LoadDefaultBuilding(Building);
}

}  // namespace

TEST_F(BinaryFile, CountsThatDisagreeWithTheLengthAreRefusedAndTheBuildingStays) {
  MakeBuildingOfLevels(4);
  const Bytes plain = SaveBytes("plain.pel");
  MakeDesignedBuilding();
  const Bytes designed = SaveBytes("designed.pel");
  auto inserted = [](Bytes b, size_t at) {
    b.insert(b.begin() + static_cast<long>(at), 0x20);
    return b;
  };
  auto counted = [](Bytes b, size_t field, int16_t value) {
    Put<int16_t>(b, kDimensionsAt + field, value);
    return b;
  };
  auto appended = [](Bytes b, size_t n) {
    b.insert(b.end(), n, 0);
    return b;
  };
  struct Case {
    const char* what;
    Bytes file;
    int reason;
  };
  const Case cases[] = {
      {"a byte inserted into the titles", inserted(plain, kDimensionsAt + 232), FileLongerThanCounts},
      {"a byte inserted into the counts", inserted(plain, kDimensionsAt + 40), FileLongerThanCounts},
      {"a byte inserted into the parameters", inserted(plain, kParametersAt + 100), FileLongerThanCounts},
      {"level count lowered from 4 to 3", counted(plain, offsetof(DimensionsRecord, nl), 3), FileLongerThanCounts},
      {"level count raised from 4 to 5", counted(plain, offsetof(DimensionsRecord, nl), 5), FileShorterThanCounts},
      {"load conditions lowered", counted(plain, offsetof(DimensionsRecord, nlod), 11), FileLongerThanCounts},
      {"bar types lowered", counted(plain, offsetof(DimensionsRecord, na), 6), FileLongerThanCounts},
      {"a byte after the building data", appended(plain, 1), FileLongerThanCounts},
      {"a byte after the model part", appended(designed, 1), FileLongerThanCounts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(Path("bad.pel"), c.file);
    CreateBuilding();
    Dimensions.nl = 1;
    LevelTable[0].hp = 4321;
    const DimensionsRecord before = Dimensions;
    RecordingUserInterface ui;
    EXPECT_FALSE(Building->Open(ProjectFileBinary, Path("bad.pel").string()));
    EXPECT_TRUE(ui.messageBoxes.empty());
    EXPECT_EQ(0, std::memcmp(&before, &Dimensions, sizeof before));
    EXPECT_EQ(LevelTable[0].hp, 4321);
    EXPECT_EQ(ProjectFileFailure(), LoadResString(c.reason));
  }
  // The files as saved open, and say nothing.
  EXPECT_TRUE(OpenBytes(plain));
  EXPECT_EQ(ProjectFileFailure(), "");
  EXPECT_TRUE(OpenBytes(designed));
}

TEST_F(BinaryFile, MoreFramesThanTheDataCheckMakesDropTheModelBeforeAllocating) {
  // The data check makes at most one frame per span and two per column line:
  // three lines and two spans allow eight. A ninth frame (its record and pool
  // entry in the file) would size the beam design table by levels x frames.
  MakeDesignedBuilding();
  Bytes file = SaveBytes("designed.pel");
  const size_t modelAt = ModelPartAt();
  FrameRecord extra{};
  extra.nNodes = 1;
  for (int16_t frames : {8, 9}) {
    SCOPED_TRACE(frames);
    Bytes b = file;
    const int more = frames - 2;
    Put<int16_t>(b, kDimensionsAt + offsetof(DimensionsRecord, nt), frames);
    Put<int16_t>(b, kDimensionsAt + offsetof(DimensionsRecord, nit), static_cast<int16_t>(6 + more));
    // The frame records, then one pool entry (column line 0) for each.
    b.insert(b.begin() + static_cast<long>(modelAt + 2 * sizeof(FrameRecord)), more * sizeof(FrameRecord), 0);
    for (int f = 2; f < frames; ++f) Put(b, modelAt + f * sizeof(FrameRecord), extra);
    b.insert(b.begin() + static_cast<long>(modelAt + frames * sizeof(FrameRecord) + 12), 2 * more, 0);
    // The beam headers grow by a row of `more` frames per level: add them empty.
    const size_t beamHeadersAt = modelAt + frames * sizeof(FrameRecord) + 2 * (6 + more) + 16 * 3 + 12 * 3;
    for (int l = Dimensions.nl - 1; l >= 0; --l)
      b.insert(b.begin() + static_cast<long>(beamHeadersAt + 16 * 2 * (l + 1)), 16 * more, 0);
    RecordingUserInterface ui;
    ASSERT_TRUE(OpenBytes(b));
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], frames == 8 ? 1 : 0);
    EXPECT_EQ(ui.messageBoxes.size(), frames == 8 ? 0u : 1u);
    EXPECT_EQ(BeamReinfTable.Frames(), frames == 8 ? 8 : 0);
  }
}

TEST_F(BinaryFile, NegativeDerivedCountsBecomeZeroSoTheTextExportImportsAgain) {
  CreateBuilding();
  Bytes file = SaveBytes("new.pel");
  for (size_t field : {offsetof(DimensionsRecord, nlf), offsetof(DimensionsRecord, nmod),
                       offsetof(DimensionsRecord, nla), offsetof(DimensionsRecord, nlc),
                       offsetof(DimensionsRecord, nztc), offsetof(DimensionsRecord, nt)})
    Put<int16_t>(file, kDimensionsAt + field, -1);
  ASSERT_TRUE(OpenBytes(file));
  EXPECT_EQ(Dimensions.nlf, 0);
  EXPECT_EQ(Dimensions.nmod, 0);
  EXPECT_EQ(Dimensions.nla, 0);
  EXPECT_EQ(Dimensions.nt, 0);
  RecordingUserInterface ui;
  ASSERT_TRUE(Building->Save(ProjectFileText, Path("out.txt").string()));
  CreateBuilding();
  EXPECT_TRUE(Building->Open(ProjectFileText, Path("out.txt").string())) << ProjectFileFailure();
}

TEST_F(BinaryFile, InputsThatAreNoRegularFileOrTooLargeAreRefusedUnread) {
  CreateBuilding();
  ASSERT_EQ(mkfifo(Path("pipe.pel").c_str(), 0600), 0);
  fs::create_directories(Path("folder.pel"));
  {
    std::ofstream(Path("huge.pel"), std::ios::binary) << "PE2000 VTU_9.57\n";
  }
  fs::resize_file(Path("huge.pel"), kMaxProjectFileSize + 1);  // sparse: nothing is written
  struct Case {
    std::string path;
    int reason;
  };
  const Case cases[] = {
      {"/dev/zero", FileNotRegular},
      {Path("pipe.pel").string(), FileNotRegular},
      {Path("folder.pel").string(), FileNotRegular},
      {Path("huge.pel").string(), FileTooLarge},
  };
  for (const Case& c : cases) {
    for (int kind : {ProjectFileBinary, ProjectFileText}) {
      SCOPED_TRACE(c.path + (kind == ProjectFileBinary ? " as binary" : " as text"));
      RecordingUserInterface ui;
      CreateBuilding();
      EXPECT_FALSE(Building->Open(kind, c.path));
      EXPECT_EQ(ProjectFileFailure(), LoadResString(c.reason));
    }
  }
}

TEST_F(BinaryFile, ReadOnlyTargetIsNotReplacedAndPermissionsAreKept) {
  CreateBuilding();
  const Bytes first = SaveBytes("p.pel");
  RecordingUserInterface ui;
  for (int kind : {ProjectFileBinary, ProjectFileText}) {
    SCOPED_TRACE(kind);
    const std::string target = Path(kind == ProjectFileBinary ? "ro.pel" : "ro.txt").string();
    WriteFileBytes(target, first);
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Dimensions.BuildingTitle[0][0] = 'X';
    EXPECT_FALSE(Building->Save(kind, target));
    EXPECT_EQ(ReadFileBytes(target), first);
    EXPECT_EQ(ProjectFileFailure(), LoadResString(FileReadOnly));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // A private file stays private.
    const std::string own = Path(kind == ProjectFileBinary ? "own.pel" : "own.txt").string();
    WriteFileBytes(own, first);
    fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(Building->Save(kind, own));
    EXPECT_NE(ReadFileBytes(own), first);
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Nor is anything that is not a regular file replaced.
    EXPECT_FALSE(Building->Save(kind, "/dev/null"));
    EXPECT_EQ(ProjectFileFailure(), LoadResString(FileNotRegular));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 5);
}

// Values a damaged project file brings that the readers hold and say: the
// stored column bars (counts and diameters bound the loops of design,
// drawings and report), the material factors of the limit states (a strength
// is divided by them) and the mode count of the analysis.

namespace {

class DamagedValues : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("pelsar-damaged-values");
    CreateBuilding();
  }
  void TearDown() override {
    DestroyBuilding();
    fs::remove_all(dir_);
  }
  // Saves the building as `kind`, opens it again into a new building; the
  // boxes of the opening only are kept.
  bool Reopen(int kind) {
    const std::string path = (dir_ / (kind == ProjectFileBinary ? "p.pel" : "p.txt")).string();
    if (!Building->Save(kind, path)) return false;
    CreateBuilding();
    ui.Reset();
    return Building->Open(kind, path);
  }
  // The one box whose text holds `part`; empty when none or several.
  std::string Box(const std::string& part) const {
    std::string found;
    int n = 0;
    for (size_t i = 0; i < ui.messageBoxes.size(); ++i)
      if (ui.MessageTextUtf8(i).find(part) != std::string::npos) {
        found = ui.MessageTextUtf8(i);
        ++n;
      }
    return n == 1 ? found : std::string();
  }
  RecordingUserInterface ui;
  fs::path dir_;
};

TEST_F(DamagedValues, ColumnBarsBeyondTheGridsAreHeldWithAMessage) {
  MakeColumnRebarBuilding(2);
  // A group of 32,752 bars of -2 mm (the damaged file's "32752ø-2") beside a
  // sound one, and a stirrup of 30,000 legs.
  SetColumnLineRuns({{32752, -2, 0, 1, 4, 0, 0}, {2, 16, 1, 1, 4, 0, 0}});
  ColumnStirrups(ColumnReinfTable[0])[0].legsMain = 30000;
  ProjectStateFlags.flag[FlagElastic] = 0;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
  const ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_EQ(r.runCount, 2);
  const ColumnBarRun* runs = ColumnRuns(r);
  EXPECT_EQ(runs[0].count, 128);
  EXPECT_EQ(runs[0].diameter, 0);
  EXPECT_EQ(runs[1].count, 2);
  EXPECT_EQ(runs[1].diameter, 16);
  EXPECT_EQ(ColumnStirrups(r)[0].legsMain, 127);
  EXPECT_NE(Box("Armatura dei pilastri: 3 valori fuori dai limiti"), "");
  // PELSAR_KEEP_DAMAGED=DIR keeps the damaged file there (it is the regression
  // file tests/fuzz/analysis_regressions/column-bars-beyond-the-grids.pel).
  if (const char* keep = std::getenv("PELSAR_KEEP_DAMAGED"))
    fs::copy_file(dir_ / "p.pel", fs::path(keep) / "column-bars-beyond-the-grids.pel",
                  fs::copy_options::overwrite_existing);
}

// No side of a column zone holds more than the 128 bars of one full run: the
// later runs of a damaged file keep what is left on their side in the
// zones they cross, and runs past the record's zones are held within them,
// so that the bar layout (a slot per bar of a side in every zone) stays small.
TEST_F(DamagedValues, ColumnBarsBeyondWhatASideHoldsAreCutWithAMessage) {
  MakeColumnRebarBuilding(2);  // 4 zones
  std::vector<ColumnBarRun> runs = {
      {100, 16, 0, 1, 4, 0, 0},  // 100 on side 0 in zones 1-4: kept
      {100, 16, 0, 3, 4, 0, 0},  // zones 3-4 hold 100 already: 128 - 100 = 28
      {40, 16, 0, 1, 2, 0, 0},   // zones 1-2 hold 100: 28
      {128, 12, 1, 1, 2, 0, 0},  // side 1, zones 1-2: kept
      {128, 12, 1, 3, 4, 0, 0},  // side 1, zones 3-4: kept
      {20, 12, 2, 5, 9, 0, 0},   // zones 5-9 of 4: zone 4 to 4 (two values), 20 kept
  };
  // And 300 more full runs on side 0 over every zone, all left without bars.
  for (int i = 0; i < 300; ++i) runs.push_back({128, 12, 0, 1, 4, 0, 0});
  SetColumnLineRuns(runs);
  ProjectStateFlags.flag[FlagElastic] = 0;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  // The runs left without bars are dropped by the tidy of the opened design.
  const ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_EQ(r.runCount, 6);
  const ColumnBarRun* got = ColumnRuns(r);
  const int counts[] = {100, 28, 28, 128, 128, 20};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i].count, counts[i]) << i;
  EXPECT_EQ(got[5].firstZone, 4);
  EXPECT_EQ(got[5].lastZone, 4);
  // 2 cut runs, 2 zones, 300 runs emptied.
  EXPECT_NE(Box("Armatura dei pilastri: 304 valori fuori dai limiti"), "");
}

// The bars of beams, footings and rafts a damaged file brings are held at
// reading as the column bars are, and said once with the count of values.
TEST_F(DamagedValues, BeamFootingAndRaftBarsBeyondTheGridsAreHeldWithAMessage) {
  struct Case {
    const char* name;
    void (*make)();
    void (*damage)();
    void (*check)();
    int changed;
  };
  const Case cases[] = {
      {"beam",
       [] {
         MakeBeamRebarBuilding();
         ProjectStateFlags.flag[FlagElastic] = 0;
       },
       [] {
         BeamReinfRecord& r = BeamReinfTable.At(1, 0);
         BeamRuns(r)[0].count = 32752;      // held to 128
         BeamRuns(r)[1].diameter = -2;      // to 0
         BeamRuns(r)[2].lastZone = 30000;   // to the 6 zones
         BeamStirrups(r)[1].legs = -5;      // to 0
         BeamStirrups(r)[2].spacing = 32000;  // to 1270 mm
       },
       [] {
         const BeamReinfRecord& r = BeamReinfTable.At(1, 0);
         EXPECT_EQ(BeamRuns(r)[0].count, 128);
         EXPECT_EQ(BeamRuns(r)[1].diameter, 0);
         EXPECT_EQ(BeamRuns(r)[2].lastZone, 6);
         EXPECT_EQ(BeamStirrups(r)[1].legs, 0);
         EXPECT_EQ(BeamStirrups(r)[2].spacing, 1270);
         EXPECT_EQ(BeamRuns(r)[3].count, 2);  // the sound run as it was
       },
       5},
      {"footing",
       [] {
         MakeFootingRebarBuilding();
         ProjectStateFlags.flag[FlagElastic] = 0;
       },
       [] {
         FootingBarRecord* b = FootingBars(FootingReinfTable[0]);
         b[0].count = 31072;   // to 127
         b[1].diameter = 999;  // to 32
         b[2].barKind = -7;    // to 0
       },
       [] {
         const FootingBarRecord* b = FootingBars(FootingReinfTable[0]);
         // Back in the order of the bars' sizes within a kind.
         ASSERT_EQ(FootingReinfTable[0].barCount, 3);
         EXPECT_EQ(b[0].count, 3);
         EXPECT_EQ(b[0].diameter, 32);
         EXPECT_EQ(b[1].count, 127);
         EXPECT_EQ(b[1].diameter, 14);
         EXPECT_EQ(b[2].barKind, 0);
         EXPECT_EQ(b[2].count, 5);
       },
       3},
      {"raft", [] { MakeRaftRebarBuilding(true); },  // analysed: the raft records go with the results
       [] {
         RaftBarRecord* b = RaftBars(RaftReinfTable[0]);
         b[0].diameter = -2;      // to 0
         b[1].spacing = 3;        // to 50, its bars per metre 20 (two values)
         b[2].spacing = 30000;    // to 1000, its bars per metre 1 (two values)
         b[3].anchorage = -40;    // to 0
       },
       [] {
         ASSERT_GE(RaftReinfTable.Count(), 1);
         ASSERT_GE(RaftReinfTable[0].barCount, 4);
         const RaftBarRecord* b = RaftBars(RaftReinfTable[0]);
         EXPECT_EQ(b[0].diameter, 0);
         EXPECT_EQ(b[1].spacing, 50);
         EXPECT_EQ(b[1].barsPerMetre, 20);
         EXPECT_EQ(b[2].spacing, 1000);
         EXPECT_EQ(b[2].barsPerMetre, 1);
         EXPECT_EQ(b[3].anchorage, 0);
         EXPECT_EQ(b[3].diameter, 12);
       },
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The program's own bars open without a word.
    CreateBuilding();
    c.make();
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_EQ(Box("Armatura di travi, plinti e platee"), "");
    CreateBuilding();
    c.make();
    c.damage();
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    c.check();
    EXPECT_NE(Box("Armatura di travi, plinti e platee: " + std::to_string(c.changed) + " valori fuori"), "");
    // PELSAR_KEEP_DAMAGED=DIR keeps the damaged files there (the regression
    // files tests/fuzz/analysis_regressions/<kind>-bars-beyond-the-grids.pel).
    if (const char* keep = std::getenv("PELSAR_KEEP_DAMAGED"))
      fs::copy_file(dir_ / "p.pel", fs::path(keep) / (std::string(c.name) + "-bars-beyond-the-grids.pel"),
                    fs::copy_options::overwrite_existing);
  }
}

TEST_F(DamagedValues, SoundColumnBarsOpenWithoutAWord) {
  MakeColumnRebarBuilding(2);
  ProjectStateFlags.flag[FlagElastic] = 0;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_EQ(Box("Armatura dei pilastri"), "");
  EXPECT_EQ(ColumnRuns(ColumnReinfTable[0])[0].count, 2);
}

TEST_F(DamagedValues, NegativeMaterialFactorsGetTheCodesValues) {
  const LimitStateRecord* code = DefaultLimitStates(ProjectParameters.designCode);
  LimitStateTable[LimitStateUltimate].steelFactor = -1;
  LimitStateTable[LimitStateSeismicLife].concreteCompressionFactor = -150;
  LimitStateTable[LimitStateRare].bondFactor = 0;  // leaves the state out of the strengths: kept
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_EQ(LimitStateTable[LimitStateUltimate].steelFactor, code[LimitStateUltimate].steelFactor);
  EXPECT_EQ(LimitStateTable[LimitStateSeismicLife].concreteCompressionFactor,
            code[LimitStateSeismicLife].concreteCompressionFactor);
  EXPECT_EQ(LimitStateTable[LimitStateRare].bondFactor, 0);
  EXPECT_GT(code[LimitStateUltimate].steelFactor, 0);
  EXPECT_NE(Box("stati limite negativi: 2 valori"), "");
}

TEST_F(DamagedValues, FactorsBeyondTheirRangesGetTheCodesValues) {
  // What the windows let in opens as it was saved; a factor beyond it (a
  // damaged file's 327.67 on the steel sized 3,395 bars a face) gets the
  // code's value, all of them said in one box.
  using L = LimitStateRecord;
  struct Case {
    int state;
    int16_t L::*field;
    int16_t value;
    bool kept;
  };
  const Case cases[] = {
      {LimitStateUltimate, &L::steelFactor, 32767, false},
      {LimitStateUltimate, &L::concreteCompressionFactor, 1, false},  // 0.01
      {LimitStateRare, &L::bondFactor, 99, false},
      {LimitStateSeismicLife, &L::soilFactor, 1001, false},
      {LimitStateFrequent, &L::permanentAdverse, 1001, false},
      {LimitStateQuasiPermanent, &L::naturalFavourable, -5, false},
      {LimitStateRare, &L::accompanyingPsi, 4, false},
      {LimitStateRare, &L::leadingPsi, -1, false},
      // Within the ranges: kept.
      {LimitStateSeismicLife, &L::steelFactor, 0, true},  // leaves the state out
      {LimitStateUltimate, &L::concreteShearFactor, 100, true},
      {LimitStateUltimate, &L::concreteTensionFactor, 1000, true},
      {LimitStateUltimate, &L::naturalAdverse, 1000, true},
      {LimitStateUltimate, &L::manMadeFavourable, 0, true},
      {LimitStateFrequent, &L::leadingPsi, 3, true},
  };
  const LimitStateRecord* code = DefaultLimitStates(ProjectParameters.designCode);
  int restored = 0;
  for (const Case& c : cases) {
    LimitStateTable[c.state].*c.field = c.value;
    restored += !c.kept;
  }
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " value " << c.value);
    EXPECT_EQ(LimitStateTable[c.state].*c.field, c.kept ? c.value : code[c.state].*c.field);
  }
  EXPECT_NE(Box("Coefficienti degli stati limite fuori dai limiti (carichi da 0 a 10, materiali da 1 a 10, indici psi "
                "da 0 a 3): " +
                std::to_string(restored) + " valori riportati"),
            "");
  // Saved within the ranges, the file opens without a word.
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_EQ(Box("stati limite fuori dai limiti"), "");
}

TEST_F(DamagedValues, BeamSectionBeyondTheTableIsHeldWithAMessage) {
  // A beam's type beyond the table is held to it. The last dnzt types are the
  // data check's own, for its wall-panel beams (the last dnb spans): a user's
  // beam naming one is held to the user's types, since the check drops the
  // generated ones before it runs again (the beam named a type that no longer
  // existed, the check refused the building, and the saved project was held
  // on reopening and saved other bytes).
  MakeColumnRebarBuilding(2);
  ASSERT_GT(Dimensions.nb, 1);
  ASSERT_GT(Dimensions.nzt, 1);
  ProjectStateFlags.flag[FlagElastic] = 0;
  const int nzt = Dimensions.nzt, nb = Dimensions.nb;
  struct Case {
    const char* what;
    int generatedSpans, generatedTypes, span, value, held;
    const char* box;  // the range said, or nothing
  };
  const std::string all = std::to_string(nzt), user = std::to_string(nzt - 1);
  const Case cases[] = {
      {"beyond the table", 0, 0, 0, 2000, nzt, all.c_str()},
      {"negative", 0, 0, 0, -3, 0, all.c_str()},
      {"user's beam on a generated type", 1, 1, 0, nzt, nzt - 1, user.c_str()},
      {"generated beam on a generated type", 1, 1, nb - 1, nzt, nzt, nullptr},
      {"user's beam on a user's type", 1, 1, 0, nzt - 1, nzt - 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dimensions.dnb = static_cast<int16_t>(c.generatedSpans);
    Dimensions.dnzt = static_cast<int16_t>(c.generatedTypes);
    LevelSpanTable.At(1, c.span).sezione = static_cast<int16_t>(c.value);
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_EQ(LevelSpanTable.At(1, c.span).sezione, c.held);
    if (c.box)
      EXPECT_NE(Box(std::string("tipo di sezione che non esiste: 1 riferimenti riportati al tipo più vicino (da 0 a ") +
                    c.box + ")"),
                "");
    else
      EXPECT_EQ(Box("tipo di sezione che non esiste"), "");
    // Saved as held, the file opens without a word.
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_EQ(Box("tipo di sezione che non esiste"), "");
  }
}

TEST_F(DamagedValues, SectionPropertiesThatAreNoNumberAreMadeAgainFromTheSizes) {
  // A damaged file's shear area of 1E+277 printed as such in the report; a
  // second moment that is no number reached the analysis.
  SectionTypeRecord& beam = BeamSectionTable[0];
  SectionTypeRecord& column = ColumnSectionTable[1];
  ASSERT_EQ(beam.forma, SectionRectangular);
  ASSERT_EQ(beam.computed, 1);
  beam.GA0 = 1.0819472e277;
  column.EJ0 = std::nan("");
  const SectionTypeRecord other = BeamSectionTable[1];
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  // A rectangle b x h (cm): A0 = b h, GA0 = A0 25 / 72, EJ0 = A0 h^2 / 12.
  const double b = BeamSectionTable[0].b / 10.0, h = BeamSectionTable[0].h / 10.0;
  EXPECT_DOUBLE_EQ(static_cast<double>(BeamSectionTable[0].GA0), b * h * 25.0 / 72.0);
  const double cb = ColumnSectionTable[1].b / 10.0, ch = ColumnSectionTable[1].h / 10.0;
  if (ColumnSectionTable[1].forma == SectionRectangular) EXPECT_DOUBLE_EQ(static_cast<double>(ColumnSectionTable[1].EJ0), cb * ch * ch * ch / 12.0);
  EXPECT_TRUE(std::isfinite(ColumnSectionTable[1].EJ0));
  EXPECT_EQ(std::memcmp(&BeamSectionTable[1], &other, sizeof other), 0);  // sound ones as saved
  EXPECT_NE(Box("Tipi di sezione con proprietà non valide (non numeriche o fuori misura): 2 ricalcolate"), "");
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_EQ(Box("Tipi di sezione con proprietà non valide"), "");
  // Sizes that make no section leave no property at all, not the damaged one.
  ColumnSectionTable[1].b = 0;
  ColumnSectionTable[1].GA1 = std::nan("");
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  // Packed fields: read into doubles before the comparison binds them.
  EXPECT_EQ(static_cast<double>(ColumnSectionTable[1].GA1), 0.0);
  EXPECT_EQ(static_cast<double>(ColumnSectionTable[1].EA), 0.0);
}

TEST_F(DamagedValues, ModeCountOutsideItsRangeIsSaid) {
  struct Case {
    int16_t given, used;
    const char* text;
  };
  const Case cases[] = {{0, 3, "Numero di modi di vibrare 0 fuori"},
                        {-1, 3, "Numero di modi di vibrare -1 fuori"},
                        {129, 128, "Numero di modi di vibrare 129 fuori"}};
  for (const Case& c : cases)
    for (int kind : {ProjectFileText, ProjectFileBinary}) {
      SCOPED_TRACE(std::to_string(c.given) + (kind == ProjectFileText ? " text" : " binary"));
      CreateBuilding();
      ProjectParameters.modeCount = c.given;
      ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
      EXPECT_EQ(ProjectParameters.modeCount, c.used);
      EXPECT_NE(Box(c.text), "");
    }
  // A count in range opens without a word.
  CreateBuilding();
  ProjectParameters.modeCount = 3;
  ASSERT_TRUE(Reopen(ProjectFileText));
  EXPECT_EQ(Box("Numero di modi"), "");
}

// Positions and sizes beyond the ranges of their grids, as a damaged file
// brings them (the fuzzers' plans kilometres wide, footings of -2,080 km, a
// slab block 2 km wide), are held there on opening, whichever file brought
// them, and said once: the drawings, the design and the report compute in 32
// bits from them. What opens so saves as it reopens, without a word.
TEST_F(DamagedValues, PositionsAndSizesBeyondTheGridsAreHeldWithAMessage) {
  struct Case {
    const char* name;
    void (*damage)();
    void (*check)();
    int held;     // values held, read from the binary file
    bool binary;  // the case stands for the binary file only (derived fields)
  };
  const Case cases[] = {
      {"column line far out",
       [] {
         ColumnLineTable[0].xf = 2000000000;
         ColumnLineTable[0].yf = -2142852438;
       },
       [] {
         EXPECT_EQ(ColumnLineTable[0].xf, kPlanCoordinateLimitMm);
         EXPECT_EQ(ColumnLineTable[0].yf, -kPlanCoordinateLimitMm);
       },
       2, false},
      {"top lowering", [] { ColumnLineTable[1].rc = 64255; },
       [] { EXPECT_EQ(ColumnLineTable[1].rc, kTopLoweringLimitMm); }, 1, false},
      {"direction no number",
       [] {
         ColumnLineTable[0].dirCos[0] = std::nan("");
         ColumnLineTable[0].dirCos[1] = 0.5;
       },
       [] {
         EXPECT_EQ(static_cast<double>(ColumnLineTable[0].dirCos[0]), 1.0);
         EXPECT_EQ(static_cast<double>(ColumnLineTable[0].dirCos[1]), 0.0);
       },
       1, true},
      {"negative storey", [] { LevelTable[1].hp = -3000; }, [] { EXPECT_EQ(LevelTable[1].hp, 0); }, 1, false},
      {"beam section 1,000 m wide", [] { BeamSectionTable[0].b = 1000000; },
       [] {
         const SectionTypeRecord& t = BeamSectionTable[0];
         EXPECT_EQ(t.b, kBeamSectionSizeLimitMm);
         // Its properties made from the held sizes: a rectangle b x h (cm),
         // GA0 = b h 25 / 72 (the text file keeps two decimals of it).
         if (t.forma == SectionRectangular)
           EXPECT_NEAR(static_cast<double>(t.GA0), 3200.0 * (t.h / 10.0) * 25.0 / 72.0, 0.01);
       },
       1, false},
      {"slab block 2,147 km wide",
       [] {
         SlabTypeTable[0].bp = 2147483647;
         SlabTypeTable[0].hp = -939524096;
         SlabTypeTable[0].tipo = 110;
       },
       [] {
         EXPECT_EQ(SlabTypeTable[0].bp, kSlabTypeWidthLimitMm);
         EXPECT_EQ(SlabTypeTable[0].hp, 0);
         EXPECT_EQ(SlabTypeTable[0].tipo, kSlabKindCount - 1);
       },
       3, false},
      // The frame geometry is built from the span directions as the model
      // part is read: a direction of 3E+231 put the columns' corners at the
      // integer limit (and past it, by their half widths).
      {"span direction 3E+231 before the frame geometry",
       [] {
         SpanDefinitionTable[0].dirCos[0] = 3e231;
         // A column 10 cm off its line: the offset along the frame is
         // measured by the frame's direction.
         for (int l = 0; l < Dimensions.nl; ++l) LevelColumnTable.At(l, 0).xc = ColumnLineTable[0].xf + 100;
       },
       [] {
         EXPECT_EQ(static_cast<double>(SpanDefinitionTable[0].dirCos[0]), 1.0);
         EXPECT_EQ(static_cast<double>(SpanDefinitionTable[0].dirCos[1]), 0.0);
         ASSERT_FALSE(FrameGeometryTable.empty());
         int columns = 0;
         for (const FrameGeometry& g : FrameGeometryTable)
           for (const FrameMember& m : g.members) {
             if (m.type <= 0 || !m.IsColumn()) continue;
             ++columns;
             // Lines 5 m apart, 40 cm columns (one 10 cm off) and a 90 cm footing.
             for (const TPoint& p : m.corners) EXPECT_LE(std::llabs(p.x), 5550) << p.x;
           }
         EXPECT_GT(columns, 0);
       },
       1, true},
      {"beam outline at the integer limit",
       [] { LevelSpanTable.At(1, 0).jointOutline[2] = TPoint{INT32_MAX, INT32_MIN}; },
       [] {
         const TPoint p = LevelSpanTable.At(1, 0).jointOutline[2];
         EXPECT_EQ(p.x, kOutlineLimitMm);
         EXPECT_EQ(p.y, -kOutlineLimitMm);
       },
       2, true},
      {"footing of -2,080 km",
       [] {
         FootingTypeTable[0].b1 = -2080374784;
         FootingTypeTable[0].ht = 1397310511;
       },
       [] {
         const FootingTypeRecord& t = FootingTypeTable[0];
         EXPECT_EQ(t.b1, kFootingSizeMinMm);
         EXPECT_EQ(t.ht, kFootingHeightMaxMm);
         // Its plan made again: 10 cm by b2.
         EXPECT_EQ(t.computed, 1);
         EXPECT_DOUBLE_EQ(static_cast<double>(t.area), 10.0 * (t.b2 / 10.0));
       },
       2, false},
  };
  for (const Case& c : cases)
    for (int kind : {ProjectFileBinary, ProjectFileText}) {
      if (c.binary && kind == ProjectFileText) continue;
      SCOPED_TRACE(std::string(c.name) + (kind == ProjectFileText ? " text" : " binary"));
      CreateBuilding();
      MakeFootingRebarBuilding();
      ASSERT_GE(Dimensions.nc, 2);
      ASSERT_GE(Dimensions.nl, 2);
      ASSERT_GE(Dimensions.nzt, 1);
      ASSERT_GE(Dimensions.nf, 1);
      ASSERT_GE(Dimensions.ntpln, 1);
      ProjectStateFlags.flag[FlagElastic] = 0;
      c.damage();
      ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
      c.check();
      // The text file holds some values at its own fields first (a storey
      // height to its grid's range), and says them in its own message.
      const std::string box = Box("Dati della struttura fuori dai limiti delle tabelle: ");
      const std::string textBox = kind == ProjectFileText ? Box("Valori oltre il campo del loro dato") : std::string();
      EXPECT_TRUE(!box.empty() || !textBox.empty());
      if (kind == ProjectFileBinary)
        EXPECT_NE(box.find("tabelle: " + std::to_string(c.held) + " valori"), std::string::npos) << box;
      ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
      c.check();
      EXPECT_EQ(Box("Dati della struttura fuori dai limiti"), "");
      EXPECT_EQ(Box("Valori oltre il campo del loro dato"), "");
    }
}

}  // namespace
