/*
 * Keeps the table of load conditions together with the element references into it, and lays out
 * the load slots of the analysis. Columns, beams and slab fields name a condition by a number
 * starting at 1, the table index plus one, so inserting or deleting a record also renumbers the
 * references on the levels in range. The conditions counted by Dimensions.nlod come first and the
 * fixed ones follow them. The same elements are scanned to mark conditions in use and to find
 * temperature loads, on which SetupLoadSlots relies for its thermal flag.
 */
#include "model/records/load_condition.h"

#include <algorithm>
#include <cstring>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/ui.h"

RecordTable<LoadConditionRecord> LoadConditionTable;

LoadSlotLayoutRecord LoadSlotLayout;

// Fields in file order: nome, rowTag, cat, psi_0, psi_1, psi_2, reserved, u.
const LoadConditionRecord kDefaultLoadConditions[kLoadCategoryCount] = {
    {"Permanente", 0, 0, 100, 100, 100, 0, 0},
    {"Termico", 0, 1, 60, 50, 0, 0, 0},
    {"Abitazioni, uffici", 0, 2, 70, 50, 30, 0, 0},
    {"Ambienti affollati", 0, 3, 70, 70, 60, 0, 0},
    {"Ambienti commerciali", 0, 4, 70, 70, 60, 0, 0},
    {"Biblioteche, archivi", 0, 5, 100, 90, 80, 0, 0},
    {"Parcheggi (p<30kN)", 0, 6, 70, 70, 60, 0, 0},
    {"Parcheggi (p>30kN)", 0, 7, 70, 50, 30, 0, 0},
    {"Coperture", 0, 8, 60, 30, 20, 0, 0},
    {"Vento", 0, 9, 60, 20, 0, 0, 0},
    {"Neve (q<1000 m)", 0, 10, 50, 20, 0, 0, 0},
    {"Neve (q>1000 m)", 0, 11, 70, 50, 20, 0, 0},
    {"Sisma", 0, 12, 100, 100, 100, 0, 0},
    {"Nonlineare sismico", 0, 13, 100, 100, 100, 0, 0},
    {"Nonlineare non sismico", 0, 14, 100, 100, 100, 0, 0},
};

// Indexed by load category, in the order of kDefaultLoadConditions, where each cat equals its row.
// A new category needs an entry at the same place in all these tables.
const char* const LoadCategoryCodes[kLoadCategoryCount] = {
    "Per", "Ter", "Vab", "Vaf", "Vcm", "Vma", "Vpa1", "Vpa2", "Vco", "Vve", "Vne1", "Vne2", "Sis", "Nl1", "Nl2",
};

const char* const LoadCategoryNames[kLoadCategoryCount] = {
    "Permanente", "Termico",   "Abitazioni", "A.affollati", "A.commerciali", "Bibl.Magaz.", "Parcheggi1", "Parcheggi2",
    "Coperture",  "Vento",     "Neve BQ",    "Neve AQ",     "Sisma",         "NonLineare1", "NonLineare2",
};

const char* const LoadConditionKindNames[kLoadConditionClassCount] = {"non presente", "Permanente", "Antropico",
                                                                      "Naturale"};

// The range tests depend on the order of the category values: moving a category across a boundary
// changes its class. A value outside every range gives LoadClassNone.
int LoadConditionKind(const LoadConditionRecord& record) {
  const int cat = record.cat;
  if (cat == LoadCategoryPermanent) return LoadClassPermanent;
  if (cat >= LoadCategoryDwellings && cat <= LoadCategoryRoofs) return LoadClassAnthropic;
  if (cat == LoadCategoryThermal || (cat >= LoadCategoryWind && cat <= LoadCategoryNonlinearNonSeismic))
    return LoadClassNatural;
  return LoadClassNone;
}

// The length is bounded by the field, so a name that fills nome without a terminating NUL is still
// read correctly.
std::string LoadConditionName(const LoadConditionRecord& record) {
  return std::string(record.nome, strnlen(record.nome, sizeof record.nome));
}

// ---- growth, insertion and deletion ----

namespace {

// The levels and element counts the loops below may visit: the counts, kept
// within the rows that exist.
struct ElementRange {
  int levels;
  int columns;
  int beams;
  int fields;
};

ElementRange Elements() {
  const DimensionsRecord& d = Dimensions;
  ElementRange r;
  // A single level loop visits all three element tables, so the smallest number of levels applies
  // to each: with nl at 6 and a span table of 5 levels, only 5 are visited.
  r.levels = std::min({static_cast<int>(d.nl), LevelColumnTable.Levels(), LevelSpanTable.Levels(),
                       LevelSlabFieldTable.Levels()});
  r.columns = std::min<int>(d.nc, LevelColumnTable.RowCapacity());
  r.beams = std::min<int>(d.nb, LevelSpanTable.RowCapacity());
  r.fields = std::min<int>(d.ns, LevelSlabFieldTable.RowCapacity());
  if (r.levels < 0) r.levels = 0;
  return r;
}

// Calls f(reference) for every load-condition reference of every element on
// every level, present or not: the variable load condition of columns, beams
// and slab fields, and the transverse load condition of columns and wall
// panels. f returns true when the element uses the condition being looked at.
template <class F>
int ForEachReference(F f) {
  const ElementRange e = Elements();
  int users = 0;
  for (int l = 0; l < e.levels; ++l) {
    for (int i = 0; i < e.columns; ++i) {
      ColumnRecord& c = LevelColumnTable.At(l, i);
      // Both references go through f before the test, because joining the calls with || would skip
      // idt whenever idv matched, and f may need to change either one. An element that matches
      // twice counts as one user.
      const bool a = f(c.idv);
      const bool b = f(c.idt);
      if (a || b) ++users;
    }
    for (int i = 0; i < e.beams; ++i) {
      SpanRecord& s = LevelSpanTable.At(l, i);
      const bool a = f(s.idv);
      const bool b = f(s.idt);
      if (a || b) ++users;
    }
    for (int i = 0; i < e.fields; ++i)
      if (f(LevelSlabFieldTable.At(l, i).idv)) ++users;
  }
  return users;
}

// A reference of 0, or one beyond nlod, is ignored; condition 3 sets the flag of entry 2.
void MarkUsed(int condition) {
  if (condition >= 1 && condition <= Dimensions.nlod && condition <= LoadConditionTable.Capacity())
    LoadConditionTable[condition - 1].u = 1;
}

}  // namespace

// The size needed comes from the current nlod, so a caller adding a condition must raise the count
// first. The table is never made smaller here.
bool GrowLoadConditionTable() {
  const int needed = Dimensions.nlod + kFixedLoadConditions;
  if (LoadConditionTable.Capacity() >= needed) return true;
  return LoadConditionTable.Reallocate(needed);
}

bool InsertLoadCondition(int position, const LoadConditionRecord& record) {
  DimensionsRecord& d = Dimensions;
  const int oldCount = d.nlod;
  // The first three conditions keep their places, so 4 is the lowest position accepted; nlod + 1
  // appends after the last one.
  if (position < 4 || position > oldCount + 1 || oldCount + kFixedLoadConditions > LoadConditionTable.Capacity()) {
    Flux.statusText = " Operazione annullata";
    return false;
  }
  const LoadConditionRecord inserted = record;  // may be an entry of the table itself
  ++d.nlod;
  if (d.nlod > kMaxUserLoadConditions || !GrowLoadConditionTable()) {
    // Up to here only the count has changed, so restoring it undoes the attempt before any
    // reference or record is moved.
    d.nlod = static_cast<int16_t>(oldCount);
    Flux.statusText = " Operazione annullata";
    return false;
  }
  // Inserting at 4 turns references 4 and 5 into 5 and 6, while 0 to 3 stay. Returning false
  // leaves the user count unused.
  ForEachReference([position](int16_t& id) {
    if (id >= position) ++id;
    return false;
  });
  // Records position - 1 .. N + 1 (0-based, the fixed three included) move up.
  for (int k = d.nlod + kFixedLoadConditions - 1; k >= position; --k) LoadConditionTable[k] = LoadConditionTable[k - 1];
  // With 5 conditions and 3 fixed records, an insertion at 4 has by now moved entries 3..7 to
  // 4..8, from the top down so that none was overwritten before being copied.
  LoadConditionTable[position - 1] = inserted;
  Flux.NotifyChange(ChangeLoadConditionData, InvalidationAnalysisSettings);
  Flux.SetCurrent(SelectionLoadCase, position);
  return true;
}

bool DeleteLoadCondition(int position, LoadConditionRecord* out) {
  DimensionsRecord& d = Dimensions;
  const int count = d.nlod;
  if (count < 4 || position < 4 || position > count || count + kFixedLoadConditions > LoadConditionTable.Capacity()) {
    Flux.statusText = " Operazione annullata";
    return false;
  }
  // Filled before the question is asked, so it may hold the record even when the user declines and
  // the result is false.
  if (out) *out = LoadConditionTable[position - 1];

  // This pass only counts; no reference changes until the user has agreed.
  const int users = ForEachReference([position](int16_t& id) { return id == position; });
  if (users != 0) {
    const int answer =
        UI().MessageBox(FormatResStringI(15001, users), LoadResString(15000), IconQuestion, ButtonsYesNo);
    if (answer != AnswerYes) return false;
    // The elements keep their loads in the first variable condition.
    ForEachReference([position](int16_t& id) {
      if (id == position) id = 3;
      return false;
    });
  }
  for (int k = position; k < count + kFixedLoadConditions; ++k) LoadConditionTable[k - 1] = LoadConditionTable[k];
  // Must follow the redirection to 3: that number is below every position accepted here, so
  // redirected references stay put. Deleting 4 turns reference 5 into 4.
  ForEachReference([position](int16_t& id) {
    if (id > position) --id;
    return false;
  });
  --d.nlod;
  Flux.NotifyChange(ChangeLoadConditionData, InvalidationAnalysisSettings);
  Flux.statusText.clear();
  return true;
}

// Rebuilds the u flags of the first nlod records from the elements present. Condition 1 is marked
// even without elements, and condition 2 when an element has a temperature change.
void MarkUsedLoadConditions() {
  const int n = std::min<int>(Dimensions.nlod, LoadConditionTable.Capacity());
  for (int k = 0; k < n; ++k) LoadConditionTable[k].u = 0;
  MarkUsed(1);
  const ElementRange e = Elements();
  for (int l = 0; l < e.levels; ++l) {
    for (int i = 0; i < e.beams; ++i) {
      const SpanRecord& s = LevelSpanTable.At(l, i);
      if (s.sezione == 0) continue;
      MarkUsed(s.idv);
      if (s.dt != 0) MarkUsed(2);
      // A transverse condition counts only if the panel exists and carries a load, so a leftover
      // idt with zero loads does not mark it.
      if (s.idt != 0 && s.pan > 0 && (s.fp_b != 0 || s.fp_t != 0)) MarkUsed(s.idt);
    }
    for (int i = 0; i < e.columns; ++i) {
      const ColumnRecord& c = LevelColumnTable.At(l, i);
      if (c.sezione == 0) continue;
      MarkUsed(c.idv);
      if (c.dt != 0) MarkUsed(2);
      if (c.idt != 0 && (c.ftx != 0 || c.fty != 0)) MarkUsed(c.idt);
    }
    for (int i = 0; i < e.fields; ++i) {
      const SlabFieldRecord& f = LevelSlabFieldTable.At(l, i);
      if (f.impalcato != 0) MarkUsed(f.idv);
    }
  }
}

bool AnyTemperatureLoad() {
  const ElementRange e = Elements();
  // The column loop also reads ColumnLineTable, so its count is limited by that table too.
  const int lines = std::min<int>(e.columns, ColumnLineTable.Capacity());
  for (int l = 0; l < e.levels; ++l) {
    for (int i = 0; i < e.beams; ++i) {
      const SpanRecord& s = LevelSpanTable.At(l, i);
      if (s.sezione != 0 && s.dt != 0) return true;
    }
    for (int i = 0; i < lines; ++i) {
      const ColumnRecord& c = LevelColumnTable.At(l, i);
      // A column's temperature change counts only above level lf of its line.
      if (c.sezione != 0 && c.dt != 0 && l > ColumnLineTable[i].lf) return true;
    }
  }
  return false;
}

// Slots start at 0, so condition k takes slot k - 1 and the slots from n onward follow the
// conditions. Call it again after nlod or the temperature loads change, since the stored positions
// and noThermalLoads are not updated elsewhere in these functions.
void SetupLoadSlots(bool withAnalysisCases) {
  DimensionsRecord& d = Dimensions;
  ProjectParametersRecord& p = ProjectParameters;
  const int n = d.nlod;
  p.noThermalLoads = AnyTemperatureLoad() ? 0 : 1;

  LoadSlotLayout.permanent = 0;
  LoadSlotLayout.thermal = 1;
  LoadSlotLayout.firstVariable = 2;
  LoadSlotLayout.seismic = n;
  LoadSlotLayout.seismicNonlinear = n + 1;
  LoadSlotLayout.nonSeismicNonlinear = n + 2;

  const bool dynamic = p.analysisKind != 0;
  if (withAnalysisCases) {
    if (dynamic)
      d.seismicCases = static_cast<int16_t>(p.modalComplementV + d.modesInUse + 2 * p.modalComplementH);
    else
      d.seismicCases = p.seismicLimitStates != 0 ? 4 : 3;
    d.modesInUse = dynamic ? p.modeCount : 0;
    // With 5 conditions the modes start at slot 9, after the four slots 5..8 that nmod counts
    // besides the modes.
    LoadSlotLayout.firstMode = n + 4;
  } else {
    LoadSlotLayout.firstMode = n;
    d.modesInUse = 0;
    d.seismicCases = 0;
  }
  d.nmod = static_cast<int16_t>(d.modesInUse + 4);
  // With 5 conditions and 12 modes in use, nmod is 16 and nlc 21, so the modes fill slots 9..20.
  // Without analysis cases nlc is 9.
  d.nlc = static_cast<int16_t>(n + d.nmod);
}
