// Data entry as an engineer does it in the main window, with the keyboard:
// the keys go where the keyboard focus is, as the window system delivers
// them, in bursts as fast typing produces them.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QWindow>
#include <cstring>
#include <memory>
#include <vector>

#include "app/grids/tns_grid_window.h"
#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/load_condition.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "tests/app/grid_typing.h"
#include "tests/support/grid_building.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

struct Stroke {
  int key;
  QString text;
};

// A key script: digits, letters, blanks and '.' type themselves; '\t' is Tab,
// '\r' Enter, '^' Up, 'v' Down, '~' Escape.
std::vector<Stroke> Script(const QString& s) {
  std::vector<Stroke> out;
  for (QChar ch : s) {
    switch (ch.unicode()) {
      case '\t': out.push_back({Qt::Key_Tab, QStringLiteral("\t")}); break;
      case '\r': out.push_back({Qt::Key_Return, QStringLiteral("\r")}); break;
      case '^': out.push_back({Qt::Key_Up, QString()}); break;
      case 'v': out.push_back({Qt::Key_Down, QString()}); break;
      case '~': out.push_back({Qt::Key_Escape, QString()}); break;
      case ' ': out.push_back({Qt::Key_Space, QStringLiteral(" ")}); break;
      default: out.push_back({ch.isLetter() ? ch.toUpper().unicode() : ch.unicode(), QString(ch)}); break;
    }
  }
  return out;
}

class DataEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    DecimalSeparator = '.';
    form = ShowMainForm();
    RegisterDataGrids();
    Flux.Reset();
    Flux.statusText.clear();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == form.get(); }))
        << "the main window never became the active window";
    Settle();
  }
  void TearDown() override {
    form->WindowEliminaClick();
    Settle();
    form.reset();
    ClearWindowClasses();
    DestroyBuilding();
  }

  // Opens a grid window and gives its table the keyboard focus.
  TnsGridWindow* OpenFocused(const char* name) {
    TnsGridWindow* w = Open(name);
    if (!w) return nullptr;
    form->MdiArea()->setActiveSubWindow(w->SubWindow());
    TableOf(w)->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(WaitUntil([&] { return TableOf(w)->hasFocus(); })) << "the table never got the focus";
    Settle();
    return w;
  }

  // Posts the key strokes to the main window as the window system does: each
  // goes to whichever widget has the focus when it is delivered. `chunk` keys
  // are posted at a time before the event loop runs again (0: all at once).
  void Type(const QString& script, int chunk = 1) {
    const std::vector<Stroke> strokes = Script(script);
    QWindow* window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    int inChunk = 0;
    for (const Stroke& s : strokes) {
      QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, s.key, Qt::NoModifier, s.text));
      QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, s.key, Qt::NoModifier, s.text));
      if (chunk > 0 && ++inChunk == chunk) {
        inChunk = 0;
        Settle();
      }
    }
    Settle();
  }

  // The grid window that holds the keyboard focus, null when none does.
  static TnsGridWindow* FocusedGrid() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (auto* g = qobject_cast<TnsGridWindow*>(w)) return g;
    return nullptr;
  }

  RecordingUserInterface ui;
  std::unique_ptr<TMainForm> form;
};

// ---- 1. the focus stays in the grid being typed into ---------------------------------------------

TEST_F(DataEntry, TheFirstRowOfAnEmptyGridKeepsTheFocusWhileAnotherGridIsOpen) {
  AddColumnLines({{0, 0}, {500, 0}, {0, 500}, {500, 500}});
  TnsGridWindow* gen = Open(WindowName::grGen);
  ASSERT_NE(gen, nullptr);
  char director[64];
  std::memcpy(director, Dimensions.BuildingTitle[5], sizeof director);
  TnsGridWindow* cam = OpenFocused(WindowName::grCam);
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(FocusedGrid(), cam);

  // Tab to "i", 1, Enter, 2, Enter: the first span is stored and the table
  // has the focus still; the next Tab and digit stay in the spans.
  Type(QStringLiteral("\t1\r2\r"));
  EXPECT_EQ(FocusedGrid(), cam);
  Type(QStringLiteral("\t5\r"));
  EXPECT_EQ(FocusedGrid(), cam);
  EXPECT_EQ(form->MdiArea()->activeSubWindow(), cam->SubWindow());
  EXPECT_EQ(std::memcmp(director, Dimensions.BuildingTitle[5], sizeof director), 0);
  ASSERT_GE(Dimensions.nb, 1);
  EXPECT_EQ(SpanDefinitionTable[0].i, 1);
  EXPECT_EQ(SpanDefinitionTable[0].j, 2);
}

// ---- 2. fast typing: every key to the cell it was typed in -----------------------------------------

class FastTyping : public DataEntry, public ::testing::WithParamInterface<int> {};

TEST_P(FastTyping, TheEndsOfFourSpansAreStoredAsTyped) {
  AddColumnLines({{0, 0}, {500, 0}, {1000, 0}, {0, 500}, {500, 500}, {1000, 500}});
  TnsGridWindow* cam = OpenFocused(WindowName::grCam);
  ASSERT_NE(cam, nullptr);
  // Start, Tab, end, then Enter through the read-only length and angle to
  // the next row's start.
  Type(QStringLiteral("\t3\t6\r\r\r1\t4\r\r\r5\t6\r\r\r1\t2\r"), GetParam());
  ASSERT_EQ(Dimensions.nb, 4);
  const int ends[4][2] = {{3, 6}, {1, 4}, {5, 6}, {1, 2}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(SpanDefinitionTable[k].i, ends[k][0]) << "span " << k + 1;
    EXPECT_EQ(SpanDefinitionTable[k].j, ends[k][1]) << "span " << k + 1;
  }
  EXPECT_EQ(FocusedGrid(), cam);
}

INSTANTIATE_TEST_SUITE_P(KeysPerBurst, FastTyping, ::testing::Values(1, 2, 3, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("AllAtOnce") : "By" + std::to_string(info.param);
                         });

// ---- 3. Enter on a committed row appends no empty record --------------------------------------------

TEST_F(DataEntry, EnterAfterASlabZoneAppendsNoEmptyZone) {
  AddColumnLines({{0, 0}, {500, 0}, {500, 500}, {0, 500}, {1000, 0}, {1000, 500}});
  TnsGridWindow* cso = OpenFocused(WindowName::grCso);
  ASSERT_NE(cso, nullptr);
  Type(QStringLiteral("\t1 2 3 4\r"));
  ASSERT_EQ(Dimensions.ns, 1);
  EXPECT_EQ(SlabZoneTable[0].nv, 4);
  Type(QStringLiteral("\r"));
  EXPECT_EQ(Dimensions.ns, 1);  // the row below is a placeholder, not a zone
  // The cursor leaves the placeholder freely, and the placeholder goes.
  Type(QStringLiteral("^"));
  EXPECT_EQ(cso->Grid()->SelectedRow(), 0);
  EXPECT_EQ(Dimensions.ns, 1);
  EXPECT_EQ(cso->Grid()->RowCount(), 1);
  // Typed into, the placeholder becomes the second zone.
  Type(QStringLiteral("\r\r2 5 6 3\r"));
  ASSERT_EQ(Dimensions.ns, 2);
  EXPECT_EQ(SlabZoneTable[1].nv, 4);
}

// ---- 4. a row that keeps the cursor says why -------------------------------------------------------

TEST_F(DataEntry, AStoreyHeightOfZeroKeepsTheCursorAndSaysWhy) {
  TnsGridWindow* liv = OpenFocused(WindowName::grLiv);
  ASSERT_NE(liv, nullptr);
  Click(liv, 2, 1);
  Type(QStringLiteral("0\r^"));
  EXPECT_EQ(LevelTable[1].hp, 0);
  EXPECT_EQ(liv->Grid()->SelectedRow(), 1);  // refused to leave
  EXPECT_EQ(liv->Grid()->SelectedColumn(), 2);  // on the height
  EXPECT_EQ(TableOf(liv)->currentIndex().column(), 2);
  form->ActionList2Update();
  EXPECT_FALSE(form->PanelText(2).isEmpty());
  EXPECT_TRUE(form->PanelText(2).contains(QStringLiteral("h"))) << form->PanelText(2).toStdString();
  // Valid again: the message goes.
  Click(liv, 2, 1);
  Type(QStringLiteral("300\r"));
  EXPECT_EQ(LevelTable[1].hp, 3000);
  form->ActionList2Update();
  EXPECT_TRUE(form->PanelText(2).isEmpty()) << form->PanelText(2).toStdString();
  // A message does not outlive its window.
  Click(liv, 2, 1);
  Type(QStringLiteral("0\rv"));
  EXPECT_FALSE(Flux.statusText.empty());
  liv->Frame()->close();
  Settle();
  EXPECT_TRUE(Flux.statusText.empty());
  // Nor a "Nuovo".
  Flux.statusText = "Montante ripetuto";
  ui.QueueAnswer(AnswerNo);  // not saved
  form->ActionFileNuovoExecute();
  EXPECT_TRUE(Flux.statusText.empty());
}

// A text that is no number is told while the user is on its cell; once the
// user moves on (to another row, into another cell, to another window) the
// reason goes, where before it stayed in the status bar.
TEST_F(DataEntry, ATextThatIsNoNumberIsToldUntilTheUserMovesOn) {
  TnsGridWindow* liv = OpenFocused(WindowName::grLiv);
  ASSERT_NE(liv, nullptr);
  const std::string said = "h: \"abc\" non \xE8 un numero";
  struct Case {
    const char* name;
    std::function<void()> moveOn;
  };
  const Case cases[] = {
      {"up to the row above", [&] { Type(QStringLiteral("^")); }},
      {"into another cell of the row", [&] {
         Click(liv, 3, 1);
         Type(QStringLiteral("1"));
       }},
      {"out of the grid", [&] { liv->Grid()->FormDeactivate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(liv, 2, 1);
    Type(QStringLiteral("abc\r"));
    form->ActionList2Update();
    EXPECT_EQ(form->PanelText(2), FromCp1252(said));
    c.moveOn();
    form->ActionList2Update();
    EXPECT_TRUE(form->PanelText(2).isEmpty()) << form->PanelText(2).toStdString();
    Type(QStringLiteral("~"));
  }
}

// ---- 5. a value changed by a limit, or not read at all, is told -------------------------------------

struct LimitCase {
  const char* name;
  const char* grid;
  int column, row;
  const char* typed;
  const char* message;  // the status text, Windows-1252
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LimitsTold : public DataEntry, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitsTold, TheStatusBarSaysWhatWasDone) {
  const LimitCase& c = GetParam();
  TnsGridWindow* w = OpenFocused(c.grid);
  ASSERT_NE(w, nullptr);
  Click(w, c.column, c.row);
  Type(QString::fromLatin1(c.typed) + QStringLiteral("\r"));
  EXPECT_EQ(Flux.statusText, c.message);
  form->ActionList2Update();
  EXPECT_EQ(form->PanelText(2), FromCp1252(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LimitsTold,
    ::testing::Values(LimitCase{"HeightAboveItsMaximum", WindowName::grLiv, 2, 1, "99999999", "h: valore massimo 80000"},
                      LimitCase{"NegativeHeight", WindowName::grLiv, 2, 1, "-50",
                                "h: valore minimo 0 - h: altezza di interpiano minima 2 cm"},
                      LimitCase{"NegativeSoilStiffness", WindowName::grLiv, 5, 0, "-5", "kw: valore minimo 0"},
                      LimitCase{"LettersForAHeight", WindowName::grLiv, 2, 1, "abc",
                                "h: \"abc\" non \xE8 un numero"},
                      LimitCase{"Psi0AboveOne", WindowName::grLod, 5, 3, "1.5", "psi_0: valore massimo 1"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// Loads typed beyond what their 16-bit fields hold: the grid says which limit
// it applied, and that limit is what is stored.
TEST_F(DataEntry, LoadsBeyondTheirFieldAreToldAndStoredAtTheLimit) {
  MakeGridBuilding(1, 1, 1);
  Flux.level = 1;
  struct Case {
    const char* grid;
    int column;
    const char* typed;
    const char* said;  // after the column's caption
    int16_t* field;
    int16_t stored;
  };
  const Case cases[] = {
      {WindowName::grTrv, 6, "40000", ": valore massimo 32000", &LevelSpanTable.At(1, 0).fp, 32000},
      {WindowName::grTrv, 9, "-99999", ": valore minimo -32000", &LevelSpanTable.At(1, 0).fv, -32000},
      {WindowName::grSol, 8, "50000", ": valore massimo 32000", &LevelSlabFieldTable.At(1, 0).scp, 32000},
      {WindowName::grPil, 4, "400", ": valore massimo 320", &LevelColumnTable.At(1, 0).fpz, 32000},  // t, stored x 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grid) + " " + c.typed);
    TnsGridWindow* w = OpenFocused(c.grid);
    ASSERT_NE(w, nullptr);
    Flux.statusText.clear();
    Click(w, c.column, 0);
    Type(QString::fromLatin1(c.typed) + QStringLiteral("\r"));
    EXPECT_EQ(*c.field, c.stored);
    const size_t at = Flux.statusText.find(':');
    ASSERT_NE(at, std::string::npos) << Flux.statusText;
    EXPECT_EQ(Flux.statusText.substr(at), c.said);
    form->ActionList2Update();
    EXPECT_EQ(form->PanelText(2), FromCp1252(Flux.statusText));
  }
}

// Enter in the last column takes the cursor to the next row: what the limit
// did to the value just typed is still told there, until the user moves on.
TEST_F(DataEntry, AValueClampedInTheLastColumnIsToldInTheNextRow) {
  MakeGridBuilding(1, 1, 1);
  Flux.level = 1;
  Flux.slabZone = 1;
  TnsGridWindow* w = OpenFocused(WindowName::grDso);
  ASSERT_NE(w, nullptr);
  const int last = w->Grid()->ColumnCount() - 1;
  ASSERT_EQ(w->Grid()->Column(last).Caption, "dv");
  ASSERT_GT(w->Grid()->RowCount(), 2);
  Flux.statusText.clear();
  Click(w, last, 0);
  Type(QStringLiteral("-500\r"));
  EXPECT_EQ(LevelSlabFieldTable.At(1, 0).dv[0], -3200);
  EXPECT_EQ(w->Grid()->SelectedRow(), 1);
  EXPECT_EQ(Flux.statusText, "dv: valore minimo -320");
  form->ActionList2Update();
  EXPECT_EQ(form->PanelText(2), QStringLiteral("dv: valore minimo -320"));
  Type(QStringLiteral("v"));
  EXPECT_EQ(w->Grid()->SelectedRow(), 2);
  EXPECT_TRUE(Flux.statusText.empty()) << Flux.statusText;
}

TEST_F(DataEntry, ClampedAndUnreadValuesKeepTheirStoredResult) {
  TnsGridWindow* liv = OpenFocused(WindowName::grLiv);
  ASSERT_NE(liv, nullptr);
  const int before = LevelTable[1].hp;
  Click(liv, 2, 1);
  Type(QStringLiteral("abc\r"));
  EXPECT_EQ(LevelTable[1].hp, before);
  Click(liv, 2, 1);
  Type(QStringLiteral("99999999\r"));
  EXPECT_EQ(LevelTable[1].hp, 800000);
  // A value within the limits clears the message.
  Click(liv, 2, 1);
  Type(QStringLiteral("320\r"));
  EXPECT_EQ(LevelTable[1].hp, 3200);
  EXPECT_TRUE(Flux.statusText.empty());
}

TEST_F(DataEntry, APastedTextThatIsNoNumberIsTold) {
  TnsGridWindow* liv = OpenFocused(WindowName::grLiv);
  ASSERT_NE(liv, nullptr);
  const int before = LevelTable[1].hp;
  QApplication::clipboard()->setText(QStringLiteral("tre metri"));
  Click(liv, 2, 1);
  Key(liv, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
  EXPECT_EQ(LevelTable[1].hp, before);
  EXPECT_EQ(Flux.statusText, "h: \"tre metri\" non \xE8 un numero");
  EXPECT_TRUE(ui.messageBoxes.empty());
}

// ---- 6. Enter at the end of a row goes on where the user can type -----------------------------------

TEST_F(DataEntry, EnterAtTheEndOfARowGoesToTheFirstEditableColumn) {
  TnsGridWindow* liv = OpenFocused(WindowName::grLiv);
  ASSERT_NE(liv, nullptr);
  Click(liv, 6, 0);
  Type(QStringLiteral("\r"));
  EXPECT_EQ(liv->Grid()->SelectedRow(), 1);
  EXPECT_EQ(liv->Grid()->SelectedColumn(), 1);  // "nome", not the read-only "id"
  Type(QStringLiteral("Primo\r"));
  EXPECT_STREQ(LevelTable[1].nome, "Primo");
}

// ---- 7. a digit picks the item the user reads -------------------------------------------------------

TEST_F(DataEntry, ADigitInAListWithABlankFirstItemPicksTheItemAsRead) {
  AddColumnLines({{0, 0}, {500, 0}});
  Flux.SetCurrent(SelectionLevel, 1);
  TnsGridWindow* pil = OpenFocused(WindowName::grPil);
  ASSERT_NE(pil, nullptr);
  ASSERT_GE(UserColumnSections(), 2);
  Click(pil, 1, 0);
  Type(QStringLiteral("2"));
  EXPECT_EQ(LevelColumnTable.At(1, 0).sezione, 2);  // the second section of the list
  EXPECT_EQ(Shown(pil, 1, 0), FromCp1252(FieldText(ColumnSectionTable[1].nome)));
  Type(QStringLiteral("1"));
  EXPECT_EQ(LevelColumnTable.At(1, 0).sezione, 1);
  // A list without a blank item counts from its first item.
  TnsGridWindow* liv = OpenFocused(WindowName::grLiv);
  ASSERT_NE(liv, nullptr);
  Click(liv, 3, 1);
  Type(QStringLiteral("2"));
  EXPECT_EQ(LevelTable[1].clsPil, 1);
}

}  // namespace
