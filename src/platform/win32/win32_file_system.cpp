/*
 * Implements FileSystem with wide-character Win32 calls. Every failing step ends in Fail, which
 * fills the IoError with the action, the path, the system's text and its code, and returns false
 * so callers can return its result directly. Reads and writes move data in pieces of at most 16
 * MiB because ReadFile and WriteFile take a DWORD count. Writers close their handles explicitly so
 * that errors reported at close turn into failures.
 */
#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_handle.h"

namespace dv {
namespace {

// Reads GetLastError before building any strings, so it must follow the failing call directly.
// Gives messages such as Cannot open "C:\x.txt": plus the system text.
bool Fail(IoError& error, const std::string& what, const std::string& path) {
  const DWORD code = GetLastError();
  error = {what + " \"" + path + "\": " + SystemErrorText(code), code};
  return false;
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str());
}

// Loops because WriteFile may write fewer bytes than asked; each call takes at most 1<<24 bytes. A
// call that writes nothing counts as failure, which keeps the loop from spinning.
bool WriteAll(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size(), 1u << 24));
    DWORD written = 0;
    if (!WriteFile(file, data.data(), chunk, &written, nullptr) || written == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool Win32FileSystem::FileExists(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::DirectoryExists(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates parents first, recursing on the text before the last backslash. "C:\a\b" ensures "C:\a"
// and then creates "C:\a\b"; the recursion stops when the slash index is 2 or less, so "C:\" is
// never created. ERROR_ALREADY_EXISTS counts as success.
bool Win32FileSystem::CreateDirectories(const std::string& path, IoError& error) {
  if (path.empty() || DirectoryExists(path)) return true;
  const size_t slash = path.find_last_of('\\');
  if (slash != std::string::npos && slash > 2 && !CreateDirectories(path.substr(0, slash), error)) {
    return false;
  }
  if (!CreateDirectoryW(Wide(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return Fail(error, "Cannot create", path);
  }
  return true;
}

// Sizes the string from GetFileSizeEx and then reads in pieces. If the file shrinks meanwhile, a
// zero read stops the loop and the string is trimmed to what arrived. Bytes added after the size
// was taken are not read.
bool Win32FileSystem::ReadWholeFile(const std::string& path, std::string& contents,
                                    IoError& error) {
  UniqueHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return Fail(error, "Cannot open", path);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) return Fail(error, "Cannot read", path);
  contents.resize(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < contents.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size() - done, 1u << 24));
    DWORD read = 0;
    if (!ReadFile(file.get(), contents.data() + done, chunk, &read, nullptr)) {
      return Fail(error, "Cannot read", path);
    }
    if (read == 0) break;
    done += read;
  }
  contents.resize(done);
  return true;
}

// CREATE_ALWAYS truncates any existing file, and no sharing is allowed while writing. Data is
// flushed to disk before the checked close.
bool Win32FileSystem::WriteNewFile(const std::string& path, std::string_view contents,
                                   IoError& error) {
  UniqueHandle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return Fail(error, "Cannot create", path);
  if (!WriteAll(file.get(), contents)) return Fail(error, "Cannot write", path);
  if (!FlushFileBuffers(file.get())) return Fail(error, "Cannot flush", path);
  if (!file.Close()) return Fail(error, "Cannot close", path);
  return true;
}

// OPEN_ALWAYS creates the file when it is missing. FILE_APPEND_DATA without GENERIC_WRITE makes
// each write land at the end. There is no flush, unlike WriteNewFile.
bool Win32FileSystem::AppendToFile(const std::string& path, std::string_view contents,
                                   IoError& error) {
  UniqueHandle file(CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return Fail(error, "Cannot open", path);
  if (!WriteAll(file.get(), contents)) return Fail(error, "Cannot write", path);
  if (!file.Close()) return Fail(error, "Cannot close", path);
  return true;
}

// Replaces an existing target. With MOVEFILE_WRITE_THROUGH the call returns only once the move is
// on disk. Errors name the target.
bool Win32FileSystem::MoveReplace(const std::string& from, const std::string& to, IoError& error) {
  if (!MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return Fail(error, "Cannot replace", to);
  }
  return true;
}

// FALSE means an existing target is overwritten; errors name the source.
bool Win32FileSystem::CopyFileOver(const std::string& from, const std::string& to, IoError& error) {
  if (!CopyFileW(Wide(from).c_str(), Wide(to).c_str(), FALSE)) {
    return Fail(error, "Cannot copy", from);
  }
  return true;
}

bool Win32FileSystem::RemoveFile(const std::string& path, IoError& error) {
  if (!DeleteFileW(Wide(path).c_str())) return Fail(error, "Cannot delete", path);
  return true;
}

}  // namespace dv
