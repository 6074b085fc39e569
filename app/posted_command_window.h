// The Tag command protocol of a child window (model/hub/flux.h,
// PostFormCommand): a command posted to the window waits in its Tag and runs
// after the window's next paint, from a queued call that the paint starts,
// never inside the paint itself. The window says what each command does.
//
//   class TtbShk : public QWidget, public PostedCommandWindow {
//     TtbShk() : PostedCommandWindow(this) {}
//     void paintEvent(QPaintEvent* e) override { QWidget::paintEvent(e); QueuePostedCommand(); }
//     void RunPostedCommand(int command) override { ... }
//   };
#pragma once

#include "platform/ui.h"

class QWidget;

class PostedCommandWindow : public WindowHandle {
 public:
  // WindowHandle. The Tag: the accepted commands times 32 plus the pending
  // command. Repaint updates the window, Close closes its MDI frame (or the
  // window when it has none).
  int Tag() const override { return tag_; }
  void SetTag(int tag) override { tag_ = tag; }
  void Repaint() override;
  void Close() override;

 protected:
  // `window` is the widget that is this handle (it owns the queued call);
  // `tag` the Tag it starts with.
  explicit PostedCommandWindow(QWidget* window, int tag = 0);

  // From the window's paint: queues one run of the pending command when
  // there is one and no run is queued yet.
  void QueuePostedCommand();
  // Takes the pending command off the Tag and runs it now (what the queued
  // call does); nothing when there is none or it is not ready. Called inside
  // the run of another command, it runs once that one has ended.
  void RunPendingCommand();
  // What the window does with a command taken off its Tag (never 0).
  virtual void RunPostedCommand(int command) = 0;
  // Whether the pending command can run now; one that cannot stays in the
  // Tag for a later paint. True by default.
  virtual bool PostedCommandReady(int command) const { return true; }

 private:
  QWidget* window_;
  int tag_;
  bool queued_ = false;
  bool running_ = false;
  bool deferred_ = false;
};
