/*
 * Builds a readable description of a COM failure: the code in hex, followed by the thread's
 * error-object text or, when there is none, the system message for the code.
 */
#include "platform/win32/msxml_com.h"

#include <cstdio>

#include "platform/win32/wide.h"

namespace dv {

std::string ComErrorText(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
  std::string text = code;
  IErrorInfo* raw = nullptr;
  ComPtr<IErrorInfo> info;
  // Only S_OK hands over a reference, which info takes and releases; S_FALSE means there is no
  // error object.
  if (GetErrorInfo(0, &raw) == S_OK) info.Attach(raw);
  BSTR description = nullptr;
  if (info && SUCCEEDED(info->GetDescription(&description)) && description) {
    std::string narrow = Narrow(std::wstring_view(description, SysStringLen(description)));
    SysFreeString(description);
    while (!narrow.empty() && (narrow.back() == '\n' || narrow.back() == '\r')) narrow.pop_back();
    // A description that is empty after trimming falls through to the system message.
    if (!narrow.empty()) return text + " " + narrow;
  }
  wchar_t* buffer = nullptr;
  // The system allocates the text, which LocalFree releases below; a result of 0 means the code is
  // unknown, and then only the hex code is returned.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (n) {
    std::string narrow = Narrow(std::wstring_view(buffer, n));
    while (!narrow.empty() &&
           (narrow.back() == '\n' || narrow.back() == '\r' || narrow.back() == ' ')) {
      narrow.pop_back();
    }
    text += " " + narrow;
  }
  if (buffer) LocalFree(buffer);
  return text;
}

}  // namespace dv
