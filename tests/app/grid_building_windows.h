// The main window shown over a building of a few bays, with every window of
// the program registered: the fixture of the tests that open the program's
// windows one after the other and look at where they lie. `Ui` answers and
// records the boxes. Everything is put back at the end.
#pragma once

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

template <class Ui = RecordingUserInterface>
class GridBuildingWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    InstallLayers();
    ClearWindowClasses();
    RegisterProgramWindows();
    form = new TMainForm();
    form->show();
    ASSERT_TRUE(WaitExposed(form));
    CreateBuilding();
    MakeGridBuilding(3, 2, 3);
  }
  void TearDown() override {
    delete form;
    Settle();
    ClearWindowClasses();
    DestroyBuilding();
    InstallLayers();
    Windows().Clear();
    Flux.Reset();
    MessageList.ClearAll();
  }

  Ui ui;
  TMainForm* form = nullptr;
};
