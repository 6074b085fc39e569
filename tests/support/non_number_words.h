// The words of a program's printed output that printf made of a value that
// is no number, for the tests and fuzz targets that read pelsar-batch's
// lines.
#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

// The words ("nan", "-nan", "inf", "-inf", in any case) of `text` that
// printf made of a non-finite value, at most the first six.
inline std::vector<std::string> NonNumberWords(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string w;
  while (in >> w) {
    std::string lower;
    for (char c : w) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "nan" || lower == "-nan" || lower == "inf" || lower == "-inf") found.push_back(w);
    if (found.size() > 5) break;
  }
  return found;
}
