// Byte-exact file input and output for the project files.
//
// Reading takes the whole file into memory first, so every record read is
// checked against the bytes that are really there: a truncated or foreign
// file fails cleanly instead of reading past its end, and a count read from a
// file can be checked against the bytes left before anything is allocated.
// Writing goes to a temporary file in the same folder that replaces the
// target only once it was written whole. Every file the program writes goes
// through SafeFileWriter.
//
// A target that is a symbolic link is written through: the link is followed
// to its file and the file is replaced beside itself, so the link stays a
// link. A target with other hard links (more than one name) is rewritten in
// place, as Vim and Emacs do, so that every name shows the new content: the
// new content is first written whole to a temporary file and the old content
// copied aside, and should the rewrite fail the old content is put back.
// The file-size limit (SIGXFSZ) is ignored from the first writer on, so that
// a write beyond it fails (EFBIG) instead of killing the program and leaving
// its temporary file behind.
//
// Both refuse what is no project file to begin with: an input that is not a
// regular file (a folder, a device such as /dev/zero, a pipe) or is larger
// than any project (kMaxProjectFileSize), and a target the user may not write.
// Why they refused is a string-table id (FailureId).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Largest file the readers take: far beyond any building the 16-bit counts
// allow, far below what would exhaust memory.
constexpr uint64_t kMaxProjectFileSize = UINT64_C(1) << 30;

// Why a file operation refused (string-table ids).
enum FileFailure {
  FileFailureNone = 0,
  FileNotRegular = 29100,     // a folder, a device or a pipe
  FileTooLarge = 29101,       // larger than kMaxProjectFileSize
  FileReadOnly = 29120,       // a target the user may not write
  FileNoFolder = 29121,       // the folder is missing or may not be written
  FileDiskFull = 29122,       // no space left (or the quota is reached)
  FileSizeLimit = 29123,      // beyond the file-size limit of the process
  FileWriteError = 29124,     // any other failed write, flush or replace
  FileLinkLoop = 29125,       // a symbolic link that leads to no file name
};

// The FailureId of the last SafeFileWriter that failed (0 after one that
// succeeded), for callers that hand on only true or false; and its text.
int LastFileWriteFailure();
std::string LastFileWriteFailureText();

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Loads a whole file; false when it cannot be opened or read, is not a
  // regular file or is larger than kMaxProjectFileSize (FailureId says which
  // of the last two).
  bool Load(const std::string& path);
  int FailureId() const { return failure_; }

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
  int failure_ = FileFailureNone;
};

class SafeFileBatch;

class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Opens a temporary file beside `path` (beside the file a symbolic link
  // leads to); false when it cannot be created, or when `path` exists and is
  // not a regular file or is one the user may not write (read-only: no write
  // permission at all, or none for this user); FailureId says why.
  bool Open(const std::string& path);
  int FailureId() const { return failure_; }
  // Writes count records of `size` bytes; false on a short write (and every
  // later write fails too).
  bool Write(const void* buffer, size_t size, size_t count = 1);
  bool WriteText(const std::string& text) { return Write(text.data(), 1, text.size()); }
  bool Failed() const { return failed_; }
  std::FILE* Handle() const { return file_; }

  // Flushes and moves the temporary file over the target, with the target's
  // permissions when it existed (else those a plain create gives); a target
  // with other hard links is rewritten in place instead. False, and the
  // target as it was, when anything failed (FailureId says why).
  bool Commit();
  // Ends the file for `batch`: the temporary file written whole and closed,
  // its writing to the disk started; the batch flushes it and puts it in
  // place of the target with the others. False, the temporary file removed
  // and the target as it was, when anything failed (FailureId says why). A
  // target with other hard links is rewritten in place at once (Commit).
  bool Commit(SafeFileBatch& batch);
  // Drops the temporary file; the target stays as it was.
  void Abandon();

 private:
  std::FILE* file_ = nullptr;
  std::string asked_;  // the path as the caller named it
  std::string path_;
  std::string temp_;
  bool failed_ = false;
  int failure_ = FileFailureNone;
  bool keepMode_ = false;  // the target existed: its permissions go to the new file
  bool inPlace_ = false;   // the target has other hard links
  unsigned mode_ = 0;

  bool Fail(int id);
  bool RewriteInPlace();
};

// Many files saved in one go (the DXF files of the drawing sheets): each is
// written whole to its own temporary file as SafeFileWriter writes it, and
// the batch flushes them to the disk together (one flush of their file
// system in place of one per file), then renames each over its target and
// flushes their folders once. A file replaces its target only once it is on
// the disk; a file that fails at any step keeps its target as it was, loses
// its temporary file and is named in FailedPaths, while the others are put
// in place. A batch destroyed with files waiting commits them.
class SafeFileBatch {
 public:
  SafeFileBatch() = default;
  ~SafeFileBatch();
  SafeFileBatch(const SafeFileBatch&) = delete;
  SafeFileBatch& operator=(const SafeFileBatch&) = delete;

  // Flushes and puts in place every file waiting; false when any failed.
  bool Commit();
  // Takes the files waiting in `other` after those waiting here (`other`
  // is left with none), so that files written side by side, each into a
  // batch of its own, are put in place together in an order of the
  // caller's choice. A batch is filled from one thread at a time.
  void Absorb(SafeFileBatch& other);
  // Drops every file waiting: the temporary files removed, the targets
  // left as they were; none is named as failed.
  void Discard();
  // The files waiting for the commit.
  size_t Waiting() const { return waiting_.size(); }
  // The paths (as the writers were opened on them) of the files that failed
  // in the commits so far, in the order of their writing, and the reason of
  // the first (a string-table id).
  const std::vector<std::string>& FailedPaths() const { return failed_; }
  int FailureId() const { return failure_; }

 private:
  friend class SafeFileWriter;
  struct Entry {
    std::string asked;  // the path as the caller named it
    std::string path;   // the file written (links followed)
    std::string temp;
  };
  std::vector<Entry> waiting_;
  std::vector<std::string> failed_;
  int failure_ = FileFailureNone;

  void Fail(const Entry& entry, int id);
};

// Writes `text` as the whole content of `path` through a SafeFileWriter:
// false, and the target as it was, when anything failed (failureId says why).
bool WriteFileSafely(const std::string& path, const std::string& text, int* failureId = nullptr);
