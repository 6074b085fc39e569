// Rectangular reinforced-concrete sections at the ultimate limit states.
//
// CPrgSluRet is the working record of every bending check and bar sizing of
// a rectangular section: beam zones, column and wall zones, footing
// directions and raft strips. A design class makes one on its stack for a
// zone and a limit state, calls Setup, then one load-and-compute operation
// (each loads the geometry it needs). It owns nothing; results go to the
// caller's zone record or stay in the area fields.
//
// Units: mm, mm2, kg, kg*mm, kg/mm2; strains plain numbers. Concrete: the
// parabola-rectangle law, with the stress block of fixed coefficients
// whenever the extreme fibre is at the ultimate strain. Bars:
// elastic-perfectly plastic.
#pragma once

#include "design/records/design_records.h"
#include "model/records/concrete.h"
#include "model/records/project.h"

// Coefficients of the parabola-rectangle stress block at the ultimate strain
// (strains 0.002 and 0.0035): force b x fcd k, its moment about the neutral
// axis b x^2 fcd k, about the compressed edge, and the sum of the first and
// the last.
constexpr double kBlockForce = 0.809524;
constexpr double kBlockMomentNeutral = 0.472789;
constexpr double kBlockMomentEdge = 0.336735;
constexpr double kBlockForcePlusEdge = 1.146259;
// Cycle and step limits of the iterations.
constexpr int kSectionIterations = 50;

struct CPrgSluRet {
  // Bar totals of the faces: beams, footings and rafts use faces 0 and 1;
  // columns index them 2 * axis + tension face (axis 0: zone faces 1 and 0;
  // axis 1: zone faces 3 and 2 with two corners each).
  double area[4] = {};
  double cover[4] = {};
  double sideBars = 0;        // beams: web bars; columns: zone faces 2 and 3
  double sideBars2 = 0;       // columns: zone faces 0 and 1 less their four corners
  double fyd = 0;
  double fcd = 0;
  double primaryMoment[4] = {};
  double secondaryMoment[4] = {};
  double axialForce[4] = {};
  // [axis][tension face][kind]: kinds yield, 0.00175, eps_su, eps_cu.
  double curvature[2][2][4] = {};
  double cornerBar = 0;       // columns: the smallest of the four corner bars
  // Columns: the area of the two corner bars counted in area[i]: for i = 0
  // and 1 the corners of that zone face, for i = 2 and 3 the two at the ends
  // of that layer (one of zone face 0, one of zone face 1).
  double cornerIn[4] = {};
  double rho = 0;             // minimum ratio of opposite faces (columns)
  double beta = 0;            // per cent of a wall's moment excess given to the side bars
  double T[2][2] = {};        // tension area per face (beams: T[0][g]) or per force set
  double C[2][2] = {};        // the compressed area that goes with it
  double S[2][2] = {};        // columns: side-bar area per force set
  double initialArea[4] = {};
  double ccomp[2][2] = {};    // c': cover of the compressed bars
  double ctens[2][2] = {};    // c: cover of the tension bars
  double d[2][2] = {};
  double L[2] = {};
  double b[2] = {};           // beams and rafts: compressed width per face; columns per axis
  double h[2] = {};           // columns: depth per axis
  // The current axis and face.
  double curB = 0, curH = 0, curD = 0, curL = 0, curD2 = 0, curD3 = 0, curCc = 0, curC = 0;
  double eps_cu = 0, eps_cu2 = 0;
  double eps_c2 = 0, eps_c22 = 0;
  double eps_175 = 0.00175;
  double eps_su = 0, eps_su2 = 0;
  double eps_yd = 0;
  double x1 = 0, x2 = 0, x3 = 0;
  double R[6] = {};
  double Acomp = 0, Atens = 0, Aside = 0;  // A', A, A_s of the current axis and face
  // Columns: the bars of each face as loaded (index as area[]: the zone's
  // count, its largest diameter), from which the side bars of an axis are
  // laid out at their positions.
  int faceBarCount[4] = {};
  int faceDiameter[4] = {};
  // Columns: the laid bars of each face when the layout is known (index as
  // area[]).
  ColumnLaidBars laid[4];
  // The side bars of the current axis, one row per face of the other axis,
  // carrying `share` of A_s (so that a sizing that grows A_s keeps the
  // layout): either the laid bars of face laid[laidFace] less the two
  // outermost (the corners) when it belongs to faces 0 and 1, each with its
  // part of the row's area by its own area (laidArea their sum), or `count`
  // equal bars at first + k step from the compressed bar layer (k = 0 ..
  // count - 1). A face whose bars are not known (no count, no diameter)
  // keeps its share spread evenly along L.
  struct SideRow {
    int count = 0;
    double first = 0, step = 0, share = 0;
    int laidFace = -1, skip1 = -1, skip2 = -1;
    double laidArea = 0;
  };
  SideRow sideRow[2];
  double sideSpread = 0;  // share of A_s spread along L
  int sign[2] = {};
  int limitState = 0;
  int currentAxis = 0, currentFace = 0;
  int domain = 0;             // of the last resisting moment
  // The last resisting moment's axial force lies beyond what the section
  // carries: in compression beyond the whole section at eps_c2, in tension
  // beyond every bar at fyd. Its moment is then 0 (the section does not
  // resist) and axialCapacity holds the force it passes (compression
  // positive); within the capacity false and 0.
  bool beyondCapacity = false;
  double axialCapacity = 0;
  int sumFaces23 = 0, sumFaces01 = 0;  // column sizing: sums with corners
  bool sized = false;         // column sizing: the cycles converged

  // Materials and strain limits of limit state `limitState` (LimitStateIndex).
  static void Setup(CPrgSluRet& r, const LevelDesignRecord& level, int limitState, const ConcreteClassRecord& concrete);

  // ---- beams ----
  static void LoadBeamZone(CPrgSluRet& r, const BeamZoneRecord& zone);
  // Required areas of face 0 and face 1 into area[0] and area[1].
  static void DesignBeam(CPrgSluRet& r, const BeamZoneRecord& zone);
  // Resisting moments and curvature limits of the present bars into the zone.
  static void CheckBeam(CPrgSluRet& r, BeamZoneRecord& zone);

  // ---- footings and rafts ----
  // Loads one direction; returns the design moment (the larger signed one).
  static double LoadFootingDirection(CPrgSluRet& r, const FootingRecord& footing, int direction);
  // Required bottom and top areas of the direction into area[0] and area[1].
  static void DesignFooting(CPrgSluRet& r, const FootingRecord& footing, int direction);
  // Resisting moments of both directions into the footing.
  static void CheckFooting(CPrgSluRet& r, FootingRecord& footing);
  static void LoadRaftStrip(CPrgSluRet& r, const RaftFieldRecord& field);
  static void DesignRaft(CPrgSluRet& r, const RaftFieldRecord& field);
  static void CheckRaft(CPrgSluRet& r, RaftFieldRecord& field);

  // ---- columns and walls ----
  // Fills the section model and the force sets; face totals divided by scale.
  static void LoadColumnZone(CPrgSluRet& r, const ColumnZoneRecord& zone, int scale);
  static void SelectAxis(CPrgSluRet& r, int axis, int tensionFace);
  // Side bars of the current axis between strains s1 at the compressed end
  // (compression positive) and s2 at the tension end (tension positive).
  static double SideBarsForce(const CPrgSluRet& r, double s1, double s2);
  static double SideBarsMomentAboutTensionEnd(const CPrgSluRet& r, double s1, double s2);
  // Tension forces give positive moments.
  static double SideBarsMomentAboutCompressedEnd(const CPrgSluRet& r, double s1, double s2);
  static double SideBarsMomentAboutCentre(const CPrgSluRet& r, double s1, double s2);
  // Strain domain 0..6 of N for the current axis and face; leaves R[0..5].
  static int ResistanceDomain(CPrgSluRet& r, double N);
  // |resisting moment| for N, axis and tension face; stores the curvature
  // limits. 0, with beyondCapacity set, for an N beyond the section's axial
  // capacity.
  static double ResistingMoment(CPrgSluRet& r, int axis, int tensionFace, double N);
  // Biaxial flag 1: the faces follow the moments' signs and the secondary
  // resisting moments are computed; 0: uniaxial.
  static void CheckColumn(CPrgSluRet& r, ColumnZoneRecord& zone, int biaxial);

  // ---- column and wall sizing ----
  // rho (the minimum ratio of opposite faces, hundredths) and beta (the per
  // cent of a wall's moment excess given to its side bars) of the project.
  static void SetSizingRules(CPrgSluRet& r, const ProjectParametersRecord& project);
  // Sizes the four faces for the force sets; results in area[] (faces 2 and
  // 3 of the zone without their corners), sums in sumFaces23 and sumFaces01.
  static void DesignColumn(CPrgSluRet& r, const ColumnZoneRecord& zone, int n);
  static void EstimateColumnBars(CPrgSluRet& r, int axis, int tensionFace, double N, double M);
  static void RefineColumnBars(CPrgSluRet& r, double N, double M);
  static int SizingDomain(CPrgSluRet& r, double N, double M);
  static void SizeDomain0(CPrgSluRet& r, double N, double M);
  static void SizeDomains1To3(CPrgSluRet& r, int domain, double N, double M);
  static void SizeDomains4To6(CPrgSluRet& r, double N, double M);
};

// The stress of a bar at strain eps (compression positive), kg/mm2.
double BarStress(const CPrgSluRet& r, double eps);

// Smaller and larger real roots of a x^2 + b x + c = 0. A slightly negative
// discriminant (rounding at a tangent root) is taken as zero; a = 0 gives the
// linear root in both; false when there is no root at all.
bool QuadraticRoots(double a, double b, double c, double* smaller, double* larger);
