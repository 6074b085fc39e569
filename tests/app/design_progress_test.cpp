// "Progetto > Armatura > Plinti" and "Platee" chosen from the main window's
// menu on a small analysed building (footings under all column lines but
// the last, a raft under the first bay): the status box shows the design's
// progress while it runs, and the status bar says it finished.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/status_box.h"
#include "platform/strings.h"
#include "tests/app/widget_input.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/small_designed_building.h"

namespace {

// The program's user interface with its real status box; a message box is
// recorded and answered at once (Yes, or OK), without a modal loop.
class AnsweringQtUserInterface : public QtUserInterface {
 public:
  using QtUserInterface::QtUserInterface;
  int MessageBox(const std::string& text, const std::string&, MessageIcon, MessageButtons buttons) override {
    boxes.push_back(text);
    return buttons == ButtonsOk ? AnswerOk : AnswerYes;
  }
  std::vector<std::string> boxes;
};

// What the status box showed while it was on the screen: its captions, and
// each position its bar took with the bar's maximum at that moment.
class StatusBoxWatch : public QObject {
 public:
  StatusBoxWatch() { qApp->installEventFilter(this); }
  ~StatusBoxWatch() override { qApp->removeEventFilter(this); }

  struct Step {
    int position;
    int maximum;
  };
  std::vector<QString> captions;
  std::vector<Step> steps;

  void Clear() {
    captions.clear();
    steps.clear();
  }
  // The highest share of the bar shown, 0 to 1.
  double Furthest() const {
    double best = 0;
    for (const Step& s : steps)
      if (s.maximum > 0) best = std::max(best, double(s.position) / s.maximum);
    return best;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* box = qobject_cast<TfrmBox*>(object);
    if (!box || box != frmBox) return false;
    if (event->type() == QEvent::Show) {
      QProgressBar* bar = box->ProgressBar1;
      connect(bar, &QProgressBar::valueChanged, this, [this, box, bar](int value) {
        if (box->isVisible()) steps.push_back({value, bar->maximum()});
      });
    } else if (event->type() == QEvent::WindowTitleChange) {
      captions.push_back(box->windowTitle());
    }
    return false;
  }
};

class DesignProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    InstallLayers();
    ClearWindowClasses();
    RegisterProgramWindows();
    form = new TMainForm();
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(WaitExposed(form));
    CreateBuilding();
    Flux.Reset();
    ASSERT_TRUE(MakeSmallAnalysedBuilding());
    ASSERT_GT(Dimensions.npl, 0);
    ASSERT_GT(Dimensions.nplt, 0);
    ui = new AnsweringQtUserInterface(form);
    InstallUserInterface(ui);
    form->UpdateMenuItems();
  }
  void TearDown() override {
    delete form;
    Settle();
    InstallUserInterface(nullptr);
    delete ui;
    ClearWindowClasses();
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    DestroyBuilding();
    InstallLayers();
    Flux.Reset();
    Windows().Clear();
    MessageList.ClearAll();
  }

  TMainForm* form = nullptr;
  AnsweringQtUserInterface* ui = nullptr;
};

TEST_F(DesignProgress, FootingsAndRaftsShowTheirProgressAndSayTheyFinished) {
  StatusBoxWatch watch;
  const struct {
    const char* entry;
    int flag;
    const char* done;
  } cases[] = {
      {"P&linti", FlagFootingsDesigned, "Progetto dei plinti eseguito: "},
      {"Pl&atee", FlagRaftsDesigned, "Progetto delle platee eseguito: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    watch.Clear();
    form->statusBar()->clearMessage();
    ASSERT_EQ(ProjectStateFlags.flag[c.flag], 0);
    ASSERT_TRUE(ChooseFromMenu(form->menuBar(), {QStringLiteral("&Progetto"), QStringLiteral("&Armatura"),
                                                 QString::fromLatin1(c.entry)}));
    ASSERT_TRUE(WaitUntil([&] { return ProjectStateFlags.flag[c.flag] != 0 && frmBox == nullptr; }));
    // The box said what runs, and its bar went the whole way.
    ASSERT_FALSE(watch.captions.empty());
    EXPECT_EQ(watch.captions.front(), FromCp1252(LoadResString(10012)));
    EXPECT_FALSE(watch.steps.empty());
    EXPECT_DOUBLE_EQ(watch.Furthest(), 1.0);
    // The status bar says it is done, and how many messages the checks left.
    EXPECT_EQ(form->Notice().left(static_cast<int>(std::string(c.done).size())), QString::fromUtf8(c.done))
        << form->Notice().toStdString();
    EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front();
  }
}

}  // namespace
