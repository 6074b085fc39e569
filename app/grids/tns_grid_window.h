// The window of a grid: a Qt table view over a TnsGrid.
//
// The window draws what the TnsGrid holds (cells, grey not-applicable cells,
// the row being edited, the selection) and hands every user action to it:
// selecting a cell, opening, changing and closing an in-cell editor, clicking
// a check box, the keys, the clipboard, the pop-up menu "&Salva". It owns its
// TnsGrid: closing the window deletes the grid, whose destructor clears the
// grid's global pointer.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/grids/grid_logic.h"

class QLabel;
class QMdiSubWindow;
class QMenu;
class QAction;
class GridTableModel;
class GridTableView;
class GridDelegate;
class GridSelectionModel;

class TnsGridWindow : public QWidget, public GridView {
  Q_OBJECT

 public:
  // Takes ownership of `grid`.
  explicit TnsGridWindow(TnsGrid* grid, QWidget* parent = nullptr);
  ~TnsGridWindow() override;

  TnsGrid* Grid() const { return grid_.get(); }
  QWidget* Table() const;
  // The MDI child frame holding the window, null for a top-level window.
  QMdiSubWindow* SubWindow() const;
  // The widget that carries the window frame (the MDI child or this).
  QWidget* Frame() const;

  // "&Salva": asks for a file and writes the table in the chosen format.
  void puSalvaClick();
  // Handles a key as the grid does; true when it was consumed.
  bool HandleKey(int qtKey, Qt::KeyboardModifiers modifiers);

  // GridView
  void ColumnsRebuilt() override;
  void RowsReset() override;
  void RowChanged(int row) override;
  void SelectionChanged() override;
  void CaptionChanged() override;
  void SizeChanged() override;
  void CloseEditor(bool apply) override;
  void OpenEditor() override;
  void RequestRepaint() override;
  void CloseWindow() override;

  // Runs the pending command when a repaint was asked for (called by the
  // table's paint).
  void PaintRequested();
  // Runs a command that waited for the in-cell editor to close.
  void ResumePaint();
  // FormActivate / FormDeactivate as the frame reports them.
  void ActivationChanged(bool active);
  // The frame was maximised (the window fills the work area) or restored
  // (the window fits its rows and columns again).
  void MaximisedChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyColumnWidths();
  // The width column `column` needs: its table width in today's font, and
  // room for its header and every value (every item of a list).
  int NeededWidth(int column) const;
  void ResetModel();
  void ApplySizeLimits(bool fitHeight);
  // The grid's note under the table, hidden when it has none.
  void ShowNote();
  // The height the note takes under the table at `width`, with the space
  // above it; 0 without a note.
  int NoteHeight(int width) const;

  std::unique_ptr<TnsGrid> grid_;
  GridTableModel* model_ = nullptr;
  GridTableView* table_ = nullptr;
  QLabel* note_ = nullptr;
  GridDelegate* delegate_ = nullptr;
  GridSelectionModel* selection_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* puSalva_ = nullptr;
  QAction* puCopia_ = nullptr;
  bool repaintRequested_ = false;
  bool paintQueued_ = false;
  bool fitting_ = false;
  int fittedNoteHeight_ = 0;  // the note's height at the last fit
  bool active_ = false;
};

// Opens the window of a new grid as an MDI child of the main window (a
// top-level window when there is none) and shows it.
TnsGridWindow* ShowGridWindow(TnsGrid* grid);
// Brings the window of an open grid to the front and restores it.
void BringGridToFront(TnsGrid* grid);
// The window of a grid, null when it has none.
TnsGridWindow* GridWindowOf(TnsGrid* grid);
// The grid window that a widget is (or that an MDI child frame holds).
TnsGridWindow* GridWindowOfWidget(QWidget* widget);

// The single-instance protocol of the grids: shows the open grid of the
// global pointer, or creates one, stores it in the pointer and shows it.
template <class T>
T* ShowOrCreateGrid(T*& global) {
  if (global) {
    BringGridToFront(global);
    return global;
  }
  T* grid = new T();
  global = grid;
  ShowGridWindow(grid);
  return grid;
}
