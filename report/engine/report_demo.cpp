/*
 * Writes a fixed sample report that takes the report engine through titles, wrapped text, a
 * legend, two table layouts and the contents. WriteDemoReport drives the calls in document order
 * on whichever target the cRelazione is set to, while WriteDemoRtf wraps it so that the same body
 * lands in a file. The table rows are computed from the row number, so the output is repeatable.
 */
#include "report/engine/report_demo.h"

#include "platform/text.h"
#include "report/engine/relazione.h"

namespace {

// Lines of text before the long table, so that the table crosses a page.
constexpr int kDemoCombinations = 16;

void AddCells(cRelazione& r, std::initializer_list<const char*> cells) {
  for (const char* c : cells) r.Cells.push_back(c);
}

}  // namespace

// The values follow from the row number alone: row 0 gives 1, 3.05, 1.375, 99.25 and 1007, and row
// 59 gives 60, 6.00, 89.875, 55.00 and 1420.
void DemoLongTableRow(int row, std::string cells[5]) {
  const int n = row + 1;
  cells[0] = std::to_string(n);
  cells[1] = FormatC("%.2f", 3.0 + 0.05 * n);
  cells[2] = FormatC("%.3f", 1.5 * n - 0.125);
  cells[3] = FormatC("%.2f", 100.0 - 0.75 * n);
  cells[4] = FormatC("%d", 1000 + 7 * n);
}

void WriteDemoReport(cRelazione& r) {
  // Read once for the legend units, which need RTF superscript groups in a file and plain text in
  // the preview.
  const bool rtf = r.ReportTarget == RtfFile;
  r.BeginReportOutput();

  r.WriteChapterTitle("Relazione di calcolo");
  r.WriteSectionTitle("Premesse");
  r.Cells.clear();
  // The accented letters are spelled as UTF-8 bytes and converted because the RTF prologue
  // declares code page 1252.
  r.Cells.push_back(Utf8ToCp1252(
      "La presente relazione \xC3\xA8 redatta perch\xC3\xA9 sia verificata la sicurezza dell'opera: "
      "qualit\xC3\xA0 dei materiali, propriet\xC3\xA0 delle sezioni, pi\xC3\xB9 combinazioni di carico "
      "e cos\xC3\xAC via, cos\xC3\xAC come richiesto dalla normativa vigente."));
  // Braces and the backslash are RTF syntax; this line shows that text reaches the file escaped.
  r.Cells.push_back("Edificio: Villa {Rossi} \\ lotto 3");
  r.SetParagraphStyle(0, lsSingleSpace, r.BaseFontSize(), false, false);
  r.WriteTextLines();

  r.WriteSectionTitle("Legenda dei simboli");
  r.HeaderLines = {"Simbolo|Descrizione|Misura"};
  // The widths in a column specification add up to 1000 here and in the tables below.
  r.ColumnSpecs = {"<170   |<660   |<170"};
  r.Cells.clear();
  r.WriteTableHeaderWithTitle("");
  AddCells(r, {"Tat", "Tensione limite sul terreno di posa", rtf ? "kg/cm{\\super 2}" : "kg/cmq"});
  AddCells(r, {"Kwt", "Costante elastica del terreno", rtf ? "kg/cm{\\super 3}" : "kg/cmc"});
  r.WriteCellRows();

  r.TableTitle = "Dati dei livelli";
  r.HeaderLines = {"Liv| Hp|Cls pilastri|    Cls travi|      Tat|     Kwt"};
  r.ColumnSpecs = {"<80|>120|>200          |>200          |>200     |>200"};
  r.EnsurePageRoom(5);
  r.WriteTableHeader();
  for (int level = 0; level < 5; ++level) {
    r.Cells.clear();
    r.Cells.push_back(std::to_string(level));
    r.Cells.push_back(FormatC("%.2f", 3.2 * level));
    r.Cells.push_back(level % 2 ? "C25/30" : "C28/35");
    r.Cells.push_back(level % 2 ? "C28/35" : "C25/30");
    r.Cells.push_back(FormatC("%.2f", 1.5 + 0.25 * level));
    r.Cells.push_back(FormatC("%d", 3 + level));
    r.WriteTableRow();
  }

  r.WriteChapterTitle("Risultati globali di analisi");
  r.WriteSectionTitle(Utf8ToCp1252("Sollecitazioni pi\xC3\xB9 gravose"));
  r.Cells = {Utf8ToCp1252("Le sollecitazioni sono riportate per ogni trave; i valori sono gi\xC3\xA0 combinati.")};
  // Runs from "Combinazione 1: 1.03 G + 1.50 Q1 + 0.05 Q2" to 1.48 and 0.80 at 16.
  for (int k = 1; k <= kDemoCombinations; ++k)
    r.Cells.push_back(FormatC("Combinazione %d: %.2f G + %.2f Q1 + %.2f Q2", k, 1.0 + 0.03 * k, 1.5, 0.05 * k));
  r.SetParagraphStyle(0, lsSingleSpace, r.BaseFontSize(), false, true);
  r.WriteTextLines();

  r.TableTitle = "Sollecitazioni nelle travi";
  r.HeaderLines = {"Trave|      Campata|Sollecitazioni", " n.|  L (m)|  M (tm)|   T (t)|   N (t)"};
  r.ColumnSpecs = {"<100|^300|^600", "<100|>150|>250|>250|>250"};
  r.EnsurePageRoom(10);
  r.WriteTableHeader();
  for (int row = 0; row < kDemoLongTableRows; ++row) {
    std::string cells[5];
    DemoLongTableRow(row, cells);
    r.Cells.assign(cells, cells + 5);
    r.WriteTableRow();
  }

  // Comes last because the preview contents list the titles written so far.
  r.WriteContents();
}

// WriteRtfReportFile sets the target before it runs the body, so WriteDemoReport sees RtfFile. The
// lambda may hold r by reference because it runs before this call returns.
bool WriteDemoRtf(cRelazione& r, const std::string& path) {
  return r.WriteRtfReportFile(path, [&r] { WriteDemoReport(r); });
}
