// The force envelopes of the report on buildings analysed in the test: beam
// and column rows against the envelopes the design stores for the same member
// and limit state, hand-set results where a figure must be exact, the footing
// faces against pelsar-batch, the raft centre with its reversed sign, and the
// gates of the footing table.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "report/chapters/element_rows.h"
#include "report/chapters/report_format.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/report_rows.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

double Num(const std::string& cell) { return std::stod(cell); }

class EnvelopeTables : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    InstallUserInterface(&ui_);
    ui_.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    DeleteCurrentRaftGeometry();
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    InstallUserInterface(nullptr);
    ReportRowsTest::TearDown();
  }
  // The grid of nx x ny bays of 5 m and `storeys` storeys, on footings,
  // analysed under the 2008 code with the default limit states.
  void Analyse(int nx, int ny, int storeys, bool footings = true) {
    MakeGridBuilding(nx, ny, storeys);
    ProjectParameters.designCode = 0;
    ProjectParameters.seismicZone = 0;
    SetLimitStateDefaults();
    if (footings)
      for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
  }
  std::vector<std::string> Rows(const char* table, const std::string& title, int level, int s) {
    ReportTableArgs a;
    a.level = level;
    a.limitState = s;
    RowsByTitle w = Write({table}, false, a);
    EXPECT_TRUE(w.rows.count(title) || Has(w.titles, title)) << title;
    return w.rows[title];
  }
  static bool Has(const std::vector<std::string>& list, const std::string& item) {
    for (const std::string& s : list)
      if (s == item) return true;
    return false;
  }
  // Limit state s combining the permanent condition with factor 1 and the
  // seismic slot with factor 1, nothing else; its strength switch on.
  static void PermanentAndSeismicOnly(int s) {
    LimitStateRecord& l = LimitStateTable[s];
    l.permanentFavourable = l.permanentAdverse = 100;
    l.manMadeFavourable = l.manMadeAdverse = l.naturalFavourable = l.naturalAdverse = 0;
    l.seismicFactor = 100;
    l.checkFlags |= CheckBitStrength;
  }
  RecordingUserInterface ui_;
};

std::string LongName(int s) { return Cp1252ToUtf8(LimitStateName(s, true)); }

// ---- beams --------------------------------------------------------------------

// The left zone's torsion of +2.00 and -2.00 tm prints the least, -2.00; the
// right zone's +1.50 and -0.50 prints 1.50. Torques set by hand in kg cm on
// the first beam of level 1: the seismic slot 200000 at the first station,
// 100000 at the last, the permanent slot 50000 at the last.
TEST_F(EnvelopeTables, BeamTorsionOfEqualMagnitudesPrintsTheLeast) {
  Analyse(2, 1, 1);
  const int n = Dimensions.nlod;
  BeamRowElement row;
  int s = 0;
  while (s < ReportSpanCount() && !SelectBeamRow(1, s, row)) ++s;
  ASSERT_LT(s, ReportSpanCount());
  for (int slot = 0; slot <= n; ++slot) {
    std::vector<BeamResultRecord>& results = BeamResults[slot];
    if (results.size() < BeamResults[0].size()) results.resize(BeamResults[0].size());
    results[static_cast<size_t>(row.element)] = BeamResultRecord{};
  }
  BeamResults[n][static_cast<size_t>(row.element)].torque[0] = 200000;
  BeamResults[n][static_cast<size_t>(row.element)].torque[kBeamStations - 1] = 100000;
  BeamResults[0][static_cast<size_t>(row.element)].torque[kBeamStations - 1] = 50000;
  PermanentAndSeismicOnly(LimitStateUltimate);

  const std::string title = "Inviluppo sollecitazioni travi al livello 1 per combinazione " + LongName(3);
  EXPECT_EQ(title, "Inviluppo sollecitazioni travi al livello 1 per combinazione ultima");
  const std::vector<std::string> rows = Rows("TableBeamEnvelopes", title, 1, LimitStateUltimate);
  const std::string number = std::to_string(s + 1) + "|";
  const std::string* mine = nullptr;
  for (const std::string& r : rows)
    if (r.rfind(number, 0) == 0) mine = &r;
  ASSERT_NE(mine, nullptr);
  const std::vector<std::string> c = SplitCells(*mine);
  ASSERT_EQ(c.size(), 16u);
  EXPECT_EQ(c[1], "");  // level 1 is not the span's foundation level
  EXPECT_EQ(c[2], "-2.00");
  EXPECT_EQ(c[11], "1.50");
  for (int i : {3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}) EXPECT_EQ(c[static_cast<size_t>(i)], "0.00") << i;
}

// Every beam row against the zone envelopes BeamEnvelopes stores in the beam
// line for the same span and limit state: hogging = -Mn, sagging = Mx (kg mm,
// x 1e-6), torsion and shear the larger magnitude.
TEST_F(EnvelopeTables, BeamRowsAreTheZoneEnvelopesOfTheDesign) {
  Analyse(2, 2, 2);
  ASSERT_NE(BeamLineGeometry, nullptr);
  for (int s : {0, 3}) {
    for (int level : {0, 1, 2}) {
      const std::vector<std::string> rows =
          Rows("TableBeamEnvelopes",
               "Inviluppo sollecitazioni travi al livello " + std::to_string(level) + " per combinazione " +
                   LongName(s),
               level, s);
      std::map<const SpanRecord*, std::vector<std::string>> bySpan;
      for (const std::string& r : rows) {
        const std::vector<std::string> c = SplitCells(r);
        ASSERT_EQ(c.size(), 16u) << r;
        BeamRowElement e;
        ASSERT_TRUE(SelectBeamRow(level, std::stoi(c[0]) - 1, e)) << r;
        EXPECT_EQ(c[1], level == 0 ? "f" : "") << r;
        bySpan[e.record] = c;
      }
      if (level > 0) {
        EXPECT_EQ(rows.size(), 12u);
      }
      size_t compared = 0;
      for (int f = 0; f < Dimensions.nt; ++f) {
        cGeoTrv& g = *BeamLineGeometry;
        if (!g.BuildBeamLine(f, level)) continue;
        BeamEnvelopes(s, s);
        for (int k = 0; k < g.spanCount; ++k) {
          const BeamSpanRecord& span = g.spans[static_cast<size_t>(k)];
          const auto found = bySpan.find(span.spanRecord);
          if (found == bySpan.end() || span.shortSpan) continue;
          ++compared;
          const std::vector<std::string>& c = found->second;
          // Per zone the cells of Mx, Mn, Tx, Tn, and Mt at the two ends.
          const int mx[3] = {3, 7, 12}, tx[3] = {5, 9, 14}, mt[3] = {2, -1, 11};
          for (int z = 0; z < 3; ++z) {
            SCOPED_TRACE("level " + std::to_string(level) + " ls " + std::to_string(s) + " zone " +
                         std::to_string(z) + ": " + c[0]);
            const BeamZoneSlot& slot = g.zones[static_cast<size_t>(3 * k + z)].slot[s];
            const double Mx = Num(c[mx[z]]), Mn = Num(c[mx[z] + 1]);
            EXPECT_NEAR(std::max(Mx, 0.0), slot.designMoment[1] * 1e-6, 0.0051);
            EXPECT_NEAR(std::max(-Mn, 0.0), slot.designMoment[0] * 1e-6, 0.0051);
            EXPECT_NEAR(std::max(std::fabs(Num(c[tx[z]])), std::fabs(Num(c[tx[z] + 1]))), slot.shear * 0.001, 0.0051);
            if (mt[z] >= 0) {
              EXPECT_NEAR(std::fabs(Num(c[mt[z]])), slot.torsion * 1e-6, 0.0051);
            }
          }
        }
      }
      EXPECT_EQ(compared, bySpan.size());
    }
  }
}

// ---- columns ------------------------------------------------------------------

// Four rows per column line in the order H foot, B foot, H head, B head; the
// gross length (3 m storey, node to node) and the section on the first, the
// angle and the lowest storey on the second, no torsion on the head rows; the
// values those ColumnEnvelopes stores in the stack's zones (kg mm, kg).
TEST_F(EnvelopeTables, ColumnRowsInTheirOrderWithTheStackEnvelopes) {
  Analyse(2, 2, 2);
  ASSERT_NE(GeoPil, nullptr);
  const int s = LimitStateUltimate, level = 2;
  const std::vector<std::string> rows = Rows(
      "TableColumnEnvelopes", "Inviluppo sollecitazioni pilastri al livello 2 per combinazione ultima", level, s);
  ASSERT_EQ(rows.size(), 4u * 9u);
  for (int c = 0; c < 9; ++c) {
    SCOPED_TRACE("line " + std::to_string(c + 1));
    std::vector<std::string> r[4];
    for (int k = 0; k < 4; ++k) r[k] = SplitCells(rows[static_cast<size_t>(4 * c + k)]);
    for (int k = 0; k < 4; ++k) ASSERT_EQ(r[k].size(), 15u);
    const ColumnRecord& column = LevelColumnTable.At(level, c);
    EXPECT_EQ(r[0][0], std::to_string(c + 1));
    EXPECT_EQ(r[1][0] + r[2][0] + r[3][0], "");
    EXPECT_EQ(r[0][1], "300");
    EXPECT_EQ(r[1][1], ReportFixed(ColumnLineTable[c].alfa * 0.1, 8, 1) + "°");
    EXPECT_EQ(r[2][1] + r[3][1], "");
    EXPECT_EQ(r[0][2], r[2][2]);
    EXPECT_NE(r[0][2].find('x'), std::string::npos);
    EXPECT_EQ(r[1][2], "1");
    EXPECT_EQ(r[3][2], "2");
    EXPECT_EQ(r[0][3] + r[1][3] + r[2][3] + r[3][3], "pptt");
    EXPECT_EQ(r[0][4] + r[1][4] + r[2][4] + r[3][4], "HBHB");
    EXPECT_EQ(r[2][11] + r[2][12] + r[3][11] + r[3][12], "");
    EXPECT_EQ(r[0][11], r[1][11]);  // the element's torsion on both foot rows
    EXPECT_EQ(r[0][12], r[1][12]);
    ASSERT_TRUE(GeoPil->BuildColumnStack(c));
    ColumnEnvelopes(s, s);
    int storey = -1;
    for (int i = 0; i < GeoPil->storeyCount; ++i)
      if (GeoPil->storeys[static_cast<size_t>(i)].column == &column) storey = i;
    ASSERT_GE(storey, 0);
    for (int k = 0; k < 4; ++k) {
      const int d = k % 2, head = k / 2;
      const ColumnStoreyRecord& st = GeoPil->storeys[static_cast<size_t>(storey)];
      ASSERT_GT(st.clearHeight[d], 0);
      const ColumnZoneState& z = GeoPil->zones[static_cast<size_t>(2 * storey + head)].states[s];
      const std::vector<std::string>& x = r[k];
      EXPECT_NEAR(Num(x[5]), z.axialForce[2 * d] * 0.001, 0.0051) << k;
      EXPECT_NEAR(Num(x[6]), z.moment[2 * d] * 1e-6, 0.0051) << k;
      EXPECT_NEAR(Num(x[7]), z.otherMoment[2 * d] * 1e-6, 0.0051) << k;
      EXPECT_NEAR(Num(x[8]), z.axialForce[2 * d + 1] * 0.001, 0.0051) << k;
      EXPECT_NEAR(Num(x[9]), -z.moment[2 * d + 1] * 1e-6, 0.0051) << k;
      EXPECT_NEAR(Num(x[10]), z.otherMoment[2 * d + 1] * 1e-6, 0.0051) << k;
      EXPECT_NEAR(std::max(std::fabs(Num(x[13])), std::fabs(Num(x[14]))), z.shear[d] * 0.001, 0.0051) << k;
    }
  }
}

// A storey count that reaches below level 0 gives a negative lowest storey:
// the column's rows are left out, the others stay.
TEST_F(EnvelopeTables, AColumnReachingBelowTheFoundationHasNoRows) {
  Analyse(1, 1, 2);
  const std::string title = "Inviluppo sollecitazioni pilastri al livello 1 per combinazione ultima";
  EXPECT_EQ(Rows("TableColumnEnvelopes", title, 1, LimitStateUltimate).size(), 16u);
  LevelColumnTable.At(1, 2).connections = 3;
  const std::vector<std::string> rows = Rows("TableColumnEnvelopes", title, 1, LimitStateUltimate);
  ASSERT_EQ(rows.size(), 12u);
  for (const std::string& r : rows) EXPECT_NE(r.rfind("3|", 0), 0u) << r;
}

// ---- footings -----------------------------------------------------------------

// The building without footings: the footing chapter has its title and the
// combination factors, but no envelope table and no step; the steps made are
// the steps counted.
TEST_F(EnvelopeTables, WithoutFootingsTheFootingTableLeavesNoTrace) {
  MakeGridBuilding(1, 1, 1);
  ProjectParameters.designCode = 0;
  SetLimitStateDefaults();
  ASSERT_TRUE(CheckData());
  ASSERT_EQ(Dimensions.npl, 0);
  Relazione.ClearOptions();
  ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
  ReportOptionsFlags& o = Relazione.ReportOptions;
  o.BoxInvSl = o.BoxElmPln = 1;
  o.LimitStateSelected[LimitStateUltimate] = 1;
  LimitStateTable[LimitStateUltimate].checkFlags |= CheckBitStrength;
  RowsByTitle titles;
  Relazione.Listener = &titles;
  ShowStatusText(" Composizione del tabulato ...");
  const int count = Relazione.CountReportTables();
  ProgressStep(-count);
  const std::filesystem::path path = dir_ / "driver.rtf";
  ASSERT_TRUE(Relazione.WriteRtfReportFile(path.string(), [] { Relazione.WriteReport(); }));
  const int steps = Progress.accumulated;
  ShowStatusText(std::string());
  Relazione.Listener = nullptr;
  Relazione.ClearOptions();
  EXPECT_TRUE(Has(titles.titles, "Inviluppo delle sollecitazioni nei plinti"));
  EXPECT_TRUE(Has(titles.titles, "Fattori di combinazione per l'inviluppo delle sollecitazioni"));
  for (const std::string& t : titles.titles) EXPECT_EQ(t.rfind("Inviluppo sollecitazioni nei plinti", 0), std::string::npos) << t;
  EXPECT_EQ(steps, count);
  EXPECT_EQ(count, 1);  // the combination factors alone
  ReportTableArgs a;
  a.limitState = LimitStateUltimate;
  EXPECT_EQ(Steps("TableFootingEnvelopes", a), 0);
}

// Footings under every line of a 2 x 1 grid, no foundation beams: the face
// moments and shears of the table are the m_face_kgmm and v_face_kg that
// pelsar-batch prints for the same footing and limit state (x 1e-6, x 0.001).
TEST_F(EnvelopeTables, FootingFacesAreThoseOfTheBatchChecks) {
  MakeGridBuilding(2, 1, 1, 5000, false);
  ProjectParameters.designCode = 0;
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  for (int span = 0; span < Dimensions.nb; ++span) LevelSpanTable.At(0, span).sezione = 0;
  const std::filesystem::path in = dir_ / "in.pel";
  ASSERT_TRUE(Building->Save(1, in.string()));
  const std::string command = "cd '" + dir_.string() + "' && '" + BatchExe() +
                              "' design in.pel out.pel --footings >batch.stdout 2>batch.stderr";
  const int rc = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && (WEXITSTATUS(rc) == 0 || WEXITSTATUS(rc) == 3)) << ReadFileText(dir_ / "batch.stderr");
  // footing line C ls L side J m_face_kgmm M v_face_kg V ...
  std::map<std::string, std::pair<long, long>> batch;
  std::istringstream lines(ReadFileText(dir_ / "batch.stdout"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream w(line);
    std::string footing, key1, key2, key3, key4, key5;
    int c = 0, ls = 0, side = 0;
    long m = 0, v = 0;
    if (!(w >> footing >> key1 >> c >> key2 >> ls >> key3 >> side >> key4 >> m >> key5 >> v)) continue;
    if (footing != "footing" || key3 != "side" || key4 != "m_face_kgmm") continue;
    batch[std::to_string(c) + " " + std::to_string(ls) + " " + std::to_string(side)] = {m, v};
  }
  ASSERT_FALSE(batch.empty()) << ReadFileText(dir_ / "batch.stdout");

  ASSERT_TRUE(RunElasticAnalysisAction());
  size_t compared = 0;
  for (int s : {LimitStateRare, LimitStateUltimate}) {
    ReportTableArgs a;
    a.limitState = s;
    RowsByTitle w = Write({"TableFootingEnvelopes"}, false, a);
    const std::vector<std::string>& rows = w.rows["Inviluppo sollecitazioni nei plinti per combinazione " + LongName(s)];
    ASSERT_EQ(rows.size(), static_cast<size_t>(Dimensions.nc));
    for (const std::string& r : rows) {
      const std::vector<std::string> c = SplitCells(r);
      ASSERT_EQ(c.size(), 16u) << r;
      EXPECT_EQ(c[2], "0");
      EXPECT_EQ(c[9], "");
      // Cells of Mdes, Msin, then (after the gap and the secondary
      // cantilever) Msup, Minf.
      const int cells[4] = {5, 7, 12, 14};
      for (int side = 0; side < 4; ++side) {
        const auto found = batch.find(c[0] + " " + std::to_string(s) + " " + std::to_string(side));
        ASSERT_NE(found, batch.end()) << r;
        EXPECT_EQ(c[static_cast<size_t>(cells[side])], ReportFixed(found->second.first * 1e-6, 5, 2)) << r << " side " << side;
        EXPECT_EQ(c[static_cast<size_t>(cells[side] + 1)], ReportFixed(found->second.second * 0.001, 5, 2)) << r;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 2u * 4u * static_cast<size_t>(Dimensions.nc));
}

// ---- rafts --------------------------------------------------------------------

// A raft under every bay; zone 1's centre results set by hand in kg cm per
// m: the permanent slot -250000 in direction 1 and +150000 in direction 2, the
// others 0. The design holds the centre as 2,500,000 and -1,500,000 kg mm per
// m (hogging positive, against the analysis), and the row prints them
// reversed: -2.50 and 1.50. The edges print the design's edge strips in
// their own sign; an edge without its span and the edges past the outline are
// blank.
TEST_F(EnvelopeTables, RaftCentreMomentsPrintWithTheirSignReversed) {
  MakeGridBuilding(2, 1, 1);
  PutRaftsUnderTheBays();
  ProjectParameters.designCode = 0;
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  ASSERT_TRUE(RunElasticAnalysisAction());
  const int z = 0, field = LevelSlabFieldTable.At(0, z).fieldNumber;
  for (int slot = 0; slot <= Dimensions.nlod; ++slot) {
    std::vector<RaftSettlementResult>& t = SlabElementResults[slot];
    if (t.size() <= static_cast<size_t>(field)) t.resize(static_cast<size_t>(field) + 1);
    t[static_cast<size_t>(field)].moment[0] = slot == 0 ? -250000 : 0;
    t[static_cast<size_t>(field)].moment[1] = slot == 0 ? 150000 : 0;
  }
  PermanentAndSeismicOnly(LimitStateUltimate);
  const std::string title = "Inviluppo sollecitazioni platee al livello 0 per combinazione ultima";
  std::vector<std::string> rows = Rows("TableRaftEnvelopes", title, 0, LimitStateUltimate);
  ASSERT_EQ(rows.size(), 6u);  // two rafts, three rows each
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(z));
  RaftEnvelopes(raft, LimitStateUltimate, LimitStateUltimate);
  EXPECT_EQ(raft.strips[0].limitStates[LimitStateUltimate].negativeMoment, 2500000);
  EXPECT_EQ(raft.strips[1].limitStates[LimitStateUltimate].positiveMoment, 1500000);

  std::vector<std::string> c[3];
  for (int k = 0; k < 3; ++k) c[k] = SplitCells(rows[static_cast<size_t>(k)]);
  for (int k = 0; k < 3; ++k) ASSERT_EQ(c[k].size(), 20u);
  const SlabZoneRecord& zone = SlabZoneTable[z];
  ASSERT_EQ(zone.nv, 4);
  EXPECT_EQ(c[0][0] + "|" + c[0][1], "1|trv");
  EXPECT_EQ(c[1][0] + "|" + c[1][1], "|mom");
  EXPECT_EQ(c[2][0] + "|" + c[2][1] + "|" + c[2][2] + "|" + c[2][3], "|tag||");
  EXPECT_EQ(c[1][2], "-2.50");
  EXPECT_EQ(c[1][3], "1.50");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c[0][4 + i], std::to_string(zone.l[i]));
    const RaftStripLimitState& v = raft.strips[static_cast<size_t>(2 + i)].limitStates[LimitStateUltimate];
    const long own = v.positiveMoment > v.negativeMoment ? v.positiveMoment : -static_cast<long>(v.negativeMoment);
    EXPECT_EQ(c[1][4 + i], ReportFixed(own * 1e-6, 5, 2)) << i;
    EXPECT_EQ(c[2][4 + i], ReportFixed(v.shear * 0.001, 5, 2)) << i;
  }
  for (int k = 0; k < 3; ++k)
    for (int i = 4; i < 16; ++i) EXPECT_EQ(c[k][4 + i], " ") << k << " " << i;

  // A damaged outline: an edge without its span and a vertex count past 16.
  SlabZoneTable[z].l[1] = 0;
  SlabZoneTable[z].nv = 40;
  rows = Rows("TableRaftEnvelopes", title, 0, LimitStateUltimate);
  ASSERT_GE(rows.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const std::vector<std::string> x = SplitCells(rows[static_cast<size_t>(k)]);
    ASSERT_EQ(x.size(), 20u);
    EXPECT_EQ(x[5], " ") << k;
  }
}

// ---- titles and legends -------------------------------------------------------

TEST_F(EnvelopeTables, LegendsAndTitlesReadBackInLibreOffice) {
  Analyse(1, 1, 1);
  RowsByTitle legends =
      Write({"LegendFootingEnvelopes", "LegendBeamEnvelopes", "LegendColumnEnvelopes", "LegendRaftEnvelopes"}, true);
  EXPECT_EQ(legends.rows["Inviluppo sollecitazioni plinti"].back(),
            "Mdes Tdes ...|Momento e taglio max per il lembo corrispondente|tm  t");
  EXPECT_EQ(legends.rows["Inviluppo sollecitazioni travi"].at(4),
            "Tx Tn|Tagli max e min  per zona di sinistra, di mezzeria e di destra|t");
  EXPECT_EQ(legends.rows["Inviluppo sollecitazioni pilastri"].at(1),
            "luce|Luce lorda del pilastro (tratti rigidi compresi)|cm");
  EXPECT_EQ(legends.rows["Inviluppo sollecitazioni pilastri"].size(), 11u);
  EXPECT_EQ(legends.rows["Inviluppo sollecitazioni platee"].size(), 4u);
  REQUIRE_LIBREOFFICE();
  ReportTableArgs a;
  a.level = 1;
  a.limitState = LimitStateRare;
  Write({"TableBeamEnvelopes", "TableColumnEnvelopes", "TableFootingEnvelopes", "TableRaftEnvelopes",
         "LegendBeamEnvelopes"},
        false, a);
  ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "report.rtf"}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
  for (const char* t : {"Inviluppo sollecitazioni travi al livello 1 per combinazione rara",
                        "Inviluppo sollecitazioni pilastri al livello 1 per combinazione rara",
                        "Inviluppo sollecitazioni nei plinti per combinazione rara",
                        "Sollecitazioni zona di sinistra", "Pressoflessione II", "Mensole in direzione secondaria",
                        "Momenti e tagli sui lati"})
    EXPECT_NE(text.find(t), std::string::npos) << t;
  // No raft at level 1: its table has no row and is not written.
  EXPECT_EQ(text.find("Inviluppo sollecitazioni platee al livello 1"), std::string::npos);
}

}  // namespace
