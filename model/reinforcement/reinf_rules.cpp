/*
 * Holds the per-level bar and detailing rules for columns, walls and beams, the two raft rows, and
 * a set of templates from which a level can be filled. The six level arrays are sized and filled
 * together, and the functions that write or copy a level do nothing unless all six hold it.
 * Capacity must therefore be allocated before defaults or templates can reach a level. Bar types
 * are stored as indices, so renumbering them has to reach the levels, the raft rows and the
 * templates.
 */
#include "model/reinforcement/reinf_rules.h"

#include <algorithm>

#include "model/records/dimensions.h"

LevelSpecTable<BarSpecRecord> ColumnSpecTable;
LevelSpecTable<BarSpecRecord> WallSpecTable;
LevelSpecTable<BeamBarSpecRecord> BeamSpecTable;
RaftSpecTableRecord RaftSpecTable;

const BarSpecRecord kDefaultColumnBarSpec = {{20, 16, 12, 0}, 4, 8, 4, 28};
const BarSpecRecord kDefaultWallBarSpec = {{12, 10, 0, 0}, 4, 8, 4, 16};
const BeamBarSpecRecord kDefaultBeamBarSpec = {{20, 16, 12, 0}, 10, 4, 8, 4, 28, 0};

// Words 0..12: fx fm sx sf sp bx se sn sb be nf sm ps.
const DetailingSpecRecord kDefaultColumnDetailingSpec = {{{30, 10, 25, 15, 80, 30, 15, 12, 80, 30, 12, 7, 50, 0, 0, 0}}};
const DetailingSpecRecord kDefaultWallDetailingSpec = {{{30, 30, 30, 15, 300, 30, 25, 15, 300, 30, 12, 7, 50, 0, 0, 0}}};
// Words 0..11: fx fm px pp sx sp sa sh sf sm bx ps.
const DetailingSpecRecord kDefaultBeamDetailingSpec = {{{30, 10, 25, 25, 30, 80, 20, 80, 12, 7, 30, 50, 0, 0, 0, 0}}};

const RaftBarSpecRow kDefaultRaftBarSpec = {{6, 10, 14, 18}, 4, 28, {0, 0}};
const RaftDetailingSpecRow kDefaultRaftDetailingSpec = {30, 20, {0, 0, 0, 0}};

// The templates start as copies of the defaults, so a level filled from them before any other
// change gets the same values as from SetLevelSpecDefaults.
BarSpecRecord ColumnBarSpecTemplate = kDefaultColumnBarSpec;
DetailingSpecRecord ColumnDetailingSpecTemplate = kDefaultColumnDetailingSpec;
BarSpecRecord WallBarSpecTemplate = kDefaultWallBarSpec;
DetailingSpecRecord WallDetailingSpecTemplate = kDefaultWallDetailingSpec;
BeamBarSpecRecord BeamBarSpecTemplate = kDefaultBeamBarSpec;
DetailingSpecRecord BeamDetailingSpecTemplate = kDefaultBeamDetailingSpec;

namespace {

// True when every one of the six arrays holds entry `level`.
bool HasLevel(int level) {
  if (level < 0) return false;
  // The smallest capacity decides, so arrays left unequal by a failed allocation are used only up
  // to the levels they share.
  const int capacity = std::min({ColumnSpecTable.bars.Capacity(), ColumnSpecTable.detailing.Capacity(),
                                 WallSpecTable.bars.Capacity(), WallSpecTable.detailing.Capacity(),
                                 BeamSpecTable.bars.Capacity(), BeamSpecTable.detailing.Capacity()});
  return level < capacity;
}

// Limits tl and ts separately, and only from above.
template <class R>
void ClampBarType(R& r, int16_t last) {
  if (r.tl > last) r.tl = last;
  if (r.ts > last) r.ts = last;
}

}  // namespace

bool AllocateSpecTables(int levelCapacity) {
  bool ok = ColumnSpecTable.bars.Allocate(levelCapacity);
  // Allocate stands before `&& ok` so that it runs even after an earlier failure; the other way
  // round, the short circuit would skip the remaining arrays.
  ok = ColumnSpecTable.detailing.Allocate(levelCapacity) && ok;
  ok = WallSpecTable.bars.Allocate(levelCapacity) && ok;
  ok = WallSpecTable.detailing.Allocate(levelCapacity) && ok;
  ok = BeamSpecTable.bars.Allocate(levelCapacity) && ok;
  ok = BeamSpecTable.detailing.Allocate(levelCapacity) && ok;
  return ok;
}

bool ReallocateSpecTables(int levelCapacity) {
  if (levelCapacity < 0) return false;
  const int old[6] = {ColumnSpecTable.bars.Capacity(), ColumnSpecTable.detailing.Capacity(),
                      WallSpecTable.bars.Capacity(),   WallSpecTable.detailing.Capacity(),
                      BeamSpecTable.bars.Capacity(),   BeamSpecTable.detailing.Capacity()};
  int done = 0;
  // Each ++done is nonzero and so never breaks the chain; it counts the arrays changed before the
  // first failure. If the fourth call fails, done is 3 and only the first three are put back. The
  // last array needs no count, since its success returns.
  if (ColumnSpecTable.bars.Reallocate(levelCapacity) && ++done && ColumnSpecTable.detailing.Reallocate(levelCapacity) &&
      ++done && WallSpecTable.bars.Reallocate(levelCapacity) && ++done &&
      WallSpecTable.detailing.Reallocate(levelCapacity) && ++done && BeamSpecTable.bars.Reallocate(levelCapacity) &&
      ++done && BeamSpecTable.detailing.Reallocate(levelCapacity))
    return true;
  // Put the arrays already changed back to their old capacity; after a growth
  // (the only change while a building is open) that keeps every entry.
  if (done > 0) ColumnSpecTable.bars.Reallocate(old[0]);
  if (done > 1) ColumnSpecTable.detailing.Reallocate(old[1]);
  if (done > 2) WallSpecTable.bars.Reallocate(old[2]);
  if (done > 3) WallSpecTable.detailing.Reallocate(old[3]);
  if (done > 4) BeamSpecTable.bars.Reallocate(old[4]);
  return false;
}

void FreeSpecTables() {
  ColumnSpecTable.bars.Free();
  ColumnSpecTable.detailing.Free();
  WallSpecTable.bars.Free();
  WallSpecTable.detailing.Free();
  BeamSpecTable.bars.Free();
  BeamSpecTable.detailing.Free();
}

void SetLevelSpecDefaults(int level) {
  if (!HasLevel(level)) return;
  ColumnSpecTable.bars[level] = kDefaultColumnBarSpec;
  ColumnSpecTable.detailing[level] = kDefaultColumnDetailingSpec;
  WallSpecTable.bars[level] = kDefaultWallBarSpec;
  WallSpecTable.detailing[level] = kDefaultWallDetailingSpec;
  BeamSpecTable.bars[level] = kDefaultBeamBarSpec;
  BeamSpecTable.detailing[level] = kDefaultBeamDetailingSpec;
}

void SetRaftSpecDefaults() {
  for (int row = 0; row < 2; ++row) {
    RaftSpecTable.bars[row] = kDefaultRaftBarSpec;
    RaftSpecTable.detailing[row] = kDefaultRaftDetailingSpec;
  }
}

void LoadDefaultSpecs() {
  // Levels the arrays do not hold are skipped by SetLevelSpecDefaults; with Dimensions.nl at 0
  // only the raft rows are set.
  for (int level = Dimensions.nl - 1; level >= 0; --level) SetLevelSpecDefaults(level);
  SetRaftSpecDefaults();
}

void CopyLevelSpecs(int from, int to) {
  // All or nothing: if either level is out of range no rule is copied, so the target never ends up
  // with a mix of old and new rules.
  if (!HasLevel(from) || !HasLevel(to) || from == to) return;
  ColumnSpecTable.bars[to] = ColumnSpecTable.bars[from];
  ColumnSpecTable.detailing[to] = ColumnSpecTable.detailing[from];
  WallSpecTable.bars[to] = WallSpecTable.bars[from];
  WallSpecTable.detailing[to] = WallSpecTable.detailing[from];
  BeamSpecTable.bars[to] = BeamSpecTable.bars[from];
  BeamSpecTable.detailing[to] = BeamSpecTable.detailing[from];
}

void ResetSpecTemplates() {
  ColumnBarSpecTemplate = kDefaultColumnBarSpec;
  ColumnDetailingSpecTemplate = kDefaultColumnDetailingSpec;
  WallBarSpecTemplate = kDefaultWallBarSpec;
  WallDetailingSpecTemplate = kDefaultWallDetailingSpec;
  BeamBarSpecTemplate = kDefaultBeamBarSpec;
  BeamDetailingSpecTemplate = kDefaultBeamDetailingSpec;
}

void SetSpecTemplatesFromLevel(int level) {
  if (!HasLevel(level)) return;
  ColumnBarSpecTemplate = ColumnSpecTable.bars[level];
  ColumnDetailingSpecTemplate = ColumnSpecTable.detailing[level];
  WallBarSpecTemplate = WallSpecTable.bars[level];
  WallDetailingSpecTemplate = WallSpecTable.detailing[level];
  BeamBarSpecTemplate = BeamSpecTable.bars[level];
  BeamDetailingSpecTemplate = BeamSpecTable.detailing[level];
}

void LimitSpecTemplateBarTypes(int barTypeCount) {
  // Never below the first bar type, even for an empty bar-type table.
  const int16_t last = static_cast<int16_t>(std::max(barTypeCount - 1, 0));
  // With 3 bar types `last` is 2: an index of 4 becomes 2 and 0 stays. Only the templates change,
  // not the levels or raft rows.
  ClampBarType(ColumnBarSpecTemplate, last);
  ClampBarType(WallBarSpecTemplate, last);
  ClampBarType(BeamBarSpecTemplate, last);
}

void SetLevelSpecsFromTemplates(int level) {
  if (!HasLevel(level)) return;
  // The bar type indices are copied unchecked, so LimitSpecTemplateBarTypes has to run before this
  // if the templates may exceed the bar-type table.
  ColumnSpecTable.bars[level] = ColumnBarSpecTemplate;
  ColumnSpecTable.detailing[level] = ColumnDetailingSpecTemplate;
  WallSpecTable.bars[level] = WallBarSpecTemplate;
  WallSpecTable.detailing[level] = WallDetailingSpecTemplate;
  BeamSpecTable.bars[level] = BeamBarSpecTemplate;
  BeamSpecTable.detailing[level] = BeamDetailingSpecTemplate;
}

namespace {

// Moves the indices at or after `from`: with from 2 and delta 1, 1 stays and 3 becomes 4.
template <class R>
void ShiftBarType(R& r, int from, int delta) {
  if (r.tl >= from) r.tl = static_cast<int16_t>(r.tl + delta);
  if (r.ts >= from) r.ts = static_cast<int16_t>(r.ts + delta);
}

// Looks at the bar arrays alone, since its callers read no detailing. Levels from Dimensions.nl up
// are left out even when allocated.
int SpecLevelsInUse() {
  const int capacity = std::min({ColumnSpecTable.bars.Capacity(), WallSpecTable.bars.Capacity(),
                                 BeamSpecTable.bars.Capacity()});
  return std::min<int>(Dimensions.nl, capacity);
}

}  // namespace

// The level rules and both raft rows count as use; the templates do not.
bool SpecsUseBarType(int barType) {
  for (int l = 0; l < SpecLevelsInUse(); ++l) {
    const BarSpecRecord& c = ColumnSpecTable.bars[l];
    const BarSpecRecord& w = WallSpecTable.bars[l];
    const BeamBarSpecRecord& b = BeamSpecTable.bars[l];
    if (c.tl == barType || c.ts == barType || w.tl == barType || w.ts == barType || b.tl == barType ||
        b.ts == barType)
      return true;
  }
  return RaftSpecTable.bars[0].tl == barType || RaftSpecTable.bars[1].tl == barType;
}

void ShiftSpecBarTypes(int from, int delta) {
  for (int l = 0; l < SpecLevelsInUse(); ++l) {
    ShiftBarType(ColumnSpecTable.bars[l], from, delta);
    ShiftBarType(WallSpecTable.bars[l], from, delta);
    ShiftBarType(BeamSpecTable.bars[l], from, delta);
  }
  // Only tl is shifted in a raft row, so ShiftBarType, which also touches ts, is not used.
  for (RaftBarSpecRow& row : RaftSpecTable.bars)
    if (row.tl >= from) row.tl = static_cast<int16_t>(row.tl + delta);
  // The templates move too, so that a level filled from them later still refers to the same bar
  // types.
  ShiftBarType(ColumnBarSpecTemplate, from, delta);
  ShiftBarType(WallBarSpecTemplate, from, delta);
  ShiftBarType(BeamBarSpecTemplate, from, delta);
}
