// pelsar-batch stress IN: the check-result percentages of every element after
// the stress run and, for the kinds the project holds designed, their checks.
#include <cstdio>
#include <string>
#include <vector>

#include "model/layers.h"
#include "model/messages.h"
#include "model/records/results.h"
#include "model/reinforcement/reinf_tables.h"
#include "tools/pelsar-batch/commands.h"

namespace {

// Every non-zero field of one record, one line per group entry.
void PrintRecord(std::FILE* out, const char* kind, size_t index, const CheckResultRecord& r) {
  if (r.reinforcementPct != 0) std::fprintf(out, "record %s %zu reinforcement_pct %d\n", kind, index, r.reinforcementPct);
  for (int i = 0; i < kCheckLimitStates; ++i) {
    if (r.combinationStressPct[i] == 0 && r.concreteCheckPct[i] == 0 && r.steelCheckPct[i] == 0) continue;
    std::fprintf(out, "record %s %zu ls %d comb_pct %d concrete_pct %d steel_pct %d\n", kind, index, i,
                 r.combinationStressPct[i], r.concreteCheckPct[i], r.steelCheckPct[i]);
  }
  for (int k = 0; k < kCheckLoadSlots; ++k)
    if (r.loadConditionStressPct[k] != 0)
      std::fprintf(out, "record %s %zu slot %d load_pct %d\n", kind, index, k, r.loadConditionStressPct[k]);
}

void PrintTable(std::FILE* out, const char* kind, const std::vector<CheckResultRecord>& table) {
  for (size_t i = 0; i < table.size(); ++i) PrintRecord(out, kind, i, table[i]);
}

// The kinds whose bars the project holds: those are the designed kinds once
// the project is analysed again (the new model leaves the designed flags
// off, the bars stay).
bool HoldsBeamBars() {
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f)
      if (BeamReinfTable.At(l, f).runCount > 0) return true;
  return false;
}

bool HoldsColumnBars() {
  for (int i = 0; i < ColumnReinfTable.Count(); ++i)
    if (ColumnReinfTable[i].runCount > 0) return true;
  return false;
}

bool HoldsFootingBars() {
  for (int i = 0; i < FootingReinfTable.Count(); ++i)
    if (FootingReinfTable[i].barCount > 0) return true;
  return false;
}

bool HoldsRaftBars() {
  for (int i = 0; i < RaftReinfTable.Count(); ++i)
    if (RaftReinfTable[i].barCount > 0) return true;
  return false;
}

// Opens and analyses IN (the analysis runs the stress run), runs the stress
// run again as the invalidation does, then the checks of the designed kinds,
// and prints the records: 0 done, 1 when the model or the analysis fails,
// 2 when IN cannot be read or the arguments are wrong.
int RunStress(const std::vector<std::string>& args) {
  if (WrongArgs("stress", args.size(), 1)) return 2;
  const int opened = OpenAnalysed(args[0]);
  if (opened != 0) return opened;
  Design().EnvelopeStresses();
  if (HoldsBeamBars()) Design().CheckAllBeams();
  if (HoldsColumnBars()) Design().CheckAllColumns();
  if (HoldsFootingBars()) Design().CheckAllFootings();
  if (HoldsRaftBars()) Design().CheckAllRafts();
  ShowStatusText(std::string());
  PrintTable(stdout, "column", ColumnCheckResults);
  PrintTable(stdout, "beam", BeamCheckResults);
  PrintTable(stdout, "footing", FootingCheckResults);
  PrintTable(stdout, "raft", RaftCheckResults);
  return 0;
}

}  // namespace

static BatchCommand stressCommand("stress", "stress IN            stress run and checks: every non-zero check-result field",
                                  RunStress);
