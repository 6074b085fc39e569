// The building document: owns every record table of the building, fills a
// new building with its defaults and is the entry point of the project files.
#pragma once

#include <cstddef>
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

  // Project files (model/files/). kind 1 (ProjectFileBinary) is the binary
  // project file of any known version, kind 2 (ProjectFileText) the text
  // project file.
  //
  // Open: reads the file into this freshly created building. False when the
  // file cannot be read; the building data are then not replaced when the
  // fault lies in them (a truncated, foreign or damaged file), and the caller
  // starts a new building. A binary file must hold exactly what its counts
  // say; inputs that are no regular file or exceed 1 GB are not read.
  // ProjectFileFailure (model/files/project_file.h) then says why, when it
  // can. Whatever the result, the current limit state of Flux becomes 8
  // under allowable stresses, else 0. A building that the reading changed
  // (a value held or made again, a part of the results dropped or made
  // again, an older version converted, a text file imported) is left
  // unsaved: it is not the file on disk.
  bool Open(int kind, const std::string& path);
  // Save: writes the building; the result becomes the saved flag. The file is
  // written beside the target and replaces it only once written whole, with
  // its permissions, so a failed save leaves the previous file as it was; a
  // read-only target or one that is no regular file is not replaced.
  bool Save(int kind, const std::string& path);
  // The body of the binary file after its header: blocks 1 to 54 under their
  // conditions. False on the first failed write.
  bool WriteBinary();
  // The body of a binary file of a known version (header text given). False
  // when the building data cannot be read; a model, design or result part
  // that cannot be read leaves the building data standing (ReadResults).
  bool ReadBinary(const std::string& header);
  // The model, the designs and the results (blocks 30 to 54). False at once,
  // without a message, when the file holds no model; false after message 9037
  // when they cannot be read.
  bool ReadResults(const std::string& header);

  // Block operations on the project file being read (the whole-file reader of
  // model/files/file_io.h) or written (the safe writer), valid only inside
  // Open and Save: count records of `size` bytes. They return true on
  // FAILURE (a short transfer, or no file open, is a failure).
  bool ReadBlock(void* buffer, size_t size, size_t count);
  bool WriteBlock(const void* buffer, size_t size, size_t count);
  // The same for each of n buffers, stopping at the first failure.
  bool ReadBlocks(void* const* buffers, int n, size_t size, size_t count);
  bool WriteBlocks(const void* const* buffers, int n, size_t size, size_t count);
  // True when the open file being read still holds `bytes` bytes (a reader
  // checks a count from the file this way before allocating for it).
  bool BlockAvailable(uint64_t bytes) const;
  // The bytes the open file being read holds after what was read (0 when
  // none is open).
  uint64_t BlockBytesLeft() const;
  // Passes over `bytes` bytes of the open file being read, as ReadBlock
  // would read them: true on FAILURE (fewer bytes left, or no file open).
  bool PassOverBlock(uint64_t bytes);

  // 1 when the building in memory equals the last saved or opened file.
  uint8_t saved = 0;
};

// The one building; null before the first CreateBuilding and after DestroyBuilding.
extern cEdificio* Building;

// Replaces the building with a new default one and returns it. The first call
// also creates the plan editor's current-object template windows.
cEdificio* CreateBuilding();
// Deletes the building.
void DestroyBuilding();

// The revision of the building's data and results: moved on by every change
// that goes through the hub (an invalidation, the unsaved mark that designs,
// analyses and edits set), by an opening, a new or deleted building and an
// elastic analysis. What is worked out from the data and kept beside it (the
// column stacks' checks, design/columns/column_stack.h) holds while the
// revision stays; any thread may read it.
uint64_t BuildingDataRevision();
void NoteBuildingDataChange();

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
