/*
 * Holds the footing type table, builds its default record, derives plan properties from sizes, and
 * inserts or deletes rows. Column lines refer to a type by its position, so both edits renumber
 * those references along with the rows, then move the current selection. Neither edit computes
 * properties: an inserted record keeps the flags, outline and moments it arrives with.
 */
#include "model/records/footing_type.h"

#include <cmath>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "platform/ui.h"

RecordTable<FootingTypeRecord> FootingTypeTable;

namespace {

// Being constexpr, this cannot call ComputeFootingTypeProperties, so its results are written out
// by hand: a change to b1, b2, ht or angle here must be carried into them.
constexpr FootingTypeRecord MakeDefaultFootingType() {
  FootingTypeRecord r{};
  SetName(r.nome, "90x90 h50");
  r.kw = 80;
  r.td = 60;
  r.spare24 = 150;
  r.spare28 = 30;
  r.spare64 = 8000;
  r.b1 = 900;
  r.b2 = 900;
  r.ht = 500;
  r.angle = 0;
  // Plan properties: 90 x 90 cm.
  r.area = 8100.0;
  r.inertia1 = 5467500.0;  // 90 * 90^3 / 12
  r.inertia2 = 5467500.0;  // 90^3 * 90 / 12
  r.outline[0] = {-450, -450};
  r.outline[1] = {450, -450};
  r.outline[2] = {450, 450};
  r.outline[3] = {-450, 450};
  r.cosAngle = 1.0;
  r.sinAngle = 0.0;
  r.computed = 1;
  r.sizesOk = 1;
  return r;
}

}  // namespace

const FootingTypeRecord kDefaultFootingType = MakeDefaultFootingType();
const FootingTypeRecord kDefaultFootingTemplate = MakeDefaultFootingType();

void InitFootingType(FootingTypeRecord& record, const FootingTypeRecord* source) {
  record = source ? *source : kDefaultFootingType;
}

bool ComputeFootingTypeProperties(FootingTypeRecord& r) {
  if (r.b1 <= 0 || r.b2 <= 0 || r.ht <= 0) {
    r.computed = 0;
    r.sizesOk = 0;
    return false;
  }
  const double c = r.b1 / 10.0, d = r.b2 / 10.0;
  r.area = c * d;
  r.inertia1 = c * d * d * d / 12.0;
  r.inertia2 = c * c * c * d / 12.0;
  const int32_t hx = r.b1 / 2, hy = r.b2 / 2;
  r.outline[0] = {-hx, -hy};
  r.outline[1] = {hx, -hy};
  r.outline[2] = {hx, hy};
  r.outline[3] = {-hx, hy};
  // Tenths of a degree to radians: 450 is 45 degrees, giving pi / 4.
  const double a = r.angle * 3.14159265358979323846 / 1800.0;
  r.cosAngle = std::cos(a);
  r.sinAngle = std::sin(a);
  r.computed = 1;
  // A type can be computed and still fail this: a side of exactly 50 mm gives computed 1, sizesOk
  // 0.
  r.sizesOk = (r.b1 > 50 && r.b2 > 50 && r.ht > 50) ? 1 : 0;
  return true;
}

bool InsertFootingType(int position, const FootingTypeRecord* record) {
  int16_t& count = Dimensions.ntpln;
  if (!record || position < 1 || position > count + 1) return false;
  const FootingTypeRecord copy = *record;  // the record may live in the table itself
  if (!OpenTableSlot(FootingTypeTable, count, position)) return false;
  // Inserting at 2 turns references 2 and 3 into 3 and 4; 1 and 0 (no footing) stay.
  if (position < count) {
    for (int i = 0; i < Dimensions.nc && i < ColumnLineTable.Capacity(); ++i)
      if (ColumnLineTable[i].plinto >= position) ++ColumnLineTable[i].plinto;
  }
  FootingTypeTable[position - 1] = copy;
  Flux.SetCurrent(SelectionFootingType, position);
  Flux.NotifyChange(ChangeFootingTypeData, InvalidationUnsaved);
  return true;
}

bool DeleteFootingType(int position, FootingTypeRecord* out) {
  int16_t& count = Dimensions.ntpln;
  if (position < 1 || position > count || position > FootingTypeTable.Capacity()) return false;
  if (out) *out = FootingTypeTable[position - 1];
  const int lines = Dimensions.nc < ColumnLineTable.Capacity() ? Dimensions.nc : ColumnLineTable.Capacity();
  bool used = false;
  for (int i = 0; i < lines; ++i) used = used || ColumnLineTable[i].plinto == position;
  // Asked before the table or any reference changes, so Cancel leaves both intact, though `out` is
  // already filled.
  if (used && ShowMessage(10003, 10000, IconQuestion, ButtonsOkCancel) != AnswerOk) return false;
  CloseTableSlot(FootingTypeTable, count, position);
  // Deleting 2 turns reference 2 into 0 and 3 into 2, while 1 stays.
  for (int i = 0; i < lines; ++i) {
    int16_t& p = ColumnLineTable[i].plinto;
    if (p == position)
      p = 0;
    else if (p > position)
      --p;
  }
  Flux.SetCurrent(SelectionFootingType, position - 1);
  if (used) Flux.NotifyChange(ChangeFootingTypeData, InvalidationStructure);
  return true;
}
