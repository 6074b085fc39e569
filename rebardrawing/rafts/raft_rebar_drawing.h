// cDisArmPlt: the reinforcement drawing of the current raft field (the raft
// geometry cGeoPlt of the current slab zone). From the top down: the title,
// the strength and stress diagrams of the two mesh directions (with checks),
// the plan of the top reinforcement with the section marks, the plan of the
// bottom reinforcement with the stitching bars along the edge beams; to the
// right of the plans one cross-section per side with its beam, the stitching
// bars in place and exploded below, their labels and leg lengths, the section
// dimensions and two small check histograms.
//
// Model units are the raft's millimetres, y upward, in the raft's own frame
// (the box of the field and its edge beams from x = 0 to W, y = -D to 0).
//
// DXF layers (kind 8): 0 "Cont_cls_campi" title, headings and the beams in
// plan; 1 "Cont_cls_sezioni" section marks, outlines and titles; 2
// "Ferri_campi" meshes and edge bars; 3 "Ferri_sezioni" section bars; 4
// "Tensioni" check graphics; 5 "Quot_sezioni" section dimensions; 6
// "Quot_glob_ferri" mesh and edge-bar labels; 7 "Quot_dett_ferri" section bar
// labels and leg lengths.
//
// Raft bar numbers (the hub's raft bar): 1 the top mesh, 2 the bottom mesh,
// 2i + 6 the field's own bottom stitching bar along side i, 2n + 2i + 6 the
// stitching bar the neighbouring field lays along side i (n sides).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/reinforcement/reinf_tables.h"
#include "rebardrawing/frame/rebar_frame.h"

class cGeoPlt;
struct RaftStrip;

// One cross-section across a side of the field, as the drawing and the view
// read it from the raft geometry: the stitching type (0..6), the outline
// P0..P7 in section coordinates (x across the side from the field outward, y
// up, the beam top at 0), the two section bars (1 the field's own stitching
// bar, 2 the neighbour's), and the two explode offsets.
struct RaftSectionBar {
  int count = 0;            // points; 0 for no bar
  int label1 = 0, label2 = 1;  // the leg the label runs along
  int32_t length = 0;       // developed length, mm
  RaftBarRecord record{};
  TPoint points[16] = {};
};
struct RaftSection {
  int type = 5;
  int32_t beamWidth = 0, beamHeight = 0;
  TPoint outline[8] = {};
  RaftSectionBar bars[2];
  // The exploded copy of bar 1 lies 2 T3 + e8 below the section, that of bar
  // 2 e8 + e12 + 4 T3 (2 T3 without bar 1).
  int32_t e8 = 0, e12 = 0;
};
// The section of side i of the raft (outline built for every type: the
// geometry leaves it empty where no stitching bar crosses the beam).
RaftSection RaftSectionOf(const cGeoPlt& raft, int side);

// The check values a graphic reads from a strip at a limit state: acting and
// resisting moment, steel and concrete stress (kg/mm2), of the strip's face
// with the larger ratio of acting to resisting moment.
struct RaftStripCheck {
  double acting = 0, resisting = 0, steel = 0, concrete = 0;
};
RaftStripCheck RaftCheckOf(const RaftStrip& strip, int limitState);
// The allowable steel and concrete stresses (kg/mm2) of a limit state from
// the raft design records: the meshes' record or the edges'.
struct RaftStressLimits {
  double steel = 0, concrete = 0;
};
RaftStressLimits RaftAllowableStresses(cGeoPlt& raft, int limitState, bool edge);

class cDisArmPlt : public cDisArm {
 public:
  // Screen drawing: extents from (0, 0, 2000, 2000), fit, left edge at the
  // tool panel, drawn.
  cDisArmPlt(int viewHeight, int viewWidth);
  // Sheet drawing of whatever raft field is current (the composer selects
  // it first); size and origin (from ymax) through `size`.
  cDisArmPlt(Sheet, int32_t scaleDenominator, double resolution, uint8_t optionsFlag, SheetSize* size,
             bool elementFound = true);
  ~cDisArmPlt();

  void LoadOptions();
  // Layout points and extents; blank canvas and nothing changed without a
  // valid raft.
  void ComputeExtents();
  // Recomputes the extents first (side 0 too), then aligns.
  void AlignEdge(int side);
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }
  // False, with a blank canvas, without a valid raft.
  bool Draw();
  // The plans, the edge bars and the sections (the view calls it alone to
  // move the red of the current bar).
  void DrawReinforcement();
  void DrawFieldOutline(int plan);
  void DrawMesh(int layer);
  void DrawEdgeBars();
  void DrawSectionMarks();
  // What the plans show, in the raft's frame: the lines of a mesh layer (the
  // indication or every bar), its label (and the mean lengths), the label of
  // a side's own or neighbour's stitching bars (empty when none is drawn).
  std::vector<std::pair<TPoint, TPoint>> MeshLines(int layer) const;
  std::string MeshLabel(int layer, std::string* lengths = nullptr) const;
  std::string EdgeLabel(int side, bool own) const;

  // ---- sections and check graphics ----
  void DrawSections();
  void DrawSectionBars();
  void DrawLegDimension(int alignment, TPoint p, TPoint q);
  void DrawSectionStrengthHistogram(int side, int part);
  void DrawSectionStressHistogram(int side, int part);
  void DrawStrengthDiagram();
  void DrawStressDiagram();

  // ---- pure rules, shared with the view and the tests ----
  // The mesh indication at spacing s around g along the unit direction u:
  // m + 1 lines each way (m = 700 / s); none for a spacing at or below 0 or
  // a direction of no length.
  static std::vector<std::pair<TPoint, TPoint>> MeshIndication(TPoint g, double ux, double uy, int32_t spacing);
  // Mean length in cm of `count` bars of total length `sum` mm; 0 for none.
  static int32_t MeanLengthCm(int64_t sum, int count);
  // A leg's length in cm, rounded: trunc((|pq| + 5) / 10); its text, empty
  // unless T2 / 30 < L.
  static int32_t LegCentimetres(TPoint p, TPoint q);
  static std::string LegText(int32_t t2, TPoint p, TPoint q);
  // A check bar's height: trunc(box x value / reference) saturated to 32
  // bits; false (no bar) for a reference of 0 or a value that is no number.
  static bool CheckBarHeight(double value, double reference, double box, int32_t& height);
  // The section letter of side i ("A" + i).
  static std::string SectionLetter(int side);
  static int OwnBarNumber(int side) { return 2 * side + 6; }
  static int NeighbourBarNumber(int sides, int side) { return 2 * sides + 2 * side + 6; }

  // ---- layout (model units) ----
  TPoint sectionOrigins[16] = {};
  TPoint bottomOffset{0, 0};   // B
  TPoint heading{0, 0};        // H
  TPoint titlePoint{0, 0};
  TPoint checkCentre{0, 0};    // C
  TPoint TopOrigin() const { return {heading.x, heading.y - 2 * textHeights[1]}; }
  TPoint BottomOrigin() const {
    return {heading.x + bottomOffset.x, heading.y + bottomOffset.y - 2 * textHeights[1]};
  }
  // The lower right corner of the histogram box beside section `side` (part
  // 0 on the field's side of the beam, 1 beyond it); the box is 400 square
  // to its left and above.
  TPoint HistogramAnchor(int side, int part);
  // The width of "  2200  " at T3 (the histograms' label room).
  int32_t LabelWidth();
  // The sections of the current layout (one per side).
  std::vector<RaftSection> sections;

  // Option switches.
  uint8_t titleShown = 1, labels = 1, legDimensions = 1, sectionDimensions = 1, gridShown = 1, snapShown = 0,
          sectionsShown = 1, checks = 1, meshIndication = 1;

 private:
  const cGeoPlt* Raft() const;
  bool IsCurrent(int number) const;
  uint32_t BarColour(int number) const;
  void LoadSections();
  // The current limit state's check switches.
  bool StrengthSwitch() const;
  bool StressSwitch() const;
  void DrawBox(TPoint a, TPoint b);
  void Tick(TPoint p, int dx, int dy);
};

// The raft view's drawing; null when the raft view is not open.
extern cDisArmPlt* RaftViewDrawing;

// Whether p lies inside (or on) the polygon, convex or not, in either turning
// sense.
bool PointInPolygon(const TPoint* polygon, int n, TPoint p);
// The distance from p to the segment a-b.
double DistanceToSegment(TPoint p, TPoint a, TPoint b);
