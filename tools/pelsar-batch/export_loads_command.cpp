// pelsar-batch export-loads IN OUT: the column-base loads file of an analysed
// project.
#include <cstdio>
#include <string>
#include <vector>

#include "model/layers.h"
#include "model/records/project.h"
#include "tools/pelsar-batch/commands.h"

namespace {

int RunExportLoads(const std::vector<std::string>& args) {
  if (WrongArgs("export-loads", args.size(), 2)) return 2;
  if (!OpenProject(args[0])) return 1;
  if (!ProjectStateFlags.flag[FlagElastic] || !Analysis().BaseReactions()) {
    std::fprintf(stderr, "pelsar-batch: '%s' holds no elastic analysis: no column-base loads to export\n",
                 args[0].c_str());
    return 1;
  }
  if (!Analysis().ExportColumnBaseLoads(args[1])) {
    PrintCannotWrite(args[1]);
    return 1;
  }
  return 0;
}

}  // namespace

static BatchCommand exportLoadsCommand("export-loads",
                                       "export-loads IN OUT write the loads at the column bases of an analysed project (IN) to OUT",
                                       RunExportLoads);
