// Another program's hot key, for the tests of the hot-key change.
//   hot_key_holder hold <modifiers> <vk> [seconds]   registers it, prints "held",
//                                                   keeps it (60 s by default)
//   hot_key_holder try <modifiers> <vk>              exit 0 when it could be
//                                                   registered, 1 when it is taken
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  const bool hold = std::wcscmp(argv[1], L"hold") == 0;
  const UINT modifiers = static_cast<UINT>(_wtoi(argv[2]));
  const UINT key = static_cast<UINT>(_wtoi(argv[3]));
  HWND window = CreateWindowExW(0, L"STATIC", L"hot key holder", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!RegisterHotKey(window, 1, modifiers, key)) {
    std::printf("taken\n");
    return 1;
  }
  if (!hold) {
    UnregisterHotKey(window, 1);
    return 0;
  }
  std::printf("held\n");
  std::fflush(stdout);
  const DWORD until = GetTickCount() + (argc > 4 ? _wtoi(argv[4]) : 60) * 1000u;
  MSG message;
  while (GetTickCount() < until) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(50);
  }
  UnregisterHotKey(window, 1);
  return 0;
}
