// The question dialog and the message boxes, created in this process: a
// thread timer looks at the open window, then presses one of its buttons.
#include "shell/win32/question_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/wide.h"
#include "shell/win32/question_pictures.h"
#include "shell/win32/win32_user_dialogs.h"
#include "support/win32_window_reading.h"

namespace dv {
namespace {

using test::PlaceOf;
using test::TextOf;

// Runs inspect once the first modal window is up (from inside its loop).
std::function<void()> pendingInspection;

// The timer is killed first, and the inspection is moved out and cleared before it runs, so it
// runs once even if another tick is already queued.
void CALLBACK InspectTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (pendingInspection) {
    auto inspect = std::move(pendingInspection);
    pendingInspection = nullptr;
    inspect();
  }
}

void WhenShown(std::function<void()> inspect) {
  pendingInspection = std::move(inspect);
  // With a null window, SetTimer ignores id 0 and makes a thread timer with a new id, which
  // InspectTimer receives and kills. The modal loop dispatches the tick, so the check runs while
  // the window is open.
  SetTimer(nullptr, 0, 100, InspectTimer);
}

// A snapshot taken while the dialog is open, because the window is destroyed before Ask returns.
struct Seen {
  std::wstring caption, text, first, second;
  RECT client{}, picture{}, label{}, line{}, bar{}, firstPlace{}, secondPlace{};
  bool secondVisible = false;
  LONG_PTR style = 0, exStyle = 0;
};

Seen Look(HWND dialog) {
  Seen s;
  s.caption = TextOf(dialog);
  GetClientRect(dialog, &s.client);
  s.style = GetWindowLongPtrW(dialog, GWL_STYLE);
  s.exStyle = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
  s.picture = PlaceOf(GetDlgItem(dialog, kIdPicture));
  HWND label = GetDlgItem(dialog, kIdText);
  s.text = TextOf(label);
  s.label = PlaceOf(label);
  s.line = PlaceOf(GetDlgItem(dialog, kIdLine));
  HWND bar = GetDlgItem(dialog, kIdBar);
  s.bar = PlaceOf(bar);
  // The buttons are children of the bar, not of the dialog, so they are found through the bar
  // window.
  HWND first = GetDlgItem(bar, kIdFirstButton);
  HWND second = GetDlgItem(bar, kIdSecondButton);
  s.first = TextOf(first);
  s.second = TextOf(second);
  s.firstPlace = PlaceOf(first);
  s.secondPlace = PlaceOf(second);
  s.secondVisible = IsWindowVisible(second) != FALSE;
  return s;
}

// Compares width and height rather than right and bottom, so each case states a rectangle as left,
// top, width, height.
void ExpectRect(const RECT& r, int left, int top, int width, int height) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right - r.left, width);
  EXPECT_EQ(r.bottom - r.top, height);
}

// Looks at the dialog, then clicks the button with id (or closes it).
Seen AskAndPress(Win32UserDialogs& dialogs, const std::string& text, const std::string& first,
                 const std::string& second, int kind, int press, bool& answer) {
  Seen seen;
  WhenShown([&] {
    HWND dialog = FindWindowW(kQuestionDialogClass, nullptr);
    ASSERT_NE(dialog, nullptr);
    seen = Look(dialog);
    // press 0 sends WM_CLOSE, so the dialog ends without either button being clicked.
    if (press == 0) {
      PostMessageW(dialog, WM_CLOSE, 0, 0);
    } else {
      PostMessageW(GetDlgItem(GetDlgItem(dialog, kIdBar), press), BM_CLICK, 0, 0);
    }
  });
  // Ask blocks in the dialog's modal loop; the inspection runs inside that loop, and its posted
  // click or close ends it.
  answer = dialogs.Ask(text, first, second, kind);
  EXPECT_FALSE(QuestionDialogOpen());
  EXPECT_EQ(FindWindowW(kQuestionDialogClass, nullptr), nullptr);  // destroyed on closing
  return seen;
}

// The second button answers false. The client is 308 by 133, with no system menu or sizing border.
// The buttons sit at x 88 and 165: 88 + 75 = 163, leaving a 2-pixel gap.
TEST(QuestionDialogTest, TwoButtonsAtTheirPlacesAndTheSecondAnswersFalse) {
  Win32UserDialogs dialogs;
  bool answer = true;
  const Seen s =
      AskAndPress(dialogs, " Exit and Close Dirvane ? ", "Yes", "No", 0, kIdSecondButton, answer);
  EXPECT_FALSE(answer);
  EXPECT_EQ(s.caption, L"Dirvane");
  EXPECT_EQ(s.text, L" Exit and Close Dirvane ? ");
  EXPECT_EQ(s.client.right, 308);
  EXPECT_EQ(s.client.bottom, 133);
  EXPECT_FALSE(s.style & WS_SYSMENU);
  EXPECT_FALSE(s.style & WS_THICKFRAME);
  EXPECT_TRUE(s.style & WS_CAPTION);
  EXPECT_TRUE(s.exStyle & WS_EX_TOPMOST);
  ExpectRect(s.picture, 8, 17, 40, 45);
  ExpectRect(s.label, 49, 24, 249, 57);
  EXPECT_EQ(s.line.top, 96);
  EXPECT_EQ(s.line.right - s.line.left, 300);
  ExpectRect(s.bar, 0, 103, 308, 30);
  EXPECT_EQ(s.first, L"Yes");
  EXPECT_EQ(s.second, L"No");
  ExpectRect(s.firstPlace, 88, 7, 75, 22);
  ExpectRect(s.secondPlace, 165, 7, 75, 22);
  EXPECT_TRUE(s.secondVisible);
}

// With an empty second text, only the first button shows, centred: 117 + 75 + 116 = 308.
TEST(QuestionDialogTest, OneCentredButtonAnswersTrue) {
  Win32UserDialogs dialogs;
  bool answer = false;
  const Seen s = AskAndPress(dialogs, "Could not create Application Options File:\r[C:\\x]",
                             "Accept", "", 2, kIdFirstButton, answer);
  EXPECT_TRUE(answer);
  EXPECT_EQ(s.first, L"Accept");
  ExpectRect(s.firstPlace, 117, 7, 75, 22);
  EXPECT_FALSE(s.secondVisible);
}

// A 2000-character text leaves the label at 249 by 57 and the client at 308 by 133.
TEST(QuestionDialogTest, ClosedOtherwiseAnswersFalseAndLongTextsDoNotGrowTheWindow) {
  Win32UserDialogs dialogs;
  bool answer = true;
  const std::string longText(2000, 'w');
  const Seen s = AskAndPress(dialogs, longText, "Yes", "No", 3, 0, answer);
  EXPECT_FALSE(answer);
  EXPECT_EQ(s.client.right, 308);
  EXPECT_EQ(s.client.bottom, 133);
  ExpectRect(s.label, 49, 24, 249, 57);
}

TEST(QuestionDialogTest, EachAskGetsAFreshWindow) {
  Win32UserDialogs dialogs;
  bool a = false, b = true;
  AskAndPress(dialogs, "one", "Yes", "No", 1, kIdFirstButton, a);
  // The second Ask has one button, so nothing of the first dialog's two-button state may carry
  // over.
  const Seen s = AskAndPress(dialogs, "two", "Accept", "", 0, kIdFirstButton, b);
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  EXPECT_EQ(s.text, L"two");
  EXPECT_FALSE(s.secondVisible);
}

// The picture cell drawn for a kind, as pixels.
std::vector<COLORREF> Picture(int kind) {
  // The bitmap is filled white first, so only what DrawQuestionPicture paints differs between
  // kinds; the pixels are then read back row by row.
  const WindowDc screen;
  const UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
  const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), kPictureWidth, kPictureHeight));
  const SelectedObject selected(dc.get(), bitmap.get());
  RECT area{0, 0, kPictureWidth, kPictureHeight};
  FillRect(dc.get(), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawQuestionPicture(dc.get(), area, kind);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
  }
  return pixels;
}

// Steps run one by one from a thread timer, each once its window is up.
std::vector<std::function<bool()>> pendingSteps;

// Runs the front step on each tick. A step that returns false stays at the front and retries on
// the next tick. The timer dies once the list is empty.
void CALLBACK StepTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (pendingSteps.empty()) {
    KillTimer(nullptr, id);
    return;
  }
  // A step may ask a question itself: it leaves the list before it runs.
  auto step = pendingSteps.front();
  if (step()) pendingSteps.erase(pendingSteps.begin());
}

// The one question window on screen, or null when none or more are shown.
HWND ShownQuestion() {
  HWND shown = nullptr;
  int count = 0;
  // With a null parent and the previous match, FindWindowExW walks every top-level window of the
  // class in turn.
  for (HWND w = FindWindowW(kQuestionDialogClass, nullptr); w;
       w = FindWindowExW(nullptr, w, kQuestionDialogClass, nullptr)) {
    if (IsWindowVisible(w)) {
      shown = w;
      ++count;
    }
  }
  // Returning null when two are visible makes a step wait rather than press, so the test notices
  // any overlap.
  return count == 1 ? shown : nullptr;
}

// Device events, the network sweep or an exit request can ask while a
// question is open: the later question waits and is shown after it.
TEST(QuestionDialogTest, AQuestionAskedWhileAnotherIsOpenIsShownAfterIt) {
  Win32UserDialogs dialogs;
  std::vector<std::wstring> shownInOrder;
  bool secondAnswer = false;
  bool secondAsked = false;
  // Each press step waits until the one visible question shows its text, records it, and clicks
  // the given button; matching the text keeps it from pressing the wrong question.
  const auto pressWhenShown = [&](const wchar_t* text, int button) {
    return [&, text, button] {
      HWND dialog = ShownQuestion();
      if (!dialog || TextOf(GetDlgItem(dialog, kIdText)) != text) return false;
      shownInOrder.push_back(text);
      PostMessageW(GetDlgItem(GetDlgItem(dialog, kIdBar), button), BM_CLICK, 0, 0);
      return true;
    };
  };
  // The nested Ask returns only once its own question has been shown and answered, so the first
  // step removes itself before calling it. StepTimer keeps firing during that call and runs the
  // two press steps in order.
  pendingSteps = {
      // Inside the first question's loop: another question arrives.
      [&] {
        if (!ShownQuestion()) return false;
        pendingSteps.erase(pendingSteps.begin());
        secondAsked = true;
        secondAnswer = dialogs.Ask("Could not Start monitoring drive E", "Accept", "", 3);
        return false;  // already taken off
      },
      pressWhenShown(L" Exit and Close Dirvane ? ", kIdSecondButton),
      pressWhenShown(L"Could not Start monitoring drive E", kIdFirstButton),
  };
  SetTimer(nullptr, 0, 100, StepTimer);
  // The exit question gets No and the nested one Accept, hence false here and true for the second
  // answer.
  const bool firstAnswer = dialogs.Ask(" Exit and Close Dirvane ? ", "Yes", "No", 0);
  EXPECT_TRUE(secondAsked);
  EXPECT_FALSE(firstAnswer);
  EXPECT_TRUE(secondAnswer);  // not dropped: it was shown and answered
  EXPECT_EQ(shownInOrder, (std::vector<std::wstring>{L" Exit and Close Dirvane ? ",
                                                     L"Could not Start monitoring drive E"}));
  EXPECT_FALSE(QuestionDialogOpen());
  EXPECT_TRUE(pendingSteps.empty());
}

// The pictures for kinds 0 to 3 differ pairwise; kinds outside that range, 7 and -1 here, draw the
// same as kind 1.
TEST(QuestionPicturesTest, FourDistinctPicturesAndTheDesignedOneForOtherKinds) {
  const std::vector<COLORREF> pictures[] = {Picture(0), Picture(1), Picture(2), Picture(3)};
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
  }
  EXPECT_EQ(Picture(7), pictures[1]);
  EXPECT_EQ(Picture(-1), pictures[1]);
}

HWND FindBox(const wchar_t* caption) {
  // #32770 is the system dialog class used by message boxes, so the caption tells the boxes apart.
  return FindWindowW(L"#32770", caption);
}

// The caption follows the message type. With kYes alone, one &Yes button sits on the IDOK control,
// and pressing it still answers kResultYes.
TEST(MessageBoxesTest, TypedMessageCaptionsAndTheYesAloneButton) {
  Win32UserDialogs dialogs;
  std::wstring button;
  WhenShown([&] {
    HWND box = FindBox(L"Warning");
    ASSERT_NE(box, nullptr);
    button = TextOf(GetDlgItem(box, IDOK));
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(dialogs.ShowTypedMessage("Sure?", MessageType::kWarning, MessageButtons::kYes),
            kResultYes);
  EXPECT_EQ(button, L"&Yes");

  WhenShown([&] {
    HWND box = FindBox(L"Confirm");
    ASSERT_NE(box, nullptr);
    PostMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(dialogs.ShowTypedMessage("Sure?", MessageType::kConfirmation, MessageButtons::kYesNo),
            kResultNo);

  WhenShown([&] {
    HWND box = FindBox(L"Error");
    ASSERT_NE(box, nullptr);
    PostMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(dialogs.ShowTypedMessage("x", MessageType::kError, MessageButtons::kOkCancel),
            kResultCancel);
  EXPECT_STREQ(TypedMessageCaption(MessageType::kInformation), "Information");
}

TEST(MessageBoxesTest, PlainMessageCarriesTheApplicationTitle) {
  Win32UserDialogs dialogs;
  std::wstring text;
  WhenShown([&] {
    HWND box = FindBox(L"Dirvane 1.3");
    ASSERT_NE(box, nullptr);
    text = TextOf(GetDlgItem(box, 0xFFFF));  // the box's static text
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  });
  dialogs.ShowPlainMessage("Internal Error - XMLDoc Nil");
  EXPECT_EQ(text, L"Internal Error - XMLDoc Nil");
}

// A topmost tool window is created first. While the system message shows, that window must have
// lost WS_EX_TOPMOST, and it must have it back once the box closes.
TEST(MessageBoxesTest, SystemMessageLowersTopMostWindowsWhileItShows) {
  Win32UserDialogs dialogs;
  HWND topMost =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"on top", WS_POPUP | WS_VISIBLE,
                      0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(topMost, nullptr);
  bool loweredWhileShown = false;
  WhenShown([&] {
    HWND box = FindBox(L"DV_EVENTS.TXT Error");
    ASSERT_NE(box, nullptr);
    loweredWhileShown = !(GetWindowLongPtrW(topMost, GWL_EXSTYLE) & WS_EX_TOPMOST);
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  });
  dialogs.ShowSystemMessage("ELFA - ...", "DV_EVENTS.TXT Error", kSystemIconWarning);
  EXPECT_TRUE(loweredWhileShown);
  EXPECT_TRUE(GetWindowLongPtrW(topMost, GWL_EXSTYLE) & WS_EX_TOPMOST);
  DestroyWindow(topMost);
}

}  // namespace
}  // namespace dv
