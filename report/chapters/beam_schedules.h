// The rows of the beam schedules that the tables compute themselves: the
// stirrups of a span from its three stirrup zones and its section, and the
// cells of one group of longitudinal bars.
#pragma once

#include <string>
#include <vector>

struct BeamStirrupZone;
struct BeamBarRun;

// The section terms a span's stirrups read (mm); shapes 1 and 2 are the T
// sections with flanges.
struct BeamStirrupSection {
  int shape = 0, b = 0, h = 0, b1 = 0, h1 = 0, b2 = 0, h2 = 0;
};

// The 18 cells from the left diameter to the span's weight, and the weight
// (kg). A span with a zone spacing of 0 or less has 18 blank cells and no
// weight. A zone with fewer than two legs has no closed stirrup (and no
// width); its ties count as for any zone.
struct BeamSpanStirrups {
  std::vector<std::string> cells;
  double weight = 0;
};
BeamSpanStirrups SpanStirrupCells(const BeamStirrupZone zones[3], const BeamStirrupSection& section, int cover,
                                  double hook);

// The weight (kg) of `count` bars of `length` mm and diameter `diameter`, in
// double arithmetic.
double BarGroupWeight(int diameter, int count, int length);

// The Ferri, Tipo, dalla zona, alla zona and Lfe cells of a bar group; a
// stored face or zone number outside its range leaves its cell blank.
std::vector<std::string> BarGroupCells(const BeamBarRun& run, int count, int length);

// The As, Ap, Ai, Staffe and Lz cells of a beam zone whose top, web and
// bottom faces hold `areas` (mm2) and whose stirrups are `stirrups` (null
// when the line's table has none for the zone: the last two cells blank).
std::vector<std::string> BeamZoneAreaCells(const int areas[3], const BeamStirrupZone* stirrups);
