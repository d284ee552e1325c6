// The start-up and exit steps of the process-wide state, on fakes.
#include "shell/app.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/fake_file_system.h"
#include "support/fake_registry.h"
#include "support/manual_clock.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

using test::FakeFileSystem;
using test::FsOp;

// Stands in for the favorites sink. It keeps every path handed over, in order, and returns answer,
// so a test can make an add fail by setting it to false.
class RecordingFavorites final : public FavoritesSink {
 public:
  std::vector<std::string> paths;
  bool answer = true;
  bool AddFavoriteByPath(const std::string& path) override {
    paths.push_back(path);
    return answer;
  }
};

// Fixed system information. The data folders checked below are built from it, e.g.
// commonAppDataFolder "C:\ProgramData" becomes "C:\ProgramData\Halvorn\Dirvane".
SystemInformation TestSystem() {
  SystemInformation info;
  info.computerName = "PC1";
  info.userName = "al";
  info.windowsFolder = "C:\\WINDOWS";
  info.systemFolder = "C:\\WINDOWS\\system32";
  info.commonAppDataFolder = "C:\\ProgramData";
  info.appDataFolder = "C:\\Users\\al\\AppData\\Roaming";
  return info;
}

// The options file sits in the user data folder built from appDataFolder. Tests put a file here
// before NewApp to start with chosen options, and read it back after SaveOnExit.
constexpr char kOptionsPath[] = "C:\\Users\\al\\AppData\\Roaming\\Halvorn\\Dirvane\\DV_Options.XML";

class AppTest : public ::testing::Test {
 protected:
  // Each call builds a fresh App over the same fakes, so a second App sees the files and registry
  // values the first one left behind. The beep callback only counts into beeps_.
  std::unique_ptr<App> NewApp(ParsedStart start = {}) {
    return std::make_unique<App>(
        AppServices{fs_, xml_.get(), dialogs_, registry_, clock_, favorites_, [this] { ++beeps_; }},
        TestSystem(), "C:\\Program Files\\Dirvane\\Dirvane.exe", std::move(start));
  }
  // LoadOptions must run before ApplyRunAtStartup, because RunOnWindowsStart from the file decides
  // whether the registry value is written or removed. LoadCatalogs works on the drive slots that
  // ResetDrives has just set.
  void Start(App& app) {
    app.PrepareDataFolders();
    app.LoadOptions();
    app.ApplyRunAtStartup();
    app.ResetDrives();
    app.LoadCatalogs();
  }

  FakeFileSystem fs_;
  std::unique_ptr<XmlFactory> xml_ = test::MakePlatformXml();
  test::RecordingDialogs dialogs_;
  test::FakeRegistry registry_;
  test::ManualClock clock_;
  RecordingFavorites favorites_;
  // Counts every call of the beep callback handed to the App.
  int beeps_ = 0;
};

TEST_F(AppTest, FirstStartCreatesFoldersAndDefaultOptionsAndTheRunValue) {
  auto app = NewApp();
  Start(*app);
  EXPECT_EQ(app->folders.common, "C:\\ProgramData\\Halvorn\\Dirvane");
  EXPECT_EQ(app->folders.eventLog, app->folders.common);
  EXPECT_EQ(app->folders.user, "C:\\Users\\al\\AppData\\Roaming\\Halvorn\\Dirvane");
  EXPECT_TRUE(fs_.DirectoryExists("C:\\ProgramData\\Halvorn"));
  EXPECT_TRUE(fs_.DirectoryExists(app->folders.common));
  EXPECT_TRUE(fs_.DirectoryExists(app->folders.user));
  EXPECT_TRUE(fs_.FileExists(kOptionsPath));
  EXPECT_EQ(app->options, DefaultOptions("C:\\WINDOWS", "C:\\WINDOWS\\system32"));
  // The value is the executable path wrapped in double quotes.
  EXPECT_EQ(registry_.values.at("Dirvane"), "\"C:\\Program Files\\Dirvane\\Dirvane.exe\"");
  EXPECT_EQ(beeps_, 0);
  EXPECT_FALSE(app->terminateRequested);
  EXPECT_TRUE(dialogs_.shown.empty());
  // No catalog: the tree says so under "My PC".
  const NodeId first = app->tree.FirstChild(app->tree.Root());
  ASSERT_NE(first, kNoNode);
  EXPECT_EQ(app->tree.Text(first), kNoCatalogText);
}

TEST_F(AppTest, RunValueIsRemovedWhenTheOptionIsOff) {
  fs_.Put(kOptionsPath,
          "<DirvaneData><Options CatName=\"General\"><Item RunOnWindowsStart=\"False\"/>"
          "</Options></DirvaneData>");
  // A value left by an earlier run must be deleted, not just left alone; this case also expects
  // exactly one beep.
  registry_.values.emplace("Dirvane", "old");
  auto app = NewApp();
  Start(*app);
  EXPECT_FALSE(app->options.RunOnWindowsStart);
  EXPECT_EQ(registry_.values.count("Dirvane"), 0u);
  EXPECT_EQ(beeps_, 1);
}

TEST_F(AppTest, AFolderThatCannotBeCreatedEndsTheProgramAfterStartUp) {
  // Every directory creation fails, so each data folder reports its own Plain dialog, the common
  // folder first and then the user folder.
  fs_.FailOn(FsOp::kCreateDirectories);
  auto app = NewApp();
  Start(*app);
  EXPECT_TRUE(app->terminateRequested);
  ASSERT_GE(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[0].means, "Plain");
  EXPECT_EQ(dialogs_.shown[0].text,
            "Critical Error. Could not create folder:\r[C:\\ProgramData\\Halvorn\\Dirvane]\r\r"
            "Dirvane will close.");
  EXPECT_EQ(dialogs_.shown[1].text,
            "Critical Error. Could not create folder:\r[C:\\Users\\al\\AppData\\Roaming\\Halvorn\\"
            "Dirvane]\r\rDirvane will close.");
  // The remaining steps still ran.
  EXPECT_EQ(registry_.values.count("Dirvane"), 1u);
  // LoadCatalogs still put the placeholder node under the root.
  EXPECT_NE(app->tree.FirstChild(app->tree.Root()), kNoNode);
}

TEST_F(AppTest, SchemeFollowsTheOptionAndAValueOutsideTheFourIsBlue) {
  const struct {
    const char* value;
    SchemeId scheme;
  } cases[] = {{"3", SchemeId::kGreen}, {"4", SchemeId::kSilver}, {"7", SchemeId::kBlue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    fs_.Put(kOptionsPath,
            std::string("<DirvaneData><Options CatName=\"General\"><Item ColorScheme=\"") +
                c.value + "\"/></Options></DirvaneData>");
    // Each round builds a new App over the rewritten file, so the scheme is worked out afresh.
    // ColorScheme 3 gives Green, 4 gives Silver, and 7 falls back to Blue.
    auto app = NewApp();
    Start(*app);
    EXPECT_EQ(app->scheme.Id(), c.scheme);
    EXPECT_EQ(app->options.ColorScheme, std::stoi(c.value));  // the file's value stays
  }
}

TEST_F(AppTest, QuickChangeStoresTheSchemeAndMarksTheOptionsChangedEvenForTheSameOne) {
  auto app = NewApp();
  Start(*app);
  // Cleared so that the next check shows ChangeScheme itself set the flag.
  app->optionsChanged = false;
  app->ChangeScheme(SchemeId::kBlue);  // the one in use
  EXPECT_TRUE(app->optionsChanged);
  app->ChangeScheme(SchemeId::kSilver);
  EXPECT_EQ(app->scheme.Id(), SchemeId::kSilver);
  // Silver is stored in the options as 4, the same value the file test maps to Silver.
  EXPECT_EQ(app->options.ColorScheme, 4);
  // The changed options are written here, so the next App over the same fake file system starts
  // with Silver.
  app->SaveOnExit();
  auto next = NewApp();
  Start(*next);
  EXPECT_EQ(next->scheme.Id(), SchemeId::kSilver);
}

TEST_F(AppTest, AFavoriteAddedTakesTheOpenFolderOfTheSchemeInForce) {
  fs_.Put(kOptionsPath,
          "<DirvaneData><Options CatName=\"General\"><Item ColorScheme=\"7\"/></Options>"
          "</DirvaneData>");
  auto app = NewApp();
  Start(*app);
  app->LoadFavorites();
  ASSERT_NE(app->favoriteCommands, nullptr);
  // Picture is the selected image the favorites tree gives a new entry. Each row pairs the scheme
  // in force when the entry is added with that image: Blue 17, Orange 22, Green 23, Silver 16.
  const struct {
    std::optional<SchemeId> change;  // a quick change first; none: the start-up scheme
    int picture;
  } cases[] = {{std::nullopt, 17},  // ColorScheme 7 shows Blue
               {SchemeId::kOrange, 22},
               {SchemeId::kGreen, 23},
               {SchemeId::kSilver, 16},
               {SchemeId::kBlue, 17}};
  int n = 0;
  for (const auto& c : cases) {
    if (c.change) app->ChangeScheme(*c.change);
    IoError error;
    // Each round makes a fresh folder in the fake file system, so every add is a distinct entry
    // that can be found afterwards by its text.
    const std::string path = "C:\\Data" + std::to_string(++n);
    ASSERT_TRUE(fs_.CreateDirectories(path, error));
    ASSERT_TRUE(app->favoriteCommands->AddFavorite(path));
    FavoriteId added = kNoFavorite;
    // The whole favorites tree is scanned; if several entries have the same text, the last one
    // wins.
    for (FavoriteId id : app->favorites.InTreeOrder()) {
      if (app->favorites.Text(id) == path) added = id;
    }
    ASSERT_NE(added, kNoFavorite) << path;
    EXPECT_EQ(app->favorites.SelectedImage(added), c.picture) << path;
  }
}

TEST_F(AppTest, CatalogsOfPresentActiveLocalDrivesAreLoaded) {
  // A catalog written by the program itself for drive D.
  auto writer = NewApp();
  Start(*writer);
  DriveSlot d;
  d.letter = "D";
  d.label = "Data";
  d.kind = DriveKind::kFixed;
  d.serial = 0x1234;
  d.reachability = Reachability::kReachable;
  // Here slot 3 is given letter D. The catalog saved from this tree holds D:\Projects\Dirvane,
  // which is what the loading cases look for.
  writer->drives[3] = d;
  const NodeId drive = writer->tree.GetDriveNode(3, writer->drives[3]);
  writer->tree.AddFolderNode(writer->tree.AddFolderNode(drive, "Projects"), "Dirvane");
  ASSERT_TRUE(writer->catalogs->SaveCatalog(writer->catalogs->CatalogFilePath(3), drive));

  struct Case {
    DriveKind kind;
    Reachability reachability;
    bool loads;
  };
  // Only the kinds that are followed afterwards (monitored, filtered, saved).
  for (const Case c : {Case{DriveKind::kFixed, Reachability::kReachable, true},
                       Case{DriveKind::kRemovable, Reachability::kReachable, true},
                       Case{DriveKind::kCdrom, Reachability::kReachable, true},
                       Case{DriveKind::kFixed, Reachability::kUnreachable, false},
                       Case{DriveKind::kFloppy, Reachability::kReachable, false},
                       Case{DriveKind::kRamDisk, Reachability::kReachable, false},
                       Case{DriveKind::kNetwork, Reachability::kReachable, false}}) {
    // Each case copies the written slot and changes only the kind and the reachability.
    DriveSlot slot = d;
    slot.kind = c.kind;
    slot.reachability = c.reachability;
    writer->drives[3].kind = c.kind;  // each kind has a file name of its own
    // An empty path means this kind has no catalog file name, so nothing is saved for it.
    if (!writer->catalogs->CatalogFilePath(3).empty()) {
      ASSERT_TRUE(writer->catalogs->SaveCatalog(writer->catalogs->CatalogFilePath(3), drive));
    }
    auto app = NewApp();
    Start(*app);
    // The slot is set after Start, so Start's own LoadCatalogs saw no drive D. This call's count
    // covers only D: 1 when it loads, 0 otherwise.
    app->drives[3] = slot;
    EXPECT_EQ(app->LoadCatalogs(), c.loads ? 1 : 0);
    EXPECT_EQ(app->tree.FindNodeByPath("D:\\Projects\\Dirvane") != kNoNode, c.loads);
    if (c.loads) {
      EXPECT_EQ(app->drives[3].Status(), CatalogStatus::kLoaded);
    }
  }
}

TEST_F(AppTest, HandedOverPathsGoToTheFavoritesAndAreConfirmed) {
  auto app = NewApp();
  int shown = 0;
  // A path of blanks adds nothing and shows nothing.
  app->AddHandedOverFavorite("   ", [&] { ++shown; });
  EXPECT_TRUE(favorites_.paths.empty());

  app->AddHandedOverFavorite(" C:\\Data ", [&] { ++shown; });
  EXPECT_EQ(favorites_.paths, std::vector<std::string>{" C:\\Data "});  // untrimmed
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].means, "Typed");
  // "Path:" is followed by two spaces because the untrimmed path starts with one, giving "Path:
  // C:\Data ".
  EXPECT_EQ(dialogs_.shown[0].text, "Path:  C:\\Data \rAdded successfully to  Favorites");
  EXPECT_EQ(dialogs_.shown[0].detail, static_cast<int>(MessageType::kInformation));

  // When the sink answers false, neither the callback nor a dialog follows.
  favorites_.answer = false;
  app->AddHandedOverFavorite("C:\\Dup", [&] { ++shown; });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(dialogs_.shown.size(), 1u);
}

TEST_F(AppTest, ExitSavesOptionsOnlyWhenTheyChanged) {
  fs_.Put(kOptionsPath,
          "<DirvaneData><Options CatName=\"General\"><Item RestartMaximized=\"True\"/>"
          "</Options></DirvaneData>");
  auto app = NewApp();
  Start(*app);
  // The write count after start-up, so that only writes made by SaveOnExit are measured.
  const int writesAfterStart = fs_.Count(FsOp::kWriteNew);
  app->SaveOnExit();
  // The options did not change, so nothing new is written.
  EXPECT_EQ(fs_.Count(FsOp::kWriteNew), writesAfterStart);

  // The settle step after a Restart switches the option off and marks it.
  EXPECT_TRUE(app->TakeRestartRequest());
  // TakeRestartRequest is true only once; taking it switches RestartMaximized off and marks the
  // options changed, so the second call is false.
  EXPECT_TRUE(app->welcomeSuppressed);
  EXPECT_FALSE(app->TakeRestartRequest());
  app->SaveOnExit();
  // Exactly one more write, and it carries the switched-off option.
  EXPECT_EQ(fs_.Count(FsOp::kWriteNew), writesAfterStart + 1);
  EXPECT_NE(fs_.Get(kOptionsPath).find("RestartMaximized=\"False\""), std::string::npos);
  // Saving clears the changed flag.
  EXPECT_FALSE(app->optionsChanged);
}

}  // namespace
}  // namespace dv
