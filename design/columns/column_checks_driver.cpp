// The re-check of every column stack.
#include <algorithm>

#include "design/columns/column_checks.h"
#include "design/columns/column_stack.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"

void CheckAllColumns(ColumnStackCheckObserver* observer) {
  cGeoPil* g = GeoPil;
  if (!g) return;
  WallSlidingSummary = WallSlidingSummaryRecord{};
  const int lines = std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()));
  ProgressStep(-lines);
  for (int line = 0; line < lines; ++line) {
    if (g->BuildColumnStack(line)) {
      g->CheckReinforcement();
      if (observer) observer->StackChecked(*g);
    }
    ProgressStep(1);
  }
  Flux.SelectColumnStackAtLevel(Flux.level == 0 ? 1 : Flux.level, Flux.columnLine, false);
}
