// Levels, column lines, columns, spans, beams, slab zones, slab fields and
// frames: the byte images of the compiled-in defaults and templates, and the
// initialisers that build them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/records/column.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/support/record_bytes.h"

namespace {

// A little-endian integer field of an expected record image.
struct Field {
  // Counted in bytes from the start of the record. Image does not check it, so offset + width must
  // stay within the record's size or the write runs past the vector.
  size_t offset;
  int width;  // bytes: 2 or 4
  int64_t value;
};

// The image of a record of n bytes that is zero except the given fields and
// the given text at offset 0.
std::vector<uint8_t> Image(size_t n, std::vector<Field> fields, const std::string& text = "") {
  // Starting from zeros makes each comparison cover the bytes no field names: a stray value in a
  // gap or a reserved area fails the test.
  std::vector<uint8_t> bytes(n, 0);
  // Copies the characters without a terminator; the zero fill supplies it.
  std::memcpy(bytes.data(), text.data(), text.size());
  // Low byte first, whatever the sign: 3000 (0x0BB8) in 4 bytes gives B8 0B 00 00, and -5 in 2
  // bytes gives FB FF.
  for (const Field& f : fields)
    for (int b = 0; b < f.width; ++b) bytes[f.offset + b] = static_cast<uint8_t>((f.value >> (8 * b)) & 0xFF);
  return bytes;
}

// A record full of garbage, to show that an initialiser clears every byte.
template <class R>
R Dirty() {
  R r;
  // 0xAB is not zero, so a byte the initialiser skips differs from the zero the image expects
  // there.
  std::memset(static_cast<void*>(&r), 0xAB, sizeof r);
  return r;
}

}  // namespace

TEST(RecordsPlanLevels, DefaultsAndTemplate) {
  EXPECT_EQ(LoadResString(9061), "Fondazione");
  EXPECT_EQ(LoadResString(9062), "Nuovo livello");

  const auto foundation = Image(524, {{26, 2, 80}, {28, 2, 60}, {30, 2, 63}}, "Fondazione");
  // A storey differs from the foundation in its name and in the four bytes at 60, the field
  // InitLevelRecord fills from its third argument.
  const auto storey = Image(524, {{26, 2, 80}, {28, 2, 60}, {30, 2, 63}, {60, 4, 3000}}, "Nuovo livello");
  EXPECT_EQ(RecordBytes(DefaultLevelRecord(0)), foundation);
  EXPECT_EQ(RecordBytes(DefaultLevelRecord(1)), storey);
  EXPECT_EQ(RecordBytes(DefaultLevelRecord(2)), storey);  // beyond the two entries: a storey
  EXPECT_EQ(kDefaultLevelCount, 2);

  // The initial template has neither name nor the values at 26 and 28; only the 63 at 30 remains,
  // exactly what ClearLevelRecord leaves.
  EXPECT_EQ(RecordBytes(kInitialLevelTemplate), Image(524, {{30, 2, 63}}));
}

TEST(RecordsPlanLevels, ClearAndInitOverwriteEveryByte) {
  LevelRecord r = Dirty<LevelRecord>();
  ClearLevelRecord(r);
  EXPECT_EQ(RecordBytes(r), Image(524, {{30, 2, 63}}));

  r = Dirty<LevelRecord>();
  // The arguments differ from one another so that a swap shows: 2 goes to offset 48 and the 1
  // after it to offset 46, while 75 and -5 go to 26 and 28.
  InitLevelRecord(r, "Piano terra", 3250, 2, 1, 75, -5);
  EXPECT_EQ(RecordBytes(r), Image(524, {{26, 2, 75}, {28, 2, -5}, {30, 2, 63}, {46, 2, 1}, {48, 2, 2}, {60, 4, 3250}},
                            "Piano terra"));

  // A name longer than the field keeps 19 characters and its terminator.
  InitLevelRecord(r, "Livello con un nome troppo lungo", 0, 0, 0, 0, 0);
  EXPECT_EQ(std::string(r.nome), "Livello con un nome");
  EXPECT_EQ(r.nome[19], '\0');
}

TEST(RecordsPlanColumns, DefaultColumnLinesAndTemplate) {
  const int32_t at[kDefaultColumnLineCount][2] = {{0, 0}, {5000, 0}, {0, 5000}, {5000, 5000}};
  for (int k = 0; k < kDefaultColumnLineCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(RecordBytes(kDefaultColumnLines[k]),
              Image(136, {{0, 2, 5}, {4, 2, 3}, {6, 2, 900}, {88, 4, at[k][0]}, {92, 4, at[k][1]}}));
  }
  const auto line = Image(136, {{0, 2, 5}, {4, 2, 3}, {6, 2, 900}});
  EXPECT_EQ(RecordBytes(kDefaultColumnLineTemplate), line);

  ColumnLineRecord r = Dirty<ColumnLineRecord>();
  InitColumnLineRecord(r);
  EXPECT_EQ(RecordBytes(r), line);
  r = Dirty<ColumnLineRecord>();
  // A negative coordinate and one beyond 16 bits show that both are stored as signed 32-bit
  // values.
  InitColumnLineAt(r, -1200, 70000);
  EXPECT_EQ(RecordBytes(r), Image(136, {{0, 2, 5}, {4, 2, 3}, {6, 2, 900}, {88, 4, -1200}, {92, 4, 70000}}));
}

TEST(RecordsPlanColumns, DefaultColumnsPerLevelAndTemplate) {
  const auto foot = Image(192, {{0, 2, 4}, {30, 2, 33}, {72, 2, 50}, {76, 2, 30}});
  const auto upper = Image(192, {{0, 2, 3}, {30, 2, 33}, {72, 2, 50}, {76, 2, 30}});
  EXPECT_EQ(RecordBytes(kDefaultColumns[0]), foot);
  EXPECT_EQ(RecordBytes(kDefaultColumns[1]), upper);
  // Addresses are compared, not contents: the function must return the table's own entry, and an
  // index past the table, such as 7, gets entry 1.
  EXPECT_EQ(&DefaultColumnRecord(0), &kDefaultColumns[0]);
  EXPECT_EQ(&DefaultColumnRecord(1), &kDefaultColumns[1]);
  EXPECT_EQ(&DefaultColumnRecord(7), &kDefaultColumns[1]);

  // InitColumnRecord and InitColumnTemplate fill different fields: the first sets only the 3 at
  // offset 78, the second leaves that at zero and sets 0, 30, 72 and 76.
  const auto current = Image(192, {{78, 2, 3}});
  EXPECT_EQ(RecordBytes(kDefaultColumnTemplate), current);

  ColumnRecord r = Dirty<ColumnRecord>();
  InitColumnRecord(r);
  EXPECT_EQ(RecordBytes(r), current);
  r = Dirty<ColumnRecord>();
  InitColumnTemplate(r, 4);
  EXPECT_EQ(RecordBytes(r), foot);
}

TEST(RecordsPlanSpans, DefaultSpansAndTemplate) {
  // The four sides of the square of default column lines: 1-2 and 3-4 along x, 1-3 and 2-4 along
  // y.
  const int16_t ends[kDefaultSpanCount][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}};
  for (int k = 0; k < kDefaultSpanCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(RecordBytes(kDefaultSpans[k]), Image(80, {{0, 2, ends[k][0]}, {2, 2, ends[k][1]}}));
  }
  EXPECT_EQ(RecordBytes(kDefaultSpanTemplate), Image(80, {{0, 2, 1}, {2, 2, 2}}));

  SpanDefinition d = Dirty<SpanDefinition>();
  ClearSpanDefinition(d);
  EXPECT_EQ(RecordBytes(d), Image(80, {}));
  d = Dirty<SpanDefinition>();
  // The ends are kept in the order given, 7 before 3, with no sorting.
  InitSpanDefinition(d, 7, 3);
  EXPECT_EQ(RecordBytes(d), Image(80, {{0, 2, 7}, {2, 2, 3}}));
}

TEST(RecordsPlanSpans, DefaultBeamsPerLevelAndTemplate) {
  const auto foot = Image(360, {{0, 2, 1}, {26, 2, 1}, {30, 2, 33}, {62, 2, 3}});
  const auto upper = Image(360, {{0, 2, 2}, {26, 2, 1}, {30, 2, 33}, {62, 2, 3}});
  EXPECT_EQ(RecordBytes(kDefaultBeams[0]), foot);
  EXPECT_EQ(RecordBytes(kDefaultBeams[1]), upper);
  // A new beam starts as one of an upper level, with 2 in its first field; the foundation's has 1.
  EXPECT_EQ(RecordBytes(kDefaultBeamTemplate), upper);
  EXPECT_EQ(&DefaultBeamRecord(0), &kDefaultBeams[0]);
  EXPECT_EQ(&DefaultBeamRecord(3), &kDefaultBeams[1]);

  SpanRecord r = Dirty<SpanRecord>();
  InitSpanRecord(r);
  EXPECT_EQ(RecordBytes(r), Image(360, {{62, 2, 3}}));
  r = Dirty<SpanRecord>();
  InitBeamTemplate(r, 1);
  EXPECT_EQ(RecordBytes(r), foot);
}

TEST(RecordsPlanSlabs, DefaultZoneFieldsAndTemplate) {
  // The vertices go 1, 2, 4, 3, around the square; 1, 2, 3, 4 would cross it along the diagonals.
  // The 4 at offset 66 equals the number of vertices.
  EXPECT_EQ(RecordBytes(kDefaultSlabZone), Image(104, {{0, 2, 1}, {2, 2, 2}, {4, 2, 4}, {6, 2, 3}, {66, 2, 4}}));
  SlabZoneRecord z = Dirty<SlabZoneRecord>();
  ClearSlabZoneRecord(z);
  EXPECT_EQ(RecordBytes(z), Image(104, {}));

  const auto foot = Image(388, {{32, 2, 3}, {56, 2, 33}});
  const auto upper = Image(388, {{0, 2, 1}, {32, 2, 3}, {56, 2, 33}});
  EXPECT_EQ(RecordBytes(kDefaultSlabFields[0]), foot);
  EXPECT_EQ(RecordBytes(kDefaultSlabFields[1]), upper);
  EXPECT_EQ(RecordBytes(kDefaultSlabFieldTemplate), upper);
  EXPECT_EQ(&DefaultSlabFieldRecord(0), &kDefaultSlabFields[0]);
  EXPECT_EQ(&DefaultSlabFieldRecord(2), &kDefaultSlabFields[1]);

  SlabFieldRecord f = Dirty<SlabFieldRecord>();
  // The second argument lands in the first field, the one place where the foundation's and the
  // upper levels' slab fields differ.
  InitSlabFieldTemplate(f, 2);
  EXPECT_EQ(RecordBytes(f), Image(388, {{0, 2, 2}, {32, 2, 3}, {56, 2, 33}}));
}

TEST(RecordsPlanFrames, FreeFrameTableFreesTableAndPoolAndIsRepeatable) {
  // Both are allocated first, so that one call has to release the two together; the second call
  // then finds nothing to free and must do no harm.
  ASSERT_TRUE(FrameTable.Allocate(3));
  ASSERT_TRUE(FrameIndexPool.Allocate(10));
  FreeFrameTable();
  EXPECT_FALSE(FrameTable.Allocated());
  EXPECT_FALSE(FrameIndexPool.Allocated());
  FreeFrameTable();
  EXPECT_FALSE(FrameTable.Allocated());

  // A pool left without its table is freed as well.
  ASSERT_TRUE(FrameIndexPool.Allocate(4));
  FreeFrameTable();
  EXPECT_FALSE(FrameIndexPool.Allocated());
}
