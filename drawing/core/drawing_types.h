// Kinds, outputs, alignment codes and font tables shared by every drawing.
#pragma once

#include <cstdint>

#include "platform/numbers.h"

enum DrawingKind {
  DrawingPlan = 0,
  DrawingFrame = 1,
  DrawingPicture3D = 2,
  DrawingPushover = 3,
  DrawingBeamReinf = 4,
  DrawingColumnReinf = 5,
  DrawingStackReinf = 6,
  DrawingFootingReinf = 7,
  DrawingRaftReinf = 8,
  DrawingSpectra = 9,
  DrawingBeamDiagrams = 10,
  DrawingColumnDiagrams = 11,
};
enum { kDrawingKinds = 12 };


enum DrawingOutput { OutputScreen = 0, OutputSheet = 2, OutputDxf = 3 };

// Scale denominators of the kinds 0..11 on screen.
extern const int32_t DefaultDrawingScales[kDrawingKinds];
// The default scale of a kind; 100 for a kind outside 0..11.
int32_t DefaultDrawingScale(int kind);

// Text alignment: horizontal part plus vertical part.
enum AlignmentCode {
  AlignLeft = 0,
  AlignRight = 2,
  AlignCentre = 6,
  AlignTop = 0,
  AlignBottom = 8,
  AlignBaseline = 24,
};
struct SplitAlignment {
  int horizontal;
  int vertical;
};
// Above 23: baseline; below 8: top; otherwise bottom.
SplitAlignment SplitAlignmentCode(int code);

// The box of a text in model units, y upwards, for laying labels out.
struct TextBox {
  int32_t left = 0, bottom = 0, right = 0, top = 0;
};
// Whether two boxes share more than an edge.
bool BoxesOverlap(const TextBox& a, const TextBox& b);

// Chart axes: the smallest round step (1, 2 or 5 times a power of ten) not
// below `least`; 0 when `least` is no positive number.
double RoundAxisStep(double least);
// The decimals that write every multiple of a round step as it is (0 for
// steps of 1 and above, 2 for 0.05), never fewer than `least`.
int RoundAxisDecimals(double step, int least);

// Liang-Barsky: the part of the segment from (x0, y0) by (dx, dy) that lies
// within the box xmin..xmax by ymin..ymax, as the parameters enter <= leave
// (0 at the start, 1 at the end); false when no part of it does.
bool ClipSegmentToBox(double x0, double y0, double dx, double dy, double xmin, double xmax, double ymin, double ymax,
                      double& enter, double& leave);

// Face names: 0 the report's "Times New Roman", then the six of the drawing
// font options.
enum { kFontFaces = 7, kDxfFontFiles = 6 };
extern const char* const FontFaceTable[kFontFaces];
// Font files of the DXF text style, by the drawing font option 0..5.
extern const char* const DxfFontFiles[kDxfFontFiles];
// The face of a drawing font option (0..5); "Arial" outside that range.
const char* DrawingFontFace(int fontOption);
// The DXF font file of a drawing font option; "Arial.ttf" outside 0..5.
const char* DxfFontFile(int fontOption);
