#include "model/files/file_io.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool ByteReader::Load(const std::string& path) {
  bytes_.clear();
  pos_ = 0;
  failure_ = FileFailureNone;
  // Look before opening: opening a pipe would wait for a writer.
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) {
    failure_ = FileNotRegular;
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // The file opened may differ from the one looked at: look again.
  if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(f);
    failure_ = FileNotRegular;
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > kMaxProjectFileSize) {
    std::fclose(f);
    failure_ = FileTooLarge;
    return false;
  }
  bool ok = true;
  // Size the buffer once from the file's size, then read; a file that grows
  // meanwhile is still read whole, in chunks, up to the bound.
  const size_t expected = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  try {
    bytes_.resize(expected);
    size_t got = expected ? std::fread(bytes_.data(), 1, expected, f) : 0;
    bytes_.resize(got);
    uint8_t chunk[65536];
    for (;;) {
      size_t n = std::fread(chunk, 1, sizeof chunk, f);
      if (n) bytes_.insert(bytes_.end(), chunk, chunk + n);
      if (bytes_.size() > kMaxProjectFileSize) {
        failure_ = FileTooLarge;
        ok = false;
        break;
      }
      if (n < sizeof chunk) break;
    }
    if (std::ferror(f)) ok = false;
  } catch (...) {
    ok = false;
  }
  std::fclose(f);
  if (!ok) std::vector<uint8_t>().swap(bytes_);
  return ok;
}

bool ByteReader::Read(void* buffer, size_t size, size_t count) {
  if (size && count > Remaining() / size) return false;
  size_t n = size * count;
  if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return true;
}

bool ByteReader::ReadLine(std::string& line) {
  line.clear();
  if (pos_ >= bytes_.size()) return false;
  const uint8_t* start = bytes_.data() + pos_;
  const void* lf = std::memchr(start, '\n', bytes_.size() - pos_);
  size_t len = lf ? static_cast<size_t>(static_cast<const uint8_t*>(lf) - start) : bytes_.size() - pos_;
  line.assign(reinterpret_cast<const char*>(start), len);
  pos_ += len + (lf ? 1 : 0);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Open(const std::string& path) {
  Abandon();
  failure_ = FileFailureNone;
  keepMode_ = false;
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    // Only a regular file is replaced, and only one the user may write.
    if (!S_ISREG(info.st_mode)) {
      failure_ = FileNotRegular;
      return false;
    }
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0) {
      failure_ = FileReadOnly;
      return false;
    }
    keepMode_ = true;
    mode_ = info.st_mode & 07777;
  }
  path_ = path;
  temp_ = path + ".tmp-XXXXXX";
  std::vector<char> name(temp_.begin(), temp_.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    temp_.clear();
    return false;
  }
  temp_ = name.data();
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    std::remove(temp_.c_str());
    temp_.clear();
    return false;
  }
  failed_ = false;
  return true;
}

bool SafeFileWriter::Write(const void* buffer, size_t size, size_t count) {
  if (failed_ || !file_) return false;
  if (size == 0 || count == 0) return true;
  if (std::fwrite(buffer, size, count, file_) != count) failed_ = true;
  return !failed_;
}

bool SafeFileWriter::Commit() {
  if (!file_) return false;
  bool ok = !failed_;
  if (std::fflush(file_) != 0) ok = false;
  if (ok && fsync(fileno(file_)) != 0) ok = false;
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  if (ok) {
    // The new file takes the permissions of the file it replaces, or those a
    // plain create would have given it.
    mode_t mode = static_cast<mode_t>(mode_);
    if (!keepMode_) {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    if (chmod(temp_.c_str(), mode) != 0) ok = false;
    if (ok && std::rename(temp_.c_str(), path_.c_str()) != 0) ok = false;
  }
  if (!ok) std::remove(temp_.c_str());
  temp_.clear();
  return ok;
}

void SafeFileWriter::Abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::remove(temp_.c_str());
    temp_.clear();
  }
}

bool WriteFileSafely(const std::string& path, const std::string& text, int* failureId) {
  SafeFileWriter file;
  if (!file.Open(path)) {
    if (failureId) *failureId = file.FailureId();
    return false;
  }
  if (!file.WriteText(text)) {
    file.Abandon();
    return false;
  }
  return file.Commit();
}
