#include "model/files/file_io.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool ByteReader::Load(const std::string& path) {
  bytes_.clear();
  pos_ = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = true;
  // Size the buffer once from the file's size, then read; a file that
  // changes size meanwhile is still read whole, in chunks.
  struct stat info;
  size_t expected = 0;
  if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    expected = static_cast<size_t>(info.st_size);
  try {
    bytes_.resize(expected);
    size_t got = expected ? std::fread(bytes_.data(), 1, expected, f) : 0;
    bytes_.resize(got);
    uint8_t chunk[65536];
    for (;;) {
      size_t n = std::fread(chunk, 1, sizeof chunk, f);
      if (n) bytes_.insert(bytes_.end(), chunk, chunk + n);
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
    // The new file takes the permissions a plain create would have given it.
    mode_t mask = umask(0);
    umask(mask);
    chmod(temp_.c_str(), 0666 & ~mask);
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) ok = false;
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

bool WriteFileSafely(const std::string& path, const std::string& text) {
  SafeFileWriter file;
  if (!file.Open(path)) return false;
  if (!file.WriteText(text)) {
    file.Abandon();
    return false;
  }
  return file.Commit();
}
