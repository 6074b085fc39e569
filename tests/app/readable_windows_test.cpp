// Every grid of the "Dati" menu on a building of thirty column lines: its
// numbers and headers are shown whole, and its window lies inside the
// visible part of the main window; tiling never widens the main window; the
// status bar shows the whole window hint.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "app/grids/tns_grid_window.h"
#include "app/grids/data_grids.h"
#include "app/grids/type_grids.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/span.h"
#include "tests/app/grid_typing.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

// The grids the "Dati" menu opens.
const char* const kDataGrids[] = {WindowName::grGen, WindowName::grLiv, WindowName::grMon, WindowName::grCam,
                                  WindowName::grCso, WindowName::grLod, WindowName::grSzt, WindowName::grSzp,
                                  WindowName::grTso, WindowName::grPln, WindowName::grCls, WindowName::grBat,
                                  WindowName::grTrv, WindowName::grPil, WindowName::grSol, WindowName::grDso,
                                  WindowName::grSlv};

// Fixture for the tests below: SetUp shows the main window, registers the grids' window classes
// and fills the shared building, so that a test only has to open grids by name. The building is
// global state, hence the full clean-up in TearDown.
class ReadableWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    form = ShowMainForm();
    RegisterDataGrids();
    RegisterTypeGrids();
    Flux.Reset();
    Settle();
    // Thirty column lines on a 6 x 5 grid of 5 m, spans along the rows.
    std::vector<std::pair<int, int>> points;
    // Coordinates in centimetres, row by row: k = 8 gives (8 % 6) * 500 = 1000 and (8 / 6) * 500 =
    // 500, the third point of the second row.
    for (int k = 0; k < 30; ++k) points.emplace_back((k % 6) * 500, (k / 6) * 500);
    AddColumnLines(points);
    for (int k = 0; k < 30; ++k) {
      if (k % 6 == 5) continue;
      // A reference to the shared template, not a copy: only the two ends change from span to
      // span, the other fields stay as the template has them.
      SpanDefinition& s = CurrentObjectTemplates.span;
      s.i = static_cast<int16_t>(k + 1);
      s.j = static_cast<int16_t>(k + 2);
      ASSERT_TRUE(InsertSpan(Dimensions.nb + 1, s));
    }
    Flux.SetCurrent(SelectionLevel, 1);
  }
  void TearDown() override {
    // The order matters: the window command and its events run while the main window exists, and
    // the building goes last, after the windows that show it.
    form->WindowEliminaClick();
    Settle();
    form.reset();
    ClearWindowClasses();
    DestroyBuilding();
  }

  // The cells and headers of a grid whose text does not fit its column.
  static std::vector<std::string> Elided(TnsGridWindow* w) {
    std::vector<std::string> out;
    QTableView* table = TableOf(w);
    const QFontMetrics fm(table->font());
    const QRect visible = table->viewport()->rect();
    // Qt's item views keep the focus frame margin plus one pixel free on both sides of a text.
    // With a metric of 2 that is 2 * (2 + 1) = 6, so a text 40 pixels wide needs a column of 46.
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics hm(header->font());
    for (int c = 0; c < table->model()->columnCount(); ++c) {
      // A hidden column has a section size of 0 and would be reported for any caption.
      if (table->isColumnHidden(c)) continue;
      const QString caption = table->model()->headerData(c, Qt::Horizontal).toString();
      if (hm.horizontalAdvance(caption) + margin > header->sectionSize(c))
        out.push_back(w->windowTitle().toStdString() + " header " + caption.toStdString());
      for (int r = 0; r < table->model()->rowCount(); ++r) {
        const QModelIndex index = table->model()->index(r, c);
        const QRect cell = table->visualRect(index);
        // Only cells at least partly in view are measured, but against their full width, so a cell
        // cut by the viewport's edge is not reported for that. Headers are measured even when
        // scrolled out of view.
        if (!cell.intersects(visible)) continue;
        const QString text = index.data().toString();
        if (fm.horizontalAdvance(text) + margin > cell.width())
          out.push_back(w->windowTitle().toStdString() + " r" + std::to_string(r) + " c" + std::to_string(c) +
                        " \"" + text.toStdString() + "\"");
      }
    }
    return out;
  }

  // Declared before the form, so it is in place when SetUp creates the main window and is
  // destroyed after it.
  RecordingUserInterface ui;
  std::unique_ptr<TMainForm> form;
};

TEST_F(ReadableWindows, EveryDataGridShowsItsTextsWholeInsideTheMdiArea) {
  QMdiArea* mdi = form->MdiArea();
  // Subwindow geometries are in the viewport's coordinates, so the two rectangles compare
  // directly.
  const QRect area = mdi->viewport()->rect();
  for (const char* name : kDataGrids) {
    TnsGridWindow* w = Open(name);
    ASSERT_NE(w, nullptr) << name;
    Settle();
    // Each text cut short is a failure of its own and the loop goes on, so one run lists them for
    // all the grids, which stay open behind one another.
    for (const std::string& e : Elided(w)) ADD_FAILURE() << name << ": " << e;
    const QRect frame = w->SubWindow()->geometry();
    EXPECT_TRUE(area.contains(frame)) << name << " frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                      << "x" << frame.height() << " area " << area.width() << "x" << area.height();
  }
}

TEST_F(ReadableWindows, AGridWiderThanTheMdiAreaScrollsInsideIt) {
  form->resize(420, 500);
  Settle();
  TnsGridWindow* w = Open(WindowName::grTrv);
  ASSERT_NE(w, nullptr);
  Settle();
  // Read after the resize has settled; the area from before it would be too large.
  const QRect area = form->MdiArea()->viewport()->rect();
  EXPECT_TRUE(area.contains(w->SubWindow()->geometry()));
  EXPECT_EQ(TableOf(w)->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(ReadableWindows, ASectionListDropsDownBelowItsCellNotOverTheMenuBar) {
  TnsGridWindow* w = Open(WindowName::grTrv);
  ASSERT_NE(w, nullptr);
  QComboBox* combo = OpenListCell(w, 2, 0);
  ASSERT_NE(combo, nullptr);
  // Some styles lay the current entry over the cell and so shift the list up by the entries above
  // it; the last entry pushes it highest.
  combo->setCurrentIndex(combo->count() - 1);
  combo->showPopup();
  EXPECT_TRUE(WaitExposed(combo->view()));
  const QWidget* popup = combo->view()->window();
  ASSERT_TRUE(popup->isVisible());
  // A popup is a window of its own, placed in screen coordinates, so the menu bar's lower edge and
  // the cell's top are mapped to the screen too.
  const int menuBottom = form->menuBar()->mapToGlobal(QPoint(0, form->menuBar()->height())).y();
  EXPECT_GE(popup->geometry().top(), menuBottom);
  EXPECT_GE(popup->geometry().top(), combo->mapToGlobal(QPoint(0, 0)).y());
  combo->hidePopup();
}

TEST_F(ReadableWindows, TilingKeepsTheMainWindowAsItIs) {
  const QSize before = form->size();
  // All the grids open at once make the tiles as small as they get, when their minimum sizes could
  // push the main window wider.
  for (const char* name : kDataGrids) ASSERT_NE(Open(name), nullptr) << name;
  form->WindowAffiancaClick();
  Settle();
  EXPECT_EQ(form->size(), before);
  const QRect area = form->MdiArea()->viewport()->rect();
  // Tiles held at their minimum size may overrun the area, so each window only has to show some
  // part of itself.
  for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
    EXPECT_TRUE(area.intersects(sub->geometry())) << sub->windowTitle().toStdString();
}

TEST_F(ReadableWindows, TheStatusBarShowsTheWholeHintAndForgetsPassingTips) {
  TnsGridWindow* w = Open(WindowName::grCam);
  ASSERT_NE(w, nullptr);
  form->MdiArea()->setActiveSubWindow(w->SubWindow());
  Settle();
  // Called directly, so that the panel is up to date here without waiting for the program to go
  // idle.
  form->ActionList2Update();
  const QString hint = w->statusTip();
  ASSERT_FALSE(hint.isEmpty());
  EXPECT_EQ(form->PanelText(0), hint);
  const QFontMetrics fm(form->statusBar()->font());
  EXPECT_GE(form->PanelWidth(0), fm.horizontalAdvance(hint));
  // The mouse passes over a button, then leaves it.
  QStatusTipEvent over(QStringLiteral("Esegui progetto armature"));
  QApplication::sendEvent(form.get(), &over);
  EXPECT_EQ(form->PanelText(0), QStringLiteral("Esegui progetto armature"));
  // Qt sends an empty tip when the pointer leaves a widget. The braces matter: with parentheses
  // the line would declare a function.
  QStatusTipEvent left{QString()};
  QApplication::sendEvent(form.get(), &left);
  form->ActionList2Update();
  EXPECT_EQ(form->PanelText(0), hint);
}

}  // namespace
