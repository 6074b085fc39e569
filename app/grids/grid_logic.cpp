/*
 * Runs a table window apart from its drawing: typed values, rows, editing, keys, clipboard and
 * export. A derived grid supplies data through GetCellValue, which RefreshRow copies into cells_
 * for display and export, and stores entries through SetCellValue. SetColumns must precede
 * FillRows, because it fixes the cells of a row. Typed text passes through ConvertText and
 * StoreEdit, and CheckRow judges the row when the cursor leaves it. An attached view_ is told of
 * changes; without one the same logic runs alone. Follow-up work is posted as a form command and
 * carried out by FormPaint.
 */
#include "app/grids/grid_logic.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/fields.h"
#include "model/files/file_io.h"
#include "model/hub/flux.h"
#include "platform/grid_text.h"
#include "platform/strings.h"
#include "platform/text.h"

const char* const NumberFormatMasks[5] = {"0", "0.0", "0.00", "0.000", "0.0000"};

// One flag for all grids: SetColumns writes it and the next FillRows consumes it, so a grid should
// fill its rows right after changing its columns.
bool TnsGrid::ColumnsChanged = false;

namespace {

std::string FormatReal(double v, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  // Rounded before printing, so that a value such as -0.004 at two decimals is already zero when
  // the sign is tested below.
  v = RoundToDecimals(v, decimals);
  if (v == 0.0) v = 0.0;  // no "-0.0"
  std::string s = FormatC("%.*f", decimals, v);
  for (char& c : s)
    if (c == '.') c = DecimalSeparator;
  return s;
}

}  // namespace

// ---- GridValue ---------------------------------------------------------------

GridValue GridValue::Int(int32_t v) {
  GridValue g;
  g.type_ = Integer;
  g.i_ = v;
  return g;
}

GridValue GridValue::Number(double v) {
  GridValue g;
  g.type_ = Real;
  g.d_ = v;
  return g;
}

GridValue GridValue::Bool(bool v) {
  GridValue g;
  g.type_ = Boolean;
  g.i_ = v ? 1 : 0;
  return g;
}

GridValue GridValue::Str(std::string cp1252) {
  GridValue g;
  g.type_ = Text;
  g.s_ = std::move(cp1252);
  return g;
}

// Text is read as a typed number and gives 0 when it cannot be read; an unassigned value gives 0
// too.
int32_t GridValue::ToInt() const {
  switch (type_) {
    case Integer:
    case Boolean: return i_;
    case Real: return RoundHalfEven(d_);
    case Text: {
      double v;
      return ReadTypedNumber(s_, v) ? RoundHalfEven(v) : 0;
    }
    default: return 0;
  }
}

double GridValue::ToReal() const {
  switch (type_) {
    case Integer:
    case Boolean: return i_;
    case Real: return d_;
    case Text: {
      double v;
      return ReadTypedNumber(s_, v) ? v : 0.0;
    }
    default: return 0.0;
  }
}

// Text is true when it reads "true" in any letter case or is a number other than 0. Anything else,
// "false" included, is false.
bool GridValue::ToBool() const {
  switch (type_) {
    case Integer:
    case Boolean: return i_ != 0;
    case Real: return d_ != 0.0;
    case Text: {
      const std::string t = LowerAscii(TrimBlanks(s_));
      if (t == "true") return true;
      double v;
      return ReadTypedNumber(s_, v) && v != 0.0;
    }
    default: return false;
  }
}

std::string GridValue::ToText() const {
  switch (type_) {
    case Integer: return FormatC("%d", i_);
    case Boolean: return i_ ? "True" : "False";
    case Real: {
      // Fifteen significant digits keep what was entered without the binary tail: 0.1 prints as
      // 0.1. The loop then puts in the user's decimal separator.
      std::string s = FormatC("%.15g", d_);
      for (char& c : s)
        if (c == '.') c = DecimalSeparator;
      return s;
    }
    case Text: return s_;
    default: return std::string();
  }
}

// Nothing is converted: Int(1) and Number(1.0) differ. Two unassigned values are equal.
bool GridValue::operator==(const GridValue& o) const {
  if (type_ != o.type_) return false;
  switch (type_) {
    case Integer:
    case Boolean: return i_ == o.i_;
    case Real: return d_ == o.d_;
    case Text: return s_ == o.s_;
    default: return true;
  }
}

// Turns a shown value back into its stored whole number: 1.25 with k = 100 gives 125.
int32_t ScaledEdit(const GridValue& value, double k) { return RoundHalfEven(value.ToReal() * k); }

// ---- construction --------------------------------------------------------------

TnsGrid::TnsGrid(const char* registryName, int designTag) : name_(registryName ? registryName : ""), tag_(designTag * 4) {
  // A grid without a name stays out of the window registry, and registered_ tells the destructor
  // whether there is an entry to remove.
  if (!name_.empty()) {
    Windows().Register(name_, this);
    registered_ = true;
  }
}

TnsGrid::~TnsGrid() {
  ClearGridMessage();
  // The name may meanwhile belong to another grid, so the entry is removed only if it still leads
  // to this one.
  if (registered_ && Windows().Find(name_) == this) Windows().Unregister(name_);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
}

// ---- the base behaviour of the twelve operations -----------------------------

void TnsGrid::ButtonClick(int, int) {}
// The defaults accept everything: 0 means no objection, while another result is the 1-based number
// of the column to correct.
int TnsGrid::SetCellValue(int, int, const GridValue&) { return 0; }
int TnsGrid::CheckRow(int) { return 0; }
void TnsGrid::RowSelected(int) {}
// False means the table did not change, so ExecuteCommand skips the reload.
bool TnsGrid::InsertItem(int) { return false; }
bool TnsGrid::DeleteItem(int) { return false; }
int TnsGrid::ExtraCommandA() { return 0; }
int TnsGrid::ExtraCommandB() { return 0; }
int TnsGrid::NextItem() { return 0; }
int TnsGrid::PreviousItem() { return 0; }

// ---- the grid's message in the status bar -------------------------------------------

namespace {

// A text of the string table with "%1" to "%4" filled in.
std::string Filled(int id, const std::string& a, const std::string& b = std::string(),
                   const std::string& c = std::string(), const std::string& d = std::string()) {
  std::string t = LoadResString(id);
  for (const auto& [mark, value] : {std::pair<const char*, const std::string*>{"%1", &a}, {"%2", &b}, {"%3", &c},
                                    {"%4", &d}}) {
    // Replaces the first occurrence of each mark; a text that lacks one of the marks is left as it
    // is.
    const size_t at = t.find(mark);
    if (at != std::string::npos) t.replace(at, 2, *value);
  }
  return t;
}

}  // namespace

// Remembers the text together with the cell it concerns, so that MovedOn can tell when the cursor
// has left. The check flag is reset here, so callers that report a refused row must set it
// afterwards.
void TnsGrid::SetGridMessage(const std::string& text) {
  Flux.statusText = text;
  message_ = text;
  messageIsCheck_ = false;
  messageColumn_ = editorOpen_ || editColumn_ >= 0 ? editColumn_ : selectedColumn_;
  messageRow_ = editorOpen_ || editRow_ >= 0 ? editRow_ : selectedRow_;
}

// A negative column means that any column of the row will do. Row -1 matches no message cell, so
// FormDeactivate uses it to drop the message. A refusal stays until the row passes its check.
void TnsGrid::MovedOn(int column, int row) {
  if (message_.empty() || messageIsCheck_) return;
  if (row == messageRow_ && (column < 0 || column == messageColumn_)) return;
  ClearGridMessage();
}

void TnsGrid::ClearGridMessage() {
  // The status text is shared; it is emptied only while it still shows this grid's own message.
  if (!message_.empty() && Flux.statusText == message_) Flux.statusText.clear();
  message_.clear();
  messageIsCheck_ = false;
}

// The status text is saved first, so RowRefused can see whether CheckRow wrote an explanation of
// its own. A row that now passes removes an earlier refusal.
int TnsGrid::CheckRowTold(int row) {
  const std::string before = Flux.statusText;
  const int c = CheckRow(row);
  if (c != 0)
    RowRefused(c, before);
  else if (messageIsCheck_)
    ClearGridMessage();
  return c;
}

void TnsGrid::RowRefused(int c, const std::string& before) {
  // The check's own text when it gave one, else which column to correct.
  const bool own = !Flux.statusText.empty() && (Flux.statusText != before || Flux.statusText == message_);
  if (own) {
    message_ = Flux.statusText;
  } else {
    const std::string caption = c >= 1 && c <= columnCount_ ? columns_[c - 1].Caption : std::string();
    SetGridMessage(Filled(kRowRefusedText, caption));
  }
  // Must follow SetGridMessage, which clears the flag.
  messageIsCheck_ = true;
}

std::string TnsGrid::NotANumberMessage(int column, const std::string& text) const {
  return Filled(kNotANumberText, columns_[column].Caption, TrimBlanks(text));
}

// A refusal outranks the note about a limit, but both are shown when both apply. An accepted value
// without a note removes the previous message.
int TnsGrid::StoreEdit(int column, int row, const GridValue& value, const std::string& note) {
  const std::string before = Flux.statusText;
  const int result = SetCellValue(column, row, value);
  if (result != 0) {
    RowRefused(result, before);
    // Both what the limit did and why the row is refused.
    if (!note.empty()) {
      SetGridMessage(note + " - " + message_);
      messageIsCheck_ = true;
    }
  } else if (!note.empty())
    SetGridMessage(note);
  else
    ClearGridMessage();
  return result;
}

// There are two kinds: the lone row of an empty table, and the row added after the last item.
bool TnsGrid::IsPlaceholderRow(int row) const {
  if (emptyTable_) return row == 0;
  return placeholder_ && row == RowCount() - 1;
}

// Integer and button columns never take typing, whatever their ReadOnly says. Falls back to column
// 0 when no column qualifies.
int TnsGrid::FirstEditableColumn() const {
  for (int i = 0; i < columnCount_; ++i) {
    const GridColumnDef& c = columns_[i];
    if (c.ReadOnly == 0 && c.Kind != GridInteger && c.Kind != GridButton) return i;
  }
  return 0;
}

// Adds a row to the grid only; no item enters the underlying table. An empty table already has its
// lone row and needs no other.
void TnsGrid::AddPlaceholderRow() {
  if (placeholder_ || emptyTable_) return;
  cells_.emplace_back(static_cast<size_t>(columnCount_));
  placeholder_ = true;
  RefreshRow(RowCount() - 1);
  if (view_) {
    view_->RowsReset();
    view_->SizeChanged();
  }
}

void TnsGrid::DropPlaceholderRow() {
  if (!placeholder_) return;
  placeholder_ = false;
  cells_.pop_back();
  // The cursor may stand on the row just removed, so it is pulled back to the last remaining one.
  if (selectedRow_ >= RowCount()) Select(selectedColumn_, RowCount() - 1);
  if (view_) {
    view_->RowsReset();
    view_->SizeChanged();
  }
}

// ---- columns and rows -----------------------------------------------------------

void TnsGrid::SetColumns(GridColumnDef* table, int count, int captionBase, int hintBase) {
  if (count < 0) count = 0;
  // Must be worked out before columnCount_ takes the new count.
  ColumnsChanged = count != columnCount_;
  // The table is kept by pointer, not copied, so it must outlive the grid. Captions and hints are
  // written into the caller's own array.
  columns_ = table;
  bool anyEditable = false;
  for (int i = 0; i < count; ++i) {
    table[i].Caption = LoadResString(captionBase + i);
    table[i].Hint = LoadResString(hintBase + i);
    // Lists are detached here, so SetColumnItems has to be called again after each SetColumns.
    table[i].Items = nullptr;
    if (table[i].ReadOnly == 0) anyEditable = true;
  }
  gridReadOnly_ = !anyEditable;
  if (editorOpen_) CloseEditor(false);
  const bool rebuild = count != columnCount_;
  columnCount_ = count;
  if (rebuild) {
    // Existing rows get blank cells of the new width; their values return with the next RefreshRow
    // or FillRows.
    for (auto& row : cells_) row.assign(static_cast<size_t>(count), GridCell());
    if (selectedColumn_ >= count) selectedColumn_ = count > 0 ? count - 1 : 0;
  }
  if (view_) {
    view_->ColumnsRebuilt();
    if (rebuild) view_->SizeChanged();
  }
}

void TnsGrid::FillRows(int current, int count, const std::string& caption) {
  caption_ = caption;
  if (view_) view_->CaptionChanged();
  if (editorOpen_) CloseEditor(false);
  // A reload while the user stands on the placeholder after the last item
  // keeps it, and the cursor on it.
  const bool keepPlaceholder =
      placeholder_ && count > 0 && selectedRow_ == RowCount() - 1 && count == RowCount() - 1;
  placeholder_ = false;
  bool rowsChanged = false;
  // No items still gives one row. Five items give five rows, or six when the placeholder is kept,
  // which requires that the item count has not changed since it was added.
  const int rows = count > 0 ? count + (keepPlaceholder ? 1 : 0) : 1;
  if (RowCount() != rows) {
    cells_.assign(static_cast<size_t>(rows), std::vector<GridCell>(static_cast<size_t>(columnCount_)));
    rowsChanged = true;
  }
  if (count > 0) {
    for (int r = 0; r < count; ++r) RefreshRow(r);
    // `current` counts from 1: 3 of 5 selects row 2, while 0 or anything above 5 selects row 0.
    int selected = (current <= 0 || current > count) ? 0 : current - 1;
    if (keepPlaceholder) {
      placeholder_ = true;
      RefreshRow(count);
      selected = count;
    }
    Select(selectedColumn_, selected);
    rowEditing_ = false;
    PaintRow(selected);
    emptyTable_ = false;
  } else {
    RefreshRow(0);
    Select(selectedColumn_, 0);
    // The lone row of an empty table counts as being edited from the start, so leaving the window
    // runs its check.
    rowEditing_ = true;
    PaintRow(0);
    emptyTable_ = true;
  }
  if (view_) view_->RowsReset();
  if (rowsChanged || ColumnsChanged) {
    if (view_) view_->SizeChanged();
    ColumnsChanged = false;
  }
  if (view_) view_->SelectionChanged();
  PostFormCommand(this, 0);
}

void TnsGrid::SetColumnItems(int column, const std::vector<std::string>* items) {
  if (column < 0 || column >= columnCount_) return;
  columns_[column].Items = items;
  if (view_) view_->RowsReset();
}

// The limits are whole numbers in units of the column's LimitDecimals. Kinds other than ranged
// integer and real ignore the call.
void TnsGrid::SetColumnRange(int column, int minimum, int maximum) {
  if (column < 0 || column >= columnCount_) return;
  GridColumnDef& c = columns_[column];
  if (c.Kind != GridRangedInteger && c.Kind != GridReal) return;
  c.Minimum = minimum;
  c.Maximum = maximum;
}

GridTextStyle TnsGrid::CellTextStyle(int, int) { return TextNormal; }

// Asks the derived grid for every cell of the row and stores the answers in cells_. The display
// does not see changed data until this has run.
void TnsGrid::RefreshRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  for (int i = 0; i < columnCount_; ++i) {
    GridCell& cell = cells_[row][i];
    cell.empty = false;
    cell.colour = CellWindow;
    cell.style = TextNormal;
    GridValue v;
    GetCellValue(i, row, v);
    // A value left unassigned means the cell does not apply to this row: it shows blank, and
    // CanEdit refuses it for the same reason.
    if (!v.Assigned()) {
      cell.empty = true;
      cell.colour = CellNotApplicable;
      cell.value = GridValue();
      continue;
    }
    cell.colour = (rowEditing_ && row == selectedRow_) ? CellEditing : CellWindow;
    cell.style = CellTextStyle(i, row);
    // The value is brought to the column's kind whatever type the grid supplied: a real 2.6 in an
    // integer column is held as 3.
    switch (columns_[i].Kind) {
      case GridInteger:
      case GridRangedInteger:
      case GridList: cell.value = GridValue::Int(v.ToInt()); break;
      case GridText:
      case GridColour: cell.value = GridValue::Str(v.ToText()); break;
      case GridCheckBox: cell.value = GridValue::Bool(v.ToBool()); break;
      // Four decimals are the most that FormatReal shows, so nothing visible is lost.
      case GridReal: cell.value = GridValue::Number(RoundToDecimals(v.ToReal(), 4)); break;
      default: cell.value = GridValue(); break;  // a button shows no value
    }
  }
  if (view_) view_->RowChanged(row);
}

// Changes colours alone and does not ask the derived grid for values; used when the cursor or the
// editing state has changed but the data has not.
void TnsGrid::PaintRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  for (int i = 0; i < columnCount_; ++i) {
    GridCell& cell = cells_[row][i];
    if (cell.empty)
      cell.colour = CellNotApplicable;
    else if (rowEditing_ && row == selectedRow_)
      cell.colour = CellEditing;
    else
      cell.colour = CellWindow;
  }
  if (view_) view_->RowChanged(row);
}

// Clamps and stores the position without checking the row or calling RowSelected. Moves made by
// the user go through MoveTo, which does both.
void TnsGrid::Select(int column, int row) {
  if (columnCount_ > 0) column = std::max(0, std::min(column, columnCount_ - 1));
  if (RowCount() > 0) row = std::max(0, std::min(row, RowCount() - 1));
  selectedColumn_ = column;
  selectedRow_ = row;
}

std::string TnsGrid::DisplayText(int column, int row) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= columnCount_) return std::string();
  const GridCell& cell = cells_[row][column];
  if (cell.empty || !cell.value.Assigned()) return std::string();
  const GridColumnDef& c = columns_[column];
  switch (c.Kind) {
    case GridReal: return FormatReal(cell.value.ToReal(), c.Decimals);
    case GridList: {
      const int i = cell.value.ToInt();
      // An index outside the list shows as blank, not as an error.
      if (c.Items && i >= 0 && i < static_cast<int>(c.Items->size())) return (*c.Items)[static_cast<size_t>(i)];
      return std::string();
    }
    case GridButton: return std::string();
    // As the box shows it, not as the value's own text.
    case GridCheckBox: return cell.value.ToBool() ? "S\xEC" : "No";
    default: return cell.value.ToText();
  }
}

bool TnsGrid::CanEdit(int column, int row) {
  if (gridReadOnly_) return false;
  if (column < 0 || column >= columnCount_ || row < 0 || row >= RowCount()) return false;
  const GridColumnDef& c = columns_[column];
  if (c.Kind == GridInteger || c.Kind == GridButton || c.ReadOnly != 0) return false;
  // The data is asked afresh instead of reading cells_, because whether a cell applies can change
  // with the rest of the row.
  GridValue v;
  GetCellValue(column, row, v);
  return v.Assigned();
}

// Returns false when the text cannot be used, and the caller must then ignore `value`. A note can
// come with either result: with true it tells which limit was applied, with false which range was
// missed.
bool TnsGrid::ConvertText(int column, const std::string& text, GridValue& value, std::string* note) const {
  if (column < 0 || column >= columnCount_) return false;
  const GridColumnDef& c = columns_[column];
  double v = 0.0;
  // Brings a number into the column's limits, telling which limit applied;
  // a column that refuses what lies outside says so, and refuses.
  bool refused = false;
  const int limitDecimals = std::clamp<int32_t>(c.LimitDecimals, 0, 4);
  const double scale = std::pow(10.0, limitDecimals);
  // Minimum 5 with LimitDecimals 1 means 0.5.
  const double lo = c.Minimum / scale, hi = c.Maximum / scale;
  // A limit as the column shows it, without trailing zeros ("0,1", "1").
  auto shown = [&](double bound) {
    // Whole limits return early, because the stripping of zeros below would turn "10" into "1".
    if (limitDecimals == 0) return FormatC("%d", static_cast<int>(bound));
    std::string t = FormatReal(bound, limitDecimals);
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == DecimalSeparator) t.pop_back();
    return t;
  };
  auto limit = [&](double x) {
    // A column without limits passes every number through unchanged.
    if (!Bounded(c)) return x;
    if (c.RefusesOutOfRange && (x > hi || x < lo)) {
      refused = true;
      if (note) *note = Filled(kOutOfRangeText, c.Caption, TrimBlanks(text), shown(lo), shown(hi));
      return x;
    }
    if (x > hi) {
      if (note) *note = Filled(kMaximumText, c.Caption, shown(hi));
      return hi;
    }
    if (x < lo) {
      if (note) *note = Filled(kMinimumText, c.Caption, shown(lo));
      return lo;
    }
    return x;
  };
  switch (c.Kind) {
    case GridText:
    case GridColour: value = GridValue::Str(text); return true;
    case GridRangedInteger: {
      if (!ReadTypedNumber(text, v)) return false;
      // Rounded again after limiting because a limit can itself have decimals: 7 typed against a
      // maximum of 4.5 becomes 4.5 and is stored as 4.
      value = GridValue::Int(RoundHalfEven(limit(RoundHalfEven(v))));
      return !refused;
    }
    case GridList: {
      // A list cell takes an index counted from 0, so a fraction is refused and not rounded.
      // Without a list attached only negative numbers are refused.
      if (!ReadTypedNumber(text, v) || v != std::floor(v)) return false;
      const int32_t i = RoundHalfEven(v);
      if (i < 0 || (c.Items && i >= static_cast<int32_t>(c.Items->size()))) return false;
      value = GridValue::Int(i);
      return true;
    }
    case GridReal: {
      if (!ReadTypedNumber(text, v)) return false;
      {
        // The column's precision, halves to the even neighbour.
        const double f = std::pow(10.0, std::max(0, std::min(c.Decimals, 4)));
        // Done before the limits are applied, so they judge the number that would be stored: 0.125
        // at two decimals becomes 0.12.
        v = RoundHalfEven(v * f) / f;
      }
      value = GridValue::Number(limit(v));
      return !refused;
    }
    case GridCheckBox: {
      const std::string t = LowerAscii(TrimBlanks(text));
      if (t == "true" || t == "false") {
        value = GridValue::Bool(t == "true");
        return true;
      }
      if (!ReadTypedNumber(text, v)) return false;
      value = GridValue::Bool(v != 0.0);
      return true;
    }
    default: return false;  // integer and button cells take no value
  }
}

// ---- commands ---------------------------------------------------------------------

int TnsGrid::ExecuteCommand(int code) {
  // Commands work on the selected row, so a grid that has rows but no selection starts from the
  // first.
  if (selectedRow_ < 0 && RowCount() > 0) Select(selectedColumn_, 0);
  const int r = selectedRow_;
  switch (code) {
    case FormCommandNext: return NextItem();
    case FormCommandPrevious: return PreviousItem();
    case FormCommandInsert:
    case FormCommandDelete:
      // Items count from 1 and rows from 0, hence r + 1.
      if (code == FormCommandInsert ? InsertItem(r + 1) : DeleteItem(r + 1)) {
        Reload();
        // Reload places the cursor by the shared selection, so it is put back on the same row
        // here; Select clamps it when the last row was the one deleted.
        Select(selectedColumn_, r);
        if (view_) {
          view_->SelectionChanged();
          view_->SizeChanged();
        }
      }
      return 0;
    case FormCommandRefreshRow: RefreshRow(r); return 0;
    case FormCommandAppend: {
      // Neither the placeholder nor the lone blank row is an item: six rows with a placeholder are
      // five items, and the new one becomes number 6.
      const int items = emptyTable_ ? 0 : RowCount() - (placeholder_ ? 1 : 0);
      if (InsertItem(items + 1)) {
        Reload();
        Select(selectedColumn_, RowCount() - 1);
        // The new item is the current one, so that a later reload keeps the
        // cursor on it.
        RowSelected(selectedRow_);
        if (view_) {
          view_->SelectionChanged();
          view_->SizeChanged();
        }
      }
      return 0;
    }
    // Taken without effect: returning 0 keeps FormPaint from reloading, as it does for a code that
    // comes back unchanged.
    case 9:
    case 11:
    case 12:
    case 13: return 0;
    case FormCommandGridCommand1: return ExtraCommandA();
    case FormCommandGridCommand2: return ExtraCommandB();
    case FormCommandClose: Close(); return 0;
    // FormCommandReload has no case of its own. It comes back from here as a non-zero result, and
    // that is what makes FormPaint reload.
    default: return code;
  }
}

void TnsGrid::FormPaint() {
  const int code = GetFormCommand(tag_);
  const int result = ExecuteCommand(code);
  // Once closing has been requested the grid is neither reloaded nor sent another command.
  if (closeRequested_) return;
  if (result != 0) Reload();
  PostFormCommand(this, 0);
}

// Leaving the window is treated like leaving the row: the open editor is stored first so that the
// check sees its value. A refused row puts the cursor on the column to correct; an accepted one
// asks for a reload.
void TnsGrid::FormDeactivate() {
  MovedOn(-1, -1);
  if (!rowEditing_) return;
  if (editorOpen_) {
    CloseEditor(true);
    rowEditing_ = false;
    PaintRow(selectedRow_);
  }
  const int c = CheckRowTold(selectedRow_);
  if (c != 0) {
    Select(c - 1, selectedRow_);
    if (view_) view_->SelectionChanged();
  } else {
    PostFormCommand(this, FormCommandReload);
  }
}

// Without a view the requests are merely counted.
void TnsGrid::Repaint() {
  if (view_)
    view_->RequestRepaint();
  else
    ++repaints_;
}

void TnsGrid::Close() {
  closeRequested_ = true;
  if (view_) view_->CloseWindow();
}

// ---- edit cycle ------------------------------------------------------------------

bool TnsGrid::BeginEdit(int column, int row) {
  if (column < 0 || column >= columnCount_) return false;
  if (columns_[column].Kind == GridCheckBox) return false;  // toggled, never edited in place
  if (!CanEdit(column, row)) return false;
  MovedOn(column, row);
  editorOpen_ = true;
  editColumn_ = column;
  editRow_ = row;
  // Starts from the stored value, so closing the editor without typing offers the same value back.
  editorValue_ = cells_[row][column].value;
  return true;
}

void TnsGrid::EditChanged(const GridValue& value) {
  if (!editorOpen_ || editColumn_ < 0 || editRow_ < 0) return;
  // The first change marks the row as edited. AcceptValue stores nothing in a row that is not
  // marked, so opening and leaving a cell there has no effect.
  rowEditing_ = true;
  editorValue_ = value;
  // Copied because closing the editor resets editRow_ to -1 before the row is painted.
  const int row = editRow_;
  // Choosing from a list completes the entry, so it is stored at once; -1 stands for no choice
  // yet.
  if (columns_[editColumn_].Kind == GridList && value.ToInt() != -1) CloseEditor(true);
  PaintRow(row);
}

void TnsGrid::EditAcceptText(const std::string& text) {
  if (editColumn_ < 0 || editRow_ < 0) return;
  GridValue v;
  std::string note;
  if (!ConvertText(editColumn_, text, v, &note)) {
    editorOpen_ = false;
    // An emptied cell keeps its value without a word; other text is told:
    // a number out of a refusing column's range with the range.
    if (!note.empty())
      SetGridMessage(note);
    else if (!TrimBlanks(text).empty())
      SetGridMessage(NotANumberMessage(editColumn_, text));
    // Puts the stored value back in view in place of the text that could not be used.
    RefreshRow(editRow_);
    return;
  }
  AcceptValue(v, note);
}

void TnsGrid::EditAccept(const GridValue& value) { AcceptValue(value, std::string()); }

void TnsGrid::AcceptValue(const GridValue& value, const std::string& note) {
  if (editColumn_ < 0 || editRow_ < 0) return;
  const int column = editColumn_, row = editRow_;
  editorOpen_ = false;
  if (!rowEditing_) return;
  const int result = StoreEdit(column, row, value, note);
  // Set again because a SetCellValue that reloads the grid clears the mark through FillRows.
  rowEditing_ = true;  // the row is checked when the cursor leaves it
  RefreshRow(row);
  if (result == 0 && columns_[column].ReadOnly == 0) PostFormCommand(this, FormCommandRefreshRow);
}

void TnsGrid::EditExit() {
  editorOpen_ = false;
  editColumn_ = -1;
  editRow_ = -1;
  if (selectedRow_ > 0) PostFormCommand(this, FormCommandRefreshRow);
}

// With a view, its own control is closed and may report back through EditAccept and EditExit; if
// it has not, the edit is ended here. Without a view the pending value is applied directly, text
// being converted first.
void TnsGrid::CloseEditor(bool apply) {
  if (!editorOpen_) return;
  if (view_) {
    view_->CloseEditor(apply);
    if (editorOpen_ || editColumn_ >= 0) EditExit();
    return;
  }
  if (apply) {
    if (columns_[editColumn_].Kind == GridList || editorValue_.type() != GridValue::Text)
      EditAccept(editorValue_);
    else
      EditAcceptText(editorValue_.ToText());
  }
  EditExit();
}

void TnsGrid::ToggleCheck(int column, int row) {
  if (column < 0 || column >= columnCount_ || columns_[column].Kind != GridCheckBox) return;
  if (!CanEdit(column, row)) return;
  rowEditing_ = true;
  const bool now = cells_[row][column].value.ToBool();
  // Goes straight to the derived grid, past StoreEdit and its messages. The refresh that follows
  // shows what was really stored, so a refused change leaves the box as it was.
  SetCellValue(column, row, GridValue::Bool(!now));
  RefreshRow(row);
}

// Decides whether the cursor may go to the row, and does the work of leaving the current one.
// False means it stays, already placed on the column to correct.
bool TnsGrid::BeforeSelect(int column, int row) {
  if (column < 0 || row < 0) return false;
  int current = selectedRow_;
  if (current >= RowCount()) current = RowCount() - 1;
  // Moving within a row needs no check, so a half-filled row can be completed cell by cell.
  if (current < 0 || current == row) return true;
  if (rowEditing_) {
    const int c = CheckRowTold(current);
    if (c != 0) {
      Select(c - 1, current);
      return false;
    }
    rowEditing_ = false;
  }
  // Leaving the placeholder after the last item untouched: it goes.
  if (placeholder_ && current == RowCount() - 1) {
    DropPlaceholderRow();
    // The row left behind no longer exists, so there is nothing to repaint. The target lies above
    // it and keeps its number.
    current = -1;
  }
  if (current >= 0) PaintRow(current);
  // Called while selectedRow_ still holds the old row, so an override must use its argument.
  RowSelected(row);
  return true;
}

void TnsGrid::SelectCell(int column, int row) {
  Select(column, row);
  if (column < 0 || column >= columnCount_) return;
  if (columns_[column].Kind == GridButton) ButtonClick(column, row);
  // A check box has no editor to open, so selecting it already marks the row as edited and has it
  // checked on leaving.
  if (columns_[column].Kind == GridCheckBox) rowEditing_ = true;
}

// The route for cursor moves. Targets outside the table are clamped, so Left in column 0 stays
// there.
bool TnsGrid::MoveTo(int column, int row) {
  if (RowCount() == 0 || columnCount_ == 0) return false;
  column = std::max(0, std::min(column, columnCount_ - 1));
  row = std::max(0, std::min(row, RowCount() - 1));
  // The open value must be stored before BeforeSelect checks the row, or the check would judge the
  // old value.
  if (editorOpen_) CloseEditor(true);
  const bool allowed = BeforeSelect(column, row);
  if (allowed) {
    SelectCell(column, row);
    MovedOn(-1, row);
  }
  if (view_) view_->SelectionChanged();
  PaintRow(selectedRow_);
  return allowed;
}

// Returns false only when there is no next row to go to. A refused row or an unused placeholder
// gives true although the cursor has not moved down.
bool TnsGrid::LastColumnAdvance() {
  const int target = selectedRow_ + 1;
  if (appendOnEdit_ && selectedRow_ == RowCount() - 1) {
    // The next item is a placeholder until something is typed into it; a
    // row that fails its check keeps the cursor, as moving away would.
    if (IsPlaceholderRow(selectedRow_)) return true;
    if (rowEditing_) {
      const int c = CheckRowTold(selectedRow_);
      if (c != 0) {
        Select(c - 1, selectedRow_);
        if (view_) view_->SelectionChanged();
        return true;
      }
    }
    // The row has just passed its check; clearing the mark keeps MoveTo from checking it a second
    // time.
    rowEditing_ = false;
    // Added before the move: the row being left is then no longer the last one, so BeforeSelect
    // does not take it for the placeholder and drop it.
    AddPlaceholderRow();
    MoveTo(FirstEditableColumn(), RowCount() - 1);
    return true;
  }
  rowEditing_ = false;
  if (selectedRow_ == RowCount() - 1) {
    ExecuteCommand(FormCommandAppend);
    rowEditing_ = true;
    // A table of fixed rows (one per level, say) took none.
    if (target >= RowCount()) return false;
  }
  // Where the user can type: the read-only first columns would swallow the keys.
  MoveTo(FirstEditableColumn(), std::min(target, RowCount() - 1));
  return true;
}

// Returns whether the grid has used the key; false leaves it to the caller.
bool TnsGrid::KeyDown(int key, bool control) {
  const int row = selectedRow_;
  const int column = selectedColumn_;
  const int lastColumn = columnCount_ - 1;
  bool consumed = true;
  switch (key) {
    case GridKeyTab:
    case GridKeyEnter:
      if (control) {
        consumed = false;
        break;
      }
      if (column == lastColumn) {
        // What a limit did to the value just entered stays in view in the
        // row the cursor goes on to, until the user moves again: moving on
        // from the last column would take it away at once.
        std::string told;
        const bool wasEditing = editorOpen_;
        if (editorOpen_) {
          CloseEditor(true);
          // A refusal is not carried along, since it belongs to the row and keeps the cursor
          // there.
          if (!messageIsCheck_) told = message_;
        }
        if (!LastColumnAdvance()) {
          // No next row: Tab goes back to the row's first cell the user can
          // type into; Enter stays in the cell, and opens it as in any other
          // column, rather than sending what is typed next to another one.
          if (key == GridKeyTab) {
            MoveTo(FirstEditableColumn(), row);
          } else if (!wasEditing && columns_[column].Kind != GridCheckBox && CanEdit(column, row)) {
            if (view_)
              view_->OpenEditor();
            else
              BeginEdit(column, row);
          }
        }
        // Restored only if moving on has not produced a newer message.
        if (!told.empty() && message_.empty()) SetGridMessage(told);
      } else if (key == GridKeyEnter && !editorOpen_ && column >= 0 && column < columnCount_ &&
                 columns_[column].Kind != GridCheckBox && CanEdit(column, row)) {
        if (view_)
          view_->OpenEditor();
        else
          BeginEdit(column, row);
      } else {
        if (editorOpen_) CloseEditor(true);
        MoveTo(column + 1, selectedRow_);
      }
      break;
    case GridKeyEscape:
      if (editorOpen_) CloseEditor(false);
      // The cells are read again, so whatever was being typed disappears from view.
      RefreshRow(selectedRow_);
      PostFormCommand(this, FormCommandRefreshRow);
      break;
    case GridKeyHome: MoveTo(0, control ? 0 : row); break;
    case GridKeyEnd: MoveTo(lastColumn, control ? RowCount() - 1 : row); break;
    case GridKeyLeft: MoveTo(column - 1, row); break;
    case GridKeyRight: MoveTo(column + 1, row); break;
    case GridKeyUp: MoveTo(column, row - 1); break;
    case GridKeyDown: MoveTo(column, row + 1); break;
    case GridKeyInsert:
      // Inserting and deleting items need Ctrl; the plain keys are left unused.
      if (!control) {
        consumed = false;
        break;
      }
      ExecuteCommand(FormCommandInsert);
      break;
    case GridKeyDelete:
      if (!control) {
        consumed = false;
        break;
      }
      ExecuteCommand(FormCommandDelete);
      break;
    case GridKeyControl: consumed = false; break;
    default:
      if (key >= GridKeyDigit1 && key < GridKeyDigit1 + 9 && !control && column >= 0 && column < columnCount_ &&
          columns_[column].Kind == GridList) {
        // The n-th item as the user reads the list: a blank first item (the
        // "none" of a reference) is not counted.
        const int n = key - GridKeyDigit1 + 1;
        const auto* items = columns_[column].Items;
        const bool blankFirst = items && !items->empty() && (*items)[0].empty();
        // With the list "", "A", "B" the key 2 picks index 2, "B"; without the blank item it picks
        // index 1.
        const int index = blankFirst ? n : n - 1;
        if (items && static_cast<int>(items->size()) > index && CanEdit(column, row)) {
          // The digit replaces whatever was being chosen, so the open editor is dropped without
          // storing.
          if (editorOpen_) CloseEditor(false);
          StoreEdit(column, row, GridValue::Int(index), std::string());
          RefreshRow(row);
          Repaint();
        }
        break;
      }
      return false;
  }
  PaintRow(selectedRow_);
  return consumed;
}

// ---- clipboard ------------------------------------------------------------------

std::string TnsGrid::CopyCell() {
  if (selectedRow_ < 0 || selectedRow_ >= RowCount() || selectedColumn_ < 0 || selectedColumn_ >= columnCount_)
    return std::string();
  GridValue v;
  // Copies the grid's own value and not the displayed text, so a number keeps decimals that the
  // column does not show.
  GetCellValue(selectedColumn_, selectedRow_, v);
  rowEditing_ = true;
  PaintRow(selectedRow_);
  return v.ToText();
}

bool TnsGrid::PasteCell(const std::string& text) {
  const int column = selectedColumn_, row = selectedRow_;
  if (!CanEdit(column, row)) return false;
  GridValue v;
  std::string note;
  if (!ConvertText(column, text, v, &note)) {
    SetGridMessage(note.empty() ? NotANumberMessage(column, text) : note);
    return false;
  }
  // Closed only after the text has been converted: a paste that cannot be used leaves the open
  // editor as it was.
  if (editorOpen_) CloseEditor(false);
  StoreEdit(column, row, v, note);
  RefreshRow(row);
  // Marks the row so that it is checked when the cursor leaves it, as after typing.
  rowEditing_ = true;
  PaintRow(row);
  return true;
}

// ---- saving the table ---------------------------------------------------------

std::u16string TnsGrid::TableAsText() const {
  std::u16string out;
  for (int r = 0; r < RowCount(); ++r) {
    for (int c = 0; c < columnCount_; ++c) {
      if (c > 0) out.push_back(u'\t');
      // Tabs separate the cells and line ends the rows, so each cell's text is passed through
      // OneLine first.
      AppendUtf16(out, Cp1252ToUtf8(OneLine(DisplayText(c, r))));
    }
    out += u"\r\n";
  }
  return out;
}

std::string TnsGrid::TableAsHtml() const {
  std::string out;
  out += "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n<title>";
  out += EscapeMarkup(Cp1252ToUtf8(caption_));
  out += "</title>\r\n</head>\r\n<body>\r\n<table border=\"1\">\r\n<tr>";
  for (int c = 0; c < columnCount_; ++c) out += "<th>" + EscapeMarkup(Cp1252ToUtf8(columns_[c].Caption)) + "</th>";
  out += "</tr>\r\n";
  for (int r = 0; r < RowCount(); ++r) {
    out += "<tr>";
    for (int c = 0; c < columnCount_; ++c) {
      const std::string t = DisplayText(c, r);
      // An empty cell gets a non-breaking space, since some browsers draw no border around a cell
      // without content.
      out += "<td>" + (t.empty() ? std::string("&nbsp;") : EscapeMarkup(Cp1252ToUtf8(t))) + "</td>";
    }
    out += "</tr>\r\n";
  }
  out += "</table>\r\n</body>\r\n</html>\r\n";
  return out;
}

std::string TnsGrid::TableAsXml() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  // Converted to UTF-8 before escaping, to match the encoding declared in the first line; the same
  // order is used for every cell.
  out += "<grid caption=\"" + EscapeMarkup(Cp1252ToUtf8(caption_)) + "\">\r\n  <columns>\r\n";
  for (int c = 0; c < columnCount_; ++c)
    out += "    <column>" + EscapeMarkup(Cp1252ToUtf8(columns_[c].Caption)) + "</column>\r\n";
  out += "  </columns>\r\n";
  for (int r = 0; r < RowCount(); ++r) {
    out += "  <row>";
    for (int c = 0; c < columnCount_; ++c) out += "<cell>" + EscapeMarkup(Cp1252ToUtf8(DisplayText(c, r))) + "</cell>";
    out += "</row>\r\n";
  }
  out += "</grid>\r\n";
  return out;
}

bool TnsGrid::SaveTable(const std::string& path, int format) const {
  if (path.empty()) return false;
  std::string bytes;
  if (format == GridSaveHtml) {
    bytes = TableAsHtml();
  } else if (format == GridSaveXml) {
    bytes = TableAsXml();
  } else {
    // Any format other than HTML or XML is written as UTF-16 text with a byte order mark. The low
    // byte goes first, so "A" becomes 41 00 whatever the machine's own byte order.
    std::u16string s = u"\xFEFF" + TableAsText();
    bytes.reserve(s.size() * 2);
    for (char16_t ch : s) {
      bytes.push_back(static_cast<char>(ch & 0xFF));
      bytes.push_back(static_cast<char>((ch >> 8) & 0xFF));
    }
  }
  return WriteFileSafely(path, bytes);
}

// ---- sizes --------------------------------------------------------------------------

int TnsGrid::ShownWidth(int column) const {
  // A width recorded in shownWidths_ takes precedence over the column table's; a column in neither
  // has width 0.
  if (column >= 0 && column < static_cast<int>(shownWidths_.size())) return shownWidths_[static_cast<size_t>(column)];
  return column >= 0 && column < columnCount_ ? columns_[column].Width : 0;
}

int TnsGrid::FittedWidth(int nonClientWidth) const {
  int w = nonClientWidth + 15;
  for (int i = 0; i < columnCount_; ++i) w += ShownWidth(i);
  return w;
}

TnsGrid::SizeLimits TnsGrid::ConstrainedSize(int nonClientWidth, int nonClientHeight, int headerHeight,
                                             int formHeight) const {
  SizeLimits s;
  const int rows = std::max(RowCount(), 1);
  // The smallest height leaves room for the header and a single row.
  s.minHeight = nonClientHeight + headerHeight + kRowHeight + 3;
  // Up to kMaxVisibleRows the largest height fits all the rows: five rows add 4 * kRowPitch + 2 to
  // the minimum. Beyond that it stops growing and the table scrolls.
  if (rows < kMaxVisibleRows + 1)
    s.maxHeight = s.minHeight + (rows - 1) * kRowPitch + 2;
  else
    s.maxHeight = s.minHeight + kMaxVisibleRows * kRowHeight + 22;
  int w = FittedWidth(nonClientWidth);
  // Room for the scroll bar is added when the rows do not all fit, either because the form is
  // lower than the table or because there are too many.
  if (formHeight < s.maxHeight || rows > kMaxVisibleRows) w += kScrollBarWidth;
  // Both limits are equal, so the width follows the columns and only the height can be changed.
  s.minWidth = s.maxWidth = w;
  return s;
}

int TnsGrid::FittedHeight(int nonClientHeight, int headerHeight) const {
  // The two zeros are harmless: the non-client width and the form height affect the width alone,
  // which is not used here.
  return ConstrainedSize(0, nonClientHeight, headerHeight, 0).maxHeight;
}
