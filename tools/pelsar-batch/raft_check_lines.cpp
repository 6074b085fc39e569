/*
 * Turns the raft check into text lines. RecheckAndPrintRafts clears the phase's messages and the
 * check summary, then passes CheckAllRafts an observer that writes the strip lines of each raft
 * reported to it. The bar records, the summary and the messages follow in that order. The exit
 * code comes from the summary's failure count, so the reset has to precede the check.
 */
#include "tools/pelsar-batch/raft_check_lines.h"

#include <algorithm>

#include "design/rafts/raft_design.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tools/pelsar-batch/beam_check_lines.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/held_values.h"

namespace {

class RaftStripLinePrinter : public RaftCheckObserver {
 public:
  explicit RaftStripLinePrinter(std::FILE* out) : out_(out) {}
  void RaftChecked(const cGeoPlt& raft) override { PrintRaftStripChecks(out_, raft); }

 private:
  std::FILE* out_;
};

}  // namespace

void PrintRaftStripChecks(std::FILE* out, const cGeoPlt& raft) {
  // The observer receives a const raft while CPrgPlt is built here on a non-const one; only
  // ShearResistance is called on it.
  cGeoPlt& g = const_cast<cGeoPlt&>(raft);
  CPrgPlt design(g, RaftDesignRules::FromProject(raft.concreteClass));
  for (int i = 0; i < raft.stripCount; ++i) {
    const RaftStrip& s = raft.strips[static_cast<size_t>(i)];
    if (!s.Exists()) continue;
    const int d = s.thickness - s.cover;
    // Steel ratio over a strip 1000 mm wide, capped at 0.02: 1000 mm2 with d 250 gives 0.004. A
    // depth of zero or less gives 0 instead of a division by zero.
    const double rho = d > 0 ? std::min(s.bottomArea / (1000.0 * d), 0.02) : 0.0;
    for (int L = 0; L < kLimitStateCount && L < LimitStateTable.Capacity(); ++L) {
      const int flags = LimitStateTable[L].checkFlags;
      if (!(flags & (CheckBitStrength | CheckBitStress | CheckBitCrack))) continue;
      const RaftStripLimitState& r = s.limitStates[L];
      // A printed 0 also stands for "not computed": mesh strips, limit states without a strength
      // check and the capacity design one.
      const double vrd = !s.IsMesh() && (flags & CheckBitStrength) && L != LimitStateCapacityDesign
                             ? design.ShearResistance(s.bottomArea, d, L)
                             : 0.0;
      // Adding 0.0 turns a negative zero into a positive one, which would otherwise print with a
      // minus sign.
      std::fprintf(out,
                   "raft zone %d strip %d kind %d ls %d m_neg %d m_pos %d v %d top_mm2_m %.0f bottom_mm2_m %.0f "
                   "mr_neg %.0f mr_pos %.0f vrd_kg_m %.0f rho %.5f d_mm %d\n",
                   raft.slabZone + 1, i, s.kind, L, HeldInt32(r.negativeMoment), HeldInt32(r.positiveMoment),
                   HeldInt32(r.shear), s.topArea + 0.0,
                   s.bottomArea + 0.0, s.negativeResistingMoment + 0.0, s.positiveResistingMoment + 0.0, vrd + 0.0,
                   rho + 0.0, d);
    }
  }
}

void PrintRaftBarRecords(std::FILE* out) {
  for (int z = 0; z < Dimensions.ns && z < RaftReinfTable.Count(); ++z) {
    const RaftReinfRecord& r = RaftReinfTable[z];
    const RaftBarRecord* bars = RaftBars(r);
    // A zone without bar records prints nothing, so zone numbers in the output may have gaps.
    if (!bars) continue;
    for (int k = 0; k < r.barCount; ++k)
      std::fprintf(out, "raft zone %d record %d diam_mm %d spacing_mm %d bars_per_m %d length_mm %d\n", z + 1, k + 1,
                   bars[k].diameter, bars[k].spacing, bars[k].barsPerMetre, HeldInt16(bars[k].length));
  }
}

int RecheckAndPrintRafts(std::FILE* out) {
  ProjectPhase = PhaseRafts;
  MessageList.Clear(PhaseRafts);
  InitCheckSummary();
  RaftStripLinePrinter printer(out);
  CheckAllRafts(&printer);
  PrintRaftBarRecords(out);
  const int failures = PrintBeamCheckSummary(out);
  std::fflush(out);
  PrintPhaseMessages(PhaseRafts);
  return failures > 0 ? 3 : 0;
}
