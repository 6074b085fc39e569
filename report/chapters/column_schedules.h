// The rows of the column and wall schedules that the tables compute
// themselves: the cells of one bar run with its bar groups, the stirrups of a
// storey from its two stirrup records, and the areas and stirrups of a
// column at a level. Lengths in mm unless said; the texts are Windows-1252.
#pragma once

#include <string>
#include <vector>

struct ColumnBarRun;
struct ColumnStirrupRecord;

// One bar group of a run as laid out: its bars and the length of one bar.
struct ColumnBarPiece {
  int bars = 0;
  int length = 0;
};

// The cells Ferri, Lembo, the blank one, dalla zona, alla zona, Lf1 to Lf3,
// Ltot and Peso of a run whose bar groups are `pieces` (those with bars, in
// layout order), and the run's weight (kg, in double arithmetic).
// `storeyLevels` holds the bottom level of every storey of the stack: a zone
// number outside the stack, or a face number below 0, leaves its cell blank.
struct ColumnRunRow {
  std::vector<std::string> cells;
  double weight = 0;
};
ColumnRunRow ColumnRunCells(const ColumnBarRun& run, const std::vector<ColumnBarPiece>& pieces,
                            const std::vector<int>& storeyLevels);

// The elevations of a storey (mm): its foot and top, the two framing
// elevations at its foot (the tops of what frames in there) and the two at
// its top (the soffits).
struct ColumnStoreyElevations {
  int foot = 0, top = 0;
  int footFraming[2] = {};
  int topFraming[2] = {};
};

// The three stirrup stretches of a storey in cm: the lower end zone L1, the
// upper end zone L2 (each the framing depth beyond the clear storey plus the
// end-zone length `endZone`, cm) and the middle L3.
struct ColumnStirrupStretches {
  int lower = 0, upper = 0, middle = 0;
};
ColumnStirrupStretches StoreyStirrupStretches(const ColumnStoreyElevations& e, int endZone);

// The section a storey's stirrups are bent round: sides B and H, shape (3
// circular), cover to the bar surfaces, and whether the storey is a wall.
struct ColumnStirrupSection {
  int b = 0, h = 0, shape = 0, cover = 0;
  bool wall = false;
};

// The 14 cells from Lst to Peso of a storey whose end zones carry `end` and
// whose middle carries `middle`, and the storey's weight (kg). A storey the
// stirrup design could not cover (`doNotFit`), or one of whose records has a
// spacing of 0 or less, has 14 blank cells and no weight. `hook` is the gs
// of the stirrup steel.
struct ColumnStoreyStirrups {
  std::vector<std::string> cells;
  double weight = 0;
};
ColumnStoreyStirrups StoreyStirrupCells(const ColumnStirrupRecord& end, const ColumnStirrupRecord& middle,
                                        const ColumnStoreyElevations& e, const ColumnStirrupSection& section,
                                        double hook, bool doNotFit);

// What the steel-area row of a column reads: the bar areas of the four faces
// of the head and of the foot zone (mm2), the area of the column's section
// type (cm2, 0 when the type is missing), the foot zone's flags (1 the bars
// do not fit, 2 the stirrups do not fit), the two stirrup records (null when
// the stack has none) and the storey's elevations.
struct ColumnAreaInput {
  int head[4] = {}, foot[4] = {};
  double sectionArea = 0;
  int flags = 0;
  const ColumnStirrupRecord* end = nullptr;
  const ColumnStirrupRecord* middle = nullptr;
  ColumnStoreyElevations elevations;
};
// The 13 cells from the head's Ades to the last Lz.
std::vector<std::string> ColumnAreaCells(const ColumnAreaInput& in);
