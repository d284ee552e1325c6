// The Disk Tree over a big generated catalog under Windows (Wine): time to
// build and show the view, to locate a deep folder, to collapse, to expand
// everything and to move through it page by page; and how many rows each
// step shows. Not a test.
//   disk_tree_timing.exe [folders] [expand-all folders (0: none)]

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "catalog/win32/disk_tree_images.h"
#include "catalog/win32/disk_tree_view.h"
#include "catalog_generator.h"
#include "support/win32_pump.h"

namespace {

// Every context action is a no-op, so the view can be built and driven without opening anything.
struct NoHooks final : dv::DiskTreeHooks {
  void OpenSelected(const std::string&, const std::string&) override {}
  void ExploreFolder(const std::string&, const std::string&) override {}
  void SearchFiles(const std::string&) override {}
  void AddToFavorites(const std::string&) override {}
  void OpenCommandPrompt(const std::string&) override {}
  void CopyPath(const std::string&) override {}
  void RefreshFolder(const std::string&) override {}
};

// Returns f's wall time in seconds.
template <typename F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// For each node below top, the depth is counted by walking parents back to top, and the first node
// of greatest depth is kept. This costs the sum of all depths.
dv::NodeId Deepest(const dv::CatalogTree& tree, dv::NodeId top) {
  dv::NodeId best = top;
  size_t bestDepth = 0;
  for (dv::NodeId n = top; n != dv::kNoNode; n = tree.NextInTreeOrder(n, top)) {
    size_t d = 0;
    for (dv::NodeId p = n; p != top; p = tree.Parent(p)) ++d;
    if (d > bestDepth) bestDepth = d, best = n;
  }
  return best;
}

// Milliseconds per step of a repeated action, each followed by its paint.
template <typename F>
double MsEach(int times, F&& f) {
  // The loop's total time in ms, split evenly: 100 page-downs taking 0.5 s give 5 ms a page.
  return Seconds([&] {
           for (int i = 0; i < times; ++i) f();
         }) *
         1000.0 / times;
}

// A catalog of up to 20 levels is built, and the view is timed through build, locate, collapse
// and, when expandAll is set, full expansion, paging and reset.
void Run(size_t folders, bool expandAll, HWND parent, HIMAGELIST images) {
  dv::bench::GeneratedCatalog catalog;
  dv::bench::MakeCatalog(catalog, {.folders = folders, .seed = 1, .maxDepth = 20});
  dv::DriveTable drives;
  drives[2].letter = "C";
  drives[2].kind = dv::DriveKind::kFixed;
  NoHooks hooks;
  std::unique_ptr<dv::DiskTreeView> view;
  HWND list = nullptr;
  // Counts the items the list control holds at that moment, the rows each step leaves visible.
  const auto rows = [&] { return static_cast<unsigned>(ListView_GetItemCount(list)); };
  // Key down and up go straight to the list, and UpdateWindow paints at once, so every key timing
  // includes its paint.
  const auto key = [&](WORD k) {
    SendMessageW(list, WM_KEYDOWN, k, 0);
    SendMessageW(list, WM_KEYUP, k, 0);
    UpdateWindow(list);
  };
  std::printf("catalog of %zu folders\n", folders);

  // The view is created, sized, and its list handle kept for the key and row helpers. Pumping
  // after UpdateWindow makes the first show part of the time.
  const double shown = Seconds([&] {
    view = std::make_unique<dv::DiskTreeView>(parent, catalog.tree, drives, images, hooks);
    view->Move(0, 0, 400, 600);
    list = view->TreeControl();
    UpdateWindow(parent);
    dv::test::PumpMessages();
  });
  std::printf("  create, Reset and show: %.3f s, %u rows\n", shown, rows());

  const double reset = Seconds([&] {
    view->Reset();
    UpdateWindow(list);
  });
  std::printf("  Reset again and paint:  %.3f s, %u rows\n", reset, rows());

  // The deepest folder below the drive gives LocatePath the longest chain of parents to open.
  const std::string path = catalog.tree.NodePath(Deepest(catalog.tree, catalog.driveNode));
  bool found = false;
  const double located = Seconds([&] {
    found = view->LocatePath(path);
    UpdateWindow(list);
  });
  std::printf("  LocatePath (%zu chars): %.3f s, %u rows%s\n", path.size(), located, rows(),
              found ? "" : " (NOT FOUND)");

  // A second locate of the same path times the case where the rows are already open.
  const double again = Seconds([&] {
    view->LocatePath(path);
    UpdateWindow(list);
  });
  std::printf("  LocatePath again:       %.3f s, %u rows\n", again, rows());
  // Here collapse and locate run with no UpdateWindow, so only the view's own work is timed.
  const double noPaint = Seconds([&] {
    view->CollapseToDrives();
    view->LocatePath(path);
  });
  std::printf("  collapse, LocatePath:   %.3f s, %u rows (no paint)\n", noPaint, rows());

  const double collapsed = Seconds([&] {
    view->CollapseToDrives();
    UpdateWindow(list);
  });
  std::printf("  CollapseToDrives:       %.3f s, %u rows\n", collapsed, rows());

  if (expandAll) {
    // This row model is built from the tree alone. Opening the whole subtree from the root times
    // the rows without the list control.
    dv::DiskTreeRows alone(catalog.tree);
    alone.Reset();
    const double model = Seconds([&] { alone.OpenSubtree(catalog.tree.Root()); });
    std::printf("  rows alone, all open:   %.3f s, %zu rows\n", model, alone.Count());
    const double expanded = Seconds([&] {
      view->ExpandAll();
      UpdateWindow(list);
    });
    std::printf("  ExpandAll:              %.3f s, %u rows\n", expanded, rows());
    const double openLocate = Seconds([&] {
      view->LocatePath(path);
      UpdateWindow(list);
    });
    std::printf("  LocatePath, all open:   %.3f s, %u rows\n", openLocate, rows());
    // Home first, so the page-downs start from the top.
    key(VK_HOME);
    std::printf("  PgDn, painted:          %.2f ms a page\n", MsEach(100, [&] { key(VK_NEXT); }));
    std::printf("  Down, painted:          %.2f ms a row\n", MsEach(200, [&] { key(VK_DOWN); }));
    std::printf("  End, painted:           %.2f ms\n", MsEach(1, [&] { key(VK_END); }));
    std::printf("  PgUp from the end:      %.2f ms a page\n", MsEach(100, [&] { key(VK_PRIOR); }));
    std::printf("  Home, painted:          %.2f ms\n", MsEach(1, [&] { key(VK_HOME); }));
    // Scroll-bar page-downs move the view without moving the selection, unlike the PgDn keys.
    std::printf("  scroll bar, 50 pages:   %.2f ms a page\n", MsEach(50, [&] {
                  SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
                  UpdateWindow(list);
                }));
    const double back = Seconds([&] {
      view->CollapseToDrives();
      UpdateWindow(list);
    });
    std::printf("  CollapseToDrives:       %.3f s, %u rows\n", back, rows());
    // The tree is expanded again so that the next Reset starts from every row open.
    view->ExpandAll();
    const double reset = Seconds([&] {
      view->Reset();
      UpdateWindow(list);
    });
    std::printf("  Reset after ExpandAll:  %.3f s, %u rows\n", reset, rows());
    // It is left expanded, so the destroy below is timed with all rows open.
    view->ExpandAll();
  }
  // Resetting the pointer destroys the view, and that destruction is what is timed.
  const double destroyed = Seconds([&] { view.reset(); });
  std::printf("  destroy:                %.3f s\n", destroyed);
}

}  // namespace

int main(int argc, char** argv) {
  // Output is unbuffered, so each line appears as soon as its step ends.
  setvbuf(stdout, nullptr, _IONBF, 0);
  const size_t folders = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
  // The second argument sets the catalog size of the expand-all run; 0 skips it. By default it
  // matches the first.
  const size_t expandFolders = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : folders;
  INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
  HWND parent =
      CreateWindowExW(0, L"STATIC", L"Disk Tree timing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                      420, 640, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // One image list serves both runs.
  dv::UniqueImageList images = dv::CreateDiskTreeImages();
  // The first run never expands everything. The second, only when its size is above 0, does, on a
  // catalog of its own size.
  Run(folders, false, parent, images.get());
  if (expandFolders > 0) Run(expandFolders, true, parent, images.get());
  DestroyWindow(parent);
  return 0;
}
