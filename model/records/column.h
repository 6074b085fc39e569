// Column lines and columns.
//
// A column line ("montante") is a vertical line of the plan fixed by the point
// of its "filo fisso"; at each level it may carry a column. Element i of every
// level's column row is the column of column line i at that level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/records/record_table.h"

enum {
  // telaio of a column line oriented by no frame.
  kColumnLineNoFrame = 32000,
  // Lines of the compiled-in default plan (a 5 m square).
  kDefaultColumnLineCount = 4,
  // Most spans meeting one column line.
  kMaxColumnLineSpans = 8,
};

#pragma pack(push, 1)
// One column line, 136 bytes, stored as it is in the binary project file.
struct ColumnLineRecord {
  int16_t filo;            // 0   placement code 1..9 of the section about the fixed line (5 = centred)
  int16_t lf;              // 2   foundation level (0-based)
  int16_t ot;              // 4   orientation: 0/1 along the frame (nearer X / Y), 2/3 free angle alfa
  int16_t alfa;            // 6   angle of the section's first axis to X, tenths of a degree
  int16_t topLevel;        // 8   highest level with a column (derived)
  int16_t nColumnMembers;  // 10  column members of the line (derived)
  int16_t telaio;          // 12  0-based frame orienting the section, kColumnLineNoFrame = none
  uint8_t reserved14[6];   // 14
  int16_t plinto;          // 20  footing type, 1-based, 0 = none
  int16_t lowestMissingLevel;  // 22  lowest level above lf without a column (derived)
  int16_t splitSpan;       // 24  generated line: the 1-based span it splits; 0 = a user line (derived)
  uint8_t reserved26[2];   // 26  derived by the data check
  int32_t foundationDepth; // 28  depth of the foundation under the line, mm (derived)
  uint8_t reserved32[4];   // 32  derived by the data check
  int16_t reserved36;      // 36  derived by the data check
  int16_t nSpans;          // 38  spans meeting the line, 0..8
  int16_t spans[kMaxColumnLineSpans];  // 40  their 1-based numbers, ordered by outgoing angle
  uint8_t reserved56[4];   // 56  derived by the data check
  int32_t rc;              // 60  lowering of the column top at the roof, mm
  uint8_t reserved64[24];  // 64
  int32_t xf;              // 88  X of the fixed line, mm
  int32_t yf;              // 92  Y of the fixed line, mm
  int32_t reserved96[2];   // 96  zero
  double dirCos[2];        // 104 cosine and sine of the section's first axis
  uint8_t reserved120[16]; // 120
};

// The column of one column line at one level, 192 bytes. Loads in hundredths
// of t and of t m.
struct ColumnRecord {
  int16_t sezione;         // 0   column section type, 1-based; 0 = no column here
  int16_t fpz;             // 2   permanent load Z at the head, positive downwards
  int16_t fvz;             // 4   variable load Z
  int16_t dt;              // 6   temperature increase, degrees C
  int16_t mpx;             // 8   permanent moment about X
  int16_t mpy;             // 10  permanent moment about Y
  int16_t mvx;             // 12  variable moment about X
  int16_t mvy;             // 14  variable moment about Y
  int16_t fpx;             // 16  permanent load X
  int16_t fpy;             // 18  permanent load Y
  int16_t fvx;             // 20  variable load X
  int16_t fvy;             // 22  variable load Y
  uint8_t reserved24[6];   // 24  derived by the data check
  int16_t crs;             // 30  reduction of the variable loads for the dynamic masses, %
  // Members of the generated model (derived by the data check):
  int16_t deltaConnections;  // 32  beam ends and slab vertices reaching the line here from another level
  int16_t connections;     // 34  working count; after the check the storeys of the member ending here
  int16_t memberStoreys;   // 36  0 = not the bottom of a member; s = a member of s storeys starts here
  int16_t breakMark;       // 38  1 = a beam line breaks at this node
  int16_t columnNumber;    // 40  0-based number of the column member
  uint8_t reserved42[6];   // 42
  int32_t xc;              // 48  X of the column centre, mm
  int32_t yc;              // 52  Y of the column centre, mm
  float panelStiffness[2]; // 56  in-plane stiffness terms of wall panels along the line's two axes
  uint8_t reserved64[8];   // 64
  int16_t crm;             // 72  factor, default 50
  uint8_t reserved74[2];   // 74
  int16_t cra;             // 76  factor, default 30
  int16_t idv;             // 78  variable load condition, 1-based
  int16_t idt;             // 80  transverse load condition
  uint8_t reserved82[46];  // 82
  int32_t ftx;             // 128 transverse distributed load X, hundredths of t/m
  int32_t fty;             // 132 transverse distributed load Y, hundredths of t/m
  int32_t ftDelta;         // 136 wall column: transverse load at the foot less that at the top, hundredths of t/m
  uint8_t reserved140[52]; // 140 other data
};
#pragma pack(pop)

static_assert(sizeof(ColumnLineRecord) == 136, "ColumnLineRecord is 136 bytes");
static_assert(offsetof(ColumnLineRecord, filo) == 0, "layout");
static_assert(offsetof(ColumnLineRecord, lf) == 2, "layout");
static_assert(offsetof(ColumnLineRecord, ot) == 4, "layout");
static_assert(offsetof(ColumnLineRecord, alfa) == 6, "layout");
static_assert(offsetof(ColumnLineRecord, topLevel) == 8, "layout");
static_assert(offsetof(ColumnLineRecord, nColumnMembers) == 10, "layout");
static_assert(offsetof(ColumnLineRecord, telaio) == 12, "layout");
static_assert(offsetof(ColumnLineRecord, reserved14) == 14, "layout");
static_assert(offsetof(ColumnLineRecord, plinto) == 20, "layout");
static_assert(offsetof(ColumnLineRecord, lowestMissingLevel) == 22, "layout");
static_assert(offsetof(ColumnLineRecord, splitSpan) == 24, "layout");
static_assert(offsetof(ColumnLineRecord, reserved26) == 26, "layout");
static_assert(offsetof(ColumnLineRecord, foundationDepth) == 28, "layout");
static_assert(offsetof(ColumnLineRecord, reserved32) == 32, "layout");
static_assert(offsetof(ColumnLineRecord, reserved36) == 36, "layout");
static_assert(offsetof(ColumnLineRecord, nSpans) == 38, "layout");
static_assert(offsetof(ColumnLineRecord, spans) == 40, "layout");
static_assert(offsetof(ColumnLineRecord, reserved56) == 56, "layout");
static_assert(offsetof(ColumnLineRecord, rc) == 60, "layout");
static_assert(offsetof(ColumnLineRecord, reserved64) == 64, "layout");
static_assert(offsetof(ColumnLineRecord, xf) == 88, "layout");
static_assert(offsetof(ColumnLineRecord, yf) == 92, "layout");
static_assert(offsetof(ColumnLineRecord, reserved96) == 96, "layout");
static_assert(offsetof(ColumnLineRecord, dirCos) == 104, "layout");
static_assert(offsetof(ColumnLineRecord, reserved120) == 120, "layout");

static_assert(sizeof(ColumnRecord) == 192, "ColumnRecord is 192 bytes");
static_assert(offsetof(ColumnRecord, sezione) == 0, "layout");
static_assert(offsetof(ColumnRecord, fpz) == 2, "layout");
static_assert(offsetof(ColumnRecord, fvz) == 4, "layout");
static_assert(offsetof(ColumnRecord, dt) == 6, "layout");
static_assert(offsetof(ColumnRecord, mpx) == 8, "layout");
static_assert(offsetof(ColumnRecord, mpy) == 10, "layout");
static_assert(offsetof(ColumnRecord, mvx) == 12, "layout");
static_assert(offsetof(ColumnRecord, mvy) == 14, "layout");
static_assert(offsetof(ColumnRecord, fpx) == 16, "layout");
static_assert(offsetof(ColumnRecord, fpy) == 18, "layout");
static_assert(offsetof(ColumnRecord, fvx) == 20, "layout");
static_assert(offsetof(ColumnRecord, fvy) == 22, "layout");
static_assert(offsetof(ColumnRecord, reserved24) == 24, "layout");
static_assert(offsetof(ColumnRecord, crs) == 30, "layout");
static_assert(offsetof(ColumnRecord, memberStoreys) == 36, "layout");
static_assert(offsetof(ColumnRecord, connections) == 34, "layout");
static_assert(offsetof(ColumnRecord, deltaConnections) == 32, "layout");
static_assert(offsetof(ColumnRecord, breakMark) == 38, "layout");
static_assert(offsetof(ColumnRecord, columnNumber) == 40, "layout");
static_assert(offsetof(ColumnRecord, reserved42) == 42, "layout");
static_assert(offsetof(ColumnRecord, xc) == 48, "layout");
static_assert(offsetof(ColumnRecord, yc) == 52, "layout");
static_assert(offsetof(ColumnRecord, panelStiffness) == 56, "layout");
static_assert(offsetof(ColumnRecord, reserved64) == 64, "layout");
static_assert(offsetof(ColumnRecord, crm) == 72, "layout");
static_assert(offsetof(ColumnRecord, reserved74) == 74, "layout");
static_assert(offsetof(ColumnRecord, cra) == 76, "layout");
static_assert(offsetof(ColumnRecord, idv) == 78, "layout");
static_assert(offsetof(ColumnRecord, idt) == 80, "layout");
static_assert(offsetof(ColumnRecord, reserved82) == 82, "layout");
static_assert(offsetof(ColumnRecord, ftx) == 128, "layout");
static_assert(offsetof(ColumnRecord, fty) == 132, "layout");
static_assert(offsetof(ColumnRecord, ftDelta) == 136, "layout");
static_assert(offsetof(ColumnRecord, reserved140) == 140, "layout");

// The column lines; the count is Dimensions.nc (the last Dimensions.dnc of
// them generated by the data check), the capacity at least 20.
extern RecordTable<ColumnLineRecord> ColumnLineTable;
// Per level, one column per column line (row length: the column-line capacity).
extern LevelRowTable<ColumnRecord> LevelColumnTable;

// The column lines in use: Dimensions.nc within the capacity of the line
// table and of the rows of LevelColumnTable.
int ColumnLinesInUse();

// The name of column line `line` (0-based) wherever the program shows one:
// its 1-based number, or for a line the data check generated at a wall
// panel "a-b", the two column lines of the span whose split created it.
std::string ColumnLineName(int line);

// Zero, filo 5, ot 3, alfa 900.
void InitColumnLineRecord(ColumnLineRecord& record);
// InitColumnLineRecord with the fixed line at (x, y), mm.
void InitColumnLineAt(ColumnLineRecord& record, int32_t x, int32_t y);
// Zero, idv 3.
void InitColumnRecord(ColumnRecord& record);
// Zero, sezione := section, crs 33, crm 50, cra 30.
void InitColumnTemplate(ColumnRecord& record, int16_t section);

// The four compiled-in column lines at (0, 0), (5000, 0), (0, 5000) and
// (5000, 5000) mm, each an InitColumnLineAt record.
extern const ColumnLineRecord kDefaultColumnLines[kDefaultColumnLineCount];
// The record the current column-line template is reloaded from
// (InitColumnLineRecord).
extern const ColumnLineRecord kDefaultColumnLineTemplate;
// The default columns: [0] for the foundation level (sezione 4), [1] for the
// levels above (sezione 3); both InitColumnTemplate records.
extern const ColumnRecord kDefaultColumns[2];
// kDefaultColumns[0] for level 0, kDefaultColumns[1] for every other level.
const ColumnRecord& DefaultColumnRecord(int level);
// The record the current column template is reloaded from (InitColumnRecord).
extern const ColumnRecord kDefaultColumnTemplate;

// ---- operations ----
//
// Column lines are named by their 1-based number ("line"); a "line index" is
// 0-based. Span numbers in the span lists are 1-based. The operations that
// work "at the current level" use the current level of cFlux.

// The plan pick tolerance, mm ("Puntamento" of the plan drawing options).
int PlanPickTolerance();

// Makes the column-line table and every level's column row hold
// Dimensions.nc lines. False, and both as they were, when memory is short.
bool GrowColumnLineTables();

// Inserts a copy of `record` as column line `position` (1-based,
// 1..count + 1). The lines from `position` on move up by one with their
// columns on every level, and every span end and slab-zone vertex naming
// them follows. The new line has no spans and no columns on any level, no
// frame link, and its direction set from its orientation mode (a line
// aligned with a frame becomes a free-angle line at 0 degrees, or 90 when it
// was nearer Y). It becomes the current column line. The caller reports the
// change. False, and nothing changed, for a position outside 1..count + 1 or
// short memory.
bool InsertColumnLine(int position, const ColumnLineRecord& record);

// Deletes column line `position` (1-based), first copying it to `out` when
// one is given. Refused with a message box when a span (10005) or a slab
// zone (10006) uses the line; asks (10004) when it carries columns. The
// later lines move down with their columns, span ends and zone vertices
// follow. The previous line becomes current (line 1 for the first); reports
// ChangeColumnLineData with InvalidationStructure and clears the status text.
bool DeleteColumnLine(int position, ColumnLineRecord* out);

// Makes current (SelectionColumnLine) the first user column line whose fixed
// point lies within the pick tolerance of (x, y) mm in both directions.
bool FindColumnLineAt(int32_t x, int32_t y);
// The 1-based number of the first other column line at exactly the same
// point as line `line`; 0 when none.
int FindCoincidentColumnLine(int line);
// Makes current the first user column line whose column at the current
// level (above the line's foundation level) contains the point (x, y) mm
// strictly inside its section.
bool FindColumnAt(int32_t x, int32_t y);

// Stores `record` as the column of line `line` at the current level, its
// variable load condition at least 3, and makes the line current (without
// refresh). The caller reports the change. False for a line or level that
// does not exist.
bool PasteColumn(int line, const ColumnRecord& record);
// Copies the column of line `line` at the current level to `out` when one is
// given and removes it (section 0, the other fields kept); the line becomes
// current (without refresh). The caller reports the change.
bool CutColumn(int line, ColumnRecord* out);

// ot of a free-angle line: 3 when alfa lies more than 44.9 degrees from the
// X axis, else 2.
int16_t FreeAngleMode(int alfa);

// The direction of the section's first axis of line `line`: along its frame
// at the line's node when the line is aligned with a frame (ot 0 or 1 with a
// frame link), otherwise from the free angle alfa (ot becomes 2 or 3, the
// frame link none). Sets dirCos, and alfa when aligned.
void UpdateColumnLineDirection(int line);
// UpdateColumnLineDirection, then places the column of the line on every
// level; the foundation levels take the position of the first column above.
void PropagateColumnLineToLevels(int line);
// Centre of `column` on line `line`: the fixed point, moved by the
// placement code `filo` by half the section's sizes along the line's axes
// (the height H along the first axis, the width B along the second).
void PlaceColumn(ColumnRecord& column, int line);
// Links line `line` to the frame that orients its section: among the frames
// of its direction class through the line, the one whose direction at the
// line is most nearly along X or Y (above 0.8), starting the search at the
// current frame. A free-angle line gets no link and its ot 2 or 3 from alfa.
void LinkColumnLineToFrame(int line);

// The span list of a line (at most kMaxColumnLineSpans entries, ordered by
// the direction in which each span leaves the line).
bool AddSpanToColumnLine(int line, int span);
void RemoveSpanFromColumnLine(int line, int span);
int SortColumnLineSpans(int line);

// Which face of the column of line `lineIndex` span `spanIndex` (both
// 0-based) arrives at: 0 when it runs along the section's first axis, 1
// along the second; `side` 1 for the negative side of that axis.
int SpanSideAtColumnLine(int lineIndex, int spanIndex, int& side);

// How far, beyond the column's half sizes, the beams at level `level` that
// meet line `lineIndex` and are at least as deep as the beam of span
// `spanIndex` (both 0-based) reach from the node, toward -X, +X, -Y and +Y
// (mm, never negative). All zero when span `spanIndex` has no beam there.
void GetNodeExtentsBeyondColumn(int level, int lineIndex, int spanIndex, int32_t extents[4]);
