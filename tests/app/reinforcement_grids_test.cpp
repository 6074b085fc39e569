// The grids of the designed reinforcement on a small analysed and designed
// building (3 x 2 bays, three storeys, footings and a raft under the first
// bay): what each edit stores, that it is reported as a reinforcement change
// and re-checks the member, the rules of each grid, and an edit that outlives
// saving and reopening and makes the re-check of the saved file fail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "app/grids/data_grids.h"
#include "app/grids/reinforcement_grids.h"
#include "app/report/report_composition_window.h"
#include "app/report/report_preview_window.h"
#include "model/records/level.h"
#include "app/grids/tns_grid_window.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/rafts/raft_geometry.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/ui.h"
#include "tests/app/grid_typing.h"
#include "tests/support/batch_folder.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace {

const char* const kGridNames[] = {WindowName::grAlp, WindowName::grAlt, WindowName::grAtp,
                                  WindowName::grAtt, WindowName::grApl, WindowName::grAplt};

// The bottom steel (mm2/m) of raft 1's strip in the re-check lines.
double BottomSteel(const std::string& out, int strip) {
  const std::string head = "raft zone 1 strip " + std::to_string(strip) + " ";
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(head, 0) != 0) continue;
    const size_t at = line.find(" bottom_mm2_m ");
    if (at != std::string::npos) return std::stod(line.substr(at + 14));
  }
  return -1;
}

class ReinforcementGrids : public BatchFolderTest {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    InstallLayers();
    BatchFolderTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    Flux.Reset();
    ASSERT_TRUE(MakeSmallAnalysedBuilding());
    DesignEveryKind();
    ClearWindowClasses();
    RegisterReinforcementGrids();
    Flux.level = 1;
    Flux.frame = 1;
    Flux.columnLine = 1;
    Flux.slabZone = 1;
  }
  void TearDown() override {
    for (const char* name : kGridNames) CloseWindow(name);
    Settle();
    ClearWindowClasses();
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    Flux.Reset();
    Windows().Clear();
    BatchFolderTest::TearDown();
  }
  // A reinforcement edit as the hub sees it: the kind reported and the steps
  // of level 4 (the project unsaved, the shakedown flags cleared).
  void ArmChangeCheck() {
    Flux.lastKind = 0;
    Building->saved = 1;
    ProjectStateFlags.flag[FlagShakedownUL] = 1;
  }
  void ExpectChangeReported(ChangeKind kind) {
    EXPECT_EQ(Flux.lastKind, kind);
    EXPECT_EQ(Building->saved, 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  }
  static int ColumnElement(int line, int level) { return LevelColumnTable.At(level, line - 1).columnNumber; }
  RecordingUserInterface ui;
};

TEST_F(ReinforcementGrids, ColumnBarsRaiseTheLevelEvenDiametersAndRecheckTheStack) {
  Flux.level = 0;
  TnsGridWindow* w = Open(WindowName::grAlp);
  ASSERT_NE(w, nullptr);
  TgrAlp& g = *grAlp;
  EXPECT_EQ(Flux.level, 1);
  EXPECT_EQ(g.Caption(), "Ferri pilastro 1");
  const ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_GT(r.runCount, 0);
  EXPECT_EQ(g.RowCount(), r.runCount);
  CheckResultRecord& result = ColumnCheckResults[static_cast<size_t>(ColumnElement(1, 1))];
  result.reinforcementPct = -1;
  ArmChangeCheck();
  Type(g, 2, 0, "13");
  EXPECT_EQ(ColumnRuns(r)[0].diameter, 12);
  ExpectChangeReported(ChangeColumnBars);
  EXPECT_GE(result.reinforcementPct, 0) << "the stack was not checked again";
  // Zones are limited to the stack's.
  Type(g, 5, 0, "999");
  EXPECT_EQ(ColumnRuns(r)[0].lastZone, GeoPil->zoneCount);
  // A line of a wall names the wall's two lines.
  ColumnLineTable[0].reserved36 = 1;
  g.Reload();
  EXPECT_EQ(g.Caption(), "Ferri parete 1-2");
  ColumnLineTable[0].reserved36 = 0;
  // The next column line, and back.
  EXPECT_EQ(g.NextItem(), 1);
  g.Reload();
  EXPECT_EQ(Flux.columnLine, 2);
  EXPECT_EQ(g.Caption(), "Ferri pilastro 2");
  g.PreviousItem();
  g.Reload();
  EXPECT_EQ(Flux.columnLine, 1);
  // A new row takes an unset side, shown empty.
  const int runs = r.runCount;
  g.InsertItem(1);
  g.Reload();
  EXPECT_EQ(r.runCount, runs + 1);
  bool unset = false;
  for (int row = 0; row < g.RowCount(); ++row) unset = unset || (g.Cell(3, row).empty && !g.Cell(1, row).empty);
  EXPECT_TRUE(unset);
}

TEST_F(ReinforcementGrids, ColumnStirrupsWithoutRecordsDoNotApplyAndDiametersStayWithinTheHint) {
  Flux.level = 0;
  TnsGridWindow* w = Open(WindowName::grAtp);
  ASSERT_NE(w, nullptr);
  TgrAtp& g = *grAtp;
  EXPECT_EQ(Flux.level, 1);
  EXPECT_EQ(g.Caption(), "Staffe pilastro 1");
  ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_EQ(g.RowCount(), GeoPil->zoneCount);
  ASSERT_GE(r.zoneCount, g.RowCount());
  ColumnStirrupRecord* s = ColumnStirrups(r);
  // Fewer records than zones: the cells of the missing ones do not apply.
  const int16_t records = r.zoneCount;
  r.zoneCount = 2;
  g.Reload();
  EXPECT_FALSE(g.Cell(4, 1).empty);
  for (int column = 2; column <= 6; ++column) EXPECT_TRUE(g.Cell(column, 2).empty) << column;
  EXPECT_FALSE(g.Cell(0, 2).empty);
  EXPECT_EQ(g.SetCellValue(4, 2, GridValue::Int(10)), 0);  // nothing to store
  r.zoneCount = records;
  g.Reload();
  // 1 would be a stirrup of no area: 6 .. 32, odd values lowered.
  ArmChangeCheck();
  Type(g, 4, 0, "1");
  EXPECT_EQ(s[0].diameter, 6);
  ExpectChangeReported(ChangeColumnBars);
  Type(g, 4, 0, "13");
  EXPECT_EQ(s[0].diameter, 12);
  Type(g, 4, 0, "99");
  EXPECT_EQ(s[0].diameter, 32);
  // The storey's two stretches fill its clear height.
  const int H = GeoPil->storeys[0].commonClearHeight / 10;
  EXPECT_GE(s[0].length, H / 10);
  EXPECT_LE(s[0].length, H / 2);
  EXPECT_EQ(s[1].length, H - 2 * s[0].length);
  // The level commands step the stack's levels.
  EXPECT_EQ(g.ExtraCommandA(), 1);
  g.Reload();
  EXPECT_EQ(Flux.level, 2);
  g.ExtraCommandB();
  g.Reload();
  EXPECT_EQ(Flux.level, 1);
  // A circular section has stirrups of two legs.
  GeoPil->zones[0].shape = 3;
  Type(g, 2, 0, "4");
  EXPECT_EQ(s[0].legsMain, 2);
  GeoPil->zones[0].shape = 0;
  Type(g, 2, 0, "4");
  EXPECT_EQ(s[0].legsMain, 4);
}

TEST_F(ReinforcementGrids, BeamRunsKeepTheirBendsConsistent) {
  TnsGridWindow* w = Open(WindowName::grAlt);
  ASSERT_NE(w, nullptr);
  TgrAlt& g = *grAlt;
  EXPECT_EQ(g.Caption().rfind("Ferri telaio 1 [", 0), 0u) << g.Caption();
  BeamReinfRecord& r = BeamReinfTable.At(1, 0);
  ASSERT_GT(r.runCount, 0);
  BeamBarRun& run = BeamRuns(r)[0];
  const cGeoTrv& line = *BeamLineGeometry;
  ASSERT_GE(line.zoneCount, 6);
  ArmChangeCheck();
  Type(g, 2, 0, "13");
  EXPECT_EQ(run.diameter, 12);
  ExpectChangeReported(ChangeBeamBars);
  // A bend zone one after the first moves two after it, unless the stretch
  // between them is shorter than the two bends' depths.
  run.face = 0;
  run.firstZone = 1;
  run.lastZone = static_cast<int16_t>(line.zoneCount);
  run.firstBend = run.secondBend = 0;
  Type(g, 7, 0, "2");
  EXPECT_EQ(run.firstBend, 2);
  Type(g, 8, 0, "3");
  const int between = line.ZonesLength(2, 2);
  const int depths = 2 * line.spans[static_cast<size_t>(line.zones[2].span)].depth;
  EXPECT_EQ(run.secondBend, between < depths ? 0 : 4);
  // A side run has no bends, and takes none.
  run.secondBend = 5;
  Choose(g, 3, 0, 1);
  EXPECT_EQ(run.face, 1);
  EXPECT_EQ(run.firstBend, 0);
  EXPECT_EQ(run.secondBend, 0);
  Type(g, 7, 0, "3");
  EXPECT_EQ(run.firstBend, 0);
  // Bends need three zones.
  run.face = 0;
  run.lastZone = 2;
  Type(g, 7, 0, "1");
  EXPECT_EQ(run.firstBend, 0);
}

// Closing the beam bars re-checks the line when the window changed a bar,
// and reports the change again; closed untouched, it leaves the line's check
// and the project as they were.
TEST_F(ReinforcementGrids, ClosingTheBeamBarsRechecksTheLineOnlyAfterAChange) {
  const int element = LevelSpanTable.At(1, 0).beamNumber;
  CheckResultRecord& result = BeamCheckResults[static_cast<size_t>(element)];
  for (bool change : {false, true}) {
    SCOPED_TRACE(change ? "changed" : "untouched");
    ASSERT_NE(Open(WindowName::grAlt), nullptr);
    if (change) Type(*grAlt, 1, 0, std::to_string(BeamRuns(BeamReinfTable.At(1, 0))[0].count + 1));
    result.reinforcementPct = -1;
    ArmChangeCheck();
    CloseWindow(WindowName::grAlt);
    ASSERT_TRUE(WaitUntil([] { return grAlt == nullptr; }));
    if (change) {
      EXPECT_GE(result.reinforcementPct, 0);
      ExpectChangeReported(ChangeBeamBars);
    } else {
      EXPECT_EQ(result.reinforcementPct, -1);
      EXPECT_EQ(Flux.lastKind, 0);
      EXPECT_EQ(Building->saved, 1);
      EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
    }
  }
}

// A removal the table refuses (a beam line or a column stack left with fewer
// than 3 runs) changes nothing, and reports nothing: the project keeps its
// saved mark and its results.
TEST_F(ReinforcementGrids, ARefusedRemovalReportsNoChange) {
  struct Case {
    const char* grid;
    std::function<int16_t()> runs;
    std::function<void(int16_t)> setRuns;
  };
  const Case cases[] = {
      {WindowName::grAlt, [] { return BeamReinfTable.At(1, 0).runCount; },
       [](int16_t n) { BeamReinfTable.At(1, 0).runCount = n; }},
      {WindowName::grAlp, [] { return ColumnReinfTable[0].runCount; },
       [](int16_t n) { ColumnReinfTable[0].runCount = n; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    TnsGridWindow* w = Open(c.grid);
    ASSERT_NE(w, nullptr);
    ASSERT_GE(c.runs(), 2);
    c.setRuns(2);
    ArmChangeCheck();
    EXPECT_TRUE(w->Grid()->DeleteItem(1));
    EXPECT_EQ(c.runs(), 2);
    EXPECT_EQ(Flux.lastKind, 0);
    EXPECT_EQ(Building->saved, 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
    CloseWindow(c.grid);
    ASSERT_TRUE(WaitUntil([&c] { return OpenWindowWidget(c.grid) == nullptr; }));
    EXPECT_EQ(Building->saved, 1);
  }
}

// The findings of the beams of level 1 in the beam messages.
int BeamMessagesAtLevel1(const std::string& containing = std::string()) {
  int n = 0;
  for (int i = 0; i < MessageList.count[PhaseBeams] && i < kMessagesPerCategory; ++i) {
    const tMessage& m = MessageList.items[PhaseBeams][i];
    if (m.kind == MessageObjectBeam && m.level == 1 && m.text.find(containing) != std::string::npos) ++n;
  }
  return n;
}

// The re-check of an edited line replaces its earlier findings: the bars of
// frame 1 halved give failures, the designed counts typed back take them away.
TEST_F(ReinforcementGrids, BarsTypedBackTakeTheirFailureMessagesAway) {
  ASSERT_NE(Open(WindowName::grAlt), nullptr);
  TgrAlt& g = *grAlt;
  const BeamReinfRecord& r = BeamReinfTable.At(1, 0);
  ASSERT_GT(r.runCount, 0);
  const std::string failure = "minore del limite min: zona sinistra trave  1 liv.  1";
  const int designed = BeamMessagesAtLevel1();
  ASSERT_EQ(BeamMessagesAtLevel1(failure), 0);
  ASSERT_LT(MessageList.count[PhaseBeams], kMessagesPerCategory / 2);
  std::vector<int> counts;
  for (int row = 0; row < r.runCount; ++row) {
    counts.push_back(BeamRuns(r)[row].count);
    Type(g, 1, row, std::to_string(std::max(1, counts.back() / 2)));
  }
  EXPECT_GT(BeamMessagesAtLevel1(failure), 0);
  EXPECT_GT(BeamMessagesAtLevel1(), designed);
  for (int row = 0; row < r.runCount; ++row) Type(g, 1, row, std::to_string(counts[static_cast<size_t>(row)]));
  EXPECT_EQ(BeamMessagesAtLevel1(failure), 0);
  EXPECT_LE(BeamMessagesAtLevel1(), designed);
}

// Whether a page of the report preview holds a line starting with `text`.
bool PreviewHolds(const std::string& text) {
  if (!frmTprw) return false;
  for (int p = 1; p <= frmTprw->PgPrn().PageCount(); ++p)
    for (const std::string& line : frmTprw->PgPrn().PageTexts(p))
      if (line.rfind(text, 0) == 0) return true;
  return false;
}

// A storey height typed after the design invalidates the model and its
// analysis: the bill of quantities of "Consuntivo" then says that the bars it
// measures belong to the outdated design.
TEST_F(ReinforcementGrids, QuantitiesAfterAStoreyHeightChangeSayTheyAreStale) {
  RegisterDataGrids();
  const std::string stale = "Attenzione: i dati sono cambiati dopo il progetto delle armature";
  RunQuantitiesReport();
  ASSERT_TRUE(WaitUntil([] { return frmTprw != nullptr; }));
  EXPECT_TRUE(PreviewHolds("Consuntivo delle quantit"));
  EXPECT_FALSE(PreviewHolds(stale));
  TnsGridWindow* levels = Open(WindowName::grLiv);
  ASSERT_NE(levels, nullptr);
  const int32_t before = LevelTable[2].hp;
  Type(*levels->Grid(), 2, 2, std::to_string(before / 10 + 20));
  ASSERT_NE(LevelTable[2].hp, before);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  CloseWindow(WindowName::grLiv);
  RunQuantitiesReport();
  ASSERT_TRUE(WaitUntil([] { return frmTprw != nullptr; }));
  EXPECT_TRUE(PreviewHolds(stale));
  EXPECT_TRUE(PreviewHolds("Consuntivo delle quantit"));
  CloseWindow(WindowName::frmTprw);
  EXPECT_TRUE(WaitUntil([] { return frmTprw == nullptr; }));
}

TEST_F(ReinforcementGrids, BeamStirrupsOfOneSettingChangeTogether) {
  TnsGridWindow* w = Open(WindowName::grAtt);
  ASSERT_NE(w, nullptr);
  TgrAtt& g = *grAtt;
  EXPECT_EQ(g.Caption(), "Staffe tel 1 liv 1");
  const BeamReinfRecord& r = BeamReinfTable.At(1, 0);
  BeamStirrupZone* z = BeamStirrups(r);
  ASSERT_NE(z, nullptr);
  ASSERT_GE(g.RowCount(), 6);
  for (int k = 3; k < 6; ++k) BeamLineGeometry->zones[static_cast<size_t>(k)].flags |= 1;
  ArmChangeCheck();
  Type(g, 4, 4, "12");
  ExpectChangeReported(ChangeBeamBars);
  for (int k = 3; k < 6; ++k) EXPECT_EQ(z[k].spacing, 120) << k;
  Type(g, 3, 4, "13");
  for (int k = 3; k < 6; ++k) EXPECT_EQ(z[k].diameter, 12) << k;
  // Without the flag only the zone edited changes.
  Type(g, 2, 0, "3");
  EXPECT_EQ(z[0].legs, 3);
  EXPECT_NE(z[1].legs, 3);
  EXPECT_EQ(g.Cell(4, 4).value.ToInt(), 12);
}

TEST_F(ReinforcementGrids, FootingBarsRecheckEvenWhenTheSameKindIsPickedAndOnClose) {
  TnsGridWindow* w = Open(WindowName::grApl);
  ASSERT_NE(w, nullptr);
  TgrApl& g = *grApl;
  EXPECT_EQ(g.Caption(), "Ferri nel plinto 1");
  const FootingReinfRecord& r = FootingReinfTable[0];
  ASSERT_GT(r.barCount, 0);
  FootingBarRecord* bars = FootingBars(r);
  FootingCheckResults[0].reinforcementPct = -1;
  ArmChangeCheck();
  Choose(g, 3, 0, bars[0].barKind);
  ExpectChangeReported(ChangeFootingBars);
  EXPECT_GE(FootingCheckResults[0].reinforcementPct, 0);
  // An odd diameter is kept; limits 6 .. 32.
  Type(g, 2, 0, "13");
  EXPECT_EQ(bars[0].diameter, 13);
  Type(g, 2, 0, "2");
  EXPECT_EQ(bars[0].diameter, 6);
  FootingCheckResults[0].reinforcementPct = -1;
  CloseWindow(WindowName::grApl);
  ASSERT_TRUE(WaitUntil([] { return grApl == nullptr; }));
  EXPECT_GE(FootingCheckResults[0].reinforcementPct, 0);
}

TEST_F(ReinforcementGrids, RaftPitchesInTenthsMeshesStayAndStitchingRowsGo) {
  TnsGridWindow* w = Open(WindowName::grAplt);
  ASSERT_NE(w, nullptr);
  TgrAplt& g = *grAplt;
  EXPECT_EQ(g.Caption(), "Ferri nella platea 1");
  ASSERT_GE(g.RowCount(), 2);
  EXPECT_EQ(g.DisplayText(1, 0), "Rete sup. estesa al bordo interno");
  const RaftReinfRecord& r = RaftReinfTable[0];
  RaftBarRecord* bars = RaftBars(r);
  ArmChangeCheck();
  Type(g, 3, 0, "12.5");
  EXPECT_EQ(bars[0].spacing, 125);
  EXPECT_EQ(bars[0].barsPerMetre, 8);
  EXPECT_EQ(g.Cell(3, 0).value.ToInt(), 12);
  ExpectChangeReported(ChangeRaftBars);
  // The meshes cannot be deleted.
  for (int row : {0, 1}) {
    g.RowSelected(row);
    EXPECT_FALSE(g.DeleteItem(row + 1));
  }
  // The design put no stitching bars on this raft: bars along its first
  // edge, as entered by hand.
  const int stitch = 4 + 2 * 0 + 1;  // edge 0, bottom face
  ASSERT_GT(r.barCount, stitch);
  bars[stitch].diameter = 16;
  bars[stitch].spacing = 200;
  bars[stitch].barsPerMetre = 5;
  cGeoPlt& raft = *RaftGeometry;
  raft.LoadBarAreas();
  const int stitchStrip = 2;
  ASSERT_EQ(raft.StitchRecord(stitchStrip), &bars[stitch]);
  const double withStitching = raft.strips[stitchStrip].bottomArea;
  g.Reload();
  ASSERT_GT(g.RowCount(), 2) << "the raft lists no stitching bars";
  EXPECT_EQ(g.DisplayText(1, 2), "Ferri inf. di cucitura con trave");
  const int rows = g.RowCount();
  EXPECT_EQ(g.Cell(3, 2).value.ToInt(), 20);
  ASSERT_TRUE(Building->Save(1, Path("stitched.pel")));
  g.RowSelected(2);
  EXPECT_EQ(Flux.raftBar, 2 * stitchStrip + 2);
  EXPECT_TRUE(g.DeleteItem(1));
  // A spacing of 0 carries no bars per metre, and the strip no longer
  // counts them.
  EXPECT_EQ(bars[stitch].spacing, 0);
  EXPECT_EQ(bars[stitch].barsPerMetre, 0);
  g.Reload();
  EXPECT_EQ(g.RowCount(), rows - 1);
  raft.LoadBarAreas();
  EXPECT_LT(raft.strips[stitchStrip].bottomArea, withStitching);
  // Nor does the re-check of the saved project.
  ASSERT_TRUE(Building->Save(1, Path("unstitched.pel")));
  std::string with, without;
  Batch("recheck stitched.pel --rafts", with);
  Batch("recheck unstitched.pel --rafts", without);
  EXPECT_LT(BottomSteel(without, stitchStrip), BottomSteel(with, stitchStrip)) << with << without;
  // A zone with no raft: one row, every cell grey.
  Flux.slabZone = 2;
  g.Reload();
  ASSERT_EQ(g.RowCount(), 1);
  for (int column = 0; column < g.ColumnCount(); ++column) EXPECT_TRUE(g.Cell(column, 0).empty) << column;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(ReinforcementGrids, AnEditOutlivesSavingAndTheRecheckOfTheFileFindsItsFailure) {
  ASSERT_TRUE(Building->Save(1, Path("before.pel")));
  std::string before;
  const int rcBefore = Batch("recheck before.pel --beams", before);
  ASSERT_TRUE(rcBefore == 0 || rcBefore == 3) << before;
  // Half the bars of every run of the first frame at level 1.
  ASSERT_NE(Open(WindowName::grAlt), nullptr);
  TgrAlt& g = *grAlt;
  const BeamReinfRecord& r = BeamReinfTable.At(1, 0);
  std::vector<int> halved;
  for (int row = 0; row < r.runCount; ++row) {
    const int count = std::max(1, BeamRuns(r)[row].count / 2);
    Type(g, 1, row, std::to_string(count));
    halved.push_back(BeamRuns(r)[row].count);
  }
  ASSERT_TRUE(Building->Save(1, Path("after.pel")));
  CloseWindow(WindowName::grAlt);
  ASSERT_TRUE(WaitUntil([] { return grAlt == nullptr; }));
  ASSERT_TRUE(Building->Open(1, Path("after.pel")));
  const BeamReinfRecord& reopened = BeamReinfTable.At(1, 0);
  ASSERT_EQ(reopened.runCount, static_cast<int16_t>(halved.size()));
  for (size_t i = 0; i < halved.size(); ++i) EXPECT_EQ(BeamRuns(reopened)[i].count, halved[i]) << i;
  std::string after;
  Batch("recheck after.pel --beams", after);
  // The halved bars fall below the least steel of the beams of frame 1.
  const std::string failure = "minore del limite min: zona sinistra trave  1 liv.  1";
  EXPECT_EQ(Count(before, failure), 0) << before;
  EXPECT_GT(Count(after, failure), 0) << after;
}

}  // namespace

namespace {

TEST_F(ReinforcementGrids, TheArmatureCommandsOpenThem) {
  auto form = ShowMainForm();  // its start-up makes a new building
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  DesignEveryKind();
  RegisterReinforcementGrids();
  Flux.level = 1;
  Flux.frame = 1;
  Flux.columnLine = 1;
  Flux.slabZone = 1;
  form->UpdateMenuItems();
  struct Command {
    const char* action;
    std::function<bool()> open;
  };
  const Command commands[] = {
      {"DatiArmTrv", [] { return grAlt != nullptr && grAtt != nullptr; }},
      {"DatiArmPil", [] { return grAlp != nullptr && grAtp != nullptr; }},
      {"DatiArmPln", [] { return grApl != nullptr; }},
      {"DatiArmPlt", [] { return grAplt != nullptr; }},
  };
  for (const Command& c : commands) {
    QAction* action = form->Action(c.action);
    ASSERT_NE(action, nullptr) << c.action;
    ASSERT_TRUE(action->isEnabled()) << c.action;
    action->trigger();
    EXPECT_TRUE(WaitUntil(c.open)) << c.action;
  }
  EXPECT_GT(grAlt->RowCount(), 0);
  EXPECT_GT(grApl->RowCount(), 0);
  for (const char* name : kGridNames) CloseWindow(name);
  Settle();
}

}  // namespace
