/*
 * Builds small buildings in the global record tables, runs the data check on them and reads back
 * the messages it left. SetUp creates the building and installs the layers. A test then calls
 * MakePlan before Columns, Beams or Zone, because those write into tables that MakePlan has sized.
 * Check runs the analysis on that state, and Messages, Count and Raised read the first message
 * list. TearDown destroys the building and empties the lists, since this state is shared between
 * tests.
 */
#include "tests/analysis/check/check_fixture.h"

#include "analysis/check/check_data.h"
#include "analysis/check/frames.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/strings.h"
#include "tests/support/layer_doubles.h"

void CheckFixture::SetUp() {
  CreateBuilding();
  ProjectPhase = 0;  // the data check's phase, whatever a test before left
  InstallLayers();
}

void CheckFixture::TearDown() {
  DestroyBuilding();
  Flux.confirmEdits = 1;
  MessageList.ClearAll();
}

void CheckFixture::MakePlan(const std::vector<std::pair<int32_t, int32_t>>& points,
                            const std::vector<std::pair<int, int>>& spans, int storeys) {
  DimensionsRecord& d = Dimensions;
  // Level 0 is the foundation, so one storey needs two levels, 0 and 1.
  d.nl = static_cast<int16_t>(storeys + 1);
  d.nc = static_cast<int16_t>(points.size());
  d.nb = static_cast<int16_t>(spans.size());
  d.ns = 0;
  // The Grow calls take no sizes, so the counts in Dimensions must be set before them. A failed
  // ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(GrowLevelTables());
  ASSERT_TRUE(GrowColumnLineTables());
  ASSERT_TRUE(GrowSpanTables());
  for (int l = 0; l < d.nl; ++l) {
    LevelTable[l] = DefaultLevelRecord(l);
    LevelTable[l].hp = l == 0 ? 0 : 3000;
    SetLevelSpecDefaults(l);  // the rules an inserted level receives
  }
  for (size_t m = 0; m < points.size(); ++m) InitColumnLineAt(ColumnLineTable[m], points[m].first, points[m].second);
  for (size_t s = 0; s < spans.size(); ++s)
    InitSpanDefinition(SpanDefinitionTable[s], static_cast<int16_t>(spans[s].first),
                       static_cast<int16_t>(spans[s].second));
}

void CheckFixture::Columns(int line, int from, int to, int16_t section) {
  for (int l = from; l <= to; ++l) {
    ColumnRecord& c = Column(l, line);
    InitColumnTemplate(c, section);
  }
}

void CheckFixture::Beams(int span, int from, int to, int16_t section) {
  for (int l = from; l <= to; ++l) InitBeamTemplate(Beam(l, span), section);
}

int CheckFixture::Zone(std::initializer_list<int> lines, int from, int to) {
  DimensionsRecord& d = Dimensions;
  // The count goes up before the tables grow; the new zone then sits at index ns - 1, while the
  // number returned is 1-based.
  ++d.ns;
  EXPECT_TRUE(GrowSlabZoneTables());
  const int z = d.ns - 1;
  SlabZoneRecord& zone = SlabZoneTable[z];
  ClearSlabZoneRecord(zone);
  // nv is both the count and the write index, so the record must be cleared first.
  for (int v : lines) zone.v[zone.nv++] = static_cast<int16_t>(v);
  LinkSlabZoneEdges(zone);
  for (int l = from; l <= to; ++l) InitSlabFieldTemplate(LevelSlabFieldTable.At(l, z), 1);
  return d.ns;
}

// Spans and lines are 1-based here and 0-based in the tables; levels are passed unchanged.
SpanRecord& CheckFixture::Beam(int level, int span) { return LevelSpanTable.At(level, span - 1); }
ColumnRecord& CheckFixture::Column(int level, int line) { return LevelColumnTable.At(level, line - 1); }

bool CheckFixture::Check() {
  // With the flag still set, CheckData would return true without checking anything.
  ProjectStateFlags.flag[FlagModel] = 0;
  return CheckData();
}

std::vector<std::string> CheckFixture::Messages() {
  std::vector<std::string> texts;
  for (int k = 0; k < MessageList.count[0] && k < kMessagesPerCategory; ++k) texts.push_back(MessageList.items[0][k].text);
  return texts;
}

std::string CheckFixture::Text(int id, std::initializer_list<int32_t> args) {
  std::vector<FormatArg> list;
  for (int32_t a : args) list.emplace_back(a);
  return FormatTextArgs(LoadResString(id), list.data(), static_cast<int>(list.size()));
}

int CheckFixture::Count(int id, std::initializer_list<int32_t> args) {
  const std::string text = Text(id, args);
  int n = 0;
  for (const std::string& m : Messages()) n += m == text;
  return n;
}

bool CheckFixture::Raised(int id) {
  const std::string text = LoadResString(id);
  // A text without a placeholder is compared whole, because substr accepts npos as its length.
  const std::string head = text.substr(0, text.find('%'));
  for (const std::string& m : Messages())
    if (m.compare(0, head.size(), head) == 0) return true;
  return false;
}
