/*
 * Keeps the reinforcement of columns, footings, beams and rafts as contiguous header blocks, with
 * the item arrays of each header in a parallel vector at the same index. A header is matched to
 * its items by its address inside the table, not by its contents, so a copy of a header is
 * refused. Growth builds the new storage aside and swaps it in only on success, then rewrites the
 * header's count and capacity from the storage. The free functions apply the stores to the global
 * tables, sized from Dimensions, so a table must be allocated before its headers can be cleared,
 * grown or prepared for reading.
 */
#include "model/reinforcement/reinf_tables.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "model/records/dimensions.h"

ColumnReinfStore ColumnReinfTable;
FootingReinfStore FootingReinfTable;
BeamReinfStore BeamReinfTable;
RaftReinfStore RaftReinfTable;

namespace {

// Allocations left before the simulated shortage; -1 for none.
int allocationsLeft = -1;

// Asked once per array, before the memory is requested. With 2 left, two requests pass and the
// third fails; the counter then stays at 0, so later requests fail too until it is set again.
bool AllocationAllowed() {
  if (allocationsLeft < 0) return true;
  if (allocationsLeft == 0) return false;
  --allocationsLeft;
  return true;
}

template <class T>
T Zeroed() {
  // The helpers below fill and move records with memset and memcpy, which is defined only for
  // trivially copyable types. Clearing the whole object also zeroes the reserved and spare fields,
  // which go to the project file with the rest.
  static_assert(std::is_trivially_copyable<T>::value, "records are byte images");
  T r;
  std::memset(static_cast<void*>(&r), 0, sizeof(T));
  return r;
}

template <class T>
void ZeroHeader(T& r) {
  std::memset(static_cast<void*>(&r), 0, sizeof(T));
}

// n zeroed records into `out` (replaced only on success).
template <class T>
bool MakeZeroed(std::vector<T>& out, size_t n) {
  if (!AllocationAllowed()) return false;
  // A shortage surfaces as bad_alloc, a size beyond what the vector can hold as length_error; both
  // become a plain false, with `out` untouched because the swap comes last.
  try {
    std::vector<T> next(n, Zeroed<T>());
    out.swap(next);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Default-constructed entries (the per-header item holders).
template <class T>
bool MakeEntries(std::vector<T>& out, size_t n) {
  if (!AllocationAllowed()) return false;
  try {
    std::vector<T> next(n);
    out.swap(next);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Swapping with an empty temporary gives the memory back, which clear() need not do. The members
// named Release hide this function, so they call it as ::Release.
template <class T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

// Index of r within the contiguous block v, -1 when it lies outside.
template <class T>
int IndexIn(const std::vector<T>& v, const T& r) {
  if (v.empty()) return -1;
  // std::less orders pointers to unrelated objects consistently, where the built-in < gives no
  // guarantee; r may well lie outside v.
  std::less<const T*> before;
  const T* p = &r;
  if (before(p, v.data()) || !before(p, v.data() + v.size())) return -1;
  return static_cast<int>(p - v.data());
}

// The growable item array of a header: `count` := n; when the storage holds
// fewer than n items it is reallocated for n + 3 (the growth step; capped at
// the largest 16-bit count), the existing items kept. A reader keeping the
// capacity its file gives passes `spare` (0 or more): the storage then holds
// n + spare items whatever it held. Items coming into use are zeroed. The
// record and the storage stay as they were on failure.
template <class T>
bool GrowItems(std::vector<T>& items, int16_t& count, int16_t& capacity, int n, int spare) {
  if (n < 0 || n > kReinfMaxItems) return false;
  const bool grow = static_cast<int>(items.size()) < n;
  // Growing to 5 items with spare -1 makes storage for 8; a later request for 8 fits, and one for
  // 9 makes 12. Near the limit the cap applies: 32766 gives 32767, not 32769, so the capacity
  // still fits its 16-bit field.
  const int wanted = std::min(n + (spare >= 0 ? spare : static_cast<int>(kReinfGrowthStep)),
                              static_cast<int>(kReinfMaxItems));
  // An explicit spare is honoured even when the items already fit: 0 items with spare 3 still
  // allocate 3, and storage that is too large is cut down to n + spare.
  if (grow || (spare >= 0 && static_cast<int>(items.size()) != wanted)) {
    std::vector<T> next;
    if (!MakeZeroed(next, static_cast<size_t>(wanted))) return false;
    // The new storage can be the smaller one when a spare is given, so the copy is bounded by both
    // sizes.
    const size_t kept = std::min(items.size(), next.size());
    if (kept) std::memcpy(static_cast<void*>(next.data()), items.data(), kept * sizeof(T));
    items.swap(next);
  }
  // Items past the old count may hold leftovers from when the count was higher, so they are zeroed
  // on coming back into use. Going from 5 to 8 clears items 5 to 7; lowering the count clears
  // nothing. The clamp keeps a negative or too large count from giving a bad start index.
  int from = std::max(0, std::min(static_cast<int>(count), n));
  for (int i = from; i < n; ++i) items[static_cast<size_t>(i)] = Zeroed<T>();
  count = static_cast<int16_t>(n);
  capacity = static_cast<int16_t>(items.size());
  return true;
}

// One record per zone: when fewer than n are stored the storage is
// reallocated for exactly n, keeping the stored ones or zeroing all of them.
template <class T>
bool ReserveZones(std::vector<T>& zones, int16_t& zoneCount, int n, bool keep) {
  if (n > kReinfMaxItems) return false;
  // Storage never shrinks here: asking for 2 zones when 4 are stored leaves all 4 and their
  // contents, even with keep false.
  if (static_cast<int>(zones.size()) < n) {
    std::vector<T> next;
    if (!MakeZeroed(next, static_cast<size_t>(n))) return false;
    if (keep && !zones.empty()) std::memcpy(static_cast<void*>(next.data()), zones.data(), zones.size() * sizeof(T));
    zones.swap(next);
  }
  // Taken from the storage rather than from n, so the count stays 4 in that case and bounds what
  // the accessor's pointer covers.
  zoneCount = static_cast<int16_t>(zones.size());
  return true;
}

// data() of an empty vector may be non-null, so emptiness is turned into an explicit null that
// callers can test.
template <class T>
T* DataOrNull(std::vector<T>& v) {
  return v.empty() ? nullptr : v.data();
}

}  // namespace

// Any negative value is stored as -1, the single "off" state.
void SimulateReinfAllocationFailure(int allocations) { allocationsLeft = allocations < 0 ? -1 : allocations; }

// ---- the shared store ------------------------------------------------------------

template <class Run, class Stirrup>
void RunAndStirrupItems<Run, Stirrup>::Release() {
  ::Release(runs);
  ::Release(stirrups);
}

template <class Bar>
void BarItems<Bar>::Release() {
  ::Release(bars);
}

template <class Header, class Items>
int ReinfStore<Header, Items>::IndexOf(const Header& r) const {
  return IndexIn(headers_, r);
}

// Relies on headers_ and items_ having the same length and order, which Allocate and Free maintain
// by replacing or releasing both.
template <class Header, class Items>
Items* ReinfStore<Header, Items>::ItemsOf(const Header& r) {
  const int i = IndexOf(r);
  return i < 0 ? nullptr : &items_[static_cast<size_t>(i)];
}

template <class Header, class Items>
bool ReinfStore<Header, Items>::Allocate(int count) {
  if (count < 0) return false;
  std::vector<Header> headers;
  std::vector<Items> items;
  // Both arrays must exist before either is swapped in, otherwise a failure on the second would
  // leave headers without item holders. The old contents are released when the locals go out of
  // scope.
  if (!MakeZeroed(headers, static_cast<size_t>(count)) || !MakeEntries(items, static_cast<size_t>(count))) return false;
  headers_.swap(headers);
  items_.swap(items);
  return true;
}

template <class Header, class Items>
void ReinfStore<Header, Items>::Free() {
  ::Release(items_);
  ::Release(headers_);
}

// The lookup uses only the header's address, so this also works on a header just overwritten with
// raw file bytes. Items and counts go together, keeping the counts equal to the storage.
template <class Header, class Items>
bool ReinfStore<Header, Items>::Clear(Header& r) {
  Items* it = ItemsOf(r);
  if (!it) return false;
  it->Release();
  ZeroHeader(r);
  return true;
}

template <class Header, class Bar>
Bar* BarReinfStore<Header, Bar>::Bars(const Header& r) {
  BarItems<Bar>* it = this->ItemsOf(r);
  return it ? DataOrNull(it->bars) : nullptr;
}

template <class Header, class Bar>
bool BarReinfStore<Header, Bar>::GrowBars(Header& r, int n, int spare) {
  BarItems<Bar>* it = this->ItemsOf(r);
  return it && GrowItems(it->bars, r.barCount, r.barCapacity, n, spare);
}

// The template members are defined only in this source file, so the instantiations used elsewhere
// have to be generated here for the linker. A new table type needs its own lines.
template class ReinfStore<ColumnReinfRecord, RunAndStirrupItems<ColumnBarRun, ColumnStirrupRecord>>;
template class ReinfStore<FootingReinfRecord, BarItems<FootingBarRecord>>;
template class ReinfStore<RaftReinfRecord, BarItems<RaftBarRecord>>;
template class BarReinfStore<FootingReinfRecord, FootingBarRecord>;
template class BarReinfStore<RaftReinfRecord, RaftBarRecord>;

// ---- columns ------------------------------------------------------------------

ColumnBarRun* ColumnReinfStore::Runs(const ColumnReinfRecord& r) {
  auto* it = ItemsOf(r);
  return it ? DataOrNull(it->runs) : nullptr;
}

ColumnStirrupRecord* ColumnReinfStore::Stirrups(const ColumnReinfRecord& r) {
  auto* it = ItemsOf(r);
  return it ? DataOrNull(it->stirrups) : nullptr;
}

bool ColumnReinfStore::GrowRuns(ColumnReinfRecord& r, int n, int spare) {
  auto* it = ItemsOf(r);
  return it && GrowItems(it->runs, r.runCount, r.runCapacity, n, spare);
}

bool ColumnReinfStore::ReserveStirrups(ColumnReinfRecord& r, int n) {
  auto* it = ItemsOf(r);
  return it && ReserveZones(it->stirrups, r.zoneCount, n, true);
}

// ---- beams --------------------------------------------------------------------

bool BeamReinfStore::Locate(const BeamReinfRecord& r, int& level, int& frame) const {
  // Each level is a separate allocation, so there is no single block to index into; the rows are
  // tried in turn.
  for (size_t l = 0; l < rows_.size(); ++l) {
    int f = IndexIn(rows_[l], r);
    if (f >= 0) {
      level = static_cast<int>(l);
      frame = f;
      return true;
    }
  }
  return false;
}

BeamReinfStore::Items* BeamReinfStore::ItemsOf(const BeamReinfRecord& r) {
  int l, f;
  if (!Locate(r, l, f)) return nullptr;
  return &items_[static_cast<size_t>(l)][static_cast<size_t>(f)];
}

BeamBarRun* BeamReinfStore::Runs(const BeamReinfRecord& r) {
  Items* it = ItemsOf(r);
  return it ? DataOrNull(it->runs) : nullptr;
}

BeamStirrupZone* BeamReinfStore::Stirrups(const BeamReinfRecord& r) {
  Items* it = ItemsOf(r);
  return it ? DataOrNull(it->stirrups) : nullptr;
}

bool BeamReinfStore::Allocate(int levels, int frames) {
  if (levels < 0 || frames < 0) return false;
  std::vector<std::vector<BeamReinfRecord>> rows;
  std::vector<std::vector<Items>> items;
  if (!MakeEntries(rows, static_cast<size_t>(levels)) || !MakeEntries(items, static_cast<size_t>(levels))) return false;
  // Two allocations per level follow the two outer ones, so 3 levels take 8 in the simulated
  // count. A failure at any level drops the partial locals and leaves the old table in place.
  for (size_t l = 0; l < rows.size(); ++l)
    if (!MakeZeroed(rows[l], static_cast<size_t>(frames)) || !MakeEntries(items[l], static_cast<size_t>(frames)))
      return false;
  rows_.swap(rows);
  items_.swap(items);
  frames_ = frames;
  return true;
}

void BeamReinfStore::Free() {
  ::Release(items_);
  ::Release(rows_);
  frames_ = 0;
}

bool BeamReinfStore::Clear(BeamReinfRecord& r) {
  Items* it = ItemsOf(r);
  if (!it) return false;
  it->Release();
  ZeroHeader(r);
  return true;
}

bool BeamReinfStore::GrowRuns(BeamReinfRecord& r, int n, int spare) {
  Items* it = ItemsOf(r);
  return it && GrowItems(it->runs, r.runCount, r.runCapacity, n, spare);
}

bool BeamReinfStore::ReserveStirrups(BeamReinfRecord& r, int n) {
  Items* it = ItemsOf(r);
  // Unlike the columns, growing the zones discards the stored stirrups (keep is false), so they
  // must be filled in again.
  return it && ReserveZones(it->stirrups, r.zoneCount, n, false);
}

// ---- operations on the global tables ------------------------------------------------

bool AllocColumnReinf() { return ColumnReinfTable.Allocate(Dimensions.nc); }
void FreeColumnReinf() { ColumnReinfTable.Free(); }
void ClearColumnReinf(ColumnReinfRecord& r) { ColumnReinfTable.Clear(r); }
// The wrappers pass no spare, so growth through them uses the growth step; the read functions
// below call the stores directly to pass one.
bool GrowColumnRuns(ColumnReinfRecord& r, int n) { return ColumnReinfTable.GrowRuns(r, n); }
bool ReserveColumnStirrups(ColumnReinfRecord& r, int n) { return ColumnReinfTable.ReserveStirrups(r, n); }

bool AllocFootingReinf() { return FootingReinfTable.Allocate(Dimensions.nc); }
void FreeFootingReinf() { FootingReinfTable.Free(); }
void ClearFootingReinf(FootingReinfRecord& r) { FootingReinfTable.Clear(r); }
bool GrowFootingBars(FootingReinfRecord& r, int n) { return FootingReinfTable.GrowBars(r, n); }

bool AllocBeamReinf() {
  // On failure the old table survives, so the mirrored level count must stay as it is too.
  if (!BeamReinfTable.Allocate(Dimensions.nl, Dimensions.nt)) return false;
  Dimensions.beamReinfLevels = static_cast<int16_t>(BeamReinfTable.Levels());
  return true;
}

void FreeBeamReinf() {
  BeamReinfTable.Free();
  Dimensions.beamReinfLevels = 0;
}

void ClearBeamReinf(BeamReinfRecord& r) { BeamReinfTable.Clear(r); }
bool GrowBeamRuns(BeamReinfRecord& r, int n) { return BeamReinfTable.GrowRuns(r, n); }
bool ReserveBeamStirrupZones(BeamReinfRecord& r, int n) { return BeamReinfTable.ReserveStirrups(r, n); }

bool AllocRaftReinf() { return RaftReinfTable.Allocate(Dimensions.ns); }
void FreeRaftReinf() { RaftReinfTable.Free(); }
void ClearRaftReinf(RaftReinfRecord& r) { RaftReinfTable.Clear(r); }
bool GrowRaftBars(RaftReinfRecord& r, int n) { return RaftReinfTable.GrowBars(r, n); }

ColumnBarRun* ColumnRuns(const ColumnReinfRecord& r) { return ColumnReinfTable.Runs(r); }
ColumnStirrupRecord* ColumnStirrups(const ColumnReinfRecord& r) { return ColumnReinfTable.Stirrups(r); }
FootingBarRecord* FootingBars(const FootingReinfRecord& r) { return FootingReinfTable.Bars(r); }
BeamBarRun* BeamRuns(const BeamReinfRecord& r) { return BeamReinfTable.Runs(r); }
BeamStirrupZone* BeamStirrups(const BeamReinfRecord& r) { return BeamReinfTable.Stirrups(r); }
RaftBarRecord* RaftBars(const RaftReinfRecord& r) { return RaftReinfTable.Bars(r); }

// ---- reading back ---------------------------------------------------------------------

namespace {

// The spare items a header read from a file gets: as many as its stored
// capacity gives beyond its count, so that the project saves again as it was
// read, when that is a capacity the program makes; -1 (grown as any other
// array) for a damaged one, below the count or far beyond it.
int StoredSpare(int count, int capacity) {
  // Count 5 with capacity 12 gives 7 spare; capacity 4 or 100 gives -1, and the storage is then
  // made for 8.
  if (count < 0 || capacity < count || capacity - count > kReinfMaxStoredSpare) return -1;
  return capacity - count;
}

}  // namespace

bool PrepareColumnReinfRead(ColumnReinfRecord& r) {
  if (ColumnReinfTable.IndexOf(r) < 0) return false;
  // The counts and the spare have to be taken before the clear, which zeroes them in the header.
  int zones = r.zoneCount, runs = r.runCount;
  const int spare = StoredSpare(runs, r.runCapacity);
  // Drops items left from before the raw read; the counts from the file say nothing about the
  // storage held now.
  ClearColumnReinf(r);
  if (zones < 0 || runs < 0) return false;
  if (ColumnReinfTable.GrowRuns(r, runs, spare) && ReserveColumnStirrups(r, zones)) return true;
  // The runs may already be reserved when the stirrups fail, so the header is cleared again rather
  // than left half prepared.
  ClearColumnReinf(r);
  return false;
}

bool PrepareFootingReinfRead(FootingReinfRecord& r) {
  if (FootingReinfTable.IndexOf(r) < 0) return false;
  int bars = r.barCount;
  const int spare = StoredSpare(bars, r.barCapacity);
  ClearFootingReinf(r);
  if (bars < 0) return false;
  // With a single array no second clear is needed: a failed growth leaves the header as the clear
  // above made it.
  return FootingReinfTable.GrowBars(r, bars, spare);
}

bool PrepareBeamReinfRead(BeamReinfRecord& r) {
  int level, frame;
  // Only membership matters here; the level and frame found are not used further.
  if (!BeamReinfTable.Locate(r, level, frame)) return false;
  int zones = r.zoneCount, runs = r.runCount;
  const int spare = StoredSpare(runs, r.runCapacity);
  ClearBeamReinf(r);
  if (zones < 0 || runs < 0) return false;
  if (BeamReinfTable.GrowRuns(r, runs, spare) && ReserveBeamStirrupZones(r, zones)) return true;
  ClearBeamReinf(r);
  return false;
}

bool PrepareRaftReinfRead(RaftReinfRecord& r) {
  // A header outside the table is refused before anything is changed, so it keeps the bytes it
  // had.
  if (RaftReinfTable.IndexOf(r) < 0) return false;
  int bars = r.barCount;
  const int spare = StoredSpare(bars, r.barCapacity);
  ClearRaftReinf(r);
  if (bars < 0) return false;
  return RaftReinfTable.GrowBars(r, bars, spare);
}
