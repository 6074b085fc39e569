/*
 * Implements the two recording doubles. The interface double picks an answer for each message box
 * and logs it with the call, and it keeps the status box both as current state and as a history of
 * events. The window double logs tags, repaints and closes, and keeps its entry in Windows() in
 * step with its own life. Both compare the registered pointer with themselves before removing
 * anything, so a double that has since been replaced leaves its successor in place.
 */
#include "tests/support/recording_ui.h"

#include <utility>

#include "platform/text.h"

RecordingUserInterface::RecordingUserInterface(bool install) {
  if (install) {
    InstallUserInterface(this);
    installed_ = true;
  }
}

RecordingUserInterface::~RecordingUserInterface() {
  if (installed_ && &UI() == this) InstallUserInterface(nullptr);
}

// The installation and defaultAnswer survive a reset, so a test that set a default answer keeps
// it.
void RecordingUserInterface::Reset() {
  answers.clear();
  messageBoxes.clear();
  statusEvents.clear();
  statusTexts.clear();
  positions.clear();
  open = false;
  caption.clear();
  maximum = 100;
  position = 0;
}

// An index past the recorded boxes throws std::out_of_range, because of at().
std::string RecordingUserInterface::MessageTextUtf8(size_t i) const {
  return Cp1252ToUtf8(messageBoxes.at(i).text);
}

std::string RecordingUserInterface::CaptionUtf8() const { return Cp1252ToUtf8(caption); }

int RecordingUserInterface::MessageBox(const std::string& text, const std::string& boxCaption,
                                       MessageIcon icon, MessageButtons buttons) {
  int answer;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  } else if (defaultAnswer != 0) {
    answer = defaultAnswer;
  } else {
    answer = buttons == ButtonsYesNo || buttons == ButtonsYesNoCancel ? AnswerYes : AnswerOk;
  }
  // Logged only once the answer is known, since the record includes it.
  messageBoxes.push_back(MessageBoxCall{text, boxCaption, icon, buttons, answer});
  return answer;
}

void RecordingUserInterface::StatusBoxShow(const std::string& text) {
  open = true;
  caption = text;
  statusTexts.push_back(text);
  statusEvents.push_back(StatusEvent{StatusShown, text, 0});
}

// Caption, maximum and position keep their last values after closing, so a test can still read
// them.
void RecordingUserInterface::StatusBoxClose() {
  open = false;
  statusEvents.push_back(StatusEvent{StatusClosed, std::string(), 0});
}

void RecordingUserInterface::StatusBoxSetMaximum(int value) {
  maximum = value;
  statusEvents.push_back(StatusEvent{StatusMaximum, std::string(), value});
}

// The value is stored as given, without clamping it to the maximum.
void RecordingUserInterface::StatusBoxSetPosition(int value) {
  position = value;
  positions.push_back(value);
  statusEvents.push_back(StatusEvent{StatusPosition, std::string(), value});
}

RecordingWindow::RecordingWindow(std::string windowName, int initialTag, bool registerIt)
    : name(std::move(windowName)), tag(initialTag) {
  if (registerIt) Register();
}

RecordingWindow::~RecordingWindow() {
  // After Close the lookup no longer finds this window, so nothing is unregistered twice.
  if (Windows().Find(name) == this) Windows().Unregister(name);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
}

// A tag of 4 * 32 + 1 = 129 gives code 1; the remainder keeps the sign, so -33 gives -1. The
// constructor's initial tag is not in the history and yields no code.
std::vector<int> RecordingWindow::PostedCodes() const {
  std::vector<int> codes;
  for (int t : tagHistory) codes.push_back(t % 32);
  return codes;
}

void RecordingWindow::Register() {
  Windows().Register(name, this);
  registered = true;
}

void RecordingWindow::MakeActive() {
  // Covers a window built with registerIt false, or one that has been closed.
  if (!registered) Register();
  Windows().SetActive(this);
}

void RecordingWindow::SetTag(int value) {
  tag = value;
  tagHistory.push_back(value);
}

void RecordingWindow::Repaint() {
  ++repaints;
  if (onRepaint) onRepaint(*this);
}

void RecordingWindow::Close() {
  ++closes;
  if (Windows().Find(name) == this) Windows().Unregister(name);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
  registered = false;
}
