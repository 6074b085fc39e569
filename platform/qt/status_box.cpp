/*
 * Builds the small progress window and keeps the global frmBox in step with it: the constructor
 * publishes the new box, and both closing and destruction withdraw the pointer if it still names
 * this box.
 */
#include "platform/qt/status_box.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmBox* frmBox = nullptr;

TfrmBox::TfrmBox(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ProgressBar1(new QProgressBar(this)) {
  // Closing also deletes the box, so a pointer kept to it must not be used after a close.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("frmBox"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  layout->addWidget(ProgressBar1);
  resize(302, 13);
  // Centred on the owner (on the screen when there is none).
  QRect area;
  if (owner && owner->isVisible())
    area = owner->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
  frmBox = this;
}

TfrmBox::~TfrmBox() {
  if (frmBox == this) frmBox = nullptr;
}

void TfrmBox::closeEvent(QCloseEvent* event) {
  // Withdrawn here already, as Qt deletes a closed window later, from the event loop.
  if (frmBox == this) frmBox = nullptr;
  event->accept();
}
