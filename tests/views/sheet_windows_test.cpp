// "Composizione dei disegni", "Preview disegni" and "Preview disegno" on a
// 4 x 4 x 5 grid building: the composition and its pages, the DXF files and
// their failures, the empty selection, the flags that follow the building,
// the posted command that is cleared, and the single preview's placements.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include "tests/support/layer_doubles.h"
#include "tests/support/beam_rebar_building.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/records/project.h"
#include <fstream>
#include <string>

#include "app/main_form.h"
#include "app/window_factory.h"
#include "drawing/sheet/composition.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/span.h"
#include "model/records/settings.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_page_printer.h"
#include "platform/strings.h"
#include "tests/app/recording_printers.h"
#include "tests/support/dxf_texts.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "views/sheet_windows.h"

namespace {

void Key(QWidget* w, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
}

class SheetWindows : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    TestApplication();
    MakeGridBuilding(4, 4, 5);
    DrawingPageSettings = kDefaultDrawingPageSettings;
    CompositionSettings = kDefaultCompositionSettings;
    Flux.printerOrientation = 0;
    dir_ = FreshTestFolder("sheet-windows");
    savedRunner_ = FileDialogRunner();
    FileDialogRunner() = [this](QWidget*, const FileDialogRequest& request) {
      requests_.push_back(request);
      FileDialogResult r;
      r.accepted = !answer_.empty();
      r.path = QString::fromStdString(answer_);
      r.filterIndex = filter_;
      return r;
    };
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(QString::fromStdString((dir_ / "printed.pdf").string()));
  }
  void TearDown() override {
    delete frmDprw;
    delete frmDSprw;
    if (frmDis) frmDis->Close();
    WaitUntil([] { return frmDis == nullptr; }, 2000);
    FileDialogRunner() = savedRunner_;
    CompositionSettings = kDefaultCompositionSettings;
    DrawingPageSettings = kDefaultDrawingPageSettings;
    std::filesystem::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }
  // The composition window with every level and the plans ticked.
  TfrmDis* OpenWithPlans() {
    TfrmDis* d = ShowCompositionWindow();
    EXPECT_TRUE(WaitUntil([d] { return d->isVisible(); }));
    d->btnSelezione->click();
    d->checks[ComposePlans]->setChecked(true);
    SelectItem(d->scales[ScalePlans], 0);  // 1/500: every plan on the first page
    return d;
  }
  static void SelectItem(QComboBox* c, int i) { c->setCurrentIndex(i); }

  std::filesystem::path dir_;
  FileDialogFunction savedRunner_;
  std::vector<FileDialogRequest> requests_;
  std::string answer_;
  int filter_ = 1;
  RecordingUserInterface ui_;
};

TEST_F(SheetWindows, DefaultSelectsEveryLevelAndThePreviewShowsThePlans) {
  TfrmDis* d = OpenWithPlans();
  EXPECT_EQ(QStringLiteral(" 0 .. %1").arg(Dimensions.nl - 1).trimmed(), d->editPiani->text().trimmed());
  d->btnPreview->click();
  ASSERT_TRUE(WaitUntil([] { return frmDprw && frmDprw->isVisible(); }));
  EXPECT_EQ(Dimensions.nl, d->LastCount()) << "one plan a level sizes the progress bar";
  ASSERT_NE(nullptr, DrawSheet);
  EXPECT_EQ(Dimensions.nl, DrawSheet->itemCount);
  EXPECT_EQ(2, DrawSheet->Item(0).breakCode);
  EXPECT_EQ(QStringLiteral("Pag. 1/%1").arg(DrawSheet->pageCount), frmDprw->pagina->text());
  // The page shows the drawings: ink on white paper.
  const QImage page = frmDprw->Printer().RenderPage(1, 0.1);
  int ink = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) ink += page.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(ink, 50);
  // Printing every page reaches the printer.
  frmDprw->btnStampaTutte->click();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "printed.pdf"));
  frmDprw->close();
  EXPECT_TRUE(WaitUntil([] { return frmDprw == nullptr && DrawSheet == nullptr; }));
}

// Plans of 20 m at 1:50 are twice as wide as an A4 page: each is drawn at
// the largest scale of the list that fits, and the preview says which
// drawings changed scale; printed without the preview, a message says it.
TEST_F(SheetWindows, DrawingsTooLargeForThePageChangeScaleAndThePreviewSaysWhich) {
  TfrmDis* d = OpenWithPlans();
  SelectItem(d->scales[ScalePlans], 5);  // 1/50
  d->btnPreview->click();
  ASSERT_TRUE(WaitUntil([] { return frmDprw && frmDprw->isVisible(); }));
  ASSERT_EQ(Dimensions.nl, DrawSheet->itemCount);
  const int32_t scale = DrawSheet->Item(0).scale;
  // 20 m on the 200 mm of the page: 1:100 at best, less the dimensions.
  EXPECT_GE(scale, 100);
  for (int i = 0; i < DrawSheet->itemCount; ++i) {
    const SheetItem& item = DrawSheet->Item(i);
    EXPECT_EQ(scale, item.scale) << i;
    EXPECT_EQ(50, item.requestedScale) << i;
    EXPECT_LE(item.x + item.width, DrawSheet->marginLeft + DrawSheet->printableWidth) << i;
    EXPECT_GE(item.x, DrawSheet->marginLeft) << i;
  }
  const QString pages = DrawSheet->pageCount == 1 ? QStringLiteral("pag. 1")
                                                  : QStringLiteral("pag. 1-%1").arg(DrawSheet->pageCount);
  const QString expected = QStringLiteral(
                               "Disegni che non entrano nel foglio alla scala scelta:\n"
                               "Piante: %1 disegni in scala 1/%2 invece di 1/50 (%3)")
                               .arg(Dimensions.nl)
                               .arg(scale)
                               .arg(pages);
  EXPECT_TRUE(WaitUntil([] { return frmDprw->scaleNote->isVisible(); }));
  EXPECT_EQ(expected, frmDprw->scaleNote->text());
  frmDprw->close();
  ASSERT_TRUE(WaitUntil([] { return frmDprw == nullptr; }));

  // At 1:500 every plan fits: no note.
  SelectItem(d->scales[ScalePlans], 0);
  d->btnPreview->click();
  ASSERT_TRUE(WaitUntil([] { return frmDprw && frmDprw->isVisible(); }));
  EXPECT_FALSE(frmDprw->scaleNote->isVisible());
  EXPECT_TRUE(frmDprw->ScaleNoteText().isEmpty());
  frmDprw->close();
  ASSERT_TRUE(WaitUntil([] { return frmDprw == nullptr; }));

  // Written as DXF without the preview: the files, then the note.
  SelectItem(d->scales[ScalePlans], 5);
  answer_ = (dir_ / "Tavola.dxf").string();
  ui_.Reset();
  d->btnDxf->click();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Tavola0.dxf"));
  ASSERT_EQ(1u, ui_.messageBoxes.size());
  EXPECT_EQ(expected.toStdString(), ui_.MessageTextUtf8(0));
}

// The single preview of a plan at 1:50: drawn at the largest scale that fits
// the page, the list keeps the scale chosen and the note says it.
TEST_F(SheetWindows, TheSinglePreviewSaysWhenTheDrawingDoesNotFitAtTheScaleChosen) {
  CompositionSettings.previewScaleIndex[DrawingPlan] = 5;  // 1/50
  TfrmDSprw* p = ShowSingleDrawingPreview(DrawingPlan, nullptr);
  ASSERT_NE(nullptr, p);
  ASSERT_TRUE(WaitUntil([p] { return p->isVisible(); }));
  EXPECT_EQ(QStringLiteral("1/50"), p->cbScala->currentText());
  const int32_t scale = p->Item()->scale;
  EXPECT_GE(scale, 100);
  EXPECT_LE(p->Item()->width, DrawSheet->printableWidth);
  EXPECT_TRUE(p->scaleNote->isVisible());
  EXPECT_EQ(QStringLiteral("Il disegno non entra nel foglio in scala 1/50: è disegnato in scala 1/%1").arg(scale),
            p->scaleNote->text());
  p->cbScala->setCurrentIndex(0);  // 1/500 fits
  EXPECT_EQ(500, p->Item()->scale);
  EXPECT_FALSE(p->scaleNote->isVisible());
}

// On a machine without printers "tutte" and "singola" of both previews say
// so; with a printer they send their pages, and a failed print is told.
TEST_F(SheetWindows, PrintingWithoutAPrinterOrWithOneThatFailsIsTold) {
  RecordingPrinters printers(QStringList{});
  const QString file = ProgramPrinter().outputFileName();
  ProgramPrinter().setOutputFileName(QString());
  ProgramPrinter().setOutputFormat(QPrinter::NativeFormat);
  TfrmDis* d = OpenWithPlans();
  d->btnPreview->click();
  ASSERT_TRUE(WaitUntil([] { return frmDprw && frmDprw->isVisible(); }));
  const std::string noPrinter = LoadResString(29950);
  frmDprw->btnStampaTutte->click();
  frmDprw->brnStampaSingola->click();
  ASSERT_EQ(2u, ui_.messageBoxes.size());
  EXPECT_EQ(noPrinter, ui_.messageBoxes[0].text);
  EXPECT_EQ(noPrinter, ui_.messageBoxes[1].text);
  EXPECT_TRUE(printers.jobs.empty());

  printers.names = QStringList{QStringLiteral("Plotter")};
  ui_.messageBoxes.clear();
  frmDprw->btnStampaTutte->click();
  frmDprw->brnStampaSingola->click();
  EXPECT_TRUE(ui_.messageBoxes.empty());
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, DrawSheet->pageCount}, {1, 1}}), printers.jobs);
  printers.fails = true;
  frmDprw->brnStampaSingola->click();
  ASSERT_EQ(1u, ui_.messageBoxes.size());
  EXPECT_NE(std::string::npos, ui_.messageBoxes[0].text.find("Plotter")) << ui_.messageBoxes[0].text;
  frmDprw->close();
  ASSERT_TRUE(WaitUntil([] { return frmDprw == nullptr; }));

  printers.names.clear();
  ui_.messageBoxes.clear();
  TfrmDSprw* p = ShowSingleDrawingPreview(0, nullptr);
  ASSERT_NE(nullptr, p);
  p->brnStampaSingola->click();
  ASSERT_EQ(1u, ui_.messageBoxes.size());
  EXPECT_EQ(noPrinter, ui_.messageBoxes[0].text);
  ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
  ProgramPrinter().setOutputFileName(file);
}

TEST_F(SheetWindows, ThePageKeysAndButtonsBrowseThePages) {
  TfrmDis* d = OpenWithPlans();
  SelectItem(d->scales[ScalePlans], 4);  // 1:100: a page a plan or so
  d->btnPreview->click();
  ASSERT_TRUE(WaitUntil([] { return frmDprw && frmDprw->isVisible(); }));
  const int pages = DrawSheet->pageCount;
  ASSERT_GT(pages, 1);
  frmDprw->btnNext->click();
  EXPECT_EQ(2, frmDprw->Page());
  frmDprw->btnPrev->click();
  frmDprw->btnPrev->click();
  EXPECT_EQ(1, frmDprw->Page());
  // The arrows browse whichever control has the focus: sent to the zoom
  // list, which would take them for itself. At 150 % the page is taller
  // than the window: Down moves a third, at the bottom it goes to the next
  // page's top; Up at the top goes back to the previous page's bottom.
  QScrollBar* bar = frmDprw->VerticalBar();
  frmDprw->cbZoom->setCurrentIndex(0);
  ASSERT_TRUE(WaitUntil([bar] { return bar->maximum() > 0; }));
  const int third = std::max(1, bar->maximum() / 3);
  Key(frmDprw->cbZoom, Qt::Key_Down);
  EXPECT_EQ(third, bar->value());
  EXPECT_EQ(0, frmDprw->cbZoom->currentIndex()) << "the arrow browsed, the zoom stayed";
  EXPECT_EQ(1, frmDprw->Page());
  ASSERT_TRUE(WaitUntil([] {
    if (frmDprw->Page() == 1) Key(frmDprw->cbZoom, Qt::Key_Down);
    return frmDprw->Page() == 2;
  }));
  EXPECT_EQ(0, bar->value());
  Key(frmDprw->cbZoom, Qt::Key_Up);
  EXPECT_EQ(1, frmDprw->Page());
  EXPECT_EQ(bar->maximum(), bar->value());
  // On the window itself the same.
  Key(frmDprw, Qt::Key_Up);
  EXPECT_EQ(bar->maximum() - third, bar->value());
  // "orizzontale" measures the page again.
  frmDprw->cbFoglio->setCurrentIndex(0);
  EXPECT_EQ(1, Flux.printerOrientation);
  EXPECT_TRUE(WaitUntil([] { return frmDprw->Printer().PageWidthPx() > frmDprw->Printer().PageHeightPx() &&
                                    DrawSheet->printableWidth > DrawSheet->printableHeight; }));
}

TEST_F(SheetWindows, DxfWritesOneFilePerSheetAndTellsAFileItCannotWrite) {
  TfrmDis* d = OpenWithPlans();
  SelectItem(d->scales[ScalePlans], 4);
  answer_ = (dir_ / "Tavola.dxf").string();
  d->btnDxf->click();
  ASSERT_FALSE(requests_.empty());
  EXPECT_EQ(QStringLiteral("Tavola.dxf"), requests_.back().fileName);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Tavola0.dxf"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Tavola1.dxf"));
  EXPECT_EQ(nullptr, frmDprw) << "the DXF command closes its preview";
  // No error; the 20 m plans do not fit A4 at 1:100, which a note says.
  ASSERT_EQ(1u, ui_.messageBoxes.size());
  EXPECT_EQ(IconInformation, ui_.messageBoxes[0].icon);
  EXPECT_EQ(0u, ui_.messageBoxes[0].text.find("Disegni che non entrano nel foglio alla scala scelta:"));

  ui_.Reset();
  answer_ = "/nonexistent-folder/Tavola.dxf";
  d->btnDxf->click();
  ASSERT_EQ(2u, ui_.messageBoxes.size());
  EXPECT_NE(std::string::npos, ui_.messageBoxes[0].text.find("/nonexistent-folder/Tavola0.dxf"));
  EXPECT_EQ(IconError, ui_.messageBoxes[0].icon);
}

// Written DXF files are named in the main window's status bar: the range of
// the sheets of "DXF" and of "tutte", the one file of "singola"; "tutte" in
// the preview shows its progress in a status box of its own.
TEST_F(SheetWindows, WrittenDxfFilesAreNamedInTheStatusBar) {
  TfrmDis* d = OpenWithPlans();  // a window of its own: no main window yet
  SelectItem(d->scales[ScalePlans], 4);
  auto main = std::make_unique<TMainForm>();  // only to be told; never shown
  answer_ = (dir_ / "Tavola.dxf").string();
  d->btnDxf->click();
  // One file a sheet, numbered from 0.
  auto files = [this](const std::string& base) {
    int n = 0;
    while (std::filesystem::exists(dir_ / (base + std::to_string(n) + ".dxf"))) ++n;
    return n;
  };
  const int sheets = files("Tavola");
  ASSERT_GE(sheets, 2);
  EXPECT_EQ(main->Notice().toStdString(), "Disegni scritti in " + std::to_string(sheets) + " file DXF, da " +
                                              (dir_ / "Tavola0.dxf").string() + " a Tavola" +
                                              std::to_string(sheets - 1) + ".dxf");

  main->statusBar()->clearMessage();
  d->btnPreview->click();
  ASSERT_TRUE(WaitUntil([] { return frmDprw && frmDprw->isVisible(); }));
  frmDprw->chkDxf->setChecked(true);
  answer_ = (dir_ / "Foglio.dxf").string();
  ui_.Reset();
  frmDprw->btnStampaTutte->click();
  ASSERT_EQ(files("Foglio"), sheets);
  EXPECT_EQ(main->Notice().toStdString(), "Disegni scritti in " + std::to_string(sheets) + " file DXF, da " +
                                              (dir_ / "Foglio0.dxf").string() + " a Foglio" +
                                              std::to_string(sheets - 1) + ".dxf");
  ASSERT_FALSE(ui_.statusTexts.empty());
  EXPECT_EQ(ui_.statusTexts[0], LoadResString(29982));
  EXPECT_FALSE(ui_.StatusBoxOpen());
  answer_ = (dir_ / "Pagina.dxf").string();
  frmDprw->brnStampaSingola->click();
  EXPECT_EQ(main->Notice().toStdString(), "Disegno scritto nel file DXF " + (dir_ / "Pagina.dxf").string());
  // Nothing written, nothing said.
  main->statusBar()->clearMessage();
  answer_.clear();
  frmDprw->brnStampaSingola->click();
  EXPECT_TRUE(main->Notice().isEmpty());
  frmDprw->close();
  ASSERT_TRUE(WaitUntil([] { return frmDprw == nullptr; }));
  main.reset();
}

TEST_F(SheetWindows, AnEmptySelectionHasNothingToPrint) {
  TfrmDis* d = OpenWithPlans();
  d->btnAzzera->click();
  EXPECT_TRUE(d->editPiani->text().isEmpty());
  answer_ = (dir_ / "Tavola.dxf").string();
  for (QPushButton* b : {d->btnPreview, d->btnPrint, d->btnDxf}) {
    ui_.Reset();
    b->click();
    ASSERT_EQ(1u, ui_.messageBoxes.size()) << b->text().toStdString();
    EXPECT_EQ("Niente da stampare. Controllare la selezione dei disegni", ui_.messageBoxes[0].text);
    EXPECT_EQ(nullptr, frmDprw);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Tavola0.dxf"));
}

TEST_F(SheetWindows, TheFlagsFollowTheBuildingAtEveryActivation) {
  TfrmDis* d = OpenWithPlans();
  EXPECT_EQ(static_cast<size_t>(Dimensions.nl), d->Selection().levels.size());
  const int16_t levels = Dimensions.nl;
  Dimensions.nl = static_cast<int16_t>(levels - 2);
  d->FormActivate();
  EXPECT_EQ(static_cast<size_t>(Dimensions.nl), d->Selection().levels.size());
  // The field is parsed against the levels of the moment.
  d->editPiani->setText(QStringLiteral("0 .. 99"));
  d->FormDeactivate();
  EXPECT_EQ(QStringLiteral("0 .. %1").arg(Dimensions.nl - 1), d->editPiani->text().trimmed());
  Dimensions.nl = levels;
  d->FormActivate();
  EXPECT_EQ(static_cast<size_t>(levels), d->Selection().levels.size());
}

TEST_F(SheetWindows, AGeneratedColumnLineIsListedByItsWallSpan) {
  // The last line taken as one the data check added for the wall of span 2
  // (lines 2 to 3 of the grid building): its row reads "2-3", the user's
  // lines their numbers.
  const int line = Dimensions.nc - 1;
  ColumnLineTable[line].splitSpan = 2;
  Dimensions.dnc = 1;
  const std::string wall = std::to_string(SpanDefinitionTable[1].i) + "-" + std::to_string(SpanDefinitionTable[1].j);
  TfrmDis* d = ShowCompositionWindow();
  ASSERT_TRUE(WaitUntil([d] { return d->isVisible(); }));
  d->FormActivate();
  ASSERT_EQ(Dimensions.nc, d->gridp->rowCount());
  EXPECT_EQ(QStringLiteral("1"), d->gridp->item(0, 0)->text());
  EXPECT_EQ(QString::fromStdString(wall), d->gridp->item(line, 0)->text());
  EXPECT_EQ("2-3", wall);
}

TEST_F(SheetWindows, APostedCommandRunsOnceAndIsCleared) {
  TfrmDis* d = OpenWithPlans();
  Flux.columnLine = 3;
  PostFormCommand(WindowName::frmDis, FormCommandReload);
  d->update();
  ASSERT_TRUE(WaitUntil([d] { return d->Tag() % 8 == 0; }));
  EXPECT_EQ(2, d->gridp->currentRow());
  // A later repaint leaves the user's row alone.
  d->gridp->setCurrentCell(0, 0);
  d->repaint();
  EXPECT_TRUE(Settle());
  EXPECT_EQ(0, d->gridp->currentRow());
  EXPECT_EQ(1, Flux.columnLine) << "the row chosen is the current column line";
}

TEST_F(SheetWindows, SinglePreviewPlacesMovesAndRemembersThePlan) {
  Flux.level = 2;
  TfrmDSprw* p = ShowSingleDrawingPreview(0, nullptr);
  ASSERT_NE(nullptr, p);
  ASSERT_TRUE(WaitUntil([p] { return p->isVisible(); }));
  const SheetItem* item = p->Item();
  ASSERT_NE(nullptr, item);
  EXPECT_EQ(2, item->element1);
  EXPECT_EQ(QStringLiteral("1/100"), p->cbScala->currentText());
  const int32_t left = DrawSheet->marginLeft, top = DrawSheet->marginTop;
  EXPECT_EQ(left + DrawSheet->printableWidth / 2 - item->width / 2, item->x);
  const int32_t x0 = item->x, y0 = item->y;
  const int32_t step = FiveMillimetres(DrawSheet->dpiX);
  p->moveButtons[5]->click();  // right
  p->moveButtons[7]->click();  // down
  EXPECT_EQ(x0 + step, p->Item()->x);
  EXPECT_EQ(y0 + step, p->Item()->y);
  EXPECT_EQ(PlacementFree, CompositionSettings.previewPlacement[0]);
  p->close();
  ASSERT_TRUE(WaitUntil([] { return frmDSprw == nullptr; }));
  // The next preview of a plan starts where the moves left it, on the page.
  p = ShowSingleDrawingPreview(0, nullptr);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(x0 + step, p->Item()->x);
  EXPECT_EQ(y0 + step, p->Item()->y);
  // A scale change keeps the position; top-left puts it at the margins.
  p->cbScala->setCurrentIndex(2);
  EXPECT_EQ(200, p->Item()->scale);
  EXPECT_EQ(x0 + step, p->Item()->x);
  p->moveButtons[0]->click();
  EXPECT_EQ(left, p->Item()->x);
  EXPECT_EQ(top + p->Item()->height, p->Item()->y);

  // Exported: the page's drawing alone, no title block.
  p->chkDxf->setChecked(true);
  answer_ = (dir_ / "one.dxf").string();
  p->brnStampaSingola->click();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "one.dxf"));
  answer_ = "/nonexistent-folder/one.dxf";
  p->brnStampaSingola->click();
  ASSERT_EQ(1u, ui_.messageBoxes.size());
  EXPECT_NE(std::string::npos, ui_.messageBoxes[0].text.find("/nonexistent-folder/one.dxf"));
}

TEST_F(SheetWindows, The3DPictureOffersBmpAndJpegAndTellsAPictureItCannotSave) {
  TfrmDSprw* p = ShowSingleDrawingPreview(2, nullptr);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(QStringLiteral("Bmp/Jpg"), p->chkDxf->text());
  EXPECT_EQ(QStringLiteral("250%"), p->cbScala->currentText());
  p->chkDxf->setChecked(true);
  answer_ = (dir_ / "Tavola.bmp").string();
  p->brnStampaSingola->click();
  ASSERT_FALSE(requests_.empty());
  EXPECT_EQ(QStringLiteral("Tavola.bmp"), requests_.back().fileName);
  EXPECT_EQ(QStringLiteral("Formato BMP (*.bmp)"), requests_.back().filters.value(0));
  EXPECT_EQ(QStringLiteral("Formato JPEG (*.jpg)"), requests_.back().filters.value(1));
  // No 3D view is open: there is no picture to save.
  ASSERT_EQ(1u, ui_.messageBoxes.size());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Tavola.bmp"));
}

// A drawing that cannot be made opens no preview and says why: the element
// asked for does not exist, or what the drawing needs is not there yet.
TEST_F(SheetWindows, ADrawingThatCannotBeMadeSaysWhy) {
  // (The spectra have their chart now: tests/views/spettro_view_test.cpp.)
  Flux.frame = 0;
  ProjectStateFlags.flag[FlagElastic] = 0;
  for (int kind : {DrawingFrame, DrawingColumnDiagrams})
    EXPECT_EQ(nullptr, ShowSingleDrawingPreview(kind, nullptr)) << kind;
  EXPECT_EQ(nullptr, frmDSprw);
  EXPECT_EQ(nullptr, DrawSheet);
  ASSERT_EQ(2u, ui_.messageBoxes.size());
  EXPECT_EQ(ui_.MessageTextUtf8(0),
            "Il disegno non si pu\xC3\xB2 fare: l'elemento corrente (telaio 0) non esiste o non ha niente da disegnare");
  EXPECT_EQ(ui_.MessageTextUtf8(1), "Il disegno non si pu\xC3\xB2 fare: manca l'analisi elastica");
  for (const auto& box : ui_.messageBoxes) EXPECT_EQ(box.caption, "Preview disegno");
}

}  // namespace

namespace {

// The texts of the DXF files in a folder (group code 1 of every entity).
std::vector<std::string> DxfTextsIn(const std::filesystem::path& dir) {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".dxf") continue;
    const std::vector<std::string> file = DxfTexts(entry.path());
    texts.insert(texts.end(), file.begin(), file.end());
  }
  return texts;
}

// The beam line of the drawing tests with a pair of side bars, on the sheets
// of "Travate" written as DXF: their spacing reads the beam's depth (500 mm
// over two gaps, "par/25") as the view does, though the sheets draw the line
// without running its checks.
class BeamLineSheets : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    TestApplication();
    InstallLayers();
    MakeBeamRebarBuilding();
    BeamRuns(BeamReinfTable.At(1, 0))[3].face = 1;
    ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
    DrawingPageSettings = kDefaultDrawingPageSettings;
    CompositionSettings = kDefaultCompositionSettings;
    dir_ = FreshTestFolder("beam-line-sheets");
    savedRunner_ = FileDialogRunner();
    FileDialogRunner() = [this](QWidget*, const FileDialogRequest&) {
      FileDialogResult r;
      r.accepted = true;
      r.path = QString::fromStdString((dir_ / "Travate.dxf").string());
      r.filterIndex = 1;
      return r;
    };
  }
  void TearDown() override {
    delete frmDprw;
    if (frmDis) frmDis->Close();
    WaitUntil([] { return frmDis == nullptr; }, 2000);
    FileDialogRunner() = savedRunner_;
    CompositionSettings = kDefaultCompositionSettings;
    DrawingPageSettings = kDefaultDrawingPageSettings;
    std::filesystem::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }
  std::filesystem::path dir_;
  FileDialogFunction savedRunner_;
  RecordingUserInterface ui_;
};

TEST_F(BeamLineSheets, SideBarsOnTheSheetsSayTheSpacingTheViewSays) {
  TfrmDis* d = ShowCompositionWindow();
  ASSERT_TRUE(WaitUntil([d] { return d->isVisible(); }));
  d->btnSelezione->click();
  for (int k = 0; k < kCompositionSwitches; ++k)
    if (d->checks[k]) d->checks[k]->setChecked(k == ComposeBeams);
  d->btnDxf->click();
  int labels = 0;
  for (const std::string& text : DxfTextsIn(dir_)) {
    if (text.find("(par/") == std::string::npos) continue;
    ++labels;
    EXPECT_NE(text.find("(par/25)"), std::string::npos) << text;
  }
  EXPECT_GT(labels, 0);
}

}  // namespace
