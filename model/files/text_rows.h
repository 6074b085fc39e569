// The rows of the text project file, described once for both directions.
//
// A section of the text file is a tag line, comment lines and fixed-format
// rows. Each section is written down once, as a template over the direction:
//
//   template <class Io> void Levels(Io& io) {
//     if (!io.Section("DATLIV", kComments)) return;
//     io.Rows(count, KeyFromZero, [&](int l) {
//       io.Name(LevelTable[l].nome);
//       io.Num(" %5.0f", LevelTable[l].hp, CmOfMm);
//       ...
//     });
//   }
//
// TextSectionWriter prints every field with its format; TextSectionReader
// takes the rows back, each field with the conversion its unit names, and
// stops at the first row that is missing, short, or keyed outside its table.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/files/file_io.h"
#include "model/records/record_table.h"
#include "model/fields.h"
#include "model/records/field_ranges.h"

// ---- numbers and texts --------------------------------------------------------------------

// A length in mm as whole cm for a "%.0f" field, rounded half away from zero.
inline double WholeCm(int32_t mm) { return static_cast<double>(RoundToInt(mm / 10.0)); }

// An integer saturated into the range of the field type T (a real field takes
// it as it is).
template <class T>
T SaturateTo(int64_t v) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(v);
  } else {
    return static_cast<T>(std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
}

// The text of a fixed char field: up to its NUL, at most N - 1 characters.
// Line breaks become blanks, so that a text can never split a row.
std::string SingleLineText(const char* field, size_t size);
template <size_t N>
std::string SingleLineText(const char (&field)[N]) {
  return SingleLineText(field, N);
}

// Reads the values of a row the way formatted scanning does: blanks are
// skipped, integers are an optional sign and digits, reals are read in the C
// locale. A failed read leaves the position where it was.
class Scan {
 public:
  explicit Scan(std::string_view text) : s_(text) {}

  // An integer of any length: beyond kIntegerLimit it reads as that limit
  // (with its sign), far beyond any field and within what a unit's x 10
  // keeps in 64 bits; the text as written stays in Token().
  static constexpr int64_t kIntegerLimit = INT64_C(1000000000000000);
  bool Int(int64_t& value);
  bool Real(double& value);
  bool Word(std::string& word);
  // The text of the last number read, as the file has it.
  std::string_view Token() const { return s_.substr(tokenAt_, tokenEnd_ - tokenAt_); }

 private:
  size_t SkipBlanks() const;

  std::string_view s_;
  size_t p_ = 0;
  size_t tokenAt_ = 0, tokenEnd_ = 0;
};

// ---- the file -----------------------------------------------------------------------------

// The text being written: lines ending with CR LF.
class TextOut {
 public:
  void Line(const std::string& line) {
    text += line;
    text += "\r\n";
  }
  // The empty line and the tag line that open every section but DATGEN.
  void Tag(const char* tag) {
    text += "\r\n";
    Line(tag);
  }
  std::string text;
};

// The file being read, as a stream of lines with one line of look-ahead.
class TextIn {
 public:
  bool Load(const std::string& path) { return bytes_.Load(path); }
  int LoadFailureId() const { return bytes_.FailureId(); }
  size_t Size() const { return bytes_.Size(); }

  bool Next(std::string& line);

  // Reads lines until one whose first six characters are `tag`, then passes
  // over the comment lines ("//") after it; the first other line is the
  // section's first row, left to be read next. False at the end of the file.
  // The search only moves forward.
  bool SeekSection(const char* tag);

  // The section last found, and the rows asked of it so far (the last one
  // asked is the one a reader failed on).
  const std::string& Section() const { return section_; }
  int Rows() const { return rows_; }

  // Takes the key of a row of a keyed section: false, and the key kept as the
  // repeated one, when an earlier row of the section had it. With as many
  // rows as the count and no key repeated, every key of the table is there.
  bool TakeKey(int key);
  int RepeatedKey() const { return repeatedKey_; }

  // The lines not read yet that can be table rows: those whose first
  // character other than a blank is a digit or a sign.
  long DataRowsLeft() const;

 private:
  bool Peek(std::string& line);

  ByteReader bytes_;
  std::string peek_;
  bool peeked_ = false;
  std::string section_;
  int rows_ = 0;
  std::vector<uint8_t> keys_;
  int repeatedKey_ = -1;
};

// ---- the field descriptions ------------------------------------------------------------------

// How a row names its record.
enum RowKey {
  KeyFromOne,   // "%5d", the 1-based record number, read within 1 .. count
  KeyFromZero,  // "%5d", the 0-based level index, read within 0 .. count - 1
  KeyInOrder,   // "%5d", the 1-based record number; the reader takes the rows in table order
  KeyNone,      // a row of parameters, without a key
};

// How a stored value stands in the file.
enum FieldUnit {
  AsStored,    // as stored: an integer for a "d" conversion, a real for an "f" one
  IndexFrom1,  // a 0-based index written 1-based
  TimesTen,    // written x 10, read back / 10 toward zero (loads in kg, stored in hundredths of t)
  CmOfMm,      // mm written as whole cm, read as an integer number of cm
  CmOfMmReal,  // mm written as whole cm, read as a real number of cm rounded to mm
  Tenths,      // tenths written as a real / 10, read x 10 rounded
  Hundredths,  // hundredths written as a real / 100, read x 100 rounded
};

// A field written as a word: its text for a stored value, and the stored
// value a word read back gives (`current` when the word names none).
struct WordCodec {
  const char* (*show)(int value);
  int (*parse)(const std::string& word, int current);
};

// Appends one printf-style conversion (d, ld, f or s) with its value.
void AppendField(std::string& row, const char* format, double value);

class TextSectionWriter {
 public:
  static constexpr bool kReading = false;
  explicit TextSectionWriter(TextOut& out) : out_(out) {}

  // The empty line, the tag and the comment lines; always true.
  template <size_t N>
  bool Section(const char* tag, const char* const (&comments)[N]) {
    out_.Tag(tag);
    for (const char* c : comments) out_.Line(c);
    return true;
  }
  // The first section of the file, without the empty line before it.
  template <size_t N>
  bool FirstSection(const char* tag, const char* const (&comments)[N]) {
    out_.Line(tag);
    for (const char* c : comments) out_.Line(c);
    return true;
  }
  // A comment line that depends on the data ("//DATI PILASTRI AL LIVELLO 3").
  void Comment(const std::string& line) { out_.Line(line); }
  // A section of our own that older readers pass over: written like any other.
  template <size_t N>
  bool OptionalSection(const char* tag, const char* const (&comments)[N]) {
    return Section(tag, comments);
  }

  // `count` rows: the key in "%5d" (and `keyTail` after it), then the fields
  // that `fields(i)` describes for record i.
  template <class Fields>
  void Rows(int count, RowKey key, Fields fields, const char* keyTail = "") {
    NamedRows(count, key, fields, keyTail);
  }
  // Rows whose record name stands in columns 7 to 25 (Name), before the values.
  template <class Fields>
  void NamedRows(int count, RowKey key, Fields fields, const char* keyTail = "") {
    for (int i = 0; i < count; ++i) {
      row_.clear();
      if (key != KeyNone) AppendField(row_, "%5d", key == KeyFromZero ? i : i + 1);
      row_ += keyTail;
      fields(i);
      out_.Line(row_);
    }
  }

  template <class T>
  void Num(const char* format, const T& field, FieldUnit unit = AsStored) {
    AppendField(row_, format, Written(field, unit));
  }
  // A value written as 0 when `shown` is false.
  template <class T>
  void Shown(const char* format, const T& field, bool shown) {
    AppendField(row_, format, shown ? Written(field, AsStored) : 0.0);
  }
  // A value read back into the field only when `taken` is true.
  template <class T>
  void Taken(const char* format, const T& field, bool /*taken*/) {
    Num(format, field);
  }
  // A value read back within [lo, hi].
  template <class T>
  void Clamped(const char* format, const T& field, int64_t /*lo*/, int64_t /*hi*/) {
    Num(format, field);
  }
  // A value read back within [lo, hi] (stored units), said when held.
  template <class T>
  void Held(const char* format, const T& field, int64_t /*lo*/, int64_t /*hi*/, const char* /*name*/ = nullptr,
            FieldUnit unit = AsStored) {
    Num(format, field, unit);
  }
  // A record field a grid edits, read back within the grid's range.
  template <class T>
  void Ranged(const char* format, const T& field, const FieldRange& /*range*/, const char* /*name*/,
              FieldUnit unit = AsStored) {
    Num(format, field, unit);
  }
  template <class T>
  void Word(const char* format, const T& field, const WordCodec& codec) {
    row_ += FormatWord(format, codec.show(field));
  }
  // The record's name in columns 7 to 25.
  template <size_t N>
  void Name(const char (&name)[N]) {
    row_ += FormatWord(" %-19s", SingleLineText(name).c_str());
  }
  // A step that only reading takes (values the file does not carry).
  template <class F>
  void AfterRead(F) {}
  // A section only the writer writes: `write(out)`.
  template <class F>
  void WriteOnly(F write) {
    write(out_);
  }

  bool Failed() const { return false; }
  void SetLevel(int) {}

 private:
  template <class T>
  static double Written(const T& field, FieldUnit unit) {
    const double v = static_cast<double>(field);
    switch (unit) {
      case IndexFrom1: return v + 1;
      case TimesTen: return v * 10;
      case CmOfMm:
      case CmOfMmReal: return WholeCm(static_cast<int32_t>(field));
      case Tenths: return v / 10.0;
      case Hundredths: return v / 100.0;
      case AsStored: break;
    }
    return std::isfinite(v) ? v : 0.0;  // a stored value that is no number is 0
  }
  static std::string FormatWord(const char* format, const char* word);

  TextOut& out_;
  std::string row_;
};

class TextSectionReader {
 public:
  static constexpr bool kReading = true;
  explicit TextSectionReader(TextIn& in) : in_(in) {}

  // Finds the section (forward); false, with the tag noted as skipped, when
  // it is not there, and false once a row has failed.
  template <size_t N>
  bool Section(const char* tag, const char* const (&)[N]) {
    return Find(tag, true);
  }
  template <size_t N>
  bool FirstSection(const char* tag, const char* const (&comments)[N]) {
    return Section(tag, comments);
  }
  void Comment(const std::string&) {}
  // A section of our own: false when it is not there, without naming it.
  template <size_t N>
  bool OptionalSection(const char* tag, const char* const (&)[N]) {
    foundOptional_ = Find(tag, false);
    return foundOptional_;
  }
  // Whether the last optional section was there.
  bool FoundOptional() const { return foundOptional_; }

  template <class Fields>
  void Rows(int count, RowKey key, Fields fields, const char* /*keyTail*/ = "") {
    RowsOf(count, key, false, fields);
  }
  template <class Fields>
  void NamedRows(int count, RowKey key, Fields fields, const char* /*keyTail*/ = "") {
    RowsOf(count, key, true, fields);
  }
  template <class T>
  void Num(const char* format, T& field, FieldUnit unit = AsStored) {
    Read(format, field, unit, true, FieldMin<T>(), FieldMax<T>(), nullptr);
  }
  template <class T>
  void Shown(const char* format, T& field, bool) {
    Read(format, field, AsStored, true, FieldMin<T>(), FieldMax<T>(), nullptr);
  }
  template <class T>
  void Taken(const char* format, T& field, bool taken) {
    Read(format, field, AsStored, taken, FieldMin<T>(), FieldMax<T>(), nullptr);
  }
  // A value held within [lo, hi] (stored units, within the field's type) and
  // said with `name`, the value as the file has it and the value kept.
  template <class T>
  void Held(const char* format, T& field, int64_t lo, int64_t hi, const char* name = nullptr,
            FieldUnit unit = AsStored) {
    Read(format, field, unit, true, std::max(lo, FieldMin<T>()), std::min(hi, FieldMax<T>()), name);
  }
  // A record field a grid edits, held within the grid's range as the
  // readers of the binary files hold it (model/records/field_ranges.h) and
  // said like the values above.
  template <class T>
  void Ranged(const char* format, T& field, const FieldRange& range, const char* name, FieldUnit unit = AsStored) {
    Read(format, field, unit, true, std::max(ReadMin(range), FieldMin<T>()), std::min(ReadMax(range), FieldMax<T>()),
         name, range.min > 0 ? 0 : INT64_MIN);
  }
  template <class T>
  void Clamped(const char* format, T& field, int64_t lo, int64_t hi) {
    int64_t v = 0;
    if (!ReadInt(v)) return;
    field = SaturateTo<T>(std::clamp(v, lo, hi));
    // Said with the others held: the value read and the value kept.
    if (static_cast<int64_t>(field) != v) NoteClamped(nullptr, static_cast<double>(field));
  }
  template <class T>
  void Word(const char*, T& field, const WordCodec& codec) {
    std::string word;
    if (!rowOk_ || !scan_.Word(word)) {
      rowOk_ = false;
      return;
    }
    field = static_cast<T>(codec.parse(word, field));
  }
  template <size_t N>
  void Name(char (&name)[N]) {
    CopyField(name, TakeName().c_str());
  }
  template <class F>
  void AfterRead(F step) {
    if (rowOk_) step();
  }
  template <class F>
  void WriteOnly(F) {}

  // A row was missing, short or keyed outside its table.
  bool Failed() const { return failed_; }
  // The sections the forward search did not find, in order, each with the
  // level of a per-level section (-1 for the others).
  struct Skipped {
    std::string tag;
    int level;
  };
  const std::vector<Skipped>& SkippedSections() const { return skipped_; }
  // The level the next per-level section belongs to (for naming it skipped).
  void SetLevel(int level) { level_ = level; }
  // A value beyond the range of its field, stored at the field's limit:
  // where it stood, what the file said and what was stored, in the file's
  // unit.
  struct ClampedValue {
    std::string tag;
    int level;
    int row;
    std::string field;  // the field's name, empty for none
    std::string read;   // the number as the file has it
    double stored;
  };
  const std::vector<ClampedValue>& ClampedValues() const { return clamped_; }

 private:
  bool Find(const char* tag, bool named);
  bool StartRow(int count, RowKey key, bool named, int& index);

  template <class Fields>
  void RowsOf(int count, RowKey key, bool named, Fields& fields) {
    for (int n = 0; n < count && !failed_; ++n) {
      int index = n;
      if (!StartRow(count, key, named, index)) {
        failed_ = true;
        return;
      }
      fields(index);
      if (!rowOk_) failed_ = true;
    }
  }
  bool ReadInt(int64_t& v);
  bool ReadReal(double& v);
  const std::string& TakeName();
  static bool RealConversion(const char* format);

  template <class T>
  static int64_t FieldMin() {
    if constexpr (std::is_floating_point_v<T>) return INT64_MIN;
    else return std::numeric_limits<T>::min();
  }
  template <class T>
  static int64_t FieldMax() {
    if constexpr (std::is_floating_point_v<T>) return INT64_MAX;
    else return std::numeric_limits<T>::max();
  }

  // Reads a value into `field` in its unit, held within [lo, hi] (stored
  // units; a real field is taken as it is): a value held is noted with the
  // number as written and the value kept, in the file's unit.
  // A value up to `takenUpTo` is taken as read although it lies below lo
  // (within its field's type).
  template <class T>
  void Read(const char* format, T& field, FieldUnit unit, bool taken, int64_t lo, int64_t hi, const char* name,
            int64_t takenUpTo = INT64_MIN) {
    const bool real = unit == CmOfMmReal || unit == Tenths || unit == Hundredths ||
                      (unit == AsStored && RealConversion(format));
    if (real) {
      double x = 0;
      if (!ReadReal(x) || !taken) return;
      const double scale = unit == Hundredths ? 100.0 : unit == AsStored ? 1.0 : 10.0;
      if constexpr (std::is_floating_point_v<T>) {
        field = static_cast<T>(x * scale);
      } else {
        // Rounded in double and held there: nothing here passes the 64 bits.
        const double rounded = x * scale > 0 ? std::trunc(x * scale + 0.5) : std::trunc(x * scale - 0.5);
        const double kept = rounded <= static_cast<double>(takenUpTo)
                                ? std::max(rounded, static_cast<double>(FieldMin<T>()))
                                : std::clamp(rounded, static_cast<double>(lo), static_cast<double>(hi));
        field = static_cast<T>(kept);
        if (kept != rounded) NoteClamped(name, static_cast<double>(field) / scale);
      }
      return;
    }
    int64_t v = 0;
    if (!ReadInt(v) || !taken) return;
    // |v| <= Scan::kIntegerLimit: the unit's x 10 stays within 64 bits.
    switch (unit) {
      case IndexFrom1: v -= 1; break;
      case TimesTen: v /= 10; break;  // toward zero
      case CmOfMm: v *= 10; break;
      default: break;
    }
    if constexpr (std::is_floating_point_v<T>) {
      field = static_cast<T>(v);
    } else {
      const int64_t kept = v <= takenUpTo ? std::max(v, FieldMin<T>()) : std::clamp(v, lo, hi);
      field = static_cast<T>(kept);
      if (kept != v) {
        const double stored = static_cast<double>(field);
        NoteClamped(name, unit == IndexFrom1 ? stored + 1
                          : unit == TimesTen ? stored * 10
                          : unit == CmOfMm   ? stored / 10
                                             : stored);
      }
    }
  }
  void NoteClamped(const char* name, double stored) {
    clamped_.push_back({in_.Section(), level_, in_.Rows(), name ? name : "", std::string(scan_.Token()), stored});
  }

  TextIn& in_;
  bool failed_ = false;
  bool foundOptional_ = false;
  int level_ = -1;
  std::vector<Skipped> skipped_;
  std::vector<ClampedValue> clamped_;
  // The row being read: its line, the values still to scan, its name.
  std::string line_;
  std::string values_;
  std::string name_;
  Scan scan_{std::string_view()};
  bool rowOk_ = true;
};
