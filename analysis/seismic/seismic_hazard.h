// Seismic hazard and site parameters: the return periods of the four seismic
// limit states (SLO, SLD, SLV, SLC), their hazard parameters ag, Fo and TC*
// from the zone, from an island of constant hazard or from the national grid
// of DM 14/01/2008 interpolated at the site (Annex A of the decree), the soil,
// topography and corner-period parameters of the elastic spectra, the
// behaviour factor, and the return period of a given capacity.
//
// Every result lives in the seismic fields of ProjectParameters. The grid is
// read from the hazard table file "TabellaSismica08.res" in the program
// folder (ProgramFolder).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- the hazard table --------------------------------------------------------

enum {
  kHazardPeriodCount = 9,
  kHazardRecordCount = 10751,
  kHazardRecordBytes = 60,
  kHazardTableBytes = kHazardRecordCount * kHazardRecordBytes,  // 645060
};

// The return periods of the table's columns, years.
extern const int HazardReturnPeriods[kHazardPeriodCount];

// One point of the grid (60 bytes in the file, little-endian u16 fields).
struct HazardGridRecord {
  uint16_t pointId;
  uint16_t longitude;  // thousandths of a degree east
  uint16_t latitude;   // thousandths of a degree north
  uint16_t ag[kHazardPeriodCount];      // ten-thousandths of g
  uint16_t fo[kHazardPeriodCount];      // Fo x 100
  uint16_t tcStar[kHazardPeriodCount];  // hundredths of a second
};

// The built-in records of the zones 1 to 4 (index zone - 1) and of the five
// island groups of constant hazard (point number and coordinates 0).
extern const HazardGridRecord ZoneHazardTable[4];
extern const HazardGridRecord IslandHazardTable[5];

enum HazardTableStatus { HazardTableRead = 0, HazardTableMissing, HazardTableWrongSize, HazardTableOutOfRange };

// The physical range of the table's values, in its units, as wide as the
// decree's grid: ag 0 .. 1 g, Fo 1.5 .. 3.5, TC* 0.09 .. 0.70 s (the grid's
// smallest TC* is 0.095 s).
enum HazardValueRange {
  kHazardAgMax = 10000,
  kHazardFoMin = 150,
  kHazardFoMax = 350,
  kHazardTcMin = 9,
  kHazardTcMax = 70,
};
// Whether every value of the record lies in that range.
bool HazardRecordInRange(const HazardGridRecord& r);

// The path of the table file: ProgramFolder + its name (message 9000).
std::string HazardTablePath();
// Reads the whole table file: exactly kHazardTableBytes bytes, every value
// in its physical range, else nothing is kept and the status says why.
HazardTableStatus LoadHazardTable(const std::string& path, std::vector<HazardGridRecord>& records);

// While a HazardTableScope lives, the table file is read once and what it
// gave (its records or why it has none) serves every return period asked
// for: a report or a pushover summary asks for one per limit state and run,
// and the file does not change under them. Scopes nest; the table is let go
// when the outermost ends.
class HazardTableScope {
 public:
  HazardTableScope();
  ~HazardTableScope();
  HazardTableScope(const HazardTableScope&) = delete;
  HazardTableScope& operator=(const HazardTableScope&) = delete;
};

// The island group (0 to 4) whose boxes hold the site, -1 for none;
// coordinates in thousandths of a degree.
int FindIslandGroup(int32_t lon, int32_t lat);
// The four points around the site: south-west, north-west, and the points
// numbered one more than each (or the south-west resp. north-west point
// itself when there is none, or when both are the same point). Indices into
// `records`; false when no south-west or no north-west point is found.
bool FindHazardGridCell(const std::vector<HazardGridRecord>& records, int32_t lon, int32_t lat, int points[4]);
// Distance in km between two points given in thousandths of a degree; at
// least 0.01.
double SiteDistanceKm(int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2);

struct HazardValues {
  int16_t ag;      // thousandths of g
  int16_t fo;      // x 100
  int16_t tcStar;  // hundredths of a second
};
// The inverse-distance mean of four points (weights 1/d) at return period
// `returnPeriod`, interpolated on the logarithms between the two table
// columns around it; each value rounded.
HazardValues InterpolateHazard(const HazardGridRecord* const points[4], const double distances[4], int returnPeriod);

// ---- the operations on ProjectParameters ---------------------------------------

// The seismic coefficient of a zone, x 100 (no side effect).
int GetZoneSeismicCoefficient(int zone);
// Stores the coefficient of seismicZone into seismicCoefficient96; a change
// is reported to cFlux (ChangeParameters, InvalidationPushover).
void UpdateZoneCoefficient();
// 10, 50 or 100 years by constructionType.
int GetNominalLife();
// The nominal life times the use coefficient of useClass, at least 35 years.
int GetReferencePeriod();
// returnPeriod of the four limit states from the reference period.
void ComputeReturnPeriods();
// Fv = 1.35 Fo sqrt(ag/g) of limit state 0..3; 0 for any other.
double ComputeVerticalAmplification(int limitState);
// ComputeLimitStateSpectrum for the four limit states.
void ComputeSpectrumParameters();
// The soil amplification SS, the corner-period factor CC and the topographic
// amplification ST of a site: ag in g, Fo, TC* in s, the soil category (0 A ..
// 4 E) and the topography code (category x 3 + position 0, 1, 2).
struct SiteAmplification {
  double ss, cc, st;
};
SiteAmplification ComputeSiteAmplification(double ag, double fo, double tc, int soilCategory, int topographyCategory);
// The soil and topography factors, the ground accelerations and the corner
// periods of both spectra of one limit state from its hazard parameters;
// posts a reload to the seismic parameters window.
void ComputeLimitStateSpectrum(int limitState);
// The default spectrum parameters of one limit state: the same as above.
inline void ComputeDefaultSpectrumParameters(int limitState) { ComputeLimitStateSpectrum(limitState); }
// The hazard parameters from the site (siteFromCoordinates set) or the zone.
bool UpdateSiteHazard();
// The hazard parameters of the four limit states from the table file at the
// site. False, after a message box, when the table is missing or not whole
// or the site lies outside the grid; the parameters are then unchanged.
bool ReadSeismicHazard();
// The hazard parameters from the zone's built-in record; false (nothing
// written) without a zone 1 to 4.
bool ComputeZoneHazard();
// The return period (years) whose ground acceleration at the site or in the
// zone equals `capacity` (g): 1 below 0.001 g, 3000 at or above the
// acceleration extrapolated to 3000 years, 0 when the table cannot be read or
// the site lies outside the grid.
int ReturnPeriodOfCapacity(double capacity);
// Whether ReturnPeriodOfCapacity has a hazard curve to read, and why not:
// the table beside the program missing, not whole or out of range, or the
// site outside its grid. What prints the return periods says so.
enum CapacityHazardCurveState { HazardCurveAvailable = 0, HazardCurveNoTable, HazardCurveSiteOutside };
CapacityHazardCurveState CapacityHazardCurve();
// q = Kr Kw Ka au/a1 from the four stored factors (x 100 each).
double ComputeBehaviourFactor();
// The same x 100, truncated, from the integer product of the four fields:
// the behaviour factor q_h stored in spectrumFactors.
int BehaviourFactorX100();
// ka from structureType and ductilityClass (types above 7 leave it).
void SetBaseBehaviourFactor();
// kr = 80 when not regular in height, else 100; returns it.
int SetHeightRegularityFactor();
// overstrengthRatio from structureType and planRegularity.
void SetOverstrengthRatio();
