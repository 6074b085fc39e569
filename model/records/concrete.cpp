/*
 * Derives the properties of concrete classes from their cube strength and edits the table that
 * holds them. A new record goes from InitConcreteClass through ComputeConcreteProperties, while
 * InsertConcreteClass stores the record it is given and derives nothing. Positions are 1-based but
 * the levels keep 0-based indices, so an insertion or deletion has to renumber clsTrv and clsPil
 * along with the table rows, or levels would silently point at another concrete.
 */
#include "model/records/concrete.h"

#include <cmath>

#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "platform/ui.h"

RecordTable<ConcreteClassRecord> ConcreteClassTable;

namespace {

// Takes the derived values ready-made and computes none of them, so a change to the formulas in
// ComputeConcreteProperties has to be carried into the default table by hand.
constexpr ConcreteClassRecord MakeConcrete(const char* name, int32_t rck, int32_t fck, int32_t fctk, int32_t ftk,
                                           int32_t fbk, int32_t fca, int32_t tc0, int32_t tc1, int32_t fba,
                                           int32_t ec, int32_t ecu, int32_t Ec, int32_t Gc) {
  ConcreteClassRecord r{};
  SetName(r.nome, name);
  r.rck = rck;
  r.fck = fck;
  r.fctk = fctk;
  r.ftk = ftk;
  r.fbk = fbk;
  r.fca = fca;
  r.tc0 = tc0;
  r.tc1 = tc1;
  r.fba = fba;
  r.ec = ec;
  r.ecu = ecu;
  r.Ec = Ec;
  r.Gc = Gc;
  r.ps = 2500;
  r.def = 1;
  return r;
}

}  // namespace

// Derived from Rck with f = 0.83 Rck / 10.2 N/mm2:
//   fck = round(83 Rck), fctk = round(214.2 f^0.66666), ftk = round(0.225 fck),
//   fbk = round(2.25 fctk), fca = round(100 (60 + (Rck - 150) / 4)),
//   tc0 = round(100 (4 + (Rck - 150) / 75)), tc1 = round(100 (14 + (Rck - 150) / 35)),
//   fba = round(3 tc0), ec = 20 and ecu = 35 (f <= 50),
//   Ec = round(224400 ((f + 8) / 10)^0.3), Gc = trunc(Ec * 5 / 12), ps = 2500.
const ConcreteClassRecord kDefaultConcreteClasses[kDefaultConcreteClassCount] = {
    //           name             rck  fck    fctk  ftk   fbk   fca    tc0  tc1   fba   ec  ecu  Ec      Gc
    MakeConcrete("C20/25 Rck250", 250, 20750, 1596, 4669, 3591, 8500, 533, 1686, 1599, 20, 35, 306731, 127804),
    MakeConcrete("C25/30 Rck300", 300, 24900, 1803, 5603, 4057, 9750, 600, 1829, 1800, 20, 35, 319326, 133052),
    MakeConcrete("C28/35 Rck350", 350, 29050, 1998, 6536, 4496, 11000, 667, 1971, 2001, 20, 35, 330857, 137857),
};

const ConcreteClassRecord kDefaultConcreteTemplate = {};

void ClearConcreteClass(ConcreteClassRecord& record) { ZeroRecord(record); }

ConcreteClassRecord& InitConcreteClass(ConcreteClassRecord& record, const char* name, int32_t rck) {
  ClearConcreteClass(record);
  CopyField(record.nome, name);
  record.rck = rck;
  ComputeConcreteProperties(record);
  return record;
}

void ComputeConcreteProperties(ConcreteClassRecord& c) {
  const int32_t R = c.rck;
  // After InitConcreteClass, a zero or negative rck thus leaves everything but the name and rck at
  // zero, def included.
  if (R <= 0) return;
  const double f = 0.83 * R / 10.2;
  c.fck = RoundToInt(83.0 * R);
  c.fctk = RoundToInt(214.2 * std::pow(f, 0.66666));
  c.ftk = RoundToInt(0.225 * c.fck);
  c.fbk = RoundToInt(2.25 * c.fctk);
  c.fca = RoundToInt(100.0 * (60.0 + (R - 150) / 4.0));
  c.tc0 = RoundToInt(100.0 * (4.0 + (R - 150) / 75.0));
  c.tc1 = RoundToInt(100.0 * (14.0 + (R - 150) / 35.0));
  // Built on the rounded tc0, so it must follow that line: Rck 250 gives tc0 = 533 and fba = 1599,
  // where the unrounded 533.33 would give 1600.
  c.fba = RoundToInt(3.0 * c.tc0);
  c.ec = 20;
  c.ecu = 35;
  // Reached from Rck 615 up, where f = 50.04: ec is still 20 after truncation, but ecu drops from
  // 35 to 34.
  if (f > 50.0) {
    c.ec = TruncateToInt(20.0 + 0.85 * std::pow(f - 50.0, 0.53));
    c.ecu = TruncateToInt(26.0 + 350.0 * std::pow((90.0 - f) / 100.0, 4.0));
  }
  c.Ec = RoundToInt(224400.0 * std::pow((f + 8.0) / 10.0, 0.3));
  c.Gc = TruncateToInt(c.Ec * 5.0 / 12.0);
  c.ps = 2500;
  c.def = 1;
}

bool InsertConcreteClass(int position, const ConcreteClassRecord* record) {
  int16_t& count = Dimensions.ncls;
  if (!record || position < 1 || position > count + 1) return false;
  const ConcreteClassRecord copy = *record;  // the record may live in the table itself
  if (!OpenTableSlot(ConcreteClassTable, count, position)) return false;
  // An appended class has none after it, so no index moves. Inserting at position 2 turns index 1
  // into 2 and 2 into 3, while 0 stays.
  if (position < count) {
    // The levels refer to their concretes by 0-based index.
    for (int l = 0; l < Dimensions.nl && l < LevelTable.Capacity(); ++l) {
      if (LevelTable[l].clsTrv >= position - 1) ++LevelTable[l].clsTrv;
      if (LevelTable[l].clsPil >= position - 1) ++LevelTable[l].clsPil;
    }
  }
  ConcreteClassTable[position - 1] = copy;
  Flux.concrete = position;
  Flux.NotifyChange(ChangeConcreteData, InvalidationUnsaved);
  return true;
}

bool DeleteConcreteClass(int position, ConcreteClassRecord* out) {
  int16_t& count = Dimensions.ncls;
  if (position < 1 || position > count || position > ConcreteClassTable.Capacity()) return false;
  if (out) *out = ConcreteClassTable[position - 1];
  // The copy to out is already made here, so out holds the class even when the deletion is refused
  // from this point on.
  if (count <= 1) return false;
  const int levels = Dimensions.nl < LevelTable.Capacity() ? Dimensions.nl : LevelTable.Capacity();
  const int index = position - 1;
  // Every level is checked before the slot closes, so a refusal leaves the table and the indices
  // as they were.
  for (int l = 0; l < levels; ++l) {
    if (LevelTable[l].clsTrv == index || LevelTable[l].clsPil == index) {
      ShowMessage(10011, 10000, IconError, ButtonsOk);
      return false;
    }
  }
  CloseTableSlot(ConcreteClassTable, count, position);
  // No level holds the deleted index at this point, so only larger ones move: deleting position 2
  // turns index 2 into 1.
  for (int l = 0; l < levels; ++l) {
    if (LevelTable[l].clsTrv > index) --LevelTable[l].clsTrv;
    if (LevelTable[l].clsPil > index) --LevelTable[l].clsPil;
  }
  Flux.SetCurrent(SelectionConcrete, position - 1);
  return true;
}
