// pelsar-batch analyse IN OUT: the elastic analysis of a project.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "model/fields.h"
#include "model/files/project_file.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/modal_lines.h"

namespace {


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
    // Whole kg, halves away from zero, as reals: the digits a 64-bit integer
    // printed of every sum that fits one, and the sum computed of any other.
    std::printf("slot %d max_disp_cm %.4f base_shear_x %.0f base_shear_y %.0f base_axial %.0f\n", s,
                LargestDisplacement(*Telaio3d, s), RoundHalfAway(support[0]), RoundHalfAway(support[1]),
                RoundHalfAway(-support[2]));
  }
  if (ProjectParameters.seismicZone != 0) {
    if (ProjectParameters.analysisKind != 0) PrintModalAnalysis(stdout);
    PrintStoreyGroups(stdout);
  }
  PrintPhaseMessages(PhaseElastic);
  // A binary output that could not keep the results is no analysed project.
  if (OutputKind(args[1]) == ProjectFileBinary && !BinaryFlagsForWriting().flag[FlagElastic]) {
    std::fprintf(stderr, "pelsar-batch: '%s' cannot keep the analysis results\n", args[1].c_str());
    return 1;
  }
  return SaveByExtension(args[1]) ? 0 : 1;
}

}  // namespace

static BatchCommand analyseCommand(
    "analyse", "analyse IN OUT      check, generate and analyse IN, save OUT with its results: per load slot the "
               "largest displacement and the support reactions, then the analysis messages",
    RunAnalyse);
