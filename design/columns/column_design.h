// The design of the column stacks and walls (CPrgPil), beside the
// column-stack geometry (design/columns/column_stack.h). Its strengths come
// from the column steels and concretes of every level.
//
// While a stack is designed the face areas of its zones (steelArea) hold the
// homogenised steel (n x mm2) still required; the placed bars lower them.
#pragma once

#include <cstdint>
#include <vector>

#include "design/base/design_base.h"
#include "model/reinforcement/reinf_rules.h"

struct ColumnReinfRecord;
struct ColumnStackZone;
struct ColumnFaceBlock;
struct ColumnZoneState;
struct ColumnStoreyRecord;
struct ColumnZoneRecord;
struct HoopRules;

// The working values of one level during a column design.
struct ColumnLevelDesign {
  int32_t faceDiameter[2] = {};   // directions A (faces 0, 1) and B (faces 2, 3)
  int32_t secondDiameter[2] = {};
  int32_t axisDistance[2] = {};   // cover + diameter / 2
  int32_t cover = 0;
  int32_t candidateDiameters[4] = {};
  int32_t spare = 0;
  int32_t oppositeFacePct = 0;
  int32_t maxBarSpacing = 0;      // mm
  int32_t minBarSpacingUnit = 0;  // mm
  int32_t smallestDiameter = 0;
  int32_t barsBySpacing[2] = {};
  int32_t faceBarArea[2] = {};    // homogenised
  int32_t secondBarArea[2] = {};
  // The level's detailing rules as the design reads them (clamped).
  DetailingSpecRecord detailing{};
  int32_t stirrupDiameter = 0;
};

// The column detailing rules with every word clamped to its grid range, so
// that a value read from a text project file never reaches a division as 0.
DetailingSpecRecord ClampedColumnDetailing(const DetailingSpecRecord& detailing);

// The candidate diameters of a level: sorted in descending order, the first
// at least 6, a 0 or a repeat replaced by the following one (the last
// repeated to the end).
void ColumnCandidateDiameters(const int16_t in[4], int32_t out[4]);

// The side-bar coefficient k(kind, m) of the bars of the faces parallel to
// the bending plane.
double SideBarCoefficient(int kind, int m);

// The largest steel (mm2, real) of a zone: columnMaxSteel per ten thousand
// of the section area (wallMinSteel does not bound walls).
int MaxColumnSteelArea(const ColumnStackZone& zone);

// The end-zone and central lengths (cm) of a storey's stirrups: the end
// zones the largest of columnEndZoneL % of the clear height, the larger side
// x columnEndZoneB per thousand and columnEndZoneMin, at most half the
// height.
struct ColumnEndZoneLengths {
  int end = 0, central = 0;
};
ColumnEndZoneLengths ColumnEndZones(int clearHeightCm, int largerSideMm);
// A stirrup stretch's length (cm) into its record's 16-bit field: a stretch
// of a storey taller than the field holds (327.67 m) is held to it. Returns
// the length asked for when held, else 0, for the design to say so.
int StoreStirrupStretch(int16_t& field, int lengthCm);
// The confinement factor of the end-zone stirrups of the life-safety state.
double ConfinementFactor(int ductilityClass);
// The cot theta of the column stirrups in the capacity-design state of the
// 2008 code: per direction the largest tabulated one whose strut
// 0.225 fc b d alpha_c sin 2 theta (b d the direction's `webArea`, alpha_c
// from the smaller axial force Nmin over the section's area Ac) exceeds the
// direction's shear; the smaller of the two.
double ColumnStrutCot(double Ac, const double webArea[2], double fc, double VA, double VB, const double Nmin[2]);
// The dowel area (mm2) that carries a wall's sliding excess (kg) with the
// life-safety strengths fcd and fyd.
double WallDowelArea(double excess, double fcd, double fyd);
// The wall shear ratios (frames A, B) of the capacity design: from the
// resisting and paired moments under ductility class A (0), kept between
// 1.5 and q (q wins when it is below 1.5).
void WallShearRatios(const ColumnZoneState& s7, double w, double q, int ductilityClass, double r[2]);
// The capacity-design moments at the head of storey `storey` and the foot of
// the next from the beams' resisting moment sums (cases 0..3), with factor g.
void DistributeJointMoments(int storey, const int32_t sums[4], double g);
// The sums S0..S3 of the capacity-design resisting moments of the beams that
// frame into column line `columnLine` at `jointLevel`, projected on the
// line's axes (builds the beam lines of that level in turn).
void JointBeamMomentSums(int columnLine, int jointLevel, int32_t sums[4]);
// While a DesignRunScope keeps the beams' values, the beam ends at the
// joints of every level made now, the levels on `threads` workers, so that
// stacks designed or checked side by side only read them. What the making
// of a level files goes where the run of one stack after the other files
// it: its messages with each stack that asks for the level, its summary
// entries and bar selection with the first (FileJointLevelsAsked).
void PrepareJointMomentSums(int threads);
// While alive on a thread, the levels made beforehand that the thread's
// stack asks for go to `asked`, in their order.
class JointLevelsAsked {
 public:
  explicit JointLevelsAsked(std::vector<int>& asked);
  ~JointLevelsAsked();
  JointLevelsAsked(const JointLevelsAsked&) = delete;
  JointLevelsAsked& operator=(const JointLevelsAsked&) = delete;

 private:
  std::vector<int>* previous_;
};
// Files the summary entries of the levels in `asked` not yet in `filed`
// (marked there) and sets the beam bar selection where they built a line.
void FileJointLevelsAsked(const std::vector<int>& asked, std::vector<bool>& filed);

class CPrgPil : public CProgetto {
 public:
  CPrgPil();

  // ---- design of the current column stack (GeoPil) ----
  // One record per level, sized and filled by SetupLevels.
  std::vector<ColumnLevelDesign> levelDesign;

  ColumnLevelDesign& LevelOf(int storey);
  // The ColumnLevelDesign of the level of every storey.
  void SetupLevels();
  // Minimum steel and bar counts of every zone.
  void MinimumSteel();
  // Diameters of each direction of every level in use.
  void ChooseDiameters();
  // The homogenised area of one bar; the diameter and the count that give
  // at least `leastArea`.
  int ChooseBar(const ColumnLevelDesign& level, int direction, int faceLength, int barsThere, int leastArea,
                int largestArea, int& diameter, int& count) const;
  void PlaceStoreyBars(ColumnReinfRecord& record);
  void PlaceZoneBars(ColumnReinfRecord& record);
  void ExtendRuns(ColumnReinfRecord& record);
  // Stirrups of every storey; bit 1 of the zone flags where the shear is
  // not covered; messages 10134 and 10148.
  void DesignStirrups(ColumnReinfRecord& record);

  int homogenisation = 15;  // n

  // ---- checks ----
  // On the current stack (GeoPil), with its envelopes, design moments and
  // bars in the zones; failures go to the column check messages and the
  // check summary. Bending by strength and stresses for the limit states
  // first..last.
  void CheckBending(int first, int last);
  // Shear by strength and stresses; mode 0 with messages, 1 capacities only.
  void CheckShear(int first, int last, int mode);
  // Crack widths (or decompression where the width limit is 0) of every
  // storey for limit states 0 to 2 whose crack check is on: the values in
  // the faces, messages 10169 and 10171 per storey, the check summary.
  void CheckCracking();
  // The resisting moments of every zone for one limit state, nothing else.
  void ZoneResistingMoments(int limitState);
  // Zones whose stress check found no equilibrium in the last CheckBending.
  int stresslessZones = 0;
};

// The bar sizing of a column zone by its section shape.
class Sezione {
 public:
  virtual ~Sezione() = default;
  // Raises the four faces' homogenised steel so that every checked limit
  // state holds; returns the total change (rectangles) or 0 (circles).
  virtual int SizeBars(CPrgPil& design, ColumnStackZone& zone, int largestTotal, int zoneIndex) = 0;
};

class SezRettangolare : public Sezione {
 public:
  int SizeBars(CPrgPil& design, ColumnStackZone& zone, int largestTotal, int zoneIndex) override;
  // One face pair (d tension when the case moment is not negative, e the
  // other) by allowable stresses: case e of limit state `ls`; false when a
  // bounded iteration ran out (the zone is then flagged too small).
  // The service stresses of case b (limit state ls; moment across face b and
  // face `opposite`, real bar areas): the larger values kept in the zone's
  // state for case b and the opposite case. False when no equilibrium is
  // found. Solved by RectServiceStresses (column_checks.h), as the checks
  // solve it.
  static bool ServiceStresses(const CPrgPil& design, ColumnStackZone& zone, int b, int ls, int kind, int e,
                              int sideCount, int sideArea, int opposite);
  static bool SizeFacePair(CPrgPil& design, ColumnStackZone& zone, int ls, int d, int e, int sideArea, int sideTerm,
                           int largestTotal);
  // Raises the faces' homogenised steel so that the crack widths of limit
  // state ls (0..2, a non-zero width limit) stay within the limit.
  static void SizeForCrackWidth(CPrgPil& design, ColumnStackZone& zone, int ls);
};

class SezCircolare : public Sezione {
 public:
  SezCircolare(int diameter, int distance);
  int SizeBars(CPrgPil& design, ColumnStackZone& zone, int largestTotal, int zoneIndex) override;
  // The homogenised ring steel the allowable stresses need under (M >= 0,
  // N compression positive); -1 when a bounded iteration ran out.
  double AllowableStressSteel(double M, double N, double fc, double fy, int n) const;
  // The service stresses of case b with the ring's real steel area A; the
  // larger edge stress and the two extreme bars' stresses kept as maxima.
  bool ServiceStresses(const CPrgPil& design, ColumnStackZone& zone, int b, int ls, double A, int opposite) const;
  // Raises the ring's homogenised steel so that the crack widths of limit
  // state ls stay within its limit.
  void SizeForCrackWidth(CPrgPil& design, ColumnStackZone& zone, int ls) const;

  double R = 0, R2 = 0, r = 0, grossArea = 0;
};

// The resisting moments of every zone of the current stack in `limitState`
// from the bars it holds (cGeoPil::LoadZoneReinforcement first), into the
// zone states; the capacity-design shears read them.
void ColumnResistingMoments(CPrgPil& design, int limitState);

// The hoop rules of a storey's level for its circular sections: the
// level's bar rules with `detailing` (the design's working rules), or the
// level's own detailing rules clamped when none is given.
HoopRules StoreyHoopRules(const ColumnStoreyRecord& storey, const DetailingSpecRecord* detailing);

// ---- serviceability of the zones ----
// The serviceability section of a zone in limit state `ls`: bar areas,
// counts, axis distances and largest diameters as given per face, the
// zone's design moments, axial forces and steel stresses of that state.
struct ColumnServiceFaces {
  int area[4] = {}, count[4] = {}, axis[4] = {}, diameter[4] = {};
};
ColumnZoneRecord ColumnServiceSection(const ColumnStackZone& zone, int ls, const ColumnServiceFaces& faces);
// The faces of a zone as its face blocks hold them: their steel areas, bar
// counts, axis distances and largest diameters.
ColumnServiceFaces ZoneServiceFaces(const ColumnStackZone& zone);
// The zone face that entry (d, f) of the serviceability objects stands for
// (direction d, face f).
int ColumnServiceFace(int d, int f);

// ---- drivers ----
// What one design left per zone before the bars were placed: the face
// requirements (homogenised steel / n, mm2), per column line and zone.
struct ColumnZoneRequirement {
  int32_t face[4] = {};
};
extern std::vector<std::vector<ColumnZoneRequirement>> ColumnDesignRequirements;

// The sliding dowels of wall zone z of the current stack: from the zone's
// homogenised steel the wall sliding resistance, and the dowel area that
// carries the larger excess of the two frame-A cases (life-safety
// strengths) added half to face 2 and half to face 3.
void AddWallDowels(CPrgPil& design, int z);
// Each zone's other zone of the storey takes at least columnSymmetryHeadFoot
// per cent of this zone's faces.
void EnforceEndSymmetry(int zone);
// The capacity-design moments and the amplified wall axial forces of the
// current stack (rules 0 and 5).
void ColumnCapacityDesign();
// The capacity-design shears of the current stack (rules 1 and 4).
void ColumnShearCapacityDesign();
// Designs the current column stack with ColumnWorkingSpecs.
void DesignColumnStack();
// Designs every column stack.
void DesignAllColumns();
