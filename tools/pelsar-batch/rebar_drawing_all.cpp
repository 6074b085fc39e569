// pelsar-batch rebar-drawing IN OUTDIR --all [--kind K]: every reinforcement
// drawing of one kind, or of every kind, each into a DXF file of its own in
// OUTDIR, the project opened once. An element the building does not have (a
// frame without beams at a level, a column line without a footing) is
// skipped.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "design/base/design_run.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/records/dimensions.h"
#include "platform/canvas.h"
#include "rebardrawing/beams/beam_rebar_drawing.h"
#include "rebardrawing/columns/column_rebar_drawing.h"
#include "rebardrawing/footings/footing_rebar_drawing.h"
#include "rebardrawing/rafts/raft_rebar_drawing.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "rebardrawing/stacks/stack_rebar_drawing.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/rebar_drawing_common.h"

namespace rebar_all {

const char* const kAllUsage =
    "pelsar-batch: rebar-drawing takes IN OUTDIR --all [--kind beam|column|stack|footing|raft] [--scale N] "
    "[--dpi D] [--limit-state I] [--check bending|shear] [--options-flag 0|1] [--option BYTE=V (with --kind)]...\n";

struct AllKind {
  const char* name;
  int kind;
};
// The kinds in the order they are drawn.
const AllKind kAllKinds[] = {{"beam", DrawingBeamReinf},
                             {"column", DrawingColumnReinf},
                             {"stack", DrawingStackReinf},
                             {"footing", DrawingFootingReinf},
                             {"raft", DrawingRaftReinf}};

struct AllArgs : rebar_batch::CommonRebarArgs {
  int kind = -1;  // -1: every kind
};

bool ReadAllArgs(const std::vector<std::string>& args, AllArgs& a) {
  if (args.size() < 3) return false;
  bool all = false;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& k = args[i];
    if (k == "--all") {
      if (all) return false;
      all = true;
      continue;
    }
    if (i + 1 >= args.size()) return false;
    const std::string& v = args[++i];
    bool ok = false;
    if (k == "--kind") {
      if (a.kind >= 0) return false;
      for (const AllKind& kind : kAllKinds)
        if (v == kind.name) {
          a.kind = kind.kind;
          ok = true;
        }
    } else {
      bool known = false;
      ok = rebar_batch::ReadCommonRebarArg(k, v, a, known);
    }
    if (!ok) return false;
  }
  // The option bytes mean something else in each kind's options: they go
  // with one kind only.
  return all && (a.kind >= 0 || a.options.empty());
}

// The elements of a kind that may have a drawing, as (level, element).
std::vector<std::pair<int, int>> Candidates(int kind) {
  std::vector<std::pair<int, int>> list;
  const int levels = Dimensions.nl, frames = Dimensions.nt, lines = Dimensions.nc, zones = Dimensions.ns;
  switch (kind) {
    case DrawingBeamReinf:
      for (int l = 0; l < levels; ++l)
        for (int f = 1; f <= frames; ++f) list.emplace_back(l, f);
      break;
    case DrawingColumnReinf:
      for (int l = 0; l < levels; ++l)
        for (int c = 1; c <= lines; ++c) list.emplace_back(l, c);
      break;
    case DrawingStackReinf:
    case DrawingFootingReinf:
      for (int c = 1; c <= lines; ++c) list.emplace_back(0, c);
      break;
    case DrawingRaftReinf:
      for (int z = 1; z <= zones; ++z) list.emplace_back(0, z);
      break;
    default:
      break;
  }
  return list;
}

std::string FileName(int kind, const char* name, int level, int element) {
  const char* letter = kind == DrawingRaftReinf ? "Z" : kind == DrawingBeamReinf ? "F" : "C";
  std::string text = name;
  if (kind == DrawingBeamReinf || kind == DrawingColumnReinf) text += "-L" + std::to_string(level);
  return text + "-" + letter + std::to_string(element) + ".dxf";
}

// Whether the sheet drawing found its element.
bool Found(int kind, cDrawing* drawing) {
  if (!drawing) return false;
  switch (kind) {
    case DrawingBeamReinf: return !static_cast<cDisArmTrv*>(drawing)->elementMissing;
    case DrawingColumnReinf: {
      auto* column = static_cast<cDisArmPil*>(drawing);
      return !column->elementMissing && column->Stack();
    }
    case DrawingStackReinf: return !static_cast<cDisArmPls*>(drawing)->elementMissing;
    case DrawingFootingReinf: return !static_cast<cDisArmPln*>(drawing)->elementMissing;
    case DrawingRaftReinf: return !static_cast<cDisArmPlt*>(drawing)->elementMissing;
    default: return false;
  }
}

// The caption of an element that is not there, as the single drawing says it.
void PrintMissing(int kind, int level, int element) {
  switch (kind) {
    case DrawingBeamReinf:
      std::fprintf(stderr, "Carpenteria armature nel telaio %d al livello %d (non presente)\n", element, level);
      break;
    case DrawingColumnReinf:
      std::fprintf(stderr, "Carpenteria armature nel pilastro %d:  liv. %d (non presente)\n", element, level);
      break;
    case DrawingStackReinf:
      std::fprintf(stderr, "Carpenteria armature nella pilastrata %d (non disponibile)\n", element);
      break;
    case DrawingFootingReinf:
      std::fprintf(stderr, "Carpenteria armature nel plinto %d al livello %d (non presente)\n", element, level);
      break;
    default:
      std::fprintf(stderr, "Carpenteria armature nella platea %d (non presente)\n", element);
      break;
  }
}

enum DrawOutcome { Drawn, Missing, NotWritten };

// One element's drawing into `path`: made, placed into the writer and
// written; the entities written go to `entities`.
DrawOutcome DrawOne(int kind, int level, int element, const AllArgs& a, const std::string& path, int& entities) {
  cDrawing::SheetSize size;
  struct Owned {
    int kind;
    cDrawing* d;
    ~Owned() {
      if (d) DestroyRebarSheetDrawing(kind, d);
    }
  } drawing{kind, nullptr};
  // The stack keeps its own view direction; its line is made current first,
  // as the single stack drawing does.
  if (kind == DrawingStackReinf && !SelectRebarSheetElement(kind, 0, element)) return Missing;
  drawing.d = CreateRebarSheetDrawing(kind, level, element, a.scale, a.dpi / 25.4,
                                      static_cast<uint8_t>(a.optionsFlag), size);
  if (!Found(kind, drawing.d)) return Missing;
  const int32_t* e = drawing.d->extents;
  cDxfWriter writer("", "", e[0], e[1], 0, e[2], e[3], 0);
  if (!writer.OpenDxfFile(path, kind)) return NotWritten;
  MeasuringCanvas measure;
  if (!PlaceRebarSheetDrawing(kind, drawing.d, level, element, &measure, &writer, 0, 0)) return Missing;
  entities = 0;
  const std::vector<std::string>& lines = writer.EntityLines();
  for (size_t i = 0; i < lines.size(); i += 2)
    if (lines[i] == "  0") ++entities;
  if (!writer.CloseDxfFile()) return NotWritten;
  return Drawn;
}

}  // namespace rebar_all

using namespace rebar_all;

bool IsAllRebarDrawing(const std::vector<std::string>& args) {
  for (size_t i = 2; i < args.size(); ++i)
    if (args[i] == "--all") return true;
  return false;
}

int RunAllRebarDrawings(const std::vector<std::string>& args) {
  AllArgs a;
  if (!ReadAllArgs(args, a)) {
    std::fputs(kAllUsage, stderr);
    return 2;
  }
  const std::string& folder = args[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) {
    PrintCannotWrite(folder);
    return 2;
  }
  if (!OpenProject(args[0])) return 2;
  // Neither the results nor the bars change while the drawings are made:
  // the envelopes and what the column checks take from the beams' bars are
  // made once for all of them.
  const DesignRunScope run;
  const std::string prefix = folder.back() == '/' ? folder : folder + "/";
  int drawn = 0;
  // The kinds that drew nothing, with the element their caption names.
  struct Empty {
    int kind, level, element;
  };
  std::vector<Empty> empty;
  for (const AllKind& k : kAllKinds) {
    if (a.kind >= 0 && k.kind != a.kind) continue;
    rebar_batch::ApplyCommonRebarArgs(k.kind, a);
    const std::vector<std::pair<int, int>> candidates = Candidates(k.kind);
    int files = 0;
    for (const auto& [level, element] : candidates) {
      const std::string name = FileName(k.kind, k.name, level, element);
      int entities = 0;
      const DrawOutcome outcome = DrawOne(k.kind, level, element, a, prefix + name, entities);
      if (outcome == NotWritten) {
        PrintCannotWrite(prefix + name);
        return 2;
      }
      if (outcome == Missing) continue;
      ++files;
      std::printf("file %s kind %s level %d element %d entities %d\n", name.c_str(), k.name, level, element,
                  entities);
    }
    std::printf("kind %s files %d skipped %d\n", k.name, files, static_cast<int>(candidates.size()) - files);
    if (files == 0)
      empty.push_back({k.kind, candidates.empty() ? 0 : candidates[0].first,
                       candidates.empty() ? 1 : candidates[0].second});
    drawn += files;
  }
  // Nothing drawn at all: each kind asked says so with the caption of its
  // first element.
  if (drawn == 0)
    for (const Empty& e : empty) PrintMissing(e.kind, e.level, e.element);
  return drawn > 0 ? 0 : 1;
}
