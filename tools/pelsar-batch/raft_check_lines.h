// The raft lines that pelsar-batch prints after the rafts' design and check
// (the design and recheck commands).
#pragma once

#include <cstdio>

class cGeoPlt;

// One line per existing strip of `raft` and limit state with a strength,
// stress or crack check (moments kg*mm per metre, areas mm2 per metre, the
// shear strength kg per metre):
//   raft zone Z strip S kind K ls I m_neg V m_pos V v V top_mm2_m V
//   bottom_mm2_m V mr_neg V mr_pos V vrd_kg_m V rho V d_mm V
// Z is the 1-based slab zone, S the 0-based strip (0 and 1 the meshes).
void PrintRaftStripChecks(std::FILE* out, const cGeoPlt& raft);

// One line per bar record of every raft:
//   raft zone Z record R diam_mm D spacing_mm S bars_per_m B length_mm L
void PrintRaftBarRecords(std::FILE* out);

// The rafts' check as the design commands run it, printed: the summary
// reset, every raft checked with its strip lines, then the summary and the
// messages of the rafts' phase. 0 when every check passed, 3 when some failed.
int RecheckAndPrintRafts(std::FILE* out);
