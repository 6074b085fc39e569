// The resistances that `pelsar-batch recheck` prints for a designed building,
// against the textbook values computed here from the bars the design laid:
// every one is within 1 % of its textbook value or below it. The buildings:
// the 3 x 2 x 3 grid with slabs and a footing under every column line, and
// its seismic copy (DM 2008 hazard grid, zone 2, soil D, ductility class B,
// modal analysis, seismic design).
//
// One function per element kind reads the printed lines of that kind and
// computes its textbook side: beams (resisting moments and shears), column
// shears, footings (resisting moments, shears, punching). A new kind adds its
// own function and one line in CompareEverything.
//
// The textbook side takes from the saved project only the data: section
// sizes, bar counts, diameters and covers, stirrups, the material strengths
// and the partial factors of each limit state; the formulas are those of
// tests/support/textbook_sections.h (DM 14/01/2008 4.1.2.1.2 and
// 4.1.2.1.3) and the punching check 0.5 fctd u h on the perimeter at h / 2
// from the column's faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "design/base/design_base.h"
#include "model/building.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/beam_bar_faces.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"
#include "tests/support/textbook_sections.h"

namespace {

// ---- the comparisons ----

struct Comparison {
  std::string what;
  double program = 0;
  double textbook = 0;
};

struct Comparisons {
  std::vector<Comparison> list;
  int skipped = 0;  // printed lines of sections no function here computes
  void Add(const std::string& what, double program, double textbook) { list.push_back({what, program, textbook}); }
  // Those above 1.01 times their textbook value.
  std::vector<Comparison> Unsafe() const {
    std::vector<Comparison> out;
    for (const Comparison& c : list)
      if (std::fabs(c.program) > 1.01 * c.textbook + 1) out.push_back(c);
    return out;
  }
  // Those whose name starts with `prefix` and ends with `suffix` where the
  // program printed a resistance.
  int Count(const std::string& prefix, const std::string& suffix) const {
    int n = 0;
    for (const Comparison& c : list)
      n += c.program != 0 && c.what.compare(0, prefix.size(), prefix) == 0 && c.what.size() >= suffix.size() &&
           c.what.compare(c.what.size() - suffix.size(), suffix.size(), suffix) == 0;
    return n;
  }
};

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}

// ---- materials of a limit state (4.1.2.1.1): the project's partial
// factors of the limit state, in hundredths ----

bool StrengthChecked(int ls) { return (LimitStateTable[ls].checkFlags & CheckBitStrength) != 0; }

double Fcd(const ConcreteClassRecord& c, int ls) {
  const double fck = c.fck * 1e-4;  // kg/mm2
  return fck / (LimitStateTable[ls].concreteCompressionFactor * 0.01);
}
double Fctd(const ConcreteClassRecord& c, int ls) {
  return c.fctk * 1e-4 / (LimitStateTable[ls].concreteTensionFactor * 0.01);
}
double Fyd(const BarTypeRecord& steel, int ls) { return steel.ts * 0.01 / (LimitStateTable[ls].steelFactor * 0.01); }
double FckNewton(const ConcreteClassRecord& c) { return c.fck * 1e-4 * 9.80665; }

textbook::Rectangle Section(double b, double h, const ConcreteClassRecord& concrete, const BarTypeRecord& steel,
                            int ls) {
  textbook::Rectangle s;
  s.b = b;
  s.h = h;
  s.fcd = Fcd(concrete, ls);
  s.fyd = Fyd(steel, ls);
  s.Es = steel.me * 10.0;
  s.epsC2 = concrete.ec * 1e-4;
  s.epsCu = concrete.ecu * 1e-4;
  return s;
}

std::string Name(const char* format, int a, int b, int c, int d) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a, b, c, d);
  return buf;
}

// ---- beams ----

// The bars of zone z (0-based) of the beam line of `frame` (0-based) at
// `level` as the runs lay them: top, bottom and side layers with their
// depths in a section h deep.
struct BeamZoneBars {
  std::vector<textbook::BarLayer> top, bottom;
  double sideArea = 0;
  int sideCount = 0;
};

BeamZoneBars BeamBarsOfZone(int level, int frame, int z, double h, int cover) {
  BeamZoneBars out;
  const BeamReinfRecord& r = BeamReinfTable.At(level, frame);
  const BeamBarRun* runs = BeamRuns(r);
  for (int i = 0; runs && i < r.runCount; ++i) {
    const BeamBarRun& run = runs[i];
    if (run.count < 1 || run.diameter < 1 || z + 1 < run.firstZone || z + 1 > run.lastZone) continue;
    const double area = run.count * textbook::BarArea(run.diameter);
    const int face = BeamBarFaceAtZone(run, z);
    if (face == 0) out.top.push_back({area, cover + run.diameter / 2.0});
    if (face == 2) out.bottom.push_back({area, h - cover - run.diameter / 2.0});
    if (face == 1) {
      out.sideArea += area;
      out.sideCount += run.count;
    }
  }
  return out;
}

// The deepest top axis and the highest bottom axis.
double TopAxis(const BeamZoneBars& bars, int cover) {
  double a = cover;
  for (const textbook::BarLayer& l : bars.top) a = std::max(a, l.depth);
  return a;
}
double BottomAxisDepth(const BeamZoneBars& bars, double h, int cover) {
  double a = h - cover;
  for (const textbook::BarLayer& l : bars.bottom) a = std::min(a, l.depth);
  return a;
}

void CompareBeams(const std::string& out, Comparisons& c) {
  for (const std::string& line : Lines(out, "beam frame ")) {
    int frame, level, span, ls, hog, sag, shear;
    char word[16];
    double mrHog, mrSag, vr;
    if (std::sscanf(line.c_str(),
                    "beam frame %d level %d span %d zone %15s ls %d m_hog_kgmm %d m_sag_kgmm %d mr_hog_kgmm %lf "
                    "mr_sag_kgmm %lf v_kg %d vr_kg %lf",
                    &frame, &level, &span, word, &ls, &hog, &sag, &mrHog, &mrSag, &shear, &vr) != 11)
      continue;
    if (!StrengthChecked(ls)) continue;
    const std::string zoneWord = word;
    const int k = zoneWord == "left" ? 0 : zoneWord == "centre" ? 1 : 2;
    // The span's place in its frame gives the zone of the beam line.
    const int16_t* spans = FrameSpans(frame - 1);
    int place = -1;
    for (int i = 0; spans && i < FrameTable[frame - 1].nSpans; ++i)
      if (spans[i] + 1 == span) place = i;
    ASSERT_GE(place, 0) << line;
    const int z = 3 * place + k;
    const int sectionType = LevelSpanTable.At(level, span - 1).sezione;
    ASSERT_GT(sectionType, 0) << line;
    const SectionTypeRecord& t = BeamSectionTable[sectionType - 1];
    // Flanged sections are left to another comparison.
    if (t.forma != 0) {
      ++c.skipped;
      continue;
    }
    const double b = t.b, h = t.h;
    const int cover = BeamSpecTable.bars[level].cf;
    const BeamZoneBars bars = BeamBarsOfZone(level, frame - 1, z, h, cover);
    textbook::Rectangle s = Section(b, h, BeamConcrete(level), BeamBarSteel(level), ls);
    s.bars = bars.top;
    s.bars.insert(s.bars.end(), bars.bottom.begin(), bars.bottom.end());
    // Side bars two to a layer, evenly spaced between the top and the
    // bottom bars.
    const double top = TopAxis(bars, cover), bottom = BottomAxisDepth(bars, h, cover);
    const int layers = std::max(1, bars.sideCount / 2);
    for (int i = 1; bars.sideArea > 0 && i <= layers; ++i)
      s.bars.push_back({bars.sideArea / layers, top + (bottom - top) * i / (layers + 1)});
    const std::string id = Name("beam frame %d level %d span %d zone %d", frame, level, span, k) + " ls " +
                           std::to_string(ls);
    c.Add(id + " sagging moment", mrSag, textbook::ResistingMoment(s));
    c.Add(id + " hogging moment", mrHog, textbook::ResistingMoment(textbook::Flipped(s)));
    // Shear: the stirrups of the zone, the effective depth to the farther
    // of the two bar axes.
    const BeamReinfRecord& r = BeamReinfTable.At(level, frame - 1);
    const BeamStirrupZone* st = BeamStirrups(r);
    if (vr > 0 && st && z < r.zoneCount && st[z].spacing >= 10 && st[z].legs > 0) {
      const double asw = st[z].legs * textbook::BarArea(st[z].diameter) / st[z].spacing;
      const double d = std::max(h - top, bottom);
      const double fywd = Fyd(BeamStirrupSteel(level), ls);
      c.Add(id + " shear", vr,
            textbook::ShearWithStirrups(b, d, asw, fywd, Fcd(BeamConcrete(level), ls), 1.0,
                                        ls == LimitStateCapacityDesign));
    }
  }
}

// ---- column shears ----

void CompareColumnShears(const std::string& out, Comparisons& c) {
  struct ZoneLs {
    double axial[4] = {};
    double vr[2] = {};
  };
  std::map<std::tuple<int, int, int>, ZoneLs> zones;
  for (const std::string& line : Lines(out, "column line ")) {
    int col, zone, ls, kase, n, m, md;
    double mr, va, vb;
    if (std::sscanf(line.c_str(),
                    "column line %d zone %d ls %d case %d n_kg %d m_kgmm %d md_kgmm %d mr_kgmm %lf vr_a_kg %lf "
                    "vr_b_kg %lf",
                    &col, &zone, &ls, &kase, &n, &m, &md, &mr, &va, &vb) != 10)
      continue;
    ZoneLs& e = zones[{col, zone, ls}];
    if (kase >= 0 && kase < 4) e.axial[kase] = n;
    e.vr[0] = va;
    e.vr[1] = vb;
  }
  for (const auto& [key, e] : zones) {
    const auto [col, zone, ls] = key;
    if (!StrengthChecked(ls)) continue;
    // Zones 2s + 1 and 2s + 2 are the ends of storey s, the column of level s + 1.
    const int storey = (zone - 1) / 2, level = storey + 1;
    const int sectionType = LevelColumnTable.At(level, col - 1).sezione;
    ASSERT_GT(sectionType, 0);
    const SectionTypeRecord& t = ColumnSectionTable[sectionType - 1];
    if (t.forma != 0) {
      ++c.skipped;
      continue;
    }
    const ColumnReinfRecord& r = ColumnReinfTable[col - 1];
    int largest = 0;
    const ColumnBarRun* runs = ColumnRuns(r);
    for (int i = 0; runs && i < r.runCount; ++i)
      if (runs[i].count > 0 && runs[i].firstZone <= zone && zone <= runs[i].lastZone)
        largest = std::max<int>(largest, runs[i].diameter);
    // Direction A bends across faces 0 and 1 (width b, depth h) with the
    // stirrups' legs along it, direction B across faces 2 and 3 (width h,
    // depth b); the bars' axis at the cover plus half the largest diameter.
    const double axis = ColumnSpecTable.bars[level].cf + largest / 2.0;
    const ColumnStirrupRecord* st = ColumnStirrups(r);
    ASSERT_TRUE(st && 2 * storey + 1 < r.zoneCount);
    const ConcreteClassRecord& concrete = ColumnConcrete(level);
    const double fcd = Fcd(concrete, ls), fywd = Fyd(ColumnStirrupSteel(level), ls);
    for (int x = 0; x < 2; ++x) {
      if (e.vr[x] <= 0) continue;
      double asw = 1e30;
      for (int which = 0; which < 2; ++which) {
        const ColumnStirrupRecord& s = st[2 * storey + which];
        const int legs = x == 0 ? s.legsMain : s.legsSecondary;
        asw = std::min(asw, s.spacing > 0 ? legs * textbook::BarArea(s.diameter) / (10.0 * s.spacing) : 0.0);
      }
      const double bw = x == 0 ? t.b : t.h, d = (x == 0 ? t.h : t.b) - axis;
      const double N = std::min(e.axial[2 * x], e.axial[2 * x + 1]);
      const double alpha = textbook::StrutCompressionFactor(N / (static_cast<double>(t.b) * t.h), fcd);
      c.Add(Name("column line %d zone %d ls %d direction %d shear", col, zone, ls, x), e.vr[x],
            textbook::ShearWithStirrups(bw, d, asw, fywd, fcd, alpha, ls == LimitStateCapacityDesign));
    }
  }
}

// ---- footings ----

void CompareFootings(const std::string& out, Comparisons& c) {
  // The resisting moment and shear printed per direction are those of the
  // last limit state with a strength check.
  int last = -1;
  for (int ls = 0; ls < kLimitStateCount; ++ls)
    if (StrengthChecked(ls)) last = ls;
  ASSERT_GE(last, 0);
  const ConcreteClassRecord& concrete = ColumnConcrete(0);
  const BarTypeRecord& steel = ColumnBarSteel(0);
  const int cover = ColumnSpecTable.bars[0].cf;
  for (const std::string& line : Lines(out, "footing line ")) {
    int col, dir, reqBottom, reqTop, bottomArea, topArea, mr, vrd, ls, force, resistance;
    const bool direction = std::sscanf(line.c_str(),
                                       "footing line %d dir %d req_bottom_mm2 %d req_top_mm2 %d bottom_mm2 %d top_mm2 "
                                       "%d mr_kgmm %d vrd_kg %d",
                                       &col, &dir, &reqBottom, &reqTop, &bottomArea, &topArea, &mr, &vrd) == 8;
    const bool punching = !direction && std::sscanf(line.c_str(),
                                                    "footing line %d ls %d punching_force_kg %d "
                                                    "punching_resistance_kg %d",
                                                    &col, &ls, &force, &resistance) == 4;
    if (!direction && !punching) continue;
    const ColumnLineRecord& cl = ColumnLineTable[col - 1];
    ASSERT_GT(cl.plinto, 0);
    const FootingTypeRecord& type = FootingTypeTable[cl.plinto - 1];
    const double H = type.ht;
    if (punching) {
      if (resistance <= 0) continue;
      const int section = LevelColumnTable.At(cl.lf + 1, col - 1).sezione;
      ASSERT_GT(section, 0);
      const SectionTypeRecord& t = ColumnSectionTable[section - 1];
      const double u = 2 * std::min<double>(type.b1, t.b + H) + 2 * std::min<double>(type.b2, t.h + H);
      c.Add(Name("footing line %d ls %d punching", col, ls, 0, 0), resistance, 0.5 * Fctd(concrete, ls) * u * H);
      continue;
    }
    // The bars of the direction: every bar at the bottom, the closed ones on
    // top too, each axis at the cover plus half its diameter.
    const double b = dir == 0 ? type.b1 : type.b2;
    textbook::Rectangle s = Section(b, H, concrete, steel, last);
    double tension = 0, tensionMoment = 0;
    const FootingReinfRecord& r = FootingReinfTable[col - 1];
    const FootingBarRecord* bars = FootingBars(r);
    for (int i = 0; bars && i < r.barCount; ++i) {
      if (((bars[i].barKind & 2) ? 1 : 0) != dir || bars[i].count < 1) continue;
      const double area = bars[i].count * textbook::BarArea(bars[i].diameter);
      const double axis = cover + bars[i].diameter / 2.0;
      s.bars.push_back({area, H - axis});
      tension += area;
      tensionMoment += area * axis;
      if (bars[i].barKind & 1) s.bars.push_back({area, axis});
    }
    ASSERT_GT(tension, 0) << line;
    const std::string id = Name("footing line %d dir %d", col, dir, 0, 0);
    c.Add(id + " moment", mr, textbook::ResistingMoment(s));
    const double d = H - tensionMoment / tension;
    c.Add(id + " shear", vrd, textbook::ShearWithoutStirrups(b, d, tension, FckNewton(concrete)));
  }
}

void CompareEverything(const std::string& out, Comparisons& c) {
  CompareBeams(out, c);
  CompareColumnShears(out, c);
  CompareFootings(out, c);
}

// ---- the buildings ----

class TextbookResistances : public BatchFolderTest {
 protected:
  // The grid with slabs, a footing under every line, saved as `name`.
  void SaveGrid(const char* name, bool seismic) {
    MakeGridBuilding(3, 2, 3);
    if (seismic) {
      ASSERT_TRUE(SetModalSeismicSite(9));
      ProjectParameters.soilCategory = 3;    // D
      ProjectParameters.ductilityClass = 1;  // B
    } else {
      ProjectParameters.seismicZone = 0;
    }
    SetLimitStateDefaults();
    // The columns stand on their footings alone: no foundation beams.
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    for (int span = 0; span < Dimensions.nb; ++span) LevelSpanTable.At(0, span).sezione = 0;
    ASSERT_TRUE(Building->Save(1, Path(name)));
  }
  // Designs the building, re-checks the saved design and compares.
  void DesignAndCompare(const char* name) {
    std::string out;
    const int rc = Batch(std::string("design ") + name + " designed.pel", out);
    ASSERT_TRUE(rc == 0 || rc == 3) << rc << "\n" << out;
    std::string recheck;
    const int rr = Batch("recheck designed.pel --beams --columns --footings", recheck);
    ASSERT_TRUE(rr == 0 || rr == 3) << rr << "\n" << recheck;
    DestroyBuilding();
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path("designed.pel")));
    ASSERT_EQ(ProjectParameters.strengthReduction, 0);
    Comparisons c;
    CompareEverything(recheck, c);
    if (HasFatalFailure()) return;
    // Every kind was compared.
    EXPECT_GT(c.Count("beam ", " moment"), 100);
    EXPECT_GT(c.Count("beam ", " shear"), 50);
    EXPECT_GT(c.Count("column ", " shear"), 50);
    // A footing the soil cannot balance has no bending check.
    EXPECT_GE(c.Count("footing ", " moment"), Dimensions.nc);
    EXPECT_GE(c.Count("footing ", " shear"), 2 * Dimensions.nc);
    EXPECT_GE(c.Count("footing ", " punching"), Dimensions.nc);
    int shown = 0;
    for (const Comparison& u : c.Unsafe())
      if (shown++ < 40)
        ADD_FAILURE() << u.what << ": program " << u.program << " textbook " << u.textbook << " ("
                      << (u.textbook > 0 ? 100 * (std::fabs(u.program) / u.textbook - 1) : 0) << " %)";
    EXPECT_EQ(c.Unsafe().size(), 0u) << "of " << c.list.size() << " resistances";
    std::printf("%zu resistances compared, %d lines of other sections\n", c.list.size(), c.skipped);
    // How close the program comes, kind by kind (program / textbook).
    std::map<std::string, std::pair<double, double>> range;
    for (const Comparison& k : c.list) {
      if (k.textbook <= 0) continue;
      const std::string kind = k.what.substr(0, k.what.find(' ')) + k.what.substr(k.what.rfind(' '));
      const double r = std::fabs(k.program) / k.textbook;
      auto [it, fresh] = range.emplace(kind, std::make_pair(r, r));
      if (!fresh) it->second = {std::min(it->second.first, r), std::max(it->second.second, r)};
    }
    for (const auto& [kind, r] : range) std::printf("%s: %.4f .. %.4f\n", kind.c_str(), r.first, r.second);
  }
};

TEST_F(TextbookResistances, GridBuilding) {
  SaveGrid("grid.pel", false);
  DesignAndCompare("grid.pel");
}

TEST_F(TextbookResistances, SeismicGridBuilding) {
  SaveGrid("seismic.pel", true);
  DesignAndCompare("seismic.pel");
}

}  // namespace
