// What every libFuzzer harness of the project sets up once: a working folder
// of its own (under PELSAR_FUZZ_DIR, else /tmp), the engine's layers, and a
// user interface that answers OK to every question and records nothing the
// harness does not reset; the engine on one worker (PELSAR_THREADS=1 unless
// the environment says otherwise).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class RecordingUserInterface;

// Makes the folder "<base>/<prefix>-XXXXXX" and installs the engine's layers
// and a RecordingUserInterface (returned in `ui`); aborts when the folder
// cannot be made. Returns the folder.
std::string SetUpFuzzing(const char* prefix, RecordingUserInterface*& ui);

// A hash (FNV-1a) of all the bytes of an input, by which a harness picks the
// work an input does: every mutation may change it.
uint32_t FuzzInputHash(const uint8_t* data, size_t size);

// The paths of a harness that the environment chooses for every input:
// PELSAR_FUZZ_ALL_PATHS=1 every path (to replay a finding whole),
// PELSAR_FUZZ_PATH=N path N alone (modulo the harness's `pathCount`).
struct FuzzPathChoice {
  bool all = false;
  int path = -1;  // -1: the input's own
  // The path to take for an input whose own is `own`; -1 for all of them.
  int For(int own) const { return all ? -1 : path >= 0 ? path : own; }
};
FuzzPathChoice FuzzPathsFromEnvironment(int pathCount);

// Sends standard output to /dev/null: the batch commands a harness runs
// print their lines, not wanted while fuzzing. `who` names the harness in
// the message of a failure.
void SilenceStandardOutput(const char* who);
