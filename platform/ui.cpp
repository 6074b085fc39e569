/*
 * Holds the process-wide ways from the engine to the user: the interface in force, with a silent
 * fallback, and the registry of open windows by name. UI() picks the interface at the moment of
 * the call, so a reference kept across InstallUserInterface may name the old one. Neither part
 * owns the objects it points to.
 */
#include "platform/ui.h"

#include "platform/strings.h"

namespace {

// Answers every question with its first button and keeps a status box in
// memory only. In force until the application, a test or pelsar-batch
// installs its own.
class SilentUserInterface : public UserInterface {
 public:
  int MessageBox(const std::string&, const std::string&, MessageIcon, MessageButtons buttons) override {
    return buttons == ButtonsYesNo || buttons == ButtonsYesNoCancel ? AnswerYes : AnswerOk;
  }
  bool StatusBoxOpen() const override { return open_; }
  // Opening and closing leave the maximum and position as they were.
  void StatusBoxShow(const std::string&) override { open_ = true; }
  void StatusBoxClose() override { open_ = false; }
  void StatusBoxSetMaximum(int maximum) override { maximum_ = maximum; }
  void StatusBoxSetPosition(int position) override { position_ = position; }
  int StatusBoxPosition() const override { return position_; }
  int StatusBoxMaximum() const override { return maximum_; }

 private:
  bool open_ = false;
  int maximum_ = 100;
  int position_ = 0;
};

SilentUserInterface gSilent;
UserInterface* gInstalled = nullptr;

}  // namespace

UserInterface& UI() { return gInstalled ? *gInstalled : gSilent; }

// The caller must keep ui alive while it is installed, and install null or another before
// destroying it.
void InstallUserInterface(UserInterface* ui) { gInstalled = ui; }

int ShowMessage(int textId, int captionId, MessageIcon icon, MessageButtons buttons) {
  return UI().MessageBox(LoadResString(textId), LoadResString(captionId), icon, buttons);
}

// A null window removes the name, so the map holds no null pointers and IsOpen agrees with
// OpenNames.
void WindowRegistry::Register(const std::string& name, WindowHandle* window) {
  if (window)
    windows_[name] = window;
  else
    Unregister(name);
}

void WindowRegistry::Unregister(const std::string& name) {
  auto it = windows_.find(name);
  if (it == windows_.end()) return;
  // The active pointer goes with its entry, or Active() would still name a window that has
  // unregistered.
  if (active_ == it->second) active_ = nullptr;
  windows_.erase(it);
}

WindowHandle* WindowRegistry::Find(const std::string& name) const {
  auto it = windows_.find(name);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<std::string> WindowRegistry::OpenNames() const {
  std::vector<std::string> names;
  for (const auto& entry : windows_) names.push_back(entry.first);
  return names;
}

void WindowRegistry::Clear() {
  windows_.clear();
  active_ = nullptr;
}

WindowRegistry& Windows() {
  static WindowRegistry registry;
  return registry;
}
