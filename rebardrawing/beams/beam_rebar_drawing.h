// cDisArmTrv: the reinforcement drawing of the current beam line (the beams
// of the current frame at the current level, BeamLineGeometry). From top to
// bottom: the title, the check diagrams of the current limit state, the row
// of section texts and span dimensions, the beam line in elevation with its
// supports, bars and stirrups, the stirrup dimensions and column-line
// numbers, and the bar schedule (every bar group drawn apart, as high as it
// can go without touching the others, with its label and segment lengths);
// the lettered cross-sections with the stirrup shapes stand in an area at the
// right of the beam line.
//
// DXF layers (kind 4): 0 "Contorni_cls" outline, title and section marks;
// 1 "Fili_pilastri" column lines; 2 "Ferri_in_distinta" schedule bars;
// 3 "Ferri_in_trave" bars in elevation; 4 "Staffe_in_distinta" stirrup
// shapes; 5 "Staffe_in_trave" stirrups in elevation; 6 "Tensioni" check
// diagrams; 7 "Quotature_trave" section texts; 8 "Quotature_ferri" bar labels
// and lengths; 9 "Quotature_staffe" stirrup texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rebardrawing/frame/rebar_frame.h"

class cGeoTrv;
struct BeamBarGroup;
struct BeamBarRun;
struct BeamSpanRecord;
struct BeamStirrupZone;

// What a span's stirrups in elevation come to: per zone (left, centre,
// right) the stations along the span from the clear start (mm), the drawn
// length and the text "%d%c%d/%d".
struct SpanStirrupPlan {
  int32_t clearLength = 0;
  int32_t zoneLength[3] = {};   // the end zones after the scaling into the clear length
  bool uniform = false;
  std::vector<int32_t> stations[3];
};

// A section of the beam line: its span, the zone whose stirrups it shows
// (0-based, three per span) and its point on the lower reference line.
struct BeamSectionMark {
  int span = 0;
  int zone = 0;
  TPoint point{0, 0};
};

class cDisArmTrv : public cDisArm {
 public:
  // Screen drawing: extents, fit, left edge at the tool panel; not drawn
  // (the view draws at its first refresh).
  cDisArmTrv(int viewHeight, int viewWidth);
  // Sheet drawing of whatever beam line is current (the composer makes frame
  // and level current before placing): size and origin through `size`.
  // Without `elementFound` (the composer's selection failed) it takes the
  // no-element extents and never draws.
  cDisArmTrv(Sheet, int32_t scaleDenominator, double resolution, uint8_t optionsFlag, SheetSize* size,
             bool elementFound = true);
  ~cDisArmTrv();

  void LoadOptions();
  void Layout();
  void ComputeExtents();
  void AlignEdge(int side);
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }
  // False, with a blank canvas, when no beam line is current.
  bool Draw();

  void DrawOutline();
  void DrawColumnLines();
  // Places the schedule (the offset of every group) and returns its lowest
  // point.
  int32_t ScheduleLayout();
  // The bars in elevation and in the schedule; on the screen the current
  // run's groups red, its first group drawn last. The view calls it alone to
  // move the highlight.
  void DrawBars();
  void DrawBarLabels(int group);
  void DrawSegmentLength(TPoint a, TPoint b, bool mainSideSegment, int group, bool below);
  void DrawStirrups();
  void DrawSpanStirrups(int span);
  // The stirrup line p-q shortened where it meets the outline of a member
  // crossing the beam at a node without a support.
  void ClipStirrupAtBeam(int span, TPoint& p, TPoint& q) const;

  // ---- sections and stirrup schedule ----
  struct SectionRows {
    int perRow = 1;
    int32_t rowWidth = 0;
    int32_t areaHeight = 0;
  };
  SectionRows SectionLayout();
  void DrawSections();
  void DrawSectionMark(int span, int letter, TPoint point);
  // Draws the section `letter` (0-based) of zone `zone` at the slot corner;
  // returns the width used and grows `rowHeight` to its height.
  int32_t DrawCrossSection(TPoint corner, int zone, int32_t& rowHeight, int letter, int span);
  // The step down from one row of cross-sections to the next, for the
  // row's tallest section: the next row's titles clear the width
  // dimensions above them.
  int32_t SectionRowStep(int32_t rowHeight) const;
  void DrawStirrupShape(int32_t a, int32_t b, bool dimensions, int32_t k, int32_t d, int32_t e, int32_t x,
                        int32_t y);
  void DrawTie(int32_t a, int32_t k, int32_t d, int32_t e, TPoint p);

  // ---- check diagrams ----
  void DrawStressDiagram();
  void DrawStrengthDiagram();

  // ---- pure rules, shared with the view and the tests ----
  // The letter of the n-th section (0-based): 65 + n mod 26, with the suffix
  // n / 26 from the 27th on ("A", "Z", "A1", "A2").
  static std::string SectionLetter(int n);
  // The sections of the current line in order.
  static std::vector<BeamSectionMark> Sections(const cGeoTrv& line);
  // The stirrups in elevation of span `span` of the line.
  static SpanStirrupPlan PlanSpanStirrups(const cGeoTrv& line, int span);
  // Bar label "%d%c%d (%d)": count, diameter sign, diameter, length cm.
  static std::string BarLabel(int count, int diameter, int32_t lengthMm);
  // A segment length in cm: trunc((length + 5) x 0.1).
  static int32_t SegmentCentimetres(double length);
  // The stirrup texts: outer width and height "%6.1f" and the cut length
  // "(%d)" of a closed stirrup, the cut length of a tie.
  static std::string StirrupSizeText(int32_t a, int32_t d, int32_t e);
  static std::string StirrupCutText(int32_t a, int32_t b, int32_t k, int32_t d, int32_t e);
  static std::string TieCutText(int32_t a, int32_t k, int32_t d, int32_t e);
  // Stress scale of an allowable value V (already x 100): 600 x 100 / V
  // drawing units per stress unit; 0 for V <= 0 (no bar of that kind).
  static double StressScale(double allowableTimes100);
  // The units that fill a strength band for the largest magnitude (kg, or
  // kg mm for bending): (largest - 1) / 1000 (/ 1000 again) + 1.
  static int64_t StrengthUnits(double largest, bool bending);
  // A diagram height, saturated to 32 bits.
  static int32_t DiagramHeight(double value, double scale);

  // ---- layout (drawing units) ----
  int32_t titleY = 0;
  int32_t checkBaseY = 0;
  int32_t textRowY = 0;
  int32_t scheduleBottomY = 0;
  int32_t sectionAreaX = 0, sectionAreaY = 0;
  int32_t dimensionOffset = 0;
  int32_t bandReserve = 0;
  uint8_t checkKind = 0;  // 0 bending, 1 shear
  // The current run (the beam bar of the hub); its first group's polyline
  // drawn last on the screen.
  const BeamBarRun* currentRun = nullptr;
  int savedPointCount = 0;
  TPoint savedPolyline[16] = {};
  int32_t savedDiameter = 0;
  // The schedule offset of every laid group (index of BeamLineGeometry's
  // groups); never positive.
  std::vector<int32_t> scheduleOffsets;
  // Option flags.
  uint8_t titleShown = 1, globalDimensions = 1, detailedDimensions = 1, sectionDimensions = 1, outlineShown = 1,
          barSchedule = 1, stirrupSchedule = 1, longitudinalBars = 1, stirrupsShown = 1, crossSections = 1,
          checkDiagrams = 0;
  int sectionsPerRow = 1;

  // Whether a group goes into the schedule: side groups of multiplicity 0
  // stay out.
  static bool InSchedule(const BeamBarGroup& group);
  // The polyline of a group in elevation.
  static int GroupPoints(const BeamBarGroup& group, TPoint* out);
  // The main segment of a polyline (where the label goes): its longest one,
  // the index of its first point.
  static int MainSegment(const TPoint* p, int n);

 private:
  const cGeoTrv* Line() const;
  void DrawGroupPolyline(const TPoint* p, int n, int32_t diameter, uint32_t colour);
  void DrawStressBand(int32_t d, bool lower, double V, double W, int32_t x0, int32_t x1);
};

// The beam view's drawing; null when the beam view is not open.
extern cDisArmTrv* BeamViewDrawing;

// ---- what the beam view picks on the drawing ----
// The zone (1-based, three per span) at abscissa x of the current line: of
// span i with s, e the ends of its lower reference line and L = e - s, zone
// 3i + 1 before trunc(s + 0.225 L), 3i + 2 before trunc(s + 0.775 L), 3i + 3
// before the end of the support at its end node (the line's end for the last
// span); 0 without spans.
int BeamZoneAtX(const cGeoTrv& line, int32_t x);
// The check-diagram zone at a model point, for the base y B of the diagram
// bands: the upper band from B - 600 to B (band 0), the lower one from
// B - 1200 (band 2); in a span's upper reference line from s to e (L = e - s)
// zone 1 in (s, s + 0.22 L) at s + 0.125 L, zone 2 in (s + 0.35 L, s + 0.65 L)
// at s + 0.5 L, zone 3 in (s + 0.78 L, e) at s + 0.875 L. False for any other
// point.
struct CheckDiagramPick {
  int zone = 0;  // 1-based over the line
  int band = 0;
  int32_t x = 0;
};
bool PickBeamCheckDiagram(const cGeoTrv& line, int32_t baseY, TPoint p, CheckDiagramPick& pick);
// One click on an edited value: up by `step` to at most `high`, or down to at
// least `low`; a value already beyond the limit it moves toward stays.
int StepEditValue(int value, int step, bool up, int low, int high);
