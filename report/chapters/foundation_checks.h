// The rows of the footing and raft check tables, from what the checks of the
// current footing or raft left in its geometry.
#pragma once

#include <string>
#include <vector>

class cGeoPln;
class cGeoPlt;

// The 17 cells of row half `half` (0: the footing's number, size and
// punching, faces "des" and "sup"; 1: four empty cells, faces "sin" and
// "inf") of a checked footing at limit state s: the stress table's cells, or
// the strength table's when `strength`, then the failure mark ("!" or a
// blank). A footing type outside the type
// table leaves the size cells empty.
std::vector<std::string> FootingCheckCells(const cGeoPln& footing, int s, int half, bool strength);

enum class RaftCheckKind { Stress, Strength, Cracking, Decompression };

// The positions of a raft's rows: its two centres, then one per edge of its
// outline (at most 16 edges, whatever the outline claims).
int RaftPositionCount(const cGeoPlt& raft);

// The cells of position j of a checked raft at limit state s for the table of
// `kind`; a strength row ends with the failure mark ("!" or a blank). An
// edge without a span is named "Trave " alone and has blank value
// cells.
std::vector<std::string> RaftCheckCells(const cGeoPlt& raft, RaftCheckKind kind, int j, int s);
