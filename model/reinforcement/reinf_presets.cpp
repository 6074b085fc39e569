/*
 * Writes one of five fixed rule sets over the project. ApplySpecPreset derives two conditions from
 * the project's seismic settings, hands them to the general, beam and column writers, and then
 * requests a refresh. Some values are overwritten outright while others are only raised or lowered
 * to a limit, so the result can depend on what was stored before and on the order in which presets
 * are applied.
 */
#include "model/reinforcement/reinf_presets.h"

#include <algorithm>

#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/hub/refresh.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/hub/window_names.h"

namespace {

int16_t AtLeast(int16_t v, int16_t n) { return v > n ? v : n; }
int16_t AtMost(int16_t v, int16_t n) { return v < n ? v : n; }

// Every bar type's stirrup and tie hook length.
void SetStirrupHookLengths(int16_t diameters) {
  // Bounded by the table's capacity as well as by Dimensions.na, so a larger count cannot write
  // past the allocation.
  const int count = std::min(static_cast<int>(Dimensions.na), BarTypeTable.Capacity());
  for (int i = 0; i < count; ++i) BarTypeTable[i].gs = diameters;
}

// The grids and the general rules dialog show the new values.
void RefreshAfterPreset(bool wroteValues) {
  if (wroteValues) RefreshDataGrids();
  PostReload(WindowName::tbSpg);
}

// `preset` indexes the two tables directly, so it must already be within 0..4.
void ApplyGeneralRules(int preset, bool z, bool f) {
  ProjectParametersRecord& p = ProjectParameters;
  static const int16_t kBeamMinSteelFoundation[5] = {15, 33, 20, 33, 20};
  static const int16_t kBeamMinSteel[5] = {15, 33, 33, 33, 32};
  p.homogenisation = 15;
  p.columnSymmetryHeadFoot = 60;
  p.beamSymmetryEnds = AtLeast(p.beamSymmetryEnds, preset == PresetDm96 ? 20 : 25);
  // Only raised: a stored 50 from another preset survives PresetDm96, whose floor is 20, while 10
  // becomes 20.
  p.beamSymmetryFaces = AtLeast(p.beamSymmetryFaces, preset == PresetDm96 ? 20 : 50);
  p.beamMinSteelFoundation = kBeamMinSteelFoundation[preset];
  p.beamMinSteel = kBeamMinSteel[preset];
  switch (preset) {
    case PresetDm96:
      p.beamMaxSteel = 600;
      p.columnMinSteel = 30;
      p.columnMaxSteel = 600;
      p.beamSupportZone = 100;
      break;
    case PresetCm97:
      p.beamMaxSteel = 326;
      p.columnMinSteel = 100;
      p.columnMaxSteel = 400;
      p.beamSupportZone = 200;
      break;
    case PresetOpcm03:
      p.beamMaxSteel = 326;
      p.columnMinSteel = 100;
      p.columnMaxSteel = 400;
      p.beamSupportZone = f ? 200 : 100;
      break;
    case PresetSeismicVariant:
      // Only lowered here: a stored 300 stays, 600 becomes 326.
      p.beamMaxSteel = AtMost(p.beamMaxSteel, 326);
      p.columnMinSteel = 30;
      p.columnMaxSteel = AtMost(p.columnMaxSteel, 400);
      p.beamSupportZone = z ? 200 : 100;
      break;
    case PresetDm08:
      p.beamMaxSteel = AtMost(p.beamMaxSteel, 400);
      p.columnMinSteel = z ? 100 : 30;
      p.columnMaxSteel = AtMost(p.columnMaxSteel, 400);
      p.beamSupportZone = z && f ? 150 : 100;
      break;
  }
  p.wallMinSteel = 25;
  p.columnEndZoneL = preset == PresetDm96 ? 20 : 17;
  p.columnEndZoneB = 100;
  p.columnEndZoneMin = 45;
}

// Writes sa, sh and sf only; the other beam words keep what the level held.
void ApplyBeamRules(BeamDetailingWords& b, int preset, bool z, bool f) {
  switch (preset) {
    case PresetDm96:
      b.sa = 20;
      b.sh = 80;
      b.sf = 12;
      break;
    case PresetCm97:
      b.sa = 15;
      b.sh = 25;
      b.sf = 6;
      break;
    case PresetOpcm03:
      b.sa = 15;
      b.sh = 25;
      b.sf = f ? 6 : 12;
      break;
    case PresetSeismicVariant:
      b.sa = 15;
      b.sh = 40;
      b.sf = z ? 6 : 12;
      break;
    case PresetDm08:
      b.sa = z && f ? 17 : 22;
      b.sh = 25;
      // Three outcomes: 6 with z and f, 8 with z alone, 12 without z whatever f is.
      b.sf = z ? (f ? 6 : 8) : 12;
      break;
  }
}

void ApplyColumnRules(ColumnDetailingWords& c, int preset, bool z, bool f) {
  c.sx = 25;
  switch (preset) {
    case PresetDm96:
      c.sf = 12;
      c.sp = 80;
      c.se = 15;
      c.sn = 12;
      c.sb = 80;
      c.be = 30;
      c.nf = 12;
      break;
    case PresetCm97:
      c.sf = 12;
      c.sp = 50;
      c.se = 15;
      c.sn = 6;
      c.sb = 25;
      c.be = 30;
      c.nf = 2;
      break;
    // sp is not written from here on, so the level keeps its stored value under this and the two
    // later presets.
    case PresetOpcm03:
      c.sf = 12;
      c.se = 15;
      c.sn = f ? 6 : 12;
      c.sb = 25;
      c.be = 30;
      c.nf = 2;
      break;
    case PresetSeismicVariant:
      c.sf = 10;
      c.se = z ? 10 : 25;
      c.sn = z ? 5 : 10;
      c.sb = 80;
      // A cap, not an assignment: 50 becomes 40, 30 stays.
      c.be = AtMost(c.be, 40);
      c.nf = 12;
      break;
    case PresetDm08:
      c.sf = 12;
      c.se = z ? (f ? 12 : 17) : 25;
      c.sn = z ? (f ? 6 : 8) : 12;
      c.sb = z ? (f ? 33 : 50) : 80;
      c.be = AtMost(c.be, 40);
      c.nf = z ? 2 : 12;
      break;
  }
}

}  // namespace

int16_t SpecPresetStirrupHook(int preset) {
  if (preset < PresetDm96 || preset > PresetDm08) return -1;
  return preset == PresetDm96 ? 6 : 10;
}

void ApplySpecPreset(int preset) {
  const bool known = preset >= PresetDm96 && preset <= PresetDm08;
  if (known) {
    const bool z = ProjectParameters.seismicZone > 0;
    // Both parts are needed: a ductility class of 0 counts for nothing while seismicLimitStates is
    // 0.
    const bool f = ProjectParameters.seismicLimitStates != 0 && ProjectParameters.ductilityClass == 0;
    ApplyGeneralRules(preset, z, f);
    SetStirrupHookLengths(SpecPresetStirrupHook(preset));

    const int16_t minStirrup = (preset == PresetDm96 || preset == PresetDm08) ? 6 : 8;
    // The smallest of the four limits, since one index runs through all three arrays.
    const int levels = std::min({static_cast<int>(Dimensions.nl), BeamSpecTable.detailing.Capacity(),
                                 ColumnSpecTable.detailing.Capacity(), ColumnSpecTable.bars.Capacity()});
    for (int level = 0; level < levels; ++level) {
      ApplyBeamRules(BeamSpecTable.detailing[level].beam, preset, z, f);
      ApplyColumnRules(ColumnSpecTable.detailing[level].column, preset, z, f);
      BarSpecRecord& bars = ColumnSpecTable.bars[level];
      // A floor of 6 or 8: a stored 10 is kept, and a stored 6 becomes 8 under PresetCm97.
      bars.ds = AtLeast(bars.ds, minStirrup);
    }
  }
  RefreshAfterPreset(known);
}
