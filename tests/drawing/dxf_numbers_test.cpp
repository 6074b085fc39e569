// The DXF writer's numbers, made without printf, against the texts printf
// makes of them in the C locale: the value rounded to its significant digits
// by "%.*e", read back and written by "%.*f" (or "%.*E" with its trailing
// zeros dropped), and "%.15g". Every value of a table of edges and of a
// sweep of pseudo-random values gives the same bytes.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/dxf/dxf_numbers.h"

namespace {

// printf; the fixture runs it in the C locale.
std::string Printf(const char* format, int precision, double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, precision, value);
  return buffer;
}

std::string ReferenceScientific(double value, int significant) {
  const std::string e = Printf("%.*E", significant - 1, value);
  const size_t at = e.find('E');
  std::string mantissa = e.substr(0, at);
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + "E" + std::to_string(std::atoi(e.c_str() + at + 1));
}

std::string ReferenceFixed(double value, int precision, int digits) {
  if (!std::isfinite(value)) return "0";
  if (value == 0.0) return Printf("%.*f", digits, 0.0);
  const std::string e = Printf("%.*e", precision - 1, value);
  const int exponent = std::atoi(e.c_str() + e.find('e') + 1);
  if (exponent + 1 > precision) return ReferenceScientific(value, precision);
  const double rounded = std::strtod(e.c_str(), nullptr);
  std::string out = Printf("%.*f", digits, rounded);
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string ReferenceGeneral(double value) {
  if (!std::isfinite(value) || value == 0.0) return "0";
  const double a = std::fabs(value);
  if (a >= 1e15 || a < 1e-5) return ReferenceScientific(value, 15);
  const std::string out = Printf("%.*g", 15, value);
  if (out.find('e') != std::string::npos) return ReferenceScientific(value, 15);
  return out;
}

class CLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* now = std::setlocale(LC_NUMERIC, nullptr);
    saved_ = now ? now : "C";
    std::setlocale(LC_NUMERIC, "C");
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

 private:
  std::string saved_;
};

// The edges: halves at the last digit kept (exact in binary or not), values
// just beside them, nines that carry into a new power, the powers of ten,
// negative values that show as zero, -0.0, the largest and smallest values,
// what is not finite.
std::vector<double> EdgeValues() {
  std::vector<double> v = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.5,
                           2.5,
                           -2.5,
                           0.125,
                           0.375,
                           1.5,
                           12.5,
                           0.0000005,
                           0.0000015,
                           0.0000025,
                           -0.0000005,
                           0.00000049999999,
                           0.0000004,
                           -0.0000004,
                           -1e-12,
                           1e-7,
                           1.2345675,
                           1.2345665,
                           33.69006752597979,
                           -0.7071067811865476,
                           0.7071067811865476,
                           123456.5,
                           123457.5,
                           999999.4,
                           999999.5,
                           999999.6,
                           9999999.5,
                           99999.95,
                           9.9999995,
                           0.99999995,
                           0.0999999949,
                           0.09999999999999999,
                           1234567.0,
                           -1234567.0,
                           1e15,
                           1e20,
                           1e22,
                           1e23,
                           -1e300,
                           1.7976931348623157e308,
                           4.9e-324,
                           2.2250738585072014e-308,
                           1e-5,
                           9.99999999999999e-6,
                           1.00000000000000e-5,
                           0.0001,
                           0.00012345,
                           999999999999999.9,
                           99999999999999.99,
                           435.0,
                           43.56,
                           43.5,
                           44.5,
                           0.1,
                           0.2,
                           0.3,
                           148.5,
                           210.0,
                           -0.25,
                           180.0,
                           359.99999999,
                           270.0000005,
                           2480.0,
                           -35070.0,
                           1e9 + 0.5,
                           4503599627370495.5,
                           9007199254740993.0};
  for (double p = 1e-13; p < 1e18; p *= 10.0) {
    v.push_back(p);
    v.push_back(std::nextafter(p, 0.0));
    v.push_back(std::nextafter(p, 1e300));
    v.push_back(-p);
  }
  return v;
}

struct Form {
  int precision;
  int digits;
};
const Form kForms[] = {{6, 6}, {8, 6}, {6, 0}, {1, 0}, {1, 3}, {2, 1}, {9, 6}, {10, 6}, {15, 6}, {17, 15}, {6, 15}};

using DxfNumbers = CLocale;

TEST_F(DxfNumbers, FixedFormOfTheEdgesIsPrintfs) {
  std::vector<double> values = EdgeValues();
  values.push_back(std::nan(""));
  values.push_back(HUGE_VAL);
  values.push_back(-HUGE_VAL);
  for (double v : values)
    for (const Form& f : kForms)
      EXPECT_EQ(ReferenceFixed(v, f.precision, f.digits), FormatFixedReal(v, f.precision, f.digits))
          << Printf("%.*g", 17, v) << " precision " << f.precision << " digits " << f.digits;
}

TEST_F(DxfNumbers, FixedFormOfManyValuesIsPrintfs) {
  // Values of every size: a mantissa of random bits times a power of ten,
  // and halves of the sixth and eighth digit of random sizes.
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  int mismatches = 0;
  for (int i = 0; i < 200000 && mismatches < 20; ++i) {
    const double mantissa = static_cast<double>(next() >> 11) / 9007199254740992.0;  // [0, 1)
    const int power = static_cast<int>(next() % 32) - 16;
    double v = mantissa * std::pow(10.0, power);
    if (i % 4 == 1) v = -v;
    if (i % 4 == 2) v = (std::floor(v * 1e6) + 0.5) / 1e6;  // halves of the sixth decimal
    if (i % 4 == 3) v = std::round(mantissa * 1e7) / 1e7 + 0.00000005;
    for (const Form& f : {Form{6, 6}, Form{8, 6}, Form{6, 0}}) {
      const std::string want = ReferenceFixed(v, f.precision, f.digits);
      const std::string got = FormatFixedReal(v, f.precision, f.digits);
      if (want != got) {
        ++mismatches;
        ADD_FAILURE() << Printf("%.*g", 17, v) << " precision " << f.precision << " digits " << f.digits
                      << ": printf " << want << ", ours " << got;
      }
    }
  }
}

TEST_F(DxfNumbers, GeneralFormIsPrintfs) {
  std::vector<double> values = EdgeValues();
  uint64_t state = 12345;
  for (int i = 0; i < 50000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
    values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, static_cast<int>(state % 24) - 8));
    values.push_back(std::round(mantissa * 1e6) / 2.0);  // whole numbers and halves, as the extents are
  }
  for (double v : values) EXPECT_EQ(ReferenceGeneral(v), FormatGeneralReal(v)) << Printf("%.*g", 17, v);
}

TEST_F(DxfNumbers, KnownTexts) {
  EXPECT_EQ("33.690100", FormatFixedReal(33.69006752597979, 6, 6));
  EXPECT_EQ("-0.707107", FormatFixedReal(-0.7071067811865476, 8, 6));
  EXPECT_EQ("0.000000", FormatFixedReal(-0.0, 6, 6));
  EXPECT_EQ("0.000000", FormatFixedReal(-1e-12, 8, 6));
  EXPECT_EQ("1.23457E6", FormatFixedReal(1234567.0, 6, 6));
  EXPECT_EQ("-1E6", FormatFixedReal(-999999.5, 6, 6));
  EXPECT_EQ("2", FormatFixedReal(2.5, 1, 0));  // an exact half goes to the even digit
  EXPECT_EQ("0", FormatFixedReal(std::nan(""), 6, 6));
  EXPECT_EQ("1E-5", FormatGeneralReal(0.00001));
  EXPECT_EQ("1.5E-7", FormatGeneralReal(1.5e-7));
  EXPECT_EQ("0.0001", FormatGeneralReal(0.0001));
  EXPECT_EQ("-123456789012345", FormatGeneralReal(-123456789012345.0));
}

}  // namespace
