// The assembled matrices of the frame: the stiffness kept before its
// factorization, the mass assembled once for the modal analysis, the count of
// the eigenvalues below a frequency, and K and M for other solvers.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/frame/element_loads.h"
#include "analysis/frame/telaio3d.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "platform/strings.h"

namespace {

bool MassIsDistributed() { return ProjectParameters.massLumping == 0; }

// The count of the eigenvalues could not have its memory: the modes found
// stay unproven, and the analysis messages say so.
void ReportCountWithoutMemory() { AddCheckMessage(LoadResString(29935), 0, 0, -1); }

// The entries of one element's mass matrix over its DOFs, found by applying
// its product to each unit vector in turn; x and y are zero before and after.
// Each entry goes to the next free place of its row.
template <class Product>
void ProbeElementMass(int32_t* dofs, int count, double* x, double* y, CompressedRows& out, int64_t* next,
                      Product add) {
  for (int j = 0; j < count; ++j) {
    x[dofs[j]] = 1.0;
    add(x, y);
    x[dofs[j]] = 0.0;
    for (int i = 0; i < count; ++i) {
      // The lower triangle: the DOFs are increasing.
      if (i >= j) {
        const int64_t at = next[dofs[i]]++;
        out.column[at] = dofs[j];
        out.value[at] = y[dofs[i]];
      }
      y[dofs[i]] = 0.0;
    }
  }
}

// The DOFs of an element, each once.
int UniqueDofs(int32_t* dofs, int count) {
  std::sort(dofs, dofs + count);
  return static_cast<int>(std::unique(dofs, dofs + count) - dofs);
}

}  // namespace

void cTelaio3d::KeepAssembledStiffness() {
  assembledStiffness.Clear();
  assembledMass.Clear();
  const int32_t F = equationCount;
  if (!skyline || F <= 0) return;
  try {
    // The non-zero entries counted first: the arrays are sized once.
    CompressedRows& k = assembledStiffness;
    k.start.assign(static_cast<size_t>(F) + 1, 0);
    for (int32_t r = 0; r < F; ++r) {
      const SkylineRow& row = skyline[r];
      int64_t used = 0;
      for (int32_t p = 0; p <= row.height; ++p) used += row.values[p] != 0.0;
      k.start[static_cast<size_t>(r) + 1] = k.start[r] + used;
    }
    k.column.resize(static_cast<size_t>(k.start[F]));
    k.value.resize(static_cast<size_t>(k.start[F]));
    for (int32_t r = 0; r < F; ++r) {
      const SkylineRow& row = skyline[r];
      int64_t at = k.start[r];
      for (int32_t p = 0; p <= row.height; ++p)
        if (row.values[p] != 0.0) {
          k.column[at] = r - row.height + p;
          k.value[at++] = row.values[p];
        }
    }
    k.rows = F;
  } catch (const std::bad_alloc&) {
    assembledStiffness.Clear();
  }
}

bool cTelaio3d::AssembleMassMatrix() {
  assembledMass.Clear();
  const int32_t n = MassVectorLength(), F = equationCount;
  if (n <= 0) return false;
  const bool distributed = MassIsDistributed();
  CompressedRows& m = assembledMass;
  try {
    int32_t dofs[14];
    auto elementDofs = [&](const int32_t eq[12], const int32_t bubble[2]) {
      int count = 0;
      for (int i = 0; i < 12; ++i)
        if (eq[i] >= 0 && eq[i] < F) dofs[count++] = eq[i];
      if (distributed)
        for (int j = 0; j < 2; ++j)
          if (bubble[j] >= 0 && bubble[j] < n) dofs[count++] = bubble[j];
      return UniqueDofs(dofs, count);
    };
    auto nodeDofs = [&](const AnalysisNode& node) {
      int count = 0;
      for (int k = 0; k < 6; ++k)
        if (node.eq[k] >= 0 && node.eq[k] < F) dofs[count++] = node.eq[k];
      return UniqueDofs(dofs, count);
    };
    // Every element gives each of its rows one entry per DOF up to the
    // row's own (the lower triangle): the room of every row first, then the
    // entries, then each row sorted and summed.
    std::vector<int64_t> next(static_cast<size_t>(n) + 1, 0);
    auto room = [&](int count) {
      for (int i = 0; i < count; ++i) next[static_cast<size_t>(dofs[i]) + 1] += i + 1;
    };
    for (int32_t b = 0; b < beamCapacity_; ++b) room(elementDofs(beams[b].eq, beams[b].eqBubble));
    for (int32_t c = 0; c < columnCapacity_; ++c) room(elementDofs(columns[c].eq, columns[c].eqBubble));
    for (int32_t i = 0; i < nodeCount; ++i) room(nodeDofs(nodes[i]));
    for (int32_t r = 0; r < n; ++r) next[r + 1] += next[r];
    m.start = next;
    m.column.resize(static_cast<size_t>(next[n]));
    m.value.resize(static_cast<size_t>(next[n]));
    std::vector<double> x(static_cast<size_t>(n), 0.0), y(static_cast<size_t>(n), 0.0);
    for (int32_t b = beamCapacity_ - 1; b >= 0; --b) {
      const BeamElement& beam = beams[b];
      ProbeElementMass(dofs, elementDofs(beam.eq, beam.eqBubble), x.data(), y.data(), m, next.data(),
                       [&](const double* u, double* v) { AddBeamMassProduct(beam, F, u, v, distributed); });
    }
    for (int32_t c = columnCapacity_ - 1; c >= 0; --c) {
      const ColumnElement& col = columns[c];
      ProbeElementMass(dofs, elementDofs(col.eq, col.eqBubble), x.data(), y.data(), m, next.data(),
                       [&](const double* u, double* v) { AddColumnMassProduct(col, F, u, v, distributed); });
    }
    for (int32_t i = 0; i < nodeCount; ++i) {
      const AnalysisNode& node = nodes[i];
      ProbeElementMass(dofs, nodeDofs(node), x.data(), y.data(), m, next.data(),
                       [&](const double* u, double* v) { AddNodeMassProduct(node, F, u, v); });
    }
    std::vector<int64_t>().swap(next);
    m.rows = n;
    SortAndSumRows(m);
    return true;
  } catch (const std::bad_alloc&) {
    assembledMass.Clear();
    return false;
  } catch (const std::length_error&) {
    assembledMass.Clear();
    return false;
  }
}

double cTelaio3d::MultiplyAssembledMass(int32_t n, const double* x, bool zero, double* y) {
  if (assembledMass.Empty() || n > assembledMass.rows) return MultiplyMass(n, x, zero, y);
  ++massProductCount;
  return MultiplySymmetricLower(assembledMass, n, x, zero, y);
}

namespace {

// The bubble DOFs of an element with distributed mass couple only with its
// own equations, through M: in K - sigma M they are condensed into them.
// Their block A (the bubble stiffnesses less sigma times their mass), its
// inverse, the coupling U of the equations `cols` with them, and the
// negative eigenvalues of A.
struct BubbleCoupling {
  int nb = 0;  // bubbles with a stiffness
  int nc = 0;  // equations they couple with
  int32_t cols[16];
  double u[16][2];
  double inverse[2][2];
  int negative = 0;
  bool ok = true;  // false when A is singular or couples with too many equations
  // What condensing the bubbles out adds between coupled equations i and j
  // (to be taken off): u_i A^-1 u_j.
  double Condensed(int i, int j) const {
    double sum = 0.0;
    for (int p = 0; p < nb; ++p)
      for (int t = 0; t < nb; ++t) sum += u[i][p] * inverse[p][t] * u[j][t];
    return sum;
  }
};

BubbleCoupling CoupleBubbles(const int32_t bubble[2], const double stiffness[2], const CompressedRows& m,
                             int32_t F, int32_t n, double sigma, const char* pinned) {
  BubbleCoupling c;
  int32_t b[2];
  double kb[2];
  for (int j = 0; j < 2; ++j)
    if (stiffness[j] > 0.0 && bubble[j] >= 0 && bubble[j] < n) {
      b[c.nb] = bubble[j];
      kb[c.nb++] = stiffness[j];
    }
  if (c.nb == 0) return c;
  double a[2][2] = {{kb[0], 0.0}, {0.0, c.nb > 1 ? kb[1] : 0.0}};
  for (int s = 0; s < c.nb; ++s)
    for (int64_t p = m.start[b[s]]; p < m.start[b[s] + 1]; ++p) {
      const int32_t col = m.column[p];
      const double v = -sigma * m.value[p];
      // The lower triangle holds the coupling of the two bubbles once.
      if (col == b[s]) {
        a[s][s] += v;
      } else if (c.nb > 1 && col == b[1 - s]) {
        a[s][1 - s] += v;
        a[1 - s][s] += v;
      } else if (col < F && !pinned[col]) {
        int at = 0;
        while (at < c.nc && c.cols[at] != col) ++at;
        if (at == c.nc) {
          if (c.nc == 16) {
            c.ok = false;
            continue;
          }
          c.cols[c.nc] = col;
          c.u[c.nc][0] = c.u[c.nc][1] = 0.0;
          ++c.nc;
        }
        c.u[at][s] = v;
      }
    }
  if (c.nb == 1) {
    if (a[0][0] == 0.0) {
      c.ok = false;
      return c;
    }
    if (a[0][0] < 0.0) ++c.negative;
    c.inverse[0][0] = 1.0 / a[0][0];
    c.inverse[0][1] = c.inverse[1][0] = c.inverse[1][1] = 0.0;
  } else {
    const double det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    if (det == 0.0) {
      c.ok = false;
      return c;
    }
    if (det < 0.0)
      ++c.negative;
    else if (a[0][0] < 0.0)
      c.negative += 2;
    c.inverse[0][0] = a[1][1] / det;
    c.inverse[1][1] = a[0][0] / det;
    c.inverse[0][1] = -a[0][1] / det;
    c.inverse[1][0] = -a[1][0] / det;
  }
  return c;
}

// The rows of K - sigma M (bubbles condensed) for the count of its
// negative pivots, formed one at a time from the kept K and M.
struct ShiftedRows : SkylineRowSource {
  const SkylineRow* profile;
  const CompressedRows* k;
  const CompressedRows* m;
  const char* pinned;
  double sigma;
  int32_t F, n;
  // With distributed masses: the elements whose bubbles couple with each
  // equation (start per row into `elements`), and the elements' bubble
  // DOFs and stiffnesses.
  std::vector<int32_t> start, elements;
  std::vector<std::array<int32_t, 2>> bubble;
  std::vector<std::array<double, 2>> stiffness;

  BubbleCoupling Couple(int32_t e) const {
    return CoupleBubbles(bubble[e].data(), stiffness[e].data(), *m, F, n, sigma, pinned);
  }

  // The entries of row r at or left of the diagonal, appended unsorted
  // (a column may come more than once: the sum is meant).
  void AddRow(int32_t r, std::vector<int32_t>& column, std::vector<double>& value) const {
    const ShiftedRows& s = *this;
    if (s.pinned[r]) {
      column.push_back(r);
      value.push_back(1.0);
      return;
    }
    for (int64_t p = s.k->start[r]; p < s.k->start[r + 1]; ++p) {
      const int32_t c = s.k->column[p];
      if (s.pinned[c]) continue;
      column.push_back(c);
      value.push_back(s.k->value[p]);
    }
    for (int64_t p = s.m->start[r]; p < s.m->start[r + 1]; ++p) {
      const int32_t c = s.m->column[p];
      if (c > r) break;
      if (s.pinned[c]) continue;
      column.push_back(c);
      value.push_back(-s.sigma * s.m->value[p]);
    }
    if (s.start.empty()) return;
    for (int32_t q = s.start[r]; q < s.start[r + 1]; ++q) {
      const BubbleCoupling c = s.Couple(s.elements[q]);
      int i = 0;
      while (i < c.nc && c.cols[i] != r) ++i;
      if (i == c.nc) continue;
      for (int j = 0; j < c.nc; ++j) {
        if (c.cols[j] > r) continue;
        column.push_back(c.cols[j]);
        value.push_back(-c.Condensed(i, j));
      }
    }
  }

  bool Row(int32_t r, double* values) override {
    const ShiftedRows& s = *this;
    const int32_t h = s.profile[r].height, first = r - h;
    if (s.pinned[r]) {
      // The equations whose pivot the factorization of K replaced stay
      // pinned.
      values[h] = 1.0;
      return true;
    }
    for (int64_t p = s.k->start[r]; p < s.k->start[r + 1]; ++p) {
      const int32_t c = s.k->column[p];
      if (s.pinned[c]) continue;
      if (c < first) return false;
      values[c - first] += s.k->value[p];
    }
    for (int64_t p = s.m->start[r]; p < s.m->start[r + 1]; ++p) {
      const int32_t c = s.m->column[p];
      if (c > r) break;
      if (s.pinned[c]) continue;
      if (c < first) return false;
      values[c - first] -= s.sigma * s.m->value[p];
    }
    if (s.start.empty()) return true;
    for (int32_t q = s.start[r]; q < s.start[r + 1]; ++q) {
      const BubbleCoupling c = s.Couple(s.elements[q]);
      int i = 0;
      while (i < c.nc && c.cols[i] != r) ++i;
      if (i == c.nc) continue;
      for (int j = 0; j < c.nc; ++j) {
        if (c.cols[j] > r) continue;
        if (c.cols[j] < first) return false;
        values[c.cols[j] - first] -= c.Condensed(i, j);
      }
    }
    return true;
  }
};

}  // namespace

int32_t cTelaio3d::CountModesAbove(double theta) {
  const auto from = std::chrono::steady_clock::now();
  const int32_t count = CountModesAboveTimed(theta);
  countSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  return count;
}

int32_t cTelaio3d::CountModesAboveTimed(double theta) {
  const int32_t F = equationCount;
  const int32_t n = MassVectorLength();
  if (!(theta > 0.0) || !skyline || F <= 0 || assembledStiffness.rows != F || assembledMass.rows != n) return -1;
  try {
    ShiftedRows rows;
    rows.profile = skyline;
    rows.k = &assembledStiffness;
    rows.m = &assembledMass;
    rows.sigma = 1.0 / theta;
    rows.F = F;
    rows.n = n;
    std::vector<char> pinned(static_cast<size_t>(F), 0);
    std::vector<int32_t> heights(static_cast<size_t>(F));
    for (int32_t r = 0; r < F; ++r) {
      heights[r] = skyline[r].height;
      if (sparseFactor.Factorized()) {
        pinned[r] = sparseFactor.Replaced(r) ? 1 : 0;
      } else if (stage >= StageFactorized && skyline[r].values &&
                 skyline[r].values[skyline[r].height] == kReplacedPivot) {
        pinned[r] = 1;
      }
    }
    rows.pinned = pinned.data();
    int32_t negative = 0;
    if (MassIsDistributed()) {
      // By the Schur complement the inertia of K - sigma M is that of the
      // bubble blocks and of the condensed equations.
      const int32_t elements = beamCapacity_ + columnCapacity_;
      rows.bubble.resize(static_cast<size_t>(elements));
      rows.stiffness.resize(static_cast<size_t>(elements));
      for (int32_t i = 0; i < beamCapacity_; ++i) {
        const BeamElement& e = beams[i];
        rows.bubble[i] = {e.eqBubble[0], e.eqBubble[1]};
        rows.stiffness[i] = {e.k[ModeBubble1] + e.kSlab[ModeBubble1], e.k[ModeBubble2] + e.kSlab[ModeBubble2]};
      }
      for (int32_t i = 0; i < columnCapacity_; ++i) {
        const ColumnElement& e = columns[i];
        rows.bubble[beamCapacity_ + i] = {e.eqBubble[0], e.eqBubble[1]};
        rows.stiffness[beamCapacity_ + i] = {e.k[ModeBubble1], e.k[ModeBubble2]};
      }
      rows.start.assign(static_cast<size_t>(F) + 1, 0);
      for (int pass = 0; pass < 2; ++pass) {
        for (int32_t e = 0; e < elements; ++e) {
          const BubbleCoupling c = rows.Couple(e);
          if (!c.ok) return -1;
          if (pass == 1) {
            negative += c.negative;
            for (int i = 0; i < c.nc; ++i) rows.elements[rows.start[c.cols[i]]++] = e;
          } else {
            for (int i = 0; i < c.nc; ++i) ++rows.start[c.cols[i] + 1];
          }
        }
        if (pass == 0) {
          for (int32_t r = 0; r < F; ++r) rows.start[r + 1] += rows.start[r];
          rows.elements.resize(static_cast<size_t>(rows.start[F]));
        } else {
          // Each start moved to the next row's: back by one row.
          for (int32_t r = F; r > 0; --r) rows.start[r] = rows.start[r - 1];
          rows.start[0] = 0;
        }
      }
    }
    int32_t condensed = -1;
    if (sparseFactor.Factorized()) {
      // K - sigma M over the supernodes of K's factor: its rows formed once,
      // factorized front by front without keeping the factor.
      CompressedRows shifted;
      shifted.rows = F;
      shifted.start.assign(static_cast<size_t>(F) + 1, 0);
      shifted.column.reserve(assembledStiffness.column.size() + assembledMass.column.size());
      shifted.value.reserve(assembledStiffness.column.size() + assembledMass.column.size());
      for (int32_t r = 0; r < F; ++r) {
        rows.AddRow(r, shifted.column, shifted.value);
        shifted.start[r + 1] = static_cast<int64_t>(shifted.column.size());
      }
      SortAndSumRows(shifted);
      condensed = sparseFactor.CountNegativePivots(shifted);
      if (condensed == SupernodalFactor::kNoMemory) ReportCountWithoutMemory();
    } else {
      condensed = CountNegativePivots(heights.data(), F, rows);
    }
    if (condensed < 0) return -1;
    ++eigenvalueCounts;
    return negative + condensed;
  } catch (const std::bad_alloc&) {
    ReportCountWithoutMemory();
    return -1;
  }
}

bool cTelaio3d::ModalMatrices(CompressedRows& k, CompressedRows& m, std::vector<std::string>* rowNames) {
  const int32_t F = equationCount;
  const int32_t n = MassVectorLength();
  if (F <= 0 || !skyline) return false;
  if (assembledStiffness.rows != F) {
    // Not kept by the analysis: K assembled again, kept, and factorized
    // again in the frame's rows.
    if (stage < StageFactorized) return false;
    const int16_t reached = stage;
    const CompressedRows mass = assembledMass;
    ClearSkyline(skyline, F);
    AssembleStiffness();
    FactorizeStiffness();
    stage = reached;
    assembledMass = mass;
    if (assembledStiffness.rows != F) return false;
  }
  if (assembledMass.rows != n && !AssembleMassMatrix()) return false;
  const bool distributed = MassIsDistributed();
  try {
    // Row of every DOF of the mass vector; -1 when not a row of the problem.
    std::vector<int32_t> row(static_cast<size_t>(n), -1);
    std::vector<std::string> names;
    for (int32_t e = 0; e < F; ++e) row[e] = e;
    if (rowNames) {
      names.assign(static_cast<size_t>(F), std::string());
      static const char* const kDof[6] = {"ux", "uy", "uz", "rx", "ry", "rz"};
      for (int32_t i = 0; i < nodeCount; ++i)
        for (int d = 0; d < 6; ++d)
          if (nodes[i].eq[d] >= 0 && nodes[i].eq[d] < F)
            names[nodes[i].eq[d]] = "node " + std::to_string(i + 1) + " " + kDof[d];
    }
    CompressedRowsBuilder kb(F), mb(F);
    std::vector<std::pair<int32_t, double>> bubbles;
    if (distributed) {
      auto live = [&](const int32_t bubble[2], const double stiffness[2], const char* kind, int32_t number) {
        for (int j = 0; j < 2; ++j)
          if (stiffness[j] > 0.0 && bubble[j] >= F && bubble[j] < n && row[bubble[j]] < 0) {
            row[bubble[j]] = F + static_cast<int32_t>(bubbles.size());
            bubbles.emplace_back(bubble[j], stiffness[j]);
            if (rowNames) names.push_back(std::string(kind) + " " + std::to_string(number) + " bubble " + std::to_string(j + 1));
          }
      };
      for (int32_t i = 0; i < beamCapacity_; ++i) {
        const BeamElement& e = beams[i];
        const double s[2] = {e.k[ModeBubble1] + e.kSlab[ModeBubble1], e.k[ModeBubble2] + e.kSlab[ModeBubble2]};
        live(e.eqBubble, s, "beam", i + 1);
      }
      for (int32_t i = 0; i < columnCapacity_; ++i) {
        const ColumnElement& e = columns[i];
        const double s[2] = {e.k[ModeBubble1], e.k[ModeBubble2]};
        live(e.eqBubble, s, "column", i + 1);
      }
    }
    const int32_t rows = F + static_cast<int32_t>(bubbles.size());
    kb = CompressedRowsBuilder(rows);
    mb = CompressedRowsBuilder(rows);
    const CompressedRows& ks = assembledStiffness;
    for (int32_t r = 0; r < F; ++r)
      for (int64_t p = ks.start[r]; p < ks.start[r + 1]; ++p) kb.Add(r, ks.column[p], ks.value[p]);
    for (size_t j = 0; j < bubbles.size(); ++j) kb.Add(F + static_cast<int32_t>(j), F + static_cast<int32_t>(j), bubbles[j].second);
    const CompressedRows& ms = assembledMass;
    for (int32_t r = 0; r < n; ++r) {
      if (row[r] < 0) continue;
      for (int64_t p = ms.start[r]; p < ms.start[r + 1]; ++p) {
        const int32_t c = ms.column[p];
        if (c < n && row[c] >= 0) mb.Add(std::max(row[r], row[c]), std::min(row[r], row[c]), ms.value[p]);
      }
    }
    if (!kb.Build(k) || !mb.Build(m)) return false;
    if (rowNames) rowNames->swap(names);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
