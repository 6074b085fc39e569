#include "drawing/dxf/dxf_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>

#include "model/fields.h"
#include "model/messages.h"
#include "model/records/settings.h"
#include "platform/text.h"

int32_t DxfUnderlayAnchor = 0;
int32_t DxfUnderlayOffsetX = 0;
int32_t DxfUnderlayOffsetY = 0;
double DxfUnderlayUnitsRatio = 1000.0;

namespace {

// Longest line kept of the file: a group code or a value is far shorter; the
// rest of a longer line is passed over, so that a file without line ends
// cannot make the reader hold it whole.
constexpr size_t kMaxLineLength = 4096;
// The piece of the file read at once.
constexpr size_t kChunk = size_t{1} << 20;

// Lines of a text held in memory.
class TextLines {
 public:
  explicit TextLines(const std::string& text) : text_(text) {}
  bool ReadLine(std::string& line) {
    if (pos_ >= text_.size()) return false;
    size_t lf = text_.find('\n', pos_);
    if (lf == std::string::npos) lf = text_.size();
    line.assign(text_, pos_, std::min(lf - pos_, kMaxLineLength));
    pos_ = lf + 1;
    return true;
  }
  void Progress() {}

 private:
  const std::string& text_;
  size_t pos_ = 0;
};

// Lines of an open file, read a piece at a time; one progress step per piece.
class FileLines {
 public:
  // The buffer is left unset and no larger than the file (`size`, its
  // length when opened, one byte more so that its end is seen in one read):
  // a small file touches only what it fills.
  FileLines(std::FILE* f, uint64_t size)
      : file_(f), chunk_(static_cast<size_t>(std::min<uint64_t>(kChunk, size + 1))), buffer_(new char[chunk_]) {}
  bool ReadLine(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (pos_ == size_) {
        if (!Fill()) return any;
      }
      any = true;
      const char* start = buffer_.get() + pos_;
      const void* lf = std::memchr(start, '\n', size_ - pos_);
      const size_t len = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : size_ - pos_;
      if (line.size() < kMaxLineLength) line.append(start, std::min(len, kMaxLineLength - line.size()));
      pos_ += len;
      if (lf) {
        ++pos_;
        return true;
      }
    }
  }
  void Progress() {
    if (pieces_ > reported_) {
      ProgressStep(static_cast<int32_t>(pieces_ - reported_));
      reported_ = pieces_;
    }
  }

 private:
  bool Fill() {
    size_ = std::fread(buffer_.get(), 1, chunk_, file_);
    pos_ = 0;
    if (size_ == 0) return false;
    ++pieces_;
    return true;
  }

  std::FILE* file_;
  size_t chunk_;
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0, size_ = 0;
  uint64_t pieces_ = 0, reported_ = 0;
};

// Reads group pairs: a code line and a value line. Line ends (CR LF or LF)
// are dropped; the code is read as an integer past its blanks, the value is
// kept as it stands.
template <class Source>
bool NextPair(Source& source, std::string& codeLine, int& code, std::string& value) {
  if (!source.ReadLine(codeLine) || !source.ReadLine(value)) return false;
  if (!codeLine.empty() && codeLine.back() == '\r') codeLine.pop_back();
  if (!value.empty() && value.back() == '\r') value.pop_back();
  char* end = nullptr;
  errno = 0;
  const long c = std::strtol(codeLine.c_str(), &end, 10);
  code = end == codeLine.c_str() || errno != 0 || c < INT32_MIN || c > INT32_MAX ? -1 : static_cast<int>(c);
  return true;
}

// The value without the blanks around it equals `name`.
bool IsName(const std::string& v, const char* name) {
  const size_t a = v.find_first_not_of(" \t");
  if (a == std::string::npos) return *name == '\0';
  const size_t b = v.find_last_not_of(" \t");
  return v.compare(a, b - a + 1, name) == 0;
}

void ReadCoordinate(const std::string& value, double& into) {
  double v = 0.0;
  if (ParseDoubleC(value, v) && std::isfinite(v)) into = v;
}

// A placed plan coordinate: within +-kUnderlayModelLimit.
int32_t PlacedRound(double v) {
  const double limit = kUnderlayModelLimit;
  if (!(v > -limit)) return -kUnderlayModelLimit;  // NaN too
  if (v > limit) return kUnderlayModelLimit;
  return RoundToInt(v);
}

int32_t PlacedTrunc(double v) {
  const double limit = kUnderlayModelLimit;
  if (!(v > -limit)) return -kUnderlayModelLimit;
  if (v > limit) return kUnderlayModelLimit;
  return TruncToInt32(v);
}

}  // namespace

cDxfReader::cDxfReader() { lines_.reserve(kCapacityStep); }

void cDxfReader::SetLineCount(int32_t count) {
  if (count < 0) count = 0;
  while (count > capacity_) capacity_ += kCapacityStep;
  lines_.resize(static_cast<size_t>(count));
  lineCount_ = count;
}

bool cDxfReader::ReadLines(const std::string& path) {
  // Look before opening: opening a pipe would wait for a writer, and a
  // device such as /dev/zero never ends.
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(f);
    return false;
  }
  const uint64_t pieces = static_cast<uint64_t>(info.st_size) / kChunk + 1;
  ProgressStep(-static_cast<int32_t>(std::min<uint64_t>(pieces, INT32_MAX)));
  bool read = false;
  try {
    FileLines source(f, static_cast<uint64_t>(info.st_size));
    read = ReadFrom(source);
  } catch (const std::bad_alloc&) {
    read = lineCount_ > 0;
  }
  std::fclose(f);
  return read;
}

bool cDxfReader::ReadLinesFromText(const std::string& text) {
  TextLines source(text);
  return ReadFrom(source);
}

template <class Source>
bool cDxfReader::ReadFrom(Source& source) {
  try {
    std::string codeLine, value;
    int code = 0;
    bool found = false;
    while (!found && NextPair(source, codeLine, code, value)) {
      found = code == 2 && IsName(value, "ENTITIES");
      source.Progress();
    }
    bool more = found && NextPair(source, codeLine, code, value);
    while (more) {
      source.Progress();
      if (code == 0 && IsName(value, "ENDSEC")) break;
      if (code != 0 || !IsName(value, "LINE")) {
        more = NextPair(source, codeLine, code, value);
        continue;
      }
      // One LINE: its groups up to the code 0 that starts the next entity.
      cDxfLine line;
      while ((more = NextPair(source, codeLine, code, value)) && code != 0) {
        switch (code) {
          case 10: ReadCoordinate(value, line.start.x); break;
          case 20: ReadCoordinate(value, line.start.y); break;
          case 30: ReadCoordinate(value, line.start.z); break;
          case 11: ReadCoordinate(value, line.end.x); break;
          case 21: ReadCoordinate(value, line.end.y); break;
          case 31: ReadCoordinate(value, line.end.z); break;
          default: break;
        }
      }
      if (lineCount_ == INT32_MAX) break;
      SetLineCount(lineCount_ + 1);
      lines_.back() = line;
    }
  } catch (const std::bad_alloc&) {
    // Keep the lines read whole.
    lineCount_ = static_cast<int32_t>(lines_.size());
  }
  // The array holds what it keeps, not what its growth left over.
  try {
    lines_.shrink_to_fit();
  } catch (const std::bad_alloc&) {
  }

  min_ = {1e9, 1e9, 1e9};
  max_ = {-1e9, -1e9, -1e9};
  for (const cDxfLine& l : lines_) {
    for (const Point3d* p : {&l.start, &l.end}) {
      if (p->x < min_.x) min_.x = p->x;
      if (p->y < min_.y) min_.y = p->y;
      if (p->z < min_.z) min_.z = p->z;
      if (p->x > max_.x) max_.x = p->x;
      if (p->y > max_.y) max_.y = p->y;
      if (p->z > max_.z) max_.z = p->z;
    }
  }
  return lineCount_ > 0;
}

void cDxfReader::FitToView() {
  // Everything relative to the drawing's own lower-left corner o, in doubles:
  // the local coordinate r (x - o.x) stays small whatever o is. The anchors
  // put the drawing's centre or a corner on the plan's origin; any other
  // anchor keeps the file's own place (which may lie beyond the plan).
  const double r = DxfUnderlayUnitsRatio;
  const double ox = min_.x, oy = min_.y;
  const double w = (max_.x - min_.x) * r, h = (max_.y - min_.y) * r;
  double sx = 0, sy = 0;  // the placed position of o, plan mm
  switch (DxfUnderlayAnchor) {
    case 0: sx = -w * 0.5; sy = -h * 0.5; break;
    case 1: sx = 0; sy = 0; break;
    case 2: sx = 0; sy = -h; break;
    case 3: sx = -w; sy = -h; break;
    case 4: sx = -w; sy = 0; break;
    default: sx = ox * r; sy = oy * r; break;
  }
  sx += DxfUnderlayOffsetX;
  sy += DxfUnderlayOffsetY;
  for (cDxfLine& l : lines_) {
    l.modelStart = {PlacedRound(sx + r * (l.start.x - ox)), PlacedRound(sy + r * (l.start.y - oy))};
    l.modelEnd = {PlacedRound(sx + r * (l.end.x - ox)), PlacedRound(sy + r * (l.end.y - oy))};
  }
  modelExtents_[0] = PlacedTrunc(sx);
  modelExtents_[1] = PlacedTrunc(sy);
  modelExtents_[2] = PlacedTrunc(sx + w);
  modelExtents_[3] = PlacedTrunc(sy + h);
}

bool cDxfReader::SnapToLine(TPoint& point) const {
  const int32_t t = DrawingOptionsTable.row[0][13] / 2 + 5;
  const int64_t x = point.x, y = point.y;
  double best = 1e100;
  TPoint found{0, 0};
  bool any = false;
  for (int32_t i = 0; i < lineCount_; ++i) {
    const cDxfLine& l = lines_[static_cast<size_t>(i)];
    const TPoint a = l.modelStart, b = l.modelEnd;
    if (x < static_cast<int64_t>(std::min(a.x, b.x)) - t || x > static_cast<int64_t>(std::max(a.x, b.x)) + t ||
        y < static_cast<int64_t>(std::min(a.y, b.y)) - t || y > static_cast<int64_t>(std::max(a.y, b.y)) + t)
      continue;
    const TPoint mid{static_cast<int32_t>((static_cast<int64_t>(a.x) + b.x) / 2),
                     static_cast<int32_t>((static_cast<int64_t>(a.y) + b.y) / 2)};
    for (const TPoint& c : {a, b, mid}) {
      const int64_t dx = x - c.x, dy = y - c.y;
      if (std::llabs(dx) >= t || std::llabs(dy) >= t) continue;
      const double d = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
      if (d < best) {
        best = d;
        found = c;
        any = true;
      }
    }
  }
  if (any) point = found;
  return any;
}
