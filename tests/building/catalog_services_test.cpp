/*
 * Tests CatalogServices, which reads DV_Options.INI from the user folder at the first activation
 * and then drives three timed passes: an auto-scan of listed drives, a server pass that saves
 * monitored catalogs, and a client pass that reloads remote catalogs. The ScannerTest fixture
 * supplies the drives, file system, scanner, task and log that the services share. Ticks carry a
 * millisecond clock, and every pass stands down while a CatalogTask scope is open. Opening the
 * settings file goes through the service hooks and reports failures in dialogs.
 */
#include "building/catalog_services.h"

#include <gtest/gtest.h>

#include "scanner_fixture.h"

namespace dv::test {
namespace {

// Counts how often the service commands are enabled, records each path handed to the editor, and
// lets openWorks decide whether opening succeeds.
class RecordingServiceHooks : public CatalogServiceHooks {
 public:
  void EnableServiceCommands() override { ++enabled; }
  bool OpenInEditor(const std::string& path) override {
    opened.push_back(path);
    return openWorks;
  }
  int enabled = 0;
  bool openWorks = true;
  std::vector<std::string> opened;
};

const std::string kUserFolder = "C:\\Users\\u\\AppData\\Roaming\\Halvorn\\Dirvane";
const std::string kIni = kUserFolder + "\\DV_Options.INI";
const std::string kRemote = "\\\\server\\cat\\DV_NET[srv][share].XML";
// Timer intervals and tick clocks are in milliseconds.
constexpr int64_t kMinute = 60000;

class ServicesTest : public ScannerTest {
 protected:
  // Members initialize in declaration order, so settings_ and serviceHooks_ already exist when
  // services_ is built from them.
  ServicesTest()
      : services_({drives_, files_, scanner_, task_, log_, dialogs_, fs_, hooks_, serviceHooks_,
                   settings_, kUserFolder}) {}

  ServiceSettings settings_;
  RecordingServiceHooks serviceHooks_;
  CatalogServices services_;
};

TEST_F(ServicesTest, WithoutASettingsFileNoServiceRuns) {
  services_.OnFirstActivation(0);
  EXPECT_FALSE(services_.Applied());
  EXPECT_EQ(serviceHooks_.enabled, 0);
  EXPECT_FALSE(services_.AutoScanTimer().Enabled());
  EXPECT_FALSE(services_.ServerSaveTimer().Enabled());
  EXPECT_FALSE(services_.ClientReloadTimer().Enabled());
}

// An empty file leaves the auto-scan off but still sets the server and client passes to 60
// minutes.
TEST_F(ServicesTest, AnEmptyFileRunsTheServerAndClientPassesHourly) {
  fs_.Put(kIni, "");
  services_.OnFirstActivation(0);
  EXPECT_TRUE(services_.Applied());
  EXPECT_EQ(serviceHooks_.enabled, 1);
  EXPECT_FALSE(services_.AutoScanTimer().Enabled());
  EXPECT_EQ(services_.ServerSaveTimer().Interval(), 60 * kMinute);
  EXPECT_EQ(services_.ClientReloadTimer().Interval(), 60 * kMinute);
  services_.OnFirstActivation(0);
  EXPECT_EQ(serviceHooks_.enabled, 1) << "later activations do nothing";
}

// An interval of 5000 ends up as 1440 minutes. A later ReadSettings updates the drive list but
// leaves the timer period as it was.
TEST_F(ServicesTest, PeriodsAreSetOnlyAtTheFirstActivation) {
  fs_.Put(kIni, "[COMMON]\nAutoScanInterval=5000\nAutoScanDriveList=E\n");
  services_.OnFirstActivation(0);
  EXPECT_EQ(services_.AutoScanTimer().Interval(), 1440 * kMinute);
  fs_.Put(kIni, "[COMMON]\nAutoScanInterval=1\nAutoScanDriveList=F\n");
  EXPECT_TRUE(services_.ReadSettings());
  EXPECT_EQ(services_.AutoScanTimer().Interval(), 1440 * kMinute);
  EXPECT_EQ(settings_.autoScanDriveList, "F") << "the drive list follows the file";
}

// The server and client intervals are 0 here, so only the auto-scan acts. One millisecond before
// ten minutes nothing is scanned, and exactly ten minutes triggers the scan.
TEST_F(ServicesTest, TheAutoScanRunsOneIntervalAfterActivation) {
  fs_.Put(kIni,
          "[COMMON]\nAutoScanInterval=10\nAutoScanDriveList=E\n[SERVER]\n"
          "ServerCatalogUpdateInterval=0\n[CLIENT]\nRemoteCatalogUpdateInterval=0\n");
  disk_.AddTree("E:\\", "A");
  services_.OnFirstActivation(1000);
  services_.Tick(1000 + 10 * kMinute - 1);
  EXPECT_EQ(Folders(kE), "<none>");
  services_.Tick(1000 + 10 * kMinute);
  EXPECT_EQ(Folders(kE), "A");
  EXPECT_EQ(hooks_.busy, 0);
  EXPECT_EQ(log_.events.front().description, "[AutoScan]: Task started for drive E: ");
  EXPECT_EQ(log_.events.back().description, "[AutoScan]: Task finished for drive E: successfully.");
  // Missed ticks are not made up.
  log_.events.clear();
  // Jumping far ahead runs a single scan, which logs a start and a finish, and the tick one
  // millisecond later runs none.
  services_.Tick(1000 + 100 * kMinute);
  services_.Tick(1000 + 100 * kMinute + 1);
  EXPECT_EQ(log_.events.size(), 2u);
}

// The first message pump of the interactive scan calls AutoScanTick while that scan holds the
// task. The log then holds only C:'s two lines, one warning is raised, and the scanner's list is
// still just F.
TEST_F(ServicesTest, ATickDuringAnotherTaskIsLoggedAndSkipped) {
  settings_.autoScanDriveList = "CE";
  disk_.AddTree("F:\\", "A(B)");
  hooks_.onPump = [&](int n) {
    if (n == 1) services_.AutoScanTick();  // arrives while F: is scanned interactively
  };
  Scan("F");
  std::vector<std::string> expected = {
      "WARNING [AutoScan]: Another Task still running. Cant' execute sheduled AutoScan for "
      "Drive C: ",
      "WARNING [AutoScan]: Task finished for drive  C:  with Errors."};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(log_.warningsRaised, 1);
  EXPECT_EQ(scanner_.scanList, std::vector<std::string>{"F"});
}

TEST_F(ServicesTest, AnEmptyDriveListDoesNothing) {
  services_.AutoScanTick();
  EXPECT_TRUE(log_.events.empty());
  EXPECT_EQ(view_.created, 0);
}

// Only E:'s file picks up the added folder; F:'s file keeps its old contents.
TEST_F(ServicesTest, TheServerSavesMonitoredCatalogs) {
  Catalogued(kE, "Old", kEFile);
  tree_.AddFolderByPath("E:\\New");
  Catalogued(kF, "Disc", kFFile);
  tree_.AddFolderByPath("F:\\Changed");
  services_.ServerSaveTick();
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("New,Old"));
  EXPECT_EQ(fs_.Get(kFFile), CatalogXml("Disc")) << "only monitored catalogs";
  EXPECT_EQ(hooks_.busy, 0);
}

// The open scope makes both passes skip: E:'s file is unchanged and N: stays unloaded.
TEST_F(ServicesTest, TheServerAndClientPassesSkipWhileATaskRuns) {
  Catalogued(kE, "Old", kEFile);
  tree_.AddFolderByPath("E:\\New");
  drives_[kN].remoteCatalogPath = kRemote;
  fs_.Put(kRemote, CatalogXml("Remote"));
  {
    CatalogTask::Scope running(task_);
    services_.ServerSaveTick();
    services_.ClientReloadTick();
  }
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("Old"));
  EXPECT_EQ(Folders(kN), "<none>");
}

// The remote catalog fills N:'s tree, is saved as its local copy, and leaves N: loaded and in the
// drive filter. E:'s unsaved local change stays in the tree.
TEST_F(ServicesTest, TheClientReloadsRemoteCatalogsAndKeepsLocalChanges) {
  Catalogued(kE, "Old", kEFile);
  tree_.AddFolderByPath("E:\\AddedSinceStart");
  drives_[kN].remoteCatalogPath = kRemote;
  fs_.Put(kRemote, CatalogXml("FromServer(Sub)"));
  services_.ClientReloadTick();
  EXPECT_EQ(Folders(kN), "FromServer(Sub)");
  EXPECT_EQ(fs_.Get(kNFile), CatalogXml("FromServer(Sub)")) << "the local copy";
  EXPECT_EQ(drives_[kN].Status(), CatalogStatus::kLoaded) << "not monitored on the client";
  EXPECT_TRUE(hooks_.filter.HasDrive(kN));
  EXPECT_EQ(Folders(kE), "Old,AddedSinceStart") << "a local catalog is not thrown back to its file";
  EXPECT_TRUE(log_.events.empty());
}

// E: comes before N:, so its unreachable remote path logs two warnings and stops the pass before
// N: is reached.
TEST_F(ServicesTest, AnUnreachableServerEndsTheClientPass) {
  drives_[kE].remoteCatalogPath = "\\\\gone\\cat\\e.XML";
  Catalogued(kE, "Kept", kEFile);
  drives_[kN].remoteCatalogPath = kRemote;
  fs_.Put(kRemote, CatalogXml("Remote"));
  services_.ClientReloadTick();
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "WARNING [Remote Catalog]: Could not access remote catalog for drive E:  |",
                       "WARNING [Remote Catalog]: Catalog file for drive E: is invalid. |"}));
  EXPECT_EQ(Folders(kE), "Kept") << "the tree keeps what it had";
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored)
      << "and so does the state: a later offline event still finds the drive in the tree";
  EXPECT_EQ(Folders(kN), "<none>") << "drives after it wait for the next tick";
  EXPECT_EQ(hooks_.busy, 0);
}

// The half-written remote file is rejected. N:'s tree is then loaded from the untouched local
// copy, and the warning names the remote path.
TEST_F(ServicesTest, ABrokenRemoteCatalogNeverReplacesTheLocalCopy) {
  drives_[kN].remoteCatalogPath = kRemote;
  fs_.Put(kNFile, CatalogXml("LastGood"));
  fs_.Put(kRemote, "<DirvaneData><item text=\"half");
  services_.ClientReloadTick();
  EXPECT_EQ(fs_.Get(kNFile), CatalogXml("LastGood"));
  EXPECT_EQ(Folders(kN), "LastGood");
  EXPECT_EQ(Log(), (std::vector<std::string>{"WARNING [Remote Catalog]: Catalog file for drive N: "
                                             "is invalid. [" +
                                             kRemote + "] |"}));
}

// A missing file gets an information dialog. An existing file is handed to the editor hook, and a
// failed open shows an error dialog.
TEST_F(ServicesTest, OpeningTheSettingsFile) {
  services_.OpenSettingsFile();
  EXPECT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text,
            "Remote Catalogs Config File  [" + kIni + "] does not exist on this system.");
  EXPECT_EQ(dialogs_.shown[0].caption, "Remote Catalogs Config File Not Found");
  EXPECT_EQ(dialogs_.shown[0].detail, static_cast<int>(kSystemIconInformation));

  fs_.Put(kIni, "");
  dialogs_.shown.clear();
  services_.OpenSettingsFile();
  EXPECT_EQ(serviceHooks_.opened, std::vector<std::string>{kIni});
  EXPECT_TRUE(dialogs_.shown.empty());

  serviceHooks_.openWorks = false;
  services_.OpenSettingsFile();
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "Could Not start Notepad with [" + kIni + "]");
  EXPECT_EQ(dialogs_.shown[0].caption, "File Open Error");
}

}  // namespace
}  // namespace dv::test
