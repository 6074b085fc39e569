/*
 * Stands in for dialogs in a batch run: texts go to standard error, apart from results on standard
 * output, and questions are answered at once without waiting.
 */
#include "tools/pelsar-batch/console_ui.h"

#include <cstdio>

#include "platform/text.h"

int ConsoleUserInterface::MessageBox(const std::string& text, const std::string& caption, MessageIcon,
                                     MessageButtons buttons) {
  std::fprintf(stderr, "[%s] %s\n", Cp1252ToUtf8(caption).c_str(), Cp1252ToUtf8(text).c_str());
  return buttons == ButtonsYesNo || buttons == ButtonsYesNoCancel ? AnswerYes : AnswerOk;
}

void ConsoleUserInterface::StatusBoxShow(const std::string& caption) {
  open_ = true;
  // `quiet` mutes just the caption; the box still counts as open.
  if (!quiet) std::fprintf(stderr, "%s\n", Cp1252ToUtf8(caption).c_str());
}
