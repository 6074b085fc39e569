// The capacity-design checks of the columns and walls whose top lies at a
// level (axial bending, shear with the compression limit), and their crack
// widths or decompression ratios per limit state.
//
// As in the other column check tables, each column line's stack is rebuilt
// with its stored bars and its checks re-run before its rows are formatted
// (once per report run while it keeps rows).
// The crack results exist for the limit states 0 to 2 only: above them no
// cracking or decompression table is written (nor counted).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "design/columns/column_design.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "design/records/design_records.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "platform/text.h"
#include "report/chapters/column_cells.h"
#include "report/chapters/column_checks.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace column_capacity_report {

// Index into a zone's states. The rows use this state's forces only as the denominators of the
// amplification factors and for Nmax; the printed forces and resistances come from kCapacity.
constexpr int kSlv = LimitStateSeismicLife;
constexpr int kCapacity = LimitStateCapacityDesign;
constexpr int kCrackStates = 3;  // the limit states with crack results

// The scale is applied by the caller: forces times 0.001 and moments times 1e-6 give the t and t m
// of the legends, so the stored values are in kg and kg mm.
std::string F(double v) { return ReportFixed(v, 5, 2); }

// Whether the rules ask for the check on the storey: `columnBit` for a
// column, `wallBit` for a wall.
bool RuleApplies(const ColumnStoreyRecord& st, int columnBit, int wallBit) {
  // The rules are a bit mask, so a column and a wall of the same level can differ in whether the
  // check is written.
  return (ProjectParameters.capacityDesignRules & (st.isWall ? wallBit : columnBit)) != 0;
}

// The larger of |a[c]| / |b[c]| over the cases c0 and c0 + 1 with b[c] not
// 0; 0 when none counts.
template <class T>
double LargerRatio(const T* a, const T* b, int c0) {
  // Both values become double before the division, so integer forces keep their fraction. With a =
  // {-300, 500} and b = {200, 0} the first case gives 1.5, the second is skipped and the result is
  // 1.5.
  double best = 0;
  for (int c = c0; c < c0 + 2; ++c)
    if (b[c] != 0) best = std::max(best, std::fabs(static_cast<double>(a[c])) / std::fabs(static_cast<double>(b[c])));
  return best;
}


// Guards the index into crackValue and into the limit state table; negative states are refused as
// well.
bool CrackStateOk(int s) { return s >= 0 && s < kCrackStates; }


}  // namespace column_capacity_report
using namespace column_capacity_report;

// The area times the concrete compression of the capacity-design state, reduced by the percentage
// set for walls or columns. A 300 x 500 section at 1.5 with a share of 25 gives 150000 * 1.5 *
// 0.25 = 56250. Without a zone z in the current stack it returns 0.
double ColumnReducedConcreteAxial(const CPrgPil& design, int z) {
  const ColumnStackZone* zone = CurrentStackZone(z);
  if (!zone) return 0;
  const ColumnStoreyRecord& st = StoreyOfZone(*zone);
  // Shape 3 is a circle with diameter b, and h is not read for it. The other shapes count as a
  // full b x h rectangle, multiplied in double so that large sections cannot overflow an int.
  const double area = zone->shape == 3 ? 3.14159265358979 * st.b * st.b / 4 : static_cast<double>(st.b) * st.h;
  const int factor = st.isWall ? ProjectParameters.wallConcreteShare : ProjectParameters.columnConcreteShare;
  return area * design.LevelDesignData(st.level).concreteCompression[kCapacity] * factor * 0.01;
}

// ---- rows ---------------------------------------------------------------------

bool RowColumnCapacityBendingChecks(cRelazione& r, int line, int z, int d) {
  // Writes one of the four rows of a storey: bit 0 of z tells foot (0) from head (1), and d is the
  // bending direction, 0 for H and 1 for B. The storey's own data is spread down the rows, so
  // label and length stand only in the foot H row and the angle only in the foot B row.
  const ColumnStackZone* zone = CurrentStackZone(z);
  // On false r.Cells is untouched and may still hold an earlier row, so the caller must not emit
  // it.
  if (d < 0 || d > 1 || !zone || (zone->flags & ZoneSkipped)) return false;
  const ColumnStoreyRecord& st = StoreyOfZone(*zone);
  const bool head = (z & 1) != 0;
  r.Cells = {!head && d == 0 ? ColumnLabelCell(line) : "",
             head ? "" : d == 0 ? StoreyGrossLengthCell(st) : AngleCell(ColumnLineTable[line].alfa),
             d == 0 ? SectionSizeCell(st.b, st.h) : std::to_string(head ? st.topLevel : st.bottomLevel),
             head ? "t" : "p", d == 0 ? "H" : "B"};
  // A storey the rules exempt still gets its rows, with 8 blank cells: N, M and Mr for two cases
  // plus two factors. Together with the 5 leading cells that fills the 13 columns of the header.
  if (!RuleApplies(st, CapacityColumnBeamRatio, CapacityWallAxial)) {
    r.Cells.resize(r.Cells.size() + 8);
    return true;
  }
  const ColumnZoneState& v = zone->states[kCapacity];
  const ColumnZoneState& slv = zone->states[kSlv];
  // An undersized zone keeps its acting forces in the row, and only its Mr cells stay blank.
  const bool resists = (zone->flags & ZoneUndersized) == 0;
  // Each direction owns two consecutive load cases: 0 and 1 for H, 2 and 3 for B.
  for (int c = 2 * d; c < 2 * d + 2; ++c) {
    r.Cells.push_back(F(v.axialForce[c] * 0.001));
    // The second case of a direction is printed with its sign reversed: stored moments of 2500000
    // in both cases appear as 2.50 and -2.50. The resisting moment is printed as stored.
    r.Cells.push_back(F((c == 2 * d ? v.moment[c] : -static_cast<double>(v.moment[c])) * 1e-6));
    r.Cells.push_back(resists ? F(v.resistingMoment[c] * 1e-6) : "");
  }
  // Both factors divide capacity-design values by those of the seismic state and keep the larger
  // of the two cases. If the seismic value is 0 in both cases, the cell shows zero and not a
  // blank.
  r.Cells.push_back(F(LargerRatio(v.axialForce, slv.axialForce, 2 * d)));
  r.Cells.push_back(F(LargerRatio(v.moment, slv.moment, 2 * d)));
  return true;
}

// Writes the foot or the head row of a storey, both directions side by side. The rows complement
// each other, the foot giving label, length and section and the head giving angle and level range,
// so they belong together in that order.
bool RowColumnCapacityShearChecks(cRelazione& r, const CPrgPil& design, int line, int z) {
  const ColumnStackZone* zone = CurrentStackZone(z);
  if (!zone || (zone->flags & ZoneSkipped)) return false;
  const ColumnStoreyRecord& st = StoreyOfZone(*zone);
  if ((z & 1) == 0)
    r.Cells = {ColumnLabelCell(line), StoreyGrossLengthCell(st), SectionSizeCell(st.b, st.h), "p"};
  else
    r.Cells = {"", AngleCell(ColumnLineTable[line].alfa), LevelRangeCell(st.bottomLevel, st.topLevel), "t"};
  const ColumnZoneState& v = zone->states[kCapacity];
  const ColumnZoneState& slv = zone->states[kSlv];
  // The two rules are tested separately, so a row can have its shear cells filled and its
  // compression cells blank, or the reverse. Each else branch adds as many blanks as its filled
  // branch has cells (6 and 2), which keeps the row at 12 columns.
  if (RuleApplies(st, CapacityColumnShear, CapacityWallShear)) {
    r.Cells.insert(r.Cells.end(), {F(v.shear[0] * 0.001), F(v.shear[1] * 0.001), F(v.shearCapacity[0] * 0.001),
                                   F(v.shearCapacity[1] * 0.001)});
    // Indexes 0 and 1 are the H and B directions. A zero seismic shear gives a factor of 0, which
    // avoids dividing by zero.
    for (int d = 0; d < 2; ++d)
      r.Cells.push_back(F(slv.shear[d] != 0 ? std::fabs(static_cast<double>(v.shear[d])) /
                                                  std::fabs(static_cast<double>(slv.shear[d]))
                                            : 0));
  } else {
    r.Cells.resize(r.Cells.size() + 6);
  }
  if (RuleApplies(st, CapacityColumnReducedArea, CapacityWallReducedArea)) {
    // The maximum starts at 0 and runs over all four cases of the seismic state, so a zone with
    // only negative axial forces shows 0.
    int32_t nmax = 0;
    for (int c = 0; c < 4; ++c) nmax = std::max(nmax, slv.axialForce[c]);
    r.Cells.push_back(F(nmax * 0.001));
    // The reduced force over its reduction factor: no factor, no value.
    const int factor = st.isWall ? ProjectParameters.wallConcreteShare : ProjectParameters.columnConcreteShare;
    // With the share of 25 and the reduced force of 56250, the cell shows 56.25 / 0.25 = 225.00.
    r.Cells.push_back(factor != 0 ? F(ColumnReducedConcreteAxial(design, z) * 0.001 / (factor * 0.01)) : "");
  } else {
    r.Cells.resize(r.Cells.size() + 2);
  }
  return true;
}

namespace column_capacity_report {

// A cracking or decompression row: after the storey's cells, for the head
// and then the foot zone the four faces' values of limit state s as
// `format` writes them and the mark of the zone ("!" when `fails` of its
// four values, else one blank), then `last`. All empty after the storey's
// cells when the head zone's bars do not fit.
template <class Format, class Fails>
bool ServiceRow(cRelazione& r, int line, int z, int s, Format format, Fails fails, const std::string& last) {
  // z must be a foot zone, because the head is taken as z + 1 and one row covers both.
  const ColumnStackZone* foot = CurrentStackZone(z);
  const ColumnStackZone* head = CurrentStackZone(z + 1);
  // The state is tested before crackValue is indexed with it. Only the foot zone's skip flag
  // decides whether the row is left out.
  if (!CrackStateOk(s) || !foot || !head || (foot->flags & ZoneSkipped)) return false;
  OpenColumnStoreyRow(r, line, StoreyOfZone(*foot));
  // The 11 blanks stand for two groups of four values and a mark, plus the closing limit cell, so
  // the row keeps its 16 columns.
  if (head->flags & ZoneUndersized) {
    r.Cells.resize(r.Cells.size() + 11);
    return true;
  }
  // Head before foot, although the head has the higher index, because the header puts the "testa"
  // columns first.
  for (const ColumnStackZone* zone : {head, foot}) {
    double v[4];
    for (int f = 0; f < 4; ++f) {
      // The same stored field serves both tables: it is read as a crack width for the cracking
      // table and as an Md/Ma ratio for the decompression table.
      v[f] = zone->faces[f].crackValue[s];
      r.Cells.push_back(format(v[f]));
    }
    // The test sees the unrounded values, so a width just over the limit is marked even when both
    // print the same.
    r.Cells.push_back(fails(v) ? "!" : " ");
  }
  r.Cells.push_back(last);
  return true;
}

}  // namespace column_capacity_report

// The limit is in tenths of a mm too. With a limit of 3, a width of 3.2 prints as 0.32 and marks
// its zone, while a width of exactly 3 passes.
bool RowColumnCrackingChecks(cRelazione& r, int line, int z, double limit, int s) {
  // Widths in tenths of a mm; marked when the largest exceeds the limit.
  return ServiceRow(
      r, line, z, s, [](double w) { return ReportFixed(w * 0.1, 8, 2); },
      [limit](const double* v) { return std::max({0.0, v[0], v[1], v[2], v[3]}) > limit; },
      "max " + ReportFixed(limit * 0.1, 8, 2));
}

// A ratio equal to the limit passes, and 0.95 against 1.0 is marked. The closing text is fixed, so
// it matches only the limit of 1.0 that the table passes; another limit needs another text.
bool RowColumnDecompressionChecks(cRelazione& r, int line, int z, double limit, int s) {
  // Md/Ma ratios; marked when the smallest, taken from 1000, is below the
  // limit.
  return ServiceRow(
      r, line, z, s, [](double ratio) { return ReportFixed(ratio, 4, 2); },
      [limit](const double* v) { return std::min({1000.0, v[0], v[1], v[2], v[3]}) < limit; }, "min 1.0");
}

// ---- tables -------------------------------------------------------------------

namespace column_capacity_report {

const auto kAlways = [](const ReportTableArgs&) { return true; };
// Keeps the two service tables from running for a state without crack results, since their writers
// use the limit state as an index.
const auto kCrackGate = [](const ReportTableArgs& a) { return CrackStateOk(a.limitState); };

// The capacity-design values of the current stack with its stored bars:
// the envelopes of the seismic states, the capacity-design moments and the
// bending check of the capacity-design state.
void PrepareCapacityBending(CPrgPil& design) {
  // These steps get no stack argument: they work on the stack that the table frame has just built
  // in GeoPil, so a successful BuildColumnStack must come first.
  GeoPil->LoadZoneReinforcement();
  ColumnEnvelopes(kSlv, kLimitStateCount - 1);
  ColumnCapacityDesign();
  // First and last state are the same, so only the capacity-design state is checked. The seismic
  // state needs no check here, as the rows read no resistance from it.
  design.CheckBending(kCapacity, kCapacity);
}

// The serviceability values of the current stack in limit state s.
void PrepareCracking(CPrgPil& design, int s) {
  // The envelopes and biaxial moments cover every limit state, but the bending check runs for s
  // alone. Each state therefore needs its own preparation, and its rows are kept under its own
  // number.
  GeoPil->LoadZoneReinforcement();
  ColumnEnvelopes(0, kLimitStateCount - 1);
  ColumnBiaxialMoments(0, kLimitStateCount - 1);
  design.CheckBending(s, s);
  design.CheckCracking();
}

// The upper header line spans groups of the lower one, so the widths must agree: 220 = 80 + 70 +
// 70 for each pressoflessione group and 160 = 80 + 80 for the factors. A column added here also
// needs a cell in the row function and in its blank branch.
GatedReportTable capacityBending(
    "TableColumnCapacityBendingChecks", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
      WriteCheckedColumnLevelTable(
          r, a.level, "TableColumnCapacityBendingChecks", kCapacity,
          "Verifiche a pressoflessione nei pilastri al piano " + std::to_string(a.level) +
              " per gerarchia resistenza sismica",
          {{"<74|<70 |^74|<32|<32|>220             |>220              |>160   ",
            "Pil|luce|BxH|   |   |Pressoflessione I|Pressoflessione II|Fattori"},
           {"<74|<70 |^74|<32|<32|>80  |>70  |>70  |>80  |>70  |>70   |>80|>80",
            "   |alfa|liv| zn|dir|    N|    M|   Mr|    N|    M|    Mr| fn| fm"}},
          PrepareCapacityBending,
          [&](CPrgPil&, int line, int z, const auto& emit) {
            // k runs through foot H, foot B, head H and head B, as k / 2 selects the zone and k %
            // 2 the direction. emit() takes whatever r.Cells holds, so it is called only after a
            // row function returned true.
            for (int k = 0; k < 4; ++k)
              if (RowColumnCapacityBendingChecks(r, line, z + k / 2, k % 2)) emit();
          });
    });

// As in the bending table the group widths are sums: 150 = 80 + 70 twice, 140 = 70 + 70 and 180 =
// 90 + 90.
GatedReportTable capacityShear(
    "TableColumnCapacityShearChecks", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
      WriteCheckedColumnLevelTable(
          r, a.level, "TableColumnCapacityShearChecks", kCapacity,
          "Verifiche a taglio e compressione nei pilastri al piano " + std::to_string(a.level) +
              " per gerarchia resistenza sismica",
          {{"<74|^70 |^90  |<32|>150        |>150            |>140   |>180        ",
            "Pil|luce| BxH |   |Tagli agenti|Tagli resistenti|Fattori|Compressione"},
           {"<74|^70 |^90  |<32|>80   |>70  |>80     |>70    |>70|>70|>90   |>90  ",
            "   |alfa|li-ls| zn|    Th|   Tb|     Trh|    Trb|fth|ftb|  Nmax|  Nru"}},
          [](CPrgPil& design) {
            // The shear steps build on the whole bending preparation, which also loads the bars,
            // so they must stay after it.
            PrepareCapacityBending(design);
            ColumnShearCapacityDesign();
            design.CheckShear(kCapacity, kCapacity, 0);
          },
          [&](CPrgPil& design, int line, int z, const auto& emit) {
            for (int k = 0; k < 2; ++k)
              if (RowColumnCapacityShearChecks(r, design, line, z + k)) emit();
          });
    });

// The limit state is part of the key of the kept rows, so tables for different states do not mix.
// The gate has already limited s to the states with crack results when it indexes the limit state
// table.
GatedReportTable cracking("TableColumnCrackingChecks", kCrackGate, [](cRelazione& r, const ReportTableArgs& a) {
  const int s = a.limitState;
  const double limit = LimitStateTable[s].crackWidthLimit;
  WriteCheckedColumnLevelTable(
      r, a.level, "TableColumnCrackingChecks", s, ColumnCheckTitle("Verifica fessurazione pilastri al piano ", a.level, s),
      {{"<74|^70 |^60 |^70  |^90|>245                     |^20|>245                     |^20|>80     ",
        "   |alfa|luce|li-ls|BxH|Ampiezza fessure in testa|   |Ampiezza fessure al piede|   |        "},
       {"<74|^70 |^60 |^70  |^90|>65   |>60  |>60   |>60  |^20|>65   |>60  |>60   |>60  |^20|>80     ",
        "Pil|    |    |     |   |  wdes| wsin|  wsup| winf|   |  wdes| wsin|  wsup| winf|   |w limite"}},
      [s](CPrgPil& design) { PrepareCracking(design, s); },
      [&](CPrgPil&, int line, int z, const auto& emit) {
        // One row per storey: the row function fetches the head zone itself, unlike the capacity
        // tables, which loop over the zones.
        if (RowColumnCrackingChecks(r, line, z, limit, s)) emit();
      });
});

// Uses the same preparation as the cracking table but keeps its rows under its own name, so a run
// that writes both prepares the stacks for each.
GatedReportTable decompression(
    "TableColumnDecompressionChecks", kCrackGate, [](cRelazione& r, const ReportTableArgs& a) {
      const int s = a.limitState;
      WriteCheckedColumnLevelTable(
          r, a.level, "TableColumnDecompressionChecks", s,
          ColumnCheckTitle("Verifica decompressione pilastri al piano ", a.level, s),
          {{"<74|^50 |^60 |^70  |^90|>265               |^20|>265               |^20|>80     ",
            "   |alfa|luce|li-ls|BxH|     Md/Ma in testa|   |     Md/Ma al piede|   |        "},
           {"<74|^50 |^60 |^70  |^90|>70 |>65 |>65 |>65 |^20|>70 |>65 |>65 |>65 |^20|>80    ",
            "Pil|    |    |     |   |rdes|rsin|rsup|rinf|   |rdes|rsin|rsup|rinf|   |r limite"}},
          [s](CPrgPil& design) { PrepareCracking(design, s); },
          [&](CPrgPil&, int line, int z, const auto& emit) {
            if (RowColumnDecompressionChecks(r, line, z, 1.0, s)) emit();
          });
    });

// ---- legends ------------------------------------------------------------------

ReportLegend capacityBendingLegend("LegendColumnCapacityBendingChecks", [](cRelazione& r) {
  // Each entry is symbol, text and an optional unit, left out for ratios and labels. The symbols
  // repeat the header texts of the table and the units follow from the scaling in its rows, so a
  // change there must be made here too.
  WriteLegendRows(r, "Verifiche a pressoflessione nei pilastri per gerarchia resistenza sismica",
                  {{"Pil", "Indice del pilastro"},
                   {"luce", "Luce lorda del pilastro (tratti rigidi compresi)", "cm"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"liv", "Livelli della zona di piede e della zona di testa"},
                   {"dir", "Direzione di inflessione: lato H o lato B"},
                   {"zn", "Zona di riferimento per la verifica: testa o piede"},
                   {"N", "Sforzo normale per gerarchia resistenza", "t"},
                   {"M", "Momento flettente per gerarchia resistenza nella direzione", "t m"},
                   {"Mr", "Momento resistente nella direzione indicata", "t m"},
                   {"fn", "Fattore maggiorativo s.normale rispetto al valore di calcolo"},
                   {"fm", "Fattore maggiorativo momenti rispetto ai valori di calcolo"}});
});

// One entry explains a pair of columns where they differ only in direction, as with "Th Tb".
ReportLegend capacityShearLegend("LegendColumnCapacityShearChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche a taglio e compressione nei pilastri per gerarchia resistenza sismica",
                  {{"Pil", "Indice del pilastro"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"luce", "Luce lorda del pilastro (tratti rigidi compresi)", "cm"},
                   {"li-ls", "Livelli inferiore e superiore del pilastro", "cm"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"zn", "Zona di riferimento per la verifica: testa o piede"},
                   {"Th Tb", "Tagli per gerarchia resistenza nelle direzioni H e B", "t"},
                   {"Trh Trb", "Tagli resistenti corrispondenti nelle direzioni H e B", "t"},
                   {"fth ftb", "Fattori maggiorativi dei tagli rispetto ai valori di calcolo"},
                   {"Nmax", "Sforzo normale agente massimo", "t"},
                   {"Nru", "Sforzo normale resistente ultimo ridotto del solo calcestruzzo", "t"}});
});

// The widths are given in mm because the row function multiplies the stored tenths by 0.1.
ReportLegend crackingLegend("LegendColumnCrackingChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche alla fessurazione dei pilastri",
                  {{"Pil", "Indice del pilastro"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"luce", "Luce lorda del pilastro (tratti rigidi compresi)", "cm"},
                   {"li-ls", "Livelli inferiore e superiore del pilastro", "cm"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"wdes wsin", "Ampiezza fessure ai lembi des/sin (inflessione in H)", "mm"},
                   {"wsup winf", "Ampiezza fessure ai lembi sup/inf (inflessione in B)", "mm"},
                   {"w limite", "Limite massimo ammissibile per le fessure", "mm"}});
});

// The ratios carry no unit, and a larger ratio is the better one, so the limit is a minimum here
// and a maximum in the cracking legend.
ReportLegend decompressionLegend("LegendColumnDecompressionChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche di decompressione dei pilastri",
                  {{"Pil", "Indice del pilastro"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"luce", "Luce lorda del pilastro (tratti rigidi compresi)", "cm"},
                   {"li-ls", "Livelli inferiore e superiore del pilastro", "cm"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"Rapporti Md/Ma", "Rapporti Momento decompressione su Momento agente"},
                   {"rdes rsin", "Rapporti Md/Ma ai lembi des/sin (inflessione in H)"},
                   {"rsup rinf", "Rapporti Md/Ma ai lembi sup/inf (inflessione in B)"},
                   {"!", "Verifica non soddisfatta"},
                   {"r limite", "Limite minimo ammissibile del rapporto Md/Ma"}});
});

}  // namespace column_capacity_report
