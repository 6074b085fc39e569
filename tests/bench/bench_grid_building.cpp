// The grid buildings of the benchmarks. The engine tests compile
// tests/support/grid_building.cpp inside their own batches, which marks the
// file as a header for every target of the folder; the benchmarks compile it
// here.
#include "tests/support/grid_building.cpp"
