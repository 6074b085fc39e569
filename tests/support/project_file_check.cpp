/*
 * Puts input bytes through the program's own open and save, first as a binary project and then as
 * a text one, and reports the first step that fails as a sentence. The steps share the global
 * Building, which each opening replaces, and fixed file names in the caller's folder, which the
 * second pass overwrites.
 */
#include "tests/support/project_file_check.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "tests/support/test_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Opens `path` as `kind` into a new building.
bool OpenAs(int kind, const std::string& path) {
  CreateBuilding();
  return Building->Open(kind, path);
}

}  // namespace

std::string SaveAndReopenProject(const std::string& folder, const char* what) {
  const std::string pel = folder + "/out.pel", txt = folder + "/out.txt", again = folder + "/again.pel";
  // Both files are saved before anything is opened, because OpenAs replaces the building they are
  // written from.
  if (!Building->Save(ProjectFileBinary, pel)) return std::string(what) + ": the binary file cannot be saved";
  if (!Building->Save(ProjectFileText, txt)) return std::string(what) + ": the text file cannot be saved";
  if (!OpenAs(ProjectFileBinary, pel)) return std::string(what) + ": the saved binary file does not open";
  if (!Building->Save(ProjectFileBinary, again)) return std::string(what) + ": the reopened file cannot be saved";
  if (ReadFileBytes(again) != ReadFileBytes(pel)) return std::string(what) + ": the reopened file saves other bytes";
  if (!OpenAs(ProjectFileText, txt)) return std::string(what) + ": the exported text file does not import";
  return std::string();
}

namespace {

std::string CheckProjectAs(int kind, const uint8_t* data, size_t size, const std::string& folder) {
  const char* what = kind == ProjectFileBinary ? "as binary" : "as text";
  const std::string in = folder + (kind == ProjectFileBinary ? "/in.pel" : "/in.txt");
  if (!WriteFileBytes(in, data, size)) return std::string(what) + ": the input cannot be written";
  if (!OpenAs(kind, in)) {
    // Refusing an input is a valid outcome, so only a change to its bytes on disk counts as a
    // failure here.
    if (ReadFileBytes(in) != Bytes(data, data + size)) return std::string(what) + ": a refused input was changed";
    return std::string();
  }
  return SaveAndReopenProject(folder, what);
}

}  // namespace

std::string CheckProjectFileInput(const uint8_t* data, size_t size, const std::string& folder) {
  std::string fault = CheckProjectAs(ProjectFileBinary, data, size, folder);
  if (fault.empty()) fault = CheckProjectAs(ProjectFileText, data, size, folder);
  // Reached after a failure as well, so no building outlives the check.
  DestroyBuilding();
  return fault;
}
