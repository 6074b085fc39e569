// The main window's commands reach the data check once the analysis layer is
// installed: "&Nuovo" checks the new building, "Genera Modello" generates
// the model.
#include <gtest/gtest.h>

#include <QApplication>

#include "analysis/check/model_hooks.h"
#include "app/analysis_hooks.h"
#include "app/main_form.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/services.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "tests/support/grid_building.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

class AnalysisInMainForm : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    mainHooks_ = MainFormHooks();
    spanHooks_ = SpanEditHooks();
    invalidation_ = InvalidationHooks();
    services_ = Services();
    sections_ = SectionTypeHooks();
    files_ = ProjectFileHooks();
    InstallAnalysisIntoMainForm();
    form = new TMainForm();
  }
  void TearDown() override {
    delete form;
    QApplication::processEvents();
    DestroyBuilding();
    MainFormHooks() = mainHooks_;
    SpanEditHooks() = spanHooks_;
    InvalidationHooks() = invalidation_;
    Services() = services_;
    SectionTypeHooks() = sections_;
    ProjectFileHooks() = files_;
    ResetModelHooks();
    Windows().Clear();
    Flux.Reset();
    MessageList.ClearAll();
  }

  bool ModelMessage(int id) const {
    const std::string text = LoadResString(id);
    for (int k = 0; k < MessageList.count[0]; ++k)
      if (MessageList.items[0][k].text == text) return true;
    return false;
  }

  RecordingUserInterface ui;
  TMainForm* form = nullptr;

 private:
  MainFormHooksRecord mainHooks_;
  SpanEditHooksRecord spanHooks_;
  InvalidationServices invalidation_;
  BuildingServices services_;
  SectionTypeHooksRecord sections_;
  ProjectFileHooksRecord files_;
};

TEST_F(AnalysisInMainForm, NewChecksTheEmptyBuilding) {
  form->ActionFileNuovoExecute();
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  EXPECT_TRUE(ModelMessage(10129));
  EXPECT_EQ(Dimensions.planExtents[0], 0);
}

TEST_F(AnalysisInMainForm, GeneraModelloGeneratesTheModel) {
  CreateBuilding();
  MakeGridBuilding(2, 2, 2);
  int shown = 0;
  ModelHooks().showModelWindow = [&shown] { ++shown; };
  form->ActionModelloExecute();
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(Dimensions.nt, 6);
}

}  // namespace
