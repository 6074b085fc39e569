// pelsar-batch design IN OUT [--beams] [--columns] [--footings] [--rafts]:
// the analysis, then the design and the re-check of the chosen member kinds
// through the design commands of the main window (design/design_command.h:
// the pushover and the shakedowns the new bars drop go first); saves OUT
// and prints the designed bars and the checks.
#include <cstdio>
#include <string>
#include <vector>

#include "design/base/design_run.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_drivers.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/design_command.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "tools/pelsar-batch/beam_check_lines.h"
#include "tools/pelsar-batch/column_check_lines.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/footing_check_lines.h"
#include "tools/pelsar-batch/held_values.h"
#include "tools/pelsar-batch/raft_check_lines.h"
#include "design/rafts/raft_design.h"

namespace {

// The options of the member kinds, in the order of the design.
const char* const kKindOptions[kDesignKinds] = {"--beams", "--columns", "--footings", "--rafts"};

const char* const kZoneNames[3] = {"left", "centre", "right"};

// One line per zone of every beam line: the required areas the design left
// before placing bars, then the bars as laid and the stirrups.
void PrintBeamDesignLines() {
  cGeoTrv* g = BeamLineGeometry;
  if (!g) return;
  for (int f = 0; f < Dimensions.nt; ++f) {
    for (int l = 0; l < Dimensions.nl; ++l) {
      if (!g->BuildBeamLine(f, l)) continue;
      g->LoadZoneReinforcement();
      const BeamReinfRecord* record = g->ReinforcementRecord();
      const BeamStirrupZone* stirrups = record ? BeamStirrups(*record) : nullptr;
      const std::vector<BeamZoneRequirement>* req = nullptr;
      if (l < static_cast<int>(BeamDesignRequirements.size()) &&
          f < static_cast<int>(BeamDesignRequirements[static_cast<size_t>(l)].size()))
        req = &BeamDesignRequirements[static_cast<size_t>(l)][static_cast<size_t>(f)];
      for (int z = 0; z < g->zoneCount; ++z) {
        const BeamZoneRecord& zone = g->zones[static_cast<size_t>(z)];
        const BeamZoneRequirement r =
            req && z < static_cast<int>(req->size()) ? (*req)[static_cast<size_t>(z)] : BeamZoneRequirement{};
        const BeamStirrupZone s = stirrups && z < record->zoneCount ? stirrups[z] : BeamStirrupZone{};
        std::printf(
            "beam frame %d level %d span %d zone %s req_top_mm2 %d req_bottom_mm2 %d top_mm2 %d side_mm2 %d "
            "bottom_mm2 %d stirrup_legs %d stirrup_diam_mm %d stirrup_pitch_mm %d\n",
            f + 1, l, GetUserSpanNumber(zone.spanNumber + 1), kZoneNames[z % 3], HeldInt32(r.top), HeldInt32(r.bottom),
            HeldInt32(zone.faces[0].barArea), HeldInt32(zone.faces[1].barArea), HeldInt32(zone.faces[2].barArea), s.legs,
            s.diameter, s.spacing);
      }
    }
  }
}

// Per zone and face of every column stack the requirement the design left
// before placing bars and the bars as laid; per storey the two stirrup sets.
void PrintColumnDesignLines() {
  cGeoPil* g = GeoPil;
  if (!g) return;
  for (int c = 0; c < Dimensions.nc && c < ColumnReinfTable.Count(); ++c) {
    g->columnLine = -1;
    if (!g->BuildColumnStack(c)) continue;
    g->LoadZoneReinforcement();
    const std::vector<ColumnZoneRequirement>* req =
        c < static_cast<int>(ColumnDesignRequirements.size()) ? &ColumnDesignRequirements[static_cast<size_t>(c)] : nullptr;
    for (int z = 0; z < g->zoneCount; ++z) {
      const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
      const int level = g->storeys[static_cast<size_t>(zone.storey)].level;
      const ColumnZoneRequirement r =
          req && z < static_cast<int>(req->size()) ? (*req)[static_cast<size_t>(z)] : ColumnZoneRequirement{};
      for (int f = 0; f < 4; ++f)
        std::printf("column line %d zone %d level %d face %d req_mm2 %d provided_mm2 %d bars %d\n", c + 1, z + 1, level, f,
                    HeldInt32(r.face[f]), HeldInt32(zone.faces[f].steelArea), HeldInt32(zone.faces[f].barCount));
    }
    const ColumnReinfRecord& record = ColumnReinfTable[c];
    const ColumnStirrupRecord* st = ColumnStirrups(record);
    for (int s = 0; s < g->storeyCount && st; ++s)
      for (int k = 0; k < 2 && 2 * s + k < record.zoneCount; ++k) {
        const ColumnStirrupRecord& r = st[2 * s + k];
        std::printf("column line %d storey %d stirrups %s legs_a %d legs_b %d diam_mm %d spacing_cm %d length_cm %d\n",
                    c + 1, s + 1, k == 0 ? "end" : "mid", r.legsMain, r.legsSecondary, r.diameter, r.spacing,
                    HeldInt16(r.length));
      }
  }
}

// Prints the check lines of every beam line as the check driver visits it.
class CheckLinePrinter : public BeamLineCheckObserver {
 public:
  void LineChecked(const cGeoTrv& line) override { PrintBeamLineChecks(stdout, line); }
};

class RaftLinePrinter : public RaftCheckObserver {
 public:
  void RaftChecked(const cGeoPlt& raft) override { PrintRaftStripChecks(stdout, raft); }
};

// Prints the check lines of every column stack as the check driver visits it.
class ColumnCheckLinePrinter : public ColumnStackCheckObserver {
 public:
  void StackChecked(const cGeoPil& stack) override { PrintColumnStackChecks(stdout, stack); }
};

// Whether columns stand in the building but not one stack could be built:
// every column was left out of the design (each is named in the messages).
bool EveryColumnLeftOut() {
  cGeoPil* g = GeoPil;
  if (!g) return false;
  int leftOut = 0;
  for (int c = 0; c < Dimensions.nc && c < ColumnReinfTable.Count(); ++c) {
    leftOut += NameColumnsLeftOut(c);
    g->columnLine = -1;
    if (g->BuildColumnStack(c)) return false;
  }
  return leftOut > 0;
}

// After the design of a kind: its lines as designed (beams, columns), then
// its checks as they are made.
class PrintingCheck : public DesignKindCheck {
 public:
  void Check(DesignKind kind) override {
    switch (kind) {
      case DesignKind::Beams: {
        PrintBeamDesignLines();
        ProjectPhase = PhaseBeams;
        CheckLinePrinter printer;
        CheckAllBeams(&printer);
        break;
      }
      case DesignKind::Columns: {
        PrintColumnDesignLines();
        ProjectPhase = PhaseColumns;
        ColumnCheckLinePrinter printer;
        CheckAllColumns(&printer);
        noColumn = EveryColumnLeftOut();
        break;
      }
      case DesignKind::Footings:
        CheckAndPrintFootings(stdout);
        break;
      case DesignKind::Rafts: {
        // Per strip as checked, then the bar records.
        ProjectPhase = PhaseRafts;
        RaftLinePrinter printer;
        CheckAllRafts(&printer);
        PrintRaftBarRecords(stdout);
        break;
      }
    }
  }
  bool noColumn = false;
};

bool AnyCheckFailed() {
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < kLimitStateCount; ++i)
      if (CheckSummaryTable.failures[c][i] > 0) return true;
  return false;
}

int RunDesign(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    std::fprintf(stderr, "pelsar-batch: design needs IN and OUT\n");
    return 2;
  }
  bool chosen[kDesignKinds] = {};
  bool any = false;
  for (size_t a = 2; a < args.size(); ++a) {
    bool known = false;
    for (int k = 0; k < kDesignKinds; ++k)
      if (args[a] == kKindOptions[k]) chosen[k] = known = any = true;
    if (!known) {
      std::fprintf(stderr, "pelsar-batch: design: unknown option '%s'\n", args[a].c_str());
      return 2;
    }
  }
  const int analysed = OpenAnalysed(args[0]);
  if (analysed != 0) return analysed;
  DesignLayer& design = Design();
  for (int k = 0; k < kDesignKinds; ++k) {
    const DesignLayer::Operation operation = FactsOfDesignKind(static_cast<DesignKind>(k)).operation;
    if (!any) chosen[k] = design.Provides(operation);
    if (chosen[k] && !design.Provides(operation)) {
      std::fprintf(stderr, "pelsar-batch: design: %s not available\n", kKindOptions[k] + 2);
      return 1;
    }
  }
  InitCheckSummary();
  PrintingCheck check;
  // The results do not change while the kinds are designed and checked: the
  // envelopes made for the first serve them all (the values taken from the
  // beams' bars are made again once the beams are designed). The pushover
  // and the shakedowns go before the first design, as in the windows'
  // command, and the percentages that counted the residual forces are made
  // again after the last.
  const DesignRunScope run;
  DesignCommand command(&check);
  for (int k = 0; k < kDesignKinds; ++k)
    if (chosen[k]) command.Run(static_cast<DesignKind>(k));
  command.Finish();
  const bool noColumn = check.noColumn;
  if (chosen[0] || chosen[1] || chosen[3]) PrintBeamCheckSummary(stdout);
  if (chosen[1]) PrintWallSlidingSummary(stdout);
  const int footingFailures = chosen[2] ? PrintFootingCheckSummary(stdout) : 0;
  std::fflush(stdout);
  for (int k = 0; k < kDesignKinds; ++k)
    if (chosen[k]) PrintPhaseMessages(FactsOfDesignKind(static_cast<DesignKind>(k)).phase);
  MarkBuildingUnsaved();
  if (!SaveByExtension(args[1])) return 1;
  if (noColumn) {
    std::fprintf(stderr, "pelsar-batch: design: every column was left out of the design\n");
    return 1;
  }
  return AnyCheckFailed() || footingFailures > 0 ? 3 : 0;
}

}  // namespace

static BatchCommand designCommand(
    "design", "design IN OUT [--beams] [--columns] [--footings] [--rafts]  analyse, design and re-check; save OUT",
    RunDesign);
