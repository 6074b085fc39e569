// The grid form: the one window class behind every table of the program.
//
// TnsGrid holds everything a table window does that does not depend on the
// window system: the column table, the cells as the model gives them (value,
// not-applicable state, colour), the selection, the edit cycle with its
// per-row check, the keys, copy and paste of one cell, the posted commands
// (insert, delete, append, next, previous, refresh, close), the size rules
// and the saving of the table to a file. A derived grid binds it to the
// building through twelve virtual operations and a static column table.
//
// The window itself (app/grids/tns_grid_window.h) is a thin layer: it draws
// what TnsGrid holds and forwards the user's actions to it. Without a window
// a TnsGrid works as well, which is how the tests drive it.
//
// Texts held here are Windows-1252, as every engine text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/grid_text.h"
#include "platform/ui.h"

// What a column holds and how it is edited.
enum GridColumnKind : uint32_t {
  GridInteger = 0,        // never editable
  GridText = 1,
  GridRangedInteger = 2,  // bounds Minimum .. Maximum
  GridReal = 3,           // bounds Minimum .. Maximum, Decimals 0..4
  GridCheckBox = 4,
  GridList = 5,           // 0-based index into Items
  GridButton = 6,         // clicking calls ButtonClick
  GridColour = 7,
};

enum GridAlignment : uint8_t { GridAlignLeft = 0, GridAlignRight = 1, GridAlignCentre = 2 };

// One column of a grid. Each grid holds a static array of them filled with
// constants; SetColumns loads Caption and Hint from the string table and
// clears Items, which SetColumnItems sets (the list stays the caller's).
struct GridColumnDef {
  uint32_t Kind;      // GridColumnKind
  int32_t Extra;      // free for the grid that owns the table
  int32_t Width;      // pixels
  int32_t Minimum;    // ranged-integer and real columns; 0 .. 0 means no bounds
  int32_t Maximum;
  int32_t Decimals;   // real columns, 0..4
  int32_t ReadOnly;   // 1: the column cannot be edited
  uint8_t Alignment;  // GridAlignment
  std::string Caption = {};
  std::string Hint = {};
  const std::vector<std::string>* Items = nullptr;
  // A ranged or real column that refuses a value outside its limits (with
  // the range in the status bar) instead of bringing it to the nearer one.
  bool RefusesOutOfRange = false;
  // Decimals of Minimum and Maximum: limits of 0.1 .. 1 are 1 .. 10 with 1.
  int32_t LimitDecimals = 0;
};

// The masks of real columns by Decimals.
extern const char* const NumberFormatMasks[5];

// The value of a cell as it crosses between grid and model. An unassigned
// value means "does not apply".
class GridValue {
 public:
  enum Type { Unassigned, Integer, Real, Boolean, Text };

  GridValue() = default;
  static GridValue Int(int32_t v);
  static GridValue Number(double v);
  static GridValue Bool(bool v);
  static GridValue Str(std::string cp1252);

  Type type() const { return type_; }
  bool Assigned() const { return type_ != Unassigned; }

  // Conversions as the variant of the old platform makes them: a real becomes
  // an integer rounded to the nearest, halves to the even neighbour; a text
  // that holds no number gives 0.
  int32_t ToInt() const;
  double ToReal() const;
  bool ToBool() const;
  // Integers in decimal, reals with up to 15 significant digits and the
  // user interface's decimal separator, booleans "True" / "False".
  std::string ToText() const;

  bool operator==(const GridValue& o) const;
  bool operator!=(const GridValue& o) const { return !(*this == o); }

 private:
  Type type_ = Unassigned;
  int32_t i_ = 0;
  double d_ = 0.0;
  std::string s_;
};

// value x k, then rounded half to even (RoundHalfEven, the rounding of an
// edited number): the "value x k" of an edit.
int32_t ScaledEdit(const GridValue& value, double k);

enum GridCellColour { CellWindow = 0, CellNotApplicable = 1, CellEditing = 2 };

// How the text of a cell is drawn: result grids show a value beyond its
// limit in red, a failed check in bold red, a governing value in bold.
enum GridTextStyle { TextNormal = 0, TextRed = 1, TextBoldRed = 2, TextBold = 3 };

struct GridCell {
  GridValue value;     // unassigned when the cell does not apply
  bool empty = true;
  GridCellColour colour = CellWindow;
  GridTextStyle style = TextNormal;
};

// Keys the grid handles itself (GridKeyDown).
enum GridKey {
  GridKeyOther = 0,
  GridKeyTab,
  GridKeyEnter,
  GridKeyEscape,
  GridKeyHome,
  GridKeyEnd,
  GridKeyLeft,
  GridKeyRight,
  GridKeyUp,
  GridKeyDown,
  GridKeyInsert,
  GridKeyDelete,
  GridKeyC,
  GridKeyV,
  GridKeyControl,
  GridKeyDigit1,  // GridKeyDigit1 + n - 1 for the digit n, 1..9
};

// Save filters of "&Salva", 1-based as the dialog numbers them.
enum GridSaveFormat { GridSaveCsv = 1, GridSaveHtml = 2, GridSaveXml = 3, GridSaveAll = 4 };

// What the window draws; TnsGrid tells it what changed. Every call is a
// notification: the window reads the state back from TnsGrid.
class GridView {
 public:
  virtual ~GridView() = default;
  virtual void ColumnsRebuilt() = 0;                 // the column set changed
  virtual void RowsReset() = 0;                      // row count or every cell changed
  virtual void RowChanged(int row) = 0;              // values or colours of one row
  virtual void SelectionChanged() = 0;               // select and scroll to the selected cell
  virtual void CaptionChanged() = 0;
  virtual void SizeChanged() = 0;                    // fit the window to columns and rows again
  virtual void CloseEditor(bool apply) = 0;          // close the open in-cell editor
  virtual void OpenEditor() = 0;                     // open the editor on the selected cell
  virtual void RequestRepaint() = 0;                 // paint soon: runs the pending command
  virtual void CloseWindow() = 0;
};

class TnsGrid : public WindowHandle {
 public:
  // Texts of the grid's messages: "%1" the column's caption, "%2" the limit
  // or the text typed.
  enum { kMaximumText = 9500, kMinimumText = 9501, kNotANumberText = 9502, kRowRefusedText = 9503,
         kOutOfRangeText = 9506 };
  // `registryName` is the window's name in Windows() ("grLiv" ...);
  // `designTag` the tag of the form's design, kept multiplied by 4.
  TnsGrid(const char* registryName, int designTag);
  ~TnsGrid() override;
  TnsGrid(const TnsGrid&) = delete;
  TnsGrid& operator=(const TnsGrid&) = delete;

  // ---- the twelve operations a derived grid supplies ----------------------
  virtual void ButtonClick(int column, int row);
  // Stores an edit; returns CheckRow of the row (0 valid, else the 1-based
  // column of the first bad cell).
  virtual int SetCellValue(int column, int row, const GridValue& value);
  // Fills `value`, or leaves it unassigned when the cell does not apply.
  virtual void GetCellValue(int column, int row, GridValue& value) = 0;
  virtual int CheckRow(int row);
  virtual void RowSelected(int row);
  virtual bool InsertItem(int position);  // 1-based
  virtual bool DeleteItem(int position);  // 1-based
  virtual int ExtraCommandA();
  virtual int ExtraCommandB();
  virtual int NextItem();
  virtual int PreviousItem();
  // Reloads every row with FillRows, then the list items and ranges.
  virtual void Reload() = 0;
  // The style of a cell's text, asked after GetCellValue gave it a value;
  // normal unless a grid says otherwise.
  virtual GridTextStyle CellTextStyle(int column, int row);
  // Why the grid shows no values where the engineer expects some, for the
  // window to say under the table; empty when there is nothing to explain.
  virtual std::string Note() { return std::string(); }

  // ---- used by derived grids ---------------------------------------------
  void SetColumns(GridColumnDef* table, int count, int captionBase, int hintBase);
  void FillRows(int current, int count, const std::string& caption);
  void SetColumnItems(int column, const std::vector<std::string>* items);
  void SetColumnRange(int column, int minimum, int maximum);
  void RefreshRow(int row);

  // ---- commands and the paint that runs them -------------------------------
  int ExecuteCommand(int code);
  // FormPaint: runs the pending command of the Tag, reloading when it asks.
  void FormPaint();
  // FormDeactivate: commits a pending edit and checks the row.
  void FormDeactivate();

  // ---- the edit cycle, as the window reports the user's actions -----------
  // GridBeforeEdit: true when the cell may be edited; the editor is then open.
  bool BeginEdit(int column, int row);
  // GridEdit: the editor's value changed (a list editor gives the index).
  void EditChanged(const GridValue& value);
  // GridEditAccept with the editor's text, converted by the column's kind;
  // an unreadable number stores nothing.
  void EditAcceptText(const std::string& text);
  // GridEditAccept with a value already converted.
  void EditAccept(const GridValue& value);
  // GridEditExit: the editor closed.
  void EditExit();
  // The user toggled a check box (clicked it or pressed the space bar).
  void ToggleCheck(int column, int row);
  // GridBeforeSelect: false refuses moving the selection to (column, row).
  bool BeforeSelect(int column, int row);
  // GridSelectCell: the selection arrived at (column, row).
  void SelectCell(int column, int row);
  // Moves the selection the way the user does: BeforeSelect, then SelectCell.
  bool MoveTo(int column, int row);
  // GridKeyDown: true when the key was consumed; otherwise the window
  // processes it as usual.
  bool KeyDown(int key, bool control);

  // ---- one cell through the clipboard -------------------------------------
  // Ctrl+C: the text of the selected cell.
  std::string CopyCell();
  // Ctrl+V: stores the text in the selected cell, when that cell can be
  // edited and the text reads as its kind; false otherwise.
  bool PasteCell(const std::string& text);

  // ---- "&Salva" -------------------------------------------------------------
  // Writes the table to `path` in the format of the dialog's filter.
  bool SaveTable(const std::string& path, int format) const;
  std::string TableAsHtml() const;         // UTF-8
  std::string TableAsXml() const;          // UTF-8
  std::u16string TableAsText() const;      // tab-separated, CR LF lines

  // ---- sizes -----------------------------------------------------------------
  struct SizeLimits {
    int minWidth, maxWidth, minHeight, maxHeight;
  };
  enum { kRowHeight = 16, kRowPitch = 17, kMaxVisibleRows = 20, kScrollBarWidth = 16 };
  // FitWidth: the form width that shows every column.
  int FittedWidth(int nonClientWidth) const;
  // The widths the window really gives the columns (their table widths
  // scaled to the font and widened to their texts); empty: the table widths.
  void SetShownWidths(std::vector<int> widths) { shownWidths_ = std::move(widths); }
  int ShownWidth(int column) const;
  // FormConstrainedResize: the limits of the form with `formHeight`.
  SizeLimits ConstrainedSize(int nonClientWidth, int nonClientHeight, int headerHeight, int formHeight) const;
  // FitHeight: the form height showing the header and every row, within the limits.
  int FittedHeight(int nonClientHeight, int headerHeight) const;

  // ---- state ----------------------------------------------------------------
  int ColumnCount() const { return columnCount_; }
  const GridColumnDef& Column(int i) const { return columns_[i]; }
  int RowCount() const { return static_cast<int>(cells_.size()); }
  const GridCell& Cell(int column, int row) const { return cells_[row][column]; }
  // The text a cell shows: lists their item, reals with the column's mask,
  // check boxes "S\xEC" or "No" (also what the saved table holds).
  std::string DisplayText(int column, int row) const;
  bool CanEdit(int column, int row);
  int SelectedRow() const { return selectedRow_; }
  int SelectedColumn() const { return selectedColumn_; }
  bool RowEditing() const { return rowEditing_; }
  bool EmptyTable() const { return emptyTable_; }
  // The row that stands for the next item: the one row of an empty table, or
  // the row opened after the last item by Tab or Enter (SetAppendOnEdit). No
  // item stands behind it until an edit stores something there (the grid
  // appends the item first); leaving it untouched removes it.
  bool IsPlaceholderRow(int row) const;
  // The first column the user can type into (not read-only); 0 when none.
  int FirstEditableColumn() const;
  // The grid's own message in the status bar (cFlux's status text): a row
  // that keeps the cursor, a limit that changed a typed value, a text that is
  // no number. It goes when it no longer applies and with the window; a
  // message about one cell (not a refused row) also when the user moves on:
  // to another row, into another cell, or out of the grid.
  void SetGridMessage(const std::string& text);
  void ClearGridMessage();
  const std::string& GridMessage() const { return message_; }
  bool EditorOpen() const { return editorOpen_; }
  bool GridReadOnly() const { return gridReadOnly_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  const std::string& RegistryName() const { return name_; }
  GridView* View() const { return view_; }
  void SetView(GridView* view) { view_ = view; }
  // Repaint requests seen while no window is attached.
  int PendingRepaints() const { return repaints_; }
  bool CloseRequested() const { return closeRequested_; }

  // The last SetColumns changed the number of columns (one flag for every grid).
  static bool ColumnsChanged;

  // WindowHandle
  int Tag() const override { return tag_; }
  void SetTag(int tag) override { tag_ = tag; }
  void Repaint() override;
  void Close() override;

 protected:
  // Converts a typed or pasted text to the value of the column's kind;
  // false when the text does not read as one. A number outside the column's
  // limits is brought to the limit; `note`, when given, then tells which.
  bool ConvertText(int column, const std::string& text, GridValue& value, std::string* note = nullptr) const;
  // Grids whose new item is not valid until the user types into it (column
  // lines, spans, slab zones): Tab or Enter at the end of the last row opens
  // a placeholder row instead of appending an item at once.
  void SetAppendOnEdit(bool on) { appendOnEdit_ = on; }

 private:
  void PaintRow(int row);
  void Select(int column, int row);  // no callbacks
  void CloseEditor(bool apply);
  // False, the cursor left where it is, when there is no next row to go on
  // to: the last row of a table that takes no new row.
  bool LastColumnAdvance();
  void AddPlaceholderRow();
  void DropPlaceholderRow();
  // A row check refused the row at the 1-based column `c`: the message says why.
  void RowRefused(int c, const std::string& before);
  // CheckRow, telling in the status bar why a row is refused.
  int CheckRowTold(int row);
  void AcceptValue(const GridValue& value, const std::string& note);
  // The message of a text that is no number, for the column.
  std::string NotANumberMessage(int column, const std::string& text) const;
  // Stores an accepted value and reports the outcome in the status bar.
  int StoreEdit(int column, int row, const GridValue& value, const std::string& note);
  bool Bounded(const GridColumnDef& c) const { return c.Minimum != 0 || c.Maximum != 0; }

  std::string name_;
  int tag_ = 0;
  GridColumnDef* columns_ = nullptr;
  int columnCount_ = 0;
  std::vector<std::vector<GridCell>> cells_;
  int selectedRow_ = -1;
  int selectedColumn_ = 0;
  bool rowEditing_ = false;
  bool emptyTable_ = false;
  bool gridReadOnly_ = false;
  bool editorOpen_ = false;
  int editColumn_ = -1;
  int editRow_ = -1;
  GridValue editorValue_;
  std::string caption_;
  std::string hint_;
  int helpContext_ = 0;
  GridView* view_ = nullptr;
  int repaints_ = 0;
  bool closeRequested_ = false;
  bool registered_ = false;
  bool placeholder_ = false;
  bool appendOnEdit_ = false;
  std::string message_;
  bool messageIsCheck_ = false;
  // The cell the message is about.
  int messageColumn_ = -1, messageRow_ = -1;
  // Clears a message about one cell once the user works elsewhere.
  void MovedOn(int column, int row);
  std::vector<int> shownWidths_;
};
