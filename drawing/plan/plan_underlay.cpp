/*
 * Keeps the DXF underlay of the floor plan: its placement settings, the one loaded reader, its
 * display name, and two switches stored as bytes in the plan's drawing options. Opening replaces
 * the reader, fits it and sets the switches; toggling and hiding change only the switches, so the
 * reader stays loaded. These actions end by posting a reload to the plan window, while moving the
 * offset or resetting the settings leaves the refresh to the caller.
 */
#include "drawing/plan/plan_underlay.h"

#include <algorithm>
#include <new>

#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/settings.h"

UnderlaySettingsRecord UnderlaySettings = {1,
                                           3,
                                           DxfUnderlayUnitsRatio,
                                           DxfUnderlayAnchor,
                                           DxfUnderlayOffsetX,
                                           DxfUnderlayOffsetY,
                                           PlanUnderlayColourIndex};
std::string UnderlayFileName = "nessuno";

namespace {

// Byte offsets of the two switches in the plan's row of the drawing options.
const int kUnderlayShownByte = 62, kSolidFillsByte = 65;

// Returns a reference into the options row, so the setters write straight to the shared table. The
// offset is unchecked and depends on the row's byte layout.
uint8_t& PlanOptionByte(int offset) {
  return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingPlan])[offset];
}

}  // namespace

void ResetUnderlaySettings() {
  UnderlaySettings.unitsMode = 1;
  UnderlaySettings.unitIndex = 3;
  UnderlaySettings.unitsRatio = 1000.0;
  UnderlaySettings.anchor = 0;
  UnderlaySettings.offsetX = 0;
  UnderlaySettings.offsetY = 0;
  UnderlaySettings.colourIndex = kDefaultUnderlayColour;
}

void DeleteUnderlay() {
  delete PlanUnderlay;
  PlanUnderlay = nullptr;
  UnderlayFileName = "nessuno";
}

bool UnderlayLoaded() { return PlanUnderlay != nullptr; }

bool UnderlayShown() { return PlanOptionByte(kUnderlayShownByte) != 0; }
void SetUnderlayShown(bool on) { PlanOptionByte(kUnderlayShownByte) = on ? 1 : 0; }
bool PlanSolidFills() { return PlanOptionByte(kSolidFillsByte) != 0; }
void SetPlanSolidFills(bool on) { PlanOptionByte(kSolidFillsByte) = on ? 1 : 0; }

// An index outside the unit list is clamped to its nearest end. Index 3 multiplies 1.0 by ten
// three times and gives 1000, matching the defaults set by the reset.
double UnderlayUnitRatio(int unitIndex) {
  if (unitIndex < 0) unitIndex = 0;
  if (unitIndex >= kUnderlayUnits) unitIndex = kUnderlayUnits - 1;
  double ratio = 1.0;
  for (int i = 0; i < unitIndex; ++i) ratio *= 10.0;
  return ratio;
}

// Cuts after the last separator of either kind: "a/b\c.dxf" gives "c.dxf", and a path without one
// comes back whole.
std::string UnderlayFileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PostUnderlayRefresh() { PostFormCommand(WindowName::frmVistaPia, FormCommandReload); }

bool OpenUnderlay(const std::string& path) {
  // The old underlay goes before the new file is read, so a failed read leaves none loaded.
  DeleteUnderlay();
  cDxfReader* reader = nullptr;
  try {
    reader = new cDxfReader();
  } catch (const std::bad_alloc&) {
    reader = nullptr;
  }
  // A large drawing takes a while: the status box shows how far the reading is.
  ShowStatusText("Lettura del file DXF " + UnderlayFileNameOf(path));
  const bool read = reader && reader->ReadLines(path);
  ShowStatusText("");
  if (read) {
    // Ownership passes to the global here; DeleteUnderlay frees it later.
    PlanUnderlay = reader;
    UnderlayFileName = UnderlayFileNameOf(path);
    PlanUnderlay->FitToView();
    SetUnderlayShown(true);
    SetPlanSolidFills(false);
  } else {
    delete reader;
    SetUnderlayShown(false);
  }
  PostUnderlayRefresh();
  return read;
}

void MoveUnderlayOffset(int64_t dx, int64_t dy) {
  const int64_t limit = kUnderlayModelLimit;
  // The sum is clamped in 64 bits before it is narrowed.
  UnderlaySettings.offsetX = static_cast<int32_t>(std::clamp<int64_t>(UnderlaySettings.offsetX + dx, -limit, limit));
  UnderlaySettings.offsetY = static_cast<int32_t>(std::clamp<int64_t>(UnderlaySettings.offsetY + dy, -limit, limit));
}

void RefitUnderlay() {
  if (PlanUnderlay && UnderlayShown()) PlanUnderlay->FitToView();
}

bool ToggleUnderlay() {
  SetUnderlayShown(!UnderlayShown());
  // With no reader loaded, a switch just turned on is turned off again, so the result is false.
  if (!(UnderlayShown() && PlanUnderlay)) {
    SetUnderlayShown(false);
    SetPlanSolidFills(true);
  }
  RefitUnderlay();
  PostUnderlayRefresh();
  return UnderlayShown();
}

void HideUnderlay() {
  SetUnderlayShown(false);
  SetPlanSolidFills(true);
  PostUnderlayRefresh();
}
