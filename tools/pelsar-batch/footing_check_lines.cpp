/*
 * Prints the results of the footing check as text lines and runs that check for the batch
 * commands. CheckAllFootings is handed a Printer, whose callback passes the footing to
 * PrintFootingChecks. A recheck first clears the messages and the check summary, then prints
 * footings, summary and messages in that order, and turns the failure total into its exit status.
 */
#include "tools/pelsar-batch/footing_check_lines.h"

#include "design/footings/footing.h"
#include "design/footings/footing_drivers.h"
#include "model/messages.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tools/pelsar-batch/beam_check_lines.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/held_values.h"

namespace {

// Limit states with none of these four checks are skipped, so the ls numbers printed can have
// gaps.
bool Checked(int limitState) {
  return (LimitStateTable[limitState].checkFlags &
          (CheckBitStrength | CheckBitStress | CheckBitCrack | CheckBitSoilPressure)) != 0;
}

class Printer : public FootingCheckObserver {
 public:
  explicit Printer(std::FILE* out) : out_(out) {}
  void FootingChecked(const cGeoPln& footing) override { PrintFootingChecks(out_, footing); }

 private:
  std::FILE* out_;
};

}  // namespace

void PrintFootingChecks(std::FILE* out, const cGeoPln& g) {
  const int c = g.columnLine + 1;
  for (int i = 0; i < kLimitStateCount; ++i) {
    if (!Checked(i)) continue;
    const FootingLimitStateRecord& ls = g.limitStates[i];
    // Pressures are stored in hundredths of kg/cm2: a stored 150 prints as 1.50.
    for (int j = 0; j < 4; ++j)
      std::fprintf(out, "footing line %d ls %d side %d m_face_kgmm %d v_face_kg %d soil_max_kgcm2 %.2f soil_min_kgcm2 %.2f\n",
                   c, i, j, HeldInt32(ls.faceMoment[j]), HeldInt32(ls.faceShear[j]),
                   HeldInt32(g.sides[j].maxSoilPressure[i]) * 0.01, HeldInt32(g.sides[j].minSoilPressure[i]) * 0.01);
  }
  const FootingDirectionRequirement* req = FootingRequirementsOf(g.columnLine);
  for (int d = 0; d < 2; ++d) {
    // Direction 0 reads side 0 and direction 1 reads side 2; the steel and resistances of sides 1
    // and 3 are not printed.
    const FootingSideRecord& s = g.sides[2 * d];
    std::fprintf(out, "footing line %d dir %d req_bottom_mm2 %d req_top_mm2 %d bottom_mm2 %d top_mm2 %d mr_kgmm %d vrd_kg %d\n",
                 c, d, HeldInt32(req ? req[d].bottom : 0), HeldInt32(req ? req[d].top : 0), HeldInt32(s.bottomSteelArea),
                 HeldInt32(s.topSteelArea), HeldInt32(s.resistingMoment), HeldInt32(s.shearResistance));
  }
  for (int i = 0; i < kLimitStateCount; ++i) {
    if (!Checked(i)) continue;
    std::fprintf(out, "footing line %d ls %d punching_force_kg %d punching_resistance_kg %d\n", c, i,
                 HeldInt32(g.limitStates[i].punchingForce), HeldInt32(g.limitStates[i].punchingResistance));
  }
  // Guards the table index below; a footing outside the table still gets its check lines, but no
  // bar lines.
  if (g.columnLine < 0 || g.columnLine >= FootingReinfTable.Count()) return;
  const FootingReinfRecord& r = FootingReinfTable[g.columnLine];
  const FootingBarRecord* bars = FootingBars(r);
  for (int k = 0; bars && k < r.barCount; ++k) {
    // A length is read only from shapes that are current and exist at index k. With barCount 3 and
    // barShapeCount 2, the third bar still gets its line, with length 0.
    const bool laid = !g.barsStale && k < g.barShapeCount && static_cast<size_t>(k) < g.barShapes.size();
    std::fprintf(out, "footing line %d bar %d count %d diam_mm %d kind %d length_mm %d\n", c, k + 1, bars[k].count,
                 bars[k].diameter, bars[k].barKind, HeldInt32(laid ? g.barShapes[static_cast<size_t>(k)].length : 0));
  }
}

int PrintFootingCheckSummary(std::FILE* out) {
  const int columns[3] = {CheckStress, CheckStrength, CheckSoilPressure};
  return PrintCheckSummaryColumns(out, columns, 3);
}

void CheckAndPrintFootings(std::FILE* out) {
  Printer printer(out);
  ProjectPhase = PhaseFootings;
  CheckAllFootings(&printer);
}

int RecheckAndPrintFootings(std::FILE* out) {
  ProjectPhase = PhaseFootings;
  // CheckAndPrintFootings resets nothing itself, so failures left from an earlier check would
  // otherwise count towards the exit status.
  MessageList.Clear(PhaseFootings);
  InitCheckSummary();
  CheckAndPrintFootings(out);
  const int failures = PrintFootingCheckSummary(out);
  std::fflush(out);
  PrintPhaseMessages(PhaseFootings);
  return failures > 0 ? 3 : 0;
}
