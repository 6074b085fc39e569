// The re-check of every column stack.
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "design/base/design_run.h"
#include "design/base/member_workers.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/section_type.h"

namespace {

// A column whose section is below 51 mm both ways is no storey of its stack:
// it is neither designed nor checked. Named in the columns' messages.
enum { kMsgColumnLeftOut = 29660 };

}  // namespace

int NameColumnsLeftOut(int line) {
  if (line < 0 || line >= std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()) ||
      line >= LevelColumnTable.RowCapacity())
    return 0;
  const int levels = std::min<int>(Dimensions.nl, LevelColumnTable.Levels());
  int named = 0;
  for (int L = std::max(1, ColumnLineTable[line].lf + 1); L < levels; ++L) {
    const SectionTypeRecord* sec = ColumnSectionType(LevelColumnTable.At(L, line).sezione);
    if (!sec || LevelColumnTable.At(L, line).sezione <= 0 || sec->b >= 51 || sec->h >= 51) continue;
    AddCheckMessage(FormatResStringIIII(kMsgColumnLeftOut, line + 1, L, sec->b, sec->h), MessageObjectColumn,
                    static_cast<int16_t>(line + 1), static_cast<int16_t>(L));
    ++named;
  }
  return named;
}

namespace {

// Line `line`'s columns left out named, then its stack built and checked in
// the thread's current stack; false when it cannot be built.
bool CheckStackOf(int line) {
  cGeoPil* g = GeoPil;
  NameColumnsLeftOut(line);
  if (!g->BuildColumnStack(line)) return false;
  g->CheckReinforcement();
  return true;
}

// One stack checked on a worker, in a stack (and a beam line for its
// joints) of its own that the observer is shown when the stack is filed.
struct CheckedStack {
  std::unique_ptr<cGeoPil> stack;
  std::unique_ptr<cGeoTrv> line;
  bool built = false;
  std::vector<int> levelsAsked;
  WallSlidingSummaryRecord sliding;
  MemberCapture capture;
};

// The stacks from .. lines - 1 checked side by side, `window` stacks at a time,
// each filed in the order of the column lines: its messages and summary
// entries, the observer, its progress step.
void CheckStacksSideBySide(int from, int lines, int workers, ColumnStackCheckObserver* observer) {
  const int levels = static_cast<int>(GeoPil->joints.size());
  const int supports = BeamLineGeometry ? BeamLineGeometry->spanCapacity + 1 : 0;
  PrepareKeptColumnEnvelopesOfARun();
  PrepareJointMomentSums(workers);
  PrepareFramingTensions();
  const int window = 8 * workers;
  std::vector<CheckedStack> slots(static_cast<size_t>(std::min(window, lines - from)));
  std::vector<bool> levelsFiled;
  for (int start = from; start < lines; start += window) {
    const int n = std::min(window, lines - start);
    // Held at the values every build sets while the workers run: no worker
    // writes them.
    const int32_t beamSelection = Flux.beamBar, columnSelection = Flux.columnBar;
    Flux.beamBar = Flux.columnBar = 1;
    ParallelFor(
        n,
        [&](int k) {
          CheckedStack& slot = slots[static_cast<size_t>(k)];
          slot.capture = MemberCapture();
          slot.built = false;
          slot.levelsAsked.clear();
          slot.sliding = WallSlidingSummaryRecord{};
          try {
            if (!slot.stack) slot.stack = std::make_unique<cGeoPil>(levels);
            if (!slot.line && supports > 0) slot.line = std::make_unique<cGeoTrv>(supports);
            cGeoPil* stack = GeoPil;
            cGeoTrv* line = BeamLineGeometry;
            GeoPil = slot.stack.get();
            BeamLineGeometry = slot.line.get();
            SlidingSummaryCapture = &slot.sliding;
            {
              MessageCaptureScope messages(slot.capture.messages);
              CheckSummaryCaptureScope summary(slot.capture.summary);
              const JointLevelsAsked asked(slot.levelsAsked);
              try {
                slot.built = CheckStackOf(start + k);
              } catch (...) {
                slot.capture.error = std::current_exception();
              }
            }
            SlidingSummaryCapture = nullptr;
            GeoPil = stack;
            BeamLineGeometry = line;
          } catch (...) {
            slot.capture.error = std::current_exception();
          }
        },
        workers);
    Flux.beamBar = beamSelection;
    Flux.columnBar = columnSelection;
    for (int k = 0; k < n; ++k) {
      CheckedStack& slot = slots[static_cast<size_t>(k)];
      FileMemberCapture(slot.capture);
      FileJointLevelsAsked(slot.levelsAsked, levelsFiled);
      FileWallSlidingSummary(slot.sliding);
      // What the builds of the stack and of the beam lines of its joints set.
      if (slot.line && slot.line->built) Flux.beamBar = 1;
      if (slot.built) {
        Flux.columnBar = 1;
        if (observer) {
          // Shown as the current stack, as one after the other shows it.
          cGeoPil* current = GeoPil;
          GeoPil = slot.stack.get();
          observer->StackChecked(*slot.stack);
          GeoPil = current;
        }
      }
      ProgressStep(1);
    }
  }
}

}  // namespace

void CheckAllColumns(ColumnStackCheckObserver* observer) {
  cGeoPil* g = GeoPil;
  if (!g) return;
  WallSlidingSummary = WallSlidingSummaryRecord{};
  const int lines = std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()));
  ProgressStep(-lines);
  const DesignRunScope run;
  // The stacks on the workers (a stack's check reads its own bars and
  // envelopes and the beams' bars, and writes its own elements' results)
  // but the last ones, checked in the program's stack, which they leave as
  // the checks one after the other do.
  auto checkHere = [&](int line) {
    if (CheckStackOf(line) && observer) observer->StackChecked(*g);
    ProgressStep(1);
  };
  // A stack the program's stack holds is taken as it is, not built again:
  // the first, when it is that one, is checked there too.
  int first = 0;
  if (lines > 2 && ProjectStateFlags.flag[FlagColumnsDesigned] && g->columnLine == 0 && g->building == 0)
    checkHere(first++);
  const int last = lines - kMembersLeftHere;
  const int workers = MemberWorkers(last - first);
  if (workers > 1) {
    CheckStacksSideBySide(first, last, workers, observer);
    g->columnLine = -1;
    first = last;
  }
  for (int line = first; line < lines; ++line) checkHere(line);
  Flux.SelectColumnStackAtLevel(Flux.level == 0 ? 1 : Flux.level, Flux.columnLine, false);
}

void CheckColumnStacks(const std::vector<int>& columnLines) {
  if (!GeoPil || columnLines.empty()) return;
  const int lines = std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()));
  const int32_t phase = ProjectPhase;
  ProjectPhase = PhaseColumns;
  // No run keeps the envelopes and the beam ends at the joints of every
  // level here: for a few stacks they cost more to make than the stacks
  // ask for, and the checks come out the same.
  for (const int line : columnLines)
    if (line >= 0 && line < lines) CheckStackOf(line);
  ProjectPhase = phase;
}
