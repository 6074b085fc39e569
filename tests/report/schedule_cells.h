// What the schedule-row tests share: the cells of a row in UTF-8, and a
// fixture under which numbers are written with a decimal point.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fields.h"
#include "platform/text.h"

inline std::vector<std::string> CellsInUtf8(const std::vector<std::string>& cells) {
  std::vector<std::string> out;
  for (const std::string& c : cells) out.push_back(Cp1252ToUtf8(c));
  return out;
}

class DecimalPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DecimalSeparator;
    DecimalSeparator = '.';
  }
  void TearDown() override { DecimalSeparator = saved_; }

 private:
  char saved_ = '.';
};
