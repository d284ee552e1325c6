#pragma once
// The help and tips files beside the program, and opening them for the user.

#include <string>

#include "platform/file_system.h"
#include "platform/help_viewer.h"
#include "platform/launcher.h"
#include "platform/user_dialogs.h"

namespace dv {

enum class HelpBook { kHelp, kTips };

inline constexpr char kHelpFileName[] = "Dirvane 1 Help.CHM";
inline constexpr char kTipsFileName[] = "Dirvane 1 Tips.CHM";

// The book's file in the program's own folder.
std::string HelpBookPath(const std::string& programFolder, HelpBook book);

struct HelpServices {
  FileSystem& fs;
  HelpViewer& viewer;
  Launcher& launcher;
  UserDialogs& dialogs;
};

// Opens the book at its table of contents. A missing file is reported with
// the book's own message; a viewer that cannot show the file hands it to the
// shell, and when that fails too the user is told rather than left waiting.
// True when something shows the book.
bool OpenHelpBook(const std::string& programFolder, HelpBook book, const HelpServices& services);

}  // namespace dv
