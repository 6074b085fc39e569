#include "model/hub/invalidate.h"

#include <initializer_list>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/hub/refresh.h"
#include "model/hub/window_names.h"
#include "platform/ui.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"

bool StructuralModelExists() { return Analysis().StructuralModelExists(); }

namespace {

using namespace WindowName;

void Close(std::initializer_list<const char*> names) {
  for (const char* name : names) CloseWindowIfOpen(name);
}

void ClearFlags(std::initializer_list<int> flags) {
  for (int flag : flags) ProjectStateFlags.flag[flag] = 0;
}

bool FlagSet(int flag) { return ProjectStateFlags.flag[flag] != 0; }

uint64_t gChecksRevision = 1;

// The views that show the checks of their member, and the results they
// stand on; the 3D view colours the members by their checks.
void NoteChecksChange() {
  ++gChecksRevision;
  PostReload({frmVistaTrv, frmVistaPil, frmVistaPls, frmVistaPln, frmVistaPlt, glMdl});
}

// The stage of the frame analysis object, null when there is none.
int16_t* AnalysisStage() { return Analysis().FrameAnalysisStage(); }

// Lowers the stage of the frame analysis object to `cap`; a lower stage
// stays, so the next analysis never skips a stage that was not run.
void CapAnalysisStage(int cap) {
  if (int16_t* stage = AnalysisStage())
    if (*stage > cap) *stage = static_cast<int16_t>(cap);
}

// 3: the geometry or the members changed.
void StructureSteps() {
  ClearFlags({FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned});
  Close({grAlp, grAlt, grApl, grAplt, grAtp, grAtt, grScf, grEqp, grStrv, grSpan, grSpil, grSplt, grTer, grPia,
         grSca, grVspt, grVsco});
  if (Dimensions.nc <= 0) CloseWindowIfOpen(grPil);
  if (Dimensions.nb <= 0) CloseWindowIfOpen(grTrv);
  if (Dimensions.ns <= 0) CloseWindowIfOpen(grSol);
  Close({frmVistaTrv, frmVistaPil, frmVistaPln, frmVistaPlt, frmVistaPls, frmVistaDiaTrv, frmVistaDiaPil});
  FreeReinforcementTables();
  if (StructuralModelExists()) {
    Analysis().DeleteStructuralModel();
    // The model's own messages (category 0) stay; those of the analyses and
    // designs made on it go.
    for (int category = 1; category < kMessageCategories; ++category) MessageList.Clear(category);
  }
}

// 21: a new structural model is needed.
void ModelSteps() {
  ClearFlags({FlagModel});
  if (AnalysisStage()) Analysis().DeleteFrameAnalysis();
  if (Windows().IsOpen(glMdl)) {
    Analysis().EnsureModel();
    if (FlagSet(FlagModel))
      Views().RebuildSolidModel();
    else
      Close({glMdl, frmVistaTel});
  } else if (Windows().IsOpen(frmVistaTel)) {
    // The frame view generates the model itself once this cascade is over:
    // the check run from inside it would discard and rebuild what the
    // cascade is still working on.
    Views().RegenerateFrameView();
  }
  RefreshDrawingViews();
  PostReload({frmModello, frmVistaTel, frmVistaPia});
}

// 2: the analysis must be repeated from its load stage.
void AnalysisSettingsSteps() {
  CapAnalysisStage(3);
  MarkUsedLoadConditions();
  PostReload({grLod, frmVistaSpe, tbPsm, tbGre});
}

// 13: the pushover results and the limit-state checks depend on the change.
void PushoverSteps() {
  UpdateLimitStateFlags();
  ClearFlags({FlagPushover, FlagPushoverCurves});
  PostReload(tbPsh);
  Close({grRks, grPsh, frmVistaPsh, grEqp});
  Nonlinear().FreePushoverResults();
}

// 12: the results of the elastic analysis are stale, its stiffness is not.
void ElasticAnalysisSteps(int enteredAt) {
  ClearFlags({FlagElastic, FlagShakedownUL, FlagShakedownSV});
  ClearShakedownResults();
  Close({grSca, grStrv, grSpil, grSpan, grSplt, grScf, grDin, grSta, grTer, grVspt, grVsco, tbShk});
  PostReload({frmVistaPia, frmModello});
  Close({frmVistaDiaTrv, frmVistaDiaPil});
  NoteChecksChange();
  // Entered here the seismic stage stays valid and only the member forces
  // are computed again; through level 13 the seismic stage runs again too.
  CapAnalysisStage(enteredAt == InvalidationElasticAnalysis ? 6 : 5);
}

// 11: the designs are checked again against the analysis when it is valid.
void RecheckSteps() {
  if (FlagSet(FlagElastic)) RecheckDesignsWithStresses();
  PostReload(glMdl);
  CloseWindowIfOpen(grQve);
}

// 4: bars or stirrups edited by hand.
void ReinforcementSteps() {
  MarkBuildingUnsaved();
  ClearFlags({FlagShakedownUL, FlagShakedownSV, FlagPushover, FlagPushoverCurves});
  ClearShakedownResults();
  // The checks of the members that read the edited bars change with them.
  NoteChecksChange();
  PostReload({glMdl, frmVistaTrv, frmVistaPil, frmVistaPln, frmVistaPlt, frmVistaPls});
  Close({tbShk, grPsh, frmVistaPsh, grEqp, tbPsh, grRks});
  PostReload({frmModello, frmTprw});
  CloseWindowIfOpen(grQve);
  Nonlinear().FreePushoverResults();
}

// 61, and the tail of 6: the pushover curves are stale.
void PushoverResultsSteps(bool freeResults) {
  ClearFlags({FlagPushoverCurves});
  MarkBuildingUnsaved();
  Close({grPsh, frmVistaPsh, grRks, grEqp});
  PostReload(tbPsh);
  if (freeResults) Nonlinear().FreePushoverResults();
  PostReload(glMdl);
}

}  // namespace

uint64_t ChecksRevision() { return gChecksRevision; }

void RecheckDesigns() {
  const struct {
    int flag, phase;
    void (DesignLayer::*check)();
  } kinds[] = {{FlagBeamsDesigned, PhaseBeams, &DesignLayer::CheckAllBeams},
               {FlagColumnsDesigned, PhaseColumns, &DesignLayer::CheckAllColumns},
               {FlagFootingsDesigned, PhaseFootings, &DesignLayer::CheckAllFootings},
               {FlagRaftsDesigned, PhaseRafts, &DesignLayer::CheckAllRafts}};
  const int32_t phase = ProjectPhase;
  DesignLayer& design = Design();
  for (const auto& kind : kinds) {
    if (!FlagSet(kind.flag)) continue;
    ProjectPhase = kind.phase;
    (design.*kind.check)();
  }
  ProjectPhase = phase;
  NoteChecksChange();
}

void RecheckDesignsWithStresses() {
  Design().EnvelopeStresses();
  RecheckDesigns();
  ShowStatusText(std::string());
}

void cFlux::Invalidate(int invalidationLevel) {
  if (invalidationLevel != 0) NoteBuildingDataChange();
  switch (invalidationLevel) {
    case InvalidationStructure:
      StructureSteps();
      [[fallthrough]];
    case InvalidationModel:
      ModelSteps();
      [[fallthrough]];
    case InvalidationAnalysisSettings:
      AnalysisSettingsSteps();
      [[fallthrough]];
    case InvalidationPushover:
      PushoverSteps();
      [[fallthrough]];
    case InvalidationElasticAnalysis:
      ElasticAnalysisSteps(invalidationLevel);
      [[fallthrough]];
    case InvalidationRecheck:
      RecheckSteps();
      [[fallthrough]];
    case InvalidationUnsaved:
      MarkBuildingUnsaved();
      break;

    case InvalidationReinforcement:
      ReinforcementSteps();
      break;
    case InvalidationRefreshAll:
      MarkBuildingUnsaved();
      RefreshDrawingViews();
      NoteChecksChange();
      RefreshDataGrids();
      break;
    case InvalidationPushoverSettings:
      ClearFlags({FlagPushover});
      MarkBuildingUnsaved();
      CloseWindowIfOpen(grRks);
      MessageList.Clear(PhasePushover);
      PushoverResultsSteps(false);  // the result records stay allocated
      break;
    case InvalidationPushoverResults:
      PushoverResultsSteps(true);
      break;

    default:
      break;  // 0 and unknown levels touch nothing, not even the saved mark
  }
}
