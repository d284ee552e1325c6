#include "recent/win32/win32_shortcut_reader.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/win32/error_mode.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_handle.h"
#include "recent/shell_link_parser.h"

namespace dv {
namespace {

// Real shortcuts are a few kilobytes; anything this big is not one.
constexpr LONGLONG kLargestShortcut = 1 << 20;
constexpr DWORD kHeaderSize = 0x4C;
// The target's attributes as recorded when the link was made.
constexpr size_t kAttributesOffset = 0x18;
// {00021401-0000-0000-C000-000000000046} as stored in the file.
constexpr unsigned char kLinkClassId[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
// No user interface and at most this long searching for a moved target.
constexpr DWORD kResolveTimeoutMs = 3000;

ComPtr<IShellLinkW> LoadLink(const std::wstring& path) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.PutVoid()))) {
    return nullptr;
  }
  ComPtr<IPersistFile> file;
  if (FAILED(link.As(IID_IPersistFile, file))) return nullptr;
  if (file->Load(path.c_str(), STGM_READ) != S_OK) return nullptr;
  return link;
}

}  // namespace

std::optional<uint32_t> StoredTargetAttributes(const std::wstring& path) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < kHeaderSize ||
      size.QuadPart > kLargestShortcut) {
    return std::nullopt;
  }
  unsigned char header[kHeaderSize] = {};
  DWORD read = 0;
  if (!ReadFile(file.get(), header, sizeof header, &read, nullptr) || read != sizeof header) {
    return std::nullopt;
  }
  DWORD headerSize = 0;
  std::memcpy(&headerSize, header, sizeof headerSize);
  if (headerSize != kHeaderSize || std::memcmp(header + 4, kLinkClassId, 16) != 0) {
    return std::nullopt;
  }
  uint32_t attributes = 0;
  std::memcpy(&attributes, header + kAttributesOffset, sizeof attributes);
  return attributes;
}

namespace {

// Most shortcuts fit in one read of this size; the file's size is asked
// only for bigger ones.
constexpr DWORD kFirstRead = 16 * 1024;
// Reading files in parallel pays off only for many of them.
constexpr size_t kParallelFrom = 64;
constexpr unsigned kMostWorkers = 4;

// The whole file when it has a size a shortcut can have.
std::optional<std::string> ReadShortcutBytes(const std::wstring& path) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return std::nullopt;
  std::string bytes(kFirstRead, '\0');
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), kFirstRead, &read, nullptr)) return std::nullopt;
  if (read == kFirstRead) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kLargestShortcut) return std::nullopt;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD rest = 0;
    if (!ReadFile(file.get(), bytes.data() + kFirstRead,
                  static_cast<DWORD>(bytes.size() - kFirstRead), &rest, nullptr)) {
      return std::nullopt;
    }
    read += rest;
  }
  bytes.resize(read);
  return bytes;
}

// What the file's own bytes tell, with the target's kind looked up when the
// link records none (the shell's find data would look at the target too).
ParsedLink ReadQuickly(const std::wstring& path) {
  const QuietErrorMode quiet;
  const auto bytes = ReadShortcutBytes(path);
  if (!bytes) return {};
  ParsedLink parsed = ParseShellLink(*bytes);
  if (parsed.outcome == LinkParse::kTarget && !parsed.attributesRecorded) {
    const DWORD attributes = GetFileAttributesW(Wide(parsed.target.targetPath).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) parsed.target.targetAttributes = attributes;
  }
  return parsed;
}

}  // namespace

std::optional<ShortcutTarget> Win32ShortcutReader::Read(const std::string& shortcutPath) {
  const std::wstring path = Wide(shortcutPath);
  if (path.empty()) return std::nullopt;
  // The file's own bytes tell almost every link; the shell's object, slow
  // to create and load, is kept for links only it can tell.
  ParsedLink parsed = ReadQuickly(path);
  if (parsed.outcome == LinkParse::kNotALink) return std::nullopt;
  if (parsed.outcome == LinkParse::kAskShell) return ReadThroughShell(path);
  return std::move(parsed.target);
}

std::vector<std::optional<ShortcutTarget>> Win32ShortcutReader::ReadMany(
    const std::vector<std::string>& shortcutPaths) {
  const size_t count = shortcutPaths.size();
  std::vector<ParsedLink> parsed(count);
  std::atomic<size_t> next{0};
  // Workers only read files and parse bytes; the shell's object stays on
  // the calling thread, whose COM apartment it belongs to.
  const auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < count;) {
      const std::wstring path = Wide(shortcutPaths[i]);
      if (!path.empty()) parsed[i] = ReadQuickly(path);
    }
  };
  const unsigned workers =
      count < kParallelFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 2u, kMostWorkers);
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();

  std::vector<std::optional<ShortcutTarget>> targets(count);
  for (size_t i = 0; i < count; ++i) {
    if (parsed[i].outcome == LinkParse::kTarget) {
      targets[i] = std::move(parsed[i].target);
    } else if (parsed[i].outcome == LinkParse::kAskShell) {
      targets[i] = ReadThroughShell(Wide(shortcutPaths[i]));
    }
  }
  return targets;
}

std::optional<ShortcutTarget> Win32ShortcutReader::ReadThroughShell(const std::wstring& path) {
  const QuietErrorMode quiet;
  const auto storedAttributes = StoredTargetAttributes(path);
  if (!storedAttributes) return std::nullopt;
  const ComPtr<IShellLinkW> link = LoadLink(path);
  if (!link) return std::nullopt;

  ShortcutTarget target;
  wchar_t text[MAX_PATH + 1] = {};
  if (SUCCEEDED(link->GetDescription(text, MAX_PATH))) {
    text[MAX_PATH] = L'\0';
    target.description = Narrow(text);
  }
  text[0] = L'\0';
  WIN32_FIND_DATAW data{};
  // S_FALSE: no file-system target (a printer, a virtual folder). The
  // attributes recorded in the header win, so a deleted target folder still
  // reads as a folder; a link saved without them (Wine's shell writes none)
  // takes what the shell's find data says.
  if (link->GetPath(text, MAX_PATH, &data, 0) == S_OK) {
    text[MAX_PATH] = L'\0';
    target.targetPath = Narrow(text);
    if (!target.targetPath.empty()) {
      target.targetAttributes = *storedAttributes != 0 ? *storedAttributes : data.dwFileAttributes;
    }
  }
  return target;
}

std::optional<std::string> Win32ShortcutReader::ResolveTargetPath(const std::string& shortcutPath) {
  const QuietErrorMode quiet;
  const std::wstring path = Wide(shortcutPath);
  if (path.empty() || !StoredTargetAttributes(path)) return std::nullopt;
  const ComPtr<IShellLinkW> link = LoadLink(path);
  if (!link) return std::nullopt;
  const DWORD flags = SLR_NO_UI | SLR_ANY_MATCH | (kResolveTimeoutMs << 16);
  if (FAILED(link->Resolve(nullptr, flags))) return std::nullopt;
  wchar_t text[MAX_PATH + 1] = {};
  WIN32_FIND_DATAW data{};
  if (link->GetPath(text, MAX_PATH, &data, SLGP_SHORTPATH) != S_OK) return std::nullopt;
  text[MAX_PATH] = L'\0';
  // Not every shell honours the short-path flag.
  wchar_t shortForm[MAX_PATH + 1] = {};
  const DWORD length = GetShortPathNameW(text, shortForm, MAX_PATH);
  if (length > 0 && length < MAX_PATH) return Narrow(shortForm);
  return Narrow(text);
}

}  // namespace dv
