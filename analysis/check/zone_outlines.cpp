/*
 * Passes the plan coordinates of each slab zone's vertices to FindOutlineDefect and turns the
 * defect found into a check message, skipping zones that other checks already refuse.
 */
#include "analysis/check/zone_outlines.h"

#include "analysis/check/check_messages.h"
#include "analysis/check/check_tables.h"
#include "model/messages.h"
#include "model/polygon_outline.h"

using namespace check;

namespace {

enum { kMsgZoneCrossesItself = 10210, kMsgZoneDegenerate = 10211 };

}  // namespace

bool CheckSlabZoneOutlines() {
  int r = 0;
  for (int z = 0; z < Zones(); ++z) {
    const SlabZoneRecord& zone = Zone(z);
    const int n = VertexCount(zone);
    if (n < 3) continue;  // 10201
    // Filled in vertex order, so the indices the test returns refer to the zone's own vertices.
    double xs[kMaxSlabZoneVertices], ys[kMaxSlabZoneVertices];
    bool placed = true;
    for (int k = 0; k < n && placed; ++k) {
      placed = LineNumberIn(zone.v[k]);
      if (!placed) break;
      xs[k] = Line(zone.v[k] - 1).xf;
      ys[k] = Line(zone.v[k] - 1).yf;
    }
    if (!placed) continue;  // a vertex outside the column lines has no edge span: 10121
    int a = -1, b = -1;
    switch (FindOutlineDefect(xs, ys, n, &a, &b)) {
      case OutlineSound: break;
      case OutlineDegenerate: r |= Report(kMsgZoneDegenerate, MessageObjectSlabZone, z + 1, -1, {z + 1}); break;
      case OutlineCrossing:
        // Names the zone, both end lines of side a and the starting line of side b; the modulo
        // covers the side that closes the ring.
        r |= Report(kMsgZoneCrossesItself, MessageObjectSlabZone, z + 1, -1,
                    {z + 1, zone.v[a], zone.v[(a + 1) % n], zone.v[b]});
        break;
    }
  }
  return !Failed(r);
}
