// The property of the pushover fuzzer, whatever the bytes of its input: a
// pushed and shaken project (its stored pushover records, their evaluation
// blocks and displacement vectors, the shakedown slots and summary mutated)
// is opened and, with no analysis run, goes through one of the paths that
// read what it stores: the report's chapters of what the file stores past
// its input data (the pushover results and checks, the shakedown's forces
// and foundation loads, the stored bars) as the file holds it, the
// evaluation of every run made again from its curve and the same chapters
// of the evaluated project, the capacity curve chart of a run, or the
// response spectra chart with the curves export, or the pushover and the
// shakedown made again from its data, what they save opened again (nothing
// held or dropped, every run and slot said done there). Each input takes one path, picked by
// its bytes (PushoverInputPath). Nothing may crash or hang (the sanitizers
// of the fuzz build catch what goes out of bounds or overflows); what the
// reading keeps is within what the analyses write (PushoverRecordFaults,
// the shakedown's fields); the report prints no value that is no
// number and none in the exponent form; and the capacity curve charts put
// no entity beyond their frame (the extents of the chart's DXF file) and
// none is larger than the page on the sheets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kPushoverPaths = 5;
int PushoverInputPath(const uint8_t* data, size_t size);

// Runs the check in `folder` (an existing, writable folder; its files in.pel,
// out.pel, out.rtf, out.dxf and out.txt are overwritten) along `path` (0 to
// kPushoverPaths - 1), or along every path when `path` is negative. Returns
// an empty string when the property holds, else what failed. The user
// interface in force answers the questions (install one that answers OK).
std::string CheckPushoverInput(const uint8_t* data, size_t size, const std::string& folder, int path);

// The structured mutation: a value at or beyond the edges of a field (a
// float or double that is no number, infinite or huge, a 16- or 32-bit
// integer at its limits) written over the bytes at a random place of the
// file's stored results (its last three quarters, where the pushover records
// and the analysis results lie). Returns the size (unchanged), or 0 when the
// input is too short.
size_t MutateStoredValues(uint8_t* data, size_t size, unsigned seed);
