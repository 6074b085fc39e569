/*
 * Common pieces for the reinforcement views: placing a panel, storing the check kind, building the
 * tool row and wording the undersizing warning. TfrmVistaArm's buttons all go through
 * AddToolRowButton, which ties each to its handler. WatchStatusPanels must be called before
 * presses on the status panels reach StatusBarMouseDown, because eventFilter relies on the range
 * it stores.
 */
#include "views/rebar_view_parts.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <utility>

#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/settings.h"

void ShowRedesignPanel(QWidget* owner, QToolButton* button, QWidget* panel) {
  // Keeps the panel 4 pixels from the owner's right edge and just under the button: an 800 wide
  // owner and a 200 wide panel give x = 596.
  panel->move(owner->width() - panel->width() - 4, button->mapTo(owner, QPoint(0, button->height())).y());
  panel->raise();
  panel->show();
}

// Returns true only when the stored kind really changes, so a caller can skip work when the same
// kind is chosen again.
bool SetViewCheckKind(int drawingKind, int checkKind) {
  int16_t& current = DrawingOptionsTable.row[drawingKind][17];
  if (current == checkKind) return false;
  current = static_cast<int16_t>(checkKind);
  return true;
}

QToolButton* TfrmVistaArm::AddToolRowButton(const QString& text, const QString& hint, const char* name,
                                            std::function<void()> handler, bool autoRaise) {
  auto* b = new QToolButton(this);
  b->setText(text);
  if (name) b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(hint);
  b->setStatusTip(hint);
  if (autoRaise) b->setAutoRaise(true);
  toolRow_->addWidget(b);
  connect(b, &QToolButton::clicked, this, std::move(handler));
  return b;
}

void TfrmVistaArm::AddCommonToolButtons(const QString& dragHint, bool named, bool autoRaise) {
  // Object names are given only on request; otherwise a null name leaves the button without one.
  auto add = [&](const QString& text, const QString& hint, const char* name, std::function<void()> handler) {
    AddToolRowButton(text, hint, named ? name : nullptr, std::move(handler), autoRaise);
  };
  add(QStringLiteral("Cursore"), QStringLiteral("Cursore e azione di default "), "BtnFind",
      [this] { SetMouseTool(ViewToolCursor, 0); });
  add(QStringLiteral("Sposta"), dragHint, "BtnDrag", [this] { BtnDragClick(); });
  add(QStringLiteral("Zoom"), QStringLiteral("Zoom"), "BtnZoom", [this] { BtnZoomClick(); });
  add(QStringLiteral("Tutto"), QStringLiteral("Vista di default"), "BtnDef", [this] { BtnDefClick(); });
  add(QStringLiteral("Stampa"), QStringLiteral("Anteprima di stampa"), "BtnPrinter", [this] { BtnPrinterClick(); });
  add(QStringLiteral("A+"), QStringLiteral("Ingrandisci i caratteri"), "BtnFup", [this] { BtnFupClick(); });
  add(QStringLiteral("A-"), QStringLiteral("Riduci i caratteri"), "BtnFdn", [this] { BtnFdnClick(); });
}

void TfrmVistaArm::WatchStatusPanels(int first, int last) {
  // The range is stored for eventFilter, and both ends belong to it. A later call replaces the
  // range, so panels watched earlier no longer react unless they are in the new one.
  firstWatched_ = first;
  lastWatched_ = last;
  for (int i = first; i <= last; ++i) StatusPanel(i)->installEventFilter(this);
}

bool TfrmVistaArm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress)
    for (int i = firstWatched_; i <= lastWatched_; ++i)
      if (watched == StatusPanel(i)) {
        StatusBarMouseDown(i);
        // The press is consumed here and does not reach the panel itself.
        return true;
      }
  return TfrmVista::eventFilter(watched, event);
}

void TfrmVistaArm::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// Empty when nothing fails, so the result can be shown as it is. With "flessione" and both failing
// it ends in "a flessione e a taglio"; with shear alone it ends in "a taglio".
QString UndersizingWarning(bool bending, bool shear, const QString& bendingWord) {
  if (!bending && !shear) return QString();
  return QStringLiteral("! Sottodimensionamento a ") + (bending ? bendingWord : QString()) +
         (bending && shear ? QStringLiteral(" e a ") : QString()) + (shear ? QStringLiteral("taglio") : QString());
}
