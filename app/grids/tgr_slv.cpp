// The load partial factors and combination coefficients of the limit-state
// combinations.
#include "app/grids/data_grids.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Shows and edits the load factors and combination coefficients held in LimitStateTable. The
// number of rows and the record behind a row both depend on ProjectParameters, so GetCellValue and
// SetCellValue go through RecordOfRow instead of using the row as an index. Load factors are
// reached by their distance from the first factor column, and a changed record is reported through
// Flux.
TgrSlv* grSlv = nullptr;

namespace {

// The seven factor columns from g_pm to g_s must stay together and in this order, since their
// distance from the first one selects the field in LoadFactor.
GridColumnDef Columns[] = {
    {GridInteger, 0, 25, 0, 0, 0, 1, GridAlignCentre},   // id
    {GridText, 0, 100, 0, 0, 0, 1, GridAlignLeft},       // Combinazione
    {GridReal, 0, 30, 0, 10, 2, 0, GridAlignRight},      // g_pm
    {GridReal, 0, 30, 0, 10, 2, 0, GridAlignRight},      // g_px
    {GridReal, 0, 30, 0, 10, 2, 0, GridAlignRight},      // g_am
    {GridReal, 0, 30, 0, 10, 2, 0, GridAlignRight},      // g_ax
    {GridReal, 0, 30, 0, 10, 2, 0, GridAlignRight},      // g_nm
    {GridReal, 0, 30, 0, 10, 2, 0, GridAlignRight},      // g_nx
    {GridReal, 0, 30, 0, 10, 2, 0, GridAlignRight},      // g_s
    {GridList, 0, 50, 0, 0, 0, 0, GridAlignRight},       // psi_m
    {GridList, 0, 50, 0, 0, 0, 0, GridAlignRight},       // psi_x
};

// The columns of the grid, in table order.
enum CombinationColumn {
  ColId,
  ColName,
  ColPermanentFavourable,
  ColPermanentAdverse,
  ColManMadeFavourable,
  ColManMadeAdverse,
  ColNaturalFavourable,
  ColNaturalAdverse,
  ColSeismicFactor,
  ColAccompanyingPsi,
  ColLeadingPsi,
  CombinationColumnCount
};
static_assert(CombinationColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

bool Allowable() { return ProjectParameters.designCode == DesignCodeAllowable96; }

// The load factors w12..w18 of a limit state in order.
int16_t* LoadFactor(LimitStateRecord& r, int k) {
  // The order matches the factor columns: ColNaturalAdverse is 7 and ColPermanentFavourable 2, so
  // k = 5 gives naturalAdverse. k is not checked here; callers must keep it within 0..6.
  int16_t* factors[7] = {&r.permanentFavourable, &r.permanentAdverse, &r.manMadeFavourable, &r.manMadeAdverse,
                         &r.naturalFavourable,   &r.naturalAdverse,   &r.seismicFactor};
  return factors[k];
}

}  // namespace

TgrSlv::TgrSlv() : TnsGrid(WindowName::grSlv, 8) {
  SetColumns(Columns, CombinationColumnCount, 24531, 24511);
  SetHint(LoadResString(24500));
  SetHelpContext(76);
  // The records hold a number for the chosen entry, not its text, so reordering this list would
  // change the meaning of stored combinations.
  psi_ = {"1.0", "psi_0", "psi_1", "psi_2"};
  Reload();
}

TgrSlv::~TgrSlv() {
  if (grSlv == this) grSlv = nullptr;
}

int TgrSlv::RowCountNow() const {
  // Tested first, so with seismic limit states on there are six rows whatever the design code.
  if (ProjectParameters.seismicLimitStates) return 6;
  return Allowable() ? 1 : 4;
}

// Under allowable stresses the rows show the allowable-stress state.
int TgrSlv::RecordOfRow(int row) const {
  // Returns -1 for a row outside the limit states or a record beyond the table, and both cell
  // methods stop on it. Under allowable stresses row 0 leads to the record LimitStateAllowable
  // instead of record 0.
  if (row < 0 || row > LimitStateAllowable) return -1;
  const int record = Allowable() ? LimitStateAllowable : row;
  return record < LimitStateTable.Capacity() ? record : -1;
}

void TgrSlv::Reload() {
  // Flux.limitState counts from 0, hence the added 1. Under allowable stresses the single row is
  // the current one whatever limit state is selected.
  FillRows(Allowable() ? 1 : Flux.limitState + 1, RowCountNow(), LoadResString(24510));
  SetColumnItems(ColAccompanyingPsi, &psi_);
  SetColumnItems(ColLeadingPsi, &psi_);
}

void TgrSlv::GetCellValue(int column, int row, GridValue& value) {
  if (column == ColId) {
    value = GridValue::Int(row + 1);
    return;
  }
  const int index = RecordOfRow(row);
  if (index < 0) return;
  // Taken as a modifiable reference only because LoadFactor asks for one; nothing is written here.
  LimitStateRecord& r = LimitStateTable[index];
  if (column == ColName)
    value = GridValue::Str(FieldText(r.name));
  else if (column >= ColPermanentFavourable && column <= ColSeismicFactor)
    value = GridValue::Number(*LoadFactor(r, column - ColPermanentFavourable) * 0.01);
  else if (column == ColAccompanyingPsi)
    value = GridValue::Int(r.accompanyingPsi);
  else if (column == ColLeadingPsi)
    value = GridValue::Int(r.leadingPsi);
}

int TgrSlv::SetCellValue(int column, int row, const GridValue& value) {
  const int index = RecordOfRow(row);
  if (index < 0) return 0;
  LimitStateRecord& r = LimitStateTable[index];
  bool changed = false;
  // Stops before the seismic factor, which has a rule of its own below. Entries run from 0 to 10
  // and are kept in hundredths, so 1.5 is stored as 150 and shown again through the 0.01 in
  // GetCellValue.
  if (column >= ColPermanentFavourable && column <= ColNaturalAdverse) {
    changed = ParseScaledShortField(*LoadFactor(r, column - ColPermanentFavourable), value.ToText(), 0, 10, 100);
  } else if (column == ColSeismicFactor) {
    // The serviceability combinations carry no seismic action.
    if (row <= LimitStateRare) {
      r.seismicFactor = 0;
      changed = true;
    } else {
      changed = ParseScaledShortField(r.seismicFactor, value.ToText(), 0, 10, 100);
    }
  } else if (column == ColAccompanyingPsi) {
    changed = ParseShortFieldUnclamped(r.accompanyingPsi, value.ToText());
  } else if (column == ColLeadingPsi) {
    changed = ParseShortFieldUnclamped(r.leadingPsi, value.ToText());
  }
  if (changed) Flux.NotifyChange(ChangeLimitStateData, InvalidationElasticAnalysis);
  return 0;
}

// Passes the row without adding 1, unlike the grids whose selections count from 1.
void TgrSlv::RowSelected(int row) { Flux.SetCurrent(SelectionLimitState, row); }
