// The type, material, rule and solid-option grids: driven without
// windows for what each cell shows, stores and reports, and in their windows,
// typed into as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/grids/tns_grid_window.h"
#include "app/grids/grid_helpers.h"
#include "app/grids/type_grids.h"
#include "design/base/design_base.h"
#include "app/window_factory.h"
#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/records/section_type.h"
#include "model/records/field_ranges.h"
#include "model/records/slab_type.h"
#include "model/hub/window_names.h"
#include "tests/app/grid_typing.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

class TypeGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    DecimalSeparator = '.';
    CreateBuilding();
    Flux.Reset();
  }
  void TearDown() override { DestroyBuilding(); }
  // A footing type in the first row of its grid, made when there is none.
  static bool FirstFootingType() {
    if (Dimensions.ntpln >= 1) return true;
    FootingTypeRecord footing;
    InitFootingType(footing, nullptr);
    return InsertFootingType(1, &footing);
  }

  RecordingUserInterface ui;
};

TEST_F(TypeGrids, FlangeCellsApplyToTShapesOnly) {
  TgrSzt g;
  ASSERT_EQ(g.RowCount(), UserBeamSections());
  ASSERT_EQ(BeamSectionTable[0].forma, SectionRectangular);
  for (int c = 6; c <= 9; ++c) {
    EXPECT_TRUE(g.Cell(c, 0).empty) << c;
    EXPECT_FALSE(g.BeginEdit(c, 0)) << c;
  }
  EXPECT_EQ(g.Column(2).Items->size(), 3u);  // no circle for beams
  Choose(g, 2, 0, 1);                         // "Tdi"
  EXPECT_EQ(BeamSectionTable[0].forma, SectionTUpright);
  EXPECT_EQ(Flux.lastKind, ChangeBeamSectionData);
  for (int c = 6; c <= 9; ++c) EXPECT_FALSE(g.Cell(c, 0).empty) << c;
  Type(g, 6, 0, "20.5");  // Bs
  EXPECT_EQ(BeamSectionTable[0].b2, 205);
  Type(g, 4, 0, "35");  // B, mm in the table
  EXPECT_EQ(BeamSectionTable[0].b, 350);
  Type(g, 3, 0, "150");  // %ap clamped to 100
  EXPECT_EQ(BeamSectionTable[0].ap, 100);

  TgrSzp p;
  EXPECT_EQ(p.ColumnCount(), 9);
  EXPECT_EQ(p.Column(2).Items->size(), 4u);
  EXPECT_EQ(p.Column(3).Caption, "B");
  EXPECT_EQ(p.Column(3).Maximum, 32000);
}

TEST_F(TypeGrids, ABeamSectionNamedLikeAGeneratedOneIsRefused) {
  SectionTypeRecord generated;
  InitSectionType(generated, "GEN 1", 300, 400, SectionRectangular);
  ASSERT_TRUE(InsertBeamSectionType(Dimensions.nzt + 1, &generated));
  Dimensions.dnzt = 1;
  TgrSzt g;
  ASSERT_EQ(g.RowCount(), Dimensions.nzt - 1);
  Type(g, 1, 0, "GEN 1");
  EXPECT_STREQ(BeamSectionTable[0].nome, "GEN 1");
  EXPECT_EQ(g.CheckRow(0), 1);
  EXPECT_EQ(Flux.statusText, "Nome sezione ripetuta");
  EXPECT_FALSE(g.MoveTo(1, 1));
  EXPECT_EQ(g.SelectedRow(), 0);
  Type(g, 1, 0, "30x30 bis");
  EXPECT_TRUE(g.MoveTo(1, 1));
}

TEST_F(TypeGrids, SlabTypeCellsAndScalings) {
  TgrTso g;
  ASSERT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.DisplayText(2, 1), "soletta");
  for (int c : {3, 4, 5, 6, 7, 9}) EXPECT_TRUE(g.Cell(c, 1).empty) << c;
  EXPECT_FALSE(g.Cell(8, 1).empty);  // the thickness of any kind
  EXPECT_FALSE(g.BeginEdit(10, 0));  // the weight is computed
  Type(g, 9, 0, "7.25");
  EXPECT_EQ(SlabTypeTable[0].pp, 725);
  Type(g, 8, 0, "4.5");
  EXPECT_EQ(SlabTypeTable[0].hm, 45);
  EXPECT_EQ(Flux.lastKind, ChangeSlabTypeData);
  // Two-way ribs distribute fully across.
  Choose(g, 2, 0, 1);
  EXPECT_EQ(SlabTypeTable[0].rt, 100);
}

TEST_F(TypeGrids, TwoFootingTypesNamedAlikeHoldTheCursor) {
  FootingTypeRecord second;
  InitFootingType(second, nullptr);
  ASSERT_TRUE(InsertFootingType(2, &second));
  TgrPln g;
  ASSERT_EQ(g.RowCount(), 2);
  std::strcpy(FootingTypeTable[1].nome, "Altro");
  Type(g, 2, 1, "120");
  EXPECT_EQ(FootingTypeTable[1].b1, 1200);
  Type(g, 5, 1, "3.5");
  EXPECT_EQ(FootingTypeTable[1].kw, 35);
  Type(g, 1, 1, FootingTypeTable[0].nome);
  EXPECT_EQ(g.CheckRow(1), 2);
  EXPECT_EQ(Flux.statusText, "Nome plinto ripetuto");
  EXPECT_FALSE(g.MoveTo(0, 0));
  EXPECT_EQ(g.SelectedRow(), 1);
  EXPECT_EQ(g.SelectedColumn(), 1);
}

TEST_F(TypeGrids, UnderAllowableStressesTheConcreteGridEditsTheAllowableSet) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  const ConcreteClassRecord before = ConcreteClassTable[0];
  TgrCls g;
  ASSERT_EQ(g.ColumnCount(), 11);
  EXPECT_EQ(g.Column(4).Caption, "fca");
  Type(g, 4, 0, "97.5");
  EXPECT_EQ(ConcreteClassTable[0].fca, 9750);
  EXPECT_EQ(ConcreteClassTable[0].fck, before.fck);
  EXPECT_EQ(ConcreteClassTable[0].def, 0);

  ProjectParameters.designCode = DesignCode2008;
  g.Reload();
  ASSERT_EQ(g.ColumnCount(), 13);
  EXPECT_EQ(g.Column(4).Caption, "fck");
  EXPECT_EQ(g.Column(12).Caption, "ecu");
}

TEST_F(TypeGrids, CheckingDefDerivesTheValuesFromRckAndAnEditClearsIt) {
  TgrCls g;
  ConcreteClassRecord expected = ConcreteClassTable[1];
  expected.rck = 400;
  ComputeConcreteProperties(expected);
  Type(g, 2, 1, "400");
  EXPECT_EQ(ConcreteClassTable[1].rck, 400);
  EXPECT_EQ(ConcreteClassTable[1].def, 0);
  EXPECT_NE(ConcreteClassTable[1].fck, expected.fck);
  g.ToggleCheck(3, 1);
  EXPECT_EQ(ConcreteClassTable[1].def, 1);
  for (auto field : {&ConcreteClassRecord::fck, &ConcreteClassRecord::fctk, &ConcreteClassRecord::ftk,
                     &ConcreteClassRecord::fbk, &ConcreteClassRecord::Ec})
    EXPECT_EQ(ConcreteClassTable[1].*field, expected.*field);
  EXPECT_EQ(g.DisplayText(8, 1), std::to_string((expected.Ec + 500) / 1000));
  Type(g, 8, 1, "300");
  EXPECT_EQ(ConcreteClassTable[1].Ec, 300000);
  EXPECT_EQ(ConcreteClassTable[1].def, 0);
  EXPECT_EQ(Flux.lastKind, ChangeConcreteData);
}

// The moduli and the weight that checking def derives again are read by the
// model, as when they are typed: the model goes.
TEST_F(TypeGrids, CheckingDefDropsTheModelWhenItChangesTheModuli) {
  TgrCls g;
  Type(g, 8, 1, "300");
  ASSERT_EQ(ConcreteClassTable[1].def, 0);
  ProjectStateFlags.flag[FlagModel] = 1;
  g.ToggleCheck(3, 1);
  ASSERT_EQ(ConcreteClassTable[1].def, 1);
  ASSERT_NE(ConcreteClassTable[1].Ec, 300000);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  // Checked again with the moduli as derived: the strengths only.
  g.ToggleCheck(3, 1);
  ASSERT_EQ(ConcreteClassTable[1].def, 0);
  ProjectStateFlags.flag[FlagModel] = 1;
  g.ToggleCheck(3, 1);
  ASSERT_EQ(ConcreteClassTable[1].def, 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  ProjectStateFlags.flag[FlagModel] = 0;
}

TEST_F(TypeGrids, BarTypeScalingsAndRepeatedNames) {
  TgrBat g;
  ASSERT_EQ(g.RowCount(), Dimensions.na);
  EXPECT_EQ(g.Column(2).Caption, "tyk");
  Type(g, 2, 0, "5000");  // clamped to 4600
  EXPECT_EQ(BarTypeTable[0].ts, 4600);
  Type(g, 6, 0, "45");
  EXPECT_EQ(BarTypeTable[0].la, 45);
  EXPECT_EQ(Flux.lastKind, ChangeBarTypeData);
  Type(g, 1, 0, BarTypeTable[1].nome);
  EXPECT_EQ(g.CheckRow(0), 2);
  EXPECT_EQ(Flux.statusText, "Nome tipo ferro ripetuto");

  ProjectParameters.designCode = DesignCodeAllowable96;
  TgrBat a;
  EXPECT_EQ(a.Column(2).Caption, "tfa");
  Type(a, 2, 2, "1500");
  EXPECT_EQ(BarTypeTable[2].ta, 1500);
  EXPECT_EQ(BarTypeTable[2].ts, 3800);
}

TEST_F(TypeGrids, BarRuleEditsInvalidateByTheirKind) {
  RecordingWindow beamView(WindowName::frmVistaTrv);
  TgrFep g;
  ASSERT_EQ(g.RowCount(), Dimensions.nl);
  ASSERT_EQ(g.Column(5).Items->size(), static_cast<size_t>(Dimensions.na));
  Choose(g, 7, 1, 2);  // the third steel for the stirrups
  EXPECT_EQ(ColumnSpecTable.bars[1].ts, 2);
  EXPECT_EQ(Flux.barType, 3);
  EXPECT_EQ(beamView.PendingCode(), FormCommandReload);  // reinforcement invalidated

  beamView.SetTag(0);
  Building->saved = 1;
  Type(g, 1, 1, "24");  // a diameter: unsaved only
  EXPECT_EQ(ColumnSpecTable.bars[1].diameters[0], 24);
  EXPECT_EQ(Building->saved, 0);
  EXPECT_EQ(beamView.PendingCode(), 0);
  Type(g, 8, 1, "40");  // the cover
  EXPECT_EQ(ColumnSpecTable.bars[1].cf, 40);
  EXPECT_EQ(beamView.PendingCode(), FormCommandReload);
  beamView.SetTag(0);
  Type(g, 6, 1, "10");  // column stirrups
  EXPECT_EQ(beamView.PendingCode(), FormCommandReload);

  beamView.SetTag(0);
  TgrFet t;
  EXPECT_EQ(t.ColumnCount(), 10);
  EXPECT_EQ(t.Column(5).Caption, "dp");
  Type(t, 7, 1, "10");  // beam stirrups: unsaved only
  EXPECT_EQ(BeamSpecTable.bars[1].ds, 10);
  EXPECT_EQ(beamView.PendingCode(), 0);
  Type(t, 5, 1, "14");
  EXPECT_EQ(BeamSpecTable.bars[1].dp, 14);

  TgrFepa w;
  Type(w, 2, 0, "40");  // clamped to 32
  EXPECT_EQ(WallSpecTable.bars[0].diameters[1], 32);
  EXPECT_EQ(ColumnSpecTable.bars[0].diameters[1], kDefaultColumnBarSpec.diameters[1]);
}

TEST_F(TypeGrids, DetailingColumnsMapToTheirSlots) {
  TgrSpp p;
  ASSERT_EQ(p.ColumnCount(), 14);
  TgrSpa a;
  ASSERT_EQ(a.ColumnCount(), 12);
  EXPECT_EQ(a.Column(5).Caption, "bxc");
  Type(a, 5, 1, "44");  // slot 5 in the wall record
  EXPECT_EQ(WallSpecTable.detailing[1].column.bx, 44);
  Type(a, 8, 1, "50");  // bxe, slot 9
  EXPECT_EQ(WallSpecTable.detailing[1].column.be, 50);
  Type(p, 9, 1, "10");  // sbe clamped to 20
  EXPECT_EQ(ColumnSpecTable.detailing[1].column.sb, 20);
  TgrSpt t;
  ASSERT_EQ(t.ColumnCount(), 13);
  Type(t, 9, 1, "7");  // sf, slot 8
  EXPECT_EQ(BeamSpecTable.detailing[1].beam.sf, 7);
  EXPECT_EQ(t.Column(9).Width, 32);
}

TEST_F(TypeGrids, RaftSpacingsAreMultiplesOfFiveAndTheRowsAreFixed) {
  TgrSppl g;
  ASSERT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.DisplayText(0, 0), "Diffusa");
  EXPECT_EQ(g.DisplayText(0, 1), "Bordo");
  EXPECT_EQ(g.Column(0).Caption, "");
  Type(g, 1, 0, "37");
  EXPECT_EQ(RaftSpecTable.detailing[0].fx, 35);
  Type(g, 2, 1, "23");
  EXPECT_EQ(RaftSpecTable.detailing[1].fm, 20);
  Choose(g, 7, 1, 5);
  EXPECT_EQ(RaftSpecTable.bars[1].tl, 5);
  EXPECT_EQ(Flux.barType, 6);
  Flux.slabZone = 3;
  g.Reload();
  EXPECT_EQ(g.RowCount(), 2);
}

TEST_F(TypeGrids, RedesignValuesAreClampedToTheirRow) {
  ColumnWorkingSpecs = {};
  BeamWorkingSpecs = {};
  TgrCspi c;
  ASSERT_EQ(c.RowCount(), 9);
  EXPECT_EQ(c.DisplayText(0, 8), "Quota progetto Af lat.");
  EXPECT_EQ(AcceptedCommands(c.Tag()), AcceptsPreviousNext | AcceptsLevelUpDown);  // designer Tag 48
  Type(c, 1, 2, "100");  // stirrup diameter: 6 .. 24
  EXPECT_EQ(ColumnWorkingSpecs.ds, 24);
  Type(c, 1, 8, "45");
  EXPECT_EQ(ColumnWorkingSpecs.sideSteelSharePct, 45);
  EXPECT_EQ(ColumnWorkingSpecs.d1, 0);  // the other values stay
  TgrCstr b;
  Type(b, 1, 0, "2");  // 8 .. 32
  EXPECT_EQ(BeamWorkingSpecs.d0, 8);
  EXPECT_EQ(b.DisplayText(0, 2), "Diam. ferri parete");
}

TEST_F(TypeGrids, SolidOptionsPostAReloadToTheOpen3DView) {
  TgrOdm g;
  ASSERT_EQ(g.RowCount(), Dimensions.nl);
  ASSERT_EQ(LevelTable[1].levelFlags, 63);
  // Closed view: the bit, saved with the level.
  Building->saved = 1;
  g.ToggleCheck(2, 1);
  EXPECT_EQ(LevelTable[1].levelFlags, 63 & ~2);
  EXPECT_EQ(Building->saved, 0);

  // Open view with a command pending: the reload replaces it.
  RecordingWindow view(WindowName::glMdl, 4 * 32 + FormCommandRebuild);
  g.ToggleCheck(2, 1);
  EXPECT_EQ(LevelTable[1].levelFlags, 63);
  EXPECT_EQ(view.PendingCode(), FormCommandReload);
  EXPECT_EQ(view.tag / 32, 4);
  EXPECT_GE(view.repaints, 1);
  EXPECT_EQ(Building->saved, 0);

  // A box already checked changes nothing.
  view.SetTag(0);
  const int repaints = view.repaints;
  Building->saved = 1;
  EXPECT_EQ(g.SetCellValue(1, 1, GridValue::Bool(true)), 0);
  EXPECT_EQ(view.repaints, repaints);
  EXPECT_EQ(view.PendingCode(), 0);
  EXPECT_EQ(Building->saved, 1);
}

// ---- in their windows ----------------------------------------------------------------

class TypeGridWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    DecimalSeparator = '.';
    CreateBuilding();
    Flux.Reset();
    ClearWindowClasses();
    RegisterTypeGrids();
  }
  void TearDown() override {
    for (TnsGrid* g : std::vector<TnsGrid*>{grSzt, grSzp, grTso, grPln, grCls, grBat, grFep, grFepa, grFet, grSpp,
                                            grSpa, grSpt, grSppl, grCspi, grCstr, grOdm})
      if (TnsGridWindow* w = GridWindowOf(g)) w->Frame()->close();
    Settle();
    ClearWindowClasses();
    DestroyBuilding();
  }

  RecordingUserInterface ui;
};

TEST_F(TypeGridWindows, EveryGridOpensByItsNameWithItsCaption) {
  const std::vector<std::pair<const char*, const char*>> grids = {
      {WindowName::grSzt, "Sezioni Travi"},
      {WindowName::grSzp, "Sezioni Pilastri"},
      {WindowName::grTso, "Impalcati"},
      {WindowName::grPln, "Plinti tipo"},
      {WindowName::grCls, "Tipologie di calcestruzzo"},
      {WindowName::grBat, "Tipi di ferro"},
      {WindowName::grFep, "Ferri nei pilastri"},
      {WindowName::grFepa, "Ferri nelle pareti"},
      {WindowName::grFet, "Ferri nelle travi"},
      {WindowName::grSpp, "Specifiche armature pilastri"},
      {WindowName::grSpa, "Specifiche armature pareti"},
      {WindowName::grSpt, "Specifiche armature travi"},
      {WindowName::grSppl, "Specifiche e diametri armature platee"},
      {WindowName::grCspi, "Specifiche Pilastri"},
      {WindowName::grCstr, "Specifiche Travi"},
      {WindowName::grOdm, "Opzioni vista solido"},
  };
  for (const auto& [name, caption] : grids) {
    TnsGridWindow* w = Open(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(Windows().Find(name), w->Grid()) << name;
    EXPECT_EQ(Open(name), w) << name;  // shown again, not created
  }
  for (const auto& entry : grids) {
    GridWindowOfWidget(OpenWindowWidget(entry.first))->Frame()->close();
    EXPECT_TRUE(WaitUntil([&] { return !Windows().IsOpen(entry.first); })) << entry.first;
  }
  EXPECT_EQ(grSzt, nullptr);
  EXPECT_EQ(grOdm, nullptr);
}

TEST_F(TypeGridWindows, ChoosingRibbedForASolidSlabFillsTheBlockSizesAndCutsTheTopping) {
  ASSERT_EQ(SlabTypeTable[1].tipo, SlabSolid);
  ASSERT_EQ(SlabTypeTable[1].hm, 200);
  TnsGridWindow* w = Open(WindowName::grTso);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(w, 4, 1).isEmpty());  // no blocks in a solid slab
  Click(w, 2, 1);
  Key(w, Qt::Key_1, QStringLiteral("1"));  // "nervato"
  const SlabTypeRecord& r = SlabTypeTable[1];
  EXPECT_EQ(r.tipo, SlabRibbed);
  EXPECT_EQ(r.rt, 0);
  EXPECT_EQ(r.bp, 400);
  EXPECT_EQ(r.hp, 160);
  EXPECT_EQ(r.lp, 250);
  EXPECT_EQ(r.bt, 100);
  EXPECT_EQ(r.hm, 50);
  EXPECT_EQ(Shown(w, 2, 1), QStringLiteral("nervato"));
  EXPECT_EQ(Shown(w, 4, 1), QStringLiteral("40.0"));
  EXPECT_EQ(Shown(w, 8, 1), QStringLiteral("5.0"));
}

TEST_F(TypeGridWindows, TypedBondFactorAndStrainAreStoredScaled) {
  TnsGridWindow* w = Open(WindowName::grBat);
  ASSERT_NE(w, nullptr);
  EnterInto(w, 3, 1, QStringLiteral("1.25"));
  EXPECT_EQ(BarTypeTable[1].gmb, 125);
  EnterInto(w, 5, 1, QStringLiteral("12.5"));
  EXPECT_EQ(BarTypeTable[1].dr, 125);
  EXPECT_EQ(Shown(w, 3, 1), QStringLiteral("1.25"));
  EXPECT_EQ(Shown(w, 5, 1), QStringLiteral("12.5"));
}

// A section size outside its range is refused where it is typed, with the
// range in the status bar, not stored as its nearer limit (a width of 0 that
// only the data check would refuse).
TEST_F(TypeGridWindows, ASectionSizeOutOfRangeIsRefusedWithTheRange) {
  TnsGridWindow* w = Open(WindowName::grSzp);
  ASSERT_NE(w, nullptr);
  const int32_t width = ColumnSectionTable[0].b;
  const QString shown = Shown(w, 3, 0);
  ASSERT_GT(width, 0);
  EnterInto(w, 3, 0, QStringLiteral("-30"));
  EXPECT_EQ(ColumnSectionTable[0].b, width);
  EXPECT_EQ(Flux.statusText, "B: -30 non accettato: valori ammessi da 1 a 32000");
  EXPECT_EQ(Shown(w, 3, 0), shown);
  EnterInto(w, 4, 0, QStringLiteral("0"));  // H
  EXPECT_EQ(Flux.statusText, "H: 0 non accettato: valori ammessi da 1 a 32000");
  EnterInto(w, 3, 0, QStringLiteral("45"));
  EXPECT_EQ(ColumnSectionTable[0].b, 450);
  // The beams' sizes alike; a flange may be 0.
  TgrSzt g;
  Type(g, 4, 0, "40000");
  EXPECT_EQ(Flux.statusText, "B: 40000 non accettato: valori ammessi da 1 a 3200");
  Choose(g, 2, 0, 1);  // "Tdi"
  Type(g, 6, 0, "0");
  EXPECT_EQ(BeamSectionTable[0].b2, 0);
}

// Enter at the last column goes on to the next row's first cell the user can
// type into, where the value typed then goes; on the last row of a table of
// fixed rows, where there is no next row, it stays in the cell and opens it
// as in any other column: the value typed goes into it, not into the row's
// first cell. Click, Enter, the value, Enter, as the user does.
TEST_F(TypeGridWindows, EnterAtTheLastColumnOfTheLastFixedRowOpensTheCell) {
  ASSERT_EQ(Dimensions.nl, 2);
  struct Case {
    const char* grid;
    int column, row;
    const char* typed;
    int16_t* stored;
    int16_t* rowFirst;  // what the row's first value column holds
  };
  const Case cases[] = {
      {WindowName::grFep, 8, 1, "40", &ColumnSpecTable.bars[1].cf, &ColumnSpecTable.bars[1].diameters[0]},
      {WindowName::grFet, 9, 1, "35", &BeamSpecTable.bars[1].cf, &BeamSpecTable.bars[1].diameters[0]},
      {WindowName::grSppl, 8, 1, "45", &RaftSpecTable.bars[1].cp, &RaftSpecTable.detailing[1].fx},
      {WindowName::grSpp, 13, 1, "60", &ColumnSpecTable.detailing[1].column.ps,
       &ColumnSpecTable.detailing[1].column.fx},
  };
  for (const Case& c : cases) {
    TnsGridWindow* w = Open(c.grid);
    ASSERT_NE(w, nullptr) << c.grid;
    ASSERT_EQ(c.column, w->Grid()->ColumnCount() - 1) << c.grid;
    ASSERT_EQ(c.row, w->Grid()->RowCount() - 1) << c.grid;
    ASSERT_NE(Shown(w, c.column, c.row), QString::fromLatin1(c.typed)) << c.grid;
    const int16_t first = *c.rowFirst;
    Flux.statusText.clear();
    EnterInto(w, c.column, c.row, QString::fromLatin1(c.typed));
    EXPECT_EQ(*c.stored, std::stoi(c.typed)) << c.grid;
    EXPECT_EQ(Shown(w, c.column, c.row), QString::fromLatin1(c.typed)) << c.grid;
    EXPECT_EQ(*c.rowFirst, first) << c.grid;
    EXPECT_EQ(Flux.statusText, std::string()) << c.grid;
    EXPECT_EQ(w->Grid()->SelectedRow(), c.row) << c.grid;
    EXPECT_EQ(w->Grid()->SelectedColumn(), c.column) << c.grid;
    // Tab there still goes back to the row's first cell the user can type into.
    Key(w, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(w->Grid()->SelectedRow(), c.row) << c.grid;
    EXPECT_EQ(w->Grid()->SelectedColumn(), 1) << c.grid;
  }
  // Where there is a next row, Enter goes on to it, as Tab does.
  TnsGridWindow* w = Open(WindowName::grFep);
  Click(w, 8, 0);
  Key(w, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(w->Grid()->SelectedRow(), 1);
  EXPECT_EQ(w->Grid()->SelectedColumn(), 1);
}

TEST_F(TypeGridWindows, ARaftSpacingOfThirtySevenBecomesThirtyFive) {
  TnsGridWindow* w = Open(WindowName::grSppl);
  ASSERT_NE(w, nullptr);
  EnterInto(w, 1, 0, QStringLiteral("37"));
  EXPECT_EQ(RaftSpecTable.detailing[0].fx, 35);
  EXPECT_EQ(Shown(w, 1, 0), QStringLiteral("35"));
}


// A grid and a project file's reader take a field's range from one table: a
// value typed beyond a column's limits is stored at the limit at which the
// readers hold the same value read from a file. Of the concrete values the
// grid derives from Rck the readers take more (what the highest Rck derives).
TEST_F(TypeGrids, TheGridsAndTheReadersHoldTheTypesToOneRange) {
  ASSERT_TRUE(FirstFootingType());
  TgrCls concretes;
  TgrBat bars;
  TgrPln footings;
  struct Case {
    TnsGrid* grid;
    int column;
    const FieldRange& range;
    std::function<int64_t()> stored;
  };
  const Case cases[] = {
      {&concretes, 2, kConcreteRck, [] { return int64_t{ConcreteClassTable[0].rck}; }},
      {&concretes, 8, kConcreteModulus, [] { return int64_t{ConcreteClassTable[0].Ec}; }},
      {&concretes, 10, kConcreteUnitWeight, [] { return int64_t{ConcreteClassTable[0].ps}; }},
      {&concretes, 11, kConcreteFirstStrain, [] { return int64_t{ConcreteClassTable[0].ec}; }},
      {&bars, 2, kBarStress, [] { return int64_t{BarTypeTable[0].ts}; }},
      {&bars, 3, kBarBondReduction, [] { return int64_t{BarTypeTable[0].gmb}; }},
      {&bars, 4, kBarModulus, [] { return int64_t{BarTypeTable[0].me}; }},
      {&bars, 5, kBarElongation, [] { return int64_t{BarTypeTable[0].dr}; }},
      {&bars, 6, kBarAnchorage, [] { return int64_t{BarTypeTable[0].la}; }},
      {&bars, 7, kBarHook, [] { return int64_t{BarTypeTable[0].gl}; }},
      {&bars, 8, kBarStirrupHook, [] { return int64_t{BarTypeTable[0].gs}; }},
      {&footings, 5, kSoilK, [] { return int64_t{FootingTypeTable[0].kw}; }},
      {&footings, 6, kSoilStress, [] { return int64_t{FootingTypeTable[0].td}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid->Column(c.column).Caption);
    EXPECT_EQ(c.grid->Column(c.column).Minimum, c.range.min);
    EXPECT_EQ(c.grid->Column(c.column).Maximum, c.range.max);
    EXPECT_EQ(c.grid->Column(c.column).LimitDecimals, c.range.decimals);
    Type(*c.grid, c.column, 0, "9999999");
    EXPECT_EQ(c.stored(), c.range.StoredMax());
    EXPECT_EQ(KeptValue(c.range, int64_t{9999999} * c.range.factor), c.range.StoredMax());
    Type(*c.grid, c.column, 0, "-9999999");
    EXPECT_EQ(c.stored(), c.range.StoredMin());
    // Below a grid that starts above 0 the readers leave the value to the
    // data check.
    if (c.range.min <= 0) {
      EXPECT_EQ(KeptValue(c.range, int64_t{-9999999} * c.range.factor), c.range.StoredMin());
    }
  }
  // The first strain of the parabola-rectangle law starts at 0.1 %: 0 (the
  // law divides by its square) is brought there and said with the limit as
  // the column shows it; a value within is kept to the hundredth.
  ASSERT_EQ(concretes.Column(11).Caption, "ec");
  Flux.statusText.clear();
  Type(concretes, 11, 0, "0");
  EXPECT_EQ(ConcreteClassTable[0].ec, 10);
  EXPECT_EQ(Flux.statusText, std::string("ec: valore minimo 0") + DecimalSeparator + "1");
  Type(concretes, 11, 0, "2");
  EXPECT_EQ(Flux.statusText, "ec: valore massimo 1");
  Type(concretes, 11, 0, std::string("0") + DecimalSeparator + "25");
  EXPECT_EQ(ConcreteClassTable[0].ec, 25);
  // The strengths: the grid holds a typed value to its columns, the readers
  // to what Rck derives at most.
  Type(concretes, 4, 0, "9999999");
  EXPECT_EQ(ConcreteClassTable[0].fck, kConcreteStrength.StoredMax());
  EXPECT_GT(ReadMax(kConcreteStrength), kConcreteStrength.StoredMax());
}

// The sizes of the section types and of the footing types: the grids take
// them up to the limit that the data check takes while it refuses what lies
// beyond, and refuse beyond it themselves.
TEST_F(TypeGrids, TheSectionSizesTakeOneRangeWithTheDataCheck) {
  ASSERT_TRUE(FirstFootingType());
  TgrSzt beams;
  TgrSzp columns;
  TgrPln footings;
  struct Case {
    TnsGrid* grid;
    int column;
    const char* caption;
    const FieldRange& range;
    int32_t* stored;
  };
  const Case cases[] = {{&beams, 5, "H", kBeamSectionSize, &BeamSectionTable[0].h},
                        {&columns, 4, "H", kColumnSectionSize, &ColumnSectionTable[0].h},
                        {&footings, 2, "B1", kFootingSide, &FootingTypeTable[0].b1},
                        {&footings, 3, "B2", kFootingSide, &FootingTypeTable[0].b2},
                        {&footings, 4, "Ht", kFootingHeight, &FootingTypeTable[0].ht}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const int column = c.column;
    ASSERT_EQ(c.grid->Column(column).Caption, c.caption);
    // The section grids start at 1 cm (0 stays for a section not yet sized).
    EXPECT_EQ(c.grid->Column(column).Minimum, c.grid == &footings ? c.range.min : 1);
    EXPECT_EQ(c.grid->Column(column).Maximum, c.range.max);
    ASSERT_EQ(CheckBuildingRecords(), 0);
    Type(*c.grid, column, 0, std::to_string(c.range.max));
    ASSERT_EQ(*c.stored, c.range.StoredMax());
    EXPECT_EQ(CheckBuildingRecords(), 0);
    Type(*c.grid, column, 0, std::to_string(c.range.max) + ".1");  // refused: kept
    EXPECT_EQ(*c.stored, c.range.StoredMax());
    ++*c.stored;  // as a file may bring it
    EXPECT_EQ(CheckBuildingRecords(), 1);
    --*c.stored;
    if (c.range.min > 0) {  // a footing's side: the lower limit too
      Type(*c.grid, column, 0, std::to_string(c.range.min));
      ASSERT_EQ(*c.stored, c.range.StoredMin());
      EXPECT_EQ(CheckBuildingRecords(), 0);
      --*c.stored;
      EXPECT_EQ(CheckBuildingRecords(), 1);
      ++*c.stored;
    }
  }
}

}  // namespace
