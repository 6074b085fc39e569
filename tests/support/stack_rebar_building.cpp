/*
 * Turns a grid building into one with known column reinforcement. The geometry and section edits
 * come first, because CheckData then works on them; only with its success and a GeoPil in place
 * are bars, stirrups and drawing options filled in. The setters can be called again afterwards to
 * change one line or storey.
 */
#include "tests/support/stack_rebar_building.h"

#include "design/columns/column_stack.h"
#include "drawing/core/drawing_types.h"
#include "model/layers.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "tests/support/column_runs.h"
#include "tests/support/grid_building.h"

bool MakeStackRebarBuilding(int storeys, int nx, int ny, int storeyHeight) {
  MakeGridBuilding(nx, ny, storeys);
  for (int l = 1; l < Dimensions.nl; ++l) LevelTable[l].hp = storeyHeight;
  ProjectParameters.seismicZone = 0;
  // No footings; the foundation beams lowered so that their tops stand at
  // the first storey's foot.
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 0;
  for (int span = 0; span < Dimensions.nb; ++span) {
    SpanRecord& beam = LevelSpanTable.At(0, span);
    const int type = beam.sezione;
    // Section numbers are 1-based; a number outside the table gives depth 0 instead of a read out
    // of bounds. A 500 deep beam is moved by -500 at both ends.
    const int16_t depth = type >= 1 && type <= BeamSectionTable.Capacity() ? BeamSectionTable[type - 1].h : 0;
    beam.dvi = beam.dvj = static_cast<int16_t>(-depth);
  }
  // Columns sharing a section write the same entry again with the same values, so repeats do no
  // harm.
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int line = 0; line < Dimensions.nc; ++line) {
      const int type = LevelColumnTable.At(l, line).sezione;
      if (type >= 1 && type <= ColumnSectionTable.Capacity()) {
        ColumnSectionTable[type - 1].b = 400;
        ColumnSectionTable[type - 1].h = 400;
      }
    }
  for (int l = 0; l < ColumnSpecTable.bars.Capacity(); ++l) {
    ColumnSpecTable.bars[l].cf = 30;
    const int ts = ColumnSpecTable.bars[l].ts;
    if (ts >= 1 && ts <= BarTypeTable.Capacity()) BarTypeTable[ts - 1].gs = 10;
  }
  if (!Analysis().CheckData() || !GeoPil) return false;
  ProjectStateFlags.flag[FlagModel] = 1;  // saved with the model, reopened with the frame geometry
  for (int line = 1; line <= Dimensions.nc; ++line) {
    // Each storey has two stirrup zones, so the last zone is 2 * storeys: 6 for three storeys.
    SetStackRuns(line, {ColumnRunOf(2, 16, 0, 1, 2 * storeys, 1), ColumnRunOf(2, 16, 1, 1, 2 * storeys, 1)});
    for (int s = 0; s < storeys; ++s) SetStoreyStirrups(line, s, StirrupOf(2, 2, 8, 10), StirrupOf(2, 2, 8, 10));
  }
  SetStackDrawingOptions();
  return true;
}

// The run count is stored only after the runs are copied, and a failed growth returns before
// either. An existing GeoPil is marked so that its layout counts as pending for the new bars.
void SetStackRuns(int line, std::initializer_list<ColumnBarRun> runs) {
  ColumnReinfRecord& r = ColumnReinfTable[line - 1];
  if (!GrowColumnRuns(r, static_cast<int>(runs.size()))) return;
  int i = 0;
  for (const ColumnBarRun& run : runs) ColumnRuns(r)[i++] = run;
  r.runCount = static_cast<int16_t>(runs.size());
  if (GeoPil) GeoPil->layoutPending = 1;
}

// The record starts zeroed, so fields without an argument stay 0.
ColumnStirrupRecord StirrupOf(int legs1, int legs2, int diameter, int spacing, int length) {
  ColumnStirrupRecord s{};
  s.legsMain = static_cast<int16_t>(legs1);
  s.legsSecondary = static_cast<int16_t>(legs2);
  s.diameter = static_cast<int16_t>(diameter);
  s.spacing = static_cast<int16_t>(spacing);
  s.length = static_cast<int16_t>(length);
  return s;
}

void SetStoreyStirrups(int line, int storey, ColumnStirrupRecord end, ColumnStirrupRecord middle) {
  ColumnReinfRecord& r = ColumnReinfTable[line - 1];
  // Storey 2 writes records 4 and 5 and so needs six; existing room is kept, and a failed
  // reservation writes nothing.
  if (r.zoneCount < 2 * storey + 2 && !ReserveColumnStirrups(r, 2 * storey + 2)) return;
  ColumnStirrups(r)[2 * storey] = end;
  ColumnStirrups(r)[2 * storey + 1] = middle;
}

void SetStackDrawingOptions() {
  int16_t* row = DrawingOptionsTable.row[DrawingStackReinf];
  row[0] = 50;
  row[1] = 40;
  row[2] = 30;
  row[3] = 30;
  row[8] = 0;
  row[13] = 40;
  row[17] = 0;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(row);
  // Bytes 48 to 65 are elements 24 to 32 of the row, clear of the values set above. Byte 63 lies
  // in that range, so it is cleared after the loop.
  for (int b = 48; b <= 65; ++b) bytes[b] = 1;
  bytes[63] = 0;
  DrawingPageSettings.innerSpacing = 10;
}
