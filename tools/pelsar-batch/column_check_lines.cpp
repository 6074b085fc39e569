/*
 * Prints column check results as text and turns a recheck of the columns into an exit status.
 * CheckAllColumns calls back a ColumnPrinter with a stack, and its zone lines are written at that
 * moment. The status then joins three sources: the shared check summary, the wall sliding summary
 * and the error messages of the columns' phase, so both summaries and messages must be read after
 * the check.
 */
#include "tools/pelsar-batch/column_check_lines.h"

#include "design/columns/column_checks.h"
#include "design/columns/column_stack.h"
#include "model/messages.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tools/pelsar-batch/beam_check_lines.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/held_values.h"

namespace column_check_lines_impl {

bool ColumnLimitStateChecked(int limitState) {
  return (LimitStateTable[limitState].checkFlags & (CheckBitStrength | CheckBitStress | CheckBitCrack)) != 0;
}

class ColumnPrinter : public ColumnStackCheckObserver {
 public:
  explicit ColumnPrinter(std::FILE* out) : out_(out) {}
  void StackChecked(const cGeoPil& stack) override { PrintColumnStackChecks(out_, stack); }

 private:
  std::FILE* out_;
};

// Whether the columns' phase holds an error message (area limits, joints,
// sliding: failures the summary does not count).
bool AnyColumnError() {
  for (int i = 0; i < MessageList.count[PhaseColumns]; ++i) {
    const std::string& t = MessageList.items[PhaseColumns][i].text;
    // A leading '!' marks an error text; one such message is enough, and empty texts are passed
    // over.
    if (!t.empty() && t[0] == '!') return true;
  }
  return false;
}

}  // namespace column_check_lines_impl
using namespace column_check_lines_impl;

void PrintColumnStackChecks(std::FILE* out, const cGeoPil& stack) {
  for (int z = 0; z < stack.zoneCount; ++z) {
    const ColumnStackZone& zone = stack.zones[static_cast<size_t>(z)];
    // Skipped zones print nothing but keep their number: with the second of three skipped, the
    // lines show zones 1 and 3.
    if (zone.flags & ZoneSkipped) continue;
    for (int i = 0; i < kLimitStateCount; ++i) {
      if (!ColumnLimitStateChecked(i)) continue;
      const ColumnZoneState& s = zone.states[i];
      // Forces, moments and stresses differ by case, but the two shear capacities belong to the
      // limit state, so the same pair repeats on all four lines.
      for (int k = 0; k < 4; ++k)
        std::fprintf(out,
                     "column line %d zone %d ls %d case %d n_kg %d m_kgmm %d md_kgmm %d mr_kgmm %.0f vr_a_kg %.0f "
                     "vr_b_kg %.0f sc_kgmm2 %.4f ss_kgmm2 %.4f\n",
                     stack.columnLine + 1, z + 1, i, k, HeldInt32(s.axialForce[k]), HeldInt32(s.moment[k]),
                     HeldInt32(s.designMoment[k]),
                     s.resistingMoment[k] + 0.0, s.shearCapacity[0] + 0.0, s.shearCapacity[1] + 0.0,
                     s.concreteStress[k] + 0.0, s.steelStress[k] + 0.0);
    }
  }
}

int PrintWallSlidingSummary(std::FILE* out) {
  // A ratio still at 1000 or above with no failed zone means there is nothing to report. A ratio
  // of 1.25 with no failures does print a line, and returns 0.
  if (WallSlidingSummary.minRatio >= 1000.0 && WallSlidingSummary.failedZones == 0) return 0;
  std::fprintf(out, "summary sliding failures %d min_ratio %.4f\n", WallSlidingSummary.failedZones,
               WallSlidingSummary.minRatio);
  return WallSlidingSummary.failedZones;
}

int RecheckAndPrintColumns(std::FILE* out) {
  ProjectPhase = PhaseColumns;
  MessageList.Clear(PhaseColumns);
  InitCheckSummary();
  ColumnPrinter printer(out);
  CheckAllColumns(&printer);
  int failures = PrintBeamCheckSummary(out);
  failures += PrintWallSlidingSummary(out);
  std::fflush(out);
  PrintPhaseMessages(PhaseColumns);
  // Messages count as well as totals: zero failures with one '!' message still gives 3.
  return failures > 0 || AnyColumnError() ? 3 : 0;
}
