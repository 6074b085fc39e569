// The settings of the elastic analysis at the head of "Risultati globali di
// analisi": the analysis parameters, the capacity-design parameters, the
// seismic hazard of the site and the parameters of the eight design spectra.
// The texts chosen by a stored code take the entry of their list; a code
// outside the list gives an empty text.
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/records/project.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace analysis_parameters {

// The literals of this file are UTF-8, while the cells of the lists are written in code page 1252.
std::string W(const char* utf8) { return Utf8ToCp1252(utf8); }

// The chosen name comes back already converted, ready to be passed to ListWriter::Add as a value.
std::string Named(const std::vector<std::string>& list, int code) { return W(NameByCode(list, code).c_str()); }

// A whole percentage; a stored share in thousandths rounds to one.
std::string Percent(int whole) { return ReportFixed(whole, 5, 1) + "%"; }
// Adding 5 before the integer division rounds a half upwards: 854 gives 85 and 855 gives 86. This
// holds for shares that are not negative.
int WholePercent(int thousandths) { return (thousandths + 5) / 10; }

// A label/value list: section title, the pairs, a blank last pair.
class ListWriter {
 public:
  // Clears the heading and column setup that an earlier table may have left in the report, then
  // opens a section with two columns of widths 600 and 400. Cells are cleared last, so that the
  // list starts empty.
  ListWriter(cRelazione& r, const char* title) : r_(r) {
    r.HeaderLines.clear();
    r.ColumnSpecs.clear();
    r.WriteSectionTitle(W(title));
    r.SetTableColumns("<600|<400");
    r.Cells.clear();
  }
  // The label is converted here but the value is not: a value with accented letters or a degree
  // sign must already be in code page 1252. Pairs collect in r.Cells until Finish, and nothing
  // else may use the cells in between.
  void Add(const char* label, const std::string& value) {
    r_.Cells.push_back(W(label));
    r_.Cells.push_back(value);
  }
  // Has to be called once after the last Add. No row is written before it, and the destructor does
  // not do it.
  void Finish() {
    r_.Cells.push_back("");
    r_.Cells.push_back("");
    r_.WriteCellRows();
  }

 private:
  cRelazione& r_;
};

std::string Eccentricity() { return std::to_string(ProjectParameters.extraEccentricity) + " cm"; }

void WriteAnalysisParameters(cRelazione& r) {
  const ProjectParametersRecord& p = ProjectParameters;
  // Factors are stored as whole hundredths, so 125 prints as 1.25. The second argument is passed
  // on to ReportFixed unchanged.
  const auto h = [](int v, int precision) { return ReportFixed(v * 0.01, precision, 2); };
  ListWriter list(r, "Parametri di analisi");
  // Zone 0 skips everything about earthquakes; the list then holds just the compressibility and
  // the load reductions at the end.
  if (p.seismicZone != 0) {
    // The coordinates are shown when the design code is 0 and the site was given by coordinates;
    // in the remaining cases the zone is shown by name.
    if (p.designCode != 0 || p.siteFromCoordinates == 0)
      list.Add("  -zona sismica: ", Named({"nessuna", "I", "II", "III", "IV"}, p.seismicZone));
    else
      list.Add("  -coordinate geografiche del sito: ",
               FormatC("latitudine:%.3f\xB0  longitudine:%.3f\xB0", p.latitude * 0.001, p.longitude * 0.001));
    // A design code other than 0 describes the action by four coefficients, while code 0 describes
    // it by building class, soil, regularity and structure type.
    if (p.designCode != 0) {
      list.Add("  -coefficiente di intensità sismica: ", h(p.seismicCoefficient96, 8));
      list.Add("  -coefficiente di fondazione: ", h(p.foundationCoefficient96, 8));
      list.Add("  -coefficiente di struttura: ", h(p.structureCoefficient96, 8));
      list.Add("  -coefficiente di protezione sismica: ", h(p.protectionCoefficient, 8));
      list.Add("  -eccentricità sismica accidentale: ", Eccentricity());
    } else {
      // One list serves both regularity lines, in height and in plan.
      const std::vector<std::string> regularity = {"Regolare", "Non Regolare"};
      list.Add("  -tipo di costruzione: ",
               Named({"1 provvisorio", "2 ordinario", "3 grande opera"}, p.constructionType));
      list.Add("  -classe d'uso: ", Named({"I agricola", "II normale", "III importante", "IV strategica"}, p.useClass));
      list.Add("  -classe di duttilità: ", Named({"alta", "bassa"}, p.ductilityClass));
      list.Add("  -categoria stratigrafica suolo: ", Named({"A", "B", "C", "D", "E"}, p.soilCategory));
      // Three neighbouring codes share a category, so 3, 4 and 5 all give 1 after the division.
      // Negative codes are caught first because -1 / 3 truncates to 0 and would otherwise read as
      // the first category.
      list.Add("  -categoria topografica suolo: ",
               p.topographyCategory < 0 ? "" : Named({"T1", "T2", "T3", "T4"}, p.topographyCategory / 3));
      list.Add("  -regolarità in altezza: ", Named(regularity, p.heightRegularity));
      list.Add("  -regolarità in pianta: ", Named(regularity, p.planRegularity));
      list.Add("  -tipologia edificio: ",
               Named({"A telaio", "A pareti accoppiate", "A pareti non accoppiate", "Mista equivalente a telaio",
                      "Mista equivalente a pareti accoppiate", "Mista equivalente a pareti non accoppiate",
                      "Deformabile torsionalmente", "A pendolo inverso"},
                     p.structureType));
      // These four factors are hundredths like the others, printed with a smaller second argument
      // than the loads and coefficients.
      list.Add("  -fattore di regolarità strutturale in altezza: ", h(p.kr, 6));
      list.Add("  -fattore riduttivo per presenza pareti: ", h(p.kw, 6));
      list.Add("  -fattore amplificativo della sovraresistenza: ", h(p.ka, 6));
      list.Add("  -rapporto di sovraresistenza: ", h(p.overstrengthRatio, 6));
    }
    // The modal settings apply to the dynamic analysis; the static one prints a single line with
    // its type.
    if (p.analysisKind != 0) {
      list.Add("  -tipo analisi sismica:", "dinamica per sovrapposizione modale");
      list.Add("  -modellazione masse simiche: ",
               p.massLumping ? "concentrata nei nodi" : "uniformemente distribuita sugli elementi");
      list.Add("  -numero di modi considerati: ", std::to_string(p.modeCount));
      // The line is left out when neither direction is completed. The word joining them is added
      // when both are, giving "orizzontali e verticali".
      if (p.modalComplementH || p.modalComplementV) {
        std::string directions;
        if (p.modalComplementH) directions += "orizzontali";
        if (p.modalComplementH && p.modalComplementV) directions += " e ";
        if (p.modalComplementV) directions += "verticali";
        list.Add("  -completamento modale direzioni: ", directions);
      }
      list.Add("  -metodo combinazione modi: ", p.modalCombination ? "CQC" : "SRSS");
      // The stiffness reductions are printed as stored, without the scaling used for the other
      // factors.
      list.Add("  -fattore di riduzione rigidezza, stato limite SLV: ", std::to_string(p.crackReductionSLV));
      list.Add("  -fattore di riduzione rigidezza, stato limite SLD: ", std::to_string(p.crackReductionSLD));
      list.Add("  -fattore di riduzione rigidezza, stato limite SLO: ", std::to_string(p.crackReductionSLO));
      // A completed direction accounts for the whole mass, so it shows 100% whatever share is
      // stored. Otherwise the thousandths are rounded: 874 shows 87%. x and y follow the
      // horizontal flag and z the vertical one.
      const auto mass = [](bool complete, int stored) { return Percent(complete ? 100 : WholePercent(stored)); };
      list.Add("  -massa totale eccitata in dir. x: ", mass(p.modalComplementH, p.modalMassShare[0]));
      list.Add("  -massa totale eccitata in dir. y: ", mass(p.modalComplementH, p.modalMassShare[1]));
      list.Add("  -massa totale eccitata in dir. z: ", mass(p.modalComplementV, p.modalMassShare[2]));
      // The fourth entry of the array is not the share of a direction but the increment for
      // accidental eccentricity, so no completion flag applies to it.
      list.Add("  -incremento per eccentricità accidentale: ", Percent(WholePercent(p.modalMassShare[3])));
    } else {
      list.Add("  -tipo analisi sismica:", " statica per forze di piano equivalenti");
    }
    list.Add("  -eccentricità sismica accidentale: ", Eccentricity());
  }
  // These stand outside the seismic block and are printed for every project.
  list.Add("  -fattore di compressibilità assiale (solo carico permanente): ", h(p.columnCompressibility, 8));
  list.Add("  -fattore di riduzione carichi acc. al piano sovrastante: ", h(p.liveReductionAbove, 8));
  list.Add("  -fattore di riduzione carichi acc. ai piani superiori: ", h(p.liveReductionUpper, 8));
  list.Finish();
}

// Lists the ductility class and then the factors whose rule is switched on. The table's gate
// already keeps the list away when no rule is set.
void WriteCapacityDesignParameters(cRelazione& r) {
  const ProjectParametersRecord& p = ProjectParameters;
  ListWriter list(r, "Parametri per Gerarchia resistenza");
  list.Add("  -classe di duttilità: ", Named({"alta", "bassa"}, p.ductilityClass));
  // The position in this array is the bit number in capacityDesignRules, so entries must not be
  // reordered or inserted in the middle. A rule value of 9 has bits 0 and 3 set and prints the
  // column moment ratio and the beam shear ratio.
  const std::pair<const char*, int16_t> factors[8] = {
      {"  -rapporto momenti pilastri/momenti travi nei nodi: ", p.gammaColumnMoment},
      {"  -rapporto tagli/momenti nei pilastri: ", p.gammaColumnShear},
      {"  -riduzione area compressa pilastri: ", p.columnConcreteShare},
      {"  -rapporto tagli/momenti nelle travi: ", p.gammaBeamShear},
      {"  -rapporto tagli/momenti nelle pareti: ", p.gammaWallShear},
      {"  -fattore amplificativo forza assiale nelle pareti: ", p.gammaWallAxial},
      {"  -riduzione area compressa pareti: ", p.wallConcreteShare},
      {"  -amplificazione scarichi sismici in fondazione: ", p.gammaFoundation}};
  // The factors are stored in hundredths: 130 prints as 1.30.
  for (int bit = 0; bit < 8; ++bit)
    if (p.capacityDesignRules & (1 << bit)) list.Add(factors[bit].first, ReportFixed(factors[bit].second * 0.01, 6, 2));
  list.Finish();
}

// The order is that of the limit-state index in the project's arrays; both row functions below use
// one index for name and values.
const char* const kLimitStates[4] = {"SLO", "SLD", "SLV", "SLC"};

bool RowSeismicHazard(cRelazione& r, int k) {
  const ProjectParametersRecord& p = ProjectParameters;
  // The scales differ: the acceleration is stored in thousandths and shown with three decimals,
  // 187 as 0.187, while the factor and the period are hundredths with two.
  r.Cells = {kLimitStates[k], std::to_string(p.returnPeriod[k]), ReportFixed(p.agStar[k] * 0.001, 6, 3),
             ReportFixed(p.foStar[k] * 0.01, 6, 2), ReportFixed(p.tcStar[k] * 0.01, 6, 2)};
  return true;
}

// The eight rows are the four limit states horizontally, then the same four vertically. Row 6
// gives g = 2 and v = 1, the vertical spectrum of SLV.
bool RowResponseSpectra(cRelazione& r, int row) {
  const ProjectParametersRecord& p = ProjectParameters;
  const int g = row % 4, v = row / 4;
  const auto h = [](int value) { return ReportFixed(value * 0.01, 6, 2); };
  // Each limit state owns six periods, three horizontal followed by three vertical. Row 6 starts
  // at 6 * 2 + 3 = 15 and reads entries 15 to 17.
  const int16_t* t = p.spectrumPeriods + 6 * g + 3 * v;
  // The horizontal amplification is stored, in hundredths; the vertical one is computed for the
  // limit state.
  const double f = v ? ComputeVerticalAmplification(g) : p.foStar[g] * 0.01;
  // One array holds both kinds of factor: damping for SLO and SLD, the structure factor for SLV.
  // The column that does not apply shows a dash, and SLC shows a dash in both.
  const std::string eta = g <= 1 ? h(p.spectrumFactors[2 * g + v]) : "-";
  const std::string q = g == 2 ? h(p.spectrumFactors[2 * g + v]) : "-";
  r.Cells = {std::string(kLimitStates[g]) + (v ? " verticale" : " orizzontale"),
             ReportFixed(p.groundAcceleration[2 * g + v] * 0.001, 8, 3),
             ReportFixed(t[0] * 0.01, 8, 2),
             ReportFixed(t[1] * 0.01, 8, 2),
             ReportFixed(t[2] * 0.01, 8, 2),
             ReportFixed(f, 6, 2),
             h(v ? p.ssVertical[g] : p.ssHorizontal[g]),
             h(v ? p.stVertical[g] : p.stHorizontal[g]),
             eta,
             q};
  return true;
}

const auto kAlways = [](const ReportTableArgs&) { return true; };

GatedReportTable analysisParameters("TableAnalysisParameters", kAlways,
                                    [](cRelazione& r, const ReportTableArgs&) { WriteAnalysisParameters(r); });

// The gate leaves the whole table out, title included, when no capacity-design rule is active.
GatedReportTable capacityDesignParameters(
    "TableCapacityDesignParameters", [](const ReportTableArgs&) { return ProjectParameters.capacityDesignRules != 0; },
    [](cRelazione& r, const ReportTableArgs&) { WriteCapacityDesignParameters(r); });

GatedReportTable seismicHazard("TableSeismicHazard", kAlways, [](cRelazione& r, const ReportTableArgs&) {
  // The three hazard columns of 90 make up the 270 of their group. The first two headings stay
  // blank in the lower row because their names stand above.
  BeginReportTable(r, "Parametri di pericolosità sismica",
                   {{"<120    |>90      |>270                ", "S.limite|P.ritorno|Pericolosità sismica"},
                    {"<120    |>90      |>90   |>90  |>90    ", "        |       Pr|   ago|   Fo|    Tc*"}},
                   6);
  for (int k = 0; k < 4; ++k)
    if (RowSeismicHazard(r, k)) r.WriteTableRow();
});

GatedReportTable responseSpectra("TableResponseSpectra", kAlways, [](cRelazione& r, const ReportTableArgs&) {
  // The groups again add up: 90 + 70 + 70 = 230 for the periods, and 80 + 50 = 130 both for the
  // soil factors and for the structural ones.
  BeginReportTable(
      r, "Spettri di risposta sismici",
      {{"<160    |>90      |>230             |>120         |>130     |>130           ",
        "S.limite|Acc.suolo|Periodi spettrali|Fat.spettrale|Fat.suolo|Fat.strutturali"},
       {"<160    |>90      |>90   |>70  |>70 |>120         |>80 |>50 |>80      |>50  ",
        "        |       ag|    Tb|   Tc|  Td|            F|  Ss|  St|      eta|    q"}},
      6);
  // Eight rows, four limit states in two directions; RowResponseSpectra splits the number itself.
  for (int k = 0; k < 8; ++k)
    if (RowResponseSpectra(r, k)) r.WriteTableRow();
});

ReportLegend hazardLegend("LegendSeismicHazard", [](cRelazione& r) {
  WriteLegendRows(r, "Parametri di pericolosità sismica",
                  {{"S.limite", "Stato limite di riferimento"},
                   {"Pr", "Periodo di ritorno dell'azione sismica", "anni"},
                   {"ago", "Accelerazione orizzontale massima al suolo", "g"},
                   {"Fo", "Fattore di amplificazione per spettro orizzontale"},
                   {"Tc*", "Periodo spettrale di riferimento", "s"}});
});

// The entries follow the lower heading from left to right, with the three periods gathered into
// one. Factors without a dimension have no unit text.
ReportLegend spectraLegend("LegendResponseSpectra", [](cRelazione& r) {
  WriteLegendRows(r, "Spettri di risposta sismici",
                  {{"S.limite", "Stato limite di riferimento"},
                   {"ag", "Accelerazione al suolo", "g"},
                   {"Tb Tc Td", "Periodi spettrali Tb Tc Td", "s"},
                   {"F", "Fattore di amplificazione spettrale max"},
                   {"Ss", "Fattore di amplificazione stratigrafica"},
                   {"St", "Fattore di amplificazione topografica"},
                   {"eta", "Fattore di smorzamento viscoso"},
                   {"q", "Fattore di struttura"}});
});

}  // namespace analysis_parameters
