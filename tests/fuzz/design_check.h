// The property of the design fuzzer, whatever the bytes of its input: a
// binary input (a designed and analysed project, its stored designs and
// results mutated) is opened and, with no analysis run, its stored bars are
// checked again, one drawing of each kind (plan, frame, force diagrams, the
// reinforcement of a beam line, a column storey, a column stack, a footing
// and a raft) and the whole report are written, then every kind is designed
// again from the stored results and checked; a text input (no results) is
// opened and goes through the data check, the drawings and the report.
// Nothing may crash or hang; the sanitizers of the fuzz build catch what goes
// out of bounds or overflows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Runs the check in `folder` (an existing, writable folder; its files in.pel
// or in.txt, out.rtf and out.dxf are overwritten). Returns an empty string
// when the property holds, else what failed. The user interface in force
// answers the questions (install one that answers OK).
std::string CheckDesignInput(const uint8_t* data, size_t size, const std::string& folder);

// The structured mutation of a text project file: one number of the
// reinforcement rules (SPEPIL, SPEPAR, SPETRV) or of the member, slab-type
// and section rows (DATPIL, DATTRV, DATSOL, DATTSO, DATSZT, DATSZP) becomes
// a value at or beyond the edges of its field (0, -1, 1, the 16- and 32-bit
// limits, a random one). Rewrites `data` in place (at most `maxSize` bytes);
// returns the new size, or 0 when `data` holds no such number.
size_t MutateTextNumbers(uint8_t* data, size_t size, size_t maxSize, unsigned seed);
