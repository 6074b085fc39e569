// pelsar-batch analyse IN OUT: the elastic analysis of a project.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/modal_lines.h"

namespace {

long long Nearest(double x) { return static_cast<long long>(x > 0 ? x + 0.5 : x - 0.5); }

// Opens IN, checks and generates its model, runs the elastic analysis and
// saves OUT with the results. Prints one line per load slot (its largest
// displacement and the sums of what the slot puts on the supports, kg,
// along x, y and downwards), then the messages of
// the analysis (the drift checks among them). Exits 0 when analysed and
// saved, 1 when the model is refused, the analysis fails or OUT cannot be
// written (with the messages), 2 when IN cannot be read.
int RunAnalyse(const std::vector<std::string>& args) {
  if (WrongArgs("analyse", args.size(), 2)) return 2;
  if (const int status = OpenAndAnalyse(args[0])) return status;
  const DimensionsRecord& d = Dimensions;
  int slots = std::clamp<int>(d.nlod, 0, kLoadSlots);
  if (ProjectParameters.seismicZone != 0) slots = std::min<int>(slots + d.seismicCases, kLoadSlots);
  for (int s = 0; s < slots; ++s) {
    double support[3];
    SumSupportReactions(*Telaio3d, s, support);
    // Along x and y as the loads act, the axial force positive downwards.
    std::printf("slot %d max_disp_cm %.4f base_shear_x %lld base_shear_y %lld base_axial %lld\n", s,
                LargestDisplacement(*Telaio3d, s), Nearest(support[0]), Nearest(support[1]),
                Nearest(-support[2]));
  }
  if (ProjectParameters.seismicZone != 0) {
    if (ProjectParameters.analysisKind != 0) PrintModalAnalysis(stdout);
    PrintStoreyGroups(stdout);
  }
  PrintPhaseMessages(PhaseElastic);
  return SaveByExtension(args[1]) ? 0 : 1;
}

}  // namespace

static BatchCommand analyseCommand(
    "analyse", "analyse IN OUT      check, generate and analyse IN, save OUT with its results: per load slot the "
               "largest displacement and the support reactions, then the analysis messages",
    RunAnalyse);
