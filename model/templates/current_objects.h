// The rules of the current-object windows ("Montante Corrente", "Pilastro
// Corrente", "Solaio Corrente", "Trave Corrente") that need no window: how
// each template field is shown and read back, and what applying a template
// to an existing column line, column, slab field or beam changes and which
// invalidation it calls for.
//
// The windows keep one apply flag per field; while the plan editor (or the
// frame view) modifies, a click copies only the flagged fields of the
// template into the item clicked. The Apply functions below do that copy and
// return the InvalidationLevel the change needs (InvalidationNone when
// nothing changed); the caller reports it with cFlux::NotifyChange.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/record_table.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

// ---- shown and read back ----------------------------------------------------------
//
// Texts are Windows-1252; reals are shown and read with DecimalSeparator,
// and read with either separator. An empty or unreadable text leaves the
// field as it is and reads as "no change"; out-of-range values are clamped.

// A value stored in tenths shown in its unit: stored x 0.1, shortest form
// ("500", "12.5"). Column-line coordinates and roof lowering (mm shown in cm).
std::string ShowTenths(int32_t stored);
// A real in [-32000, 32000] stored as round(v x 10).
bool ReadTenths(int32_t& dest, const std::string& text);

// stored x 0.01 with 2 decimals: column forces (hundredths of t) and moments
// (hundredths of t m).
std::string ShowHundredths(int16_t stored);
// A real in [-320, 320] stored as round(v x 100).
bool ReadHundredths(int16_t& dest, const std::string& text);

// stored x 0.1 with 1 decimal: the wall panel thickness and the offsets of a
// beam's ends (mm shown in cm).
std::string ShowTenthsFixed(int16_t stored);
// Panel thickness: a real in [0, 1000] stored as round(v x 10).
bool ReadPanelThickness(int16_t& dest, const std::string& text);
// End offset: a real in [-320, 320] stored as round(v x 10).
bool ReadEndOffset(int16_t& dest, const std::string& text);

// Integer fields.
std::string ShowInteger(int value);
bool ReadInteger(int16_t& dest, const std::string& text, int min, int max);

// The column line's orientation ("alfa"): "x" for mode 0, "y" for mode 1,
// otherwise the section angle in whole degrees (tenths / 10, truncated).
std::string ShowOrientation(int16_t mode, int16_t angleTenths);
// Reads the orientation: the first 'x' or 'y' of the text gives mode 0 or 1
// (the angle kept); otherwise the text is an angle in degrees, clamped to
// +-3600 and stored in tenths, the mode becoming 2 unless it already gives a
// free angle (2 or 3). An angle whose tenths exceed 16 bits is taken modulo
// a full turn, which is the same direction. True when mode or angle changed.
bool ReadOrientation(int16_t& mode, int16_t& angleTenths, const std::string& text);

// The range of a variable load condition: 3 .. the user's load conditions.
int LoadConditionLast();
// The range of a beam's level step at end j on level `level`:
// -level .. levels - level - 1.
void LevelStepRange(int level, int levels, int& lo, int& hi);

// ---- apply flags --------------------------------------------------------------------

struct ColumnLineApplyFlags {
  bool x = false, y = false, placement = false, footing = false, roofLowering = false, foundationLevel = false,
       orientation = false;
};

struct ColumnApplyFlags {
  bool section = false;
  bool fpx = false, fpy = false, fpz = false;  // permanent forces
  bool fvx = false, fvy = false, fvz = false;  // live forces
  bool mpx = false, mpy = false;               // permanent moments
  bool mvx = false, mvy = false;               // live moments
  bool dt = false, idv = false;
};

struct SlabFieldApplyFlags {
  bool type = false, orientation = false, p1 = false, s1 = false, p2 = false, s2 = false, permanent = false,
       live = false, idv = false;
};

struct BeamApplyFlags {
  bool section = false, fp = false, fv = false, mp = false, mv = false, dt = false, dp = false, pan = false,
       dfi = false, dfj = false, dvi = false, dvj = false, idv = false;
};

// ---- applying a template -----------------------------------------------------------

// When one application changes several fields, the level reported is the one
// that discards the most: structure (3) over model (21) over analysis
// settings (2) over none.
InvalidationLevel StrongerInvalidation(InvalidationLevel a, InvalidationLevel b);

// The flagged fields in the order x, y, placement code, footing type, roof
// lowering, foundation level, orientation (mode and angle together):
// InvalidationStructure when any changed.
InvalidationLevel ApplyColumnLineTemplate(const ColumnLineRecord& source, const ColumnLineApplyFlags& flags,
                                          ColumnLineRecord& line);

// Whether a column section type may be given to a column by the template:
// an existing type of shape rectangular or circular.
bool ColumnSectionApplicable(int section);
// The flagged loads, temperature and load condition (each change: analysis
// settings); then the section when applicable, flagged and different: a
// column created or removed (old or new section 0) needs the structure, a
// single-storey column member (member storeys 1) the model, any other the
// structure.
InvalidationLevel ApplyColumnTemplate(const ColumnRecord& source, const ColumnApplyFlags& flags,
                                      ColumnRecord& column);

// The flagged fields in the order slab type, orientation, p1, s1, p2, s2,
// permanent load, live load, load condition. A slab type changed from or to
// none at the zone's foundation level (a raft made or removed) needs the
// structure, any other change the model.
InvalidationLevel ApplySlabFieldTemplate(const SlabFieldRecord& source, const SlabFieldApplyFlags& flags,
                                         SlabFieldRecord& slab, bool atFoundationLevel);

// Whether a beam section type may be given to a beam by the template: none
// (0) or an existing type, but not a T with the flanges at the top nor a
// circle at the span's foundation level.
bool BeamSectionApplicable(int section, bool atFoundationLevel);
// The flagged fields of a beam, in the order loads and torques and
// temperature (analysis settings; also written into the span's two halves
// when the data check split it: `half1`, `half2`, else null), level step of
// end j (not at the foundation level; structure), panel thickness (structure
// when it appears or disappears, else model), horizontal offsets and, not at
// the foundation level, vertical offsets (the offsets become "as entered";
// structure), load condition (analysis settings), section (when applicable:
// structure when a beam appears or disappears; else by the member count the
// data check left: 0 without panel structure, 0 with panel or 1 model, 2 or
// more structure).
InvalidationLevel ApplyBeamTemplate(const SpanRecord& source, const BeamApplyFlags& flags, SpanRecord& beam,
                                    bool atFoundationLevel, SpanRecord* half1, SpanRecord* half2);
// The same for the beam of span `span` (0-based) at `level` in the tables,
// with the halves of a split span. InvalidationNone for a beam outside the
// tables.
InvalidationLevel ApplyBeamTemplateAt(const SpanRecord& source, const BeamApplyFlags& flags, int level, int span);

// Where a record of a per-level table lies: its level and its index in the
// row. False when it lies in no row.
template <class R>
bool LocateLevelRecord(const LevelRowTable<R>& table, const R* record, int& level, int& index) {
  const std::less<const R*> before;
  for (int l = 0; l < table.Levels(); ++l) {
    const R* row = table[l];
    if (!row || before(record, row) || !before(record, row + table.RowCapacity())) continue;
    level = l;
    index = static_cast<int>(record - row);
    return true;
  }
  return false;
}
