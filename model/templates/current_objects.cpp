/*
 * Converts template fields between stored integers and text, and copies flagged template fields
 * into existing records. Each Apply function passes its fields through Copy, which reports real
 * changes only, and turns those into the invalidation level the caller must report.
 * ApplyBeamTemplateAt finds the beam and its halves in the tables and leaves the work to
 * ApplyBeamTemplate. The section checks read the section tables and the counts in Dimensions, so
 * these must be up to date first.
 */
#include "model/templates/current_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/fields.h"
#include "model/records/dimensions.h"
#include "model/records/field_ranges.h"
#include "model/records/section_type.h"
#include "platform/text.h"

namespace {

std::string WithSeparator(std::string s) {
  if (DecimalSeparator != '.')
    for (char& c : s)
      if (c == '.') c = DecimalSeparator;
  return s;
}

std::string Fixed(double value, int decimals) { return WithSeparator(FormatC("%.*f", decimals, value)); }

// Copies a flagged field; true when the destination changed.
template <class T>
bool Copy(bool flag, T& dest, T value) {
  // An equal value counts as no change, so applying the same template twice calls for no
  // invalidation the second time.
  if (!flag || dest == value) return false;
  dest = value;
  return true;
}

const SectionTypeRecord* SectionOf(const RecordTable<SectionTypeRecord>& table, int count, int section) {
  // Section numbers are 1-based, so 0 gives null. The count and the capacity are both checked
  // because the count is kept apart from the table.
  if (section < 1 || section > count || section > table.Capacity()) return nullptr;
  return &table[section - 1];
}

}  // namespace

// ---- shown and read back ----------------------------------------------------------

std::string ShowTenths(int32_t stored) { return WithSeparator(FormatC("%.15g", stored * 0.1)); }

bool ReadTenths(int32_t& dest, const std::string& text) {
  return ParseScaledIntField(dest, text, kLinePosition.min, kLinePosition.max, kLinePosition.factor);
}

// A stored 1250 shows as "12.50", or "12,50" when DecimalSeparator is a comma.
std::string ShowHundredths(int16_t stored) { return Fixed(stored * 0.01, 2); }

bool ReadHundredths(int16_t& dest, const std::string& text) {
  return ParseScaledShortField(dest, text, kColumnForce.min, kColumnForce.max, kColumnForce.factor);
}

std::string ShowTenthsFixed(int16_t stored) { return Fixed(stored * 0.1, 1); }

bool ReadPanelThickness(int16_t& dest, const std::string& text) {
  const FieldRange& r = kBeamPanelThickness;
  return ParseScaledShortField(dest, text, r.min, r.max, r.factor);
}

bool ReadEndOffset(int16_t& dest, const std::string& text) {
  return ParseScaledShortField(dest, text, kBeamEndOffset.min, kBeamEndOffset.max, kBeamEndOffset.factor);
}

std::string ShowInteger(int value) { return FormatC("%d", value); }

bool ReadInteger(int16_t& dest, const std::string& text, int min, int max) {
  return ParseShortField(dest, text, min, max);
}

std::string ShowOrientation(int16_t mode, int16_t angleTenths) {
  if (mode == 0) return "x";
  if (mode == 1) return "y";
  return ShowInteger(angleTenths / 10);
}

bool ReadOrientation(int16_t& mode, int16_t& angleTenths, const std::string& text) {
  // The letters are looked for before any number is parsed, so "90x" means mode 0 and not 90
  // degrees. Only lower-case letters count.
  for (char c : text) {
    if (c == 'x' || c == 'y') {
      const int16_t newMode = c == 'x' ? 0 : 1;
      if (mode == newMode) return false;
      mode = newMode;
      return true;
    }
  }
  // NaN differs from every number, so no angle read can equal the starting value and pass for "no
  // change".
  double degrees = std::numeric_limits<double>::quiet_NaN();
  if (!ParseRealField(degrees, text, -3600, 3600, 1.0)) return false;
  int32_t tenths = RoundToInt(degrees * 10);
  // 3300.5 degrees gives 33005 tenths, above 32767, and is stored as 605, the same direction.
  // Angles whose tenths fit are stored as entered, even beyond a full turn.
  if (tenths > std::numeric_limits<int16_t>::max() || tenths < std::numeric_limits<int16_t>::min())
    tenths %= 3600;
  const int16_t newMode = mode >= 2 ? mode : 2;
  const bool changed = newMode != mode || tenths != angleTenths;
  mode = newMode;
  angleTenths = static_cast<int16_t>(tenths);
  return changed;
}

int LoadConditionLast() { return Dimensions.nlod; }

// Keeps level + step within 0 .. levels - 1: on level 1 of 4 the step runs from -1 to 2.
void LevelStepRange(int level, int levels, int& lo, int& hi) {
  lo = -level;
  hi = levels - level - 1;
}

// ---- applying a template -----------------------------------------------------------

InvalidationLevel StrongerInvalidation(InvalidationLevel a, InvalidationLevel b) {
  // The enumerators' own values don't follow their strength (model is 21, structure 3), so
  // comparing them directly would let model win over structure.
  auto rank = [](InvalidationLevel l) {
    switch (l) {
      case InvalidationStructure: return 3;
      case InvalidationModel: return 2;
      case InvalidationAnalysisSettings: return 1;
      default: return 0;
    }
  };
  return rank(b) > rank(a) ? b : a;
}

InvalidationLevel ApplyColumnLineTemplate(const ColumnLineRecord& source, const ColumnLineApplyFlags& flags,
                                          ColumnLineRecord& line) {
  // The results are joined with |= because || would skip the remaining copies after the first
  // change.
  bool changed = false;
  changed |= Copy(flags.x, line.xf, source.xf);
  changed |= Copy(flags.y, line.yf, source.yf);
  changed |= Copy(flags.placement, line.filo, source.filo);
  changed |= Copy(flags.footing, line.plinto, source.plinto);
  changed |= Copy(flags.roofLowering, line.rc, source.rc);
  changed |= Copy(flags.foundationLevel, line.lf, source.lf);
  if (flags.orientation) {
    changed |= Copy(true, line.ot, source.ot);
    changed |= Copy(true, line.alfa, source.alfa);
  }
  return changed ? InvalidationStructure : InvalidationNone;
}

bool ColumnSectionApplicable(int section) {
  const SectionTypeRecord* s = SectionOf(ColumnSectionTable, Dimensions.nzp, section);
  // Section 0 finds no record and is refused, so a template without a section leaves the column's
  // section alone.
  return s && (s->forma == SectionRectangular || s->forma == SectionCircular);
}

InvalidationLevel ApplyColumnTemplate(const ColumnRecord& source, const ColumnApplyFlags& flags,
                                      ColumnRecord& column) {
  bool loads = false;
  loads |= Copy(flags.fpx, column.fpx, source.fpx);
  loads |= Copy(flags.fpy, column.fpy, source.fpy);
  loads |= Copy(flags.fpz, column.fpz, source.fpz);
  loads |= Copy(flags.fvx, column.fvx, source.fvx);
  loads |= Copy(flags.fvy, column.fvy, source.fvy);
  loads |= Copy(flags.fvz, column.fvz, source.fvz);
  loads |= Copy(flags.mpx, column.mpx, source.mpx);
  loads |= Copy(flags.mpy, column.mpy, source.mpy);
  loads |= Copy(flags.mvx, column.mvx, source.mvx);
  loads |= Copy(flags.mvy, column.mvy, source.mvy);
  loads |= Copy(flags.dt, column.dt, source.dt);
  loads |= Copy(flags.idv, column.idv, source.idv);
  InvalidationLevel level = loads ? InvalidationAnalysisSettings : InvalidationNone;
  if (flags.section && ColumnSectionApplicable(source.sezione) && column.sezione != source.sezione) {
    // The old section has to be read before it is overwritten. Both levels assigned below outrank
    // analysis settings, so plain assignment can't weaken what the loads asked for.
    const int16_t old = column.sezione;
    column.sezione = source.sezione;
    if (old == 0 || source.sezione == 0)
      level = InvalidationStructure;
    else
      level = column.memberStoreys == 1 ? InvalidationModel : InvalidationStructure;
  }
  return level;
}

InvalidationLevel ApplySlabFieldTemplate(const SlabFieldRecord& source, const SlabFieldApplyFlags& flags,
                                         SlabFieldRecord& slab, bool atFoundationLevel) {
  // Kept because the test below needs the type from before the copy: at the foundation level 0 to
  // 2 needs the structure, 1 to 2 only the model.
  const int16_t oldType = slab.impalcato;
  bool changed = false;
  changed |= Copy(flags.type, slab.impalcato, source.impalcato);
  changed |= Copy(flags.orientation, slab.alfa, source.alfa);
  changed |= Copy(flags.p1, slab.fp1, source.fp1);
  changed |= Copy(flags.s1, slab.fs1, source.fs1);
  changed |= Copy(flags.p2, slab.fp2, source.fp2);
  changed |= Copy(flags.s2, slab.fs2, source.fs2);
  changed |= Copy(flags.permanent, slab.scp, source.scp);
  changed |= Copy(flags.live, slab.scv, source.scv);
  changed |= Copy(flags.idv, slab.idv, source.idv);
  if (!changed) return InvalidationNone;
  const bool raftMadeOrRemoved =
      atFoundationLevel && oldType != slab.impalcato && (oldType == 0 || slab.impalcato == 0);
  return raftMadeOrRemoved ? InvalidationStructure : InvalidationModel;
}

bool BeamSectionApplicable(int section, bool atFoundationLevel) {
  // Unlike columns, beams accept section 0, so a template can remove a beam.
  if (section == 0) return true;
  const SectionTypeRecord* s = SectionOf(BeamSectionTable, Dimensions.nzt, section);
  if (!s) return false;
  return !atFoundationLevel || (s->forma != SectionTUpright && s->forma != SectionCircular);
}

InvalidationLevel ApplyBeamTemplate(const SpanRecord& source, const BeamApplyFlags& flags, SpanRecord& beam,
                                    bool atFoundationLevel, SpanRecord* half1, SpanRecord* half2) {
  InvalidationLevel level = InvalidationNone;
  // Raises the level and never lowers it, so a later, weaker change can't hide an earlier,
  // stronger one.
  auto need = [&level](InvalidationLevel l) { level = StrongerInvalidation(level, l); };

  // Loads, torques and temperature, carried into the halves of a split span.
  int16_t SpanRecord::*const loads[] = {&SpanRecord::fp, &SpanRecord::fv, &SpanRecord::mp, &SpanRecord::mv,
                                        &SpanRecord::dt};
  // Paired with `loads` by index, so both lists must keep the same order and length.
  const bool loadFlags[] = {flags.fp, flags.fv, flags.mp, flags.mv, flags.dt};
  for (size_t k = 0; k < sizeof(loadFlags) / sizeof(loadFlags[0]); ++k) {
    // The halves are written only when the beam's own value changes; they then take the template's
    // value whatever they held.
    if (!Copy(loadFlags[k], beam.*loads[k], source.*loads[k])) continue;
    need(InvalidationAnalysisSettings);
    if (half1 && half2) {
      half1->*loads[k] = source.*loads[k];
      half2->*loads[k] = source.*loads[k];
    }
  }
  // The level is tested first, so at the foundation level the step isn't even copied.
  if (!atFoundationLevel && Copy(flags.dp, beam.dp, source.dp)) need(InvalidationStructure);
  // A thickness of 0 or less means no panel: 0 to 120 needs the structure, 120 to 200 only the
  // model.
  const int16_t oldPanel = beam.pan;
  if (Copy(flags.pan, beam.pan, source.pan))
    need(oldPanel <= 0 || beam.pan <= 0 ? InvalidationStructure : InvalidationModel);
  bool offsets = false;
  offsets |= Copy(flags.dfi, beam.dfi, source.dfi);
  offsets |= Copy(flags.dfj, beam.dfj, source.dfj);
  if (!atFoundationLevel) {
    offsets |= Copy(flags.dvi, beam.dvi, source.dvi);
    offsets |= Copy(flags.dvj, beam.dvj, source.dvj);
  }
  if (offsets) {
    // Set only when an offset really changed, not merely because its flag is on.
    beam.df = 1;
    need(InvalidationStructure);
  }
  if (Copy(flags.idv, beam.idv, source.idv)) need(InvalidationAnalysisSettings);
  if (flags.section && BeamSectionApplicable(source.sezione, atFoundationLevel) && beam.sezione != source.sezione) {
    // beam.pan already holds the new thickness here. With no members counted, going from section 1
    // to 2 needs the model if the panel is 120 and the structure if it is 0.
    const int16_t old = beam.sezione;
    beam.sezione = source.sezione;
    if (old == 0 || source.sezione == 0)
      need(InvalidationStructure);
    else if (beam.memberCount == 0)
      need(beam.pan > 0 ? InvalidationModel : InvalidationStructure);
    else
      need(beam.memberCount == 1 ? InvalidationModel : InvalidationStructure);
  }
  return level;
}

InvalidationLevel ApplyBeamTemplateAt(const SpanRecord& source, const BeamApplyFlags& flags, int level, int span) {
  // The smallest of the three sizes, so an index below it is valid in both tables.
  const int spans = std::min<int>(Dimensions.nb, std::min(SpanDefinitionTable.Capacity(), LevelSpanTable.RowCapacity()));
  if (level < 0 || level >= LevelSpanTable.Levels() || span < 0 || span >= spans) return InvalidationNone;
  const SpanDefinition& definition = SpanDefinitionTable[span];
  SpanRecord* half1 = nullptr;
  SpanRecord* half2 = nullptr;
  // Halves are 1-based span numbers and count only as a pair: if either is out of range, both
  // pointers stay null and only the beam itself changes.
  if (definition.half1 >= 1 && definition.half2 >= 1 && definition.half1 <= spans && definition.half2 <= spans) {
    half1 = &LevelSpanTable.At(level, definition.half1 - 1);
    half2 = &LevelSpanTable.At(level, definition.half2 - 1);
  }
  // Copy the template first: it may be the very record being changed.
  const SpanRecord copy = source;
  // The foundation level is taken from the span's own definition, so it can differ from span to
  // span.
  return ApplyBeamTemplate(copy, flags, LevelSpanTable.At(level, span), level == definition.lf, half1, half2);
}
