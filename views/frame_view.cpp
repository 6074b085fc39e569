/*
 * Shows the elevation of the current frame and turns clicks on it into selections or edits of
 * columns and beams. The current frame, level, column line and span live in the shared Flux, not
 * in the view. A click first moves that selection through the pick functions, and PickAt then
 * reads it back to find the record to edit. The element buttons only choose a kind; "Modifica"
 * arms the edit and opens the matching template window. SetMouseTool hides the edit panel, so
 * whatever shows the panel has to run after it.
 */
#include "views/frame_view.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolButton>
#include <cstring>

#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/records/span.h"
#include "platform/qt/qt_pictures.h"
#include "views/current_object_windows.h"
#include "views/plan_view.h"

// FormClose resets this to null, so code outside the class tests it before use.
TfrmVistaTel* frmVistaTel = nullptr;

namespace {

// "Elementi attivi" of the plan options.
const int kFrameActiveItemsByte = 63;
// Reads the option by byte offset in the plan's row, not the frame's, so a change to that row's
// layout has to be matched in kFrameActiveItemsByte.
bool FrameActiveItemsShown() {
  return reinterpret_cast<const uint8_t*>(DrawingOptionsTable.row[DrawingPlan])[kFrameActiveItemsByte] != 0;
}

QString FrameCaption() { return QStringLiteral("Telaio ") + QString::number(Flux.frame); }

// Frame numbers start at 1 and the table at 0. The range test comes first because it guards the
// index; frame 0, or one above Dimensions.nt, counts as having no members.
bool FrameHasMembers(int frame) {
  if (frame < 1 || frame > Dimensions.nt) return false;
  const FrameRecord& f = FrameTable[frame - 1];
  return f.beamMembers != 0 || f.columnMembers != 0;
}

}  // namespace

// The order matters: the edit panel is built before SetMouseTool, which hides it, and the layout
// is activated before the surface size is read for the drawing.
TfrmVistaTel::TfrmVistaTel(QWidget* parent) : TfrmVista(DrawingFrame, 16, parent) {
  resize(630, 399);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  // Only checkable buttons join the exclusive group, so one of "Cursore", "Pilastro" and "Trave"
  // is down at a time.
  auto add = [this](const QString& text, const QString& hint, void (TfrmVistaTel::*handler)(), bool checkable) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setCheckable(checkable);
    if (checkable) group_->addButton(b);
    toolRow_->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
  };
  btnCursor_ = add(QStringLiteral("Cursore"), QStringLiteral("Selezione"), &TfrmVistaTel::BtnCursorClick, true);
  btnPil_ = add(QStringLiteral("Pilastro"), QStringLiteral("Pilastro"), &TfrmVistaTel::BtnPilClick, true);
  btnTrv_ = add(QStringLiteral("Trave"), QStringLiteral("Trave"), &TfrmVistaTel::BtnTrvClick, true);
  auto plain = [this](const QString& text, const QString& hint, void (TfrmVista::*handler)()) {
    return AddButton(text, hint, handler);
  };
  plain(QStringLiteral("Zoom"), QStringLiteral("Zoom"), &TfrmVista::BtnZoomClick);
  plain(QStringLiteral("Sposta"), QStringLiteral("Sposta il disegno"), &TfrmVista::BtnDragClick);
  // BtnDefClick is virtual, so this base class pointer still runs the override of this class.
  plain(QStringLiteral("Tutto"), QStringLiteral("Vista di default"), &TfrmVista::BtnDefClick);
  plain(QStringLiteral("A+"), QStringLiteral("Ingrandisci i caratteri"), &TfrmVista::BtnFupClick);
  plain(QStringLiteral("A-"), QStringLiteral("Riduci i caratteri"), &TfrmVista::BtnFdnClick);
  plain(QStringLiteral("Stampa"), QStringLiteral("Anteprima di stampa"), &TfrmVista::BtnPrinterClick);
  toolRow_->addStretch();
  btnCursor_->setChecked(true);

  // The edit panel beside the element buttons: only "Modifica" acts.
  panel1_ = new QWidget(this);
  panel1_->setObjectName(QStringLiteral("Panel1"));
  auto* row = new QHBoxLayout(panel1_);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(1);
  auto edit = [this, row](const QString& text) {
    auto* b = new QToolButton(panel1_);
    b->setText(text);
    b->setEnabled(false);
    row->addWidget(b);
    return b;
  };
  btnIns_ = edit(QStringLiteral("Inserisci"));
  btnCan_ = edit(QStringLiteral("Cancella"));
  btnMov_ = edit(QStringLiteral("Sposta"));
  btnMod_ = edit(QStringLiteral("Modifica"));
  btnQuo_ = edit(QStringLiteral("Quota"));
  connect(btnMod_, &QToolButton::clicked, this, [this] { BtnModClick(); });
  panel1_->adjustSize();
  panel1_->hide();

  Flux.drawingKind = DrawingFrame;
  layout()->activate();  // the surface gets its size before the frame is fitted to it
  NoteOpeningSurface();
  frame_ = std::make_unique<cDisTel>(surface_->height(), surface_->width());
  // A plain pointer to the drawing that frame_ owns; FormClose clears it before frame_ is
  // destroyed.
  FrameViewDrawing = frame_.get();
  tracking_ = false;
  setWindowTitle(FrameCaption());
  const int widths[3] = {25, 50, 25};
  SetStatusWidths(widths);
  SetMouseTool(ViewToolCursor, 0);
  Windows().Register(WindowName::frmVistaTel, this);
}

TfrmVistaTel::~TfrmVistaTel() { FormClose(); }

// Runs on closing and again from the destructor. The two globals are cleared only while they still
// point to this view and its drawing, so those of another view are kept.
void TfrmVistaTel::FormClose() {
  HideTemplateWindows();
  UnregisterView(WindowName::frmVistaTel);
  if (FrameViewDrawing == frame_.get()) FrameViewDrawing = nullptr;
  if (frmVistaTel == this) frmVistaTel = nullptr;
}

void TfrmVistaTel::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// The drawing kind is shared through Flux, so the view claims it again each time it is activated.
void TfrmVistaTel::FormActivate() {
  Flux.drawingKind = DrawingFrame;
  surface_->update();
}

void TfrmVistaTel::RefreshDrawing() {
  setWindowTitle(FrameCaption());
  // New results, a changed building among them: a frame the user did not
  // place is fitted as a view opened now fits it; stepping through the
  // frames keeps the scale.
  if (ChecksChangedSinceDrawn()) RefitAsOpened(frame_, FrameViewDrawing);
  if (frame_) {
    frame_->ComputeExtents();
    frame_->Draw();
  }
  surface_->update();
}

// The step follows the scale: with xScale 0.5 it is 100, or 500 with Shift. The cast drops the
// fraction, so a very small scale can give 0.
int TfrmVistaTel::KeyStep(bool shift) const {
  return frame_ ? static_cast<int>(frame_->xScale * (shift ? 1000 : 200)) : 0;
}

// Hides the edit panel on each call, and also the template windows when ViewToolPrompt has no
// prompt for the tool. BtnPilClick, BtnTrvClick and BtnModClick therefore show their panel or
// window only after calling this.
void TfrmVistaTel::SetMouseTool(int tool, int kind) {
  TfrmVista::SetMouseTool(tool, kind);
  panel1_->hide();
  QCursor cursor(Qt::ArrowCursor);
  if (!ViewToolPrompt(tool, prompt_, cursor)) {
    prompt_ = QStringLiteral("Seleziona l'azione o l'oggetto da localizzare");
    HideTemplateWindows();
  }
  surface_->setCursor(cursor);
  SetStatusText(1, prompt_);
  SetStatusText(2, QString());
}

void TfrmVistaTel::BtnCursorClick() {
  // Needed when the call comes from code and not from the button. setChecked does not emit
  // clicked, so the handler does not call itself.
  btnCursor_->setChecked(true);
  SetMouseTool(ViewToolCursor, 0);
  surface_->update();
}

void TfrmVistaTel::ShowEditPanelBeside(QToolButton* button) {
  btnIns_->setEnabled(false);
  btnCan_->setEnabled(false);
  btnMov_->setEnabled(false);
  btnQuo_->setEnabled(false);
  btnMod_->setEnabled(true);
  // The panel is in no layout, so it is placed by hand, overlapping the button by 3 pixels: a
  // button 24 high at y 2 puts it at y 23. raise() keeps it above the other child widgets.
  const QPoint at = button->mapTo(this, QPoint(0, button->height()));
  panel1_->move(at.x(), at.y() - 3);
  panel1_->raise();
  panel1_->show();
}

void TfrmVistaTel::BtnPilClick() {
  btnPil_->setChecked(true);
  // The tool stays the cursor and only the kind changes, so clicks still select columns and beams
  // alike until "Modifica" is pressed.
  SetMouseTool(ViewToolCursor, FrameElementColumn);
  ShowEditPanelBeside(btnPil_);
}

void TfrmVistaTel::BtnTrvClick() {
  btnTrv_->setChecked(true);
  SetMouseTool(ViewToolCursor, FrameElementBeam);
  ShowEditPanelBeside(btnTrv_);
}

void TfrmVistaTel::BtnModClick() {
  // Passes the present kind on, so the column or beam chosen before stays the object of the edit.
  SetMouseTool(FrameToolModify, kind_);
  TemplateInsertMode = 0;
  ShowTemplateWindow();
}

// Hides both windows first, so at most one is left showing. With another tool, no element kind, or
// a window that does not exist, both stay hidden.
void TfrmVistaTel::ShowTemplateWindow() {
  HideTemplateWindows();
  if (tool_ != 1 && tool_ != FrameToolModify) return;
  TfrmCur* window = kind_ == FrameElementColumn ? static_cast<TfrmCur*>(frmCurPil)
                    : kind_ == FrameElementBeam ? static_cast<TfrmCur*>(frmCurTrv)
                                                : nullptr;
  if (!window) return;
  window->show();
  window->FormActivate();
}

void TfrmVistaTel::HideTemplateWindows() {
  if (frmCurPil) frmCurPil->hide();
  if (frmCurTrv) frmCurTrv->hide();
}

void TfrmVistaTel::BtnDefClick() {
  BtnCursorClick();
  // RefreshDrawing fits the frame only after the checks have changed, so the fit the user asked
  // for is made here, before it.
  if (frame_) {
    frame_->ComputeExtents();
    frame_->ZoomExtents(2);
  }
  RefreshDrawing();
}

void TfrmVistaTel::PickAt(TPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (button != Qt::LeftButton) return;
  if (tool_ == ViewToolCursor) {
    // The column is tried first, so it wins where a column and a beam overlap.
    if (!PickFrameColumnAt(p.x, p.y)) PickFrameBeamAt(p.x, p.y);
    return;
  }
  if (tool_ != FrameToolModify) return;
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  // Ctrl: the member into the template (the window shows it when open);
  // else the template's checked fields onto the member.
  auto modify = [ctrl](auto& member, auto& model, auto* window) {
    if (ctrl) {
      // Copies raw bytes by the size of the member, so the template has to share the record's type
      // or layout. This happens even when no window exists.
      std::memcpy(&model, &member, sizeof member);
      if (window && window->isVisible()) window->FormActivate();
    } else if (window) {
      // The checked fields belong to the window, so without one a plain click changes no member.
      window->ApplyTemplate(member);
    }
  };
  const bool level = Flux.level >= 0 && Flux.level < Dimensions.nl;
  if (kind_ == FrameElementColumn && PickFrameColumnAt(p.x, p.y)) {
    if (level && Flux.columnLine >= 1 && Flux.columnLine <= Dimensions.nc)
      modify(LevelColumnTable.At(Flux.level, Flux.columnLine - 1), CurrentObjectTemplates.column, frmCurPil);
  } else if (kind_ == FrameElementBeam && PickFrameBeamAt(p.x, p.y)) {
    if (level && Flux.span >= 1 && Flux.span <= Dimensions.nb)
      modify(LevelSpanTable.At(Flux.level, Flux.span - 1), CurrentObjectTemplates.beam, frmCurTrv);
  }
}

// Tries each frame number once, wrapping at both ends, with the current one last. With 5 frames,
// +1 from 5 gives 6, then 1; -1 from 1 gives 0, then 5. With no frames the loop does not run,
// which also keeps the wrapping loops from spinning on a count of 0. When no frame has members
// nothing changes.
void TfrmVistaTel::StepFrame(int direction) {
  const int count = Dimensions.nt, current = Flux.frame;
  for (int i = 1; i <= count; ++i) {
    int candidate = current + direction * i;
    while (candidate > count) candidate -= count;
    while (candidate < 1) candidate += count;
    if (!FrameHasMembers(candidate)) continue;
    // The tool goes back to the cursor before the frame changes, so an armed "Modifica" does not
    // carry over to the new frame.
    SetMouseTool(ViewToolCursor, 0);
    btnCursor_->setChecked(true);
    Flux.SetCurrent(SelectionFrame, candidate);
    return;
  }
}

void TfrmVistaTel::ShowNextItem() { StepFrame(+1); }
void TfrmVistaTel::ShowPreviousItem() { StepFrame(-1); }

void TfrmVistaTel::RepaintOnBeamChange() {
  if (!FrameActiveItemsShown() || Windows().Active() == static_cast<WindowHandle*>(this)) return;
  ++hubRepaints_;
  // repaint() paints before it returns, where update() would wait for the event loop.
  surface_->repaint();
}

void TfrmVistaTel::RepaintOnColumnChange() { RepaintOnBeamChange(); }

void TfrmVistaTel::RegenerateModel() {
  if (ProjectStateFlags.flag[FlagModel] == 0) Analysis().EnsureModel();
  // The flag is read again because it is what tells whether EnsureModel succeeded.
  if (ProjectStateFlags.flag[FlagModel] == 0) {
    Close();
    return;
  }
  RefreshDrawing();
}

void FrameViewCursorTool() {
  if (frmVistaTel) frmVistaTel->BtnCursorClick();
}

TfrmVistaTel* ShowFrameView() {
  return ShowOrMakeView(frmVistaTel, 760, 500, [](TfrmVistaTel&) {});
}

void RegisterFrameView() {
  WindowClassEntry entry;
  entry.create = []() -> QWidget* { return ShowFrameView(); };
  RegisterWindowClass(WindowName::frmVistaTel, entry);
}
