// What the reinforcement views share beyond the view framework (whose tool
// panels and status clicks they use): the redesign panel, the check kind
// that goes with the bar and stirrup tools, and the frame TfrmVistaArm of the
// beam, column, column-stack and footing views.
#pragma once

#include <QString>
#include <functional>

#include "views/view_window.h"

class QToolButton;
class QWidget;

// Shows the redesign panel at the owner's right edge, under `button`.
void ShowRedesignPanel(QWidget* owner, QToolButton* button, QWidget* panel);
// Sets the check kind of the view's options; true when it changed.
bool SetViewCheckKind(int drawingKind, int checkKind);
// The status bar's warning of a member that fails its checks: "!
// Sottodimensionamento a " with `bendingWord` ("flessione" or
// "presso-flessione") and/or "taglio"; empty when neither fails.
QString UndersizingWarning(bool bending, bool shear, const QString& bendingWord);

// The frame of a view that owns one reinforcement drawing (a cDisArm
// descendant, passed to the helpers as its own class since the drawings share
// operation names, not virtual calls): the edge the next redraw aligns the
// drawing to, the end of the redraw, the default view, the stepping through
// elements and levels, and the buttons of the tool row.
class TfrmVistaArm : public TfrmVista {
 public:
  using TfrmVista::TfrmVista;

  // A button press on a watched status panel (WatchStatusPanels).
  virtual void StatusBarMouseDown(int panel) {}

 protected:
  // Status panels `first` to `last` report a button press to
  // StatusBarMouseDown instead of handling it.
  void WatchStatusPanels(int first, int last);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing the window releases the view (FormClose) first.
  void closeEvent(QCloseEvent* event) override;
  // What the view lets go of when it closes or is destroyed: its registry
  // entries and its global pointers.
  virtual void FormClose() {}

  // The end of a redraw. A found element is drawn with the pending edge
  // aligned (AlignExtents' sides; the edge is then spent); otherwise the
  // canvas is blanked and `missing` follows the caption. The caption
  // becomes the window title.
  template <class D>
  void ShowElement(D* drawing, bool found, QString caption,
                   const QString& missing = QStringLiteral(" (non presente)")) {
    if (drawing && found) {
      drawing->elementMissing = 0;
      drawing->AlignEdge(pendingSide_);
      drawing->Draw();
      pendingSide_ = 0;
    } else {
      caption += missing;
      if (drawing) {
        drawing->elementMissing = 1;
        drawing->ClearCanvas();
        drawing->elementMissing = 0;
      }
    }
    setWindowTitle(caption);
    surface_->update();
  }

  // "Tutto": the cursor tool and the drawing zoomed to its extents, its left
  // edge aligned by the redraw.
  template <class D>
  void DefaultView(D* drawing) {
    SetMouseTool(ViewToolCursor, 0);
    NotePlacedByUser();
    if (drawing) {
      drawing->ComputeExtents();
      drawing->ZoomExtents(2);
      pendingSide_ = 1;
    }
    RefreshDrawing();
  }

  // Another element through the geometry's `select` (when there is a
  // geometry): `side` is the edge the next redraw aligns (1 for the next or
  // previous element, 0 to keep the position on another level); `redraw`
  // redraws at once.
  template <class G, class R>
  void StepElement(G* geometry, R (G::*select)(), int side, bool redraw) {
    pendingSide_ = side;
    if (geometry) (geometry->*select)();
    if (redraw) RefreshDrawing();
  }

  // A button of the tool row, with `hint` as tool and status tip and
  // `name` (when given) as object name.
  QToolButton* AddToolRowButton(const QString& text, const QString& hint, const char* name,
                                std::function<void()> handler, bool autoRaise = false);
  // The row's buttons every reinforcement view has, in order: "Cursore",
  // "Sposta" (with `dragHint`), "Zoom", "Tutto", "Stampa", "A+", "A-";
  // named (BtnFind, BtnDrag...) with `named`.
  void AddCommonToolButtons(const QString& dragHint, bool named, bool autoRaise = false);

  int pendingSide_ = 1;

 private:
  int firstWatched_ = 0, lastWatched_ = -1;
};
