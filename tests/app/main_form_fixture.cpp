/*
 * Sets up and removes the main window around each test; registrations are cleared before the form
 * is built, and windows go before the building.
 */
#include "tests/app/main_form_fixture.h"

#include <QApplication>

#include "app/model_window.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "platform/ui.h"
#include "tests/support/qt_app.h"

void MainFormWithModelWindow::SetUp() {
  TestApplication();
  Windows().Clear();
  ClearWindowClasses();
  RegisterModelWindow();
  form = std::make_unique<TMainForm>();
  form->show();
  EXPECT_TRUE(WaitExposed(form.get()));
  CreateBuilding();
  MessageList.ClearAll();
}

void MainFormWithModelWindow::TearDown() {
  // Deleting null does nothing, so tests without a model window pass too.
  delete frmModello;
  form.reset();
  Settle();
  ClearWindowClasses();
  Windows().Clear();
  DestroyBuilding();
  Flux.Reset();
  MessageList.ClearAll();
}
