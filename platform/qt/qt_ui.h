// The Qt implementation of the engine's user interface: message boxes and the
// status box (TfrmBox) with its progress bar.
#pragma once

#include <string>

#include "platform/ui.h"

class QWidget;
class QString;

class QtUserInterface : public UserInterface {
 public:
  // `mainWindow` owns the message boxes and the status box (may be null).
  explicit QtUserInterface(QWidget* mainWindow);
  ~QtUserInterface() override;

  // Room the title bar needs beside the caption (icon, buttons, margins), px.
  enum { kTitleBarAllowance = 160 };

  // A modal message box with Italian buttons ("OK", "Annulla", "Sì", "No"),
  // at least as wide as its caption needs; the text without a leading
  // severity marker (MessageBoxText).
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
};

// The text a message box shows: a check message's leading "!" severity
// marker and the blanks after it dropped; any other text as it is.
std::string MessageBoxText(const std::string& text);

// Windows-1252 engine text to a QString and back.
QString FromCp1252(const std::string& text);
std::string ToCp1252(const QString& text);
