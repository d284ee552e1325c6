// A colour scheme switch under Windows (Wine): the real main window with its
// own data folders, shown with a generated catalog in the Disk Tree and a
// full result list, switched through the quick-change command of its menu
// and repainted to the last child. The switch runs inside the sent command,
// the paint in RedrawWindow(RDW_UPDATENOW); the two together are the user's
// wait. Then each child's share of a repaint. Prints figures; not a test.
//   scheme_timing.exe [--folders=N] [--rounds=N] [--size=WIDTHxHEIGHT]

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalog_generator.h"
#include "platform/win32/msxml_com.h"
#include "shell/hand_over.h"
#include "shell/win32/main_commands.h"
#include "shell/win32/main_window.h"
#include "timing.h"

namespace {

// The program's data folders in a folder of their own under the temporary
// one (the same each run), with options that keep this program out of the
// user's log-on (the program would write its own path there).
bool PrivateDataFolders() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring root = std::wstring(temp) + L"dv_scheme_timing";
  const std::wstring common = root + L"\\common", user = root + L"\\user";
  const std::wstring options = user + L"\\Halvorn\\Dirvane";
  for (const std::wstring& folder : {root, common, user, user + L"\\Halvorn", options}) {
    CreateDirectoryW(folder.c_str(), nullptr);
  }
  // No catalog of an earlier run is loaded at start-up.
  const std::wstring catalogs = common + L"\\Halvorn\\Dirvane\\";
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((catalogs + L"*.XML").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileW((catalogs + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  constexpr char kOptions[] =
      "<?xml version=\"1.0\"?>\r\n<DirvaneData SchemaVersion=\"1.0\">\r\n"
      "  <Options CatName=\"General\">\r\n    <Item RunOnWindowsStart=\"False\"/>\r\n"
      "  </Options>\r\n</DirvaneData>\r\n";
  const HANDLE file = CreateFileW((options + L"\\DV_Options.XML").c_str(), GENERIC_WRITE, 0,
                                  nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool wrote = WriteFile(file, kOptions, sizeof kOptions - 1, &written, nullptr) != FALSE;
  CloseHandle(file);
  return wrote && SetEnvironmentVariableW(L"DIRVANE_TEST_COMMON_APPDATA", common.c_str()) &&
         SetEnvironmentVariableW(L"DIRVANE_TEST_APPDATA", user.c_str());
}

void PumpFor(double ms) {
  dv::bench::PumpUntil([] { return false; }, ms, 10);
}

HWND FindChildOfClass(HWND parent, const wchar_t* cls) {
  struct Search {
    const wchar_t* cls;
    HWND found = nullptr;
  } search{cls};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (lstrcmpiW(name, s->cls) != 0) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

int main(int argc, char** argv) {
  size_t folders = 100'000;
  int rounds = 10;
  int width = 1000, height = 760;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--folders=", 10) == 0)
      folders = std::strtoul(argv[i] + 10, nullptr, 10);
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::atoi(argv[i] + 9);
    if (std::strncmp(argv[i], "--size=", 7) == 0)
      std::sscanf(argv[i] + 7, "%dx%d", &width, &height);
  }
  if (!PrivateDataFolders()) {
    std::printf("could not set the data folders\n");
    return 1;
  }
  const dv::ComScope com;
  const auto main = dv::MainWindow::Create({});
  if (!main) {
    std::printf("could not create the main window\n");
    return 1;
  }
  const HWND window = main->Handle();
  // Start-up ends on the message loop; the settle step comes a second later.
  PumpFor(1500);

  // A catalog on C: in the Disk Tree, searched for a common word.
  dv::App& app = main->State();
  dv::DriveSlot slot;
  slot.letter = "C";
  slot.label = "Timing";
  const dv::NodeId drive = app.tree.GetDriveNode(2, slot);
  dv::bench::GenerateCatalog(app.tree, drive, {.folders = folders});
  app.drives.SetCatalogStatus(2, dv::CatalogStatus::kMonitored);

  PostMessageW(window, dv::kMsgShowRequest, 0, 0);
  PumpFor(300);
  ShowWindow(window, SW_RESTORE);
  SetWindowPos(window, nullptr, 20, 20, width, height, SWP_NOZORDER);
  PumpFor(300);
  HWND panel = FindChildOfClass(window, L"DvSearchPanel");
  HWND combo = panel ? FindChildOfClass(panel, WC_COMBOBOXW) : nullptr;
  HWND edit = combo ? FindChildOfClass(combo, WC_EDITW) : nullptr;
  if (edit) {
    for (const char c : std::string("Photos")) SendMessageW(edit, WM_CHAR, c, 1);
  }
  HWND results = panel ? FindChildOfClass(panel, WC_LISTVIEWW) : nullptr;
  PumpFor(500);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::printf("== main window %dx%d, %zu folders, %d result rows\n", width, height, folders,
              results ? ListView_GetItemCount(results) : -1);

  // Each round switches through the four schemes in turn.
  constexpr unsigned kCommands[] = {dv::kCmdSchemeOrange, dv::kCmdSchemeGreen, dv::kCmdSchemeSilver,
                                    dv::kCmdSchemeBlue};
  std::vector<double> switches, paints, totals;
  for (int round = 0; round < rounds; ++round) {
    for (unsigned command : kCommands) {
      dv::test::PumpMessages();
      const double start = dv::bench::NowMs();
      SendMessageW(window, WM_COMMAND, command, 0);
      const double switched = dv::bench::NowMs();
      RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      GdiFlush();
      const double painted = dv::bench::NowMs();
      switches.push_back(switched - start);
      paints.push_back(painted - switched);
      totals.push_back(painted - start);
    }
  }
  std::printf("%-26s %9s %9s %9s\n", "", "median", "p95", "max");
  const auto row = [](const char* name, const std::vector<double>& v) {
    std::printf("%-26s %9.1f %9.1f %9.1f\n", name, dv::bench::Percentile(v, 0.5),
                dv::bench::Percentile(v, 0.95), dv::bench::Percentile(v, 1.0));
  };
  row("switch (ms)", switches);
  row("repaint (ms)", paints);
  row("switch to last pixel (ms)", totals);
  const double typical = dv::bench::Percentile(totals, 0.5);
  std::printf("%zu switches; goal under 100 ms: %s (median %.1f ms)\n", totals.size(),
              typical < 100.0 ? "met" : "missed", typical);

  // Where the repaint goes: each visible child of the main window repainted
  // whole on its own.
  std::printf("%-26s %9s\n", "repaint of one child", "median");
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
      const double start = dv::bench::NowMs();
      RedrawWindow(child, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      GdiFlush();
      times.push_back(dv::bench::NowMs() - start);
    }
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    std::printf("  %-24ls %9.1f\n", name, dv::bench::Percentile(times, 0.5));
  }

  // The generated catalog is not saved at exit.
  app.drives.SetCatalogStatus(2, dv::CatalogStatus::kLoaded);
  PostMessageW(window, dv::kMsgExitRequest, 0, 0);
  dv::bench::PumpUntil([window] { return !IsWindow(window); }, 10000, 10);
  return 0;
}
