// The footing (plinto) under a column line: a rectangular pad of a footing
// type with four cantilevers beyond the column faces.
//
// Cantilever s = 0..3: bit 1 the bar direction (0 primary: bars along the
// type's size 2; 1 secondary: along size 1), bit 0 the side of the column.
// The same values are the kinds of the footing bars: bit 1 the direction,
// bit 0 set for a closed bar (bent round the whole height, with a top
// branch). The one cGeoPln (GeoPln, made with the frame geometry) holds the
// footing of one column line at a time: its geometry, the working data of the
// envelopes, design and checks, and the bar shapes laid out from the
// footing's reinforcement. Lengths mm unless said.
#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry.h"

struct FootingBarRecord;

// The under-sizing bits of a footing (cGeoPln::flags and checkFlags).
enum : uint8_t { FootingBendingUndersized = 1, FootingShearUndersized = 2 };

// The kind names of the footing bars, by kind: "aperto/pri.",
// "chiuso/pri.", "aperto/sec.", "chiuso/sec.".
extern const char* const FootingBarKindNames[4];

struct FootingSideRecord {
  int32_t width = 0;       // section width across the bars
  int32_t height = 0;
  int32_t length = 0;      // footing size along the bars
  int32_t projection = 0;  // from the column face to the footing edge
  int32_t maxBarDiameter = 0;
  int32_t minSteelArea = 0;
  int32_t bottomSteelArea = 0;  // every bar of the direction
  int32_t topSteelArea = 0;     // its closed bars
  int32_t resistingMoment = 0;  // kg mm
  int32_t shearResistance = 0;  // kg
  int32_t maxSoilPressure[9] = {};  // hundredths of kg/cm2, per limit state
  int32_t minSoilPressure[9] = {};
};

struct FootingLimitStateRecord {
  int32_t moment[4] = {};      // kg mm, per cantilever
  int32_t axialForce[4] = {};  // kg
  int32_t faceMoment[4] = {};
  int32_t faceShear[4] = {};
  int32_t punchingResistance = 0;
  int32_t punchingForce = 0;
  double steelStress[4] = {};
  double concreteStress[4] = {};
  double shearStress[4] = {};
};

struct FootingBarShape {
  int bar = -1;          // index of its FootingBarRecord on the column line
  int vertexCount = 0;   // 4, 6 or 8
  int shape = 0;         // 0 closed with end hooks, 1 closed without hooks, 2 open
  TPoint vertices[8] = {};  // the polyline is the middle vertexCount, from (8 - vertexCount) / 2
  int length = 0;        // cutting length of one bar
  // How far the reinforcement drawing lays the bar's detached copy from its
  // section (along x for a secondary bar, along y for a primary one); the
  // drawing writes it and the footing view picks the copies by it.
  int32_t stackOffset = 0;
};

class cGeoPln {
 public:
  cGeoPln();

  // Makes the footing of a 0-based column line current; false for a line
  // without footing (no type, or a type of height 0). While the footings are
  // designed, a call for the current line keeps everything as it is.
  bool BuildFooting(int line);
  // Largest diameter, bottom and top areas of the four side records from
  // the footing's bars.
  void SumBarAreas();
  // One bar shape per footing bar when the shapes are stale; false without
  // bars or memory.
  bool LayoutBars();
  bool EnsureBarCapacity(int n);
  void LayoutBar(FootingBarShape& shape);
  // The footing of the next (previous) column line with one current through
  // cFlux, wrapping, at most once round; true when one became current.
  bool SelectNext();
  bool SelectPrevious();
  // The checks of the footing with its present bars (messages of the
  // footings' list, the check summary, its stress and steel indices, the
  // under-sizing they find in checkFlags); sets `checked`.
  void CheckReinforcement();
  // The checks when the footing is valid, an elastic analysis exists and it
  // has not been checked since it was built or its bars were laid out again
  // (`checked` clear): what the view's warning reads.
  void EnsureChecked();
  // Whether the footing is under-sized by `bit` (FootingBendingUndersized or
  // FootingShearUndersized), as the design sized it or as the last check
  // found it.
  bool CheckFailed(uint8_t bit) const { return ((flags | checkFlags) & bit) != 0; }
  // The footing's entry of the footing check table: flag 1 the steel and
  // stress indices of the checks just made; flag 0 the stress indices of the
  // load conditions and limit states (the stress envelope run).
  void StressEnvelope(int flag);

  uint8_t valid = 0;
  uint8_t barsStale = 0;
  uint8_t handEdited = 0;
  int16_t columnLine = -1;
  int16_t baseLevel = -1;
  int16_t barShapeCount = 0;
  // ---- the block a build zeroes ----
  int32_t level = 0;
  int32_t footingType = 0;    // 1-based
  int32_t height = 0;
  int32_t punchingPerimeter = 0;  // cm
  int32_t punchingArea = 0;       // cm2
  int32_t cover = 0;
  int32_t openBarDiameter = 0;
  int32_t closedBarDiameter = 0;
  int32_t columnSection = 0;  // 1-based, 0 for none
  int32_t columnWidth = 0;    // b of the column section, 100 without one
  int32_t columnDepth = 0;    // h likewise
  FootingSideRecord sides[4];
  FootingLimitStateRecord limitStates[9];
  // Bit 2 the footing cannot balance the load; bits 0, 1 design results:
  // bit 0 under-sized in bending (a bar group the design cut to what a
  // project file keeps), bit 1 in shear.
  uint8_t flags = 0;
  // Bits 0 and 1 as the last check found them: bending by strength or
  // stresses; shear or punching by strength or stresses.
  uint8_t checkFlags = 0;
  // Set by CheckReinforcement; cleared by a build and by a new bar layout.
  uint8_t checked = 0;
  // ----
  std::vector<FootingBarShape> barShapes;
  int32_t barShapeCapacity = 0;

 private:
  void ZeroBlock();
};

// The moment at the column face of a footing under one load condition, for
// the stress indices (cm, kg, kg cm): axial force N, moment M about the
// direction whose footing size is B (A across it), column size c,
// projection p, plan area `area` cm2. Full contact within the kern,
// triangular beyond it, nothing once the resultant reaches the edge.
double FootingLoadConditionMoment(double N, double M, double A, double B, double c, double p, double area);

// The current footing; null while there is no frame geometry.
extern cGeoPln* GeoPln;
