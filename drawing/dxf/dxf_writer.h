// The DXF writer of the drawings: ASCII DXF of release 14 (AC1014),
// Windows-1252 text, lines ending with CR LF, "." as decimal separator.
//
// A drawing in DXF output hands every primitive here in unscaled model units.
// Entity records wait in memory, as one text in a buffer the writer keeps
// from file to file, until the file is closed, so that the header can carry
// the handle seed; the file is written through a temporary file in the same
// folder that replaces the target only when it was written whole, at its
// close or, for the files of a batch (SetSaveBatch), with the batch.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "drawing/dxf/dxf_numbers.h"
#include "model/files/file_io.h"
#include "model/geometry.h"

// The DrawingKind of the file being written: it chooses the layer names of the
// entities and the LAYER table. One value per thread, so that files are
// written side by side (the pages of a sheet), each by one thread from its
// opening to its close.
extern thread_local int32_t DxfLayerKind;

// One layer of a layer set.
struct DxfLayer {
  const char* name;
  int colour;
};

// The layer set of a kind: layer "0" (colour 166) followed by the kind's own.
std::vector<DxfLayer> DxfLayerSet(int kind);
// The layer name of an index in the set of DxfLayerKind: index i is the
// (i+1)-th layer of the set; "0" outside the set and for the kinds whose
// entities all go on layer "0".
std::string DxfLayerName(int layerIndex);
// The same, as a text that lives as long as the program.
const char* DxfLayerNameText(int layerIndex);
// The DXF colour index of a 0x00BBGGRR colour (9 for a colour outside the
// table).
int DxfColorIndex(uint32_t colour);
// The platform's packed value of a system colour (top byte 255).
enum : uint32_t { kSystemColourInfoBk = 0xFF000018u };

class cDxfWriter {
 public:
  cDxfWriter(const std::string& folder, const std::string& baseName, double minX, double minY, double minZ,
             double maxX, double maxY, double maxZ);
  ~cDxfWriter();
  cDxfWriter(const cDxfWriter&) = delete;
  cDxfWriter& operator=(const cDxfWriter&) = delete;

  // Opens folder + base name + sheet number + ".dxf". False when the file
  // cannot be created (nothing is open then).
  bool OpenDxfSheet(int sheetNumber, int kind);
  // Opens `path` (a file-system path, as the project files take it). A file
  // still open is closed first. The colours and the hatch pattern start
  // afresh (7 and none) with every file.
  bool OpenDxfFile(const std::string& path, int kind);
  // Writes the rest of the file and puts it in place of the target (with a
  // batch: hands it to the batch, which puts it in place). False when no
  // file was open or anything could not be written; the target is then
  // left as it was.
  bool CloseDxfFile();
  // The batch that the files closed from now on go to (none: each is put in
  // place at its close). Not owned; it must outlive the files closed.
  void SetSaveBatch(SafeFileBatch* batch) { batch_ = batch; }
  bool IsOpen() const { return open_; }
  // Why the file open or last opened could not be written (a string-table
  // id, 0 when nothing failed).
  int FailureId() const { return file_.FailureId(); }
  // The path of the file open or last opened.
  const std::string& Path() const { return path_; }

  void WriteDxfLine(int layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void WriteDxfPolyline(const TPoint* vertices, int count, int layer);
  void WriteDxfPolygon(const TPoint* vertices, int count, bool fill, int hatchLayer, int outlineLayer);
  void WriteDxfRectangle(int outlineLayer, int hatchLayer, bool fill, int32_t x1, int32_t y1, int32_t x2,
                         int32_t y2);
  void WriteDxfHatch(const TPoint* vertices, int count, int layer);
  void WriteDxfCircle(int layer, double radius, int32_t cx, int32_t cy);
  // The arc about the centre from the angle of point B to the angle of
  // point A, counter-clockwise; nothing when the radius is 0.
  void WriteDxfArc(int layer, int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t rx, int32_t ry, int32_t cx,
                   int32_t cy);
  // The text is written as it is, a line break becoming a blank.
  void WriteDxfMText(const std::string& text, int layer, int height, int attachment, double width, double dirX,
                     double dirY, int32_t x, int32_t y);

  void SetDxfColor(uint32_t colour) { lineColour_ = DxfColorIndex(colour); }
  void SetDxfHatchColor(uint32_t colour) { hatchColour_ = DxfColorIndex(colour); }
  void SetDxfTextColor(uint32_t colour) { textColour_ = DxfColorIndex(colour); }
  void SetDxfHatchPattern(int brushStyle);

  const std::string& HatchPattern() const { return hatchPattern_; }
  int LineColour() const { return lineColour_; }
  int HatchColour() const { return hatchColour_; }
  int TextColour() const { return textColour_; }
  int FontIndex() const { return fontIndex_; }
  // The handle the next entity receives (64 after an open).
  int32_t NextHandle() const { return nextHandle_; }
  // The entity records waiting for the close, one text line each.
  std::vector<std::string> EntityLines() const;

 private:
  void FinishDxfFile();
  // Room for n more characters at the end of the entity text; the caller
  // writes them all.
  char* Room(size_t n) {
    if (size_ + n > capacity_) Grow(n);
    char* at = text_.get() + size_;
    size_ += n;
    return at;
  }
  void Grow(size_t n);
  // Appends the head common to every entity and advances the handle.
  void EntityHead(const char* type, size_t typeLength, int layer, int colour);
  template <size_t N>
  void EntityHead(const char (&type)[N], int layer, int colour) {
    EntityHead(type, N - 1, layer, colour);
  }
  // The head and the circle part of a CIRCLE or an ARC.
  void CircleRecord(const char* type, int layer, double radius, int32_t cx, int32_t cy);
  // One group: its code line (a three-character code) and its value line,
  // each ended by CR LF.
  void Group(const char* code, size_t codeLength, const char* value, size_t length);
  template <size_t N>
  void Pair(const char (&code)[N], const std::string& value) {
    Group(code, N - 1, value.data(), value.size());
  }
  // A value that is no literal.
  template <size_t N>
  void TextPair(const char (&code)[N], const char* value) {
    Group(code, N - 1, value, std::char_traits<char>::length(value));
  }
  // A literal value: both lengths known here, the copies made in line.
  template <size_t N, size_t M>
  void Pair(const char (&code)[N], const char (&value)[M]) {
    char* out = Room(N + M + 2);
    std::memcpy(out, code, N - 1);
    out += N - 1;
    *out++ = '\r';
    *out++ = '\n';
    std::memcpy(out, value, M - 1);
    out += M - 1;
    *out++ = '\r';
    *out = '\n';
  }
  // A value written as the decimal integer ("%ld").
  template <size_t N>
  void IntPair(const char (&code)[N], int32_t value) {
    IntGroup(code, N - 1, value);
  }
  void IntGroup(const char* code, size_t codeLength, int32_t value);
  // A value of FormatFixedReal(value, precision, 6).
  template <size_t N>
  void RealPair(const char (&code)[N], double value, int precision) {
    char buffer[kDxfRealChars];
    Group(code, N - 1, buffer, static_cast<size_t>(WriteFixedReal(buffer, value, precision, 6) - buffer));
  }

  int32_t nextHandle_ = 64;
  SafeFileWriter file_;
  SafeFileBatch* batch_ = nullptr;
  bool open_ = false;
  std::string path_;
  std::string folder_;
  std::string baseName_;
  double extMin_[3];
  double extMax_[3];
  std::string hatchPattern_;
  int hatchColour_ = 7;
  int lineColour_ = 7;
  int textColour_ = 7;
  int fontIndex_ = 0;
  std::string head_;  // the text before the entities, made at the close
  // The entity text: size_ characters of a buffer of capacity_, kept from
  // file to file.
  std::unique_ptr<char[]> text_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// The fixed text of every file (header, tables, blocks, objects).
// Each appends its lines, ended by CR LF, to `out`.
// Opening text: the HEADER section up to the code line of $HANDSEED.
void AppendDxfOpeningText(std::string& out, const double extMin[3], const double extMax[3]);
// Closing text: $HANDSEED on, CLASSES, TABLES, BLOCKS and the opening of ENTITIES.
void AppendDxfClosingText(std::string& out, int32_t nextHandle, const double extMin[3], const double extMax[3],
                          int layerKind, int fontIndex);
// End text: end of ENTITIES, OBJECTS and EOF.
void AppendDxfEndText(std::string& out);
