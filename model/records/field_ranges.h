// The ranges of the record fields that the input grids edit, in one table:
// the grids take their column limits from it, and the readers of the project
// files (binary, older binary, text) hold the values a file brings to the same
// ranges and say which they held, so that the two cannot drift apart and no
// computation sees a value no grid lets in (a concrete unit weight of
// 2,147,483,647 kg/m3, a column's transverse load of -10,000,000 t/m).
//
// A range is given as its grid shows the value (the column's limits);
// `factor` takes it to the stored unit (100 for hundredths, 10 for tenths).
//
// What the readers take besides the grid's range, because the program itself
// writes it: 0 in a field whose grid starts above 0 (a new row holds zeros
// until the user types; the set of the other design code stays 0; older
// files carry stirrup hooks of 0 diameters), and with it any value below 0
// there, which the data check refuses where it matters by name and value
// (Rck, fck, E, G and the strains of a concrete, the yield stress, the
// modulus and the elongation of a steel a level uses); and the values the
// concrete grid derives from Rck ("def"), which for the highest Rck it takes
// pass the limits of the columns a user types into. The columns of the
// column lines the data check adds are not the grid's: they are taken as
// read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FieldRange {
  int32_t min, max;  // as the grid shows the value, in units of 10^-decimals
  int32_t factor;    // shown -> stored
  bool derivedFromRck = false;  // a concrete value the grid may derive from Rck
  // Decimals of the limits: a range of 0.1 .. 1 is {1, 10, factor, _, 1}
  // (factor a multiple of 10^decimals, so that the stored limits are whole).
  int32_t decimals = 0;
  // Whether 0 and below are taken as read for a range from above 0 (a new
  // row of a grid holds zeros until the user types).
  bool zeroTaken = true;
  constexpr int64_t Scale() const {
    int64_t s = 1;
    for (int32_t i = 0; i < decimals; ++i) s *= 10;
    return s;
  }
  constexpr int64_t StoredMin() const { return static_cast<int64_t>(min) * factor / Scale(); }
  constexpr int64_t StoredMax() const { return static_cast<int64_t>(max) * factor / Scale(); }
};

// The concretes ("Calcestruzzi"): both sets of strengths, the limit-state
// one (fck, fctk, ftk, fbk) and the allowable-stress one (fca, tc0, tc1, fba),
// take the limits of the four strength columns. Stresses in hundredths of
// kg/cm2 shown in kg/cm2, moduli in kg/cm2 shown in t/cm2, strains in
// hundredths of % shown in %. The first strain of the parabola-rectangle
// law (ec, 0.20 % for the concretes of the codes up to C50/60, 0.26 % at
// C90/105, more for a confined core) from 0.1 % to the largest ultimate
// strain: the law divides by its square. That it lies below the ultimate
// strain of its concrete (the law's rectangle runs from one to the other)
// is the data check's to say.
inline constexpr FieldRange kConcreteRck = {1, 20000, 1};
inline constexpr FieldRange kConcreteStrength = {1, 2000, 100, true};
inline constexpr FieldRange kConcreteModulus = {10, 2000000, 1000, true};
inline constexpr FieldRange kConcreteUnitWeight = {0, 20000, 1};
inline constexpr FieldRange kConcreteFirstStrain = {1, 10, 100, true, 1};
inline constexpr FieldRange kConcreteUltimateStrain = {0, 1, 100, true};
static_assert(kConcreteFirstStrain.StoredMin() == 10 && kConcreteFirstStrain.StoredMax() == 100,
              "ec from 0.1 to 1 %, in hundredths of %");
static_assert(kConcreteFirstStrain.StoredMax() <= kConcreteUltimateStrain.StoredMax(),
              "ec no larger than the largest ultimate strain");

// The bar types ("Barre tipo"): the yield stress (the allowable stress under
// the 1996 allowable-stress code) in kg/cm2, the bond reduction in
// hundredths, the modulus in t/cm2, the elongation in tenths of % shown in
// %, the anchorage and hook lengths in bar diameters.
inline constexpr FieldRange kBarStress = {1200, 4600, 1};
inline constexpr FieldRange kBarBondReduction = {1, 5, 100};
inline constexpr FieldRange kBarModulus = {1000, 3000, 1};
inline constexpr FieldRange kBarElongation = {1, 50, 10};
inline constexpr FieldRange kBarAnchorage = {0, 100, 1};
inline constexpr FieldRange kBarHook = {0, 20, 1};
inline constexpr FieldRange kBarStirrupHook = {6, 20, 1};

// The soil under a foundation level and under a footing type, tenths of
// kg/cm3 and of kg/cm2 ("Livelli", "Plinti tipo").
inline constexpr FieldRange kSoilK = {0, 50, 10};
inline constexpr FieldRange kSoilStress = {0, 90, 10};

// The load conditions ("Condizioni di carico"): the combination factors x100.
inline constexpr FieldRange kCombinationFactor = {0, 1, 100};

// The columns of every level ("Pilastri"): forces in hundredths of t and
// moments in hundredths of tm, the temperature change in degrees C, the
// transverse loads in hundredths of t/m, the mass reduction in %.
inline constexpr FieldRange kColumnForce = {-320, 320, 100};
inline constexpr FieldRange kColumnTemperature = {-320, 320, 1};
inline constexpr FieldRange kColumnTransverseLoad = {-9999, 9999, 100};
inline constexpr FieldRange kColumnMassReduction = {0, 100, 1};
// The temperature change as the current-object window ("Pilastro Corrente")
// takes it, wider than the grid's column: the readers hold to this one.
inline constexpr FieldRange kColumnTemperatureAnyWindow = {-32000, 32000, 1};

// The beams of every span at every level ("Travi", and the current-object
// window "Trave Corrente"): the distributed loads in kg/m and torques in
// kg m/m, the temperature change in degrees C and the transverse forces on
// the face of a wall panel in kg/m2, as typed; the panel's thickness and the
// plan and vertical offsets of the ends in mm shown in cm; the mass reduction
// in %. The beams of the spans the data check adds (the halves of a span
// over a wall panel) are not the grid's: their offsets are interpolated
// along the span and taken as read.
inline constexpr FieldRange kBeamLoad = {-32000, 32000, 1};
inline constexpr FieldRange kBeamTemperature = {-32000, 32000, 1};
inline constexpr FieldRange kBeamPanelForce = {-32000, 32000, 1};
inline constexpr FieldRange kBeamPanelThickness = {0, 1000, 10};
inline constexpr FieldRange kBeamEndOffset = {-320, 320, 10};
inline constexpr FieldRange kBeamMassReduction = {0, 100, 1};

// The slab fields of every zone at every level ("Solai", and "Solaio
// Corrente"): the direction of the joists in degrees, the solid and
// half-solid strips along the beams in cm, the loads in kg/m2, the mass
// reduction in %; the vertical offset of each vertex of the field (the grid
// of its vertices) in mm shown in cm.
inline constexpr FieldRange kSlabAngle = {-180, 180, 1};
inline constexpr FieldRange kSlabStrip = {0, 250, 1};
inline constexpr FieldRange kSlabLoad = {-32000, 32000, 1};
inline constexpr FieldRange kSlabMassReduction = {0, 100, 1};
inline constexpr FieldRange kSlabVertexOffset = {-320, 320, 10};

// The positions and sizes whose ranges the data check also refuses beyond,
// each with its own message, and which the readers hold through
// HoldStoredRecordRanges (model/records/record_checks.h), where the drawings
// and the model compute in 32 bits from them: the plan position of a column
// line and the lowering of its top ("Montanti"), the storey height of a level
// ("Livelli"), and the sizes of the beam and column section types ("Sezioni
// tipo"), and the sides and the height of the footing types ("Plinti
// tipo"), all in mm shown in cm. The section grids take the width and the
// height from 1 cm; the records keep 0 for a section not yet sized.
inline constexpr FieldRange kLinePosition = {-32000, 32000, 10};
inline constexpr FieldRange kLineTopLowering = {-3200, 3200, 10};
inline constexpr FieldRange kStoreyHeight = {0, 80000, 10};
inline constexpr FieldRange kBeamSectionSize = {0, 3200, 10};
inline constexpr FieldRange kColumnSectionSize = {0, 32000, 10};
inline constexpr FieldRange kFootingSide = {10, 900, 10};
inline constexpr FieldRange kFootingHeight = {0, 900, 10};

// The kinds of record the readers hold, for their messages.
enum HeldRecordKind {
  HeldConcrete,
  HeldBarType,
  HeldLevel,
  HeldLoadCondition,
  HeldFootingType,
  HeldColumn,
  HeldBeam,
  HeldSlabField,
  HeldSlabVertex,
  HeldDrawingOption,
};

// A value held: the record it belongs to (1-based number, 0-based level for
// the records of a level, else -1), its field, the value read and the value
// kept, stored units; the 1-based vertex of a slab field's vertex.
struct HeldField {
  HeldRecordKind kind;
  int number;
  int level;
  std::string name;  // the record's name (Windows-1252), empty for none
  int caption;       // string id of the grid column's heading (the field's name), or 0
  const FieldRange* range;
  int64_t read;
  int64_t kept;
  int vertex = 0;
  std::string field = std::string();  // the field's name when `caption` is 0
};

// The bounds the readers hold a field to, stored units: the grid's range,
// with 0 and the values derived from Rck (see above).
int64_t ReadMin(const FieldRange& r);
int64_t ReadMax(const FieldRange& r);
// Whether a value read lies within them (0 and below are taken for a grid
// from above 0).
bool TakenAsRead(const FieldRange& r, int64_t v);
// The value kept for one read: itself when taken, else the nearer bound.
int64_t KeptValue(const FieldRange& r, int64_t v);

// Holds every field of the table in the records of the building in memory
// (the counts of Dimensions, the user's column lines and spans, the vertices
// of each slab zone), and the sizes of the drawing options of every kind
// within the limits of their window (model/records/drawing_sizes.h);
// returns those it held.
std::vector<HeldField> HoldRecordFieldRanges();

// One line a value, as the grid shows it: "Calcestruzzo 2 (C25/30), ps:
// 2147483647 -> 20000"; every one of them.
std::string HeldFieldsText(const std::vector<HeldField>& held);

// What the readers do once the records are read: hold them, and say so (a
// warning box, caption "Apertura nuovo file"). Returns how many of the
// values held the analysis and the designs read (all but the sizes of the
// drawing options).
// How many it held in all (the drawing options too) in *all when given.
int HoldRecordFieldsAsRead(int* all = nullptr);
