// The building data a user enters (counts, levels, column lines, spans, slab
// zones and the columns, beams and slab fields of every level), kept to be
// compared after the project file is saved and opened again.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

struct BuildingSnapshot {
  DimensionsRecord dims;
  std::vector<LevelRecord> levels;
  std::vector<ColumnLineRecord> lines;
  std::vector<SpanDefinition> spans;
  std::vector<SlabZoneRecord> zones;
  std::vector<ColumnRecord> columns;
  std::vector<SpanRecord> beams;
  std::vector<SlabFieldRecord> fields;

  static BuildingSnapshot Take() {
    BuildingSnapshot s;
    s.dims = Dimensions;
    for (int l = 0; l < Dimensions.nl; ++l) s.levels.push_back(LevelTable[l]);
    for (int i = 0; i < Dimensions.nc; ++i) s.lines.push_back(ColumnLineTable[i]);
    for (int i = 0; i < Dimensions.nb; ++i) s.spans.push_back(SpanDefinitionTable[i]);
    for (int i = 0; i < Dimensions.ns; ++i) s.zones.push_back(SlabZoneTable[i]);
    for (int l = 0; l < Dimensions.nl; ++l) {
      for (int i = 0; i < Dimensions.nc; ++i) s.columns.push_back(LevelColumnTable.At(l, i));
      for (int i = 0; i < Dimensions.nb; ++i) s.beams.push_back(LevelSpanTable.At(l, i));
      for (int i = 0; i < Dimensions.ns; ++i) s.fields.push_back(LevelSlabFieldTable.At(l, i));
    }
    return s;
  }
};

template <class R>
void ExpectSameRecords(const std::vector<R>& a, const std::vector<R>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(R)), 0) << what << " " << i;
}

// Every part of the two snapshots byte for byte.
inline void ExpectSameBuilding(const BuildingSnapshot& before, const BuildingSnapshot& after) {
  EXPECT_EQ(std::memcmp(&before.dims, &after.dims, sizeof(DimensionsRecord)), 0);
  ExpectSameRecords(before.levels, after.levels, "level");
  ExpectSameRecords(before.lines, after.lines, "column line");
  ExpectSameRecords(before.spans, after.spans, "span");
  ExpectSameRecords(before.zones, after.zones, "slab zone");
  ExpectSameRecords(before.columns, after.columns, "column");
  ExpectSameRecords(before.beams, after.beams, "beam");
  ExpectSameRecords(before.fields, after.fields, "slab field");
}

// Saves the building as the binary project file `name` in the test folder,
// opens it into a new building and expects the same data back.
inline void ExpectSameAfterSaveAndOpen(const std::string& name) {
  const BuildingSnapshot before = BuildingSnapshot::Take();
  const std::string path = ::testing::TempDir() + name;
  ASSERT_TRUE(SaveProject(ProjectFileBinary, path));
  cEdificio* reopened = CreateBuilding();
  ASSERT_TRUE(reopened->Open(ProjectFileBinary, path));
  ExpectSameBuilding(before, BuildingSnapshot::Take());
  std::remove(path.c_str());
}
