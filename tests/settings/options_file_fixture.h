/*
 * Builds a test fixture around an OptionsFile whose fake disk, platform XML factory and dialog
 * recorder are all visible to the test, together with the Options it fills. Tests write input by
 * hand with Document, run Load or Save on file_, and then inspect three things: options_, the
 * dialogs_ that were shown, and the text on the disk. ParseWritten runs the platform reader over
 * the file at kPath and feeds it to EntryCollector, which flattens it into (section, key, value)
 * entries in file order. The constructor resets options_ to their defaults, so every test starts
 * from them.
 */
#pragma once
// An options file on a fake disk, and the helpers that write one by hand and
// read back what the program wrote.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/options_file.h"
#include "support/fake_file_system.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv {

// Readable failures: every key and its text.
inline void PrintTo(const Options& options, std::ostream* out) {
  for (const OptionKey& key : kOptionKeys)
    *out << "\n  " << key.name << "=" << OptionText(options, key);
}

namespace test {

inline constexpr char kPath[] = "C:\\Users\\al\\AppData\\Roaming\\Halvorn\\Dirvane\\DV_Options.XML";
inline constexpr char kBadPath[] =
    "C:\\Users\\al\\AppData\\Roaming\\Halvorn\\Dirvane\\DV_Options.BAD";

struct Section {
  std::string name;
  std::vector<std::pair<std::string, std::string>> items;
};

// A file as a person might write it by hand.
inline std::string Document(const std::vector<Section>& sections) {
  // Values and names go in as raw text with no escaping, so tests can place entity and character
  // references such as &#9; or &amp; directly in the file.
  std::string xml = "<?xml version=\"1.0\"?>\n<DirvaneData SchemaVersion=\"1.0\">\n";
  for (const Section& s : sections) {
    xml += "  <Options CatName=\"" + s.name + "\">\n";
    for (const auto& [key, value] : s.items) xml += "    <Item " + key + "=\"" + value + "\"/>\n";
    xml += "  </Options>\n";
  }
  return xml + "</DirvaneData>\n";
}

// What a written file holds, in order: (section, key, value).
struct Entry {
  std::string section, key, value;
  bool operator==(const Entry&) const = default;
};

class EntryCollector final : public XmlContentHandler {
 public:
  std::vector<Entry> entries;
  std::vector<std::string> sections;
  std::string root, schema;
  // depth_ tracks nesting: 1 is the root, 2 a section and 3 an item. Elements nested deeper are
  // not recorded. For the root, only its first attribute is kept, as name=value.
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    ++depth_;
    if (depth_ == 1) {
      root = name;
      if (!attributes.empty())
        schema = std::string(attributes[0].name) + "=" + std::string(attributes[0].value);
    } else if (depth_ == 2) {
      EXPECT_EQ(name, "Options");
      ASSERT_EQ(attributes.size(), 1u);
      sections.emplace_back(attributes[0].value);
    } else if (depth_ == 3) {
      EXPECT_EQ(name, "Item");
      EXPECT_EQ(attributes.size(), 1u);
      for (const auto& a : attributes) {
        // Each attribute of an item becomes one entry under the most recent section, so an item
        // with two attributes would produce two entries.
        entries.push_back({sections.back(), std::string(a.name), std::string(a.value)});
      }
    }
  }
  void EndElement() override { --depth_; }

 private:
  int depth_ = 0;
};

class OptionsFileTest : public ::testing::Test {
 protected:
  OptionsFileTest() { file_.SetDefaults(); }

  // Passes the same two folders that file_ is built with, so the expected defaults for
  // FileExplorer and CommandShell match what file_ itself sets.
  Options Defaults() const { return DefaultOptions("C:\\WINDOWS", "C:\\WINDOWS\\system32"); }

  EntryCollector ParseWritten() {
    EntryCollector collector;
    std::string error;
    EXPECT_TRUE(xml_->NewReader()->Parse(fs_.Get(kPath), collector, error)) << error;
    return collector;
  }

  FakeFileSystem fs_;
  std::unique_ptr<XmlFactory> xml_ = test::MakePlatformXml();
  RecordingDialogs dialogs_;
  Options options_;
  // Declared last because it takes references to fs_, *xml_, dialogs_ and options_. Members are
  // built in declaration order, so those already exist when file_ is constructed.
  OptionsFile file_{{fs_, *xml_, dialogs_, "C:\\WINDOWS", "C:\\WINDOWS\\system32"}, options_};
};

}  // namespace test
}  // namespace dv
