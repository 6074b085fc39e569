// The cells of a row written with "|" between them, as the report's tests and
// `pelsar-batch report --rows` join them.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> SplitCells(const std::string& row) {
  std::vector<std::string> cells(1);
  for (char c : row) {
    if (c == '|')
      cells.emplace_back();
    else
      cells.back() += c;
  }
  return cells;
}
