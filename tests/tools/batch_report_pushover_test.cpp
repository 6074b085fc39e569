// pelsar-batch report of a pushed building: one bay on one storey under the
// 2008 code in zone 2, designed, then pushed in 4 directions with both load
// distributions and an eccentricity of 15 cm (24 runs). Every pushover table
// is written, the progress steps equal the count, and LibreOffice's text of
// the RTF file holds every title of the pushover chapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/rtf_check.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace batch_report_pushover_test {

struct Printed {
  std::vector<std::string> titles, skipped;
  std::map<std::string, std::vector<std::string>> rows;
  int tables = -1, steps = -1, count = -1;
};

Printed Parse(const std::string& out) {
  Printed p;
  std::istringstream in(out);
  std::string current;
  // Legends share their titles with their tables: their rows are left out.
  bool legends = false;
  const auto quoted = [](const std::string& line, size_t from) { return line.substr(from, line.size() - from - 1); };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("chapter \"", 0) == 0) {
      current = quoted(line, 9);
      p.titles.push_back(current);
      legends = current == "Legende dei simboli utilizzati nelle tabelle";
    } else if (line.rfind("table \"", 0) == 0) {
      current = quoted(line, 7);
      p.titles.push_back(current);
    } else if (line.rfind("row ", 0) == 0) {
      if (!legends) p.rows[current].push_back(line.substr(4));
    } else if (line.rfind("skipped ", 0) == 0) {
      p.skipped.push_back(line.substr(8));
    }
  }
  std::smatch m;
  if (std::regex_search(out, m, std::regex("tables (\\d+) steps (\\d+) count (\\d+)\n$")))
    p.tables = std::stoi(m[1]), p.steps = std::stoi(m[2]), p.count = std::stoi(m[3]);
  return p;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

class BatchReportPushover : public BatchFolderTest {
 protected:
  void TearDown() override {
    FreePushoverResults();
    BatchFolderTest::TearDown();
  }
  std::string Errors() const { return ReadFileText(dir_ / "batch.stderr"); }
};

TEST_F(BatchReportPushover, APushedBuildingIsReportedInFullAsLibreOfficeReadsIt) {
  MakeGridBuilding(1, 1, 1);
  ProjectParametersRecord& p = ProjectParameters;
  p.designCode = DesignCode2008;
  p.seismicZone = 2;
  p.seismicLimitStates = 1;
  p.analysisKind = 1;  // modal: the masses the pushover directions excite
  ComputeReturnPeriods();
  ASSERT_TRUE(ComputeZoneHazard());
  ComputeSpectrumParameters();
  ASSERT_TRUE(Building->Save(1, Path("small.pel")));
  std::string out;
  ASSERT_EQ(Batch("design small.pel designed.pel --beams --columns", out), 0) << Errors();
  ASSERT_EQ(Batch("pushover designed.pel pushed.pel --directions 4 --distribution 2 --eccentricity 15", out), 0)
      << Errors();
  ASSERT_EQ(BatchLines(out, "run ").size(), 24u);

  ASSERT_EQ(Batch("report pushed.pel report.rtf --preset all --rows", out), 0) << Errors();
  EXPECT_EQ(RtfProblem(ReadFileText(dir_ / "report.rtf")), "");
  const Printed r = Parse(out);
  EXPECT_EQ(r.tables, static_cast<int>(r.titles.size())) << out;
  EXPECT_GT(r.count, 1);
  EXPECT_EQ(r.steps, r.count) << out;
  for (const char* name :
       {"TablePushoverSettings", "TablePushoverResults", "TablePushoverChecks", "TableBeamLimitRotations",
        "TableColumnLimitRotations", "TableMostEngagedElements", "TablePushoverModalMasses", "LegendPushoverResults",
        "LegendPushoverChecks", "LegendBeamLimitRotations", "LegendColumnLimitRotations", "LegendMostEngagedElements",
        "LegendPushoverModalMasses", "PushoverContext", "SummarisePushoverRatios"})
    EXPECT_FALSE(Has(r.skipped, name)) << name;

  // The titles of the pushover chapters, in the order of the report.
  const std::vector<std::string> pushover = {
      "Impostazioni generali per l'analisi pushover",
      "Quadro riassuntivo delle verifiche pushover",
      "Fattori di sovraresistenza e di struttura",
      "Risultati analisi pushover - ecc.0 cm",
      "Risultati verifica pushover - ecc.0 cm",
      "Risultati analisi pushover - ecc.15 cm",
      "Risultati verifica pushover - ecc.15 cm",
      "Risultati analisi pushover - ecc.-15 cm",
      "Risultati verifica pushover - ecc.-15 cm",
      "Rotazioni limite per analisi pushover nelle travi al piano 1",
      "Rotazioni limite per analisi pushover nei pilastri al piano 1",
      "Elementi a maggiore impegno in analisi pushover",
      "Masse eccitate dall'analisi pushover sui modi di vibrazione fondamentali"};
  size_t at = 0;
  for (const std::string& title : pushover) {
    const auto it = std::find(r.titles.begin() + static_cast<long>(at), r.titles.end(), title);
    ASSERT_NE(it, r.titles.end()) << title;
    at = static_cast<size_t>(it - r.titles.begin());
  }
  // 8 runs to an eccentricity, four check rows each; ten rows for each of
  // the 24 runs; two rows for each of the 4 directions.
  for (const char* e : {"0", "15", "-15"}) {
    EXPECT_EQ(r.rows.at(std::string("Risultati analisi pushover - ecc.") + e + " cm").size(), 8u) << e;
    EXPECT_EQ(r.rows.at(std::string("Risultati verifica pushover - ecc.") + e + " cm").size(), 32u) << e;
  }
  EXPECT_EQ(r.rows.at("Elementi a maggiore impegno in analisi pushover").size(), 240u);
  EXPECT_EQ(r.rows.at("Masse eccitate dall'analisi pushover sui modi di vibrazione fondamentali").size(), 8u);
  // The four beams and the four columns of the bay have their hinges: a
  // foot and a top row per column.
  EXPECT_EQ(r.rows.at("Rotazioni limite per analisi pushover nelle travi al piano 1").size(), 4u);
  EXPECT_EQ(r.rows.at("Rotazioni limite per analisi pushover nei pilastri al piano 1").size(), 8u);

  REQUIRE_LIBREOFFICE();
  ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "report.rtf"}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
  ASSERT_FALSE(text.empty());
  for (const std::string& title : pushover) EXPECT_NE(text.find(title), std::string::npos) << title;
  for (const char* legend :
       {"Analisi Pushover", "Verifica Pushover", "Rotazioni limite per analisi pushover nelle travi",
        "Rotazioni limite per analisi pushover nei pilastri", "Capacità  in termini di periodo di ritorno",
        "rotazione palstica/rotazione plastica limite", "Domanda di Pga  normalizzata per suolo di classe A [g]",
        "Rapporto di Pga: capacita/domanda", "La struttura di elevazione con le armature già dimensionate",
        "Per tener conto dell'eccenticità accidentale, le analisi sono state eseguite assumendo a turno i seguenti "
        "valori di eccentricità: 0, 15, -15."})
    EXPECT_NE(text.find(legend), std::string::npos) << legend;
}

}  // namespace batch_report_pushover_test
