// The analysis settings at the head of the results: parameter lists, seismic
// hazard and design spectra.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/records/project.h"
#include "tests/report/report_rows.h"

namespace {

// Checks the text rows that the report tables print for the analysis settings. Each test puts raw
// integers into the global ProjectParameters record, has the fixture write the named tables, and
// compares the returned rows, whose cells are joined by '|'. The record is shared state, so a
// field must be set before the table is written, and a later change shows only after another
// write.
const char* const kParameters = "Parametri di analisi";

class AnalysisParameters : public ReportRowsTest {
 protected:
  // The base set-up runs first, then a baseline that the tests override field by field: 2008 code,
  // no seismic zone, no site coordinates. The three load factors are stored as percentages and
  // printed as fractions, so 50 gives 0.50.
  void SetUp() override {
    ReportRowsTest::SetUp();
    ProjectParametersRecord& p = ProjectParameters;
    p.designCode = 0;
    p.seismicZone = 0;
    p.siteFromCoordinates = 0;
    p.columnCompressibility = 50;
    p.liveReductionAbove = 80;
    p.liveReductionUpper = 60;
  }
  // Writes the table afresh on every call, so a test can change the record and call it again.
  std::vector<std::string> Parameters() { return Write({"TableAnalysisParameters"}).rows[kParameters]; }
  // Matches the whole row, so label, spacing and value must all agree.
  static bool Has(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
};

TEST_F(AnalysisParameters, WithoutAZoneOnlyTheLoadReductions) {
  // Comparing the full list also proves that no seismic row slips in while the zone is 0; the
  // table ends with the bare "|" row.
  const std::vector<std::string> expected = {
      "  -fattore di compressibilità assiale (solo carico permanente): |0.50",
      "  -fattore di riduzione carichi acc. al piano sovrastante: |0.80",
      "  -fattore di riduzione carichi acc. ai piani superiori: |0.60", "|"};
  EXPECT_EQ(Parameters(), expected);
}

TEST_F(AnalysisParameters, TheSiteAndTheModalRowsOfThe2008Code) {
  ProjectParametersRecord& p = ProjectParameters;
  p.seismicZone = 5;
  p.siteFromCoordinates = 1;
  // Coordinates are held in thousandths of a degree: 45123 prints as 45.123°.
  p.latitude = 45123;
  p.longitude = 9456;
  p.topographyCategory = 4;
  p.analysisKind = 1;
  p.modeCount = 12;
  // With the horizontal complement on, the excited mass prints as 100.0% whatever the stored share
  // of 857.
  p.modalComplementH = p.modalComplementV = 1;
  p.modalMassShare[0] = 857;
  p.modalMassShare[3] = 857;
  p.extraEccentricity = 5;
  std::vector<std::string> rows = Parameters();
  EXPECT_EQ(rows[0], "  -coordinate geografiche del sito: |latitudine:45.123°  longitudine:9.456°");
  EXPECT_TRUE(Has(rows, "  -categoria topografica suolo: |T2"));
  EXPECT_TRUE(Has(rows, "  -completamento modale direzioni: |orizzontali e verticali"));
  EXPECT_TRUE(Has(rows, "  -massa totale eccitata in dir. x: |100.0%"));
  EXPECT_TRUE(Has(rows, "  -massa totale eccitata in dir. z: |100.0%"));
  EXPECT_TRUE(Has(rows, "  -incremento per eccentricità accidentale: |86.0%"));
  EXPECT_TRUE(Has(rows, "  -modellazione masse simiche: |uniformemente distribuita sugli elementi"));

  // Dropping only the horizontal complement leaves the vertical one named, and the x mass falls
  // back to the stored share: 857 per thousand, printed rounded as 86.0%.
  p.modalComplementH = 0;
  rows = Parameters();
  EXPECT_TRUE(Has(rows, "  -completamento modale direzioni: |verticali"));
  EXPECT_TRUE(Has(rows, "  -massa totale eccitata in dir. x: |86.0%"));
}

TEST_F(AnalysisParameters, The1996CodeShowsTheZoneAndTheEccentricityTwice) {
  ProjectParametersRecord& p = ProjectParameters;
  p.designCode = 1;
  p.seismicZone = 2;
  p.siteFromCoordinates = 1;  // not for the 1996 codes
  p.analysisKind = 1;
  p.seismicCoefficient96 = 7;
  p.extraEccentricity = 3;
  const std::vector<std::string> rows = Parameters();
  EXPECT_EQ(rows[0], "  -zona sismica: |II");
  EXPECT_EQ(rows[1], "  -coefficiente di intensità sismica: |0.07");
  // The same eccentricity row is expected twice, hence a count instead of a search.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "  -eccentricità sismica accidentale: |3 cm"), 2);
  EXPECT_TRUE(Has(rows, "  -fattore di riduzione rigidezza, stato limite SLO: |" + std::to_string(p.crackReductionSLO)));
  ProjectParameters.analysisKind = 0;
  EXPECT_TRUE(Has(Parameters(), "  -tipo analisi sismica:| statica per forze di piano equivalenti"));
}

TEST_F(AnalysisParameters, CapacityDesignListsTheFactorsOfItsRules) {
  ProjectParametersRecord& p = ProjectParameters;
  // Bit 6 of the rule mask is enough to bring in the wall row, where 35 prints as 0.35.
  p.capacityDesignRules = 1 << 6;
  p.wallConcreteShare = 35;
  p.ductilityClass = 1;
  const std::vector<std::string> expected = {"  -classe di duttilità: |bassa",
                                             "  -riduzione area compressa pareti: |0.35", "|"};
  EXPECT_EQ(Write({"TableCapacityDesignParameters"}).rows["Parametri per Gerarchia resistenza"], expected);
  // With no rule set the table must vanish altogether: no steps and no title.
  p.capacityDesignRules = 0;
  EXPECT_EQ(Steps("TableCapacityDesignParameters"), 0);
  EXPECT_TRUE(Write({"TableCapacityDesignParameters"}).titles.empty());
}

TEST_F(AnalysisParameters, HazardAndSpectraOfTheFourLimitStates) {
  ProjectParametersRecord& p = ProjectParameters;
  // Values differ by limit state so that a wrong index shows. For g = 2, the SLV, the return
  // period is 30 + 200 = 230 and ag is 50 + 20 = 70, printed 0.070.
  for (int g = 0; g < 4; ++g) {
    p.returnPeriod[g] = static_cast<int16_t>(30 + 100 * g);
    p.agStar[g] = static_cast<int16_t>(50 + 10 * g);
    p.foStar[g] = 250;
    p.tcStar[g] = 30;
    // Accelerations go in pairs per limit state, horizontal at 2g and vertical at 2g + 1.
    p.groundAcceleration[2 * g] = p.agStar[g];
    p.groundAcceleration[2 * g + 1] = p.agStar[g];
    p.ssHorizontal[g] = 120;
    p.stHorizontal[g] = 100;
    p.ssVertical[g] = 100;
    p.stVertical[g] = 100;
    // Six periods per limit state: the first three, 10 to 12, appear in the horizontal row as 0.10
    // to 0.12, the last three in the vertical row as 0.13 to 0.15.
    for (int k = 0; k < 6; ++k) p.spectrumPeriods[6 * g + k] = static_cast<int16_t>(10 + k);
  }
  p.spectrumFactors[0] = 100;  // eta, SLO horizontal
  p.spectrumFactors[4] = 390;  // q, SLV horizontal
  p.spectrumFactors[5] = 150;  // q, SLV vertical
  // Makes the vertical value differ from agStar: the spectrum row must show 0.099 while the hazard
  // row keeps 0.070, and Fv is still worked out from 0.07.
  p.groundAcceleration[2 * 2 + 1] = 99;  // an edited vertical SLV acceleration
  RowsByTitle w = Write({"TableSeismicHazard", "TableResponseSpectra"});
  const std::vector<std::string>& hazard = w.rows["Parametri di pericolosità sismica"];
  ASSERT_EQ(hazard.size(), 4u);
  EXPECT_EQ(hazard[2], "SLV|230|0.070|2.50|0.30");
  const std::vector<std::string>& spectra = w.rows["Spettri di risposta sismici"];
  // Four horizontal rows come first, then four vertical ones, so the vertical SLV is row 4 + 2 =
  // 6.
  ASSERT_EQ(spectra.size(), 8u);
  EXPECT_EQ(spectra[0], "SLO orizzontale|0.050|0.10|0.11|0.12|2.50|1.20|1.00|1.00|-");
  EXPECT_EQ(spectra[2], "SLV orizzontale|0.070|0.10|0.11|0.12|2.50|1.20|1.00|-|3.90");
  // Fv = 1.35 Fo sqrt(ag) of the limit state: 1.35 x 2.5 x sqrt(0.07) = 0.893.
  EXPECT_EQ(spectra[6], "SLV verticale|0.099|0.13|0.14|0.15|0.89|1.00|1.00|-|1.50");
  EXPECT_NEAR(ComputeVerticalAmplification(2), 1.35 * 2.5 * std::sqrt(0.07), 1e-12);
  // The vertical row of the last limit state has neither eta nor q, so both closing cells are
  // dashes.
  EXPECT_EQ(spectra[7].substr(spectra[7].size() - 4), "|-|-");
}

TEST_F(AnalysisParameters, TheLegends) {
  RowsByTitle w = Write({"LegendResponseSpectra", "LegendSeismicHazard"}, true);
  EXPECT_EQ(w.titles, (std::vector<std::string>{"Spettri di risposta sismici", "Parametri di pericolosità sismica"}));
  EXPECT_EQ(w.rows["Spettri di risposta sismici"].size(), 8u);
  // The bounds-checked at() makes a legend with fewer than five rows fail the test by an
  // exception.
  EXPECT_EQ(w.rows["Parametri di pericolosità sismica"].at(4), "Tc*|Periodo spettrale di riferimento|s");
}

}  // namespace
