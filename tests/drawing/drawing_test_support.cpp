/*
 * Turns canvas calls into text lines that tests can compare, and judges recorded texts by their
 * angle and their box on the device. It also supplies scratch files, reads DXF files back as pairs
 * of code and value, and runs outside commands. Drawings reach the recording canvas through
 * MakeRecordingBitmap, which tests install as the bitmap factory. Texts are kept twice, as a call
 * line and with their font, and the upright and overlap checks work on the second form.
 */
#include "tests/drawing/drawing_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/text.h"
#include "tests/support/test_folder.h"

namespace {

std::string P(CanvasPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Takes off blanks only, not tabs or line ends. The test for npos is needed because substr throws
// when its start lies past the end.
std::string Trim(const std::string& v) {
  const size_t a = v.find_first_not_of(' ');
  return a == std::string::npos ? "" : v.substr(a, v.find_last_not_of(' ') - a + 1);
}

}  // namespace

void RecordingCanvas::Line(CanvasPoint a, CanvasPoint b) { calls.push_back("line " + P(a) + " " + P(b)); }
// Points are written as they come, so a closed outline shows its first point twice.
void RecordingCanvas::Polyline(const CanvasPoint* p, int n) {
  std::string s = "polyline";
  for (int i = 0; i < n; ++i) s += " " + P(p[i]);
  calls.push_back(s);
}
void RecordingCanvas::Polygon(const CanvasPoint* p, int n) {
  std::string s = "polygon";
  for (int i = 0; i < n; ++i) s += " " + P(p[i]);
  calls.push_back(s);
}
void RecordingCanvas::Rectangle(CanvasPoint a, CanvasPoint b) { calls.push_back("rectangle " + P(a) + " " + P(b)); }
void RecordingCanvas::Ellipse(CanvasPoint a, CanvasPoint b) { calls.push_back("ellipse " + P(a) + " " + P(b)); }
void RecordingCanvas::Arc(CanvasPoint a, CanvasPoint b, CanvasPoint s, CanvasPoint e) {
  calls.push_back("arc " + P(a) + " " + P(b) + " " + P(s) + " " + P(e));
}
void RecordingCanvas::FillRect(CanvasPoint a, CanvasPoint b) { calls.push_back("fill " + P(a) + " " + P(b)); }
// Pixels are only counted; they add nothing to calls, so checks on its size or last entry do not
// see them.
void RecordingCanvas::SetPixel(CanvasPoint, uint32_t) { ++pixels; }
void RecordingCanvas::TextOut(CanvasPoint p, const std::string& text) {
  calls.push_back("text " + P(p) + " " + text);
  // The font is copied now, because the drawing may choose another before the test looks.
  texts.push_back({p, text, Font().escapement, Font().height});
}

bool ReadsUpright(int escapement) {
  // The remainder keeps its sign and stays within one turn, so a single correction is enough: 2700
  // becomes -900, which does not read upright, and -2700 becomes 900, which does.
  int a = escapement % 3600;
  if (a > 1800) a -= 3600;
  if (a <= -1800) a += 3600;
  return a > -900 && a <= 900;
}

std::vector<std::string> UpsideDownTexts(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const RecordingCanvas::Text& t : canvas.texts)
    if (!t.text.empty() && t.text.find_first_not_of(' ') != std::string::npos && !ReadsUpright(t.escapement))
      out.push_back(t.text + " (" + std::to_string(t.escapement / 10) + ")");
  return out;
}

TextDeviceBox BoxOfText(const RecordingCanvas::Text& t) {
  const double a = t.escapement * 3.14159265358979 / 1800.0, w = 10.0 * static_cast<double>(t.text.size());
  const double ux = std::cos(a), uy = -std::sin(a);  // along the text, on the device (y down)
  const double dx = std::sin(a), dy = std::cos(a);   // from its top down to its foot
  // The four corners in turn: start, end, foot of the end, foot of the start. Four characters of
  // height 10 at escapement 900 give x from 0 to 10 and y from -40 to 0, relative to the text's
  // point.
  const double xs[4] = {0, w * ux, w * ux + t.height * dx, t.height * dx};
  const double ys[4] = {0, w * uy, w * uy + t.height * dy, t.height * dy};
  return {t.p.x + *std::min_element(xs, xs + 4), t.p.y + *std::min_element(ys, ys + 4),
          t.p.x + *std::max_element(xs, xs + 4), t.p.y + *std::max_element(ys, ys + 4)};
}

bool TextBoxesOverlap(const RecordingCanvas::Text& a, const RecordingCanvas::Text& b) {
  const TextDeviceBox p = BoxOfText(a), q = BoxOfText(b);
  // For slanted texts these are the boxes around them, so two can overlap although the letters do
  // not meet.
  return p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
}

std::string TempPath(const std::string& name) {
  // Counts up for the life of the process, so two calls with one name differ; the process id keeps
  // parallel runs apart.
  static int counter = 0;
  return (TestScratchFolder() /
          ("pelsar_drawing_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" + name))
      .string();
}

std::string ReadWholeFile(const std::string& path) {
  // Binary mode keeps CR LF as it stands in the file. A file that cannot be opened reads as an
  // empty text.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<DxfPair> ReadDxfPairs(const std::string& path) {
  const std::string text = ReadWholeFile(path);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    // A last line without a line feed still counts as a line.
    if (lf == std::string::npos) lf = text.size();
    size_t end = lf;
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(pos, end - pos));
    pos = lf + 1;
  }
  std::vector<DxfPair> pairs;
  // A code left over at the end without a value is dropped.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) pairs.push_back({lines[i], lines[i + 1]});
  return pairs;
}

std::string ValueAfter(const std::vector<DxfPair>& pairs, const std::string& code, const std::string& value,
                       const std::string& wantedCode, size_t* at, size_t from) {
  for (size_t i = from; i < pairs.size(); ++i) {
    if (Trim(pairs[i].code) != code || pairs[i].value != value) continue;
    // The search runs on to the end of the file, past the matched entity if need be. When the code
    // never follows, later matches are not tried and `at` is left as it was.
    for (size_t j = i + 1; j < pairs.size(); ++j)
      if (Trim(pairs[j].code) == wantedCode) {
        if (at) *at = j;
        return pairs[j].value;
      }
    return "";
  }
  return "";
}

std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) {
    if (status) *status = -1;
    return out;
  }
  char buffer[4096];
  // Reads until the command closes its output; closing the pipe earlier could cut off a command
  // that is still writing.
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  // This is the wait status of pclose, not the bare exit code: 0 means a normal exit with 0, while
  // other values need the wait macros to be taken apart.
  const int rc = pclose(p);
  if (status) *status = rc;
  return out;
}

std::string PythonWithEzdxf() { return EzdxfPython(); }

std::unique_ptr<CanvasBitmap> MakeRecordingBitmap(int height, int width) {
  return std::make_unique<RecordingBitmap>(height, width);
}
