// The current raft: the field outline of a slab zone's raft with the outlines
// of the neighbouring rafts across its edges, the design strips and the bar
// layout (cGeoPlt, cPlateaL).
//
// A raft is designed in strips one metre wide: strips 0 and 1 are the two mesh
// directions of the field; strip 2 + i runs along edge i inside the raft and
// strip 2 + n + i along the same edge inside the neighbouring raft (n the
// vertex count), present only when that neighbour exists.
//
// Units: lengths mm, areas mm2 and moments kg*mm per metre of strip width,
// stresses kg/mm2, crack widths tenths of a mm. After BuildRaft the plan
// coordinates are the raft's local ones: x from 0 to the width of the beams'
// box, y from minus its height to 0.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/geometry.h"
#include "model/records/limit_state.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/records/slab_zone.h"

struct SpanRecord;
struct SectionTypeRecord;

// The envelopes and results of one strip at one limit state.
struct RaftStripLimitState {
  int32_t negativeMoment = 0;  // hogging magnitude (tension at the top)
  int32_t positiveMoment = 0;  // sagging magnitude
  int32_t shear = 0;           // edge strips: line reaction of the larger magnitude, kg/m (signed)
  double steelStressNegative = 0, steelStressPositive = 0;
  double concreteStressPositive = 0, concreteStressNegative = 0;
  double shearResistance = 0;  // the strength check's resisting shear, kg per m
  double shearStress = 0;      // the stress check's shear stress, kg/mm2
};

enum { kRaftMeshStripKind = 2 };

// One design strip.
struct RaftStrip {
  int16_t kind = 0;  // 2 meshes; edges: 0 raft on the beam's side 2, 1 on side 1
  int16_t topBarCount = 0, topFirstBar = 0, bottomBarCount = 0, bottomFirstBar = 0;
  int16_t serial = 0;
  int16_t beamElement = 0;  // 0-based beam element of the edge's span
  int16_t edge = 0;         // edge index in its own field
  int16_t slabElement = 0;  // slab element + 1 of its field, 0 for a strip that does not exist
  int16_t part = 0;         // its field in cGeoPlt::parts
  int32_t cover = 0, width = 0, thickness = 0, length = 0;
  int32_t minBottomArea = 0, minTopArea = 0;
  int32_t barPerimeter = 0;
  double dirCos = 1, dirSin = 0;
  double topBarsPerMetre = 0, topArea = 0, negativeResistingMoment = 0;
  // Crack widths (tenths of a mm) of limit states 0, 1 and 2, the ones the
  // crack check examines; 0 under a crack limit of 0.
  double crackWidthTop[3] = {};
  double bottomBarsPerMetre = 0, bottomArea = 0, positiveResistingMoment = 0;
  double crackWidthBottom[3] = {};
  RaftStripLimitState limitStates[kLimitStateCount];

  bool Exists() const { return slabElement != 0; }
  bool IsMesh() const { return kind == kRaftMeshStripKind; }
};

// One beam under an edge of the field.
struct RaftSupportBeam {
  int16_t span = 0;  // 1-based
  TPoint web[4] = {};
  TPoint flange[4] = {};
  double dirCos = 1, dirSin = 0;
  int32_t width = 0, flange1 = 0, flange2 = 0, height = 0;
  int32_t thickness1 = 0, thickness2 = 0;
};

// One field outline.
class cPlateaL {
 public:
  cPlateaL() = default;
  // The outline of slab zone `zone` (0-based) at its level.
  explicit cPlateaL(int zone);

  // The supporting beams and their bounding box (the raft's own field): one
  // beam per edge, then a stub of every beam that meets a corner from
  // outside the field (a span of a vertex's column line that is neither an
  // edge span nor a half of one, with a section at the level), as far into
  // the span as the corner's joint reaches.
  void BuildBeams();

  int16_t vertexLines[kMaxSlabZoneVertices] = {};
  int16_t edgeSpans[kMaxSlabZoneVertices] = {};
  int16_t slabZone = 0, slabElement = 0, level = 0, vertexCount = 0;
  int32_t thickness = 0, area = 0;
  TPoint vertices[kMaxSlabZoneVertices] = {};
  TPoint innerVertices[kMaxSlabZoneVertices] = {};
  TPoint centroid = {};
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  std::vector<RaftSupportBeam> beams;

  // Edge beam widths (mm) the outline moves in by, and the moved outline
  // (called by the constructor; tests set the outline and call it).
  void MoveEdges(const int32_t* beamWidths);

 private:
  // The half of a split span (1-based) that touches column line `line`, the
  // span itself when it is not split; 0 outside the table.
  int TouchingHalf(int span, int line) const;
  bool IsEdgeSpanOrHalf(int span) const;
  RaftSupportBeam OutsideBeam(int span, int line, const SpanRecord& s, const SectionTypeRecord& S) const;
};

// One bar in plan.
struct RaftBarShape {
  int32_t length = 0;
  RaftBarRecord bar = {};
  TPoint start = {}, end = {};
};

// How the stitching bars of an edge continue into the neighbouring raft.
struct RaftBeamRun {
  int16_t sides = 0;
  int16_t type = 5;  // 0..6
  int16_t ownStrip = -1, neighbourStrip = -1;
  TPoint outline[8] = {};
  std::vector<TPoint> polyline[2];  // own side, neighbour side
  int32_t developedLength[2] = {};
};

enum { kRaftParts = kMaxSlabZoneVertices + 1 };

// The under-sizing bits of a raft (cGeoPlt::checkFlags).
enum : uint8_t { RaftBendingUndersized = 1, RaftShearUndersized = 2 };

class cGeoPlt {
 public:
  cGeoPlt();
  ~cGeoPlt();
  cGeoPlt(const cGeoPlt&) = delete;
  cGeoPlt& operator=(const cGeoPlt&) = delete;

  // Builds the raft of slab zone `zone` (0-based); false when its field has
  // no slab type.
  bool BuildRaft(int zone);
  // Lays the bars out from the zone's RaftReinfRecord; false for a raft
  // without bar records. The shape array is kept and reused.
  bool LayoutBars();
  // The strips' areas, bars per metre and bar perimeters from the records.
  void LoadBarAreas();
  // The raft check (CheckRaftReinforcement) when the raft is valid, an
  // elastic analysis exists and it has not been checked since it was built
  // or its bars were edited (`checkDone` clear): what the view's warning
  // reads (raft_design.cpp).
  void EnsureChecked();
  // Whether the last check found one of the raft's own strips under-sized
  // by `bit` (RaftBendingUndersized or RaftShearUndersized).
  bool CheckFailed(uint8_t bit) const { return (checkFlags & bit) != 0; }
  // The record of row r (1-based) of the raft bar grid; null without records.
  const RaftBarRecord* BarRecord(int row) const;
  // The bottom stitching-bar record of strip s (strips count from 2), in the
  // table of the raft that owns the strip's edge; null when there is none.
  RaftBarRecord* StitchRecord(int s) const;
  // Whether the grid lists strip s: its record has bars and the strip does
  // not run along a beam of the first kind.
  bool StitchListed(int s) const;
  // The strips the grid lists from its third row on, in order.
  std::vector<int> ListedStitchStrips() const;
  // Bars of face f (0 top, 1 bottom) of the two mesh directions: count and
  // mean length (cm).
  void StripBarSummary(int face, int count[2], int meanLengthCm[2]) const;
  void SelectNext();
  void SelectPrevious();

  // The strips from the field outlines (steps 5 to 11 of the build), used by
  // BuildRaft and by tests that set the parts up in code.
  void MakeStrips(double angleDeg);
  // stripsDominate: the own edge strips (width x length) cover more than 0.8
  // of the field's area.
  void UpdateStripsDominate();

  int VertexCount() const { return parts[0] ? parts[0]->vertexCount : 0; }
  // This field, the beam under edge k and the neighbour across it joined
  // into one outline, chained from the shared edge; empty without that
  // neighbour.
  std::vector<TPoint> JoinedOutline(int k) const;

  // The bar records of the raft of zone z (RaftReinfTable); null outside it.
  static RaftReinfRecord* ReinfOf(int zone);

  uint8_t valid = 0, barsStale = 0, checkDone = 0, stripsDominate = 0;
  // What the last check found of the raft's own strips: bending by strength
  // or stresses (RaftBendingUndersized), shear of the edge strips by
  // strength or stresses (RaftShearUndersized).
  uint8_t checkFlags = 0;
  int16_t stripCount = 0, barCount = 0, barGroupCount = 0;
  int16_t slabZone = -1, level = 0, concreteClass = 0;
  int32_t meshCover = 0, edgeCover = 0, beamCover = 0;
  std::vector<RaftStrip> strips;
  std::vector<RaftBarShape> bars;  // barCount in use; the capacity is kept between layouts
  std::vector<RaftBeamRun> beamRuns;
  std::unique_ptr<cPlateaL> parts[kRaftParts];
  // The neighbour's edge index of each own edge (-1 none) and its zone.
  int16_t neighbourEdge[kMaxSlabZoneVertices] = {};
  int16_t neighbourZone[kMaxSlabZoneVertices] = {};
  // Widths of the edge beams (mm), per own edge.
  int32_t edgeBeamWidth[kMaxSlabZoneVertices] = {};
  int32_t edgeBeamHeight[kMaxSlabZoneVertices] = {};
  int32_t edgeBeamFlange[kMaxSlabZoneVertices] = {};

 private:
  void EnsureBarCapacity(int n);
  void BuildBeamRuns(const RaftBarRecord* own, int ownCount);
  void LayoutMeshBars(int face, const RaftBarRecord& bar);
  // The stitching bars of a strip clipped to its field's outline, or to
  // `outline` (the joined fields of a group across both rafts).
  void LayoutStripBars(int strip, const RaftBarRecord& bar, double fraction, int32_t ra, int32_t rb,
                       const std::vector<TPoint>* outline = nullptr);
};

// The current raft, or null.
extern cGeoPlt* RaftGeometry;

// The stretch of the horizontal line y inside the polygon: false when the
// line meets it fewer than twice.
bool ClipToOutline(const TPoint* polygon, int n, int32_t y, int32_t& x0, int32_t& x1);

// Across a shared beam the two rafts' bottom stitching bars become those with
// more steel (bars per metre x bar area), the first one's when equal; nothing
// when either side has none.
void MatchStitchingBars(RaftBarRecord& own, RaftBarRecord& other);

// The reach of a stitching polyline (in its beam's cross-section) in plan:
// rb the length of its first leg, inside its own raft, and ra the farthest
// it goes past the end of that leg (across the beam), at least 0.
void StitchingReach(const std::vector<TPoint>& poly, int32_t& ra, int32_t& rb);

// The record index of the stitching bars of edge e, face f (0 top, 1 bottom).
inline int RaftStitchRecord(int edge, int face) { return 4 + 2 * edge + face; }
