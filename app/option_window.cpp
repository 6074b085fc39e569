#include "app/option_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QTimer>

#include "app/window_factory.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "platform/text.h"

OptionWindow::OptionWindow(const char* name, const QString& title, int helpContext, QWidget* parent)
    : QWidget(parent), name_(name) {
  setObjectName(QString::fromLatin1(name));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  setProperty("helpContext", helpContext);
  Windows().Register(name_, this);
}

OptionWindow::~OptionWindow() { Unregister(); }

void OptionWindow::Unregister() {
  if (Windows().Find(name_) == this) Windows().Unregister(name_);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
}

void OptionWindow::Repaint() { update(); }

void OptionWindow::Close() {
  QWidget* frame = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  frame->close();
}

std::string OptionWindow::EditText(const QLineEdit* edit) { return Utf8ToCp1252(edit->text().toStdString()); }

QString OptionWindow::Fixed(double value, int decimals) {
  QString s = QString::number(value, 'f', decimals);
  if (DecimalSeparator != '.') s.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator));
  return s;
}

void OptionWindow::EnableEdit(QLineEdit* edit, bool enabled) {
  edit->setEnabled(enabled);
  const QPalette standard = QApplication::palette(edit);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, standard.color(enabled ? QPalette::Base : QPalette::Button));
  edit->setPalette(palette);
}

void OptionWindow::SetHint(QWidget* widget, const QString& hint) {
  widget->setToolTip(hint);
  widget->setStatusTip(hint);
}

QLineEdit* OptionWindow::AddEdit(QGridLayout* grid, int row, int column, const QString& label,
                                 const char* objectName, std::function<void()> exit, QLabel** labelOut) {
  auto* caption = new QLabel(label);
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(objectName));
  caption->setBuddy(edit);
  grid->addWidget(caption, row, column);
  grid->addWidget(edit, row, column + 1);
  if (labelOut) *labelOut = caption;
  // Enter and leaving the field both run the exit handler; running it twice
  // stores nothing the second time.
  connect(edit, &QLineEdit::editingFinished, this, [exit] { exit(); });
  return edit;
}

void OptionWindow::SelectItem(QComboBox* combo, int index) {
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

QComboBox* OptionWindow::AddCombo(QGridLayout* grid, int row, int column, const QString& label,
                                  const char* objectName, const QStringList& items) {
  auto* caption = new QLabel(label);
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(objectName));
  combo->addItems(items);
  caption->setBuddy(combo);
  grid->addWidget(caption, row, column);
  grid->addWidget(combo, row, column + 1);
  return combo;
}

void OptionWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A window of its own (no main window) commits when it is left.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isWindow()) FormDeactivate();
}

void OptionWindow::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    closing_ = true;
    FormDeactivate();
    FormClose();
    Unregister();
  }
  QWidget::closeEvent(event);
}

void OptionWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (GetFormCommand(tag_) != FormCommandNone && !commandQueued_) {
    commandQueued_ = true;
    QTimer::singleShot(0, this, [this] { RunPendingCommand(); });
  }
}

void OptionWindow::RunPendingCommand() {
  commandQueued_ = false;
  const int command = GetFormCommand(tag_);
  if (command == FormCommandNone) return;
  tag_ -= command;
  if (command == FormCommandClose)
    Close();
  else
    Reload();
}

QMdiSubWindow* AddOptionWindow(OptionWindow* window) {
  QMdiSubWindow* sub = AddChildWindow(window);
  if (!sub) return nullptr;
  sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinMaxButtonsHint));
  sub->show();
  QPointer<OptionWindow> guard(window);
  QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                   [guard](Qt::WindowStates before, Qt::WindowStates now) {
                     if (guard && (before & Qt::WindowActive) && !(now & Qt::WindowActive)) guard->FormDeactivate();
                   });
  return sub;
}

void RegisterOptionWindow(const char* name, std::function<QWidget*()> create) {
  WindowClassEntry entry;
  entry.create = std::move(create);
  entry.commit = [](QWidget* w) {
    if (auto* form = dynamic_cast<OptionWindow*>(w)) form->FormDeactivate();
  };
  RegisterWindowClass(name, entry);
}
