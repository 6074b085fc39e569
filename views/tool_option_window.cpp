/*
 * Gives the option dialogs their window style, their place on the screen and the moments at which
 * they load. Showing or activating the window calls the derived class's Load, while leaving it is
 * handled by OptionWindow. The two Add helpers build controls that the dialogs share.
 */
#include "views/tool_option_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/window_placement.h"

ToolOptionWindow::ToolOptionWindow(const char* name, const QString& title, int helpContext, QWidget* parent)
    : OptionWindow(name, title, helpContext, parent) {
  // Replaces the flags the base may have set. Qt hides a visible window when its flags change, so
  // this belongs in the constructor.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
}

void ToolOptionWindow::changeEvent(QEvent* event) {
  // Leaving commits (the base); coming back shows the stored values.
  OptionWindow::changeEvent(event);
  // Qt sends this event on losing activation too; the test keeps Load to the return.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Load();
}

void ToolOptionWindow::showEvent(QShowEvent* event) {
  OptionWindow::showEvent(event);
  // A spontaneous show comes from the window system, as after minimizing, and must not move the
  // window.
  if (!event->spontaneous()) {
    // Beside the view that opens it the first time, where it was left after.
    if (!placed_)
      PlaceBeside(this, ActiveView());
    else
      KeepOnScreen(this);
    placed_ = true;
  }
  Load();
}

QLineEdit* ToolOptionWindow::AddNumberEdit(QGridLayout* grid, int row, const QString& label, const char* name,
                                           const QString& hint, QWidget* parent) {
  auto* caption = new QLabel(label, parent);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaximumWidth(60);
  SetHint(edit, hint);
  // A mnemonic in the label moves the focus to the field.
  caption->setBuddy(edit);
  grid->addWidget(caption, row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}

QPushButton* ToolOptionWindow::AddDefaultButton(QVBoxLayout* layout, std::function<void()> restore) {
  auto* button = new QPushButton(QStringLiteral("Default"), this);
  button->setObjectName(QStringLiteral("BtnDefault"));
  connect(button, &QPushButton::clicked, this, std::move(restore));
  layout->addWidget(button, 0, Qt::AlignRight);
  return button;
}
