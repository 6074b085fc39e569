// The rows of the foundation schedules that the tables compute themselves:
// the cells of one footing bar record, and the cells of one bar record of a
// raft (a mesh or a stitching bar) with its weight.
#pragma once

#include <string>
#include <vector>

struct FootingBarRecord;

// The Ferri, Tipo, Lfe and Peso cells of a footing bar record whose bars are
// `length` mm long, and their weight (kg). A stored side outside 0..3 leaves
// the Tipo cell blank.
struct FootingBarRow {
  std::vector<std::string> cells;
  double weight = 0;
};
FootingBarRow FootingBarCells(const FootingBarRecord& bar, int length);

// What one row of a raft's bar schedule shows: a mesh has countA bars of
// mean length lengthA (cm) in its first direction and countB of lengthB in
// the second; a stitching bar has countA bars of lengthA and runs along the
// beam of span `span`. `shared`: the bars are listed by the raft across the
// beam as well, and each raft weighs half of them.
struct RaftBarLine {
  bool mesh = true;
  int diameter = 0;   // mm
  int spacing = 0;    // mm
  int countA = 0, lengthA = 0, countB = 0, lengthB = 0;
  int span = 0;       // stitching bars: the 1-based span of the edge
  bool shared = false;
};

// The cells from Trv to Peso (7) of a raft bar row, and its weight (kg).
struct RaftBarRow {
  std::vector<std::string> cells;
  double weight = 0;
};
RaftBarRow RaftBarCells(const RaftBarLine& line);
