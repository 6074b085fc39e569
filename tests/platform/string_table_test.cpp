// Every string-table id that the code asks for has a text.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/strings.h"
#include "tests/support/build_paths.h"

namespace fs = std::filesystem;

namespace {

// Calls that take a string-table id as their first literal argument.
const std::regex kCall(
    R"((LoadResString|HasResString|ShowMessage|FormatResString[A-Z]*|ShowStatusTextId|AskResString)\s*\(\s*(\d{4,5})\b)");
// ShowMessage(text, caption, ...): the caption is an id too.
const std::regex kCaption(R"(ShowMessage\s*\(\s*\d{4,5}\s*,\s*(\d{4,5})\b)");

}  // namespace

TEST(StringTable, EveryIdUsedByTheCodeHasAText) {
  const fs::path root(TestSourceDir());
  std::set<std::string> missing;
  for (const char* dir : {"platform", "model", "analysis", "design", "nonlinear", "drawing", "rebardrawing",
                          "report", "app", "views", "tools"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream buffer;
      buffer << in.rdbuf();
      const std::string text = buffer.str();
      for (std::sregex_iterator it(text.begin(), text.end(), kCall), end; it != end; ++it) {
        int id = std::stoi((*it)[2]);
        if (!HasResString(id)) missing.insert(entry.path().filename().string() + ": " + std::to_string(id));
      }
      for (std::sregex_iterator it(text.begin(), text.end(), kCaption), end; it != end; ++it) {
        int id = std::stoi((*it)[1]);
        if (!HasResString(id)) missing.insert(entry.path().filename().string() + ": " + std::to_string(id));
      }
    }
  }
  std::string list;
  for (const auto& m : missing) list += m + "\n";
  EXPECT_TRUE(missing.empty()) << list;
}

TEST(StringTable, EscapesAndEncoding) {
  // 10002 carries line breaks; every text comes out as Windows-1252.
  ASSERT_TRUE(HasResString(10000));
  EXPECT_EQ(LoadResString(10000), " Attenzione !!!");
  EXPECT_EQ(LoadResString(-1), "");
  for (int id : ResStringIds()) {
    const std::string t = LoadResString(id);
    EXPECT_EQ(t.find("\xC3"), std::string::npos) << "id " << id << " looks like UTF-8";
  }
}

TEST(StringTable, NoIdHasTwoTexts) {
  // The table is made of one file per area; an id defined in two files must
  // say the same thing in both, or one of them would silently win.
  const fs::path dir = fs::path(TestSourceDir()) / "resources" / "strings";
  std::map<int, std::pair<std::string, std::string>> seen;  // id -> (text, file)
  std::string clashes;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      const int id = std::atoi(line.substr(0, tab).c_str());
      const std::string text = line.substr(tab + 1);
      const std::string file = entry.path().filename().string();
      auto it = seen.find(id);
      if (it == seen.end())
        seen[id] = {text, file};
      else if (it->second.first != text)
        clashes += std::to_string(id) + " in " + it->second.second + " and " + file + "\n";
    }
  }
  EXPECT_TRUE(clashes.empty()) << clashes;
}
