// dxf-demo OUT.dxf: writes one sheet exercising every drawing primitive.
#include <cstdio>

#include "drawing/core/demo_drawing.h"
#include "model/building.h"
#include "tools/pelsar-batch/commands.h"

namespace {

// Exits 2 on a wrong argument count, 1 when the sheet cannot be written, and 0 after printing the
// number of entities.
int RunDxfDemo(const std::vector<std::string>& args) {
  if (WrongArgs("dxf-demo", args.size(), 1)) return 2;
  // No project is opened here; main calls DestroyBuilding once the command returns.
  CreateBuilding();
  int entities = 0;
  if (!WriteDemoDxf(args[0], &entities)) {
    PrintCannotWrite(args[0]);
    return 1;
  }
  std::printf("entities %d\n", entities);
  return 0;
}

}  // namespace

static BatchCommand cmd("dxf-demo", "dxf-demo OUT.dxf    write a DXF sheet exercising every drawing primitive",
                        RunDxfDemo);
