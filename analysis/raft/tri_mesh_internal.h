// What the parts of the raft mesh generator share: message ids, the
// orientation test and the ascending index queue of the scans.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "model/messages.h"

class cTriMesh;

namespace tri_mesh_detail {

// One point of the frontal refinement on the chosen triangle: 1 a point was
// inserted, 2 the point fell outside every live triangle (the triangle is
// left alone from now on), 0 no point.
int FrontPoint(cTriMesh& m);

enum {
  kMsgOutlineTooFine = 24190,
  kMsgPointCapReached = 24191,
  kMsgNodeTooManySides = 24192,
  kMsgTooManyVertices = 24193,
  kMsgNoTriangles = 24194,
  kMsgBadOutline = 24197,
};

inline void RaftMessage(const std::string& text, int raft) {
  AddCheckMessage(text, MessageObjectRaft, static_cast<int16_t>(raft), -1);
}

// The signed area of triangle abc (positive when counter-clockwise).
inline double Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  return 0.5 * ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
}

// Triangle or edge indices taken in ascending order, each once in a round
// (the `seen` stamps of the round).
class AscendingQueue {
 public:
  // `heap` is the caller's storage, kept from pass to pass (emptied here).
  AscendingQueue(std::vector<uint32_t>& seen, uint32_t round, std::vector<int>& heap)
      : seen_(seen), round_(round), heap_(heap) {
    heap_.clear();
  }
  void Push(int i) {
    if (i < 0 || seen_[i] == round_) return;
    seen_[i] = round_;
    heap_.push_back(i);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<int>());
  }
  bool Empty() const { return heap_.empty(); }
  int Pop() {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<int>());
    const int i = heap_.back();
    heap_.pop_back();
    return i;
  }

 private:
  std::vector<uint32_t>& seen_;
  const uint32_t round_;
  std::vector<int>& heap_;
};

}  // namespace tri_mesh_detail
