// The raft-field drawing on drawing sheets: the element is the slab zone
// (1-based), made current silently with its bars laid out.
#pragma once

#include <cstdint>

#include "drawing/core/drawing.h"

bool SelectRaftSheetElement(int zone);
cDrawing* CreateRaftSheetDrawing(int zone, int32_t scale, double resolution, uint8_t optionsFlag,
                                 cDrawing::SheetSize& size);
bool PlaceRaftSheetDrawing(cDrawing* drawing, int zone, Canvas* canvas, cDxfWriter* writer, int32_t x, int32_t y);
void DestroyRaftSheetDrawing(cDrawing* drawing);
