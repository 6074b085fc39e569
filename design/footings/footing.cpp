/*
 * Turns a footing type, the section of the column above and the stored bar records into the
 * working data of one footing at a time. BuildFooting comes first: it moves to a column line,
 * clears the former results and marks the shapes stale. LayoutBars then bends one polyline per bar
 * record, and SumBarAreas gathers the steel areas that the checks read. SelectNext and
 * SelectPrevious walk the column lines through Flux until one has a footing. Sizes and counts come
 * from a file, so products and sums are formed in 64 bits and saturated.
 */
#include "design/footings/footing.h"

#include <algorithm>

#include "design/base/design_base.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"

cGeoPln* GeoPln = nullptr;

const char* const FootingBarKindNames[4] = {"aperto/pri.", "chiuso/pri.", "aperto/sec.", "chiuso/sec."};

namespace {
// Past this count EnsureBarCapacity gives up before asking for memory.
constexpr int kMaxFootingShapes = 1 << 20;
}

cGeoPln::cGeoPln() {
  barShapes.assign(64, FootingBarShape());
  barShapeCapacity = 64;
}

// `valid`, `barsStale`, `columnLine` and the bar shapes lie outside this block and survive it;
// BuildFooting sets the first three itself.
void cGeoPln::ZeroBlock() {
  level = footingType = height = punchingPerimeter = punchingArea = cover = 0;
  openBarDiameter = closedBarDiameter = columnSection = columnWidth = columnDepth = 0;
  for (FootingSideRecord& s : sides) s = FootingSideRecord();
  for (FootingLimitStateRecord& l : limitStates) l = FootingLimitStateRecord();
  flags = checkFlags = checked = 0;
}

bool cGeoPln::BuildFooting(int line) {
  if (line < 0 || line >= std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())) return false;
  const ColumnLineRecord& cl = ColumnLineTable[line];
  baseLevel = cl.lf;
  // Once the footings are designed, building the current line again must not pass this point:
  // ZeroBlock would wipe the under-sizing bits in `flags` and the check results.
  if (line == columnLine && cl.plinto != 0 && ProjectStateFlags.flag[FlagFootingsDesigned]) return valid != 0;
  columnLine = static_cast<int16_t>(line);
  const FootingTypeRecord* type = nullptr;
  // `plinto` counts from 1 and 0 means no footing. A number outside the table is treated the same
  // way: `type` stays null and the height becomes 0.
  if (cl.plinto >= 1 && cl.plinto <= Dimensions.ntpln && cl.plinto <= FootingTypeTable.Capacity())
    type = &FootingTypeTable[cl.plinto - 1];
  const int H = type ? type->ht : 0;
  // Cleared before the height is tested, so that a line without a footing does not keep the sizes
  // of the previous one.
  ZeroBlock();
  if (H == 0) {
    valid = 0;
    return false;
  }
  valid = 1;
  barsStale = 1;
  handEdited = 0;
  Flux.footingBar = 1;
  level = cl.lf;
  footingType = cl.plinto;
  // The column resting on the footing belongs to the level above its base: with lf 0 its section
  // is read at level 1.
  const int columnLevel = cl.lf + 1;
  const ColumnRecord* column =
      columnLevel >= 0 && columnLevel < LevelColumnTable.Levels() && line < LevelColumnTable.RowCapacity()
          ? &LevelColumnTable.At(columnLevel, line)
          : nullptr;
  columnSection = column ? column->sezione : 0;
  height = H;
  cover = ColumnSpecTable.bars.Capacity() > 0 ? ColumnSpecTable.bars[0].cf : 0;
  int cB = 100, cH = 100;
  if (const SectionTypeRecord* section = ColumnSectionType(columnSection)) {
    cB = section->b;
    cH = section->h;
  }
  columnWidth = cB;
  columnDepth = cH;
  const int B1 = type->b1, B2 = type->b2;
  // Sides 0 and 1 are the primary direction, 2 and 3 the secondary, with width and length
  // exchanged. For B2 = 2000 and a column depth of 400, the primary projection is (2000 - 400) / 2
  // = 800 mm.
  for (int s = 0; s < 4; ++s) {
    FootingSideRecord& r = sides[s];
    const bool primary = s < 2;
    r.width = primary ? B1 : B2;
    r.height = H;
    r.length = primary ? B2 : B1;
    // Built while a project's stored results are read, before its sizes are
    // held: the difference in 64 bits, saturated.
    r.projection = SaturateToInt(primary ? (static_cast<int64_t>(B2) - cH) / 2 : (static_cast<int64_t>(B1) - cB) / 2);
  }
  // The sizes come from the file: the products in 64 bits, saturated.
  const int G = TruncateToInt(std::min(B1 * 0.1, cB * 0.1 + H / 10));
  // Each side of the punching outline, in cm, is the column size plus the pad height, at most the
  // footing size. With B1 = 1500, B2 = 2000, a 300 by 400 column and H = 500: G = min(150, 30 +
  // 50) = 80 and K = min(200, 40 + 50) = 90, so the perimeter is 340 cm and the area 7200 cm2.
  const int K = TruncateToInt(std::min(B2 * 0.1, cH * 0.1 + H / 10));
  punchingPerimeter = SaturateToInt(2 * static_cast<int64_t>(G) + 2 * static_cast<int64_t>(K));
  punchingArea = SaturateToInt(static_cast<int64_t>(G) * K);
  return true;
}

void cGeoPln::SumBarAreas() {
  for (FootingSideRecord& s : sides) s.maxBarDiameter = s.bottomSteelArea = s.topSteelArea = 0;
  if (columnLine < 0 || columnLine >= FootingReinfTable.Count()) return;
  const FootingReinfRecord& r = FootingReinfTable[columnLine];
  const FootingBarRecord* bars = FootingBars(r);
  for (int i = 0; bars && i < r.barCount; ++i) {
    const FootingBarRecord& b = bars[i];
    // Bit 1 of the kind selects the pair of sides, and both sides of the direction receive the
    // full area. A bar of kind 3 adds to the bottom and top areas of sides 2 and 3.
    const int first = (b.barKind & 2) ? 2 : 0;
    const int64_t area = static_cast<int64_t>(BarArea(b.diameter)) * b.count;
    for (int s = first; s < first + 2; ++s) {
      sides[s].bottomSteelArea = SaturateToInt(sides[s].bottomSteelArea + area);
      if (b.barKind & 1) sides[s].topSteelArea = SaturateToInt(sides[s].topSteelArea + area);
      sides[s].maxBarDiameter = std::max<int>(sides[s].maxBarDiameter, b.diameter);
    }
  }
}

bool cGeoPln::EnsureBarCapacity(int n) {
  if (barShapeCapacity >= n) return true;
  // The old shapes are dropped before the new size is tried, so a failure leaves an empty vector
  // with capacity 0. Contents are not carried over; LayoutBars fills every shape it counts.
  barShapes.clear();
  barShapeCapacity = 0;
  if (n > kMaxFootingShapes) return false;
  try {
    barShapes.assign(static_cast<size_t>(n), FootingBarShape());
  } catch (const std::exception&) {
    barShapes.clear();
    return false;
  }
  barShapeCapacity = n;
  return true;
}

bool cGeoPln::LayoutBars() {
  if (!barsStale) return barShapeCount > 0;
  // The failing returns leave `barsStale` set, so a later call tries again.
  if (columnLine < 0 || columnLine >= FootingReinfTable.Count()) return false;
  const FootingReinfRecord& r = FootingReinfTable[columnLine];
  const int n = r.barCount;
  if (n <= 0 || !FootingBars(r)) return false;
  barShapeCount = static_cast<int16_t>(n);
  if (!EnsureBarCapacity(n)) {
    barShapeCount = 0;
    return false;
  }
  for (int i = 0; i < n; ++i) {
    barShapes[static_cast<size_t>(i)] = FootingBarShape();
    // LayoutBar finds its record through this index; at the default -1 it would return without a
    // shape.
    barShapes[static_cast<size_t>(i)].bar = i;
    LayoutBar(barShapes[static_cast<size_t>(i)]);
  }
  barsStale = 0;
  checked = 0;
  return true;
}

// Example: cover 40, diameter 20, length 2000, height 500, la 10, gl 5, primary. Then a0 = 50, h =
// 1900, v = 400. An open bar needs 1900 + 400 = 2300; the remaining 400 makes two legs of 200 and
// the shape is open. A closed bar needs 2300 + 800 + 1900 = 5000: legs of 400, top branches of
// 1050 that overlap by 200, and hooks of 100.
void cGeoPln::LayoutBar(FootingBarShape& shape) {
  if (columnLine < 0 || columnLine >= FootingReinfTable.Count()) return;
  const FootingReinfRecord& r = FootingReinfTable[columnLine];
  const FootingBarRecord* bars = FootingBars(r);
  if (!bars || shape.bar < 0 || shape.bar >= r.barCount) return;
  const FootingBarRecord& bar = bars[shape.bar];
  const BarTypeRecord& steel = ColumnBarSteel(0);
  const int kind = bar.barKind & 3;
  const bool secondary = (kind & 2) != 0, closed = (kind & 1) != 0;
  const int phi = bar.diameter;
  const int a0 = cover + phi / 2;
  const int L = sides[kind].length;
  const int h = L - 2 * a0;
  const int v = height - 2 * a0 - (secondary ? 20 : 0);
  // The cutting length in 64 bits, saturated: the sizes and the anchorage
  // come from the file.
  int64_t raw = static_cast<int64_t>(h) + 2 * static_cast<int64_t>(steel.la) * phi;
  if (closed) raw += 2 * static_cast<int64_t>(v) + h;
  // At least 1, since a resolution of 0 would otherwise divide by zero below.
  const int step = std::max(1, static_cast<int>(ProjectParameters.shearResolution) * 10);
  // Rounds up to a multiple of the step; the raw - 1 keeps exact multiples as they are. With a
  // step of 50, 2300 stays 2300 and 2310 becomes 2350.
  shape.length = raw > 0 ? SaturateToInt(step * ((raw - 1) / step + 1)) : 0;
  int rest = shape.length - h;
  const int leg = std::min(rest / 2, v);
  rest -= 2 * leg;
  const int hk = steel.gl * phi;
  TPoint* P = shape.vertices;
  for (int i = 0; i < 8; ++i) P[i] = TPoint{0, 0};
  // Primary bars in (along, up) coordinates; secondary ones with the axes
  // exchanged and the along coordinate running from h to 0.
  auto at = [&](int along, int up) { return secondary ? TPoint{up, h - along} : TPoint{along, up}; };
  P[2] = at(0, -leg);
  P[3] = at(0, 0);
  P[4] = at(h, 0);
  P[5] = at(h, -leg);
  if (rest <= 0) {
    shape.shape = 2;
    shape.vertexCount = 4;
    return;
  }
  const int top = std::min(h, rest / 2 - hk);
  rest -= 2 * top;
  // Without hooks the polyline ends at P[1] and P[6], which are set off by a0 from the level of
  // the leg ends; P[0] and P[7] stay unused.
  if (hk == 0) {
    P[1] = at(top, a0 - leg);
    P[6] = at(h - top, a0 - leg);
    shape.shape = 1;
    shape.vertexCount = 6;
  } else {
    P[1] = at(top, -leg);
    P[6] = at(h - top, -leg);
    P[0] = at(top, -leg + rest / 2);
    P[7] = at(h - top, -leg + rest / 2);
    shape.shape = 0;
    shape.vertexCount = 8;
  }
}

bool cGeoPln::SelectNext() {
  const int n = std::min<int>(Dimensions.nc, ColumnLineTable.Capacity());
  for (int i = 0; i < n; ++i) {
    int a = columnLine + 2;
    if (a > n) a -= n;
    if (Flux.SelectFooting(a)) return true;
    // Without this step the loop would offer the same number again on every turn.
    if (columnLine != a - 1) columnLine = static_cast<int16_t>(a - 1);  // a line outside the table
  }
  return false;
}

bool cGeoPln::SelectPrevious() {
  const int n = std::min<int>(Dimensions.nc, ColumnLineTable.Capacity());
  for (int i = 0; i < n; ++i) {
    // The 0-based current line is already the 1-based number of the one before it: 4 asks for
    // number 4, which is index 3. From the first line, or from none, the walk starts at the last.
    const int a = columnLine >= 1 && columnLine <= n ? columnLine : n;
    if (Flux.SelectFooting(a)) return true;
    if (columnLine != a - 1) columnLine = static_cast<int16_t>(a - 1);
  }
  return false;
}
