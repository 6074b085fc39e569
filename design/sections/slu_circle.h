// Circular reinforced-concrete column sections with one ring of equal bars
// at the ultimate limit state: resisting moment for an axial force by exact
// integration of the stresses over the circle, the check of a zone and the
// sizing of its ring.
//
// Strains compression positive; depths from the most compressed edge (0) to
// the opposite edge (D). Units mm, mm2, kg, kg*mm, kg/mm2.
#pragma once

#include "design/records/design_records.h"
#include "model/records/concrete.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"

// The stirrup rules of a hooped column that set its confinement: stirrup
// diameter, and the pitch limits (cm, in smallest-bar diameters, in per cent
// of the diameter); the largest increase of strength allowed (hundredths).
struct HoopRules {
  int stirrupDiameter = 0;
  int maxSpacingCm = 0;
  int spacingBarDiameters = 0;
  int spacingPercent = 0;
  int maxIncrease = 100;
};

// The hoop rules of a level from its column bar and detailing rules (the
// end-stretch pitch limits) and the project's largest increase for hooped
// columns.
HoopRules HoopRulesOf(const BarSpecRecord& bars, const ColumnDetailingWords& detailing,
                      const ProjectParametersRecord& project);

struct cSluCir {
  int limitState = 0;
  int zone = 0;
  int level = 0;
  int domain = 0;
  // The last axial force solved lies beyond what the section carries (the
  // whole circle at ec2, or every bar at fyd in tension): its moment is 0
  // and axialCapacity the force it passes (compression positive).
  bool beyondCapacity = false;
  double axialCapacity = 0;
  double D = 0;
  double R = 0;
  double r = 0;
  double c = 0;
  double As = 0;
  double barArea = 0;
  // The ring's bars, equally spaced round it (0: not known, the ring's
  // steel spread evenly along it), and the angle of the first one from the
  // top of the ring, the most compressed point.
  int bars = 0;
  double firstBarAngle = 0;
  // The bars' depths for that placing, kept while the strain line is
  // sought (up to kRingDepthsKept bars; valid for depthsBars and
  // depthsAngle).
  static constexpr int kRingDepthsKept = 64;
  double barDepth[kRingDepthsKept] = {};
  int depthsBars = 0;
  double depthsAngle = 0;
  double referenceDepth = 0;
  double Ag = 0;
  double fyd = 0;
  double fcd = 0;
  double Ec = 0;
  double Es = 0;
  double ecu = 0;
  double eyd = 0;
  double esu = 0;
  double ec2 = 0;
  double e175 = 0.00175;
  double slope = 0;
  double eD = 0;
  double e0 = 0;
  double moment[4] = {};
  double axial[4] = {};
  double x1 = 0, x2 = 0, x3 = 0;
  double residual[6] = {};

  // Fills the record for the zone and the limit state already stored in it;
  // the ring area is divided by `scale` (integer division). The design
  // strengths are always those of the ultimate slot.
  static void LoadZone(cSluCir& s, const ColumnZoneRecord& zone, int scale, const LevelDesignRecord& level,
                       const ConcreteClassRecord& concrete, const HoopRules& hoops);
  // With the bars known, the smaller of the two symmetric placings of the
  // ring about the plane of bending (a bar in the plane, or two bars either
  // side of it), whose strain line it leaves. 0, with beyondCapacity set,
  // for an N beyond the section's axial capacity.
  static double ResistingMoment(cSluCir& s, double N);
  static void CheckZone(cSluCir& s, ColumnZoneRecord& zone, int limitState, const LevelDesignRecord& level,
                        const ConcreteClassRecord& concrete, const HoopRules& hoops);
  // Adds ring bars until every entry is resisted (its axial force within
  // the ring's capacity, its moment within the resisting one). False, with
  // the ring as grown, when an entry cannot be reached: 50 bars added for
  // it without resisting it, or the resisting moment stops growing with the
  // bars.
  static bool SizeBars(cSluCir& s, ColumnZoneRecord& zone, int limitState, const LevelDesignRecord& level,
                       const ConcreteClassRecord& concrete, const HoopRules& hoops, int n);

  static void SetStrainLine(cSluCir& s, double y1, double e1, double y2, double e2);
  static double StrainAtDepth(const cSluCir& s, double y);
  static double DepthOfStrain(const cSluCir& s, double e);
  static double BlockForce(const cSluCir& s, double y);
  static double BlockMoment(const cSluCir& s, double y);
  static double ParabolaForce(const cSluCir& s, double ya, double yb);
  static double ParabolaMoment(const cSluCir& s, double ya, double yb);
  static double ConcreteForce(const cSluCir& s);
  static double ConcreteMoment(const cSluCir& s, double x);
  static double SteelForce(const cSluCir& s);
  static double SteelMoment(const cSluCir& s, double x);
  // Sorted strains of the concrete stress law's pieces; returns their count.
  static int ConcreteBreakPoints(const cSluCir& s, double strains[3]);
  // Depths and stresses of the steel profile along the ring; returns the count.
  static int SteelBreakPoints(const cSluCir& s, double depth[4], double stress[4]);
  static int StrainDomain(cSluCir& s, double N);
  static double ConfinementFactor(const HoopRules& hoops, double D, int smallestBarDiameter, double fyd, double fcd);
};
