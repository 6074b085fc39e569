// Byte-exact file input and output for the project files.
//
// Reading takes the whole file into memory first, so every record read is
// checked against the bytes that are really there: a truncated or foreign
// file fails cleanly instead of reading past its end, and a count read from a
// file can be checked against the bytes left before anything is allocated.
// Writing goes to a temporary file in the same folder that replaces the
// target only once it was written whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Loads a whole file; false when it cannot be opened or read.
  bool Load(const std::string& path);

  size_t Size() const { return bytes_.size(); }
  size_t Position() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  void Seek(size_t pos) { pos_ = pos <= bytes_.size() ? pos : bytes_.size(); }
  const uint8_t* Data() const { return bytes_.data(); }

  // Copies count records of `size` bytes; false (nothing copied) when the
  // file holds fewer bytes.
  bool Read(void* buffer, size_t size, size_t count = 1);
  // True when `bytes` more bytes are there.
  bool Has(uint64_t bytes) const { return bytes <= Remaining(); }
  // Reads one line up to LF (the LF dropped, a CR before it dropped too);
  // false at the end of the data.
  bool ReadLine(std::string& line);

 private:
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Opens a temporary file beside `path`; false when it cannot be created.
  bool Open(const std::string& path);
  // Writes count records of `size` bytes; false on a short write (and every
  // later write fails too).
  bool Write(const void* buffer, size_t size, size_t count = 1);
  bool WriteText(const std::string& text) { return Write(text.data(), 1, text.size()); }
  bool Failed() const { return failed_; }
  std::FILE* Handle() const { return file_; }

  // Flushes and moves the temporary file over the target. False, and the
  // target untouched, when anything failed.
  bool Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temp_;
  bool failed_ = false;
};

// Writes `text` as the whole content of `path` through a SafeFileWriter:
// false, and the target as it was, when anything failed.
bool WriteFileSafely(const std::string& path, const std::string& text);
