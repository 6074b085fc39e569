// The text LibreOffice reads from RTF files: the reference the report's
// files are checked against.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/outside_tools.h"
#include "tests/support/test_folder.h"

// Converts the RTF files (all in `dir`) to UTF-8 text beside them, NAME.txt
// for NAME.rtf, in one call of LibreOffice; "" when it ran, else its output.
// LibreOffice writes each blank of a run as a six-per-em space (U+2006)
// followed by the blank: ReadLibreOfficeText drops those.
inline std::string ConvertRtfToText(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& files) {
  return ConvertWithLibreOffice(dir, "txt:Text (encoded):UTF8", files);
}

inline std::string ReadLibreOfficeText(const std::filesystem::path& txt) {
  std::string text = ReadFileText(txt);
  for (size_t at = text.find("\xE2\x80\x86"); at != std::string::npos; at = text.find("\xE2\x80\x86", at))
    text.erase(at, 3);
  return text;
}
