// Check messages, string-table formatting and the status box.
//
// Every data check, analysis and design files its findings in the message
// list of the running work phase (ProjectPhase); the model window shows them
// one tab per list. Messages and status texts are string-table texts with
// printf-style placeholders, formatted by the FormatResString family. A long
// computation shows a status text, runs a progress count through
// ProgressStep, and closes the status box with an empty text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The kind of object a check message points to.
enum MessageObjectKind : int16_t {
  MessageObjectNone = 0,
  MessageObjectColumnLine = 1,
  MessageObjectSpan = 2,
  MessageObjectSlabZone = 3,
  MessageObjectBeamSection = 4,
  MessageObjectColumnSection = 5,
  MessageObjectFrame = 7,
  MessageObjectBeam = 8,
  MessageObjectColumn = 9,
  MessageObjectFooting = 10,
  MessageObjectRaft = 11,
  MessageObjectSlab = 12,
};

// The severity AddCheckMessage returns; callers OR the results of a run.
enum MessageSeverity { SeverityNote = 0, SeverityWarning = 1, SeverityError = 2 };

// One check message. The first character of the text gives the severity: a
// blank a warning, '!' an error, anything else a note.
struct tMessage {
  std::string text;   // Windows-1252
  int16_t kind = 0;   // MessageObjectKind
  int16_t number = -1;  // object number as the grids show it, -1 none
  int16_t level = -1;   // 0-based level, -1 none
};

enum { kMessageCategories = 8, kMessagesPerCategory = 256 };

// One list per work phase (the category is the ProjectPhase): 0 model,
// 1 elastic analysis, 2 shakedown, 3 pushover, 4 beams, 5 columns,
// 6 footings, 7 rafts. Not saved.
struct MessageListTable {
  tMessage items[kMessageCategories][kMessagesPerCategory];
  int32_t count[kMessageCategories] = {};

  // Empties one list (a category outside 0..7 is ignored).
  void Clear(int category);
  void ClearAll();
  // Removes from one list the messages about object `number` of kind `kind`
  // at `level`, keeping the order of the others; returns how many went. A
  // re-check of one element calls it first, so that its earlier findings do
  // not outlive the bars they were about.
  int RemoveObject(int category, int16_t kind, int16_t number, int16_t level);
};

extern MessageListTable MessageList;

// Files a message in the list of the current ProjectPhase. Returns the
// severity of the text (SeverityWarning for a leading blank, SeverityError
// for a leading '!', else SeverityNote), except that a message equal to one
// already in the list (text, kind, number and level) is not stored again and
// returns 0. A full list (256 messages), or a phase outside 0..7, stores
// nothing but still returns the severity.
int AddCheckMessage(const std::string& text, int16_t kind, int16_t number, int16_t level);

// Check messages of work done on a worker thread. While a capture is
// installed on a thread, AddCheckMessage keeps that thread's messages in it
// (with the phase they would go to) instead of filing them, and
// SetProjectPhase sets the capture's phase instead of ProjectPhase; the
// thread that runs the work one piece after another then files each
// piece's messages in the pieces' order (ReplayCapturedMessages), so that
// the lists and the phase end as the pieces made one after the other on
// one thread would leave them. Under a capture AddCheckMessage returns the
// severity of the text as for a message not yet in the list.
struct CapturedMessage {
  tMessage message;
  int32_t phase = 0;  // kInheritedPhase: the phase the replay finds
};
struct MessageCapture {
  enum { kInheritedPhase = -1000 };
  std::vector<CapturedMessage> messages;
  int32_t phase = kInheritedPhase;  // set by SetProjectPhase under the capture
};
// Installs `capture` on the calling thread for its lifetime (the one
// installed before comes back after).
class MessageCaptureScope {
 public:
  explicit MessageCaptureScope(MessageCapture& capture);
  ~MessageCaptureScope();
  MessageCaptureScope(const MessageCaptureScope&) = delete;
  MessageCaptureScope& operator=(const MessageCaptureScope&) = delete;

 private:
  MessageCapture* previous_;
};
// ProjectPhase = phase, or the phase of the capture installed on the thread.
void SetProjectPhase(int32_t phase);
// Files the captured messages in their order, each in its phase's list (an
// inherited phase: the current ProjectPhase), then leaves ProjectPhase at
// the phase the capture set, when it set one.
void ReplayCapturedMessages(const MessageCapture& capture);

// The severity of a message text.
int MessageTextSeverity(const std::string& text);

// String-table text `id` formatted by printf rules with the arguments the
// letters name (I a 32-bit integer, S a Windows-1252 string, D a double), in
// the C locale. An id without text gives an empty string. A placeholder that
// does not match its argument, or has none, is left out rather than read.
std::string FormatResString(int id);
std::string FormatResStringI(int id, int32_t a);
std::string FormatResStringII(int id, int32_t a, int32_t b);
std::string FormatResStringIII(int id, int32_t a, int32_t b, int32_t c);
std::string FormatResStringIIII(int id, int32_t a, int32_t b, int32_t c, int32_t d);
std::string FormatResStringIIS(int id, int32_t a, int32_t b, const std::string& s);
std::string FormatResStringIIIS(int id, int32_t a, int32_t b, int32_t c, const std::string& s);
std::string FormatResStringSIS(int id, const std::string& s, int32_t a, const std::string& t);
std::string FormatResStringISI(int id, int32_t a, const std::string& s, int32_t b);
std::string FormatResStringSI(int id, const std::string& s, int32_t a);
std::string FormatResStringIS(int id, int32_t a, const std::string& s);
std::string FormatResStringDIS(int id, double d, int32_t a, const std::string& s);
std::string FormatResStringSSII(int id, const std::string& s, const std::string& t, int32_t a, int32_t b);
std::string FormatResStringISII(int id, int32_t a, const std::string& s, int32_t b, int32_t c);
std::string FormatResStringSII(int id, const std::string& s, int32_t a, int32_t b);
std::string FormatResStringSSI(int id, const std::string& s, const std::string& t, int32_t a);

// The text of `id` formatted with the count n (and b), or that of
// `singularId` when n is 1: "3 valori riportati nei limiti", "1 valore
// riportato nei limiti".
std::string FormatCountI(int id, int singularId, int32_t n);
std::string FormatCountII(int id, int singularId, int32_t n, int32_t b);

// The lines, one a line, every one of them (a long list scrolls in its
// box). Empty for none.
std::string NamedValuesText(const std::vector<std::string>& lines);

// One argument of FormatTextArgs.
struct FormatArg {
  enum Kind { Int, Double, String } kind;
  int32_t i = 0;
  double d = 0.0;
  const std::string* s = nullptr;

  FormatArg(int32_t v) : kind(Int), i(v) {}
  FormatArg(double v) : kind(Double), d(v) {}
  FormatArg(const std::string& v) : kind(String), s(&v) {}
};

// Formats `format` (Windows-1252) by printf rules with `args`, in the C
// locale: the engine of the FormatResString family.
std::string FormatTextArgs(const std::string& format, const FormatArg* args, int count);

// The status box. A non-empty text opens the box when it is closed and makes
// the text its caption; an empty text closes it. Text in Windows-1252.
void ShowStatusText(const std::string& text);
// ShowStatusText with the string-table text `id`.
void ShowStatusTextId(int id);

// The progress of the running computation.
struct ProgressState {
  int32_t stepsPerTick = 0;
  int32_t accumulated = 0;
  int32_t lastTick = 0;
  int32_t newTick = 0;
};
extern ProgressState Progress;

// n < 0 starts a run of -n steps (the bar gets 10 positions, or -n when the
// run is shorter than 10 steps); n > 0 advances by n steps, moving the bar by
// one position when the tick changes; 0 does nothing. Nothing at all happens
// while the status box is closed, and an advance before any run was started
// is ignored.
void ProgressStep(int32_t n);

