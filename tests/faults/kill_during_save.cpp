// Ends Dirvane.exe with TerminateProcess at random moments while it saves a
// big catalog, the options and the favorites, many times. After each kill
// every file holds either its content from before the save or the content a
// finished save writes, and the next start loads every file: nothing is
// moved aside and no message appears.
//   dv_kill_during_save.exe <Dirvane.exe> <common data folder> <user data folder>
//                           <catalog file name> <favorite to add> [kills] [folders] [seed]
// The data folders are those Dirvane is pointed at (the test variables).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_handle.h"
#include "saved_files.h"
#include "shell/hand_over.h"
#include "shell/win32/single_instance.h"

namespace {

using dv::faults::SavedFile;
using Clock = std::chrono::steady_clock;

struct Running {
  dv::UniqueHandle process;
  DWORD id = 0;
  HWND window = nullptr;
};

bool Fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  return false;
}

int Failed(const std::string& what) {
  Fail(what);
  return 1;
}

// The main window's settle step has run once it is at least 300 by 300.
bool Settled(HWND window) {
  RECT r;
  return GetWindowRect(window, &r) && r.right - r.left >= 300 && r.bottom - r.top >= 300;
}

bool Start(const std::wstring& exe, Running& running) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return Fail("Dirvane.exe did not start");
  }
  running.process = dv::UniqueHandle(info.hProcess);
  dv::UniqueHandle thread(info.hThread);
  running.id = info.dwProcessId;
  const auto end = Clock::now() + std::chrono::seconds(120);
  while (Clock::now() < end) {
    running.window = dv::FindRunningMainWindow();
    DWORD owner = 0;
    if (running.window) GetWindowThreadProcessId(running.window, &owner);
    DWORD_PTR ignored = 0;
    if (owner == running.id && Settled(running.window) &&
        SendMessageTimeoutW(running.window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored)) {
      return true;
    }
    if (WaitForSingleObject(running.process.get(), 50) == WAIT_OBJECT_0) {
      return Fail("Dirvane.exe ended during its start");
    }
  }
  return Fail("the main window did not settle");
}

// The visible windows of the process other than the main one: a message
// about a file that did not load, or any other.
std::vector<std::string> ShownWindows(const Running& running) {
  struct Search {
    const Running* running;
    std::vector<std::string> shown;
  } search{&running, {}};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s.running->id || window == s.running->window || !IsWindowVisible(window)) {
          return TRUE;
        }
        wchar_t caption[256] = L"";
        GetWindowTextW(window, caption, 256);
        s.shown.push_back(dv::Narrow(caption));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.shown;
}

// The start loaded every file: nothing moved aside, nothing to tell.
bool LoadedEverything(const Running& running, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    for (const std::string& bad : dv::faults::DamagedFilesIn(folder)) {
      return Fail("a file was moved aside: " + bad);
    }
  }
  // A message of the start-up may come a moment after the window settles.
  Sleep(300);
  for (const std::string& caption : ShownWindows(running)) {
    return Fail("a window appeared at start: \"" + caption + "\"");
  }
  return true;
}

// Puts the "before" contents back, adds a favorite (a save of the
// favorites) and asks for the exit (a save of the options and of the
// monitored drive's catalog).
bool BeginSave(const Running& running, std::vector<SavedFile>& files, const std::string& favorite) {
  for (const SavedFile& file : files) {
    if (!dv::faults::PutFileBytes(file.path, file.before)) return Fail("cannot write " + file.path);
    // The start has coped with a temporary file left by the last kill; this
    // save's own is counted after its kill.
    DeleteFileW(dv::Wide(dv::TemporaryNameFor(file.path)).c_str());
  }
  dv::ParsedStart start;
  start.request = dv::StartRequest::kAddFavorite;
  start.path = favorite;
  dv::HandOver(running.window, start);
  return PostMessageW(running.window, dv::kMsgExitRequest, 0, 0) != 0 ||
         Fail("the exit request was not posted");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 6) {
    std::printf(
        "usage: dv_kill_during_save Dirvane.exe common user catalog favorite "
        "[kills] [folders] [seed]\n");
    return 2;
  }
  const dv::ComScope com;  // the catalog is written and read with MSXML
  const std::wstring exe = argv[1];
  dv::faults::SavedFileSetup setup;
  setup.commonFolder = dv::Narrow(argv[2]);
  setup.userFolder = dv::Narrow(argv[3]);
  setup.catalogName = dv::Narrow(argv[4]);
  const std::string favorite = dv::Narrow(argv[5]);
  const int kills = argc > 6 ? _wtoi(argv[6]) : 100;
  if (argc > 7) setup.folders = static_cast<size_t>(_wtoi(argv[7]));
  const unsigned seed = argc > 8 ? static_cast<unsigned>(_wtoi(argv[8])) : 2026;
  const std::vector<std::string> folders = {setup.commonFolder, setup.userFolder};
  const auto began = Clock::now();

  std::vector<SavedFile> files = dv::faults::MakeSavedFiles(setup);
  if (files.empty()) return Failed("the files could not be made");

  // A clean run: what a finished save writes, and how long saving takes.
  Running running;
  if (!Start(exe, running) || !LoadedEverything(running, folders)) return 1;
  const auto saveBegan = Clock::now();
  if (!BeginSave(running, files, favorite)) return 1;
  // When the catalog's temporary file is there: the catalog is being written.
  const std::wstring catalogTemp = dv::Wide(dv::TemporaryNameFor(files[0].path));
  long long writeFirstMs = -1, writeLastMs = -1;
  const auto sinceSave = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - saveBegan).count();
  };
  while (WaitForSingleObject(running.process.get(), 0) == WAIT_TIMEOUT && sinceSave() < 120000) {
    if (GetFileAttributesW(catalogTemp.c_str()) != INVALID_FILE_ATTRIBUTES) {
      if (writeFirstMs < 0) writeFirstMs = sinceSave();
      writeLastMs = sinceSave();
    }
    Sleep(1);
  }
  if (WaitForSingleObject(running.process.get(), 0) != WAIT_OBJECT_0) {
    return Failed("Dirvane.exe did not end after the exit request");
  }
  const long long saveMs = sinceSave();
  for (SavedFile& file : files) {
    if (!dv::faults::ReadFileBytes(file.path, file.after)) return Failed("no " + file.name);
    if (file.after == file.before) return Failed("the exit did not save the " + file.name);
  }
  std::printf(
      "a save of %zu folders, the options and the favorites, to the end: %lld ms "
      "(the catalog written from %lld to %lld ms)\n",
      setup.folders, saveMs, writeFirstMs, writeLastMs);

  // A third of the kills anywhere in the save, a third around the catalog's
  // write as timed here, and a third once the catalog's temporary file is
  // seen: the write itself lasts a few milliseconds and its start drifts from
  // run to run.
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> anywhere(0, saveMs);
  std::uniform_int_distribution<long long> aroundWrite(std::max(0LL, writeFirstMs - 30),
                                                       std::max(0LL, writeLastMs + 30));
  std::uniform_int_distribution<int> intoWrite(0, 3);
  const auto killMoment = [&](int k, const Running& r) {
    if (k % 3 == 1) return Sleep(static_cast<DWORD>(anywhere(random)));
    if (k % 3 == 2) return Sleep(static_cast<DWORD>(aroundWrite(random)));
    const auto end = Clock::now() + std::chrono::milliseconds(3 * saveMs);
    while (GetFileAttributesW(catalogTemp.c_str()) == INVALID_FILE_ATTRIBUTES &&
           WaitForSingleObject(r.process.get(), 0) == WAIT_TIMEOUT && Clock::now() < end) {
    }
    Sleep(static_cast<DWORD>(intoWrite(random)));
  };
  for (int k = 1; k <= kills; ++k) {
    if (!Start(exe, running) || !LoadedEverything(running, folders)) {
      return Failed("the start after kill " + std::to_string(k - 1) + " did not load every file");
    }
    if (!BeginSave(running, files, favorite)) return 1;
    killMoment(k, running);
    TerminateProcess(running.process.get(), 9);
    WaitForSingleObject(running.process.get(), 30000);
    for (SavedFile& file : files) {
      if (GetFileAttributesW(dv::Wide(dv::TemporaryNameFor(file.path)).c_str()) !=
          INVALID_FILE_ATTRIBUTES) {
        ++file.midWrite;
      }
      std::string now;
      if (!dv::faults::ReadFileBytes(file.path, now)) {
        return Failed("kill " + std::to_string(k) + " left no " + file.name);
      }
      if (now == file.before) {
        ++file.keptBefore;
      } else if (now == file.after) {
        ++file.keptAfter;
      } else {
        return Failed("kill " + std::to_string(k) + " left the " + file.name +
                      " neither as it was nor as saved (" + std::to_string(now.size()) + " bytes)");
      }
    }
  }
  // The last kill's files load too.
  if (!Start(exe, running) || !LoadedEverything(running, folders)) return 1;
  PostMessageW(running.window, dv::kMsgExitRequest, 0, 0);
  WaitForSingleObject(running.process.get(), 120000);

  for (const SavedFile& file : files) {
    std::printf("%s: %d kills left it as it was, %d as saved; %d came while it was written\n",
                file.name.c_str(), file.keptBefore, file.keptAfter, file.midWrite);
  }
  std::printf("%d kills in %.1f s: every file whole and loaded\n", kills,
              std::chrono::duration<double>(Clock::now() - began).count());
  return 0;
}
