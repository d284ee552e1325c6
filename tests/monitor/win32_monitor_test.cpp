// The change monitor on the real system: a watcher on a temporary folder,
// folders changed one at a time, the catalog followed through the applier.
// Each step waits for its own change (pumping messages) with a generous
// limit; nothing depends on how fast the system reports.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "catalog/catalog_tree.h"
#include "monitor/folder_change_applier.h"
#include "monitor/win32/monitor_thread.h"
#include "monitor/win32/win32_dir_watch.h"
#include "platform/win32/message_window.h"
#include "platform/win32/wide.h"
#include "support/catalog_tree_text.h"
#include "support/catalogued_path.h"
#include "support/recording_dialogs.h"
#include "support/win32_folders.h"
#include "support/win32_pump.h"

namespace dv {
namespace {

// Upper limit in milliseconds for each wait; a step goes on as soon as its condition holds.
constexpr DWORD kWaitMs = 15000;

using test::PumpFor;
using test::RemoveTree;

// Every wait in these tests uses the same limit, so a slow system only lengthens a run and does
// not fail it.
bool PumpUntil(const std::function<bool()>& done) {
  return test::PumpUntil(done, kWaitMs);
}

struct Row {
  std::string action, path1, path2;
};

class RowList final : public FolderMonitorView {
 public:
  void AddFolderMonitorRow(std::string_view a, std::string_view p1, std::string_view p2) override {
    rows.push_back({std::string(a), std::string(p1), std::string(p2)});
  }
  std::vector<Row> rows;
};

// A fresh temporary folder, catalogued down to itself, and a watcher on it.
class Win32MonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counts the feedback records already alive, so TearDown and the leak tests compare against
    // that number instead of zero.
    baseline_ = TdsFeedback::LiveCount();
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    // The process id plus a per-test counter keeps folder names apart, both between tests and
    // between runs at the same time.
    static int counter = 0;
    wroot_ = std::wstring(temp) + L"dvmon-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(++counter);
    while (!wroot_.empty() && wroot_.back() == L'\\') wroot_.pop_back();
    ASSERT_TRUE(CreateDirectoryW(wroot_.c_str(), nullptr));
    root_ = Narrow(wroot_);
    // At least four characters, e.g. C:\x, so the root is a folder below a drive and not the drive
    // itself.
    ASSERT_GE(root_.size(), 4u);
    // Catalogues every level down to the temporary folder, so changes reported beneath it have a
    // parent node to attach to.
    rootNode_ = test::CatalogueDownTo(tree_, root_, "Test");
    ASSERT_EQ(tree_.FindNodeByPath(root_), rootNode_);
  }
  void TearDown() override {
    // The watcher goes first, so its thread has stopped and its queued records are freed before
    // the folder is removed and the leak count is checked.
    watcher_.reset();
    RemoveTree(wroot_);
    EXPECT_EQ(TdsFeedback::LiveCount(), baseline_) << "records leaked";
  }

  void StartWatcher() {
    watcher_ = std::make_unique<Win32DirectoryWatcher>("DVDirMon02", 2);
    watcher_->SetEvents(&applier_);
    std::string error;
    // Subtree watching is needed for the nested move and deletion under c to be reported.
    ASSERT_TRUE(watcher_->SetDirectoryToWatch(root_ + "\\", error));
    ASSERT_TRUE(watcher_->SetWatchSubDirectories(true, error));
    ASSERT_TRUE(watcher_->Start(error)) << error;
  }
  std::wstring W(const std::wstring& relative) const { return wroot_ + L"\\" + relative; }
  bool Has(const std::string& relative) const {
    return tree_.FindNodeByPath(root_ + "\\" + relative) != kNoNode;
  }
  std::string Children() const { return test::TreeText(tree_, rootNode_); }
  // Text for failure messages: the catalog children and every row the applier raised.
  std::string Dump() const {
    std::string text = Children() + " | rows:";
    for (const Row& r : view_.rows) text += " " + r.action + " " + r.path1 + " " + r.path2 + ";";
    return text;
  }

  int baseline_ = 0;
  std::wstring wroot_;
  std::string root_;
  CatalogTree tree_;
  NodeId rootNode_ = kNoNode;
  RowList view_;
  test::RecordingEventLog log_;
  FolderChangeHooks hooks_;
  FolderChangeApplier applier_{tree_, view_, log_, hooks_};
  std::unique_ptr<Win32DirectoryWatcher> watcher_;
};

TEST_F(Win32MonitorTest, TheCatalogFollowsCreateRenameMoveAndDelete) {
  StartWatcher();
  ASSERT_TRUE(CreateDirectoryW(W(L"a").c_str(), nullptr));
  ASSERT_TRUE(PumpUntil([&] { return Has("a"); })) << "creation " << Dump();

  ASSERT_TRUE(MoveFileW(W(L"a").c_str(), W(L"b").c_str()));
  ASSERT_TRUE(PumpUntil([&] { return Has("b") && !Has("a"); })) << "rename: " << Dump();

  ASSERT_TRUE(CreateDirectoryW(W(L"c").c_str(), nullptr));
  ASSERT_TRUE(PumpUntil([&] { return Has("c"); }));
  // Moving b into c changes its parent, so the catalog must move the node under c and must not
  // keep b at the top.
  ASSERT_TRUE(MoveFileW(W(L"b").c_str(), W(L"c\\b").c_str()));
  ASSERT_TRUE(PumpUntil([&] { return Has("c\\b") && !Has("b"); })) << "move: " << Dump();

  ASSERT_TRUE(RemoveDirectoryW(W(L"c\\b").c_str()));
  ASSERT_TRUE(PumpUntil([&] { return !Has("c\\b"); })) << "deletion: " << Dump();
  EXPECT_EQ(Children(), "c");
  // No error reached the event log at any step.
  EXPECT_TRUE(log_.events.empty());
}

TEST_F(Win32MonitorTest, FilesRaiseNothing) {
  StartWatcher();
  // CREATE_NEW fails if the file already exists, so a leftover file cannot hide what this test
  // checks.
  const HANDLE file = CreateFileW(W(L"notes.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  ASSERT_TRUE(MoveFileW(W(L"notes.txt").c_str(), W(L"renamed.txt").c_str()));
  ASSERT_TRUE(DeleteFileW(W(L"renamed.txt").c_str()));
  // Reports arrive in order: once the folder is in, the file's turn is over.
  ASSERT_TRUE(CreateDirectoryW(W(L"marker").c_str(), nullptr));
  ASSERT_TRUE(PumpUntil([&] { return Has("marker"); }));
  // Only the marker folder was catalogued and only one row was raised, so the file's creation,
  // rename and deletion left no trace.
  EXPECT_EQ(Children(), "marker");
  ASSERT_EQ(view_.rows.size(), 1u);
  EXPECT_EQ(view_.rows[0].action, "MkDir");
}

TEST_F(Win32MonitorTest, NamesOutsideTheCodePageNeverTouchOtherFolders) {
  StartWatcher();
  ASSERT_TRUE(CreateDirectoryW(W(L"keep").c_str(), nullptr));
  ASSERT_TRUE(PumpUntil([&] { return Has("keep"); }));
  // Cyrillic and CJK names, also one below keep: cut short they would
  // name keep or the watched folder itself.
  ASSERT_TRUE(CreateDirectoryW(W(L"\u041F\u0440\u0438\u043C\u0435\u0440").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(W(L"keep\\\u5199\u771F").c_str(), nullptr));
  ASSERT_TRUE(RemoveDirectoryW(W(L"keep\\\u5199\u771F").c_str()));
  ASSERT_TRUE(RemoveDirectoryW(W(L"\u041F\u0440\u0438\u043C\u0435\u0440").c_str()));
  // The euro sign and the typographic apostrophe are in the code page.
  ASSERT_TRUE(CreateDirectoryW(W(L"\u20ACuro").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(W(L"Bob\u2019s").c_str(), nullptr));
  // Both names must arrive in the single-byte forms used in the checks below.
  ASSERT_TRUE(PumpUntil([&] { return Has("\x80uro") && Has("Bob\x92s"); })) << Dump();
  EXPECT_EQ(Children(), "keep,\x80uro,Bob\x92s");
  // The watched folder still has its original node, so no removal struck it.
  EXPECT_EQ(tree_.FindNodeByPath(root_), rootNode_);
  // Every row is a creation: the unusable names produced no removal rows.
  for (const Row& r : view_.rows) EXPECT_EQ(r.action, "MkDir") << r.path1;
}

TEST_F(Win32MonitorTest, StartAndStopManyTimesWithoutLeaksOrHangs) {
  StartWatcher();
  // Forty stop-and-start cycles. Every tenth round also shows that the restarted watcher still
  // reports, so round0, round10, round20 and round30 make up the final children.
  for (int i = 0; i < 40; ++i) {
    watcher_->Stop();
    // Each stop must have joined its thread before the next start.
    ASSERT_TRUE(watcher_->LastStopJoined()) << "round " << i;
    std::string error;
    ASSERT_TRUE(watcher_->Start(error)) << error;
    if (i % 10 == 0) {
      const std::string name = "round" + std::to_string(i);
      ASSERT_TRUE(CreateDirectoryW(W(Wide(name)).c_str(), nullptr));
      ASSERT_TRUE(PumpUntil([&] { return Has(name); })) << name;
    }
  }
  watcher_->Stop();
  EXPECT_TRUE(watcher_->LastStopJoined());
  EXPECT_EQ(Children(), "round0,round10,round20,round30");
}

TEST_F(Win32MonitorTest, StopReturnsDuringABurstAndNothingIsRaisedAfterwards) {
  StartWatcher();
  std::atomic<bool> done{false};
  // Another thread creates up to 1000 folders, so Stop is called while reports are still arriving.
  std::thread burst([&] {
    for (int i = 0; i < 1000; ++i)
      CreateDirectoryW(W(L"burst" + std::to_wstring(i)).c_str(), nullptr);
    done = true;
  });
  // The result is ignored: Stop follows whether 20 rows arrived or the burst finished.
  PumpUntil([&] { return view_.rows.size() >= 20 || done; });
  const ULONGLONG before = GetTickCount64();
  watcher_->Stop();
  // The elapsed time only feeds the failure message.
  const ULONGLONG took = GetTickCount64() - before;
  EXPECT_TRUE(watcher_->LastStopJoined()) << "stop took " << took << " ms";
  const size_t rowsAtStop = view_.rows.size();
  burst.join();
  // After the burst ends, 300 ms of pumping gives any late posted record the chance to arrive;
  // none may raise a row.
  PumpFor(300);
  EXPECT_EQ(view_.rows.size(), rowsAtStop) << "events after Stop returned";
}

TEST_F(Win32MonitorTest, ARecordForAWindowThatIsGoneIsFreed) {
  std::atomic<int> received{0};
  auto window = std::make_unique<MessageWindow>([&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == kFeedbackMessage) {
      // The temporary FeedbackPtr takes the record and frees it at the end of the statement; the
      // handler only counts.
      FeedbackPtr(reinterpret_cast<TdsFeedback*>(l));
      ++received;
      return 0;
    }
    return DefWindowProcW(h, m, w, l);
  });
  ASSERT_NE(window->hwnd(), nullptr);
  std::string error;
  auto thread = MonitorThread::Start(root_, true, window->hwnd(), 1, error);
  ASSERT_NE(thread, nullptr) << error;
  ASSERT_TRUE(PumpUntil([&] { return received > 0; }));  // "started"
  // Destroying the window leaves the thread posting to a handle that no longer exists.
  window.reset();
  ASSERT_TRUE(CreateDirectoryW(W(L"x").c_str(), nullptr));
  // Its report cannot be posted: the thread frees it and ends.
  const ULONGLONG end = GetTickCount64() + kWaitMs;
  while (!thread->Ended() && GetTickCount64() < end) Sleep(20);
  EXPECT_TRUE(thread->Ended());
  // Stop on a thread that has already ended still succeeds, and the live record count must be back
  // at the baseline.
  EXPECT_TRUE(thread->Stop());
  EXPECT_EQ(TdsFeedback::LiveCount(), baseline_);
}

TEST_F(Win32MonitorTest, AFolderThatCannotBeOpenedIsReportedAndTheThreadEnds) {
  std::vector<std::pair<int32_t, std::string>> records;
  MessageWindow window([&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == kFeedbackMessage) {
      FeedbackPtr r(reinterpret_cast<TdsFeedback*>(l));
      records.emplace_back(r->value, r->text);
      return 0;
    }
    return DefWindowProcW(h, m, w, l);
  });
  std::string error;
  // Session 7 on a directory that does not exist, so opening it must fail inside the thread.
  auto thread = MonitorThread::Start(root_ + "\\missing", true, window.hwnd(), 7, error);
  ASSERT_NE(thread, nullptr) << error;
  // It never started watching: the error is all it says.
  ASSERT_TRUE(PumpUntil([&] { return !records.empty(); }));
  EXPECT_EQ(records[0].first, kFeedbackError);
  // rfind at position 0 checks that the text starts with this prefix, which must match the
  // thread's message exactly.
  EXPECT_EQ(records[0].second.rfind("An error occured in FileMonitorThread.  Message : ", 0), 0u)
      << records[0].second;
  const ULONGLONG end = GetTickCount64() + kWaitMs;
  while (!thread->Ended() && GetTickCount64() < end) Sleep(20);
  EXPECT_TRUE(thread->Ended());
}

// The system calls of the thread's loop, failing when a test says so.
std::atomic<bool> failDequeue{false};
std::atomic<int> readsBeforeFailure{-1};  // -1: reads never fail

// Replaces GetQueuedCompletionStatus. When failing, it returns FALSE with a null overlapped
// pointer, the form in which the wait itself failed rather than a completed read.
BOOL WINAPI FailingDequeue(HANDLE port, LPDWORD bytes, PULONG_PTR key, LPOVERLAPPED* overlapped,
                           DWORD timeoutMs) {
  if (!failDequeue) return GetQueuedCompletionStatus(port, bytes, key, overlapped, timeoutMs);
  *overlapped = nullptr;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

BOOL WINAPI FailingRead(HANDLE directory, LPVOID buffer, DWORD size, BOOL subtree, DWORD filter,
                        LPDWORD returned, LPOVERLAPPED overlapped,
                        LPOVERLAPPED_COMPLETION_ROUTINE routine) {
  // Post-decrement: with a value of 1 the first read passes (1 becomes 0) and the second read, the
  // first re-issue, fails with access denied; -1 never fails.
  if (readsBeforeFailure >= 0 && readsBeforeFailure-- == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return ReadDirectoryChangesW(directory, buffer, size, subtree, filter, returned, overlapped,
                               routine);
}

// A failed wait on the completion port or a failed re-issue of the read
// must be reported and end the thread: looping on would spin or go deaf
// without anyone knowing the catalog no longer follows the disk.
TEST_F(Win32MonitorTest, AFailedWaitOrReissueIsReportedAndEndsTheThread) {
  struct Case {
    const char* name;
    bool failWait;
    int readsBeforeFailure;
    int32_t beforeError;  // the last record before the error
  };
  // The wait case fails the first wait, so only the start record comes before the error. The
  // re-issue case lets the first read complete, which reports one creation, and then fails the
  // second read.
  const Case cases[] = {{"wait", true, -1, kFeedbackStarted},
                        {"re-issue", false, 1, kFeedbackAdded}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int32_t, std::string>> records;
    MessageWindow window([&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == kFeedbackMessage) {
        FeedbackPtr r(reinterpret_cast<TdsFeedback*>(l));
        records.emplace_back(r->value, r->text);
        return 0;
      }
      return DefWindowProcW(h, m, w, l);
    });
    // Set before Start, because the thread calls through these hooks from its own loop.
    failDequeue = c.failWait;
    readsBeforeFailure = c.readsBeforeFailure;
    std::string error;
    auto thread = MonitorThread::Start(root_, true, window.hwnd(), 3, error,
                                       MonitorSystemCalls{&FailingDequeue, &FailingRead});
    ASSERT_NE(thread, nullptr) << error;
    // Only the re-issue case needs a change, so that the first read completes and the read is
    // issued again.
    if (!c.failWait) {
      ASSERT_TRUE(PumpUntil([&] { return !records.empty(); }));  // "started"
      ASSERT_TRUE(CreateDirectoryW(W(std::wstring(L"made ") + Wide(c.name)).c_str(), nullptr));
    }
    ASSERT_TRUE(
        PumpUntil([&] { return !records.empty() && records.back().first == kFeedbackError; }));
    // At least the record before the error, and the error itself.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[records.size() - 2].first, c.beforeError);
    EXPECT_EQ(records.back().second.rfind("An error occured in FileMonitorThread.  Message : ", 0),
              0u)
        << records.back().second;
    const ULONGLONG end = GetTickCount64() + kWaitMs;
    while (!thread->Ended() && GetTickCount64() < end) Sleep(20);
    EXPECT_TRUE(thread->Ended()) << "the loop was left";
    EXPECT_TRUE(thread->Stop());
    // Reset so the next case and the later tests use the real system calls.
    failDequeue = false;
    readsBeforeFailure = -1;
  }
}

TEST_F(Win32MonitorTest, DestroyingAWatcherFreesTheRecordsStillQueued) {
  StartWatcher();
  for (int i = 0; i < 20; ++i) CreateDirectoryW(W(L"q" + std::to_wstring(i)).c_str(), nullptr);
  Sleep(500);  // let reports pile up in the queue, unread
  // Destroying the watcher while reports are still queued must free each of them, bringing the
  // live count back to the baseline.
  watcher_.reset();
  EXPECT_EQ(TdsFeedback::LiveCount(), baseline_);
}

}  // namespace
}  // namespace dv
