// The checks of the columns and walls whose top lies at a level, per limit
// state: the stresses at the four faces and in shear, the axial-bending
// strength of both checks of each direction, and the shear strength.
//
// Every table re-runs, for each column line, the envelopes and the section
// checks of its limit state on the stack built with the stored bars (once per
// report run while it keeps rows: kept_rows.h); the rows only format what the
// checks left in the zones.
#include "report/chapters/column_checks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "design/columns/column_design.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "model/records/limit_state.h"
#include "platform/text.h"
#include "report/chapters/column_cells.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace column_checks_report {

// Row functions index the zone's states with this value unchecked, so each of them tests it again
// even though the tables already gate on it.
bool LimitStateOk(int s) { return s >= 0 && s < kLimitStateCount; }

// Zones alternate foot and head from 0 upwards: storey k owns zones 2k (foot) and 2k + 1 (head),
// so zone 5 is the head of storey 2.
bool IsHead(int z) { return (z & 1) != 0; }

std::string SizeOf(const ColumnStoreyRecord& st) { return SectionSizeCell(st.b, st.h); }

// kg/mm2 as kg/cm2 with `decimals` decimals.
std::string Stress(double v, int decimals) { return ReportFixed(v * 100, 8, decimals); }
// Two decimals of a tonne: 12340 kg prints as 12.34.
std::string Tonnes(double kg) { return ReportFixed(kg * 0.001, 5, 2); }
// One t m is 1e6 kg mm, so 2500000 kg mm prints as 2.50.
std::string TonneMetres(double kgmm) { return ReportFixed(kgmm * 1e-6, 5, 2); }


}  // namespace column_checks_report
using namespace column_checks_report;

const ColumnStackZone* CurrentStackZone(int z) {
  const cGeoPil* g = GeoPil;
  // Both the stack's own count and the vector's size bound z, because nothing here guarantees that
  // the two agree.
  if (!g || z < 0 || z >= g->zoneCount || z >= static_cast<int>(g->zones.size())) return nullptr;
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  // Checking the storey here is what lets StoreyOfZone index without a test of its own.
  if (zone.storey < 0 || zone.storey >= static_cast<int>(g->storeys.size())) return nullptr;
  return &zone;
}

// Pass only a zone obtained from CurrentStackZone while the same stack is current. The result
// refers into GeoPil's storeys, so it must not be kept across the building of another stack.
const ColumnStoreyRecord& StoreyOfZone(const ColumnStackZone& zone) {
  return GeoPil->storeys[static_cast<size_t>(zone.storey)];
}

// Replaces whatever the cells held, so it has to come before a row's own values are appended. The
// line indexes ColumnLineTable directly and must be a valid one.
void OpenColumnStoreyRow(cRelazione& r, int line, const ColumnStoreyRecord& st) {
  r.Cells = {ColumnLabelCell(line), AngleCell(ColumnLineTable[line].alfa), StoreyGrossLengthCell(st),
             LevelRangeCell(st.bottomLevel, st.topLevel), SectionSizeCell(st.b, st.h)};
}

// The level follows the text directly, so the text must end with its own space.
std::string ColumnCheckTitle(const char* text, int level, int s) {
  return text + std::to_string(level) + " per combinazione " + Cp1252ToUtf8(LimitStateName(s, true));
}

// ---- rows ---------------------------------------------------------------------

bool RowColumnStressChecks(cRelazione& r, int line, int z, int kind, int s) {
  // The foot zone supplies the storey and the skip flag for both rows; only the values move with
  // kind. For z = 4, kind 0 reads zone 5 and kind 1 reads zone 4.
  const ColumnStackZone* foot = CurrentStackZone(z);
  const ColumnStackZone* zone = CurrentStackZone(kind == 0 ? z + 1 : z);
  if (!LimitStateOk(s) || !foot || !zone || (foot->flags & ZoneSkipped)) return false;
  const ColumnStoreyRecord& st = StoreyOfZone(*foot);
  const ColumnZoneState& v = zone->states[s];
  // The two rows read as one block: label and size stand on the head row, the level range on the
  // foot row below it.
  if (kind == 0)
    r.Cells = {ColumnLabelCell(line), SizeOf(st), "", "testa"};
  else
    r.Cells = {"", LevelRangeCell(st.bottomLevel, st.topLevel), "", "piede"};
  // Where the bars do not fit, the eight bending cells are left blank but still pushed, so that
  // the shear cells stay under their headings. Either row has 18 cells.
  const bool bending = (zone->flags & ZoneUndersized) == 0;
  for (int f = 0; f < 4; ++f) {
    r.Cells.push_back(bending ? Stress(v.steelStress[f], 0) : "");
    r.Cells.push_back(bending ? Stress(v.concreteStress[f], 1) : "");
  }
  r.Cells.push_back("");
  // Shear values go by stretch of the storey, not by section: those of the head zone are labelled
  // as the middle and those of the foot zone as the ends.
  r.Cells.push_back(kind == 0 ? "mez." : "estr.");
  // Judged apart from the bending flag, so a row can show bending stresses with blank shear cells,
  // or the reverse.
  const bool shear = (zone->flags & ZoneShearNotCovered) == 0;
  for (int d = 0; d < 2; ++d) {
    r.Cells.push_back(shear ? Stress(v.stirrupStress[d], 0) : "");
    r.Cells.push_back(shear ? Stress(v.shearStress[d], 1) : "");
  }
  return true;
}

// One storey takes four calls, foot then head, each in H and then B. A row holds both checks of
// its direction side by side, and its mark covers the two together.
bool RowColumnBendingChecks(cRelazione& r, int line, int z, int s, int d) {
  const ColumnStackZone* zone = CurrentStackZone(z);
  if (!LimitStateOk(s) || d < 0 || d > 1 || !zone || (zone->flags & ZoneSkipped)) return false;
  const ColumnStoreyRecord& st = StoreyOfZone(*zone);
  const bool head = IsHead(z);
  // The label appears only on the first of the four rows. The second cell carries the section size
  // on H rows and the zone's level on B rows.
  r.Cells = {!head && d == 0 ? ColumnLabelCell(line) : "",
             d == 0 ? SizeOf(st) : std::to_string(head ? st.topLevel : st.bottomLevel), head ? "t" : "p",
             d == 0 ? "H" : "B"};
  const ColumnZoneState& v = zone->states[s];
  const bool resists = (zone->flags & ZoneUndersized) == 0;
  // Failed, as the design judges it: a zone whose bars do not fit, or a
  // check whose fd exceeds 1.
  bool failed = !resists;
  // The four checks of a state are stored in pairs by direction: 0 and 1 belong to H, 2 and 3 to
  // B.
  for (int c = 2 * d; c < 2 * d + 2; ++c) {
    const double m1 = v.moment[c], m2 = v.otherMoment[c];
    const double mr1 = v.resistingMoment[c], mr2 = v.otherResistingMoment[c];
    // The floor of 0.001 keeps a zero resistance from dividing by zero; a real moment over it then
    // gives a huge ratio and fails. Example: M1 = 3 over Mr1 = 5 and M2 = 2 over Mr2 = 4 give 0.6
    // and 0.5, so fd = 0.36 + 0.25 = 0.61.
    const double a = m1 / std::max(mr1, 0.001), b = m2 / std::max(mr2, 0.001);
    // An axial force beyond the section's capacity leaves it no moment at
    // all: the case fails, whatever its moments.
    const double fd = v.axialBeyond[c] ? HUGE_VAL : a * a + b * b;
    r.Cells.push_back(Tonnes(v.axialForce[c]));
    // The second check of a pair prints M1 with its sign reversed, to show bending the other way.
    // The sign has no effect on fd, which squares the ratios.
    r.Cells.push_back(TonneMetres(c == 2 * d ? m1 : -m1));
    r.Cells.push_back(TonneMetres(m2));
    r.Cells.push_back(resists ? TonneMetres(mr1) : "");
    r.Cells.push_back(resists ? TonneMetres(mr2) : "");
    // The infinite fd of an axial force beyond capacity also ends up here as >10.0, so no infinity
    // reaches the formatter.
    r.Cells.push_back(!resists ? "" : fd < 10 ? ReportFixed(fd, 5, 2) : ">10.0");
    // The comparison uses the unrounded value: an fd of 1.004 prints as 1.00 and still marks the
    // row, while exactly 1 passes.
    if (fd > 1) failed = true;
  }
  // The cell is pushed even when the check passes, because the table has a column for the mark.
  r.Cells.push_back(failed ? "!" : " ");
  return true;
}

// Given the foot zone, it writes one row per storey: five opening cells, four values and the mark.
bool RowColumnShearChecks(cRelazione& r, int line, int z, int s) {
  const ColumnStackZone* zone = CurrentStackZone(z);
  if (!LimitStateOk(s) || !zone || (zone->flags & ZoneSkipped)) return false;
  const ColumnStoreyRecord& st = StoreyOfZone(*zone);
  const ColumnZoneState& v = zone->states[s];
  OpenColumnStoreyRow(r, line, st);
  // Shears keep their stored sign in the cells; only the comparison below takes the magnitude. A
  // shear of -5 t against a resistance of 4 t prints as negative and fails.
  r.Cells.insert(r.Cells.end(), {Tonnes(v.shear[0]), Tonnes(v.shearCapacity[0]), Tonnes(v.shear[1]),
                                 Tonnes(v.shearCapacity[1])});
  // Failed, as the design judges it: a shear of either sign over its
  // resistance in either direction.
  const bool failed = std::fabs(static_cast<double>(v.shear[0])) > v.shearCapacity[0] ||
                      std::fabs(static_cast<double>(v.shear[1])) > v.shearCapacity[1];
  r.Cells.push_back(failed ? "!" : " ");
  return true;
}

// ---- tables -------------------------------------------------------------------

namespace column_checks_report {

// Shared by the three tables, each of which needs a limit state to index the zone states and to
// name in its title.
const auto kLimitStateGate = [](const ReportTableArgs& a) { return LimitStateOk(a.limitState); };

// Uses two passes: the first callback runs the checks on the current stack, the second turns each
// storey's zones into rows.
GatedReportTable stress("TableColumnStressChecks", kLimitStateGate, [](cRelazione& r, const ReportTableArgs& a) {
  const int s = a.limitState;
  WriteCheckedColumnLevelTable(
      r, a.level, "TableColumnStressChecks", s, ColumnCheckTitle("Verifiche tensionali nei pilastri al piano ", a.level, s),
      {{"<74|^74 |<32|>495                                          |>316                        ",
        "   |    |   |Tensioni da pressoflessione ai lembi in kg/cmq|Tensioni da taglio in kg/cmq"},
       {"<74|^74 |<32|<53   |>111     |>111     |>111     |>111     |<42|<63 |>105     |>105     ",
        "Pil| BxH|   |      |   destro| sinistro|superiore|inferiore|   |    |dir prin.| dir sec."},
       {"<74|^74 |<32|<53   |>58 |>53 |>58  |>53|>58  |>53|>58  |>53|<42|<63 |>58 |>47 |>58 |>47 ",
        "   |li-ls|  |Zona|    sf|  sc|   sf| sc|   sf| sc|   sf| sc|   |Zona| sst|tauc| sst|tauc"}},
      [s](CPrgPil& design) {
        // The order matters: the stored bars are loaded first, the envelopes follow, and the
        // section checks that use both come last.
        GeoPil->LoadZoneReinforcement();
        // Envelopes and biaxial moments are computed here for every limit state, though only s is
        // checked; the two strength tables envelope s alone.
        ColumnEnvelopes(0, kLimitStateCount - 1);
        ColumnBiaxialMoments(0, kLimitStateCount - 1);
        design.CheckBending(s, s);
        design.CheckShear(s, s, 0);
      },
      [&](CPrgPil&, int line, int z, const auto& emit) {
        // Each row function overwrites the cells, so a row has to be emitted before the next one
        // is formed. Head comes before foot here, the opposite of the bending table.
        for (int kind = 0; kind < 2; ++kind)
          if (RowColumnStressChecks(r, line, z, kind, s)) emit();
      });
});

GatedReportTable bending("TableColumnBendingChecks", kLimitStateGate, [](cRelazione& r, const ReportTableArgs& a) {
  const int s = a.limitState;
  WriteCheckedColumnLevelTable(
      r, a.level, "TableColumnBendingChecks", s,
      ColumnCheckTitle("Verifiche di resistenza a pressoflessione nei pilastri al piano ", a.level, s),
      {{"<74|^74|<32|<20|>400                      |>400                       ",
        "Pil|BxH|   |   |Verifica pressoflessione I|Verifica pressoflessione II"},
       {"<74|^74|<32|<20|>68 |>68 |>68 |>74|>74|>48|>68 |>68 |>68 |>74 |>74|>48|<20",
        "   |liv| zn|dir|   N|  M1|  M2|Mr1|Mr2| fd|   N|  M1|  M2| Mr1|Mr2| fd|"}},
      [s](CPrgPil& design) {
        GeoPil->LoadZoneReinforcement();
        // Only the requested limit state is enveloped, so the states of the others must not be
        // read from this table's rows.
        ColumnEnvelopes(s, s);
        design.CheckBending(s, s);
      },
      [&](CPrgPil&, int line, int z, const auto& emit) {
        // k runs over zone and direction together: 0 and 1 are the foot in H and B, 2 and 3 the
        // head in H and B.
        for (int k = 0; k < 4; ++k)
          if (RowColumnBendingChecks(r, line, z + k / 2, s, k % 2)) emit();
      });
});

GatedReportTable shear("TableColumnShearChecks", kLimitStateGate, [](cRelazione& r, const ReportTableArgs& a) {
  const int s = a.limitState;
  WriteCheckedColumnLevelTable(
      r, a.level, "TableColumnShearChecks", s,
      ColumnCheckTitle("Verifiche di resistenza a taglio nei pilastri al piano ", a.level, s),
      {{"<74|^70 |^70 |^90  |^90|>170       |>170       ", "Pil|alfa|luce|li-ls|BxH|Direzione H|Direzione B"},
       {"<74|^70 |^70 |^90  |^90|>90  |>80  |>90  |>80  |<20", "   |    |    |     |   |   T1|  Tr1|   T2|  Tr2|"}},
      [s](CPrgPil& design) {
        GeoPil->LoadZoneReinforcement();
        ColumnEnvelopes(s, s);
        // Only shear is checked, so the bending results in the zones are not those of this table
        // and its rows leave them alone.
        design.CheckShear(s, s, 0);
      },
      [&](CPrgPil&, int line, int z, const auto& emit) {
        if (RowColumnShearChecks(r, line, z, s)) emit();
      });
});

// ---- legends ------------------------------------------------------------------

ReportLegend stressLegend("LegendColumnStressChecks", [](cRelazione& r) {
  // Stress units are given twice, once with an RTF superscript and once in plain text. Keep the
  // pair in step when a unit changes.
  WriteLegendRows(r, "Verifiche tensionali nei pilastri",
                  {{"Pil", "Indice del pilastro"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"li-ls", "Livelli inferiore e superiore del pilastro"},
                   {"Zona", "Zona di riferimento per i valori tensionali (testa/piede)"},
                   {"sf", "Tensione di trazione nei ferri al lembo indicato", "kg/cm{\\super 2}", "kg/cmq"},
                   {"sc", "Tensione di compressione nel cls al lembo indicato", "kg/cm{\\super 2}", "kg/cmq"},
                   {"sst", "Tensione di trazione nelle staffe", "kg/cm{\\super 2}", "kg/cmq"},
                   {"tauc", "Tensione tangenziale nel cls", "kg/cm{\\super 2}", "kg/cmq"}});
});

ReportLegend bendingLegend("LegendColumnBendingChecks", [](cRelazione& r) {
  // The bound given for fd matches the row's test, which fails only above 1; change both together.
  WriteLegendRows(r, "Verifiche resistenza a pressoflessione nei pilastri",
                  {{"Pil", "Indice del pilastro"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"liv", "Livelli inferiore e superiore del pilastro"},
                   {"dir", "Direzione di inflessione del momento M1: lato H o lato B"},
                   {"zn", "Zona di riferimento per la verifica: testa o piede"},
                   {"N", "Sforzo normale", "t"},
                   {"M1 M2", "Momenti agenti nella direzione indicata ed ortogonale", "t m"},
                   {"Mr1 Mr2", "Momenti resistenti a pressoflessione retta nelle due direzioni", "t m"},
                   {"fd", "Fattore impegno a pressoflessione deviata: soddisfatta se fd<=1"},
                   {"!", "Verifica non soddisfatta"}});
});

ReportLegend shearLegend("LegendColumnShearChecks", [](cRelazione& r) {
  // The symbols repeat the headings of the shear table, so renaming a heading there means renaming
  // it here.
  WriteLegendRows(r, "Verifiche resistenza a taglio nei pilastri",
                  {{"Pil", "Indice del pilastro"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"luce", "Luce lorda del pilastro (tratti rigidi compresi)", "cm"},
                   {"li-ls", "Livelli inferiore e superiore del pilastro", "cm"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"T1 Tr1", "Taglio e taglio resistente in direzione H", "t"},
                   {"T2 Tr2", "Taglio e taglio resistente in direzione B", "t"},
                   {"!", "Verifica non soddisfatta"}});
});

}  // namespace column_checks_report
