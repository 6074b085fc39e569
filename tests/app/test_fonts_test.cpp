// The fonts the window tests measure with: the windows' own font is the one
// the test application names, and where the set-up's fonts are installed the
// drawings' Arial and the report's Times New Roman measure as their metric
// twins (Liberation Sans and Liberation Serif) do, whatever else the machine
// has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "platform/qt/qt_canvas.h"
#include "tests/support/qt_app.h"

namespace {

TEST(TestFonts, TheWindowsUseTheFontTheTestApplicationNames) {
  TestApplication();
  const QFont font = QApplication::font();
  // Named, not the platform theme's generic "Sans Serif" in points.
  EXPECT_EQ(font.family().toStdString(), "DejaVu Sans");
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_EQ(QFontInfo(font).family().toStdString(), "DejaVu Sans");
}

TEST(TestFonts, ArialAndTimesNewRomanMeasureAsTheirLiberationTwins) {
  TestApplication();
  const QStringList families = QFontDatabase::families();
  if (!families.contains(QStringLiteral("Liberation Sans")) || !families.contains(QStringLiteral("Liberation Serif"))) {
    if (std::getenv("CI")) FAIL() << "fonts-liberation2 is not installed: scripts/setup.sh installs it";
    GTEST_SKIP() << "fonts-liberation2 is not installed (scripts/setup.sh installs it)";
  }
  // Measured through the drawings' canvas, 100 pixels high, against the twin
  // named outright.
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter painter(&image);
  QtCanvas canvas(&painter, image.height(), image.width());
  const std::string sample = "Telaio 10 al livello 10: 2\xF8" "16 (1110) QUASI PERM.";
  const struct {
    const char* face;
    const char* twin;
  } cases[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}};
  for (const auto& c : cases) {
    CanvasFont font;
    font.face = c.face;
    font.height = 100;
    canvas.SetFont(font);
    QFont twin(QString::fromLatin1(c.twin));
    twin.setPixelSize(100);
    twin.setWeight(QFont::Normal);
    const int expected = QFontMetrics(twin).horizontalAdvance(QString::fromLatin1(sample.c_str()));
    EXPECT_EQ(canvas.TextWidth(sample), expected) << c.face;
  }
}

}  // namespace
