/*
 * Holds the project-wide settings, state flags and work phase as globals, builds the default
 * settings, and keeps the one table of ranges that the editable parameters must respect. That
 * table drives everything in the second half: each entry ties a label and a member pointer to its
 * limits, its unit factor and the computations that read the field. After a binary project file
 * has filled ProjectParameters, HoldProjectParametersAsRead clamps the record against the table,
 * collects what it changed and shows it in one warning box. The same entries tell which results an
 * edit makes stale. A parameter missing from the table is neither clamped nor compared.
 */
#include "model/records/project.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/fields.h"
#include "model/messages.h"
#include "model/records/parameter_ranges.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"

// Static storage starts all three at zero, so until something copies the defaults or reads a file
// the parameters are all zero. Many of those zeros lie outside the ranges below, such as a
// homogenisation of 0 against a minimum of 6.
ProjectParametersRecord ProjectParameters;
ProjectStateFlagsRecord ProjectStateFlags;
int32_t ProjectPhase = 0;

namespace {

// Values are in stored units, so they must be read with the factor of their entry in MakeRanges.
// Each default that has an entry there lies inside its range, which means a record copied from the
// defaults passes HoldProjectParameterRanges unchanged. Keep that true when changing a default or
// a limit, or untouched new settings would raise the warning.
ProjectParametersRecord MakeDefaultProjectParameters() {
  ProjectParametersRecord p;
  // Clears the reserved bytes as well as the named fields. The record is stored whole in the
  // project file, so anything left unset here would put indeterminate bytes into it. Fields not
  // assigned below, such as agStar or noThermalLoads, rely on this for their 0.
  std::memset(&p, 0, sizeof p);
  p.designCode = DesignCode2008;
  p.seismicLimitStates = 0;
  p.analysisKind = 1;
  p.modeCount = 24;
  // Not zero in spite of its name, so it must not be folded into the cleared reserved bytes. The
  // same goes for reserved588 further down.
  p.reserved16 = 100;
  p.dmin = 100;
  p.dmax = 100;
  p.extraEccentricity = 0;
  p.massLumping = 0;
  p.modalComplementH = 1;
  p.modalComplementV = 1;
  // A factor stored x100: 33 means 0.33. The three slab and support factors that follow use the
  // same unit.
  p.slabFixity = 33;
  p.supportTorsionFactor = 60;
  p.slabBendingFactor = 75;
  p.slabTorsionFactor = 75;
  p.columnCompressibility = 100;
  p.liveReductionAbove = 100;
  // 0.85 for the upper floors, while the floor directly above keeps its full load with 100, that
  // is 1.00.
  p.liveReductionUpper = 85;
  p.environment = 0;
  p.steelSensitivity = 0;
  p.strengthReduction = 0;
  p.jointTensionFactor = 30;
  p.jointCompressionFactor = 50;
  p.seismicCoefficient96 = 0;
  p.foundationCoefficient96 = 100;
  p.structureCoefficient96 = 100;
  p.protectionCoefficient = 100;
  p.longitude = 12522;
  p.latitude = 41854;
  p.siteFromCoordinates = 0;
  p.seismicZone = 0;
  p.useClass = 1;
  p.constructionType = 1;
  p.soilCategory = 3;
  p.topographyCategory = 0;
  // Both arrays run in the order of SeismicLimitState: SLO, SLD, SLV, SLC. SLV therefore gets a
  // return period of 475 and a horizontal value of 135.
  const int16_t returnPeriod[4] = {30, 50, 475, 975};
  const int16_t ssHorizontal[4] = {180, 180, 135, 135};
  for (int i = 0; i < 4; ++i) {
    p.returnPeriod[i] = returnPeriod[i];
    p.ssHorizontal[i] = ssHorizontal[i];
    p.ssVertical[i] = 100;
    p.stHorizontal[i] = 100;
    p.stVertical[i] = 100;
  }
  // TB, TC, TD horizontal then TB, TC, TD vertical, s x100, per limit state.
  const int16_t periodsOD[6] = {10, 30, 120, 5, 15, 100};
  const int16_t periodsVC[6] = {20, 80, 200, 5, 15, 100};
  // Lays the 24 periods out as four rows of six, one row per limit state, with the index row * 6 +
  // k. SLO and SLD share the first set and SLV and SLC the second. For example the horizontal TC
  // of SLV is element 2 * 6 + 1 = 13, which gets 80, or 0.80 s.
  for (int k = 0; k < 6; ++k) {
    p.spectrumPeriods[0 * 6 + k] = periodsOD[k];
    p.spectrumPeriods[1 * 6 + k] = periodsOD[k];
    p.spectrumPeriods[2 * 6 + k] = periodsVC[k];
    p.spectrumPeriods[3 * 6 + k] = periodsVC[k];
  }
  const int16_t factors[8] = {66, 66, 66, 66, 390, 150, 100, 100};
  for (int k = 0; k < 8; ++k) p.spectrumFactors[k] = factors[k];
  p.structureType = 0;
  p.heightRegularity = 0;
  p.planRegularity = 0;
  p.ductilityClass = 1;
  p.kr = 100;
  p.kw = 100;
  p.ka = 300;
  p.overstrengthRatio = 130;
  // Stored x100, so this is a damping ratio of 0.05.
  p.viscousDamping = 5;
  p.modalCombination = 0;
  p.crackReductionSLV = 100;
  p.crackReductionSLD = 100;
  p.crackReductionSLO = 100;
  p.pushoverYieldRotationLimit = 1;
  p.pushoverShearLimit = 1;
  p.pushoverJointLimit = 0;
  // With distribution 2 on the next line and the eccentricity off, PushoverRunCount gives 4 * 2 =
  // 8 runs for a new project.
  p.pushoverDirections = 4;
  p.pushoverDistribution = 2;
  p.pushoverEccentricity = 0;
  p.pushoverEccentricityOn = 0;
  p.pushoverDisabledCollapse = 0;
  p.ductilityReductionFrames = 150;
  p.ductilityReductionWalls = 160;
  p.ductilityReductionDetailing = 85;
  p.rotationReductionSLV = 75;
  p.confinementFactor = 100;
  // Sets all eight CapacityDesignRules bits, 1 + 2 + 4 + ... + 128 = 255, so each rule starts
  // switched on. A ninth rule would need this value raised to be on by default.
  p.capacityDesignRules = 255;
  p.gammaColumnMoment = 110;
  p.gammaColumnShear = 110;
  p.columnConcreteShare = 65;
  p.gammaBeamShear = 100;
  p.gammaWallShear = 100;
  p.gammaWallAxial = 150;
  p.wallConcreteShare = 40;
  p.gammaFoundation = 110;
  p.homogenisation = 15;
  p.taperGroups = 2;
  p.wallAspectRatio = 400;
  p.wallMinLength = 200;
  p.columnSymmetryHeadFoot = 60;
  p.columnSymmetryFaces = 100;
  p.beamSymmetryEnds = 20;
  p.beamSymmetryFaces = 20;
  p.hoopIncrease = 115;
  // Metres x100: 900 is 9 m. The column bars below start at 300, or 3 m, which is exactly the
  // lower limit of their range.
  p.beamBarMaxLength = 900;
  p.columnBarMaxLength = 300;
  p.shearResolution = 10;
  // Steel areas are percentages of the concrete area x100, so 15 is 0.15 % and the 600 of
  // beamMaxSteel is 6 %.
  p.beamMinSteelFoundation = 15;
  p.beamMinSteel = 15;
  p.beamMaxSteel = 600;
  p.columnMinSteel = 30;
  p.columnMaxSteel = 600;
  p.wallMinSteel = 25;
  p.wallLateralShare = 50;
  p.raftMinSteelEdge = 8;
  p.raftMaxSteelEdge = 16;
  p.raftMinSteelCentre = 8;
  p.raftMaxSteelCentre = 16;
  p.beamSupportZone = 100;
  p.columnEndZoneL = 20;
  p.columnEndZoneB = 100;
  p.columnEndZoneMin = 45;
  // Centimetres x10, as for the three lengths below: 250 is 25 cm. The end zone length
  // columnEndZoneMin above is in whole centimetres instead, so the two units must not be mixed.
  p.maxOffset = 250;
  p.anchorRadius = 250;
  p.minLapLength = 800;
  p.minCrankLength = 300;
  p.crankLengthShare = 100;
  p.reserved588 = 1;
  p.barContinuation = 0;
  p.raftSymmetryUnderBeams = 1;
  p.shearDeformation = 1;
  p.axialDeformation = 1;
  p.torsionalDeformation = 1;
  p.nodeOffsets = 1;
  p.finiteNodeSize = 1;
  p.totalHeight = 0;
  p.greatestFrameLength = 0;
  // Also centimetres x10: 90 cm, in a field of 32 bits unlike the other lengths here.
  p.jointLapLength = 900;
  p.barAlignment = 50;
  return p;
}

}  // namespace

// Filled at run time by a function call, not by a constant expression. Code that runs during the
// static initialisation of another source file may therefore still see it as zeros.
const ProjectParametersRecord kDefaultProjectParameters = MakeDefaultProjectParameters();

// The factors multiply, so 8 directions with both distributions and an active eccentricity make 8
// * 2 * 3 = 48 runs. The eccentricity counts only when the switch is on and the value is not 0; a
// value left behind a switch that is off adds no runs. Distributions other than 2 leave the count
// as it is.
int PushoverRunCount(int directions, int distribution, bool eccentricityOn, int eccentricity) {
  if (directions <= 0) return 0;
  int n = directions;
  if (distribution == 2) n *= 2;
  if (eccentricityOn && eccentricity != 0) n *= 3;
  return n;
}

void InvalidateModel() {
  // Indices 1 to 8 are the flags from FlagModel to FlagRaftsDesigned. FlagShakedownSV, index 9, is
  // passed over on purpose, which is why index 10 needs a statement of its own. Only the flags
  // change: no result is freed or erased here. A new flag numbered above 10 would have to be added
  // by hand.
  for (int i = 1; i <= 8; ++i) ProjectStateFlags.flag[i] = 0;
  ProjectStateFlags.flag[FlagPushoverCurves] = 0;
}

// Returns string literals, so the caller must not free them. It must test for null before building
// a string from the result, since constructing a std::string from a null pointer is undefined.
const char* DesignCodeWord(int code) {
  switch (code) {
    case DesignCode2008: return "TU_2008";
    case DesignCodeAllowable96: return "TA_DM96";
    case DesignCodeLimitStates96: return "SL_DM96";
    default: return nullptr;
  }
}


// ---- the ranges of the project parameters (model/records/parameter_ranges.h) ----

namespace project_parameter_ranges {

// Id of the resource string that opens the warning box, above the list of changed values.
enum { kMsgParametersHeld = 29300 };

using P = ProjectParametersRecord;

// Builds an entry for a 16-bit field. The limits are given as the window shows them, so with a
// factor of 100 a range of 0.1 to 1 becomes 10 to 100 in the record. Since readers is not set, its
// default ReadByAnalysis applies: an entry not wrapped in ReadBy counts as read by the elastic
// analysis.
ParameterRange Short(const char* label, int16_t P::*field, double min, double max, double factor = 1) {
  return {label, field, nullptr, min, max, factor};
}

// A switch: its range is its byte's, held by no reader.
ParameterRange Switch(const char* label, uint8_t P::*field) {
  // Both other pointers must stay null, because ValueOf and the clamping reach byteField only
  // after finding them null. With limits of 0 to 255 no byte can fall outside, so a switch is
  // compared for changes but never altered.
  ParameterRange r{label, nullptr, nullptr, 0, UINT8_MAX, 1};
  r.byteField = field;
  return r;
}

// The range `r` of a field that `readers` read (ParameterReaders), not the
// elastic analysis.
ParameterRange ReadBy(uint8_t readers, ParameterRange r) {
  // Replaces the mask instead of adding to it, which drops the default analysis bit. A field read
  // by the analysis and by something else must name ReadByAnalysis in the mask too.
  r.readers = readers;
  return r;
}

// Each entry must have exactly one of its three member pointers set, and its stored limits must
// fit the field's type. In the labels \xE0 is the Windows-1252 code of an accented a; a hex escape
// swallows every hex digit after it, so a letter from a to f may not follow directly, and here a
// space always ends it.
std::vector<ParameterRange> MakeRanges() {
  // The order is also the order of the lines in the warning. Gamma of the foundation loads stands
  // among the capacity design entries but keeps the analysis as its reader. The joint lap length
  // is written out as a braced entry because it is the one 32-bit field: 30 to 600 cm with factor
  // 10 gives 300 to 6000 stored.
  return {
      // "Opzioni di Analisi".
      Short("Coeff. viscoso", &P::viscousDamping, 0, 1, 100),
      Short("Eccentricit\xE0 sismica addizionale [cm]", &P::extraEccentricity, 0, 2000),
      Short("Rid. rigidezza SLV", &P::crackReductionSLV, 0.1, 1, 100),
      Short("Rid. rigidezza SLD", &P::crackReductionSLD, 0.1, 1, 100),
      Short("Rid. rigidezza SLO", &P::crackReductionSLO, 0.1, 1, 100),
      Short("Riduzione compressibilit\xE0 assiale c.permanente", &P::columnCompressibility, 0, 1, 100),
      Short("Riduzione carico accidentale, piano sovrastante", &P::liveReductionAbove, 0, 1, 100),
      Short("Riduzione carico accidentale, piani superiori", &P::liveReductionUpper, 0, 1, 100),
      Short("Riduzione contributo rigidezza flessionale fuori p.", &P::slabBendingFactor, 0.01, 1, 100),
      Short("Riduzione contributo rigidezza torsionale", &P::slabTorsionFactor, 0.01, 2, 100),
      Short("Riduzione per condizioni di semincastro solai", &P::slabFixity, 0.01, 1, 100),
      Short("Riduzione rigidezza torsionale travi supporto solai", &P::supportTorsionFactor, 0.1, 1, 100),
      // "Statica Nonlineare".
      ReadBy(ReadByPushover, Short("n.direzioni", &P::pushoverDirections, 2, 16)),
      ReadBy(ReadByPushover, Short("Distribuzione delle forze", &P::pushoverDistribution, 0, 2)),
      ReadBy(ReadByPushover, Short("eccentricit\xE0 sismica addizionale in cm", &P::pushoverEccentricity, 0, 999)),
      ReadBy(ReadByPushover, Short("riduzione per Travi e Pilastri", &P::ductilityReductionFrames, 1, 3, 100)),
      ReadBy(ReadByPushover, Short("per Pareti (H>5*B)", &P::ductilityReductionWalls, 1, 3.2, 100)),
      ReadBy(ReadByPushover, Short("per carenza dettagli sismici", &P::ductilityReductionDetailing, 0.5, 1, 100)),
      ReadBy(ReadByPushover, Short("car. confinamento", &P::confinementFactor, 0, 1, 100)),
      ReadBy(ReadByPushover, Short("Riduzione rotazione limite SLV", &P::rotationReductionSLV, 0.5, 1, 100)),
      // "Opzioni di Gerarchia delle resistenze".
      ReadBy(ReadByChecks, Short("Rap. m.pil,/m.travi (pilastri)", &P::gammaColumnMoment, 1, 2, 100)),
      ReadBy(ReadByChecks, Short("Rap.tagli/momenti (pilastri)", &P::gammaColumnShear, 1, 2, 100)),
      ReadBy(ReadByChecks, Short("Rid.area compressa (pilastri)", &P::columnConcreteShare, 0, 1, 100)),
      ReadBy(ReadByChecks, Short("Rap.tagli/momenti (travi)", &P::gammaBeamShear, 1, 2, 100)),
      ReadBy(ReadByChecks, Short("Rap.tagli/momenti (pareti)", &P::gammaWallShear, 1, 2, 100)),
      ReadBy(ReadByChecks, Short("Ampl.forza assiale (pareti)", &P::gammaWallAxial, 1, 2, 100)),
      ReadBy(ReadByChecks, Short("Rid.area compressa (pareti)", &P::wallConcreteShare, 0, 1, 100)),
      Short("Scarichi sismici", &P::gammaFoundation, 1, 2, 100),
      // "Specifiche generali sulle armature".
      ReadBy(ReadByBarLayout, Short("Coefficiente di omogeneizzazione", &P::homogenisation, 6, 25)),
      ReadBy(ReadByBarLayout, Short("Risoluzione di taglio nelle barre [cm]", &P::shearResolution, 1, 50)),
      ReadBy(ReadByBarLayout, Short("Num. max dei gruppi rastremazione", &P::taperGroups, 1, 5)),
      ReadBy(ReadByChecks, Short("Lunghezza max nominale barre travi [m]", &P::beamBarMaxLength, 3, 16, 100)),
      ReadBy(ReadByChecks, Short("Simm. armature travi estremi/mezz. [%]", &P::beamSymmetryEnds, 10, 100)),
      ReadBy(ReadByChecks, Short("Simm. armature travi lembo inf./sup. [%]", &P::beamSymmetryFaces, 10, 100)),
      ReadBy(ReadByBarLayout, Short("Lung. min. zone di appoggio [%H]", &P::beamSupportZone, 50, 250)),
      ReadBy(ReadByChecks, Short("Area ferro min per lembo (elev) [%Ac]", &P::beamMinSteel, 0.06, 2, 100)),
      ReadBy(ReadByChecks, Short("Area ferro min per lembo (fond) [%Ac]", &P::beamMinSteelFoundation, 0.06, 2, 100)),
      ReadBy(ReadByChecks, Short("Area di ferro globale max travi [%Ac]", &P::beamMaxSteel, 2, 15, 100)),
      ReadBy(ReadByBarLayout, {"Lung. di ricoprimento nodo [cm]", nullptr, &P::jointLapLength, 30, 600, 10}),
      ReadBy(ReadByBarLayout, Short("Allineamento min continuit\xE0 ferri [%]", &P::barAlignment, 1, 100)),
      ReadBy(ReadByChecks, Short("Lung. max nominale delle barre pilastri [m]", &P::columnBarMaxLength, 3, 16, 100)),
      ReadBy(ReadByChecks, Short("Simm. armature pilastri testa/ piede [%]", &P::columnSymmetryHeadFoot, 10, 100)),
      ReadBy(ReadByBarLayout, Short("Simm. armature pilastri lembi opposti [%]", &P::columnSymmetryFaces, 10, 100)),
      ReadBy(ReadByBarLayout, Short("Lung. minima tratti estremali [%B]", &P::columnEndZoneB, 50, 150)),
      ReadBy(ReadByBarLayout, Short("Lung. minima tratti estremali [%L]", &P::columnEndZoneL, 10, 50)),
      ReadBy(ReadByBarLayout, Short("Lung. minima tratti estremali [cm]", &P::columnEndZoneMin, 30, 150)),
      ReadBy(ReadByChecks, Short("Area ferro min nei pilastri [%Ac]", &P::columnMinSteel, 0.1, 3, 100)),
      ReadBy(ReadByChecks, Short("Area ferro max nei pilastri [%Ac]", &P::columnMaxSteel, 2, 15, 100)),
      ReadBy(ReadByChecks, Short("Area ferro min nelle pareti [%Ac]", &P::wallMinSteel, 0.1, 3, 100)),
      ReadBy(ReadByBarLayout, Short("Quota di progetto in Af laterale [%]", &P::wallLateralShare, 0, 100)),
      ReadBy(ReadByBarLayout, Short("Raggio utile di ammarro [cm]", &P::anchorRadius, 5, 50, 10)),
      ReadBy(ReadByBarLayout, Short("Lunghezza min di ripresa [cm]", &P::minLapLength, 30, 150, 10)),
      ReadBy(ReadByChecks, Short("Lunghezza min becco ferri [cm]", &P::minCrankLength, 10, 100, 10)),
      ReadBy(ReadByChecks, Short("Lunghezza becco ferri [% risega]", &P::crankLengthShare, 10, 200)),
      ReadBy(ReadByBarLayout, Short("Risega max ferro ammessa [cm]", &P::maxOffset, 0, 100, 10)),
      ReadBy(ReadByBarLayout, Short("Incremento max per pil. cerchiati", &P::hoopIncrease, 1, 1.25, 100)),
      // How a column stack's bars go on past a floor (cGeoPil lays them out).
      ReadBy(ReadByBarLayout, Switch("Modo di ripresa ferri", &P::barContinuation)),
      ReadBy(ReadByChecks, Short("Area ferro min zone laterali [%Ac]", &P::raftMinSteelEdge, 0.07, 2, 100)),
      ReadBy(ReadByChecks, Short("Area ferro min zone centrali [%Ac]", &P::raftMinSteelCentre, 0.07, 2, 100)),
      ReadBy(ReadByChecks, Short("Area ferro max zone laterali [%Ac]", &P::raftMaxSteelEdge, 0.07, 2, 100)),
      ReadBy(ReadByChecks, Short("Area ferro max zone centrali [%Ac]", &P::raftMaxSteelCentre, 0.07, 2, 100)),
      // The rafts' design and their check (cGeoPlt::LoadBarAreas) match the
      // stitching bars across a shared beam; no frame member reads it.
      ReadBy(ReadByChecks, Switch("Simmetria armature sotto le travi", &P::raftSymmetryUnderBeams)),
      ReadBy(ReadByBarLayout, Short("Rapporto Bmax/Bmin maggiore di", &P::wallAspectRatio, 3, 10, 100)),
      ReadBy(ReadByBarLayout, Short("Dimensione Bmax [cm] maggiore di", &P::wallMinLength, 60, 1000)),
  };
}

// The value of a field of p, as an int.
int32_t ValueOf(const ParameterRange& r, const ProjectParametersRecord& p) {
  // Tests the pointers in a fixed order and takes byteField unchecked as the last resort. The
  // catch-all ranges returned by ParameterRangeOf have all three null and must not be passed here.
  if (r.shortField) return p.*r.shortField;
  return r.intField ? p.*r.intField : p.*r.byteField;
}

// Stored units back to the window's, without trailing zeros ("1.5", "25").
std::string Shown(const ParameterRange& r, int32_t stored) {
  // The factor is a double, so the division keeps decimals: 150 with factor 100 gives "1.5", and
  // 905 with factor 10 gives "90.5".
  return FormatC("%.10g", stored / r.factor);
}

}  // namespace project_parameter_ranges

// Rounding is needed because the decimal limits are not exact in binary: 0.07 * 100 comes out
// slightly above 7, and the stored limit has to be 7.
int32_t ParameterRange::StoredMin() const { return RoundToInt(min * factor); }
int32_t ParameterRange::StoredMax() const { return RoundToInt(max * factor); }

const std::vector<ParameterRange>& ProjectParameterRanges() {
  // Built on the first call and not changed afterwards, so references and pointers to its entries
  // stay valid until the program ends. HeldParameter depends on that.
  static const std::vector<ParameterRange> ranges = project_parameter_ranges::MakeRanges();
  return ranges;
}

// A linear search by member pointer; the field's type picks the overload and so the pointer that
// is compared. A field without an entry gets the full range of its type and an empty label, so its
// limits restrict nothing.
const ParameterRange& ParameterRangeOf(int16_t ProjectParametersRecord::*field) {
  for (const ParameterRange& r : ProjectParameterRanges())
    if (r.shortField == field) return r;
  static const ParameterRange any = {"", nullptr, nullptr, INT16_MIN, INT16_MAX, 1};
  return any;
}

const ParameterRange& ParameterRangeOf(int32_t ProjectParametersRecord::*field) {
  for (const ParameterRange& r : ProjectParameterRanges())
    if (r.intField == field) return r;
  static const ParameterRange any = {"", nullptr, nullptr, INT32_MIN, INT32_MAX, 1};
  return any;
}

const ParameterRange& ParameterRangeOf(uint8_t ProjectParametersRecord::*field) {
  for (const ParameterRange& r : ProjectParameterRanges())
    if (r.byteField == field) return r;
  static const ParameterRange any = {"", nullptr, nullptr, 0, UINT8_MAX, 1};
  return any;
}

// Joins the masks of the entries that differ. Changing only the homogenisation from 15 to 20 gives
// 2 | 4 | 8 = 14; changing the viscous damping too adds 1 and gives 15. A change in a field
// without an entry, such as designCode, gives 0 and has to be handled by the caller.
uint8_t ReadersOfChangedParameters(const ProjectParametersRecord& before, const ProjectParametersRecord& after) {
  uint8_t readers = 0;
  for (const ParameterRange& r : ProjectParameterRanges())
    if (project_parameter_ranges::ValueOf(r, before) != project_parameter_ranges::ValueOf(r, after))
      readers |= r.readers;
  return readers;
}

std::vector<HeldParameter> HoldProjectParameterRanges(ProjectParametersRecord& p) {
  std::vector<HeldParameter> held;
  for (const ParameterRange& r : ProjectParameterRanges()) {
    const int32_t read = project_parameter_ranges::ValueOf(r, p);
    // std::clamp returns a reference to one of its arguments, two of which are temporaries here;
    // copying it into an int32_t in the same statement is what keeps the value. It also requires
    // min not to exceed max in each entry. A homogenisation of 15000 becomes 25, and one of 0
    // becomes 6.
    const int32_t kept = std::clamp(read, r.StoredMin(), r.StoredMax());
    if (kept == read) continue;
    // Writes back through the same pointer ValueOf read from, in the same order of tests. The
    // narrowing casts lose nothing as long as the entry's stored limits fit the field.
    if (r.shortField)
      p.*r.shortField = static_cast<int16_t>(kept);
    else if (r.intField)
      p.*r.intField = kept;
    else
      p.*r.byteField = static_cast<uint8_t>(kept);
    // Stores the address of the table entry, not a copy, so the list can outlive this call but
    // still reads its label and factor from the table.
    held.push_back({&r, read, kept});
  }
  return held;
}

// Keeps the order of the list, which is that of the table, and converts both values to window
// units with the entry's own factor.
std::vector<std::string> HeldParameterLines(const std::vector<HeldParameter>& held) {
  std::vector<std::string> lines;
  for (const HeldParameter& h : held)
    lines.push_back(std::string(h.range->label) + ": " + project_parameter_ranges::Shown(*h.range, h.read) + " -> " +
                    project_parameter_ranges::Shown(*h.range, h.kept));
  return lines;
}

std::string HeldParametersText(const std::vector<HeldParameter>& held) {
  return NamedValuesText(HeldParameterLines(held));
}

// Works on the global record, so it must run after the file's parameters are in place and before
// anything computes from them. It leaves ProjectStateFlags alone: a caller that must drop stale
// results needs the list and the readers of its entries.
int HoldProjectParametersAsRead(std::vector<HeldParameter>* heldOut) {
  const std::vector<HeldParameter> held = HoldProjectParameterRanges(ProjectParameters);
  // Assigned before the early return, so the caller's list is replaced even when nothing was held
  // and never keeps entries from an earlier file.
  if (heldOut) *heldOut = held;
  if (held.empty()) return 0;
  UI().MessageBox(LoadResString(project_parameter_ranges::kMsgParametersHeld) + "\n" + HeldParametersText(held),
                  LoadResString(9033), IconWarning, ButtonsOk);
  return static_cast<int>(held.size());
}
