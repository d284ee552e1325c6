/*
 * Parses settings text into an ordered list of sections, each holding its entries in file order,
 * and answers lookups by scanning that list from the front. Parse first converts the raw bytes to
 * Windows-1252 according to any byte order mark, then walks the text line by line. Value stops at
 * the first section whose name matches, so a key found only in a later section of the same name is
 * never returned.
 */
#include "building/ini_file.h"

#include "common/ascii.h"
#include "common/cp1252.h"

namespace dv {
namespace {

// Without a recognised mark the bytes are returned unchanged. For UTF-16, each pair of bytes after
// the mark forms one unit, so "\xFF\xFE" followed by 'A' and 0 gives 0x0041.
std::string ToCp1252(std::string_view contents) {
  if (contents.starts_with("\xEF\xBB\xBF")) {
    std::string out;
    Utf8ToCp1252(contents.substr(3), out);
    return out;
  }
  const bool le = contents.starts_with("\xFF\xFE");
  const bool be = contents.starts_with("\xFE\xFF");
  if (le || be) {
    std::u16string wide;
    // The i + 1 bound drops an odd trailing byte instead of reading past the end.
    for (size_t i = 2; i + 1 < contents.size(); i += 2) {
      const auto a = static_cast<unsigned char>(contents[i]);
      const auto b = static_cast<unsigned char>(contents[i + 1]);
      wide.push_back(static_cast<char16_t>(le ? a | (b << 8) : (a << 8) | b));
    }
    std::string out;
    Utf16ToCp1252(wide, out);
    return out;
  }
  return std::string(contents);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Quotes are removed only when both ends hold the same quote character, so a lone quote or a value
// like 'a" is kept as it stands.
std::string Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

}  // namespace

IniFile IniFile::Parse(std::string_view raw) {
  IniFile ini;
  const std::string contents = ToCp1252(raw);
  Section* current = nullptr;  // keys before any section belong to none
  std::string_view rest = contents;
  while (!rest.empty()) {
    // A CRLF ending splits into the line and an empty line, which the blank-line check then skips.
    const size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      const std::string_view name =
          Trim(close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1));
      // A repeated section is kept but never looked at: lookups stop at
      // the first section of a name.
      ini.sections_.push_back({std::string(name), {}});
      current = &ini.sections_.back();
      continue;
    }
    // Keys before the first header are discarded, since Value only searches sections.
    if (current == nullptr) continue;
    const size_t equals = line.find('=');
    Entry entry;
    if (equals == std::string_view::npos) {
      // The value stays empty, so Value returns none for this key.
      entry.key = line;
    } else {
      entry.key = Trim(line.substr(0, equals));
      entry.value = Unquote(Trim(line.substr(equals + 1)));
    }
    current->entries.push_back(std::move(entry));
  }
  return ini;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  for (const Section& s : sections_) {
    if (!SameTextAscii(s.name, section)) continue;
    for (const Entry& e : s.entries) {
      if (SameTextAscii(e.key, key)) return e.value;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace dv
