#pragma once
// A data object holding a drop list of names, as Explorer hands one to a
// context-menu handler; or none at all, for the error path.

#include <windows.h>
// after windows.h
#include <objidl.h>

#include <string>
#include <vector>

namespace dv::test {

class DropDataObject final : public IDataObject {
 public:
  // Without names the object offers no drop list.
  explicit DropDataObject(std::vector<std::wstring> names, bool offersDropList = true)
      : names_(std::move(names)), offersDropList_(offersDropList) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override { return --references_; }  // lives on the stack

  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* format) override;
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

  int MediaHandedOut() const { return mediaHandedOut_; }

 private:
  std::vector<std::wstring> names_;
  bool offersDropList_;
  ULONG references_ = 1;
  int mediaHandedOut_ = 0;
};

}  // namespace dv::test
