// cDisArmPls: the reinforcement drawing of the current column stack (one
// column line through all its storeys, or one wall), DrawingKind 6. The
// concrete in elevation with the framing beams cut 400 beyond the faces and
// the level marks; every bar in place and, right of the elevation, the bar
// schedule (each distinct bar once, with its label and segment lengths); the
// stirrups in elevation with their zones, spacings and legs; left of the
// elevation, per storey, the foot and head sections with their bars, the
// stirrup shapes, the check histograms, and above them the orientation
// symbol.
//
// The schedule column, the placed flag and the schedule polyline of every
// bar group are written on the stack's groups (cGeoPil), where the view
// picks on them.
//
// DXF layers (kind 6): 0 "Contorni_cls", 1 "Ferri_in_distinta",
// 2 "Ferri_in_pilastri", 3 "Staffe_in_distinta", 4 "Staffe_in_pilastri",
// 5 "Tensioni", 6 "Orientamento", 7 "Quotature_contorno", 8 "Quotature_ferri",
// 9 "Quotature_staffe".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rebardrawing/frame/rebar_frame.h"

class cGeoPil;
struct ColumnBarGroup;
struct ColumnBarRun;
struct ColumnStirrupRecord;
struct ColumnStackZone;
struct FrameGeometry;
struct FrameMember;
struct LevelDesignRecord;

// The stirrups in elevation of one storey.
struct StoreyStirrupPlan {
  struct Line {
    int32_t y;
    int32_t diameter;
  };
  struct Dimension {
    int32_t y0, y1;
    int record;  // 0 the end-zone record, 1 the middle one
  };
  bool equal = false;
  int32_t lowerLength = 0, upperLength = 0;  // end zones after the clamp into the storey
  std::vector<Line> lines;
  std::vector<Dimension> dimensions;
};

class cDisArmPls : public cDisArm {
 public:
  // Screen drawing: extents (0, 0)-(2000, 2000) without a stack, fit, left
  // edge at the tool panel, drawn.
  cDisArmPls(int viewHeight, int viewWidth);
  // Sheet drawing of column line `columnLine` (0-based), made current
  // silently with its bars laid out; size and origin through `size`.
  cDisArmPls(Sheet, int columnLine, int32_t scaleDenominator, double resolution, uint8_t optionsFlag,
             SheetSize* size);
  ~cDisArmPls();

  void LoadOptions();
  void Layout();
  void ComputeExtents();
  void AlignEdge(int side);
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }
  // False, with a blank canvas, when no column stack is current.
  bool Draw();

  // ---- elevation (this file's parts) ----
  void DrawElevation();
  void DrawLevelLines();

  // ---- cross-sections, stirrup shapes, histograms, orientation (the stirrup
  // shapes and the histogram crosses drawn by rebardrawing/columns) ----
  void DrawCrossSection(int zoneKind, int storey, int32_t y);
  void SectionOutline(int zone, TPoint reference, TPoint (&corners)[4]) const;
  void DrawSectionBars(const ColumnBarGroup& group, int zone, bool current, TPoint centre, TPoint reference);
  void DrawStirrupShape(int zoneKind, int storey, bool noSuffix, int32_t y);
  void DrawRectangularStirrup(const TPoint (&corners)[4], int32_t cover, int zone, int32_t k);
  void DrawCircularStirrup(int32_t radius, int32_t k, int32_t d, TPoint centre);
  void DrawResistanceHistogram(int zoneKind, int storey, int32_t y);
  void DrawStressHistogram(int zoneKind, int storey, const LevelDesignRecord& design, int32_t y);
  void DrawOrientation();
  void RotatedSectionSquare(int32_t half, int mirror, TPoint (&corners)[4], TPoint centre) const;
  void DrawColumnLineMark(int placement, const TPoint (&corners)[4]);

  // ---- schedule, bars, stirrups in elevation ----
  void AssignScheduleColumns();
  struct ScheduleCell {
    int group = 0;  // 1-based, 0 empty
    int32_t low = INT32_MAX, high = INT32_MIN;
  };
  bool FindScheduleColumn(std::vector<ScheduleCell>& grid, int group, int storey);
  // The bars a scheduled group stands for (the bars of its face and mark
  // when it was placed); 0 for a group outside the schedule.
  int ScheduleBarCount(int group) const {
    return group >= 0 && group < static_cast<int>(scheduleBars_.size()) ? scheduleBars_[static_cast<size_t>(group)] : 0;
  }
  void DrawBars();
  void DrawBarLabels(int group);
  void DrawSegmentLength(int group, int side, TPoint a, TPoint b, bool labelSegment);
  void DrawStirrupsInElevation();
  void DrawStirrupLine(int storey, int32_t y);

  // ---- pure rules, shared with the view and the tests ----
  // The stirrups in elevation of a storey from foot to head, with the beam
  // faces below (the higher one) and above (the lower one): lines and zone
  // dimensions. A spacing of 0 or less gives nothing; end zones longer than
  // the storey together are scaled into it.
  static StoreyStirrupPlan PlanStoreyStirrups(int32_t foot, int32_t head, int32_t lowerFace, int32_t upperFace,
                                              const ColumnStirrupRecord& end, const ColumnStirrupRecord& middle);
  static bool SameStirrups(const ColumnStirrupRecord& a, const ColumnStirrupRecord& b);
  // A schedule segment length in cm: trunc((length + 2) x 0.1).
  static int32_t SegmentCentimetres(double length);
  // Bar label "%d%c%d (%d)".
  static std::string BarLabel(int count, int diameter, int32_t lengthMm);
  // The developed length of a column's stirrup in cm: (2 (w + h - 4i + (k + 5) d)) div 10.
  static int32_t StirrupShapeCentimetres(int32_t width, int32_t depth, int32_t inset, int32_t k, int32_t d);
  // Whether the column line is a wall (names a wall span); the span's end
  // lines (1-based) through `a` and `b`.
  static bool WallOfLine(int columnLine, int* a = nullptr, int* b = nullptr);
  // "Pilastrata N " or "Parete A-B".
  static std::string Title(int columnLine);

  // ---- state (copied from the stack by LoadOptions) ----
  int columnLine = 0, storeyCount = 0, barGroupCount = 0;
  int checkKind = 0;  // 0 bars (bending), 1 stirrups (shear)
  int frameIndex = -1, framePosition = 0, viewDirection = 0;
  int16_t faceOrder[5] = {0, 1, 2, 3, 4};
  uint8_t stirrupsEqual = 0;
  int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int32_t sectionColumnX = 0, histogramColumnX = 0, middleStirrupX = 0, endStirrupX = 0;
  int32_t stirrupDimensionX = 0, stirrupDimensionX2 = 0;
  int32_t scheduleWidth = 0;
  int32_t xShift = 0;
  // The stack's face lines are kept relative to its leftmost left face: that
  // face's x in the frame elevation.
  int32_t faceLineOrigin = 0;
  TPoint titlePoint{0, 0};
  uint8_t titleShown = 1, histograms = 0, globalLabels = 1, detailedLengths = 1, sectionDimensions = 1,
          outlineShown = 1, barSchedule = 1, stirrupSchedule = 1, barsInElevation = 1, stirrupsInElevation = 1,
          crossSections = 1, barsInSections = 1, anchoredBarsInSections = 1, orientationShown = 1;
  // Stirrup lines drawn (screen, sheet and DXF alike), for the batch report.
  int stirrupLinesDrawn = 0;
  std::vector<int> storeyStirrupLines;
  // Per storey where the left-hand parts stand: the head and foot y, and
  // which of them fit (1 head, 2 foot, 3 both, 0 none).
  struct StoreyPlaces {
    int32_t yTop = 0, yBottom = 0;
    int fits = 0;
  };
  std::vector<StoreyPlaces> storeySections;

 private:
  // Colours (TColor values: red in the low byte), the layers of kind 6 and small helpers;
  // class members so that they never meet the names of the other drawings.
  static constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000,
                            kNavy = 0x800000, kGreen = 0x008000, kPurple = 0x800080, kSilver = 0xC0C0C0,
                            kGrey = 0x808080, kAqua = 0xFFFF00, kFuchsia = 0xFF00FF, kLime = 0x00FF00;
  static constexpr char kDiameterSign = static_cast<char>(248);
  enum Layer {
    LayerOutline = 0, LayerScheduleBars = 1, LayerColumnBars = 2, LayerStirrupShapes = 3, LayerColumnStirrups = 4,
    LayerStresses = 5, LayerOrientation = 6, LayerOutlineTexts = 7, LayerBarTexts = 8, LayerStirrupTexts = 9
  };
  static std::string Format(const char* format, int a);
  static TPoint Add(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }
  static TPoint Sub(TPoint a, TPoint b) { return {a.x - b.x, a.y - b.y}; }
  static double Distance(TPoint a, TPoint b);

  std::vector<int> scheduleBars_;
  const cGeoPil* Stack() const;
  const FrameGeometry* Frame() const;
  const FrameMember* StoreyMember(int storey) const;
  int NodesPerLevel() const;
  const ColumnStirrupRecord* Stirrups() const;
  const ColumnBarRun* RunOf(const ColumnBarGroup& g) const;
  bool IsCurrentRun(const ColumnBarGroup& g) const;
  int32_t FacePosition(int zone, int face) const;
  int32_t HookLength(int storey) const;
  // The column-line marks and the face mark: red, black in DXF files (where
  // red would read as a current bar).
  uint32_t MarkColour() const;
};

// The column-stack view's drawing; null when the view is not open.
extern cDisArmPls* StackViewDrawing;
