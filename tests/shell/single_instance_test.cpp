// The second start finds the running instance by its window: a window of
// another program that only borrows the caption is never handed a request.
#include "shell/win32/single_instance.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/gdi_objects.h"

namespace dv {
namespace {

UniqueWindow TopLevel(const wchar_t* className) {
  return UniqueWindow(CreateWindowExW(0, className, kMainWindowCaption, WS_OVERLAPPEDWINDOW, 0, 0,
                                      100, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                                      nullptr));
}

TEST(SingleInstance, AWindowWithTheCaptionButAnotherClassIsNotTheRunningInstance) {
  const UniqueWindow decoy = TopLevel(L"STATIC");
  ASSERT_NE(decoy, nullptr);
  EXPECT_NE(FindRunningMainWindow(), decoy.get());

  WNDCLASSW main{};
  main.lpfnWndProc = DefWindowProcW;
  main.hInstance = GetModuleHandleW(nullptr);
  main.lpszClassName = kMainWindowClass;
  ASSERT_NE(RegisterClassW(&main), 0);
  {
    const UniqueWindow running = TopLevel(kMainWindowClass);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(FindRunningMainWindow(), running.get());
  }
  UnregisterClassW(kMainWindowClass, GetModuleHandleW(nullptr));
}

}  // namespace
}  // namespace dv
