/*
 * Chains the three schedule writers; the first false skips the rest.
 */
#include "design/schedules/text_schedules.h"

bool WriteReinforcementSchedules(std::string& text) {
  if (!WriteColumnSchedules(text)) return false;
  if (!WriteBeamSchedules(text)) return false;
  return WriteFootingSchedules(text);
}

