// pelsar-batch check IN: the data check and model generation of a project.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "tools/pelsar-batch/commands.h"

namespace {

// Prints every message of the model phase (severity, kind, number, level,
// text), then the counts of the model, one `name value` per line; exits 0
// when the model was generated, 1 when it was refused, 2 when IN cannot be read.
int RunCheck(const std::vector<std::string>& args) {
  if (WrongArgs("check", args.size(), 1)) return 2;
  if (!OpenProject(args[0])) return 2;
  // A model stored with the project is generated again from its data.
  InvalidateModel();
  const bool generated = CheckData();
  ProjectStateFlags.flag[FlagModel] = generated ? 1 : 0;
  PrintPhaseMessages(PhaseModel);
  const DimensionsRecord& d = Dimensions;
  const std::pair<const char*, int> counts[] = {{"nt", d.nt},          {"nit", d.nit},        {"nnt", d.nnt},
                                                {"nbt", d.nbt},        {"nct", d.nct},        {"npt", d.npt},
                                                {"frames", d.nt},      {"slabfields", d.nst}, {"rafts", d.nplt}};
  for (const auto& c : counts) std::printf("%s %d\n", c.first, c.second);
  return generated ? 0 : 1;
}

}  // namespace

static BatchCommand checkCommand("check", "check IN            data check and model generation: messages, then the model counts",
                                 RunCheck);
