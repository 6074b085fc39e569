/*
 * Holds the current page, report and drawing-option settings as writable globals, beside constant
 * records with their default values. The globals start all zero, so the defaults count only once
 * something copies them in. The two page defaults are plain positional initialisers, while the
 * option table is assembled from one row per drawing kind by a function called during static
 * initialisation.
 */
#include "model/records/settings.h"

#include <cstring>

DrawingPageSettingsRecord DrawingPageSettings;
ReportPageSettingsRecord ReportPageSettings;
DrawingOptionsTableRecord DrawingOptionsTable;

// The values follow the member order of the record, so a member added or moved there shifts their
// meaning. Here inner spacing is 200, outer spacing 10 and, of the flags, only centred is set.
const DrawingPageSettingsRecord kDefaultDrawingPageSettings = {15, 15, 5, 5, 200, 10, 0, 0, 0, 0, 0, 1, 0, 0};

const ReportPageSettingsRecord kDefaultReportPageSettings = {0, 9, 15, 15, 20, 25, {0}, 1, 0, {0, 0}};

namespace {

// Rows of the drawing kinds 0..11; rows 12..15 stay zero. A word 257 holds
// the two bytes 1,1 and 256 the bytes 0,1.
const int16_t kPlan[36] = {50, 30, 30, 30, 6, 4, 1, 10, 0, 0, 0, 1000, 50, 200, 0, 1, 0, 0,
                           100, 0, 0, 0, 0, 0, 256, 257, 257, 257, 257, 256, 256, 257, 256, 0, 0, 0};
const int16_t kFrame[36] = {50, 45, 35, 30, 6, 4, 1, 10, 0, 0, 0, 500, 100, 100, 0, 1, 0, 0,
                            100, 0, 0, 0, 0, 0, 256, 257, 1, 257, 257, 257, 257, 1, 256, 0, 0, 0};
const int16_t kPicture[36] = {50, 40, 30, 30, 6, 4, 1, 10, 0, 0, 0, 500, 1, 1, 0, 1, 0, 0,
                              100, 0, 0, 0, 0, 0, 256, 257, 1, 257, 257, 257, 257, 1, 256, 0, 0, 0};
const int16_t kBeam[36] = {50, 40, 30, 25, 6, 4, 1, 10, 0, 0, 0, 500, 10, 100, 0, 1, 0, 0,
                           100, 0, 0, 0, 0, 0, 256, 257, 1, 257, 257, 257, 257, 1, 256, 0, 0, 0};
const int16_t kColumn[36] = {50, 40, 30, 25, 6, 4, 1, 10, 0, 0, 0, 500, 10, 100, 1, 1, 0, 0,
                             100, 0, 0, 0, 0, 0, 257, 257, 1, 257, 257, 257, 257, 1, 256, 0, 0, 0};
const int16_t kStack[36] = {50, 40, 30, 25, 6, 4, 1, 10, 0, 0, 0, 500, 10, 100, 1, 1, 0, 0,
                            100, 0, 0, 0, 0, 0, 257, 257, 1, 257, 257, 257, 257, 257, 257, 0, 0, 0};
const int16_t kFooting[36] = {50, 40, 30, 30, 6, 4, 1, 10, 0, 0, 0, 500, 10, 50, 0, 1, 0, 0,
                              100, 0, 0, 0, 0, 0, 256, 257, 1, 257, 257, 257, 257, 1, 256, 0, 0, 0};
const int16_t kRaft[36] = {50, 30, 20, 20, 6, 4, 1, 10, 0, 0, 0, 500, 10, 50, 0, 1, 0, 0,
                           100, 0, 0, 0, 0, 0, 257, 257, 1, 257, 257, 257, 257, 1, 256, 0, 0, 0};
const int16_t kBeamDiagrams[36] = {50, 40, 30, 35, 6, 4, 1, 10, 0, 0, 0, 500, 10, 100, 0, 4, 0, 0,
                                   100, 0, 0, 0, 0, 0, 257, 257, 1, 257, 257, 257, 257, 1, 256, 0, 0, 0};
const int16_t kColumnDiagrams[36] = {50, 40, 30, 35, 6, 4, 1, 10, 0, 0, 0, 500, 10, 100, 1, 4, 0, 0,
                                     100, 0, 0, 0, 0, 0, 257, 257, 1, 257, 257, 257, 257, 1, 256, 0, 0, 0};

DrawingOptionsTableRecord MakeDefaultDrawingOptions() {
  DrawingOptionsTableRecord t;
  std::memset(&t, 0, sizeof t);
  // The position in this list is the drawing kind. Kinds 2 and 3 share kPicture, and kinds 1 and 9
  // share kFrame, so editing either array changes two rows.
  const int16_t* rows[12] = {kPlan, kFrame, kPicture, kPicture, kBeam, kColumn,
                             kStack, kFooting, kRaft, kFrame, kBeamDiagrams, kColumnDiagrams};
  // Each copy takes the 72 bytes of a destination row, so a source array must have the full 36
  // words.
  for (int k = 0; k < 12; ++k) std::memcpy(t.row[k], rows[k], sizeof t.row[k]);
  return t;
}

}  // namespace

// Filled by a call at start-up, so a static initialiser in another source file could still read it
// as zero.
const DrawingOptionsTableRecord kDefaultDrawingOptionsTable = MakeDefaultDrawingOptions();
