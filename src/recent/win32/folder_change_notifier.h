#pragma once
// Watches one folder (not its subfolders) for created, deleted and renamed
// entries on a thread of its own and posts a message to a window of the
// main thread. Writes to existing files are not reported. A burst of changes
// posts one message until the main thread has taken it.

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/win32/win32_handle.h"

namespace dv {

class FolderChangeNotifier {
 public:
  FolderChangeNotifier(const std::string& folder, HWND target, UINT message);
  // Stops the thread and waits for it.
  ~FolderChangeNotifier();
  FolderChangeNotifier(const FolderChangeNotifier&) = delete;
  FolderChangeNotifier& operator=(const FolderChangeNotifier&) = delete;

  // False when the folder cannot be watched (missing, no access).
  bool Watching() const { return watching_; }
  // The main thread calls this when it handles the message, so the next
  // change posts again.
  void Taken() { posted_ = false; }

 private:
  void Run(HANDLE change);

  HWND target_;
  UINT message_;
  UniqueHandle stop_;
  std::atomic<bool> posted_{false};
  bool watching_ = false;
  std::thread thread_;
};

}  // namespace dv
