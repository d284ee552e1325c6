// The window base: the owner hears its window from WM_NCCREATE to
// WM_NCDESTROY and never after.

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/window_base.h"

namespace dv {
namespace {

// Records every message its window receives into a vector owned by the caller; the tests declare
// the vector before the window, so it is still alive for messages sent during destruction.
class RecordingWindow final : public Window {
 public:
  explicit RecordingWindow(std::vector<UINT>& seen) : seen_(seen) {}
  // Destroying the window with its owner is what the last test relies on: once the owner is gone,
  // its handle must no longer be a window.
  ~RecordingWindow() override { DestroyOwnWindow(); }

  bool Open(bool failCreate = false) {
    failCreate_ = failCreate;
    WindowPlacement placement;
    placement.style = WS_OVERLAPPEDWINDOW;
    placement.width = 100;
    placement.height = 100;
    return Create(WindowClass{.name = L"Dirvane.Test.Recording"}, placement);
  }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    seen_.push_back(message);
    // Returning -1 from WM_CREATE makes window creation fail, which drives the failed-creation
    // test.
    if (message == WM_CREATE && failCreate_) return -1;
    // A reply that default handling would not give, so a test can tell that SendMessage reached
    // this handler.
    if (message == WM_APP) return 42;
    return DefaultHandling(message, wParam, lParam);
  }

  std::vector<UINT>& seen_;
  bool failCreate_ = false;
};

bool Saw(const std::vector<UINT>& seen, UINT message) {
  for (UINT m : seen)
    if (m == message) return true;
  return false;
}

TEST(WindowBase, OwnerHearsCreationMessagesAndItsOwnReplies) {
  std::vector<UINT> seen;
  RecordingWindow window(seen);
  ASSERT_TRUE(window.Open());
  ASSERT_NE(window.Handle(), nullptr);
  // The owner hears nothing before WM_NCCREATE, so this message must head the record.
  EXPECT_EQ(seen.front(), static_cast<UINT>(WM_NCCREATE));
  EXPECT_TRUE(Saw(seen, WM_CREATE));
  EXPECT_EQ(SendMessageW(window.Handle(), WM_APP, 0, 0), 42);
}

TEST(WindowBase, DestroyingTheWindowLetsGoOfTheHandle) {
  std::vector<UINT> seen;
  RecordingWindow window(seen);
  ASSERT_TRUE(window.Open());
  const HWND handle = window.Handle();
  DestroyWindow(handle);
  EXPECT_EQ(window.Handle(), nullptr);
  // WM_NCDESTROY is the last message the owner hears, and by then the handle it keeps has been
  // cleared.
  EXPECT_EQ(seen.back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_FALSE(IsWindow(handle));
}

TEST(WindowBase, AFailedCreationLeavesNoHandle) {
  std::vector<UINT> seen;
  RecordingWindow window(seen);
  EXPECT_FALSE(window.Open(/*failCreate=*/true));
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_TRUE(Saw(seen, WM_NCDESTROY));
}

TEST(WindowBase, TwoWindowsShareTheClassAndEachHearsItsOwn) {
  std::vector<UINT> first, second;
  RecordingWindow a(first), b(second);
  ASSERT_TRUE(a.Open());
  ASSERT_TRUE(b.Open());
  // Creation messages are cleared, so only the WM_APP sent next is looked for.
  first.clear();
  second.clear();
  SendMessageW(b.Handle(), WM_APP, 0, 0);
  EXPECT_FALSE(Saw(first, WM_APP));
  EXPECT_TRUE(Saw(second, WM_APP));
}

TEST(WindowBase, AnOwnerGoneBeforeItsWindowIsNotCalled) {
  std::vector<UINT> seen;
  HWND handle = nullptr;
  {
    RecordingWindow window(seen);
    ASSERT_TRUE(window.Open());
    handle = window.Handle();
  }
  EXPECT_FALSE(IsWindow(handle));
}

}  // namespace
}  // namespace dv
