#include "app/analysis_commands.h"

#include <algorithm>
#include <string>

#include "app/model_window.h"
#include "app/not_available.h"
#include "app/window_factory.h"
#include "design/design_command.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "views/plan_view.h"

namespace {

uint8_t& StateFlag(int flag) { return ProjectStateFlags.flag[flag]; }

void CloseStatusBox() { ShowStatusText(std::string()); }

// What a command changes before it knows whether its layer can do the work;
// put back when it cannot.
class StateSnapshot {
 public:
  StateSnapshot()
      : flags_(ProjectStateFlags),
        saved_(Building ? Building->saved : 0),
        phase_(ProjectPhase),
        messages_(new MessageListTable(MessageList)),
        summary_(CheckSummaryTable) {}
  ~StateSnapshot() { delete messages_; }
  StateSnapshot(const StateSnapshot&) = delete;
  StateSnapshot& operator=(const StateSnapshot&) = delete;

  void Restore() const {
    ProjectStateFlags = flags_;
    if (Building) Building->saved = saved_;
    ProjectPhase = phase_;
    MessageList = *messages_;
    CheckSummaryTable = summary_;
  }

 private:
  ProjectStateFlagsRecord flags_;
  uint8_t saved_;
  int32_t phase_;
  MessageListTable* messages_;  // large: kept off the stack
  CheckSummaryTableRecord summary_;
};

// What the window's design commands add to the engine's (design/design_command.h):
// the question before designing again and the text the status bar says at
// the end.
struct DesignCommandRow {
  int questionId;
  int doneId;
};

const DesignCommandRow kDesignRows[4] = {{9091, 29970}, {9092, 29971}, {9093, 29972}, {9094, 29973}};

static_assert(static_cast<int>(DesignKind::Beams) == DesignCommandBeams &&
                  static_cast<int>(DesignKind::Columns) == DesignCommandColumns &&
                  static_cast<int>(DesignKind::Footings) == DesignCommandFootings &&
                  static_cast<int>(DesignKind::Rafts) == DesignCommandRafts,
              "the window's design commands name the engine's kinds");

DesignKind KindOf(DesignCommandKind kind) { return static_cast<DesignKind>(kind); }

// The steps of the progress run of a design: one per member designed, one
// per member checked. The footings start runs of their own, one for the
// design and one for the checks.
int DesignProgressSteps(DesignCommandKind kind) {
  if (kind == DesignCommandBeams) return 2 * Dimensions.nl * Dimensions.nt;
  if (kind == DesignCommandColumns) return 2 * Dimensions.nc;
  if (kind == DesignCommandRafts) return 2 * Dimensions.nplt;
  return 0;
}

// After a design: the current items of the kind again, and the change
// reported, so that the windows showing the bars reload.
void SelectAndNotify(DesignCommandKind kind) {
  switch (kind) {
    case DesignCommandBeams: {
      const int16_t* spans = Dimensions.nt > 0 && Flux.frame >= 1 && Flux.frame <= Dimensions.nt
                                 ? FrameSpans(Flux.frame - 1)
                                 : nullptr;
      if (spans && FrameTable[Flux.frame - 1].nSpans > 0) Flux.SetCurrent(SelectionSpan, spans[0] + 1);
      Flux.NotifyChange(ChangeBeamData, InvalidationReinforcement);
      break;
    }
    case DesignCommandColumns:
      Flux.NotifyChange(ChangeColumnData, InvalidationReinforcement);
      Flux.SetCurrent(SelectionColumnLine, Flux.columnLine);
      break;
    case DesignCommandFootings:
      Flux.SetCurrent(SelectionFootingType, Flux.footingType);
      Flux.NotifyChange(ChangeFootingTypeData, InvalidationReinforcement);
      break;
    case DesignCommandRafts:
      Flux.SetCurrent(SelectionSlabZone, Flux.slabZone);
      Flux.NotifyChange(ChangeSlabFieldData, InvalidationReinforcement);
      break;
  }
}

// "<what was done>: <how many messages the checks left>" for the status bar.
std::string DoneNotice(int doneId, int messages) {
  const std::string done = LoadResString(doneId);
  if (messages <= 0) return FormatC(LoadResString(29974).c_str(), done.c_str());
  if (messages == 1) return FormatC(LoadResString(29981).c_str(), done.c_str());
  return FormatC(LoadResString(29975).c_str(), done.c_str(), messages);
}

int DesignMessages(int phase) { return std::max<int>(0, MessageList.count[phase]); }

}  // namespace

void RunModelCommand(const QString& caption) {
  RunOrTell(Analysis().Provides(AnalysisLayer::Operation::RunModelGeneration),
            [] { Analysis().RunModelGeneration(); }, caption);
}

void RunElasticAnalysisCommand(const QString& caption) {
  PlanViewCursorTool();
  ProjectPhase = PhaseModel;
  if (!RunOrTell(Analysis().Provides(AnalysisLayer::Operation::EnsureModelForPhase),
                 [] { Analysis().EnsureModelForPhase(PhaseModel); }, caption))
    return;
  if (!StateFlag(FlagModel)) return;
  Analysis().SetWallPanelColumnTerms();
  ProjectPhase = PhaseElastic;

  bool analysisMissing = false;
  if (!StateFlag(FlagElastic)) {
    StateFlag(FlagShakedownUL) = 0;
    MarkBuildingUnsaved();
    MessageList.Clear(PhaseElastic);
    // The rafts, the frame and the foundation, the analysis flag, and after a
    // success only the checks, envelopes and storey data that read the
    // results.
    analysisMissing = !Analysis().Provides(AnalysisLayer::Operation::RunElasticAnalysis);
    if (!analysisMissing) Analysis().RunElasticAnalysis();
    Flux.SetCurrent(SelectionLoadCase, 0);
    Flux.SetCurrent(SelectionMode, 0);
  }
  CloseStatusBox();
  if (analysisMissing) ShowNotYetAvailable(caption);
  Analysis().EnsureModelForPhase(ProjectPhase);
  if (StateFlag(FlagElastic) && ProjectParameters.seismicZone != 0)
    ShowOrCreate(ProjectParameters.analysisKind == 1 ? WindowName::grDin : WindowName::grSta);
  for (const char* view : {WindowName::glMdl, WindowName::frmVistaSpe, WindowName::tbPsh, WindowName::grPia})
    PostFormCommand(view, FormCommandReload);
  // The model window shows the analysis flag and the modes found.
  RefreshModelWindow();
}

void RunShakedownCommand(const QString& caption) {
  if (QWidget* open = OpenWindowWidget(WindowName::tbShk)) {
    ShowChildWindow(open);
    return;
  }
  if (!HasWindowCreator(WindowName::tbShk)) {
    ShowNotYetAvailable(caption);
    return;
  }
  ProjectPhase = PhaseShakedown;
  MessageList.Clear(PhaseShakedown);
  ShowOrCreate(WindowName::tbShk);
}

namespace {

enum DesignOutcome { DesignSkipped, DesignDone, DesignMissing };

// One kind of the command, with its question, status text and progress run
// and, once designed, the window notices; the design itself is the
// engine's.
DesignOutcome RunDesign(DesignCommand& command, DesignCommandKind kind, const QString& caption) {
  const DesignCommandRow& row = kDesignRows[kind];
  const DesignKindFacts& facts = FactsOfDesignKind(KindOf(kind));
  if (!DesignKindPresent(KindOf(kind))) {
    MessageList.Clear(facts.phase);
    return DesignSkipped;
  }
  if (StateFlag(facts.designedFlag) && ShowMessage(row.questionId, 10000, IconQuestion, ButtonsYesNo) != AnswerYes)
    return DesignSkipped;

  ShowStatusTextId(10012);
  if (const int steps = DesignProgressSteps(kind)) ProgressStep(-steps);
  if (!Design().Provides(facts.operation)) {
    // Nothing changed.
    CloseStatusBox();
    ShowNotYetAvailable(caption);
    return DesignMissing;
  }
  command.Run(KindOf(kind));
  CloseStatusBox();
  Analysis().EnsureModelForPhase(facts.phase);
  SelectAndNotify(kind);
  return DesignDone;
}

}  // namespace

bool RunDesignCommand(DesignCommandKind kind, const QString& caption) {
  DesignCommand command;
  const DesignOutcome outcome = RunDesign(command, kind, caption);
  command.Finish();
  if (outcome == DesignDone) {
    const DesignCommandRow& row = kDesignRows[kind];
    ShowNotice(DoneNotice(row.doneId, DesignMessages(FactsOfDesignKind(KindOf(kind)).phase)));
  }
  return outcome != DesignMissing;
}

void RunAllDesignsCommand(const QString& caption) {
  DesignCommand command;
  bool done = false;
  for (DesignCommandKind kind :
       {DesignCommandBeams, DesignCommandColumns, DesignCommandFootings, DesignCommandRafts}) {
    const DesignOutcome outcome = RunDesign(command, kind, caption);
    if (outcome == DesignMissing) {
      command.Finish();
      return;
    }
    done = done || outcome == DesignDone;
  }
  command.Finish();
  if (!done) return;
  int messages = 0;
  for (int phase = PhaseBeams; phase <= PhaseRafts; ++phase) messages += DesignMessages(phase);
  ShowNotice(DoneNotice(29980, messages));
}

void RunCheckSummaryCommand(const QString& caption) {
  if (QWidget* open = OpenWindowWidget(WindowName::grQve)) {
    // The checks are not repeated.
    ShowChildWindow(open);
    return;
  }
  const StateSnapshot before;
  ShowStatusTextId(10013);
  InitCheckSummary();
  const DimensionsRecord& d = Dimensions;
  const int steps = d.nt * d.nl + d.nc + d.nplt;
  if (steps > 0) ProgressStep(-steps);
  for (int phase = PhaseBeams; phase <= PhaseRafts; ++phase) MessageList.Clear(phase);
  Analysis().CheckDisplacementLimits();
  if (!Design().Provides(DesignLayer::Operation::CheckAllBeams)) {
    CloseStatusBox();
    before.Restore();
    ShowNotYetAvailable(caption);
    return;
  }
  Design().CheckAllBeams();
  Design().CheckAllColumns();
  Design().CheckAllFootings();
  Design().CheckAllRafts();
  Analysis().CheckSoilPressureUnderBeams();
  CloseStatusBox();
  PostFormCommand(WindowName::frmModello, FormCommandReload);
  ShowOrCreate(WindowName::grQve);
}
