// How the engine reaches the user: message and question boxes, the status box
// with its progress bar, and the registry of open windows to which commands
// are posted.
//
// The engine never talks to a window system. The application installs the Qt
// implementation, the tests a recording one that answers as the test says,
// and pelsar-batch a console one that answers OK / Yes and prints the text.
#pragma once

#include <map>
#include <string>
#include <vector>

enum MessageIcon { IconNone = 0, IconInformation, IconWarning, IconError, IconQuestion };
enum MessageButtons { ButtonsOk = 0, ButtonsOkCancel, ButtonsYesNo, ButtonsYesNoCancel };
// The answers keep the values of the original platform (IDOK, IDCANCEL, IDYES, IDNO).
enum MessageAnswer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A modal message box; texts are Windows-1252. Returns a MessageAnswer.
  virtual int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                         MessageButtons buttons) = 0;

  // The status box: a small stay-on-top window with a caption and one
  // progress bar (minimum 0).
  virtual bool StatusBoxOpen() const = 0;
  virtual void StatusBoxShow(const std::string& caption) = 0;  // opens it when closed
  virtual void StatusBoxClose() = 0;
  virtual void StatusBoxSetMaximum(int maximum) = 0;
  virtual void StatusBoxSetPosition(int position) = 0;
  virtual int StatusBoxPosition() const = 0;
  virtual int StatusBoxMaximum() const = 0;
};

// The interface in force; a silent one (answers OK / Yes) until one is installed.
UserInterface& UI();
// Installs `ui` (not owned); null puts the silent one back.
void InstallUserInterface(UserInterface* ui);

// A message box whose text and caption come from the string table.
int ShowMessage(int textId, int captionId, MessageIcon icon, MessageButtons buttons);

// The engine's view of one open child window: the Tag word through which
// commands are posted, a repaint that runs a pending command, and a close.
class WindowHandle {
 public:
  virtual ~WindowHandle() = default;
  virtual int Tag() const = 0;
  virtual void SetTag(int tag) = 0;
  virtual void Repaint() = 0;
  virtual void Close() = 0;
};

// The open windows by name ("grLiv", "frmVistaPia", "glMdl" ...). A window
// registers itself when it opens and unregisters when it closes, so a window
// not yet built is simply never open.
class WindowRegistry {
 public:
  void Register(const std::string& name, WindowHandle* window);
  void Unregister(const std::string& name);
  WindowHandle* Find(const std::string& name) const;
  bool IsOpen(const std::string& name) const { return Find(name) != nullptr; }
  std::vector<std::string> OpenNames() const;

  // The active MDI child, null when none.
  WindowHandle* Active() const { return active_; }
  void SetActive(WindowHandle* window) { active_ = window; }

  void Clear();

 private:
  std::map<std::string, WindowHandle*> windows_;
  WindowHandle* active_ = nullptr;
};

WindowRegistry& Windows();
