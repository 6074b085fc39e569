#include "drawing/dxf/dxf_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "model/fields.h"
#include "model/files/file_io.h"
#include "model/records/settings.h"
#include "platform/text.h"

int32_t DxfUnderlayAnchor = 0;
int32_t DxfUnderlayOffsetX = 0;
int32_t DxfUnderlayOffsetY = 0;
double DxfUnderlayUnitsRatio = 1000.0;

namespace {

// Reads group pairs from text: a code line and a value line. Line ends (CR LF
// or LF) are dropped; the code is read as an integer past its blanks, the
// value is kept as it stands.
class PairReader {
 public:
  explicit PairReader(const std::string& text) : text_(text) {}

  bool Next(int& code, std::string& value) {
    std::string codeLine;
    if (!ReadLine(codeLine) || !ReadLine(value)) return false;
    char* end = nullptr;
    const long c = std::strtol(codeLine.c_str(), &end, 10);
    code = end == codeLine.c_str() ? -1 : static_cast<int>(c);
    return true;
  }

 private:
  bool ReadLine(std::string& line) {
    if (pos_ >= text_.size()) return false;
    size_t lf = text_.find('\n', pos_);
    if (lf == std::string::npos) lf = text_.size();
    size_t end = lf;
    if (end > pos_ && text_[end - 1] == '\r') --end;
    line.assign(text_, pos_, end - pos_);
    pos_ = lf + 1;
    return true;
  }

  const std::string& text_;
  size_t pos_ = 0;
};

// The value without the blanks around it, for comparing names.
std::string Trimmed(const std::string& v) {
  const size_t a = v.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = v.find_last_not_of(" \t");
  return v.substr(a, b - a + 1);
}

void ReadCoordinate(const std::string& value, double& into) {
  double v = 0.0;
  if (ParseDoubleC(value, v) && std::isfinite(v)) into = v;
}

}  // namespace

cDxfReader::cDxfReader() : lines_(kCapacityStep) {}

void cDxfReader::SetLineCount(int32_t count) {
  while (count > capacity_) {
    lines_.resize(static_cast<size_t>(capacity_) + kCapacityStep);
    capacity_ += kCapacityStep;
  }
  lineCount_ = count;
}

bool cDxfReader::ReadLines(const std::string& path) {
  ByteReader file;
  if (!file.Load(path)) return false;
  const std::string text(reinterpret_cast<const char*>(file.Data()), file.Size());
  return ReadLinesFromText(text);
}

bool cDxfReader::ReadLinesFromText(const std::string& text) {
  try {
    PairReader pairs(text);
    int code = 0;
    std::string value;
    bool found = false;
    while (!found && pairs.Next(code, value)) found = code == 2 && Trimmed(value) == "ENTITIES";
    bool more = found && pairs.Next(code, value);
    while (more) {
      if (code == 0 && Trimmed(value) == "ENDSEC") break;
      if (code != 0 || Trimmed(value) != "LINE") {
        more = pairs.Next(code, value);
        continue;
      }
      // One LINE: its groups up to the code 0 that starts the next entity.
      SetLineCount(lineCount_ + 1);
      auto line = std::make_unique<cDxfLine>();
      while ((more = pairs.Next(code, value)) && code != 0) {
        switch (code) {
          case 10: ReadCoordinate(value, line->start.x); break;
          case 20: ReadCoordinate(value, line->start.y); break;
          case 30: ReadCoordinate(value, line->start.z); break;
          case 11: ReadCoordinate(value, line->end.x); break;
          case 21: ReadCoordinate(value, line->end.y); break;
          case 31: ReadCoordinate(value, line->end.z); break;
          default: break;
        }
      }
      lines_[static_cast<size_t>(lineCount_ - 1)] = std::move(line);
    }
  } catch (const std::bad_alloc&) {
    // Keep what was read whole.
    while (lineCount_ > 0 && !lines_[static_cast<size_t>(lineCount_ - 1)]) --lineCount_;
  }

  min_ = {1e9, 1e9, 1e9};
  max_ = {-1e9, -1e9, -1e9};
  for (int32_t i = 0; i < lineCount_; ++i) {
    const cDxfLine& l = *lines_[static_cast<size_t>(i)];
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
  const double r = DxfUnderlayUnitsRatio;
  const int32_t cx = RoundToInt((min_.x + max_.x) * r * 0.5);
  const int32_t cy = RoundToInt((min_.y + max_.y) * r * 0.5);
  const int32_t w = RoundToInt((max_.x - min_.x) * r);
  const int32_t h = RoundToInt((max_.y - min_.y) * r);
  int32_t sx = 0, sy = 0;
  switch (DxfUnderlayAnchor) {
    case 0: sx = -cx; sy = -cy; break;
    case 1: sx = RoundToInt(w * 0.5 - cx); sy = RoundToInt(h * 0.5 - cy); break;
    case 2: sx = RoundToInt(w * 0.5 - cx); sy = RoundToInt(-h * 0.5 - cy); break;
    case 3: sx = RoundToInt(-w * 0.5 - cx); sy = RoundToInt(-h * 0.5 - cy); break;
    case 4: sx = RoundToInt(-w * 0.5 - cx); sy = RoundToInt(h * 0.5 - cy); break;
    default: break;
  }
  sx += DxfUnderlayOffsetX;
  sy += DxfUnderlayOffsetY;
  for (int32_t i = 0; i < lineCount_; ++i) {
    cDxfLine& l = *lines_[static_cast<size_t>(i)];
    l.modelStart = {RoundToInt(sx + r * l.start.x), RoundToInt(sy + r * l.start.y)};
    l.modelEnd = {RoundToInt(sx + r * l.end.x), RoundToInt(sy + r * l.end.y)};
  }
  modelExtents_[0] = TruncToInt32(sx + r * min_.x);
  modelExtents_[1] = TruncToInt32(sy + r * min_.y);
  modelExtents_[2] = TruncToInt32(sx + r * max_.x);
  modelExtents_[3] = TruncToInt32(sy + r * max_.y);
}

bool cDxfReader::SnapToLine(TPoint& point) const {
  const int32_t t = DrawingOptionsTable.row[0][13] / 2 + 5;
  const int64_t x = point.x, y = point.y;
  double best = 1e100;
  TPoint found{0, 0};
  bool any = false;
  for (int32_t i = 0; i < lineCount_; ++i) {
    const cDxfLine& l = *lines_[static_cast<size_t>(i)];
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
