// The property of the analysis fuzzer, whatever the bytes of its input: the
// input is opened as a binary and as a text project file; whatever opens goes
// through the data check, the model generation and the elastic analysis
// (sizes capped so that one input stays well under a second), its first
// frames are drawn as opened and as analysed, then (when asked) it is saved
// both ways and the outputs open again. Nothing may crash, and the sanitizers
// of the fuzz build catch what goes out of bounds or overflows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Runs the check in `folder` (an existing, writable folder; its files in.pel,
// in.txt, out.pel, out.txt and again.pel are overwritten). Returns an empty
// string when the property holds, else what failed. The user interface in
// force answers the questions (install one that answers OK). Without
// `saveAndReopen` the analysed building is not saved and opened again.
std::string CheckAnalysisInput(const uint8_t* data, size_t size, const std::string& folder,
                               bool saveAndReopen = true);

// Whether a building of this size is analysed by the check: at most 16
// column lines, 40 spans, 8 slab zones, 4 storeys and a plan within 12 m (a
// raft's mesh grows with its area). Larger ones are checked and saved only.
bool WithinAnalysisCaps();
