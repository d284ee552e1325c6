// Times MsxmlFactory on a catalog-shaped document: one line, about a
// million nested item elements with a text attribute. Prints seconds; run it
// under Wine (it is not a test and never fails on timing).
//   xml_timing [elements] [runs]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_xml.h"
#include "xml_shape.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// CPU time of this thread: on a busy machine it shows the cost that wall
// time hides.
double CpuSeconds() {
  FILETIME creation, exit, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &creation, &exit, &kernel, &user)) return 0;
  auto value = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
  };
  return value(kernel) + value(user);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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

  std::vector<double> writes, reads, writeCpu, readCpu;
  std::string document;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    const double cpu = CpuSeconds();
    auto writer = xml.NewWriter();
    dv::bench::WriteCatalogShape(*writer, elements);
    std::string error;
    if (!writer->Finish(document, error)) {
      std::fprintf(stderr, "write failed: %s\n", error.c_str());
      return 1;
    }
    writes.push_back(Seconds(start));
    writeCpu.push_back(CpuSeconds() - cpu);
  }
  const bool oneLine = document.find('\n') == std::string::npos;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    const double cpu = CpuSeconds();
    dv::bench::CountingHandler counter;
    std::string error;
    if (!xml.NewReader()->Parse(document, counter, error)) {
      std::fprintf(stderr, "read failed: %s\n", error.c_str());
      return 1;
    }
    reads.push_back(Seconds(start));
    readCpu.push_back(CpuSeconds() - cpu);
    if (run == 0) std::printf("elements read: %ld\n", counter.elements);
  }
  std::printf("document: %.1f MB, %s\n", document.size() / 1e6,
              oneLine ? "one line" : "several lines");
  std::printf("write %ld elements: %.2f s, CPU %.2f s (medians of %d)\n", elements, Median(writes),
              Median(writeCpu), runs);
  std::printf("read  %ld elements: %.2f s, CPU %.2f s (medians of %d)\n", elements, Median(reads),
              Median(readCpu), runs);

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
      dv::bench::CountingHandler counter;
      const bool ok = xml.NewReader()->Parse(document, counter, error);
      std::printf("attribute of %zu KB, %s: write %.3f s, read %.3f s%s\n", size >> 10, v.what,
                  write, Seconds(start), ok ? "" : " (failed)");
    }
  }
  return 0;
}
