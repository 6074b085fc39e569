// pelsar-batch rebar-drawing --kind stack: the reinforcement drawing of one
// column stack made as the sheet composer makes it and placed into a DXF
// file, with what it laid out: per storey the stirrup lines and the sections
// shown, per bar group its schedule column and label, the level marks.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "design/columns/column_stack.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "platform/text.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "rebardrawing/stacks/stack_rebar_drawing.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/rebar_drawing_common.h"

using rebar_batch::LayerCounts;
using rebar_batch::WholeIn;

namespace {

// Printed with exit code 2 when ReadStackArgs or the test of the OUT name fails.
const char* const kStackUsage =
    "pelsar-batch: rebar-drawing takes IN OUT.dxf --kind stack --column-line C [--direction 0|1] [--scale N] "
    "[--dpi D] [--limit-state I] [--check bending|shear] [--options-flag 0|1] [--option BYTE=V]...\n";

// A line of -1 means not given and is refused. A direction of -1 is allowed and leaves the stack's
// own view direction in place.
struct StackArgs : rebar_batch::CommonRebarArgs {
  int line = -1, direction = -1;
};

// Reads key and value pairs after IN and OUT. An unknown key, a value out of range or a key
// without a value makes it return false, and so does a missing --kind or --column-line.
bool ReadStackArgs(const std::vector<std::string>& args, StackArgs& a) {
  if (args.size() < 2) return false;
  bool kind = false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return false;
    const std::string& k = args[i];
    const std::string& v = args[++i];
    bool ok = true;
    // Sets both flags at once, so a second --kind naming something else fails even if "stack" was
    // given earlier.
    if (k == "--kind") kind = ok = v == "stack";
    else if (k == "--column-line") ok = WholeIn(v, 1, 100000, a.line);
    else if (k == "--direction") ok = WholeIn(v, 0, 1, a.direction);
    else {
      bool known = false;
      ok = rebar_batch::ReadCommonRebarArg(k, v, a, known);
    }
    if (!ok) return false;
  }
  return kind && a.line >= 1;
}

// Turns the code for the sections shown into a word, 0 to 3 for none, head, foot and both. Codes
// outside are clamped, so 5 reads "both" and -1 reads "none".
const char* SectionsWord(int shown) {
  static const char* const words[4] = {"none", "head", "foot", "both"};
  return words[std::clamp(shown, 0, 3)];
}

}  // namespace

// Decides the routing only: it looks for the neighbouring words "--kind stack" anywhere after IN
// and OUT and leaves all other checking to ReadStackArgs.
bool IsStackRebarDrawing(const std::vector<std::string>& args) {
  for (size_t i = 2; i + 1 < args.size(); ++i)
    if (args[i] == "--kind" && args[i + 1] == "stack") return true;
  return false;
}

// Returns 0 when the file is written, 1 when the stack is not available and 2 for bad arguments or
// a file that cannot be read or written.
int RunStackRebarDrawing(const std::vector<std::string>& args) {
  StackArgs a;
  const bool outOk = args.size() >= 2 && args[1].size() > 4 &&
                     (args[1].compare(args[1].size() - 4, 4, ".dxf") == 0 ||
                      args[1].compare(args[1].size() - 4, 4, ".DXF") == 0);
  if (!ReadStackArgs(args, a) || !outOk) {
    std::fputs(kStackUsage, stderr);
    return 2;
  }
  if (!OpenProject(args[0])) return 2;
  if (a.line > Dimensions.nc) {
    std::fprintf(stderr, "Carpenteria armature nella pilastrata %d (non disponibile)\n", a.line);
    return 1;
  }
  const int kind = DrawingStackReinf;
  // Precedes selecting the element, so the stack's geometry and its drawing are both made under
  // the requested options.
  rebar_batch::ApplyCommonRebarArgs(kind, a);
  // The view direction belongs to the stack: build it, turn it, and the
  // sheet drawing keeps it (the line is built once while it stays current).
  const bool found = SelectRebarSheetElement(kind, 0, a.line);
  // The direction is changed only when asked for, when a stack is current and when no wall stands
  // on the line. WallOfLine counts lines from 0, hence the minus 1.
  if (found && a.direction >= 0 && GeoPil && !cDisArmPls::WallOfLine(a.line - 1))
    GeoPil->elevationFrame = static_cast<int16_t>(a.direction);
  cDrawing::SheetSize size;
  const double resolution = a.dpi / 25.4;
  // A stack that was not found gives a null drawing and so ends in the same message as one flagged
  // missing. The deleter names the kind by its constant because a lambda that captures cannot
  // convert to a plain function pointer.
  std::unique_ptr<cDrawing, bool (*)(cDrawing*)> drawing(
      found ? CreateRebarSheetDrawing(kind, 0, a.line, a.scale, resolution, static_cast<uint8_t>(a.optionsFlag), size)
            : nullptr,
      [](cDrawing* d) { return d ? DestroyRebarSheetDrawing(DrawingStackReinf, d) : true; });
  auto* stack = static_cast<cDisArmPls*>(drawing.get());
  if (!stack || stack->elementMissing) {
    std::fprintf(stderr, "Carpenteria armature nella pilastrata %d (non disponibile)\n", a.line);
    return 1;
  }
  std::printf("drawing kind %d width %d height %d origin %d %d extents %d %d %d %d\n", kind, size.width, size.height,
              size.origin.x, size.origin.y, stack->extents[0], stack->extents[1], stack->extents[2],
              stack->extents[3]);
  // The drawing's extents serve directly as the file's corners, which holds because it is placed
  // at 0, 0 below.
  cDxfWriter writer("", "", stack->extents[0], stack->extents[1], 0, stack->extents[2], stack->extents[3], 0);
  if (!writer.OpenDxfFile(args[1], kind)) {
    PrintCannotWrite(args[1]);
    return 2;
  }
  MeasuringCanvas measure;
  // The level passed is 0, as in the select and create calls, since a stack is identified by its
  // column line alone.
  if (!PlaceRebarSheetDrawing(kind, stack, 0, a.line, &measure, &writer, 0, 0)) {
    std::fprintf(stderr, "Carpenteria armature nella pilastrata %d (non disponibile)\n", a.line);
    return 1;
  }
  std::printf("title %s\n", Cp1252ToUtf8(cDisArmPls::Title(a.line - 1)).c_str());
  // Taken from the finished drawing, so it shows the direction really used, whether or not
  // --direction was given.
  std::printf("view_direction %d\n", stack->viewDirection);
  const std::map<std::string, int> counts = LayerCounts(writer);
  for (const DxfLayer& layer : DxfLayerSet(kind)) {
    const auto it = counts.find(layer.name);
    std::printf("layer %s entities %d\n", layer.name, it == counts.end() ? 0 : it->second);
  }
  // The storeys and bar groups below come from the current stack geometry, so no other element may
  // be made current before the report ends.
  const cGeoPil& g = *GeoPil;
  for (int i = 0; i < g.storeyCount; ++i) {
    // The drawing's lists per storey may be shorter than the storey count; a storey beyond their
    // end is reported with 0 lines and no sections.
    const int lines = i < static_cast<int>(stack->storeyStirrupLines.size())
                          ? stack->storeyStirrupLines[static_cast<size_t>(i)]
                          : 0;
    const int shown =
        i < static_cast<int>(stack->storeySections.size()) ? stack->storeySections[static_cast<size_t>(i)].fits : 0;
    // With cross sections switched off the word is "none" whatever the storey could fit.
    std::printf("storey %d stirrup_lines %d sections %s\n", i + 1, lines, SectionsWord(stack->crossSections ? shown : 0));
  }
  // Here the column line is a table index counted from 0. Outside the table the record stays null
  // and no group lines are printed.
  const ColumnReinfRecord* record = g.columnLine >= 0 && g.columnLine < ColumnReinfTable.Count()
                                        ? &ColumnReinfTable[g.columnLine]
                                        : nullptr;
  const ColumnBarRun* runs = record ? ColumnRuns(*record) : nullptr;
  for (int j = 0; j < g.barGroupCount && runs; ++j) {
    const ColumnBarGroup& b = g.barGroups[static_cast<size_t>(j)];
    // Groups pointing outside the record's runs are skipped, but j still advances, so the printed
    // group numbers keep their place in the geometry.
    if (b.run < 0 || b.run >= record->runCount) continue;
    const ColumnBarRun& r = runs[b.run];
    // Only a scheduled group has a label.
    const std::string label =
        b.placed ? Cp1252ToUtf8(cDisArmPls::BarLabel(stack->ScheduleBarCount(j), r.diameter, b.length)) : "-";
    // Group and run are printed counting from 1, while the schedule column is printed as stored.
    std::printf("group %d run %d schedule_column %d placed %d label %s\n", j + 1, b.run + 1, b.scheduleColumn,
                b.placed, label.c_str());
  }
  // One mark for the bottom of each storey, plus the top of a storey that has no next one. Three
  // storeys in a single chain thus give four marks.
  for (int i = 0; i < g.storeyCount; ++i) {
    const ColumnStoreyRecord& s = g.storeys[static_cast<size_t>(i)];
    // Heights are scaled by 0.001 and shown with two decimals: 3200 prints as 3.20.
    std::printf("level_mark %.2f\n", s.bottomY * 0.001);
    if (s.next < 0) std::printf("level_mark %.2f\n", s.topY * 0.001);
  }
  if (!writer.CloseDxfFile()) {
    PrintCannotWrite(args[1]);
    return 2;
  }
  return 0;
}
