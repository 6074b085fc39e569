// Spans and beams.
//
// A span ("campata") joins two column lines in plan; at each level it may
// carry a beam ("trave"), possibly with a wall panel under it. Element k of
// every level's beam row is the beam of span k at that level.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/geometry.h"
#include "model/records/record_table.h"

enum {
  // Spans of the compiled-in default plan (the sides of the default square).
  kDefaultSpanCount = 4,
};

#pragma pack(push, 1)
// The plan geometry of one span, 80 bytes, stored as it is in the binary
// project file.
struct SpanDefinition {
  int16_t i;               // 0   1-based column line at the start
  int16_t j;               // 2   1-based column line at the end
  int16_t lf;              // 4   foundation level: the higher lf of the two lines
  int16_t alfa;            // 6   direction from i to j, tenths of a degree, 0..3599
  uint8_t reserved8[8];    // 8
  int16_t half1;           // 16  first generated half when the data check splits the span, else 0
  int16_t half2;           // 18  second generated half, else 0
  int16_t beamCount;       // 20  number of beams (derived by the data check)
  int16_t panelLevelCount; // 22  number of panel levels (derived by the data check)
  uint8_t reserved24[8];   // 24
  int32_t luce;            // 32  plan length, cm
  uint8_t reserved36[12];  // 36
  double dirCos[2];        // 48  cosine and sine of the direction from i to j
  uint8_t reserved64[16];  // 64
};

// The beam of one span at one level, 360 bytes; sezione 0 means no beam.
struct SpanRecord {
  int16_t sezione;         // 0   beam section type, 1-based
  int16_t dp;              // 2   delta-level of node j
  int16_t pan;             // 4   thickness of the wall panel under the beam, mm; 0 = none
  int16_t df;              // 6   offset option: 0 = offsets computed, else as entered
  int16_t dfi;             // 8   plan offset of end i from the fixed line, mm
  int16_t dfj;             // 10  plan offset of end j, mm
  int16_t dt;              // 12  temperature increase, degrees C
  int16_t fp;              // 14  permanent distributed load, kg/m
  int16_t fv;              // 16  variable distributed load, kg/m
  int16_t dvi;             // 18  vertical offset of end i, mm
  int16_t dvj;             // 20  vertical offset of end j, mm
  int16_t foundationBeam;  // 22  1 when the level is the span's foundation level (derived)
  int16_t memberCount;     // 24  0 = not the first span of a member; n = a member of n spans starts here (derived)
  int16_t vs;              // 26  sliding-check option
  int16_t crm;             // 28  factor
  int16_t crs;             // 30  reduction of the variable load for the dynamic masses, %
  uint8_t reserved32[2];   // 32
  int16_t cra;             // 34  factor
  uint8_t reserved36[8];   // 36
  int16_t mp;              // 44  permanent distributed torque, kg m/m
  int16_t mv;              // 46  variable distributed torque, kg m/m
  int16_t beamNumber;      // 48  0-based number of the beam member the beam belongs to (derived)
  int16_t supportedEdges;  // 50  slab-field edges carried by the beam (derived)
  int16_t slabWork;        // 52  working count of the slab analysis (derived)
  uint8_t reserved54[8];   // 54  derived
  int16_t idv;             // 62  variable load condition
  uint8_t reserved64[4];   // 64  derived by the data check
  // The raft analysis: per side of the beam (2 the side on the left of i->j,
  // 1 the other), the raft strip the beam carries and the raft's thickness.
  int16_t raftStripWidth1Mm;  // 68
  int16_t raftStripWidth2Mm;  // 70
  int16_t raftThickness1Mm;   // 72
  int16_t raftThickness2Mm;   // 74
  uint8_t reserved76[22];  // 76  derived by the data check
  int16_t sb;              // 98  cantilever option
  TPoint webOutline[4];    // 100 plan outline of the web, mm
  TPoint jointOutline[4];  // 132 full-width outline trimmed at the joints, mm
  TPoint flangeOutline[4]; // 164 full-width outline, mm
  double axisCos[2];       // 196 direction of the beam axis in plan
  double slopeCos;         // 212 cosine of the beam's slope
  uint8_t reserved220[8];  // 220
  // The raft analysis, per side as above, per cm of settlement of the beam:
  // the largest raft moment along the beam (x100), the line reaction of the
  // raft (kg/cm x100); the raft's Winkler constant (kg/cm3 x1000).
  int32_t raftEdgeMoment1;    // 228
  int32_t raftEdgeMoment2;    // 232
  int32_t raftLineReaction1;  // 236
  int32_t raftLineReaction2;  // 240
  uint8_t reserved244[4];  // 244
  int32_t raftWinkler2;       // 248
  int32_t raftWinkler1;       // 252
  uint8_t reserved256[8];  // 256
  int16_t idt;             // 264 transverse load condition of the wall panel
  int16_t fp_b;            // 266 transverse force on the panel face at the foot, kg/m2
  int16_t fp_t;            // 268 transverse force on the panel face at the top, kg/m2
  uint8_t reserved270[90]; // 270
};
#pragma pack(pop)

static_assert(sizeof(TPoint) == 8, "outline corners are two int32");

static_assert(sizeof(SpanDefinition) == 80, "SpanDefinition is 80 bytes");
static_assert(offsetof(SpanDefinition, i) == 0, "layout");
static_assert(offsetof(SpanDefinition, j) == 2, "layout");
static_assert(offsetof(SpanDefinition, lf) == 4, "layout");
static_assert(offsetof(SpanDefinition, alfa) == 6, "layout");
static_assert(offsetof(SpanDefinition, reserved8) == 8, "layout");
static_assert(offsetof(SpanDefinition, half1) == 16, "layout");
static_assert(offsetof(SpanDefinition, half2) == 18, "layout");
static_assert(offsetof(SpanDefinition, beamCount) == 20, "layout");
static_assert(offsetof(SpanDefinition, panelLevelCount) == 22, "layout");
static_assert(offsetof(SpanDefinition, reserved24) == 24, "layout");
static_assert(offsetof(SpanDefinition, luce) == 32, "layout");
static_assert(offsetof(SpanDefinition, reserved36) == 36, "layout");
static_assert(offsetof(SpanDefinition, dirCos) == 48, "layout");
static_assert(offsetof(SpanDefinition, reserved64) == 64, "layout");

static_assert(sizeof(SpanRecord) == 360, "SpanRecord is 360 bytes");
static_assert(offsetof(SpanRecord, sezione) == 0, "layout");
static_assert(offsetof(SpanRecord, dp) == 2, "layout");
static_assert(offsetof(SpanRecord, pan) == 4, "layout");
static_assert(offsetof(SpanRecord, df) == 6, "layout");
static_assert(offsetof(SpanRecord, dfi) == 8, "layout");
static_assert(offsetof(SpanRecord, dfj) == 10, "layout");
static_assert(offsetof(SpanRecord, dt) == 12, "layout");
static_assert(offsetof(SpanRecord, fp) == 14, "layout");
static_assert(offsetof(SpanRecord, fv) == 16, "layout");
static_assert(offsetof(SpanRecord, dvi) == 18, "layout");
static_assert(offsetof(SpanRecord, dvj) == 20, "layout");
static_assert(offsetof(SpanRecord, foundationBeam) == 22, "layout");
static_assert(offsetof(SpanRecord, memberCount) == 24, "layout");
static_assert(offsetof(SpanRecord, vs) == 26, "layout");
static_assert(offsetof(SpanRecord, crm) == 28, "layout");
static_assert(offsetof(SpanRecord, crs) == 30, "layout");
static_assert(offsetof(SpanRecord, reserved32) == 32, "layout");
static_assert(offsetof(SpanRecord, cra) == 34, "layout");
static_assert(offsetof(SpanRecord, reserved36) == 36, "layout");
static_assert(offsetof(SpanRecord, mp) == 44, "layout");
static_assert(offsetof(SpanRecord, mv) == 46, "layout");
static_assert(offsetof(SpanRecord, beamNumber) == 48, "layout");
static_assert(offsetof(SpanRecord, supportedEdges) == 50, "layout");
static_assert(offsetof(SpanRecord, slabWork) == 52, "layout");
static_assert(offsetof(SpanRecord, reserved54) == 54, "layout");
static_assert(offsetof(SpanRecord, idv) == 62, "layout");
static_assert(offsetof(SpanRecord, reserved64) == 64, "layout");
static_assert(offsetof(SpanRecord, raftStripWidth1Mm) == 68, "layout");
static_assert(offsetof(SpanRecord, raftStripWidth2Mm) == 70, "layout");
static_assert(offsetof(SpanRecord, raftThickness1Mm) == 72, "layout");
static_assert(offsetof(SpanRecord, raftThickness2Mm) == 74, "layout");
static_assert(offsetof(SpanRecord, reserved76) == 76, "layout");
static_assert(offsetof(SpanRecord, sb) == 98, "layout");
static_assert(offsetof(SpanRecord, webOutline) == 100, "layout");
static_assert(offsetof(SpanRecord, jointOutline) == 132, "layout");
static_assert(offsetof(SpanRecord, flangeOutline) == 164, "layout");
static_assert(offsetof(SpanRecord, axisCos) == 196, "layout");
static_assert(offsetof(SpanRecord, slopeCos) == 212, "layout");
static_assert(offsetof(SpanRecord, reserved220) == 220, "layout");
static_assert(offsetof(SpanRecord, raftEdgeMoment1) == 228, "layout");
static_assert(offsetof(SpanRecord, raftEdgeMoment2) == 232, "layout");
static_assert(offsetof(SpanRecord, raftLineReaction1) == 236, "layout");
static_assert(offsetof(SpanRecord, raftLineReaction2) == 240, "layout");
static_assert(offsetof(SpanRecord, reserved244) == 244, "layout");
static_assert(offsetof(SpanRecord, raftWinkler2) == 248, "layout");
static_assert(offsetof(SpanRecord, raftWinkler1) == 252, "layout");
static_assert(offsetof(SpanRecord, reserved256) == 256, "layout");
static_assert(offsetof(SpanRecord, idt) == 264, "layout");
static_assert(offsetof(SpanRecord, fp_b) == 266, "layout");
static_assert(offsetof(SpanRecord, fp_t) == 268, "layout");
static_assert(offsetof(SpanRecord, reserved270) == 270, "layout");

// The spans; the count is Dimensions.nb (the last Dimensions.dnb of them
// generated by the data check), the capacity at least 16.
extern RecordTable<SpanDefinition> SpanDefinitionTable;
// Per level, one beam per span (row length: the span capacity).
extern LevelRowTable<SpanRecord> LevelSpanTable;

// Zeroes the record.
void ClearSpanDefinition(SpanDefinition& record);
// Zero with the end column lines i and j (1-based); the geometry is left for
// the caller to compute.
void InitSpanDefinition(SpanDefinition& record, int16_t i, int16_t j);
// Zero, idv 3.
void InitSpanRecord(SpanRecord& record);
// Zero, sezione := section, idv 3, crs 33, vs 1.
void InitBeamTemplate(SpanRecord& record, int16_t section);

// The four compiled-in spans (1, 2), (3, 4), (1, 3), (2, 4) over the default
// column lines, everything else zero.
extern const SpanDefinition kDefaultSpans[kDefaultSpanCount];
// The record the current span template is reloaded from: ends 1 and 2.
extern const SpanDefinition kDefaultSpanTemplate;
// The default beams: [0] for the foundation level (sezione 1), [1] for the
// levels above (sezione 2); both InitBeamTemplate records.
extern const SpanRecord kDefaultBeams[2];
// kDefaultBeams[0] for level 0, kDefaultBeams[1] for every other level.
const SpanRecord& DefaultBeamRecord(int level);
// The record the current beam template is reloaded from: a copy of
// kDefaultBeams[1].
extern const SpanRecord kDefaultBeamTemplate;

// ---- operations ----
//
// Spans are named by their 1-based number ("span"); a "span index" is
// 0-based. Column lines in span ends are 1-based. The operations that work
// "at the current level" use the current level of cFlux. They reach the
// analysis layer (model/layers.h) for the span lists of the column lines, the
// beam joints and new column section types.

// Makes the span table and every level's beam row hold Dimensions.nb spans.
// False, and both as they were, when memory is short.
bool GrowSpanTables();

// Inserts a copy of `record` as span `position` (1-based, 1..count + 1). The
// spans from `position` on move up with their beams on every level; slab-zone
// edges and column-line span lists follow. The new span has no beams and
// becomes current; when both its ends are set its geometry is computed and it
// joins the span lists of its end lines. Refused (false) with a status text
// for two equal ends, short memory, or a position outside 1..count + 1; a span
// whose end line already meets kMaxColumnLineSpans spans is inserted, then
// deleted again (check message 10110). The caller reports the change.
bool InsertSpan(int position, const SpanDefinition& record);

// Deletes span `position` (1-based), first copying it to `out` when one is
// given. A span that bounds a slab zone (10008) or carries beams (10007) is
// deleted only when the user confirms; while cFlux::confirmEdits is clear it
// is refused silently. Its beams are cut, the later spans move down with
// their beams, zone edges on the span become "no span" and the references
// above it move down. The previous span becomes current.
bool DeleteSpan(int position, SpanDefinition* out);

// Plan geometry of span `span` from its end lines: dirCos, luce (cm,
// truncated) and alfa (tenths of a degree, 0..3599). 0 (nothing computed, or
// luce 0 for coincident ends) when an end is missing, outside the column
// lines, or both ends lie at one point; else 1.
int ComputeSpanGeometry(int span);
// lf := the higher foundation level of the two end lines; false when an end
// is missing.
bool UpdateSpanFoundationLevel(int span);
// New ends for span `span`: detached from the old lines, geometry, attached
// to the new ones. 0 when unchanged, else 3 (the InvalidationLevel to report).
int SetSpanEnds(int span, int i, int j);
// Swaps the ends; on every level the beam's plan offsets become (-dfj, -dfi)
// and its vertical offsets are exchanged. alfa and dirCos are left for the
// next geometry update. Returns 3.
int ReverseSpan(int span);

// Adds the span to the span lists of both end lines; a full list files check
// message 10110 for that line. True only when both lists took it.
bool AttachSpanToColumnLines(int span);
bool DetachSpanFromColumnLines(int span);

// Two distinct ends, both among the column lines.
bool IsSpanDefinitionValid(const SpanDefinition& span);
// The 1-based number of the first other span joining the same two lines, in
// either order; 0 when none.
int FindDuplicateSpan(int span);
// The 1-based number of the first span other than `except` (1-based, 0 for
// none) joining the two ends of `definition`, in either order; 0 when none.
int FindDuplicateSpan(const SpanDefinition& definition, int except = 0);

// Makes current (SelectionSpan) the first span whose axis passes within the
// pick tolerance of (x, y) mm and whose length reaches it.
bool FindSpanAt(int32_t x, int32_t y);
// Stores `record` as the beam of span `span` at the current level, its
// variable load condition at least 3, and makes the span current (without
// refresh). The caller reports the change.
bool PasteSpanRecord(int span, const SpanRecord& record);
// Copies the beam of span `span` at the current level to `out` (its
// delta-level cleared) when one is given and removes it, with the beams of
// the span's two generated halves when it carried a wall panel. The span
// becomes current, the joints at both end lines are recomputed, and the
// change is reported (ChangeBeamData, InvalidationStructure).
bool CutSpanRecord(int span, SpanRecord* out);

// The number of the last rectangular column section type of b x h mm; a new
// one named "<b/10>x<h/10>" is appended when there is none. 0 when it cannot
// be added.
int FindOrAddColumnSectionType(int32_t b, int32_t h);
// For the beam of span `spanIndex` (0-based) at `level` carrying a wall panel
// and no delta-level: gives each end line without a column there a column of
// the square section of the panel's thickness and places it (true); when
// both end columns exist, adds the panel's in-plane stiffness to their two
// stiffness terms (false). Anything else changes nothing (false).
bool AttachSpanPanelToColumns(int level, int spanIndex);

// The user-visible number of span `number`: the span it was split from when
// it is a generated half, else itself.
int GetUserSpanNumber(int number);
