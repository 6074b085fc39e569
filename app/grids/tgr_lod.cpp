// The load conditions and their combination factors.
#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "model/records/field_ranges.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/load_condition.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"
#include "platform/text.h"

// Edits the load conditions: use mark, name, class, category and three combination factors. The
// class is not a field of its own but is worked out from the record by LoadConditionKind, so
// choosing a class writes a category, and choosing either one loads that category's default
// record. Each edit sets a changed flag and an invalidation level, and a single place at the end
// of SetCellValue reports them. Conditions are numbered from 1 in Flux and from 0 in the rows.
TgrLod* grLod = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},   // id
    {GridCheckBox, 0, 20, 0, 1, 0, 1, GridAlignCentre},  // u
    {GridText, 0, 120, 0, 0, 0, 0, GridAlignLeft},       // nome
    {GridList, 0, 80, 0, 0, 0, 0, GridAlignLeft},        // tipo
    {GridList, 0, 44, 0, 0, 0, 0, GridAlignLeft},        // cat
    {GridReal, 0, 42, kCombinationFactor.min, kCombinationFactor.max, 2, 0, GridAlignRight},  // psi_0
    {GridReal, 0, 42, kCombinationFactor.min, kCombinationFactor.max, 2, 0, GridAlignRight},  // psi_1
    {GridReal, 0, 42, kCombinationFactor.min, kCombinationFactor.max, 2, 0, GridAlignRight},  // psi_2
};

// The columns of the grid, in table order.
enum LoadConditionColumn {
  ColId,
  ColUsed,
  ColName,
  ColKind,
  ColCategory,
  ColPsi0,
  ColPsi1,
  ColPsi2,
  LoadConditionColumnCount
};
static_assert(LoadConditionColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// The category that choosing a class gives: none, permanent, dwellings, snow.
const int16_t kCategoryOfKind[kLoadConditionClassCount] = {LoadCategoryNone, LoadCategoryPermanent,
                                                           LoadCategoryDwellings, LoadCategorySnowLow};

bool ValidCondition(int row) { return row >= 0 && row < Dimensions.nlod && row < LoadConditionTable.Capacity(); }

// The category's default record in place of the condition, its used mark kept.
void LoadCategoryDefaults(LoadConditionRecord& record, int category) {
  // The whole record is overwritten, name and factors included. The mark is saved first because it
  // tells whether elements use the condition, which a new category does not alter.
  const int16_t used = record.u;
  record = kDefaultLoadConditions[category];
  record.u = used;
}

}  // namespace

LoadConditionRecord& LoadConditionTemplate() {
  // Built at the first call and then kept. The reference lets insertion and deletion work on this
  // same record, so changes to it last until the program ends.
  static LoadConditionRecord record = kDefaultLoadConditions[LoadCategoryDwellings];
  return record;
}

TgrLod::TgrLod() : TnsGrid(WindowName::grLod, 8) {
  SetColumns(Columns, LoadConditionColumnCount, 24411, 24421);
  SetHint(LoadResString(24400));
  SetHelpContext(450);
  // These two lists are fixed, so they are built once here, before Reload passes their addresses
  // to the columns.
  for (int k = 0; k < kLoadConditionClassCount; ++k) kinds_.emplace_back(LoadConditionKindNames[k]);
  for (int c = 0; c < kUserLoadCategoryCount; ++c) categories_.emplace_back(LoadCategoryCodes[c]);
  Reload();
}

TgrLod::~TgrLod() {
  if (grLod == this) grLod = nullptr;
}

void TgrLod::Reload() {
  FillRows(Flux.loadCase, Dimensions.nlod, LoadResString(24401));
  SetColumnItems(ColKind, &kinds_);
  SetColumnItems(ColCategory, &categories_);
}

void TgrLod::GetCellValue(int column, int row, GridValue& value) {
  const LoadConditionRecord record = RecordOrZero(LoadConditionTable, row);
  const int kind = LoadConditionKind(record);
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); break;
    // Only the low byte of u is the mark: a value of 0x0100 shows as unused. SetCellValue has no
    // case for this column.
    case ColUsed: value = GridValue::Bool((record.u & 0xFF) != 0); break;
    case ColName: value = GridValue::Str(FieldText(record.nome)); break;
    case ColKind: value = GridValue::Int(kind); break;
    case ColCategory:
      // A condition without a class has neither category nor factors to show, so these cells stay
      // unset.
      if (kind != LoadClassNone) value = GridValue::Int(record.cat);
      break;
    case ColPsi0:
      // The factors are stored in hundredths: 70 shows as 0.70, and an edit scales by 100 to
      // match.
      if (kind != LoadClassNone) value = GridValue::Number(record.psi_0 * 0.01);
      break;
    case ColPsi1:
      if (kind != LoadClassNone) value = GridValue::Number(record.psi_1 * 0.01);
      break;
    case ColPsi2:
      if (kind != LoadClassNone) value = GridValue::Number(record.psi_2 * 0.01);
      break;
    default: break;
  }
}

int TgrLod::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidCondition(row)) return 0;
  LoadConditionRecord& record = LoadConditionTable[row];
  bool changed = false;
  // The lowest effect, which a new name keeps; class, category and factor edits raise it to
  // InvalidationPushover.
  InvalidationLevel level = InvalidationUnsaved;
  switch (column) {
    case ColName:
      // The name of the first condition cannot be edited.
      if (row != 0) changed = StoreTextIfChanged(record.nome, Cp1252ToUtf8(value.ToText())) != 0;
      break;
    case ColKind: {
      const int kind = value.ToInt();
      // Choosing the present class again stops here; otherwise the defaults would replace the name
      // and any factors edited by hand.
      if (kind < 0 || kind >= kLoadConditionClassCount || kind == LoadConditionKind(record)) break;
      record.cat = kCategoryOfKind[kind];
      // A negative category has no default record to index, so only cat changes and the other
      // fields stay.
      if (record.cat >= 0) LoadCategoryDefaults(record, record.cat);
      if (LoadConditionKind(record) == LoadClassNone) record.rowTag = static_cast<int16_t>(row);
      changed = true;
      level = InvalidationPushover;
      break;
    }
    case ColCategory: {
      const int category = value.ToInt();
      // The limit is the length of the list built in the constructor. As with the class, the same
      // category again does not reset the record.
      if (category < 0 || category >= kUserLoadCategoryCount || category == record.cat) break;
      LoadCategoryDefaults(record, category);
      if (LoadConditionKind(record) == LoadClassNone) record.rowTag = static_cast<int16_t>(row);
      changed = true;
      level = InvalidationPushover;
      break;
    }
    case ColPsi0:
    case ColPsi1:
    case ColPsi2: {
      // Matches GetCellValue, which leaves the factors unset for such a condition.
      if (LoadConditionKind(record) == LoadClassNone) break;
      int16_t& factor = column == ColPsi0 ? record.psi_0 : column == ColPsi1 ? record.psi_1 : record.psi_2;
      changed = SetShortIfChanged(factor, static_cast<int16_t>(ScaledEdit(value, 100)));
      level = InvalidationPushover;
      break;
    }
    default: break;
  }
  // Only a condition some element uses changes the analysis; the data of
  // another are saved all the same.
  if (changed && (record.u & 0xFF) != 0)
    Flux.NotifyChange(ChangeLoadConditionData, level);
  else if (changed)
    Flux.Invalidate(InvalidationUnsaved);
  return 0;
}

void TgrLod::RowSelected(int row) { Flux.SetCurrent(SelectionLoadCase, row + 1); }

bool TgrLod::InsertItem(int position) {
  // The first three conditions are fixed: nothing can be inserted before or among them, and
  // DeleteItem refuses to remove them. Position 4 is the first allowed.
  if (position <= 3) return false;
  return InsertLoadCondition(position, LoadConditionTemplate());
}

bool TgrLod::DeleteItem(int position) {
  if (position <= 3) return false;
  return DeleteLoadCondition(position, &LoadConditionTemplate());
}
