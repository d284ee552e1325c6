// Soak of Dirvane.exe under Wine (a benchmark, not a test): folder churn on
// two monitored drives, searches put into the search box, rescans (the
// auto-scan of both drives every minute) and the drives leaving and coming
// back, for a set time. Prints the program's memory, handles and GDI
// objects every minute, and at the end compares each drive's catalog, as
// the exit saves it, with a fresh walk of the drive.
//   dv_soak.exe <Dirvane.exe> <common data folder> <user data folder>
//               <drive root> <catalog name> <drive root> <catalog name> [minutes=30]
// bench/win/soak.sh sets the drives and folders up and runs it.

#include <windows.h>
// after windows.h
#include <dbt.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/msxml_com.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_handle.h"
#include "shell/hand_over.h"
#include "shell/win32/single_instance.h"
#include "soak_folders.h"
#include "timing.h"

namespace {

using dv::bench::FolderSet;
using dv::bench::NowMs;

struct Drive {
  std::string root;     // "X:\"
  std::string catalog;  // its catalog file
  dv::bench::FolderChurn churn;
  double backAtMs = 0;  // while "removed", no churn until then
  bool removed = false;
};

struct Figures {
  double workingSetMb, peakWorkingSetMb;
  DWORD handles, gdiObjects, userObjects;
};

// The system's handle table, as NtQuerySystemInformation gives it.
struct HandleEntry {
  USHORT processId;
  USHORT creatorBackTraceIndex;
  UCHAR objectType;
  UCHAR attributes;
  USHORT value;
  PVOID object;
  ULONG grantedAccess;
};
constexpr ULONG kSystemHandleInformation = 16;

// Wine answers GetProcessHandleCount with 0; its handle table names every
// handle's process.
DWORD HandleCount(HANDLE process, DWORD processId) {
  DWORD handles = 0;
  if (GetProcessHandleCount(process, &handles) && handles != 0) return handles;
  std::vector<unsigned char> buffer(1 << 20);
  ULONG needed = 0;
  NTSTATUS status;
  while ((status = NtQuerySystemInformation(
              static_cast<SYSTEM_INFORMATION_CLASS>(kSystemHandleInformation), buffer.data(),
              static_cast<ULONG>(buffer.size()), &needed)) == static_cast<NTSTATUS>(0xC0000004L)) {
    buffer.resize(std::max<size_t>(buffer.size() * 2, needed));
  }
  if (status < 0) return 0;
  ULONG count;
  std::memcpy(&count, buffer.data(), sizeof count);
  const auto* entries = reinterpret_cast<const HandleEntry*>(buffer.data() + sizeof(ULONG_PTR));
  for (ULONG i = 0; i < count; ++i) handles += entries[i].processId == (processId & 0xFFFF);
  return handles;
}

Figures Measure(HANDLE process, DWORD processId) {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  return {static_cast<double>(memory.WorkingSetSize) / 1048576.0,
          static_cast<double>(memory.PeakWorkingSetSize) / 1048576.0,
          HandleCount(process, processId), GetGuiResources(process, GR_GDIOBJECTS),
          GetGuiResources(process, GR_USEROBJECTS)};
}

// Wine counts no GDI or USER objects (always 0); a Windows process with a
// window always has some.
std::string Count(DWORD objects) {
  return objects == 0 ? "n/a" : std::to_string(objects);
}

bool Idle(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored) != 0;
}

// A volume arriving or leaving, as the system announces it to top-level
// windows.
void AnnounceVolume(HWND window, char letter, bool arrival) {
  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  volume.dbcv_unitmask = 1u << (std::toupper(static_cast<unsigned char>(letter)) - 'A');
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_DEVICECHANGE,
                      arrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE,
                      reinterpret_cast<LPARAM>(&volume), SMTO_NORMAL, 60000, &ignored);
}

// The search box of the Disk Tree page: an edit box in the search panel.
HWND SearchBox(HWND main) {
  HWND panel = nullptr;
  struct Find {
    HWND found = nullptr;
  } find;
  EnumChildWindows(
      main,
      [](HWND child, LPARAM param) -> BOOL {
        wchar_t name[64] = L"";
        GetClassNameW(child, name, 64);
        if (std::wstring(name) != L"DvSearchPanel") return TRUE;
        reinterpret_cast<Find*>(param)->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&find));
  panel = find.found;
  return panel ? FindWindowExW(panel, nullptr, L"Edit", nullptr) : nullptr;
}

void Search(HWND main, const std::string& text) {
  if (HWND box = SearchBox(main)) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(dv::Wide(text).c_str()),
                        SMTO_NORMAL, 60000, &ignored);
  }
}

int Compare(const Drive& drive) {
  FolderSet catalog;
  std::string error;
  if (!dv::bench::CatalogFolders(drive.catalog, catalog, error)) {
    std::printf("%s: the catalog does not read: %s\n", drive.root.c_str(), error.c_str());
    return 1;
  }
  const FolderSet disk = dv::bench::WalkFolders(drive.root);
  int missing = 0, extra = 0;
  for (const std::string& f : disk) {
    if (!catalog.count(f) && ++missing <= 5) std::printf("  not in the catalog: %s\n", f.c_str());
  }
  for (const std::string& f : catalog) {
    if (!disk.count(f) && ++extra <= 5) std::printf("  only in the catalog: %s\n", f.c_str());
  }
  std::printf("%s %zu folders on the drive, %zu in the catalog: %s (%d missing, %d extra)\n",
              drive.root.c_str(), disk.size(), catalog.size(),
              missing + extra == 0 ? "equal" : "DIFFERENT", missing, extra);
  return missing + extra == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 8) {
    std::printf("usage: dv_soak Dirvane.exe common user root1 catalog1 root2 catalog2 [minutes]\n");
    return 2;
  }
  const dv::ComScope com;  // the catalog is written and read with MSXML
  const std::wstring exe = argv[1];
  const std::string common = dv::Narrow(argv[2]);
  const double minutes = argc > 8 ? _wtof(argv[8]) : 30.0;
  std::vector<Drive> drives;
  for (int i = 0; i < 2; ++i) {
    const std::string root = dv::Narrow(argv[4 + 2 * i]);
    drives.push_back(
        {root, common + "\\" + dv::Narrow(argv[5 + 2 * i]), dv::bench::FolderChurn(root, 7 + i)});
    if (!dv::bench::WriteCatalog(root, drives.back().catalog)) {
      std::printf("cannot write the catalog of %s\n", root.c_str());
      return 1;
    }
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    std::printf("Dirvane.exe did not start\n");
    return 1;
  }
  dv::UniqueHandle process(info.hProcess), thread(info.hThread);
  HWND main = nullptr;
  for (int i = 0; i < 1200 && !(main = dv::FindRunningMainWindow()); ++i) Sleep(50);
  if (!main || !Idle(main)) {
    std::printf("the main window did not come\n");
    return 1;
  }
  Sleep(3000);  // the monitors start after the window settles
  // Wine watches a folder that was there before the watch once it has been
  // opened: a walk opens them all.
  for (const Drive& drive : drives) dv::bench::WalkFolders(drive.root);

  const char* queries[] = {"churn", "churn 1", "copy", "churn 2", "\"churn 3\"", "churn:copy"};
  // DV_SOAK_STAY set: the drives stay (each return starts a new watch, and
  // Wine's new watch misses changes in folders it has not seen opened).
  const bool departing = GetEnvironmentVariableW(L"DV_SOAK_STAY", nullptr, 0) == 0;
  const double began = NowMs(), end = began + minutes * 60000.0;
  double nextMinute = began, nextSearch = began + 5000, nextVolume = began + 40000;
  int searches = 0, departures = 0, minute = 0;
  size_t which = 0;
  std::printf(
      "minute  working set MB  peak working MB  handles  GDI objects  USER objects  folders "
      "made/renamed/removed\n");
  while (NowMs() < end) {
    const double now = NowMs();
    if (now >= nextMinute) {
      const Figures f = Measure(process.get(), info.dwProcessId);
      int made = 0, renamed = 0, removed = 0;
      for (const Drive& d : drives) {
        made += d.churn.created;
        renamed += d.churn.renamed;
        removed += d.churn.removed;
      }
      std::printf("%6d  %14.1f  %15.1f  %7lu  %11s  %12s  %d/%d/%d\n", minute++, f.workingSetMb,
                  f.peakWorkingSetMb, f.handles, Count(f.gdiObjects).c_str(),
                  Count(f.userObjects).c_str(), made, renamed, removed);
      std::fflush(stdout);
      nextMinute += 60000;
    }
    if (WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0) {
      std::printf("Dirvane.exe ended during the soak\n");
      return 1;
    }
    // Changes one at a time, spaced so that the system reports each.
    Drive& drive = drives[which++ % drives.size()];
    if (drive.removed && now >= drive.backAtMs) {
      AnnounceVolume(main, drive.root[0], true);
      drive.removed = false;
      // The new watch starts on the monitor's thread; then its folders are
      // opened once (see above).
      Sleep(1500);
      dv::bench::WalkFolders(drive.root);
    }
    if (!drive.removed) drive.churn.Step();
    if (now >= nextSearch) {
      Search(main, queries[searches++ % std::size(queries)]);
      Idle(main);
      nextSearch = now + 5000;
    }
    if (departing && now >= nextVolume) {
      Drive& leaving = drives[departures++ % drives.size()];
      if (!leaving.removed) {
        AnnounceVolume(main, leaving.root[0], false);
        leaving.removed = true;
        leaving.backAtMs = now + 3000;
      }
      nextVolume = now + 45000;
    }
    Sleep(150);
  }
  for (Drive& drive : drives) {
    if (drive.removed) AnnounceVolume(main, drive.root[0], true);
  }
  Sleep(5000);  // the last reports
  const Figures f = Measure(process.get(), info.dwProcessId);
  std::printf("   end  %14.1f  %15.1f  %7lu  %11s  %12s  (%d searches, %d drive departures)\n",
              f.workingSetMb, f.peakWorkingSetMb, f.handles, Count(f.gdiObjects).c_str(),
              Count(f.userObjects).c_str(), searches, departures);
  PostMessageW(main, dv::kMsgExitRequest, 0, 0);
  if (WaitForSingleObject(process.get(), 120000) != WAIT_OBJECT_0) {
    std::printf("Dirvane.exe did not end\n");
    return 1;
  }
  int different = 0;
  for (const Drive& drive : drives) different += Compare(drive);
  return different == 0 ? 0 : 1;
}
