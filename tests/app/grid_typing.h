// Typing into grids as a user does, for the window tests: through the grid
// logic (select, open, change, accept) or through the window (clicks and
// keys sent to the table view and its in-cell editor).
#pragma once

#include <QString>
#include <Qt>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "tests/support/qt_app.h"

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;
class TnsGrid;
class TnsGridWindow;
class TMainForm;

// ---- the grid logic ----
// Types a text into a cell as the window does: select, open, change, accept.
void Type(TnsGrid& g, int column, int row, const std::string& text);
// Chooses the list item `index` of a cell with the keyboard digit.
void Choose(TnsGrid& g, int column, int row, int index);

// ---- the window ----
QTableView* TableOf(TnsGridWindow* w);
// The widget that receives the keys: the open in-cell editor, else the table.
QWidget* KeyTarget(TnsGridWindow* w);
void Key(TnsGridWindow* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier);
// One key per character; letters and the blank send their key codes.
void Keys(TnsGridWindow* w, const QString& text);
void Click(TnsGridWindow* w, int column, int row);
// Click, Enter to open the cell, the text, Enter.
void EnterInto(TnsGridWindow* w, int column, int row, const QString& text);
// Clicks a list cell and opens its drop-down with Enter; null when none opened.
QComboBox* OpenListCell(TnsGridWindow* w, int column, int row);
// Shows or creates the grid window registered under `name`.
TnsGridWindow* Open(const char* name);
// The text a cell shows.
QString Shown(TnsGridWindow* w, int column, int row);

// ---- dialog fields ----
// Types `text` into an edit and leaves it.
void Type(QLineEdit* edit, const char* text);
// Chooses the item `index` of a list as the user does.
void Choose(QComboBox* combo, int index);

// ---- the building and the main window ----
// Appends column lines at the given points, in cm.
void AddColumnLines(const std::vector<std::pair<int, int>>& pointsCm);
// A main window, shown, its start-up done, with no window class registered.
std::unique_ptr<TMainForm> ShowMainForm();
