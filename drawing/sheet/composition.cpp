#include "drawing/sheet/composition.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <exception>
#include <memory>
#include <set>
#include <thread>
#include <utility>

#include "design/base/combinations.h"
#include "design/base/member_workers.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "drawing/core/drawing.h"
#include "drawing/diagrams/beam_diagram.h"
#include "drawing/diagrams/diagram_scales.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/frame_ops.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/page_printer.h"
#include "platform/parallel.h"

const int32_t kSheetScaleDenominators[kPlanScaleEntries] = {500, 250, 200, 125, 100, 50, 25, 20, 10};
const int32_t kPicturePercentages[kPlanScaleEntries] = {25, 50, 75, 100, 125, 150, 200, 250, 500};

const CompositionSettingsRecord kDefaultCompositionSettings = {
    {false, false, false, false, false, false, false, false, false, false, false, false},
    {4, 2, 5, 3, 2, 2, 2},
    {4, 4, 7, 4, 4, 6, 4, 4, 4, 5, 4, 4},
    {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
CompositionSettingsRecord CompositionSettings = kDefaultCompositionSettings;

bool IsMemberScaleList(int list) { return list >= ScaleBeams && list <= ScaleStacks; }

int32_t CompositionScaleDenominator(int list, int index) {
  const int first = IsMemberScaleList(list) ? 2 : 0;
  const int entries = IsMemberScaleList(list) ? kMemberScaleEntries : kPlanScaleEntries;
  index = std::clamp(index, 0, entries - 1);
  return kSheetScaleDenominators[first + index];
}

int ColumnLineCount() { return ColumnLinesInUse(); }

namespace {

void ResizeFlags(std::vector<uint8_t>& flags, int count) { flags.resize(static_cast<size_t>(std::max(0, count)), 0); }

}  // namespace

void CompositionSelection::Resize() {
  ResizeFlags(levels, Dimensions.nl);
  ResizeFlags(frames, FrameCount());
  ResizeFlags(columnLines, ColumnLineCount());
  ResizeFlags(zones, Dimensions.ns);
}

void CompositionSelection::SetAll(bool on) {
  Resize();
  for (auto* flags : {&levels, &frames, &columnLines, &zones}) std::fill(flags->begin(), flags->end(), on ? 1 : 0);
}

void CompositionSelection::TakeSettings(const CompositionSettingsRecord& settings) {
  std::copy(settings.switches, settings.switches + kCompositionSwitches, switches);
  for (int i = 0; i < kCompositionScales; ++i) scales[i] = CompositionScaleDenominator(i, settings.scaleIndex[i]);
}

std::vector<int> EnvelopeDiagramLimitStates() {
  std::vector<int> states;
  if (ProjectParameters.designCode == DesignCodeAllowable96) {
    states.push_back(LimitStateAllowable);
    return states;
  }
  for (int k = 0; k < DiagramLimitStateSpan(); ++k)
    if (k != LimitStateCapacityDesign) states.push_back(k);
  return states;
}

namespace {

int Selected(const std::vector<uint8_t>& flags) {
  return static_cast<int>(std::count_if(flags.begin(), flags.end(), [](uint8_t f) { return f != 0; }));
}

bool On(const std::vector<uint8_t>& flags, int index) {
  return index >= 0 && static_cast<size_t>(index) < flags.size() && flags[static_cast<size_t>(index)] != 0;
}

// Appends items with their break codes: 2 for the first item of each kind,
// 1 for the first item of a later group (level or column line) of it.
class ItemAppender {
 public:
  explicit ItemAppender(cDrawSheet& sheet) : sheet_(sheet) {}
  void Add(int kind, int32_t scale, int level, int element, int a, int b, int group) {
    int breakCode = 0;
    if (kind != lastKind_) breakCode = 2;
    else if (group != lastGroup_) breakCode = 1;
    SheetItem item;
    InitSheetItem(item, kind, 1, 0, 0, 0, level, element, a, b, scale, breakCode);
    if (!sheet_.AddItem(item)) return;
    lastKind_ = kind;
    lastGroup_ = group;
  }

 private:
  cDrawSheet& sheet_;
  int lastKind_ = -1;
  int lastGroup_ = -1;
};

// The diagram items of one member: the load conditions, then the envelopes.
void AddDiagrams(ItemAppender& add, const CompositionSelection& s, int kind, int level, int element, int group,
                 bool actions, bool sle, bool slu) {
  const int32_t scale = s.scales[ScaleDiagrams];
  if (actions) {
    const int n = Dimensions.nlod;
    for (int k = 1; k <= n + 1; ++k) {
      const bool active = k <= n ? k - 1 < LoadConditionTable.Capacity() && (LoadConditionTable[k - 1].u & 0xFF) != 0
                                 : ProjectParameters.seismicZone != 0;
      if (!active) continue;
      ProgressStep(1);
      add.Add(kind, scale, level, element, 0, k, group);
    }
  }
  if (sle || slu) {
    for (int k : EnvelopeDiagramLimitStates()) {
      if (k >= LimitStateTable.Capacity()) continue;
      const int flags = LimitStateTable[k].checkFlags;
      if (!((flags & 6) != 0 && sle) && !((flags & 1) != 0 && slu)) continue;
      ProgressStep(1);
      add.Add(kind, scale, level, element, 1, k, group);
    }
  }
}

}  // namespace

int CountDrawings(const CompositionSelection& s) {
  const int L = Selected(s.levels), F = Selected(s.frames), C = Selected(s.columnLines), Z = Selected(s.zones);
  const bool* w = s.switches;
  const int frameSwitches = w[ComposeBeams] + w[ComposeBeamActions] + w[ComposeBeamSle] + w[ComposeBeamSlu];
  const int columnSwitches =
      w[ComposeColumns] + w[ComposeColumnActions] + w[ComposeColumnSle] + w[ComposeColumnSlu];
  return (w[ComposePlans] ? L : 0) + L * (F * frameSwitches + C * columnSwitches) +
         (w[ComposeFootings] ? ColumnLineCount() : 0) + (w[ComposeRafts] ? Z : 0) + (w[ComposeStacks] ? C : 0);
}

void ComposeSheet(cDrawSheet& sheet, const CompositionSelection& s) {
  const SheetRunScope run;
  ItemAppender add(sheet);
  const int levels = std::min<int>(Dimensions.nl, static_cast<int>(s.levels.size()));
  const int frames = std::min(FrameCount(), static_cast<int>(s.frames.size()));
  const int lines = std::min(ColumnLineCount(), static_cast<int>(s.columnLines.size()));
  const int zones = std::min<int>(Dimensions.ns, static_cast<int>(s.zones.size()));
  const int32_t level0 = Flux.level;
  DesignLayer& design = Design();

  if (s.switches[ComposePlans]) {
    for (int l = 0; l < levels; ++l) {
      if (!On(s.levels, l)) continue;
      Flux.level = l;
      add.Add(DrawingPlan, s.scales[ScalePlans], l, 0, 0, 0, 0);
      ProgressStep(1);
    }
    Flux.level = level0;
  }
  if (s.switches[ComposeBeams]) {
    for (int l = 0; l < levels; ++l)
      for (int f = 1; f <= frames; ++f) {
        if (!On(s.levels, l) || !On(s.frames, f - 1)) continue;
        ProgressStep(1);
        if (design.BuildBeamLine(l, f, true)) add.Add(DrawingBeamReinf, s.scales[ScaleBeams], l, f, 0, 0, l);
      }
  }
  if (s.switches[ComposeColumns]) {
    const bool byStacks = DrawingOptionsTable.row[DrawingColumnReinf][15] == 1;
    for (int outer = 0; outer < (byStacks ? lines : levels); ++outer)
      for (int inner = 0; inner < (byStacks ? levels : lines); ++inner) {
        const int line = byStacks ? outer : inner, l = byStacks ? inner : outer;
        if (!On(s.levels, l) || !On(s.columnLines, line)) continue;
        ProgressStep(1);
        if (design.BuildColumnStackAtLevel(l, line + 1))
          add.Add(DrawingColumnReinf, s.scales[ScaleColumns], l, line + 1, 0, 0, outer);
      }
  }
  if (s.switches[ComposeFootings]) {
    for (int line = 0; line < lines; ++line) {
      ProgressStep(1);
      if (On(s.columnLines, line) && design.BuildFooting(line + 1))
        add.Add(DrawingFootingReinf, s.scales[ScaleFootings], 0, line + 1, 0, 0, 0);
    }
  }
  if (s.switches[ComposeRafts]) {
    for (int z = 0; z < zones; ++z) {
      ProgressStep(1);
      if (On(s.zones, z) && design.BuildRaft(z + 1))
        add.Add(DrawingRaftReinf, s.scales[ScaleRafts], 0, z + 1, 0, 0, 0);
    }
  }
  if (s.switches[ComposeStacks]) {
    for (int line = 0; line < lines; ++line) {
      if (!design.BuildColumnStack(line + 1, true)) continue;
      ProgressStep(1);
      if (On(s.columnLines, line)) add.Add(DrawingStackReinf, s.scales[ScaleStacks], 0, line + 1, 0, 0, 0);
    }
  }
  const bool* w = s.switches;
  if (w[ComposeBeamActions] || w[ComposeBeamSle] || w[ComposeBeamSlu]) {
    for (int l = 0; l < levels; ++l)
      for (int f = 1; f <= frames; ++f) {
        if (!On(s.levels, l) || !On(s.frames, f - 1) || !design.BuildBeamLine(l, f, false)) continue;
        AddDiagrams(add, s, DrawingBeamDiagrams, l, f, l, w[ComposeBeamActions], w[ComposeBeamSle],
                    w[ComposeBeamSlu]);
      }
  }
  if (w[ComposeColumnActions] || w[ComposeColumnSle] || w[ComposeColumnSlu]) {
    for (int line = 0; line < lines; ++line) {
      if (!On(s.columnLines, line) || !design.BuildColumnStack(line + 1, false)) continue;
      AddDiagrams(add, s, DrawingColumnDiagrams, 0, line + 1, line, w[ComposeColumnActions], w[ComposeColumnSle],
                  w[ComposeColumnSlu]);
    }
  }
  Flux.level = level0;
}

namespace {

// The standard scales an item may take, from the one asked for to the
// smallest drawing: denominators growing, or for the 3D picture percentages
// falling. A scale asked for outside the list comes first.
std::vector<int32_t> ScalesFrom(const SheetItem& item) {
  const bool picture = item.kind == DrawingPicture3D;
  const int32_t asked = item.requestedScale > 0 ? item.requestedScale : item.scale;
  std::vector<int32_t> scales{asked};
  if (picture) {
    for (int i = kPlanScaleEntries - 1; i >= 0; --i)
      if (kPicturePercentages[i] < asked) scales.push_back(kPicturePercentages[i]);
  } else {
    for (int i = kPlanScaleEntries - 1; i >= 0; --i)
      if (kSheetScaleDenominators[i] > asked) scales.push_back(kSheetScaleDenominators[i]);
  }
  return scales;
}

// How large a drawing is at a scale: 1 / denominator, or the percentage.
double Magnification(const SheetItem& item, int32_t scale) {
  if (scale <= 0) return 0.0;
  return item.kind == DrawingPicture3D ? scale / 100.0 : 1.0 / scale;
}

// Makes the item's drawing at a scale; false when it cannot be made.
bool RemakeAt(cDrawSheet& sheet, SheetItem& item, int32_t scale) {
  const int32_t level = Flux.level;
  // A plan draws the current level.
  if (item.kind == DrawingPlan) Flux.level = item.element1;
  item.scale = scale;
  const bool made = CreateSheetItemDrawing(item, sheet.viewStyle, sheet.resolution);
  Flux.level = level;
  return made;
}

}  // namespace

std::vector<SheetScaleChange> FitSheetItems(cDrawSheet& sheet, bool keepUnfit) {
  const SheetRunScope run;
  std::vector<SheetScaleChange> changes;
  std::vector<int> dropped;
  for (int i = 0; i < sheet.itemCount; ++i) {
    SheetItem& item = sheet.Item(i);
    if (item.requestedScale <= 0) item.requestedScale = item.scale;
    const std::vector<int32_t> scales = ScalesFrom(item);
    if (item.scale == scales.front() && sheet.FitsEmptyPage(item)) continue;
    bool fitted = false;
    for (int32_t scale : scales) {
      if (scale == item.scale) {
        if ((fitted = sheet.FitsEmptyPage(item))) break;
        continue;
      }
      const double ratio = Magnification(item, scale) / Magnification(item, item.scale);
      if (ratio < 1.0 && item.drawing) {
        // Texts keep their size on paper: a smaller scale shrinks the box
        // by no more than the ratio, so a box the ratio does not bring onto
        // the page is not tried.
        SheetItem probe = item;
        probe.width = TruncToInt32(item.width * ratio);
        probe.height = TruncToInt32(item.height * ratio);
        if (!sheet.FitsEmptyPage(probe)) continue;
      }
      if (!RemakeAt(sheet, item, scale)) continue;
      if ((fitted = sheet.FitsEmptyPage(item))) break;
    }
    if (!fitted && keepUnfit) {
      if (item.scale != scales.back()) RemakeAt(sheet, item, scales.back());
      changes.push_back({i, item.kind, item.element1, item.element2, item.parameterA, item.parameterB, item.requestedScale,
                         item.scale, false});
      continue;
    }
    if (!fitted) {
      dropped.push_back(i);
      continue;
    }
    if (item.scale != item.requestedScale)
      changes.push_back({i, item.kind, item.element1, item.element2, item.parameterA, item.parameterB, item.requestedScale,
                         item.scale, true});
  }
  // The items left out, then the indices of the others after them.
  for (int d : dropped) {
    const SheetItem& item = sheet.Item(d);
    changes.push_back({-1, item.kind, item.element1, item.element2, item.parameterA, item.parameterB, item.requestedScale,
                       0, false});
  }
  for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) {
    // The break of an item left out passes to the one after it.
    if (*it + 1 < sheet.itemCount)
      sheet.Item(*it + 1).breakCode = std::max(sheet.Item(*it + 1).breakCode, sheet.Item(*it).breakCode);
    sheet.RemoveItem(*it);
  }
  for (SheetScaleChange& change : changes) {
    if (change.index < 0) continue;
    const int before = static_cast<int>(
        std::count_if(dropped.begin(), dropped.end(), [&](int d) { return d < change.index; }));
    change.index -= before;
  }
  std::stable_sort(changes.begin(), changes.end(), [](const SheetScaleChange& a, const SheetScaleChange& b) {
    return (a.index < 0) < (b.index < 0);
  });
  return changes;
}

void ApplySheetMargins(cDrawSheet& sheet, TPagePrinter& printer) {
  const double perMmX = sheet.dpiX / 25.4, perMmY = sheet.dpiY / 25.4;
  if (perMmX > 0 && perMmY > 0)
    printer.SetMargins(TruncToInt32(sheet.marginLeft / perMmX), TruncToInt32(sheet.marginRight / perMmX),
                       TruncToInt32(sheet.marginTop / perMmY), TruncToInt32(sheet.marginBottom / perMmY));
  sheet.canvasOffsetX = printer.GutterX();
  sheet.canvasOffsetY = printer.GutterY();
  printer.RefreshProperties();
}

namespace {

// The title block of a page through its first item's drawing, placed.
void DrawPageTitleBlock(const cDrawSheet& sheet, const SheetItem& item) {
  if (!item.drawing) return;
  item.drawing->DrawTitleBlock(item.x - sheet.titleX, item.y - sheet.titleY, item.sheetOrdinal, sheet.titleHeight,
                               sheet.titleWidth);
}

}  // namespace

void DrawSheetPages(cDrawSheet& sheet, TPagePrinter& printer, bool titleBlock) {
  printer.ClearPages();
  if (sheet.itemCount == 0) return;
  const SheetRunScope run;
  cDrawSheet* previous = DrawSheet;
  DrawSheet = &sheet;
  printer.BeginDoc();
  int page = 0;
  for (int i = 0; i < sheet.itemCount; ++i) {
    SheetItem& item = sheet.Item(i);
    const bool first = i == 0 || item.page > page;
    while (item.page > page) {
      printer.NewPage();
      ++page;
    }
    Canvas* canvas = printer.PageCanvas();
    MeasuringCanvas measure;
    PlaceSheetItem(item, canvas ? canvas : &measure, nullptr);
    if (first && titleBlock) DrawPageTitleBlock(sheet, item);
    ProgressStep(1);
  }
  printer.EndDoc();
  DrawSheet = previous;
}

namespace {

// The drawing corners of the DXF files from the first item's drawing.
struct DxfCorners {
  double lo[2] = {0, 0};
  double hi[2] = {0, 0};
};
DxfCorners CornersOf(const SheetItem& first, bool doubled) {
  DxfCorners c;
  if (const cDrawing* d = first.drawing; d && d->xScale != 0.0 && d->yScale != 0.0) {
    d->DxfExtents(d->DxfPlacement(first.x - first.originX, first.y - first.originY), c.lo, c.hi);
    const double f = doubled ? 2.0 : 1.0;
    for (double* v : {c.lo, c.hi}) {
      v[0] *= f;
      v[1] *= f;
    }
  }
  return c;
}

cDxfWriter MakeWriter(const SheetItem& first, const std::string& folder, const std::string& baseName,
                      bool doubled) {
  const DxfCorners c = CornersOf(first, doubled);
  return cDxfWriter(folder, baseName, c.lo[0], c.lo[1], 0, c.hi[0], c.hi[1], 0);
}

// A drawing placed with a writer stays in DXF output: the items' drawings
// are made again so that the pages can be drawn after the export.
void RemakeDrawings(cDrawSheet& sheet) {
  for (int i = 0; i < sheet.itemCount; ++i) {
    SheetItem& item = sheet.Item(i);
    if (item.drawing && item.drawing->output == OutputDxf) CreateSheetItemDrawing(item, sheet.viewStyle, sheet.resolution);
  }
}

bool CloseInto(cDxfWriter& writer, SheetDxfResult& result) {
  const int entities = writer.NextHandle() - 64;
  const std::string path = writer.Path();
  if (!writer.CloseDxfFile()) {
    result.failedPath = path;
    return false;
  }
  result.files.push_back({path, entities});
  return true;
}

// The kinds whose drawings a worker draws beside the others: they draw from
// their own drawing, the records and the thread's current beam line or
// column stack, and make nothing current for the whole program. The others
// (elevations, charts, the 3D picture, the reinforcement drawings) are drawn
// on the calling thread.
bool DrawnSideBySide(int kind) {
  return kind == DrawingPlan || kind == DrawingBeamDiagrams || kind == DrawingColumnDiagrams;
}

// One page of a sheet's DXF files: its items, and what writing it did. Each
// page's file waits in a batch of its own until the run knows which pages
// are put in place.
struct DxfPage {
  int first = 0;  // its items: first .. end - 1
  int end = 0;
  bool sideBySide = true;
  bool written = false;  // tried
  bool ok = false;
  int entities = 0;
  std::string path;
  SafeFileBatch batch;
  MemberCapture capture;  // what its drawing filed, filed again in page order
};

// What one thread draws pages with: a writer whose entity buffer is kept
// from page to page, a canvas that measures the texts, and the beam line
// and column stack that the force diagrams make current on the thread.
struct DxfPageKit {
  DxfPageKit(const std::string& folder, const std::string& baseName, const DxfCorners& c)
      : writer(folder, baseName, c.lo[0], c.lo[1], 0, c.hi[0], c.hi[1], 0) {}
  cDxfWriter writer;
  MeasuringCanvas measure;
  std::unique_ptr<cGeoTrv> line;
  std::unique_ptr<cGeoPil> stack;
};

// Writes one page: opens its file, places its items (the title block
// through the first) and closes it into the page's batch.
void WriteDxfPage(cDrawSheet& sheet, int number, DxfPage& page, DxfPageKit& kit) {
  cDxfWriter& writer = kit.writer;
  writer.SetSaveBatch(&page.batch);
  page.written = true;
  const bool opened = writer.OpenDxfSheet(number, sheet.Item(page.first).kind);
  page.path = writer.Path();
  if (!opened) return;
  for (int i = page.first; i < page.end; ++i) {
    SheetItem& item = sheet.Item(i);
    PlaceSheetItem(item, &kit.measure, &writer);
    if (i == page.first) DrawPageTitleBlock(sheet, item);
  }
  page.entities = writer.NextHandle() - 64;
  page.ok = writer.CloseDxfFile();
}

// What the pages drawn side by side read and the first one would make:
// made here, on the calling thread, so that the workers only read it. The
// global maxima of the results, the beam envelopes at the stations, the
// files' fixed text and, for designed beams, each beam line's check that
// its diagrams share.
void PrepareSideBySidePages(cDrawSheet& sheet, const std::deque<DxfPage>& pages) {
  bool beams = false, columns = false, beamEnvelopes = false;
  for (const DxfPage& page : pages) {
    if (!page.sideBySide) continue;
    for (int i = page.first; i < page.end; ++i) {
      const SheetItem& item = sheet.Item(i);
      beams = beams || item.kind == DrawingBeamDiagrams;
      columns = columns || item.kind == DrawingColumnDiagrams;
      beamEnvelopes = beamEnvelopes || (item.kind == DrawingBeamDiagrams && item.parameterA == DiagramCombination);
    }
  }
  if (beams) {
    diagram::BeamMomentMaximum(false);
    diagram::BeamMomentMaximum(true);
    // The value every beam line built leaves: no worker writes it.
    if (Flux.beamBar != 1) Flux.beamBar = 1;
  }
  if (columns) {
    diagram::ColumnForceMaxima();
    if (Flux.columnBar != 1) Flux.columnBar = 1;
  }
  if (beamEnvelopes && EnvelopesKept()) PrepareKeptBeamStations();
  // The fixed text of the files, made once for the process on first use.
  std::string fixedText;
  AppendDxfEndText(fixedText);
  if (!beams || !ProjectStateFlags.flag[FlagBeamsDesigned]) return;
  const int32_t frame = Flux.frame;
  std::set<std::pair<int, int>> checked;
  for (const DxfPage& page : pages) {
    if (!page.sideBySide) continue;
    for (int i = page.first; i < page.end; ++i) {
      const SheetItem& item = sheet.Item(i);
      if (item.kind != DrawingBeamDiagrams || item.drawMode != 1 || !item.drawing) continue;
      if (!checked.insert({item.element1, item.element2}).second) continue;
      if (MakeSheetItemElementCurrent(item)) static_cast<cDisDiaTrv*>(item.drawing)->ComputeScales();
    }
  }
  if (Flux.frame != frame) Flux.frame = frame;
}

}  // namespace

SheetDxfResult WriteSheetDxfFiles(cDrawSheet& sheet, const std::string& folder, const std::string& baseName) {
  SheetDxfResult result;
  if (sheet.itemCount == 0) return result;
  const SheetRunScope run;
  cDrawSheet* previous = DrawSheet;
  DrawSheet = &sheet;
  // The pages, each from its first item to the next page's.
  std::deque<DxfPage> pages;
  for (int i = 0; i < sheet.itemCount; ++i) {
    const SheetItem& item = sheet.Item(i);
    if (i == 0 || item.page > sheet.Item(pages.back().first).page) {
      pages.emplace_back();
      pages.back().first = i;
    }
    pages.back().end = i + 1;
    pages.back().sideBySide = pages.back().sideBySide && DrawnSideBySide(item.kind);
  }
  const int pageCount = static_cast<int>(pages.size());
  // Every file takes the drawing corners of the sheet's first item.
  const DxfCorners corners = CornersOf(sheet.Item(0), true);
  // The lowest page that failed: the pages after it are not written, or
  // when already written not put in place, as if written one after another.
  std::atomic<int> stop{pageCount};
  const auto failedAt = [&stop](int p) {
    int seen = stop.load();
    while (p < seen && !stop.compare_exchange_weak(seen, p)) {
    }
  };

  // The pages of the kinds that make their element current for the whole
  // program, one after the other on this thread.
  DxfPageKit here(folder, baseName, corners);
  for (int p = 0; p < pageCount && p < stop.load(); ++p) {
    DxfPage& page = pages[static_cast<size_t>(p)];
    if (page.sideBySide) continue;
    WriteDxfPage(sheet, p, page, here);
    if (!page.ok) failedAt(p);
    for (int i = page.first; i < page.end; ++i) ProgressStep(1);
  }

  // The others side by side, each worker with a kit of its own; what a
  // page's drawing files is caught and filed below in the pages' order.
  std::vector<int> parallel;
  for (int p = 0; p < stop.load(); ++p)
    if (pages[static_cast<size_t>(p)].sideBySide) parallel.push_back(p);
  if (!parallel.empty()) {
    PrepareSideBySidePages(sheet, pages);
    const int supports = BeamLineGeometry ? BeamLineGeometry->spanCapacity + 1 : 0;
    const int levels = GeoPil ? static_cast<int>(GeoPil->joints.size()) : 0;
    SpareKits<DxfPageKit> spare;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> steps{0};
    ParallelFor(static_cast<int>(parallel.size()), [&](int k) {
      const int p = parallel[static_cast<size_t>(k)];
      DxfPage& page = pages[static_cast<size_t>(p)];
      if (p < stop.load()) {
        std::unique_ptr<DxfPageKit> kit = spare.Take();
        try {
          if (!kit) {
            kit = std::make_unique<DxfPageKit>(folder, baseName, corners);
            if (supports > 0) kit->line = std::make_unique<cGeoTrv>(supports);
            if (levels > 0) kit->stack = std::make_unique<cGeoPil>(levels);
          }
          cGeoTrv* line = BeamLineGeometry;
          cGeoPil* stack = GeoPil;
          BeamLineGeometry = kit->line.get();
          GeoPil = kit->stack.get();
          {
            MessageCaptureScope messages(page.capture.messages);
            CheckSummaryCaptureScope summary(page.capture.summary);
            try {
              WriteDxfPage(sheet, p, page, *kit);
            } catch (...) {
              page.capture.error = std::current_exception();
            }
          }
          BeamLineGeometry = line;
          GeoPil = stack;
        } catch (...) {
          page.capture.error = std::current_exception();
        }
        if (!page.ok || page.capture.error) failedAt(p);
        spare.Give(std::move(kit));
      }
      steps += page.end - page.first;
      // The progress only from the calling thread.
      if (std::this_thread::get_id() == caller)
        for (int n = steps.exchange(0); n > 0; --n) ProgressStep(1);
    });
    for (int n = steps.exchange(0); n > 0; --n) ProgressStep(1);
  }

  // The pages before the first that failed go to the batch in their order,
  // those after it are dropped; the drawings' messages filed as one after
  // the other files them.
  const int failed = stop.load();
  SafeFileBatch batch;
  bool ok = failed == pageCount;
  std::exception_ptr error;
  for (int p = 0; p < pageCount; ++p) {
    DxfPage& page = pages[static_cast<size_t>(p)];
    if (p > failed || (p == failed && page.capture.error)) {
      if (p == failed) error = page.capture.error;
      page.batch.Discard();
      continue;
    }
    if (page.written) {
      ReplayCapturedMessages(page.capture.messages);
      ReplayCheckSummaryCapture(page.capture.summary);
    }
    if (p == failed) {
      result.failedPath = page.path;
      page.batch.Discard();
      continue;
    }
    batch.Absorb(page.batch);
    result.files.push_back({page.path, page.entities});
  }
  if (error) {
    // As one after the other leaves it: the pages before are put in place.
    DrawSheet = previous;
    batch.Commit();
    std::rethrow_exception(error);
  }
  // The pages are flushed to the disk together once all are written, each
  // put in place of its file only then. The pages finished before a failure
  // are put in place too; a page that fails in the flush keeps its old file
  // and is not among those written.
  if (!batch.Commit()) {
    const std::vector<std::string>& failedPaths = batch.FailedPaths();
    if (ok) result.failedPath = failedPaths.front();
    ok = false;
    std::vector<SheetDxfFile> written;
    for (const SheetDxfFile& file : result.files)
      if (std::find(failedPaths.begin(), failedPaths.end(), file.path) == failedPaths.end()) written.push_back(file);
    result.files.swap(written);
  }
  result.ok = ok;
  RemakeDrawings(sheet);
  DrawSheet = previous;
  return result;
}

SheetDxfResult WritePageDxfFile(cDrawSheet& sheet, int page, const std::string& path, bool titleBlock,
                                bool doubledCorners) {
  SheetDxfResult result;
  // The items first: without one there is nothing to write.
  int first = -1;
  for (int i = 0; i < sheet.itemCount && first < 0; ++i)
    if (sheet.Item(i).page == page) first = i;
  if (first < 0) return result;
  const SheetRunScope run;
  cDrawSheet* previous = DrawSheet;
  DrawSheet = &sheet;
  MeasuringCanvas measure;
  cDxfWriter writer = MakeWriter(sheet.Item(0), "", "", doubledCorners);
  if (!writer.OpenDxfFile(path, sheet.Item(first).kind)) {
    result.failedPath = path;
  } else {
    for (int i = first; i < sheet.itemCount; ++i) {
      SheetItem& item = sheet.Item(i);
      if (item.page != page) continue;
      PlaceSheetItem(item, &measure, &writer);
      if (i == first && titleBlock) DrawPageTitleBlock(sheet, item);
    }
    result.ok = CloseInto(writer, result);
  }
  RemakeDrawings(sheet);
  DrawSheet = previous;
  return result;
}

void PlaceSingleItem(const cDrawSheet& sheet, SheetItem& item, int placement) {
  const int32_t L = sheet.marginLeft, R = sheet.marginRight, T = sheet.marginTop, B = sheet.marginBottom;
  const int32_t W = sheet.printableWidth, H = sheet.printableHeight, w = item.width, h = item.height;
  const int32_t gx = sheet.canvasOffsetX, gy = sheet.canvasOffsetY;
  switch (placement) {
    case PlacementCentre:
      item.x = L + W / 2 - w / 2 - gx;
      item.y = T + H / 2 + h / 2 - gy;
      break;
    case PlacementTopLeft:
      item.x = L - gx;
      item.y = T + h - gy;
      break;
    case PlacementBottomLeft:
      item.x = L - gx;
      item.y = B + H - gy;
      break;
    case PlacementTopRight:
      item.x = R + W - w - gx;
      item.y = T + h - gy;
      break;
    case PlacementBottomRight:
      item.x = R + W - w - gx;
      item.y = B + H - gy;
      break;
    default:
      break;
  }
}

void SplitSheetPath(const std::string& path, std::string& folder, std::string& baseName) {
  const size_t slash = path.find_last_of("/\\");
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  baseName = name;
}
