// The byte image of a record as the project file holds it (little-endian,
// the record's own layout).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

template <class R>
std::vector<uint8_t> RecordBytes(const R& record) {
  std::vector<uint8_t> b(sizeof(R));
  std::memcpy(b.data(), &record, sizeof(R));
  return b;
}
