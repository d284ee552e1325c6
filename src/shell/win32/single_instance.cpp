/*
 * Keeps one running instance through a named mutex. When another instance already runs, it passes
 * the new start's request to that instance's main window by message.
 */
#include "shell/win32/single_instance.h"

#include "shell/hand_over.h"

namespace dv {

bool AcquireInstanceMutex(UniqueHandle& mutex) {
  mutex = UniqueHandle(CreateMutexW(nullptr, FALSE, kMainWindowCaption));
  if (!mutex) return false;
  // A zero wait never blocks: a mutex that another process owns gives WAIT_TIMEOUT, and so false.
  const DWORD wait = WaitForSingleObject(mutex.get(), 0);
  // An abandoned mutex means the last owner died without ending cleanly:
  // this process owns it now.
  return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

HWND FindRunningMainWindow() {
  return FindWindowW(kMainWindowClass, kMainWindowCaption);
}

void HandOver(HWND running, const ParsedStart& start) {
  if (start.request == StartRequest::kAddFavorite) {
    const std::string record = BuildAddFavoriteRecord(start.path);
    COPYDATASTRUCT data{};
    data.dwData = kAddFavoriteRecordType;
    data.cbData = static_cast<DWORD>(record.size());
    data.lpData = const_cast<char*>(record.data());
    DWORD_PTR ignored = 0;
    // SendMessageTimeoutW waits up to 10 seconds and gives up sooner if the receiver hangs; record
    // has to stay alive until it returns.
    SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                        SMTO_ABORTIFHUNG | SMTO_BLOCK, 10000, &ignored);
    return;
  }
  PostMessageW(running, kMsgShowRequest, 0, 0);
}

}  // namespace dv
