// pelsar-batch section: a probe of the section checks, so that a section can
// be checked by hand or by script.
//
//   section beam-uls   --b --h --cover --as --as-top --fcd --fyd [--es]
//   section column-uls --b --h --cover --as-face --fcd --fyd --n
//   section cracked    --b --h --cover --as --as-top --m
//   section circle-uls --d --cover --bars --phi --fcd --fyd --n
//
// Lengths mm, areas mm2, strengths kg/mm2, forces kg (compression
// positive), moments kg*mm. An N beyond the section's axial capacity
// resists no moment: mu_kgmm 0, the domain the search ends in (6 in
// compression, 0 in tension). Concrete of the parabola-rectangle law at
// 0.002 and 0.0035, bars at the ultimate strain 0.01, Es 21000 kg/mm2 unless
// given, homogenisation coefficient of a new project.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "design/records/design_records.h"
#include "design/sections/slf_rect.h"
#include "design/sections/slu_circle.h"
#include "design/sections/slu_rect.h"
#include "model/records/concrete.h"
#include "model/records/project.h"
#include "platform/numbers.h"
#include "tools/pelsar-batch/commands.h"

namespace {

const int kRefused = 2;

// The options of one sub-command: which it takes and which are required.
struct Options {
  std::map<std::string, double> value;
  bool Has(const std::string& key) const { return value.count(key) != 0; }
  double operator[](const std::string& key) const { return value.at(key); }
};

bool Refuse(const std::string& why) {
  std::fprintf(stderr, "pelsar-batch: section: %s\n", why.c_str());
  return false;
}

// Parses `--key value` pairs; every required key must be there, no other
// than the allowed ones.
bool Parse(const std::vector<std::string>& args, const std::vector<std::string>& required,
           const std::vector<std::string>& optional, Options* out) {
  std::set<std::string> allowed(required.begin(), required.end());
  allowed.insert(optional.begin(), optional.end());
  for (size_t i = 1; i < args.size(); i += 2) {
    const std::string& key = args[i];
    if (key.size() < 3 || key.compare(0, 2, "--") != 0 || !allowed.count(key.substr(2)))
      return Refuse("unknown option '" + key + "'");
    if (i + 1 >= args.size()) return Refuse("option '" + key + "' needs a value");
    const std::string& text = args[i + 1];
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v)) return Refuse("'" + text + "' is not a number for " + key);
    out->value[key.substr(2)] = v;
  }
  for (const std::string& key : required)
    if (!out->Has(key)) return Refuse("missing --" + key);
  return true;
}

bool Positive(const Options& o, const std::vector<std::string>& keys) {
  for (const std::string& key : keys)
    if (!(o[key] > 0)) return Refuse("--" + key + " must be positive");
  return true;
}

bool NotNegative(const Options& o, const std::vector<std::string>& keys) {
  for (const std::string& key : keys)
    if (o[key] < 0) return Refuse("--" + key + " must not be negative");
  return true;
}

// The options that become whole numbers (sizes and covers in mm, areas in
// mm2, the modulus, the bars): within the 32-bit integers they are kept in,
// else refused, never cast beyond them.
bool Whole32(const Options& o, const std::vector<std::string>& keys) {
  for (const std::string& key : keys)
    if (!(std::fabs(o[key]) <= INT32_MAX)) return Refuse("--" + key + " must be at most 2147483647");
  return true;
}

bool CoverFits(const Options& o, const char* depthKey) {
  if (!(o["cover"] < o[depthKey] / 2)) return Refuse(std::string("--cover must be smaller than half of --") + depthKey);
  return true;
}

// A level whose ultimate slot holds fcd and fyd.
LevelDesignRecord Level(double fcd, double fyd, double Es) {
  LevelDesignRecord level;
  level.concreteCompression[LimitStateUltimate] = fcd;
  level.barSteel[LimitStateUltimate] = fyd;
  level.steelUltimateStrain = 0.01;
  level.steelModulus = static_cast<int32_t>(Es);
  return level;
}

ConcreteClassRecord Concrete() {
  ConcreteClassRecord c = kDefaultConcreteClasses[1];
  c.ec = 20;
  c.ecu = 35;
  return c;
}

int32_t Dim(double v) { return static_cast<int32_t>(v); }

int BeamUls(const std::vector<std::string>& args) {
  Options o;
  if (!Parse(args, {"b", "h", "cover", "as", "as-top", "fcd", "fyd"}, {"es"}, &o)) return kRefused;
  if (!o.Has("es")) o.value["es"] = 21000;
  if (!Positive(o, {"b", "h", "cover", "fcd", "fyd", "es"}) || !NotNegative(o, {"as", "as-top"}) || !CoverFits(o, "h") ||
      !Whole32(o, {"b", "h", "cover", "es"}))
    return kRefused;
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(o["fcd"], o["fyd"], o["es"]), LimitStateUltimate, Concrete());
  BeamZoneRecord zone;
  zone.width[0] = zone.width[1] = Dim(o["b"]);
  zone.height = Dim(o["h"]);
  zone.cover[0] = zone.cover[1] = Dim(o["cover"]);
  zone.barArea[0] = o["as"];
  zone.barArea[1] = o["as-top"];
  CPrgSluRet::CheckBeam(r, zone);
  std::printf("mu_bottom_kgmm %.0f\n", zone.slot[LimitStateUltimate].resistingMoment[1]);
  std::printf("mu_top_kgmm %.0f\n", zone.slot[LimitStateUltimate].resistingMoment[0]);
  return 0;
}

int ColumnUls(const std::vector<std::string>& args) {
  Options o;
  if (!Parse(args, {"b", "h", "cover", "as-face", "fcd", "fyd", "n"}, {}, &o)) return kRefused;
  if (!Positive(o, {"b", "h", "cover", "fcd", "fyd"}) || !NotNegative(o, {"as-face"}) || !CoverFits(o, "h") ||
      !Whole32(o, {"b", "h", "cover", "as-face"}))
    return kRefused;
  CPrgSluRet r;
  CPrgSluRet::Setup(r, Level(o["fcd"], o["fyd"], 21000), LimitStateUltimate, Concrete());
  ColumnZoneRecord zone;
  zone.size[0] = Dim(o["h"]);
  zone.size[1] = Dim(o["b"]);
  for (ColumnBarFace& f : zone.face) f.cover = Dim(o["cover"]);
  zone.face[0].area = zone.face[1].area = Dim(o["as-face"]);
  CPrgSluRet::LoadColumnZone(r, zone, 1);
  const double mu = CPrgSluRet::ResistingMoment(r, 0, 0, o["n"]);
  std::printf("mu_kgmm %.0f\n", std::trunc(mu));
  std::printf("domain %d\n", r.domain);
  return 0;
}

int Cracked(const std::vector<std::string>& args) {
  Options o;
  if (!Parse(args, {"b", "h", "cover", "as", "as-top", "m"}, {}, &o)) return kRefused;
  if (!Positive(o, {"b", "h", "cover"}) || !NotNegative(o, {"as", "as-top"}) || !CoverFits(o, "h") ||
      !Whole32(o, {"b", "h", "cover"}))
    return kRefused;
  const double sigma = CrackedSectionSteelStress(o["as"], o["as-top"], 0, Dim(o["b"]), Dim(o["h"]), Dim(o["cover"]),
                                                 o["m"], kDefaultProjectParameters.homogenisation);
  std::printf("sigma_s_kgmm2 %.4f\n", sigma);
  return 0;
}

int CircleUls(const std::vector<std::string>& args) {
  Options o;
  if (!Parse(args, {"d", "cover", "bars", "phi", "fcd", "fyd", "n"}, {}, &o)) return kRefused;
  if (!Positive(o, {"d", "cover", "fcd", "fyd", "phi"}) || !NotNegative(o, {"bars"}) || !CoverFits(o, "d"))
    return kRefused;
  if (o["bars"] != std::floor(o["bars"])) return Refuse("--bars must be a whole number"), kRefused;
  if (!Whole32(o, {"d", "cover", "bars", "phi"})) return kRefused;
  // The ring is laid bar by bar: at most the bars a record of the program
  // counts.
  if (o["bars"] > INT16_MAX) return Refuse("--bars must be at most 32767"), kRefused;
  // A bar's area and the ring's are kept in 32 bits too.
  const double barArea = kPi * o["phi"] * o["phi"] / 4;
  if (!(barArea < INT32_MAX - 0.5) || !(o["bars"] * barArea < INT32_MAX - 0.5))
    return Refuse("the area of --bars bars of --phi must be at most 2147483647 mm2"), kRefused;
  const LevelDesignRecord level = Level(o["fcd"], o["fyd"], 21000);
  ColumnZoneRecord zone;
  zone.sectionKind = kCircularSection;
  zone.size[0] = zone.size[1] = Dim(o["d"]);
  ColumnBarFace& ring = zone.face[0];
  ring.cover = Dim(o["cover"]);
  ring.count = static_cast<int32_t>(o["bars"]);
  ring.maxDiameter = ring.minDiameter = Dim(o["phi"]);
  ring.area = ring.count * BarArea(ring.maxDiameter);
  cSluCir s;
  s.limitState = LimitStateUltimate;
  cSluCir::LoadZone(s, zone, 1, level, Concrete(), HoopRules());
  const double mu = cSluCir::ResistingMoment(s, o["n"]);
  std::printf("mu_kgmm %.0f\n", std::trunc(mu));
  std::printf("domain %d\n", s.domain);
  return 0;
}

int RunSection(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fprintf(stderr, "pelsar-batch: section needs beam-uls, column-uls, cracked or circle-uls\n");
    return kRefused;
  }
  const std::string& what = args[0];
  if (what == "beam-uls") return BeamUls(args);
  if (what == "column-uls") return ColumnUls(args);
  if (what == "cracked") return Cracked(args);
  if (what == "circle-uls") return CircleUls(args);
  std::fprintf(stderr, "pelsar-batch: section: unknown sub-command '%s'\n", what.c_str());
  return kRefused;
}

}  // namespace

static BatchCommand sectionCommand("section",
                                   "section KIND --KEY V... resisting moments and stresses of one section "
                                   "(beam-uls, column-uls, cracked, circle-uls)",
                                   RunSection);
