// The report in the print preview: the demo report composed on the Qt page
// printer, its pages painted into images and printed to a PDF file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/qt/qt_page_printer.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "report/engine/relazione.h"
#include "report/engine/report_demo.h"
#include "report/engine/report_registry.h"
#include "tests/support/qt_app.h"
#include "tests/support/test_folder.h"

namespace {

class ReportPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    CreateBuilding();
    report.PreparePrintPreview(printer);
    WriteDemoReport(report);
    printer.EndDoc();
  }
  void TearDown() override { DestroyBuilding(); }

  // The first page (1-based) that holds the text `text`, 0 when none.
  int PageOf(const std::string& text) const {
    for (int p = 1; p <= printer.PageCount(); ++p) {
      const std::vector<std::string> texts = printer.PageTexts(p);
      if (std::find(texts.begin(), texts.end(), text) != texts.end()) return p;
    }
    return 0;
  }

  // Inked pixels of page `page` painted at half its canvas, within
  // the text area (inside the margins).
  int DarkPixelsInTextArea(int page) const {
    const double scale = 0.5;
    const QImage image = printer.RenderPage(page, scale);
    EXPECT_FALSE(image.isNull());
    const int x0 = static_cast<int>(printer.MmToPixelsX(15) * scale);
    const int x1 = image.width() - x0;
    const int y0 = static_cast<int>(printer.MmToPixelsY(20) * scale);
    const int y1 = image.height() - static_cast<int>(printer.MmToPixelsY(25) * scale);
    int dark = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (qGray(image.pixel(x, y)) < 200) ++dark;
    return dark;
  }

  QtPagePrinter printer{150};
  cRelazione report;
};

TEST_F(ReportPreview, TheLongTableCrossesAPageWithTextOnBothPages) {
  std::string first[5], last[5];
  DemoLongTableRow(0, first);
  DemoLongTableRow(kDemoLongTableRows - 1, last);
  const int firstPage = PageOf(first[4]);
  const int lastPage = PageOf(last[4]);
  ASSERT_GT(firstPage, 0);
  EXPECT_EQ(lastPage, firstPage + 1);
  EXPECT_GT(DarkPixelsInTextArea(firstPage), 500);
  EXPECT_GT(DarkPixelsInTextArea(lastPage), 500);
  // Every row is on one of the two pages, each cell in its own column.
  for (int row = 0; row < kDemoLongTableRows; ++row) {
    std::string cells[5];
    DemoLongTableRow(row, cells);
    const int page = PageOf(cells[4]);
    EXPECT_TRUE(page == firstPage || page == lastPage) << row;
  }
  // The header is not repeated on the page the table runs onto.
  EXPECT_EQ(PageOf("Trave"), firstPage);
  const std::vector<std::string> next = printer.PageTexts(lastPage);
  EXPECT_EQ(std::count(next.begin(), next.end(), "Trave"), 0);
}

TEST_F(ReportPreview, ChaptersStartPagesAndTheContentsListsThem) {
  EXPECT_EQ(PageOf("Relazione di calcolo"), 1);
  const int second = PageOf("Risultati globali di analisi");
  EXPECT_GT(second, 1);
  const int contents = PageOf("Sommario");
  EXPECT_EQ(contents, printer.PageCount());
  ASSERT_EQ(report.ContentsTitles.size(), 7u);
  EXPECT_EQ(report.ContentsTitles[0], "Relazione di calcolo");
  EXPECT_EQ(report.ContentsPages[0], "1");
  EXPECT_EQ(report.ContentsTitles[4], "Risultati globali di analisi");
  EXPECT_EQ(report.ContentsPages[4], std::to_string(second));
  // The contents rows: title and page in their two columns.
  const std::vector<std::string> texts = printer.PageTexts(contents);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Sollecitazioni nelle travi"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Dati dei livelli"), texts.end());
  // Accented letters reach the page.
  EXPECT_GT(PageOf("Sollecitazioni pi\xC3\xB9 gravose"), 0);
}

TEST_F(ReportPreview, CalibrationFoundTheLineAndTheFoot) {
  EXPECT_GT(report.LineHeight, 0);
  EXPECT_LE(report.PageBottom, printer.PageHeightPx() - printer.MmToPixelsY(25));
  EXPECT_GT(report.PageBottom, printer.PageHeightPx() / 2);
  EXPECT_EQ(report.PrintWidthPx, printer.MmToPixelsX(180));
}

TEST_F(ReportPreview, PrintsThePagesToAPdfFile) {
  const std::filesystem::path pdf = FreshTestFolder("pelsar-report-preview") / "preview.pdf";
  QPrinter pdfPrinter(QPrinter::HighResolution);
  pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
  pdfPrinter.setOutputFileName(QString::fromStdString(pdf.string()));
  ASSERT_TRUE(printer.Print(pdfPrinter, 1, printer.PageCount()));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  std::filesystem::remove_all(pdf.parent_path());
  EXPECT_FALSE(printer.Print(pdfPrinter, 5, 4));
}

}  // namespace

namespace {

TEST(QtPagePrinterTest, WrapsLongLinesPlacesTableCellsAndBreaksPages) {
  TestApplication();
  QtPagePrinter printer(100);
  printer.SetMargins(15, 15, 20, 25);
  printer.BeginDoc();
  EXPECT_EQ(printer.CanvasY(), printer.MmToPixelsY(20));
  printer.SetFont("Times New Roman", 12, false, false);
  std::string words;
  for (int i = 0; i < 60; ++i) words += (i ? " parola" : "parola") + std::to_string(i);
  printer.WriteLine(words);
  const std::vector<std::string> lines = printer.PageTexts(1);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, words);

  printer.SetTableFormat("<20|>30|");
  printer.WriteTableLine("a|b|c");
  const std::vector<std::string> texts = printer.PageTexts(1);
  EXPECT_EQ(texts[texts.size() - 2], "a");
  EXPECT_EQ(texts.back(), "b");  // a cell beyond the format is dropped

  int y = printer.CanvasY();
  while (printer.PageCount() == 1) {
    y = printer.CanvasY();
    printer.WriteLine("riga");
  }
  EXPECT_LT(printer.CanvasY(), y);
  EXPECT_LE(y, printer.PageHeightPx() - printer.MmToPixelsY(25));
  EXPECT_EQ(printer.PageTexts(2), std::vector<std::string>{"riga"});

  printer.SetPortrait(false);
  EXPECT_GT(printer.PageWidthPx(), printer.PageHeightPx());
  EXPECT_DOUBLE_EQ(printer.PrintableWidthMm(), 297 - 30);
  EXPECT_TRUE(printer.RenderPage(3, 1.0).isNull());
}

}  // namespace

namespace {

// The dark pixels of text `t` painted as the page paints it (clipped to its
// box, `clipped`), or painted whole wherever its glyphs fall.
int InkOf(const QtPagePrinter::PlacedText& t, bool clipped) {
  const double room = QFontMetricsF(t.font).horizontalAdvance(t.text) + 20;
  const QRectF box(room, t.rect.height(), t.rect.width(), t.rect.height());
  QImage image(static_cast<int>(t.rect.width() + 2 * room), static_cast<int>(3 * t.rect.height() + 2),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(t.font);
    painter.setPen(Qt::black);
    if (clipped) painter.setClipRect(box);
    painter.drawText(box, t.flags | (clipped ? 0 : static_cast<int>(Qt::TextDontClip)), t.text);
  }
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

// The pushover's run and check tables in the preview, with the values of a
// run whose bilinear is hardly one (au/ae, q_r and pga_r of six digits), a
// run stopped before its end and runs not evaluated: wider than the columns
// the tables give them.
class PreviewOfWideCells : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    CreateBuilding();
    ProjectParameters.pushoverDirections = 4;
    ProjectParameters.pushoverDistribution = 2;
    ProjectParameters.pushoverEccentricityOn = 0;
    std::vector<cNolinRiks>& records = MutablePushoverResults();
    records.clear();
    for (int i = 0; i < 8; ++i) {
      cNolinRiks r(0);
      r.image.direction = static_cast<int16_t>(i / 2 * 90);
      r.image.distribution = static_cast<int16_t>(2 * (i % 2));
      r.image.totalWeight = 137370;
      r.image.resultantHeight = 521;
      r.image.endState = static_cast<int16_t>(i >= 6 ? EndRunFailed : EndCollapseTest);
      PushoverEvaluation& ev = r.image.evaluation;
      if (i < 6) {
        ev.totalWeight = 137370;
        ev.limitStates[SeismicSLC].limitLoadFactor = 0.78;
        ev.firstYieldLoad = i == 0 ? 0.78 / 153286.69 : 0.5;
        ev.overstrengthBehaviourFactor = i == 0 ? 459860.07 : 3.02;
        ev.slcYieldAg = i == 0 ? 119442.18 : 0.03;
        for (LimitStateEvaluation& e : ev.limitStates) e.capacityAg = i == 0 ? 8888888.888 : 0.01;
      }
      records.push_back(r);
    }
  }
  void TearDown() override {
    FreePushoverResults();
    DestroyBuilding();
  }

  // The run and check tables written into the preview's pages.
  void WriteTables() {
    report.PreparePrintPreview(printer);
    report.BeginReportOutput();
    ReportTableArgs args;
    args.run = 0;
    for (const char* name : {"TablePushoverResults", "TablePushoverChecks"}) {
      ReportTable* table = FindReportTable(name);
      ASSERT_NE(table, nullptr) << name;
      table->Write(report, args);
    }
    report.EndReportOutput();
    printer.EndDoc();
  }

  // Every text of every page, in order, joined by blanks (a cell wrapped
  // onto lines of its own reads as one).
  std::string AllTexts() const {
    std::string all;
    for (int p = 1; p <= printer.PageCount(); ++p)
      for (const std::string& text : printer.PageTexts(p)) all += " " + text;
    return all + " ";
  }

  QtPagePrinter printer{150};
  cRelazione report;
};

TEST_F(PreviewOfWideCells, EveryCellIsPaintedWhole) {
  WriteTables();
  ASSERT_GT(printer.PageCount(), 0);
  int texts = 0;
  for (int p = 1; p <= printer.PageCount(); ++p)
    for (const QtPagePrinter::PlacedText& t : printer.PagePlacedTexts(p)) {
      ++texts;
      const int whole = InkOf(t, false);
      EXPECT_EQ(InkOf(t, true), whole) << "page " << p << ": \"" << t.text.toStdString() << "\" in a box "
                                        << t.rect.width() << " pixels wide";
    }
  EXPECT_GT(texts, 100);
  // The cells that did not fit read whole, each once or more.
  const std::string all = AllTexts();
  const std::string note = Cp1252ToUtf8(LoadResString(29703)) + " 7, 8";
  for (const std::string& cell : {std::string("153286.69"), std::string("459860.07"), std::string("119442.18"),
                                  std::string("non valutata"), std::string("8888888.888"), note})
    EXPECT_NE(all.find(" " + cell + " "), std::string::npos) << cell;
}

TEST(QtPagePrinterTest, ACellWiderThanItsColumnWrapsInsideIt) {
  TestApplication();
  QtPagePrinter printer(100);
  printer.BeginDoc();
  printer.SetFont("Times New Roman", 9, false, false);
  printer.SetTableFormat("<20|>8|<40|");
  const std::string text = "Analisi interrotte prima della fine, senza risultato";
  EXPECT_TRUE(printer.TableLineFits("<20|>8|<40|", "id|1.5|" + text.substr(0, 8)));
  EXPECT_FALSE(printer.TableLineFits("<20|>8|<40|", text + "|1.5|"));
  EXPECT_FALSE(printer.TableLineFits("<20|>8|<40|", "id|153286.69|"));
  EXPECT_FALSE(printer.TableLineFits("<20|>8|", "id|1.5|x"));
  EXPECT_TRUE(printer.TableLineFits("<20|>8.5|", "id|1.5|"));
  const int y0 = printer.CanvasY();
  printer.WriteTableLine(text + "|153286.69|x");
  const std::vector<QtPagePrinter::PlacedText> placed = printer.PagePlacedTexts(1);
  // The first cell on several lines, each within its box, the words whole;
  // the number broken where it must be, never a digit lost.
  std::string first, number;
  int lines = 0;
  for (const QtPagePrinter::PlacedText& t : placed) {
    EXPECT_LE(QFontMetricsF(t.font).horizontalAdvance(t.text), t.rect.width()) << t.text.toStdString();
    if (t.rect.x() < printer.CanvasX() + printer.MmToPixelsX(20)) {
      first += (first.empty() ? "" : " ") + t.text.toStdString();
      ++lines;
    } else if (t.text != QStringLiteral("x")) {
      number += t.text.toStdString();
    }
  }
  EXPECT_GT(lines, 2);
  EXPECT_EQ(first, text);
  EXPECT_EQ(number, "153286.69");
  // The line is as tall as its tallest cell.
  EXPECT_EQ(printer.CanvasY() - y0, lines * static_cast<int>(placed.front().rect.height()));
}

}  // namespace
