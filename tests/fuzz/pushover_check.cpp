#include "tests/fuzz/pushover_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "drawing/charts/pushover_chart.h"
#include "drawing/core/drawing_types.h"
#include "drawing/sheet/composition.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/settings.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_export.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/page_printer.h"
#include "report/engine/relazione.h"
#include "report/engine/report_boxes.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/opened_whole.h"
#include "tests/support/test_folder.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/sheet_pages.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string text;
  if (!in) return text;
  text.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0);
  in.read(&text[0], static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
  return text;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Whether a word that ends before `end` stands alone on its right: a blank,
// a line's end, an RTF control word or the end of the text follows.
bool WordEnds(const std::string& text, size_t end) {
  if (end >= text.size()) return true;
  const char c = text[end];
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\\';
}

// The first word of `text` that printf or the report made of a value that
// is no number ("nan", "-nan", "NAN", "INF", "-inf"...; the report's own
// lower-case "inf" of the faces left), or, in the report (`exponents`), a
// number in the exponent form (a DXF file writes its own, as its header's
// extents of 1E+20); empty when there is none. A word of its own, between
// blanks, tabs or the RTF's control words (a damaged name may hold the
// letters anywhere). Scanned by hand: the texts are a report of hundreds of
// kilobytes per input.
std::string BadNumber(const std::string& text, bool exponents) {
  static const char* const kWords[] = {"nan", "NAN", "NaN", "INF", "Inf", "infinity", "INFINITY"};
  size_t first = std::string::npos, firstEnd = 0;
  for (const char* word : kWords) {
    const size_t length = std::strlen(word);
    for (size_t at = text.find(word); at != std::string::npos && at < first; at = text.find(word, at + 1)) {
      if (!WordEnds(text, at + length)) continue;
      const bool signed_ = at > 0 && (text[at - 1] == '-' || text[at - 1] == '+');
      const size_t start = signed_ ? at - 1 : at;
      // Unsigned, the word follows a blank; signed, the sign does.
      if (start > 0 && !Blank(text[start - 1])) continue;
      first = start;
      firstEnd = at + length;
      break;
    }
  }
  if (first != std::string::npos) return text.substr(first, firstEnd - first);
  if (!exponents) return std::string();
  // A digit, "E", a sign and two digits or more: 4.5E+200.
  for (size_t e = text.find('E', 1); e != std::string::npos; e = text.find('E', e + 1)) {
    const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    if (!digit(e - 1) || e + 1 >= text.size() || !(text[e + 1] == '-' || text[e + 1] == '+') || !digit(e + 2) ||
        !digit(e + 3))
      continue;
    size_t start = e - 1, end = e + 4;
    while (start > 0 && digit(start - 1)) --start;
    if (start >= 2 && (text[start - 1] == '.' || text[start - 1] == ',') && digit(start - 2)) {
      start -= 2;
      while (start > 0 && digit(start - 1)) --start;
    }
    while (digit(end)) ++end;
    return text.substr(start, end - start);
  }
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

// Opens `in` in the process; the property of what it kept.
std::string OpenAndCheck(const std::string& in, bool& opened) {
  CreateBuilding();
  opened = Building->Open(ProjectFileBinary, in);
  return opened ? KeptBeyond() : std::string();
}

// The report's chapters that print what this target mutates: the pushover
// results and checks (with the limit rotations of the elements), the forces
// of the plastic shakedown and the foundation loads of its slots, and the
// stored bars (their list and their steel areas), with the element tables
// these hang on. The chapters of the input data, of the elastic results
// and of the checks are the design target's, which writes the whole report.
const char* const kReportChapters[] = {"BoxAnaPsh", "BoxAzDis",  "BoxScaFnd", "BoxDistFe", "BoxAreaFe",
                                       "BoxIntroSom", "BoxElmTrv", "BoxElmPil", "BoxElmPln", "BoxElmPlt"};

// The report of the project just opened, as `report --options` writes it.
std::string ReportOfOpened(const std::string& folder) {
  const std::string rtf = folder + "/out.rtf";
  std::remove(rtf.c_str());
  cRelazione& r = Relazione;
  r.ClearOptions();
  for (const char* name : kReportChapters) *ReportOptionFlag(r.ReportOptions, name) = 1;
  ApplyReportBoxEnabling(r.ReportOptions, nullptr);
  r.LevelText = ParseLevelRanges(r.LevelRanges, "*", 0, Dimensions.nl - 1);
  ProgressStep(-r.CountReportTables());
  if (!r.WriteRtfReportFile(rtf, [&r] { r.WriteReport(); })) return std::string();
  const std::string bad = BadNumber(ReadAll(rtf), true);
  return bad.empty() ? std::string() : "the report prints \"" + bad + "\"";
}

// Opens `in`, checks what it kept and writes its report.
std::string Report(const std::string& in, const std::string& folder) {
  bool opened = false;
  std::string fault = OpenAndCheck(in, opened);
  if (fault.empty() && opened) fault = ReportOfOpened(folder);
  DestroyBuilding();
  return fault;
}

// The charts of the capacity curves on sheets, as `sheets --kinds pushover`
// composes them (the default page, the diagrams' scale of the composition
// settings): which run's chart is larger than the page at every scale;
// empty when every one fits.
std::string ChartsBeyondAPage() {
  SheetPageOptions page;
  std::unique_ptr<TPagePrinter> printer = MakeSheetPrinter(page, false);
  if (!printer) return std::string();
  Flux.printerOrientation = 0;
  CompositionSelection selection;
  selection.Resize();
  selection.TakeSettings(CompositionSettings);
  const SheetRunScope run;
  cDrawSheet sheet(*printer, 16, 0);
  const int runs = PushoverChartRunCount();
  for (int k = 1; k <= runs; ++k) {
    SheetItem item;
    InitSheetItem(item, DrawingPushover, 1, 0, 0, 0, 0, k, 0, 0, selection.scales[ScaleDiagrams], k == 1 ? 2 : 0);
    sheet.AddItem(item);
  }
  for (const SheetScaleChange& c : FitSheetItems(sheet))
    if (c.to == 0)
      return "the capacity curve of run " + std::to_string(c.element2) + " is larger than the page at every scale";
  return std::string();
}

// The first coordinate (group 10 or 20) of an entity of a DXF file beyond
// the extents its header gives ($EXTMIN, $EXTMAX: the chart's frame on the
// sheet), a hatch's elevation and seed points aside; empty when none.
std::string DxfBeyondItsExtents(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const auto trimmed = [](const std::string& t) {
    const size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a);
  };
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  bool haveLo = false, haveHi = false, entities = false, firstOfHatch = false, seeds = false;
  std::string type;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string code = trimmed(lines[i]), value = trimmed(lines[i + 1]);
    if (!entities) {
      if (code == "9" && (value == "$EXTMIN" || value == "$EXTMAX")) {
        double* corner = value == "$EXTMIN" ? lo : hi;
        (value == "$EXTMIN" ? haveLo : haveHi) = true;
        for (size_t j = i + 2; j + 1 < lines.size() && j <= i + 6; j += 2) {
          const std::string c = trimmed(lines[j]);
          if (c == "10") corner[0] = std::atof(lines[j + 1].c_str());
          if (c == "20") corner[1] = std::atof(lines[j + 1].c_str());
        }
      }
      if (code == "2" && value == "ENTITIES") entities = true;
      continue;
    }
    if (code == "0") {
      if (value == "ENDSEC") break;
      type = value;
      firstOfHatch = type == "HATCH";
      seeds = false;
      continue;
    }
    // A hatch's seed points follow their count (98).
    if (type == "HATCH" && code == "98") seeds = true;
    if (code != "10" && code != "20") continue;
    if (firstOfHatch) {
      if (code == "20") firstOfHatch = false;
      continue;
    }
    if (seeds) continue;
    if (!haveLo || !haveHi) return "the drawing's header has no extents";
    const int axis = code == "10" ? 0 : 1;
    const double v = std::atof(value.c_str());
    // A unit either way for the rounding of the placement.
    if (!(v >= lo[axis] - 1 && v <= hi[axis] + 1))
      return type + " at " + (axis == 0 ? "x " : "y ") + value + " beyond the extents " + std::to_string(lo[axis]) +
             " .. " + std::to_string(hi[axis]);
  }
  return std::string();
}

// The capacity curve chart of every run (the first four), each in a DXF
// file of its own: no value that is no number, no entity beyond the chart's
// frame; and the charts on sheets, none larger than the page.
std::string ChartsOfTheRuns(const std::string& in, const std::string& dxf) {
  const int runs = std::max(1, std::min(PushoverChartRunCount(), 4));
  for (int k = 1; k <= runs; ++k) {
    std::remove(dxf.c_str());
    DrawOpenProject({in, dxf, "--kind", "pushover", "--element", std::to_string(k)});
    const std::string text = ReadAll(dxf);
    std::remove(dxf.c_str());
    const std::string bad = BadNumber(text, false);
    if (!bad.empty()) return "the chart of run " + std::to_string(k) + " holds \"" + bad + "\"";
    const std::string beyond = DxfBeyondItsExtents(text);
    if (!text.empty() && !beyond.empty()) return "the chart of run " + std::to_string(k) + ": " + beyond;
  }
  return ChartsBeyondAPage();
}

// The pushover and the shakedown made again on the input, as the batch
// commands make them: what each saves opens whole (no value held, no result
// dropped, every reading check passed), with the results it said were done.
std::string PushAndShakeAgain(const std::string& in, const std::string& folder) {
  const std::string out = folder + "/out.pel";
  for (const char* command : {"pushover", "shakedown"}) {
    std::remove(out.c_str());
    const int rc = RunBatchCommand(command, {in, out});
    DestroyBuilding();
    std::ifstream saved(out, std::ios::binary);
    if (!saved) continue;
    saved.close();
    std::string fault = HeldOrDroppedOnOpening(out);
    if (fault.empty()) fault = KeptBeyond();
    const bool pushover = command[0] == 'p';
    if (fault.empty() && pushover && (rc == 0 || rc == 3) && !ProjectStateFlags.flag[FlagPushover])
      fault = "the pushover said done and its file opens without its runs";
    if (fault.empty() && !pushover && rc == 0 &&
        !(ProjectStateFlags.flag[FlagShakedownUL] && ProjectStateFlags.flag[FlagShakedownSV]))
      fault = "the shakedown said done and its file opens without a slot";
    DestroyBuilding();
    std::remove(out.c_str());
    if (!fault.empty()) return std::string(command) + ": " + fault;
  }
  return std::string();
}

std::string RunPath(int path, const std::string& in, const std::string& folder) {
  const std::string dxf = folder + "/out.dxf";
  switch (path) {
    case 4:
      return PushAndShakeAgain(in, folder);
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
    default: {
      // The capacity curve chart of the first run (2), or the curves export
      // and the response spectra chart (3), of the project opened once.
      bool opened = false;
      std::string fault = OpenAndCheck(in, opened);
      if (fault.empty() && opened && path == 3 && ProjectStateFlags.flag[FlagPushover]) {
        const std::string text = PushoverCurvesText(PushoverUnitAcceleration) + PushoverCurvesText(PushoverUnitBaseShear);
        const std::string bad = BadNumber(text, false);
        if (!bad.empty()) fault = "the curves export prints \"" + bad + "\"";
      }
      if (fault.empty() && opened) {
        if (path == 2)
          fault = ChartsOfTheRuns(in, dxf);
        else
          DrawOpenProject({in, dxf, "--kind", "spectra"});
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
