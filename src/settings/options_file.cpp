#include "settings/options_file.h"

#include <charconv>
#include <climits>
#include <vector>

#include "common/ascii.h"
#include "settings/hot_keys.h"

namespace dv {
namespace {

constexpr char kCr[] = "\r";
constexpr char kIoErrorKind[] = "IoError";
constexpr char kXmlErrorKind[] = "XmlError";

struct ItemValue {
  std::string section;
  std::string key;
  std::string value;
};

// Collects the attributes of the root's grandchildren with the CatName of
// their parent. Nothing is applied until the whole document has parsed.
class OptionsCollector final : public XmlContentHandler {
 public:
  std::vector<ItemValue> items;
  bool sawRoot = false;

  void StartElement(std::string_view, std::span<const XmlAttribute> attributes) override {
    ++depth_;
    if (depth_ == 1) {
      sawRoot = true;
    } else if (depth_ == 2) {
      section_.clear();
      for (const XmlAttribute& a : attributes) {
        if (a.name == "CatName") {
          section_ = a.value;
          break;
        }
      }
    } else if (depth_ == 3) {
      for (const XmlAttribute& a : attributes) {
        items.push_back({section_, std::string(a.name), std::string(a.value)});
      }
    }
  }
  void EndElement() override { --depth_; }

 private:
  int depth_ = 0;
  std::string section_;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return SameTextAscii(a, b);
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

// One line per element, so that the file stays easy to edit by hand. A raw
// '<' only ever starts markup (attribute values hold it escaped).
std::string WithLineBreaks(const std::string& document) {
  std::string out = "<?xml version=\"1.0\"?>\r\n";
  out.reserve(document.size() * 11 / 10 + out.size());
  for (size_t i = 0; i < document.size(); ++i) {
    if (document[i] == '<' && i > 0) out += "\r\n";
    out += document[i];
  }
  out += "\r\n";
  return out;
}

}  // namespace

std::string DamagedOptionsFileName(const std::string& path) {
  const size_t at = path.find(".XML");
  return (at == std::string::npos ? path : path.substr(0, at)) + ".BAD";
}

bool ParseDecimalInteger(std::string_view text, int& value) {
  if (text.empty()) return false;
  size_t digits = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (digits == text.size()) return false;
  for (size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  long long parsed = 0;
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (parsed < INT_MIN || parsed > INT_MAX) return false;
  value = static_cast<int>(parsed);
  return true;
}

void OptionsFile::SetDefaults() {
  options_ = DefaultOptions(env_.windowsFolder, env_.systemFolder);
}

void OptionsFile::ShowError(const std::string& kind, const std::string& text) {
  env_.dialogs.ShowPlainMessage(kind + " error raised, with message : " + text);
}

bool OptionsFile::Load(const std::string& path) {
  bounds_ = {};
  repaired_ = false;
  if (TrimBlanks(path).empty()) return false;
  const std::string couldNotCreate =
      "Could not create Application Options File:" + std::string(kCr) + "[" + path + "]";

  if (!env_.fs.FileExists(path)) {
    if (!CreateDefaultFile(path)) {
      env_.dialogs.Ask(couldNotCreate, "Accept", "", static_cast<int>(AskPicture::kError));
      return false;
    }
    return true;
  }

  std::string contents;
  IoError readError;
  if (!env_.fs.ReadWholeFile(path, contents, readError)) {
    // Present but unreadable (locked, denied) is not damaged: leave it be.
    ShowError(kIoErrorKind, readError.message);
    return false;
  }

  OptionsCollector collector;
  std::string xmlError;
  const auto reader = env_.xml.NewReader();
  if (!reader->Parse(contents, collector, xmlError)) {
    const std::string bad = DamagedOptionsFileName(path);
    IoError error;
    bool moved = true;
    if (env_.fs.FileExists(bad)) moved = env_.fs.RemoveFile(bad, error);
    if (moved) moved = env_.fs.MoveReplace(path, bad, error);
    if (!moved) {
      env_.dialogs.Ask("Options File is corrupt and can not be deleted:" + std::string(kCr) + "[" +
                           path + "]" + kCr + "Please, try to delete it manually",
                       "Accept", "", static_cast<int>(AskPicture::kError));
      return false;
    }
    if (!CreateDefaultFile(path)) {
      env_.dialogs.Ask(couldNotCreate, "Accept", "", static_cast<int>(AskPicture::kError));
      return false;
    }
    return true;
  }
  if (!collector.sawRoot) {
    env_.dialogs.ShowPlainMessage("Internal Error - XMLDoc Nil");
    return true;
  }

  defaults_ = DefaultOptions(env_.windowsFolder, env_.systemFolder);
  for (const ItemValue& item : collector.items) ApplyValue(item.section, item.key, item.value);
  if (repaired_) Save(path);
  return true;
}

void OptionsFile::ApplyValue(const std::string& section, const std::string& key,
                             const std::string& value) {
  const Options& defaults = defaults_;
  Options& o = options_;

  auto boolean = [&](bool Options::*member) {
    if (EqualsNoCase(value, "true") || EqualsNoCase(value, "false")) {
      o.*member = !EqualsNoCase(value, "false");
    } else {
      o.*member = defaults.*member;
      repaired_ = true;
    }
  };
  // Returns the number when the text is one; else sets the default, marks the
  // file for rewriting and returns nothing.
  auto integer = [&](int Options::*member) -> std::optional<int> {
    int number = 0;
    if (ParseDecimalInteger(value, number)) return number;
    o.*member = defaults.*member;
    repaired_ = true;
    return std::nullopt;
  };

  if (section == kSectionGeneral) {
    if (key == "ApplicationLanguage") {
      if (Lower(value) == "english") {
        o.ApplicationLanguage = value;
      } else {
        o.ApplicationLanguage = "English";
        repaired_ = true;
      }
      return;
    }
    static const std::pair<const char*, bool Options::*> kBooleans[] = {
        {"RunOnWindowsStart", &Options::RunOnWindowsStart},
        {"SystemTrayIconAlwaysVisible", &Options::SystemTrayIconAlwaysVisible},
        {"ShowWelcomeWindow", &Options::ShowWelcomeWindow},
        {"AutoHideOnExploreOpenSearch", &Options::AutoHideOnExploreOpenSearch},
        {"HotKeyCtrl", &Options::HotKeyCtrl},
        {"HotKeyShift", &Options::HotKeyShift},
        {"HotKeyAlt", &Options::HotKeyAlt},
        {"RememberFormSizeAndPosition", &Options::RememberFormSizeAndPosition},
        {"RestartMaximized", &Options::RestartMaximized},
        {"Translucency", &Options::Translucency},
        {"RFQJDrivesPanelExpanded", &Options::RFQJDrivesPanelExpanded},
    };
    for (const auto& [name, member] : kBooleans) {
      if (key == name) return boolean(member);
    }
    if (key == "HotKeyVirtuaKeyCode") {
      if (auto code = integer(&Options::HotKeyVirtuaKeyCode)) {
        if (IsValidHotKeyCode(*code)) {
          o.HotKeyVirtuaKeyCode = *code;
        } else {
          o.HotKeyVirtuaKeyCode = defaults.HotKeyVirtuaKeyCode;
          repaired_ = true;
        }
      }
      return;
    }
    struct Bound {
      const char* name;
      int Options::*member;
      std::optional<int> RememberedBounds::*applied;
      int low, high;
    };
    for (const Bound& b :
         {Bound{"RememberFormSizeAndPositionLeft", &Options::RememberFormSizeAndPositionLeft,
                &RememberedBounds::left, 0, 700},
          Bound{"RememberFormSizeAndPositionTop", &Options::RememberFormSizeAndPositionTop,
                &RememberedBounds::top, 0, 700},
          Bound{"RememberFormSizeAndPositionHeight", &Options::RememberFormSizeAndPositionHeight,
                &RememberedBounds::height, 200, 1280},
          Bound{"RememberFormSizeAndPositionWidth", &Options::RememberFormSizeAndPositionWidth,
                &RememberedBounds::width, 200, 1680}}) {
      if (key != b.name) continue;
      if (auto v = integer(b.member)) {
        o.*b.member = *v;
        if (o.RememberFormSizeAndPosition && InRange(*v, b.low, b.high)) bounds_.*b.applied = *v;
      }
      return;
    }
    if (key == "TranslucencyValue") {
      if (auto v = integer(&Options::TranslucencyValue)) {
        if (o.Translucency && InRange(*v, 100, 255)) o.TranslucencyValue = *v;
      }
      return;
    }
    if (key == "ColorScheme") {
      if (auto v = integer(&Options::ColorScheme)) o.ColorScheme = *v;
      return;
    }
    if (key == "FileSearchApp") {
      o.FileSearchApp = value;
      return;
    }
    if (key == "FileExplorer") {
      o.FileExplorer = value;
      return;
    }
    if (key == "CommandShell") {
      o.CommandShell = value;
      return;
    }
    // A bad hand-edited value here is repaired like any other, so the keys
    // after it are still read.
    static const std::pair<const char*, int Options::*> kRunMax[] = {
        {"FileSearchAppRunMax", &Options::FileSearchAppRunMax},
        {"FileExplorerRunMax", &Options::FileExplorerRunMax},
        {"CommandShellRunMax", &Options::CommandShellRunMax},
    };
    for (const auto& [name, member] : kRunMax) {
      if (key != name) continue;
      if (auto v = integer(member)) o.*member = *v;
      return;
    }
  }

  if (key == "IgnoreHiddenFolders") return boolean(&Options::IgnoreHiddenFolders);
  if (key == "IgnoreSystemFolders") return boolean(&Options::IgnoreSystemFolders);
  if (key == "RecentDocsWizard") return boolean(&Options::RecentDocsWizard);
  if (key == "RecentDocsWizardThreshold") {
    if (auto v = integer(&Options::RecentDocsWizardThreshold)) {
      if (o.RecentDocsWizard && InRange(*v, 100, 9990)) o.RecentDocsWizardThreshold = *v;
    }
    return;
  }

  if (section == kSectionDiskTreeSearch) {
    if (key == "IgnoreCharCase") return boolean(&Options::IgnoreCharCase);
    if (key == "IgnoreCharAccents") return boolean(&Options::IgnoreCharAccents);
    if (key == "HighlightSearchKeywords") return boolean(&Options::HighlightSearchKeywords);
    if (key == "SearchHistory") return boolean(&Options::SearchHistory);
    if (key == "CharsToStartSearch") {
      if (auto v = integer(&Options::CharsToStartSearch)) {
        o.CharsToStartSearch = InRange(*v, 2, 6) ? *v : defaults.CharsToStartSearch;
      }
      return;
    }
    if (key == "MaxSearchResults") {
      if (auto v = integer(&Options::MaxSearchResults)) {
        o.MaxSearchResults = InRange(*v, 0, 10000) ? *v : defaults.MaxSearchResults;
      }
      return;
    }
    if (key == "SearchHistoryMax") {
      if (auto v = integer(&Options::SearchHistoryMax)) {
        if (o.SearchHistory && InRange(*v, 0, 16)) o.SearchHistoryMax = *v;
      }
      return;
    }
  }
  // Anything else (other sections, unknown keys, other letter case) is ignored.
}

bool OptionsFile::Write(const std::string& path, const Options& values, bool defaultFile) {
  if (TrimBlanks(path).empty()) return false;
  const auto writer = env_.xml.NewWriter();
  const XmlAttribute schema[] = {{"SchemaVersion", "1.0"}};
  writer->StartElement("DirvaneData", schema);
  auto writeSection = [&](const char* section) {
    const XmlAttribute name[] = {{"CatName", section}};
    writer->StartElement("Options", name);
    for (const OptionKey& key : kOptionKeys) {
      if (std::string_view(key.section) != section) continue;
      if (defaultFile && !key.inDefaultFile) continue;
      const std::string text = OptionText(values, key);
      const XmlAttribute item[] = {{key.name, text}};
      writer->StartElement("Item", item);
      writer->EndElement();
    }
    writer->EndElement();
  };
  writeSection(kSectionGeneral);
  writeSection(kSectionDiskTreeSearch);
  for (const char* section : kEmptySections) writeSection(section);
  writer->EndElement();

  std::string document;
  std::string xmlError;
  if (!writer->Finish(document, xmlError)) {
    ShowError(kXmlErrorKind, xmlError);
    return false;
  }
  IoError error;
  if (!ReplaceFileAtomically(env_.fs, path, WithLineBreaks(document), error)) {
    ShowError(kIoErrorKind, error.message);
    return false;
  }
  return true;
}

bool OptionsFile::Save(const std::string& path) {
  return Write(path, options_, false);
}

bool OptionsFile::CreateDefaultFile(const std::string& path) {
  return Write(path, DefaultOptions(env_.windowsFolder, env_.systemFolder), true);
}

}  // namespace dv
