// Reading the project files of the twenty versions before 9.20: the blocks of
// each version in their order, every record converted into today's layout
// (old_records.cpp), and what the older files lack completed with defaults.
//
// The whole building part of the file is checked against the bytes that are
// there before anything of the building is replaced, and every stored number
// that indexes a table is checked before it is used: a truncated or damaged
// file fails cleanly.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/file_io.h"
#include "model/files/old_records.h"
#include "model/files/project_file.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/field_ranges.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/records/frame.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"

namespace {

enum { kDrawingOptionBytes = 72, kOldLegacyColumnSections = 5 };

// The counts that size the blocks of an older file.
struct OldCounts {
  int nl = 0, nc = 0, nb = 0, ns = 0, nf = 0, na = 0, ntp = 0;
  int sections = 0, reserved = 0;  // the common section table (versions up to 10)
  int nzt = 0, nzp = 0;            // the two section tables (versions 11 and later)
  int ncls = 0, nlod = 0;          // concretes and user conditions (versions 15 and later)
};

bool CountsValid(const OldCounts& c, const DimensionsRecord& d) {
  for (int n : {c.nl, c.nc, c.nb, c.ns, c.nf, c.na, c.ntp, c.sections, c.reserved, c.nzt, c.nzp, c.ncls, c.nlod})
    if (n < 0) return false;
  if (c.nl < 1) return false;  // every building has its foundation level
  if (c.reserved > c.sections) return false;
  if (d.dnc < 0 || d.dnc > c.nc || d.dnb < 0 || d.dnb > c.nb) return false;
  if (d.dnzt < 0 || d.dnzt > c.nzt || d.dnzp < 0 || d.dnzp > c.nzp) return false;
  return true;
}

// Bytes of the building part (after the parameters) of version v.
uint64_t BuildingPartSize(int v, const OldRecordSizes& s, const OldCounts& c) {
  const uint64_t nl = static_cast<uint64_t>(c.nl);
  uint64_t n = nl * s.level + static_cast<uint64_t>(c.nc) * s.columnLine + static_cast<uint64_t>(c.nb) * s.spanDefinition +
               static_cast<uint64_t>(c.ns) * s.slabZone;
  n += static_cast<uint64_t>(v <= 10 ? c.sections : c.nzt + c.nzp) * s.section;
  n += static_cast<uint64_t>(c.nf) * s.slabType + static_cast<uint64_t>(c.ncls) * s.concrete;
  n += static_cast<uint64_t>(c.na) * s.barType + static_cast<uint64_t>(c.ntp) * s.footingType;
  if (c.nl) {
    n += nl * (sizeof(BarSpecRecord) + sizeof(BeamBarSpecRecord) + (v > 0 ? sizeof(BarSpecRecord) : 0));
    n += v > 5 ? 2 * sizeof(RaftBarSpecRow) : 0;
    n += nl * sizeof(DetailingSpecRecord) * (v > 0 ? 3 : 2);
    n += v > 5 ? 2 * sizeof(RaftDetailingSpecRow) : 0;
    n += nl * (static_cast<uint64_t>(c.nc) * s.column + static_cast<uint64_t>(c.nb) * s.span +
               static_cast<uint64_t>(c.ns) * s.slabField);
  }
  if (v >= 12) n += (v >= 16 ? 10 : 9) * kDrawingOptionBytes + sizeof(DrawingPageSettingsRecord) + sizeof(ReportPageSettingsRecord);
  if (v >= 15) n += static_cast<uint64_t>(c.nlod + 3) * sizeof(LoadConditionRecord);
  if (v == 19) n += kLimitStateCount * sizeof(LimitStateRecord);
  else if (v >= 15) n += 7 * sizeof(LimitStateRecord);
  return n;
}

// The stored numbers that index a table or pick rows of a record, checked
// on the bytes of the file (known to hold the whole building part) before
// anything of the building is replaced: foundation levels of the column lines
// (versions up to 5 build their footings from them), vertex counts of the
// slab zones, row counts of the footing types of versions 6-9, and the
// section types of every column and beam.
bool StoredNumbersValid(const ByteReader& in, int v, const OldRecordSizes& s, const OldCounts& c) {
  const uint8_t* p = in.Data() + in.Position();
  auto at16 = [&p](size_t o) {
    int16_t x;
    std::memcpy(&x, p + o, 2);
    return static_cast<int>(x);
  };
  auto skip = [&p](uint64_t n) { p += n; };
  skip(static_cast<uint64_t>(c.nl) * s.level);
  for (int i = 0; i < c.nc; ++i, skip(s.columnLine))
    if (v <= 5 && (at16(10) < 0 || at16(10) >= c.nl)) return false;
  skip(static_cast<uint64_t>(c.nb) * s.spanDefinition);
  const int maxVertices = v <= 15 ? 10 : kMaxSlabZoneVertices;
  for (int i = 0; i < c.ns; ++i, skip(s.slabZone)) {
    const int nv = at16(v <= 9 ? 42 : 66);
    if (nv < 0 || nv > maxVertices) return false;
  }
  skip(static_cast<uint64_t>(v <= 10 ? c.sections : c.nzt + c.nzp) * s.section);
  skip(static_cast<uint64_t>(c.nf) * s.slabType + static_cast<uint64_t>(c.ncls) * s.concrete +
       static_cast<uint64_t>(c.na) * s.barType);
  for (int i = 0; i < c.ntp; ++i, skip(s.footingType))
    if (v >= 6 && v <= 9 && (at16(24) < 0 || at16(24) > 32)) return false;
  if (c.nl == 0) return true;
  const uint64_t nl = static_cast<uint64_t>(c.nl);
  skip(nl * (sizeof(BarSpecRecord) + sizeof(BeamBarSpecRecord) + (v > 0 ? sizeof(BarSpecRecord) : 0)));
  skip(v > 5 ? 2 * sizeof(RaftBarSpecRow) : 0);
  skip(nl * sizeof(DetailingSpecRecord) * (v > 0 ? 3 : 2));
  skip(v > 5 ? 2 * sizeof(RaftDetailingSpecRow) : 0);
  const int beamSections = v <= 10 ? c.sections : c.nzt, columnSections = v <= 10 ? c.sections : c.nzp;
  for (int l = 0; l < c.nl; ++l) {
    for (int i = 0; i < c.nc; ++i, skip(s.column))
      if (at16(0) < 0 || at16(0) > columnSections) return false;
    for (int i = 0; i < c.nb; ++i, skip(s.span))
      if (at16(0) < 0 || at16(0) > beamSections) return false;
    skip(static_cast<uint64_t>(c.ns) * s.slabField);
  }
  return true;
}

// Reads one older record into a zeroed buffer of its size.
bool ReadOld(ByteReader& in, std::vector<uint8_t>& buffer, size_t size) {
  buffer.assign(size, 0);
  return in.Read(buffer.data(), size, 1);
}

// The concrete table from the two strengths of every level (versions up to
// 14): the distinct values in order, each level pointing at its own.
void RebuildConcretes(const std::vector<OldLevelValues>& levels) {
  std::vector<int> values;
  auto indexOf = [&values](int rck) {
    auto it = std::find(values.begin(), values.end(), rck);
    if (it != values.end()) return static_cast<int>(it - values.begin());
    values.push_back(rck);
    return static_cast<int>(values.size()) - 1;
  };
  for (size_t l = 0; l < levels.size(); ++l) {
    LevelTable[static_cast<int>(l)].clsPil = static_cast<int16_t>(indexOf(levels[l].rck[0]));
    LevelTable[static_cast<int>(l)].clsTrv = static_cast<int16_t>(indexOf(levels[l].rck[1]));
  }
  for (size_t i = 0; i < values.size(); ++i) {
    ConcreteClassRecord& r = ConcreteClassTable[static_cast<int>(i)];
    r = ConcreteClassRecord();
    std::snprintf(r.nome, sizeof r.nome, "Rck%d", values[i]);
    r.rck = values[i];
    ComputeConcreteProperties(r);
  }
  Dimensions.ncls = static_cast<int16_t>(values.size());
}

// Splits the common section table of versions up to 10 into the beam and the
// column tables; every beam and column is renumbered. False when an element
// names a section outside the table.
bool SplitCommonSections(const std::vector<SectionTypeRecord>& common, int reserved) {
  DimensionsRecord& d = Dimensions;
  const int count = static_cast<int>(common.size());
  const int usable = count - reserved;
  std::vector<char> byBeam(static_cast<size_t>(count), 0), byColumn(static_cast<size_t>(count), 0);
  for (int l = 0; l < d.nl; ++l) {
    for (int i = 0; i < d.nb; ++i) {
      const int s = LevelSpanTable.At(l, i).sezione;
      if (s < 0 || s > count) return false;
      if (s > 0) byBeam[static_cast<size_t>(s - 1)] = 1;
    }
    for (int i = 0; i < d.nc; ++i) {
      const int s = LevelColumnTable.At(l, i).sezione;
      if (s < 0 || s > count) return false;
      if (s > 0) byColumn[static_cast<size_t>(s - 1)] = 1;
    }
  }
  std::vector<int16_t> beamNumber(static_cast<size_t>(count), 0), columnNumber(static_cast<size_t>(count), 0);
  int nzt = 0, nzp = 0;
  for (int i = 0; i < usable; ++i) {
    if (byBeam[static_cast<size_t>(i)]) {
      BeamSectionTable[nzt] = common[static_cast<size_t>(i)];
      beamNumber[static_cast<size_t>(i)] = static_cast<int16_t>(++nzt);
    }
    if (byColumn[static_cast<size_t>(i)]) {
      ColumnSectionTable[nzp] = common[static_cast<size_t>(i)];
      columnNumber[static_cast<size_t>(i)] = static_cast<int16_t>(++nzp);
    }
  }
  for (int l = 0; l < d.nl; ++l) {
    for (int i = 0; i < d.nb; ++i) {
      int16_t& s = LevelSpanTable.At(l, i).sezione;
      if (s > 0) s = beamNumber[static_cast<size_t>(s - 1)];
    }
    for (int i = 0; i < d.nc; ++i) {
      int16_t& s = LevelColumnTable.At(l, i).sezione;
      if (s > 0) s = columnNumber[static_cast<size_t>(s - 1)];
    }
  }
  d.nzt = static_cast<int16_t>(nzt);
  d.nzp = static_cast<int16_t>(nzp);
  d.dnzt = d.dnzp = 0;
  return true;
}

// Footing types of versions up to 5, made from the columns at the foundation
// level of every column line. False when a line names a level or a column
// section outside its table.
bool BuildFootingTypesFromColumns() {
  DimensionsRecord& d = Dimensions;
  int count = 0;
  for (int j = 0; j < d.nc; ++j) {
    ColumnLineRecord& line = ColumnLineTable[j];
    const int lf = line.lf;
    if (lf < 0 || lf >= d.nl) return false;
    const ColumnRecord& column = LevelColumnTable.At(lf, j);
    line.plinto = 0;
    if (column.sezione < 0 || column.sezione > d.nzp) return false;
    if (column.sezione == 0) continue;
    const SectionTypeRecord& section = ColumnSectionTable[column.sezione - 1];
    int32_t ht;
    std::memcpy(&ht, reinterpret_cast<const uint8_t*>(&line) + 56, 4);
    const LevelRecord& level = LevelTable[lf];
    int found = 0;
    for (int t = 0; t < count && !found; ++t) {
      const FootingTypeRecord& f = FootingTypeTable[t];
      if (f.b1 == section.b && f.b2 == section.h && f.ht == ht && f.kw == level.kw && f.td == level.tdw)
        found = t + 1;
    }
    if (!found && section.b != 0 && section.h != 0 && ht != 0) {
      FootingTypeRecord& f = FootingTypeTable[count];
      f = FootingTypeRecord();
      std::snprintf(f.nome, sizeof f.nome, "Plinto %d", count + 1);
      f.b1 = section.b;
      f.b2 = section.h;
      f.ht = ht;
      f.kw = level.kw;
      f.td = level.tdw;
      ComputeFootingTypeProperties(f);
      found = ++count;
    }
    line.plinto = static_cast<int16_t>(found);
  }
  d.ntpln = static_cast<int16_t>(count);
  return true;
}

// The "/R" copies of the beam sections of shape 2 or 3 (versions up to 4).
void AppendReversedBeamSections() {
  DimensionsRecord& d = Dimensions;
  const int n = d.nzt;
  for (int i = 0; i < n; ++i) {
    const SectionTypeRecord& s = BeamSectionTable[i];
    if (s.forma != 2 && s.forma != 3) continue;
    SectionTypeRecord copy = s;
    OldCopyName(s.nome, copy.nome);
    copy.forma = static_cast<int16_t>(s.forma == 2 ? 7 : 8);
    BeamSectionTable[d.nzt] = copy;
    ++d.nzt;
  }
}

void SetLargeSectionFlags(bool clear) {
  for (RecordTable<SectionTypeRecord>* table : {&BeamSectionTable, &ColumnSectionTable}) {
    const int n = table == &BeamSectionTable ? Dimensions.nzt : Dimensions.nzp;
    for (int i = 0; i < n; ++i) {
      SectionTypeRecord& s = (*table)[i];
      if (s.b > 50 && s.h > 50) s.inDesign = static_cast<int16_t>((s.inDesign & ~0xFF) | 1);
      else if (clear) s.inDesign = static_cast<int16_t>(s.inDesign & ~0xFF);
    }
  }
}

// The body after the three leading records; the building tables are
// allocated from the counts already in Dimensions (with room for what the
// conversions add).
int ReadOldBody(cEdificio* building, ByteReader& in, int v, const OldRecordSizes& s, const OldCounts& c) {
  DimensionsRecord& d = Dimensions;
  std::vector<uint8_t> old;

  // Room for what is appended after reading: the two new bar types, the "/R"
  // copies, the footing types made from the columns, the derived concretes
  // and the six replacement load conditions.
  d.na = static_cast<int16_t>(c.na + 2);
  d.nzt = static_cast<int16_t>(v <= 10 ? 2 * c.sections : c.nzt);
  d.nzp = static_cast<int16_t>(v <= 10 ? c.sections : c.nzp);
  d.ntpln = static_cast<int16_t>(v <= 5 ? std::max(c.ntp, c.nc) : c.ntp);
  d.ncls = static_cast<int16_t>(v <= 14 ? std::max(2 * c.nl, 1) : c.ncls);
  d.nlod = static_cast<int16_t>(v <= 14 ? 3 : c.nlod);
  if (!building->AllocateTables()) return 0;
  d.na = static_cast<int16_t>(c.na);
  d.nzt = static_cast<int16_t>(v <= 10 ? 0 : c.nzt);
  d.nzp = static_cast<int16_t>(v <= 10 ? 0 : c.nzp);
  d.ntpln = static_cast<int16_t>(c.ntp);
  if (v <= 14) SetLimitStateDefaults();

  // Levels, column lines, span definitions, slab zones.
  std::vector<OldLevelValues> levels(static_cast<size_t>(c.nl));
  for (int l = 0; l < c.nl; ++l) {
    if (!ReadOld(in, old, s.level)) return 0;
    LevelTable[l] = LevelRecord();
    ConvertOldLevel(v, old.data(), LevelTable[l], levels[static_cast<size_t>(l)], l == c.nl - 1);
  }
  for (int i = 0; i < c.nc; ++i) {
    if (!ReadOld(in, old, s.columnLine)) return 0;
    ColumnLineTable[i] = ColumnLineRecord();
    ConvertOldColumnLine(v, old.data(), ColumnLineTable[i]);
  }
  for (int i = 0; i < c.nb; ++i) {
    if (!ReadOld(in, old, s.spanDefinition)) return 0;
    SpanDefinitionTable[i] = SpanDefinition();
    ConvertOldSpanDefinition(v, old.data(), SpanDefinitionTable[i]);
  }
  for (int i = 0; i < c.ns; ++i) {
    if (!ReadOld(in, old, s.slabZone)) return 0;
    SlabZoneTable[i] = SlabZoneRecord();
    if (!ConvertOldSlabZone(v, old.data(), SlabZoneTable[i])) return 0;
  }
  // Section types.
  std::vector<SectionTypeRecord> common;
  if (v <= 10) {
    common.assign(static_cast<size_t>(c.sections), SectionTypeRecord());
    for (SectionTypeRecord& r : common) {
      if (!ReadOld(in, old, s.section)) return 0;
      ConvertOldSection(v, old.data(), r);
      if (v == 10 && r.b > 50 && r.h > 50) r.inDesign = static_cast<int16_t>((r.inDesign & ~0xFF) | 1);
    }
    d.nzpx = kOldLegacyColumnSections;
    d.reserved26 = 0;
  } else {
    for (int i = 0; i < c.nzt + c.nzp; ++i) {
      if (!ReadOld(in, old, s.section)) return 0;
      const bool beam = i < c.nzt;
      SectionTypeRecord& r = beam ? BeamSectionTable[i] : ColumnSectionTable[i - c.nzt];
      r = SectionTypeRecord();
      ConvertOldSection(v, old.data(), r);
      if (beam && v <= 15) r.ap = 0;
    }
    if (v <= 17) SetLargeSectionFlags(false);
  }
  // Slab types, concretes, bar types, footing types.
  for (int i = 0; i < c.nf; ++i) {
    if (!ReadOld(in, old, s.slabType)) return 0;
    SlabTypeTable[i] = SlabTypeRecord();
    ConvertOldSlabType(v, old.data(), SlabTypeTable[i]);
  }
  if (v >= 15) {
    for (int i = 0; i < c.ncls; ++i) {
      if (!ReadOld(in, old, s.concrete)) return 0;
      ConcreteClassRecord& r = ConcreteClassTable[i];
      r = ConcreteClassRecord();
      if (v == 19) std::memcpy(&r, old.data(), sizeof r);
      else ConvertOldConcrete(old.data(), r);
    }
    d.ncls = static_cast<int16_t>(c.ncls);
  } else {
    RebuildConcretes(levels);
  }
  for (int i = 0; i < c.na; ++i) {
    if (!ReadOld(in, old, s.barType)) return 0;
    BarTypeTable[i] = BarTypeRecord();
    ConvertOldBarType(v, old.data(), BarTypeTable[i]);
  }
  for (int i = 0; i < c.ntp; ++i) {
    if (!ReadOld(in, old, s.footingType)) return 0;
    FootingTypeTable[i] = FootingTypeRecord();
    if (!ConvertOldFootingType(v, old.data(), FootingTypeTable[i])) return 0;
  }
  // Every column line stands on a footing type of the table, or none.
  if (v <= 18)
    for (int i = 0; i < c.nc; ++i) {
      int16_t& p = ColumnLineTable[i].plinto;
      p = static_cast<int16_t>(std::min<int>(std::max<int>(p, 0), c.ntp));
    }

  // The per-level blocks.
  if (c.nl) {
    const int nl = c.nl;
    if (!in.Read(ColumnSpecTable.bars.data(), sizeof(BarSpecRecord), static_cast<size_t>(nl)) ||
        !in.Read(BeamSpecTable.bars.data(), sizeof(BeamBarSpecRecord), static_cast<size_t>(nl)))
      return 0;
    if (v > 0) {
      if (!in.Read(WallSpecTable.bars.data(), sizeof(BarSpecRecord), static_cast<size_t>(nl))) return 0;
    } else {
      for (int l = 0; l < nl; ++l) WallSpecTable.bars[l] = kDefaultWallBarSpec;
    }
    if (v > 5) {
      if (!in.Read(RaftSpecTable.bars, sizeof(RaftBarSpecRow), 2)) return 0;
    } else {
      for (RaftBarSpecRow& row : RaftSpecTable.bars) {
        row = kDefaultRaftBarSpec;
        row.tl = static_cast<int16_t>(std::min<int>(row.tl, std::max(c.na - 1, 0)));
      }
    }
    if (!in.Read(ColumnSpecTable.detailing.data(), sizeof(DetailingSpecRecord), static_cast<size_t>(nl)) ||
        !in.Read(BeamSpecTable.detailing.data(), sizeof(DetailingSpecRecord), static_cast<size_t>(nl)))
      return 0;
    if (v > 0) {
      if (!in.Read(WallSpecTable.detailing.data(), sizeof(DetailingSpecRecord), static_cast<size_t>(nl))) return 0;
    } else {
      for (int l = 0; l < nl; ++l) WallSpecTable.detailing[l] = kDefaultWallDetailingSpec;
    }
    if (v > 5) {
      if (!in.Read(RaftSpecTable.detailing, sizeof(RaftDetailingSpecRow), 2)) return 0;
    } else {
      for (RaftDetailingSpecRow& row : RaftSpecTable.detailing) row = kDefaultRaftDetailingSpec;
    }
    for (int l = 0; l < nl; ++l) {
      const OldLevelValues& t = levels[static_cast<size_t>(l)];
      for (int i = 0; i < c.nc; ++i) {
        if (!ReadOld(in, old, s.column)) return 0;
        LevelColumnTable.At(l, i) = ColumnRecord();
        ConvertOldColumn(v, old.data(), LevelColumnTable.At(l, i), t);
      }
      for (int i = 0; i < c.nb; ++i) {
        if (!ReadOld(in, old, s.span)) return 0;
        LevelSpanTable.At(l, i) = SpanRecord();
        ConvertOldBeam(v, old.data(), LevelSpanTable.At(l, i), t);
      }
      for (int i = 0; i < c.ns; ++i) {
        if (!ReadOld(in, old, s.slabField)) return 0;
        LevelSlabFieldTable.At(l, i) = SlabFieldRecord();
        ConvertOldSlabField(v, old.data(), LevelSlabFieldTable.At(l, i), t);
      }
    }
  }
  if (v <= 10 && !SplitCommonSections(common, c.reserved)) return 0;
  if (v >= 11) {
    // A beam or column names a section type of its table, or none.
    for (int l = 0; l < c.nl; ++l) {
      for (int i = 0; i < c.nb; ++i)
        if (LevelSpanTable.At(l, i).sezione < 0 || LevelSpanTable.At(l, i).sezione > c.nzt) return 0;
      for (int i = 0; i < c.nc; ++i)
        if (LevelColumnTable.At(l, i).sezione < 0 || LevelColumnTable.At(l, i).sezione > c.nzp) return 0;
    }
  }
  if (v <= 14) SetLargeSectionFlags(true);
  if (v <= 17)
    for (int l = c.nl - 1; l >= 1; --l)
      for (int i = 0; i < c.nb; ++i) {
        SpanRecord& beam = LevelSpanTable.At(l, i);
        const bool flag = beam.pan == 0 && l != SpanDefinitionTable[i].lf;
        beam.vs = static_cast<int16_t>((beam.vs & ~0xFF) | (flag ? 1 : 0));
      }

  // Drawing settings.
  if (v >= 12) {
    const int n = v >= 16 ? 10 : 9;
    if (!in.Read(&DrawingOptionsTable, kDrawingOptionBytes, static_cast<size_t>(n)) ||
        !in.Read(&DrawingPageSettings, sizeof DrawingPageSettings, 1) ||
        !in.Read(&ReportPageSettings, sizeof ReportPageSettings, 1))
      return 0;
    if (n == 9)
      std::memcpy(reinterpret_cast<uint8_t*>(&DrawingOptionsTable) + 9 * kDrawingOptionBytes,
                  reinterpret_cast<const uint8_t*>(&kDefaultDrawingOptionsTable) + 9 * kDrawingOptionBytes,
                  kDrawingOptionBytes);
  } else {
    std::memcpy(&DrawingOptionsTable, &kDefaultDrawingOptionsTable, 10 * kDrawingOptionBytes);
    DrawingPageSettings = kDefaultDrawingPageSettings;
    ReportPageSettings = kDefaultReportPageSettings;
  }
  if (v <= 17)
    for (size_t o : {14, 16, 18}) std::memset(reinterpret_cast<uint8_t*>(&DrawingPageSettings) + o, 0, 2);

  // Load conditions and limit states.
  if (v >= 15) {
    if (!in.Read(LoadConditionTable.data(), sizeof(LoadConditionRecord), static_cast<size_t>(c.nlod + 3))) return 0;
    for (int i = 0; i < c.nlod; ++i) LoadConditionTable[i].cat = static_cast<int16_t>(MapOldLoadCategory(i));
    LoadConditionTable[c.nlod].cat = LoadCategorySeismic;
    LoadConditionTable[c.nlod + 1].cat = LoadCategoryNonlinearSeismic;
    LoadConditionTable[c.nlod + 2].cat = LoadCategoryNonlinearNonSeismic;
    if (v == 19) {
      if (!in.Read(LimitStateTable.data(), sizeof(LimitStateRecord), kLimitStateCount)) return 0;
      const LimitStateRecord* defaults = DefaultLimitStates(ProjectParameters.designCode);
      for (int i = 0; i < 3; ++i) LimitStateTable[i].concreteTensionFactor = defaults[i].concreteTensionFactor;
    } else {
      if (!in.Has(7 * sizeof(LimitStateRecord))) return 0;
      in.Seek(in.Position() + 7 * sizeof(LimitStateRecord));
      SetLimitStateDefaults();
    }
  } else {
    d.nlod = 3;
    for (int i = 0; i < 3; ++i) {
      LoadConditionTable[i] = kDefaultLoadConditions[i];
      LoadConditionTable[i].u = 1;
      LoadConditionTable[3 + i] = kDefaultLoadConditions[LoadCategorySeismic + i];
    }
    for (int l = 0; l < c.nl; ++l) {
      for (int i = 0; i < c.nc; ++i) LevelColumnTable.At(l, i).idv = 3;
      for (int i = 0; i < c.nb; ++i) LevelSpanTable.At(l, i).idv = 3;
      for (int i = 0; i < c.ns; ++i) LevelSlabFieldTable.At(l, i).idv = 3;
    }
    SetLimitStateDefaults();
  }

  // The shape codes of the older sections, and the footing types of the
  // files that had none.
  if (v <= 4) AppendReversedBeamSections();
  if (v <= 10) {
    for (int i = 0; i < d.nzt; ++i) ConvertOldSectionShape(v, BeamSectionTable[i]);
    for (int i = 0; i < d.nzp; ++i) ConvertOldSectionShape(v, ColumnSectionTable[i]);
  }
  if (v <= 5 && !BuildFootingTypesFromColumns()) return 0;

  // The two steels of today's codes.
  for (const char* name : {"B450A", "B450C"})
    for (const BarTypeRecord& r : kDefaultBarTypes)
      if (std::strcmp(r.nome, name) == 0) BarTypeTable[d.na++] = r;
  return 1;
}

}  // namespace

int ReadOldDataFile(cEdificio* building, ByteReader& in, const std::string& header) {
  const int v = OldFileVersionOf(header);
  if (v < 0 || !building) return 0;
  const OldRecordSizes s = OldRecordSizesOf(v);

  // The three leading records into copies.
  uint8_t flagBytes[32] = {};
  std::vector<uint8_t> dimBytes(s.dimensions), paramBytes(s.parameters);
  if (!in.Read(flagBytes, s.flags) || !in.Read(dimBytes.data(), s.dimensions) ||
      !in.Read(paramBytes.data(), s.parameters))
    return 0;

  ProjectStateFlagsRecord flags = ProjectStateFlagsRecord();
  uint8_t* f = flags.flag;
  if (v <= 5) {
    std::memcpy(f, flagBytes, 4);
    std::memcpy(f + FlagBeamsDesigned, flagBytes + 4, 3);
  } else if (v <= 7) {
    std::memcpy(f, flagBytes, 4);
    std::memcpy(f + FlagBeamsDesigned, flagBytes + 4, 4);
  } else if (v <= 9) {
    std::memcpy(f, flagBytes, 5);
    std::memcpy(f + FlagBeamsDesigned, flagBytes + 5, 4);
  } else {
    std::memcpy(&flags, flagBytes, sizeof flags);
  }
  if (v <= 18) f[FlagElastic] = f[FlagShakedownUL] = f[FlagPushoverCurves] = 0;

  DimensionsRecord dims = kDefaultDimensions;
  OldCounts c;
  if (v <= 10) {
    ConvertOldDimensions(v, dimBytes.data(), dims, c.sections, c.reserved);
  } else {
    std::memcpy(&dims, dimBytes.data(), sizeof dims);
    c.nzt = dims.nzt;
    c.nzp = dims.nzp;
  }
  c.nl = dims.nl;
  c.nc = dims.nc;
  c.nb = dims.nb;
  c.ns = dims.ns;
  c.nf = dims.nf;
  c.na = dims.na;
  c.ntp = dims.ntpln;
  c.ncls = v >= 15 ? dims.ncls : 0;
  c.nlod = v >= 15 ? dims.nlod : 0;
  if (!CountsValid(c, dims) || !in.Has(BuildingPartSize(v, s, c)) || !StoredNumbersValid(in, v, s, c)) return 0;
  // The 1996 seismic intensity of versions 0-7 picks the zone from a table.
  if (v <= 7) {
    int16_t intensity;
    std::memcpy(&intensity, paramBytes.data() + 4, 2);
    if (intensity < 0) return 0;
  }

  // The file holds the whole building part: the building is replaced.
  ProjectStateFlags = flags;
  Dimensions = dims;
  ConvertOldParameters(v, paramBytes.data());
  ProjectParametersRecord& p = ProjectParameters;
  p.pushoverYieldRotationLimit = p.pushoverShearLimit = p.pushoverJointLimit = 0;
  p.jointTensionFactor = 30;
  p.jointCompressionFactor = 50;
  p.shearDeformation = p.axialDeformation = p.torsionalDeformation = p.nodeOffsets = p.finiteNodeSize = 1;

  if (!ReadOldBody(building, in, v, s, c)) return 0;
  // Converted as it is read (two bar types added, the derived data
  // dropped): its save writes the current version.
  NoteBuildingChangedOnOpening();
  // As the current reader: what opens saves as it reopens.
  HoldSectionsAsRead();
  RestoreLimitStateFactorsAsRead();
  HoldRecordRangesAsRead();
  HoldProjectParametersAsRead();
  HoldRecordFieldsAsRead();

  if (v == 19) {
    ProjectStateFlags.flag[FlagElastic] = 0;
    ProjectStateFlags.flag[FlagPushover] = 0;
    ProjectStateFlags.flag[FlagPushoverCurves] = 0;
    if (building->ReadResults(header)) {
      Dimensions.beamReinfLevels = static_cast<int16_t>(BeamReinfTable.Levels());
      return 1;
    }
  }
  InvalidateModel();
  FreeFrameTable();
  FreeReinforcementTables();
  Dimensions.beamReinfLevels = static_cast<int16_t>(BeamReinfTable.Levels());
  return 1;
}
