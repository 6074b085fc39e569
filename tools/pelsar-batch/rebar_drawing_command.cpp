// pelsar-batch rebar-drawing: one reinforcement drawing made as the sheet
// composer makes it (the element made current silently, the sheet drawing
// built) and placed into a DXF file, with what it laid out.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design/beams/beam_line.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "platform/text.h"
#include "rebardrawing/beams/beam_rebar_drawing.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/raft_rebar_command.h"
#include "tools/pelsar-batch/rebar_drawing_common.h"

namespace {

using rebar_batch::LayerCounts;
using rebar_batch::WholeIn;

const char* const kRebarUsage =
    "pelsar-batch: rebar-drawing takes IN OUT.dxf --kind beam --level L --frame F | --kind raft --zone Z "
    "[--scale N] [--dpi D] "
    "[--limit-state I] [--check bending|shear] [--options-flag 0|1] [--option BYTE=V]...\n";

struct RebarArgs : rebar_batch::CommonRebarArgs {
  int kind = -1, level = -1, frame = -1, zone = -1;
};

bool ReadRebarArgs(const std::vector<std::string>& args, RebarArgs& a) {
  if (args.size() < 2) return false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return false;
    const std::string& k = args[i];
    const std::string& v = args[++i];
    bool ok = true;
    if (k == "--kind") {
      ok = v == "beam" || v == "raft";
      a.kind = v == "raft" ? DrawingRaftReinf : DrawingBeamReinf;
    } else if (k == "--zone") ok = WholeIn(v, 1, 100000, a.zone);
    else if (k == "--level") ok = WholeIn(v, 0, 10000, a.level);
    else if (k == "--frame") ok = WholeIn(v, 1, 100000, a.frame);
    else {
      bool known = false;
      ok = rebar_batch::ReadCommonRebarArg(k, v, a, known);
    }
    if (!ok) return false;
  }
  if (a.kind == DrawingRaftReinf) return a.zone >= 1;
  return a.kind >= 0 && a.level >= 0 && a.frame >= 1;
}

int RunRebarDrawing(const std::vector<std::string>& args) {
  if (IsStackRebarDrawing(args)) return RunStackRebarDrawing(args);
  RebarArgs a;
  const bool outOk = args.size() >= 2 && args[1].size() > 4 &&
                     (args[1].compare(args[1].size() - 4, 4, ".dxf") == 0 ||
                      args[1].compare(args[1].size() - 4, 4, ".DXF") == 0);
  if (!ReadRebarArgs(args, a) || !outOk) {
    std::fputs(kRebarUsage, stderr);
    return 2;
  }
  if (!OpenProject(args[0])) return 2;
  if (a.kind == DrawingRaftReinf) return RunRaftRebarDrawing(args[1], a.zone, a);
  if (a.level >= Dimensions.nl || a.frame > Dimensions.nt) {
    std::fprintf(stderr, "pelsar-batch: there is no frame %d at level %d\n", a.frame, a.level);
    return 2;
  }
  rebar_batch::ApplyCommonRebarArgs(a.kind, a);

  cDrawing::SheetSize size;
  const double resolution = a.dpi / 25.4;
  std::unique_ptr<cDrawing, bool (*)(cDrawing*)> drawing(
      CreateRebarSheetDrawing(a.kind, a.level, a.frame, a.scale, resolution, static_cast<uint8_t>(a.optionsFlag), size),
      [](cDrawing* d) { return DestroyRebarSheetDrawing(DrawingBeamReinf, d); });
  auto* beams = static_cast<cDisArmTrv*>(drawing.get());
  if (!beams || beams->elementMissing) {
    std::fprintf(stderr, "Carpenteria armature nel telaio %d al livello %d (non presente)\n", a.frame, a.level);
    return 1;
  }
  std::printf("drawing kind %d width %d height %d origin %d %d extents %d %d %d %d\n", a.kind, size.width, size.height,
              size.origin.x, size.origin.y, beams->extents[0], beams->extents[1], beams->extents[2],
              beams->extents[3]);
  cDxfWriter writer("", "", beams->extents[0], beams->extents[1], 0, beams->extents[2], beams->extents[3], 0);
  if (!writer.OpenDxfFile(args[1], a.kind)) {
    PrintCannotWrite(args[1]);
    return 2;
  }
  MeasuringCanvas measure;
  if (!PlaceRebarSheetDrawing(a.kind, beams, a.level, a.frame, &measure, &writer, 0, 0)) {
    std::fprintf(stderr, "Carpenteria armature nel telaio %d al livello %d (non presente)\n", a.frame, a.level);
    return 1;
  }
  const std::map<std::string, int> counts = LayerCounts(writer);
  for (const DxfLayer& layer : DxfLayerSet(a.kind)) {
    const auto it = counts.find(layer.name);
    std::printf("layer %s entities %d\n", layer.name, it == counts.end() ? 0 : it->second);
  }
  const cGeoTrv& line = *BeamLineGeometry;
  const std::vector<BeamSectionMark> marks = cDisArmTrv::Sections(line);
  for (size_t i = 0; i < marks.size(); ++i)
    std::printf("section %s span %d zone %d\n", cDisArmTrv::SectionLetter(static_cast<int>(i)).c_str(),
                marks[i].span + 1, marks[i].zone + 1);
  const BeamReinfRecord* record = line.ReinforcementRecord();
  const BeamStirrupZone* stirrups = record && record->zoneCount >= line.zoneCount ? BeamStirrups(*record) : nullptr;
  for (int s = 0; s < line.spanCount && stirrups; ++s) {
    const SpanStirrupPlan plan = cDisArmTrv::PlanSpanStirrups(line, s);
    for (int k = 0; k < 3; ++k) {
      const BeamStirrupZone& z = stirrups[3 * s + k];
      std::printf("stirrups span %d zone %d count %d diameter %d spacing_mm %d\n", s + 1, 3 * s + k + 1,
                  static_cast<int>(plan.stations[k].size()), z.diameter, z.spacing);
    }
  }
  const BeamBarRun* runs = record ? BeamRuns(*record) : nullptr;
  for (int g = 0; g < line.barGroupCount && runs; ++g) {
    const BeamBarGroup& group = line.barGroups[static_cast<size_t>(g)];
    if (!cDisArmTrv::InSchedule(group)) continue;
    const int run = static_cast<int>(group.run - runs) + 1;
    const int count = group.run->face == 1 ? group.barCount * std::max<int>(group.multiplicity, 1) : group.barCount;
    const std::string label = Cp1252ToUtf8(cDisArmTrv::BarLabel(count, group.run->diameter, group.length));
    std::printf("bar run %d group %d label %s offset %d\n", run, g + 1, label.c_str(),
                g < static_cast<int>(beams->scheduleOffsets.size()) ? beams->scheduleOffsets[static_cast<size_t>(g)] : 0);
  }
  if (!writer.CloseDxfFile()) {
    PrintCannotWrite(args[1]);
    return 2;
  }
  return 0;
}

}  // namespace

void rebar_batch::ApplyCommonRebarArgs(int kind, const CommonRebarArgs& a) {
  int16_t* row = DrawingOptionsTable.row[kind];
  uint8_t* bytes = reinterpret_cast<uint8_t*>(row);
  for (const auto& [byte, value] : a.options) bytes[byte] = static_cast<uint8_t>(value);
  if (a.check >= 0) row[17] = static_cast<int16_t>(a.check);
  if (a.limitState >= 0) Flux.limitState = a.limitState;
}

static BatchCommand rebarDrawingCommand(
    "rebar-drawing",
    "rebar-drawing IN OUT.dxf --kind beam --level L --frame F [--scale N] [--dpi D] [--limit-state I] "
    "[--check bending|shear] [--options-flag 0|1] [--option BYTE=V]...  one reinforcement drawing into a DXF file; "
    "--kind stack --column-line C [--direction 0|1] for a column stack; --kind raft --zone Z for a raft field",
    RunRebarDrawing);
