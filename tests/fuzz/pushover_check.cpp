#include "tests/fuzz/pushover_check.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_export.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/test_folder.h"
#include "tools/pelsar-batch/commands.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first word of `text` that printf or the report made of a value that
// is no number ("nan", "-nan", "NAN", "INF", "-inf"...; the report's own
// lower-case "inf" of the faces left), or, in the report (`exponents`), a
// number in the exponent form (a DXF file writes its own, as its header's
// extents of 1E+20); empty when there is none.
std::string BadNumber(const std::string& text, bool exponents) {
  // A word of its own, between blanks, tabs or the RTF's control words (a
  // damaged name may hold the letters anywhere).
  static const std::regex nonNumber(R"((^|[ \t])([-+]?(nan|NAN|NaN|INF|Inf|infinity|INFINITY))(?=[ \t\r\n\\]|$))");
  static const std::regex exponent(R"([0-9]([.,][0-9]+)?E[-+][0-9]{2,})");
  std::smatch m;
  if (std::regex_search(text, m, nonNumber)) return m[2].str();
  if (exponents && std::regex_search(text, m, exponent)) return m[0].str();
  return std::string();
}

// What the reading of the current project kept beyond what the analyses
// write; empty when nothing.
std::string KeptBeyond() {
  if (ProjectStateFlags.flag[FlagPushover]) {
    const std::vector<cNolinRiks>& records = PushoverResults();
    for (size_t k = 0; k < records.size(); ++k)
      if (PushoverRecordFaults(records[k], static_cast<int>(k)) != 0)
        return "pushover record " + std::to_string(k + 1) + " kept with values beyond its fields";
  }
  // The check of the reading, once more, finds nothing to drop.
  if (DropDamagedShakedownResults() != 0) return "shakedown results kept with values beyond their fields";
  return std::string();
}

std::string Report(const std::string& in, const std::string& folder) {
  const std::string rtf = folder + "/out.rtf";
  std::remove(rtf.c_str());
  RunBatchCommand("report", {in, rtf, "--preset", "all"});
  const std::string bad = BadNumber(ReadAll(rtf), true);
  return bad.empty() ? std::string() : "the report prints \"" + bad + "\"";
}

// Opens `in` in the process; the property of what it kept.
std::string OpenAndCheck(const std::string& in, bool& opened) {
  CreateBuilding();
  opened = Building->Open(ProjectFileBinary, in);
  return opened ? KeptBeyond() : std::string();
}

std::string RunPath(int path, const std::string& in, const std::string& folder) {
  const std::string dxf = folder + "/out.dxf";
  switch (path) {
    case 0:
      return Report(in, folder);
    case 1: {
      // The evaluation made again from the stored curves, saved, and the
      // report of what it saved.
      bool opened = false;
      std::string fault = OpenAndCheck(in, opened);
      const std::string out = folder + "/out.pel";
      bool saved = false;
      if (fault.empty() && opened && ProjectStateFlags.flag[FlagPushover] && !PushoverResults().empty() &&
          PushoverLimitStateWithoutSpectrum() < 0 && EvaluatePushoverResults()) {
        ProjectStateFlags.flag[FlagPushoverCurves] = 1;
        const std::vector<cNolinRiks>& records = PushoverResults();
        for (size_t k = 0; k < records.size() && fault.empty(); ++k)
          if (PushoverRecordFaults(records[k], static_cast<int>(k)) != 0)
            fault = "the evaluation of run " + std::to_string(k + 1) + " writes values beyond its fields";
        saved = fault.empty() && SaveProject(ProjectFileBinary, out);
      }
      DestroyBuilding();
      if (!fault.empty() || !saved) return fault;
      return Report(out, folder);
    }
    case 2:
      RunBatchCommand("drawing", {in, dxf, "--kind", "pushover", "--element", "1"});
      break;
    default: {
      RunBatchCommand("drawing", {in, dxf, "--kind", "spectra"});
      bool opened = false;
      const std::string fault = OpenAndCheck(in, opened);
      if (fault.empty() && opened && ProjectStateFlags.flag[FlagPushover]) {
        const std::string text = PushoverCurvesText(PushoverUnitAcceleration) + PushoverCurvesText(PushoverUnitBaseShear);
        const std::string bad = BadNumber(text, false);
        if (!bad.empty()) {
          DestroyBuilding();
          return "the curves export prints \"" + bad + "\"";
        }
      }
      DestroyBuilding();
      if (!fault.empty()) return fault;
      break;
    }
  }
  const std::string bad = BadNumber(ReadAll(dxf), false);
  std::remove(dxf.c_str());
  return bad.empty() ? std::string() : "the drawing holds \"" + bad + "\"";
}

}  // namespace

int PushoverInputPath(const uint8_t* data, size_t size) {
  return static_cast<int>(FuzzInputHash(data, size) % kPushoverPaths);
}

std::string CheckPushoverInput(const uint8_t* data, size_t size, const std::string& folder, int path) {
  const std::string in = folder + "/in.pel";
  if (!WriteFileBytes(in, data, size)) return "the input cannot be written";
  for (int p = 0; p < kPushoverPaths; ++p) {
    if (path >= 0 && p != path) continue;
    const std::string fault = RunPath(p, in, folder);
    if (!fault.empty()) return fault + " (path " + std::to_string(p) + ")";
  }
  return std::string();
}

size_t MutateStoredValues(uint8_t* data, size_t size, unsigned seed) {
  if (size < 64) return 0;
  std::mt19937 random(seed);
  const size_t from = size / 4;
  const size_t at = from + random() % (size - from);
  uint8_t bytes[8];
  size_t n = 0;
  const auto put = [&](const void* v, size_t count) {
    std::memcpy(bytes, v, count);
    n = count;
  };
  switch (random() % 4) {
    case 0: {
      static const float kFloats[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(), 1e30f, -1e30f, 1e7f, 999999.0f,
                                      std::numeric_limits<float>::max(), 0.0f, -1.0f, 1e-30f};
      put(&kFloats[random() % (sizeof kFloats / sizeof kFloats[0])], 4);
      break;
    }
    case 1: {
      static const double kDoubles[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(), 4.5e200, -1e300, 1e30, 1e7,
                                        999999.0, 0.0, -1.0, 1e-300, 2147483648.0};
      put(&kDoubles[random() % (sizeof kDoubles / sizeof kDoubles[0])], 8);
      break;
    }
    case 2: {
      static const int16_t kShorts[] = {0, -1, 1, 32767, -32768, 1024, 1025, 999, 1000, 360};
      put(&kShorts[random() % (sizeof kShorts / sizeof kShorts[0])], 2);
      break;
    }
    default: {
      static const int32_t kInts[] = {0, -1, INT32_MAX, INT32_MIN, 99999001, -99999001, 1000000, 2147483646};
      put(&kInts[random() % (sizeof kInts / sizeof kInts[0])], 4);
      break;
    }
  }
  if (at + n > size) return size;
  std::memcpy(data + at, bytes, n);
  return size;
}
