#include "model/files/file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/strings.h"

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

namespace {

// Writers may work side by side (the DXF pages of a sheet): the last one's
// word is taken whole.
std::atomic<int> lastWriteFailure{FileFailureNone};

int FailureOfErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return FileDiskFull;
    case EFBIG: return FileSizeLimit;
    default: return FileWriteError;
  }
}

// Where writing `path` lands: the file a chain of symbolic links leads to
// (the path itself when it is no link). False for a chain that loops or is
// too long.
bool ResolveLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = readlink(target.c_str(), buffer.data(), buffer.size());
    if (n < 0 || static_cast<size_t>(n) >= buffer.size()) return false;
    const std::string link(buffer.data(), static_cast<size_t>(n));
    if (!link.empty() && link[0] == '/') {
      target = link;
    } else {
      const size_t slash = target.find_last_of('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
    }
  }
  return false;
}

// Writes the whole of `size` bytes to fd; false with errno on failure.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies the content of `from` over the content of the open `to` (truncated
// first); false with errno on failure.
bool CopyInto(int from, int to) {
  if (lseek(from, 0, SEEK_SET) < 0 || ftruncate(to, 0) != 0 || lseek(to, 0, SEEK_SET) < 0) return false;
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(from, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return fsync(to) == 0;
    if (!WriteAll(to, chunk, static_cast<size_t>(n))) return false;
  }
}

}  // namespace

int LastFileWriteFailure() { return lastWriteFailure; }

std::string LastFileWriteFailureText() {
  const int failure = lastWriteFailure;
  return failure ? LoadResString(failure) : std::string();
}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Fail(int id) {
  failure_ = id;
  lastWriteFailure = id;
  return false;
}

bool SafeFileWriter::Open(const std::string& path) {
  Abandon();
  // A write beyond the file-size limit fails with EFBIG instead of killing
  // the program (SIGXFSZ) with its temporary file left behind.
  static const bool sizeSignalIgnored = signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)sizeSignalIgnored;
  failure_ = FileFailureNone;
  lastWriteFailure = FileFailureNone;
  keepMode_ = false;
  inPlace_ = false;
  std::string target;
  if (!ResolveLinks(path, target)) return Fail(FileLinkLoop);
  struct stat info;
  if (stat(target.c_str(), &info) == 0) {
    // Only a regular file is replaced, and only one the user may write.
    if (!S_ISREG(info.st_mode)) return Fail(FileNotRegular);
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(target.c_str(), W_OK) != 0)
      return Fail(FileReadOnly);
    keepMode_ = true;
    inPlace_ = info.st_nlink > 1;
    mode_ = info.st_mode & 07777;
  }
  asked_ = path;
  path_ = target;
  temp_ = target + ".tmp-XXXXXX";
  std::vector<char> name(temp_.begin(), temp_.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    const int error = errno;
    temp_.clear();
    return Fail(error == ENOSPC || error == EDQUOT ? FileDiskFull : FileNoFolder);
  }
  temp_ = name.data();
  file_ = fdopen(fd, "w+b");
  if (!file_) {
    close(fd);
    std::remove(temp_.c_str());
    temp_.clear();
    return Fail(FileWriteError);
  }
  failed_ = false;
  return true;
}

bool SafeFileWriter::Write(const void* buffer, size_t size, size_t count) {
  if (failed_ || !file_) return false;
  if (size == 0 || count == 0) return true;
  if (std::fwrite(buffer, size, count, file_) != count) {
    failed_ = true;
    Fail(FailureOfErrno(errno));
  }
  return !failed_;
}

// The target has other names: its content is replaced in place, from the
// temporary file written whole, with the old content copied aside first and
// put back should the rewrite fail.
bool SafeFileWriter::RewriteInPlace() {
  const int fresh = fileno(file_);
  const int target = open(path_.c_str(), O_RDWR);
  if (target < 0) return Fail(FileWriteError);
  std::string saved = path_ + ".old-XXXXXX";
  int backup = mkstemp(saved.data());
  bool ok = backup >= 0;
  if (!ok) Fail(errno == ENOSPC || errno == EDQUOT ? FileDiskFull : FileNoFolder);
  if (ok && !CopyInto(target, backup)) ok = Fail(FailureOfErrno(errno));
  if (ok && !CopyInto(fresh, target)) {
    Fail(FailureOfErrno(errno));
    ok = false;
    CopyInto(backup, target);  // the old content back, as far as it goes
  }
  close(target);
  if (backup >= 0) {
    close(backup);
    std::remove(saved.c_str());
  }
  return ok;
}

bool SafeFileWriter::Commit() {
  if (!file_) return false;
  bool ok = !failed_;
  if (ok && std::fflush(file_) != 0) ok = Fail(FailureOfErrno(errno));
  if (ok && fsync(fileno(file_)) != 0) ok = Fail(FailureOfErrno(errno));
  if (ok && inPlace_) ok = RewriteInPlace();
  if (std::fclose(file_) != 0 && ok) ok = Fail(FailureOfErrno(errno));
  file_ = nullptr;
  if (ok && !inPlace_) {
    // The new file takes the permissions of the file it replaces, or those a
    // plain create would have given it.
    mode_t mode = static_cast<mode_t>(mode_);
    if (!keepMode_) {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    if (chmod(temp_.c_str(), mode) != 0) ok = Fail(FileWriteError);
    if (ok && std::rename(temp_.c_str(), path_.c_str()) != 0) ok = Fail(FileWriteError);
  }
  if (!ok || inPlace_) std::remove(temp_.c_str());
  temp_.clear();
  if (ok) lastWriteFailure = FileFailureNone;
  return ok;
}

bool SafeFileWriter::Commit(SafeFileBatch& batch) {
  if (!file_) return false;
  if (inPlace_) return Commit();
  bool ok = !failed_;
  if (ok && std::fflush(file_) != 0) ok = Fail(FailureOfErrno(errno));
  if (ok) {
    // The permissions of the file it replaces, or those of a plain create,
    // given now: the batch only renames it.
    mode_t mode = static_cast<mode_t>(mode_);
    if (!keepMode_) {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    if (fchmod(fileno(file_), mode) != 0) ok = Fail(FileWriteError);
  }
  // Its writing to the disk starts now, beside the work on the files that
  // follow; the batch's flush waits for it and finds any failure.
  if (ok) sync_file_range(fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
  if (std::fclose(file_) != 0 && ok) ok = Fail(FailureOfErrno(errno));
  file_ = nullptr;
  if (!ok) {
    std::remove(temp_.c_str());
    temp_.clear();
    return false;
  }
  batch.waiting_.push_back({asked_, path_, temp_});
  temp_.clear();
  lastWriteFailure = FileFailureNone;
  return true;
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

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes one file's data to the disk; false with errno on failure.
bool FlushFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fdatasync(fd) == 0;
  const int error = errno;
  close(fd);
  errno = error;
  return ok;
}

}  // namespace

SafeFileBatch::~SafeFileBatch() {
  if (!waiting_.empty()) Commit();
}

void SafeFileBatch::Absorb(SafeFileBatch& other) {
  if (&other == this) return;
  waiting_.insert(waiting_.end(), std::make_move_iterator(other.waiting_.begin()),
                  std::make_move_iterator(other.waiting_.end()));
  other.waiting_.clear();
}

void SafeFileBatch::Discard() {
  for (const Entry& e : waiting_) std::remove(e.temp.c_str());
  waiting_.clear();
}

void SafeFileBatch::Fail(const Entry& entry, int id) {
  std::remove(entry.temp.c_str());
  failed_.push_back(entry.asked);
  if (failure_ == FileFailureNone) failure_ = id;
  lastWriteFailure = id;
}

bool SafeFileBatch::Commit() {
  const size_t failedBefore = failed_.size();
  std::vector<Entry> entries;
  entries.swap(waiting_);
  std::vector<bool> flushed(entries.size(), false);
  // One flush of the file system per folder, where one file each would
  // wait for the disk every time. Should it fail, each file of the folder
  // is flushed on its own, so that the failure falls on its own file; when
  // none fails then (the error was taken by the first flush) every file of
  // the folder is taken as failed, the targets kept.
  std::vector<std::string> folders;
  for (const Entry& e : entries) {
    const std::string folder = FolderOf(e.path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (const std::string& folder : folders) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool whole = fd >= 0 && syncfs(fd) == 0;
    const bool wholeFailed = fd >= 0 && !whole;  // not a folder we may only enter
    if (fd >= 0) close(fd);
    bool anyFailed = false;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (FolderOf(entries[i].path) != folder) continue;
      if (whole) {
        flushed[i] = true;
      } else if (FlushFile(entries[i].temp)) {
        flushed[i] = true;
      } else {
        anyFailed = true;
        Fail(entries[i], FailureOfErrno(errno));
      }
    }
    if (wholeFailed && !anyFailed)
      for (size_t i = 0; i < entries.size(); ++i)
        if (FolderOf(entries[i].path) == folder && flushed[i]) {
          flushed[i] = false;
          Fail(entries[i], FileWriteError);
        }
  }
  std::vector<std::string> renamed;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!flushed[i]) continue;
    if (std::rename(entries[i].temp.c_str(), entries[i].path.c_str()) != 0) {
      Fail(entries[i], FileWriteError);
      continue;
    }
    const std::string folder = FolderOf(entries[i].path);
    if (std::find(renamed.begin(), renamed.end(), folder) == renamed.end()) renamed.push_back(folder);
  }
  // The new names on the disk too, once per folder.
  for (const std::string& folder : renamed) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
  }
  const bool ok = failed_.size() == failedBefore;
  if (ok) lastWriteFailure = FileFailureNone;
  return ok;
}

bool WriteFileSafely(const std::string& path, const std::string& text, int* failureId) {
  SafeFileWriter file;
  if (!file.Open(path)) {
    if (failureId) *failureId = file.FailureId();
    return false;
  }
  if (!file.WriteText(text)) {
    if (failureId) *failureId = file.FailureId();
    file.Abandon();
    return false;
  }
  if (file.Commit()) return true;
  if (failureId) *failureId = file.FailureId();
  return false;
}
