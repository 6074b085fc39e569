// The general input data of the building in the report: the project's
// headings and characteristic counts, the levels, column lines, concretes,
// load types, beam and column section types and slab types, each table with
// its legend. Everything is read from the building's tables and only scaled
// to the printed units.
//
// Stored codes used as names (a level's concrete, a footing type, a section
// shape, a load category, a slab's rib type) are looked up within their
// lists: a code outside its list gives an empty cell; rib types from 2 on
// are solid slabs.
#include <algorithm>
#include <string>

#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "platform/grid_text.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace input_general {

// The unit exists twice because the superscript is RTF markup. Legend rows pass both, the second
// being plain text that needs no markup.
const char* const kStress = "kg/cm{\\super 2}";
const char* const kStressPreview = "kg/cmq";

// The short names of the section shapes, by shape code.
const char* const SectionShapeNames[4] = {"Ret.", "T dir.", "T rov.", "Cir."};

// Gives the row functions a short name for the report's number format; the value must already be
// scaled to the printed unit.
std::string Fixed(double value, int precision, int decimals) { return ReportFixed(value, precision, decimals); }

// Concrete indexes count from 0, unlike the footing type numbers below. The index must lie within
// both the number of concretes in use and the table's capacity, otherwise the cell stays empty.
std::string ConcreteName(int index) {
  if (index < 0 || index >= Dimensions.ncls || index >= ConcreteClassTable.Capacity()) return "";
  return FieldText(ConcreteClassTable[index].nome);
}

// Footing types are numbered from 1: number 1 reads entry 0, and 0 or a number past the list gives
// an empty name.
std::string FootingTypeName(int number) {
  if (number < 1 || number > Dimensions.ntpln || number > FootingTypeTable.Capacity()) return "";
  return FieldText(FootingTypeTable[number - 1].nome);
}

// Leaves out the last dnzt or dnzp sections: with nzt 12 and dnzt 2 the result is 10, so entries 0
// to 9 are listed. The result can be negative if the stored counts disagree, which is why
// WriteSectionTypes clamps it to 0 before looping. The gates of both section tables use the same
// count.
int UserSectionCount(bool beams) {
  const int count = beams ? Dimensions.nzt - Dimensions.dnzt : Dimensions.nzp - Dimensions.dnzp;
  const RecordTable<SectionTypeRecord>& table = beams ? BeamSectionTable : ColumnSectionTable;
  return std::min(count, table.Capacity());
}

// ---- headings and counts ----------------------------------------------------

void WriteHeadings(cRelazione& r) {
  // This section does not go through BeginReportTable, so it empties the header lines and column
  // specs itself before it writes its own two-column blocks.
  r.HeaderLines.clear();
  r.ColumnSpecs.clear();
  r.WriteSectionTitle("Intestazioni");
  r.SetTableColumns("<200|<780");
  r.Cells.clear();
  const char* const labels[6] = {"Edificio:", "Comune:", "Committente:", "Progettista:", "Calcoli C.A.:",
                                 "Dir.Lavori:"};
  // Labels and titles are paired by position, so the order of the labels must follow the order of
  // the stored building titles.
  for (int i = 0; i < 6; ++i) {
    r.Cells.push_back(labels[i]);
    r.Cells.push_back(FieldText(Dimensions.BuildingTitle[i]));
  }
  // The cells were gathered as one flat list of label and value pairs; with two columns set, the
  // six pairs become six rows.
  r.WriteCellRows();

  r.WriteSectionTitle("Dimensioni caratteristiche");
  // The widths are reversed for this block, since here the text is long and the value is a short
  // number. The old cells must be cleared before the counts are added.
  r.SetTableColumns("<780|<200");
  r.Cells.clear();
  // Level 0 is the laying plane and is not counted, so 5 levels print as 4. Four other counts
  // subtract the matching dn value, as UserSectionCount does for the sections. These are the
  // project's own counts, not limited by table capacities.
  const std::pair<const char*, int> counts[8] = {
      {"Numero di piani escluso il piano posa", Dimensions.nl - 1},
      {"Numero di colonne montanti in pianta", Dimensions.nc - Dimensions.dnc},
      {"Numero di travi in pianta", Dimensions.nb - Dimensions.dnb},
      {"Numero di zone solaio definite in pianta", Dimensions.ns},
      {"Numero di telai componenti la struttura", Dimensions.nt},
      {"Numero di sezioni travi di tipo diverso", Dimensions.nzt - Dimensions.dnzt},
      {"Numero di sezioni pilastri di tipo diverso", Dimensions.nzp - Dimensions.dnzp},
      {"Numero di impalcati di tipo diverso", Dimensions.nf},
  };
  for (const auto& c : counts) {
    r.Cells.push_back(c.first);
    r.Cells.push_back(std::to_string(c.second));
  }
  r.WriteCellRows();
}

// ---- rows ---------------------------------------------------------------------

bool RowLevelData(cRelazione& r, int level) {
  // The level is used directly as the index and printed unchanged, because level 0 is a real
  // entry, while the other tables print index + 1.
  const LevelRecord& l = LevelTable[level];
  // Soil data are shown for level 0 up to and including level nlf; above that both cells stay
  // blank.
  const bool soil = level <= Dimensions.nlf;
  // Level 0 has no storey height and gets a single space. Heights go from mm to m, so 3200 prints
  // as 3.20, and the two soil values are stored in tenths, so 15 prints as 1.50.
  r.Cells = {std::to_string(level),
             level == 0 ? " " : Fixed(l.hp * 0.001, 8, 2),
             ConcreteName(l.clsPil),
             ConcreteName(l.clsTrv),
             soil ? Fixed(l.tdw * 0.1, 8, 2) : "",
             soil ? Fixed(l.kw * 0.1, 8, 2) : ""};
  // The result tells WriteRows to print the cells just filled; false would skip the row.
  return true;
}

bool RowColumnLines(cRelazione& r, int index) {
  const ColumnLineRecord& c = ColumnLineTable[index];
  // Coordinates go from mm to m (12500 prints as 12.50) and the angle from tenths of a degree (450
  // prints as 45.0). The degree sign is appended as the single byte B0, its code in Latin-1 and
  // Windows-1252, not as UTF-8.
  r.Cells = {std::to_string(index + 1),
             Fixed(c.xf * 0.001, 8, 2),
             Fixed(c.yf * 0.001, 8, 2),
             std::to_string(c.filo),
             std::to_string(c.lf),
             Fixed(c.alfa * 0.1, 8, 1) + "\xB0",
             FootingTypeName(c.plinto)};
  return true;
}

bool RowConcretes(cRelazione& r, int index) {
  const ConcreteClassRecord& c = ConcreteClassTable[index];
  // These values are stored in hundredths: 8500 prints as 85.00. The cube strength and the moduli
  // are stored in whole units and skip this scaling.
  const auto h = [](int32_t v) { return Fixed(v * 0.01, 6, 2); };
  r.Cells = {std::to_string(index + 1), FieldText(c.nome), Fixed(c.rck, 6, 0)};
  // The design code decides the number of cells: 3 + 4 + 3 = 10 for code 1 and 3 + 6 + 3 = 12
  // otherwise. The table's column specs and the legend make the same test, so a value added here
  // needs a column and a legend row in the same branch.
  if (ProjectParameters.designCode == 1) {
    // The allowable bond stress, as the legend explains it.
    for (int32_t v : {c.fca, c.tc0, c.tc1, c.fba}) r.Cells.push_back(h(v));
  } else {
    for (int32_t v : {c.fck, c.fctk, c.ftk, c.fbk, c.ec, c.ecu}) r.Cells.push_back(h(v));
  }
  // The moduli and the specific weight close the row under either design code.
  for (int32_t v : {c.Ec, c.Gc, c.ps}) r.Cells.push_back(Fixed(v, 6, 0));
  return true;
}

// The caller passes the record, so one function serves beams and columns; the index is needed only
// for the printed number.
bool RowSectionTypes(cRelazione& r, const SectionTypeRecord& s, int index) {
  // Only shapes 1 and 2, the two T sections, have flanges. Rectangular and circular sections leave
  // the four flange cells empty, which keeps the inertias and areas in their columns.
  const bool flanged = s.forma == 1 || s.forma == 2;
  const auto cm = [](int32_t mm) { return Fixed(mm * 0.1, 8, 1); };
  // Lengths go from mm to cm, and inertias are divided by 10000 to go from cm4 to dm4: a 30 x 50
  // cm rectangle has 312500 cm4 and prints 31.25. An unknown shape code leaves only the Forma cell
  // empty.
  r.Cells = {std::to_string(index + 1),
             s.forma >= 0 && s.forma < 4 ? SectionShapeNames[s.forma] : "",
             FieldText(s.nome),
             cm(s.b),
             cm(s.h),
             flanged ? cm(s.b1) : "",
             flanged ? cm(s.h1) : "",
             flanged ? cm(s.b2) : "",
             flanged ? cm(s.h2) : "",
             Fixed(s.EJ0 * 0.0001, 8, 2),
             Fixed(s.EJ1 * 0.0001, 8, 2),
             Fixed(s.EA, 8, 0),
             Fixed(s.GA0 * 2.4, 8, 0),
             Fixed(s.GA1 * 2.4, 8, 0)};
  return true;
}

bool RowLoadTypes(cRelazione& r, int index) {
  const LoadConditionRecord& c = LoadConditionTable[index];
  // A load condition of kind 0 has no combination factors, so its three psi cells are blank. For
  // the other kinds the factors are stored in hundredths, and 70 prints as 0.70.
  const bool kind = LoadConditionKind(c) != 0;
  const auto psi = [kind](int16_t v) { return kind ? Fixed(v * 0.01, 8, 2) : ""; };
  r.Cells = {std::to_string(index + 1),
             FieldText(c.nome),
             c.cat >= 0 && c.cat < kLoadCategoryCount ? LoadCategoryNames[c.cat] : "",
             psi(c.psi_0),
             psi(c.psi_1),
             psi(c.psi_2)};
  return true;
}

bool RowSlabTypes(cRelazione& r, int index) {
  const SlabTypeRecord& s = SlabTypeTable[index];
  // All codes from 2 on count as solid and share name 2. A negative code is tested first, so the
  // name index stays within 0..2; such a slab gets no name but still prints its rib data.
  const bool solid = s.tipo >= 2;
  const auto cm = [](int32_t mm) { return Fixed(mm * 0.1, 8, 1); };
  const char* kind = s.tipo < 0 ? "" : SlabRibTypeNames[solid ? 2 : s.tipo];
  r.Cells = {std::to_string(index + 1), FieldText(s.nome), kind};
  if (solid) {
    // Six blanks stand in for the rib and block columns (rt to Bt), so that Hm and the slab's own
    // weight land in the same columns for both kinds. Either way the row has 11 cells.
    r.Cells.insert(r.Cells.end(), 6, "");
  } else {
    // The block's weight is stored in hundredths of a kg (850 prints as 8.50), while the slab's
    // weight below is printed as stored.
    r.Cells.insert(r.Cells.end(), {Fixed(s.rt, 4, 0), cm(s.bp), cm(s.lp), cm(s.hp), Fixed(s.pp * 0.01, 8, 2),
                                   cm(s.bt)});
  }
  // The topping and the weight apply to ribbed and solid slabs alike, so they are added after the
  // branch.
  r.Cells.push_back(cm(s.hm));
  r.Cells.push_back(std::to_string(s.pt));
  return true;
}

// ---- tables -------------------------------------------------------------------

const auto kAlways = [](const ReportTableArgs&) { return true; };

// Walks from first towards end, which is not included, in either direction: 0, 3, 1 visits 0, 1, 2
// and 2, -1, -1 visits 2, 1, 0. The row function fills the cells and decides whether they are
// printed.
template <class Row>
void WriteRows(cRelazione& r, int first, int end, int step, Row row) {
  // The loop stops only when i equals end exactly, so the step has to land on it. A range that
  // already starts beyond its end would not stop, hence the clamping in the callers.
  for (int i = first; i != end; i += step)
    if (row(r, i)) r.WriteTableRow();
}

// Beams and columns share the layout; the flag picks the title, the section table and the count,
// and all three must refer to the same kind.
void WriteSectionTypes(cRelazione& r, bool beams) {
  BeginReportTable(r,
                   beams ? "Caratteristiche delle sezioni tipo travi" : "Caratteristiche delle sezioni tipo pilastri",
                   {{"<37|<90  |<142         |>320                   |>180      |>212       ",
                     "   |     |             |             Dimensioni|M. inerzia|       Aree"},
                    {"<37|<90  |<142         |>60|>60|>50|>50|>50|>50|>100|>80  |>72|>70|>70",
                     "Sez|Forma|Denominazione|  B|  H| Bd| Hd| Bs| Hs|  Ix|   Iy|  A| Ax| Ay"}},
                   6);
  // The table is bound by reference, not copied, and the row lambda borrows it. That is valid
  // because WriteRows finishes before this function returns.
  const RecordTable<SectionTypeRecord>& table = beams ? BeamSectionTable : ColumnSectionTable;
  WriteRows(r, 0, std::max(0, UserSectionCount(beams)), 1,
            [&table](cRelazione& rr, int i) { return RowSectionTypes(rr, table[i], i); });
}

// The headings and counts: no gate and no progress step.
class HeadingsTable : public ReportTable {
 public:
  HeadingsTable() : ReportTable("TableHeadings") {}
  // The headings count for no progress, so the step total must not include them.
  int DriverSteps(const ReportTableArgs&) const override { return 0; }
  void Write(cRelazione& r, const ReportTableArgs&) override { WriteHeadings(r); }
};
HeadingsTable headings;

GatedReportTable levelData("TableLevelData", kAlways, [](cRelazione& r, const ReportTableArgs&) {
  BeginReportTable(r, "Dati generali di piano",
                   {{"<42|>74|>330                      |>211              ",
                     "   |   |Tipi di calcestruzzo usati|Terreno fondazione"},
                    {"<42|>74|>170        |>160         |>116     |>95     ",
                     "Liv| Hp|Cls pilastri|    Cls travi|      Tat|     Kwt"}},
                   8);
  // The levels are listed from the top down to level 0: with nl 4 the rows are 3, 2, 1, 0. With nl
  // 0 the start is already -1, equal to the end, and no row is written.
  WriteRows(r, std::min<int>(Dimensions.nl, LevelTable.Capacity()) - 1, -1, -1, RowLevelData);
});

GatedReportTable columnLines(
    "TableColumnLines", [](const ReportTableArgs&) { return Dimensions.nc != 0; },
    [](cRelazione& r, const ReportTableArgs&) {
      BeginReportTable(r, "Caratteristiche delle linee montanti",
                       {{"<58|>170       |>50|>80 |>160", "   | Filo fisso|   |    |Plinto"},
                        {"<58|>70|>70|>30|>50|>80 |>160", "Mon| Xf| Yf| ff| lf|alfa|sezpln"}},
                       6);
      // The gate only excludes a count of exactly 0, so a negative count is raised to 0 here to
      // keep WriteRows from running past its end.
      WriteRows(r, 0, std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())), 1, RowColumnLines);
    });

GatedReportTable concretes(
    "TableConcretes", [](const ReportTableArgs&) { return Dimensions.ncls > 0; },
    [](cRelazione& r, const ReportTableArgs&) {
      // The headings must follow the same test as RowConcretes: 10 columns with allowable stresses
      // for code 1, 12 with characteristic strengths and limit strains otherwise.
      if (ProjectParameters.designCode == 1)
        BeginReportTable(r, "Caratteristiche dei tipi di calcestruzzo",
                         {{"<36|<140         |>400                  |>170           |>80",
                           "   |             |  Tensioni ammissibili|Moduli elastici|   "},
                          {"<36|<140         |>80 |>80|>80 |>80 |>80|>90     |>80   |>80",
                           "Cls|Denominazione| rck|fca|fta0|fta1|fba|      Ec|    Gc| ps"}},
                         6);
      else
        BeginReportTable(r, "Caratteristiche dei tipi di calcestruzzo",
                         {{"<36|<140         |>400                    |>170               |>170           |>80",
                           "   |             |Tensioni caratteristiche|Deformazioni limite|Moduli elastici|   "},
                          {"<36|<140         |>80 |>80 |>80 |>80 |>80 |>100       |>70    |>90    |>80    |>80",
                           "Cls|Denominazione| rck| fck|fctk| ftk| fbk|         ec|    ecu|     Ec|     Gc| ps"}},
                         6);
      // The gate has already required at least one concrete, so the upward loop needs no lower
      // clamp.
      WriteRows(r, 0, std::min<int>(Dimensions.ncls, ConcreteClassTable.Capacity()), 1, RowConcretes);
    });

// The gate counts only the sections that would be listed, so a project whose beam sections are all
// among the left-out ones gets no empty table.
GatedReportTable beamSections(
    "TableBeamSectionTypes", [](const ReportTableArgs&) { return UserSectionCount(true) > 0; },
    [](cRelazione& r, const ReportTableArgs&) { WriteSectionTypes(r, true); });

GatedReportTable columnSections(
    "TableColumnSectionTypes", [](const ReportTableArgs&) { return UserSectionCount(false) > 0; },
    [](cRelazione& r, const ReportTableArgs&) { WriteSectionTypes(r, false); });

GatedReportTable loadTypes(
    "TableLoadTypes", [](const ReportTableArgs&) { return Dimensions.nlod > 0; },
    [](cRelazione& r, const ReportTableArgs&) {
      BeginReportTable(r, "Caratteristiche dei tipi di carico",
                       {{"<37|<180         |>100        |>260                        ",
                         "   |             |            |Coefficienti di combinazione"},
                        {"<37|<180         |>100        |>100       |>80     |>80    ",
                         "Lod|Denominazione|        Tipo|       psi0|    psi1|   psi2"}},
                       6);
      // The gate admits positive counts only, and the capacity limits how many records are read.
      WriteRows(r, 0, std::min<int>(Dimensions.nlod, LoadConditionTable.Capacity()), 1, RowLoadTypes);
    });

GatedReportTable slabTypes(
    "TableSlabTypes", [](const ReportTableArgs&) { return Dimensions.nf > 0; },
    [](cRelazione& r, const ReportTableArgs&) {
      BeginReportTable(r, "Caratteristiche dei tipi di solai",
                       {{"<42|<200         |>80 |>50|>200           |>102    |>62 ",
                         "   |             |    |   |       Pignatta|Travetto|Peso"},
                        {"<42|<200         |>80 |>50|>52|>46|>46|>56|>56 |>46|>62 ",
                         "Sol|Denominazione|Tipo| rt| Bp| Lp| Hp| Pp|  Bt| Hm|  Pp"}},
                       6);
      // Same bounds as the load types: at least one slab type by the gate, and never more than the
      // table can hold.
      WriteRows(r, 0, std::min<int>(Dimensions.nf, SlabTypeTable.Capacity()), 1, RowSlabTypes);
    });

// ---- legends ------------------------------------------------------------------

ReportLegend levelLegend("LegendLevelData", [](cRelazione& r) {
  // Rows with a fourth text give the unit twice, with superscript markup and in plain form; a unit
  // such as "m" needs only one.
  WriteLegendRows(r, "Dati generali di piano",
                  {{"Liv", "Indice del livello"},
                   {"Hp", "Altezza di interpiano", "m"},
                   {"Cls pilastri", "Nome del calcestruzzo usato nei pilastri"},
                   {"Cls travi", "Nome del calcestruzzo usato nelle travi"},
                   {"Tat", "Tensione limite sul terreno di posa", kStress, kStressPreview},
                   {"Kwt", "Costante elastica del terreno", "kg/cm{\\super 3}", "kg/cmc"}});
});

ReportLegend columnLineLegend("LegendColumnLines", [](cRelazione& r) {
  WriteLegendRows(r, "Caratteristiche delle linee montanti",
                  {{"Mon", "Indice del montante"},
                   {"Xf Yf", "Coordinate del filo fisso", "m"},
                   {"ff", "Tipo di filo fisso"},
                   {"lf", "Livello di fondazione"},
                   {"alfa", "Angolo di orientamento (lato H) rispetto all'asse X", "gradi"},
                   {"sezpln", "Tipo sezione del plinto"}});
});

ReportLegend concreteLegend("LegendConcretes", [](cRelazione& r) {
  const char* title = "Caratteristiche dei tipi di calcestruzzo";
  // The rows common to both design codes are kept once, so the two variants differ only in their
  // middle part. Initial and final rows are inserted in the order of the table's columns.
  const LegendRow first[3] = {{"Cls", "Indice del calcestruzzo"},
                              {"Denominazione", "Sigla di riferimento"},
                              {"rck", "Resistenza caratteristica cubica a compressione", kStress, kStressPreview}};
  const LegendRow last[3] = {{"Ec", "Modulo elastico normale", kStress, kStressPreview},
                             {"Gc", "Modulo elastico tangenziale", kStress, kStressPreview},
                             {"ps", "Peso specifico", "kg/m{\\super 3}", "kg/mc"}};
  // The test matches the one in RowConcretes, so the legend explains exactly the columns that the
  // table prints for the current design code.
  if (ProjectParameters.designCode == 1)
    WriteLegendRows(r, title,
                    {first[0], first[1], first[2],
                     {"fca", "Resistenza ammissibile a compressione", kStress, kStressPreview},
                     {"fta0", "Resistenza ammissibile a taglio (limite inferiore)", kStress, kStressPreview},
                     {"fta1", "Resistenza ammissibile a taglio (limite superiore)", kStress, kStressPreview},
                     {"fba", "Resistenza ammissibile di aderenza", kStress, kStressPreview}, last[0], last[1],
                     last[2]});
  else
    WriteLegendRows(r, title,
                    {first[0], first[1], first[2],
                     {"fck", "Resistenza caratteristica cilindrica a compressione", kStress, kStressPreview},
                     {"fctk", "Resistenza caratteristica a trazione", kStress, kStressPreview},
                     {"ftk", "Resistenza caratteristica a taglio", kStress, kStressPreview},
                     {"fbk", "Resistenza caratteristica di aderenza", kStress, kStressPreview},
                     {"ec", "Prima deformazione diagramma parabola-rettangolo", "%"},
                     {"ecu", "Seconda deformazione diagramma parabola-rettangolo", "%"}, last[0], last[1],
                     last[2]});
});

// One legend serves both the beam and the column section tables, which is why its title names
// neither.
ReportLegend sectionLegend("LegendSectionTypes", [](cRelazione& r) {
  WriteLegendRows(r, "Caratteristiche delle sezioni tipo",
                  {{"Sez", "Indice della sezione"},
                   {"Forma", "Forma della sezione"},
                   {"Denominazione", "Sigla di riferimento"},
                   {"B", "Larghezza o diametro", "cm"},
                   {"H", "Altezza o diametro", "cm"},
                   {"Bd Hd Bs Hs", "Dimensioni ala sinistra e destra", "cm"},
                   {"Ix Iy", "Momenti di inerzia attorno agli assi locali X e Y", "dm{\\super 4}", "dm^4"},
                   {"A", "Area della sezione", "cm{\\super 2}", "cmq"},
                   {"Ax Ay", "Aree ridotte a taglio", "cm{\\super 2}", "cmq"}});
});

ReportLegend loadTypeLegend("LegendLoadTypes", [](cRelazione& r) {
  WriteLegendRows(r, "Caratteristiche dei tipi di carico",
                  {{"Lod", "Indice del carico"},
                   {"Denominazione", "Sigla di riferimento"},
                   {"Tipo", "Natura del carico"},
                   {"psi0", "Valore raro dell'azione"},
                   {"psi1", "Valore frequente dell'azione"},
                   {"psi2", "Valore quasi perrmanente"}});
});

// Pp is listed twice on purpose of the table's two columns with that heading: the first is the
// weight of a single block in kg, the second the slab's weight per square metre.
ReportLegend slabTypeLegend("LegendSlabTypes", [](cRelazione& r) {
  WriteLegendRows(r, "Caratteristiche dei solai tipo",
                  {{"Sol", "Indice del tipo solaio"},
                   {"Denominazione", "Sigla di riferimento"},
                   {"Tipo", "Tipo di nervature"},
                   {"rt", "Fattore di ripartizione trasversale", "%"},
                   {"Bp Lp Hp", "Larghezza, lunghezza ed altezza pignatta", "cm"},
                   {"Pp", "Peso proprio della singola pignatta", "kg"},
                   {"Bt", "Larghezza del travetto", "cm"},
                   {"Hm", "Spessore del massetto", "cm"},
                   {"Pp", "Peso proprio del solaio", "kg/m{\\super 2}", "kg/mq"}});
});

}  // namespace input_general
