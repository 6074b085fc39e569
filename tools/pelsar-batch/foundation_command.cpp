// pelsar-batch foundation IN: the foundation beams on elastic soil of a
// project, their soil pressures and the footing reactions.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/foundation/fondazione.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/held_values.h"

namespace {

// The largest and the smallest soil pressure of span q under limit state l
// over the seven stations, hundredths of kg/cm2.
void PressureRange(int q, int l, int& largest, int& smallest) {
  const SpanSoilPressureRecord& r = LoadSlotTables.spanSoilPressures[static_cast<size_t>(q)];
  largest = r.value[l * kBeamStations];
  smallest = r.value[kCheckLimitStates * kBeamStations + l * kBeamStations];
  for (int k = 1; k < kBeamStations; ++k) {
    largest = std::max<int>(largest, r.value[l * kBeamStations + k]);
    smallest = std::min<int>(smallest, r.value[kCheckLimitStates * kBeamStations + l * kBeamStations + k]);
  }
}

// Opens IN and analyses it when it holds no valid analysis, then prints per
// foundation beam and result slot its mean settlement and, per station, its
// moment, shear and soil pressure; per limit state with the soil check the
// beam's largest and smallest pressure; per footing and slot its reaction
// and moments; then the messages of the analysis phase. Exit 0 when no soil
// pressure is exceeded, 3 when some is, 1 when the analysis fails, 2 when IN
// cannot be read.
int RunFoundation(const std::vector<std::string>& args) {
  if (WrongArgs("foundation", args.size(), 1)) return 2;
  if (!OpenProject(args[0])) return 2;
  const bool analysed = ProjectStateFlags.flag[FlagElastic] && ProjectStateFlags.flag[FlagModel] &&
                        !BeamResults[0].empty() && !LoadSlotTables.columnBaseForces.empty();
  if (!analysed)
    if (const int status = OpenAndAnalyse(args[0])) return status;
  ProjectPhase = PhaseElastic;
  // The model again, for what the tables do not keep: the pressures and
  // settlements of every slot.
  cFondazione model(0);
  model.showUnstableBox = false;
  if (!model.ok) {
    std::fprintf(stderr, "pelsar-batch: the foundation cannot be analysed\n");
    PrintPhaseMessages(PhaseElastic);
    return 1;
  }
  model.Run();
  InitCheckSummary();
  CheckSoilPressureUnderBeams();
  const int n = model.staticSlots;
  const int slots = std::min<int>(n + (model.seismic ? 1 : 0), kResultSlots);
  for (int b = 0; b < model.beamCount; ++b) {
    const FoundationElement& e = model.elements[static_cast<size_t>(b)];
    const int span = GetUserSpanNumber(e.span + 1);
    for (int s = 0; s < slots; ++s) {
      std::printf("fbeam span %d level %d slot %d settlement_cm %.5f\n", span, e.level, s,
                  model.SpanSettlement(e.span, s));
      const BeamResultRecord* r = e.beamElement >= 0 && static_cast<size_t>(e.beamElement) < BeamResults[s].size()
                                      ? &BeamResults[s][static_cast<size_t>(e.beamElement)]
                                      : nullptr;
      for (int k = 0; k < kBeamStations; ++k)
        std::printf("fbeam span %d level %d slot %d station %d moment_kgcm %d shear_kg %d pressure_kgcm2 %.2f\n",
                    span, e.level, s, k, HeldInt32(r ? r->moment[k] : 0), HeldInt32(r ? r->shear[k] : 0),
                    model.SlotPressure(b, s, k) * 0.01);
    }
    if (static_cast<size_t>(e.span) >= LoadSlotTables.spanSoilPressures.size()) continue;
    int l0, l1;
    SoilPressureLimitStates(l0, l1);
    for (int l = l0; l <= l1 && l < LimitStateTable.Capacity(); ++l) {
      if (!LimitStateTable[l].soilPressureCheck) continue;
      int largest, smallest;
      PressureRange(e.span, l, largest, smallest);
      std::printf("fbeam span %d level %d ls %d pmax_kgcm2 %.2f pmin_kgcm2 %.2f\n", span, e.level, l,
                  largest * 0.01, smallest * 0.01);
    }
  }
  for (int c = 0; c < model.lineCount; ++c) {
    if (ColumnLineTable[c].plinto <= 0) continue;
    for (int s = 0; s < slots; ++s) {
      if (static_cast<size_t>(c) >= ColumnLineResults[s].size()) break;
      const FootingPressureResult& r = ColumnLineResults[s][static_cast<size_t>(c)];
      std::printf("footing line %d slot %d n_kg %.0f m1_kgcm %.0f m2_kgcm %.0f\n", c + 1, s, r.value[0],
                  r.value[1], r.value[4]);
    }
  }
  PrintPhaseMessages(PhaseElastic);
  for (int l = 0; l < kLimitStateCount; ++l)
    if (CheckSummaryTable.failures[CheckSoilPressure][l] > 0) return 3;
  return 0;
}

}  // namespace

static BatchCommand foundationCommand(
    "foundation", "foundation IN       the foundation beams on elastic soil (analysing IN when it holds no "
                  "analysis): settlements, forces and soil pressures per beam and slot, the pressures per limit "
                  "state, the footing reactions, then the analysis messages; exit 3 when a soil pressure is "
                  "exceeded",
    RunFoundation);
