/*
 * Walks every top-level window with EnumWindows, collecting into a Search passed through the
 * LPARAM those whose class and title match. Only after the walk are they restored and raised.
 */
#include "actions/win32/browser_windows.h"

#include <windows.h>

#include <vector>

#include "platform/win32/wide.h"

namespace dv {
namespace {

struct Search {
  std::wstring title;
  std::vector<HWND> found;
};

std::wstring WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  // One extra character leaves room for the null GetWindowTextW writes. The text is then cut to
  // the count copied, or to empty when nothing was copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM parameter) {
  auto& search = *reinterpret_cast<Search*>(parameter);
  // A class name longer than 63 characters is cut short and so never matches.
  wchar_t className[64] = {};
  if (GetClassNameW(hwnd, className, 64) && wcscmp(className, L"CabinetWClass") == 0 &&
      WindowText(hwnd) == search.title) {
    search.found.push_back(hwnd);
  }
  // TRUE keeps the walk going, so every top-level window is visited.
  return TRUE;
}

}  // namespace

int RaiseBrowserWindows(const std::string& title) {
  Search search{Wide(title), {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  // Raised after the walk: changing the z-order during it can skip windows.
  for (const HWND hwnd : search.found) {
    if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);
  }
  return static_cast<int>(search.found.size());
}

}  // namespace dv
