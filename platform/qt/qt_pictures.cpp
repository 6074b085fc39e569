/*
 * Draws the program's icon, mouse cursors, tool-bar images and splash picture with QPainter
 * instead of loading image files. Each picture is painted on a fresh pixmap by small helpers that
 * set their own pen and leave it set, so the order of the drawing calls decides both what covers
 * what and which pen is in force. The cursors are drawn once, at the first request, and kept in
 * gCursors; the other pictures are drawn again on every call. Since QPixmap is used, a
 * QGuiApplication has to exist before these functions are called.
 */
#include "platform/qt/qt_pictures.h"

#include <algorithm>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

const QColor kNavy(24, 52, 104);
const QColor kSteel(70, 110, 170);
const QColor kRebar(214, 96, 32);

// A new QPixmap has undefined content, so it is filled before anything is painted on it.
QPixmap Transparent(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  return pm;
}

// The icon: a two-bay, two-storey frame on a blue tile with one bar drawn in
// the bottom beam.
void DrawIcon(QPainter& p, qreal s) {
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, s);
  g.setColorAt(0, kSteel);
  g.setColorAt(1, kNavy);
  p.setPen(Qt::NoPen);
  // The tile is inset by half a pixel so that its antialiased edge stays inside the pixmap.
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.16, s * 0.16);

  const qreal l = s * 0.2, r = s * 0.8, m = s * 0.5;
  const qreal top = s * 0.22, mid = s * 0.5, base = s * 0.8;
  // Widths are fractions of the icon size but at least 1 pixel, which keeps the thin lines visible
  // in small icons: at 16 pixels the orange bar would otherwise be only 0.72 wide.
  QPen frame(Qt::white, std::max<qreal>(1.0, s * 0.07), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  p.setPen(frame);
  p.drawLine(QPointF(l, base), QPointF(l, top));
  p.drawLine(QPointF(m, base), QPointF(m, top));
  p.drawLine(QPointF(r, base), QPointF(r, top));
  p.drawLine(QPointF(l, top), QPointF(r, top));
  p.drawLine(QPointF(l, mid), QPointF(r, mid));
  QPen bar(kRebar, std::max<qreal>(1.0, s * 0.045));
  p.setPen(bar);
  // Lies just under the middle beam: at size 100 the beam covers 46.5 to 53.5, and the bar,
  // centred on 57, covers 54.75 to 59.25.
  p.drawLine(QPointF(l + s * 0.04, mid + s * 0.07), QPointF(r - s * 0.04, mid + s * 0.07));
  p.setPen(QPen(Qt::white, std::max<qreal>(1.0, s * 0.04)));
  p.drawLine(QPointF(s * 0.1, base + s * 0.04), QPointF(s * 0.9, base + s * 0.04));
}

QCursor MakeCursor(const QPixmap& pm, int hx, int hy) { return QCursor(pm, hx, hy); }

QPen Outline() { return QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A hand seen from the back: `fingers` holds the length of the four fingers
// (0 for a curled one), `thumb` whether the thumb is spread.
QPixmap DrawHand(const qreal fingers[4], bool thumb) {
  QPixmap pm = Transparent(32, 32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  // The palm, fingers and thumb overlap; with the default odd-even rule the overlaps would become
  // holes.
  hand.setFillRule(Qt::WindingFill);
  hand.addRoundedRect(QRectF(8, 14, 16, 13), 4, 4);
  const qreal x0[4] = {8.5, 12.5, 16.5, 20.5};
  for (int i = 0; i < 4; ++i) {
    // A curled finger is drawn as a knuckle 3.5 long, which shows 1.5 pixels above the palm.
    const qreal len = fingers[i] > 0 ? fingers[i] : 3.5;
    // The finger grows upwards from a fixed lower end at y = 18, inside the palm that starts at
    // 14, so no gap opens at any length. A length of 11 puts the tip at y = 5.
    hand.addRoundedRect(QRectF(x0[i], 16 - len, 3.6, len + 2), 1.8, 1.8);
  }
  if (thumb) {
    QPainterPath t;
    t.addRoundedRect(QRectF(0, 0, 9, 3.8), 1.9, 1.9);
    QTransform tr;
    // The thumb is turned about its own corner first and then moved, as QTransform applies the
    // last operation first. Its inner end comes to about x = 9.9, inside the palm, which starts at
    // 8.
    tr.translate(2.5, 15);
    tr.rotate(35);
    hand.addPath(tr.map(t));
  }
  p.setPen(Outline());
  p.setBrush(Qt::white);
  // Merges the parts into one outline; otherwise the edges inside the hand would be drawn too.
  p.drawPath(hand.simplified());
  return pm;
}

QPixmap DrawMagnifier(bool plus) {
  QPixmap pm = Transparent(32, 32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap));
  // The handle comes first so that the white lens covers its inner end. The round cap reaches to
  // about 8.2 from the lens centre, inside the radius of 9.
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  p.setPen(Outline());
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(12, 12), 9, 9);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(QPointF(8, 12), QPointF(16, 12));
  if (plus) p.drawLine(QPointF(12, 8), QPointF(12, 16));
  return pm;
}

// Indexed by the cursor constants, so each of them has to stay below 6.
QCursor gCursors[6];
bool gCursorsRegistered = false;

// Tool-bar images, 24 x 24.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
  p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  // Runs from the tip to the tail, so that the copies keep the tip as their fixed point when
  // length and angle change. For an arrow from (4, 12) to (20, 12) the strokes end near (14.3, 8)
  // and (14.3, 16).
  QLineF line(to, from);
  QLineF a = line;
  a.setLength(7);
  a.setAngle(line.angle() + 35);
  QLineF b = line;
  b.setLength(7);
  b.setAngle(line.angle() - 35);
  p.drawLine(a);
  p.drawLine(b);
}

// A sheet with its top right corner cut off by 5 pixels, so the rectangle must be larger than
// that. The white brush stays set for the caller.
void Page(QPainter& p, QRectF r) {
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(Qt::white);
  QPolygonF poly;
  poly << r.topLeft() << QPointF(r.right() - 5, r.top()) << QPointF(r.right(), r.top() + 5) << r.bottomRight()
       << r.bottomLeft();
  p.drawPolygon(poly);
}

// Divides the height evenly, so count must be above 0; a height of 15 with 3 rows gives rows of 5.
void Rows(QPainter& p, QRectF r, int count) {
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(230, 236, 245));
  const qreal h = r.height() / count;
  for (int i = 0; i < count; ++i) p.drawRect(QRectF(r.left(), r.top() + i * h, r.width(), h));
}

void SmallFrame(QPainter& p, QRectF r, const QColor& c) {
  p.setPen(QPen(c, 2, Qt::SolidLine, Qt::SquareCap));
  const qreal l = r.left(), rt = r.right(), m = r.center().x();
  p.drawLine(QPointF(l, r.bottom()), QPointF(l, r.top()));
  p.drawLine(QPointF(m, r.bottom()), QPointF(m, r.top()));
  p.drawLine(QPointF(rt, r.bottom()), QPointF(rt, r.top()));
  p.drawLine(QPointF(l, r.top()), QPointF(rt, r.top()));
  p.drawLine(QPointF(l, r.center().y()), QPointF(rt, r.center().y()));
}

// A value without a case gives a fully transparent image.
QPixmap DrawToolImage(ToolBarImage image) {
  QPixmap pm = Transparent(24, 24);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor green(30, 140, 60), red(200, 40, 40), blue(30, 80, 170);
  switch (image) {
    case ImageNew:
      Page(p, QRectF(5, 2.5, 14, 19));
      break;
    case ImageOpen:
      p.setPen(QPen(QColor(150, 110, 20), 1));
      p.setBrush(QColor(240, 200, 90));
      // The half-pixel coordinates centre the 1-pixel outline on whole pixels, which keeps it
      // sharp under antialiasing.
      p.drawRect(QRectF(2.5, 6.5, 17, 13));
      p.setBrush(QColor(250, 222, 130));
      // The lighter front flap is painted over the back of the folder.
      p.drawPolygon(QPolygonF() << QPointF(5, 10.5) << QPointF(22, 10.5) << QPointF(19.5, 19.5)
                                << QPointF(2.5, 19.5));
      break;
    case ImageSave:
      p.setPen(QPen(QColor(20, 40, 90), 1));
      p.setBrush(blue);
      p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 4, 10, 6));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(7, 14, 10, 6));
      break;
    case ImageDelete:
      // The same rows as for ImageInsert, so that the two images differ only in the red minus and
      // the green plus.
      Rows(p, QRectF(3.5, 4.5, 13, 15), 3);
      p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(14, 12), QPointF(22, 12));
      break;
    case ImageInsert:
      Rows(p, QRectF(3.5, 4.5, 13, 15), 3);
      p.setPen(QPen(green, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(14, 12), QPointF(22, 12));
      p.drawLine(QPointF(18, 8), QPointF(18, 16));
      break;
    case ImagePrevious:
      Arrow(p, QPointF(20, 12), QPointF(4, 12), blue);
      break;
    case ImageNext:
      Arrow(p, QPointF(4, 12), QPointF(20, 12), blue);
      break;
    case ImageUp:
      p.setPen(QPen(Qt::gray, 1));
      p.drawLine(QPointF(2, 21.5), QPointF(22, 21.5));
      Arrow(p, QPointF(12, 19), QPointF(12, 3), green);
      break;
    case ImageDown:
      p.setPen(QPen(Qt::gray, 1));
      p.drawLine(QPointF(2, 2.5), QPointF(22, 2.5));
      Arrow(p, QPointF(12, 5), QPointF(12, 21), green);
      break;
    case ImageModel:
      SmallFrame(p, QRectF(3, 4, 18, 16), blue);
      p.setPen(QPen(green, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(13, 19), QPointF(16, 22));
      p.drawLine(QPointF(16, 22), QPointF(23, 14));
      break;
    // The three faces of a box share the corner (15, 8): the front, a lighter top and a darker
    // right side.
    case ImageSolid: {
      p.setPen(QPen(QColor(40, 40, 40), 1));
      p.setBrush(QColor(150, 170, 200));
      p.drawPolygon(QPolygonF() << QPointF(3, 8) << QPointF(15, 8) << QPointF(15, 21) << QPointF(3, 21));
      p.setBrush(QColor(190, 205, 230));
      p.drawPolygon(QPolygonF() << QPointF(3, 8) << QPointF(9, 3) << QPointF(21, 3) << QPointF(15, 8));
      p.setBrush(QColor(110, 130, 165));
      p.drawPolygon(QPolygonF() << QPointF(15, 8) << QPointF(21, 3) << QPointF(21, 16) << QPointF(15, 21));
      break;
    }
    case ImageDrawingOptions:
      Page(p, QRectF(3, 3, 14, 18));
      p.setPen(QPen(QColor(120, 70, 20), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(10, 19), QPointF(21, 8));
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(QPointF(8.5, 20.5), QPointF(10, 19));
      break;
    // The braces limit the scope of `path`; without them the later cases would jump past its
    // initialisation, which C++ does not allow.
    case ImageAnalysis: {
      SmallFrame(p, QRectF(3, 5, 14, 15), QColor(160, 160, 160));
      p.setPen(QPen(red, 2));
      p.setBrush(Qt::NoBrush);
      QPainterPath path(QPointF(3, 20));
      path.cubicTo(QPointF(4, 14), QPointF(8, 9), QPointF(9, 5));
      // Starts a separate stroke, so the two curved columns are not joined at their feet. They
      // start at the feet of the grey frame and end 6 pixels to the right of its corners: 3 goes
      // to 9 and 17 to 23.
      path.moveTo(QPointF(17, 20));
      path.cubicTo(QPointF(18, 14), QPointF(22, 9), QPointF(23, 5));
      path.moveTo(QPointF(9, 5));
      path.lineTo(QPointF(23, 5));
      p.drawPath(path);
      break;
    }
    case ImageDesign:
      p.setPen(QPen(QColor(110, 110, 110), 1));
      p.setBrush(QColor(215, 215, 215));
      p.drawRect(QRectF(2.5, 6.5, 19, 11));
      p.setPen(QPen(kRebar, 2));
      p.drawLine(QPointF(4, 9), QPointF(20, 9));
      p.drawLine(QPointF(4, 15), QPointF(20, 15));
      p.setPen(QPen(kRebar, 1));
      // Four vertical bars, at x = 6, 10, 14 and 18, crossing the two horizontal ones.
      for (int x = 6; x <= 18; x += 4) p.drawLine(QPointF(x, 8), QPointF(x, 16));
      break;
    case ImageReport:
      Page(p, QRectF(4, 2, 16, 20));
      p.setPen(QPen(QColor(60, 60, 60), 1));
      for (int y = 7; y <= 18; y += 3) p.drawLine(QPointF(7, y), QPointF(17, y));
      break;
    case ImageDrawings:
      Page(p, QRectF(2, 4, 20, 16));
      SmallFrame(p, QRectF(6, 8, 12, 9), blue);
      break;
  }
  return pm;
}

}  // namespace

QPixmap ProgramIconPixmap(int size) {
  QPixmap pm = Transparent(size, size);
  QPainter p(&pm);
  DrawIcon(p, size);
  return pm;
}

QIcon ProgramIcon() {
  QIcon icon;
  // Each size is drawn on its own rather than scaled from one picture, so the minimum line widths
  // hold in the small ones.
  for (int s : {16, 24, 32, 48, 64, 128}) icon.addPixmap(ProgramIconPixmap(s));
  return icon;
}

// Does its work only once; ProgramCursor calls it on demand, so an earlier call is optional.
void RegisterProgramCursors() {
  if (gCursorsRegistered) return;
  const qreal flat[4] = {9, 11, 10.5, 8};
  const qreal grab[4] = {0, 0, 0, 0};
  const qreal point[4] = {0, 14, 0, 0};
  gCursors[CursorHandFlat] = MakeCursor(DrawHand(flat, true), 16, 16);
  gCursors[CursorHandGrab] = MakeCursor(DrawHand(grab, false), 16, 16);
  // The hot spot is the tip of the one stretched finger: it spans x = 12.5 to 16.1, and its length
  // of 14 puts the top at 16 - 14 = 2.
  gCursors[CursorHandPnt] = MakeCursor(DrawHand(point, false), 14, 2);
  // The hot spot is the centre of the lens.
  gCursors[CursorZoomUp] = MakeCursor(DrawMagnifier(true), 12, 12);
  gCursors[CursorZoomDn] = MakeCursor(DrawMagnifier(false), 12, 12);
  gCursorsRegistered = true;
}

bool ProgramCursorsRegistered() { return gCursorsRegistered; }

QCursor ProgramCursor(int id) {
  // Checked before the array is indexed; an id outside the program's own range gives the normal
  // arrow.
  if (id < CursorHandFlat || id > CursorZoomDn) return QCursor(Qt::ArrowCursor);
  RegisterProgramCursors();
  return gCursors[id];
}

QPixmap SplashPicture() {
  const int w = 480, h = 300;
  QPixmap pm(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor(232, 238, 248));
  g.setColorAt(1, QColor(150, 175, 215));
  // Covers the whole pixmap, which is why it needs no transparent fill first.
  p.fillRect(pm.rect(), g);

  // A three-storey frame in the background.
  p.setPen(QPen(QColor(255, 255, 255, 170), 6, Qt::SolidLine, Qt::SquareCap));
  const int x0 = 270, bay = 60, storey = 52, base = 270;
  // Columns stand at x = 270, 330, 390 and 450, and the beams below lie at y = 218, 166 and 114.
  for (int i = 0; i <= 3; ++i) p.drawLine(x0 + i * bay, base, x0 + i * bay, base - 3 * storey);
  for (int j = 1; j <= 3; ++j) p.drawLine(x0, base - j * storey, x0 + 3 * bay, base - j * storey);
  // The colour of kRebar, made slightly transparent. The lines run 8 pixels below each beam, clear
  // of its 6-pixel stroke, which reaches only 3 below its centre.
  p.setPen(QPen(QColor(214, 96, 32, 200), 2));
  for (int j = 1; j <= 3; ++j) p.drawLine(x0 + 6, base - j * storey + 8, x0 + 3 * bay - 6, base - j * storey + 8);

  p.drawPixmap(28, 28, ProgramIconPixmap(72));
  // This pen stays in force for all the texts that follow.
  p.setPen(kNavy);
  QFont title(QStringLiteral("Arial"));
  title.setBold(true);
  title.setPixelSize(34);
  p.setFont(title);
  p.drawText(QRect(116, 30, w - 130, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tovanel3 2000"));
  QFont sub(QStringLiteral("Arial"));
  sub.setPixelSize(15);
  p.setFont(sub);
  p.drawText(QRect(118, 74, w - 130, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PELSAR 2000"));
  QFont small(QStringLiteral("Arial"));
  small.setPixelSize(13);
  p.setFont(small);
  // The width of 230 wraps the text at x = 258, before the frame that begins at 270.
  p.drawText(QRect(28, 128, 230, 80), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Analisi e progetto di strutture in cemento armato"));
  p.drawText(QRect(28, h - 44, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Versione 9.80"));
  p.setPen(QPen(kNavy, 2));
  p.setBrush(Qt::NoBrush);
  // Inset by 1 so that the 2-pixel pen lies wholly inside the picture.
  p.drawRect(QRectF(1, 1, w - 2, h - 2));
  return pm;
}

QIcon ToolBarIcon(ToolBarImage image) { return QIcon(DrawToolImage(image)); }
