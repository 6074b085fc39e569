/*
 * Holds the load condition table, the default records and the short texts of the load categories,
 * and sorts a record into a load class by its category. The defaults, codes and names run in
 * parallel: the default at index i has cat i, so the same number finds its code and name.
 */
#include "model/load_condition.h"

RecordTable<LoadConditionRecord> LoadConditionTable;

LoadSlotLayoutRecord LoadSlotLayout;

// Fields in file order: nome, rowTag, cat, psi_0, psi_1, psi_2, reserved, u.
const LoadConditionRecord kDefaultLoadConditions[kLoadCategoryCount] = {
    {"Permanente", 0, 0, 100, 100, 100, 0, 0},
    {"Termico", 0, 1, 60, 50, 0, 0, 0},
    {"Abitazioni, uffici", 0, 2, 70, 50, 30, 0, 0},
    {"Ambienti affollati", 0, 3, 70, 70, 60, 0, 0},
    {"Ambienti commerciali", 0, 4, 70, 70, 60, 0, 0},
    {"Biblioteche, archivi", 0, 5, 100, 90, 80, 0, 0},
    {"Parcheggi (p<30kN)", 0, 6, 70, 70, 60, 0, 0},
    {"Parcheggi (p>30kN)", 0, 7, 70, 50, 30, 0, 0},
    {"Coperture", 0, 8, 60, 30, 20, 0, 0},
    {"Vento", 0, 9, 60, 20, 0, 0, 0},
    {"Neve (q<1000 m)", 0, 10, 50, 20, 0, 0, 0},
    {"Neve (q>1000 m)", 0, 11, 70, 50, 20, 0, 0},
    {"Sisma", 0, 12, 100, 100, 100, 0, 0},
    {"Nonlineare sismico", 0, 13, 100, 100, 100, 0, 0},
    {"Nonlineare non sismico", 0, 14, 100, 100, 100, 0, 0},
};

// Indexed by cat: 6 gives "Vpa1" here and "Parcheggi1" in LoadCategoryNames. A category added or
// moved in one array has to change place in the others too.
const char* const LoadCategoryCodes[kLoadCategoryCount] = {
    "Per", "Ter", "Vab", "Vaf", "Vcm", "Vma", "Vpa1", "Vpa2", "Vco", "Vve", "Vne1", "Vne2", "Sis", "Nl1", "Nl2",
};

const char* const LoadCategoryNames[kLoadCategoryCount] = {
    "Permanente", "Termico",   "Abitazioni", "A.affollati", "A.commerciali", "Bibl.Magaz.", "Parcheggi1", "Parcheggi2",
    "Coperture",  "Vento",     "Neve BQ",    "Neve AQ",     "Sisma",         "NonLineare1", "NonLineare2",
};

const char* const LoadConditionKindNames[kLoadConditionClassCount] = {"non presente", "Permanente", "Antropico",
                                                                      "Naturale"};

int LoadConditionKind(const LoadConditionRecord& record) {
  const int cat = record.cat;
  if (cat == LoadCategoryPermanent) return LoadClassPermanent;
  if (cat >= LoadCategoryDwellings && cat <= LoadCategoryRoofs) return LoadClassAnthropic;
  // Thermal is tested by itself because it belongs to neither range. A cat that matches no test
  // ends as LoadClassNone.
  if (cat == LoadCategoryThermal || (cat >= LoadCategoryWind && cat <= LoadCategoryNonlinearNonSeismic))
    return LoadClassNatural;
  return LoadClassNone;
}
