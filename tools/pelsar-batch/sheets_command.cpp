// pelsar-batch sheets: the drawings of a project composed on sheets as the
// composition dialog and its "tutte" compose them, one DXF file per sheet
// (and one PNG page each); pelsar-batch drawing: one drawing on one page as
// the single-drawing preview puts it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "drawing/charts/pushover_chart.h"
#include "drawing/core/drawing.h"
#include "drawing/sheet/composition.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/dimensions.h"
#include "model/records/settings.h"
#include "platform/page_printer.h"
#include "platform/text.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/sheet_pages.h"

namespace {

// Reads a whole number within lo..hi. On failure value keeps what it held, so a caller's "not
// given" default survives; trailing characters, as in "12a", are refused, and so is an overflow,
// which strtol turns into an extreme long.
bool ReadWhole(const std::string& text, int lo, int hi, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}

// Flags from a list of numbers and "a .. b" ranges (numbers from `first`);
// an omitted list selects everything.
void SelectFrom(const std::string* text, std::vector<uint8_t>& flags, int first) {
  // The size of flags sets the range of valid numbers, so the vector must be sized before the
  // call. Entry i stands for number i + first: with first 1, number 3 is flags[2]. Only a null
  // text selects everything; an empty one still goes through the parser.
  const int n = static_cast<int>(flags.size());
  if (!text) {
    std::fill(flags.begin(), flags.end(), 1);
    return;
  }
  LevelRangeList list{};
  ParseLevelRanges(list, *text, first, first + n - 1);
  for (int i = 0; i < n; ++i) flags[static_cast<size_t>(i)] = InLevelRanges(list, i + first) ? 1 : 0;
}

// The composition's kinds, "spectra" (the response spectra chart on a sheet
// of its own after them) and "pushover" (the capacity curve of every
// pushover run after the composed drawings).
bool TakeKinds(const std::string& text, bool* switches, bool& spectra, bool& pushover) {
  // Switches are only ever turned on, so naming a kind twice does no harm. On false some of them
  // may already be set, and the caller must drop them all.
  static const struct {
    const char* name;
    CompositionSwitch which;
  } kKinds[] = {{"plans", ComposePlans},           {"beams", ComposeBeams},
                {"columns", ComposeColumns},       {"stacks", ComposeStacks},
                {"footings", ComposeFootings},     {"rafts", ComposeRafts},
                {"beam-actions", ComposeBeamActions},
                {"beam-sle", ComposeBeamSle},       {"beam-slu", ComposeBeamSlu},
                {"column-actions", ComposeColumnActions}, {"column-sle", ComposeColumnSle},
                {"column-slu", ComposeColumnSlu}};
  size_t start = 0;
  bool any = false;
  // The test is <= so that the empty word after a trailing comma is seen too: for "plans," the
  // second round starts at 6, the length of the text, finds an empty word and refuses the list.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string word = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    bool known = false;
    if (word == "spectra") known = any = spectra = true;
    if (word == "pushover") known = any = pushover = true;
    for (const auto& k : kKinds)
      if (word == k.name) known = any = switches[k.which] = true;
    if (!known) return false;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return any;
}

// One item per pushover run, the first on a new sheet; a project without
// runs is told on standard error.
void AddPushoverRuns(cDrawSheet& sheet, int32_t scale) {
  // Runs count from 1, and the run number goes in the item's element place, the same place the
  // drawing command fills from --element.
  const int runs = PushoverChartRunCount();
  if (runs == 0) std::fprintf(stderr, "pelsar-batch: the project holds no pushover runs\n");
  for (int k = 1; k <= runs; ++k) {
    SheetItem item;
    InitSheetItem(item, DrawingPushover, 1, 0, 0, 0, 0, k, 0, 0, scale, k == 1 ? 2 : 0);
    sheet.AddItem(item);
  }
}

void PrintItem(int index, const SheetItem& item) {
  std::printf("item %d kind %d page %d row %d x %d y %d width %d height %d scale %d break %d\n", index, item.kind,
              item.page, item.row, item.x, item.y, item.width, item.height, item.scale, item.breakCode);
}

// The items drawn at a smaller scale than asked for, to fit the page, and
// those that fit it at no scale of the list and were left out.
void PrintScaleChanges(const std::vector<SheetScaleChange>& changes) {
  for (const SheetScaleChange& c : changes) {
    // A new scale of 0 marks an item that was left out, so it is described by its kind, level and
    // element instead of an index.
    if (c.to != 0)
      std::printf("rescaled item %d kind %d from %d to %d\n", c.index, c.kind, c.from, c.to);
    else
      std::printf("left out kind %d level %d element %d scale %d: larger than the page at every scale\n", c.kind,
                  c.element1, c.element2, c.from);
  }
}

// Checks the whole command line before the project is opened, then composes, fits and lays out the
// sheet, prints the result and writes the DXF files, then the PNG files if asked for. Returns 2
// for bad arguments, an unreadable project or no painting printer, and 1 when there is nothing to
// draw or a file cannot be written.
int RunSheets(const std::vector<std::string>& args) {
  const char* usage =
      "pelsar-batch: sheets takes IN OUTBASE [--levels RANGES] [--frames LIST] [--columns LIST] [--zones LIST] "
      "--kinds KINDS [--scale-plans N] [--scale-diagrams N] [--title-block T] [--png] [--dpi D] [--paper A4|A3] "
      "[--landscape]\n";
  if (args.size() < 2) {
    std::fputs(usage, stderr);
    return 2;
  }
  // Null means that the option was not given, which SelectFrom takes as everything. The pointers
  // go into args, which outlives them.
  const std::string *levels = nullptr, *frames = nullptr, *columns = nullptr, *zones = nullptr;
  bool switches[kCompositionSwitches] = {};
  bool haveKinds = false, bad = false, spectra = false, pushover = false;
  // The start values lie outside what ReadWhole accepts for each option, so they mean "not given":
  // scales begin at 1, but 0 is a valid title block and needs -1.
  int scalePlans = 0, scaleDiagrams = 0, titleBlock = -1;
  SheetPageOptions page;
  for (size_t i = 2; i < args.size() && !bad; ++i) {
    const std::string& a = args[i];
    // Options without a value, --landscape and --png, have to be taken before the test below that
    // a value follows; otherwise they would fail as the last argument.
    if (TakePageOption(args.data(), args.size(), i, page, bad)) continue;
    if (a == "--png") {
      page.png = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      bad = true;
      break;
    }
    const std::string& v = args[++i];
    // In the chain below a second --kinds is refused: haveKinds is read before TakeKinds can set
    // it again.
    if (a == "--levels") levels = &v;
    else if (a == "--frames") frames = &v;
    else if (a == "--columns") columns = &v;
    else if (a == "--zones") zones = &v;
    else if (a == "--kinds") bad = haveKinds || !(haveKinds = TakeKinds(v, switches, spectra, pushover));
    else if (a == "--scale-plans") bad = !ReadWhole(v, 1, 100000, scalePlans);
    else if (a == "--scale-diagrams") bad = !ReadWhole(v, 1, 100000, scaleDiagrams);
    else if (a == "--title-block") bad = !ReadWhole(v, 0, 8, titleBlock);
    else bad = true;
  }
  if (bad || !haveKinds) {
    std::fputs(usage, stderr);
    return 2;
  }
  if (!OpenProject(args[0])) return 2;

  // The order matters: Resize comes before SelectFrom, which reads the sizes of the vectors, and
  // the stored settings come before the values of the command line that replace them.
  CompositionSelection selection;
  selection.Resize();
  selection.TakeSettings(CompositionSettings);
  std::copy(switches, switches + kCompositionSwitches, selection.switches);
  if (scalePlans) selection.scales[ScalePlans] = scalePlans;
  if (scaleDiagrams) selection.scales[ScaleDiagrams] = scaleDiagrams;
  // Levels are numbered from 0, while frames, column lines and zones are numbered from 1.
  SelectFrom(levels, selection.levels, 0);
  SelectFrom(frames, selection.frames, 1);
  SelectFrom(columns, selection.columnLines, 1);
  SelectFrom(zones, selection.zones, 1);
  if (titleBlock >= 0) DrawingPageSettings.titlePosition = static_cast<int16_t>(titleBlock);

  Flux.printerOrientation = page.landscape ? 1 : 0;
  std::unique_ptr<TPagePrinter> printer = MakeSheetPrinter(page, page.png);
  // Null is possible only with --png, in a build without the Qt canvas; DXF files alone need just
  // the measuring printer.
  if (!printer) {
    std::fprintf(stderr, "pelsar-batch: this build writes no page images\n");
    return 2;
  }
  // One run for the composition, the fit, the files and the pages: the
  // envelopes and the beam lines' checks are made once for all of them.
  const SheetRunScope run;
  cDrawSheet sheet(*printer, 16, 0);
  ComposeSheet(sheet, selection);
  if (spectra) {
    SheetItem item;
    // The scale comes from the stored preview setting of this kind, so --scale-plans does not
    // change it. The pushover runs below do follow --scale-diagrams.
    InitSheetItem(item, DrawingSpectra, 1, 0, 0, 0, 0, 0, 0, 0,
                  CompositionScaleDenominator(ScalePlans, CompositionSettings.previewScaleIndex[DrawingSpectra]), 2);
    sheet.AddItem(item);
  }
  if (pushover) AddPushoverRuns(sheet, selection.scales[ScaleDiagrams]);
  // Fitting comes after the last AddItem, so that the spectra and pushover items are fitted too,
  // and before LayOut, which has to place the items at their final scales.
  const std::vector<SheetScaleChange> changes = FitSheetItems(sheet);
  ApplySheetMargins(sheet, *printer);
  sheet.LayOut();
  // Tested after the fit because the fit can leave out every item. The changes are printed first,
  // so that the user sees why nothing remains.
  if (sheet.itemCount == 0) {
    PrintScaleChanges(changes);
    std::fprintf(stderr, "pelsar-batch: nothing to draw: check the selection of the drawings\n");
    return 1;
  }
  std::printf("pages %d\n", sheet.pageCount);
  for (int i = 0; i < sheet.itemCount; ++i) PrintItem(i, sheet.Item(i));
  PrintScaleChanges(changes);

  std::string folder, base;
  // Only folder is used from this call, as base is replaced below. The cut there relies on folder
  // being the unchanged beginning of args[1].
  SplitSheetPath(args[1], folder, base);
  // OUTBASE is a base name, not a file name: its last dot is kept.
  base = args[1].substr(folder.size());
  const SheetDxfResult result = WriteSheetDxfFiles(sheet, folder, base);
  for (size_t p = 0; p < result.files.size(); ++p)
    std::printf("page %zu file %s entities %d\n", p, result.files[p].path.c_str(), result.files[p].entities);
  // Tested only after the listing above, so the files held in the result are reported even when
  // writing failed.
  if (!result.ok) {
    PrintCannotWrite(result.failedPath.empty() ? args[1] : result.failedPath);
    return 1;
  }
  if (page.png) {
    // The pages must be painted on the printer before WritePagePngs can save them. A failure from
    // here on leaves the DXF files in place.
    DrawSheetPages(sheet, *printer, true);
    const int failed = WritePagePngs(*printer, sheet.pageCount, args[1]);
    // The number returned is already the one in the file name: 2 means OUTBASE2.png, the third
    // page.
    if (failed >= 0) {
      PrintCannotWrite(args[1] + std::to_string(failed) + ".png");
      return 1;
    }
  }
  return 0;
}

// The result -1 stands for an unknown name; the caller relies on it being the only negative one.
int DrawingKindOf(const std::string& name) {
  static const struct {
    const char* name;
    int kind;
  } kKinds[] = {{"plan", DrawingPlan},          {"frame", DrawingFrame},
                {"pushover", DrawingPushover},  {"spectra", DrawingSpectra},
                {"beam-diagram", DrawingBeamDiagrams}, {"column-diagram", DrawingColumnDiagrams}};
  for (const auto& k : kKinds)
    if (name == k.name) return k.kind;
  return -1;
}

// Only the end of text is lowered, so tail must be given in lower case: "A.PNG" matches ".png".
// The folding covers A to Z alone and does not depend on the locale.
bool EndsWith(const std::string& text, const char* tail) {
  const std::string t(tail);
  if (text.size() < t.size()) return false;
  std::string end = text.substr(text.size() - t.size());
  for (char& c : end)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return end == t;
}

// The drawing command, with IN opened (`open`) or the building already open.
int Drawing(const std::vector<std::string>& args, bool open) {
  // Both callers pass the same argument layout. When the building is already open args[0] is not
  // read, but it must still be there, since OUT is args[1] and the options start at args[2].
  const char* usage =
      "pelsar-batch: drawing takes IN OUT.dxf|OUT.png --kind plan|frame|pushover|spectra|beam-diagram|"
      "column-diagram [--level L] [--element E] [--mode action|envelope] [--index K] [--scale N] "
      "[--placement 5..9] [--dpi D] [--paper A4|A3] [--landscape]\n";
  if (args.size() < 2) {
    std::fputs(usage, stderr);
    return 2;
  }
  // Values left at their start are filled in later: a level of -1 becomes the current level, and a
  // scale of 0 the stored preview scale. A kind still at -1 is an error.
  int kind = -1, level = -1, element = 0, mode = 0, index = 0, scale = 0, placement = PlacementCentre;
  bool bad = false;
  SheetPageOptions page;
  // The ending of OUT alone chooses the format; unlike in sheets, --png is no option here.
  page.png = EndsWith(args[1], ".png");
  if (!page.png && !EndsWith(args[1], ".dxf")) bad = true;
  for (size_t i = 2; i < args.size() && !bad; ++i) {
    const std::string& a = args[i];
    if (TakePageOption(args.data(), args.size(), i, page, bad)) continue;
    if (i + 1 >= args.size()) {
      bad = true;
      break;
    }
    const std::string& v = args[++i];
    if (a == "--kind") bad = (kind = DrawingKindOf(v)) < 0;
    else if (a == "--level") bad = !ReadWhole(v, 0, 10000, level);
    else if (a == "--element") bad = !ReadWhole(v, 0, 100000, element);
    else if (a == "--mode") {
      bad = !(v == "action" || v == "envelope");
      mode = v == "envelope" ? 1 : 0;
    }
    else if (a == "--index") bad = !ReadWhole(v, 0, 10000, index);
    else if (a == "--scale") bad = !ReadWhole(v, 1, 100000, scale);
    else if (a == "--placement") bad = !ReadWhole(v, 5, 9, placement);
    else bad = true;
  }
  if (bad || kind < 0) {
    std::fputs(usage, stderr);
    return 2;
  }
  if (open && !OpenProject(args[0])) return 2;
  // The frames are made by the data check: a project read without its model
  // (a text project file) has their count but not the frames; check it here.
  if (kind == DrawingFrame && !ProjectStateFlags.flag[FlagModel]) {
    // The flag takes the result of the check, so a second drawing of the same open project does
    // not repeat a check that succeeded.
    InvalidateModel();
    ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
    if (!ProjectStateFlags.flag[FlagModel]) {
      PrintPhaseMessages(PhaseModel);
      return 1;
    }
  }
  // The default is replaced before the range test, so the current level is tested as well. With nl
  // 5 the levels are 0 to 4.
  if (level < 0) level = Flux.level;
  if (level >= Dimensions.nl) {
    std::fprintf(stderr, "pelsar-batch: there is no level %d\n", level);
    return 2;
  }
  if (!scale) {
    const bool diagram = kind == DrawingBeamDiagrams || kind == DrawingColumnDiagrams;
    // Diagrams and other drawings have separate scale lists; the stored index is kept for each
    // kind and must be read against the list of its own group.
    scale = CompositionScaleDenominator(diagram ? ScaleDiagrams : ScalePlans, CompositionSettings.previewScaleIndex[kind]);
  }

  Flux.printerOrientation = page.landscape ? 1 : 0;
  std::unique_ptr<TPagePrinter> printer = MakeSheetPrinter(page, page.png);
  if (!printer) {
    std::fprintf(stderr, "pelsar-batch: this build writes no page images\n");
    return 2;
  }
  cDrawSheet sheet(*printer, 16, 1);
  SheetItem item;
  InitSheetItem(item, kind, 1, 0, 0, 0, level, element, mode, index, scale, 2);
  ApplySheetMargins(sheet, *printer);
  // The hub's level and printer orientation are not put back on return, so a caller of
  // DrawOpenProject finds them as this drawing set them.
  Flux.level = level;
  // In a project without runs, --element 1 is refused here, while the default 0 passes and gets
  // the note below with a chart of axes only.
  if (kind == DrawingPushover && element > PushoverChartRunCount()) {
    std::fprintf(stderr, "pelsar-batch: there is no pushover run %d (the project holds %d)\n", element,
                 PushoverChartRunCount());
    return 2;
  }
  if (kind == DrawingPushover && PushoverChartRunCount() == 0)
    std::fprintf(stderr,
                 "pelsar-batch: the project holds no pushover runs: the chart has its axes only\n");
  if (!sheet.AddItem(item)) {
    // Without --element a frame has element 0 and ends here, as frames count from 1. The extra
    // message gives the number of frames, with a negative count shown as 0.
    if (kind == DrawingFrame && (element < 1 || element > Dimensions.nt))
      std::fprintf(stderr, "%s\n", Cp1252ToUtf8(FormatResStringII(29741, element, std::max<int>(Dimensions.nt, 0))).c_str());
    std::fprintf(stderr, "pelsar-batch: this drawing cannot be made\n");
    return 1;
  }
  // PlaceSingleItem needs the layout done first, as it then moves the item to the placement asked
  // for. There is no fitting step here, so the scale stays as chosen.
  sheet.LayOut();
  PlaceSingleItem(sheet, sheet.Item(0), placement);
  const SheetItem& placed = sheet.Item(0);
  std::printf("item kind %d x %d y %d width %d height %d\n", placed.kind, placed.x, placed.y, placed.width,
              placed.height);
  if (page.png) {
    DrawSheetPages(sheet, *printer, false);
    if (!WritePagePng(*printer, 1, args[1])) {
      PrintCannotWrite(args[1]);
      return 1;
    }
    return 0;
  }
  // The one page is number 0 here but number 1 for WritePagePng above.
  const SheetDxfResult result = WritePageDxfFile(sheet, 0, args[1], false, false);
  if (!result.ok) {
    PrintCannotWrite(args[1]);
    return 1;
  }
  return 0;
}

int RunDrawing(const std::vector<std::string>& args) { return Drawing(args, true); }

}  // namespace

// Outside the unnamed namespace, so that other commands can draw from a building they already hold
// in memory, without reading it from a file again.
int DrawOpenProject(const std::vector<std::string>& args) { return Drawing(args, false); }

// This help text is separate from the usage text in RunSheets; a change of options has to be made
// in both.
static BatchCommand sheetsCommand(
    "sheets",
    "sheets IN OUTBASE [--levels R] [--frames L] [--columns L] [--zones L] --kinds K,.. [--scale-plans N] "
    "[--scale-diagrams N] [--title-block T] [--png] [--dpi D] [--paper A4|A3] [--landscape]  drawing sheets as DXF "
    "(and PNG) files, one per sheet",
    RunSheets);
// As with sheets, the options are listed here and again in the usage text of Drawing.
static BatchCommand drawingCommand(
    "drawing",
    "drawing IN OUT.dxf|OUT.png --kind K [--level L] [--element E] [--mode action|envelope] [--index K] "
    "[--scale N] [--placement 5..9] [--dpi D] [--paper A4|A3] [--landscape]  one drawing on one page",
    RunDrawing);
