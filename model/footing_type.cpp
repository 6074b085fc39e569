/*
 * Keeps the footing type table and a built-in 90 x 90 x 50 cm footing, which InitFootingType
 * copies into a record when the caller passes no source.
 */
#include "model/footing_type.h"

RecordTable<FootingTypeRecord> FootingTypeTable;

namespace {

template <size_t N>
constexpr void SetName(char (&dst)[N], const char* src) {
  size_t i = 0;
  // Stops at N - 1 characters, so the loop below writes at least one terminator.
  for (; src[i] != '\0' && i + 1 < N; ++i) dst[i] = src[i];
  for (; i < N; ++i) dst[i] = '\0';
}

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
  // Area and inertias are in centimetres, sides and outline in millimetres; a change of size must
  // touch both sets.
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
