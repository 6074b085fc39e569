/*
 * Keeps the frame records and hands each frame its node and span lists as slices of one shared
 * index pool. After AllocFrameTable, the slices come either from ReserveFrameLists, which advances
 * Dimensions.nit, or from RebuildFrameLists, which lays them out again from the stored counts.
 * FrameNodes and FrameSpans turn the first entries kept in FrameListTable into pointers, and the
 * length and direction queries read the spans through them. Records and slices share the frame
 * number as index, so both capacities are checked before use.
 */
#include "model/records/frame.h"

#include <algorithm>

#include "model/records/dimensions.h"
#include "model/records/span.h"

RecordTable<FrameRecord> FrameTable;
RecordTable<int16_t> FrameIndexPool;
RecordTable<FrameListSlices> FrameListTable;

void FreeFrameTable() {
  // Both blocks go together: a pool without its table would otherwise be left
  // allocated.
  FrameIndexPool.Free();
  FrameTable.Free();
  FrameListTable.Free();
}

bool AllocFrameTable(int frames, int poolEntries) {
  if (frames < 0 || poolEntries < 0) {
    FreeFrameTable();
    return false;
  }
  const int capacity = std::max(frames, 1);
  bool ok;
  if (FrameTable.Allocated()) {
    ok = FrameTable.Reallocate(capacity) && FrameListTable.Reallocate(capacity);
  } else {
    ok = FrameTable.Allocate(capacity) && FrameListTable.Allocate(capacity) &&
         FrameIndexPool.Allocate(std::max(poolEntries, 1));
  }
  if (ok && FrameTable.Allocated() && FrameIndexPool.Allocated() && FrameListTable.Allocated()) return true;
  FreeFrameTable();
  return false;
}

int ReserveFrameLists(int frame, int spans) {
  if (frame < 0 || frame >= FrameTable.Capacity() || frame >= FrameListTable.Capacity() || spans < 0) return -1;
  const int used = Dimensions.nit;
  // n spans need n + 1 nodes, hence 2n + 1 entries. With 10 entries in use and 3 spans, next is
  // 17: nodes take entries 10 to 13, spans 14 to 16. The 32767 limit below exists because the
  // count in use is stored in 16 bits.
  const long next = static_cast<long>(used) + 2L * spans + 1;
  if (used < 0 || next > FrameIndexPool.Capacity() || next > 32767) return -1;
  FrameRecord& f = FrameTable[frame];
  FrameListSlices& s = FrameListTable[frame];
  f.nSpans = spans;
  f.nNodes = spans + 1;
  s.nodes = used;
  s.spans = spans ? used + spans + 1 : 0;
  Dimensions.nit = static_cast<int16_t>(next);
  return spans;
}

namespace {

bool SliceValid(int frame) {
  return frame >= 0 && frame < FrameTable.Capacity() && frame < FrameListTable.Capacity() &&
         FrameIndexPool.Allocated();
}

// An empty list gives null just as an out-of-range one does, so callers test the pointer before
// reading entries.
int16_t* Slice(int32_t first, int32_t count) {
  if (count <= 0 || first < 0 || static_cast<long>(first) + count > FrameIndexPool.Capacity()) return nullptr;
  return FrameIndexPool.data() + first;
}

}  // namespace

int16_t* FrameNodes(int frame) {
  if (!SliceValid(frame)) return nullptr;
  return Slice(FrameListTable[frame].nodes, FrameTable[frame].nNodes);
}

int16_t* FrameSpans(int frame) {
  if (!SliceValid(frame)) return nullptr;
  return Slice(FrameListTable[frame].spans, FrameTable[frame].nSpans);
}

// Walks the pool once with a running offset. Frames of 2 and 1 spans get nodes 0-2, spans 3-4,
// then nodes 5-6, span 7. A false return can come after earlier frames were already given their
// slices.
bool RebuildFrameLists(int frames, int poolEntries, int columnLines, int spans) {
  if (frames < 0 || poolEntries < 0 || frames > FrameTable.Capacity() || frames > FrameListTable.Capacity() ||
      poolEntries > FrameIndexPool.Capacity())
    return false;
  long used = 0;
  for (int f = 0; f < frames; ++f) {
    FrameRecord& r = FrameTable[f];
    r.nodes = 0;
    r.spanList = 0;
    if (r.nNodes < 0 || r.nSpans < 0) return false;
    // Checked before any entry of this frame is read, so the two loops below stay within the pool
    // entries in use.
    if (used + r.nNodes + r.nSpans > poolEntries) return false;
    FrameListSlices& s = FrameListTable[f];
    s.nodes = static_cast<int32_t>(used);
    for (int k = 0; k < r.nNodes; ++k) {
      int16_t node = FrameIndexPool[static_cast<int>(used) + k];
      if (node < 0 || node >= columnLines) return false;
    }
    used += r.nNodes;
    s.spans = static_cast<int32_t>(used);
    for (int k = 0; k < r.nSpans; ++k) {
      int16_t span = FrameIndexPool[static_cast<int>(used) + k];
      if (span < 0 || span >= spans) return false;
    }
    used += r.nSpans;
  }
  return true;
}

double FrameLength(int frame) {
  const int16_t* list = FrameSpans(frame);
  if (!list) return 0.0;
  double length = 0.0;
  for (int k = 0; k < FrameTable[frame].nSpans; ++k) {
    int s = list[k];
    // Entries outside the span table add nothing to the sum.
    if (s >= 0 && s < SpanDefinitionTable.Capacity()) length += SpanDefinitionTable[s].luce;
  }
  return length;
}

namespace {

// The direction of span s, negated when `negate`.
void SpanDirection(int s, bool negate, double& c, double& n) {
  c = n = 0.0;
  if (s < 0 || s >= SpanDefinitionTable.Capacity()) return;
  const SpanDefinition& d = SpanDefinitionTable[s];
  c = negate ? -d.dirCos[0] : d.dirCos[0];
  n = negate ? -d.dirCos[1] : d.dirCos[1];
}

int SpanEnd(int s, bool endJ) {
  if (s < 0 || s >= SpanDefinitionTable.Capacity()) return -1;
  return (endJ ? SpanDefinitionTable[s].j : SpanDefinitionTable[s].i) - 1;  // 1-based lines
}

}  // namespace

// Spans may be stored against the sense of the frame, so each one's ends are compared with the
// frame's nodes and its direction is negated when they disagree. A k below 0 or beyond the last
// node is treated as the nearest end.
void GetFrameDirectionAtNode(int frame, int k, double& cosine, double& sine) {
  cosine = sine = 0.0;
  if (frame < 0 || frame >= FrameTable.Capacity()) return;
  const FrameRecord& f = FrameTable[frame];
  const int16_t* nodes = FrameNodes(frame);
  const int16_t* spans = FrameSpans(frame);
  if (f.nSpans <= 0 || !nodes || !spans) {
    cosine = f.dirCos[0];
    sine = f.dirCos[1];
    return;
  }
  if (k <= 0) {
    SpanDirection(spans[0], SpanEnd(spans[0], false) != nodes[0], cosine, sine);
    return;
  }
  const int last = f.nSpans;
  if (k >= last) {
    SpanDirection(spans[last - 1], SpanEnd(spans[last - 1], true) != nodes[last], cosine, sine);
    return;
  }
  double c1, s1, c2, s2;
  // Span k - 1 runs toward node k (its end j there), span k away from it (its end i there).
  SpanDirection(spans[k - 1], SpanEnd(spans[k - 1], true) != nodes[k], c1, s1);
  SpanDirection(spans[k], SpanEnd(spans[k], false) != nodes[k], c2, s2);
  // Directions (1, 0) and (0.8, 0.6) give (0.9, 0.3), whose length is below 1.
  cosine = (c1 + c2) / 2;
  sine = (s1 + s2) / 2;
}
