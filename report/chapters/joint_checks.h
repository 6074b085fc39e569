// The cells of the joint tables that do not depend on how the values were
// found: the force and diagonal-check cells of a beam-column joint, and the
// sums and cells of a row of the joint moments of capacity design.
#pragma once

#include <string>
#include <vector>

// What a joint row shows of one direction (H or B) of a joint at the
// life-safety state; stresses kg/mm2, forces kg.
struct JointRowValues {
  bool confined = false;
  double stirrupRatio = 0;          // Rst
  double amplifiedShear = 0;        // Va
  double coreShear = 0;             // Vb
  double axialForce = 0;            // N
  double compression = 0, compressionLimit = 0;  // scc, fcd
  double tension = 0, tensionLimit = 0;          // sct, fct
  double classACompression = 0, classALimit = 0;  // sc, fcd
  double stirrupStress = 0, stirrupLimit = 0;     // sst, fyd
};

// Appends the fifteen cells after "dir": Rst and its mark, Va, Vb, N, the
// compression and the tension pairs (each only when its reduction factor of
// the project is at least 1) and their mark, or "--" for a confined joint;
// then the class-A cells under ductility class A, else five empty cells.
void AppendJointForceCells(std::vector<std::string>& cells, const JointRowValues& v);

// The sums of one direction row of the joint moments, t m.
struct JointMomentSums {
  double leftPlus = 0, leftMinus = 0, rightPlus = 0, rightMinus = 0;
  std::string beams;  // the span numbers that count, each followed by a blank
};

// Counts a beam whose axis, pointing away from the joint, projects on the
// row's direction as u, with the resisting moments MuA and MuB (kg mm) of its
// end zone at the joint: on the right (u > 0.5) or the left (u < -0.5); a
// beam across the direction counts nothing. True when it counted.
bool AddJointBeam(JointMomentSums& sums, double u, double muA, double muB, int spanNumber);

// The cells of a row of the joint moments: label on the first direction row,
// the direction (degrees), the beams, then each sense's beam and column
// moments (t m) when its beams give a total, and the two ratios. The column
// moments are below and above the joint: plus[0] Mpi+, plus[1] Mps+, minus[0]
// Mpi-, minus[1] Mps-. False when neither sense has a total of 0.001.
bool JointMomentCells(std::vector<std::string>& cells, const std::string& label, double directionDegrees,
                      const JointMomentSums& sums, const double plus[2], const double minus[2]);
