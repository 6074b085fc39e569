// Tests that run the elastic analysis on a building made in code: a new
// building, and the frame and the model freed afterwards.
#pragma once

#include <gtest/gtest.h>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"

class AnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateBuilding(); }
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    DestroyBuilding();
  }
};
