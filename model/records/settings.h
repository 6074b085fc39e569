// Drawing and report settings stored in the project file. Their meaning
// belongs to the drawings and the report; the building document keeps their
// compiled-in defaults and the project file saves them.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct DrawingPageSettingsRecord {
  int16_t marginTop;       // minimum margins, mm
  int16_t marginBottom;
  int16_t marginLeft;
  int16_t marginRight;
  int16_t innerSpacing;    // 1..500
  int16_t outerSpacing;    // 1..500
  int16_t reserved12;
  int16_t titlePosition;   // "assente", "quadro sup/sin", ... "banda sup"
  int16_t titleBoxSize;    // 0 "A4 (max 1/8 fg)", 1 "A4 (max 1/4 fg)"
  int16_t titleBandSize;   // 0..4 for 2, 4, 6, 8, 10 cm
  uint8_t framed;
  uint8_t centred;
  uint8_t newPagePerKind;
  uint8_t pad23;
};

struct ReportPageSettingsRecord {
  int16_t fontIndex;
  int16_t baseSize;
  int16_t marginLeft;      // mm
  int16_t marginRight;
  int16_t marginTop;
  int16_t marginBottom;
  uint8_t reserved12[8];
  uint8_t orientation;
  uint8_t tableMode;
  uint8_t pad22[2];
};

enum { kDrawingKindRows = 16, kDrawingOptionWords = 36 };

// One row of 36 16-bit options per DrawingKind (12 used).
struct DrawingOptionsTableRecord {
  int16_t row[kDrawingKindRows][kDrawingOptionWords];
};
#pragma pack(pop)

static_assert(sizeof(DrawingPageSettingsRecord) == 24, "DrawingPageSettings is 24 bytes");
static_assert(offsetof(DrawingPageSettingsRecord, titlePosition) == 14, "layout");
static_assert(offsetof(DrawingPageSettingsRecord, framed) == 20, "layout");
static_assert(sizeof(ReportPageSettingsRecord) == 24, "ReportPageSettings is 24 bytes");
static_assert(offsetof(ReportPageSettingsRecord, orientation) == 20, "layout");
static_assert(sizeof(DrawingOptionsTableRecord) == 1152, "DrawingOptionsTable is 16 x 72 bytes");

extern DrawingPageSettingsRecord DrawingPageSettings;
extern ReportPageSettingsRecord ReportPageSettings;
extern DrawingOptionsTableRecord DrawingOptionsTable;

extern const DrawingPageSettingsRecord kDefaultDrawingPageSettings;
extern const ReportPageSettingsRecord kDefaultReportPageSettings;
extern const DrawingOptionsTableRecord kDefaultDrawingOptionsTable;
