/*
 * Drives DriveEvents through device-change messages, the network sweep and the pending-serial
 * path. It uses a real DriveTable, CatalogTree, catalog files and DriveMonitor, and fakes the file
 * system, watchers, notifier and dialogs. RecordingDriveHooks stands in for the window side: it
 * reports the present-drive mask and which letters answer, plays the inventory in RefreshSlot, and
 * counts every list, filter, search and timer request. The fixture puts C:, F: and N: in the table
 * as known drives, keeps E: and G: only as media waiting to arrive, and stores one catalog file
 * per medium in the fake file system. Tests then feed volume or handle messages and check slot
 * status, tree content, watcher state, handles and dialogs.
 */
#include "monitor/drive_events.h"

#include <gtest/gtest.h>

#include <map>

#include "monitor_fakes.h"
#include "search/drive_filter.h"
#include "support/catalog_tree_text.h"
#include "support/fake_file_system.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

using test::FakeFileSystem;
using test::FakeNotifier;
using test::FakeWatcherFactory;
using test::TreeText;

// Slot indices follow letter order with A at 0, so C is 2, E is 4 and N is 13; Bit(kE) is
// therefore 16.
constexpr int kC = 2, kE = 4, kF = 5, kG = 6, kN = 13;
const std::string kFolder = "C:\\ProgramData\\Halvorn\\Dirvane";
// The name pairs the medium's label with its serial in eight hex digits, so label Stick with
// serial 0x1234 gives [Stick][00001234]; the arrival tests find E:'s catalog under this name.
const std::string kEFile = kFolder + "\\DV_REM[Stick][00001234].XML";
const std::string kGFile = kFolder + "\\DV_REM[Other][00005678].XML";
const std::string kFFile = kFolder + "\\DV_CDR[Movies][00000042].XML";
// A network catalog is named by server and share instead of by label and serial.
const std::string kNFile = kFolder + "\\DV_NET[srv][share].XML";

// Wraps folder items in the root element that the loader accepts; tests pass malformed text
// instead to reach the invalid-catalog path.
std::string CatalogText(const std::string& folders) {
  return "<DirvaneData App=\"x\">" + folders + "</DirvaneData>";
}

// Each override either answers from a public field the test sets or records the call, so a test
// can shape the world before a message and count the window-side work after it.
class RecordingDriveHooks final : public DriveEventHooks {
 public:
  // The filter is a member of this object, but the table outlives it in the fixture, so the
  // destructor must detach it before it is destroyed.
  explicit RecordingDriveHooks(DriveTable& drives) : drives_(drives) {
    drives_.AddObserver(&filter);
  }
  ~RecordingDriveHooks() override { drives_.RemoveObserver(&filter); }
  uint32_t PresentDrives() override { return present; }
  // Records each probed root and answers by its first character; the expectation pins the probe
  // timeout at 2000 ms.
  bool TestPath(const std::string& path, int timeoutMs) override {
    tested.push_back(path);
    EXPECT_EQ(timeoutMs, 2000);
    return answering.count(path[0]) > 0;
  }
  // What the inventory writes: the medium's identity, and no catalog.
  void RefreshSlot(int i) override {
    refreshed.push_back(i);
    // Copies only the identity fields from the scripted medium, so reachability and handles
    // already in the slot stay; status and catalog file are reset, so any catalog the slot shows
    // afterwards was loaded by the code under test.
    DriveSlot& slot = drives_[i];
    if (media.count(i)) {
      const DriveSlot& m = media[i];
      slot.letter = m.letter;
      slot.kind = m.kind;
      slot.label = m.label;
      slot.serial = m.serial;
    }
    drives_.SetCatalogStatus(i, CatalogStatus::kNone);
    slot.catalogFile.clear();
  }
  void FillDriveList() override { ++fills; }
  void RebuildDriveFilter() override { ++rebuilds; }
  void RerunSearch() override { ++searches; }
  void ScheduleSearchRerun() override { ++searchesScheduled; }
  std::string PendingSerial() override { return pendingSerial; }
  void SetPendingSerial(const std::string& v) override { pendingSerial = v; }
  void ScheduleSerialAssignment() override { ++serialTimers; }
  void StopSerialAssignmentTimer() override { ++serialTimerStops; }
  NetworkSweepState SweepState() override { return sweep; }
  void MarkSweepHandled() override { sweep = NetworkSweepState::kHandled; }
  void StopNetworkStatusTimer() override { ++sweepTimerStops; }
  void Beep() override { ++beeps; }
  void Trace(const std::string& line) override { trace.push_back(line); }
  void DeleteDriveImage(int image) override { deletedImages.push_back(image); }

  // A bitmask of slot indices, built with Bit.
  uint32_t present = 0;
  std::set<char> answering;
  std::map<int, DriveSlot> media;
  std::vector<std::string> tested, trace;
  std::vector<int> refreshed, deletedImages;
  DriveFilter filter;
  int fills = 0, rebuilds = 0, searches = 0, searchesScheduled = 0, serialTimers = 0,
      serialTimerStops = 0, sweepTimerStops = 0, beeps = 0;
  // Eight zeros is the idle value that AssignPendingSerial restores and then ignores.
  std::string pendingSerial = "00000000";
  // The sweep starts as running, so a tick loads nothing until a test sets kFinished.
  NetworkSweepState sweep = NetworkSweepState::kRunning;

 private:
  DriveTable& drives_;
};

class DriveEventsTest : public ::testing::Test {
 protected:
  // The members are declared after drives_, tree_ and the fakes they take references to, so those
  // are built first and destroyed last.
  DriveEventsTest()
      : hooks_(drives_),
        files_({drives_, tree_, fs_, xml_, dialogs_, log_, catalogHooks_, kFolder, "x"}),
        access_(files_, tree_, drives_, kFolder),
        monitor_(drives_, factory_, watchEvents_, notifier_, dialogs_, hooks_),
        events_(drives_, access_, monitor_, dialogs_, hooks_) {
    drives_.InitDriveTable();
    Medium(kC, "C", DriveKind::kFixed, "System", 0xA1);
    Medium(kE, "E", DriveKind::kRemovable, "Stick", 0x1234);
    Medium(kG, "G", DriveKind::kRemovable, "Other", 0x5678);
    Medium(kF, "F", DriveKind::kCdrom, "Movies", 0x42);
    Medium(kN, "N", DriveKind::kNetwork, "\\\\srv\\share", 0);
    // Only C:, N: and F: enter the table now; E: and G: exist only as media, which RefreshSlot
    // copies in when they arrive.
    drives_[kC] = hooks_.media[kC];
    drives_[kN] = hooks_.media[kN];
    drives_[kF] = hooks_.media[kF];
    // The mask is 4 + 32 + 8192 = 8228, so E: and G: count as absent until a test adds their bits.
    hooks_.present = Bit(kC) | Bit(kF) | Bit(kN);
    hooks_.answering = {'C', 'E', 'F', 'G', 'N'};
    factory_.existingDirectories = {"C:\\", "E:\\", "F:\\", "G:\\", "N:\\"};
    fs_.Put(kEFile, CatalogText("<item text=\"Docs\"/>"));
    fs_.Put(kGFile, CatalogText("<item text=\"Backup\"/>"));
    fs_.Put(kFFile, CatalogText("<item text=\"Films\"/>"));
    fs_.Put(kNFile, CatalogText("<item text=\"Shared\"/>"));
  }
  // Every medium starts reachable; a test that wants an unreachable drive changes the slot
  // afterwards.
  void Medium(int i, const char* letter, DriveKind kind, const char* label, uint32_t serial) {
    DriveSlot m;
    m.letter = letter;
    m.kind = kind;
    m.label = label;
    m.serial = serial;
    m.reachability = Reachability::kReachable;
    hooks_.media[i] = m;
  }
  static uint32_t Bit(int i) { return uint32_t{1} << i; }
  // Volume messages name drives by unit mask, while handle messages name them by the root handle
  // the monitor opened.
  DeviceChange Volume(uint32_t event, uint32_t mask) {
    DeviceChange c;
    c.event = event;
    c.deviceType = kDbtDevtypVolume;
    c.unitMask = mask;
    return c;
  }
  DeviceChange Handle(uint32_t event, intptr_t handle) {
    DeviceChange c;
    c.event = event;
    c.deviceType = kDbtDevtypHandle;
    c.handle = handle;
    return c;
  }
  // The stick E: arrives and ends up monitored.
  void InsertStick() {
    hooks_.present |= Bit(kE);
    events_.OnDeviceChange(Volume(kDbtDeviceArrival, Bit(kE)));
    ASSERT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
  }
  std::string Folders(int i) const {
    const NodeId node = tree_.FindDriveNode(i);
    return node == kNoNode ? "<none>" : TreeText(tree_, node);
  }

  DriveTable drives_;
  CatalogTree tree_;
  FakeFileSystem fs_;
  std::unique_ptr<XmlFactory> xmlOwner_ = test::MakePlatformXml();
  XmlFactory& xml_ = *xmlOwner_;
  test::RecordingDialogs dialogs_;
  test::RecordingEventLog log_;
  CatalogHooks catalogHooks_;
  RecordingDriveHooks hooks_;
  CatalogFiles files_;
  CatalogFilesAccess access_;
  FakeWatcherFactory factory_;
  DirWatchEvents watchEvents_;
  FakeNotifier notifier_;
  DriveMonitor monitor_;
  DriveEvents events_;
};

TEST_F(DriveEventsTest, AStickWithACatalogIsLoadedAndMonitoredOnArrival) {
  InsertStick();
  EXPECT_EQ(hooks_.trace.front(), "E DBT_DEVICEARRIVAL");
  EXPECT_EQ(hooks_.tested, std::vector<std::string>{"E:\\"});
  EXPECT_EQ(hooks_.refreshed, std::vector<int>{kE});
  EXPECT_EQ(Folders(kE), "Docs");
  ASSERT_NE(factory_.Find(kE), nullptr);
  EXPECT_TRUE(factory_.Find(kE)->Active());
  // The fills and rebuilds counts below show one list fill and one filter rebuild for this
  // single-letter arrival.
  EXPECT_NE(drives_[kE].rootHandle, kInvalidRootHandle);  // device notification
  EXPECT_EQ(hooks_.searchesScheduled, 1);
  EXPECT_EQ(hooks_.fills, 1);
  EXPECT_EQ(hooks_.rebuilds, 1);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(DriveEventsTest, EveryLetterOfAnArrivalIsHandled) {
  hooks_.present |= Bit(kE) | Bit(kG);
  events_.OnDeviceChange(Volume(kDbtDeviceArrival, Bit(kE) | Bit(kG)));
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
  EXPECT_EQ(drives_[kG].Status(), CatalogStatus::kMonitored);
  EXPECT_EQ(Folders(kG), "Backup");
  EXPECT_EQ(hooks_.fills, 1);  // the list once per message
}

TEST_F(DriveEventsTest, AnInvalidCatalogIsReportedAndEndsTheArrivalHandling) {
  // Cut-off XML, so loading E:'s catalog fails.
  fs_.Put(kEFile, "<DirvaneData><item text=\"Do");
  hooks_.present |= Bit(kE) | Bit(kG);
  hooks_.pendingSerial = "04";  // a medium without serial number waits for its substitute
  events_.OnDeviceChange(Volume(kDbtDeviceArrival, Bit(kE) | Bit(kG)));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].means, "Ask");
  EXPECT_EQ(dialogs_.shown[0].text,
            "Catalog file for drive E: is invalid.\r\rPlease, Scan the drive again");
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kNotInTree);
  EXPECT_EQ(factory_.Find(kE), nullptr);
  // The handling of the message ends at the message: no further letter,
  // no drive list, filter or serial timer for a medium nobody can use yet.
  EXPECT_EQ(drives_[kG].Status(), CatalogStatus::kNone);
  EXPECT_EQ(hooks_.fills, 0);
  EXPECT_EQ(hooks_.rebuilds, 0);
  EXPECT_EQ(hooks_.serialTimers, 0);
  EXPECT_EQ(hooks_.searchesScheduled, 1) << "every arrival searches again a second later";
}

TEST_F(DriveEventsTest, AnEmptyUnitMaskOnlyBeeps) {
  // A mask of zero names no drive.
  events_.OnDeviceChange(Volume(kDbtDeviceArrival, 0));
  EXPECT_EQ(hooks_.beeps, 1);
  EXPECT_EQ(hooks_.fills, 0);
  EXPECT_TRUE(hooks_.refreshed.empty());
}

TEST_F(DriveEventsTest, ArrivalsOfAbsentLettersAndOtherEventsAreIgnored) {
  events_.OnDeviceChange(Volume(kDbtDeviceArrival, Bit(kE)));  // E: not in the present set
  EXPECT_TRUE(hooks_.refreshed.empty());
  EXPECT_EQ(hooks_.searchesScheduled, 1);  // every arrival reruns the search
  // An event code that the handler does not act on.
  DeviceChange other = Volume(0x0007, Bit(kC));
  events_.OnDeviceChange(other);
  // The one fill comes from the arrival above, which loaded nothing; the other event adds none.
  EXPECT_EQ(hooks_.fills, 1);
}

TEST_F(DriveEventsTest, ADriveThatDoesNotAnswerIsNotLoaded) {
  hooks_.present |= Bit(kE);
  hooks_.answering.erase('E');
  // Put in the table beforehand: since the probe fails, RefreshSlot is never called and the slot
  // keeps this identity.
  drives_[kE] = hooks_.media[kE];
  events_.OnDeviceChange(Volume(kDbtDeviceArrival, Bit(kE)));
  EXPECT_EQ(drives_[kE].reachability.Get(), Reachability::kUnreachable);
  EXPECT_TRUE(hooks_.refreshed.empty());
  EXPECT_EQ(Folders(kE), "<none>");
}

TEST_F(DriveEventsTest, SafeRemovalSavesStopsClosesAndEmptiesTheSlot) {
  InsertStick();
  tree_.AddFolderByPath("E:\\Docs\\New");  // applied by the monitor since the load
  const intptr_t handle = drives_[kE].rootHandle;

  // Query-remove saves the catalog, stops the watcher but keeps it, leaves the status at kLoaded
  // and closes the root handle.
  events_.OnDeviceChange(Handle(kDbtDeviceQueryRemove, handle));
  EXPECT_NE(fs_.Get(kEFile).find("New"), std::string::npos) << "saved before it goes";
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kLoaded);
  EXPECT_FALSE(factory_.Find(kE)->Active());
  EXPECT_EQ(drives_[kE].rootHandle, kInvalidRootHandle);
  EXPECT_EQ(notifier_.closes[handle], 1);

  events_.OnDeviceChange(Handle(kDbtDeviceRemovePending, handle));
  EXPECT_EQ(drives_[kE].removePending, true);

  events_.OnDeviceChange(Volume(kDbtDeviceRemoveComplete, Bit(kE)));
  EXPECT_EQ(Folders(kE), "<none>");
  EXPECT_EQ(drives_[kE].letter, "");
  EXPECT_EQ(notifier_.closes[handle], 1);  // exactly once
  EXPECT_TRUE(notifier_.registered.empty());
  EXPECT_EQ(drives_[kE].removePending, false);
  const std::vector<std::string> trace{std::to_string(handle) + ": DBT_DEVICEQUERYREMOVE",
                                       std::to_string(handle) + ": DBT_DEVICEREMOVEPENDING",
                                       "E DBT_DEVICEREMOVECOMPLETE"};
  // Takes the three lines before the last one, which follows remove-complete and is not pinned
  // here; they must be the three messages in order.
  EXPECT_EQ(std::vector<std::string>(hooks_.trace.end() - 4, hooks_.trace.end() - 1), trace);
}

TEST_F(DriveEventsTest, ASurpriseRemovalSavesTheCatalogAndClosesTheHandle) {
  InsertStick();
  tree_.AddFolderByPath("E:\\Fresh");
  const intptr_t handle = drives_[kE].rootHandle;
  // Remove-complete by handle with no query before it; the handle is closed here and no second
  // close follows.
  events_.OnDeviceChange(Handle(kDbtDeviceRemoveComplete, handle));
  EXPECT_TRUE(notifier_.open.empty());
  events_.OnDeviceChange(Volume(kDbtDeviceRemoveComplete, Bit(kE)));
  EXPECT_NE(fs_.Get(kEFile).find("Fresh"), std::string::npos);
  EXPECT_EQ(Folders(kE), "<none>");
  EXPECT_EQ(notifier_.closes[handle], 1);
  EXPECT_TRUE(notifier_.registered.empty());
  EXPECT_EQ(hooks_.pendingSerial, "00000000");
  // The stick comes back and finds its catalog, with the change.
  InsertStick();
  EXPECT_EQ(Folders(kE), "Docs,Fresh");
}

TEST_F(DriveEventsTest, AVetoedRemovalMonitorsAgain) {
  InsertStick();
  const intptr_t handle = drives_[kE].rootHandle;
  events_.OnDeviceChange(Handle(kDbtDeviceQueryRemove, handle));
  events_.OnDeviceChange(Handle(kDbtDeviceQueryRemoveFailed, handle));
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
  EXPECT_TRUE(factory_.Find(kE)->Active());
  EXPECT_EQ(notifier_.open.size(), 1u);  // a new root handle, registered again
  EXPECT_EQ(notifier_.registered.size(), 1u);
  // The veto reopens the root, so the new handle differs from the one closed by the query.
  EXPECT_NE(drives_[kE].rootHandle, handle);
  EXPECT_EQ(drives_[kE].removePending, false);
  EXPECT_EQ(notifier_.closes[handle], 1);
}

TEST_F(DriveEventsTest, NotificationsOfUnknownHandlesChangeNothing) {
  // 4242 matches no slot's root handle or registration.
  events_.OnDeviceChange(Handle(kDbtDeviceQueryRemove, 4242));
  EXPECT_EQ(hooks_.fills, 0);
  EXPECT_TRUE(hooks_.trace.empty());
}

TEST_F(DriveEventsTest, ACdLeavesItsCatalogButKeepsItsSlot) {
  events_.OnDeviceChange(Volume(kDbtDeviceArrival, Bit(kF)));
  EXPECT_EQ(drives_[kF].Status(), CatalogStatus::kLoaded);  // never monitored
  EXPECT_EQ(factory_.Find(kF), nullptr);
  EXPECT_EQ(Folders(kF), "Films");
  drives_[kF].iconImageIndex = 23;  // its autorun icon
  hooks_.refreshed.clear();
  events_.OnDeviceChange(Volume(kDbtDeviceRemoveComplete, Bit(kF)));
  EXPECT_EQ(Folders(kF), "<none>");
  EXPECT_EQ(drives_[kF].Status(), CatalogStatus::kNone);
  EXPECT_EQ(hooks_.deletedImages, std::vector<int>{23});
  EXPECT_EQ(drives_[kF].iconImageIndex, -1);
  // The CD's slot is refreshed rather than emptied: its letter stays F, its status drops to kNone,
  // its icon image is deleted and the index reset to -1.
  EXPECT_EQ(hooks_.refreshed, std::vector<int>{kF});
  EXPECT_EQ(drives_[kF].letter, "F");
  EXPECT_FALSE(hooks_.filter.HasDrive(kF));
}

TEST_F(DriveEventsTest, AMonitoredDriveAnnouncedAgainKeepsItsAppliedChanges) {
  InsertStick();
  tree_.AddFolderByPath("E:\\Later");
  // A second arrival for a drive already monitored must not reload the catalog from disk, which
  // would lose Later.
  events_.OnDeviceChange(Volume(kDbtDeviceArrival, Bit(kE)));
  EXPECT_EQ(Folders(kE), "Docs,Later");
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
}

TEST_F(DriveEventsTest, AnOfflineDriveIsSavedBeforeItLeavesTheTree) {
  // Loads N:'s catalog into the tree and starts its watcher, which the filter then shows.
  events_.DriveOnline(kN);
  ASSERT_EQ(drives_[kN].Status(), CatalogStatus::kMonitored);
  EXPECT_EQ(Folders(kN), "Shared");
  EXPECT_TRUE(hooks_.filter.HasDrive(kN));
  tree_.AddFolderByPath("N:\\Shared\\Q4");

  events_.DriveOffline(kN);
  EXPECT_EQ(drives_[kN].reachability.Get(), Reachability::kUnreachable);
  EXPECT_NE(fs_.Get(kNFile).find("Q4"), std::string::npos);
  EXPECT_EQ(Folders(kN), "<none>");
  EXPECT_EQ(drives_[kN].Status(), CatalogStatus::kLoaded);
  EXPECT_FALSE(factory_.Find(kN)->Active());
  EXPECT_FALSE(hooks_.filter.HasDrive(kN));
  EXPECT_TRUE(dialogs_.shown.empty());

  events_.DriveOffline(kN);  // not monitored any more: only marked
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(DriveEventsTest, ADriveOnlineThatCannotBeMonitoredSaysSo) {
  // Without this root in the fake, the watcher cannot start.
  factory_.existingDirectories.erase("N:\\");
  events_.DriveOnline(kN);
  // The watcher's own error, then the request to restart.
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[0].caption, "Error");
  EXPECT_EQ(dialogs_.shown[1].means, "Ask");
  EXPECT_EQ(dialogs_.shown[1].text,
            "Could not Start monitoring drive N\r\rPlease, restart Dirvane");
  EXPECT_EQ(dialogs_.shown[1].caption, "Accept");
  // The catalog stays in the tree as loaded although monitoring failed.
  EXPECT_EQ(drives_[kN].Status(), CatalogStatus::kLoaded);
}

TEST_F(DriveEventsTest, TheSweepTickWaitsForTheSweepThenAppliesIt) {
  drives_[kN].reachability = Reachability::kReachable;
  events_.NetworkSweepTick();
  // While the sweep still runs, a tick only fills the list; it neither stops the timer nor loads
  // N:.
  EXPECT_EQ(hooks_.fills, 1);
  EXPECT_EQ(hooks_.sweepTimerStops, 0);
  EXPECT_EQ(Folders(kN), "<none>");

  hooks_.sweep = NetworkSweepState::kFinished;
  events_.NetworkSweepTick();
  EXPECT_EQ(hooks_.sweepTimerStops, 1);
  EXPECT_EQ(drives_[kN].Status(), CatalogStatus::kMonitored);
  EXPECT_EQ(Folders(kN), "Shared");
  EXPECT_EQ(hooks_.sweep, NetworkSweepState::kHandled);
  EXPECT_EQ(hooks_.searches, 1);
  // From 1 to 3: the finished tick fills the list twice.
  EXPECT_EQ(hooks_.fills, 3);

  // Later the share stops answering.
  tree_.AddFolderByPath("N:\\Shared\\Late");
  // Unreachable after a finished sweep: N: is saved and taken out of the tree, as DriveOffline
  // does.
  drives_[kN].reachability = Reachability::kUnreachable;
  hooks_.sweep = NetworkSweepState::kFinished;
  events_.NetworkSweepTick();
  EXPECT_NE(fs_.Get(kNFile).find("Late"), std::string::npos);
  EXPECT_EQ(Folders(kN), "<none>");
  EXPECT_EQ(drives_[kN].Status(), CatalogStatus::kLoaded);
}

TEST_F(DriveEventsTest, TheSweepReportsAnInvalidCatalogAndGoesOn) {
  fs_.Put(kNFile, "not xml at all <");
  drives_[kN].reachability = Reachability::kReachable;
  hooks_.sweep = NetworkSweepState::kFinished;
  events_.NetworkSweepTick();
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text,
            "Catalog file for drive N: is invalid.\r\rPlease, Scan the drive again");
  // The sweep is marked handled despite the failed load.
  EXPECT_EQ(hooks_.sweep, NetworkSweepState::kHandled);
}

TEST_F(DriveEventsTest, AMediumWithoutSerialGetsTheSubstituteAfterTheArrival) {
  // Serial 0 marks a medium that needs the substitute.
  hooks_.media[kE].serial = 0;
  hooks_.present |= Bit(kE);
  hooks_.pendingSerial = "04999999";  // what the refresh leaves
  events_.OnDeviceChange(Volume(kDbtDeviceArrival, Bit(kE)));
  EXPECT_EQ(hooks_.serialTimers, 1);
  // Gives the slot kSubstituteSerial, resets the pending value to the idle zeros and stops the
  // serial timer.
  events_.AssignPendingSerial();
  EXPECT_EQ(drives_[kE].serial, kSubstituteSerial);
  EXPECT_EQ(hooks_.pendingSerial, "00000000");
  EXPECT_EQ(hooks_.serialTimerStops, 1);

  drives_[kC].serial = 7;
  // Each of these four pending values must leave C:'s serial 7 untouched, the empty value and the
  // idle zeros included.
  for (const char* pending : {"99999999", "x2999999", "", "00000000"}) {
    hooks_.pendingSerial = pending;
    events_.AssignPendingSerial();
    EXPECT_EQ(drives_[kC].serial, 7u) << pending;
  }
}

}  // namespace
}  // namespace dv
