#pragma once
// The add/edit favorite dialog: "Favorite Folder Path", the path field, a
// folder picker button, OK and Cancel. OK hands the text to the accept
// rule; a refused text keeps the dialog open as it was.

#include <windows.h>

#include <functional>
#include <string>

#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

inline constexpr wchar_t kFavoriteDialogClass[] = L"TfrmFavorites";

enum class FavoriteDialogMode { kAdd, kEdit };

// Control ids, for the dialog's tests.
enum FavoriteDialogControl : int {
  kIdFavoritePath = 101,  // txtFolderPath
  kIdFavoriteBrowse,      // btnBrowse
};

using FavoriteAccept = std::function<bool(const std::string& text)>;

class FavoriteDialog final : private Window {
 public:
  // Drawn in scheme, the scheme in force (Blue when null).
  FavoriteDialog(FavoriteDialogMode mode, FavoriteAccept accept,
                 const CurrentScheme* scheme = nullptr)
      : mode_(mode), accept_(std::move(accept)), scheme_(scheme) {}
  ~FavoriteDialog() override { DestroyOwnWindow(); }

  // Creates the dialog centred on owner, hidden, with text in the field (all
  // of it selected); false when it could not be made.
  bool Open(HWND owner, const std::string& text);
  using Window::Handle;
  HWND PathField() const { return path_; }
  std::string Text() const;
  // Still open: 0; IDOK once accepted, IDCANCEL once cancelled.
  int Result() const { return result_; }
  // Replaces the folder picker (tests): the chosen folder, or empty.
  std::function<std::string()> pickFolder;
  // The folder the picker starts in.
  std::string startFolder;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Ok();
  void Browse();

  FavoriteDialogMode mode_;
  FavoriteAccept accept_;
  HWND path_ = nullptr;
  int result_ = 0;
  UniqueFont font_;
  SchemeFollower scheme_;
};

// Runs the dialog modally over owner (disabled meanwhile), in scheme; true
// when OK was accepted.
bool RunFavoriteDialog(HWND owner, FavoriteDialogMode mode, const std::string& text,
                       const std::string& startFolder, const FavoriteAccept& accept,
                       const CurrentScheme* scheme = nullptr);

// Whether RunFavoriteDialog is running (handed-over paths wait for it).
bool FavoriteDialogOpen();

// The system folder picker titled "Select Folder", starting in startFolder;
// the chosen folder's path, or empty.
std::string PickFolder(HWND owner, const std::string& startFolder);

}  // namespace dv
