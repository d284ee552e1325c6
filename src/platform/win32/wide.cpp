/*
 * Converts between Windows-1252 strings and the UTF-16 wide strings the W functions take, and
 * turns Win32 error codes into text.
 */
#include "platform/win32/wide.h"

#include <windows.h>

#include "common/cp1252.h"

namespace dv {

std::wstring Wide(std::string_view cp1252) {
  const std::u16string u = Cp1252ToUtf16(cp1252);
  // Copies each UTF-16 unit into one wchar_t.
  return std::wstring(u.begin(), u.end());
}

std::string Narrow(std::wstring_view utf16) {
  std::string out;
  Utf16ToCp1252(std::u16string_view(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size()),
                out);
  return out;
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // If the system has no text for the code, the text becomes "Error 5" for code 5.
  std::string text = n ? Narrow(std::wstring_view(buffer, n)) : "Error " + std::to_string(code);
  // The buffer was allocated by FormatMessageW, so it is freed with LocalFree.
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace dv
