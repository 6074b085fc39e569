// The record conversions of the project files older than version 9.20.
//
// Offsets are byte offsets in the older record (read) and in the current one
// (written), 16-bit fields unless a 32-bit or double access is written.
#include "model/fields.h"
#include "model/files/old_records.h"

#include <algorithm>
#include <cstring>

#include "model/layers.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

namespace {

// The index in this table is the version number that the conversions below test, so the order is
// part of the format: "PE2000 V6.30" is 10, "PE2000 VTU" is 15, "PE2000 VTU_9.00" is 18. A line
// inserted or moved would shift those thresholds.
const char* const kOldHeaderLines[kOldFileVersionCount] = {
    "PEL2ka\n",          "PEL2kb\n",          "PE2000 V1.30\n",    "PE2000 V2.00\n",    "PE2000 V2.14\n",
    "PE2000 V4.00\n",    "PE2000 V5.00\n",    "PE2000 V5.09\n",    "PE2000 V5.11\n",    "PE2000 V6.20\n",
    "PE2000 V6.30\n",    "PE2000 V7.00\n",    "PE2000 V7.26\n",    "PE2000 V7.33\n",    "PE2000 V7.50\n",
    "PE2000 VTU\n",      "PE2000 VTU_8.21\n", "PE2000 VTU_8.30\n", "PE2000 VTU_9.00\n", "PE2000 VTU_9.10\n",
};

// Copies the bytes rather than casting the pointer, so an offset needs no alignment. The value is
// taken in the machine's byte order, and nothing checks that the offset lies inside the record.
int16_t S16(const uint8_t* b, size_t o) {
  int16_t v;
  std::memcpy(&v, b + o, 2);
  return v;
}
int32_t S32(const uint8_t* b, size_t o) {
  int32_t v;
  std::memcpy(&v, b + o, 4);
  return v;
}
template <class R>
uint8_t* Bytes(R& r) {
  return reinterpret_cast<uint8_t*>(&r);
}
template <class R>
void P16(R& r, size_t o, int v) {
  // Narrowed through SaturateToShort, so an int beyond 16 bits does not wrap when stored.
  const int16_t s = SaturateToShort(v);
  std::memcpy(Bytes(r) + o, &s, 2);
}
template <class R>
int16_t G16(R& r, size_t o) {
  return S16(Bytes(r), o);
}
template <class R>
void P32(R& r, size_t o, int32_t v) {
  std::memcpy(Bytes(r) + o, &v, 4);
}
// n bytes from older offset `from` to current offset `to`.
template <class R>
void Move(R& r, size_t to, const uint8_t* old, size_t from, size_t n) {
  // A raw copy without bounds check or change of width: source and target fields must have the
  // same size, and both runs must lie inside their records.
  std::memcpy(Bytes(r) + to, old + from, n);
}
// Runs of bytes: current offset, older offset, length.
struct Run {
  size_t to, from, n;
};
template <class R>
void MoveRuns(R& r, const uint8_t* old, std::initializer_list<Run> runs) {
  for (const Run& run : runs) Move(r, run.to, old, run.from, run.n);
}
// 16-bit fields listed in pairs (current, older).
template <class R>
void Move16(R& r, const uint8_t* old, std::initializer_list<std::pair<size_t, size_t>> list) {
  for (const auto& p : list) Move(r, p.first, old, p.second, 2);
}

// The topography category from the older amplification factor (x 100).
int Topography(int factor) { return 3 * (factor == 100 ? 0 : factor > 120 ? 3 : 1); }

// Takes no record: Analysis() works on the global ProjectParameters, so zone, class, soil and
// topography must be stored before this call. The spectrum parameters are computed only when the
// zone hazard could be.
void SiteStep() {
  Analysis().ComputeReturnPeriods();
  if (Analysis().ComputeZoneHazard()) Analysis().ComputeSpectrumParameters();
}

// d and m are the older offsets of the viscous damping and of the modal combination, which move
// between versions: 208 and 210 in version 18, 102 and 110 in 10-17, 168 and 182 in 8-9.
void BehaviourStep(const uint8_t* old, size_t d, size_t m) {
  ProjectParametersRecord& p = ProjectParameters;
  Analysis().SetBaseBehaviourFactor();
  const double q = Analysis().ComputeBehaviourFactor();
  // Stored in hundredths, cut toward zero: q = 1.5 gives 150. A q of zero or less leaves the
  // factor already in the record.
  if (q > 0) p.spectrumFactors[4] = SaturateToShort(TruncateToInt(q * 100.0));
  p.viscousDamping = S16(old, d);
  p.modalCombination = S16(old, m);
  SetCapacityDesignDefaults();
}

}  // namespace

int OldFileVersionOf(const std::string& header) {
  for (int v = 0; v < kOldFileVersionCount; ++v)
    if (header == kOldHeaderLines[v]) return v;
  return -1;
}

const char* OldFileHeaderLine(int version) {
  return version >= 0 && version < kOldFileVersionCount ? kOldHeaderLines[version] : nullptr;
}

// These sizes must agree with the offsets the conversions read. The layouts change mainly at
// versions 6, 10, 16, 18 and 19, and several conversions stop exactly at the end of the shortest
// record listed here.
OldRecordSizes OldRecordSizesOf(int v) {
  OldRecordSizes s;
  s.flags = v <= 5 ? 7 : v <= 7 ? 8 : v <= 9 ? 13 : 32;
  s.dimensions = v <= 9 ? 472 : 616;
  s.parameters = v <= 9 ? 188 : v <= 17 ? 328 : v == 18 ? 544 : 668;
  s.level = v <= 9 ? 264 : 524;
  s.columnLine = v <= 5 ? 68 : v <= 9 ? 84 : 136;
  s.spanDefinition = v <= 5 ? 36 : v <= 9 ? 44 : 80;
  s.slabZone = v <= 5 ? 48 : v <= 9 ? 56 : 104;
  s.section = v <= 9 ? 208 : 276;
  s.slabType = v <= 9 ? 76 : 132;
  // Zero before version 15: there the concrete strengths come with the levels, in
  // OldLevelValues::rck.
  s.concrete = v >= 15 ? 108 : 0;
  s.barType = v <= 9 ? 36 : 44;
  // The same test as in ConvertOldFootingType: only versions 6-9 have the short layout, the others
  // are copied whole.
  s.footingType = v >= 6 && v <= 9 ? 536 : 740;
  s.column = v <= 9 ? 44 : 96;
  s.span = v <= 5 ? 148 : v <= 9 ? 220 : 264;
  s.slabField = v <= 5 ? 16 : v <= 9 ? 160 : v <= 15 ? 292 : 388;
  return s;
}

void ConvertOldDimensions(int v, const uint8_t* old, DimensionsRecord& d, int& sections, int& reserved) {
  sections = S16(old, 4);
  reserved = S16(old, 6);
  // Version 10 already uses the current offsets, so its runs are copied in place. The first stops
  // at byte 4 because bytes 4 to 7 hold the two counts returned aside.
  if (v == 10) {
    for (const auto& run : {std::pair<size_t, size_t>{0, 4}, {8, 8}, {28, 12}, {52, 8}, {72, 8}, {92, 2}, {104, 2},
                            {116, 2}, {128, 16}, {168, 16}, {232, 384}})
      Move(d, run.first, old, run.first, run.second);
    // Cleared after the copies, so these counts end at zero whatever the runs brought.
    d.nzt = d.dnzt = d.nzp = d.dnzp = 0;
    return;
  }
  Move16(d, old,
         {{0, 20}, {2, 22}, {8, 10}, {10, 12}, {12, 14}, {14, 16}, {28, 8}, {30, 18}, {32, 32}, {34, 34}, {36, 50},
          {38, 54}, {52, 26}, {54, 28}, {56, 36}, {58, 52}, {72, 2}, {74, 30}, {76, 38}, {92, 24}, {104, 46},
          {116, 0}});
  d.nzt = d.dnzt = d.nzp = d.dnzp = 0;
  d.nztc = 0;
  Move(d, 128, old, 56, 16);
  Move(d, 168, old, 72, 16);
  // The run closes both layouts: 88 + 384 = 472, the older size, and 232 + 384 = 616.
  Move(d, 232, old, 88, 384);
}

// Starts from the defaults, so a field that a version does not supply keeps its default. Then one
// branch per layout family fills the global record: 19, 18, 10-17 and 0-9. Within a branch the
// order matters, because SiteStep and BehaviourStep compute from fields stored before them.
void ConvertOldParameters(int v, const uint8_t* old) {
  ProjectParametersRecord& p = ProjectParameters;
  p = kDefaultProjectParameters;
  if (v == 19) {
    std::memcpy(&p, old, sizeof p);
    // The whole record was copied, so this puts the default back over the value from the file.
    p.hoopIncrease = kDefaultProjectParameters.hoopIncrease;
    return;
  }
  if (v == 18) {
    for (size_t o : {0, 2, 4, 6, 18, 20, 22, 32, 34, 36, 48, 50, 52, 54, 64, 66, 68, 96, 98, 100, 112, 114, 116, 118})
      Move(p, o, old, o, 2);
    Move(p, 80, old, 80, 10);
    p.siteFromCoordinates = 0;
    p.seismicZone = S16(old, 128);
    const int c = S16(old, 132);
    // The older class c counts from 0: c = 0 gives use class 1 and construction type 1, c = 1
    // gives 3 and 2.
    p.useClass = static_cast<int16_t>(2 * c + 1);
    p.constructionType = static_cast<int16_t>(c + 1);
    p.soilCategory = S16(old, 130);
    // An older factor of 100 gives category 0, 120 gives 3 and 130 gives 9; a factor below 100
    // also gives 3.
    p.topographyCategory = static_cast<int16_t>(Topography(S16(old, 148)));
    SiteStep();
    P16(p, 308, 100);
    P16(p, 310, 100);
    Move16(p, old, {{312, 240}, {314, 242}, {336, 224}, {338, 226}});
    P16(p, 340, 0);
    p.ductilityClass = S16(old, 228);
    Move16(p, old, {{350, 248}});
    BehaviourStep(old, 208, 210);
    p.pushoverDirections = S16(old, 272);
    Move16(p, old, {{460, 304}, {462, 306}});
    MoveRuns(p, old,
             {{476, 320, 8}, {492, 336, 6}, {508, 352, 10}, {524, 368, 4}, {528, 400, 8}, {540, 416, 8},
              {556, 432, 4}, {572, 448, 6}, {588, 464, 3}, {596, 472, 5}, {604, 480, 16}});
    return;
  }
  if (v >= 10) {
    Move16(p, old, {{0, 54}, {2, 56}, {4, 0}, {6, 2}, {18, 14}, {20, 16}, {22, 18}, {32, 20}, {34, 22}, {36, 24}});
    // The four fields at 48 to 54 arrived in stages: versions 10-13 get 10 in each, 14 and 15 read
    // three and leave 52 at its default, 16 and 17 read all four.
    if (v >= 14) {
      Move16(p, old, {{48, 26}, {50, 28}, {54, 38}});
      if (v >= 16) Move16(p, old, {{52, 30}});
    } else {
      for (size_t o : {48, 50, 52, 54}) P16(p, o, 10);
    }
    Move16(p, old, {{64, 32}, {66, 34}, {68, 36}});
    Move(p, 80, old, 42, 10);
    Move16(p, old, {{96, 58}, {98, 60}, {100, 62}});
    Move(p, 112, old, 4, 8);
    P16(p, 144, 0);
    p.seismicZone = S16(old, 64);
    const int c = S16(old, 74);
    // Here c is held to 1..3 instead of being mapped as in version 18: 0 gives 1, 2 stays 2, 5
    // gives 3.
    p.useClass = static_cast<int16_t>(std::min(std::max(c, 1), 3));
    p.constructionType = static_cast<int16_t>(c + 1);
    p.soilCategory = S16(old, 66);
    p.topographyCategory = static_cast<int16_t>(Topography(S16(old, 134)));
    SiteStep();
    P16(p, 308, 100);
    P16(p, 310, 100);
    Move16(p, old, {{312, 114}, {314, 116}, {336, 96}, {338, 98}});
    P16(p, 340, 0);
    Move16(p, old, {{342, 100}, {350, 126}});
    BehaviourStep(old, 102, 110);
    Move16(p, old, {{396, 130}, {460, 142}, {462, 144}});
    MoveRuns(p, old,
             {{476, 158, 8}, {492, 174, 6}, {508, 188, 10}, {524, 198, 4}, {528, 206, 8}, {540, 222, 8},
              {556, 236, 4}, {572, 240, 2}});
    // Version 10 gets fixed crank values; from 11 on they are read at 242 and 244.
    if (v == 10) {
      p.minCrankLength = 300;
      p.crankLengthShare = 100;
    } else {
      Move16(p, old, {{574, 242}, {576, 244}});
    }
    MoveRuns(p, old, {{588, 254, 3}, {596, 257, 5}, {604, 264, 16}});
    return;
  }
  // Versions 0-9.
  Move16(p, old,
         {{4, 0}, {6, 2}, {18, 14}, {20, 16}, {22, 18}, {64, 20}, {66, 22}, {68, 24}, {80, 28}, {82, 28}, {86, 32},
          {88, 30}});
  for (size_t o : {48, 50, 52, 54}) P16(p, o, 10);
  // The older field at 28 has just filled both 80 and 82; 84 is set to zero.
  P16(p, 84, 0);
  Move(p, 112, old, 4, 8);
  Move16(p, old,
         {{460, 48}, {462, 54}, {476, 50}, {478, 52}, {480, 56}, {482, 78}, {492, 58}, {494, 60}, {496, 62}, {510, 64},
          {512, 66}, {514, 68}, {516, 70}, {524, 72}, {526, 74}, {528, 92}, {530, 100}, {532, 94}, {534, 102},
          {540, 80}, {542, 82}, {544, 84}, {546, 86}, {558, 88}, {572, 90}});
  p.minCrankLength = 300;
  p.crankLengthShare = 100;
  Move(p, 588, old, 96, 3);
  // 32-bit fields, each 500 bytes further on in the current record: 104 goes to 604, 116 to 616.
  for (size_t o : {104, 108, 112, 116}) P32(p, o + 500, S32(old, o));
  // Lengths from 300 to 6000 inclusive are kept; anything else becomes 900.
  if (p.jointLapLength < 300 || p.jointLapLength > 6000) p.jointLapLength = 900;
  const int32_t at616 = S32(old, 116);
  // The loop above has already stored this value; only one outside 5 to 100 is replaced.
  if (at616 < 5 || at616 > 100) P32(p, 616, 50);
  if (v >= 8) {
    // The flag at 34 wins over the one at 26: code 0 if 34 is set, else 1 if 26 is set, else 2.
    p.designCode = static_cast<int16_t>(S16(old, 34) != 0 ? 0 : S16(old, 26) != 0 ? 1 : 2);
    if (p.designCode == 0 && S16(old, 170) >= 1) p.seismicLimitStates = 1;
    p.seismicZone = S16(old, 170);
    p.useClass = p.constructionType = 1;
    p.soilCategory = S16(old, 184);
    P16(p, 154, 0);
    SiteStep();
    Move16(p, old, {{342, 178}, {350, 172}});
    BehaviourStep(old, 168, 182);
  } else {
    p.designCode = static_cast<int16_t>(S16(old, 26) != 0 ? 1 : 2);
    p.seismicLimitStates = 0;
    static const int16_t zones[4] = {0, 3, 2, 1};
    // The caller has checked that the intensity is not negative.
    const int s = S16(old, 4);
    // The division groups intensities by three: 0 to 3 give zone 0, 4 to 6 zone 3, 7 to 9 zone 2,
    // 10 and above zone 1. An intensity of 0 still lands on index 0 because -1 / 3 truncates to 0,
    // but -3 would index before the table.
    p.seismicZone = zones[std::min((s - 1) / 3, 3)];
  }
  // The two tests add up: versions 0-2 pass through this block and the next.
  if (v <= 2) {
    p.barContinuation = 0;
    p.minLapLength = 0;
    p.wallLateralShare = 0;
  }
  if (v <= 5) {
    p.raftMinSteelEdge = p.raftMinSteelCentre = 8;
    p.raftSymmetryUnderBeams = 1;
  }
}

// Fills the level and, for versions up to 14, sets aside in t the values that have moved
// elsewhere. Element conversions up to version 10 need the t of their own level, so levels must be
// converted first.
void ConvertOldLevel(int v, const uint8_t* old, LevelRecord& r, OldLevelValues& t, bool top) {
  if (v >= 15) {
    std::memcpy(&r, old, sizeof r);
    // Up to version 18 the current value is three times the stored one. The product is an int and
    // is saturated, since 12000 would become 36000, beyond 16 bits.
    if (v <= 18) r.tdw = SaturateToShort(r.tdw * 3);
    return;
  }
  std::memcpy(r.nome, old, 20);
  // The copied 20 bytes may hold no terminator; this cuts a full-length name to 19 characters.
  r.nome[19] = 0;
  if (v <= 9) {
    r.kw = S16(old, 34);
    r.tdw = SaturateToShort(S16(old, 36) * 3);
    // 63 sets the six lowest flag bits for versions up to 5, which do not take the field at 38.
    r.levelFlags = v <= 5 ? 63 : S16(old, 38);
    r.hp = S32(old, 20);
    r.quota = S32(old, 24);
    t.t0 = S16(old, 28);
    // Not read from the file: the top level gets 100, the others 50.
    t.t2 = top ? 100 : 50;
    t.t4 = v <= 8 ? 70 : 0;
    t.t6 = v <= 8 ? 30 : 0;
    t.rck[0] = S16(old, 30);
    t.rck[1] = S16(old, 32);
    return;
  }
  r.kw = S16(old, 26);
  r.tdw = SaturateToShort(S16(old, 28) * 3);
  r.levelFlags = S16(old, 30);
  Move(r, 40, old, 40, 6);
  r.hp = S32(old, 60);
  r.quota = S32(old, 92);
  // Versions 11-14 leave t0 to t6 alone, as their elements do not use them.
  if (v == 10) {
    t.t0 = S16(old, 20);
    t.t2 = S16(old, 36);
    t.t4 = S16(old, 34);
    t.t6 = S16(old, 32);
  }
  t.rck[0] = S16(old, 22);
  t.rck[1] = S16(old, 24);
}

void ConvertOldConcrete(const uint8_t* old, ConcreteClassRecord& r) {
  std::memcpy(r.nome, old, 20);
  r.nome[19] = 0;
  r.rck = S32(old, 20);
  // Must run between these two steps: it needs rck, and the values read below then replace what it
  // computed.
  ComputeConcreteProperties(r);
  // Multiplied in 64 bits, so that a large stored value is saturated instead of overflowing
  // int32_t.
  r.fctk = SaturateToInt(static_cast<int64_t>(S32(old, 24)) * 100);
  r.ec = S32(old, 36);
  r.ecu = S32(old, 40);
  r.Ec = S32(old, 28);
  r.ps = S32(old, 32);
  r.def = S16(old, 100);
}

void ConvertOldColumnLine(int v, const uint8_t* old, ColumnLineRecord& r) {
  if (v >= 10) {
    std::memcpy(&r, old, sizeof r);
    return;
  }
  r.xf = S32(old, 0);
  r.yf = S32(old, 4);
  Move(r, 0, old, 8, 14);
  Move16(r, old, {{36, 24}, {38, 26}});
  Move(r, 40, old, 28, 16);
  Move(r, 56, old, 44, 4);
  r.rc = S32(old, 48);
  // The last read ends at byte 68, the whole record of versions up to 5, so the same code serves
  // the 84-byte record of 6-9.
  Move(r, 104, old, 52, 16);
  r.plinto = 0;
  P16(r, 22, 0);
}

void ConvertOldSpanDefinition(int v, const uint8_t* old, SpanDefinition& r) {
  if (v >= 10) {
    std::memcpy(&r, old, sizeof r);
    return;
  }
  Move16(r, old, {{0, 0}, {2, 2}, {4, 8}, {6, 10}, {16, 12}, {18, 14}, {20, 16}, {22, 18}});
  // A 32-bit value at older bytes 4 to 7, which is why the list of pairs skips them.
  r.luce = S32(old, 4);
  Move(r, 48, old, 20, 16);
}

bool ConvertOldSlabZone(int v, const uint8_t* old, SlabZoneRecord& r) {
  if (v >= 16) {
    std::memcpy(&r, old, sizeof r);
    // The record is already filled when the count is refused, so the caller must test the result
    // before using nv.
    return r.nv >= 0 && r.nv <= kMaxSlabZoneVertices;
  }
  if (v <= 9) {
    Move(r, 0, old, 0, 20);
    Move(r, 32, old, 20, 20);
    Move16(r, old, {{64, 40}, {66, 42}});
    r.a = S32(old, 44);
  } else {
    Move(r, 0, old, 0, 20);
    Move(r, 32, old, 32, 20);
    Move(r, 64, old, 64, 4);
    Move(r, 72, old, 72, 4);
    r.a = S32(old, 80);
  }
  // Up to version 15 the limit is 10 vertices, not kMaxSlabZoneVertices.
  return r.nv >= 0 && r.nv <= 10;
}

void ConvertOldSection(int v, const uint8_t* old, SectionTypeRecord& r) {
  if (v >= 10) {
    std::memcpy(&r, old, 276);
    return;
  }
  std::memcpy(r.nome, old, 20);
  r.nome[19] = 0;
  Move16(r, old, {{20, 20}, {22, 22}});
  Move(r, 44, old, 24, 24);
  Move(r, 84, old, 48, 64);
  // Ends both layouts: 112 + 96 = 208 in the older record, 180 + 96 = 276 in the current one.
  Move(r, 180, old, 112, 96);
}

// Renumbers forma in place, so it must run once per section: in versions 6-10 a second pass would
// turn 1, already made 3, into 2. Versions after 10 are left as they are.
void ConvertOldSectionShape(int v, SectionTypeRecord& r) {
  if (v <= 5) {
    switch (r.forma) {
      case 1: r.forma = 3; break;
      case 3: r.forma = 1; break;
      case 2:
      case 4:
        r.forma = 1;
        r.h2 = r.h1;
        // The older b1 includes b; what remains is split in two equal parts: b1 = 100 and b = 30
        // give 35 and 35. The subtraction is done in 64 bits so that extreme sizes cannot
        // overflow.
        r.b1 = r.b2 = SaturateToInt((int64_t(r.b1) - r.b) / 2);
        break;
      // Here the whole remainder goes to b1 (100 and 30 give 70), and b2 stays as read.
      case 5: r.forma = 1; r.b1 = SaturateToInt(int64_t(r.b1) - r.b); break;
      case 6: r.forma = 2; r.b1 = SaturateToInt(int64_t(r.b1) - r.b); break;
      case 7:
        r.forma = 2;
        r.h2 = r.h1;
        r.b1 = r.b2 = SaturateToInt((int64_t(r.b1) - r.b) / 2);
        break;
      case 8: r.forma = 2; break;
      default: break;
    }
  } else if (v <= 10) {
    if (r.forma == 1) r.forma = 3;
    else if (r.forma == 2) r.forma = 1;
    else if (r.forma == 3) r.forma = 2;
  }
}

void OldCopyName(const char* name, char* out) {
  const size_t len = strnlen(name, 19);
  // The name goes through a local copy because out is cleared before it is written; name and out
  // may therefore be the same buffer.
  char n[20] = {};
  std::memcpy(n, name, len);
  std::memset(out, 0, 20);
  std::memcpy(out, n, len);
  // A 5-character name gets "/R" at 5 and 6. One of 18 or 19 characters loses those from index 17
  // on, so that "/R" and the terminator fit in 20 bytes.
  const size_t at = len > 17 ? 17 : len;
  out[at] = '/';
  out[at + 1] = 'R';
  out[at + 2] = 0;
}

void ConvertOldSlabType(int v, const uint8_t* old, SlabTypeRecord& r) {
  if (v >= 10) {
    std::memcpy(&r, old, sizeof r);
  } else {
    std::memcpy(&r, old, 20);
    Move16(r, old, {{20, 20}, {22, 22}});
    Move(r, 36, old, 24, 12);
    Move(r, 60, old, 36, 12);
    Move(r, 92, old, 48, 28);
  }
  Bytes(r)[19] = 0;
  // Applies to every version: a non-zero field at 20 forces the one at 22 to 100.
  if (G16(r, 20) != 0) P16(r, 22, 100);
}

void ConvertOldBarType(int v, const uint8_t* old, BarTypeRecord& r) {
  if (v >= 10) {
    std::memcpy(&r, old, sizeof r);
  } else {
    std::memcpy(r.nome, old, 20);
    Move(r, 20, old, 20, 12);
    r.me = S16(old, 34);
  }
  r.nome[19] = 0;
  // Both values are derived from ts up to version 18, replacing any just copied: ts = 3200 gives
  // 230 and 150, 3800 gives 140 and 100, 4400 gives 120 and 100. Version 19 keeps its own.
  if (v <= 18) {
    const int fy = r.ts;
    r.dr = static_cast<int16_t>(fy <= 2200 ? 240 : fy <= 3200 ? 230 : fy <= 3800 ? 140 : 120);
    r.gmb = static_cast<int16_t>(fy <= 3200 ? 150 : 100);
  }
}

bool ConvertOldFootingType(int v, const uint8_t* old, FootingTypeRecord& r) {
  if (v < 6 || v > 9) {
    std::memcpy(&r, old, sizeof r);
    if (v <= 18) r.td = SaturateToShort(r.td * 3);
    r.nome[19] = 0;
    return true;
  }
  std::memcpy(r.nome, old, 20);
  r.nome[19] = 0;
  r.kw = S16(old, 20);
  r.td = SaturateToShort(S16(old, 22) * 3);
  // The fields at 24 and 26 change places; the older 24 is the row count, read again below.
  Move16(r, old, {{24, 26}, {26, 24}, {28, 28}});
  r.computed = r.sizesOk = 0;
  Move(r, 52, old, 32, 32);
  const int n = S16(old, 24);
  // The older record holds at most 32 rows, the current one as many.
  if (n < 0 || n > 32) return false;
  // Rows grow from 12 to 16 bytes: row 2 goes from 96 to 132. The last 4 bytes of each keep what
  // the caller put there.
  for (int j = 0; j < n; ++j) Move(r, 100 + 16 * static_cast<size_t>(j), old, 72 + 12 * static_cast<size_t>(j), 12);
  Move(r, 612, old, 456, 32);
  Move(r, 676, old, 488, 24);
  Move(r, 700, old, 520, 16);
  return true;
}

void ConvertOldColumn(int v, const uint8_t* old, ColumnRecord& r, const OldLevelValues& t) {
  if (v >= 10) {
    std::memcpy(&r, old, 96);
    // Version 10 has the current size, but 12 and 14 hold mpx and mpy, and the three concrete
    // values come from the level.
    if (v == 10) {
      r.mpx = S16(old, 12);
      r.mpy = S16(old, 14);
      r.mvx = r.mvy = r.fvx = r.fvy = 0;
      r.crs = t.t0;
      r.crm = t.t2;
      r.cra = t.t6;
    }
    return;
  }
  Move(r, 0, old, 0, 10);
  r.mpy = S16(old, 10);
  if (v >= 4) {
    r.fpx = S16(old, 12);
    r.fpy = S16(old, 14);
  }
  Move16(r, old, {{24, 18}, {26, 26}, {36, 20}, {40, 24}});
  // Earlier versions leave these two fields at the caller's starting values.
  if (v >= 6) Move16(r, old, {{38, 22}, {42, 16}});
  r.xc = S32(old, 28);
  r.yc = S32(old, 32);
  Move(r, 64, old, 36, 8);
}

void ConvertOldBeam(int v, const uint8_t* old, SpanRecord& r, const OldLevelValues& t) {
  if (v >= 10) {
    std::memcpy(&r, old, 264);
    if (v == 10) {
      P16(r, 30, t.t0);
      P16(r, 28, t.t2);
      P16(r, 34, t.t6);
    }
    return;
  }
  Move16(r, old,
         {{0, 0}, {14, 2}, {16, 4}, {12, 6}, {2, 8}, {98, 10}, {8, 12}, {10, 14}, {54, 18}, {36, 20}, {38, 22},
          {56, 26}, {6, 28}, {4, 30}, {58, 32}, {60, 34}});
  int low = S16(old, 24) & 0xF;
  // Sign-extends the low four bits: 7 stays 7, 8 becomes -8, 15 becomes -1.
  if (low >= 8) low -= 16;
  P16(r, 96, low);
  Move(r, 100, old, 36, 96);
  Move(r, 196, old, 132, 16);
  // The record of versions up to 5 ends at byte 148, so these reads would go past it.
  if (v >= 6) {
    Move(r, 228, old, 148, 20);
    Move(r, 68, old, 168, 20);
  }
}

void ConvertOldSlabField(int v, const uint8_t* old, SlabFieldRecord& r, const OldLevelValues& t) {
  if (v >= 16) {
    std::memcpy(&r, old, sizeof r);
    return;
  }
  if (v <= 9) {
    Move16(r, old, {{0, 0}, {2, 2}, {12, 4}, {14, 6}, {16, 8}, {18, 10}, {28, 12}, {30, 14}});
    // Up to version 5 the record is only 16 bytes, already used up by the pairs above.
    if (v >= 6) {
      Move(r, 68, old, 16, 80);
      Move(r, 40, old, 96, 10);
    }
    // Fixed values for versions up to 9, at offsets the runs above do not touch.
    P16(r, 56, 33);
    P16(r, 50, 30);
    P16(r, 54, 50);
  } else {
    MoveRuns(r, old,
             {{0, 0, 4}, {12, 12, 8}, {28, 28, 6}, {36, 36, 16}, {54, 54, 4}, {244, 196, 8}, {68, 68, 80},
              {252, 204, 40}, {316, 244, 20}, {348, 264, 20}});
  }
  // Comes after the copies so that in version 10 the level's values replace whatever the runs
  // brought.
  if (v <= 10) {
    r.crs = t.t0;
    r.crm = t.t2;
    r.cra = t.t6;
  }
}
