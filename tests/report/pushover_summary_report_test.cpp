// The summary of the pushover checks beside the runs it leaves out, end to
// end: pelsar-batch pushover and report on a building none of whose runs has
// a real bilinear, the report read back by LibreOffice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/report/libreoffice_text.h"
#include "tests/report/rtf_check.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"

namespace {

class PushoverSummaryReport : public BatchFolderTest {
 protected:
  std::string Errors() const { return ReadFileText(dir_ / "batch.stderr"); }
};

// The palazzina with a column moment and its slab loads at their grids'
// limits (pushover_regressions/): no run has a real bilinear (runs 1 and 2
// at SLV, the others at SLO), so the summary leaves every run out. The
// batch tool says so after "summary not evaluated", one line a run with its
// reason; the report's "Quadro riassuntivo delle verifiche pushover" holds
// "--" and, under its rows, the line that says it leaves runs out and the
// runs with why (the note under the checks table), in the RTF file as
// LibreOffice reads it too, between the summary and the factors.
TEST_F(PushoverSummaryReport, RunsLeftOutAreNamedUnderTheSummaryAndLibreOfficeReadsThem) {
  const std::string in = TestSourceDir() +
                         "/tests/fuzz/pushover_regressions/"
                         "column-moment-and-slab-loads-at-their-limits-evaluated-to-a-q-of-millions.pel";
  std::string out;
  ASSERT_EQ(Batch("pushover '" + in + "' pushed.pel", out), 1) << Errors();
  std::vector<std::string> expected = {"summary not evaluated"};
  for (int k = 1; k <= 8; ++k) expected.push_back("summary left_out run " + std::to_string(k) + " reason no_bilinear");
  EXPECT_EQ(BatchLines(out, "summary "), expected) << out;

  ASSERT_EQ(Batch("report pushed.pel report.rtf --preset all --rows", out), 0) << Errors();
  EXPECT_EQ(RtfProblem(ReadFileText(dir_ / "report.rtf")), "");
  const std::string heading =
      "Il quadro riassuntivo non tiene conto delle analisi non valutate (numerate da 1 su tutte le analisi, come "
      "nei messaggi):";
  const std::string note =
      "Analisi non valutate, sistema bilineare equivalente non definito (forza di snervamento, spostamento di "
      "snervamento o capacit\xC3\xA0 di spostamento non positivi): 1 (SLV), 2 (SLV), 3 (SLO), 4 (SLO), 5 (SLO), 6 "
      "(SLO), 7 (SLO), 8 (SLO)";
  const size_t table = out.find("table \"Quadro riassuntivo delle verifiche pushover\"");
  ASSERT_NE(table, std::string::npos) << out;
  const std::string rows = out.substr(table, out.find("table ", table + 1) - table);
  const std::vector<std::string> lines = BatchLines(rows, "row ");
  ASSERT_GE(lines.size(), 11u) << rows;
  EXPECT_EQ(lines[lines.size() - 2], "row " + heading + "||||") << rows;
  EXPECT_EQ(lines.back(), "row " + note + "||||") << rows;

  REQUIRE_LIBREOFFICE();
  ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "report.rtf"}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
  const size_t summary = text.find("Quadro riassuntivo delle verifiche pushover");
  ASSERT_NE(summary, std::string::npos) << text;
  const size_t factors = text.find("Fattori di sovraresistenza e di struttura", summary);
  ASSERT_NE(factors, std::string::npos);
  const size_t said = text.find(heading, summary);
  EXPECT_LT(said, factors);
  EXPECT_LT(text.find(note, said), factors);
}

}  // namespace
