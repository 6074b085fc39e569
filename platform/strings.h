// The program's string table: every message-box text, caption, status text,
// check message and grid caption by number. The table is kept as UTF-8 text in
// resources/strings/ and compiled into the program; lookups hand back
// Windows-1252 text, the encoding of every engine string.
#pragma once

#include <string>
#include <vector>

// The text of `id` in Windows-1252, empty when the table has no such id.
std::string LoadResString(int id);

// True when the table holds `id` (possibly with an empty text).
bool HasResString(int id);

// Every id of the table, ascending.
std::vector<int> ResStringIds();
