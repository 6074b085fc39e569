// The DXF underlay of the plan as the underlay window and the plan editor
// drive it: the one loaded file, its name, how its coordinates map onto the
// plan, its colour, and the two plan options that show it ("Sfondo Dxf") and
// fill the plan's polygons ("Fillature solide").
//
// The state outlives the underlay window and the plan view and is reset only
// when the program starts again. Every operation here that changes the
// picture posts a reload to the plan view (nothing when it is closed).
#pragma once

#include <cstdint>
#include <string>

#include "drawing/dxf/dxf_reader.h"
#include "drawing/plan/plan_drawing.h"

enum { kUnderlayUnits = 7 };  // "mm", "cm", "dm", "m", "10 m", "100 m", "km"

// How the file's coordinates map onto the plan. The ratio, the anchor and the
// offsets are the reader's module values and the colour is the plan's, each
// kept once: the references below are those globals under the names of the
// underlay window.
struct UnderlaySettingsRecord {
  int32_t unitsMode;    // 1: the unit is chosen from the list; 0: the ratio is typed
  int32_t unitIndex;    // 0 "mm" .. 6 "km"
  double& unitsRatio;   // model millimetres per DXF unit (DxfUnderlayUnitsRatio)
  int32_t& anchor;      // 0 "Centrato" .. 5 the file's own place (DxfUnderlayAnchor)
  int32_t& offsetX;     // mm (DxfUnderlayOffsetX)
  int32_t& offsetY;     // mm (DxfUnderlayOffsetY)
  int32_t& colourIndex; // into UnderlayColourTable (PlanUnderlayColourIndex)
};
extern UnderlaySettingsRecord UnderlaySettings;

// The loaded file's name without its folder, as the path spells it;
// "nessuno" while no file is loaded.
extern std::string UnderlayFileName;

// Every setting back to its start value: unit "m" chosen from the list
// (ratio 1000), centred, no offset, colour 5 "Turchese".
void ResetUnderlaySettings();
// Frees the loaded file, if any: no underlay, name "nessuno". The options
// stay as they are.
void DeleteUnderlay();
bool UnderlayLoaded();

// The plan options "Sfondo Dxf" and "Fillature solide".
bool UnderlayShown();
void SetUnderlayShown(bool on);
bool PlanSolidFills();
void SetPlanSolidFills(bool on);

// Model millimetres per DXF unit of list entry `unitIndex`: 10 to its power
// (1 for "mm" ... 1000000 for "km"); the entry is clamped to the list.
double UnderlayUnitRatio(int unitIndex);
// The part of a path after its last "/" or "\".
std::string UnderlayFileNameOf(const std::string& path);

// Replaces the loaded file by the LINE entities of `path`, placed with the
// present settings. Read: the name is the file's, the underlay is shown and
// the plan's fills go off so that it shows through. Not read: no underlay is
// left, the name is "nessuno" and "Sfondo Dxf" goes off; nothing is said.
// Posts the plan view's reload in both cases. True when the file was read.
bool OpenUnderlay(const std::string& path);
// Moves the underlay by (dx, dy) plan millimetres: the offsets, held within
// +-kUnderlayModelLimit whatever the moves add up to.
void MoveUnderlayOffset(int64_t dx, int64_t dy);
// Places the lines again with the present settings, when a file is loaded
// and shown.
void RefitUnderlay();
// "Applica" / "Nascondi": turns "Sfondo Dxf" over. Turned on with a file
// loaded, the lines are placed again and the fills stay as they are; in
// every other case "Sfondo Dxf" ends off and the fills go on. Posts the plan
// view's reload. True when the underlay is shown now.
bool ToggleUnderlay();
// The plan editor's "Cancella" on the underlay: hidden, fills on, reload
// posted; the file stays loaded.
void HideUnderlay();
// Posts the plan view's reload (nothing when it is closed).
void PostUnderlayRefresh();
