/*
 * Prints beam check results as text and turns a recheck of the beams into an exit status.
 * RecheckAndPrintBeams clears the old messages and summary, then hands CheckAllBeams a Printer,
 * whose callback writes the zone lines of the beam line it is given. The failure totals are read
 * afterwards from CheckSummaryTable, by code the columns' recheck also uses.
 */
#include "tools/pelsar-batch/beam_check_lines.h"

#include <algorithm>

#include "design/beams/beam_drivers.h"
#include "design/beams/beam_line.h"
#include "model/messages.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "platform/text.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/held_values.h"

namespace {

const char* const kZoneWords[3] = {"left", "centre", "right"};

bool Checked(int limitState) {
  return (LimitStateTable[limitState].checkFlags & (CheckBitStrength | CheckBitStress | CheckBitCrack)) != 0;
}

class Printer : public BeamLineCheckObserver {
 public:
  explicit Printer(std::FILE* out) : out_(out) {}
  void LineChecked(const cGeoTrv& line) override { PrintBeamLineChecks(out_, line); }

 private:
  std::FILE* out_;
};

}  // namespace

void PrintBeamLineChecks(std::FILE* out, const cGeoTrv& line) {
  for (int z = 0; z < line.zoneCount; ++z) {
    const BeamZoneRecord& zone = line.zones[static_cast<size_t>(z)];
    const int span = GetUserSpanNumber(zone.spanNumber + 1);
    for (int i = 0; i < kLimitStateCount; ++i) {
      if (!Checked(i)) continue;
      const BeamZoneSlot& s = zone.slot[i];
      // Zone words repeat every three zones, so index 4 prints as centre (4 % 3 = 1); this relies
      // on zones being stored in threes, left to right. Of each stress pair just the larger is
      // printed.
      std::fprintf(out,
                   "beam frame %d level %d span %d zone %s ls %d m_hog_kgmm %d m_sag_kgmm %d mr_hog_kgmm %.0f "
                   "mr_sag_kgmm %.0f v_kg %d vr_kg %.0f sc_kgmm2 %.4f ss_kgmm2 %.4f\n",
                   line.frame + 1, line.level, span, kZoneWords[z % 3], i, HeldInt32(s.designMoment[0]),
                   HeldInt32(s.designMoment[1]),
                   s.resistingMoment[0] + 0.0, s.resistingMoment[1] + 0.0, HeldInt32(s.shear), s.resistingShear + 0.0,
                   std::max(s.concreteStress[0], s.concreteStress[1]), std::max(s.steelStress[0], s.steelStress[1]));
    }
  }
}

int PrintBeamCheckSummary(std::FILE* out) {
  const int columns[3] = {CheckStress, CheckStrength, CheckCrack};
  return PrintCheckSummaryColumns(out, columns, 3);
}

int PrintCheckSummaryColumns(std::FILE* out, const int* columns, int count) {
  int total = 0;
  for (int k = 0; k < count; ++k)
    for (int i = 0, c = columns[k]; i < kLimitStateCount; ++i) {
      const int n = CheckSummaryTable.failures[c][i];
      // A negative count is neither printed nor added, while zero still gets its line: counts 2,
      // -1, 0 give two lines and a total of 2.
      if (n < 0) continue;
      total += n;
      std::fprintf(out, "summary check %d ls %d failures %d min_ratio %.4f\n", c, i, n, CheckSummaryTable.minRatio[c][i] + 0.0);
    }
  return total;
}

int RecheckAndPrintBeams(std::FILE* out) {
  ProjectPhase = PhaseBeams;
  MessageList.Clear(PhaseBeams);
  InitCheckSummary();
  Printer printer(out);
  CheckAllBeams(&printer);
  const int failures = PrintBeamCheckSummary(out);
  // PrintPhaseMessages writes to stdout whatever `out` is; flushing first keeps the check lines
  // ahead of the messages when both reach the same place.
  std::fflush(out);
  PrintPhaseMessages(PhaseBeams);
  return failures > 0 ? 3 : 0;
}
