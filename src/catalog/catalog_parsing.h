#pragma once
// The catalog files of several drives parsed at once, each into a tree of
// its own on a loader thread, while the main thread goes on; the main
// thread then moves the folders into the catalog tree (see
// CatalogFiles::AdoptParsedCatalog). The files are read beforehand on the
// calling thread, so the loader threads touch no file system.
// Under Wine, two MSXML parses at once each take twice as long as one
// alone (measured with one and two loader threads): there the gain is the
// free main thread and the search data made beside the parse.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "catalog/catalog_tree.h"
#include "platform/xml.h"

namespace dv {

struct ParsedCatalog {
  enum class Outcome { kPending, kParsed, kBroken, kNoMemory, kFailed };

  int driveIndex = -1;
  std::string fileName;  // of the drive's catalog when it was read
  std::string contents;  // the file's bytes until the parse
  CatalogTree tree;      // the root and the holder
  NodeId holder = kNoNode;
  // What an observer of the catalog tree made for the holder meanwhile.
  std::unique_ptr<AdoptionExtra> extra;
  Outcome outcome = Outcome::kPending;
  std::string error;
};

struct CatalogParsingSetup {
  XmlFactory* xml = nullptr;
  // Made on the loader thread after a good parse (the search's data).
  std::function<std::unique_ptr<AdoptionExtra>(const CatalogTree&, NodeId holder)> prepare;
  // Runs a loader thread's work inside what the platform needs on a thread.
  std::function<void(const std::function<void()>&)> envelope;
  // Called once, on a loader thread (or on the caller's when no thread
  // could start), when every catalog is parsed.
  std::function<void()> finished;
  unsigned threads = 0;  // 0 takes the number of cores
};

class CatalogParsing {
 public:
  explicit CatalogParsing(CatalogParsingSetup setup);
  // Stops the parses that still run and waits for the threads.
  ~CatalogParsing();
  CatalogParsing(const CatalogParsing&) = delete;
  CatalogParsing& operator=(const CatalogParsing&) = delete;

  // Before Start.
  void Add(int driveIndex, std::string fileName, std::string contents);
  void Start();
  bool Finished() const { return finished_.load(); }
  // The drive's parsed catalog, taken out; null when none was added for it.
  // Waits for the loader threads; parses what none of them could take.
  std::unique_ptr<ParsedCatalog> Take(int driveIndex);
  // Lets the parses that still run fail early.
  void Stop() { stop_.store(true); }

 private:
  void Work();
  void Done();
  void Parse(ParsedCatalog& job);
  void Wait();

  CatalogParsingSetup setup_;
  std::vector<std::unique_ptr<ParsedCatalog>> jobs_;
  std::vector<std::thread> threads_;
  std::atomic<size_t> next_{0};
  std::atomic<unsigned> running_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> stop_{false};
  bool started_ = false;
  bool waited_ = false;
};

}  // namespace dv
