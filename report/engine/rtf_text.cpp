/*
 * Converts report text to RTF in one pass over its bytes, asking at each opening brace whether a
 * complete superscript or subscript group starts there and may be copied unescaped.
 */
#include "report/engine/rtf_text.h"

#include <cctype>
#include <cstring>

namespace {

// Length of the markup group starting at text[i] ("{\super 2}"), 0 when
// there is none.
size_t MarkupGroupLength(const std::string& text, size_t i) {
  for (const char* word : {"{\\super ", "{\\sub "}) {
    const size_t n = std::strlen(word);
    if (text.compare(i, n, word) != 0) continue;
    size_t j = i + n;
    const size_t start = j;
    // Sixteen characters are the limit: with a seventeenth, j stops short of the closing brace and
    // 0 is returned.
    while (j < text.size() && j - start < 16) {
      const unsigned char c = static_cast<unsigned char>(text[j]);
      if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.' || c == ',')) break;
      ++j;
    }
    if (j > start && j < text.size() && text[j] == '}') return j + 1 - i;
  }
  return 0;
}

}  // namespace

std::string RtfEscape(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '{') {
      const size_t n = MarkupGroupLength(text, i);
      if (n) {
        out.append(text, i, n);
        // The loop's own ++i adds the last step: "{\super 2}" has n = 10, so i moves 9 here.
        i += n - 1;
      } else {
        out += "\\{";
      }
    } else if (c == '}' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x80) {
      out += "\\'";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c == '\t') {
      // The blank ends the control word; without it a following letter would be read as part of
      // its name.
      out += "\\tab ";
    } else if (c < 0x20 || c == 0x7F) {
      out += ' ';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
