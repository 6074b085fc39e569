#include "tools/pelsar-batch/commands.h"

#include <cstdio>

#include "model/building.h"
#include "model/dimensions.h"
#include "model/project.h"

void PrintBuildingInfo(std::FILE* out) {
  const DimensionsRecord& d = Dimensions;
  std::fprintf(out, "levels %d\n", d.nl);
  std::fprintf(out, "concretes %d\n", d.ncls);
  std::fprintf(out, "load conditions %d\n", d.nlod);
  std::fprintf(out, "column lines %d\n", d.nc - d.dnc);
  std::fprintf(out, "spans %d\n", d.nb - d.dnb);
  std::fprintf(out, "slab zones %d\n", d.ns);
  std::fprintf(out, "beam section types %d\n", d.nzt - d.dnzt);
  std::fprintf(out, "column section types %d\n", d.nzp - d.dnzp);
  std::fprintf(out, "slab types %d\n", d.nf);
  std::fprintf(out, "bar types %d\n", d.na);
  std::fprintf(out, "footing types %d\n", d.ntpln);
  std::fprintf(out, "frames %d\n", d.nt);
  std::fprintf(out, "flags");
  for (int i = 0; i < 32; ++i) std::fprintf(out, "%s%d", i ? "" : " ", ProjectStateFlags.flag[i]);
  std::fprintf(out, "\n");
  const char* word = DesignCodeWord(ProjectParameters.designCode);
  std::fprintf(out, "design code %d %s\n", ProjectParameters.designCode, word ? word : "?");
  std::fprintf(out, "saved %d\n", Building ? Building->saved : 0);
}

const char* BatchCommandsUsage() { return ""; }

int RunBatchCommand(const std::string& name, const std::vector<std::string>& args) {
  if (name == "info") {
    if (!args.empty()) {
      std::fprintf(stderr, "pelsar-batch: reading project files is not available yet\n");
      return 1;
    }
    CreateBuilding();
    PrintBuildingInfo(stdout);
    return 0;
  }
  return kUnknownCommand;
}
