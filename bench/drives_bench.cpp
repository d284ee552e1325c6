// How long the timed path test takes: for a folder that answers, and for a
// server that never does (the wait must end at the limit).

#include <benchmark/benchmark.h>

#include <memory>

#include "catalog/drive_table.h"
#include "drives/drive_inventory.h"
#include "drives/path_test.h"
#include "support/fake_drive_probe.h"

namespace dv {
namespace {

using test::FakeDrive;
using test::FakeDriveProbe;

// A fake probe with drive C and one known entry, "C:\Data\".
std::shared_ptr<FakeDriveProbe> Probe() {
  auto probe = std::make_shared<FakeDriveProbe>();
  probe->drives['C'] = FakeDrive{};
  probe->files.insert("C:\\Data\\");
  return probe;
}

// Times TestPath on a path that answers at once, with no limit passed.
void BM_PathTestAnswers(benchmark::State& state) {
  const auto probe = Probe();
  for (auto _ : state) benchmark::DoNotOptimize(TestPath(probe, "C:\\Data"));
}
BENCHMARK(BM_PathTestAnswers)->Unit(benchmark::kMicrosecond);

void BM_PathTestServerNeverAnswers(benchmark::State& state) {
  const auto probe = Probe();
  // Block makes the probe never answer for this share, so each TestPath can end only at its limit.
  // ReleaseBlocked is called once the loop is over.
  probe->Block("\\\\deadserver\\share");
  // The limit comes from the Arg, in milliseconds: 50 or 2000.
  const std::chrono::milliseconds limit(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(TestPath(probe, "\\\\deadserver\\share", limit));
  probe->ReleaseBlocked();
}
// Three iterations keep the 2000 ms case near 6 seconds.
BENCHMARK(BM_PathTestServerNeverAnswers)
    ->Arg(50)
    ->Arg(2000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

class NoCatalogs final : public CatalogLookup {
 public:
  // Both lookups report no catalog for any drive.
  bool CatalogFileExists(int) override { return false; }
  bool HasRemoteCatalog(int) override { return false; }
};

// Each of the 26 letters gets a fake drive whose volume number is the letter's character code, so
// no two are alike.
void BM_TakeInventoryOf26Drives(benchmark::State& state) {
  FakeDriveProbe probe;
  for (char c = 'A'; c <= 'Z'; ++c) {
    FakeDrive d;
    d.volume = {"Volume", static_cast<uint32_t>(c), "NTFS"};
    probe.drives[c] = d;
  }
  DriveTable drives;
  test::FakeDriveImages images;
  NoCatalogs catalogs;
  InventoryHooks hooks;
  DriveInventory inventory(drives, probe, images, catalogs, hooks);
  for (auto _ : state) inventory.TakeInventory();
}
BENCHMARK(BM_TakeInventoryOf26Drives)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dv

BENCHMARK_MAIN();
