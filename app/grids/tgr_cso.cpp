// The slab zones as closed sequences of column lines.
#include <cstring>

#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/slab_zone.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrCso* grCso = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // id
    {GridText, 0, 220, 0, 0, 0, 0, GridAlignLeft},      // sequenza nodi
};

// The columns of the grid, in table order.
enum ZoneColumn { ColId, ColNodeSequence, ZoneColumnCount };
static_assert(ZoneColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

bool ValidZone(int row) { return row >= 0 && row < Dimensions.ns && row < SlabZoneTable.Capacity(); }

bool EnsureZone(TnsGrid& grid, int row) {
  if (ValidZone(row)) return true;
  // The placeholder row after the last item: append the item it stands for.
  if (row != Dimensions.ns || !grid.IsPlaceholderRow(row)) return false;
  grid.ExecuteCommand(FormCommandAppend);
  return ValidZone(row);
}

// The column lines of a typed vertex sequence: the numbers of the user's
// column lines, at most as many as a zone holds, without a number repeating
// the one before it and without a last one closing back on the first.
int ReadVertexSequence(const std::string& text, int16_t (&vertices)[kMaxSlabZoneVertices]) {
  int16_t numbers[128];
  const int read = ParseNumberList(text, numbers, 128, UserColumnLines());
  int count = 0;
  for (int k = 0; k < read && count < kMaxSlabZoneVertices; ++k) {
    // 0 names no column line (and would be used as line 0 of a 1-based list).
    if (numbers[k] == 0) continue;
    if (count > 0 && numbers[k] == vertices[count - 1]) continue;
    vertices[count++] = numbers[k];
  }
  if (count > 1 && vertices[0] == vertices[count - 1]) {
    std::memmove(vertices, vertices + 1, sizeof(int16_t) * static_cast<size_t>(count - 1));
    --count;
  }
  for (int k = count; k < kMaxSlabZoneVertices; ++k) vertices[k] = 0;
  return count;
}

}  // namespace

TgrCso::TgrCso() : TnsGrid(WindowName::grCso, 8) {
  SetAppendOnEdit(true);
  SetColumns(Columns, ZoneColumnCount, 20811, 20821);
  SetHint(LoadResString(20800));
  SetHelpContext(414);
  Reload();
}

TgrCso::~TgrCso() {
  if (grCso == this) grCso = nullptr;
}

void TgrCso::Reload() { FillRows(Flux.slabZone, Dimensions.ns, LoadResString(20801)); }

void TgrCso::GetCellValue(int column, int row, GridValue& value) {
  const SlabZoneRecord zone = RecordOrZero(SlabZoneTable, row);
  if (column == ColId) {
    value = GridValue::Int(row + 1);
  } else if (column == ColNodeSequence) {
    const int nv = std::max(0, std::min<int>(zone.nv, kMaxSlabZoneVertices));
    value = GridValue::Str(FormatShortList(zone.v, nv));
  }
}

int TgrCso::SetCellValue(int column, int row, const GridValue& value) {
  if (column != ColNodeSequence) return 0;
  int16_t vertices[kMaxSlabZoneVertices];
  const int count = ReadVertexSequence(value.ToText(), vertices);
  if (count == 0) return ValidZone(row) ? CheckRow(row) : 0;  // no number: the zone stays as it was
  if (!EnsureZone(*this, row)) return 0;
  SlabZoneRecord& zone = SlabZoneTable[row];
  bool changed = SetShortIfChanged(zone.nv, static_cast<int16_t>(count));
  for (int k = 0; k < kMaxSlabZoneVertices; ++k) changed |= SetShortIfChanged(zone.v[k], vertices[k]);
  if (changed && zone.nv > 2) {
    // Every stored zone runs counter-clockwise.
    if (SlabZoneArea(zone) < 0) ReverseSlabZone(row);
    Flux.NotifyChange(ChangeSlabZoneData, InvalidationStructure);
  }
  return CheckRow(row);
}

int TgrCso::CheckRow(int row) {
  if (!ValidZone(row)) return 0;
  if (SlabZoneTable[row].nv <= 2 || FindDuplicateSlabZone(row) != 0) {
    Flux.statusText = LoadResString(20802);
    return 1;
  }
  return 0;
}

void TgrCso::RowSelected(int row) { Flux.SetCurrent(SelectionSlabZone, row + 1); }

bool TgrCso::InsertItem(int position) {
  CurrentObjectTemplates.slabZone.nv = 0;
  return InsertSlabZone(position, &CurrentObjectTemplates.slabZone);
}

bool TgrCso::DeleteItem(int position) { return DeleteSlabZone(position, &CurrentObjectTemplates.slabZone); }
