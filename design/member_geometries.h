// The shared member geometries of the design, made and dropped with the
// frame geometry: the column stack (GeoPil) and the footing (GeoPln).
#pragma once

// Replaces them by new ones for a building of `levels` levels.
void CreateColumnAndFootingGeometries(int levels);
// Deletes them and clears their pointers.
void DeleteColumnAndFootingGeometries();
// Sets the frame geometry's hooks to the two above.
void InstallMemberGeometryHooks();
