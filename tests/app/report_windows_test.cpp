// The report's windows under the virtual X server: the composition window
// ("Composizione del tabulato"), the page setup ("Opzioni impaginazione
// tabulato") and the print preview ("Relazione Tecnica"). Every wait is on a
// condition with a deadline.
#include <gtest/gtest.h>

#include <QStatusBar>

#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/report/report_composition_window.h"
#include "app/report/report_page_window.h"
#include "app/report/report_preview_window.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/strings.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/app/main_form_fixture.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "tests/app/recording_printers.h"
#include "tests/app/widget_input.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Sends the press and the release straight to the widget, whether or not it has the focus.
// sendEvent returns once the widget has handled the event, so a caller can read the page or the
// scroll position right after.
void Key(QWidget* w, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &up);
}

// The windows, Relazione, ReportPageSettings and the file dialog runner are globals that outlive a
// test: SetUp brings them to a known state and TearDown puts them back. Messages and status texts
// are read from ui_, print jobs from printers_, so no test needs a user or a real printer.
class ReportWindows : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    TestApplication();
    InstallUserInterface(&ui_);
    MakeGridBuilding(2, 2, 2);
    ReportPageSettings = kDefaultReportPageSettings;
    Relazione.ClearOptions();
    dir_ = FreshTestFolder("pelsar-report-windows");
    // FileDialogRunner() gives access to the installed function itself. The RTF tests put a lambda
    // of their own there, so the one found here is kept for TearDown.
    savedDialog_ = FileDialogRunner();
  }
  void TearDown() override {
    for (QWidget* w : std::vector<QWidget*>{frmTab, frmPagTab, frmTprw})
      if (w) w->close();
    // The globals turn null as the windows go. Waiting for that keeps a window from outliving the
    // options, the user interface and the building taken down below.
    WaitUntil([] { return !frmTab && !frmPagTab && !frmTprw; });
    FileDialogRunner() = savedDialog_;
    Relazione.ClearOptions();
    ReportPageSettings = kDefaultReportPageSettings;
    // ui_ is a member of the fixture, so its pointer must not stay installed after the test.
    InstallUserInterface(nullptr);
    // Only the folder gets its rights back, not the files in it: on a POSIX system removing a file
    // asks for write access to its folder, so the read-only locked.rtf goes too.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }
  // The check for visibility is an EXPECT because googletest's ASSERT macros cannot be used in a
  // function that returns a value: after a failed wait the test still goes on with the pointer.
  TfrmTab* OpenComposition() {
    TfrmTab* w = ShowReportCompositionWindow();
    EXPECT_TRUE(WaitUntil([w] { return w->isVisible(); }));
    return w;
  }
  // A report of the given options in the preview.
  TfrmTprw* Preview(const ReportOptionsFlags& options) {
    // The options go straight into Relazione without the composition window, so frmTab stays null.
    // The test of a reload with that window closed depends on it.
    Relazione.ReportOptions = options;
    RunReportPreview();
    EXPECT_TRUE(WaitUntil([] { return frmTprw && frmTprw->isVisible(); }));
    return frmTprw;
  }

  RecordingUserInterface ui_;
  fs::path dir_;
  FileDialogFunction savedDialog_;
  // Its `names` are the installed printers, `jobs` the page ranges sent as first and last page,
  // and `fails` makes the next prints fail.
  RecordingPrinters printers_;
};

// ---- composition -------------------------------------------------------------------

TEST_F(ReportWindows, BeforeAnAnalysisOnlyIntroductionDataElementAndUndersizedBoxesAreEnabled) {
  TfrmTab* w = OpenComposition();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Composizione del tabulato"));
  // The list is checked both ways: a box named here must be enabled, and a box of the window that
  // is not named must be disabled. A box added to the window therefore fails this test until it is
  // decided which it is.
  const std::vector<std::string> enabled = {"BoxIntroRel", "BoxIntroLeg", "BoxIntroSom", "BoxDatiGlo", "BoxDatiElm",
                                            "BoxSdSlu",    "BoxElmSez",   "BoxElmSol",   "BoxElmTrv",   "BoxElmPil"};
  for (QCheckBox* box : w->findChildren<QCheckBox*>()) {
    const std::string name = box->objectName().toStdString();
    const bool expected = std::find(enabled.begin(), enabled.end(), name) != enabled.end();
    EXPECT_EQ(box->isEnabled(), expected) << name;
  }
  // A disabled box that shows a tick gives nothing.
  w->Box("BoxAnaEla")->setChecked(true);
  // FormDeactivate carries the boxes into Relazione.ReportOptions. Calling it directly spares the
  // test a real change of the active window.
  w->FormDeactivate();
  EXPECT_EQ(Relazione.ReportOptions.BoxAnaEla, 0);
  // "Tutto" ticks boxes that can be chosen, never one that cannot.
  ClickCentre(w->findChild<QPushButton*>(QStringLiteral("BtnTutto")));
  int ticked = 0;
  for (QCheckBox* box : w->findChildren<QCheckBox*>()) {
    if (!box->isEnabled()) {
      EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    }
    ticked += box->isChecked();
  }
  // Without this a "Tutto" that ticked nothing would pass the loop above.
  EXPECT_GT(ticked, 0);
}

TEST_F(ReportWindows, UnderAllowableStressesTheLastLimitStateBoxReadsTA) {
  // The state and the parameters are set before the window opens, so that the boxes it shows are
  // worked out from them.
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectParameters.designCode = 1;
  ProjectParameters.seismicLimitStates = 0;
  TfrmTab* w = OpenComposition();
  EXPECT_EQ(w->Box("BoxGR")->text(), QStringLiteral("TA"));
  EXPECT_TRUE(w->Box("BoxGR")->isEnabled());
  EXPECT_FALSE(w->Box("BoxQP")->isEnabled());
  w->Box("BoxGR")->setChecked(true);
  w->FormDeactivate();
  // The box keeps its place under its other label: "TA" is stored in element 8, and element 7
  // before it stays 0.
  EXPECT_EQ(Relazione.ReportOptions.LimitStateSelected[8], 1);
  EXPECT_EQ(Relazione.ReportOptions.LimitStateSelected[7], 0);
}

TEST_F(ReportWindows, AStarSelectsEveryLevelAndTurnsRed) {
  TfrmTab* w = OpenComposition();
  EnterText(w->Edit_Piani, QStringLiteral("*"));
  // The text is put into a form of its own: "*" becomes " *", with a leading blank, both in the
  // edit and in Relazione.LevelText.
  EXPECT_EQ(w->Edit_Piani->text(), QStringLiteral(" *"));
  EXPECT_EQ(w->Edit_Piani->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(Relazione.LevelText, " *");
  // Levels count from 0 here, so with nl levels the indices 0 to nl - 1 must all fall within the
  // ranges the star gives.
  for (int l = 0; l < Dimensions.nl; ++l) EXPECT_TRUE(InLevelRanges(Relazione.LevelRanges, l)) << l;
  // The red belongs to the star: typing a level number brings the edit back to black.
  TypeText(w->Edit_Piani, QStringLiteral("1"));
  EXPECT_EQ(w->Edit_Piani->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(ReportWindows, AfterTheQuantitiesReportOnlyGlobalAndDetailAreTicked) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  // Everything is selected first, so the two boxes found ticked at the end show that the command
  // cleared the others and did not merely start from empty options.
  Relazione.SelectAllOptions();
  RunQuantitiesReport();
  ASSERT_TRUE(WaitUntil([] { return frmTprw && frmTprw->isVisible(); }));
  // Opened only after the command has run: its boxes show what the command left in
  // Relazione.ReportOptions.
  TfrmTab* w = OpenComposition();
  for (QCheckBox* box : w->findChildren<QCheckBox*>()) {
    const QString name = box->objectName();
    EXPECT_EQ(box->isChecked(), name == QStringLiteral("BoxConsGlo") || name == QStringLiteral("BoxConsDet"))
        << name.toStdString();
  }
}

TEST_F(ReportWindows, AnRtfThatCannotBeWrittenIsToldAndLeavesNothing) {
  TfrmTab* w = OpenComposition();
  w->BtnDefaultClick();
  // A read-only file in its place, and a folder that does not exist.
  const fs::path locked = dir_ / "locked.rtf";
  WriteFileText(locked, "previous");
  fs::permissions(locked, fs::perms::owner_read);
  for (const fs::path& target : {locked, dir_ / "missing" / "report.rtf"}) {
    ui_.messageBoxes.clear();
    // Answers in place of the dialog, as if the user had accepted the path. The target is captured
    // by value because the function stays installed after this turn of the loop.
    FileDialogRunner() = [target](QWidget*, const FileDialogRequest& request) {
      EXPECT_TRUE(request.save);
      return FileDialogResult{true, QString::fromStdString(target.string()), 1};
    };
    ClickCentre(w->BtnEsportaRtf);
    ASSERT_TRUE(WaitUntil([this] { return !ui_.messageBoxes.empty(); })) << target;
    // rfind with position 0 compares only the start of the text: the message must begin with
    // string 9043, and the path may stand anywhere in it.
    EXPECT_EQ(ui_.messageBoxes[0].text.rfind(LoadResString(9043), 0), 0u);
    EXPECT_NE(ui_.messageBoxes[0].text.find(target.string()), std::string::npos);
    // The progress box must be closed on the failing path too, not only after a file has been
    // written.
    EXPECT_FALSE(ui_.StatusBoxOpen());
  }
  EXPECT_EQ(ReadFileText(locked), "previous");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  // The one entry expected is locked.rtf itself: a partial or temporary file left by either
  // attempt would make it two.
  size_t files = 0;
  for (auto it = fs::directory_iterator(dir_); it != fs::directory_iterator(); ++it) ++files;
  EXPECT_EQ(files, 1u);
  // And a folder that can be written gets the report.
  ui_.messageBoxes.clear();
  // The same window exports again after two failures, so a failed attempt must leave it usable.
  const fs::path good = dir_ / "report.rtf";
  FileDialogRunner() = [good](QWidget*, const FileDialogRequest&) {
    return FileDialogResult{true, QString::fromStdString(good.string()), 1};
  };
  ClickCentre(w->BtnEsportaRtf);
  ASSERT_TRUE(WaitUntil([good] { return fs::exists(good); }));
  EXPECT_TRUE(ui_.messageBoxes.empty());
  // An RTF file opens with this group, so the check tells a report from an empty or foreign file.
  EXPECT_EQ(ReadFileText(good).rfind("{\\rtf1", 0), 0u);
}

// The RTF written: composed with its progress shown, then named in the main
// window's status bar.
TEST_F(ReportWindows, AWrittenRtfIsNamedInTheStatusBar) {
  TfrmTab* w = OpenComposition();  // a window of its own: no main window yet
  w->BtnDefaultClick();
  auto main = std::make_unique<TMainForm>();  // only to be told; never shown
  const fs::path good = dir_ / "relazione.rtf";
  FileDialogRunner() = [good](QWidget*, const FileDialogRequest&) {
    return FileDialogResult{true, QString::fromStdString(good.string()), 1};
  };
  ClickCentre(w->BtnEsportaRtf);
  ASSERT_TRUE(WaitUntil([good] { return fs::exists(good); }));
  EXPECT_TRUE(ui_.messageBoxes.empty());
  EXPECT_EQ(main->Notice().toStdString(), "Relazione scritta nel file " + good.string());
  ASSERT_FALSE(ui_.statusTexts.empty());
  EXPECT_EQ(ui_.statusTexts[0], LoadResString(10027));
  EXPECT_FALSE(ui_.StatusBoxOpen());
  main.reset();
}

// ---- page setup ---------------------------------------------------------------------

TEST_F(ReportWindows, PageSetupClampsAndDefaults) {
  TfrmPagTab* w = ShowReportPageWindow();
  ASSERT_TRUE(WaitUntil([w] { return w->isVisible(); }));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Opzioni impaginazione tabulato"));
  // The base size is held within 7 to 12: 14 becomes 12, in the record and in the edit, and 5
  // becomes 7. A text that is no number ends at 7 as well, the value held before it and the lower
  // bound.
  EnterText(w->EditChSize, QStringLiteral("14"));
  EXPECT_EQ(ReportPageSettings.baseSize, 12);
  EXPECT_EQ(w->EditChSize->text(), QStringLiteral("12"));
  EnterText(w->EditChSize, QStringLiteral("5"));
  EXPECT_EQ(ReportPageSettings.baseSize, 7);
  EnterText(w->EditChSize, QStringLiteral("x"));
  EXPECT_EQ(ReportPageSettings.baseSize, 7);
  // The margins have different lower bounds: 10 is raised to 20 at the top and to 25 at the
  // bottom, but is accepted on the left.
  EnterText(w->EditMsup, QStringLiteral("10"));
  EXPECT_EQ(ReportPageSettings.marginTop, 20);
  EnterText(w->EditMinf, QStringLiteral("10"));
  EXPECT_EQ(ReportPageSettings.marginBottom, 25);
  EnterText(w->EditMsin, QStringLiteral("10"));
  EXPECT_EQ(ReportPageSettings.marginLeft, 10);
  w->CmbFont->setCurrentIndex(2);
  w->CmbVdir->setCurrentIndex(0);
  w->RadBtnTable->setChecked(true);
  // The lists and the radio button are checked only after FormDeactivate, whereas the edits above
  // are checked as soon as their text is entered.
  w->FormDeactivate();
  EXPECT_EQ(ReportPageSettings.fontIndex, 2);
  EXPECT_EQ(ReportPageSettings.orientation, 0);
  EXPECT_EQ(ReportPageSettings.tableMode, RtfTables);
  ClickCentre(w->BtnDefault);
  EXPECT_EQ(w->CmbFont->currentText(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(w->EditChSize->text(), QStringLiteral("9"));
  EXPECT_EQ(w->EditMsin->text(), QStringLiteral("15"));
  EXPECT_EQ(w->EditMdes->text(), QStringLiteral("15"));
  EXPECT_EQ(w->EditMsup->text(), QStringLiteral("20"));
  EXPECT_EQ(w->EditMinf->text(), QStringLiteral("25"));
  EXPECT_EQ(w->CmbVdir->currentText(), QStringLiteral("Verticale"));
  EXPECT_TRUE(w->RadBtnTabul->isChecked());
  // Compares the whole record byte for byte, so a field that none of the widgets above shows must
  // be back at its default too.
  EXPECT_EQ(std::memcmp(&ReportPageSettings, &kDefaultReportPageSettings, sizeof ReportPageSettings), 0);
}

// ---- preview ---------------------------------------------------------------------------

TEST_F(ReportWindows, PagingStopsAtTheTopOfTheFirstPageAndTheFootOfTheLast) {
  // The braces set every option to 0, so only those named next are in the report. Together they
  // must give two pages or more, since the test ends by stepping back one page.
  ReportOptionsFlags o{};
  o.BoxIntroRel = 1;
  o.BoxIntroSom = 1;
  TfrmTprw* p = Preview(o);
  ASSERT_GE(p->PageCount(), 2);
  EXPECT_EQ(p->LbPage->text(), QStringLiteral("Pag. 1 di %1").arg(p->PageCount()));
  Key(p, Qt::Key_PageUp);
  EXPECT_EQ(p->CurrentPage(), 1);
  EXPECT_EQ(p->ScrollPosition(), 0);
  // Down to the foot of the last page, then once more.
  ASSERT_TRUE(WaitUntil([p] {
    // The condition itself presses the key, so each poll goes one step further down. The foot is
    // taken as three whole thirds of the scroll range: with a maximum of 1000, 1000 / 3 is 333 and
    // a position of 999 already counts.
    Key(p, Qt::Key_PageDown);
    return p->CurrentPage() == p->PageCount() && p->ScrollPosition() >= 3 * (p->ScrollMaximum() / 3);
  }));
  const int position = p->ScrollPosition();
  Key(p, Qt::Key_PageDown);
  EXPECT_EQ(p->CurrentPage(), p->PageCount());
  EXPECT_EQ(p->ScrollPosition(), position);
  // QString::arg replaces every occurrence of the marker, so the one argument fills both the
  // current page and the total.
  EXPECT_EQ(p->LbPage->text(), QStringLiteral("Pag. %1 di %1").arg(p->PageCount()));
  ClickCentre(p->BtnLeft);
  EXPECT_EQ(p->CurrentPage(), p->PageCount() - 1);
}

TEST_F(ReportWindows, EvenPagesOfAOnePageReportPrintNothingAndAFailedPrintIsTold) {
  ReportOptionsFlags o{};
  o.BoxIntroLeg = 1;
  TfrmTprw* p = Preview(o);
  ASSERT_EQ(p->PageCount(), 1);
  // The buttons follow the items of ReportPrintJobs: 1 is the even pages, 2 the odd ones, 3 the
  // whole report. One page has no even page, so no job is sent and no message is shown.
  ClickCentre(p->RGPrn[1]);
  ClickCentre(p->BtnPrn);
  EXPECT_TRUE(printers_.jobs.empty());
  ClickCentre(p->RGPrn[2]);
  ClickCentre(p->BtnPrn);
  EXPECT_EQ(printers_.jobs, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_TRUE(ui_.messageBoxes.empty());
  printers_.fails = true;
  ClickCentre(p->RGPrn[3]);
  ClickCentre(p->BtnPrn);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_EQ(ui_.messageBoxes[0].text, LoadResString(10484));
}

// With no printer installed neither the preview's "Invio" nor the
// composition window's "Stampa" prints in silence: each says that no printer
// is installed. With a printer, "Stampa" sends every page of the report.
TEST_F(ReportWindows, PrintingWithoutAPrinterSaysSoAndStampaPrintsTheWholeReport) {
  TfrmTab* w = OpenComposition();
  w->BtnAzzeraClick();
  w->Box("BoxIntroLeg")->setChecked(true);
  // An empty list of names stands for a system with no printer installed.
  printers_.names.clear();
  ClickCentre(w->btnPrint);
  ASSERT_TRUE(WaitUntil([this] { return !ui_.messageBoxes.empty(); }));
  EXPECT_EQ(ui_.messageBoxes[0].text, LoadResString(29950));
  EXPECT_TRUE(printers_.jobs.empty());
  // No preview is left behind (tests/app/default_size_windows_test.cpp);
  // the preview's own "Invio" says the same.
  EXPECT_TRUE(WaitUntil([] { return frmTprw == nullptr; }));
  ClickCentre(w->btnPreview);
  ASSERT_TRUE(WaitUntil([] { return frmTprw && frmTprw->isVisible(); }));
  ui_.messageBoxes.clear();
  // The preview answers within the click, so its message is checked without a wait, unlike that of
  // "Stampa" above.
  ClickCentre(frmTprw->BtnPrn);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_EQ(ui_.messageBoxes[0].text, LoadResString(29950));

  printers_.names = QStringList{QStringLiteral("Ufficio tecnico")};
  ui_.messageBoxes.clear();
  w = OpenComposition();
  ClickCentre(w->btnPrint);
  ASSERT_TRUE(WaitUntil([this] { return !printers_.jobs.empty(); }));
  ASSERT_NE(frmTprw, nullptr);
  // The whole report goes out as a single job, from page 1 to the last page of the preview.
  EXPECT_EQ(printers_.jobs, (std::vector<std::pair<int, int>>{{1, frmTprw->PageCount()}}));
  EXPECT_TRUE(ui_.messageBoxes.empty());
}

// The arguments are the item chosen, the current page and the page count; each job is a first and
// last page, both included. Item 0 gives the current page, 1 and 2 give one job for each even or
// odd page, and 3 gives one job for all. With 5 pages the even ones are {2, 2} and {4, 4}; with
// nothing to print the list is empty.
TEST(ReportPrintJobs, ByItem) {
  using Jobs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(ReportPrintJobs(0, 3, 5), (Jobs{{3, 3}}));
  EXPECT_EQ(ReportPrintJobs(1, 1, 5), (Jobs{{2, 2}, {4, 4}}));
  EXPECT_EQ(ReportPrintJobs(2, 1, 5), (Jobs{{1, 1}, {3, 3}, {5, 5}}));
  EXPECT_EQ(ReportPrintJobs(3, 2, 5), (Jobs{{1, 5}}));
  EXPECT_EQ(ReportPrintJobs(1, 1, 1), Jobs{});
  EXPECT_EQ(ReportPrintJobs(3, 1, 0), Jobs{});
}

TEST_F(ReportWindows, AReloadWithTheCompositionWindowClosedClosesThePreview) {
  ReportOptionsFlags o{};
  o.BoxIntroLeg = 1;
  TfrmTprw* p = Preview(o);
  // What a reload does to the preview depends on this window being closed, so it is made sure of
  // first.
  ASSERT_EQ(frmTab, nullptr);
  PostFormCommand(p, FormCommandReload);
  // update() only schedules a paint event, so nothing need have happened when it returns; the
  // outcome is waited for.
  p->update();
  EXPECT_TRUE(WaitUntil([] { return frmTprw == nullptr; }));
}

TEST_F(ReportWindows, AReloadWithTheCompositionWindowOpenRebuildsThePreview) {
  TfrmTab* w = OpenComposition();
  w->BtnAzzeraClick();
  w->Box("BoxIntroRel")->setChecked(true);
  ClickCentre(w->btnPreview);
  ASSERT_TRUE(WaitUntil([] { return frmTprw && frmTprw->isVisible(); }));
  // Kept to tell a preview rebuilt in place from one closed and opened anew: the pointer must be
  // the same after the reload.
  TfrmTprw* p = frmTprw;
  const int pages = p->PageCount();
  ASSERT_GT(pages, 1);
  PostFormCommand(p, FormCommandReload);
  p->update();
  // The command reads 0 once the window has taken it; only then are the pages compared.
  EXPECT_TRUE(WaitUntil([p] { return GetFormCommand(p->Tag()) == 0; }));
  EXPECT_EQ(frmTprw, p);
  EXPECT_EQ(p->PageCount(), pages);
}

}  // namespace

namespace {

// Stands for the quantity table, to see what the command asks of it.
class QuantitiesStandIn : public ReportTable {
 public:
  // The test hands the object to nobody: constructing it under this name is what lets the command
  // find it.
  QuantitiesStandIn() : ReportTable("TableQuantities") {}
  void Write(cRelazione& r, const ReportTableArgs& args) override {
    // Gives the report something to print, so that the preview has a page to show.
    r.WriteSectionTitle("Consuntivo");
    global = args.global;
    perLevel = args.perLevel;
  }
  // Both start false, so finding them true proves that Write was called and asked for both parts.
  bool global = false, perLevel = false;
};

// Does not share the set-up of ReportWindows, so the test closes the preview and clears the
// options itself.
class ReportFromTheMainWindow : public MainFormWithModelWindow {};

TEST_F(ReportFromTheMainWindow, TheQuantitiesCommandPreviewsTheQuantitiesOnceTheirTableIsInstalled) {
  RegisterProgramWindows();
  QuantitiesStandIn table;
  Relazione.SelectAllOptions();
  form->ProgettoConsuntivoClick();
  ASSERT_TRUE(WaitUntil([] { return frmTprw && frmTprw->isVisible(); }));
  EXPECT_TRUE(table.global);
  EXPECT_TRUE(table.perLevel);
  const ReportOptionsFlags& o = Relazione.ReportOptions;
  // With flags of 0 or 1 a sum of 2 means both are set, and the sum of 0 below means that none of
  // the four is.
  EXPECT_EQ(o.BoxConsGlo + o.BoxConsDet, 2);
  EXPECT_EQ(o.BoxIntroRel + o.BoxIntroLeg + o.BoxDatiGlo + o.BoxAnaEla, 0);
  frmTprw->close();
  // The preview is gone before `table`, a local of this test, is destroyed.
  EXPECT_TRUE(WaitUntil([] { return frmTprw == nullptr; }));
  Relazione.ClearOptions();
}

}  // namespace

namespace {

// Inked pixels in the bottom margin of page 1 painted at a quarter scale.
int FooterInk(bool footer) {
  QtPagePrinter printer(150);
  printer.SetPageNumberFooter(footer);
  printer.BeginDoc();
  // This line stands at the top of the page, so its ink is not counted below.
  printer.WriteLine("Relazione di calcolo");
  printer.EndDoc();
  const double scale = 0.25;
  const QImage image = printer.RenderPage(1, scale);
  const int y0 = static_cast<int>((printer.PageHeightPx() - printer.MmToPixelsY(25)) * scale);
  int dark = 0;
  // Counts from the top of the 25 mm bottom margin to the foot of the image. The limit of 200 on a
  // scale where white is 255 also takes in the grey edges of small glyphs.
  for (int y = y0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 200) ++dark;
  return dark;
}

TEST(ReportPreviewFooter, ThePageNumberStandsInTheBottomMargin) {
  TestApplication();
  // The blank margin without the footer shows that nothing else prints there, so the ink found
  // next can only be the page number's.
  EXPECT_EQ(FooterInk(false), 0);
  EXPECT_GT(FooterInk(true), 0);
}

}  // namespace
