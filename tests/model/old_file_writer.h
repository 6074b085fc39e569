// Lays out a project file of an older version byte by byte from the record
// sizes and count offsets of that version, so the tests can make the files
// the older programs wrote.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/files/old_records.h"
#include "model/records/settings.h"

namespace oldfile {

using Bytes = std::vector<uint8_t>;

// Writes in the byte order of the machine running the tests and keeps only the low 16 bits of v.
// memcpy allows any offset, odd ones included. Nothing checks the bounds: o + 2 must not exceed
// the size of b.
inline void Set16(Bytes& b, size_t o, int v) {
  const int16_t s = static_cast<int16_t>(v);
  std::memcpy(b.data() + o, &s, 2);
}
inline void Set32(Bytes& b, size_t o, int32_t v) { std::memcpy(b.data() + o, &v, 4); }
// The terminating NUL is not copied; the zeros of a blank record end the text. A text longer than
// its field runs into the next one.
inline void SetText(Bytes& b, size_t o, const char* text) { std::memcpy(b.data() + o, text, std::strlen(text)); }

// A test fills the vectors with blank records of the right size, sets single fields by offset, and
// calls Build for the whole file.
struct OldFile {
  explicit OldFile(int version) : v(version), s(OldRecordSizesOf(version)) {
    flags.assign(s.flags, 0);
    dims.assign(s.dimensions, 0);
    params.assign(s.parameters, 0);
  }

  Bytes Level() const { return Bytes(s.level, 0); }
  Bytes Line() const { return Bytes(s.columnLine, 0); }
  Bytes SpanDef() const { return Bytes(s.spanDefinition, 0); }
  Bytes Zone() const { return Bytes(s.slabZone, 0); }
  Bytes Section() const { return Bytes(s.section, 0); }
  Bytes SlabType() const { return Bytes(s.slabType, 0); }
  Bytes Concrete() const { return Bytes(s.concrete, 0); }
  Bytes Bar() const { return Bytes(s.barType, 0); }
  Bytes Footing() const { return Bytes(s.footingType, 0); }
  Bytes Column() const { return Bytes(s.column, 0); }
  Bytes Beam() const { return Bytes(s.span, 0); }
  Bytes Field() const { return Bytes(s.slabField, 0); }

  // Offsets of the counts in the older DimensionsRecord.
  void PutCounts(Bytes& d) const {
    // The counts come from the vectors, so they agree with the records written. Only reserved and
    // nlod are set by hand.
    const int nl = static_cast<int>(levels.size()), nc = static_cast<int>(lines.size());
    const int nb = static_cast<int>(spanDefs.size()), ns = static_cast<int>(zones.size());
    const int nsec = static_cast<int>(sections.size()), nf = static_cast<int>(slabTypes.size());
    const int na = static_cast<int>(bars.size()), ntp = static_cast<int>(footings.size());
    if (v <= 9) {
      Set16(d, 20, nl), Set16(d, 10, nc), Set16(d, 14, nb), Set16(d, 18, ns), Set16(d, 8, nf), Set16(d, 32, na);
      Set16(d, 50, ntp), Set16(d, 4, nsec), Set16(d, 6, reserved);
      return;
    }
    Set16(d, 0, nl), Set16(d, 8, nc), Set16(d, 12, nb), Set16(d, 28, nf), Set16(d, 30, ns), Set16(d, 32, na);
    Set16(d, 36, ntp);
    // Version 10 shares the offsets above with the later ones but keeps the section count at 4 and
    // the reserved count at 6, where versions from 11 on have the concretes and nlod.
    if (v == 10) {
      Set16(d, 4, nsec), Set16(d, 6, reserved);
    } else {
      Set16(d, 4, static_cast<int>(concretes.size())), Set16(d, 6, nlod);
      Set16(d, 16, nsec), Set16(d, 20, static_cast<int>(columnSections.size()));
    }
  }

  Bytes Build() const {
    // The header block is always 58 bytes, and its zeros supply the NUL after the header line.
    Bytes out(58, 0);
    std::memcpy(out.data(), OldFileHeaderLine(v), std::strlen(OldFileHeaderLine(v)));
    // A header line of 16 characters has its NUL at 16, so the tail fills bytes 17 to 57 and
    // anything longer is cut.
    for (size_t k = 0; k < headerTail.size() && 1 + std::strlen(OldFileHeaderLine(v)) + k < 58; ++k)
      out[1 + std::strlen(OldFileHeaderLine(v)) + k] = headerTail[k];
    auto add = [&out](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
    auto addAll = [&add](const std::vector<Bytes>& list) {
      for (const Bytes& b : list) add(b);
    };
    auto zeros = [&add](size_t n) { add(Bytes(n, 0)); };
    // The counts go into a copy and overwrite what a test put at their offsets; other values set
    // in dims reach the file.
    Bytes d = dims;
    PutCounts(d);
    add(flags), add(d), add(params);
    addAll(levels), addAll(lines), addAll(spanDefs), addAll(zones), addAll(sections), addAll(columnSections);
    addAll(slabTypes), addAll(concretes), addAll(bars), addAll(footings);
    const size_t nl = levels.size();
    if (nl) {
      // For two levels in version 6 this is 32 + 40 + 32 + 32 = 136 zero bytes, and the next line
      // adds 192 + 24 = 216.
      zeros(16 * nl + 20 * nl + (v > 0 ? 16 * nl : 0) + (v > 5 ? 32 : 0));
      zeros(32 * nl * (v > 0 ? 3 : 2) + (v > 5 ? 24 : 0));
      for (size_t l = 0; l < nl; ++l) {
        // A column or beam the test did not supply is written as a blank record, since each level
        // must hold one for every line and span counted.
        for (size_t i = 0; i < lines.size(); ++i) add(l < columns.size() && i < columns[l].size() ? columns[l][i] : Column());
        for (size_t i = 0; i < spanDefs.size(); ++i) add(l < beams.size() && i < beams[l].size() ? beams[l][i] : Beam());
        for (size_t i = 0; i < zones.size(); ++i) add(Field());
      }
    }
    if (v >= 12) {
      // The drawing options as the program writes them (its defaults, within
      // the ranges of their window), then the page settings.
      const auto* options = reinterpret_cast<const uint8_t*>(&kDefaultDrawingOptionsTable);
      add(Bytes(options, options + (v >= 16 ? 10 : 9) * 72));
      zeros(48);
    }
    if (v >= 15) {
      // The three fixed conditions follow the user ones, so nlod = 1 writes four records; those
      // not supplied are 46 zero bytes.
      for (int i = 0; i < nlod + 3; ++i) add(i < static_cast<int>(conditions.size()) ? conditions[i] : Bytes(46, 0));
      zeros((v == 19 ? 9 : 7) * 106);
    }
    add(tail);
    return out;
  }

  int v;
  OldRecordSizes s;
  Bytes flags, dims, params;
  std::vector<Bytes> levels, lines, spanDefs, zones, sections, columnSections, slabTypes, concretes, bars, footings;
  std::vector<std::vector<Bytes>> columns, beams;  // [level][line or span]
  std::vector<Bytes> conditions;                  // versions 15 and later
  // Written only up to version 10.
  int reserved = 0;
  int nlod = 0;
  Bytes headerTail;  // bytes after the NUL of the header line
  Bytes tail;        // bytes after the building part
};

}  // namespace oldfile
