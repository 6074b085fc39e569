// The hinge capacities of designed columns: a circular column's hinge
// against the design's zone record and the chord-rotation formulas of
// DM 14/01/2008 (C8A.6) written out here, a column the gravity loads take
// beyond its section (and the shakedown's limits of one), and which
// beam-column joints the pushover checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "design/base/design_base.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/sections/slu_circle.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/results.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"
#include "nonlinear/shakedown/shake.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/frame_elements.h"
#include "tests/support/grid_building.h"

namespace {

constexpr double kMpaPerKgMm2x1000 = 0.009806805923310779;  // (kg/mm2 x 1000) to MPa

class DesignedHinges : public AnalysisTest {
 protected:
  // Beams and columns designed as the "Progetto" commands do.
  void DesignBeamsAndColumns() {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    ProjectPhase = PhaseBeams;
    Design().DesignBeams();
    Design().CheckAllBeams();
    ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    ProjectPhase = PhaseColumns;
    Design().DesignColumns();
    Design().CheckAllColumns();
    ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  }
  // The capacities of the designed building in `riks`.
  void FillCapacities(cRiks& riks) {
    ASSERT_TRUE(riks.PrepareAnalysis());
    DesignedHingeCapacities designed;
    std::string error;
    ASSERT_TRUE(designed.ComputeHingeCapacities(riks, error)) << error;
  }
  static int CapacityState() {
    return LimitStateHasStrengths(LimitStateSeismicLife) ? LimitStateSeismicLife : LimitStateUltimate;
  }
};

// One bay of 5 m each way, two storeys, columns circular of 400 mm, beams
// 300 x 500, designed. The foot and head hinges of line 1's first storey:
//   moment capacities = the resisting moments (kg mm) x 0.1 of the circle
//   with the zone's ring at the axial force of the runs' gravity state at
//   that end (permanent conditions whole, variable ones times psi2, the mean
//   of the two planes), the same for the four cases (axis 1 +, -, axis 2 +, -);
//   with the ring's n bars of total As, the zone's fcd and fyd (MPa), the
//   storey's end stirrups (legs, d, s) and cover c, D = 400:
//   Lv = max(5 L, 1.4 D); db = sqrt(4 (As/3) / ((n/3) pi)); k = fy / sqrt(fc)
//   b0 = D - 2c; alpha = (1 - s / (2 b0))^2; rho = legs pi d^2 / 4 / (b0 s)
//   M = 1 + 250 x 0.25 x 0.75 x alpha rho fy / fc          (frco 75)
//   phi_y = min(curvature at 0.00175, at bar yield)
//   phi_u = min(at bar rupture, at concrete ultimate x M)
//   c = Lv / 3 + 0.13 db k; theta_y = phi_y c + 0.0013 (1 + 0.5 D / c)  (squat: 2b > h)
//   Lpl = 0.1 Lv + 0.17 D + 0.24 db k
//   theta_u = phi_u Lpl (1 - 0.5 min(Lpl / Lv, 1)) / 1.5      (frsi 150, 2b > h)
// The curvature limits are the circle's section check at that axial force.
TEST_F(DesignedHinges, CircularColumnHingeAgainstTheZoneRecordAndTheRotationFormulas) {
  MakeGridBuilding(1, 1, 2, 5000, false);
  for (int t = 0; t < ColumnSectionTable.Capacity(); ++t) InitSectionType(ColumnSectionTable[t], "C", 400, 400, SectionCircular);
  for (int t = 0; t < BeamSectionTable.Capacity(); ++t) InitSectionType(BeamSectionTable[t], "T", 300, 500, 0);
  ProjectParameters.seismicZone = 0;
  ProjectParameters.ductilityReductionFrames = 150;
  ProjectParameters.ductilityReductionWalls = 160;
  ProjectParameters.ductilityReductionDetailing = 85;
  ProjectParameters.confinementFactor = 75;
  ASSERT_TRUE(RunElasticAnalysisAction());
  DesignBeamsAndColumns();
  cRiks riks(Telaio3d);
  ASSERT_NO_FATAL_FAILURE(FillCapacities(riks));

  const int line = 0, element = ColumnElementOf(line, 0);
  ASSERT_GE(element, 0);
  const ColumnHingeRecord& h = riks.columnHinges[static_cast<size_t>(element)];
  const ColumnElement& col = Telaio3d->columns[element];
  const int ls = CapacityState();

  cGeoPil& g = *GeoPil;
  g.columnLine = -1;
  ASSERT_TRUE(g.BuildColumnStack(line));
  ASSERT_TRUE(g.LayoutBars());
  // The zone record as the capacity step has it: the envelopes of the
  // limit state without the seismic action.
  DesignRunFlags.pushoverRunning = 1;
  g.CheckShearForLimitState(ls);
  DesignRunFlags.pushoverRunning = 0;
  const ColumnStirrupRecord* stirrups = ColumnStirrups(ColumnReinfTable[line]);
  ASSERT_NE(stirrups, nullptr);
  const ColumnStirrupRecord& st = stirrups[0];  // the first storey's end stretches
  ASSERT_GT(st.spacing, 0);
  const ColumnStoreyRecord& storey = g.storeys[0];
  ASSERT_EQ(storey.shape, SectionCircular);
  CPrgPil design;
  design.FillLevelDesignData(storey.level, ColumnBarSteel(storey.level), ColumnConcrete(storey.level),
                             ColumnStirrupSteel(storey.level));

  for (int end = 0; end < 2; ++end) {
    SCOPED_TRACE(end == 0 ? "foot" : "head");
    const ColumnStackZone& zone = g.zones[static_cast<size_t>(end)];
    ASSERT_EQ(zone.shape, kCircularSection);
    const double D = zone.faces[0].width;
    ASSERT_EQ(D, 400);
    const double n = zone.faces[0].barCount, As = zone.faces[0].steelArea, cover = zone.cover;
    ASSERT_GE(n, 6);

    // The gravity axial force at this end.
    double N = 0;
    for (int slot = 0; slot < StaticSlots(); ++slot) {
      const LoadConditionRecord& lc = LoadConditionTable[slot];
      const int kind = LoadConditionKind(lc);
      const double f = kind == LoadClassPermanent ? 1.0 : kind == 0 ? 0.0 : lc.psi_2 * 0.01;
      const ColumnResultRecord& r = ColumnResults[static_cast<size_t>(slot)][static_cast<size_t>(element)];
      N += f * (end == 0 ? r.axial[4] + static_cast<double>(r.axial[5]) : r.axial[0] + static_cast<double>(r.axial[1])) / 2;
    }
    ASSERT_GT(N, 0);
    // The section check of the zone with its ring at that force: resisting
    // moments, curvature limits and the zone's strengths.
    ColumnServiceFaces faces;
    faces.area[0] = zone.faces[0].steelArea;
    faces.count[0] = zone.faces[0].barCount;
    faces.axis[0] = zone.faces[0].axisDistance;
    faces.diameter[0] = zone.faces[0].maxDiameter;
    ColumnZoneRecord section = ColumnServiceSection(zone, ls, faces);
    section.face[0].minDiameter = zone.faces[0].minDiameter;
    for (int c = 0; c < 4; ++c) section.slot[ls].axialForce[c] = static_cast<int32_t>(std::lround(N));
    cSluCir circle;
    cSluCir::CheckZone(circle, section, ls, design.LevelDesignData(storey.level), ColumnConcrete(storey.level),
                       StoreyHoopRules(storey, nullptr));
    const double fc = section.fcd1000 * kMpaPerKgMm2x1000, fy = section.fyd1000 * kMpaPerKgMm2x1000;
    ASSERT_GT(fc, 0);
    ASSERT_GT(fy, 0);

    for (int cs = 0; cs < 4; ++cs) {
      SCOPED_TRACE(cs);
      const int axis = cs / 2, sign = cs % 2, k = 2 * axis + end;
      const double capacity = (sign == 0 ? h.posCapacity : h.negCapacity)[k];
      const double resisting = section.slot[ls].primaryResisting[cs];
      EXPECT_GT(resisting, 0);
      EXPECT_NEAR(capacity, resisting * 0.1, 1e-9 * resisting);
      // Both signs of both axes alike.
      EXPECT_EQ(capacity, h.posCapacity[end]);

      const double L = axis == 0 ? col.L1 : col.L2;
      const double Lv = std::max(5 * L, 1.4 * D);
      const double db = std::sqrt(4 * (As / 3) / ((n / 3) * M_PI));
      const double kk = fy / std::sqrt(fc);
      const double b0 = D - 2 * cover, s = st.spacing * 10.0;
      const double alpha = std::pow(std::max(1 - s / (2 * b0), 0.0), 2);
      const double rho = st.legsMain * M_PI * st.diameter * st.diameter / 4 / (b0 * s);
      const double M = 1 + 250 * 0.25 * 0.75 * alpha * rho * fy / fc;
      const double* cv = section.curvature[cs];
      const double phiY = std::min(cv[0], cv[1]);
      const double phiU = std::min(cv[3], cv[2] * M);
      ASSERT_GT(phiY, 0);
      ASSERT_GT(phiU, 0);
      const double c = Lv / 3 + 0.13 * db * kk;
      const double thetaY = phiY * c + 0.0013 * (1 + 0.5 * D / c);
      const double Lpl = 0.1 * Lv + 0.17 * D + 0.24 * db * kk;
      const double thetaU = phiU * Lpl * (1 - 0.5 * std::min(Lpl / Lv, 1.0)) / 1.5;
      EXPECT_NEAR((sign == 0 ? h.posYield : h.negYield)[k], thetaY, 1e-9 * thetaY);
      EXPECT_NEAR((sign == 0 ? h.posUltimate : h.negUltimate)[k], thetaU, 1e-9 * thetaU);
    }
  }
  // The concrete term of the axial capacity is the circle's area.
  EXPECT_NEAR(h.axialCapacity,
              M_PI * 400 * 400 / 4 * design.LevelDesignData(storey.level).concreteCompression[ls] * 0.001 * col.L,
              1e-9 * h.axialCapacity);
}

// A column the gravity loads take beyond its section's axial capacity (the
// runs' gravity state of line 1's first storey raised to 1,000,000 kg at
// both ends, several times what 300 x 300 mm of concrete and its bars
// carry): its hinges resist no moment (they had the moment of the section
// search's last state, any value), the storey above keeps its own, and the
// pushover says which column and level, in its own list, whatever its runs
// then do.
TEST_F(DesignedHinges, ColumnBeyondItsCapacityUnderGravityHasNoCapacityAndIsNamed) {
  MakeGridBuilding(1, 1, 2, 5000, false);
  SetEveryColumnSection(300, 300);
  ProjectParameters.seismicZone = 0;
  ASSERT_TRUE(RunElasticAnalysisAction());
  DesignBeamsAndColumns();
  const int line = 0, element = ColumnElementOf(line, 0), above = ColumnElementOf(line, 1);
  ASSERT_GE(element, 0);
  ASSERT_GE(above, 0);
  bool permanent = false;
  for (int slot = 0; slot < StaticSlots(); ++slot) {
    const bool whole = LoadConditionKind(LoadConditionTable[slot]) == LoadClassPermanent && !permanent;
    permanent = permanent || whole;
    ColumnResultRecord& r = ColumnResults[static_cast<size_t>(slot)][static_cast<size_t>(element)];
    for (const int k : {0, 1, 4, 5}) r.axial[k] = whole ? 1000000 : 0;
  }
  ASSERT_TRUE(permanent);
  cRiks riks(Telaio3d);
  ASSERT_NO_FATAL_FAILURE(FillCapacities(riks));
  const ColumnHingeRecord& h = riks.columnHinges[static_cast<size_t>(element)];
  const ColumnHingeRecord& next = riks.columnHinges[static_cast<size_t>(above)];
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(h.posCapacity[k], 0);
    EXPECT_EQ(h.negCapacity[k], 0);
    EXPECT_GT(next.posCapacity[k], 0);
    EXPECT_GT(next.negCapacity[k], 0);
    EXPECT_TRUE(std::isfinite(h.posUltimate[k]) && std::isfinite(h.posYield[k]));
  }
  cGeoPil& g = *GeoPil;
  g.columnLine = -1;
  ASSERT_TRUE(g.BuildColumnStack(line));
  const std::string said = FormatResStringII(29786, line + 1, g.storeys[0].level);
  ASSERT_EQ(riks.capacityNotes.size(), 1u);
  EXPECT_EQ(riks.capacityNotes[0].text, said);
  EXPECT_EQ(riks.capacityNotes[0].columnLine, line + 1);
  EXPECT_EQ(riks.capacityNotes[0].level, g.storeys[0].level);

  MessageList.ClearAll();
  ProjectParameters.pushoverDirections = 2;
  ProjectParameters.pushoverDistribution = 0;
  ProjectParameters.pushoverEccentricityOn = 0;
  PushoverOutcome outcome;
  RunPushover(nullptr, &outcome, 1);
  int listed = 0;
  for (int i = 0; i < MessageList.count[PhasePushover]; ++i) {
    const tMessage& m = MessageList.items[PhasePushover][i];
    if (m.text != said) continue;
    ++listed;
    EXPECT_EQ(m.kind, MessageObjectColumn);
    EXPECT_EQ(m.number, line + 1);
    EXPECT_EQ(m.level, g.storeys[0].level);
  }
  EXPECT_EQ(listed, 1) << outcome.message;
}

// The shakedown's limits of the same column beyond its capacity at the
// ultimate limit state: no resisting moment to adapt to, so no shakedown,
// with the column and level named (its limits were the moments of the
// section search's last state, or, once they were 0, the column was left
// out of the factors without a word).
TEST_F(DesignedHinges, ShakedownRefusesAColumnBeyondItsCapacity) {
  MakeGridBuilding(1, 1, 2, 5000, false);
  SetEveryColumnSection(300, 300);
  ProjectParameters.seismicZone = 0;
  ASSERT_TRUE(RunElasticAnalysisAction());
  DesignBeamsAndColumns();
  auto limits = [](std::string& error) {
    cShake shake(nullptr);
    shake.columnCount = Dimensions.nct;
    shake.columns.assign(static_cast<size_t>(Dimensions.nct), ShakeColumnRecord{});
    shake.beamCount = Dimensions.nbt;
    shake.beams.assign(static_cast<size_t>(Dimensions.nbt), ShakeBeamRecord{});
    return DesignedShakedownLimits().LoadShakedownLimits(shake, LimitStateUltimate, error);
  };
  std::string error;
  ASSERT_TRUE(limits(error)) << error;
  const int line = 0, element = ColumnElementOf(line, 0);
  ASSERT_GE(element, 0);
  for (int slot = 0; slot < StaticSlots(); ++slot) {
    ColumnResultRecord& r = ColumnResults[static_cast<size_t>(slot)][static_cast<size_t>(element)];
    for (const int k : {0, 1, 2, 3, 4, 5}) r.axial[k] = 1000000;
  }
  EXPECT_FALSE(limits(error));
  cGeoPil& g = *GeoPil;
  g.columnLine = -1;
  ASSERT_TRUE(g.BuildColumnStack(line));
  EXPECT_EQ(error, FormatResStringII(29753, line + 1, g.storeys[0].level));
}

// Which joints the pushover checks, on a designed 2 x 2 bay grid of two
// storeys (column lines 1 to 9 row by row, line 5 in the middle), columns
// 300 x 300, beams 300 x 500 (wide and deep enough to confine a joint), line
// 2 a wall 300 x 2400 (longer than 4 x 300 and than 2 m). A joint is left
// out of the checks (its strengths a thousand times larger) at the foot of
// a stack, at the head of a wall storey and where beams frame into it on
// all four sides; a column is exempt when it is a wall or both its joints
// are so framed.
TEST_F(DesignedHinges, JointExemptionsByStoreyAndFraming) {
  MakeGridBuilding(2, 2, 2, 5000, false);
  SetEveryColumnSection(300, 300);
  for (int t = 0; t < BeamSectionTable.Capacity(); ++t) InitSectionType(BeamSectionTable[t], "T", 300, 500, 0);
  const int used = LevelColumnTable.At(1, 0).sezione;
  const int wallType = used == Dimensions.nzp ? used - 1 : used + 1;  // 1-based, another type
  ASSERT_GE(wallType, 1);
  ASSERT_LE(wallType, Dimensions.nzp);
  InitSectionType(ColumnSectionTable[wallType - 1], "W", 300, 2400, 0);
  for (int l = 1; l < Dimensions.nl; ++l) LevelColumnTable.At(l, 1).sezione = static_cast<int16_t>(wallType);
  ProjectParameters.seismicZone = 0;
  ASSERT_TRUE(RunElasticAnalysisAction());
  DesignBeamsAndColumns();
  cRiks riks(Telaio3d);
  ASSERT_NO_FATAL_FAILURE(FillCapacities(riks));
  const int ls = CapacityState();

  struct Case {
    int line;  // 0-based
    int storey;
    bool exempt, lowerLeftOut, upperLeftOut;
    const char* what;
  };
  const Case cases[] = {
      {4, 0, true, true, true, "middle, first storey: the foot, four beams at the head"},
      {4, 1, true, true, true, "middle, second storey: four beams at both joints"},
      {0, 0, false, true, false, "corner, first storey: the foot, two beams at the head"},
      {0, 1, false, false, false, "corner, second storey: two beams at both joints"},
      {3, 1, false, false, false, "edge, second storey: three beams at both joints"},
      {5, 0, false, true, false, "edge, first storey: the foot, three beams at the head"},
      {1, 0, true, true, true, "wall, first storey"},
      {1, 1, true, true, true, "wall, second storey"},
  };
  cGeoPil& g = *GeoPil;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int element = ColumnElementOf(c.line, c.storey);
    ASSERT_GE(element, 0);
    const ColumnHingeRecord& h = riks.columnHinges[static_cast<size_t>(element)];
    g.columnLine = -1;
    ASSERT_TRUE(g.BuildColumnStack(c.line));
    ASSERT_TRUE(g.LayoutBars());
    DesignRunFlags.pushoverRunning = 1;
    g.CheckShearForLimitState(ls);
    DesignRunFlags.pushoverRunning = 0;
    ASSERT_EQ(g.storeys[static_cast<size_t>(c.storey)].isWall != 0, c.line == 1);
    EXPECT_EQ(h.jointExempt, c.exempt);
    // The gravity shear terms: the shear of the quasi-permanent combination
    // (permanent conditions whole, variable ones times psi2) at the head of
    // the element times the length of its axis.
    const ColumnElement& col = Telaio3d->columns[element];
    double shear[2] = {0, 0};
    for (int slot = 0; slot < StaticSlots(); ++slot) {
      const LoadConditionRecord& lc = LoadConditionTable[slot];
      const int kind = LoadConditionKind(lc);
      const double f = kind == LoadClassPermanent ? 1.0 : kind == 0 ? 0.0 : lc.psi_2 * 0.01;
      const ColumnResultRecord& r = ColumnResults[static_cast<size_t>(slot)][static_cast<size_t>(element)];
      shear[0] += f * r.shear[0];
      shear[1] += f * r.shear[1];
    }
    // The results hold whole kg and kg cm: the shear is known to 0.5 kg.
    EXPECT_GT(std::fabs(shear[0]) + std::fabs(shear[1]), 0);
    EXPECT_NEAR(std::fabs(h.gravityShear[0]), std::fabs(shear[0]) * col.L1, 0.6 * col.L1 + 2);
    EXPECT_NEAR(std::fabs(h.gravityShear[1]), std::fabs(shear[1]) * col.L2, 0.6 * col.L2 + 2);
    const bool leftOut[2] = {c.lowerLeftOut, c.upperLeftOut};
    for (int joint = 0; joint < 2; ++joint) {
      SCOPED_TRACE(joint == 0 ? "lower joint" : "upper joint");
      const ColumnJointStrength j = g.JointStrength(c.storey + joint);
      ASSERT_GT(j.compressionLimit, 0);
      ASSERT_GT(j.tensionLimit, 0);
      const double scale = leftOut[joint] ? 1000 : 1;
      EXPECT_NEAR(h.jointCompression[joint], j.compressionLimit / 0.9 * scale, 1e-9 * h.jointCompression[joint]);
      EXPECT_NEAR(h.jointTension[joint], j.tensionLimit / 0.9 * scale, 1e-9 * h.jointTension[joint]);
      // The two area candidates (the core, the homogenised column) and the
      // stirrup forces of frames A and B deducted from the joint shears.
      EXPECT_EQ(h.jointArea[joint], j.jointArea);
      EXPECT_EQ(h.jointArea[2 + joint], j.homogenisedArea);
      EXPECT_EQ(h.jointDeduction[2 * joint], j.stirrupForce[0]);
      EXPECT_EQ(h.jointDeduction[2 * joint + 1], j.stirrupForce[1]);
    }
  }
}


// The capacity step on one thread and on four: every hinge record, every
// message with its list, the phase and the current line and stack after it
// are the same. The building mixes columns and a wall, slabs and beams, so
// that lines and stacks differ in work and finish out of order.
TEST_F(DesignedHinges, OneThreadAndManyGiveTheSameRecordsMessagesAndCurrentMembers) {
  MakeGridBuilding(3, 2, 3, 5000, true);
  SetEveryColumnSection(300, 300);
  const int used = LevelColumnTable.At(1, 0).sezione;
  const int wallType = used == Dimensions.nzp ? used - 1 : used + 1;
  ASSERT_GE(wallType, 1);
  InitSectionType(ColumnSectionTable[wallType - 1], "W", 300, 2400, 0);
  for (int l = 1; l < Dimensions.nl; ++l) LevelColumnTable.At(l, 1).sezione = static_cast<int16_t>(wallType);
  // Two spans of a web too thin to design (the lines name them when they
  // are built): one in the first line the step takes, one further on.
  const int beamType = LevelSpanTable.At(1, 0).sezione;
  const int thinType = beamType == Dimensions.nzt ? beamType - 1 : beamType + 1;
  ASSERT_GE(thinType, 1);
  InitSectionType(BeamSectionTable[thinType - 1], "S", 40, 500, 0);
  LevelSpanTable.At(Dimensions.nl - 1, 0).sezione = static_cast<int16_t>(thinType);
  LevelSpanTable.At(1, Dimensions.nb - 1).sezione = static_cast<int16_t>(thinType);
  ProjectParameters.seismicZone = 0;
  ASSERT_TRUE(RunElasticAnalysisAction());
  DesignBeamsAndColumns();

  struct Outcome {
    std::vector<BeamHingeRecord> beams;
    std::vector<ColumnHingeRecord> columns;
    std::vector<std::string> messages;  // list, object and text of each
    int phase = -1;
    int stack = -1, frame = -1, level = -1;
  };
  auto run = [&](int threads) {
    Outcome o;
    MessageList.ClearAll();
    ProjectPhase = PhaseElastic;
    // The program's line and stack hold other members beforehand.
    GeoPil->columnLine = -1;
    GeoPil->BuildColumnStack(0);
    BeamLineGeometry->BuildBeamLine(1, 1);
    cRiks riks(Telaio3d);
    EXPECT_TRUE(riks.PrepareAnalysis());
    DesignedHingeCapacities designed(threads);
    std::string error;
    EXPECT_TRUE(designed.ComputeHingeCapacities(riks, error)) << error;
    o.beams = riks.beamHinges;
    o.columns = riks.columnHinges;
    for (int c = 0; c < kMessageCategories; ++c)
      for (int i = 0; i < MessageList.count[c]; ++i) {
        const tMessage& m = MessageList.items[c][i];
        o.messages.push_back(std::to_string(c) + " " + std::to_string(m.kind) + " " + std::to_string(m.number) + " " +
                             std::to_string(m.level) + " " + m.text);
      }
    o.phase = ProjectPhase;
    o.stack = GeoPil->columnLine;
    o.frame = BeamLineGeometry->frame;
    o.level = BeamLineGeometry->level;
    return o;
  };
  const Outcome one = run(1), many = run(4);
  ASSERT_EQ(one.beams.size(), many.beams.size());
  ASSERT_EQ(one.columns.size(), many.columns.size());
  int filled = 0;
  for (size_t i = 0; i < one.beams.size(); ++i) {
    SCOPED_TRACE("beam " + std::to_string(i));
    EXPECT_EQ(std::memcmp(&one.beams[i], &many.beams[i], sizeof(BeamHingeRecord)), 0);
    if (one.beams[i].posCapacity[0] < 1e19) ++filled;
  }
  for (size_t i = 0; i < one.columns.size(); ++i) {
    SCOPED_TRACE("column " + std::to_string(i));
    // Every field but the trailing flag is a double: compared bit for bit.
    EXPECT_EQ(std::memcmp(&one.columns[i], &many.columns[i], offsetof(ColumnHingeRecord, jointExempt)), 0);
    EXPECT_EQ(one.columns[i].jointExempt, many.columns[i].jointExempt);
    if (one.columns[i].posCapacity[0] < 1e19) ++filled;
  }
  EXPECT_GT(filled, static_cast<int>(one.beams.size() + one.columns.size()) / 2);
  EXPECT_EQ(one.messages, many.messages);
  EXPECT_EQ(one.phase, many.phase);
  EXPECT_EQ(one.phase, PhaseElastic);
  EXPECT_EQ(one.stack, many.stack);
  EXPECT_EQ(one.stack, Dimensions.nc - 1);
  EXPECT_EQ(one.frame, many.frame);
  EXPECT_EQ(one.level, many.level);
  EXPECT_EQ(one.level, 1);
  // The first line's span is named before any check sets the beams' phase:
  // in the list of the phase the step found.
  ASSERT_EQ(one.messages.size(), 2u);
  EXPECT_EQ(one.messages[0].substr(0, 2), std::to_string(PhaseElastic) + " ");
  EXPECT_EQ(one.messages[1].substr(0, 2), std::to_string(PhaseBeams) + " ");
}

}  // namespace
