// Times the fill of a recent list over a Recent folder of many shortcuts:
// the shell enumeration with names, icons and dates, then reading every
// shortcut for the filter, and a sort. Half the shortcuts point at folders.
// The shortcuts are written byte by byte as Windows saves them (recorded
// attributes, ID list, link info), or with "shell" through the shell's link
// object (Wine's records no attributes; slow to make: minutes for 5,000).
//   recent_list_timing [shortcuts] [rounds] [shell]
#include <windows.h>
// after windows.h
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/msxml_com.h"
#include "platform/win32/wide.h"
#include "recent/recent_list.h"
#include "recent/shared_icon.h"
#include "recent/shortcut_cache.h"
#include "recent/win32/shell_items.h"
#include "recent/win32/win32_shortcut_reader.h"
#include "support/shell_link_bytes.h"
#include "support/win32_folders.h"
#include "timing.h"

int wmain(int argc, wchar_t** argv) {
  const int count = argc > 1 ? _wtoi(argv[1]) : 2000;
  const int rounds = argc > 2 ? _wtoi(argv[2]) : 3;
  const bool throughShell = argc > 3 && std::wstring(argv[3]) == L"shell";
  const dv::ComScope com;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring root = std::wstring(temp) + L"dv_recent_timing";
  const std::wstring targets = root + L"\\targets";
  const std::wstring recent = root + L"\\Recent";
  dv::test::RemoveTree(root);
  CreateDirectoryW(root.c_str(), nullptr);
  CreateDirectoryW(targets.c_str(), nullptr);
  CreateDirectoryW(recent.c_str(), nullptr);

  const double made = dv::bench::NowMs();
  for (int i = 0; i < count; ++i) {
    const std::wstring target = targets + L"\\item" + std::to_wstring(i) + (i % 2 ? L".txt" : L"");
    if (i % 2) {
      CloseHandle(
          CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    } else {
      CreateDirectoryW(target.c_str(), nullptr);
    }
    const std::wstring shortcut = recent + L"\\item" + std::to_wstring(i) + L".lnk";
    if (throughShell) {
      dv::ComPtr<IShellLinkW> link;
      CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                       link.PutVoid());
      link->SetPath(target.c_str());
      dv::ComPtr<IPersistFile> file;
      link.As(IID_IPersistFile, file);
      file->Save(shortcut.c_str(), TRUE);
    } else {
      dv::test::LinkBytesLayout layout;
      layout.headerAttributes = i % 2 ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_DIRECTORY;
      layout.hasIdList = true;
      layout.idList = {{0x1F, 0},
                       {0x2F, 0},
                       {static_cast<uint8_t>(i % 2 ? 0x32 : 0x31),
                        static_cast<uint16_t>(layout.headerAttributes)}};
      layout.localPath = dv::Narrow(target);
      const std::string bytes = dv::test::ShellLinkBytes(layout);
      const HANDLE file =
          CreateFileW(shortcut.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      DWORD written = 0;
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
      CloseHandle(file);
    }
  }
  std::printf("made %d shortcuts in %.0f ms\n", count, dv::bench::NowMs() - made);

  dv::Win32ShortcutReader reader;
  dv::ShortcutCache cache(reader);
  std::vector<double> enumerate, read, sort, icons, typeIconTimes;
  size_t folders = 0;
  for (int round = 0; round < rounds; ++round) {
    std::vector<dv::ShellItem> items;
    double t0 = dv::bench::NowMs();
    dv::ReadShellFolder(dv::Narrow(recent), items);
    double t1 = dv::bench::NowMs();
    folders = 0;
    std::vector<std::pair<std::string, dv::ItemDate>> batch;
    for (const auto& item : items) batch.emplace_back(item.path, item.date);
    cache.Prefetch(batch);
    std::vector<dv::RecentSortKey> keys;
    for (const auto& item : items) {
      const auto shortcut = cache.Read(item.path, item.date);
      if (shortcut && shortcut->IsFolder()) ++folders;
      keys.push_back({item.displayName, item.date});
    }
    double t2 = dv::bench::NowMs();
    dv::RecentRowOrder(keys, {});
    double t3 = dv::bench::NowMs();
    // The icons of one screen of rows, looked up as the rows are drawn: each
    // item's own, and as the pages ask (one lookup per type of target).
    for (size_t i = 0; i < items.size() && i < 40; ++i) dv::IconIndexOf(items[i]);
    const double t4 = dv::bench::NowMs();
    dv::TypeIcons typeIcons;
    for (size_t i = 0; i < items.size() && i < 40; ++i) {
      const auto shortcut = cache.Read(items[i].path, items[i].date);
      const auto key = shortcut ? dv::SharedIconKey(*shortcut) : std::nullopt;
      if (key) {
        typeIcons.IconOf(*key);
      } else {
        dv::IconIndexOf(items[i]);
      }
    }
    icons.push_back(t4 - t3);
    typeIconTimes.push_back(dv::bench::NowMs() - t4);
    enumerate.push_back(t1 - t0);
    read.push_back(t2 - t1);
    sort.push_back(t3 - t2);
  }
  // What reading them cost before the quick reader: the shell's object for
  // every file.
  std::vector<dv::ShellItem> all;
  dv::ReadShellFolder(dv::Narrow(recent), all);
  const double s0 = dv::bench::NowMs();
  size_t shellFolders = 0;
  for (const auto& item : all) {
    const auto shortcut = reader.ReadThroughShell(dv::Wide(item.path));
    if (shortcut && shortcut->IsFolder()) ++shellFolders;
  }
  const double throughShellMs = dv::bench::NowMs() - s0;

  std::printf("items=%d folders=%zu (through the shell: %zu) rounds=%d (median ms)\n", count,
              folders, shellFolders, rounds);
  std::printf("  reading every shortcut through the shell: %.0f\n", throughShellMs);
  std::printf("  icons of the first 40 rows:             %.0f\n",
              dv::bench::Percentile(icons, 0.5));
  std::printf("  the same icons by type of target:       %.0f\n",
              dv::bench::Percentile(typeIconTimes, 0.5));
  std::printf("  shell enumeration, names, dates:        %.0f\n",
              dv::bench::Percentile(enumerate, 0.5));
  std::printf("  reading every shortcut, first fill:     %.0f\n", read.front());
  std::printf("  reading them again, later fills:        %.0f\n", dv::bench::Percentile(read, 0.5));
  std::printf("  sorting by date:                        %.1f\n", dv::bench::Percentile(sort, 0.5));
  dv::test::RemoveTree(root);
  return 0;
}
