// The frame of the option dialogs that the drawing views open (drawing
// options, page options): a tool window that stays on top of the program,
// loads its controls when it is shown or activated and commits them when it
// is left or closed (OptionWindow).
#pragma once

#include "app/option_window.h"
#include "app/window_factory.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class ToolOptionWindow : public OptionWindow {
 public:
  ToolOptionWindow(const char* name, const QString& title, int helpContext, QWidget* parent = nullptr);

  // Shows the stored values.
  virtual void Load() = 0;
  void Reload() override { Load(); }

  // A number field with its label at `row` of `grid`, named and hinted.
  static QLineEdit* AddNumberEdit(QGridLayout* grid, int row, const QString& label, const char* name,
                                  const QString& hint, QWidget* parent);

 protected:
  // The "Default" button at the foot of `layout`, which runs `restore`.
  QPushButton* AddDefaultButton(QVBoxLayout* layout, std::function<void()> restore);

  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool placed_ = false;
};

// The single-instance protocol of a tool dialog with global pointer `global`:
// loaded and shown when open, else created and shown.
template <class W>
W* ShowToolOptionWindow(W*& global) {
  if (global) {
    global->Load();
    ShowChildWindow(global);
    return global;
  }
  global = new W();
  global->show();
  return global;
}
