/*
 * Keeps the three status panels of a chart window in step with its width, its tool and the mouse.
 * A move over the chart writes the readout of the model point into panel 0 before the base class
 * handles the move. The panels are watched by an event filter, which turns presses and hovering
 * into one x along the whole bar and hands it to virtual methods that a derived view may override.
 */
#include "views/chart_view.h"

#include <QCursor>
#include <algorithm>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

TfrmVistaChart::TfrmVistaChart(int drawingKind, int designerTag, QWidget* parent)
    : TfrmVista(drawingKind, designerTag, parent) {
  DropOptionPopup();
  for (int i = 0; i < 3; ++i) {
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // not reach eventFilter.
    status_[i]->setMouseTracking(true);
    status_[i]->installEventFilter(this);
  }
  UpdateStatusWidths();
}

// 25 % and 15 % of the width; the prompt's panel at least 30 %, and the
// rest of the bar, so that its text is not cut.
int TfrmVistaChart::StatusPanelWidth(int panel) const {
  static const int percent[3] = {25, 15, 30};
  if (panel < 0 || panel > 2) return 0;
  const int w = width() * percent[panel] / 100;
  if (panel < 2) return w;
  // At 800 pixels this is max(240, 800 - 200 - 120 - 24) = 456; the 30 % wins only in windows
  // narrower than about 80 pixels.
  return std::max(w, width() - StatusPanelWidth(0) - StatusPanelWidth(1) - 24);
}

void TfrmVistaChart::UpdateStatusWidths() {
  for (int i = 0; i < 3; ++i) status_[i]->setFixedWidth(StatusPanelWidth(i));
}

void TfrmVistaChart::resizeEvent(QResizeEvent* event) {
  TfrmVista::resizeEvent(event);
  UpdateStatusWidths();
}

void TfrmVistaChart::SetStatusHint(const QString& hint) {
  hint_ = hint;
  for (int i = 0; i < 3; ++i) status_[i]->setToolTip(hint);
}

void TfrmVistaChart::SetToolTexts(int tool, const char* action, const char* prompt) {
  QCursor cursor(Qt::ArrowCursor);
  QString toolPrompt;
  if (ViewToolPrompt(tool, toolPrompt, cursor)) {
    action_.clear();
    prompt_ = toolPrompt;
  } else {
    action_ = QString::fromUtf8(action);
    prompt_ = QString::fromUtf8(prompt);
  }
  surface_->setCursor(cursor);
}

void TfrmVistaChart::FormMouseMove(QPoint client) {
  if (const cDrawing* d = Drawing()) SetStatusText(0, Readout(d->WindowToModel({client.x(), client.y()})));
  TfrmVista::FormMouseMove(client);
}

bool TfrmVistaChart::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
    if (auto* label = qobject_cast<QWidget*>(watched)) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The panels lie side by side from the first one's left edge.
      const int x = label->mapTo(this, mouse->position().toPoint()).x() - status_[0]->mapTo(this, QPoint(0, 0)).x();
      if (type == QEvent::MouseButtonPress) {
        StatusBarMouseDown(x);
        return true;
      }
      // A press ends here, while a move also goes on to the base class filter.
      StatusBarMouseMove(x);
    }
  }
  return TfrmVista::eventFilter(watched, event);
}
