// pelsar-batch rebar-drawing: one reinforcement drawing made as the sheet
// composer makes it (the element made current silently, the sheet drawing
// built) and placed into a DXF file, with what it laid out.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "design/beams/beam_line.h"
#include "design/footings/footing.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "platform/text.h"
#include "rebardrawing/beams/beam_rebar_drawing.h"
#include "rebardrawing/columns/column_rebar_drawing.h"
#include "rebardrawing/footings/footing_rebar_drawing.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/raft_rebar_command.h"
#include "tools/pelsar-batch/rebar_drawing_common.h"

namespace {

using rebar_batch::LayerCounts;
using rebar_batch::WholeIn;

// Printed with exit code 2 when the arguments or the OUT name don't pass. It lists neither the
// stack kind nor --all, because RunRebarDrawing hands those on before it reads its own arguments.
const char* const kRebarUsage =
    "pelsar-batch: rebar-drawing takes IN OUT.dxf --kind beam --level L --frame F | --kind column --level L "
    "--column-line C | --kind footing --column-line C | --kind raft --zone Z [--scale N] [--dpi D] "
    "[--limit-state I] [--check bending|shear] [--options-flag 0|1] [--option BYTE=V]...\n";

// A value of -1 means "not given". Accepted values start at 0 for the level and at 1 for the
// others, so ReadRebarArgs can use the sign both to require an argument and to refuse one that
// belongs to another kind. For a footing, RunRebarDrawing later overwrites level and frame.
struct RebarArgs : rebar_batch::CommonRebarArgs {
  int kind = -1, level = -1, frame = -1, columnLine = -1, zone = -1;
};

// Reads key and value pairs after IN and OUT, then checks that the element arguments fit the kind.
// A key without a value, an unknown key or a value out of range makes it return false. When a key
// is repeated the last value holds, except --option, which accumulates.
bool ReadRebarArgs(const std::vector<std::string>& args, RebarArgs& a) {
  if (args.size() < 2) return false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return false;
    const std::string& k = args[i];
    const std::string& v = args[++i];
    bool ok = true;
    if (k == "--kind") {
      // An unknown word falls through to the beam kind below, but ok is already false, so the
      // function returns before that kind is used.
      ok = v == "beam" || v == "column" || v == "footing" || v == "raft";
      a.kind = v == "footing" ? DrawingFootingReinf
               : v == "column" ? DrawingColumnReinf
               : v == "raft"   ? DrawingRaftReinf
                               : DrawingBeamReinf;
    } else if (k == "--column-line") ok = WholeIn(v, 1, 100000, a.columnLine);
    else if (k == "--zone") ok = WholeIn(v, 1, 100000, a.zone);
    else if (k == "--level") ok = WholeIn(v, 0, 10000, a.level);
    else if (k == "--frame") ok = WholeIn(v, 1, 100000, a.frame);
    else {
      // An unknown key needs no branch of its own: ReadCommonRebarArg returns false for it just as
      // for a bad value, so known is not read here.
      bool known = false;
      ok = rebar_batch::ReadCommonRebarArg(k, v, a, known);
    }
    if (!ok) return false;
  }
  // A column or a footing is named by its column line, a raft by its slab
  // zone, a beam line by its frame.
  if (a.kind == DrawingRaftReinf) return a.zone >= 1 && a.frame < 0 && a.columnLine < 0;
  // A --level given with a footing is accepted and has no effect, since RunRebarDrawing sets the
  // level to 0 for this kind.
  if (a.kind == DrawingFootingReinf) return a.columnLine >= 1 && a.frame < 0 && a.zone < 0;
  if (a.kind == DrawingColumnReinf) return a.columnLine >= 1 && a.frame < 0 && a.level >= 0 && a.zone < 0;
  // What remains is the beam kind or no --kind at all; the test on kind refuses the latter, which
  // still holds -1.
  return a.kind >= 0 && a.level >= 0 && a.frame >= 1 && a.columnLine < 0 && a.zone < 0;
}

// Serves footings and beam lines. Columns word their own message in RunColumnRebarDrawing, and
// rafts are handed on before any call to this.
void PrintMissingElement(const RebarArgs& a) {
  if (a.kind == DrawingFootingReinf) {
    // The column line is counted from 1 and the table from 0. The argument may be as large as
    // 100000, so it is held against the table's capacity before indexing; beyond it the message
    // shows level 0.
    const int level = a.columnLine <= ColumnLineTable.Capacity() ? ColumnLineTable[a.columnLine - 1].lf : 0;
    std::fprintf(stderr, "Carpenteria armature nel plinto %d al livello %d (non presente)\n", a.columnLine, level);
  } else {
    std::fprintf(stderr, "Carpenteria armature nel telaio %d al livello %d (non presente)\n", a.frame, a.level);
  }
}

// What the footing drawing laid out: its bar records with their copies'
// stacking offsets, and its origins.
void PrintFootingLayout(const cDisArmPln& drawing) {
  // The bar shapes come from the current footing geometry, not from the drawing passed in, so this
  // must run while the footing just drawn is still the current one.
  const cGeoPln& g = *GeoPln;
  const FootingReinfRecord* record =
      g.columnLine >= 0 && g.columnLine < FootingReinfTable.Count() ? &FootingReinfTable[g.columnLine] : nullptr;
  const FootingBarRecord* bars = record ? FootingBars(*record) : nullptr;
  // The stored count is capped by the size of the vector, so a count larger than the shapes held
  // cannot index past the end. Without a bar record the loop is skipped and the origins line is
  // still printed.
  const int n = std::min<int>(g.barShapeCount, static_cast<int>(g.barShapes.size()));
  for (int i = 0; i < n && bars; ++i) {
    const FootingBarShape& shape = g.barShapes[static_cast<size_t>(i)];
    // A shape whose bar index lies outside the footing's record is passed over. The printed number
    // is that index plus 1, so several shapes of one bar repeat the same number.
    if (shape.bar < 0 || shape.bar >= record->barCount) continue;
    const FootingBarRecord& bar = bars[shape.bar];
    // Count and diameter come from the stored bar, the length from the laid-out shape. The label
    // is in code page 1252 and is converted because the output is UTF-8.
    const std::string label = Cp1252ToUtf8(cDisArmTrv::BarLabel(bar.count, bar.diameter, shape.length));
    std::printf("bar %d kind %s count %d diameter %d label %s offset %d\n", shape.bar + 1,
                FootingBarKindNames[bar.barKind & 3], bar.count, bar.diameter, label.c_str(), shape.stackOffset);
  }
  std::printf("origin primary %d %d secondary %d %d check %d %d\n", drawing.primaryOrigin.x, drawing.primaryOrigin.y,
              drawing.secondaryOrigin.x, drawing.secondaryOrigin.y, drawing.checkCentre.x, drawing.checkCentre.y);
}

// What the beam drawing laid out: its sections, stirrups and schedule.
void PrintBeamLayout(const cDisArmTrv& beams) {
  // The line's geometry is the current one, while the drawing passed in supplies just the schedule
  // offsets at the end.
  const cGeoTrv& line = *BeamLineGeometry;
  const std::vector<BeamSectionMark> marks = cDisArmTrv::Sections(line);
  for (size_t i = 0; i < marks.size(); ++i)
    std::printf("section %s span %d zone %d\n", cDisArmTrv::SectionLetter(static_cast<int>(i)).c_str(),
                marks[i].span + 1, marks[i].zone + 1);
  const BeamReinfRecord* record = line.ReinforcementRecord();
  // The stirrup zones are used only if the record holds at least as many zones as the line; a
  // shorter record leaves the pointer null and the stirrup lines are left out.
  const BeamStirrupZone* stirrups = record && record->zoneCount >= line.zoneCount ? BeamStirrups(*record) : nullptr;
  for (int s = 0; s < line.spanCount && stirrups; ++s) {
    const SpanStirrupPlan plan = cDisArmTrv::PlanSpanStirrups(line, s);
    for (int k = 0; k < 3; ++k) {
      // Zones lie three to a span, one span after another: s = 1 and k = 2 give index 5, printed
      // as span 2 zone 6.
      const BeamStirrupZone& z = stirrups[3 * s + k];
      // The count is the number of stations planned for the zone, whereas diameter and spacing are
      // the stored ones.
      std::printf("stirrups span %d zone %d count %d diameter %d spacing_mm %d\n", s + 1, 3 * s + k + 1,
                  static_cast<int>(plan.stations[k].size()), z.diameter, z.spacing);
    }
  }
  const BeamBarRun* runs = record ? BeamRuns(*record) : nullptr;
  for (int g = 0; g < line.barGroupCount && runs; ++g) {
    const BeamBarGroup& group = line.barGroups[static_cast<size_t>(g)];
    // Groups outside the schedule are skipped without renumbering, so the printed group numbers
    // can have gaps.
    if (!cDisArmTrv::InSchedule(group)) continue;
    // group.run points into the record's run array, so subtracting the array's start gives the
    // index: the fourth run is 3 past the start and prints as 4.
    const int run = static_cast<int>(group.run - runs) + 1;
    // On face 1 the bars are multiplied by the multiplicity, taken as at least 1: 4 bars with
    // multiplicity 2 make 8, and with multiplicity 0 they stay 4. Other faces keep the plain bar
    // count.
    const int count = group.run->face == 1 ? group.barCount * std::max<int>(group.multiplicity, 1) : group.barCount;
    const std::string label = Cp1252ToUtf8(cDisArmTrv::BarLabel(count, group.run->diameter, group.length));
    std::printf("bar run %d group %d label %s offset %d\n", run, g + 1, label.c_str(),
                g < static_cast<int>(beams.scheduleOffsets.size()) ? beams.scheduleOffsets[static_cast<size_t>(g)] : 0);
  }
}

// ---- --kind column: the storey of column line `columnLine` ending at `level` ----

std::string DiameterList(uint32_t set) {
  // Bit n of the set stands for diameter 6 + 2n. With bits 1 and 4 set (0x12) the text is "8,14";
  // an empty set gives "-".
  std::string text;
  for (int bit = 0; bit < 32; ++bit)
    if (set & (1u << bit)) text += (text.empty() ? "" : ",") + std::to_string(6 + 2 * bit);
  return text.empty() ? "-" : text;
}

// Needs the project already open. Returns 0 when the file is written, 1 when the storey is missing
// and 2 when the file cannot be opened or closed.
int RunColumnRebarDrawing(const std::string& out, const RebarArgs& a) {
  // Must come before the drawing is created, so that it is built with the requested options and
  // limit state.
  rebar_batch::ApplyCommonRebarArgs(a.kind, a);
  // Shared by the range test, the creation test and the placing, so all three give the same
  // message and exit code 1.
  auto missing = [&]() {
    std::fprintf(stderr, "Carpenteria armature nel pilastro %d:  liv. %d (non presente)\n", a.columnLine, a.level);
    return 1;
  };
  // Levels count from 0 and column lines from 1, hence >= against one limit and > against the
  // other.
  if (a.level >= Dimensions.nl || a.columnLine > Dimensions.nc) return missing();
  cDrawing::SheetSize size;
  // Dots per inch become dots per millimetre: 300 dpi gives about 11.81.
  const double resolution = a.dpi / 25.4;
  // Destroyed through its own class.
  struct Owned {
    cDrawing* d;
    // Runs on each way out of the function, early returns included. The column pointer below
    // merely borrows the drawing and must not be used to delete it.
    ~Owned() { DestroyRebarSheetDrawing(DrawingColumnReinf, d); }
  } drawing{CreateRebarSheetDrawing(a.kind, a.level, a.columnLine, a.scale, resolution,
                                    static_cast<uint8_t>(a.optionsFlag), size)};
  // The cast is unchecked and rests on the kind passed to CreateRebarSheetDrawing being the column
  // kind.
  auto* column = static_cast<cDisArmPil*>(drawing.d);
  if (!column || column->elementMissing || !column->Stack()) return missing();
  std::printf("drawing kind %d width %d height %d origin %d %d extents %d %d %d %d\n", a.kind, size.width, size.height,
              size.origin.x, size.origin.y, column->extents[0], column->extents[1], column->extents[2],
              column->extents[3]);
  cDxfWriter writer("", "", column->extents[0], column->extents[1], 0, column->extents[2], column->extents[3], 0);
  if (!writer.OpenDxfFile(out, a.kind)) {
    PrintCannotWrite(out);
    return 2;
  }
  MeasuringCanvas measure;
  // Placing fills the writer with entities, so the counts per layer can only be taken after it.
  if (!PlaceRebarSheetDrawing(a.kind, column, a.level, a.columnLine, &measure, &writer, 0, 0)) return missing();
  const std::map<std::string, int> counts = LayerCounts(writer);
  // Walks the layers defined for the kind rather than the counts, so a layer without entities is
  // still listed, with 0.
  for (const DxfLayer& layer : DxfLayerSet(a.kind)) {
    const auto it = counts.find(layer.name);
    std::printf("layer %s entities %d\n", layer.name, it == counts.end() ? 0 : it->second);
  }
  std::vector<ColumnScheduleRow> bars, stirrups;
  column->ScheduleRows(bars, stirrups);
  for (const ColumnScheduleRow& r : bars) {
    // The label's last character is dropped, leaving the mark's letters.
    std::string letters = r.label.substr(0, r.label.size() - 1);
    // A row without a positive length is reported as bars from below, with no start, length or
    // total.
    if (r.length <= 0)
      std::printf("mark %s bars %d diameter %d from_below\n", letters.c_str(), r.count, r.diameter);
    else
      std::printf("mark %s bars %d diameter %d start_cm %d length_cm %d total_cm %lld\n", letters.c_str(), r.count,
                  r.diameter, r.start / 10, r.length / 10, static_cast<long long>(ScheduleRowTotalCm(r)));
  }
  // Lengths are divided by 10 in whole numbers, so the remainder is cut off: 1258 prints as 125
  // cm.
  for (const ColumnScheduleRow& r : stirrups)
    std::printf("stirrups symbol %d count %d diameter %d length_cm %d total_cm %lld\n", r.symbol, r.count, r.diameter,
                r.length / 10, static_cast<long long>(ScheduleRowTotalCm(r)));
  if (column->stirrupsShown)
    for (const std::string& note : column->StirrupNotes()) std::printf("note %s\n", Cp1252ToUtf8(note).c_str());
  // Both lines carry the same word, so their order tells them apart: foot first, then head.
  std::printf("diameters %s\n", DiameterList(column->footDiameters).c_str());
  std::printf("diameters %s\n", DiameterList(column->headDiameters).c_str());
  // Closing can still fail after the report is on stdout, so a caller must go by the exit code and
  // not by the printed lines.
  if (!writer.CloseDxfFile()) {
    PrintCannotWrite(out);
    return 2;
  }
  return 0;
}

// Entry of the command: routes --all, stack, column and raft to their own functions and draws beam
// lines and footings itself. Those two go through option setting, creation, opening the writer,
// placing, the report and closing, in that order. Returns 0 on success, 1 for a missing element, 2
// for bad arguments or a file that cannot be read or written.
int RunRebarDrawing(const std::vector<std::string>& args) {
  // These two tests must precede ReadRebarArgs: --all takes a directory that need not end in .dxf,
  // and "stack" is not a kind ReadRebarArgs accepts.
  if (IsAllRebarDrawing(args)) return RunAllRebarDrawings(args);
  if (IsStackRebarDrawing(args)) return RunStackRebarDrawing(args);
  RebarArgs a;
  // The name must be longer than its extension, so ".dxf" alone is refused, and so is mixed case
  // such as "a.Dxf".
  const bool outOk = args.size() >= 2 && args[1].size() > 4 &&
                     (args[1].compare(args[1].size() - 4, 4, ".dxf") == 0 ||
                      args[1].compare(args[1].size() - 4, 4, ".DXF") == 0);
  if (!ReadRebarArgs(args, a) || !outOk) {
    std::fputs(kRebarUsage, stderr);
    return 2;
  }
  if (!OpenProject(args[0])) return 2;
  if (a.kind == DrawingColumnReinf) return RunColumnRebarDrawing(args[1], a);
  if (a.kind == DrawingRaftReinf) return RunRaftRebarDrawing(args[1], a.zone, a);
  const bool footing = a.kind == DrawingFootingReinf;
  // An element the building does not have (or not yet: the frames come
  // with the model) is nothing to draw, as for every other kind.
  if (footing) {
    if (a.columnLine > Dimensions.nc) {
      PrintMissingElement(a);
      return 1;
    }
    // From here on the footing's column line travels in frame, so the create and place calls below
    // serve both kinds with the same arguments.
    a.level = 0;
    a.frame = a.columnLine;
  } else if (a.level >= Dimensions.nl || a.frame > Dimensions.nt) {
    PrintMissingElement(a);
    return 1;
  }
  // Done after the element is known to be in range and before creation, which reads the settings.
  rebar_batch::ApplyCommonRebarArgs(a.kind, a);

  cDrawing::SheetSize size;
  const double resolution = a.dpi / 25.4;
  // Destroyed through its own class.
  struct Owned {
    int kind;
    cDrawing* d;
    ~Owned() { DestroyRebarSheetDrawing(kind, d); }
  } drawing{a.kind, CreateRebarSheetDrawing(a.kind, a.level, a.frame, a.scale, resolution,
                                            static_cast<uint8_t>(a.optionsFlag), size)};
  // cDisArm is the base that footing and beam drawings share; the layout printers at the end cast
  // back to the exact class by kind.
  auto* beams = static_cast<cDisArm*>(drawing.d);
  if (!beams || beams->elementMissing) {
    PrintMissingElement(a);
    return 1;
  }
  std::printf("drawing kind %d width %d height %d origin %d %d extents %d %d %d %d\n", a.kind, size.width, size.height,
              size.origin.x, size.origin.y, beams->extents[0], beams->extents[1], beams->extents[2],
              beams->extents[3]);
  // The corners as the file holds them (a footing's y turned upwards).
  double lo[2], hi[2];
  // The point {0, 0} matches the position given to PlaceRebarSheetDrawing below; if one changes,
  // the other must too, or the header's extents no longer fit the entities.
  beams->DxfExtents({0, 0}, lo, hi);
  cDxfWriter writer("", "", lo[0], lo[1], 0, hi[0], hi[1], 0);
  if (!writer.OpenDxfFile(args[1], a.kind)) {
    PrintCannotWrite(args[1]);
    return 2;
  }
  MeasuringCanvas measure;
  if (!PlaceRebarSheetDrawing(a.kind, beams, a.level, a.frame, &measure, &writer, 0, 0)) {
    PrintMissingElement(a);
    return 1;
  }
  const std::map<std::string, int> counts = LayerCounts(writer);
  for (const DxfLayer& layer : DxfLayerSet(a.kind)) {
    const auto it = counts.find(layer.name);
    std::printf("layer %s entities %d\n", layer.name, it == counts.end() ? 0 : it->second);
  }
  if (footing)
    PrintFootingLayout(*static_cast<const cDisArmPln*>(drawing.d));
  else
    PrintBeamLayout(*static_cast<const cDisArmTrv*>(drawing.d));
  if (!writer.CloseDxfFile()) {
    PrintCannotWrite(args[1]);
    return 2;
  }
  return 0;
}

}  // namespace

// Writes into global tables, so the changes outlast the call and affect whatever is drawn next in
// the same process. Call it after the project is open and before the drawing is created.
void rebar_batch::ApplyCommonRebarArgs(int kind, const CommonRebarArgs& a) {
  int16_t* row = DrawingOptionsTable.row[kind];
  // --option addresses single bytes of a row of 16-bit values, so byte numbers 2n and 2n + 1
  // together form row[n].
  uint8_t* bytes = reinterpret_cast<uint8_t*>(row);
  for (const auto& [byte, value] : a.options) bytes[byte] = static_cast<uint8_t>(value);
  // Comes after the option bytes, so --check wins over --option 34 and 35, the two bytes of
  // row[17]. A negative check or limit state means not given and leaves the stored value.
  if (a.check >= 0) row[17] = static_cast<int16_t>(a.check);
  if (a.limitState >= 0) Flux.limitState = a.limitState;
}

static BatchCommand rebarDrawingCommand(
    "rebar-drawing",
    "rebar-drawing IN OUT.dxf --kind beam --level L --frame F | --kind column --level L --column-line C | "
    "--kind footing --column-line C | --kind raft --zone Z [--scale N] [--dpi D] [--limit-state I] "
    "[--check bending|shear] [--options-flag 0|1] [--option BYTE=V]...  one reinforcement drawing into a DXF file; "
    "--kind stack --column-line C [--direction 0|1] for a column stack; --kind raft --zone Z for a raft field; "
    "IN OUTDIR --all [--kind K] every drawing of a kind, or of every kind, into OUTDIR",
    RunRebarDrawing);
