// The report writer: column layouts, tab stops and RTF table rows,
// header lines, page room, styles and titles, escaping, page metrics, the
// preview titles and contents, and failing writes. Every RTF written here is
// checked to be well formed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "report/engine/relazione.h"
#include "report/engine/rtf_text.h"
#include "report/engine/table_layout.h"
#include "tests/report/fake_page_printer.h"
#include "tests/report/rtf_check.h"
#include "tests/support/fresh_building.h"
#include "tests/support/outside_tools.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::string WithoutCr(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class ReportWriter : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    dir_ = FreshTestFolder("pelsar-report");
  }
  void TearDown() override {
    InstallPrinterMetricsSource(nullptr);
    fs::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }

  // Writes a whole RTF report whose body is `body`, checks that the file is
  // well formed and returns it without its CRs.
  std::string Rtf(const std::function<void()>& body) {
    const fs::path path = dir_ / "out.rtf";
    EXPECT_TRUE(report.WriteRtfReportFile(path.string(), [&] {
      report.BeginReportOutput();
      body();
    }));
    const std::string bytes = ReadFileText(path);
    EXPECT_EQ(RtfProblem(bytes), "");
    EXPECT_NE(bytes.find("\r\n"), std::string::npos) << "lines end in CR LF";
    return WithoutCr(bytes);
  }

  // Prepares the preview target on `printer`.
  void Preview(FakePagePrinter& printer, int lineHeight = 10, int pageBottom = 1000) {
    report.ReportTarget = PrintPreview;
    report.PagePrinter = &printer;
    report.CellSeparator = "|";
    report.PrintWidthMm = 180;
    report.TopMarginPx = printer.top;
    report.LineHeight = lineHeight;
    report.PageBottom = pageBottom;
    printer.BeginDoc();
  }

  cRelazione report;
  fs::path dir_;
};

// ---- column layouts --------------------------------------------------------------------------

struct SpecCase {
  const char* name;
  const char* spec;
  const char* aligns;
  std::vector<int> widths;
};

class ColumnSpecParse : public ::testing::TestWithParam<SpecCase> {};

TEST_P(ColumnSpecParse, GivesTheColumns) {
  cRelazione r;
  r.ParseColumnSpec(GetParam().spec);
  ASSERT_EQ(r.ColumnCount, static_cast<int>(GetParam().widths.size()));
  EXPECT_EQ(std::string(r.ColumnAlign, r.ColumnCount), GetParam().aligns);
  for (int i = 0; i < r.ColumnCount; ++i) EXPECT_EQ(r.ColumnWidth[i], GetParam().widths[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Specs, ColumnSpecParse,
    ::testing::Values(
        SpecCase{"Padded", "<42|>74|>330                      |>211              ", "<>>>", {42, 74, 330, 211}},
        SpecCase{"LeadingBlanks", "   <42|>74|>330|>211", "<>>>", {42, 74, 330, 211}},
        SpecCase{"LeadingBar", "|<42|>74|>330|>211", "<>>>", {42, 74, 330, 211}},
        SpecCase{"Legend", "<170   |<660   |<170", "<<<", {170, 660, 170}},
        SpecCase{"Centred", "^250|<750", "^<", {250, 750}},
        SpecCase{"BlankBeforeNumber", "< 300|>  700", "<>", {300, 700}}),
    [](const ::testing::TestParamInfo<SpecCase>& info) { return info.param.name; });

TEST(ColumnSpec, APieceWithoutNumberKeepsTheSlotsWidth) {
  cRelazione r;
  r.ParseColumnSpec("<100|>200|>300");
  r.ParseColumnSpec("<|>50|^x");
  ASSERT_EQ(r.ColumnCount, 3);
  EXPECT_EQ(r.ColumnWidth[0], 100);
  EXPECT_EQ(r.ColumnWidth[1], 50);
  EXPECT_EQ(r.ColumnWidth[2], 300);
}

TEST(ColumnSpec, StopsAtThirtyTwoColumns) {
  std::string spec;
  for (int i = 0; i < 40; ++i) spec += "<25|";
  cRelazione r;
  r.ParseColumnSpec(spec);
  EXPECT_EQ(r.ColumnCount, kReportMaxColumns);
}

// ---- tab stops and RTF table rows -------------------------------------------------------------

TEST_F(ReportWriter, TabStopsAtAPrintWidthOf180Mm) {
  const std::string rtf = Rtf([&] {
    ASSERT_EQ(report.PrintWidthMm, 180);  // A4 less 15 + 15 mm
    report.ParseColumnSpec(">500|<500");
    report.SetTabStops();
    report.ParseColumnSpec("^500");
    report.SetTabStops();
  });
  // Whole part of 0.5 x 180 x 56.6929 = 5102 twips; the right tab 80 twips short of it.
  EXPECT_NE(rtf.find("\\tqr\\tx5022 \\tx5102 "), std::string::npos);
  EXPECT_NE(rtf.find("\\tqc\\tx2551 "), std::string::npos);
}

TEST_F(ReportWriter, RtfTableRowEndsAtTheSumOfTheTruncatedWidths) {
  ReportPageSettings.tableMode = RtfTables;
  const std::string rtf = Rtf([&] { report.SetTableColumns("<333|>333|>334"); });
  // 333: whole part of 3398.17; 334: of 3408.38; the text width is 10204.7 twips.
  EXPECT_NE(rtf.find("\\trowd\\trgaph70\\trleft-70"), std::string::npos);
  EXPECT_NE(rtf.find("\\clwWidth3398\\cellx3398 \n"), std::string::npos);
  EXPECT_NE(rtf.find("\\clwWidth3398\\cellx6796 \n"), std::string::npos);
  EXPECT_NE(rtf.find("\\clwWidth3408\\cellx10204 \n"), std::string::npos);
}

TEST_F(ReportWriter, TabStopModeWritesNoRowDefinition) {
  ReportPageSettings.tableMode = TabStops;
  const std::string rtf = Rtf([&] { report.SetTableColumns("<500|>500"); });
  EXPECT_EQ(rtf.find("\\trowd"), std::string::npos);
}

TEST_F(ReportWriter, BodyRowOfAnRtfTableAtNinePoints) {
  ReportPageSettings.tableMode = RtfTables;
  const std::string rtf = Rtf([&] {
    report.HeaderLines.clear();
    report.ColumnSpecs = {"<300|>300|^400"};
    report.WriteTableHeader();
    report.Cells = {"a", "", "c"};
    report.WriteTableRow();
    EXPECT_TRUE(report.Cells.empty());
  });
  EXPECT_NE(rtf.find("\\pard\\plain\\intbl\\s16\\sb0\\sa0\\fs18\\b0\\i0 a\\ql\\cell  \\qr\\cell c\\qc\\cell\\row\n"),
            std::string::npos);
}

// ---- header lines -------------------------------------------------------------------------------

TEST_F(ReportWriter, AHeaderLineSplitsIntoItsCells) {
  const std::string rtf = Rtf([&] {
    report.HeaderLines = {"   |   |Tipi di calcestruzzo usati|Terreno fondazione"};
    report.ColumnSpecs = {"<100|<100|<400|<400"};
    report.WriteTableHeader();
    report.Cells = {"1", "2", "3", "4"};
    report.WriteTableRow();
  });
  // Four cells: two empty ones (their blanks dropped: the tab stops place
  // the cells), then the two texts; one line, ruled above and below.
  EXPECT_NE(rtf.find(" \\tab \\tab Tipi di calcestruzzo usati\\tab Terreno fondazione"
                     "\\brdrt\\brdrs\\brdrw10\\brsp20 \\brdrb\\brdrs\\brdrw10\\brsp20 \\par\n"),
            std::string::npos);
}

TEST_F(ReportWriter, TwoHeaderLinesAreRuledAboveTheFirstAndBelowTheSecond) {
  const std::string rtf = Rtf([&] {
    report.TableTitle = "Tabella";
    report.HeaderLines = {"Trave|Campata", "n.|L (m)|"};
    report.ColumnSpecs = {"<500|<500", "<500|>500"};
    report.WriteTableHeader();
    report.Cells = {"1", "5.00"};
    report.WriteTableRow();
  });
  // The header lines keep with what follows them; a stop at the left margin
  // is the line's start and is not set.
  const std::string first =
      "\\pard\\plain\\s16\\sb0\\sa0 \\keep\\keepn\\widctlpar\\ql \\f5\\fs18 \n\\tx5102  Trave\\tab Campata"
      "\\brdrt\\brdrs\\brdrw10\\brsp20 \\par\n";
  const std::string second =
      "\\pard\\plain\\s16\\sb0\\sa0 \\keep\\keepn\\widctlpar\\ql \\f5\\fs14 \\i\n\\tqr\\tx10124  n.\\tab L (m)"
      "\\brdrb\\brdrs\\brdrw10\\brsp20 \\par\n";
  const size_t at = rtf.find(first);
  ASSERT_NE(at, std::string::npos) << rtf;
  EXPECT_EQ(rtf.compare(at + first.size(), second.size(), second), 0) << rtf.substr(at);
  EXPECT_NE(rtf.find("\\s18\\sb360\\sa60\\keep\\keepn\\widctlpar \\b\\f5\\fs22\nTabella \\par\n"), std::string::npos);
}

TEST_F(ReportWriter, PreviewHeaderIsFramedByTwoRules) {
  FakePagePrinter printer;
  Preview(printer);
  report.HeaderLines = {"Trave|Campata", "n.|L (m)"};
  report.ColumnSpecs = {"<500|<500", "<500|>500"};
  report.WriteTableHeader();
  report.Cells = {"1", "5.00"};
  report.WriteTableRow();
  report.EndReportOutput();
  ASSERT_EQ(printer.ruleYs.size(), 2u);
  EXPECT_EQ(printer.ruleYs[0], 100 - 3);
  ASSERT_EQ(printer.written.size(), 3u);
  EXPECT_EQ(printer.ruleYs[1], printer.written[2].y);  // under the header, over the row
  EXPECT_EQ(printer.written[1].text, "n.|L (m)");
  EXPECT_TRUE(printer.written[1].italic);
  EXPECT_EQ(printer.written[1].size, 7);
  EXPECT_EQ(printer.written[1].spacing, lsSingleAndAHalf);
  // The preview table format, from cumulative sums in mm.
  EXPECT_EQ(printer.tableFormats.back(), "<90|>90|");
}

// ---- page room and cell rows ----------------------------------------------------------------------

TEST_F(ReportWriter, PageRoomUnderATwoLineHeaderIsElevenLines) {
  FakePagePrinter printer;
  Preview(printer, 10, 1000);
  // The room is asked before the header and taken when the table, which
  // has a row, is written.
  const auto table = [&] {
    report.HeaderLines = {"a|b", "c|d"};
    report.ColumnSpecs = {"<500|<500", "<500|<500"};
    EXPECT_FALSE(report.EnsurePageRoom(8));
    report.WriteTableHeader();
    report.Cells = {"1", "2"};
    report.WriteTableRow();
    report.EndReportOutput();
  };
  printer.y = 890;  // 890 + (2 x 1.5 + 8) x 10 = 1000: it fits
  table();
  EXPECT_EQ(printer.pages, 1);
  EXPECT_EQ(printer.written.front().y, 890);
  FakePagePrinter second;
  Preview(second, 10, 1000);
  second.y = 891;
  table();
  EXPECT_EQ(second.pages, 2);
  EXPECT_EQ(second.written.front().page, 2);
  EXPECT_EQ(second.written.front().y, second.top);
}

// The preview writes nothing of a table without rows, nor of a chapter with
// nothing under it, and asks no page room for them: as the RTF file.
TEST_F(ReportWriter, PreviewWritesNothingOfATableWithoutRowsNorOfAnEmptyChapter) {
  FakePagePrinter printer;
  Preview(printer, 10, 1000);
  report.WriteChapterTitle("Vuoto");
  report.TableTitle = "Vuota";
  report.HeaderLines = {"a|b"};
  report.ColumnSpecs = {"<500|>500"};
  printer.y = 990;
  report.EnsurePageRoom(50);
  report.WriteTableHeader();
  report.WriteSectionTitle("Lista vuota");
  report.SetTableColumns("<600|<400");
  report.WriteChapterTitle("Pieno");
  report.TableTitle = "Piena";
  report.WriteTableHeader();
  report.Cells = {"1", "2.50"};
  report.WriteTableRow();
  report.EndReportOutput();
  std::vector<std::string> texts;
  for (const FakePagePrinter::Written& w : printer.written) texts.push_back(w.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Pieno", " ", "Piena", "a|b", "1|2.50"}));
  EXPECT_EQ(report.ContentsTitles, (std::vector<std::string>{"Pieno", "Piena"}));
  // The empty table's room was never asked: "Pieno" starts the one new page
  // (the pen stood below the top).
  EXPECT_EQ(printer.pages, 2);
}

TEST_F(ReportWriter, PageRoomIsNeverShortInTheRtfFile) {
  Rtf([&] {
    report.HeaderLines = {"a|b", "c|d"};
    EXPECT_FALSE(report.EnsurePageRoom(100000));
  });
}

TEST_F(ReportWriter, NineCellsInThreeColumnsAreThreeRows) {
  const std::string rtf = Rtf([&] {
    report.ColumnSpecs = {"<170|<660|<170"};
    for (int i = 1; i <= 9; ++i) report.Cells.push_back("c" + std::to_string(i));
    report.WriteCellRows();
  });
  EXPECT_NE(rtf.find(" c1\\tab c2\\tab c3\\par\n c4\\tab c5\\tab c6\\par\n c7\\tab c8\\tab c9\\par\n"),
            std::string::npos);

  FakePagePrinter printer;
  Preview(printer);
  report.ColumnSpecs = {"<170|<660|<170"};
  for (int i = 1; i <= 9; ++i) report.Cells.push_back("c" + std::to_string(i));
  report.WriteCellRows();
  report.EndReportOutput();
  ASSERT_EQ(printer.written.size(), 3u);
  EXPECT_EQ(printer.written[2].text, "c7|c8|c9");
  EXPECT_TRUE(printer.written[2].table);
}

// ---- styles and titles -------------------------------------------------------------------------------

TEST_F(ReportWriter, NinePointBaseSizeWords) {
  ASSERT_EQ(ReportPageSettings.baseSize, 9);
  const std::string rtf = Rtf([&] {
    report.SetParagraphStyle(0, lsSingleSpace, report.BaseFontSize(), false, false);
    report.WriteChapterTitle("Capitolo");
    report.WriteSectionTitle("Sezione");
    report.Cells = {"testo"};
    report.WriteTextLines();
  });
  EXPECT_NE(rtf.find("\\keep\\widctlpar\\ql \\f5\\fs18 \n"), std::string::npos);
  EXPECT_NE(rtf.find("\\pagebb\\widctlpar \\b\\f5\\kerning28\\fs26\nCapitolo \\par\n"), std::string::npos);
  EXPECT_NE(rtf.find("\\keepn\\widctlpar \\b\\f5\\fs22\nSezione \\par\n"), std::string::npos);
  // The prologue's styles follow the base size too.
  EXPECT_NE(rtf.find("\\itap0 \\fs18\\lang1040"), std::string::npos);
  EXPECT_NE(rtf.find("\\itap0 \\b\\fs26\\lang1040"), std::string::npos);
  EXPECT_NE(rtf.find("\\itap0 \\b\\fs22\\lang1040"), std::string::npos);
}

struct SpacingCase {
  const char* name;
  LineSpacing spacing;
  const char* word;
};

class ParagraphSpacing : public ReportWriter, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(ParagraphSpacing, WritesItsLineSpacingWord) {
  const std::string rtf = Rtf([&] { report.SetParagraphStyle(2, GetParam().spacing, 10, true, true); });
  EXPECT_NE(rtf.find(std::string("\\keep\\widctlpar\\qc \\f5\\fs20 ") + GetParam().word + "\\b\\i\n"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Spacings, ParagraphSpacing,
                         ::testing::Values(SpacingCase{"Half", lsHalfSpace, "\\sl120"},
                                           SpacingCase{"Single", lsSingleSpace, ""},
                                           SpacingCase{"OneAndAHalf", lsSingleAndAHalf, "\\sl360"},
                                           SpacingCase{"Double", lsDoubleSpace, "\\sl480"}),
                         [](const ::testing::TestParamInfo<SpacingCase>& info) { return info.param.name; });

TEST_F(ReportWriter, EveryChapterTitleBreaksThePage) {
  const std::string rtf = Rtf([&] {
    report.WriteChapterTitle("Primo");
    report.Cells = {"testo"};
    report.WriteTextLines();
    report.WriteChapterTitle("Secondo");
    report.Cells = {"testo"};
    report.WriteTextLines();
    report.WriteChapterTitle("");
    report.Cells = {"fine"};
    report.WriteTextLines();
    // A chapter with nothing under it leaves no heading alone on a page.
    report.WriteChapterTitle("Vuoto");
  });
  EXPECT_EQ(Count(rtf, "\\s17\\sb120\\sa120\\keep\\keepn\\pagebb"), 3u);
  EXPECT_NE(rtf.find("\\fs26\nPrimo \\par\n"), std::string::npos);
  // An empty title writes the formatting and no text.
  EXPECT_NE(rtf.find("\\fs26\nfine \\par"), std::string::npos);
  EXPECT_EQ(rtf.find("Vuoto"), std::string::npos);
}

TEST_F(ReportWriter, ContentsOfTheRtfFileIsTheHeadingAndTheInstruction) {
  const std::string rtf = Rtf([&] {
    report.WriteChapterTitle("Primo");
    report.WriteContents();
  });
  EXPECT_NE(rtf.find("\\fs26 \\sl600\\b\\i\n\\pagebb Sommario \\par\n"), std::string::npos);
  EXPECT_NE(rtf.find("\\fs18 \\i\n(Inserire il sommario con i comandi dell'editore testi utilizzato) \\par\n\\par\n"),
            std::string::npos);
  EXPECT_TRUE(report.ContentsTitles.empty());
}

// ---- escaping --------------------------------------------------------------------------------------------

struct EscapeCase {
  const char* name;
  std::string text;
  std::string rtf;
};

class RtfEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(RtfEscaping, Escapes) { EXPECT_EQ(RtfEscape(GetParam().text), GetParam().rtf); }

INSTANTIATE_TEST_SUITE_P(
    Texts, RtfEscaping,
    ::testing::Values(EscapeCase{"Plain", "Trave 12", "Trave 12"},
                      EscapeCase{"BracesAndBackslash", "Villa {A} \\B", "Villa \\{A\\} \\\\B"},
                      EscapeCase{"Accents", "perch\xE9 \xE8 cos\xEC", "perch\\'e9 \\'e8 cos\\'ec"},
                      EscapeCase{"DiameterAndEuro", "\xF8" "16 \x80", "\\'f816 \\'80"},
                      EscapeCase{"Tab", "a\tb", "a\\tab b"},
                      EscapeCase{"Controls", "a\nb\rc", "a b c"},
                      EscapeCase{"Superscript", "kg/cm{\\super 2}", "kg/cm{\\super 2}"},
                      EscapeCase{"Subscript", "f{\\sub ck}", "f{\\sub ck}"},
                      EscapeCase{"UnclosedSuperscript", "cm{\\super 2", "cm\\{\\\\super 2"},
                      EscapeCase{"EmptySuperscript", "cm{\\super }", "cm\\{\\\\super \\}"},
                      EscapeCase{"MarkupWithBraceInside", "{\\super {}}", "\\{\\\\super \\{\\}\\}"},
                      EscapeCase{"OtherControlWord", "{\\par}", "\\{\\\\par\\}"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST_F(ReportWriter, AUsersNameCannotBreakTheFile) {
  const std::string rtf = Rtf([&] {
    report.WriteChapterTitle("Edificio }}} {\\rtf1 \xE8");
    report.Cells = {"Committente: \\par}{", "Unit\xE0 kg/cm{\\super 2}"};
    report.WriteTextLines();
    report.Cells = {"{", "}", "\\"};
    report.ColumnSpecs = {"<300|<300|<400"};
    report.WriteCellRows();
  });
  EXPECT_NE(rtf.find("Edificio \\}\\}\\} \\{\\\\rtf1 \\'e8 \\par"), std::string::npos);
  EXPECT_NE(rtf.find("Unit\\'e0 kg/cm{\\super 2} \\par"), std::string::npos);
}

// ---- page metrics -------------------------------------------------------------------------------------------

class FixedPrinter : public PrinterMetricsSource {
 public:
  explicit FixedPrinter(PrinterPageMetrics m) : m_(m) {}
  PrinterPageMetrics Metrics() const override { return m_; }

 private:
  PrinterPageMetrics m_;
};

TEST_F(ReportWriter, LandscapeOnAPortraitPrinterSwapsThePage) {
  FixedPrinter a4({300, 300, 2480, 3508});  // A4 portrait at 300 dpi
  InstallPrinterMetricsSource(&a4);
  ReportPageSettings.orientation = 0;
  const std::string rtf = Rtf([] {});
  EXPECT_GT(report.PageWidthMm, report.PageHeightMm);
  EXPECT_EQ(report.PageWidthMm, 298);  // whole part of 3508 x 25.4 / 300 + 1
  EXPECT_EQ(report.PageHeightMm, 210);
  EXPECT_EQ(report.PageWidthPx, 3508);
  EXPECT_EQ(report.DpiX, 300);
  EXPECT_EQ(report.PrintWidthMm, 298 - 15 - 15);
  EXPECT_EQ(report.PrintHeightMm, 210 - 20 - 25);
  EXPECT_EQ(report.LeftMarginPx, 177);  // whole part of 15 x 300 / 25.4
  EXPECT_EQ(report.PrintWidthPx, 3508 - 177 - 177);
  // Paper width larger than height; margins whole part of mm x 56.6929 + 1.
  EXPECT_NE(rtf.find("\\paperw16895\\paperh11906\\margl851\\margr851\\margt1134\\margb1418\n"), std::string::npos);

  ReportPageSettings.orientation = 1;
  report.ReadPageMetrics();
  EXPECT_LT(report.PageWidthMm, report.PageHeightMm);
}

TEST_F(ReportWriter, PrologueDeclaresTheChosenFontAndThePageNumber) {
  ReportPageSettings.fontIndex = 1;
  const std::string rtf = Rtf([] {});
  EXPECT_EQ(rtf.compare(0, 30, "{\\rtf1\\ansi\\ansicpg1252 \\deff5"), 0);
  EXPECT_NE(rtf.find("{\\fonttbl{\\f5\\fswiss\\fcharset0\\fprq2 Arial;}}\n"), std::string::npos);
  EXPECT_NE(rtf.find("\\pgnstarts1\\pgnrestart\\pgnstarts1\n"), std::string::npos);
  EXPECT_NE(rtf.find("{\\field{\\*\\fldinst{  PAGE }}{\\fldrslt {1}}}\\par }\n"), std::string::npos);
  ReportPageSettings.fontIndex = 99;  // damaged: the first font
  EXPECT_NE(Rtf([] {}).find(" Times New Roman;}}"), std::string::npos);
}

// ---- the preview: titles and contents ----------------------------------------------------------------------

TEST_F(ReportWriter, PreviewChapterTitleOnAnEmptyPageAddsNoPage) {
  FakePagePrinter printer;
  Preview(printer);
  // Each chapter with a line under it: a chapter title waits for what it
  // heads.
  const auto text = [&] {
    report.Cells = {"testo"};
    report.WriteTextLines();
  };
  report.WriteChapterTitle("Primo");
  text();
  EXPECT_EQ(printer.pages, 1);
  report.WriteChapterTitle("Secondo");
  text();
  EXPECT_EQ(printer.pages, 2);
  ASSERT_EQ(report.ContentsTitles.size(), 2u);
  EXPECT_EQ(report.ContentsPages[1], "2");
  EXPECT_EQ(report.ContentsLevels[1], "1");
  ASSERT_EQ(printer.written[2].text, "Secondo");
  EXPECT_TRUE(printer.written[2].bold);
  EXPECT_EQ(printer.written[2].size, 13);
}

TEST_F(ReportWriter, PreviewSectionTitleNearTheFootStartsAPage) {
  FakePagePrinter printer;
  Preview(printer, 18, 1000);
  report.SetParagraphStyle(0, lsSingleSpace, 9, false, false);  // font height 18
  printer.y = 1000 - 4 * 18;  // exactly four font heights left
  // A section title is written with the text it heads (here, before the
  // style of that text).
  report.WriteSectionTitle("Sezione");
  report.SetParagraphStyle(0, lsSingleSpace, 9, false, false);
  EXPECT_EQ(printer.pages, 1);
  printer.y = 1000 - 4 * 18 + 1;
  report.WriteSectionTitle("");
  report.SetParagraphStyle(0, lsSingleSpace, 9, false, false);
  EXPECT_EQ(printer.pages, 2);
  // An empty title still records its contents entry, and writes the blank line only.
  ASSERT_EQ(report.ContentsTitles.size(), 2u);
  EXPECT_EQ(report.ContentsTitles[1], "");
  EXPECT_EQ(report.ContentsLevels[1], "2");
  EXPECT_EQ(report.ContentsPages[1], "2");
  EXPECT_EQ(printer.written.back().text, " ");
}

TEST_F(ReportWriter, PreviewContentsListsTitlesWithTheirPages) {
  FakePagePrinter printer;
  Preview(printer);
  report.WriteChapterTitle("Capitolo");
  report.WriteSectionTitle("Tabella");
  report.SetTableColumns("<600|<400");
  report.Cells = {"Quota", "3.00"};
  report.WriteCellRows();
  report.WriteContents();
  EXPECT_EQ(printer.pages, 2);
  const auto& w = printer.written;
  ASSERT_GE(w.size(), 3u);
  const FakePagePrinter::Written& heading = w[w.size() - 3];
  EXPECT_EQ(heading.text, "Sommario");
  EXPECT_EQ(heading.page, 2);
  EXPECT_EQ(w[w.size() - 2].text, "Capitolo|1");
  EXPECT_TRUE(w[w.size() - 2].bold);
  EXPECT_EQ(w[w.size() - 2].size, 11);
  EXPECT_EQ(w.back().text, "Tabella|1");
  EXPECT_FALSE(w.back().bold);
  EXPECT_EQ(w.back().size, 10);
  EXPECT_EQ(printer.tableFormats.back(), "<162|<18|");
}

TEST_F(ReportWriter, CalibrationMeasuresTheLineAndTheFootOfThePage) {
  FakePagePrinter printer(100, 1100, 100);
  report.ReportTarget = PrintPreview;
  report.PagePrinter = &printer;
  report.PageBottom = 12345;
  printer.BeginDoc();
  report.CalibratePrintPage();
  EXPECT_EQ(report.LineHeight, 18);
  // Lines of 18 from 100: the 51st would start at 1000, below the foot.
  EXPECT_EQ(report.PageBottom, 1000);
}

// ---- failing writes ----------------------------------------------------------------------------------------

TEST_F(ReportWriter, AFolderThatCannotBeWrittenFailsTheReport) {
  EXPECT_FALSE(report.WriteRtfReportFile((dir_ / "missing" / "out.rtf").string(), [] {}));
}

TEST_F(ReportWriter, AFullDiskFailsTheReportAndKeepsTheOldFile) {
  const fs::path path = dir_ / "old.rtf";
  { std::ofstream(path) << "previous report"; }
  // A file size limit makes every write past it fail, as a full disk does.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 2000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = report.WriteRtfReportFile(path.string(), [&] {
    report.BeginReportOutput();
    for (int i = 0; i < 200; ++i) {
      report.WriteChapterTitle("Capitolo " + std::to_string(i));
      report.Cells = {"testo"};
      report.WriteTextLines();
    }
  });
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadFileText(path), "previous report");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) (void)entry, ++files;
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

// ---- options -------------------------------------------------------------------------------------------------

TEST_F(ReportWriter, ClearOptionsKeepsTheParsedLevels) {
  report.SelectAllOptions();
  ParseLevelRanges(report.LevelRanges, "1 .. 2", 0, 5);
  report.ClearOptions();
  const auto* flags = reinterpret_cast<const uint8_t*>(&report.ReportOptions);
  for (size_t i = 0; i < sizeof(ReportOptionsFlags); ++i) EXPECT_EQ(flags[i], 0) << i;
  EXPECT_EQ(report.LevelText, "");
  EXPECT_TRUE(InLevelRanges(report.LevelRanges, 2));
  EXPECT_FALSE(InLevelRanges(report.LevelRanges, 3));
}

TEST_F(ReportWriter, DefaultOptionsWithoutAnalysisAskForTheDataOnly) {
  report.ClearOptions();
  report.SetDefaultOptions();
  const ReportOptionsFlags& o = report.ReportOptions;
  EXPECT_EQ(o.BoxIntroRel + o.BoxIntroLeg + o.BoxIntroSom + o.BoxDatiGlo + o.BoxDatiElm, 5);
  int limitStates = 0;
  for (uint8_t s : o.LimitStateSelected) limitStates += s;
  EXPECT_EQ(limitStates, 0);
  EXPECT_EQ(o.BoxAnaEla + o.BoxInvSl + o.BoxVeSpo + o.BoxVeTer + o.BoxAreaFe + o.BoxConsGlo, 0);
  EXPECT_EQ(o.BoxElmPar, 0);
  EXPECT_EQ(report.LevelText, "0 .. " + std::to_string(Dimensions.nl - 1));
}

struct DefaultLimitStatesCase {
  const char* name;
  int designCode;
  bool elastic;
  bool seismic;
  const char* states;  // LimitStateSelected 0..8
};

class DefaultLimitStates : public ReportWriter, public ::testing::WithParamInterface<DefaultLimitStatesCase> {};

TEST_P(DefaultLimitStates, FollowTheCodeTheAnalysisAndTheSeismicSwitch) {
  ProjectParameters.designCode = static_cast<int16_t>(GetParam().designCode);
  ProjectParameters.seismicLimitStates = GetParam().seismic;
  ProjectStateFlags.flag[FlagElastic] = GetParam().elastic;
  report.SetDefaultOptions();
  std::string states;
  for (uint8_t s : report.ReportOptions.LimitStateSelected) states += static_cast<char>('0' + s);
  EXPECT_EQ(states, GetParam().states);
  EXPECT_EQ(report.ReportOptions.BoxInvSl, GetParam().elastic);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DefaultLimitStates,
    ::testing::Values(DefaultLimitStatesCase{"NoAnalysis2008", 0, false, true, "000000000"},
                      DefaultLimitStatesCase{"NoAnalysisAllowable", 1, false, false, "000000000"},
                      DefaultLimitStatesCase{"Seismic2008", 0, true, true, "111111110"},
                      DefaultLimitStatesCase{"NotSeismic2008", 0, true, false, "111100000"},
                      DefaultLimitStatesCase{"Allowable1996", 1, true, false, "000000001"},
                      DefaultLimitStatesCase{"LimitStates1996", 2, true, false, "111100001"}),
    [](const ::testing::TestParamInfo<DefaultLimitStatesCase>& info) { return info.param.name; });

TEST_F(ReportWriter, SelectAllLeavesOperationalAsItWas) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  report.ReportOptions.LimitStateSelected[6] = 0;
  report.SelectAllOptions();
  EXPECT_EQ(report.ReportOptions.LimitStateSelected[6], 0);
  EXPECT_EQ(report.ReportOptions.BoxElmPar, 1);
  EXPECT_EQ(report.ReportOptions.BoxSdSlu, 1);
  EXPECT_EQ(report.LevelText, "*");
  report.ReportOptions.LimitStateSelected[6] = 1;
  report.SelectAllOptions();
  EXPECT_EQ(report.ReportOptions.LimitStateSelected[6], 1);
}

TEST(ReportObject, ConstantTables) {
  ASSERT_EQ(BarWordTable.size(), 19u);
  EXPECT_EQ(BarWordTable[3], "sagomati ");
  EXPECT_EQ(BarWordTable[18], "testa");
  EXPECT_EQ(DiameterSign, "\xF8");
  cRelazione r;
  EXPECT_EQ(r.FirstPageNumber, 1);
  EXPECT_EQ(r.LevelRanges.count, 0);
  EXPECT_FALSE(InLevelRanges(r.LevelRanges, 0));
}

// ---- tables laid out from their cells ---------------------------------------------------------------

// A table or a list without rows leaves neither its title nor its header;
// a section title with text under it stays.
TEST_F(ReportWriter, ATableWithoutRowsLeavesNoTrace) {
  const std::string rtf = Rtf([&] {
    report.TableTitle = "Vuota";
    report.HeaderLines = {"a|b"};
    report.ColumnSpecs = {"<500|>500"};
    report.WriteTableHeader();
    report.HeaderLines.clear();
    report.ColumnSpecs.clear();
    report.WriteSectionTitle("Lista vuota");
    report.SetTableColumns("<600|<400");
    report.WriteSectionTitle("Premessa");
    report.Cells = {"testo"};
    report.SetParagraphStyle(0, lsSingleSpace, 9, false, false);
    report.WriteTextLines();
    report.WriteSectionTitle("Lista");
    report.SetTableColumns("<600|<400");
    report.Cells = {"Quota", "3.00 m"};
    report.WriteCellRows();
  });
  EXPECT_EQ(rtf.find("Vuota"), std::string::npos);
  EXPECT_EQ(rtf.find("Lista vuota"), std::string::npos);
  EXPECT_NE(rtf.find("Premessa \\par\n"), std::string::npos);
  EXPECT_NE(rtf.find("Lista \\par\n"), std::string::npos);
  EXPECT_NE(rtf.find(" Quota\\tab 3.00 m\\par\n"), std::string::npos);
}

// A first column aligned right or centred stands at a stop of its own, which
// the line reaches with a tab (a line starts at the margin, past any stop
// there); the old layout left it at the margin and shifted every value of
// the row one column to the left.
TEST_F(ReportWriter, AFirstColumnAlignedRightIsReachedByATab) {
  const std::string rtf = Rtf([&] {
    report.HeaderLines = {"Liv|Quota"};
    report.ColumnSpecs = {">300|>700"};
    report.WriteTableHeader();
    report.Cells = {"12", "3.50"};
    report.WriteTableRow();
  });
  EXPECT_NE(rtf.find(" \\tab Liv\\tab Quota"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" \\tab 12\\tab 3.50\\par\n"), std::string::npos) << rtf;
}

// In table mode the header lines are header rows, which word processors
// repeat on every page the table runs onto; the body has its own row
// definition, without the mark.
TEST_F(ReportWriter, TableModeHeaderRowsRepeatOnEveryPage) {
  ReportPageSettings.tableMode = RtfTables;
  const std::string rtf = Rtf([&] {
    report.HeaderLines = {"   |Zona", "Trv|  M-|  M+"};
    report.ColumnSpecs = {"<100|>900", "<100|>450|>450"};
    report.WriteTableHeader();
    for (int i = 0; i < 3; ++i) {
      report.Cells = {std::to_string(i + 1), "12.50", "-3.25"};
      report.WriteTableRow();
    }
  });
  EXPECT_EQ(Count(rtf, "\\trowd\\trhdr"), 2u) << rtf;
  EXPECT_EQ(Count(rtf, "\\trowd"), 3u);
  // The group heading spans the two value columns: its cell ends where the
  // last body cell ends.
  const size_t body = rtf.rfind("\\trowd");
  const size_t lastEdge = rtf.rfind("\\cellx");
  const std::string edge = rtf.substr(lastEdge, rtf.find(' ', lastEdge) - lastEdge);
  EXPECT_NE(rtf.substr(0, body).find(edge + " "), std::string::npos) << edge;
  EXPECT_EQ(Count(rtf, " 12.50\\qr\\cell"), 3u);
  EXPECT_EQ(Count(rtf, "\\row\n"), 5u);
}

// In tab-stop mode the writer places a table's page breaks, since the RTF
// file has none of its own and LibreOffice repeats no header row: it
// reckons how far down the page the text has come; a table that fits stays
// where it is, one longer than a page starts where it is and repeats its
// header line at every cut.
//
// The page by hand: A4 at 600 dpi, 7016 px, is 298 whole mm to the writer
// (7016 x 25.4 / 600 + 1); less the margins of 20 and 25 mm, 253 mm of text,
// 253 x 56.6929 = 14343 twips. The writer fills 97 % of it, less a 12 pt
// line for the page header: 13912 - 276 = 13636 twips. A 9 pt line at
// 1.15 em is 18 x 10 x 1.15 = 207 twips; the one header line with its two
// rules 207 + 120 = 327; a title (11 pt, 360 + 60 of spacing) 420 + 253 =
// 673. The short table takes 673 + 327 + 3 x 207 = 1621; the long one's
// title and header bring the page to 2621, and (13636 - 2621) / 207 = 53.2
// rows fit under them, r0-r52; every next page (13636 - 327) / 207 = 64.3,
// r53-r116 and r117-r149.
TEST_F(ReportWriter, TabModeTablesRepeatTheirHeaderWhereTheWriterCutsThePage) {
  ASSERT_EQ(ReportPageSettings.tableMode, TabStops);
  const std::string rtf = Rtf([&] {
    report.TableTitle = "Corta";
    report.HeaderLines = {"Trv|M"};
    report.ColumnSpecs = {"<500|>500"};
    report.WriteTableHeader();
    for (int i = 0; i < 3; ++i) {
      report.Cells = {"c" + std::to_string(i), "1.00"};
      report.WriteTableRow();
    }
    report.TableTitle = "Lunga";
    report.WriteTableHeader();
    for (int i = 0; i < 150; ++i) {
      report.Cells = {"r" + std::to_string(i), "2.00"};
      report.WriteTableRow();
    }
  });
  const std::string body = "\\pard\\plain\\s16\\sb0\\sa0 \\keep";
  // Neither table starts a page: both start where they stand.
  EXPECT_EQ(Count(rtf, "\\pagebb\\widctlpar \\b\\f5\\fs22"), 0u) << rtf;
  // The header line three times more: on a page the writer starts.
  const std::string header = "Trv\\tab M\\brdrt";
  EXPECT_EQ(Count(rtf, header), 4u);
  EXPECT_EQ(Count(rtf, body + "\\keepn\\pagebb\\widctlpar\\ql \\f5\\fs18"), 2u);
  const auto at = [&](const std::string& text, size_t from = 0) { return rtf.find(text, from); };
  const size_t lunga = at("Lunga \\par");
  const size_t first = at(header, at(header, lunga) + 1), second = at(header, first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(at(" r52\\tab"), first);
  EXPECT_LT(first, at(" r53\\tab"));
  EXPECT_LT(at(" r116\\tab"), second);
  EXPECT_LT(second, at(" r117\\tab"));
  // Every row once.
  for (int i = 0; i < 150; ++i) EXPECT_EQ(Count(rtf, " r" + std::to_string(i) + "\\tab"), 1u) << i;
  // A table that fits on a page but not where it stands starts a page: the
  // 150 rows from the top of a page end on their third page under their
  // header with 150 - 61 - 64 = 25 rows (327 + 25 x 207 = 5502 twips); 60
  // rows with title and header take 673 + 327 + 60 x 207 = 13420, which fit
  // on a page but not below those.
  const std::string more = Rtf([&] {
    report.HeaderLines = {"Trv|M"};
    report.ColumnSpecs = {"<500|>500"};
    report.TableTitle = "Lunga";
    report.WriteTableHeader();
    for (int i = 0; i < 150; ++i) {
      report.Cells = {"r" + std::to_string(i), "2.00"};
      report.WriteTableRow();
    }
    report.TableTitle = "Media";
    report.WriteTableHeader();
    for (int i = 0; i < 60; ++i) {
      report.Cells = {"m" + std::to_string(i), "3.00"};
      report.WriteTableRow();
    }
  });
  EXPECT_NE(more.find("\\keepn\\pagebb\\widctlpar \\b\\f5\\fs22\nMedia \\par"), std::string::npos);
  EXPECT_EQ(Count(more, "Trv\\tab M\\brdrt"), 1u + 2u + 1u);
}

// The same as LibreOffice lays it out: every page that holds rows of the
// long table starts with its header line, and no title stands alone at the
// foot of a page.
TEST_F(ReportWriter, TabModeTablesRepeatTheirHeaderOnEveryPageLibreOfficeDraws) {
  REQUIRE_LIBREOFFICE();
  REQUIRE_PDFTOTEXT();
  const fs::path path = dir_ / "paged.rtf";
  ASSERT_TRUE(report.WriteRtfReportFile(path.string(), [&] {
    report.BeginReportOutput();
    report.WriteChapterTitle("Capitolo");
    report.WriteSectionTitle("Premessa");
    report.Cells.assign(30, "Una riga di testo.");
    report.SetParagraphStyle(0, lsSingleSpace, 9, false, false);
    report.WriteTextLines();
    for (int t = 0; t < 6; ++t) {
      report.TableTitle = "Tabella " + std::to_string(t);
      report.HeaderLines = {"Elemento|Valore"};
      report.ColumnSpecs = {"<500|>500"};
      report.WriteTableHeader();
      const int rows = t == 2 ? 300 : 20 + 15 * t;
      for (int i = 0; i < rows; ++i) {
        report.Cells = {"e" + std::to_string(t) + "x" + std::to_string(i), std::to_string(i) + ".00"};
        report.WriteTableRow();
      }
    }
  }));
  ASSERT_EQ(ConvertWithLibreOffice(dir_, "pdf", {path}), "");
  ASSERT_EQ(std::system(("pdftotext -layout '" + (dir_ / "paged.pdf").string() + "' '" +
                         (dir_ / "paged.txt").string() + "'")
                            .c_str()),
            0);
  const std::string text = ReadFileText(dir_ / "paged.txt");
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (char c : text) {
    if (c == '\f') {
      pages.emplace_back();
    } else if (c == '\n') {
      const size_t a = line.find_first_not_of(' ');
      if (a != std::string::npos && line.compare(a, 11, "Pelsar 2000") != 0) pages.back().push_back(line.substr(a));
      line.clear();
    } else {
      line += c;
    }
  }
  int rowsSeen = 0, pagesWithRows = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::string>& lines = pages[p];
    if (lines.empty()) continue;
    EXPECT_EQ(lines.back().rfind("Tabella ", 0), std::string::npos) << "page " << p + 1 << " ends with a title";
    size_t k = 0;
    while (k < lines.size() && lines[k].rfind("e", 0) != 0) ++k;
    if (k == lines.size()) continue;
    ++pagesWithRows;
    ASSERT_GT(k, 0u) << "page " << p + 1 << " starts with a row: " << lines[k];
    EXPECT_EQ(lines[k - 1].rfind("Elemento", 0), 0u) << "page " << p + 1 << ": " << lines[k - 1];
    for (; k < lines.size(); ++k)
      if (lines[k].rfind("e", 0) == 0) ++rowsSeen;
  }
  EXPECT_EQ(rowsSeen, 20 + 35 + 300 + 65 + 80 + 95);
  EXPECT_GT(pagesWithRows, 6);
}

// Advance widths of the report's serif face: a digit is half an em, so ten
// digits at 10 points are 10 x 0.5 x 10 x 20 = 1000 twips, given 4 % more
// for the word processor's rounding; a sans digit is 0.556 em.
TEST(TableLayout, TextWidthsFromTheFaceMetrics) {
  EXPECT_EQ(TextWidthTwips("0123456789", 20, 0), 1040);
  EXPECT_EQ(TextWidthTwips("0123456789", 20, 1), 1157);  // 10 x 0.556 x 200 x 1.04 = 1156.4
  // A unit's superscript counts its text only.
  EXPECT_EQ(TextWidthTwips("cm{\\super 2}", 20, 0), TextWidthTwips("cm2", 20, 0));
}

// A column narrower than its widest cell takes room from those with room to
// spare; when the cells together are wider than the text, the size shrinks.
TEST(TableLayout, ColumnsGrowToTheirWidestCellWithinTheTextWidth) {
  TableLayoutLine header{{"Valore", "M"}, {'<', '>'}, {100, 900}, 18, true};
  TableLayoutLine body{{"Tensione di aderenza acciaio-calcestruzzo", "23.9"}, {'<', '>'}, {100, 900}, 18, false};
  const TableLayout fit = LayOutTable({header, body}, 10204, 0, 160);
  ASSERT_EQ(fit.edges.size(), 2u);
  EXPECT_GE(fit.edges[0], TextWidthTwips(body.cells[0], 18, 0) + 160);
  EXPECT_EQ(fit.edges[1], 10204);
  EXPECT_EQ(fit.halfPoints[1], 18);
  EXPECT_EQ(fit.cells[1][1].right, 10204);

  const TableLayout tight = LayOutTable({header, body}, 3000, 0, 160);
  EXPECT_LT(tight.halfPoints[1], 18);
  EXPECT_LE(tight.edges[1], 3000);
  EXPECT_GE(tight.edges[0], TextWidthTwips(body.cells[0], tight.halfPoints[1], 0) + 160);
}

}  // namespace
