// Frames: chains of collinear spans crossing the plan, with the column lines
// at their nodes. The data check builds them each time the model is
// generated; the node and span lists of all frames are slices of one shared
// pool of 16-bit indices.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/records/record_table.h"

#pragma pack(push, 1)
// One frame, 88 bytes, stored as it is in the binary project file when the
// model exists. The two list slots held memory addresses in the file format:
// they are written as zero and the lists are rebuilt from the pool on reading.
struct FrameRecord {
  uint32_t nodes;          // 0   slot of the node list (0-based column lines, in order along the frame)
  uint32_t spanList;       // 4   slot of the span list (0-based spans, span k joining nodes k and k + 1)
  int32_t nSpans;          // 8   number of spans
  int32_t nNodes;          // 12  number of nodes, nSpans + 1
  int32_t beamMembers;     // 16  beam members of the frame over all levels (written by the data check)
  int32_t columnMembers;   // 20  column members at its nodes over all levels (written by the data check)
  uint8_t reserved24[4];   // 24
  int32_t dir;             // 28  direction class: 0 nearer X, 1 nearer Y
  uint8_t reserved32[16];  // 32  written by the data check
  double dirCos[2];        // 48  cosine and sine of the frame's direction
  double lineOffset;       // 64  signed distance of the frame's line from the plan origin, cm
  uint8_t reserved72[16];  // 72  written by the data check
};
#pragma pack(pop)

static_assert(sizeof(FrameRecord) == 88, "FrameRecord is 88 bytes");
static_assert(offsetof(FrameRecord, nodes) == 0, "layout");
static_assert(offsetof(FrameRecord, spanList) == 4, "layout");
static_assert(offsetof(FrameRecord, nSpans) == 8, "layout");
static_assert(offsetof(FrameRecord, nNodes) == 12, "layout");
static_assert(offsetof(FrameRecord, beamMembers) == 16, "layout");
static_assert(offsetof(FrameRecord, columnMembers) == 20, "layout");
static_assert(offsetof(FrameRecord, reserved24) == 24, "layout");
static_assert(offsetof(FrameRecord, dir) == 28, "layout");
static_assert(offsetof(FrameRecord, reserved32) == 32, "layout");
static_assert(offsetof(FrameRecord, dirCos) == 48, "layout");
static_assert(offsetof(FrameRecord, lineOffset) == 64, "layout");
static_assert(offsetof(FrameRecord, reserved72) == 72, "layout");

// The frames; the count is Dimensions.nt, the capacity that of the table.
extern RecordTable<FrameRecord> FrameTable;
// The shared pool of node and span indices; Dimensions.nit entries are in use.
extern RecordTable<int16_t> FrameIndexPool;

// Frees the frame table and its index pool; a second call does nothing.
void FreeFrameTable();

// Where the two lists of a frame lie in FrameIndexPool: the record's slots
// stay zero, the lists are kept here, one entry per frame record.
struct FrameListSlices {
  int32_t nodes;  // first pool entry of the node list
  int32_t spans;  // first pool entry of the span list
};
extern RecordTable<FrameListSlices> FrameListTable;

// Allocates the table for `frames` records and the pool for `poolEntries`
// entries; when the table exists it is reallocated to `frames` records (the
// records kept) and the pool is left as it is. False, and both freed, when
// either is missing afterwards. Both hold at least one entry, so that a table
// of no frames still exists.
bool AllocFrameTable(int frames, int poolEntries);

// Gives frame `frame` (0-based) its node and span slices from the pool:
// nSpans := spans, nNodes := spans + 1, the node list at the next free entry
// (Dimensions.nit counts the entries in use) and the span list after it.
// Returns `spans`; -1, and nothing changed, when the frame is outside the
// table, `spans` is negative or the pool has no room for both lists.
int ReserveFrameLists(int frame, int spans);

// The node list (nNodes 0-based column lines) and the span list (nSpans
// 0-based spans) of frame `frame`; null when the frame has no such list.
int16_t* FrameNodes(int frame);
int16_t* FrameSpans(int frame);

// After the frame records and the pool were read from a project file: gives
// the frames, in order, consecutive slices of the first `poolEntries`
// entries (node list nNodes entries, then span list nSpans entries) and zeroes
// the two pointer slots of every record. False when a count is negative, the
// slices overrun the pool, or an entry is no column line (node) or span of
// the plan (`columnLines`, `spans` being their counts).
bool RebuildFrameLists(int frames, int poolEntries, int columnLines, int spans);

// Sum of the plan lengths (luce, cm) of the frame's spans.
double FrameLength(int frame);

// The direction of the frame at its node k (0-based), oriented along the
// frame: the frame's own direction when it has no spans, that of its first or
// last span at the ends, and half the sum of the two spans' directions at an
// inner node (not normalised).
void GetFrameDirectionAtNode(int frame, int k, double& cosine, double& sine);
