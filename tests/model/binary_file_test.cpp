// The binary project file: layout of a new building, round trips of a
// building with a model and designs, the older versions, damaged and
// truncated files, the flags the writer cannot honour, safe saving; and the
// frame table with its index pool (the values a damaged file brings that the
// readers hold: damaged_values_test.cpp).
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
  // Below 1, no increase the rules know (a file that never set it holds 0):
  // the default 15 %.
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

// A new building of `levels` levels with the square plan, as saved.
void MakeBuildingOfLevels(int levels) {
  CreateBuilding();
  Dimensions.nl = static_cast<int16_t>(levels);
  Dimensions.nla = static_cast<int16_t>(levels - 1);
  ASSERT_TRUE(Building->AllocateTables());
  LoadDefaultBuilding(Building);
}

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

}  // namespace
