#include "app/analysis_commands.h"

#include <algorithm>
#include <string>

#include "app/model_window.h"
#include "app/not_available.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/design_state.h"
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

// The design commands differ only in these.
struct DesignCommandRow {
  int phase;
  int questionId;
  int doneId;  // what the status bar says at the end
  int flag;
  DesignLayer::Operation designOperation;
  void (DesignLayer::*design)();
  void (DesignLayer::*check)();
};

const DesignCommandRow kDesignRows[4] = {
    {PhaseBeams, 9091, 29970, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams, &DesignLayer::DesignBeams,
     &DesignLayer::CheckAllBeams},
    {PhaseColumns, 9092, 29971, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns, &DesignLayer::DesignColumns,
     &DesignLayer::CheckAllColumns},
    {PhaseFootings, 9093, 29972, FlagFootingsDesigned, DesignLayer::Operation::DesignFootings, &DesignLayer::DesignFootings,
     &DesignLayer::CheckAllFootings},
    {PhaseRafts, 9094, 29973, FlagRaftsDesigned, DesignLayer::Operation::DesignRafts, &DesignLayer::DesignRafts,
     &DesignLayer::CheckAllRafts},
};

// Whether the building has members of the kind at all. Beams and columns
// are asked the model: one without beam elements (column lines on their
// footings) has no beam to design, and its beams count as designed
// (KindDesigned): nothing is asked or cleared, a pushover stays.
bool KindPresent(DesignCommandKind kind) {
  if (NothingToDesign(kDesignRows[kind].flag)) return false;
  if (kind == DesignCommandFootings) return Dimensions.npl > 0;
  if (kind == DesignCommandRafts) return Dimensions.nplt > 0;
  return true;
}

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

DesignOutcome RunDesign(DesignCommandKind kind, const QString& caption) {
  const DesignCommandRow& row = kDesignRows[kind];
  if (!KindPresent(kind)) {
    MessageList.Clear(row.phase);
    return DesignSkipped;
  }
  if (StateFlag(row.flag) && ShowMessage(row.questionId, 10000, IconQuestion, ButtonsYesNo) != AnswerYes)
    return DesignSkipped;

  const StateSnapshot before;
  StateFlag(row.flag) = 0;
  if (kind == DesignCommandBeams || kind == DesignCommandColumns) {
    // The pushover stands on the bars of beams and columns.
    StateFlag(FlagPushover) = 0;
    StateFlag(FlagPushoverCurves) = 0;
  }
  ProjectPhase = row.phase;
  MessageList.Clear(row.phase);
  ShowStatusTextId(10012);
  if (const int steps = DesignProgressSteps(kind)) ProgressStep(-steps);

  DesignLayer& design = Design();
  if (!design.Provides(row.designOperation)) {
    CloseStatusBox();
    before.Restore();
    ShowNotYetAvailable(caption);
    return DesignMissing;
  }
  (design.*row.design)();
  (design.*row.check)();
  StateFlag(row.flag) = 1;
  MarkBuildingUnsaved();
  CloseStatusBox();
  Analysis().EnsureModelForPhase(row.phase);
  SelectAndNotify(kind);
  return DesignDone;
}

}  // namespace

bool RunDesignCommand(DesignCommandKind kind, const QString& caption) {
  const DesignOutcome outcome = RunDesign(kind, caption);
  if (outcome == DesignDone) {
    const DesignCommandRow& row = kDesignRows[kind];
    ShowNotice(DoneNotice(row.doneId, DesignMessages(row.phase)));
  }
  return outcome != DesignMissing;
}

void RunAllDesignsCommand(const QString& caption) {
  bool done = false;
  for (DesignCommandKind kind :
       {DesignCommandBeams, DesignCommandColumns, DesignCommandFootings, DesignCommandRafts}) {
    const DesignOutcome outcome = RunDesign(kind, caption);
    if (outcome == DesignMissing) return;
    done = done || outcome == DesignDone;
  }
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
