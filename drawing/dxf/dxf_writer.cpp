#include "drawing/dxf/dxf_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_numbers.h"
#include "model/records/settings.h"
#include "platform/text.h"

int32_t DxfLayerKind = 0;

namespace {

const DxfLayer kPlanLayers[] = {{"Fili_fissi", 1},       {"Pilastri", 7},         {"Travi", 5},
                                {"Solai", 3},            {"Retini_pilastri", 161}, {"Retini_travi", 71},
                                {"Retini_solai", 21},    {"Indici_pilastri", 115}, {"Indici_travi", 155},
                                {"Indici_solai", 195},   {"Quotature", 241}};
const DxfLayer kFrameLayers[] = {{"Contorno", 5}, {"Quote", 6}};
const DxfLayer kBeamLayers[] = {{"Contorni_cls", 4},       {"Fili_pilastri", 2},      {"Ferri_in_distinta", 7},
                                {"Ferri_in_trave", 5},     {"Staffe_in_distinta", 6}, {"Staffe_in_trave", 240},
                                {"Tensioni", 36},          {"Quotature_trave", 115},  {"Quotature_ferri", 155},
                                {"Quotature_staffe", 195}};
const DxfLayer kColumnLayers[] = {{"Contorno_cls", 4}, {"Tondini", 7},      {"Staffe", 5},
                                  {"Tabella", 155},    {"Orientamento", 3}, {"Tensioni", 36}};
const DxfLayer kStackLayers[] = {{"Contorni_cls", 4},        {"Ferri_in_distinta", 7},  {"Ferri_in_pilastri", 5},
                                 {"Staffe_in_distinta", 6},  {"Staffe_in_pilastri", 240}, {"Tensioni", 36},
                                 {"Orientamento", 3},        {"Quotature_contorno", 115}, {"Quotature_ferri", 155},
                                 {"Quotature_staffe", 195}};
const DxfLayer kFootingLayers[] = {
    {"Contorni_cls", 4}, {"Ferri", 7}, {"Quotature", 155}, {"Orientamento", 3}, {"Tensioni", 36}};
const DxfLayer kRaftLayers[] = {{"Cont_cls_campi", 4}, {"Cont_cls_sezioni", 4}, {"Ferri_campi", 5},
                                {"Ferri_sezioni", 7},  {"Tensioni", 36},        {"Quot_sezioni", 115},
                                {"Quot_glob_ferri", 155}, {"Quot_dett_ferri", 195}};
const DxfLayer kOtherLayers[] = {{"Linee", 7}, {"Test", 115}, {"Fillature", 161}};

struct OwnLayers {
  const DxfLayer* layers;
  int count;
  bool used;  // false: declared, but every entity goes on "0"
};

template <size_t N>
OwnLayers Own(const DxfLayer (&layers)[N], bool used = true) {
  return {layers, static_cast<int>(N), used};
}

OwnLayers OwnLayersOf(int kind) {
  switch (kind) {
    case DrawingPlan: return Own(kPlanLayers);
    case DrawingFrame: return Own(kFrameLayers);
    case DrawingBeamReinf: return Own(kBeamLayers);
    case DrawingColumnReinf: return Own(kColumnLayers);
    case DrawingStackReinf: return Own(kStackLayers);
    case DrawingFootingReinf: return Own(kFootingLayers);
    case DrawingRaftReinf: return Own(kRaftLayers);
    default: return Own(kOtherLayers, false);
  }
}

// "%X" of the handle.
std::string Hex(int32_t v) {
  char buffer[16];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned>(v), 16).ptr;
  for (char* c = buffer; c < end; ++c)
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  return std::string(buffer, end);
}
// FormatFixedReal(v, precision, 6), the values 0, 1 and -1 (directions and
// widths of most texts) made once.
std::string Fixed6(double v, int precision) {
  static const std::string k6[3] = {FormatFixedReal(0.0, 6, 6), FormatFixedReal(1.0, 6, 6),
                                    FormatFixedReal(-1.0, 6, 6)};
  static const std::string k8[3] = {FormatFixedReal(0.0, 8, 6), FormatFixedReal(1.0, 8, 6),
                                    FormatFixedReal(-1.0, 8, 6)};
  if (precision == 6 || precision == 8) {
    const std::string* known = precision == 6 ? k6 : k8;
    if (v == 0.0) return known[0];
    if (v == 1.0) return known[1];
    if (v == -1.0) return known[2];
  }
  return FormatFixedReal(v, precision, 6);
}

// Colour indices and attachment points: five blanks and the number.
std::string Blank5(int v) { return "     " + std::to_string(v); }

// Degrees 0 <= a < 360 of the direction from the centre to a point.
double AngleDegrees(double dx, double dy) {
  double a = std::atan2(dy, dx) * 360.0 * 0.15915494309189535;
  if (a < 0.0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}

}  // namespace

std::vector<DxfLayer> DxfLayerSet(int kind) {
  std::vector<DxfLayer> set{{"0", 166}};
  const OwnLayers own = OwnLayersOf(kind);
  set.insert(set.end(), own.layers, own.layers + own.count);
  return set;
}

std::string DxfLayerName(int layerIndex) {
  const OwnLayers own = OwnLayersOf(DxfLayerKind);
  if (!own.used || layerIndex < 0 || layerIndex >= own.count) return "0";
  return own.layers[layerIndex].name;
}

int DxfColorIndex(uint32_t colour) {
  if (colour == kSystemColourInfoBk) return 41;
  struct Entry {
    uint32_t rgb;  // 0x00BBGGRR
    int index;
  };
  static const Entry kTable[] = {
      {0x000000, 7},   {0x000080, 30},  {0x0000FF, 1},  {0x008000, 3},   {0x008080, 3},
      {0x00FF00, 3},   {0x00FFFF, 2},   {0x0B92F4, 30}, {0x505050, 251}, {0x800000, 5},
      {0x800080, 1},   {0x808000, 3},   {0x808080, 8},  {0xC0C0C0, 9},   {0xC8DCDC, 254},
      {0xFF0000, 5},   {0xFF00FF, 6},   {0xFFFF00, 4},  {0xFFFFFF, 255},
  };
  for (const Entry& e : kTable)
    if (e.rgb == colour) return e.index;
  return 9;
}

cDxfWriter::cDxfWriter(const std::string& folder, const std::string& baseName, double minX, double minY,
                       double minZ, double maxX, double maxY, double maxZ)
    : folder_(folder), baseName_(baseName), extMin_{minX, minY, minZ}, extMax_{maxX, maxY, maxZ} {}

cDxfWriter::~cDxfWriter() {
  // A file never closed is dropped: its target stays as it was.
  if (open_) file_.Abandon();
}

bool cDxfWriter::OpenDxfSheet(int sheetNumber, int kind) {
  return OpenDxfFile(folder_ + baseName_ + std::to_string(sheetNumber) + ".dxf", kind);
}

bool cDxfWriter::OpenDxfFile(const std::string& path, int kind) {
  if (open_) CloseDxfFile();
  header_.clear();
  entities_.clear();
  // A sheet's entities run to some megabytes, a single drawing's to some
  // kilobytes: a small start, grown by doubling.
  entities_.reserve(1 << 16);
  path_ = path;
  if (!file_.Open(path)) return false;
  open_ = true;
  fontIndex_ = kind >= 0 && kind < kDrawingKindRows ? DrawingOptionsTable.row[kind][8] : 0;
  DxfLayerKind = kind;
  AppendDxfOpeningText(header_, extMin_, extMax_);
  FlushDxfLines(header_);
  nextHandle_ = 64;
  return true;
}

bool cDxfWriter::CloseDxfFile() {
  if (!open_) {
    header_.clear();
    entities_.clear();
    return false;
  }
  FinishDxfFile();
  open_ = false;
  header_.clear();
  entities_.clear();
  return file_.Commit();
}

void cDxfWriter::FinishDxfFile() {
  AppendDxfClosingText(header_, nextHandle_, extMin_, extMax_, DxfLayerKind, fontIndex_);
  FlushDxfLines(header_);
  FlushEntities();
  std::vector<std::string> end;
  AppendDxfEndText(end);
  FlushDxfLines(end);
}

void cDxfWriter::FlushEntities() {
  if (open_) file_.WriteText(entities_);
  entities_.clear();
}

std::vector<std::string> cDxfWriter::EntityLines() const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < entities_.size()) {
    const size_t end = entities_.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(entities_.substr(start));
      break;
    }
    lines.push_back(entities_.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void cDxfWriter::Group(const char* code, size_t codeLength, const char* value, size_t length) {
  const size_t at = entities_.size();
  entities_.resize(at + codeLength + length + 4);
  char* out = &entities_[at];
  std::memcpy(out, code, codeLength);
  out += codeLength;
  *out++ = '\r';
  *out++ = '\n';
  std::memcpy(out, value, length);
  out += length;
  *out++ = '\r';
  *out = '\n';
}

void cDxfWriter::IntGroup(const char* code, size_t codeLength, int32_t value) {
  char buffer[16];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  Group(code, codeLength, buffer, static_cast<size_t>(end - buffer));
}

void cDxfWriter::FlushDxfLines(std::vector<std::string>& buffer) {
  if (open_) {
    std::string block;
    for (const std::string& line : buffer) {
      block += line;
      block += "\r\n";
    }
    file_.WriteText(block);
  }
  buffer.clear();
}

void cDxfWriter::EntityHead(const char* type, int layer, int colour) {
  Pair("  0", type);
  Pair("  5", Hex(nextHandle_));
  Pair("100", "AcDbEntity");
  Pair("  8", DxfLayerName(layer));
  Pair(" 62", Blank5(colour));
  ++nextHandle_;
}

void cDxfWriter::WriteDxfLine(int layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TPoint v[2] = {{x2, y2}, {x1, y1}};
  WriteDxfPolyline(v, 2, layer);
}

void cDxfWriter::WriteDxfPolyline(const TPoint* vertices, int count, int layer) {
  if (count < 0) count = 0;
  EntityHead("LWPOLYLINE", layer, lineColour_);
  Pair("100", "AcDbPolyline");
  Pair(" 90", "  " + std::to_string(count));
  Pair(" 70", "     0");
  Pair(" 43", "0");
  for (int i = 0; i < count; ++i) {
    IntPair(" 10", vertices[i].x);
    IntPair(" 20", vertices[i].y);
  }
}

void cDxfWriter::WriteDxfPolygon(const TPoint* vertices, int count, bool fill, int hatchLayer, int outlineLayer) {
  if (count < 0) count = 0;
  std::vector<TPoint> closed(vertices, vertices + count);
  if (count > 0) closed.push_back(vertices[0]);
  if (outlineLayer >= 0) WriteDxfPolyline(closed.data(), static_cast<int>(closed.size()), outlineLayer);
  if (fill && !hatchPattern_.empty() && hatchLayer >= 0) WriteDxfHatch(vertices, count, hatchLayer);
}

void cDxfWriter::WriteDxfRectangle(int outlineLayer, int hatchLayer, bool fill, int32_t x1, int32_t y1,
                                   int32_t x2, int32_t y2) {
  const TPoint corners[4] = {{x2, y2}, {x2, y1}, {x1, y1}, {x1, y2}};
  WriteDxfPolygon(corners, 4, fill, hatchLayer, outlineLayer);
}

void cDxfWriter::WriteDxfHatch(const TPoint* vertices, int count, int layer) {
  if (count < 0) count = 0;
  EntityHead("HATCH", layer, hatchColour_);
  Pair("100", "AcDbHatch");
  Pair(" 10", "0.0");
  Pair(" 20", "0.0");
  Pair(" 30", "0.0");
  Pair("210", "0.0");
  Pair("220", "0.0");
  Pair("230", "1.0");
  Pair("  2", hatchPattern_);
  Pair(" 70", "  1");
  Pair(" 71", "  0");
  Pair(" 91", "  1");
  Pair(" 92", "  1");
  Pair(" 93", std::to_string(count));
  for (int i = 0; i < count; ++i) {
    const TPoint& a = vertices[i];
    const TPoint& b = vertices[(i + 1) % count];
    Pair(" 72", "  1");
    IntPair(" 10", a.x);
    IntPair(" 20", a.y);
    IntPair(" 11", b.x);
    IntPair(" 21", b.y);
  }
  Pair(" 97", "  0");
  Pair(" 75", "  0");
  Pair(" 76", "  1");
  Pair(" 98", "  1");
  Pair(" 10", "0.0");
  Pair(" 20", "0.0");
}

void cDxfWriter::WriteDxfCircle(int layer, double radius, int32_t cx, int32_t cy) {
  CircleRecord("CIRCLE", layer, radius, cx, cy);
}

void cDxfWriter::CircleRecord(const char* type, int layer, double radius, int32_t cx, int32_t cy) {
  EntityHead(type, layer, lineColour_);
  Pair("100", "AcDbCircle");
  IntPair(" 10", cx);
  IntPair(" 20", cy);
  Pair(" 30", "0.0");
  Pair(" 40", Real6(radius));
}

void cDxfWriter::WriteDxfArc(int layer, int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t rx, int32_t ry,
                             int32_t cx, int32_t cy) {
  const int32_t r = static_cast<int32_t>((static_cast<int64_t>(rx) + ry) / 2);
  if (r == 0) return;
  // Angles from both coordinates, so that points below or left of the
  // centre land in their own quadrant.
  const double start = AngleDegrees(static_cast<double>(bx) - cx, static_cast<double>(by) - cy);
  const double end = AngleDegrees(static_cast<double>(ax) - cx, static_cast<double>(ay) - cy);
  CircleRecord("ARC", layer, r, cx, cy);
  Pair("100", "AcDbArc");
  Pair(" 50", Real6(start));
  Pair(" 51", Real6(end));
}

void cDxfWriter::WriteDxfMText(const std::string& text, int layer, int height, int attachment, double width,
                               double dirX, double dirY, int32_t x, int32_t y) {
  EntityHead("MTEXT", layer, textColour_);
  Pair("100", "AcDbMText");
  IntPair(" 10", x);
  IntPair(" 20", y);
  Pair(" 30", "0.0");
  IntPair(" 40", height);
  Pair(" 41", Fixed6(width, 6));
  Pair(" 71", Blank5(attachment));
  Pair(" 72", "     5");
  // One value line: a line break inside the text would end the value and
  // throw every later pair off.
  std::string value = text;
  for (char& ch : value)
    if (ch == '\r' || ch == '\n') ch = ' ';
  Pair("  1", value);
  Pair(" 11", Fixed6(dirX, 8));
  Pair(" 21", Fixed6(dirY, 8));
  Pair(" 31", "0.0");
}

void cDxfWriter::SetDxfHatchPattern(int brushStyle) {
  switch (brushStyle) {
    case 0: hatchPattern_ = "SOLID"; break;
    case 1: hatchPattern_.clear(); break;
    case 2: case 3: case 4: case 5: hatchPattern_ = "ANSI31"; break;
    case 6: case 7: hatchPattern_ = "ANSI37"; break;
    default: break;
  }
}
