#include "design/columns/column_design.h"

CPrgPil::CPrgPil() {
  if (!HasLevelData()) return;
  for (int l = 0; l < LevelCount(); ++l)
    FillLevelDesignData(l, ColumnBarSteel(l), ColumnConcrete(l), ColumnStirrupSteel(l));
}
