/*
 * Builds the bending matrices of a thin plate whose only unknown is the deflection at each mesh
 * node, and turns deflections into curvatures, moments and nodal forces. ComputeMatrices gathers
 * the hinge terms of the sides leaving a node into B and forms the stiffness from it; Residual
 * then reuses B and the constitutive matrix on each call. PlateNodeArray must point at the mesh,
 * with equations numbered and sides sorted, before ComputeMatrices runs.
 */
#include "analysis/raft/plate_node.h"

#include <cmath>

cNode* PlateNodeArray = nullptr;

double Distance2D(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double TriangleArea2D(double x1, double y1, double x2, double y2, double x3, double y3) {
  return 0.5 * ((x2 - x3) * (y1 - y3) - (x1 - x3) * (y2 - y3));
}

double SideAngle(const cSide& side) {
  const cNode& s = PlateNodeArray[side.i];
  const cNode& e = PlateNodeArray[side.j];
  const double c = e.x - s.x;
  const double d = e.y - s.y;
  const double pi = 3.14159265358979323846;
  if (c == 0.0) return d > 0.0 ? pi : 0.0;
  if (d == 0.0) return c > 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
  // Both differences are nonzero here, so t lies between 0 and pi / 2 and the signs select the
  // quadrant: (1, 1) gives pi - pi / 4 = 3 pi / 4.
  const double t = std::atan(std::fabs(c) / std::fabs(d));
  if (c > 0.0) return d < 0.0 ? t : pi - t;
  return d > 0.0 ? pi + t : 2.0 * pi - t;
}

void ComputeSideTerms(const cSide& side, double terms[3][4]) {
  const cNode& ni = PlateNodeArray[side.i];
  const cNode& nj = PlateNodeArray[side.j];
  const double dx = nj.x - ni.x, dy = nj.y - ni.y;
  const double L = std::sqrt(dx * dx + dy * dy);
  double ci = 0.0, cj = 0.0, ck = 0.0, cl = 0.0;
  if (L > 0.0) {
    const double L2 = L * L;
    // The triangle on one side of i->j with third node o; orient is +1 for
    // the left triangle, -1 for the right one. A missing triangle adds nothing.
    auto hinge = [&](int o, double orient, double& co) {
      if (o < 0) return;
      const cNode& no = PlateNodeArray[o];
      // Twice the triangle's area, with orient making it positive on either side. The three
      // coefficients of a triangle sum to zero, so a uniform deflection causes no rotation: for a
      // side from (0, 0) to (2, 0) with third node (1, 1), T is 2 and they are -0.5, -0.5 and 1.
      const double T = orient * (dx * (no.y - ni.y) - (no.x - ni.x) * dy);
      if (T == 0.0) return;
      const double dio = Distance2D(no.x, no.y, ni.x, ni.y);
      const double djo = Distance2D(no.x, no.y, nj.x, nj.y);
      ci -= (L2 + djo * djo - dio * dio) / T / (2.0 * L);
      cj -= (L2 + dio * dio - djo * djo) / T / (2.0 * L);
      co = L / T;
    };
    hinge(side.k, 1.0, ck);
    hinge(side.l, -1.0, cl);
  }
  const double u = L > 0.0 ? dx / L : 0.0, v = L > 0.0 ? dy / L : 0.0;
  const double w[3] = {L / 2.0, (L / 2.0) * (v * v - u * u), L * u * v};
  for (int p = 0; p < 3; ++p) {
    terms[p][0] = w[p] * ci;
    terms[p][1] = w[p] * cj;
    terms[p][2] = w[p] * cl;
    terms[p][3] = w[p] * ck;
  }
}

void InvertNodeCompliance(cNode& node) {
  const double(&a)[3][3] = node.compliance;
  const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  double(&r)[3][3] = node.constitutive;
  // A node without area arrives with an all-zero compliance; it gets a zero matrix instead of a
  // division by zero, and so adds no bending stiffness.
  if (det == 0.0) {
    for (auto& row : r)
      for (double& x : row) x = 0.0;
    return;
  }
  r[0][0] = c00 / det;
  r[1][0] = c01 / det;
  r[2][0] = c02 / det;
  r[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
  r[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
  r[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
  r[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
  r[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
  r[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
}

bool cNode::ComputeMatrices(const PlateMaterial& mat) {
  const int n = SideCount();
  if (n > kMaxNodeSides) return false;
  const double h3 = mat.h * mat.h * mat.h;
  if (area > 0.0) {
    // B sums rotations times side lengths over the patch and is not averaged, so the moduli carry
    // the division by area.
    D0 = mat.E * h3 / (24.0 * (1.0 - mat.nu) * area);
    D1 = D2 = mat.E * h3 / (24.0 * (1.0 + mat.nu) * area);
  } else {
    D0 = D1 = D2 = 0.0;
  }
  soilSpring = mat.k * area;

  patchEquation[0] = equation;
  for (int s = 0; s < n; ++s) patchEquation[s + 1] = PlateNodeArray[sides[s].j].equation;

  for (auto& row : B)
    for (double& x : row) x = 0.0;
  for (int s = 0; s < n; ++s) {
    double t[3][4];
    ComputeSideTerms(sides[s], t);
    // The patch is a ring: the right node of a side ends the previous side, the left node ends the
    // next one. With four sides, side 0 uses slots 4 and 2, and side 3 uses slots 3 and 1. At a
    // mesh edge the missing triangle's term is zero, so wrapping round adds nothing.
    const int prev = s == 0 ? n : s;
    const int next = s == n - 1 ? 1 : s + 2;
    for (int p = 0; p < 3; ++p) {
      B[p][0] += t[p][0];
      B[p][s + 1] += t[p][1];
      B[p][prev] += t[p][2];
      B[p][next] += t[p][3];
    }
  }

  for (auto& row : compliance)
    for (double& x : row) x = 0.0;
  compliance[0][0] = D0 != 0.0 ? 1.0 / D0 : 0.0;
  compliance[1][1] = D1 != 0.0 ? 1.0 / D1 : 0.0;
  compliance[2][2] = D2 != 0.0 ? 1.0 / D2 : 0.0;
  InvertNodeCompliance(*this);

  for (auto& row : stiffness)
    for (double& x : row) x = 0.0;
  double CB[3][kPatchSlots];
  for (int p = 0; p < 3; ++p)
    for (int a = 0; a <= n; ++a)
      CB[p][a] = constitutive[p][0] * B[0][a] + constitutive[p][1] * B[1][a] + constitutive[p][2] * B[2][a];
  for (int a = 0; a <= n; ++a)
    for (int b = 0; b <= n; ++b)
      stiffness[a][b] = B[0][a] * CB[0][b] + B[1][a] * CB[1][b] + B[2][a] * CB[2][b];
  return true;
}

void cNode::ComputeCurvatures(const double* u) {
  const int n = SideCount() > kMaxNodeSides ? kMaxNodeSides : SideCount();
  for (int p = 0; p < 3; ++p) {
    double s = 0.0;
    for (int a = 0; a <= n; ++a) s += B[p][a] * u[patchEquation[a]];
    kappa[p] = s;
  }
}

void cNode::ComputeMoments() {
  for (int p = 0; p < 3; ++p)
    m[p] = constitutive[p][0] * kappa[0] + constitutive[p][1] * kappa[1] + constitutive[p][2] * kappa[2];
}

void cNode::AddInternalForces(double* r, const double* u) const {
  const int n = SideCount() > kMaxNodeSides ? kMaxNodeSides : SideCount();
  // Adds to r without clearing it, because neighbouring nodes contribute to the same equations;
  // the caller zeroes r before the first node.
  for (int a = 0; a <= n; ++a) r[patchEquation[a]] += m[0] * B[0][a] + m[1] * B[1][a] + m[2] * B[2][a];
  r[equation] += soilSpring * u[equation];
}

void cNode::Residual(double* r, const double* u) {
  ComputeCurvatures(u);
  ComputeMoments();
  AddInternalForces(r, u);
}

void cNode::GetMoments(double& mx, double& my, double& mxy) const {
  mx = m[0] + m[1];
  my = m[0] - m[1];
  mxy = m[2];
}
