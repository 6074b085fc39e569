#include "model/concrete.h"

RecordTable<ConcreteClassRecord> ConcreteClassTable;

namespace {

template <size_t N>
constexpr void SetName(char (&dst)[N], const char* src) {
  size_t i = 0;
  for (; src[i] != '\0' && i + 1 < N; ++i) dst[i] = src[i];
  for (; i < N; ++i) dst[i] = '\0';
}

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

// Hook: the derivation of the design values from Rck is filled in with the
// concrete-class operations; until then the record keeps only its rck.
void ComputeConcreteProperties(ConcreteClassRecord& record) {}
