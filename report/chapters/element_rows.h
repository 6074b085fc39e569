// Which element a row of the per-level element tables reports: the forces
// per action and the force envelopes list the same beams, columns and rafts
// of a level, chosen by the same rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/records/slab_zone.h"

struct SpanRecord;
struct ColumnRecord;

// The spans of the building the element tables may read (the span count held
// to the tables' capacities).
int ReportSpanCount();

// The spans a beam table runs over: the halves the data check appended are
// never rows of their own.
int ReportBeamTableSpans();
// The slab zones a raft table runs over.
int ReportSlabZoneCount();

// The beam element a beam row of span s (0-based) reports at a level.
struct BeamRowElement {
  int span = -1;                      // s, or the half of a divided span that starts the element
  const SpanRecord* record = nullptr;  // the SpanRecord of that span at the level
  int element = -1;                   // the beam element (0-based)
  int64_t netCm = 0;                  // its length less its rigid ends, whole cm
  int first = -1, last = -1;          // the 0-based column lines at its two ends
};

// False when span s gives no row at the level: a divided span at its
// foundation level or under a wall panel, a span that starts no beam
// element, a level below the span's foundation level, an element outside the
// result tables or a negative net length. A divided span is reported through
// its first half when that starts a beam element at the level, else through
// its second half.
bool SelectBeamRow(int level, int s, BeamRowElement& out);

// The column element the rows of column line c report at a level.
struct ColumnRowElement {
  int storeys = 0;                    // k, the storeys of the column whose head is at the level
  const ColumnRecord* base = nullptr;  // the ColumnRecord of its lowest storey (level - k + 1)
  int element = -1;                   // its column element (0-based)
};

// False when column line c gives no rows at the level: no column with its
// head there, a level below the line's foundation level, a storey count
// reaching below level 0, an element outside the result tables, or a free
// length negative in both bending directions.
bool SelectColumnRow(int level, int c, ColumnRowElement& out);

// The section of a column as "BxH" in whole cm; empty for a section type
// outside the table.
std::string ColumnSizeCell(const ColumnRecord& column);

// Whether slab zone z has its raft at the level: the zone's raft level is the
// level and its slab field there has a slab type.
bool RaftRowApplies(int level, int z);

// The edges a raft row lists: the zone's vertex count held to 0 .. 16.
int RaftEdgeCount(const SlabZoneRecord& zone);
// The 1-based span of edge i of the zone, 0 for an edge beyond the outline
// or whose span lies outside the span table.
int RaftEdgeSpan(const SlabZoneRecord& zone, int i);

// The cells of raft row `kind` (0 "trv", 1 "mom", 2 "tag") of zone z that
// every raft table shares: the zone's number on the first row, the row's
// data name, and on the first row the field's main direction and the one
// across it.
std::vector<std::string> RaftRowHead(int z, int kind, const SlabFieldRecord& field);

// The cells of the 16 edges of a raft row: " " for an edge beyond the
// outline or without its span, the span number on row 0, else
// `value` (edge index, 1-based span).
template <class Value>
void AddRaftEdgeCells(std::vector<std::string>& cells, const SlabZoneRecord& zone, int kind, Value value) {
  for (int i = 0; i < kMaxSlabZoneVertices; ++i) {
    const int e = RaftEdgeSpan(zone, i);
    if (e == 0)
      cells.push_back(" ");
    else if (kind == 0)
      cells.push_back(std::to_string(e));
    else
      cells.push_back(value(i, e));
  }
}
