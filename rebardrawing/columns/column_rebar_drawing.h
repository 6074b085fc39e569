// cDisArmPil: the reinforcement drawing of one storey of the current column
// stack (GeoPil), the storey that ends at the stack's current level. It shows
// the title, the foot ("Piede") and head ("Testa") sections with every bar
// and its mark, the bar and stirrup schedule, the stirrup sections with their
// notes, the orientation of the column in plan and, after an elastic
// analysis, the cross-shaped check histograms of both end sections.
//
// DXF layers (kind 5): 0 "Contorno_cls" title, outlines and section texts;
// 1 "Tondini" bars; 2 "Staffe" stirrup sections; 3 "Tabella" schedule and
// the texts of sections and bars; 4 "Orientamento"; 5 "Tensioni" histograms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rebardrawing/columns/column_sections.h"
#include "rebardrawing/frame/rebar_frame.h"

class cGeoPil;
struct ColumnBarGroup;
struct ColumnBarRun;
struct ColumnStirrupRecord;
struct ColumnStackZone;
struct ColumnStoreyRecord;
struct LevelDesignRecord;

// What the column drawing reads of a storey of the stack, in the drawing's
// terms; the one place where the stack's records are mapped.
struct ColumnStoreyView {
  int storey = -1;
  int zone = -1;              // Z, the foot zone (0-based); Z + 1 the head
  int fromLevel = 0, toLevel = 0;
  int32_t zb = 0, zt = 0;     // bottom and top of the storey
  int32_t zf = 0, zh = 0;     // the framing beams' reach at the foot (higher) and head (lower)
  int32_t clearHeight = 0;    // for the section label
  int sectionType = 0;        // 1-based into ColumnSectionTable, 0 none
  bool wall = false;
};
bool ColumnStoreyAt(const cGeoPil& stack, int level, ColumnStoreyView& out);
// A bar group's mark in the current collection, its bar count, and the zone
// (1-based) it is anchored in (0 for a bar that is not a starter).
int ColumnGroupMark(const ColumnBarGroup& g);
int ColumnGroupCount(const ColumnBarGroup& g);
int ColumnGroupAnchorageZone(const ColumnBarGroup& g);

// The stirrup counts and lengths of a storey's schedule, from the end-zone
// record E and the middle record M (lengths of the stretches in cm).
struct ColumnStirrupCounts {
  int32_t endCm = 0, middleCm = 0;  // e and m, at least 0
  int32_t E1 = 0, E2 = 0, Lm = 0;   // mm, Lm at least 0
  int J = 0, K = 0;                 // end-zone and middle stirrups
  int Xe = 0, Xm = 0, Ye = 0, Ym = 0;  // ties
};
ColumnStirrupCounts CountColumnStirrups(const ColumnStoreyView& s, const ColumnStirrupRecord& E,
                                        const ColumnStirrupRecord& M, bool wall);
// Whether the two records agree in legs, diameter and spacing.
bool SameColumnStirrups(const ColumnStirrupRecord& a, const ColumnStirrupRecord& b);

// One row of the schedule as the drawing writes it.
struct ColumnScheduleRow {
  std::string label;     // bars: "A:"; stirrups: empty
  int count = 0, diameter = 0;
  int32_t start = 0;     // Zs, mm (bars)
  int32_t length = 0;    // mm; a bar from a lower storey has L <= 0
  int symbol = -1;       // stirrups: 0 closed, 1 circular, 2 ties along x, 3 along y
};

// The row's total length, cm: its count times its length in whole cm, in 64
// bits (a damaged count times a long bar passes 32).
inline int64_t ScheduleRowTotalCm(const ColumnScheduleRow& row) {
  return static_cast<int64_t>(row.count) * (row.length / 10);
}

class cDisArmPil : public cDisArm {
 public:
  // Screen drawing: extents of the current storey, fitted, left edge at the
  // tool panel, drawn.
  cDisArmPil(int viewHeight, int viewWidth);
  // Sheet drawing of the storey of column line `columnLine` (0-based) that
  // ends at `level`; the stack is made current without telling the views.
  // Size and origin through `size`.
  cDisArmPil(Sheet, int level, int columnLine, int32_t scaleDenominator, double resolution, uint8_t optionsFlag,
             SheetSize* size);
  ~cDisArmPil();

  void LoadOptions();
  void Layout();
  void ComputeExtents();
  void AlignEdge(int side);
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }
  bool Draw();

  // Draws end 0 (foot) or 1 (head) with its bars; the set of the diameters
  // drawn (ColumnDiameterBit).
  uint32_t DrawEndSection(int end);
  void SectionCorners(int zone, TPoint origin, TPoint corners[4]) const;
  void DrawBar(const ColumnBarGroup& g, int zone, bool highlighted, TPoint centre, TPoint origin);
  void DrawOrientation();
  // The four corners of the section in plan about `centre`, its larger size
  // `size`; false (nothing to draw) when the column line has no column at
  // the level.
  bool OrientedSectionOutline(int32_t size, TPoint centre, TPoint corners[4], int& shape) const;
  void MarkReferencePoint(const TPoint corners[4]);

  // ---- stirrups and schedule ----
  void DrawStirrups();
  // The stirrup title ("Staffatura uniforme" or "... differenziata") and
  // the notes of the stirrup sections, in drawing order.
  std::vector<std::string> StirrupNotes() const;
  void DrawStirrupSection(int zone, const std::string& note);
  void DrawSchedule();
  void DrawBarScheduleRow(const ColumnScheduleRow& row, int32_t x0, int32_t y, int32_t a);
  void DrawStirrupScheduleRow(const ColumnScheduleRow& row, int32_t x1, int32_t y, int32_t a);
  void DrawStirrupSymbol(TPoint p, int32_t a);
  void DrawTieSymbol(TPoint p, int32_t dx, int32_t dy);
  // The rows of the schedule, bars first (needs the collection of Draw).
  void ScheduleRows(std::vector<ColumnScheduleRow>& bars, std::vector<ColumnScheduleRow>& stirrups) const;

  // ---- check histograms ----
  void DrawChecks();
  void DrawResistanceChecks(int end);
  void DrawStressChecks(int end, const LevelDesignRecord& design);
  void DrawCheckLegend(const LevelDesignRecord& design);
  // Zone Z + end when it was checked (the histogram layers selected); null
  // for a zone flagged not checked.
  const ColumnStackZone* CheckedZone(int end);
  // The limits of the stress histograms (x 100) of the check kind: concrete
  // compression and bar steel for bending, the concrete shear value and the
  // stirrup steel for shear.
  void StressLimits(const LevelDesignRecord& design, int limitState, double& concrete, double& steel) const;

  // The title text of the storey.
  std::string Title() const;
  // The stirrup hook length (diameters) of the storey's level.
  int32_t StirrupHook() const;
  // The stack when it holds the drawing's storey; null otherwise.
  const cGeoPil* Stack() const;
  const ColumnStirrupRecord* StirrupRecord(int zone) const;
  const ColumnBarRun* RunOf(const ColumnBarGroup& g) const;

  // ---- state ----
  int columnLine = -1, level = -1, Z = -1;
  int32_t D = 0, W = 0, c = 0;   // b, h and the cover of the foot zone
  int32_t H = 0, Hl = 0;
  uint8_t checkKind = 0;         // 0 bending, 1 shear
  uint8_t uniformStirrups = 0;
  TPoint titlePoint{}, orientationPoint{}, headHistogram{}, footHistogram{}, headSection{}, footSection{},
      middleStirrups{}, endStirrups{}, schedulePoint{}, legendPoint{};
  uint8_t titleShown = 1, barMarks = 1, barLegend = 1, stirrupLegend = 1, histograms = 0, anchoredBars = 1,
          stirrupsShown = 1, orientationShown = 1;
  ColumnStoreyView storey;
  // The diameter sets of the foot and head sections as last drawn.
  uint32_t footDiameters = 0, headDiameters = 0;

 private:
  colrebar::ColumnSectionFaces Faces(int zone) const;
};

// The column view's drawing; null when the column view is not open.
extern cDisArmPil* ColumnViewDrawing;
