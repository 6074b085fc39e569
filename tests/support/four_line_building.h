// The building of four column lines 5 m apart of the tests of designs without
// elements and of a shakedown that does not run: one storey of the default
// 30 x 30 columns, with or without beams, columns and footings, on the
// seismic site of zone 2, the pushover set to 4 directions.
#pragma once

// Replaces the current building: footings of type 1 under every line when
// `footings`, else the columns on the foundation beams; beams on every span
// when `beams` (at the foundation only when there are no footings), none at
// all otherwise; columns only when `columns`. No slab. The pushover: 4
// directions, the constant distribution, no eccentricity. Fails (gtest) when
// the site's hazard cannot be computed.
void MakeFourLineBuilding(bool beams, bool columns, bool footings);
