// The property every input must keep, whatever its bytes: the project files'
// check that the fuzzer runs on random inputs and the engine tests run on the
// seed corpus and the regression files.
//
// The input is opened as a binary project file and as a text project file
// (each into a new building). Whatever opens is saved both ways, and the
// program's own outputs must open again: the binary file again as binary
// (saving it once more gives the same bytes), the text file as text. A
// refused input must leave the input file as it was. The user interface in
// force answers the import and export questions (install one that answers
// OK, such as RecordingUserInterface).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Runs the check in `folder` (an existing, writable folder; its files in.pel,
// in.txt, out.pel, out.txt and again.pel are overwritten). Returns an empty
// string when the property holds, else what failed.
std::string CheckProjectFileInput(const uint8_t* data, size_t size, const std::string& folder);

// Writes the input bytes to `path`; false when they could not be written.
bool WriteInputFile(const std::string& path, const uint8_t* data, size_t size);

// The building in memory was opened from some input: both outputs must be
// written to `folder` (out.pel, out.txt, again.pel) and must open again, the
// binary file saving the same bytes once reopened. Empty when so, else what
// failed (prefixed by `what`).
std::string SaveAndReopenProject(const std::string& folder, const char* what);
