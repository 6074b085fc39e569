// The text project file: the readable exchange form of a project.
//
// A plain text file of tagged sections (DATGEN, DATDIM, PARANA ... RIBSOL),
// each a tag line, comment lines beginning with "//" and fixed-format data
// rows. It carries the general data, the counts, the analysis, seismic and
// check parameters and every input table; for information only it also
// carries the combination factors of the limit states (FATCOM), the load
// conditions (FATLOD) and the result sections, which the reader passes over.
// A seismic site of the 2008 code ends the file with a section of this
// program's own (SITSIS: the site's position and hazard values), which other
// readers pass over and which the reader takes back when it is there.
//
// Lines end with CR LF; the reader accepts CR LF and LF. Numbers are written
// and read in the C locale whatever the process locale is. Texts are the
// Windows-1252 bytes of the records.
#pragma once

#include <string>

// Asks "Esportazione dati in formato testo ..." (OK / Cancel) and writes the
// building to `path`. The file is written whole beside the target and then
// moved over it, so a failed export leaves the old file as it was. A
// building whose beams, columns, footings or rafts are designed is told that
// the file lists their schedules but gives no reinforcement back. False when
// the user cancels or the file cannot be written.
bool WriteTextProject(const std::string& path);

// Asks "Importazione dati in formato testo ..." (OK / Cancel) and reads the
// file into the building: the counts reallocate every table, the tables the
// file does not carry (concretes, load conditions, limit states) get the
// defaults of a new building. Sections the forward search does not find are
// skipped and named to the user in one message; the import still succeeds.
// A seismic site of the 2008 code read without its SITSIS section is told to
// the user (its hazard must be entered again); the import still succeeds.
// So is a file that lists reinforcement schedules (a designed building's):
// they are not read, and the building opens without its reinforcement.
// False when the user cancels, the file cannot be read, it has no DATDIM
// section, or a section holds a missing or short row, a key outside its
// table, or counts that are negative or beyond the 16-bit tables. Once the
// file was opened the building is marked unsaved and every derived-data flag
// is cleared (InvalidateModel), whatever the result.
bool ReadTextProject(const std::string& path);
