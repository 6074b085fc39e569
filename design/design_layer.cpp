#include "design/design_layer.h"

#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/member_geometries.h"

PelsarDesignLayer::PelsarDesignLayer() { InstallMemberGeometryHooks(); }

const std::vector<std::string>& PelsarDesignLayer::BuiltOperations() {
  static const std::vector<std::string> built = {"BuildColumnStack", "BuildColumnStackAtLevel", "RelayoutColumnStack",
                                                 "BuildFooting", "RelayoutFooting"};
  return built;
}

bool PelsarDesignLayer::BuildColumnStack(int columnLine, bool withBars) {
  if (!GeoPil || !GeoPil->BuildColumnStack(columnLine - 1)) return false;
  return !withBars || GeoPil->LayoutBars();
}

bool PelsarDesignLayer::BuildColumnStackAtLevel(int level, int columnLine) {
  if (!GeoPil) return false;
  GeoPil->currentLevel = static_cast<int16_t>(level);
  if (!GeoPil->BuildColumnStack(columnLine - 1)) return false;
  if (level < GeoPil->firstLevel || level > GeoPil->lastLevel) return false;
  return GeoPil->LayoutBars();
}

void PelsarDesignLayer::RelayoutColumnStack() {
  if (GeoPil && GeoPil->isValid) GeoPil->layoutPending = 1;
}

bool PelsarDesignLayer::BuildFooting(int columnLine) {
  if (!GeoPln || !GeoPln->BuildFooting(columnLine - 1)) return false;
  return GeoPln->LayoutBars();
}

void PelsarDesignLayer::RelayoutFooting() {
  if (GeoPln) GeoPln->barsStale = 1;
}
