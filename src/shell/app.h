#pragma once
// The program's process-wide state and the start-up and exit steps that
// work on it. Owned by the main window; main thread only.

#include <functional>
#include <memory>
#include <string>

#include "catalog/catalog_files.h"
#include "catalog/catalog_parsing.h"
#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"
#include "drives/drive_inventory.h"
#include "drives/system_info.h"
#include "eventlog/event_log_file.h"
#include "favorites/favorites_commands.h"
#include "favorites/favorites_file.h"
#include "favorites/favorites_tree.h"
#include "looks/color_scheme.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/launcher.h"
#include "platform/registry.h"
#include "platform/user_dialogs.h"
#include "platform/xml.h"
#include "search/drive_filter.h"
#include "settings/options.h"
#include "settings/options_file.h"
#include "shell/command_line.h"
#include "shell/data_folders.h"
#include "shell/favorites_sink.h"
#include "shell/hooks_relay.h"

namespace dv {

struct AppServices {
  FileSystem& fs;
  XmlFactory* xml;  // null while the platform has no XML seam: options and catalogs stay in memory
  UserDialogs& dialogs;
  Registry& registry;
  Clock& clock;
  FavoritesSink& favorites;
  std::function<void()> beep;
  // The machine's drives; without them the drive table stays empty.
  DriveProbe* probe = nullptr;
  DriveImages* images = nullptr;
};

class App {
 public:
  App(AppServices services, SystemInformation system, std::string programPath, ParsedStart start);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Start-up steps, called in this order by the main window's creation.
  // Each reports its own failures and never cuts the sequence short.
  void PrepareDataFolders();  // build and create the data folders
  void LoadOptions();         // defaults, then DV_Options.XML, then the scheme it names
  void ApplyRunAtStartup();   // the Run value from RunOnWindowsStart
  void LoadFavorites();       // DV_Favorites.XML into the favorites tree, sorted
  void ResetDrives();         // the drive table (the inventory fills it)
  // Reads the catalog files LoadCatalogs will take and has them parsed on
  // loader threads meanwhile (xml comes from the services); finished is
  // called on one of those threads once all are parsed.
  void StartCatalogParsing(CatalogParsingSetup setup);
  bool CatalogParsingFinished() const { return !catalogParsing || catalogParsing->Finished(); }
  int LoadCatalogs();  // the "My PC" root and every qualifying catalog
  // The settle step's option change: a run that followed Restart shows its
  // window at once (true) and keeps the welcome window closed.
  bool TakeRestartRequest();

  // A path handed over by another process: adds it to the favorites and,
  // when that worked, calls showFavorites and confirms it.
  void AddHandedOverFavorite(const std::string& path, const std::function<void()>& showFavorites);

  // The colour scheme quick change: the scheme in force and the option
  // follow, and the options count as changed even when it is the same one.
  void ChangeScheme(SchemeId id);

  // Exit: options when they changed, then every monitored catalog.
  void SaveOnExit();

  std::string OptionsPath() const { return JoinPath(folders.user, kOptionsFileName); }
  std::string FavoritesPath() const { return JoinPath(folders.user, kFavoritesFileName); }

  AppServices services;
  SystemInformation system;
  std::string programPath;
  ParsedStart start;

  DataFolders folders;
  Options options;
  bool optionsChanged = false;
  // The scheme every window is drawn in; may differ from ColorScheme when
  // the file holds a value outside 1 to 4.
  CurrentScheme scheme;
  DriveTable drives;
  CatalogTree tree;
  // The drives and drive kinds the search lists folders of; follows drives.
  DriveFilter driveFilter;
  // Relays: the catalog upkeep sets their targets once it exists.
  CatalogHooksRelay catalogHooks;
  std::unique_ptr<EventLogFile> eventLog;
  std::unique_ptr<OptionsFile> optionsFile;
  std::unique_ptr<CatalogFiles> catalogs;
  FavoritesTree favorites;
  std::unique_ptr<FavoritesFile> favoritesFile;
  std::unique_ptr<FavoritesCommands> favoriteCommands;
  std::unique_ptr<CatalogFilesLookup> catalogLookup;
  InventoryHooksRelay inventoryHooks;
  std::unique_ptr<DriveInventory> inventory;
  // From StartCatalogParsing until LoadCatalogs; its threads stop and end
  // before the tree goes.
  std::unique_ptr<CatalogParsing> catalogParsing;

  // Start-up flags.
  bool startupComplete = false;
  bool firstActivationPending = true;
  bool firstSettlePending = true;
  bool firstDiskTreeEntryPending = true;
  bool welcomeSuppressed = false;
  bool exiting = false;
  // A data folder could not be created: the program ends once its message
  // loop starts.
  bool terminateRequested = false;
};

}  // namespace dv
