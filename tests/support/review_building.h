// The building of the design reviews: 3 x 2 bays of 5 m on three storeys with
// slabs and a footing under every column line, and its seismic copy on the
// 2008 code's site of zone 2, soil D, ductility class B (modal analysis).
#pragma once

// Makes it on the current building; false when the site's hazard could not
// be computed.
bool MakeReviewBuilding(bool seismic);
// The same, then the elastic analysis; false when that fails.
bool MakeAnalysedReviewBuilding(bool seismic);
