/*
 * Reads and writes the options file. Load parses the whole document into section, key and value
 * triples first, then hands each to ApplyValue, which finds its table row, checks the text against
 * it and sets repaired_ when it falls back to a default; a repaired load saves the file again. A
 * missing file, or one that does not parse, is replaced by a newly written default file, the bad
 * one moved aside first. Write emits every section and row in table order.
 */
#include "settings/options_file.h"

#include <charconv>
#include <climits>
#include <vector>

#include "common/ascii.h"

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

  // Depth 1 is the root, depth 2 an Options element whose CatName names the section, depth 3 its
  // Items; deeper elements are ignored. A section without CatName stays empty, so only kAnySection
  // keys under it are taken.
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
        // Every attribute of an Item becomes its own triple, so one Item holding two keys sets
        // both.
        items.push_back({section_, std::string(a.name), std::string(a.value)});
      }
    }
  }
  void EndElement() override { --depth_; }

 private:
  int depth_ = 0;
  std::string section_;
};

// One line per element, so that the file stays easy to edit by hand. A raw
// '<' only ever starts markup (attribute values hold it escaped).
std::string WithLineBreaks(const std::string& document) {
  std::string out = "<?xml version=\"1.0\"?>\r\n";
  out.reserve(document.size() * 11 / 10 + out.size());
  for (size_t i = 0; i < document.size(); ++i) {
    // Every '<' after the first starts a new line, so each element, closing tags included, sits on
    // a line of its own.
    if (document[i] == '<' && i > 0) out += "\r\n";
    out += document[i];
  }
  out += "\r\n";
  return out;
}

}  // namespace

// The characters are checked before from_chars, so blanks, a lone sign, "12abc" or "1.5" are
// refused; from_chars takes no leading '+', hence it is skipped. Parsing into long long lets
// 2147483648 be seen and refused.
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
  // Both are reset on every call, so they describe only this Load, even one that returns early.
  bounds_ = {};
  repaired_ = false;
  if (TrimBlanks(path).empty()) return false;
  const std::string couldNotCreate =
      "Could not create Application Options File:" + std::string(kCr) + "[" + path + "]";

  if (!env_.fs.FileExists(path)) {
    // A missing file is created from the defaults, but options_ is not touched by this.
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
    const std::string bad = DamagedFileName(path);
    IoError error;
    bool moved = true;
    // An older damaged copy is removed first, so only the latest bad file is kept; if either step
    // fails, the damaged file stays where it is and nothing is written.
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
  // A document that parsed without a root element still returns true, with every value left as it
  // was.
  if (!collector.sawRoot) {
    env_.dialogs.ShowPlainMessage("Internal Error - XMLDoc Nil");
    return true;
  }

  for (const ItemValue& item : collector.items) ApplyValue(item.section, item.key, item.value);
  // Load returns true whether or not this rewrite succeeds; Write shows its own error.
  if (repaired_) Save(path);
  return true;
}

void OptionsFile::ApplyValue(const std::string& section, const std::string& key,
                             const std::string& value) {
  // Keys of other sections, unknown keys and other letter cases are ignored.
  const OptionKey* row = FindOptionKey(section, key);
  if (!row) return;
  struct Reader {
    OptionsFile& file;
    const std::string& value;
    Options& o = file.options_;

    void operator()(const BooleanValue& v) const {
      // "TRUE" gives true; anything but the two words, such as "yes", repairs to the default.
      if (SameTextAscii(value, "true") || SameTextAscii(value, "false")) {
        o.*v.member = !SameTextAscii(value, "false");
      } else {
        o.*v.member = v.defaultValue;
        file.repaired_ = true;
      }
    }
    void operator()(const IntegerValue& v) const {
      int number = 0;
      if (!ParseDecimalInteger(value, number)) {
        o.*v.member = v.defaultValue;
        file.repaired_ = true;
        return;
      }
      if (number >= v.low && number <= v.high && (!v.valid || v.valid(number))) {
        o.*v.member = number;
        // The switch is read from options_ as it stands at this moment, so a bound that comes
        // before RememberFormSizeAndPosition in the file is stored but not remembered.
        if (v.remembered && (!v.rememberedWhileOn || o.*v.rememberedWhileOn)) {
          file.bounds_.*v.remembered = number;
        }
        return;
      }
      // A number that parses but fails the range or valid check ends here: a HotKeyVirtuaKeyCode
      // of 200 fails IsValidHotKeyCode and becomes 118, and the file is rewritten.
      switch (v.rejected) {
        case Rejected::kDefault:
          o.*v.member = v.defaultValue;
          break;
        case Rejected::kDefaultRepaired:
          o.*v.member = v.defaultValue;
          file.repaired_ = true;
          break;
        case Rejected::kUnchanged:
          break;
        case Rejected::kStoredOnly:
          o.*v.member = number;
          break;
      }
    }
    void operator()(const TextValue& v) const {
      // With kDefaultInAnyCase only a spelling of the default is kept, in the file's own case:
      // "english" stays "english", while "French" repairs to "English".
      if (v.rule == TextRule::kAnyText || SameTextAscii(value, v.defaultValue)) {
        o.*v.member = value;
      } else {
        o.*v.member = v.defaultValue;
        file.repaired_ = true;
      }
    }
  };
  std::visit(Reader{*this, value}, row->value);
}

bool OptionsFile::Write(const std::string& path, const Options& values, bool defaultFile) {
  if (TrimBlanks(path).empty()) return false;
  const auto writer = env_.xml.NewWriter();
  const XmlAttribute schema[] = {{"SchemaVersion", "1.0"}};
  writer->StartElement("DirvaneData", schema);
  // Each section gets the rows whose section matches it, so Favorites, RecentFolders and
  // RecentDocs come out empty.
  for (const char* section : kOptionSections) {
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
  }
  writer->EndElement();

  std::string document;
  std::string xmlError;
  if (!writer->Finish(document, xmlError)) {
    ShowError(kXmlErrorKind, xmlError);
    return false;
  }
  IoError error;
  // The file is only replaced once the writer has finished the document, so a failure in building
  // the XML leaves the old file in place.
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
