// The hinge capacities from the designed reinforcement: every beam line and
// column stack built again through the design layer, its life-safety checks
// made with the bars it holds, and each zone's resisting moments, curvature
// limits, bars and stirrups turned into the hinge record of its element.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "design/base/design_base.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/sections/slu_circle.h"
#include "design/sections/slu_rect.h"
#include "model/design_state.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/field_ranges.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "nonlinear/pushover/hinge_rotations.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"
#include "platform/parallel.h"

namespace {

constexpr double kToMpa = 0.009806805923310779;  // kg/mm2 x 1000 to MPa
// A column storey whose gravity axial force passes its section's capacity.
constexpr int kMsgGravityBeyondCapacity = 29786;
constexpr double kCapacityPi = 3.14159265358979323846;
// The limit state of the capacities: life safety, or the ultimate limit
// state where the project has no life-safety strengths (no seismic site).
int CapacityLimitState() {
  return LimitStateHasStrengths(LimitStateSeismicLife) ? LimitStateSeismicLife : LimitStateUltimate;
}

// A value the section checks could not give (a limit state without
// strengths) counts as 0: the hinge yields at once rather than never.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Every capacity and rotation of the records finite.
void MakeFinite(cRiks& riks) {
  for (BeamHingeRecord& h : riks.beamHinges)
    for (double* a : {h.posCapacity, h.negCapacity, h.posUltimate, h.negUltimate, h.posYield, h.negYield})
      for (int k = 0; k < 3; ++k) a[k] = Finite(a[k]);
  for (ColumnHingeRecord& h : riks.columnHinges)
    for (double* a : {h.posCapacity, h.negCapacity, h.posUltimate, h.negUltimate, h.posYield, h.negYield})
      for (int k = 0; k < 4; ++k) a[k] = Finite(a[k]);
}

double Smaller(double a, double b) {
  if (a <= 0) return b;
  if (b <= 0) return a;
  return std::min(a, b);
}

// The gravity combination of the life-safety state: permanent conditions
// whole, variable ones with their quasi-permanent factor, the seismic slot
// out.
std::vector<double> GravityFactors() {
  const int slots = std::min(StaticSlots(), LoadConditionTable.Capacity());
  std::vector<double> f(static_cast<size_t>(std::max(slots, 0)), 0.0);
  for (int i = 0; i < slots; ++i) {
    const LoadConditionRecord& r = LoadConditionTable[i];
    const int kind = LoadConditionKind(r);
    f[static_cast<size_t>(i)] = kind == LoadClassPermanent ? 1.0 : kind == 0 ? 0.0 : r.psi_2 * 0.01;
  }
  return f;
}

// What one beam line or column stack gives the capacity step: the hinge
// records of its elements (copies, applied in the order of the pieces), the
// messages its checks filed while it ran beside others, and the error of an
// under-sized zone, which stops the step there.
template <class Record>
struct CapacityPiece {
  std::vector<std::pair<int, Record>> records;
  MessageCapture messages;
  std::string error;
  bool failed = false;
  bool built = false;  // the line or stack was built (the bar selection reset)
  std::vector<cRiks::CapacityNote> notes;  // columns beyond their capacity

  // The piece's copy of the record of `element`, taken from `all` the
  // first time.
  Record& At(int element, const std::vector<Record>& all) {
    for (auto& r : records)
      if (r.first == element) return r.second;
    records.emplace_back(element, all[static_cast<size_t>(element)]);
    return records.back().second;
  }
};
using BeamPiece = CapacityPiece<BeamHingeRecord>;
using ColumnPiece = CapacityPiece<ColumnHingeRecord>;

// Beam line (f, l), built in the thread's current line.
void BeamLineCapacities(const cRiks& riks, int f, int l, int kState, const HingeReductions& red, BeamPiece& piece) {
  cGeoTrv* line = BeamLineGeometry;
  char text[96];
  piece.built = line->BuildBeamLine(f, l);
  if (!piece.built || !line->LayoutBars()) return;
  line->CheckShearForLimitState(kState);
  const BeamReinfRecord* reinf = line->ReinforcementRecord();
  const BeamStirrupZone* stirrups = reinf ? BeamStirrups(*reinf) : nullptr;
  const int stirrupCount = reinf ? reinf->zoneCount : 0;
  for (int s = 0; s < line->spanCount; ++s) {
    const BeamSpanRecord& span = line->spans[static_cast<size_t>(s)];
    const SpanRecord* sr = span.spanRecord;
    if (!sr || sr->sezione == 0) continue;
    const int element = SpanElementIndex(*sr);
    if (element < 0 || element >= riks.beamCount || riks.IsEdgeBeam(element)) continue;
    BeamHingeRecord& h = piece.At(element, riks.beamHinges);
    const double length = riks.frame->beams[element].L;
    for (int k = 0; k < 3; ++k) {
      const size_t zi = static_cast<size_t>(3 * s + k);
      if (zi >= line->zones.size()) break;
      const BeamZoneRecord& z = line->zones[zi];
      if (z.flags & 2) {
        std::snprintf(text, sizeof text, "Trave %d livello %d sottodimensionata a flessione: analisi pushover impossibile.",
                      z.spanNumber + 1, l);
        piece.error = text;
        piece.failed = true;
        return;
      }
      if (span.excluded) continue;
      const BeamZoneSlot& slot = z.slot[kState];
      h.posCapacity[k] = slot.resistingMoment[1] * 0.1;
      h.negCapacity[k] = slot.resistingMoment[0] * 0.1;
      RotationInput in;
      in.elementLength = length;
      in.h = z.height;
      in.b = std::min(z.width[0], z.width[1]);
      in.fc = z.fcd1000 * kToMpa;
      in.fy = z.fyd1000 * kToMpa;
      ConfinementInput conf;
      const int cover = std::min(z.cover[0], z.cover[1]);
      conf.b0 = std::min(z.width[0], z.width[1]) - 2.0 * cover;
      conf.h0 = z.height - z.cover[0] - z.cover[1];
      conf.bars = z.faces[0].barCount + z.faces[1].barCount + z.faces[2].barCount;
      conf.fyw = in.fy;
      conf.fc = in.fc;
      if (stirrups && static_cast<int>(zi) < stirrupCount) {
        const BeamStirrupZone& st = stirrups[zi];
        conf.stirrupArea = st.legs * kCapacityPi * st.diameter * st.diameter / 4.0;
        conf.spacing = st.spacing;
      }
      const double m = ConfinementFactor(conf, red.frco);
      // Sagging puts face 0 (bottom bars) in tension, hogging face 1 (top).
      for (int sign = 0; sign < 2; ++sign) {
        const double* c = z.curvature[sign];
        in.phiY = Smaller(c[0], c[1]);
        in.phiU = Smaller(c[3], c[2] * m);
        const BeamZoneFace& bars = z.faces[sign == 0 ? 2 : 0];
        in.barArea = bars.barArea;
        in.barCount = bars.barCount;
        const LimitRotation r = BeamLimitRotation(in, red);
        (sign == 0 ? h.posUltimate : h.negUltimate)[k] = r.thetaU;
        (sign == 0 ? h.posYield : h.negYield)[k] = r.thetaY;
      }
      if (k != 1) {
        const int end = k == 0 ? 0 : 1;
        h.shearTerm[end] = slot.resistingShear * length / 0.9;
        h.gravityShear[end] = slot.gravityShear * length;
      }
    }
    h.shearFactor = 1.0;
  }
}

// Zone z of the current stack with its laid bars, at limit state `ls`,
// under the axial force N (kg, compression positive) of the run's gravity
// state: the resisting moments of the four cases (axis 1 +, -, axis 2 +, -)
// and their curvature limits, with the zone's strengths. Both signs of an
// axis are taken at the one axial force the hinge starts from, so that a
// hinge and its mirror image resist alike (the envelope's cases would put
// each sign at the axial force of another combination). A circle's ring by
// exact integration over the circle, the same about both axes.
ColumnZoneRecord ZoneSectionAtGravity(const cGeoPil& g, int z, const LevelDesignRecord& level, int ls, double N) {
  const ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
  const ColumnStoreyRecord& s = g.storeys[static_cast<size_t>(zone.storey)];
  const bool circular = zone.shape == kCircularSection;
  ColumnServiceFaces faces;
  for (int f = 0; f < (circular ? 1 : 4); ++f) {
    faces.count[f] = zone.faces[f].barCount;
    faces.axis[f] = zone.faces[f].axisDistance;
    faces.diameter[f] = zone.faces[f].maxDiameter;
    faces.area[f] = std::max(zone.faces[f].steelArea, 0);
  }
  ColumnZoneRecord rec = ColumnServiceSection(zone, ls, faces);
  ColumnZoneSlot& slot = rec.slot[ls];
  if (circular) {
    // The ring's section reads whole kilograms.
    const double held = std::clamp(std::round(N), -2e9, 2e9);
    for (int c = 0; c < 4; ++c) slot.axialForce[c] = static_cast<int32_t>(held);
    rec.face[0].minDiameter = zone.faces[0].minDiameter;
    cSluCir c;
    cSluCir::CheckZone(c, rec, ls, level, ColumnConcrete(s.level), StoreyHoopRules(s, nullptr));
    return rec;
  }
  g.LaidZoneBars(z, rec.laid);
  CPrgSluRet r;
  CPrgSluRet::Setup(r, level, ls, ColumnConcrete(s.level));
  CPrgSluRet::LoadColumnZone(r, rec, 1);
  for (int cs = 0; cs < 4; ++cs) {
    const int axis = cs / 2, face = cs % 2;
    slot.primaryResisting[cs] = CPrgSluRet::ResistingMoment(r, axis, face, N);
    slot.secondaryResisting[cs] = 0;
    slot.axialBeyond[cs] = r.beyondCapacity;
    slot.axialCapacity[cs] = r.axialCapacity;
    // Zone order: concrete at 0.00175, bars yielding, concrete at eps_cu,
    // bars at eps_su.
    const double* cv = r.curvature[axis][face];
    rec.curvature[cs][0] = cv[1];
    rec.curvature[cs][1] = cv[0];
    rec.curvature[cs][2] = cv[3];
    rec.curvature[cs][3] = cv[2];
  }
  // The strengths in thousandths fit their 32-bit fields: the data check
  // holds a bar's yield stress to kBarStress and a concrete's strength to
  // kConcreteStrength by name, the material factors it takes are at least 1
  // and the strength reduction is a 16-bit percentage.
  static_assert(kBarStress.StoredMax() * ((100.0 + 32768) / 100) * 1000 < INT32_MAX, "fyd x 1000 in 32 bits");
  static_assert(kConcreteStrength.StoredMax() * 0.01 * 1000 < INT32_MAX, "fcd x 1000 in 32 bits");
  rec.fyd1000 = static_cast<int32_t>(r.fyd * 1000);
  rec.fcd1000 = static_cast<int32_t>(r.fcd * 1000);
  return rec;
}

// Whether joint k of the current stack (k = 0 its foot, k the head of
// storey k - 1) is left out of the joint checks: the foot of the stack, the
// head of a wall storey or of a storey next to a wall panel (as the design's
// joint check leaves them), and a joint the beams confine on all four sides
// (only joints not fully confined are checked, DM 2008 §7.4.4.3).
bool JointLeftOut(const cGeoPil& g, int k) {
  if (k <= 0 || k > g.storeyCount || k >= g.jointCount) return true;
  const ColumnStoreyRecord& below = g.storeys[static_cast<size_t>(k - 1)];
  return below.isWall || g.IsNextToWallPanel(k - 1) || g.joints[static_cast<size_t>(k)].confined;
}

// The joint part of a column's hinge record: strengths, areas and stirrup
// deductions of the storey's lower and upper joint. A joint left out of the
// checks keeps its terms with strengths a thousand times larger; a column
// whose joints are all left out (a wall, a storey framed by beams on every
// side) is exempt.
void ColumnJoints(const cGeoPil& g, int storey, ColumnHingeRecord& h) {
  bool leftOut[2];
  for (int joint = 0; joint < 2; ++joint) {
    const int k = storey + joint;
    const ColumnJointStrength j = g.JointStrength(k);
    leftOut[joint] = JointLeftOut(g, k);
    const double scale = leftOut[joint] ? 1000.0 : 1.0;
    const double c1 = j.compressionLimit / 0.9 * scale, t1 = j.tensionLimit / 0.9 * scale;
    h.jointCompression[joint] = c1 > 0 ? c1 : 1e20;
    h.jointTension[joint] = t1 > 0 ? t1 : 1e20;
    h.jointArea[joint] = j.jointArea;
    h.jointArea[2 + joint] = j.homogenisedArea;
    // Component order: axis 1 with frame A, axis 2 with frame B.
    h.jointDeduction[2 * joint] = j.stirrupForce[0];
    h.jointDeduction[2 * joint + 1] = j.stirrupForce[1];
  }
  const ColumnStoreyRecord& s = g.storeys[static_cast<size_t>(storey)];
  h.jointExempt = s.isWall || g.IsFramedByBeams(storey) || (leftOut[0] && leftOut[1]);
}

// Column stack c, built in the thread's current stack; `design` holds the
// design data of every level, `gravityAxial` the gravity state's axial force
// at the foot and head of every column element (ColumnGravityAxial).
void ColumnStackCapacities(const cRiks& riks, int c, int kState, const HingeReductions& red, const CPrgPil& design,
                           const std::vector<double>& gravityAxial, ColumnPiece& piece) {
  cGeoPil* g = GeoPil;
  char text[96];
  piece.built = g->BuildColumnStack(c);
  if (!piece.built || !g->LayoutBars()) return;
  g->CheckShearForLimitState(kState);
  const ColumnReinfRecord* reinf = c < ColumnReinfTable.Count() ? &ColumnReinfTable[c] : nullptr;
  const ColumnStirrupRecord* stirrups = reinf ? ColumnStirrups(*reinf) : nullptr;
  const int stirrupCount = reinf ? reinf->zoneCount : 0;
  for (int zi = 0; zi < g->zoneCount; ++zi) {
    const ColumnStackZone& zone = g->zones[static_cast<size_t>(zi)];
    const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(zone.storey)];
    if (!s.column) continue;
    const int element = ColumnElementIndex(*s.column);
    if (element < 0 || element >= riks.columnCount) continue;
    if (zone.flags & ZoneUndersized) {
      std::snprintf(text, sizeof text, "Pilastro %d livello %d: sezione insufficiente, analisi pushover impossibile.", c + 1,
                    s.level);
      piece.error = text;
      piece.failed = true;
      return;
    }
    if (zone.flags & ZoneSkipped) continue;
    const int end = zi % 2;  // 0 foot, 1 head
    ColumnHingeRecord& h = piece.At(element, riks.columnHinges);
    const ColumnElement& col = riks.frame->columns[element];
    const bool circular = zone.shape == kCircularSection;
    const LevelDesignRecord& level = design.LevelDesignData(s.level);
    // The section with the zone's laid bars at the axial force of the
    // gravity state at this end: the resisting moments of both signs and
    // their curvature limits, and the zone's strengths for the rotations.
    const double N = gravityAxial[static_cast<size_t>(2 * element + end)];
    const ColumnZoneRecord rec = ZoneSectionAtGravity(*g, zi, level, kState, N);
    // Beyond the section's axial capacity its resisting moments are 0: the
    // hinge yields at once. Said once per storey.
    const bool* beyond = rec.slot[kState].axialBeyond;
    if ((beyond[0] || beyond[1] || beyond[2] || beyond[3]) &&
        (piece.notes.empty() || piece.notes.back().columnLine != c + 1 || piece.notes.back().level != s.level))
      piece.notes.push_back({FormatResStringII(kMsgGravityBeyondCapacity, c + 1, s.level), c + 1, s.level});
    // The shear strengths of the design's zone record.
    const ColumnZoneState& state = zone.states[kState];
    const double fc = rec.fcd1000 > 0 ? rec.fcd1000 * kToMpa : level.concreteCompression[kState] * 1000 * kToMpa;
    const double fy = rec.fyd1000 > 0 ? rec.fyd1000 * kToMpa : level.barSteel[kState] * 1000 * kToMpa;
    // A circle's diameter is its size in both axes.
    const int b1 = rec.size[0], b2 = circular ? rec.size[0] : rec.size[1];
    const double area = circular ? kCapacityPi * b1 * b1 / 4.0 : static_cast<double>(b1) * b2;
    h.axialCapacity = area * level.concreteCompression[kState] * 0.001 * col.L;
    // The storey's end-zone stirrups (its first record) confine both ends.
    ColumnStirrupRecord st{};
    if (stirrups && 2 * zone.storey < stirrupCount) st = stirrups[2 * zone.storey];
    int zoneBars = 0;
    for (const ColumnFaceBlock& f : zone.faces) zoneBars += f.barCount;
    for (int cs = 0; cs < 4; ++cs) {
      const int axis = cs / 2, sign = cs % 2;
      const int k = 2 * axis + end;  // component: axis 1 end 1, axis 1 end 2, axis 2 end 1, axis 2 end 2
      (sign == 0 ? h.posCapacity : h.negCapacity)[k] = std::fabs(rec.slot[kState].primaryResisting[cs]) * 0.1;
      RotationInput in;
      in.elementLength = axis == 0 ? col.L1 : col.L2;
      in.h = axis == 0 ? b1 : b2;
      in.b = axis == 0 ? b2 : b1;
      in.fc = fc;
      in.fy = fy;
      if (circular) {
        // Every face takes a third of the ring's bars and a third of its
        // area: the mean diameter of the ring's bars, whole counts or not.
        in.barArea = zone.faces[0].steelArea;
        in.barCount = zone.faces[0].barCount;
      } else {
        // Tension face of the case: faces 0/1 for axis 1, 2/3 for axis 2.
        const int face = 2 * axis + (sign == 0 ? 1 : 0);
        const int other = axis == 0 ? 2 : 0;
        in.barArea = zone.faces[face].steelArea + (zone.faces[other].steelArea + zone.faces[other + 1].steelArea) / 3.0;
        in.barCount = zone.faces[face].barCount + (axis == 1 ? 2 : 0);
      }
      ConfinementInput conf;
      conf.b0 = in.b - 2.0 * zone.cover;
      conf.h0 = in.h - 2.0 * zone.cover;
      conf.circular = circular;
      conf.integerPitch = true;
      conf.bars = zoneBars;
      const int legs = circular || axis == 0 ? st.legsMain : st.legsSecondary;
      conf.stirrupArea = legs * kCapacityPi * st.diameter * st.diameter / 4.0;
      conf.spacing = st.spacing * 10.0;
      conf.fyw = fy;
      conf.fc = fc;
      const double m = ConfinementFactor(conf, red.frco);
      // Concrete at 0.00175, bars yielding, concrete at its ultimate
      // strain (the one confinement raises), bars at their ultimate strain.
      const double* cv = rec.curvature[cs];
      in.phiY = Smaller(cv[0], cv[1]);
      in.phiU = Smaller(cv[3], cv[2] * m);
      const LimitRotation r = ColumnLimitRotation(in, red);
      (sign == 0 ? h.posUltimate : h.negUltimate)[k] = r.thetaU;
      (sign == 0 ? h.posYield : h.negYield)[k] = r.thetaY;
    }
    for (int axis = 0; axis < 2; ++axis) {
      const double L = axis == 0 ? col.L1 : col.L2;
      if (state.shearCapacity[axis] > 0) h.shearTerm[axis] = state.shearCapacity[axis] * L / 0.9;
      h.shearFactor[axis] = 1.0;
    }
    ColumnJoints(*g, zone.storey, h);
  }
}

// The axial force (kg, compression positive) of the runs' gravity state at
// the foot and at the head of every column element, 2 i and 2 i + 1: the
// gravity combination of the static conditions, the mean of the values the
// two planes give (as the gravity axial terms take it).
std::vector<double> ColumnGravityAxial(const cRiks& riks) {
  const std::vector<double> factors = GravityFactors();
  std::vector<double> n(2 * static_cast<size_t>(std::max(riks.columnCount, 0)), 0.0);
  for (int i = 0; i < riks.columnCount; ++i)
    for (size_t slot = 0; slot < factors.size(); ++slot) {
      if (static_cast<size_t>(i) >= ColumnResults[slot].size()) continue;
      const ColumnResultRecord& r = ColumnResults[slot][static_cast<size_t>(i)];
      n[2 * static_cast<size_t>(i)] += factors[slot] * (r.axial[4] + static_cast<double>(r.axial[5])) / 2;
      n[2 * static_cast<size_t>(i) + 1] += factors[slot] * (r.axial[0] + static_cast<double>(r.axial[1])) / 2;
    }
  return n;
}

void GravityForces(cRiks& riks) {
  const std::vector<double> factors = GravityFactors();
  for (int i = 0; i < riks.beamCount; ++i) {
    if (!riks.BeamHasHinges(i)) continue;
    BeamHingeRecord& h = riks.beamHinges[static_cast<size_t>(i)];
    for (int s = 0; s < 3; ++s) h.gravityMoment[s] = 0;
    for (size_t slot = 0; slot < factors.size(); ++slot) {
      if (static_cast<size_t>(i) >= BeamResults[slot].size()) continue;
      const BeamResultRecord& r = BeamResults[slot][static_cast<size_t>(i)];
      h.gravityMoment[0] += factors[slot] * r.moment[0];
      h.gravityMoment[1] += factors[slot] * r.moment[3];
      h.gravityMoment[2] += factors[slot] * r.moment[6];
    }
  }
  for (int i = 0; i < riks.columnCount; ++i) {
    if (!riks.ColumnHasHinges(i)) continue;
    ColumnHingeRecord& h = riks.columnHinges[static_cast<size_t>(i)];
    const double L = riks.frame->columns[i].L;
    for (double& m : h.gravityMoment) m = 0;
    h.gravityAxial[0] = h.gravityAxial[1] = 0;
    for (size_t slot = 0; slot < factors.size(); ++slot) {
      if (static_cast<size_t>(i) >= ColumnResults[slot].size()) continue;
      const ColumnResultRecord& r = ColumnResults[slot][static_cast<size_t>(i)];
      const double f = factors[slot];
      h.gravityMoment[0] += f * r.moment[4];
      h.gravityMoment[1] += f * r.moment[0];
      h.gravityMoment[2] += f * r.moment[5];
      h.gravityMoment[3] += f * r.moment[1];
      h.gravityAxial[0] += f * (r.axial[4] + r.axial[5]) * L / 2;
      h.gravityAxial[1] += f * (r.axial[0] + r.axial[1]) * L / 2;
    }
    // The gravity shear of each axis times its length: the difference of
    // the gravity end moments, in the sense of the antisymmetric force the
    // hinge adds it to (A = m1 - m2).
    h.gravityShear[0] = h.gravityMoment[0] - h.gravityMoment[1];
    h.gravityShear[1] = h.gravityMoment[2] - h.gravityMoment[3];
  }
  riks.ComputeJointGravityStresses();
}

// The pieces 0 .. count - 1 (beam lines or column stacks) into `all`, in
// their order, up to the first that fails (false, with its error). On one
// thread each piece works in the thread's current line or stack (`current`)
// and files its messages. On more, the pieces run side by side, each in a
// line or stack of its own (`make`) with its messages kept; then their
// records, messages and bar-selection resets are applied in their order,
// and the last piece made runs again in the current line or stack, so that
// everything is left as one piece after the other leaves it.
template <class Record, class Kind, class Work>
bool RunPieces(int count, int threads, std::vector<Record>& all, const Kind& kind, const Work& work, std::string& error,
               std::vector<cRiks::CapacityNote>& notes) {
  using Piece = CapacityPiece<Record>;
  int32_t& barSelection = Kind::Selection();
  auto apply = [&](Piece& piece) {
    for (auto& r : piece.records) all[static_cast<size_t>(r.first)] = r.second;
    for (auto& n : piece.notes) notes.push_back(std::move(n));
    if (piece.failed) error = piece.error;
    return !piece.failed;
  };
  if (threads <= 1 || count <= 1) {
    for (int i = 0; i < count; ++i) {
      Piece piece;
      work(i, piece);
      if (!apply(piece)) return false;
    }
    return true;
  }
  std::vector<Piece> pieces(static_cast<size_t>(count));
  // Bars of a built line or stack select their first run; held at 1 while
  // the pieces run, so that no worker writes it.
  const int32_t selection = barSelection;
  barSelection = 1;
  // Lines or stacks of the workers' own, each used by one piece at a time
  // and kept for the next (their tables grow once).
  std::mutex spareLock;
  std::vector<decltype(kind.Make())> spare;
  ParallelFor(
      count,
      [&](int i) {
        Piece& piece = pieces[static_cast<size_t>(i)];
        auto* before = Kind::Current();
        decltype(kind.Make()) own;
        try {
          {
            std::lock_guard<std::mutex> hold(spareLock);
            if (!spare.empty()) {
              own = std::move(spare.back());
              spare.pop_back();
            }
          }
          if (!own) own = kind.Make();
          Kind::Install(own.get());
          MessageCaptureScope capture(piece.messages);
          work(i, piece);
        } catch (const std::bad_alloc&) {
          piece.failed = true;
          piece.error = "Memoria insufficiente per le capacità delle cerniere plastiche.";
        }
        Kind::Install(before);
        if (own) {
          std::lock_guard<std::mutex> hold(spareLock);
          spare.push_back(std::move(own));
        }
      },
      threads);
  barSelection = selection;
  int last = count - 1;
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    Piece& piece = pieces[static_cast<size_t>(i)];
    ReplayCapturedMessages(piece.messages);
    if (piece.built) barSelection = 1;
    if (!apply(piece)) {
      last = i;
      ok = false;
      break;
    }
  }
  // The current line or stack as the last piece leaves it; its messages and
  // records are those already applied.
  if (Kind::Current()) {
    Piece again;
    MessageCapture discarded;
    MessageCaptureScope capture(discarded);
    work(last, again);
  }
  return ok;
}

// The thread's current beam line, a line of a worker's own as large as the
// program's, and the selected bar run the building of a line resets.
struct BeamLines {
  int supports = 2;
  static cGeoTrv* Current() { return BeamLineGeometry; }
  static void Install(cGeoTrv* line) { BeamLineGeometry = line; }
  std::unique_ptr<cGeoTrv> Make() const { return std::unique_ptr<cGeoTrv>(new cGeoTrv(supports)); }
  static int32_t& Selection() { return Flux.beamBar; }
};

// The same of column stacks.
struct ColumnStacks {
  int levels = 1;
  static cGeoPil* Current() { return GeoPil; }
  static void Install(cGeoPil* stack) { GeoPil = stack; }
  std::unique_ptr<cGeoPil> Make() const { return std::unique_ptr<cGeoPil>(new cGeoPil(levels)); }
  static int32_t& Selection() { return Flux.columnBar; }
};

bool BeamCapacities(cRiks& riks, int threads, std::string& error) {
  if (!BeamLineGeometry) return true;
  const int kState = CapacityLimitState();
  const HingeReductions red = CurrentHingeReductions();
  // From the top level down, the frames in their order.
  std::vector<std::pair<int, int>> lines;
  for (int l = Dimensions.nl - 1; l >= 1; --l)
    for (int f = 0; f < Dimensions.nt; ++f) lines.emplace_back(f, l);
  BeamLines kind;
  kind.supports = BeamLineGeometry->spanCapacity + 1;
  return RunPieces(
      static_cast<int>(lines.size()), threads, riks.beamHinges, kind,
      [&](int i, BeamPiece& piece) {
        const auto fl = lines[static_cast<size_t>(i)];
        BeamLineCapacities(riks, fl.first, fl.second, kState, red, piece);
      },
      error, riks.capacityNotes);
}

bool ColumnCapacities(cRiks& riks, int threads, std::string& error) {
  if (!GeoPil) return true;
  const int kState = CapacityLimitState();
  const HingeReductions red = CurrentHingeReductions();
  CPrgPil design;
  for (int l = 0; l < Dimensions.nl && l < design.LevelCount(); ++l)
    design.FillLevelDesignData(l, ColumnBarSteel(l), ColumnConcrete(l), ColumnStirrupSteel(l));
  const CPrgPil& levels = design;
  const std::vector<double> gravityAxial = ColumnGravityAxial(riks);
  ColumnStacks kind;
  kind.levels = static_cast<int>(GeoPil->joints.size());
  return RunPieces(
      Dimensions.nc, threads, riks.columnHinges, kind,
      [&](int c, ColumnPiece& piece) { ColumnStackCapacities(riks, c, kState, red, levels, gravityAxial, piece); },
      error, riks.capacityNotes);
}

}  // namespace

bool DesignedHingeCapacities::ComputeHingeCapacities(cRiks& riks, std::string& error) {
  // Without the designs every capacity would stay at 1e20 and the frame
  // would push to absurd factors. A building without beams has no beam
  // hinge to fill.
  if (!KindDesigned(FlagBeamsDesigned) || !KindDesigned(FlagColumnsDesigned)) {
    error = "Analisi pushover: progettare prima le armature di travi e pilastri.";
    return false;
  }
  const int phase = ProjectPhase;
  // The envelopes of the checks the shear strengths come from leave the
  // seismic action out (the moment capacities are taken at the gravity
  // state's axial forces, apart from any envelope).
  struct SeismicLeftOut {
    SeismicLeftOut() { DesignRunFlags.pushoverRunning = 1; }
    ~SeismicLeftOut() { DesignRunFlags.pushoverRunning = 0; }
  } leftOut;
  const int workers = threads > 0 ? threads : WorkerThreads();
  riks.capacityNotes.clear();
  const bool ok = BeamCapacities(riks, workers, error) && ColumnCapacities(riks, workers, error);
  ProjectPhase = phase;
  if (!ok) return false;
  MakeFinite(riks);
  GravityForces(riks);
  return true;
}
