#pragma once
// The attributes of one element as MXXMLWriter's startElement reads them: an
// ISAXAttributes over our own UTF-16 buffers. SAXAttributes60 would copy
// five BSTRs per attribute, which costs about a second per million elements
// under Wine.

#include <msxml2.h>
#include <windows.h>

#include <string>
#include <vector>

namespace dv {

class AttributeList final : public ISAXAttributes {
 public:
  void Clear() { used_ = 0; }
  // Takes Windows-1252 text.
  void Add(std::string_view qName, std::string_view value);

  HRESULT WINAPI QueryInterface(REFIID iid, void** out) override;
  // Owned by the writer, which outlives every call made with it.
  ULONG WINAPI AddRef() override { return 2; }
  ULONG WINAPI Release() override { return 1; }

  HRESULT WINAPI getLength(int* length) override;
  HRESULT WINAPI getURI(int index, const wchar_t** uri, int* length) override;
  HRESULT WINAPI getLocalName(int index, const wchar_t** name, int* length) override;
  HRESULT WINAPI getQName(int index, const wchar_t** name, int* length) override;
  HRESULT WINAPI getName(int index, const wchar_t** uri, int* uriLength, const wchar_t** localName,
                         int* localNameLength, const wchar_t** qName, int* qNameLength) override;
  HRESULT WINAPI getIndexFromName(const wchar_t* uri, int uriLength, const wchar_t* localName,
                                  int localNameLength, int* index) override;
  HRESULT WINAPI getIndexFromQName(const wchar_t* qName, int qNameLength, int* index) override;
  HRESULT WINAPI getType(int index, const wchar_t** type, int* length) override;
  HRESULT WINAPI getTypeFromName(const wchar_t* uri, int uriLength, const wchar_t* localName,
                                 int localNameLength, const wchar_t** type, int* length) override;
  HRESULT WINAPI getTypeFromQName(const wchar_t* qName, int qNameLength, const wchar_t** type,
                                  int* length) override;
  HRESULT WINAPI getValue(int index, const wchar_t** value, int* length) override;
  HRESULT WINAPI getValueFromName(const wchar_t* uri, int uriLength, const wchar_t* localName,
                                  int localNameLength, const wchar_t** value, int* length) override;
  HRESULT WINAPI getValueFromQName(const wchar_t* qName, int qNameLength, const wchar_t** value,
                                   int* length) override;

 private:
  struct Entry {
    std::u16string qName, value;  // kept between elements to reuse their storage
  };
  bool Valid(int index) const { return index >= 0 && static_cast<size_t>(index) < used_; }
  int Find(const wchar_t* qName, int length) const;

  std::vector<Entry> entries_;
  size_t used_ = 0;
};

}  // namespace dv
