// pelsar-batch pushover IN OUT [--directions N] [--distribution 0|1|2]
// [--eccentricity CM] [--curves FILE [--unit g|t]]: the pushover of a
// designed building. The options overwrite the pushover settings (an
// eccentricity also switches it on). A project that holds the results of
// its own analysis and the designs of its beams and columns is taken as it
// stands, as the pushover panel takes it: no analysis again, and its
// shakedowns stay (flags, residual forces, summary and the checks made with
// them); the stress pass and the checks run again after the runs, which
// analyse the frame read with it again. Any other project is analysed
// again, every design IN holds checked again against the analysis, and the
// beams and columns are designed first when IN holds no design of them.
// Saves OUT with the result records, evaluated, and prints one line per run
// and one per curve point (and a line for a run at the step limit or stopped
// before its end), then the evaluation of every run ("eval K not evaluated"
// for a run that holds none) and the summary over the evaluated runs
// ("summary not evaluated" when there is none), with a line for each run
// it leaves out and why;
// --curves also writes the curves export in the unit asked (default g).
// Exit 3 when some runs give no result, 1 when none gives one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/seismic_hazard.h"
#include "model/files/file_io.h"
#include "model/design_state.h"
#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_export.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "platform/text.h"
#include "tools/pelsar-batch/commands.h"

namespace {

bool ParseInt(const std::string& text, long lo, long hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

void PrintRuns() {
  const std::vector<cNolinRiks>& records = PushoverResults();
  std::printf("runs %zu\n", records.size());
  for (size_t k = 0; k < records.size(); ++k) {
    const PushoverRecordImage& r = records[k].image;
    std::printf(
        "run %zu dir_deg %d distribution %s ecc_cm %d end_state %d points %d mean_iterations %d first_yield_g %.6f "
        "peak_g %.6f weight_kg %.6f shape_factor %.6f resultant_height_cm %d initial_stiffness_g_per_cm %.6f "
        "active_column_hinges %d active_beam_hinges %d step_slo %d step_sld %d step_slv %d\n",
        k + 1, r.direction, r.distribution == 0 ? "constant" : "linear", r.eccentricity, r.endState, r.pointCount,
        r.meanIterations, r.firstYieldFactor, r.peakFactor, r.totalWeight, r.shapeFactor, r.resultantHeight,
        r.initialStiffness, r.activeColumnHinges, r.activeBeamHinges, r.sloStep, r.sldStep, r.slvStep);
    for (int i = 0; i < r.pointCount && i < kPushoverCurvePoints; ++i) {
      const float* p = r.points[i];
      std::printf(
          "point %zu %d load_g %.6f disp_cm %.6f yield_ratio %.6f drift_ratio_slo %.6f drift_ratio_sld %.6f "
          "ultimate_ratio %.6f shear_joint_ratio %.6f\n",
          k + 1, i, p[PointLoadFactor], p[PointDisplacement], p[PointYieldRatio], p[PointDriftRatioSlo],
          p[PointDriftRatioSld], p[PointUltimateRatio], p[PointShearJointRatio]);
    }
    // A run without a mechanism at the end of its steps, or stopped before
    // its end, is said so.
    if (r.endState == EndStepLimit) std::printf("run %zu step limit\n", k + 1);
    if (r.endState == EndRunFailed) std::printf("run %zu failed\n", k + 1);
  }
}

// The runs that give no result: stopped before their end, or (when the
// runs were evaluated) left without an evaluation. The exit code follows
// them: 1 when no run is usable, 3 when some are not.
int ReportUnusableRuns(bool evaluated) {
  const std::vector<cNolinRiks>& records = PushoverResults();
  std::string failed, unevaluated;
  size_t unusable = 0;
  for (size_t k = 0; k < records.size(); ++k) {
    const PushoverRecordImage& r = records[k].image;
    const bool stopped = r.endState == EndRunFailed;
    if (!stopped && !(evaluated && !PushoverRunEvaluated(r))) continue;
    std::string& list = stopped ? failed : unevaluated;
    list += (list.empty() ? "" : ", ") + std::to_string(k + 1);
    ++unusable;
  }
  if (unusable == 0) return 0;
  if (!failed.empty())
    std::fprintf(stderr, "pelsar-batch: pushover: analisi interrotte prima della fine, senza risultato: %s\n",
                 failed.c_str());
  if (!unevaluated.empty())
    std::fprintf(stderr, "pelsar-batch: pushover: analisi non valutate, senza risultato: %s\n", unevaluated.c_str());
  if (unusable < records.size()) return 3;
  std::fprintf(stderr, "pelsar-batch: pushover: nessuna analisi pushover utilizzabile\n");
  return 1;
}

const char* const kBatchLimitStateNames[4] = {"SLO", "SLD", "SLV", "SLC"};

// au/a1 of a run: its largest load factor over the first-yield one, 1 for a
// run started from zero.
double OverstrengthRatio(const PushoverEvaluation& ev) {
  return ev.firstYieldLoad > 0 ? ev.limitStates[SeismicSLC].limitLoadFactor / ev.firstYieldLoad : 1.0;
}

// The runs the summary leaves out, one line each with a word for why (as
// the panel and the report say it beside the summary).
void PrintSummaryLeftOut() {
  for (const PushoverRunLeftOut& run : PushoverSummaryLeftOut()) {
    const char* reason = run.state == EvaluationRunStopped        ? "stopped"
                         : run.state == EvaluationWithoutBilinear ? "no_bilinear"
                                                                  : "beyond_record";
    std::printf("summary left_out run %d reason %s\n", run.place, reason);
  }
}

void PrintEvaluation() {
  const std::vector<cNolinRiks>& records = PushoverResults();
  for (size_t k = 0; k < records.size(); ++k) {
    // A run that stopped before its end, or whose evaluation would leave
    // what its record keeps, holds no evaluation: said, with no number.
    if (!PushoverRunEvaluated(records[k].image)) {
      std::printf("eval %zu not evaluated\n", k + 1);
      continue;
    }
    const PushoverEvaluation& ev = records[k].image.evaluation;
    for (int i = 0; i < 4; ++i) {
      const LimitStateEvaluation& s = ev.limitStates[i];
      const double se = s.spectralShape * s.ag;
      const double qStar = s.yieldForce > 0 ? std::max(se / s.yieldForce, 1.0) : 1.0;
      const double ratio = s.displacementDemand > 0 ? s.capacityDisplacement / s.displacementDemand : 0.0;
      std::printf(
          "eval %zu ls %s period_s %.6f stiffness_ratio %.6f fy_g %.6f dy_cm %.6f limit_load_g %.6f q_star %.6f "
          "target_cm %.6f capacity_cm %.6f capacity_demand_ratio %.6f demand_ag_g %.6f capacity_ag_g %.6f\n",
          k + 1, kBatchLimitStateNames[i], s.period, s.stiffnessRatio, s.yieldForce, s.yieldDisplacement,
          s.limitLoadFactor, qStar, s.displacementDemand, s.capacityDisplacement, ratio, s.ag, s.capacityAg);
    }
    std::printf("eval %zu q_ductility %.6f q_overstrength %.6f au_a1 %.6f slc_design_sa_g %.6f ag_at_fy_g %.6f\n",
                k + 1, ev.ductilityBehaviourFactor, ev.overstrengthBehaviourFactor, OverstrengthRatio(ev),
                ev.slcDesignAcceleration, ev.slcYieldAg);
  }
  double ratio[4], capacity[4], demand[4], ductilityQ, overstrengthQ, overstrength;
  int periods[4], capacityPeriods[4];
  // Over the evaluated runs; with none, no summary to give.
  if (SummarisePushoverRatios(ratio, capacity, demand, ductilityQ, overstrengthQ, overstrength, periods,
                              capacityPeriods) == 0) {
    std::printf("summary not evaluated\n");
    PrintSummaryLeftOut();
    return;
  }
  for (int i = 0; i < 4; ++i)
    std::printf(
        "summary ls %s capacity_demand_ratio %.6f capacity_ag_g %.6f demand_ag_g %.6f return_period_years %d "
        "capacity_return_period_years %d\n",
        kBatchLimitStateNames[i], ratio[i], capacity[i], demand[i], periods[i], capacityPeriods[i]);
  std::printf("summary q_ductility %.6f q_overstrength %.6f au_a1 %.6f\n", ductilityQ, overstrengthQ, overstrength);
  PrintSummaryLeftOut();
  // The capacity return periods above are 0 without a hazard curve: said.
  if (records.empty()) return;
  switch (CapacityHazardCurve()) {
    case HazardCurveNoTable:
      std::printf("summary hazard_curve missing_table\n");
      std::fprintf(stderr,
                   "pelsar-batch: pushover: tabella di pericolosità sismica non disponibile (%s): periodi di ritorno "
                   "della capacità non calcolati (0)\n",
                   HazardTablePath().c_str());
      break;
    case HazardCurveSiteOutside:
      std::printf("summary hazard_curve site_outside_grid\n");
      std::fprintf(stderr,
                   "pelsar-batch: pushover: sito fuori dal reticolo di pericolosità sismica: periodi di ritorno della "
                   "capacità non calcolati (0)\n");
      break;
    default:
      break;
  }
}

// The pushover's check messages (joint terms left out and the like).
void PrintMessagesToStandardError() {
  const int n = std::min<int>(MessageList.count[PhasePushover], kMessagesPerCategory);
  for (int k = 0; k < n; ++k)
    std::fprintf(stderr, "pelsar-batch: pushover: %s\n", Cp1252ToUtf8(MessageList.items[PhasePushover][k].text).c_str());
}

int RunPushoverCommand(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    std::fprintf(stderr, "pelsar-batch: pushover needs IN and OUT\n");
    return 2;
  }
  int directions = -1, distribution = -1, eccentricity = -1;
  // The panel's ranges.
  const ParameterRange& directionRange = ParameterRangeOf(&ProjectParametersRecord::pushoverDirections);
  const ParameterRange& distributionRange = ParameterRangeOf(&ProjectParametersRecord::pushoverDistribution);
  const ParameterRange& eccentricityRange = ParameterRangeOf(&ProjectParametersRecord::pushoverEccentricity);
  std::string curves;
  int unit = PushoverUnitAcceleration;
  bool unitGiven = false;
  for (size_t a = 2; a < args.size(); ++a) {
    const std::string& o = args[a];
    const bool hasValue = a + 1 < args.size();
    bool ok = false;
    if (o == "--directions" && hasValue)
      ok = ParseInt(args[++a], directionRange.StoredMin(), directionRange.StoredMax(), directions);
    else if (o == "--distribution" && hasValue)
      ok = ParseInt(args[++a], distributionRange.StoredMin(), distributionRange.StoredMax(), distribution);
    else if (o == "--eccentricity" && hasValue)
      ok = ParseInt(args[++a], eccentricityRange.StoredMin(), eccentricityRange.StoredMax(), eccentricity);
    else if (o == "--curves" && hasValue) ok = !(curves = args[++a]).empty();
    else if (o == "--unit" && hasValue) {
      const std::string& u = args[++a];
      ok = unitGiven = u == "g" || u == "t";
      unit = u == "t" ? PushoverUnitBaseShear : PushoverUnitAcceleration;
    }
    if (!ok) {
      std::fprintf(stderr, "pelsar-batch: pushover: wrong option '%s'%s\n", o.c_str(),
                   hasValue ? " (directions 2 to 16, distribution 0, 1 or 2, eccentricity 0 to 999 cm, curves a "
                              "file, unit g or t)"
                            : "");
      return 2;
    }
  }
  if (unitGiven && curves.empty()) {
    std::fprintf(stderr, "pelsar-batch: pushover: --unit goes with --curves FILE\n");
    return 2;
  }
  // Which designs the file holds: an analysis run again would clear them.
  if (!OpenProject(args[0])) return 2;
  // A building without beams holds no design of them and needs none.
  const bool beamsDesigned = KindDesigned(FlagBeamsDesigned);
  const bool columnsDesigned = KindDesigned(FlagColumnsDesigned);
  // With both designs the results the project holds stand, when they are
  // those of its own model, as the panel takes them: its shakedowns stay.
  // Otherwise it is analysed again.
  const int analysed = beamsDesigned && columnsDesigned ? OpenAnalysed(args[0]) : OpenAndAnalyse(args[0]);
  if (analysed != 0) return analysed;
  ProjectParametersRecord& p = ProjectParameters;
  if (directions >= 0) p.pushoverDirections = static_cast<int16_t>(directions);
  if (distribution >= 0) p.pushoverDistribution = static_cast<int16_t>(distribution);
  if (eccentricity >= 0) {
    p.pushoverEccentricity = static_cast<int16_t>(eccentricity);
    p.pushoverEccentricityOn = 1;
  }
  // A design the file holds was checked again after the analysis, with
  // those of the footings and rafts.
  if (!DesignBeamsAndColumnsFor("pushover", beamsDesigned, columnsDesigned)) return 1;
  std::fprintf(stderr, "pelsar-batch: pushover: %d runs\n", PushoverRecordCount(CurrentPushoverPlan()));
  // The results read with the project: the runs analyse the frame again for
  // the factor they need, and the project keeps those results.
  const bool restored = Telaio3d && Telaio3d->restoredResults;
  PushoverOutcome outcome;
  const bool done = RunPushover(nullptr, &outcome);
  if (!done) {
    std::fprintf(stderr, "pelsar-batch: pushover failed (failure %d): %s\n", outcome.failure, outcome.message.c_str());
    PrintMessagesToStandardError();
    return 1;
  }
  // The stress pass and the checks of the results kept, so that OUT keeps
  // the check percentages of its results even when IN held others (a file
  // an earlier build saved).
  if (restored) RecheckDesignsWithStresses();
  ProjectStateFlags.flag[FlagPushover] = 1;
  ProjectStateFlags.flag[FlagPushoverCurves] = 0;
  // The evaluation (which smooths the start of each curve, so the points are
  // printed after it, as they are saved); a project whose seismic parameters
  // give no spectrum is refused with its message (on standard error) and
  // keeps its runs.
  const bool evaluated = EvaluatePushoverResults();
  if (evaluated) ProjectStateFlags.flag[FlagPushoverCurves] = 1;
  PrintRuns();
  if (evaluated) PrintEvaluation();
  std::fflush(stdout);
  PrintMessagesToStandardError();
  const int usable = ReportUnusableRuns(evaluated);
  MarkBuildingUnsaved();
  if (!SaveByExtension(args[1])) return 1;
  if (!curves.empty() && ExportPushoverCurves(curves, unit) != 1) {
    const std::string reason = LastFileWriteFailureText();
    std::fprintf(stderr, "pelsar-batch: pushover: the curves could not be written to %s%s%s\n", curves.c_str(),
                 reason.empty() ? "" : ": ", Cp1252ToUtf8(reason).c_str());
    return 1;
  }
  return usable;
}

}  // namespace

static BatchCommand pushoverCommand(
    "pushover",
    "pushover IN OUT [--directions N] [--distribution 0|1|2] [--eccentricity CM] [--curves FILE [--unit g|t]]  "
    "the pushover runs and their evaluation; save OUT",
    RunPushoverCommand);
