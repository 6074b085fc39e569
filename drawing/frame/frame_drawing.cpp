/*
 * Draws the elevation of the current frame and finds the member under a model point. Both start
 * from the geometry that CurrentFrameGeometry returns for Flux.frame, whose member slots hold
 * columns, walls and footings first and beams after them. The screen constructor computes the
 * extents, zooms to them and draws, while the sheet constructor stops at the extents and leaves
 * drawing to PlaceOn. ComputeExtents and Draw both reload the options and text sizes first, so a
 * changed option takes effect at the next draw. The picks write the level and the span or column
 * line they find back into Flux.
 */
#include "drawing/frame/frame_drawing.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "analysis/frame/frame_geometry.h"
#include "drawing/core/drawing_types.h"
#include "model/geometry.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/span.h"
#include "platform/numbers.h"

cDisTel* FrameViewDrawing = nullptr;

// Helpers of the elevation, named apart from those of the other drawings.
namespace elevation {

// Red goes into the lowest byte and blue into the third, so Rgb(0, 0, 255) is 0xFF0000.
constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
const uint32_t kBlack = Rgb(0, 0, 0), kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255), kPurple = Rgb(128, 0, 128),
               kGreen = Rgb(0, 128, 0), kSilver = Rgb(192, 192, 192);
const int32_t kPenWidth = 6;
const int32_t kGroundBand = 600;
// Room between the frame's bottom and its column-line numbers and spans.
const int32_t kBottomGap = 600;

const char* const kTitleSample = "Telaio 10 - Quota %10.00 m.";

// Takes a byte offset into the options row, whereas OptionWord takes an element index; the two
// numbers are not interchangeable.
uint8_t OptionByte(int offset) {
  return reinterpret_cast<const uint8_t*>(DrawingOptionsTable.row[DrawingFrame])[offset];
}
int16_t OptionWord(int i) { return DrawingOptionsTable.row[DrawingFrame][i]; }

int32_t Saturate32(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

int CurrentFrameIndex() { return Flux.frame - 1; }
// Flux.frame counts from 1 and the table from 0, so a frame number of 0 gives index -1 and a null
// record.
const FrameRecord* CurrentFrameRecord() {
  const int f = CurrentFrameIndex();
  // The count comes from the file: bound it by the table too.
  return f >= 0 && f < Dimensions.nt && f < FrameTable.Capacity() ? &FrameTable[f] : nullptr;
}

// Section numbers count from 1. Zero or a number beyond the table gives null, which callers take
// as no section to label.
const SectionTypeRecord* BeamSection(int s) {
  return s >= 1 && s <= Dimensions.nzt ? &BeamSectionTable[s - 1] : nullptr;
}

std::string Format(const char* format, int value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The label of a beam section: width and height in cm and the shape's suffix.
std::string SectionLabel(const SectionTypeRecord& s) {
  int32_t width = s.b;
  const char* suffix = " R";
  switch (s.forma) {
    case 1:
      // The web and both flange overhangs make up the width: b = 300, b1 = b2 = 200 and h = 500
      // print as "70x50 Tdi".
      width = s.b + s.b1 + s.b2;
      suffix = " Tdi";
      break;
    case 2:
      width = s.b + s.b1 + s.b2;
      suffix = " Tro";
      break;
    case 3:
      width = std::max(s.b, s.h);
      suffix = " C";
      break;
    default:
      break;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%dx%d%s", width / 10, s.h / 10, suffix);
  return text;
}

bool LevelExists(int l) { return l >= 0 && l < Dimensions.nl; }
int32_t Elevation(int l) { return LevelExists(l) ? LevelTable[l].quota : 0; }

// The first member of slots [from, to) with a section whose outline holds p.
const FrameMember* PickAt(const FrameGeometry& g, int from, int to, TPoint p) {
  // The range is half open and searched upwards, so where outlines overlap the lower slot wins.
  // Empty slots and members of type 0 are passed over.
  for (int slot = from; slot < to; ++slot) {
    const FrameMember* m = g.Member(slot);
    if (m && m->type != 0 && PointInConvexPolygon(m->corners, 4, p)) return m;
  }
  return nullptr;
}

}  // namespace elevation

// Null is also returned for a frame whose geometry has no nodes. The pointer leads into
// FrameGeometryTable, not to a copy, so it is good only as long as that entry.
FrameGeometry* CurrentFrameGeometry() {
  const int f = elevation::CurrentFrameIndex();
  if (!elevation::CurrentFrameRecord() || f >= static_cast<int>(FrameGeometryTable.size())) return nullptr;
  FrameGeometry& g = FrameGeometryTable[static_cast<size_t>(f)];
  return g.nodes.empty() ? nullptr : &g;
}

bool PickFrameBeamAt(int32_t x, int32_t y) {
  const FrameGeometry* g = CurrentFrameGeometry();
  if (!g) return false;
  // Beam slots follow the column slots: with 8 column members and 6 beam members the search covers
  // slots 8 to 13.
  const FrameMember* m = elevation::PickAt(*g, g->columnMemberCount, g->columnMemberCount + g->beamMemberCount, {x, y});
  if (!m) return false;
  Flux.SetCurrent(SelectionLevel, m->level);
  // Members count their element from 0 and the selection counts from 1, so element 0 selects span
  // 1.
  Flux.SetCurrent(SelectionSpan, m->element + 1);
  return true;
}

bool PickFrameColumnAt(int32_t x, int32_t y) {
  const FrameGeometry* g = CurrentFrameGeometry();
  if (!g) return false;
  const FrameMember* m = elevation::PickAt(*g, 0, g->columnMemberCount, {x, y});
  if (!m) return false;
  Flux.SetCurrent(SelectionLevel, m->level);
  Flux.SetCurrent(SelectionColumnLine, m->element + 1);
  return true;
}

// ---- construction ----

cDisTel::cDisTel(int viewHeight, int viewWidth) : cDrawing(viewHeight, viewWidth, DrawingFrame) {
  // The view style must be set before ComputeExtents, because LoadOptions decides by it whether
  // there is a title. The extents must be known before ZoomExtents, and the zoom before Draw.
  yDown = 0;
  viewStyle = 1;
  fill = 1;
  Flux.drawingKind = DrawingFrame;
  selfIsView_ = true;
  ComputeExtents();
  ZoomExtents(2);
  Draw();
}

cDisTel::cDisTel(Sheet, int32_t scaleDenominator, double res, uint8_t style, SheetSize* size)
    : cDrawing(Sheet{}, scaleDenominator, res, DrawingFrame) {
  // Equal size and opposite sign keep the proportions while reversing the vertical axis against
  // the horizontal one.
  yScale = -xScale;
  viewStyle = style;
  fill = 1;
  Flux.drawingKind = DrawingFrame;
  ComputeExtents();
  if (size) *size = ExtentsSheetSize(1.05);
}

cDisTel::~cDisTel() {
  // Sheet and DXF instances leave selfIsView_ false, so destroying one does not clear the pointer
  // to the open view's drawing.
  if (selfIsView_ && FrameViewDrawing == this) FrameViewDrawing = nullptr;
}

void cDisTel::LoadOptions() {
  // Style 0 shows the title whatever the options say; other styles follow option byte 48.
  titleShown = viewStyle == 0 ? 1 : elevation::OptionByte(48);
  elementNumbers = elevation::OptionByte(49);
  sectionLabels = elevation::OptionByte(50);
  levelDimensions = elevation::OptionByte(51);
  groundShown = elevation::OptionByte(55);
  fontFace = DrawingFontFace(elevation::OptionWord(8));
  fill = 1;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = 0;
}

void cDisTel::ComputeExtents() {
  LoadOptions();
  UpdateStyleSizes();
  const FrameGeometry* g = CurrentFrameGeometry();
  // Without geometry a box of 10000 by 6000 stands in, so the zoom still has an area to fit.
  const int64_t x0 = g ? g->minX : 0, y0 = g ? g->minY : 0, x1 = g ? g->maxX : 10000, y1 = g ? g->maxY : 6000;
  const int64_t t0 = textHeights[0], t1 = textHeights[1], t2 = textHeights[2], t3 = textHeights[3];
  // The left margin holds the level dimensions, which Draw puts 3 * t3 left of the frame, and
  // their labels. With t2 = 200 and t3 = 150 it is 450 + 600 + 1000 = 2050.
  int64_t xmin = x0 - 3 * t3 - 3 * t2 - 1000, ymin = y0 - std::max(t1, t2) - t3 - 1100;
  int64_t xmax = x1 + 1000, ymax = y1 + t0 + 2 * t1 + 100;
  if (titleShown) {
    // The font must be selected before TextWidth measures the sample. The title can only widen the
    // box, as the larger right edge is kept.
    SelectFont(0, TruncToInt32(t0 * xScale));
    xmax = std::max<int64_t>(xmax, xmin + TextWidth(elevation::kTitleSample));
  }
  extents[0] = elevation::Saturate32(xmin);
  extents[1] = elevation::Saturate32(ymin);
  extents[2] = elevation::Saturate32(xmax);
  extents[3] = elevation::Saturate32(ymax);
}

// With n = 600, the random value 16384 gives 300 and 32767 gives 600. For n of 0 or less the
// generator is not advanced.
int32_t cDisTel::RandomUpTo(int32_t n) {
  if (n <= 0) return 0;
  // Fifteen random bits scaled onto [0, n] in 64 bits: both ends reachable,
  // nothing overflows whatever the span.
  const int64_t r = static_cast<int64_t>(random_() % 32768u);
  return static_cast<int32_t>(static_cast<int64_t>(n) * r / 32767);
}

void cDisTel::DrawGround(int32_t x0, int32_t x1, int32_t band, int32_t y) {
  if (x1 <= x0) return;
  SetPen(PenModeCopy, PenSolid, elevation::kBlack, elevation::kPenWidth);
  const int64_t length = static_cast<int64_t>(x1) - x0;
  // The stroke count grows with the area of the band: 600 high and 5000 long gives 150 strokes.
  const int64_t strokes = std::max<int64_t>(0, static_cast<int64_t>(band) * length / 20000);
  const int32_t span = elevation::Saturate32(length);
  int32_t e = 40;
  for (int64_t remaining = strokes; remaining > 0; --remaining) {
    // The lean flips when the remaining count is even, so after the start the strokes lean the
    // same way in pairs: with 5 left the offsets run 40, -40, -40, 40, 40.
    if (remaining % 2 == 0) e = -e;
    const int64_t r1 = RandomUpTo(span);
    // The start is held between x0 and x1 - e. With x0 = 0, x1 = 5000 and e = 40 it stops at 4960,
    // so that stroke ends by 5000.
    const int32_t x =
        elevation::Saturate32(std::max<int64_t>(std::min<int64_t>(x0 + r1 + 20, static_cast<int64_t>(x1) - e), x0));
    // Two numbers are drawn per stroke, first the position and then the depth. Swapping or adding
    // a draw changes the whole pattern.
    const int32_t ys = elevation::Saturate32(static_cast<int64_t>(y) - RandomUpTo(band));
    DrawLine({x, ys}, {elevation::Saturate32(static_cast<int64_t>(x) + e),
                       elevation::Saturate32(static_cast<int64_t>(ys) - 40)});
  }
  DrawLine({x0, y}, {x1, y});
}

// The section size runs along the edge from corner 0 to 3, and a panel beam's wall thickness along
// the opposite edge from 1 to 2. A type outside the section table leaves out both. The slot is not
// checked here; Draw passes only slots that hold a member.
void cDisTel::DrawBeamLabels(const FrameGeometry& g, int slot) {
  const FrameMember& m = g.members[static_cast<size_t>(slot)];
  const SectionTypeRecord* s = elevation::BeamSection(m.type);
  if (!s) return;
  const int32_t t2 = textHeights[2];
  DrawTextAlong(elevation::SectionLabel(*s), AlignCentre + AlignBottom, m.corners[0], m.corners[3], t2,
                elevation::kGreen);
  // Level and element are checked before they index LevelSpanTable below.
  if (m.kind != FrameMemberKind::PanelBeam || !elevation::LevelExists(m.level) || m.element < 0 ||
      m.element >= Dimensions.nb)
    return;
  const SpanRecord& b = LevelSpanTable.At(m.level, m.element);
  DrawTextAlong(elevation::Format("parete %d", b.pan / 10), AlignCentre + AlignTop, m.corners[1], m.corners[2], t2,
                elevation::kGreen);
}

bool cDisTel::Draw() {
  LoadOptions();
  UpdateStyleSizes();
  // Clearing comes before the early return, so a frame without geometry leaves an empty canvas
  // rather than the previous drawing.
  if (output == OutputScreen) ClearCanvas();
  // Every draw of a frame gives the same ground strokes.
  random_.seed(static_cast<std::minstd_rand::result_type>(1000 + Flux.frame));
  SetPen(PenModeCopy, PenSolid, elevation::kGreen, elevation::kPenWidth);
  const FrameGeometry* g = CurrentFrameGeometry();
  const FrameRecord* frame = elevation::CurrentFrameRecord();
  if (!g || !frame) return true;
  const int32_t t0 = textHeights[0], t1 = textHeights[1], t2 = textHeights[2], t3 = textHeights[3];
  const int columns = g->columnMemberCount, beams = g->beamMemberCount;
  // Node counts come from two places; the smaller one keeps the nodes[k] reads at the end of this
  // method in range.
  const int lines = std::min<int>(frame->nNodes, static_cast<int>(g->nodes.size()));

  // Columns, walls and footings.
  const int32_t d = TruncToInt32(1.0 / (xScale > 0 ? xScale : 1.0) + 1.0);
  for (int slot = 0; slot < columns; ++slot) {
    const FrameMember* m = g->Member(slot);
    if (!m || m->type == 0) continue;
    const TPoint* o = m->corners;
    if (m->isFoundation) {
      SetBrush(BrushSolid, elevation::kBlue);
      DrawPolygon(o, 4);
    } else if (m->kind == FrameMemberKind::WallColumn && lines > 1) {
      const TPoint panel[4] = {{o[0].x + d, o[0].y}, o[1], {o[2].x, o[2].y - d}, {o[3].x + d, o[3].y - d}};
      SetPen(PenModeCopy, PenClear, elevation::kRed, elevation::kPenWidth);
      SetBrush(BrushSolid, elevation::kSilver);
      DrawPolygon(panel, 4);
    } else {
      // Only the two long sides are drawn. The ends are closed later by the joint outlines or, for
      // free ends, by the loop over the members.
      SetPen(PenModeCopy, PenSolid, elevation::kGreen, elevation::kPenWidth);
      DrawLine(o[0], o[3]);
      DrawLine(o[1], o[2]);
    }
  }

  // Beams and their labels.
  for (int slot = columns; slot < columns + beams; ++slot) {
    const FrameMember* m = g->Member(slot);
    if (!m || m->type == 0) continue;
    // The column loop may have ended on a wall, which leaves a clear pen, so the pen is set again
    // before the beam edges.
    SetPen(PenModeCopy, PenSolid, elevation::kGreen, elevation::kPenWidth);
    DrawLine(m->corners[0], m->corners[3]);
    DrawLine(m->corners[1], m->corners[2]);
    if (sectionLabels) DrawBeamLabels(*g, slot);
  }

  // Joint outlines, then the free member ends.
  for (const FrameNode& node : g->nodes)
    for (int k = 0; k < node.outlineCount && k < kFrameNodeOutline; ++k)
      DrawLine(node.outline[k].start, node.outline[k].end);
  for (const FrameMember& m : g->members) {
    if (m.freeStart) DrawLine(m.corners[0], m.corners[1]);
    if (m.freeEnd) DrawLine(m.corners[2], m.corners[3]);
  }

  if (titleShown) {
    // ComputeExtents reserves this same height above the frame plus 100, so the two formulas must
    // change together.
    const TPoint at{g->minX, elevation::Saturate32(static_cast<int64_t>(g->maxY) + 2 * t1 + t0)};
    DrawText(0, elevation::Format("Telaio %d", Flux.frame), at, AlignLeft + AlignTop, t0, elevation::kBlue);
    if (output != OutputScreen)
      DrawText(0, elevation::Format("Scala 1:%d", scale), {at.x, at.y - t0}, AlignLeft + AlignTop, t1,
               elevation::kBlue);
  }

  if (groundShown && frame->nSpans > 0)
    for (int slot = columns; slot < columns + beams; ++slot) {
      const FrameMember* m = g->Member(slot);
      if (m && m->type != 0 && m->isFoundation)
        DrawGround(m->corners[1].x, m->corners[2].x, elevation::kGroundBand, m->corners[1].y);
    }

  if (levelDimensions && g->lowestLevel <= g->highestLevel) {
    const int32_t x = elevation::Saturate32(static_cast<int64_t>(g->minX) - 3 * t3);
    // Each pass draws the dimension from level i - 1 to i and labels the lower one; the top label
    // follows the loop. Levels 0 to 3 give three dimensions and four labels, and a single level
    // gives just its label.
    for (int i = g->lowestLevel + 1; i <= g->highestLevel; ++i) {
      // Upwards, its measure left of the line, reading from the right.
      DrawDimension(t3, AlignCentre + AlignBottom, {x, elevation::Elevation(i - 1)}, {x, elevation::Elevation(i)},
                    elevation::kBlue, elevation::kPurple, 0);
      DrawText(0, elevation::Format("liv %d", i - 1), {x, elevation::Elevation(i - 1)}, AlignRight + AlignBottom, t2,
               elevation::kGreen);
    }
    DrawText(0, elevation::Format("liv %d", g->highestLevel), {x, elevation::Elevation(g->highestLevel)},
             AlignRight + AlignBottom, t2, elevation::kGreen);
  }

  const int32_t yb = elevation::Saturate32(static_cast<int64_t>(g->minY) - t1 - elevation::kBottomGap);
  const int16_t* lineList = FrameNodes(elevation::CurrentFrameIndex());
  for (int k = 0; k < lines; ++k) {
    // The list holds indexes from 0 and the drawing shows numbers from 1. Without a list the lines
    // are numbered by position.
    const int number = lineList ? lineList[k] + 1 : k + 1;
    DrawText(0, elevation::Format("%d", number), {g->nodes[static_cast<size_t>(k)].x, yb}, AlignCentre + AlignBottom,
             t1, elevation::kBlue);
  }
  const int16_t* spanList = FrameSpans(elevation::CurrentFrameIndex());
  // A span needs the node after it as well, so the loop stops one short of the last line even if
  // nSpans is larger.
  for (int k = 0; k < frame->nSpans && k + 1 < lines; ++k) {
    const TPoint a{g->nodes[static_cast<size_t>(k)].x, yb}, b{g->nodes[static_cast<size_t>(k) + 1].x, yb};
    const int number = spanList ? spanList[k] + 1 : k + 1;
    DrawTextAlong(elevation::Format("%d", number), AlignCentre + AlignBottom, a, b, t2, elevation::kGreen);
    // From left to right, its measure upright below the line, clear of the
    // span number above it.
    DrawDimension(t3, AlignCentre, a, b, elevation::kBlue, elevation::kPurple, 0);
  }
  return true;
}
