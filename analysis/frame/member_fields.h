// The member data that the data check writes into the building records and
// the frame model reads: the storeys a column spans and its element number,
// the spans a beam element covers and its element number, the element number
// of a slab field.
//
// They live in bytes of the records that the record headers do not name yet;
// these accessors are the one place that knows their offsets, so that the
// frame model does not depend on how the data check names them.
#pragma once

#include <cstdint>
#include <cstring>

#include "model/records/column.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

namespace member_fields {

template <class R>
inline int16_t Get16(const R& r, size_t offset) {
  int16_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&r) + offset, sizeof v);
  return v;
}
template <class R>
inline void Set16(R& r, size_t offset, int v) {
  const int16_t s = static_cast<int16_t>(v);
  std::memcpy(reinterpret_cast<uint8_t*>(&r) + offset, &s, sizeof s);
}

constexpr size_t kSpanFoundationSlabLoads = 36;

}  // namespace member_fields

// Storeys the column starting at this level spans; 0 = no column element.
inline int ColumnStoreySpan(const ColumnRecord& c) {
  return c.memberStoreys;
}
inline void SetColumnStoreySpan(ColumnRecord& c, int v) {
  c.memberStoreys = static_cast<int16_t>(v);
}
// 0-based column element of the column.
inline int ColumnElementIndex(const ColumnRecord& c) {
  return c.columnNumber;
}
inline void SetColumnElementIndex(ColumnRecord& c, int v) {
  c.columnNumber = static_cast<int16_t>(v);
}
// Consecutive frame spans covered by the beam element starting at this span;
// 0 when none starts here.
inline int SpanRun(const SpanRecord& s) { return s.memberCount; }
inline void SetSpanRun(SpanRecord& s, int v) { s.memberCount = static_cast<int16_t>(v); }
// 0-based beam element of the beam starting at this span.
inline int SpanElementIndex(const SpanRecord& s) { return s.beamNumber; }
inline void SetSpanElementIndex(SpanRecord& s, int v) { s.beamNumber = static_cast<int16_t>(v); }
// 0-based slab element of the field.
inline int SlabFieldElementIndex(const SlabFieldRecord& f) { return f.fieldNumber; }
inline void SetSlabFieldElementIndex(SlabFieldRecord& f, int v) { f.fieldNumber = static_cast<int16_t>(v); }
// The slab loads a foundation beam carries besides its own (kg/m): [0] the
// permanent, [1] the variable load. The frame's load stage clears them, the
// slab load transfer and the foundation model add to them.
inline int FoundationSlabLoad(const SpanRecord& s, int which) {
  return member_fields::Get16(s, member_fields::kSpanFoundationSlabLoads + 2 * static_cast<size_t>(which != 0));
}
inline void SetFoundationSlabLoad(SpanRecord& s, int which, int v) {
  member_fields::Set16(s, member_fields::kSpanFoundationSlabLoads + 2 * static_cast<size_t>(which != 0), v);
}
