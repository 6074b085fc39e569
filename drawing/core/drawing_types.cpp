#include "drawing/core/drawing_types.h"

const int32_t DefaultDrawingScales[kDrawingKinds] = {100, 100, 100, 100, 100, 20, 100, 50, 100, 70, 100, 100};

int32_t DefaultDrawingScale(int kind) {
  return kind >= 0 && kind < kDrawingKinds ? DefaultDrawingScales[kind] : 100;
}

SplitAlignment SplitAlignmentCode(int code) {
  if (code > 23) return {code - AlignBaseline, AlignBaseline};
  if (code < 8) return {code, AlignTop};
  return {code - AlignBottom, AlignBottom};
}

const char* const FontFaceTable[kFontFaces] = {"Times New Roman", "Arial", "Comic Sans MS", "Lucida Sans",
                                               "Italic",          "Romans", "Simplex"};
const char* const DxfFontFiles[kDxfFontFiles] = {"Arial.ttf",  "Comic.ttf",  "Lsansi.ttf",
                                                 "Italic.shx", "Romans.shx", "Simplex.shx"};

const char* DrawingFontFace(int fontOption) {
  return fontOption >= 0 && fontOption < kDxfFontFiles ? FontFaceTable[fontOption + 1] : FontFaceTable[1];
}

const char* DxfFontFile(int fontOption) {
  return fontOption >= 0 && fontOption < kDxfFontFiles ? DxfFontFiles[fontOption] : DxfFontFiles[0];
}
