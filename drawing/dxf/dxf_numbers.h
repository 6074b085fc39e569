// Real numbers as the DXF files write them, always with "." as the decimal
// separator whatever the process locale is. They are the texts printf gives
// in the C locale ("%.*e", "%.*f", "%.15g"), made here by integer arithmetic
// on the decimal digits of the value, without printf or the locale: a DXF
// sheet writes tens of thousands of them.
#pragma once

#include <string>

// Room enough for any text of the formatters below (with at most 15
// decimals).
constexpr int kDxfRealChars = 48;

// Fixed-point form: the value rounded to `precision` significant digits and
// written with `digits` decimals ("75.000000", "33.690100"); a value with
// more integer digits than the precision is written in the general
// scientific form ("1.23457E12"). A negative value that shows as zero is
// written without its sign; a value that is not finite as "0".
std::string FormatFixedReal(double value, int precision, int digits);
// The same text written at `out` (room for kDxfRealChars characters, with
// 1 <= precision <= 17 and 0 <= digits <= 15); returns its end.
char* WriteFixedReal(char* out, double value, int precision, int digits);
// A real with six decimals, as the DXF header and entities write them.
inline std::string Real6(double value) { return FormatFixedReal(value, 6, 6); }

// General form: the shortest text of at most 15 significant digits, no
// decimals when the value is whole ("210", "148.5"); scientific from 1E15 up
// or below 1E-5 ("1E20", "1.5E-7").
std::string FormatGeneralReal(double value);
