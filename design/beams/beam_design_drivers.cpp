// The beam design drivers: every beam line of the building, or the current
// one from the beam view with the working rules; and the capacity-design
// shear of a beam line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/base/combinations.h"
#include "design/base/design_run.h"
#include "design/base/member_workers.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_design_support.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/seismic_minimums.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/reinforcement/stored_bar_limits.h"
#include "platform/strings.h"

std::vector<std::vector<std::vector<BeamZoneRequirement>>> BeamDesignRequirements;

namespace {

// The rules one beam line is designed with.
struct BeamLineRules {
  int diameters[5] = {};  // descending, the fifth 0
  int sideDiameter = 0;
  int stirrupDiameter = 0;
  int cover = 0;
  DetailingSpecRecord detailing{};  // clamped
};

BeamLineRules LevelRules(int level) {
  BeamLineRules r;
  if (level < 0 || level >= BeamSpecTable.bars.Capacity()) return r;
  const BeamBarSpecRecord& bars = BeamSpecTable.bars[level];
  short d[4] = {bars.diameters[0], bars.diameters[1], bars.diameters[2], bars.diameters[3]};
  SortBarDiameters(d, r.diameters);
  r.sideDiameter = bars.dp;
  r.stirrupDiameter = bars.ds;
  r.cover = bars.cf;
  if (level < BeamSpecTable.detailing.Capacity()) r.detailing = BeamSpecTable.detailing[level];
  r.detailing = ClampedBeamDetailing(r.detailing);
  return r;
}

// The working rules of the beam view over the level's cover and detailing.
BeamLineRules WorkingRules(int level) {
  BeamLineRules r = LevelRules(level);
  const BeamWorkingSpecsRecord& w = BeamWorkingSpecs;
  short d[4] = {w.d0, w.d1, w.d1, w.d1};
  SortBarDiameters(d, r.diameters);
  r.sideDiameter = w.dp;
  r.stirrupDiameter = w.ds;
  BeamDetailingWords& b = r.detailing.beam;
  b.fx = w.fx;
  b.px = w.px;
  b.sx = w.sx;
  b.sa = w.sa;
  b.bx = w.bx;
  r.detailing = ClampedBeamDetailing(r.detailing);
  return r;
}

// The beam reinforcement table sized for the building, allocated when it is
// not.
bool BeamReinfReady() {
  if (BeamReinfTable.Levels() >= Dimensions.nl && BeamReinfTable.Frames() >= Dimensions.nt) return true;
  return AllocBeamReinf();
}

// What the design of line `g` asked of its zones before any bar was placed.
std::vector<BeamZoneRequirement> ZoneRequirements(const cGeoTrv& g) {
  std::vector<BeamZoneRequirement> zones(static_cast<size_t>(std::max<int>(g.zoneCount, 0)));
  for (int z = 0; z < g.zoneCount; ++z) {
    const BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
    zones[static_cast<size_t>(z)] = {zone.faces[0].barArea, zone.faces[1].barArea, zone.faces[2].barArea};
  }
  return zones;
}

void KeepRequirements(int level, int frame, std::vector<BeamZoneRequirement> zones) {
  if (level < 0 || frame < 0) return;
  auto& levels = BeamDesignRequirements;
  if (static_cast<int>(levels.size()) <= level) levels.resize(static_cast<size_t>(level) + 1);
  auto& frames = levels[static_cast<size_t>(level)];
  if (static_cast<int>(frames.size()) <= frame) frames.resize(static_cast<size_t>(frame) + 1);
  frames[static_cast<size_t>(frame)] = std::move(zones);
}

enum { kMsgFaceBeyondOneRun = 29662 };

// No run of the line just designed holds more bars than a project file
// keeps on one run: the zones of a run that asks for more (absurd demands,
// a material of no strain) are under-sized in bending, said once per face,
// and keep what fits.
void KeepFacesWithinOneRun(BeamReinfRecord& record, int anchorage) {
  cGeoTrv& g = *BeamLineGeometry;
  const std::vector<int> lost = CutBeamRunsToOneRun(record, g.zoneCount);
  static const char* const kZoneNames[3] = {"sinistra", "centrale", "destra"};
  static const char* const kFaceNames[3] = {"al lembo superiore", "di parete", "al lembo inferiore"};
  bool any = false;
  for (int z = 0; z < g.zoneCount && z < static_cast<int>(lost.size()); ++z) {
    if (!lost[static_cast<size_t>(z)]) continue;
    any = true;
    BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
    zone.flags = static_cast<uint8_t>(zone.flags | 2);
    const int span = GetUserSpanNumber(zone.spanNumber + 1);
    for (int face = 0; face < 3; ++face) {
      if (!(lost[static_cast<size_t>(z)] & (1 << face))) continue;
      const std::string zoneName = kZoneNames[z % 3], faceName = kFaceNames[face];
      const FormatArg args[] = {FormatArg(zoneName), FormatArg(span), FormatArg(g.level),
                                FormatArg(static_cast<int32_t>(kStoredRunBarsMax)), FormatArg(faceName)};
      AddCheckMessage(FormatTextArgs(LoadResString(kMsgFaceBeyondOneRun), args, 5), MessageObjectBeam,
                      static_cast<int16_t>(span), static_cast<int16_t>(g.level));
    }
  }
  // The runs the cut emptied go, as the readers' tidy drops them.
  if (any) TidyBeamBars(record, false, anchorage);
}

// The design of the built current line into `record` (cleared); what it
// asked of the zones before placing bars into `required`.
void DesignBuiltLine(CPrgTrv& t, const BeamLineRules& rules, BeamReinfRecord& record, std::vector<int32_t>& work,
                     std::vector<BeamZoneRequirement>& required) {
  cGeoTrv& g = *BeamLineGeometry;
  const int level = g.level;
  const LevelDesignRecord& lv = t.LevelDesignData(level);
  BeamEnvelopes(0, 8);
  t.sideDiameter = std::clamp(rules.sideDiameter, 6, 32);
  t.barAxisDepth = rules.cover + t.sideDiameter / 2;
  work.assign(static_cast<size_t>(std::max<int>(g.zoneCount, 1)), 0);
  t.SideBars(lv, rules.detailing, work.data());
  const int fx = 10 * rules.detailing.beam.fx, fm = 10 * rules.detailing.beam.fm;
  t.barAxisDepth = rules.cover + rules.diameters[0] / 2;
  t.MinimumSteel(t.sideDiameter, fx);
  t.ChooseDiameters(lv, rules.diameters, fm);
  t.barAxisDepth = rules.cover + t.mainDiameter / 2;
  t.MinimumSteel(t.secondDiameter ? t.secondDiameter : t.mainDiameter, fx);
  t.ChooseDiameters(lv, rules.diameters, fm);
  t.barAxisDepth = rules.cover + t.mainDiameter / 2;
  t.StartFromMinimum(t.barAxisDepth);
  int designed = 0;
  for (int i = 0; i < kLimitStateCount; ++i) {
    if (!LimitStateChecked(i, 7)) continue;
    designed = t.StressDesign(lv, i);
    if (designed == 0) break;
    t.StrengthDesign(lv, level, rules.diameters, i, rules.detailing);
  }
  t.AddTorsionSteel(lv, work.data());
  for (int z = 0; z < g.zoneCount; ++z) {
    BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
    if (g.spans[static_cast<size_t>(zone.span)].sectionTooSmall)
      for (BeamZoneFace& f : zone.faces) f.barArea = 0;
  }
  required = ZoneRequirements(g);
  if (designed == 0) return;
  const int anchorage = std::max(lv.anchorageDiameters, lv.minAnchorageDiameters);
  t.PlaceSideBars(record, work.data());
  const int spanRuns = record.runCount;
  t.PlaceSpanBars(record, fx);
  t.JoinRunsAtNodes(record);
  t.ExtendOverShortSupports(record, lv, spanRuns);
  const int bentRuns = record.runCount;
  t.PlaceBentBars(record);
  t.ExtendBentRuns(record, lv, bentRuns);
  const int zoneRuns = record.runCount;
  t.PlaceZoneBars(record, lv, 2);
  t.PlaceZoneBars(record, lv, 0);
  if (t.secondDiameter) t.UseSecondDiameter(record, zoneRuns);
  TidyBeamBars(record, true, anchorage);
  KeepFacesWithinOneRun(record, anchorage);
  if (ProjectParameters.seismicLimitStates != 0) {
    g.LoadZoneReinforcement();
    t.CheckBending(7, 7);
    BeamCapacityDesign(g);
  }
  t.DesignStirrups(record, lv, rules.stirrupDiameter, level, rules.detailing);
}

}  // namespace

namespace {

// One beam line of the building designed in the thread's current line.
struct BeamLinePiece {
  bool built = false;     // the line was built (a progress step; the bar selection reset)
  bool designed = false;  // and designed: its requirements and shortfalls hold
  std::vector<BeamZoneRequirement> required;
  std::vector<SeismicShortfall> shortfalls;
  MemberCapture capture;
};

// Line (f, l) cleared and designed into its record in the thread's current
// line with `t`.
void DesignLineOf(int f, int l, CPrgTrv& t, std::vector<int32_t>& work, BeamLinePiece& piece) {
  cGeoTrv* g = BeamLineGeometry;
  BeamReinfRecord& record = BeamReinfTable.At(l, f);
  ClearBeamReinf(record);
  piece.built = g->BuildBeamLine(f, l);
  if (!piece.built || !ReserveBeamStirrupZones(record, g->zoneCount)) return;
  DesignBuiltLine(t, LevelRules(l), record, work, piece.required);
  piece.designed = true;
  if (SeismicDetailingInForce()) piece.shortfalls = BeamSeismicShortfalls(*g, record);
}

// What a line designed on a worker leaves for the thread that files the
// lines in order.
int FileLinePiece(int f, int l, BeamLinePiece& piece) {
  FileMemberCapture(piece.capture);
  if (!piece.built) return 0;
  Flux.beamBar = 1;
  ProgressStep(1);
  if (!piece.designed) return 0;
  KeepRequirements(l, f, std::move(piece.required));
  return ReportBeamShortfalls(piece.shortfalls);
}

// A worker's own line, design object and work array.
struct BeamDesignKit {
  std::unique_ptr<cGeoTrv> line;
  std::unique_ptr<CPrgTrv> design;
  std::vector<int32_t> work;
  struct Installed {
    cGeoTrv* previous;
    void Restore() { BeamLineGeometry = previous; }
  };
  Installed Install() {
    Installed before{BeamLineGeometry};
    BeamLineGeometry = line.get();
    return before;
  }
};

}  // namespace

void DesignAllBeams() {
  cGeoTrv* g = BeamLineGeometry;
  if (!g || !BeamReinfReady()) return;
  BeamDesignRequirements.clear();
  CPrgTrv t;
  if (!t.HasLevelData()) return;
  std::vector<int32_t> work;
  // The envelopes of the spans serve every line; the bars change.
  const DesignRunScope run(true);
  int seismicLeft = 0;
  const int lines = std::max(0, Dimensions.nt * Dimensions.nl);
  // The lines on the workers (each line depends on its own envelopes and
  // rules alone), filed in the order of the frames and their levels, but
  // the last ones, designed in the program's line, which they leave as the
  // design of one line after the other does.
  auto designHere = [&](int i) {
    BeamLinePiece piece;
    DesignLineOf(i / Dimensions.nl, i % Dimensions.nl, t, work, piece);
    seismicLeft += FileLinePiece(i / Dimensions.nl, i % Dimensions.nl, piece);
  };
  // A line the program's line holds is taken as it is, not built again: the
  // first, when it is that one, is designed there too.
  int first = 0;
  if (lines > 2 && g->level == 0 && g->frame == 0 && ProjectStateFlags.flag[FlagBeamsDesigned]) designHere(first++);
  const int last = lines - kMembersLeftHere;
  const int workers = MemberWorkers(last - first);
  if (workers > 1) {
    PrepareKeptBeamStations();
    const int supports = g->spanCapacity + 1;
    const int32_t selection = Flux.beamBar;
    Flux.beamBar = 1;  // the value every line built sets: no worker writes it
    std::vector<BeamLinePiece> pieces;
    const int from = first;
    RunMemberPieces<BeamDesignKit>(
        last - from, workers, pieces,
        [supports] {
          auto kit = std::make_unique<BeamDesignKit>();
          kit->line = std::make_unique<cGeoTrv>(supports);
          kit->design = std::make_unique<CPrgTrv>();
          return kit;
        },
        [from](int k, BeamDesignKit& kit, BeamLinePiece& piece) {
          const int i = from + k;
          DesignLineOf(i / Dimensions.nl, i % Dimensions.nl, *kit.design, kit.work, piece);
        });
    Flux.beamBar = selection;
    for (int i = from; i < last; ++i)
      seismicLeft += FileLinePiece(i / Dimensions.nl, i % Dimensions.nl, pieces[static_cast<size_t>(i - from)]);
    g->level = -1;
    first = last;
  }
  for (int i = first; i < lines; ++i) designHere(i);
  ReportSeismicMinimumsLeft(seismicLeft);
}

void DesignBeamFrame() {
  cGeoTrv* g = BeamLineGeometry;
  DesignRunFlags.beamFromView = 1;
  if (!g || g->frame < 0 || g->level < 0 || !BeamReinfReady()) {
    DesignRunFlags.beamFromView = 0;
    return;
  }
  const int f = g->frame, l = g->level;
  if (l >= BeamReinfTable.Levels() || f >= BeamReinfTable.Frames()) {
    DesignRunFlags.beamFromView = 0;
    return;
  }
  const BeamLineRules rules = WorkingRules(l);
  BeamReinfRecord& record = BeamReinfTable.At(l, f);
  ClearBeamReinf(record);
  g->level = -1;
  CPrgTrv t;
  if (!t.HasLevelData() || !g->BuildBeamLine(f, l) || !ReserveBeamStirrupZones(record, g->zoneCount)) {
    DesignRunFlags.beamFromView = 0;
    return;
  }
  std::vector<int32_t> work;
  std::vector<BeamZoneRequirement> required;
  DesignBuiltLine(t, rules, record, work, required);
  KeepRequirements(l, f, std::move(required));
  ReportSeismicMinimumsLeft(ReportBeamSeismicMinimums(*g, record));
  DesignRunFlags.beamFromView = 0;
  g->barsPending = 1;
  g->CheckReinforcement();
}

void BeamCapacityDesign() {
  if (BeamLineGeometry) BeamCapacityDesign(*BeamLineGeometry);
}

void BeamCapacityDesign(cGeoTrv& line) {
  cGeoTrv* g = &line;
  const ProjectParametersRecord& p = ProjectParameters;
  if ( !(p.capacityDesignRules & CapacityBeamShear) || LimitStateTable.Capacity() <= 7) return;
  const double gb = p.gammaBeamShear * 0.01;
  // The shear of the gravity loads: the state's combination without the
  // seismic action (never the kept envelope of the state, which holds it).
  LimitStateRecord gravity = LimitStateTable[LimitStateCapacityDesign];
  gravity.seismicFactor = 0;
  const FrameGeometry* frame = g->frame >= 0 && g->frame < static_cast<int>(FrameGeometryTable.size())
                                   ? &FrameGeometryTable[static_cast<size_t>(g->frame)]
                                   : nullptr;
  for (int s = 0; s < g->spanCount && frame; ++s) {
    const BeamSpanRecord& span = g->spans[static_cast<size_t>(s)];
    if (span.excluded || span.sectionTooSmall || !span.member || !span.spanRecord) continue;
    if (span.panelBeam || span.panelBeamAbove) continue;
    bool supported = true;
    for (const int n : {span.startNode, span.endNode}) {
      const int fn = g->nodes[static_cast<size_t>(n)].frameNode;
      supported = supported && (FindColumnAboveNode(*frame, fn) != kNoMember || FindColumnBelowNode(*frame, fn) != kNoMember);
    }
    if (!supported) continue;
    const double L = std::max(3.5 * span.depth, static_cast<double>(span.clearLength));
    if (L <= 0) continue;
    BeamZoneRecord& left = g->zones[static_cast<size_t>(3 * s)];
    BeamZoneRecord& right = g->zones[static_cast<size_t>(3 * s + 2)];
    const int64_t R1L = static_cast<int64_t>(left.slot[7].resistingMoment[0]);
    const int64_t R2L = static_cast<int64_t>(left.slot[7].resistingMoment[1]);
    const int64_t R1R = static_cast<int64_t>(right.slot[7].resistingMoment[0]);
    const int64_t R2R = static_cast<int64_t>(right.slot[7].resistingMoment[1]);
    const BeamSpanEnvelopeRecord env = BeamSpanEnvelopeUnder(*span.spanRecord, LimitStateCapacityDesign, gravity);
    int32_t vl = std::max(std::abs(env.shear[0][0]), std::abs(env.shear[0][1]));
    int32_t vr = std::max(std::abs(env.shear[2][0]), std::abs(env.shear[2][1]));
    if (span.shortSpan) vl = vr = std::max(vl, vr);
    const int64_t V1 = static_cast<int64_t>((R2L + R1R) / L * gb);
    const int64_t V2 = static_cast<int64_t>((R1L + R2R) / L * gb);
    const int64_t add = std::max(V1, V2);
    left.slot[7].shear = static_cast<int32_t>(std::clamp<int64_t>(vl + add, 0, INT32_MAX));
    right.slot[7].shear = static_cast<int32_t>(std::clamp<int64_t>(vr + add, 0, INT32_MAX));
  }
}
