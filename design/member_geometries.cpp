/*
 * Replaces the shared column, footing and beam line geometries as one set: the old ones go first,
 * and a standard exception while making the new ones leaves none behind.
 */
#include "design/member_geometries.h"

#include <new>

#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"

void DeleteColumnAndFootingGeometries() {
  DeleteBeamLineGeometry();
  delete GeoPil;
  GeoPil = nullptr;
  delete GeoPln;
  GeoPln = nullptr;
}

void CreateColumnAndFootingGeometries(int levels, int supports) {
  DeleteColumnAndFootingGeometries();
  try {
    GeoPil = new cGeoPil(levels);
    GeoPln = new cGeoPln();
    CreateBeamLineGeometry(supports);
  } catch (const std::exception&) {
    DeleteColumnAndFootingGeometries();
  }
}
