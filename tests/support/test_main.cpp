// The main of every test executable: the real layers in force, as in the
// program, then every test.
#include <gtest/gtest.h>

#include "tests/support/layer_doubles.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  InstallLayers();
  return RUN_ALL_TESTS();
}
