// The data grids in their windows, typed into as a user does: a click on a
// cell, Enter to open it, the keys of the text, Enter to close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTableView>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/grids/tns_grid_window.h"
#include "app/main_form.h"
#include "app/grids/data_grids.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/files/project_file.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/hub/window_names.h"
#include "tests/app/grid_typing.h"
#include "tests/support/building_snapshot.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace {

// Click, the text (its first key opens the cell), then Enter; in the last
// column, where Enter goes on to the next row, a click on the row's first
// cell closes the cell instead.
void TypeInto(TnsGridWindow* w, int column, int row, const QString& text) {
  // The click only selects the cell. The first character of the text opens it and so replaces the
  // old value instead of being added to it.
  Click(w, column, row);
  Keys(w, text);
  if (column == w->Grid()->ColumnCount() - 1)
    Click(w, 0, row);
  else
    Key(w, Qt::Key_Return, QStringLiteral("\r"));
}

// Runs each test on a building of its own. The tables, Flux, the window registry and the gr
// pointers are globals, so what one test leaves in them would reach the next; SetUp and TearDown
// bracket them for that reason.
class GridWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    // The tests type and expect numbers such as 1.5 and 10.00, so the separator is fixed here and
    // does not depend on the machine's locale.
    DecimalSeparator = '.';
    CreateBuilding();
    Flux.Reset();
    // Registration starts from an empty registry, whatever ran before in the same process.
    ClearWindowClasses();
    RegisterDataGrids();
  }
  void TearDown() override {
    // The windows go first, since the grids show the tables of the building destroyed below.
    CloseAll();
    ClearWindowClasses();
    DestroyBuilding();
  }
  static void CloseAll() {
    // The list holds copies of the pointers as they are now, null for a grid that is not open. A
    // test that opens another grid needs it added here, or its window outlives the building.
    for (TnsGrid* g : std::vector<TnsGrid*>{grGen, grLiv, grLod, grSlv, grMon, grCam, grCso, grPil, grTrv, grSol,
                                            grDso})
      if (TnsGridWindow* w = GridWindowOf(g)) w->Frame()->close();
    // A closed window is freed by the event loop, not by close() itself, so the pointers become
    // null only once the pending events have run.
    Settle();
  }
  static void AddLines(const std::vector<std::pair<int, int>>& points) { AddColumnLines(points); }

  // As a member it is built before SetUp and destroyed after TearDown, so it is there for messages
  // raised while the windows close.
  RecordingUserInterface ui;
};

TEST_F(GridWindows, ADataGridOpensOnceAndItsWindowFreesItsPointer) {
  TnsGridWindow* w = Open(WindowName::grLiv);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(grLiv, nullptr);
  // The registry holds the grid, while Open returns the window around it.
  EXPECT_EQ(Windows().Find(WindowName::grLiv), grLiv);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Livelli"));
  EXPECT_EQ(Open(WindowName::grLiv), w);  // shown again, not created
  w->Frame()->close();
  EXPECT_TRUE(WaitUntil([] { return grLiv == nullptr; }));
  EXPECT_FALSE(Windows().IsOpen(WindowName::grLiv));
}

TEST_F(GridWindows, WithTheMainWindowAGridIsAnMdiChildShowingEveryRow) {
  TMainForm form;
  form.show();
  EXPECT_TRUE(WaitExposed(&form));
  // Done after the form is built, so that the registry holds the data grids' own classes whatever
  // the form registered.
  ClearWindowClasses();
  RegisterDataGrids();
  TnsGridWindow* w = Open(WindowName::grLod);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->SubWindow(), nullptr);
  EXPECT_EQ(w->SubWindow()->windowTitle(), QStringLiteral("Condizioni di carico"));
  QTableView* table = TableOf(w);
  EXPECT_GE(table->viewport()->height(), 12 * TnsGrid::kRowPitch);
  // The widths are summed to show that no column needs horizontal scrolling.
  int columns = 0;
  for (int i = 0; i < w->Grid()->ColumnCount(); ++i) columns += w->Grid()->Column(i).Width;
  EXPECT_GE(table->viewport()->width(), columns);
  // The form is a local, gone before TearDown runs, so its child windows are closed here while it
  // still exists.
  CloseAll();
  EXPECT_EQ(grLod, nullptr);
}

TEST_F(GridWindows, APostedReloadRunsAtTheNextPaint) {
  TnsGridWindow* w = Open(WindowName::grLiv);
  ASSERT_NE(w, nullptr);
  Windows().SetActive(nullptr);
  // Written straight into the table, past the grid, so nothing but the posted command asks for a
  // reload.
  std::strcpy(LevelTable[1].nome, "Copertura");
  PostFormCommand(WindowName::grLiv, FormCommandReload);
  // No events have run since the post, so the command must still be waiting under the grid's tag;
  // 0 below means it has been taken.
  EXPECT_EQ(GetFormCommand(grLiv->Tag()), FormCommandReload);
  // The paint comes from the window system, whenever it exposes the window.
  EXPECT_TRUE(WaitUntil([&] { return GetFormCommand(grLiv->Tag()) == 0; }));
  EXPECT_EQ(TableOf(w)->model()->index(1, 1).data().toString(), QStringLiteral("Copertura"));
}

TEST_F(GridWindows, AListCellOpensADropDownWhoseChoiceAppliesAtOnce) {
  TnsGridWindow* w = Open(WindowName::grLiv);
  ASSERT_NE(w, nullptr);
  QComboBox* combo = OpenListCell(w, 3, 1);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), Dimensions.ncls);
  EXPECT_EQ(combo->maxVisibleItems(), 12);
  // No Enter follows: the one key has to move the choice, store it and close the list.
  Key(w, Qt::Key_Down);
  EXPECT_EQ(LevelTable[1].clsPil, 1);
  EXPECT_EQ(qobject_cast<QComboBox*>(KeyTarget(w)), nullptr);  // closed by the choice
  // The selection in Flux is one higher than the index stored in the level: 2 against 1.
  EXPECT_EQ(Flux.concrete, 2);
}

TEST_F(GridWindows, TwelveTypedIntoALoadFactorStoresTenThousandths) {
  TnsGridWindow* w = Open(WindowName::grSlv);
  ASSERT_NE(w, nullptr);
  EnterInto(w, 3, 3, QStringLiteral("12"));
  // The 12 typed ends as 10.00, which the table holds in hundredths: 10.00 x 100 = 1000.
  EXPECT_EQ(LimitStateTable[3].permanentAdverse, 1000);
  EXPECT_EQ(TableOf(w)->model()->index(3, 3).data().toString(), QStringLiteral("10.00"));
  // The frequent combination carries no seismic action whatever is typed.
  LimitStateTable[1].seismicFactor = 100;
  // The table holds 100 beforehand, so the 0 can only come from this edit; stored as typed, 1.5
  // would give 150.
  TypeInto(w, 8, 1, QStringLiteral("1.5"));
  EXPECT_EQ(LimitStateTable[1].seismicFactor, 0);
}

TEST_F(GridWindows, ChoosingAnthropicFillsTheCategoryDefaults) {
  TnsGridWindow* w = Open(WindowName::grLod);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(LoadConditionTable[9].cat, 9);  // "Vento", a natural action
  Click(w, 3, 9);
  Key(w, Qt::Key_3, QStringLiteral("3"));  // the third class, "Antropico"
  const LoadConditionRecord& r = LoadConditionTable[9];
  EXPECT_EQ(r.cat, 2);
  EXPECT_STREQ(r.nome, "Abitazioni, uffici");
  // The coefficients are in hundredths too: 70 is shown as 0.70.
  EXPECT_EQ(r.psi_0, 70);
  EXPECT_EQ(r.psi_1, 50);
  EXPECT_EQ(r.psi_2, 30);
  // The model's index takes the row first, then the column, the reverse of Click and TypeInto.
  EXPECT_EQ(TableOf(w)->model()->index(9, 3).data().toString(), QStringLiteral("Antropico"));
  EXPECT_EQ(TableOf(w)->model()->index(9, 5).data().toString(), QStringLiteral("0.70"));
}

TEST_F(GridWindows, ASpanStartingAtTheLastColumnLineEndsAtThePreviousOne) {
  AddLines({{0, 0}, {500, 0}, {0, 500}, {500, 500}});
  TnsGridWindow* w = Open(WindowName::grCam);
  ASSERT_NE(w, nullptr);
  TypeInto(w, 1, 0, QStringLiteral("4"));
  ASSERT_EQ(Dimensions.nb, 1);
  EXPECT_EQ(SpanDefinitionTable[0].i, 4);
  EXPECT_EQ(SpanDefinitionTable[0].j, 3);
}

TEST_F(GridWindows, ARepeatedVertexIsStoredOnce) {
  AddLines({{0, 0}, {100, 0}, {200, 0}, {0, 300}, {300, 300}, {1000, 300}, {400, 800}, {0, 1000}});
  TnsGridWindow* w = Open(WindowName::grCso);
  ASSERT_NE(w, nullptr);
  // The numbers count the lines from 1 in the order added, so 4, 6 and 8 are (0, 300), (1000, 300)
  // and (0, 1000), a true triangle once the repeats are dropped.
  TypeInto(w, 1, 0, QStringLiteral("4 4 4 6 8"));
  ASSERT_EQ(Dimensions.ns, 1);
  ASSERT_EQ(SlabZoneTable[0].nv, 3);
  EXPECT_EQ(SlabZoneTable[0].v[0], 4);
  EXPECT_EQ(SlabZoneTable[0].v[1], 6);
  EXPECT_EQ(SlabZoneTable[0].v[2], 8);
}

TEST_F(GridWindows, ATransverseLoadConditionTwoIsStoredAsOne) {
  AddLines({{0, 0}, {500, 0}});
  // Set before the window opens, because the grid edits the columns of the current level, read
  // back below as At(1, 0).
  Flux.SetCurrent(SelectionLevel, 1);
  TnsGridWindow* w = Open(WindowName::grPil);
  ASSERT_NE(w, nullptr);
  Click(w, 1, 0);
  Key(w, Qt::Key_2, QStringLiteral("2"));  // a section: the second user section
  ASSERT_EQ(LevelColumnTable.At(1, 0).sezione, 2);
  TypeInto(w, 14, 0, QStringLiteral("2"));
  EXPECT_EQ(LevelColumnTable.At(1, 0).idt, 1);
}

TEST_F(GridWindows, PasteRefusesCellsThatCannotBeEdited) {
  TnsGridWindow* w = Open(WindowName::grLiv);
  ASSERT_NE(w, nullptr);
  QApplication::clipboard()->setText(QStringLiteral("777"));
  Click(w, 2, 0);  // the foundation has no height
  Key(w, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
  EXPECT_EQ(LevelTable[0].hp, 0);
  Click(w, 0, 1);  // the read-only id
  Key(w, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
  QApplication::clipboard()->setText(QStringLiteral("tre metri"));
  Click(w, 2, 1);
  Key(w, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
  // The height a new level starts with, left alone by text that is not a number.
  EXPECT_EQ(LevelTable[1].hp, 3000);
  EXPECT_TRUE(ui.messageBoxes.empty());
  // The same cell takes a number, so the refusals above are not a paste that never works. Typed in
  // centimetres and stored in millimetres, 320 becomes 3200.
  QApplication::clipboard()->setText(QStringLiteral("320"));
  Key(w, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
  EXPECT_EQ(LevelTable[1].hp, 3200);
}

TEST_F(GridWindows, TheAllFilesExportOfTheLevelsIsUtf16Text) {
  TnsGridWindow* w = Open(WindowName::grLiv);
  ASSERT_NE(w, nullptr);
  const std::string path = ::testing::TempDir() + "livelli.txt";
  ASSERT_TRUE(w->Grid()->SaveTable(path, GridSaveAll));
  const std::string bytes = ReadFileText(path);
  ASSERT_GE(bytes.size(), 2u);
  // FF FE is the little-endian byte order mark. The cast matters where char is signed, since 0xFF
  // would then compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
  // Skips the two bytes of the mark and counts two bytes to a unit: a file of 22 bytes gives 10
  // units. Without the mark, fromUtf16 assumes the byte order of the machine.
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                                          static_cast<qsizetype>((bytes.size() - 2) / 2));
  EXPECT_TRUE(text.contains(QStringLiteral("Fondazione")));
  EXPECT_TRUE(text.contains(QStringLiteral("Nuovo livello")));
  EXPECT_TRUE(text.contains(QStringLiteral("\t")));
  std::remove(path.c_str());
}

TEST_F(GridWindows, ASmallBuildingEnteredInTheGridsIsSavedAndOpenedUnchanged) {
  // Levels: a storey of 3.2 m above the foundation.
  TnsGridWindow* liv = Open(WindowName::grLiv);
  ASSERT_NE(liv, nullptr);
  TypeInto(liv, 2, 1, QStringLiteral("320"));
  TypeInto(liv, 1, 1, QStringLiteral("Primo"));
  liv->Frame()->close();
  Settle();

  // Four column lines on a 5 m square: the empty row, then Tab at the end of
  // the last row for each next one.
  TnsGridWindow* mon = Open(WindowName::grMon);
  ASSERT_NE(mon, nullptr);
  const int xy[4][2] = {{0, 0}, {500, 0}, {0, 500}, {500, 500}};
  for (int i = 0; i < 4; ++i) {
    // Row i does not exist until Tab leaves the last cell of row i - 1; only row 0 is there from
    // the start, as the empty row.
    if (i > 0) {
      Click(mon, 8, i - 1);
      Key(mon, Qt::Key_Tab, QStringLiteral("\t"));
    }
    TypeInto(mon, 1, i, QString::number(xy[i][0]));
    TypeInto(mon, 2, i, QString::number(xy[i][1]));
  }
  ASSERT_EQ(Dimensions.nc, 4);
  EXPECT_EQ(ColumnLineTable[3].xf, 5000);
  EXPECT_EQ(ColumnLineTable[3].yf, 5000);
  mon->Frame()->close();
  Settle();

  // Four spans round the square.
  TnsGridWindow* cam = Open(WindowName::grCam);
  ASSERT_NE(cam, nullptr);
  const int ends[4][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}};
  for (int k = 0; k < 4; ++k) {
    if (k > 0) {
      Click(cam, 4, k - 1);
      Key(cam, Qt::Key_Tab, QStringLiteral("\t"));
    }
    TypeInto(cam, 1, k, QString::number(ends[k][0]));
    TypeInto(cam, 2, k, QString::number(ends[k][1]));
  }
  ASSERT_EQ(Dimensions.nb, 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(SpanDefinitionTable[k].i, ends[k][0]) << k;
    EXPECT_EQ(SpanDefinitionTable[k].j, ends[k][1]) << k;
  }
  // The length stays in centimetres, 500 from (0, 0) to (500, 0), while the coordinates above are
  // stored in millimetres.
  EXPECT_EQ(SpanDefinitionTable[0].luce, 500);
  cam->Frame()->close();
  Settle();

  // One slab zone.
  TnsGridWindow* cso = Open(WindowName::grCso);
  ASSERT_NE(cso, nullptr);
  // The order walks round the square: (0, 0), (500, 0), (500, 500), (0, 500). Typed as 1 2 3 4,
  // the outline would cross itself.
  TypeInto(cso, 1, 0, QStringLiteral("1 2 4 3"));
  ASSERT_EQ(Dimensions.ns, 1);
  EXPECT_EQ(SlabZoneTable[0].nv, 4);
  cso->Frame()->close();
  Settle();

  // Columns, beams and the slab at level 1.
  Flux.SetCurrent(SelectionLevel, 1);
  TnsGridWindow* pil = Open(WindowName::grPil);
  ASSERT_NE(pil, nullptr);
  for (int r = 0; r < 4; ++r) {
    Click(pil, 1, r);
    Key(pil, Qt::Key_2, QStringLiteral("2"));  // the second section
  }
  TypeInto(pil, 4, 0, QStringLiteral("1.5"));
  pil->Frame()->close();
  Settle();
  TnsGridWindow* trv = Open(WindowName::grTrv);
  ASSERT_NE(trv, nullptr);
  for (int r = 0; r < 4; ++r) {
    Click(trv, 2, r);
    Key(trv, Qt::Key_2, QStringLiteral("2"));
  }
  TypeInto(trv, 6, 0, QStringLiteral("800"));
  trv->Frame()->close();
  Settle();
  TnsGridWindow* sol = Open(WindowName::grSol);
  ASSERT_NE(sol, nullptr);
  Click(sol, 2, 0);
  Key(sol, Qt::Key_1, QStringLiteral("1"));  // the first slab type
  TypeInto(sol, 10, 0, QStringLiteral("200"));
  CloseAll();

  // Read with the windows closed, so the values come from the tables and not from a cell still
  // open.
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(LevelColumnTable.At(1, r).sezione, 2) << r;
    EXPECT_EQ(LevelSpanTable.At(1, r).sezione, 2) << r;
  }
  // This factor is stored in hundredths, 1.5 as 150, while the 800 and 200 below are stored as
  // typed.
  EXPECT_EQ(LevelColumnTable.At(1, 0).fpz, 150);
  EXPECT_EQ(LevelSpanTable.At(1, 0).fp, 800);
  EXPECT_EQ(LevelSlabFieldTable.At(1, 0).impalcato, 1);
  EXPECT_EQ(LevelSlabFieldTable.At(1, 0).scv, 200);
  EXPECT_STREQ(LevelTable[1].nome, "Primo");
  EXPECT_EQ(LevelTable[1].hp, 3200);

  // Comes after the checks on single values, because a value stored wrongly would still be the
  // same after saving and opening.
  ExpectSameAfterSaveAndOpen("grids_building.pel");
}

}  // namespace
