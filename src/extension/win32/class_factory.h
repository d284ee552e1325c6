#pragma once
// The one class factory of the library; it lives as long as the library is
// loaded and makes a new menu object for every request.

#include <windows.h>
// after windows.h
#include <unknwn.h>

namespace dv::extension {

// {D5349BA9-F49E-4050-8DBB-4D009D314C59}
inline constexpr CLSID kMenuClassId = {
    0xD5349BA9, 0xF49E, 0x4050, {0x8D, 0xBB, 0x4D, 0x00, 0x9D, 0x31, 0x4C, 0x59}};

class MenuClassFactory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  // References and locks keep the library loaded; the factory itself is
  // never freed by them.
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  STDMETHODIMP LockServer(BOOL lock) override;

 private:
  LONG references_ = 0;
};

MenuClassFactory& TheMenuClassFactory();

}  // namespace dv::extension
