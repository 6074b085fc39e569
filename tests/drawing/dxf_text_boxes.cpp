/*
 * Estimates the rectangles that the texts of a DXF file cover and tests them for overlap with each
 * other and with segments. One reader parses the group codes itself, the other runs a Python
 * script with ezdxf. Both pass height, attachment, insert and direction to the same Box function,
 * so their results differ by what was read and not by geometry. The crossing tests project
 * rectangles on axes and rely on the corner order that Box produces.
 */
#include "tests/drawing/dxf_text_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/drawing/drawing_test_support.h"

namespace {

// Factors of the char height: at height 10 a character takes 7 units and a leading blank 3.5.
constexpr double kCharWidth = 0.7, kBlankWidth = 0.35;

// The box of a text at `insert` with the attachment point of the DXF (1 top
// left ... 9 bottom right), its char height and direction.
DxfTextBox Box(const std::string& text, double x, double y, double height, int attachment, double dx, double dy) {
  DxfTextBox box;
  box.text = text;
  // A text that is empty or all blanks gives npos here and a box of no width, which crosses
  // nothing. Blanks between words count as full characters, because the width spans first to last.
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  const double lead = first == std::string::npos ? 0.0 : kBlankWidth * height * static_cast<double>(first);
  const double width = first == std::string::npos ? 0.0 : kCharWidth * height * static_cast<double>(last - first + 1);
  const double full = lead + width;
  // The corners are scaled by the direction, so it must have length 1; a zero vector falls back to
  // the x axis.
  const double n = std::hypot(dx, dy);
  if (n > 0) {
    dx /= n;
    dy /= n;
  } else {
    dx = 1;
    dy = 0;
  }
  // Along the text (u) and up from it (v), from the attachment point.
  const int column = (attachment - 1) % 3, row = (attachment - 1) / 3;
  // The column is 0, 1 or 2 for left, middle and right and shifts the text back by none, half or
  // all of its length. For " SLO" at height 10, lead is 3.5 and full is 24.5, so a middle
  // attachment gives u from -8.75 to 12.25.
  const double u0 = -full * 0.5 * column + lead;
  // v1 is the top edge measured from the attachment point: level with it for the top row, a full
  // height above it for the bottom row.
  const double v1 = row == 0 ? 0.0 : row == 1 ? height * 0.5 : height;
  // The order is top left, top right, bottom right, bottom left. The crossing tests take 0 to 1
  // and 1 to 2 as the two edge directions, so it must not change.
  const double uv[4][2] = {{u0, v1}, {u0 + width, v1}, {u0 + width, v1 - height}, {u0, v1 - height}};
  for (int i = 0; i < 4; ++i) {
    // Up from the text is its direction turned a quarter left, (-dy, dx).
    box.corner[i][0] = x + uv[i][0] * dx - uv[i][1] * dy;
    box.corner[i][1] = y + uv[i][0] * dy + uv[i][1] * dx;
  }
  return box;
}

// The projections of a box on an axis.
void Project(const DxfTextBox& b, double nx, double ny, double& lo, double& hi) {
  // The axis must have length 1, or the results are not in drawing units and the callers' limit of
  // 1.0 loses its meaning.
  lo = hi = b.corner[0][0] * nx + b.corner[0][1] * ny;
  for (int i = 1; i < 4; ++i) {
    const double p = b.corner[i][0] * nx + b.corner[i][1] * ny;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
}

}  // namespace

// Gathers the groups of an MTEXT until the next 0 group, then turns them into a box. A file that
// cannot be opened gives an empty list.
std::vector<DxfTextBox> ReadDxfTextBoxes(const std::filesystem::path& file) {
  std::vector<DxfTextBox> boxes;
  std::ifstream in(file, std::ios::binary);
  std::string code, value;
  bool inText = false;
  std::string text;
  double x = 0, y = 0, height = 0, dx = 1, dy = 0;
  int attachment = 1;
  auto flush = [&] {
    // Texts of blanks alone are dropped, as in the Python script, so that both lists can match.
    if (inText && text.find_first_not_of(' ') != std::string::npos)
      boxes.push_back(Box(text, x, y, height, attachment, dx, dy));
    inText = false;
  };
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!code.empty() && code.back() == '\r') code.pop_back();
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const size_t at = code.find_first_not_of(' ');
    // The value line has already been read, so skipping a blank code keeps the pairs in step.
    if (at == std::string::npos) continue;
    const int c = std::atoi(code.c_str() + at);
    if (c == 0) {
      flush();
      if (value == "MTEXT") {
        // Without this reset, a group absent from an MTEXT would keep the value of the text before
        // it.
        inText = true;
        text.clear();
        x = y = height = 0;
        dx = 1;
        dy = 0;
        attachment = 1;
      }
      continue;
    }
    if (!inText) continue;
    switch (c) {
      case 1: text = value; break;
      case 10: x = std::atof(value.c_str()); break;
      case 20: y = std::atof(value.c_str()); break;
      case 40: height = std::atof(value.c_str()); break;
      case 71: attachment = std::atoi(value.c_str()); break;
      case 11: dx = std::atof(value.c_str()); break;
      case 21: dy = std::atof(value.c_str()); break;
      default: break;
    }
  }
  // Covers a file that stops inside an MTEXT; otherwise inText is already false and nothing is
  // added twice.
  flush();
  return boxes;
}

std::vector<DxfTextBox> EzdxfTextBoxes(const std::filesystem::path& file) {
  // One line per text: height, attachment, insert, direction, then the
  // plain text in hexadecimal bytes of Windows-1252 (blanks kept).
  const std::string script = TempPath("text_boxes.py");
  {
    // The inner block closes the script before Python starts, so that its whole content is on
    // disk.
    std::ofstream out(script);
    out << "import sys\n"
           "from ezdxf import recover\n"
           "d, a = recover.readfile(sys.argv[1])\n"
           "for e in d.modelspace().query('MTEXT'):\n"
           "    t = e.plain_text()\n"
           "    if not t.strip(' '): continue\n"
           "    v = e.dxf.text_direction\n"
           "    print(e.dxf.char_height, e.dxf.attachment_point, e.dxf.insert.x, e.dxf.insert.y, v.x, v.y,\n"
           "          t.encode('cp1252', 'replace').hex() or '-')\n";
  }
  int status = -1;
  // Error output is joined to the result, so a failed run shows Python's own message in the
  // expectation.
  const std::string out = RunCommand(PythonWithEzdxf() + " '" + script + "' '" + file.string() + "' 2>&1", &status);
  std::vector<DxfTextBox> boxes;
  EXPECT_EQ(status, 0) << out;
  if (status != 0) return boxes;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    double height = 0, x = 0, y = 0, dx = 0, dy = 0;
    int attachment = 0;
    std::string hex;
    // A line in another form, such as a warning, fails the test without stopping the rest from
    // being read.
    if (!(in >> height >> attachment >> x >> y >> dx >> dy >> hex)) {
      ADD_FAILURE() << "ezdxf said: " << line;
      continue;
    }
    std::string text;
    // Hexadecimal keeps blanks from cutting the text short at >>. Two digits make a byte: "2053"
    // becomes a blank and S.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
      text += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    boxes.push_back(Box(text, x, y, height, attachment, dx, dy));
  }
  return boxes;
}

bool TextBoxesCross(const DxfTextBox& a, const DxfTextBox& b) {
  // Separating axes: the edges of both boxes; a gap or an overlap of less
  // than one unit on any of them separates the two.
  for (const DxfTextBox* box : {&a, &b}) {
    // Opposite edges are parallel, so two adjacent ones per box are enough.
    for (int i = 0; i < 2; ++i) {
      const double ex = box->corner[i + 1][0] - box->corner[i][0], ey = box->corner[i + 1][1] - box->corner[i][1];
      const double n = std::hypot(ex, ey);
      if (n <= 0) return false;
      double alo, ahi, blo, bhi;
      Project(a, ex / n, ey / n, alo, ahi);
      Project(b, ex / n, ey / n, blo, bhi);
      // Spans 0 to 10 and 9.5 to 20 share 0.5 and count as apart; a gap makes the difference
      // negative.
      if (std::min(ahi, bhi) - std::max(alo, blo) < 1.0) return false;
    }
  }
  return true;
}

bool TextBoxCrossesSegment(const DxfTextBox& box, double ax, double ay, double bx, double by) {
  // A segment as a box of no width, tested on the box's axes and its own.
  const double ex = bx - ax, ey = by - ay, n = std::hypot(ex, ey);
  if (n <= 0) return false;
  // The third axis is the segment's normal, where both its ends project to the same value. There
  // the box must reach more than one unit to either side.
  const double axes[3][2] = {{box.corner[1][0] - box.corner[0][0], box.corner[1][1] - box.corner[0][1]},
                             {box.corner[2][0] - box.corner[1][0], box.corner[2][1] - box.corner[1][1]},
                             {-ey / n, ex / n}};
  for (const auto& axis : axes) {
    const double m = std::hypot(axis[0], axis[1]);
    if (m <= 0) return false;
    const double nx = axis[0] / m, ny = axis[1] / m;
    double lo, hi;
    Project(box, nx, ny, lo, hi);
    const double p = ax * nx + ay * ny, q = bx * nx + by * ny;
    // Strictly inside: a line along a box's edge does not cross it.
    if (std::max(p, q) <= lo + 1.0 || std::min(p, q) >= hi - 1.0) return false;
  }
  return true;
}

std::vector<std::string> CrossingTexts(const std::vector<DxfTextBox>& boxes, size_t limit) {
  std::vector<std::string> pairs;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (TextBoxesCross(boxes[i], boxes[j]) && pairs.size() < limit) {
        // snprintf cuts a longer text off instead of writing past the array.
        char where[64];
        std::snprintf(where, sizeof where, " at (%.0f, %.0f)", boxes[i].corner[0][0], boxes[i].corner[0][1]);
        pairs.push_back("'" + boxes[i].text + "' over '" + boxes[j].text + "'" + where);
      }
  return pairs;
}

void TextBoxBounds(const DxfTextBox& box, double& left, double& bottom, double& right, double& top) {
  // Projecting on the x and y axes also gives the upright bounds of a turned text.
  Project(box, 1, 0, left, right);
  Project(box, 0, 1, bottom, top);
}
