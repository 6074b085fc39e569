// Reinforcement rules: the bar diameters, steels, covers and
// spacing rules that the reinforcement design of columns, walls and beams
// takes per level, and of rafts once per building.
//
// All values are 16-bit: diameters and covers in mm, spacings in cm; a bar
// type is a 0-based index into the BarTypeTable. Field names are the column
// names of the SPEPIL, SPEPAR and SPETRV sections of the text project file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error

#include "model/records/record_table.h"

#pragma pack(push, 1)
// Bars of columns and walls, 16 bytes.
struct BarSpecRecord {
  int16_t diameters[4];  // d0..d3 longitudinal diameters; d2, d3 0 for none
  int16_t tl;            // bar type of the longitudinal bars
  int16_t ds;            // stirrup diameter
  int16_t ts;            // bar type of the stirrups
  int16_t cf;            // concrete cover
};

// Bars of beams, 20 bytes.
struct BeamBarSpecRecord {
  int16_t diameters[4];  // d0..d3 bending-bar diameters
  int16_t dp;            // diameter of the side (web) bars
  int16_t tl;            // bar type of the longitudinal bars
  int16_t ds;            // stirrup diameter
  int16_t ts;            // bar type of the stirrups
  int16_t cf;            // concrete cover
  int16_t reserved18;
};

// Detailing words of columns and walls (grid captions in brackets).
struct ColumnDetailingWords {
  int16_t fx;  // 0  [fx]  maximum spacing of the longitudinal bars, cm
  int16_t fm;  // 1  [fm]  desired mean spacing of the longitudinal bars, cm
  int16_t sx;  // 2  [sxc] maximum stirrup spacing, middle stretch, cm
  int16_t sf;  // 3  [sfc] the same, x the smallest bar diameter
  int16_t sp;  // 4  [sbc] the same, % of the smallest side (no wall grid column)
  int16_t bx;  // 5  [bxc] maximum spacing of stirrup legs, middle stretch, cm
  int16_t se;  // 6  [sxe] maximum stirrup spacing, end stretches, cm
  int16_t sn;  // 7  [sfe] the same, x the smallest bar diameter
  int16_t sb;  // 8  [sbe] the same, % of the smallest side (no wall grid column)
  int16_t be;  // 9  [bxe] maximum spacing of stirrup legs, end stretches, cm
  int16_t nf;  // 10 [nf]  ratio of bars to stirrup legs, end stretches
  int16_t sm;  // 11 [sm]  minimum stirrup spacing, cm
  int16_t ps;  // 12 [ps]  minimum share of the shear taken by the stirrups (ultimate), %
  int16_t reserved[3];
};

// Detailing words of beams.
struct BeamDetailingWords {
  int16_t fx;  // 0  maximum spacing of the bending bars, cm
  int16_t fm;  // 1  desired mean spacing of the bending bars, cm
  int16_t px;  // 2  maximum spacing of the side bars, cm
  int16_t pp;  // 3  minimum share of the shear taken by the side bars, %
  int16_t sx;  // 4  maximum stirrup spacing, middle zone, cm
  int16_t sp;  // 5  the same, % of the depth
  int16_t sa;  // 6  maximum stirrup spacing, support zones, cm
  int16_t sh;  // 7  the same, % of the depth
  int16_t sf;  // 8  the same, x the smallest bar diameter
  int16_t sm;  // 9  minimum stirrup spacing, cm
  int16_t bx;  // 10 maximum spacing of the stirrup legs, cm
  int16_t ps;  // 11 minimum share of the shear taken by the stirrups (ultimate), %
  int16_t reserved[4];
};

// Detailing rules, 32 bytes (sixteen words): read through `column` in the
// column and wall tables, through `beam` in the beam table.
struct DetailingSpecRecord {
  union {
    int16_t word[16];
    ColumnDetailingWords column;
    BeamDetailingWords beam;
  };
};

// One row of the raft rule: bar part (16 bytes) ...
struct RaftBarSpecRow {
  int16_t diameters[4];  // first to fourth diameter; third and fourth 0 for none
  int16_t tl;            // bar type
  int16_t cp;            // concrete cover
  int16_t reserved[2];
};

// ... and detailing part (12 bytes).
struct RaftDetailingSpecRow {
  int16_t fx;  // maximum bar spacing, cm (a multiple of 5)
  int16_t fm;  // desired mean bar spacing, cm (a multiple of 5)
  int16_t reserved[4];
};

// The raft rules: row 0 distributed ("Diffusa"), row 1 edge
// ("Bordo"). The project file stores the two bar parts and, later, the two
// detailing parts as separate blocks.
struct RaftSpecTableRecord {
  RaftBarSpecRow bars[2];
  RaftDetailingSpecRow detailing[2];
};
#pragma pack(pop)

static_assert(sizeof(BarSpecRecord) == 16, "column and wall BarSpecRecord is 16 bytes");
static_assert(offsetof(BarSpecRecord, tl) == 8, "layout");
static_assert(offsetof(BarSpecRecord, cf) == 14, "layout");
static_assert(sizeof(BeamBarSpecRecord) == 20, "beam BarSpecRecord is 20 bytes");
static_assert(offsetof(BeamBarSpecRecord, dp) == 8, "layout");
static_assert(offsetof(BeamBarSpecRecord, cf) == 16, "layout");
static_assert(sizeof(ColumnDetailingWords) == 32, "layout");
static_assert(sizeof(BeamDetailingWords) == 32, "layout");
static_assert(offsetof(ColumnDetailingWords, sx) == 4, "layout");
static_assert(offsetof(ColumnDetailingWords, ps) == 24, "layout");
static_assert(offsetof(BeamDetailingWords, px) == 4, "layout");
static_assert(offsetof(BeamDetailingWords, ps) == 22, "layout");
static_assert(sizeof(DetailingSpecRecord) == 32, "DetailingSpecRecord is 32 bytes");
static_assert(sizeof(RaftBarSpecRow) == 16, "raft bar row is 16 bytes");
static_assert(offsetof(RaftBarSpecRow, tl) == 8, "layout");
static_assert(offsetof(RaftBarSpecRow, cp) == 10, "layout");
static_assert(sizeof(RaftDetailingSpecRow) == 12, "raft detailing row is 12 bytes");
static_assert(sizeof(RaftSpecTableRecord) == 56, "RaftSpecTable is 2 x 16 + 2 x 12 bytes");
static_assert(offsetof(RaftSpecTableRecord, detailing) == 32, "layout");

enum RaftSpecRow { RaftRowDistributed = 0, RaftRowEdge = 1 };

// The range of a rule's field as its grid lets it in, in stored units. The
// grids take their limits from these tables and the record checks hold the
// values a file brings to the same ranges.
struct SpecRange {
  int16_t lo, hi;
};
// Words 0..12 of the column and wall detailing (fx fm sx sf sp bx se sn sb
// be nf sm ps); the wall grid leaves out sp and sb (words 4 and 8), which
// the wall rules do not use.
inline constexpr SpecRange kColumnDetailingRanges[13] = {{10, 60}, {5, 30},  {10, 33}, {5, 15},  {20, 100},
                                                        {20, 60}, {10, 33}, {5, 15},  {20, 100}, {20, 60},
                                                        {2, 12},  {5, 10},  {50, 100}};
inline constexpr int kWallDetailingWords[11] = {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 12};
// Words 0..11 of the beam detailing (fx fm px pp sx sp sa sh sf sm bx ps);
// the beam design also clamps the rules it reads to them.
enum { kBeamDetailingWords = 12 };
inline constexpr SpecRange kBeamDetailingRanges[kBeamDetailingWords] = {{10, 40}, {5, 30},  {10, 90}, {0, 90}, {12, 33}, {20, 80},
                                                      {12, 33}, {20, 80}, {5, 20},  {5, 12}, {20, 60}, {50, 100}};
// The bars (mm): the first two diameters, the third and fourth (0 for
// none), the side bars of beams, the stirrups and the cover.
inline constexpr SpecRange kMainBarDiameterRange = {8, 32};
inline constexpr SpecRange kExtraBarDiameterRange = {0, 32};
inline constexpr SpecRange kSideBarDiameterRange = {8, 32};
inline constexpr SpecRange kStirrupDiameterRange = {6, 24};
inline constexpr SpecRange kBarCoverRange = {5, 250};
// The stored bars a project file may bring: the most bars of one run (the
// views step to 128), the largest diameter (mm), the most legs of a stirrup
// and its widest spacing (cm), as the grids let them in.
enum { kStoredRunBarsMax = 128, kStoredBarDiameterMax = 32, kStoredStirrupLegsMax = 127, kStoredStirrupSpacingMax = 127 };

// A per-level rule table: entry i of both arrays belongs to level i
// (level 0 the foundation). Both arrays have the level capacity.
template <class BarRecord>
struct LevelSpecTable {
  RecordTable<BarRecord> bars;
  RecordTable<DetailingSpecRecord> detailing;
};

extern LevelSpecTable<BarSpecRecord> ColumnSpecTable;
extern LevelSpecTable<BarSpecRecord> WallSpecTable;
extern LevelSpecTable<BeamBarSpecRecord> BeamSpecTable;
extern RaftSpecTableRecord RaftSpecTable;

// The compiled-in defaults, one per kind.
extern const BarSpecRecord kDefaultColumnBarSpec;
extern const BarSpecRecord kDefaultWallBarSpec;
extern const BeamBarSpecRecord kDefaultBeamBarSpec;
extern const DetailingSpecRecord kDefaultColumnDetailingSpec;
extern const DetailingSpecRecord kDefaultWallDetailingSpec;
extern const DetailingSpecRecord kDefaultBeamDetailingSpec;
extern const RaftBarSpecRow kDefaultRaftBarSpec;
extern const RaftDetailingSpecRow kDefaultRaftDetailingSpec;

// The rules an inserted level receives (part of the current-object
// templates); they start as the defaults.
extern BarSpecRecord ColumnBarSpecTemplate;
extern DetailingSpecRecord ColumnDetailingSpecTemplate;
extern BarSpecRecord WallBarSpecTemplate;
extern DetailingSpecRecord WallDetailingSpecTemplate;
extern BeamBarSpecRecord BeamBarSpecTemplate;
extern DetailingSpecRecord BeamDetailingSpecTemplate;

// Allocates the six per-level arrays with `levelCapacity` zeroed entries, in
// the order column bars, column detailing, wall bars, wall detailing, beam
// bars, beam detailing. False when any allocation failed.
bool AllocateSpecTables(int levelCapacity);
// Grows the six arrays to `levelCapacity`, keeping their entries (new entries
// zeroed). False when memory is short, every array then back at its old
// capacity with its entries.
bool ReallocateSpecTables(int levelCapacity);
void FreeSpecTables();

// Level `level`'s six rules from the defaults; nothing for a level
// outside the allocated capacity.
void SetLevelSpecDefaults(int level);
// Both raft rows from the defaults.
void SetRaftSpecDefaults();
// The rules of a new building: every level from the last down to 0
// from the defaults, then the raft rows.
void LoadDefaultSpecs();

// Copies the six rules of level `from` to level `to`.
void CopyLevelSpecs(int from, int to);

// The six templates from the defaults.
void ResetSpecTemplates();
// The six templates from level `level`'s rules.
void SetSpecTemplatesFromLevel(int level);
// Limits the bar-type references of the three bar templates to the last bar
// type (barTypeCount - 1).
void LimitSpecTemplateBarTypes(int barTypeCount);
// Level `level`'s six rules from the templates.
void SetLevelSpecsFromTemplates(int level);

// Bar-type references (0-based) of the rules: the two of each
// level's column, wall and beam bar records (levels 0 .. nl - 1), the bar
// type of both raft rows and the two of each of the three bar templates.
//
// True when a level's rule or a raft row refers to `barType` (the
// templates do not count: they are no reinforcement yet).
bool SpecsUseBarType(int barType);
// Adds `delta` to every reference >= `from`, templates included: +1 from
// the old index of an inserted bar type, -1 from the index after a deleted
// one, so that every reference stays on its steel.
void ShiftSpecBarTypes(int from, int delta);
