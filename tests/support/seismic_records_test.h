// The base of the tests that fill the seismic case records by hand: the
// counts, the load-slot layout, the project parameters and the load-slot
// tables are put back after each test. The layout starts with three static
// slots, the seismic slots 3 .. 6 and the modes from slot 7.
#pragma once

#include <gtest/gtest.h>

#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"

class SeismicRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDims_ = Dimensions;
    savedLayout_ = LoadSlotLayout;
    ProjectParameters = kDefaultProjectParameters;
    Dimensions.nlod = 3;
    LoadSlotLayout.seismic = 3;
    LoadSlotLayout.firstMode = 7;
  }
  void TearDown() override {
    Dimensions = savedDims_;
    LoadSlotLayout = savedLayout_;
    ProjectParameters = kDefaultProjectParameters;
    LoadSlotTables = LoadSlotTablesRecord();
  }

 private:
  DimensionsRecord savedDims_;
  LoadSlotLayoutRecord savedLayout_;
};
