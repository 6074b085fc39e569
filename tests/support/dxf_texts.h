// The texts a DXF file carries, read as group code / value line pairs,
// for the window tests that look for a label in the files they wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The values of group code 1 (the texts of TEXT and MTEXT entities and of
// attributes), in the file's order.
inline std::vector<std::string> DxfTexts(const std::filesystem::path& file) {
  std::vector<std::string> texts;
  std::ifstream in(file);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!code.empty() && code.back() == '\r') code.pop_back();
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (code.find_first_not_of(' ') != std::string::npos && std::stoi(code) == 1) texts.push_back(value);
  }
  return texts;
}
