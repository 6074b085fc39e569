/*
 * Turns string-table texts and their arguments into entries of the check's message list, and
 * traces a generated half span back to the span the user entered, so that a message can name that
 * one.
 */
#include "analysis/check/check_messages.h"

#include <string>

#include "analysis/check/check_tables.h"
#include "model/messages.h"
#include "platform/strings.h"

namespace check {

int Report(int id, int kind, int number, int level, std::initializer_list<int32_t> args) {
  FormatArg list[4] = {FormatArg(0), FormatArg(0), FormatArg(0), FormatArg(0)};
  // n counts the arguments really given; a fifth and later ones are dropped.
  int n = 0;
  for (int32_t a : args)
    if (n < 4) list[n++] = FormatArg(a);
  const std::string text = FormatTextArgs(LoadResString(id), list, n);
  return AddCheckMessage(text, static_cast<int16_t>(kind), static_cast<int16_t>(number), static_cast<int16_t>(level));
}

void ReportRecordFault(const RecordFault& fault) {
  FormatArg list[8] = {FormatArg(0), FormatArg(0), FormatArg(0), FormatArg(0),
                       FormatArg(0), FormatArg(0), FormatArg(0), FormatArg(0)};
  int n = 0;
  // A record's own name, even an empty one, else the text of nameId.
  const bool named = fault.named || !fault.name.empty();
  const std::string name = named ? fault.name : fault.nameId != 0 ? LoadResString(fault.nameId) : std::string();
  // The name takes the first place and the integers follow, so with a name only seven of them fit.
  if (named || fault.nameId != 0) list[n++] = FormatArg(name);
  for (int32_t a : fault.args)
    if (n < 8) list[n++] = FormatArg(a);
  AddCheckMessage(FormatTextArgs(LoadResString(fault.id), list, n), static_cast<int16_t>(fault.kind),
                  static_cast<int16_t>(fault.number), static_cast<int16_t>(fault.level));
}

// half1 and half2 hold 1-based numbers, 0 for none, so the span with index 7 is looked up as 8. A
// half that no user span lists is returned unchanged.
int UserSpanOf(int span) {
  if (!IsGeneratedSpan(span)) return span;
  for (int s = 0; s < UserSpans(); ++s)
    if (Span(s).half1 == span + 1 || Span(s).half2 == span + 1) return s;
  return span;
}

}  // namespace check
