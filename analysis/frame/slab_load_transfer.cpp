/*
 * Carries the loads of the slab fields of one level to the beams and foundation spans along their
 * edges by solving a small grid of slab strips. AnalyzeLevelSlabs gives each support span one node
 * with a vertical displacement and a rotation, shared by the fields that meet there. Each field's
 * model lays strips in two directions and adds their stiffness and loads to one skyline system.
 * Once that is solved, the strip end forces go back to the beams as line loads, torques and
 * moments. AssembleStiffness must come before the loads and reactions, because it sets the load
 * scale they divide by.
 */
#include "analysis/frame/slab_load_transfer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/solver/skyline.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/numbers.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "platform/numbers.h"

namespace {

// Starting spring of each support node, so that a node to which no field assigns a spring still
// has a positive diagonal term.
constexpr double kSpringFloor = 1e-6;
constexpr double kRigidVertical = 1e14, kRigidRotational = 1e16;
constexpr double kNoEffectiveSupport = 1e-8;
constexpr int kUnsupportedStripsMessage = 10203;
constexpr int kNoSupportMessage = 10204;
constexpr int kBadLoadConditionMessage = 10238;
constexpr int kUnstableText = 9014, kUnstableCaption = 9015;

// `span` is 0-based while the records store 1-based numbers, so a stored 0 arrives here as -1 and
// is refused.
bool SpanIn(int span) {
  return span >= 0 && span < Dimensions.nb && span < SpanDefinitionTable.Capacity() &&
         span < LevelSpanTable.RowCapacity();
}
bool LevelIn(int level) { return level >= 0 && level < Dimensions.nl && level < LevelSpanTable.Levels(); }

// The fields of a level the transfer works on: a slab type, a zone founded
// below the level, an outline the per-edge arrays can hold and spans on
// every edge.
bool TransfersAt(int level, int zone) {
  // `level` is not tested here: the caller must have checked it against LevelSlabFieldTable first.
  if (zone < 0 || zone >= SlabZoneTable.Capacity() || zone >= LevelSlabFieldTable.RowCapacity()) return false;
  const SlabZoneRecord& z = SlabZoneTable[zone];
  if (LevelSlabFieldTable.At(level, zone).impalcato == 0 || z.lf >= level) return false;
  if (z.nv < 3 || z.nv > kMaxSlabZoneVertices) return false;
  // Setup indexes the span and column line tables with these numbers without testing them again,
  // so a single bad edge keeps the whole field out.
  for (int k = 0; k < z.nv; ++k)
    if (!SpanIn(z.l[k] - 1) || z.v[k] < 1 || z.v[k] > Dimensions.nc) return false;
  return true;
}

void AddFieldMessage(int id, int zone, int level) {
  AddCheckMessage(FormatResStringII(id, zone + 1, level), MessageObjectSlab, static_cast<int16_t>(zone + 1),
                  static_cast<int16_t>(level));
}

// The beam element of the span record at (level, span) when the frame model
// built one there; -1 otherwise.
int32_t BuiltBeam(const cTelaio3d& frame, int level, int span) {
  // Callers pass `half - 1` directly, so a missing half (0) becomes -1 and ends here.
  if (!LevelIn(level) || !SpanIn(span)) return -1;
  const SpanRecord& r = LevelSpanTable.At(level, span);
  if (r.sezione == 0) return -1;
  const int32_t b = SpanElementIndex(r);
  if (b < 0 || b >= Dimensions.nbt) return -1;
  return frame.beams[b].section != 0 && frame.beams[b].L > 0.0 ? b : -1;
}

// The equation of degree of freedom `dof` (0 vertical, 1 rotation) of node
// `node`, -1 when it has none.
int32_t Equation(const int32_t* codes, int32_t equations, int32_t node, int dof) {
  if (node < 0) return -1;
  // The codes hold two entries per node: node 3 has its vertical equation in codes[6] and its
  // rotation in codes[7].
  const int32_t e = codes[2 * node + dof];
  return e >= 0 && e < equations ? e : -1;
}

}  // namespace

// ---- one field -----------------------------------------------------------------------------

bool cModelloSol::Supported(int edge) const {
  // A foundation span counts as a support although it has no beam here. For an edge merged into
  // another, ask about its master edge, which holds the beam.
  const SlabEdgeRecord& e = edges[static_cast<size_t>(edge)];
  return e.beam1 >= 0 || e.foundationSpan != 0;
}

// Prepares the field's model: loads, outline in the field's own frame, the support of each edge
// and the strip data. It also writes the springs of the support nodes into the arrays shared by
// the level's fields. It returns false only for an invalid slab type; an invalid load condition is
// reported and the field goes on without its variable load.
bool cModelloSol::Setup(const cTelaio3d& frame, int lev, int zn, double* rotationalSprings,
                        double* verticalSprings, const std::vector<int32_t>& supports) {
  const DimensionsRecord& d = Dimensions;
  const SlabZoneRecord& z = SlabZoneTable[zn];
  const SlabFieldRecord& field = LevelSlabFieldTable.At(lev, zn);
  zone = static_cast<int16_t>(zn);
  level = static_cast<int16_t>(lev);
  vertexCount = z.nv;
  variableSlot = static_cast<int16_t>(field.idv - 1);
  const bool slotOk = variableSlot >= 0 && variableSlot < kLoadSlots;
  if (!slotOk) AddFieldMessage(kBadLoadConditionMessage, zn, lev);
  if (ProjectParameters.designCode != DesignCode2008)
    variableMassFactor = field.crs * 0.01;
  else if (slotOk && variableSlot < LoadConditionTable.Capacity())
    variableMassFactor = LoadConditionTable[variableSlot].psi_2 * 0.01;

  const int concrete = LevelTable[lev].clsTrv;
  const double E =
      concrete >= 0 && concrete < ConcreteClassTable.Capacity() ? ConcreteClassTable[concrete].Ec : 0.0;
  const bool typeOk = field.impalcato >= 1 && field.impalcato <= d.nf && field.impalcato <= SlabTypeTable.Capacity();
  if (!typeOk) return false;
  const SlabTypeRecord& type = SlabTypeTable[field.impalcato - 1];
  // The factor 0.0001 is 1 / 100², the step from a load per m² to one per cm², to go with the cm²
  // areas used below: 500 becomes 0.05.
  selfWeight = type.pt * 0.0001;
  permanentLoad = field.scp * 0.0001 + selfWeight;
  variableLoad = slotOk ? field.scv * 0.0001 : 0.0;
  slotLoad[0] = permanentLoad;
  // Added, not assigned: a field whose variable condition is the first one
  // keeps its permanent load.
  if (slotOk) slotLoad[variableSlot] += variableLoad;

  // The field frame: the slab's span direction along x.
  const double alpha = field.alfa * kPi / 180.0;
  // Plan points are turned by -alpha. With alfa = 90 the plan point (0, 1000) becomes (1000, 0),
  // so strips of the first pass run along x whatever the plan direction of the slab.
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  const int n = vertexCount;
  vertices.assign(static_cast<size_t>(n), TPoint{0, 0});
  edges.assign(static_cast<size_t>(n), SlabEdgeRecord{});
  for (int k = 0; k < n; ++k) {
    const double x = field.outline[k].x, y = field.outline[k].y;
    vertices[k].x = TruncateToInt(x * ca + y * sa);
    vertices[k].y = TruncateToInt(-x * sa + y * ca);
    lineOfVertex_[k] = z.v[k] - 1;
  }

  // Every edge: its support and direction.
  int sections[kMaxSlabZoneVertices] = {};
  // This loop must finish for every edge before the next one starts, since merging looks ahead at
  // the section and support level of later edges.
  for (int j = 0; j < n; ++j) {
    SlabEdgeRecord& e = edges[j];
    e.masterEdge = -1;
    e.beam1 = e.beam2 = -1;
    const int q = z.l[j] - 1;
    int L = lev;
    sections[j] = FindSlabEdgeSupport(j, zn, lev, L);
    e.supportLevel = L;
    // `supports` holds 1-based node numbers with 0 for none, so an edge without a node gets -1,
    // which Equation turns into no equation.
    e.supportNode = LevelIn(L) ? supports[static_cast<size_t>(L) * d.nb + q] - 1 : -1;
    // Edge j runs from vertex j - 1 to vertex j; edge 0 closes the outline from the last vertex.
    e.startVertex = j == 0 ? n - 1 : j - 1;
    e.endVertex = j;
    const SpanDefinition& def = SpanDefinitionTable[q];
    e.dirCos = def.dirCos[0] * ca + def.dirCos[1] * sa;
    e.dirSin = -def.dirCos[0] * sa + def.dirCos[1] * ca;
    e.length = def.luce;
  }

  // The beams of the master edges and the springs of their nodes.
  for (int j = 0; j < n; ++j) {
    SlabEdgeRecord& e = edges[j];
    if (e.masterEdge != -1) continue;
    const int L = e.supportLevel;
    const int q = z.l[j] - 1;
    if (sections[j] == 0 || !LevelIn(L)) continue;
    const SpanDefinition& def = SpanDefinitionTable[q];
    const SpanRecord& R = LevelSpanTable.At(L, q);
    double vertical = -1.0, rotational = -1.0;
    if (R.sezione != 0 && R.pan != 0 && R.dp == 0) {
      // A beam over a wall panel: the panel is the support.
      const double t = R.pan / 10;
      const double Lq = def.luce;
      // These have the form EA/h and 4EI/h of a wall strip with h = 300, A = Lq·t and I =
      // Lq·t³/12. For Lq = 400 and t = 20 they give 26.7 E and 3556 E.
      vertical = Lq * t * E / 300.0;
      rotational = t * (Lq * t) * t * E / 900.0;
      e.beam1 = BuiltBeam(frame, L, def.half1 - 1);
      e.beam2 = BuiltBeam(frame, L, def.half2 - 1);
      // Later code takes beam1 < 0 to mean that the edge has no beam, so when only the second half
      // was built it must move to the first place.
      if (e.beam1 < 0) std::swap(e.beam1, e.beam2);
      e.length = 0.0;
      for (int32_t b : {e.beam1, e.beam2})
        if (b >= 0) e.length += frame.beams[b].Lf;
    } else {
      // The record that starts the beam: the span's own or, for a split
      // span, that of the half that starts it.
      int beamSpan = q;
      if (def.half1 != 0 && SpanIn(def.half1 - 1)) {
        beamSpan = def.half1 - 1;
        if (SpanRun(LevelSpanTable.At(L, beamSpan)) == 0 && SpanIn(def.half2 - 1)) beamSpan = def.half2 - 1;
      }
      if (def.lf >= L) {
        // A span founded at or above the support level does not move: it gets rigid springs and no
        // beam, and its reactions go to the span record through foundationSpan (1-based, 0 for
        // none).
        vertical = kRigidVertical;
        rotational = kRigidRotational;
        e.foundationSpan = q + 1;
      } else {
        // Without a built beam `vertical` stays -1, so no spring is written and the edge counts as
        // unsupported.
        const int32_t b = BuiltBeam(frame, L, beamSpan);
        if (b >= 0) {
          const BeamElement& beam = frame.beams[b];
          e.beam1 = b;
          vertical = beam.kSupport;
          rotational = beam.kTorsSupport;
          e.length = beam.Lf;
          // Other edges of the field on the same beam element merge into this one.
          for (int m = 0; m < n; ++m) {
            if (m == j || edges[m].masterEdge != -1 || sections[m] == 0) continue;
            const int Lm = edges[m].supportLevel;
            const int qm = z.l[m] - 1;
            const SpanDefinition& dm = SpanDefinitionTable[qm];
            const int spanM = dm.half1 != 0 && SpanIn(dm.half1 - 1) ? dm.half1 - 1 : qm;
            if (BuiltBeam(frame, Lm, spanM) == b) edges[m].masterEdge = j;
          }
        }
      }
    }
    if (e.beam1 >= 0) {
      // The direction is taken again from the beam, which may run opposite to the span definition;
      // the signs of the torque and moment handed to the beam later depend on it.
      const double* pd = frame.beams[e.beam1].planDirection;
      e.dirCos = pd[0] * ca + pd[1] * sa;
      e.dirSin = -pd[0] * sa + pd[1] * ca;
    }
    if (vertical >= 0.0 && e.supportNode >= 0) {
      // Assigned, not added: fields on both sides of a beam share its node, and the beam's spring
      // must count once. The rotational spring is scaled by a percentage from the project.
      verticalSprings[e.supportNode] = vertical;
      rotationalSprings[e.supportNode] = rotational * ProjectParameters.supportTorsionFactor * 0.01;
    }
  }

  // The strips of the slab type.
  double h = 0.0, tEq = 0.0;
  switch (type.tipo) {
    case SlabRibbed:
    case SlabRibbedTwoWay: {
      h = (type.hm + type.hp) * 0.1;
      // Strip widths are in mm, h and tEq in cm. With bp = 400, bt = 100, hp = 200 and hm = 40: a
      // = 500, strips of 250 mm, h = 24 and tEq = (10·20 + 50·4) / 50 = 8.
      const int32_t a = type.bp + type.bt;
      stripWidth[0] = stripWidth[1] = a / 2;
      tEq = a > 0 ? (type.bt * 0.1 * type.hp * 0.1 + a * 0.1 * type.hm * 0.1) / (a * 0.1) : 0.0;
      directionFactor[0] = 1.0;
      // A percentage: at 0 the second pass lays no strips and the field carries in its span
      // direction only.
      directionFactor[1] = type.rt * 0.01;
      break;
    }
    case SlabSolid:
      stripWidth[0] = stripWidth[1] = 200;
      h = tEq = type.hm * 0.1;
      directionFactor[0] = directionFactor[1] = 1.0;
      break;
    default:
      break;
  }
  // A strip spacing below 1 mm lays no strips.
  for (int p = 0; p < 2; ++p)
    if (stripWidth[p] < 1) directionFactor[p] = 0.0;
  // Bending stiffness per cm of strip width; for a solid slab, where tEq equals h, it is E·h³/12.
  rigidity = E * tEq * h * h / 12.0;
  return true;
}

// Cuts the outline at ordinate y between one edge that falls through it and one that rises through
// it, and returns the length of the cut in cm. Without such a pair both edges are -1 and the
// length is 0.
double cModelloSol::StripAtOrdinate(int32_t y, int& edgeA, int& edgeB) const {
  const int n = vertexCount;
  edgeA = edgeB = -1;
  auto crossing = [&](int edge) {
    const TPoint& a = vertices[edges[edge].startVertex];
    const TPoint& b = vertices[edges[edge].endVertex];
    if (std::abs(double(b.y) - a.y) <= 1.0) return double(std::min(a.x, b.x));
    return (double(a.x) * (double(b.y) - y) + double(b.x) * (double(y) - a.y)) / (double(b.y) - a.y);
  };
  auto down = [&](int edge) {
    // One end is tested with >= and the other with <, so a vertex exactly on y belongs to one side
    // and a level edge is not picked.
    return vertices[edges[edge].startVertex].y >= y && vertices[edges[edge].endVertex].y < y;
  };
  auto up = [&](int edge) {
    return vertices[edges[edge].startVertex].y < y && vertices[edges[edge].endVertex].y >= y;
  };
  for (int k = 0; k < n && edgeA < 0; ++k)
    if (down(k)) edgeA = k;
  // The rising edge is searched in the order 0, n - 1, n - 2 and so on, the falling one upwards
  // from 0. An outline that y crosses more than twice still gives one strip, between the first hit
  // of each search.
  for (int m = 0; m < n && edgeB < 0; ++m) {
    const int k = m == 0 ? 0 : n - m;
    if (up(k)) edgeB = k;
  }
  if (edgeA < 0 || edgeB < 0) {
    edgeA = edgeB = -1;
    return 0.0;
  }
  // The crossings come from the edges actually cut; only afterwards are merged edges replaced by
  // their master, which holds the beam and the shares.
  const double x1 = crossing(edgeA), x2 = crossing(edgeB);
  if (edges[edgeA].masterEdge >= 0) edgeA = edges[edgeA].masterEdge;
  if (edges[edgeB].masterEdge >= 0) edgeB = edges[edgeB].masterEdge;
  return std::trunc(std::fabs(x2 - x1)) * 0.1;
}

namespace {

// The strip layout of one pass over the outline as it stands: `count`
// ordinates, from the centre outwards.
template <class F>
void ForEachOrdinate(const std::vector<TPoint>& vertices, int32_t s, F f) {
  if (vertices.empty() || s < 1) return;
  int32_t ymin = vertices[0].y, ymax = vertices[0].y;
  for (const TPoint& v : vertices) ymin = std::min(ymin, v.y), ymax = std::max(ymax, v.y);
  // An even count keeps the layout symmetric about the middle. From 0 to 4000 with s = 200 the
  // quotient gives 21, cut to 20, and the ordinates run 2100, 1900, 2300, 1700 and so on, from 100
  // to 3900 in the end.
  int32_t count = static_cast<int32_t>((int64_t(ymax) - ymin) / s + 1);
  count -= count % 2;
  count = std::max(count, 2);
  int64_t y = RoundToInt((double(ymax) + ymin + s) / 2.0);
  for (int32_t i = 0; i < count; ++i) {
    // Ordinates are kept 1 mm inside the outline, as a cut at ymin finds no falling edge. For 0 to
    // 150 with s = 200 the two ordinates 175 and -51 become 149 and 1.
    if (y <= ymin) y = int64_t(ymin) + 1;
    if (y >= ymax) y = int64_t(ymax) - 1;
    f(static_cast<int32_t>(y));
    y += (i % 2 == 0 ? -1 : 1) * int64_t(i + 1) * s;
  }
}

}  // namespace

// Calls `action` with the two end edges, the pass and the length in cm of every strip longer than
// 2 cm. The edges handed over are already master edges.
template <class StripAction>
void cModelloSol::ForEachStrip(StripAction action) {
  for (int pass = 0; pass < 2; ++pass) {
    if (directionFactor[pass] != 0.0)
      ForEachOrdinate(vertices, stripWidth[pass], [&](int32_t y) {
        int a, b;
        const double Ls = StripAtOrdinate(y, a, b);
        if (a >= 0 && Ls > 2.0) action(a, b, pass, Ls);
      });
    // A quarter turn brings the second direction along x. It is done even when a pass lays no
    // strips, because two quarter turns and the final sign change must add up to the original
    // outline: (x, y), (y, -x), (-x, -y), (x, y). The edge directions are not turned.
    for (TPoint& v : vertices) v = TPoint{v.y, -v.x};
  }
  for (TPoint& v : vertices) v = TPoint{-v.x, -v.y};
}

void cModelloSol::MeanStripLengths() {
  for (int pass = 0; pass < 2; ++pass) {
    meanStripLength[pass] = 0.0;
    if (directionFactor[pass] == 0.0) continue;
    double sum = 0.0;
    int count = 0;
    ForEachOrdinate(vertices, stripWidth[pass], [&](int32_t y) {
      int a, b;
      sum += StripAtOrdinate(y, a, b);
      ++count;
    });
    // Ordinates that cut no strip count with length 0.
    meanStripLength[pass] = count > 0 ? sum / count : 0.0;
  }
}

namespace {

// The partially fixed strip: fixity u, and its w, alpha, beta.
struct StripFixity {
  double u, w, alpha, beta;
};
StripFixity Fixity() {
  StripFixity f;
  f.u = ProjectParameters.slabFixity * 0.01;
  f.w = f.u / (3.0 - 2.0 * f.u);
  f.alpha = (f.u + 3.0 * f.w) / 4.0;
  f.beta = (3.0 * f.w - f.u) / 2.0;
  return f;
}

}  // namespace

void cModelloSol::AssembleStripStiffness(SkylineRow* matrix, const int32_t* codes, int32_t equations, int a,
                                         int b, int pass, double Ls) {
  const double f = directionFactor[pass];
  const double k = f * stripWidth[pass] * 0.1 * rigidity;
  // The strips of one direction share the mean length in their stiffness; the 50 cm floor keeps
  // the division by L³ bounded. StripReactions must use the same length, or its end forces would
  // not match the solved system.
  const double L = std::max(meanStripLength[pass], 50.0);
  const StripFixity x = Fixity();
  const double k3 = 12.0 * k / (L * L * L) * x.w, k2 = 6.0 * k / (L * L) * x.w;
  const double kA = 4.0 * k / L * x.alpha, kB = 2.0 * k / L * x.beta;
  const double K[4][4] = {{k3, -k2, -k3, -k2}, {-k2, kA, k2, kB}, {-k3, k2, k3, k2}, {-k2, kB, k2, kA}};
  SlabEdgeRecord& A = edges[a];
  SlabEdgeRecord& B = edges[b];
  // The part of the edge's rotation that bends the strip: ±1 for an edge square to the strip, 0
  // for one parallel to it. Pass 1 has the outline turned by a quarter, where (cos, sin) becomes
  // (sin, -cos), hence the swapped terms.
  const double tauA = pass == 0 ? A.dirSin : -A.dirCos, tauB = pass == 0 ? B.dirSin : -B.dirCos;
  const double t[4] = {1.0, tauA, 1.0, tauB};
  const int32_t eq[4] = {Equation(codes, equations, A.supportNode, 0), Equation(codes, equations, A.supportNode, 1),
                         Equation(codes, equations, B.supportNode, 0), Equation(codes, equations, B.supportNode, 1)};
  // Only one triangle is stored. When both ends lie on the same node, the terms (r, c) and (c, r)
  // fall on the same equation and both must be added, which the >= allows.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (eq[r] >= 0 && eq[c] >= 0 && eq[r] >= eq[c] && K[r][c] != 0.0)
        AddToSkyline(matrix, eq[c], eq[r], t[r] * t[c] * K[r][c]);

  const double cA = pass == 0 ? A.dirCos : A.dirSin, cB = pass == 0 ? B.dirCos : B.dirSin;
  const bool both = Supported(a) && Supported(b);
  // A strip hands out 2·f·Ls in total: half to each end, or the whole to the only supported one.
  // The moments keep the ratios of the uniform load: qL²/12 against qL/2 gives Ls/6 when fixed at
  // both ends, and qL²/2 against qL gives Ls/2 for a cantilever.
  const double share = both ? f * Ls : 2.0 * f * Ls;
  const double m = both ? f * x.u * Ls * Ls / 6.0 : f * Ls * Ls;
  if (Supported(a)) {
    A.shareSum += share;
    A.torqueShareSum -= m * tauA;
    A.momentShareSum -= m * cA;
  }
  if (Supported(b)) {
    B.shareSum += share;
    B.torqueShareSum += m * tauB;
    B.momentShareSum += m * cB;
  }
}

void cModelloSol::AssembleStiffness(SkylineRow* matrix, const int32_t* codes, int32_t equations) {
  ForEachStrip([&](int a, int b, int pass, double Ls) {
    AssembleStripStiffness(matrix, codes, equations, a, b, pass, Ls);
  });
  double shares = 0.0;
  for (const SlabEdgeRecord& e : edges)
    if (e.masterEdge == -1) shares += e.shareSum;
  TPoint centroid;
  const double area = std::fabs(PolygonCentroid(vertices.data(), vertexCount, centroid)) * 0.01;
  // Shares per cm² of field. Dividing by it makes the edge shares add up to the field's area,
  // whatever strips were dropped or clamped. A solid 400 x 600 cm field carried on four edges
  // gives 30·2·400 + 20·2·600 = 48000 over 240000, so 0.2.
  loadScale = area > 0.0 ? shares / area : 0.0;
}

// Area in cm² of the beam's web outline on the field's side of edge j, found by clipping the four
// corners against the edge line. It is 0 when the span has no section or fewer than three points
// remain.
double cModelloSol::BeamAreaInsideField(int supportLevel, int j) const {
  const SlabEdgeRecord& e = edges[static_cast<size_t>(j)];
  const SlabZoneRecord& z = SlabZoneTable[zone];
  const int q = z.l[j] - 1;
  if (!LevelIn(supportLevel) || !SpanIn(q)) return 0.0;
  const SpanRecord& R = LevelSpanTable.At(supportLevel, q);
  if (R.sezione == 0) return 0.0;
  // The edge line comes from the column lines in plan coordinates, like the web outline, and not
  // from `vertices`, which are turned into the field's frame.
  const ColumnLineRecord& la = ColumnLineTable[lineOfVertex_[e.startVertex]];
  const ColumnLineRecord& lb = ColumnLineTable[lineOfVertex_[e.endVertex]];
  const double ax = la.xf, ay = la.yf, bx = lb.xf - ax, by = lb.yf - ay;
  auto side = [&](const TPoint& p) { return (p.x - ax) * by - (p.y - ay) * bx; };
  TPoint kept[8];
  int count = 0;
  for (int c = 0; c < 4; ++c) {
    const TPoint& p = R.webOutline[c];
    const TPoint& nextP = R.webOutline[(c + 1) % 4];
    const double sp = side(p), sn = side(nextP);
    if (sp <= 0.0) kept[count++] = p;
    if ((sp <= 0.0) != (sn <= 0.0) && sp != sn) {
      // Fraction of the side at which the line is crossed: distances of -100 and 300 give r =
      // 0.25. The two lie on different sides here, so the divisor is not 0.
      const double r = sp / (sp - sn);
      kept[count++] = TPoint{TruncateToInt(p.x + r * (double(nextP.x) - p.x)),
                             TruncateToInt(p.y + r * (double(nextP.y) - p.y))};
    }
  }
  if (count < 3) return 0.0;
  TPoint centroid;
  return PolygonCentroid(kept, count, centroid) * 0.01;
}

// Adds the field's share to the right-hand sides and its seismic weight to the beams or nodes. It
// divides by loadScale, so the caller must have ruled out a field without effective support.
void cModelloSol::AssembleLoads(cTelaio3d& frame, double* const* loads, int loadCount, const int32_t* codes,
                                int32_t equations) {
  const int lines = Dimensions.nc;
  for (int j = 0; j < vertexCount; ++j) {
    const SlabEdgeRecord& e = edges[j];
    if (e.masterEdge != -1) continue;
    const double sv = e.shareSum / loadScale, st = e.torqueShareSum / loadScale;
    const double ae = BeamAreaInsideField(e.supportLevel, j);
    const int32_t ev = Equation(codes, equations, e.supportNode, 0);
    const int32_t er = Equation(codes, equations, e.supportNode, 1);
    for (int s = 0; s < loadCount; ++s) {
      if (ev >= 0) loads[s][ev] += (sv + ae) * slotLoad[s];
      if (er >= 0) loads[s][er] += st * slotLoad[s];
    }
    // Over the beam's own width the slab's self weight is not counted, while the other permanent
    // and the variable loads are; W below and DistributeReactions follow the same rule.
    if (ev >= 0 && loadCount > 0) loads[0][ev] -= ae * selfWeight;
    // The seismic weight of the edge's share.
    const double W =
        (sv + ae) * permanentLoad - ae * selfWeight + (sv + ae) * variableMassFactor * variableLoad;
    if (e.beam1 >= 0) {
      // The length covers both halves of a split beam, so giving each half W / length puts W on
      // them in total.
      const double length = e.length > 0.0 ? e.length : 1.0;
      for (int32_t b : {e.beam1, e.beam2})
        if (b >= 0) frame.beams[b].weight += W / length;
    } else {
      for (int v : {e.startVertex, e.endVertex}) {
        // Without a beam, as on a foundation span, half the weight goes to the frame node of each
        // end vertex, numbered by level first and then by column line.
        const int32_t node = level * lines + lineOfVertex_[v];
        if (node >= 0 && node < frame.nodeCount) frame.nodes[node].weight += W / 2.0;
      }
    }
  }
}

// End forces of one strip for every load: the stiffness terms of AssembleStripStiffness times the
// solved displacements, plus the fixed-end forces of the load. Lengths, fixity and shares must
// stay the same as there.
void cModelloSol::StripReactions(cTelaio3d& frame, const double* const* solutions, int loadCount,
                                 const int32_t* codes, int32_t equations, int a, int b, int pass, double Ls) {
  const double f = directionFactor[pass];
  const double k = f * stripWidth[pass] * 0.1 * rigidity;
  const double L = std::max(meanStripLength[pass], 50.0);
  const StripFixity x = Fixity();
  const SlabEdgeRecord& A = edges[a];
  const SlabEdgeRecord& B = edges[b];
  const double tauA = pass == 0 ? A.dirSin : -A.dirCos, tauB = pass == 0 ? B.dirSin : -B.dirCos;
  const double cA = pass == 0 ? A.dirCos : A.dirSin, cB = pass == 0 ? B.dirCos : B.dirSin;
  const bool supA = Supported(a), supB = Supported(b);
  const int32_t eq[4] = {Equation(codes, equations, A.supportNode, 0), Equation(codes, equations, A.supportNode, 1),
                         Equation(codes, equations, B.supportNode, 0), Equation(codes, equations, B.supportNode, 1)};
  const double k3 = 12.0 * k / (L * L * L), k2 = 6.0 * k / (L * L);
  auto apply = [&](const SlabEdgeRecord& end, int slot, double V, double M, double tau, double c) {
    double length = 0.0;
    for (int32_t be : {end.beam1, end.beam2})
      if (be >= 0) length += frame.beams[be].Lf;
    // A foundation edge has no beam, so the span length kept in the edge is used; with no length
    // at all the force is dropped.
    if (length <= 0.0) length = end.length;
    if (length <= 0.0) return;
    V /= length;
    M /= length;
    for (int32_t be : {end.beam1, end.beam2}) {
      if (be < 0) continue;
      BeamElement& beam = frame.beams[be];
      beam.q[slot] -= V;
      beam.t[slot] += M * tau;
      beam.pair[slot] += M * c;
    }
    if (end.foundationSpan != 0 && end.beam1 < 0 && LevelIn(end.supportLevel)) {
      SpanRecord& r = LevelSpanTable.At(end.supportLevel, end.foundationSpan - 1);
      // The span record keeps two slab loads, one for slot 0 and one that collects the other
      // slots. They are summed in hundredths and clamped to -32768..32767.
      const int which = slot == 0 ? 0 : 1;
      const double sum = FoundationSlabLoad(r, which) - std::trunc(V * 100.0);
      SetFoundationSlabLoad(r, which, static_cast<int>(std::max(-32768.0, std::min(32767.0, sum))));
    }
  };
  for (int s = 0; s < loadCount; ++s) {
    const double* u = solutions[s];
    auto value = [&](int i) { return eq[i] >= 0 ? u[eq[i]] : 0.0; };
    const double vA = value(0), vB = value(2), tA = value(1) * tauA, tB = value(3) * tauB;
    const double q = slotLoad[s];
    double VA = 0.0, MA = 0.0, VB = 0.0, MB = 0.0;
    if (supA && supB) {
      const double U = q * f * Ls / loadScale, W = q * f * x.u * Ls * Ls / 6.0 / loadScale;
      VA = x.w * (k3 * vA - k2 * tA - k3 * vB - k2 * tB) - U;
      MA = x.w * k2 * (vB - vA) + 4.0 * k / L * x.alpha * tA + 2.0 * k / L * x.beta * tB + W;
      VB = x.w * (-k3 * vA + k2 * tA + k3 * vB + k2 * tB) - U;
      MB = x.w * k2 * (vB - vA) + 2.0 * k / L * x.beta * tA + 4.0 * k / L * x.alpha * tB - W;
    } else {
      const double U = 2.0 * q * f * Ls / loadScale, W = q * f * Ls * Ls / loadScale;
      if (supA) VA = -U, MA = W;
      if (supB) VB = -U, MB = -W;
    }
    if (supA) apply(A, s, VA, MA, tauA, cA);
    if (supB) apply(B, s, VB, MB, tauB, cB);
    // Counted once per load as well as per strip; the caller only asks whether there was at least
    // one.
    if (!supA && !supB) ++unsupportedStrips;
  }
}

void cModelloSol::DistributeReactions(cTelaio3d& frame, const double* const* solutions, int loadCount,
                                      const int32_t* codes, int32_t equations) {
  unsupportedStrips = 0;
  ForEachStrip([&](int a, int b, int pass, double Ls) {
    StripReactions(frame, solutions, loadCount, codes, equations, a, b, pass, Ls);
  });
  // The loads over the beams' own plan area inside the field.
  for (int j = 0; j < vertexCount; ++j) {
    const SlabEdgeRecord& e = edges[j];
    if (e.masterEdge != -1 || e.beam1 < 0 || e.length <= 0.0) continue;
    // The strips hand over their own shares only, so the loads that AssembleLoads put on the
    // beam's area are added here, spread over the beam length and without the slab's self weight.
    const double c = BeamAreaInsideField(e.supportLevel, j) / e.length;
    for (int32_t b : {e.beam1, e.beam2}) {
      if (b < 0) continue;
      BeamElement& beam = frame.beams[b];
      beam.q[0] += (permanentLoad - selfWeight) * c;
      if (variableSlot >= 0 && variableSlot < kLoadSlots) beam.q[variableSlot] += variableLoad * c;
    }
  }
}

// ---- the level -----------------------------------------------------------------------------

namespace {

// Numbers the support nodes of the level's fields: one per (support level,
// edge span) pair, 1-based, in ascending zone and edge order.
int32_t NumberSlabSupports(int level, const std::vector<int>& zones, std::vector<int32_t>& supports) {
  const int spans = Dimensions.nb;
  int32_t count = 0;
  for (int z : zones) {
    const SlabZoneRecord& zone = SlabZoneTable[z];
    for (int j = 0; j < zone.nv; ++j) {
      int L = level;
      FindSlabEdgeSupport(j, z, level, L);
      if (!LevelIn(L)) continue;
      int32_t& slot = supports[static_cast<size_t>(L) * spans + zone.l[j] - 1];
      // A span already numbered by another field keeps its number, which is what couples
      // neighbouring fields through their common beam.
      if (slot == 0) slot = ++count;
    }
  }
  return count;
}

}  // namespace

double AnalyzeLevelSlabs(int level) { return Telaio3d ? AnalyzeLevelSlabs(level, *Telaio3d) : 0.0; }

// Returns 0 on each path; the results are the loads and weights left in the frame and in the
// foundation spans.
double AnalyzeLevelSlabs(int level, cTelaio3d& frame) {
  const DimensionsRecord& d = Dimensions;
  if (level < 1 || level >= d.nl || level >= LevelSlabFieldTable.Levels() || !frame.beams || !frame.nodes) return 0.0;
  std::vector<int> zones;
  std::vector<int32_t> supports;
  std::vector<cModelloSol> models;
  std::vector<double> vertical, rotational, storage;
  std::vector<int32_t> codes, pairs;
  std::vector<SkylineRow> rows;
  try {
    for (int z = 0; z < d.ns; ++z)
      if (TransfersAt(level, z)) zones.push_back(z);
    if (zones.empty()) return 0.0;
    supports.assign(static_cast<size_t>(d.nl) * d.nb, 0);
    const int32_t nodes = NumberSlabSupports(level, zones, supports);
    if (nodes == 0) return 0.0;
    vertical.assign(static_cast<size_t>(nodes), kSpringFloor);
    rotational.assign(static_cast<size_t>(nodes), kSpringFloor);

    // One model per field, zones in descending order, and the pairs of its
    // edges' nodes for the numbering.
    for (auto it = zones.rbegin(); it != zones.rend(); ++it) {
      cModelloSol model;
      // A field that fails here is left out, but its nodes keep their numbers and the floor
      // springs.
      if (!model.Setup(frame, level, *it, rotational.data(), vertical.data(), supports)) continue;
      for (int a = 0; a < model.vertexCount; ++a)
        for (int b = a + 1; b < model.vertexCount; ++b) {
          const int32_t na = model.edges[a].supportNode, nb = model.edges[b].supportNode;
          if (na < 0 || nb < 0 || na == nb) continue;
          // Any two edges of a field may be joined by a strip, so every pair of its nodes is given
          // to the numbering. A pair takes four integers, hence the division by 4 below.
          pairs.insert(pairs.end(), {na, nb, 0, 0});
        }
      models.push_back(std::move(model));
    }
    if (models.empty()) return 0.0;

    codes.assign(static_cast<size_t>(nodes) * 2, 0);
    rows.assign(static_cast<size_t>(nodes) * 2, SkylineRow{nullptr, 0});
    int32_t equations = 0;
    NumberEquations(rows.data(), pairs.data(), nodes, 2, static_cast<int32_t>(pairs.size() / 4), 0, &equations,
                    codes.data());
    if (equations <= 0 || !AllocSkyline(rows.data(), equations)) {
      FreeSkyline(rows.data(), equations);
      return 0.0;
    }
    // Frees the matrix on every way out from here on, including an exception thrown further down.
    struct Release {
      std::vector<SkylineRow>& rows;
      int32_t n;
      ~Release() { FreeSkyline(rows.data(), n); }
    } release{rows, equations};
    ClearSkyline(rows.data(), equations);
    const int loadCount = std::min<int>(std::max<int>(d.nlod, 0), kLoadSlots);
    storage.assign(static_cast<size_t>(loadCount) * equations + 1, 0.0);
    double* loads[kLoadSlots] = {};
    for (int s = 0; s < loadCount; ++s) loads[s] = storage.data() + static_cast<size_t>(s) * equations;

    for (int32_t k = 0; k < nodes; ++k) {
      const int32_t ev = Equation(codes.data(), equations, k, 0), er = Equation(codes.data(), equations, k, 1);
      if (ev >= 0) AddToSkyline(rows.data(), ev, ev, vertical[k]);
      if (er >= 0) AddToSkyline(rows.data(), er, er, rotational[k]);
    }
    for (cModelloSol& m : models) {
      m.MeanStripLengths();
      m.AssembleStiffness(rows.data(), codes.data(), equations);
      // Such a field would divide by almost 0, so it gets no loads now and no reactions later.
      if (m.loadScale < kNoEffectiveSupport) {
        AddFieldMessage(kNoSupportMessage, m.zone, level);
      } else {
        m.AssembleLoads(frame, loads, loadCount, codes.data(), equations);
        ProgressStep(4);
      }
    }
    const int32_t replaced = FactorizeSkyline(rows.data(), equations);
    // A replaced pivot is reported but does not stop the analysis: the solution below still goes
    // to the beams.
    if (replaced > 0)
      UI().MessageBox(std::to_string(replaced) + LoadResString(kUnstableText) + std::to_string(level),
                      LoadResString(kUnstableCaption), IconError, ButtonsOk);
    // Each load vector is overwritten by its solution, which is why `loads` is passed on as the
    // displacements below.
    for (int s = 0; s < loadCount; ++s) SolveSkyline(rows.data(), equations, loads[s]);
    for (cModelloSol& m : models) {
      if (m.loadScale < kNoEffectiveSupport) continue;
      // ForEachStrip put the outline back, so this gives the same mean lengths as the assembly.
      m.MeanStripLengths();
      m.DistributeReactions(frame, loads, loadCount, codes.data(), equations);
      // Unsupported strips are reported only when the field has no strips in the second direction.
      if (m.directionFactor[1] == 0.0 && m.unsupportedStrips >= 1)
        AddFieldMessage(kUnsupportedStripsMessage, m.zone, level);
      else
        ProgressStep(4);
    }
    ProgressStep(2 * static_cast<int32_t>(models.size()));
  } catch (const std::bad_alloc&) {
    // Short of memory: the level's slabs stay off the beams.
  }
  return 0.0;
}
