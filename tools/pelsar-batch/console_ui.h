// The user interface of pelsar-batch: every question is answered OK / Yes and
// every text is printed (as UTF-8) on standard error.
#pragma once

#include "platform/ui.h"

class ConsoleUserInterface : public UserInterface {
 public:
  int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                 MessageButtons buttons) override;
  bool StatusBoxOpen() const override { return open_; }
  void StatusBoxShow(const std::string& caption) override;
  void StatusBoxClose() override { open_ = false; }
  void StatusBoxSetMaximum(int maximum) override { maximum_ = maximum; }
  void StatusBoxSetPosition(int position) override { position_ = position; }
  int StatusBoxPosition() const override { return position_; }
  int StatusBoxMaximum() const override { return maximum_; }

  bool quiet = false;

 private:
  bool open_ = false;
  int maximum_ = 100;
  int position_ = 0;
};
