// The checks of the current beam line with the bars it holds: detailing
// limits, the section checks of the beam design object, the reports of the
// spans the design found under-sized and the beam elements' percentages.
#include <algorithm>
#include <cmath>
#include <string>

#include "design/base/design_base.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/seismic_minimums.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/ui.h"

// Checks the zones of the built line and condenses the outcome into messages, zone flags and
// percentages for the beam elements. CheckReinforcement is the full sequence: it turns the bar
// runs into zone areas, builds the envelopes, runs the section checks and closes with pass 1 of
// StressEnvelope, so each step reads what earlier ones left in the zones. RecheckAfterEdit wraps
// it with the removal of old messages, and EnsureChecked calls that only when the line is stale.
// Pass 0 of StressEnvelope works on its own envelopes and also feeds the two moment maxima defined
// here.
int32_t BeamMomentMaxFoundation = 0;
int32_t BeamMomentMaxElevation = 0;

namespace {

enum {
  kMsgMinFace = 10136,
  kMsgTopBelowBottom = 10137,
  kMsgBottomBelowTop = 10138,
  kMsgMaxFace = 10139,
  kMsgMaxTotal = 10140,
  kMsgBeamsPlural = 9020,
  kMsgBendingPlural = 9021,
  kMsgBeamSingular = 9022,
  kMsgBendingSingular = 9023,
  kMsgUndersizedCaption = 9024,
  kMsgShearPlural = 9025,
  kMsgShearSingular = 9026,
};

// Indexed by zone number modulo 3, so the order has to stay left, centre, right as in the line's
// zones.
const char* const kZoneNames[3] = {"sinistra", "centrale", "destra"};

// Truncates before limiting to 0..100: 99.9 gives 99 and 140 gives 100, so a stored 100 means the
// limit is reached or passed. The clamp also keeps the value within 16 bits.
int16_t Pct(double v) { return static_cast<int16_t>(std::clamp(std::trunc(v), 0.0, 100.0)); }

void Raise(int16_t& field, double v) { field = std::max(field, Pct(v)); }

// Joins the flags of a span's three zones, so a span is listed once however many of its zones
// carry the bit. `bit` is a mask, not a bit number, and the result does not depend on `show`.
bool Undersized(const cGeoTrv& line, int bit, bool show, int pluralId, int singularId) {
  std::string list;
  int count = 0;
  for (int s = 0; s < line.spanCount; ++s) {
    bool flagged = false;
    for (int k = 0; k < 3; ++k) flagged |= (line.zones[static_cast<size_t>(3 * s + k)].flags & bit) != 0;
    if (!flagged) continue;
    list += std::to_string(line.zones[static_cast<size_t>(3 * s)].spanNumber + 1) + " ";
    ++count;
  }
  if (show && count > 0) {
    const std::string text = count == 1 ? FormatResString(kMsgBeamSingular) + list + FormatResString(singularId)
                                        : FormatResString(kMsgBeamsPlural) + list + FormatResString(pluralId);
    UI().MessageBox(text, FormatResString(kMsgUndersizedCaption), IconError, ButtonsOk);
  }
  return count > 0;
}

}  // namespace

// Works on the areas LoadZoneReinforcement has put in the zones and only files messages; no zone
// or span is changed.
void cGeoTrv::CheckDetailingLimits() {
  const ProjectParametersRecord& p = ProjectParameters;
  for (int z = 0; z < zoneCount; ++z) {
    const BeamZoneRecord& zone = zones[static_cast<size_t>(z)];
    const BeamSpanRecord& span = spans[static_cast<size_t>(zone.span)];
    if (span.sectionTooSmall) continue;
    const int n = GetUserSpanNumber(zone.spanNumber + 1);
    // The narrower of the two widths counts, so a flange on one face does not enlarge the area the
    // steel ratios refer to.
    const double Ac = static_cast<double>(std::min(span.topWidth, span.bottomWidth)) * span.depth;
    if (Ac <= 0) continue;
    const double rs = zone.faces[0].barArea / Ac, ri = zone.faces[2].barArea / Ac;
    const bool foundation = span.member && span.member->isFoundation;
    // The minimum is set in ten-thousandths of the concrete area: a setting of 20 means a ratio of
    // 0.002.
    const double rmin = 0.0001 * (foundation ? p.beamMinSteelFoundation : p.beamMinSteel);
    const std::string zoneName = kZoneNames[z % 3];
    auto report = [&](const std::string& text) {
      AddCheckMessage(text, MessageObjectBeam, static_cast<int16_t>(n), level);
    };
    if (rs < rmin) report(FormatResStringSSII(kMsgMinFace, "superiore", zoneName, n, level));
    if (ri < rmin) report(FormatResStringSSII(kMsgMinFace, "inferiore", zoneName, n, level));
    if (p.designCode == DesignCode2008) {
      // Each face needs at least a quarter of the other's steel at the centre and half of it at
      // the ends. With 0.008 at the bottom, the top must reach 0.002 in the centre zone and 0.004
      // in an end zone.
      const bool centre = z % 3 == 1;
      const int m = centre ? 25 : 50;
      if (rs < m / 100.0 * ri) report(FormatResStringISII(kMsgTopBelowBottom, m, zoneName, n, level));
      if (ri < rs * (centre ? 0.25 : 0.5)) report(FormatResStringISII(kMsgBottomBelowTop, m, zoneName, n, level));
      // Limits how far one face may exceed the other: with 0.004 at the bottom, a top ratio above
      // 0.0117 is reported.
      if (rs > ri + 0.0077) report(FormatResStringSSII(kMsgMaxFace, "superiore", zoneName, n, level));
      if (ri > rs + 0.0077) report(FormatResStringSSII(kMsgMaxFace, "inferiore", zoneName, n, level));
    }
    // The side bars count only in this total, not in the face ratios above.
    const double total = static_cast<double>(zone.faces[0].barArea) + zone.faces[1].barArea + zone.faces[2].barArea;
    // In ten-thousandths, truncated: 6000 of steel on an area of 150000 gives 400, which still
    // passes a limit of 400.
    const int t = static_cast<int>(std::trunc(total * 10000 / Ac));
    if (t > p.beamMaxSteel) report(FormatResStringSII(kMsgMaxTotal, zoneName, n, level));
  }
}

// Masks 2 and 4 (in the shear report) select bits 1 and 2 of `flags`; `checkFlags`, which
// CheckFailed also reads, plays no part in these reports.
bool cGeoTrv::ReportBendingUndersized(bool show) {
  return Undersized(*this, 2, show, kMsgBendingPlural, kMsgBendingSingular);
}

bool cGeoTrv::ReportShearUndersized(bool show) {
  return Undersized(*this, 4, show, kMsgShearPlural, kMsgShearSingular);
}

void cGeoTrv::RecheckAfterEdit() {
  ProjectPhase = PhaseBeams;
  // The findings of an earlier check of these spans go: the new check files
  // what still holds. A span left out of the design and the checks keeps the
  // message that says so.
  for (int i = 0; i < spanCount && i < static_cast<int>(spans.size()); ++i) {
    const BeamSpanRecord& span = spans[static_cast<size_t>(i)];
    if (!span.member || span.sectionTooSmall) continue;
    // Phase, object type, user number and level together select the messages to drop, so other
    // spans and other phases keep theirs.
    const int n = GetUserSpanNumber(span.member->element + 1);
    MessageList.RemoveObject(PhaseBeams, MessageObjectBeam, static_cast<int16_t>(n), level);
  }
  CheckReinforcement();
  // Frame and level are -1 until a line is built, and the table may be smaller than the frame
  // geometry; both are tested before the record is addressed.
  if (level >= 0 && frame >= 0 && level < BeamReinfTable.Levels() && frame < BeamReinfTable.Frames())
    ReportBeamSeismicMinimums(*this, BeamReinfTable.At(level, frame));
}

void cGeoTrv::EnsureChecked() {
  // CheckReinforcement sets `checked`, so repeated calls return here until a build or an edit
  // clears it.
  if (checked || !built || spanCount <= 0 || !ProjectStateFlags.flag[FlagElastic]) return;
  RecheckAfterEdit();
}

bool cGeoTrv::CheckFailed(uint8_t bit) const {
  for (int z = 0; z < zoneCount && z < static_cast<int>(zones.size()); ++z) {
    const BeamZoneRecord& zone = zones[static_cast<size_t>(z)];
    // Either source is enough: a zone the design left under-sized still counts after
    // CheckReinforcement has zeroed `checkFlags`.
    if ((zone.flags | zone.checkFlags) & bit) return true;
  }
  return false;
}

void cGeoTrv::CheckReinforcement() {
  SetProjectPhase(PhaseBeams);
  CPrgTrv design;
  // Cleared before the checks run, so a zone that now passes does not keep an earlier finding.
  for (BeamZoneRecord& zone : zones) zone.checkFlags = 0;
  LoadZoneReinforcement();
  StoreZoneAreas();
  BeamEnvelopes(0, 8);
  CheckDetailingLimits();
  design.CheckBending(0, 8);
  // Under seismic design the shear of the capacity-design state is the one
  // the span's end resisting moments can bring, over its gravity shear.
  if (ProjectParameters.seismicLimitStates != 0) BeamCapacityDesign(*this);
  design.CheckShear(0, 8, 0);
  if (ProjectParameters.designCode != DesignCodeAllowable96) design.CheckCracking();
  checked = 1;
  // Pass 1 builds no envelopes of its own: it reads the moments and stresses the calls above have
  // left in the zone slots, so it must come after them.
  StressEnvelope(1);
  anchorageDiameters = design.LevelDesignData(level).anchorageDiameters;
  minAnchorageDiameters = BeamBarSteel(level).la;
}

// Reloads the bars and rebuilds the envelope of this one state, then computes the resisting
// moments before the shear. It does not set `checked`, so a full check stays due if it was.
void cGeoTrv::CheckShearForLimitState(int limitState) {
  SetProjectPhase(PhaseBeams);
  CPrgTrv design;
  LoadZoneReinforcement();
  BeamEnvelopes(limitState, limitState);
  design.ZoneResistingMoments(limitState);
  design.CheckShear(limitState, limitState, 1);
}

// The two passes write different fields of the same result record, so running one leaves the
// percentages of the other in place.
void cGeoTrv::StressEnvelope(int pass) {
  if (pass == 0) BeamEnvelopes(0, 8);
  CPrgTrv design;
  const LevelDesignRecord& data = design.LevelDesignData(level);
  const int n = Dimensions.nlod;
  for (int s = 0; s < spanCount; ++s) {
    const BeamSpanRecord& span = spans[static_cast<size_t>(s)];
    const SpanRecord* sr = span.spanRecord;
    if (!sr || sr->memberCount == 0) continue;
    const int element = sr->beamNumber;
    if (element < 0 || element >= static_cast<int>(BeamCheckResults.size())) continue;
    CheckResultRecord& r = BeamCheckResults[static_cast<size_t>(element)];
    // Section numbers start at 1 in the span record and at 0 in the table; a span without a
    // section gives -1 and is skipped.
    const int type = sr->sezione - 1;
    if (type < 0 || type >= BeamSectionTable.Capacity()) continue;
    const SectionTypeRecord& t = BeamSectionTable[type];
    const BeamZoneRecord* z = &zones[static_cast<size_t>(3 * s)];
    if (pass == 1) {
      r.reinforcementPct = 0;
      for (int i = 0; i < kCheckLimitStates; ++i) r.concreteCheckPct[i] = r.steelCheckPct[i] = 0;
      int64_t sum = 0;
      for (int k = 0; k < 3; ++k)
        for (int f = 0; f < 3; ++f) sum += z[k].faces[f].barArea;
      // The nine face areas of the span divided by three: the mean total steel of a zone.
      const double D = static_cast<double>(sum / 3);
      // Scaled so that five times `t.EA` fills the range: a ratio of 1 gives 20, 2 gives 40, and 5
      // or more gives 100.
      r.reinforcementPct = t.EA > 0 ? Pct(100 * 0.2 * std::min(5.0, D / t.EA)) : 0;
      for (int i = 0; i < kLimitStateCount; ++i) {
        if (!(LimitStateTable[i].checkFlags & (CheckBitStrength | CheckBitStress))) continue;
        for (int k = 0; k < 3; ++k) {
          const BeamZoneSlot& slot = z[k].slot[i];
          // In these two states the percentage compares moments, not stresses: a design moment of
          // 80 against a resisting moment of 100 gives 80. The resistance belongs to the section
          // as a whole, so concrete and steel get the same figure.
          if (i == LimitStateUltimate || i == LimitStateSeismicLife) {
            const double a = slot.resistingMoment[0] != 0 ? std::abs(slot.designMoment[0]) * 100.0 / slot.resistingMoment[0] : 0;
            const double b = slot.resistingMoment[1] != 0 ? slot.designMoment[1] * 100.0 / slot.resistingMoment[1] : 0;
            Raise(r.concreteCheckPct[i], std::max(a, b));
            r.steelCheckPct[i] = r.concreteCheckPct[i];
          } else {
            // The remaining states compare the larger of the two stored stresses with the level's
            // limit; a limit of zero is skipped, which avoids the division and leaves the
            // percentage as it is.
            const double fc = data.concreteCompression[i], fy = data.barSteel[i];
            if (fc > 0) Raise(r.concreteCheckPct[i], std::max(slot.concreteStress[0], slot.concreteStress[1]) * 100 / fc);
            if (fy > 0) Raise(r.steelCheckPct[i], std::max(slot.steelStress[0], slot.steelStress[1]) * 100 / fy);
          }
        }
      }
      // The check pass ends here for this span; what follows belongs to pass 0.
      continue;
    }
    // The stress pass.
    for (int i = 0; i < kCheckLimitStates; ++i) r.combinationStressPct[i] = 0;
    for (int i = 0; i < kCheckLoadSlots; ++i) r.loadConditionStressPct[i] = 0;
    const double sigma0 = LoadSlotReferenceStrength(BeamConcrete(level));
    // The stresses below are elastic ones, moment over inertia times half the depth, so the bars
    // have no influence on them.
    const double I = t.EJ0, arm = t.h / 2 * 0.1;
    if (I > 0 && sigma0 > 0) {
      // The upper bound is included: with three load conditions slots 0 to 3 are read, and never
      // beyond slot 6.
      for (int i = 0; i <= std::min(6, n); ++i) {
        if (element >= static_cast<int>(BeamResults[i].size())) continue;
        const BeamResultRecord& res = BeamResults[i][static_cast<size_t>(element)];
        for (int k = 0; k < kBeamStations; ++k)
          Raise(r.loadConditionStressPct[i], std::abs(res.moment[k] / I * arm) / sigma0 * 100);
      }
    }
    for (int i = 0; i < kLimitStateCount; ++i) {
      if (!(LimitStateTable[i].checkFlags & (CheckBitStrength | CheckBitStress))) continue;
      for (int k = 0; k < 3; ++k) {
        const BeamZoneSlot& slot = z[k].slot[i];
        const int32_t M = std::max(slot.designMoment[0], slot.designMoment[1]) / 10;
        const double fc = data.concreteCompression[i];
        if (I > 0 && fc > 0) Raise(r.combinationStressPct[i], std::abs(M / I * arm) / (100 * fc) * 100);
        // The capacity design state has its percentage raised above but must not enter the moment
        // maxima.
        if (i == LimitStateCapacityDesign) continue;
        int32_t& top = span.member && span.member->isFoundation ? BeamMomentMaxFoundation : BeamMomentMaxElevation;
        // A running maximum across all lines passed through here; nothing in this pass resets it.
        top = std::max(top, std::abs(M));
      }
    }
  }
}
