// The column design drivers: every column stack of the building, or the
// current one from the column view with the working rules; the end symmetry,
// the capacity design of the stacks and the wall dowels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "design/base/combinations.h"
#include "design/base/design_run.h"
#include "design/base/member_workers.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_design.h"
#include "model/reinforcement/column_bar_table.h"
#include "design/columns/column_check_support.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_stack_steps.h"
#include "design/seismic_minimums.h"
#include "model/fields.h"
#include "platform/numbers.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/combination_factors.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/reinforcement/stored_bar_limits.h"
#include "platform/parallel.h"

std::vector<std::vector<ColumnZoneRequirement>> ColumnDesignRequirements;

namespace {

bool SeismicDesign() { return ProjectParameters.seismicLimitStates != 0; }

int32_t Trunc(double x) { return TruncateToInt(x); }

}  // namespace

double WallDowelArea(double excess, double fcd, double fyd) {
  if (excess <= 0 || fcd <= 0 || fyd <= 0) return 0;
  return std::max(excess / (0.25 * fyd), excess / (1.3 * std::sqrt(fcd * fyd)));
}

void EnforceEndSymmetry(int zone) {
  cGeoPil* g = GeoPil;
  if (!g || zone < 0 || zone >= g->zoneCount) return;
  const int other = column_stack::IsHeadZone(zone) ? zone - 1 : zone + 1;
  if (other < 0 || other >= g->zoneCount) return;
  const double s = ProjectParameters.columnSymmetryHeadFoot * 0.01;
  const ColumnStackZone& z = g->zones[static_cast<size_t>(zone)];
  ColumnStackZone& o = g->zones[static_cast<size_t>(other)];
  for (int f = 0; f < 4; ++f) o.faces[f].steelArea = std::max(o.faces[f].steelArea, Trunc(s * z.faces[f].steelArea));
}

void DistributeJointMoments(int storey, const int32_t sums[4], double g) {
  cGeoPil* p = GeoPil;
  if (!p || storey < 0 || 2 * storey + 2 >= p->zoneCount) return;
  ColumnZoneState& head = p->zones[static_cast<size_t>(2 * storey + 1)].states[LimitStateCapacityDesign];
  ColumnZoneState& up = p->zones[static_cast<size_t>(2 * storey + 2)].states[LimitStateCapacityDesign];
  static const int kPair[4] = {1, 0, 3, 2};
  for (int i = 0; i < 4; ++i) {
    // The sway of sum i bends the head below the joint in case i and the
    // foot above it the other way, in the paired case: in both frames, as
    // the analysis bends a frame pushed sideways.
    const int ip = kPair[i];
    const ColumnFaceBlock& fb = p->zones[static_cast<size_t>(2 * storey + 1)].faces[i];
    const ColumnFaceBlock& fa = p->zones[static_cast<size_t>(2 * storey + 2)].faces[i];
    const double k1 = static_cast<double>(fb.width) * fb.depth * fb.depth;
    const double k2 = static_cast<double>(fa.width) * fa.depth * fa.depth;
    if (k1 + k2 <= 0) continue;
    double m1 = sums[i] * g * k1 / (k1 + k2), m2 = sums[i] * g * k2 / (k1 + k2);
    // What one column already carries of the sway is left to the other.
    const double e1 = head.moment[i] - m1, e2 = up.moment[ip] - m2;
    if (e1 > 0) m2 -= e1;
    if (e2 > 0) m1 -= e2;
    // Each case keeps its own axial force and the larger of its own moment
    // and its sway's share, never a moment written for another case: so
    // the result does not depend on the order of the cases, nor on which
    // way a beam's span was entered (that only exchanges the two sums of
    // a frame).
    head.moment[i] = std::max(head.moment[i], Trunc(m1));
    up.moment[ip] = std::max(up.moment[ip], Trunc(m2));
  }
}

namespace {

// The capacity-design resisting moments of one beam end at a joint: the
// span's two column lines, whether the span starts at the joint, and the
// two moments (hogging, sagging) truncated as the sums take them.
struct JointBeamEnd {
  int startLine;
  int endLine;
  bool starts;
  double R1;
  double R2;
};

// The beam ends of one level, per column line in the order of the frames
// and their spans.
struct JointLevelEnds {
  bool built = false;
  bool levelData = false;
  std::vector<std::vector<JointBeamEnd>> perLine;
  // Made before the stacks were designed side by side: what the making
  // filed, filed again by each stack that asks (where the one-thread run
  // made the level), and whether it built a beam line.
  bool beforehand = false;
  bool linesBuilt = false;
  MessageCapture messages;
  CheckSummaryCapture summary;
};

struct JointMomentSumsCache {
  std::vector<JointLevelEnds> levels;
};

JointMomentSumsCache JointCache;

// Calls `end` for each beam end that frames into `columnLine` at
// `jointLevel`, frame by frame and span by span: the lines are built here.
// False when the beam design has no level data.
template <class F>
bool VisitBeamEnds(int columnLine, int jointLevel, int lines, F end, bool* built = nullptr) {
  cGeoTrv* line = BeamLineGeometry;
  CPrgTrv t;
  if (!t.HasLevelData()) return false;
  for (int f = 0; f < Dimensions.nt; ++f) {
    if (!line->BuildBeamLine(f, jointLevel)) continue;
    if (built) *built = true;
    line->LoadZoneReinforcement();
    t.ZoneResistingMoments(LimitStateCapacityDesign);
    for (int s = 0; s < line->spanCount; ++s) {
      const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
      const bool starts = span.startColumnLine == columnLine, ends = span.endColumnLine == columnLine;
      if (columnLine >= 0 && !starts && !ends) continue;
      if (span.startColumnLine < 0 || span.endColumnLine < 0 || span.startColumnLine >= lines ||
          span.endColumnLine >= lines)
        continue;
      // Every end of the span (columnLine < 0) or the one at columnLine.
      for (int k = 0; k < 2; ++k) {
        const bool atStart = k == 0;
        if (columnLine >= 0 ? (atStart != starts) : (!atStart && span.endColumnLine == span.startColumnLine))
          continue;
        const BeamZoneRecord& zone = line->zones[static_cast<size_t>(3 * s + (atStart ? 0 : 2))];
        end(JointBeamEnd{span.startColumnLine, span.endColumnLine, atStart,
                         std::trunc(zone.slot[LimitStateCapacityDesign].resistingMoment[0]),
                         std::trunc(zone.slot[LimitStateCapacityDesign].resistingMoment[1])});
        if (columnLine >= 0) break;
      }
    }
  }
  return true;
}

// The levels a stack designed on a worker asked for, in their order (null
// on a thread that designs no such stack).
thread_local std::vector<int>* LevelsAsked = nullptr;

void MakeLevelEnds(JointLevelEnds& level, int jointLevel, int lines) {
  level.built = true;
  level.perLine.assign(static_cast<size_t>(lines), {});
  level.levelData = VisitBeamEnds(
      -1, jointLevel, lines,
      [&level](const JointBeamEnd& e) {
        level.perLine[static_cast<size_t>(e.starts ? e.startLine : e.endLine)].push_back(e);
      },
      &level.linesBuilt);
}

// The kept beam ends of the level, built on first use.
const JointLevelEnds& LevelEnds(int jointLevel, int lines) {
  if (LevelsAsked && jointLevel >= static_cast<int>(JointCache.levels.size())) {
    // Not made beforehand (no such level): made here, kept by no one.
    thread_local JointLevelEnds outside;
    outside = JointLevelEnds();
    MakeLevelEnds(outside, jointLevel, lines);
    return outside;
  }
  if (jointLevel >= static_cast<int>(JointCache.levels.size()))
    JointCache.levels.resize(static_cast<size_t>(jointLevel) + 1);
  JointLevelEnds& level = JointCache.levels[static_cast<size_t>(jointLevel)];
  if (!level.built) {
    MakeLevelEnds(level, jointLevel, lines);
  } else if (level.beforehand) {
    // Its messages where the one-thread run files them: a message filed
    // again is not stored twice.
    for (const CapturedMessage& m : level.messages.messages)
      AddCheckMessage(m.message.text, m.message.kind, m.message.number, m.message.level);
    if (LevelsAsked) LevelsAsked->push_back(jointLevel);
  }
  return level;
}

// Every level's beam ends made before the stacks are designed side by
// side, the levels on the machine's cores, each in a beam line of its own
// (nothing while the values of the beams' bars are not kept).
void PrepareLevelEnds(int threads) {
  if (!DesignRunKept() || !BeamLineGeometry) return;
  // Only the capacity design of the columns asks for them.
  if (!SeismicDesign() || !(ProjectParameters.capacityDesignRules & CapacityColumnBeamRatio)) return;
  const int levels = std::max<int>(Dimensions.nl, 0);
  const int lines = std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()));
  if (static_cast<int>(JointCache.levels.size()) < levels) JointCache.levels.resize(static_cast<size_t>(levels));
  const int supports = BeamLineGeometry->spanCapacity + 1;
  std::vector<int> todo;
  for (int l = 0; l < levels; ++l)
    if (!JointCache.levels[static_cast<size_t>(l)].built) todo.push_back(l);
  ParallelFor(
      static_cast<int>(todo.size()),
      [&](int i) {
        const int l = todo[static_cast<size_t>(i)];
        JointLevelEnds& level = JointCache.levels[static_cast<size_t>(l)];
        cGeoTrv own(supports);
        cGeoTrv* before = BeamLineGeometry;
        BeamLineGeometry = &own;
        {
          MessageCaptureScope messages(level.messages);
          CheckSummaryCaptureScope summary(level.summary);
          MakeLevelEnds(level, l, lines);
        }
        BeamLineGeometry = before;
        level.beforehand = true;
      },
      threads);
}

// The summary entries of the levels made beforehand, filed once each, where
// the first stack that asks for the level would have made it.
void FileLevelsAsked(const std::vector<int>& asked, std::vector<bool>& filed) {
  for (const int l : asked) {
    if (l < 0 || l >= static_cast<int>(JointCache.levels.size())) continue;
    if (static_cast<int>(filed.size()) <= l) filed.resize(static_cast<size_t>(l) + 1, false);
    if (filed[static_cast<size_t>(l)]) continue;
    filed[static_cast<size_t>(l)] = true;
    const JointLevelEnds& level = JointCache.levels[static_cast<size_t>(l)];
    ReplayCheckSummaryCapture(level.summary);
    if (level.linesBuilt) Flux.beamBar = 1;
  }
}

}  // namespace

void PrepareJointMomentSums(int threads) { PrepareLevelEnds(threads); }

JointLevelsAsked::JointLevelsAsked(std::vector<int>& asked) : previous_(LevelsAsked) { LevelsAsked = &asked; }

JointLevelsAsked::~JointLevelsAsked() { LevelsAsked = previous_; }

void FileJointLevelsAsked(const std::vector<int>& asked, std::vector<bool>& filed) { FileLevelsAsked(asked, filed); }

void design_run::DropJointMomentSums() { JointCache.levels = {}; }

void JointBeamMomentSums(int columnLine, int jointLevel, int32_t sums[4]) {
  sums[0] = sums[1] = sums[2] = sums[3] = 0;
  const int lines = std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()));
  if (!BeamLineGeometry || columnLine < 0 || columnLine >= lines || jointLevel < 0) return;
  const ColumnLineRecord& cl = ColumnLineTable[columnLine];
  const double a = cl.alfa * 0.1 * kPi / 180, ca = std::cos(a), sa = std::sin(a);
  auto add = [&](const JointBeamEnd& e) {
    const ColumnLineRecord& i = ColumnLineTable[e.startLine];
    const ColumnLineRecord& j = ColumnLineTable[e.endLine];
    double dx = static_cast<double>(j.xf) - i.xf, dy = static_cast<double>(j.yf) - i.yf;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return;
    const double sign = e.starts ? 1.0 : -1.0;
    dx *= sign / len;
    dy *= sign / len;
    const double cA = dx * ca + dy * sa, cB = -dx * sa + dy * ca;
    auto sum = [](int32_t& total, double v) { total = Trunc(total + v); };
    sum(sums[0], cA >= 0 ? cA * e.R1 : std::fabs(cA * e.R2));
    sum(sums[1], cA >= 0 ? cA * e.R2 : std::fabs(cA * e.R1));
    sum(sums[2], cB >= 0 ? cB * e.R1 : std::fabs(cB * e.R2));
    sum(sums[3], cB >= 0 ? cB * e.R2 : std::fabs(cB * e.R1));
  };
  if (!DesignRunKept()) {
    VisitBeamEnds(columnLine, jointLevel, lines, add);
    return;
  }
  const JointLevelEnds& level = LevelEnds(jointLevel, lines);
  if (!level.levelData) return;
  for (const JointBeamEnd& e : level.perLine[static_cast<size_t>(columnLine)]) add(e);
}

void ColumnCapacityDesign() {
  cGeoPil* p = GeoPil;
  if (!p) return;
  const ProjectParametersRecord& pp = ProjectParameters;
  const int L7 = LimitStateCapacityDesign;
  if (pp.capacityDesignRules & CapacityColumnBeamRatio) {
    const double g = pp.gammaColumnMoment * 0.01;
    const ColumnLineRecord& cl = ColumnLineTable[p->columnLine];
    for (int s = 0; s < p->storeyCount; ++s) {
      const ColumnStoreyRecord& st = p->storeys[static_cast<size_t>(s)];
      const int span = st.column ? std::max<int>(st.column->memberStoreys, 1) : 1;
      const int joint = st.bottomLevel + span;
      if (joint >= cl.topLevel || st.next < 0 || st.isWall || p->IsNextToWallPanel(s)) continue;
      int32_t sums[4];
      JointBeamMomentSums(p->columnLine, joint, sums);
      DistributeJointMoments(s, sums, g);
    }
    for (int s = 0; s < p->storeyCount; ++s) {
      const ColumnStoreyRecord& st = p->storeys[static_cast<size_t>(s)];
      if (st.bottomLevel != cl.lf) continue;
      ColumnZoneState& foot = p->zones[static_cast<size_t>(2 * s)].states[L7];
      const ColumnZoneState& head = p->zones[static_cast<size_t>(2 * s + 1)].states[L7];
      for (int c = 3; c >= 0; --c) {
        foot.moment[c] = foot.moment[c] < 1 ? std::min(head.moment[c], foot.moment[c])
                                            : std::max(head.moment[c], foot.moment[c]);
        foot.otherMoment[c] = 0;
      }
    }
    for (int z = 0; z < p->zoneCount; ++z) {
      ColumnZoneState& st = p->zones[static_cast<size_t>(z)].states[L7];
      for (int c = 0; c < 4; ++c) {
        st.otherMoment[c] = 0;
        st.designMoment[c] = st.moment[c];
      }
    }
  }
  if (pp.capacityDesignRules & CapacityWallAxial) {
    const double g5 = pp.gammaWallAxial * 0.01;
    const int n = Dimensions.nlod;
    if (n < 0 || n > kMaxCombinedConditions || n >= kResultSlots || LoadConditionTable.Capacity() < n) return;
    for (int z = 0; z < p->zoneCount; ++z) {
      const ColumnStackZone& zone = p->zones[static_cast<size_t>(z)];
      const ColumnStoreyRecord& st = p->storeys[static_cast<size_t>(zone.storey)];
      if (!st.isWall || !st.column) continue;
      const int element = st.column->columnNumber;
      bool have = element >= 0;
      for (int s = 0; s < n && have; ++s)
        have = element < static_cast<int>(ColumnResults[s].size());
      if (!have) continue;
      for (int d = 0; d < 2; ++d) {
        const int e = column_stack::IsHeadZone(z) ? d : 4 + d;  // the axial forces go with the moments
        double x[kMaxCombinedConditions + 1], f[kMaxCombinedConditions + 1];
        for (int s = 0; s < n; ++s) x[s] = ColumnResults[s][static_cast<size_t>(element)].axial[e];
        x[n] = 0;
        const double dN = CombineMax(LimitStateTable[L7], n > 0 ? &LoadConditionTable[0] : nullptr, n, x, f) * g5;
        ColumnZoneState& s7 = p->zones[static_cast<size_t>(z)].states[L7];
        int32_t& a = s7.axialForce[2 * d];
        int32_t& b = s7.axialForce[2 * d + 1];
        if (a >= b) {
          a = Trunc(a + dN);
          b = Trunc(b - dN);
        } else {
          a = Trunc(a - dN);
          b = Trunc(b + dN);
        }
      }
    }
  }
}

void WallShearRatios(const ColumnZoneState& s7, double w, double q, int ductilityClass, double r[2]) {
  r[0] = r[1] = 1.0;
  if (ductilityClass == 0)
    for (int d = 0; d < 2; ++d) {
      double best = 0;
      for (int j = 2 * d; j < 2 * d + 2; ++j) {
        const double P = std::abs(static_cast<double>(s7.moment[j]));
        best = std::max(best, P == 0 ? 1.0 : s7.resistingMoment[j] * w / P);
      }
      r[d] = best;
    }
  for (int d = 0; d < 2; ++d) r[d] = std::min(std::max(r[d], 1.5), q);
}

void ColumnShearCapacityDesign() {
  cGeoPil* p = GeoPil;
  if (!p) return;
  const ProjectParametersRecord& pp = ProjectParameters;
  const int rules = pp.capacityDesignRules;
  if (!(rules & (CapacityColumnShear | CapacityWallShear))) return;
  const double q = pp.spectrumFactors[2 * SeismicSLV] * 0.01;
  const int L7 = LimitStateCapacityDesign;
  for (int s = 0; s < p->storeyCount; ++s) {
    ColumnStackZone& foot = p->zones[static_cast<size_t>(2 * s)];
    ColumnStackZone& head = p->zones[static_cast<size_t>(2 * s + 1)];
    if (foot.flags & ZoneSkipped) continue;
    const ColumnStoreyRecord& st = p->storeys[static_cast<size_t>(s)];
    ColumnZoneState& f7 = foot.states[L7];
    ColumnZoneState& h7 = head.states[L7];
    if (st.isWall && (rules & CapacityWallShear)) {
      double r[2];
      WallShearRatios(f7, pp.gammaWallShear * 0.01, q, pp.ductilityClass, r);
      for (int d = 0; d < 2; ++d) {
        f7.shear[d] = Trunc(f7.shear[d] * r[d]);
        h7.shear[d] = Trunc(h7.shear[d] * r[d]);
      }
    } else if ((rules & CapacityColumnShear) && !p->IsNextToWallPanel(s)) {
      const double gv = pp.gammaColumnShear * 0.01;
      const double LA = std::max(3.5 * st.h, static_cast<double>(st.clearHeight[0]));
      const double LB = std::max(3.5 * st.b, static_cast<double>(st.clearHeight[1]));
      const double MA = Trunc(std::max(f7.resistingMoment[1] + h7.resistingMoment[0], f7.resistingMoment[0] + h7.resistingMoment[1]));
      const double MB = Trunc(std::max(f7.resistingMoment[3] + h7.resistingMoment[2], f7.resistingMoment[2] + h7.resistingMoment[3]));
      const int32_t vA = LA > 0 ? Trunc(MA * gv / LA) : 0, vB = LB > 0 ? Trunc(MB * gv / LB) : 0;
      f7.shear[0] = h7.shear[0] = vA;
      f7.shear[1] = h7.shear[1] = vB;
    }
  }
}

namespace {

// The face requirements of the current stack, before the bars go in.
std::vector<ColumnZoneRequirement> ZoneRequirements(const cGeoPil& g, int n) {
  std::vector<ColumnZoneRequirement> zones(static_cast<size_t>(std::max<int>(g.zoneCount, 0)));
  for (int z = 0; z < g.zoneCount; ++z)
    for (int f = 0; f < 4; ++f)
      zones[static_cast<size_t>(z)].face[f] = std::max(g.zones[static_cast<size_t>(z)].faces[f].steelArea, 0) / n;
  return zones;
}

void KeepRequirements(int columnLine, std::vector<ColumnZoneRequirement> zones) {
  auto& lines = ColumnDesignRequirements;
  if (static_cast<int>(lines.size()) <= columnLine) lines.resize(static_cast<size_t>(columnLine) + 1);
  lines[static_cast<size_t>(columnLine)] = std::move(zones);
}

std::unique_ptr<Sezione> SectionFor(const ColumnStackZone& z, const ColumnLevelDesign& d) {
  if (z.shape == kCircularSection) return std::make_unique<SezCircolare>(z.faces[0].width, d.axisDistance[0]);
  return std::make_unique<SezRettangolare>();
}

}  // namespace

void AddWallDowels(CPrgPil& t, int z) {
  cGeoPil& g = *GeoPil;
  ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
  const ColumnStoreyRecord& st = g.storeys[static_cast<size_t>(zone.storey)];
  const int n = t.homogenisation;
  // The dowels carry what the wall's steel and friction leave of the
  // sliding shear, the larger excess of the two frame-A cases.
  int64_t real = 0;
  for (const ColumnFaceBlock& f : zone.faces) real += std::max(f.steelArea, 0) / n;
  g.WallSlidingResistance(z, SaturateToInt(real));
  double excess = 0;
  for (int j = 0; j < 2; ++j) excess = std::max(excess, std::fabs(zone.slidingDemand[j]) - zone.slidingResistance[j]);
  const LevelDesignRecord& lv = t.LevelDesignData(st.level);
  const double A =
      WallDowelArea(excess, lv.concreteCompression[LimitStateSeismicLife], lv.barSteel[LimitStateSeismicLife]);
  zone.faces[2].steelArea = SaturateToInt(static_cast<int64_t>(zone.faces[2].steelArea) + TruncateToInt(n * A / 2));
  zone.faces[3].steelArea = SaturateToInt(static_cast<int64_t>(zone.faces[3].steelArea) + TruncateToInt(n * A / 2));
}

namespace {

enum { kMsgSideBeyondOneRun = 29661 };

// No side of a zone of the stack just designed holds more bars than one run
// may, which is what a project file keeps: a zone whose faces ask for more
// (absurd demands, a material of no strain) is under-sized, said once, and
// keeps what fits.
void KeepSidesWithinOneRun(ColumnReinfRecord& record) {
  cGeoPil& g = *GeoPil;
  const std::vector<int> lost = CutColumnSidesToOneRun(record, g.zoneCount);
  bool any = false;
  for (int z = 0; z < g.zoneCount && z < static_cast<int>(lost.size()); ++z) {
    if (!lost[static_cast<size_t>(z)]) continue;
    any = true;
    ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
    zone.flags |= ZoneUndersized;
    const int level = g.storeys[static_cast<size_t>(zone.storey)].bottomLevel + 1;
    AddCheckMessage(FormatResStringSSII(kMsgSideBeyondOneRun, column_stack::IsHeadZone(z) ? "testa" : "piede",
                                        column_checks::LongElementName(g.columnLine), level, kStoredRunBarsMax),
                    MessageObjectColumn, static_cast<int16_t>(g.columnLine + 1), static_cast<int16_t>(level));
  }
  // The runs the cut emptied go, as the readers' tidy drops them.
  if (any) TidyColumnBars(record, false);
}

// The design of the stack just built, into its record; what it asked of
// the faces before placing bars into `required`.
void DesignBuiltStack(CPrgPil& t, ColumnReinfRecord& record, std::vector<ColumnZoneRequirement>& required) {
  cGeoPil& g = *GeoPil;
  const int n = t.homogenisation;
  t.SetupLevels();
  ColumnEnvelopes(0, kLimitStateCount - 1);
  if (SeismicDesign()) ColumnCapacityDesign();
  ColumnBiaxialMoments(0, kLimitStateCount - 1);
  for (int i = 0; i < g.storeyCount; ++i) {
    ColumnLevelDesign& d = t.LevelOf(i);
    const int sd = d.smallestDiameter;
    for (int k = 0; k < 2; ++k) {
      d.faceDiameter[k] = d.secondDiameter[k] = sd;
      d.axisDistance[k] = d.candidateDiameters[0] / 2 + d.cover;
      d.faceBarArea[k] = d.secondBarArea[k] = SaturateToInt(static_cast<int64_t>(n) * BarArea(sd));
    }
    const ColumnStackZone& foot = g.zones[static_cast<size_t>(2 * i)];
    const int k = 2 * d.cover - sd;
    const int spacing = std::max(d.maxBarSpacing, 1);
    d.barsBySpacing[0] = std::max(2, (foot.faces[0].width - k - 1) / spacing + 2);
    d.barsBySpacing[1] = std::max(0, (foot.faces[0].depth - k - 1) / spacing);
  }
  t.MinimumSteel();
  auto startFromMinimum = [&](ColumnStackZone& z) {
    for (int f = 0; f < 4; ++f) z.faces[f].steelArea = z.minSteel[f < 2 ? 0 : 1];
  };
  for (int z = 0; z < g.zoneCount; ++z) {
    ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
    startFromMinimum(zone);
    const ColumnLevelDesign& d = t.LevelOf(zone.storey);
    // n times the areas in 64 bits: a damaged file's n and largest steel pass the integers.
    SectionFor(zone, d)->SizeBars(t, zone, SaturateToInt(static_cast<int64_t>(n) * MaxColumnSteelArea(zone)), z);
    EnforceEndSymmetry(z);
  }
  t.ChooseDiameters();
  t.MinimumSteel();
  const bool sliding = ProjectParameters.designCode == 0 && ProjectParameters.seismicZone != 0;
  const bool slidingStrengths = LimitStateHasStrengths(LimitStateSeismicLife);
  bool slidingNoted = false;
  for (int z = 0; z < g.zoneCount; ++z) {
    ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
    const ColumnStoreyRecord& st = g.storeys[static_cast<size_t>(zone.storey)];
    const ColumnLevelDesign& d = t.LevelOf(zone.storey);
    const int limit = SaturateToInt(2 * static_cast<int64_t>(n) * MaxColumnSteelArea(zone));
    const int unit = SaturateToInt(static_cast<int64_t>(n) * BarArea(d.smallestDiameter));
    std::unique_ptr<Sezione> sec = SectionFor(zone, d);
    for (int pass = 0; pass < 5; ++pass) {
      int64_t total = 0;  // the faces may stand at the integer limit
      for (const ColumnFaceBlock& f : zone.faces) total += f.steelArea;
      if (total > limit) {
        zone.flags |= ZoneUndersized;
        break;
      }
      if (sec->SizeBars(t, zone, limit, z) < unit) break;
    }
    if (sliding && st.isWall && !(zone.flags & ZoneSkipped)) {
      if (!slidingStrengths) {
        // The life-safety strengths are not computed when that state has no
        // check on: the dowels cannot be sized.
        if (!slidingNoted)
          AddCheckMessage(FormatResString(10149), MessageObjectColumn, static_cast<int16_t>(g.columnLine + 1),
                          static_cast<int16_t>(st.bottomLevel + 1));
        slidingNoted = true;
      } else {
        AddWallDowels(t, z);
      }
    }
    EnforceEndSymmetry(z);
    int64_t total = 0;
    for (const ColumnFaceBlock& f : zone.faces) total += f.steelArea;
    if (!(zone.flags & ZoneUndersized) && 2 * total > limit) zone.flags |= ZoneUndersized;
    zone.faces[0].barCount = zone.faces[1].barCount = 0;
    zone.faces[2].barCount = zone.faces[3].barCount = 2;
  }
  required = ZoneRequirements(g, n);
  t.PlaceStoreyBars(record);
  t.ExtendRuns(record);
  t.PlaceZoneBars(record);
  TidyColumnBars(record, true);
  KeepSidesWithinOneRun(record);
  // Under seismic design the capacity-design shears come from the resisting
  // moments of the placed bars in state 7.
  if (SeismicDesign()) {
    g.LoadLaidReinforcement();
    ColumnResistingMoments(t, LimitStateCapacityDesign);
    ColumnShearCapacityDesign();
  }
  t.DesignStirrups(record);
}

bool ColumnReinfReady() {
  if (ColumnReinfTable.Count() >= Dimensions.nc) return true;
  return AllocColumnReinf();
}

}  // namespace

namespace {

// One column stack of the building designed in the thread's current stack.
struct ColumnStackPiece {
  bool built = false;  // the stack was built (two progress steps; the bar selection reset)
  std::vector<ColumnZoneRequirement> required;
  std::vector<SeismicShortfall> shortfalls;
  std::vector<int> levelsAsked;  // the joint levels made beforehand it asked for
  MemberCapture capture;
};

// Stack `line` cleared and designed into its record in the thread's
// current stack with `t`.
void DesignStackOf(int line, CPrgPil& t, ColumnStackPiece& piece) {
  cGeoPil* g = GeoPil;
  ColumnReinfRecord& record = ColumnReinfTable[line];
  ClearColumnReinf(record);
  g->columnLine = -1;
  piece.built = g->BuildColumnStack(line);
  if (!piece.built) return;
  {
    const JointLevelsAsked asked(piece.levelsAsked);
    DesignBuiltStack(t, record, piece.required);
  }
  if (SeismicDetailingInForce()) piece.shortfalls = ColumnSeismicShortfalls(*g, record);
}

// What a stack designed on a worker leaves for the thread that files the
// stacks in order.
int FileStackPiece(int line, ColumnStackPiece& piece, std::vector<bool>& levelsFiled) {
  FileMemberCapture(piece.capture);
  FileLevelsAsked(piece.levelsAsked, levelsFiled);
  if (!piece.built) return 0;
  Flux.columnBar = 1;
  ProgressStep(1);
  KeepRequirements(line, std::move(piece.required));
  const int left = ReportColumnShortfalls(piece.shortfalls);
  ProgressStep(1);
  return left;
}

// A worker's own stack, beam line (for the joints' beam ends) and design
// object.
struct ColumnDesignKit {
  std::unique_ptr<cGeoPil> stack;
  std::unique_ptr<cGeoTrv> line;
  std::unique_ptr<CPrgPil> design;
  struct Installed {
    cGeoPil* stack;
    cGeoTrv* line;
    void Restore() {
      GeoPil = stack;
      BeamLineGeometry = line;
    }
  };
  Installed Install() {
    Installed before{GeoPil, BeamLineGeometry};
    GeoPil = stack.get();
    BeamLineGeometry = line.get();
    return before;
  }
};

}  // namespace

void DesignAllColumns() {
  cGeoPil* g = GeoPil;
  if (!g || !ColumnReinfReady()) return;
  ColumnDesignRequirements.clear();
  CPrgPil t;
  if (!t.HasLevelData()) return;
  // The beams are designed: their joint moment sums hold for every stack.
  const DesignRunScope run;
  int seismicLeft = 0;
  const int stacks = std::max(0, std::min<int>(Dimensions.nc, ColumnReinfTable.Count()));
  std::vector<bool> levelsFiled;
  // The stacks on the workers (a stack reads the beams' bars and its own
  // envelopes, written by no stack), filed in the order of the column
  // lines, but the last ones, designed in the program's stack, which they
  // leave as the design of one stack after the other does.
  const int last = stacks - kMembersLeftHere;
  const int workers = MemberWorkers(last);
  int first = 0;
  // The envelopes and every level's beam ends made once for the run, on one
  // core as on many: a stack designed under JointLevelsAsked takes a level
  // that is not made beforehand as one outside the run and builds its beam
  // lines again, for every joint of every stack.
  PrepareKeptColumnEnvelopesOfARun();
  PrepareLevelEnds(workers);
  if (workers > 1) {
    const int levels = static_cast<int>(g->joints.size());
    const int supports = BeamLineGeometry ? BeamLineGeometry->spanCapacity + 1 : 2;
    const bool lines = BeamLineGeometry != nullptr;
    const int32_t beamSelection = Flux.beamBar, columnSelection = Flux.columnBar;
    Flux.beamBar = Flux.columnBar = 1;  // the values every build sets: no worker writes them
    std::vector<ColumnStackPiece> pieces;
    RunMemberPieces<ColumnDesignKit>(
        last, workers, pieces,
        [levels, supports, lines] {
          auto kit = std::make_unique<ColumnDesignKit>();
          kit->stack = std::make_unique<cGeoPil>(levels);
          if (lines) kit->line = std::make_unique<cGeoTrv>(supports);
          kit->design = std::make_unique<CPrgPil>();
          return kit;
        },
        [](int i, ColumnDesignKit& kit, ColumnStackPiece& piece) { DesignStackOf(i, *kit.design, piece); });
    Flux.beamBar = beamSelection;
    Flux.columnBar = columnSelection;
    for (int i = 0; i < last; ++i) seismicLeft += FileStackPiece(i, pieces[static_cast<size_t>(i)], levelsFiled);
    first = last;
  }
  for (int i = first; i < stacks; ++i) {
    ColumnStackPiece piece;
    DesignStackOf(i, t, piece);
    seismicLeft += FileStackPiece(i, piece, levelsFiled);
  }
  ReportSeismicMinimumsLeft(seismicLeft);
}

void DesignColumnStack() {
  cGeoPil* g = GeoPil;
  DesignRunFlags.columnFromView = 1;
  if (!g || g->columnLine < 0 || !ColumnReinfReady() || g->columnLine >= ColumnReinfTable.Count()) {
    DesignRunFlags.columnFromView = 0;
    return;
  }
  const int line = g->columnLine;
  ColumnReinfRecord& record = ColumnReinfTable[line];
  ClearColumnReinf(record);
  g->columnLine = -1;
  CPrgPil t;
  if (!t.HasLevelData() || !g->BuildColumnStack(line)) {
    DesignRunFlags.columnFromView = 0;
    return;
  }
  std::vector<ColumnZoneRequirement> required;
  DesignBuiltStack(t, record, required);
  KeepRequirements(line, std::move(required));
  ReportSeismicMinimumsLeft(ReportColumnSeismicMinimums(*g, record));
  g->layoutPending = 1;
  g->CheckReinforcement();
  DesignRunFlags.columnFromView = 0;
}
