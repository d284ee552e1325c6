#pragma once
// A catalog-shaped XML document for the XML timings: one line, a root with
// an App attribute and nested item elements with a text attribute, ten to a
// level and six levels deep, some names with accents and characters to
// escape. The same shape natively and on Windows, so figures compare.

#include <string>
#include <string_view>
#include <vector>

#include "platform/xml.h"

namespace dv::bench {

inline void WriteCatalogShape(XmlWriter& writer, long elements) {
  const XmlAttribute app{"App", "C:\\Program Files\\Dirvane\\Dirvane.exe"};
  writer.StartElement("DirvaneData", {&app, 1});
  long written = 0;
  std::string name;
  std::vector<int> path;
  auto open = [&](int index) {
    name = "Folder " + std::to_string(index) + (index % 7 == 0 ? " caf\xE9" : "") +
           (index % 11 == 0 ? " \x80 & <x>" : "");
    const XmlAttribute text{"text", name};
    writer.StartElement("item", {&text, 1});
    ++written;
  };
  // Depth-first: every item gets ten children until the depth limit.
  for (int root = 0; written < elements; ++root) {
    open(root);
    path.assign(1, 0);
    while (!path.empty() && written < elements) {
      if (path.size() < 6 && path.back() < 10) {
        open(path.back()++);
        path.push_back(0);
      } else {
        writer.EndElement();
        path.pop_back();
      }
    }
    for (; !path.empty(); path.pop_back()) writer.EndElement();
  }
  writer.EndElement();
}

// Counts elements and the bytes of their first attribute.
class CountingHandler final : public XmlContentHandler {
 public:
  void StartElement(std::string_view, std::span<const XmlAttribute> a) override {
    ++elements;
    bytes += a.empty() ? 0 : static_cast<long>(a[0].value.size());
  }
  void EndElement() override {}

  long elements = 0;
  long bytes = 0;
};

}  // namespace dv::bench
