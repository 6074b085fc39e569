// The moves of the column views from stack to stack and level to level.
#include <algorithm>

#include "design/columns/column_stack.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"

namespace {

int Lines() { return std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())); }
int Levels() { return std::max(0, static_cast<int>(Dimensions.nl)); }

// 1-based line after (before) the 0-based `line`, wrapping.
int NextLine(int line, int n) { return line + 2 > n ? 1 : line + 2; }
int PreviousLine(int line, int n) { return line >= 1 && line <= n ? line : n; }

}  // namespace

bool cGeoPil::SelectNextStack() {
  const int n = Lines();
  for (int i = 0; i < n; ++i)
    if (Flux.SelectColumnWithBars(NextLine(columnLine, n))) return true;
  return false;
}

bool cGeoPil::SelectPreviousStack() {
  const int n = Lines();
  for (int i = 0; i < n; ++i)
    if (Flux.SelectColumnWithBars(PreviousLine(columnLine, n))) return true;
  return false;
}

bool cGeoPil::SelectNextColumn() {
  const int n = Lines(), levels = Levels();
  int level = currentLevel;
  for (int l = 0; l < levels; ++l) {
    int line = columnLine;
    for (int i = 0; i < n; ++i) {
      line = NextLine(line, n) - 1;
      if (Flux.SelectColumnStackAtLevel(level, line + 1, true)) return true;
    }
    level = level + 1 >= levels ? 1 : level + 1;
    currentLevel = static_cast<int16_t>(level);
  }
  return false;
}

bool cGeoPil::SelectPreviousColumn() {
  const int n = Lines(), levels = Levels();
  int level = currentLevel;
  for (int l = 0; l < levels; ++l) {
    int line = columnLine;
    for (int i = 0; i < n; ++i) {
      line = PreviousLine(line, n) - 1;
      if (Flux.SelectColumnStackAtLevel(level, line + 1, true)) return true;
    }
    level = level - 1 < 1 ? levels - 1 : level - 1;
    currentLevel = static_cast<int16_t>(level);
  }
  return false;
}

bool cGeoPil::SelectNextLevel() {
  const int n = Lines(), levels = Levels();
  int line = columnLine;
  for (int c = 0; c < n; ++c) {
    for (int l = 0; l < levels; ++l) {
      const int level = currentLevel + 1 >= levels ? 0 : currentLevel + 1;
      currentLevel = static_cast<int16_t>(level);
      if (Flux.SelectColumnStackAtLevel(level, line + 1, true)) return true;
    }
    line = NextLine(line, n) - 1;
  }
  return false;
}

bool cGeoPil::SelectPreviousLevel() {
  const int n = Lines(), levels = Levels();
  int line = columnLine;
  for (int c = 0; c < n; ++c) {
    for (int l = 0; l < levels; ++l) {
      const int level = currentLevel - 1 < 0 ? levels - 1 : currentLevel - 1;
      currentLevel = static_cast<int16_t>(level);
      if (Flux.SelectColumnStackAtLevel(level, line + 1, true)) return true;
    }
    line = PreviousLine(line, n) - 1;
  }
  return false;
}
