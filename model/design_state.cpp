/*
 * Tells from element counts and project flags whether a design is done.
 */
#include "model/design_state.h"

bool ModelHasElements(const DimensionsRecord& d) { return d.nct > 0 || d.nbt > 0; }

bool DesignHasElements(int designFlag, const DimensionsRecord& d) {
  if (designFlag == FlagBeamsDesigned) return d.nbt > 0;
  if (designFlag == FlagRaftsDesigned) return ModelHasElements(d);
  // Any other flag value also lands here.
  return d.nct > 0;
}

bool NothingToDesign(int designFlag) {
  // Without the model flag, zero counts don't make a design done.
  return ProjectStateFlags.flag[FlagModel] != 0 && !DesignHasElements(designFlag);
}

bool KindDesigned(int designFlag) { return ProjectStateFlags.flag[designFlag] != 0 || NothingToDesign(designFlag); }
