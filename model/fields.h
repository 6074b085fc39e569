// Text-field helpers: every grid cell and dialog field ends here. A parse
// function reads the text the user typed, clamps it to the field's range (in
// the unit shown), scales it to the stored unit, rounds halves away from
// zero, stores it and says whether the stored value changed, so that the
// caller reports a change only when there is one. An empty or unreadable
// text stores nothing and reports no change. Nothing here throws.
//
// Edited texts arrive as Windows-1252 unless a function says UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The decimal separator of the user interface's locale, '.' until the window
// layer sets it.
extern char DecimalSeparator;

// The nearest integer, halves away from zero (x + 0.5 or x - 0.5, truncated).
// Values beyond the 32-bit range give the nearest 32-bit bound.
int32_t RoundToInt(double x);
// The same whole number as a real, whatever its size, never -0: RoundToInt
// of a value that fits is this.
double RoundHalfAway(double x);
// The integer part, toward zero; beyond the 32-bit range the nearest bound.
int32_t TruncateToInt(double x);
// A sum or product of 32-bit values formed in 64 bits, brought back to the
// nearest 32-bit bound when it lies beyond.
int32_t SaturateToInt(int64_t x);
int16_t SaturateToShort(int64_t x);

// Whether the text reads as a number of the real fields (blanks around it
// allowed, either separator); an empty text is none.
bool IsNumberText(const std::string& text);

// Rewrites the first ',' or '.' as DecimalSeparator and drops every later
// one; when a separator was dropped the text is padded with blanks to its
// old length ("1.2.5" becomes "1,25 " under a comma locale).
void NormalizeDecimalSeparator(std::string& text);

// Integer fields. The text is read as a 32-bit integer (leading and trailing
// blanks allowed); "1.5" is no integer.
bool ParseShortFieldUnclamped(int16_t& dest, const std::string& text);
bool ParseShortField(int16_t& dest, const std::string& text, int min, int max);

// Real fields: clamp the real to [min, max], then store round(value x scale).
bool ParseTenthsShortField(int16_t& dest, const std::string& text, double min, double max);
bool ParseTenthsIntField(int32_t& dest, const std::string& text, double min, double max);
bool ParseScaledShortField(int16_t& dest, const std::string& text, double min, double max, double factor);
bool ParseScaledIntField(int32_t& dest, const std::string& text, double min, double max, double factor);
// Stores value x factor, not rounded.
bool ParseRealField(double& dest, const std::string& text, double min, double max, double factor);

// What the last parse of a field on this thread did to keep a value within
// its range: side +1 when it stored the maximum for a larger value, -1 the
// minimum for a smaller one, 0 when the value was within the range (or not
// read); `limit` is that bound in the unit of the text. The window that
// parsed the field says it, as the grids do.
struct FieldClamp {
  int side = 0;
  double limit = 0.0;
};
FieldClamp LastFieldClamp();
void ClearFieldClamp();

// Values already converted: store when different; true (1) when stored.
bool SetByteIfChanged(uint8_t& dest, uint8_t value);
bool SetShortIfChanged(int16_t& dest, int16_t value);
bool SetIntIfChanged(int32_t& dest, int32_t value);
int StoreShortIfChanged(int16_t& dest, int16_t value);
int StoreIntIfChanged(int32_t& dest, int32_t value);

// Converts `utf8Text` (as the window hands it over) to Windows-1252, cut to
// capacity - 1 bytes; when it differs from the zero-terminated contents of
// the buffer, copies it in with its terminator and returns 1, else 0.
int StoreTextIfChanged(char* buffer, size_t capacity, std::string_view utf8Text);
template <size_t N>
inline int StoreTextIfChanged(char (&buffer)[N], std::string_view utf8Text) {
  return StoreTextIfChanged(buffer, N, utf8Text);
}

// Copies a name of the default tables into a fixed field, cut to N - 1
// bytes and padded with zeros.
template <size_t N>
constexpr void SetName(char (&dst)[N], const char* src) {
  size_t i = 0;
  for (; src[i] != '\0' && i + 1 < N; ++i) dst[i] = src[i];
  for (; i < N; ++i) dst[i] = '\0';
}

// Short number lists (vertex lists of slab zones).
//
// "  v1  v2 ... " for every value above 0, with one final blank; {} gives " ".
std::string FormatShortList(const int16_t* values, int count);
// Reads every run of digits as a number; numbers in [0, max] are kept, larger
// ones dropped; any other character separates (so no negative numbers). Keeps
// at most 128 numbers and at most `capacity`. Returns the count kept.
int ParseNumberList(std::string_view text, int16_t* values, int capacity, int max);
template <size_t N>
inline int ParseNumberList(std::string_view text, int16_t (&values)[N], int max) {
  return ParseNumberList(text, values, static_cast<int>(N), max);
}
bool ContainsShort(const int16_t* values, int count, int16_t value);
int IndexOfShort(const int16_t* values, int count, int16_t value);

// A selection of levels (or of item numbers): inclusive (from, to) pairs; a
// pair with from > to selects nothing. Values never exceed 32000.
enum { kLevelRangePairs = 256, kLevelRangeMaxValue = 32000 };
struct LevelRange {
  int16_t from;
  int16_t to;
};
struct LevelRangeList {
  LevelRange pairs[kLevelRangePairs];
  int32_t count;
};

// Fills the list from a text of numbers, "a .. b" ranges and "*" (every value
// from lo to hi) and returns the list written back by FormatLevelRanges; a
// text with "*" anywhere gives " *".
std::string ParseLevelRanges(LevelRangeList& list, std::string_view text, int lo, int hi);
// " a .. b c" for the pairs that lie inside [lo, hi].
std::string FormatLevelRanges(const LevelRangeList& list, int lo, int hi);
bool InLevelRanges(const LevelRangeList& list, int level);
