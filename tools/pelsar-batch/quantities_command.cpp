// pelsar-batch quantities IN: the bill of quantities of a project with the bars it stores.
#include <cstdio>
#include <string>
#include <vector>

#include "design/quantities/quantities.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tools/pelsar-batch/commands.h"

namespace {

const char* const kClassNames[kQuantityClassCount] = {"beam_bars",       "beam_stirrups", "column_bars",
                                                      "column_stirrups", "raft_bars",     "raft_meshes"};

void PrintFigures(std::FILE* out, double slab, double formwork, double concrete, const double steel[6], double total) {
  std::fprintf(out,
               " slab_m2 %.2f formwork_m2 %.2f concrete_m3 %.3f beam_bars_qt %.4f beam_stirrups_qt %.4f "
               "column_bars_qt %.4f column_stirrups_qt %.4f raft_bars_qt %.4f raft_meshes_qt %.4f steel_qt %.4f\n",
               slab, formwork, concrete, steel[0], steel[1], steel[2], steel[3], steel[4], steel[5], total);
}

// Prints the totals, one line per level (top level first) with the same
// keys, one line per level, class and listed diameter with its bar length,
// and a note for each stirrup zone the bill could not count.
void PrintQuantities(std::FILE* out, const cConsuntivo& q) {
  const double totals[6] = {q.beamBars, q.beamStirrups, q.columnBars, q.columnStirrups, q.raftBars, q.raftMeshes};
  std::fprintf(out, "total");
  PrintFigures(out, q.slabArea, q.formwork, q.concrete, totals, q.totalSteel);
  for (int l = static_cast<int>(q.levels.size()) - 1; l >= 0; --l) {
    const LevelQuantities& v = q.levels[static_cast<size_t>(l)];
    const double steel[6] = {v.beamBars, v.beamStirrups, v.columnBars, v.columnStirrups, v.raftBars, v.raftMeshes};
    double sum = 0;
    for (double s : steel) sum += s;
    std::fprintf(out, "level %d", l);
    PrintFigures(out, v.slabArea, v.beamFormwork + v.columnFormwork, v.beamConcrete + v.columnConcrete + v.raftConcrete,
                 steel, sum);
  }
  for (int l = static_cast<int>(q.levels.size()) - 1; l >= 0; --l) {
    const LevelQuantities& v = q.levels[static_cast<size_t>(l)];
    for (int c = 0; c < kQuantityClassCount; ++c)
      for (int k : q.diameters) {
        const double length = v.Length(c, k);
        if (length != 0)
          std::fprintf(out, "level %d class %s diam_mm %d length_cm %.1f\n", l, kClassNames[c], 2 * k, length);
      }
  }
  for (const std::string& note : q.notes) std::fprintf(out, "note %s\n", note.c_str());
}

// 0 with the bill printed; 1 when nothing is designed (the reason printed) or
// the model or the analysis fails; 2 when IN cannot be read.
int RunQuantities(const std::vector<std::string>& args) {
  if (WrongArgs("quantities", args.size(), 1)) return 2;
  const int opened = OpenAnalysed(args[0]);
  if (opened != 0) return opened;
  cConsuntivo q;
  if (!q.ComputeQuantities()) {
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(LoadResString(29743)).c_str());
    return 1;
  }
  PrintQuantities(stdout, q);
  return 0;
}

}  // namespace

static BatchCommand quantitiesCommand("quantities", "quantities IN  the bill of quantities of the stored bars: totals, levels, bar lengths per diameter",
                                      RunQuantities);
