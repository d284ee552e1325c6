#pragma once
// Conversions between the program's Windows-1252 text and the W functions.

#include <string>
#include <string_view>

namespace dv {

std::wstring Wide(std::string_view cp1252);
std::string Narrow(std::wstring_view utf16);

// The text of a Win32 error code, without the trailing line break.
std::string SystemErrorText(unsigned long code);

}  // namespace dv
