/*
 * Decides which spans, column lines and raft zones get a row in the element tables and finds the
 * records such a row reads. The beam and column selectors check level, index and element number,
 * then fill the caller's struct and return true; on false the struct is left as it was. Split
 * spans and columns running over several storeys are resolved to the one record that stands for
 * them. The counts keep indices inside the tables, and the raft helpers build the leading cells.
 */
#include "report/chapters/element_rows.h"

#include <algorithm>

#include "analysis/frame/member_fields.h"
#include "model/frame_ops.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "report/chapters/column_cells.h"

int ReportSpanCount() {
  return std::max(0, std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                               LevelSpanTable.RowCapacity()}));
}

// Leaves out the last dnb spans: 40 spans with dnb = 6 give 34.
int ReportBeamTableSpans() { return std::min(ReportSpanCount(), Dimensions.nb - Dimensions.dnb); }

int ReportSlabZoneCount() {
  return std::max(0, std::min({static_cast<int>(Dimensions.ns), SlabZoneTable.Capacity(),
                               LevelSlabFieldTable.RowCapacity()}));
}

bool SelectBeamRow(int level, int s, BeamRowElement& out) {
  if (level < 0 || level >= LevelSpanTable.Levels() || s < 0 || s >= ReportSpanCount()) return false;
  const SpanDefinition& d = SpanDefinitionTable[s];
  const bool split = d.half1 != 0 && d.half2 != 0;
  // At these levels a split span gets no row of its own.
  if (split && (level == d.lf || LevelSpanTable.At(level, s).pan > 0)) return false;
  int index = s;
  if (split) {
    const int spans = ReportSpanCount();
    if (d.half1 < 1 || d.half1 > spans || d.half2 < 1 || d.half2 > spans) return false;
    // Falls back to the second half when the first has no members here.
    index = LevelSpanTable.At(level, d.half1 - 1).memberCount > 0 ? d.half1 - 1 : d.half2 - 1;
  }
  const SpanRecord& rec = LevelSpanTable.At(level, index);
  if (rec.memberCount == 0 || level < d.lf) return false;
  const int element = SpanElementIndex(rec);
  if (element < 0 || element >= static_cast<int>(BeamRigidEnds.size())) return false;
  const RigidEndRecord& ends = BeamRigidEnds[static_cast<size_t>(element)];
  // Subtracted in 64 bits so that extreme lengths cannot overflow; the division drops the rest:
  // 5004 - 150 - 150 = 4704 gives 470.
  const int64_t net = (int64_t{ends.clear} - ends.first - ends.second) / 10;  // whole cm
  if (net < 0) return false;
  out.span = index;
  // Points into LevelSpanTable, so it is valid only while that table keeps its storage.
  out.record = &rec;
  out.element = element;
  out.netCm = net;
  GetBeamLineEndColumnLines(index, rec.memberCount, out.first, out.last);
  return true;
}

bool SelectColumnRow(int level, int c, ColumnRowElement& out) {
  if (level < 0 || level >= LevelColumnTable.Levels() || c < 0 || c >= ColumnLineTable.Capacity() ||
      c >= LevelColumnTable.RowCapacity())
    return false;
  const ColumnLineRecord& line = ColumnLineTable[c];
  const int k = LevelColumnTable.At(level, c).connections;
  if (k <= 0 || level < line.lf) return false;
  // The row belongs to the top level of the column: at level 5 with 2 storeys, the base record is
  // that of level 4.
  const int lowest = level - k + 1;
  if (lowest < 0) return false;  // a storey count reaching below the foundation
  const ColumnRecord& base = LevelColumnTable.At(lowest, c);
  const int element = base.columnNumber;
  if (element < 0 || element >= static_cast<int>(ColumnRigidEnds[0].size()) ||
      element >= static_cast<int>(ColumnRigidEnds[1].size()))
    return false;
  // Dropped only if the clear length is negative in both sets of rigid ends.
  if (ColumnRigidEnds[0][static_cast<size_t>(element)].clear < 0 &&
      ColumnRigidEnds[1][static_cast<size_t>(element)].clear < 0)
    return false;
  out.storeys = k;
  out.base = &base;
  out.element = element;
  return true;
}

std::string ColumnSizeCell(const ColumnRecord& column) {
  const SectionTypeRecord* section = ColumnSectionType(column.sezione);
  return section ? SectionSizeCell(section->b, section->h) : "";
}

bool RaftRowApplies(int level, int z) {
  if (level < 0 || level >= LevelSlabFieldTable.Levels() || z < 0 || z >= SlabZoneTable.Capacity() ||
      z >= LevelSlabFieldTable.RowCapacity())
    return false;
  return SlabZoneTable[z].lf == level && LevelSlabFieldTable.At(level, z).impalcato != 0;
}

int RaftEdgeCount(const SlabZoneRecord& zone) { return std::clamp<int>(zone.nv, 0, kMaxSlabZoneVertices); }

// Returns a one-based span number; 0 means the edge has no valid span.
int RaftEdgeSpan(const SlabZoneRecord& zone, int i) {
  if (i < 0 || i >= RaftEdgeCount(zone)) return 0;
  const int e = zone.l[i];
  return e >= 1 && e <= ReportSpanCount() ? e : 0;
}

// Kind must be 0 to 2. Only kind 0 carries the zone number and the two perpendicular directions,
// such as 30° and 120°; the others return two cells.
std::vector<std::string> RaftRowHead(int z, int kind, const SlabFieldRecord& field) {
  static const char* const kData[3] = {"trv", "mom", "tag"};
  std::vector<std::string> cells = {kind == 0 ? std::to_string(z + 1) : "", kData[kind]};
  if (kind == 0) {
    cells.push_back(std::to_string(field.alfa) + "\xB0");
    cells.push_back(std::to_string(field.alfa + 90) + "\xB0");
  }
  return cells;
}
