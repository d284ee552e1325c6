#pragma once
// Small COM ownership helpers for the MSXML seam: an interface pointer that
// releases itself, a BSTR that frees itself, and the scope that initialises
// COM on a thread.

#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace dv {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ComPtr& operator=(ComPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  // For out parameters that hand over a reference.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  // Takes over a reference the caller holds.
  void Attach(T* p) {
    Reset();
    p_ = p;
  }

  template <class U>
  HRESULT As(REFIID iid, ComPtr<U>& out) const {
    return p_ ? p_->QueryInterface(iid, out.PutVoid()) : E_POINTER;
  }

 private:
  T* p_ = nullptr;
};

inline HRESULT CreateInstance(REFCLSID clsid, REFIID iid, void** out) {
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, out);
}

class Bstr {
 public:
  explicit Bstr(std::u16string_view text)
      : b_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                             static_cast<UINT>(text.size()))) {}
  ~Bstr() { SysFreeString(b_); }
  Bstr(Bstr&& o) noexcept : b_(std::exchange(o.b_, nullptr)) {}
  Bstr& operator=(Bstr&& o) noexcept {
    std::swap(b_, o.b_);
    return *this;
  }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;

  BSTR get() const { return b_; }
  explicit operator bool() const { return b_ != nullptr; }

 private:
  BSTR b_;
};

// Initialises COM on the calling thread for its lifetime. Every thread that
// uses the MSXML seam (the program's main thread, the test programs' main)
// holds one; the seam itself never initialises COM.
class ComScope {
 public:
  explicit ComScope(DWORD model = COINIT_APARTMENTTHREADED) : hr_(CoInitializeEx(nullptr, model)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

  // True when COM can be used on this thread (also when it was already
  // initialised in another apartment model).
  bool Usable() const { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }
  HRESULT Result() const { return hr_; }

 private:
  HRESULT hr_;
};

// Runs work with COM initialised for it: the envelope of loader threads
// that read XML.
inline void RunWithCom(const std::function<void()>& work) {
  ComScope com(COINIT_MULTITHREADED);
  work();
}

// "0x80004005 Unspecified error", with the text of the thread's error
// object when the failing call left one.
std::string ComErrorText(HRESULT hr);

}  // namespace dv
