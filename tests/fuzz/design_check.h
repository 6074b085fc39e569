// The property of the design fuzzer, whatever the bytes of its input: a
// binary input (a designed and analysed project, its stored designs and
// results mutated) is opened and, with no analysis run, goes through one of
// the paths that read what it stores: the whole report, one drawing of one
// kind (plan, frame, force diagrams, the reinforcement of a beam line, a
// column storey, a column stack, a footing or a raft), the re-check of its
// stored bars, or the design of every kind from its stored results and its
// check; a text input (no results) goes through the report or a drawing.
// Each input takes one path, picked by its bytes (DesignInputPath), so that
// one run costs what one command costs. Nothing may crash or hang; the
// sanitizers of the fuzz build catch what goes out of bounds or overflows;
// no check line of the re-check or of the design (as `recheck` and `design`
// print them) may print a value that is no number, and the design saved
// opens again with no value held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The number of paths, and the path an input takes: a hash of all its bytes,
// over the paths that its kind (binary or text) can take. A hash rather than
// one byte: every byte of a project file is data, and a text file ends
// with a line end whatever its numbers say.
constexpr int kDesignPaths = 12;
int DesignInputPath(const uint8_t* data, size_t size);

// Runs the check in `folder` (an existing, writable folder; its files in.pel
// or in.txt, out.pel, out.rtf and out.dxf are overwritten) along `path` (0 to
// kDesignPaths - 1), or along every path when `path` is negative. Returns an
// empty string when the property holds, else what failed. The user interface
// in force answers the questions (install one that answers OK).
std::string CheckDesignInput(const uint8_t* data, size_t size, const std::string& folder, int path);

// The structured mutation of a text project file: one number of the
// reinforcement rules (SPEPIL, SPEPAR, SPETRV) or of the member, slab-type
// and section rows (DATPIL, DATTRV, DATSOL, DATTSO, DATSZT, DATSZP) becomes
// a value at or beyond the edges of its field (0, -1, 1, the 16- and 32-bit
// limits, a random one). Rewrites `data` in place (at most `maxSize` bytes);
// returns the new size, or 0 when `data` holds no such number.
size_t MutateTextNumbers(uint8_t* data, size_t size, size_t maxSize, unsigned seed);
