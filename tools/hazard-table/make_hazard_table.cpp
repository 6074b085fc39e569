// Builds the seismic hazard table file "TabellaSismica08.res" from the
// national hazard grid of DM 14/01/2008 (resources/hazard/spettri2008.csv).
//
//   pelsar-hazard-table GRID.csv OUT.res
//
// The table holds exactly 10751 records of 60 bytes, little-endian, no
// header, in ascending order of longitude:
//   u16 point number, u16 longitude and u16 latitude in thousandths of a
//   degree, 9 x u16 ag in ten-thousandths of g, 9 x u16 Fo x 100, 9 x u16 TC*
//   in hundredths of a second, for the return periods 30, 50, 72, 101, 140,
//   201, 475, 975 and 2475 years.
// The grid gives ag in tenths of g, Fo as a pure number and TC* in seconds;
// every value is rounded to the nearest unit of the table. Any row that cannot
// be read, a value outside the 16-bit range or a count other than 10751 stops
// the build with a message; the output is written through a temporary file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 10751;
constexpr int kPeriods = 9;
constexpr int kRecordBytes = 60;

struct GridPoint {
  long id;
  double lon, lat;
  double ag[kPeriods], fo[kPeriods], tc[kPeriods];
};

bool Fail(const std::string& message) {
  std::fprintf(stderr, "pelsar-hazard-table: %s\n", message.c_str());
  return false;
}

// Splits a comma-separated line; quotes around a field are dropped.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) {
    while (!field.empty() && (field.back() == '\r' || field.back() == ' ')) field.pop_back();
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    fields.push_back(field);
  }
  return fields;
}

bool ToDouble(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(value);
}

// round(value x scale), half away from zero, into 0..65535.
bool ToU16(double value, double scale, uint16_t& out) {
  const double scaled = value * scale;
  const double rounded = scaled >= 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
  if (rounded < 0 || rounded > 65535) return false;
  out = static_cast<uint16_t>(rounded);
  return true;
}

void PutU16(std::string& bytes, uint16_t v) {
  bytes.push_back(static_cast<char>(v & 0xFF));
  bytes.push_back(static_cast<char>(v >> 8));
}

bool ReadGrid(const char* path, std::vector<GridPoint>& points) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(std::string("cannot open ") + path);
  std::string line;
  if (!std::getline(in, line)) return Fail("empty grid file");
  int row = 1;
  while (std::getline(in, line)) {
    ++row;
    if (line.empty() || line == "\r") continue;
    const std::vector<std::string> f = SplitFields(line);
    if (f.size() != 4 + 3 * kPeriods) return Fail("row " + std::to_string(row) + ": not 31 columns");
    GridPoint p{};
    double id = 0;
    bool ok = ToDouble(f[1], id) && ToDouble(f[2], p.lon) && ToDouble(f[3], p.lat);
    for (int k = 0; ok && k < kPeriods; ++k)
      ok = ToDouble(f[4 + 3 * k], p.ag[k]) && ToDouble(f[5 + 3 * k], p.fo[k]) && ToDouble(f[6 + 3 * k], p.tc[k]);
    if (!ok) return Fail("row " + std::to_string(row) + ": unreadable number");
    p.id = static_cast<long>(id);
    points.push_back(p);
  }
  if (static_cast<int>(points.size()) != kRecords)
    return Fail("the grid holds " + std::to_string(points.size()) + " points, not 10751");
  return true;
}

bool Encode(const std::vector<GridPoint>& points, std::string& bytes) {
  bytes.reserve(static_cast<size_t>(kRecords) * kRecordBytes);
  for (const GridPoint& p : points) {
    uint16_t v[3 + 3 * kPeriods];
    bool ok = p.id >= 0 && p.id <= 65535;
    v[0] = static_cast<uint16_t>(p.id);
    ok = ok && ToU16(p.lon, 1000, v[1]) && ToU16(p.lat, 1000, v[2]);
    for (int k = 0; ok && k < kPeriods; ++k)
      ok = ToU16(p.ag[k], 1000, v[3 + k]) && ToU16(p.fo[k], 100, v[3 + kPeriods + k]) &&
           ToU16(p.tc[k], 100, v[3 + 2 * kPeriods + k]);
    if (!ok) return Fail("point " + std::to_string(p.id) + ": a value outside the table's range");
    for (uint16_t x : v) PutU16(bytes, x);
  }
  return bytes.size() == static_cast<size_t>(kRecords) * kRecordBytes || Fail("wrong table size");
}

bool Write(const char* path, const std::string& bytes) {
  const std::string temp = std::string(path) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return Fail("cannot write " + temp);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return Fail("cannot write " + temp);
  }
  if (std::rename(temp.c_str(), path) != 0) {
    std::remove(temp.c_str());
    return Fail(std::string("cannot rename into ") + path);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pelsar-hazard-table GRID.csv OUT.res\n");
    return 2;
  }
  std::vector<GridPoint> points;
  if (!ReadGrid(argv[1], points)) return 1;
  // The program's search needs the records in ascending order of longitude;
  // points of equal longitude keep the order of the grid.
  std::stable_sort(points.begin(), points.end(),
                   [](const GridPoint& a, const GridPoint& b) { return a.lon < b.lon; });
  std::string bytes;
  if (!Encode(points, bytes) || !Write(argv[2], bytes)) return 1;
  return 0;
}
