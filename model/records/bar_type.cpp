/*
 * Keeps the table of bar steels and its defaults, and inserts and deletes steels while keeping the
 * references to them in step. Positions are 1-based, references 0-based, and Dimensions.na is the
 * count. Both edits then move the selection in Flux and ask the grid to reload.
 */
#include "model/records/bar_type.h"

#include <algorithm>

#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/ui.h"

RecordTable<BarTypeRecord> BarTypeTable;

// Fields in file order: nome, ts, ta, dr, la, gl, gs, gmb, me, reserved.
const BarTypeRecord kDefaultBarTypes[kDefaultBarTypeCount] = {
    {"FeB22K", 2200, 1200, 240, 40, 9, 6, 225, 2100, {}},
    {"FeB32K", 3200, 1600, 230, 60, 9, 6, 225, 2100, {}},
    {"FeB38Knc", 3800, 1900, 140, 30, 0, 6, 100, 2100, {}},
    {"FeB38K", 3800, 2200, 140, 30, 0, 6, 100, 2100, {}},
    {"FeB44K", 4400, 2600, 120, 40, 0, 6, 100, 2100, {}},
    {"B450A", 4500, 2600, 25, 40, 0, 6, 100, 2100, {}},
    {"B450C", 4500, 2600, 75, 40, 0, 6, 100, 2100, {}},
};

const BarTypeRecord kDefaultBarTypeTemplate = {"FeB22K", 2200, 1200, 240, 40, 9, 6, 225, 2100, {}};

bool InsertBarType(int position, const BarTypeRecord* record) {
  int16_t& count = Dimensions.na;
  if (!record || position < 1 || position > count + 1) return false;
  const BarTypeRecord copy = *record;  // the record may live in the table itself
  if (!OpenTableSlot(BarTypeTable, count, position)) return false;
  if (position < count) {
    // References are 0-based: the steel that sat at `position` was index position - 1.
    ShiftSpecBarTypes(position - 1, +1);
  }
  BarTypeTable[position - 1] = copy;
  Flux.barType = position;
  PostFormCommand("grBat", FormCommandReload);
  return true;
}

bool DeleteBarType(int position, BarTypeRecord* out) {
  int16_t& count = Dimensions.na;
  if (position < 1 || position > count || position > BarTypeTable.Capacity()) return false;
  // The record is handed out before the refusals below, so a filled out does not mean that the
  // steel was deleted.
  if (out) *out = BarTypeTable[position - 1];
  if (count <= 1) return false;
  if (SpecsUseBarType(position - 1)) {
    UI().MessageBox("Il tipo di ferro \xE8 usato per le armature.", "", IconNone, ButtonsOk);
    return false;
  }
  CloseTableSlot(BarTypeTable, count, position);
  // References start moving at index position, one past the deleted steel, which no spec uses:
  // deleting position 3 removes index 2, and reference 3 becomes 2.
  ShiftSpecBarTypes(position, -1);
  // Selects the steel before the deleted one, but at least the first: 5 gives 4, while 2 and 1
  // give 1.
  Flux.barType = position < 3 ? 1 : position - 1;
  PostFormCommand("grBat", FormCommandReload);
  return true;
}

// A reference outside the filled part of the table, negative ones included, gets 10.
int StirrupHookOfSteel(int reference) {
  const int count = std::min<int>(Dimensions.na, BarTypeTable.Capacity());
  return reference >= 0 && reference < count ? BarTypeTable[reference].gs : 10;
}
