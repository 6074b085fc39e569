/*
 * Answers where lines and spans lie in the frames by linear search through each frame's node and
 * span lists. The searches are bounded by FrameCount, so without a frame table they find nothing
 * and the span's own definition or a default answers instead.
 */
#include "model/frame_ops.h"

#include <algorithm>

#include "model/records/dimensions.h"
#include "model/records/span.h"

// Takes the smaller of the two counts so that loops up to it stay inside the table.
int FrameCount() { return FrameTable.Allocated() ? std::min<int>(Dimensions.nt, FrameTable.Capacity()) : 0; }

bool FramesExist() { return FrameCount() > 0; }

int FindFrameNode(int frame, int lineIndex) {
  if (frame < 0 || frame >= FrameCount()) return -1;
  const int16_t* nodes = FrameNodes(frame);
  if (!nodes) return -1;
  for (int k = 0; k < FrameTable[frame].nNodes; ++k)
    if (nodes[k] == lineIndex) return k;
  return -1;
}

int FindFrameOfSpan(int spanIndex, int& position) {
  position = -1;
  for (int f = 0; f < FrameCount(); ++f) {
    const int16_t* spans = FrameSpans(f);
    if (!spans) continue;
    for (int k = 0; k < FrameTable[f].nSpans; ++k)
      if (spans[k] == spanIndex) {
        position = k;
        return f;
      }
  }
  return -1;
}

void GetBeamLineEndColumnLines(int spanIndex, int count, int& first, int& last) {
  first = last = -1;
  if (FramesExist()) {
    int m;
    const int f = FindFrameOfSpan(spanIndex, m);
    if (f >= 0) {
      const int16_t* nodes = FrameNodes(f);
      const int n = FrameTable[f].nNodes;
      if (nodes && m < n) first = nodes[m];
      // Span k joins nodes k and k + 1, so a run of 3 spans from position 2 goes from nodes[2] to
      // nodes[5].
      if (nodes && m + count >= 0 && m + count < n) last = nodes[m + count];
      return;
    }
  }
  if (spanIndex < 0 || spanIndex >= SpanDefinitionTable.Capacity()) return;
  // The span definition numbers its lines from 1, the callers from 0.
  first = SpanDefinitionTable[spanIndex].i - 1;
  last = SpanDefinitionTable[spanIndex].j - 1;
}

bool IsSpanForwardInFrame(int spanIndex) {
  if (spanIndex < 0 || spanIndex >= SpanDefinitionTable.Capacity()) return true;
  const int i = SpanDefinitionTable[spanIndex].i - 1;
  const int j = SpanDefinitionTable[spanIndex].j - 1;
  for (int f = 0; f < FrameCount(); ++f) {
    const int16_t* nodes = FrameNodes(f);
    if (!nodes) continue;
    for (int k = 0; k + 1 < FrameTable[f].nNodes; ++k) {
      if (nodes[k] == i && nodes[k + 1] == j) return true;
      if (nodes[k] == j && nodes[k + 1] == i) return false;
    }
  }
  return true;
}
