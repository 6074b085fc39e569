#include "design/member_geometries.h"

#include <new>

#include "analysis/frame/frame_geometry.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"

void DeleteColumnAndFootingGeometries() {
  delete GeoPil;
  GeoPil = nullptr;
  delete GeoPln;
  GeoPln = nullptr;
}

void CreateColumnAndFootingGeometries(int levels) {
  DeleteColumnAndFootingGeometries();
  try {
    GeoPil = new cGeoPil(levels);
    GeoPln = new cGeoPln();
  } catch (const std::exception&) {
    DeleteColumnAndFootingGeometries();
  }
}

void InstallMemberGeometryHooks() {
  FrameGeometryHooks().createMemberGeometries = [](int, int levels) { CreateColumnAndFootingGeometries(levels); };
  FrameGeometryHooks().deleteMemberGeometries = [] { DeleteColumnAndFootingGeometries(); };
}
