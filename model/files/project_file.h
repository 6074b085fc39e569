// The project files: the binary project file ("pel") of the current version,
// the versions before it that the current reader still knows; the analysis
// and nonlinear layers store what they own in it through their operations
// (model/layers.h).
//
// The binary file is a 58-byte header line followed by the raw images of the
// building's records in one fixed order (blocks 1 to 29), then, when the
// model exists, the frames, the designed reinforcement and the model arrays
// (blocks 30 to 40), the elastic analysis results (41 to 53) and the pushover
// results (54). cEdificio::Open, cEdificio::Save and SaveProject are the
// entry points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/records/project.h"

class cEdificio;
class ByteReader;

enum ProjectFileKind { ProjectFileBinary = 1, ProjectFileText = 2 };

enum { kProjectHeaderSize = 58 };

// The header line the writer puts (16 characters).
extern const char kProjectHeaderLine[];

// The versions the binary reader knows, oldest first.
enum BinaryFileVersion {
  BinaryVersionUnknown = -1,
  BinaryVersion920 = 0,
  BinaryVersion930,
  BinaryVersion933,
  BinaryVersion936,
  BinaryVersion937,
  BinaryVersion950,
  BinaryVersion953,
  BinaryVersion955,
  BinaryVersion956,
  BinaryVersion957,  // current
};

// The version of a header text (the text up to the first NUL, line feed
// included); BinaryVersionUnknown for any other text.
int BinaryFileVersionOf(const std::string& header);
// The header line of a known version ("PE2000 VTU_9.57\n"), null otherwise.
const char* BinaryFileHeaderLine(int version);

// Cuts the header text out of the 58 header bytes: up to the first NUL.
std::string ProjectHeaderText(const uint8_t* bytes, size_t size);

// Why the last cEdificio::Open or cEdificio::Save refused its file, in
// Italian (Windows-1252), for the caller to add to its message: empty after a
// success and when the file simply could not be opened or created.
const std::string& ProjectFileFailure();
// The text of a string-table id (FileFailure or ProjectFileFailureText).
void SetProjectFileFailure(int id);
void SetProjectFileFailureText(const std::string& text);
void ClearProjectFileFailure();

// Why a project file is refused (string-table ids; see also FileFailure).
enum ProjectFileFailureText {
  FileCountsInvalid = 29102,      // negative counts, generated tails beyond their tables
  FileShorterThanCounts = 29103,  // the file ends before what its counts say
  FileLongerThanCounts = 29104,   // bytes follow what its counts say
  FileOutOfMemory = 29105,        // the tables cannot be allocated
  FileUnknownVersion = 29106,     // no header line this program reads
  TextNoCounts = 29110,           // no DATGEN and DATDIM sections
  TextBadRow = 29111,             // "%s": a row missing, short or with a key outside its table
  TextDuplicateKey = 29112,       // "%s": a key repeated
  TextCountsInvalid = 29113,      // DATDIM: negative, beyond 16 bits or inconsistent
  TextRowsMissing = 29114,        // DATDIM: more rows declared than the file holds
  TextTooLarge = 29115,           // DATDIM: tables out of proportion to the file
  TextSiteHazardMissing = 29116,  // a seismic site read without its hazard values (a warning: the file is read)
  TextResultsNotWritten = 29130,  // the layers did not write the results the building holds
  TextValuesClamped = 29131,      // values beyond their field stored at its limit (a warning: the file is read)
};

// Saves the global building (cEdificio::Save); false when there is none or
// the save failed.
bool SaveProject(int kind, const std::string& path);

// The state flags the binary writer stores for the building as it is now: the
// flags in force, less those whose data it cannot write. Without the model
// arrays (no structural model and no image kept from the file that was read)
// every derived-data flag is cleared; designs go only when the model has
// column and beam elements and the design's table matches the building;
// analysis results (with both shakedown flags) and pushover results (with the
// capacity curves) only when their layer has installed its writer.
ProjectStateFlagsRecord BinaryFlagsForWriting();
// The state flags the last binary save stored: BinaryFlagsForWriting, less a
// part of the results that the save left out because its tables did not
// hold what the building counts (said in a warning, and cleared in memory
// too).
const ProjectStateFlagsRecord& BinaryFlagsLastWritten();

// Reads a binary project file of a version older than those the current
// reader knows, positioned after its header; 1 when read, 0 on an unknown
// header or a truncated or damaged file (model/files/old_files.cpp). The
// records are converted into today's layout and the derived data discarded,
// except the model and designs of the newest older version.
int ReadOldDataFile(cEdificio* building, ByteReader& file, const std::string& header);

// What every reader of the binary file does to the building blocks it has
// read before it reads the model part, each hold said once (a warning box):
// a beam's section type beyond the table held to it (a user's beam to the
// user's types, before the data check's own), section properties that
// are no number or beyond any section made again from the sizes
// (HoldSectionsAsRead); the limit-state factors outside their ranges put back
// to the code's (RestoreLimitStateFactorsAsRead); the positions and sizes
// beyond their grids held to them (HoldRecordRangesAsRead,
// HoldStoredRecordRanges), before the frame geometry is built from them.
// After any file is read, the positions and sizes are held again (a text
// file's): what opens saves as it reopens, and no drawing, design or report
// sees a value it cannot hold.
// Each returns how many values it held or made again.
int HoldSectionsAsRead();
int RestoreLimitStateFactorsAsRead();
int HoldRecordRangesAsRead();

// What the reader of a project file changed, as it read it, of what the
// stored results stand on: the values it held or made again (the building
// data, the settings, the limit-state factors, the frames; not the designed
// bars, which the analysis does not read), counted by what reads them
// (ParameterReaders of model/records/parameter_ranges.h), and the members
// whose stored rigid ends give them another length than the model made from
// the data gives them. Cleared when a file is opened, counted as it is read.
struct ReadChangesRecord {
  int valuesHeld = 0;  // read by the elastic analysis (or by what is not known for sure)
  // Held values the elastic analysis does not read: all of them, then those
  // the pushover, the shakedowns and the design checks read (a value may
  // count in more than one).
  int settingsHeld = 0;
  int pushoverSettingsHeld = 0;
  int shakedownSettingsHeld = 0;
  int checkSettingsHeld = 0;
  int membersOfOtherLength = 0;
  // The pushover runs of the file's settings as stored, before any was held
  // (the count its pushover part is read with first, when they fill it);
  // -1 until the settings are read.
  int pushoverRunsStored = -1;
  // The stored checks are to be made again once the file is read
  // (MakeChecksAgainAsRead).
  bool checksToMakeAgain = false;
  // The building in memory is not the file on disk: a value was held or
  // made again, a part dropped, or the file converted from an older
  // version (NoteBuildingChangedOnOpening).
  bool buildingChanged = false;
  // The state flags as the file stored them, once read: a part a layer
  // dropped as it read it leaves its flag cleared.
  ProjectStateFlagsRecord flagsStored = {};
  bool flagsStoredKnown = false;
};
extern ReadChangesRecord ReadChanges;

// Marks the building being read as not the file on disk (a value held or
// made again, a part dropped, a file converted from an older version).
void NoteBuildingChangedOnOpening();
// Whether the opening changed the building: marked so, or a state flag the
// file stored is no longer set. cEdificio::Open then marks it unsaved, so
// that "Salva" is offered and closing asks, as after an edit.
bool BuildingChangedOnOpening();
// A warning box (caption "Apertura nuovo file") of the values held or made
// again on opening: the heading, then every value named, one a line (a
// long list scrolls); the building marked changed.
void SayHeldOnOpening(const std::string& heading, const std::vector<std::string>& lines);
// The five modelling switches set to 1 whatever the file says, those that
// were not named in one warning box; returns how many.
int SetModellingSwitchesAsRead(ProjectParametersRecord& p);
// The hoop increase of the hooped columns below 1 set to its default 1.15,
// named and counted by its readers; returns 1 when it changed.
int SetHoopIncreaseAsRead(ProjectParametersRecord& p);
// The foundation factor set by the ductility class (1.3 for class A, else
// 1.1), whichever file brought it; a binary file's other value is named
// (`say`). Returns 1 when it changed.
int SetFoundationFactorAsRead(ProjectParametersRecord& p, bool say);
// The frames of the model part held (HoldStoredFrameRanges), each named in
// one warning box; returns how many.
int HoldFrameRangesAsRead();

// Counts one value held or made again on reading, by its ParameterReaders.
void CountHeldValue(unsigned readers);

// Whether the results a file holds are those of other data than those kept:
// a value the elastic analysis reads held, or members of another length.
bool ResultsStandOnOtherData();
// Says so (a warning box, caption "Apertura nuovo file"), clears the flags
// of the elastic analysis, the pushover and its curves, frees the pushover
// records read and makes the model again from the data as read (the data
// check): the project opens as not analysed, with its designs, and the next
// analysis makes its results again. The reader then clears the shakedowns,
// which stand on them.
void PassOverResultsOfOtherData();
// With the elastic results kept: passes over what the values held that the
// analysis does not read make stale, and says what it passed over (one
// warning box): the pushover results and curves (a pushover setting held),
// the shakedowns with their residual forces (a value their bar capacities
// read), and the stored checks of the designs, made again once the file is
// read (a value the design checks read, or the shakedowns passed over, whose
// residual forces the checks read).
void PassOverResultsOfHeldSettings();
// The stored checks made again as an analysis leaves them (the stress run,
// then the checks of every design), when PassOverResultsOfHeldSettings asked
// for it; the last step of cEdificio::Open.
void MakeChecksAgainAsRead();

// The current load category of user load condition i (0-based) as read from a
// file whose conditions carried the older categories (its stored category,
// factors and name decide).
int MapOldLoadCategory(int i);

// What a layer reports after reading its blocks.
enum ProjectBlockStatus {
  BlocksRead = 0,
  BlocksShortRead = 1,       // a block is missing or damaged: message 9037
  BlocksFailedSilently = 2,  // the analysis could not be set up: no message
};

// The frame geometry and the model arrays (block 40), the beam lines, the
// analysis results (blocks 41 to 53) and the pushover results (block 54)
// belong to the analysis, design and nonlinear layers (model/layers.h), which
// read and write them through the building's open file (cEdificio::ReadBlock
// / WriteBlock). While they do not: the model arrays are kept as the image
// read from the file (StoredModelArrays); the results cannot be read (the
// file is refused with message 9037) nor written (their flags are cleared in
// the written copy).

// The three model arrays (block 40) as read from the last opened file, kept
// while no structural model reads them itself; the writer stores them back
// when the element counts still match.
struct StoredModelArraysRecord {
  std::vector<uint8_t> bytes;
  int16_t columnElements = 0;  // Dimensions.nct when they were read
  int16_t beamElements = 0;    // Dimensions.nbt when they were read
};
extern StoredModelArraysRecord StoredModelArrays;

// Bytes of block 40 for the given element counts: 12 per beam element and
// 2 x 12 per column element.
uint64_t ModelArraysSize(int columnElements, int beamElements);
