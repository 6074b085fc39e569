// The full calculation report of the review building (3 x 2 bays on three
// storeys with slabs and footings) designed by pelsar-batch, and of its
// seismic copy, as LibreOffice lays it out: the PDF it makes of the RTF file
// is read back with pdftotext's word boxes, and every row of every table
// must stand on one line, each value within the column of its heading, no
// two values touching and none past the text width; no page holds a heading
// alone, no table is written without rows; the footing strength failures
// carry their mark; the beam strength cells are recheck's values rounded
// once; the narrative's first paragraph has no run of blanks and names the
// site as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "tests/support/split_cells.h"
#include "tests/report/libreoffice_text.h"
#include "tests/support/batch_folder.h"
#include "tests/support/outside_tools.h"
#include "tests/support/recording_ui.h"
#include "tests/support/review_building.h"

namespace batch_report_layout_test {

// ---- what pelsar-batch report --rows printed ----------------------------------

struct PrintedTable {
  std::string title;
  bool chapter = false;
  std::vector<std::vector<std::string>> headers, rows;
};

std::vector<PrintedTable> ParsePrinted(const std::string& out) {
  std::vector<PrintedTable> tables;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const auto quoted = [&](size_t from) { return line.substr(from, line.size() - from - 1); };
    if (line.rfind("chapter \"", 0) == 0) {
      tables.push_back({quoted(9), true, {}, {}});
    } else if (line.rfind("table \"", 0) == 0) {
      tables.push_back({quoted(7), false, {}, {}});
    } else if (!tables.empty() && line.rfind("header ", 0) == 0) {
      tables.back().headers.push_back(SplitCells(line.substr(7)));
    } else if (!tables.empty() && line.rfind("row ", 0) == 0) {
      tables.back().rows.push_back(SplitCells(line.substr(4)));
    }
  }
  return tables;
}

// A cell as the page shows it: the superscript markup of a unit gone, the
// blanks trimmed.
std::string Shown(const std::string& cell) {
  std::string text;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell.compare(i, 8, "{\\super ") == 0) {
      i += 7;
      continue;
    }
    if (cell[i] == '}') continue;
    text += cell[i];
  }
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

std::string Squashed(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  return s;
}

// ---- the words of the PDF ------------------------------------------------------------

struct Word {
  double x0, y0, x1, y1;
  std::string text;
};

struct PdfLine {
  int page;
  std::vector<Word> words;
  std::string Text() const {
    std::string t;
    for (const Word& w : words) t += (t.empty() ? "" : " ") + w.text;
    return t;
  }
  std::string SquashedText() const {
    std::string t;
    for (const Word& w : words) t += w.text;
    return t;
  }
};

std::string Unescaped(std::string s) {
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}}) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  }
  return s;
}

double Attribute(const std::string& tag, const char* name) {
  const size_t at = tag.find(std::string(name) + "=\"");
  return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + std::strlen(name) + 2);
}

// The lines of pdftotext -bbox's words, page by page from the top: words
// whose baselines lie within two points of each other stand on one line,
// ordered from the left (pdftotext gives the words of a page in its own
// reading order, a column of a table at a time). The typographic apostrophe
// reads as the plain one.
std::vector<PdfLine> ReadPdfLines(const std::string& html, double& pageWidth) {
  std::vector<std::vector<Word>> pages;
  size_t at = 0;
  pageWidth = 0;
  while ((at = html.find('<', at)) != std::string::npos) {
    const size_t end = html.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = html.substr(at, end - at + 1);
    if (tag.rfind("<page ", 0) == 0) {
      pages.emplace_back();
      pageWidth = Attribute(tag, "width");
    } else if (tag.rfind("<word ", 0) == 0 && !pages.empty()) {
      const size_t close = html.find("</word>", end);
      std::string text = Unescaped(html.substr(end + 1, close - end - 1));
      for (size_t q = text.find("\xE2\x80\x99"); q != std::string::npos; q = text.find("\xE2\x80\x99", q))
        text.replace(q, 3, "'");
      pages.back().push_back(
          {Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"), Attribute(tag, "yMax"), text});
      at = close;
      continue;
    }
    at = end;
  }
  std::vector<PdfLine> lines;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<Word>& words = pages[p];
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.y1 < b.y1; });
    const size_t first = lines.size();
    for (const Word& w : words) {
      if (lines.size() == first || w.y1 - lines.back().words.front().y1 > 2)
        lines.push_back({static_cast<int>(p) + 1, {}});
      lines.back().words.push_back(w);
    }
  }
  for (PdfLine& l : lines)
    std::sort(l.words.begin(), l.words.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
  return lines;
}

// The extent of each cell on a line: the words that spell its text, in
// order; false when the line does not spell the cells.
struct Extent {
  double x0 = 0, x1 = 0;
  bool empty = true;
};

bool CellExtents(const PdfLine& line, const std::vector<std::string>& cells, std::vector<Extent>& out) {
  out.assign(cells.size(), Extent());
  size_t w = 0;
  for (size_t k = 0; k < cells.size(); ++k) {
    const std::string want = Squashed(Shown(cells[k]));
    std::string got;
    while (got.size() < want.size() && w < line.words.size()) {
      const Word& word = line.words[w++];
      if (out[k].empty) out[k] = {word.x0, word.x1, false};
      out[k].x1 = word.x1;
      got += word.text;
    }
    if (got != want) return false;
  }
  return w == line.words.size();
}

bool Overlap(const Extent& a, const Extent& b) { return !a.empty && !b.empty && a.x0 < b.x1 && b.x0 < a.x1; }

std::string Joined(const std::vector<std::string>& cells) {
  std::string s;
  for (const std::string& c : cells) s += (s.empty() ? "" : "|") + c;
  return s;
}

// ---- the test -------------------------------------------------------------------------

class BatchReportLayout : public BatchFolderTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Checks the layout of `rtf` (written by --rows into `out`) in the PDF
  // LibreOffice makes of it; in tab-stop mode (not `tablesMode`) a table
  // repeats its header lines on every page it runs onto.
  void CheckLayout(const std::string& name, const std::vector<PrintedTable>& printed, bool tablesMode) {
    const std::string pdf = (dir_ / (name + ".pdf")).string();
    const std::string html = (dir_ / (name + ".html")).string();
    ASSERT_EQ(std::system(("pdftotext -bbox '" + pdf + "' '" + html + "'").c_str()), 0);
    double pageWidth = 0;
    const std::vector<PdfLine> lines = ReadPdfLines(ReadFileText(html), pageWidth);
    ASSERT_GT(lines.size(), 100u);
    // The text width ends at the right margin, 15 mm from the edge.
    const double right = pageWidth - 15 * 72 / 25.4 + 1;
    const auto pageHeader = [](const PdfLine& l) { return l.Text().rfind("Pelsar 2000", 0) == 0; };

    // No page holds only titles.
    std::map<std::string, bool> titles;
    for (const PrintedTable& t : printed) titles[Squashed(t.title)] = true;
    std::map<int, std::vector<const PdfLine*>> pages;
    for (const PdfLine& l : lines)
      if (!pageHeader(l)) pages[l.page].push_back(&l);
    for (const auto& [page, content] : pages) {
      const bool onlyTitles = std::all_of(content.begin(), content.end(),
                                          [&](const PdfLine* l) { return titles.count(l->SquashedText()) != 0; });
      EXPECT_FALSE(onlyTitles) << name << ": page " << page << " holds only " << content.front()->Text();
    }

    size_t cursor = 0;
    int checkedRows = 0, checkedCells = 0;
    bool legends = false;
    for (const PrintedTable& t : printed) {
      // Find the title.
      size_t at = cursor;
      while (at < lines.size() && lines[at].SquashedText() != Squashed(t.title)) ++at;
      if (at == lines.size()) {
        ADD_FAILURE() << name << ": title not found on a line of its own after line " << cursor << ": " << t.title;
        continue;
      }
      cursor = at + 1;
      if (t.chapter) {
        legends = t.title == "Legende dei simboli utilizzati nelle tabelle";
        continue;
      }
      if (legends) continue;  // units with superscripts; three plain columns
      // A title without header heads text (the narrative's sections).
      if (!t.headers.empty()) {
        EXPECT_FALSE(t.rows.empty()) << name << ": a table without rows: " << t.title;
      }
      std::vector<std::string> headerTexts;
      for (const auto& h : t.headers) headerTexts.push_back(Squashed(Shown(Joined(h))));
      const auto squashedCells = [](const std::vector<std::string>& cells) {
        std::string s;
        for (const std::string& c : cells) s += Squashed(Shown(c));
        return s;
      };
      // The header lines, then the rows, each on the next line (page
      // headers passed over; in table mode the header again after a break).
      std::vector<Extent> heading;
      bool broken = false;
      int page = lines[at].page;
      const auto next = [&](const std::vector<std::string>& cells, bool isHeader) -> const PdfLine* {
        const std::string want = squashedCells(cells);
        while (cursor < lines.size()) {
          const PdfLine& l = lines[cursor];
          if (pageHeader(l)) {
            ++cursor;
            continue;
          }
          if (!isHeader && l.page != page) {
            // A table run onto a new page repeats its header lines there: in
            // tab-stop mode the writer does, and they must stand first on the
            // page; in table mode Word does (the LibreOffice at hand ignores
            // RTF's header-row mark, which the writer's tests check in the
            // file).
            for (size_t h = 0; h < t.headers.size(); ++h) {
              const std::string header = squashedCells(t.headers[h]);
              if (header.empty()) continue;
              const bool repeated = cursor < lines.size() && lines[cursor].SquashedText() == header;
              if (!tablesMode) {
                EXPECT_TRUE(repeated) << name << ": \"" << t.title << "\" runs onto page " << l.page
                                      << " without its header line " << h << "; the page starts with: "
                                      << (cursor < lines.size() ? lines[cursor].Text() : "");
              }
              if (repeated) ++cursor;
            }
            page = l.page;
            continue;
          }
          page = l.page;
          if (want.empty()) return nullptr;  // an empty line holds no word
          if (l.SquashedText() != want) return nullptr;
          ++cursor;
          return &l;
        }
        return nullptr;
      };
      for (size_t h = 0; h < t.headers.size() && !broken; ++h) {
        if (headerTexts[h].empty()) continue;
        const PdfLine* l = next(t.headers[h], true);
        if (!l) {
          ADD_FAILURE() << name << ": header line " << h << " of \"" << t.title << "\" is not one line: "
                        << Joined(t.headers[h]) << "\n  page line: " << (cursor < lines.size() ? lines[cursor].Text() : "");
          broken = true;
          break;
        }
        if (h + 1 == t.headers.size() && !CellExtents(*l, t.headers[h], heading)) heading.clear();
      }
      for (const std::vector<std::string>& row : t.rows) {
        if (broken) break;
        if (squashedCells(row).empty()) continue;
        const PdfLine* l = next(row, false);
        if (!l) {
          ADD_FAILURE() << name << ": a row of \"" << t.title << "\" is not one line: " << Joined(row)
                        << "\n  page line: " << (cursor < lines.size() ? lines[cursor].Text() : "");
          broken = true;
          break;
        }
        ++checkedRows;
        std::vector<Extent> cells;
        ASSERT_TRUE(CellExtents(*l, row, cells)) << Joined(row);
        const Extent* previous = nullptr;
        for (size_t k = 0; k < cells.size(); ++k) {
          if (cells[k].empty) continue;
          EXPECT_LE(cells[k].x1, right) << name << ": past the text width in \"" << t.title << "\": " << row[k];
          if (previous) {
            EXPECT_GE(cells[k].x0 - previous->x1, 2.0)
                << name << ": values touching in \"" << t.title << "\": " << Joined(row);
          }
          previous = &cells[k];
          // Under its own heading, under no other.
          if (heading.size() != cells.size()) continue;
          ++checkedCells;
          if (!heading[k].empty) {
            EXPECT_TRUE(Overlap(cells[k], heading[k]))
                << name << ": \"" << row[k] << "\" of \"" << t.title << "\" not under its heading \""
                << t.headers.back()[k] << "\"";
          }
          for (size_t j = 0; j < heading.size(); ++j)
            if (j != k) {
              EXPECT_FALSE(Overlap(cells[k], heading[j]))
                  << name << ": \"" << row[k] << "\" of \"" << t.title << "\" under the heading \""
                  << t.headers.back()[j] << "\"";
            }
        }
      }
    }
    EXPECT_GT(checkedRows, 200) << name;
    EXPECT_GT(checkedCells, 1000) << name;
  }
};

// A value of recheck (whole kg or kg mm) in t or t m with two decimals,
// rounded once, half away from zero: `shift` 3 for kg, 6 for kg mm.
std::string RoundedOnce(const std::string& value, int shift) {
  long long n = std::atoll(value.c_str());
  const bool negative = n < 0;
  if (negative) n = -n;
  long long unit = 1;
  for (int i = 0; i < shift - 2; ++i) unit *= 10;
  const long long q = (n + unit / 2) / unit;  // hundredths
  char text[64];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", negative && q ? "-" : "", q / 100, q % 100);
  return text;
}

std::string Value(const std::string& line, const std::string& key) {
  std::istringstream in(line);
  for (std::string w; in >> w;)
    if (w == key && in >> w) return w;
  return "";
}

TEST_P(BatchReportLayout, TheFullReportStandsInItsColumnsAsLibreOfficeLaysItOut) {
  REQUIRE_LIBREOFFICE();
  REQUIRE_PDFTOTEXT();
  RecordingUserInterface ui;
  ui.defaultAnswer = AnswerOk;
  const bool seismic = GetParam();
  ASSERT_TRUE(MakeReviewBuilding(seismic));
  // The heading as the engineer typed it: padded fields, no municipality.
  std::snprintf(Dimensions.BuildingTitle[0], sizeof Dimensions.BuildingTitle[0], "%-60s",
                "Telaio  regolare 3x2x3");
  std::memset(Dimensions.BuildingTitle[1], ' ', sizeof Dimensions.BuildingTitle[1]);
  ASSERT_TRUE(Building->Save(1, Path("in.pel")));
  std::string out;
  const int designed = Batch("design in.pel designed.pel", out);
  ASSERT_TRUE(designed == 0 || designed == 3) << out;

  ASSERT_EQ(Batch("report designed.pel tabs.rtf --preset all --rows", out), 0) << ReadFileText(dir_ / "batch.stderr");
  const std::vector<PrintedTable> tabs = ParsePrinted(out);
  ASSERT_EQ(Batch("report designed.pel tables.rtf --preset all --rows --table-mode tables", out), 0);
  const std::vector<PrintedTable> tables = ParsePrinted(out);
  ASSERT_EQ(ConvertWithLibreOffice(dir_, "pdf", {dir_ / "tabs.rtf", dir_ / "tables.rtf"}), "");
  ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "tabs.rtf"}), "");
  CheckLayout("tabs", tabs, false);
  CheckLayout("tables", tables, true);

  // The narrative's first paragraph: the heading's fields trimmed, no site
  // it does not have; the hazard as it was taken (the zone's).
  const std::string text = ReadLibreOfficeText(dir_ / "tabs.txt");
  const size_t premise = text.find("La seguente relazione");
  ASSERT_NE(premise, std::string::npos);
  const std::string first = text.substr(premise, text.find('\n', premise) - premise);
  EXPECT_EQ(first.find("  "), std::string::npos) << first;
  EXPECT_NE(first.find("dell'edificio Telaio regolare 3x2x3 così come ottenuti"), std::string::npos) << first;
  EXPECT_EQ(first.find("sito in comune"), std::string::npos) << first;
  if (seismic) {
    EXPECT_EQ(text.find("coordinate geografiche del sito"), std::string::npos);
    EXPECT_NE(text.find("In particolare, l'edificio è posto in zona sismica II."), std::string::npos);
  }

  // The footing strength rows: "!" exactly where a printed action exceeds
  // its resistance (punching on the footing's row, moment and shear of the
  // row's two faces).
  int marks = 0, footingRows = 0;
  for (const PrintedTable& t : tabs) {
    if (t.title.rfind("Verifiche di resistenza nei plinti per combinazione ", 0) != 0) continue;
    for (const std::vector<std::string>& row : t.rows) {
      ASSERT_EQ(row.size(), 17u) << Joined(row);
      const auto over = [&](size_t a, size_t b) {
        return !Shown(row[a]).empty() && std::stod(row[a]) > std::stod(row[b]);
      };
      const bool fails = over(2, 3) || over(6, 7) || over(8, 9) || over(12, 13) || over(14, 15);
      EXPECT_EQ(Shown(row[16]) == "!", fails) << t.title << ": " << Joined(row);
      marks += Shown(row[16]) == "!";
      ++footingRows;
    }
  }
  EXPECT_GT(footingRows, 0);
  // The review building's footings hold; the marks of failing faces are
  // held to hand-filled checks in foundation_checks_test.cpp.
  EXPECT_EQ(marks, 0);

  // The beam strength cells: recheck's values in t m and t rounded once to
  // two decimals, zone by zone, as multisets per level and limit state.
  ASSERT_NE(Batch("recheck designed.pel --beams", out), 1);
  std::map<std::string, std::vector<std::string>> expected;  // "level|ls|kind" -> triples
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("beam frame ", 0) != 0 || line.find(" ls ") == std::string::npos) continue;
    const std::string key = Value(line, "level") + "|" + Value(line, "ls");
    expected[key + "|agenti"].push_back(RoundedOnce(Value(line, "m_hog_kgmm"), 6) + " " +
                                        RoundedOnce(Value(line, "m_sag_kgmm"), 6) + " " +
                                        RoundedOnce(Value(line, "v_kg"), 3));
    expected[key + "|resist."].push_back(RoundedOnce(Value(line, "mr_hog_kgmm"), 6) + " " +
                                         RoundedOnce(Value(line, "mr_sag_kgmm"), 6) + " " +
                                         RoundedOnce(Value(line, "vr_kg"), 3));
  }
  int strengthTables = 0;
  for (const PrintedTable& t : tabs) {
    const std::string head = "Verifiche di resistenza nelle travi al piano ";
    if (t.title.rfind(head, 0) != 0) continue;
    const size_t by = t.title.find(" per combinazione ");
    ASSERT_NE(by, std::string::npos);
    const std::string level = t.title.substr(head.size(), by - head.size());
    const std::string state = t.title.substr(by + 18);
    int s = 0;
    while (s < 9 && Cp1252ToUtf8(LimitStateName(s, true)) != state) ++s;
    ASSERT_LT(s, 9) << t.title;
    std::map<std::string, std::vector<std::string>> got;
    for (const std::vector<std::string>& row : t.rows)
      for (int z = 0; z < 3; ++z)
        got[row[2]].push_back(Shown(row[3 + 3 * z]) + " " + Shown(row[4 + 3 * z]) + " " + Shown(row[5 + 3 * z]));
    for (const char* kind : {"agenti", "resist."}) {
      std::vector<std::string> a = got[kind], b = expected[level + "|" + std::to_string(s) + "|" + kind];
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      EXPECT_EQ(a, b) << t.title << " " << kind;
    }
    ++strengthTables;
  }
  EXPECT_GT(strengthTables, 0);
}

INSTANTIATE_TEST_SUITE_P(ReviewBuilding, BatchReportLayout, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Seismic" : "Plain"; });

}  // namespace batch_report_layout_test
