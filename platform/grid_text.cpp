/*
 * Converts between cell text and values without keeping state, so the functions can be called in
 * any order. Typed input is trimmed, has its separator unified and passes a strict character check
 * before a value is handed back. RoundHalfEven ends in SaturateInt32, so both clamp out-of-range
 * results alike.
 */
#include "platform/grid_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text.h"

int32_t SaturateInt32(double v) {
  if (!(v == v)) return 0;
  // Both limits are tested before the cast, because converting a double outside the int32_t range
  // is undefined behaviour.
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

std::string TrimBlanks(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
  return s.substr(a, b - a);
}

bool ReadTypedNumber(const std::string& text, double& value) {
  std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  for (char& c : t)
    if (c == ',') c = '.';
  // Commas are already points here, so a grouped number such as 1.234,5 has two and is refused;
  // value is written only on success.
  if (std::count(t.begin(), t.end(), '.') > 1) return false;
  size_t used = 0;
  double v = 0.0;
  if (!ParseDoubleC(t, v, &used) || used != t.size() || !std::isfinite(v)) return false;
  // ParseDoubleC accepts forms ("inf", hexadecimal) that no user types.
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) return false;
  value = v;
  return true;
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

double RoundToDecimals(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}

void AppendUtf16(std::u16string& out, const std::string& utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = c;
    size_t n = 1;
    if (c >= 0xF0 && i + 3 < utf8.size()) {
      cp = ((c & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) | (utf8[i + 3] & 0x3Fu);
      n = 4;
    } else if (c >= 0xE0 && i + 2 < utf8.size()) {
      cp = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
      n = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      cp = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
      n = 2;
    }
    i += n;
    if (cp >= 0x10000) {
      // Code points above the basic plane need a surrogate pair: U+1F600 less 0x10000 is 0xF600,
      // giving 0xD83D then 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
}

std::string EscapeMarkup(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string OneLine(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      // Skipping the LF after a CR makes the pair one line end, so it yields a single bar.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += '|';
    } else if (s[i] == '\n') {
      out += '|';
    } else {
      out += s[i];
    }
  }
  return out;
}

int32_t RoundHalfEven(double x) {
  if (!(x == x)) return 0;
  const double f = std::floor(x);
  const double diff = x - f;
  double r;
  // Since floor goes down for negatives too, -2.5 gives f = -3 and diff 0.5; -3 is odd, so the tie
  // goes to -2.
  if (diff > 0.5)
    r = f + 1.0;
  else if (diff < 0.5)
    r = f;
  else
    r = std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
  return SaturateInt32(r);
}

std::string FieldText(const char* field, size_t capacity) {
  // The capacity test comes first, so a field filled without a NUL is not read past its end.
  size_t n = 0;
  while (n < capacity && field[n] != '\0') ++n;
  return std::string(field, n);
}

