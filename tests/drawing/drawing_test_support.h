// Helpers of the drawing tests: a canvas that records what it is asked to
// paint, temporary paths, and DXF files read back as group pairs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/grid_text.h"
#include "tests/support/outside_tools.h"

// Records every call as one text line ("line 1 2 3 4", "text 5 6 abc", ...)
// and measures texts as 10 pixels per character.
class RecordingCanvas : public MeasuringCanvas {
 public:
  void Line(CanvasPoint a, CanvasPoint b) override;
  void Polyline(const CanvasPoint* p, int n) override;
  void Polygon(const CanvasPoint* p, int n) override;
  void Rectangle(CanvasPoint a, CanvasPoint b) override;
  void Ellipse(CanvasPoint a, CanvasPoint b) override;
  void Arc(CanvasPoint a, CanvasPoint b, CanvasPoint s, CanvasPoint e) override;
  void FillRect(CanvasPoint a, CanvasPoint b) override;
  void SetPixel(CanvasPoint p, uint32_t colour) override;
  void TextOut(CanvasPoint p, const std::string& text) override;
  int TextWidth(const std::string& text) override { return 10 * static_cast<int>(text.size()); }

  std::vector<std::string> calls;
  int pixels = 0;
  // Every text with the font it was written in.
  struct Text {
    CanvasPoint p;
    std::string text;
    int escapement;  // tenths of a degree, counter-clockwise on the device
    int height;      // pixels
  };
  std::vector<Text> texts;
};

// Whether a text at that escapement reads from the bottom or the right of
// the sheet: its angle, brought into (-180, 180], lies in (-90, 90].
bool ReadsUpright(int escapement);
// The texts of a recording that read upside down, one "text (angle)" each.
std::vector<std::string> UpsideDownTexts(const RecordingCanvas& canvas);
// The device box of a recorded text (10 px a character along its
// escapement, its font height across it): x0, y0, x1, y1.
struct TextDeviceBox {
  double x0, y0, x1, y1;
};
TextDeviceBox BoxOfText(const RecordingCanvas::Text& text);
// Whether the boxes of two texts overlap (touching is no overlap).
bool TextBoxesOverlap(const RecordingCanvas::Text& a, const RecordingCanvas::Text& b);
// TrimBlanks (platform/grid_text.h) takes a text's blanks off.

// A fresh path in the running test's scratch folder (TestScratchFolder),
// which is removed with what the test wrote beside it when the test ends.
std::string TempPath(const std::string& name);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);

struct DxfPair {
  std::string code;  // as written, e.g. " 10"
  std::string value;
};
// The file's lines two by two (CR LF dropped).
std::vector<DxfPair> ReadDxfPairs(const std::string& path);
// The value after the first pair whose code (trimmed) and value match, from
// `from` on; "" when none. `at` receives the index of the value's pair.
std::string ValueAfter(const std::vector<DxfPair>& pairs, const std::string& code, const std::string& value,
                       const std::string& wantedCode, size_t* at = nullptr, size_t from = 0);
// The path of the python3 with ezdxf, or "" when ezdxf is missing
// (tests/support/outside_tools.h).
std::string PythonWithEzdxf();
// Runs a command and returns its standard output; `status` its exit status.
std::string RunCommand(const std::string& command, int* status);

// A bitmap whose canvas is a RecordingCanvas.
class RecordingBitmap : public CanvasBitmap {
 public:
  RecordingBitmap(int height, int width) { SetSize(height, width); }
  Canvas& GetCanvas() override { return canvas; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetSize(int height, int width) override {
    height_ = height;
    width_ = width;
    canvas.SetClip(height, width);
  }
  RecordingCanvas canvas;

 private:
  int height_ = 0;
  int width_ = 0;
};
std::unique_ptr<CanvasBitmap> MakeRecordingBitmap(int height, int width);
