#include "design/design_layer.h"

#include "analysis/frame/frame_geometry.h"
#include "design/beams/beam_line.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"

const std::vector<std::string>& PelsarDesignLayer::BuiltOperations() {
  static const std::vector<std::string> built = {"BuildBeamLine", "BeamLineZoneCount", "BuildBeamLines",
                                                 "RelayoutBeamLine"};
  return built;
}

bool PelsarDesignLayer::BuildBeamLine(int level, int frame, bool withBars) {
  cGeoTrv* g = BeamLineGeometry;
  if (!g) return false;
  const bool built = g->BuildBeamLine(frame - 1, level);
  if (built && withBars) g->LayoutBars();
  return built;
}

int PelsarDesignLayer::BeamLineZoneCount() { return BeamLineGeometry ? BeamLineGeometry->zoneCount : 0; }

void PelsarDesignLayer::BuildBeamLines() {
  cGeoTrv* g = BeamLineGeometry;
  if (!g) return;
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int f = 0; f < Dimensions.nt; ++f) {
      if (!g->BuildBeamLine(f, l)) continue;
      g->LoadZoneReinforcement();
      g->StoreZoneAreas();
    }
}

void PelsarDesignLayer::RelayoutBeamLine() {
  if (BeamLineGeometry) BeamLineGeometry->barsPending = 1;
}

void InstallMemberGeometryHooks() {
  FrameGeometryHooksRecord& hooks = FrameGeometryHooks();
  hooks.createMemberGeometries = [](int nodes, int) { CreateBeamLineGeometry(nodes); };
  hooks.deleteMemberGeometries = [] { DeleteBeamLineGeometry(); };
}
