// Profile-reducing numbering of the equations: reverse Cuthill-McKee with
// every node tried as the start.
//
// Node indices and neighbour lists are 32-bit throughout, so a model of any
// node count is numbered on its true indices.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

#include "analysis/solver/skyline.h"

namespace {

struct NodeWork {
  int32_t number = 0;          // new position of the node
  int32_t componentStart = 0;  // first number of its component's range, -1 none yet
  int32_t bestWidth = 0;       // the smallest largest front found for its component
  int32_t neighbourCount = 0;
  int64_t pool = 0;            // first neighbour slot
  uint32_t visited = 0;        // stamp of the search that reached it
  uint32_t mask = 0;           // bit k: DOF k is not suppressed
  bool renumbered = false;
};

class Numbering {
 public:
  Numbering(SkylineRow* matrix, const int32_t* elements, int32_t nodeCount, int32_t dofPerNode,
            int32_t elementCount, int32_t extraDofCount, int32_t* codes)
      : m_(matrix),
        el_(elements),
        n_(nodeCount),
        dpn_(dofPerNode),
        ne_(elementCount),
        nx_(extraDofCount),
        codes_(codes) {}

  int32_t Run() {
    nodes_.assign(static_cast<size_t>(n_) + 1, NodeWork());
    pool_.assign(static_cast<size_t>(ne_) * 2 + 1, 0);
    const int32_t bandwidth = BuildNodeAdjacency();
    SortNodeAdjacency();
    RenumberNodes(bandwidth);
    int32_t neq = NumberNodeEquations();
    if (nx_ > 0) neq = NumberExtraEquations(neq);
    return neq;
  }

 private:
  int32_t First(int32_t e) const { return el_[4 * static_cast<int64_t>(e)]; }
  int32_t Second(int32_t e) const { return el_[4 * static_cast<int64_t>(e) + 1]; }
  int32_t& Code(int32_t node, int32_t k) { return codes_[static_cast<int64_t>(node) * dpn_ + k]; }
  int32_t* Neighbours(const NodeWork& w) { return pool_.data() + w.pool; }

  int32_t BuildNodeAdjacency() {
    for (int32_t i = 0; i < n_; ++i) {
      NodeWork& w = nodes_[i];
      w.mask = 0;
      for (int32_t k = 0; k < dpn_; ++k)
        if (Code(i, k) != 1) w.mask |= 1u << k;
      w.neighbourCount = 0;
    }
    for (int32_t e = 0; e < ne_; ++e) {
      if (nodes_[First(e)].mask) ++nodes_[First(e)].neighbourCount;
      if (nodes_[Second(e)].mask) ++nodes_[Second(e)].neighbourCount;
    }
    int64_t at = 0;
    for (int32_t i = 0; i < n_; ++i) {
      NodeWork& w = nodes_[i];
      w.pool = at;
      at += w.neighbourCount;
      if (w.neighbourCount == 0) {
        for (int32_t k = 0; k < dpn_; ++k)
          if (Code(i, k) == 0) Code(i, k) = 1;
        w.mask = 0;
      }
    }
    if (nx_ > 0) {
      int32_t* extra = codes_ + static_cast<int64_t>(n_) * dpn_;
      std::vector<char> named(static_cast<size_t>(nx_), 0);
      for (int32_t e = 0; e < ne_; ++e)
        for (int c = 2; c < 4; ++c) {
          const int32_t x = el_[4 * static_cast<int64_t>(e) + c];
          if (x >= 0 && x < nx_) named[x] = 1;
        }
      for (int32_t x = 0; x < nx_; ++x)
        if (!named[x] && extra[x] == 0) extra[x] = 1;
    }
    for (int32_t i = 0; i < n_; ++i) nodes_[i].neighbourCount = 0;
    int32_t largest = 0;
    for (int32_t e = 0; e < ne_; ++e) {
      const int32_t a = First(e), b = Second(e);
      NodeWork& wa = nodes_[a];
      NodeWork& wb = nodes_[b];
      if (!wa.mask || !wb.mask) continue;
      Neighbours(wa)[wa.neighbourCount++] = b;
      Neighbours(wb)[wb.neighbourCount++] = a;
      largest = std::max(largest, a > b ? a - b : b - a);
    }
    return largest + 1;
  }

  void SortNodeAdjacency() {
    int32_t up = 0, down = n_ - 1;
    for (int32_t i = 0; i < n_; ++i) {
      NodeWork& w = nodes_[i];
      if (w.neighbourCount == 0) {
        w.number = down--;
        continue;
      }
      w.number = up++;
      int32_t* list = Neighbours(w);
      const int32_t count = w.neighbourCount;
      for (int32_t pass = 0; pass < count - 1; ++pass) {
        bool moved = false;
        for (int32_t k = 0; k + 1 < count - pass; ++k) {
          if (nodes_[list[k + 1]].neighbourCount < nodes_[list[k]].neighbourCount) {
            std::swap(list[k], list[k + 1]);
            moved = true;
          }
        }
        if (!moved) break;
      }
    }
  }

  void RenumberNodes(int32_t bandwidth) {
    for (int32_t i = 0; i < n_; ++i) {
      nodes_[i].componentStart = -1;
      nodes_[i].bestWidth = bandwidth + 1;
    }
    std::vector<int32_t> queue(static_cast<size_t>(n_));
    int32_t nextFree = 0;
    uint32_t stamp = 0;
    for (int32_t start = 0; start < n_; ++start) {
      NodeWork& ws = nodes_[start];
      if (ws.neighbourCount == 0) continue;
      ++stamp;
      ws.visited = stamp;
      queue[0] = start;
      int32_t head = 0, tail = 1, widest = 0;
      const int32_t best = ws.bestWidth;
      while (head < tail) {
        const NodeWork& wh = nodes_[queue[head]];
        const int32_t* list = pool_.data() + wh.pool;
        for (int32_t k = 0; k < wh.neighbourCount; ++k) {
          NodeWork& wn = nodes_[list[k]];
          if (wn.visited != stamp) {
            wn.visited = stamp;
            queue[tail++] = list[k];
          }
        }
        widest = std::max(widest, tail - head);
        if (widest >= best) break;
        ++head;
      }
      if (widest >= best) continue;
      const int32_t first = ws.componentStart >= 0 ? ws.componentStart : nextFree;
      int32_t number = first;
      for (int32_t q = tail - 1; q >= 0; --q) {
        NodeWork& w = nodes_[queue[q]];
        w.number = number++;
        w.componentStart = first;
        w.bestWidth = widest;
        w.renumbered = true;
      }
      nextFree = std::max(nextFree, number);
    }
    // A component that no start could number within the initial bound keeps
    // the order of its node indices, in the range after the renumbered ones
    // (its provisional numbers could collide with theirs).
    for (int32_t i = 0; i < n_; ++i) {
      NodeWork& w = nodes_[i];
      if (w.neighbourCount > 0 && !w.renumbered) w.number = nextFree++;
    }
  }

  int32_t NumberNodeEquations() {
    std::vector<int32_t> nodeAt(static_cast<size_t>(n_));
    for (int32_t i = 0; i < n_; ++i) nodeAt[nodes_[i].number] = i;
    const int64_t total = static_cast<int64_t>(n_) * dpn_ + nx_;
    down_ = static_cast<int32_t>(total - 1);
    int32_t e = 0;
    for (int32_t pos = 0; pos < n_; ++pos) {
      const int32_t node = nodeAt[pos];
      const NodeWork& w = nodes_[node];
      // The smallest equation of the neighbours numbered before.
      int32_t reach = e;
      const int32_t* list = pool_.data() + w.pool;
      for (int32_t k = 0; k < w.neighbourCount; ++k) {
        const NodeWork& wn = nodes_[list[k]];
        if (wn.number >= pos) continue;
        for (int32_t d = 0; d < dpn_; ++d) reach = std::min(reach, Code(list[k], d));
      }
      for (int32_t k = 0; k < dpn_; ++k) {
        int32_t& c = Code(node, k);
        if (c == 1) {
          c = down_--;
          continue;
        }
        c = e;
        const int32_t m = std::min(std::max(e - k, 0), reach);
        m_[e].height = e - m;
        ++e;
      }
    }
    return e;
  }

  int32_t NumberExtraEquations(int32_t neq) {
    int32_t* extra = codes_ + static_cast<int64_t>(n_) * dpn_;
    std::vector<int32_t> low(static_cast<size_t>(nx_), INT32_MAX);
    for (int32_t e = 0; e < ne_; ++e)
      for (int c = 2; c < 4; ++c) {
        const int32_t x = el_[4 * static_cast<int64_t>(e) + c];
        if (x < 0 || x >= nx_) continue;
        for (int end = 0; end < 2; ++end) {
          const int32_t node = el_[4 * static_cast<int64_t>(e) + end];
          for (int32_t d = 0; d < dpn_; ++d) low[x] = std::min(low[x], Code(node, d));
        }
      }
    for (int32_t x = 0; x < nx_; ++x) {
      if (extra[x] == 1) {
        extra[x] = down_--;
        continue;
      }
      extra[x] = neq;
      m_[neq].height = low[x] == INT32_MAX ? 0 : neq - std::min(low[x], neq);
      ++neq;
    }
    return neq;
  }

  SkylineRow* m_;
  const int32_t* el_;
  int32_t n_, dpn_, ne_, nx_;
  int32_t* codes_;
  int32_t down_ = 0;  // the next number of a suppressed DOF
  std::vector<NodeWork> nodes_;
  std::vector<int32_t> pool_;
};

}  // namespace

int32_t NumberEquations(SkylineRow* matrix, const int32_t* elements, int32_t nodeCount,
                        int32_t dofPerNode, int32_t elementCount, int32_t extraDofCount,
                        int32_t* equationCount, int32_t* codes) {
  int32_t neq = 0;
  if (nodeCount > 0 && dofPerNode > 0 && dofPerNode <= 32) {
    try {
      Numbering numbering(matrix, elements, nodeCount, dofPerNode, elementCount, extraDofCount,
                          codes);
      neq = numbering.Run();
    } catch (const std::bad_alloc&) {
      neq = 0;
    } catch (const std::length_error&) {
      neq = 0;
    }
  }
  if (equationCount) *equationCount = neq;
  return neq;
}
