// Serviceability checks of circular column sections with one ring of bars:
// crack widths, decompression ratios and the ring bars that bring a crack
// width within its limit. Entries (d,k) as for rectangular zones; every
// plane has the same geometry. Crack widths in tenths of a mm.
#pragma once

#include "design/records/design_records.h"
#include "design/sections/section_math.h"

struct CPrgSlfCir : CrackMaterials {
  double R = 0;
  double r = 0;
  double As = 0;
  double cover = 0;
  double barPerimeter = 0;
  double M[2][2] = {};
  double N[2][2] = {};
  double result[2][2] = {};
  double sigmaS[2][2] = {};
  int spacing = 0;
  int diameter = 0;

  static void SetMaterials(CPrgSlfCir& c, const LevelDesignRecord& level, int i, int n);
  static void LoadZone(CPrgSlfCir& c, const ColumnZoneRecord& zone, int i);
  static void CrackWidths(CPrgSlfCir& c, const ColumnZoneRecord& zone, int i);
  static void Decompression(CPrgSlfCir& c, const ColumnZoneRecord& zone, int i);
  // New ring area; `satisfied` (when given) says whether the limit was met.
  static int SizeBarsForCrackWidth(CPrgSlfCir& c, int d, int f, double limit, int phi, bool* satisfied = nullptr);
  static double CrackingMoment(const CPrgSlfCir& c, int d, int f, double* sigmaSr, double* theta);
  static double ConcreteForceAtCracking(const CPrgSlfCir& c, double theta);
  static double SteelForceAtCracking(const CPrgSlfCir& c, double theta);
  static double BendingCrackWidth(const CPrgSlfCir& c, int d, int f, double absM);
  static double TensionCrackWidth(const CPrgSlfCir& c, int d, int f);
  static double DecompressionMoment(const CPrgSlfCir& c, int d, int f);
};
