// Folders and files of the tests: an empty folder of the running test in the
// system's temporary folder, whole files as bytes, the project-file fixture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Makes (emptied first) the folder "<prefix>-<process id>-<test name>" in the
// temporary folder and returns its path; the fixture removes it when done.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / (prefix + "-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The bytes of a file (none when it cannot be read); writes bytes as a file.
// Read in one piece: the fuzz targets read several files per input.
inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}
inline bool WriteFileBytes(const std::filesystem::path& p, const uint8_t* data, size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}
inline void WriteFileBytes(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  WriteFileBytes(p, b.data(), b.size());
}
// The same as text: the file's bytes whole (empty when it cannot be read).
inline std::string ReadFileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteFileText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
// Cuts the last `bytes` bytes off a file, as a copy broken off in transfer
// would be; false when the file is missing or shorter.
inline bool CutFileEnd(const std::filesystem::path& p, uintmax_t bytes) {
  std::error_code e;
  const uintmax_t size = std::filesystem::file_size(p, e);
  if (e || size < bytes) return false;
  std::filesystem::resize_file(p, size - bytes, e);
  return !e;
}

// A fixture of the project-file tests: a fresh folder `dir_`, no model arrays
// kept from an earlier file; the building is destroyed and the folder
// removed at the end.
class ProjectFileFixture : public ::testing::Test {
 protected:
  explicit ProjectFileFixture(const char* prefix) : prefix_(prefix) {}
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};
