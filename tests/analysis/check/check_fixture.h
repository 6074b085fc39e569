// A fixture for the data check: a new building with the engine's layers
// installed, a recording user interface, and helpers that build small plans
// in code and read the messages of the model phase.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/records/column.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "tests/support/recording_ui.h"

class CheckFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // A plan of column lines at `points` (mm) and spans joining them (1-based
  // lines, stored as given, even when invalid), with `storeys` storeys of
  // 3 m above the foundation; no columns, beams or slabs.
  static void MakePlan(const std::vector<std::pair<int32_t, int32_t>>& points,
                       const std::vector<std::pair<int, int>>& spans, int storeys = 1);
  // Columns of `section` on line `line` (1-based) at levels from..to.
  static void Columns(int line, int from, int to, int16_t section = 2);
  // Beams of `section` on span `span` (1-based) at levels from..to.
  static void Beams(int span, int from, int to, int16_t section = 2);
  // Appends a slab zone over the lines given counter-clockwise, with a slab
  // field of type 1 at levels from..to; returns its number.
  static int Zone(std::initializer_list<int> lines, int from, int to);
  static SpanRecord& Beam(int level, int span);
  static ColumnRecord& Column(int level, int line);

  // Clears the model flag and runs the check.
  static bool Check();
  // The messages of the model phase, as text.
  static std::vector<std::string> Messages();
  // The text of message `id` formatted with `args`.
  static std::string Text(int id, std::initializer_list<int32_t> args = {});
  // How often that text is in the model phase's list.
  static int Count(int id, std::initializer_list<int32_t> args = {});
  // Whether any message of the list was made from text `id` (compared up to
  // its first placeholder).
  static bool Raised(int id);

  RecordingUserInterface ui;
};
