/*
 * Finds the help or tips file in the program folder and opens it. The help viewer is tried first
 * and the shell second. A missing file, or one that neither can open, gets a message naming that
 * book.
 */
#include "shell/help_books.h"

#include "platform/file_system.h"

namespace dv {
namespace {

const char* MissingText(HelpBook book) {
  return book == HelpBook::kHelp ? "Sorry, could not find Dirvane Help file !"
                                 : "Sorry, could not find Dirvane Tips and Tricks file !";
}

const char* UnopenedText(HelpBook book) {
  return book == HelpBook::kHelp ? "Sorry, could not open Dirvane Help file !"
                                 : "Sorry, could not open Dirvane Tips and Tricks file !";
}

}  // namespace

std::string HelpBookPath(const std::string& programFolder, HelpBook book) {
  return JoinPath(programFolder, book == HelpBook::kHelp ? kHelpFileName : kTipsFileName);
}

bool OpenHelpBook(const std::string& programFolder, HelpBook book, const HelpServices& services) {
  const std::string file = HelpBookPath(programFolder, book);
  if (!services.fs.FileExists(file)) {
    services.dialogs.ShowPlainMessage(MissingText(book));
    return false;
  }
  // Existence is checked before any opener, so a missing file gets its own message and not the one
  // for an open failure.
  if (services.viewer.OpenContents(file)) return true;
  if (services.launcher.ShellOpen(file, "", false)) return true;
  services.dialogs.ShowPlainMessage(UnopenedText(book));
  return false;
}

}  // namespace dv
