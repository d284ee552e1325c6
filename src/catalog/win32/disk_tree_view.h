#pragma once
// The Disk Tree pane: a title bar ("Disk Tree" with the collapse and expand
// buttons) over a virtual tree that shows the catalog tree. The tree is
// drawn over an owner-data list view: the shown nodes are one flat list of
// ids (DiskTreeRows), the list knows only their count, and the pane draws
// the rows in its window (lines, buttons, pictures, texts) as a tree
// control would. Opening every folder of a million costs a walk over the
// catalog, never a million items.

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <functional>
#include <string>

#include "catalog/catalog_tree.h"
#include "catalog/disk_tree_model.h"
#include "catalog/disk_tree_rows.h"
#include "catalog/drive_table.h"
#include "looks/color_scheme.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

// What the user asked of the Disk Tree; paths are the node's selected folder
// path (never empty: the root and the placeholder ask nothing).
class DiskTreeHooks {
 public:
  virtual ~DiskTreeHooks() = default;
  // Enter or a double click on a drive or folder.
  virtual void OpenSelected(const std::string& path, const std::string& nodeText) = 0;
  virtual void ExploreFolder(const std::string& path, const std::string& nodeText) = 0;
  virtual void SearchFiles(const std::string& path) = 0;
  virtual void AddToFavorites(const std::string& path) = 0;
  virtual void OpenCommandPrompt(const std::string& path) = 0;
  virtual void CopyPath(const std::string& path) = 0;
  virtual void RefreshFolder(const std::string& path) = 0;
};

// Command ids of popupMenuDiskTree and of the title bar buttons (WM_COMMAND
// to the pane).
enum DiskTreeCommand : int {
  kCmdDiskTreeExplore = 41001,
  kCmdDiskTreeSearchFiles,
  kCmdDiskTreeAddToFavorites,
  kCmdDiskTreeCommandPrompt,
  kCmdDiskTreeCopyPath,
  kCmdDiskTreeRefresh,
  kCmdDiskTreeCollapse,
  kCmdDiskTreeExpand,
};

// The colours the tree is drawn in, kept together for the colour schemes.
struct DiskTreeColours {
  COLORREF background = RGB(166, 202, 240);
  COLORREF text = RGB(0, 0, 128);
  COLORREF lines = RGB(166, 166, 166);
  COLORREF buttonFrame = RGB(174, 174, 174);
  COLORREF buttonFill = RGB(255, 255, 255);
  COLORREF buttonSign = RGB(0, 0, 0);
  // The selected label while the tree has not the focus; with the focus it
  // takes the system's highlight colours.
  COLORREF inactiveSelection = RGB(245, 245, 245);
};

class DiskTreeView final : private CatalogTreeObserver, private Window {
 public:
  // images: the Disk Tree pictures, owned by the caller and kept alive as long as
  // the view. The view observes tree from now until it is destroyed.
  DiskTreeView(HWND parent, CatalogTree& tree, const DriveTable& drives, HIMAGELIST images,
               DiskTreeHooks& hooks);
  ~DiskTreeView() override;

  // The pane; null once it is gone.
  HWND Window() const { return Handle(); }
  // The list view the tree is drawn over.
  HWND TreeControl() const { return list_; }
  void Move(int x, int y, int width, int height);

  // Shows the model again with only the root open (after a load, a scan or
  // a removal).
  void Reset();
  // Opens "My PC" (after a scan); the nodes below stay as they are.
  void ExpandRoot();
  // Selects the node of a catalogued path and centres it vertically;
  // false (and nothing changes) when the path is not catalogued.
  bool LocatePath(std::string_view path);
  void CollapseToDrives();
  void ExpandAll();
  void Repaint();
  // ColorScheme option value (1..4): the selected folder's picture.
  void SetColorScheme(int colorScheme);
  void SetColours(const DiskTreeColours& colours);
  // All three from a colour scheme: the window background and the label
  // colour for the rows, the scheme's open folder, and its bar picture with
  // a light label for the title bar.
  void FollowScheme(const ColorScheme& scheme);

  // Holds off the tree's repainting for a scope (a catalog load); holds
  // nest, and the tree repaints when the last one ends.
  class RepaintHold {
   public:
    explicit RepaintHold(DiskTreeView& view) : view_(view) { view_.HoldRepaint(); }
    ~RepaintHold() { view_.ReleaseRepaint(); }
    RepaintHold(const RepaintHold&) = delete;
    RepaintHold& operator=(const RepaintHold&) = delete;

   private:
    DiskTreeView& view_;
  };

  NodeId SelectedNode() const;
  // "X:\" for a drive, the folder's path, or empty for the root, the
  // placeholder and no selection.
  std::string SelectedFolderPath() const;
  std::string SelectedNodeText() const;
  // Selects a node on show (kNoNode: none) and scrolls it into view.
  void SelectNode(NodeId node);
  // Opens or closes a node as its button does.
  void SetOpen(NodeId node, bool open);
  bool IsOpen(NodeId node) const { return rows_.IsOpen(node); }

  // Applies the menu's enable rule for the selected node and gives the menu
  // (the right click shows it; tests read its state).
  HMENU PrepareContextMenu();
  // Runs a menu or button command on the selected node.
  void RunCommand(int command);
  // Shows the menu: TrackPopupMenu, or a replacement that returns the chosen
  // command (tests).
  using MenuTracker = std::function<int(HMENU menu, POINT screen)>;
  void SetMenuTracker(MenuTracker tracker) { menuTracker_ = std::move(tracker); }

  // The rows on show, and where a shown node's picture and label are drawn
  // in the list's client area (empty when it is not on show).
  const DiskTreeRows& Rows() const { return rows_; }
  RECT IconRectOf(NodeId node) const;
  RECT LabelRectOf(NodeId node) const;
  int RowHeight() const { return rowHeight_; }

 private:
  // Where the parts of a row are drawn, from the row's left edge.
  struct RowLayout {
    int buttonCentre;
    int iconLeft;
    int labelLeft;
  };

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  static LRESULT CALLBACK ListProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  bool OnListMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnNotify(NMHDR* header);
  void OnDispInfo(NMLVDISPINFOW* info) const;
  void OnCharacter(wchar_t character);
  size_t RowForKey(WORD key) const;
  bool OnKeyDown(WORD key);
  void OnMouseDown(LPARAM position, bool doubleClick, bool right);
  void ShowContextMenu(POINT screen);
  void OpenSelectedNode();
  void Layout();
  void Paint();
  void PaintTitleBar(HDC dc, const RECT& bar) const;
  void DrawButton(const DRAWITEMSTRUCT& item) const;
  void DrawRow(const DRAWITEMSTRUCT& item);
  void CreateControls();
  int Scale(int designed) const;

  // Rows and the list.
  RowLayout LayoutOf(int depth) const;
  int LabelWidth(HDC dc, NodeId node) const;
  RECT RowRect(size_t row) const;
  size_t RowAt(POINT client) const;
  void ShowRows();
  void SyncSelection();
  void CenterRow(size_t row);
  void InvalidateNode(NodeId node) const;
  void FitColumn();
  void HoldRepaint();
  void ReleaseRepaint();

  // CatalogTreeObserver
  void TreeReset() override;
  void SubtreeAdded(NodeId node) override;
  void SubtreeRemoving(NodeId node) override;
  void SubtreeMoved(NodeId node) override;
  void NodeRenamed(NodeId node) override;
  void ChildrenReordered() override;

  CatalogTree& tree_;
  const DriveTable& drives_;
  HIMAGELIST images_;
  DiskTreeHooks& hooks_;
  int colorScheme_ = 1;
  DiskTreeColours colours_;
  // The title bar's scheme; the system's button face without one.
  const ColorScheme* barScheme_ = nullptr;
  DiskTreeRows rows_;
  NodeId selected_ = kNoNode;
  bool syncing_ = false;  // the view itself moves the list's selection

  // From the end of the pane's creation to its WM_NCDESTROY.
  bool created_ = false;
  HWND list_ = nullptr;
  HWND collapseButton_ = nullptr;
  HWND expandButton_ = nullptr;
  HWND tooltip_ = nullptr;
  UniqueFont font_;
  UniqueFont titleFont_;
  UniqueMenu menu_;
  MenuTracker menuTracker_;
  bool menuEnabled_ = true;
  int repaintHolds_ = 0;
  int rowHeight_ = 16;
  int indent_ = 19;
  int iconSize_ = 16;
  int widestRow_ = 0;  // the widest row drawn so far
  std::string typed_;  // the letters typed to find a row
  DWORD lastTyped_ = 0;
};

}  // namespace dv
