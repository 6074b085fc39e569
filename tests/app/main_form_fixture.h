// A main window shown over a new building, with the model window as the
// only window class and as the model generation's hook: the fixture of the
// tests of the computation commands and of the model window.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/main_form.h"
#include "tests/support/recording_ui.h"

class MainFormWithModelWindow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingUserInterface ui;
  std::unique_ptr<TMainForm> form;
};
