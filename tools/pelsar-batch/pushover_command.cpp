// pelsar-batch pushover IN OUT [--directions N] [--distribution 0|1|2]
// [--eccentricity CM]: the pushover of a designed building. The options
// overwrite the pushover settings (an eccentricity also switches it on);
// the elastic analysis runs again, and the beams and columns are designed
// first when IN holds no design of them. Saves OUT with the result records
// and prints one line per run and one per curve point.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/project.h"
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
  for (size_t a = 2; a < args.size(); ++a) {
    const std::string& o = args[a];
    const bool hasValue = a + 1 < args.size();
    bool ok = false;
    if (o == "--directions" && hasValue) ok = ParseInt(args[++a], kPushoverMinDirections, kPushoverMaxDirections, directions);
    else if (o == "--distribution" && hasValue) ok = ParseInt(args[++a], 0, 2, distribution);
    else if (o == "--eccentricity" && hasValue) ok = ParseInt(args[++a], 0, 32767, eccentricity);
    if (!ok) {
      std::fprintf(stderr, "pelsar-batch: pushover: wrong option '%s'%s\n", o.c_str(),
                   hasValue ? " (directions 2 to 16, distribution 0, 1 or 2, eccentricity 0 or more cm)" : "");
      return 2;
    }
  }
  // Which designs the file holds: the analysis below runs the model again.
  if (!OpenProject(args[0])) return 2;
  const bool beamsDesigned = ProjectStateFlags.flag[FlagBeamsDesigned] != 0;
  const bool columnsDesigned = ProjectStateFlags.flag[FlagColumnsDesigned] != 0;
  const int analysed = OpenAndAnalyse(args[0]);
  if (analysed != 0) return analysed;
  ProjectParametersRecord& p = ProjectParameters;
  if (directions >= 0) p.pushoverDirections = static_cast<int16_t>(directions);
  if (distribution >= 0) p.pushoverDistribution = static_cast<int16_t>(distribution);
  if (eccentricity >= 0) {
    p.pushoverEccentricity = static_cast<int16_t>(eccentricity);
    p.pushoverEccentricityOn = 1;
  }
  DesignLayer& design = Design();
  struct Kind {
    bool designed;
    int phase, flag;
    void (DesignLayer::*run)();
    void (DesignLayer::*check)();
    const char* name;
  };
  const Kind kinds[2] = {
      {beamsDesigned, PhaseBeams, FlagBeamsDesigned, &DesignLayer::DesignBeams, &DesignLayer::CheckAllBeams, "beams"},
      {columnsDesigned, PhaseColumns, FlagColumnsDesigned, &DesignLayer::DesignColumns, &DesignLayer::CheckAllColumns,
       "columns"}};
  for (const Kind& k : kinds) {
    ProjectPhase = k.phase;
    std::fprintf(stderr, "pelsar-batch: pushover: %s %s\n", k.designed ? "checking the designed" : "designing the", k.name);
    if (!k.designed) (design.*k.run)();
    (design.*k.check)();
    ProjectStateFlags.flag[k.flag] = 1;
  }
  std::fprintf(stderr, "pelsar-batch: pushover: %d runs\n", PushoverRecordCount(CurrentPushoverPlan()));
  PushoverOutcome outcome;
  const bool done = RunPushover(nullptr, &outcome);
  if (!done) {
    std::fprintf(stderr, "pelsar-batch: pushover failed (failure %d): %s\n", outcome.failure, outcome.message.c_str());
    PrintMessagesToStandardError();
    return 1;
  }
  ProjectStateFlags.flag[FlagPushover] = 1;
  ProjectStateFlags.flag[FlagPushoverCurves] = 0;
  PrintRuns();
  std::fflush(stdout);
  PrintMessagesToStandardError();
  MarkBuildingUnsaved();
  if (!SaveByExtension(args[1])) return 1;
  return 0;
}

}  // namespace

static BatchCommand pushoverCommand(
    "pushover",
    "pushover IN OUT [--directions N] [--distribution 0|1|2] [--eccentricity CM]  the pushover runs; save OUT",
    RunPushoverCommand);
