#include "app/view_layer.h"

#include "app/main_form.h"
#include "drawing/plan/plan_underlay.h"
#include "model/hub/flux.h"
#include "views/current_object_windows.h"
#include "views/solid_view.h"

const std::vector<std::string>& PelsarViewLayer::BuiltOperations() {
  static const std::vector<std::string> built = {"CreateCurrentObjectWindows", "RebuildSolidModel",
                                                 "DestroyDxfReader"};
  return built;
}

void PelsarViewLayer::CreateCurrentObjectWindows() { ::CreateCurrentObjectWindows(MainForm); }

void PelsarViewLayer::RebuildSolidModel() {
  if (!glMdl) return;
  glMdl->RebuildModel();
  // The lists follow the new model at the view's next paint.
  PostFormCommand(glMdl, FormCommandReload);
  glMdl->Repaint();
}

void PelsarViewLayer::DestroyDxfReader() { DeleteUnderlay(); }
