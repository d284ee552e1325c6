#pragma once
// The Disk Tree pane: a title bar ("Disk Tree" with the collapse and expand
// buttons) over a virtual tree control that shows the catalog
// tree. Items exist only for the children of nodes that were expanded;
// texts, pictures and child buttons are asked of the model when drawn, and
// model changes reach the items that exist through the tree's observer.

#include <windows.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "catalog/catalog_tree.h"
#include "catalog/disk_tree_model.h"
#include "catalog/drive_table.h"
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

class DiskTreeView final : private CatalogTreeObserver, private Window {
 public:
  // images: the Disk Tree pictures, owned by the caller and kept alive as long as
  // the view. The view observes tree from now until it is destroyed.
  DiskTreeView(HWND parent, CatalogTree& tree, const DriveTable& drives, HIMAGELIST images,
               DiskTreeHooks& hooks);
  ~DiskTreeView() override;

  // The pane; null once it is gone.
  HWND Window() const { return Handle(); }
  HWND TreeControl() const { return treeControl_; }
  void Move(int x, int y, int width, int height);

  // Rebuilds the items from the model with the root expanded (after a load,
  // a scan or a removal).
  void Reset();
  // Opens "My PC" (after a scan); the items below stay as they are.
  void ExpandRoot();
  // Selects the node of a catalogued path and centres it vertically;
  // false (and nothing changes) when the path is not catalogued.
  bool LocatePath(std::string_view path);
  void CollapseToDrives();
  void ExpandAll();
  void Repaint();
  // ColorScheme option value (1..4): the selected folder's picture.
  void SetColorScheme(int colorScheme);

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

  // Applies the menu's enable rule for the selected node and gives the menu
  // (the right click shows it; tests read its state).
  HMENU PrepareContextMenu();
  // Runs a menu or button command on the selected node.
  void RunCommand(int command);
  // Shows the menu: TrackPopupMenu, or a replacement that returns the chosen
  // command (tests).
  using MenuTracker = std::function<int(HMENU menu, POINT screen)>;
  void SetMenuTracker(MenuTracker tracker) { menuTracker_ = std::move(tracker); }

  // Tree items that exist (for checks and benchmarks).
  size_t ItemCount() const { return items_.size(); }
  HTREEITEM ItemOf(NodeId node) const;

 private:
  struct Entry {
    HTREEITEM item;
    bool childrenLoaded;
  };

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnNotify(NMHDR* header);
  void OnDispInfo(NMTVDISPINFOW* info);
  bool OnKeyDown(WORD key);
  void OnRightClick();
  void ShowContextMenu(POINT screen);
  void OpenSelectedNode();
  void Layout();
  void Paint();
  void DrawButton(const DRAWITEMSTRUCT& item) const;
  void CreateControls();
  int Scale(int designed) const;

  // Item building.
  HTREEITEM InsertItem(NodeId node, HTREEITEM parent, HTREEITEM after);
  void EnsureChildren(NodeId node);
  void UnloadChildren(NodeId node);
  void ExpandNode(NodeId node);
  void ClearItems();
  void InsertRootItem();
  Entry* Find(NodeId node);
  void InvalidateItem(HTREEITEM item) const;
  void CenterItem(HTREEITEM item) const;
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

  // From the end of the pane's creation to its WM_NCDESTROY.
  bool created_ = false;
  HWND treeControl_ = nullptr;
  HWND collapseButton_ = nullptr;
  HWND expandButton_ = nullptr;
  HWND tooltip_ = nullptr;
  UniqueFont font_;
  UniqueFont titleFont_;
  UniqueBrush treeBackground_;
  UniqueMenu menu_;
  MenuTracker menuTracker_;
  bool menuEnabled_ = true;
  int repaintHolds_ = 0;

  std::unordered_map<NodeId, Entry> items_;
};

}  // namespace dv
