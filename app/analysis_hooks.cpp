#include "app/analysis_hooks.h"

#include "analysis/analysis_layer.h"
#include "analysis/check/check_data.h"
#include "app/main_form.h"
#include "model/records/project.h"

void InstallAnalysisIntoMainForm() {
  InstallAnalysisHooks();
  MainFormHooksRecord& hooks = MainFormHooks();
  hooks.checkData = CheckData;
  hooks.ensureModel = EnsureModel;
  // "Genera Modello": generates the model when it is not valid and shows the
  // model window.
  hooks.modello = [] {
    ProjectPhase = PhaseModel;
    EnsureModel(PhaseModel);
  };
}
