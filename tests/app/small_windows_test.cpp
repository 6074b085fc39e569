// The about box, the splash, the status box and the Qt message box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <vector>

#include "app/about.h"
#include "app/main_form.h"
#include "app/splash.h"
#include "model/building.h"
#include "model/messages.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/status_box.h"
#include "tests/support/qt_app.h"

namespace {

// Tests of four small Qt windows, driven through their public widgets and handlers and checked
// through the global pointers that hold the open window, which turn null when it closes. The tests
// share process-wide state: the opener of desktop links, the maker's settings, the installed user
// interface and the building. SetUp swaps in a recording opener and default settings, and TearDown
// puts the state back, so that no test sees what another left.
class SmallWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    saved_ = DesktopUrlOpener();
    // Links land in opened instead of starting a browser or a mail program, and the true reports
    // success to the caller. The lambda holds this, so TearDown must put the saved opener back
    // before the fixture is destroyed.
    DesktopUrlOpener() = [this](const QUrl& url) {
      opened.push_back(url);
      return true;
    };
    Maker() = MakerSettings();
  }
  void TearDown() override {
    DesktopUrlOpener() = saved_;
    Maker() = MakerSettings();
    // A test installs the address of a local object, which is already gone when TearDown runs, so
    // the pointer is cleared before the remaining clean-up.
    InstallUserInterface(nullptr);
    Settle();
    DestroyBuilding();
  }
  std::vector<QUrl> opened;

 private:
  UrlOpener saved_;
};

TEST_F(SmallWindows, AboutBoxIsOneMdiChildWithNameVersionAndLinks) {
  TMainForm form;
  form.show();
  ShowAboutBox();
  ASSERT_NE(AboutBox, nullptr);
  TAboutBox* box = AboutBox;
  // A second request must reuse the open box: same pointer, still one child in the MDI area.
  ShowAboutBox();
  EXPECT_EQ(AboutBox, box);
  ASSERT_EQ(form.MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(form.MdiArea()->subWindowList()[0]->widget(), box);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Informazioni sul programma"));
  EXPECT_EQ(box->ProductName->text(), QStringLiteral("Tovanel3 2000"));
  EXPECT_EQ(box->Version->text(), QStringLiteral("Versione 9.80"));

  // Empty addresses leave the links inert.
  box->Label2Click();
  box->Label3Click();
  box->Label8Click();
  EXPECT_TRUE(opened.empty());

  // The settings change after the box was built, so the same three clicks now succeed only if the
  // handlers read them at click time.
  Maker().webAddress = QStringLiteral("www.example.it");
  Maker().infoMail = QStringLiteral("info@example.it");
  Maker().supportMail = QStringLiteral("aiuto@example.it");
  box->Label2Click();
  box->Label3Click();
  box->Label8Click();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].host(), QStringLiteral("www.example.it"));
  EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(opened[1].path(), QStringLiteral("info@example.it"));
  const QUrlQuery info(opened[1]);
  // Subject and body travel encoded in the mailto query; full decoding gives back the spaces and
  // tabs for a plain comparison.
  EXPECT_EQ(info.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral("Richiesta informazioni PELSAR 2000"));
  EXPECT_EQ(info.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
            QStringLiteral("\t\tSpettabile Kelmora, vogliate inviarmi informazioni su... "));
  const QUrlQuery support(opened[2]);
  EXPECT_EQ(opened[2].path(), QStringLiteral("aiuto@example.it"));
  EXPECT_EQ(support.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral("Richiesta assistenza PELSAR 2000"));
  EXPECT_EQ(support.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
            QStringLiteral("\t\tSpettabile Kelmora, si richiede ... "));

  // Closed, it is gone; "&About" creates it again.
  form.MdiArea()->subWindowList()[0]->close();
  EXPECT_TRUE(WaitUntil([] { return AboutBox == nullptr; }));
  form.Action("HelpAbout")->trigger();
  EXPECT_NE(AboutBox, nullptr);
}

TEST_F(SmallWindows, SplashIsSizedToItsPictureAndClosesOnItsTimer) {
  auto* splash = new TfrmImage();
  EXPECT_EQ(frmImage, splash);
  const QPixmap picture = splash->Image1->pixmap();
  EXPECT_EQ(splash->width(), picture.width() + 8);
  EXPECT_EQ(splash->height(), picture.height() + 8);
  EXPECT_EQ(splash->Timer1->interval(), 1000);
  EXPECT_TRUE(splash->Timer1->isActive());
  splash->show();
  // Calling the handler directly spares the wait of 1000 ms. The pointer splash is not used after
  // this, as the window has closed.
  splash->Timer1Timer();
  EXPECT_EQ(frmImage, nullptr);
  Settle();
}

TEST_F(SmallWindows, StatusBoxFollowsTheEngineStatusText) {
  QtUserInterface ui(nullptr);
  InstallUserInterface(&ui);
  // The engine's text has one byte per character: \xE8 is an e-grave in Windows-1252, which the
  // caption must show as the character whose UTF-8 bytes are C3 A8.
  ShowStatusText(" Calcolo in corso \xE8 ...");
  ASSERT_NE(frmBox, nullptr);
  EXPECT_TRUE(ui.StatusBoxOpen());
  EXPECT_EQ(frmBox->windowTitle(), QString::fromUtf8(" Calcolo in corso \xC3\xA8 ..."));
  EXPECT_EQ(frmBox->size(), QSize(302, 13));
  EXPECT_TRUE(frmBox->windowFlags() & Qt::WindowStaysOnTopHint);
  TfrmBox* box = frmBox;
  ShowStatusText(" Seconda fase");
  EXPECT_EQ(frmBox, box);  // the same box gets the new caption
  ProgressStep(-4);
  ProgressStep(1);
  ProgressStep(1);
  EXPECT_EQ(frmBox->ProgressBar1->maximum(), ui.StatusBoxMaximum());
  EXPECT_EQ(ui.StatusBoxPosition(), frmBox->ProgressBar1->value());
  EXPECT_GT(ui.StatusBoxPosition(), 0);
  // An empty text closes the box, and the pointer must be null as soon as the call returns.
  ShowStatusText(std::string());
  EXPECT_EQ(frmBox, nullptr);
  EXPECT_FALSE(ui.StatusBoxOpen());
  Settle();
}

TEST_F(SmallWindows, MessageBoxAnswersWithTheOriginalCodesAndItalianButtons) {
  QtUserInterface ui(nullptr);
  const struct {
    MessageButtons buttons;
    QMessageBox::StandardButton press;
    int answer;
    const char* text;
  } cases[] = {
      {ButtonsYesNoCancel, QMessageBox::No, AnswerNo, "No"},
      {ButtonsYesNoCancel, QMessageBox::Cancel, AnswerCancel, "Annulla"},
      {ButtonsYesNo, QMessageBox::Yes, AnswerYes, "S\xC3\xAC"},
      {ButtonsOk, QMessageBox::Ok, AnswerOk, "OK"},
  };
  for (const auto& c : cases) {
    QString seen;
    // MessageBox blocks until it is answered, so the click is queued first and runs inside the
    // dialog's own event loop. Capturing seen and c by reference works because the call returns
    // before either goes out of scope.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      if (QAbstractButton* b = box->button(c.press)) {
        // The label is read before the click, which ends the dialog.
        seen = b->text();
        b->click();
      }
    });
    EXPECT_EQ(ui.MessageBox(" Vuoi salvare i dati esistenti", "File Nuovo", IconQuestion, c.buttons), c.answer);
    EXPECT_EQ(seen, QString::fromUtf8(c.text));
  }
}

}  // namespace
