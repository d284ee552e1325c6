/*
 * Answers requests for the held names as a CF_HDROP drop list in global memory. QueryGetData
 * accepts only that format and medium, and GetData reuses it as its check. GetData then builds a
 * fresh DROPFILES block on every call and counts each block handed out. The caller owns the
 * returned memory, since pUnkForRelease is null.
 */
#include "extension/drop_data_object.h"

#include <shlobj.h>

#include <cstring>

namespace dv::test {

STDMETHODIMP DropDataObject::QueryInterface(REFIID iid, void** object) {
  // Every failure except a null out pointer sets *object to nullptr.
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
    *object = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP DropDataObject::QueryGetData(FORMATETC* format) {
  if (format == nullptr) return E_INVALIDARG;
  // An object made without a drop list refuses every format with DV_E_FORMATETC.
  if (!offersDropList_ || format->cfFormat != CF_HDROP) return DV_E_FORMATETC;
  if ((format->tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
  return S_OK;
}

STDMETHODIMP DropDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (medium == nullptr) return E_INVALIDARG;
  const HRESULT offered = QueryGetData(format);
  if (FAILED(offered)) return offered;
  // DROPFILES, then the wide names one after another, then one more NUL.
  size_t characters = 1;
  // For example, the names "C:\A" and "D:\" need 5 + 4 + 1 = 10 wide characters, counting each
  // name's NUL and the final one.
  for (const std::wstring& name : names_) characters += name.size() + 1;
  const size_t bytes = sizeof(DROPFILES) + characters * sizeof(wchar_t);
  // GMEM_ZEROINIT leaves the final NUL already in place, so the copy loop never has to write it.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (memory == nullptr) return E_OUTOFMEMORY;
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  auto* text = reinterpret_cast<wchar_t*>(drop + 1);
  for (const std::wstring& name : names_) {
    std::memcpy(text, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    text += name.size() + 1;
  }
  GlobalUnlock(memory);
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = memory;
  medium->pUnkForRelease = nullptr;
  // Counted only when a block is actually handed out.
  ++mediaHandedOut_;
  return S_OK;
}

}  // namespace dv::test
