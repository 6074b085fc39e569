// Values a damaged binary project file brings that the readers hold and say:
// the stored column, beam, footing and raft bars, the material factors of the
// limit states, section types and properties, the mode count, positions and
// sizes beyond the grids.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/frame/frame_geometry.h"
#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/files/file_io.h"
#include "model/hub/flux.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"
#include "model/files/project_file.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/recording_ui.h"
#include "tests/support/reopen_building.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_buildings.h"
#include "tests/support/column_rebar_building.h"
#include "tests/support/beam_rebar_building.h"
#include "tests/support/footing_rebar_building.h"
#include "tests/support/raft_rebar_building.h"

namespace fs = std::filesystem;

namespace {

class DamagedValues : public ReopenedBuildingTest {
 protected:
  DamagedValues() : ReopenedBuildingTest("pelsar-damaged-values") {}
  void SetUp() override {
    ReopenedBuildingTest::SetUp();
    CreateBuilding();
  }
  // The one box whose text holds `part`; empty when none or several.
  std::string Box(const std::string& part) const {
    std::string found;
    int n = 0;
    for (const std::string& t : Boxes())
      if (t.find(part) != std::string::npos) {
        found = t;
        ++n;
      }
    return n == 1 ? found : std::string();
  }
};

TEST_F(DamagedValues, ColumnBarsBeyondTheGridsAreHeldWithAMessage) {
  MakeColumnRebarBuilding(2);
  // A group of 32,752 bars of -2 mm (the damaged file's "32752ø-2") beside a
  // sound one, and a stirrup of 30,000 legs.
  SetColumnLineRuns({{32752, -2, 0, 1, 4, 0, 0}, {2, 16, 1, 1, 4, 0, 0}});
  ColumnStirrups(ColumnReinfTable[0])[0].legsMain = 30000;
  ProjectStateFlags.flag[FlagElastic] = 0;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
  const ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_EQ(r.runCount, 2);
  const ColumnBarRun* runs = ColumnRuns(r);
  EXPECT_EQ(runs[0].count, 128);
  EXPECT_EQ(runs[0].diameter, 0);
  EXPECT_EQ(runs[1].count, 2);
  EXPECT_EQ(runs[1].diameter, 16);
  EXPECT_EQ(ColumnStirrups(r)[0].legsMain, 127);
  EXPECT_NE(Box("Armatura dei pilastri: 3 valori fuori dai limiti"), "");
  // PELSAR_KEEP_DAMAGED=DIR keeps the damaged file there (it is the regression
  // file tests/fuzz/analysis_regressions/column-bars-beyond-the-grids.pel).
  if (const char* keep = std::getenv("PELSAR_KEEP_DAMAGED"))
    fs::copy_file(dir_ / "p.pel", fs::path(keep) / "column-bars-beyond-the-grids.pel",
                  fs::copy_options::overwrite_existing);
}

// No side of a column zone holds more than the 128 bars of one full run: the
// later runs of a damaged file keep what is left on their side in the
// zones they cross, and runs past the record's zones are held within them,
// so that the bar layout (a slot per bar of a side in every zone) stays small.
TEST_F(DamagedValues, ColumnBarsBeyondWhatASideHoldsAreCutWithAMessage) {
  MakeColumnRebarBuilding(2);  // 4 zones
  std::vector<ColumnBarRun> runs = {
      {100, 16, 0, 1, 4, 0, 0},  // 100 on side 0 in zones 1-4: kept
      {100, 16, 0, 3, 4, 0, 0},  // zones 3-4 hold 100 already: 128 - 100 = 28
      {40, 16, 0, 1, 2, 0, 0},   // zones 1-2 hold 100: 28
      {128, 12, 1, 1, 2, 0, 0},  // side 1, zones 1-2: kept
      {128, 12, 1, 3, 4, 0, 0},  // side 1, zones 3-4: kept
      {20, 12, 2, 5, 9, 0, 0},   // zones 5-9 of 4: zone 4 to 4 (two values), 20 kept
  };
  // And 300 more full runs on side 0 over every zone, all left without bars.
  for (int i = 0; i < 300; ++i) runs.push_back({128, 12, 0, 1, 4, 0, 0});
  SetColumnLineRuns(runs);
  ProjectStateFlags.flag[FlagElastic] = 0;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  // The runs left without bars are dropped by the tidy of the opened design.
  const ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_EQ(r.runCount, 6);
  const ColumnBarRun* got = ColumnRuns(r);
  const int counts[] = {100, 28, 28, 128, 128, 20};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i].count, counts[i]) << i;
  EXPECT_EQ(got[5].firstZone, 4);
  EXPECT_EQ(got[5].lastZone, 4);
  // 2 cut runs, 2 zones, 300 runs emptied.
  EXPECT_NE(Box("Armatura dei pilastri: 304 valori fuori dai limiti"), "");
}

// The bars of beams, footings and rafts a damaged file brings are held at
// reading as the column bars are, and said once with the count of values.
TEST_F(DamagedValues, BeamFootingAndRaftBarsBeyondTheGridsAreHeldWithAMessage) {
  struct Case {
    const char* name;
    void (*make)();
    void (*damage)();
    void (*check)();
    int changed;
  };
  const Case cases[] = {
      {"beam",
       [] {
         MakeBeamRebarBuilding();
         ProjectStateFlags.flag[FlagElastic] = 0;
       },
       [] {
         BeamReinfRecord& r = BeamReinfTable.At(1, 0);
         BeamRuns(r)[0].count = 32752;      // held to 128
         BeamRuns(r)[1].diameter = -2;      // to 0
         BeamRuns(r)[2].lastZone = 30000;   // to the 6 zones
         BeamStirrups(r)[1].legs = -5;      // to 0
         BeamStirrups(r)[2].spacing = 32000;  // to 1270 mm
       },
       [] {
         const BeamReinfRecord& r = BeamReinfTable.At(1, 0);
         EXPECT_EQ(BeamRuns(r)[0].count, 128);
         EXPECT_EQ(BeamRuns(r)[1].diameter, 0);
         EXPECT_EQ(BeamRuns(r)[2].lastZone, 6);
         EXPECT_EQ(BeamStirrups(r)[1].legs, 0);
         EXPECT_EQ(BeamStirrups(r)[2].spacing, 1270);
         EXPECT_EQ(BeamRuns(r)[3].count, 2);  // the sound run as it was
       },
       5},
      {"footing",
       [] {
         MakeFootingRebarBuilding();
         ProjectStateFlags.flag[FlagElastic] = 0;
       },
       [] {
         FootingBarRecord* b = FootingBars(FootingReinfTable[0]);
         b[0].count = 31072;   // to 127
         b[1].diameter = 999;  // to 32
         b[2].barKind = -7;    // to 0
       },
       [] {
         const FootingBarRecord* b = FootingBars(FootingReinfTable[0]);
         // Back in the order of the bars' sizes within a kind.
         ASSERT_EQ(FootingReinfTable[0].barCount, 3);
         EXPECT_EQ(b[0].count, 3);
         EXPECT_EQ(b[0].diameter, 32);
         EXPECT_EQ(b[1].count, 127);
         EXPECT_EQ(b[1].diameter, 14);
         EXPECT_EQ(b[2].barKind, 0);
         EXPECT_EQ(b[2].count, 5);
       },
       3},
      {"raft", [] { MakeRaftRebarBuilding(true); },  // analysed: the raft records go with the results
       [] {
         RaftBarRecord* b = RaftBars(RaftReinfTable[0]);
         b[0].diameter = -2;      // to 0
         b[1].spacing = 3;        // to 50, its bars per metre 20 (two values)
         b[2].spacing = 30000;    // to 1000, its bars per metre 1 (two values)
         b[3].anchorage = -40;    // to 0
       },
       [] {
         ASSERT_GE(RaftReinfTable.Count(), 1);
         ASSERT_GE(RaftReinfTable[0].barCount, 4);
         const RaftBarRecord* b = RaftBars(RaftReinfTable[0]);
         EXPECT_EQ(b[0].diameter, 0);
         EXPECT_EQ(b[1].spacing, 50);
         EXPECT_EQ(b[1].barsPerMetre, 20);
         EXPECT_EQ(b[2].spacing, 1000);
         EXPECT_EQ(b[2].barsPerMetre, 1);
         EXPECT_EQ(b[3].anchorage, 0);
         EXPECT_EQ(b[3].diameter, 12);
       },
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The program's own bars open without a word.
    CreateBuilding();
    c.make();
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_EQ(Box("Armatura di travi, plinti e platee"), "");
    CreateBuilding();
    c.make();
    c.damage();
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    c.check();
    EXPECT_NE(Box("Armatura di travi, plinti e platee: " + std::to_string(c.changed) + " valori fuori"), "");
    // PELSAR_KEEP_DAMAGED=DIR keeps the damaged files there (the regression
    // files tests/fuzz/analysis_regressions/<kind>-bars-beyond-the-grids.pel).
    if (const char* keep = std::getenv("PELSAR_KEEP_DAMAGED"))
      fs::copy_file(dir_ / "p.pel", fs::path(keep) / (std::string(c.name) + "-bars-beyond-the-grids.pel"),
                    fs::copy_options::overwrite_existing);
  }
}

TEST_F(DamagedValues, SoundColumnBarsOpenWithoutAWord) {
  MakeColumnRebarBuilding(2);
  ProjectStateFlags.flag[FlagElastic] = 0;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_EQ(Box("Armatura dei pilastri"), "");
  EXPECT_EQ(ColumnRuns(ColumnReinfTable[0])[0].count, 2);
}

TEST_F(DamagedValues, NegativeMaterialFactorsGetTheCodesValues) {
  const LimitStateRecord* code = DefaultLimitStates(ProjectParameters.designCode);
  LimitStateTable[LimitStateUltimate].steelFactor = -1;
  LimitStateTable[LimitStateSeismicLife].concreteCompressionFactor = -150;
  LimitStateTable[LimitStateRare].bondFactor = 0;  // leaves the state out of the strengths: kept
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_EQ(LimitStateTable[LimitStateUltimate].steelFactor, code[LimitStateUltimate].steelFactor);
  EXPECT_EQ(LimitStateTable[LimitStateSeismicLife].concreteCompressionFactor,
            code[LimitStateSeismicLife].concreteCompressionFactor);
  EXPECT_EQ(LimitStateTable[LimitStateRare].bondFactor, 0);
  EXPECT_GT(code[LimitStateUltimate].steelFactor, 0);
  EXPECT_NE(Box("stati limite negativi: 2 valori"), "");
}

TEST_F(DamagedValues, FactorsBeyondTheirRangesGetTheCodesValues) {
  // What the windows let in opens as it was saved; a factor beyond it (a
  // damaged file's 327.67 on the steel sized 3,395 bars a face) gets the
  // code's value, all of them said in one box.
  using L = LimitStateRecord;
  struct Case {
    int state;
    int16_t L::*field;
    int16_t value;
    bool kept;
  };
  const Case cases[] = {
      {LimitStateUltimate, &L::steelFactor, 32767, false},
      {LimitStateUltimate, &L::concreteCompressionFactor, 1, false},  // 0.01
      {LimitStateRare, &L::bondFactor, 99, false},
      {LimitStateSeismicLife, &L::soilFactor, 1001, false},
      {LimitStateFrequent, &L::permanentAdverse, 1001, false},
      {LimitStateQuasiPermanent, &L::naturalFavourable, -5, false},
      {LimitStateRare, &L::accompanyingPsi, 4, false},
      {LimitStateRare, &L::leadingPsi, -1, false},
      // Within the ranges: kept.
      {LimitStateSeismicLife, &L::steelFactor, 0, true},  // leaves the state out
      {LimitStateUltimate, &L::concreteShearFactor, 100, true},
      {LimitStateUltimate, &L::concreteTensionFactor, 1000, true},
      {LimitStateUltimate, &L::naturalAdverse, 1000, true},
      {LimitStateUltimate, &L::manMadeFavourable, 0, true},
      {LimitStateFrequent, &L::leadingPsi, 3, true},
  };
  const LimitStateRecord* code = DefaultLimitStates(ProjectParameters.designCode);
  int restored = 0;
  for (const Case& c : cases) {
    LimitStateTable[c.state].*c.field = c.value;
    restored += !c.kept;
  }
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " value " << c.value);
    EXPECT_EQ(LimitStateTable[c.state].*c.field, c.kept ? c.value : code[c.state].*c.field);
  }
  EXPECT_NE(Box("Coefficienti degli stati limite fuori dai limiti (carichi da 0 a 10, materiali da 1 a 10, indici psi "
                "da 0 a 3): " +
                std::to_string(restored) + " valori riportati"),
            "");
  // Saved within the ranges, the file opens without a word.
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_EQ(Box("stati limite fuori dai limiti"), "");
}

TEST_F(DamagedValues, BeamSectionBeyondTheTableIsHeldWithAMessage) {
  // A beam's type beyond the table is held to it. The last dnzt types are the
  // data check's own, for its wall-panel beams (the last dnb spans): a user's
  // beam naming one is held to the user's types, since the check drops the
  // generated ones before it runs again (the beam named a type that no longer
  // existed, the check refused the building, and the saved project was held
  // on reopening and saved other bytes).
  MakeColumnRebarBuilding(2);
  ASSERT_GT(Dimensions.nb, 1);
  ASSERT_GT(Dimensions.nzt, 1);
  ProjectStateFlags.flag[FlagElastic] = 0;
  const int nzt = Dimensions.nzt, nb = Dimensions.nb;
  struct Case {
    const char* what;
    int generatedSpans, generatedTypes, span, value, held;
    const char* box;  // the range said, or nothing
  };
  const std::string all = std::to_string(nzt), user = std::to_string(nzt - 1);
  const Case cases[] = {
      {"beyond the table", 0, 0, 0, 2000, nzt, all.c_str()},
      {"negative", 0, 0, 0, -3, 0, all.c_str()},
      {"user's beam on a generated type", 1, 1, 0, nzt, nzt - 1, user.c_str()},
      {"generated beam on a generated type", 1, 1, nb - 1, nzt, nzt, nullptr},
      {"user's beam on a user's type", 1, 1, 0, nzt - 1, nzt - 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dimensions.dnb = static_cast<int16_t>(c.generatedSpans);
    Dimensions.dnzt = static_cast<int16_t>(c.generatedTypes);
    LevelSpanTable.At(1, c.span).sezione = static_cast<int16_t>(c.value);
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_EQ(LevelSpanTable.At(1, c.span).sezione, c.held);
    if (c.box)
      EXPECT_NE(Box(std::string("tipo di sezione che non esiste: 1 riferimento riportato al tipo più vicino (da 0 a ") +
                    c.box + ")"),
                "");
    else
      EXPECT_EQ(Box("tipo di sezione che non esiste"), "");
    // Saved as held, the file opens without a word.
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_EQ(Box("tipo di sezione che non esiste"), "");
  }
}

TEST_F(DamagedValues, SectionPropertiesThatAreNoNumberAreMadeAgainFromTheSizes) {
  // A damaged file's shear area of 1E+277 printed as such in the report; a
  // second moment that is no number reached the analysis.
  SectionTypeRecord& beam = BeamSectionTable[0];
  SectionTypeRecord& column = ColumnSectionTable[1];
  ASSERT_EQ(beam.forma, SectionRectangular);
  ASSERT_EQ(beam.computed, 1);
  beam.GA0 = 1.0819472e277;
  column.EJ0 = std::nan("");
  const SectionTypeRecord other = BeamSectionTable[1];
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  // A rectangle b x h (cm): A0 = b h, GA0 = A0 25 / 72, EJ0 = A0 h^2 / 12.
  const double b = BeamSectionTable[0].b / 10.0, h = BeamSectionTable[0].h / 10.0;
  EXPECT_DOUBLE_EQ(static_cast<double>(BeamSectionTable[0].GA0), b * h * 25.0 / 72.0);
  const double cb = ColumnSectionTable[1].b / 10.0, ch = ColumnSectionTable[1].h / 10.0;
  if (ColumnSectionTable[1].forma == SectionRectangular) {
    EXPECT_DOUBLE_EQ(static_cast<double>(ColumnSectionTable[1].EJ0), cb * ch * ch * ch / 12.0);
  }
  EXPECT_TRUE(std::isfinite(ColumnSectionTable[1].EJ0));
  EXPECT_EQ(std::memcmp(&BeamSectionTable[1], &other, sizeof other), 0);  // sound ones as saved
  EXPECT_NE(Box("Tipi di sezione con proprietà non valide (non numeriche o fuori misura): 2 ricalcolate"), "");
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  EXPECT_EQ(Box("Tipi di sezione con proprietà non valide"), "");
  // Sizes that make no section leave no property at all, not the damaged one.
  ColumnSectionTable[1].b = 0;
  ColumnSectionTable[1].GA1 = std::nan("");
  ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
  // Packed fields: read into doubles before the comparison binds them.
  EXPECT_EQ(static_cast<double>(ColumnSectionTable[1].GA1), 0.0);
  EXPECT_EQ(static_cast<double>(ColumnSectionTable[1].EA), 0.0);
}

TEST_F(DamagedValues, ModeCountOutsideItsRangeIsSaid) {
  struct Case {
    int16_t given, used;
    const char* text;
  };
  const Case cases[] = {{0, 3, "Numero di modi di vibrare 0 fuori"},
                        {-1, 3, "Numero di modi di vibrare -1 fuori"},
                        {129, 128, "Numero di modi di vibrare 129 fuori"}};
  for (const Case& c : cases)
    for (int kind : {ProjectFileText, ProjectFileBinary}) {
      SCOPED_TRACE(std::to_string(c.given) + (kind == ProjectFileText ? " text" : " binary"));
      CreateBuilding();
      ProjectParameters.modeCount = c.given;
      ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
      EXPECT_EQ(ProjectParameters.modeCount, c.used);
      EXPECT_NE(Box(c.text), "");
    }
  // A count in range opens without a word.
  CreateBuilding();
  ProjectParameters.modeCount = 3;
  ASSERT_TRUE(Reopen(ProjectFileText));
  EXPECT_EQ(Box("Numero di modi"), "");
}

// Positions and sizes beyond the ranges of their grids, as a damaged file
// brings them (the fuzzers' plans kilometres wide, footings of -2,080 km, a
// slab block 2 km wide), are held there on opening, whichever file brought
// them, and said once: the drawings, the design and the report compute in 32
// bits from them. What opens so saves as it reopens, without a word.
TEST_F(DamagedValues, PositionsAndSizesBeyondTheGridsAreHeldWithAMessage) {
  struct Case {
    const char* name;
    void (*damage)();
    void (*check)();
    int held;     // values held, read from the binary file
    bool binary;  // the case stands for the binary file only (derived fields)
  };
  const Case cases[] = {
      {"column line far out",
       [] {
         ColumnLineTable[0].xf = 2000000000;
         ColumnLineTable[0].yf = -2142852438;
       },
       [] {
         EXPECT_EQ(ColumnLineTable[0].xf, kPlanCoordinateLimitMm);
         EXPECT_EQ(ColumnLineTable[0].yf, -kPlanCoordinateLimitMm);
       },
       2, false},
      {"top lowering", [] { ColumnLineTable[1].rc = 64255; },
       [] { EXPECT_EQ(ColumnLineTable[1].rc, kTopLoweringLimitMm); }, 1, false},
      {"direction no number",
       [] {
         ColumnLineTable[0].dirCos[0] = std::nan("");
         ColumnLineTable[0].dirCos[1] = 0.5;
       },
       [] {
         EXPECT_EQ(static_cast<double>(ColumnLineTable[0].dirCos[0]), 1.0);
         EXPECT_EQ(static_cast<double>(ColumnLineTable[0].dirCos[1]), 0.0);
       },
       1, true},
      {"negative storey", [] { LevelTable[1].hp = -3000; }, [] { EXPECT_EQ(LevelTable[1].hp, 0); }, 1, false},
      {"beam section 1,000 m wide", [] { BeamSectionTable[0].b = 1000000; },
       [] {
         const SectionTypeRecord& t = BeamSectionTable[0];
         EXPECT_EQ(t.b, kBeamSectionSizeLimitMm);
         // Its properties made from the held sizes: a rectangle b x h (cm),
         // GA0 = b h 25 / 72 (the text file keeps two decimals of it).
         if (t.forma == SectionRectangular) {
           EXPECT_NEAR(static_cast<double>(t.GA0), 3200.0 * (t.h / 10.0) * 25.0 / 72.0, 0.01);
         }
       },
       1, false},
      {"slab block 2,147 km wide",
       [] {
         SlabTypeTable[0].bp = 2147483647;
         SlabTypeTable[0].hp = -939524096;
         SlabTypeTable[0].tipo = 110;
       },
       [] {
         EXPECT_EQ(SlabTypeTable[0].bp, kSlabTypeWidthLimitMm);
         EXPECT_EQ(SlabTypeTable[0].hp, 0);
         EXPECT_EQ(SlabTypeTable[0].tipo, kSlabKindCount - 1);
       },
       3, false},
      // The frame geometry is built from the span directions as the model
      // part is read: a direction of 3E+231 put the columns' corners at the
      // integer limit (and past it, by their half widths).
      {"span direction 3E+231 before the frame geometry",
       [] {
         SpanDefinitionTable[0].dirCos[0] = 3e231;
         // A column 10 cm off its line: the offset along the frame is
         // measured by the frame's direction.
         for (int l = 0; l < Dimensions.nl; ++l) LevelColumnTable.At(l, 0).xc = ColumnLineTable[0].xf + 100;
       },
       [] {
         EXPECT_EQ(static_cast<double>(SpanDefinitionTable[0].dirCos[0]), 1.0);
         EXPECT_EQ(static_cast<double>(SpanDefinitionTable[0].dirCos[1]), 0.0);
         ASSERT_FALSE(FrameGeometryTable.empty());
         int columns = 0;
         for (const FrameGeometry& g : FrameGeometryTable)
           for (const FrameMember& m : g.members) {
             if (m.type <= 0 || !m.IsColumn()) continue;
             ++columns;
             // Lines 5 m apart, 40 cm columns (one 10 cm off) and a 90 cm footing.
             for (const TPoint& p : m.corners) EXPECT_LE(std::llabs(p.x), 5550) << p.x;
           }
         EXPECT_GT(columns, 0);
       },
       1, true},
      {"beam outline at the integer limit",
       [] { LevelSpanTable.At(1, 0).jointOutline[2] = TPoint{INT32_MAX, INT32_MIN}; },
       [] {
         const TPoint p = LevelSpanTable.At(1, 0).jointOutline[2];
         EXPECT_EQ(p.x, kOutlineLimitMm);
         EXPECT_EQ(p.y, -kOutlineLimitMm);
       },
       2, true},
      {"footing of -2,080 km",
       [] {
         FootingTypeTable[0].b1 = -2080374784;
         FootingTypeTable[0].ht = 1397310511;
       },
       [] {
         const FootingTypeRecord& t = FootingTypeTable[0];
         EXPECT_EQ(t.b1, kFootingSizeMinMm);
         EXPECT_EQ(t.ht, kFootingHeightMaxMm);
         // Its plan made again: 10 cm by b2.
         EXPECT_EQ(t.computed, 1);
         EXPECT_DOUBLE_EQ(static_cast<double>(t.area), 10.0 * (t.b2 / 10.0));
       },
       2, false},
  };
  for (const Case& c : cases)
    for (int kind : {ProjectFileBinary, ProjectFileText}) {
      if (c.binary && kind == ProjectFileText) continue;
      SCOPED_TRACE(std::string(c.name) + (kind == ProjectFileText ? " text" : " binary"));
      CreateBuilding();
      MakeFootingRebarBuilding();
      ASSERT_GE(Dimensions.nc, 2);
      ASSERT_GE(Dimensions.nl, 2);
      ASSERT_GE(Dimensions.nzt, 1);
      ASSERT_GE(Dimensions.nf, 1);
      ASSERT_GE(Dimensions.ntpln, 1);
      ProjectStateFlags.flag[FlagElastic] = 0;
      c.damage();
      ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
      c.check();
      // The text file holds some values at its own fields first (a storey
      // height to its grid's range), and says them in its own message.
      const std::string box = Box("Dati della struttura fuori dai limiti delle tabelle: ");
      const std::string textBox = kind == ProjectFileText ? Box("Valori oltre il campo del loro dato") : std::string();
      EXPECT_TRUE(!box.empty() || !textBox.empty());
      if (kind == ProjectFileBinary) {
        const std::string count = std::to_string(c.held) + (c.held == 1 ? " valore" : " valori");
        EXPECT_NE(box.find("tabelle: " + count), std::string::npos) << box;
      }
      ASSERT_TRUE(Reopen(kind)) << ProjectFileFailure();
      c.check();
      EXPECT_EQ(Box("Dati della struttura fuori dai limiti"), "");
      EXPECT_EQ(Box("Valori oltre il campo del loro dato"), "");
    }
}

}  // namespace
