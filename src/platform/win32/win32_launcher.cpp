#include "platform/win32/win32_launcher.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstring>
#include <vector>

#include "platform/win32/wide.h"

namespace dv {
namespace {

int ShowCommand(bool maximized) {
  return maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

// The clipboard is open between construction and destruction.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) {
    // Another program may hold it for a moment (clipboard managers do).
    for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
      open_ = OpenClipboard(owner) != 0;
      if (!open_) Sleep(10);
    }
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

// A moveable global block, freed unless handed to the clipboard.
class GlobalBlock {
 public:
  explicit GlobalBlock(size_t bytes) : h_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
  ~GlobalBlock() {
    if (h_) GlobalFree(h_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  HGLOBAL get() const { return h_; }
  HGLOBAL Release() {
    HGLOBAL h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  HGLOBAL h_;
};

}  // namespace

bool StartCommandLine(const std::string& commandLine, const std::string& currentFolder,
                      bool maximized, UniqueHandle* process) {
  // CreateProcessW may write into the command line, so it gets a copy.
  std::wstring wide = Wide(commandLine);
  std::vector<wchar_t> line(wide.begin(), wide.end());
  line.push_back(L'\0');
  const std::wstring folder = Wide(currentFolder);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(ShowCommand(maximized));
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
    return false;
  }
  UniqueHandle thread(info.hThread);
  UniqueHandle started(info.hProcess);
  if (process) *process = std::move(started);
  return true;
}

bool Win32Launcher::ShellOpen(const std::string& file, const std::string& parameters,
                              bool maximized) {
  const std::wstring wideFile = Wide(file);
  const std::wstring wideParameters = Wide(parameters);
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", wideFile.c_str(),
                                         wideParameters.empty() ? nullptr : wideParameters.c_str(),
                                         nullptr, ShowCommand(maximized));
  // ShellExecute's documented success test: a value above 32.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool Win32Launcher::ShellFind(const std::string& folder) {
  const std::wstring wideFolder = Wide(folder);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // Our own message reports a refusal; the shell's box would come on top.
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"find";
  info.lpFile = wideFolder.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&info) != 0;
}

bool Win32Launcher::StartProgram(const std::string& commandLine, const std::string& currentFolder,
                                 bool maximized) {
  return StartCommandLine(commandLine, currentFolder, maximized);
}

HWND Win32Launcher::ClipboardOwner() {
  if (clipboardOwner_) return clipboardOwner_;
  if (!ownWindow_) {
    ownWindow_ =
        std::make_unique<MessageWindow>([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
          return DefWindowProcW(hwnd, message, wParam, lParam);
        });
  }
  return ownWindow_->hwnd();
}

bool Win32Launcher::SetClipboardText(const std::string& text) {
  const std::wstring wide = Wide(text);
  const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  GlobalBlock block(bytes);
  if (!block.get()) return false;
  void* target = GlobalLock(block.get());
  if (!target) return false;
  std::memcpy(target, wide.c_str(), bytes);
  GlobalUnlock(block.get());

  // Without an owner window, EmptyClipboard leaves no owner and the data
  // would be refused.
  const HWND owner = ClipboardOwner();
  if (!owner) return false;
  OpenedClipboard clipboard(owner);
  if (!clipboard || !EmptyClipboard()) return false;
  if (!SetClipboardData(CF_UNICODETEXT, block.get())) return false;
  block.Release();  // the system owns it now
  return true;
}

}  // namespace dv
