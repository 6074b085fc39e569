// Runs part of a test under a given user-interface decimal separator and puts
// the previous one back at the end of the scope.
#pragma once

#include "model/fields.h"

class SeparatorScope {
 public:
  explicit SeparatorScope(char c) : old_(DecimalSeparator) { DecimalSeparator = c; }
  ~SeparatorScope() { DecimalSeparator = old_; }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;

 private:
  char old_;
};
