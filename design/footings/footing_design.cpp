#include "design/footings/footing_design.h"

CPrgPln::CPrgPln() {
  if (!HasLevelData()) return;
  FillLevelDesignData(0, ColumnBarSteel(0), ColumnConcrete(0), ColumnBarSteel(0));
}
