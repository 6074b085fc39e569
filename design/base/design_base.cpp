#include "design/base/design_base.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"

ColumnWorkingSpecsRecord ColumnWorkingSpecs{};
BeamWorkingSpecsRecord BeamWorkingSpecs{};
DesignRunFlagsRecord DesignRunFlags{};

namespace {

LevelDesignRecord& OutsideRecord() {
  thread_local LevelDesignRecord record;
  record = LevelDesignRecord();
  return record;
}

// Warning of a limit state left without strengths: one of its material
// factors is 0 (or negative), and a strength divided by it would be
// meaningless. The message names the factor (the first that is not
// positive, in the order of the check window's rows).
enum {
  kMsgZeroMaterialFactor = 29640,  // limit state, factor, level
  kMsgZeroBarBondFactor = 29641,   // bar type, level
  kMsgZeroBondFactor = 29642,      // limit state, level
  kFactorNames = 29643,            // + 0 concrete compression, 1 tension, 2 shear, 3 steel
  kMsgAnchorageHeld = 29647,       // level, diameters, limit, held
};

std::string LimitStateName(int limitState) {
  const LimitStateRecord& ls = LimitStateTable[limitState];
  return std::string(ls.name, strnlen(ls.name, sizeof ls.name));
}

void WarnZeroFactor(int limitState, int level, int factor) {
  AddCheckMessage(FormatResStringSSI(kMsgZeroMaterialFactor, LimitStateName(limitState),
                                     FormatResString(kFactorNames + factor), level + 1),
                  MessageObjectNone, -1, static_cast<int16_t>(level));
}

// Whether the limit-state table holds every limit state (it is freed with
// the building).
bool LimitStatesReady() { return LimitStateTable.Capacity() >= kLimitStateCount; }

bool Checked(const LimitStateRecord& ls) {
  return (ls.checkFlags & (CheckBitStrength | CheckBitStress | CheckBitCrack)) != 0;
}

// The first material factor of `ls` that is not positive (0 concrete in
// compression, 1 in tension, 2 in shear, 3 steel); -1 when all are.
int ZeroMaterialFactor(const LimitStateRecord& ls) {
  const int16_t factors[4] = {ls.concreteCompressionFactor, ls.concreteTensionFactor, ls.concreteShearFactor,
                              ls.steelFactor};
  for (int k = 0; k < 4; ++k)
    if (factors[k] <= 0) return k;
  return -1;
}

bool MaterialFactorsUsable(const LimitStateRecord& ls) { return ZeroMaterialFactor(ls) < 0; }

const BarTypeRecord& BarTypeAt(int index) {
  static const BarTypeRecord none{};
  const int count = std::min<int>(Dimensions.na, BarTypeTable.Capacity());
  if (count <= 0) return none;
  return BarTypeTable[std::max(0, std::min(index, count - 1))];
}

const ConcreteClassRecord& ConcreteAt(int index) {
  static const ConcreteClassRecord none{};
  const int count = std::min<int>(Dimensions.ncls, ConcreteClassTable.Capacity());
  if (count <= 0) return none;
  return ConcreteClassTable[std::max(0, std::min(index, count - 1))];
}

template <class Rule>
const Rule* RuleOfLevel(const RecordTable<Rule>& table, int level) {
  if (level < 0 || level >= table.Capacity()) return nullptr;
  return &table[level];
}

const LevelRecord* LevelAt(int level) {
  if (level < 0 || level >= LevelTable.Capacity() || level >= Dimensions.nl) return nullptr;
  return &LevelTable[level];
}

// fbk / (bond divisor x bond factor of `limitState`), three stored integers
// divided as reals; 0 with a warning naming the factor that is not positive:
// the bar type's bond reduction or the limit state's bond factor. Only the
// bond strength (and the anchorages drawn from it) is left uncomputed.
double BondStrength(int level, const ConcreteClassRecord& concrete, const BarTypeRecord& bar, int limitState) {
  if (bar.gmb <= 0) {
    AddCheckMessage(FormatResStringSI(kMsgZeroBarBondFactor, std::string(bar.nome, strnlen(bar.nome, sizeof bar.nome)),
                                      level + 1),
                    MessageObjectNone, -1, static_cast<int16_t>(level));
    return 0.0;
  }
  if (LimitStateTable[limitState].bondFactor <= 0) {
    AddCheckMessage(FormatResStringSI(kMsgZeroBondFactor, LimitStateName(limitState), level + 1), MessageObjectNone,
                    -1, static_cast<int16_t>(level));
    return 0.0;
  }
  const int divisor = bar.gmb * LimitStateTable[limitState].bondFactor;
  return static_cast<double>(concrete.fbk) / static_cast<double>(divisor);
}

}  // namespace

bool LimitStateHasStrengths(int limitState) {
  if (limitState < 0 || limitState >= kLimitStateCount || !LimitStatesReady()) return false;
  if (ProjectParameters.designCode == DesignCodeAllowable96) return limitState == LimitStateAllowable;
  if (limitState == LimitStateAllowable) return false;
  const LimitStateRecord& ls = LimitStateTable[limitState];
  return Checked(ls) && MaterialFactorsUsable(ls);
}

CProgetto::CProgetto() {
  // Without a building its limit states are freed and there is nothing to
  // design: the object holds no level records and the design steps do nothing.
  if (!LimitStatesReady()) return;
  const int n = std::max<int>(0, Dimensions.nl);
  if (n == 0) return;
  levels_.reset(new (std::nothrow) LevelDesignRecord[static_cast<size_t>(n)]());
  if (levels_) levelCount_ = n;
}

CProgetto::~CProgetto() = default;

LevelDesignRecord& CProgetto::LevelDesignData(int level) {
  if (!levels_ || level < 0 || level >= levelCount_) return OutsideRecord();
  return levels_[static_cast<size_t>(level)];
}

const LevelDesignRecord& CProgetto::LevelDesignData(int level) const {
  return const_cast<CProgetto*>(this)->LevelDesignData(level);
}

void CProgetto::FillLevelDesignData(int level, const BarTypeRecord& bar, const ConcreteClassRecord& concrete,
                                    const BarTypeRecord& stirrup) {
  if (!levels_ || level < 0 || level >= levelCount_ || !LimitStatesReady()) return;
  LevelDesignRecord& d = levels_[static_cast<size_t>(level)];
  d = LevelDesignRecord();  // a slot left uncomputed reads 0
  const int code = ProjectParameters.designCode;
  if (code != DesignCodeAllowable96) {
    const double fck = concrete.fck * 0.01;
    const double fctk = concrete.fctk * 0.01;
    const double fv = concrete.ftk * 0.01;
    const double r = (100 - ProjectParameters.strengthReduction) * 0.01;
    const double fy = bar.ts, fyw = stirrup.ts;
    for (int k = 0; k < LimitStateAllowable; ++k) {
      const LimitStateRecord& ls = LimitStateTable[k];
      if (!Checked(ls)) continue;
      if (!MaterialFactorsUsable(ls)) {
        WarnZeroFactor(k, level, ZeroMaterialFactor(ls));
        continue;
      }
      d.barSteel[k] = fy * r / ls.steelFactor;
      d.stirrupSteel[k] = fyw * r / ls.steelFactor;
      d.concreteCompression[k] = fck / ls.concreteCompressionFactor;
      d.concreteTension[k] = fctk / ls.concreteTensionFactor;
      d.shearLimit[k] = fv / ls.concreteShearFactor;
      d.shearBase[k] = 0.3 * fv / ls.concreteShearFactor;
    }
    d.bondStrength = BondStrength(level, concrete, bar, LimitStateUltimate);
  } else {
    const int k = LimitStateAllowable;
    d.barSteel[k] = bar.ta * 0.01;
    d.stirrupSteel[k] = stirrup.ta * 0.01;
    d.concreteCompression[k] = concrete.fca * 0.0001;
    d.shearBase[k] = concrete.tc0 * 0.0001;
    d.shearLimit[k] = concrete.tc1 * 0.0001;
    d.concreteTension[k] = concrete.fctk * 0.0001;  // kg/cm2 x 100 to kg/mm2, as every slot
    d.bondStrength = BondStrength(level, concrete, bar, LimitStateAllowable);
  }
  d.highYieldSteel = bar.ts > 3200 ? 1 : 0;
  d.anchorageDiameters = AnchorageDiameters(level, bar);
  d.minAnchorageDiameters = bar.la;
  d.steelModulus = bar.me * 10;
  if (code == DesignCode2008) {
    double e = bar.dr;
    if (e > 100) e *= 0.6;
    d.steelUltimateStrain = 0.0009 * e;
  } else {
    d.steelUltimateStrain = std::min(bar.dr * 0.001, 0.01);
  }
}

int CProgetto::AnchorageDiameters(int level, const BarTypeRecord& bar) const {
  const LevelDesignRecord& d = LevelDesignData(level);
  const double s = ProjectParameters.designCode == DesignCodeAllowable96 ? bar.ta
                                                                         : 100 * d.barSteel[LimitStateUltimate];
  // In floating point, then held: a weak bond (or a damaged steel) gives
  // more diameters than an int holds. Held, it is said.
  const double diameters = d.bondStrength > 0 ? s / (400 * d.bondStrength) : 0;
  int n = std::isfinite(diameters) ? static_cast<int>(std::clamp<double>(diameters, -kAnchorageDiameterLimit,
                                                                         kAnchorageDiameterLimit))
                                   : 0;
  if (std::isfinite(diameters) && std::fabs(diameters) > kAnchorageDiameterLimit)
    AddCheckMessage(FormatResStringIIII(kMsgAnchorageHeld, level + 1,
                                        static_cast<int32_t>(std::clamp(std::trunc(diameters), -2e9, 2e9)),
                                        diameters > 0 ? kAnchorageDiameterLimit : -kAnchorageDiameterLimit, n),
                    MessageObjectNone, -1, static_cast<int16_t>(level));
  if (d.highYieldSteel == 0 && bar.gl > 8) n -= 20;
  return n;
}

const BarTypeRecord& ColumnBarSteel(int level) {
  const BarSpecRecord* r = RuleOfLevel(ColumnSpecTable.bars, level);
  return BarTypeAt(r ? r->tl : 0);
}

const BarTypeRecord& ColumnStirrupSteel(int level) {
  const BarSpecRecord* r = RuleOfLevel(ColumnSpecTable.bars, level);
  return BarTypeAt(r ? r->ts : 0);
}

const BarTypeRecord& BeamBarSteel(int level) {
  const BeamBarSpecRecord* r = RuleOfLevel(BeamSpecTable.bars, level);
  return BarTypeAt(r ? r->tl : 0);
}

const BarTypeRecord& BeamStirrupSteel(int level) {
  const BeamBarSpecRecord* r = RuleOfLevel(BeamSpecTable.bars, level);
  return BarTypeAt(r ? r->ts : 0);
}

const BarTypeRecord& FoundationSteel(int row) { return BarTypeAt(RaftSpecTable.bars[row == 1 ? 1 : 0].tl); }

const ConcreteClassRecord& BeamConcrete(int level) {
  const LevelRecord* l = LevelAt(level);
  return ConcreteAt(l ? l->clsTrv : 0);
}

double LoadSlotReferenceStrength(const ConcreteClassRecord& concrete) {
  const int factor = LimitStateTable[LimitStateUltimate].concreteCompressionFactor;
  if (ProjectParameters.designCode == DesignCodeAllowable96) return concrete.fca * 0.01;
  return factor != 0 ? static_cast<double>(concrete.fck / factor) : 0.0;
}

const ConcreteClassRecord& ColumnConcrete(int level) {
  const LevelRecord* l = LevelAt(level);
  return ConcreteAt(l ? l->clsPil : 0);
}

void LoadColumnWorkingSpecs() {
  const BarSpecRecord* bars = RuleOfLevel(ColumnSpecTable.bars, 1);
  const DetailingSpecRecord* det = RuleOfLevel(ColumnSpecTable.detailing, 1);
  if (!bars || !det) return;
  ColumnWorkingSpecs.d0 = bars->diameters[0];
  ColumnWorkingSpecs.d1 = bars->diameters[1];
  ColumnWorkingSpecs.ds = bars->ds;
  ColumnWorkingSpecs.fx = det->column.fx;
  ColumnWorkingSpecs.sx = det->column.sx;
  ColumnWorkingSpecs.se = det->column.se;
  ColumnWorkingSpecs.bx = det->column.bx;
  ColumnWorkingSpecs.be = det->column.be;
  ColumnWorkingSpecs.sideSteelSharePct = ProjectParameters.wallLateralShare;
}

void LoadBeamWorkingSpecs() {
  const BeamBarSpecRecord* bars = RuleOfLevel(BeamSpecTable.bars, 1);
  const DetailingSpecRecord* det = RuleOfLevel(BeamSpecTable.detailing, 1);
  if (!bars || !det) return;
  BeamWorkingSpecs.d0 = bars->diameters[0];
  BeamWorkingSpecs.d1 = bars->diameters[1];
  BeamWorkingSpecs.dp = bars->dp;
  BeamWorkingSpecs.ds = bars->ds;
  BeamWorkingSpecs.fx = det->beam.fx;
  BeamWorkingSpecs.px = det->beam.px;
  BeamWorkingSpecs.sx = det->beam.sx;
  BeamWorkingSpecs.sa = det->beam.sa;
  BeamWorkingSpecs.bx = det->beam.bx;
}
