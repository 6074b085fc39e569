// The cross-sections, the stirrup schedule and the check diagrams of the
// beam reinforcement drawing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/bar_type.h"
#include "model/records/limit_state.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"
#include "platform/strings.h"
#include "rebardrawing/beams/beam_rebar_drawing.h"
#include "rebardrawing/beams/beam_rebar_style.h"

namespace beamsections {

using namespace beamrebar;

// Fewer than two legs (a damaged record) are drawn as two.
int Legs(const BeamStirrupZone& z) { return std::max<int>(z.legs, 2); }

// Every caller passes a part of the segment's length, so dirX and dirY have to be a unit direction
// for the point to land where it is meant. Both coordinates lose their fraction.
TPoint Along(const LineSegment& line, double distance) {
  return {TruncToInt32(line.start.x + distance * line.dirX), TruncToInt32(line.start.y + distance * line.dirY)};
}

// The width of 6 pads short values on the left with blanks: 25.6 becomes two blanks and "25.6".
std::string Fixed1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.1f", v);
  return text;
}

// The hook length, in diameters, of the stirrups of the line's level.
int32_t StirrupHook(const cGeoTrv& line) {
  // A level outside the table takes a hook of 10 diameters instead of indexing past the table's
  // end.
  if (line.level < 0 || line.level >= BeamSpecTable.bars.Capacity()) return 10;
  return StirrupHookOfSteel(BeamSpecTable.bars[line.level].ts);
}

}  // namespace beamsections

using namespace beamsections;
using namespace beamrebar;

// A negative index counts as 0. For n = 28 the letter is 65 + 2 = "C" and the suffix 28 / 26 = 1,
// so the name is "C1".
std::string cDisArmTrv::SectionLetter(int n) {
  if (n < 0) n = 0;
  char text[24];
  if (n < 26)
    std::snprintf(text, sizeof text, "%c", static_cast<char>(65 + n));
  else
    std::snprintf(text, sizeof text, "%c%d", static_cast<char>(65 + n % 26), n / 26);
  return text;
}

// The position of a mark in the returned list is its letter in DrawSections, and SectionLayout
// builds its widths and heights in the same order. A change in order or filtering here therefore
// moves letters, slots and row sizes together.
std::vector<BeamSectionMark> cDisArmTrv::Sections(const cGeoTrv& line) {
  std::vector<BeamSectionMark> marks;
  const BeamStirrupZone* z = StirrupZones(line);
  for (int s = 0; s < line.spanCount; ++s) {
    const BeamSpanRecord& span = line.spans[static_cast<size_t>(s)];
    // A span needs all three of its zones within zoneCount, because the code below reads 3s to 3s
    // + 2.
    if (span.excluded || 3 * s + 2 >= line.zoneCount) continue;
    const LineSegment& base = span.bottomLine;
    // Comparing left with centre and centre with right is enough to show that all three zones
    // agree. Without a stirrup table the result is false, and only the zone flag can reduce the
    // span to one section.
    const bool alike = z && z[3 * s].legs == z[3 * s + 1].legs && z[3 * s].diameter == z[3 * s + 1].diameter &&
                       z[3 * s].spacing == z[3 * s + 1].spacing && z[3 * s + 1].legs == z[3 * s + 2].legs &&
                       z[3 * s + 1].diameter == z[3 * s + 2].diameter && z[3 * s + 1].spacing == z[3 * s + 2].spacing;
    // Bit 0 of the left zone's flags also means one section for the span. It stands at midspan but
    // takes its stirrups from the left zone, 3s.
    if (alike || (line.zones[static_cast<size_t>(3 * s)].flags & 1)) {
      marks.push_back({s, 3 * s, Along(base, base.length / 2)});
      continue;
    }
    // The outer sections stand in the middle of their end zones, the right one measured back from
    // the span's end. With a base of 6000 and end zones of 1200 the three points lie at 600, 3000
    // and 5400.
    marks.push_back({s, 3 * s, Along(base, line.zones[static_cast<size_t>(3 * s)].length / 2.0)});
    marks.push_back({s, 3 * s + 1, Along(base, base.length / 2)});
    marks.push_back({s, 3 * s + 2, Along(base, base.length - line.zones[static_cast<size_t>(3 * s + 2)].length / 2.0)});
  }
  return marks;
}

// Chooses the number of rows from the height between sectionAreaY and scheduleBottomY, so both
// must be set before the call. Besides returning the sizes it stores sectionsPerRow, which
// DrawSections uses to break its rows.
cDisArmTrv::SectionRows cDisArmTrv::SectionLayout() {
  SectionRows rows;
  const cGeoTrv* line = BeamLineGeometry;
  if (!line) return rows;
  const BeamStirrupZone* z = StirrupZones(*line);
  const std::vector<BeamSectionMark> marks = Sections(*line);
  const int32_t h1 = textHeights[1], h3 = textHeights[3];
  std::vector<int32_t> widths, heights;
  int64_t sum = 0;
  for (const BeamSectionMark& m : marks) {
    const SectionTypeRecord* t = SpanSection(*line, m.span);
    // A span without a section type still gets an entry of zero size, so that widths and heights
    // keep the same indices as the marks.
    if (!t) {
      widths.push_back(0);
      heights.push_back(0);
      continue;
    }
    int32_t w = t->b + t->b1 + t->b2;
    // The stirrup schedule beside the outline, with room for the height
    // dimension between them and the stirrup's rotated texts after it.
    if (stirrupSchedule) w = 2 * w + 4 * h3;
    // The larger flange height plus one text height counts only as far as it exceeds the inner
    // spacing; a smaller one adds nothing.
    const int32_t extra = std::max(t->h1, t->h2) + h3 - innerSpacing;
    int32_t h = t->h + (extra > 0 ? extra : 0);
    const int legs = z ? Legs(z[m.zone]) : 2;
    // These two additions follow the staggered stirrups of DrawCrossSection, where each further
    // stirrup sits h / 4 lower. Six legs with h = 400 give (3 - 1) x 400 / 4 = 200 more height.
    // Legs never returns less than 2, so the factor cannot go negative.
    if (legs >= 3) w += t->b / 2;
    h += (legs / 2 - 1) * t->h / 4;
    widths.push_back(w);
    heights.push_back(h);
    sum += h;
  }
  const int count = static_cast<int>(marks.size());
  // No section (every span excluded): no area.
  if (count == 0) {
    sectionsPerRow = 1;
    return rows;
  }
  // The estimated height of one row: the fixed gaps and texts plus the mean section height. The
  // mean is enough here because the real row heights depend on the number per row, which is still
  // to be found.
  const int64_t m = innerSpacing + 2 * h1 + 2 * h3 + sum / count;
  // One row more than the whole rows that fit: 2500 units of height with m = 1000 give 3500 / 1000
  // = 3. The clamp keeps at least one row when the schedule reaches above the area, and no more
  // rows than sections.
  int64_t r = m > 0 ? (static_cast<int64_t>(sectionAreaY) - scheduleBottomY + m) / m : 1;
  r = std::clamp<int64_t>(r, 1, count);
  // Rounded up so that r rows hold every section: 7 sections in 3 rows give 9 / 3 = 3 per row.
  rows.perRow = static_cast<int>((count + r - 1) / r);
  const int perRow = rows.perRow;
  int64_t widest = 0, height = 0;
  int rowCount = 0;
  // Now the real rows are measured, the last one possibly shorter. The area needs the widest row
  // but the sum of the tallest section of each row.
  for (int first = 0; first < count; first += perRow) {
    int64_t w = 0, tallest = 0;
    for (int i = first; i < std::min(count, first + perRow); ++i) {
      w += widths[static_cast<size_t>(i)];
      tallest = std::max<int64_t>(tallest, heights[static_cast<size_t>(i)]);
    }
    widest = std::max(widest, w);
    height += tallest;
    ++rowCount;
  }
  // The gaps are counted for a full row, even if the widest row is one that holds fewer sections.
  rows.rowWidth = TruncToInt32(static_cast<double>(widest + perRow * (4 * innerSpacing + 2 * h3)));
  // Each row's titles, sections and width dimensions, and the step to the
  // next row (the last one ends with its dimension texts).
  rows.areaHeight = TruncToInt32(static_cast<double>(height) + (rowCount - 1) * static_cast<double>(SectionRowStep(0)) +
                                 h1 + innerSpacing / 2 + innerSpacing + h3);
  sectionsPerRow = perRow;
  return rows;
}

// The sections belong to marks on the elevation, so nothing is drawn when the outline is switched
// off. SectionLayout runs first because it renews sectionsPerRow for the current line.
void cDisArmTrv::DrawSections() {
  const cGeoTrv* line = BeamLineGeometry;
  if (!line || !crossSections || !outlineShown) return;
  SectionLayout();
  const std::vector<BeamSectionMark> marks = Sections(*line);
  TPoint corner{sectionAreaX, sectionAreaY};
  int32_t rowHeight = 0;
  for (size_t i = 0; i < marks.size(); ++i) {
    const int letter = static_cast<int>(i);
    // The mark on the beam and the section in the area at the right get the same index, and so the
    // same letter.
    DrawSectionMark(marks[i].span, letter, marks[i].point);
    const int32_t used = DrawCrossSection(corner, marks[i].zone, rowHeight, letter, marks[i].span);
    // With 3 per row the row ends after index 2, since (2 + 1) mod 3 = 0. The max keeps the
    // divisor from being zero.
    if ((letter + 1) % std::max(sectionsPerRow, 1) != 0) {
      corner.x += used;
    } else {
      corner.x = sectionAreaX;
      // The y axis points up, so the next row lies at a smaller y. The step uses the tallest
      // section of the row just finished; rowHeight must then return to 0 or a tall row would also
      // spread the rows below it.
      corner.y -= SectionRowStep(rowHeight);
      rowHeight = 0;
    }
  }
}

// SectionLayout calls this with 0 to get the fixed part alone, 2 h1 + h3 + 2.5 inner spacings, and
// adds the section heights itself. The two agree only while rowHeight enters as a plain addend.
int32_t cDisArmTrv::SectionRowStep(int32_t rowHeight) const {
  // From a title's foot: the gap over the outline, the tallest section, the
  // width dimension (inner spacing below it) and its text, a gap, and the
  // height of the next row's titles, which stand on their corner.
  const int32_t h1 = textHeights[1], h3 = textHeights[3];
  return h1 + innerSpacing / 2 + rowHeight + innerSpacing + h3 + innerSpacing + h1;
}

// Draws two hooked ticks, one above and one below the beam, each with the section's letter. It
// reads the current line without a null test, which DrawSections has already made.
void cDisArmTrv::DrawSectionMark(int s, int letter, TPoint p) {
  const cGeoTrv* line = BeamLineGeometry;
  const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
  // A quarter of the text height sets the mark's proportions: the tick is 4f long and its foot 2f.
  // A text height of 100 gives 25, 100 and 50.
  const int32_t f = textHeights[3] / 4;
  const double c = span.bottomLine.dirX, sn = span.bottomLine.dirY;
  dxfLineLayer = dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerSectionTexts;
  SetPen(PenModeCopy, PenSolid, kBlack, 1);
  const std::string text = SectionLetter(letter);
  for (int side = 0; side < 2; ++side) {
    // Normal pointing up (top mark) or down (bottom mark).
    const double nx = side == 0 ? -sn : sn, ny = side == 0 ? c : -c;
    // The point p lies on the lower reference line, so the upper mark must first cross the beam's
    // depth; both then keep the cover plus f away from the concrete.
    const double start = side == 0 ? span.depth + f + line->barCover : f + line->barCover;
    const double base = side == 0 ? 0 : 0;
    (void)base;
    const TPoint a{TruncToInt32(p.x + (side == 0 ? -sn * 0 : 0) + nx * (side == 0 ? start : start)),
                   TruncToInt32(p.y + ny * start)};
    const TPoint b{TruncToInt32(a.x + nx * 4 * f), TruncToInt32(a.y + ny * 4 * f)};
    const TPoint e{TruncToInt32(b.x + c * 2 * f), TruncToInt32(b.y + sn * 2 * f)};
    DrawLine(a, b);
    DrawLine(b, e);
    // The second point, 100 units further along the span, gives the text its direction, so the
    // letter follows an inclined beam.
    DrawTextAlong(text, side == 0 ? AlignLeft + AlignBottom : AlignLeft + AlignTop, e,
                  {TruncToInt32(e.x + c * 100), TruncToInt32(e.y + sn * 100)}, textHeights[3], kPurple);
  }
}

// P is the foot of the title; outline, dimensions and stirrup shapes hang below it. The returned
// width is the step to the next slot, and rowHeight is only ever raised, so the caller can collect
// the row's maximum over several calls.
int32_t cDisArmTrv::DrawCrossSection(TPoint P, int zone, int32_t& rowHeight, int letter, int s) {
  const cGeoTrv* line = BeamLineGeometry;
  const SectionTypeRecord* t = SpanSection(*line, s);
  const int32_t h1 = textHeights[1], h2 = textHeights[2], h3 = textHeights[3];
  dxfLineLayer = dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerSectionTexts;
  const std::string name = SectionLetter(letter) + "-" + SectionLetter(letter);
  DrawText(0, name, P, AlignLeft + AlignBottom, h1, kBlue);
  // The title is measured in its own font because the slot may not be narrower than the title,
  // even for a slim section.
  SelectFont(0, TruncToInt32(h1 * xScale));
  const int32_t nameWidth = TextWidth(name);
  // Without a section type only the title is drawn and rowHeight stays as it was.
  if (!t) return h3 + 2 * innerSpacing + nameWidth;
  const int32_t b = t->b, h = t->h;
  // A flanged section is moved right by its left flange b1, so that ox is the left face of the web
  // and the flange still lies within the slot.
  const int32_t ox = P.x + (t->forma == 1 || t->forma == 2 ? t->b1 : 0), oy = P.y - h1 - innerSpacing / 2;
  int32_t used = b + t->b1 + t->b2;
  SetPen(PenModeCopy, PenSolid, kBlue, 1);
  // The outline is drawn unfilled; the previous fill setting is put back after the shape so that
  // later drawing is not affected.
  const bool wasFill = fill;
  fill = 0;
  if (t->forma == 0) {
    const TPoint r[4] = {{ox, oy}, {ox + b, oy}, {ox + b, oy - h}, {ox, oy - h}};
    DrawPolygon(r, 4);
  } else if (t->forma == 1 || t->forma == 2) {
    const bool top = t->forma == 1;
    const int32_t fl = t->b1, fr = t->b2, tl = t->h1, tr = t->h2;
    // Flanges at the top: b1 wide and h1 thick on the left, b2 and h2 on the right. The ninth
    // point repeats the first, since a polyline does not close itself.
    if (top) {
      const TPoint r[9] = {{ox - fl, oy}, {ox + b + fr, oy}, {ox + b + fr, oy - tr}, {ox + b, oy - tr},
                           {ox + b, oy - h},  {ox, oy - h},      {ox, oy - tl},          {ox - fl, oy - tl},
                           {ox - fl, oy}};
      DrawPolyline(r, 9);
    } else {
      // The same ring with the flanges at the bottom, so their thicknesses are measured up from oy
      // - h.
      const TPoint r[9] = {{ox, oy},          {ox + b, oy},          {ox + b, oy - h + tr}, {ox + b + fr, oy - h + tr},
                           {ox + b + fr, oy - h}, {ox - fl, oy - h}, {ox - fl, oy - h + tl}, {ox, oy - h + tl},
                           {ox, oy}};
      DrawPolyline(r, 9);
    }
  }
  fill = wasFill;
  // Form 3 has its title but no outline, dimensions or stirrups, and leaves rowHeight unchanged;
  // its slot still leaves room for the width b.
  if (t->forma == 3) return std::max(h3 + 2 * innerSpacing + nameWidth, h3 + 2 * innerSpacing + b);
  if (sectionDimensions) {
    DrawDimension(h3, AlignCentre + AlignTop, {ox, oy - h - innerSpacing}, {ox + b, oy - h - innerSpacing}, kPurple,
                  kPurple, 1);
    DrawDimension(h3, AlignCentre + AlignBottom, {ox + b + t->b2 + innerSpacing, oy - h},
                  {ox + b + t->b2 + innerSpacing, oy}, kPurple, kPurple, 2);
  }
  int32_t height = h;
  const BeamStirrupZone* zones = StirrupZones(*line);
  if (stirrupSchedule && zones && zone >= 0 && zone < line->zoneCount) {
    const BeamStirrupZone& z = zones[zone];
    const int legs = Legs(z);
    const int32_t d = z.diameter, e = line->barCover, k = StirrupHook(*line);
    dxfLineLayer = dxfHatchLayer = LayerStirrupShapes;
    dxfTextLayer = LayerStirrupTexts;
    // The stirrups start to the right of the outline, beyond the gap and two text heights left for
    // the height dimension. They keep the outline's top, so a shape stands level with its section.
    const int32_t sx = ox + used + innerSpacing + 2 * h3, sy = oy;
    if (globalDimensions) {
      char text[32];
      std::snprintf(text, sizeof text, "%c%d", kDiameterSign, d);
      DrawText(0, text, {sx + b / 2, sy + h2 / 4}, AlignCentre + AlignBottom, h2, kGreen);
    }
    // The width of each of the overlapping stirrups, which together span b. Four legs with b = 300
    // give 2 x 300 / 3 = 200; the second shape is shifted by 300 / 3 = 100 and so ends at 300. Two
    // legs give b itself. Legs returns at least 2, so the divisor is never zero.
    const int32_t w = (legs + 1) / 2 * b / (legs - 1);
    const int shapes = legs / 2;
    // Each further stirrup is also lowered by h / 4 so that the overlapping shapes can be told
    // apart. Only the last one carries the size texts, as all have the same size.
    for (int i = 0; i < shapes; ++i)
      DrawStirrupShape(w, h, i == shapes - 1, k, d, e, sx + i * b / (legs - 1), sy - i * h / 4);
    // An odd number of legs leaves one that no closed stirrup covers; it is drawn as a tie to the
    // right of the shapes, with its foot at the section's bottom.
    if (legs % 2) DrawTie(h, k, d, e, {sx + b + innerSpacing, sy - h});
    // The extra b / 2 from three legs on matches the allowance in SectionLayout; change both
    // together or the rows outgrow the computed width.
    used += innerSpacing + 4 * h3 + b + (legs >= 3 ? b / 2 : 0);
    height += (shapes - 1) * h / 4;
  }
  rowHeight = std::max(rowHeight, height);
  return h3 + 2 * innerSpacing + std::max(used, nameWidth);
}

// Here e reaches to the inner face of the stirrup, so a bar diameter is added back on each side. A
// side of 300 with d = 8 and e = 30 gives 256 mm, written as 25.6 cm.
std::string cDisArmTrv::StirrupSizeText(int32_t a, int32_t d, int32_t e) { return Fixed1((a + 2.0 * d - 2.0 * e) * 0.1); }

// Dividing by 5 doubles the half perimeter and turns mm into cm in one step. For a = 300, b = 500,
// k = 10, d = 8, e = 30: 800 + 8 x 17 - 120 = 816, and 816 / 5 gives "(163)". The sum is built in
// 64 bits.
std::string cDisArmTrv::StirrupCutText(int32_t a, int32_t b, int32_t k, int32_t d, int32_t e) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d)", static_cast<int>((static_cast<int64_t>(a) + b + static_cast<int64_t>(d) * (k + 7) - 4 * e) / 5));
  return text;
}

// A single bar, so nothing is doubled except the hooks. For a = 500, k = 10, d = 8, e = 30: 500 +
// 8 + 30 x 8 - 60 = 688, and 688 / 10 gives "(68)".
std::string cDisArmTrv::TieCutText(int32_t a, int32_t k, int32_t d, int32_t e) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d)",
                static_cast<int>((static_cast<int64_t>(a) + d + (2 * static_cast<int64_t>(k) + 10) * d - 2 * e) / 10));
  return text;
}

void cDisArmTrv::DrawStirrupShape(int32_t a, int32_t b, bool dimensions, int32_t k, int32_t d, int32_t e, int32_t x,
                                  int32_t y) {
  // The pen is as wide as the bar diameter, so the stirrup appears at its true thickness.
  SetPen(PenModeCopy, PenSolid, kBlack, d);
  // Both are projections at 45 degrees: g of four diameters, the distance from the corner to where
  // a hook leaves the side, and l of the hook length k x d. With d = 8 and k = 10 they are 22 and
  // 56.
  const int32_t g = TruncToInt32(4 * d * 0.7071067623730956), l = TruncToInt32(k * d * 0.7071067623730956);
  // Runs from just right of the upper left corner round the other three and stops g below it,
  // leaving that corner to the hook polyline.
  const TPoint outline[5] = {{x + e + g, y - e}, {x + a - e, y - e}, {x + a - e, y + e - b}, {x + e, y + e - b}, {x + e, y - e - g}};
  DrawPolyline(outline, 5);
  // Closes the corner and adds the two hook tails, which point at 45 degrees into the section, one
  // from the left side and one from the top.
  const TPoint hooks[5] = {{x + e + l, y - e - g - l}, {x + e, y - e - g}, {x + e, y - e}, {x + e + g, y - e}, {x + e + g + l, y - e - l}};
  DrawPolyline(hooks, 5);
  if (!sectionDimensions || !dimensions) return;
  const int32_t h3 = textHeights[3];
  DrawText(0, StirrupSizeText(a, d, e), {x + a / 2, y + e - b - h3 / 4}, AlignCentre + AlignTop, h3, kPurple);
  DrawText(900, StirrupSizeText(b, d, e), {x + a - e + h3 / 4, y - b / 2}, AlignCentre + AlignTop, h3, kPurple);
  // The cut length forms a second rotated line to the right of the height text, 0.85 of a text
  // height further out.
  DrawText(900, StirrupCutText(a, b, k, d, e), {x + a - e + h3 / 4 + TruncToInt32(0.85 * h3), y - b / 2 + 9},
           AlignCentre + AlignTop, h3, kPurple);
}

// The point p is the foot and a the height of the section, less the cover e at both ends. The 30
// and 70 unit bends are fixed; k and d affect only the text.
void cDisArmTrv::DrawTie(int32_t a, int32_t k, int32_t d, int32_t e, TPoint p) {
  const int32_t y = p.y + e, y2 = p.y + a - e;
  SetPen(PenModeCopy, PenSolid, kBlack, 1);
  const TPoint tie[6] = {{p.x + 30, y - 70}, {p.x + 30, y}, {p.x, y}, {p.x, y2}, {p.x + 30, y2}, {p.x + 30, y2 + 70}};
  DrawPolyline(tie, 6);
  if (sectionDimensions)
    DrawText(900, TieCutText(a, k, d, e), {p.x - textHeights[3] / 4, p.y + a / 2}, AlignCentre + AlignBottom,
             textHeights[3], kPurple);
}

// ---- check diagrams ------------------------------------------------------------------

double cDisArmTrv::StressScale(double allowable) { return allowable > 0 ? 600.0 * 100.0 / allowable : 0.0; }

// Taking 1 off first keeps an exact multiple in its own unit: 5000 gives 4999 / 1000 + 1 = 5, and
// 5001 gives 6. Bending divides twice, so 2500000 gives 2 + 1 = 3. The cap at 9.0e15 keeps the
// conversion within 64 bits, and a magnitude of zero still yields 1, so the caller can divide by
// the result.
int64_t cDisArmTrv::StrengthUnits(double largest, bool bending) {
  int64_t v = static_cast<int64_t>(std::min(std::fabs(largest), 9.0e15));
  int64_t n = (v - 1) / 1000;
  if (bending) n /= 1000;
  return std::max<int64_t>(n + 1, 1);
}

int32_t cDisArmTrv::DiagramHeight(double value, double scale) {
  const double h = value * scale;
  // Only NaN differs from itself. It must be caught first, as it would pass both limit tests below
  // and reach the conversion, which is undefined for it.
  if (!(h == h)) return 0;
  if (h >= INT32_MAX) return INT32_MAX;
  if (h <= INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(h);
}

namespace beamsections {
// The first and last node x of the diagrams.
void NodeRange(const cGeoTrv& line, int32_t& x0, int32_t& x1) {
  // Needs at least one node and one span; the callers test this before the call.
  const BeamNodeRecord& first = line.nodes.front();
  const BeamNodeRecord& last = line.nodes[static_cast<size_t>(line.nodeCount - 1)];
  // The diagrams reach the outer faces of the end nodes. A node without the outline side needed
  // falls back to the end of the neighbouring span's upper line.
  x0 = first.outlineCount > 0 ? first.outline[0].start.x : line.spans.front().topLine.start.x;
  x1 = last.outlineCount > 1 ? last.outline[1].start.x : line.spans[static_cast<size_t>(line.spanCount - 1)].topLine.end.x;
  // The callers rely on x0 <= x1, for the rectangles as well as for the range test when picking.
  if (x0 > x1) std::swap(x0, x1);
}
}  // namespace beamsections

// V labels the left axis and W the right one. The band runs 600 units from the base line d,
// downward when `lower` is set.
void cDisArmTrv::DrawStressBand(int32_t d, bool lower, double V, double W, int32_t x0, int32_t x1) {
  const int32_t h1 = textHeights[1], h2 = textHeights[2];
  const int sign = lower ? -1 : 1;
  SetPen(PenModeCopy, PenSolid, kBlack, 1);
  DrawLine({x0 - h1 / 4, d}, {x1 + h1 / 4, d});
  FillRectangle(kLight, kLight, {x0, d}, {x1, d + sign * 600}, BrushSolid);
  SetPen(PenModeCopy, PenSolid, kBlack, 1);
  // Ticks at 0, 150, 300 and 450 on both sides; the full height of 600 is marked by its value
  // alone.
  for (int i = 0; i < 4; ++i) {
    const int32_t y = d + sign * 150 * i;
    DrawLine({x0 - h1 / 2, y}, {x0, y});
    DrawLine({x1, y}, {x1 + h1 / 2, y});
  }
  SetPen(PenModeCopy, PenDot, kBlack, 1);
  DrawLine({x0, d + sign * 300}, {x1, d + sign * 300});
  char v[32], w[32];
  std::snprintf(v, sizeof v, "%.0f", V);
  std::snprintf(w, sizeof w, "%.0f", W);
  DrawText(0, "0", {x0 - h1 / 2, d}, AlignRight + AlignBottom, h2, kGreen);
  DrawText(0, "0", {x1 + h1 / 2, d}, AlignLeft + AlignBottom, h2, kGreen);
  // The value's text is moved half its height away from the base line, whichever way the band
  // runs.
  const int32_t top = d + sign * 600 + (lower ? -h2 / 2 : h2 / 2);
  DrawText(0, v, {x0 - h1 / 2, top}, AlignRight + AlignBottom, h2, kGreen);
  DrawText(0, w, {x1 + h1 / 2, top}, AlignLeft + AlignBottom, h2, kGreen);
}

void cDisArmTrv::DrawStressDiagram() {
  const cGeoTrv* line = BeamLineGeometry;
  if (!line || line->nodeCount < 2 || line->spanCount < 1) return;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerStresses;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  CPrgTrv design;
  const LevelDesignRecord& level = design.LevelDesignData(line->level);
  const bool shear = checkKind == 1;
  // V and W hold 100 times the allowable values, and StressScale multiplies by 100 again, so a
  // stress equal to its allowable fills the band. An allowable of 160 gives V = 16000 and a scale
  // of 3.75, and 160 x 3.75 = 600.
  const double V = (shear ? level.stirrupSteel[ls] : level.barSteel[ls]) * 100.0;
  const double W = (shear ? level.shearBase[ls] : level.concreteCompression[ls]) * 100.0;
  // A zero allowable value draws no bar of its kind; its scale reads 0.
  const double sv = StressScale(V), sw = StressScale(W);
  // The base line lies 600 below checkBaseY, so the bands cover checkBaseY down to checkBaseY -
  // 1200. PickBeamCheckDiagram tests the same limits.
  const int32_t d = checkBaseY - 600;
  int32_t x0 = 0, x1 = 0;
  NodeRange(*line, x0, x1);
  DrawStressBand(d, false, sv > 0 ? V : 0, sw > 0 ? W : 0, x0, x1);
  if (!shear) DrawStressBand(d, true, sv > 0 ? V : 0, sw > 0 ? W : 0, x0, x1);
  for (int s = 0; s < line->spanCount; ++s) {
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
    if (span.excluded) continue;
    const int32_t a = span.topLine.start.x, L = span.topLine.end.x - a;
    const bool one = line->zones[static_cast<size_t>(3 * s)].flags & 1;
    // Bar centres of the three zones: 500, 2000 and 3500 for L = 4000. The bars reach L / 8 to
    // either side, so the outer ones end at the span's ends.
    const int32_t at[3] = {a + L / 8, a + L / 2, a + 7 * (L / 8)};
    // A span with the single-zone flag shows only its centre zone, at midspan.
    for (int k = one ? 1 : 0; k < (one ? 2 : 3); ++k) {
      const BeamZoneSlot& slot = line->zones[static_cast<size_t>(3 * s + k)].slot[ls];
      const int32_t x = at[k];
      if (shear) {
        // The steel bar reaches right and the concrete bar left of the centre. They share a strip
        // L / 16 wide, where the later concrete bar covers the steel one.
        if (sv > 0) FillRectangle(kBlue, kBlue, {x - L / 32, d}, {x + L / 8, d + DiagramHeight(std::fabs(slot.stirrupStress), sv)}, BrushSolid);
        if (sw > 0) FillRectangle(kAqua, kAqua, {x - L / 8, d}, {x + L / 32, d + DiagramHeight(std::fabs(slot.shearStress), sw)}, BrushSolid);
      } else {
        for (int face = 0; face < 2; ++face) {
          // designMoment[1] sagging (up), [0] hogging (down).
          const int sign = face == 1 ? 1 : -1;
          if (sv > 0)
            FillRectangle(kBlue, kBlue, {x - L / 32, d}, {x + L / 8, d + sign * DiagramHeight(std::fabs(slot.steelStress[face]), sv)}, BrushSolid);
          if (sw > 0)
            FillRectangle(kAqua, kAqua, {x - L / 8, d}, {x + L / 32, d + sign * DiagramHeight(std::fabs(slot.concreteStress[face]), sw)}, BrushSolid);
        }
      }
    }
  }
  // Legend.
  SelectFont(0, TruncToInt32(textHeights[1] * xScale));
  // The legend is centred on x, so half the width of a long limit-state name is added to keep the
  // text clear of the diagram.
  const int32_t x = x1 + textHeights[1] + 300 + TextWidth(" QUASI PERM.") / 2, h2 = textHeights[2];
  FillRectangle(kBlue, kBlue, {x, d - 75}, {x + 225, d + 225}, BrushSolid);
  FillRectangle(kAqua, kAqua, {x - 225, d - 150}, {x, d + 150}, BrushSolid);
  SetPen(PenModeCopy, PenSolid, kBlack, 1);
  DrawLine({x - 300, d}, {x + 300, d});
  DrawTextPair(0, shear ? "s" : "s", {x + 300, d}, shear ? "st" : "f", "GreekS", "Arial", h2, h2 * 2 / 3, AlignLeft + AlignBottom, kBlue);
  DrawTextPair(0, shear ? "t" : "s", {x - 300, d}, "c", "GreekS", "Arial", h2, h2 * 2 / 3, AlignRight + AlignBottom, kBlue);
  DrawText(0, LoadResString(10320 + ls), {x, d + 225}, AlignCentre + AlignBottom, h2, kBlue);
  DrawText(0, LoadResString(10350 + checkKind), {x, d - 150}, AlignCentre + AlignTop, h2, kBlue);
}

void cDisArmTrv::DrawStrengthDiagram() {
  const cGeoTrv* line = BeamLineGeometry;
  if (!line || line->nodeCount < 2 || line->spanCount < 1) return;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerStresses;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  const bool shear = checkKind == 1;
  // The band's scale over the magnitudes of the resistances.
  double largest = 0;
  // One scale serves the whole line, so that bars of different spans can be compared. Only
  // resistances enter it, so a demand above the largest resistance can rise beyond the band.
  for (int s = 0; s < line->spanCount; ++s) {
    if (line->spans[static_cast<size_t>(s)].excluded) continue;
    for (int k = 0; k < 3; ++k) {
      const BeamZoneSlot& slot = line->zones[static_cast<size_t>(3 * s + k)].slot[ls];
      largest = std::max(largest, shear ? std::fabs(slot.resistingShear)
                                        : std::max(std::fabs(slot.resistingMoment[0]), std::fabs(slot.resistingMoment[1])));
    }
  }
  const int64_t n = StrengthUnits(largest, !shear);
  const double unit = shear ? 1000.0 : 1.0e6;
  // A largest shear of 4200 gives n = 5 and a scale of 600 / 5 / 1000 = 0.12, so its bar is 504
  // high. The factor `unit` must match the divisions in StrengthUnits.
  const double scale = 600.0 / static_cast<double>(n) / unit;
  const int32_t d = checkBaseY - 600, h1 = textHeights[1], h2 = textHeights[2];
  int32_t x0 = 0, x1 = 0;
  NodeRange(*line, x0, x1);
  SetPen(PenModeCopy, PenSolid, kBlack, 1);
  DrawLine({x0 - h1 / 4, d}, {x1 + h1 / 4, d});
  const uint32_t demand = shear ? kShearDemand : kBendingDemand;
  for (int s = 0; s < line->spanCount; ++s) {
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
    if (span.excluded) continue;
    const int32_t start = span.topLine.start.x, end = span.topLine.end.x, L = end - start;
    const bool one = line->zones[static_cast<size_t>(3 * s)].flags & 1;
    // The end zones take a quarter of the span each and the centre zone the half between them.
    const int32_t a[3] = {start, start + L / 4, end - L / 4}, b[3] = {start + L / 4, end - L / 4, end};
    for (int k = one ? 1 : 0; k < (one ? 2 : 3); ++k) {
      const BeamZoneSlot& slot = line->zones[static_cast<size_t>(3 * s + k)].slot[ls];
      // The demand bar is inset by L / 24 on each side. For L = 4800 the first zone runs from 0 to
      // 1200 and its demand from 200 to 1000. Being drawn after the resistance, it leaves that
      // visible at both sides.
      const int32_t mid = (a[k] + b[k]) / 2, half = (b[k] - a[k] - 2 * (L / 24)) / 2;
      if (shear) {
        FillRectangle(kGrey, kLight, {a[k], d}, {b[k], d + DiagramHeight(std::fabs(slot.resistingShear), scale)}, BrushSolid);
        FillRectangle(demand, demand, {mid - half, d}, {mid + half, d + DiagramHeight(std::fabs(static_cast<double>(slot.shear)), scale)}, BrushSolid);
      } else {
        // Index 1 goes up from the base line and index 0 down, for resistance and demand alike.
        FillRectangle(kGrey, kLight, {a[k], d}, {b[k], d + DiagramHeight(std::fabs(slot.resistingMoment[1]), scale)}, BrushSolid);
        FillRectangle(kGrey, kLight, {a[k], d}, {b[k], d - DiagramHeight(std::fabs(slot.resistingMoment[0]), scale)}, BrushSolid);
        FillRectangle(demand, demand, {mid - half, d}, {mid + half, d + DiagramHeight(std::fabs(static_cast<double>(slot.designMoment[1])), scale)}, BrushSolid);
        FillRectangle(demand, demand, {mid - half, d}, {mid + half, d - DiagramHeight(std::fabs(static_cast<double>(slot.designMoment[0])), scale)}, BrushSolid);
      }
    }
  }
  const int32_t g = 600 / 16;
  SelectFont(0, TruncToInt32(h1 * xScale));
  const int32_t x = x1 + h1 + 8 * g + TextWidth(" QUASI PERM.") / 2;
  FillRectangle(kGrey, kLight, {x - 6 * g, d - 4 * g}, {x + 6 * g, d + 6 * g}, BrushSolid);
  FillRectangle(demand, demand, {x - 4 * g, d - 2 * g}, {x + 4 * g, d + 3 * g}, BrushSolid);
  SetPen(PenModeCopy, PenSolid, kBlack, 1);
  DrawLine({x - 8 * g, d}, {x + 8 * g, d});
  DrawText(0, shear ? "T" : "M", {x + 7 * g, d}, AlignLeft + AlignBottom, 6 * g, kGreen);
  DrawText(0, LoadResString(10320 + ls), {x, d + 6 * g}, AlignCentre + AlignBottom, h2, kBlue);
  DrawText(0, LoadResString(10350 + checkKind), {x, d - 4 * g}, AlignCentre + AlignTop, h2, kBlue);
}

// ---- picking -----------------------------------------------------------------------

int BeamZoneAtX(const cGeoTrv& line, int32_t x) {
  // The spans are tried from left to right, so a point left of the first span falls into zone 1.
  // Excluded spans count too, which keeps the numbers equal to zone index + 1.
  for (int i = 0; i < line.spanCount; ++i) {
    const BeamSpanRecord& span = line.spans[static_cast<size_t>(i)];
    const double s = span.bottomLine.start.x, e = span.bottomLine.end.x, L = e - s;
    if (x < TruncToInt32(s + 0.225 * L)) return 3 * i + 1;
    if (x < TruncToInt32(s + 0.775 * L)) return 3 * i + 2;
    // The right zone extends over the column at the span's end node, so a point on that support
    // belongs to the span before it. Without a column there it ends with the span.
    int32_t limit = span.bottomLine.end.x;
    if (span.endNode >= 0 && span.endNode < line.nodeCount) {
      const BeamNodeMember* column = line.FindColumnAtLineNode(line.nodes[static_cast<size_t>(span.endNode)]);
      if (column) limit = BoxOf(column->corners).x1;
    }
    if (x < limit || i == line.spanCount - 1) return 3 * i + 3;
  }
  return 0;
}

bool PickBeamCheckDiagram(const cGeoTrv& line, int32_t B, TPoint p, CheckDiagramPick& pick) {
  if (line.nodeCount < 2 || line.spanCount < 1) return false;
  int32_t x0 = 0, x1 = 0;
  NodeRange(line, x0, x1);
  if (p.x < x0 || p.x > x1) return false;
  int band;
  // The edge shared by the two bands, B - 600, belongs to the upper one.
  if (p.y >= B - 600 && p.y <= B)
    band = 0;
  else if (p.y >= B - 1200 && p.y < B - 600)
    band = 2;
  else
    return false;
  for (int i = 0; i < line.spanCount; ++i) {
    const LineSegment& top = line.spans[static_cast<size_t>(i)].topLine;
    const double s = top.start.x, e = top.end.x, L = e - s;
    // Both ends are excluded, so a point over a node between two spans matches neither of them.
    if (!(p.x > s && p.x < e)) continue;
    // Between the zones lie gaps that pick nothing, from 0.22 to 0.35 and from 0.65 to 0.78 of the
    // span. The x returned is the zone's centre, not the clicked point, and `pick` is written only
    // on success.
    if (p.x < s + 0.22 * L) pick = {3 * i + 1, band, TruncToInt32(s + 0.125 * L)};
    else if (p.x > s + 0.35 * L && p.x < s + 0.65 * L) pick = {3 * i + 2, band, TruncToInt32(s + 0.5 * L)};
    else if (p.x > s + 0.78 * L) pick = {3 * i + 3, band, TruncToInt32(s + 0.875 * L)};
    else return false;
    return true;
  }
  return false;
}

int StepEditValue(int value, int step, bool up, int low, int high) {
  // With step 10 and high 100, 95 goes to 100 and a value of 120 stays 120 instead of dropping to
  // the limit. The way down mirrors this at `low`.
  if (up) return value >= high ? value : std::min(value + step, high);
  return value <= low ? value : std::max(value - step, low);
}
