// The runs over every member that follow an analysis or a new model: the
// stress percentages of every column stack, footing, beam line and raft, and
// the tidy of the stored bars after the model they were designed on changed.
#pragma once

// The stress pass of every member, with the status text and one progress
// step per column line (twice), per frame and level, and per slab zone. The
// status box is left open for the caller to close.
void EnvelopeStresses();

// Tidies, without merging, the stored bars of every beam line, column stack
// and footing that builds; each kind only while its table exists.
void ClearDesignedReinforcement();
