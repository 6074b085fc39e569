#include "app/posted_command_window.h"

#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include "model/hub/flux.h"

PostedCommandWindow::PostedCommandWindow(QWidget* window, int tag) : window_(window), tag_(tag) {}

void PostedCommandWindow::Repaint() { window_->update(); }

void PostedCommandWindow::Close() {
  QWidget* frame = qobject_cast<QMdiSubWindow*>(window_->parentWidget()) ? window_->parentWidget() : window_;
  frame->close();
}

void PostedCommandWindow::QueuePostedCommand() {
  if (queued_ || GetFormCommand(tag_) == FormCommandNone) return;
  queued_ = true;
  // The call belongs to the window: it is dropped when the window goes first.
  QTimer::singleShot(0, window_, [this] {
    queued_ = false;
    RunPendingCommand();
  });
}

void PostedCommandWindow::RunPendingCommand() {
  if (running_) {
    // Queued by a paint inside the running command (a progress box): never
    // one command inside another; the next runs once this one has ended.
    deferred_ = true;
    return;
  }
  const int command = GetFormCommand(tag_);
  if (command == FormCommandNone || !PostedCommandReady(command)) return;
  tag_ -= command;
  running_ = true;
  RunPostedCommand(command);
  running_ = false;
  if (deferred_) {
    deferred_ = false;
    QueuePostedCommand();
  }
}
