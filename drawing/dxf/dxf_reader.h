// The DXF underlay of the plan view: the LINE entities of the ENTITIES
// section of an ASCII DXF file, mapped into plan millimetres.
//
// The file is read as pairs of lines, a group code line and its value line,
// so that a value holding blanks (a layer name of two words) cannot throw the
// pairing off.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/geometry.h"

// Set by the underlay window, read by cDxfReader::FitToView.
// 0 centred, 1 X+ Y+, 2 X+ Y-, 3 X- Y-, 4 X- Y+; any other value shifts nothing.
extern int32_t DxfUnderlayAnchor;
extern int32_t DxfUnderlayOffsetX;  // model units
extern int32_t DxfUnderlayOffsetY;
extern double DxfUnderlayUnitsRatio;  // model units per DXF unit

struct cDxfLine {
  TPoint modelStart{0, 0};
  TPoint modelEnd{0, 0};
  Point3d start{0, 0, 0};
  Point3d end{0, 0, 0};
};

class cDxfReader {
 public:
  enum { kCapacityStep = 1000 };

  cDxfReader();
  cDxfReader(const cDxfReader&) = delete;
  cDxfReader& operator=(const cDxfReader&) = delete;

  // Reads the LINE entities of `path` and their corners.
  // True when at least one line was read; a file that cannot be opened leaves
  // the reader as it was.
  bool ReadLines(const std::string& path);
  // The same from the text of a file.
  bool ReadLinesFromText(const std::string& text);
  // Sets the line count, growing the array by steps of 1000 slots first when
  // the count exceeds the capacity.
  void SetLineCount(int32_t count);
  // Maps every line and the corners into model units.
  void FitToView();
  // Replaces the point by the nearest line end or midpoint within the snap
  // tolerance; true when it did.
  bool SnapToLine(TPoint& point) const;

  int32_t LineCount() const { return lineCount_; }
  int32_t Capacity() const { return capacity_; }
  const cDxfLine& Line(int32_t i) const { return *lines_[static_cast<size_t>(i)]; }
  const Point3d& MinCorner() const { return min_; }
  const Point3d& MaxCorner() const { return max_; }
  // xmin, ymin, xmax, ymax in model units.
  const int32_t* ModelExtents() const { return modelExtents_; }

 private:
  Point3d min_{0, 0, 0};
  Point3d max_{0, 0, 0};
  int32_t modelExtents_[4] = {0, 0, 0, 0};
  int32_t lineCount_ = 0;
  int32_t capacity_ = kCapacityStep;
  std::vector<std::unique_ptr<cDxfLine>> lines_;
};
