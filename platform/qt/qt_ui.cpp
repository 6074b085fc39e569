#include "platform/qt/qt_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/text.h"

QString FromCp1252(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QtUserInterface::QtUserInterface(QWidget* mainWindow) : mainWindow_(mainWindow) {}

QtUserInterface::~QtUserInterface() { StatusBoxClose(); }

int QtUserInterface::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                MessageButtons buttons) {
  QMessageBox box(mainWindow_);
  box.setWindowTitle(FromCp1252(caption));
  box.setText(FromCp1252(text));
  switch (icon) {
    case IconInformation: box.setIcon(QMessageBox::Information); break;
    case IconWarning: box.setIcon(QMessageBox::Warning); break;
    case IconError: box.setIcon(QMessageBox::Critical); break;
    case IconQuestion: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  QMessageBox::StandardButtons set;
  switch (buttons) {
    case ButtonsOkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case ButtonsYesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case ButtonsYesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    default: set = QMessageBox::Ok; break;
  }
  box.setStandardButtons(set);
  switch (box.exec()) {
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    case QMessageBox::Cancel: return AnswerCancel;
    default: return buttons == ButtonsOk ? AnswerOk : AnswerCancel;
  }
}

bool QtUserInterface::StatusBoxOpen() const { return !box_.isNull(); }

void QtUserInterface::StatusBoxShow(const std::string& caption) {
  if (box_.isNull()) {
    auto* box = new QWidget(mainWindow_, Qt::Tool | Qt::WindowStaysOnTopHint);
    box->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(box);
    auto* bar = new QProgressBar(box);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    layout->addWidget(bar);
    box->resize(360, 60);
    box_ = box;
    bar_ = bar;
    box->show();
  }
  box_->setWindowTitle(FromCp1252(caption));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserInterface::StatusBoxClose() {
  if (!box_.isNull()) box_->close();
  box_ = nullptr;
  bar_ = nullptr;
}

void QtUserInterface::StatusBoxSetMaximum(int maximum) {
  if (!bar_.isNull()) bar_->setMaximum(maximum);
}

void QtUserInterface::StatusBoxSetPosition(int position) {
  if (bar_.isNull()) return;
  bar_->setValue(position);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int QtUserInterface::StatusBoxPosition() const { return bar_.isNull() ? 0 : bar_->value(); }

int QtUserInterface::StatusBoxMaximum() const { return bar_.isNull() ? 0 : bar_->maximum(); }
