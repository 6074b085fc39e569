// pelsar-batch recheck IN [--beams] [--columns]: the checks of the members designed in a
// project with the bars it stores.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/pelsar-batch/beam_check_lines.h"
#include "tools/pelsar-batch/column_check_lines.h"
#include "tools/pelsar-batch/commands.h"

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
  bool beams = false, columns = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--beams") {
      beams = true;
    } else if (args[i] == "--columns") {
      columns = true;
    } else {
      std::fprintf(stderr, "pelsar-batch: recheck: unknown argument '%s'\n", args[i].c_str());
      return 2;
    }
  }
  if (args.size() == 1) beams = columns = true;
  const int opened = OpenAndAnalyse(args[0]);
  if (opened != 0) return opened;
  int rc = 0;
  if (beams) rc = std::max(rc, RecheckAndPrintBeams(stdout));
  if (columns) rc = std::max(rc, RecheckAndPrintColumns(stdout));
  return rc;
}

}  // namespace

static BatchCommand recheckCommand("recheck", "recheck IN [--beams] [--columns]  check the stored bars: check lines, summary, messages",
                                   RunRecheck);
