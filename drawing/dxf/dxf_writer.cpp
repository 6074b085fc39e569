/*
 * Builds DXF drawings from lines, polygons, hatches, circles, arcs and text. Entity records
 * collect as text in a growing buffer, and the close writes header and tables in front of them,
 * because the handle seed is known only when the last entity is in. A record starts in EntityHead,
 * which takes its layer name through DxfLayerKind and its handle from a running counter. The order
 * of calls is open, set colours and pattern (opening resets them), write, close; the steps for one
 * file belong on one thread, since DxfLayerKind is per thread.
 */
#include "drawing/dxf/dxf_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_numbers.h"
#include "model/records/settings.h"
#include "platform/text.h"

// Set by a successful OpenDxfFile, then read for each entity's layer name and again for the tables
// at the close. Two files open at once on one thread would share it, so finish one before opening
// the next.
thread_local int32_t DxfLayerKind = 0;

namespace {

// The position in these arrays is the layer index callers pass: in a plan, 2 means "Travi".
// Inserting or reordering entries moves existing entities to other layers.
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

// The count comes from the array type, so adding a layer to a table needs no second edit.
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
    // Kinds without a case still get these layers in their set, but with used false an index of 1
    // yields "0", not "Test".
    default: return Own(kOtherLayers, false);
  }
}

// "%X" of a handle at `out`; returns its end.
char* WriteHex(char* out, int32_t v) {
  // The cast makes a negative handle come out as eight hex digits instead of a minus sign, well
  // within the 16 characters allowed. No terminating zero is written; callers use the returned
  // end.
  char* end = std::to_chars(out, out + 16, static_cast<unsigned>(v), 16).ptr;
  // std::to_chars gives lower-case digits, so 171 arrives as "ab" and leaves as "AB".
  for (char* c = out; c < end; ++c)
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  return end;
}

// Colour indices and attachment points: five blanks and the number, at
// `out`; returns its end.
char* WriteBlank5(char* out, int v) {
  // The blanks do not shrink with longer numbers: 7 takes six characters and 166 takes eight. The
  // caller's buffer must hold 24.
  std::memset(out, ' ', 5);
  return std::to_chars(out + 5, out + 24, v).ptr;
}

// Degrees 0 <= a < 360 of the direction from the centre to a point.
double AngleDegrees(double dx, double dy) {
  // Radians become degrees as a fraction of a full turn: dx 0, dy -1 gives -90, then 270.
  double a = std::atan2(dy, dx) * 360.0 * 0.15915494309189535;
  if (a < 0.0) a += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360.0; this brings it back to 0 and keeps
  // the range half open.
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

const char* DxfLayerNameText(int layerIndex) {
  const OwnLayers own = OwnLayersOf(DxfLayerKind);
  // For a plan the valid indices are 0 to 10; -1 or 11 falls back to "0" rather than reading
  // outside the table.
  if (!own.used || layerIndex < 0 || layerIndex >= own.count) return "0";
  return own.layers[layerIndex].name;
}

std::string DxfLayerName(int layerIndex) { return DxfLayerNameText(layerIndex); }

int DxfColorIndex(uint32_t colour) {
  // Tested first because this packed value is no RGB colour and would otherwise miss the table and
  // return 9.
  if (colour == kSystemColourInfoBk) return 41;
  struct Entry {
    uint32_t rgb;  // 0x00BBGGRR
    int index;
  };
  // Red is the low byte, so 0x0000FF is red (1) and 0xFF0000 is blue (5). Matching is exact:
  // 0x0000FE already falls through to 9.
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

// The parts are joined without a separator, so the folder must bring its own: "out/" and "plan"
// with sheet 3 give "out/plan3.dxf".
bool cDxfWriter::OpenDxfSheet(int sheetNumber, int kind) {
  return OpenDxfFile(folder_ + baseName_ + std::to_string(sheetNumber) + ".dxf", kind);
}

bool cDxfWriter::OpenDxfFile(const std::string& path, int kind) {
  // This has to come before the resets below: the close still needs the old file's buffered
  // entities, path state and DxfLayerKind. Its result is not passed on, so a caller who needs it
  // closes the file explicitly.
  if (open_) CloseDxfFile();
  head_.clear();
  size_ = 0;
  path_ = path;
  // On failure the writer stays closed with an empty buffer, while DxfLayerKind, the colours and
  // the handle counter keep their former values. Path() already names the file that failed.
  if (!file_.Open(path)) return false;
  open_ = true;
  // The kind is checked against the table's rows before it indexes them; a kind outside takes font
  // index 0.
  fontIndex_ = kind >= 0 && kind < kDrawingKindRows ? DrawingOptionsTable.row[kind][8] : 0;
  // Every file starts from the same colours and no hatching, whatever the
  // file before left: a page's file does not depend on the pages written
  // before it (nor on which worker wrote them).
  hatchPattern_.clear();
  hatchColour_ = lineColour_ = textColour_ = 7;
  DxfLayerKind = kind;
  nextHandle_ = 64;
  return true;
}

// Setting size_ to 0 empties the entity text but keeps its memory for the next file. Entities
// written while no file is open are discarded here or at the next open.
bool cDxfWriter::CloseDxfFile() {
  if (!open_) {
    head_.clear();
    size_ = 0;
    return false;
  }
  FinishDxfFile();
  open_ = false;
  head_.clear();
  size_ = 0;
  // open_ is already false at this point, so after a failed commit the writer can open another
  // file and the destructor does not abandon this one.
  return batch_ ? file_.Commit(*batch_) : file_.Commit();
}

// The file in three writes: the header and tables, the entities as they
// wait in their buffer, the end.
void cDxfWriter::FinishDxfFile() {
  // The opening text stops at the code line of $HANDSEED and the closing text continues with its
  // value, so nothing may be appended between these calls. nextHandle_ is by now one past the last
  // handle used.
  AppendDxfOpeningText(head_, extMin_, extMax_);
  AppendDxfClosingText(head_, nextHandle_, extMin_, extMax_, DxfLayerKind, fontIndex_);
  file_.WriteText(head_);
  // With no entities the buffer may never have been allocated, hence the test.
  if (size_) file_.Write(text_.get(), 1, size_);
  head_.clear();
  AppendDxfEndText(head_);
  file_.WriteText(head_);
}

// Called from Room before size_ is advanced, so size_ still counts just the characters already
// written. Capacity starts at 1,048,576 and doubles until the request fits: 1,000,000 used plus
// 100,000 more gives 2,097,152. Pointers obtained from Room earlier are invalid afterwards.
void cDxfWriter::Grow(size_t n) {
  // A sheet's entities run to some megabytes: grown in large steps.
  size_t capacity = capacity_ ? capacity_ * 2 : size_t(1) << 20;
  while (capacity < size_ + n) capacity *= 2;
  // Plain new leaves the characters uninitialised, sparing a fill of megabytes that are about to
  // be overwritten. The old buffer is released only after the copy.
  std::unique_ptr<char[]> text(new char[capacity]);
  if (size_) std::memcpy(text.get(), text_.get(), size_);
  text_ = std::move(text);
  capacity_ = capacity;
}

std::vector<std::string> cDxfWriter::EntityLines() const {
  std::vector<std::string> lines;
  const std::string_view text(text_.get(), size_);
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    // Text after the last CR LF is kept as a line of its own; text ending in CR LF adds no empty
    // line.
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The 4 extra characters are the two CR LF pairs. The value must not point into the entity buffer,
// because Room may replace that buffer before the copy.
void cDxfWriter::Group(const char* code, size_t codeLength, const char* value, size_t length) {
  char* out = Room(codeLength + length + 4);
  // Both branches write the same bytes; the constant length lets the compiler expand the copy in
  // line for the usual three-character code.
  if (codeLength == 3) {
    std::memcpy(out, code, 3);
    out += 3;
  } else {
    std::memcpy(out, code, codeLength);
    out += codeLength;
  }
  *out++ = '\r';
  *out++ = '\n';
  std::memcpy(out, value, length);
  out += length;
  *out++ = '\r';
  *out = '\n';
}

// Eleven characters hold the longest value, -2147483648. For code " 10" and value 250, 18
// characters are reserved and 10 used, so size_ is set back by 8 at the end.
void cDxfWriter::IntGroup(const char* code, size_t codeLength, int32_t value) {
  // Room for the longest number; what the number leaves is given back.
  const size_t most = codeLength + 11 + 4;
  char* out = Room(most);
  std::memcpy(out, code, codeLength);
  out += codeLength;
  *out++ = '\r';
  *out++ = '\n';
  out = std::to_chars(out, out + 11, value).ptr;
  *out++ = '\r';
  *out++ = '\n';
  size_ = static_cast<size_t>(out - text_.get());
}

void cDxfWriter::EntityHead(const char* type, size_t typeLength, int layer, int colour) {
  Group("  0", 3, type, typeLength);
  char value[24];
  Group("  5", 3, value, static_cast<size_t>(WriteHex(value, nextHandle_) - value));
  Pair("100", "AcDbEntity");
  TextPair("  8", DxfLayerNameText(layer));
  Group(" 62", 3, value, static_cast<size_t>(WriteBlank5(value, colour) - value));
  // Advanced once per record, so handles are unique within a file and the counter ends as the seed
  // for the header.
  ++nextHandle_;
}

void cDxfWriter::WriteDxfLine(int layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The polyline runs from the second point to the first.
  const TPoint v[2] = {{x2, y2}, {x1, y1}};
  WriteDxfPolyline(v, 2, layer);
}

// A negative count is treated as 0 and gives a record without vertices; the vertex pointer is then
// not read.
void cDxfWriter::WriteDxfPolyline(const TPoint* vertices, int count, int layer) {
  if (count < 0) count = 0;
  EntityHead("LWPOLYLINE", layer, lineColour_);
  Pair("100", "AcDbPolyline");
  char value[24] = {' ', ' '};
  Group(" 90", 3, value, static_cast<size_t>(std::to_chars(value + 2, value + sizeof value, count).ptr - value));
  // Flag 0 marks the polyline as open, so a closed outline has to repeat its first vertex, as
  // WriteDxfPolygon does.
  Pair(" 70", "     0");
  Pair(" 43", "0");
  for (int i = 0; i < count; ++i) {
    IntPair(" 10", vertices[i].x);
    IntPair(" 20", vertices[i].y);
  }
}

// A negative layer index suppresses that part here, instead of falling back to layer "0". Four
// corners give an outline of five vertices but a hatch of four edges, because WriteDxfHatch closes
// the loop itself and must not receive the repeated vertex.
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

// Writes the current pattern name unchecked; the test for an empty pattern is in WriteDxfPolygon,
// so a direct caller must set one first.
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
  IntPair(" 93", count);
  for (int i = 0; i < count; ++i) {
    const TPoint& a = vertices[i];
    // The remainder joins the last vertex to the first: with count 4, edge 3 runs from vertex 3 to
    // vertex 0. A count of 0 never enters the loop, so there is no division by zero.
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

// Shared because a DXF arc is a circle record followed by its own AcDbArc part; WriteDxfArc
// appends that part right after this call.
void cDxfWriter::CircleRecord(const char* type, int layer, double radius, int32_t cx, int32_t cy) {
  EntityHead(type, std::strlen(type), layer, lineColour_);
  Pair("100", "AcDbCircle");
  IntPair(" 10", cx);
  IntPair(" 20", cy);
  Pair(" 30", "0.0");
  RealPair(" 40", radius, 6);
}

void cDxfWriter::WriteDxfArc(int layer, int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t rx, int32_t ry,
                             int32_t cx, int32_t cy) {
  // The radius is the mean of both, summed in 64 bits so that two large values cannot overflow;
  // 500 and 301 give 400, the half being dropped.
  const int32_t r = static_cast<int32_t>((static_cast<int64_t>(rx) + ry) / 2);
  // Leaving before the head is written means a skipped arc uses no handle and leaves no partial
  // record.
  if (r == 0) return;
  // Angles from both coordinates, so that points below or left of the
  // centre land in their own quadrant.
  const double start = AngleDegrees(static_cast<double>(bx) - cx, static_cast<double>(by) - cy);
  // With the centre at 0,0, B at 100,0 and A at 0,100 the arc runs from 0 to 90 degrees.
  // Subtracting in doubles avoids 32-bit overflow.
  const double end = AngleDegrees(static_cast<double>(ax) - cx, static_cast<double>(ay) - cy);
  CircleRecord("ARC", layer, r, cx, cy);
  Pair("100", "AcDbArc");
  RealPair(" 50", start, 6);
  RealPair(" 51", end, 6);
}

void cDxfWriter::WriteDxfMText(const std::string& text, int layer, int height, int attachment, double width,
                               double dirX, double dirY, int32_t x, int32_t y) {
  EntityHead("MTEXT", layer, textColour_);
  Pair("100", "AcDbMText");
  IntPair(" 10", x);
  IntPair(" 20", y);
  Pair(" 30", "0.0");
  IntPair(" 40", height);
  RealPair(" 41", width, 6);
  char value[24];
  Group(" 71", 3, value, static_cast<size_t>(WriteBlank5(value, attachment) - value));
  Pair(" 72", "     5");
  // One value line: a line break inside the text would end the value and
  // throw every later pair off.
  const size_t at = size_ + 5;
  // The value begins 5 characters on, after the three-character code and CR LF. That place is kept
  // as an offset, since this call may move the buffer.
  Pair("  1", text);
  // Characters are replaced one for one, so a CR LF becomes two blanks and the record's length
  // stays as counted.
  for (char* c = text_.get() + at, *end = c + text.size(); c < end; ++c)
    if (*c == '\r' || *c == '\n') *c = ' ';
  RealPair(" 11", dirX, 8);
  RealPair(" 21", dirY, 8);
  Pair(" 31", "0.0");
}

// Style 1 clears the pattern, which turns off hatching in WriteDxfPolygon; a style outside 0 to 7
// leaves the previous pattern in force.
void cDxfWriter::SetDxfHatchPattern(int brushStyle) {
  switch (brushStyle) {
    case 0: hatchPattern_ = "SOLID"; break;
    case 1: hatchPattern_.clear(); break;
    case 2: case 3: case 4: case 5: hatchPattern_ = "ANSI31"; break;
    case 6: case 7: hatchPattern_ = "ANSI37"; break;
    default: break;
  }
}
