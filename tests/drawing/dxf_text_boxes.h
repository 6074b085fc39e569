// The boxes of the texts of a DXF file, estimated from their height and
// length, to test that no label of a drawing covers another: a text of char
// height H spans 0.7 H per character (digits and capitals of the drawing
// faces are 0.55 to 0.72 of the em, whose cap height is about 0.72 em) and
// H from its top down; leading blanks (the program's " SLO", "%8.1f") move
// it on by 0.35 H each, trailing blanks take no room. The boxes are read
// twice over, by our own reading of the group codes and by ezdxf.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct DxfTextBox {
  std::string text;
  double corner[4][2] = {};  // along the text, then down its height
};

// The MTEXT entities of a DXF file read from its group codes (every text the
// program writes is an MTEXT attached at its top-left corner).
std::vector<DxfTextBox> ReadDxfTextBoxes(const std::filesystem::path& file);
// The same boxes from ezdxf's reading of the file (its plain text, insert,
// char height, direction and attachment point); empty with a failed
// expectation when python3 with ezdxf cannot read it.
std::vector<DxfTextBox> EzdxfTextBoxes(const std::filesystem::path& file);
// Whether two boxes share more than a sliver of one drawing unit.
bool TextBoxesCross(const DxfTextBox& a, const DxfTextBox& b);
// Whether a box crosses the segment from (ax, ay) to (bx, by).
bool TextBoxCrossesSegment(const DxfTextBox& box, double ax, double ay, double bx, double by);
// "'A' over 'B'" for every pair of boxes that cross, at most `limit`.
std::vector<std::string> CrossingTexts(const std::vector<DxfTextBox>& boxes, size_t limit = 20);
// The lowest and highest x and y of a box.
void TextBoxBounds(const DxfTextBox& box, double& left, double& bottom, double& right, double& top);
