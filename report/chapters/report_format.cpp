#include "report/chapters/report_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/fields.h"
#include "platform/strings.h"

std::string ReportFixed(double value, int precision, int decimals) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  char buffer[64];
  // The value rounded to `precision` significant digits, in exponent form.
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
  const double rounded = std::strtod(buffer, nullptr);
  const int exponent = rounded == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
  std::string text;
  if (exponent >= precision) {
    // More integer digits than the precision: d.ddddE+NN.
    std::string mantissa(buffer, std::string(buffer).find('e'));
    const std::string exp = std::string(buffer).substr(std::string(buffer).find('e') + 1);
    const int e = std::atoi(exp.c_str());
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    text = mantissa + tail;
  } else {
    // Digits beyond the precision are zeros: print the rounded value with
    // only as many decimals as the precision leaves, then pad.
    const int significantDecimals = std::max(0, precision - 1 - exponent);
    const int shown = std::min(decimals, significantDecimals);
    std::snprintf(buffer, sizeof buffer, "%.*f", shown, rounded);
    text = buffer;
    if (decimals > shown) {
      if (shown == 0) text += '.';
      text.append(static_cast<size_t>(decimals - shown), '0');
    }
    // No sign on a value that rounds to zero.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  }
  for (char& c : text)
    if (c == '.') c = DecimalSeparator;
  return text;
}

std::string LimitStateName(int s, bool longName) {
  if (s < 0 || s > 9) return std::string();
  std::string name = LoadResString((longName ? 10340 : 10330) + s);
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 128)
      c = static_cast<char>(std::tolower(u));
    else if ((u >= 0xC0 && u <= 0xDE && u != 0xD7))  // Windows-1252 accented capitals
      c = static_cast<char>(u + 0x20);
  }
  return name;
}

std::string NameByCode(const std::vector<std::string>& list, int code) {
  if (code < 0 || code >= static_cast<int>(list.size())) return std::string();
  return list[static_cast<size_t>(code)];
}
