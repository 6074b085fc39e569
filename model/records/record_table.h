// Growable blocks of fixed-layout records.
//
// The building keeps its data in global tables of packed records. A table has
// a capacity (the records allocated) beside its count (kept in the
// DimensionsRecord or in the table's own header); the count never exceeds the
// capacity. Records are trivially copyable byte images, so tables copy and
// clear them with memcpy / memset semantics.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

template <class R>
class RecordTable {
  static_assert(std::is_trivially_copyable<R>::value, "records are byte images");

 public:
  RecordTable() = default;
  RecordTable(const RecordTable&) = delete;
  RecordTable& operator=(const RecordTable&) = delete;

  int Capacity() const { return static_cast<int>(items_.size()); }
  bool Allocated() const { return !items_.empty(); }

  R* data() { return items_.data(); }
  const R* data() const { return items_.data(); }
  R& operator[](int i) { return items_[static_cast<size_t>(i)]; }
  const R& operator[](int i) const { return items_[static_cast<size_t>(i)]; }

  // Replaces the contents with `capacity` zeroed records. False (table
  // emptied) when memory is short.
  bool Allocate(int capacity) {
    Free();
    if (capacity < 0) return false;
    try {
      items_.assign(static_cast<size_t>(capacity), Zero());
    } catch (const std::bad_alloc&) {
      Free();
      return false;
    } catch (const std::length_error&) {
      Free();
      return false;
    }
    return true;
  }

  // Changes the capacity keeping the first min(old, new) records; new records
  // are zeroed. False, and the table unchanged, when memory is short.
  bool Reallocate(int capacity) {
    if (capacity < 0) return false;
    try {
      std::vector<R> next(static_cast<size_t>(capacity), Zero());
      size_t keep = std::min(next.size(), items_.size());
      if (keep) std::memcpy(static_cast<void*>(next.data()), items_.data(), keep * sizeof(R));
      items_.swap(next);
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
    return true;
  }

  void Free() { std::vector<R>().swap(items_); }

  static R Zero() {
    R r;
    std::memset(static_cast<void*>(&r), 0, sizeof(R));
    return r;
  }

 private:
  std::vector<R> items_;
};

// One row of records per level (columns, beams, slab fields). The outer size
// is the level capacity; every row has the same length, the capacity of the
// plan table it follows (column lines, spans or slab zones).
template <class R>
class LevelRowTable {
 public:
  LevelRowTable() = default;
  LevelRowTable(const LevelRowTable&) = delete;
  LevelRowTable& operator=(const LevelRowTable&) = delete;

  int Levels() const { return static_cast<int>(rows_.size()); }
  int RowCapacity() const { return rowCapacity_; }
  bool Allocated() const { return !rows_.empty(); }

  R* operator[](int level) { return rows_[static_cast<size_t>(level)].data(); }
  const R* operator[](int level) const { return rows_[static_cast<size_t>(level)].data(); }
  R& At(int level, int i) { return rows_[static_cast<size_t>(level)][static_cast<size_t>(i)]; }
  const R& At(int level, int i) const { return rows_[static_cast<size_t>(level)][static_cast<size_t>(i)]; }

  // Replaces the contents with `levels` zeroed rows of `rowCapacity` records.
  bool Allocate(int levels, int rowCapacity) {
    Free();
    if (levels < 0 || rowCapacity < 0) return false;
    try {
      rows_.assign(static_cast<size_t>(levels), std::vector<R>(static_cast<size_t>(rowCapacity), RecordTable<R>::Zero()));
    } catch (const std::bad_alloc&) {
      Free();
      return false;
    } catch (const std::length_error&) {
      Free();
      return false;
    }
    rowCapacity_ = rowCapacity;
    return true;
  }

  // Changes the number of level rows, keeping existing rows; new rows are
  // zeroed. False, and the table unchanged, when memory is short.
  bool ReallocateLevels(int levels) {
    if (levels < 0) return false;
    try {
      std::vector<std::vector<R>> next(static_cast<size_t>(levels));
      for (size_t l = 0; l < next.size(); ++l) {
        if (l < rows_.size())
          next[l] = rows_[l];
        else
          next[l].assign(static_cast<size_t>(rowCapacity_), RecordTable<R>::Zero());
      }
      rows_.swap(next);
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
    return true;
  }

  // Changes the length of every row, keeping existing records; new records
  // are zeroed. False, and the table unchanged, when memory is short.
  bool ReallocateRows(int rowCapacity) {
    if (rowCapacity < 0) return false;
    try {
      std::vector<std::vector<R>> next(rows_.size());
      for (size_t l = 0; l < rows_.size(); ++l) {
        next[l].assign(static_cast<size_t>(rowCapacity), RecordTable<R>::Zero());
        size_t keep = std::min(next[l].size(), rows_[l].size());
        if (keep) std::memcpy(static_cast<void*>(next[l].data()), rows_[l].data(), keep * sizeof(R));
      }
      rows_.swap(next);
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
    rowCapacity_ = rowCapacity;
    return true;
  }

  void Free() {
    std::vector<std::vector<R>>().swap(rows_);
    rowCapacity_ = 0;
  }

 private:
  std::vector<std::vector<R>> rows_;
  int rowCapacity_ = 0;
};

// Zeroes a packed record.
template <class R>
inline void ZeroRecord(R& r) {
  static_assert(std::is_trivially_copyable<R>::value, "records are byte images");
  std::memset(static_cast<void*>(&r), 0, sizeof(R));
}

// Copies a NUL-terminated text into a fixed char field, cutting it so that
// the terminator always fits.
template <size_t N>
inline void CopyField(char (&dst)[N], const char* src) {
  size_t n = src ? std::strlen(src) : 0;
  if (n > N - 1) n = N - 1;
  if (n) std::memcpy(dst, src, n);
  std::memset(dst + n, 0, N - n);
}

// Opens the slot at 1-based `position` (1 .. count + 1) of a table whose
// count lives elsewhere: the count grows by one, the table grows to hold it,
// and the records from `position` on move up by one. The caller then stores
// the new record and renumbers the references. False, with the count and the
// table as they were, when the position is outside or memory is short.
template <class R>
bool OpenTableSlot(RecordTable<R>& table, int16_t& count, int position) {
  if (position < 1 || position > count + 1 || count >= INT16_MAX) return false;
  if (count + 1 > table.Capacity() && !table.Reallocate(count + 1)) return false;
  ++count;
  for (int k = count - 1; k >= position; --k) table[k] = table[k - 1];
  return true;
}

// Closes the slot at 1-based `position` (1 .. count): the records after it
// move down by one, the slot freed at the end is zeroed and the count drops.
template <class R>
void CloseTableSlot(RecordTable<R>& table, int16_t& count, int position) {
  if (position < 1 || position > count || count > table.Capacity()) return;
  for (int k = position; k < count; ++k) table[k - 1] = table[k];
  ZeroRecord(table[count - 1]);
  --count;
}
