// Project files of the twenty versions before 9.20: the header lines, the
// record sizes of every version and the conversion of each older record into
// the current layout. ReadOldDataFile (project_file.h) drives them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct ColumnLineRecord;
struct ColumnRecord;
struct ConcreteClassRecord;
struct DimensionsRecord;
struct FootingTypeRecord;
struct LevelRecord;
struct SectionTypeRecord;
struct SlabFieldRecord;
struct SlabTypeRecord;
struct SlabZoneRecord;
struct SpanDefinition;
struct SpanRecord;
struct BarTypeRecord;

enum { kOldFileVersionCount = 20 };

// The version (0 "PEL2ka" .. 19 "PE2000 VTU_9.10") of a header text, the
// text up to its NUL with the final line feed; -1 for any other text.
int OldFileVersionOf(const std::string& header);
const char* OldFileHeaderLine(int version);

// Sizes in bytes of the records of an older version.
struct OldRecordSizes {
  size_t flags, dimensions, parameters, level, columnLine, spanDefinition, slabZone, section, slabType, concrete,
      barType, footingType, column, span, slabField;
};
OldRecordSizes OldRecordSizesOf(int version);

// The four per-level values that the element conversions of versions up to
// 10 take from the older level.
struct OldLevelValues {
  int16_t t0 = 0, t2 = 0, t4 = 0, t6 = 0;
  int16_t rck[2] = {0, 0};  // the two concrete strengths (versions up to 14)
};

// The conversions: `old` holds one older record of the version's size; the
// current record is filled from it (the caller starts it as the default or
// zero).
// DimensionsRecord of versions 0-10; the two counts of the older common
// section table are returned aside.
void ConvertOldDimensions(int version, const uint8_t* old, DimensionsRecord& d, int& sections, int& reserved);
// ProjectParameters: the global record is replaced (the seismic steps run on it).
void ConvertOldParameters(int version, const uint8_t* old);
void ConvertOldLevel(int version, const uint8_t* old, LevelRecord& r, OldLevelValues& values, bool top);
void ConvertOldConcrete(const uint8_t* old, ConcreteClassRecord& r);
void ConvertOldColumnLine(int version, const uint8_t* old, ColumnLineRecord& r);
void ConvertOldSpanDefinition(int version, const uint8_t* old, SpanDefinition& r);
// False when the vertex count does not fit the older record.
bool ConvertOldSlabZone(int version, const uint8_t* old, SlabZoneRecord& r);
void ConvertOldSection(int version, const uint8_t* old, SectionTypeRecord& r);
void ConvertOldSlabType(int version, const uint8_t* old, SlabTypeRecord& r);
void ConvertOldBarType(int version, const uint8_t* old, BarTypeRecord& r);
// False when the older row count does not fit the record.
bool ConvertOldFootingType(int version, const uint8_t* old, FootingTypeRecord& r);
void ConvertOldColumn(int version, const uint8_t* old, ColumnRecord& r, const OldLevelValues& level);
void ConvertOldBeam(int version, const uint8_t* old, SpanRecord& r, const OldLevelValues& level);
void ConvertOldSlabField(int version, const uint8_t* old, SlabFieldRecord& r, const OldLevelValues& level);
// The shape codes of an older section (versions up to 10).
void ConvertOldSectionShape(int version, SectionTypeRecord& r);
// The name of the "/R" copy of a section: "/R" appended, or put at
// characters 17 and 18 of a longer name.
void OldCopyName(const char* name, char* out /* 20 bytes */);
