// pelsar-batch report-demo OUT.rtf: a short report written through the
// report engine, to open in a word processor.
#include <cstdio>

#include "model/building.h"
#include "report/engine/relazione.h"
#include "report/engine/report_demo.h"
#include "tools/pelsar-batch/commands.h"

namespace {

int RunReportDemo(const std::vector<std::string>& args) {
  if (WrongArgs("report-demo", args.size(), 1)) return 2;
  CreateBuilding();  // the default report page settings
  if (!WriteDemoRtf(Relazione, args[0])) {
    PrintCannotWrite(args[0]);
    return 1;
  }
  return 0;
}

}  // namespace

static BatchCommand reportDemoCommand("report-demo",
                                      "report-demo OUT.rtf write a short demo report through the report engine",
                                      RunReportDemo);
