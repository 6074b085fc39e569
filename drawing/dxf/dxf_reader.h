// The DXF underlay of the plan view: the LINE entities of the ENTITIES
// section of an ASCII DXF file, mapped into plan millimetres.
//
// The file is read as pairs of lines, a group code line and its value line,
// so that a value holding blanks (a layer name of two words) cannot throw the
// pairing off. The file is read in pieces, never whole: the reader holds the
// lines it keeps (64 bytes each, in one array) and one piece of the file.
//
// Survey and CAD drawings are often in real-world coordinates (a northing of
// 4,640,000 m is 4.64e9 mm, beyond 32 bits). The mapping into the plan is
// therefore computed in doubles relative to the drawing's own corner, so the
// anchors place a drawing wherever it lies; only the placed result is held in
// plan millimetres, and it is kept within +-kUnderlayModelLimit, so that the
// plan's extents and margins stay well inside 32 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"

// Set by the underlay window, read by cDxfReader::FitToView.
// 0 centred, 1 X+ Y+, 2 X+ Y-, 3 X- Y-, 4 X- Y+; any other value shifts nothing.
extern int32_t DxfUnderlayAnchor;
extern int32_t DxfUnderlayOffsetX;  // model units
extern int32_t DxfUnderlayOffsetY;
extern double DxfUnderlayUnitsRatio;  // model units per DXF unit

// Largest plan coordinate (mm) of a placed underlay point: 1000 km.
constexpr int32_t kUnderlayModelLimit = 1000000000;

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

  // Reads the LINE entities of `path` and their corners, advancing the
  // status box's progress bar (when one is open) as the file is read.
  // True when at least one line was read; a file that cannot be opened, or
  // is no regular file, leaves the reader as it was.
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
  const cDxfLine& Line(int32_t i) const { return lines_[static_cast<size_t>(i)]; }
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
  std::vector<cDxfLine> lines_;  // lineCount_ used; the capacity counts in steps of 1000

  template <class Source>
  bool ReadFrom(Source& source);
};
