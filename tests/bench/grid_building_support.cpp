// The grid buildings of the benchmarks. The engine tests' batches mark the
// test support sources as included elsewhere (a property of the folder, so
// for every target): the benchmarks compile this one through their own file.
#include "tests/support/grid_building.cpp"
