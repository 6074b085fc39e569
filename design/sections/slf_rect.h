// Serviceability checks of rectangular sections: crack widths, decompression
// ratios, the admissible bar diameter and the bars that bring a crack width
// within its limit, for beam zones, rectangular column and wall zones and
// raft strips one metre wide.
//
// Directions and faces: direction 0 bends across the width b (depth h),
// direction 1 (columns only) across h (depth b). Each direction has faces 0
// and 1; arrays [d][f]. Crack widths are in tenths of a mm.
#pragma once

#include "design/records/design_records.h"
#include "design/sections/section_math.h"

struct CPrgSlfRet : CrackMaterials {
  double width = 0;
  double height = 0;
  double layerArea[4] = {};
  double sideBars[2] = {};
  double layerCover[4] = {};
  double barPerimeter = 0;
  double M[2][2] = {};
  double N[2][2] = {};
  double result[2][2] = {};
  double sigmaS[2][2] = {};
  int spacing[2][2] = {};
  int diameter[2][2] = {};
  double As[2][2] = {};
  double AsOther[2][2] = {};
  double coverOther[2][2] = {};
  double coverFace[2][2] = {};
  double depth[2][2] = {};
  double z[2] = {};
  double B[2] = {};
  double H[2] = {};

  // Materials of limit state i (0 quasi-permanent, 1 frequent, 2 rare); n is
  // the homogenisation coefficient of the reinforcement rules.
  static void SetMaterials(CPrgSlfRet& r, const LevelDesignRecord& level, int i, int n);
  static void LoadBeamZone(CPrgSlfRet& r, const BeamZoneRecord& zone, int i);
  static void LoadColumnZone(CPrgSlfRet& r, const ColumnZoneRecord& zone, int i);
  static void LoadRaftStrip(CPrgSlfRet& r, const RaftStripRecord& strip, int i);
  static void BeamCrackWidths(CPrgSlfRet& r, const BeamZoneRecord& zone, int i);
  static void ColumnCrackWidths(CPrgSlfRet& r, const ColumnZoneRecord& zone, int i);
  static void ColumnDecompression(CPrgSlfRet& r, const ColumnZoneRecord& zone, int i);
  static void RaftCrackWidths(CPrgSlfRet& r, const RaftStripRecord& strip, int i);
  static void ClearCrackWidths(CPrgSlfRet& r);
  static void ClearRaftCrackWidths(CPrgSlfRet& r);
  static int MaxBarDiameterForCrackWidth(const CPrgSlfRet& r, int d, int f, double limit);
  // New bar area of the tension face of entry (d,f); `satisfied` (when
  // given) says whether the limit was met within the bars allowed.
  static int SizeBarsForCrackWidth(CPrgSlfRet& r, int d, int f, double limit, int phi, bool recompute,
                                   bool* satisfied = nullptr);
  static double CrackingMoment(const CPrgSlfRet& r, int d, int f, double* sigmaSr);
  static double BendingCrackWidth(const CPrgSlfRet& r, int d, int f, double absM);
  static double TensionCrackWidth(const CPrgSlfRet& r, int d, int f);
  static double DecompressionMoment(const CPrgSlfRet& r, int d, int f);
};

// A crack width that no bars can bring within a limit: the value the checks
// report for a face without bars in tension.
constexpr double kUnboundedCrackWidth = 1e9;

// Stress of the tension bars of a cracked rectangular section under M, with
// homogenisation coefficient n; 0 for a section that cannot carry it
// (no bars, no width).
double CrackedSectionSteelStress(double As, double AsOther, double Aw, int b, int h, int c, double M, int n);
