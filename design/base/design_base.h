// The design base class and the design strengths.
//
// Every reinforcement design object (beams CPrgTrv, column stacks and walls
// CPrgPil, footings CPrgPln, rafts CPrgPlt) derives from CProgetto, which
// holds one LevelDesignRecord per level: the design strengths of concrete and
// steel for each limit state (the allowable stresses under the 1996
// allowable-stress code), the bond strength, the steel's ultimate strain and
// modulus and the anchorage length in bar diameters. A design object is made
// for one use, usually on the stack, and dropped after it.
//
// Units: lengths mm, forces kg, the strengths of the design records kg/mm2;
// steels come in kg/cm2 and concretes in hundredths of kg/cm2.
#pragma once

#include <cstdint>
#include <memory>

#include "design/base/bar_functions.h"
#include "design/records/design_records.h"

struct BarTypeRecord;
struct ConcreteClassRecord;

class CProgetto {
 public:
  // One (uncleared) record per level of Dimensions.nl; none when memory is
  // short.
  CProgetto();
  // Virtual: the member kinds' design objects are held and deleted through
  // this base.
  virtual ~CProgetto();
  CProgetto(const CProgetto&) = delete;
  CProgetto& operator=(const CProgetto&) = delete;

  // Whether the per-level records exist.
  bool HasLevelData() const { return levels_ != nullptr; }
  int LevelCount() const { return levelCount_; }

  // The record of a 0-based level; a zeroed record outside the levels.
  LevelDesignRecord& LevelDesignData(int level);
  const LevelDesignRecord& LevelDesignData(int level) const;

  // Fills the record of `level` from its bar steel, concrete and stirrup
  // steel for the design code in force. A limit state whose material factor is
  // 0 gets 0 for the strengths that divide by it.
  void FillLevelDesignData(int level, const BarTypeRecord& bar, const ConcreteClassRecord& concrete,
                           const BarTypeRecord& stirrup);

  // Anchorage length in bar diameters of `level` with its bar steel, from the
  // values already in the level's record.
  int AnchorageDiameters(int level, const BarTypeRecord& bar) const;

 private:
  std::unique_ptr<LevelDesignRecord[]> levels_;
  int levelCount_ = 0;
};

// Whether FillLevelDesignData computes slot `limitState` under the design
// code and the limit-state records in force: slot 8 alone under the
// allowable-stress code, else the slots 0..7 with a strength, stress or crack
// check whose material factors are all positive.
bool LimitStateHasStrengths(int limitState);

// The design objects of each member kind derive from CProgetto beside their
// geometries: CPrgTrv (design/beams/beam_design.h), CPrgPil
// (design/columns/column_design.h), CPrgPln (design/footings/footing_design.h).

// ---- steel selectors: a bar type of the BarTypeTable by 0-based index ----
// An index outside the table takes its nearest bar type; a zeroed record when
// the table is empty.
const BarTypeRecord& ColumnBarSteel(int level);      // the level's column rule `tl`
const BarTypeRecord& ColumnStirrupSteel(int level);  // its `ts`
const BarTypeRecord& BeamBarSteel(int level);        // the level's beam rule `tl`
const BarTypeRecord& BeamStirrupSteel(int level);    // its `ts`
const BarTypeRecord& FoundationSteel(int row);       // the raft rule row 0 or 1, `tl`
// The concrete of a level's beams or columns (0-based class), likewise.
const ConcreteClassRecord& BeamConcrete(int level);
const ConcreteClassRecord& ColumnConcrete(int level);
// The reference strength (kg/cm2) of the single-load-slot stresses of the
// check results: the allowable compression under the allowable-stress code,
// else fck over the ultimate state's concrete factor (integer division); 0
// for a factor of 0.
double LoadSlotReferenceStrength(const ConcreteClassRecord& concrete);

// ---- working rules of the single-member designs from the views ----

struct ColumnWorkingSpecsRecord {
  int16_t d0, d1, ds, fx, sx, se, bx, be;
  int16_t sideSteelSharePct;  // copy of ProjectParameters' side-bar share
};

struct BeamWorkingSpecsRecord {
  int16_t d0, d1, dp, ds, fx, px, sx, sa, bx;
};

struct DesignRunFlagsRecord {
  uint8_t columnFromView;    // a column stack is being designed from its view
  uint8_t beamFromView;      // a beam line is being designed from its view
  uint8_t shakedownRunning;  // the shakedown analysis is running
  uint8_t pushoverRunning;   // the pushover is taking its hinge capacities
};

extern ColumnWorkingSpecsRecord ColumnWorkingSpecs;
extern BeamWorkingSpecsRecord BeamWorkingSpecs;
extern DesignRunFlagsRecord DesignRunFlags;

// Copy the level-1 rules (bar and detailing parts) into the working rules;
// for columns also the side-bar share of the project. Nothing when the
// building has no level 1.
void LoadColumnWorkingSpecs();
void LoadBeamWorkingSpecs();
