#include "model/bar_type.h"

RecordTable<BarTypeRecord> BarTypeTable;

// Fields in file order: nome, ts, ta, dr, la, gl, gs, gmb, me, reserved.
const BarTypeRecord kDefaultBarTypes[kDefaultBarTypeCount] = {
    {"FeB22K", 2200, 1200, 240, 40, 9, 6, 225, 2100, {}},
    {"FeB32K", 3200, 1600, 230, 60, 9, 6, 225, 2100, {}},
    {"FeB38Knc", 3800, 1900, 140, 30, 0, 6, 100, 2100, {}},
    {"FeB38K", 3800, 2200, 140, 30, 0, 6, 100, 2100, {}},
    {"FeB44K", 4400, 2600, 120, 40, 0, 6, 100, 2100, {}},
    {"B450A", 4500, 2600, 25, 40, 0, 6, 100, 2100, {}},
    {"B450C", 4500, 2600, 75, 40, 0, 6, 100, 2100, {}},
};

const BarTypeRecord kDefaultBarTypeTemplate = {"FeB22K", 2200, 1200, 240, 40, 9, 6, 225, 2100, {}};
