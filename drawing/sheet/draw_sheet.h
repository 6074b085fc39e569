// cDrawSheet: drawings composed on printer pages. Each SheetItem is one
// drawing at its scale; the sheet measures the page of a page printer, lays
// the items out by rows or by columns around the title-block area, centres
// them when the page settings ask for it, and places each item's drawing on a
// page canvas or into a DXF file.
//
// Positions and sizes are device pixels of the printer; an item's (x, y) is
// the bottom-left corner of its box on the page.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

class TPagePrinter;
class cDrawing;
class cDxfWriter;

struct SheetItem {
  int32_t page = 0;
  int32_t sheetOrdinal = 0;  // pages of the same kind before this item's page
  int32_t row = 0;           // row (by rows) or column (by columns) on its page
  int32_t height = 0;
  int32_t width = 0;
  int32_t scale = 0;      // scale denominator; a percentage for the 3D picture
  int32_t breakCode = 0;  // 0 continue, 1 new row or column, 2 new page
  uint8_t framed = 0;
  int32_t originX = 0;  // box corner to the drawing's device origin
  int32_t originY = 0;
  int32_t drawMode = 0;  // 1: drawn
  int32_t kind = 0;      // DrawingKind
  int32_t x = 0;
  int32_t y = 0;
  cDrawing* drawing = nullptr;  // owned; none for the 3D picture
  int32_t element1 = 0;         // level
  int32_t element2 = 0;         // 1-based frame, column line or zone; pushover run (0 the current)
  int32_t parameterA = 0;       // diagram mode
  int32_t parameterB = 0;       // diagram index
  int32_t requestedScale = 0;   // the scale asked for; `scale` may be smaller to fit the page
};

// Fills a record; drawing none, framed from the page settings.
void InitSheetItem(SheetItem& item, int kind, int drawMode, int32_t y, int32_t x, int page, int element1,
                   int element2, int parameterA, int parameterB, int32_t scale, int breakCode);
// Destroys the item's drawing if any and creates a new one by kind, setting
// the item's size and origin; false when no drawing could be made (the 3D
// picture always succeeds). Kinds whose drawing is not built refuse.
bool CreateSheetItemDrawing(SheetItem& item, uint8_t viewStyle, double resolution);
// Destroys the item's drawing.
void DestroySheetItemDrawing(SheetItem& item);
// Makes the item's element current for its drawing: the frame of an
// elevation, the beam line or column stack of a force diagram (built through
// the design layer). False when it does not exist.
bool MakeSheetItemElementCurrent(const SheetItem& item);
// Draws the item on the canvas, or into the writer when one is given (the
// canvas then only measures texts). An element that no longer exists draws
// nothing but the frame.
void PlaceSheetItem(SheetItem& item, Canvas* canvas, cDxfWriter* writer);
// The red outline of the item's box.
void DrawSheetItemFrame(const SheetItem& item, Canvas* canvas);

class cDrawSheet {
 public:
  cDrawSheet(TPagePrinter& printer, int capacity, uint8_t viewStyle);
  ~cDrawSheet();
  cDrawSheet(const cDrawSheet&) = delete;
  cDrawSheet& operator=(const cDrawSheet&) = delete;

  // Margins, printable size and title area from the printer and the page
  // settings, in the orientation that the hub keeps.
  void MeasurePage(TPagePrinter& printer);
  // Appends a copy of the record and creates its drawing; false (the sheet
  // unchanged) when the drawing cannot be made.
  bool AddItem(const SheetItem& record);
  // Room for n items: the capacity grows by 16 zeroed records at a time.
  bool Reserve(int n);
  // Item `index` (1-based) takes the values and its drawing is made again.
  void ChangeItem(int index, int drawMode, int32_t y, int32_t x, int32_t scale);
  // Pages, positions, rows and sheet ordinals of every item, then centring.
  void LayOut();

  // Layout helpers: the top-left corner of the first item of a page, the
  // free area left and right of the title area at height y, above and below
  // it at abscissa x.
  void FirstPosition(const SheetItem& item, int32_t& x, int32_t& y) const;
  int32_t LeftFreeX(int32_t y) const;
  int32_t RightFreeX(int32_t y) const;
  int32_t TopFreeY(int32_t x) const;
  int32_t BottomFreeY(int32_t x) const;
  void CentreItems();

  // Whether a box (top-left corner x, top; width x height) lies inside the
  // printable area and clear of the title area.
  bool BoxIsClear(int32_t x, int32_t top, int32_t width, int32_t height) const;
  bool ItemIsClear(const SheetItem& item) const {
    return BoxIsClear(item.x, item.y - item.height, item.width, item.height);
  }
  // Whether the item, as large as it is now, fits an empty page where the
  // layout would start it (the single preview's sheet, view style 1, has no
  // title block: there the whole printable area).
  bool FitsEmptyPage(const SheetItem& item) const;
  // Removes item `index` (0-based) with its drawing; the later items move up.
  void RemoveItem(int index);

  // The items of the sheet (item count of them).
  SheetItem& Item(int index) { return items[static_cast<size_t>(index)]; }
  const SheetItem& Item(int index) const { return items[static_cast<size_t>(index)]; }

  int32_t pageCount = 0;
  int32_t itemCount = 0;
  int32_t itemCapacity = 0;
  int32_t dpiX = 0, dpiY = 0;
  int32_t printableWidth = 0, printableHeight = 0;
  int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
  int32_t titleX = 0, titleY = 0, titleWidth = 0, titleHeight = 0;
  double resolution = 0.0;  // pixels per mm
  int32_t canvasOffsetX = 0, canvasOffsetY = 0;
  uint8_t viewStyle = 0;
  std::vector<SheetItem> items;  // itemCapacity records

 private:
  bool ByColumns(const SheetItem& item) const;
  void ShiftIfClear(int page, int row, bool down, int32_t shift, int first, int last);
};

// The sheet being composed (one at a time); null when none.
extern cDrawSheet* DrawSheet;

// The gap between boxes, pixels: the page settings' outer spacing in mm.
int32_t SheetGap(const cDrawSheet& sheet);
// 5 mm in pixels at a resolution, the step of the single preview's moves.
int32_t FiveMillimetres(int dpi);
