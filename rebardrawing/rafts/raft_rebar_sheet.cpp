/*
 * Selects one slab zone as the current raft and drives the raft-field drawing with it; placing
 * selects again, since another element may have become current after creation.
 */
#include "rebardrawing/rafts/raft_rebar_sheet.h"

#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/records/dimensions.h"
#include "rebardrawing/rafts/raft_rebar_drawing.h"

bool SelectRaftSheetElement(int zone) {
  if (zone < 1 || zone > Dimensions.ns) return false;
  cGeoPlt& raft = CurrentRaftGeometry();
  // Zone 1 builds index 0, and a failed build skips the bar layout.
  return raft.BuildRaft(zone - 1) && raft.LayoutBars();
}

cDrawing* CreateRaftSheetDrawing(int zone, int32_t scale, double resolution, uint8_t optionsFlag,
                                 cDrawing::SheetSize& size) {
  const bool found = SelectRaftSheetElement(zone);
  return new cDisArmPlt(cDrawing::Sheet{}, scale, resolution, optionsFlag, &size, found);
}

bool PlaceRaftSheetDrawing(cDrawing* drawing, int zone, Canvas* canvas, cDxfWriter* writer, int32_t x, int32_t y) {
  auto* raft = static_cast<cDisArmPlt*>(drawing);
  if (!SelectRaftSheetElement(zone)) {
    raft->elementMissing = 1;
    return false;
  }
  // Undoes the mark of an earlier failed placement, so that a reused drawing can appear again.
  raft->elementMissing = 0;
  return raft->PlaceOn(canvas, writer, x, y);
}

void DestroyRaftSheetDrawing(cDrawing* drawing) { delete static_cast<cDisArmPlt*>(drawing); }
