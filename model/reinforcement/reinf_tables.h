// The designed and hand-edited reinforcement of the building: four tables of
// header records, each header owning growable arrays of item records.
//
//   ColumnReinfTable   one ColumnReinfRecord per column line: bar runs and one
//                      stirrup record per zone of the column stack
//   FootingReinfTable  one FootingReinfRecord per column line: footing bars
//   BeamReinfTable     one BeamReinfRecord per (level, frame): bar runs and
//                      one stirrup record per zone of the beam line
//   RaftReinfTable     one RaftReinfRecord per slab zone: raft bars
//
// Headers and items are stored in the binary project file as the byte images
// below. The item-array slots of a header held memory addresses in that
// format: here they are 4-byte slots that stay zero, and the items live in
// storage kept beside the header by the table. Every header count equals the
// storage the table keeps for it (runCapacity / barCapacity runs or bars,
// zoneCount stirrups), so a pointer from the accessors is valid for that many
// items.
//
// Item arrays grow to the needed count + 3; a failed growth leaves the record
// as it was.
//
// Reading a project file: allocate the tables (AllocReinforcementTables),
// read the raw headers over the table's contiguous header block(s), then for
// every header call the matching Prepare...Read, which takes the counts the
// header brought from the file, clears it and reserves its items for those
// counts; then read the items through the accessors. Writing: write the
// header blocks as they are, then the items of every header (runs first,
// stirrups after; see each Prepare...Read for the counts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)

// ---- columns ---------------------------------------------------------------

// Header of the reinforcement of one column stack, 16 bytes.
struct ColumnReinfRecord {
  int16_t zoneCount;    // 0   stirrup records (one per zone of the stack); bound of zone numbers
  int16_t runCount;     // 2   bar runs in use
  int16_t runCapacity;  // 4   bar runs allocated
  uint8_t pad6[2];      // 6
  uint32_t runs;        // 8   slot of the run array (always 0)
  uint32_t stirrups;    // 12  slot of the stirrup array (always 0)
};

// Bars of one diameter on one side of a column section, from one zone of the
// stack to another, 14 bytes.
struct ColumnBarRun {
  int16_t count;      // 0   bars
  int16_t diameter;   // 2   mm
  int16_t side;       // 4   0 right, 1 left, 2 top, 3 bottom, 4 distributed along a wall
  int16_t firstZone;  // 6   1-based
  int16_t lastZone;   // 8   1-based, not below firstZone
  int16_t corner;     // 10  1 for corner bars
  int16_t length;     // 12  height of the zones covered, cm (computed by the tidy of the bars)
};

// Stirrups of one zone of a column stack (index = zone - 1), 12 bytes.
struct ColumnStirrupRecord {
  int16_t legsMain;       // 0   legs in the main direction
  int16_t legsSecondary;  // 2   legs in the secondary direction
  int16_t diameter;       // 4   mm
  int16_t spacing;        // 6   cm
  int16_t length;         // 8   length of the stirrup stretch, cm
  int16_t spare;          // 10
};

// ---- footings --------------------------------------------------------------

// Header of the bars of the footing under one column line, 12 bytes.
struct FootingReinfRecord {
  int16_t barCount;        // 0   bars in use
  int16_t barCapacity;     // 2   bars allocated
  uint8_t reserved4[4];    // 4
  uint32_t bars;           // 8   slot of the bar array (always 0)
};

// One bar group of a footing, 8 bytes.
struct FootingBarRecord {
  int16_t count;     // 0   bars
  int16_t diameter;  // 2   mm
  int16_t barKind;   // 4   0 open/main, 1 closed/main, 2 open/secondary, 3 closed/secondary
  int16_t spare;     // 6
};

// ---- beams -----------------------------------------------------------------

// Header of the reinforcement of one beam line (a frame at a level), 16 bytes.
struct BeamReinfRecord {
  int16_t zoneCount;    // 0   stirrup zones (one per zone of the beam line); bound of zone numbers
  int16_t runCount;     // 2   bar runs in use
  int16_t runCapacity;  // 4   bar runs allocated
  uint8_t pad6[2];      // 6
  uint32_t runs;        // 8   slot of the run array (always 0)
  uint32_t stirrups;    // 12  slot of the stirrup array (always 0)
};

// Bars of one diameter on one face of a beam line, 18 bytes.
struct BeamBarRun {
  int16_t count;           // 0   bars
  int16_t diameter;        // 2   mm
  int16_t face;            // 4   0 top, 1 side, 2 bottom
  int16_t firstZone;       // 6   1-based
  int16_t lastZone;        // 8   1-based, not below firstZone
  int16_t firstBend;       // 10  zone of the first bend, 0 for none
  int16_t secondBend;      // 12  zone of the second bend, 0 for none
  int16_t heightPosition;  // 14  height of the bar group, mm from the top (computed)
  int16_t length;          // 16  average bar length, cm (computed)
};

// Stirrups of one zone of a beam line (index = zone - 1), 10 bytes.
struct BeamStirrupZone {
  int16_t legs;      // 0
  int16_t diameter;  // 2   mm
  int16_t spacing;   // 4   mm
  int16_t length;    // 6   length of the stirrup stretch, mm
  int16_t spare;     // 8
};

// ---- rafts -----------------------------------------------------------------

// Header of the bars of the raft of one slab zone, 12 bytes.
struct RaftReinfRecord {
  int16_t reserved0;     // 0
  int16_t barCount;      // 2   bars in use
  int16_t barCapacity;   // 4   bars allocated
  uint8_t reserved6[2];  // 6
  uint32_t bars;         // 8   slot of the bar array (always 0)
};

// One bar layer or strip of a raft, 10 bytes, in the design's order: the
// top and bottom meshes (twice, one pair per mesh direction), then per edge
// the top and the bottom stitching bars across its beam.
struct RaftBarRecord {
  int16_t diameter;      // 0   mm
  int16_t spacing;       // 2   mm; 0 = no bars, else at least 50
  int16_t length;        // 4   stitching bars: developed length rounded up to the cutting step, mm; meshes 0
  int16_t barsPerMetre;  // 6   1000 / spacing, 0 when the spacing is 0
  int16_t anchorage;     // 8   anchorage length in bar diameters
};

#pragma pack(pop)

static_assert(sizeof(ColumnReinfRecord) == 16, "ColumnReinfRecord is 16 bytes");
static_assert(offsetof(ColumnReinfRecord, zoneCount) == 0, "layout");
static_assert(offsetof(ColumnReinfRecord, runCount) == 2, "layout");
static_assert(offsetof(ColumnReinfRecord, runCapacity) == 4, "layout");
static_assert(offsetof(ColumnReinfRecord, pad6) == 6, "layout");
static_assert(offsetof(ColumnReinfRecord, runs) == 8, "layout");
static_assert(offsetof(ColumnReinfRecord, stirrups) == 12, "layout");

static_assert(sizeof(ColumnBarRun) == 14, "ColumnBarRun is 14 bytes");
static_assert(offsetof(ColumnBarRun, count) == 0, "layout");
static_assert(offsetof(ColumnBarRun, diameter) == 2, "layout");
static_assert(offsetof(ColumnBarRun, side) == 4, "layout");
static_assert(offsetof(ColumnBarRun, firstZone) == 6, "layout");
static_assert(offsetof(ColumnBarRun, lastZone) == 8, "layout");
static_assert(offsetof(ColumnBarRun, corner) == 10, "layout");
static_assert(offsetof(ColumnBarRun, length) == 12, "layout");

static_assert(sizeof(ColumnStirrupRecord) == 12, "ColumnStirrupRecord is 12 bytes");
static_assert(offsetof(ColumnStirrupRecord, legsMain) == 0, "layout");
static_assert(offsetof(ColumnStirrupRecord, legsSecondary) == 2, "layout");
static_assert(offsetof(ColumnStirrupRecord, diameter) == 4, "layout");
static_assert(offsetof(ColumnStirrupRecord, spacing) == 6, "layout");
static_assert(offsetof(ColumnStirrupRecord, length) == 8, "layout");
static_assert(offsetof(ColumnStirrupRecord, spare) == 10, "layout");

static_assert(sizeof(FootingReinfRecord) == 12, "FootingReinfRecord is 12 bytes");
static_assert(offsetof(FootingReinfRecord, barCount) == 0, "layout");
static_assert(offsetof(FootingReinfRecord, barCapacity) == 2, "layout");
static_assert(offsetof(FootingReinfRecord, reserved4) == 4, "layout");
static_assert(offsetof(FootingReinfRecord, bars) == 8, "layout");

static_assert(sizeof(FootingBarRecord) == 8, "FootingBarRecord is 8 bytes");
static_assert(offsetof(FootingBarRecord, count) == 0, "layout");
static_assert(offsetof(FootingBarRecord, diameter) == 2, "layout");
static_assert(offsetof(FootingBarRecord, barKind) == 4, "layout");
static_assert(offsetof(FootingBarRecord, spare) == 6, "layout");

static_assert(sizeof(BeamReinfRecord) == 16, "BeamReinfRecord is 16 bytes");
static_assert(offsetof(BeamReinfRecord, zoneCount) == 0, "layout");
static_assert(offsetof(BeamReinfRecord, runCount) == 2, "layout");
static_assert(offsetof(BeamReinfRecord, runCapacity) == 4, "layout");
static_assert(offsetof(BeamReinfRecord, pad6) == 6, "layout");
static_assert(offsetof(BeamReinfRecord, runs) == 8, "layout");
static_assert(offsetof(BeamReinfRecord, stirrups) == 12, "layout");

static_assert(sizeof(BeamBarRun) == 18, "BeamBarRun is 18 bytes");
static_assert(offsetof(BeamBarRun, count) == 0, "layout");
static_assert(offsetof(BeamBarRun, diameter) == 2, "layout");
static_assert(offsetof(BeamBarRun, face) == 4, "layout");
static_assert(offsetof(BeamBarRun, firstZone) == 6, "layout");
static_assert(offsetof(BeamBarRun, lastZone) == 8, "layout");
static_assert(offsetof(BeamBarRun, firstBend) == 10, "layout");
static_assert(offsetof(BeamBarRun, secondBend) == 12, "layout");
static_assert(offsetof(BeamBarRun, heightPosition) == 14, "layout");
static_assert(offsetof(BeamBarRun, length) == 16, "layout");

static_assert(sizeof(BeamStirrupZone) == 10, "BeamStirrupZone is 10 bytes");
static_assert(offsetof(BeamStirrupZone, legs) == 0, "layout");
static_assert(offsetof(BeamStirrupZone, diameter) == 2, "layout");
static_assert(offsetof(BeamStirrupZone, spacing) == 4, "layout");
static_assert(offsetof(BeamStirrupZone, length) == 6, "layout");
static_assert(offsetof(BeamStirrupZone, spare) == 8, "layout");

static_assert(sizeof(RaftReinfRecord) == 12, "RaftReinfRecord is 12 bytes");
static_assert(offsetof(RaftReinfRecord, reserved0) == 0, "layout");
static_assert(offsetof(RaftReinfRecord, barCount) == 2, "layout");
static_assert(offsetof(RaftReinfRecord, barCapacity) == 4, "layout");
static_assert(offsetof(RaftReinfRecord, reserved6) == 6, "layout");
static_assert(offsetof(RaftReinfRecord, bars) == 8, "layout");

static_assert(sizeof(RaftBarRecord) == 10, "RaftBarRecord is 10 bytes");
static_assert(offsetof(RaftBarRecord, diameter) == 0, "layout");
static_assert(offsetof(RaftBarRecord, spacing) == 2, "layout");
static_assert(offsetof(RaftBarRecord, length) == 4, "layout");
static_assert(offsetof(RaftBarRecord, barsPerMetre) == 6, "layout");
static_assert(offsetof(RaftBarRecord, anchorage) == 8, "layout");

enum {
  // Spare items an item array gets beyond the count that made it grow.
  kReinfGrowthStep = 3,
  // Largest count or capacity a 16-bit header field holds.
  kReinfMaxItems = 32767,
  // Most spare items beyond its count a header read from a file keeps
  // allocated as the file says (the design leaves up to about twenty); a
  // larger spare is made the growth step again.
  kReinfMaxStoredSpare = 64,
};

// ---- the tables -------------------------------------------------------------
//
// Headers are kept contiguous (per level for the beams), in the order of the
// file. Operations taking a header work only on headers of their global
// table; a header of no table is left alone and they report failure.
// Allocating or freeing a table ends every reference to its headers and
// items; growing a record's items ends the pointers to that record's items.

// The items of one header: bar runs and stirrups (columns, beams) or bars
// (footings, rafts).
template <class Run, class Stirrup>
struct RunAndStirrupItems {
  std::vector<Run> runs;
  std::vector<Stirrup> stirrups;
  void Release();
};

template <class Bar>
struct BarItems {
  std::vector<Bar> bars;
  void Release();
};

// A table of one header record per item it follows (column line, slab zone),
// each header owning its item arrays.
template <class Header, class Items>
class ReinfStore {
 public:
  ReinfStore() = default;
  ReinfStore(const ReinfStore&) = delete;
  ReinfStore& operator=(const ReinfStore&) = delete;

  // Records: the count at allocation, 0 when freed.
  int Count() const { return static_cast<int>(headers_.size()); }
  Header* data() { return headers_.data(); }
  const Header* data() const { return headers_.data(); }
  Header& operator[](int i) { return headers_[static_cast<size_t>(i)]; }
  const Header& operator[](int i) const { return headers_[static_cast<size_t>(i)]; }
  // 0-based index of a header of this table, -1 for any other.
  int IndexOf(const Header& r) const;

  // count zeroed records; false, and the table as it was, when memory is short.
  bool Allocate(int count);
  void Free();
  bool Clear(Header& r);

 protected:
  // The items of a header of this table; null for any other.
  Items* ItemsOf(const Header& r);

 private:
  std::vector<Header> headers_;
  std::vector<Items> items_;
};

class ColumnReinfStore : public ReinfStore<ColumnReinfRecord, RunAndStirrupItems<ColumnBarRun, ColumnStirrupRecord>> {
 public:
  // runCapacity runs / zoneCount stirrups; null when there are none.
  ColumnBarRun* Runs(const ColumnReinfRecord& r);
  ColumnStirrupRecord* Stirrups(const ColumnReinfRecord& r);
  // Runs (bars) in use := n, the storage grown by the growth step when it
  // holds fewer; a spare of 0 or more makes the storage n + spare items.
  bool GrowRuns(ColumnReinfRecord& r, int n, int spare = -1);
  bool ReserveStirrups(ColumnReinfRecord& r, int n);
};

// Footings and rafts: a header with one growable array of bars.
template <class Header, class Bar>
class BarReinfStore : public ReinfStore<Header, BarItems<Bar>> {
 public:
  // barCapacity bars; null when there are none.
  Bar* Bars(const Header& r);
  bool GrowBars(Header& r, int n, int spare = -1);
};

class FootingReinfStore : public BarReinfStore<FootingReinfRecord, FootingBarRecord> {};
class RaftReinfStore : public BarReinfStore<RaftReinfRecord, RaftBarRecord> {};

class BeamReinfStore {
 public:
  BeamReinfStore() = default;
  BeamReinfStore(const BeamReinfStore&) = delete;
  BeamReinfStore& operator=(const BeamReinfStore&) = delete;

  // Levels and frames at allocation, 0 when freed.
  int Levels() const { return static_cast<int>(rows_.size()); }
  int Frames() const { return frames_; }
  // The Frames() contiguous headers of a level.
  BeamReinfRecord* Row(int level) { return rows_[static_cast<size_t>(level)].data(); }
  const BeamReinfRecord* Row(int level) const { return rows_[static_cast<size_t>(level)].data(); }
  BeamReinfRecord& At(int level, int frame) { return rows_[static_cast<size_t>(level)][static_cast<size_t>(frame)]; }
  const BeamReinfRecord& At(int level, int frame) const {
    return rows_[static_cast<size_t>(level)][static_cast<size_t>(frame)];
  }
  // Level and frame (0-based) of a header of this table; false for any other.
  bool Locate(const BeamReinfRecord& r, int& level, int& frame) const;

  // runCapacity runs / zoneCount stirrup zones; null when there are none.
  BeamBarRun* Runs(const BeamReinfRecord& r);
  BeamStirrupZone* Stirrups(const BeamReinfRecord& r);

  bool Allocate(int levels, int frames);
  void Free();
  bool Clear(BeamReinfRecord& r);
  bool GrowRuns(BeamReinfRecord& r, int n, int spare = -1);
  bool ReserveStirrups(BeamReinfRecord& r, int n);

 private:
  using Items = RunAndStirrupItems<BeamBarRun, BeamStirrupZone>;
  Items* ItemsOf(const BeamReinfRecord& r);
  std::vector<std::vector<BeamReinfRecord>> rows_;
  std::vector<std::vector<Items>> items_;
  int frames_ = 0;
};

// One per column line.
extern ColumnReinfStore ColumnReinfTable;
// One per column line.
extern FootingReinfStore FootingReinfTable;
// One row of frames per level; its level count is mirrored in
// Dimensions.beamReinfLevels.
extern BeamReinfStore BeamReinfTable;
// One per slab zone.
extern RaftReinfStore RaftReinfTable;

// ---- operations on the global tables ------------------------------------------
//
// Alloc: the table with one zeroed record per item it follows, replacing what
// it held; false, and the table as it was, when memory is short or a count is
// negative. Free: every record cleared, storage released, counts 0.
// Clear: the record's items freed, the whole header zeroed.
// Grow: the count := n; when the capacity is below n the items are
// reallocated for n + 3 (at most 32767), the existing ones kept, and the
// capacity follows. Items that come into use are zeroed. False, and the
// record as it was, when memory is short or n is outside 0 .. 32767.

// Column lines (Dimensions.nc).
bool AllocColumnReinf();
void FreeColumnReinf();
void ClearColumnReinf(ColumnReinfRecord& r);
bool GrowColumnRuns(ColumnReinfRecord& r, int n);
// When zoneCount < n: the stirrups reallocated for n records, the existing
// ones kept and the new ones zeroed, zoneCount := n.
bool ReserveColumnStirrups(ColumnReinfRecord& r, int n);

// Column lines (Dimensions.nc).
bool AllocFootingReinf();
void FreeFootingReinf();
void ClearFootingReinf(FootingReinfRecord& r);
bool GrowFootingBars(FootingReinfRecord& r, int n);

// Levels (Dimensions.nl) x frames (Dimensions.nt); sets
// Dimensions.beamReinfLevels to the levels (0 again when freed).
bool AllocBeamReinf();
void FreeBeamReinf();
void ClearBeamReinf(BeamReinfRecord& r);
bool GrowBeamRuns(BeamReinfRecord& r, int n);
// When zoneCount < n: the zones reallocated for n records, all of them (the
// old ones too) zeroed, zoneCount := n.
bool ReserveBeamStirrupZones(BeamReinfRecord& r, int n);

// Slab zones (Dimensions.ns).
bool AllocRaftReinf();
void FreeRaftReinf();
void ClearRaftReinf(RaftReinfRecord& r);
bool GrowRaftBars(RaftReinfRecord& r, int n);

// Item storage of a header of the global tables (see the stores).
ColumnBarRun* ColumnRuns(const ColumnReinfRecord& r);
ColumnStirrupRecord* ColumnStirrups(const ColumnReinfRecord& r);
FootingBarRecord* FootingBars(const FootingReinfRecord& r);
BeamBarRun* BeamRuns(const BeamReinfRecord& r);
BeamStirrupZone* BeamStirrups(const BeamReinfRecord& r);
RaftBarRecord* RaftBars(const RaftReinfRecord& r);

// After a header was read raw from a project file: keeps the counts it
// brought (column and beam: zoneCount and runCount; footing and raft:
// barCount), clears it and reserves its items for those counts, so that
// afterwards runCount runs (barCount bars) and zoneCount stirrups can be read
// into the accessors' storage. False (the header left cleared) when a count
// is negative or memory is short.
bool PrepareColumnReinfRead(ColumnReinfRecord& r);
bool PrepareFootingReinfRead(FootingReinfRecord& r);
bool PrepareBeamReinfRead(BeamReinfRecord& r);
bool PrepareRaftReinfRead(RaftReinfRecord& r);

// Test seam: after `allocations` more successful allocations of these tables
// (a table, a level row or an item array each count one), every allocation
// fails as when memory is short; -1 (the default) turns the simulation off.
void SimulateReinfAllocationFailure(int allocations);
