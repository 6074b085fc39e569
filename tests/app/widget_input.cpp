/*
 * Drives widgets by building Qt mouse and key events and handing them straight to the target with
 * sendEvent, so each handler has run by the time the call returns. Clicks and typed text are built
 * from the small senders. The two menu walkers open the bar's entry, then go down one menu per
 * path element, waiting for each menu to show before acting on it. The dialog functions return
 * callables that supply file answers without showing a dialog.
 */
#include "tests/app/widget_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "tests/app/grid_typing.h"
#include "tests/support/qt_app.h"

void ClickAt(QWidget* w, const QPointF& at) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  // Qt's buttons() gives the state after the event, so the release names the left button as its
  // cause but reports none still held.
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

void ClickCentre(QWidget* w) {
  ClickAt(w, QPointF(w->width() / 2, w->height() / 2));
  Settle();
}

void SendKey(QWidget* w, int key, const QString& text) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &up);
}

void TypeText(QWidget* w, const QString& text) {
  // The character travels only in the event's text, so a widget that acts on key codes, such as a
  // shortcut, sees Key_unknown here.
  for (QChar c : text) SendKey(w, Qt::Key_unknown, QString(c));
}

void EnterText(QLineEdit* edit, const QString& text) {
  // With everything selected, one Backspace empties the field whatever its length.
  edit->selectAll();
  SendKey(edit, Qt::Key_Backspace);
  TypeText(edit, text);
  SendKey(edit, Qt::Key_Return);
  Settle();
}

namespace {

QAction* MenuEntry(const QList<QAction*>& actions, const QString& text) {
  for (QAction* a : actions)
    if (a->text() == text) return a;
  return nullptr;
}

}  // namespace

bool ChooseFromMenu(QMenuBar* bar, const QStringList& path) {
  if (!bar || path.isEmpty()) return false;
  QAction* top = MenuEntry(bar->actions(), path[0]);
  if (!top || !top->isEnabled() || !top->menu()) return false;
  const QPointF at = bar->actionGeometry(top).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(bar, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(bar, &release);
  QMenu* menu = top->menu();
  for (qsizetype i = 1; i < path.size(); ++i) {
    if (!WaitUntil([menu] { return menu->isVisible(); }, 5000)) return false;
    QAction* entry = MenuEntry(menu->actions(), path[i]);
    if (!entry || !entry->isEnabled()) return false;
    const qsizetype amp = path[i].indexOf(QLatin1Char('&'));
    // An entry without '&', or with it as the last character, has no letter to type and ends the
    // walk.
    if (amp < 0 || amp + 1 >= path[i].size()) return false;
    const QString letter = path[i].mid(amp + 1, 1).toLower();
    QMenu* next = entry->menu();
    // Qt's letter keys run in order from Key_A, so "&File" gives 'f', offset 5, Key_F. This holds
    // for a to z only.
    SendKey(menu, Qt::Key_A + (letter[0].unicode() - u'a'), letter);
    // A command must be the last element: a longer path returns false although the command's key
    // was already sent. A path ending on a submenu leaves the loop and also returns false.
    if (!next) return i + 1 == path.size();
    menu = next;
  }
  return false;
}

bool ClickFromMenu(QMenuBar* bar, const QStringList& path) {
  if (!bar || path.isEmpty()) return false;
  QAction* top = MenuEntry(bar->actions(), path[0]);
  if (!top || !top->isEnabled() || !top->menu()) return false;
  ClickAt(bar, bar->actionGeometry(top).center());
  QMenu* menu = top->menu();
  for (qsizetype i = 1; i < path.size(); ++i) {
    if (!WaitUntil([menu] { return menu->isVisible(); }, 5000)) return false;
    QAction* entry = MenuEntry(menu->actions(), path[i]);
    if (!entry || !entry->isEnabled()) return false;
    QMenu* next = entry->menu();
    ClickAt(menu, menu->actionGeometry(entry).center());
    if (!next) {
      Settle();
      return i + 1 == path.size();
    }
    menu = next;
  }
  return false;
}

FileDialogFunction AnswerFileDialogs(std::deque<std::filesystem::path>& answers,
                                     std::vector<FileDialogRequest>* requests) {
  return [&answers, requests](QWidget*, const FileDialogRequest& request) {
    if (requests) requests->push_back(request);
    FileDialogResult r;
    if (!answers.empty()) {
      r = {true, QString::fromStdString(answers.front().string()), 1};
      // Used answers leave the caller's own queue, so a test can see how many remain.
      answers.pop_front();
    }
    return r;
  };
}

FileDialogFunction AnswerFileDialogsWith(const std::filesystem::path& file) {
  // The path is captured by copy, so the caller's file need not outlive the function.
  return [file](QWidget*, const FileDialogRequest&) {
    return FileDialogResult{true, QString::fromStdString(file.string()), 1};
  };
}
