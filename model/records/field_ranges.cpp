#include "model/records/field_ranges.h"

#include <algorithm>

#include "platform/grid_text.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/drawing_sizes.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/load_condition.h"
#include "model/records/settings.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

enum {
  kMsgFieldsHeld = 29380,  // the heading of the message
  kMsgConcrete = 29381,    // "Calcestruzzo %d"
  kMsgBarType = 29382,     // "Barra tipo %d"
  kMsgLevel = 29383,       // "Livello %d"
  kMsgLoadCondition = 29384,
  kMsgFootingType = 29385,
  kMsgColumn = 29386,  // "Pilastro %d al livello %d"
  kMsgBeam = 29400,    // "Trave %d al livello %d"
  kMsgSlabField = 29401,
  kMsgSlabVertex = 29402,  // "Solaio %d al livello %d, vertice %d"
  kMsgDrawingOptions = 29420,  // "Opzioni di disegno"
};

// The concrete fields and the headings of their columns (the limit-state
// set, then the allowable-stress one).
struct ConcreteField {
  int32_t ConcreteClassRecord::*field;
  int caption;
  const FieldRange* range;
};
const ConcreteField kConcreteFields[] = {
    {&ConcreteClassRecord::rck, 24713, &kConcreteRck},
    {&ConcreteClassRecord::fck, 24715, &kConcreteStrength},
    {&ConcreteClassRecord::fctk, 24716, &kConcreteStrength},
    {&ConcreteClassRecord::ftk, 24717, &kConcreteStrength},
    {&ConcreteClassRecord::fbk, 24718, &kConcreteStrength},
    {&ConcreteClassRecord::fca, 24755, &kConcreteStrength},
    {&ConcreteClassRecord::tc0, 24756, &kConcreteStrength},
    {&ConcreteClassRecord::tc1, 24757, &kConcreteStrength},
    {&ConcreteClassRecord::fba, 24758, &kConcreteStrength},
    {&ConcreteClassRecord::Ec, 24719, &kConcreteModulus},
    {&ConcreteClassRecord::Gc, 24720, &kConcreteModulus},
    {&ConcreteClassRecord::ps, 24721, &kConcreteUnitWeight},
    {&ConcreteClassRecord::ec, 24722, &kConcreteFirstStrain},
    {&ConcreteClassRecord::ecu, 24723, &kConcreteUltimateStrain},
};

template <class R>
struct ShortField {
  int16_t R::*field;
  int caption;
  const FieldRange* range;
};
// The yield stress and the allowable stress each under the heading of its
// code.
const ShortField<BarTypeRecord> kBarFields[] = {
    {&BarTypeRecord::ts, 20613, &kBarStress},          {&BarTypeRecord::ta, 20633, &kBarStress},
    {&BarTypeRecord::gmb, 20614, &kBarBondReduction},  {&BarTypeRecord::me, 20615, &kBarModulus},
    {&BarTypeRecord::dr, 20616, &kBarElongation},      {&BarTypeRecord::la, 20617, &kBarAnchorage},
    {&BarTypeRecord::gl, 20618, &kBarHook},            {&BarTypeRecord::gs, 20619, &kBarStirrupHook},
};
const ShortField<LevelRecord> kLevelFields[] = {
    {&LevelRecord::kw, 21816, &kSoilK},
    {&LevelRecord::tdw, 21817, &kSoilStress},
};
const ShortField<LoadConditionRecord> kLoadFields[] = {
    {&LoadConditionRecord::psi_0, 24416, &kCombinationFactor},
    {&LoadConditionRecord::psi_1, 24417, &kCombinationFactor},
    {&LoadConditionRecord::psi_2, 24418, &kCombinationFactor},
};
const ShortField<FootingTypeRecord> kFootingFields[] = {
    {&FootingTypeRecord::kw, 22116, &kSoilK},
    {&FootingTypeRecord::td, 22117, &kSoilStress},
};
const ShortField<ColumnRecord> kColumnFields[] = {
    {&ColumnRecord::fpx, 22013, &kColumnForce},         {&ColumnRecord::fpy, 22014, &kColumnForce},
    {&ColumnRecord::fpz, 22015, &kColumnForce},         {&ColumnRecord::mpx, 22016, &kColumnForce},
    {&ColumnRecord::mpy, 22017, &kColumnForce},         {&ColumnRecord::fvx, 22019, &kColumnForce},
    {&ColumnRecord::fvy, 22020, &kColumnForce},         {&ColumnRecord::fvz, 22021, &kColumnForce},
    {&ColumnRecord::mvx, 22022, &kColumnForce},         {&ColumnRecord::mvy, 22023, &kColumnForce},
    {&ColumnRecord::dt, 22024, &kColumnTemperatureAnyWindow},    {&ColumnRecord::crs, 22028, &kColumnMassReduction},
};
// The beams, in the order of their grid's columns.
const ShortField<SpanRecord> kBeamFields[] = {
    {&SpanRecord::pan, 23716, &kBeamPanelThickness}, {&SpanRecord::fp, 23717, &kBeamLoad},
    {&SpanRecord::mp, 23718, &kBeamLoad},            {&SpanRecord::fv, 23720, &kBeamLoad},
    {&SpanRecord::mv, 23721, &kBeamLoad},            {&SpanRecord::dt, 23722, &kBeamTemperature},
    {&SpanRecord::dfi, 23724, &kBeamEndOffset},      {&SpanRecord::dfj, 23725, &kBeamEndOffset},
    {&SpanRecord::dvi, 23726, &kBeamEndOffset},      {&SpanRecord::dvj, 23727, &kBeamEndOffset},
    {&SpanRecord::fp_t, 23729, &kBeamPanelForce},    {&SpanRecord::fp_b, 23730, &kBeamPanelForce},
    {&SpanRecord::crs, 23732, &kBeamMassReduction},
};
const ShortField<SlabFieldRecord> kSlabFields[] = {
    {&SlabFieldRecord::alfa, 22614, &kSlabAngle},        {&SlabFieldRecord::fp1, 22615, &kSlabStrip},
    {&SlabFieldRecord::fs1, 22616, &kSlabStrip},         {&SlabFieldRecord::fp2, 22617, &kSlabStrip},
    {&SlabFieldRecord::fs2, 22618, &kSlabStrip},         {&SlabFieldRecord::scp, 22619, &kSlabLoad},
    {&SlabFieldRecord::scv, 22621, &kSlabLoad},          {&SlabFieldRecord::crs, 22622, &kSlabMassReduction},
};
// The heading of the vertex grid's column of the vertical offsets.
enum { kSlabVertexOffsetCaption = 22625 };
struct IntField {
  int32_t ColumnRecord::*field;
  int caption;
  const FieldRange* range;
};
const IntField kColumnIntFields[] = {
    {&ColumnRecord::ftx, 22026, &kColumnTransverseLoad},
    {&ColumnRecord::fty, 22027, &kColumnTransverseLoad},
};

// The bounds of a range widened by what the derivation from Rck gives at the
// ends of Rck's range (every derived value is monotonic in Rck, except the
// ultimate strain, whose least value lies inside its column's range).
struct Bounds {
  int64_t lo, hi;
};
Bounds DerivedBounds(const FieldRange& r) {
  Bounds b = {r.StoredMin(), r.StoredMax()};
  if (!r.derivedFromRck) return b;
  for (int32_t rck : {kConcreteRck.min, kConcreteRck.max}) {
    ConcreteClassRecord c{};
    c.rck = rck;
    ComputeConcreteProperties(c);
    for (const ConcreteField& f : kConcreteFields) {
      if (f.range != &r) continue;
      b.lo = std::min<int64_t>(b.lo, c.*f.field);
      b.hi = std::max<int64_t>(b.hi, c.*f.field);
    }
  }
  return b;
}

Bounds BoundsOf(const FieldRange& r) {
  static const Bounds strength = DerivedBounds(kConcreteStrength);
  static const Bounds modulus = DerivedBounds(kConcreteModulus);
  static const Bounds firstStrain = DerivedBounds(kConcreteFirstStrain);
  static const Bounds strain = DerivedBounds(kConcreteUltimateStrain);
  if (&r == &kConcreteStrength) return strength;
  if (&r == &kConcreteModulus) return modulus;
  if (&r == &kConcreteFirstStrain) return firstStrain;
  if (&r == &kConcreteUltimateStrain) return strain;
  return {r.StoredMin(), r.StoredMax()};
}

int Count(int count, int capacity) { return std::max(0, std::min(count, capacity)); }

template <class T>
void Hold(std::vector<HeldField>& held, T& value, HeldRecordKind kind, int number, int level, const std::string& name,
          int caption, const FieldRange& range) {
  const int64_t read = value;
  const int64_t kept = KeptValue(range, read);
  if (kept == read) return;
  value = static_cast<T>(kept);
  held.push_back({kind, number, level, name, caption, &range, read, kept});
}

// Holds the `fields` of one record (packed: each held through a copy).
template <class Record, class Fields>
void HoldFields(std::vector<HeldField>& held, Record& r, const Fields& fields, HeldRecordKind kind, int number,
                int level, const std::string& name) {
  for (const auto& f : fields) {
    auto value = r.*f.field;
    Hold(held, value, kind, number, level, name, f.caption, *f.range);
    r.*f.field = value;
  }
}

// A stored value as its grid shows it, without trailing zeros ("0.35", "25").
std::string Shown(const FieldRange& r, int64_t stored) {
  return FormatC("%.10g", static_cast<double>(stored) / r.factor);
}

}  // namespace

int64_t ReadMin(const FieldRange& r) { return BoundsOf(r).lo; }
int64_t ReadMax(const FieldRange& r) { return BoundsOf(r).hi; }

bool TakenAsRead(const FieldRange& r, int64_t v) {
  return (r.zeroTaken && v <= 0 && r.min > 0) || (v >= ReadMin(r) && v <= ReadMax(r));
}

int64_t KeptValue(const FieldRange& r, int64_t v) {
  return TakenAsRead(r, v) ? v : std::clamp(v, ReadMin(r), ReadMax(r));
}

std::vector<HeldField> HoldRecordFieldRanges() {
  std::vector<HeldField> held;
  const DimensionsRecord& d = Dimensions;
  for (int i = 0; i < Count(d.ncls, ConcreteClassTable.Capacity()); ++i)
    HoldFields(held, ConcreteClassTable[i], kConcreteFields, HeldConcrete, i + 1, -1,
               FieldText(ConcreteClassTable[i].nome));
  for (int i = 0; i < Count(d.na, BarTypeTable.Capacity()); ++i)
    HoldFields(held, BarTypeTable[i], kBarFields, HeldBarType, i + 1, -1, FieldText(BarTypeTable[i].nome));
  for (int l = 0; l < Count(d.nl, LevelTable.Capacity()); ++l)
    HoldFields(held, LevelTable[l], kLevelFields, HeldLevel, l, -1, FieldText(LevelTable[l].nome));
  for (int i = 0; i < Count(d.nlod, LoadConditionTable.Capacity()); ++i) {
    LoadConditionRecord& r = LoadConditionTable[i];
    // A condition "non presente" shows no factors: whatever it keeps is not used.
    if (LoadConditionKind(r) == LoadClassNone) continue;
    HoldFields(held, r, kLoadFields, HeldLoadCondition, i + 1, -1, FieldText(r.nome));
  }
  for (int i = 0; i < Count(d.ntpln, FootingTypeTable.Capacity()); ++i)
    HoldFields(held, FootingTypeTable[i], kFootingFields, HeldFootingType, i + 1, -1,
               FieldText(FootingTypeTable[i].nome));
  // The columns of the user's column lines: those the data check adds carry
  // values of its own (a wall panel's column takes its beam's temperature).
  const int lines = Count(d.nc - d.dnc, LevelColumnTable.RowCapacity());
  for (int l = 0; l < Count(d.nl, LevelColumnTable.Levels()); ++l) {
    for (int i = 0; i < lines; ++i) {
      ColumnRecord& r = LevelColumnTable.At(l, i);
      HoldFields(held, r, kColumnFields, HeldColumn, i + 1, l, std::string());
      HoldFields(held, r, kColumnIntFields, HeldColumn, i + 1, l, std::string());
    }
  }
  // The beams of the user's spans: the halves the data check adds carry
  // offsets of its own, interpolated along the span they split.
  const int spans = Count(d.nb - d.dnb, LevelSpanTable.RowCapacity());
  for (int l = 0; l < Count(d.nl, LevelSpanTable.Levels()); ++l)
    for (int i = 0; i < spans; ++i)
      HoldFields(held, LevelSpanTable.At(l, i), kBeamFields, HeldBeam, i + 1, l, std::string());
  // The slab fields, and the vertical offsets of the vertices each zone has.
  const int zones = Count(d.ns, std::min(LevelSlabFieldTable.RowCapacity(), SlabZoneTable.Capacity()));
  for (int l = 0; l < Count(d.nl, LevelSlabFieldTable.Levels()); ++l) {
    for (int z = 0; z < zones; ++z) {
      SlabFieldRecord& r = LevelSlabFieldTable.At(l, z);
      HoldFields(held, r, kSlabFields, HeldSlabField, z + 1, l, std::string());
      for (int k = 0; k < VertexCount(SlabZoneTable[z]); ++k) {
        int16_t value = r.dv[k];
        const size_t before = held.size();
        Hold(held, value, HeldSlabVertex, z + 1, l, std::string(), kSlabVertexOffsetCaption, kSlabVertexOffset);
        r.dv[k] = value;
        if (held.size() > before) held.back().vertex = k + 1;
      }
    }
  }
  // The sizes of the drawing options ("Opzioni di disegno") of every kind of
  // drawing, which the drawings scale their texts and extents by.
  for (int kind = 0; kind < kDrawingOptionKinds; ++kind) {
    for (int f = 0; f < kDrawingSizeFieldCount; ++f) {
      const DrawingSizeField& field = kDrawingSizeFields[f];
      int16_t value = DrawingOptionsTable.row[kind][field.word];
      const size_t before = held.size();
      Hold(held, value, HeldDrawingOption, kind, -1, DrawingOptionCaptionsOf(kind).name, 0, field.range);
      DrawingOptionsTable.row[kind][field.word] = value;
      if (held.size() > before) held.back().field = DrawingSizeFieldName(kind, f);
    }
  }
  return held;
}

std::string HeldFieldsText(const std::vector<HeldField>& held) {
  std::vector<std::string> lines;
  for (const HeldField& h : held) {
    std::string text;
    static const int kRecordText[] = {kMsgConcrete, kMsgBarType, kMsgLevel,     kMsgLoadCondition, kMsgFootingType,
                                      kMsgColumn,   kMsgBeam,    kMsgSlabField, kMsgSlabVertex, kMsgDrawingOptions};
    text += FormatC(LoadResString(kRecordText[h.kind]).c_str(), h.number, h.level, h.vertex);
    if (!h.name.empty()) text += " (" + h.name + ")";
    text += ", " + (h.caption ? LoadResString(h.caption) : h.field) + ": " + Shown(*h.range, h.read) + " -> " +
            Shown(*h.range, h.kept);
    lines.push_back(text);
  }
  return NamedValuesText(lines);
}

int HoldRecordFieldsAsRead(int* all) {
  const std::vector<HeldField> held = HoldRecordFieldRanges();
  if (all) *all = static_cast<int>(held.size());
  if (held.empty()) return 0;
  UI().MessageBox(LoadResString(kMsgFieldsHeld) + "\n" + HeldFieldsText(held), LoadResString(9033), IconWarning,
                  ButtonsOk);
  return static_cast<int>(std::count_if(held.begin(), held.end(),
                                        [](const HeldField& h) { return h.kind != HeldDrawingOption; }));
}
