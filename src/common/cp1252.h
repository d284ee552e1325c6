#pragma once
// Text inside the program is Windows-1252 bytes; files and the platform speak
// UTF-8 or UTF-16. These conversions use a fixed table so they behave the same
// on every machine, whatever its locale.

#include <string>
#include <string_view>

namespace dv {

// Every byte has a code point (the five unassigned bytes map to the C1
// controls of the same value, as Windows does), so this never fails.
char32_t Cp1252ToCodePoint(unsigned char byte);

// The byte for a code point, or -1 when Windows-1252 cannot hold it.
int CodePointToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view text);
// The same into a buffer the caller reuses (no allocation once it is big enough).
void Cp1252ToUtf8(std::string_view text, std::string& out);
std::u16string Cp1252ToUtf16(std::string_view text);

// Characters that Windows-1252 cannot hold and malformed sequences become
// '?'. Returns false when that happened, so callers can tell a lossy result.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);
bool Utf16ToCp1252(std::u16string_view utf16, std::string& out);

}  // namespace dv
