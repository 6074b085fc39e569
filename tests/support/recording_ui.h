// Test doubles for the engine's user interface: a UserInterface that answers
// message boxes as the test scripts them and records every box, status text
// and progress position, and a WindowHandle that records every Tag written,
// every repaint and every close.
//
// Typical use:
//
//   RecordingUserInterface ui;            // installs itself, removes itself when destroyed
//   ui.QueueAnswer(AnswerNo);             // the next box answers No
//   ...code under test...
//   EXPECT_EQ(ui.messageBoxes.size(), 1u);
//
//   RecordingWindow grid("grLiv", 4 * 32);  // registers itself in Windows()
//   PostFormCommand(&grid, 1);
//   EXPECT_EQ(grid.repaints, 0);
//
// Engine texts are Windows-1252: compare with "\xE8"-style literals, or use
// the *Utf8 accessors.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

class RecordingUserInterface : public UserInterface {
 public:
  struct MessageBoxCall {
    std::string text;     // Windows-1252
    std::string caption;  // Windows-1252
    MessageIcon icon;
    MessageButtons buttons;
    int answer;           // what the box answered
  };

  // One event of the status box, in the order they happened.
  enum StatusEventKind { StatusShown, StatusClosed, StatusMaximum, StatusPosition };
  struct StatusEvent {
    StatusEventKind kind;
    std::string caption;  // StatusShown only
    int value;            // StatusMaximum / StatusPosition only
  };

  // Installs itself as the interface in force when `install` is true (the
  // default); the destructor puts the silent interface back when it is still
  // the installed one.
  explicit RecordingUserInterface(bool install = true);
  ~RecordingUserInterface() override;
  RecordingUserInterface(const RecordingUserInterface&) = delete;
  RecordingUserInterface& operator=(const RecordingUserInterface&) = delete;

  // Scripted answers, used in order, one per message box. When the script is
  // exhausted a box answers `defaultAnswer`, or, when that is 0, the first
  // button of the box (OK, or Yes for the yes/no boxes).
  void QueueAnswer(int answer) { answers.push_back(answer); }
  std::deque<int> answers;
  int defaultAnswer = 0;

  // Everything recorded.
  std::vector<MessageBoxCall> messageBoxes;
  std::vector<StatusEvent> statusEvents;
  // Every caption the status box was given, in order.
  std::vector<std::string> statusTexts;
  // Every bar position set, in order.
  std::vector<int> positions;

  // The status box as it is now.
  bool open = false;
  std::string caption;
  int maximum = 100;
  int position = 0;

  // Forgets what was recorded and the script; closes the box.
  void Reset();

  const MessageBoxCall& LastMessage() const { return messageBoxes.back(); }
  std::string MessageTextUtf8(size_t i) const;
  std::string CaptionUtf8() const;

  // UserInterface
  int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                 MessageButtons buttons) override;
  bool StatusBoxOpen() const override { return open; }
  void StatusBoxShow(const std::string& caption) override;
  void StatusBoxClose() override;
  void StatusBoxSetMaximum(int maximum) override;
  void StatusBoxSetPosition(int position) override;
  int StatusBoxPosition() const override { return position; }
  int StatusBoxMaximum() const override { return maximum; }

 private:
  bool installed_ = false;
};

// A child window as the engine sees it. Registers itself in Windows() under
// its name when `registerIt` is true (the default) and unregisters when it is
// closed or destroyed, as a real window does.
class RecordingWindow : public WindowHandle {
 public:
  explicit RecordingWindow(std::string name, int tag = 0, bool registerIt = true);
  ~RecordingWindow() override;
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  const std::string name;
  int tag = 0;
  // Every value written through SetTag, in order.
  std::vector<int> tagHistory;
  int repaints = 0;
  int closes = 0;
  bool registered = false;

  // The command codes posted so far: the low 5 bits of every Tag written.
  std::vector<int> PostedCodes() const;
  // The pending command: the low 5 bits of the Tag (negative for a negative Tag).
  int PendingCode() const { return tag % 32; }

  // Runs inside Repaint, after the count: lets a test act as the window's
  // paint handler (read the command, post 0 to itself ...).
  std::function<void(RecordingWindow&)> onRepaint;

  // Registers again under its name (after a close, say); SetActive makes it
  // the active MDI child too.
  void Register();
  void MakeActive();

  // WindowHandle
  int Tag() const override { return tag; }
  void SetTag(int value) override;
  void Repaint() override;
  void Close() override;  // counts, and unregisters from Windows()
};
