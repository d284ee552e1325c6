#pragma once
// "Catalog Maintenance": a diagnostic listing of the drive table and the
// network drive mappings, taken at "Refresh". Not modal; freed when closed.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "building/catalog_maintenance_lines.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

inline constexpr wchar_t kCatalogMaintenanceClass[] = L"TfrmCatalogMaintenance";

class CatalogMaintenanceWindow final : private Window {
 public:
  // lines gives the listing at each "Refresh"; drawn in scheme, the scheme
  // in force (Blue when null).
  explicit CatalogMaintenanceWindow(std::function<std::vector<std::string>()> lines,
                                    const CurrentScheme* scheme = nullptr)
      : lines_(std::move(lines)), scheme_(scheme) {}
  ~CatalogMaintenanceWindow() override;

  // Centred on owner; an open window comes forward.
  bool Open(HWND owner);
  void Refresh();
  bool IsOpen() const { return Handle() != nullptr; }
  HWND List() const { return list_; }
  using Window::Handle;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::function<std::vector<std::string>()> lines_;
  SchemeFollower scheme_;
  HWND list_ = nullptr;
  UniqueFont font_;
};

// The current network drive mappings, A to Z, as the platform reports them.
std::vector<DriveMapping> CurrentDriveMappings();
// A date (days since 30 December 1899) in the user's short date format.
std::string ShortDateText(double days);

}  // namespace dv
