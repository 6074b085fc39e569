// Tests that run the elastic analysis on a building made in code: a new
// building, the analysis hooks cleared for the test (the modal analysis and
// the checks after the analysis are the test's own business) and put back as
// the engine installed them afterwards, the frame and the model freed.
#pragma once

#include <gtest/gtest.h>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"

class AnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installed_ = ElasticAnalysisHooks();
    ElasticAnalysisHooks() = ElasticAnalysisHooksRecord();
    CreateBuilding();
  }
  void TearDown() override {
    ElasticAnalysisHooks() = installed_;
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    DestroyBuilding();
  }

 private:
  ElasticAnalysisHooksRecord installed_;
};
