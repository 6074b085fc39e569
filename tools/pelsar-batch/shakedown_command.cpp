// pelsar-batch shakedown IN OUT [--slot ultimate|life-safety|both]: the
// shakedown analysis of the chosen slots (both by default) of a designed
// building, each run as the shakedown panel runs it (the shakedown, then
// the foundation analysis of the slot; the slot's flag set when the run
// gives its results, and a run that gives none leaves the slot as it was).
// A project that holds the results of its own analysis and the designs of
// its beams and columns is taken as it stands, as the panel takes it: no
// analysis again, and what it holds besides (the pushover, a shakedown of a
// slot not asked for) stays. Any other project is analysed again, every
// design IN holds checked again against the analysis, and the beams and
// columns are designed first when IN holds no design of them.
// Once a slot has run the stress pass and the checks run again with the
// residual forces, as the panel runs them.
// Prints one line per slot asked for ("shakedown SLOT ok 0 ..." with zeros
// for a run that gave no result, its reason on standard error). Exit 0 when
// every slot asked for ran, OUT saved; 1 when some did not: OUT is saved
// with the slots that ran, as the panel leaves the project, or, when none
// ran, not written at all (nothing was computed to save).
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
  // With both designs the results the project holds stand, when they are
  // those of its own model; otherwise it is analysed again.
  const int analysed = beamsDesigned && columnsDesigned ? OpenAnalysed(args[0]) : OpenAndAnalyse(args[0]);
  if (analysed != 0) return analysed;
  // A design the file holds was checked again after an analysis, with
  // those of the footings and rafts.
  if (!DesignBeamsAndColumnsFor("shakedown", beamsDesigned, columnsDesigned)) return 1;
  ProjectPhase = PhaseShakedown;
  MessageList.Clear(PhaseShakedown);
  bool allDone = true, anyDone = false;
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
    // envelopes it starts from. A run that gives no result leaves the
    // slot's records as they were, and its flag with them.
    const uint8_t held = ProjectStateFlags.flag[s.flag];
    ProjectStateFlags.flag[s.flag] = 0;
    ShakedownOutcome outcome;
    const bool done = RunShakedownSlot(s.slot, nullptr, &outcome);
    ProjectStateFlags.flag[s.flag] = done ? 1 : held;
    const ShakedownSummaryRecord& r = ShakedownSummary;
    const auto value = [done](double v) { return done ? v : 0.0; };
    std::printf(
        "shakedown %s ok %d elastic_limit %.6f shakedown %.6f mean_ratio %.6f max_ratio %.6f status %d cycles %d "
        "iterations %d\n",
        s.name, done ? 1 : 0, value(r.elasticLimit[s.element]), value(r.shakedownFactor[s.element]),
        value(r.meanRatio[s.element]), value(r.maxRatio[s.element]), done ? r.status : 0, outcome.cycles,
        outcome.iterations);
    std::fflush(stdout);
    if (done) {
      anyDone = true;
    } else {
      std::fprintf(stderr, "pelsar-batch: shakedown %s failed: %s\n", s.name, Cp1252ToUtf8(outcome.message).c_str());
      allDone = false;
    }
  }
  if (!anyDone) {
    std::fprintf(stderr, "pelsar-batch: shakedown: no slot ran; '%s' not written\n", args[1].c_str());
    return 1;
  }
  // As the panel does once a slot has run: the stress pass and the checks
  // again with the residual forces the flags now add to their envelopes.
  RecheckDesignsWithStresses();
  MarkBuildingUnsaved();
  if (!SaveByExtension(args[1])) return 1;
  return allDone ? 0 : 1;
}

}  // namespace

static BatchCommand shakedownCommand(
    "shakedown", "shakedown IN OUT [--slot ultimate|life-safety|both]  the shakedown of the slots; save OUT",
    RunShakedownCommand);
