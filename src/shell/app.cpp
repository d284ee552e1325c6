/*
 * Holds the program's shared state and runs its start-up and exit steps over it. The constructor
 * always builds the event log. It builds the options, catalog and favorites file objects only when
 * an XML factory is present, and the drive inventory only when the probe and images are there as
 * well. Catalog files are parsed on loader threads between StartCatalogParsing and LoadCatalogs,
 * which adopts the results and then drops the parser. The optionsChanged flag is set by
 * ChangeScheme and TakeRestartRequest and decides whether SaveOnExit writes the options file.
 */
#include "shell/app.h"

#include <new>

#include "catalog/disk_tree_model.h"
#include "common/ascii.h"
#include "settings/run_at_startup.h"

namespace dv {

App::App(AppServices services_, SystemInformation system_, std::string programPath_,
         ParsedStart start_)
    : services(std::move(services_)),
      system(std::move(system_)),
      programPath(std::move(programPath_)),
      start(std::move(start_)) {
  // Added here and removed in the destructor, so the filter sees drive-table changes for the App's
  // whole life.
  drives.AddObserver(&driveFilter);
  folders = BuildDataFolders(system.commonAppDataFolder, system.appDataFolder);
  // Options hold the defaults before any file object is made; LoadOptions sets them again before
  // reading the file.
  options = DefaultOptions(system.windowsFolder, system.systemFolder);
  eventLog = std::make_unique<EventLogFile>(
      EventLogEnvironment{services.fs, services.clock, services.dialogs, folders.eventLog,
                          system.computerName, system.userName});
  // Without an XML factory these pointers stay null, and each later step checks its pointer before
  // use.
  if (services.xml) {
    optionsFile = std::make_unique<OptionsFile>(
        OptionsEnvironment{services.fs, *services.xml, services.dialogs, system.windowsFolder,
                           system.systemFolder},
        options);
    catalogs = std::make_unique<CatalogFiles>(
        CatalogEnvironment{drives, tree, services.fs, *services.xml, services.dialogs, *eventLog,
                           catalogHooks, folders.common, programPath});
    favoritesFile = std::make_unique<FavoritesFile>(
        FavoritesFileEnvironment{services.fs, *services.xml, services.dialogs, programPath});
    favoriteCommands = std::make_unique<FavoritesCommands>(FavoritesCommandsEnvironment{
        favorites, *favoritesFile, services.fs, services.dialogs, FavoritesPath(),
        [this] { return scheme.Get().openFolderImage; }});
    // Without the probe or the images there is no inventory, and ResetDrives only rebuilds the
    // drive table.
    if (services.probe && services.images) {
      catalogLookup = std::make_unique<CatalogFilesLookup>(*catalogs);
      inventory = std::make_unique<DriveInventory>(drives, *services.probe, *services.images,
                                                   *catalogLookup, inventoryHooks);
    }
  }
}

App::~App() {
  drives.RemoveObserver(&driveFilter);
}

void App::PrepareDataFolders() {
  // The common folder first, then the user's.
  const std::pair<const std::string*, const std::string*> order[] = {
      {&system.commonAppDataFolder, &folders.common}, {&system.appDataFolder, &folders.user}};
  // A failing folder does not stop the loop: the next folder is still tried, each failure shows
  // its own message, and terminateRequested stays set.
  for (const auto& [base, folder] : order) {
    if (!CreateDataFolder(services.fs, *base, *folder)) {
      services.dialogs.ShowPlainMessage(DataFolderErrorText(*folder));
      terminateRequested = true;
    }
  }
}

void App::LoadOptions() {
  // The file is read over fresh defaults, so options it does not set keep their default values.
  options = DefaultOptions(system.windowsFolder, system.systemFolder);
  if (optionsFile) optionsFile->Load(OptionsPath());
  scheme.Select(SchemeFromOption(options.ColorScheme));
}

void App::ChangeScheme(SchemeId id) {
  scheme.Select(id);
  options.ColorScheme = OptionValueOf(id);
  optionsChanged = true;
}

void App::ApplyRunAtStartup() {
  if (options.RunOnWindowsStart) {
    SetRunAtStartup(services.registry, programPath);
  } else {
    ClearRunAtStartup(services.registry, services.beep);
  }
}

void App::LoadFavorites() {
  // The batch object lives until the method returns, so the load and the sort happen inside one
  // change batch.
  const FavoritesTree::ChangeBatch batch(favorites);
  if (favoritesFile) {
    favoritesFile->Load(FavoritesPath(), favorites, system.documentsFolder,
                        scheme.Get().openFolderImage);
  } else {
    favorites.Reset(system.documentsFolder);
  }
  favorites.Sort();
}

void App::ResetDrives() {
  drives.InitDriveTable();
  if (inventory) inventory->TakeInventory();
}

namespace {

// Only the kinds that are monitored, filtered and saved afterwards: a
// floppy or RAM catalog loaded at start-up would sit in the tree unfollowed.
bool LoadsAtStart(const DriveSlot& slot) {
  const bool local = slot.kind == DriveKind::kFixed || slot.kind == DriveKind::kRemovable ||
                     slot.kind == DriveKind::kCdrom;
  return !slot.letter.empty() && local && slot.reachability == Reachability::kReachable;
}

}  // namespace

void App::StartCatalogParsing(CatalogParsingSetup setup) {
  setup.xml = services.xml;
  catalogParsing = std::make_unique<CatalogParsing>(std::move(setup));
  // With no catalog files object the loop does nothing, but Start is still called with nothing
  // added.
  for (int i = 0; catalogs && i < kDriveCount; ++i) {
    // A remote catalog is fetched first, at its load.
    if (!LoadsAtStart(drives[i]) || catalogs->HasRemoteCatalog(i)) continue;
    if (!catalogs->CatalogFileExists(i)) continue;
    try {
      std::string contents;
      IoError error;
      // A file that cannot be read is loaded as before, and fails the same way.
      if (!services.fs.ReadWholeFile(catalogs->CatalogFilePath(i), contents, error)) continue;
      catalogParsing->Add(i, catalogs->CatalogFileName(i), std::move(contents));
    } catch (const std::bad_alloc&) {
      continue;
    }
  }
  catalogParsing->Start();
}

int App::LoadCatalogs() {
  tree.ResetCatalogTree();
  int loaded = 0;
  for (int i = 0; catalogs && i < kDriveCount; ++i) {
    if (!LoadsAtStart(drives[i])) continue;
    // Taken before the existence check, so a parsed result is removed even when its file has gone
    // since, and is then dropped.
    std::unique_ptr<ParsedCatalog> parsed = catalogParsing ? catalogParsing->Take(i) : nullptr;
    if (!catalogs->CatalogFileExists(i)) continue;
    // A catalog that does not load is passed over quietly at start-up.
    if (parsed ? catalogs->AdoptParsedCatalog(i, *parsed) : catalogs->LoadCatalog(i, true)) {
      ++loaded;
    }
  }
  // Once this runs, CatalogParsingFinished reports true and later loads go through LoadCatalog.
  catalogParsing.reset();
  // When no qualifying drive loads a catalog, for example when every catalog file is missing, the
  // tree shows the no-catalog node instead.
  if (loaded == 0) tree.ShowNoCatalogNode(kNoCatalogText);
  return loaded;
}

bool App::TakeRestartRequest() {
  // The flag is honoured once: it is cleared here and optionsChanged is set, so SaveOnExit writes
  // it back as false.
  if (!options.RestartMaximized) return false;
  options.RestartMaximized = false;
  optionsChanged = true;
  welcomeSuppressed = true;
  return true;
}

void App::AddHandedOverFavorite(const std::string& path,
                                const std::function<void()>& showFavorites) {
  // A path made only of blanks is ignored with no message.
  if (TrimBlanks(path).empty()) return;
  if (!services.favorites.AddFavoriteByPath(path)) return;
  if (showFavorites) showFavorites();
  // The two literals meet directly: two blanks before "Favorites".
  services.dialogs.ShowTypedMessage("Path: " + path + "\rAdded successfully to " + " Favorites",
                                    MessageType::kInformation, MessageButtons::kOk);
}

void App::SaveOnExit() {
  // With no options file, or when Save fails, optionsChanged stays set.
  if (optionsChanged && optionsFile && optionsFile->Save(OptionsPath())) optionsChanged = false;
  if (catalogs) catalogs->SaveAllCatalogs(false);
}

}  // namespace dv
