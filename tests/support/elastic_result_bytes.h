// The elastic results of the building in memory as its project file keeps
// them, table by table: to compare what a command or a window leaves with
// what the project held before it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "model/records/dimensions.h"
#include "model/records/results.h"

struct ElasticResultBytes {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> tables;

  template <class T>
  void Add(const std::string& name, const T* data, size_t count) {
    std::vector<uint8_t> b(count * sizeof(T));
    if (count) std::memcpy(b.data(), data, b.size());
    tables.emplace_back(name, std::move(b));
  }
  template <class T>
  void Add(const std::string& name, const std::vector<T>& v) {
    Add(name, v.data(), v.size());
  }

  // The tables of the building in memory: the displacements over the free
  // equations (what the file keeps of them), every other table whole.
  static ElasticResultBytes Take() {
    ElasticResultBytes r;
    const LoadSlotTablesRecord& t = LoadSlotTables;
    const size_t free = Telaio3d ? static_cast<size_t>(std::max(Telaio3d->equationCount, 0)) : 0;
    for (size_t i = 0; i < t.displacements.size(); ++i)
      r.Add("displacements " + std::to_string(i), t.displacements[i].data(),
            std::min(free, t.displacements[i].size()));
    r.Add("seismic cases", t.seismicCases);
    for (size_t i = 0; i < t.spanSlips.size(); ++i) r.Add("span slips " + std::to_string(i), t.spanSlips[i]);
    for (size_t i = 0; i < t.columnLineDisplacements.size(); ++i)
      r.Add("column line displacements " + std::to_string(i), t.columnLineDisplacements[i]);
    r.Add("span soil pressures", t.spanSoilPressures);
    for (size_t i = 0; i < t.columnBaseForces.size(); ++i)
      r.Add("column base forces " + std::to_string(i), t.columnBaseForces[i]);
    for (int s = 0; s < kResultSlots; ++s) {
      const std::string slot = " slot " + std::to_string(s);
      r.Add("beams" + slot, BeamResults[s]);
      r.Add("columns" + slot, ColumnResults[s]);
      r.Add("footings" + slot, ColumnLineResults[s]);
      r.Add("foundation beams" + slot, FoundationBeamResults[s]);
      r.Add("raft elements" + slot, SlabElementResults[s]);
    }
    return r;
  }

  // The names of the tables that differ from `other`'s (or are missing).
  std::vector<std::string> Differences(const ElasticResultBytes& other) const {
    std::vector<std::string> names;
    for (size_t i = 0; i < tables.size() || i < other.tables.size(); ++i) {
      if (i >= tables.size() || i >= other.tables.size()) {
        names.push_back("table count");
        break;
      }
      if (tables[i].first != other.tables[i].first || tables[i].second != other.tables[i].second)
        names.push_back(tables[i].first);
    }
    return names;
  }
};
