// The holds of the positions and sizes a project file brings, and of the
// frames of its model part: each value held is named, with the value read
// and the value kept, as the grids show it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/record_checks.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/records/stored_counts.h"
#include "platform/strings.h"
#include "platform/text.h"

namespace record_holds {

enum {
  kMsgLevel = 29383,            // "Livello %d"
  kMsgColumn = 29386,           // "Pilastro %d al livello %d"
  kMsgBeam = 29400,             // "Trave %d al livello %d"
  kMsgSlabField = 29401,        // "Solaio %d al livello %d"
  kMsgFootingType = 29385,      // "Plinto tipo %d"
  kMsgColumnLine = 29530,       // "Filo fisso %d"
  kMsgSpan = 29531,             // "Campata %d"
  kMsgBeamSection = 29532,      // "Sezione tipo travi %d"
  kMsgColumnSection = 29533,    // "Sezione tipo pilastri %d"
  kMsgSlabType = 29534,         // "Tipo solaio %d"
  kMsgFrame = 29535,            // "Telaio %d"
  kFieldStoreyHeight = 29540,   // "altezza di interpiano [cm]"
  kFieldX = 29541,              // "X [cm]"
  kFieldY = 29542,              // "Y [cm]"
  kFieldTopLowering = 29543,    // "ribassamento in testa [cm]"
  kFieldDirection = 29544,      // "coseni direttori"
  kFieldSpanLength = 29545,     // "luce [cm]"
  kFieldAxis = 29546,           // "coseni dell'asse"
  kFieldSlope = 29547,          // "coseno della pendenza"
  kFieldWebOutline = 29548,     // "contorno dell'anima, vertice %d, %s [cm]"
  kFieldJointOutline = 29549,   // "contorno del nodo, vertice %d, %s [cm]"
  kFieldFlangeOutline = 29550,  // "contorno dell'ala, vertice %d, %s [cm]"
  kFieldOutline = 29551,        // "contorno, vertice %d, %s [cm]"
  kFieldCentre = 29552,         // "centro %s [cm]"
  kFieldLineOffset = 29555,     // "distanza dall'origine [cm]"
};

using stored_counts::Bounded;
using stored_counts::Levels;
using stored_counts::Lines;
using stored_counts::Spans;
using stored_counts::Zones;

// A record's name as it stands in its fixed field.
template <size_t N>
std::string NameOf(const char (&name)[N]) {
  return std::string(name, strnlen(name, N));
}

// "Livello 2 (Primo)": the record, with its name when it has one.
std::string Named(const std::string& record, const std::string& name) {
  const size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? record : record + " (" + name.substr(0, end + 1) + ")";
}

// A number as the grids show it, without trailing zeros ("32000", "0.5",
// "nan").
std::string Shown(double v) { return std::isfinite(v) ? FormatC("%.10g", v) : LoadResString(29556); }
// A direction: its two cosines.
std::string Shown(double c, double s) { return Shown(c) + ", " + Shown(s); }

// Holds values within their ranges, counting them, and naming each held
// when `lines` is given: "Filo fisso 3, X [cm]: 40000 -> 32000".
struct NamedHolder {
  std::vector<std::string>* lines = nullptr;
  int held = 0;
  // `label` gives the record and field, called only for a value held;
  // `factor` takes the stored unit to the shown one.
  template <class T, class Label>
  bool operator()(T& v, long lo, long hi, Label label, double factor = 1) {
    const T kept = static_cast<T>(std::clamp<long>(v, lo, hi));
    if (kept == v) return false;
    Name(label(), Shown(v / factor), Shown(kept / factor));
    v = kept;
    ++held;
    return true;
  }
  void Name(const std::string& label, const std::string& read, const std::string& kept) {
    if (lines) lines->push_back(label + ": " + read + " -> " + kept);
  }
};

bool SoundDirection(double c, double s) {
  return std::isfinite(c) && std::isfinite(s) && std::fabs(c) <= 1 && std::fabs(s) <= 1;
}

std::string Field(const std::string& record, int field) { return record + ", " + LoadResString(field); }

// The frames, then the records, as HoldStoredFrameRanges and
// HoldStoredRecordRanges say.
int HoldFrames(std::vector<std::string>* lines) {
  NamedHolder hold{lines};
  for (int f = 0; f < Bounded(Dimensions.nt, FrameTable.Capacity()); ++f) {
    FrameRecord& r = FrameTable[f];
    const std::string frame = FormatResStringI(kMsgFrame, f + 1);
    const double c = r.dirCos[0], s = r.dirCos[1];
    if (!SoundDirection(c, s)) {
      r.dirCos[0] = r.dir == 1 ? 0 : 1;
      r.dirCos[1] = r.dir == 1 ? 1 : 0;
      hold.Name(Field(frame, kFieldDirection), Shown(c, s), Shown(r.dirCos[0], r.dirCos[1]));
      ++hold.held;
    }
    // The plan's diagonal, in cm.
    const double diagonal = 3.0 * kPlanCoordinateLimitMm / 10;
    const double offset = r.lineOffset;
    if (!std::isfinite(offset) || std::fabs(offset) > diagonal) {
      r.lineOffset = std::isfinite(offset) ? std::clamp(offset, -diagonal, diagonal) : 0.0;
      hold.Name(Field(frame, kFieldLineOffset), Shown(offset), Shown(r.lineOffset));
      ++hold.held;
    }
  }
  return hold.held;
}

int HoldRecords(std::vector<std::string>* lines) {
  const DimensionsRecord& d = Dimensions;
  NamedHolder hold{lines};
  for (int l = 0; l < Levels(); ++l) {
    const auto label = [l] {
      return Field(Named(FormatResStringI(kMsgLevel, l), NameOf(LevelTable[l].nome)), kFieldStoreyHeight);
    };
    hold(LevelTable[l].hp, 0, kStoreyHeightLimitMm, label, 10);
  }
  for (int m = 0; m < Lines(); ++m) {
    ColumnLineRecord& line = ColumnLineTable[m];
    const std::string name = FormatResStringI(kMsgColumnLine, m + 1);
    hold(
        line.xf, -kPlanCoordinateLimitMm, kPlanCoordinateLimitMm, [&] { return Field(name, kFieldX); }, 10);
    hold(
        line.yf, -kPlanCoordinateLimitMm, kPlanCoordinateLimitMm, [&] { return Field(name, kFieldY); }, 10);
    hold(
        line.rc, -kTopLoweringLimitMm, kTopLoweringLimitMm, [&] { return Field(name, kFieldTopLowering); }, 10);
    // The direction is derived by the data check; one that is no direction
    // (not a number, or a cosine beyond 1) is taken along X until then.
    const double c = line.dirCos[0], s = line.dirCos[1];
    if (!SoundDirection(c, s)) {
      line.dirCos[0] = 1;
      line.dirCos[1] = 0;
      hold.Name(Field(name, kFieldDirection), Shown(c, s), Shown(1.0, 0.0));
      ++hold.held;
    }
  }
  // The derived fields the plan and the drawings read before any data check:
  // the span's length and direction, the beam's axis and slope, the column
  // centres (near their lines, as the model part requires).
  // (The records are packed: their doubles are read and written by value.)
  const int lines_ = Lines();
  for (int k = 0; k < Spans(); ++k) {
    SpanDefinition& span = SpanDefinitionTable[k];
    const std::string name = FormatResStringI(kMsgSpan, k + 1);
    // The plan's diagonal, in cm.
    hold(span.luce, 0, 3 * kPlanCoordinateLimitMm / 10, [&] { return Field(name, kFieldSpanLength); });
    double c = 1, s = 0;
    if (span.i >= 1 && span.i <= lines_ && span.j >= 1 && span.j <= lines_) {
      const ColumnLineRecord &a = ColumnLineTable[span.i - 1], &b = ColumnLineTable[span.j - 1];
      const double dx = static_cast<double>(b.xf) - a.xf, dy = static_cast<double>(b.yf) - a.yf;
      const double l = std::hypot(dx, dy);
      if (l > 0) c = dx / l, s = dy / l;
    }
    const double c0 = span.dirCos[0], s0 = span.dirCos[1];
    if (!SoundDirection(c0, s0)) {
      span.dirCos[0] = c;
      span.dirCos[1] = s;
      hold.Name(Field(name, kFieldDirection), Shown(c0, s0), Shown(c, s));
      ++hold.held;
    }
  }
  static const char* const kAxes[2] = {"X", "Y"};
  for (int l = 0; l < Levels(); ++l) {
    for (int k = 0; k < Spans(); ++k) {
      SpanRecord& beam = LevelSpanTable.At(l, k);
      const std::string name = FormatResStringII(kMsgBeam, k + 1, l);
      const double c = beam.axisCos[0], s = beam.axisCos[1];
      if (!SoundDirection(c, s)) {
        beam.axisCos[0] = SpanDefinitionTable[k].dirCos[0];
        beam.axisCos[1] = SpanDefinitionTable[k].dirCos[1];
        hold.Name(Field(name, kFieldAxis), Shown(c, s), Shown(beam.axisCos[0], beam.axisCos[1]));
        ++hold.held;
      }
      const double slope = beam.slopeCos;
      if (!std::isfinite(slope) || slope < -1 || slope > 1) {
        beam.slopeCos = 1;
        hold.Name(Field(name, kFieldSlope), Shown(slope), "1");
        ++hold.held;
      }
    }
    // The outlines of the beams and the slab fields, which the plan draws
    // as stored: a damaged file's corner at the integer limit would overflow
    // the plan's sums.
    auto outline = [&hold](TPoint* points, int n, const std::string& name, int field) {
      for (int k = 0; k < n; ++k)
        for (int axis = 0; axis < 2; ++axis)
          hold(
              axis == 0 ? points[k].x : points[k].y, -kOutlineLimitMm, kOutlineLimitMm,
              [&] { return name + ", " + FormatResStringIS(field, k + 1, kAxes[axis]); }, 10);
    };
    for (int k = 0; k < Spans(); ++k) {
      SpanRecord& beam = LevelSpanTable.At(l, k);
      const std::string name = FormatResStringII(kMsgBeam, k + 1, l);
      outline(beam.webOutline, 4, name, kFieldWebOutline);
      outline(beam.jointOutline, 4, name, kFieldJointOutline);
      outline(beam.flangeOutline, 4, name, kFieldFlangeOutline);
    }
    for (int z = 0; z < Zones(); ++z)
      outline(LevelSlabFieldTable.At(l, z).outline, kMaxSlabZoneVertices, FormatResStringII(kMsgSlabField, z + 1, l),
              kFieldOutline);
    for (int m = 0; m < lines_; ++m) {
      ColumnRecord& column = LevelColumnTable.At(l, m);
      const ColumnLineRecord& line = ColumnLineTable[m];
      const auto label = [&](int axis) {
        return FormatResStringII(kMsgColumn, m + 1, l) + ", " +
               FormatC(LoadResString(kFieldCentre).c_str(), kAxes[axis]);
      };
      hold(
          column.xc, line.xf - kPlanCoordinateLimitMm, line.xf + kPlanCoordinateLimitMm, [&] { return label(0); }, 10);
      hold(
          column.yc, line.yf - kPlanCoordinateLimitMm, line.yf + kPlanCoordinateLimitMm, [&] { return label(1); }, 10);
    }
  }
  auto sections = [&hold](RecordTable<SectionTypeRecord>& table, int count, int32_t limit, int kind) {
    static const char* const kSizes[6] = {"b [cm]", "h [cm]", "b1 [cm]", "h1 [cm]", "b2 [cm]", "h2 [cm]"};
    for (int k = 0; k < Bounded(count, table.Capacity()); ++k) {
      SectionTypeRecord& t = table[k];
      const std::string name = Named(FormatResStringI(kind, k + 1), NameOf(t.nome));
      bool changed = false;
      int32_t* const sizes[6] = {&t.b, &t.h, &t.b1, &t.h1, &t.b2, &t.h2};
      for (int f = 0; f < 6; ++f)
        changed |= hold(
            *sizes[f], 0, limit, [&] { return name + ", " + kSizes[f]; }, 10);
      if (changed && !ComputeSectionProperties(t)) t.EA = t.GA0 = t.GA1 = t.EJ0 = t.EJ1 = t.GJP = t.centroid = 0;
    }
  };
  sections(BeamSectionTable, d.nzt, kBeamSectionSizeLimitMm, kMsgBeamSection);
  sections(ColumnSectionTable, d.nzp, kColumnSectionSizeLimitMm, kMsgColumnSection);
  for (int k = 0; k < Bounded(d.nf, SlabTypeTable.Capacity()); ++k) {
    SlabTypeRecord& t = SlabTypeTable[k];
    const std::string name = Named(FormatResStringI(kMsgSlabType, k + 1), NameOf(t.nome));
    const auto label = [&name](const char* field) { return [&name, field] { return name + ", " + field; }; };
    hold(t.tipo, 0, kSlabKindCount - 1, label("tipo"));
    hold(t.rt, 0, 100, label("frt [%]"));
    hold(t.bp, 0, kSlabTypeWidthLimitMm, label("bp [mm]"));
    hold(t.hp, 0, kSlabTypeSizeLimitMm, label("hp [mm]"));
    hold(t.lp, 0, kSlabTypeWidthLimitMm, label("lp [mm]"));
    hold(t.bt, 0, kSlabTypeWidthLimitMm, label("bt [mm]"));
    hold(t.hm, 0, 2 * kSlabTypeSizeLimitMm, label("hm [mm]"));
    hold(t.pp, 0, 32000, label("pp [kg]"), 100);
  }
  for (int k = 0; k < Bounded(d.ntpln, FootingTypeTable.Capacity()); ++k) {
    FootingTypeRecord& t = FootingTypeTable[k];
    const std::string name = Named(FormatResStringI(kMsgFootingType, k + 1), NameOf(t.nome));
    const auto label = [&name](const char* field) { return [&name, field] { return name + ", " + field; }; };
    const bool changed = hold(t.b1, kFootingSizeMinMm, kFootingSizeMaxMm, label("b1 [cm]"), 10) |
                         hold(t.b2, kFootingSizeMinMm, kFootingSizeMaxMm, label("b2 [cm]"), 10) |
                         hold(t.ht, 0, kFootingHeightMaxMm, label("ht [cm]"), 10);
    if (changed) ComputeFootingTypeProperties(t);
  }
  return hold.held;
}

}  // namespace record_holds

int HoldStoredFrameRanges(std::vector<std::string>* lines) { return record_holds::HoldFrames(lines); }

int HoldStoredRecordRanges(std::vector<std::string>* lines) { return record_holds::HoldRecords(lines); }
