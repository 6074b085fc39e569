/*
 * Files check messages by work phase, formats string-table texts and drives the status box with
 * its progress bar. AddCheckMessage is the one entry for findings: it writes to the capture of the
 * calling thread when there is one, else to the list that ProjectPhase selects. Replaying a
 * capture sends its messages through the same entry, so duplicates and full lists are treated
 * alike on both paths. The FormatResString family loads a text and hands it to FormatTextArgs,
 * which matches placeholders to typed arguments one by one.
 */
#include "model/messages.h"

#include <algorithm>

#include <cstdlib>
#include <utility>

#include "model/records/project.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"

MessageListTable MessageList;
ProgressState Progress;

void MessageListTable::Clear(int category) {
  if (category < 0 || category >= kMessageCategories) return;
  // Used slots are reset, not just forgotten, so that their texts are released.
  for (int i = 0; i < count[category] && i < kMessagesPerCategory; ++i) items[category][i] = tMessage();
  count[category] = 0;
}

// Compacts the list in place: kept counts the messages that stay and is also the slot the next one
// goes to. With four messages of which the second matches, the third and fourth move to slots 1
// and 2, slot 3 is reset and the result is 1.
int MessageListTable::RemoveObject(int category, int16_t kind, int16_t number, int16_t level) {
  if (category < 0 || category >= kMessageCategories) return 0;
  tMessage* list = items[category];
  const int n = std::min<int>(count[category], kMessagesPerCategory);
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    const tMessage& m = list[i];
    if (m.kind == kind && m.number == number && m.level == level) continue;
    // The test avoids moving a message onto itself, which could lose its text.
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  for (int i = kept; i < n; ++i) list[i] = tMessage();
  count[category] = kept;
  return n - kept;
}

void MessageListTable::ClearAll() {
  for (int c = 0; c < kMessageCategories; ++c) Clear(c);
}

int MessageTextSeverity(const std::string& text) {
  if (text.empty()) return SeverityNote;
  if (text[0] == ' ') return SeverityWarning;
  if (text[0] == '!') return SeverityError;
  return SeverityNote;
}

namespace {

// The capture of the calling thread's messages; null: they are filed.
thread_local MessageCapture* ThreadCapture = nullptr;

}  // namespace

// The earlier capture is saved before the new one replaces it, so scopes nest. Only the address is
// kept: the capture must outlive the scope, and the scope must end on the thread that opened it.
MessageCaptureScope::MessageCaptureScope(MessageCapture& capture) : previous_(ThreadCapture) {
  ThreadCapture = &capture;
}

MessageCaptureScope::~MessageCaptureScope() { ThreadCapture = previous_; }

void SetProjectPhase(int32_t phase) {
  if (ThreadCapture)
    ThreadCapture->phase = phase;
  else
    ProjectPhase = phase;
}

// Meant for a thread without a capture of its own; with one installed, AddCheckMessage would store
// the messages there under that capture's phase instead of filing them.
void ReplayCapturedMessages(const MessageCapture& capture) {
  // Read before the loop, which overwrites ProjectPhase. With current 0, messages of phase
  // inherited, 4 and inherited go to lists 0, 4 and 0.
  const int32_t current = ProjectPhase;
  for (const CapturedMessage& m : capture.messages) {
    ProjectPhase = m.phase == MessageCapture::kInheritedPhase ? current : m.phase;
    AddCheckMessage(m.message.text, m.message.kind, m.message.number, m.message.level);
  }
  ProjectPhase = capture.phase == MessageCapture::kInheritedPhase ? current : capture.phase;
}

int AddCheckMessage(const std::string& text, int16_t kind, int16_t number, int16_t level) {
  if (MessageCapture* capture = ThreadCapture) {
    CapturedMessage m;
    m.message.text = text;
    m.message.kind = kind;
    m.message.number = number;
    m.message.level = level;
    // The phase is taken as it stands now, so a later SetProjectPhase affects only the messages
    // that follow.
    m.phase = capture->phase;
    capture->messages.push_back(std::move(m));
    return MessageTextSeverity(text);
  }
  const int category = ProjectPhase;
  if (category >= 0 && category < kMessageCategories) {
    int32_t& n = MessageList.count[category];
    // Duplicates are looked for only while there is room: once the list is full, a repeated
    // message returns its severity instead of 0.
    if (n < kMessagesPerCategory) {
      tMessage* list = MessageList.items[category];
      for (int i = 0; i < n; ++i) {
        const tMessage& m = list[i];
        if (m.kind == kind && m.number == number && m.level == level && m.text == text) return 0;
      }
      list[n].text = text;
      list[n].kind = kind;
      list[n].number = number;
      list[n].level = level;
      ++n;
    }
  }
  return MessageTextSeverity(text);
}

// ---------------------------------------------------------------------------
// Formatting

namespace {

// 'c' counts as an integer because printf takes a character as an int.
bool IsIntConversion(char c) {
  return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'o' || c == 'c';
}

bool IsRealConversion(char c) {
  return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
}

}  // namespace

// Each placeholder is rebuilt and printed by its own FormatC call with one argument of the
// matching type, so a wrong text in the table cannot make printf read an argument that was not
// passed.
std::string FormatTextArgs(const std::string& format, const FormatArg* args, int count) {
  std::string out;
  int next = 0;
  const size_t n = format.size();
  size_t i = 0;
  while (i < n) {
    char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    // A literal percent sign has to be doubled in the texts: since a blank is a valid flag, "100%
    // di" would be read as the placeholder "% d" followed by "i".
    if (i + 1 < n && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // %[flags][width][.precision][length]conversion; '*' is not supported.
    size_t j = i + 1;
    std::string placeholder = "%";
    while (j < n && (format[j] == '-' || format[j] == '+' || format[j] == ' ' || format[j] == '#' ||
                     format[j] == '0'))
      placeholder += format[j++];
    while (j < n && format[j] >= '0' && format[j] <= '9') placeholder += format[j++];
    if (j < n && format[j] == '.') {
      placeholder += format[j++];
      while (j < n && format[j] >= '0' && format[j] <= '9') placeholder += format[j++];
    }
    // The other length letters are dropped, because an integer argument is 32 bits wide and a real
    // one is a double: "%ld" is printed as "%d".
    std::string shortLength;  // 'h' or "hh" is kept: it cuts the integer
    while (j < n && (format[j] == 'h' || format[j] == 'l' || format[j] == 'L' || format[j] == 'q' ||
                     format[j] == 'j' || format[j] == 'z' || format[j] == 't')) {
      if (format[j] == 'h') shortLength += 'h';
      ++j;
    }
    if (j >= n) {  // an unfinished placeholder is copied as it stands
      out.append(format, i, std::string::npos);
      break;
    }
    const char conv = format[j];
    const bool isInt = IsIntConversion(conv), isReal = IsRealConversion(conv), isText = conv == 's';
    // Copying an unknown conversion uses up no argument, so the next placeholder still gets the
    // one meant for it.
    if (!isInt && !isReal && !isText) {  // not a placeholder: copy it
      out.append(format, i, j + 1 - i);
      i = j + 1;
      continue;
    }
    i = j + 1;
    if (next >= count) continue;  // no argument left: leave the placeholder out
    // The argument is used up even when its type does not match, which keeps later placeholders
    // aligned: "%d %s" given two strings prints a blank and the second string.
    const FormatArg& a = args[next++];
    if (isInt && a.kind == FormatArg::Int) {
      out += FormatC((placeholder + (conv == 'c' ? "" : shortLength) + conv).c_str(), a.i);
    } else if (isReal && a.kind == FormatArg::Double) {
      out += FormatC((placeholder + conv).c_str(), a.d);
    } else if (isText && a.kind == FormatArg::String) {
      out += FormatC((placeholder + 's').c_str(), a.s ? a.s->c_str() : "");
    }
    // A placeholder of another type than its argument is left out.
  }
  return out;
}

namespace {

template <class... A>
std::string Format(int id, const A&... a) {
  const std::string text = LoadResString(id);
  if constexpr (sizeof...(A) == 0) {
    return FormatTextArgs(text, nullptr, 0);
  } else {
    // FormatArg keeps only a pointer to a string; the caller's strings live until the call
    // returns, so nothing needs copying.
    const FormatArg args[] = {FormatArg(a)...};
    return FormatTextArgs(text, args, static_cast<int>(sizeof...(A)));
  }
}

}  // namespace

std::string FormatResString(int id) { return Format(id); }
std::string FormatResStringI(int id, int32_t a) { return Format(id, a); }
std::string FormatResStringII(int id, int32_t a, int32_t b) { return Format(id, a, b); }
std::string FormatCountI(int id, int singularId, int32_t n) { return Format(n == 1 ? singularId : id, n); }
// The singular text gets n and b in the same order, so it needs a placeholder for n before the one
// for b.
std::string FormatCountII(int id, int singularId, int32_t n, int32_t b) {
  return Format(n == 1 ? singularId : id, n, b);
}

std::string NamedValuesText(const std::vector<std::string>& lines) {
  std::string text;
  // The break goes before each line but the first, so the text does not end in an empty line.
  for (size_t k = 0; k < lines.size(); ++k) text += (k ? "\n" : "") + lines[k];
  return text;
}
std::string FormatResStringIII(int id, int32_t a, int32_t b, int32_t c) { return Format(id, a, b, c); }
std::string FormatResStringIIII(int id, int32_t a, int32_t b, int32_t c, int32_t d) {
  return Format(id, a, b, c, d);
}
std::string FormatResStringIIS(int id, int32_t a, int32_t b, const std::string& s) { return Format(id, a, b, s); }
std::string FormatResStringIIIS(int id, int32_t a, int32_t b, int32_t c, const std::string& s) {
  return Format(id, a, b, c, s);
}
std::string FormatResStringSIS(int id, const std::string& s, int32_t a, const std::string& t) {
  return Format(id, s, a, t);
}
std::string FormatResStringISI(int id, int32_t a, const std::string& s, int32_t b) { return Format(id, a, s, b); }
std::string FormatResStringSI(int id, const std::string& s, int32_t a) { return Format(id, s, a); }
std::string FormatResStringIS(int id, int32_t a, const std::string& s) { return Format(id, a, s); }
std::string FormatResStringDIS(int id, double d, int32_t a, const std::string& s) { return Format(id, d, a, s); }
std::string FormatResStringSSII(int id, const std::string& s, const std::string& t, int32_t a, int32_t b) {
  return Format(id, s, t, a, b);
}
std::string FormatResStringISII(int id, int32_t a, const std::string& s, int32_t b, int32_t c) {
  return Format(id, a, s, b, c);
}
std::string FormatResStringSII(int id, const std::string& s, int32_t a, int32_t b) { return Format(id, s, a, b); }
std::string FormatResStringSSI(int id, const std::string& s, const std::string& t, int32_t a) {
  return Format(id, s, t, a);
}

// ---------------------------------------------------------------------------
// Status box and progress

void ShowStatusText(const std::string& text) {
  UserInterface& ui = UI();
  if (!text.empty()) {
    ui.StatusBoxShow(text);
  } else if (ui.StatusBoxOpen()) {
    ui.StatusBoxClose();
  }
}

void ShowStatusTextId(int id) { ShowStatusText(LoadResString(id)); }

void ProgressStep(int32_t n) {
  UserInterface& ui = UI();
  if (!ui.StatusBoxOpen()) return;
  if (n < 0) {
    // -n computed wide: a run of INT32_MIN steps must not overflow.
    const int64_t steps = -static_cast<int64_t>(n);
    // A run of 250 steps gives 25 steps a tick on a bar of 10; a run of 7 gives 0 here and so
    // takes a bar of 7 with one step a tick.
    const int64_t perTick = steps / 10;
    if (perTick > 0) {
      Progress.stepsPerTick = static_cast<int32_t>(perTick);
      ui.StatusBoxSetMaximum(10);
    } else {
      ui.StatusBoxSetMaximum(static_cast<int>(steps));
      Progress.stepsPerTick = 1;
    }
    Progress.lastTick = 0;
    Progress.accumulated = 0;
    ui.StatusBoxSetPosition(0);
  }
  // A call that starts a run ends here too, its count being negative.
  if (n <= 0) return;
  if (Progress.stepsPerTick <= 0) return;  // no run started
  const int64_t sum = static_cast<int64_t>(Progress.accumulated) + n;
  // The sum is held at INT32_MAX, so an overlong run stops ticking instead of wrapping to a
  // negative count.
  Progress.accumulated = sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
  Progress.newTick = Progress.accumulated / Progress.stepsPerTick;
  // One call moves the bar by at most one position: with 2 steps a tick, a first advance of 10
  // goes from tick 0 to 5 but the bar only to 1.
  if (Progress.newTick != Progress.lastTick) {
    // The bar stops at its maximum, as a progress bar does: a run of 25 steps
    // ticks 12 times on a bar of 10.
    const int position = ui.StatusBoxPosition();
    ui.StatusBoxSetPosition(position < ui.StatusBoxMaximum() ? position + 1 : position);
    Progress.lastTick = Progress.newTick;
  }
}

