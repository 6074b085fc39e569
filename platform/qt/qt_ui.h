// The Qt implementation of the engine's user interface: message boxes and the
// status box with its progress bar.
#pragma once

#include <QPointer>

#include "platform/ui.h"

class QWidget;
class QProgressBar;

class QtUserInterface : public UserInterface {
 public:
  explicit QtUserInterface(QWidget* mainWindow);
  ~QtUserInterface() override;

  int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                 MessageButtons buttons) override;
  bool StatusBoxOpen() const override;
  void StatusBoxShow(const std::string& caption) override;
  void StatusBoxClose() override;
  void StatusBoxSetMaximum(int maximum) override;
  void StatusBoxSetPosition(int position) override;
  int StatusBoxPosition() const override;
  int StatusBoxMaximum() const override;

 private:
  QWidget* mainWindow_;
  QPointer<QWidget> box_;
  QPointer<QProgressBar> bar_;
};

// Windows-1252 engine text to a QString and back.
class QString;
QString FromCp1252(const std::string& text);
std::string ToCp1252(const QString& text);
