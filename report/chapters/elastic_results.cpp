// The global results of the elastic analysis in "Risultati globali di
// analisi": storey masses (equivalent static or modal analysis), the modes
// with their periods, participating masses and spectral accelerations, the
// inter-storey stiffness and torsion data, the loads at the column bases per
// action and the total loads on the beams per action and level.
//
// The two load tables print three elements to a line: each row operation
// adds one group of six cells and the table writes every third group.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/frame/elements.h"
#include "analysis/seismic/modal_combination.h"
#include "analysis/seismic/seismic_action.h"
#include "analysis/seismic/seismic_hazard.h"
#include "model/fields.h"
#include "analysis/seismic/storey_torsion.h"
#include "model/frame_ops.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace elastic_results {

// Scales by 0.001 and prints two decimals: 12500 mm reads 12.50 m. The mass rows also pass weights
// and shears through it, where the same factor turns kg into the t the legends name.
std::string M(double mm) { return ReportFixed(mm * 0.001, 8, 2); }

// Bounded by the table's capacity but not at 0; a count of 0 or less makes the loops that use it
// run zero times.
int Levels() { return std::min<int>(Dimensions.nl, LevelTable.Capacity()); }

// ---- storey masses ------------------------------------------------------------

bool RowStaticMasses(cRelazione& r, int level) {
  // The index is not checked here; WriteLevelsTopDown supplies levels from 1 to Levels() - 1. The
  // eight cells match the eight columns of the second header layout of staticMasses.
  const LevelRecord& l = LevelTable[level];
  r.Cells = {std::to_string(level),       M(l.quota),
             M(l.storeyWeight),           M(l.storeyShear[0]),
             M(l.massCentreXMm),          M(l.massCentreYMm),
             M(l.cumulativeMassCentreXMm), M(l.cumulativeMassCentreYMm)};
  return true;
}

// The static row without the storey shear and the centre of the cumulative masses, so five cells
// for the five columns of dynamicMasses.
bool RowDynamicMasses(cRelazione& r, int level) {
  const LevelRecord& l = LevelTable[level];
  r.Cells = {std::to_string(level), M(l.quota), M(l.storeyWeight), M(l.massCentreXMm), M(l.massCentreYMm)};
  return true;
}

// Takes the row operation as a parameter, so both mass tables share one order. A row operation
// fills r.Cells and returns whether the row is to be written.
template <class Row>
void WriteLevelsTopDown(cRelazione& r, Row row) {
  // Highest level first, and level 0 is left out: with four levels the rows are 3, 2, 1.
  for (int level = Levels() - 1; level >= 1; --level)
    if (row(r, level)) r.WriteTableRow();
}

// ---- modes ----------------------------------------------------------------------

int SeismicRecordCount() {
  // Takes the smaller of the declared count and the stored records, so that RowModalResults can
  // index without a check; a negative count becomes 0.
  return std::max(0, std::min<int>(Dimensions.seismicCases, static_cast<int>(LoadSlotTables.seismicCases.size())));
}

// One row per seismic case: its label, three periods, mass percentages, shape text and six
// spectral accelerations, 16 cells for the 16 columns of the table's second header layout.
bool RowModalResults(cRelazione& r, int i) {
  const SeismicCaseRecord& c = LoadSlotTables.seismicCases[static_cast<size_t>(i)];
  const int n = Dimensions.nlod;
  std::string label = std::to_string(i + 1);
  // Cases in the slots before nlod + 4 get a text label instead of their number. With nlod = 5,
  // slots 5, 6 and 7 read cx, cy and cz and slot 8 stays blank, while a record in slot 9 or later
  // keeps its one-based position in the list, not its slot number.
  if (c.slot < n + 4) {
    const int k = c.slot - n;
    label = k == 0 ? "cx" : k == 1 ? "cy" : k == 2 ? "cz" : "";
  }
  const ProjectParametersRecord& p = ProjectParameters;
  const auto pct = [](double fraction) { return ReportFixed(fraction * 100.0, 8, 3); };
  const auto g = [](double a) { return ReportFixed(a, 8, 3); };
  // Behaviour factors of limit state 4, the ultimate seismic one. Its spectra are scaled by the
  // reciprocal, so a factor of 1.5 gives 0.667; a factor of 0 gives a scale of 0 in the cells
  // below instead of a division by zero.
  const double qh = GetHorizontalBehaviourFactor(4), qv = GetVerticalBehaviourFactor(4);
  // The period index follows the limit state: period[0] goes with 4, period[1] with 5, period[2]
  // with 6. For 5 and 6 the scale comes from spectrumFactors in hundredths, horizontal at the even
  // index and vertical right after it, so 100 means 1.0. A direction outside 0 to 7 leaves the
  // shape cell blank.
  r.Cells = {label,
             ReportFixed(c.period[0], 8, 4),
             ReportFixed(c.period[1], 8, 4),
             ReportFixed(c.period[2], 8, 4),
             pct(c.effectiveMass[0]),
             pct(c.effectiveMass[1]),
             pct(c.effectiveMass[2]),
             pct(c.modal),
             pct(c.modalVertical),
             c.direction >= 0 && c.direction <= 7 ? LoadResString(10300 + c.direction) : "",
             g(ComputeHorizontalSpectrum(4, qh != 0.0 ? 1.0 / qh : 0.0, c.period[0])),
             g(ComputeVerticalSpectrum(4, qv != 0.0 ? 1.0 / qv : 0.0, c.period[0])),
             g(ComputeHorizontalSpectrum(5, p.spectrumFactors[2 * SeismicSLD] * 0.01, c.period[1])),
             g(ComputeVerticalSpectrum(5, p.spectrumFactors[2 * SeismicSLD + 1] * 0.01, c.period[1])),
             g(ComputeHorizontalSpectrum(6, p.spectrumFactors[2 * SeismicSLO] * 0.01, c.period[2])),
             g(ComputeVerticalSpectrum(6, p.spectrumFactors[2 * SeismicSLO + 1] * 0.01, c.period[2]))};
  return true;
}

// ---- inter-storey stiffness -------------------------------------------------------

bool RowStoreyStiffness(cRelazione& r, int j) {
  // Here j counts storey groups, not levels: group j is merely stored in the level record of the
  // same index, and the levels it spans are its upper and lower.
  const StoreyGroupRecord s = ReadStoreyGroup(LevelTable[j]);
  const auto f = [](double v, int decimals) { return ReportFixed(v, 8, decimals); };
  // The factors bring the stored values to the units of the legend: kg to t, cm to m, radians to
  // degrees, kg/cm to t/cm. For the torsional stiffness 1e-8 is 1e-5 (kg cm to tm) times 1e-3
  // (thousands), so 2.5e10 prints 250.00. A zero gyration prints "--" because the ratio r/ls has
  // no value then.
  r.Cells = {std::to_string(s.upper) + " - " + std::to_string(s.lower),
             f(s.weight * 0.001, 2),
             f(s.massCentre[0] * 0.01, 2),
             f(s.massCentre[1] * 0.01, 2),
             f(s.angle * 180.0 / M_PI, 2),
             f(s.stiffnessCentre[0] * 0.01, 2),
             f(s.stiffnessCentre[1] * 0.01, 2),
             f(s.principal[0] * 0.001, 2),
             f(s.principal[1] * 0.001, 2),
             f(s.torsional * 1e-8, 2),
             f(s.radius, 1),
             f(s.gyration, 1),
             s.gyration != 0.0 ? f(s.radius / s.gyration, 2) : "--",
             f(s.driftIndex, 4)};
  return true;
}

// Groups are stored without gaps from record 0, and the first one whose upper level is not
// positive ends the list: upper levels 1, 3, 4, 0 give a count of 3.
int StoreyGroupCount() {
  // The bound on Levels() is tested first, so that the scan cannot read past the table when every
  // record holds a group.
  int count = 0;
  while (count < Levels() && ReadStoreyGroup(LevelTable[count]).upper > 0) ++count;
  return count;
}

// ---- loads per action, three elements to a line -----------------------------

int ColumnLines() { return std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())); }

// Base forces of column line c in slot s: F (kg), Mx, My (kg cm); the
// seismic slot combines the seismic cases.
void BaseForces(int c, int s, double out[3]) {
  // One row per slot, holding three values per column line one after the other: F, Mx, My.
  const auto& forces = LoadSlotTables.columnBaseForces;
  out[0] = out[1] = out[2] = 0.0;
  const auto at = [&](int slot, int k) {
    if (slot < 0 || slot >= static_cast<int>(forces.size())) return 0.0;
    const std::vector<double>& row = forces[static_cast<size_t>(slot)];
    const size_t index = static_cast<size_t>(c) * 3 + static_cast<size_t>(k);
    return index < row.size() ? row[index] : 0.0;
  };
  // Any slot other than nlod is a plain action, and its forces are copied as stored.
  if (s != Dimensions.nlod) {
    for (int k = 0; k < 3; ++k) out[k] = at(s, k);
    return;
  }
  // At least nlc entries, even when fewer slots are stored; those without forces stay 0 in the
  // buffer handed to the combination.
  const int slots = std::max<int>(Dimensions.nlc, static_cast<int>(forces.size()));
  std::vector<int32_t> values(static_cast<size_t>(slots), 0);
  for (int k = 0; k < 3; ++k) {
    // The combination works on 32-bit integers, so the fraction is dropped before combining:
    // 1234.9 kg enters as 1234.
    for (int slot = 0; slot < slots; ++slot) values[static_cast<size_t>(slot)] = TruncateToInt(at(slot, k));
    // Each component is combined on its own over the slots, so the three results need not belong
    // to one and the same instant or mode.
    out[k] = CombineModalResponse(0, values.data());
  }
}

// Appends its group to r.Cells rather than replacing them, since three groups share a line; the
// sixth cell is the blank gap between groups. Moments go from kg cm to tm: 250000 prints 2.50.
bool RowFoundationLoads(cRelazione& r, int c, int s) {
  double f[3];
  BaseForces(c, s, f);
  r.Cells.insert(r.Cells.end(), {ColumnLineName(c), std::to_string(ColumnLineTable[c].lf), ReportFixed(f[0] * 0.001, 8, 2),
                                 ReportFixed(f[1] * 0.00001, 8, 2), ReportFixed(f[2] * 0.00001, 8, 2), ""});
  return true;
}

// The smallest of the three counts, so that an index below it is valid both in the definitions and
// in each level's span records. A negative count becomes 0.
int Spans() {
  return std::max(0, std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                               LevelSpanTable.RowCapacity()}));
}

// Adds one group for span s at a level, or returns false with r.Cells untouched when the span has
// nothing to show there. At the foundation level the load comes from the input data, above it from
// the analysis results.
bool RowBeamLoads(cRelazione& r, int condition, int level, int s) {
  if (level < 0 || level >= LevelSpanTable.Levels()) return false;
  const SpanDefinition& d = SpanDefinitionTable[s];
  const SpanRecord& own = LevelSpanTable.At(level, s);
  // A split span names two other spans as its halves, by one-based number; 0 means no half.
  const bool split = d.half1 != 0 && d.half2 != 0;
  // A split span shows its own end column lines at its foundation level or where its own record
  // has a positive pan; otherwise the ends are those of the beam line of the half chosen below.
  const bool ownEnds = split && (d.lf == level || own.pan > 0);
  int index = s;
  if (split) {
    if (d.half1 < 1 || d.half1 > Spans() || d.half2 < 1 || d.half2 > Spans()) return false;
    // The record is read from the first half if that has members at this level, else from the
    // second. With half1 = 12 the index is 11.
    index = LevelSpanTable.At(level, d.half1 - 1).memberCount >= 1 ? d.half1 - 1 : d.half2 - 1;
  }
  const SpanRecord& rec = LevelSpanTable.At(level, index);
  // A member count of 0 means there is no beam of its own at this index and level, so no group is
  // added.
  if (rec.memberCount == 0) return false;
  int i = -1, j = -1;
  if (ownEnds) {
    // Brought to zero base, because the label below adds 1 to both ends whichever branch set them.
    i = d.i - 1;
    j = d.j - 1;
  } else {
    GetBeamLineEndColumnLines(index, rec.memberCount, i, j);
  }
  double length = 0.0, load = 0.0, torque = 0.0;
  // At the foundation level only the permanent condition 0 and the span's variable condition carry
  // load; the others print 0, and so does the torque. The one-based idv is compared after
  // subtracting 1: idv = 3 matches condition 2.
  if (d.lf == level) {
    length = d.luce;
    if (condition == 0)
      load = rec.fp + FoundationSlabLoad(rec, 0);
    else if (condition == rec.idv - 1)
      load = rec.fv + FoundationSlabLoad(rec, 1);
  } else {
    // Above the foundation the results are looked up by element number; an element without a
    // stored result gives no group. The index must be checked before the load and torque are read.
    const int element = SpanElementIndex(rec);
    const auto& results = condition >= 0 && condition < kResultSlots ? BeamResults[condition] : BeamResults[0];
    if (element < 0 || element >= static_cast<int>(results.size())) return false;
    load = results[static_cast<size_t>(element)].load;
    torque = results[static_cast<size_t>(element)].torqueLoad;
    // The distribution length of the element while the frame model is in
    // memory; the span's length after the project was reopened.
    length = Telaio3d && Telaio3d->beams && element < Telaio3d->beamCount ? Telaio3d->beams[element].Lf : d.luce;
  }
  // The label keeps the number of the requested span s, even when the load was read from one of
  // its halves.
  r.Cells.insert(r.Cells.end(), {std::to_string(s + 1), std::to_string(i + 1) + "-" + std::to_string(j + 1),
                                 ReportFixed(length, 6, 0), ReportFixed(load, 6, 0), ReportFixed(torque, 6, 0), ""});
  return true;
}

// ---- the tables -------------------------------------------------------------------

const auto kAlways = [](const ReportTableArgs&) { return true; };

// The widths of the upper header line are sums of those below it, 202 = 80 + 122 and 142 = 68 +
// 74, so the group titles sit over their columns; a changed width must be changed in both lines.
GatedReportTable staticMasses("TableStaticMasses", kAlways, [](cRelazione& r, const ReportTableArgs&) {
  BeginReportTable(r, "Masse di piano per analisi sismica statica",
                   {{"<42|>60|>202                   |>142     |>142        ",
                     "   |   |Valori sismici di piano| C. Masse|C. Tagliante"},
                    {"<42|>60|>80 |>122              |>68 |>74 |>68  |>74   ",
                     "Liv| Qp|  Ws|                Ts| CmX| CmY|  CtX|   CtY"}},
                   6);
  WriteLevelsTopDown(r, RowStaticMasses);
});

// Same pairing of header lines as in staticMasses: the 142 over the mass centre is 68 + 74.
GatedReportTable dynamicMasses("TableDynamicMasses", kAlways, [](cRelazione& r, const ReportTableArgs&) {
  BeginReportTable(r, "Masse di piano per analisi sismica dinamica",
                   {{"<42|>60|>120         |>142     ", "   |   |Massa sismica| C. Masse"},
                    {"<42|>60|>120         |>68 |>74 ", "Liv| Qp|           Ws| CmX| CmY"}},
                   6);
  WriteLevelsTopDown(r, RowDynamicMasses);
});

// The group titles again span the columns below: 280 = 60 + 4 * 55 for the masses and 125 = 65 +
// 60 for each pair of accelerations. The first two differ singly but agree in sum, 50 + 200 = 40 +
// 3 * 70.
GatedReportTable modalResults("TableModalResults", kAlways, [](cRelazione& r, const ReportTableArgs&) {
  BeginReportTable(
      r, "Risultati dell'analisi spettrale",
      {{"<50 |>200            |>280                   |^85  |>125           |>125           |>125           ",
        "Modo|Periodo del modo|Partecipazione di massa|Forma|A.spettrale slu|A.spettrale sld|A.spettrale slo"},
       {"<40 |>70  |>70  |>70 |>60 |>55 |>55 |>55|>55 |^85  |>65     |>60   |>65     |>60   |>65     |>60   ",
        "    | Tslu| Tsld|Tslo|  mx|  my|  mz|mch| mcv|     |     aso|   asv|     aso|   asv|     aso|   asv"}},
      6);
  for (int i = 0; i < SeismicRecordCount(); ++i)
    if (RowModalResults(r, i)) r.WriteTableRow();
});

GatedReportTable storeyStiffness("TableStoreyStiffness", kAlways, [](cRelazione& r, const ReportTableArgs&) {
  BeginReportTable(r, "Rigidezze di interpiano",
                   {{"<60|>70 |>70|>60|>80  |>70|>60|>100|>90|>100|>80|>60|>60 |>60 ",
                     "Liv|Mtot| Xm| Ym|dirK1| Xr| Yr|  K1| K2|  Kt|  r| ls|r/ls|teta"}},
                   8);
  // Counted once before the loop, since each count reads the groups from the first one again.
  const int count = StoreyGroupCount();
  for (int j = 0; j < count; ++j)
    if (RowStoreyStiffness(r, j)) r.WriteTableRow();
});

GatedReportTable foundationLoads("TableFoundationLoads", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
  // The action name comes in Windows-1252 and is converted before it joins the UTF-8 title.
  BeginReportTable(r, "Scarichi in fondazione per azione " + Cp1252ToUtf8(ReportActionName(a.slot)),
                   {{"<60|>20|>70|>60|>60|<70|<60|>20|>70|>60|>60|<70|<60|>20|>70|>60|>60|<20",
                     "Mon| lf|  F| Mx| My|   |Mon| lf|  F| Mx| My|   |Mon| lf|  F| Mx| My|   "}},
                   8);
  // The seismic slot makes every row combine the modal cases, so a correlation matrix that is
  // still empty is built before the first row. Other slots do not need it.
  if (a.slot == Dimensions.nlod && LoadSlotTables.modalCorrelation.empty()) BuildModalCorrelationMatrix();
  // Six cells make a group, the same number that RowFoundationLoads appends; the header repeats
  // the six columns three times. GroupAdded may be called only after a row operation has really
  // added its group.
  GroupedRows line(r, 6);
  for (int c = 0; c < ColumnLines(); ++c)
    if (RowFoundationLoads(r, c, a.slot)) line.GroupAdded();
});

// The slot indexes LoadConditionTable directly for the title, so it must be a valid load condition
// here, unlike in foundationLoads, which also takes the seismic slot.
GatedReportTable beamLoads("TableBeamLoads", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(r,
                   "Carichi totali sulle travi per azione " +
                       Cp1252ToUtf8(LoadConditionName(LoadConditionTable[a.slot])) + " al liv. " +
                       std::to_string(a.level),
                   {{"<60|^70|>50 |>55|>55|<60|<60|^70|>50 |>55|>55|<60|<60|^70|>50 |>55|>55|>5",
                     "Trv|i-j|luce| fs| mt|   |Trv|i-j|luce| fs| mt|   |Trv|i-j|luce| fs| mt| "}},
                   8);
  // Skipped spans leave no hole: the next span that has a beam takes the following place on the
  // line.
  GroupedRows line(r, 6);
  for (int s = 0; s < Spans(); ++s)
    if (RowBeamLoads(r, a.slot, a.level, s)) line.GroupAdded();
});

// ---- legends ------------------------------------------------------------------

ReportLegend staticMassLegend("LegendStaticMasses", [](cRelazione& r) {
  // A third text in an entry is the unit. It must agree with the scaling done in RowStaticMasses.
  WriteLegendRows(r, "Masse sismiche di piano",
                  {{"Liv", "Indice del livello"},
                   {"Qp", "Quota rispetto allo spiccato delle fondazioni", "m"},
                   {"Ws", "Massa sismica", "t"},
                   {"Ts", "Tagliante sismico", "t"},
                   {"CmX CmY", "Coordinate del baricentro delle masse", "m"},
                   {"CtX CtY", "Coordinate del baricentro del tagliante", "m"}});
});

ReportLegend dynamicMassLegend("LegendDynamicMasses", [](cRelazione& r) {
  // Shares its title with the static legend but omits the shear and its centre, which the dynamic
  // table does not print.
  WriteLegendRows(r, "Masse sismiche di piano",
                  {{"Liv", "Indice del livello"},
                   {"Qp", "Quota rispetto allo spiccato delle fondazioni", "m"},
                   {"Ws", "Massa sismica", "t"},
                   {"CmX CmY", "Coordinate del baricentro delle masse", "m"}});
});

ReportLegend modalLegend("LegendModalResults", [](cRelazione& r) {
  // The periods are printed as stored, while the mass shares are fractions multiplied by 100 in
  // RowModalResults.
  WriteLegendRows(r, "Risultati dell'analisi spettrale",
                  {{"Modo", "Indice del modo"},
                   {"Tslu", "Periodo per stato limite ultimo", "sec"},
                   {"Tsld", "Periodo per stato limite di danno", "sec"},
                   {"Tslo", "Periodo per stato limite di operatività", "sec"},
                   {"mx", "Percentuale di massa eccitata dal modo in dir. X"},
                   {"my", "Percentuale di massa eccitata dal modo in dir. Y"},
                   {"mz", "Percentuale di massa eccitata dal modo in dir. Z"},
                   {"mch", "Percentuale di massa eccitata cumulata per sisma orizzontale"},
                   {"mcv", "Percentuale di massa eccitata cumulata per sisma verticale"},
                   {"Forma", "Forma prevalente degli spostamenti"},
                   {"aso asv", "Accelerazione spettrale orizzontale e verticale", "g"}});
});

ReportLegend stiffnessLegend("LegendStoreyStiffness", [](cRelazione& r) {
  // The limits 0.8 and 0.1 are only explained here; RowStoreyStiffness prints both values without
  // comparing them.
  WriteLegendRows(
      r, "Rigidezze di interpiano",
      {{"Liv", "Livello di base e di testa dell'interpiano"},
       {"Mtot", "Massa totale", "t"},
       {"Xm, Ym", "Coordinate x, y del baricentro delle masse", "m"},
       {"dirK1", "Direzione principale di rigidezza (angolo antiorario rispetto ad x)", "°"},
       {"Xr, Yr", "Coordinate x, y del baricentro delle rigidezze", "m"},
       {"K1", "Rigidezza traslazionale principale", "t/cm"},
       {"K2", "Rigidezza traslazionale secondaria", "t/cm"},
       {"Kt", "Rigidezza torsionale", "tm/1000"},
       {"r", "Rapporto rigidezza torsionale e traslazionale media (radice q.)", "cm"},
       {"ls", "Dimensione efficace in pianta", "cm"},
       {"r/ls", "Rapporto r/ls (interpiano rigido torsionalmente se r/ls>0.8)"},
       {"teta", "Parametro di sensibilità a non linearità geometriche (trascurabili se teta<0.1)"}});
});

ReportLegend foundationLoadLegend("LegendFoundationLoads", [](cRelazione& r) {
  // The units rest on the factors 0.001 and 0.00001 in RowFoundationLoads.
  WriteLegendRows(r, "Scarichi in fondazione per singole azioni",
                  {{"Mon", "Indice del montante"},
                   {"lf", "Livello di fondazione del montante"},
                   {"F", "Forza verticale", "t"},
                   {"Mx", "Momento dir. X", "tm"},
                   {"My", "Momento dir. Y", "tm"}});
});

ReportLegend beamLoadLegend("LegendBeamLoads", [](cRelazione& r) {
  // Load and torque are printed unscaled and without decimals, so these are the units in which
  // they are stored.
  WriteLegendRows(r, "Carichi totali sulle travi per singole azioni",
                  {{"Trv", "Indice della trave"},
                   {"i-j", "Indici dei montanti di incidenza"},
                   {"luce", "Luce di distribuzione del carico"},
                   {"fs", "Forza verticale ripartita", "kg/m"},
                   {"mt", "Momento torcente ripartito", "kgm/m"}});
});

}  // namespace elastic_results
