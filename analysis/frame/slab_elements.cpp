/*
 * Derives the stiffness that slab fields lend to the frame. BuildSlabElement checks a field's
 * records, numbers its vertices as frame nodes, looks for a support under each edge, works out
 * thicknesses, inertias and strip widths, and ends by adding a strip of slab to the beams under
 * supported edges. An edge without support draws a new number from the caller's beam counter, and
 * BuildSlabEdgeBeamElement makes a beam without a section for it from the same strip stiffness.
 * Lengths in the records are mm, the stiffness works in cm. Strips accumulate in kSlab, so adding
 * a field twice counts it twice.
 */
#include "analysis/frame/slab_elements.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/frame/member_fields.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/numbers.h"

namespace {

constexpr int kSlabDataMessage = 10237;  // a slab field whose data make no slab element

// An unknown level or concrete class gives modulus 0, with which a strip adds no stiffness.
double BeamModulusAt(int level) {
  if (level < 0 || level >= LevelTable.Capacity()) return 0.0;
  const int concrete = LevelTable[level].clsTrv;
  if (concrete < 0 || concrete >= ConcreteClassTable.Capacity()) return 0.0;
  return ConcreteClassTable[concrete].Ec;
}

bool Refuse(int level, int zone) {
  AddCheckMessage(FormatResStringII(kSlabDataMessage, zone + 1, level), MessageObjectSlab,
                  static_cast<int16_t>(zone + 1), static_cast<int16_t>(level));
  return false;
}

// The beam element of the span record at (level, span), -1 when there is
// none or it lies outside the frame's beams.
int32_t SpanBeam(int level, int span, const SlabFrameArrays& frame) {
  if (level < 0 || level >= LevelSpanTable.Levels() || span < 0 || span >= LevelSpanTable.RowCapacity())
    return -1;
  const int32_t b = SpanElementIndex(LevelSpanTable.At(level, span));
  return b >= 0 && b < frame.beamSlots ? b : -1;
}

}  // namespace

int32_t SlabStripWidth(const TPoint* outline, int count, double cosBeta, double sinBeta) {
  // Projects the outline on the edge's normal, in cm, to get the field's extent across the edge. A
  // third of it acts with the beam, but at least 20 cm: an extent of 6000 mm gives 200, one of 450
  // mm gives 20 instead of 15.
  const double nx = -sinBeta, ny = cosBeta;
  int32_t lo = 0, hi = 0;
  for (int k = 0; k < count; ++k) {
    const int32_t p = RoundToInt(outline[k].x * 0.1 * nx + outline[k].y * 0.1 * ny);
    if (k == 0 || p < lo) lo = p;
    if (k == 0 || p > hi) hi = p;
  }
  const double D = double(hi) - lo;
  return TruncateToInt(std::max(20.0, D / 3.0));
}

bool BuildSlabElement(SlabElement& slab, int level, int zone, int32_t& beamCounter,
                      const SlabFrameArrays& frame) {
  // Refusals all come before the edge loop that draws beam numbers, so a refused field leaves
  // beamCounter unchanged, though the slab may be partly filled.
  std::memset(&slab, 0, sizeof slab);
  const DimensionsRecord& d = Dimensions;
  const int n = d.nc;
  if (zone < 0 || zone >= SlabZoneTable.Capacity() || zone >= LevelSlabFieldTable.RowCapacity() || level < 1 ||
      level >= LevelSlabFieldTable.Levels())
    return Refuse(level, zone);
  const SlabZoneRecord& z = SlabZoneTable[zone];
  const SlabFieldRecord& field = LevelSlabFieldTable.At(level, zone);
  // Every per-edge array holds at most kMaxSlabEdges entries.
  if (z.nv < 3 || z.nv > kMaxSlabEdges) return Refuse(level, zone);
  if (field.impalcato < 1 || field.impalcato > d.nf || field.impalcato > SlabTypeTable.Capacity())
    return Refuse(level, zone);
  slab.slabLevel = static_cast<int16_t>(level);
  slab.zone = static_cast<int16_t>(zone);
  slab.edges = z.nv;
  for (int k = 0; k < slab.edges; ++k) {
    // Column lines and spans are counted from 1 in the zone record, so a 0 entry becomes -1 and is
    // refused below.
    const int line = z.v[k] - 1;
    const int vertexLevel = level + field.dp[k];
    const int span = z.l[k] - 1;
    if (line < 0 || line >= n || vertexLevel < 0 || vertexLevel >= d.nl || span < 0 || span >= d.nb ||
        span >= SpanDefinitionTable.Capacity())
      return Refuse(level, zone);
    slab.edgeSpan[k] = span;
    slab.vertexNode[k] = vertexLevel * n + line;
    slab.vertexDv[k] = field.dv[k];
    if (slab.vertexNode[k] >= frame.nodeCount) return Refuse(level, zone);
  }

  for (int k = 0; k < slab.edges; ++k) {
    int supportLevel = level;
    const int section = FindSlabEdgeSupport(k, zone, level, supportLevel);
    if (section != 0) {
      slab.supportLevel[k] = supportLevel;
      slab.supportSection[k] = section;
      slab.edgeBeam[k] = SpanElementIndex(LevelSpanTable.At(supportLevel, slab.edgeSpan[k]));
    } else {
      slab.supportLevel[k] = supportLevel;
      // supportSection stays 0 from the memset, which marks the edge as unsupported for
      // AddSlabStripsToBeams.
      slab.edgeBeam[k] = beamCounter++;
    }
  }

  // The slab type, mm to cm.
  const SlabTypeRecord& type = SlabTypeTable[field.impalcato - 1];
  const double bp = type.bp * 0.1, hp = type.hp * 0.1, bt = type.bt * 0.1, hm = type.hm * 0.1;
  double s = type.tipo == SlabSolid ? 1.0 : std::trunc(bp + bt);
  if (s < 1.0) s = 1.0;  // a ribbed type without ribs or blocks: as a solid slab
  slab.depth = TruncateToInt(hp + hm);
  // Averages the material over one rib spacing s, counting a quarter of hp over the width bp and
  // all of it over bt. With bp 40, hp 20, bt 10 and hm 5 cm, s is 50 and tLong is (250 + 200 +
  // 200) / 50 = 13; tTrans is 10.
  slab.tLong = TruncateToInt((s * hm + 0.25 * hp * bp + hp * bt) / s);
  slab.tTrans = TruncateToInt(0.25 * hp + hm);
  const int64_t depth2 = static_cast<int64_t>(slab.depth) * slab.depth;
  // The inertia per cm of width combines the averaged thickness with the full depth: 13 * 25 * 25
  // / 12 is about 677.
  slab.iLong = static_cast<double>(slab.tLong * depth2 / 12);
  slab.iTrans = static_cast<double>(slab.tTrans * depth2 / 12);
  // The transverse inertia is at least rt percent of the longitudinal one.
  slab.iTrans = std::max(slab.iTrans, type.rt * 0.01 * slab.iLong);

  for (int k = 0; k < slab.edges; ++k) {
    const SpanDefinition& def = SpanDefinitionTable[slab.edgeSpan[k]];
    slab.stripWidth[k] = SlabStripWidth(field.outline, slab.edges, def.dirCos[0], def.dirCos[1]);
  }
  // Comes last because it reads the supports, thicknesses, inertias and widths set above.
  AddSlabStripsToBeams(slab, frame);
  return true;
}

void AddSlabStripsToBeams(const SlabElement& slab, const SlabFrameArrays& frame) {
  const SlabFieldRecord& field = LevelSlabFieldTable.At(slab.slabLevel, slab.zone);
  const double theta = field.alfa * kPi / 180.0;
  const double sinTheta = std::sin(theta), cosTheta = std::cos(theta);
  const int edges = std::min<int>(slab.edges, kMaxSlabEdges);
  for (int k = 0; k < edges; ++k) {
    // The strip of an unsupported edge goes into its own beam in BuildSlabEdgeBeamElement.
    if (slab.supportSection[k] == 0) continue;
    const int level = slab.supportLevel[k];
    const SpanDefinition& def = SpanDefinitionTable[slab.edgeSpan[k]];
    int32_t targets[2] = {-1, -1};
    const bool inRange = level >= 0 && level < LevelSpanTable.Levels();
    const SpanRecord* rec = inRange ? &LevelSpanTable.At(level, slab.edgeSpan[k]) : nullptr;
    if (rec && def.panelLevelCount > 0 && rec->sezione != 0 && SpanRun(*rec) == 0) {
      // Split under a wall panel: both halves carry the edge.
      targets[0] = SpanBeam(level, def.half1 - 1, frame);
      targets[1] = SpanBeam(level, def.half2 - 1, frame);
    } else if (slab.edgeBeam[k] >= 0 && slab.edgeBeam[k] < frame.beamSlots) {
      targets[0] = slab.edgeBeam[k];
    }
    for (int32_t b : targets)
      if (b >= 0)
        AddSlabStripStiffness(frame.beams[b], sinTheta, cosTheta, slab.iTrans, slab.iLong, slab.tTrans,
                              slab.tLong, slab.depth, slab.stripWidth[k]);
  }
}

void AddSlabStripStiffness(BeamElement& beam, double sinTheta, double cosTheta, double iTrans, double iLong,
                           double tTrans, double tLong, double /*depth*/, double width) {
  const double L = beam.L;
  // A beam of 1 cm or less takes no strip, since the terms below divide by powers of L. This
  // includes the length 1.0 that BuildSlabEdgeBeamElement gives to a degenerate edge.
  if (L <= 1.0) return;
  const int n = Dimensions.nc > 0 ? Dimensions.nc : 1;
  const double E = BeamModulusAt(beam.node1 / n);
  const double G = E / 2.44;
  const ProjectParametersRecord& p = ProjectParameters;
  const double cB = p.slabBendingFactor * 0.01, cT = p.slabTorsionFactor * 0.01;
  // The slab's direction relative to the beam's.
  const double cb = beam.planDirection[0], sb = beam.planDirection[1];
  const double c = cosTheta * cb + sinTheta * sb;  // cos(theta - beta)
  const double s = sinTheta * cb - cosTheta * sb;  // sin(theta - beta)
  // A beam parallel to the slab's direction gets the longitudinal values, one at right angles the
  // transverse ones; at 45 degrees, 13 and 10 give 11.5.
  const double t = tLong * c * c + tTrans * s * s;
  const double i = iLong * c * c + iTrans * s * s;
  const double w = width;
  const double EA = E * w * t;
  const double GA = EA * (5.0 / 6.0) / 2.44;
  const double tmin = std::min(w, t), tmax = std::max(w, t);
  const double GJ = G * tmin * tmin * tmin * tmax / 3.0 * cT;
  const double EIv = E * i * w * cB;
  // w^3 / 3 is the inertia of the strip's width about its long edge, four times that about its
  // middle.
  const double EIh = E * t * w * w * w / 3.0;
  double phiV = 0.0, phiH = 0.0;
  // The GA test avoids a division by zero when the modulus is 0; phi then stays 0.
  if (CurrentModellingSwitches().shearDeformation && GA > 0.0) {
    phiV = 12.0 * EIv / (GA * L * L);
    phiH = 12.0 * EIh / (GA * L * L);
  }
  double* k = beam.kSlab;
  k[ModeAxial] += EA * L;
  k[ModeTorsion] += GJ / L;
  // Symmetric bending has constant moment and so no shear, which is why phi softens only the
  // antisymmetric and bubble modes.
  k[ModeSymmetric1] += 4.0 * EIv / L;
  k[ModeAntisymmetric1] += 12.0 * EIv / (L * (1.0 + phiV));
  k[ModeSymmetric2] += 4.0 * EIh / L;
  k[ModeAntisymmetric2] += 12.0 * EIh / (L * (1.0 + phiH));
  k[ModeBubble1] += 204.8 * EIv / (L * L * L * (1.0 + 5.0 * phiV));
  k[ModeBubble2] += 204.8 * EIh / (L * L * L * (1.0 + 5.0 * phiH));
}

void BuildSlabEdgeBeamElement(BeamElement& beam, int j, int i, AnalysisNode* nodes, const SlabElement& slab,
                              int level) {
  (void)level;
  std::memset(&beam, 0, sizeof beam);
  const int n = Dimensions.nc > 0 ? Dimensions.nc : 1;
  const SpanDefinition& def = SpanDefinitionTable[slab.edgeSpan[i]];
  // The beam runs the way its span is defined, whichever way the outline passes the edge, so
  // vertices j and i may swap ends.
  const bool forward = slab.vertexNode[j] % n == def.i - 1;
  const int a = forward ? j : i, b = forward ? i : j;  // the vertices at node1 and node2
  beam.section = 0;
  beam.level = 0;
  beam.span = 0;
  beam.node1 = slab.vertexNode[a];
  beam.node2 = slab.vertexNode[b];
  AnalysisNode& n1 = nodes[beam.node1];
  AnalysisNode& n2 = nodes[beam.node2];
  n1.used = n2.used = 1;
  const int32_t p1[3] = {n1.x, n1.y, n1.z}, p2[3] = {n2.x, n2.y, n2.z};
  int32_t delta1[3] = {0, 0, 0}, delta2[3] = {0, 0, 0};
  if (CurrentModellingSwitches().nodeOffsets) {
    // The strip's centroid: half its width inside the field, half the slab
    // depth below the slab's top (which the vertex offset moves), in mm.
    double area2 = 0.0;  // twice the signed plan area of the vertices' column lines
    for (int k = 0; k < slab.edges; ++k) {
      const AnalysisNode& u = nodes[slab.vertexNode[k == 0 ? slab.edges - 1 : k - 1]];
      const AnalysisNode& v = nodes[slab.vertexNode[k]];
      area2 += double(u.x) * v.y - double(v.x) * u.y;
    }
    const AnalysisNode& from = nodes[slab.vertexNode[j]];
    const AnalysisNode& to = nodes[slab.vertexNode[i]];
    double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0.0) dx /= len, dy /= len;
    // The inside lies on the left of the edge (vertex j to vertex i) of a
    // counter-clockwise outline.
    const double side = area2 >= 0.0 ? 1.0 : -1.0;
    const double half = slab.stripWidth[i] * 10.0 / 2.0;
    // The edge's left normal, turned round for a clockwise outline: a counter-clockwise edge along
    // +x with a 200 cm strip shifts by +1000 mm in y.
    const double sx = -dy * side * half, sy = dx * side * half;
    const int32_t drop = RoundToInt(-slab.depth * 10.0 / 2.0);
    delta1[0] = delta2[0] = RoundToInt(sx);
    delta1[1] = delta2[1] = RoundToInt(sy);
    // The vertex offsets follow a and b, not j and i, because the ends may have been swapped.
    delta1[2] = drop + slab.vertexDv[a];
    delta2[2] = drop + slab.vertexDv[b];
  }
  for (int k = 0; k < 3; ++k) {
    beam.end1[k] = p1[k] + delta1[k];
    beam.end2[k] = p2[k] + delta2[k];
  }
  double e[3];
  const double D = BeamEndDirection(beam, e);
  // Whole millimetres, then cm: 4237.8 becomes 423.7. Ends 10 mm apart or less get length 1 so
  // that later divisions by L hold.
  beam.L = beam.Lf = D > 10.0 ? std::trunc(D) * 0.1 : 1.0;
  for (int k = 0; k < 3; ++k) {
    beam.off1[k] = (beam.end1[k] - p1[k]) * 0.1;
    beam.off2[k] = (beam.end2[k] - p2[k]) * 0.1;
  }
  SetBeamAxes(beam, e);
  const SlabFieldRecord& field = LevelSlabFieldTable.At(slab.slabLevel, slab.zone);
  const double theta = field.alfa * kPi / 180.0;
  // Reads length and plan direction from the beam, so both have to be set before this call.
  AddSlabStripStiffness(beam, std::sin(theta), std::cos(theta), slab.iTrans, slab.iLong, slab.tTrans, slab.tLong,
                        slab.depth, slab.stripWidth[i]);
  // The beam has no section of its own, so this floor keeps a mode from being left without
  // stiffness, as when the strip added nothing.
  for (double& k : beam.kSlab) k = std::max(k, 0.01);
  SetBeamModeRows(beam);
  SetSlabEdgeBeamUnitLoads(beam);
}

void SetSlabEdgeBeamUnitLoads(BeamElement& beam) {
  const double L = beam.L, Lf = beam.Lf;
  const double* e = beam.axis[0];
  const double* h = beam.axis[1];
  const double m = L * L / 12.0;
  double* v = beam.loadVert;
  std::memset(v, 0, sizeof beam.loadVert);
  // Unit load downward per length, half to each end: slots 0 to 5 belong to node 1 and 6 to 11 to
  // node 2, forces before moments. For L 400 each end takes 200, with a fixed-end moment of about
  // 13333.
  v[2] = -L / 2.0;
  // The second term moves the end force from the beam's end to the node: a force -L/2 in z at plan
  // offset (x, y) gives moments -y L/2 and +x L/2.
  v[3] = -m * h[0] - beam.off1[1] * L / 2.0;
  v[4] = -m * h[1] + beam.off1[0] * L / 2.0;
  v[8] = -L / 2.0;
  v[9] = m * h[0] - beam.off2[1] * L / 2.0;
  v[10] = m * h[1] + beam.off2[0] * L / 2.0;
  double* t = beam.loadTorque;
  std::memset(t, 0, sizeof beam.loadTorque);
  for (int c = 0; c < 3; ++c) {
    // A unit torque per length also splits evenly, resolved along the beam axis into the three
    // moment slots of each end.
    t[3 + c] = Lf / 2.0 * e[c];
    t[9 + c] = Lf / 2.0 * e[c];
  }
  beam.femUnit[0] = beam.femUnit[1] = 0.0;
}
