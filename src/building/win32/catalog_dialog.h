#pragma once
// The drive catalog dialog ("Add/Refresh drive Catalog", "Remove drive
// Catalog"): the drive tree with tick boxes, the drive info panel, the quick
// selection buttons, OK and Exit. Not modal; one at a time. What it lists
// and decides comes from catalog_dialog_model.h; what OK starts is the
// host's. Main thread only.

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "building/catalog_dialog_model.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

inline constexpr wchar_t kCatalogDialogClass[] = L"TfrmDriveCatalogAddDel";

// The dialog's colours, all from its colour scheme.
struct CatalogDialogColours {
  COLORREF window;   // background and the drive tree
  COLORREF label;    // texts, the tree's too
  COLORREF bar;      // the title and button bars
  COLORREF barText;  // their captions: light labels
  COLORREF field;    // the drive info fields
};
CatalogDialogColours CatalogDialogColoursOf(const ColorScheme& scheme);

// What the dialog needs from the program.
struct CatalogDialogHost {
  DriveTable* drives = nullptr;
  DriveCatalogFacts* facts = nullptr;
  UserDialogs* dialogs = nullptr;
  std::string commonDataFolder;
  // The catalog files of the common data folder (remove mode).
  std::function<std::vector<std::string>()> listCatalogFiles;
  // Nodes of the catalog tree, for the status bar of the add mode.
  std::function<size_t()> treeNodeCount;
  // Whether letter + ":\" is a drive root now.
  std::function<bool(const std::string& root)> rootExists;
  // Whether a file can be reached, within a time limit (the "Check" button).
  std::function<bool(const std::string& path)> fileExists;
  // OK: scans the drives (interactive) / removes the catalogs and refreshes
  // the drive list and the drive filter.
  std::function<void(const std::vector<std::string>& letters)> scan;
  std::function<void(const std::vector<CatalogRemoval>& removals)> remove;
  // The main toolbar is locked while the dialog is open.
  std::function<void(bool locked)> lockToolbar;
  // The scheme in force (Blue when null); taken when the dialog is made and
  // each time it becomes active.
  const CurrentScheme* scheme = nullptr;
  // The drive pictures (the drive image list); may be null.
  HIMAGELIST driveImages = nullptr;
};

class CatalogDialog final : private Window {
 public:
  explicit CatalogDialog(CatalogDialogHost host)
      : host_(std::move(host)),
        scheme_(host_.scheme),
        colours_(CatalogDialogColoursOf(scheme_.Scheme())) {}
  ~CatalogDialog() override;

  // Shows the dialog in the mode, filled afresh; an open dialog is filled
  // again in the new mode.
  bool Open(CatalogDialogMode mode);
  // Closes without doing anything (Exit).
  void Close();
  bool IsOpen() const { return Handle() != nullptr; }
  using Window::Handle;

  // For tests and the benchmark.
  CatalogDialogMode Mode() const { return mode_; }
  const std::vector<CatalogDialogRow>& Rows() const { return rows_; }
  HWND Tree() const { return tree_; }
  bool InfoShown() const { return infoShown_; }
  std::string FieldText(int id) const;
  // The row of a tree item; -1 for the root and the groups.
  int RowOfItem(HTREEITEM item) const;
  HTREEITEM ItemOfRow(int row) const;
  void ToggleRow(int row);
  void PressQuick(QuickButton button);
  void Ok();
  void ShowInfoPanel(bool shown);

  // Control identifiers of the drive info fields, for FieldText.
  enum Field : int {
    kFieldLetter = 200,
    kFieldName,
    kFieldType,
    kFieldSerial,
    kFieldCataloged,
    kFieldCatalogType,
    kFieldCatalogPath,
    kFieldStatus,
  };

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool CreateWindowAndControls();
  void Fill();
  void Layout();
  void ShowRowInfo(int row);
  void ClearInfo();
  void SyncTicks();
  void SyncQuickButtons();
  void ApplyColours();
  void OnCommand(int id, int code);
  LRESULT OnNotify(const NMHDR& header);
  LRESULT OnControlColour(HDC dc, HWND control);
  void DrawArrow(const DRAWITEMSTRUCT& item);
  void Closed();

  CatalogDialogHost host_;
  CatalogDialogMode mode_ = CatalogDialogMode::kAdd;
  std::vector<CatalogDialogRow> rows_;
  std::vector<HTREEITEM> rowItems_;
  QuickSelection quick_;
  bool infoShown_ = false;
  bool toolbarLocked_ = false;
  SchemeFollower scheme_;
  CatalogDialogColours colours_;

  HWND comment_ = nullptr;
  HWND tree_ = nullptr;
  HWND infoBar_ = nullptr;
  HWND arrow_ = nullptr;
  HWND quickBar_ = nullptr;
  HWND quickButtons_[4] = {};
  HWND ok_ = nullptr;
  HWND exit_ = nullptr;
  HWND status_ = nullptr;
  HWND check_ = nullptr;
  HWND tips_ = nullptr;
  std::vector<HWND> infoControls_;  // labels and fields of the panel
  UniqueFont font_;
  UniqueFont boldFont_;
  UniqueFont treeFont_;
  UniqueBrush windowBrush_;
  UniqueBrush barBrush_;
  UniqueBrush fieldBrush_;
  UniqueImageList images_;
  UniqueImageList ticks_;
};

}  // namespace dv
