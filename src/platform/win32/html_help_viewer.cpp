/*
 * Loads the HTML Help library when it is first needed and opens a help file's contents through its
 * HtmlHelpW entry point.
 */
#include "platform/win32/html_help_viewer.h"

#include "platform/win32/wide.h"

namespace dv {
namespace {

// From htmlhelp.h, which not every MinGW ships.
constexpr UINT kDisplayToc = 0x0001;
constexpr UINT kCloseAll = 0x0012;

}  // namespace

HtmlHelpViewer::~HtmlHelpViewer() {
  if (!library_) return;
  if (htmlHelp_) htmlHelp_(nullptr, nullptr, kCloseAll, 0);
  FreeLibrary(library_);
}

bool HtmlHelpViewer::Load() {
  // Only the first call tries to load; later calls report that result without trying again, so a
  // missing library costs one attempt.
  if (loadTried_) return htmlHelp_ != nullptr;
  loadTried_ = true;
  library_ = LoadLibraryW(L"hhctrl.ocx");
  if (!library_) return false;
  htmlHelp_ = reinterpret_cast<HtmlHelpFunction>(
      reinterpret_cast<void*>(GetProcAddress(library_, "HtmlHelpW")));
  return htmlHelp_ != nullptr;
}

bool HtmlHelpViewer::OpenContents(const std::string& file) {
  if (!Load()) return false;
  const HWND viewer = htmlHelp_(owner_, Wide(file).c_str(), kDisplayToc, 0);
  // A null viewer window counts as failure.
  return viewer != nullptr;
}

}  // namespace dv
