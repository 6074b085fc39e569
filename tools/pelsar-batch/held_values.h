// The values pelsar-batch prints of the design records that stand at the
// limits of their fields: the engine holds there what it computed beyond
// them (SaturateToInt of model/fields.h and its like). The printers pass
// each such value through HeldInt32 or HeldInt16 as they print it; every
// command says at its end, once on standard error, how many it printed
// (RunBatchCommand).
#pragma once

#include <cstdint>
#include <cstdio>

// `value`, counted when it is INT32_MIN or INT32_MAX.
int32_t HeldInt32(int32_t value);
// `value` of a 16-bit field, counted when it is INT16_MIN or INT16_MAX.
int HeldInt16(int value);

// Starts the count of a command again.
void ResetHeldValues();
// The note of the values counted since the reset, on `err`; nothing when none.
void PrintHeldValuesNote(std::FILE* err);
