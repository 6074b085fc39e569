// The small building of the stress-run and reinforcement-grid tests: 3 x 2
// bays of 5 m, three storeys, a footing under every column line but the last
// and a 600 mm raft on foundation beams under the first bay, no seismic site.
#pragma once

#include <string>

// Makes it on the current building and runs the elastic analysis; false when
// the analysis fails.
bool MakeSmallAnalysedBuilding();

// The beams of every level above the foundation given distributed loads of
// `permanent` and `variable` kg/m, then the data check and the elastic
// analysis run again; false when the analysis fails.
bool ReanalyseWithBeamLoads(int permanent, int variable);

// Designs and checks beams, columns, footings and rafts as the "Progetto"
// commands do, each kind's flag set.
void DesignEveryKind();

// The small building designed, then its beams' loads raised to 2500 and
// 833 kg/m (the analysis dropped, the designs kept, as the beams' grid
// leaves them) and the bars of column 9 cut to one 6 mm bar a run, saved to
// `path`. Analysed again, columns 6
// and 7 fail their bending check at Ultima at level 1 (their axial force
// near the section's capacity) and column 9 at level 3 (its moments past
// what its bars resist); the other columns pass.
bool SaveOverloadedSmallBuilding(const std::string& path);
