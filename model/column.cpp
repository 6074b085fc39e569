/*
 * Defines the tables of column lines and of the columns on each level, and the default records for
 * both. The constexpr makers zero a record and then set its non-zero defaults; the constants and
 * the Init functions share them, so a value changed in a maker changes in both.
 */
#include "model/column.h"

RecordTable<ColumnLineRecord> ColumnLineTable;
LevelRowTable<ColumnRecord> LevelColumnTable;

namespace {

constexpr ColumnLineRecord MakeColumnLine(int32_t x, int32_t y) {
  ColumnLineRecord r{};
  r.filo = 5;
  r.ot = 3;
  r.alfa = 900;
  r.xf = x;
  r.yf = y;
  return r;
}

constexpr ColumnRecord MakeColumnRecord() {
  ColumnRecord r{};
  r.idv = 3;
  return r;
}

// Unlike MakeColumnRecord, this leaves idv at 0.
constexpr ColumnRecord MakeColumnTemplate(int16_t section) {
  ColumnRecord r{};
  r.sezione = section;
  r.crs = 33;
  r.crm = 50;
  r.cra = 30;
  return r;
}

}  // namespace

const ColumnLineRecord kDefaultColumnLines[kDefaultColumnLineCount] = {
    MakeColumnLine(0, 0), MakeColumnLine(5000, 0), MakeColumnLine(0, 5000), MakeColumnLine(5000, 5000)};
const ColumnLineRecord kDefaultColumnLineTemplate = MakeColumnLine(0, 0);
const ColumnRecord kDefaultColumns[2] = {MakeColumnTemplate(4), MakeColumnTemplate(3)};
const ColumnRecord kDefaultColumnTemplate = MakeColumnRecord();

void InitColumnLineRecord(ColumnLineRecord& record) { record = MakeColumnLine(0, 0); }

void InitColumnLineAt(ColumnLineRecord& record, int32_t x, int32_t y) { record = MakeColumnLine(x, y); }

void InitColumnRecord(ColumnRecord& record) { record = MakeColumnRecord(); }

void InitColumnTemplate(ColumnRecord& record, int16_t section) { record = MakeColumnTemplate(section); }

// Level 0 gets section 4, any other level section 3.
const ColumnRecord& DefaultColumnRecord(int level) { return kDefaultColumns[level == 0 ? 0 : 1]; }
