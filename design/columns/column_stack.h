// The column stack: one column line followed up through the levels.
//
// A stack is the storeys of column (or wall) standing on the line, the joints
// between them and two zones per storey (zone 2i the foot, 2i + 1 the head of
// storey i) in which the reinforcement is designed and checked. The one
// cGeoPil (GeoPil, made with the frame geometry) builds the stack of one
// column line at a time from the frame elevations and the building records;
// every caller builds the stack it needs and then works on the current one.
//
// Levels count from 0 (the foundation); joint 0 is the foot of the first
// storey and joint i + 1 the head of storey i. Lengths are integer mm.
// Bar runs (ColumnBarRun) count zones from 1, the stack from 0. Faces: 0 and
// 1 the opposite sides that take the corner bars, 2 and 3 the other two,
// 4 bars on a circle (counted on face 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "design/columns/column_checks.h"
#include "design/columns/column_zone_state.h"
#include "design/records/design_records.h"
#include "model/geometry.h"
#include "model/records/limit_state.h"

struct CheckResultRecord;
struct ColumnBarRun;
struct ColumnRecord;
struct ColumnStirrupRecord;
class CProgetto;

struct ColumnStoreyRecord {
  uint8_t isWall = 0;
  int16_t shape = 0;        // the section's shape: 0 rectangular, 1 and 2 flanged, 3 circular
  int16_t bottomLevel = 0;
  int16_t topLevel = 0;
  int16_t level = 0;        // bottomLevel + 1: the level whose column defines the storey
  int32_t clearStart[2] = {};  // foot node elevation + its top extent (frame A's node, twice)
  int32_t clearEnd[2] = {};    // head node elevation + its bottom extent
  int32_t beamTop[2] = {};     // head node elevation + its top extent
  int32_t zoneBase = 0;
  int32_t headLimit = 0;
  int32_t topY = 0;         // head node elevation
  int32_t bottomY = 0;      // foot node elevation
  int32_t b = 0, h = 0;     // the column section's first and second size
  int32_t height[2] = {};       // beamTop - clearStart
  int32_t clearHeight[2] = {};  // clearEnd - clearStart
  int32_t commonClearHeight = 0;
  // Frame A's left face (corner 0 to 3), frame B's left face, frame A's right
  // face (corner 1 to 2), frame B's right face, in their frames' elevations.
  LineSegment faceLines[4] = {};
  int next = -1, previous = -1;        // storeys, -1 for none
  int memberA = -1, memberB = -1;      // column member slots in frames A and B
  const ColumnRecord* column = nullptr;
};

struct ColumnJointRecord {
  int16_t confined = 0;
  int32_t depth = 0;
  int32_t effectiveWidth[2] = {};   // frames A and B
  int32_t stirrupHeight[2] = {};
  int32_t beamTopSteel[2] = {};     // mm2
  int32_t beamBottomSteel[2] = {};
  int nodeA = -1, nodeB = -1;       // the joint's node in frames A and B
  // Framing beam slots: in frame A the level beam ending at the node and the
  // one starting at it, then the same in frame B; -1 when absent.
  int beams[4] = {-1, -1, -1, -1};
  double beamTension[2] = {};
};

struct ColumnFaceBlock {
  int32_t barCount = 0;
  int32_t depth = 0;         // section depth across the face
  int32_t width = 0;         // extent along which the face's bars are spaced
  int32_t position = 0;      // offset of the face from the column line point
  int32_t centre = 0;        // centre of the face along its width
  int32_t axisDistance = 0;  // bar axes from the face
  int32_t maxDiameter = 0;
  int32_t minDiameter = 100;
  int32_t steelArea = 0;     // mm2
  int32_t lapArea = 0;       // bars from the storey below lapping into the zone
  double providedArea = 0;
  double crackValue[3] = {};  // limit states 0 to 2: crack width or decompression ratio
};

struct ColumnStackZone {
  int16_t shape = 0;
  int16_t continues[5] = {};  // per side (4: bars on a circle): bars may run on through the zone's end
  int32_t strainRatio[2] = {};
  int32_t bondPerimeter = 0;  // sum of pi x diameter over the zone's bars
  int32_t cover = 0;
  int storey = 0;
  ColumnFaceBlock faces[4];
  ColumnZoneState states[kLimitStateCount];
  // The wall sliding check, per frame-A case of the life-safety state.
  double slidingAxialForce[2] = {}, slidingMoment[2] = {}, slidingDemand[2] = {}, slidingResistance[2] = {};
  uint8_t flags = 0;          // bit 0 section too small, bit 1 shear not covered, bit 2 skipped
  // What the last check of the stack found, in the same bits as the sizing's
  // flags: bit 0 a bending check with axial force failed (strength or
  // stresses), bit 1 a shear check failed. Made afresh by every check, so an
  // edit that mends the zone clears it; the sizing's own flags stay apart.
  uint8_t checkFlags = 0;
  int32_t minSteel[2] = {};   // the design's minimum steel of faces 0-1 and 2-3 (homogenised)
};

enum ColumnZoneFlag : uint8_t { ZoneUndersized = 1, ZoneShearNotCovered = 2, ZoneSkipped = 4 };

// One laid bar.
struct ColumnBarGroup {
  int16_t sameCount = 0;
  int16_t markCount = 0;
  int16_t barCount = 0;
  // A separate starter bar at the foot, and how far it reaches below start
  // (mm): a weak bond gives anchorages of tens of metres, whole.
  int32_t lapLength = 0;
  int32_t lapBelow = 0;
  int16_t zone = 0;        // zone where the starter or the extension begins
  int16_t polylineCount = 0;
  int16_t entryPoint = 0;  // polyline point where the bar enters its first storey
  int16_t isStarter = 0;
  int16_t collectIndex = 0;
  int16_t mark = 0;
  int16_t headEnd = 0;     // 0 stops, 1 cranked into the storey above, 2 continues straight
  int16_t footEnd = 0;     // 0 starts here, 1 continues from the storey below, 2 starts inside the storey
  uint8_t flags = 0;       // 0x80 extension or lap at the foot, 0x40 continued by a bar above
  int32_t start = 0, end = 0, coordinate = 0, length = 0;
  TPoint planPoint = {};
  TPoint polyline[32] = {};  // kBarPolylinePoints
  int run = -1;            // index of its ColumnBarRun on the column line
  // Written by the column-stack drawing, picked on by its view: the schedule
  // column (1-based, 0 none), whether the group is in the schedule, and its
  // polyline there (the elevation polyline moved right, drawing units).
  int16_t scheduleColumn = 0;
  uint8_t placed = 0;
  TPoint schedulePolyline[32] = {};
};

enum { kBarFootExtended = 0x80, kBarContinuedAbove = 0x40 };
enum { kBarPolylinePoints = 32 };

// The placement offset of a face of a b x h section on a column line:
// face 0 (2 - ty) h / 2, face 1 -ty h / 2, face 2 (2 - tx) b / 2, face 3
// -tx b / 2, from the line's placement code; other faces 0.
int ColumnFaceOffset(int columnLine, int b, int h, int face);

class cGeoPil {
 public:
  explicit cGeoPil(int levels);

  // Builds the stack of a 0-based column line; false when the line has no
  // usable column in two frames. While the columns are designed, a call for
  // the line already built returns the last result and rebuilds nothing.
  bool BuildColumnStack(int columnLine);
  // 2i for the first storey i with bottomLevel < level <= topLevel, else -1.
  int ZoneOfLevel(int level) const;
  // The first storey whose topLevel >= level, else -1.
  int StoreyOfLevel(int level) const;
  // Over the zones a..b: half the common clear height of their storey, plus
  // for a head zone the depth of the joint above.
  int ZonesHeight(int a, int b) const;
  // Whether the head of storey `s` meets a wall panel.
  bool IsNextToWallPanel(int storey) const;
  // Whether the beams confine both joints of the storey on all four sides
  // (the foot of the stack counts as confined): the joint checks of
  // existing buildings concern only joints not fully confined.
  bool IsFramedByBeams(int storey) const;
  void AddBarsToZones(int side, int count, int area, int firstZone, int lastZone);
  // Fits the storey's end and middle stirrup lengths to whole spacings;
  // returns the longest stretch held to its field (StoreStirrupStretch),
  // else 0.
  int FitStirrupZones(int storey);

  // The zones' face blocks from the column line's bar runs.
  void LoadZoneReinforcement();
  // Lays out every bar when a layout is pending, else only says whether bar
  // groups exist; false when the column line has no bar runs.
  bool LayoutBars();
  // The zones' face blocks from the bar runs with every bar laid out afresh,
  // so that the section checks find each bar at its place.
  void LoadLaidReinforcement();
  // Where the present layout puts the bars of zone z (0-based) on each of
  // its four faces (design/records/design_records.h); every count 0 when no
  // layout is current, and for a face of more bars than the record holds.
  void LaidZoneBars(int z, ColumnLaidBars laid[4]) const;
  // The elevation polylines of the bars, and each bar's length along its
  // polyline. The line's runs are left as stored: their length field holds
  // what the tidy of the stored bars gave it (the height of the zones the
  // run covers), so that laying out and drawing the bars, which every view,
  // drawing, schedule and the report do, leaves the project as it was.
  void UpdateBarGroups();
  int BarOffsetInStorey(const ColumnBarGroup& g, int zone) const;
  // Over the groups whose run overlaps the stack zones a..b (0-based), or
  // with `atZone` whose starter or extension begins in zone b: the distinct
  // bar shapes (same diameter and zones, length and start within 10 mm), at
  // most 64; every group in range gets its shape's number (collectIndex) and
  // size (sameCount). Lays the bars out first; 0 when that fails.
  int CollectBarGroups(int a, int b, bool atZone);
  // The same walk with groups equal by run, length and start: the 1-based
  // mark of each, and per face and mark the bars (markCount).
  int NumberBarGroups(int a, int b, bool atZone);
  // barCount 1 each, then every later group of the same run and length adds
  // its count to the first and drops to 0.
  void MergeBarGroups();

  // ---- moves of the column views, through cFlux; true when a stack became
  // current. A stack qualifies when it builds and its bars lay out; at a
  // level, a column of the line must also reach that level. ----
  // The next (previous) column line, wrapping, at most once round.
  bool SelectNextStack();
  bool SelectPreviousStack();
  // The next (previous) line with a column at the current level; then the
  // following (preceding) levels, wrapping over 1 .. last.
  bool SelectNextColumn();
  bool SelectPreviousColumn();
  // The next (previous) level of the current line, wrapping over 0 .. last;
  // then the following (preceding) lines.
  bool SelectNextLevel();
  bool SelectPreviousLevel();

  // ---- checks ----
  // Every check of the stack with its present bars, then the check pass.
  void CheckReinforcement();
  // Checks the stack again, when an elastic analysis exists, if it was
  // marked for a re-check (recheckPending), its bars were laid out since its
  // last check or it was never checked (a new build): what the drawings and
  // the views call before they show the checks. A stack built anew or laid
  // out again whose line was checked here before, with the same bars and
  // the building's data unchanged since (BuildingDataRevision), takes the
  // findings of that check instead of making it again: the drawings of the
  // storeys of one line, one after the other or between those of other
  // lines, check its stack once. A marked stack is always checked.
  void EnsureChecked();
  bool CheckPending() const { return isValid && (layoutPending || recheckPending || !checked); }
  // The checks EnsureChecked made (those it took as kept not counted).
  int64_t checksMade = 0;
  // The sizing's and the last check's under-sizing bits (ZoneUndersized,
  // ZoneShearNotCovered) of the storey whose foot zone is z.
  uint8_t StoreyUndersizing(int z) const;
  // The same bits over every storey of the stack.
  uint8_t StackUndersizing() const;
  // The envelopes, resisting moments and shear capacities of one limit
  // state (messages off).
  void CheckShearForLimitState(int limitState);
  // Total steel of every zone against the storey's least and greatest area.
  void CheckAreaLimits();
  // The beam tension at every joint from the framing beams' envelopes.
  void FramingBeamForces(int limitState);
  // The beam-column joints (2008 code, seismic site).
  void CheckJoints();
  ColumnJointValues JointCheckValues(int k, int limitState) const;
  ColumnJointStrength JointStrength(int k) const;
  // Sliding of the wall zones; `messages` files the failures. True when the
  // sliding values of the wall zones were filled (2008 code, seismic site,
  // life-safety strengths computed); otherwise they hold what they held.
  bool CheckWallSliding(bool messages);
  void WallSlidingResistance(int zone, double sumAs);
  // The check-result percentages: pass 0 stresses, 1 checks.
  void StressEnvelope(int pass);
  // The stirrup spacing (mm) the joint's demand asks for.
  int JointStirrupSpacing(int k, int limitState, int legsB, int legsA, int diameter) const;
  // The spacing (mm) of the end-zone stirrups that an unconfined joint k
  // asks for over its effective widths: n Ast fyk / (i bj) at least
  // 0.05 fck; 1000000 for a confined joint or one without widths.
  int JointWidthSpacing(int k, int legsB, int legsA, int diameter) const;
  // The stirrups of joint k (record 2s of the storey below); spacing in mm,
  // 0 for none.
  ColumnJointStirrups JointStirrups(int k) const;
  // Whether the life-safety strengths exist for the sliding checks.
  static bool LifeSafetyStrengthsComputed();
  // Set by the bar polylines when a bar crossed more cranks than its
  // polyline holds (the later ones drawn straight).
  uint8_t crankLimitReached = 0;

  // ---- state ----
  uint8_t isValid = 0;
  uint8_t layoutPending = 0;
  // The drawings and views re-check the stack before showing its checks when
  // it was marked for it (a bar edit, a change of limit state and the stack
  // view when it opens set the mark) or when it was not checked since it was
  // built or its bars were laid out (checked clear): EnsureChecked.
  uint8_t recheckPending = 1;
  uint8_t checked = 0;
  uint8_t building = 0;
  uint8_t frameAAligned = 0, frameBAligned = 0;
  int16_t columnLine = -1;
  int16_t currentLevel = -1;
  int16_t firstLevel = 0, lastLevel = 0;
  int16_t frameA = -1, frameB = -1;
  int16_t nodeA = 0, nodeB = 0;
  int16_t sidesA[4] = {}, sidesB[4] = {};
  int16_t elevationFrame = 0;
  int16_t jointCount = 0, storeyCount = 0, zoneCount = 0;
  int32_t barGroupCount = 0;
  int32_t highestBeamTop = 0;
  TPoint extentMin = {}, extentMax = {};
  std::vector<ColumnStoreyRecord> storeys;
  std::vector<ColumnJointRecord> joints;
  std::vector<ColumnStackZone> zones;
  std::vector<ColumnBarGroup> barGroups;

 private:
  void ComputeJointGeometry(int k);
  // The top and bottom steel of the beams framing into joint k, from their
  // frame members' zone areas (as the beams' last check stored them).
  void ReadJointBeamSteel(int k);
  void ComputeHeadLimit(int s);
  bool EnsureBarGroupCapacity(int n);
  int HeadEndCode(const ColumnBarGroup& g) const;
  int FootEndCode(const ColumnBarGroup& g) const;
  int LengthAbove(const ColumnBarGroup& g) const;
  int LengthBelow(const ColumnBarGroup& g) const;
  int ZonesLength(int a, int b) const;
  int StoreySpan(int s) const;
  void ExtendFoot(ColumnBarGroup& g, int anchorage);
  void TraceBarPolylines();
  TPoint BarPlanPoint(const ColumnBarGroup& g) const;
  const ColumnBarRun* RunOf(const ColumnBarGroup& g) const;
  int Anchorage(const CProgetto& design, int level, int diameter) const;
  bool StepStack(int step);
  bool StepColumn(int step);
  bool StepLevel(int step);
  template <class Same>
  int WalkBarGroups(int a, int b, bool atZone, Same same, bool byMark);

  // The named steps of BuildColumnStack.
  void ResetStack(int line);
  void StressPass();
  CheckResultRecord* ElementResultOfLevel(int level, int& zone);
  bool ChooseFrames(int line);
  bool CollectStoreys(int line);
  void ComputeElevations();
  void SetUpStoreyZones(int line);
  void ComputeJoints(int line);
  void MarkZoneContinuity();
  void MeasureExtent();

  // The named steps of LayoutBars; a LayoutFace is one face's slots.
  struct LayoutFace;
  bool UsableRun(const ColumnBarRun& r) const;
  bool ReserveBarGroups();
  void SetUpFaceSlots(LayoutFace& f);
  void PlaceBar(LayoutFace& f, int runIndex, int x);
  static int FreeSlot(const LayoutFace& f, int z, bool fromLow);
  void PlaceCornerBars(LayoutFace& f);
  void OrderZonesNarrowFirst(LayoutFace& f);
  void PlaceRemainingBars(LayoutFace& f);
  void SetBarLengthsAndLaps(const CProgetto& design, int laid);
  void LinkContinuedBars(int laid);
  void LinkContinuedBarsByScan(int laid);  // the same, every bar looked at for every bar
  void ExtendBarFeet(const CProgetto& design, int laid);
  void AddStarterBars(int laid);
  ColumnBarRun* runs_ = nullptr;  // the line's runs during a layout
  int runCount_ = 0;

  // The findings of the last check EnsureChecked made of each column line,
  // with what they were made of (column_kept_checks.cpp).
  struct KeptCheck {
    uint64_t revision = 0;       // BuildingDataRevision when checked; 0 none
    std::vector<uint8_t> bars;   // LineBars when checked
    std::vector<ColumnStackZone> zones;
    std::vector<ColumnJointRecord> joints;
    int16_t zoneCount = 0, jointCount = 0;
  };
  std::vector<KeptCheck> keptChecks_;
  uint64_t keptRevision_ = 0;  // the revision of every kept check
  size_t keptBytes_ = 0;
  std::vector<uint8_t> LineBars() const;
  bool TakeKeptCheck();
  void KeepCheck(uint64_t revision);
};

// The current column stack; null while there is no frame geometry. Each
// thread has its own pointer, as BeamLineGeometry.
extern thread_local cGeoPil* GeoPil;
