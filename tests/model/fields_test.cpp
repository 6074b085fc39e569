#include "model/fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/separator_scope.h"

namespace {

TEST(FieldHelpers, RoundToIntTakesHalvesAwayFromZero) {
  struct {
    double x;
    int32_t expected;
  } cases[] = {{0.5, 1}, {-0.5, -1}, {1.49, 1}, {-1.49, -1}, {2.5, 3}, {-2.5, -3}, {0.0, 0}, {1e12, INT32_MAX},
               {-1e12, INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
}

TEST(FieldHelpers, NormalizeDecimalSeparatorKeepsTheFirstAndDropsTheRest) {
  struct {
    char separator;
    const char* in;
    const char* out;
  } cases[] = {
      {',', "1.250", "1,250"}, {',', "1.2.5", "1,25 "}, {',', "12,", "12,"},   {'.', "12,", "12."},
      {'.', "1,2,3.4", "1.234  "}, {'.', "42", "42"},   {',', "", ""},
  };
  for (const auto& c : cases) {
    SeparatorScope scope(c.separator);
    std::string text = c.in;
    NormalizeDecimalSeparator(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST(FieldHelpers, IntegerFieldsRefuseWhatIsNoInteger) {
  for (const char* bad : {"abc", "", "1.5", "12a", "-", "99999999999"}) {
    int16_t v = 17;
    EXPECT_FALSE(ParseShortField(v, bad, 0, 100)) << bad;
    EXPECT_FALSE(ParseShortFieldUnclamped(v, bad)) << bad;
    EXPECT_EQ(v, 17) << bad;
  }
}

TEST(FieldHelpers, ParseShortFieldClampsAndReportsChange) {
  int16_t v = 5;
  EXPECT_TRUE(ParseShortField(v, " 12 ", 0, 100));
  EXPECT_EQ(v, 12);
  EXPECT_FALSE(ParseShortField(v, "12", 0, 100));
  EXPECT_TRUE(ParseShortField(v, "500", 0, 100));
  EXPECT_EQ(v, 100);
  EXPECT_FALSE(ParseShortField(v, "101", 0, 100));  // clamps to the stored value: no change
  EXPECT_TRUE(ParseShortField(v, "-7", 0, 100));
  EXPECT_EQ(v, 0);
  // A minimum above the maximum gives the minimum.
  EXPECT_TRUE(ParseShortField(v, "50", 20, 10));
  EXPECT_EQ(v, 20);
}

TEST(FieldHelpers, ShortFieldsSaturateInsteadOfWrapping) {
  int16_t v = 0;
  EXPECT_TRUE(ParseShortFieldUnclamped(v, "40000"));
  EXPECT_EQ(v, 32767);
  EXPECT_TRUE(ParseShortField(v, "-40000", -100000, 100000));
  EXPECT_EQ(v, -32768);
  // Factors up to 1000 stored x 100: 327.68 and above keep the largest value
  // the field holds instead of wrapping to a negative factor.
  for (const char* text : {"327.67", "327.68", "1000"}) {
    v = 0;
    EXPECT_TRUE(ParseScaledShortField(v, text, 0.01, 1000, 100)) << text;
    EXPECT_EQ(v, 32767) << text;
  }
  v = 5;
  EXPECT_TRUE(ParseScaledShortField(v, "0", 0.01, 1000, 100));
  EXPECT_EQ(v, 1);  // a factor is at least 0.01
}

TEST(FieldHelpers, ScaledFieldsClampBeforeScalingAndRoundHalvesAwayFromZero) {
  SeparatorScope scope(',');
  struct {
    const char* text;
    int16_t expected;
  } cases[] = {
      {"-0.004", 0},   // -0.4 - 0.5 truncates to 0
      {"-0,006", -1},  // comma or point alike
      {"-0.005", -1},  // an exact half goes away from zero
      {"0.005", 1},
      {"0.004", 0},
      {"500", 32000},   // clamped to 320 first
      {"-1e3", -32000},
      {"1.2.5", 125},   // extra separators are dropped: 1.25
      {" 2,5 ", 250},
  };
  for (const auto& c : cases) {
    int16_t v = 1234;
    EXPECT_TRUE(ParseScaledShortField(v, c.text, -320, 320, 100)) << c.text;
    EXPECT_EQ(v, c.expected) << c.text;
  }
  int32_t w = 0;
  EXPECT_TRUE(ParseScaledIntField(w, "41.854", 0, 180, 1000));
  EXPECT_EQ(w, 41854);
}

TEST(FieldHelpers, RealFieldsRefuseUnreadableText) {
  for (const char* bad : {"", "abc", "1,2x", ".", "-", "1e", "inf", "nan", "0x10", "1 2"}) {
    int16_t s = 9;
    int32_t i = 9;
    double d = 9.0;
    EXPECT_FALSE(ParseTenthsShortField(s, bad, -100, 100)) << bad;
    EXPECT_FALSE(ParseTenthsIntField(i, bad, -100, 100)) << bad;
    EXPECT_FALSE(ParseRealField(d, bad, -100, 100, 1)) << bad;
    EXPECT_EQ(s, 9);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(d, 9.0);
  }
}

TEST(FieldHelpers, TheSameValueTypedAgainIsNoChange) {
  int16_t tenths = 300;
  EXPECT_FALSE(ParseTenthsShortField(tenths, "30", 0, 100));
  EXPECT_FALSE(ParseTenthsShortField(tenths, "30.04", 0, 100));  // 300.4 rounds to the stored 300
  EXPECT_TRUE(ParseTenthsShortField(tenths, "30.06", 0, 100));
  EXPECT_EQ(tenths, 301);

  double d = 0;
  EXPECT_TRUE(ParseRealField(d, "2.345", 0, 10, 100));
  EXPECT_EQ(d, 2.345 * 100);  // scaled, not rounded
  EXPECT_FALSE(ParseRealField(d, "2.345", 0, 10, 100));
  EXPECT_TRUE(ParseRealField(d, "20", 0, 10, 100));
  EXPECT_EQ(d, 1000.0);
}

TEST(FieldHelpers, StoreIfChangedHelpers) {
  uint8_t b = 1;
  int16_t s = 2;
  int32_t i = 3;
  EXPECT_FALSE(SetByteIfChanged(b, 1));
  EXPECT_TRUE(SetByteIfChanged(b, 0));
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(SetShortIfChanged(s, 2));
  EXPECT_TRUE(SetShortIfChanged(s, -2));
  EXPECT_EQ(StoreShortIfChanged(s, -2), 0);
  EXPECT_EQ(StoreShortIfChanged(s, 4), 1);
  EXPECT_EQ(s, 4);
  EXPECT_FALSE(SetIntIfChanged(i, 3));
  EXPECT_EQ(StoreIntIfChanged(i, 70000), 1);
  EXPECT_EQ(i, 70000);
}

TEST(FieldHelpers, StoreTextIfChangedConvertsComparesAndCuts) {
  // A record field with a guard after it: nothing may be written past the field.
  struct {
    char field[8];
    char guard[4];
  } rec;
  std::memset(&rec, 'G', sizeof rec);
  std::strcpy(rec.field, "30x30");

  EXPECT_EQ(StoreTextIfChanged(rec.field, "30x30"), 0);
  EXPECT_EQ(StoreTextIfChanged(rec.field, "Pi\xC3\xA8"), 1);  // UTF-8 in, Windows-1252 stored
  EXPECT_STREQ(rec.field, "Pi\xE8");
  EXPECT_EQ(StoreTextIfChanged(rec.field, "Pi\xC3\xA8"), 0);

  EXPECT_EQ(StoreTextIfChanged(rec.field, "una sezione lunga"), 1);
  EXPECT_STREQ(rec.field, "una sez");  // cut to 7 characters and the terminator
  EXPECT_EQ(std::memcmp(rec.guard, "GGGG", 4), 0);
  EXPECT_EQ(StoreTextIfChanged(rec.field, "una sezione lunga"), 0);  // the cut text is what is stored

  EXPECT_EQ(StoreTextIfChanged(rec.field, ""), 1);
  EXPECT_STREQ(rec.field, "");

  // A field whose old contents have no terminator is compared within its size only.
  std::memset(rec.field, 'A', sizeof rec.field);
  EXPECT_EQ(StoreTextIfChanged(rec.field, "AAAAAAA"), 1);
  EXPECT_EQ(std::memcmp(rec.guard, "GGGG", 4), 0);
}

TEST(FieldHelpers, ShortLists) {
  const int16_t values[] = {3, 0, 12, -4};
  EXPECT_EQ(FormatShortList(values, 4), "  3  12 ");
  EXPECT_EQ(FormatShortList(values, 0), " ");

  int16_t read[128];
  EXPECT_EQ(ParseNumberList("1 2 2 40", read, 30), 3);
  EXPECT_EQ(read[0], 1);
  EXPECT_EQ(read[1], 2);
  EXPECT_EQ(read[2], 2);

  // A minus separates; so does any other character; runs of any length are safe.
  EXPECT_EQ(ParseNumberList("-5;7,x0000000000000000000009 123456789012345678901234567890", read, 30), 3);
  EXPECT_EQ(read[0], 5);
  EXPECT_EQ(read[1], 7);
  EXPECT_EQ(read[2], 9);

  std::string many;
  for (int i = 0; i < 200; ++i) many += std::to_string(i % 10) + " ";
  EXPECT_EQ(ParseNumberList(many, read, 30), 128);

  int16_t small[3];
  EXPECT_EQ(ParseNumberList("1 2 3 4 5", small, 10), 3);  // never past the array

  EXPECT_TRUE(ContainsShort(values, 4, 12));
  EXPECT_FALSE(ContainsShort(values, 2, 12));
  EXPECT_EQ(IndexOfShort(values, 4, 0), 1);
  EXPECT_EQ(IndexOfShort(values, 4, 7), -1);
}

TEST(FieldHelpers, LevelRangesFromNumbersRangesAndStar) {
  struct {
    const char* text;
    int lo, hi;
    const char* written;
    std::vector<std::pair<int, int>> pairs;
  } cases[] = {
      {"1 .. 3, 5", 0, 10, " 1 .. 3 5", {{1, 3}, {5, 5}}},
      {"2..2", 0, 10, " 2", {{2, 2}}},
      {"4 .. 1", 0, 10, "", {{4, 1}}},          // selects nothing, not written back
      {"0 3", 1, 10, " 1 3", {{1, 1}, {3, 3}}},  // below lo raised to lo
      {"12", 0, 10, "", {{12, 12}}},            // above hi kept, not written back
      {"2 .. 40", 0, 10, " 2 .. 10", {{2, 10}}},  // an upper end above hi is cut to hi
      {"1 .. 3 *", 0, 7, " *", {{0, 7}}},
      {"*", 2, 5, " *", {{2, 5}}},
      {"40000", 0, 50000, " 32000", {{32000, 32000}}},
      {".. 4", 0, 10, " 4", {{4, 4}}},          // nothing to reopen: ignored
      {"1 .. .. 3", 0, 10, " 1 .. 3", {{1, 3}}},
      {"1 ..", 0, 10, " 1", {{1, 1}}},          // an unfinished range keeps its start
      {"", 0, 10, "", {}},
  };
  for (const auto& c : cases) {
    LevelRangeList list;
    EXPECT_EQ(ParseLevelRanges(list, c.text, c.lo, c.hi), c.written) << c.text;
    ASSERT_EQ(list.count, static_cast<int>(c.pairs.size())) << c.text;
    for (size_t i = 0; i < c.pairs.size(); ++i) {
      EXPECT_EQ(list.pairs[i].from, c.pairs[i].first) << c.text;
      EXPECT_EQ(list.pairs[i].to, c.pairs[i].second) << c.text;
    }
  }
}

TEST(FieldHelpers, LevelRangesKeepTheFirst256Pairs) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += std::to_string(i) + " ";
  LevelRangeList list;
  ParseLevelRanges(list, text, 0, 1000);
  EXPECT_EQ(list.count, 256);
  EXPECT_EQ(list.pairs[255].from, 256);
  EXPECT_TRUE(InLevelRanges(list, 256));
  EXPECT_FALSE(InLevelRanges(list, 257));

  // A star anywhere wins, even after more than 256 numbers.
  EXPECT_EQ(ParseLevelRanges(list, text + "*", 0, 9), " *");
  EXPECT_EQ(list.count, 1);
}

TEST(FieldHelpers, InLevelRangesAndFormatting) {
  LevelRangeList list;
  ParseLevelRanges(list, "1..3 7 5..4", 0, 10);
  for (int level : {1, 2, 3, 7}) EXPECT_TRUE(InLevelRanges(list, level)) << level;
  for (int level : {0, 4, 5, 6, 8}) EXPECT_FALSE(InLevelRanges(list, level)) << level;
  EXPECT_EQ(FormatLevelRanges(list, 0, 10), " 1 .. 3 7");
  EXPECT_EQ(FormatLevelRanges(list, 2, 10), " 7");  // pairs outside [lo, hi] are left out of the text
  EXPECT_EQ(list.count, 3);                         // ...but stay in the list
}

}  // namespace

// The parse functions note the limit they stored a value at, so that the
// window can say it; a value within the range, or not read, notes nothing.
TEST(FieldHelpers, TheClampOfTheLastParseIsNoted) {
  struct Case {
    const char* text;
    int side;
    double limit;
  };
  const Case shorts[] = {{"20", +1, 16}, {"1", -1, 2}, {"8", 0, 0}, {"abc", 0, 0}, {"", 0, 0}};
  for (const Case& c : shorts) {
    int16_t v = 4;
    ClearFieldClamp();
    ParseShortField(v, c.text, 2, 16);
    EXPECT_EQ(LastFieldClamp().side, c.side) << c.text;
    EXPECT_EQ(LastFieldClamp().limit, c.limit) << c.text;
  }
  const Case reals[] = {{"3.5", +1, 3.0}, {"0.2", -1, 0.5}, {"1", 0, 0}};
  for (const Case& c : reals) {
    int16_t v = 100;
    ClearFieldClamp();
    ParseScaledShortField(v, c.text, 0.5, 3.0, 100);
    EXPECT_EQ(LastFieldClamp().side, c.side) << c.text;
    EXPECT_DOUBLE_EQ(LastFieldClamp().limit, c.limit) << c.text;
    double d = 0;
    ClearFieldClamp();
    ParseRealField(d, c.text, 0.5, 3.0, 1.0);
    EXPECT_EQ(LastFieldClamp().side, c.side) << c.text;
  }
}
