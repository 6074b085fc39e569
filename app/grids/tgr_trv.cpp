// The beams of every span at the current level, with their distributed loads.
#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "model/records/dimensions.h"
#include "model/records/field_ranges.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Shows and edits the beams at Flux.level, one row per user span, directly in LevelSpanTable.
// StateOf compares the level with the span's foundation level and decides which cells of a row
// apply; GetCellValue and SetCellValue both follow it, so a cell that is left unset also ignores
// edits. SetCellValue picks the invalidation level according to what the change affects, copies
// certain loads to the halves of a split span and then notifies Flux. Reload must run after a
// change of level, design code or number of load conditions, because columns, title and ranges
// depend on them.
TgrTrv* grTrv = nullptr;

namespace {

// The ranges given here for dp, idv and idt are only starting values; Reload replaces them.
GridColumnDef Columns[] = {
    {GridInteger, 0, 25, 0, 0, 0, 1, GridAlignCentre},               // id
    {GridText, 0, 20, 0, 0, 0, 1, GridAlignCentre},                  // fnd
    {GridList, 0, 70, 0, 0, 0, 0, GridAlignLeft},                    // sezione
    {GridRangedInteger, 0, 22, 0, 0, 0, 0, GridAlignRight},          // dp
    {GridCheckBox, 0, 16, 0, 1, 0, 0, GridAlignRight},               // vs
    {GridReal, 0, 32, kBeamPanelThickness.min, kBeamPanelThickness.max, 1, 0, GridAlignRight},  // pan, cm
    {GridRangedInteger, 0, 30, kBeamLoad.min, kBeamLoad.max, 0, 0, GridAlignRight},  // fp, kg/m
    {GridRangedInteger, 0, 30, kBeamLoad.min, kBeamLoad.max, 0, 0, GridAlignRight},  // mp, kg m/m
    {GridRangedInteger, 0, 20, 3, 3, 0, 0, GridAlignCentre},         // idv
    {GridRangedInteger, 0, 30, kBeamLoad.min, kBeamLoad.max, 0, 0, GridAlignRight},  // fv
    {GridRangedInteger, 0, 30, kBeamLoad.min, kBeamLoad.max, 0, 0, GridAlignRight},  // mv
    {GridRangedInteger, 0, 30, kBeamTemperature.min, kBeamTemperature.max, 0, 0, GridAlignRight},  // dt, degrees C
    {GridCheckBox, 0, 16, 0, 1, 0, 0, GridAlignRight},               // df
    {GridReal, 0, 42, kBeamEndOffset.min, kBeamEndOffset.max, 1, 0, GridAlignRight},  // dfi, cm
    {GridReal, 0, 42, kBeamEndOffset.min, kBeamEndOffset.max, 1, 0, GridAlignRight},  // dfj
    {GridReal, 0, 42, kBeamEndOffset.min, kBeamEndOffset.max, 1, 0, GridAlignRight},  // dvi
    {GridReal, 0, 42, kBeamEndOffset.min, kBeamEndOffset.max, 1, 0, GridAlignRight},  // dvj
    {GridRangedInteger, 0, 20, 1, 1, 0, 0, GridAlignCentre},         // idt
    {GridReal, 0, 42, kBeamPanelForce.min, kBeamPanelForce.max, 0, 0, GridAlignRight},  // fp_t, kg/m2
    {GridReal, 0, 42, kBeamPanelForce.min, kBeamPanelForce.max, 0, 0, GridAlignRight},  // fp_b
    {GridCheckBox, 0, 30, 0, 0, 0, 0, GridAlignCentre},              // sb
    {GridRangedInteger, 0, 30, kBeamMassReduction.min, kBeamMassReduction.max, 0, 0, GridAlignRight},  // crs, %
};

// The columns of the grid, in table order.
enum BeamColumn {
  ColId,
  ColFoundation,
  ColSection,
  ColLevelOffset,
  ColSlidingCheck,
  ColWallPanel,
  ColPermanentLoad,
  ColPermanentMoment,
  ColVariableCondition,
  ColVariableLoad,
  ColVariableMoment,
  ColTemperature,
  ColOffsetOption,
  ColPlanOffsetI,
  ColPlanOffsetJ,
  ColVerticalOffsetI,
  ColVerticalOffsetJ,
  ColPanelCondition,
  ColPanelForceTop,
  ColPanelForceBottom,
  // The shorter column set ends just before this one, with 20 columns instead of 22. A column
  // needed under every code must therefore stand above this line.
  ColCantilever,
  ColMassReduction,
  BeamColumnCount
};
static_assert(BeamColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// The 2008 set stops before the cantilever option and the mass reduction.
enum { kColumnsCode0 = ColCantilever, kColumnsOther = BeamColumnCount };

// Tests the level as well as the span, since a cell is addressed by both. The callers index
// SpanDefinitionTable and LevelSpanTable without further tests.
bool ValidSpan(int row) {
  return row >= 0 && row < UserSpans() && row < SpanDefinitionTable.Capacity() && Flux.level >= 0 &&
         Flux.level < LevelSpanTable.Levels() && row < LevelSpanTable.RowCapacity();
}

// What a row holds at the current level L over the span's foundation level b.
struct BeamState {
  bool belowFoundation;  // L < b: nothing can be edited
  bool beam;             // a beam exists (a foundation beam only with a rectangular or inverted-T section)
  bool upper;            // a beam above the foundation level
  bool foundation;       // a foundation beam
};

// With a foundation level of 1, level 0 gives only belowFoundation, level 1 can give a foundation
// beam and level 2 an upper beam, provided a section is set. With no section, no beam flag is set.
BeamState StateOf(int row, const SpanRecord& b) {
  BeamState s{};
  const int level = Flux.level;
  const int lf = SpanDefinitionTable[row].lf;
  s.belowFoundation = level < lf;
  if (level < lf || b.sezione == 0) return s;
  if (level == lf) {
    const int section = b.sezione - 1;
    // sezione counts from 1, the table from 0. A section outside the table gives -1, which fails
    // the shape test below instead of reading a wrong record.
    const int shape = section >= 0 && section < BeamSectionTable.Capacity() ? BeamSectionTable[section].forma : -1;
    // A section of another shape leaves beam false, so the load cells stay closed, but the section
    // cell can still be changed.
    if (shape != 0 && shape != 2) return s;
    s.beam = s.foundation = true;
    return s;
  }
  s.beam = s.upper = true;
  return s;
}

// The distributed loads copied to the halves of a span split by the data check.
int16_t* SplitLoadField(SpanRecord& b, int column) {
  // A null result tells SetCellValue that the column is not copied. CopyToHalves uses the result
  // without a test, so it may be called for these five columns only.
  switch (column) {
    case ColPermanentLoad: return &b.fp;
    case ColPermanentMoment: return &b.mp;
    case ColVariableLoad: return &b.fv;
    case ColVariableMoment: return &b.mv;
    case ColTemperature: return &b.dt;
    default: return nullptr;
  }
}

void CopyToHalves(int row, int column) {
  const SpanDefinition& span = SpanDefinitionTable[row];
  const int level = Flux.level;
  const int h1 = span.half1, h2 = span.half2;
  // The halves are span numbers counted from 1. A span is treated as split only if both numbers
  // are positive and within the number of spans.
  if (h1 <= 0 || h2 <= 0 || h1 > Dimensions.nb || h2 > Dimensions.nb) return;
  if (h1 > LevelSpanTable.RowCapacity() || h2 > LevelSpanTable.RowCapacity()) return;
  // The value is read back from the table, so the halves receive what was actually stored and not
  // the typed text. Only the current level is touched.
  const int16_t v = *SplitLoadField(LevelSpanTable.At(level, row), column);
  *SplitLoadField(LevelSpanTable.At(level, h1 - 1), column) = v;
  *SplitLoadField(LevelSpanTable.At(level, h2 - 1), column) = v;
}

}  // namespace

TgrTrv::TgrTrv() : TnsGrid(WindowName::grTrv, 40) {
  SetHint(LoadResString(23700));
  SetHelpContext(419);
  // No columns are installed before this call, because their number depends on the design code
  // that Reload looks up.
  Reload();
}

TgrTrv::~TgrTrv() {
  if (grTrv == this) grTrv = nullptr;
}

void TgrTrv::Reload() {
  // The cantilever option and the reduction of the dynamic masses exist
  // under the 1996 codes only.
  const int code = ProjectParameters.designCode;
  // The columns are installed again only when the code differs from the one they were made for.
  // This must come before the lists and ranges below, which apply to the installed columns.
  if (code != installedCode_) {
    SetColumns(Columns, code == DesignCode2008 ? kColumnsCode0 : kColumnsOther, 23711, 23741);
    installedCode_ = code;
  }
  const int level = Flux.level;
  FillRows(Flux.span, UserSpans(), LoadResString(23701) + std::to_string(level));
  FillNameList(sections_, BeamSectionTable, UserBeamSections(), true);
  SetColumnItems(ColSection, &sections_);
  // Keeps level plus offset between 0 and nl - 1: at level 2 of 5 the offset may run from -2 to 2.
  SetColumnRange(ColLevelOffset, -level, Dimensions.nl - level - 1);
  SetColumnRange(ColVariableCondition, 3, Dimensions.nlod);
  SetColumnRange(ColPanelCondition, 1, Dimensions.nlod);
}

void TgrTrv::GetCellValue(int column, int row, GridValue& value) {
  // The number is shown before the validity test, so it appears even when the current level has no
  // data.
  if (column == ColId) {
    value = GridValue::Int(row + 1);
    return;
  }
  if (!ValidSpan(row)) return;
  const SpanRecord b = LevelSpanTable.At(Flux.level, row);
  const BeamState s = StateOf(row, b);
  // The end offsets need the option df and the panel loads need a panel thickness. Until those are
  // set, the dependent cells stay empty and SetCellValue ignores them.
  const bool offsets = s.beam && b.df != 0;
  const bool panel = s.beam && b.pan != 0;
  switch (column) {
    case ColFoundation:
      if (s.beam) value = GridValue::Str(s.foundation ? "F" : " ");
      break;
    // Below the foundation level 0 is shown whatever the record holds.
    case ColSection: value = GridValue::Int(s.belowFoundation ? 0 : b.sezione); break;
    case ColLevelOffset:
      if (s.upper) value = GridValue::Int(b.dp);
      break;
    // 2 lies outside the check box values 0 and 1 and stands for a row where the option does not
    // apply. ColOffsetOption does the same.
    case ColSlidingCheck: value = GridValue::Int(s.upper ? b.vs : 2); break;
    case ColWallPanel:
      // Thickness and end offsets are stored in tenths of the shown unit: 125 appears as 12.5 cm.
      if (s.upper) value = GridValue::Number(b.pan * 0.1);
      break;
    case ColPermanentLoad:
      if (s.beam) value = GridValue::Int(b.fp);
      break;
    case ColPermanentMoment:
      if (s.upper) value = GridValue::Int(b.mp);
      break;
    case ColVariableCondition:
      if (s.beam) value = GridValue::Int(b.idv);
      break;
    case ColVariableLoad:
      if (s.beam) value = GridValue::Int(b.fv);
      break;
    case ColVariableMoment:
      if (s.upper) value = GridValue::Int(b.mv);
      break;
    case ColTemperature:
      if (s.upper) value = GridValue::Int(b.dt);
      break;
    case ColOffsetOption: value = GridValue::Int(s.beam ? b.df : 2); break;
    case ColPlanOffsetI:
      if (offsets) value = GridValue::Number(b.dfi * 0.1);
      break;
    case ColPlanOffsetJ:
      if (offsets) value = GridValue::Number(b.dfj * 0.1);
      break;
    case ColVerticalOffsetI:
      // A foundation beam can be offset in plan only.
      if (offsets && s.upper) value = GridValue::Number(b.dvi * 0.1);
      break;
    case ColVerticalOffsetJ:
      if (offsets && s.upper) value = GridValue::Number(b.dvj * 0.1);
      break;
    case ColPanelCondition:
      if (panel) value = GridValue::Int(b.idt);
      break;
    case ColPanelForceTop:
      if (panel) value = GridValue::Number(b.fp_t);
      break;
    case ColPanelForceBottom:
      if (panel) value = GridValue::Number(b.fp_b);
      break;
    case ColCantilever: value = GridValue::Int(s.beam ? b.sb : 0); break;
    case ColMassReduction:
      if (s.upper) value = GridValue::Int(b.crs);
      break;
    default: break;
  }
}

int TgrTrv::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidSpan(row)) return CheckRow(row);
  SpanRecord& b = LevelSpanTable.At(Flux.level, row);
  // The state and the two flags below describe the row before the edit, so an option has to be
  // stored by one edit before its dependent cells accept another.
  const BeamState s = StateOf(row, b);
  const bool offsets = s.beam && b.df != 0;
  const bool panel = s.beam && b.pan != 0;
  const std::string text = value.ToText();
  const int conditions = Dimensions.nlod;
  InvalidationLevel level = InvalidationNone;  // what to report; none when nothing changed
  switch (column) {
    case ColSection: {
      if (s.belowFoundation) break;
      const int16_t old = b.sezione;
      if (SetShortIfChanged(b.sezione, static_cast<int16_t>(value.ToInt())))
        level = old != 0 && b.sezione != 0 ? InvalidationModel : InvalidationStructure;
      if (level) Flux.NotifyChange(ChangeBeamData, level);
      // The section becomes the current one even if it was not changed. sezione already counts
      // from 1, so nothing is added.
      Flux.SetCurrent(SelectionBeamSection, b.sezione);
      return CheckRow(row);
    }
    case ColLevelOffset:
      if (s.upper && SetShortIfChanged(b.dp, static_cast<int16_t>(value.ToInt()))) level = InvalidationStructure;
      break;
    case ColSlidingCheck:
      if (s.upper && SetShortIfChanged(b.vs, static_cast<int16_t>(value.ToInt()))) level = InvalidationStructure;
      break;
    case ColWallPanel:
      if (s.upper) {
        const int16_t old = b.pan;
        // A panel that appears or disappears changes the structure, as from 0 to 12.5 cm; from 10
        // to 12.5 cm only the model is affected.
        if (SetShortIfChanged(b.pan, static_cast<int16_t>(ScaledEdit(value, 10))))
          level = old <= 0 || b.pan <= 0 ? InvalidationStructure : InvalidationModel;
      }
      break;
    case ColPermanentLoad:
    case ColVariableLoad:
      // Both columns are among those SplitLoadField knows, so the pointer is not null here.
      if (s.beam && ParseShortField(*SplitLoadField(b, column), text, kBeamLoad.min, kBeamLoad.max))
        level = InvalidationAnalysisSettings;
      break;
    case ColVariableMoment:
      if (s.upper && ParseShortField(b.mv, text, kBeamLoad.min, kBeamLoad.max)) level = InvalidationAnalysisSettings;
      break;
    case ColTemperature:
      if (s.upper && ParseShortField(b.dt, text, kBeamTemperature.min, kBeamTemperature.max))
        level = InvalidationAnalysisSettings;
      break;
    case ColPermanentMoment:
      if (s.upper && SetShortIfChanged(b.mp, static_cast<int16_t>(value.ToInt()))) level = InvalidationAnalysisSettings;
      break;
    case ColVariableCondition:
      if (s.beam && ParseShortField(b.idv, text, 3, conditions)) level = InvalidationAnalysisSettings;
      break;
    case ColOffsetOption:
      if (s.beam && SetShortIfChanged(b.df, static_cast<int16_t>(value.ToInt()))) level = InvalidationStructure;
      break;
    case ColPlanOffsetI:
      // The text is in cm and the field in tenths; the limits are the ones the column itself uses.
      if (offsets && ParseTenthsShortField(b.dfi, text, kBeamEndOffset.min, kBeamEndOffset.max))
        level = InvalidationStructure;
      break;
    case ColPlanOffsetJ:
      if (offsets && ParseTenthsShortField(b.dfj, text, kBeamEndOffset.min, kBeamEndOffset.max))
        level = InvalidationStructure;
      break;
    case ColVerticalOffsetI:
      if (offsets && s.upper && ParseTenthsShortField(b.dvi, text, kBeamEndOffset.min, kBeamEndOffset.max))
        level = InvalidationStructure;
      break;
    case ColVerticalOffsetJ:
      if (offsets && s.upper && ParseTenthsShortField(b.dvj, text, kBeamEndOffset.min, kBeamEndOffset.max))
        level = InvalidationStructure;
      break;
    case ColPanelCondition:
      if (panel) {
        const int16_t old = b.idt;
        ParseShortField(b.idt, text, 1, conditions);
        if (b.idt == 2) b.idt = 1;  // the thermal condition carries no transverse load
        // The comparison is with the old value, not with the parser's result: typing 2 over 1
        // stores 2, goes back to 1 and reports nothing.
        if (b.idt != old) level = InvalidationAnalysisSettings;
      }
      break;
    case ColPanelForceTop:
      if (panel && ParseShortField(b.fp_t, text, kBeamPanelForce.min, kBeamPanelForce.max))
        level = InvalidationAnalysisSettings;
      break;
    case ColPanelForceBottom:
      if (panel && ParseShortField(b.fp_b, text, kBeamPanelForce.min, kBeamPanelForce.max))
        level = InvalidationAnalysisSettings;
      break;
    case ColCantilever:
      if (s.beam && SetShortIfChanged(b.sb, static_cast<int16_t>(value.ToInt()))) level = InvalidationAnalysisSettings;
      break;
    case ColMassReduction:
      if (s.upper && ParseShortField(b.crs, text, kBeamMassReduction.min, kBeamMassReduction.max))
        level = InvalidationAnalysisSettings;
      break;
    default: break;
  }
  // Loads of a span split in two by the data check go to its halves as well.
  const bool beamLoad = column == ColPermanentLoad || column == ColVariableLoad;
  // fp and fv exist for foundation beams too, the moments and the temperature only above them. The
  // copy is made even if the value stayed the same, and before the notice, so the halves are up to
  // date when the change is reported.
  if (SplitLoadField(b, column) && (beamLoad ? s.beam : s.upper)) CopyToHalves(row, column);
  if (level) Flux.NotifyChange(ChangeBeamData, level);
  return CheckRow(row);
}

int TgrTrv::CheckRow(int) { return 0; }

// Rows count from 0 and the current span from 1.
void TgrTrv::RowSelected(int row) { Flux.SetCurrent(SelectionSpan, row + 1); }
