/*
 * Defines the span tables and the default spans and beams. The Init functions overwrite the whole
 * record with what the matching Make function builds, so earlier contents, including loads and
 * offsets, are lost.
 */
#include "model/span.h"

RecordTable<SpanDefinition> SpanDefinitionTable;
LevelRowTable<SpanRecord> LevelSpanTable;

namespace {

constexpr SpanDefinition MakeSpanDefinition(int16_t i, int16_t j) {
  SpanDefinition r{};
  r.i = i;
  r.j = j;
  return r;
}

// Leaves the section at 0, which means no beam; MakeBeamTemplate is the variant that sets one.
constexpr SpanRecord MakeSpanRecord() {
  SpanRecord r{};
  r.idv = 3;
  return r;
}

constexpr SpanRecord MakeBeamTemplate(int16_t section) {
  SpanRecord r{};
  r.sezione = section;
  r.idv = 3;
  r.crs = 33;
  r.vs = 1;
  return r;
}

}  // namespace

const SpanDefinition kDefaultSpans[kDefaultSpanCount] = {MakeSpanDefinition(1, 2), MakeSpanDefinition(3, 4),
                                                         MakeSpanDefinition(1, 3), MakeSpanDefinition(2, 4)};
const SpanDefinition kDefaultSpanTemplate = MakeSpanDefinition(1, 2);
// Sections are 1-based: 1 is "30x30" and 2 is "30x50" among the default beam section types.
const SpanRecord kDefaultBeams[2] = {MakeBeamTemplate(1), MakeBeamTemplate(2)};
const SpanRecord kDefaultBeamTemplate = MakeBeamTemplate(2);

void ClearSpanDefinition(SpanDefinition& record) { record = SpanDefinition{}; }

void InitSpanDefinition(SpanDefinition& record, int16_t i, int16_t j) { record = MakeSpanDefinition(i, j); }

void InitSpanRecord(SpanRecord& record) { record = MakeSpanRecord(); }

void InitBeamTemplate(SpanRecord& record, int16_t section) { record = MakeBeamTemplate(section); }

// Level 0 gets the first beam; any other value, even a negative one, gets the second.
const SpanRecord& DefaultBeamRecord(int level) { return kDefaultBeams[level == 0 ? 0 : 1]; }
