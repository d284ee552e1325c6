/*
 * Implements ISAXAttributes over entries that are converted from Windows-1252 to UTF-16 as they
 * are added. Clear only resets the count of used entries, so Add reuses the strings of earlier
 * entries. The getters hand out pointers into those strings, which hold only until the list is
 * filled again. Names are matched on the qualified name alone, and every attribute reports an
 * empty URI and the type CDATA.
 */
#include "platform/win32/msxml_attributes.h"

#include "common/cp1252.h"
#include "platform/win32/msxml_guids.h"

namespace dv {
namespace {

// wchar_t is 16 bits on Windows, so a u16string's buffer can be read as wide text.
const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

void ToUtf16(std::string_view cp1252, std::u16string& out) {
  // Every Windows-1252 byte maps to one code point in the Basic Multilingual Plane, so one
  // char16_t is written per byte.
  out.resize(cp1252.size());
  for (size_t i = 0; i < cp1252.size(); ++i) {
    out[i] = static_cast<char16_t>(Cp1252ToCodePoint(static_cast<unsigned char>(cp1252[i])));
  }
}

HRESULT Give(const std::u16string& text, const wchar_t** out, int* length) {
  // Both out-parameters are required; if either is missing the result is E_POINTER and nothing is
  // written.
  if (!out || !length) return E_POINTER;
  *out = Wide(text);
  *length = static_cast<int>(text.size());
  return S_OK;
}

HRESULT Give(const wchar_t* text, const wchar_t** out, int* length) {
  if (!out || !length) return E_POINTER;
  *out = text;
  *length = static_cast<int>(std::char_traits<wchar_t>::length(text));
  return S_OK;
}

}  // namespace

void AttributeList::Add(std::string_view qName, std::string_view value) {
  // entries_ grows only when every existing entry is in use; otherwise the next entry's strings
  // are overwritten and keep their capacity.
  if (used_ == entries_.size()) entries_.emplace_back();
  Entry& e = entries_[used_++];
  ToUtf16(qName, e.qName);
  ToUtf16(value, e.value);
}

int AttributeList::Find(const wchar_t* qName, int length) const {
  if (!qName) return -1;
  // A negative length means a null-terminated name: (L"id", -1) compares two characters.
  const std::u16string_view wanted(
      reinterpret_cast<const char16_t*>(qName),
      length < 0 ? std::char_traits<wchar_t>::length(qName) : static_cast<size_t>(length));
  for (size_t i = 0; i < used_; ++i) {
    // The search is linear and returns the first match, so a duplicated name finds its earlier
    // index.
    if (entries_[i].qName == wanted) return static_cast<int>(i);
  }
  return -1;
}

HRESULT AttributeList::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // Only IUnknown and ISAXAttributes are answered, and both get the same pointer.
  if (iid == IID_IUnknown || iid == IID_ISAXAttributes) {
    *out = static_cast<ISAXAttributes*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT AttributeList::getLength(int* length) {
  if (!length) return E_POINTER;
  *length = static_cast<int>(used_);
  return S_OK;
}

// Attributes have no namespace: the URI is empty and the local name is the
// qualified name.
HRESULT AttributeList::getURI(int index, const wchar_t** uri, int* length) {
  return Valid(index) ? Give(L"", uri, length) : E_INVALIDARG;
}

HRESULT AttributeList::getLocalName(int index, const wchar_t** name, int* length) {
  // Delegates to getQName, so it shares getQName's index check.
  return getQName(index, name, length);
}

HRESULT AttributeList::getQName(int index, const wchar_t** name, int* length) {
  return Valid(index) ? Give(entries_[index].qName, name, length) : E_INVALIDARG;
}

HRESULT AttributeList::getName(int index, const wchar_t** uri, int* uriLength,
                               const wchar_t** localName, int* localNameLength,
                               const wchar_t** qName, int* qNameLength) {
  if (!Valid(index)) return E_INVALIDARG;
  // The steps stop at the first failing pair, so pairs before a null pointer may already have been
  // written.
  HRESULT hr = Give(L"", uri, uriLength);
  if (SUCCEEDED(hr)) hr = Give(entries_[index].qName, localName, localNameLength);
  if (SUCCEEDED(hr)) hr = Give(entries_[index].qName, qName, qNameLength);
  return hr;
}

HRESULT AttributeList::getIndexFromName(const wchar_t* uri, int uriLength, const wchar_t* localName,
                                        int localNameLength, int* index) {
  if (!index) return E_POINTER;
  // Any non-empty URI fails because no attribute has one; a null or empty URI matches on names
  // alone.
  if (uri && uriLength != 0 && *uri) return E_INVALIDARG;
  *index = Find(localName, localNameLength);
  // The index is written even on failure, where it is -1.
  return *index < 0 ? E_INVALIDARG : S_OK;
}

HRESULT AttributeList::getIndexFromQName(const wchar_t* qName, int qNameLength, int* index) {
  if (!index) return E_POINTER;
  *index = Find(qName, qNameLength);
  return *index < 0 ? E_INVALIDARG : S_OK;
}

HRESULT AttributeList::getType(int index, const wchar_t** type, int* length) {
  return Valid(index) ? Give(L"CDATA", type, length) : E_INVALIDARG;
}

HRESULT AttributeList::getTypeFromName(const wchar_t* uri, int uriLength, const wchar_t* localName,
                                       int localNameLength, const wchar_t** type, int* length) {
  int index = -1;
  const HRESULT hr = getIndexFromName(uri, uriLength, localName, localNameLength, &index);
  // Errors from the lookup, E_POINTER or E_INVALIDARG, are passed on unchanged.
  return FAILED(hr) ? hr : getType(index, type, length);
}

HRESULT AttributeList::getTypeFromQName(const wchar_t* qName, int qNameLength, const wchar_t** type,
                                        int* length) {
  // Only the presence of the name is checked, because every attribute's type is CDATA.
  return Find(qName, qNameLength) < 0 ? E_INVALIDARG : Give(L"CDATA", type, length);
}

HRESULT AttributeList::getValue(int index, const wchar_t** value, int* length) {
  return Valid(index) ? Give(entries_[index].value, value, length) : E_INVALIDARG;
}

HRESULT AttributeList::getValueFromName(const wchar_t* uri, int uriLength, const wchar_t* localName,
                                        int localNameLength, const wchar_t** value, int* length) {
  int index = -1;
  const HRESULT hr = getIndexFromName(uri, uriLength, localName, localNameLength, &index);
  return FAILED(hr) ? hr : getValue(index, value, length);
}

HRESULT AttributeList::getValueFromQName(const wchar_t* qName, int qNameLength,
                                         const wchar_t** value, int* length) {
  const int index = Find(qName, qNameLength);
  return index < 0 ? E_INVALIDARG : getValue(index, value, length);
}

}  // namespace dv
