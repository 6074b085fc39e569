// The bill of quantities as plain text, at the end of the text project file:
// the report's three quantity tables (global, per level, per diameter) in
// fixed-width columns, made by the same row operations as the report's.
#pragma once

#include <string>

// Appends the parts switched on to `text` (lines end with CR LF; texts in
// Windows-1252); nothing when no bar is designed. The per-level part closes
// each row with its "Totale": the sum of the row's six weights (the total
// row: the sum of the six totals). False when a line could not be made;
// what was appended then stays, and the caller refuses the file.
bool WriteQuantitiesAsText(std::string& text, bool global, bool perLevel, bool perDiameter);

// The text project file's quantities: all three parts when the beams, the
// columns or the footings are designed, else nothing. False, with the reason
// set as the project file's failure, when they could not be written (the
// memory ran out): the file is then not saved.
bool WriteTextQuantitySections(std::string& text);
