// Keystroke to pixels in the Find Folder panel under Windows (Wine): a
// generated catalog, the real panel in a window, each character sent to the
// search box as WM_CHAR and the result list painted right after. The search
// and the list update run inside the send, the paint in UpdateWindow; the
// two together are the user's wait. Prints figures; not a test.
//   search_panel_timing.exe [--folders=N] [--rounds=N] [--show=SECONDS]

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/win32/disk_tree_images.h"
#include "catalog_generator.h"
#include "search/win32/search_panel.h"
#include "support/win32_pump.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fractional milliseconds, so sub-millisecond keystrokes are not rounded to zero.
double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The copy keeps sorting from reordering the caller's samples. The index is floor(p * (n - 1))
// with no interpolation: with 5 samples p = 0.5 picks index 2, p = 0.9 picks floor(3.6) = 3, p = 1
// the largest.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

struct Memory {
  double workingMb;
  double peakMb;
};
// Working set and peak in MiB (divided by 2^20); if GetProcessMemoryInfo fails the zeroed counters
// give 0.
Memory WorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return {static_cast<double>(counters.WorkingSetSize) / (1 << 20),
          static_cast<double>(counters.PeakWorkingSetSize) / (1 << 20)};
}

// A query to type and whether the panel's whole-words box must be ticked for it.
struct Typed {
  const char* text;
  bool wholeWords = false;
};

}  // namespace

int main(int argc, char** argv) {
  // Arguments with no matching prefix are ignored; a value that does not parse reads as 0.
  size_t folders = 1'000'000;
  int rounds = 3;
  int showSeconds = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--folders=", 10) == 0)
      folders = std::strtoul(argv[i] + 10, nullptr, 10);
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::atoi(argv[i] + 9);
    if (std::strncmp(argv[i], "--show=", 7) == 0) showSeconds = std::atoi(argv[i] + 7);
  }
  // The common control classes must be registered before the panel creates its controls.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&init);

  // Read before the build so the printed figure is the catalog's growth alone.
  const Memory before = WorkingSet();
  const auto built = Clock::now();
  dv::bench::GeneratedCatalog catalog;
  dv::bench::MakeCatalog(catalog, {.folders = folders});
  dv::DriveTable drives;
  drives[2].letter = "C";
  drives[2].kind = dv::DriveKind::kFixed;
  drives.SetCatalogStatus(2, dv::CatalogStatus::kMonitored);
  dv::DriveFilter filter;
  std::printf("== %zu folders: catalog built in %.0f ms, working set %.0f MB\n", folders,
              Ms(Clock::now() - built), WorkingSet().workingMb - before.workingMb);

  dv::SearchPanelHooks hooks;
  // WS_CLIPCHILDREN keeps the frame from painting over the panel inside it.
  const HWND frame =
      CreateWindowExW(0, L"STATIC", L"Find Folder timing", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0,
                      0, 820, 560, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Made outside the block so it outlives the panel, which gets only the raw pointer.
  const dv::UniqueImageList images = dv::CreateDiskTreeImages();
  int status = 0;
  {
    // The panel lives in this block so it is destroyed before DestroyWindow(frame) at the end.
    auto panel = dv::SearchPanel::Create(
        frame, dv::SearchPanelContext{catalog.tree, drives, filter, images.get(), hooks});
    if (!panel) {
      std::printf("could not create the panel\n");
      return 1;
    }
    RECT client{};
    GetClientRect(frame, &client);
    panel->Move(0, 0, client.right, client.bottom);
    panel->SetLoadedAtStartCount(1);
    panel->RebuildDriveButtons(true);
    panel->ShowDriveStrip(true);
    ShowWindow(frame, SW_SHOW);
    // Pumping lets the show and first paints finish before any timing starts.
    dv::test::PumpMessages();
    const auto prepared = Clock::now();
    // The first search is timed apart, so its preparation stays out of the per-key figures.
    panel->SetSearchText("xyz");  // the first search prepares the search data
    std::printf("first search (prepares the search data) %.0f ms\n", Ms(Clock::now() - prepared));

    const Typed queries[] = {{"Photos"},    {"project"},   {"docu:2008"},    {"ete"},
                             {"xyzzy"},     {"Summer 19"}, {"\"Data\""},     {"cafe"},
                             {"2008"},      {"Music:Old"}, {"temp:new:old"}, {"Backup", true},
                             {"art", true}, {"Caf\xE9"},   {"resume"},       {"da vinci"}};
    // The engine alone over the same tree, for what the list adds.
    dv::FolderSearch engine(catalog.tree);
    dv::SearchSettings settings;
    std::printf("%-14s %4s %9s %8s %10s %10s %10s\n", "query", "ww", "rows", "chars", "median ms",
                "last ms", "engine ms");
    // searching holds send times from the third key on, waiting those of the first two, paints the
    // UpdateWindow alone and pixels send plus paint.
    std::vector<double> searching, waiting, paints, pixels;
    for (const Typed& q : queries) {
      std::vector<double> mine;
      double last = 0;
      for (int round = 0; round < rounds; ++round) {
        // Each round starts from an empty box, so every character of the query is typed afresh.
        panel->SetSearchText("");
        // BM_CLICK flips the box as a user click would, and only when its state differs from the
        // query's.
        if (q.wholeWords != panel->WholeWordsOnly()) {
          SendMessageW(panel->WholeWordsBox(), BM_CLICK, 0, 0);
        }
        const size_t length = std::strlen(q.text);
        for (size_t i = 0; i < length; ++i) {
          const auto start = Clock::now();
          // The cast through unsigned char keeps a byte above 127 from turning into a negative
          // character code; lParam 1 is a repeat count of one.
          SendMessageW(panel->SearchEdit(), WM_CHAR, static_cast<unsigned char>(q.text[i]), 1);
          const auto handed = Clock::now();
          UpdateWindow(panel->ResultList());  // the rows as the user sees them
          const auto painted = Clock::now();
          const double ms = Ms(handed - start);
          // Keys 1 and 2 go to waiting, the rest to searching: "ete" gives one searching and two
          // waiting samples per round.
          if (i + 1 >= 3) {
            mine.push_back(ms);
            searching.push_back(ms);
            paints.push_back(Ms(painted - handed));
            pixels.push_back(Ms(painted - start));
          } else {
            waiting.push_back(ms);
          }
          // After all rounds this holds the final key of the last round.
          if (i + 1 == length) last = ms;
        }
        // Messages posted during this round are handled here, not inside the next round's timings.
        dv::test::PumpMessages();
      }
      // The engine over the same text and whole-words flag shows how much of a key's time the
      // panel and list add.
      std::vector<double> alone;
      for (int round = 0; round < rounds; ++round) {
        const dv::SearchInput input{q.text, settings, q.wholeWords, filter, drives, 1};
        const auto start = Clock::now();
        engine.RunSearch(input);
        alone.push_back(Ms(Clock::now() - start));
      }
      // The row count is the list's after the last round, so it is that of the whole query.
      std::printf("%-14s %4s %9d %8zu %10.2f %10.2f %10.2f\n", q.text, q.wholeWords ? "yes" : "",
                  ListView_GetItemCount(panel->ResultList()), std::strlen(q.text),
                  Percentile(mine, 0.5), last, Percentile(alone, 0.5));
    }
    std::printf(
        "KEYSTROKE TO ROWS (searching): median %.2f ms, p90 %.2f ms, max %.2f ms (%zu keys)\n",
        Percentile(searching, 0.5), Percentile(searching, 0.9), Percentile(searching, 1.0),
        searching.size());
    std::printf("KEYSTROKE (waiting for more characters): median %.2f ms\n",
                Percentile(waiting, 0.5));
    std::printf("PAINT of the list after a key: median %.2f ms, p90 %.2f ms, max %.2f ms\n",
                Percentile(paints, 0.5), Percentile(paints, 0.9), Percentile(paints, 1.0));
    std::printf(
        "KEYSTROKE TO PIXELS: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms (%zu keys)\n",
        Percentile(pixels, 0.5), Percentile(pixels, 0.9), Percentile(pixels, 0.99),
        Percentile(pixels, 1.0), pixels.size());

    // Where a paint goes: the same rows painted again, with and without the
    // keyword outlines.
    const auto repaint = [&](int times) {
      std::vector<double> each;
      for (int i = 0; i < times; ++i) {
        // Without invalidating, UpdateWindow would find nothing to paint and return at once.
        InvalidateRect(panel->ResultList(), nullptr, TRUE);
        const auto start = Clock::now();
        UpdateWindow(panel->ResultList());
        each.push_back(Ms(Clock::now() - start));
      }
      return Percentile(each, 0.5);
    };
    panel->SetSearchText("");
    for (char ch : std::string("project")) SendMessageW(panel->SearchEdit(), WM_CHAR, ch, 1);
    const double outlined = repaint(20);
    dv::SearchSettings plain;
    // Only keyword highlighting changes between the two runs, so the difference is the outlines'
    // cost.
    plain.HighlightSearchKeywords = false;
    panel->SetOptions(plain, {});
    const double bare = repaint(20);
    panel->SetOptions(dv::SearchSettings{}, {});
    std::printf("REPAINT of %d rows ('project'): %.2f ms with outlines, %.2f ms without\n",
                ListView_GetCountPerPage(panel->ResultList()), outlined, bare);

    // A full list: every match listed.
    dv::SearchSettings all;
    // With the cap raised and "da" set directly, only the third key 't' is timed, listing up to
    // 10000 rows.
    all.MaxSearchResults = 10000;
    panel->SetOptions(all, {});
    panel->SetSearchText("");
    std::vector<double> full;
    for (int round = 0; round < rounds; ++round) {
      panel->SetSearchText("da");
      const auto start = Clock::now();
      SendMessageW(panel->SearchEdit(), WM_CHAR, 't', 1);
      full.push_back(Ms(Clock::now() - start));
      dv::test::PumpMessages();
    }
    std::printf("10000-row cap, query 'dat': %d rows, median %.2f ms per key\n",
                ListView_GetItemCount(panel->ResultList()), Percentile(full, 0.5));
    panel->SetOptions(dv::SearchSettings{}, {});
    panel->SetSearchText("");
    // Leaves "build" listed, so the check below sees the result of a search typed key by key.
    for (char ch : std::string("build")) SendMessageW(panel->SearchEdit(), WM_CHAR, ch, 1);

    const Memory after = WorkingSet();
    std::printf("WORKING SET: %.0f MB now, %.0f MB peak (the process, catalog included)\n",
                after.workingMb, after.peakMb);
    // Besides a failed panel, an empty list here is the only failure the exit status reports.
    if (ListView_GetItemCount(panel->ResultList()) == 0) status = 1;

    // With the default --show=0 the loop does not run.
    const auto until = Clock::now() + std::chrono::seconds(showSeconds);
    while (Clock::now() < until) {
      dv::test::PumpMessages();
      Sleep(20);
    }
  }
  DestroyWindow(frame);
  return status;
}
