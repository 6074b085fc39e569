// Where the elements of the generated frame stand, for the tests that read
// the forces or the hinges of one member.
#pragma once

#include "analysis/frame/telaio3d.h"
#include "model/records/dimensions.h"

// The column element of a column line's storey (0-based): the one whose
// upper node is the line's node at the storey's top level; -1 when none.
inline int ColumnElementOf(int line, int storey) {
  const cTelaio3d& t = *Telaio3d;
  const int upper = (storey + 1) * Dimensions.nc + line;
  for (int i = 0; i < t.columnCount; ++i)
    if (t.columns[i].node2 == upper) return i;
  return -1;
}
