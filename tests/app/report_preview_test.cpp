// The report in the print preview: the demo report composed on the Qt page
// printer, its pages painted into images and printed to a PDF file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/settings.h"
#include "platform/qt/qt_page_printer.h"
#include "report/engine/relazione.h"
#include "report/engine/report_demo.h"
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
