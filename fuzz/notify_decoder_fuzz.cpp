// The change records of a directory watch buffer, decoded and applied to the
// catalog tree through the watcher as the monitor thread delivers them: the
// decoder never reads outside the buffer, and the tree stays whole after
// every change.

#include <span>

#include "fuzz_support.h"
#include "monitor/dir_watch.h"
#include "monitor/feedback.h"
#include "monitor/folder_change_applier.h"
#include "monitor/notify_decoder.h"

namespace dv::fuzz {
namespace {

// The drive index the watcher, the drive table and the tree all share; index 2 is the slot given
// the letter "C" below, so the drive node looked up after each change must be the one built here.
constexpr int kC = 2;

class ScriptedWatcher final : public DirectoryWatcher {
 public:
  ScriptedWatcher() : DirectoryWatcher("DVDirMon02", kC) {}
  // Calling Stop here, rather than leaving it to the base destructor, keeps any virtual call it
  // makes dispatching to this class's overrides.
  ~ScriptedWatcher() override { Stop(); }
  // Hands one change to the watcher as the monitor thread would, tagged with the session the
  // watcher passed to StartThread.
  void Report(int32_t action, std::string path) {
    Dispatch(std::make_unique<TdsFeedback>(std::move(path), action, session_));
  }

 protected:
  bool DirectoryExists(const std::string&) override { return true; }
  // No thread is started. The session is only recorded so that each Report carries the session
  // Start chose.
  bool StartThread(const std::string&, bool, uint32_t session, std::string&) override {
    session_ = session;
    return true;
  }
  void StopThread() override {}

 private:
  uint32_t session_ = 0;
};

class NoView final : public FolderMonitorView {
 public:
  void AddFolderMonitorRow(std::string_view, std::string_view, std::string_view) override {}
};

}  // namespace
}  // namespace dv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv;
  using namespace dv::fuzz;
  if (size == 0) return 0;
  // The low bit of the first byte picks the watched directory, a drive root or a folder one level
  // down, both ending in a backslash: 0x01 gives "C:\Data\", 0x00 gives "C:\". The rest of the
  // input is the notify buffer.
  const std::string directory = data[0] & 1 ? "C:\\Data\\" : "C:\\";
  const std::span<const std::byte> buffer(reinterpret_cast<const std::byte*>(data + 1), size - 1);
  std::vector<DecodedChange> changes;
  const DecodeResult result = DecodeNotifyBuffer(buffer, directory, changes);
  // An empty buffer carries no records and must be reported as changes lost.
  if (buffer.empty()) DV_FUZZ_CHECK(result.status == DecodeStatus::kChangesLost);
  for (const DecodedChange& c : changes) {
    DV_FUZZ_CHECK(c.action >= kFeedbackAdded && c.action <= kFeedbackRenamedNewName);
    // Each decoded path is strictly longer than the watched directory and starts with it, so no
    // change names the directory itself.
    DV_FUZZ_CHECK(c.path.size() > directory.size() && c.path.starts_with(directory));
  }

  CatalogTree tree;
  DriveTable drives;
  drives.InitDriveTable();
  DriveSlot& slot = drives[kC];
  slot.letter = "C";
  slot.label = "System";
  const NodeId drive = tree.GetDriveNode(kC, slot);
  const NodeId dataFolder = tree.AddFolderNode(drive, "Data");
  // C:\Data\A\B and C:\Other give the changes nested folders, a sibling of Data and the watched
  // folder itself to land on.
  tree.AddFolderNode(tree.AddFolderNode(dataFolder, "A"), "B");
  tree.AddFolderNode(drive, "Other");

  NoView view;
  QuietLog log;
  FolderChangeHooks hooks;
  FolderChangeApplier applier(tree, view, log, hooks);
  ScriptedWatcher watcher;
  watcher.SetEvents(&applier);
  std::string error;
  watcher.SetDirectoryToWatch(directory, error);
  DV_FUZZ_CHECK(watcher.Start(error));
  // Each change goes through the watcher to the applier, and the tree is checked after each one;
  // the drive node must survive every change.
  for (const DecodedChange& c : changes) {
    watcher.Report(c.action, c.path);
    CheckTree(tree);
    DV_FUZZ_CHECK(tree.FindDriveNode(kC) == drive);
  }
  CheckTree(tree);
  return 0;
}
