/*
 * Carries the engine's requests for messages and progress over to Qt widgets. Engine text is
 * Windows-1252 and passes through UTF-8 on its way to a QString and back. A message box lives only
 * for one blocking call, while the status box stays up between calls through the shared pointer
 * frmBox, which each status method tests first; without a box, setters do nothing and getters
 * return 0.
 */
#include "platform/qt/qt_ui.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QString>

#include "platform/qt/screen_message_box.h"
#include "platform/qt/status_box.h"
#include "platform/text.h"

QString FromCp1252(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

std::string MessageBoxText(const std::string& text) {
  // A check message starts with its severity marker "!": the box's icon says
  // as much.
  if (text.empty() || text[0] != '!') return text;
  // The search starts after the marker, so "!  Trave" gives "Trave", and a text of "!" and blanks
  // alone gives an empty string.
  const size_t start = text.find_first_not_of(' ', 1);
  return start == std::string::npos ? std::string() : text.substr(start);
}

QtUserInterface::QtUserInterface(QWidget* mainWindow) : mainWindow_(mainWindow) {}

QtUserInterface::~QtUserInterface() { StatusBoxClose(); }

int QtUserInterface::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                MessageButtons buttons) {
  ScreenMessageBox box(mainWindow_);
  box.setWindowTitle(FromCp1252(caption));
  box.setText(FromCp1252(MessageBoxText(text)));
  switch (icon) {
    case IconInformation: box.setIcon(QMessageBox::Information); break;
    case IconWarning: box.setIcon(QMessageBox::Warning); break;
    case IconError: box.setIcon(QMessageBox::Critical); break;
    case IconQuestion: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  // Wide enough for the whole caption: the title bar adds its icon and
  // buttons to the caption's own width. (After the icon: QMessageBox lays
  // itself out afresh when given one.)
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) + kTitleBarAllowance;
    // An empty item of no height in a new last row, spanning all columns, forces the width: a
    // caption of 240 px asks for 400. The layout takes ownership of the item.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  QMessageBox::StandardButtons set;
  switch (buttons) {
    case ButtonsOkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case ButtonsYesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case ButtonsYesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    default: set = QMessageBox::Ok; break;
  }
  box.setStandardButtons(set);
  const struct {
    QMessageBox::StandardButton button;
    const char* text;
  } names[] = {{QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Annulla"}, {QMessageBox::Yes, "S\xC3\xAC"},
               {QMessageBox::No, "No"}};
  // Runs after setStandardButtons, because button() returns null for a button the box does not
  // hold, and those names are skipped. The names are already UTF-8, so FromCp1252 would garble the
  // accented one.
  for (const auto& n : names)
    if (QAbstractButton* b = box.button(n.button)) b->setText(QString::fromUtf8(n.text));
  switch (box.exec()) {
    case QMessageBox::Ok: return AnswerOk;
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    case QMessageBox::Cancel: return AnswerCancel;
    default:
      // Closed from its title bar: the answer of the box's escape button.
      if (buttons == ButtonsOk) return AnswerOk;
      if (buttons == ButtonsYesNo) return AnswerNo;
      return AnswerCancel;
  }
}

bool QtUserInterface::StatusBoxOpen() const { return frmBox != nullptr; }

void QtUserInterface::StatusBoxShow(const std::string& caption) {
  if (!frmBox) {
    // The local pointer is not kept: the code below relies on frmBox being set once the box is
    // built and shown.
    auto* box = new TfrmBox(mainWindow_);
    box->show();
  }
  frmBox->setWindowTitle(FromCp1252(caption));
  // Lets the box paint while the engine is busy; clicks and keys stay queued, but timers and other
  // events do run here.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserInterface::StatusBoxClose() {
  if (frmBox) frmBox->close();
  frmBox = nullptr;
}

void QtUserInterface::StatusBoxSetMaximum(int maximum) {
  if (frmBox) frmBox->ProgressBar1->setMaximum(maximum);
}

// QProgressBar ignores a value outside its range: with a maximum of 100, position 150 leaves the
// bar as it was. So the maximum is to be set first.
void QtUserInterface::StatusBoxSetPosition(int position) {
  if (!frmBox) return;
  frmBox->ProgressBar1->setValue(position);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int QtUserInterface::StatusBoxPosition() const { return frmBox ? frmBox->ProgressBar1->value() : 0; }

int QtUserInterface::StatusBoxMaximum() const { return frmBox ? frmBox->ProgressBar1->maximum() : 0; }
