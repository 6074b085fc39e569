// The checks of a column stack that need no stack: steel area limits, the
// elliptic reduction of resisting moments, the joint confinement factor, the
// wall sliding terms, the side-bar coefficient and the service stresses of a
// rectangular column section, and the shear capacity of a column zone.
//
// Units: lengths mm, areas mm2, forces kg (compression positive), moments
// kg*mm, strengths and stresses kg/mm2.
#pragma once

#include <cstdint>
#include <vector>

struct ColumnZoneState;

// ---- steel area limits ----
// The least and greatest total bar area of a b x h section (circular: a
// circle of diameter b), from the project's percentages (hundredths of a
// percent): trunc(p x 0.0001 x Ac).
int MinColumnSteelArea(int b, int h, bool circular, bool wall);
int MaxColumnSteelArea(int b, int h, bool circular);
// What the total area A of a zone says against the greatest area: 0 within
// it, 10143 above it, 10144 (alone) above twice it. Below the least area is
// 10142, checked apart.
int ColumnAreaUpperMessage(int A, int maximum);

// ---- resisting moments ----
// The resisting moment of case j reduced by the concurrent moment a about the
// other axis: 0.0001 when a is (nearly) the whole other resisting moment.
double EllipticReduction(const ColumnZoneState& state, int j, double a);

// ---- joints ----
struct ColumnJointStirrups {
  int legsA = 0, legsB = 0;
  int diameter = 0;   // mm
  int spacing = 0;    // mm; 0 means no stirrups
};
// The confinement factor of a storey's core (b0 x h0, circular b0 across)
// with its stirrups, bar count n on the four faces, fcd and fyd.
double ConfinementFactor(bool circular, int b0, int h0, int bars, const ColumnJointStirrups& st, double fcd,
                         double fyd);
// The stirrup sets within a joint height hw: hw / i + 1, none when i is 0.
int JointStirrupSets(int hw, int spacing);

struct ColumnJointStrength {
  double compressionLimit = 0, tensionLimit = 0;
  double stirrupForce[2] = {};   // frames A and B
  double homogenisedArea = 0;    // mm2
  double jointArea = 0;          // mm2
};

struct ColumnJointValues {
  double stirrupIndex[2] = {};
  double axialForce[2] = {};           // N of the check, kg
  double jointShear[2] = {};           // horizontal shear in the joint core, kg
  double amplifiedShear[2] = {};       // class A: the core shear from 1.2 As fyd of the beams, kg
  double principalTension[2] = {}, principalCompression[2] = {};
  double compressionRatio[2] = {};     // class A: against fcd
  double stirrupStress[2] = {};        // class A: against fyd of the stirrups
  double fcd = 0, fydStirrups = 0;
  ColumnJointStrength strength;
};

// ---- wall sliding ----
// The dowel resistance of bars of total area sumAs: min(0.25 fyd As,
// 1.3 As sqrt(fcd fyd)).
double WallDowelResistance(double sumAs, double fyd, double fcd);
// The neutral axis of a wall lw long, bw thick, with As and eccentricity e.
double SolveWallNeutralAxis(double As, double e, double lw, double bw);
// The sliding resistance of a wall zone: dowels plus friction.
double WallSlidingCapacity(double sumAs, double N, double M, double lw, double bw, double fyd, double fcd,
                           double fckStored);

// ---- section checks ----
// The side-bar coefficient k(kind, m) is the column design's
// (design/columns/column_design.h).

// One rectangular service-stress problem: face b bends in compression.
struct ColumnRectStressInput {
  double depth = 0, width = 0;     // d1 across the bending, d2 along the face
  double axis = 0;                 // bar axes from the faces
  double face = 0, opposite = 0;   // bar areas of the compressed and the other face
  double side = 0;                 // bar area of the two side faces
  int sideKind = 0, sideCount = 0;
  int n = 15;
  double N = 0, M = 0;             // kg, kg*mm
};
struct ColumnRectStresses {
  double concrete = 0, steel = 0;                  // at face b
  double oppositeConcrete = 0, oppositeSteel = 0;  // at the opposite face
  int passes = 0;
};
// The stresses of a cracked or whole rectangle; false when no equilibrium is
// found (an edge stress beyond 1000, or no convergence within 100 passes).
bool RectServiceStresses(const ColumnRectStressInput& in, ColumnRectStresses* out);

// The shear capacity of one direction of a column zone.
// DM 2008 (4.1.2.1.3.2, strut at 45 degrees): min(V_Rsd, V_Rcd) with
// V_Rsd = k fyw and V_Rcd = 0.225 fc b d alpha_c, alpha_c of the mean
// compression over the section's area; DM 1996 (4.2.2.3):
// min(0.3 fc b d, 0.6 ft b d + k fyw).
struct ColumnShearInput {
  int designCode = 0;
  double stirrupTerm = 0;     // k: stirrup area x 0.9 d / spacing, mm2
  double concreteArea = 0;    // a = b 0.9 d, mm2
  double webArea = 0;         // b d, mm2; 0 takes a
  double grossArea = 0;       // the section's area, mm2; 0 takes a
  double smallerAxial = 0;    // kg
  double fc = 0, ft = 0, fyw = 0;
  bool strutAngles = false;   // the capacity-design state, or capacity only
};
double ColumnShearCapacity(const ColumnShearInput& in);
// The factor alpha_c of the concrete strut under the mean compression scp:
// 1 in tension, 1 + scp/fc up to fc/4, 1.25 up to fc/2, then 2.5 (1 - scp/fc).
double ColumnCompressionFactor(double scp, double fc);
// The stirrup term of one stirrup record: BarArea(d) x lever / spacing x
// legs; 0 when the spacing is not positive (no stirrups counted).
double ColumnStirrupTerm(int diameter, int spacingCm, int legs, double lever);

// ---- the wall sliding summary of a check run ----
struct WallSlidingSummaryRecord {
  double minRatio = 1000.0;   // the least resistance over demand of the wall zones
  int16_t failedZones = 0;    // wall zones below 1
};
extern WallSlidingSummaryRecord WallSlidingSummary;
// While set on a thread, the wall sliding checks of that thread keep their
// summary there (a stack checked beside others); FileWallSlidingSummary adds
// such a part to the run's summary.
extern thread_local WallSlidingSummaryRecord* SlidingSummaryCapture;
void FileWallSlidingSummary(const WallSlidingSummaryRecord& part);
// While a DesignRunScope keeps the beams' values, the table of the beam
// tensions at the joints sized for every frame, level and limit state, so
// that stacks checked side by side each make the ones they ask for first.
void PrepareFramingTensions();

// ---- the check of every column stack ----
class cGeoPil;
// Told of every stack the check driver has re-checked.
class ColumnStackCheckObserver {
 public:
  virtual ~ColumnStackCheckObserver() = default;
  virtual void StackChecked(const cGeoPil& stack) = 0;
};
// Re-checks every column stack with the bars it holds (messages in the
// columns' list, the check summary, the column elements' percentages), one
// progress step per column line, then makes the current stack current again
// (at level 1 when the current level is 0).
void CheckAllColumns(ColumnStackCheckObserver* observer = nullptr);
// Re-checks the stacks of the column lines `columnLines` (0-based, in that
// order; a line outside the building is passed by) as CheckAllColumns checks
// each one: its columns left out named, the stack built and checked in the
// current stack (messages in the columns' list, the check summary, the
// column elements' percentages), under the columns' phase, which is put back
// after. No progress step.
void CheckColumnStacks(const std::vector<int>& columnLines);
// Names in the current message list every column of `line` left out of the
// design and the checks (a section below 51 mm both ways); returns how many.
int NameColumnsLeftOut(int line);
