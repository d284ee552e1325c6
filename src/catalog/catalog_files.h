#pragma once
// Catalog files: one XML file per volume in the common data folder, named
// after the volume, holding the folder tree below its drive node.

#include <string>

#include "catalog/catalog_parsing.h"
#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"
#include "platform/event_log.h"
#include "platform/file_system.h"
#include "platform/user_dialogs.h"
#include "platform/xml.h"

namespace dv {

// What loading and saving need from the rest of the program (busy cursor,
// search, change monitors). Every hook has a harmless default.
class CatalogHooks {
 public:
  virtual ~CatalogHooks() = default;
  // Busy cursor and no tree repainting between Begin and End.
  virtual void BeginBusy() {}
  virtual void EndBusy() {}
  virtual void RerunSearch() {}
  // Whether the drive's change monitor runs: only then is a reloaded
  // catalog "monitored" (and so saved at exit).
  virtual bool IsMonitorRunning(int /*driveIndex*/) { return false; }
};

// The busy state of the hooks for the lifetime of a scope, also on failure.
class BusyScope {
 public:
  explicit BusyScope(CatalogHooks& hooks) : hooks_(hooks) { hooks_.BeginBusy(); }
  ~BusyScope() { hooks_.EndBusy(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  CatalogHooks& hooks_;
};

struct CatalogEnvironment {
  DriveTable& drives;
  CatalogTree& tree;
  FileSystem& fs;
  XmlFactory& xml;
  UserDialogs& dialogs;
  EventLog& eventLog;
  CatalogHooks& hooks;
  std::string commonDataFolder;
  std::string appPath;  // the executable, written into every catalog
};

// File name of a slot's catalog, or empty when the drive cannot have one.
std::string CatalogFileName(const DriveSlot& slot);

class CatalogFiles {
 public:
  explicit CatalogFiles(CatalogEnvironment env) : env_(std::move(env)) {}

  std::string CatalogFileName(int driveIndex) const;
  std::string CatalogFilePath(int driveIndex) const;
  bool CatalogFileExists(int driveIndex);
  bool HasRemoteCatalog(int driveIndex) const;
  bool IsCatalogFileValid(const std::string& path);

  // Writes the folders below driveNode to path, replacing the file only once
  // the new one is complete. False (after telling the user) when nothing
  // was written.
  bool SaveCatalog(const std::string& path, NodeId driveNode);
  // Replaces the drive's folders in the tree with its catalog file. On
  // failure the tree is left as it was.
  bool LoadCatalog(int driveIndex, bool reportRemote);
  // LoadCatalog(driveIndex, true) with the file parsed beforehand (see
  // CatalogParsing): the same outcome, states and messages. A drive whose
  // catalog is no longer that file is loaded afresh.
  bool AdoptParsedCatalog(int driveIndex, ParsedCatalog& parsed);

  // Writes every loaded and monitored catalog; a failed write is logged
  // with the warning light. Escaping errors are shown only when showErrors
  // (the exit runs it quietly). Returns how many catalogs were not written.
  int SaveAllCatalogs(bool showErrors);
  void LoadAllCatalogs();
  void ReloadAllCatalogs();

  void ShowInvalidCatalogMessage(int driveIndex);

 private:
  bool ParseCatalog(const std::string& path, NodeId holder, std::string& error);
  void ShowLoadFailure(int driveIndex, bool noMemory, const std::string& error);
  void PlaceLoadedCatalog(int driveIndex, NodeId holder, AdoptionExtra* extra);
  bool FetchRemoteCatalog(int driveIndex, const std::string& localPath, bool report);
  void LoadPass(bool includeRemote);

  CatalogEnvironment env_;
};

}  // namespace dv
