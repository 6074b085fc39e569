// The shared member geometries of the design, made and dropped with the
// frame geometry: the column stack (GeoPil), the footing (GeoPln) and the
// beam line (BeamLineGeometry).
#pragma once

// Replaces them by new ones for a building of `levels` levels whose frames
// have at most `supports` column lines.
void CreateColumnAndFootingGeometries(int levels, int supports);
// Deletes them and clears their pointers.
void DeleteColumnAndFootingGeometries();
