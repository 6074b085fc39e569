// The sizes that the drawing options window ("Opzioni di disegno",
// views/drawing_options_window.h) edits in DrawingOptionsTable, in one
// table: the window takes the limits of its seven fields from it, and the
// readers of the project files hold the values a file brings to the same
// limits and say which they held (HoldRecordFieldRanges,
// model/records/field_ranges.h). A damaged file's text height of -32,738
// drew a chart 617,075 units wide beside its page.
//
// The rows of the kinds the window has captions for are held; the four rows
// after them belong to no drawing and stay as read. No 0 is taken here: the
// program writes none (every row of a drawing has its defaults).
#pragma once

#include <string>

#include "model/records/field_ranges.h"

// The window's two groups of fields.
inline constexpr const char* kDrawingTextGroup = "Caratteri [mm/10]";
inline constexpr const char* kDrawingStepGroup = "Risoluzioni [mm]";

// One field of the window: its control, the option word it edits, its
// range as typed (tenths of a millimetre for the text heights, millimetres
// for the grid, snap and pick steps), its group and the caption of its
// switch (null for the three text classes, whose captions are the kind's).
struct DrawingSizeField {
  const char* control;
  int word;
  FieldRange range;
  const char* group;
  const char* caption;
};

inline constexpr DrawingSizeField kDrawingSizeFields[7] = {
    {"EditFoT", 0, {20, 150, 1, false, 0, false}, kDrawingTextGroup, "Titolo"},
    {"EditFo0", 1, {20, 120, 1, false, 0, false}, kDrawingTextGroup, nullptr},
    {"EditFo1", 2, {10, 90, 1, false, 0, false}, kDrawingTextGroup, nullptr},
    {"EditFo2", 3, {10, 60, 1, false, 0, false}, kDrawingTextGroup, nullptr},
    {"EditGr", 11, {100, 5000, 1, false, 0, false}, kDrawingStepGroup, "Griglia"},
    {"EditSn", 12, {1, 500, 1, false, 0, false}, kDrawingStepGroup, "Snap"},
    {"EditPu", 13, {1, 500, 1, false, 0, false}, kDrawingStepGroup, "Puntamento"},
};
inline constexpr int kDrawingSizeFieldCount = 7;

// The kinds of drawing the window has captions for (DrawingKind 0 to 11).
inline constexpr int kDrawingOptionKinds = 12;

// The captions of a kind in the window (ASCII, so that the window and the
// messages take them as they are): its title, the name
// the messages give it, and the captions of the three text classes after the
// title ("" for a class the kind does not have, or for the 3D picture, which
// keeps the captions shown before it).
struct DrawingOptionCaptions {
  const char* title;
  const char* name;
  const char* text[3];
};
const DrawingOptionCaptions& DrawingOptionCaptionsOf(int kind);

// The name of a field of a kind in the messages: its group in the window and
// its caption ("Caratteri [mm/10] Assi", "Risoluzioni [mm] Griglia"); a text
// class without a caption by its place in the group.
std::string DrawingSizeFieldName(int kind, int field);
