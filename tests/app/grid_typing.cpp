/*
 * Drives grids and dialog fields for the tests, either by calling the grid logic directly or by
 * sending Qt events to the table view. The window path asks for the receiver at every key, because
 * Enter can open or close an in-cell editor between two keys. Clicks and keys let the application
 * settle before they return, so the next step sees the result. Failed assertions in the void
 * helpers end only the helper, and the calling test goes on.
 */
#include "tests/app/grid_typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

#include "app/grids/grid_logic.h"
#include "app/grids/tns_grid_window.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "tests/support/qt_app.h"

// MoveTo comes first and fails when the row being left does not pass its check.
void Type(TnsGrid& g, int column, int row, const std::string& text) {
  ASSERT_TRUE(g.MoveTo(column, row)) << "column " << column << " row " << row;
  ASSERT_TRUE(g.BeginEdit(column, row)) << "column " << column << " row " << row;
  g.EditChanged(GridValue::Str(text));
  g.EditAcceptText(text);
  g.EditExit();
}

void Choose(TnsGrid& g, int column, int row, int index) {
  ASSERT_TRUE(g.MoveTo(column, row));
  // The digit counts the items as the user reads them, without a blank first one.
  const auto* items = g.Column(column).Items;
  const bool blankFirst = items && !items->empty() && (*items)[0].empty();
  ASSERT_TRUE(!blankFirst || index > 0) << "the blank item has no digit";
  // With items "", "a", "b", index 2 sends the digit 2; without the blank, index 2 sends 3. Only
  // nine digits exist, so later items cannot be chosen this way.
  g.KeyDown(GridKeyDigit1 + index - (blankFirst ? 1 : 0), false);
}

void Type(QLineEdit* edit, const char* text) {
  edit->setText(QString::fromUtf8(text));
  // setText does not send editingFinished, so it is sent by hand for the handlers that wait for
  // it.
  emit edit->editingFinished();
}

void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  // Qt sends activated only for a choice by the user, not for setCurrentIndex.
  emit combo->activated(index);
}

QTableView* TableOf(TnsGridWindow* w) { return static_cast<QTableView*>(w->Table()); }

QWidget* KeyTarget(TnsGridWindow* w) {
  // Hidden editors are skipped, so a closed one that still exists gets no keys.
  for (QLineEdit* e : TableOf(w)->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) return e;
  for (QComboBox* e : TableOf(w)->viewport()->findChildren<QComboBox*>())
    if (e->isVisible()) return e;
  return TableOf(w);
}

void Key(TnsGridWindow* w, int key, const QString& text, Qt::KeyboardModifiers mods) {
  QWidget* target = KeyTarget(w);
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  // The press may have closed or replaced the editor, so the old pointer is only compared, and
  // used again only if it is still the receiver.
  if (KeyTarget(w) == target) QApplication::sendEvent(target, &release);
  Settle();
}

void Keys(TnsGridWindow* w, const QString& text) {
  for (QChar ch : text) {
    int key = ch.unicode();
    // Qt key codes for letters are those of the capitals: "a" sends Key_A with the text "a".
    if (ch.isLetter()) key = ch.toUpper().unicode();
    if (ch == QLatin1Char(' ')) key = Qt::Key_Space;
    Key(w, key, QString(ch));
  }
}

void Click(TnsGridWindow* w, int column, int row) {
  QTableView* table = TableOf(w);
  const QModelIndex index = table->model()->index(row, column);
  // The cell has to be in view before its rectangle gives a point to click.
  table->scrollTo(index);
  const QPoint p = table->visualRect(index).center();
  const QPointF global = table->viewport()->mapToGlobal(QPointF(p));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(table->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(table->viewport(), &release);
  Settle();
}

void EnterInto(TnsGridWindow* w, int column, int row, const QString& text) {
  Click(w, column, row);
  Key(w, Qt::Key_Return, QStringLiteral("\r"));
  Keys(w, text);
  Key(w, Qt::Key_Return, QStringLiteral("\r"));
}

QComboBox* OpenListCell(TnsGridWindow* w, int column, int row) {
  Click(w, column, row);
  Key(w, Qt::Key_Return, QStringLiteral("\r"));
  return qobject_cast<QComboBox*>(KeyTarget(w));
}

TnsGridWindow* Open(const char* name) {
  QWidget* widget = ShowOrCreate(name);
  if (widget) {
    // A function that returns a value cannot use ASSERT, so a timeout is reported and the run
    // continues.
    EXPECT_TRUE(WaitUntil([widget] { return widget->isVisible(); })) << name << " never became visible";
  }
  Settle();
  return GridWindowOfWidget(widget);
}

QString Shown(TnsGridWindow* w, int column, int row) {
  return TableOf(w)->model()->index(row, column).data().toString();
}

void AddColumnLines(const std::vector<std::pair<int, int>>& pointsCm) {
  for (const auto& p : pointsCm) {
    ColumnLineRecord r;
    // Centimetres become the record's tenfold unit: 250 is passed as 2500.
    InitColumnLineAt(r, p.first * 10, p.second * 10);
    // The count is read anew each time, so each line goes behind the one just inserted.
    ASSERT_TRUE(InsertColumnLine(Dimensions.nc + 1, r));
  }
}

std::unique_ptr<TMainForm> ShowMainForm() {
  auto form = std::make_unique<TMainForm>();
  form->show();
  // Cleared after construction and show, so classes registered by then go too. A test registers
  // those it needs afterwards.
  ClearWindowClasses();
  EXPECT_TRUE(WaitExposed(form.get())) << "the main window was never exposed";
  return form;
}
