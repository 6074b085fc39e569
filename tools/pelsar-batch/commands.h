// The commands of pelsar-batch.
//
// Each command lives in a source of its own in this folder and registers
// itself with a BatchCommand object at namespace scope:
//
//   static BatchCommand analyse("analyse", "analyse IN OUT     open, check, ...", RunAnalyse);
//
// The usage text is one line (two blanks of indent are added); the function
// takes the arguments after the command name and returns the exit status.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum { kUnknownCommand = -1 };

using BatchCommandFunction = int (*)(const std::vector<std::string>& args);

class BatchCommand {
 public:
  BatchCommand(const char* name, const char* usage, BatchCommandFunction run);
};

// Runs one command; 0 on success, a positive exit status on failure,
// kUnknownCommand when `name` is no command. At its end the command says on
// standard error how many of the values it printed are held at the limits
// of their records (tools/pelsar-batch/held_values.h), when any is.
int RunBatchCommand(const std::string& name, const std::vector<std::string>& args);

// The usage lines of every registered command, in the order of their names.
std::string BatchCommandsUsage();

// Prints the counts, the state flags and the design code of the building.
void PrintBuildingInfo(std::FILE* out);

// Helpers shared by the commands.
// True (after a message) when `given` is not `wanted`.
bool WrongArgs(const char* command, size_t given, size_t wanted);
// Opens `path` into a new building (text file by its extension, else binary);
// prints why on failure.
bool OpenProject(const std::string& path);
// Prints "cannot write" for `path` with the reason when one is known: `why`
// (Windows-1252) when given, else that of the last file writer that failed.
void PrintCannotWrite(const std::string& path, const std::string& why = std::string());
// The project-file kind of an output path; 0 for an extension that names none.
int OutputKind(const std::string& path);
// Saves the building to `path` by its extension (.pel or .txt); prints why on
// failure and which derived data the file could not keep.
bool SaveByExtension(const std::string& path);
// Opens `path`, runs the data check, the model generation and the elastic
// analysis on it (the model and any results stored with the project made
// again, the file's designs kept with their flags): 0 when analysed; 1 when
// the model is refused or the analysis fails (the phase's messages printed);
// 2 when the file cannot be read.
int OpenAndAnalyse(const std::string& path);
// Opens `path` and takes the analysis results it holds when they are those
// of its own model (a project saved after its analysis): no analysis is run.
// Otherwise as OpenAndAnalyse. Same return values.
int OpenAnalysed(const std::string& path);
// The beams and columns a nonlinear analysis stands on, once the project is
// analysed: a kind the project held designed (`beamsDesigned`,
// `columnsDesigned`, read before the analysis, which checked it again) is
// left as it is, any other is designed and checked now, through the design
// command of `design` (design/design_command.h): a kind designed earlier
// whose checks read the new bars (the columns, the beams') is checked again;
// its flag is set either way. Says which on standard error ("pelsar-batch:
// COMMAND: checking the designed beams", "... designing the columns");
// false, said, when the design layer designs no such kind.
bool DesignBeamsAndColumnsFor(const char* command, bool beamsDesigned, bool columnsDesigned);
// The drawing command on the building already open: its arguments (IN is
// not read), output and exit status.
int DrawOpenProject(const std::vector<std::string>& args);
// Prints every message of the phase, one a line: severity (error, warning,
// note), object kind, number, level, text.
void PrintPhaseMessages(int phase);
