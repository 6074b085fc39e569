/*
 * Turns typed text into stored field values and reports whether the stored value changed. Numeric
 * text goes through ReadInteger or ReadReal, then is held to its limits, scaled where the field
 * has a factor, saturated to the stored type and compared with the old value. ClampReal leaves a
 * per-thread note of the bound it applied, which LastFieldClamp returns; a value within range
 * leaves an earlier note standing, so ClearFieldClamp belongs before the parse being asked about.
 * The list and level functions scan digit runs instead, treating other characters as separators,
 * and write selections back as text.
 */
#include "model/fields.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/text.h"

char DecimalSeparator = '.';

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without leading and trailing blanks.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

template <class T>
T Saturate(double v) {
  // Only a NaN differs from itself. It becomes 0 here because both comparisons below would be
  // false and converting it to an integer is undefined.
  if (!(v == v)) return 0;
  // The bounds are tested before the cast, since casting a double outside the range of T is
  // undefined. What reaches the cast loses its fraction toward zero, so callers round first.
  if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

template <class T>
T SaturateInt(int64_t v) {
  if (v < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
  if (v > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

// A 32-bit integer: optional blanks, sign, digits, optional blanks.
bool ReadInteger(const std::string& text, int32_t& value) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // A blank text or a lone sign ends here.
  if (s.empty()) return false;
  int64_t v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
    // The extra 1 admits 2147483648, the magnitude of the lowest 32-bit value; the sign is applied
    // afterwards, so "-2147483648" passes and "2147483648" fails the range test below. Stopping
    // inside the loop also keeps v far from 64-bit overflow, however many digits follow.
    if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// A real number in the user interface's notation: the separators are
// normalised first, then the text must be a plain decimal number (sign,
// digits with one separator, optional exponent), blanks around it allowed.
bool ReadReal(const std::string& text, double& value) {
  std::string s = text;
  // Works on the copy, and before Trim, because a dropped separator leaves blanks at the end that
  // Trim must remove.
  NormalizeDecimalSeparator(s);
  std::string_view t = Trim(s);
  // Rebuilt with '.' whatever DecimalSeparator is, because ParseDoubleC reads the C notation.
  std::string c;  // C-locale copy
  size_t i = 0, digits = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
  while (i < t.size() && IsDigit(t[i])) c += t[i++], ++digits;
  if (i < t.size() && t[i] == DecimalSeparator) {
    c += '.';
    ++i;
    while (i < t.size() && IsDigit(t[i])) c += t[i++], ++digits;
  }
  // Digits on either side of the separator count together, so ".5" and "5." are numbers and "." is
  // not.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    c += t[i++];
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
    size_t expDigits = 0;
    while (i < t.size() && IsDigit(t[i])) c += t[i++], ++expDigits;
    if (expDigits == 0) return false;
  }
  // Anything left over refuses the whole text: "1.5 m" is not read as 1.5.
  if (i != t.size()) return false;
  double v = 0.0;
  if (!ParseDoubleC(c, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

bool IsNumberText(const std::string& text) {
  double v = 0.0;
  return ReadReal(text, v);
}

namespace {

thread_local FieldClamp lastClamp;

void NoteClamp(int side, double limit) {
  lastClamp.side = side;
  lastClamp.limit = limit;
}

// With min <= max at most one test applies. If the bounds are crossed, min wins, because it is
// tested last on the value already lowered to max.
double ClampReal(double v, double min, double max) {
  if (v > max) {
    NoteClamp(+1, max);
    v = max;
  }
  if (v < min) {
    NoteClamp(-1, min);
    v = min;
  }
  return v;
}

// round(v x factor): the halves go away from zero, the sign taken from v.
double ScaleAndRound(double v, double factor) {
  const double p = v * factor;
  // The half is added before truncation: 0.25 x 10 = 2.5 gives 3, and -0.25 gives -3. The sign of
  // v stands for that of the product, which requires a factor that is not negative.
  return std::trunc(v > 0 ? p + 0.5 : p - 0.5);
}

template <class T>
bool ParseScaled(T& dest, const std::string& text, double min, double max, double factor) {
  if (text.empty()) return false;
  double v;
  if (!ReadReal(text, v)) return false;
  // Clamped before scaling because min and max are in the unit shown: "12.34" with max 10 and
  // factor 10 stores 100 and notes the limit 10. If the scaled value still exceeds T, Saturate
  // holds it without a note.
  v = ClampReal(v, min, max);
  const T stored = Saturate<T>(ScaleAndRound(v, factor));
  const T old = dest;
  dest = stored;
  // Compares stored units, so typing "1.24" over a stored 12 with factor 10 is no change.
  return stored != old;
}

}  // namespace

FieldClamp LastFieldClamp() { return lastClamp; }

void ClearFieldClamp() { lastClamp = FieldClamp(); }

// + 0.0 makes a -0 (of -0.5 < x <= 0) a 0.
double RoundHalfAway(double x) { return std::trunc(x > 0 ? x + 0.5 : x - 0.5) + 0.0; }

int32_t RoundToInt(double x) { return Saturate<int32_t>(RoundHalfAway(x)); }

int32_t TruncateToInt(double x) { return Saturate<int32_t>(std::trunc(x)); }

int32_t SaturateToInt(int64_t x) { return SaturateInt<int32_t>(x); }

int16_t SaturateToShort(int64_t x) { return SaturateInt<int16_t>(x); }

void NormalizeDecimalSeparator(std::string& text) {
  size_t write = 0;
  bool seen = false, dropped = false;
  // Compacts in place: write never passes read, so no character is overwritten before it is read.
  for (size_t read = 0; read < text.size(); ++read) {
    const char c = text[read];
    if (c == ',' || c == '.') {
      if (seen) {
        dropped = true;
        continue;
      }
      seen = true;
      text[write++] = DecimalSeparator;
    } else {
      text[write++] = c;
    }
  }
  // For "1.2.5" the loop ends with write at 4, and the fifth place is blanked; otherwise the old
  // last character would appear twice.
  if (dropped)
    for (size_t i = write; i < text.size(); ++i) text[i] = ' ';
}

bool ParseShortFieldUnclamped(int16_t& dest, const std::string& text) {
  if (text.empty()) return false;
  int32_t v;
  if (!ReadInteger(text, v)) return false;
  const int16_t old = dest;
  // Saturation is the only limit here: "40000" stores 32767, and no clamp is noted.
  dest = SaturateInt<int16_t>(v);
  return dest != old;
}

bool ParseShortField(int16_t& dest, const std::string& text, int min, int max) {
  if (text.empty()) return false;
  int32_t v;
  if (!ReadInteger(text, v)) return false;
  v = static_cast<int32_t>(ClampReal(v, min, max));  // integers: exact in a double
  const int16_t old = dest;
  dest = SaturateInt<int16_t>(v);
  return dest != old;
}

bool ParseTenthsShortField(int16_t& dest, const std::string& text, double min, double max) {
  return ParseScaled(dest, text, min, max, 10.0);
}

bool ParseTenthsIntField(int32_t& dest, const std::string& text, double min, double max) {
  return ParseScaled(dest, text, min, max, 10.0);
}

bool ParseScaledShortField(int16_t& dest, const std::string& text, double min, double max, double factor) {
  return ParseScaled(dest, text, min, max, factor);
}

bool ParseScaledIntField(int32_t& dest, const std::string& text, double min, double max, double factor) {
  return ParseScaled(dest, text, min, max, factor);
}

bool ParseRealField(double& dest, const std::string& text, double min, double max, double factor) {
  if (text.empty()) return false;
  double v;
  if (!ReadReal(text, v)) return false;
  const double stored = ClampReal(v, min, max) * factor;
  const double old = dest;
  dest = stored;
  return stored != old;
}

bool SetByteIfChanged(uint8_t& dest, uint8_t value) {
  if (dest == value) return false;
  dest = value;
  return true;
}

bool SetShortIfChanged(int16_t& dest, int16_t value) {
  if (dest == value) return false;
  dest = value;
  return true;
}

bool SetIntIfChanged(int32_t& dest, int32_t value) {
  if (dest == value) return false;
  dest = value;
  return true;
}

int StoreShortIfChanged(int16_t& dest, int16_t value) { return SetShortIfChanged(dest, value) ? 1 : 0; }

int StoreIntIfChanged(int32_t& dest, int32_t value) { return SetIntIfChanged(dest, value) ? 1 : 0; }

int StoreTextIfChanged(char* buffer, size_t capacity, std::string_view utf8Text) {
  if (!buffer || capacity == 0) return 0;
  std::string text = Utf8ToCp1252(utf8Text);
  // Cut at an embedded zero, as the buffer's contents end there for strnlen; otherwise the same
  // text would count as changed on each call.
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  if (text.size() > capacity - 1) text.resize(capacity - 1);
  // A buffer without a terminator gives capacity, longer than the cut text can be, so it is
  // rewritten with one.
  const size_t oldLength = strnlen(buffer, capacity);
  if (oldLength == text.size() && std::memcmp(buffer, text.data(), text.size()) == 0) return 0;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return 1;
}

std::string FormatShortList(const int16_t* values, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    if (values[i] > 0) out += "  " + std::to_string(values[i]);
  out += ' ';
  return out;
}

namespace {

// Digit runs are read into a wide accumulator that stops growing past this
// bound, so a run of any length stays a number larger than every list value.
constexpr int64_t kDigitRunCap = 1000000000;

void AppendDigit(int64_t& v, char c) {
  // Below the cap v has at most nine digits, so one more step gives at most 9999999999, well
  // within 64 bits.
  if (v < kDigitRunCap) v = v * 10 + (c - '0');
}

}  // namespace

int ParseNumberList(std::string_view text, int16_t* values, int capacity, int max) {
  const int limit = capacity < 128 ? capacity : 128;
  // Capped at the 16-bit maximum so that the cast of a kept number loses nothing.
  const int64_t top = max < std::numeric_limits<int16_t>::max() ? max : std::numeric_limits<int16_t>::max();
  int count = 0;
  int64_t number = 0;
  bool pending = false;
  // The extra pass at i == text.size() acts as a separator and closes a number that ends the text.
  for (size_t i = 0; i <= text.size() && count < limit; ++i) {
    if (i < text.size() && IsDigit(text[i])) {
      AppendDigit(number, text[i]);
      pending = true;
      continue;
    }
    if (pending) {
      // A number above top uses no place: "4 900 12" with max 100 keeps 4 and 12.
      if (number >= 0 && number <= top) values[count++] = static_cast<int16_t>(number);
      number = 0;
      pending = false;
    }
  }
  return count;
}

bool ContainsShort(const int16_t* values, int count, int16_t value) { return IndexOfShort(values, count, value) >= 0; }

int IndexOfShort(const int16_t* values, int count, int16_t value) {
  for (int i = 0; i < count; ++i)
    if (values[i] == value) return i;
  return -1;
}

std::string ParseLevelRanges(LevelRangeList& list, std::string_view text, int lo, int hi) {
  list.count = 0;
  if (text.find('*') != std::string_view::npos) {
    list.pairs[0].from = SaturateInt<int16_t>(lo < kLevelRangeMaxValue ? lo : kLevelRangeMaxValue);
    list.pairs[0].to = SaturateInt<int16_t>(hi < kLevelRangeMaxValue ? hi : kLevelRangeMaxValue);
    list.count = 1;
    return " *";
  }
  std::string s(text);
  // The added blank closes a number that ends the text.
  s += ' ';
  int64_t number = 0;
  bool pending = false, range = false;
  for (size_t i = 0; i < s.size() && list.count < kLevelRangePairs; ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      AppendDigit(number, c);
      pending = true;
      continue;
    }
    if (pending) {
      // After ".." this is the reopened pair, whose from is still in place, so only to is set. In
      // "3..7" the first dot stores (3, 3), the ".." takes the count back to 0, and 7 completes
      // (3, 7). An upper end is not raised to from: "9..4" stays a pair that selects nothing.
      LevelRange& pair = list.pairs[list.count];
      if (range) {
        int64_t to = number;
        if (to > hi) to = hi;
        if (to > kLevelRangeMaxValue) to = kLevelRangeMaxValue;
        pair.to = SaturateInt<int16_t>(to);
      } else {
        int64_t v = number < lo ? lo : number;
        if (v > kLevelRangeMaxValue) v = kLevelRangeMaxValue;
        pair.from = pair.to = SaturateInt<int16_t>(v);
      }
      ++list.count;
      range = false;
      pending = false;
      number = 0;
    }
    // Tested after the pending number is closed, so that the pair before the dots exists to be
    // reopened. A single '.' merely separates: "3.7" gives two values.
    if (c == '.' && i + 1 < s.size() && s[i + 1] == '.') {
      // Reopen the pair just added so that the next number becomes its upper
      // end. A ".." with no pair before it, or after another "..", is skipped.
      if (!range && list.count > 0) {
        range = true;
        --list.count;
      }
      // Steps over the second dot, which could otherwise start another ".." with a third.
      ++i;
    }
  }
  // A ".." that no number followed keeps its pair as a single value.
  if (range) ++list.count;
  return FormatLevelRanges(list, lo, hi);
}

std::string FormatLevelRanges(const LevelRangeList& list, int lo, int hi) {
  std::string out;
  // The count is held to the array's size, so a list with a count out of range is not read outside
  // pairs.
  const int count = list.count < 0 ? 0 : (list.count > kLevelRangePairs ? kLevelRangePairs : list.count);
  for (int i = 0; i < count; ++i) {
    const LevelRange& p = list.pairs[i];
    if (p.from > p.to || p.from < lo || p.to > hi) continue;
    out += ' ';
    out += std::to_string(p.from);
    if (p.from < p.to) {
      out += " .. ";
      out += std::to_string(p.to);
    }
  }
  return out;
}

bool InLevelRanges(const LevelRangeList& list, int level) {
  const int count = list.count < 0 ? 0 : (list.count > kLevelRangePairs ? kLevelRangePairs : list.count);
  for (int i = 0; i < count; ++i)
    if (list.pairs[i].from <= level && level <= list.pairs[i].to) return true;
  return false;
}
