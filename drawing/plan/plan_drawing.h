// cDisPianta: the floor plan of the current level. Depending on the detail of
// the plan options it shows the bare grid of column lines, spans and slab
// zones, or the structure of the level (slab fields, beams, walls, joints,
// columns with footings, numbers, sizes, dimensions), or the beams and slab
// fields coloured by their distributed loads.
//
// The plan view owns one screen instance (PlanViewDrawing); sheets and DXF
// files make further instances with the sheet constructor and PlaceOn.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/core/drawing.h"

class cDxfReader;

// Details of the plan.
enum PlanDetail { PlanSchema = 0, PlanEditing = 1, PlanPermanentMap = 2, PlanVariableMap = 3, PlanExecutive = 4 };

// Plan layers of a DXF file.
enum PlanLayer {
  PlanLayerAxes = 0,
  PlanLayerColumns = 1,
  PlanLayerBeams = 2,
  PlanLayerSlabs = 3,
  PlanLayerColumnFill = 4,
  PlanLayerBeamFill = 5,
  PlanLayerSlabFill = 6,
  PlanLayerColumnText = 7,
  PlanLayerBeamText = 8,
  PlanLayerSlabText = 9,
  PlanLayerDimensions = 10,
  PlanLayerNone = -1,
};

// One block strip of a slab field being clipped to the field's polygon.
struct BlockStrip {
  int32_t block = 0;  // block width, mm
  int32_t s1 = 0;     // setback at the first beam (strip's -x end), mm
  int32_t s2 = 0;     // setback at the second beam (+x end), mm
  TPoint out[6];
  double sn = 0.0;  // sine and cosine of the span angle
  double cs = 1.0;
};
// Clips the strip centred on y = centre of the polygon already rotated by
// minus the span angle; the points (rotated back) go to strip.out. Returns
// their count (4 to 6), 0 when the band misses the polygon.
int ClipBlockStrip(BlockStrip& strip, const TPoint* rotated, int n, int32_t centre);

// The flange side of a beam record (1: the slab lies on the P0-P1 side, 2 on
// the P2-P3 side, 0 none) and its dimension code (0 none, 1..4).
struct SpanRecord;
int16_t SpanFlangeSide(const SpanRecord& record);
void SetSpanFlangeSide(SpanRecord& record, int16_t side);
int16_t SpanDimensionCode(const SpanRecord& record);
void SetSpanDimensionCode(SpanRecord& record, int16_t code);

// The load colour of the load maps: white for no load, pure blue (permanent)
// or green (variable) at or above the maximum.
uint32_t PlanLoadColour(double load, double maximum, bool permanent);

// A section or footing outline (n points (u, v) about its centre) placed at
// `at` along the direction (c, s) of its column line: (at.x + v c - u s,
// at.y + u c + v s), rounded. Writes n points to `out`.
void PlanOutlinePoints(const TPoint* local, int n, double c, double s, TPoint at, TPoint* out);

class cDisPianta : public cDrawing {
 public:
  // Screen plan for a view of that client size: fitted and drawn.
  cDisPianta(int viewHeight, int viewWidth);
  // Sheet plan; returns the sheet size and origin in device units.
  cDisPianta(Sheet, int32_t scaleDenominator, double resolution, uint8_t style, SheetSize* size);
  ~cDisPianta();

  void LoadOptions();
  void ComputeExtents();
  bool Draw();
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }

  // Parts, public for the plan view and the tests.
  TPoint TitlePoint();
  void DrawPlacementMark(int line, int penMode);
  void DrawColumnLine(int line, bool withNumber);
  void DrawSpanLine(int span);
  void DrawZoneOutline(int zone);
  bool DrawBeam(int span);
  void DrawBeamLabels(int span);
  void DrawSpanDimension(int level, int span);
  bool DrawWall(int span);
  void DrawJointPatch(int line);
  void DrawJointOutline(int line);
  bool DrawColumn(int line);
  bool DrawSlabField(int zone);
  void DrawSpanArrow(const TPoint* polygon, int n, double degrees, TPoint& first, TPoint& second);
  void DrawMassCentre();
  void DrawUnderlay();

  // ---- options (1-based lines, spans and zones in the calls above) ----
  int16_t detail = PlanEditing;
  uint8_t titleShown = 0;
  uint8_t columnNumbers = 1;
  uint8_t beamNumbers = 1;
  uint8_t slabNumbers = 1;
  uint8_t gridShown = 1;
  uint8_t columnsShown = 1;
  uint8_t beamsShown = 1;
  uint8_t slabsShown = 1;
  uint8_t arrowsOnly = 0;
  uint8_t dimensionsShown = 1;
  uint8_t sizeLabels = 0;
  uint8_t massCentreShown = 1;
  uint8_t underlayShown = 1;
  int16_t pickTolerance = 200;
  double maxBeamPermanent = 2000.0;
  double maxBeamVariable = 2000.0;
  double maxSlabPermanent = 1000.0;
  double maxSlabVariable = 1000.0;
  // The level drawn; -1 the current one (Flux.level). A sheet's plan is
  // drawn at its own level, so that pages are drawn side by side without
  // making a level current.
  int32_t drawnLevel = -1;

 private:
  int Level() const;
  void SetLayers(int line, int hatch, int text);
  void ColumnHalfExtents(int line, int32_t& hx, int32_t& hy) const;
  int DrawOutline(const TPoint* local, int n, int line, TPoint at, uint32_t brush, TPoint* first);
  void NumberMarker(int zone, TPoint centroid);
  bool selfIsView_ = false;
};

// The plan view's drawing; null when no plan view is open.
extern cDisPianta* PlanViewDrawing;
// The DXF underlay of the plan; null when none is loaded.
extern cDxfReader* PlanUnderlay;
// The underlay colours, in the order of the underlay window's colour list
// ("Viola", "Rosso", ... "Nero"), 0x00BBGGRR; 5 "Turchese" is the default.
enum { kUnderlayColours = 16, kDefaultUnderlayColour = 5 };
extern const uint32_t UnderlayColourTable[kUnderlayColours];
// The underlay colour: an index into UnderlayColourTable (any other value
// draws the default).
extern int32_t PlanUnderlayColourIndex;

// Whether the current level's centre of mass can be shown: the analysis
// fills this in; until it does the plan draws no centre of mass.
bool PlanMassCentreAvailable(int level, TPoint& centre);
