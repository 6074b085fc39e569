// DIARPI, DISTPI, DIFEPI (columns) and DIZOPL, DIFEPL (footings).
#include "design/schedules/text_schedules.h"

bool WriteColumnSchedules(std::string&) { return true; }
bool WriteFootingSchedules(std::string&) { return true; }
