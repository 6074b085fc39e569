// The plan outline of every slab zone: a zone whose sides cross or touch
// one another (10210) or whose outline is degenerate, with two vertices at
// one point or no area (10211), is refused. The slab loads and the raft mesh
// are built on these outlines.
#pragma once

bool CheckSlabZoneOutlines();
