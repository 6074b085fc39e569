// The data-entry grids on a building, driven without windows: what each cell
// shows, what an edit stores and reports, which cells do not apply, the row
// checks and the insert and delete commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/grids/data_grids.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/field_ranges.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/app/grid_typing.h"
#include "tests/support/recording_ui.h"

namespace {

class DataGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    DecimalSeparator = '.';
    CreateBuilding();
    Flux.Reset();
  }
  void TearDown() override { DestroyBuilding(); }

  // Column lines at (x, y) cm, appended through the engine.
  static void AddLines(const std::vector<std::pair<int, int>>& points) {
    for (const auto& p : points) {
      ColumnLineRecord r;
      InitColumnLineAt(r, p.first * 10, p.second * 10);
      ASSERT_TRUE(InsertColumnLine(Dimensions.nc + 1, r));
    }
  }
  static void AddSpan(int i, int j) {
    SpanDefinition s;
    InitSpanDefinition(s, static_cast<int16_t>(i), static_cast<int16_t>(j));
    ASSERT_TRUE(InsertSpan(Dimensions.nb + 1, s));
  }

  RecordingUserInterface ui;
};

TEST_F(DataGrids, GeneralDataShowsSixLabelledTexts) {
  TgrGen g;
  ASSERT_EQ(g.RowCount(), 6);
  EXPECT_EQ(g.DisplayText(0, 0), "Edificio");
  EXPECT_EQ(g.DisplayText(0, 5), "Direttore lavori");
  EXPECT_EQ(g.Caption(), "Dati generali struttura");
  EXPECT_EQ(g.Column(1).Caption, " riferimento");
  EXPECT_FALSE(g.BeginEdit(0, 1));
  Type(g, 1, 1, "Forl\xEC");  // Windows-1252 i-grave
  EXPECT_STREQ(Dimensions.BuildingTitle[1], "Forl\xEC");
  EXPECT_EQ(Flux.lastKind, ChangeGeneralData);
  EXPECT_EQ(AcceptedCommands(g.Tag()), 0);
}

TEST_F(DataGrids, LevelCellsThatDoNotApplyAreGrey) {
  TgrLiv g;
  ASSERT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.DisplayText(1, 0), "Fondazione");
  EXPECT_EQ(g.DisplayText(1, 1), "Nuovo livello");
  EXPECT_TRUE(g.Cell(2, 0).empty);    // no height for the foundation
  EXPECT_EQ(g.DisplayText(2, 1), "300.0");
  EXPECT_FALSE(g.Cell(5, 0).empty);   // soil data on the foundation levels only
  EXPECT_TRUE(g.Cell(5, 1).empty);
  EXPECT_TRUE(g.Cell(6, 1).empty);
  EXPECT_FALSE(g.BeginEdit(2, 0));
  EXPECT_FALSE(g.BeginEdit(5, 1));
  EXPECT_EQ(g.SelectedRow(), 0);      // the current level
}

TEST_F(DataGrids, LevelHeightEditsRoundHalvesToEvenAndAZeroHeightHoldsTheRow) {
  TgrLiv g;
  Type(g, 2, 1, "300.25");
  EXPECT_EQ(LevelTable[1].hp, 3002);
  EXPECT_EQ(Flux.lastKind, ChangeLevelData);
  Type(g, 2, 1, "0");
  EXPECT_EQ(LevelTable[1].hp, 0);
  EXPECT_EQ(g.CheckRow(1), 3);
  EXPECT_FALSE(g.MoveTo(1, 0));
  EXPECT_EQ(g.SelectedRow(), 1);
  EXPECT_EQ(g.SelectedColumn(), 2);
  Type(g, 2, 1, "280");
  EXPECT_TRUE(g.MoveTo(1, 0));
  EXPECT_EQ(Flux.level, 0);
}

TEST_F(DataGrids, LevelConcreteAndSoilEdits) {
  TgrLiv g;
  Choose(g, 4, 1, 2);  // "cls Travi": the third concrete
  EXPECT_EQ(LevelTable[1].clsTrv, 2);
  EXPECT_EQ(Flux.concrete, 3);
  EXPECT_EQ(g.DisplayText(4, 1), g.Column(4).Items->at(2));
  Type(g, 5, 0, "7.5");
  EXPECT_EQ(LevelTable[0].kw, 75);
  Type(g, 6, 0, "99");  // clamped to the column's 90
  EXPECT_EQ(LevelTable[0].tdw, 900);
}

TEST_F(DataGrids, LevelsAreInsertedAndDeletedThroughTheGrid) {
  TgrLiv g;
  ASSERT_TRUE(g.MoveTo(0, 1));
  g.ExecuteCommand(FormCommandInsert);
  ASSERT_EQ(Dimensions.nl, 3);
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.SelectedRow(), 1);
  EXPECT_EQ(g.DisplayText(1, 1), "Nuovo livello");
  g.ExecuteCommand(FormCommandDelete);
  EXPECT_EQ(Dimensions.nl, 2);
  EXPECT_EQ(g.RowCount(), 2);
}

TEST_F(DataGrids, ChoosingAClassLoadsTheDefaultsOfItsCategory) {
  TgrLod g;
  ASSERT_EQ(g.RowCount(), 12);
  const LoadConditionRecord before = LoadConditionTable[4];
  Choose(g, 3, 4, 0);  // "non presente": name and factors stay, the rest greys
  EXPECT_EQ(LoadConditionTable[4].cat, -1);
  EXPECT_STREQ(LoadConditionTable[4].nome, before.nome);
  EXPECT_EQ(LoadConditionTable[4].psi_0, before.psi_0);
  EXPECT_EQ(LoadConditionTable[4].rowTag, 4);
  for (int c = 4; c <= 7; ++c) EXPECT_TRUE(g.Cell(c, 4).empty) << c;

  Choose(g, 3, 4, 2);  // "Antropico"
  const LoadConditionRecord& r = LoadConditionTable[4];
  EXPECT_EQ(r.cat, 2);
  EXPECT_STREQ(r.nome, "Abitazioni, uffici");
  EXPECT_EQ(r.psi_0, 70);
  EXPECT_EQ(r.psi_1, 50);
  EXPECT_EQ(r.psi_2, 30);
  EXPECT_EQ(g.DisplayText(4, 4), "Vab");
  EXPECT_EQ(g.DisplayText(5, 4), "0.70");
}

TEST_F(DataGrids, OnlyConditionsInUseReportTheirFactors) {
  TgrLod g;
  ASSERT_TRUE(g.MoveTo(5, 5));
  Flux.lastKind = 0;
  LoadConditionTable[5].u = 0;
  Building->saved = 1;
  Type(g, 5, 5, "0.45");
  EXPECT_EQ(LoadConditionTable[5].psi_0, 45);
  EXPECT_EQ(Flux.lastKind, 0);
  // Saved with the project all the same.
  EXPECT_EQ(Building->saved, 0);
  LoadConditionTable[5].u = 1;
  Type(g, 5, 5, "0.55");
  EXPECT_EQ(LoadConditionTable[5].psi_0, 55);
  EXPECT_EQ(Flux.lastKind, ChangeLoadConditionData);
  // The name of the permanent condition is fixed.
  Type(g, 2, 0, "altro");
  EXPECT_STREQ(LoadConditionTable[0].nome, "Permanente");
}

TEST_F(DataGrids, TheFirstThreeConditionsCannotBeInsertedBeforeOrDeleted) {
  TgrLod g;
  for (int position = 1; position <= 3; ++position) {
    EXPECT_FALSE(g.InsertItem(position));
    EXPECT_FALSE(g.DeleteItem(position));
  }
  EXPECT_EQ(Dimensions.nlod, 12);
  ASSERT_TRUE(g.MoveTo(0, 6));
  g.ExecuteCommand(FormCommandDelete);
  EXPECT_EQ(Dimensions.nlod, 11);
  EXPECT_EQ(g.RowCount(), 11);
  g.ExecuteCommand(FormCommandInsert);  // the deleted condition comes back
  EXPECT_EQ(Dimensions.nlod, 12);
}

TEST_F(DataGrids, LimitStateFactorsAreClampedAndTheServiceabilitySeismicFactorIsZero) {
  TgrSlv g;
  ASSERT_EQ(g.RowCount(), 4);
  Type(g, 3, 3, "12");
  EXPECT_EQ(LimitStateTable[3].permanentAdverse, 1000);
  EXPECT_EQ(Flux.lastKind, ChangeLimitStateData);
  LimitStateTable[1].seismicFactor = 100;
  Type(g, 8, 1, "1.5");
  EXPECT_EQ(LimitStateTable[1].seismicFactor, 0);
  Type(g, 8, 3, "1.5");
  EXPECT_EQ(LimitStateTable[3].seismicFactor, 150);
  Choose(g, 9, 3, 2);  // psi_m: psi_1
  EXPECT_EQ(LimitStateTable[3].accompanyingPsi, 2);
  EXPECT_EQ(g.DisplayText(9, 3), "psi_1");
}

TEST_F(DataGrids, UnderAllowableStressesTheSingleLimitStateRowEditsRecordEight) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  ProjectParameters.seismicLimitStates = 0;
  TgrSlv g;
  ASSERT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.SelectedRow(), 0);
  EXPECT_EQ(g.DisplayText(1, 0), FieldText(LimitStateTable[8].name));
  Type(g, 2, 0, "1.1");
  EXPECT_EQ(LimitStateTable[8].permanentFavourable, 110);
}

TEST_F(DataGrids, ColumnLinesAreAppendedFromTheEmptyRowAndCheckedForRepeats) {
  TgrMon g;
  ASSERT_EQ(g.RowCount(), 1);
  EXPECT_TRUE(g.EmptyTable());
  Type(g, 1, 0, "250");
  ASSERT_EQ(Dimensions.nc, 1);
  EXPECT_EQ(ColumnLineTable[0].xf, 2500);
  g.Reload();
  ASSERT_TRUE(g.MoveTo(8, 0));
  EXPECT_TRUE(g.KeyDown(GridKeyTab, false));  // a placeholder row for the next line
  EXPECT_EQ(Dimensions.nc, 1);
  EXPECT_TRUE(g.IsPlaceholderRow(1));
  Type(g, 1, 1, "250");  // appends a second line at the same point
  ASSERT_EQ(Dimensions.nc, 2);
  EXPECT_EQ(g.CheckRow(1), 1);
  EXPECT_EQ(Flux.statusText, "Montante ripetuto");
  EXPECT_FALSE(g.MoveTo(0, 0));
  Type(g, 2, 1, "500");
  EXPECT_EQ(g.CheckRow(1), 0);
}

TEST_F(DataGrids, TheAngleOfAColumnLineAlignedWithItsFrameIgnoresEdits) {
  AddLines({{0, 0}});
  TgrMon g;
  ColumnLineTable[0].ot = 0;
  ColumnLineTable[0].alfa = 0;
  g.RefreshRow(0);
  EXPECT_TRUE(g.Cell(7, 0).value.ToBool());
  Type(g, 8, 0, "30");
  EXPECT_EQ(ColumnLineTable[0].alfa, 0);
  g.ToggleCheck(7, 0);  // no longer aligned
  EXPECT_GE(ColumnLineTable[0].ot, 2);
  Type(g, 8, 0, "30");
  EXPECT_EQ(ColumnLineTable[0].alfa, 300);
  Choose(g, 3, 0, 0);  // placement 1
  EXPECT_EQ(ColumnLineTable[0].filo, 1);
  Type(g, 6, 0, "5");  // foundation level capped at the top level
  EXPECT_EQ(ColumnLineTable[0].lf, 1);
}

TEST_F(DataGrids, ANewSpanTakesItsOtherEndFromTheFirst) {
  AddLines({{0, 0}, {500, 0}, {0, 500}, {500, 500}});
  TgrCam g;
  ASSERT_TRUE(g.EmptyTable());
  Type(g, 1, 0, "4");  // the empty row: a new span starting at the last line
  ASSERT_EQ(Dimensions.nb, 1);
  EXPECT_EQ(SpanDefinitionTable[0].i, 4);
  EXPECT_EQ(SpanDefinitionTable[0].j, 3);
  EXPECT_EQ(Flux.lastKind, ChangeSpanDefinitionData);
  g.Reload();
  EXPECT_EQ(g.DisplayText(3, 0), "500");
  g.ExecuteCommand(FormCommandAppend);
  ASSERT_EQ(Dimensions.nb, 2);
  Type(g, 1, 1, "2");
  EXPECT_EQ(SpanDefinitionTable[1].i, 2);
  EXPECT_EQ(SpanDefinitionTable[1].j, 3);
  // Typing the present end as the start reverses the span.
  Type(g, 1, 1, "3");
  EXPECT_EQ(SpanDefinitionTable[1].i, 3);
  EXPECT_EQ(SpanDefinitionTable[1].j, 2);
  // A span joining the same lines as another is held at its end.
  Type(g, 2, 1, "4");
  EXPECT_EQ(g.CheckRow(1), 3);
  EXPECT_EQ(Flux.statusText, LoadResString(20702));
}

TEST_F(DataGrids, VertexSequencesDropRepeatsZeroAndUnknownLines) {
  // Eight lines; 4, 6 and 8 make a counter-clockwise triangle.
  AddLines({{0, 0}, {100, 0}, {200, 0}, {0, 0 + 300}, {300, 300}, {1000, 300}, {400, 800}, {0, 1000}});
  TgrCso g;
  Type(g, 1, 0, "4 4 4 6 8");
  ASSERT_EQ(Dimensions.ns, 1);
  const SlabZoneRecord& z = SlabZoneTable[0];
  ASSERT_EQ(z.nv, 3);
  EXPECT_EQ(z.v[0], 4);
  EXPECT_EQ(z.v[1], 6);
  EXPECT_EQ(z.v[2], 8);
  EXPECT_EQ(z.v[3], 0);
  EXPECT_EQ(g.DisplayText(1, 0), "  4  6  8 ");
  EXPECT_EQ(Flux.lastKind, ChangeSlabZoneData);

  struct Case {
    const char* text;
    std::vector<int> stored;
  } cases[] = {
      {"3 5 7 3", {5, 7, 3}},
      {"4 0 6 9 8", {4, 6, 8}},         // 0 and a line above the count dropped
      {"8 6 4", {4, 6, 8}},             // clockwise: turned round
      {"1 2 3 4 5 6 7 8 1 2 3 4 5 6 7 8 1 2 3 4", {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    Type(g, 1, 0, c.text);
    std::vector<int> stored(SlabZoneTable[0].v, SlabZoneTable[0].v + SlabZoneTable[0].nv);
    EXPECT_EQ(stored, c.stored) << c.text;
  }
  // No number at all leaves the zone as it was.
  const int nv = SlabZoneTable[0].nv;
  Type(g, 1, 0, "abc");
  EXPECT_EQ(SlabZoneTable[0].nv, nv);
  // Two vertices are stored but the row is invalid.
  Type(g, 1, 0, "1 2");
  EXPECT_EQ(SlabZoneTable[0].nv, 2);
  EXPECT_EQ(g.CheckRow(0), 1);
  EXPECT_EQ(Flux.statusText, LoadResString(20802));
}

TEST_F(DataGrids, AtTheFoundationOfAColumnLineOnlyTheHeadLoadsApply) {
  AddLines({{0, 0}, {500, 0}});
  Flux.level = 0;
  TgrPil g;
  ASSERT_EQ(g.ColumnCount(), 17);
  EXPECT_EQ(g.Caption(), "Pilastri al piano 0");
  const int editable[] = {4, 5, 6, 7, 10, 11, 12};
  for (int c = 1; c < g.ColumnCount(); ++c) {
    const bool expected = std::find(std::begin(editable), std::end(editable), c) != std::end(editable);
    EXPECT_EQ(g.CanEdit(c, 0), expected) << c;
  }
  Type(g, 4, 0, "1.234");
  EXPECT_EQ(LevelColumnTable.At(0, 0).fpz, 123);
  Type(g, 7, 0, "99");
  EXPECT_EQ(LevelColumnTable.At(0, 0).idv, 12);
}

TEST_F(DataGrids, ColumnSectionAndTransverseLoadConditionEdits) {
  AddLines({{0, 0}, {500, 0}});
  Flux.level = 1;
  TgrPil g;
  EXPECT_TRUE(g.Cell(13, 0).empty);  // no section: no temperature
  Choose(g, 1, 0, 2);                // the second user column section
  EXPECT_EQ(LevelColumnTable.At(1, 0).sezione, 2);
  EXPECT_EQ(Flux.columnSection, 2);
  Type(g, 14, 0, "2");  // the thermal condition carries no transverse load
  EXPECT_EQ(LevelColumnTable.At(1, 0).idt, 1);
  Type(g, 14, 0, "5");
  EXPECT_EQ(LevelColumnTable.At(1, 0).idt, 5);
  Type(g, 15, 0, "12.125");  // two decimals, the half to the even neighbour
  EXPECT_EQ(LevelColumnTable.At(1, 0).ftx, 1212);
  Type(g, 2, 0, "500");
  EXPECT_EQ(LevelColumnTable.At(1, 0).fpx, 32000);
}

TEST_F(DataGrids, FoundationBeamsNeedARectangularOrInvertedTSection) {
  AddLines({{0, 0}, {500, 0}});
  AddSpan(1, 2);
  Flux.level = 0;
  LevelSpanTable.At(0, 0).sezione = 6;  // "40x70 T", shape 2
  TgrTrv g;
  ASSERT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.DisplayText(1, 0), "F");
  EXPECT_TRUE(g.Cell(3, 0).empty);  // dp: upper beams only
  EXPECT_TRUE(g.CanEdit(6, 0));
  BeamSectionTable[5].forma = 1;    // a T section: no foundation beam
  g.RefreshRow(0);
  EXPECT_TRUE(g.Cell(1, 0).empty);
  EXPECT_TRUE(g.Cell(6, 0).empty);
  EXPECT_EQ(g.DisplayText(20, 0), "");  // cantilever cell shows 0 (no column under code 0)
  EXPECT_TRUE(g.Cell(4, 0).value.ToBool());  // sliding check shows the value 2 as set
}

TEST_F(DataGrids, LoadsOfASplitSpanGoToItsHalves) {
  AddLines({{0, 0}, {500, 0}, {1000, 0}});
  AddSpan(1, 3);
  AddSpan(1, 2);
  AddSpan(2, 3);
  Dimensions.dnb = 2;  // the last two are the halves the data check made
  SpanDefinitionTable[0].half1 = 2;
  SpanDefinitionTable[0].half2 = 3;
  Flux.level = 1;
  LevelSpanTable.At(1, 0).sezione = 2;
  TgrTrv g;
  ASSERT_EQ(g.RowCount(), 1);
  Type(g, 6, 0, "1200");
  EXPECT_EQ(LevelSpanTable.At(1, 0).fp, 1200);
  EXPECT_EQ(LevelSpanTable.At(1, 1).fp, 1200);
  EXPECT_EQ(LevelSpanTable.At(1, 2).fp, 1200);
  Type(g, 5, 0, "20");  // a wall panel under the beam
  EXPECT_EQ(LevelSpanTable.At(1, 0).pan, 200);
  Type(g, 17, 0, "2");
  EXPECT_EQ(LevelSpanTable.At(1, 0).idt, 1);
}

TEST_F(DataGrids, OnTheFoundationLevelOfAZoneOnlyASolidSlabIsAccepted) {
  AddLines({{0, 0}, {500, 0}, {500, 500}, {0, 500}});
  SlabZoneRecord z{};
  z.nv = 4;
  z.v[0] = 1, z.v[1] = 2, z.v[2] = 3, z.v[3] = 4;
  ASSERT_TRUE(InsertSlabZone(1, &z));
  Flux.level = 0;
  TgrSol g;
  ASSERT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.DisplayText(1, 0), "F");
  ASSERT_EQ(SlabTypeTable[0].tipo, SlabRibbed);
  ASSERT_EQ(SlabTypeTable[1].tipo, SlabSolid);
  Choose(g, 2, 0, 1);  // slab type 1, ribbed: refused
  EXPECT_EQ(LevelSlabFieldTable.At(0, 0).impalcato, 0);
  Choose(g, 2, 0, 2);  // slab type 2, solid: a raft
  EXPECT_EQ(LevelSlabFieldTable.At(0, 0).impalcato, 2);
  EXPECT_EQ(Flux.slabType, 2);
  EXPECT_TRUE(g.Cell(4, 0).empty);  // no bands on a solid slab
  Type(g, 8, 0, "350");
  EXPECT_EQ(LevelSlabFieldTable.At(0, 0).scp, 350);
  EXPECT_EQ(g.ColumnCount(), 11);  // no mass reduction column under code 0
}

TEST_F(DataGrids, TheVertexGridFollowsTheCurrentZone) {
  AddLines({{0, 0}, {500, 0}, {500, 500}, {0, 500}, {1000, 0}});
  SlabZoneRecord a{};
  a.nv = 4;
  a.v[0] = 1, a.v[1] = 2, a.v[2] = 3, a.v[3] = 4;
  ASSERT_TRUE(InsertSlabZone(1, &a));
  SlabZoneRecord b{};
  b.nv = 3;
  b.v[0] = 2, b.v[1] = 5, b.v[2] = 3;
  ASSERT_TRUE(InsertSlabZone(2, &b));
  Flux.level = 1;
  Flux.slabZone = 1;
  LevelSlabFieldTable.At(1, 1).impalcato = 1;
  TgrDso g;
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.Caption(), "Solaio 1 al piano 1");
  EXPECT_TRUE(g.Cell(1, 0).empty);  // no slab field on zone 1
  EXPECT_EQ(AcceptedCommands(g.Tag()), AcceptsPreviousNext | AcceptsLevelUpDown);
  EXPECT_EQ(g.ExecuteCommand(FormCommandNext), 1);
  g.Reload();
  EXPECT_EQ(g.Caption(), "Solaio 2 al piano 1");
  ASSERT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.DisplayText(0, 1), std::to_string(SlabZoneTable[1].v[1]));
  Type(g, 2, 1, "-12.5");
  EXPECT_EQ(LevelSlabFieldTable.At(1, 1).dv[1], -125);
  Type(g, 1, 1, "1");  // one level up, within the range of the top level
  EXPECT_EQ(LevelSlabFieldTable.At(1, 1).dp[1], 0);
  ASSERT_TRUE(g.MoveTo(0, 2));
  EXPECT_EQ(Flux.columnLine, SlabZoneTable[1].v[2]);
}

TEST_F(DataGrids, TheMassReductionColumnsFollowTheDesignCode) {
  ProjectParameters.designCode = DesignCodeLimitStates96;
  TgrPil pil;
  TgrSol sol;
  TgrTrv trv;
  EXPECT_EQ(pil.ColumnCount(), 18);
  EXPECT_EQ(sol.ColumnCount(), 12);
  EXPECT_EQ(trv.ColumnCount(), 22);
  ProjectParameters.designCode = DesignCode2008;
  pil.Reload();
  sol.Reload();
  trv.Reload();
  EXPECT_EQ(pil.ColumnCount(), 17);
  EXPECT_EQ(sol.ColumnCount(), 11);
  EXPECT_EQ(trv.ColumnCount(), 20);
}

TEST_F(DataGrids, EveryGridTextIsInTheStringTable) {
  struct Range {
    int from, to;
  } ranges[] = {{20700, 20702}, {20711, 20715}, {20721, 20725}, {20800, 20802}, {20811, 20812}, {20821, 20822},
                {21600, 21601}, {21611, 21612}, {21621, 21622}, {21631, 21636}, {21700, 21701}, {21711, 21719},
                {21721, 21729}, {21800, 21801}, {21811, 21817}, {21821, 21827}, {22000, 22001}, {22011, 22028},
                {22031, 22048}, {22600, 22601}, {22611, 22625}, {22631, 22646}, {23700, 23701}, {23711, 23732},
                {23741, 23762}, {24400, 24401}, {24411, 24418}, {24421, 24428}, {24500, 24500}, {24510, 24521},
                {24531, 24541}};
  for (const Range& r : ranges)
    for (int id = r.from; id <= r.to; ++id) EXPECT_FALSE(LoadResString(id).empty()) << id;
  EXPECT_EQ(LoadResString(22001), "Pilastri al piano ");
  EXPECT_EQ(LoadResString(22032 + 12), "Incremento di temperatura in \xB0" "C");
}


// A grid and a project file's reader take a field's range from one table: a
// value typed beyond a column's limits is stored at the limit at which the
// readers hold the same value read from a file (below a grid that starts
// above 0 the readers leave the value to the data check).
struct RangedCell {
  int column, row;
  const FieldRange& range;
  std::function<int64_t()> stored;
};
void ExpectOneRange(TnsGrid& g, const std::vector<RangedCell>& cells) {
  for (const RangedCell& c : cells) {
    SCOPED_TRACE(g.Column(c.column).Caption);
    EXPECT_EQ(g.Column(c.column).Minimum, c.range.min);
    EXPECT_EQ(g.Column(c.column).Maximum, c.range.max);
    Type(g, c.column, c.row, "9999999");
    EXPECT_EQ(c.stored(), c.range.StoredMax());
    EXPECT_EQ(KeptValue(c.range, int64_t{9999999} * c.range.factor), c.range.StoredMax());
    Type(g, c.column, c.row, "-9999999");
    EXPECT_EQ(c.stored(), c.range.StoredMin());
    if (c.range.min <= 0) {
      EXPECT_EQ(KeptValue(c.range, int64_t{-9999999} * c.range.factor), c.range.StoredMin());
    }
  }
}

TEST_F(DataGrids, TheGridsAndTheReadersHoldTheirFieldsToOneRange) {
  {
    TgrLiv levels;
    ExpectOneRange(levels, {{5, 0, kSoilK, [] { return int64_t{LevelTable[0].kw}; }},
                            {6, 0, kSoilStress, [] { return int64_t{LevelTable[0].tdw}; }}});
  }
  {
    TgrLod loads;
    LoadConditionTable[5].u = 1;
    ExpectOneRange(loads, {{7, 5, kCombinationFactor, [] { return int64_t{LoadConditionTable[5].psi_2}; }}});
  }
  AddLines({{0, 0}, {500, 0}});
  Flux.level = 1;
  TgrPil columns;
  Choose(columns, 1, 0, 2);  // a section: the transverse loads apply
  ExpectOneRange(columns, {{4, 0, kColumnForce, [] { return int64_t{LevelColumnTable.At(1, 0).fpz}; }},
                           {16, 0, kColumnTransverseLoad, [] { return int64_t{LevelColumnTable.At(1, 0).fty}; }}});
}

// The plan positions, the top lowering and the storey height: a value typed
// beyond a column's limits is stored at the limit at which the readers hold
// the same value read from a file (HoldStoredRecordRanges), and which the data
// check takes while it refuses what lies beyond (CheckBuildingRecords).
TEST_F(DataGrids, ThePositionsAndHeightsTakeOneRangeWithTheReadersAndTheDataCheck) {
  AddLines({{0, 0}, {500, 0}});
  struct Case {
    TnsGrid* grid;
    int column, row;
    const FieldRange& range;
    int32_t* stored;
  };
  TgrMon lines;
  TgrLiv levels;
  const Case cases[] = {{&lines, 1, 1, kLinePosition, &ColumnLineTable[1].xf},
                        {&lines, 2, 1, kLinePosition, &ColumnLineTable[1].yf},
                        {&lines, 5, 1, kLineTopLowering, &ColumnLineTable[1].rc},
                        {&levels, 2, 1, kStoreyHeight, &LevelTable[1].hp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid->Column(c.column).Caption);
    ASSERT_EQ(CheckBuildingRecords(), 0);
    Type(*c.grid, c.column, c.row, "99999999");
    ASSERT_EQ(*c.stored, c.range.StoredMax());
    EXPECT_EQ(CheckBuildingRecords(), 0);
    ++*c.stored;  // as a file may bring it
    EXPECT_EQ(CheckBuildingRecords(), 1);
    EXPECT_EQ(HoldStoredRecordRanges(), 1);
    EXPECT_EQ(*c.stored, c.range.StoredMax());
    Type(*c.grid, c.column, c.row, "-99999999");
    ASSERT_EQ(*c.stored, c.range.StoredMin());
    EXPECT_EQ(CheckBuildingRecords(), 0);
    --*c.stored;
    EXPECT_EQ(CheckBuildingRecords(), 1);
    EXPECT_EQ(HoldStoredRecordRanges(), 1);
    EXPECT_EQ(*c.stored, c.range.StoredMin());
    Type(*c.grid, c.column, c.row, "100");
  }
}

// The beams, the slab fields and their vertices as well (a beam with its
// offsets as entered over a wall panel; a ribbed slab, whose strips apply).
TEST_F(DataGrids, TheBeamAndSlabGridsAndTheReadersHoldTheirFieldsToOneRange) {
  AddLines({{0, 0}, {500, 0}, {500, 500}, {0, 500}});
  AddSpan(1, 2);
  SlabZoneRecord z{};
  z.nv = 4;
  z.v[0] = 1, z.v[1] = 2, z.v[2] = 3, z.v[3] = 4;
  ASSERT_TRUE(InsertSlabZone(1, &z));
  Flux.level = 1;
  Flux.slabZone = 1;
  SpanRecord& beam = LevelSpanTable.At(1, 0);
  beam.sezione = 2;
  beam.df = 1;
  beam.pan = 200;
  {
    TgrTrv beams;
    // The panel's force first: a thickness of 0 takes the panel away.
    ExpectOneRange(beams, {{6, 0, kBeamLoad, [] { return int64_t{LevelSpanTable.At(1, 0).fp}; }},
                           {11, 0, kBeamTemperature, [] { return int64_t{LevelSpanTable.At(1, 0).dt}; }},
                           {16, 0, kBeamEndOffset, [] { return int64_t{LevelSpanTable.At(1, 0).dvj}; }},
                           {19, 0, kBeamPanelForce, [] { return int64_t{LevelSpanTable.At(1, 0).fp_b}; }},
                           {5, 0, kBeamPanelThickness, [] { return int64_t{LevelSpanTable.At(1, 0).pan}; }}});
  }
  LevelSlabFieldTable.At(1, 0).impalcato = 1;
  ASSERT_EQ(SlabTypeTable[0].tipo, SlabRibbed);
  {
    TgrSol slabs;
    ExpectOneRange(slabs, {{3, 0, kSlabAngle, [] { return int64_t{LevelSlabFieldTable.At(1, 0).alfa}; }},
                           {7, 0, kSlabStrip, [] { return int64_t{LevelSlabFieldTable.At(1, 0).fs2}; }},
                           {10, 0, kSlabLoad, [] { return int64_t{LevelSlabFieldTable.At(1, 0).scv}; }}});
  }
  TgrDso vertices;
  ExpectOneRange(vertices, {{2, 3, kSlabVertexOffset, [] { return int64_t{LevelSlabFieldTable.At(1, 0).dv[3]}; }}});
}

}  // namespace
