#include "drawing/dxf/dxf_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text.h"

namespace {

// "d.dddE[-]x" from the mantissa and exponent of printf's %e, trailing zeros
// of the mantissa dropped, no "+" and no leading zeros in the exponent.
std::string Scientific(double value, int significant) {
  const std::string e = FormatC("%.*E", significant - 1, value);
  const size_t at = e.find('E');
  std::string mantissa = e.substr(0, at);
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  const int exponent = std::atoi(e.c_str() + at + 1);
  return mantissa + "E" + std::to_string(exponent);
}

}  // namespace

std::string FormatFixedReal(double value, int precision, int digits) {
  if (!std::isfinite(value)) return "0";
  if (precision < 1) precision = 1;
  if (value == 0.0) return FormatC("%.*f", digits, 0.0);
  // Round to the significant digits first, then lay out the decimals.
  const std::string e = FormatC("%.*e", precision - 1, value);
  const int exponent = std::atoi(e.c_str() + e.find('e') + 1);
  if (exponent + 1 > precision) return Scientific(value, precision);
  double rounded = 0.0;
  ParseDoubleC(e, rounded);
  std::string out = FormatC("%.*f", digits, rounded);
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string FormatGeneralReal(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0.0) return "0";
  const double a = std::fabs(value);
  if (a >= 1e15 || a < 1e-5) return Scientific(value, 15);
  std::string out = FormatC("%.15g", value);
  if (out.find('e') != std::string::npos) return Scientific(value, 15);
  return out;
}
