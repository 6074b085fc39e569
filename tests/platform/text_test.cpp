/*
 * Checks conversion between Windows-1252 and UTF-8 in both directions, and number formatting and
 * parsing that must keep the decimal point under a comma locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/text.h"

TEST(Cp1252, AccentsAndEuroRoundTrip) {
  const std::string cp = "Capacit\xE0 \x80 \x96 \xC8";
  const std::string utf8 = Cp1252ToUtf8(cp);
  EXPECT_EQ(utf8, "Capacit\xC3\xA0 \xE2\x82\xAC \xE2\x80\x93 \xC3\x88");
  EXPECT_EQ(Utf8ToCp1252(utf8), cp);
}

TEST(Cp1252, EveryByteRoundTrips) {
  std::string all;
  // Starts at 1, leaving out the zero byte; the codes Windows-1252 leaves undefined, such as 0x81,
  // must come back too.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, UnmappableAndMalformed) {
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");           // a CJK character
  EXPECT_EQ(Utf8ToCp1252("a\xE8z"), "a\xE8z");             // already Windows-1252
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");        // outside the BMP
}

TEST(CLocaleNumbers, IgnoreTheProcessLocale) {
  const char* it = std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
  if (!it) it = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(FormatC("%.2f %d %s", 3.14159, -7, "x"), "3.14 -7 x");
  double v = 0;
  size_t used = 0;
  ASSERT_TRUE(ParseDoubleC("  12.5cm", v, &used));
  EXPECT_DOUBLE_EQ(v, 12.5);
  // Two blanks plus the four characters of 12.5: skipped blanks count, the unit does not.
  EXPECT_EQ(used, 6u);
  EXPECT_FALSE(ParseDoubleC("abc", v));
  std::setlocale(LC_NUMERIC, "C");
}
