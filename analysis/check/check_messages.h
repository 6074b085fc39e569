// Filing the messages of the data check.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "model/records/record_checks.h"

namespace check {

// Formats string-table text `id` with the integer arguments and files it in
// the message list of the running phase against the object (kind, 1-based
// number or -1, 0-based level or -1). Returns what AddCheckMessage returns:
// 2 for an error, 1 for a warning, 0 for a message already listed.
int Report(int id, int kind, int number, int level, std::initializer_list<int32_t> args = {});

// Files a fault of the stored records (always an error) in the same way.
void ReportRecordFault(const RecordFault& fault);

// Whether an OR of Report results holds an error.
inline bool Failed(int results) { return (results & 2) != 0; }

}  // namespace check
