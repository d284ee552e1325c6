// Times MsxmlFactory on a catalog-shaped document: one line, about a
// million nested item elements with a text attribute. Prints seconds; run it
// under Wine (it is not a test and never fails on timing).
//   xml_timing [elements] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_xml.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class Counter final : public dv::XmlContentHandler {
 public:
  void StartElement(std::string_view, std::span<const dv::XmlAttribute> a) override {
    ++elements;
    bytes += a.empty() ? 0 : a[0].value.size();
  }
  void EndElement() override {}
  long elements = 0;
  long bytes = 0;
};

// Folders ten to a level, five levels below a hundred roots: names like a
// real drive's, with some accented characters.
void WriteCatalog(dv::XmlWriter& writer, long elements) {
  const dv::XmlAttribute app{"App", "C:\\Program Files\\Dirvane\\Dirvane.exe"};
  writer.StartElement("DirvaneData", {&app, 1});
  long written = 0;
  std::string name;
  std::vector<int> path;
  auto open = [&](int index) {
    name = "Folder " + std::to_string(index) + (index % 7 == 0 ? " caf\xE9" : "") +
           (index % 11 == 0 ? " \x80 & <x>" : "");
    const dv::XmlAttribute text{"text", name};
    writer.StartElement("item", {&text, 1});
    ++written;
  };
  // Depth-first: each item gets ten children until the depth limit.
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

}  // namespace

int main(int argc, char** argv) {
  const dv::ComScope com;
  if (!com.Usable()) {
    std::fprintf(stderr, "CoInitializeEx failed\n");
    return 1;
  }
  const long elements = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  dv::MsxmlFactory xml;

  std::vector<double> writes, reads;
  std::string document;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    auto writer = xml.NewWriter();
    WriteCatalog(*writer, elements);
    std::string error;
    if (!writer->Finish(document, error)) {
      std::fprintf(stderr, "write failed: %s\n", error.c_str());
      return 1;
    }
    writes.push_back(Seconds(start));
  }
  const bool oneLine = document.find('\n') == std::string::npos;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    Counter counter;
    std::string error;
    if (!xml.NewReader()->Parse(document, counter, error)) {
      std::fprintf(stderr, "read failed: %s\n", error.c_str());
      return 1;
    }
    reads.push_back(Seconds(start));
    if (run == 0) std::printf("elements read: %ld\n", counter.elements);
  }
  std::printf("document: %.1f MB, %s\n", document.size() / 1e6,
              oneLine ? "one line" : "several lines");
  std::printf("write %ld elements: %.2f s (median of %d)\n", elements, Median(writes), runs);
  std::printf("read  %ld elements: %.2f s (median of %d)\n", elements, Median(reads), runs);

  // One big attribute. Wine's reader takes quadratic time over the escapes
  // in one value, so a value full of them is timed on smaller sizes.
  const struct {
    const char* what;
    const char* piece;
    std::vector<size_t> sizes;
  } values[] = {
      {"plain", "Folder caf\xE9 \x80 ", {1 << 16, 1 << 18, 1 << 20}},
      {"an escape every 24 bytes", "Folder \xE9\x80 & <more> ", {1 << 14, 1 << 16, 1 << 18}},
  };
  for (const auto& v : values) {
    for (const size_t size : v.sizes) {
      std::string value;
      while (value.size() < size) value += v.piece;
      auto start = Clock::now();
      auto writer = xml.NewWriter();
      const dv::XmlAttribute text{"text", value};
      writer->StartElement("r", {&text, 1});
      writer->EndElement();
      std::string error;
      writer->Finish(document, error);
      const double write = Seconds(start);
      start = Clock::now();
      Counter counter;
      const bool ok = xml.NewReader()->Parse(document, counter, error);
      std::printf("attribute of %zu KB, %s: write %.3f s, read %.3f s%s\n", size >> 10, v.what,
                  write, Seconds(start), ok ? "" : " (failed)");
    }
  }
  return 0;
}
