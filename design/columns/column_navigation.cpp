// The moves of the column views from stack to stack and level to level.
#include <algorithm>

#include "design/columns/column_stack.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"

namespace {

// A negative level count becomes 0, so the level loops below do not run and the moves return
// false.
int Levels() { return std::max(0, static_cast<int>(Dimensions.nl)); }

// The 0-based line after (step 1) or before (step -1) `line`, wrapping.
int StepLine(int line, int step, int n) {
  if (step > 0) return line + 1 >= n ? 0 : line + 1;
  return line >= 1 && line < n + 1 ? line - 1 : n - 1;
}

}  // namespace

bool cGeoPil::StepStack(int step) {
  const int n = ColumnLinesInUse();
  for (int i = 0; i < n; ++i)
    if (Flux.SelectColumnWithBars(StepLine(columnLine, step, n) + 1)) return true;
  return false;
}

// Tries the other lines at the current level first; n wrapping steps end on the starting line, and
// only then does the level move.
bool cGeoPil::StepColumn(int step) {
  const int n = ColumnLinesInUse(), levels = Levels();
  int level = currentLevel;
  for (int l = 0; l < levels; ++l) {
    int line = columnLine;
    for (int i = 0; i < n; ++i) {
      line = StepLine(line, step, n);
      if (Flux.SelectColumnStackAtLevel(level, line + 1, true)) return true;
    }
    // Over levels 1 .. last.
    level += step;
    // With 4 levels, stepping up from 3 gives 1 and stepping down from 1 gives 3; level 0 is
    // passed over.
    if (level >= levels) level = 1;
    if (level < 1) level = levels - 1;
    currentLevel = static_cast<int16_t>(level);
  }
  return false;
}

// Keeps the line and moves the level first, so the starting level is tried last, before going on
// to the next line.
bool cGeoPil::StepLevel(int step) {
  const int n = ColumnLinesInUse(), levels = Levels();
  int line = columnLine;
  for (int c = 0; c < n; ++c) {
    for (int l = 0; l < levels; ++l) {
      // Over levels 0 .. last.
      int level = currentLevel + step;
      if (level >= levels) level = 0;
      if (level < 0) level = levels - 1;
      // Stored before the selection, because the next pass steps on from currentLevel.
      currentLevel = static_cast<int16_t>(level);
      if (Flux.SelectColumnStackAtLevel(level, line + 1, true)) return true;
    }
    line = StepLine(line, step, n);
  }
  return false;
}

bool cGeoPil::SelectNextStack() { return StepStack(1); }
bool cGeoPil::SelectPreviousStack() { return StepStack(-1); }
bool cGeoPil::SelectNextColumn() { return StepColumn(1); }
bool cGeoPil::SelectPreviousColumn() { return StepColumn(-1); }
bool cGeoPil::SelectNextLevel() { return StepLevel(1); }
bool cGeoPil::SelectPreviousLevel() { return StepLevel(-1); }
