// Profile-reducing numbering of the equations: reverse Cuthill-McKee from a
// pseudo-peripheral node of every connected part (George and Liu).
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

// Starts whose reverse Cuthill-McKee order is tried per connected part.
constexpr int32_t kStartCandidates = 16;

struct NodeWork {
  int32_t number = 0;          // new position of the node
  int32_t neighbourCount = 0;
  int64_t pool = 0;            // first neighbour slot
  uint32_t visited = 0;        // stamp of the search that last reached it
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
    BuildNodeAdjacency();
    SortNodeAdjacency();
    RenumberNodes();
    int32_t neq = NumberNodeEquations();
    if (nx_ > 0) neq = NumberExtraEquations(neq);
    return neq;
  }

 private:
  int32_t First(int32_t e) const { return el_[4 * static_cast<int64_t>(e)]; }
  int32_t Second(int32_t e) const { return el_[4 * static_cast<int64_t>(e) + 1]; }
  int32_t& Code(int32_t node, int32_t k) { return codes_[static_cast<int64_t>(node) * dpn_ + k]; }
  int32_t* Neighbours(const NodeWork& w) { return pool_.data() + w.pool; }

  void BuildNodeAdjacency() {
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
    for (int32_t e = 0; e < ne_; ++e) {
      const int32_t a = First(e), b = Second(e);
      NodeWork& wa = nodes_[a];
      NodeWork& wb = nodes_[b];
      if (!wa.mask || !wb.mask) continue;
      Neighbours(wa)[wa.neighbourCount++] = b;
      Neighbours(wb)[wb.neighbourCount++] = a;
    }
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

  // Reverse Cuthill-McKee, component by component in the order of their
  // lowest node index: the breadth-first order from a pseudo-peripheral node
  // (George and Liu), each node's neighbours taken by ascending neighbour
  // count, numbered backwards. Of the two ends of the longest level
  // structure found, the one whose order gives the smaller profile wins.
  void RenumberNodes() {
    std::vector<int32_t> order(static_cast<size_t>(n_)), best(static_cast<size_t>(n_));
    queue_.assign(static_cast<size_t>(n_), 0);
    int32_t nextFree = 0;
    for (int32_t s = 0; s < n_; ++s) {
      NodeWork& ws = nodes_[s];
      if (ws.neighbourCount == 0 || ws.renumbered) continue;
      int32_t other = s;
      const int32_t root = PseudoPeripheral(s, &other);
      // The candidates: both ends, their neighbours and the other nodes of
      // the last level seen from each, up to kStartCandidates.
      std::vector<int32_t> starts = {root};
      auto candidate = [&](int32_t node) {
        if (static_cast<int32_t>(starts.size()) < kStartCandidates &&
            std::find(starts.begin(), starts.end(), node) == starts.end())
          starts.push_back(node);
      };
      candidate(other);
      for (const int32_t end : {root, other}) {
        const NodeWork& w = nodes_[end];
        for (int32_t k = 0; k < w.neighbourCount; ++k) candidate(pool_[w.pool + k]);
      }
      for (const int32_t end : {root, other}) {
        int32_t count = 0, last = 0;
        LevelStructure(end, queue_.data(), &count, &last);
        for (int32_t q = last; q < count; ++q) candidate(queue_[q]);
      }
      int32_t size = 0;
      int64_t bestProfile = -1;
      for (const int32_t start : starts) {
        int32_t count = 0, last = 0;
        LevelStructure(start, order.data(), &count, &last);
        const int64_t profile = ReversedProfile(order.data(), count, nextFree);
        if (bestProfile < 0 || profile < bestProfile) {
          bestProfile = profile;
          size = count;
          std::copy(order.begin(), order.begin() + count, best.begin());
        }
      }
      for (int32_t q = size - 1, number = nextFree; q >= 0; --q) {
        NodeWork& w = nodes_[best[q]];
        w.number = number++;
        w.renumbered = true;
      }
      nextFree += size;
    }
  }

  // Breadth-first level structure from `root` over its connected part,
  // each node's neighbours taken in list order (ascending neighbour count):
  // the Cuthill-McKee order. Leaves the nodes in `order` (count in *count)
  // with the first node of the last level at *lastLevel; returns the depth.
  int32_t LevelStructure(int32_t root, int32_t* order, int32_t* count, int32_t* lastLevel) {
    ++stamp_;
    nodes_[root].visited = stamp_;
    order[0] = root;
    int32_t head = 0, tail = 1, depth = 0, levelStart = 0;
    while (head < tail) {
      const int32_t levelEnd = tail;
      levelStart = head;
      for (; head < levelEnd; ++head) {
        const NodeWork& w = nodes_[order[head]];
        const int32_t* list = pool_.data() + w.pool;
        for (int32_t k = 0; k < w.neighbourCount; ++k) {
          NodeWork& wn = nodes_[list[k]];
          if (wn.visited == stamp_) continue;
          wn.visited = stamp_;
          order[tail++] = list[k];
        }
      }
      if (tail > levelEnd) ++depth;
    }
    *count = tail;
    *lastLevel = levelStart;
    return depth;
  }

  // George and Liu: from `start`, move to the node of smallest degree in the
  // last level while that deepens the level structure. Returns the root;
  // *other is the last node tried from it (the far end).
  int32_t PseudoPeripheral(int32_t start, int32_t* other) {
    int32_t root = start, count = 0, last = 0;
    int32_t depth = LevelStructure(root, queue_.data(), &count, &last);
    *other = root;
    for (int32_t round = 0; round < n_; ++round) {
      int32_t x = queue_[last];
      for (int32_t q = last + 1; q < count; ++q)
        if (nodes_[queue_[q]].neighbourCount < nodes_[x].neighbourCount) x = queue_[q];
      int32_t xCount = 0, xLast = 0;
      const int32_t xDepth = LevelStructure(x, queue_.data(), &xCount, &xLast);
      *other = x;
      if (xDepth <= depth) break;
      root = x;
      depth = xDepth;
      count = xCount;
      last = xLast;
    }
    return root;
  }

  // Node profile of `order` numbered backwards from `first`: for every node,
  // how far back its earliest neighbour lies (the number field is used as
  // scratch; the caller numbers the winner afterwards).
  int64_t ReversedProfile(const int32_t* order, int32_t count, int32_t first) {
    for (int32_t q = 0; q < count; ++q) nodes_[order[q]].number = first + count - 1 - q;
    int64_t profile = 0;
    for (int32_t q = 0; q < count; ++q) {
      const NodeWork& w = nodes_[order[q]];
      int32_t low = w.number;
      const int32_t* list = pool_.data() + w.pool;
      for (int32_t k = 0; k < w.neighbourCount; ++k) low = std::min(low, nodes_[list[k]].number);
      profile += w.number - low;
    }
    return profile;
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
  std::vector<int32_t> queue_;
  uint32_t stamp_ = 0;  // the search that last reached a node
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
