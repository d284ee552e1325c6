/*
 * Tests CatalogFiles, which writes a drive's folders from a CatalogTree to an XML catalog file and
 * reads them back. The fixture wires one DriveTable, CatalogTree, fake file system, platform XML
 * factory, recording dialogs, event log and hooks into a single CatalogFiles, and its DriveFilter
 * follows the drive table's status changes. The tests cover the file format and exact round trips,
 * lenient parsing, and broken, huge or memory-exhausting input that must leave the tree untouched.
 * They also check that saves go through a temporary file and a rename, how the save, load and
 * reload passes set catalog states and the drive filter, and that a remote catalog of a network
 * drive replaces the local copy only when it is valid.
 */
#include "catalog/catalog_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "search/drive_filter.h"
#include "support/drive_slots.h"
#include "support/exhausting_xml.h"
#include "support/fake_file_system.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"
#include "tree_text.h"

namespace dv {
namespace {

using test::AddTreeText;
using test::FakeFileSystem;
using test::FsOp;
using test::TreeText;

// Each index matches its drive letter counted from A as 0, so C is 2 and N is 13; 1u << index is
// the drive's bit in the filter mask.
constexpr int kC = 2, kD = 3, kE = 4, kN = 13;
const std::string kFolder = "C:\\ProgramData\\Halvorn\\Dirvane";
// A catalog file name holds the kind tag, the label and the serial as eight upper-case hex digits:
// serial 0x00A1B2C3 with label System gives DV_FIX[System][00A1B2C3].XML, and E's serial 0x42
// gives [00000042].
const std::string kCFile = kFolder + "\\DV_FIX[System][00A1B2C3].XML";
const std::string kEFile = kFolder + "\\DV_CDR[Movies][00000042].XML";
// The network drive has serial 0, and its label \\srv\share supplies both bracketed parts of the
// name.
const std::string kNFile = kFolder + "\\DV_NET[srv][share].XML";
// The server copy carries the same file name as the local kNFile, so one drive maps to one remote
// and one local file.
const std::string kRemote = "\\\\server\\cat\\DV_NET[srv][share].XML";
const std::string kInvalidE =
    "Catalog file for drive E: is invalid.\r\rPlease, Scan the drive again";

// Counts BeginBusy and EndBusy as +1 and -1, so a busy value of 0 after a call means the calls
// were balanced. It also counts RerunSearch calls and reports a monitor as running for every index
// in monitored.
class RecordingHooks : public CatalogHooks {
 public:
  void BeginBusy() override { ++busy; }
  void EndBusy() override { --busy; }
  void RerunSearch() override { ++searches; }
  // A loaded catalog becomes kMonitored only when this returns true for its drive; otherwise it
  // stays kLoaded.
  bool IsMonitorRunning(int i) override { return monitored.count(i) > 0; }

  int busy = 0, searches = 0;
  std::set<int> monitored;
};

class CatalogFilesTest : public ::testing::Test {
 protected:
  // files_ is declared last, so every member it takes a reference to is already constructed when
  // this initializer runs; xml_ must likewise follow xmlOwner_.
  CatalogFilesTest()
      : files_(
            {drives_, tree_, fs_, xml_, dialogs_, log_, hooks_, kFolder, "C:\\Apps\\Dirvane.exe"}) {
    drives_.InitDriveTable();
    // filter_ observes the drive table, so each status set by a load updates DriveMask without a
    // call from the tests.
    drives_.AddObserver(&filter_);
    Set(kC, "C", DriveKind::kFixed, "System", 0x00A1B2C3);
    Set(kD, "D", DriveKind::kFixed, "Data", 0x0D);
    Set(kE, "E", DriveKind::kCdrom, "Movies", 0x42);
    Set(kN, "N", DriveKind::kNetwork, "\\\\srv\\share", 0);
  }
  // The destructor body runs before the members are destroyed, so filter_ is unregistered while
  // both it and drives_ still exist.
  ~CatalogFilesTest() override { drives_.RemoveObserver(&filter_); }
  void Set(int i, const char* letter, DriveKind kind, const char* label, uint32_t serial) {
    test::SetReachableDrive(drives_, i, letter, kind, label, serial);
  }
  // Folders are given in the tree text syntax: commas separate siblings, and parentheses hold
  // children.
  NodeId MakeDrive(int index, const std::string& folders) {
    const NodeId node = tree_.GetDriveNode(index, drives_[index]);
    AddTreeText(tree_, node, folders);
    return node;
  }
  std::string Folders(int index) const {
    const NodeId node = tree_.FindDriveNode(index);
    return node == kNoNode ? "<none>" : TreeText(tree_, node);
  }

  DriveTable drives_;
  CatalogTree tree_;
  FakeFileSystem fs_;
  std::unique_ptr<XmlFactory> xmlOwner_ = test::MakePlatformXml();
  XmlFactory& xml_ = *xmlOwner_;
  test::RecordingDialogs dialogs_;
  test::RecordingEventLog log_;
  RecordingHooks hooks_;
  DriveFilter filter_;
  CatalogFiles files_;
};

TEST_F(CatalogFilesTest, WritesTheDocumentedFormat) {
  const NodeId c = MakeDrive(kC, "Windows,Data(Projects)");
  ASSERT_TRUE(files_.SaveCatalog(kCFile, c));
  // Data is written before Windows although it was added after it, because saving sorts the tree;
  // a folder without children becomes a self-closing item.
  EXPECT_EQ(fs_.Get(kCFile),
            "<DirvaneData App=\"C:\\Apps\\Dirvane.exe\"><item text=\"Data\"><item "
            "text=\"Projects\"/></item><item text=\"Windows\"/></DirvaneData>");
  EXPECT_EQ(hooks_.busy, 0);
}

TEST_F(CatalogFilesTest, ACatalogRoundTripsExactly) {
  // Names that need escaping, accents, the euro sign, an empty name, blanks.
  const std::string names =
      "a&b(x<y,q\"uote,it's),\xC9t\xE9 \x80(\x9F,  two  blanks ),>,deep(1(2(3(4(5)))))";
  const NodeId c = MakeDrive(kC, names);
  tree_.AddFolderNode(c, "");
  ASSERT_TRUE(files_.SaveCatalog(kCFile, c));
  // Taken after the save because saving sorts the tree, so the reloaded order is compared with the
  // sorted one.
  const std::string saved = TreeText(tree_, c);
  EXPECT_NE(fs_.Get(kCFile).find("\xC3\x89t\xC3\xA9 \xE2\x82\xAC"), std::string::npos)
      << "names are UTF-8 in the file";

  drives_.SetCatalogStatus(kC, CatalogStatus::kNone);
  // The status is cleared and the drive node removed, so the load must rebuild everything from the
  // file alone.
  tree_.RemoveDriveFromTree(kC, false);
  ASSERT_TRUE(files_.LoadCatalog(kC, true));
  EXPECT_EQ(Folders(kC), saved);
  EXPECT_EQ(drives_[kC].Status(), CatalogStatus::kLoaded);
  // catalogFile keeps only the file name, without the folder.
  EXPECT_EQ(drives_[kC].catalogFile, "DV_FIX[System][00A1B2C3].XML");
  EXPECT_EQ(filter_.DriveMask(), 0u) << "a fixed drive is searched once its monitor runs";
  EXPECT_EQ(hooks_.busy, 0);
}

TEST_F(CatalogFilesTest, SavingSortsTheWholeTree) {
  const NodeId c = MakeDrive(kC, "b,a(z,y)");
  MakeDrive(kD, "Zulu,alpha");
  ASSERT_TRUE(files_.SaveCatalog(kCFile, c));
  EXPECT_EQ(Folders(kC), "a(y,z),b");
  // The sort covers every drive, not only the saved one, and it ignores case, so alpha comes
  // before Zulu.
  EXPECT_EQ(Folders(kD), "alpha,Zulu");
}

TEST_F(CatalogFilesTest, AHandWrittenCatalogLoadsLeniently) {
  // An XML declaration, a comment, any root name, an App value, folder elements as well as item
  // elements, an item without text, and entity and character references are all accepted.
  fs_.Put(kCFile,
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
          "<!-- written by hand -->\n"
          "<Whatever App=\"ignored\">\n"
          "  <item text=\"Data\">\n"
          "    <folder text=\"Caf\xE9\"/>\n"
          "    <item/>\n"
          "  </item>\n"
          "  <item text=\"A &amp; B &#x20AC;\"></item>\n"
          "</Whatever>\n");
  ASSERT_TRUE(files_.LoadCatalog(kC, true));
  // The item without text gives an empty name, shown as the empty entry after Caf\xE9.
  EXPECT_EQ(Folders(kC), "Data(Caf\xE9,),A & B \x80");
}

TEST_F(CatalogFilesTest, ABrokenFileLeavesTheTreeAsItWas) {
  const char* broken[] = {
      "",
      "not xml at all",
      "<DirvaneData><item text=\"Data\"><item text=\"Pro",     // truncated
      "<DirvaneData><item text=\"a\"></DirvaneData>",          // mismatched
      "<DirvaneData><item text=\"\xFF\xFE\"/></DirvaneData>",  // not UTF-8
      "<a/><b/>",                                              // two roots
  };
  MakeDrive(kC, "Kept(Inside)");
  // Before each input the status is set to kMonitored, so each kNotInTree seen afterwards was set
  // by that failed load.
  for (const char* contents : broken) {
    fs_.Put(kCFile, contents);
    drives_.SetCatalogStatus(kC, CatalogStatus::kMonitored);
    EXPECT_FALSE(files_.LoadCatalog(kC, true)) << contents;
    EXPECT_EQ(drives_[kC].Status(), CatalogStatus::kNotInTree);
    EXPECT_EQ(Folders(kC), "Kept(Inside)") << contents;
    EXPECT_EQ(fs_.Get(kCFile), contents) << "the file is never touched";
  }
  // A direct load that fails on a broken file shows no dialog.
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(hooks_.busy, 0);
}

TEST_F(CatalogFilesTest, HugeInputIsReadOrRejectedWithoutCrashing) {
  std::string deep = "<DirvaneData>";
  for (int i = 0; i < 100'000; ++i) deep += "<item text=\"d\">";
  // 100,000 nested items that are never closed.
  fs_.Put(kCFile, deep);  // truncated as well: never closed
  EXPECT_FALSE(files_.LoadCatalog(kC, true));

  std::string closed = "<r>";
  for (int i = 0; i < 100'000; ++i) closed += "<item text=\"d\">";
  for (int i = 0; i < 100'000; ++i) closed += "</item>";
  fs_.Put(kCFile, closed + "</r>");
  // Here the nesting is closed and well-formed, yet it is still refused for its depth.
  EXPECT_FALSE(files_.LoadCatalog(kC, true)) << "deeper than any real folder tree";

  // A single name of 1,048,576 bytes is accepted whole, so the limits are on nesting depth and not
  // on the length of a name.
  const std::string big(1 << 20, 'x');
  fs_.Put(kCFile, "<r><item text=\"" + big + "\"/></r>");
  ASSERT_TRUE(files_.LoadCatalog(kC, true));
  EXPECT_EQ(tree_.Text(tree_.FirstChild(tree_.FindDriveNode(kC))), big);
}

TEST_F(CatalogFilesTest, MarkupInCommentsCostsNoReservation) {
  // Every '<' of a comment once reserved a node.
  const std::string comment = "<!--" + std::string(1 << 20, '<') + "-->";
  const std::string pi = "<?pi " + std::string(1 << 16, '<') + "?>";
  const std::string cdata = "<![CDATA[" + std::string(1 << 16, '<') + "]]>";
  fs_.Put(kCFile, pi + comment + "<r>" + cdata + "<item text=\"a\"/>" + comment + "</r>");
  ASSERT_TRUE(files_.LoadCatalog(kC, true));
  EXPECT_EQ(Folders(kC), "a");
  // Only real elements reserve nodes, so capacity stays small even though the file holds over a
  // million '<' bytes.
  EXPECT_LT(tree_.NodeCapacity(), 100u);

  // Not well-formed, so never loaded: the reservation stays in proportion to
  // the file's size all the same.
  fs_.Put(kCFile, std::string(1 << 20, '<'));
  EXPECT_FALSE(files_.LoadCatalog(kC, true));
  // 1 << 20 is 1,048,576, so the reservation must stay under 104,857 nodes for a file that is
  // nothing but '<'.
  EXPECT_LT(tree_.NodeCapacity(), (1u << 20) / 10);
}

TEST_F(CatalogFilesTest, RunningOutOfMemoryFailsTheLoadAndKeepsTheTree) {
  MakeDrive(kC, "Kept(Inside)");
  const size_t nodes = tree_.NodeCount();
  fs_.Put(kCFile, "<r><item text=\"a\"><item text=\"b\"/><item text=\"c\"/></item></r>");
  // The fourth element is one too many.
  test::ExhaustingXml exhausting(xml_, [](int element, auto) { return element > 2; });
  CatalogFiles files({drives_, tree_, fs_, exhausting, dialogs_, log_, hooks_, kFolder, "x"});
  EXPECT_FALSE(files.LoadCatalog(kC, true));
  EXPECT_EQ(Folders(kC), "Kept(Inside)");
  // The half-built detached holder is discarded, so the node count is back where it was.
  EXPECT_EQ(tree_.NodeCount(), nodes) << "no detached node may stay";
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "Not enough memory to load the catalog of drive C:");
  EXPECT_EQ(hooks_.busy, 0);

  // A remote catalog too big to check does not replace the local one, and
  // its temporary copy goes.
  drives_[kN].remoteCatalogPath = kRemote;
  fs_.Put(kNFile, "<r><item text=\"local\"/></r>");
  fs_.Put(kRemote, "<r><item text=\"a\"/><item text=\"b\"/><item text=\"c\"/><item/></r>");
  // The remote file has five elements and exhausts memory, while the two-element local file still
  // loads, so the call succeeds with the local folders.
  EXPECT_TRUE(files.LoadCatalog(kN, true));
  EXPECT_EQ(Folders(kN), "local");
  EXPECT_EQ(fs_.Get(kNFile), "<r><item text=\"local\"/></r>");
  EXPECT_FALSE(fs_.FileExists(TemporaryNameFor(kNFile)));

  // The start-up pass goes on to tell the user, without an exception.
  dialogs_.shown.clear();
  drives_.SetCatalogStatus(kC, CatalogStatus::kMonitored);
  files.LoadAllCatalogs();
  EXPECT_EQ(Folders(kC), "Kept(Inside)");
  // Unlike a direct LoadCatalog, which sets kNotInTree, the start-up pass keeps the drive's
  // previous state when a load fails.
  EXPECT_EQ(drives_[kC].Status(), CatalogStatus::kMonitored);
  EXPECT_FALSE(dialogs_.shown.empty());
}

TEST_F(CatalogFilesTest, NamesWithReferencedControlCharactersCanBeSavedAgain) {
  // Tab, line feed and carriage return arrive as character references.
  fs_.Put(kCFile, "<r><item text=\"a&#9;b\"><item text=\"&#10;c&#13;\"/></item></r>");
  ASSERT_TRUE(files_.LoadCatalog(kC, true));
  EXPECT_EQ(Folders(kC), "a b( c )");
  // A name that holds these characters must be written in a form that can be parsed again: the
  // save raises no dialog, and the second load gives the same text.
  ASSERT_TRUE(files_.SaveCatalog(kCFile, tree_.FindDriveNode(kC)));
  EXPECT_TRUE(dialogs_.shown.empty());
  tree_.ResetCatalogTree();
  ASSERT_TRUE(files_.LoadCatalog(kC, true));
  EXPECT_EQ(Folders(kC), "a b( c )");
}

TEST_F(CatalogFilesTest, NamesTheCodePageCannotHoldBecomeQuestionMarks) {
  fs_.Put(kCFile, "<r><item text=\"\xD0\x9C\xD0\xB8\xD1\x80 ok\"/></r>");
  ASSERT_TRUE(files_.LoadCatalog(kC, true));
  EXPECT_EQ(Folders(kC), "??? ok");
}

TEST_F(CatalogFilesTest, AMissingFileOrNameIsNotLoaded) {
  // No file exists yet: the load fails and marks the drive kNotInTree.
  EXPECT_FALSE(files_.LoadCatalog(kC, true));
  EXPECT_EQ(drives_[kC].Status(), CatalogStatus::kNotInTree);
  drives_[kD].serial = 0;  // no name
  EXPECT_FALSE(files_.LoadCatalog(kD, true));
  // Index 26 is past Z.
  EXPECT_FALSE(files_.LoadCatalog(26, true));
  EXPECT_EQ(Folders(kC), "<none>");
}

TEST_F(CatalogFilesTest, SaveFailuresKeepTheOldFileAndAreReported) {
  const NodeId c = MakeDrive(kC, "New");
  // Each case breaks a different step of the save: creating the temporary file, writing past a
  // 10-byte limit, or the final move that replaces the old file.
  struct Case {
    const char* name;
    void (*arrange)(FakeFileSystem&);
  } cases[] = {
      {"create", [](FakeFileSystem& fs) { fs.FailOn(FsOp::kWriteNew); }},
      {"disk full", [](FakeFileSystem& fs) { fs.SetWriteLimit(10); }},
      {"rename", [](FakeFileSystem& fs) { fs.FailOn(FsOp::kMoveReplace); }},
  };
  for (const Case& k : cases) {
    // A fresh file system and dialog recorder per case keep one case's failure and files away from
    // the next.
    FakeFileSystem fs;
    fs.Put(kCFile, "<DirvaneData><item text=\"Old\"/></DirvaneData>");
    test::RecordingDialogs dialogs;
    CatalogFiles files({drives_, tree_, fs, xml_, dialogs, log_, hooks_, kFolder, "x"});
    k.arrange(fs);
    EXPECT_FALSE(files.SaveCatalog(kCFile, c)) << k.name;
    EXPECT_EQ(fs.Get(kCFile), "<DirvaneData><item text=\"Old\"/></DirvaneData>") << k.name;
    // Only the old file is left, so no temporary file survives a failure.
    EXPECT_EQ(fs.Files().size(), 1u) << k.name << ": temporary file left";
    ASSERT_EQ(dialogs.shown.size(), 1u) << k.name;
    EXPECT_EQ(dialogs.shown[0].means, "System");
    EXPECT_EQ(dialogs.shown[0].caption, "Error 2");
    EXPECT_EQ(hooks_.busy, 0);
  }
  // An empty path is refused before anything is written.
  EXPECT_FALSE(files_.SaveCatalog("", c));
  EXPECT_TRUE(fs_.Files().empty());
}

TEST_F(CatalogFilesTest, TheSavePassWritesOnlyMonitoredCatalogs) {
  MakeDrive(kC, "c1");
  MakeDrive(kD, "d1");
  MakeDrive(kE, "e1");
  drives_.SetCatalogStatus(kC, CatalogStatus::kMonitored);
  drives_[kC].catalogFile = "DV_FIX[System][00A1B2C3].XML";
  drives_.SetCatalogStatus(kD, CatalogStatus::kLoaded);
  drives_.SetCatalogStatus(kE,
                           CatalogStatus::kMonitored);  // no file name known: error, pass goes on
  drives_[kE].catalogFile = "DV_CDR[Movies][00000042].XML";
  // The return value counts failed writes; D is only kLoaded and is not written.
  EXPECT_EQ(files_.SaveAllCatalogs(true), 0);
  // The fake file system reports its names upper-cased.
  EXPECT_EQ(fs_.Files(), (std::set<std::string>{
                             "C:\\PROGRAMDATA\\HALVORN\\DIRVANE\\DV_CDR[MOVIES][00000042].XML",
                             "C:\\PROGRAMDATA\\HALVORN\\DIRVANE\\DV_FIX[SYSTEM][00A1B2C3].XML"}));
  EXPECT_TRUE(log_.events.empty());
}

TEST_F(CatalogFilesTest, TheSavePassNeverWritesAnUnnamedCatalogAndLogsFailedWrites) {
  // A fixed disk without serial number has no catalog file name.
  MakeDrive(kD, "d1");
  drives_.SetCatalogStatus(kD, CatalogStatus::kMonitored);
  // D has no catalogFile, so the pass skips it. That is not counted as a failure, and no file
  // named after the folder alone is created.
  EXPECT_EQ(files_.SaveAllCatalogs(true), 0);
  EXPECT_TRUE(fs_.Files().empty()) << "nothing named after the folder itself (\".tmp\")";
  EXPECT_TRUE(dialogs_.shown.empty());

  MakeDrive(kC, "c1");
  drives_.SetCatalogStatus(kC, CatalogStatus::kMonitored);
  drives_[kC].catalogFile = "DV_FIX[System][00A1B2C3].XML";
  fs_.FailOn(FsOp::kMoveReplace);
  // A failed rename counts as one failure and is logged as a warning with the target path, not
  // shown as a dialog.
  EXPECT_EQ(files_.SaveAllCatalogs(true), 1);
  ASSERT_EQ(log_.events.size(), 1u);
  EXPECT_EQ(log_.events[0].type, "WARNING");
  EXPECT_EQ(log_.events[0].description,
            "Could not save the catalog of drive C: to [" + kCFile + "]");
  EXPECT_EQ(log_.warningsRaised, 1);
}

TEST_F(CatalogFilesTest, TheLoadPassSetsStatesAndFilters) {
  fs_.Put(kCFile, "<r><item text=\"c\"/></r>");
  fs_.Put(kEFile, "<r><item text=\"e\"/></r>");
  fs_.Put(kFolder + "\\DV_FIX[Data][0000000D].XML", "<r><item text=\"d\"/></r>");
  // D has a file on disk, but an unreachable drive is skipped, so it stays kNone.
  drives_[kD].reachability = Reachability::kUnreachable;  // not reachable: skipped
  hooks_.monitored = {kC, kE};
  files_.LoadAllCatalogs();
  EXPECT_EQ(drives_[kC].Status(), CatalogStatus::kMonitored);
  EXPECT_EQ(drives_[kD].Status(), CatalogStatus::kNone);
  // E is in monitored too, yet as a CD it only reaches kLoaded.
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kLoaded) << "a CD is never monitored";
  EXPECT_EQ(Folders(kC), "c");
  EXPECT_EQ(Folders(kE), "e");
  // Both loaded drives are searched: (1 << 2) | (1 << 4) is 20.
  EXPECT_EQ(filter_.DriveMask(), (1u << kC) | (1u << kE));
  // The load pass itself reruns no search.
  EXPECT_EQ(hooks_.searches, 0);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(CatalogFilesTest, WithoutARunningMonitorAReloadedCatalogIsOnlyLoaded) {
  fs_.Put(kCFile, "<r><item text=\"c\"/></r>");
  files_.LoadAllCatalogs();
  EXPECT_EQ(drives_[kC].Status(), CatalogStatus::kLoaded);
}

TEST_F(CatalogFilesTest, AnInvalidCatalogStopsThePassAndKeepsTheDriveState) {
  // E's file is truncated, and N's valid file comes later in index order.
  fs_.Put(kEFile, "<r><item text=");
  fs_.Put(kFolder + "\\DV_NET[srv][share].XML", "<r/>");
  MakeDrive(kE, "Old");
  drives_.SetCatalogStatus(kE, CatalogStatus::kLoaded);
  files_.LoadAllCatalogs();
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].means, "Ask");
  EXPECT_EQ(dialogs_.shown[0].text, kInvalidE);
  EXPECT_EQ(dialogs_.shown[0].caption, "Accept");
  // An invalid catalog during the pass asks the user once with this text, caption and detail
  // value.
  EXPECT_EQ(dialogs_.shown[0].detail, 3);
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kLoaded);
  EXPECT_EQ(Folders(kE), "Old");
  // The pass stops at E, so N, which has a valid file, is never loaded.
  EXPECT_EQ(drives_[kN].Status(), CatalogStatus::kNone) << "the pass ended at E:";
}

TEST_F(CatalogFilesTest, AnUnreachableRemoteCatalogIsLoggedAndNotLoaded) {
  // Blanks around the remote path are ignored.
  drives_[kN].remoteCatalogPath = "  " + kRemote + " ";
  fs_.Put(kNFile, "<r><item text=\"local\"/></r>");
  // An unreachable remote fails the load even though a local file exists; a quiet load (false)
  // logs nothing.
  EXPECT_FALSE(files_.LoadCatalog(kN, false));
  EXPECT_TRUE(log_.events.empty());
  EXPECT_FALSE(files_.LoadCatalog(kN, true));
  ASSERT_EQ(log_.events.size(), 1u);
  EXPECT_EQ(log_.events[0].type, "WARNING");
  EXPECT_EQ(log_.events[0].description,
            "[Remote Catalog]: Could not access remote catalog for drive N: ");
  // The loud load logs a warning with a separator and raises the warning count once.
  EXPECT_TRUE(log_.events[0].separator);
  EXPECT_EQ(log_.warningsRaised, 1);
  EXPECT_EQ(Folders(kN), "<none>");
}

TEST_F(CatalogFilesTest, ARemoteCatalogReplacesTheLocalCopyOnlyWhenItIsGood) {
  drives_[kN].remoteCatalogPath = kRemote;
  fs_.Put(kNFile, "<r><item text=\"local\"/></r>");

  fs_.Put(kRemote, "<r><item text=\"half");  // broken remote: the good local copy stays
  // A broken remote leaves the local file in place, and the load succeeds with it.
  ASSERT_TRUE(files_.LoadCatalog(kN, false));
  EXPECT_TRUE(log_.events.empty()) << "a quiet load reports nothing";
  ASSERT_TRUE(files_.LoadCatalog(kN, true));
  EXPECT_EQ(Folders(kN), "local");
  EXPECT_EQ(fs_.Get(kNFile), "<r><item text=\"local\"/></r>");
  // ... but the server's broken file is logged, with the warning light.
  ASSERT_EQ(log_.events.size(), 1u);
  EXPECT_EQ(log_.events[0].type, "WARNING");
  EXPECT_EQ(log_.events[0].description,
            "[Remote Catalog]: Catalog file for drive N: is invalid. [" + kRemote + "]");
  EXPECT_EQ(log_.warningsRaised, 1);
  log_.events.clear();

  fs_.Put(kRemote, "<r><item text=\"remote\"/></r>");
  // When the copy fails the local file is loaded instead, and the failure is logged.
  fs_.FailOn(FsOp::kCopy);  // a failed copy loads what is there
  ASSERT_TRUE(files_.LoadCatalog(kN, true));
  EXPECT_EQ(Folders(kN), "local");

  fs_.ClearFailures();
  ASSERT_TRUE(files_.LoadCatalog(kN, true));
  EXPECT_EQ(Folders(kN), "remote");
  // A good remote now overwrites the local file and is loaded.
  EXPECT_EQ(fs_.Get(kNFile), "<r><item text=\"remote\"/></r>");
  // Only the remote and local files remain.
  EXPECT_EQ(fs_.Files().size(), 2u) << "no temporary file left";
  EXPECT_EQ(log_.events.size(), 1u) << "only the failed copy was logged";
}

TEST_F(CatalogFilesTest, TheReloadKeepsFolderChangesOfMonitoredCatalogs) {
  fs_.Put(kCFile, "<r><item text=\"c\"/></r>");
  hooks_.monitored = {kC};
  files_.LoadAllCatalogs();
  ASSERT_EQ(drives_[kC].Status(), CatalogStatus::kMonitored);
  tree_.AddFolderByPath("C:\\Made since the save");  // as the change monitor does
  files_.ReloadAllCatalogs();
  // The reload leaves a monitored drive's tree in place, so a folder added after the load survives
  // unsorted and the status stays.
  EXPECT_EQ(Folders(kC), "c,Made since the save");
  EXPECT_EQ(drives_[kC].Status(), CatalogStatus::kMonitored);
}

TEST_F(CatalogFilesTest, TheReloadPassFetchesRemoteCatalogsAndSearchesAgain) {
  drives_[kN].remoteCatalogPath = kRemote;
  fs_.Put(kRemote, "<r><item text=\"remote\"/></r>");
  fs_.Put(kCFile, "<r><item text=\"c\"/></r>");
  files_.LoadAllCatalogs();
  // The load pass loads only from a local file, and N has none yet.
  EXPECT_EQ(Folders(kN), "<none>") << "the load pass needs a local file";
  files_.ReloadAllCatalogs();
  EXPECT_EQ(Folders(kN), "remote");
  // The reload fetches the remote file, and N becomes kLoaded because no monitor runs for it.
  EXPECT_EQ(drives_[kN].Status(), CatalogStatus::kLoaded);
  // The load pass reruns no search, so both searches come from the reload pass.
  EXPECT_EQ(hooks_.searches, 2);
}

TEST_F(CatalogFilesTest, CatalogFileExistsAndHasRemoteCatalog) {
  EXPECT_FALSE(files_.CatalogFileExists(kC));
  fs_.Put(kCFile, "x");
  EXPECT_TRUE(files_.CatalogFileExists(kC));
  // Index 25 has no drive set up here.
  EXPECT_FALSE(files_.CatalogFileExists(25));
  EXPECT_FALSE(files_.HasRemoteCatalog(kN));
  drives_[kN].remoteCatalogPath = "   ";
  // A path of blanks counts as no remote catalog.
  EXPECT_FALSE(files_.HasRemoteCatalog(kN));
  drives_[kN].remoteCatalogPath = kRemote;
  EXPECT_TRUE(files_.HasRemoteCatalog(kN));
  // A file whose contents are just x is not a valid catalog, and a missing file is not valid
  // either.
  EXPECT_FALSE(files_.IsCatalogFileValid(kCFile));
  EXPECT_FALSE(files_.IsCatalogFileValid(kFolder + "\\missing.XML"));
}

}  // namespace
}  // namespace dv
