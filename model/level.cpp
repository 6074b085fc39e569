/*
 * Builds level records from one cleared state, zeroed apart from levelFlags, which the template,
 * the clear and the initialiser share.
 */
#include "model/level.h"

#include <string>

#include "platform/strings.h"

RecordTable<LevelRecord> LevelTable;

namespace {

constexpr LevelRecord MakeClearLevel() {
  LevelRecord r{};
  r.levelFlags = kLevelFlagsAll;
  return r;
}

}  // namespace

const LevelRecord kInitialLevelTemplate = MakeClearLevel();

void ClearLevelRecord(LevelRecord& record) { record = MakeClearLevel(); }

void InitLevelRecord(LevelRecord& record, const char* name, int32_t hp, int16_t clsPil, int16_t clsTrv,
                     int16_t kw, int16_t tdw) {
  // The clear comes first so that fields without a parameter keep nothing old; name must therefore
  // not point into record, whose text is wiped before the copy.
  ClearLevelRecord(record);
  CopyField(record.nome, name);
  record.hp = hp;
  record.clsPil = clsPil;
  record.clsTrv = clsTrv;
  record.kw = kw;
  record.tdw = tdw;
}

LevelRecord DefaultLevelRecord(int entry) {
  LevelRecord r;
  if (entry <= 0) {
    InitLevelRecord(r, LoadResString(9061).c_str(), 0, 0, 0, 80, 60);
  } else {
    InitLevelRecord(r, LoadResString(9062).c_str(), 3000, 0, 0, 80, 60);
  }
  return r;
}
