// The checks of the current column stack (cGeoPil) with its present bars:
// the driver, the steel area limits, the beam-column joints, the sliding of
// wall zones, the check-result percentages and the joint stirrup spacing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/base/design_run.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_check_support.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_stack_steps.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_tables.h"

namespace column_stack_checks_impl {

// Checks the bars a column stack holds and files messages, summary entries and percentages.
// CheckReinforcement sets the order: laid bars are loaded, then forces, steel areas, joints and
// wall sliding, then bending, the capacity shears, shear and cracking, and StressEnvelope last
// turns the zone states into percentages. The joint checks need the tensions of the beams framing
// in, which during a design run are made once and shared between worker threads. The two joint
// spacing methods solve the same joint formulas for the stirrup spacing instead of testing a given
// one.
enum {
  kMsgAreaBelowMin = 10142,
  kMsgJointMinStirrups = 10208,
  kMsgJointCompressionClassA = 10209,
  kMsgJointTensionClassA = 10212,
  kMsgJointCompression = 10213,
  kMsgJointTension = 10214,
  kMsgWallPanelSliding = 10220,
  kMsgWallColumnSliding = 10221,
  kMsgSlidingSkipped = 10222,
  kMsgLimitStateName = 10340,
};

// The row of LimitStateTable, and of the zone states, that the joint and sliding checks read.
constexpr int kLifeSafety = 4;

// Factors are stored in hundredths, so 150 is 1.5. A factor that is not set comes back as 0, and
// the strengths below then become 0 instead of a division by zero.
double Factor(int16_t f) { return f > 0 ? f * 0.01 : 0; }
// Stored in ten-thousandths of a kg/mm2: 25000 is 2.5.
double Fck(int level) { return ColumnConcrete(level).fck * 0.0001; }
double Fctk(int level) { return ColumnConcrete(level).fctk * 0.0001; }
double Fcd(int level, int ls) {
  const double k = Factor(LimitStateTable[ls].concreteCompressionFactor);
  return k > 0 ? Fck(level) / k : 0;
}
double Fctd(int level, int ls) {
  const double k = Factor(LimitStateTable[ls].concreteTensionFactor);
  return k > 0 ? Fctk(level) / k : 0;
}
// Stored in hundredths of a kg/mm2: 4400 is 44.
double Fyk(const BarTypeRecord& b) { return b.ts * 0.01; }
double Fyd(const BarTypeRecord& b, int ls) {
  const double k = Factor(LimitStateTable[ls].steelFactor);
  return k > 0 ? Fyk(b) / k : 0;
}

// Gates both the joint messages and the wall sliding check: outside the 2008 code, or with seismic
// zone 0, neither is made.
bool SeismicCheck() { return ProjectParameters.designCode == DesignCode2008 && ProjectParameters.seismicZone != 0; }

// The sums of the four faces, in 64 bits and saturated: the faces hold what
// the stored bars bring.
int ZoneSteel(const ColumnStackZone& z) {
  int64_t a = 0;
  for (const ColumnFaceBlock& f : z.faces) a += f.steelArea;
  return SaturateToInt(a);
}

int ZoneBars(const ColumnStackZone& z) {
  int64_t n = 0;
  for (const ColumnFaceBlock& f : z.faces) n += f.barCount;
  return SaturateToInt(n);
}

}  // namespace column_stack_checks_impl
using namespace column_stack_checks_impl;

// ---- shared helpers ----

namespace column_checks {

// A column line the data check generated at a wall panel is named after the
// panel's span ("a-b").
bool IsWallPanelLine(int columnLine) {
  if (columnLine < 0 || columnLine >= std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())) return false;
  // splitSpan is 1-based with 0 for none, so an ordinary column line gives -1 here and fails the
  // range test.
  const int span = ColumnLineTable[columnLine].splitSpan - 1;
  return span >= 0 && span < std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity());
}

std::string ElementName(int columnLine) {
  return (IsWallPanelLine(columnLine) ? "pan. " : "pil. ") + ColumnLineName(columnLine);
}

std::string LongElementName(int columnLine) {
  return (IsWallPanelLine(columnLine) ? "pannello " : "pilastro ") + ColumnLineName(columnLine);
}

void ReportLimitState(int id, int columnLine, int level, int limitState) {
  // The names of the limit states are consecutive messages, so state 4 takes message 10344. The
  // column line is 0-based here and filed 1-based, while the level already arrives 1-based.
  AddCheckMessage(FormatResStringSIS(id, ElementName(columnLine), level, FormatResString(kMsgLimitStateName + limitState)),
                  MessageObjectColumn, static_cast<int16_t>(columnLine + 1), static_cast<int16_t>(level));
}

const ColumnStirrupRecord* StoreyStirrups(int columnLine, int storey, int which) {
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return nullptr;
  const ColumnReinfRecord& r = ColumnReinfTable[columnLine];
  const ColumnStirrupRecord* s = ColumnStirrups(r);
  // Two records per storey, end zones first: the middle record of storey 3 is number 7. The test
  // against zoneCount keeps a storey without laid records from reading past the end.
  const int i = 2 * storey + which;
  if (!s || i < 0 || i >= r.zoneCount) return nullptr;
  return s + i;
}

ColumnShearTerms ShearTerms(const cGeoPil& g, int z) {
  ColumnShearTerms t;
  const ColumnStackZone& zone = g.zones[z];
  double lever[2], b[2];
  if (zone.shape == 3) {
    const double D = zone.faces[0].width;
    // A lever of 0.8 D, times 0.1 because the stirrup spacing is in cm. For D = 400 it is 32.
    lever[0] = lever[1] = 0.08 * D;
    // The constant is 0.9 x pi / 4, so D = 400 gives about 113097 mm2.
    t.concreteArea[0] = t.concreteArea[1] = 0.7068583470577035 * D * D;
    t.webArea[0] = t.webArea[1] = t.grossArea = t.concreteArea[0];
  } else {
    t.grossArea = static_cast<double>(zone.faces[0].width) * zone.faces[0].depth;
    // The bars' axis farthest in from its face: the corner bars of faces 0
    // and 1 are also the outer bars of faces 2 and 3, and the shear may put
    // either face of a direction in tension.
    int axis = 0;
    for (const ColumnFaceBlock& f : zone.faces) axis = std::max<int>(axis, f.axisDistance);
    for (int x = 0; x < 2; ++x) {
      const ColumnFaceBlock& f0 = zone.faces[2 * x];
      const ColumnFaceBlock& f1 = zone.faces[2 * x + 1];
      b[x] = std::max(f0.width, f1.width);
      // The effective depth to that axis.
      const double d = std::max(std::max(f0.depth, f1.depth) - axis, 0);
      const double zx = 0.9 * d;
      // The factor 0.1 matches the spacing in cm of ColumnStirrupTerm. With depth 500 and axis 40,
      // d is 460, zx 414 and the lever 41.4; a width of 300 then gives a concrete area of 124200
      // and a web area of 138000.
      lever[x] = 0.1 * zx;
      t.concreteArea[x] = b[x] * zx;
      t.webArea[x] = b[x] * d;
    }
  }
  for (int x = 0; x < 2; ++x) {
    // The smaller term of the end and middle records counts for the whole storey. A missing record
    // gives 0, so the storey then has no stirrup contribution in that direction.
    double k = HUGE_VAL;
    for (int which = 0; which < 2; ++which) {
      const ColumnStirrupRecord* s = StoreyStirrups(g.columnLine, zone.storey, which);
      const double term = s ? ColumnStirrupTerm(s->diameter, s->spacing, x == 0 ? s->legsMain : s->legsSecondary, lever[x])
                            : 0;
      k = std::min(k, term);
    }
    t.stirrupTerm[x] = k;
  }
  return t;
}

}  // namespace column_checks

// ---- the driver ----

namespace {

// Outside a design run, the beam lines a stack's check reads (the beams'
// resisting moments at its joints, their bars there, their tensions) are
// built in a line of its own: the current line (a beam view's, the grids')
// stays as it is, and the check is the same whatever line is held checked
// (a line already built is not built again, and keeps what its own check
// left in it).
class OwnBeamLine {
 public:
  OwnBeamLine() : held_(BeamLineGeometry) {
    // Within a design run the current line is used as it stands; the kept tensions and the
    // workers' own lines serve there.
    if (!held_ || DesignRunKept()) return;
    own_ = std::make_unique<cGeoTrv>(held_->spanCapacity + 1);
    BeamLineGeometry = own_.get();
  }
  // The global pointer goes back before own_ is destroyed, since members are released after this
  // body. It therefore does not point at a freed line.
  ~OwnBeamLine() {
    if (own_) BeamLineGeometry = held_;
  }
  OwnBeamLine(const OwnBeamLine&) = delete;
  OwnBeamLine& operator=(const OwnBeamLine&) = delete;

 private:
  cGeoTrv* const held_;
  std::unique_ptr<cGeoTrv> own_;
};

}  // namespace

void cGeoPil::CheckReinforcement() {
  // Declared first so that it outlives the steps below, whichever return is taken.
  const OwnBeamLine beams;
  CPrgPil design;
  SetProjectPhase(PhaseColumns);
  // Cleared before the early return, so a stack without laid bars does not keep the flags of an
  // earlier check.
  for (int z = 0; z < zoneCount; ++z) zones[static_cast<size_t>(z)].checkFlags = 0;
  LoadLaidReinforcement();
  // A line without laid runs leaves here with checked and recheckPending as they were.
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count() || ColumnReinfTable[columnLine].runCount == 0) return;
  // The joint and sliding checks read axial forces, moments and shears from the zone states, so
  // the forces have to be in place before them.
  PrepareColumnCheckForces(*this, 0);
  CheckAreaLimits();
  CheckJoints();
  CheckWallSliding(true);
  design.CheckBending(0, kLimitStateCount - 1);
  // The shears of capacity design replace the earlier ones at this point, after the joints have
  // read the shears of step 0 and before CheckShear needs the new ones.
  PrepareColumnCheckForces(*this, 1);
  design.CheckShear(0, kLimitStateCount - 1, 0);
  if (ProjectParameters.designCode != DesignCodeAllowable96) design.CheckCracking();
  // Comes last because the percentages are taken from the zone states as the steps above leave
  // them.
  StressEnvelope(1);
  checked = 1;
  recheckPending = 0;
}

// Joins the flags of zone z and the one after it, so z should be the foot zone of a storey, an
// even number. The design's flags and the check's flags both count, and bits other than the two
// undersizing ones are masked out.
uint8_t cGeoPil::StoreyUndersizing(int z) const {
  uint8_t bits = 0;
  for (int k = z; k <= z + 1; ++k)
    if (k >= 0 && k < zoneCount && k < static_cast<int>(zones.size()))
      bits |= zones[static_cast<size_t>(k)].flags | zones[static_cast<size_t>(k)].checkFlags;
  return static_cast<uint8_t>(bits & (ZoneUndersized | ZoneShearNotCovered));
}

uint8_t cGeoPil::StackUndersizing() const {
  uint8_t bits = 0;
  // Steps by storeys: with 6 zones it asks for 0, 2 and 4, which covers zones 0 to 5.
  for (int z = 0; z < zoneCount; z += 2) bits |= StoreyUndersizing(z);
  return bits;
}

// Runs the shear check alone for one limit state. The steps depend on each other: the bars first,
// then the envelopes, then the resisting moments, and the shear last. checkFlags are not cleared
// here, unlike in CheckReinforcement.
void cGeoPil::CheckShearForLimitState(int limitState) {
  CPrgPil design;
  SetProjectPhase(PhaseColumns);
  LoadLaidReinforcement();
  ColumnEnvelopes(limitState, limitState);
  design.ZoneResistingMoments(limitState);
  design.CheckShear(limitState, limitState, 1);
}

// ---- steel area limits ----

void cGeoPil::CheckAreaLimits() {
  const std::string element = column_checks::LongElementName(columnLine);
  for (int z = 0; z < zoneCount; ++z) {
    const ColumnStackZone& zone = zones[z];
    const ColumnStoreyRecord& st = storeys[zone.storey];
    const bool circular = st.shape == 3;
    // The limits come from the storey's section and the area from the zone's own bars, so foot and
    // head of one storey share limits but can give different messages.
    const int minimum = MinColumnSteelArea(st.b, st.h, circular, st.isWall != 0);
    const int maximum = MaxColumnSteelArea(st.b, st.h, circular);
    const int A = ZoneSteel(zone);
    const std::string zoneName = column_stack::IsHeadZone(z) ? "testa" : "piede";
    const int level = st.bottomLevel + 1;
    auto report = [&](int id) {
      AddCheckMessage(FormatResStringSSI(id, zoneName, element, level), MessageObjectColumn,
                      static_cast<int16_t>(columnLine + 1), static_cast<int16_t>(level));
    };
    // An area equal to the minimum passes, as one equal to the maximum does in
    // ColumnAreaUpperMessage.
    if (A < minimum) report(kMsgAreaBelowMin);
    if (const int id = ColumnAreaUpperMessage(A, maximum)) report(id);
  }
}

// ---- joints ----

namespace {

// The beam tensions of one beam line in one limit state: per column line the
// largest |design moment| / lever of the span ends at it (0 when none).
struct FramingTensions {
  bool built = false;
  // Empty means that the beam line could not be built. A line that was built has at least one
  // entry, so the two cases stay distinct.
  std::vector<double> perLine;
};

// Kept while a DesignRunScope lives: per limit state, level and frame, each
// made once by the first stack that asks (stacks checked side by side wait
// for it).
std::vector<FramingTensions> KeptTensions;
// A plain array, because a once_flag can be neither copied nor moved and so cannot sit in a vector
// that grows.
std::unique_ptr<std::once_flag[]> KeptTensionsMade;

void SizeKeptTensions(size_t size) {
  // Growing discards the kept values and their flags together, which must not happen while workers
  // read them. Once the table has its full size, later calls return here without writing.
  if (KeptTensions.size() >= size) return;
  KeptTensions.assign(size, FramingTensions());
  KeptTensionsMade.reset(new std::once_flag[size]);
}

// The tension of the span ends of the built beam line `line` at column line
// `columnLine` (limit state `limitState`, envelopes made), or every column
// line's into `perLine` when columnLine < 0.
double LineTension(const cGeoTrv& line, int limitState, int columnLine, std::vector<double>* perLine) {
  double tension = 0;
  for (int s = 0; s < line.spanCount; ++s) {
    const BeamSpanRecord& span = line.spans[s];
    for (int k = 0; k < 2; ++k) {
      // A span that starts and ends at one line counts once, at its start.
      const int at = k == 0 ? span.startColumnLine : span.endColumnLine;
      if (k == 1 && at == span.startColumnLine) continue;
      if (columnLine >= 0 && at != columnLine) continue;
      // A beam span has three zones, start, middle and end. Span 2 owns zones 6 to 8, and its ends
      // are 6 and 8.
      const int zone = k == 0 ? 3 * s : 3 * s + 2;
      if (zone >= line.zoneCount) continue;
      // A span not deeper than its bar cover has no lever and is passed by, which also avoids a
      // division by zero.
      const double lever = 0.9 * (span.depth - line.barCover);
      if (lever <= 0) continue;
      // Moment over lever: 9000000 kg*mm with depth 500 and cover 40 gives 9000000 / 414, about
      // 21739 kg.
      const double t = std::fabs(static_cast<double>(line.zones[zone].slot[limitState].designMoment[0])) / lever;
      if (columnLine >= 0) {
        tension = std::max(tension, t);
      } else if (at >= 0 && at < static_cast<int>(perLine->size())) {
        double& kept = (*perLine)[static_cast<size_t>(at)];
        // Two spans meeting at a column line leave the larger of their tensions, not the sum.
        kept = std::max(kept, t);
      }
    }
  }
  return tension;
}

// The tension at column line `columnLine` of the beam line of `frame` at
// `level` in `limitState`; false when that beam line cannot be built.
bool FramingTension(int frame, int level, int limitState, int columnLine, double& tension) {
  cGeoTrv* line = BeamLineGeometry;
  const int frames = std::max<int>(Dimensions.nt, 0), levels = std::max<int>(Dimensions.nl, 0);
  // The indices are tested because they address the kept table. A negative frame is not tested
  // here, so the caller has to leave it out, as FramingBeamForces does.
  const bool keep = DesignRunKept() && level >= 0 && level < levels && limitState >= 0 &&
                    limitState < kLimitStateCount && frame < frames && columnLine >= 0 && columnLine < Dimensions.nc;
  if (!keep) {
    // Without a run the current beam line is rebuilt for each request, and BeamEnvelopes works on
    // that line.
    if (!line->BuildBeamLine(frame, level)) return false;
    BeamEnvelopes(limitState, limitState);
    tension = columnLine >= 0 ? LineTension(*line, limitState, columnLine, nullptr) : 0;
    return true;
  }
  // Limit state is the outermost index, then level, then frame. With 10 levels and 5 frames, state
  // 4, level 2 and frame 3 give (40 + 2) x 5 + 3 = 213.
  const size_t key = (static_cast<size_t>(limitState) * static_cast<size_t>(levels) + static_cast<size_t>(level)) *
                         static_cast<size_t>(frames) + static_cast<size_t>(frame);
  SizeKeptTensions(static_cast<size_t>(kLimitStateCount) * levels * frames);
  FramingTensions& kept = KeptTensions[key];
  // The first thread to ask builds the beam line in its own BeamLineGeometry and fills in every
  // column line at once. Others asking for the same entry wait here and then read it without a
  // lock.
  std::call_once(KeptTensionsMade[key], [&] {
    kept.built = true;
    if (!line->BuildBeamLine(frame, level)) return;
    BeamEnvelopes(limitState, limitState);
    std::vector<double> perLine(static_cast<size_t>(std::max<int>(Dimensions.nc, 1)), 0.0);
    LineTension(*line, limitState, -1, &perLine);
    kept.perLine = std::move(perLine);
  });
  // A line that could not be built stays refused for the rest of the run, with no second attempt.
  if (kept.perLine.empty()) return false;
  tension = kept.perLine[static_cast<size_t>(columnLine)];
  return true;
}

}  // namespace

void PrepareFramingTensions() {
  // Outside a run nothing is kept, so there is no table to size.
  if (!DesignRunKept()) return;
  const size_t frames = static_cast<size_t>(std::max<int>(Dimensions.nt, 0));
  const size_t levels = static_cast<size_t>(std::max<int>(Dimensions.nl, 0));
  SizeKeptTensions(static_cast<size_t>(kLimitStateCount) * levels * frames);
}

void design_run::DropFramingTensions() {
  // Values and flags go together: a flag left set would make the next run read an empty entry as a
  // line that cannot be built.
  KeptTensions = {};
  KeptTensionsMade.reset();
}

void cGeoPil::FramingBeamForces(int limitState) {
  // Cleared before the return below, so tensions of an earlier limit state do not survive when
  // there is no beam line.
  for (ColumnJointRecord& j : joints) j.beamTension[0] = j.beamTension[1] = 0;
  if (!BeamLineGeometry) return;
  for (int i = 0; i < storeyCount; ++i) {
    if (i + 1 >= jointCount) break;
    // Joint i + 1 stands at the top of storey i. Joint 0, at the foot of the stack, keeps tension
    // 0.
    ColumnJointRecord& joint = joints[i + 1];
    for (int j = 0; j < 2; ++j) {
      const int frame = j == 0 ? frameA : frameB;
      double t = 0;
      if (frame < 0 || !FramingTension(frame, storeys[i].topLevel, limitState, columnLine, t)) continue;
      joint.beamTension[j] = std::max(joint.beamTension[j], t);
    }
  }
}

ColumnJointStirrups cGeoPil::JointStirrups(int k) const {
  ColumnJointStirrups st;
  // A joint takes the stirrups of the end zones of the storey below it. Joint 0 has no storey
  // below and borrows storey 0.
  const int s = k == 0 ? 0 : k - 1;
  const ColumnStirrupRecord* r = column_checks::StoreyStirrups(columnLine, s, 0);
  if (!r) return st;
  st.legsA = r->legsMain;
  st.legsB = r->legsSecondary;
  st.diameter = r->diameter;
  // A record without spacing (a skipped storey, bars entered by hand, a
  // fresh reservation) is a joint without stirrups.
  st.spacing = r->spacing > 0 && r->diameter > 0 ? r->spacing * 10 : 0;
  return st;
}

ColumnJointStrength cGeoPil::JointStrength(int k) const {
  ColumnJointStrength out;
  if (k < 0 || k >= jointCount || storeyCount == 0) return out;
  const int s = k == 0 ? 0 : k - 1;
  const ColumnStoreyRecord& st = storeys[s];
  // The steel is that of the zone touching the joint, the head zone of the storey below: joint 3
  // takes storey 2 and zone 5. Joint 0 takes the foot zone of storey 0.
  const ColumnStackZone& zone = zones[k == 0 ? 0 : 2 * s + 1];
  const ColumnStackZone& confining = zones[2 * s];
  const ColumnJointRecord& joint = joints[k];
  const int jointLevel = k == 0 ? st.bottomLevel : st.topLevel;
  const double fcd = Fcd(st.level, kLifeSafety);
  const double fyd = Fyd(BeamStirrupSteel(jointLevel), kLifeSafety);
  const ColumnJointStirrups stirrups = JointStirrups(k);
  const int cover = confining.cover;
  // The confined core is the section less the cover on both sides: a 300 x 500 section with cover
  // 30 has a core of 240 x 440.
  const double alpha = ConfinementFactor(st.shape == 3, st.b - 2 * cover, st.h - 2 * cover, ZoneBars(confining),
                                         stirrups, fcd, fyd);
  // A factor that is not set becomes 1000, which puts the limit out of reach. CheckJoints also
  // leaves out the message in that case.
  const double kc = ProjectParameters.jointCompressionFactor > 0 ? ProjectParameters.jointCompressionFactor * 0.01 : 1000;
  const double kt = ProjectParameters.jointTensionFactor > 0 ? ProjectParameters.jointTensionFactor * 0.01 : 1000;
  out.compressionLimit = kc * fcd * alpha;
  // The square root holds for N/mm2, so fcd is converted before it and the result after it. With
  // fcd 1.6 and kt 0.3: sqrt(15.7) = 3.96, over 9.81 is 0.404, and the limit is 0.121 kg/mm2.
  out.tensionLimit = kt * std::sqrt(std::max(0.0, 9.81 * fcd)) / 9.81;
  out.jointArea = static_cast<double>(joint.effectiveWidth[0]) * joint.effectiveWidth[1];
  // Steel counts 15 times: 2000 mm2 of bars in a 300 x 500 section give 30000 + 150000 = 180000
  // mm2.
  out.homogenisedArea = 15.0 * ZoneSteel(zone) + static_cast<double>(st.b) * st.h;
  const double Ast = BarArea(stirrups.diameter);
  for (int j = 0; j < 2; ++j)
    out.stirrupForce[j] = JointStirrupSets(joint.stirrupHeight[j], stirrups.spacing) *
                          (j == 0 ? stirrups.legsA : stirrups.legsB) * Ast * fyd;
  return out;
}

ColumnJointValues cGeoPil::JointCheckValues(int k, int L) const {
  ColumnJointValues v;
  // A joint outside the stack gives values that are all zero.
  if (k < 0 || k >= jointCount || storeyCount == 0) return v;
  const int s = k == 0 ? 0 : k - 1;
  const ColumnStoreyRecord& st = storeys[s];
  const ColumnStackZone& zone = zones[k == 0 ? 0 : 2 * s + 1];
  const ColumnZoneState& state = zone.states[L];
  const ColumnJointRecord& joint = joints[k];
  const ColumnJointStirrups stirrups = JointStirrups(k);
  const int jointLevel = k == 0 ? st.bottomLevel : st.topLevel;
  const double Ac = static_cast<double>(st.b) * st.h;
  const double hjc = std::max(st.b, st.h);
  const double Ast = BarArea(stirrups.diameter);
  const double fck = Fck(st.level);
  const double fykStirrups = Fyk(ColumnStirrupSteel(st.level));
  // The class A values use a fixed 1.15 for the steel, whatever limit state L is asked for, while
  // the concrete strengths follow L.
  const double fydStirrups = fykStirrups / 1.15;
  const double fydBars = Fyk(BeamBarSteel(jointLevel)) / 1.15;
  const double fcd = Fcd(st.level, L), fctd = Fctd(st.level, L);
  v.fcd = fcd;
  v.fydStirrups = fydStirrups;
  v.strength = JointStrength(k);
  // The bracket is 1 - fck / 250 with fck in N/mm2. At fck = 2.5 kg/mm2 it is 0.902, and eta is
  // 0.541 for a confined joint and 0.433 for another.
  const double eta = (1 - 9.81 * fck * 0.004) * (joint.confined ? 0.6 : 0.48);
  for (int j = 0; j < 2; ++j) {
    const int legs = j == 0 ? stirrups.legsA : stirrups.legsB;
    const double bj = joint.effectiveWidth[j];
    const double hw = joint.stirrupHeight[j];
    // Stirrup index: 0 without stirrups.
    v.stirrupIndex[j] = stirrups.spacing > 0 && bj > 0 && fck > 0
                            ? legs * Ast * fykStirrups / (stirrups.spacing * bj * fck)
                            : 0;
    // Principal stresses (existing buildings).
    const double V = std::fabs(joint.beamTension[j] - state.shear[j]);
    // Cases 2j and 2j + 1 belong to direction j. The larger compression counts, and a column in
    // tension counts as unloaded.
    const double N = std::max(0.0, static_cast<double>(std::max(state.axialForce[2 * j], state.axialForce[2 * j + 1])));
    v.jointShear[j] = V;
    v.axialForce[j] = N;
    // Stirrups take over part of the shear but at most 30/31 of it. With V = 31000 and a stirrup
    // force of 40000, 1000 kg stay on the concrete.
    const double Vr = V - std::min(v.strength.stirrupForce[j], V * 30 / 31);
    const double A = std::max(v.strength.jointArea, v.strength.homogenisedArea);
    if (A > 0) {
      // Principal stresses from half the axial stress and the shear stress. With N = 60000, Vr =
      // 72000 and A = 150000: c = 0.2, t = 0.48, e = 0.52, so tension is 0.32 and compression
      // 0.72.
      const double c = N / (2 * A), t = Vr / A, e = std::sqrt(c * c + t * t);
      v.principalTension[j] = std::fabs(c - e);
      v.principalCompression[j] = c + e;
    }
    // Class A.
    const double As = joint.confined ? 0 : joint.beamTopSteel[j];
    // The beam bars at 1.2 times their design strength, less the column shear. A shear larger than
    // the bar force gives 0, not a negative demand.
    const double Vjbd = std::max(0.0, 1.2 * As * fydBars - state.shear[j]);
    v.amplifiedShear[j] = Vjbd;
    const double nud = Ac > 0 && fcd > 0 ? N / (Ac * fcd) : 0;
    double r = eta > 0 ? 1 - nud / eta : 0;
    // Keeps the root below positive when the axial load uses up the strut. The negated test
    // catches a NaN as well.
    if (!(r > 0.001)) r = 0.001;
    // The strut condition is solved for the concrete stress, so CheckJoints can compare this value
    // directly with fcd.
    if (bj > 0 && eta > 0 && hjc > 0) v.compressionRatio[j] = Vjbd / (bj * eta * hjc * std::sqrt(r));
    const double tau = bj > 0 && hjc > 0 ? Vjbd / (bj * hjc) : 0;
    const double denominator = nud * fcd + fctd;
    // R1 is the stirrup force that holds the diagonal tension of the core, and R2 the force that
    // takes the beam bars' pull after cracking. The smaller of the two is enough.
    const double R1 = denominator > 0 ? std::max(0.0, tau * tau / denominator - fctd) * bj * hw : 0;
    const double R2 = std::max(0.0, 1 - 0.8 * nud) * 1.2 * As * fydBars;
    const double demand = std::min(R1, R2);
    // Total leg area over the joint height, so the quotient below is a steel stress to compare
    // with fydStirrups.
    const double sets = JointStirrupSets(static_cast<int>(hw), stirrups.spacing) * legs * Ast;
    if (sets > 0)
      v.stirrupStress[j] = demand / sets;
    else
      v.stirrupStress[j] = demand > 0 ? HUGE_VAL : 0;  // a demand without stirrups to take it
  }
  return v;
}

void cGeoPil::CheckJoints() {
  // Comes before the seismic test, so the joints hold current beam tensions even when no joint
  // message can follow.
  FramingBeamForces(kLifeSafety);
  if (!SeismicCheck()) return;
  SetProjectPhase(PhaseColumns);
  const std::string element = column_checks::LongElementName(columnLine);
  // Starts at 1: the joint at the foot of the stack has values but gets no message.
  for (int k = 1; k < jointCount && k - 1 < storeyCount; ++k) {
    const ColumnStoreyRecord& st = storeys[k - 1];
    // Walls, and columns next to a wall panel, are left out of the joint checks.
    if (st.isWall || IsNextToWallPanel(k - 1)) continue;
    const ColumnJointValues v = JointCheckValues(k, kLifeSafety);
    const int level = st.bottomLevel + 1;
    auto report = [&](int id) {
      AddCheckMessage(FormatResStringSI(id, element, level), MessageObjectColumn, static_cast<int16_t>(columnLine + 1),
                      static_cast<int16_t>(level));
    };
    if (!joints[k].confined) {
      // The weaker direction decides. JointWidthSpacing turns this same 0.05 into a greatest
      // spacing.
      if (std::min(v.stirrupIndex[0], v.stirrupIndex[1]) < 0.05) report(kMsgJointMinStirrups);
      if (ProjectParameters.jointCompressionFactor > 0 &&
          std::max(v.principalCompression[0], v.principalCompression[1]) > v.strength.compressionLimit)
        report(kMsgJointCompression);
      if (ProjectParameters.jointTensionFactor > 0 &&
          std::max(v.principalTension[0], v.principalTension[1]) > v.strength.tensionLimit)
        report(kMsgJointTension);
    }
    // Class 0 is class A, and these two tests apply to confined joints as well.
    if (ProjectParameters.ductilityClass == 0) {
      if (std::max(v.compressionRatio[0], v.compressionRatio[1]) > v.fcd) report(kMsgJointCompressionClassA);
      if (std::max(v.stirrupStress[0], v.stirrupStress[1]) > v.fydStirrups) report(kMsgJointTensionClassA);
    }
  }
}

// Gives the greatest spacing in mm that still meets the class A demand of JointCheckValues in both
// directions. 1000 is the upper bound and also the answer when there is no demand or the class is
// another one. The legs of direction B come before those of A in the arguments.
int cGeoPil::JointStirrupSpacing(int k, int L, int legsB, int legsA, int diameter) const {
  double result = 1000;
  if (ProjectParameters.ductilityClass != 0 || k < 0 || k >= jointCount || storeyCount == 0) return 1000;
  const int s = k == 0 ? 0 : k - 1;
  const ColumnStoreyRecord& st = storeys[s];
  const ColumnZoneState& state = zones[k == 0 ? 0 : 2 * s + 1].states[L];
  const ColumnJointRecord& joint = joints[k];
  const int jointLevel = k == 0 ? st.bottomLevel : st.topLevel;
  const double Ac = static_cast<double>(st.b) * st.h, hjc = std::max(st.b, st.h);
  const double fydBars = Fyk(BeamBarSteel(jointLevel)) / 1.15;
  const double fydStirrups = Fyk(ColumnStirrupSteel(st.level)) / 1.15;
  const double fcd = Fcd(st.level, L), fctd = Fctd(st.level, L);
  const double Ast = BarArea(diameter);
  for (int j = 0; j < 2; ++j) {
    const int legs = j == 0 ? legsA : legsB;
    const double bj = joint.effectiveWidth[j], hw = joint.stirrupHeight[j];
    const double As = joint.confined ? joint.beamTopSteel[j] + joint.beamBottomSteel[j] : joint.beamTopSteel[j];
    const double N = std::max(0.0, static_cast<double>(std::max(state.axialForce[2 * j], state.axialForce[2 * j + 1])));
    const double Vjbd = std::max(0.0, 1.2 * As * fydBars - state.shear[j]);
    const double nud = Ac > 0 && fcd > 0 ? N / (Ac * fcd) : 0;
    const double tau = bj > 0 && hjc > 0 ? Vjbd / (bj * hjc) : 0;
    const double denominator = nud * fcd + fctd;
    const double R1 = denominator > 0 ? std::max(0.0, tau * tau / denominator - fctd) * bj * hw : 0;
    const double R2 = std::max(0.0, 1 - 0.8 * nud) * 1.2 * As * fydBars;
    const double unit = legs * Ast * fydStirrups;
    // Without legs, bar or strength the direction sets no spacing. It is passed by and does not
    // appear as a failure.
    if (unit <= 0) continue;
    const double n = std::min(R1, R2) / unit;
    // n is the number of sets needed: a demand of 39000 kg with 3900 kg per set needs 10, and a
    // height of 450 then allows 45 mm.
    if (n > 0) result = std::min(result, hw / n);
  }
  // Cut down to whole mm, so the spacing returned is not wider than the one computed.
  return static_cast<int>(result);
}

// The stirrup index of JointCheckValues set to 0.05 and solved for the spacing. Confined joints
// have no such limit and return 1000000, so a caller can take the smaller of this and other
// spacings.
int cGeoPil::JointWidthSpacing(int k, int legsB, int legsA, int diameter) const {
  constexpr int kNoLimit = 1000000;
  if (k < 0 || k >= jointCount || storeyCount == 0 || joints[k].confined) return kNoLimit;
  const ColumnStoreyRecord& st = storeys[k == 0 ? 0 : k - 1];
  const double fck = Fck(st.level);
  if (fck <= 0) return kNoLimit;
  // With a leg of 50 mm2, fyk 44 and fck 2.5, S2 is 2200 / 0.125 = 17600. Two legs over a width of
  // 300 then allow 117 mm.
  const double S2 = BarArea(diameter) * Fyk(ColumnStirrupSteel(st.level)) / (fck * 0.05);
  double limit = kNoLimit;
  const ColumnJointRecord& joint = joints[k];
  if (joint.effectiveWidth[1] > 0) limit = std::min(limit, legsB * S2 / joint.effectiveWidth[1]);
  if (joint.effectiveWidth[0] > 0) limit = std::min(limit, legsA * S2 / joint.effectiveWidth[0]);
  return static_cast<int>(limit);
}

// ---- wall sliding ----

bool cGeoPil::LifeSafetyStrengthsComputed() { return LimitStateHasStrengths(kLifeSafety); }

void cGeoPil::WallSlidingResistance(int z, double sumAs) {
  ColumnStackZone& zone = zones[z];
  const ColumnStoreyRecord& st = storeys[zone.storey];
  // The wall's length is the section's h and its thickness b.
  const double lw = st.h, bw = st.b;
  const int level = st.bottomLevel;
  const double fyd = Fyd(BeamBarSteel(level), kLifeSafety);
  const double fcd = Fcd(level, kLifeSafety);
  const ColumnZoneState& s = zone.states[kLifeSafety];
  for (int j = 0; j < 2; ++j) {
    const double N = s.axialForce[j], M = std::fabs(static_cast<double>(s.moment[j]));
    zone.slidingAxialForce[j] = N;
    zone.slidingMoment[j] = M;
    // Both axial force cases are set against the same shear, that of direction 0. Its sign is kept
    // here and dropped in CheckWallSliding.
    zone.slidingDemand[j] = s.shear[0];
    // The stored fck is passed unconverted because WallSlidingCapacity scales it itself.
    zone.slidingResistance[j] = WallSlidingCapacity(sumAs, N, M, lw, bw, fyd, fcd, ColumnConcrete(level).fck);
  }
}

// Returns true when at least one wall zone was checked, whatever the outcome. With messages false
// it still updates the zones and the summary.
bool cGeoPil::CheckWallSliding(bool messages) {
  if (!SeismicCheck()) return false;
  bool any = false;
  // Skipped zones do not count, so a stack whose wall zones are all skipped returns without the
  // message about missing strengths.
  for (int z = 0; z < zoneCount; ++z) any |= storeys[zones[z].storey].isWall && !(zones[z].flags & ZoneSkipped);
  if (!any) return false;
  SetProjectPhase(PhaseColumns);
  if (!LifeSafetyStrengthsComputed()) {
    // Without the life-safety strengths (its checks switched off) there is
    // nothing to slide against: say so and check nothing.
    if (messages)
      AddCheckMessage(FormatResStringI(kMsgSlidingSkipped, columnLine + 1), MessageObjectColumn,
                      static_cast<int16_t>(columnLine + 1), -1);
    return false;
  }
  for (int z = 0; z < zoneCount; ++z) {
    ColumnStackZone& zone = zones[z];
    const ColumnStoreyRecord& st = storeys[zone.storey];
    if (!st.isWall || (zone.flags & ZoneSkipped)) continue;
    WallSlidingResistance(z, ZoneSteel(zone));
    double ratio = kCheckSummaryNoRatio;
    for (int j = 0; j < 2; ++j) {
      const double demand = std::fabs(zone.slidingDemand[j]);
      // A zone without shear cannot slide and takes the no-ratio value. The lower ratio of the two
      // cases stands for the zone.
      ratio = std::min(ratio, demand > 0 ? zone.slidingResistance[j] / demand : kCheckSummaryNoRatio);
    }
    // On a worker the summary is the stack's own part, filed later by FileWallSlidingSummary, so
    // threads do not write the run's record.
    WallSlidingSummaryRecord& summary = SlidingSummaryCapture ? *SlidingSummaryCapture : WallSlidingSummary;
    summary.minRatio = std::min(summary.minRatio, ratio);
    if (ratio < 1) {
      ++summary.failedZones;
      if (messages) {
        const int level = st.bottomLevel + 1;
        const std::string text =
            column_checks::IsWallPanelLine(columnLine)
                ? FormatResStringIII(kMsgWallPanelSliding, SpanDefinitionTable[ColumnLineTable[columnLine].splitSpan - 1].i,
                                     SpanDefinitionTable[ColumnLineTable[columnLine].splitSpan - 1].j, level)
                : FormatResStringII(kMsgWallColumnSliding, columnLine + 1, level);
        AddCheckMessage(text, MessageObjectColumn, static_cast<int16_t>(columnLine + 1), static_cast<int16_t>(level));
      }
    }
  }
  return true;
}

// CheckAllColumns resets it at its start. CheckColumnStacks does not, so its zones add to what is
// there.
WallSlidingSummaryRecord WallSlidingSummary;
// Null on a thread that has set no capture, and the checks then write straight into
// WallSlidingSummary.
thread_local WallSlidingSummaryRecord* SlidingSummaryCapture = nullptr;

// Takes no lock: the driver calls it from its filing loop once the workers of a window have
// finished. The least ratio and the sum do not depend on the order of the parts.
void FileWallSlidingSummary(const WallSlidingSummaryRecord& part) {
  WallSlidingSummary.minRatio = std::min(WallSlidingSummary.minRatio, part.minRatio);
  WallSlidingSummary.failedZones = static_cast<int16_t>(WallSlidingSummary.failedZones + part.failedZones);
}

// ---- check-result percentages ----

namespace column_stack_checks_impl {

int16_t Pct(double ratio) {
  // An infinite ratio, or a NaN, counts as fully used.
  if (!std::isfinite(ratio)) return 100;
  // Cut, not rounded: 0.876 gives 87. Negative ratios give 0 and those above 1 give 100.
  return static_cast<int16_t>(std::clamp(std::trunc(ratio * 100), 0.0, 100.0));
}

// Keeps the larger value, so a field has to be set to 0 before a new check can lower it.
void Raise(int16_t& field, int16_t v) {
  if (v > field) field = v;
}

}  // namespace column_stack_checks_impl
using namespace column_stack_checks_impl;

// Pass 0 makes the stress shares of StressPass and leaves the check percentages alone. Other
// values fill in the percentages from the zone states already present.
void cGeoPil::StressEnvelope(int pass) {
  if (pass == 0) {
    StressPass();
    return;
  }
  if (columnLine < 0 || columnLine >= ColumnLineTable.Capacity()) return;
  const int levels = std::min<int>(Dimensions.nl, LevelColumnTable.Levels());
  CPrgPil design;
  for (int level = levels - 1; level >= 1; --level) {
    int z = -1;
    CheckResultRecord* found = ElementResultOfLevel(level, z);
    if (!found) continue;
    CheckResultRecord& rec = *found;
    rec.reinforcementPct = 0;
    // Cleared first because Raise can only increase them.
    for (int i = 0; i < kCheckLimitStates; ++i) rec.concreteCheckPct[i] = rec.steelCheckPct[i] = 0;
    const ColumnStoreyRecord& st = storeys[zones[z].storey];
    double A = static_cast<double>(st.b) * st.h / 100;  // cm2
    if (st.shape == 3) A = A * 3.14159265358979323846 / 4;
    const double As =
        (static_cast<double>(ZoneSteel(zones[z])) + (z + 1 < zoneCount ? ZoneSteel(zones[z + 1]) : 0)) / 2.0;
    // Bars in mm2 over a section in cm2 is directly a percentage. It is shown on a scale where 5%
    // is full: 2.5% of steel gives 50, and anything above 5% gives 100.
    rec.reinforcementPct = A > 0 ? static_cast<int16_t>(std::trunc(std::min(As / A, 5.0) * 0.2 * 100)) : 0;
    const LevelDesignRecord& d = design.LevelDesignData(st.level);
    for (int i = 0; i < kCheckLimitStates && i < kLimitStateCount; ++i) {
      // A limit state with neither check switched on keeps its zeros.
      if (!(LimitStateTable[i].checkFlags & (CheckBitStrength | CheckBitStress))) continue;
      // State 3 is judged by moments, and so are 4 and 7 when the project has a seismic zone. The
      // others are judged by stresses.
      const bool strength = i == 3 || ((i == 4 || i == 7) && ProjectParameters.seismicZone != 0);
      for (int zz = z; zz <= z + 1 && zz < zoneCount; ++zz) {
        const ColumnZoneState& s = zones[zz].states[i];
        for (int j = 0; j < 4; ++j) {
          if (strength) {
            // The moment is measured against what the concurrent moment leaves: with a resisting
            // moment of 100 reduced to 80, a design moment of 40 gives 50.
            const double r = EllipticReduction(s, j, s.otherMoment[j]);
            // Beyond the section's axial capacity nothing of it is left.
            int16_t c = s.axialBeyond[j] ? 100 : r != 0 ? Pct(s.designMoment[j] / r) : 0;
            Raise(rec.concreteCheckPct[i], c);
            // Bending resistance belongs to concrete and bars together, so both fields show the
            // same share.
            rec.steelCheckPct[i] = rec.concreteCheckPct[i];
          } else {
            const double fc = d.concreteCompression[i], fy = d.barSteel[i];
            Raise(rec.concreteCheckPct[i], fc > 0 ? Pct(s.concreteStress[j] / fc) : 0);
            Raise(rec.steelCheckPct[i], fy > 0 ? Pct(s.steelStress[j] / fy) : 0);
          }
        }
      }
    }
  }
}

// The check-result record of the column element standing on this line at
// `level`, with its zone; null when the level has no column starting a
// member, its zone is skipped or the element lies outside the table.
CheckResultRecord* cGeoPil::ElementResultOfLevel(int level, int& zone) {
  const ColumnRecord& column = LevelColumnTable.At(level, columnLine);
  // A member over several storeys has its result at the level where it starts, so the other levels
  // give null.
  if (column.sezione == 0 || column.memberStoreys == 0) return nullptr;
  zone = ZoneOfLevel(level);
  // zone is already written when this returns null, so callers should use it only with a record.
  if (zone < 0 || (zones[static_cast<size_t>(zone)].flags & ZoneSkipped)) return nullptr;
  const int element = column.columnNumber;
  if (element < 0 || element >= static_cast<int>(ColumnCheckResults.size())) return nullptr;
  return &ColumnCheckResults[static_cast<size_t>(element)];
}

// The stress pass: the reference stresses of every column element under each
// load slot of the analysis and under the envelope of each limit state, as
// shares of the reference strengths; the column maxima of the drawings grow
// with every zone seen.
void cGeoPil::StressPass() {
  if (columnLine < 0 || columnLine >= ColumnLineTable.Capacity()) return;
  ColumnEnvelopes(0, kLimitStateCount - 1);
  // Follows the envelopes because the design moments are made from them.
  ColumnBiaxialMoments(0, kLimitStateCount - 1);
  const int levels = std::min<int>(Dimensions.nl, LevelColumnTable.Levels());
  // The highest slot, not a count: the loop below includes it. The clamp keeps it inside both the
  // result tables and the percentage fields.
  const int slots = std::clamp<int>(Dimensions.nlod, 0, std::min<int>(kCheckLoadSlots, kResultSlots) - 1);
  CPrgPil design;
  for (int level = levels - 1; level >= 1; --level) {
    int z = -1;
    CheckResultRecord* found = ElementResultOfLevel(level, z);
    if (!found) continue;
    CheckResultRecord& rec = *found;
    const ColumnRecord& column = LevelColumnTable.At(level, columnLine);
    const int element = column.columnNumber;
    // Cleared for the same reason as in StressEnvelope, since Raise keeps the larger value.
    for (int i = 0; i < kCheckLimitStates; ++i) rec.combinationStressPct[i] = 0;
    for (int i = 0; i < kCheckLoadSlots; ++i) rec.loadConditionStressPct[i] = 0;
    const int type = column.sezione - 1;
    if (type < 0 || type >= ColumnSectionTable.Capacity()) continue;
    const SectionTypeRecord& t = ColumnSectionTable[type];
    const double A = t.EA;
    const double I[2] = {t.EJ0, t.EJ1};
    // Half the section size turned from mm into cm: h = 500 gives 25.
    const double y[2] = {(t.h / 2) * 0.1, (t.b / 2) * 0.1};
    // |M / I x y + N / A|, a term with a zero denominator counting 0.
    auto stress = [&](int plane, double M, double N) {
      const double bending = I[plane] > 0 ? M / I[plane] * y[plane] : 0;
      const double axial = A > 0 ? N / A : 0;
      return std::abs(bending + axial);
    };
    const double sigma0 = LoadSlotReferenceStrength(ColumnConcrete(level));
    if (sigma0 > 0) {
      for (int k = 0; k <= slots; ++k) {
        if (element >= static_cast<int>(ColumnResults[k].size())) continue;
        const ColumnResultRecord& res = ColumnResults[k][static_cast<size_t>(element)];
        double worst = 0;
        for (int plane = 0; plane < 2; ++plane)
          for (int end = 0; end <= 4; end += 4)
            worst = std::max(worst, stress(plane, res.moment[end + plane], res.axial[end + plane]));
        Raise(rec.loadConditionStressPct[k], Pct(worst / sigma0));
      }
    }
    const ColumnStoreyRecord& st = storeys[static_cast<size_t>(zones[z].storey)];
    const LevelDesignRecord& d = design.LevelDesignData(st.level);
    for (int i = 0; i < kCheckLimitStates && i < kLimitStateCount; ++i) {
      if (!(LimitStateTable[i].checkFlags & (CheckBitStrength | CheckBitStress))) continue;
      // From kg/mm2 to kg/cm2, the unit of the stresses computed here: 1.5 becomes 150.
      const double reference = d.concreteCompression[i] * 100;
      for (int zz = z; zz <= z + 1 && zz < zoneCount; ++zz) {
        const ColumnZoneState& s = zones[zz].states[i];
        for (int j = 0; j < 4; ++j) {
          // From kg*mm to kg*cm, to suit the section values in cm. The fraction is dropped.
          const int32_t M = s.designMoment[j] / 10;
          // Cases 0 and 1 bend in plane 0, cases 2 and 3 in plane 1.
          if (reference > 0) Raise(rec.combinationStressPct[i], Pct(stress(j / 2, M, s.axialForce[j]) / reference));
          // The capacity design state gets its percentage but stays out of the maxima.
          if (i == LimitStateCapacityDesign) continue;
          // Shared by the stacks of the building and not reset here: each zone can only raise the
          // values. The moment goes in after the division by 10.
          int32_t* maxima = Dimensions.stackMaxima;
          maxima[0] = std::max(maxima[0], std::abs(M));
          maxima[1] = std::max(maxima[1], std::abs(s.shear[j / 2]));
          maxima[2] = std::max(maxima[2], std::abs(s.axialForce[j]));
        }
      }
    }
  }
}
