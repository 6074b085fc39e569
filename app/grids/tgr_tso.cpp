// The slab types: ribbed floors (one and two ways) and solid slabs.
#include "app/grids/grid_helpers.h"
#include "app/rule_changes.h"
#include "app/grids/type_grids.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/slab_type.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"
#include "platform/text.h"

// Edits the slab types of SlabTypeTable, one row per type. The kind decides which cells apply:
// distribution, block sizes, rib width and block weight belong to ribbed floors, so GetCellValue
// leaves them unset for other kinds and SetCellValue ignores them. Choosing another kind also
// adjusts the other fields of the record. Lengths are stored in mm and shown in cm. Each real
// change is passed to Flux with a level that depends on the field.
TgrTso* grTso = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // id
    {GridText, 0, 90, 0, 0, 0, 0, GridAlignLeft},       // nome
    {GridList, 0, 70, 0, 0, 0, 0, GridAlignLeft},       // tipo
    {GridReal, 0, 36, 0, 100, 0, 0, GridAlignRight},    // rt, %
    {GridReal, 0, 36, 0, 200, 1, 0, GridAlignRight},    // bp, cm
    {GridReal, 0, 36, 6, 200, 1, 0, GridAlignRight},    // hp
    {GridReal, 0, 36, 10, 900, 1, 0, GridAlignRight},   // lp
    {GridReal, 0, 36, 1, 100, 1, 0, GridAlignRight},    // bt
    {GridReal, 0, 36, 0, 200, 1, 0, GridAlignRight},    // hm
    {GridReal, 0, 36, 0, 320, 2, 0, GridAlignRight},    // pp, kg
    {GridReal, 0, 36, 0, 0, 0, 1, GridAlignRight},      // pt, kg/m2
};

// The columns of the grid, in table order.
enum SlabTypeColumn {
  ColId,
  ColName,
  ColKind,
  ColDistribution,
  // These four columns must stay adjacent and in the order of the array in BlockLength.
  ColBlockWidth,
  ColBlockHeight,
  ColBlockLength,
  ColRibWidth,
  ColTopping,
  ColBlockWeight,
  // Read-only: SetCellValue has no case for it, and the value comes from pt as stored.
  ColSelfWeight,
  SlabTypeColumnCount
};
static_assert(SlabTypeColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

bool Ribbed(const SlabTypeRecord& r) { return r.tipo == SlabRibbed || r.tipo == SlabRibbedTwoWay; }

bool ValidType(int row) { return row >= 0 && row < Dimensions.nf && row < SlabTypeTable.Capacity(); }

// The block and rib lengths of the columns 4..7 (mm).
int32_t* BlockLength(SlabTypeRecord& r, int column) {
  // The column must be one of the four, as the index is not tested: ColBlockLength is 6, less 4
  // gives 2, which is lp. The pointer leads into the record passed in.
  int32_t* lengths[4] = {&r.bp, &r.hp, &r.lp, &r.bt};
  return lengths[column - ColBlockWidth];
}

}  // namespace

TgrTso::TgrTso() : TnsGrid(WindowName::grTso, 8) {
  SetColumns(Columns, SlabTypeColumnCount, 23811, 23831);
  SetHint(LoadResString(23800));
  SetHelpContext(416);
  // The position in the list is the number stored in tipo, so the names must keep the order of the
  // kinds.
  for (int k = 0; k < kSlabKindCount; ++k) kinds_.emplace_back(SlabRibTypeNames[k]);
  Reload();
}

TgrTso::~TgrTso() {
  if (grTso == this) grTso = nullptr;
}

void TgrTso::Reload() {
  FillRows(Flux.slabType, Dimensions.nf, LoadResString(23801));
  SetColumnItems(ColKind, &kinds_);
}

void TgrTso::GetCellValue(int column, int row, GridValue& value) {
  // Works on a copy, which cannot be const because BlockLength takes a modifiable record.
  SlabTypeRecord r = RecordOrZero(SlabTypeTable, row);
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); break;
    case ColName: value = GridValue::Str(FieldText(r.nome)); break;
    case ColKind: value = GridValue::Int(r.tipo); break;
    case ColDistribution:
      if (Ribbed(r)) value = GridValue::Number(r.rt);
      break;
    case ColBlockWidth:
    case ColBlockHeight:
    case ColBlockLength:
    case ColRibWidth:
      if (Ribbed(r)) value = GridValue::Number(*BlockLength(r, column) * 0.1);
      break;
    case ColTopping: value = GridValue::Number(r.hm * 0.1); break;
    case ColBlockWeight:
      // The block weight is stored in hundredths of a kg: 850 is shown as 8.50.
      if (Ribbed(r)) value = GridValue::Number(r.pp * 0.01);
      break;
    case ColSelfWeight: value = GridValue::Number(r.pt); break;
    default: break;
  }
}

int TgrTso::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidType(row)) return 0;
  SlabTypeRecord& r = SlabTypeTable[row];
  bool changed = false;
  InvalidationLevel level = InvalidationModel;
  switch (column) {
    case ColName:
      changed = StoreTextIfChanged(r.nome, Cp1252ToUtf8(value.ToText())) != 0;
      level = InvalidationUnsaved;
      break;
    case ColKind: {
      const int kind = value.ToInt();
      if (kind < 0 || kind >= kSlabKindCount) break;
      // Picking the same kind again stops here, so sizes and distribution already entered are
      // kept.
      if (!StoreShortIfChanged(r.tipo, static_cast<int16_t>(kind))) break;
      changed = true;
      // A kind of its own gets the sizes that make sense for it.
      r.rt = static_cast<int16_t>(kind == SlabRibbed ? 0 : 100);
      // Only sizes that are 0 are filled in, with a rib of 10 cm and a block of 40 by 16 by 25 cm,
      // so earlier entries survive a change to solid and back.
      if (Ribbed(r)) {
        if (r.bt == 0) r.bt = 100;
        if (r.bp == 0) r.bp = 400;
        if (r.hp == 0) r.hp = 160;
        if (r.lp == 0) r.lp = 250;
        // The topping is cut to 5 cm: a solid slab with 200 mm in hm has 50 after becoming ribbed.
        if (r.hm > 50) r.hm = 50;
      }
      break;
    }
    case ColDistribution:
      if (Ribbed(r)) changed = StoreShortIfChanged(r.rt, static_cast<int16_t>(value.ToInt())) != 0;
      break;
    case ColBlockWidth:
    case ColBlockHeight:
    case ColBlockLength:
    case ColRibWidth:
      if (Ribbed(r)) changed = StoreIntIfChanged(*BlockLength(r, column), ScaledEdit(value, 10)) != 0;
      break;
    // hm is used by every kind, so there is no test for ribs.
    case ColTopping: changed = StoreIntIfChanged(r.hm, ScaledEdit(value, 10)) != 0; break;
    case ColBlockWeight:
      if (Ribbed(r)) {
        changed = StoreIntIfChanged(r.pp, ScaledEdit(value, 100)) != 0;
        // The weight changes loads but no dimension, so it gets a different level from the sizes.
        level = InvalidationAnalysisSettings;
      }
      break;
    default: break;
  }
  if (changed) Flux.NotifyChange(ChangeSlabTypeData, level);
  return CheckRow(row);
}

// The current slab type counts from 1, the rows from 0.
void TgrTso::RowSelected(int row) { Flux.SetCurrent(SelectionSlabType, row + 1); }

bool TgrTso::InsertItem(int position) { return FollowTableRowChange(InsertSlabType(position, &CurrentObjectTemplates.slabType)); }

bool TgrTso::DeleteItem(int position) { return FollowTableRowChange(DeleteSlabType(position, &CurrentObjectTemplates.slabType)); }
