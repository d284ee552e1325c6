// The drive image list and the quick jump list view, created in-process.

#include "drives/win32/drive_list_view.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "drive_test_machine.h"
#include "drives/win32/drive_image_list.h"
#include "platform/win32/wide.h"

namespace dv::test {
namespace {

// A 32 by 32 icon file of one colour.
std::string WriteIconFile() {
  // GetTempPathW ends the folder with a backslash, so the file name is appended directly; each
  // call writes the same temporary file again.
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::string path = Narrow(folder) + "dv_drive_list_test.ico";
  std::string data;
  // Writes v as two bytes, low byte first; u32 writes its low half and then its high half, so
  // every number in the file is little-endian.
  auto u16 = [&](uint16_t v) { data.append({char(v & 0xFF), char(v >> 8)}); };
  auto u32 = [&](uint32_t v) { u16(uint16_t(v & 0xFFFF)), u16(uint16_t(v >> 16)); };
  // Pixel data is 32 × 32 pixels × 4 bytes = 4096 bytes; the mask holds 32 rows of 4 bytes (one
  // bit per pixel), 128 bytes in all.
  const uint32_t pixels = 32 * 32 * 4, mask = 32 * 4;
  // Icon directory: a zero word, type 1 (icon), and a count of one image.
  u16(0), u16(1), u16(1);
  // The single directory entry is 32 by 32, 1 plane, 32 bits per pixel, with size 40 + 4096 + 128;
  // the image starts at offset 22, the 6-byte directory plus this 16-byte entry.
  data.append({32, 32, 0, 0}), u16(1), u16(32), u32(40 + pixels + mask), u32(22);
  // Bitmap header of 40 bytes; the height is given as 64 because an icon bitmap counts the colour
  // image and the mask together.
  u32(40), u32(32), u32(64), u16(1), u16(32), u32(0), u32(pixels + mask);
  u32(0), u32(0), u32(0), u32(0);
  // The same four bytes for each of the 1024 pixels, so the whole icon is a single colour.
  for (int i = 0; i < 32 * 32; ++i) data.append({char(0xE0), char(0x60), char(0x20), char(0xFF)});
  // Mask rows follow the colour rows, all left zero.
  data.append(mask, '\0');
  // Binary mode keeps every byte as written; text mode on Windows would turn each 0x0A byte into
  // two bytes.
  std::ofstream(path, std::ios::binary) << data;
  return path;
}

// Each test gets a fresh list view and a machine whose inventory has already been taken, so
// m.drives is filled before any test fills the list.
class DriveListViewTest : public ::testing::Test {
 protected:
  DriveListViewTest() {
    // List view classes must be registered before a WC_LISTVIEWW window can be created.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&init);
    // LVS_SINGLESEL allows at most one selected item, which the selection checks in the refill
    // test rely on.
    window_ = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_OVERLAPPEDWINDOW | LVS_ICON | LVS_SINGLESEL,
                              0, 0, 600, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Built as a fixed drive to reuse its label, serial and file system, then retyped as a CD-ROM
    // drive.
    FakeDrive cd = Fixed("DISC1", 9, "CDFS");
    cd.type = kPlatformDriveCdrom;
    // Four letters, which the list shows in letter order: item 0 is A, 1 is C, 2 is D, 3 is N.
    m.probe.drives = {{'A', EmptyDrive(kPlatformDriveRemovable)},
                      {'C', Fixed("System", 1)},
                      {'D', cd},
                      {'N', Network("\\\\fileserver\\projects")}};
    m.inventory.TakeInventory();
  }
  ~DriveListViewTest() override { DestroyWindow(window_); }

  // wParam carries the item index; the zeroed buffer makes a failed read come back as an empty
  // string.
  std::wstring Text(int i) const {
    wchar_t buffer[256] = {};
    LVITEMW item = {};
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendMessageW(window_, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  // Asks only for the image index and for the overlay and selection bits of the state.
  LVITEMW Item(int i) const {
    LVITEMW item = {};
    item.mask = LVIF_IMAGE | LVIF_STATE;
    item.iItem = i;
    item.stateMask = LVIS_OVERLAYMASK | LVIS_SELECTED;
    SendMessageW(window_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item;
  }

  HWND window_ = nullptr;
  DriveMachine m;
  // Constructed anew for each test, so every test starts with only the standard pictures.
  Win32DriveImages images;
};

// A new image list holds just the standard drive pictures, at 32 by 32.
TEST_F(DriveListViewTest, ImageListHoldsTheStandardPictures) {
  ASSERT_NE(images.Handle(), nullptr);
  EXPECT_EQ(images.StandardCount(), kStandardDriveImageCount);
  EXPECT_EQ(images.Count(), kStandardDriveImageCount);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images.Handle(), &cx, &cy);
  EXPECT_EQ(cx, 32);
  EXPECT_EQ(cy, 32);
}

TEST_F(DriveListViewTest, DiscIconsAreAppendedAfterThem) {
  const std::string icon = WriteIconFile();
  // The first icon appended gets the index just past the standard pictures.
  EXPECT_EQ(images.AppendIcon({icon, 0}), kStandardDriveImageCount);
  EXPECT_EQ(images.AppendIcon({icon, 3}), -1);  // the file holds one icon
  // A failed append returns -1 and adds nothing, so only one of the three calls grows the list.
  EXPECT_EQ(images.AppendIcon({icon + ".missing", 0}), -1);
  EXPECT_EQ(images.Count(), kStandardDriveImageCount + 1);
  EXPECT_EQ(images.StandardCount(), kStandardDriveImageCount);
  DeleteFileA(icon.c_str());
}

TEST_F(DriveListViewTest, ListShowsEveryDriveAndKeepsTheSelection) {
  FillDriveList(window_, m.drives, m.catalogs, images, m.hooks);
  ASSERT_EQ(ListView_GetItemCount(window_), 4);
  // Item text is a space, the drive root, a carriage return, a space and the display name; a
  // network drive shows its remote name in place of a display name.
  EXPECT_EQ(Text(0), L" A:\\\r Floppy Drive");
  EXPECT_EQ(Text(3), L" N:\\\r \\\\fileserver\\projects");
  EXPECT_EQ(Item(0).iImage, kDriveImageFloppy);
  EXPECT_EQ(Item(1).iImage, kDriveImageFixed);
  EXPECT_EQ(Item(2).iImage, kDriveImageCdrom);
  EXPECT_EQ(Item(3).iImage, kDriveImageNetworkUntested);
  // These counts also cover the TakeInventory run in the constructor; busy at zero means every
  // BeginBusy had a matching EndBusy.
  EXPECT_EQ(m.hooks.reloads, 1);
  EXPECT_EQ(m.hooks.busy, 0);
  // Positions are zero-based list items; a position past the last item gives an empty target.
  EXPECT_EQ(QuickJumpTarget(window_, 1), "C:\\");
  EXPECT_EQ(QuickJumpTarget(window_, 4), "");

  // Selecting D and then refilling after its catalog loads shows that the selection stays at the
  // same position and that the picture changes to the CD catalog one.
  ListView_SetItemState(window_, 2, LVIS_SELECTED, LVIS_SELECTED);
  m.drives.SetCatalogStatus('D' - 'A', CatalogStatus::kLoaded);
  FillDriveList(window_, m.drives, m.catalogs, images, m.hooks);
  EXPECT_EQ(Item(2).state & LVIS_SELECTED, UINT(LVIS_SELECTED));
  EXPECT_EQ(Item(2).iImage, kDriveImageCdromCatalog);

  // The selected position is gone after the refill: nothing is selected.
  ListView_SetItemState(window_, 3, LVIS_SELECTED, LVIS_SELECTED);
  // Removing the drive from the probe alone changes nothing; the inventory must be taken again
  // before the list drops N.
  m.probe.drives.erase('N');
  m.inventory.TakeInventory();
  FillDriveList(window_, m.drives, m.catalogs, images, m.hooks);
  ASSERT_EQ(ListView_GetItemCount(window_), 3);
  EXPECT_EQ(ListView_GetNextItem(window_, -1, LVNI_SELECTED), -1);
}

TEST_F(DriveListViewTest, DiscWithItsOwnIconShowsTheCatalogOverlay) {
  const std::string icon = WriteIconFile();
  DriveSlot& d = m.Slot('D');
  // The slot is given an icon of its own directly, without a refresh.
  d.iconImageIndex = images.AppendIcon({icon, 0});
  m.drives.SetCatalogStatus('D' - 'A', CatalogStatus::kLoaded);
  FillDriveList(window_, m.drives, m.catalogs, images, m.hooks);
  // A drive with its own icon keeps that icon and shows its loaded catalog through an overlay,
  // while the fixed drive C gets no overlay.
  EXPECT_EQ(Item(2).iImage, kStandardDriveImageCount);
  EXPECT_EQ(Item(2).state & LVIS_OVERLAYMASK, INDEXTOOVERLAYMASK(kCatalogOverlay));
  EXPECT_EQ(Item(1).state & LVIS_OVERLAYMASK, 0u);
  DeleteFileA(icon.c_str());
}

}  // namespace
}  // namespace dv::test
