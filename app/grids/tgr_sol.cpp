// The slab fields of every slab zone at the current level.
#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "model/records/dimensions.h"
#include "model/records/field_ranges.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Shows and edits the slab laid on each slab zone at Flux.level: its type, angle, strips, loads
// and mass reduction. Reload chooses the column set by design code and refreshes the rows, the
// list of slab types and the range of load conditions. GetCellValue and SetCellValue work out the
// same conditions from the zone's foundation level and the kind of slab, so a strip or load that
// is not shown cannot be edited either. Choosing a slab type takes a path of its own, because it
// decides which other cells apply.
TgrSol* grSol = nullptr;

namespace {

// Kept in the order of SlabColumn, which indexes it. The 3..3 of idv is widened in Reload.
GridColumnDef Columns[] = {
    {GridInteger, 0, 25, 0, 0, 0, 1, GridAlignCentre},                // id
    {GridText, 0, 20, 0, 0, 0, 1, GridAlignCentre},                   // fnd
    {GridList, 0, 80, 0, 0, 0, 0, GridAlignLeft},                     // impalcato
    {GridRangedInteger, 0, 22, kSlabAngle.min, kSlabAngle.max, 0, 0, GridAlignRight},  // alfa, degrees
    {GridReal, 0, 30, kSlabStrip.min, kSlabStrip.max, 0, 0, GridAlignRight},  // fp1, cm
    {GridReal, 0, 30, kSlabStrip.min, kSlabStrip.max, 0, 0, GridAlignRight},  // fs1
    {GridReal, 0, 30, kSlabStrip.min, kSlabStrip.max, 0, 0, GridAlignRight},  // fp2
    {GridReal, 0, 30, kSlabStrip.min, kSlabStrip.max, 0, 0, GridAlignRight},  // fs2
    {GridReal, 0, 30, kSlabLoad.min, kSlabLoad.max, 0, 0, GridAlignRight},  // scp, kg/m2
    {GridReal, 0, 30, 3, 3, 0, 0, GridAlignRight},                    // idv
    {GridRangedInteger, 0, 30, kSlabLoad.min, kSlabLoad.max, 0, 0, GridAlignRight},  // scv, kg/m2
    {GridReal, 0, 30, kSlabMassReduction.min, kSlabMassReduction.max, 0, 0, GridAlignRight},  // crs, %
};

// The columns of the grid, in table order.
enum SlabColumn {
  ColId,
  ColFoundation,
  ColSlabType,
  ColAngle,
  ColSolidStrip1,
  ColHalfSolidStrip1,
  ColSolidStrip2,
  ColHalfSolidStrip2,
  ColPermanentLoad,
  ColVariableCondition,
  ColVariableLoad,
  // Has to stay last, because its index, 11, serves as the column count of the 2008 set.
  ColMassReduction,
  SlabColumnCount
};
static_assert(SlabColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// The 2008 set stops before the mass reduction.
enum { kColumnsCode0 = ColMassReduction, kColumnsOther = SlabColumnCount };

// Covers the zone table and the level table together, since the cell methods index both with the
// same row.
bool ValidZone(int row) {
  return row >= 0 && row < Dimensions.ns && row < SlabZoneTable.Capacity() && Flux.level >= 0 &&
         Flux.level < LevelSlabFieldTable.Levels() && row < LevelSlabFieldTable.RowCapacity();
}

// The kind (`tipo`) of a 1-based slab type, -1 for none.
int SlabKindOf(int slabType) {
  // Type numbers start at 1, so type 3 is read from entry 2. Zero, which stands for no slab, and
  // numbers beyond the types in use give -1 instead of reaching the table.
  if (slabType <= 0 || slabType > Dimensions.nf || slabType > SlabTypeTable.Capacity()) return -1;
  return SlabTypeTable[slabType - 1].tipo;
}

// Gives the strip field inside the record passed in, or null for a column that is not a strip.
// Whether strips apply to the slab is left to the caller.
int16_t* BandField(SlabFieldRecord& f, int column) {
  switch (column) {
    case ColSolidStrip1: return &f.fp1;
    case ColHalfSolidStrip1: return &f.fs1;
    case ColSolidStrip2: return &f.fp2;
    case ColHalfSolidStrip2: return &f.fs2;
    default: return nullptr;
  }
}

}  // namespace

TgrSol::TgrSol() : TnsGrid(WindowName::grSol, 40) {
  SetHint(LoadResString(22600));
  SetHelpContext(420);
  Reload();
}

TgrSol::~TgrSol() {
  // Done before the vertex grid is closed, so code run by that closing no longer finds this grid
  // through the pointer.
  if (grSol == this) grSol = nullptr;
  // The vertex grid details the current slab field of this one.
  if (grDso) grDso->Close();
}

void TgrSol::Reload() {
  const int code = ProjectParameters.designCode;
  // Installing the columns is tied to a change of design code, while the lines after it run on
  // each reload because the zones, types and load conditions can change on their own.
  if (code != installedCode_) {
    SetColumns(Columns, code == DesignCode2008 ? kColumnsCode0 : kColumnsOther, 22611, 22631);
    installedCode_ = code;
  }
  FillRows(Flux.slabZone, Dimensions.ns, LoadResString(22601) + std::to_string(Flux.level));
  FillNameList(slabTypes_, SlabTypeTable, Dimensions.nf, true);
  SetColumnItems(ColSlabType, &slabTypes_);
  SetColumnRange(ColVariableCondition, 3, Dimensions.nlod);
}

void TgrSol::GetCellValue(int column, int row, GridValue& value) {
  if (column == ColId) {
    value = GridValue::Int(row + 1);
    return;
  }
  if (!ValidZone(row)) return;
  const int level = Flux.level;
  const int lf = SlabZoneTable[row].lf;
  // A copy, so the strip pointer taken from it below serves for reading only.
  SlabFieldRecord f = LevelSlabFieldTable.At(level, row);
  // A slab counts here if a type is chosen and the level is not below the zone's foundation. With
  // lf = 1, a type stored at level 0 leaves the load cells empty.
  const bool field = f.impalcato != 0 && level >= lf;
  const int kind = SlabKindOf(f.impalcato);
  // Strips belong to the ribbed kinds alone; with another kind their cells stay empty.
  const bool bands = field && (kind == SlabRibbed || kind == SlabRibbedTwoWay);
  if (int16_t* band = BandField(f, column)) {
    if (bands) value = GridValue::Number(*band);
    return;
  }
  switch (column) {
    case ColFoundation:
      if (level == lf) value = GridValue::Str("F");
      break;
    // Type and angle are shown without the field condition, so a zone with no slab still has a
    // type cell to choose from.
    case ColSlabType: value = GridValue::Int(f.impalcato); break;
    case ColAngle: value = GridValue::Int(f.alfa); break;
    case ColPermanentLoad:
      if (field) value = GridValue::Number(f.scp);
      break;
    case ColVariableCondition:
      if (field) value = GridValue::Number(f.idv);
      break;
    case ColVariableLoad:
      if (field) value = GridValue::Int(f.scv);
      break;
    case ColMassReduction:
      // Strictly above the foundation level, whereas the loads also show on it.
      if (field && level > lf) value = GridValue::Number(f.crs);
      break;
    default: break;
  }
}

// Returns 0 on each path; a refused entry simply leaves the record and Flux alone. The conditions
// are taken before the edit, from the slab type stored so far.
int TgrSol::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidZone(row)) return 0;
  const int level = Flux.level;
  const int lf = SlabZoneTable[row].lf;
  SlabFieldRecord& f = LevelSlabFieldTable.At(level, row);
  const bool field = f.impalcato != 0 && level >= lf;
  const int kind = SlabKindOf(f.impalcato);
  const bool bands = field && (kind == SlabRibbed || kind == SlabRibbedTwoWay);
  const std::string text = value.ToText();
  const int conditions = Dimensions.nlod;
  if (column == ColSlabType) {
    // Looked at before anything is stored, so that a type not allowed on the foundation level
    // never enters the record. Zero passes, since it removes the slab.
    const int16_t chosen = static_cast<int16_t>(value.ToInt());
    // On the zone's foundation level only a solid slab (a raft) is allowed.
    if (level == lf && chosen != 0 && SlabKindOf(chosen) != SlabSolid) return 0;
    const int16_t old = f.impalcato;
    if (ParseShortFieldUnclamped(f.impalcato, text)) {
      // On the foundation level, going from no slab to type 3 or back reports
      // InvalidationStructure, while 3 to 5 reports InvalidationModel. Above that level each
      // change of type reports InvalidationModel.
      const bool swapped = old != 0 && f.impalcato != 0;
      Flux.NotifyChange(ChangeSlabFieldData, level == lf && !swapped ? InvalidationStructure : InvalidationModel);
    }
    // Runs even if the type stayed the same, so picking a type in the list also makes it the
    // current one.
    Flux.SetCurrent(SelectionSlabType, f.impalcato);
    return 0;
  }
  // Holds the level to report and doubles as the changed flag: the test at the end relies on
  // InvalidationNone being zero.
  InvalidationLevel reported = InvalidationNone;
  if (int16_t* band = BandField(f, column)) {
    if (bands && ParseShortField(*band, text, kSlabStrip.min, kSlabStrip.max)) reported = InvalidationAnalysisSettings;
  } else {
    switch (column) {
      case ColAngle:
        // The angle is the one field here reported as InvalidationModel, and it can be set before
        // a slab type is chosen.
        if (ParseShortField(f.alfa, text, kSlabAngle.min, kSlabAngle.max)) reported = InvalidationModel;
        break;
      case ColPermanentLoad:
        if (field && ParseShortField(f.scp, text, kSlabLoad.min, kSlabLoad.max))
          reported = InvalidationAnalysisSettings;
        break;
      case ColVariableCondition:
        // The same 3..nlod range that Reload gives the column.
        if (field && ParseShortField(f.idv, text, 3, conditions)) reported = InvalidationAnalysisSettings;
        break;
      case ColVariableLoad:
        if (field && ParseShortField(f.scv, text, kSlabLoad.min, kSlabLoad.max))
          reported = InvalidationAnalysisSettings;
        break;
      case ColMassReduction:
        if (field && level > lf && ParseShortField(f.crs, text, kSlabMassReduction.min, kSlabMassReduction.max))
          reported = InvalidationAnalysisSettings;
        break;
      default: break;
    }
  }
  if (reported) Flux.NotifyChange(ChangeSlabFieldData, reported);
  return 0;
}

void TgrSol::RowSelected(int row) { Flux.SetCurrent(SelectionSlabZone, row + 1); }
