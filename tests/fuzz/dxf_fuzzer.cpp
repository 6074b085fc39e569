// libFuzzer harness of the plan's DXF underlay: every input is read as a DXF
// file by the underlay reader, placed with one of the anchors and units the
// underlay window offers (chosen from the input's size), snapped to, and
// drawn under the plan of a small building that is written as a DXF sheet
// (the plan drawing's extents, title and every primitive). Nothing may
// crash; the sanitizers of the fuzz build catch what goes out of bounds or
// overflows. Built and run by scripts/fuzz.sh.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "drawing/dxf/dxf_writer.h"
#include "drawing/plan/plan_drawing.h"
#include "drawing/plan/plan_underlay.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/records/settings.h"
#include "tests/support/build_paths.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/recording_ui.h"
#include "tests/support/three_by_two_plan.h"

namespace {

std::string gFolder;
RecordingUserInterface* gUi = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = SetUpFuzzing("pelsar-dxf-fuzz", gUi);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gUi->Reset();
  const std::string in = gFolder + "/in.dxf";
  {
    std::ofstream out(in, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // Under the three-by-two plan made in code, or (inputs of odd size) under
  // the designed building of the project files' seed corpus.
  CreateBuilding();
  if (size % 2 == 0 || !Building->Open(ProjectFileBinary, TestSourceDir() + "/tests/fuzz/corpus/designed.pel"))
    MakeThreeByTwoPlan();
  ResetUnderlaySettings();
  DrawingOptionsTable = kDefaultDrawingOptionsTable;
  UnderlaySettings.anchor = static_cast<int32_t>(size % 6);
  UnderlaySettings.unitsRatio = UnderlayUnitRatio(static_cast<int>(size / 6 % kUnderlayUnits));
  if (!OpenUnderlay(in)) return 0;
  PlanUnderlay->FitToView();
  for (TPoint p : {TPoint{0, 0}, TPoint{5000, 4000}, TPoint{INT32_MAX, INT32_MIN}}) PlanUnderlay->SnapToLine(p);
  for (int detail : {0, 1, 2}) {
    DrawingOptionsTable.row[DrawingPlan][15] = static_cast<int16_t>(detail);
    Flux.level = 1;
    cDisPianta::SheetSize sheet;
    cDisPianta plan(cDrawing::Sheet{}, 100, 11.811, 0, &sheet);
    cDxfWriter writer("", "", plan.extents[0], plan.extents[1], 0, plan.extents[2], plan.extents[3], 0);
    if (writer.OpenDxfFile(gFolder + "/out.dxf", DrawingPlan)) {
      plan.PlaceOn(plan.canvas, &writer, 0, 0);
      writer.CloseDxfFile();
    }
  }
  DeleteUnderlay();
  DestroyBuilding();
  return 0;
}
