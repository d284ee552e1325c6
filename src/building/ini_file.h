#pragma once
// A reader of the sectioned key=value settings format, following the rules
// of the platform's profile functions: section and key names compare
// without regard to the case of a to z, blanks around names and values are
// dropped, one pair of matching quotes around a value is removed, the first
// occurrence of a section and of a key wins, and a line without "=" names a
// key without a value (read as missing). Comment lines (";" or "#") hold no
// key. Text is Windows-1252; a file with a UTF-8 or UTF-16 byte order mark
// is converted.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

class IniFile {
 public:
  static IniFile Parse(std::string_view contents);

  // The value of a key, or none when the section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

 private:
  struct Entry {
    std::string key;
    std::optional<std::string> value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  std::vector<Section> sections_;
};

}  // namespace dv
