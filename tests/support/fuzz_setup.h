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
