// The catalogue of the program's child windows: one RegisterWindowClass line
// per window class, added by the work that builds the window. A window that is
// not listed here is never opened by the main window's commands (they tell the
// user that it is not available yet until it exists).
#include "app/analysis_options_window.h"
#include "app/capacity_design_window.h"
#include "app/check_options_window.h"
#include "app/design_code_window.h"
#include "app/reinforcement_rules_window.h"
#include "app/grids/data_grids.h"
#include "app/grids/pushover_grids.h"
#include "app/grids/reinforcement_grids.h"
#include "app/grids/result_grids.h"
#include "app/grids/type_grids.h"
#include "app/level_copy_window.h"
#include "app/model_window.h"
#include "app/pushover/pushover_panel.h"
#include "app/report/report_composition_window.h"
#include "app/report/report_page_window.h"
#include "app/report/report_preview_window.h"
#include "app/seismic_windows.h"
#include "app/shakedown_panel.h"
#include "app/window_factory.h"
#include "views/beam_view.h"
#include "views/raft_view.h"
#include "views/stack_view.h"
#include "views/footing_view.h"
#include "views/column_view.h"
#include "views/diagram_views.h"
#include "views/spettro_view.h"
#include "views/dxf_underlay_dialog.h"
#include "views/drawing_options_window.h"
#include "views/page_options_window.h"
#include "views/frame_view.h"
#include "views/plan_view.h"
#include "views/pushover_view.h"
#include "views/sheet_windows.h"
#include "views/solid_view.h"

void RegisterProgramWindows() {
  // The views, panels and option windows register here as they are built.
  RegisterDataGrids();
  RegisterTypeGrids();
  RegisterResultGrids();
  RegisterReinforcementGrids();
  RegisterDesignCodeWindow();
  RegisterSeismicWindows();
  RegisterAnalysisOptionWindows();
  RegisterCheckOptionsWindow();
  RegisterCapacityDesignWindow();
  RegisterGeneralSpecsWindow();
  RegisterPlanView();
  RegisterFrameView();
  RegisterBeamView();
  RegisterRaftView();
  RegisterStackView();
  RegisterFootingView();
  RegisterColumnView();
  RegisterDiagramViews();
  RegisterSpectrumView();
  RegisterPushoverView();
  RegisterSolidView();
  RegisterModelWindow();
  RegisterLevelCopyWindow();
  RegisterUnderlayDialog();
  RegisterDrawingOptionsWindow();
  RegisterPageOptionsWindow();
  RegisterCompositionWindow();
  RegisterReportCompositionWindow();
  RegisterReportPageWindow();
  RegisterReportPreviewWindow();
  RegisterPushoverPanel();
  RegisterPushoverGrids();
  RegisterShakedownPanel();
}
