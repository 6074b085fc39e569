// The program's message box: Qt's own box, kept within the work area of its
// screen.
#pragma once

#include <QMargins>
#include <QMessageBox>
#include <QRect>
#include <QSize>

class QLabel;
class QScrollArea;

// A QMessageBox whose text would take it past the work area of its screen
// (a list of one line per value read, on a laptop) shows that text in a
// scrolled area instead: the box as wide as its longest line allows (so
// that the lines stay the text's own lines), as tall as the work area, its
// buttons at its foot within the screen. The work area it fits is the
// screen's less the frame the window manager draws around the box (title
// bar and borders), and the whole frame is placed within the screen, again
// once the window manager has told the frame it drew. A box that fits is
// QMessageBox's own, untouched: the same size, the same place, the same
// picture; only should its frame not lie within the work area where Qt
// placed it (a box whose size settled after Qt placed it), it is moved by
// the least needed. The text, the buttons and the keys (Return for the
// default button, Escape for the escape button) are QMessageBox's in both.
class ScreenMessageBox : public QMessageBox {
 public:
  explicit ScreenMessageBox(QWidget* parent);

  // The area that scrolls the text; null while the box fits whole.
  QScrollArea* TextArea() const { return area_; }

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The available geometry of the screen the box opens on (the screen of
  // its parent's window, as QDialog places it).
  QRect WorkArea() const;
  // Fits the box again when the window manager framed it with a larger
  // frame than the one it was fitted by.
  void FitToFrame();
  // Moves the text into a scrolled area and sizes the box to the work area.
  void FitToWorkArea(const QRect& area, const QMargins& frame);
  // The size FitToWorkArea chose, kept against QMessageBox's own sizing,
  // which runs again whenever its layout asks.
  void KeepFittedSize();

  QScrollArea* area_ = nullptr;
  QLabel* label_ = nullptr;
  QSize fitted_;
};
