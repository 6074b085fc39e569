#include "tools/pelsar-batch/modal_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/modal_combination.h"
#include "analysis/seismic/storey_torsion.h"
#include "model/fields.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/results.h"

namespace {

// The base shears of load slot `slot` (kg): the x and y support reactions of
// its displacements; false when there is no frame.
bool SlotBaseShear(int slot, double& x, double& y) {
  x = y = 0.0;
  if (!Telaio3d) return false;
  double support[3];
  SumSupportReactions(*Telaio3d, slot, support);
  x = support[0];
  y = support[1];
  return true;
}

}  // namespace

void PrintModalAnalysis(std::FILE* out) {
  const auto& records = LoadSlotTables.seismicCases;
  const int modes = std::min<int>(Dimensions.modesInUse, static_cast<int>(records.size()));
  const int inUse = std::min<int>(Dimensions.seismicCases, static_cast<int>(records.size()));
  for (int i = 0; i < modes; ++i) {
    const SeismicCaseRecord& r = records[i];
    std::fprintf(out, "mode %d period_s %.4f mass_x %.2f mass_y %.2f mass_rot %.2f\n", i + 1, r.period[0],
                 100.0 * r.effectiveMass[0], 100.0 * r.effectiveMass[1], 100.0 * r.effectiveMass[3]);
  }
  static const char* const kDirection[3] = {"x", "y", "z"};
  for (int i = modes; i < inUse; ++i) {
    const SeismicCaseRecord& r = records[i];
    const int d = std::clamp<int>(r.direction - 5, 0, 2);
    std::fprintf(out, "residual %s period_s %.4f mass %.2f\n", kDirection[d], r.period[0],
                 100.0 * r.effectiveMass[d]);
  }
  const int slots = std::max<int>(Dimensions.nlc, 0);
  // Each record's base shears truncated toward zero and combined as reals,
  // the combination rounded half away from zero: where they fit 32 bits, the
  // whole kg that the combination of the truncated integers gives; beyond,
  // the value computed (site factors at the limits give shears of 10^11 kg).
  std::vector<double> sx(static_cast<size_t>(slots), 0.0), sy(static_cast<size_t>(slots), 0.0);
  bool any = false;
  for (int i = 0; i < inUse; ++i) {
    double x, y;
    if (!SlotBaseShear(records[i].slot, x, y)) continue;
    any = true;
    // Whole kg, never "-0".
    std::fprintf(out, "base_shear %d x %.0f y %.0f\n", i + 1, std::round(x) + 0.0, std::round(y) + 0.0);
    if (records[i].slot >= 0 && records[i].slot < slots) {
      sx[records[i].slot] = std::trunc(x);
      sy[records[i].slot] = std::trunc(y);
    }
  }
  if (any)
    std::fprintf(out, "base_shear_combined x %.0f y %.0f\n", RoundHalfAway(CombineModalResponseMagnitude(0, sx.data())),
                 RoundHalfAway(CombineModalResponseMagnitude(0, sy.data())));
}

void PrintStoreyGroups(std::FILE* out) {
  for (int g = 0; g < LevelTable.Capacity() && g < Dimensions.nl; ++g) {
    const StoreyGroupRecord r = ReadStoreyGroup(LevelTable[g]);
    if (r.upper == 0) break;
    std::fprintf(out,
                 "storey %d lower %d upper %d weight_kg %.0f mass_centre_cm %.1f %.1f stiffness_centre_cm %.1f %.1f "
                 "torsional_radius_cm %.1f\n",
                 g + 1, r.lower, r.upper, r.weight, r.massCentre[0], r.massCentre[1], r.stiffnessCentre[0],
                 r.stiffnessCentre[1], r.radius);
  }
}
