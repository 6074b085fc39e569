// The main window's commands reach the data check through the program's
// layers: "&Nuovo" checks the new building, "Genera Modello" generates the
// model.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/main_form.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

// Windows, Flux, the message list and the building are program-wide, so each test starts from a
// new form and TearDown clears them for the next one.
class AnalysisInMainForm : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    InstallLayers();
    form = new TMainForm();
  }
  void TearDown() override {
    // The form goes first, while the building and the other globals are still there.
    delete form;
    Settle();
    DestroyBuilding();
    Windows().Clear();
    Flux.Reset();
    MessageList.ClearAll();
  }

  // Compares whole texts in list 0 only, so a message in another list does not count.
  static bool ModelMessage(int id) {
    const std::string text = LoadResString(id);
    for (int k = 0; k < MessageList.count[0]; ++k)
      if (MessageList.items[0][k].text == text) return true;
    return false;
  }

  RecordingUserInterface ui;
  TMainForm* form = nullptr;
};

TEST_F(AnalysisInMainForm, NewChecksTheEmptyBuilding) {
  form->ActionFileNuovoExecute();
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  EXPECT_TRUE(ModelMessage(10129));
  EXPECT_EQ(Dimensions.planExtents[0], 0);
}

TEST_F(AnalysisInMainForm, GeneraModelloGeneratesTheModel) {
  // SetUp makes no building, so this test creates its own before filling it; TearDown destroys it.
  CreateBuilding();
  MakeGridBuilding(2, 2, 2);
  TestViewLayer views;
  int shown = 0;
  // Only counts the requests, so the test can require exactly one.
  views.showModelWindow = [&shown] { ++shown; };
  form->ActionModelloExecute();
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  EXPECT_EQ(shown, 1);
  // A box raised during the command would have been recorded here.
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(Dimensions.nt, 6);
}

}  // namespace
