// The fixture of the tests that hold a panel of the nonlinear analyses
// against pelsar-batch: a test folder and a new building (BatchFolderTest),
// the application with only the panel's window class registered, the boxes
// answered OK. Everything is put back at the end.
#pragma once

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/ui.h"
#include "tests/support/batch_folder.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

class BatchPanelTest : public BatchFolderTest {
 protected:
  // Registers the panel's window class.
  virtual void RegisterPanel() = 0;
  // Closes the panel when it is open and waits until it is gone.
  virtual void ClosePanel() = 0;
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    ClearWindowClasses();
    BatchFolderTest::SetUp();
    Flux.Reset();
    RegisterPanel();
    ui_.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    ClosePanel();
    FreePushoverResults();
    ClearWindowClasses();
    Windows().Clear();
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    Flux.Reset();
    BatchFolderTest::TearDown();
  }
  RecordingUserInterface ui_;
};
