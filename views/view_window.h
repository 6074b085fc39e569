// The common frame of the drawing views: a window that owns one drawing,
// paints the drawing's off-screen bitmap, runs the commands posted through
// its Tag after the next paint, and offers the zoom (in, out, window) and drag
// tools, keyboard panning, the text size buttons and the default view.
// A view derives from TfrmVista and supplies its drawing, its redraw and its
// own tools.
#pragma once

#include <QMdiSubWindow>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "app/posted_command_window.h"
#include "app/window_factory.h"
#include "drawing/core/drawing.h"
#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "platform/ui.h"

class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QHBoxLayout;

// Tools of every view; the editors add their own codes.
enum ViewTool { ViewToolCursor = 0, ViewToolZoomIn = 7, ViewToolZoomOut = 8, ViewToolZoomWindow = 9, ViewToolDrag = 11 };

class TfrmVista;
class QCursor;

// The prompt and the cursor of the tools every view has (zoom in, zoom out,
// zoom window, drag); false for any other tool.
bool ViewToolPrompt(int tool, QString& prompt, QCursor& cursor);

// A view's own tool: its action name (status panel 2) and prompt (panel 3).
struct ViewToolText {
  int tool;
  const char* action;
  const char* prompt;
};
// The texts and cursor of a tool: those of every view's tools (no action
// name), else the table's row of the tool, else its row of tool 0.
void ViewToolTexts(int tool, const ViewToolText* table, int rows, QString& action, QString& prompt,
                   QCursor& cursor);

// The surface the drawing is copied to; mouse and paint go to the view.
class ViewSurface : public QWidget {
 public:
  explicit ViewSurface(TfrmVista* view);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TfrmVista* view_;
};

class TfrmVista : public QWidget, public PostedCommandWindow {
 public:
  // `designerTag` is multiplied by 4 (Tag / 32 gives the accepted commands).
  TfrmVista(int drawingKind, int designerTag, QWidget* parent = nullptr);
  ~TfrmVista() override;

  // ---- what a view supplies ----
  virtual cDrawing* Drawing() const = 0;
  virtual void RefreshDrawing() = 0;
  virtual void SetMouseTool(int tool, int kind);
  // Keyboard step in pixels.
  virtual int KeyStep(bool shift) const;
  // Whether "Riduci i caratteri" keeps the text size factor at least 1.
  virtual bool TextSizeFloor() const { return true; }
  // Button down with a tool the frame does not handle.
  virtual void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {}
  // Mouse move outside a band or a drag (the model point changed).
  virtual void HoverAt(TPoint model) {}
  virtual void ShowNextItem() {}
  virtual void ShowPreviousItem() {}
  // Drawn over the bitmap at the end of every paint (the blinking marks of
  // the plan). Nothing by default.
  virtual void PaintOverlay(QPainter& painter) {}
  // The view became the active window: new drawings and the drawing options
  // dialog take the view's kind, and the view repaints.
  virtual void FormActivate();

  // ---- the common handlers ----
  void FormPaint(QPainter& painter);
  virtual void FormResize(int height, int width);
  virtual void FormMouseDown(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  virtual void FormMouseMove(QPoint client);
  virtual void FormMouseUp(QPoint client);
  void BtnZoomClick();
  void BtnZUpClick() { SetMouseTool(ViewToolZoomIn, 0); }
  void BtnZDnClick() { SetMouseTool(ViewToolZoomOut, 0); }
  void BtnZWClick() { SetMouseTool(ViewToolZoomWindow, 0); }
  void BtnDragClick() { SetMouseTool(ViewToolDrag, 0); }
  virtual void BtnDefClick();
  void BtnFupClick();
  void BtnFdnClick();
  void ShowZoomPanel();
  // "Anteprima di stampa": the printer's orientation into the hub, then the
  // single-drawing preview of this view (views/view_printing.h).
  void BtnPrinterClick();
  // The option pop-up: "Opzioni foglio di disegno" (Ctrl+F) and "Opzioni di
  // disegno" (Ctrl+O); views/view_options_menu.cpp.
  void OpzionifoglioClick();
  void OpzionididisegnoClick();
  QMenu* OptionPopup() const { return optionPopup_; }
  // Whether a right click opens the pop-up (the editors switch it off while a
  // tool uses the right button). The pushover and spectra views have none.
  void SetOptionPopupEnabled(bool enabled) { optionPopupEnabled_ = enabled; }
  bool OptionPopupEnabled() const { return optionPopup_ && optionPopupEnabled_; }
  // For the views that have no pop-up at all (nor its keys).
  void DropOptionPopup();
  int DrawingKind() const { return drawingKind_; }

  int Tool() const { return tool_; }
  int Kind() const { return kind_; }
  bool Tracking() const { return tracking_; }
  ViewSurface* Surface() const { return surface_; }
  QString StatusText(int panel) const;
  QLabel* StatusPanel(int panel) const { return panel >= 0 && panel < 4 ? status_[panel] : nullptr; }
  QLabel* HintLabel() const { return hint_; }
  void SetStatusText(int panel, const QString& text);
  QToolButton* ZoomInButton() const { return zoomIn_; }
  QToolButton* ZoomOutButton() const { return zoomOut_; }
  QWidget* ZoomPanel() const { return zoomPanel_; }

  // WindowHandle: a repaint updates the drawing's surface.
  void Repaint() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  // Reload draws again; Next and Previous show the next or previous item
  // first. The surface then shows the new drawing.
  void RunPostedCommand(int command) override;
  // Whether the analysis results or the designs' checks changed
  // (ChecksRevision, model/hub/invalidate.h) since the view last asked, or
  // since it was made: the views that show checks then lay out and check
  // their member afresh before they draw.
  bool ChecksChangedSinceDrawn();
  // The view's drawing made as the view made it when it opened: at the size
  // its surface had then (NoteOpeningSurface), fitted to the extents of now,
  // then brought to the surface's present size; `current` is the global
  // pointer to the view's drawing. What a view whose picture the user has
  // not placed (zoom, pan, text size, "Tutto") does after new results or
  // checks, so that it shows what a view opened now shows. False, nothing
  // done, when the user placed the picture.
  // `openingFit` does to the new drawing, still at the opening size, what
  // the view's constructor does after making it.
  template <class D, class Fit>
  bool RefitAsOpened(std::unique_ptr<D>& drawing, D*& current, Fit openingFit) {
    if (placedByUser_ || !drawing || openingSurface_.isEmpty()) return false;
    const int32_t kind = Flux.drawingKind;  // the view that drew last stays the one it was
    auto fresh = std::make_unique<D>(openingSurface_.height(), openingSurface_.width());
    Flux.drawingKind = kind;
    openingFit(*fresh);
    fresh->ResizeCanvas(surface_->height(), surface_->width());
    current = fresh.get();
    drawing = std::move(fresh);
    return true;
  }
  template <class D>
  bool RefitAsOpened(std::unique_ptr<D>& drawing, D*& current) {
    return RefitAsOpened(drawing, current, [](D&) {});
  }
  // The size of the surface when the view makes its drawing (in its
  // constructor).
  void NoteOpeningSurface() { openingSurface_ = surface_->size(); }
  // The view's own edit of its member's bars (or its redesign), just
  // reported: the edit lays out and checks the member again, and the picture
  // stays where it stands, fitted as it was, for the next click.
  void KeepPictureThroughOwnEdit() { checksRevision_ = ChecksRevision(); }
  // The user placed the picture: zoomed, panned, changed the text size or
  // asked for the default view.
  void NotePlacedByUser() { placedByUser_ = true; }
  // Ctrl+F and Ctrl+O, the pop-up's keys, in the focused view: run and true.
  bool RunOptionShortcut(QKeyEvent* event);
  // Makes the option pop-up and its two commands (in the constructor).
  void CreateOptionPopup();
  // Takes the view out of the window registry under `name` (when it is
  // registered there) and out of the active window.
  void UnregisterView(const char* name);
  // Moves the margin back round the client area after a drag or a pan.
  void Recentre();
  QToolButton* AddButton(const QString& text, const QString& hint, void (TfrmVista::*handler)());
  void SetStatusWidths(const int percent[3]);
  // The reinforcement views: a fourth status panel, the prompt, and the
  // widths of all four in percent of the window width. The prompt takes the
  // rest of the bar; when its text needs more, the other three give up what
  // their own texts do not need; still short, it goes on a row of its own
  // under them, and a text longer than its panel wraps. Kept so at every
  // resize and new text.
  void UseFourStatusPanels(const int percent[4]);
  void FitFourStatusPanels();
  void resizeEvent(QResizeEvent* event) override;
  // A hidden row of tool buttons (a view's tool panel); a button without an
  // object name takes its text as name.
  struct ToolPanelButton {
    QString text;
    const char* name;
    std::function<void()> handler;
  };
  QWidget* AddToolPanel(const char* name, std::initializer_list<ToolPanelButton> buttons);
  // Shows a tool panel just under its button, raised.
  void ShowToolPanelUnder(QToolButton* button, QWidget* panel);
  // The first two status panels of the reinforcement views: panel 0 toggles
  // the check kind (0 bending, 1 shear) held in `checkKind`, panel 1 makes
  // the next limit state current (refused under the 1996 allowable-stress
  // code). True when something changed and the drawing needs a refresh.
  static bool StepCheckStatus(int panel, int16_t& checkKind);

  int drawingKind_;
  int tool_ = ViewToolCursor;
  int kind_ = 0;
  bool tracking_ = false;
  TPoint downModel_{0, 0}, moveModel_{0, 0}, upModel_{0, 0};
  QPoint downWindow_, previousWindow_, currentWindow_;
  QToolBar* toolBar_ = nullptr;
  QHBoxLayout* toolRow_ = nullptr;
  QWidget* zoomPanel_ = nullptr;
  QToolButton* zoomIn_ = nullptr;
  QToolButton* zoomOut_ = nullptr;
  ViewSurface* surface_ = nullptr;
  QLabel* status_[4] = {nullptr, nullptr, nullptr, nullptr};
  QHBoxLayout* statusRow_ = nullptr;
  QHBoxLayout* promptRow_ = nullptr;  // the prompt's own row, when it needs one
  // The shares of the four panels (UseFourStatusPanels); none before.
  int statusPercent_[4] = {0, 0, 0, 0};
  bool fourPanels_ = false;
  // The hint of the reinforcement views (LbIsto): the values of a picked
  // check-diagram zone, in the info-tip colour; hidden.
  QLabel* hint_ = nullptr;
  QMenu* optionPopup_ = nullptr;
  bool optionPopupEnabled_ = true;
  uint64_t checksRevision_ = 0;
  QSize openingSurface_;
  bool placedByUser_ = false;
};

// The one window of a view class: an open one is brought forward and kept;
// else it is made in a child window of width x height and `made` runs on it
// (its first drawing or fit, once the window has its size).
template <class View, class Made>
View* ShowOrMakeView(View*& view, int width, int height, Made made) {
  if (view) {
    ShowChildWindow(view);
    return view;
  }
  view = new View();
  AddChildWindow(view, QSize(width, height));
  made(*view);
  return view;
}
