#include "platform/qt/screen_message_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>

ScreenMessageBox::ScreenMessageBox(QWidget* parent) : QMessageBox(parent) {}

QRect ScreenMessageBox::WorkArea() const {
  QScreen* screen = parentWidget() ? parentWidget()->window()->screen() : this->screen();
  return screen ? screen->availableGeometry() : QRect();
}

QMargins ScreenMessageBox::Frame() const {
  QMargins frame;
  auto widen = [&frame](const QWindow* window) {
    if (!window) return;
    const QMargins m = window->frameMargins();
    frame = QMargins(std::max(frame.left(), m.left()), std::max(frame.top(), m.top()),
                     std::max(frame.right(), m.right()), std::max(frame.bottom(), m.bottom()));
  };
  widen(windowHandle());
  if (parentWidget()) widen(parentWidget()->window()->windowHandle());
  return frame;
}

bool ScreenMessageBox::event(QEvent* e) {
  const bool done = QMessageBox::event(e);
  // QMessageBox sizes itself again on each layout request, to its text
  // unscrolled: the fitted box keeps its size.
  if (e->type() == QEvent::LayoutRequest && area_) KeepFittedSize();
  return done;
}

void ScreenMessageBox::showEvent(QShowEvent* e) {
  // QMessageBox sizes the box to its text, then QDialog places it over its
  // parent.
  QMessageBox::showEvent(e);
  if (area_) return;
  const QRect area = WorkArea();
  if (!area.isValid()) return;
  const QMargins frame = Frame();
  if (height() + frame.top() + frame.bottom() <= area.height() &&
      width() + frame.left() + frame.right() <= area.width()) {
    // A box that fits stays where Qt put it, unless its frame would pass
    // the work area there (a tall box centred on its parent).
    KeepWithin(area, frame);
    return;
  }
  FitToWorkArea(area, frame);
  // Placed again at its new size: centred on its parent, then its frame
  // moved within the work area (QDialog counts the frame's top only).
  adjustPosition(parentWidget());
  KeepWithin(area, frame);
}

void ScreenMessageBox::KeepWithin(const QRect& area, const QMargins& frame) {
  const QSize outer = size().grownBy(frame);
  const QPoint within(
      std::clamp(pos().x(), area.left(), std::max(area.left(), area.left() + area.width() - outer.width())),
      std::clamp(pos().y(), area.top(), std::max(area.top(), area.top() + area.height() - outer.height())));
  if (within != pos()) move(within);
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
