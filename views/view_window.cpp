/*
 * Runs the window part of a drawing view: builds its tool row, zoom panel, drawing surface and
 * status bar, and turns mouse, key and paint events into zooms, pans and picks. ViewSurface holds
 * no state beyond its view pointer and forwards events to the view's Form handlers, which fetch
 * the drawing through the virtual Drawing() and mostly do nothing while it is null. A press stores
 * the start point and may set tracking_; moves and the release act on that flag and on tool_. Pans
 * shift windowOffset cheaply over the existing bitmap, and Recentre then redraws. Zooms, pans and
 * text size changes also mark the picture as placed by the user.
 */
#include "views/view_window.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "model/records/project.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_pictures.h"

// ---- the surface ----

ViewSurface::ViewSurface(TfrmVista* view) : QWidget(view), view_(view) {
  // Without tracking Qt sends moves only while a button is held, and HoverAt would get none from a
  // free mouse.
  setMouseTracking(true);
  // Qt then skips erasing the background, so FormPaint must cover the whole rectangle itself; its
  // white fill does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The keyboard focus belongs to the view, whose key handlers do the panning; FormMouseDown gives
  // it the focus on a click.
  setFocusPolicy(Qt::NoFocus);
}

void ViewSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  view_->FormPaint(painter);
}

void ViewSurface::mousePressEvent(QMouseEvent* event) {
  view_->FormMouseDown(event->position().toPoint(), event->button(), event->modifiers());
}

void ViewSurface::mouseMoveEvent(QMouseEvent* event) { view_->FormMouseMove(event->position().toPoint()); }

void ViewSurface::mouseReleaseEvent(QMouseEvent* event) { view_->FormMouseUp(event->position().toPoint()); }

void ViewSurface::contextMenuEvent(QContextMenuEvent* event) {
  // This is also false when the view has no pop-up, so the pointer used below is not null.
  if (!view_->OptionPopupEnabled()) return;
  view_->OptionPopup()->popup(event->globalPos());
}

void ViewSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Height comes first here, as in ResizeCanvas; swapping the two would still compile.
  view_->FormResize(height(), width());
}

// ---- the view ----

TfrmVista::TfrmVista(int drawingKind, int designerTag, QWidget* parent)
    : QWidget(parent), PostedCommandWindow(this, designerTag * 4), drawingKind_(drawingKind) {
  // Closing the view deletes it, so a pointer kept elsewhere must be cleared by then.
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);
  // Set in the base constructor, so the hub already holds this kind when the derived constructor
  // makes its drawing.
  Flux.drawingKind = drawingKind;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* tools = new QWidget(this);
  toolRow_ = new QHBoxLayout(tools);
  toolRow_->setContentsMargins(2, 2, 2, 2);
  toolRow_->setSpacing(2);
  layout->addWidget(tools);
  zoomPanel_ = new QWidget(this);
  auto* zoomRow = new QHBoxLayout(zoomPanel_);
  zoomRow->setContentsMargins(2, 0, 2, 0);
  auto zoomButton = [this, zoomRow](const QString& text, const QString& hint, void (TfrmVista::*handler)()) {
    auto* b = new QToolButton(zoomPanel_);
    b->setText(text);
    b->setToolTip(hint);
    zoomRow->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
  };
  zoomIn_ = zoomButton(QStringLiteral("Zoom+"), QStringLiteral("Zoom+ puntuale"), &TfrmVista::BtnZUpClick);
  zoomOut_ = zoomButton(QStringLiteral("Zoom-"), QStringLiteral("Zoom- puntuale"), &TfrmVista::BtnZDnClick);
  zoomButton(QStringLiteral("Finestra"), QStringLiteral("Zoom a finestra"), &TfrmVista::BtnZWClick);
  zoomRow->addStretch();
  zoomPanel_->hide();
  layout->addWidget(zoomPanel_);
  surface_ = new ViewSurface(this);
  surface_->setMinimumSize(100, 80);
  // The stretch of 1 gives the surface the spare height, while the tool and status rows keep their
  // own.
  layout->addWidget(surface_, 1);
  auto* statusRow = new QHBoxLayout();
  statusRow_ = statusRow;
  statusRow->setContentsMargins(2, 0, 2, 0);
  for (int i = 0; i < 4; ++i) {
    status_[i] = new QLabel(this);
    status_[i]->setFrameShape(QFrame::Panel);
    status_[i]->setFrameShadow(QFrame::Sunken);
    statusRow->addWidget(status_[i]);
  }
  status_[3]->hide();
  layout->addLayout(statusRow);
  // The row the prompt moves to when the window is too narrow for it beside
  // the other panels; empty (and no height) otherwise.
  promptRow_ = new QHBoxLayout();
  promptRow_->setContentsMargins(2, 0, 2, 0);
  layout->addLayout(promptRow_);
  // A child of the surface and in no layout, so it floats over the drawing and has to be placed by
  // hand.
  hint_ = new QLabel(surface_);
  hint_->setObjectName(QStringLiteral("LbIsto"));
  hint_->setAutoFillBackground(true);
  QPalette tip = hint_->palette();
  tip.setColor(QPalette::Window, QColor(255, 255, 225));
  hint_->setPalette(tip);
  hint_->hide();
  CreateOptionPopup();
  // The starting point for ChecksChangedSinceDrawn: changes made before the view existed do not
  // count.
  checksRevision_ = ChecksRevision();
}

TfrmVista::~TfrmVista() = default;

QToolButton* TfrmVista::AddButton(const QString& text, const QString& hint, void (TfrmVista::*handler)()) {
  auto* b = new QToolButton(this);
  b->setText(text);
  b->setToolTip(hint);
  b->setStatusTip(hint);
  toolRow_->addWidget(b);
  connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  return b;
}

// Takes the widths from the window's present width and fixes them; resizeEvent does not work them
// out again. At a width of 800, 25 percent gives 200 pixels.
void TfrmVista::SetStatusWidths(const int percent[3]) {
  for (int i = 0; i < 3; ++i) status_[i]->setFixedWidth(width() * percent[i] / 100);
}

void TfrmVista::UseFourStatusPanels(const int percent[4]) {
  status_[3]->show();
  std::copy(percent, percent + 4, statusPercent_);
  // Must be set before the call below, which returns at once while the flag is false.
  fourPanels_ = true;
  FitFourStatusPanels();
}

// Example: a bar of 800 with shares 20, 20, 20 and 40 gives the first three 160 each and leaves
// 320. A prompt needing 400 is 80 short. If the texts of panels 2 and 1 need 100 each, panel 2
// gives 60 and panel 1 gives 20, and the prompt gets its 400.
void TfrmVista::FitFourStatusPanels() {
  if (!fourPanels_) return;
  // Qt may report a negative spacing when the style decides it; that counts as 0.
  const int spacing = std::max(0, statusRow_->spacing());
  const QMargins margins = statusRow_->contentsMargins();
  const int row = std::max(0, width() - margins.left() - margins.right());
  const int bar = std::max(0, row - 3 * spacing);
  auto needed = [this](int i) {
    const QString text = status_[i]->text();
    // An empty panel can give up its whole width.
    if (text.isEmpty()) return 0;
    // The text's advance plus the frame on both sides, the indent (negative when Qt chooses it,
    // hence the clamp) and 6 pixels of slack.
    return status_[i]->fontMetrics().horizontalAdvance(text) + 2 * status_[i]->frameWidth() +
           2 * std::max(0, status_[i]->indent()) + 6;
  };
  // The three panels before the prompt take their shares, and at least what
  // their texts need.
  int w[4];
  int others = 0;
  // The inner assignment stores each width while the outer one sums them.
  for (int i = 0; i < 3; ++i) others += w[i] = std::max(bar * statusPercent_[i] / 100, needed(i));
  // The prompt's text first: the panels before it shrink, the last first,
  // down to what their own texts need.
  int short_ = needed(3) - (bar - others);
  for (int i = 2; i >= 0 && short_ > 0; --i) {
    // The clamp at 0 keeps a panel already at its text's width from growing, and the other bound
    // stops once the prompt has enough.
    const int give = std::min(short_, std::max(0, w[i] - needed(i)));
    w[i] -= give;
    others -= give;
    short_ -= give;
  }
  // Still too narrow: the prompt goes on a row of its own under the others,
  // as wide as the window, and the three share the bar.
  const bool ownRow = short_ > 0;
  if (!ownRow) {
    w[3] = std::max(bar * statusPercent_[3] / 100, bar - others);
  } else {
    // With the prompt gone there are three panels and so two gaps, not three.
    const int bar3 = std::max(0, row - 2 * spacing);
    // Here each of the three is already down to its text's width. Texts of 200 each on 300 pixels
    // come out at 100 each.
    if (others > bar3) {
      // Not even the three fit whole: each in proportion to its text.
      const int total = std::max(1, others);
      others = 0;
      for (int i = 0; i < 3; ++i) others += w[i] = w[i] * bar3 / total;
    }
    // The third panel takes the spare pixels, including those lost to integer division.
    w[2] += std::max(0, bar3 - others);
    w[3] = row;
  }
  QLabel* prompt = status_[3];
  // indexOf gives -1 when the prompt is not in its own row, so the label moves only when its place
  // changes. Going back, addWidget appends it, which makes it the fourth panel again.
  if (ownRow != (promptRow_->indexOf(prompt) >= 0)) {
    (ownRow ? statusRow_ : promptRow_)->removeWidget(prompt);
    (ownRow ? promptRow_ : statusRow_)->addWidget(prompt);
  }
  // Widths the panels take when the bar has room; none of them holds the
  // window wider than it is. A text longer than its panel goes on more
  // lines, up to three, and the bar grows to show them.
  for (int i = 0; i < 4; ++i) {
    QLabel* panel = status_[i];
    // With Ignored the text's size hint no longer sets the width; the maximum below does. The
    // vertical policy stays as it was.
    panel->setSizePolicy(QSizePolicy::Ignored, panel->sizePolicy().verticalPolicy());
    panel->setMinimumWidth(0);
    panel->setMaximumWidth(w[i]);
    const bool wrap = needed(i) > w[i];
    if (panel->wordWrap() != wrap) panel->setWordWrap(wrap);
    const int threeLines = 3 * panel->fontMetrics().lineSpacing() + 2 * panel->frameWidth();
    // Needs the word wrap set above, since the height for a width depends on it. The 0 lets a
    // panel that no longer wraps shrink back.
    panel->setMinimumHeight(wrap ? std::min(panel->heightForWidth(w[i]), threeLines) : 0);
  }
}

void TfrmVista::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitFourStatusPanels();
}

QWidget* TfrmVista::AddToolPanel(const char* name, std::initializer_list<ToolPanelButton> buttons) {
  auto* p = new QWidget(this);
  p->setObjectName(QString::fromLatin1(name));
  auto* row = new QHBoxLayout(p);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(1);
  for (const ToolPanelButton& button : buttons) {
    auto* b = new QToolButton(p);
    b->setText(button.text);
    // The text serves as object name when none is given, so two unnamed buttons with equal texts
    // would share a name.
    b->setObjectName(button.name ? QString::fromLatin1(button.name) : button.text);
    row->addWidget(b);
    connect(b, &QToolButton::clicked, this, button.handler);
  }
  // The panel is in no layout, so nothing else would give it the size of its buttons.
  p->adjustSize();
  p->hide();
  return p;
}

// The button must lie inside this view, as mapTo requires. The panel starts at the button's lower
// left corner, 3 pixels up so that they overlap, and is raised because it covers sibling widgets.
void TfrmVista::ShowToolPanelUnder(QToolButton* button, QWidget* panel) {
  const QPoint at = button->mapTo(this, QPoint(0, button->height()));
  panel->move(at.x(), at.y() - 3);
  panel->raise();
  panel->show();
}

bool TfrmVista::StepCheckStatus(int panel, int16_t& checkKind) {
  if (panel == 0) {
    // Any value other than 1 becomes 1.
    checkKind = checkKind == 1 ? 0 : 1;
    return true;
  }
  if (panel != 1 || ProjectParameters.designCode == DesignCodeAllowable96) return false;
  // The limit states run from 0 to 7 or from 0 to 3, and the step wraps: 3 goes to 0 with a range
  // of 4, to 4 with a range of 8. The current one is kept in Flux, not in the view.
  const int range = ProjectParameters.seismicLimitStates ? 8 : 4;
  Flux.SetCurrent(SelectionLimitState, (Flux.limitState + 1) % range);
  return true;
}

// Asking uses up the answer: a second call returns false until the revision changes again, so a
// caller that gets true must act on it.
bool TfrmVista::ChecksChangedSinceDrawn() {
  const uint64_t now = ChecksRevision();
  if (now == checksRevision_) return false;
  checksRevision_ = now;
  return true;
}

QString TfrmVista::StatusText(int panel) const { return panel >= 0 && panel < 4 ? status_[panel]->text() : QString(); }

void TfrmVista::SetStatusText(int panel, const QString& text) {
  // Handlers can set the same text repeatedly; equal text returns before the panels are measured
  // again.
  if (panel < 0 || panel >= 4 || status_[panel]->text() == text) return;
  status_[panel]->setText(text);
  FitFourStatusPanels();
}

void TfrmVista::SetMouseTool(int tool, int kind) {
  tool_ = tool;
  kind_ = kind;
  // Choosing a tool abandons a drag or zoom band under way, and the release that follows then does
  // nothing.
  tracking_ = false;
  // A caller that wants the zoom panel open must show it after this call, as BtnZoomClick does.
  zoomPanel_->hide();
  optionPopupEnabled_ = true;
  switch (tool) {
    case ViewToolZoomIn: surface_->setCursor(Qt::PointingHandCursor); break;
    case ViewToolZoomOut: surface_->setCursor(Qt::PointingHandCursor); break;
    case ViewToolZoomWindow: surface_->setCursor(Qt::CrossCursor); break;
    case ViewToolDrag: surface_->setCursor(Qt::OpenHandCursor); break;
    default: surface_->setCursor(Qt::ArrowCursor); break;
  }
}

int TfrmVista::KeyStep(bool shift) const {
  const cDrawing* d = Drawing();
  // Follows the drawing's scale: at xScale 0.5 the step is 25 pixels, or 125 with Shift. The cast
  // truncates, so a very small scale gives 0 and no pan.
  return d ? static_cast<int>(d->xScale * (shift ? 250 : 50)) : 0;
}

void TfrmVista::Repaint() { surface_->update(); }

void TfrmVista::RunPostedCommand(int command) {
  if (command == FormCommandReload) {
    RefreshDrawing();
  } else if (command == FormCommandNext) {
    ShowNextItem();
    // The item has to change first, or the refresh would draw the old one again.
    RefreshDrawing();
  } else if (command == FormCommandPrevious) {
    ShowPreviousItem();
    RefreshDrawing();
  } else {
    // An unknown command leaves the surface alone.
    return;
  }
  surface_->update();
}

// Copies the bitmap with its margin outside the client area; a posted
// command runs after this paint.
void TfrmVista::FormPaint(QPainter& painter) {
  QueuePostedCommand();
  painter.fillRect(surface_->rect(), Qt::white);
  cDrawing* d = Drawing();
  if (!d) return;
  // The bitmap is drawn at minus windowOffset, so an offset of 40 puts its column 40 at the left
  // edge. Any other kind of bitmap is skipped, but the overlay is still painted.
  if (auto* bitmap = dynamic_cast<QtCanvasBitmap*>(d->bitmap.get()))
    painter.drawImage(QPoint(-d->windowOffset.x, -d->windowOffset.y), bitmap->Image());
  PaintOverlay(painter);
}

void TfrmVista::FormActivate() {
  Flux.drawingKind = drawingKind_;
  surface_->update();
}

void TfrmVista::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The focus coming back from the pop-up is no activation.
  if (event->reason() != Qt::PopupFocusReason) FormActivate();
}

void TfrmVista::FormResize(int height, int width) {
  cDrawing* d = Drawing();
  if (!d) return;
  d->ResizeCanvas(height, width);
  RefreshDrawing();
}

void TfrmVista::UnregisterView(const char* name) {
  // The name may by now belong to another window, which must stay registered.
  if (Windows().Find(name) == this) Windows().Unregister(name);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
}

void TfrmVista::Recentre() {
  cDrawing* d = Drawing();
  if (!d) return;
  const int rest = cDrawing::kBitmapMargin / 2;
  // Carries the shift over from windowOffset to origin, then resets the offset. With rest at 100,
  // an offset of 130 lowers origin by 30. The offset must be read before it is reset below.
  d->origin.x += rest - d->windowOffset.x;
  d->origin.y += rest - d->windowOffset.y;
  d->windowOffset = {rest, rest};
  RefreshDrawing();
}

void TfrmVista::FormMouseDown(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  cDrawing* d = Drawing();
  if (!d) return;
  setFocus();
  downModel_ = d->WindowToModel({client.x(), client.y()});
  // The window point is worked out back from the model point, as on moves and on release, so the
  // distances compare points rounded the same way.
  const TPoint w = d->ModelToWindow(downModel_);
  downWindow_ = previousWindow_ = QPoint(w.x, w.y);
  switch (tool_) {
    case ViewToolZoomIn:
      // On false nothing is redrawn and the picture does not count as placed by the user.
      if (d->ZoomInAt(downModel_)) {
        NotePlacedByUser();
        RefreshDrawing();
      }
      break;
    case ViewToolZoomOut:
      if (d->ZoomOutAt(downModel_)) {
        NotePlacedByUser();
        RefreshDrawing();
      }
      break;
    case ViewToolZoomWindow:
    case ViewToolDrag: tracking_ = true; break;
    default: PickAt(downModel_, button, modifiers); break;
  }
}

void TfrmVista::FormMouseMove(QPoint client) {
  cDrawing* d = Drawing();
  if (!d) return;
  const TPoint model = d->WindowToModel({client.x(), client.y()});
  if (!tracking_) {
    // Several pixels can fall on one model point, so HoverAt is called only when that point
    // changes.
    if (model.x == moveModel_.x && model.y == moveModel_.y) return;
    moveModel_ = model;
    HoverAt(model);
    return;
  }
  moveModel_ = model;
  const TPoint w = d->ModelToWindow(model);
  currentWindow_ = QPoint(w.x, w.y);
  if (tool_ == ViewToolDrag) {
    // Moving the mouse 10 pixels right lowers the offset by 10, which paints the bitmap 10 pixels
    // further right. It is not redrawn until the release.
    d->windowOffset.x += previousWindow_.x() - currentWindow_.x();
    d->windowOffset.y += previousWindow_.y() - currentWindow_.y();
  }
  // Moved on each time, so the next move adds only its own distance.
  previousWindow_ = currentWindow_;
  surface_->update();
}

void TfrmVista::FormMouseUp(QPoint client) {
  cDrawing* d = Drawing();
  if (!d) return;
  upModel_ = d->WindowToModel({client.x(), client.y()});
  if (tool_ == ViewToolZoomWindow && tracking_) {
    tracking_ = false;
    // Before the size test, so a band that is too small also ends the tool.
    SetMouseTool(ViewToolCursor, 0);
    const TPoint up = d->ModelToWindow(upModel_);
    // Both sides must reach 21 pixels: a band of 200 by 20 is dropped, one of 21 by 21 zooms.
    if (std::abs(up.x - downWindow_.x()) < 21 || std::abs(up.y - downWindow_.y()) < 21) return;
    d->ZoomWindow(upModel_, downModel_);
    NotePlacedByUser();
    RefreshDrawing();
  } else if (tool_ == ViewToolDrag && tracking_) {
    // Unlike the zoom window, the drag tool stays chosen for the next drag.
    tracking_ = false;
    NotePlacedByUser();
    Recentre();
  }
}

void TfrmVista::keyPressEvent(QKeyEvent* event) {
  // Comes first because these shortcuts use Ctrl, and keys with Ctrl are turned away just below.
  if (RunOptionShortcut(event)) return;
  cDrawing* d = Drawing();
  if (!d || (event->modifiers() & Qt::ControlModifier)) return;
  const int step = KeyStep(event->modifiers() & Qt::ShiftModifier);
  switch (event->key()) {
    case Qt::Key_Left: d->windowOffset.x += step; break;
    case Qt::Key_Up: d->windowOffset.y += step; break;
    case Qt::Key_Right: d->windowOffset.x -= step; break;
    case Qt::Key_Down: d->windowOffset.y -= step; break;
    default: break;
  }
  // Only an arrow key that really shifts the picture marks it as placed.
  if (step != 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up || event->key() == Qt::Key_Right ||
                    event->key() == Qt::Key_Down))
    NotePlacedByUser();
  surface_->update();
}

void TfrmVista::keyReleaseEvent(QKeyEvent* event) {
  // Holding a key down also produces repeated releases; skipping them leaves the costly redraw for
  // the real one.
  if (event->isAutoRepeat()) return;
  const int key = event->key();
  if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) Recentre();
  surface_->update();
}

void TfrmVista::ShowZoomPanel() {
  const cDrawing* d = Drawing();
  zoomPanel_->show();
  if (!d) return;
  // The buttons' state is worked out only when the panel opens. Zooming out is still offered at a
  // count of -7 but not at -8.
  zoomIn_->setEnabled(d->zoomCount < cDrawing::kMaxZoomIn);
  zoomOut_->setEnabled(d->zoomCount >= -7);
}

void TfrmVista::BtnZoomClick() {
  SetMouseTool(ViewToolCursor, 0);
  ShowZoomPanel();
}

void TfrmVista::BtnDefClick() {
  SetMouseTool(ViewToolCursor, 0);
  // The default view counts as the user's choice too, so RefitAsOpened will leave it alone.
  NotePlacedByUser();
  if (cDrawing* d = Drawing()) d->ZoomExtents(2);
  RefreshDrawing();
}

void TfrmVista::BtnFupClick() {
  cDrawing* d = Drawing();
  if (!d) return;
  NotePlacedByUser();
  d->textFactor *= 1.2;
  RefreshDrawing();
}

void TfrmVista::BtnFdnClick() {
  cDrawing* d = Drawing();
  if (!d) return;
  NotePlacedByUser();
  // The inverse of the 1.2 in BtnFupClick, so one step up and one down cancel out. With the floor,
  // 1.1 would become about 0.92 and is raised to 1.
  d->textFactor *= 0.8333333333333334;
  if (TextSizeFloor() && d->textFactor < 1.0) d->textFactor = 1.0;
  RefreshDrawing();
}

void ViewToolTexts(int tool, const ViewToolText* table, int rows, QString& action, QString& prompt,
                   QCursor& cursor) {
  action.clear();
  // The action stays empty for the common tools.
  if (ViewToolPrompt(tool, prompt, cursor)) return;
  const ViewToolText* row = nullptr;
  // The search stops at the first match, so an earlier row wins over a later one with the same
  // tool.
  for (int i = 0; i < rows && !row; ++i)
    if (table[i].tool == tool) row = &table[i];
  for (int i = 0; i < rows && !row; ++i)
    if (table[i].tool == ViewToolCursor) row = &table[i];
  // With neither row the prompt keeps the caller's text. The table holds no cursors, so for its
  // tools the caller's cursor stays as well.
  if (!row) return;
  action = QString::fromUtf8(row->action);
  prompt = QString::fromUtf8(row->prompt);
}

// On false both outputs are left untouched, which lets ViewToolTexts go on to its table.
bool ViewToolPrompt(int tool, QString& prompt, QCursor& cursor) {
  switch (tool) {
    case ViewToolZoomIn:
      prompt = QStringLiteral("Click per ingrandire l'immagine");
      cursor = ProgramCursor(CursorZoomUp);
      return true;
    case ViewToolZoomOut:
      prompt = QStringLiteral("Click per ridurre l'immagine");
      cursor = ProgramCursor(CursorZoomDn);
      return true;
    case ViewToolZoomWindow:
      prompt = QStringLiteral("Click e sposta il mouse per indicare la finestra");
      cursor = QCursor(Qt::CrossCursor);
      return true;
    case ViewToolDrag:
      prompt = QStringLiteral("Click e sposta il mouse per muovere il disegno");
      cursor = ProgramCursor(CursorHandGrab);
      return true;
    default:
      return false;
  }
}
