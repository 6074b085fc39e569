// Seismic hazard and site parameters: return periods, zone and island hazard,
// the national grid interpolated at the site (checked against the formulas of
// Annex A of DM 14/01/2008 on the grid's own data), the spectrum parameters,
// the behaviour factor and the return period of a capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "tests/support/build_paths.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class SeismicHazardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectParameters = kDefaultProjectParameters;
    savedFolder_ = ProgramFolder;
    ProgramFolder = TestBuildDir() + "/";
  }
  void TearDown() override {
    ProgramFolder = savedFolder_;
    ProjectParameters = kDefaultProjectParameters;
  }

  // DM 2008 at a site given in degrees, the hazard from the grid.
  static void AtSite(double lon, double lat) {
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicZone = 5;
    ProjectParameters.siteFromCoordinates = 1;
    ProjectParameters.longitude = static_cast<int32_t>(std::lround(lon * 1000));
    ProjectParameters.latitude = static_cast<int32_t>(std::lround(lat * 1000));
  }

  // Zone `zone`, nominal life 50 years, use class II, soil C, T1.
  static void Zone(int zone) {
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicZone = static_cast<int16_t>(zone);
    ProjectParameters.siteFromCoordinates = 0;
    ProjectParameters.constructionType = 1;
    ProjectParameters.useClass = 1;
    ProjectParameters.soilCategory = 2;
    ProjectParameters.topographyCategory = 0;
  }

  std::string savedFolder_;
};

// ---- return periods ----------------------------------------------------------

struct ReturnPeriodCase {
  const char* name;
  int lifeType, useClass, referencePeriod;
  int periods[4];
};

class ReturnPeriods : public SeismicHazardTest, public ::testing::WithParamInterface<ReturnPeriodCase> {};

TEST_P(ReturnPeriods, FromLifeAndUse) {
  const ReturnPeriodCase& c = GetParam();
  ProjectParameters.constructionType = static_cast<int16_t>(c.lifeType);
  ProjectParameters.useClass = static_cast<int16_t>(c.useClass);
  EXPECT_EQ(GetReferencePeriod(), c.referencePeriod);
  ComputeReturnPeriods();
  for (int s = 0; s < 4; ++s) EXPECT_EQ(ProjectParameters.returnPeriod[s], c.periods[s]) << s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnPeriods,
    ::testing::Values(
        ReturnPeriodCase{"Ordinary_Normal", 1, 1, 50, {30, 50, 475, 975}},
        // 10 x 0.7 = 7 years, raised to 35; SLO 21 clamped to 30.
        ReturnPeriodCase{"Temporary_Agricultural", 0, 0, 35, {30, 35, 332, 682}},
        // 100 x 2.0 = 200 years; SLC 3899 clamped to 2475.
        ReturnPeriodCase{"Great_Strategic", 2, 3, 200, {120, 201, 1898, 2475}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- zone hazard and spectrum ----------------------------------------------------

TEST_F(SeismicHazardTest, Zone2LifeFiftyClassTwoSoilCTopographyT1) {
  Zone(2);
  ComputeReturnPeriods();
  ASSERT_TRUE(UpdateSiteHazard());
  ComputeSpectrumParameters();
  const ProjectParametersRecord& p = ProjectParameters;
  EXPECT_EQ(p.agStar[SeismicSLV], 250);
  EXPECT_EQ(p.foStar[SeismicSLV], 240);
  EXPECT_EQ(p.tcStar[SeismicSLV], 34);
  EXPECT_EQ(p.ssHorizontal[SeismicSLV], 134);  // 1.70 - 0.60 x 2.40 x 0.25
  EXPECT_EQ(p.stHorizontal[SeismicSLV], 100);
  const int16_t* h = p.spectrumPeriods + 6 * SeismicSLV;
  // Cc = 1.05 x 0.34^-0.33 = 1.4991; TC = 50.97, TB = 16.99, TD = 4 x 0.25 + 1.6.
  EXPECT_EQ(h[0], 17);
  EXPECT_EQ(h[1], 51);
  EXPECT_EQ(h[2], 260);
  EXPECT_EQ(h[3], 5);
  EXPECT_EQ(h[4], 15);
  EXPECT_EQ(h[5], 100);
  EXPECT_EQ(p.groundAcceleration[2 * SeismicSLV], 250);
  EXPECT_EQ(p.groundAcceleration[2 * SeismicSLV + 1], 250);
  EXPECT_EQ(p.ssVertical[SeismicSLV], 100);
  // The table columns of 30 and 50 years and the SLC at 975.
  EXPECT_EQ(p.agStar[SeismicSLO], 69);
  EXPECT_EQ(p.agStar[SeismicSLD], 91);
  EXPECT_EQ(p.agStar[SeismicSLC], 330);
  EXPECT_NEAR(ComputeVerticalAmplification(SeismicSLV), 1.35 * 2.40 * std::sqrt(0.25), 1e-9);
  EXPECT_EQ(ComputeVerticalAmplification(4), 0.0);
}

TEST_F(SeismicHazardTest, NoZoneWritesNothing) {
  Zone(0);
  ProjectParameters.agStar[2] = 123;
  EXPECT_FALSE(ComputeZoneHazard());
  EXPECT_FALSE(UpdateSiteHazard());
  EXPECT_EQ(ProjectParameters.agStar[2], 123);
}

TEST_F(SeismicHazardTest, ReturnPeriodBetweenColumnsInterpolatesOnTheLogarithms) {
  Zone(1);
  ProjectParameters.returnPeriod[SeismicSLV] = 500;
  ASSERT_TRUE(ComputeZoneHazard());
  // Annex A, eq. 3, between 475 and 975 years.
  const auto annex = [](double pA, double pB) {
    return std::pow(10.0, std::log10(pA) + std::log10(pB / pA) * std::log10(500.0 / 475) / std::log10(975.0 / 475));
  };
  EXPECT_EQ(ProjectParameters.agStar[SeismicSLV], std::lround(annex(350.0, 468.0)));
  EXPECT_EQ(ProjectParameters.foStar[SeismicSLV], std::lround(annex(236.0, 239.0)));
  EXPECT_EQ(ProjectParameters.tcStar[SeismicSLV], std::lround(annex(36.0, 38.0)));
}

TEST_F(SeismicHazardTest, ReturnPeriodsOutsideTheTableTakeTheEndColumns) {
  Zone(3);
  ProjectParameters.returnPeriod[0] = 10;
  ProjectParameters.returnPeriod[3] = 5000;
  ASSERT_TRUE(ComputeZoneHazard());
  EXPECT_EQ(ProjectParameters.agStar[0], 46);
  EXPECT_EQ(ProjectParameters.agStar[3], 262);
}

struct SoilCase {
  const char* name;
  int soil, topography;
  int ag, fo;
  int ss, st;
};

class SoilAndTopography : public SeismicHazardTest, public ::testing::WithParamInterface<SoilCase> {};

TEST_P(SoilAndTopography, Factors) {
  const SoilCase& c = GetParam();
  ProjectParameters.soilCategory = static_cast<int16_t>(c.soil);
  ProjectParameters.topographyCategory = static_cast<int16_t>(c.topography);
  ProjectParameters.agStar[1] = static_cast<int16_t>(c.ag);
  ProjectParameters.foStar[1] = static_cast<int16_t>(c.fo);
  ProjectParameters.tcStar[1] = 30;
  ComputeLimitStateSpectrum(1);
  EXPECT_EQ(ProjectParameters.ssHorizontal[1], c.ss);
  EXPECT_EQ(ProjectParameters.stHorizontal[1], c.st);
  EXPECT_EQ(ProjectParameters.stVertical[1], c.st);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoilAndTopography,
    ::testing::Values(SoilCase{"A", 0, 0, 300, 250, 100, 100},
                      // 1.40 - 0.40 x 2.5 x 0.05 = 1.35, capped at 1.20.
                      SoilCase{"B_UpperBound", 1, 1, 50, 250, 120, 100},
                      // 2.40 - 1.50 x 2.5 x 0.5 = 0.525: D's lower bound is 0.90.
                      SoilCase{"D_LowerBound", 3, 2, 500, 250, 90, 100},
                      // 2.00 - 1.10 x 2.5 x 0.3 = 1.175.
                      SoilCase{"E_T2_50", 4, 4, 300, 250, 118, 110},
                      SoilCase{"C_T3_100", 2, 8, 100, 250, 150, 120},
                      SoilCase{"C_T4_100", 2, 11, 100, 250, 150, 140}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeismicHazardTest, WithoutHazardTheCornerPeriodsStartFromZero) {
  // A new building has no TC*: no infinite corner period.
  ProjectParameters.soilCategory = 3;
  ComputeSpectrumParameters();
  EXPECT_EQ(ProjectParameters.spectrumPeriods[1], 0);
  EXPECT_EQ(ProjectParameters.spectrumPeriods[2], 160);
}

// ---- zone coefficient and behaviour factor -----------------------------------------

TEST_F(SeismicHazardTest, UpdateZoneCoefficientReportsOnlyAChange) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  ProjectParameters.seismicZone = 2;
  ProjectParameters.seismicCoefficient96 = 0;
  Flux.lastKind = 0;
  UpdateZoneCoefficient();
  EXPECT_EQ(ProjectParameters.seismicCoefficient96, 7);
  EXPECT_EQ(Flux.lastKind, ChangeParameters);
  Flux.lastKind = 0;
  UpdateZoneCoefficient();
  EXPECT_EQ(Flux.lastKind, 0);
}

TEST_F(SeismicHazardTest, BehaviourFactor) {
  // Defaults: Kr 1, Kw 1, Ka 3, au/a1 1.3.
  EXPECT_NEAR(ComputeBehaviourFactor(), 3.9, 1e-12);
  EXPECT_EQ(BehaviourFactorX100(), 390);
  ProjectParameters.kr = 80;
  ProjectParameters.kw = 90;
  ProjectParameters.overstrengthRatio = 115;
  EXPECT_EQ(BehaviourFactorX100(), 248);  // 0.8 x 0.9 x 3 x 1.15 = 2.484
  ProjectParameters.heightRegularity = 1;
  EXPECT_EQ(SetHeightRegularityFactor(), 80);
  ProjectParameters.heightRegularity = 0;
  EXPECT_EQ(SetHeightRegularityFactor(), 100);
}

struct StructureCase {
  const char* name;
  int type, ductility, planIrregular;
  int ka, overstrength;
};

class StructureFactors : public SeismicHazardTest, public ::testing::WithParamInterface<StructureCase> {};

TEST_P(StructureFactors, KaAndOverstrengthFromTheType) {
  const StructureCase& c = GetParam();
  ProjectParameters.ka = 111;
  ProjectParameters.overstrengthRatio = 111;
  ProjectParameters.structureType = static_cast<int16_t>(c.type);
  ProjectParameters.ductilityClass = static_cast<int16_t>(c.ductility);
  ProjectParameters.planRegularity = static_cast<int16_t>(c.planIrregular);
  SetBaseBehaviourFactor();
  SetOverstrengthRatio();
  EXPECT_EQ(ProjectParameters.ka, c.ka);
  EXPECT_EQ(ProjectParameters.overstrengthRatio, c.overstrength);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StructureFactors,
    ::testing::Values(StructureCase{"FrameHighRegular", 0, 0, 0, 450, 130},
                      StructureCase{"FrameLowIrregular", 0, 1, 1, 300, 115},
                      StructureCase{"CoupledWallsHigh", 1, 0, 0, 450, 120},
                      StructureCase{"UncoupledWallsHighIrregular", 2, 0, 1, 400, 105},
                      StructureCase{"MixedUncoupledLow", 5, 1, 0, 300, 110},
                      StructureCase{"TorsionallyDeformableHigh", 6, 0, 0, 300, 100},
                      StructureCase{"InvertedPendulumLow", 7, 1, 0, 150, 100},
                      // Types above 7 leave both fields.
                      StructureCase{"UnknownType", 8, 0, 0, 111, 111}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the table and the grid ---------------------------------------------------------

// A point of the grid as the decree publishes it (resources/hazard).
struct GridRow {
  double lon, lat;
  double ag[9], fo[9], tc[9];
};

const std::map<int, GridRow>& Grid() {
  static const std::map<int, GridRow> grid = [] {
    std::map<int, GridRow> rows;
    std::ifstream in(TestSourceDir() + "/resources/hazard/spettri2008.csv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::vector<double> v;
      std::stringstream ss(line);
      std::string f;
      while (std::getline(ss, f, ',')) v.push_back(std::stod(f));
      GridRow r{};
      r.lon = v[2];
      r.lat = v[3];
      for (int k = 0; k < 9; ++k) {
        r.ag[k] = v[4 + 3 * k];
        r.fo[k] = v[5 + 3 * k];
        r.tc[k] = v[6 + 3 * k];
      }
      rows[static_cast<int>(v[1])] = r;
    }
    return rows;
  }();
  return grid;
}

TEST_F(SeismicHazardTest, TableFileHoldsTheGridSortedByLongitude) {
  std::vector<HazardGridRecord> records;
  ASSERT_EQ(LoadHazardTable(HazardTablePath(), records), HazardTableRead);
  ASSERT_EQ(records.size(), 10751u);
  ASSERT_EQ(Grid().size(), 10751u);
  for (size_t i = 1; i < records.size(); ++i) ASSERT_LE(records[i - 1].longitude, records[i].longitude) << i;
  // A record in the table's units: ag 1/10000 g, Fo x 100, TC* 1/100 s.
  for (const HazardGridRecord& r : records) {
    if (r.pointId != 20932) continue;
    const GridRow& g = Grid().at(20932);
    EXPECT_EQ(r.longitude, std::lround(g.lon * 1000));
    EXPECT_EQ(r.latitude, std::lround(g.lat * 1000));
    EXPECT_EQ(r.ag[6], std::lround(g.ag[6] * 1000));
    EXPECT_EQ(r.fo[6], std::lround(g.fo[6] * 100));
    EXPECT_EQ(r.tcStar[6], std::lround(g.tc[6] * 100));
  }
}

TEST_F(SeismicHazardTest, SiteOnAGridNodeReproducesTheNode) {
  const GridRow& g = Grid().at(26305);
  AtSite(g.lon, g.lat);
  ProjectParameters.returnPeriod[0] = 30;
  ProjectParameters.returnPeriod[1] = 72;
  ProjectParameters.returnPeriod[2] = 475;
  ProjectParameters.returnPeriod[3] = 2475;
  ASSERT_TRUE(ReadSeismicHazard());
  const int columns[4] = {0, 2, 6, 8};
  for (int s = 0; s < 4; ++s) {
    const int k = columns[s];
    EXPECT_EQ(ProjectParameters.agStar[s], std::lround(std::lround(g.ag[k] * 1000) * 0.1)) << s;
    EXPECT_EQ(ProjectParameters.foStar[s], std::lround(g.fo[k] * 100)) << s;
    EXPECT_EQ(ProjectParameters.tcStar[s], std::lround(g.tc[k] * 100)) << s;
  }
}

// Annex A: p = sum(p_i / d_i) / sum(1 / d_i) over the four points of the cell,
// with the values of the table, then eq. 3 between two return periods.
TEST_F(SeismicHazardTest, SiteInsideACellIsTheInverseDistanceMeanOfItsFourNodes) {
  const int ids[4] = {20932, 20710, 20933, 20711};  // SW, NW and their eastern neighbours
  const double lon = 10.280, lat = 43.560;
  AtSite(lon, lat);
  std::vector<HazardGridRecord> records;
  ASSERT_EQ(LoadHazardTable(HazardTablePath(), records), HazardTableRead);
  int cell[4];
  ASSERT_TRUE(FindHazardGridCell(records, 10280, 43560, cell));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(records[cell[i]].pointId, ids[i]) << i;

  double d[4];
  for (int i = 0; i < 4; ++i) {
    const GridRow& g = Grid().at(ids[i]);
    const double dx = (10280 - std::lround(g.lon * 1000)) * 0.001 * M_PI / 180 * 6371;
    const double dy = (43560 - std::lround(g.lat * 1000)) * 0.001 * M_PI / 180 * 6371;
    d[i] = std::hypot(dx, dy);
  }
  const auto mean = [&](int k, int quantity) {
    double num = 0, den = 0;
    for (int i = 0; i < 4; ++i) {
      const GridRow& g = Grid().at(ids[i]);
      const double v = quantity == 0 ? std::lround(g.ag[k] * 1000) * 0.1
                       : quantity == 1 ? std::lround(g.fo[k] * 100)
                                       : std::lround(g.tc[k] * 100);
      num += v / d[i];
      den += 1 / d[i];
    }
    return num / den;
  };
  const auto annex3 = [](double pA, double pB, double trA, double trB, double tr) {
    return std::pow(10.0, std::log10(pA) + std::log10(pB / pA) * std::log10(tr / trA) / std::log10(trB / trA));
  };
  ProjectParameters.returnPeriod[0] = 50;    // a column
  ProjectParameters.returnPeriod[1] = 101;   // a column
  ProjectParameters.returnPeriod[2] = 712;   // between 475 and 975
  ProjectParameters.returnPeriod[3] = 1462;  // between 975 and 2475
  ASSERT_TRUE(ReadSeismicHazard());
  const int16_t* out[3] = {ProjectParameters.agStar, ProjectParameters.foStar, ProjectParameters.tcStar};
  for (int q = 0; q < 3; ++q) {
    EXPECT_NEAR(out[q][0], mean(1, q), 0.5 + 1e-9) << q;
    EXPECT_NEAR(out[q][1], mean(3, q), 0.5 + 1e-9) << q;
    EXPECT_NEAR(out[q][2], annex3(mean(6, q), mean(7, q), 475, 975, 712), 0.5 + 1e-9) << q;
    EXPECT_NEAR(out[q][3], annex3(mean(7, q), mean(8, q), 975, 2475, 1462), 0.5 + 1e-9) << q;
  }
  // The four nodes differ enough that a wrong weighting shows.
  EXPECT_GT(std::fabs(Grid().at(20932).ag[6] - Grid().at(20933).ag[6]), 0.25);
}

TEST_F(SeismicHazardTest, SiteOnTheWesternEdgeUsesOnePointFourTimes) {
  const GridRow& g = Grid().at(20932);
  std::vector<HazardGridRecord> records;
  ASSERT_EQ(LoadHazardTable(HazardTablePath(), records), HazardTableRead);
  int cell[4];
  const int32_t lon = std::lround(g.lon * 1000), lat = std::lround(g.lat * 1000);
  ASSERT_TRUE(FindHazardGridCell(records, lon, lat, cell));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(records[cell[i]].pointId, 20932) << i;
}

TEST_F(SeismicHazardTest, IslandSiteTakesTheIslandRecord) {
  // Sardinia (group 0): Cagliari.
  AtSite(9.110, 39.220);
  EXPECT_EQ(FindIslandGroup(9110, 39220), 0);
  EXPECT_EQ(FindIslandGroup(13450, 40800), 1);  // Ventotene
  EXPECT_EQ(FindIslandGroup(13401, 40751), 1);  // closed box: its corner
  EXPECT_EQ(FindIslandGroup(13100, 38700), -1); // open box: its edge
  ComputeReturnPeriods();
  ASSERT_TRUE(ReadSeismicHazard());
  EXPECT_EQ(ProjectParameters.agStar[SeismicSLV], 50);
  EXPECT_EQ(ProjectParameters.foStar[SeismicSLV], 288);
  EXPECT_EQ(ProjectParameters.tcStar[SeismicSLV], 34);
}

// ---- failures: the table missing, cut short, or a site outside the grid ------------

class HazardFileFaults : public SeismicHazardTest {
 protected:
  void SetUp() override {
    SeismicHazardTest::SetUp();
    dir_ = FreshTestFolder("pelsar-hazard");
    ProgramFolder = dir_.string() + "/";
    AtSite(13.400, 42.360);
    for (int s = 0; s < 4; ++s) ProjectParameters.agStar[s] = static_cast<int16_t>(11 + s);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    SeismicHazardTest::TearDown();
  }
  // Copies the first `bytes` bytes of the real table into the folder.
  void WriteTable(size_t bytes) {
    std::ifstream in(TestBuildDir() + "/TabellaSismica08.res", std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(data.size(), 645060u);
    data.resize(bytes, '\0');
    std::ofstream(dir_ / "TabellaSismica08.res", std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  void ExpectUnchanged() {
    for (int s = 0; s < 4; ++s) EXPECT_EQ(ProjectParameters.agStar[s], 11 + s) << s;
  }
  fs::path dir_;
};

TEST_F(HazardFileFaults, MissingTableShowsTheMessageAndKeepsTheParameters) {
  RecordingUserInterface ui;
  EXPECT_FALSE(ReadSeismicHazard());
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].caption, "File di impostazione non trovato: TabellaSismica08.res");
  EXPECT_EQ(ui.messageBoxes[0].icon, IconError);
  ExpectUnchanged();
  EXPECT_EQ(ReturnPeriodOfCapacity(0.2), 0);
  EXPECT_EQ(ui.messageBoxes.size(), 1u);  // silently
}

TEST_F(HazardFileFaults, ShortTableIsRefusedAsMissing) {
  WriteTable(645060 - 60);
  RecordingUserInterface ui;
  EXPECT_FALSE(ReadSeismicHazard());
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text,
            "Impossibile impostare in automatico i valori sismici geografici.\nControllare che il file si trovi "
            "nella cartella del programma.");
  ExpectUnchanged();
  EXPECT_EQ(ReturnPeriodOfCapacity(0.2), 0);
}

// A table of the right size whose values no site of the grid has: refused
// with a message that names the table, the parameters kept.
TEST_F(HazardFileFaults, ValuesOutsideTheGridsRangeAreRefused) {
  struct Damage {
    const char* what;
    size_t offset;  // in the table (records of 60 bytes: ag at 6, Fo at 24, TC* at 42)
    uint16_t value;
  };
  const Damage damages[] = {
      {"ag of 5.2 g", 60 * 500 + 6 + 2 * 3, 52000},
      {"Fo 3.6", 60 * 10750 + 24, 360},
      {"Fo 0", 24, 0},
      {"TC* 0.08 s", 60 * 7 + 42 + 2 * 8, 8},
      {"TC* 0.71 s", 60 * 7 + 42, 71},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    WriteTable(645060);
    {
      std::fstream f(dir_ / "TabellaSismica08.res", std::ios::binary | std::ios::in | std::ios::out);
      f.seekp(static_cast<std::streamoff>(d.offset));
      const char bytes[2] = {static_cast<char>(d.value & 0xff), static_cast<char>(d.value >> 8)};
      f.write(bytes, 2);
    }
    std::vector<HazardGridRecord> records;
    EXPECT_EQ(LoadHazardTable(HazardTablePath(), records), HazardTableOutOfRange);
    EXPECT_TRUE(records.empty());
    RecordingUserInterface ui;
    EXPECT_FALSE(ReadSeismicHazard());
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_NE(ui.messageBoxes[0].text.find("TabellaSismica08.res"), std::string::npos);
    EXPECT_NE(ui.messageBoxes[0].caption.find("TabellaSismica08.res"), std::string::npos);
    ExpectUnchanged();
  }
  // An all-zero table: ag 0 everywhere would pass for a site without hazard.
  {
    std::string zeros(645060, '\0');
    std::ofstream(dir_ / "TabellaSismica08.res", std::ios::binary).write(zeros.data(), 645060);
    std::vector<HazardGridRecord> records;
    EXPECT_EQ(LoadHazardTable(HazardTablePath(), records), HazardTableOutOfRange);
  }
}

// The decree's own grid lies inside the range.
TEST_F(HazardFileFaults, EveryRecordOfTheGridIsInRange) {
  std::vector<HazardGridRecord> records;
  ProgramFolder = TestBuildDir() + "/";
  ASSERT_EQ(LoadHazardTable(HazardTablePath(), records), HazardTableRead);
  for (const HazardGridRecord* table : {ZoneHazardTable, IslandHazardTable})
    for (int k = 0; k < (table == ZoneHazardTable ? 4 : 5); ++k) EXPECT_TRUE(HazardRecordInRange(table[k])) << k;
}

TEST_F(HazardFileFaults, WholeTableInTheProgramFolderIsRead) {
  WriteTable(645060);
  RecordingUserInterface ui;
  EXPECT_TRUE(ReadSeismicHazard());
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_GT(ProjectParameters.agStar[0], 11);
}

// A report asks for a return period per limit state and run under one
// HazardTableScope: the table is read at the first ask, for the program
// folder of that ask, and let go when the outermost scope ends, so that a
// table put in place or taken away counts from the next ask outside it.
TEST_F(HazardFileFaults, AScopeReadsTheTableOnceAndLetsItGoAtItsEnd) {
  WriteTable(645060);
  const int outside = ReturnPeriodOfCapacity(0.2);
  ASSERT_GT(outside, 1);
  const fs::path table = dir_ / "TabellaSismica08.res";
  {
    const HazardTableScope scope;
    // Another program folder is read for itself.
    const std::string folder = ProgramFolder;
    ProgramFolder = dir_.string() + "/empty-";
    EXPECT_EQ(ReturnPeriodOfCapacity(0.2), 0);
    ProgramFolder = TestBuildDir() + "/";
    EXPECT_EQ(ReturnPeriodOfCapacity(0.2), outside);
    ProgramFolder = folder;
    EXPECT_EQ(ReturnPeriodOfCapacity(0.2), outside);
    fs::remove(table);
    {
      const HazardTableScope nested;
      EXPECT_EQ(ReturnPeriodOfCapacity(0.2), outside);
      EXPECT_EQ(CapacityHazardCurve(), HazardCurveAvailable);
    }
    EXPECT_EQ(ReturnPeriodOfCapacity(0.2), outside);
  }
  EXPECT_EQ(ReturnPeriodOfCapacity(0.2), 0);
  EXPECT_EQ(CapacityHazardCurve(), HazardCurveNoTable);
  {
    const HazardTableScope scope;
    EXPECT_EQ(ReturnPeriodOfCapacity(0.2), 0);
    WriteTable(645060);
    EXPECT_EQ(CapacityHazardCurve(), HazardCurveNoTable);
  }
  EXPECT_EQ(ReturnPeriodOfCapacity(0.2), outside);
}

TEST_F(SeismicHazardTest, SiteOutsideTheGridShowsItsMessage) {
  AtSite(5.0, 45.0);  // west of every grid point
  ProjectParameters.agStar[1] = 77;
  RecordingUserInterface ui;
  EXPECT_FALSE(ReadSeismicHazard());
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].caption, "Attenzione: coordinate fuori range");
  EXPECT_EQ(ui.messageBoxes[0].text, "Valori di pericolosit\xE0 sismica non disponibili");
  EXPECT_EQ(ProjectParameters.agStar[1], 77);
  EXPECT_EQ(ReturnPeriodOfCapacity(0.2), 0);
}

// ---- return period of a capacity -----------------------------------------------------

TEST_F(SeismicHazardTest, ReturnPeriodOfCapacity) {
  Zone(2);
  // The ag of a table period gives about that period.
  EXPECT_NEAR(ReturnPeriodOfCapacity(0.250), 475, 10);
  EXPECT_NEAR(ReturnPeriodOfCapacity(0.149), 140, 3);
  // Between two periods: on the log-log line through them.
  const double expected = 475 * std::pow(975.0 / 475, std::log10(0.29 / 0.25) / std::log10(0.33 / 0.25));
  EXPECT_NEAR(ReturnPeriodOfCapacity(0.290), expected, 0.05 * expected);
  // Above the acceleration extrapolated to 3000 years (461 + 525 x 131 / 1500 = 506).
  EXPECT_EQ(ReturnPeriodOfCapacity(0.600), 3000);
  EXPECT_EQ(ReturnPeriodOfCapacity(0.506), 3000);
  // A capacity below a thousandth of g is exceeded by the shortest period of
  // the curve, not by the longest.
  EXPECT_EQ(ReturnPeriodOfCapacity(0.0005), 1);
  EXPECT_EQ(ReturnPeriodOfCapacity(0.0), 1);
  EXPECT_EQ(ReturnPeriodOfCapacity(-1.0), 1);
  EXPECT_EQ(ReturnPeriodOfCapacity(std::nan("")), 1);
  EXPECT_EQ(ReturnPeriodOfCapacity(HUGE_VAL), 3000);
}

TEST_F(SeismicHazardTest, ReturnPeriodOfCapacityAtTheSite) {
  AtSite(13.400, 42.360);
  ProjectParameters.returnPeriod[2] = 475;
  ASSERT_TRUE(ReadSeismicHazard());
  const double ag475 = ProjectParameters.agStar[2] * 0.001;
  EXPECT_NEAR(ReturnPeriodOfCapacity(ag475), 475, 15);
}

}  // namespace
