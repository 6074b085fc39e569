// The common frame of the small option windows (seismic parameters, spectral
// factors, analysis and modelling options): an MDI child registered under its
// name, with the Tag command protocol (a posted command runs after the paint
// that shows it), a commit when the window is left or closed, and the edit
// fields that commit when they are left or Enter is pressed.
//
// A window lays its parts out in its body (Body), which scrolls when the work
// area has not the room for it, and optionally in a foot (Foot) under the
// body that stays in view whatever the room: every control stays within
// reach of the mouse and the keyboard in a work area of any size.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "app/posted_command_window.h"
#include "app/window_factory.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QScrollArea;

class OptionWindow : public QWidget, public PostedCommandWindow {
  Q_OBJECT

 public:
  // As the grids say them: "%1: valore massimo %2", "%1: valore minimo %2",
  // "%1: "%2" non è un numero".
  enum { kMaximumText = 9500, kMinimumText = 9501, kNotANumberText = 9502 };

  OptionWindow(const char* name, const QString& title, int helpContext, QWidget* parent = nullptr);
  ~OptionWindow() override;

  // Commits every field (the window is left, closed, or a command needs the
  // values). Nothing by default.
  virtual void FormDeactivate() {}
  // Shows the stored values again (a posted reload).
  virtual void Reload() {}

  // The edit's text as the engine reads it (Windows-1252).
  static std::string EditText(const QLineEdit* edit);
  // value / scale with `decimals` decimals and the interface's separator.
  static QString Fixed(double value, int decimals);
  // Enables an edit with the window colour, or disables it in grey.
  static void EnableEdit(QLineEdit* edit, bool enabled);
  // The hint of a control: its tool tip and status-bar text.
  static void SetHint(QWidget* widget, const QString& hint);
  // Shows entry `index` of a list, or nothing when the list has no such entry.
  static void SelectItem(QComboBox* combo, int index);

  // The size the window may take with its frame whole inside what shows it:
  // the visible work area (the MDI viewport) less the frame of its MDI
  // sub-window, or the available area of its screen for a window of its own
  // once shown; invalid before either is known.
  QSize RoomInWorkArea() const;
  // The room of the window may have changed: it was placed in the work area,
  // the work area changed size, or its parts changed. A window with a part
  // that can give way (a note that scrolls) fits that part to it; nothing by
  // default.
  virtual void RoomChanged() {}
  // The size the window takes in a room of `room` (invalid: no limit): its
  // parts whole (sizeHint) where the room holds them, else the room, the
  // body scrolling with a scroll bar beside it over what does not fit, the
  // foot whole.
  QSize FittedSize(const QSize& room) const;
  // The work area changed size. A window the user sized by hand takes that
  // size, as much of it as the work area holds. Any other shown whole that
  // still fits keeps its size; else (the work area limits it, or limited it
  // and may have the room again) it takes its fitted size there, the size
  // it opens at in that room: scrolling where the work area is short of it,
  // its parts whole where the room came back. Fixed size or not.
  void WorkAreaResized();
  // The user sized the sub-window by hand: the window keeps that size from
  // now on (bounded by the work area) until its parts change it.
  void SizedByHand();
  // The scrolled area that shows the body.
  QScrollArea* BodyArea() const { return bodyArea_; }

 protected:
  // A labelled edit at (row, column) of `grid` whose exit handler runs when
  // it is left or Enter is pressed; a text that is no number is told in the
  // status bar (kNotANumberText) and the field shows its value again; a
  // value the handler stored at a limit of its range is told there too
  // (kMaximumText, kMinimumText).
  QLineEdit* AddEdit(QGridLayout* grid, int row, int column, const QString& label, const char* objectName,
                     std::function<void()> exit, QLabel** labelOut = nullptr);
  // The same edit without its label, for the caller to place; `label` names
  // the field in the message of a text that is no number.
  QLineEdit* NewEdit(const QString& label, const char* objectName, std::function<void()> exit);
  // Where the window lays out its parts: a layout of fixed size
  // (QLayout::SetFixedSize) makes a window of fixed size, which takes the
  // size of its parts as they change; any other lets the user size the
  // window. It scrolls where the work area has not the room for it.
  QWidget* Body() const { return body_; }
  // A part under the body that the window shows whole whatever its room
  // (made at the first call, for the window to lay out): what must stay in
  // view, as the commands of a panel.
  QWidget* Foot();
  // A panel named `objectName` at the top left of the body, which takes the
  // size of its visible panels plus a margin of 4 (the body's layout, of fixed
  // size, is made by the first call). The caller lays the panel out.
  QWidget* AddPanel(const char* objectName);
  QComboBox* AddCombo(QGridLayout* grid, int row, int column, const QString& label, const char* objectName,
                      const QStringList& items);

  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  // The window's own part of closing, after the commit.
  virtual void FormClose() {}
  // A posted close closes the window; any other command reloads it.
  void RunPostedCommand(int command) override;

 private:
  friend QMdiSubWindow* AddOptionWindow(OptionWindow* window);
  enum class Refit { Placed, WorkArea, Parts };
  void Unregister();
  // Whether the body's layout is of fixed size.
  bool FixedSize() const;
  // Fits the window's parts to its room (RoomChanged) and then its frame:
  // once placed, as it opened unless the work area is short of it; when the
  // work area changes size, as WorkAreaResized says; when its parts change
  // size, to its fitted size (a window of fixed size).
  void Fit(Refit why);

  std::string name_;
  bool closing_ = false;
  QScrollArea* bodyArea_;
  QWidget* body_;
  QWidget* foot_ = nullptr;
  // The size of the parts the frame was last fitted to; invalid before.
  QSize fitted_;
  // The sub-window's size the user last gave by hand; invalid while the
  // window takes the size it opens at.
  QSize handSize_;
  bool fitting_ = false;
};

// Clears the status-bar message of a refused field value (a text that is no
// number, a value brought to its limit) when it is still the one shown: at
// the next edit of a field, and at the next command of the main window.
void ClearRefusedValueMessage();

// Adds an option window to the main window as a single-bordered MDI child with
// the system menu only, which commits the window when it stops being the
// active child. The sub-window keeps the size it opens at where the work area
// has the room for it, and otherwise takes the work area with scroll bars over
// the window's body. A window of fixed size (its body's layout of
// QLayout::SetFixedSize) keeps its sub-window to that size: when a part of it
// appears, changes or goes after it opened, the sub-window grows or shrinks
// with it within the work area (scrolling where it has not the room) and
// stays inside it (KeepInsideMdiArea). When the work area changes size, every
// option window, of fixed size or not, follows it as WorkAreaResized says:
// limited by a smaller work area, it takes the size it opens at again when
// the room comes back, inside the work area, unless the user sized it by
// hand meanwhile. The window hears of its room (RoomChanged) once placed,
// whenever the work area changes size and whenever its parts change.
QMdiSubWindow* AddOptionWindow(OptionWindow* window);

// The single-instance protocol of an option window with global pointer
// `global`: shows it when open, else creates and adds it.
template <class W>
W* ShowOptionWindow(W*& global) {
  if (global) {
    ShowChildWindow(global);
    return global;
  }
  global = new W();
  AddOptionWindow(global);
  return global;
}

// Makes an option window known to the main window by name, with its commit.
void RegisterOptionWindow(const char* name, std::function<QWidget*()> create);
