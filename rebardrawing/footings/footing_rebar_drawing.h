// cDisArmPln: the reinforcement drawing of the current footing (the one
// cGeoPln, made current through cFlux::SelectFooting). The pad in plan with
// the column and the orientation of the column line, the section along x
// below the plan and the section along y right of it, every bar group drawn
// in its section and again as a detached copy laid away from it with its
// label and segment lengths, the dimensions, and in the free corner the
// cross-shaped diagram of the four check sections at the current limit
// state. Model y grows downward, on the screen and on paper.
//
// DXF layers (kind 7): 0 "Contorni_cls" title, concrete, orientation and
// dimension lines; 1 "Ferri" bars; 2 "Quotature" dimension texts, bar
// labels and segment lengths; 4 "Tensioni" check diagrams. Layer 3
// "Orientamento" stays empty.
#pragma once

#include <cstdint>
#include <string>

#include "rebardrawing/frame/rebar_frame.h"

class cGeoPln;
struct FootingBarShape;
struct LevelDesignRecord;

class cDisArmPln : public cDisArm {
 public:
  // Screen drawing: extents, fit (twice: the check title is measured once
  // the scale is known), drawn.
  cDisArmPln(int viewHeight, int viewWidth);
  // Sheet drawing of the current footing (the composer makes the column line
  // current before it places the drawing); size and origin through `size`.
  // Without `elementFound` it takes the no-element extents and never draws.
  cDisArmPln(Sheet, int32_t scaleDenominator, double resolution, uint8_t optionsFlag, SheetSize* size,
             bool elementFound = true);
  ~cDisArmPln();

  void LoadOptions();
  void Layout();
  // The stacking offsets of the bar copies, written into the footing's bar
  // shapes; the largest primary and secondary offsets.
  void StackBars();
  void ComputeExtents();
  void AlignEdge(int side);
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }
  // False, with a blank canvas, when the column line has no footing.
  bool Draw();
  void DrawConcrete();
  // Every bar group in its section and as its copy; on the screen the
  // current footing bar red. The view calls it alone to move the highlight.
  void DrawBars();
  void DrawBar(const FootingBarShape& shape, uint32_t colour, TPoint copyOffset, TPoint origin);
  void DrawSegmentLength(TPoint p, TPoint q, int alignment);
  void DrawStressChecks(const LevelDesignRecord& design);
  void DrawStrengthChecks();
  // A filled rectangle from a corner with a signed width and height.
  void DrawCheckBar(TPoint corner, int32_t width, int32_t height, uint32_t colour);
  void DrawPanelGuides(int section);

  // ---- pure rules, shared with the view and the tests ----
  // The scale of a stress bar against its reference: panel / reference, 0
  // (no bar) for a reference that is not positive.
  static double StressScale(int32_t panel, double reference);
  // The soil reference of a limit state: the level's limit (tenths of
  // kg/cm2) x 10 over the soil factor x 0.01, a factor that is not positive
  // counting as 1.00 (as in the checks); 0 when the limit is not positive.
  static double SoilReference(int32_t levelLimit, int32_t soilFactor);
  // The units that fill a strength panel for the largest stored value:
  // (largest - 1) x unit + 1.
  static double StrengthReference(int32_t largest, double unit);
  // The direction a segment length reads: true from q to p (steep segments
  // bottom to top, flat ones left to right, y downward).
  static bool ReadsBackward(TPoint p, TPoint q);
  // The check-diagram bar a hint reads: 2 per panel when the limit state
  // checks strengths, else 4.
  static int CheckBarsPerPanel(int limitState);

  // The footing, null when none is current (or the sheet's selection
  // failed).
  const cGeoPln* Footing() const;
  // Anchor of check section k (0 right, 1 left, 2 top, 3 bottom).
  TPoint CheckAnchor(int k) const;

  // ---- layout (model units) ----
  int32_t checkSize = 0;  // D
  TPoint planOrigin{0, 0};
  TPoint checkCentre{0, 0};
  TPoint primaryOrigin{0, 0};
  TPoint secondaryOrigin{0, 0};
  int32_t gap = 0;  // g, between the plan and the sections
  int32_t primaryMax = 0, secondaryMax = 0;
  // Switches.
  uint8_t titleShown = 0, barLabels = 1, segmentLengths = 1, sectionDimensions = 1, grid = 1, snap = 0,
          orientation = 1, checkDiagrams = 0;

 private:
  // The bar of check section k: `across` from the anchor, `thickness` wide,
  // `length` along the section's growth direction (signed).
  void SectionBar(int k, int32_t across, int32_t thickness, int32_t length, uint32_t colour);
  void DrawCheckTitle();
};

// The footing view's drawing; null when the footing view is not open.
extern cDisArmPln* FootingViewDrawing;
