#include "report/chapters/report_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/fields.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "platform/strings.h"

namespace {

// The largest value field P/D holds, P nines and D decimal nines, with the
// failure mark: what a value beyond the field prints as.
std::string BeyondTheField(bool negative, int precision, int decimals) {
  std::string text = (negative ? "-" : "") + std::string(static_cast<size_t>(precision), '9');
  if (decimals > 0) text += DecimalSeparator + std::string(static_cast<size_t>(decimals), '9');
  return text + "!";
}

}  // namespace

std::string ReportFixed(double value, int precision, int decimals) {
  precision = std::clamp(precision, 1, 18);
  decimals = std::clamp(decimals, 0, 18);
  // A value that is no number fills the field with "*"; an infinite one is
  // beyond any field.
  if (std::isnan(value)) return std::string(static_cast<size_t>(precision + (decimals > 0 ? decimals + 1 : 0)), '*');
  if (std::isinf(value)) return BeyondTheField(value < 0, precision, decimals);
  // The value's significant digits and its exponent: the first `precision`
  // for the exponent form, otherwise fifteen, the digits a double holds for
  // sure, so that the one rounding below is made on the value as it reads
  // (2.675 is 2.675, not 2.67499999...).
  const auto decimalDigits = [&](int count, std::string& digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, std::fabs(value));
    digits.clear();
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
      if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
    return *p == 'e' ? std::atoi(p + 1) : 0;
  };
  std::string digits;
  int exponent = decimalDigits(precision, digits);
  if (exponent + 1 <= precision) exponent = decimalDigits(15, digits);
  const bool negative = value < 0;
  if (digits.find_first_not_of('0') == std::string::npos) exponent = 0;
  std::string text;
  if (exponent + 1 > precision) {
    // More integer digits than the field holds (the float formatting would
    // turn to the exponent form): the field's largest, marked.
    return BeyondTheField(negative, precision, decimals);
  } else {
    // The digits up to `decimals` decimals, rounded once, half away from
    // zero.
    const int kept = exponent + 1 + decimals;  // digits from the first one to the last decimal
    std::string d;
    if (kept >= static_cast<int>(digits.size())) {
      d = digits + std::string(static_cast<size_t>(kept) - digits.size(), '0');
    } else if (kept < 0) {
      d = std::string();
    } else {
      d = digits.substr(0, static_cast<size_t>(kept));
      if (digits[static_cast<size_t>(kept)] >= '5') {
        int i = kept - 1;
        for (; i >= 0 && d[static_cast<size_t>(i)] == '9'; --i) d[static_cast<size_t>(i)] = '0';
        if (i >= 0)
          ++d[static_cast<size_t>(i)];
        else
          d.insert(d.begin(), '1');
      }
    }
    // d now holds the number times 10^decimals; put the point in.
    if (static_cast<int>(d.size()) < decimals + 1) d.insert(0, static_cast<size_t>(decimals + 1) - d.size(), '0');
    std::string integer = d.substr(0, d.size() - static_cast<size_t>(decimals));
    const size_t nonZero = integer.find_first_not_of('0');
    integer = nonZero == std::string::npos ? "0" : integer.substr(nonZero);
    text = integer;
    if (decimals > 0) text += "." + d.substr(d.size() - static_cast<size_t>(decimals));
    // No sign on a value that rounds to zero.
    if (negative && text.find_first_not_of("0.") != std::string::npos) text.insert(0, "-");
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

std::string ReportActionName(int slot) {
  const int n = Dimensions.nlod;
  if (slot == n) return "Sismica";
  if (slot == n + 1) return "Nonlineare per S.L. ultimo sismico";
  if (slot == n + 2) return "Nonlineare per S.L. ultimo non sismico";
  if (slot < 0 || slot >= n || slot >= LoadConditionTable.Capacity()) return std::string();
  const std::string name = LoadConditionName(LoadConditionTable[slot]);
  return slot >= 2 ? "Variabile " + name : name;
}
