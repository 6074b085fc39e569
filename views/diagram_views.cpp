/*
 * Shows the force diagrams of the current beam line or column stack for one load condition or one
 * limit state. The choice lives in the shared hub Flux and in one mode variable per view; steps
 * and status bar clicks change these, and RefreshDrawing reads them back, selects the element
 * again, copies mode and case into the drawing object and draws. The common base serves the status
 * bar and reaches the right mode variable through the virtual Mode(). pendingSide_ carries an
 * alignment request from a step to the next successful redraw. FormClose withdraws the global
 * pointers before the drawing they refer to is destroyed.
 */
#include "views/diagram_views.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "app/window_factory.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "drawing/diagrams/diagram_scales.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "platform/text.h"

TfrmVistaDiaTrv* frmVistaDiaTrv = nullptr;
TfrmVistaDiaPil* frmVistaDiaPil = nullptr;

namespace {

// The array size bounds the scan, so a name that fills its record field with no terminating zero
// is still read correctly.
QString FixedText(const char* text, size_t size) { return QString::fromLatin1(text, static_cast<int>(strnlen(text, size))); }

// The name of the current limit state or load condition.
QString CaseName(int mode) {
  if (mode == DiagramCombination) {
    // Limit states count from 0 and index the table directly; an index outside the table gives an
    // empty text.
    const int k = Flux.limitState;
    return k >= 0 && k < LimitStateTable.Capacity() ? FixedText(LimitStateTable[k].name, sizeof LimitStateTable[0].name)
                                                    : QString();
  }
  const int c = Flux.loadCase;
  // Load conditions count from 1, so condition c is record c - 1. With nlod = 3, values 1 to 3
  // take their name from the table, 4 is the seismic envelope that has no record of its own, and 0
  // or 5 give an empty text.
  if (c >= 1 && c <= Dimensions.nlod && c <= LoadConditionTable.Capacity())
    return FixedText(LoadConditionTable[c - 1].nome, sizeof LoadConditionTable[0].nome);
  if (c == Dimensions.nlod + 1) return QStringLiteral("Inviluppo azioni sismiche");
  return QString();
}

// The number handed to the drawing has a different base in each mode: a limit state from 0, a load
// condition from 1.
int CurrentCase(int mode) { return mode == DiagramCombination ? Flux.limitState : Flux.loadCase; }

}  // namespace

// ---- what both views share ----

TfrmVistaDia::TfrmVistaDia(int drawingKind, int designerTag, QWidget* parent)
    : TfrmVista(drawingKind, designerTag, parent) {
  // A fourth status panel, after the three of every view: the prompt, which
  // takes a row of its own when the window is too narrow to show it whole
  // beside the others.
  const int widths[4] = {25, 15, 30, 30};
  UseFourStatusPanels(widths);
  // A QLabel has no click signal, so the presses are caught in eventFilter.
  for (QLabel* panel : status_) panel->installEventFilter(this);
}

void TfrmVistaDia::AddViewButtons() {
  AddButton(QStringLiteral("Zoom"), QStringLiteral("Zoom"), &TfrmVista::BtnZoomClick);
  AddButton(QStringLiteral("Sposta"), QStringLiteral("Sposta il disegno"), &TfrmVista::BtnDragClick);
  AddButton(QStringLiteral("Tutto"), QStringLiteral("Vista di default"), &TfrmVista::BtnDefClick);
  AddButton(QStringLiteral("A+"), QStringLiteral("Ingrandisci i caratteri"), &TfrmVista::BtnFupClick);
  AddButton(QStringLiteral("A-"), QStringLiteral("Riduci i caratteri"), &TfrmVista::BtnFdnClick);
  AddButton(QStringLiteral("Stampa"), QStringLiteral("Anteprima di stampa"), &TfrmVista::BtnPrinterClick);
  // The stretch closes the row and keeps the buttons packed to the left, so a view must add its
  // own buttons before calling this.
  toolRow_->addStretch();
}

int TfrmVistaDia::StatusPanelWidth(int panel) const {
  // The width the panel was given (its share, or what its text needs).
  return panel >= 0 && panel < 4 ? status_[panel]->maximumWidth() : 0;
}

QString TfrmVistaDia::StatusPanel(int panel) const { return StatusText(panel); }

void TfrmVistaDia::UpdateStatusBar() {
  const int mode = Mode();
  SetStatusText(0, mode == DiagramCombination ? QStringLiteral("Combinazione") : QStringLiteral("Azione"));
  SetStatusText(1, CaseName(mode));
}

void TfrmVistaDia::SetMouseTool(int tool, int kind) {
  TfrmVista::SetMouseTool(tool, kind);
  QString prompt;
  QCursor cursor(Qt::ArrowCursor);
  QString action;
  // When one of the view tools is active it supplies prompt and cursor and the action text stays
  // empty, which clears the third panel. Otherwise the arrow set above remains and the prompt
  // explains the clicks on the first two panels.
  if (!ViewToolPrompt(tool, prompt, cursor)) {
    action = QStringLiteral("Individua/Interroga");
    prompt = QStringLiteral("Clicca nel 1° o 2° riquadro per cambiare i riferimenti azione/combinazione");
  }
  surface_->setCursor(cursor);
  SetStatusText(2, action);
  SetStatusText(3, prompt);
}

void TfrmVistaDia::StatusBarMouseDown(int x, Qt::KeyboardModifiers modifiers) {
  const int w0 = StatusPanelWidth(0), w1 = StatusPanelWidth(1);
  // A reference to the view's global mode variable: the assignment below switches the mode itself,
  // not a copy.
  int16_t& mode = Mode();
  if (x >= 0 && x < w0) {
    mode = mode == DiagramCombination ? DiagramAction : DiagramCombination;
  } else if (x > w0 && x < w0 + w1) {
    const int direction = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) ? -1 : +1;
    if (mode == DiagramCombination) {
      // Leaves before the redraw, since nothing has changed.
      if (ProjectParameters.designCode == 1) return;  // one limit state only
      Flux.StepLimitState(direction);
    } else {
      Flux.StepLoadCondition(direction);
    }
  } else {
    return;
  }
  RefreshDrawing();
}

bool TfrmVistaDia::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* label = qobject_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // An object that is not one of the panels yields the end position, which the test against 4
    // rejects.
    const int panel = static_cast<int>(std::find(std::begin(status_), std::end(status_), label) - std::begin(status_));
    if (label && panel < 4) {
      // The panels as if side by side from the first one's left edge (the
      // prompt on a row of its own lies past the second panel all the same).
      int x = static_cast<int>(mouse->position().x());
      // The position is relative to the label clicked, so the widths of the panels before it are
      // added: 20 in the second panel, after a first one 100 wide, becomes 120.
      for (int i = 0; i < panel; ++i) x += StatusPanelWidth(i);
      StatusBarMouseDown(x, mouse->modifiers());
      // The press is consumed here and does not reach the label.
      return true;
    }
  }
  return TfrmVista::eventFilter(watched, event);
}

// ---- beams ----

TfrmVistaDiaTrv::TfrmVistaDiaTrv(QWidget* parent) : TfrmVistaDia(DrawingBeamDiagrams, 48, parent) {
  resize(630, 399);
  AddViewButtons();
  Flux.drawingKind = DrawingBeamDiagrams;
  Flux.SelectBeam(Flux.level, Flux.frame, true);
  // Forces the pending layout now; without it the surface would not yet have its laid-out height
  // and width when the drawing is created from them.
  layout()->activate();
  drawing_ = std::make_unique<cDisDiaTrv>(surface_->height(), surface_->width());
  BeamDiagramViewDrawing = drawing_.get();
  tracking_ = false;
  pendingSide_ = 1;
  // Needs drawing_ in place: it sets the extents and makes the first draw, with pendingSide_ still
  // asking for left alignment.
  BtnDefClick();
  Windows().Register(WindowName::frmVistaDiaTrv, this);
}

TfrmVistaDiaTrv::~TfrmVistaDiaTrv() { FormClose(); }

// Runs on close and again from the destructor. Each global is cleared only while it still refers
// to this view, so the late destruction of a closed view leaves the pointers of a newly opened one
// alone.
void TfrmVistaDiaTrv::FormClose() {
  UnregisterView(WindowName::frmVistaDiaTrv);
  if (BeamDiagramViewDrawing == drawing_.get()) BeamDiagramViewDrawing = nullptr;
  if (frmVistaDiaTrv == this) frmVistaDiaTrv = nullptr;
}

void TfrmVistaDiaTrv::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TfrmVistaDiaTrv::RefreshDrawing() {
  const bool found = Flux.SelectBeam(Flux.level, Flux.frame, false);
  const cGeoTrv* line = BeamLineGeometry;
  // The geometry counts frames from 0 and the title from 1, so frame 2 of the line is shown as 3;
  // levels are shown as stored. With no line found, the numbers requested in Flux name what is
  // missing.
  const int frame = found && line ? line->frame + 1 : Flux.frame, level = found && line ? line->level : Flux.level;
  QString caption = QStringLiteral("Diagrammi sollecitazioni nel telaio %1 al livello %2").arg(frame).arg(level);
  UpdateStatusBar();
  if (drawing_) {
    drawing_->mode = BeamDiagramMode;
    drawing_->item = CurrentCase(BeamDiagramMode);
    if (found) {
      // The envelopes of all limit states are brought up to date before drawing, whichever mode is
      // shown.
      BeamEnvelopes(0, kLimitStateCount - 1);
      drawing_->AlignEdge(pendingSide_);
      drawing_->Draw();
      // The request is spent by one draw, so later redraws keep the position the user has moved
      // to. When no line is found it stays pending.
      pendingSide_ = 0;
    } else {
      caption += QStringLiteral(" (non presente)");
      // Wipes the previous beam line, which would otherwise remain under the new title.
      drawing_->ClearCanvas();
    }
  }
  setWindowTitle(caption);
  surface_->update();
}

void TfrmVistaDiaTrv::BtnDefClick() {
  SetMouseTool(ViewToolCursor, 0);
  if (drawing_) {
    // The extents must be computed first, as the zoom is fitted to them.
    drawing_->ComputeExtents();
    drawing_->ZoomExtents(2);
  }
  RefreshDrawing();
}

void TfrmVistaDiaTrv::StepFrame(int direction) {
  pendingSide_ = 1;
  const int n = Dimensions.nt, c = Flux.frame;
  for (int i = 1; i <= n; ++i) {
    // Frames run from 1 to n and wrap. With n = 5, forward from 5 gives (4 + 1) % 5 + 1 = 1;
    // backward from 1 the remainder is -1, and adding n before the second % turns it into 4, hence
    // frame 5. Frames without beams at this level are passed over, and the last candidate is the
    // current frame itself. With n = 0 the loop never divides.
    const int candidate = direction > 0 ? (c - 1 + i) % n + 1 : ((c - 1 - i) % n + n) % n + 1;
    if (Flux.SelectBeam(Flux.level, candidate, true)) return;
  }
}

void TfrmVistaDiaTrv::StepLevel(int direction) {
  // No alignment is requested, so the drawing stays where it is and levels can be compared at the
  // same place.
  pendingSide_ = 0;
  const int n = Dimensions.nl, l = Flux.level;
  for (int i = 1; i <= n; ++i) {
    // Levels run from 0 to n - 1, so no 1 is added: with n = 4, up from 3 gives 0 and down from 0
    // gives 3.
    const int candidate = direction > 0 ? (l + i) % n : ((l - i) % n + n) % n;
    if (Flux.SelectBeam(candidate, Flux.frame, true)) return;
  }
}

// ---- column stacks ----

TfrmVistaDiaPil::TfrmVistaDiaPil(QWidget* parent) : TfrmVistaDia(DrawingColumnDiagrams, 16, parent) {
  resize(630, 399);
  btnTel_ = new QToolButton(this);
  btnTel_->setText(QStringLiteral("Ruota"));
  btnTel_->setToolTip(QStringLiteral("Ruota vista di 90°"));
  // Added before the common buttons, so it comes first in the row.
  toolRow_->addWidget(btnTel_);
  connect(btnTel_, &QToolButton::clicked, this, [this] { BtnTelClick(); });
  AddViewButtons();
  Flux.drawingKind = DrawingColumnDiagrams;
  Flux.SelectColumn(Flux.columnLine);
  layout()->activate();
  drawing_ = std::make_unique<cDisDiaPil>(surface_->height(), surface_->width());
  ColumnDiagramViewDrawing = drawing_.get();
  tracking_ = false;
  pendingSide_ = 1;
  BtnDefClick();
  Windows().Register(WindowName::frmVistaDiaPil, this);
}

TfrmVistaDiaPil::~TfrmVistaDiaPil() { FormClose(); }

void TfrmVistaDiaPil::FormClose() {
  UnregisterView(WindowName::frmVistaDiaPil);
  if (ColumnDiagramViewDrawing == drawing_.get()) ColumnDiagramViewDrawing = nullptr;
  if (frmVistaDiaPil == this) frmVistaDiaPil = nullptr;
}

void TfrmVistaDiaPil::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

QString TfrmVistaDiaPil::DrawingCaption() const {
  // Column lines count from 0 in the geometry and from 1 in Flux, hence the - 1 when no stack
  // geometry is available.
  const int line = GeoPil && GeoPil->columnLine >= 0 ? GeoPil->columnLine : Flux.columnLine - 1;
  int first = 0, second = 0;
  if (ColumnLineWallEnds(line, first, second))
    return QStringLiteral("Diagrammi sollecitazioni nella parete %1-%2").arg(first).arg(second);
  return QStringLiteral("Diagrammi sollecitazioni nella pilastrata ") + QString::fromStdString(ColumnLineName(line));
}

void TfrmVistaDiaPil::RefreshDrawing() {
  const bool found = Flux.SelectColumn(Flux.columnLine);
  if (drawing_) {
    drawing_->mode = ColumnDiagramMode;
    drawing_->item = CurrentCase(ColumnDiagramMode);
    // As in the beam view, a failed selection clears the canvas and leaves pendingSide_ for the
    // next stack that can be drawn.
    if (found) {
      UpdateStatusBar();
      setWindowTitle(DrawingCaption());
      drawing_->AlignEdge(pendingSide_);
      drawing_->Draw();
      pendingSide_ = 0;
    } else {
      setWindowTitle(DrawingCaption() + QStringLiteral(" (non disponibile)"));
      drawing_->ClearCanvas();
    }
  }
  surface_->update();
}

void TfrmVistaDiaPil::BtnDefClick() {
  SetMouseTool(ViewToolCursor, 0);
  if (drawing_) drawing_->ZoomExtents(2);
  RefreshDrawing();
}

void TfrmVistaDiaPil::BtnTelClick() {
  if (GeoPil) {
    GeoPil->elevationFrame = GeoPil->elevationFrame == 1 ? 0 : 1;
    int first = 0, second = 0;
    // A wall is put back to 0 after the toggle, so the button has no lasting effect on it.
    if (ColumnLineWallEnds(GeoPil->columnLine, first, second)) GeoPil->elevationFrame = 0;
  }
  // The turned stack is a different picture, so it is aligned to the left again.
  pendingSide_ = 1;
  RefreshDrawing();
}

void TfrmVistaDiaPil::StepLine(int direction) {
  // Set before the search, because the selection may itself bring about the redraw that uses it.
  pendingSide_ = 1;
  const int n = Dimensions.nc, c = Flux.columnLine;
  for (int i = 1; i <= n; ++i) {
    // The same wrap from 1 to n as in StepFrame: with 12 lines, 12 is followed by 1 and 1 is
    // preceded by 12.
    const int candidate = direction > 0 ? (c - 1 + i) % n + 1 : ((c - 1 - i) % n + n) % n + 1;
    if (Flux.SelectColumn(candidate)) return;
  }
}

// ---- opening ----

TfrmVistaDiaTrv* ShowBeamDiagramView() {
  return ShowOrMakeView(frmVistaDiaTrv, 760, 500, [](TfrmVistaDiaTrv&) {});
}

TfrmVistaDiaPil* ShowColumnDiagramView() {
  return ShowOrMakeView(frmVistaDiaPil, 760, 500, [](TfrmVistaDiaPil&) {});
}

void RegisterDiagramViews() {
  WindowClassEntry beam;
  beam.create = []() -> QWidget* { return ShowBeamDiagramView(); };
  beam.levelStep = [](QWidget* window, int direction) {
    // A window of another type is ignored. A positive direction goes up, anything else goes down.
    if (auto* view = dynamic_cast<TfrmVistaDiaTrv*>(window)) direction > 0 ? view->GoUp() : view->GoDown();
  };
  RegisterWindowClass(WindowName::frmVistaDiaTrv, beam);
  // Only the beam entry gets a level step, since a column stack is chosen by its line alone.
  WindowClassEntry column;
  column.create = []() -> QWidget* { return ShowColumnDiagramView(); };
  RegisterWindowClass(WindowName::frmVistaDiaPil, column);
}
