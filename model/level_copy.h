// The copy of one level's columns, beams and slab fields onto other levels
// (the "Copia livello" window). Whole records are copied, so an item that is
// absent at the source level becomes absent at the destination.
#pragma once

#include "model/fields.h"

// What the copy is asked to do: the source level (0-based) and four
// selections: destination levels (0-based), column lines, spans and slab
// zones (1-based).
struct LevelCopySelection {
  int source = 0;
  const LevelRangeList* levels = nullptr;
  const LevelRangeList* columnLines = nullptr;
  const LevelRangeList* spans = nullptr;
  const LevelRangeList* slabZones = nullptr;
};

struct LevelCopyResult {
  int copied = 0;   // records written (destination level x selected item)
  int changed = 0;  // of those, records that differed before
};

// Copies, for every level in the destination selection other than the
// source, the column record of every selected column line, the beam record of
// every selected span and the slab field of every selected slab zone from the
// source level. A source outside the levels, or a null selection, copies
// nothing. Reports nothing to the hub.
LevelCopyResult CopyLevelItems(const LevelCopySelection& selection);

// The copy as the window runs it: CopyLevelItems, then, when a record
// changed, the structure is invalidated, the model's message list starts
// empty and the model flag takes the result of the data check. When nothing
// changed (an empty selection, or records already equal) the building, its
// derived data and its messages stay as they were.
LevelCopyResult RunLevelCopy(const LevelCopySelection& selection);
