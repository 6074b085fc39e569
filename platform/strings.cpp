/*
 * Turns the embedded table into one map from number to Windows-1252 text, built on the first
 * lookup and shared unchanged by the public functions. Malformed lines are dropped without a
 * report.
 */
#include "platform/strings.h"

#include <cstddef>
#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/text.h"

extern const unsigned char kStringTableData[];
extern const std::size_t kStringTableSize;

namespace {

// Lines are "id<TAB>text"; in the text, \n, \t and \\ stand for a line feed,
// a tab and a backslash. Blank lines and lines starting with '#' are skipped.
std::map<int, std::string> ParseTable() {
  std::map<int, std::string> table;
  std::string_view all(reinterpret_cast<const char*>(kStringTableData), kStringTableSize);
  size_t pos = 0;
  while (pos < all.size()) {
    size_t end = all.find('\n', pos);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(pos, end - pos);
    // For a last line without a line feed, end is the size of the data, so this steps past it and
    // ends the loop.
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) continue;
    std::string idText(line.substr(0, tab));
    char* stop = nullptr;
    long id = std::strtol(idText.c_str(), &stop, 10);
    if (!stop || *stop != '\0') continue;
    std::string text;
    for (size_t i = tab + 1; i < line.size(); ++i) {
      char c = line[i];
      // A backslash before another character, or at the end of the line, stays in the text as an
      // ordinary character.
      if (c == '\\' && i + 1 < line.size()) {
        char n = line[i + 1];
        if (n == 'n') { text += '\n'; ++i; continue; }
        if (n == 't') { text += '\t'; ++i; continue; }
        if (n == '\\') { text += '\\'; ++i; continue; }
      }
      text += c;
    }
    // Assignment lets the later of two lines with the same id win.
    table[static_cast<int>(id)] = Utf8ToCp1252(text);
  }
  return table;
}

const std::map<int, std::string>& Table() {
  static const std::map<int, std::string> table = ParseTable();
  return table;
}

}  // namespace

std::string LoadResString(int id) {
  // The map is searched without operator[], which would add empty entries for unknown ids.
  auto it = Table().find(id);
  return it == Table().end() ? std::string() : it->second;
}

bool HasResString(int id) { return Table().count(id) != 0; }

std::vector<int> ResStringIds() {
  std::vector<int> ids;
  for (const auto& entry : Table()) ids.push_back(entry.first);
  return ids;
}
