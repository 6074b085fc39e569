// Reinforcement rule tables, their defaults and templates, and the
// rule presets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "model/records/parameter_ranges.h"
#include "model/records/limit_state.h"
#include "model/building.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_presets.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "platform/ui.h"
#include "tests/support/recording_ui.h"

namespace {

// Compares the raw bytes of two records, so reserved words and padding count as well as the named
// fields. A change in a word that no check names still makes the records differ.
template <class R>
bool Same(const R& a, const R& b) {
  return std::memcmp(&a, &b, sizeof(R)) == 0;
}

// The tables, the templates, Dimensions and ProjectParameters are globals shared by the whole test
// program. The fixture gives each test a new building's values and puts them back afterwards.
class ReinfSpecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dimensions = kDefaultDimensions;
    ProjectParameters = kDefaultProjectParameters;
    ResetSpecTemplates();
    // A fatal failure here makes gtest skip the test body, so no test indexes tables that were not
    // allocated.
    ASSERT_TRUE(AllocateSpecTables(Dimensions.nl));
    LoadDefaultSpecs();
  }
  // Also called from inside PresetValues between its cases, and after a test that has freed the
  // tables itself, so freeing has to bear repetition.
  void TearDown() override {
    FreeSpecTables();
    ResetSpecTemplates();
    Dimensions = kDefaultDimensions;
    ProjectParameters = kDefaultProjectParameters;
  }
};

TEST_F(ReinfSpecTest, NewBuildingDefaults) {
  // The loop below indexes levels 0 and 1 directly, so a default with fewer levels has to stop the
  // test here.
  ASSERT_EQ(Dimensions.nl, 2);
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE(level);
    const BarSpecRecord& c = ColumnSpecTable.bars[level];
    EXPECT_EQ(c.diameters[0], 20);
    EXPECT_EQ(c.diameters[1], 16);
    EXPECT_EQ(c.diameters[2], 12);
    EXPECT_EQ(c.diameters[3], 0);
    EXPECT_EQ(c.tl, 4);
    EXPECT_EQ(c.ds, 8);
    EXPECT_EQ(c.ts, 4);
    EXPECT_EQ(c.cf, 28);
    const BarSpecRecord& w = WallSpecTable.bars[level];
    EXPECT_EQ(w.diameters[0], 12);
    EXPECT_EQ(w.diameters[1], 10);
    EXPECT_EQ(w.diameters[2], 0);
    EXPECT_EQ(w.cf, 16);
    const BeamBarSpecRecord& b = BeamSpecTable.bars[level];
    EXPECT_EQ(b.dp, 10);
    EXPECT_EQ(b.tl, 4);
    EXPECT_EQ(b.cf, 28);
    EXPECT_EQ(b.reserved18, 0);

    const ColumnDetailingWords& cd = ColumnSpecTable.detailing[level].column;
    // The rows follow the order of the raw words in a detailing record. Columns and walls use 13
    // of the 16 words and beams 12; the rest have to be 0.
    const int16_t column[13] = {30, 10, 25, 15, 80, 30, 15, 12, 80, 30, 12, 7, 50};
    const int16_t wall[13] = {30, 30, 30, 15, 300, 30, 25, 15, 300, 30, 12, 7, 50};
    const int16_t beam[12] = {30, 10, 25, 25, 30, 80, 20, 80, 12, 7, 30, 50};
    for (int k = 0; k < 16; ++k) {
      EXPECT_EQ(ColumnSpecTable.detailing[level].word[k], k < 13 ? column[k] : 0) << k;
      EXPECT_EQ(WallSpecTable.detailing[level].word[k], k < 13 ? wall[k] : 0) << k;
      EXPECT_EQ(BeamSpecTable.detailing[level].word[k], k < 12 ? beam[k] : 0) << k;
    }
    // Named words land on their slots.
    EXPECT_EQ(cd.sx, 25);
    EXPECT_EQ(cd.sp, 80);
    EXPECT_EQ(cd.nf, 12);
    EXPECT_EQ(cd.ps, 50);
    // In the beam row 20 occurs once, at index 6, and 50 once, at index 11, so these two checks
    // fix where sa and ps lie.
    EXPECT_EQ(BeamSpecTable.detailing[level].beam.sa, 20);
    EXPECT_EQ(BeamSpecTable.detailing[level].beam.ps, 50);
  }
  EXPECT_TRUE(Same(ColumnSpecTable.bars[0], ColumnSpecTable.bars[1]));
  EXPECT_TRUE(Same(BeamSpecTable.detailing[0], BeamSpecTable.detailing[1]));

  for (int row : {RaftRowDistributed, RaftRowEdge}) {
    const RaftBarSpecRow& r = RaftSpecTable.bars[row];
    EXPECT_EQ(r.diameters[0], 6);
    EXPECT_EQ(r.diameters[1], 10);
    EXPECT_EQ(r.diameters[2], 14);
    EXPECT_EQ(r.diameters[3], 18);
    EXPECT_EQ(r.tl, 4);
    EXPECT_EQ(r.cp, 28);
    EXPECT_EQ(RaftSpecTable.detailing[row].fx, 30);
    EXPECT_EQ(RaftSpecTable.detailing[row].fm, 20);
  }
  // The two blocks of the project file: both bar rows, then both detailing rows.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&RaftSpecTable);
  int16_t fx = 0;
  // The two bar rows take 32 bytes and fx sits 12 bytes into the first detailing row, so it is
  // read at byte 44. A shift here would change the layout of the project file.
  std::memcpy(&fx, bytes + 32 + 12, 2);
  EXPECT_EQ(fx, 30);
}

TEST_F(ReinfSpecTest, LevelsOutsideTheTablesAreIgnored) {
  const BarSpecRecord before = ColumnSpecTable.bars[1];
  SetLevelSpecDefaults(2);
  SetLevelSpecDefaults(-1);
  // The two copies pair a valid level with one outside, once in each argument, so both indices
  // have to be checked before anything is written.
  CopyLevelSpecs(0, 5);
  CopyLevelSpecs(7, 1);
  SetSpecTemplatesFromLevel(3);
  SetLevelSpecsFromTemplates(2);
  EXPECT_TRUE(Same(before, ColumnSpecTable.bars[1]));
  EXPECT_EQ(ColumnSpecTable.bars.Capacity(), 2);

  // A capacity above the level count: LoadDefaultSpecs fills the levels only.
  Dimensions.nl = 1;
  // Replaces the two filled levels by three empty ones. The capacity now exceeds the level count,
  // and a loop over the capacity would go too far.
  ASSERT_TRUE(AllocateSpecTables(3));
  LoadDefaultSpecs();
  EXPECT_EQ(ColumnSpecTable.bars[0].cf, 28);
  // Level 1 held 28 before the allocation. The 0 shows that the new table starts cleared and that
  // the filling stopped at nl, which is 1.
  EXPECT_EQ(ColumnSpecTable.bars[1].cf, 0);
}

TEST_F(ReinfSpecTest, GrowingKeepsEveryLevel) {
  // The values set here differ from the defaults, for example 35 against 28, so a growth that
  // reloaded defaults instead of keeping the old rows would fail.
  ColumnSpecTable.bars[1].cf = 35;
  WallSpecTable.detailing[1].column.sb = 120;
  BeamSpecTable.bars[0].dp = 14;
  ASSERT_TRUE(ReallocateSpecTables(5));
  EXPECT_EQ(ColumnSpecTable.bars.Capacity(), 5);
  EXPECT_EQ(BeamSpecTable.detailing.Capacity(), 5);
  EXPECT_EQ(ColumnSpecTable.bars[1].cf, 35);
  EXPECT_EQ(WallSpecTable.detailing[1].column.sb, 120);
  EXPECT_EQ(BeamSpecTable.bars[0].dp, 14);
  // Levels gained by growing are zero and not filled with defaults. A caller that puts one to use
  // has to set it first, as with SetLevelSpecDefaults.
  EXPECT_EQ(ColumnSpecTable.bars[4].cf, 0);
  EXPECT_FALSE(ReallocateSpecTables(-1));
  EXPECT_EQ(ColumnSpecTable.bars.Capacity(), 5);
}

TEST_F(ReinfSpecTest, TemplatesFollowTheLevelBelowAndTheBarTypes) {
  ColumnSpecTable.bars[1].ts = 6;
  ColumnSpecTable.bars[1].tl = 2;
  BeamSpecTable.bars[1].tl = 5;
  WallSpecTable.detailing[1].column.fm = 22;
  // Takes the edited values of level 1 into the templates. The limit below then works on the
  // templates, and level 0 is filled from them.
  SetSpecTemplatesFromLevel(1);
  EXPECT_EQ(WallDetailingSpecTemplate.column.fm, 22);
  LimitSpecTemplateBarTypes(4);  // bar types 0..3
  // With four types the highest reference is 4 - 1 = 3, so ts falls from 6 to 3, while tl at 2 is
  // within range and stays.
  EXPECT_EQ(ColumnBarSpecTemplate.ts, 3);
  EXPECT_EQ(ColumnBarSpecTemplate.tl, 2);
  EXPECT_EQ(BeamBarSpecTemplate.tl, 3);
  EXPECT_EQ(BeamBarSpecTemplate.ts, 3);
  EXPECT_EQ(WallBarSpecTemplate.tl, 3);
  SetLevelSpecsFromTemplates(0);
  EXPECT_EQ(ColumnSpecTable.bars[0].ts, 3);
  EXPECT_EQ(WallSpecTable.detailing[0].column.fm, 22);
  // An empty bar-type table never gives a negative reference.
  LimitSpecTemplateBarTypes(0);
  EXPECT_EQ(ColumnBarSpecTemplate.tl, 0);
  ResetSpecTemplates();
  EXPECT_TRUE(Same(ColumnBarSpecTemplate, kDefaultColumnBarSpec));
  CopyLevelSpecs(1, 0);
  EXPECT_EQ(ColumnSpecTable.bars[0].tl, 2);
}

// ---- presets ---------------------------------------------------------------

struct PresetCase {
  // The first four fields are the inputs of a case, the others the values expected afterwards. The
  // rows are filled by position, so a field added or moved here has to be added or moved in every
  // row.
  int preset;
  int zone;
  int seismicLimitStates;
  // 0 is class A and 1 is class B, as the rows for preset 4 use it.
  int ductilityClass;
  // ProjectParameters
  int16_t beamMinSteelFoundation, beamMinSteel, beamMaxSteel, columnMinSteel, columnMaxSteel, beamSupportZone,
      columnEndZoneL;
  // beam detailing sa, sh, sf
  int16_t sa, sh, sf;
  // column detailing sxc, sfc, sbc, sxe, sfe, sbe, bxe, nf; column stirrup diameter
  int16_t sxc, sfc, sbc, sxe, sfe, sbe, bxe, nf, ds;
};

// Starting from a new building's values (beam max steel 600, column max
// steel 600, bxe 30, sbc 80, stirrups 8).
const PresetCase kPresetCases[] = {
    {0, 0, 0, 1, 15, 15, 600, 30, 600, 100, 20, 20, 80, 12, 25, 12, 80, 15, 12, 80, 30, 12, 8},
    {1, 0, 0, 1, 33, 33, 326, 100, 400, 200, 17, 15, 25, 6, 25, 12, 50, 15, 6, 25, 30, 2, 8},
    {2, 0, 0, 1, 20, 33, 326, 100, 400, 100, 17, 15, 25, 12, 25, 12, 80, 15, 12, 25, 30, 2, 8},
    {2, 2, 1, 0, 20, 33, 326, 100, 400, 200, 17, 15, 25, 6, 25, 12, 80, 15, 6, 25, 30, 2, 8},
    {3, 0, 0, 1, 33, 33, 326, 30, 400, 100, 17, 15, 40, 12, 25, 10, 80, 25, 10, 80, 30, 12, 8},
    {3, 2, 0, 1, 33, 33, 326, 30, 400, 200, 17, 15, 40, 6, 25, 10, 80, 10, 5, 80, 30, 12, 8},
    {4, 0, 0, 1, 20, 32, 400, 30, 400, 100, 17, 22, 25, 12, 25, 12, 80, 25, 12, 80, 30, 12, 8},
    // Zone, class B: F false.
    {4, 2, 1, 1, 20, 32, 400, 100, 400, 100, 17, 22, 25, 8, 25, 12, 80, 17, 8, 50, 30, 2, 8},
    // Zone, seismic limit states, class A: F true.
    {4, 2, 1, 0, 20, 32, 400, 100, 400, 150, 17, 17, 25, 6, 25, 12, 80, 12, 6, 33, 30, 2, 8},
    // Class A without the seismic limit states is not F.
    {4, 2, 0, 0, 20, 32, 400, 100, 400, 100, 17, 22, 25, 8, 25, 12, 80, 17, 8, 50, 30, 2, 8},
};

TEST_F(ReinfSpecTest, PresetValues) {
  for (const PresetCase& c : kPresetCases) {
    // A preset may keep a current value instead of its own, so what one row leaves behind could
    // alter the next. Each row starts again from a new building.
    TearDown();
    SetUp();
    // These three inputs select the variant of a preset. They have to be set after SetUp, which
    // resets the whole record, and before ApplySpecPreset.
    ProjectParameters.seismicZone = static_cast<int16_t>(c.zone);
    ProjectParameters.seismicLimitStates = static_cast<int16_t>(c.seismicLimitStates);
    ProjectParameters.ductilityClass = static_cast<int16_t>(c.ductilityClass);
    // Five values that differ from the results expected below, so the checks pass only if the
    // preset writes these fields.
    ProjectParameters.homogenisation = 9;
    ProjectParameters.wallMinSteel = 99;
    ProjectParameters.columnEndZoneB = 77;
    ProjectParameters.columnEndZoneMin = 66;
    ProjectParameters.columnSymmetryHeadFoot = 11;
    const DetailingSpecRecord wallBefore = WallSpecTable.detailing[1];
    const BarSpecRecord wallBarsBefore = WallSpecTable.bars[1];
    ApplySpecPreset(c.preset);
    SCOPED_TRACE("preset " + std::to_string(c.preset) + " zone " + std::to_string(c.zone) + " sls " +
                 std::to_string(c.seismicLimitStates) + " class " + std::to_string(c.ductilityClass));

    const ProjectParametersRecord& p = ProjectParameters;
    // These five results are the same for every row of the case table, so the cases have no column
    // for them.
    EXPECT_EQ(p.homogenisation, 15);
    EXPECT_EQ(p.columnSymmetryHeadFoot, 60);
    EXPECT_EQ(p.wallMinSteel, 25);
    EXPECT_EQ(p.columnEndZoneB, 100);
    EXPECT_EQ(p.columnEndZoneMin, 45);
    EXPECT_EQ(p.beamMinSteelFoundation, c.beamMinSteelFoundation);
    EXPECT_EQ(p.beamMinSteel, c.beamMinSteel);
    EXPECT_EQ(p.beamMaxSteel, c.beamMaxSteel);
    EXPECT_EQ(p.columnMinSteel, c.columnMinSteel);
    EXPECT_EQ(p.columnMaxSteel, c.columnMaxSteel);
    // For preset 4 the support zone is 100 in zone 0, and also in zone 2 with class B or without
    // the seismic limit states. It becomes 150 when class A and the limit states come together.
    EXPECT_EQ(p.beamSupportZone, c.beamSupportZone);
    EXPECT_EQ(p.columnEndZoneL, c.columnEndZoneL);

    for (int level = 0; level < 2; ++level) {
      SCOPED_TRACE(level);
      const BeamDetailingWords& b = BeamSpecTable.detailing[level].beam;
      // Under preset 4 sa stays 22 in zone 2 until class A and the limit states meet, then drops
      // to 17. Meanwhile sf goes from 12 to 8 and then to 6.
      EXPECT_EQ(b.sa, c.sa);
      EXPECT_EQ(b.sh, c.sh);
      EXPECT_EQ(b.sf, c.sf);
      EXPECT_EQ(b.sx, 30);  // the middle zone is not a preset rule
      const ColumnDetailingWords& k = ColumnSpecTable.detailing[level].column;
      EXPECT_EQ(k.sx, c.sxc);
      EXPECT_EQ(k.sf, c.sfc);
      EXPECT_EQ(k.sp, c.sbc);
      // For preset 4 the words se, sn and sb go from 25, 12, 80 in zone 0 to 17, 8, 50 in zone 2,
      // and to 12, 6, 33 with class A and the limit states.
      EXPECT_EQ(k.se, c.sxe);
      EXPECT_EQ(k.sn, c.sfe);
      EXPECT_EQ(k.sb, c.sbe);
      EXPECT_EQ(k.be, c.bxe);
      EXPECT_EQ(k.nf, c.nf);
      EXPECT_EQ(k.fx, 30);
      // A new building already has 8, which meets the least diameter of each preset, so the value
      // is 8 in every row.
      EXPECT_EQ(ColumnSpecTable.bars[level].ds, c.ds);
    }
    // Walls are not part of any preset.
    EXPECT_TRUE(Same(wallBefore, WallSpecTable.detailing[1]));
    EXPECT_TRUE(Same(wallBarsBefore, WallSpecTable.bars[1]));
  }
}

TEST_F(ReinfSpecTest, PresetBoundsKeepOrRaiseTheCurrentValues) {
  struct Case {
    int preset;
    int16_t beamMaxBefore, beamMaxAfter;
    int16_t columnMaxBefore, columnMaxAfter;
    int16_t bxeBefore, bxeAfter;
  };
  // Presets 3 and 4 take the smaller of the current value and their own bound: in the third row
  // min(500, 326) gives 326, 500 becomes 400 and 50 becomes 40. Presets 0 and 1 overwrite, so 300
  // may rise to 600 or 326.
  const Case cases[] = {
      {3, 300, 300, 350, 350, 35, 35},  // min(v, ...) keeps a smaller value
      {4, 300, 300, 350, 350, 35, 35},
      {3, 500, 326, 500, 400, 50, 40},
      {4, 500, 400, 500, 400, 50, 40},
      {1, 300, 326, 350, 400, 35, 30},  // fixed values
      {0, 300, 600, 350, 600, 35, 30},
  };
  // The cases share one set of tables without a reset. That works because the three values checked
  // are written again before each preset.
  for (const Case& c : cases) {
    ProjectParameters.beamMaxSteel = c.beamMaxBefore;
    ProjectParameters.columnMaxSteel = c.columnMaxBefore;
    ColumnSpecTable.detailing[0].column.be = c.bxeBefore;
    ApplySpecPreset(c.preset);
    SCOPED_TRACE(c.preset);
    EXPECT_EQ(ProjectParameters.beamMaxSteel, c.beamMaxAfter);
    EXPECT_EQ(ProjectParameters.columnMaxSteel, c.columnMaxAfter);
    EXPECT_EQ(ColumnSpecTable.detailing[0].column.be, c.bxeAfter);
  }

  // Symmetry: max(v, ...). 30 % ends symmetry survives every preset, 10 % is
  // raised; the faces symmetry is raised to 50 % by every preset but the first.
  for (int preset = 0; preset <= 4; ++preset) {
    // 30 lies above the bound for the ends, 20 or 25, but below the 50 for the faces, so one value
    // is kept and the other raised.
    ProjectParameters.beamSymmetryEnds = 30;
    ProjectParameters.beamSymmetryFaces = 30;
    ApplySpecPreset(preset);
    EXPECT_EQ(ProjectParameters.beamSymmetryEnds, 30) << preset;
    EXPECT_EQ(ProjectParameters.beamSymmetryFaces, preset == 0 ? 30 : 50) << preset;
    // Now the roles are reversed: 10 has to rise to the bound for the ends, and 60 already exceeds
    // the one for the faces.
    ProjectParameters.beamSymmetryEnds = 10;
    ProjectParameters.beamSymmetryFaces = 60;
    ApplySpecPreset(preset);
    EXPECT_EQ(ProjectParameters.beamSymmetryEnds, preset == 0 ? 20 : 25) << preset;
    EXPECT_EQ(ProjectParameters.beamSymmetryFaces, 60) << preset;
  }

  // Stirrup diameter: raised to 6 (presets 0, 4) or 8 (1..3), never lowered.
  for (int preset = 0; preset <= 4; ++preset) {
    // Level 0 starts below both minimums and level 1 above them, so one call shows that each level
    // is compared on its own.
    ColumnSpecTable.bars[0].ds = 5;
    ColumnSpecTable.bars[1].ds = 10;
    ApplySpecPreset(preset);
    EXPECT_EQ(ColumnSpecTable.bars[0].ds, preset == 0 || preset == 4 ? 6 : 8) << preset;
    EXPECT_EQ(ColumnSpecTable.bars[1].ds, 10) << preset;
  }
}

TEST_F(ReinfSpecTest, PresetTouchesTheLevelsInUseOnly) {
  ASSERT_TRUE(ReallocateSpecTables(4));
  // Growing leaves level 2 at zero. It gets defaults here so that the checks below can tell an
  // untouched level from one the preset has changed.
  SetLevelSpecDefaults(2);
  Dimensions.nl = 2;
  ApplySpecPreset(PresetCm97);
  EXPECT_EQ(ColumnSpecTable.detailing[1].column.nf, 2);
  EXPECT_EQ(ColumnSpecTable.detailing[2].column.nf, 12);
  EXPECT_EQ(BeamSpecTable.detailing[2].beam.sa, 20);
  // Without tables only the general rules change.
  FreeSpecTables();
  ApplySpecPreset(PresetDm96);
  // The preset applied first had lowered this value, as presets 1 to 4 end at 326 or 400 in the
  // case table. The 600 therefore comes from the call made without tables.
  EXPECT_EQ(ProjectParameters.beamMaxSteel, 600);
}

TEST_F(ReinfSpecTest, UnknownPresetChangesNothing) {
  ProjectParameters.beamMaxSteel = 123;
  ProjectParameters.columnMinSteel = 77;
  const ProjectParametersRecord before = ProjectParameters;
  const DetailingSpecRecord columnBefore = ColumnSpecTable.detailing[0];
  const BarSpecRecord barsBefore = ColumnSpecTable.bars[0];
  // 5 is the first number past the last preset, and -1 covers the lower side.
  for (int preset : {7, 5, -1}) {
    ApplySpecPreset(preset);
    EXPECT_TRUE(Same(before, ProjectParameters)) << preset;
    EXPECT_TRUE(Same(columnBefore, ColumnSpecTable.detailing[0])) << preset;
    EXPECT_TRUE(Same(barsBefore, ColumnSpecTable.bars[0])) << preset;
  }
  // -1 marks an unknown preset and cannot be confused with a real result, 6 or 10.
  EXPECT_EQ(SpecPresetStirrupHook(7), -1);
  EXPECT_EQ(SpecPresetStirrupHook(0), 6);
  for (int preset = 1; preset <= 4; ++preset) EXPECT_EQ(SpecPresetStirrupHook(preset), 10);
}

TEST_F(ReinfSpecTest, PresetSetsTheStirrupHookOfEveryBarType) {
  // Nine types are allocated and seven counted, which leaves two rows that a preset must not
  // touch.
  ASSERT_TRUE(BarTypeTable.Allocate(9));
  Dimensions.na = 7;
  // The index wraps round the default list, so nine rows can be filled even from a shorter one.
  for (int i = 0; i < 9; ++i) BarTypeTable[i] = kDefaultBarTypes[i % kDefaultBarTypeCount];
  ApplySpecPreset(PresetCm97);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(BarTypeTable[i].gs, 10) << i;
  EXPECT_EQ(BarTypeTable[7].gs, 6);  // beyond the count
  EXPECT_EQ(BarTypeTable[0].gl, 9);
  ApplySpecPreset(PresetDm96);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(BarTypeTable[i].gs, 6) << i;
  ApplySpecPreset(PresetDm08);
  EXPECT_EQ(BarTypeTable[6].gs, 10);
  ApplySpecPreset(7);
  EXPECT_EQ(BarTypeTable[6].gs, 10);
  // More bar types counted than allocated: only the allocated ones.
  Dimensions.na = 12;
  // The count of 12 exceeds the nine rows, so the loop has to stop at the smaller of the two or it
  // would write past the array.
  ApplySpecPreset(PresetDm96);
  EXPECT_EQ(BarTypeTable[8].gs, 6);
  // The fixture does not free this table, so the test does, and later tests do not find its rows.
  BarTypeTable.Free();
}

TEST_F(ReinfSpecTest, NewBuildingPresetOnZoneZero) {
  // No zone is set, so the one in the project defaults counts. The results are those of the zone 0
  // row for preset 4; in zone 2 the column minimum would be 100 instead of 30.
  ApplySpecPreset(PresetDm08);
  EXPECT_EQ(ProjectParameters.columnMinSteel, 30);
  EXPECT_EQ(ProjectParameters.beamSupportZone, 100);
  EXPECT_EQ(ColumnSpecTable.detailing[0].column.nf, 12);
}

// ---- the one table of the project parameters' ranges ----
// Every value the program itself sets (the defaults of a new building, the
// reinforcement presets, the capacity-design defaults of both ductility
// classes) lies within it, so that a project the program made opens without
// a value held; the pushover panel's count of directions is the range the
// pushover runs know.

// The fields of the table outside their ranges, one "label: value" each.
std::string ParametersOutsideTheirWindows(const ProjectParametersRecord& p) {
  // Works on a copy because the call writes the held values back into its argument. An empty text
  // means that no value had to be moved.
  ProjectParametersRecord copy = p;
  return HeldParametersText(HoldProjectParameterRanges(copy));
}

TEST(ParameterRanges, EveryValueTheProgramSetsLiesWithinTheWindows) {
  CreateBuilding();
  EXPECT_EQ(ParametersOutsideTheirWindows(kDefaultProjectParameters), "");
  for (int preset : {PresetDm96, PresetCm97, PresetOpcm03, PresetSeismicVariant, PresetDm08}) {
    // Starts each preset from a new building, since values left by the one before could hide or
    // cause a result outside the ranges.
    CreateBuilding();
    ApplySpecPreset(preset);
    EXPECT_EQ(ParametersOutsideTheirWindows(ProjectParameters), "") << "preset " << preset;
  }
  for (int16_t ductility : {0, 1}) {
    CreateBuilding();
    // Has to be set before the call below, so that the defaults are made for this class.
    ProjectParameters.ductilityClass = ductility;
    SetCapacityDesignDefaults();
    EXPECT_EQ(ParametersOutsideTheirWindows(ProjectParameters), "") << "class " << ductility;
  }
  // Leaves a new building for the tests that follow, as these tests have no fixture to restore the
  // globals.
  CreateBuilding();
}

TEST(ParameterRanges, ValuesAreHeldAtTheNearerBoundAndNamedInTheWindowsUnit) {
  ProjectParametersRecord p = kDefaultProjectParameters;
  p.columnSymmetryFaces = 9;        // 10..100 %
  p.beamMaxSteel = 1501;            // 15.01 %: 2..15 %
  p.pushoverDirections = -32768;    // 2..16
  p.hoopIncrease = 126;             // 1.26: 1..1.25
  p.columnSymmetryHeadFoot = 100;   // at its bound: kept
  // The record is corrected in place, while the returned list keeps the old and the new value of
  // each field that was moved.
  const std::vector<HeldParameter> held = HoldProjectParameterRanges(p);
  EXPECT_EQ(p.columnSymmetryFaces, 10);
  EXPECT_EQ(p.beamMaxSteel, 1500);
  EXPECT_EQ(p.pushoverDirections, 2);
  EXPECT_EQ(p.hoopIncrease, 125);
  EXPECT_EQ(p.columnSymmetryHeadFoot, 100);
  // The lines do not follow the order of the assignments above. Values appear in the displayed
  // unit, so a stored 1501 reads 15.01 and 126 reads 1.26. The field left at its bound of 100 has
  // no line.
  EXPECT_EQ(HeldParametersText(held),
            "n.direzioni: -32768 -> 2\nArea di ferro globale max travi [%Ac]: 15.01 -> 15\n"
            "Simm. armature pilastri lembi opposti [%]: 9 -> 10\nIncremento max per pil. cerchiati: 1.26 -> 1.25");
}

TEST(ParameterRanges, ThePanelsDirectionsAreThoseOfThePushoverRuns) {
  // The bounds are compared in stored units with the constants of the pushover runs, so a change
  // on one side alone fails here.
  const ParameterRange& r = ParameterRangeOf(&ProjectParametersRecord::pushoverDirections);
  EXPECT_EQ(r.StoredMin(), kPushoverMinDirections);
  EXPECT_EQ(r.StoredMax(), kPushoverMaxDirections);
  const ParameterRange& e = ParameterRangeOf(&ProjectParametersRecord::pushoverEccentricity);
  EXPECT_EQ(e.StoredMin(), 0);
  EXPECT_EQ(e.StoredMax(), 999);
}

// What an edit of the values reads: the readers of each field that changed,
// together; the switches of the general rules window stand in the table for
// their readers and no reader ever holds them.
TEST(ParameterRanges, TheReadersOfTheValuesThatChanged) {
  using P = ProjectParametersRecord;
  const uint8_t laidOut = ReadByPushover | ReadByShakedown | ReadByChecks;
  const struct {
    const char* name;
    // A lambda without captures converts to this plain function pointer, so each case can carry
    // its own edit.
    void (*edit)(P&);
    uint8_t readers;
  } cases[] = {
      {"nothing", [](P&) {}, 0},
      {"homogenisation", [](P& p) { p.homogenisation = 20; }, laidOut},
      {"beam min steel", [](P& p) { p.beamMinSteel = 50; }, ReadByChecks},
      {"lap length (32 bits)", [](P& p) { p.jointLapLength = 700; }, laidOut},
      {"splice mode", [](P& p) { p.barContinuation = 1; }, laidOut},
      {"raft symmetry", [](P& p) { p.raftSymmetryUnderBeams = 0; }, ReadByChecks},
      {"pushover directions", [](P& p) { p.pushoverDirections = 16; }, ReadByPushover},
      {"damping", [](P& p) { p.viscousDamping = 7; }, ReadByAnalysis},
      {"damping and symmetry",
       [](P& p) {
         // Two fields with different readers are changed together, and the result has to be the
         // union of their flags.
         p.viscousDamping = 7;
         p.raftSymmetryUnderBeams = 0;
       },
       ReadByAnalysis | ReadByChecks},
  };
  for (const auto& c : cases) {
    P after = kDefaultProjectParameters;
    c.edit(after);
    EXPECT_EQ(ReadersOfChangedParameters(kDefaultProjectParameters, after), c.readers) << c.name;
  }
  P p = kDefaultProjectParameters;
  // The entries of these two fields serve the lookup of readers, so the hold step passes over even
  // 7 and 255 and reports nothing.
  p.barContinuation = 7;
  p.raftSymmetryUnderBeams = 255;
  EXPECT_TRUE(HoldProjectParameterRanges(p).empty());
  EXPECT_EQ(p.barContinuation, 7);
  EXPECT_EQ(p.raftSymmetryUnderBeams, 255);
  EXPECT_EQ(ParameterRangeOf(&P::barContinuation).byteField, &P::barContinuation);
}

// A preset that wrote values reloads the grids and the general rules window;
// an unknown one reloads only the window.
TEST_F(ReinfSpecTest, PresetReloadsTheGridsAndTheGeneralRulesWindow) {
  // Drops windows left by earlier tests, so that the two made here are the ones found by name.
  Windows().Clear();
  RecordingWindow grid(WindowName::grSpp), general(WindowName::tbSpg);
  ApplySpecPreset(PresetDm08);
  EXPECT_EQ(grid.PendingCode(), FormCommandReload);
  EXPECT_EQ(general.PendingCode(), FormCommandReload);
  // Resetting the tag clears the pending code. Without it the reload from the first preset would
  // still be seen after the second.
  grid.SetTag(0);
  general.SetTag(0);
  ApplySpecPreset(99);
  EXPECT_EQ(grid.PendingCode(), 0);
  EXPECT_EQ(general.PendingCode(), FormCommandReload);
  Windows().Clear();
}

}  // namespace
