#pragma once
// DV_Options.XML: reading with per-key validation and self-repair, and
// writing (always a whole new file, never a half one).

#include <string>

#include "platform/file_system.h"
#include "platform/user_dialogs.h"
#include "platform/xml.h"
#include "settings/option_keys.h"
#include "settings/options.h"

namespace dv {

inline constexpr char kOptionsFileName[] = "DV_Options.XML";

struct OptionsEnvironment {
  FileSystem& fs;
  XmlFactory& xml;
  UserDialogs& dialogs;
  std::string windowsFolder;
  std::string systemFolder;
};

// Whole decimal integers only: an optional sign, then digits, within 32 bits.
bool ParseDecimalInteger(std::string_view text, int& value);

class OptionsFile {
 public:
  OptionsFile(OptionsEnvironment env, Options& options) : env_(std::move(env)), options_(options) {}

  void SetDefaults();
  // False when the path is blank, the file could not be read, or a damaged
  // or missing file could not be replaced; the values then stay as the
  // reading left them (the defaults for whatever it did not reach).
  bool Load(const std::string& path);
  bool Save(const std::string& path);
  bool CreateDefaultFile(const std::string& path);

  const RememberedBounds& Bounds() const { return bounds_; }
  // True when the last Load found values it had to repair.
  bool Repaired() const { return repaired_; }

 private:
  bool Write(const std::string& path, const Options& values, bool defaultFile);
  void ApplyValue(const std::string& section, const std::string& key, const std::string& value);
  void ShowError(const std::string& kind, const std::string& text);

  OptionsEnvironment env_;
  Options& options_;
  RememberedBounds bounds_;
  bool repaired_ = false;
};

}  // namespace dv
