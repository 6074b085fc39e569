/*
 * Gives the result grids bounds-checked reads of the model and result tables. The accessors pass
 * their index to a template chosen by the table's shape (flat, by level and row, or one vector per
 * load slot) or test a plain vector themselves. Record accessors return a pointer into the table,
 * or null, so test it before use and do not keep it across a change of the table. The stepping
 * commands shared by the load-case and limit-state grids are also here and move the selection held
 * in Flux.
 */
#include "app/grids/result_grid_helpers.h"

#include "app/grids/result_grids.h"
#include "platform/strings.h"

namespace results {

namespace {

template <class R>
const R* InTable(const RecordTable<R>& table, int count, int i) {
  // The building's count and the table's capacity are separate limits. With a count of 12 and a
  // capacity of 10, index 10 gives null although the building has that item.
  if (i < 0 || i >= count || i >= table.Capacity()) return nullptr;
  return &table[i];
}

template <class R>
const R* InRows(const LevelRowTable<R>& table, int level, int i) {
  if (level < 0 || level >= Dimensions.nl || level >= table.Levels()) return nullptr;
  // Tests the row against the table's capacity alone; the caller compares it with the building's
  // count, since this template cannot tell spans from column lines or zones.
  if (i < 0 || i >= table.RowCapacity()) return nullptr;
  return &table.At(level, i);
}

template <class R>
const R* InSlot(const std::vector<R> (&tables)[kResultSlots], int slot, int i) {
  // Without a valid analysis the answer is null even if the vectors still hold records.
  if (!Analysed() || slot < 0 || slot >= kResultSlots) return nullptr;
  const std::vector<R>& t = tables[slot];
  if (i < 0 || static_cast<size_t>(i) >= t.size()) return nullptr;
  return &t[static_cast<size_t>(i)];
}

}  // namespace

const LevelRecord* Level(int level) { return InTable(LevelTable, Dimensions.nl, level); }
const SpanDefinition* SpanDef(int span) { return InTable(SpanDefinitionTable, Dimensions.nb, span); }
const SpanRecord* Beam(int level, int span) {
  return span < Dimensions.nb ? InRows(LevelSpanTable, level, span) : nullptr;
}
const ColumnLineRecord* Line(int line) { return InTable(ColumnLineTable, Dimensions.nc, line); }
const ColumnRecord* Column(int level, int line) {
  return line < Dimensions.nc ? InRows(LevelColumnTable, level, line) : nullptr;
}
const SlabZoneRecord* Zone(int zone) { return InTable(SlabZoneTable, Dimensions.ns, zone); }
const SlabFieldRecord* Field(int level, int zone) {
  return zone < Dimensions.ns ? InRows(LevelSlabFieldTable, level, zone) : nullptr;
}
const LimitStateRecord* LimitState(int state) { return InTable(LimitStateTable, kLimitStateCount, state); }

const BeamResultRecord* BeamResult(int slot, int member) { return InSlot(BeamResults, slot, member); }
const ColumnResultRecord* ColumnResult(int slot, int member) { return InSlot(ColumnResults, slot, member); }
const FoundationBeamResult* FoundationResult(int slot, int member) {
  return InSlot(FoundationBeamResults, slot, member);
}
const RaftSettlementResult* SlabResult(int slot, int member) { return InSlot(SlabElementResults, slot, member); }

// Depends on the size of the vector alone, not on the analysis flag.
const RigidEndRecord* BeamEnds(int member) {
  if (member < 0 || static_cast<size_t>(member) >= BeamRigidEnds.size()) return nullptr;
  return &BeamRigidEnds[static_cast<size_t>(member)];
}

const double* BaseForces(int slot, int line) {
  if (!Analysed() || slot < 0 || line < 0) return nullptr;
  const auto& all = LoadSlotTables.columnBaseForces;
  if (static_cast<size_t>(slot) >= all.size()) return nullptr;
  const std::vector<double>& t = all[static_cast<size_t>(slot)];
  if (3 * static_cast<size_t>(line) + 3 > t.size()) return nullptr;
  return &t[3 * static_cast<size_t>(line)];
}

const SeismicCaseRecord* SeismicCase(int record) {
  if (!Analysed() || record < 0 || static_cast<size_t>(record) >= LoadSlotTables.seismicCases.size()) return nullptr;
  return &LoadSlotTables.seismicCases[static_cast<size_t>(record)];
}

const SpanSoilPressureRecord* SoilPressure(int span) {
  if (!Analysed() || span < 0 || static_cast<size_t>(span) >= LoadSlotTables.spanSoilPressures.size()) return nullptr;
  return &LoadSlotTables.spanSoilPressures[static_cast<size_t>(span)];
}

std::string LoadCaseName(int c) {
  // Conditions count from 1, so c = 1 reads element 0; a number outside the table gives an empty
  // name.
  if (c < 1 || c > LoadConditionTable.Capacity()) return std::string();
  return FieldText(LoadConditionTable[c - 1].nome);
}

std::string LimitStateShortName(int state) { return LoadResString(10330 + state); }

int ShownSpan(const SpanDefinition& def, int span, int level) {
  // The halves are stored as 1-based span numbers, 0 meaning no split. With halves 8 and 9 the
  // answer is 7 when beam 7 has members at this level, otherwise 8, without a test of that second
  // beam.
  if (def.half1 == 0 || def.half2 == 0) return span;
  const SpanRecord* first = Beam(level, def.half1 - 1);
  return (first && first->memberCount > 0) ? def.half1 - 1 : def.half2 - 1;
}

std::string Pair(int a, int b) { return std::to_string(a) + "-" + std::to_string(b); }

}  // namespace results

namespace {

int Step(SelectionKind kind, int current, int delta) {
  // The new index is passed on unchecked, as -1 for instance when stepping back from 0, because
  // the hub clamps it. The answer is 1 (reload) even when the selection stays put.
  Flux.SetCurrent(kind, current + delta);
  return 1;
}

}  // namespace

int TLoadCaseGrid::NextItem() { return Step(SelectionLoadCase, Flux.loadCase, 1); }
int TLoadCaseGrid::PreviousItem() { return Step(SelectionLoadCase, Flux.loadCase, -1); }
int TLimitStateGrid::NextItem() { return Step(SelectionLimitState, Flux.limitState, 1); }
int TLimitStateGrid::PreviousItem() { return Step(SelectionLimitState, Flux.limitState, -1); }
