/*
 * Finds the seismic hazard of the site and derives the spectrum fields of ProjectParameters from
 * it. Hazard values come from a binary grid file, from a fixed island record or from a fixed zone
 * record; each is presented as four points with weights, so one interpolation serves them all. The
 * data flow in order: ComputeReturnPeriods, then UpdateSiteHazard, which fills agStar, foStar and
 * tcStar, then ComputeSpectrumParameters. ReturnPeriodOfCapacity runs the curve the other way,
 * from an acceleration to a return period. The remaining functions set the behaviour factor fields
 * from the structure's type and regularity.
 */
#include "analysis/seismic/seismic_hazard.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "model/building.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/records/project.h"
#include "platform/numbers.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "platform/numbers.h"

// Years, in ascending order; the bracketing in InterpolateHazard relies on that. Position k is
// also the column of ag, fo and tcStar in each hazard record.
const int HazardReturnPeriods[kHazardPeriodCount] = {30, 50, 72, 101, 140, 201, 475, 975, 2475};

// Row zone - 1 serves a seismic zone. ag is in tenths of a thousandth of g, Fo and TC* in
// hundredths: zone 2 at 475 years reads 2500, 240 and 34, that is 0.25 g, 2.40 and 0.34 s. The
// point number and coordinates are 0 because these rows are used with equal weights, not
// distances.
const HazardGridRecord ZoneHazardTable[4] = {
    {0, 0, 0,
     {900, 1210, 1450, 1730, 2030, 2400, 3500, 4680, 6590},
     {237, 234, 233, 232, 232, 233, 236, 239, 245},
     {27, 28, 30, 30, 31, 33, 36, 38, 42}},
    {0, 0, 0,
     {690, 910, 1090, 1280, 1490, 1750, 2500, 3300, 4610},
     {242, 240, 239, 239, 239, 239, 240, 242, 245},
     {26, 28, 29, 30, 30, 31, 34, 36, 39}},
    {0, 0, 0,
     {460, 580, 690, 800, 920, 1070, 1500, 1940, 2620},
     {248, 248, 249, 249, 249, 249, 248, 250, 253},
     {23, 26, 27, 28, 29, 30, 32, 33, 35}},
    {0, 0, 0,
     {190, 230, 270, 310, 350, 390, 500, 600, 750},
     {256, 253, 254, 256, 257, 259, 264, 271, 283},
     {15, 17, 19, 21, 23, 26, 31, 33, 36}},
};

// The row is the group number of kIslandBoxes, so the order of the rows must match the groups
// there.
const HazardGridRecord IslandHazardTable[5] = {
    {0, 0, 0,
     {186, 235, 274, 314, 351, 393, 500, 603, 747},
     {261, 267, 270, 273, 278, 282, 288, 298, 309},
     {27, 30, 30, 31, 31, 32, 34, 37, 40}},
    {0, 0, 0,
     {239, 303, 347, 389, 430, 481, 600, 707, 852},
     {261, 261, 261, 266, 269, 271, 292, 307, 327},
     {24, 27, 30, 33, 37, 40, 48, 52, 56}},
    {0, 0, 0,
     {429, 554, 661, 776, 901, 1056, 1500, 1967, 2725},
     {250, 250, 250, 250, 250, 250, 250, 250, 250},
     {40, 40, 40, 40, 40, 40, 40, 40, 40}},
    {0, 0, 0,
     {350, 558, 807, 1020, 1214, 1460, 2471, 3212, 4077},
     {270, 270, 270, 270, 270, 270, 270, 270, 270},
     {40, 40, 40, 40, 40, 40, 40, 40, 40}},
    {0, 0, 0,
     {618, 817, 983, 1166, 1354, 1580, 2200, 2823, 3746},
     {245, 248, 251, 252, 256, 256, 258, 265, 276},
     {29, 29, 29, 29, 29, 29, 31, 31, 32}},
};

namespace {

// Resource string numbers. The first is the file name of the table; the others come in pairs, a
// message text and its caption.
enum {
  kMsgTableName = 9000,
  kMsgTableMissing = 9001,
  kMsgTableMissingCaption = 9002,
  kMsgNoHazard = 9003,
  kMsgNoHazardCaption = 9004,
  kMsgTableOutOfRange = 9005,
  kMsgTableOutOfRangeCaption = 9006,
};


int16_t ToShort(double value) {
  // The clamp has to come before the cast, because converting a double outside the 16-bit range is
  // undefined in C++.
  return static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0));
}

// Rounds a non-negative value (+0.5, truncation) into a 16-bit field.
int16_t RoundShort(double value) { return ToShort(std::trunc(value + 0.5)); }

// Assembles the low byte first, so the file reads the same whatever the byte order of the machine.
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// An island box: each range bound inclusive or exclusive.
struct IslandBox {
  // Row of IslandHazardTable.
  int group;
  bool closed;  // true: [lo, hi] on both axes; false: (lo, hi)
  // Thousandths of a degree, like the site's longitude and latitude.
  int lonLo, lonHi, latLo, latHi;
};

// The boxes do not overlap, so their order has no effect on the result. Open bounds matter where
// two boxes touch: a site at longitude 14700 belongs to neither group 3 nor group 4.
const IslandBox kIslandBoxes[] = {
    {0, true, 9601, 9999, 42951, 43499},   {0, false, 10000, 10460, 42250, 42900},
    {0, false, 10800, 11120, 42200, 42390}, {0, false, 11850, 12400, 36600, 38050},
    {0, false, 12250, 14800, 35400, 36300}, {0, false, 7500, 10200, 38800, 41320},
    {0, false, 12800, 13100, 40850, 41000}, {1, true, 13401, 13499, 40751, 40849},
    {2, false, 13100, 13250, 38650, 38750}, {2, false, 15100, 15600, 42000, 42200},
    {3, false, 14300, 14700, 38400, 38700}, {4, false, 14700, 15300, 38350, 38900},
};

bool InBox(const IslandBox& b, int32_t lon, int32_t lat) {
  if (b.closed) return lon >= b.lonLo && lon <= b.lonHi && lat >= b.latLo && lat <= b.latHi;
  return lon > b.lonLo && lon < b.lonHi && lat > b.latLo && lat < b.latHi;
}

// The inverse-distance mean of one quantity at table column k.
template <typename Field>
double Weighted(const HazardGridRecord* const points[4], const double w[4], Field field, int k, double scale) {
  // Each weight is 1 / w, so no w may be 0; SiteDistanceKm keeps its result at 0.01 or more for
  // this. A value of 100 at 1 km and three of 200 at 2 km give (100 + 300) / 2.5 = 160. Four
  // pointers to one record give back its own value.
  double sum = 0, weights = 0;
  for (int i = 0; i < 4; ++i) {
    sum += (points[i]->*field)[k] * scale / w[i];
    weights += 1.0 / w[i];
  }
  return sum / weights;
}

// log10 p = log10 pA + log10(pB / pA) log10(TR / TRA) / log10(TRB / TRA);
// on the straight line between the logarithms of TR when a value is not
// positive.
double LogInterpolate(double pA, double pB, int trA, int trB, int tr) {
  // t is 0 at trA and 1 at trB; the two must differ or the division is by log10(1) = 0. For 712
  // years between 475 and 975, t is 0.563, and values 100 and 150 give about 125.6.
  const double t = std::log10(static_cast<double>(tr) / trA) / std::log10(static_cast<double>(trB) / trA);
  if (pA <= 0 || pB <= 0) return pA + (pB - pA) * t;
  return std::pow(10.0, std::log10(pA) + std::log10(pB / pA) * t);
}

// The four points and weights of the site: the island's record, or the grid
// cell with the distances. False when the site lies outside the grid.
bool SitePoints(const std::vector<HazardGridRecord>& records, const HazardGridRecord* points[4], double w[4]) {
  const ProjectParametersRecord& p = ProjectParameters;
  // Islands are looked up first, so a site inside a box never uses the grid.
  const int island = FindIslandGroup(p.longitude, p.latitude);
  if (island >= 0) {
    for (int i = 0; i < 4; ++i) {
      points[i] = &IslandHazardTable[island];
      // Four equal weights on one record make the mean return that record unchanged.
      w[i] = 1.0;
    }
    return true;
  }
  int cell[4];
  if (!FindHazardGridCell(records, p.longitude, p.latitude, cell)) return false;
  for (int i = 0; i < 4; ++i) {
    // The pointers refer to elements of records, so the vector must outlive them and must not be
    // resized while they are in use.
    points[i] = &records[cell[i]];
    w[i] = SiteDistanceKm(p.longitude, p.latitude, points[i]->longitude, points[i]->latitude);
  }
  return true;
}

void StoreHazard(const HazardGridRecord* const points[4], const double w[4]) {
  ProjectParametersRecord& p = ProjectParameters;
  for (int s = 0; s < 4; ++s) {
    // returnPeriod must be set already. Only the three starred values are written here; the
    // spectrum fields keep their old values until ComputeSpectrumParameters runs.
    const HazardValues v = InterpolateHazard(points, w, p.returnPeriod[s]);
    p.tcStar[s] = v.tcStar;
    p.foStar[s] = v.fo;
    p.agStar[s] = v.ag;
  }
}

}  // namespace

// ---- the hazard table --------------------------------------------------------

std::string HazardTablePath() { return ProgramFolder + LoadResString(kMsgTableName); }

bool HazardRecordInRange(const HazardGridRecord& r) {
  // One bad column rejects the record. ag has no lower test, so an acceleration of 0 passes, a
  // case LogInterpolate provides for.
  for (int k = 0; k < kHazardPeriodCount; ++k)
    if (r.ag[k] > kHazardAgMax || r.fo[k] < kHazardFoMin || r.fo[k] > kHazardFoMax || r.tcStar[k] < kHazardTcMin ||
        r.tcStar[k] > kHazardTcMax)
      return false;
  return true;
}

HazardTableStatus LoadHazardTable(const std::string& path, std::vector<HazardGridRecord>& records) {
  records.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return HazardTableMissing;
  // The spare byte lets a single read detect a file that is too long: the count then comes out one
  // above kHazardTableBytes.
  std::vector<unsigned char> bytes(kHazardTableBytes + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A table cut short or longer than the grid is no table: its last records
  // would be zeros or its points others than the grid's.
  if (in.gcount() != kHazardTableBytes) return HazardTableWrongSize;
  records.resize(kHazardRecordCount);
  for (int r = 0; r < kHazardRecordCount; ++r) {
    const unsigned char* b = bytes.data() + static_cast<size_t>(r) * kHazardRecordBytes;
    HazardGridRecord& rec = records[r];
    // Layout of a record: three 2-byte numbers, then nine 2-byte values each for ag from byte 6,
    // Fo from byte 24 and TC* from byte 42, ending at byte 60.
    rec.pointId = ReadU16(b);
    rec.longitude = ReadU16(b + 2);
    rec.latitude = ReadU16(b + 4);
    for (int k = 0; k < kHazardPeriodCount; ++k) {
      rec.ag[k] = ReadU16(b + 6 + 2 * k);
      rec.fo[k] = ReadU16(b + 24 + 2 * k);
      rec.tcStar[k] = ReadU16(b + 42 + 2 * k);
    }
    if (!HazardRecordInRange(rec)) {
      // The records read so far are dropped as well, so a caller sees either the full grid or an
      // empty vector.
      records.clear();
      return HazardTableOutOfRange;
    }
  }
  return HazardTableRead;
}

namespace {

// The table a HazardTableScope keeps: read on the first ask, for the path of
// that ask.
struct HeldHazardTable {
  // Number of living HazardTableScope objects; the table is kept while it is above 0.
  int scopes = 0;
  // Set after a failed read too, so a missing file is not tried again at each call within the
  // scope; status repeats the failure.
  bool read = false;
  std::string path;
  HazardTableStatus status = HazardTableMissing;
  std::vector<HazardGridRecord> records;
};

HeldHazardTable& HeldTable() {
  // A local static is built on first use, so a scope created during static initialization still
  // finds it ready.
  static HeldHazardTable held;
  return held;
}

// The table at HazardTablePath(): the one kept by a living scope, else read
// into `own`.
HazardTableStatus SiteHazardTable(std::vector<HazardGridRecord>& own, const std::vector<HazardGridRecord>*& records) {
  HeldHazardTable& held = HeldTable();
  const std::string path = HazardTablePath();
  if (held.scopes == 0) {
    // Without a scope the file is read at each call and the result lives in the caller's vector,
    // which must last as long as the pointer is used.
    records = &own;
    return LoadHazardTable(path, own);
  }
  // A changed path forces a new read even inside a scope, which replaces the records that earlier
  // pointers refer to.
  if (!held.read || held.path != path) {
    held.status = LoadHazardTable(path, held.records);
    held.path = path;
    held.read = true;
  }
  records = &held.records;
  return held.status;
}

}  // namespace

HazardTableScope::HazardTableScope() { ++HeldTable().scopes; }

HazardTableScope::~HazardTableScope() {
  HeldHazardTable& held = HeldTable();
  // Nested scopes share one table; only the end of the last one releases it.
  if (--held.scopes > 0) return;
  held.read = false;
  held.path.clear();
  // Assigning a new vector gives the memory back, while clear() would keep the capacity.
  held.records = std::vector<HazardGridRecord>();
}

int FindIslandGroup(int32_t lon, int32_t lat) {
  for (const IslandBox& b : kIslandBoxes)
    if (InBox(b, lon, lat)) return b.group;
  return -1;
}

// Picks the nearest point south-west and the nearest north-west of the site, then takes their
// eastern neighbours by point number. The result is in the order SW, NW, SE, NE, as positions in
// records. When it returns false, points is left unset.
bool FindHazardGridCell(const std::vector<HazardGridRecord>& records, int32_t lon, int32_t lat, int points[4]) {
  const int n = static_cast<int>(records.size());
  if (n < 2) return false;
  // The window by longitude: from one record before the first (from the
  // second on) at or east of lon - 100, to one record after the last (up to
  // the one before the last) at or west of lon + 100.
  const auto lonOf = [](const HazardGridRecord& r) { return static_cast<int32_t>(r.longitude); };
  const auto first = std::find_if(records.begin() + 1, records.end(),
                                  [&](const HazardGridRecord& r) { return lonOf(r) >= lon - 100; });
  // With no record that far east, the window starts at the last record.
  const int start = first == records.end() ? n - 1 : static_cast<int>(first - records.begin()) - 1;
  int end = -1;
  for (int j = n - 2; j >= 0; --j)
    if (lonOf(records[j]) <= lon + 100) {
      end = j + 1;
      break;
    }
  if (end < 0) end = 0;

  // Kilometres per thousandth of a degree, 6371 * pi / 180000, the same scale as SiteDistanceKm.
  const double km = 0.11119492664455874;
  double dSW = 1e9, dNW = 1e9;
  int sw = -1, nw = -1;
  for (int i = start; i <= end; ++i) {
    const HazardGridRecord& r = records[i];
    // Only points at or west of the site can be a western corner; the eastern ones follow from the
    // numbering.
    if (lonOf(r) > lon) continue;
    const double dx = (lonOf(r) - lon) * km, dy = (static_cast<int32_t>(r.latitude) - lat) * km;
    // The squared distance is enough for comparing, so no root is taken.
    const double d = dx * dx + dy * dy;
    // Both latitude tests include equality, so a point on the site's own parallel can be the south
    // and the north corner at once.
    if (r.latitude <= lat && d < dSW) {
      dSW = d;
      sw = i;
    }
    if (r.latitude >= lat && d < dNW) {
      dNW = d;
      nw = i;
    }
  }
  // A corner missing on either side means that the site is outside the grid.
  if (sw < 0 || nw < 0) return false;
  int se = sw, ne = nw;
  // For a site exactly on a grid point, sw and nw are the same record; all four corners then stay
  // on it and the mean returns its values.
  if (sw != nw) {
    for (int i = start; i <= end; ++i) {
      // The numbering must grow by one from a point to its eastern neighbour. If that number is
      // not in the window, the eastern corner stays on the western point, which then counts twice
      // in the mean.
      if (records[i].pointId == records[sw].pointId + 1) se = i;
      if (records[i].pointId == records[nw].pointId + 1) ne = i;
    }
  }
  points[0] = sw;
  points[1] = nw;
  points[2] = se;
  points[3] = ne;
  return true;
}

double SiteDistanceKm(int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2) {
  const double dx = (lon1 - lon2) * kPi / 180000.0 * 6371.0;
  const double dy = (lat1 - lat2) * kPi / 180000.0 * 6371.0;
  const double d = std::sqrt(dx * dx + dy * dy);
  // The floor of 10 m keeps the weight 1 / d finite; a point under the site then weighs 100
  // against 0.2 for one at 5 km.
  return d < 0.01 ? 0.01 : d;
}

HazardValues InterpolateHazard(const HazardGridRecord* const points[4], const double distances[4], int returnPeriod) {
  // a ends on the last table period below the request and b on the first above it: 712 years gives
  // a = 6 (475) and b = 7 (975). An exact match sets both to the same column. Below 30 years both
  // end on column 0 and above 2475 on the last, so nothing is extrapolated.
  int a = 0, b = kHazardPeriodCount - 1;
  for (int i = 0; i < kHazardPeriodCount; ++i) {
    if (returnPeriod == HazardReturnPeriods[i]) {
      a = b = i;
      break;
    }
    if (HazardReturnPeriods[i] < returnPeriod) a = i;
    if (returnPeriod < HazardReturnPeriods[kHazardPeriodCount - 1 - i]) b = kHazardPeriodCount - 1 - i;
  }
  // The scale 0.1 turns table units into the thousandths of g that agStar holds; Fo and TC* stay
  // in hundredths.
  const double agA = Weighted(points, distances, &HazardGridRecord::ag, a, 0.1);
  const double foA = Weighted(points, distances, &HazardGridRecord::fo, a, 1.0);
  const double tcA = Weighted(points, distances, &HazardGridRecord::tcStar, a, 1.0);
  // Returning here also keeps equal periods away from LogInterpolate, where they would divide by
  // zero.
  if (HazardReturnPeriods[a] == HazardReturnPeriods[b]) return {RoundShort(agA), RoundShort(foA), RoundShort(tcA)};
  const double agB = Weighted(points, distances, &HazardGridRecord::ag, b, 0.1);
  const double foB = Weighted(points, distances, &HazardGridRecord::fo, b, 1.0);
  const double tcB = Weighted(points, distances, &HazardGridRecord::tcStar, b, 1.0);
  const int trA = HazardReturnPeriods[a], trB = HazardReturnPeriods[b];
  // The space mean is taken first, at each of the two periods, and the interpolation over time
  // works on the unrounded means; rounding comes last.
  return {RoundShort(LogInterpolate(agA, agB, trA, trB, returnPeriod)),
          RoundShort(LogInterpolate(foA, foB, trA, trB, returnPeriod)),
          RoundShort(LogInterpolate(tcA, tcB, trA, trB, returnPeriod))};
}

// ---- the operations on ProjectParameters ---------------------------------------

// One table of the coefficients serves the building data and the seismic input.
int GetZoneSeismicCoefficient(int zone) { return DefaultZoneSeismicCoefficient(zone); }

void UpdateZoneCoefficient() {
  ProjectParametersRecord& p = ProjectParameters;
  if (SetShortIfChanged(p.seismicCoefficient96, static_cast<int16_t>(GetZoneSeismicCoefficient(p.seismicZone))))
    Flux.NotifyChange(ChangeParameters, InvalidationPushover);
}

int GetNominalLife() {
  // Years. Any type other than 0 and 1 gets 100.
  switch (ProjectParameters.constructionType) {
    case 0: return 10;
    case 1: return 50;
    default: return 100;
  }
}

int GetReferencePeriod() {
  // Tenths, so that the product stays in integers: 50 years with class 2 gives 50 * 15 / 10 = 75.
  // A life of 10 years gives at most 20 and is raised to the minimum of 35. A class outside 0 to 3
  // counts as 1.0.
  static const int kUse10[4] = {7, 10, 15, 20};
  const int use = ProjectParameters.useClass;
  const int cu10 = use >= 0 && use <= 3 ? kUse10[use] : 10;
  return std::max(35, GetNominalLife() * cu10 / 10);
}

void ComputeReturnPeriods() {
  // One factor per limit state, in group order. A reference period of 50 years gives 30, 50, 475
  // and 975, all of them table periods, so no interpolation over time is needed.
  static const double kFactor[4] = {0.602144, 1.00578, 9.491221, 19.495725};
  const int vr = GetReferencePeriod();
  for (int s = 0; s < 4; ++s) {
    const int tr = static_cast<int>(vr * kFactor[s] + 0.5);
    // Kept within the span of the table: 35 years gives 21, raised to 30, and 200 years gives 3899
    // for the last state, lowered to 2475.
    ProjectParameters.returnPeriod[s] = static_cast<int16_t>(std::clamp(tr, 30, 2475));
  }
}

double ComputeVerticalAmplification(int limitState) {
  if (limitState < 0 || limitState > 3) return 0;
  const ProjectParametersRecord& p = ProjectParameters;
  // 1.35 Fo sqrt(ag), with the hundredths of foStar folded into 0.0135. For agStar 250 and foStar
  // 240 it is 0.5 * 240 * 0.0135 = 1.62. The max keeps the root defined for a negative field.
  return std::sqrt(std::max(0.0, p.agStar[limitState] * 0.001)) * p.foStar[limitState] * 0.0135;
}

void ComputeSpectrumParameters() {
  for (int s = 0; s < 4; ++s) ComputeLimitStateSpectrum(s);
}

SiteAmplification ComputeSiteAmplification(double ag, double fo, double tc, int soilCategory, int topographyCategory) {
  // Soil category: Ss (lower bound first, then upper) and Cc.
  struct Soil {
    // Ss = a - b Fo ag held within lo and hi; Cc = c TC*^e. Here ag is in g and TC* in seconds,
    // not in the units of the stored fields.
    double a, b, lo, hi, c, e;
  };
  static const Soil kSoil[5] = {
      {1.00, 0.00, 1.00, 1.00, 1.00, 0.00},   // A
      {1.40, 0.40, 1.00, 1.20, 1.10, -0.20},  // B
      {1.70, 0.60, 1.00, 1.50, 1.05, -0.33},  // C
      {2.40, 1.50, 0.90, 1.80, 1.25, -0.50},  // D
      {2.00, 1.10, 1.00, 1.60, 1.15, -0.40},  // E
  };
  // An unknown category falls back to A, which amplifies nothing. Category B with Fo 2.4 and ag
  // 0.25 gives Ss = 1.40 - 0.24 = 1.16.
  const Soil& soil = kSoil[soilCategory >= 0 && soilCategory <= 4 ? soilCategory : 0];
  SiteAmplification out;
  out.ss = std::min(std::max(soil.a - soil.b * fo * ag, soil.lo), soil.hi);
  // Without a TC* the corner periods start from zero.
  out.cc = tc > 0 ? soil.c * std::pow(tc, soil.e) : 1.0;
  // Topography: T1 1.0; T2, T3 1 + 0.1 p; T4 1 + 0.2 p by the position p.
  const int topo = topographyCategory >= 0 && topographyCategory <= 11 ? topographyCategory : 0;
  // The code packs three positions per category: 5 is category 1, position 2, giving 1.2; 11 is
  // category 3, position 2, giving 1.4.
  const int category = topo / 3, position = topo % 3;
  out.st = category == 0 ? 1.0 : category == 3 ? 1.0 + 0.2 * position : 1.0 + 0.1 * position;
  return out;
}

void ComputeLimitStateSpectrum(int s) {
  if (s < 0 || s > 3) return;
  ProjectParametersRecord& p = ProjectParameters;
  const SiteAmplification site =
      ComputeSiteAmplification(p.agStar[s] * 0.001, p.foStar[s] * 0.01, p.tcStar[s] * 0.01, p.soilCategory,
                               p.topographyCategory);
  const double ss = site.ss, cc = site.cc, st = site.st;

  // Hundredths of a second, left unrounded so that TB is a third of the exact TC: category B with
  // tcStar 34 gives 46.41, stored as TC 46 and TB 15.
  const double t = cc * p.tcStar[s];
  int16_t* h = p.spectrumPeriods + 6 * s;
  h[0] = RoundShort(t / 3);
  h[1] = RoundShort(t);
  // TD = 4 ag + 1.6 s in hundredths: agStar 250 gives 260. The integer division drops any
  // fraction.
  h[2] = ToShort(p.agStar[s] * 4 / 10 + 160);
  p.ssHorizontal[s] = RoundShort(ss * 100);
  p.stHorizontal[s] = RoundShort(st * 100);
  p.groundAcceleration[2 * s] = p.agStar[s];
  // The vertical slot takes the same acceleration; the vertical spectrum differs through
  // ComputeVerticalAmplification and its own periods.
  p.groundAcceleration[2 * s + 1] = p.agStar[s];
  // Vertical corner periods of 0.05, 0.15 and 1.00 s and a soil factor of 1, whatever the soil
  // category; only topography carries over.
  h[3] = 5;
  h[4] = 15;
  h[5] = 100;
  p.ssVertical[s] = 100;
  p.stVertical[s] = RoundShort(st * 100);
  // Posted once per limit state, so ComputeSpectrumParameters posts four reloads.
  PostFormCommand(std::string(WindowName::tbPsm), FormCommandReload);
}

bool UpdateSiteHazard() { return ProjectParameters.siteFromCoordinates ? ReadSeismicHazard() : ComputeZoneHazard(); }

bool ReadSeismicHazard() {
  // Reads the file anew, without the table of a HazardTableScope. Each failure shows a message and
  // returns before StoreHazard, so the previous hazard values stay.
  std::vector<HazardGridRecord> records;
  const HazardTableStatus status = LoadHazardTable(HazardTablePath(), records);
  if (status == HazardTableOutOfRange) {
    ShowMessage(kMsgTableOutOfRange, kMsgTableOutOfRangeCaption, IconError, ButtonsOk);
    return false;
  }
  // A missing file and one of the wrong size share this message.
  if (status != HazardTableRead) {
    ShowMessage(kMsgTableMissing, kMsgTableMissingCaption, IconError, ButtonsOk);
    return false;
  }
  const HazardGridRecord* points[4];
  double w[4];
  if (!SitePoints(records, points, w)) {
    ShowMessage(kMsgNoHazard, kMsgNoHazardCaption, IconError, ButtonsOk);
    return false;
  }
  StoreHazard(points, w);
  return true;
}

bool ComputeZoneHazard() {
  const int zone = ProjectParameters.seismicZone;
  // Fails without a message and leaves the stored hazard as it was.
  if (zone < 1 || zone > 4) return false;
  const HazardGridRecord* points[4];
  const double w[4] = {1, 1, 1, 1};
  for (auto& point : points) point = &ZoneHazardTable[zone - 1];
  StoreHazard(points, w);
  return true;
}

CapacityHazardCurveState CapacityHazardCurve() {
  std::vector<HazardGridRecord> own;
  const std::vector<HazardGridRecord>* table = nullptr;
  // The grid file must be readable even when a zone record supplies the values.
  // ReturnPeriodOfCapacity makes the same checks and returns 0 for both failures, so this function
  // tells the two causes apart.
  if (SiteHazardTable(own, table) != HazardTableRead) return HazardCurveNoTable;
  const std::vector<HazardGridRecord>& records = *table;
  const ProjectParametersRecord& p = ProjectParameters;
  if (!(p.siteFromCoordinates || p.seismicZone <= 0 || p.seismicZone > 4)) return HazardCurveAvailable;
  const HazardGridRecord* points[4];
  double w[4] = {1, 1, 1, 1};
  return SitePoints(records, points, w) ? HazardCurveAvailable : HazardCurveSiteOutside;
}

int ReturnPeriodOfCapacity(double capacity) {
  std::vector<HazardGridRecord> own;
  const std::vector<HazardGridRecord>* table = nullptr;
  if (SiteHazardTable(own, table) != HazardTableRead) return 0;
  const std::vector<HazardGridRecord>& records = *table;
  const ProjectParametersRecord& p = ProjectParameters;
  const HazardGridRecord* points[4];
  double w[4] = {1, 1, 1, 1};
  // A zone outside 1 to 4 falls back to the coordinates even when siteFromCoordinates is not set.
  if (p.siteFromCoordinates || p.seismicZone <= 0 || p.seismicZone > 4) {
    if (!SitePoints(records, points, w)) return 0;
  } else {
    for (auto& point : points) point = &ZoneHazardTable[p.seismicZone - 1];
  }
  // The hazard curve: (1 year, 1 thousandth of g), the nine table periods,
  // and 3000 years on the straight line through the last two.
  enum { kCurve = kHazardPeriodCount + 2 };
  int tr[kCurve], ag[kCurve];
  tr[0] = 1;
  ag[0] = 1;
  for (int k = 0; k < kHazardPeriodCount; ++k) {
    tr[k + 1] = HazardReturnPeriods[k];
    // Exact table periods, so only the space mean and the rounding to thousandths of g apply.
    ag[k + 1] = InterpolateHazard(points, w, HazardReturnPeriods[k]).ag;
  }
  const int ag2475 = ag[kCurve - 2], ag975 = ag[kCurve - 3];
  tr[kCurve - 1] = 3000;
  // For zone 2 the last two accelerations are 330 and 461, so the end point is 461 + 525 * 131 /
  // 1500 = 506 in integer arithmetic.
  ag[kCurve - 1] = ag2475 + (3000 - 2475) * (ag2475 - ag975) / (2475 - 975);

  // A capacity below the curve's first point is exceeded at once (a capacity
  // that is no number counts as none); one beyond any ground acceleration
  // is never exceeded within the curve.
  if (!(capacity >= 0.001)) return tr[0];
  if (!(capacity < 1000.0)) return 3000;
  const int c = static_cast<int>(std::trunc(capacity * 1000));
  // Stands when no segment holds the capacity, as when it reaches or exceeds the last
  // acceleration.
  int result = 3000;
  for (int i = 0; i + 1 < kCurve; ++i) {
    const int agLo = ag[i], agHi = ag[i + 1];
    // Segments are half open, so a capacity equal to a curve point belongs to the segment starting
    // there, and a flat segment never matches. A start of 0 is skipped because the logarithms
    // below need positive values.
    if (!(agLo <= c && c < agHi) || agLo <= 0) continue;
    const double trLo = tr[i], trHi = tr[i + 1];
    double tLo = trLo;
    // Residuals are capacity minus curve, in g: rLo starts at 0 or above and rHi is below 0, so
    // the first division is defined.
    double rLo = (c - agLo) * 0.001;
    const double rHi = (c - agHi) * 0.001;
    double t = tLo;
    for (int iteration = 0; iteration < 200; ++iteration) {
      // False position with the upper end held fixed: the straight line between the residuals
      // gives a new t, the curve is evaluated there on logarithmic axes, and t becomes the lower
      // end. For zone 2 a capacity of 0.25 g has residual 0 at 475 years and returns 475 after one
      // pass.
      t = tLo - rLo * (trHi - tLo) / (rHi - rLo);
      const double a = std::pow(10.0, std::log10(agLo * 0.001) +
                                          std::log10(static_cast<double>(agHi) / agLo) * std::log10(t / trLo) /
                                              std::log10(trHi / trLo));
      tLo = t;
      rLo = c * 0.001 - a;
      // Stops within a thousandth of g, the resolution of the curve. The second test ends the loop
      // before the next division could have a vanishing denominator.
      if (std::fabs(rLo) <= 0.001 || std::fabs(rHi - rLo) <= 0.001) break;
    }
    result = static_cast<int>(t);
  }
  return result;
}

double ComputeBehaviourFactor() {
  const ProjectParametersRecord& p = ProjectParameters;
  // Each field is a percentage: 80, 100, 300 and 130 give 3.12.
  return p.kr * 0.01 * p.kw * 0.01 * p.ka * 0.01 * p.overstrengthRatio * 0.01;
}

int BehaviourFactorX100() {
  const ProjectParametersRecord& p = ProjectParameters;
  // Multiplied in 64 bits and divided once, so the result has no floating-point error and is
  // truncated: the same 80, 100, 300 and 130 give 312.
  const int64_t product = static_cast<int64_t>(p.kr) * p.kw * p.ka * p.overstrengthRatio;
  return static_cast<int>(std::clamp<int64_t>(product / 1000000, -32768, 32767));
}

void SetBaseBehaviourFactor() {
  ProjectParametersRecord& p = ProjectParameters;
  static const int16_t kHigh[8] = {450, 450, 400, 450, 450, 400, 300, 200};
  static const int16_t kLow[8] = {300, 300, 300, 300, 300, 300, 200, 150};
  // An unknown type leaves ka as it was; the test also guards the table index.
  if (p.structureType < 0 || p.structureType > 7) return;
  // Class 0 reads kHigh and every other class kLow. The overstrength ratio is not included, since
  // ComputeBehaviourFactor multiplies by it separately.
  p.ka = p.ductilityClass == 0 ? kHigh[p.structureType] : kLow[p.structureType];
}

int SetHeightRegularityFactor() {
  // A nonzero flag selects the reduced factor, 0.80 in hundredths.
  ProjectParameters.kr = ProjectParameters.heightRegularity ? 80 : 100;
  return ProjectParameters.kr;
}

void SetOverstrengthRatio() {
  ProjectParametersRecord& p = ProjectParameters;
  static const int16_t kRegular[8] = {130, 120, 110, 130, 120, 110, 100, 100};
  static const int16_t kIrregular[8] = {115, 110, 105, 115, 110, 105, 100, 100};
  if (p.structureType < 0 || p.structureType > 7) return;
  // As with heightRegularity, a nonzero flag selects the lower values: type 0 gets 115 instead of
  // 130. Types 6 and 7 get 100 either way.
  p.overstrengthRatio = p.planRegularity ? kIrregular[p.structureType] : kRegular[p.structureType];
}
