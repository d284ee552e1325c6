// Catalogs parsed on loader threads at start-up come in as catalogs loaded
// one after another do, and bring the search data with them.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "search/folder_search.h"
#include "shell/app.h"
#include "support/catalog_tree_text.h"
#include "support/drive_slots.h"
#include "support/exhausting_xml.h"
#include "support/fake_file_system.h"
#include "support/fake_registry.h"
#include "support/manual_clock.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

using test::FakeFileSystem;

class NoFavorites final : public FavoritesSink {
 public:
  bool AddFavoriteByPath(const std::string&) override { return false; }
};

// A folder named "Exhausting" runs the reader out of memory.
bool RunsOutAtExhausting(int, std::span<const XmlAttribute> attributes) {
  for (const XmlAttribute& a : attributes) {
    if (a.value == "Exhausting") return true;
  }
  return false;
}

struct CatalogCase {
  int drive;
  const char* letter;
  DriveKind kind;
  const char* label;
  uint32_t serial;
  std::string document;
};

std::string ManyFolders(int count) {
  std::string document = "<DirvaneData App=\"Dirvane.exe\">";
  for (int i = 0; i < count; ++i) {
    document += "<item text=\"Top " + std::to_string(i) + "\">";
    for (int k = 0; k < 7; ++k) {
      document += "<item text=\"Photos " + std::to_string(i * 7 + k) + "\"/>";
    }
    document += "</item>";
  }
  return document + "</DirvaneData>";
}

// Drives C to J, with good, broken and exhausting catalogs, a drive kind
// that is not loaded at start-up, and a drive without a file.
std::vector<CatalogCase> Catalogs() {
  return {
      {2, "C", DriveKind::kFixed, "System", 0xC0,
       "<DirvaneData App=\"x\"><item text=\"Projects\"><item text=\"Dirvane\"/>"
       "<item text=\"Photos 2008\"/></item><item text=\"Music\"/></DirvaneData>"},
      {3, "D", DriveKind::kFixed, "Broken", 0xD0,
       "<DirvaneData><item text=\"Half\"><item text=\"Photos cut"},
      {4, "E", DriveKind::kCdrom, "Movies", 0xE0,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- by hand -->\n<r><item "
       "text=\"Caf&#233; Photos\"><item text=\"A &amp; B\"/></item></r>"},
      {5, "F", DriveKind::kRemovable, "Stick", 0xF0, ManyFolders(300)},
      {6, "G", DriveKind::kFixed, "Huge", 0x60,
       "<r><item text=\"Photos\"/><item text=\"Exhausting\"/></r>"},
      {7, "H", DriveKind::kFloppy, "Floppy", 0x70, "<r><item text=\"Photos on floppy\"/></r>"},
      {8, "I", DriveKind::kFixed, "Empty", 0x80, "<r/>"},
      {9, "J", DriveKind::kFixed, "NoFile", 0x90, ""},
  };
}

// What a started program holds after its catalogs are in.
struct Loaded {
  int count = 0;
  std::string tree;
  std::vector<std::string> drives;  // status and file of each drive
  std::vector<std::string> dialogs;
  std::vector<std::string> results;  // each query's count and rows
};

class CatalogParsingTest : public ::testing::Test {
 protected:
  CatalogParsingTest() {
    for (const CatalogCase& c : Catalogs()) {
      if (c.document.empty()) continue;
      fs_.Put("C:\\ProgramData\\Halvorn\\Dirvane\\" + FileName(c), c.document);
    }
  }

  static std::string FileName(const CatalogCase& c) {
    DriveSlot slot;
    slot.letter = c.letter;
    slot.kind = c.kind;
    slot.label = c.label;
    slot.serial = c.serial;
    return CatalogFileName(slot);
  }

  std::unique_ptr<App> StartedApp() {
    SystemInformation system;
    system.windowsFolder = "C:\\WINDOWS";
    system.commonAppDataFolder = "C:\\ProgramData";
    system.appDataFolder = "C:\\Users\\al\\AppData\\Roaming";
    auto app = std::make_unique<App>(
        AppServices{fs_, &xml_, dialogs_, registry_, clock_, favorites_, [] {}}, system,
        "C:\\Dirvane.exe", ParsedStart{});
    app->PrepareDataFolders();
    app->LoadOptions();
    app->ResetDrives();
    for (const CatalogCase& c : Catalogs()) {
      test::SetReachableDrive(app->drives, c.drive, c.letter, c.kind, c.label, c.serial);
    }
    return app;
  }

  // Loads as the program starts: the search exists before the catalogs,
  // and the catalogs are parsed on threads unless threads is 0.
  Loaded Load(unsigned threads, SearchDataWork* work = nullptr) {
    auto app = StartedApp();
    FolderSearch search(app->tree, SearchTuning{.threads = 2, .chunkBytes = 64});
    dialogs_.shown.clear();
    if (threads > 0) {
      app->StartCatalogParsing({.prepare = search.AdoptionPreparer(),
                                .envelope = test::RunWithPlatformXml,
                                .finished = {},
                                .threads = threads});
    }
    Loaded loaded;
    loaded.count = app->LoadCatalogs();
    EXPECT_EQ(app->catalogParsing, nullptr);
    loaded.tree = test::TreeText(app->tree, app->tree.Root());
    for (const CatalogCase& c : Catalogs()) {
      const DriveSlot& slot = app->drives[c.drive];
      loaded.drives.push_back(std::string(c.letter) + " " +
                              std::to_string(static_cast<int>(slot.Status())) + " " +
                              slot.catalogFile);
    }
    for (const auto& shown : dialogs_.shown) loaded.dialogs.push_back(shown.text);
    if (work) {
      // As the main window does once the catalogs are in.
      search.Prepare();
      EXPECT_TRUE(search.WorkersStarted());
      *work = search.DataWork();
    }
    SearchSettings settings;
    DriveFilter filter;
    for (const CatalogCase& c : Catalogs()) filter.AddDrive(c.drive);
    for (const char* text : {"Photos", "top 1", "caf", "Dirvane", "zzz"}) {
      const SearchOutcome out =
          search.RunSearch({text, settings, false, filter, app->drives, loaded.count});
      std::string rows = std::to_string(out.foundCount) + ":";
      for (const ResultRow& row : out.rows) rows += " " + row.caption;
      loaded.results.push_back(rows);
    }
    if (work) {
      const SearchDataWork after = search.DataWork();
      EXPECT_EQ(after.rebuilds, work->rebuilds) << "the searches rebuilt the data";
      EXPECT_EQ(after.nodesLaid, work->nodesLaid) << "the searches laid names in";
    }
    return loaded;
  }

  FakeFileSystem fs_;
  std::unique_ptr<XmlFactory> realXml_ = test::MakePlatformXml();
  test::ExhaustingXml xml_{*realXml_, RunsOutAtExhausting};
  test::RecordingDialogs dialogs_;
  test::FakeRegistry registry_;
  test::ManualClock clock_;
  NoFavorites favorites_;
};

TEST_F(CatalogParsingTest, ParsedOnThreadsTheCatalogsComeInAsLoadedOneByOne) {
  const Loaded serial = Load(0);
  // The good catalogs of C, E, F and I; D is broken, G too big, H a floppy.
  EXPECT_EQ(serial.count, 4);
  ASSERT_EQ(serial.dialogs.size(), 1u);
  EXPECT_EQ(serial.dialogs[0], "Not enough memory to load the catalog of drive G:");
  EXPECT_NE(serial.tree.find("[E:] - Movies(Caf\xE9 Photos(A & B))"), std::string::npos)
      << serial.tree;
  EXPECT_EQ(serial.tree.find("Half"), std::string::npos);
  EXPECT_EQ(serial.results[0].substr(0, 5), "2102:") << "Photos 0 to 2099, 2008, Cafe";

  for (const unsigned threads : {1u, 3u, 8u}) {
    SCOPED_TRACE(threads);
    const Loaded parallel = Load(threads);
    EXPECT_EQ(parallel.count, serial.count);
    EXPECT_EQ(parallel.tree, serial.tree);
    EXPECT_EQ(parallel.drives, serial.drives);
    EXPECT_EQ(parallel.dialogs, serial.dialogs);
    EXPECT_EQ(parallel.results, serial.results);
  }
}

TEST_F(CatalogParsingTest, TheFirstSearchAfterTheLoadPreparesNothing) {
  SearchDataWork serial, parallel;
  Load(0, &serial);
  Load(2, &parallel);
  // One by one, every folder's name is laid in on the main thread; parsed
  // on threads, the folders' data comes ready and only the drive nodes are
  // laid in. Load checks that the searches then add nothing.
  const size_t folders = 4 + 2 + 300 * 8;  // on C, E and F
  EXPECT_GE(serial.nodesLaid, folders);
  EXPECT_EQ(serial.nodesTakenOver, 0u);
  EXPECT_EQ(parallel.nodesTakenOver, folders);
  EXPECT_LT(parallel.nodesLaid, 10u);
}

TEST_F(CatalogParsingTest, ACatalogThatChangedItsFileMeanwhileIsLoadedAfresh) {
  auto app = StartedApp();
  FolderSearch search(app->tree);
  app->StartCatalogParsing(
      {.prepare = search.AdoptionPreparer(), .envelope = test::RunWithPlatformXml, .finished = {}});
  // The drive in C: now holds another volume, whose catalog is read instead.
  app->drives[2].label = "Other";
  app->drives[2].serial = 0xC1;
  fs_.Put("C:\\ProgramData\\Halvorn\\Dirvane\\DV_FIX[Other][000000C1].XML",
          "<r><item text=\"Other\"/></r>");
  EXPECT_EQ(app->LoadCatalogs(), 4);
  EXPECT_EQ(test::TreeText(app->tree, app->tree.FindDriveNode(2)), "Other");
  EXPECT_EQ(app->drives[2].catalogFile, "DV_FIX[Other][000000C1].XML");
}

TEST_F(CatalogParsingTest, AnExitBeforeTheCatalogsAreInStopsTheLoaderThreads) {
  fs_.Put("C:\\ProgramData\\Halvorn\\Dirvane\\DV_FIX[System][000000C0].XML", ManyFolders(20000));
  CatalogTree unrelated;
  const auto prepare = FolderSearch(unrelated).AdoptionPreparer();
  for (int round = 0; round < 3; ++round) {
    auto app = StartedApp();
    std::atomic<int> finished{0};
    app->StartCatalogParsing({.prepare = prepare,
                              .envelope = test::RunWithPlatformXml,
                              .finished = [&finished] { ++finished; }});
    app.reset();  // stops the parses and waits for the threads
    EXPECT_EQ(finished.load(), 1);
  }
}

}  // namespace
}  // namespace dv
