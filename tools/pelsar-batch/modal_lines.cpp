#include "tools/pelsar-batch/modal_lines.h"

#include <algorithm>
#include <vector>

#include "analysis/seismic/modal_combination.h"
#include "analysis/seismic/storey_torsion.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/results.h"

namespace {

// The base shears of load slot `slot` (kg): the sums of Fx and Fy of the
// column-line reactions; false when the slot has none.
bool SlotBaseShear(int slot, double& x, double& y) {
  const auto& reactions = LoadSlotTables.columnLineReactions;
  x = y = 0.0;
  if (slot < 0 || static_cast<size_t>(slot) >= reactions.size()) return false;
  const auto& r = reactions[static_cast<size_t>(slot)];
  for (size_t i = 0; i + 5 < r.size(); i += 6) {
    x += r[i];
    y += r[i + 1];
  }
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
  std::vector<int32_t> sx(static_cast<size_t>(slots), 0), sy(static_cast<size_t>(slots), 0);
  bool any = false;
  for (int i = 0; i < inUse; ++i) {
    double x, y;
    if (!SlotBaseShear(records[i].slot, x, y)) continue;
    any = true;
    std::fprintf(out, "base_shear %d x %.0f y %.0f\n", i + 1, x, y);
    if (records[i].slot < slots) {
      sx[records[i].slot] = static_cast<int32_t>(x);
      sy[records[i].slot] = static_cast<int32_t>(y);
    }
  }
  if (any)
    std::fprintf(out, "base_shear_combined x %d y %d\n", CombineModalResponse(0, sx.data()),
                 CombineModalResponse(0, sy.data()));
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
