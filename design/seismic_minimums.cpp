/*
 * Compares the bars and stirrups laid in column stacks and beam lines with the seismic minimums
 * and turns what falls short into warnings. The work runs in two steps: the Shortfalls functions
 * read geometry and reinforcement and return one entry per deficient element, and the Report
 * functions file those entries as messages. Filing stops at a share of the running phase's list,
 * and the count of entries without room goes back to the caller, to be passed to
 * ReportSeismicMinimumsLeft. Both steps read global project settings, steel tables and the message
 * list.
 */
#include "design/seismic_minimums.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_check_support.h"
#include "design/columns/column_stack.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "model/reinforcement/beam_bar_faces.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"
#include "platform/strings.h"

namespace seismic_minimums_impl {

enum {
  kMsgColumnShort = 10230,       // the column, its level and the shortfalls
  kMsgBeamShort = 10231,         // the beam, its level and the shortfalls
  kItemRatioBelow = 10232,       // steel ratio and its floor, %
  kItemRatioAbove = 10233,       // steel ratio and its ceiling, %
  kItemBarSpacing = 10234,       // widest bar spacing and its limit, mm
  kItemStirrupSpacing = 10235,   // end-zone stirrup spacing and its limit, mm
  kItemStirrupDiameter = 10236,  // stirrup diameter and its least, mm
  kItemTwoBars = 10239,          // face, bars of 14 mm or more along the beam, 14
  kItemTensionBelow = 10240,     // face, zone, tension steel ratio and 1.4/fyk, %
  kMsgMoreShort = 10241,         // the elements short of the minimums not named
  kItemRaiseMinimum = 29212,     // the project's column minimum, %, to raise to 1 %
};

// The warnings leave half of a phase's list to the checks' findings; the
// elements beyond are counted and named together.
constexpr int kListShare = kMessagesPerCategory / 2;

// With ProjectPhase outside the list's categories there is no count to read, so the answer is yes
// and the share sets no bound.
bool ListHasRoom() {
  return ProjectPhase < 0 || ProjectPhase >= kMessageCategories || MessageList.count[ProjectPhase] < kListShare;
}

constexpr double kKgPerCm2ToMPa = 0.0980665;
constexpr int kMinStirrupDiameter = 6;

std::string Item(int id, std::initializer_list<FormatArg> args) {
  return FormatTextArgs(LoadResString(id), args.begin(), static_cast<int>(args.size()));
}

std::string JoinItems(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : "; ") + s;
  return out;
}

// Class 0 is A; any other value takes the class B limits.
bool ClassA() { return ProjectParameters.ductilityClass == 0; }

// Indexed by the zone's place in its span (0 left, 1 centre, 2 right), the same k that runs in
// BeamSeismicShortfalls.
const char* const kZoneWords[3] = {"sinistra", "centrale", "destra"};
// Indexed by bar face; face 1 has no word because the beam checks look at faces 0 and 2 only.
const char* const kFaceWords[3] = {"superiore", "", "inferiore"};

}  // namespace seismic_minimums_impl
using namespace seismic_minimums_impl;

bool SeismicDetailingInForce() {
  return ProjectParameters.designCode == DesignCode2008 && ProjectParameters.seismicLimitStates != 0;
}

// ---- columns ----

std::vector<SeismicShortfall> ColumnSeismicShortfalls(const cGeoPil& g, const ColumnReinfRecord& record) {
  std::vector<SeismicShortfall> out;
  const ColumnBarRun* runs = ColumnRuns(record);
  const ColumnStirrupRecord* stirrups = ColumnStirrups(record);
  if (!runs || record.runCount <= 0) return out;
  const bool a = ClassA();
  for (int i = 0; i < g.storeyCount; ++i) {
    const ColumnStoreyRecord& s = g.storeys[static_cast<size_t>(i)];
    const ColumnStackZone& foot = g.zones[static_cast<size_t>(2 * i)];
    // The foot zone decides for the whole storey: its flag skips both zones, and its shape and
    // widths give the concrete area used for both.
    if (s.isWall || (foot.flags & ZoneSkipped)) continue;
    const bool circle = foot.shape == kCircularSection;
    const int bA = foot.faces[0].width, bB = foot.faces[2].width;
    const double Ac = circle ? kPi * bA * bA / 4 : static_cast<double>(bA) * bB;
    if (Ac <= 0) continue;
    // The smaller side, or the diameter of a circle, governs the stirrup spacing limit below.
    const int bmin = circle ? bA : std::min(bA, bB);
    // These figures gather over both zones of the storey, so each check sees the worst zone. A
    // zone without bars brings rhoMin to 0 and is reported.
    double rhoMin = 1e9, rhoMax = 0;
    int widestSpacing = 0, phiMin = 0;
    // Storey i owns zones 2i (foot) and 2i + 1. Runs number their zones from 1 with both ends
    // included, hence the z + 1 in the test below.
    for (int z = 2 * i; z <= 2 * i + 1; ++z) {
      const ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
      int count[4] = {}, phiMax[4] = {};
      double As = 0;
      for (int r = 0; r < record.runCount; ++r) {
        const ColumnBarRun& run = runs[r];
        if (run.count <= 0 || run.diameter <= 0 || z + 1 < run.firstZone || z + 1 > run.lastZone) continue;
        // Brings any side number into 0 to 3, negative ones too: -1 % 4 is -1 in C++, and the
        // added 4 makes it 3.
        const int f = ((run.side % 4) + 4) % 4;
        count[f] += run.count;
        phiMax[f] = std::max<int>(phiMax[f], run.diameter);
        phiMin = phiMin == 0 ? run.diameter : std::min<int>(phiMin, run.diameter);
        As += run.count * BarArea(run.diameter);
      }
      rhoMin = std::min(rhoMin, As / Ac);
      rhoMax = std::max(rhoMax, As / Ac);
      // The bar axes' spacing along each face: the corner bars lie on faces
      // 0 and 1, the bars of faces 2 and 3 between them; on a circle the
      // bars of face 0 go round.
      const int c = zone.cover;
      if (circle) {
        // The circle through the bar axes divided by the bar count: diameter 500, cover 30 and
        // eight 16 mm bars give pi * 424 / 8, cut to 166 mm.
        if (count[0] > 0)
          widestSpacing = std::max(widestSpacing,
                                   static_cast<int>(kPi * std::max(bA - 2 * c - phiMax[0], 0) / count[0]));
      } else {
        // Faces 0 and 1 count their corner bars, so n bars leave n - 1 gaps; on faces 2 and 3 the
        // corners are extra, so n bars leave n + 1. With width 400, cover 30 and 16 mm bars the
        // axes span 324 mm: three bars on face 0 stand 162 apart, while an empty face 2 has one
        // gap of 324 and exceeds 250. A lone bar on face 0 or 1 counts the whole span as its
        // spacing.
        for (int f = 0; f < 4; ++f) {
          const int clear = std::max(zone.faces[f].width - 2 * c - std::max({phiMax[0], phiMax[1], phiMax[f]}), 0);
          const int gaps = f < 2 ? count[f] - 1 : count[f] + 1;
          if (f < 2 && count[f] == 0) continue;
          widestSpacing = std::max(widestSpacing, gaps > 0 ? clear / gaps : clear);
        }
      }
    }
    std::vector<std::string> items;
    if (rhoMin < 0.01) {
      // The design lays the project's own minimum ("Area ferro min nei
      // pilastri"): below 1 % that is the setting to raise.
      std::string item = Item(kItemRatioBelow, {100 * rhoMin, 1.0});
      // The setting is held in hundredths of a percent: 80 means 0.80 %, and 100 is the 1 % floor.
      if (ProjectParameters.columnMinSteel < 100)
        item += Item(kItemRaiseMinimum, {ProjectParameters.columnMinSteel * 0.01});
      items.push_back(item);
    }
    if (rhoMax > 0.04) items.push_back(Item(kItemRatioAbove, {100 * rhoMax, 4.0}));
    if (widestSpacing > 250) items.push_back(Item(kItemBarSpacing, {int32_t(widestSpacing), int32_t(250)}));
    // The record may hold fewer stirrup zones than the stack, so the index is checked first. The
    // storey's foot zone, 2i, is the one examined.
    if (stirrups && 2 * i < record.zoneCount) {
      const ColumnStirrupRecord& end = stirrups[2 * i];
      if (end.spacing > 0 && phiMin > 0) {
        // Column stirrup spacing is in cm and the limit in mm, hence the factor 10 below. For a
        // 300 mm side and 16 mm bars class B gives min(150, 175, 128) = 128, so 13 cm is reported
        // and 12 cm passes; class A gives min(100, 125, 96) = 96.
        const int limit = a ? std::min({bmin / 3, 125, 6 * phiMin}) : std::min({bmin / 2, 175, 8 * phiMin});
        if (10 * end.spacing > limit)
          items.push_back(Item(kItemStirrupSpacing, {int32_t(10 * end.spacing), int32_t(limit)}));
      }
      if (end.diameter > 0 && end.diameter < kMinStirrupDiameter)
        items.push_back(Item(kItemStirrupDiameter, {int32_t(end.diameter), int32_t(kMinStirrupDiameter)}));
    }
    // The column number is stored from 1; ReportColumnShortfalls takes the 1 off again to look up
    // the element's name.
    if (!items.empty()) out.push_back({g.columnLine + 1, s.bottomLevel + 1, items});
  }
  return out;
}

int ReportColumnSeismicMinimums(const cGeoPil& g, const ColumnReinfRecord& record) {
  if (!SeismicDetailingInForce()) return 0;
  return ReportColumnShortfalls(ColumnSeismicShortfalls(g, record));
}

// Does not ask whether the seismic rules are in force: a caller that brings its own shortfalls
// must have asked SeismicDetailingInForce.
int ReportColumnShortfalls(const std::vector<SeismicShortfall>& shortfalls) {
  int left = 0;
  for (const SeismicShortfall& s : shortfalls) {
    // Asked anew for each element, since the message filed just before may have taken the last
    // place of the share.
    if (!ListHasRoom()) {
      ++left;
      continue;
    }
    AddCheckMessage(FormatResStringSIS(kMsgColumnShort, column_checks::ElementName(s.number - 1), s.level,
                                       JoinItems(s.items)),
                    MessageObjectColumn, static_cast<int16_t>(s.number), static_cast<int16_t>(s.level));
  }
  return left;
}

void ReportSeismicMinimumsLeft(int count) {
  if (count > 0) AddCheckMessage(FormatResStringI(kMsgMoreShort, count), MessageObjectNone, -1, -1);
}

// ---- beams ----

std::vector<SeismicShortfall> BeamSeismicShortfalls(const cGeoTrv& g, const BeamReinfRecord& record) {
  std::vector<SeismicShortfall> out;
  const BeamBarRun* runs = BeamRuns(record);
  const BeamStirrupZone* stirrups = BeamStirrups(record);
  // The level indexes the steel and cover tables below, so a negative one must leave here.
  if (!runs || record.runCount <= 0 || g.level < 0) return out;
  const bool a = ClassA();
  const double fyk = BeamBarSteel(g.level).ts * kKgPerCm2ToMPa;  // MPa
  // A steel of 4589 kg/cm² is 450 MPa and gives 1.4 / 450 = 0.31 %. Without a strength the floor
  // is 0, and the tension check then reports nothing.
  const double rhoLow = fyk > 0 ? 1.4 / fyk : 0;
  const int cover = g.level < BeamSpecTable.bars.Capacity() ? BeamSpecTable.bars[g.level].cf : 0;
  for (int s = 0; s < g.spanCount; ++s) {
    const BeamSpanRecord& span = g.spans[static_cast<size_t>(s)];
    // The null test on member must stand before isFoundation is read through it.
    if (span.excluded || span.sectionTooSmall || !span.member || span.member->isFoundation || span.panelBeam ||
        span.panelBeamAbove)
      continue;
    // The narrower width counts, so a flange on one side does not enlarge the area the steel is
    // measured against.
    const double b = std::min(span.topWidth, span.bottomWidth), h = span.depth;
    if (b <= 0 || h <= 0) continue;
    std::vector<std::string> items;
    // The two-bar rule holds along the whole beam: one short zone marks the face, and the count
    // kept is that of its poorest zone.
    bool twoBarsShort[3] = {};
    int twoBarsCount[3] = {2, 2, 2};
    for (int k = 0; k < 3; ++k) {
      const int z = 3 * s + k;
      const BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
      double As[3] = {};
      int big[3] = {}, phiMin = 0, phiMax = 0;
      for (int r = 0; r < record.runCount; ++r) {
        const BeamBarRun& run = runs[r];
        if (run.count <= 0 || run.diameter <= 0 || z + 1 < run.firstZone || z + 1 > run.lastZone) continue;
        // The face is asked for each zone, as one run may count on different faces along its
        // length.
        const int f = BeamBarFaceAtZone(run, z);
        if (f != 0 && f != 2) continue;
        As[f] += run.count * BarArea(run.diameter);
        if (run.diameter >= 14) big[f] += run.count;
        phiMin = phiMin == 0 ? run.diameter : std::min<int>(phiMin, run.diameter);
        phiMax = std::max<int>(phiMax, run.diameter);
      }
      for (int f = 0; f <= 2; f += 2)
        if (big[f] < 2) {
          twoBarsShort[f] = true;
          twoBarsCount[f] = std::min(twoBarsCount[f], big[f]);
        }
      // The faces the envelopes put in tension: the top under hogging, the
      // bottom under sagging. (The compression steel of the end zones, at
      // least half the tension steel, and the tension steel's upper bound
      // are the beam check's own limits under the 2008 code.)
      bool tension[3] = {};
      // One limit state with a positive moment is enough, and both faces may be in tension in the
      // same zone. Moment 0 goes with face 0, moment 1 with face 2.
      for (int L = 0; L < kLimitStateCount; ++L) {
        tension[0] = tension[0] || zone.slot[L].designMoment[0] > 0;
        tension[2] = tension[2] || zone.slot[L].designMoment[1] > 0;
      }
      for (int f = 0; f <= 2; f += 2) {
        if (!tension[f]) continue;
        // Measured on the full depth: in a 300 x 500 section two 16 mm bars give 402 / 150000 =
        // 0.27 %, short of 0.31 %.
        const double rho = As[f] / (b * h);
        if (rho < rhoLow)
          items.push_back(Item(kItemTensionBelow, {std::string(kFaceWords[f]), std::string(kZoneWords[k]),
                                                   100 * rho, 100 * rhoLow}));
      }
      // Stirrups are checked in the span's two end zones only.
      if (k == 1 || !stirrups || z >= record.zoneCount) continue;
      const BeamStirrupZone& st = stirrups[z];
      if (st.spacing > 0 && phiMin > 0) {
        const int d = static_cast<int>(h) - cover - phiMax / 2;
        // With depth 500, cover 30, bars of 14 to 20 mm and 8 mm stirrups, d is 460 and class B
        // gives min(115, 225, 112, 192) = 112 mm. The floor of 1 keeps a missing stirrup diameter
        // from bringing the limit to 0.
        const int limit = std::min({d / 4, a ? 175 : 225, (a ? 6 : 8) * phiMin, 24 * std::max<int>(st.diameter, 1)});
        if (st.spacing > limit)
          items.push_back(Item(kItemStirrupSpacing, {int32_t(st.spacing), int32_t(limit)}) + " (" + kZoneWords[k] + ")");
      }
      if (st.diameter > 0 && st.diameter < kMinStirrupDiameter) {
        const std::string item = Item(kItemStirrupDiameter, {int32_t(st.diameter), int32_t(kMinStirrupDiameter)});
        // The diameter text names no zone, so equal stirrups at both ends would give the same
        // sentence twice.
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
      }
    }
    std::vector<std::string> twoBars;
    for (int f = 0; f <= 2; f += 2)
      if (twoBarsShort[f])
        twoBars.push_back(Item(kItemTwoBars, {std::string(kFaceWords[f]), int32_t(twoBarsCount[f]), int32_t(14)}));
    // Known only after all three zones, yet placed ahead of the zone findings because it concerns
    // the whole beam.
    items.insert(items.begin(), twoBars.begin(), twoBars.end());
    if (!items.empty())
      out.push_back({GetUserSpanNumber(g.zones[static_cast<size_t>(3 * s)].spanNumber + 1), g.level, items});
  }
  return out;
}

int ReportBeamSeismicMinimums(const cGeoTrv& g, const BeamReinfRecord& record) {
  if (!SeismicDetailingInForce()) return 0;
  return ReportBeamShortfalls(BeamSeismicShortfalls(g, record));
}

int ReportBeamShortfalls(const std::vector<SeismicShortfall>& shortfalls) {
  int left = 0;
  for (const SeismicShortfall& s : shortfalls) {
    if (!ListHasRoom()) {
      ++left;
      continue;
    }
    AddCheckMessage(FormatResStringIIS(kMsgBeamShort, s.number, s.level, JoinItems(s.items)), MessageObjectBeam,
                    static_cast<int16_t>(s.number), static_cast<int16_t>(s.level));
  }
  return left;
}
