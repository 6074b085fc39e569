// pelsar-batch shakedown IN OUT [--slot ultimate|life-safety|both]: the
// shakedown analysis of the chosen slots (both by default) of a designed
// building, each run as the shakedown panel runs it (the shakedown, then
// the foundation analysis of the slot, the slot's flag set whatever the
// result, but not when its results passed what the slot keeps: those are
// cleared as the project file's reader drops them). The elastic analysis
// runs again and every design IN holds is checked again against it; the
// beams and columns are designed first when IN holds no design of them.
// Once the slots have run the stress pass and the checks run again with
// their residual forces, as the panel runs them.
// Saves OUT and prints one line per slot.
#include <cstdio>
#include <string>
#include <vector>

#include "model/design_state.h"
#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/shakedown/shake.h"
#include "platform/text.h"
#include "tools/pelsar-batch/commands.h"

namespace {

int RunShakedownCommand(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 4) {
    std::fprintf(stderr, "pelsar-batch: shakedown needs IN and OUT [--slot ultimate|life-safety|both]\n");
    return 2;
  }
  bool ultimate = true, lifeSafety = true;
  if (args.size() == 4) {
    const std::string& v = args[3];
    if (args[2] != "--slot" || (v != "ultimate" && v != "life-safety" && v != "both")) {
      std::fprintf(stderr, "pelsar-batch: shakedown: wrong option '%s %s' (--slot ultimate|life-safety|both)\n",
                   args[2].c_str(), v.c_str());
      return 2;
    }
    ultimate = v != "life-safety";
    lifeSafety = v != "ultimate";
  }
  if (!OpenProject(args[0])) return 2;
  if (ProjectParameters.designCode == DesignCodeAllowable96) {
    std::fprintf(stderr, "pelsar-batch: shakedown: not under the allowable-stress code (DM 1996)\n");
    return 1;
  }
  // A building without beams holds no design of them and needs none.
  const bool beamsDesigned = KindDesigned(FlagBeamsDesigned);
  const bool columnsDesigned = KindDesigned(FlagColumnsDesigned);
  const int analysed = OpenAndAnalyse(args[0]);
  if (analysed != 0) return analysed;
  // A design the file holds was checked again after the analysis, with
  // those of the footings and rafts.
  if (!DesignBeamsAndColumnsFor("shakedown", beamsDesigned, columnsDesigned)) return 1;
  ProjectPhase = PhaseShakedown;
  MessageList.Clear(PhaseShakedown);
  bool allDone = true;
  struct Slot {
    bool wanted;
    const char* name;
    int slot, flag, element;
  };
  const Slot slots[2] = {{ultimate, "ultimate", UltimateShakedownSlot(), FlagShakedownUL, 0},
                         {lifeSafety, "life-safety", LifeSafetyShakedownSlot(), FlagShakedownSV, 1}};
  for (const Slot& s : slots) {
    if (!s.wanted) continue;
    // A slot runs afresh: its earlier residual forces are not part of the
    // envelopes it starts from.
    ProjectStateFlags.flag[s.flag] = 0;
    ShakedownOutcome outcome;
    const bool done = RunShakedownSlot(s.slot, nullptr, &outcome);
    // Results the slot could not keep were cleared as the reader drops
    // them, flag and all.
    ProjectStateFlags.flag[s.flag] = outcome.beyondFields ? 0 : 1;
    const ShakedownSummaryRecord& r = ShakedownSummary;
    std::printf(
        "shakedown %s ok %d elastic_limit %.6f shakedown %.6f mean_ratio %.6f max_ratio %.6f status %d cycles %d "
        "iterations %d\n",
        s.name, done ? 1 : 0, r.elasticLimit[s.element], r.shakedownFactor[s.element], r.meanRatio[s.element],
        r.maxRatio[s.element], done ? r.status : 0, outcome.cycles, outcome.iterations);
    std::fflush(stdout);
    if (!done) {
      std::fprintf(stderr, "pelsar-batch: shakedown %s failed: %s\n", s.name, Cp1252ToUtf8(outcome.message).c_str());
      allDone = false;
    }
  }
  // As the panel does once its slots have run: the stress pass and the
  // checks again with the residual forces the flags now add to their
  // envelopes.
  RecheckDesignsWithStresses();
  MarkBuildingUnsaved();
  if (!SaveByExtension(args[1])) return 1;
  return allDone ? 0 : 1;
}

}  // namespace

static BatchCommand shakedownCommand(
    "shakedown", "shakedown IN OUT [--slot ultimate|life-safety|both]  the shakedown of the slots; save OUT",
    RunShakedownCommand);
