// The stored references and ranges that the data check tests before it
// derives anything, and the counts that must fit their 16-bit fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/files/text_file.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/slab_type.h"
#include "model/records/record_checks.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_presets.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/strings.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/test_folder.h"

namespace {

using StoredRecords = CheckFixture;

struct RecordCase {
  const char* name;
  std::function<void()> damage;  // on a valid 1 x 1 bay, 1-storey grid building
  int id;                        // the message expected
  std::function<std::vector<int32_t>()> args;
  int nameId = 0;  // the text of the first argument (%s), before `args`
  // Or the text itself (a record's name), read after the damage.
  std::function<std::string()> nameText = nullptr;
};

std::string LimitStateNameOf(int i) {
  const LimitStateRecord& r = LimitStateTable[i];
  return std::string(r.name, strnlen(r.name, sizeof r.name));
}
std::string SlabTypeNameOf(int k) {
  const SlabTypeRecord& r = SlabTypeTable[k];
  return std::string(r.nome, strnlen(r.nome, sizeof r.nome));
}

// The counts of the grid building's tables, read after it is made.
int32_t ColumnSections() { return Dimensions.nzp; }
int32_t BeamSections() { return Dimensions.nzt; }

const RecordCase kCases[] = {
    {"ColumnSectionBeyondTheTable", [] { LevelColumnTable.At(1, 0).sezione = 99; }, 10261,
     [] { return std::vector<int32_t>{1, 1, 99, ColumnSections()}; }},
    {"NegativeColumnSection", [] { LevelColumnTable.At(1, 2).sezione = -1; }, 10261,
     [] { return std::vector<int32_t>{3, 1, -1, ColumnSections()}; }},
    {"NegativeBeamSection", [] { LevelSpanTable.At(1, 1).sezione = -1; }, 10260,
     [] { return std::vector<int32_t>{2, 1, -1, BeamSections()}; }},
    {"BeamSectionBeyondTheTable", [] { LevelSpanTable.At(1, 0).sezione = 40; }, 10260,
     [] { return std::vector<int32_t>{1, 1, 40, BeamSections()}; }},
    {"NegativeSlabType", [] { LevelSlabFieldTable.At(1, 0).impalcato = -3; }, 10114,
     [] { return std::vector<int32_t>{-3, 1, 1}; }},
    {"FootingTypeBeyondTheTable", [] { ColumnLineTable[3].plinto = 7; }, 10262,
     [] { return std::vector<int32_t>{4, 7, Dimensions.ntpln}; }},
    {"ColumnConcreteBeyondTheTable", [] { LevelTable[1].clsPil = 30; }, 10263,
     [] { return std::vector<int32_t>{1, 31, Dimensions.ncls}; }},
    {"BeamConcreteNegative", [] { LevelTable[1].clsTrv = -2; }, 10264,
     [] { return std::vector<int32_t>{1, -1, Dimensions.ncls}; }},
    {"BeamLoadConditionBeyondTheTable", [] { LevelSpanTable.At(1, 0).idv = 200; }, 10265,
     [] { return std::vector<int32_t>{1, 1, 200, Dimensions.nlod}; }},
    {"ColumnTransverseConditionNegative", [] { LevelColumnTable.At(1, 1).idt = -1; }, 10266,
     [] { return std::vector<int32_t>{2, 1, -1, Dimensions.nlod}; }},
    {"SlabLoadConditionBeyondTheTable", [] { LevelSlabFieldTable.At(1, 0).idv = 99; }, 10267,
     [] { return std::vector<int32_t>{1, 1, 99, Dimensions.nlod}; }},
    {"BarTypeOfTheColumnRules", [] { ColumnSpecTable.bars[1].tl = 9; }, 10268,
     [] { return std::vector<int32_t>{1, 10, Dimensions.na}; }},
    // -2,080 km: analysed before with warning 10124 only.
    {"NegativeFooting",
     [] {
       ColumnLineTable[0].plinto = 1;
       FootingTypeTable[0].b1 = -2080000000;
       FootingTypeTable[0].computed = 0;
     },
     10269,
     [] {
       return std::vector<int32_t>{1, -2080000000, FootingTypeTable[0].b2, FootingTypeTable[0].ht, kFootingSizeMinMm,
                                   kFootingSizeMaxMm, kFootingHeightMaxMm};
     }},
    {"FootingHigherThanTheGrid", [] { FootingTypeTable[0].ht = 9001; }, 10269,
     [] {
       return std::vector<int32_t>{1, FootingTypeTable[0].b1, FootingTypeTable[0].b2, 9001, kFootingSizeMinMm,
                                   kFootingSizeMaxMm, kFootingHeightMaxMm};
     }},
    {"ColumnLineFarOut", [] { ColumnLineTable[1].yf = 2000000000; }, 10270,
     [] { return std::vector<int32_t>{2, ColumnLineTable[1].xf, 2000000000, kPlanCoordinateLimitMm}; }},
    {"NegativeStorey", [] { LevelTable[1].hp = -3000; }, 10271,
     [] { return std::vector<int32_t>{1, -3000, kStoreyHeightLimitMm}; }},
    {"TopLoweringBeyondTheGrid", [] { ColumnLineTable[2].rc = 40000; }, 10272,
     [] { return std::vector<int32_t>{3, 40000, kTopLoweringLimitMm}; }},
    // The reinforcement rules, within the ranges of their grids; the message
    // names the field by the grid's description of its column.
    {"ColumnStirrupSpacingOfNothing", [] { ColumnSpecTable.detailing[1].column.sx = 0; }, 10290,
     [] { return std::vector<int32_t>{1, 0, 10, 33}; }, 23234},
    {"ColumnSecondDiameterBelowTheGrid", [] { ColumnSpecTable.bars[0].diameters[1] = 6; }, 10290,
     [] { return std::vector<int32_t>{0, 6, 8, 32}; }, 21323},
    {"WallCoverBeyondTheGrid", [] { WallSpecTable.bars[1].cf = 251; }, 10291,
     [] { return std::vector<int32_t>{1, 251, 5, 250}; }, 21429},
    {"WallBarsPerLegBeyondTheGrid", [] { WallSpecTable.detailing[1].column.nf = 13; }, 10291,
     [] { return std::vector<int32_t>{1, 13, 2, 12}; }, 22740},
    {"BeamSideBarsOfNoDiameter", [] { BeamSpecTable.bars[0].dp = 0; }, 10292,
     [] { return std::vector<int32_t>{0, 0, 8, 32}; }, 21526},
    {"BeamStirrupShareNegative", [] { BeamSpecTable.detailing[1].beam.ps = -5; }, 10292,
     [] { return std::vector<int32_t>{1, -5, 50, 100}; }, 23343},
    {"BeamStirrupDiameterBeyondTheGrid", [] { BeamSpecTable.bars[1].ds = 30000; }, 10292,
     [] { return std::vector<int32_t>{1, 30000, 6, 24}; }, 21528},
    // The factors of the limit states: a steel factor of 0.01 made the
    // strengths a hundred times the code's, one of 327.67 sized thousands of
    // bars a face; the load factors and the psi selectors within their grid.
    {"SteelFactorOfAHundredth", [] { LimitStateTable[LimitStateUltimate].steelFactor = 1; }, 29911,
     [] { return std::vector<int32_t>{4, 1, 1, kLoadFactorMax, kMaterialFactorMin, kMaterialFactorMax}; }, 0,
     [] { return LimitStateNameOf(LimitStateUltimate); }},
    {"ConcreteFactorBeyondTheWindow",
     [] {
       LimitStateTable[LimitStateRare].concreteCompressionFactor = 32767;
       LimitStateTable[LimitStateRare].bondFactor = 1001;
     },
     29911, [] { return std::vector<int32_t>{3, 2, 32767, kLoadFactorMax, kMaterialFactorMin, kMaterialFactorMax}; }, 0,
     [] { return LimitStateNameOf(LimitStateRare); }},
    {"PermanentLoadFactorBeyondTheGrid", [] { LimitStateTable[LimitStateUltimate].permanentAdverse = 1001; }, 29911,
     [] { return std::vector<int32_t>{4, 1, 1001, kLoadFactorMax, kMaterialFactorMin, kMaterialFactorMax}; }, 0,
     [] { return LimitStateNameOf(LimitStateUltimate); }},
    {"NegativeLoadFactor", [] { LimitStateTable[LimitStateFrequent].naturalAdverse = -150; }, 29911,
     [] { return std::vector<int32_t>{2, 1, -150, kLoadFactorMax, kMaterialFactorMin, kMaterialFactorMax}; }, 0,
     [] { return LimitStateNameOf(LimitStateFrequent); }},
    {"PsiSelectorBeyondTheList", [] { LimitStateTable[LimitStateQuasiPermanent].leadingPsi = 4; }, 29911,
     [] { return std::vector<int32_t>{1, 1, 4, kLoadFactorMax, kMaterialFactorMin, kMaterialFactorMax}; }, 0,
     [] { return LimitStateNameOf(LimitStateQuasiPermanent); }},
    // Slab types within their grid: a block 604 km high analysed before.
    {"SlabTypeOf604Kilometres", [] { SlabTypeTable[0].hp = 604000000; }, 29912,
     [] {
       const SlabTypeRecord& t = SlabTypeTable[0];
       return std::vector<int32_t>{1, 604000000, t.hm, t.bp, t.bt, kSlabTypeSizeLimitMm, kSlabTypeWidthLimitMm};
     },
     0, [] { return SlabTypeNameOf(0); }},
    // A record without a name (a damaged or blank one) is named empty: the
    // values after it kept their places in the message.
    {"SlabTypeWithoutAName",
     [] {
       SlabTypeTable[0].nome[0] = '\0';
       SlabTypeTable[0].hp = 13107200;
     },
     29912,
     [] {
       const SlabTypeRecord& t = SlabTypeTable[0];
       return std::vector<int32_t>{1, 13107200, t.hm, t.bp, t.bt, kSlabTypeSizeLimitMm, kSlabTypeWidthLimitMm};
     },
     0, [] { return SlabTypeNameOf(0); }},
    {"SlabToppingBeyondTheGrid", [] { SlabTypeTable[0].hm = 4001; }, 29912,
     [] {
       const SlabTypeRecord& t = SlabTypeTable[0];
       return std::vector<int32_t>{1, t.hp, 4001, t.bp, t.bt, kSlabTypeSizeLimitMm, kSlabTypeWidthLimitMm};
     },
     0, [] { return SlabTypeNameOf(0); }},
    {"NegativeRibWidth", [] { SlabTypeTable[0].bt = -1; }, 29912,
     [] {
       const SlabTypeRecord& t = SlabTypeTable[0];
       return std::vector<int32_t>{1, t.hp, t.hm, t.bp, -1, kSlabTypeSizeLimitMm, kSlabTypeWidthLimitMm};
     },
     0, [] { return SlabTypeNameOf(0); }},
    {"SlabKindBeyondTheList", [] { SlabTypeTable[0].tipo = 7; }, 29912,
     [] {
       const SlabTypeRecord& t = SlabTypeTable[0];
       return std::vector<int32_t>{1, t.hp, t.hm, t.bp, t.bt, kSlabTypeSizeLimitMm, kSlabTypeWidthLimitMm};
     },
     0, [] { return SlabTypeNameOf(0); }},
};

class StoredRecordFaults : public StoredRecords, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(StoredRecordFaults, RefuseTheModelNamingTheMemberAndTheValue) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Check()) << ::testing::PrintToString(Messages());
  GetParam().damage();
  EXPECT_FALSE(Check());
  const std::vector<int32_t> args = GetParam().args();
  FormatArg list[8] = {FormatArg(0), FormatArg(0), FormatArg(0), FormatArg(0),
                       FormatArg(0), FormatArg(0), FormatArg(0), FormatArg(0)};
  int n = 0;
  const std::string name = GetParam().nameText   ? GetParam().nameText()
                           : GetParam().nameId != 0 ? LoadResString(GetParam().nameId)
                                                    : std::string();
  if (GetParam().nameId != 0 || GetParam().nameText) list[n++] = FormatArg(name);
  for (int32_t a : args) list[n++] = FormatArg(a);
  const std::string text = FormatTextArgs(LoadResString(GetParam().id), list, n);
  const std::vector<std::string> messages = Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), text), 1) << text << "\n"
                                                                   << ::testing::PrintToString(messages);
  // Nothing was derived from the damaged building: the model phase holds
  // only the faults of the stored records.
  EXPECT_EQ(Dimensions.nt, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredRecordFaults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// The rules of every preset, with and without a seismic zone and the higher
// ductility, lie within the ranges of the grids (and so pass the check).
TEST_F(StoredRecords, EveryPresetKeepsTheRulesWithinTheirGrids) {
  MakeGridBuilding(1, 1, 2);
  ASSERT_EQ(CheckBuildingRecords(), 0);
  for (int zone : {0, 2})
    for (int states : {0, 1})
      for (int preset = PresetDm96; preset <= PresetDm08; ++preset) {
        ProjectParameters.seismicZone = static_cast<int16_t>(zone);
        ProjectParameters.seismicLimitStates = static_cast<int16_t>(states);
        ProjectParameters.ductilityClass = 0;
        ApplySpecPreset(preset);
        RecordFaults faults;
        EXPECT_EQ(CheckBuildingRecords(&faults), 0) << "preset " << preset << " zone " << zone << " states " << states
                                                    << ": message " << (faults.empty() ? 0 : faults[0].id);
      }
}

// A text project file whose beam rules carry a stirrup spacing the grid does
// not allow opens with the value as written; the data check then refuses the
// model naming the level, the field and its range.
TEST_F(StoredRecords, ARuleOutsideItsGridFromATextFileRefusesTheModel) {
  MakeGridBuilding(1, 1, 1);
  const std::filesystem::path dir = FreshTestFolder("pelsar-rule-ranges");
  const std::string path = (dir / "rules.txt").string();
  ASSERT_TRUE(WriteTextProject(path));
  std::string text = ReadFileText(path);
  // The second SPETRV row (level 1): fifth word of the detailing, sx.
  const size_t section = text.find("\r\nSPETRV\r\n");
  ASSERT_NE(section, std::string::npos);
  size_t row = section + 2;
  for (int line = 0; line < 5; ++line) row = text.find("\r\n", row) + 2;  // name, 3 comments, level 0
  const size_t end = text.find("\r\n", row);
  std::vector<std::string> fields;
  for (size_t p = row; p < end;) {
    const size_t b = text.find_first_not_of(' ', p);
    if (b >= end) break;
    const size_t e = std::min(text.find(' ', b), end);
    fields.push_back(text.substr(b, e - b));
    p = e;
  }
  ASSERT_EQ(fields.size(), 22u) << text.substr(row, end - row);
  ASSERT_EQ(fields[0], "1");
  fields[14] = "99";  // liv d0..d3 dp tl ds ts cf fx fm px pp sx
  std::string changed;
  for (const std::string& f : fields) changed += f + " ";
  text.replace(row, end - row, changed);
  WriteFileText(path, text);
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileText, path)) << ProjectFileFailure();
  EXPECT_EQ(BeamSpecTable.detailing[1].beam.sx, 99);
  EXPECT_FALSE(Check());
  const std::string name = LoadResString(23336);
  FormatArg list[] = {FormatArg(name), FormatArg(1), FormatArg(99), FormatArg(12), FormatArg(33)};
  const std::string expected = FormatTextArgs(LoadResString(10292), list, 5);
  EXPECT_EQ(Messages(), std::vector<std::string>{expected});
  std::filesystem::remove_all(dir);
}

// 20 x 20 bays of 40 storeys: more beam elements than the 16-bit count holds.
TEST_F(StoredRecords, AModelLargerThanItsCountsIsRefusedBeforeAnythingIsSized) {
  MakeGridBuilding(20, 20, 40, 5000, false);
  EXPECT_FALSE(Check());
  bool named = false;
  for (const std::string& m : Messages())
    if (m.rfind(Text(10273, {}).substr(0, 20), 0) == 0 && m.find("32767") != std::string::npos) named = true;
  EXPECT_TRUE(named) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Dimensions.nbt, 0);
  EXPECT_EQ(Dimensions.nct, 0);
}

TEST(ModelCounts, EachCountAgainstItsField) {
  std::vector<int> ids;
  RecordFaults faults;
  EXPECT_EQ(CheckModelCounts(32767, 32767, 32767, &faults), 0);
  EXPECT_EQ(CheckModelCounts(33600, 32768, 40000, &faults), 3);
  for (const RecordFault& f : faults) ids.push_back(f.id);
  EXPECT_EQ(ids, (std::vector<int>{10273, 10274, 10275}));
}

}  // namespace
