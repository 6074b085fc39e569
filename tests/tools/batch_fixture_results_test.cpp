// The analysed fixture tests/fixtures/palazzina-modal.pel (two storeys of 3 m
// on a 3 x 3 grid of 40x40 columns at 5 m, 30x50 beams, a DM 2008 site,
// modal analysis) holds the results of today's analysis: the tests that open
// it and design or draw it without analysing it again work on the forces the
// program gives now. Its stored results, written as the text project file,
// are those of a fresh analysis byte for byte; the seismic beam moments are
// mirror images across the building's two planes of symmetry and agree with
// a portal-frame figure from the analysis' own base shear and weights.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"

namespace fs = std::filesystem;

namespace {

class FixtureResults : public BatchFolderTest {};

// The moments at 0, 10, 35, 50, 65, 90 and 100% of each beam (by its
// number) of the section of the text file for the beams of `level` under the
// seismic action, t*m.
std::map<int, std::vector<double>> SeismicBeamMoments(const std::string& text, int level) {
  std::map<int, std::vector<double>> beams;
  const std::string title =
      "//Righe=numero di travi al livello " + std::to_string(level) + ", riportanti le sollecitazioni per azione Sismica";
  const size_t at = text.find(title);
  if (at == std::string::npos) return beams;
  std::istringstream in(text.substr(at));
  std::string line;
  std::getline(in, line);  // the title
  std::getline(in, line);  // the column groups
  std::getline(in, line);  // the column names
  while (std::getline(in, line) && line.find_first_not_of(" \r") != std::string::npos) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // number, kind, the nodes, the length, then 7 moments, N, 2 shears, 2 torques.
    if (w.size() < 13) break;
    std::vector<double> m;
    for (size_t k = w.size() - 12; k < w.size() - 5; ++k) m.push_back(std::stod(w[k]));
    beams[std::stoi(w[0])] = m;
  }
  return beams;
}

std::vector<double> Reversed(std::vector<double> v) { return {v.rbegin(), v.rend()}; }

TEST_F(FixtureResults, ThePalazzinaHoldsTodaysAnalysis) {
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel", dir_ / "fixture.pel");
  std::string out;
  ASSERT_EQ(Batch("convert fixture.pel stored.txt", out), 0) << ReadFileText(dir_ / "batch.stderr");
  std::string analysed;
  ASSERT_EQ(Batch("analyse fixture.pel fresh.pel", analysed), 0) << ReadFileText(dir_ / "batch.stderr");
  ASSERT_EQ(Batch("convert fresh.pel fresh.txt", out), 0) << ReadFileText(dir_ / "batch.stderr");
  const std::string stored = ReadFileText(dir_ / "stored.txt");
  ASSERT_NE(stored.find("SOLTRV"), std::string::npos) << "the fixture holds member forces";
  EXPECT_TRUE(stored == ReadFileText(dir_ / "fresh.txt")) << "the fixture's results are not today's analysis";

  for (int level : {1, 2}) {
    const auto m = SeismicBeamMoments(stored, level);
    ASSERT_EQ(m.size(), 12u) << "level " << level;
    // Beams 1-6 run along x (1-2, 2-3 / 4-5, 5-6 / 7-8, 8-9), 7-12 along y
    // (1-4, 4-7 / 2-5, 5-8 / 3-6, 6-9): the second of each pair is the
    // first mirrored, and the frames at y = 0 and y = 10 m (x = 0, 10 m) are
    // alike.
    for (int first : {1, 3, 5, 7, 9, 11}) {
      const auto& a = m.at(first);
      const auto& b = m.at(first + 1);
      for (size_t k = 0; k < a.size(); ++k)
        EXPECT_NEAR(a[k], Reversed(b)[k], 0.0100001) << "level " << level << " beams " << first << ", " << first + 1;
    }
    for (auto [side, other] : {std::pair{1, 5}, std::pair{2, 6}, std::pair{7, 11}, std::pair{8, 12}})
      EXPECT_EQ(m.at(side), m.at(other)) << "level " << level << " beams " << side << ", " << other;
  }

  // The portal figure at an outer joint of the first floor: the storey shears
  // V (the base) and F2 (the top storey's share, forces as weight x height)
  // shared by the three frames of a direction, a quarter of a frame's shear
  // in an outer column, its moment shear x h/2 above and below the joint,
  // all of it into the one beam.
  const std::vector<std::string> shear = BatchLines(analysed, "base_shear_combined ");
  ASSERT_EQ(shear.size(), 1u) << analysed;
  const double vx = BatchValue(shear[0], "x") / 1000, vy = BatchValue(shear[0], "y") / 1000;  // t
  const std::vector<std::string> storeys = BatchLines(analysed, "storey ");
  ASSERT_EQ(storeys.size(), 2u) << analysed;
  // "storey 1" is the top storey (levels 1 to 2) with the roof's weight,
  // "storey 2" the first (0 to 1) with the weight of both floors above it.
  const double roof = BatchValue(storeys[0], "weight_kg"), both = BatchValue(storeys[1], "weight_kg");
  const double floor = both - roof;
  ASSERT_GT(floor, 0);
  const double h = 3.0;  // m
  const double share = roof * 2 * h / (floor * h + roof * 2 * h);
  const auto m1 = SeismicBeamMoments(stored, 1);
  for (auto [v, beam] : {std::pair{vx, 1}, std::pair{vy, 7}}) {
    const double portal = (v / 3 / 4) * (h / 2) + (v * share / 3 / 4) * (h / 2);
    const double outer = m1.at(beam).front();
    // The fixed feet and the modal sum take some off the portal figure.
    EXPECT_GT(outer, 0.6 * portal) << "beam " << beam << " portal " << portal;
    EXPECT_LT(outer, 1.2 * portal) << "beam " << beam << " portal " << portal;
  }
}

}  // namespace
