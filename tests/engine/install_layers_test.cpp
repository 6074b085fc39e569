// The engine's layers: every operation a real layer has built answers itself
// once the layers are installed, and every default notes that it answered.
#include <gtest/gtest.h>

#include "analysis/analysis_layer.h"
#include "design/design_layer.h"
#include "model/building.h"
#include "nonlinear/nonlinear_layer.h"
#include "engine/install_layers.h"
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

// Each real layer says in Provides exactly what it overrides: a provided
// operation never falls to its default, and one it does not provide does.
TEST_F(EngineLayers, NoBuiltOperationIsLeftAtItsDefault) {
  EXPECT_EQ(OperationsMisreported(Analysis(), AnalysisOperations()), std::vector<std::string>());
  EXPECT_EQ(OperationsMisreported(Design(), DesignOperations()), std::vector<std::string>());
  EXPECT_EQ(OperationsMisreported(Nonlinear(), NonlinearOperations()), std::vector<std::string>());
  EXPECT_FALSE(ProvidedOperations(Analysis(), AnalysisOperations()).empty());
  EXPECT_FALSE(ProvidedOperations(Design(), DesignOperations()).empty());
}

// The check above relies on the defaults noting themselves: with no layer
// installed every operation is answered by its default, and none is provided.
TEST_F(EngineLayers, EveryDefaultNotesThatItAnswered) {
  InstallAnalysisLayer(nullptr);
  InstallDesignLayer(nullptr);
  InstallNonlinearLayer(nullptr);
  InstallViewLayer(nullptr);
  EXPECT_EQ(OperationsMisreported(Analysis(), AnalysisOperations()), std::vector<std::string>());
  EXPECT_EQ(OperationsMisreported(Design(), DesignOperations()), std::vector<std::string>());
  EXPECT_EQ(OperationsMisreported(Nonlinear(), NonlinearOperations()), std::vector<std::string>());
  EXPECT_EQ(OperationsMisreported(Views(), ViewOperations()), std::vector<std::string>());
  EXPECT_EQ(ProvidedOperations(Analysis(), AnalysisOperations()), std::vector<std::string>());
  EXPECT_EQ(ProvidedOperations(Views(), ViewOperations()), std::vector<std::string>());
}

// A double provides what the test set, and only that.
TEST_F(EngineLayers, ADoubleProvidesWhatTheTestSet) {
  TestDesignLayer design;
  design.envelopeStresses = [] {};
  EXPECT_EQ(ProvidedOperations(Design(), DesignOperations()), std::vector<std::string>{"EnvelopeStresses"});
  EXPECT_EQ(OperationsMisreported(Design(), DesignOperations()), std::vector<std::string>());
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
