#include "design/beams/beam_drivers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "design/base/combinations.h"
#include "design/base/design_run.h"
#include "design/base/member_workers.h"
#include "design/beams/beam_line.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"

namespace {

// Whether BuildBeamLine(f, l) takes `line` as it holds it, not built again.
bool BeamLineHeld(const cGeoTrv& line, int f, int l) {
  return line.level == l && line.frame == f && ProjectStateFlags.flag[FlagBeamsDesigned];
}

// Line (f, l) built and checked in the thread's current line; false when it
// cannot be built.
bool CheckLineOf(int f, int l) {
  cGeoTrv* line = BeamLineGeometry;
  if (!line->BuildBeamLine(f, l)) return false;
  line->LayoutBars();
  line->CheckReinforcement();
  return true;
}

// One beam line checked on a worker, in a line of its own that the observer
// is shown when the line is filed.
struct CheckedLine {
  std::unique_ptr<cGeoTrv> line;
  bool built = false;
  MemberCapture capture;
};

// The lines from .. lines - 1 checked side by side, `window` lines at a time,
// each filed in the order of the frames and their levels: its messages and
// summary entries, the observer, its progress step.
void CheckLinesSideBySide(int from, int lines, int workers, BeamLineCheckObserver* observer) {
  const int supports = BeamLineGeometry->spanCapacity + 1;
  const int window = 8 * workers;
  std::vector<CheckedLine> slots(static_cast<size_t>(std::min(window, lines - from)));
  const int32_t selection = Flux.beamBar;
  Flux.beamBar = 1;  // the value every line built sets: no worker writes it
  bool anyBuilt = false;
  for (int start = from; start < lines; start += window) {
    const int n = std::min(window, lines - start);
    ParallelFor(
        n,
        [&](int k) {
          CheckedLine& slot = slots[static_cast<size_t>(k)];
          slot.capture = MemberCapture();
          slot.built = false;
          try {
            if (!slot.line) slot.line = std::make_unique<cGeoTrv>(supports);
            cGeoTrv* before = BeamLineGeometry;
            BeamLineGeometry = slot.line.get();
            {
              MessageCaptureScope messages(slot.capture.messages);
              CheckSummaryCaptureScope summary(slot.capture.summary);
              try {
                const int i = start + k;
                slot.built = CheckLineOf(i / Dimensions.nl, i % Dimensions.nl);
              } catch (...) {
                slot.capture.error = std::current_exception();
              }
            }
            BeamLineGeometry = before;
          } catch (...) {
            slot.capture.error = std::current_exception();
          }
        },
        workers);
    for (int k = 0; k < n; ++k) {
      CheckedLine& slot = slots[static_cast<size_t>(k)];
      FileMemberCapture(slot.capture);
      if (slot.built) {
        anyBuilt = true;
        if (observer) {
          // Shown as the current line, as one after the other shows it.
          cGeoTrv* current = BeamLineGeometry;
          BeamLineGeometry = slot.line.get();
          observer->LineChecked(*slot.line);
          BeamLineGeometry = current;
        }
      }
      ProgressStep(1);
    }
  }
  Flux.beamBar = anyBuilt ? 1 : selection;
}

}  // namespace

void CheckAllBeams(BeamLineCheckObserver* observer) {
  cGeoTrv* line = BeamLineGeometry;
  if (!line) return;
  const int lines = std::max(0, Dimensions.nt * Dimensions.nl);
  ProgressStep(-lines);
  // The checks change no bars: the envelopes serve every line.
  const DesignRunScope run;
  // The lines on the workers (a line's check reads its own bars and
  // envelopes and writes its own elements' results) but the last ones,
  // checked in the program's line, which they leave as the checks one after
  // the other do.
  auto checkHere = [&](int i) {
    if (CheckLineOf(i / Dimensions.nl, i % Dimensions.nl) && observer) observer->LineChecked(*line);
    ProgressStep(1);
  };
  // A line the program's line holds is taken as it is, not built again: the
  // first, when it is that one, is checked there too.
  int first = 0;
  if (lines > 2 && BeamLineHeld(*line, 0, 0)) checkHere(first++);
  const int last = lines - kMembersLeftHere;
  const int workers = MemberWorkers(last - first);
  if (workers > 1) {
    PrepareKeptBeamStations();
    CheckLinesSideBySide(first, last, workers, observer);
    line->level = -1;
    first = last;
  }
  for (int i = first; i < lines; ++i) checkHere(i);
  Flux.SelectBeamWithBars(Flux.level, Flux.frame, false);
}
