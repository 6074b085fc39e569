// The re-check of every column stack.
#include <algorithm>

#include "design/base/design_run.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_stack.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/section_type.h"

namespace {

// A column whose section is below 51 mm both ways is no storey of its stack:
// it is neither designed nor checked. Named in the columns' messages.
enum { kMsgColumnLeftOut = 29660 };

}  // namespace

int NameColumnsLeftOut(int line) {
  if (line < 0 || line >= std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()) ||
      line >= LevelColumnTable.RowCapacity())
    return 0;
  const int levels = std::min<int>(Dimensions.nl, LevelColumnTable.Levels());
  int named = 0;
  for (int L = std::max(1, ColumnLineTable[line].lf + 1); L < levels; ++L) {
    const SectionTypeRecord* sec = ColumnSectionType(LevelColumnTable.At(L, line).sezione);
    if (!sec || LevelColumnTable.At(L, line).sezione <= 0 || sec->b >= 51 || sec->h >= 51) continue;
    AddCheckMessage(FormatResStringIIII(kMsgColumnLeftOut, line + 1, L, sec->b, sec->h), MessageObjectColumn,
                    static_cast<int16_t>(line + 1), static_cast<int16_t>(L));
    ++named;
  }
  return named;
}

void CheckAllColumns(ColumnStackCheckObserver* observer) {
  cGeoPil* g = GeoPil;
  if (!g) return;
  WallSlidingSummary = WallSlidingSummaryRecord{};
  const int lines = std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()));
  ProgressStep(-lines);
  const DesignRunScope run;
  for (int line = 0; line < lines; ++line) {
    NameColumnsLeftOut(line);
    if (g->BuildColumnStack(line)) {
      g->CheckReinforcement();
      if (observer) observer->StackChecked(*g);
    }
    ProgressStep(1);
  }
  Flux.SelectColumnStackAtLevel(Flux.level == 0 ? 1 : Flux.level, Flux.columnLine, false);
}
