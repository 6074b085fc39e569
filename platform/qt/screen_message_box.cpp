#include "platform/qt/screen_message_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>

#include "platform/qt/screen_frame.h"

ScreenMessageBox::ScreenMessageBox(QWidget* parent) : QMessageBox(parent) {}

QRect ScreenMessageBox::WorkArea() const { return WorkAreaOf(this); }

bool ScreenMessageBox::event(QEvent* e) {
  const bool done = QMessageBox::event(e);
  switch (e->type()) {
    case QEvent::LayoutRequest:
      // QMessageBox sizes itself again on each layout request, to its text
      // unscrolled: the fitted box keeps its size.
      if (area_) KeepFittedSize();
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
      // Framed by the window manager with a taller or wider frame than the
      // one the box was fitted by: fitted again within the work area less
      // that frame (then placed within it again, as its size changed).
      if (area_) FitToFrame();
      break;
    default:
      break;
  }
  return done;
}

void ScreenMessageBox::showEvent(QShowEvent* e) {
  // QMessageBox sizes the box to its text, then QDialog places it over its
  // parent.
  QMessageBox::showEvent(e);
  // Kept within the work area whenever its size changes or it moves, and
  // once the window manager has framed it; a box that fits there stays
  // where Qt put it.
  WatchFrameOnScreen(this, false, true);
  if (area_) return;
  const QRect area = WorkArea();
  if (!area.isValid()) return;
  const QMargins frame = ExpectedFrameMargins(this);
  if (height() + frame.top() + frame.bottom() <= area.height() &&
      width() + frame.left() + frame.right() <= area.width())
    return;
  FitToWorkArea(area, frame);
  // Placed again at its new size: centred on its parent, then its whole
  // frame, title bar included, moved within the work area.
  adjustPosition(parentWidget());
  KeepFrameWithinWorkArea(this, false);
}

void ScreenMessageBox::FitToFrame() {
  const QWindow* handle = windowHandle();
  if (!handle || !handle->isExposed()) return;
  const QMargins frame = ExpectedFrameMargins(this);
  const QSize room = WorkArea().size().shrunkBy(frame);
  if (room.isEmpty() || (fitted_.width() <= room.width() && fitted_.height() <= room.height())) return;
  fitted_ = fitted_.boundedTo(room);
  KeepFittedSize();
}

void ScreenMessageBox::FitToWorkArea(const QRect& area, const QMargins& frame) {
  auto* grid = qobject_cast<QGridLayout*>(layout());
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!grid || !label || grid->indexOf(label) < 0) return;
  const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
  // What the box holds besides its text: icon, margins, buttons.
  const QSize natural = size();
  const QSize besides = natural - label->size();

  area_ = new QScrollArea(this);
  area_->setObjectName(QStringLiteral("pelsar_msgbox_text_area"));
  area_->setFrameShape(QFrame::NoFrame);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setWidgetResizable(true);
  // The text on the box's own background, as the unscrolled box shows it.
  area_->viewport()->setAutoFillBackground(false);
  const int bar = area_->verticalScrollBar()->sizeHint().width();

  // Each line of the text on a line of its own where the screen has the
  // room, wrapped at the width it leaves otherwise.
  label->setWordWrap(false);
  const int lines = label->sizeHint().width();
  label->setWordWrap(true);
  const int widest = room.width() - besides.width() - bar;
  const int width = std::max(1, std::min(std::max(label->width(), lines), widest));
  const int height = besides.height() + label->heightForWidth(width);
  const bool scrolls = height > room.height();
  fitted_ = QSize(std::min(std::max(natural.width(), besides.width() + width + (scrolls ? bar : 0)), room.width()),
                  std::min(height, room.height()));

  grid->replaceWidget(label, area_);
  area_->setWidget(label);
  label->setAutoFillBackground(false);
  // The area's width, not the text's widest line, sets the label's.
  label->setMinimumWidth(1);
  label_ = label;
  KeepFittedSize();
}

void ScreenMessageBox::KeepFittedSize() {
  label_->setWordWrap(true);
  if (size() != fitted_ || minimumSize() != fitted_ || maximumSize() != fitted_) setFixedSize(fitted_);
}
