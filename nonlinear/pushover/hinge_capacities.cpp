// The hinge capacities from the designed reinforcement.
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"

bool DesignedHingeCapacities::ComputeHingeCapacities(cRiks&, std::string& error) {
  // Without the designs every capacity would stay at 1e20 and the frame
  // would push to absurd factors.
  if (!ProjectStateFlags.flag[FlagBeamsDesigned] || !ProjectStateFlags.flag[FlagColumnsDesigned]) {
    error = "Analisi pushover: progettare prima le armature di travi e pilastri.";
    return false;
  }
  error = "Analisi pushover: capacit\xe0 delle cerniere dalle armature progettate non ancora disponibili.";
  return false;
}
