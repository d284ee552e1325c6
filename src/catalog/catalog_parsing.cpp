/*
 * Parses the queued catalogs on loader threads, one per core or the configured count, but never
 * more threads than jobs. Threads claim jobs through the atomic next_ counter, so each job is
 * parsed exactly once. running_ counts the live threads, and whichever thread ends last calls
 * Done. Take first runs Wait, which joins the threads and parses on the caller any job left over,
 * then moves the job out.
 */
#include "catalog/catalog_parsing.h"

#include <algorithm>
#include <exception>
#include <new>
#include <system_error>

#include "catalog/catalog_builder.h"

namespace dv {

CatalogParsing::CatalogParsing(CatalogParsingSetup setup) : setup_(std::move(setup)) {}

// Stop makes each running parse throw at its next element, so the joins wait little; after Wait,
// threads_ is empty.
CatalogParsing::~CatalogParsing() {
  Stop();
  for (std::thread& t : threads_) t.join();
}

void CatalogParsing::Add(int driveIndex, std::string fileName, std::string contents) {
  auto job = std::make_unique<ParsedCatalog>();
  job->driveIndex = driveIndex;
  job->fileName = std::move(fileName);
  job->contents = std::move(contents);
  jobs_.push_back(std::move(job));
}

void CatalogParsing::Start() {
  if (started_) return;
  started_ = true;
  // Example: 8 cores, no set count and 3 jobs start 3 threads; with no jobs, Done runs at once on
  // the caller.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const auto wanted = static_cast<unsigned>(
      std::min<size_t>(setup_.threads ? setup_.threads : cores, jobs_.size()));
  running_ = wanted;
  if (wanted == 0) Done();
  for (unsigned i = 0; i < wanted; ++i) {
    try {
      threads_.emplace_back([this] {
        if (setup_.envelope) {
          setup_.envelope([this] { Work(); });
        } else {
          Work();
        }
        if (--running_ == 0) Done();
      });
    } catch (const std::system_error&) {
      // Fewer threads; what no thread takes is parsed by Take.
      if (running_.fetch_sub(wanted - i) == wanted - i) Done();
      break;
    }
  }
}

void CatalogParsing::Done() {
  finished_ = true;
  if (setup_.finished) setup_.finished();
}

void CatalogParsing::Work() {
  for (size_t i = next_++; i < jobs_.size(); i = next_++) Parse(*jobs_[i]);
}

void CatalogParsing::Parse(ParsedCatalog& job) {
  try {
    ReserveForCatalog(job.tree, job.contents);
    job.holder = job.tree.NewDetachedNode();
    CatalogBuilder builder(job.tree, job.holder, &stop_);
    if (setup_.xml->NewReader()->Parse(job.contents, builder, job.error)) {
      job.outcome = ParsedCatalog::Outcome::kParsed;
    } else {
      job.outcome = ParsedCatalog::Outcome::kBroken;
    }
  } catch (const std::bad_alloc&) {
    job.outcome = ParsedCatalog::Outcome::kNoMemory;
  } catch (const std::exception& e) {
    job.outcome = ParsedCatalog::Outcome::kFailed;
    job.error = e.what();
  }
  // Swapping with an empty string frees the buffer, which clear would keep.
  std::string().swap(job.contents);
  if (job.outcome != ParsedCatalog::Outcome::kParsed) {
    job.tree = CatalogTree();  // what the parse built goes at once
    job.holder = kNoNode;
    return;
  }
  if (!setup_.prepare) return;
  try {
    job.extra = setup_.prepare(job.tree, job.holder);
  } catch (const std::exception&) {
    job.extra.reset();  // the main thread builds it then
  }
}

void CatalogParsing::Wait() {
  if (waited_) return;
  waited_ = true;
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  // Jobs no thread took (none could start, or Start was not called).
  for (size_t i = next_++; i < jobs_.size(); i = next_++) Parse(*jobs_[i]);
}

std::unique_ptr<ParsedCatalog> CatalogParsing::Take(int driveIndex) {
  Wait();
  for (auto& job : jobs_) {
    if (job && job->driveIndex == driveIndex) return std::move(job);
  }
  return nullptr;
}

}  // namespace dv
