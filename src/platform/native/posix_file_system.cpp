/*
 * Implements the FileSystem seam with POSIX calls. Native turns each path's backslashes into
 * slashes, and Fail turns errno into an IoError holding its text and value. All writes go through
 * WriteFile, which opens the file, writes it in full, optionally fsyncs it and closes it
 * explicitly. An Fd guard closes the descriptor on every early return.
 */
#include "platform/native/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace dv {
namespace {

std::string Native(const std::string& path) {
  std::string p = path;
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  return p;
}

bool Fail(IoError& error, const std::string& what, const std::string& path) {
  // errno is read first, before building the message can change it.
  const int code = errno;
  error = {what + " \"" + path + "\": " + std::strerror(code), static_cast<unsigned long>(code)};
  return false;
}

// Closes the descriptor when the scope ends.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closing can report a late write error, so writers close explicitly.
  bool Close() {
    const int fd = fd_;
    // The descriptor is cleared before closing, so the destructor never closes it a second time,
    // even when close fails.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      // An interrupted write is retried. Short writes are handled by the loop, which advances past
      // the bytes already written.
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool WriteFile(const std::string& path, std::string_view contents, int flags, bool sync,
               IoError& error) {
  const std::string p = Native(path);
  // The 0644 mode applies only when the file is created. flags adds O_TRUNC or O_APPEND.
  Fd fd(::open(p.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644));
  if (fd.get() < 0) return Fail(error, "Cannot open", path);
  if (!WriteAll(fd.get(), contents)) return Fail(error, "Cannot write", path);
  // Only WriteNewFile asks for the sync. Appends are not flushed to disk.
  if (sync && ::fsync(fd.get()) != 0) return Fail(error, "Cannot flush", path);
  if (!fd.Close()) return Fail(error, "Cannot close", path);
  return true;
}

}  // namespace

bool PosixFileSystem::FileExists(const std::string& path) {
  struct stat st;
  // stat follows symbolic links. A directory, device or missing path gives false.
  return ::stat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileSystem::DirectoryExists(const std::string& path) {
  struct stat st;
  return ::stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::CreateDirectories(const std::string& path, IoError& error) {
  std::error_code ec;
  // The error_code overload throws nothing. A folder that already exists is not an error.
  std::filesystem::create_directories(Native(path), ec);
  if (ec) {
    error = {"Cannot create \"" + path + "\": " + ec.message(),
             static_cast<unsigned long>(ec.value())};
    return false;
  }
  return true;
}

bool PosixFileSystem::ReadWholeFile(const std::string& path, std::string& contents,
                                    IoError& error) {
  Fd fd(::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return Fail(error, "Cannot open", path);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return Fail(error, "Cannot read", path);
  // The buffer is sized from fstat. If the file shrinks meanwhile, EOF ends the loop and the
  // resize below trims it: 100 bytes expected and 80 read leaves 80. Bytes added after fstat are
  // not read.
  contents.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::read(fd.get(), contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(error, "Cannot read", path);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  contents.resize(done);
  return true;
}

bool PosixFileSystem::WriteNewFile(const std::string& path, std::string_view contents,
                                   IoError& error) {
  return WriteFile(path, contents, O_TRUNC, true, error);
}

bool PosixFileSystem::AppendToFile(const std::string& path, std::string_view contents,
                                   IoError& error) {
  return WriteFile(path, contents, O_APPEND, false, error);
}

bool PosixFileSystem::MoveReplace(const std::string& from, const std::string& to, IoError& error) {
  // rename replaces an existing target in one step when both paths are on the same file system.
  if (std::rename(Native(from).c_str(), Native(to).c_str()) != 0) {
    return Fail(error, "Cannot rename", from);
  }
  return true;
}

bool PosixFileSystem::CopyFileOver(const std::string& from, const std::string& to, IoError& error) {
  std::string contents;
  // The whole file is held in memory. The copy is truncated and synced like any new file, and the
  // first failing step sets error.
  return ReadWholeFile(from, contents, error) && WriteNewFile(to, contents, error);
}

bool PosixFileSystem::RemoveFile(const std::string& path, IoError& error) {
  if (::unlink(Native(path).c_str()) != 0) return Fail(error, "Cannot delete", path);
  return true;
}

}  // namespace dv
