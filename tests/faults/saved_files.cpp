/*
 * Builds the three data files that the kill-during-save run checks, and gives it whole-file read,
 * write and listing helpers over the real file system. MakeSavedFiles creates both data folders,
 * makes each file's "before" contents and writes each through PutFileBytes. The catalog's contents
 * come from saving a generated catalog tree with the program's own catalog writer and reading the
 * result back; the options and favorites contents are fixed text. Every "before" ends in
 * kBeforeMark, so the test can tell a kept file from one the program saved.
 */
#include "saved_files.h"

#include <windows.h>

#include <cstdio>

#include "catalog/catalog_files.h"
#include "catalog_generator.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_handle.h"
#include "quiet_dialogs.h"

namespace dv::faults {
namespace {

// A comment after the document element: the file reads the same, and any
// save of the program writes different bytes.
constexpr char kBeforeMark[] = "\r\n<!-- as it was before the save -->\r\n";

// Saves a generated catalog of setup.folders folders to the path the program will load it from,
// then reads those bytes back and appends the mark. A failed save is only printed. A failed read
// returns an empty string, which makes MakeSavedFiles give up.
std::string CatalogBefore(const SavedFileSetup& setup) {
  DriveTable drives;
  drives.InitDriveTable();
  bench::GeneratedCatalog catalog;
  bench::MakeCatalog(catalog, {.folders = setup.folders, .seed = 20});
  catalog.tree.SortCatalogTree();
  Win32FileSystem fs;
  MsxmlFactory xml;
  // Built to answer kResultOk, so any message the catalog save raises is answered without a
  // window.
  bench::QuietDialogs dialogs{kResultOk};
  bench::QuietEventLog log;
  CatalogHooks hooks;
  CatalogFiles files({drives, catalog.tree, fs, xml, dialogs, log, hooks, setup.commonFolder,
                      "C:\\Program Files\\Dirvane\\Dirvane.exe"});
  const std::string path = JoinPath(setup.commonFolder, setup.catalogName);
  std::string contents;
  if (!files.SaveCatalog(path, catalog.driveNode)) std::printf("the catalog was not saved\n");
  if (!ReadFileBytes(path, contents)) return {};
  return contents + kBeforeMark;
}

// The remembered bounds are 640 wide and 500 high, so the window the program restores from these
// options passes the kill test's 300 by 300 settle check.
std::string OptionsBefore() {
  // Bounds remembered: every exit then writes the options.
  return "<?xml version=\"1.0\"?>\r\n<DirvaneData SchemaVersion=\"1.0\">\r\n"
         "  <Options CatName=\"General\">\r\n"
         "    <Item RunOnWindowsStart=\"False\"/>\r\n"
         "    <Item ShowWelcomeWindow=\"False\"/>\r\n"
         "    <Item RememberFormSizeAndPosition=\"True\"/>\r\n"
         "    <Item RememberFormSizeAndPositionLeft=\"40\"/>\r\n"
         "    <Item RememberFormSizeAndPositionTop=\"30\"/>\r\n"
         "    <Item RememberFormSizeAndPositionHeight=\"500\"/>\r\n"
         "    <Item RememberFormSizeAndPositionWidth=\"640\"/>\r\n"
         "  </Options>\r\n</DirvaneData>" +
         std::string(kBeforeMark);
}

// The root item plus 300 entries, "Project 0" to "Project 299", each with an escaped ampersand, so
// saving the favorites writes more than a few bytes.
std::string FavoritesBefore() {
  std::string file = "<DirvaneData app=\"Dirvane.exe\"><item text=\"Favorites\"/>";
  for (int i = 0; i < 300; ++i) {
    file += "<item text=\"D:\\Projects\\Project " + std::to_string(i) + " &amp; notes\"/>";
  }
  return file + "</DirvaneData>" + kBeforeMark;
}

}  // namespace

// The IoError detail is dropped; callers see only success or failure.
bool ReadFileBytes(const std::string& path, std::string& contents) {
  Win32FileSystem fs;
  IoError error;
  return fs.ReadWholeFile(path, contents, error);
}

// Goes through ReplaceFileAtomically rather than writing in place, and drops the error detail.
bool PutFileBytes(const std::string& path, const std::string& contents) {
  Win32FileSystem fs;
  IoError error;
  return ReplaceFileAtomically(fs, path, contents, error);
}

// Returns bare file names without the folder. A folder with no match, or no folder at all, gives
// an empty list because FindFirstFileW then fails.
std::vector<std::string> DamagedFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  UniqueFindHandle search(FindFirstFileW(Wide(JoinPath(folder, "*.BAD")).c_str(), &found));
  if (!search.valid()) return names;
  do {
    names.push_back(Narrow(found.cFileName));
  } while (FindNextFileW(search.get(), &found));
  return names;
}

// Errors from CreateDirectories are ignored; a missing folder shows up later as a failed
// PutFileBytes. The catalog must stay first, because the kill test takes its temporary name from
// files[0].
std::vector<SavedFile> MakeSavedFiles(const SavedFileSetup& setup) {
  Win32FileSystem fs;
  IoError error;
  fs.CreateDirectories(setup.commonFolder, error);
  fs.CreateDirectories(setup.userFolder, error);
  std::vector<SavedFile> files = {
      {"catalog", JoinPath(setup.commonFolder, setup.catalogName), CatalogBefore(setup), {}},
      {"options", JoinPath(setup.userFolder, "DV_Options.XML"), OptionsBefore(), {}},
      {"favorites", JoinPath(setup.userFolder, "DV_Favorites.XML"), FavoritesBefore(), {}},
  };
  for (const SavedFile& file : files) {
    // An empty "before" means the catalog could not be read back. Files already written stay in
    // place, but the caller gets an empty vector and stops.
    if (file.before.empty() || !PutFileBytes(file.path, file.before)) {
      std::printf("cannot make the %s file %s\n", file.name.c_str(), file.path.c_str());
      return {};
    }
  }
  return files;
}

}  // namespace dv::faults
