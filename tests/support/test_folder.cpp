/*
 * Resets the global StoredModelArrays before and after each test, so no test sees arrays left by
 * another.
 */
#include "tests/support/test_folder.h"

#include "model/building.h"
#include "model/files/project_file.h"

void ProjectFileFixture::SetUp() {
  dir_ = FreshTestFolder(prefix_);
  StoredModelArrays = StoredModelArraysRecord();
}

void ProjectFileFixture::TearDown() {
  StoredModelArrays = StoredModelArraysRecord();
  DestroyBuilding();
  std::filesystem::remove_all(dir_);
}
