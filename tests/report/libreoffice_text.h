// The text LibreOffice reads from RTF files: the reference the report's
// files are checked against.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"

// Whether LibreOffice (soffice) is installed here.
inline bool HaveLibreOffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// Converts the RTF files (all in `dir`) to UTF-8 text beside them, NAME.txt
// for NAME.rtf, in one run of LibreOffice; "" when it ran, else its output.
// LibreOffice writes each blank of a run as a six-per-em space (U+2006)
// followed by the blank: ReadLibreOfficeText drops those.
inline std::string ConvertRtfToText(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& files) {
  std::string list;
  for (const auto& f : files) list += " '" + f.string() + "'";
  const std::string profile = "file://" + (dir / "lo-profile").string();
  const std::string command = "cd '" + dir.string() + "' && soffice -env:UserInstallation=" + profile +
                              " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir '" + dir.string() +
                              "'" + list + " >soffice.out 2>&1";
  const int raw = std::system(command.c_str());
  if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0) return "";
  const std::string out = ReadFileText(dir / "soffice.out");
  return out.empty() ? "soffice failed" : out;
}

inline std::string ReadLibreOfficeText(const std::filesystem::path& txt) {
  std::string text = ReadFileText(txt);
  for (size_t at = text.find("\xE2\x80\x86"); at != std::string::npos; at = text.find("\xE2\x80\x86", at))
    text.erase(at, 3);
  return text;
}
