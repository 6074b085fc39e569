// The grid form without a window: loading rows, the edit cycle and its row
// check, keys, clipboard, posted commands, sizes and saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/grids/grid_logic.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "tests/app/grid_typing.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace {

// One model row behind FakeGrid. The id column has no field, because GetCellValue derives it from
// the row index.
struct FakeRow {
  std::string name;
  double real = 0.0;
  bool check = false;
  int list = 0;
  int ranged = 0;
  // When false, GetCellValue leaves the real cell without a value, and the grid then treats it as
  // not applicable.
  bool realApplies = true;
};

// The position in this array is the column index that the switches in FakeGrid and all the tests
// rely on. The third number is the width: the seven widths add up to 298 and enter the size test,
// so a change here changes its expected numbers.
GridColumnDef FakeColumns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},        // 0 id
    {GridText, 0, 80, 0, 0, 0, 0, GridAlignLeft},             // 1 name
    {GridReal, 0, 42, -100, 100, 1, 0, GridAlignRight},       // 2 real, 1 decimal
    {GridCheckBox, 0, 20, 0, 1, 0, 0, GridAlignCentre},       // 3 check
    {GridList, 0, 60, 0, 0, 0, 0, GridAlignLeft},             // 4 list of three
    {GridRangedInteger, 0, 30, 0, 10, 0, 0, GridAlignRight},  // 5 ranged 0..10
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignLeft},             // 6 read-only text
};

// A grid over a vector in memory that records the calls it gets. Two ways of counting meet here:
// the cell methods, CheckRow and RowSelected take rows from 0, while InsertItem, DeleteItem and
// `current` count items from 1.
class FakeGrid : public TnsGrid {
 public:
  // The rows are filled before Reload, which hands their number to FillRows. The names run from
  // "row1", and several tests compare against them.
  explicit FakeGrid(int rowCount) : TnsGrid("grFake", 8) {
    rows.resize(static_cast<size_t>(rowCount));
    for (int i = 0; i < rowCount; ++i) rows[static_cast<size_t>(i)].name = "row" + std::to_string(i + 1);
    SetColumns(FakeColumns, 7, 21811, 21821);
    Reload();
  }

  std::vector<FakeRow> rows;
  std::vector<std::string> items{"a", "b", "c"};
  // The item FillRows is to select, counted from 1. Values outside the table select the first row.
  int current = 1;
  int failingRow = -1;      // CheckRow answers failColumn for this row
  int failColumn = 0;
  int reloads = 0;
  std::vector<std::pair<int, GridValue>> stores;  // column and value of every SetCellValue
  std::vector<int> selectedRows;
  std::vector<int> insertions;
  std::vector<int> deletions;
  bool allowInsert = true;

  // The count lets a test tell a reload that ran from one that is only posted. The list is handed
  // over by address, so `items` is a member and lives as long as the rows do.
  void Reload() override {
    ++reloads;
    FillRows(current, static_cast<int>(rows.size()), "Fake");
    SetColumnItems(4, &items);
  }
  // Leaving `value` untouched is the way to say that a cell does not apply. An index outside the
  // rows happens for the placeholder row of an empty table, where only the name gets a value.
  void GetCellValue(int column, int row, GridValue& value) override {
    if (row < 0 || row >= static_cast<int>(rows.size())) {
      if (column == 1) value = GridValue::Str("");  // the placeholder row takes a name
      return;
    }
    const FakeRow& r = rows[static_cast<size_t>(row)];
    switch (column) {
      case 0: value = GridValue::Int(row + 1); break;
      case 1: value = GridValue::Str(r.name); break;
      case 2:
        if (r.realApplies) value = GridValue::Number(r.real);
        break;
      case 3: value = GridValue::Bool(r.check); break;
      case 4: value = GridValue::Int(r.list); break;
      case 5: value = GridValue::Int(r.ranged); break;
      case 6: value = GridValue::Str("ro"); break;
      default: break;
    }
  }
  // The store is recorded before the row is checked against the table, so `stores` also counts
  // values that reach no row. The answer is that of CheckRow, taken after the new value is in
  // place.
  int SetCellValue(int column, int row, const GridValue& value) override {
    stores.emplace_back(column, value);
    if (row < 0 || row >= static_cast<int>(rows.size())) return 0;
    FakeRow& r = rows[static_cast<size_t>(row)];
    switch (column) {
      case 1: r.name = value.ToText(); break;
      case 2: r.real = value.ToReal(); break;
      case 3: r.check = value.ToBool(); break;
      case 4: r.list = value.ToInt(); break;
      case 5: r.ranged = value.ToInt(); break;
      default: break;
    }
    return CheckRow(row);
  }
  // 0 means the row passes; otherwise the answer is the failing column counted from 1, so 3 stands
  // for column index 2.
  int CheckRow(int row) override { return row == failingRow ? failColumn : 0; }
  void RowSelected(int row) override { selectedRows.push_back(row); }
  // The new item takes `position` and the later ones move down; one past the last appends.
  // Positions outside 1 to size + 1 would give an invalid iterator. `current` follows the new
  // item, so the next Reload selects it.
  bool InsertItem(int position) override {
    insertions.push_back(position);
    if (!allowInsert) return false;
    rows.insert(rows.begin() + (position - 1), FakeRow{"new"});
    current = position;
    return true;
  }
  // The attempt is recorded even when the position is refused, and `current` keeps its value.
  bool DeleteItem(int position) override {
    deletions.push_back(position);
    if (position < 1 || position > static_cast<int>(rows.size())) return false;
    rows.erase(rows.begin() + (position - 1));
    return true;
  }
};

class GridLogic : public ::testing::Test {
 protected:
  // The separator is a global that one test switches to a comma, so each test starts by setting
  // it.
  void SetUp() override { DecimalSeparator = '.'; }
  RecordingUserInterface ui;
};

// With no items the grid still has one row, so RowCount alone does not tell an empty table;
// EmptyTable does. Appending puts item 1 in place of the placeholder, which is why the count stays
// 1.
TEST_F(GridLogic, FillRowsShowsAPlaceholderRowForAnEmptyTableAndAppendsAtOne) {
  FakeGrid g(0);
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_TRUE(g.EmptyTable());
  EXPECT_TRUE(g.RowEditing());
  EXPECT_EQ(g.SelectedRow(), 0);
  // The placeholder row shows what GetCellValue answers for row 0.
  EXPECT_FALSE(g.Cell(1, 0).empty);
  EXPECT_EQ(g.Cell(1, 0).colour, CellEditing);
  EXPECT_TRUE(g.Cell(0, 0).empty);
  EXPECT_EQ(g.Cell(0, 0).colour, CellNotApplicable);

  EXPECT_EQ(g.ExecuteCommand(FormCommandAppend), 0);
  ASSERT_EQ(g.insertions, std::vector<int>({1}));
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_FALSE(g.EmptyTable());
  EXPECT_EQ(g.DisplayText(1, 0), "new");
}

TEST_F(GridLogic, FillRowsSelectsTheCurrentItemOrTheFirstRow) {
  FakeGrid g(3);
  // Of three items, 0, 4 and -1 name none and fall back to row 0, while item 2 is row index 1.
  for (int current : {0, 4, -1, 2}) {
    g.current = current;
    g.Reload();
    EXPECT_EQ(g.SelectedRow(), current == 2 ? 1 : 0) << current;
    EXPECT_FALSE(g.RowEditing());
    EXPECT_FALSE(g.EmptyTable());
  }
}

TEST_F(GridLogic, RealCellsShowTheColumnDecimalsAndHoldFourDecimals) {
  FakeGrid g(1);
  g.rows[0].real = 12.345678;
  // The model was changed behind the grid's back, so the row is read again before its cells are
  // looked at.
  g.RefreshRow(0);
  EXPECT_DOUBLE_EQ(g.Cell(2, 0).value.ToReal(), 12.3457);
  EXPECT_EQ(g.DisplayText(2, 0), "12.3");
  // No refresh is needed after this change: the text is built with the separator in force when
  // DisplayText is called.
  DecimalSeparator = ',';
  EXPECT_EQ(g.DisplayText(2, 0), "12,3");
  DecimalSeparator = '.';
}

TEST_F(GridLogic, NotApplicableCellsAreGreyAndCannotBeEdited) {
  FakeGrid g(2);
  g.rows[1].realApplies = false;
  g.RefreshRow(1);
  EXPECT_TRUE(g.Cell(2, 1).empty);
  EXPECT_EQ(g.Cell(2, 1).colour, CellNotApplicable);
  // Whether a cell applies is decided per row: the same column refuses an edit in row 1 and opens
  // in row 0.
  EXPECT_FALSE(g.BeginEdit(2, 1));
  EXPECT_TRUE(g.BeginEdit(2, 0));
  g.EditExit();
  // Integer and read-only columns never edit.
  EXPECT_FALSE(g.BeginEdit(0, 0));
  EXPECT_FALSE(g.BeginEdit(6, 0));
}

TEST_F(GridLogic, AnEditIsStoredClampedToTheColumnAndTheRowShowsTheModel) {
  FakeGrid g(2);
  Type(g, 2, 0, "250");
  EXPECT_DOUBLE_EQ(g.rows[0].real, 100.0);  // the column's bound
  EXPECT_EQ(g.DisplayText(2, 0), "100.0");
  EXPECT_TRUE(g.RowEditing());
  Type(g, 5, 0, "7.5");                       // ranged integer: halves to even
  EXPECT_EQ(g.rows[0].ranged, 8);
  Type(g, 2, 0, "1,25");                      // either separator
  EXPECT_DOUBLE_EQ(g.rows[0].real, 1.2);      // the column's decimal, halves to even
  // Earlier edits have already filled `stores`, so the check compares counts instead of asking for
  // an empty list.
  const size_t before = g.stores.size();
  Type(g, 2, 0, "abc");                       // unreadable: nothing stored
  EXPECT_EQ(g.stores.size(), before);
  EXPECT_DOUBLE_EQ(g.rows[0].real, 1.2);
}

TEST_F(GridLogic, AnEditorOpenedAndClosedWithoutAChangeStoresNothing) {
  FakeGrid g(1);
  ASSERT_TRUE(g.BeginEdit(1, 0));
  // This is the name the constructor gave the row, so the accepted text equals what the cell holds
  // and SetCellValue is not called.
  g.EditAcceptText("row1");
  g.EditExit();
  EXPECT_TRUE(g.stores.empty());
}

TEST_F(GridLogic, ARowFailingItsCheckKeepsTheCursorOnTheBadColumn) {
  FakeGrid g(3);
  g.failingRow = 0;
  g.failColumn = 3;
  Type(g, 1, 0, "x");
  // Leaving the row triggers the check. The refused move goes to the failing column of the old
  // row, not to the target, and RowSelected is not called.
  EXPECT_FALSE(g.MoveTo(1, 2));
  EXPECT_EQ(g.SelectedRow(), 0);
  EXPECT_EQ(g.SelectedColumn(), 2);  // the third column
  EXPECT_TRUE(g.RowEditing());
  EXPECT_TRUE(g.selectedRows.empty());
  // Once the row passes, the move goes through and makes the item current.
  g.failingRow = -1;
  EXPECT_TRUE(g.MoveTo(1, 2));
  EXPECT_EQ(g.SelectedRow(), 2);
  EXPECT_FALSE(g.RowEditing());
  EXPECT_EQ(g.selectedRows, std::vector<int>({2}));
}

TEST_F(GridLogic, DeactivationCommitsTheOpenEditorAndChecksTheRow) {
  FakeGrid g(2);
  g.failingRow = 1;
  g.failColumn = 2;
  // The failing row is the one being entered, not the one being left, so this move succeeds.
  ASSERT_TRUE(g.MoveTo(1, 1));
  ASSERT_TRUE(g.BeginEdit(1, 1));
  g.EditChanged(GridValue::Str("typed"));
  g.FormDeactivate();
  EXPECT_EQ(g.rows[1].name, "typed");
  EXPECT_FALSE(g.EditorOpen());
  // Unlike a refused MoveTo, deactivation ends the row's editing although the check fails; only
  // the cursor shows where the problem is.
  EXPECT_FALSE(g.RowEditing());
  EXPECT_EQ(g.SelectedColumn(), 1);  // the bad column of the row
}

TEST_F(GridLogic, EscapeDuringAnEditShowsTheModelAgain) {
  FakeGrid g(1);
  ASSERT_TRUE(g.MoveTo(1, 0));
  ASSERT_TRUE(g.BeginEdit(1, 0));
  // For a text column a change stays in the editor until it is committed, so Escape can still drop
  // it and the model keeps "row1".
  g.EditChanged(GridValue::Str("typed"));
  EXPECT_TRUE(g.KeyDown(GridKeyEscape, false));
  EXPECT_FALSE(g.EditorOpen());
  EXPECT_EQ(g.rows[0].name, "row1");
  EXPECT_EQ(g.DisplayText(1, 0), "row1");
  // The cell already shows the model here, while a refresh of the row is still waiting as a posted
  // command in the Tag.
  EXPECT_EQ(GetFormCommand(g.Tag()), FormCommandRefreshRow);
}

TEST_F(GridLogic, DigitsChooseListItemsWithinTheList) {
  FakeGrid g(1);
  ASSERT_TRUE(g.MoveTo(4, 0));
  // Digit n means item index n - 1, so this key asks for index 3 while the list ends at 2. The key
  // still counts as handled, but nothing is stored.
  EXPECT_TRUE(g.KeyDown(GridKeyDigit1 + 3, false));  // "4" in a list of three
  EXPECT_TRUE(g.stores.empty());
  EXPECT_EQ(g.rows[0].list, 0);
  EXPECT_TRUE(g.KeyDown(GridKeyDigit1 + 2, false));  // "3"
  EXPECT_EQ(g.rows[0].list, 2);
  EXPECT_EQ(g.DisplayText(4, 0), "c");
  // A digit in another column is left to the grid (it starts an edit).
  ASSERT_TRUE(g.MoveTo(1, 0));
  EXPECT_FALSE(g.KeyDown(GridKeyDigit1, false));
}

TEST_F(GridLogic, ChoosingAListItemInTheEditorAppliesItAtOnce) {
  FakeGrid g(1);
  ASSERT_TRUE(g.MoveTo(4, 0));
  ASSERT_TRUE(g.BeginEdit(4, 0));
  // A list column stores the choice and closes its editor on the change itself, with no
  // EditAcceptText or EditExit.
  g.EditChanged(GridValue::Int(1));
  EXPECT_FALSE(g.EditorOpen());
  EXPECT_EQ(g.rows[0].list, 1);
}

TEST_F(GridLogic, PasteConvertsByKindAndRefusesCellsThatCannotBeEdited) {
  FakeGrid g(2);
  ASSERT_TRUE(g.MoveTo(3, 0));
  // Paste works on the selected cell without opening an editor. For a check box, 12 gives true and
  // 0 gives false.
  EXPECT_TRUE(g.PasteCell("12"));
  EXPECT_TRUE(g.rows[0].check);
  EXPECT_TRUE(g.PasteCell("0"));
  EXPECT_FALSE(g.rows[0].check);
  EXPECT_TRUE(g.RowEditing());

  struct Case {
    int column;
    int row;
    const char* text;
  };
  g.rows[1].realApplies = false;
  g.RefreshRow(1);
  const Case refused[] = {
      {0, 0, "5"},    // integer column
      {6, 0, "5"},    // read-only column
      {2, 1, "5"},    // not applicable
      {2, 0, "x1"},   // unreadable number
      {5, 0, ""},     // empty
      {4, 0, "3"},    // no such item
      {4, 0, "1.5"},  // no item index
  };
  for (const Case& c : refused) {
    g.failingRow = -1;
    ASSERT_TRUE(g.MoveTo(c.column, c.row)) << c.column;
    // Each refusal has to stop before SetCellValue, so the number of stores may not grow.
    const size_t before = g.stores.size();
    EXPECT_FALSE(g.PasteCell(c.text)) << c.column << " " << c.text;
    EXPECT_EQ(g.stores.size(), before) << c.column << " " << c.text;
  }
  EXPECT_TRUE(ui.messageBoxes.empty());

  ASSERT_TRUE(g.MoveTo(2, 0));
  // Blanks around the number are ignored, and -3.25 lies halfway at one decimal, so it goes to the
  // even digit, -3.2.
  EXPECT_TRUE(g.PasteCell(" -3.25 "));
  EXPECT_DOUBLE_EQ(g.rows[0].real, -3.2);
  ASSERT_TRUE(g.MoveTo(4, 0));
  // Pasted text is the item index counted from 0, unlike the digit keys: "2" pasted gives "c",
  // while the key 2 would give "b".
  EXPECT_TRUE(g.PasteCell("2"));
  EXPECT_EQ(g.rows[0].list, 2);
}

TEST_F(GridLogic, CopyGivesTheCellAsText) {
  FakeGrid g(1);
  g.rows[0].real = 2.5;
  g.RefreshRow(0);
  ASSERT_TRUE(g.MoveTo(2, 0));
  EXPECT_EQ(g.CopyCell(), "2.5");
  // A copy marks the row as being edited, although no value was stored.
  EXPECT_TRUE(g.RowEditing());
}

TEST_F(GridLogic, TabAtTheLastColumnOfTheLastRowAppendsARow) {
  FakeGrid g(2);
  ASSERT_TRUE(g.MoveTo(6, 1));
  EXPECT_TRUE(g.KeyDown(GridKeyTab, false));
  // Two rows exist, so the appended item gets position 3, which is row index 2.
  EXPECT_EQ(g.insertions, std::vector<int>({3}));
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.SelectedRow(), 2);
  EXPECT_EQ(g.SelectedColumn(), 1);  // the first column the user can type into
  EXPECT_TRUE(g.RowEditing());
  // Enter at the last column of another row moves to the next row.
  g.failingRow = -1;
  ASSERT_TRUE(g.MoveTo(6, 0));
  EXPECT_TRUE(g.KeyDown(GridKeyEnter, false));
  EXPECT_EQ(g.SelectedRow(), 1);
  EXPECT_EQ(g.SelectedColumn(), 1);
}

TEST_F(GridLogic, KeysMoveWithinTheTable) {
  FakeGrid g(3);
  ASSERT_TRUE(g.MoveTo(2, 1));
  // The second argument is the Ctrl key. Without it Home and End stay in the row; with it they
  // also go to the first or last row. They reach the read-only columns 0 and 6, which Tab skips
  // when it starts a new row.
  g.KeyDown(GridKeyHome, false);
  EXPECT_EQ(g.SelectedColumn(), 0);
  EXPECT_EQ(g.SelectedRow(), 1);
  g.KeyDown(GridKeyEnd, false);
  EXPECT_EQ(g.SelectedColumn(), 6);
  g.KeyDown(GridKeyHome, true);
  EXPECT_EQ(g.SelectedRow(), 0);
  EXPECT_EQ(g.SelectedColumn(), 0);
  g.KeyDown(GridKeyEnd, true);
  EXPECT_EQ(g.SelectedRow(), 2);
  EXPECT_EQ(g.SelectedColumn(), 6);
  g.KeyDown(GridKeyUp, false);
  EXPECT_EQ(g.SelectedRow(), 1);
}

TEST_F(GridLogic, CommandsInsertDeleteAndReportWhatTheyDoNotHandle) {
  FakeGrid g(3);
  ASSERT_TRUE(g.MoveTo(0, 1));
  EXPECT_TRUE(g.KeyDown(GridKeyInsert, true));  // Ctrl+Ins inserts before the row
  // Row index 1 is item 2. The new item takes that place and stays selected, so the delete below
  // removes it again.
  EXPECT_EQ(g.insertions, std::vector<int>({2}));
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.SelectedRow(), 1);
  EXPECT_EQ(g.DisplayText(1, 1), "new");
  EXPECT_TRUE(g.KeyDown(GridKeyDelete, true));
  EXPECT_EQ(g.deletions, std::vector<int>({2}));
  EXPECT_EQ(g.RowCount(), 3);

  g.allowInsert = false;
  // A refused insertion still counts as handled, hence 0 and an unchanged table.
  EXPECT_EQ(g.ExecuteCommand(FormCommandInsert), 0);
  EXPECT_EQ(g.RowCount(), 3);

  for (int code : {9, 11, 12, 13, 14, 15, 3, 4, 7}) EXPECT_EQ(g.ExecuteCommand(code), 0) << code;
  // A command the grid does not handle comes back as its own code, so the caller can pass it on.
  for (int code : {0, 1, 2, 10, 17}) EXPECT_EQ(g.ExecuteCommand(code), code);
  EXPECT_EQ(g.ExecuteCommand(FormCommandClose), 0);
  EXPECT_TRUE(g.CloseRequested());
}

TEST_F(GridLogic, APostedReloadRunsAtThePaint) {
  FakeGrid g(2);
  // The constructor has already reloaded once, so the count is compared with this start value.
  const int reloads = g.reloads;
  PostFormCommand(&g, FormCommandReload);
  EXPECT_EQ(g.PendingRepaints(), 1);  // not the active window: repainted
  EXPECT_EQ(g.reloads, reloads);
  g.FormPaint();
  EXPECT_EQ(g.reloads, reloads + 1);
  // Running the command clears it from the Tag but leaves the accepted commands stored there.
  EXPECT_EQ(GetFormCommand(g.Tag()), 0);
  EXPECT_EQ(AcceptedCommands(g.Tag()), AcceptsInsertDelete);  // designer Tag 8
}

TEST_F(GridLogic, TheWindowShowsTwentyRowsThenScrolls) {
  FakeGrid g(20);
  const int nonClientW = 20, nonClientH = 30, header = 18;
  const int h20 = g.FittedHeight(nonClientH, header);
  const TnsGrid::SizeLimits s20 = g.ConstrainedSize(nonClientW, nonClientH, header, h20);
  // With 20 rows this gives 30 + 18 + 16 + 3 + 323 + 2 = 392.
  EXPECT_EQ(s20.maxHeight, nonClientH + header + 16 + 3 + 19 * 17 + 2);
  EXPECT_EQ(h20, s20.maxHeight);
  // The column widths add 298 to 20 + 15, giving 333. Minimum and maximum are equal, so the user
  // cannot change the width.
  EXPECT_EQ(s20.minWidth, nonClientW + 15 + 26 + 80 + 42 + 20 + 60 + 30 + 40);
  EXPECT_EQ(s20.maxWidth, s20.minWidth);

  // Only the number of rows matters here, so the new row stays unnamed. Reload passes the new
  // count to the grid. The scroll bar then adds 16 to the width, from 333 to 349.
  g.rows.resize(21);
  g.Reload();
  const int h21 = g.FittedHeight(nonClientH, header);
  const TnsGrid::SizeLimits s21 = g.ConstrainedSize(nonClientW, nonClientH, header, h21);
  EXPECT_EQ(s21.maxHeight, nonClientH + header + 16 + 3 + 20 * 16 + 22);
  EXPECT_EQ(s21.minWidth, s20.minWidth + 16);
  // A form lower than its maximum shows a scroll bar.
  EXPECT_EQ(g.ConstrainedSize(nonClientW, nonClientH, header, h20 - 40).minWidth, s20.minWidth + 16);
}

TEST_F(GridLogic, EditedNumbersRoundHalvesToEven) {
  struct Case {
    double in;
    int out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {-0.5, 0}, {1e12, 2147483647}};
  // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A value beyond the int
  // range, like 1e12, stops at the largest int.
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  // Scaling comes before rounding: 300.25 times 10 is 3002.5, which goes to the even 3002.
  EXPECT_EQ(ScaledEdit(GridValue::Number(300.25), 10), 3002);
  EXPECT_EQ(ScaledEdit(GridValue::Number(300.35), 10), 3004);
  EXPECT_EQ(GridValue::Number(2.5).ToInt(), 2);
  EXPECT_EQ(GridValue::Str("12").ToInt(), 12);
  EXPECT_TRUE(GridValue::Int(2).ToBool());
}

TEST_F(GridLogic, SavesTheTableAsUtf16TextHtmlAndXml) {
  FakeGrid g(2);
  g.rows[0].name = "citt\xE0";  // Windows-1252 a-grave
  g.rows[0].real = 1.5;
  g.RefreshRow(0);
  const std::string base = ::testing::TempDir() + "grid_save";

  ASSERT_TRUE(g.SaveTable(base + ".txt", GridSaveAll));
  const std::string text = ReadFileText(base + ".txt");
  // The text file starts with a byte order mark and has no header line. Cells are parted by tabs
  // and rows end in CR LF. The list column is saved as its item text "a", not as its index.
  std::u16string expected = u"\xFEFF";
  // Check boxes as the grid shows them.
  expected += u"1\tcitt\u00E0\t1.5\tNo\ta\t0\tro\r\n2\trow2\t0.0\tNo\ta\t0\tro\r\n";
  // Stops the test on a wrong length, since the loop below reads two bytes of `text` for each
  // expected character.
  ASSERT_EQ(text.size(), expected.size() * 2);
  for (size_t i = 0; i < expected.size(); ++i) {
    // The low byte comes first: FF FE becomes FEFF. The casts to unsigned char keep bytes from 80
    // up from spreading their sign into the high half.
    const char16_t ch = static_cast<char16_t>(static_cast<unsigned char>(text[2 * i]) |
                                              (static_cast<unsigned char>(text[2 * i + 1]) << 8));
    EXPECT_EQ(ch, expected[i]) << i;
  }
  ASSERT_TRUE(g.SaveTable(base + ".csv", GridSaveCsv));
  EXPECT_EQ(ReadFileText(base + ".csv"), text);

  ASSERT_TRUE(g.SaveTable(base + ".html", GridSaveHtml));
  const std::string html = ReadFileText(base + ".html");
  EXPECT_NE(html.find("<th>" + g.Column(1).Caption + "</th>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td>citt\xC3\xA0</td>"), std::string::npos);

  ASSERT_TRUE(g.SaveTable(base + ".xml", GridSaveXml));
  const std::string xml = ReadFileText(base + ".xml");
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // prefix.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  EXPECT_NE(xml.find("<cell>citt\xC3\xA0</cell>"), std::string::npos);
  // After a failure the files stay in the temporary folder to be looked at.
  if (!::testing::Test::HasFailure())
    for (const char* ext : {".txt", ".csv", ".html", ".xml"}) std::remove((base + ext).c_str());
}

}  // namespace
