// The OpenGL panel's exported extras: display-list fonts made from Qt's
// font outlines (3D) and from glyphs rasterised by a painter (2D), BMP
// textures, and the panel's picture saved to a file or printed on a page.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImageReader>
#include <QOpenGLContext>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <deque>

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/page_printer.h"
#include "platform/qt/opengl_canvas.h"
#include "platform/qt/qt_canvas.h"
#include "platform/text.h"
#include "platform/ui.h"

#ifndef GLAPIENTRY
#define GLAPIENTRY
#endif

namespace {

// The outlines are taken at this many pixels to the em and scaled to one.
constexpr double kOutlineEm = 256.0;

// A Windows-1252 character code as the text Qt draws.
QString GlyphText(int code) {
  const std::string c(1, static_cast<char>(code));
  return QString::fromUtf8(Cp1252ToUtf8(c).c_str());
}

// Accepts text only when every character has its own list in the range, first up to but not
// including first + count. The loop reads unsigned char, so a code such as 233 is compared as 233
// and not as a negative number. Empty text passes, which is why the callers test for it
// separately.
bool InFont(int first, int count, const std::string& text) {
  for (unsigned char c : text)
    if (c < first || c >= first + count) return false;
  return true;
}

// ---- the tessellation of a glyph's faces ----

struct Tessellation {
  // GLU keeps the vertex pointers until the polygon ends. A deque's push_back leaves the elements
  // already there in place, where a growing vector would move them and leave GLU with dangling
  // pointers.
  std::deque<std::array<GLdouble, 3>> points;  // stable addresses for GLU
};

void GLAPIENTRY TessBegin(GLenum type) { glBegin(type); }
void GLAPIENTRY TessVertex(void* vertex) { glVertex3dv(static_cast<const GLdouble*>(vertex)); }
void GLAPIENTRY TessEnd() { glEnd(); }
// GLU calls this where contours cross or points merge and a new vertex is needed. The new point
// goes into the polygon's own Tessellation, so it lives as long as the points of the outline. The
// data argument arrives because the callback is registered as GLU_TESS_COMBINE_DATA and the
// Tessellation is passed to gluTessBeginPolygon.
void GLAPIENTRY TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  t->points.push_back({coords[0], coords[1], coords[2]});
  *out = t->points.back().data();
}

// One face of the glyph's outlines at height z, seen from the side of the
// normal's z.
void TessellateFace(GLUtesselator* tess, const QList<QPolygonF>& contours, double z, double nz) {
  Tessellation t;
  glNormal3d(0, 0, nz);
  // The normal also sets the winding of the triangles GLU emits: they run counter-clockwise seen
  // from its side, so the same contours serve the front with nz 1 and the back with nz -1.
  gluTessNormal(tess, 0, 0, nz);
  gluTessBeginPolygon(tess, &t);
  for (const QPolygonF& contour : contours) {
    gluTessBeginContour(tess);
    // A closed subpath repeats its first point last.
    const int n = contour.size() > 1 && contour.first() == contour.last() ? contour.size() - 1 : contour.size();
    for (int i = 0; i < n; ++i) {
      t.points.push_back({contour[i].x(), contour[i].y(), z});
      gluTessVertex(tess, t.points.back().data(), t.points.back().data());
    }
    gluTessEndContour(tess);
  }
  // GLU does its work here and calls the callbacks, so the points must live until this returns.
  gluTessEndPolygon(tess);
}

// The glyph's contours in em units, y up.
QList<QPolygonF> GlyphContours(const QFont& big, const QString& text, QRectF& box) {
  // The text starts at the origin on its baseline. Painter coordinates grow downwards, so the
  // scale by -1/256 both shrinks and flips: a point 128 pixels above the baseline, y = -128,
  // becomes y = 0.5.
  QPainterPath path;
  path.addText(0, 0, big, text);
  QTransform scale;
  scale.scale(1.0 / kOutlineEm, -1.0 / kOutlineEm);
  const QPainterPath unit = scale.map(path);
  box = unit.boundingRect();
  return unit.toSubpathPolygons();
}

}  // namespace

QFont TOpenGLCanvas::DefaultFont() {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(9);
  return f;
}

// Builds one display list for each character code and records its metrics beside it, all in em
// units. It needs a current OpenGL context. The caller owns the result and gives it back through
// FreeFont; a range outside the codes 0 to 255, or a failure to reserve lists, gives null.
OpenGLFont3D* TOpenGLCanvas::Create3DFont(const QFont& font, int first, int count, float deviation, float extrusion,
                                          Font3DFormat format) {
  if (count <= 0 || first < 0 || first + count > 256) return nullptr;
  const GLuint base = glGenLists(count);
  if (base == 0) return nullptr;
  auto* f = new OpenGLFont3D;
  f->firstGlyph = first;
  f->numGlyphs = count;
  f->listBase = base;
  f->extrusion = extrusion;
  // The index is the character code less firstGlyph, the same one Get3DTextSize uses to look up a
  // glyph.
  f->metrics.resize(static_cast<size_t>(count));
  QFont big(font);
  big.setPixelSize(static_cast<int>(kOutlineEm));
  const QFontMetricsF fm(big);
  // Without a tessellator, in the other format or when GLU can't make one, the glyphs are drawn as
  // line loops.
  GLUtesselator* tess = format == Font3DFormat::f_WGL_FONT_POLYGONS ? gluNewTess() : nullptr;
  if (tess) {
    // With the nonzero rule, overlapping contours of the same direction stay filled, while an
    // inner contour of the opposite direction cuts a hole.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&TessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&TessCombine));
  }
  for (int i = 0; i < count; ++i) {
    const QString text = GlyphText(first + i);
    QRectF box;
    const QList<QPolygonF> contours = GlyphContours(big, text, box);
    OpenGLGlyphMetrics& m = f->metrics[static_cast<size_t>(i)];
    m.blackBoxX = static_cast<float>(box.width());
    m.blackBoxY = static_cast<float>(box.height());
    m.originX = static_cast<float>(box.left());
    m.originY = static_cast<float>(box.bottom());  // the top, with y up
    // The advance is measured at 256 pixels to the em, so 128 pixels become 0.5.
    m.cellIncX = static_cast<float>(fm.horizontalAdvance(text) / kOutlineEm);
    m.cellIncY = 0;
    // GL_COMPILE records the commands without drawing. The tessellation runs on the spot, and the
    // glBegin, glVertex3dv and glEnd calls its callbacks make are what ends up in the list.
    glNewList(base + static_cast<GLuint>(i), GL_COMPILE);
    if (tess) {
      TessellateFace(tess, contours, 0.0, 1.0);
      if (extrusion > 0) {
        TessellateFace(tess, contours, -extrusion, -1.0);
        for (const QPolygonF& contour : contours) {
          // The side wall: each outline point gives a pair of vertices, one at z = 0 and one at
          // -extrusion, and two successive pairs make one quad.
          glBegin(GL_QUAD_STRIP);
          for (int k = 0; k < contour.size(); ++k) {
            const QPointF p = contour[k], q = contour[(k + 1) % contour.size()];
            glNormal3d(q.y() - p.y(), p.x() - q.x(), 0);
            glVertex3d(p.x(), p.y(), 0);
            glVertex3d(p.x(), p.y(), -extrusion);
          }
          glEnd();
        }
      }
    } else {
      for (const QPolygonF& contour : contours) {
        glBegin(GL_LINE_LOOP);
        for (const QPointF& p : contour) glVertex3d(p.x(), p.y(), 0);
        glEnd();
      }
    }
    // The advance is part of the list, so the next character's list starts where this one stops.
    // Drawing a text therefore leaves the current matrix moved by the sum of its advances; a
    // caller that needs the old position has to save the matrix.
    glTranslatef(m.cellIncX, m.cellIncY, 0);
    glEndList();
  }
  if (tess) gluDeleteTess(tess);
  (void)deviation;
  return f;
}

void TOpenGLCanvas::Create3DFont() {
  // The old lists go before the new ones are made. If the new font can't be made, font3D_ is null
  // and drawing with it does nothing.
  FreeFont(font3D_);
  font3D_ = Create3DFont(Font3D_Type, Font3D_FirstGylph, Font3D_NumGylph, Font3D_MaxDeviation, Font3D_Extrustion,
                         Font3D_Format);
}

// Builds one bitmap list for each character code, under the same range and ownership rules as the
// 3D font. Each bitmap spans the full ascent and descent, so the glyphs share one baseline.
OpenGLFont2D* TOpenGLCanvas::Create2DFont(const QFont& font, int first, int count) {
  if (count <= 0 || first < 0 || first + count > 256) return nullptr;
  const GLuint base = glGenLists(count);
  if (base == 0) return nullptr;
  auto* f = new OpenGLFont2D;
  f->firstGlyph = first;
  f->numGlyphs = count;
  f->listBase = base;
  QFont sharp(font);
  sharp.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics fm(sharp);
  const int ascent = fm.ascent(), descent = fm.descent();
  // The unpack settings belong to the whole context, so they are saved here and put back after the
  // last glyph. The ones set below match the bits built in the loop: rows of whole bytes without
  // padding, high bit first.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  for (int i = 0; i < count; ++i) {
    const QString text = GlyphText(first + i);
    const int advance = fm.horizontalAdvance(text);
    const QRect r = fm.boundingRect(text);
    // The bitmap is widened where ink reaches outside the advance. With r.left() = -2, left is -2,
    // the text is drawn 2 pixels further right, and the bitmap's origin of 2 moves it back when it
    // is shown.
    const int left = std::min(0, r.left()), right = std::max(advance, r.right() + 1);
    const int w = std::max(1, right - left), h = std::max(1, ascent + descent);
    QImage glyph(w, h, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
      // The inner block ends the painter before the pixels are read.
      QPainter p(&glyph);
      p.setFont(sharp);
      p.setPen(Qt::black);
      p.drawText(-left, ascent, text);
    }
    // Rows from the bottom up, the leftmost pixel in the high bit.
    const int rowBytes = (w + 7) / 8;
    std::vector<GLubyte> bits(static_cast<size_t>(rowBytes * h), 0);
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x)
        if (qAlpha(glyph.pixel(x, h - 1 - row)) > 127)
          bits[static_cast<size_t>(row * rowBytes + x / 8)] |= static_cast<GLubyte>(0x80 >> (x % 8));
    glNewList(base + static_cast<GLuint>(i), GL_COMPILE);
    // The origin lies descent rows above the bottom of the bitmap, on the baseline, and the raster
    // position then moves on by the advance. The list takes its own copy of the bits while it is
    // compiled, so the vector may go at the end of the pass.
    glBitmap(w, h, static_cast<GLfloat>(-left), static_cast<GLfloat>(descent), static_cast<GLfloat>(advance), 0,
             bits.data());
    glEndList();
  }
  glPopClientAttrib();
  return f;
}

void TOpenGLCanvas::Create2DFont() {
  FreeFont(font2D_);
  font2D_ = Create2DFont(Font2D_Type, Font2D_FirstGylph, Font2D_NumGylph);
}

// Lists can only be deleted through a current context, which has to be the one that holds them or
// one that shares them. Without any, just the record is deleted. The caller's pointer isn't
// cleared and must not be used again.
void TOpenGLCanvas::FreeFont(OpenGLFont3D* font) {
  if (!font) return;
  if (QOpenGLContext::currentContext()) glDeleteLists(font->listBase, font->numGlyphs);
  delete font;
}

void TOpenGLCanvas::FreeFont(OpenGLFont2D* font) {
  if (!font) return;
  if (QOpenGLContext::currentContext()) glDeleteLists(font->listBase, font->numGlyphs);
  delete font;
}

void TOpenGLCanvas::Draw3DText(const std::string& text) { Draw3DText(font3D_, text); }

void TOpenGLCanvas::Draw3DText(const OpenGLFont3D* font, const std::string& text) {
  // One character outside the font's range suppresses the whole text, since it would call a list
  // that isn't this font's.
  if (!font || text.empty() || !InFont(font->firstGlyph, font->numGlyphs, text)) return;
  GLint frontFace = GL_CCW;
  glGetIntegerv(GL_FRONT_FACE, &frontFace);
  glPushAttrib(GL_LIST_BIT);
  // The base is shifted so that the raw character codes can serve as list numbers. With listBase 5
  // and firstGlyph 32 the unsigned difference wraps round, and code 65 wraps back to list 38,
  // which is 5 + 33. The attribute push and pop around it restore the caller's list base.
  glListBase(font->listBase - static_cast<GLuint>(font->firstGlyph));
  glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
  glPopAttrib();
  glFrontFace(static_cast<GLenum>(frontFace));
}

void TOpenGLCanvas::Draw2DText(const std::string& text) { Draw2DText(font2D_, text); }

void TOpenGLCanvas::Draw2DText(const OpenGLFont2D* font, const std::string& text) {
  if (!font || text.empty() || !InFont(font->firstGlyph, font->numGlyphs, text)) return;
  glPushAttrib(GL_LIST_BIT);
  glListBase(font->listBase - static_cast<GLuint>(font->firstGlyph));
  glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
  glPopAttrib();
}

void TOpenGLCanvas::Get3DTextSize(const std::string& text, double* x, double* y, double* z) const {
  Get3DTextSize(font3D_, text, x, y, z);
}

void TOpenGLCanvas::Get3DTextSize(const OpenGLFont3D* font, const std::string& text, double* x, double* y,
                                  double* z) {
  // Here the outputs are left as they were, whereas text outside the font's range sets them to
  // zero.
  if (!font || !x || !y || !z || text.empty()) return;
  if (!InFont(font->firstGlyph, font->numGlyphs, text)) {
    *x = *y = *z = 0;
    return;
  }
  double sx = 0, sy = 0;
  // The last character counts with its drawn width instead of its advance: advances of 0.5 and 0.5
  // followed by a box 0.4 wide give x = 1.4.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const OpenGLGlyphMetrics& m = font->metrics[static_cast<unsigned char>(text[i]) - font->firstGlyph];
    sx += m.cellIncX;
    sy += m.cellIncY;
  }
  const OpenGLGlyphMetrics& last = font->metrics[static_cast<unsigned char>(text.back()) - font->firstGlyph];
  *x = sx + last.blackBoxX;
  *y = sy + last.blackBoxY;
  *z = font->extrusion;
}

// ---- textures and pictures ----

BMPTexture* TOpenGLCanvas::LoadBMPTexture(const QString& fileName, bool alpha) {
  QImageReader reader(fileName, "bmp");
  const QImage read = reader.read();
  if (read.isNull() || read.width() <= 0 || read.height() <= 0) return nullptr;
  const QImage image = read.convertToFormat(QImage::Format_RGB888);
  if (image.isNull()) return nullptr;
  auto* t = new BMPTexture;
  t->components = alpha ? 4 : 3;
  t->width = image.width();
  t->height = image.height();
  t->format = alpha ? GL_RGBA : GL_RGB;
  t->type = GL_UNSIGNED_BYTE;
  t->pixels.resize(static_cast<size_t>(t->width) * t->height * t->components);
  size_t k = 0;
  for (int row = 0; row < t->height; ++row) {
    // OpenGL takes the bottom row of a texture first, while QImage counts from the top. Each row
    // is fetched by its own address because QImage pads its scan lines.
    const uchar* line = image.constScanLine(t->height - 1 - row);
    for (int x = 0; x < t->width; ++x) {
      t->pixels[k++] = line[3 * x];
      t->pixels[k++] = line[3 * x + 1];
      t->pixels[k++] = line[3 * x + 2];
      if (alpha) t->pixels[k++] = 255;
    }
  }
  return t;
}

bool TOpenGLCanvas::SaveOpenGLCanvasToFile(const QString& fileName) {
  raise();
  const QImage picture = Picture();
  return !picture.isNull() && picture.save(fileName, "BMP");
}

void TOpenGLCanvas::PrintRectangle(PrintScale scale, int pixelsPerInch, int w, int h, int pageW, int pageH, int dpiX,
                                   int dpiY, int rect[4]) {
  // A margin of 0.18 inch on each side, which is 108 pixels at 600 dpi.
  const int mx = static_cast<int>(0.18 * dpiX), my = static_cast<int>(0.18 * dpiY);
  const int areaW = std::max(1, pageW - 2 * mx), areaH = std::max(1, pageH - 2 * my);
  double tw = w, th = h;
  switch (scale) {
    case PrintScale::pglPrintToFit: {
      // The largest whole factor that fits; a picture larger than the area
      // is reduced to fit instead of vanishing at a factor of 0.
      const int k = std::min(areaW / std::max(w, 1), areaH / std::max(h, 1));
      // An 800 by 600 picture in an area of 4744 by 6800 has factors 5 and 11, so it is printed at
      // 5 times, 4000 by 3000. One of 6000 by 3000 gets k = 0 and is reduced by about 0.79.
      if (k >= 1) {
        tw = static_cast<double>(w) * k;
        th = static_cast<double>(h) * k;
      } else {
        const double f = std::min(static_cast<double>(areaW) / std::max(w, 1), static_cast<double>(areaH) / std::max(h, 1));
        tw = w * f;
        th = h * f;
      }
      break;
    }
    case PrintScale::pglProportional: {
      // Keeps the size the picture has at ppi: 800 pixels at 96 to the inch become 5000 at 600
      // dpi. The result isn't limited to the printable area.
      const int ppi = pixelsPerInch < 1 ? 96 : pixelsPerInch;
      tw = static_cast<double>(w) * dpiX / ppi;
      th = static_cast<double>(h) * dpiY / ppi;
      break;
    }
    case PrintScale::pglNone: break;
  }
  rect[0] = mx;
  rect[1] = my;
  rect[2] = mx + static_cast<int>(tw);
  rect[3] = my + static_cast<int>(th);
}

bool TOpenGLCanvas::PrintOpenGLCanvas(TPagePrinter& printer) {
  raise();
  const QImage picture = Picture();
  printer.BeginDoc();
  // DrawImage belongs to QtCanvas and not to the general canvas, hence the cast. If it fails or
  // there is no picture, the document just begun is dropped and EndDoc isn't reached.
  auto* canvas = dynamic_cast<QtCanvas*>(printer.PageCanvas());
  if (picture.isNull() || !canvas) {
    printer.ClearPages();
    UI().MessageBox("Print: Malloc Error", "", IconError, ButtonsOk);
    return false;
  }
  int r[4];
  PrintRectangle(printScale, PixelsPerInch, picture.width(), picture.height(), printer.PhysicalWidthPx(),
                 printer.PhysicalHeightPx(), printer.DpiX(), printer.DpiY(), r);
  canvas->DrawImage(picture, {r[0], r[1]}, {r[2], r[3]});
  printer.EndDoc();
  return true;
}

// Only reports whether the two contexts share their lists already; it doesn't make them share. A
// canvas without a context gives false.
bool TOpenGLCanvas::CanvasShareLists(TOpenGLCanvas* other) {
  if (!other || !context() || !other->context()) return false;
  return QOpenGLContext::areSharing(context(), other->context());
}
