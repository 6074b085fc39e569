// Slab zone and slab field checks: each slab field's outline on the inner
// faces of its supporting beams, the zones and fields checked, and for every
// beam the number of slab edges it carries. A slab field on its zone's
// foundation level is a raft.
#pragma once

// Outline points of every slab field (10201 for a zone of fewer than three
// vertices).
bool ComputeSlabFieldOutlines();
// Zones counter-clockwise, slab types (10114, 10120), vertices on their own
// level (10117), edge spans (10121), zone areas, and the supports of every
// slab field (10115, 10116, 10119, 10202) with the supported-edge counts of
// the beams.
bool CheckSlabZonesAndFields();
