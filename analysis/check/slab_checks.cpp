/*
 * Works out where slab fields meet the beams around them and checks that each field can be
 * carried. A zone is a ring of column lines, and edge k joins vertex k-1 to vertex k; both
 * functions rely on that numbering. The check first fixes orientation, edges and types, then
 * counts supports, which it does only when nothing before has failed. Its results go into the
 * zone, field and beam records, not into return values beyond success or failure.
 */
#include "analysis/check/slab_checks.h"

#include <cmath>

#include "analysis/check/check_messages.h"
#include "analysis/check/check_tables.h"
#include "model/messages.h"
#include "platform/numbers.h"

using namespace check;

namespace {

// The span (0-based) of edge `k` of a zone when it is one with a beam at
// `level`, else -1.
int EdgeBeam(const SlabZoneRecord& zone, int k, int level) {
  // zone.l holds 1-based span numbers, so 0 means the edge has no span; the result is 0-based and
  // -1 stands for none.
  const int number = zone.l[k];
  return number >= 1 && number <= Spans() && HasBeam(level, number - 1) ? number - 1 : -1;
}

}  // namespace

bool ComputeSlabFieldOutlines() {
  int r = 0;
  const int levels = Levels();
  for (int l = 0; l < levels; ++l)
    for (int z = 0; z < Zones(); ++z) {
      const SlabZoneRecord& zone = Zone(z);
      const int n = VertexCount(zone);
      if (n < 3) {
        r |= Report(10201, MessageObjectSlabZone, z + 1, -1, {z + 1});
        continue;
      }
      SlabFieldRecord& field = Field(l, z);
      if (field.impalcato == 0) continue;
      for (int k = 0; k < n; ++k) {
        const int v = zone.v[k];
        TPoint p{0, 0};
        // A vertex that names no column line keeps the point (0, 0) unless a beam below supplies
        // the corner.
        if (LineNumberIn(v)) p = TPoint{Line(v - 1).xf, Line(v - 1).yf};
        // Edge k arrives at vertex k and edge k + 1 leaves it; the modulo closes the ring at the
        // last vertex. The arriving beam has precedence when both exist.
        const int in = EdgeBeam(zone, k, l);
        const int out = EdgeBeam(zone, (k + 1) % n, l);
        if (in >= 0)
          p = Beam(l, in).webOutline[Span(in).i == v ? 0 : 2];
        else if (out >= 0)
          p = Beam(l, out).webOutline[Span(out).i == v ? 3 : 1];
        // Corners 0 and 3 belong to the span's end i, 1 and 2 to its end j. Which one faces the
        // slab depends on whether the span runs with the ring or against it, and the choice holds
        // for counter-clockwise zones.
        field.outline[k] = p;
      }
    }
  return !Failed(r);
}

bool CheckSlabZonesAndFields() {
  int r = 0;
  const int levels = Levels();
  const int types = SlabTypes();
  for (int z = 0; z < Zones(); ++z) {
    // A negative signed area means clockwise vertices. Edges are linked after the reversal because
    // their numbering follows the vertex order.
    if (SlabZoneArea(Zone(z)) < 0) ReverseSlabZone(z);
    LinkSlabZoneEdges(Zone(z));
  }
  for (int l = 0; l < levels; ++l)
    for (int z = 0; z < Zones(); ++z) {
      SlabFieldRecord& field = Field(l, z);
      if (field.impalcato > types) {
        r |= Report(10114, MessageObjectSlab, z + 1, l, {field.impalcato, z + 1, l});
        // The type is lowered to the last existing one so that the table lookup below stays in
        // range; with no types at all it becomes 0, no slab.
        field.impalcato = static_cast<int16_t>(types);
      }
      if (l == Zone(z).lf && field.impalcato >= 1 && field.impalcato <= types &&
          SlabTypeTable[field.impalcato - 1].tipo != SlabSolid)
        r |= Report(10120, MessageObjectNone, -1, 0);
    }
  for (int z = 0; z < Zones(); ++z) {
    const int lf = Zone(z).lf;
    if (!HasSlab(lf, z)) continue;
    SlabFieldRecord& field = Field(lf, z);
    for (int k = 0; k < kMaxSlabZoneVertices; ++k) field.dp[k] = field.dv[k] = 0;
  }
  for (int l = 0; l < levels; ++l)
    for (int z = 0; z < Zones(); ++z) {
      const int n = VertexCount(Zone(z));
      if (!HasSlab(l, z) || n == 0) continue;
      bool onLevel = false;
      for (int k = 0; k < n && !onLevel; ++k) onLevel = Field(l, z).dp[k] == 0;
      if (!onLevel) r |= Report(10117, MessageObjectSlab, z + 1, l, {z + 1, l});
    }
  for (int z = 0; z < Zones(); ++z) {
    SlabZoneRecord& zone = Zone(z);
    const int n = VertexCount(zone);
    if (n == 0) continue;
    // Starting from the last vertex makes edge 0 the closing side: vertices 4, 7, 9 are searched
    // as 9-4, 4-7, 7-9. A span matches in either direction, and the first match wins.
    int previous = zone.v[n - 1];
    for (int k = 0; k < n; ++k) {
      const int v = zone.v[k];
      int found = 0;
      for (int s = 0; s < Spans() && !found; ++s) {
        const SpanDefinition& span = Span(s);
        if ((span.i == previous && span.j == v) || (span.i == v && span.j == previous)) found = s + 1;
      }
      if (found)
        zone.l[k] = static_cast<int16_t>(found);
      else
        r |= Report(10121, MessageObjectSlabZone, z + 1, -1, {z + 1, previous, v});
      previous = v;
    }
    if (!Failed(r)) zone.a = static_cast<int32_t>(std::trunc(SlabZoneArea(zone)));
  }
  // Cleared even when the check has failed, so that no counts of an earlier run remain.
  for (int l = 0; l < levels; ++l)
    for (int s = 0; s < Spans(); ++s) Beam(l, s).supportedEdges = 0;
  if (!Failed(r)) {
    for (int z = 0; z < Zones(); ++z) {
      const SlabZoneRecord& zone = Zone(z);
      const int n = VertexCount(zone);
      if (n < 3) continue;
      for (int l = 0; l < levels; ++l) {
        if (!HasSlab(l, z)) continue;
        const SlabFieldRecord& field = Field(l, z);
        const int type = field.impalcato;
        double bearing = type >= 1 && type <= types && SlabTypeTable[type - 1].rt != 0 ? 1.0 : 0.0;
        int supported = 0;
        for (int h = 0; h < n; ++h) {
          int m = l;
          if (FindSlabEdgeSupport(h, z, l, m) <= 0) continue;
          const int number = zone.l[h];
          if (number >= 1 && number <= Spans() && LevelIn(m)) {
            const SpanDefinition& span = Span(number - 1);
            ++Beam(m, number - 1).supportedEdges;
            // The generated halves of a split span receive the same count as the user span.
            for (const int half : {span.half1, span.half2})
              if (half >= 1 && half <= Spans()) ++Beam(m, half - 1).supportedEdges;
            const double joists = field.alfa * kPi / 180.0;
            // Adds the sine of the angle between span and joists: joists at 0 degrees give 0 for a
            // span along x and 1 for one along y.
            bearing += std::fabs(span.dirCos[1] * std::cos(joists) - span.dirCos[0] * std::sin(joists));
          }
          ++supported;
        }
        if (supported == 0 && l != zone.lf) {
          r |= Report(10115, MessageObjectSlab, z + 1, l, {z + 1, l});
        } else if (l != zone.lf) {
          if (supported < n) r |= Report(10116, MessageObjectSlab, z + 1, l, {z + 1, l, supported, n});
        } else if (supported < n) {
          r |= Report(10119, MessageObjectRaft, z + 1, zone.lf, {z + 1});
        }
        // No beam across the joists: what rounding leaves of a parallel edge counts as nothing.
        if (bearing < 1e-9) r |= Report(10202, MessageObjectSlab, z + 1, l, {z + 1, l});
      }
    }
  }
  for (int l = 0; l < levels; ++l)
    for (int s = 0; s < Spans(); ++s) Beam(l, s).slabWork = 0;
  return !Failed(r);
}
