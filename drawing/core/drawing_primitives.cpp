// Pens, brushes, fonts, lines, areas, marks and texts of cDrawing: each goes
// to the canvas on screen and sheet, or to the DXF writer in DXF output.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawing/core/drawing.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/fields.h"
#include "model/geometry.h"
#include "platform/numbers.h"

namespace {


// Integer division drops the fraction towards zero, so 5 gives 2 and -5 gives -2. Halves of
// opposite values therefore stay mirror images, which keeps the arrow shapes below symmetric for
// odd sizes.
int32_t Half(int32_t v) { return v / 2; }

}  // namespace

// The result points into the drawing's own scratch buffer, so it holds just until the next call,
// which may overwrite or replace it. The slots asked for with extra lie behind the n points and
// are left unset for the caller to fill.
const CanvasPoint* cDrawing::DevicePoints(const TPoint* points, int n, int extra) {
  if (n + extra > scratchSize_) {
    scratch_.reset(new CanvasPoint[static_cast<size_t>(n + extra)]);
    scratchSize_ = n + extra;
  }
  for (int i = 0; i < n; ++i) scratch_[i] = Device(points[i]);
  return scratch_.get();
}

// ---- styles --------------------------------------------------------------

void cDrawing::SetPen(int mode, int style, uint32_t colour, int32_t width) {
  // DXF output takes the colour alone; mode, style and width are dropped there.
  if (output == OutputDxf) {
    if (dxf) dxf->SetDxfColor(colour);
    return;
  }
  // The width comes in model units and is cut to whole device units: at a scale of 0.1 a width of
  // 25 becomes 2 and one of 6 becomes 0.
  if (canvas) canvas->SetPen({mode, style, colour, TruncToInt32(width * xScale)});
}

void cDrawing::SetBrush(int style, uint32_t colour) {
  if (output == OutputDxf) {
    if (dxf) {
      dxf->SetDxfHatchColor(colour);
      dxf->SetDxfHatchPattern(style);
    }
    return;
  }
  if (canvas) canvas->SetBrush({style, colour});
}

// Angles are in tenths of a degree, and the height is already in device units, raised to at least
// 1. There is no test for DXF output because TextWidth measures with the canvas font in that case
// too. The angle changes sign with yDown so that the letters follow the model direction (cos, sin)
// used by PlaceText.
void cDrawing::SelectFont(int angle, int height) {
  if (!canvas) return;
  canvas->SetFont({fontFace, height > 1 ? height : 1, yDown ? -angle : angle, false});
}

// Unlike SelectFont, this passes the height on as given, with no lower limit.
void cDrawing::SelectFontFace(int angle, int height, bool italic, const std::string& face) {
  if (!canvas) return;
  canvas->SetFont({face, height, yDown ? -angle : angle, italic});
}

// Takes over the mode and style of the current pen. The width of 1 is in device units and is not
// scaled, so the line does not thicken with the zoom.
void cDrawing::SetThinPen(uint32_t colour) {
  if (!canvas) return;
  CanvasPen pen = canvas->Pen();
  pen.width = 1;
  pen.colour = colour;
  canvas->SetPen(pen);
}

// ---- lines and areas -------------------------------------------------------

void cDrawing::DrawLine(TPoint p1, TPoint p2) {
  const TPoint a = ModelToDevice(p1), b = ModelToDevice(p2);
  if (output == OutputDxf) {
    if (dxf) dxf->WriteDxfLine(dxfLineLayer, a.x, a.y, b.x, b.y);
    return;
  }
  if (canvas) canvas->Line({a.x, a.y}, {b.x, b.y});
}

// In DXF output a negative n counts as 0 and the writer is still called, with an empty list; on
// the canvas n of 0 or less draws nothing.
void cDrawing::DrawPolyline(const TPoint* points, int n) {
  if (output == OutputDxf) {
    if (!dxf) return;
    std::vector<TPoint> d(points, points + (n > 0 ? n : 0));
    for (TPoint& p : d) p = ModelToDevice(p);
    dxf->WriteDxfPolyline(d.data(), static_cast<int>(d.size()), dxfLineLayer);
    return;
  }
  if (!canvas || n <= 0) return;
  canvas->Polyline(DevicePoints(points, n), n);
}

// The caller passes each corner once, without repeating the first. The member fill, not a
// parameter, decides between a filled area and a bare outline.
void cDrawing::DrawPolygon(const TPoint* points, int n) {
  if (output == OutputDxf) {
    if (!dxf) return;
    std::vector<TPoint> d(points, points + (n > 0 ? n : 0));
    for (TPoint& p : d) p = ModelToDevice(p);
    dxf->WriteDxfPolygon(d.data(), static_cast<int>(d.size()), fill != 0, dxfHatchLayer, dxfLineLayer);
    return;
  }
  if (!canvas || n <= 0) return;
  if (fill) {
    canvas->Polygon(DevicePoints(points, n), n);
    return;
  }
  // The outline back to the first point.
  const CanvasPoint* d = DevicePoints(points, n, 1);
  // DevicePoints was asked for one extra slot, so index n is inside the buffer. The copy has to
  // follow that call, which fills the points and may replace the buffer. A triangle fills slots 0
  // to 2, gets its first point again in slot 3 and is drawn as 4 points.
  scratch_[n] = scratch_[0];
  canvas->Polyline(d, n + 1);
}

// Sets the styles and leaves the shape to DrawPolygon, so the area is still drawn as an outline
// when fill is 0. The pen and brush stay selected afterwards.
void cDrawing::FillPolygon(const TPoint* points, int n, uint32_t penColour, uint32_t brushColour, int brushStyle) {
  if (output == OutputDxf) {
    if (dxf) {
      dxf->SetDxfColor(penColour);
      dxf->SetDxfHatchColor(brushColour);
      dxf->SetDxfHatchPattern(brushStyle);
    }
  } else if (canvas) {
    SetThinPen(penColour);
    canvas->SetBrush({brushStyle, brushColour});
  }
  DrawPolygon(points, n);
}

void cDrawing::DrawRectangle(TPoint p1, TPoint p2) {
  const TPoint a = ModelToDevice(p1), b = ModelToDevice(p2);
  if (output == OutputDxf) {
    if (dxf) dxf->WriteDxfRectangle(dxfLineLayer, dxfHatchLayer, fill != 0, a.x, a.y, b.x, b.y);
    return;
  }
  if (!canvas) return;
  if (fill) {
    canvas->Rectangle({a.x, a.y}, {b.x, b.y});
    return;
  }
  // The two given corners are opposite ones; the other two mix their coordinates, and the first is
  // repeated to close the outline.
  const CanvasPoint outline[5] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}};
  canvas->Polyline(outline, 5);
}

void cDrawing::FillRectangle(uint32_t penColour, uint32_t brushColour, TPoint p1, TPoint p2, int brushStyle) {
  if (output == OutputDxf) {
    // The hatch takes the brush as the screen does, not whatever fill the
    // previous area left behind.
    if (dxf) {
      dxf->SetDxfColor(penColour);
      dxf->SetDxfHatchColor(brushColour);
      dxf->SetDxfHatchPattern(brushStyle);
    }
  } else if (canvas) {
    SetThinPen(penColour);
    canvas->SetBrush({brushStyle, brushColour});
  }
  DrawRectangle(p1, p2);
}

void cDrawing::DrawEllipse(int32_t rx, int32_t ry, TPoint centre) {
  if (output == OutputDxf) {
    const TPoint c = ModelToDevice(centre);
    // The DXF form is a circle with the mean of both radii: 100 and 201 give 150. Adding as double
    // keeps two large radii from overflowing.
    if (dxf) dxf->WriteDxfCircle(dxfLineLayer, static_cast<double>(TruncToInt32((rx + static_cast<double>(ry)) / 2)), c.x, c.y);
    return;
  }
  if (!canvas) return;
  // A centre at the edge of the integers keeps its box there.
  const CanvasPoint a = Device({SaturateToInt(int64_t{centre.x} - rx), SaturateToInt(int64_t{centre.y} - ry)});
  // The sum is formed in 64 bits and then limited: a centre at 2147483600 with a radius of 100
  // gives 2147483647 instead of wrapping to a negative number.
  const CanvasPoint b = Device({SaturateToInt(int64_t{centre.x} + rx), SaturateToInt(int64_t{centre.y} + ry)});
  // The arc with the same start and end point stands for the full turn, which leaves the inside
  // untouched.
  if (fill)
    canvas->Ellipse(a, b);
  else
    canvas->Arc(a, b, a, a);
}

// DrawEllipse reads the member fill, so it is set to 0 for this one call and put back for the
// shapes that follow.
void cDrawing::DrawEllipseOutline(int32_t rx, int32_t ry, TPoint centre) {
  const uint8_t saved = fill;
  fill = 0;
  DrawEllipse(rx, ry, centre);
  fill = saved;
}

// The DXF branch sets no hatch colour or pattern because DrawEllipse writes its circle on the line
// layer alone.
void cDrawing::FillEllipse(int32_t rx, int32_t ry, TPoint centre, uint32_t penColour, uint32_t brushColour,
                           int brushStyle) {
  if (output == OutputDxf) {
    if (dxf) dxf->SetDxfColor(penColour);
  } else if (canvas) {
    SetThinPen(penColour);
    canvas->SetBrush({brushStyle, brushColour});
  }
  DrawEllipse(rx, ry, centre);
}

void cDrawing::DrawCircle(int32_t r, TPoint centre) { DrawEllipse(r, r, centre); }

// The argument radii is a pair of lengths, x and y radius, not a position. The box on the canvas
// is built from it in 64 bits, as for the ellipse.
void cDrawing::DrawArc(TPoint centre, TPoint radii, TPoint start, TPoint end) {
  const TPoint s = ModelToDevice(start), e = ModelToDevice(end), c = ModelToDevice(centre);
  if (output == OutputDxf) {
    // The writer runs its arc from the angle of its second point to the angle
    // of its first, counter-clockwise: handing it the end first gives the arc
    // the screen shows, from the start to the end.
    if (dxf) dxf->WriteDxfArc(dxfLineLayer, e.x, e.y, s.x, s.y, radii.x, radii.y, c.x, c.y);
    return;
  }
  if (!canvas) return;
  canvas->Arc(Device({SaturateToInt(int64_t{centre.x} - radii.x), SaturateToInt(int64_t{centre.y} - radii.y)}),
              Device({SaturateToInt(int64_t{centre.x} + radii.x), SaturateToInt(int64_t{centre.y} + radii.y)}),
              {s.x, s.y}, {e.x, e.y});
}

// Changes width and colour of the current pen and keeps its mode and style. The width is in model
// units, unlike that of SetThinPen, and the changed pen stays selected afterwards.
void cDrawing::DrawArcWithPen(int32_t width, uint32_t colour, TPoint centre, TPoint radii, TPoint start,
                              TPoint end) {
  if (output == OutputDxf) {
    if (dxf) dxf->SetDxfColor(colour);
  } else if (canvas) {
    CanvasPen pen = canvas->Pen();
    pen.width = TruncToInt32(width * xScale);
    pen.colour = colour;
    canvas->SetPen(pen);
  }
  DrawArc(centre, radii, start, end);
}

// ---- marks -----------------------------------------------------------------

void cDrawing::DrawTriangle(int32_t h, TPoint apex) {
  // The base width uses the size of h without its sign, while the base line lies at apex.y - h. A
  // negative h thus turns the triangle to the other side of the apex at the same width.
  const int32_t half = Half(h < 0 ? -h : h);
  const TPoint a{apex.x - half, apex.y - h}, b{apex.x + half, apex.y - h};
  DrawLine(apex, a);
  DrawLine(apex, b);
  DrawLine(a, b);
}

void cDrawing::DrawStarMark(int32_t r, TPoint c) {
  // The factor is about the cosine of 45 degrees, so the diagonal strokes reach about as far from
  // the centre as the upright ones: r of 100 gives 70.
  const int32_t d = TruncToInt32(r * 0.707);
  DrawLine({c.x - r, c.y}, {c.x + r, c.y});
  DrawLine({c.x, c.y - r}, {c.x, c.y + r});
  DrawLine({c.x - d, c.y - d}, {c.x + d, c.y + d});
  DrawLine({c.x - d, c.y + d}, {c.x + d, c.y - d});
}

// The arrow is laid out with its tip at the origin, pointing along +x. The outline runs down the
// shaft and back within one polygon: length 300 and head 100 give (0,0), (-100,50), (-100,0),
// (-300,0), (-100,0), (-100,-50).
void cDrawing::DrawArrow(int32_t length, int32_t head, TPoint tip, double c, double s) {
  TPoint p[6] = {{0, 0}, {-head, Half(head)}, {-head, 0}, {-length, 0}, {-head, 0}, {-head, -Half(head)}};
  // Turning comes before moving: the other way round, the arrow would swing about the model origin
  // instead of its tip.
  RotatePoints(p, 6, c, s);
  TranslatePoints(p, 6, tip.x, tip.y);
  DrawPolygon(p, 6);
}

// Two parallel shafts joined at their feet, drawn as one open stroke from the left head to the
// right. With w 200, l 500 and e 40 it runs (-80,460), (-140,460), (-100,500), (-100,0), (100,0),
// (100,500), (140,460), (80,460) before it is turned and moved.
void cDrawing::DrawTwinArrow(int32_t w, int32_t l, TPoint position, int32_t e, double c, double s) {
  TPoint p[8] = {{Half(-w) + Half(e), l - e}, {Half(-w) - e, l - e}, {Half(-w), l}, {Half(-w), 0},
                 {Half(w), 0},                {Half(w), l},         {Half(w) + e, l - e}, {Half(w) - Half(e), l - e}};
  RotatePoints(p, 8, c, s);
  TranslatePoints(p, 8, position.x, position.y);
  DrawPolyline(p, 8);
}

// ---- texts -----------------------------------------------------------------

int32_t cDrawing::TextWidth(const std::string& text) {
  // The width is measured in the font selected at the time, so the caller has to select it first.
  // Without a canvas, or with a scale of 0 to divide by, the answer is 0.
  if (xScale == 0.0 || !canvas) return 0;
  return TruncToInt32(canvas->TextWidth(text) / xScale);
}

// Repeats the anchor arithmetic of PlaceText without drawing, but leaves the font it measured with
// selected on the canvas.
TextBox cDrawing::LabelBox(int angle, const std::string& text, TPoint anchor, int alignment, int32_t h) {
  SelectFont(angle, TruncToInt32(h * xScale));
  // The width is at least half the height for each byte of the text, so a text of 6 bytes at
  // height 200 gets 600 even where TextWidth returns 0.
  const double w = std::max<double>(TextWidth(text), 0.5 * h * static_cast<double>(text.size()));
  const double c = std::cos(angle * kDrawingPi / 1800.0), s = std::sin(angle * kDrawingPi / 1800.0);
  // The sign makes hs point down the letters whichever way y runs: with y upwards and angle 0,
  // downY becomes -h.
  const double hs = yDown ? h : -h;
  double x = anchor.x, y = anchor.y;
  const SplitAlignment a = SplitAlignmentCode(alignment);
  if (a.horizontal == AlignCentre) {
    x -= w * c * 0.5;
    y -= w * s * 0.5;
  } else if (a.horizontal == AlignRight) {
    x -= w * c;
    y -= w * s;
  }
  // Bottom and baseline are treated alike: the corner moves up by the full height.
  if (a.vertical != AlignTop) {
    x += hs * s;
    y -= hs * c;
  }
  // From the top-left corner along the text and down its height.
  const double downX = -hs * s, downY = hs * c;
  const double xs[4] = {x, x + w * c, x + downX, x + w * c + downX};
  const double ys[4] = {y, y + w * s, y + downY, y + w * s + downY};
  TextBox box;
  // Rounding outwards makes the whole-number box cover the turned text. Bottom takes the smallest
  // y in either direction of the y axis.
  box.left = TruncToInt32(std::floor(*std::min_element(xs, xs + 4)));
  box.right = TruncToInt32(std::ceil(*std::max_element(xs, xs + 4)));
  box.bottom = TruncToInt32(std::floor(*std::min_element(ys, ys + 4)));
  box.top = TruncToInt32(std::ceil(*std::max_element(ys, ys + 4)));
  return box;
}

// Expects the caller to have selected the font already, since both the width and the canvas output
// depend on it. The width in model units is returned in DXF output as well.
int32_t cDrawing::PlaceText(int angle, const std::string& text, TPoint anchor, int alignment, int32_t h,
                            uint32_t colour) {
  const double c = std::cos(angle * kDrawingPi / 1800.0), s = std::sin(angle * kDrawingPi / 1800.0);
  const int32_t w = TextWidth(text);
  const double hs = yDown ? h : -h;
  double x = anchor.x, y = anchor.y;
  const SplitAlignment a = SplitAlignmentCode(alignment);
  if (a.horizontal == AlignCentre) {
    // Positions are cut to whole model units after each shift: an anchor at 1000 with a level text
    // 301 wide, centred, starts at 849.
    x = std::trunc(x - w * c * 0.5);
    y = std::trunc(y - w * s * 0.5);
  } else if (a.horizontal == AlignRight) {
    x = std::trunc(x - w * c);
    y = std::trunc(y - w * s);
  }
  if (a.vertical != AlignTop) {
    // The anchor becomes the text's top-left corner.
    const double nx = std::trunc(x + hs * s), ny = std::trunc(y - hs * c);
    x = nx;
    y = ny;
  }
  if (output == OutputDxf) {
    if (!dxf) return w;
    // The top of the DXF text sits a fifth of the height below the cell top.
    const int32_t o = TruncToInt32((yDown ? -h : h) * 0.2);
    const TPoint p = ModelToDevice({TruncToInt32(x + o * s), TruncToInt32(y - o * c)});
    dxf->SetDxfTextColor(colour);
    // Multiplying before dividing keeps the digits: a height of 255 gives 153, where 255 / 10 * 6
    // would give 150. The sine changes sign with yDown, as the font angle does.
    dxf->WriteDxfMText(text, dxfTextLayer, h * 6 / 10, 1, 0.0, c, yDown ? -s : s, p.x, p.y);
    return w;
  }
  if (canvas) {
    canvas->SetTextColour(colour);
    canvas->TextOut(Device({TruncToInt32(x), TruncToInt32(y)}), text);
  }
  return w;
}

int32_t cDrawing::DrawText(int angle, const std::string& text, TPoint anchor, int alignment, int32_t h,
                           uint32_t colour) {
  SelectFont(angle, TruncToInt32(h * xScale));
  return PlaceText(angle, text, anchor, alignment, h, colour);
}

// Writes the text in italics in the given face, then selects the drawing's own face upright at the
// same height, so that later measuring and writing do not inherit the italic one.
int32_t cDrawing::DrawTextInFace(int angle, const std::string& text, TPoint anchor, int alignment, int32_t h,
                                 uint32_t colour, const std::string& face) {
  SelectFontFace(angle, TruncToInt32(h * xScale), true, face);
  const int32_t w = PlaceText(angle, text, anchor, alignment, h, colour);
  SelectFontFace(angle, TruncToInt32(h * xScale), false, fontFace);
  return w;
}

int32_t cDrawing::DrawTextAlong(const std::string& text, int alignment, TPoint start, TPoint end, int32_t h,
                                uint32_t colour) {
  // Converting before subtracting avoids an integer overflow between far points.
  const int angle = VectorAngle(static_cast<double>(end.x) - start.x, static_cast<double>(end.y) - start.y);
  const SplitAlignment a = SplitAlignmentCode(alignment);
  // The horizontal part picks the start, the end or the middle of the line as anchor. The full
  // code still goes to DrawText, which shifts the text back from that anchor by its width.
  TPoint anchor = start;
  if (a.horizontal == AlignRight)
    anchor = end;
  else if (a.horizontal == AlignCentre)
    anchor = PointMid(start, end);
  return DrawText(angle, text, anchor, alignment, h, colour);
}

// Both widths are measured first, each in its own face, because the joint length sets where the
// first text starts. With widths 300 and 100, right-aligned at angle 0, the pair begins 400 before
// the anchor and the second text 300 after the first.
int32_t cDrawing::DrawTextPair(int angle, const std::string& text1, TPoint anchor, const std::string& text2,
                               const std::string& face1, const std::string& face2, int32_t height1,
                               int32_t height2, int alignment, uint32_t colour) {
  const double c = std::cos(angle * kDrawingPi / 1800.0), s = std::sin(angle * kDrawingPi / 1800.0);
  const SplitAlignment a = SplitAlignmentCode(alignment);
  SelectFontFace(angle, TruncToInt32(height1 * xScale), true, face1);
  const int32_t w1 = TextWidth(text1);
  SelectFontFace(angle, TruncToInt32(height2 * xScale), true, face2);
  const int32_t w2 = TextWidth(text2);
  const double t = static_cast<double>(w1) + w2;
  if (a.horizontal == AlignCentre) {
    anchor.x = TruncToInt32(anchor.x - t * c * 0.5);
    anchor.y = TruncToInt32(anchor.y - t * s * 0.5);
  } else if (a.horizontal == AlignRight) {
    anchor.x = TruncToInt32(anchor.x - t * c);
    anchor.y = TruncToInt32(anchor.y - t * s);
  }
  // The shift for the whole pair is already in the anchor, so just the vertical part is passed on,
  // which reads as left-aligned.
  DrawTextInFace(angle, text1, anchor, a.vertical, height1, colour, face1);
  anchor.x += TruncToInt32(w1 * c);
  anchor.y += TruncToInt32(w1 * s);
  DrawTextInFace(angle, text2, anchor, a.vertical, height2, colour, face2);
  return w1 + w2;
}
