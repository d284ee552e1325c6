/*
 * Implements a COM IStream over memory in three modes: reading caller-owned bytes as they are,
 * reading them with a line feed added between adjacent tags, and writing into a string the stream
 * owns. Data() picks input_ or output_ by writable_, and position_ indexes it. The line-breaking
 * mode also tracks given_, the bytes handed out, and pendingBreak_ across Read calls. Each object
 * starts with one reference, taken over by the returned ComPtr, and deletes itself on the last
 * Release.
 */
#include "platform/win32/msxml_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace dv {

ComPtr<ByteStream> ByteStream::OverBytes(std::string_view bytes) {
  ComPtr<ByteStream> stream;
  // The object owns itself from here: the last Release deletes it.
  stream.Attach(new (std::nothrow) ByteStream(bytes, false));
  return stream;
}

ComPtr<ByteStream> ByteStream::OverBytesWithLineBreaks(std::string_view bytes) {
  ComPtr<ByteStream> stream = OverBytes(bytes);
  if (!stream) return stream;
  // Each '>' followed directly by '<' gets one line feed on reading, so for "<a><b/></a>" breaks_
  // is 2 and Stat reports 13 bytes.
  stream->breakLines_ = true;
  // Counted up front so that Stat tells the true size.
  for (size_t at = bytes.find("><"); at != std::string_view::npos; at = bytes.find("><", at + 1)) {
    ++stream->breaks_;
  }
  return stream;
}

ComPtr<ByteStream> ByteStream::ForOutput() {
  ComPtr<ByteStream> stream;
  stream.Attach(new (std::nothrow) ByteStream({}, true));
  return stream;
}

std::string ByteStream::TakeBytes() {
  position_ = 0;
  return std::exchange(output_, {});
}

HRESULT ByteStream::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
    *out = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG ByteStream::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG ByteStream::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// Copies input_ in chunks ending at a '>', adding '\n' when the next input byte is '<'. A break
// that did not fit is kept in pendingBreak_ and written first on the next call. For example,
// "<a><b/></a>" read into a large buffer gives "<a>\n<b/>\n</a>".
ULONG ByteStream::ReadBreakingLines(char* buffer, ULONG size) {
  ULONG n = 0;
  while (n < size) {
    if (pendingBreak_) {
      buffer[n++] = '\n';
      pendingBreak_ = false;
      continue;
    }
    if (position_ >= input_.size()) break;
    // Copy up to and including the next '>'.
    const char* from = input_.data() + position_;
    // room is bounded by both the space left in the buffer and the input left, so a chunk with no
    // '>' in reach is copied whole and no break follows it.
    const size_t room = std::min<size_t>(size - n, input_.size() - position_);
    const auto* gt = static_cast<const char*>(std::memchr(from, '>', room));
    const size_t length = gt ? static_cast<size_t>(gt - from) + 1 : room;
    std::memcpy(buffer + n, from, length);
    n += static_cast<ULONG>(length);
    position_ += length;
    pendingBreak_ = gt && position_ < input_.size() && input_[position_] == '<';
  }
  // given_ counts the bytes given out, line feeds included, and Seek reports it as the position.
  given_ += n;
  return n;
}

HRESULT ByteStream::Read(void* buffer, ULONG size, ULONG* done) {
  if (!buffer && size) return STG_E_INVALIDPOINTER;
  if (breakLines_) {
    const ULONG n = ReadBreakingLines(static_cast<char*>(buffer), size);
    if (done) *done = n;
    // A short count, including zero at the end of input, is reported as S_FALSE.
    return n < size ? S_FALSE : S_OK;
  }
  const std::string_view data = Data();
  // A position past the end, which Seek allows, reads nothing.
  const size_t n = position_ < data.size() ? std::min<size_t>(size, data.size() - position_) : 0;
  if (n) std::memcpy(buffer, data.data() + position_, n);
  position_ += n;
  if (done) *done = static_cast<ULONG>(n);
  return n < size ? S_FALSE : S_OK;
}

HRESULT ByteStream::Write(const void* buffer, ULONG size, ULONG* done) {
  if (done) *done = 0;
  if (!writable_) return STG_E_ACCESSDENIED;
  if (!buffer && size) return STG_E_INVALIDPOINTER;
  try {
    const auto* bytes = static_cast<const char*>(buffer);
    // Appending is the common case. Otherwise the string is first grown to cover the write,
    // zero-filling any gap left by a seek past the end, and then overwritten in place.
    if (position_ == output_.size()) {
      output_.append(bytes, size);
    } else {
      if (output_.size() < position_ + size) output_.resize(position_ + size);
      output_.replace(position_, size, bytes, size);
    }
  } catch (const std::bad_alloc&) {
    return STG_E_MEDIUMFULL;
  }
  position_ += size;
  if (done) *done = size;
  return S_OK;
}

HRESULT ByteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* at) {
  if (breakLines_) {
    // Output offsets here do not match input offsets, so the only moves allowed are a rewind to
    // the start and a query of the current position.
    if (origin == STREAM_SEEK_SET && move.QuadPart == 0) {
      position_ = given_ = 0;
      pendingBreak_ = false;
    } else if (origin != STREAM_SEEK_CUR || move.QuadPart != 0) {
      return STG_E_INVALIDFUNCTION;
    }
    if (at) at->QuadPart = given_;
    return S_OK;
  }
  LONGLONG base;
  switch (origin) {
    case STREAM_SEEK_SET:
      base = 0;
      break;
    case STREAM_SEEK_CUR:
      base = static_cast<LONGLONG>(position_);
      break;
    case STREAM_SEEK_END:
      base = static_cast<LONGLONG>(Data().size());
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  const LONGLONG target = base + move.QuadPart;
  if (target < 0) return STG_E_INVALIDFUNCTION;
  position_ = static_cast<size_t>(target);
  if (at) at->QuadPart = static_cast<ULONGLONG>(target);
  return S_OK;
}

HRESULT ByteStream::SetSize(ULARGE_INTEGER size) {
  if (!writable_) return STG_E_ACCESSDENIED;
  try {
    output_.resize(static_cast<size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return STG_E_MEDIUMFULL;
  }
  return S_OK;
}

HRESULT ByteStream::CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                           ULARGE_INTEGER* written) {
  if (!target) return STG_E_INVALIDPOINTER;
  if (breakLines_) return STG_E_INVALIDFUNCTION;
  const std::string_view data = Data();
  const size_t available = position_ < data.size() ? data.size() - position_ : 0;
  const size_t n =
      static_cast<size_t>(std::min<ULONGLONG>({size.QuadPart, available, ULONGLONG{MAXDWORD}}));
  ULONG done = 0;
  const HRESULT hr =
      n ? target->Write(data.data() + position_, static_cast<ULONG>(n), &done) : S_OK;
  position_ += n;
  if (read) read->QuadPart = n;
  if (written) written->QuadPart = done;
  return hr;
}

HRESULT ByteStream::Stat(STATSTG* stat, DWORD) {
  if (!stat) return STG_E_INVALIDPOINTER;
  *stat = {};
  stat->type = STGTY_STREAM;
  // The added line feeds are included, so the size matches what Read gives.
  stat->cbSize.QuadPart = Data().size() + breaks_;
  stat->grfMode = writable_ ? STGM_READWRITE : STGM_READ;
  return S_OK;
}

HRESULT ByteStream::Clone(IStream** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

}  // namespace dv
