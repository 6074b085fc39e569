#include "views/tool_option_window.h"

#include <QEvent>
#include <QShowEvent>

#include "app/window_placement.h"

ToolOptionWindow::ToolOptionWindow(const char* name, const QString& title, int helpContext, QWidget* parent)
    : OptionWindow(name, title, helpContext, parent) {
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
}

void ToolOptionWindow::changeEvent(QEvent* event) {
  // Leaving commits (the base); coming back shows the stored values.
  OptionWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Load();
}

void ToolOptionWindow::showEvent(QShowEvent* event) {
  OptionWindow::showEvent(event);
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
