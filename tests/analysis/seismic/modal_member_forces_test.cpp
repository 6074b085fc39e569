// The seismic member forces and base loads of a modal analysis on generated
// grid buildings, held against the base shears of the modal records (the
// support reactions of each mode, combined as pelsar-batch analyse prints
// them): the column-base loads export per seismic case, the combined column
// forces of the result tables and of the text project file's SOLPIL rows,
// a project saved and reopened, and the equivalent static analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/elements.h"
#include "analysis/frame/member_fields.h"
#include "analysis/frame/member_forces.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/modal_combination.h"
#include "model/building.h"
#include "model/files/column_base_loads.h"
#include "model/files/project_file.h"
#include "model/files/text_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "platform/text.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/seismic_site.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The rows of one block of the export: per column line Fx, Fy, Fz (kg) and
// Mx, My, Mz (kgm).
using Block = std::vector<std::vector<int>>;

class ModalMemberForces : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.defaultAnswer = AnswerOk;
    dir = FreshTestFolder("modalforces");
    CreateBuilding();
  }
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    DestroyBuilding();
    fs::remove_all(dir);
  }

  // A grid building with a footing under every line on the seismic site:
  // the default twelve load conditions, a modal analysis of `modes` modes.
  void Build(int nx, int ny, int storeys, int modes = 6) {
    MakeGridBuilding(nx, ny, storeys);
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(SetModalSeismicSite(modes));
    ASSERT_EQ(Dimensions.nlod, 12);
  }
  void Analyse() {
    ASSERT_TRUE(RunElasticAnalysisAction());
    ASSERT_NE(Telaio3d, nullptr);
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  }

  // The seismic records in use and their slots.
  static std::vector<int> CaseSlots() {
    std::vector<int> slots;
    for (int k = 0; k < Dimensions.seismicCases && k < static_cast<int>(LoadSlotTables.seismicCases.size()); ++k)
      slots.push_back(LoadSlotTables.seismicCases[static_cast<size_t>(k)].slot);
    return slots;
  }
  // The base shear of a record (kg) in x (0) or y (1), as pelsar-batch
  // analyse prints it: the support reactions of its displacements.
  static double RecordShear(int slot, int direction) {
    double s[3];
    SumSupportReactions(*Telaio3d, slot, s);
    return s[direction];
  }
  // The combination of one value per record, as the analysis combines.
  static int Combined(const std::vector<double>& perCase) {
    std::vector<int32_t> values(std::max<size_t>(256, static_cast<size_t>(Dimensions.nlc) + 1), 0);
    const std::vector<int> slots = CaseSlots();
    for (size_t k = 0; k < slots.size(); ++k) values[static_cast<size_t>(slots[k])] = static_cast<int32_t>(perCase[k]);
    return CombineModalResponse(0, values.data());
  }
  // The storey shear of the modal combination at the base (kg).
  static int CombinedBaseShear(int direction) {
    std::vector<double> v;
    for (int slot : CaseSlots()) v.push_back(RecordShear(slot, direction));
    return Combined(v);
  }

  std::string ExportText() {
    const fs::path file = dir / "scarichi.txt";
    EXPECT_EQ(ExportColumnBaseLoads(file.string()), BaseLoadsExport::Written);
    const std::vector<uint8_t> bytes = ReadFileBytes(file);
    return std::string(bytes.begin(), bytes.end());
  }
  // The rows of the block that follows `heading` in the export.
  static Block ReadBlock(const std::string& text, const std::string& heading) {
    Block rows;
    size_t at = text.find(heading + "\r\n");
    EXPECT_NE(at, std::string::npos) << heading;
    if (at == std::string::npos) return rows;
    at = text.find("Mz\r\n", at) + 4;
    for (int j = 0; j < Dimensions.nc; ++j) {
      std::vector<int> r(7, 0);
      EXPECT_EQ(std::sscanf(text.c_str() + at, "%d %d %d %d %d %d %d", &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6]),
                7);
      EXPECT_EQ(r[0], j + 1);
      rows.push_back(std::vector<int>(r.begin() + 1, r.end()));
      at = text.find("\r\n", at) + 2;
    }
    return rows;
  }
  static std::string Heading(int k) { return FormatC("//Scarichi al piede per condizione sismica %d", k); }

  // The combined seismic record of the bottom column of a line.
  static const ColumnResultRecord& SeismicColumn(int line) {
    const ColumnRecord& c = LevelColumnTable.At(1, line);
    return ColumnResults[Dimensions.nlod][static_cast<size_t>(ColumnElementIndex(c))];
  }

  RecordingUserInterface ui;
  fs::path dir;
};

// With twelve conditions the mode cases lie past the 16 slots of the member
// tables: the export still has a block for every seismic record, and the
// column lines of each block carry that record's base shear.
TEST_F(ModalMemberForces, TheExportListsEveryConditionAndCaseWithTheRecordsBaseShears) {
  ASSERT_NO_FATAL_FAILURE(Build(2, 2, 2));
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const std::vector<int> slots = CaseSlots();
  ASSERT_GE(slots.size(), 5u);
  ASSERT_GE(*std::max_element(slots.begin(), slots.end()), kResultSlots);  // modes past the member tables
  const std::string text = ExportText();

  int used = 0;
  for (int i = 0; i < Dimensions.nlod; ++i) used += (LoadConditionTable[i].u & 0xFF) != 0;
  EXPECT_GE(used, 2);  // the permanent condition and the variable one of the elements
  EXPECT_NE(text.find("//Numero condizioni di carico non sismiche\r\n" + FormatC("  %3d", used) + "\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("//Numero condizioni di carico sismiche\r\n" + FormatC("  %3d", static_cast<int>(slots.size())) +
                      "\r\n"),
            std::string::npos);
  EXPECT_NE(text.find(FormatC("Sismica_%d", static_cast<int>(slots.size()))), std::string::npos);

  std::vector<double> sums[2];
  double largest = 0;
  for (size_t k = 0; k < slots.size(); ++k) {
    const Block rows = ReadBlock(text, Heading(static_cast<int>(k) + 1));
    ASSERT_EQ(rows.size(), static_cast<size_t>(Dimensions.nc));
    for (int d = 0; d < 2; ++d) {
      double sum = 0;
      for (const auto& r : rows) sum += r[static_cast<size_t>(d)];
      const double shear = RecordShear(slots[k], d);
      // Each row is rounded to the kg.
      EXPECT_NEAR(sum, shear, 0.5 * Dimensions.nc + 1e-9) << "case " << k + 1 << " direction " << d;
      sums[d].push_back(sum);
      largest = std::max(largest, std::fabs(shear));
    }
  }
  EXPECT_GT(largest, 1000.0);  // tonnes of seismic shear, not kg
  // The combination of the exported sums is the combined base shear.
  for (int d = 0; d < 2; ++d)
    EXPECT_NEAR(Combined(sums[d]), CombinedBaseShear(d), 0.5 * Dimensions.nc * slots.size() + 1) << d;
}

// The combined column forces of the result tables (what the result grid and
// the SOLPIL rows show) against the export: at the foot of every bottom
// column the combined shears are the combination of that line's exported
// forces, and over the lines they bound the combined storey shear.
TEST_F(ModalMemberForces, CombinedColumnShearsCarryTheCombinedBaseShear) {
  ASSERT_NO_FATAL_FAILURE(Build(2, 2, 2));
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const std::vector<int> slots = CaseSlots();
  const std::string text = ExportText();
  std::vector<Block> blocks;
  for (size_t k = 0; k < slots.size(); ++k) blocks.push_back(ReadBlock(text, Heading(static_cast<int>(k) + 1)));

  // The base forces the foundation grid combines: every record has them,
  // also the modes past the member tables; the compression at the foot of a
  // line is the downward load it puts on the footing (-Fz of the export).
  for (size_t k = 0; k < slots.size(); ++k) {
    ASSERT_LT(static_cast<size_t>(slots[k]), LoadSlotTables.columnBaseForces.size());
    const std::vector<double>& base = LoadSlotTables.columnBaseForces[static_cast<size_t>(slots[k])];
    for (int line = 0; line < Dimensions.nc; ++line)
      EXPECT_NEAR(base[3 * static_cast<size_t>(line)], -blocks[k][static_cast<size_t>(line)][2], 1.0)
          << "case " << k + 1 << " line " << line + 1;
  }

  // The column's two bending planes against x and y: the first line decides.
  double lineCombined[9][2] = {}, absolute[2] = {};
  for (int line = 0; line < Dimensions.nc; ++line)
    for (int d = 0; d < 2; ++d) {
      std::vector<double> v;
      for (const Block& b : blocks) {
        v.push_back(b[static_cast<size_t>(line)][static_cast<size_t>(d)]);
        absolute[d] += std::fabs(v.back());
      }
      lineCombined[line][d] = Combined(v);
    }
  const ColumnResultRecord& first = SeismicColumn(0);
  const bool swapped = std::fabs(first.shear[0] - lineCombined[0][1]) < std::fabs(first.shear[0] - lineCombined[0][0]);
  double columnSum[2] = {};
  for (int line = 0; line < Dimensions.nc; ++line) {
    const ColumnResultRecord& r = SeismicColumn(line);
    for (int d = 0; d < 2; ++d) {
      const int plane = swapped ? 1 - d : d;
      // Head and foot of a seismic record hold the same shear.
      EXPECT_EQ(r.shear[plane], r.shear[plane + 2]);
      EXPECT_NEAR(r.shear[plane], lineCombined[line][d], 2.0 + 0.002 * lineCombined[line][d])
          << "line " << line + 1 << " direction " << d;
      columnSum[d] += r.shear[plane];
    }
  }
  for (int d = 0; d < 2; ++d) {
    const int storey = CombinedBaseShear(d);
    EXPECT_GT(storey, 1000);
    // |sum of the combined storey shear| <= sum over the lines of their
    // combined shears <= sum of every absolute value.
    EXPECT_LE(storey, columnSum[d] + Dimensions.nc) << d;
    EXPECT_LE(columnSum[d], absolute[d] + Dimensions.nc) << d;
  }

  // The text project file: the SOLPIL rows of the seismic action at level 1
  // print the same shears in t.
  const fs::path file = dir / "progetto.txt";
  ASSERT_TRUE(WriteTextProject(file.string()));
  const std::vector<uint8_t> bytes = ReadFileBytes(file);
  const std::string project(bytes.begin(), bytes.end());
  size_t at = project.find("//Righe=numero di pilastri al livello 1, riportanti le sollecitazioni per azione Sismica\r\n");
  ASSERT_NE(at, std::string::npos);
  at = project.find("Mtor\r\n", at) + 6;
  double printed[2] = {};
  for (int line = 0; line < Dimensions.nc; ++line)
    for (int row = 0; row < 2; ++row) {
      int number = 0;
      double shear = 0;
      const size_t mark = project.find(row == 0 ? "  H  " : "  B  ", at);
      ASSERT_EQ(std::sscanf(project.c_str() + at, "%d", &number), 1);
      ASSERT_EQ(std::sscanf(project.c_str() + mark + 5, "%lf", &shear), 1);
      EXPECT_EQ(number, line + 1);
      EXPECT_NEAR(shear, SeismicColumn(line).shear[row] * 0.001, 0.0051);
      printed[row] += shear;
      at = project.find("\r\n", at) + 2;
    }
  for (int d = 0; d < 2; ++d)
    EXPECT_GE(printed[swapped ? 1 - d : d] * 1000 + 5.0 * Dimensions.nc, CombinedBaseShear(d)) << d;
}

// One storey, one bay: the four columns are alike by symmetry, so in every
// seismic record either each line carries a quarter of the base shear (a
// translation) or the lines' shears cancel (a torsion, a vertical mode);
// each column's combined shear is the square root of the sum of its squared
// shares (SRSS), at least a quarter of the combined storey shear.
TEST_F(ModalMemberForces, FourAlikeColumnsShareEveryTranslationInQuarters) {
  ASSERT_NO_FATAL_FAILURE(Build(1, 1, 1, 6));
  ProjectParameters.modalCombination = 0;  // SRSS
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const std::vector<int> slots = CaseSlots();
  const std::string text = ExportText();
  double squares[4][2] = {};
  int translations = 0;
  for (size_t k = 0; k < slots.size(); ++k) {
    const Block b = ReadBlock(text, Heading(static_cast<int>(k) + 1));
    for (int d = 0; d < 2; ++d) {
      const double shear = RecordShear(slots[k], d);
      for (int line = 0; line < 4; ++line) squares[line][d] += std::pow(b[static_cast<size_t>(line)][static_cast<size_t>(d)], 2);
      if (std::fabs(shear) < 4.0) continue;  // the lines' shares cancel
      ++translations;
      for (int line = 0; line < 4; ++line)
        EXPECT_NEAR(b[static_cast<size_t>(line)][static_cast<size_t>(d)], shear / 4.0, 1.0)
            << "case " << k + 1 << " line " << line + 1;
    }
  }
  EXPECT_GE(translations, 2);
  const ColumnResultRecord& first = SeismicColumn(0);
  const bool swapped =
      std::fabs(first.shear[0] - std::sqrt(squares[0][1])) < std::fabs(first.shear[0] - std::sqrt(squares[0][0]));
  for (int d = 0; d < 2; ++d) {
    const double storey = CombinedBaseShear(d);
    for (int line = 0; line < 4; ++line) {
      const double shear = SeismicColumn(line).shear[swapped ? 1 - d : d];
      EXPECT_NEAR(shear, std::sqrt(squares[line][d]), 2.0 + 0.002 * shear) << line;
      EXPECT_GE(shear + 1.0, storey / 4.0) << line;
      EXPECT_NEAR(shear, SeismicColumn(0).shear[swapped ? 1 - d : d], 1.0) << line;
    }
  }
}

// The displacement ratios of the column lines combine every seismic record
// as well: the life-safety combination of the top of a line against the
// combination of its displacement in each record, read from the vectors.
TEST_F(ModalMemberForces, DisplacementRatiosCombineEveryRecord) {
  ASSERT_NO_FATAL_FAILURE(Build(2, 2, 2));
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const int n = Dimensions.nlod, levels = Dimensions.nl - 1, top = 2;
  const std::vector<int> slots = CaseSlots();
  for (int line : {0, 4}) {
    const AnalysisNode& node = Telaio3d->nodes[static_cast<size_t>(top) * Dimensions.nc + line];
    const double e = node.z * 0.1 * 1e-6;
    for (int d = 0; d < 2; ++d) {
      std::vector<double> ratios;
      double largest = 0;
      for (int slot : slots) {
        const double u = LoadSlotTables.displacements[static_cast<size_t>(slot)][static_cast<size_t>(node.eq[d])];
        ratios.push_back(std::trunc(u / e));
        largest = std::max(largest, std::fabs(ratios.back()));
      }
      const std::vector<int32_t>& rows = LoadSlotTables.columnLineDisplacements[static_cast<size_t>(line)];
      ASSERT_EQ(rows.size(), static_cast<size_t>(levels) * (2 * n + 6));
      const int32_t stored = rows[static_cast<size_t>(top - 1) * (2 * n + 6) + 2 * n + d];
      EXPECT_GT(largest, 100.0);
      EXPECT_GE(stored, largest) << "line " << line + 1 << " direction " << d;
      EXPECT_EQ(stored, Combined(ratios)) << "line " << line + 1 << " direction " << d;
    }
  }
}

// Saved and reopened, an analysed modal project gives the same combined
// forces and the same export: the mode cases come back from the file's
// displacement vectors.
TEST_F(ModalMemberForces, AReopenedProjectExportsTheSameLoads) {
  ASSERT_NO_FATAL_FAILURE(Build(2, 2, 2, 4));
  ASSERT_NO_FATAL_FAILURE(Analyse());
  const std::string before = ExportText();
  std::vector<ColumnResultRecord> combined(ColumnResults[Dimensions.nlod]);
  const fs::path file = dir / "analysed.pel";
  ASSERT_TRUE(SaveProject(ProjectFileBinary, file.string()));
  DeleteFrameAnalysis();
  DeleteStructuralModel();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, file.string()));
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  EXPECT_EQ(ExportText(), before);
  ASSERT_EQ(ColumnResults[Dimensions.nlod].size(), combined.size());
  for (size_t c = 0; c < combined.size(); ++c)
    EXPECT_EQ(std::memcmp(&ColumnResults[Dimensions.nlod][c], &combined[c], sizeof(ColumnResultRecord)), 0) << c;
}

// The modal and the equivalent static analysis of the same regular building:
// combined column shears of the same order.
TEST_F(ModalMemberForces, ModalAndStaticColumnShearsAreOfTheSameOrder) {
  double sums[2][2] = {};
  for (int kind = 0; kind < 2; ++kind) {
    CreateBuilding();
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    ASSERT_NO_FATAL_FAILURE(Build(2, 2, 2));
    ProjectParameters.analysisKind = static_cast<int16_t>(kind);
    ASSERT_NO_FATAL_FAILURE(Analyse());
    for (int line = 0; line < Dimensions.nc; ++line)
      for (int plane = 0; plane < 2; ++plane) sums[kind][plane] += SeismicColumn(line).shear[plane];
  }
  for (int plane = 0; plane < 2; ++plane) {
    EXPECT_GT(sums[0][plane], 1000.0) << plane;
    EXPECT_GT(sums[1][plane], 0.5 * sums[0][plane]) << plane;
    EXPECT_LT(sums[1][plane], 2.0 * sums[0][plane]) << plane;
  }
}

// A building imported from the text project file has its conditions in use
// once it is analysed: the export lists them and the text file written
// after the analysis carries their force sections.
TEST_F(ModalMemberForces, ATextImportedBuildingExportsItsConditions) {
  ASSERT_NO_FATAL_FAILURE(Build(1, 1, 1, 4));
  const fs::path file = dir / "importato.txt";
  ASSERT_TRUE(WriteTextProject(file.string()));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileText, file.string()));
  for (int i = 0; i < Dimensions.nlod; ++i) LoadConditionTable[i].u = 0;  // as an older file leaves them
  ASSERT_TRUE(SetModalSeismicSite(4));
  ASSERT_NO_FATAL_FAILURE(Analyse());
  EXPECT_EQ(LoadConditionTable[0].u & 0xFF, 1);
  const std::string text = ExportText();
  EXPECT_EQ(text.find("//Numero condizioni di carico non sismiche\r\n    0\r\n"), std::string::npos);
  EXPECT_NE(text.find("//Scarichi al piede per condizione Permanente\r\n"), std::string::npos);
  const fs::path after = dir / "analizzato.txt";
  ASSERT_TRUE(WriteTextProject(after.string()));
  const std::vector<uint8_t> bytes = ReadFileBytes(after);
  const std::string project(bytes.begin(), bytes.end());
  EXPECT_NE(project.find("\r\nSOLPIL\r\n//Righe=numero di pilastri al livello 1, riportanti le sollecitazioni per "
                         "azione Permanente\r\n"),
            std::string::npos);
  EXPECT_NE(project.find("\r\nSOLTRV\r\n"), std::string::npos);
}

}  // namespace
