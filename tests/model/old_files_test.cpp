// Project files of the versions before 9.20, made here byte by byte from
// their layouts: version detection, the conversions and defaults of every
// version, and truncated or damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/building.h"
#include "model/files/file_io.h"
#include "model/files/old_records.h"
#include "model/files/project_file.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/field_ranges.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "platform/strings.h"
#include "model/records/span.h"
#include "tests/model/old_file_writer.h"
#include "tests/support/fresh_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;
using namespace oldfile;

namespace {

// A small building in the layout of version v: two levels, two column lines
// with a column on each level, one span with a beam on level 1, one section
// type (for versions 11 on one beam and one column section), one bar type.
OldFile SmallBuilding(int v) {
  OldFile f(v);
  // The newest older version stores today's parameter record: that of a new
  // building (the other layouts carry zeros, outside their windows).
  if (v == 19 && f.params.size() == sizeof kDefaultProjectParameters)
    std::memcpy(f.params.data(), &kDefaultProjectParameters, sizeof kDefaultProjectParameters);
  for (int l = 0; l < 2; ++l) {
    Bytes level = f.Level();
    SetText(level, 0, l == 0 ? "Fondazione" : "Piano 1");
    f.levels.push_back(level);
  }
  for (int i = 0; i < 2; ++i) {
    Bytes line = f.Line();
    if (v <= 9) {
      Set32(line, 0, 1000 * i);  // xf
      Set32(line, 44, 500);      // the height kept at 56
    } else {
      Set32(line, 88, 1000 * i);
      Set32(line, 56, 500);
    }
    f.lines.push_back(line);
  }
  Bytes span = f.SpanDef();
  Set16(span, 0, 1), Set16(span, 2, 2);
  f.spanDefs.push_back(span);
  Bytes section = f.Section();
  SetText(section, 0, "30x50");
  Set32(section, v <= 9 ? 24 : 44, 300);
  Set32(section, v <= 9 ? 28 : 48, 500);
  f.sections.push_back(section);
  if (v >= 11) f.columnSections.push_back(section);
  Bytes bar = f.Bar();
  SetText(bar, 0, "FeB44K");
  Set16(bar, 20, 4400);
  f.bars.push_back(bar);
  f.columns.assign(2, {});
  f.beams.assign(2, {});
  for (int l = 0; l < 2; ++l)
    for (int i = 0; i < 2; ++i) {
      Bytes column = f.Column();
      Set16(column, 0, 1);
      f.columns[static_cast<size_t>(l)].push_back(column);
    }
  Bytes beam = f.Beam();
  Set16(beam, 0, 1);
  f.beams[1].push_back(beam);
  if (v >= 15) {
    f.nlod = 1;
    for (int i = 0; i < 4; ++i) {
      Bytes c(46, 0);
      SetText(c, 0, i == 0 ? "Permanente" : "Fissa");
      Set16(c, 34, 1);  // older category 1
      f.conditions.push_back(c);
    }
  }
  if (v >= 15) {
    Bytes concrete = f.Concrete();
    SetText(concrete, 0, "C25/30");
    Set32(concrete, 20, 300);
    f.concretes.push_back(concrete);
  }
  return f;
}

class OldFiles : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    dir_ = FreshTestFolder("pelsar-old");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }
  bool Open(const Bytes& bytes) {
    const fs::path p = dir_ / "old.pel";
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    CreateBuilding();
    return Building->Open(ProjectFileBinary, p.string());
  }
  fs::path dir_;
};

std::string Name(const char* text) { return std::string(text); }

TEST(OldFileVersion, HeaderLinesAreComparedWhole) {
  EXPECT_EQ(OldFileVersionOf("PEL2ka\n"), 0);
  EXPECT_EQ(OldFileVersionOf("PE2000 V6.30\n"), 10);
  EXPECT_EQ(OldFileVersionOf("PE2000 VTU\n"), 15);
  EXPECT_EQ(OldFileVersionOf("PE2000 VTU_9.10\n"), 19);
  EXPECT_EQ(OldFileVersionOf("PE2000 VTU_9.1\n"), -1);
  EXPECT_EQ(OldFileVersionOf("PE2000 VTU_9.10"), -1);
  EXPECT_EQ(OldFileVersionOf("PE2000 VTU_9.57\n"), -1);
}

// Every version opens its small building with the same input, and every old
// file gains the two steels of today's codes at the end of its bar types.
class OldFileEveryVersion : public OldFiles, public ::testing::WithParamInterface<int> {};

TEST_P(OldFileEveryVersion, OpensConvertedWithTheNewSteels) {
  const int v = GetParam();
  RecordingUserInterface ui;
  ASSERT_TRUE(Open(SmallBuilding(v).Build())) << v;
  const DimensionsRecord& d = Dimensions;
  EXPECT_EQ(d.nl, 2);
  EXPECT_EQ(d.nc, 2);
  EXPECT_EQ(d.nb, 1);
  EXPECT_EQ(Name(LevelTable[1].nome), "Piano 1");
  EXPECT_EQ(ColumnLineTable[1].xf, 1000);
  EXPECT_EQ(d.nzt, 1);
  EXPECT_EQ(d.nzp, 1);
  EXPECT_EQ(BeamSectionTable[0].b, 300);
  EXPECT_EQ(ColumnSectionTable[0].h, 500);
  EXPECT_EQ(LevelSpanTable.At(1, 0).sezione, 1);
  EXPECT_EQ(LevelSpanTable.At(0, 0).sezione, 0);
  EXPECT_EQ(LevelColumnTable.At(1, 1).sezione, 1);
  ASSERT_EQ(d.na, 3);
  EXPECT_EQ(Name(BarTypeTable[0].nome), "FeB44K");
  EXPECT_EQ(Name(BarTypeTable[1].nome), "B450A");
  EXPECT_EQ(Name(BarTypeTable[2].nome), "B450C");
  EXPECT_GE(d.ncls, 1);
  EXPECT_EQ(d.nlod, v <= 14 ? 3 : 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  EXPECT_EQ(ProjectParameters.jointTensionFactor, 30);
  EXPECT_EQ(ProjectParameters.shearDeformation, 1);
  // A section whose sizes exceed 50 mm takes part in the design.
  if (v <= 17) {
    EXPECT_EQ(BeamSectionTable[0].inDesign & 0xFF, 1);
  }
  if (v <= 5) {
    // The footing types come from the columns at the foundation level.
    EXPECT_EQ(d.ntpln, 1);
    EXPECT_EQ(ColumnLineTable[0].plinto, 1);
  }
  // Nothing is said but, for the layouts whose parameters are zeros here,
  // the one box of the parameters held to their windows.
  EXPECT_LE(ui.messageBoxes.size(), v == 19 ? 0u : 1u);
  for (const auto& m : ui.messageBoxes) EXPECT_EQ(m.text.rfind(LoadResString(29300), 0), 0u) << m.text;
}

INSTANTIATE_TEST_SUITE_P(Versions, OldFileEveryVersion, ::testing::Range(0, static_cast<int>(kOldFileVersionCount)),
                         [](const ::testing::TestParamInfo<int>& i) { return "V" + std::to_string(i.param); });

// Every truncation of every version fails before the building is replaced.
TEST_F(OldFiles, EveryTruncationOfEveryVersionFailsCleanly) {
  for (int v = 0; v < kOldFileVersionCount; ++v) {
    const Bytes file = SmallBuilding(v).Build();
    CreateBuilding();
    const DimensionsRecord fresh = Dimensions;
    const std::string header = OldFileHeaderLine(v);
    for (size_t n = 58; n < file.size(); ++n) {
      ByteReader in(Bytes(file.begin() + 58, file.begin() + static_cast<long>(n)));
      ASSERT_EQ(ReadOldDataFile(Building, in, header), 0) << v << " " << n;
      ASSERT_EQ(0, std::memcmp(&fresh, &Dimensions, sizeof fresh)) << v << " " << n;
    }
  }
}

TEST_F(OldFiles, HeaderWithGarbageAfterItsNulIsStillRead) {
  OldFile f = SmallBuilding(19);
  f.headerTail = {0, 'x', 'y', 0xFF, 7};
  EXPECT_TRUE(Open(f.Build()));
  Bytes wrong = SmallBuilding(19).Build();
  std::memcpy(wrong.data(), "PE2000 VTU_9.1\n\0", 16);
  EXPECT_FALSE(Open(wrong));
}

TEST_F(OldFiles, Version14GetsThreeDefaultConditionsWithEveryElementOnTheThird) {
  ASSERT_TRUE(Open(SmallBuilding(14).Build()));
  ASSERT_EQ(Dimensions.nlod, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Name(LoadConditionTable[i].nome), Name(kDefaultLoadConditions[i].nome));
    EXPECT_EQ(LoadConditionTable[i].u & 0xFF, 1);
  }
  EXPECT_EQ(Name(LoadConditionTable[3].nome), "Sisma");
  EXPECT_EQ(Name(LoadConditionTable[4].nome), "Nonlineare sismico");
  EXPECT_EQ(Name(LoadConditionTable[5].nome), "Nonlineare non sismico");
  for (int l = 0; l < 2; ++l) {
    EXPECT_EQ(LevelColumnTable.At(l, 0).idv, 3);
    EXPECT_EQ(LevelSpanTable.At(l, 0).idv, 3);
  }
}

TEST_F(OldFiles, Version19WithDamagedResultsOpensWithItsInputOnly) {
  RecordingUserInterface ui;
  OldFile f = SmallBuilding(19);
  f.flags[FlagModel] = 1;
  f.flags[FlagColumnsDesigned] = 1;
  f.tail = {1, 2, 3};  // no frames, no model arrays
  Set16(f.dims, 72, 3);  // three frames announced
  ASSERT_TRUE(Open(f.Build()));
  EXPECT_EQ(Dimensions.nc, 2);
  EXPECT_EQ(Name(LevelTable[1].nome), "Piano 1");
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 0);
  EXPECT_EQ(ui.messageBoxes.size(), 1u);
}

TEST_F(OldFiles, Version9WithOneStrengthGetsOneConcreteClass) {
  OldFile f = SmallBuilding(9);
  for (Bytes& level : f.levels) Set16(level, 30, 250), Set16(level, 32, 250);
  ASSERT_TRUE(Open(f.Build()));
  ASSERT_EQ(Dimensions.ncls, 1);
  EXPECT_EQ(Name(ConcreteClassTable[0].nome), "Rck250");
  EXPECT_EQ(ConcreteClassTable[0].rck, 250);
  EXPECT_GT(ConcreteClassTable[0].Ec, 0);
  for (int l = 0; l < 2; ++l) {
    EXPECT_EQ(LevelTable[l].clsPil, 0);
    EXPECT_EQ(LevelTable[l].clsTrv, 0);
  }
}

TEST_F(OldFiles, DistinctStrengthsBecomeClassesInLevelOrder) {
  OldFile f = SmallBuilding(12);
  Set16(f.levels[0], 22, 300), Set16(f.levels[0], 24, 250);
  Set16(f.levels[1], 22, 250), Set16(f.levels[1], 24, 350);
  ASSERT_TRUE(Open(f.Build()));
  ASSERT_EQ(Dimensions.ncls, 3);
  EXPECT_EQ(Name(ConcreteClassTable[0].nome), "Rck300");
  EXPECT_EQ(Name(ConcreteClassTable[1].nome), "Rck250");
  EXPECT_EQ(Name(ConcreteClassTable[2].nome), "Rck350");
  EXPECT_EQ(LevelTable[1].clsPil, 1);
  EXPECT_EQ(LevelTable[1].clsTrv, 2);
}

TEST_F(OldFiles, Version5EqualFoundationColumnsShareOneFootingType) {
  OldFile f = SmallBuilding(5);
  for (Bytes& level : f.levels) Set16(level, 34, 80), Set16(level, 36, 20);
  ASSERT_TRUE(Open(f.Build()));
  ASSERT_EQ(Dimensions.ntpln, 1);
  const FootingTypeRecord& t = FootingTypeTable[0];
  EXPECT_EQ(Name(t.nome), "Plinto 1");
  EXPECT_EQ(t.b1, 300);
  EXPECT_EQ(t.b2, 500);
  EXPECT_EQ(t.ht, 500);
  EXPECT_EQ(t.kw, 80);
  EXPECT_EQ(t.td, 60);
  EXPECT_DOUBLE_EQ(t.area, 30.0 * 50.0);
  EXPECT_EQ(ColumnLineTable[0].plinto, 1);
  EXPECT_EQ(ColumnLineTable[1].plinto, 1);
}

TEST_F(OldFiles, Version3BeamSectionOfShape2AppearsTwice) {
  OldFile f = SmallBuilding(3);
  Set16(f.sections[0], 20, 2);
  Set32(f.sections[0], 32, 900);  // b1
  Set32(f.sections[0], 36, 150);  // h1
  ASSERT_TRUE(Open(f.Build()));
  ASSERT_EQ(Dimensions.nzt, 2);
  const SectionTypeRecord& a = BeamSectionTable[0];
  const SectionTypeRecord& r = BeamSectionTable[1];
  EXPECT_EQ(a.forma, 1);
  EXPECT_EQ(a.b1, 300);
  EXPECT_EQ(a.b2, 300);
  EXPECT_EQ(a.h2, 150);
  EXPECT_EQ(Name(r.nome), "30x50/R");
  EXPECT_EQ(r.forma, 2);
  EXPECT_EQ(r.b1, 300);
  // The column table holds the section once, converted to shape 1.
  ASSERT_EQ(Dimensions.nzp, 1);
  EXPECT_EQ(ColumnSectionTable[0].forma, 1);
}

TEST(OldCopyName, LongNamesTakeTheSuffixAtCharacters17And18) {
  char out[20];
  OldCopyName("T 40x60", out);
  EXPECT_EQ(Name(out), "T 40x60/R");
  OldCopyName("ABCDEFGHIJKLMNOPQRS", out);
  EXPECT_EQ(Name(out), "ABCDEFGHIJKLMNOPQ/R");
}

TEST_F(OldFiles, BarTypesUpToVersion18TakeElongationAndBondFromTheYieldStress) {
  struct Case {
    int yield, elongation, bond;
  };
  for (const Case& c : {Case{2200, 240, 150}, Case{3200, 230, 150}, Case{3800, 140, 100}, Case{4400, 120, 100}}) {
    OldFile f = SmallBuilding(12);
    Set16(f.bars[0], 20, c.yield);
    ASSERT_TRUE(Open(f.Build()));
    EXPECT_EQ(BarTypeTable[0].dr, c.elongation) << c.yield;
    EXPECT_EQ(BarTypeTable[0].gmb, c.bond) << c.yield;
  }
}

// The older readers hold the fields the grids edit as today's reader does:
// a yield stress of 30,000 kg/cm2 (the grid takes 1200 to 4600) kept at
// 4600, and a beam's permanent load of 32,767 kg/m (the grid takes 32,000)
// kept at 32,000, and from the files that carry concretes (version 15 on) a
// first strain of the concrete's law of 10,000 % kept at 1 %, said in the
// one box of the table's fields.
TEST_F(OldFiles, AFieldBeyondItsGridIsHeldAndSaidAsByTodaysReader) {
  for (int v : {12, 16, 19}) {
    SCOPED_TRACE(v);
    OldFile f = SmallBuilding(v);
    Set16(f.bars[0], 20, 30000);
    Set16(f.beams[1][0], 14, 32767);  // fp, where today's record has it
    if (v >= 15) Set32(f.concretes[0], v == 19 ? 56 : 36, 1000000);  // ec, hundredths of %
    RecordingUserInterface ui;
    ASSERT_TRUE(Open(f.Build()));
    EXPECT_EQ(BarTypeTable[0].ts, kBarStress.StoredMax());
    EXPECT_EQ(LevelSpanTable.At(1, 0).fp, kBeamLoad.StoredMax());
    if (v >= 15) {
      EXPECT_EQ(ConcreteClassTable[0].ec, kConcreteFirstStrain.StoredMax());
    }
    const std::string heading = LoadResString(29380);
    int said = 0;
    for (const auto& m : ui.messageBoxes) {
      if (m.text.rfind(heading, 0) != 0) continue;
      ++said;
      EXPECT_EQ(m.text, heading + (v >= 15 ? "\nCalcestruzzo 1 (C25/30), ec: 10000 -> 1" : "") +
                            "\nBarra tipo 1 (FeB44K), tyk: 30000 -> 4600\nTrave 1 al livello 1, fp: 32767 -> 32000");
    }
    EXPECT_EQ(said, 1);
  }
}

TEST_F(OldFiles, Version10TakesTheCrankDefaultsVersion11KeepsItsOwn) {
  OldFile f10 = SmallBuilding(10);
  Set16(f10.params, 242, 444), Set16(f10.params, 244, 55);
  ASSERT_TRUE(Open(f10.Build()));
  EXPECT_EQ(ProjectParameters.minCrankLength, 300);
  EXPECT_EQ(ProjectParameters.crankLengthShare, 100);
  OldFile f11 = SmallBuilding(11);
  Set16(f11.params, 242, 444), Set16(f11.params, 244, 55);
  ASSERT_TRUE(Open(f11.Build()));
  EXPECT_EQ(ProjectParameters.minCrankLength, 444);
  EXPECT_EQ(ProjectParameters.crankLengthShare, 55);
}

TEST_F(OldFiles, OldLoadCategoriesAreMappedFromVersion15On) {
  OldFile f = SmallBuilding(15);
  f.nlod = 1;
  f.conditions[0] = Bytes(46, 0);
  SetText(f.conditions[0], 0, "Vento forte");
  Set16(f.conditions[0], 34, 3);
  Set16(f.conditions[0], 36, 60), Set16(f.conditions[0], 38, 20), Set16(f.conditions[0], 40, 0);
  ASSERT_TRUE(Open(f.Build()));
  EXPECT_EQ(LoadConditionTable[0].cat, LoadCategoryWind);
  EXPECT_EQ(LoadConditionTable[1].cat, LoadCategorySeismic);
  EXPECT_EQ(LoadConditionTable[3].cat, LoadCategoryNonlinearNonSeismic);
}

// Stored numbers that index a table or pick a row are checked: a file that
// breaks one fails to open, before the building is touched, instead of
// reading out of range.
TEST_F(OldFiles, OutOfRangeStoredNumbersFailTheOpen) {
  auto Open = [this](const Bytes& bytes) {
    const bool opened = OldFiles::Open(bytes);
    EXPECT_EQ(Dimensions.nl, kDefaultDimensions.nl);
    EXPECT_EQ(Dimensions.na, kDefaultDimensions.na);
    return opened;
  };
  {
    OldFile f = SmallBuilding(5);
    Set16(f.lines[1], 10, 7);  // foundation level 7 of 2
    EXPECT_FALSE(Open(f.Build()));
  }
  {
    OldFile f = SmallBuilding(9);
    Set16(f.beams[1][0], 0, 4);  // section 4 of a table of 1
    EXPECT_FALSE(Open(f.Build()));
  }
  {
    OldFile f = SmallBuilding(13);
    Set16(f.columns[0][1], 0, -2);
    EXPECT_FALSE(Open(f.Build()));
  }
  {
    OldFile f = SmallBuilding(7);
    Set16(f.params, 4, -9);  // the 1996 seismic intensity picks the zone
    EXPECT_FALSE(Open(f.Build()));
  }
  {
    OldFile f = SmallBuilding(8);
    Bytes footing = f.Footing();
    Set16(footing, 24, 40);  // more rows than the record holds
    f.footings.push_back(footing);
    EXPECT_FALSE(Open(f.Build()));
  }
  {
    OldFile f = SmallBuilding(12);
    Bytes zone = f.Zone();
    Set16(zone, 66, 12);  // the older zones hold ten vertices
    f.zones.push_back(zone);
    EXPECT_FALSE(Open(f.Build()));
  }
  {
    OldFile f = SmallBuilding(4);
    f.reserved = 3;  // more reserved sections than the table holds
    EXPECT_FALSE(Open(f.Build()));
  }
}

TEST_F(OldFiles, Version0To7SeismicIntensityGivesTheZone) {
  struct Case {
    int intensity, zone;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{4, 3}, Case{7, 2}, Case{10, 1}, Case{12, 1}}) {
    OldFile f = SmallBuilding(6);
    Set16(f.params, 4, c.intensity);
    ASSERT_TRUE(Open(f.Build()));
    EXPECT_EQ(ProjectParameters.seismicZone, c.zone) << c.intensity;
  }
}

}  // namespace
