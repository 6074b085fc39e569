// The program's message boxes as the user sees them: the whole caption fits
// the box's title bar ("Apertura nuovo file" is not cut), and a check
// message shows its text without the leading "!" severity marker.
//
// PELSAR_TEST_SCREENSHOTS=folder keeps a picture of each box there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "tests/support/qt_app.h"

namespace {

struct SeenBox {
  bool found = false;
  QString title, text;
  int width = 0;
};

// Runs the box of `ui` and, from inside its event loop, waits (5 s at most)
// for it to show, notes what it shows and presses its first button.
SeenBox ShowAndRead(QtUserInterface& ui, const std::string& text, const std::string& caption,
                    const char* picture) {
  SeenBox seen;
  QDeadlineTimer deadline(5000);
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      if (deadline.hasExpired()) {
        poll.stop();
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
      }
      return;
    }
    poll.stop();
    seen.found = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.width = box->width();
    if (const char* folder = std::getenv("PELSAR_TEST_SCREENSHOTS"))
      box->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(picture) + ".png");
    box->buttons().first()->click();
  });
  poll.start();
  ui.MessageBox(text, caption, IconError, ButtonsOk);
  return seen;
}

TEST(MessageBoxes, TheWholeCaptionFitsAndTheSeverityMarkerIsNotShown) {
  TestApplication();
  QtUserInterface ui(nullptr);
  const std::string failure = LoadResString(29110);
  const SeenBox open = ShowAndRead(ui, LoadResString(9041) + ":\n" + failure, LoadResString(9033), "open_failure");
  ASSERT_TRUE(open.found);
  EXPECT_EQ(open.title, QStringLiteral("Apertura nuovo file"));
  EXPECT_TRUE(open.text.contains(FromCp1252(failure))) << open.text.toStdString();
  const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(open.title);
  EXPECT_GE(open.width, caption + QtUserInterface::kTitleBarAllowance);

  const SeenBox check = ShowAndRead(ui, "! Errore di congruenza nei dati", " Attenzione !!!", "check_message");
  ASSERT_TRUE(check.found);
  EXPECT_EQ(check.text, QStringLiteral("Errore di congruenza nei dati"));
}

// A text narrower than its caption: the box is as wide as the caption
// needs, whatever its icon.
TEST(MessageBoxes, TheCaptionFitsBesideAShortText) {
  TestApplication();
  QtUserInterface ui(nullptr);
  const SeenBox box = ShowAndRead(ui, "Errore", LoadResString(9033), "short_text");
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.text, QStringLiteral("Errore"));
  const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(box.title);
  EXPECT_GE(box.width, caption + QtUserInterface::kTitleBarAllowance);
}

TEST(MessageBoxes, OnlyALeadingMarkerIsDropped) {
  EXPECT_EQ(MessageBoxText("! Saranno cancellati"), "Saranno cancellati");
  EXPECT_EQ(MessageBoxText("!Errore"), "Errore");
  EXPECT_EQ(MessageBoxText(" Impossibile leggere il file"), " Impossibile leggere il file");
  EXPECT_EQ(MessageBoxText("Attenzione !!!"), "Attenzione !!!");
  EXPECT_EQ(MessageBoxText("!"), "");
  EXPECT_EQ(MessageBoxText(""), "");
}

}  // namespace
