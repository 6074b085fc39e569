// The sizes of the drawing options ("Opzioni di disegno": the text heights,
// the grid, snap and pick steps) as a project file brings them: a value
// beyond the range of the options window is held to it on opening and said
// with the other values held, the drawing kind and the field named as the
// window shows them; the options the program writes open silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/core/drawing_types.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/drawing_sizes.h"
#include "model/records/field_ranges.h"
#include "model/records/settings.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/support/recording_ui.h"
#include "tests/support/reopen_building.h"
#include "tests/support/test_buildings.h"
#include "tests/support/test_folder.h"

namespace drawing_sizes_held_test {

namespace fs = std::filesystem;

class DrawingSizesHeld : public ReopenedBuildingTest {
 protected:
  DrawingSizesHeld() : ReopenedBuildingTest("pelsar-drawing-sizes-held") {}
  void TearDown() override {
    ReopenedBuildingTest::TearDown();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
  }
  // The boxes of the last opening that say values held (UTF-8).
  std::vector<std::string> HeldBoxes() const {
    const std::string heading = Cp1252ToUtf8(LoadResString(29380));
    std::vector<std::string> held;
    for (const std::string& t : Boxes())
      if (t.rfind(heading, 0) == 0) held.push_back(t);
    return held;
  }
};

// The capacity chart's tick text height of -32,738 (which drew the chart
// -617,075 units wide): held to the 10 the window takes at least, and said
// as the window names it.
TEST_F(DrawingSizesHeld, ATextHeightBelowZeroIsHeldToTheWindowsLeastAndSaid) {
  MakeFilledBuilding();
  DrawingOptionsTable.row[DrawingPushover][3] = -32738;
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_EQ(DrawingOptionsTable.row[DrawingPushover][3], 10);
  const std::vector<std::string> boxes = HeldBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], Cp1252ToUtf8(LoadResString(29380)) +
                          "\nOpzioni di disegno (Curve pushover), Caratteri [mm/10] Tacchettatura: -32738 -> 10");
  // Held, it saves as it reopens: silently.
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_TRUE(HeldBoxes().empty());
  EXPECT_EQ(DrawingOptionsTable.row[DrawingPushover][3], 10);
}

// Every size of every kind the window edits, one past each end of the
// window's range: held to that end, one line each in one box; the rest of
// the table (the switches, the font, the rows of no drawing) as it was.
// The defaults and the ends of the ranges themselves open silently and
// unchanged.
TEST_F(DrawingSizesHeld, EverySizeOfEveryKindIsHeldToTheWindowsRange) {
  for (const bool above : {false, true}) {
    SCOPED_TRACE(above ? "above" : "below");
    MakeFilledBuilding();
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_TRUE(HeldBoxes().empty());
    EXPECT_EQ(std::memcmp(&DrawingOptionsTable, &kDefaultDrawingOptionsTable, sizeof DrawingOptionsTable), 0);
    for (int kind = 0; kind < kDrawingOptionKinds; ++kind)
      for (const DrawingSizeField& f : kDrawingSizeFields)
        DrawingOptionsTable.row[kind][f.word] = static_cast<int16_t>(above ? f.range.max : f.range.min);
    const DrawingOptionsTableRecord ends = DrawingOptionsTable;
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_TRUE(HeldBoxes().empty());
    EXPECT_EQ(std::memcmp(&DrawingOptionsTable, &ends, sizeof ends), 0);
    // One past each end.
    DrawingOptionsTable.row[13][2] = -5;  // a row of no drawing: taken as read
    for (int kind = 0; kind < kDrawingOptionKinds; ++kind)
      for (const DrawingSizeField& f : kDrawingSizeFields)
        DrawingOptionsTable.row[kind][f.word] = static_cast<int16_t>(above ? f.range.max + 1 : f.range.min - 1);
    DrawingOptionsTableRecord expected = DrawingOptionsTable;
    for (int kind = 0; kind < kDrawingOptionKinds; ++kind)
      for (const DrawingSizeField& f : kDrawingSizeFields)
        expected.row[kind][f.word] = static_cast<int16_t>(above ? f.range.max : f.range.min);
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_EQ(std::memcmp(&DrawingOptionsTable, &expected, sizeof expected), 0);
    const std::vector<std::string> boxes = HeldBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::count(boxes[0].begin(), boxes[0].end(), '\n'), kDrawingOptionKinds * kDrawingSizeFieldCount);
    // The frame view's grid step, by its window's captions.
    const std::string grid = above ? "Opzioni di disegno (Telai), Risoluzioni [mm] Griglia: 5001 -> 5000"
                                   : "Opzioni di disegno (Telai), Risoluzioni [mm] Griglia: 99 -> 100";
    EXPECT_NE(boxes[0].find(grid), std::string::npos) << boxes[0];
    // The 3D picture, without captions of its text classes, by their places.
    EXPECT_NE(boxes[0].find("Opzioni di disegno (Solido), Caratteri [mm/10] 2: "), std::string::npos) << boxes[0];
  }
}

}  // namespace drawing_sizes_held_test
