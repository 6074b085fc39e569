// The windows as a new user meets them in a main window of its default size
// (1008 x 729): every control of every panel and tool window within reach,
// no window left out of sight when the work area shrinks, no message left
// over from a command that ended, and no window left open by a command that
// did not need it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <string>
#include <vector>

#include "app/grids/pushover_grids.h"
#include "app/grids/tns_grid_window.h"
#include "app/main_form.h"
#include "app/pushover/pushover_panel.h"
#include "app/report/report_composition_window.h"
#include "app/report/report_preview_window.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "views/sheet_windows.h"
#include "tests/app/grid_building_windows.h"
#include "tests/app/recording_printers.h"
#include "tests/app/widget_input.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/pushover_chart_runs.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/views/main_form_views.h"

namespace {

// The recording interface that also notes, for each message box, whether
// the status box was open over it.
class StatusAwareUi : public RecordingUserInterface {
 public:
  int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                 MessageButtons buttons) override {
    statusOpenAtBox.push_back(open);
    return RecordingUserInterface::MessageBox(text, caption, icon, buttons);
  }
  std::vector<bool> statusOpenAtBox;
};

class DefaultSizeWindows : public GridBuildingWindows<StatusAwareUi> {
 protected:
  // The controls of `window` that the user cannot reach: shown and enabled,
  // but not whole inside the visible work area, nor inside a scrolled area of
  // the window that is itself whole inside it. One line each, with where it
  // lies.
  std::vector<std::string> OutOfReach(QWidget* window) const {
    QWidget* viewport = form->MdiArea()->viewport();
    const QRect visible = viewport->rect();
    auto inside = [&](QWidget* w, QRect r) {
      return visible.contains(QRect(w->mapTo(viewport, r.topLeft()), r.size()));
    };
    std::vector<std::string> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                           qobject_cast<QSlider*>(w) || qobject_cast<QAbstractScrollArea*>(w);
      if (!control || !w->isVisibleTo(window) || !w->isEnabled() || w->window() != form) continue;
      // Inside a scrolled area the control is reached by scrolling it.
      bool scrolled = false;
      for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
          scrolled = inside(area->viewport(), area->viewport()->rect());
          break;
        }
      if (scrolled || inside(w, w->rect())) continue;
      const QPoint at = w->mapTo(viewport, QPoint(0, 0));
      out.push_back(window->objectName().toStdString() + "/" + w->metaObject()->className() + " " +
                    w->objectName().toStdString() + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                    " size " + std::to_string(w->width()) + "x" + std::to_string(w->height()) + " in " +
                    std::to_string(visible.width()) + "x" + std::to_string(visible.height()));
    }
    return out;
  }

  // Whether the title bar of a child window shows its caption whole: the
  // caption in the title bar's font takes no more than the room its style
  // leaves for it beside the icon and the buttons (less a margin for the
  // text's inset).
  static ::testing::AssertionResult CaptionWhole(QMdiSubWindow* sub) {
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.text = sub->windowTitle();
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    const QRect room = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, sub);
    const int needed = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(option.text) + 14;
    if (needed <= room.width()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << option.text.toStdString() << "\" needs " << needed << ", has "
                                         << room.width();
  }

};

// Every panel and tool window the menus open, one at a time in a main
// window of the default size: each enabled control lies inside the visible
// work area (or in a scrolled part of its window that does).
TEST_F(DefaultSizeWindows, EveryControlOfEveryPanelIsWithinReach) {
  EXPECT_EQ(form->size(), QSize(1008, 729));
  const char* const names[] = {WindowName::tbPsh, WindowName::tbShk,   WindowName::tbPsm,  WindowName::tbPsmQ,
                               WindowName::tbGre, WindowName::tbOve,   WindowName::tbSpg,  WindowName::tbOan,
                               WindowName::tbOmo, WindowName::tbNorma, WindowName::tbCopy, WindowName::frmDis,
                               WindowName::frmTab, WindowName::frmDopz, WindowName::frmPagDis,
                               WindowName::frmPagTab};
  int opened = 0;
  for (const char* name : names) {
    QWidget* window = ShowOrCreate(name);
    if (!window) {
      ADD_FAILURE() << name << " did not open";
      continue;
    }
    ++opened;
    ASSERT_TRUE(WaitUntil([window] { return window->isVisible(); })) << name;
    Settle();
    for (const std::string& line : OutOfReach(window)) ADD_FAILURE() << line;
    CloseWindow(name);
    ASSERT_TRUE(WaitUntil([name] { return !Windows().IsOpen(name); })) << name;
    Settle();
  }
  EXPECT_EQ(opened, static_cast<int>(std::size(names)));
}

// A value the pushover panel refuses, or stores at a limit of its range, is
// told in the status bar until the next command or the next edit, and no
// longer: it does not stay through the analyses and exports that follow.
TEST_F(DefaultSizeWindows, AFieldsMessageLastsUntilTheNextCommandOrEdit) {
  auto* panel = dynamic_cast<TtbPsh*>(ShowOrCreate(WindowName::tbPsh));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WaitUntil([panel] { return panel->isVisible(); }));
  const QString refused = QStringLiteral("per carenza dettagli sismici: \"abc\" non è un numero");
  auto shown = [this](const QString& text) {
    form->ActionList2Update();
    return form->PanelText(2) == text;
  };
  EnterText(panel->Efrli, QStringLiteral("abc"));
  EXPECT_EQ(FromCp1252(Flux.statusText), refused);
  EXPECT_TRUE(WaitUntil([&] { return shown(refused); })) << form->PanelText(2).toStdString();
  // A command of the main window ends it.
  form->Action("WindowCascata")->trigger();
  EXPECT_TRUE(Flux.statusText.empty()) << Flux.statusText;
  EXPECT_TRUE(WaitUntil([&] { return shown(QString()); })) << form->PanelText(2).toStdString();
  // So does the next edit, of this field or another.
  EnterText(panel->Efrli, QStringLiteral("abc"));
  EXPECT_EQ(FromCp1252(Flux.statusText), refused);
  EnterText(panel->Efrpa, QStringLiteral("1.6"));
  EXPECT_TRUE(Flux.statusText.empty()) << Flux.statusText;

  // A value beyond the range is stored at its limit, and the limit is told
  // (20 directions become 16, 3.5 becomes 3.00, 0.2 becomes 0.50).
  const QString separator = QString(QLatin1Char(DecimalSeparator));
  const struct {
    QLineEdit* edit;
    const char* typed;
    const char* told;
    const char* rewritten;
  } clamps[] = {
      {panel->Ensc, "20", "n.direzioni: valore massimo 16", "16"},
      {panel->Ensc, "1", "n.direzioni: valore minimo 2", "2"},
      {panel->Efrsi, "3.5", "riduzione per Travi e Pilastri: valore massimo 3", "3.00"},
      {panel->Efrli, "0.2", "per carenza dettagli sismici: valore minimo 0.5", "0.50"},
  };
  for (const auto& c : clamps) {
    QString typed = QString::fromLatin1(c.typed), told = QString::fromUtf8(c.told),
            rewritten = QString::fromLatin1(c.rewritten);
    typed.replace(QLatin1Char('.'), separator);
    told.replace(QLatin1Char('.'), separator);
    rewritten.replace(QLatin1Char('.'), separator);
    told.replace(QStringLiteral("n") + separator + QStringLiteral("direzioni"), QStringLiteral("n.direzioni"));
    EnterText(c.edit, typed);
    EXPECT_EQ(c.edit->text(), rewritten) << c.typed;
    EXPECT_EQ(FromCp1252(Flux.statusText), told) << c.typed;
  }
  EXPECT_EQ(ProjectParameters.pushoverDirections, 2);
  EXPECT_EQ(ProjectParameters.ductilityReductionFrames, 300);
  EXPECT_EQ(ProjectParameters.ductilityReductionDetailing, 50);
  // A value inside the range says nothing.
  EnterText(panel->Ensc, QStringLiteral("8"));
  EXPECT_TRUE(Flux.statusText.empty()) << Flux.statusText;
  EXPECT_EQ(ProjectParameters.pushoverDirections, 8);
  panel->Close();
}

// The status box of a piece of work closes when the work ends: the drawing
// composition's box is not left over the DXF file dialog nor over the box
// that says that no printer is installed.
TEST_F(DefaultSizeWindows, TheCompositionsStatusBoxEndsBeforeTheFileDialogAndThePrinterMessage) {
  RecordingPrinters printers(QStringList{});
  std::vector<bool> statusOpenAtDialog;
  const FileDialogFunction savedRunner = FileDialogRunner();
  FileDialogRunner() = [&](QWidget*, const FileDialogRequest&) {
    statusOpenAtDialog.push_back(ui.open);
    return FileDialogResult();  // cancelled
  };
  TfrmDis* d = ShowCompositionWindow();
  ASSERT_TRUE(WaitUntil([d] { return d->isVisible(); }));
  d->btnSelezione->click();
  d->checks[ComposePlans]->setChecked(true);
  d->btnDxf->click();
  ASSERT_EQ(statusOpenAtDialog.size(), 1u);
  EXPECT_FALSE(statusOpenAtDialog[0]);
  d->btnPrint->click();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(29950));
  EXPECT_FALSE(ui.statusOpenAtBox[0]);
  EXPECT_FALSE(ui.open);
  // The composition showed its box while it worked.
  EXPECT_NE(std::find(ui.statusTexts.begin(), ui.statusTexts.end(), LoadResString(10037)), ui.statusTexts.end());
  FileDialogRunner() = savedRunner;
  delete frmDprw;
  d->Close();
}

// Child windows opened while the main window is maximised come back inside
// the work area when it is restored to its default size (as "Finestra >
// Cascata" would bring them).
TEST_F(DefaultSizeWindows, ChildWindowsStayInsideTheWorkAreaWhenItShrinks) {
  // Maximised on a large screen: the main window as large as it then is
  // (the offscreen platform's screen is smaller than the default size).
  const QSize normal = form->size();
  form->resize(1600, 1150);
  ASSERT_TRUE(WaitUntil([this] { return form->MdiArea()->viewport()->width() > 1500; }));
  const QSize large = form->MdiArea()->viewport()->size();
  TfrmDis* d = ShowCompositionWindow();
  ASSERT_TRUE(WaitUntil([d] { return d->isVisible(); }));
  QMdiSubWindow* composition = qobject_cast<QMdiSubWindow*>(d->parentWidget());
  ASSERT_NE(composition, nullptr);
  // As the user leaves them: one window at the far right, one at the bottom.
  composition->move(large.width() - composition->width(), 0);
  auto* panel = ShowOrCreate(WindowName::tbPsm);
  ASSERT_NE(panel, nullptr);
  QMdiSubWindow* seismic = qobject_cast<QMdiSubWindow*>(panel->parentWidget());
  ASSERT_NE(seismic, nullptr);
  seismic->move(0, large.height() - seismic->height());
  form->resize(normal);
  ASSERT_TRUE(WaitUntil([this] { return form->MdiArea()->viewport()->width() < 1009; }));
  const QRect area = form->MdiArea()->viewport()->rect();
  for (QMdiSubWindow* sub : {composition, seismic})
    EXPECT_TRUE(WaitUntil([&] { return area.contains(sub->geometry()); }))
        << sub->widget()->objectName().toStdString() << " at " << sub->x() << "," << sub->y() << " size "
        << sub->width() << "x" << sub->height() << " in " << area.width() << "x" << area.height();
  d->Close();
  CloseWindow(WindowName::tbPsm);
}

// "Stampa" of the report's composition without a printer says so and
// leaves the windows as they were: no report preview is left open behind.
// With the preview open it stays, with the report just made.
TEST_F(DefaultSizeWindows, PrintingTheReportLeavesTheWindowsAsTheyWere) {
  RecordingPrinters printers(QStringList{});
  TfrmTab* w = ShowReportCompositionWindow();
  ASSERT_TRUE(WaitUntil([w] { return w->isVisible(); }));
  w->BtnAzzeraClick();
  w->Box("BoxIntroLeg")->setChecked(true);
  w->btnPrint->click();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(29950));
  EXPECT_TRUE(WaitUntil([] { return frmTprw == nullptr; }));
  EXPECT_FALSE(Windows().IsOpen(WindowName::frmTprw));

  // The preview open: printing leaves it open.
  w->btnPreview->click();
  ASSERT_TRUE(WaitUntil([] { return frmTprw && frmTprw->isVisible(); }));
  ui.messageBoxes.clear();
  w->btnPrint->click();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  Settle();
  ASSERT_NE(frmTprw, nullptr);
  EXPECT_TRUE(frmTprw->isVisible());
  frmTprw->close();
  ASSERT_TRUE(WaitUntil([] { return frmTprw == nullptr; }));
  w->Close();
}

// The curve points of a pushover run on a building where no span asks for
// the sliding check: the caption names the run and the note under the table
// says why the "cd" column is zero, each read whole where it is shown.
// Maximised, the grid fills the work area; restored, it fits its table again.
TEST_F(DefaultSizeWindows, TheCurvePointsGridIsReadWholeAndFillsTheWorkAreaMaximised) {
  PushoverRecordPlan plan;
  plan.directions = 4;
  plan.distribution = 2;
  PutChartRuns(plan, {ReferenceChartRun()});
  MutablePushoverResults()[0].image.direction = 0;
  MutablePushoverResults()[0].image.distribution = 0;
  for (int level = 0; level < LevelSpanTable.Levels(); ++level)
    for (int span = 0; span < LevelSpanTable.RowCapacity(); ++span) LevelSpanTable.At(level, span).vs = 0;
  auto* w = dynamic_cast<TnsGridWindow*>(ShowOrCreate(WindowName::grEqp));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitUntil([w] { return w->isVisible(); }));
  Settle();
  QMdiSubWindow* sub = w->SubWindow();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->windowTitle(), QString::fromUtf8("Curva Pushover - dir. 0\u00b0 C"));
  EXPECT_TRUE(CaptionWhole(sub));
  auto* note = w->findChild<QLabel*>(QStringLiteral("note"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisibleTo(w));
  EXPECT_EQ(note->text(), QStringLiteral("cd nullo: nessuna campata con verifica a scorrimento assegnata"));
  EXPECT_TRUE(ShowsWholeText(note));
  const QRect visible = form->MdiArea()->viewport()->rect();
  EXPECT_TRUE(visible.contains(QRect(note->mapTo(form->MdiArea()->viewport(), QPoint(0, 0)), note->size())));

  // Maximised (the button of its title bar), then restored.
  const QSize normal = sub->size();
  sub->showMaximized();
  EXPECT_TRUE(WaitUntil([&] { return sub->geometry() == visible; }))
      << sub->x() << "," << sub->y() << " " << sub->width() << "x" << sub->height() << " in " << visible.width()
      << "x" << visible.height();
  EXPECT_TRUE(WaitUntil([&] { return w->Table()->width() > normal.width(); }));
  sub->showNormal();
  EXPECT_TRUE(WaitUntil([&] { return sub->size() == normal; }))
      << sub->width() << "x" << sub->height() << " after " << normal.width() << "x" << normal.height();
  CloseWindow(WindowName::grEqp);
  ASSERT_TRUE(WaitUntil([] { return !Windows().IsOpen(WindowName::grEqp); }));
  ClearChartRuns();
}

// The curve points of a run that kept no point (stopped at its first): no
// row, and the note under the table says so in place of the empty grey row,
// read whole.
TEST_F(DefaultSizeWindows, TheCurvePointsGridOfARunThatKeptNoPointSaysSo) {
  PushoverRecordPlan plan;
  plan.directions = 2;
  plan.distribution = 0;
  cNolinRiks empty = ReferenceChartRun();
  empty.image.evaluation = PushoverEvaluation{};
  empty.image.endState = EndRunFailed;
  empty.image.pointCount = 0;
  empty.image.sloStep = empty.image.sldStep = empty.image.slvStep = -1;
  PutChartRuns(plan, {empty});
  auto* w = dynamic_cast<TnsGridWindow*>(ShowOrCreate(WindowName::grEqp));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitUntil([w] { return w->isVisible(); }));
  auto* note = w->findChild<QLabel*>(QStringLiteral("note"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(WaitUntil(
      [&] { return note->isVisibleTo(w) && note->text() == QStringLiteral("Nessun punto registrato"); }))
      << note->text().toStdString();
  EXPECT_TRUE(ShowsWholeText(note));
  CloseWindow(WindowName::grEqp);
  ASSERT_TRUE(WaitUntil([] { return !Windows().IsOpen(WindowName::grEqp); }));
  ClearChartRuns();
}

}  // namespace
