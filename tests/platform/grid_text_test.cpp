// The grids' text helpers: numbers as the user types them, the roundings of
// edited values and the text forms of a saved table.
#include "platform/grid_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

TEST(GridText, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  struct Case {
    double x;
    int32_t want;
  };
  const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {1e12, std::numeric_limits<int32_t>::max()},
                        {-1e12, std::numeric_limits<int32_t>::min()}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.want) << c.x;
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(GridText, ATypedNumberTakesEitherSeparatorAndNothingElse) {
  double v = 0;
  EXPECT_TRUE(ReadTypedNumber(" 12,5 ", v));
  EXPECT_DOUBLE_EQ(v, 12.5);
  EXPECT_TRUE(ReadTypedNumber("-3.25e1", v));
  EXPECT_DOUBLE_EQ(v, -32.5);
  for (const char* bad : {"", "  ", "1.2.3", "1,2.3", "abc", "inf", "0x10", "12 cm", "nan"})
    EXPECT_FALSE(ReadTypedNumber(bad, v)) << bad;
}

TEST(GridText, TheSavedFormsOfACell) {
  EXPECT_EQ(OneLine("a\r\nb\nc\rd"), "a|b|c|d");
  EXPECT_EQ(EscapeMarkup("<a & \"b\">"), "&lt;a &amp; &quot;b&quot;&gt;");
  std::u16string u;
  AppendUtf16(u, "a\xC3\xA0\xE2\x82\xAC\xF0\x9F\x98\x80");  // a, a-grave, euro, a character beyond 16 bits
  EXPECT_EQ(u, std::u16string(u"a\u00E0\u20AC\U0001F600"));
  EXPECT_EQ(TrimBlanks(" \t x y \r\n"), "x y");
  EXPECT_EQ(LowerAscii("AbC\xC0"), "abc\xC0");
  const char field[6] = {'a', 'b', '\0', 'z', 'z', 'z'};
  EXPECT_EQ(FieldText(field), "ab");
  EXPECT_DOUBLE_EQ(RoundToDecimals(1.25, 1), 1.3);  // half away from zero
  EXPECT_DOUBLE_EQ(RoundToDecimals(-2.5, 0), -3.0);
  EXPECT_EQ(SaturateInt32(-7.9), -7);
}
