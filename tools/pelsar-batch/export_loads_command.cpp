// pelsar-batch export-loads IN OUT: the column-base loads file of an analysed
// project.
#include <cstdio>
#include <string>
#include <vector>

#include "model/files/column_base_loads.h"
#include "model/layers.h"
#include "tools/pelsar-batch/commands.h"

namespace {

// Exits 2 on a wrong argument count, 1 when IN cannot be opened or nothing is exported, and 0 once
// OUT is written.
int RunExportLoads(const std::vector<std::string>& args) {
  if (WrongArgs("export-loads", args.size(), 2)) return 2;
  if (!OpenProject(args[0])) return 1;
  // The export only reports its outcome, and the message for it is chosen here. Written alone
  // leaves the switch for the final return 0. There is no default, so an outcome added to the enum
  // needs its own case, or it would exit 0 without a message.
  switch (Analysis().ExportColumnBaseLoads(args[1])) {
    case BaseLoadsExport::Written: break;
    case BaseLoadsExport::NoAnalysis:
      std::fprintf(stderr, "pelsar-batch: '%s' holds no elastic analysis: no column-base loads to export\n",
                   args[0].c_str());
      return 1;
    case BaseLoadsExport::NoUsedCondition:
      std::fprintf(stderr, "pelsar-batch: '%s' has no load condition in use: no column-base loads to export\n",
                   args[0].c_str());
      return 1;
    case BaseLoadsExport::CannotWrite:
      PrintCannotWrite(args[1]);
      return 1;
  }
  return 0;
}

}  // namespace

static BatchCommand exportLoadsCommand("export-loads",
                                       "export-loads IN OUT write the loads at the column bases of an analysed project (IN) to OUT",
                                       RunExportLoads);
