// The commands of pelsar-batch.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum { kUnknownCommand = -1 };

// Runs one command; 0 on success, a positive exit status on failure,
// kUnknownCommand when `name` is no command.
int RunBatchCommand(const std::string& name, const std::vector<std::string>& args);

// The usage lines of the commands beyond "info".
const char* BatchCommandsUsage();

// Prints the counts, the state flags and the design code of the building.
void PrintBuildingInfo(std::FILE* out);
