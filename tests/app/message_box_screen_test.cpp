// The program's message boxes within the work area of their screen, on the
// screens of laptops (1366 x 768, 1000 x 700): a box whose text is a long
// list (one line per value that opening a file put back within its limits)
// shows the whole list, scrolled, its frame within the screen and its
// buttons within the box and the screen, answering the mouse, Return and
// Escape as before; a short box is Qt's own box as before, picture for
// picture.
//
// The screen's size is the offscreen platform's: each size runs this
// program again, on a screen of that size, for the tests whose names start
// with DISABLED_ (they run only so, as the screen's size cannot change
// within one program).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "tests/app/main_form_fixture.h"
#include "tests/app/widget_input.h"
#include "tests/support/build_paths.h"
#include "tests/support/qt_app.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// What a shown box was seen to be.
struct ScreenSeenBox {
  QString title, text;
  QRect frame;             // on the screen
  std::string outOfReach;  // what of it lies beyond the work area or cannot be read; empty when nothing
  bool scrolls = false;    // its text scrolls
  int textLines = 0;       // screen lines the text takes
  QImage picture;
};

QLabel* TextLabel(QMessageBox* box) { return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

std::string RectText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// Empty when the whole box is within the work area of its screen, each of
// its buttons shown inside the box and the work area, and every line of its
// text there to read (in view, or in the range its area scrolls); else what
// is not, one line each.
std::string OutOfReach(QMessageBox* box) {
  std::string out;
  const QRect area = box->screen()->availableGeometry();
  if (!area.contains(box->frameGeometry()))
    out += "the box at " + RectText(box->frameGeometry()) + " on a work area of " + RectText(area) + "\n";
  for (QAbstractButton* b : box->buttons()) {
    const std::string name = b->text().toStdString();
    if (!b->isVisible()) {
      out += name + " not shown\n";
      continue;
    }
    const QRect inBox(b->mapTo(box, QPoint(0, 0)), b->size());
    const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
    if (!box->rect().contains(inBox)) out += name + " at " + RectText(inBox) + " of a box of " + RectText(box->rect()) + "\n";
    if (!area.contains(onScreen)) out += name + " at " + RectText(onScreen) + " of the screen\n";
  }
  QLabel* label = TextLabel(box);
  if (!label || !label->isVisible()) return out + "the text not shown\n";
  if (label->text() != box->text()) out += "the label shows another text\n";
  const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
  if (label->height() < needed)
    out += "the text " + std::to_string(label->height()) + " high for " + std::to_string(needed) + "\n";
  QScrollArea* scroll = qobject_cast<QScrollArea*>(label->parentWidget() ? label->parentWidget()->parentWidget()
                                                                         : nullptr);
  if (scroll) {
    const int beyond = label->height() - scroll->viewport()->height();
    const QScrollBar* bar = scroll->verticalScrollBar();
    if (beyond > 0 && (!bar->isVisible() || bar->maximum() < beyond))
      out += std::to_string(beyond) + " px of text beyond its area, which scrolls " +
             std::to_string(bar->isVisible() ? bar->maximum() : 0) + "\n";
    if (label->width() > scroll->viewport()->width()) out += "the text wider than its area\n";
    const QRect inBox(scroll->mapTo(box, QPoint(0, 0)), scroll->size());
    if (!box->rect().contains(inBox)) out += "the text's area at " + RectText(inBox) + " of the box\n";
  } else {
    const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
    if (!box->rect().contains(inBox)) out += "the text at " + RectText(inBox) + " of the box\n";
  }
  return out;
}

// How a box is answered once seen.
enum class Answer { ReturnKey, EscapeKey, ClickFirstButton };

void Press(QWindow* window, int key) {
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// A left click at the middle of `w` as the window system gives it, to its
// window at that point.
void Click(QWidget* w) {
  QWindow* window = w->window()->windowHandle();
  const QPointF at = w->mapTo(w->window(), QPointF(w->width() / 2.0, w->height() / 2.0));
  const QPointF global = w->mapToGlobal(QPointF(w->width() / 2.0, w->height() / 2.0));
  QCoreApplication::postEvent(
      window, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

// The property that marks a box as seen.
constexpr const char* kSeen = "pelsar_test_seen";

// Runs `run`, which opens message boxes one after another, and answers each
// as `answer` says once it is shown on the screen and settled at its size
// and place, noting what it was seen to be. A box not answered within 10 s
// is closed and the test fails.
std::vector<ScreenSeenBox> WatchBoxes(const std::function<void()>& run, Answer answer) {
  std::vector<ScreenSeenBox> seen;
  QMessageBox* current = nullptr;
  QRect last;
  int steady = 0;
  QDeadlineTimer deadline(10000);
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
    // Marked once seen: the next box may take the place of the last in
    // memory.
    if (box->property(kSeen).isValid()) return;
    if (box != current) {
      current = box;
      steady = 0;
      last = QRect();
      deadline.setRemainingTime(10000);
    }
    if (deadline.hasExpired()) {
      ADD_FAILURE() << "the box \"" << box->windowTitle().toStdString() << "\" was not answered";
      box->done(0);
      return;
    }
    // Seen at the same place and size on two passes: settled.
    if (box->frameGeometry() != last) {
      last = box->frameGeometry();
      steady = 0;
      return;
    }
    if (++steady == 1) {
      ScreenSeenBox s;
      s.title = box->windowTitle();
      s.text = box->text();
      s.frame = box->frameGeometry();
      s.outOfReach = OutOfReach(box);
      QLabel* label = TextLabel(box);
      s.scrolls = label && qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget()) &&
                  label->height() > label->parentWidget()->height();
      if (label) s.textLines = label->height() / label->fontMetrics().lineSpacing();
      s.picture = box->grab().toImage();
      seen.push_back(s);
      box->setProperty(kSeen, true);
      current = nullptr;
      switch (answer) {
        case Answer::ReturnKey: Press(box->windowHandle(), Qt::Key_Return); break;
        case Answer::EscapeKey: Press(box->windowHandle(), Qt::Key_Escape); break;
        case Answer::ClickFirstButton: Click(box->buttons().first()); break;
      }
    }
  });
  poll.start();
  run();
  poll.stop();
  return seen;
}

// The screen these tests run on, from PELSAR_TEST_SCREEN ("1000x700").
QSize GivenScreen() {
  const char* given = std::getenv("PELSAR_TEST_SCREEN");
  int w = 0, h = 0;
  if (!given || std::sscanf(given, "%dx%d", &w, &h) != 2) return QSize();
  return QSize(w, h);
}

// The main window on the screen the test was given, with the program's own
// message boxes (QtUserInterface) in place of the recording ones.
class MessageBoxOnScreen : public MainFormWithModelWindow {
 protected:
  void SetUp() override {
    MainFormWithModelWindow::SetUp();
    saved_ = FileDialogRunner();
  }
  void TearDown() override {
    FileDialogRunner() = saved_;
    InstallUserInterface(&ui);
    MainFormWithModelWindow::TearDown();
  }
  // Fails unless the tests run on the screen they were given.
  void ExpectGivenScreen() {
    const QSize given = GivenScreen();
    ASSERT_TRUE(given.isValid()) << "run by the tests named for a screen's size";
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), given);
    ASSERT_EQ(form->screen(), QGuiApplication::primaryScreen());
  }

  // Runs this program's DISABLED_ tests on an offscreen screen of `size`
  // and fails with what they said when one of them fails.
  static void RunOnScreen(QSize size) {
    const fs::path dir = TestScratchFolder();
    const std::string w = std::to_string(size.width()), h = std::to_string(size.height());
    const fs::path config = dir / "screen.json";
    WriteFileText(config, "{\"screens\": [{\"name\": \"Schermo\", \"x\": 0, \"y\": 0, \"width\": " + w +
                              ", \"height\": " + h + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(n, 0);
    self.resize(static_cast<size_t>(n));
    const fs::path out = dir / "run.txt";
    const std::string command = "QT_QPA_PLATFORM='offscreen:configfile=" + config.string() +
                                "' PELSAR_TEST_SCREEN=" + w + "x" + h + " '" + self +
                                "' --gtest_also_run_disabled_tests '--gtest_filter=MessageBoxOnScreen.DISABLED_*' >'" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string said = ReadFileText(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_NE(said.find("[  PASSED  ] 3 tests"), std::string::npos) << said;
  }

  FileDialogFunction saved_;
};

// A long list in a box: the header of the message that opening a file says
// when it puts values back within their columns' limits, then `lines`
// lines of values.
std::string LongList(int lines) {
  std::string text =
      "Dati delle tabelle fuori dai limiti delle loro colonne, riportati nei limiti (dato: valore letto -> valore "
      "tenuto):";
  for (int i = 1; i <= lines; ++i)
    text += "\nOpzioni di disegno (Diagrammi pilastri), Caratteri [mm/10] Quote " + std::to_string(i) +
            ": 1024 -> 120";
  return text;
}

TEST_F(MessageBoxOnScreen, OnAScreenOf1366x768) { RunOnScreen(QSize(1366, 768)); }
TEST_F(MessageBoxOnScreen, OnAScreenOf1000x700) { RunOnScreen(QSize(1000, 700)); }

// A box of 150 lines over the main window: within the screen, its text
// scrolled over every line, each line on one line of the screen; its
// buttons answer the mouse, Return (the default button) and Escape (the
// escape button) as a short box's do.
TEST_F(MessageBoxOnScreen, DISABLED_TheTallBoxScrollsWithinTheScreenAndAnswersAsBefore) {
  ASSERT_NO_FATAL_FAILURE(ExpectGivenScreen());
  QtUserInterface qt(form.get());
  InstallUserInterface(&qt);
  const std::string text = LongList(150);
  const struct {
    MessageButtons buttons;
    Answer answer;
    int expected;
  } cases[] = {
      {ButtonsOk, Answer::ClickFirstButton, AnswerOk},     {ButtonsOk, Answer::ReturnKey, AnswerOk},
      {ButtonsOk, Answer::EscapeKey, AnswerOk},            {ButtonsYesNo, Answer::ReturnKey, AnswerYes},
      {ButtonsYesNo, Answer::EscapeKey, AnswerNo},         {ButtonsYesNoCancel, Answer::EscapeKey, AnswerCancel},
      {ButtonsOkCancel, Answer::ReturnKey, AnswerOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.buttons) + " answered " + std::to_string(static_cast<int>(c.answer)));
    int answered = 0;
    const std::vector<ScreenSeenBox> seen = WatchBoxes(
        [&] { answered = qt.MessageBox(text, LoadResString(9033), IconWarning, c.buttons); }, c.answer);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].outOfReach, "");
    EXPECT_TRUE(seen[0].scrolls);
    EXPECT_EQ(seen[0].text, FromCp1252(text));
    EXPECT_EQ(seen[0].textLines, 151);
    EXPECT_EQ(answered, c.expected);
  }
}

// File > Apri of a file whose opening puts some 150 values back within
// their limits, with the program's boxes: each of the three boxes that
// opening shows lies within the screen with its buttons, the third (the
// list of values, one line each) scrolled; Return answers each.
TEST_F(MessageBoxOnScreen, DISABLED_OpeningAFileOfManyValuesOutOfTheirLimitsShowsEachBoxWithinTheScreen) {
  ASSERT_NO_FATAL_FAILURE(ExpectGivenScreen());
  QtUserInterface qt(form.get());
  InstallUserInterface(&qt);
  const fs::path file = TestScratchFolder() / "oltre.pel";
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fuzz" / "analysis_regressions" /
                    "foundation-level-beyond-the-levels.pel",
                file);
  FileDialogRunner() = AnswerFileDialogsWith(file);
  const std::vector<ScreenSeenBox> seen = WatchBoxes([&] { form->ActionFileApriExecute(); }, Answer::ReturnKey);
  // The coefficients, the structure's data, the tables' values (the long
  // list), the bars' values and the results passed over.
  ASSERT_GE(seen.size(), 3u);
  const ScreenSeenBox* list = nullptr;
  for (const ScreenSeenBox& box : seen) {
    SCOPED_TRACE(box.text.left(60).toStdString());
    EXPECT_EQ(box.title, QStringLiteral("Apertura nuovo file"));
    EXPECT_EQ(box.outOfReach, "");
    if (box.text.startsWith(QStringLiteral("Dati delle tabelle fuori dai limiti delle loro colonne"))) list = &box;
  }
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->scrolls);
  EXPECT_EQ(list->textLines, list->text.count(QLatin1Char('\n')) + 1);
  EXPECT_GT(list->textLines, 50);
  EXPECT_FALSE(seen[0].scrolls);
  EXPECT_EQ(CurrentFileName, file.string());
}

// The box that QtUserInterface showed before it kept boxes within the
// screen, built here as it built it.
class FormerBox : public QMessageBox {
 public:
  FormerBox(QWidget* parent, const QString& text, const QString& caption) : QMessageBox(parent) {
    setWindowTitle(caption);
    setText(text);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      const int width = QFontMetrics(QApplication::font()).horizontalAdvance(caption) +
                        QtUserInterface::kTitleBarAllowance;
      grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                    grid->columnCount());
    }
    setIcon(QMessageBox::Warning);
    setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    button(QMessageBox::Yes)->setText(QString::fromUtf8("S\xC3\xAC"));
    button(QMessageBox::No)->setText(QStringLiteral("No"));
  }
};

// A box that fits the screen is the box it was: the same place, size and
// picture, its text unscrolled. So is a box of a few lines.
TEST_F(MessageBoxOnScreen, DISABLED_AShortBoxIsTheBoxItWas) {
  ASSERT_NO_FATAL_FAILURE(ExpectGivenScreen());
  QtUserInterface qt(form.get());
  InstallUserInterface(&qt);
  for (const std::string& text : {LoadResString(9041) + ":\n" + LoadResString(29110), LongList(12)}) {
    SCOPED_TRACE(text);
    const std::vector<ScreenSeenBox> now = WatchBoxes(
        [&] { qt.MessageBox(text, LoadResString(9033), IconWarning, ButtonsYesNo); }, Answer::EscapeKey);
    FormerBox former(form.get(), FromCp1252(text), FromCp1252(LoadResString(9033)));
    const std::vector<ScreenSeenBox> before = WatchBoxes([&] { former.exec(); }, Answer::EscapeKey);
    ASSERT_EQ(now.size(), 1u);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(now[0].outOfReach, "");
    EXPECT_FALSE(now[0].scrolls);
    EXPECT_EQ(now[0].frame, before[0].frame);
    EXPECT_TRUE(now[0].picture == before[0].picture);
  }
}

}  // namespace
