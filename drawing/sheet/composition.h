// The composition of drawing sheets: the choices of the composition dialog,
// the items they make on a sheet, the pages drawn on a page printer and the
// DXF files written per sheet; and the single drawing of a view on one page.
//
// The windows ("Composizione dei disegni", the two previews) and pelsar-batch
// share these steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/base/design_run.h"
#include "drawing/core/drawing_types.h"
#include "drawing/diagrams/diagram_drawing.h"
#include "drawing/sheet/draw_sheet.h"

class Canvas;
class TPagePrinter;

// The twelve switches of the composition dialog.
enum CompositionSwitch {
  ComposePlans = 0,
  ComposeBeams,
  ComposeColumns,
  ComposeStacks,
  ComposeFootings,
  ComposeRafts,
  ComposeBeamActions,
  ComposeColumnActions,
  ComposeBeamSle,
  ComposeColumnSle,
  ComposeBeamSlu,
  ComposeColumnSlu,
  kCompositionSwitches
};
// The seven scale lists: plans, beams, columns, footings, rafts, stacks,
// diagrams.
enum CompositionScale {
  ScalePlans = 0,
  ScaleBeams,
  ScaleColumns,
  ScaleFootings,
  ScaleRafts,
  ScaleStacks,
  ScaleDiagrams,
  kCompositionScales
};

// The scale denominators of the nine-entry lists ("1/500" ... "1/10"); the
// seven-entry lists are the same table from its third entry.
enum { kPlanScaleEntries = 9, kMemberScaleEntries = 7 };
extern const int32_t kSheetScaleDenominators[kPlanScaleEntries];
// The percentages of the 3D picture's list ("25%" ... "500%").
extern const int32_t kPicturePercentages[kPlanScaleEntries];
// Whether a scale list has seven entries (beams, columns, footings, rafts,
// stacks) rather than nine.
bool IsMemberScaleList(int list);
// The denominator of entry `index` of a list (clamped to the list).
int32_t CompositionScaleDenominator(int list, int index);

// Kept for the run, not saved: the dialog's switches and scale indices and,
// per drawing kind, the single preview's scale index and placement.
struct CompositionSettingsRecord {
  bool switches[kCompositionSwitches];
  int scaleIndex[kCompositionScales];
  int previewScaleIndex[kDrawingKinds];
  int previewPlacement[kDrawingKinds];
  // The page position of each kind's drawing after a move button (placement
  // 0), so that the next preview of the kind starts where the last one was.
  int32_t previewX[kDrawingKinds];
  int32_t previewY[kDrawingKinds];
};
extern CompositionSettingsRecord CompositionSettings;
extern const CompositionSettingsRecord kDefaultCompositionSettings;

// One composition: the selection flags and the switches and scales.
struct CompositionSelection {
  std::vector<uint8_t> levels, frames, columnLines, zones;
  bool switches[kCompositionSwitches] = {};
  int32_t scales[kCompositionScales] = {};
  // Sized for the building's counts of the moment; flags of a smaller
  // selection are kept, new ones cleared.
  void Resize();
  // Every flag set, or every flag cleared.
  void SetAll(bool on);
  // The switches and denominators from the settings.
  void TakeSettings(const CompositionSettingsRecord& settings);
};

// A run over the items of a sheet (composing, fitting, drawing the pages,
// writing the DXF files), in which neither the analysis results nor the
// stored bars change: the members' envelopes and each beam line's re-check
// are made once for all the drawings that show them. Every operation below
// that makes or draws items opens one; a caller that runs several of them
// in a row opens one around them all, so that nothing is made twice.
class SheetRunScope {
 private:
  DesignRunScope design_;
  diagram::DiagramRunScope diagrams_;
};

// The column lines of the building (the user's and those the data check added).
int ColumnLineCount();

// The limit states that the envelope diagrams scan, as the force-diagram
// views step through them: only the allowable-stress state under the 1996
// allowable-stress code; otherwise 0 to 6 with the seismic limit states in
// use, else 0 to 3, never the capacity-design state.
std::vector<int> EnvelopeDiagramLimitStates();

// The number of drawings the selection asks for (it sizes the progress bar).
int CountDrawings(const CompositionSelection& selection);

// Appends the selection's items to the sheet in the order of the kinds
// (plans, beams, columns, footings, rafts, stacks, beam and column diagrams);
// one ProgressStep per drawing considered. The current level is restored.
void ComposeSheet(cDrawSheet& sheet, const CompositionSelection& selection);

// An item drawn at another scale than the one asked for, because it did not
// fit the page's free area at that one: `to` is the largest standard scale
// (or percentage of the 3D picture) at which it fits, 0 when it fits at none
// and was left out. `index` is the item's 0-based index in the sheet after
// the fitting (-1 for an item left out).
struct SheetScaleChange {
  int index = -1;
  int kind = 0;
  int element1 = 0;
  int element2 = 0;
  int parameterA = 0;
  int parameterB = 0;
  int32_t from = 0;
  int32_t to = 0;
  bool fits = true;  // false: kept at the smallest scale, still larger than the page
};
// Gives every item of the sheet the largest standard scale, from the one
// asked for down, at which its box fits an empty page of the sheet clear of
// the title area (drawings are made again as needed: run it after the page
// is measured and before LayOut); an item that fits at none is removed, or
// with `keepUnfit` (the single preview) kept at the smallest scale. The items
// not at the scale asked for are returned in sheet order, those left out last.
std::vector<SheetScaleChange> FitSheetItems(cDrawSheet& sheet, bool keepUnfit = false);

// The sheet's margins and canvas offset for the printer: the page printer's
// margins set from the sheet, the canvas offset from its gutters.
void ApplySheetMargins(cDrawSheet& sheet, TPagePrinter& printer);

// Draws every page of the laid-out sheet into the printer (a document of
// pageCount pages), each page's title block through its first item.
void DrawSheetPages(cDrawSheet& sheet, TPagePrinter& printer, bool titleBlock);

// What a DXF writing did: the files written with their entity counts, or
// the file that could not be written.
struct SheetDxfFile {
  std::string path;
  int entities = 0;
};
struct SheetDxfResult {
  bool ok = false;
  std::string failedPath;
  std::vector<SheetDxfFile> files;
};
// One file per page: folder + base name + page number + ".dxf", each with
// the layer set of its first item's kind and the title block drawn once
// through that item. Nothing is written for a sheet without items.
SheetDxfResult WriteSheetDxfFiles(cDrawSheet& sheet, const std::string& folder, const std::string& baseName);
// The items of one page (0-based) into the file `path`, with the title block
// when asked; the drawing corners doubled as the composed sheets have them,
// or not (the single preview).
SheetDxfResult WritePageDxfFile(cDrawSheet& sheet, int page, const std::string& path, bool titleBlock,
                                bool doubledCorners);

// The single preview's placements: 0 free, 5 centred, 6 top-left,
// 7 bottom-left, 8 top-right, 9 bottom-right.
enum PreviewAlignment {
  PlacementFree = 0,
  PlacementCentre = 5,
  PlacementTopLeft = 6,
  PlacementBottomLeft = 7,
  PlacementTopRight = 8,
  PlacementBottomRight = 9
};
// Sets the item's page position by the placement (free leaves it).
void PlaceSingleItem(const cDrawSheet& sheet, SheetItem& item, int placement);

// Splits a path into its folder (with the final "/") and its base name
// without the extension.
void SplitSheetPath(const std::string& path, std::string& folder, std::string& baseName);
