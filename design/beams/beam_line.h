// The current beam line (cGeoTrv): the beams of one frame at one level taken
// as a continuous beam over its supports, with its nodes, the three design
// zones of every span (left end, centre, right end) and the bar groups laid
// out from the line's bar runs.
//
// One instance exists while the frame geometry exists (created and deleted
// with it, see CreateColumnAndFootingGeometries in design/member_geometries.h);
// every client builds the line it needs and reads the records directly.
// Lengths are integer mm in the frame elevation (x along the unrolled frame,
// y up); faces are 0 top, 1 side, 2 bottom; zone 3 s + k is zone k (0 left
// end, 1 centre, 2 right end) of span s.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/frame/frame_geometry.h"
#include "design/records/design_records.h"
#include "model/geometry.h"
#include "model/reinforcement/beam_bar_table.h"

struct SpanRecord;
struct BeamReinfRecord;
struct BeamBarRun;

struct BeamSpanRecord {
  int16_t startNode = 0, endNode = 0;  // indices into cGeoTrv::nodes
  int16_t startColumnLine = 0, endColumnLine = 0;  // 0-based
  // Per face: 0 the face does not meet the node, 1 its bars end there, 2 they
  // continue into the neighbouring span; the side face holds the smaller of
  // the top and bottom codes.
  int16_t startContinuity[3] = {}, endContinuity[3] = {};
  int32_t topWidth = 0, bottomWidth = 0;  // flanges included
  int32_t depth = 0;
  int32_t clearLength = 0;               // between the support faces, >= 0
  int32_t startOffset = 0, endOffset = 0;  // projected half-sizes of the supports
  uint8_t excluded = 0;         // not designed nor checked
  uint8_t shortSpan = 0;        // clear length below 2.7 depth
  // Left out of the design and the checks, named: width or depth below
  // 51 mm, a round section, or stirrup stretches longer than their records
  // keep (SpanStirrupStretchBeyondField).
  uint8_t sectionTooSmall = 0;
  uint8_t panelBeamAbove = 0;   // a wall panel stands on the beam
  uint8_t panelBeam = 0;
  uint8_t inclined = 0;
  TPoint memberCorners[4] = {};  // 0 start top, 1 start bottom, 2 end bottom, 3 end top
  LineSegment topLine = {}, bottomLine = {};
  BeamSpanRecord* next = nullptr;
  BeamSpanRecord* previous = nullptr;
  FrameMember* member = nullptr;
  SpanRecord* spanRecord = nullptr;
};

// A frame member meeting a node of the line that is not one of its spans.
struct BeamNodeMember {
  const FrameMember* member = nullptr;
  TPoint corners[4] = {};  // 0, 1 at the node; 2, 3 placed away from it
  double dirCos = 0.0, dirSin = 0.0;  // pointing away from the node
};

// Member m as a BeamNodeMember at frame node `frameNode` (the member is
// referred to, not copied).
BeamNodeMember NodeMemberCorners(const FrameMember& m, int frameNode);

struct BeamNodeRecord {
  uint8_t topOpen = 0, bottomOpen = 0;
  uint8_t otherLevel = 0;
  uint8_t topMeets = 0, bottomMeets = 0;
  int16_t frameNode = 0;
  int16_t columnLine = 0;
  int16_t outlineCount = 0;
  int16_t memberCount = 0;
  int32_t cumulativeCorrection = 0;
  int32_t startExtent = 0, endExtent = 0;
  BeamNodeMember members[kFrameNodeMembers];
  const FrameNode* frameNodeData = nullptr;
  LineSegment topFaceLine = {}, bottomFaceLine = {};
  LineSegment outline[kFrameNodeOutline] = {};
  BeamSpanRecord* spanStarting = nullptr;
  BeamSpanRecord* spanEnding = nullptr;
};

enum { kBarGroupPoints = 12, kNoLabel = -2147483647 };

// One group of equal bars as laid out.
struct BeamBarGroup {
  const BeamBarRun* run = nullptr;
  int16_t barCount = 0;
  int16_t firstPoint = 0;  // index in points of the first point
  int16_t pointCount = 0;
  int16_t multiplicity = 0;  // side groups of one shape merged into the first
  int32_t length = 0;        // developed length of one bar, a multiple of the cutting step
  TPoint points[kBarGroupPoints] = {};
  TPoint labelPoint = {kNoLabel, kNoLabel};
  LineSegment segments[kBarGroupPoints - 1] = {};
};

class cGeoTrv {
 public:
  // Sized for frames of at most `supports` column lines.
  explicit cGeoTrv(int supports);

  // Builds the beams of frame `f` (0-based) at level `l`; false when the
  // frame has no beam there. While the beams are marked designed, a request
  // for the line held returns `built` without rebuilding.
  bool BuildBeamLine(int f, int l);
  // Sum of length + supportPart over zones first..last (0-based, inclusive).
  int ZonesLength(int first, int last) const;

  // Node lookups over the node's members: the column below (ending at the
  // node), the column above (starting there), the one above else the one
  // below.
  const BeamNodeMember* FindColumnBelowLineNode(const BeamNodeRecord& node) const;
  const BeamNodeMember* FindColumnAboveLineNode(const BeamNodeRecord& node) const;
  const BeamNodeMember* FindColumnAtLineNode(const BeamNodeRecord& node) const;
  bool NodeHasColumn(int node) const;

  // ---- bars ----
  // Lays the runs of the line's BeamReinfRecord out into bar groups while
  // barsPending is set (then clears it); true when some group exists.
  bool LayoutBars();
  // Length of a run, cm: both anchorages, the zones it covers and twice the
  // support at every span it enters after its first.
  int BarGroupLength(const BeamBarRun& run) const;
  int BarPointCount(const BeamBarGroup& group) const;
  bool BarFaceIsNot2(const BeamBarGroup& group) const;
  // Replaces the group array by n zeroed records when it is smaller.
  bool EnsureBarGroupCapacity(int n);
  // The line's record of the reinforcement table; null when the table has
  // none for the line.
  BeamReinfRecord* ReinforcementRecord() const;

  // The lowest concrete edge under the line, one sample per 250 mm from the
  // line's start: `samples` holds `count` pairs of which the first receives
  // the height (offset below the beams' soffits, not below the crossing
  // members at the nodes) and the second stays 1000000; 1000000 where
  // nothing lies under the sample.
  void SoffitProfile(int32_t* samples, int count, int offset) const;

  // ---- navigation ----
  // The next (previous) frame with beams, from the line's level on through
  // the following (preceding) levels, or the next (previous) level with
  // beams from the line's frame on through the following (preceding)
  // frames; every search wraps and tries each candidate through
  // cFlux::SelectBeamWithBars, which builds it and makes it current. False,
  // with the last candidate built, when none has beams.
  bool SelectNextFrame();
  bool SelectPreviousFrame();
  bool SelectNextLevel();
  bool SelectPreviousLevel();

  // ---- zone reinforcement ----
  // The bar data of every zone from the line's runs.
  void LoadZoneReinforcement();
  // The face areas of the three zones of every span into its frame member.
  void StoreZoneAreas();

  // ---- checks (beam_line_checks.cpp) ----
  // The full check of the line with the bars it holds: zone bars and areas,
  // envelopes, detailing limits, bending, shear, cracking, then the check
  // pass of the stresses; sets `checked` and the anchorage lengths.
  void CheckReinforcement();
  // The check after an edit of the line's bars: the earlier findings about
  // its spans go first, then the check and the seismic minimums file what
  // still holds.
  void RecheckAfterEdit();
  // The check after an edit when the line is built with some span, an
  // elastic analysis exists and the line has not been checked since it was
  // built or its bars or stirrups were edited (`checked` clear): what the
  // reinforcement drawing's check diagrams and the view's warning read.
  void EnsureChecked();
  // Whether some zone is under-sized by `bit` (BeamZoneBendingUndersized or
  // BeamZoneShearUndersized), as the design sized it or as the last check
  // found it.
  bool CheckFailed(uint8_t bit) const;
  // The shear capacities of one limit state (no messages).
  void CheckShearForLimitState(int limitState);
  // Minimum and maximum steel of the faces and the 2008 ratios of top to
  // bottom steel, as messages of the beams.
  void CheckDetailingLimits();
  // Whether some span has a zone under-sized in bending (flag bit 1) or in
  // shear (bit 2); with `show` an error box lists them.
  bool ReportBendingUndersized(bool show);
  bool ReportShearUndersized(bool show);
  // Pass 1, the check pass: reinforcement and check percentages of the beam
  // elements; pass 0, the stress pass: the reference stresses under the
  // single load conditions and the combinations.
  void StressEnvelope(int pass);

  // ---- bar ends round the joint (beam_bar_ends.cpp) ----
  // The concrete behind the start (end) node of span `span` as a chain of
  // segments in `traceOutline`, from the top face round to the bottom face
  // (`top`) or back; sets `outlineFlag`.
  void TraceStartNodeOutline(int span, bool top);
  void TraceEndNodeOutline(int span, bool top);
  // Either of the two above: the node at the start or at the end of `span`.
  void TraceNodeOutline(int span, bool top, bool atStart);
  // The outline segment that `extension` meets first, within `reach`, at a
  // distance of the cover + 10 inside the concrete; -1 when none.
  int NearestOutlineCrossing(const LineSegment& extension, double reach, TPoint& crossing) const;
  // The anchorage of a bar of `face` leaving span `span` at its start (end):
  // from P back (forward) along the span for `length`, turning along the
  // concrete's outline where it meets it. Writes the points (the turns, then
  // the end) into `out` (at most 4) and returns their count.
  int BarStartPolyline(int span, int face, TPoint P, double length, TPoint* out);
  int BarEndPolyline(int span, int face, TPoint P, double length, TPoint* out);
  std::vector<LineSegment> traceOutline;

  uint8_t built = 0;
  uint8_t barsPending = 0;
  // Set by CheckReinforcement; cleared by a build and by an edit of the
  // line's bars (the design layer's RelayoutBeamLine).
  uint8_t checked = 0;
  int16_t frame = -1, level = -1;
  int16_t nodeCount = 0, spanCount = 0, zoneCount = 0;
  int16_t barGroupCount = 0;
  std::vector<int16_t> spanMembers;
  int32_t elevationShift = 0;
  int32_t barCover = 0;
  int32_t anchorageDiameters = 0, minAnchorageDiameters = 0, hookDiameters = 0;
  int32_t outlineFlag = 0;
  int32_t extentMinX = 0, extentMinY = 0, extentMaxX = 0, extentMaxY = 0;
  std::vector<BeamSpanRecord> spans;
  std::vector<BeamNodeRecord> nodes;
  std::vector<BeamZoneRecord> zones;
  std::vector<BeamBarGroup> barGroups;
  int32_t spanCapacity = 0, nodeCapacity = 0, zoneCapacity = 0, barGroupCapacity = 0;
  // The lines this object has built (a line held and returned as it is not
  // counted): how often a run builds beam lines again.
  int64_t buildCount = 0;

 private:
  void Clear();
  void ComputeSpanSupports(BeamSpanRecord& span, int32_t& clear) const;
  void BuildNodeMembers(BeamNodeRecord& node, const FrameGeometry& g);
  // Working copies of the members meeting a node, corners joined.
  struct NodeJoint {
    enum { kBelow, kStarting, kAbove, kEnding };
    FrameMember members[4];
    bool has[4] = {};
  };
  NodeJoint JoinNodeMembers(BeamNodeRecord& node) const;
  void NodeFaceLines(BeamNodeRecord& node);
  void FreeLineEnds();
  void ShiftHeights();
  void SpanSections();
  void Continuity(BeamSpanRecord& span);
  void SpanZones(int s);
  // Bars.
  void SetZoneBarStations(int s);
  bool OrderBarRuns(const BeamBarRun* runs, int count, std::vector<int>& order) const;
  void BuildBarGroupPolyline(BeamBarGroup& group, int32_t offset);
  int BarEndAnchorage(int span, int face, TPoint P, double length, bool atStart, TPoint* out);
};

// The current beam line; null while the frame geometry does not exist.
// Each thread has its own pointer: the program's line is the main thread's;
// a worker that checks lines side by side with others (the pushover's hinge
// capacities) installs a line of its own for the time of its work.
extern thread_local cGeoTrv* BeamLineGeometry;

// The largest zone moment (kg cm) seen by the stress pass, of foundation
// beams and of the other beams; they only grow there (the analysis resets them).
extern int32_t BeamMomentMaxFoundation;
extern int32_t BeamMomentMaxElevation;

// Creates (for frames of at most `supports` column lines) or deletes the
// global beam line.
void CreateBeamLineGeometry(int supports);
void DeleteBeamLineGeometry();

// trunc(min(w, max(5 t, L / 10)) x min(40 t / h, 10) x 0.1), integer
// divisions for L / 10 and 40 t / h: the flange overhang that works with the
// web (0 for a depth of 0).
int EffectiveFlangeWidth(int w, int t, int clearLength, int h);

// A bar of `total` mm rounded up to the cutting `step` (mm): the rounded
// length and the extra length of each end, the start taking the smaller half.
struct RoundedBarLength {
  int length = 0, startExtra = 0, endExtra = 0;
};
RoundedBarLength RoundToCuttingStep(int total, int step);

// The length (mm) of each end stirrup zone of `span` of line `g` before it
// is fitted to whole pitches: the larger of the rules' percentage of the
// depth and 0.225 L (L the clear length), under the 2008 code at least twice
// the depth where a column stands on the beam and none below it, at most
// L / 2; the middle zone takes the rest of L.
int64_t SpanEndStirrupZone(const cGeoTrv& g, const BeamSpanRecord& span);
// The longest of the span's three stirrup stretches (mm) when one passes
// what the 16-bit length field of its record keeps (32,767 mm), else 0. A
// span of about 60 m and more: its stirrups cannot be stored, and the beam
// line leaves it out of the design and the checks, named.
int64_t SpanStirrupStretchBeyondField(const cGeoTrv& g, const BeamSpanRecord& span);

// The lengths (mm) of the three stirrup zones of span `span` of the current
// line in its reinforcement record: the end zones of SpanEndStirrupZone
// rounded to whole pitches when both have one and the rounding fits in the
// span and in the records' fields, the middle zone the rest. A span without
// a usable section keeps its lengths.
void SetSpanStirrupZones(int span);

// The tidy pass over a beam line's runs (TidyBeamBars) lives beside the
// reinforcement tables and reads the current line through the design layer.
