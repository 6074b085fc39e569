#include "model/records/record_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/records/stored_counts.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

// The counts of the DimensionsRecord, clamped to what the tables hold.
using stored_counts::Bounded;
using stored_counts::Levels;
using stored_counts::Lines;
using stored_counts::Spans;
using stored_counts::Zones;

bool In(long v, long lo, long hi) { return v >= lo && v <= hi; }

// The load conditions a member may name: the user conditions.
int LoadConditions() { return std::max<int>(Dimensions.nlod, 0); }

void Fault(RecordFaults* sink, int& faults, int id, int kind, int number, int level,
           std::initializer_list<int32_t> args, int nameId = 0) {
  ++faults;
  if (sink) sink->push_back(RecordFault{id, kind, number, level, std::vector<int32_t>(args), nameId, {}, false});
}

// The messages of a rule field outside its range, by the members it is for,
// and the captions (grid hints) of the fields.
enum {
  kMsgColumnSpecRange = 10290,
  kMsgWallSpecRange = 10291,
  kMsgBeamSpecRange = 10292,
  kColumnBarCaptions = 21322,     // d1 d2 d3 d4, then ds 21327 and cp 21329
  kWallBarCaptions = 21422,       // the same for walls
  kBeamBarCaptions = 21522,       // d1 d2 d3 d4 dp, then ds 21528 and cp 21530
  kColumnDetailingCaptions = 23232,  // words 0..12
  kWallDetailingCaptions = 22732,    // the words of kWallDetailingWords
  kBeamDetailingCaptions = 23332,    // words 0..11
  kMsgLimitStateFactors = 29911,
  kMsgSlabTypeSizes = 29912,
};

// A rule field of level `level` within `range`.
void CheckSpec(RecordFaults* sink, int& faults, int message, int level, int16_t value, SpecRange range, int caption) {
  if (!In(value, range.lo, range.hi))
    Fault(sink, faults, message, MessageObjectNone, -1, level, {level, value, range.lo, range.hi}, caption);
}

// The bar rules of columns or walls (captions from `captions`: the four
// diameters, then the stirrups at +5 and the cover at +7).
void CheckBarSpec(RecordFaults* sink, int& faults, int message, int level, const BarSpecRecord& r, int captions) {
  for (int k = 0; k < 4; ++k)
    CheckSpec(sink, faults, message, level, r.diameters[k], k < 2 ? kMainBarDiameterRange : kExtraBarDiameterRange,
              captions + k);
  CheckSpec(sink, faults, message, level, r.ds, kStirrupDiameterRange, captions + 5);
  CheckSpec(sink, faults, message, level, r.cf, kBarCoverRange, captions + 7);
}

// The reinforcement rules of level `level`: bars and detailing of columns,
// walls and beams, each within the range of its grid.
void CheckLevelSpecs(RecordFaults* sink, int& faults, int l) {
  if (l < ColumnSpecTable.bars.Capacity())
    CheckBarSpec(sink, faults, kMsgColumnSpecRange, l, ColumnSpecTable.bars[l], kColumnBarCaptions);
  if (l < WallSpecTable.bars.Capacity())
    CheckBarSpec(sink, faults, kMsgWallSpecRange, l, WallSpecTable.bars[l], kWallBarCaptions);
  if (l < BeamSpecTable.bars.Capacity()) {
    const BeamBarSpecRecord& r = BeamSpecTable.bars[l];
    for (int k = 0; k < 4; ++k)
      CheckSpec(sink, faults, kMsgBeamSpecRange, l, r.diameters[k],
                k < 2 ? kMainBarDiameterRange : kExtraBarDiameterRange, kBeamBarCaptions + k);
    CheckSpec(sink, faults, kMsgBeamSpecRange, l, r.dp, kSideBarDiameterRange, kBeamBarCaptions + 4);
    CheckSpec(sink, faults, kMsgBeamSpecRange, l, r.ds, kStirrupDiameterRange, kBeamBarCaptions + 6);
    CheckSpec(sink, faults, kMsgBeamSpecRange, l, r.cf, kBarCoverRange, kBeamBarCaptions + 8);
  }
  if (l < ColumnSpecTable.detailing.Capacity())
    for (int w = 0; w < 13; ++w)
      CheckSpec(sink, faults, kMsgColumnSpecRange, l, ColumnSpecTable.detailing[l].word[w], kColumnDetailingRanges[w],
                kColumnDetailingCaptions + w);
  if (l < WallSpecTable.detailing.Capacity())
    for (int k = 0; k < 11; ++k) {
      const int w = kWallDetailingWords[k];
      CheckSpec(sink, faults, kMsgWallSpecRange, l, WallSpecTable.detailing[l].word[w], kColumnDetailingRanges[w],
                kWallDetailingCaptions + k);
    }
  if (l < BeamSpecTable.detailing.Capacity())
    for (int w = 0; w < 12; ++w)
      CheckSpec(sink, faults, kMsgBeamSpecRange, l, BeamSpecTable.detailing[l].word[w], kBeamDetailingRanges[w],
                kBeamDetailingCaptions + w);
}

// A bar type named by a level's reinforcement rules (0-based).
void CheckBarType(RecordFaults* sink, int& faults, int level, int type) {
  const int types = std::max<int>(Dimensions.na, 0);
  if (!In(type, 0, types - 1)) Fault(sink, faults, 10268, MessageObjectNone, -1, level, {level, type + 1, types});
}

// Whether the reinforcement rules of level `level` name steel `type`
// (0-based) for the bars or stirrups of columns, walls or beams.
bool LevelUsesSteel(int level, int type) {
  if (level < ColumnSpecTable.bars.Capacity() &&
      (ColumnSpecTable.bars[level].tl == type || ColumnSpecTable.bars[level].ts == type))
    return true;
  if (level < WallSpecTable.bars.Capacity() &&
      (WallSpecTable.bars[level].tl == type || WallSpecTable.bars[level].ts == type))
    return true;
  return level < BeamSpecTable.bars.Capacity() &&
         (BeamSpecTable.bars[level].tl == type || BeamSpecTable.bars[level].ts == type);
}

}  // namespace

int CheckBuildingRecords(RecordFaults* sink) {
  const DimensionsRecord& d = Dimensions;
  int faults = 0;
  const int levels = Levels(), lines = Lines(), spans = Spans(), zones = Zones();
  const int beamSections = std::max<int>(d.nzt, 0), columnSections = std::max<int>(d.nzp, 0);
  const int slabTypes = std::max<int>(d.nf, 0), footingTypes = std::max<int>(d.ntpln, 0);
  const int concretes = std::max<int>(d.ncls, 0), conditions = LoadConditions();

  // Levels: storey height and the concretes of their columns and beams.
  for (int l = 0; l < levels; ++l) {
    const LevelRecord& level = LevelTable[l];
    if (!In(level.hp, 0, kStoreyHeightLimitMm))
      Fault(sink, faults, 10271, MessageObjectNone, -1, l, {l, level.hp, kStoreyHeightLimitMm});
    if (!In(level.clsPil, 0, concretes - 1))
      Fault(sink, faults, 10263, MessageObjectNone, -1, l, {l, level.clsPil + 1, concretes});
    if (!In(level.clsTrv, 0, concretes - 1))
      Fault(sink, faults, 10264, MessageObjectNone, -1, l, {l, level.clsTrv + 1, concretes});
  }
  // The concretes the levels use: a class without strength or stiffness
  // (Rck 0, or an elastic or shear modulus of 0) would leave the frame
  // without stiffness. Named once, with the first level that uses it.
  for (int c = 0; c < std::min(concretes, ConcreteClassTable.Capacity()); ++c) {
    const ConcreteClassRecord& k = ConcreteClassTable[c];
    if (k.rck > 0 && k.Ec > 0 && k.Gc > 0) continue;
    for (int l = 0; l < levels; ++l) {
      if (LevelTable[l].clsPil != c && LevelTable[l].clsTrv != c) continue;
      ++faults;
      if (sink)
        sink->push_back(RecordFault{10277, MessageObjectNone, -1, l, {c + 1, l, k.rck, k.Ec, k.Gc}, 0,
                                    std::string(k.nome, strnlen(k.nome, sizeof k.nome)), true});
      break;
    }
  }
  // Nor a characteristic strength fck of 0: every design strength and
  // capacity of the limit states would be 0 (a pushover's first yield and
  // capacities with them).
  for (int c = 0; c < std::min(concretes, ConcreteClassTable.Capacity()); ++c) {
    const ConcreteClassRecord& k = ConcreteClassTable[c];
    if (k.fck > 0) continue;
    for (int l = 0; l < levels; ++l) {
      if (LevelTable[l].clsPil != c && LevelTable[l].clsTrv != c) continue;
      ++faults;
      if (sink)
        sink->push_back(RecordFault{29342, MessageObjectNone, -1, l, {c + 1, l, k.fck}, 0,
                                    std::string(k.nome, strnlen(k.nome, sizeof k.nome)), true});
      break;
    }
  }
  // Nor strains of the parabola-rectangle law that make no law: a first
  // strain ec of 0 or below (the law divides by its square: every resisting
  // moment would be no number), or one not below the ultimate strain ecu
  // (the rectangle would run backwards). The readers hold ec to its grid's
  // range but leave 0 and below, which a new row holds, to this check.
  for (int c = 0; c < std::min(concretes, ConcreteClassTable.Capacity()); ++c) {
    const ConcreteClassRecord& k = ConcreteClassTable[c];
    if (k.ec > 0 && k.ec < k.ecu) continue;
    for (int l = 0; l < levels; ++l) {
      if (LevelTable[l].clsPil != c && LevelTable[l].clsTrv != c) continue;
      ++faults;
      if (sink)
        sink->push_back(RecordFault{29344, MessageObjectNone, -1, l, {c + 1, l, k.ec, k.ecu}, 0,
                                    std::string(k.nome, strnlen(k.nome, sizeof k.nome)), true});
      break;
    }
  }
  // The steels the levels' reinforcement rules use: a yield stress or an
  // elastic modulus of 0 gives bars of no strength or stiffness; an
  // elongation Agt of 0 or below, bars of no ultimate strain (the design
  // then sized faces of thousands of bars). Named once each, with the first
  // level that uses the steel.
  const int steels = std::min<int>(std::max<int>(d.na, 0), BarTypeTable.Capacity());
  for (int t = 0; t < steels; ++t) {
    const BarTypeRecord& b = BarTypeTable[t];
    if (b.ts > 0 && b.me > 0 && b.dr > 0) continue;
    for (int l = 0; l < levels; ++l) {
      if (!LevelUsesSteel(l, t)) continue;
      const std::string name(b.nome, strnlen(b.nome, sizeof b.nome));
      if (b.ts <= 0 || b.me <= 0) {
        ++faults;
        if (sink) sink->push_back(RecordFault{29343, MessageObjectNone, -1, l, {t + 1, l, b.ts, b.me}, 0, name, true});
      }
      if (b.dr <= 0) {
        ++faults;
        if (sink) sink->push_back(RecordFault{29345, MessageObjectNone, -1, l, {t + 1, l, b.dr}, 0, name, true});
      }
      break;
    }
  }
  // The reinforcement rules of every level name bar types.
  for (int l = 0; l < levels; ++l) {
    if (l < ColumnSpecTable.bars.Capacity()) {
      CheckBarType(sink, faults, l, ColumnSpecTable.bars[l].tl);
      CheckBarType(sink, faults, l, ColumnSpecTable.bars[l].ts);
    }
    if (l < WallSpecTable.bars.Capacity()) {
      CheckBarType(sink, faults, l, WallSpecTable.bars[l].tl);
      CheckBarType(sink, faults, l, WallSpecTable.bars[l].ts);
    }
    if (l < BeamSpecTable.bars.Capacity()) {
      CheckBarType(sink, faults, l, BeamSpecTable.bars[l].tl);
      CheckBarType(sink, faults, l, BeamSpecTable.bars[l].ts);
    }
    CheckLevelSpecs(sink, faults, l);
  }
  // The building's height: the sum of its storeys.
  long long height = 0;
  for (int l = 1; l < levels; ++l) height += std::max<int32_t>(LevelTable[l].hp, 0);
  if (height > kBuildingHeightLimitMm)
    Fault(sink, faults, 10276, MessageObjectNone, -1, -1,
          {static_cast<int32_t>(std::min<long long>(height / 1000, INT32_MAX)), kBuildingHeightLimitMm / 1000});
  // Section types: shape and sizes within their grids (the message of a
  // section type that cannot be computed).
  auto sectionFaults = [&](const SectionTypeRecord& t, int32_t maxSize) {
    if (t.forma < 0) return true;
    for (int32_t size : {t.b, t.h, t.b1, t.h1, t.b2, t.h2})
      if (!In(size, 0, maxSize)) return true;
    return false;
  };
  for (int k = 0; k < Bounded(d.nzt, BeamSectionTable.Capacity()); ++k)
    if (sectionFaults(BeamSectionTable[k], kBeamSectionSizeLimitMm))
      Fault(sink, faults, 10101, MessageObjectBeamSection, k + 1, -1, {k + 1});
  for (int k = 0; k < Bounded(d.nzp, ColumnSectionTable.Capacity()); ++k)
    if (sectionFaults(ColumnSectionTable[k], kColumnSectionSizeLimitMm))
      Fault(sink, faults, 10102, MessageObjectColumnSection, k + 1, -1, {k + 1});
  // Column lines: position, top lowering, footing type.
  for (int m = 0; m < lines; ++m) {
    const ColumnLineRecord& line = ColumnLineTable[m];
    if (!In(line.xf, -kPlanCoordinateLimitMm, kPlanCoordinateLimitMm) ||
        !In(line.yf, -kPlanCoordinateLimitMm, kPlanCoordinateLimitMm))
      Fault(sink, faults, 10270, MessageObjectColumnLine, m + 1, -1, {m + 1, line.xf, line.yf, kPlanCoordinateLimitMm});
    if (!In(line.rc, -kTopLoweringLimitMm, kTopLoweringLimitMm))
      Fault(sink, faults, 10272, MessageObjectColumnLine, m + 1, -1, {m + 1, line.rc, kTopLoweringLimitMm});
    if (!In(line.plinto, 0, footingTypes))
      Fault(sink, faults, 10262, MessageObjectColumnLine, m + 1, -1, {m + 1, line.plinto, footingTypes});
  }
  // Footing types: sizes within the footing grid's range.
  for (int k = 0; k < Bounded(d.ntpln, FootingTypeTable.Capacity()); ++k) {
    const FootingTypeRecord& t = FootingTypeTable[k];
    if (!In(t.b1, kFootingSizeMinMm, kFootingSizeMaxMm) || !In(t.b2, kFootingSizeMinMm, kFootingSizeMaxMm) ||
        !In(t.ht, 0, kFootingHeightMaxMm))
      Fault(sink, faults, 10269, MessageObjectNone, -1, -1,
            {k + 1, t.b1, t.b2, t.ht, kFootingSizeMinMm, kFootingSizeMaxMm, kFootingHeightMaxMm});
  }
  // Slab types: kind and sizes within the slab-type grid (a height beyond it
  // makes joists kilometres deep, and their stiffness and weight overflow).
  for (int k = 0; k < Bounded(d.nf, SlabTypeTable.Capacity()); ++k) {
    const SlabTypeRecord& t = SlabTypeTable[k];
    if (!In(t.tipo, 0, kSlabKindCount - 1) || !In(t.rt, 0, 100) || !In(t.bp, 0, kSlabTypeWidthLimitMm) ||
        !In(t.hp, 0, kSlabTypeSizeLimitMm) || !In(t.lp, 0, kSlabTypeWidthLimitMm) ||
        !In(t.bt, 0, kSlabTypeWidthLimitMm) || !In(t.hm, 0, 2 * kSlabTypeSizeLimitMm) || !In(t.pp, 0, 32000)) {
      ++faults;
      if (sink)
        sink->push_back(RecordFault{kMsgSlabTypeSizes, MessageObjectNone, -1, -1,
                                    {k + 1, t.hp, t.hm, t.bp, t.bt, kSlabTypeSizeLimitMm, kSlabTypeWidthLimitMm}, 0,
                                    std::string(t.nome, strnlen(t.nome, sizeof t.nome)), true});
    }
  }
  // The factors of the limit states: a load or material factor beyond any
  // code sizes sections beyond any building.
  for (int i = 0; i < std::min<int>(kLimitStateCount, LimitStateTable.Capacity()); ++i) {
    const LimitStateRecord& ls = LimitStateTable[i];
    int16_t first = 0;
    const int n = LimitStateFactorsOutOfRange(ls, &first);
    if (n == 0) continue;
    ++faults;
    if (sink)
      sink->push_back(RecordFault{kMsgLimitStateFactors, MessageObjectNone, -1, -1,
                                  {i + 1, n, first, kLoadFactorMax, kMaterialFactorMin, kMaterialFactorMax}, 0,
                                  std::string(ls.name, strnlen(ls.name, sizeof ls.name)), true});
  }
  // Members: their sections and load conditions.
  for (int l = 0; l < levels; ++l) {
    // A column or a beam (number n): its section, and the load conditions
    // of one that exists.
    auto member = [&](const auto& r, int n, int kind, int sections, int sectionId, int conditionId) {
      if (!In(r.sezione, 0, sections)) Fault(sink, faults, sectionId, kind, n, l, {n, l, r.sezione, sections});
      if (r.sezione != 0 && (!In(r.idv, 0, conditions) || !In(r.idt, 0, conditions)))
        Fault(sink, faults, conditionId, kind, n, l, {n, l, In(r.idv, 0, conditions) ? r.idt : r.idv, conditions});
    };
    for (int m = 0; m < lines; ++m)
      member(LevelColumnTable.At(l, m), m + 1, MessageObjectColumn, columnSections, 10261, 10266);
    for (int s = 0; s < spans; ++s)
      member(LevelSpanTable.At(l, s), s + 1, MessageObjectBeam, beamSections, 10260, 10265);
    for (int z = 0; z < zones; ++z) {
      const SlabFieldRecord& f = LevelSlabFieldTable.At(l, z);
      if (!In(f.impalcato, 0, slabTypes))
        Fault(sink, faults, 10114, MessageObjectSlab, z + 1, l, {f.impalcato, z + 1, l});
      if (f.impalcato != 0 && !In(f.idv, 0, conditions))
        Fault(sink, faults, 10267, MessageObjectSlab, z + 1, l, {z + 1, l, f.idv, conditions});
    }
  }
  return faults;
}

int CheckModelCounts(long beams, long columns, long slabFields, RecordFaults* sink) {
  int faults = 0;
  const long limit = INT16_MAX;
  if (beams > limit) Fault(sink, faults, 10273, MessageObjectNone, -1, -1, {static_cast<int32_t>(beams), INT16_MAX});
  if (columns > limit)
    Fault(sink, faults, 10274, MessageObjectNone, -1, -1, {static_cast<int32_t>(columns), INT16_MAX});
  if (slabFields > limit)
    Fault(sink, faults, 10275, MessageObjectNone, -1, -1, {static_cast<int32_t>(slabFields), INT16_MAX});
  return faults;
}

bool StoredModelPartValid() {
  const DimensionsRecord& d = Dimensions;
  const int levels = Levels(), lines = Lines(), spans = Spans(), zones = Zones();
  if (levels != d.nl || lines != d.nc || spans != d.nb || zones != d.ns) return false;
  const long top = levels - 1;
  // The element counts: at most one element per record.
  if (!In(d.nct, 0, static_cast<long>(lines) * levels) || !In(d.nbt, 0, static_cast<long>(spans) * levels) ||
      !In(d.nst, 0, static_cast<long>(zones) * levels) || !In(d.npt, 0, d.nbt) || !In(d.nplt, 0, zones) ||
      !In(d.nnt, 0, lines))
    return false;
  // Elevations: the levels rise from 0 by their storey heights.
  long long quota = 0;
  for (int l = 0; l < levels; ++l) {
    if (l > 0) quota += LevelTable[l].hp;
    if (LevelTable[l].quota != quota || quota > kModelLengthLimitMm) return false;
  }
  for (int m = 0; m < lines; ++m) {
    const ColumnLineRecord& line = ColumnLineTable[m];
    if (!In(line.lf, 0, top) || !In(line.topLevel, 0, top) || !In(line.nSpans, 0, kMaxColumnLineSpans)) return false;
    for (int k = 0; k < line.nSpans; ++k)
      if (!In(line.spans[k], 1, spans)) return false;
    if (line.telaio != kColumnLineNoFrame && !In(line.telaio, 0, d.nt - 1)) return false;
    for (int l = 0; l < levels; ++l) {
      const ColumnRecord& c = LevelColumnTable.At(l, m);
      // The column centre lies near its line (a section's size away at most).
      if (std::labs(static_cast<long>(c.xc) - line.xf) > kPlanCoordinateLimitMm ||
          std::labs(static_cast<long>(c.yc) - line.yf) > kPlanCoordinateLimitMm)
        return false;
      if (c.memberStoreys < 0) return false;
      if (l >= 1 && l > line.lf && c.memberStoreys > 0 &&
          (!In(c.columnNumber, 0, d.nct - 1) || l - 1 + c.memberStoreys > top))
        return false;
    }
  }
  for (int s = 0; s < spans; ++s) {
    const SpanDefinition& span = SpanDefinitionTable[s];
    if (!In(span.i, 1, lines) || !In(span.j, 1, lines) || !In(span.lf, 0, top) || !In(span.half1, 0, spans) ||
        !In(span.half2, 0, spans))
      return false;
    for (int l = 0; l < levels; ++l) {
      const SpanRecord& b = LevelSpanTable.At(l, s);
      if (b.memberCount < 0 || b.memberCount > spans) return false;
      if (b.sezione != 0 && !In(l + b.dp, 0, top)) return false;
      if (b.memberCount > 0 && l >= span.lf && (!In(b.beamNumber, 0, d.nbt - 1) || !In(l + b.dp, 0, top)))
        return false;
    }
  }
  for (int z = 0; z < zones; ++z) {
    const SlabZoneRecord& zone = SlabZoneTable[z];
    if (!In(zone.nv, 0, kMaxSlabZoneVertices) || !In(zone.lf, 0, top)) return false;
    for (int k = 0; k < zone.nv; ++k)
      if (!In(zone.v[k], 1, lines) || !In(zone.l[k], 0, spans)) return false;
    for (int l = 0; l < levels; ++l) {
      const SlabFieldRecord& f = LevelSlabFieldTable.At(l, z);
      if (f.impalcato == 0) continue;
      if (!In(f.fieldNumber, 0, d.nst - 1)) return false;
      for (int k = 0; k < zone.nv; ++k)
        if (!In(l + f.dp[k], 0, top) || !In(f.dv[k], -kStoreyHeightLimitMm, kStoreyHeightLimitMm)) return false;
    }
  }
  // The frames: a node more than spans, within the largest frame.
  for (int f = 0; f < std::max<int>(d.nt, 0) && f < FrameTable.Capacity(); ++f) {
    const FrameRecord& r = FrameTable[f];
    if (r.nNodes > d.nnt || (r.nSpans > 0 ? r.nNodes != r.nSpans + 1 : r.nNodes > 1)) return false;
  }
  return true;
}

bool StoredRigidEndsValid() {
  auto valid = [](const std::vector<RigidEndRecord>& ends) {
    for (const RigidEndRecord& e : ends)
      if (!In(e.clear, -kModelLengthLimitMm, kModelLengthLimitMm) || !In(e.first, 0, kModelLengthLimitMm) ||
          !In(e.second, 0, kModelLengthLimitMm))
        return false;
    return true;
  };
  return valid(ColumnRigidEnds[0]) && valid(ColumnRigidEnds[1]) && valid(BeamRigidEnds);
}

int ClearNegativeDerivedCounts(DimensionsRecord& d) {
  int cleared = 0;
  for (int16_t* count : {&d.nla, &d.npl, &d.nct, &d.nbt, &d.npt, &d.nt, &d.nit, &d.nnt, &d.nztc, &d.nlc, &d.nlf,
                         &d.nmod})
    if (*count < 0) {
      *count = 0;
      ++cleared;
    }
  return cleared;
}

namespace {

// The name of a factor of a limit state, as the windows head it.
std::string FactorName(int16_t LimitStateRecord::*f) {
  static const struct {
    int16_t LimitStateRecord::*field;
    int text;
  } kNames[] = {
      {&LimitStateRecord::permanentFavourable, 29560}, {&LimitStateRecord::permanentAdverse, 29561},
      {&LimitStateRecord::manMadeFavourable, 29562},   {&LimitStateRecord::manMadeAdverse, 29563},
      {&LimitStateRecord::naturalFavourable, 29564},   {&LimitStateRecord::naturalAdverse, 29565},
      {&LimitStateRecord::seismicFactor, 29566},       {&LimitStateRecord::leadingPsi, 29567},
      {&LimitStateRecord::accompanyingPsi, 29568},     {&LimitStateRecord::concreteCompressionFactor, 29569},
      {&LimitStateRecord::concreteTensionFactor, 29570}, {&LimitStateRecord::concreteShearFactor, 29571},
      {&LimitStateRecord::bondFactor, 29572},          {&LimitStateRecord::steelFactor, 29573},
      {&LimitStateRecord::soilFactor, 29574},
  };
  for (const auto& n : kNames)
    if (n.field == f) return LoadResString(n.text);
  return std::string();
}

// "Stato limite Ultima, Fe trazione: 327 -> 1.15": the factors x100 as the
// windows show them, the selectors of the psi coefficients as stored.
void NameFactor(std::vector<std::string>* lines, int state, int16_t LimitStateRecord::*f, int16_t read,
                int16_t kept) {
  if (!lines) return;
  const bool selector = f == &LimitStateRecord::leadingPsi || f == &LimitStateRecord::accompanyingPsi;
  const double factor = selector ? 1 : 100;
  const std::string name = FormatC(LoadResString(29536).c_str(), LoadResString(10320 + state).c_str());
  lines->push_back(name + ", " + FactorName(f) + ": " + FormatC("%.10g", read / factor) + " -> " +
                   FormatC("%.10g", kept / factor));
}

}  // namespace

int RestoreLimitStateMaterialFactors(int designCode, std::vector<std::string>* lines) {
  const LimitStateRecord* defaults = DefaultLimitStates(designCode);
  if (!defaults) return 0;
  int restored = 0;
  for (int i = 0; i < kLimitStateCount && i < LimitStateTable.Capacity(); ++i)
    for (int16_t LimitStateRecord::*f :
         {&LimitStateRecord::concreteCompressionFactor, &LimitStateRecord::concreteTensionFactor,
          &LimitStateRecord::concreteShearFactor, &LimitStateRecord::bondFactor, &LimitStateRecord::steelFactor,
          &LimitStateRecord::soilFactor}) {
      int16_t& v = LimitStateTable[i].*f;
      // 0 leaves the state out of the strengths (said where they are made).
      if (v >= 0) continue;
      NameFactor(lines, i, f, v, defaults[i].*f);
      v = defaults[i].*f;
      ++restored;
    }
  return restored;
}

namespace {

// The load factors and the material factors of a limit state, in order.
constexpr int16_t LimitStateRecord::*kLoadFactors[] = {
    &LimitStateRecord::permanentFavourable, &LimitStateRecord::permanentAdverse, &LimitStateRecord::manMadeFavourable,
    &LimitStateRecord::manMadeAdverse,      &LimitStateRecord::naturalFavourable, &LimitStateRecord::naturalAdverse,
    &LimitStateRecord::seismicFactor};
constexpr int16_t LimitStateRecord::*kMaterialFactors[] = {
    &LimitStateRecord::concreteCompressionFactor, &LimitStateRecord::concreteTensionFactor,
    &LimitStateRecord::concreteShearFactor,       &LimitStateRecord::bondFactor,
    &LimitStateRecord::steelFactor,               &LimitStateRecord::soilFactor};
constexpr int16_t LimitStateRecord::*kPsiSelectors[] = {&LimitStateRecord::leadingPsi,
                                                        &LimitStateRecord::accompanyingPsi};

// Calls `out(field)` for every factor of `r` outside its range.
template <typename Out>
void ForEachFactorOutOfRange(LimitStateRecord& r, Out out) {
  for (auto f : kLoadFactors)
    if (!In(r.*f, 0, kLoadFactorMax)) out(f);
  for (auto f : kMaterialFactors)
    if (r.*f > 0 && !In(r.*f, kMaterialFactorMin, kMaterialFactorMax)) out(f);
  for (auto f : kPsiSelectors)
    if (!In(r.*f, PsiNone, Psi2)) out(f);
}

}  // namespace

int LimitStateFactorsOutOfRange(const LimitStateRecord& r, int16_t* first) {
  LimitStateRecord copy = r;
  int n = 0;
  ForEachFactorOutOfRange(copy, [&](int16_t LimitStateRecord::*f) {
    if (n++ == 0 && first) *first = r.*f;
  });
  return n;
}

int RestoreLimitStateFactorsOutOfRange(int designCode, std::vector<std::string>* lines) {
  const LimitStateRecord* defaults = DefaultLimitStates(designCode);
  if (!defaults) return 0;
  int restored = 0;
  for (int i = 0; i < kLimitStateCount && i < LimitStateTable.Capacity(); ++i)
    ForEachFactorOutOfRange(LimitStateTable[i], [&](int16_t LimitStateRecord::*f) {
      NameFactor(lines, i, f, LimitStateTable[i].*f, defaults[i].*f);
      LimitStateTable[i].*f = defaults[i].*f;
      ++restored;
    });
  return restored;
}

int ClampAnalysisParameters(ProjectParametersRecord& p, bool say, std::vector<std::string>* lines) {
  int changed = 0;
  // `label` names the value held; `factor` takes it to the window's unit.
  auto clamp = [&changed, lines](int16_t& v, int lo, int hi, const std::string& label, double factor = 1) {
    const int16_t kept = static_cast<int16_t>(std::min(std::max<int>(v, lo), hi));
    if (kept == v) return;
    if (lines)
      lines->push_back(label + ": " + FormatC("%.10g", v / factor) + " -> " + FormatC("%.10g", kept / factor));
    ++changed;
    v = kept;
  };
  // "Opzioni di Analisi": the mode count, the eccentricity (mm), the factors (%).
  if (p.modeCount < kMinModeCount || p.modeCount > kMaxModeCount) {
    // Said, not done in silence: the analysis runs with another count than the file's.
    const int16_t given = p.modeCount;
    const int16_t kept = static_cast<int16_t>(std::min<int>(std::max<int>(given, kMinModeCount), kMaxModeCount));
    p.modeCount = kept;
    ++changed;
    if (say)
      UI().MessageBox(FormatResStringIIII(29742, given, kMinModeCount, kMaxModeCount, p.modeCount),
                      LoadResString(9033), IconWarning, ButtonsOk);
  }
  clamp(p.analysisKind, 0, 1, LoadResString(29585));
  clamp(p.modalCombination, 0, 1, LoadResString(29586));
  clamp(p.massLumping, 0, 1, LoadResString(29587));
  clamp(p.modalComplementH, 0, 1, LoadResString(29588));
  clamp(p.modalComplementV, 0, 1, LoadResString(29589));
  // The eccentricity and the factors: the ranges of the window's table.
  for (int16_t ProjectParametersRecord::*f :
       {&ProjectParametersRecord::extraEccentricity, &ProjectParametersRecord::columnCompressibility,
        &ProjectParametersRecord::liveReductionAbove, &ProjectParametersRecord::liveReductionUpper,
        &ProjectParametersRecord::viscousDamping, &ProjectParametersRecord::crackReductionSLV,
        &ProjectParametersRecord::crackReductionSLD, &ProjectParametersRecord::crackReductionSLO,
        &ProjectParametersRecord::supportTorsionFactor, &ProjectParametersRecord::slabFixity,
        &ProjectParametersRecord::slabBendingFactor, &ProjectParametersRecord::slabTorsionFactor}) {
    const ParameterRange& r = ParameterRangeOf(f);
    clamp(p.*f, r.StoredMin(), r.StoredMax(), r.label, r.factor);
  }
  // The seismic windows' lists.
  clamp(p.seismicZone, 0, p.designCode == 0 ? 5 : 3, LoadResString(29590));
  clamp(p.soilCategory, 0, 4, LoadResString(29591));
  clamp(p.ductilityClass, 0, 1, LoadResString(29592));
  clamp(p.structureType, 0, 7, LoadResString(29593));
  clamp(p.heightRegularity, 0, 1, LoadResString(29594));
  return changed;
}

