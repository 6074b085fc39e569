// Checks that an RTF file is well formed: one document group whose braces
// balance, the Windows-1252 code page declared, font and colour tables, every
// font used declared, no byte above 127 left unescaped.
#pragma once

#include <cctype>
#include <set>
#include <string>

// "" when `rtf` is well formed, else what is wrong.
inline std::string RtfProblem(const std::string& rtf) {
  // A text shorter than six bytes, even an empty one, compares unequal here. Passing means byte 0
  // opens the group, so depth is 1 before anything else is read.
  if (rtf.compare(0, 6, "{\\rtf1") != 0) return "does not start with {\\rtf1";
  if (rtf.find("\\ansicpg1252") == std::string::npos) return "no \\ansicpg1252";
  const size_t fonts = rtf.find("{\\fonttbl");
  if (fonts == std::string::npos) return "no font table";
  if (rtf.find("{\\colortbl") == std::string::npos) return "no colour table";
  std::set<std::string> declared, used;
  int depth = 0;
  bool closed = false;
  for (size_t i = 0; i < rtf.size(); ++i) {
    // Where char is signed, a byte such as 0xE8 would be negative: the 0x80 test would miss it and
    // isspace would be undefined.
    const unsigned char c = static_cast<unsigned char>(rtf[i]);
    if (closed && !std::isspace(c)) return "text after the document group at byte " + std::to_string(i);
    if (c >= 0x80) return "unescaped byte above 127 at " + std::to_string(i);
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth < 0) return "unbalanced } at byte " + std::to_string(i);
      if (depth == 0) closed = true;
    } else if (c == '\\') {
      if (i + 1 >= rtf.size()) return "backslash at the end";
      const char n = rtf[i + 1];
      if (n == '\'') {
        if (i + 3 >= rtf.size() || !std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) ||
            !std::isxdigit(static_cast<unsigned char>(rtf[i + 3])))
          return "bad \\' escape at byte " + std::to_string(i);
        // Stops on the second hex digit; the loop's ++i then moves past it.
        i += 3;
      } else if (std::isalpha(static_cast<unsigned char>(n))) {
        size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const std::string word = rtf.substr(i + 1, j - i - 1);
        size_t k = j;
        if (k < rtf.size() && rtf[k] == '-') ++k;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
        // \f0 gives word "f" and number "0"; \fs24 gives "fs", and a bare \f has no number, so
        // neither counts as a font.
        if (word == "f" && k > j) {
          const std::string number = rtf.substr(j, k - j);
          // A declaration is {\fN between the font table's start and its first "}}"; i > fonts
          // also keeps i - 1 in range.
          if (i > fonts && rtf.compare(i - 1, 1, "{") == 0 && rtf.rfind("{\\fonttbl", i) == fonts &&
              rtf.find("}}", fonts) > i)
            declared.insert(number);
          else
            used.insert(number);
        }
        i = k - 1;
      } else {
        // Skipping the symbol keeps \{ and \} out of the depth count.
        ++i;  // a control symbol: \\ \{ \} \* \~ ...
      }
    }
  }
  if (depth != 0) return "braces do not balance (" + std::to_string(depth) + " open)";
  for (const std::string& f : used)
    if (!declared.count(f)) return "font " + f + " used but not declared";
  return "";
}
