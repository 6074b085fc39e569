// pelsar-batch recheck IN [--beams] [--columns] [--footings] [--rafts]: the checks of the members designed in a
// project with the bars it stores.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/pelsar-batch/beam_check_lines.h"
#include "tools/pelsar-batch/column_check_lines.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/footing_check_lines.h"
#include "tools/pelsar-batch/raft_check_lines.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"

namespace {

// Opens IN and analyses it, then runs the check drivers of the kinds asked
// (no flag: every kind the checks are built for) and prints their check
// lines, summary and messages. 0 when every check passed, 3 when some
// failed, 1 when the model or the analysis fails, 2 when IN cannot be read
// or an argument is unknown.
int RunRecheck(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fprintf(stderr, "pelsar-batch: recheck needs IN\n");
    return 2;
  }
  bool beams = false, columns = false, footings = false, rafts = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--beams") {
      beams = true;
    } else if (args[i] == "--columns") {
      columns = true;
    } else if (args[i] == "--footings") {
      footings = true;
    } else if (args[i] == "--rafts") {
      rafts = true;
    } else {
      std::fprintf(stderr, "pelsar-batch: recheck: unknown argument '%s'\n", args[i].c_str());
      return 2;
    }
  }
  const int opened = OpenAnalysed(args[0]);
  if (opened != 0) return opened;
  if (args.size() == 1) {
    // No kind named: the beams and the columns, and the footings when the
    // project holds footing bars.
    beams = columns = true;
    for (int i = 0; i < FootingReinfTable.Count() && !footings; ++i) footings = FootingReinfTable[i].barCount > 0;
  }
  int rc = 0;
  // Without flags the rafts are checked when the project holds their design.
  if (args.size() == 1) rafts = ProjectStateFlags.flag[FlagRaftsDesigned] != 0;
  if (beams) rc = std::max(rc, RecheckAndPrintBeams(stdout));
  if (columns) rc = std::max(rc, RecheckAndPrintColumns(stdout));
  if (footings) rc = std::max(rc, RecheckAndPrintFootings(stdout));
  if (rafts) rc = std::max(rc, RecheckAndPrintRafts(stdout));
  return rc;
}

}  // namespace

static BatchCommand recheckCommand(
    "recheck", "recheck IN [--beams] [--columns] [--footings] [--rafts]  check the stored bars: check lines, summary, messages",
    RunRecheck);
