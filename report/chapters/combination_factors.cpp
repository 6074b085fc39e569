// The table of the combination factors that opens every chapter of force
// envelopes: per limit state with some check switched on, the minimum and
// maximum factors of the three load kinds, the seismic factor with both
// signs and the psi coefficients of the variable actions.
#include <string>

#include "model/records/limit_state.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace combination_factors {

const char* const kCombinationNames[kLimitStateCount] = {"Quasi permanente",    "Frequente",
                                                         "Rara",                "Ultima",
                                                         "Sismica Ultima",      "Sismica Danno",
                                                         "Sismica Operatività", "Gerarchia di Resistenze",
                                                         "Unica per t.a."};

std::string PsiText(int selector) {
  switch (selector) {
    case 0: return "1.00";
    case 1: return "psi_0";
    case 2: return "psi_1";
    case 3: return "psi_2";
    default: return "";
  }
}

bool RowCombinationFactors(cRelazione& r, int s) {
  const LimitStateRecord& l = LimitStateTable[s];
  const auto f = [](double hundredths) { return ReportFixed(hundredths * 0.01, 8, 2); };
  r.Cells = {Utf8ToCp1252(kCombinationNames[s]),
             f(l.permanentFavourable),
             f(l.permanentAdverse),
             f(l.manMadeFavourable),
             f(l.manMadeAdverse),
             f(l.naturalFavourable),
             f(l.naturalAdverse),
             f(-l.seismicFactor),
             f(l.seismicFactor),
             PsiText(l.accompanyingPsi),
             PsiText(l.leadingPsi)};
  return true;
}

GatedReportTable combinationFactors(
    "TableCombinationFactors", [](const ReportTableArgs&) { return true; },
    [](cRelazione& r, const ReportTableArgs&) {
      r.TableTitle = Utf8ToCp1252("Fattori di combinazione per l'inviluppo delle sollecitazioni");
      r.HeaderLines = {"Combinazione|Permanente|Antropico  |Naturale| Sismico| Coefficienti Psi"};
      // The second layout has no header line of its own: it lays out the body.
      r.ColumnSpecs = {"<200        |>158      |>158       |>158    |>158    |>158    ",
                       "<200        |>105 |>53 |>105  |>53 |>105|>53|>105|>53|>105|>53"};
      r.EnsurePageRoom(7);
      r.WriteTableHeader();
      for (int s = 0; s < kLimitStateCount && s < LimitStateTable.Capacity(); ++s)
        if (LimitStateTable[s].checkFlags != 0 && RowCombinationFactors(r, s)) r.WriteTableRow();
    });

ReportLegend combinationLegend("LegendCombinationFactors", [](cRelazione& r) {
  r.Cells.clear();
  r.WriteTableHeaderWithTitle(Utf8ToCp1252("Fattori di combinazione per l'inviluppo delle sollecitazioni"));
  r.Cells = {"min max", "Fattore minimo e massimo con cui sono inviluppate le azioni di carico", "   "};
  r.WriteTableRow();
});

}  // namespace combination_factors
