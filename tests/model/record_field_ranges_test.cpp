// The record fields the input grids edit, as a project file brings them: a
// value beyond its grid column's range is held to it by every reader (binary,
// older binary, text) and said with the record, the field, the value read
// and the value kept; what the program itself writes opens silently and
// unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/field_ranges.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "analysis/check/check_data.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/reopen_building.h"
#include "tests/support/test_buildings.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The records the table covers, as bytes, for "the building otherwise intact".
std::vector<uint8_t> RecordBytes() {
  std::vector<uint8_t> bytes;
  auto add = [&bytes](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  };
  for (int i = 0; i < Dimensions.ncls; ++i) add(&ConcreteClassTable[i], sizeof(ConcreteClassRecord));
  for (int i = 0; i < Dimensions.na; ++i) add(&BarTypeTable[i], sizeof(BarTypeRecord));
  for (int i = 0; i < Dimensions.nl; ++i) {
    const LevelRecord& l = LevelTable[i];
    add(&l, offsetof(LevelRecord, reserved96));  // the results that follow are not the file's
  }
  for (int i = 0; i < Dimensions.nlod; ++i) add(&LoadConditionTable[i], sizeof(LoadConditionRecord));
  for (int i = 0; i < Dimensions.ntpln; ++i) add(&FootingTypeTable[i], sizeof(FootingTypeRecord));
  for (int l = 0; l < Dimensions.nl; ++l) {
    for (int i = 0; i < Dimensions.nc; ++i) add(&LevelColumnTable.At(l, i), sizeof(ColumnRecord));
    for (int i = 0; i < Dimensions.nb; ++i) add(&LevelSpanTable.At(l, i), sizeof(SpanRecord));
    for (int z = 0; z < Dimensions.ns; ++z) add(&LevelSlabFieldTable.At(l, z), sizeof(SlabFieldRecord));
  }
  return bytes;
}

class RecordFieldRanges : public ReopenedBuildingTest {
 protected:
  RecordFieldRanges() : ReopenedBuildingTest("pelsar-record-field-ranges") {}
  // The boxes that say values held: of the table, or of the text reader.
  std::vector<std::string> HeldBoxes() const {
    const std::string heading = Cp1252ToUtf8(LoadResString(29380));
    const std::string clamped = Cp1252ToUtf8(LoadResString(TextValuesClamped));
    std::vector<std::string> held;
    for (const std::string& t : Boxes())
      if (t.rfind(heading, 0) == 0 || t.rfind(clamped, 0) == 0) held.push_back(t);
    return held;
  }
};

// A building with a record of every kind the table covers: a foundation
// level with its soil, a footing type, the default concretes, bar types and
// load conditions, columns on every level.
void MakeBuildingOfEveryKind() {
  MakeFilledBuilding();
  ASSERT_GE(FootingTypeTable.Capacity(), 1);
  if (Dimensions.ntpln < 1) {
    FootingTypeRecord& f = FootingTypeTable[0];
    std::memset(&f, 0, sizeof f);
    CopyField(f.nome, "Plinto 1");
    f.b1 = f.b2 = 1500;
    f.ht = 800;
    Dimensions.ntpln = 1;
  }
  FootingTypeTable[0].kw = 30;
  FootingTypeTable[0].td = 25;
  LevelTable[0].kw = 40;
  LevelTable[0].tdw = 30;
  ASSERT_GE(Dimensions.nlod, 3);
  ASSERT_NE(LoadConditionKind(LoadConditionTable[2]), LoadClassNone);
}

struct DamagedField {
  const char* what;
  bool inText;                    // the text file carries the field
  std::function<void()> damage;   // puts the value the file brings
  std::function<int64_t()> read;  // the field after opening
  std::function<void()> repair;   // puts back the value of the building
  int64_t kept;                   // stored units
  const char* binarySaid;         // the line of the binary readers' box
  const char* textSaid;           // the line of the text reader's box
};

// One field of every record kind, each at a value no grid takes.
std::vector<DamagedField> DamagedFields() {
  static int16_t level0Kw, barMe, footingTd, columnFpz, columnCrs;
  static int32_t concretePs, concreteEc, concreteFirstStrain, columnFty;
  static int16_t psi2, beamDvj, beamFpB, slabFs1, slabDv;
  return {
      {"concrete unit weight", false, [] { concretePs = ConcreteClassTable[0].ps; ConcreteClassTable[0].ps = INT32_MAX; },
       [] { return int64_t{ConcreteClassTable[0].ps}; }, [] { ConcreteClassTable[0].ps = concretePs; },
       kConcreteUnitWeight.StoredMax(), "Calcestruzzo 1 (C20/25 Rck250), ps: 2147483647 -> 20000", nullptr},
      {"concrete modulus", false, [] { concreteEc = ConcreteClassTable[1].Ec; ConcreteClassTable[1].Ec = 5000; },
       [] { return int64_t{ConcreteClassTable[1].Ec}; }, [] { ConcreteClassTable[1].Ec = concreteEc; },
       kConcreteModulus.StoredMin(), "Calcestruzzo 2 (C25/30 Rck300), Ec: 5 -> 10", nullptr},
      // The first strain of the parabola-rectangle law, which the law
      // divides by: 10^6 % gave the pushover of a building of 0 g.
      {"concrete first strain", false,
       [] { concreteFirstStrain = ConcreteClassTable[1].ec; ConcreteClassTable[1].ec = 100000000; },
       [] { return int64_t{ConcreteClassTable[1].ec}; }, [] { ConcreteClassTable[1].ec = concreteFirstStrain; },
       kConcreteFirstStrain.StoredMax(), "Calcestruzzo 2 (C25/30 Rck300), ec: 1000000 -> 1", nullptr},
      {"bar type modulus", true, [] { barMe = BarTypeTable[0].me; BarTypeTable[0].me = 32000; },
       [] { return int64_t{BarTypeTable[0].me}; }, [] { BarTypeTable[0].me = barMe; }, kBarModulus.StoredMax(),
       "Barra tipo 1 (FeB22K), E: 32000 -> 3000", "DATBAR riga 1 (me): 32000 -> 3000"},
      {"level soil constant", true, [] { level0Kw = LevelTable[0].kw; LevelTable[0].kw = 30000; },
       [] { return int64_t{LevelTable[0].kw}; }, [] { LevelTable[0].kw = level0Kw; }, kSoilK.StoredMax(),
       ", kw: 3000 -> 50", "DATLIV riga 1 (kw): 30000 -> 500"},
      {"load condition factor", false, [] { psi2 = LoadConditionTable[2].psi_2; LoadConditionTable[2].psi_2 = 150; },
       [] { return int64_t{LoadConditionTable[2].psi_2}; }, [] { LoadConditionTable[2].psi_2 = psi2; },
       kCombinationFactor.StoredMax(), "Condizione di carico 3", nullptr},
      {"footing soil stress", true, [] { footingTd = FootingTypeTable[0].td; FootingTypeTable[0].td = -40; },
       [] { return int64_t{FootingTypeTable[0].td}; }, [] { FootingTypeTable[0].td = footingTd; },
       kSoilStress.StoredMin(), "Plinto tipo 1 (90x90 h50), td: -4 -> 0", "DATPLN riga 1 (tdw): -4.0 -> 0"},
      {"column head force", true, [] { columnFpz = LevelColumnTable.At(2, 3).fpz; LevelColumnTable.At(2, 3).fpz = 32767; },
       [] { return int64_t{LevelColumnTable.At(2, 3).fpz}; }, [] { LevelColumnTable.At(2, 3).fpz = columnFpz; },
       kColumnForce.StoredMax(), "Pilastro 4 al livello 2, fpz: 327.67 -> 320", "DATPIL (liv. 2) riga 4 (fpz): 327670 -> 320000"},
      {"column mass reduction", true, [] { columnCrs = LevelColumnTable.At(1, 0).crs; LevelColumnTable.At(1, 0).crs = 900; },
       [] { return int64_t{LevelColumnTable.At(1, 0).crs}; }, [] { LevelColumnTable.At(1, 0).crs = columnCrs; },
       kColumnMassReduction.StoredMax(), "Pilastro 1 al livello 1, crs: 900 -> 100", "DATPIL (liv. 1) riga 1 (crs): 900 -> 100"},
      {"column transverse load", false, [] { columnFty = LevelColumnTable.At(1, 2).fty; LevelColumnTable.At(1, 2).fty = -1000000000; },
       [] { return int64_t{LevelColumnTable.At(1, 2).fty}; }, [] { LevelColumnTable.At(1, 2).fty = columnFty; },
       kColumnTransverseLoad.StoredMin(), "Pilastro 3 al livello 1, fty: -10000000 -> -9999", nullptr},
      {"beam end offset", true, [] { beamDvj = LevelSpanTable.At(1, 1).dvj; LevelSpanTable.At(1, 1).dvj = 5000; },
       [] { return int64_t{LevelSpanTable.At(1, 1).dvj}; }, [] { LevelSpanTable.At(1, 1).dvj = beamDvj; },
       kBeamEndOffset.StoredMax(), "Trave 2 al livello 1, dvj: 500 -> 320",
       "DATTRV (liv. 1) riga 2 (dvj): 5000 -> 3200"},
      {"wall panel force", false,
       [] { beamFpB = LevelSpanTable.At(2, 0).fp_b; LevelSpanTable.At(2, 0).fp_b = INT16_MIN; },
       [] { return int64_t{LevelSpanTable.At(2, 0).fp_b}; }, [] { LevelSpanTable.At(2, 0).fp_b = beamFpB; },
       kBeamPanelForce.StoredMin(), "Trave 1 al livello 2, fp_b: -32768 -> -32000", nullptr},
      {"slab strip", true, [] { slabFs1 = LevelSlabFieldTable.At(1, 0).fs1; LevelSlabFieldTable.At(1, 0).fs1 = 300; },
       [] { return int64_t{LevelSlabFieldTable.At(1, 0).fs1}; }, [] { LevelSlabFieldTable.At(1, 0).fs1 = slabFs1; },
       kSlabStrip.StoredMax(), "Solaio 1 al livello 1, fs1: 300 -> 250", "DATSOL (liv. 1) riga 1 (fsi): 300 -> 250"},
      {"slab vertex offset", true,
       [] { slabDv = LevelSlabFieldTable.At(2, 0).dv[2]; LevelSlabFieldTable.At(2, 0).dv[2] = -4000; },
       [] { return int64_t{LevelSlabFieldTable.At(2, 0).dv[2]}; }, [] { LevelSlabFieldTable.At(2, 0).dv[2] = slabDv; },
       kSlabVertexOffset.StoredMin(), "Solaio 1 al livello 2, vertice 3, dv: -400 -> -320",
       "RIBSOL (liv. 2) riga 1 (dv3): -4000 -> -3200"},
  };
}

// Every case, binary and text: the value held to the grid's limit with its
// one line in one box, every other record as it was.
TEST_F(RecordFieldRanges, AFieldBeyondItsGridIsHeldAndSaidTheRestIntact) {
  for (const int kind : {ProjectFileBinary, ProjectFileText}) {
    const bool text = kind == ProjectFileText;
    MakeBuildingOfEveryKind();
    ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
    ASSERT_TRUE(HeldBoxes().empty()) << AllBoxes();
    const std::vector<uint8_t> intact = RecordBytes();
    for (const DamagedField& c : DamagedFields()) {
      if (text && !c.inText) continue;
      SCOPED_TRACE(std::string(c.what) + (text ? " (text)" : " (binary)"));
      c.damage();
      ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
      EXPECT_EQ(c.read(), c.kept);
      const std::vector<std::string> boxes = HeldBoxes();
      ASSERT_EQ(boxes.size(), 1u) << AllBoxes();
      const std::string heading = Cp1252ToUtf8(LoadResString(text ? TextValuesClamped : 29380));
      EXPECT_EQ(boxes[0].rfind(heading, 0), 0u) << boxes[0];
      EXPECT_NE(boxes[0].find(text ? c.textSaid : c.binarySaid), std::string::npos) << boxes[0];
      // One line: the heading and the field.
      EXPECT_EQ(std::count(boxes[0].begin(), boxes[0].end(), '\n'), 1) << boxes[0];
      c.repair();
      EXPECT_TRUE(RecordBytes() == intact);
    }
  }
}

// What the program itself writes: the values derived from the lowest and the
// highest Rck the grid takes (which pass the limits of the typed columns), a
// new concrete row of zeros, stirrup hooks of 0 diameters of older files, the
// set of the other code left 0, the limits of every column themselves.
TEST_F(RecordFieldRanges, WhatTheProgramWritesOpensSilentlyAndUnchanged) {
  for (const int kind : {ProjectFileBinary, ProjectFileText}) {
    SCOPED_TRACE(kind == ProjectFileText ? "text" : "binary");
    MakeBuildingOfEveryKind();
    ConcreteClassRecord derived;
    ASSERT_TRUE(InsertConcreteClass(4, &InitConcreteClass(derived, "Rck max", kConcreteRck.max)));
    ASSERT_TRUE(InsertConcreteClass(5, &InitConcreteClass(derived, "Rck min", kConcreteRck.min)));
    std::memset(&ConcreteClassTable[2], 0, sizeof(ConcreteClassRecord));
    ConcreteClassTable[1].fca = ConcreteClassTable[1].tc0 = ConcreteClassTable[1].tc1 = ConcreteClassTable[1].fba = 0;
    ConcreteClassTable[1].ps = kConcreteUnitWeight.StoredMax();
    BarTypeTable[0].gs = 0;
    BarTypeTable[0].ta = 0;
    BarTypeTable[1].me = static_cast<int16_t>(kBarModulus.StoredMax());
    BarTypeTable[1].dr = static_cast<int16_t>(kBarElongation.StoredMin());
    LevelTable[0].kw = static_cast<int16_t>(kSoilK.StoredMax());
    LevelColumnTable.At(1, 0).fpx = static_cast<int16_t>(kColumnForce.StoredMin());
    LevelColumnTable.At(1, 0).ftx = static_cast<int32_t>(kColumnTransverseLoad.StoredMax());
    SpanRecord& beam = LevelSpanTable.At(2, 1);
    beam.pan = static_cast<int16_t>(kBeamPanelThickness.StoredMax());
    beam.dfi = static_cast<int16_t>(kBeamEndOffset.StoredMin());
    beam.dvj = static_cast<int16_t>(kBeamEndOffset.StoredMax());
    beam.fp_t = static_cast<int16_t>(kBeamPanelForce.StoredMin());
    beam.crs = static_cast<int16_t>(kBeamMassReduction.StoredMax());
    SlabFieldRecord& slab = LevelSlabFieldTable.At(1, 0);
    slab.alfa = static_cast<int16_t>(kSlabAngle.StoredMin());
    slab.fs2 = static_cast<int16_t>(kSlabStrip.StoredMax());
    slab.scv = static_cast<int16_t>(kSlabLoad.StoredMax());
    slab.dv[3] = static_cast<int16_t>(kSlabVertexOffset.StoredMax());
    const std::vector<uint8_t> saved = RecordBytes();
    ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
    EXPECT_TRUE(HeldBoxes().empty()) << AllBoxes();
    if (kind == ProjectFileBinary) {
      EXPECT_TRUE(RecordBytes() == saved);  // the text file carries no concretes
    }
    EXPECT_EQ(BarTypeTable[0].gs, 0);
    EXPECT_EQ(BarTypeTable[1].me, kBarModulus.StoredMax());
  }
}

// The halves of a span over a wall panel, which the data check adds: their
// vertical offsets are interpolated along the span, here across a top
// lowering of 7 m at its end j (a storey of 9 m): the second half of the top
// beam starts 3500 mm lower, beyond the grid's 320 cm. They open as the data
// check wrote them, without a word.
TEST_F(RecordFieldRanges, TheHalvesTheDataCheckAddsOpenAsItWroteThem) {
  for (const int kind : {ProjectFileBinary, ProjectFileText}) {
    SCOPED_TRACE(kind == ProjectFileText ? "text" : "binary");
    CreateBuilding();
    MakeGridBuilding(1, 0, 2, 5000, false);  // two lines 5 m apart, one span, two storeys
    LevelTable[2].hp = 9000;
    ColumnLineTable[1].rc = 7000;       // the top of line 2, 7 m lower
    LevelSpanTable.At(1, 0).pan = 200;  // a wall panel under the beam of level 1
    ProjectStateFlags.flag[FlagModel] = 0;
    ASSERT_TRUE(CheckData());
    ASSERT_EQ(Dimensions.dnb, 2);
    const int second = SpanDefinitionTable[0].half2 - 1;  // from the middle to line 2
    ASSERT_GE(second, 1);
    // dvi = (zj - zi) l1 / l = -7000 x 250 / 500, at the middle of the span
    ASSERT_EQ(LevelSpanTable.At(2, second).dvi, -3500);
    const std::vector<uint8_t> saved = RecordBytes();
    ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
    EXPECT_TRUE(HeldBoxes().empty()) << AllBoxes();
    EXPECT_EQ(LevelSpanTable.At(2, second).dvi, -3500);
    if (kind == ProjectFileBinary) {
      EXPECT_TRUE(RecordBytes() == saved);
    }
  }
}

// The project files the program wrote: the analysed fixture, the test
// buildings and the fuzz targets' seeds, in both forms, open with no word
// about the table's ranges and keep their records.
TEST_F(RecordFieldRanges, TheFixturesOpenWithoutAWord) {
  const fs::path fixture = fs::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel";
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, fixture.string())) << ProjectFileFailure();
  EXPECT_TRUE(HeldBoxes().empty()) << AllBoxes();
  const std::vector<uint8_t> opened = RecordBytes();
  EXPECT_TRUE(HoldRecordFieldRanges().empty());
  EXPECT_TRUE(RecordBytes() == opened);
  // Its text form, and the test buildings in both forms.
  ASSERT_TRUE(Reopen(ProjectFileText)) << ProjectFileFailure();
  EXPECT_TRUE(HeldBoxes().empty()) << AllBoxes();
  // The designed test building's column lines and slab zone carry patterned
  // bytes: footing types and a vertex count beyond their tables, which the
  // text reader holds to them and names (the binary file keeps its records
  // as they are).
  const std::vector<std::string> designedText = {
      Cp1252ToUtf8(LoadResString(TextValuesClamped)) +
      "\nDATMON riga 1: -13629 -> 0\nDATMON riga 2: -5662 -> 0\nDATMON riga 3: 2049 -> 1\nDATCSO riga 1: 30833 -> 16"};
  for (auto make : {MakeFilledBuilding, MakeDesignedBuilding}) {
    for (const int kind : {ProjectFileBinary, ProjectFileText}) {
      make();
      ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
      if (make == MakeDesignedBuilding && kind == ProjectFileText)
        EXPECT_EQ(HeldBoxes(), designedText) << AllBoxes();
      else
        EXPECT_TRUE(HeldBoxes().empty()) << AllBoxes();
    }
  }
  // The seeds of the fuzz targets, as the program wrote them.
  for (const char* seed : {"default", "filled", "designed"}) {
    for (const int kind : {ProjectFileBinary, ProjectFileText}) {
      const std::string name = std::string(seed) + (kind == ProjectFileBinary ? ".pel" : ".txt");
      SCOPED_TRACE(name);
      CreateBuilding();
      ui.Reset();
      ASSERT_TRUE(Building->Open(kind, (fs::path(TestSourceDir()) / "tests" / "fuzz" / "corpus" / name).string()))
          << ProjectFileFailure();
      if (name == "designed.txt")
        EXPECT_EQ(HeldBoxes(), designedText) << AllBoxes();
      else
        EXPECT_TRUE(HeldBoxes().empty()) << AllBoxes();
      const std::vector<uint8_t> read = RecordBytes();
      EXPECT_TRUE(HoldRecordFieldRanges().empty());
      EXPECT_TRUE(RecordBytes() == read);
    }
  }
}

// Every value of a concrete and of a bar type is a factor or a divisor of
// some computation (the strengths, the moduli, the strains of the laws, the
// unit weight, the anchorages): each has its grid's range in the table, and
// a file's value beyond it is held. Every field of the two records at its
// type's largest value: each is held, once.
TEST_F(RecordFieldRanges, EveryValueOfAConcreteAndOfABarTypeIsHeldToItsGrid) {
  MakeBuildingOfEveryKind();
  ConcreteClassRecord& c = ConcreteClassTable[0];
  BarTypeRecord& b = BarTypeTable[0];
  int concreteFields = 0, barFields = 0;
  for (size_t at = offsetof(ConcreteClassRecord, rck); at < offsetof(ConcreteClassRecord, reserved76); at += 4) {
    const int32_t v = INT32_MAX;
    std::memcpy(reinterpret_cast<uint8_t*>(&c) + at, &v, sizeof v);
    ++concreteFields;
  }
  for (size_t at = offsetof(BarTypeRecord, ts); at < offsetof(BarTypeRecord, reserved36); at += 2) {
    const int16_t v = INT16_MAX;
    std::memcpy(reinterpret_cast<uint8_t*>(&b) + at, &v, sizeof v);
    ++barFields;
  }
  ASSERT_EQ(concreteFields, 14);
  ASSERT_EQ(barFields, 8);
  int concretesHeld = 0, barsHeld = 0;
  for (const HeldField& h : HoldRecordFieldRanges()) {
    if (h.number != 1) continue;
    if (h.kind == HeldConcrete) ++concretesHeld;
    if (h.kind == HeldBarType) ++barsHeld;
    EXPECT_LT(h.kept, h.read);
  }
  EXPECT_EQ(concretesHeld, concreteFields);
  EXPECT_EQ(barsHeld, barFields);
  EXPECT_EQ(c.ec, kConcreteFirstStrain.StoredMax());
  EXPECT_EQ(b.dr, kBarElongation.StoredMax());
}

// The bounds the readers take are the grid's, widened only by 0 and below
// and by what Rck derives.
TEST_F(RecordFieldRanges, TheReadersBoundsAreTheGridsWidenedByZeroAndBelowAndTheDerivation) {
  EXPECT_EQ(ReadMax(kConcreteUnitWeight), 20000);
  EXPECT_EQ(ReadMin(kConcreteUnitWeight), 0);
  EXPECT_EQ(ReadMax(kBarStress), 4600);
  // 0 and below, in a field whose grid starts above 0, are left to the data
  // check (which refuses a steel of no strength a level uses by name).
  EXPECT_EQ(KeptValue(kBarStress, 0), 0);
  EXPECT_EQ(KeptValue(kBarStress, -1), -1);
  EXPECT_EQ(KeptValue(kBarStress, 1199), 1200);
  EXPECT_EQ(KeptValue(kBarStirrupHook, 3), 6);
  // fck = 83 Rck for the highest Rck, fctk = 214.2 (0.83 / 10.2)^(2/3) = 40
  // and ftk = 0.225 x 83 = 19 (hundredths of kg/cm2) for the lowest.
  EXPECT_EQ(ReadMax(kConcreteStrength), 83 * 20000);
  EXPECT_EQ(ReadMin(kConcreteStrength), 19);
  EXPECT_EQ(KeptValue(kConcreteStrength, INT32_MAX), 83 * 20000);
  EXPECT_EQ(ReadMax(kConcreteModulus), kConcreteModulus.StoredMax());
  // ec from 0.1 % to 1 % (hundredths of %): what the highest Rck derives
  // (0.20 % + 0.0085 % (f - 50)^0.53 with f = 0.83 x 20000 / 10.2 = 1627
  // N/mm2, 0.62 %) lies within; 0 and below are the data check's.
  EXPECT_EQ(ReadMin(kConcreteFirstStrain), 10);
  EXPECT_EQ(ReadMax(kConcreteFirstStrain), 100);
  EXPECT_EQ(KeptValue(kConcreteFirstStrain, 5), 10);
  EXPECT_EQ(KeptValue(kConcreteFirstStrain, 0), 0);
  EXPECT_EQ(KeptValue(kConcreteFirstStrain, INT32_MIN), INT32_MIN);
  EXPECT_EQ(KeptValue(kConcreteFirstStrain, INT32_MAX), 100);
  ConcreteClassRecord highest{};
  InitConcreteClass(highest, "Rck max", kConcreteRck.max);
  EXPECT_EQ(highest.ec, 62);
}

}  // namespace
