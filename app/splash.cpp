/*
 * Shows a picture in a frameless dialog that closes itself. The constructor starts a one-second
 * timer, its handler closes the dialog, and that ends the modal loop in which ShowSplash waits.
 */
#include "app/splash.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "platform/qt/qt_pictures.h"

TfrmImage* frmImage = nullptr;

TfrmImage::TfrmImage(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), Image1(new QLabel(this)), Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("frmImage"));
  setAttribute(Qt::WA_DeleteOnClose);
  Image1->setObjectName(QStringLiteral("Image1"));
  const QPixmap picture = SplashPicture();
  Image1->setPixmap(picture);
  // The window is sized to the picture, inside a border of 4 pixels.
  const int border = 4;
  Image1->setGeometry(border, border, picture.width(), picture.height());
  // A picture of 400 x 300 gives a window of 408 x 308, and the fixed size keeps the border even.
  setFixedSize(2 * border + picture.width(), 2 * border + picture.height());
  setStyleSheet(QStringLiteral("TfrmImage { background: #18346a; }"));
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TfrmImage::Timer1Timer);
  Timer1->start();
  frmImage = this;
}

TfrmImage::~TfrmImage() {
  if (frmImage == this) frmImage = nullptr;
}

void TfrmImage::Timer1Timer() {
  // A QTimer repeats until stopped, so this keeps the handler from running again.
  Timer1->stop();
  close();
}

void TfrmImage::closeEvent(QCloseEvent* event) {
  // Cleared at the close already, because the object lives on until exec() returns.
  if (frmImage == this) frmImage = nullptr;
  QDialog::closeEvent(event);
}

void ShowSplash() {
  auto* splash = new TfrmImage();
  // exec() deletes the dialog on return because WA_DeleteOnClose is set, so splash must not be
  // used after this line.
  splash->exec();
}
