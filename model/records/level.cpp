#include "model/records/level.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/ui.h"

RecordTable<LevelRecord> LevelTable;

namespace {

constexpr LevelRecord MakeClearLevel() {
  LevelRecord r{};
  r.levelFlags = kLevelFlagsAll;
  return r;
}

}  // namespace

const LevelRecord kInitialLevelTemplate = MakeClearLevel();

void ClearLevelRecord(LevelRecord& record) { record = MakeClearLevel(); }

void InitLevelRecord(LevelRecord& record, const char* name, int32_t hp, int16_t clsPil, int16_t clsTrv,
                     int16_t kw, int16_t tdw) {
  ClearLevelRecord(record);
  CopyField(record.nome, name);
  record.hp = hp;
  record.clsPil = clsPil;
  record.clsTrv = clsTrv;
  record.kw = kw;
  record.tdw = tdw;
}

LevelRecord DefaultLevelRecord(int entry) {
  LevelRecord r;
  if (entry <= 0) {
    InitLevelRecord(r, LoadResString(9061).c_str(), 0, 0, 0, 80, 60);
  } else {
    InitLevelRecord(r, LoadResString(9062).c_str(), 3000, 0, 0, 80, 60);
  }
  return r;
}

// ---- growth, insertion and deletion ----

namespace {

// The records a new level's rows start from where nothing is inherited: no
// column, no beam, no slab field, the variable loads in the first variable
// condition (the lowest reference the grids accept).
ColumnRecord EmptyColumn() {
  ColumnRecord r;
  InitColumnRecord(r);
  return r;
}

SpanRecord EmptyBeam() {
  SpanRecord r;
  InitSpanRecord(r);
  return r;
}

SlabFieldRecord EmptySlabField() {
  SlabFieldRecord r = RecordTable<SlabFieldRecord>::Zero();
  r.idv = 3;
  return r;
}

int SpecCapacity() {
  return std::min({ColumnSpecTable.bars.Capacity(), ColumnSpecTable.detailing.Capacity(),
                   WallSpecTable.bars.Capacity(), WallSpecTable.detailing.Capacity(), BeamSpecTable.bars.Capacity(),
                   BeamSpecTable.detailing.Capacity()});
}

// Copies every per-level datum of level `from` to level `to`: the columns,
// beams and slab fields of the whole rows, the level record and the six
// rules.
void CopyLevel(int from, int to) {
  const int columns = LevelColumnTable.RowCapacity();
  const int beams = LevelSpanTable.RowCapacity();
  const int fields = LevelSlabFieldTable.RowCapacity();
  for (int i = 0; i < columns; ++i) LevelColumnTable.At(to, i) = LevelColumnTable.At(from, i);
  for (int i = 0; i < beams; ++i) LevelSpanTable.At(to, i) = LevelSpanTable.At(from, i);
  for (int i = 0; i < fields; ++i) LevelSlabFieldTable.At(to, i) = LevelSlabFieldTable.At(from, i);
  LevelTable[to] = LevelTable[from];
  CopyLevelSpecs(from, to);
}

bool LevelHasElements(int level) {
  const DimensionsRecord& d = Dimensions;
  for (int i = 0; i < d.nc; ++i)
    if (LevelColumnTable.At(level, i).sezione != 0) return true;
  for (int i = 0; i < d.nb; ++i)
    if (LevelSpanTable.At(level, i).sezione != 0) return true;
  for (int i = 0; i < d.ns; ++i)
    if (LevelSlabFieldTable.At(level, i).impalcato != 0) return true;
  return false;
}

// The rows of the plan tables are as long as their capacities; the counts
// never exceed them, but a count read from a damaged file is kept in range.
bool RowsHoldCounts() {
  const DimensionsRecord& d = Dimensions;
  return d.nc <= LevelColumnTable.RowCapacity() && d.nb <= LevelSpanTable.RowCapacity() &&
         d.ns <= LevelSlabFieldTable.RowCapacity() && d.ns <= SlabZoneTable.Capacity();
}

}  // namespace

int LevelCapacity() {
  return std::min({LevelTable.Capacity(), LevelColumnTable.Levels(), LevelSpanTable.Levels(),
                   LevelSlabFieldTable.Levels(), SpecCapacity()});
}

bool GrowLevelTables() {
  const int count = Dimensions.nl;
  if (count <= LevelCapacity()) return true;
  if (LevelTable.Capacity() < count && !LevelTable.Reallocate(count)) return false;
  bool ok = true;
  if (LevelColumnTable.Levels() < count) ok = LevelColumnTable.ReallocateLevels(count) && ok;
  if (LevelSpanTable.Levels() < count) ok = LevelSpanTable.ReallocateLevels(count) && ok;
  if (LevelSlabFieldTable.Levels() < count) ok = LevelSlabFieldTable.ReallocateLevels(count) && ok;
  if (SpecCapacity() < count) ok = ReallocateSpecTables(count) && ok;
  return ok && count <= LevelCapacity();
}

bool InsertLevel(int position, const LevelRecord& record) {
  DimensionsRecord& d = Dimensions;
  const int oldCount = d.nl;
  if (position < 0 || position > oldCount || oldCount >= INT16_MAX || !RowsHoldCounts()) {
    Flux.statusText = " Operazione annullata";
    return false;
  }
  // The record may be an entry of the level table itself, which the growth
  // can move: take it before anything changes.
  const LevelRecord inserted = record;

  ++d.nl;
  if (!GrowLevelTables()) {
    --d.nl;
    Flux.statusText = " Operazione annullata";
    return false;
  }
  const int count = d.nl;
  for (int level = count - 1; level > position; --level) CopyLevel(level - 1, level);
  LevelTable[position] = inserted;

  // Rules: those of the level below (the templates as they stand
  // for a new foundation), never naming a bar type that does not exist.
  if (position > 0) SetSpecTemplatesFromLevel(position - 1);
  LimitSpecTemplateBarTypes(d.na);
  SetLevelSpecsFromTemplates(position);

  // No beams and no slab fields. The columns stay those of the level that
  // held this position and now sits one up; a new top level has no level
  // above, and its rows may still hold a level deleted earlier: it starts
  // with no columns.
  for (int i = 0; i < LevelSpanTable.RowCapacity(); ++i) LevelSpanTable.At(position, i) = EmptyBeam();
  for (int i = 0; i < LevelSlabFieldTable.RowCapacity(); ++i)
    LevelSlabFieldTable.At(position, i) = EmptySlabField();
  if (position == oldCount)
    for (int i = 0; i < LevelColumnTable.RowCapacity(); ++i) LevelColumnTable.At(position, i) = EmptyColumn();

  Flux.level = position;
  Flux.NotifyChange(ChangeLevelData, InvalidationStructure);
  return true;
}

bool DeleteLevel(int position, LevelRecord* out) {
  DimensionsRecord& d = Dimensions;
  const int count = d.nl;
  if (count < 1 || position < 0 || position >= count || count > LevelCapacity() || !RowsHoldCounts()) {
    Flux.statusText = " Operazione annullata";
    return false;
  }
  if (out) *out = LevelTable[position];

  if (LevelHasElements(position) && ShowMessage(10002, 10000, IconQuestion, ButtonsYesNo) != AnswerYes)
    return false;
  // The foundation goes: the level above becomes the foundation, which the
  // user is asked about even when the foundation holds nothing.
  if (position == 0 && count > 1 && !LevelHasElements(0)) {
    std::string text = LoadResString(kFoundationDeletedText);
    const size_t at = text.find("%s");
    if (at != std::string::npos) {
      const LevelRecord& above = LevelTable[1];
      text.replace(at, 2, std::string(above.nome, strnlen(above.nome, sizeof above.nome)));
    }
    if (UI().MessageBox(text, LoadResString(10000), IconQuestion, ButtonsYesNo) != AnswerYes) return false;
  }

  if (position == count - 1) {
    // The top level goes: what reached it from below now reaches the new top.
    for (int j = position - 1; j >= 1; --j) {
      for (int k = 0; k < d.nb; ++k) {
        SpanRecord& beam = LevelSpanTable.At(j, k);
        if (beam.sezione != 0 && j + beam.dp == position) --beam.dp;
      }
      for (int z = 0; z < d.ns; ++z) {
        const SlabZoneRecord& zone = SlabZoneTable[z];
        const int nv = std::min<int>(zone.nv, kMaxSlabZoneVertices);
        SlabFieldRecord& field = LevelSlabFieldTable.At(j, z);
        for (int k = 0; k < nv; ++k)
          if (j + field.dp[k] == position) --field.dp[k];
      }
    }
  }
  for (int level = position; level <= count - 2; ++level) CopyLevel(level + 1, level);
  --d.nl;
  // Keep the current level among the levels that remain.
  if (Flux.level > d.nl - 1) Flux.level = std::max(d.nl - 1, 0);
  Flux.NotifyChange(ChangeLevelData, InvalidationStructure);
  return true;
}
