#pragma once
// The launcher seam on the shell (ShellExecute), CreateProcess and the
// clipboard. Main thread only: the clipboard's owner window lives there.

#include <windows.h>

#include <memory>
#include <string>

#include "platform/launcher.h"
#include "platform/win32/message_window.h"
#include "platform/win32/win32_handle.h"

namespace dv {

// Starts commandLine as WinExec does (the first word is the program, no
// creation flags, the window shown as asked), but through CreateProcessW so
// that any Windows-1252 text survives and the folder to start in can be
// given. Hands back the process when asked for it.
bool StartCommandLine(const std::string& commandLine, const std::string& currentFolder,
                      bool maximized, UniqueHandle* process = nullptr);

class Win32Launcher final : public Launcher {
 public:
  // The clipboard needs an owner window: the given one, or a hidden
  // message-only window of our own made on first use.
  explicit Win32Launcher(HWND clipboardOwner = nullptr) : clipboardOwner_(clipboardOwner) {}

  bool ShellOpen(const std::string& file, const std::string& parameters, bool maximized) override;
  bool ShellFind(const std::string& folder) override;
  bool StartProgram(const std::string& commandLine, const std::string& currentFolder,
                    bool maximized) override;
  bool SetClipboardText(const std::string& text) override;

 private:
  HWND ClipboardOwner();

  HWND clipboardOwner_;
  std::unique_ptr<MessageWindow> ownWindow_;
};

}  // namespace dv
