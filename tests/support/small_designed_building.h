// The small building of the stress-run and reinforcement-grid tests: 3 x 2
// bays of 5 m, three storeys, a footing under every column line but the last
// and a 600 mm raft on foundation beams under the first bay, no seismic site.
#pragma once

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
