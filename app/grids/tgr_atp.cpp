// The stirrups of the current column or wall stack: one row per zone, the end
// stretches and the middle stretch of every storey.
#include <algorithm>

#include "app/grids/reinforcement_grids.h"
#include "design/columns/column_stack.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"

// Shows and edits the stirrups of the current column stack, two rows per storey: the even row for
// the end stretches, the odd row for the middle one. The number of rows comes from the stack's
// geometry, the values from the column line's record, so a row can exist without values. Changing
// legs, diameter or pitch also refits the lengths of the storey's two stretches to its clear
// height before the edit is reported.
TgrAtp* grAtp = nullptr;

namespace {

// Entries stand in StirrupColumn order, and the ranges for legs, diameter and pitch repeat the
// clamps in SetCellValue. The length column is not edited directly: SetCellValue has no case for
// it.
GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},        // liv
    {GridText, 0, 38, 0, 0, 0, 1, GridAlignLeft},              // zona
    {GridRangedInteger, 0, 26, 2, 127, 0, 0, GridAlignRight},  // b1
    {GridRangedInteger, 0, 26, 2, 127, 0, 0, GridAlignRight},  // b2
    {GridRangedInteger, 0, 26, 6, 32, 0, 0, GridAlignRight},   // ds
    {GridRangedInteger, 0, 26, 1, 127, 0, 0, GridAlignRight},  // ps
    {GridRangedInteger, 0, 32, 0, 0, 0, 1, GridAlignRight},    // lung
};

enum StirrupColumn { ColLevel, ColZone, ColLegsMain, ColLegsOther, ColDiameter, ColPitch, ColLength, StirrupColumnCount };
static_assert(StirrupColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// An invalid stack counts as empty, so the grid then has no rows.
int StackZoneCount() { return GeoPil && GeoPil->isValid ? GeoPil->zoneCount : 0; }

// The stirrup record of zone `row`, null while the column line holds fewer
// records (bars entered by hand, a stack not designed).
ColumnStirrupRecord* StirrupAt(int row) {
  // The row must lie within both the stack's zones and the stored records. A non-null result
  // therefore also proves that GeoPil is valid and has a zone for this row.
  ColumnReinfRecord* r = CurrentColumnReinf();
  if (!r || row < 0 || row >= StackZoneCount() || row >= r->zoneCount || !ColumnStirrups(*r)) return nullptr;
  return &ColumnStirrups(*r)[row];
}

// The clear height of the zone's storey, cm.
int StoreyClearHeight(int row) {
  const int zone = row;
  if (!GeoPil || zone < 0 || zone >= StackZoneCount()) return 0;
  const int storey = GeoPil->zones[static_cast<size_t>(zone)].storey;
  if (storey < 0 || storey >= static_cast<int>(GeoPil->storeys.size())) return 0;
  // Goes from zone to storey to height and drops the remainder, so 2855 gives 285. The 0 returned
  // for an unknown storey makes SetCellValue leave the lengths alone.
  return GeoPil->storeys[static_cast<size_t>(storey)].commonClearHeight / 10;
}

}  // namespace

TgrAtp::TgrAtp() : TnsGrid(WindowName::grAtp, 48) {
  zoneNames_[0] = LoadResString(20401);
  zoneNames_[1] = LoadResString(20402);
  SetColumns(Columns, StirrupColumnCount, 20411, 20421);
  SetHint(LoadResString(20400));
  SetHelpContext(424);
  Reload();
}

TgrAtp::~TgrAtp() {
  if (grAtp == this) grAtp = nullptr;
}

void TgrAtp::Reload() {
  Flux.level = std::max(Flux.level, 1);
  Flux.SelectColumnStackAtLevel(Flux.level, Flux.columnLine, true);
  // Each reload starts at row 1, as no current zone is taken from Flux here.
  FillRows(1, StackZoneCount(), ColumnStackCaption(20403, 20404));
}

void TgrAtp::GetCellValue(int column, int row, GridValue& value) {
  if (row < 0 || row >= StackZoneCount()) return;
  switch (column) {
    // Two rows per storey: row 5 is level 3 with the second zone name. These two cells need no
    // record, so they are filled before StirrupAt is asked.
    case ColLevel: value = GridValue::Int(row / 2 + 1); return;
    case ColZone: value = GridValue::Str(zoneNames_[row % 2]); return;
    default: break;
  }
  const ColumnStirrupRecord* s = StirrupAt(row);
  if (!s) return;  // no record: the cells do not apply
  switch (column) {
    case ColLegsMain: value = GridValue::Int(s->legsMain); break;
    case ColLegsOther: value = GridValue::Int(s->legsSecondary); break;
    case ColDiameter: value = GridValue::Int(s->diameter); break;
    case ColPitch: value = GridValue::Int(s->spacing); break;
    case ColLength: value = GridValue::Int(s->length); break;
    default: break;
  }
}

int TgrAtp::SetCellValue(int column, int row, const GridValue& value) {
  ColumnStirrupRecord* s = StirrupAt(row);
  if (!s) return 0;
  // Zones with shape 3 keep exactly two legs in both directions, whatever number is typed.
  const bool circular = GeoPil->zones[static_cast<size_t>(row)].shape == 3;
  const int v = value.ToInt();
  auto legs = [&](int16_t& field) {
    return StoreShortIfChanged(field, static_cast<int16_t>(circular ? 2 : std::clamp(v, 2, 127))) != 0;
  };
  bool changed = false;
  switch (column) {
    case ColLegsMain: changed = legs(s->legsMain); break;
    case ColLegsOther: changed = legs(s->legsSecondary); break;
    case ColDiameter:
      // 6 .. 32 as the hint says: a diameter of 1 would become a stirrup of
      // no area.
      changed = StoreShortIfChanged(s->diameter, static_cast<int16_t>(std::clamp(v, 6, 32))) != 0;
      // Odd diameters go down to the even one below, 13 to 12. Since 6 is even, the lower limit
      // still holds.
      if (s->diameter % 2 != 0) s->diameter = static_cast<int16_t>(s->diameter - 1);
      break;
    case ColPitch: changed = StoreShortIfChanged(s->spacing, static_cast<int16_t>(std::clamp(v, 1, 127))) != 0; break;
    default: break;
  }
  if (!changed) return CheckRow(row);
  // The two stretches of the storey fill its clear height.
  const int H = StoreyClearHeight(row);
  // Finds the storey's pair from either of its rows: rows 4 and 5 both give ends at 4 and middle
  // at 5.
  const int end = row - row % 2;
  ColumnStirrupRecord* ends = StirrupAt(end);
  ColumnStirrupRecord* middle = StirrupAt(end + 1);
  // Without both records or a known height the lengths stay as they are, but the edit is still
  // reported.
  if (ends && middle && H > 0) {
    if (row % 2 == 0) {
      // After an edit on the end row the end length leads, held between a tenth and half of the
      // height. With H = 280, a length of 20 becomes 28 and leaves 224 for the middle; a length of
      // 200 becomes 140 and leaves 0.
      int L = std::max<int>(ends->length, 1);
      L = std::max(L, H / 10);
      L = std::min(L, H / 2);
      ends->length = static_cast<int16_t>(L);
      middle->length = static_cast<int16_t>(H - 2 * L);
    } else {
      // After an edit on the middle row the middle length leads, up to 80% of the height, and the
      // ends share the rest. With H = 280, a middle of 250 becomes 224 and each end gets 28.
      const int M = std::min<int>(middle->length, static_cast<int>(0.8 * H));
      middle->length = static_cast<int16_t>(M);
      ends->length = static_cast<int16_t>((H - M) / 2);
    }
  }
  ReportColumnBarsEdited();
  return CheckRow(row);
}

int TgrAtp::NextItem() {
  if (GeoPil) GeoPil->SelectNextColumn();
  return 1;
}

int TgrAtp::PreviousItem() {
  if (GeoPil) GeoPil->SelectPreviousColumn();
  return 1;
}

// Moves between levels, while NextItem and PreviousItem move between columns.
int TgrAtp::ExtraCommandA() {
  if (GeoPil) GeoPil->SelectNextLevel();
  return 1;
}

int TgrAtp::ExtraCommandB() {
  if (GeoPil) GeoPil->SelectPreviousLevel();
  return 1;
}
