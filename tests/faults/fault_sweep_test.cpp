// Every file the program writes, with each step of the writing failing in
// turn and with a full disk: the last good file survives byte for byte, the
// failure is told the way the program tells it, and no temporary file stays.
// The steps are learnt from a clean run, not listed by hand.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "catalog/catalog_files.h"
#include "eventlog/event_log_file.h"
#include "export/export_steps.h"
#include "favorites/favorites_file.h"
#include "settings/options_file.h"
#include "support/drive_slots.h"
#include "support/fake_file_system.h"
#include "support/manual_clock.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

using test::FakeFileSystem;
using test::RecordingDialogs;

const std::string kData = "C:\\ProgramData\\Dirvane";
const std::string kCatalog = kData + "\\DV_FIX[System][00001234].XML";
const std::string kNetCatalog = kData + "\\DV_NET[srv][share].XML";
const std::string kRemote = "\\\\server\\cat\\DV_NET[srv][share].XML";
const std::string kOptions = "C:\\Users\\al\\AppData\\Roaming\\Dirvane\\DV_Options.XML";
const std::string kReport = "C:\\Users\\al\\Documents\\DVExport.csv";
const std::string kFavorites = "C:\\Users\\al\\AppData\\Roaming\\Dirvane\\DV_Favorites.XML";
const std::string kOldCatalog = "<DirvaneData><item text=\"Old\"/></DirvaneData>";
const std::string kOldOptions =
    "<DirvaneData SchemaVersion=\"1.0\"><Options CatName=\"General\"><Item ColorScheme=\"4\"/>"
    "</Options></DirvaneData>";

// How a writer treats the file it writes.
enum class Kind {
  kReplace,  // the file holds the old bytes or the new ones, never a mix
  kAppend,   // a log: the old bytes stay its beginning
};

struct Writer {
  std::string name;
  std::string path;
  std::string lastGood;
  Kind kind;
  // How the program tells this failure: the kind of message and what its
  // text begins with (or its whole caption). Empty: the writer keeps quiet by design.
  std::string toldAs, toldWith;
  // Sets up the other files and runs the write.
  std::function<void(FakeFileSystem&, RecordingDialogs&)> run;
};

// One world per run: a drive C: with folders, the network drive N: with a
// remote catalog, the options, the event log.
class World {
 public:
  World(FakeFileSystem& fs, RecordingDialogs& dialogs)
      : files_({drives_, tree_, fs, *xml_, dialogs, log_, hooks_, kData, "C:\\Dirvane.exe"}),
        optionsFile_({fs, *xml_, dialogs, "C:\\WINDOWS", "C:\\WINDOWS\\system32"}, options_),
        eventLog_({fs, clock_, dialogs, kData, "PC", "al"}),
        favoritesFile_({fs, *xml_, dialogs, "C:\\Dirvane.exe"}) {
    drives_.InitDriveTable();
    Set(2, "C", DriveKind::kFixed, "System", 0x1234);
    Set(13, "N", DriveKind::kNetwork, "\\\\srv\\share", 0);
    drives_[13].remoteCatalogPath = kRemote;
    const NodeId c = tree_.GetDriveNode(2, drives_[2]);
    tree_.AddFolderNode(tree_.AddFolderNode(c, "Data"), "Projects");
    tree_.AddFolderNode(c, "Windows");
    optionsFile_.SetDefaults();
    clock_.now = {2026, 12, 10, 9, 5, 7, 0};
    favorites_.Reset("C:\\Users\\al\\Documents");
    const FavoriteId projects = favorites_.Add(favorites_.Root(), "C:\\Data\\Projects", 0);
    favorites_.Add(projects, "D:\\Music & Films", 0);
  }

  CatalogFiles& Catalogs() { return files_; }
  NodeId DriveC() { return tree_.FindDriveNode(2); }
  OptionsFile& Settings() { return optionsFile_; }
  EventLogFile& Log() { return eventLog_; }
  FavoritesFile& FavoritesStore() { return favoritesFile_; }
  FavoritesTree& Favorites() { return favorites_; }

 private:
  void Set(int i, const char* letter, DriveKind kind, const char* label, uint32_t serial) {
    test::SetReachableDrive(drives_, i, letter, kind, label, serial);
  }

  DriveTable drives_;
  CatalogTree tree_;
  std::unique_ptr<XmlFactory> xml_ = test::MakePlatformXml();
  test::RecordingEventLog log_;
  CatalogHooks hooks_;
  CatalogFiles files_;
  Options options_;
  OptionsFile optionsFile_;
  test::ManualClock clock_;
  EventLogFile eventLog_;
  FavoritesTree favorites_;
  FavoritesFile favoritesFile_;
};

std::vector<Writer> Writers() {
  return {
      {"catalog save", kCatalog, kOldCatalog, Kind::kReplace, "System", "Error 2",
       [](FakeFileSystem& fs, RecordingDialogs& d) {
         World w(fs, d);
         w.Catalogs().SaveCatalog(kCatalog, w.DriveC());
       }},
      {"catalog fetched from its server", kNetCatalog, kOldCatalog, Kind::kReplace, "", "",
       [](FakeFileSystem& fs, RecordingDialogs& d) {
         fs.Put(kRemote, "<r><item text=\"remote\"/></r>");
         World w(fs, d);
         w.Catalogs().LoadCatalog(13, true);
       }},
      {"options save", kOptions, kOldOptions, Kind::kReplace, "Plain", "IoError error raised",
       [](FakeFileSystem& fs, RecordingDialogs& d) {
         World w(fs, d);
         w.Settings().Save(kOptions);
       }},
      {"options repaired while loading", kOptions,
       "<DirvaneData><Options CatName=\"General\"><Item HotKeyCtrl=\"perhaps\"/></Options>"
       "</DirvaneData>",
       Kind::kReplace, "Plain", "IoError error raised",
       [](FakeFileSystem& fs, RecordingDialogs& d) {
         World w(fs, d);
         w.Settings().Load(kOptions);
       }},
      {"event log", JoinPath(kData, kEventLogFileName), "earlier lines\r\n", Kind::kAppend,
       "System", "ELFA - Event Log File I/O Error",
       [](FakeFileSystem& fs, RecordingDialogs& d) {
         World w(fs, d);
         w.Log().LogEvent("INFO", "Drive C: scanned", true);
       }},
      {"favorites save", kFavorites,
       "<DirvaneData app=\"C:\\Dirvane.exe\"><item text=\"Favorites\"/><item text=\"C:\\Old\"/>"
       "</DirvaneData>",
       Kind::kReplace, "System", "Error",
       [](FakeFileSystem& fs, RecordingDialogs& d) {
         World w(fs, d);
         w.FavoritesStore().Save(kFavorites, w.Favorites());
       }},
      {"export report", kReport, "an older report\r\n", Kind::kReplace, "Typed",
       "Could not create file: [",
       [](FakeFileSystem& fs, RecordingDialogs& d) {
         test::ManualClock clock;
         ExportData data;
         data.results = {"C:\\a;b", "C:\\Data"};
         data.favorites = {"C:\\Projects"};
         // The wizard's Export tells a failed write this way.
         if (!WriteReport(fs, kReport, ReportFormat::kTable, data, ExportSelection{}, clock, d)) {
           d.ShowTypedMessage(CouldNotCreateText(kReport), MessageType::kError,
                              MessageButtons::kOk);
         }
       }},
  };
}

bool Told(const Writer& w, const RecordingDialogs& d) {
  for (const test::ShownMessage& m : d.shown) {
    if (m.means == w.toldAs && (m.text.starts_with(w.toldWith) || m.caption == w.toldWith)) {
      return true;
    }
  }
  return false;
}

// One run with a fault; empty when all is well, else what went wrong.
std::string RunWithFault(const Writer& w, const std::function<void(FakeFileSystem&)>& fault,
                         const std::string& written, std::vector<std::string>* steps = nullptr) {
  FakeFileSystem fs;
  RecordingDialogs dialogs;
  fs.Put(w.path, w.lastGood);
  fault(fs);
  const std::set<std::string> before = fs.Files();
  w.run(fs, dialogs);
  if (steps) *steps = fs.Steps();
  std::string problems;
  const std::string now = fs.Get(w.path);
  const bool kept = w.kind == Kind::kReplace ? now == w.lastGood : now.starts_with(w.lastGood);
  const bool whole = now == written;
  if (!kept && !whole) problems += " the file is neither the last good one nor the new one;";
  if (w.kind == Kind::kReplace && !fs.FileExists(w.path)) problems += " the file is gone;";
  if (!whole && !w.toldAs.empty() && !Told(w, dialogs)) problems += " the failure was not told;";
  for (const std::string& file : fs.Files()) {
    if (!before.count(file) && file.find(".TMP") != std::string::npos) {
      problems += " " + file + " was left behind;";
    }
  }
  return problems;
}

TEST(FaultSweep, EveryStepOfEveryWriteFailsSafely) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    // The clean run: what the file becomes and the steps it takes.
    FakeFileSystem clean;
    RecordingDialogs dialogs;
    clean.Put(w.path, w.lastGood);
    w.run(clean, dialogs);
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    const std::string written = clean.Get(w.path);
    ASSERT_NE(written, w.lastGood);
    const std::vector<std::string> steps = clean.Steps();
    ASSERT_FALSE(steps.empty());

    for (size_t k = 0; k < steps.size(); ++k) {
      EXPECT_EQ(RunWithFault(
                    w, [k](FakeFileSystem& fs) { fs.FailStep(k); }, written),
                "")
          << "failing step " << k << ": " << steps[k];
    }
    for (const size_t limit : {size_t{0}, written.size() / 2}) {
      EXPECT_EQ(RunWithFault(
                    w, [limit](FakeFileSystem& fs) { fs.SetWriteLimit(limit); }, written),
                "")
          << "a full disk after " << limit << " bytes";
    }
  }
}

// A damaged file is moved aside (and, for the options, replaced by the
// defaults): with any step failing, the damaged bytes are still there under
// one of the two names, a load that did not go as planned is told, and no
// temporary file stays.
struct DamagedFile {
  std::string name;
  std::string path;
  // Loads the file; true when the load went as planned and nothing needed
  // telling.
  std::function<bool(World&)> load;
};

TEST(FaultSweep, MovingADamagedFileAsideLosesNothing) {
  const std::vector<DamagedFile> files = {
      {"options", kOptions, [](World& w) { return w.Settings().Load(kOptions); }},
      // A damaged favorites file is always told, with where it is kept.
      {"favorites", kFavorites,
       [](World& w) {
         w.FavoritesStore().Load(kFavorites, w.Favorites(), "C:\\Users\\al\\Documents", 0);
         return false;
       }},
  };
  for (const DamagedFile& file : files) {
    SCOPED_TRACE(file.name);
    const std::string bad = DamagedFileName(file.path);
    const auto run = [&](const std::function<void(FakeFileSystem&)>& fault,
                         std::vector<std::string>* steps) {
      FakeFileSystem fs;
      RecordingDialogs dialogs;
      fs.Put(file.path, "damaged");
      fs.Put(bad, "older damage");
      fault(fs);
      World w(fs, dialogs);
      const bool quiet = file.load(w);
      if (steps) *steps = fs.Steps();
      EXPECT_TRUE(fs.Get(file.path) == "damaged" || fs.Get(bad) == "damaged");
      EXPECT_EQ(quiet, dialogs.shown.empty());
      for (const std::string& name : fs.Files()) EXPECT_EQ(name.find(".TMP"), std::string::npos);
    };
    std::vector<std::string> steps;
    run([](FakeFileSystem&) {}, &steps);
    ASSERT_GE(steps.size(), 2u);
    for (size_t k = 0; k < steps.size(); ++k) {
      SCOPED_TRACE(steps[k]);
      run([k](FakeFileSystem& fs) { fs.FailStep(k); }, nullptr);
    }
    run([](FakeFileSystem& fs) { fs.SetWriteLimit(10); }, nullptr);
  }
}

}  // namespace
}  // namespace dv
