// The XML seam alone on libxml2: writing and reading a catalog-shaped
// document (see xml_shape.h), for comparison with bench/win/xml_timing.
//   dv_xml_bench [google benchmark flags]

#include <benchmark/benchmark.h>

#include <string>

#include "platform/native/libxml2_xml.h"
#include "xml_shape.h"

namespace dv::bench {
namespace {

// Builds the input for the read benchmark, called once before timing starts; the result of Finish
// is not looked at here.
std::string Document(long elements) {
  LibXml2Factory xml;
  auto writer = xml.NewWriter();
  WriteCatalogShape(*writer, elements);
  std::string document, error;
  writer->Finish(document, error);
  return document;
}

// Each iteration makes a new writer and document, so creating the writer and producing the text
// are both timed; bytes keeps the last document's size for the MB counter.
void BM_XmlWrite(benchmark::State& state) {
  LibXml2Factory xml;
  size_t bytes = 0;
  for (auto _ : state) {
    auto writer = xml.NewWriter();
    WriteCatalogShape(*writer, state.range(0));
    std::string document, error;
    if (!writer->Finish(document, error)) state.SkipWithError(error.c_str());
    bytes = document.size();
    benchmark::DoNotOptimize(document);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
// Each Arg arrives as state.range(0), the element count; 1'000'000 matches xml_timing's default.
BENCHMARK(BM_XmlWrite)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_XmlRead(benchmark::State& state) {
  // Built outside the loop, so only parsing is timed, with a new reader and counter each run.
  const std::string document = Document(state.range(0));
  LibXml2Factory xml;
  for (auto _ : state) {
    CountingHandler counter;
    std::string error;
    if (!xml.NewReader()->Parse(document, counter, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(counter.elements);
  }
  state.counters["MB"] = static_cast<double>(document.size()) / 1e6;
}
BENCHMARK(BM_XmlRead)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv::bench

BENCHMARK_MAIN();
