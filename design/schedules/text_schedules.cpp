#include "design/schedules/text_schedules.h"

#include "analysis/frame/text_force_sections.h"

bool WriteReinforcementSchedules(std::string& text) {
  if (!WriteColumnSchedules(text)) return false;
  if (!WriteBeamSchedules(text)) return false;
  return WriteFootingSchedules(text);
}

void InstallTextSchedules() { TextScheduleSections = WriteReinforcementSchedules; }
