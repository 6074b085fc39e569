// The data check and model generation.
//
// CheckData checks the whole building in one fixed order, files what it
// finds in the message list of the model phase, appends the generated column
// lines, spans and column section types, builds the frames and the members,
// and creates the structural model. The model-generated flag of
// ProjectStateFlags is its callers' business.
#pragma once

// True when a valid model exists afterwards; at once (nothing checked) when
// the model flag is already set. On failure the generated items are removed
// again. Re-entered (a dialog of a step reaching back), it refuses.
bool CheckData();

// Removes the generated tail of the column lines, spans and section types
// (their counts lowered by dnc, dnb, dnzt, dnzp and these set to 0); the span
// lists of the column lines name only the remaining spans afterwards.
void RemoveGeneratedItems();

// Generates the model when it is not valid (nothing without column lines),
// storing the result in the model flag; a refusal shows message 10010. Then
// the model window is shown for phase 0, or for a later phase whose message
// list is not empty; phase -1 never shows it.
void EnsureModel(int phase);
