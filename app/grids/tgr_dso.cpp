// The vertices of the current slab field at the current level: the level
// delta and the vertical offset of each.
#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "model/records/dimensions.h"
#include "model/records/field_ranges.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/slab_zone.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Shows and edits the vertices of one slab zone, one row per vertex, at the level held in Flux.
// Reads and edits start by finding the zone, limit the row by its vertex count and, for the two
// offsets, look up the field record of that zone and level. No zone or record is kept between
// calls, so a new zone or level in Flux counts at the next access, while the row count, title and
// offset range are renewed in Reload.
TgrDso* grDso = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridRangedInteger, 0, 32, 0, 0, 0, 1, GridAlignCentre},   // mon
    {GridRangedInteger, 0, 62, 0, 0, 0, 0, GridAlignRight},    // dp
    {GridReal, 0, 62, kSlabVertexOffset.min, kSlabVertexOffset.max, 1, 0, GridAlignRight},  // dv, cm
};

// The columns of the grid, in table order.
enum VertexColumn { ColColumnLine, ColLevelOffset, ColVerticalOffset, VertexColumnCount };
static_assert(VertexColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// The current slab zone, 0-based; -1 when there is none.
int CurrentZone() {
  // Flux counts zones from 1: slabZone 3 gives index 2, and 0 gives -1, which VertexCount and
  // CurrentField both accept as "no zone".
  const int zone = Flux.slabZone - 1;
  return zone >= 0 && zone < Dimensions.ns && zone < SlabZoneTable.Capacity() ? zone : -1;
}

int VertexCount(int zone) {
  if (zone < 0) return 0;
  const int nv = SlabZoneTable[zone].nv;
  // Limits the stored count to 0..kMaxSlabZoneVertices, so row checks made against it also bound
  // the index into v, dp and dv.
  return std::max(0, std::min<int>(nv, kMaxSlabZoneVertices));
}

// The slab field of the current zone at the current level, when it exists.
SlabFieldRecord* CurrentField(int zone) {
  const int level = Flux.level;
  // The zone is tested before either table is indexed, because CurrentZone may return -1.
  if (zone < 0 || level < 0 || level >= LevelSlabFieldTable.Levels() || zone >= LevelSlabFieldTable.RowCapacity())
    return nullptr;
  SlabFieldRecord& f = LevelSlabFieldTable.At(level, zone);
  return f.impalcato != 0 && level >= SlabZoneTable[zone].lf ? &f : nullptr;
}

}  // namespace

TgrDso::TgrDso() : TnsGrid(WindowName::grDso, 48) {
  SetHint(LoadResString(22600));
  SetHelpContext(420);
  Reload();
}

TgrDso::~TgrDso() {
  // Cleared only while it still points here, so destroying an older grid leaves the pointer to a
  // newer one intact.
  if (grDso == this) grDso = nullptr;
}

void TgrDso::Reload() {
  SetColumns(Columns, VertexColumnCount, 22623, 22643);
  const int level = Flux.level;
  FillRows(1, VertexCount(CurrentZone()), FormatResStringII(22646, Flux.slabZone, level));
  // Keeps level plus offset within 0..nl-1: with 5 levels and current level 2 the range is -2 to
  // 2. It depends on the level, so the table holds only zeros for it.
  SetColumnRange(ColLevelOffset, -level, Dimensions.nl - level - 1);
}

void TgrDso::GetCellValue(int column, int row, GridValue& value) {
  const int zone = CurrentZone();
  if (row < 0 || row >= VertexCount(zone)) return;
  if (column == ColColumnLine) {
    value = GridValue::Int(SlabZoneTable[zone].v[row]);
    return;
  }
  const SlabFieldRecord* f = CurrentField(zone);
  // Without a field at this level the offsets stay unset, though the column line of the vertex is
  // still shown.
  if (!f) return;
  if (column == ColLevelOffset)
    value = GridValue::Int(f->dp[row]);
  else if (column == ColVerticalOffset)
    value = GridValue::Number(f->dv[row] * 0.1);
}

int TgrDso::SetCellValue(int column, int row, const GridValue& value) {
  const int zone = CurrentZone();
  if (row < 0 || row >= VertexCount(zone)) return 0;
  SlabFieldRecord* f = CurrentField(zone);
  if (!f) return 0;
  bool changed = false;
  if (column == ColLevelOffset)
    changed = SetShortIfChanged(f->dp[row], static_cast<int16_t>(value.ToInt()));
  else if (column == ColVerticalOffset)
    changed = SetShortIfChanged(f->dv[row], static_cast<int16_t>(ScaledEdit(value, 10)));
  if (changed) Flux.NotifyChange(ChangeSlabFieldData, InvalidationStructure);
  return 0;
}

int TgrDso::CheckRow(int) { return 0; }

void TgrDso::RowSelected(int row) {
  const int zone = CurrentZone();
  if (row >= 0 && row < VertexCount(zone)) Flux.SetCurrent(SelectionColumnLine, SlabZoneTable[zone].v[row]);
}

int TgrDso::NextItem() {
  Flux.SetCurrent(SelectionSlabZone, Flux.slabZone + 1);
  return 1;
}

int TgrDso::PreviousItem() {
  Flux.SetCurrent(SelectionSlabZone, Flux.slabZone - 1);
  return 1;
}
