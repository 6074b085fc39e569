// Plate mesh primitives of the raft analysis.
//
// A raft is analysed as a thin plate on Winkler soil over a triangle mesh
// with one degree of freedom per node, its deflection w. Curvatures live at
// the nodes: each node gathers, over the patch of triangles around it, the
// jumps of the normal slope across the sides that leave it. A node keeps its
// patch operator, its patch stiffness, its share of the soil and its moments.
// Lengths in cm, modulus in kg/cm2, soil constant in kg/cm3.
#pragma once

#include <cstdint>
#include <vector>

// A triangle of the final mesh: its nodes (counter-clockwise once the mesh is
// oriented) and its sides, permuted together with the nodes.
struct cFlat {
  int32_t node[3] = {-1, -1, -1};
  int32_t side[3] = {-1, -1, -1};
};

// A side seen from its start node i.
struct cSide {
  int32_t i = -1;            // start node
  int32_t j = -1;            // end node
  int32_t k = -1;            // third node of the triangle on the left of i->j, -1 none
  int32_t l = -1;            // third node of the triangle on the right of i->j, -1 none
  int32_t firstTriangle = -1;
  int32_t secondTriangle = -1;
  int32_t startPoint = -1;
  int32_t endPoint = -1;
  int32_t flag = 0;
  int32_t boundaryTag = 0;
  int32_t mark = -1;
};

// The soil and plate constants the node operations read: thickness h (cm),
// modulus E (kg/cm2), Poisson ratio nu, Winkler constant k (kg/cm3).
struct PlateMaterial {
  double h = 0.0;
  double E = 0.0;
  double nu = 0.0;
  double k = 0.0;
};

enum { kPatchSlots = 12, kMaxNodeSides = kPatchSlots - 1 };

// A mesh node with its patch. Slot 0 of the patch is the node itself, slot
// s + 1 the end node of its side s (sides sorted counter-clockwise).
struct cNode {
  int32_t equation = -1;
  int32_t patchEquation[kPatchSlots] = {};
  int32_t raftNumber = 0;
  int32_t boundary = 0;
  double x = 0.0, y = 0.0;
  double area = 0.0;  // a third of every triangle around the node, cm2
  double D0 = 0.0, D1 = 0.0, D2 = 0.0;
  double soilSpring = 0.0;  // k * area
  double B[3][kPatchSlots] = {};
  double compliance[3][3] = {};
  double constitutive[3][3] = {};
  double m[3] = {};      // generalised moments
  double kappa[3] = {};  // generalised curvatures
  double stiffness[kPatchSlots][kPatchSlots] = {};
  std::vector<cSide> sides;  // the sides that start here, by increasing SideAngle

  int SideCount() const { return static_cast<int>(sides.size()); }

  // Moduli, soil spring, patch equation numbers, curvature operator,
  // compliance, constitutive matrix and patch stiffness. False, leaving the
  // node unchanged, when the node has more sides than the patch holds.
  bool ComputeMatrices(const PlateMaterial& material);

  // ComputeMatrices, then hands every coupling of two free equations
  // (both below neq, row >= column) with the soil spring on the diagonal to
  // add(row, column, value). The skyline matrix provides add.
  template <class AddFn>
  bool Assemble(const PlateMaterial& material, int neq, AddFn&& add);

  // kappa := B * u(patch).
  void ComputeCurvatures(const double* u);
  // m := constitutive * kappa.
  void ComputeMoments();
  // r(slot a) += sum_p m_p * B[p][a]; r(own) += soil spring * u(own).
  void AddInternalForces(double* r, const double* u) const;
  // ComputeCurvatures, ComputeMoments, AddInternalForces.
  void Residual(double* r, const double* u);
  // Mx = m0 + m1, My = m0 - m1, Mxy = m2.
  void GetMoments(double& mx, double& my, double& mxy) const;
};

// The node array of the mesh being analysed; SideAngle and ComputeSideTerms
// read the node coordinates through it.
extern cNode* PlateNodeArray;

double Distance2D(double x1, double y1, double x2, double y2);
// 0.5 * ((x2 - x3)(y1 - y3) - (x1 - x3)(y2 - y3)): positive for a clockwise triangle.
double TriangleArea2D(double x1, double y1, double x2, double y2, double x3, double y3);

// Direction of start->end in [0, 2pi), growing counter-clockwise from -y.
double SideAngle(const cSide& side);

// The hinge-rotation coefficients of a side, per curvature row p:
// terms[p][0] own node i, [1] end node j, [2] right node l, [3] left node k.
void ComputeSideTerms(const cSide& side, double terms[3][4]);

// constitutive := inverse of compliance.
void InvertNodeCompliance(cNode& node);

template <class AddFn>
bool cNode::Assemble(const PlateMaterial& material, int neq, AddFn&& add) {
  if (!ComputeMatrices(material)) return false;
  const int n = SideCount();
  for (int a = 0; a <= n; ++a) {
    const int ea = patchEquation[a];
    if (ea < 0 || ea >= neq) continue;
    for (int b = 0; b <= n; ++b) {
      const int eb = patchEquation[b];
      if (eb < 0 || eb >= neq || eb < ea) continue;
      double v = stiffness[a][b];
      if (a == 0 && b == 0) v += soilSpring;
      add(eb, ea, v);
    }
  }
  return true;
}
