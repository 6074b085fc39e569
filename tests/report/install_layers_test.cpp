// The engine's layers: every operation a real layer has built answers itself
// once the layers are installed, and every default notes that it answered.
#include <gtest/gtest.h>

#include "analysis/analysis_layer.h"
#include "design/design_layer.h"
#include "model/building.h"
#include "nonlinear/nonlinear_layer.h"
#include "report/install_layers.h"
#include "tests/support/layer_doubles.h"

// The engine tests run with the engine's layers, as pelsar-batch does.
void InstallLayers() { InstallEngineLayers(); }

namespace {

class EngineLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateBuilding();
    InstallLayers();
  }
  void TearDown() override {
    InstallLayers();
    DestroyBuilding();
  }
};

TEST_F(EngineLayers, InstallLayersPutsTheRealLayersInForce) {
  EXPECT_NE(dynamic_cast<PelsarAnalysisLayer*>(&Analysis()), nullptr);
  EXPECT_NE(dynamic_cast<PelsarDesignLayer*>(&Design()), nullptr);
  EXPECT_NE(dynamic_cast<PelsarNonlinearLayer*>(&Nonlinear()), nullptr);
}

TEST_F(EngineLayers, NoBuiltOperationIsLeftAtItsDefault) {
  EXPECT_EQ(OperationsAnsweredByDefault(AnalysisOperations(), PelsarAnalysisLayer::BuiltOperations(), "AnalysisLayer"),
            std::vector<std::string>());
  EXPECT_EQ(OperationsAnsweredByDefault(DesignOperations(), PelsarDesignLayer::BuiltOperations(), "DesignLayer"),
            std::vector<std::string>());
  EXPECT_EQ(OperationsAnsweredByDefault(NonlinearOperations(), PelsarNonlinearLayer::BuiltOperations(),
                                        "NonlinearLayer"),
            std::vector<std::string>());
}

// The check above relies on the defaults noting themselves: with no layer
// installed every operation is answered by its default.
TEST_F(EngineLayers, EveryDefaultNotesThatItAnswered) {
  InstallAnalysisLayer(nullptr);
  InstallDesignLayer(nullptr);
  InstallNonlinearLayer(nullptr);
  InstallViewLayer(nullptr);
  struct Interface {
    const char* name;
    const std::vector<LayerOperation>& operations;
  };
  for (const Interface& i : {Interface{"AnalysisLayer", AnalysisOperations()}, Interface{"DesignLayer", DesignOperations()},
                             Interface{"NonlinearLayer", NonlinearOperations()},
                             Interface{"ViewLayer", ViewOperations()}}) {
    const std::vector<std::string> all = OperationNames(i.operations);
    EXPECT_EQ(OperationsAnsweredByDefault(i.operations, all, i.name), all) << i.name;
  }
}

// A substitute answers while it lives and puts back the layer it replaced.
TEST_F(EngineLayers, ASubstituteLayerAnswersWhileItLives) {
  AnalysisLayer* real = &Analysis();
  {
    TestAnalysisLayer analysis;
    analysis.checkData = [] { return true; };
    EXPECT_EQ(&Analysis(), &analysis);
    EXPECT_TRUE(Analysis().CheckData());
    EXPECT_FALSE(Analysis().UpdateSiteHazard());  // not set: the default
  }
  EXPECT_EQ(&Analysis(), real);
}

}  // namespace
