// The assembled matrices of the frame: the stiffness kept before its
// factorization, the mass assembled once for the modal analysis, the count of
// the eigenvalues below a frequency, and K and M for other solvers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/frame/element_loads.h"
#include "analysis/frame/telaio3d.h"
#include "model/records/project.h"

namespace {

bool Distributed() { return ProjectParameters.massLumping == 0; }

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
  // Without the eigenvalue count (a profile above the limit) the copy is
  // kept only when asked for.
  int64_t profile = 0;
  for (int32_t r = 0; r < F; ++r) profile += skyline[r].height + 1;
  if (profile > countProfileLimit && !keepStiffness) return;
  try {
    CompressedRows& k = assembledStiffness;
    k.start.assign(static_cast<size_t>(F) + 1, 0);
    for (int32_t r = 0; r < F; ++r) {
      const SkylineRow& row = skyline[r];
      for (int32_t p = 0; p <= row.height; ++p)
        if (row.values[p] != 0.0) {
          k.column.push_back(r - row.height + p);
          k.value.push_back(row.values[p]);
        }
      k.start[static_cast<size_t>(r) + 1] = static_cast<int64_t>(k.column.size());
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
  const bool distributed = Distributed();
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

int32_t cTelaio3d::CountModesAbove(double theta) {
  const int32_t F = equationCount;
  const int32_t n = MassVectorLength();
  if (!(theta > 0.0) || !skyline || F <= 0 || assembledStiffness.rows != F || assembledMass.rows != n) return -1;
  const double sigma = 1.0 / theta;
  const bool distributed = Distributed();
  std::vector<char> pinned;
  int64_t profile = 0;
  try {
    pinned.assign(static_cast<size_t>(F), 0);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // The equations whose pivot the factorization of K replaced stay pinned.
  for (int32_t r = 0; r < F; ++r) {
    profile += skyline[r].height + 1;
    if (stage >= StageFactorized && skyline[r].values && skyline[r].values[skyline[r].height] == kReplacedPivot)
      pinned[r] = 1;
  }
  // A second profile as large as the frame's costs a factorization as long
  // as the frame's own and as much memory: above the limit there is no count.
  if (profile > countProfileLimit) return -1;
  std::vector<SkylineRow> own;
  try {
    own.resize(static_cast<size_t>(F));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (int32_t r = 0; r < F; ++r) own[r] = SkylineRow{nullptr, skyline[r].height};
  if (!AllocSkyline(own.data(), F)) {
    FreeSkyline(own.data(), F);
    return -1;
  }
  SkylineRow* rows = own.data();
  const CompressedRows& k = assembledStiffness;
  bool inside = true;
  auto add = [&](int32_t i, int32_t j, double v) {
    if (i < j) std::swap(i, j);
    if (pinned[i] || pinned[j]) return;
    if (j < i - rows[i].height) {
      inside = false;
      return;
    }
    rows[i].values[rows[i].height - i + j] += v;
  };
  for (int32_t r = 0; r < F; ++r) {
    if (pinned[r]) rows[r].values[rows[r].height] = 1.0;
    for (int64_t p = k.start[r]; p < k.start[r + 1]; ++p) add(r, k.column[p], k.value[p]);
  }
  const CompressedRows& m = assembledMass;
  for (int32_t r = 0; r < F; ++r)
    for (int64_t p = m.start[r]; p < m.start[r + 1] && m.column[p] <= r; ++p) add(r, m.column[p], -sigma * m.value[p]);
  int32_t negative = 0;
  if (distributed) {
    // The bubble DOFs of an element couple only with its own equations:
    // each pair is condensed into them, and its own pivots counted.
    auto condense = [&](const int32_t bubble[2], const double stiffness[2]) {
      int32_t b[2];
      double kb[2];
      int nb = 0;
      for (int j = 0; j < 2; ++j)
        if (stiffness[j] > 0.0 && bubble[j] >= 0 && bubble[j] < n) {
          b[nb] = bubble[j];
          kb[nb++] = stiffness[j];
        }
      if (nb == 0) return;
      double a[2][2] = {{kb[0], 0.0}, {0.0, nb > 1 ? kb[1] : 0.0}};
      int32_t cols[16];
      double u[16][2] = {};
      int nc = 0;
      for (int s = 0; s < nb; ++s)
        for (int64_t p = m.start[b[s]]; p < m.start[b[s] + 1]; ++p) {
          const int32_t c = m.column[p];
          const double v = -sigma * m.value[p];
          // The lower triangle holds the coupling of the two bubbles once.
          if (c == b[s]) {
            a[s][s] += v;
          } else if (nb > 1 && c == b[1 - s]) {
            a[s][1 - s] += v;
            a[1 - s][s] += v;
          } else if (c < F && !pinned[c]) {
            int at = 0;
            while (at < nc && cols[at] != c) ++at;
            if (at == nc) {
              if (nc == 16) {
                inside = false;
                continue;
              }
              cols[nc++] = c;
            }
            u[at][s] = v;
          }
        }
      double inverse[2][2];
      if (nb == 1) {
        if (a[0][0] == 0.0) {
          inside = false;
          return;
        }
        if (a[0][0] < 0.0) ++negative;
        inverse[0][0] = 1.0 / a[0][0];
        inverse[0][1] = inverse[1][0] = inverse[1][1] = 0.0;
      } else {
        const double det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
        if (det == 0.0) {
          inside = false;
          return;
        }
        if (det < 0.0)
          ++negative;
        else if (a[0][0] < 0.0)
          negative += 2;
        inverse[0][0] = a[1][1] / det;
        inverse[1][1] = a[0][0] / det;
        inverse[0][1] = -a[0][1] / det;
        inverse[1][0] = -a[1][0] / det;
      }
      for (int i = 0; i < nc; ++i)
        for (int j = 0; j <= i; ++j) {
          double s = 0.0;
          for (int p = 0; p < nb; ++p)
            for (int q = 0; q < nb; ++q) s += u[i][p] * inverse[p][q] * u[j][q];
          add(cols[i], cols[j], -s);
        }
    };
    for (int32_t i = 0; i < beamCapacity_; ++i) {
      const BeamElement& e = beams[i];
      const double s[2] = {e.k[ModeBubble1] + e.kSlab[ModeBubble1], e.k[ModeBubble2] + e.kSlab[ModeBubble2]};
      condense(e.eqBubble, s);
    }
    for (int32_t i = 0; i < columnCapacity_; ++i) {
      const ColumnElement& e = columns[i];
      const double s[2] = {e.k[ModeBubble1], e.k[ModeBubble2]};
      condense(e.eqBubble, s);
    }
  }
  if (inside) {
    FactorizeSkyline(rows, F);
    for (int32_t r = 0; r < F; ++r)
      if (rows[r].values[rows[r].height] < 0.0) ++negative;
  }
  FreeSkyline(own.data(), F);
  return inside ? negative : -1;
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
    keepStiffness = true;
    ClearSkyline(skyline, F);
    AssembleStiffness();
    FactorizeSkyline(skyline, F);
    stage = reached;
    assembledMass = mass;
    if (assembledStiffness.rows != F) return false;
  }
  if (assembledMass.rows != n && !AssembleMassMatrix()) return false;
  const bool distributed = Distributed();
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
