#pragma once
// One computer for the catalog upkeep on real drive letters, shared by its
// test and its timing program: the data folders, the App as start-up leaves
// it, the upkeep, and a search over the catalogs. The dialogs and the main
// window's hooks are the caller's.

#include <memory>
#include <string>
#include <string_view>

#include "drives/win32/drive_image_list.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"
#include "search/folder_search.h"
#include "shell/win32/catalog_upkeep.h"
#include "support/fake_registry.h"

namespace dv::test {

class NoFavorites final : public FavoritesSink {
 public:
  bool AddFavoriteByPath(const std::string&) override { return false; }
};

template <typename Dialogs, typename Hooks>
class UpkeepComputer {
 public:
  UpkeepComputer(const std::string& commonAppData, const std::string& appData,
                 const std::string& userName) {
    SystemInformation info;
    info.computerName = "PC";
    info.userName = userName;
    info.windowsFolder = "C:\\windows";
    info.systemFolder = "C:\\windows\\system32";
    info.commonAppDataFolder = commonAppData;
    info.appDataFolder = appData;
    app = std::make_unique<App>(
        AppServices{fs, &xml, dialogs, registry, clock, favorites, [] {}, &probe, &images}, info,
        "C:\\Dirvane\\Dirvane.exe", ParsedStart{});
    app->PrepareDataFolders();
    app->LoadOptions();
    app->ResetDrives();
    loaded = app->LoadCatalogs();
    upkeep = std::make_unique<CatalogUpkeep>(*app, dialogs, hooks);
    search = std::make_unique<FolderSearch>(app->tree);
  }
  ~UpkeepComputer() {
    search.reset();
    upkeep.reset();
  }
  UpkeepComputer(const UpkeepComputer&) = delete;
  UpkeepComputer& operator=(const UpkeepComputer&) = delete;

  bool Has(const std::string& path) const { return app->tree.FindNodeByPath(path) != kNoNode; }
  SearchOutcome Search(std::string_view text) {
    SearchSettings settings;
    return search->RunSearch(
        SearchInput{text, settings, false, app->driveFilter, app->drives, loaded});
  }

  Win32FileSystem fs;
  MsxmlFactory xml;
  Dialogs dialogs;
  FakeRegistry registry;
  Win32Clock clock;
  NoFavorites favorites;
  Win32DriveProbe probe;
  Win32DriveImages images;
  Hooks hooks;
  std::unique_ptr<App> app;
  int loaded = 0;
  std::unique_ptr<CatalogUpkeep> upkeep;
  std::unique_ptr<FolderSearch> search;
};

}  // namespace dv::test
