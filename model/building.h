// The building document: owns every record table of the building, fills a
// new building with its defaults and is the entry point of the project files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class cEdificio {
 public:
  cEdificio();
  ~cEdificio();
  cEdificio(const cEdificio&) = delete;
  cEdificio& operator=(const cEdificio&) = delete;

  // Frees every table, then allocates them all from the counts of the
  // DimensionsRecord, each at least at its minimum capacity. False when an
  // allocation failed.
  bool AllocateTables();
  // Frees every table; a second call does nothing.
  void FreeTables();

  // 1 when the building in memory equals the last saved or opened file.
  uint8_t saved = 0;
  // The project file being read or written (valid only during Open / Save).
  std::FILE* file = nullptr;
};

// The one building; null before the first CreateBuilding and after DestroyBuilding.
extern cEdificio* Building;

// Replaces the building with a new default one and returns it. The first call
// also creates the plan editor's current-object template windows.
cEdificio* CreateBuilding();
// Deletes the building.
void DestroyBuilding();

// Fills a freshly allocated building with the compiled-in defaults.
void LoadDefaultBuilding(cEdificio* building);

// Allocates the four reinforcement tables (column, footing, beam, raft);
// 0 when all succeeded, 1 otherwise.
int AllocReinforcementTables(cEdificio* building);
void FreeReinforcementTables();

// The program folder, set by the main window at start-up (empty until then).
extern std::string ProgramFolder;

// Minimum capacities of the growable tables.
enum {
  kMinLevelCapacity = 1,
  kMinConcreteCapacity = 3,
  kMinLoadConditionCapacity = 11,
  kMinColumnLineCapacity = 20,
  kMinSpanCapacity = 16,
  kMinBeamSectionCapacity = 2,
  kMinColumnSectionCapacity = 2,
  kMinSlabTypeCapacity = 2,
  kMinSlabZoneCapacity = 8,
  kMinBarTypeCapacity = 2,
  kMinFootingTypeCapacity = 2,
};
