#pragma once
// An IStream over the program's own memory. The SAX reader reads a document
// straight from its bytes (no copy); the writer appends to a string that
// grows geometrically, so a big catalog never becomes one huge BSTR.

#include <objidl.h>
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/win32/msxml_com.h"

namespace dv {

class ByteStream final : public IStream {
 public:
  // Reads bytes, which must stay valid as long as the stream is read.
  static ComPtr<ByteStream> OverBytes(std::string_view bytes);
  // The same, with a line feed after every '>' that a '<' follows: MSXML
  // under Wine reads a one-line document two to three times slower than one
  // with a line per element. For documents in an ASCII-based encoding only
  // (not UTF-16), where the added blank is insignificant. Seeks only to the
  // start.
  static ComPtr<ByteStream> OverBytesWithLineBreaks(std::string_view bytes);
  // Starts empty; what is written collects in a string of its own.
  static ComPtr<ByteStream> ForOutput();

  // The bytes written so far; the stream is empty afterwards.
  std::string TakeBytes();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* done) override;
  HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG size, ULONG* done) override;

  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* at) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return STG_E_REVERTED; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Clone(IStream** out) override;

 private:
  ByteStream(std::string_view input, bool writable) : input_(input), writable_(writable) {}
  ~ByteStream() = default;
  std::string_view Data() const { return writable_ ? std::string_view(output_) : input_; }
  ULONG ReadBreakingLines(char* buffer, ULONG size);

  LONG refs_ = 1;
  std::string_view input_;
  std::string output_;
  bool writable_;
  size_t position_ = 0;  // in Data()
  bool breakLines_ = false;
  bool pendingBreak_ = false;
  size_t breaks_ = 0;  // line feeds added in all
  size_t given_ = 0;   // bytes handed out
};

}  // namespace dv
