// The test support this program takes: the engine tests' build compiles
// these files in its own batches (and marks them so), so they come in here.
#include "tests/support/build_paths.cpp"
#include "tests/support/test_folder.cpp"
