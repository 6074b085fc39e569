// The program's layers: after InstallLayers every operation the windows have
// built answers itself, and the engine's layers are in force too.
#include <gtest/gtest.h>

#include "analysis/analysis_layer.h"
#include "app/application.h"
#include "app/view_layer.h"
#include "model/building.h"
#include "tests/support/layer_doubles.h"

namespace {

TEST(ProgramLayers, NoBuiltWindowOperationIsLeftAtItsDefault) {
  CreateBuilding();
  InstallLayers();
  EXPECT_NE(dynamic_cast<PelsarViewLayer*>(&Views()), nullptr);
  EXPECT_NE(dynamic_cast<PelsarAnalysisLayer*>(&Analysis()), nullptr);
  EXPECT_EQ(OperationsMisreported(Views(), ViewOperations()), std::vector<std::string>());
  EXPECT_FALSE(ProvidedOperations(Views(), ViewOperations()).empty());
  DestroyBuilding();
}

}  // namespace
