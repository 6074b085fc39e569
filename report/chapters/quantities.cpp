// The bill of quantities in the report: the global quantities level by level,
// the reinforcement of each level by bar diameter, and the reinforcement of
// the whole structure by bar diameter and steel, each with its legend. Every
// table measures the building afresh (cConsuntivo) and writes nothing when
// no bar is designed.
#include <algorithm>
#include <cstring>
#include <string>

#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/quantities/quantities.h"
#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "platform/text.h"
#include "report/chapters/quantities_rows.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace quantities_chapter {

// Marks a cell whose quantity is absent in this row, so that it does not read as a computed 0.00.
const char* const kNone = "...";

// Kept in UTF-8; QuantityTables::Write converts it to Windows-1252 before printing it.
const char* const kStaleQuantities =
    "Attenzione: i dati sono cambiati dopo il progetto delle armature; le quantità che seguono si riferiscono "
    "alle armature dell'ultimo progetto e vanno aggiornate ripetendo analisi e progetto.";

// Two decimals, rounded half away from zero, and up to eight integer digits: 2.675 gives 2.68,
// while 123456789 no longer fits and prints as nines with a closing "!".
std::string Q(double value) { return ReportFixed(value, 8, 2); }

// The name field may fill its whole array without a terminating null, so the length is bounded by
// the array's size.
std::string SteelName(const BarTypeRecord& steel) { return std::string(steel.nome, strnlen(steel.nome, sizeof steel.nome)); }

// The steel of class c at level l (rafts: foundation rows 1 and 0).
const BarTypeRecord& SteelOf(int c, int l) {
  // The result must stay a reference to the record itself: RowDiameterQuantities compares its
  // address with an entry of BarTypeTable, and a copy would never match. The raft classes ignore
  // l. The default branch serves the raft meshes, and would also take any class value not listed.
  switch (c) {
    case QuantityBeamBars: return BeamBarSteel(l);
    case QuantityBeamStirrups: return BeamStirrupSteel(l);
    case QuantityColumnBars: return ColumnBarSteel(l);
    case QuantityColumnStirrups: return ColumnStirrupSteel(l);
    case QuantityRaftBars: return FoundationSteel(1);
    default: return FoundationSteel(0);
  }
}

// Steel per cubic metre of concrete: 1.5 qt in 2 mc gives 0.75. The test avoids dividing by zero
// where an element kind has no concrete.
std::string Ratio(double steel, double concrete) { return concrete > 0 ? Q(steel / concrete) : "0.00"; }

// Kind 0 beams, 1 rafts, 2 columns of level l; 3 the totals.
bool RowGlobalQuantities(cRelazione& r, int l, const cConsuntivo& q, int kind) {
  // The total row ignores l. Like the other kinds it fills fourteen cells, one for each column
  // TableQuantities declares; the cells for steel names stay empty, because a total can mix
  // several steels.
  if (kind == 3) {
    // Raft bars join the long bars of beams and columns, while the meshes keep their own column.
    const double bars = q.beamBars + q.columnBars + q.raftBars;
    r.Cells = {"Tot", Q(q.slabArea), "", "", Q(q.formwork), Q(q.concrete), "", Q(bars), "",
               Q(q.beamStirrups + q.columnStirrups), "", Q(q.raftMeshes), Q(q.totalSteel),
               q.concrete > 0 ? Q(q.totalSteel / q.concrete) : ""};
    return true;
  }
  // l is not checked here: the caller must pass an index within q.levels.
  const LevelQuantities& v = q.levels[static_cast<size_t>(l)];
  // The beam row opens the level, so it alone carries the level number and the slab area; the raft
  // and column rows do not repeat them.
  if (kind == 0) {
    const double total = v.beamBars + v.beamStirrups;
    r.Cells = {FormatC("%d", l), Q(v.slabArea), "", "Travi", Q(v.beamFormwork), Q(v.beamConcrete),
               SteelName(BeamBarSteel(l)), Q(v.beamBars), SteelName(BeamStirrupSteel(l)), Q(v.beamStirrups),
               kNone, kNone, Q(total), Ratio(total, v.beamConcrete)};
  } else if (kind == 1) {
    // A level without a raft has no raft row.
    if (v.raftConcrete == 0 && v.raftBars == 0 && v.raftMeshes == 0) return false;
    // Bars and meshes are tested separately below, so a raft with meshes only shows "..." for both
    // the name and the weight of its long bars, and its total equals the mesh weight.
    const double total = v.raftBars + v.raftMeshes;
    r.Cells = {"", kNone, "", "Platee", kNone, v.raftConcrete != 0 ? Q(v.raftConcrete) : kNone,
               v.raftBars != 0 ? SteelName(FoundationSteel(1)) : kNone, v.raftBars != 0 ? Q(v.raftBars) : kNone,
               kNone, kNone, v.raftMeshes != 0 ? SteelName(FoundationSteel(0)) : kNone,
               v.raftMeshes != 0 ? Q(v.raftMeshes) : kNone, Q(total), Ratio(total, v.raftConcrete)};
  } else {
    // Unlike the raft row, this one prints its weights even when they are zero, as the beam row
    // does.
    const double total = v.columnBars + v.columnStirrups;
    r.Cells = {"", kNone, "", "Pilastri", Q(v.columnFormwork), Q(v.columnConcrete),
               SteelName(ColumnBarSteel(l)), Q(v.columnBars), SteelName(ColumnStirrupSteel(l)),
               Q(v.columnStirrups), kNone, kNone, Q(total), Ratio(total, v.columnConcrete)};
  }
  // Beams and columns get a row at every level, even with no steel; only the raft kind can leave
  // through the false return above.
  return true;
}

// Level l (the total row for l < 0), diameter slot `slot`.
bool RowLevelQuantities(cRelazione& r, int l, int slot, const cConsuntivo& q, bool first) {
  // Cleared before any return, so that a false result leaves no cells of the previous row behind.
  r.Cells.clear();
  if (l < 0) {
    r.Cells = {"Tot", "", "", Q(q.beamBars), "", Q(q.beamStirrups), "", Q(q.columnBars), "", Q(q.columnStirrups),
               "", Q(q.raftBars), "", Q(q.raftMeshes)};
    return true;
  }
  // The stored value is half the diameter that gets printed: a k of 8 appears as 16. Length and
  // WeightPerCm both take k, not the diameter.
  const int k = q.diameters[static_cast<size_t>(slot)];
  const LevelQuantities& v = q.levels[static_cast<size_t>(l)];
  // The lengths of all classes are added first only to learn whether the row exists; a diameter
  // unused at this level must not print a row of dots.
  double sum = 0;
  for (int c = 0; c < kQuantityClassCount; ++c) sum += v.Length(c, k);
  if (sum == 0) return false;
  // One factor turns every length of the row into the weight shown under "qt", since the row has a
  // single diameter.
  const double w = cConsuntivo::WeightPerCm(k);
  r.Cells = {first ? FormatC("%d", l) : "", DiameterSign + FormatC("%d", 2 * k)};
  // Each class adds two cells, steel name then weight. The class values must therefore run in the
  // order of the headings: beam bars and stirrups, column bars and stirrups, raft bars and meshes.
  // The total row above lists its sums in that same order.
  for (int c = 0; c < kQuantityClassCount; ++c) {
    const double length = v.Length(c, k);
    r.Cells.push_back(length != 0 ? SteelName(SteelOf(c, l)) : kNone);
    r.Cells.push_back(length != 0 ? Q(length * w) : kNone);
  }
  return true;
}

// Diameter slot `slot` in bar type `steel` (the total row for slot < 0).
bool RowDiameterQuantities(cRelazione& r, int slot, int steel, const cConsuntivo& q, bool first) {
  r.Cells.clear();
  // The share of the total row is a fixed text, not computed from the rows, whose rounded
  // percentages may add up to slightly more or less.
  if (slot < 0) {
    r.Cells = {"Tot", "", Q(q.beamBars), Q(q.beamStirrups), Q(q.columnBars), Q(q.columnStirrups), Q(q.raftBars),
               Q(q.raftMeshes), Q(q.totalSteel), "100.0 %"};
    return true;
  }
  const int k = q.diameters[static_cast<size_t>(slot)];
  // steel is not checked here; TableQuantities and the plain-text writer both keep it below the
  // table's capacity.
  const BarTypeRecord* type = &BarTypeTable[steel];
  double sums[kQuantityClassCount] = {};
  double all = 0;
  for (int c = 0; c < kQuantityClassCount; ++c) {
    // Each level can use a different steel for the same class, so a length counts only where the
    // level's steel is this very record. If the beam bars are of type 1 at level 0 and of type 2
    // at level 1, each length goes to its own row. Comparing addresses also keeps apart two types
    // that share a name.
    for (int l = 0; l < static_cast<int>(q.levels.size()); ++l)
      if (&SteelOf(c, l) == type) sums[c] += q.levels[static_cast<size_t>(l)].Length(c, k);
    all += sums[c];
  }
  if (all == 0) return false;
  const double w = cConsuntivo::WeightPerCm(k);
  r.Cells = {first ? DiameterSign + FormatC("%d", 2 * k) : "", SteelName(*type)};
  // One cell per class is enough here, because the steel is already named in the second column.
  for (double s : sums) r.Cells.push_back(s != 0 ? Q(s * w) : kNone);
  r.Cells.push_back(Q(all * w));
  // Share of the whole steel weight: 2 qt out of 8 gives "25.0 %". Without any steel weight the
  // cell stays empty instead of dividing by zero.
  r.Cells.push_back(q.totalSteel > 0 ? ReportFixed(all * w / q.totalSteel * 100, 8, 1) + " %" : "");
  return true;
}

// q must already be computed. r.Cells carries one row at a time: a row function fills it and
// WriteTableRow prints it, so a row must be written before the next one is built.
void TableQuantities(cRelazione& r, const cConsuntivo& q, bool global, bool perLevel, bool perDiameter) {
  // With no levels this is -1: the level loops do not run and the total row stands alone.
  const int top = static_cast<int>(q.levels.size()) - 1;
  if (global) {
    BeginReportTable(r, "Consuntivo delle quantità globali",
                     {{"<53|>84  |>21|>148      |>63|>158        |>158   |>158   |>137        ",
                       "   |Solai|   |Casseformi|Cls|Ferri lunghi| Staffe|   Reti|Ferro totale"},
                      {"<53|>84  |>21|<70   |>78|>63|>96     |>62|>96|>62|>96|>62|>84|>53 ",
                       "Liv|   mq|   |      | mq| mc|        | qt|   | qt|   | qt| qt| f/c"}},
                     8);
    // Levels run from the highest down to 0, and within each the kinds follow as beams, rafts,
    // columns.
    for (int l = top; l >= 0; --l)
      for (int kind = 0; kind < 3; ++kind)
        if (RowGlobalQuantities(r, l, q, kind)) r.WriteTableRow();
    if (RowGlobalQuantities(r, 0, q, 3)) r.WriteTableRow();
  }
  if (perLevel) {
    BeginReportTable(
        r, "Consuntivo di dettaglio dell'armatura ai livelli",
        {{"<42|<48|>154        |>154        |>154           |>154           |>140         |>154       ",
          "   |d  |Lunghi travi|Staffe travi|Lunghi pilastri|Staffe pilastri|Lunghi platee|Reti platee"},
         {"<42|<48|>92   |>62  |>92   |>62  |>92     |>62   |>92     |>62   |>92      |>48|>92    |>62",
          "Liv|   |      |   qt|      |   qt|        |    qt|        |    qt|         | qt|       | qt"}},
        8);
    for (int l = top; l >= 0; --l) {
      // Cleared only after a row is written, so the level number lands on the first diameter
      // really present, not on slot 0.
      bool first = true;
      for (int slot = 0; slot < q.diameterCount; ++slot)
        if (RowLevelQuantities(r, l, slot, q, first)) {
          r.WriteTableRow();
          first = false;
        }
    }
    if (RowLevelQuantities(r, -1, 0, q, false)) r.WriteTableRow();
  }
  if (perDiameter) {
    BeginReportTable(
        r, "Consuntivo di dettaglio delle barre per diametri",
        {{"<158    |>105      |>105      |>105      |>105      |>105      |>105     |>168                ",
          "Barre   |Lunghi trv|Staffe trv|Lunghi pil|Staffe pil|Lunghi plt| Reti plt|Quantitativi totali"},
         {"<53|<105|>105      |>105      |>105      |>105      |>105      |>105     |>74      |>94      ",
          "   |    |        qt|        qt|        qt|        qt|        qt|       qt|       qt|   % tot."}},
        8);
    // Bounded by the capacity as well, because RowDiameterQuantities indexes BarTypeTable without
    // a check.
    const int steels = std::min<int>(Dimensions.na, BarTypeTable.Capacity());
    for (int slot = 0; slot < q.diameterCount; ++slot) {
      // Here the label shown once is the diameter; the further steels of the same diameter leave
      // it blank.
      bool first = true;
      for (int s = 0; s < steels; ++s)
        if (RowDiameterQuantities(r, slot, s, q, first)) {
          r.WriteTableRow();
          first = false;
        }
    }
    if (RowDiameterQuantities(r, -1, 0, q, false)) r.WriteTableRow();
  }
}

// The three tables, written, and counting their progress step, only when
// some bar is designed; each run measures the building afresh.
class QuantityTables : public ReportTable {
 public:
  QuantityTables() : ReportTable("TableQuantities") {}
  // Must apply the same tests as Write, or the announced step would not match the work done. It
  // needs a full measurement of its own to learn whether any bar is designed.
  int DriverSteps(const ReportTableArgs& a) const override {
    if (!a.global && !a.perLevel && !a.perDiameter) return 0;
    cConsuntivo q;
    return q.ComputeQuantities() ? 1 : 0;
  }
  void Write(cRelazione& r, const ReportTableArgs& a) override {
    if (!a.global && !a.perLevel && !a.perDiameter) return;
    cConsuntivo q;
    if (!q.ComputeQuantities()) return;
    // The warning comes before the tables and does not suppress them: the quantities of the
    // outdated design are still printed.
    if (QuantitiesStale()) {
      // The bars measured belong to a design the data have since outdated.
      r.Cells = {Utf8ToCp1252(kStaleQuantities)};
      r.SetParagraphStyle(0, lsSingleSpace, r.BaseFontSize(), true, false);
      r.WriteTextLines();
    }
    TableQuantities(r, q, a.global, a.perLevel, a.perDiameter);
  }
};

QuantityTables quantityTables;

// Each entry gives a column heading, its meaning and, where there is one, the unit. The last entry
// has no heading of its own: it explains the steel to concrete ratio, the "f/c" column.
ReportLegend globalLegend("LegendGlobalQuantities", [](cRelazione& r) {
  WriteLegendRows(r, "Consuntivo delle quantità globali",
                  {{"Liv", "Indice del livello"},
                   {"Solai", "Superficie dei solai al livello", "mq"},
                   {"Casseformi", "Superficie delle casseformi per travi e pilastri", "mq"},
                   {"Cls", "Volume del calcestruzzo per travi e pilastri", "mc"},
                   {"Ferri lunghi", "Tipo e quantità dei ferri lunghi in travi e pilastri", "qt"},
                   {"Staffe", "Tipo e quantità delle staffe in travi e pilastri", "qt"},
                   {"Reti", "Tipo e quantità delle reti nelle platee", "qt"},
                   {"Ferro totale", "Quantità totale del ferro in travi e pilastri", "qt"},
                   {"", "Rapporto Ferro/Calcestruzzo in travi e pilastri", "qt/mc"}});
});

// "Diam." explains the column headed "d" in the table.
ReportLegend levelLegend("LegendLevelQuantities", [](cRelazione& r) {
  WriteLegendRows(r, "Consuntivo di dettaglio dell'armatura ai livelli",
                  {{"Liv", "Indice del livello"},
                   {"Diam.", "Diametro di ferro a cui si riferiscono le quantità della riga"},
                   {"Lunghi travi", "Tipo e quantità utilizzata nei ferri lunghi delle travi", "qt"},
                   {"Staffe travi", "Tipo e quantità utilizzata nelle staffe delle travi", "qt"},
                   {"Lunghi pilastri", "Tipo e quantità utilizzata nei ferri lunghi dei pilastri", "qt"},
                   {"Staffe pilastri", "Tipo e quantità utilizzata nelle staffe dei pilastri", "qt"},
                   {"Lunghi platee", "Tipo e quantità utilizzata nei ferri lunghi delle platee", "qt"},
                   {"Reti platee", "Tipo e quantità utilizzata nelle reti delle platee", "qt"}});
});

// The entry without a heading explains the "% tot." column, the second one under "Quantitativi
// totali".
ReportLegend diameterLegend("LegendDiameterQuantities", [](cRelazione& r) {
  WriteLegendRows(r, "Consuntivo di dettaglio delle barre per diametri",
                  {{"Barre", "Diametro e tipo di ferro delle barre"},
                   {"Lunghi trv", "Quantità globale utilizzata nei ferri lunghi delle travi", "qt"},
                   {"Staffe trv", "Quantità globale utilizzata nelle staffe delle travi", "qt"},
                   {"Lunghi pil", "Quantità globale utilizzata nei ferri lunghi dei pilastri", "qt"},
                   {"Staffe pil", "Quantità globale utilizzata nelle staffe dei pilastri", "qt"},
                   {"Lunghi plt", "Quantità globale utilizzata nei ferri lunghi delle platee", "qt"},
                   {"Reti plt", "Quantità globale utilizzata nelle reti delle platee", "qt"},
                   {"Quantitativi totali", "Quantità totale del tipo di barra utilizzata nella struttura", "qt"},
                   {"", "Percentuale in peso rispetto alla quantità complessiva delle armature", "qt"}});
});

}  // namespace quantities_chapter
