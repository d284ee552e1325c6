#include "extension/win32/selected_folder.h"

#include <shellapi.h>

#include "extension/menu_rules.h"
#include "extension/win32/owners.h"

namespace dv::extension {

namespace {

// The program keeps its text in Windows-1252.
constexpr UINT kProgramCodePage = 1252;

// The name in 1252, or false when some character has no exact 1252 form
// (a best-fit stand-in would name another folder).
bool ToProgramText(const std::wstring& wide, std::string& text) {
  if (wide.empty()) return false;
  BOOL lossy = FALSE;
  const int size = WideCharToMultiByte(kProgramCodePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                                       static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
  if (size <= 0 || lossy) return false;
  std::string converted(static_cast<size_t>(size), '\0');
  if (WideCharToMultiByte(kProgramCodePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                          static_cast<int>(wide.size()), converted.data(), size, nullptr,
                          &lossy) != size ||
      lossy) {
    return false;
  }
  text = std::move(converted);
  return true;
}

}  // namespace

HRESULT ReadSelectedFolder(IDataObject* data, std::string& path) {
  path.clear();
  if (data == nullptr) return E_INVALIDARG;
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  OwnedMedium medium;
  const HRESULT got = data->GetData(&format, medium.Receive());
  if (FAILED(got)) return got;
  if (medium.get().tymed != TYMED_HGLOBAL || medium.get().hGlobal == nullptr) return E_FAIL;
  const auto drop = static_cast<HDROP>(medium.get().hGlobal);
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return E_FAIL;
  // Read in full, whatever its length, so a long path is refused, not cut.
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  if (length == 0 || length > 32767) return E_FAIL;
  std::wstring wide(length + 1, L'\0');
  if (DragQueryFileW(drop, 0, wide.data(), length + 1) != length) return E_FAIL;
  wide.resize(length);
  std::string text;
  if (!ToProgramText(wide, text) || !FitsSelectedPath(text)) return E_FAIL;
  path = std::move(text);
  return S_OK;
}

}  // namespace dv::extension
