/*
 * Implements the non-template half of reading and writing a sectioned, row-based text file. On
 * reading, TextSectionReader finds a section through TextIn, which hands out lines with one line
 * of look-ahead; StartRow then fetches a line, checks its key and points a Scan at the values,
 * from which the field reads take numbers in order. A section must be found before its rows are
 * asked for, because the search discards the lines it passes. Failure sticks: one bad read spoils
 * the row, and a spoiled row ends the reading. On writing, AppendField formats numbers by the
 * conversion letter in their format.
 */
#include "model/files/text_rows.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"

// ---- numbers and texts --------------------------------------------------------------------

std::string SingleLineText(const char* field, size_t size) {
  // Testing n + 1 < size rather than n < size - 1 keeps a zero size from wrapping around; a
  // 20-byte field without a NUL yields 19 characters.
  size_t n = 0;
  while (n + 1 < size && field[n] != '\0') ++n;
  std::string s(field, n);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool IsDataRow(const char* p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  return p < end && ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+');
}

// The conversion letter of a one-field format ("%5d", " %8ld", "%5.2f "), and
// whether it is a long one.
char Conversion(const char* format, bool& isLong) {
  isLong = false;
  const char* p = std::strchr(format, '%');
  if (!p) return 0;
  for (++p; *p; ++p) {
    if (*p == 'l') isLong = true;
    if (*p == 'd' || *p == 'f' || *p == 's') return *p;
  }
  return 0;
}

}  // namespace

size_t Scan::SkipBlanks() const {
  size_t p = p_;
  while (p < s_.size() && IsBlank(s_[p])) ++p;
  return p;
}

bool Scan::Int(int64_t& value) {
  size_t p = SkipBlanks();
  const size_t start = p;
  bool negative = false;
  // A sign must touch its digits: "- 5" finds no digit after the sign and fails with p_ unmoved,
  // so the caller can still read the same text another way.
  if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) negative = s_[p++] == '-';
  const size_t digits = p;
  int64_t v = 0;
  for (; p < s_.size() && s_[p] >= '0' && s_[p] <= '9'; ++p)
    v = std::min(v * 10 + (s_[p] - '0'), kIntegerLimit);  // v <= kIntegerLimit before: no overflow
  if (p == digits) return false;
  value = negative ? -v : v;
  tokenAt_ = start;
  tokenEnd_ = p;
  p_ = p;
  return true;
}

bool Scan::Real(double& value) {
  const size_t p = SkipBlanks();
  if (p >= s_.size()) return false;
  const char c = s_[p];
  // Checking the first character keeps words such as "nan" or "inf" from being taken as numbers; a
  // signed infinity is stopped by isfinite below.
  if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
  double v = 0;
  size_t used = 0;
  if (!ParseDoubleC(s_.substr(p), v, &used) || used == 0 || !std::isfinite(v)) return false;
  value = v;
  tokenAt_ = p;
  tokenEnd_ = p + used;
  p_ = p + used;
  return true;
}

bool Scan::Word(std::string& word) {
  size_t p = SkipBlanks();
  const size_t start = p;
  while (p < s_.size() && !IsBlank(s_[p])) ++p;
  if (p == start) return false;
  word.assign(s_.substr(start, p - start));
  p_ = p;
  return true;
}

// ---- the file -----------------------------------------------------------------------------

bool TextIn::Next(std::string& line) {
  // Counted before the read, so a row missing at the end of the file still has its number when the
  // failure is reported.
  ++rows_;
  if (peeked_) {
    peeked_ = false;
    line.swap(peek_);
    return true;
  }
  return bytes_.ReadLine(line);
}

bool TextIn::Peek(std::string& line) {
  if (!peeked_) {
    if (!bytes_.ReadLine(peek_)) return false;
    peeked_ = true;
  }
  line = peek_;
  return true;
}

// The tag must be exactly six characters, since it is compared with the first six of the line. A
// tag that is not found uses up the rest of the file, so later searches fail too.
bool TextIn::SeekSection(const char* tag) {
  std::string line;
  for (;;) {
    if (!Next(line)) return false;
    if (line.size() >= 6 && line.compare(0, 6, tag) == 0) break;
  }
  section_ = tag;
  keys_.clear();
  for (;;) {
    // A section with no rows may close the file right after its comments.
    if (!Peek(line)) return true;
    if (line.size() < 2 || line[0] != '/' || line[1] != '/') {
      rows_ = 0;
      return true;
    }
    Next(line);
  }
}

bool TextIn::TakeKey(int key) {
  if (key < 0) return false;
  if (static_cast<size_t>(key) >= keys_.size()) keys_.resize(static_cast<size_t>(key) + 1, 0);
  if (keys_[static_cast<size_t>(key)]) {
    repeatedKey_ = key;
    return false;
  }
  keys_[static_cast<size_t>(key)] = 1;
  return true;
}

long TextIn::DataRowsLeft() const {
  long rows = 0;
  // The peeked line has already left bytes_, so it is counted apart from the bytes scanned below.
  if (peeked_ && IsDataRow(peek_.data(), peek_.data() + peek_.size())) ++rows;
  const char* p = reinterpret_cast<const char*>(bytes_.Data()) + bytes_.Position();
  const char* end = reinterpret_cast<const char*>(bytes_.Data()) + bytes_.Size();
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* stop = lf ? lf : end;
    if (IsDataRow(p, stop)) ++rows;
    p = lf ? lf + 1 : end;
  }
  return rows;
}

// ---- writing ------------------------------------------------------------------------------

void AppendField(std::string& row, const char* format, double value) {
  bool isLong = false;
  switch (Conversion(format, isLong)) {
    case 'f': row += FormatC(format, value); break;
    case 'd':
      if (isLong)
        row += FormatC(format, static_cast<long>(value));
      else
        row += FormatC(format, static_cast<int>(value));
      break;
    default: break;
  }
}

std::string TextSectionWriter::FormatWord(const char* format, const char* word) { return FormatC(format, word); }

// ---- reading ------------------------------------------------------------------------------

bool TextSectionReader::Find(const char* tag, bool named) {
  if (failed_) return false;
  if (in_.SeekSection(tag)) return true;
  if (named) skipped_.push_back({tag, level_});
  return false;
}

// With a count of 3, KeyFromOne accepts 1 to 3 and turns key 3 into index 2, while KeyFromZero
// accepts 0 to 2 unchanged.
bool TextSectionReader::StartRow(int count, RowKey key, bool named, int& index) {
  rowOk_ = false;
  if (!in_.Next(line_)) return false;
  rowOk_ = true;
  values_ = line_;
  // Scan only views values_, so it must be rebuilt whenever that string changes.
  scan_ = Scan(values_);
  if (key == KeyNone) return true;
  int64_t k = 0;
  if (named) {
    // The key of a named row stands in its first six columns.
    Scan keyScan(std::string_view(line_).substr(0, std::min<size_t>(line_.size(), 6)));
    if (!keyScan.Int(k)) return false;
  } else if (!scan_.Int(k)) {
    return false;
  }
  if (key == KeyInOrder) return true;  // the key is not used: rows come in table order
  const int lo = key == KeyFromOne ? 1 : 0, hi = key == KeyFromOne ? count : count - 1;
  if (k < lo || k > hi || !in_.TakeKey(static_cast<int>(k))) return false;
  index = static_cast<int>(k) - lo;
  return true;
}

const std::string& TextSectionReader::TakeName() {
  // A named row: the key in columns 1 to 6, the name in columns 7 to 25 (its
  // padding blanks dropped), the values from column 27.
  name_ = line_.size() > 6 ? line_.substr(6, 19) : std::string();
  while (!name_.empty() && (name_.back() == ' ' || name_.back() == '\t')) name_.pop_back();
  values_ = line_.size() > 26 ? line_.substr(26) : std::string();
  scan_ = Scan(values_);
  return name_;
}

// Once rowOk_ is false the scan is no longer touched, so the remaining fields of the row keep
// their earlier values.
bool TextSectionReader::ReadInt(int64_t& v) {
  if (rowOk_ && scan_.Int(v)) return true;
  rowOk_ = false;
  return false;
}

bool TextSectionReader::ReadReal(double& v) {
  if (rowOk_ && scan_.Real(v)) return true;
  rowOk_ = false;
  return false;
}

bool TextSectionReader::RealConversion(const char* format) {
  bool isLong = false;
  return Conversion(format, isLong) == 'f';
}
