#include "drawing/dxf/dxf_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kPow10[20] = {1ull,
                                 10ull,
                                 100ull,
                                 1000ull,
                                 10000ull,
                                 100000ull,
                                 1000000ull,
                                 10000000ull,
                                 100000000ull,
                                 1000000000ull,
                                 10000000000ull,
                                 100000000000ull,
                                 1000000000000ull,
                                 10000000000000ull,
                                 100000000000000ull,
                                 1000000000000000ull,
                                 10000000000000000ull,
                                 100000000000000000ull,
                                 1000000000000000000ull,
                                 10000000000000000000ull};
// The powers of ten a double holds exactly.
constexpr double kExact10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A positive finite value rounded to p significant decimal digits:
// digits * 10^(exponent - p + 1), 10^(p-1) <= digits < 10^p, as "%.*e"
// rounds it (to nearest, an exact half to even).
struct Decimal {
  uint64_t digits;
  int exponent;
};

// The exact rounding, from the conversion of the standard library
// (std::to_chars: no locale, no printf).
Decimal ExactDigits(double a, int p) {
  char buffer[64];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific, p - 1);
  Decimal d{0, 0};
  const char* c = buffer;
  for (; c < r.ptr && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') d.digits = d.digits * 10 + static_cast<uint64_t>(*c - '0');
  int exponent = 0;
  bool negative = false;
  for (++c; c < r.ptr; ++c) {
    if (*c == '-') negative = true;
    if (*c >= '0' && *c <= '9') exponent = exponent * 10 + (*c - '0');
  }
  d.exponent = negative ? -exponent : exponent;
  return d;
}

// The same by one scaling in doubles, for at most 9 digits: the scaled value
// carries an error far below 1e-6, so that a fraction away from a half by
// more than that rounds as the exact value does. False when the value is
// out of the range of exact powers or too close to a half.
bool QuickDigits(double a, int p, Decimal& d) {
  if (p > 9 || !(a >= 1e-12 && a < 1e12)) return false;
  int e = 0;
  if (a >= 1.0) {
    while (e < 22 && a >= kExact10[e + 1]) ++e;
  } else {
    while (e > -22 && a * kExact10[-e] < 1.0) --e;
  }
  const double low = static_cast<double>(kPow10[p - 1]), high = static_cast<double>(kPow10[p]);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = p - 1 - e;
    if (s > 22 || s < -22) return false;
    const double t = s >= 0 ? a * kExact10[s] : a / kExact10[-s];
    if (t < low) {
      --e;  // the estimate was one too high
      continue;
    }
    if (t >= high) {
      ++e;  // one too low
      continue;
    }
    const double whole = std::floor(t);
    const double fraction = t - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    uint64_t m = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (m == kPow10[p]) {
      m = kPow10[p - 1];  // 99...9.5 and up rounded to the next power
      ++e;
    }
    d = {m, e};
    return true;
  }
  return false;
}

Decimal Digits(double a, int p) {
  Decimal d;
  if (QuickDigits(a, p, d)) return d;
  return ExactDigits(a, p);
}

char* WriteUnsigned(char* out, uint64_t v) { return std::to_chars(out, out + 24, v).ptr; }

// "d.dddE[-]x": the digits with their trailing zeros dropped, no "+" and no
// leading zeros in the exponent.
char* WriteScientific(char* out, bool negative, Decimal d, int p) {
  if (negative) *out++ = '-';
  uint64_t m = d.digits;
  for (int n = p; n > 1 && m % 10 == 0; --n) m /= 10;
  char digits[24] = {};
  const size_t length = static_cast<size_t>(WriteUnsigned(digits, m) - digits);  // n
  *out++ = digits[0];
  if (length > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, length - 1);
    out += length - 1;
  }
  *out++ = 'E';
  return std::to_chars(out, out + 8, d.exponent).ptr;
}

// n / 10^digits with `digits` decimals.
char* WriteScaled(char* out, uint64_t n, int digits) {
  if (digits == 0) return WriteUnsigned(out, n);
  out = WriteUnsigned(out, n / kPow10[digits]);
  *out++ = '.';
  uint64_t fraction = n % kPow10[digits];
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  return out + digits;
}

// The fixed form of the double nearest to the rounded decimal, exactly as
// printf lays it out: for the halves that only the double's own binary
// value decides.
char* WriteFixedExact(char* out, bool negative, Decimal d, int p, int digits) {
  char text[64];
  char* t = text;
  if (negative) *t++ = '-';
  t = WriteUnsigned(t, d.digits);
  *t++ = 'e';
  t = std::to_chars(t, t + 8, d.exponent - p + 1).ptr;
  double rounded = 0.0;
  std::from_chars(text, t, rounded);
  char* end = std::to_chars(out, out + kDxfRealChars, rounded, std::chars_format::fixed, digits).ptr;
  if (*out == '-') {
    bool zero = true;
    for (const char* c = out + 1; c < end; ++c)
      if (*c != '0' && *c != '.') zero = false;
    if (zero) {
      std::memmove(out, out + 1, static_cast<size_t>(end - out - 1));
      --end;
    }
  }
  return end;
}

char* WriteZero(char* out, int digits) {
  *out++ = '0';
  if (digits > 0) {
    *out++ = '.';
    std::memset(out, '0', static_cast<size_t>(digits));
    out += digits;
  }
  return out;
}

}  // namespace

char* WriteFixedReal(char* out, double value, int precision, int digits) {
  if (!std::isfinite(value)) {
    *out = '0';
    return out + 1;
  }
  if (precision < 1) precision = 1;
  if (precision > 17) precision = 17;
  if (digits < 0) digits = 0;
  if (digits > 15) digits = 15;
  if (value == 0.0) return WriteZero(out, digits);
  const bool negative = value < 0.0;
  const Decimal d = Digits(std::fabs(value), precision);
  if (d.exponent + 1 > precision) return WriteScientific(out, negative, d, precision);
  // The rounded value has k decimals; printf writes the double nearest to
  // it with `digits` decimals. Where the decimal digits decide that alone
  // (the double is within 1e-16 of the value, far closer than any digit
  // dropped or kept), they are laid out here.
  const int k = precision - 1 - d.exponent;
  uint64_t n = 0;
  if (k <= digits) {
    if (d.exponent + 1 + digits > 15) return WriteFixedExact(out, negative, d, precision, digits);
    n = d.digits * kPow10[digits - k];
  } else if (precision > 15) {
    return WriteFixedExact(out, negative, d, precision, digits);
  } else {
    const int drop = k - digits;
    if (drop <= precision) {
      const uint64_t divisor = kPow10[drop];
      const uint64_t rest = d.digits % divisor;
      n = d.digits / divisor;
      if (rest * 2 == divisor) return WriteFixedExact(out, negative, d, precision, digits);
      if (rest * 2 > divisor) ++n;
    }  // else far below half a unit of the last decimal: zero
  }
  if (negative && n != 0) *out++ = '-';
  return WriteScaled(out, n, digits);
}

std::string FormatFixedReal(double value, int precision, int digits) {
  char buffer[kDxfRealChars];
  return std::string(buffer, WriteFixedReal(buffer, value, precision, digits));
}

std::string FormatGeneralReal(double value) {
  if (!std::isfinite(value) || value == 0.0) return "0";
  const bool negative = value < 0.0;
  const double a = std::fabs(value);
  char buffer[kDxfRealChars];
  const Decimal d = ExactDigits(a, 15);
  // "%.15g": scientific below 1E-4 or from 1E15 on (after the rounding);
  // scientific below 1E-5 whatever the rounding.
  if (a >= 1e15 || a < 1e-5 || d.exponent < -4 || d.exponent >= 15)
    return std::string(buffer, WriteScientific(buffer, negative, d, 15));
  char digits[24];
  WriteUnsigned(digits, d.digits);  // 15 digits
  int last = 15;
  while (last > 1 && digits[last - 1] == '0') --last;
  char* out = buffer;
  if (negative) *out++ = '-';
  if (d.exponent >= 0) {
    const int whole = d.exponent + 1;
    std::memcpy(out, digits, static_cast<size_t>(whole));
    out += whole;
    if (last > whole) {
      *out++ = '.';
      std::memcpy(out, digits + whole, static_cast<size_t>(last - whole));
      out += last - whole;
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int i = 0; i < -d.exponent - 1; ++i) *out++ = '0';
    std::memcpy(out, digits, static_cast<size_t>(last));
    out += last;
  }
  return std::string(buffer, out);
}
