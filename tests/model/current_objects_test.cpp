// The rules of the current-object windows without a window: how the fields
// are shown and read back, and what applying a template changes and reports.
#include "model/templates/current_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "model/building.h"
#include "model/fields.h"
#include "model/records/dimensions.h"
#include "model/records/section_type.h"
#include "tests/support/fresh_building.h"
#include "tests/support/separator_scope.h"
#include "tests/support/square_plan.h"

namespace {

// ---- reading fields back -----------------------------------------------------------------

enum Reader { Tenths, Hundredths, Panel, Offset, Strip, LoadCondition };

// One reading: the text typed under a decimal separator, the stored value before and after in the
// field's own unit, and whether the reader must report a change. The values are 32 bits wide to
// serve the coordinates as well as the 16-bit fields.
struct ReadCase {
  const char* name;
  Reader reader;
  char separator;
  const char* text;
  int32_t before;
  int32_t after;
  bool changed;
};

// Lets a failing case print its name instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name; }

class TemplateFieldRead : public ::testing::TestWithParam<ReadCase> {};

// Each reader changes its field in place and returns whether the stored value differs from the old
// one, so both the value and the answer are checked.
TEST_P(TemplateFieldRead, StoresTheClampedScaledValue) {
  const ReadCase& c = GetParam();
  SeparatorScope scope(c.separator);
  // Sets the upper end for the LoadCondition reader: with five conditions, "9" is capped at 5.
  Dimensions.nlod = 5;
  bool changed = false;
  int32_t stored = c.before;
  // Only ReadTenths works on the 32-bit value; the other readers take a 16-bit field, so both
  // start from the same number.
  int16_t shortField = static_cast<int16_t>(c.before);
  switch (c.reader) {
    case Tenths: changed = ReadTenths(stored, c.text); break;
    case Hundredths: changed = ReadHundredths(shortField, c.text); break;
    case Panel: changed = ReadPanelThickness(shortField, c.text); break;
    case Offset: changed = ReadEndOffset(shortField, c.text); break;
    case Strip: changed = ReadInteger(shortField, c.text, 0, 250); break;
    case LoadCondition: changed = ReadInteger(shortField, c.text, 3, LoadConditionLast()); break;
  }
  // Brings the 16-bit result back so that one comparison serves every reader.
  if (c.reader != Tenths) stored = shortField;
  EXPECT_EQ(stored, c.after);
  EXPECT_EQ(changed, c.changed);
  // The count is global and would carry over into later tests. The checks above are EXPECTs, which
  // do not leave the function, so this line is reached even after a failure.
  Dimensions.nlod = kDefaultDimensions.nlod;
}

// Values are scaled, rounded and clamped: "0.125" in hundredths is 12.5 and becomes 13, "-0,125"
// becomes -13, and "400" would be 40000 but stops at 32000. Point and comma are both read under
// either separator. Empty or unreadable text keeps the old value and reports no change, and so
// does "3.5" in an integer field, which is not cut to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFieldRead,
    ::testing::Values(
        ReadCase{"CoordinatePoint", Tenths, '.', "12.5", 0, 125, true},
        ReadCase{"CoordinateCommaUnderPointLocale", Tenths, '.', "12,5", 0, 125, true},
        ReadCase{"CoordinateCommaLocale", Tenths, ',', "12,5", 0, 125, true},
        ReadCase{"CoordinatePointUnderCommaLocale", Tenths, ',', "-12.5", 0, -125, true},
        ReadCase{"CoordinateSameValue", Tenths, '.', "500", 5000, 5000, false},
        ReadCase{"CoordinateEmptyKeeps", Tenths, '.', "", 777, 777, false},
        ReadCase{"CoordinateUnreadableKeeps", Tenths, '.', "12a", 777, 777, false},
        ReadCase{"CoordinateClampedHigh", Tenths, '.', "40000", 0, 320000, true},
        ReadCase{"CoordinateClampedLow", Tenths, '.', "-40000", 0, -320000, true},
        ReadCase{"ForceHalfAwayFromZero", Hundredths, '.', "0.125", 0, 13, true},
        ReadCase{"ForceNegativeHalf", Hundredths, ',', "-0,125", 0, -13, true},
        ReadCase{"ForceClampedHigh", Hundredths, '.', "400", 0, 32000, true},
        ReadCase{"ForceClampedLow", Hundredths, '.', "-400", 0, -32000, true},
        ReadCase{"ForceEmptyKeeps", Hundredths, '.', "", -150, -150, false},
        ReadCase{"PanelNegativeClampedToNone", Panel, '.', "-5", 200, 0, true},
        ReadCase{"PanelClampedHigh", Panel, '.', "1500", 0, 10000, true},
        ReadCase{"PanelComma", Panel, '.', "25,5", 0, 255, true},
        ReadCase{"OffsetClampedLow", Offset, '.', "-400", 0, -3200, true},
        ReadCase{"OffsetTenths", Offset, '.', "-2.5", 0, -25, true},
        ReadCase{"StripIsNoReal", Strip, '.', "3.5", 40, 40, false},
        ReadCase{"StripClamped", Strip, '.', "300", 40, 250, true},
        ReadCase{"LoadConditionRaisedToThree", LoadCondition, '.', "1", 4, 3, true},
        ReadCase{"LoadConditionCappedAtTheUserConditions", LoadCondition, '.', "9", 3, 5, true}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// ShowTenths drops a zero decimal, so 5000 gives "500" and 125 gives "12.5". ShowTenthsFixed keeps
// its one decimal and ShowHundredths its two, even for zero.
TEST(TemplateFieldShow, ShowsEachFieldInItsUnit) {
  {
    SeparatorScope scope('.');
    EXPECT_EQ(ShowTenths(5000), "500");
    EXPECT_EQ(ShowTenths(125), "12.5");
    EXPECT_EQ(ShowTenths(-1234), "-123.4");
    EXPECT_EQ(ShowHundredths(-150), "-1.50");
    EXPECT_EQ(ShowHundredths(0), "0.00");
    EXPECT_EQ(ShowTenthsFixed(255), "25.5");
    EXPECT_EQ(ShowTenthsFixed(0), "0.0");
    EXPECT_EQ(ShowInteger(-32000), "-32000");
  }
  // The braces above end the scope for the point before this one for the comma begins.
  SeparatorScope scope(',');
  EXPECT_EQ(ShowTenths(125), "12,5");
  EXPECT_EQ(ShowHundredths(12345), "123,45");
}

// ---- the orientation ("alfa") ---------------------------------------------------------------

struct OrientationCase {
  const char* name;
  // The state before reading. The angle is in tenths of a degree: 450 is 45 degrees.
  int16_t mode, angle;
  const char* text;
  int16_t newMode, newAngle;
  bool changed;
};

std::ostream& operator<<(std::ostream& os, const OrientationCase& c) { return os << c.name; }

class Orientation : public ::testing::TestWithParam<OrientationCase> {};

// Mode and angle are separate outputs: a letter sets the mode and leaves the angle alone, while a
// number sets the angle and changes the mode only if it was a letter's mode.
TEST_P(Orientation, ReadsModeAndAngle) {
  const OrientationCase& c = GetParam();
  int16_t mode = c.mode, angle = c.angle;
  EXPECT_EQ(ReadOrientation(mode, angle, c.text), c.changed);
  EXPECT_EQ(mode, c.newMode);
  EXPECT_EQ(angle, c.newAngle);
}

// The first x or y found in the text decides, even after other letters. A number turns mode 0 into
// 2 but leaves 3 as it is. Full turns are dropped only when the tenths do not fit 16 bits: "3000"
// stays 30000, while "-3500" is -35000 and loses nine turns of 3600 to give -2600. "5000" is
// clamped first; without that its 50000 tenths would leave 3200 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Orientation,
    ::testing::Values(OrientationCase{"YGivesModeOne", 2, 450, "y", 1, 450, true},
                      OrientationCase{"TextWithYGivesModeOne", 3, 900, "asse y", 1, 900, true},
                      OrientationCase{"FirstLetterDecides", 2, 0, "yx", 1, 0, true},
                      OrientationCase{"XGivesModeZero", 1, 900, "xy", 0, 900, true},
                      OrientationCase{"SameModeNoChange", 0, 0, "x", 0, 0, false},
                      OrientationCase{"NumberGivesModeTwo", 0, 0, "45", 2, 450, true},
                      OrientationCase{"NumberKeepsAFreeAngleMode", 3, 900, "45", 3, 450, true},
                      OrientationCase{"DecimalDegrees", 2, 0, "12,5", 2, 125, true},
                      OrientationCase{"EmptyKeeps", 0, 900, "", 0, 900, false},
                      OrientationCase{"UnreadableKeeps", 2, 450, "abc", 2, 450, false},
                      OrientationCase{"TenthsFitting16Bits", 2, 0, "3000", 2, 30000, true},
                      OrientationCase{"FullTurnsDropped", 2, 100, "3600", 2, 0, true},
                      OrientationCase{"ClampedThenTurnsDropped", 2, 100, "5000", 2, 0, true},
                      OrientationCase{"NegativeTurnsDropped", 2, 0, "-3500", 2, -2600, true}),
    [](const ::testing::TestParamInfo<OrientationCase>& info) { return std::string(info.param.name); });

// Modes 0 and 1 ignore the angle. The others show whole degrees cut toward zero, so 455 and -455
// give "45" and "-45", and the tenths are not visible in the text.
TEST(OrientationShow, LettersForTheFrameModesDegreesOtherwise) {
  EXPECT_EQ(ShowOrientation(0, 900), "x");
  EXPECT_EQ(ShowOrientation(1, 0), "y");
  EXPECT_EQ(ShowOrientation(2, 450), "45");
  EXPECT_EQ(ShowOrientation(3, 455), "45");
  EXPECT_EQ(ShowOrientation(2, -455), "-45");
}

// The ranking is none, analysis settings, model, structure. The two mixed calls with model and
// structure show that the order of the arguments does not matter.
TEST(InvalidationCombination, StructureOverModelOverSettings) {
  EXPECT_EQ(StrongerInvalidation(InvalidationNone, InvalidationAnalysisSettings), InvalidationAnalysisSettings);
  EXPECT_EQ(StrongerInvalidation(InvalidationAnalysisSettings, InvalidationModel), InvalidationModel);
  EXPECT_EQ(StrongerInvalidation(InvalidationStructure, InvalidationModel), InvalidationStructure);
  EXPECT_EQ(StrongerInvalidation(InvalidationModel, InvalidationStructure), InvalidationStructure);
  EXPECT_EQ(StrongerInvalidation(InvalidationModel, InvalidationNone), InvalidationModel);
}

// ---- applying templates ------------------------------------------------------------------------

class ApplyTemplate : public FreshBuildingTest {
 protected:
  // The plan is laid on the fresh building before the section shapes are changed. Records name
  // sections from 1 and the tables count from 0, so section 3 is entry 2; 0 stands for no section.
  void SetUp() override {
    FreshBuildingTest::SetUp();
    MakeSquarePlan();
    // Column section 1 circular, 2 a T; beam section 3 a T with the flanges
    // at the top, 4 a circle.
    ColumnSectionTable[0].forma = SectionCircular;
    ColumnSectionTable[1].forma = SectionTUpright;
    BeamSectionTable[2].forma = SectionTUpright;
    BeamSectionTable[3].forma = SectionCircular;
  }
};

// With no flag set nothing is copied, although four fields differ. The single orientation flag
// carries both ot and alfa. A level is reported only for a real change, so applying the same
// template twice gives none the second time.
TEST_F(ApplyTemplate, ColumnLineCopiesOnlyTheCheckedFields) {
  ColumnLineRecord line = kDefaultColumnLines[1];
  ColumnLineRecord source = line;
  source.xf = 1234;
  source.yf = 999;
  source.ot = 1;
  source.alfa = 450;
  ColumnLineApplyFlags flags;
  EXPECT_EQ(ApplyColumnLineTemplate(source, flags, line), InvalidationNone);
  flags.x = true;
  EXPECT_EQ(ApplyColumnLineTemplate(source, flags, line), InvalidationStructure);
  EXPECT_EQ(line.xf, 1234);
  EXPECT_EQ(line.yf, kDefaultColumnLines[1].yf);
  EXPECT_EQ(ApplyColumnLineTemplate(source, flags, line), InvalidationNone) << "nothing left to change";
  flags.orientation = true;
  EXPECT_EQ(ApplyColumnLineTemplate(source, flags, line), InvalidationStructure);
  EXPECT_EQ(line.ot, 1);
  EXPECT_EQ(line.alfa, 450);
}

TEST_F(ApplyTemplate, CircularColumnSectionApplies) {
  ColumnRecord column = LevelColumnTable.At(1, 0);  // section 3
  // With a member of one storey the section change needs only the model level; the cases of
  // ColumnSectionLevelFollowsTheMember show the other counts.
  column.memberStoreys = 1;
  ColumnRecord source = column;
  source.sezione = 1;  // circular
  ColumnApplyFlags flags;
  flags.section = true;
  EXPECT_EQ(ApplyColumnTemplate(source, flags, column), InvalidationModel);
  EXPECT_EQ(column.sezione, 1);
}

// A refused section does not stop the rest of the template. Since it is not applied it adds
// nothing to the level either: the result is that of the two loads alone.
TEST_F(ApplyTemplate, TColumnSectionIsSkippedButTheLoadsApply) {
  ColumnRecord column = LevelColumnTable.At(1, 0);
  ColumnRecord source = column;
  source.sezione = 2;  // a T
  source.fvz = 250;
  source.mpx = -40;
  ColumnApplyFlags flags;
  flags.section = flags.fvz = flags.mpx = true;
  EXPECT_EQ(ApplyColumnTemplate(source, flags, column), InvalidationAnalysisSettings);
  EXPECT_EQ(column.sezione, 3);
  EXPECT_EQ(column.fvz, 250);
  EXPECT_EQ(column.mpx, -40);
}

// Going from section 0 to a section is a structural change. Between two sections the member
// decides: a count of 1 gives the model level, while 2 or 0 gives structure.
TEST_F(ApplyTemplate, ColumnSectionLevelFollowsTheMember) {
  struct {
    int16_t oldSection, memberStoreys;
    InvalidationLevel expected;
  } cases[] = {{0, 0, InvalidationStructure},
               {3, 1, InvalidationModel},
               {3, 2, InvalidationStructure},
               {3, 0, InvalidationStructure}};
  for (const auto& c : cases) {
    // A new copy for each case, since applying the template writes into the record.
    ColumnRecord column = LevelColumnTable.At(1, 0);
    column.sezione = c.oldSection;
    column.memberStoreys = c.memberStoreys;
    ColumnRecord source = column;
    source.sezione = 4;
    source.fpz = 100;  // a load change as well: the section's level wins
    ColumnApplyFlags flags;
    flags.section = flags.fpz = true;
    EXPECT_EQ(ApplyColumnTemplate(source, flags, column), c.expected) << c.oldSection << " " << c.memberStoreys;
    EXPECT_EQ(column.sezione, 4);
  }
}

// The last argument is true for the record of level 0 and false for the one of level 1. Giving a
// type to an empty field is a structural change.
TEST_F(ApplyTemplate, SlabTypeAtTheFoundationLevelMakesARaft) {
  SlabFieldRecord slab = LevelSlabFieldTable.At(0, 0);  // no field at level 0
  SlabFieldRecord source = LevelSlabFieldTable.At(1, 0);
  SlabFieldApplyFlags flags;
  flags.type = true;
  EXPECT_EQ(ApplySlabFieldTemplate(source, flags, slab, true), InvalidationStructure);
  EXPECT_EQ(slab.impalcato, source.impalcato);

  SlabFieldRecord upper = LevelSlabFieldTable.At(1, 0);
  // Raised above the current value so that there is something to change; an equal load would
  // report none.
  source.scv = upper.scv + 100;
  // Clears the type flag left from the first half, so that the load alone determines the level.
  flags = SlabFieldApplyFlags();
  flags.live = true;
  EXPECT_EQ(ApplySlabFieldTemplate(source, flags, upper, false), InvalidationModel);
  EXPECT_EQ(ApplySlabFieldTemplate(source, flags, upper, false), InvalidationNone);
}

// The halves are numbered from 1, so 3 and 4 are the entries 2 and 3 checked below. Writing to
// span 1 must reach them on the same level only, leaving span 2 and level 0 as they were.
TEST_F(ApplyTemplate, LiveLoadOfASplitBeamReachesBothHalves) {
  // Span 1 split by the data check into the generated halves 3 and 4.
  SpanDefinitionTable[0].half1 = 3;
  SpanDefinitionTable[0].half2 = 4;
  SpanRecord source = LevelSpanTable.At(1, 0);
  source.fv = 750;
  source.fp = 999;  // not checked
  BeamApplyFlags flags;
  flags.fv = true;
  EXPECT_EQ(ApplyBeamTemplateAt(source, flags, 1, 0), InvalidationAnalysisSettings);
  EXPECT_EQ(LevelSpanTable.At(1, 0).fv, 750);
  EXPECT_EQ(LevelSpanTable.At(1, 2).fv, 750);
  EXPECT_EQ(LevelSpanTable.At(1, 3).fv, 750);
  EXPECT_NE(LevelSpanTable.At(1, 0).fp, 999);
  EXPECT_NE(LevelSpanTable.At(1, 1).fv, 750) << "another span";
  EXPECT_NE(LevelSpanTable.At(0, 2).fv, 750) << "another level";
}

// At level 0 the section and both offsets are refused together, so the result is none although
// three flags are set. The refusal belongs to the level and not to the template, which applies in
// full at level 1.
TEST_F(ApplyTemplate, BeamAtTheFoundationLevelRefusesTAndCircleAndVerticalOffsets) {
  SpanDefinitionTable[0].lf = 0;
  SpanRecord source = LevelSpanTable.At(0, 0);
  BeamApplyFlags flags;
  flags.section = flags.dvi = flags.dp = true;
  source.dvi = 100;
  source.dp = 1;
  // Section 3 is the T and 4 the circle set up by the fixture.
  for (int16_t refused : {3, 4}) {
    source.sezione = refused;
    EXPECT_EQ(ApplyBeamTemplateAt(source, flags, 0, 0), InvalidationNone) << refused;
  }
  EXPECT_EQ(LevelSpanTable.At(0, 0).dvi, 0);
  EXPECT_EQ(LevelSpanTable.At(0, 0).dp, 0);
  // The same template one level up applies all three.
  EXPECT_EQ(ApplyBeamTemplateAt(source, flags, 1, 0), InvalidationStructure);
  // The source still holds 4, the last value of the loop.
  EXPECT_EQ(LevelSpanTable.At(1, 0).sezione, 4);
  EXPECT_EQ(LevelSpanTable.At(1, 0).dvi, 100);
  // No flag asks for df: applying the offsets sets it.
  EXPECT_EQ(LevelSpanTable.At(1, 0).df, 1) << "offsets as entered";
}

// Tries the first number past the table and a negative one. Both leave the beam with its default
// section and report no change.
TEST_F(ApplyTemplate, BeamSectionOutsideTheTableIsNeverApplied) {
  SpanRecord source = LevelSpanTable.At(1, 0);
  BeamApplyFlags flags;
  flags.section = true;
  for (int16_t bad : {static_cast<int16_t>(Dimensions.nzt + 1), static_cast<int16_t>(-1)}) {
    source.sezione = bad;
    EXPECT_EQ(ApplyBeamTemplateAt(source, flags, 1, 0), InvalidationNone) << bad;
  }
  EXPECT_EQ(LevelSpanTable.At(1, 0).sezione, DefaultBeamRecord(1).sezione);
  EXPECT_EQ(ApplyBeamTemplateAt(source, flags, 1, 99), InvalidationNone) << "no such span";
}

// All four flags are set in every case, so a field equal to the beam's must count for nothing and
// the level comes from the differences alone. Panel 0 to 200 is structural because the panel
// appears, while 150 to 200 only resizes it and needs the model level. A section change depends on
// the member count, and for a count of 0 on whether the beam has a panel.
TEST_F(ApplyTemplate, BeamReportsTheStrongestLevelItsFieldsNeed) {
  struct {
    const char* name;
    int16_t oldPanel, newPanel;
    bool offset, condition, section;
    int16_t memberCount;
    InvalidationLevel expected;
  } cases[] = {
      {"condition alone", 0, 0, false, true, false, 1, InvalidationAnalysisSettings},
      {"offset with condition", 0, 0, true, true, false, 1, InvalidationStructure},
      {"panel appears", 0, 200, false, false, false, 1, InvalidationStructure},
      {"panel resized with condition", 150, 200, false, true, false, 1, InvalidationModel},
      {"panel resized with offset", 150, 200, true, false, false, 1, InvalidationStructure},
      {"section of a one-span member", 0, 0, false, true, true, 1, InvalidationModel},
      {"section of a merged member", 0, 0, false, false, true, 2, InvalidationStructure},
      {"section inside a member, no panel", 0, 0, false, false, true, 0, InvalidationStructure},
      {"section inside a member, with panel", 150, 150, false, false, true, 0, InvalidationModel},
  };
  for (const auto& c : cases) {
    SpanRecord& beam = LevelSpanTable.At(1, 1);
    // The beam is a reference into the table, which the previous case has changed, so it is reset
    // before the case's own values are set.
    beam = DefaultBeamRecord(1);
    beam.pan = c.oldPanel;
    beam.memberCount = c.memberCount;
    SpanRecord source = beam;
    // The source starts as a copy of the beam, so only the fields named by the case can differ.
    source.pan = c.newPanel;
    source.dfj = c.offset ? 50 : 0;
    source.idv = c.condition ? 4 : beam.idv;
    source.sezione = c.section ? 1 : beam.sezione;
    BeamApplyFlags flags;
    flags.pan = flags.dfj = flags.idv = flags.section = true;
    EXPECT_EQ(ApplyBeamTemplateAt(source, flags, 1, 1), c.expected) << c.name;
  }
}

// A record is recognised by its address, not its content: the copy holds the same values but lies
// outside the table and is not found. The indices start at -1 so that the values checked must come
// from the call.
TEST_F(ApplyTemplate, RecordsAreFoundInTheirTables) {
  int level = -1, index = -1;
  EXPECT_TRUE(LocateLevelRecord(LevelSpanTable, &LevelSpanTable.At(1, 3), level, index));
  EXPECT_EQ(level, 1);
  EXPECT_EQ(index, 3);
  SpanRecord outside = LevelSpanTable.At(1, 3);
  EXPECT_FALSE(LocateLevelRecord(LevelSpanTable, &outside, level, index));
}

}  // namespace
