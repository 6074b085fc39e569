#include "tests/app/widget_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "tests/app/grid_typing.h"
#include "tests/support/qt_app.h"

void ClickCentre(QWidget* w) {
  const QPointF at(w->width() / 2, w->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  Settle();
}

void SendKey(QWidget* w, int key, const QString& text) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &up);
}

void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) SendKey(w, Qt::Key_unknown, QString(c));
}

void EnterText(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  SendKey(edit, Qt::Key_Backspace);
  TypeText(edit, text);
  SendKey(edit, Qt::Key_Return);
  Settle();
}
