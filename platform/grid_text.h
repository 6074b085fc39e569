// Text helpers of the data grids that need no window: numbers as the user
// types them, roundings of edited values, and the text forms a grid's table
// is saved in (UTF-16, HTML, XML).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A real as an int32_t, truncated toward zero and saturated; NaN gives 0.
int32_t SaturateInt32(double v);

// The text without the blanks, tabs and line ends around it.
std::string TrimBlanks(const std::string& s);

// A number as the user types it: either separator, an optional sign and
// exponent, nothing else ("inf" and hexadecimal forms are refused).
bool ReadTypedNumber(const std::string& text, double& value);

// ASCII letters in lower case; other bytes as they are.
std::string LowerAscii(std::string s);

// Half away from zero at `decimals` places.
double RoundToDecimals(double v, int decimals);

// Half to even (banker's rounding), saturated to int32_t; NaN gives 0.
int32_t RoundHalfEven(double x);

// The text of a fixed char field: up to its NUL, at most `capacity` bytes.
std::string FieldText(const char* field, size_t capacity);
template <size_t N>
inline std::string FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}

// Appends UTF-8 text as UTF-16 code units.
void AppendUtf16(std::u16string& out, const std::string& utf8);

// The text with &, <, > and " written as markup entities.
std::string EscapeMarkup(const std::string& utf8);

// The lines of a multi-line cell joined by "|".
std::string OneLine(const std::string& s);
