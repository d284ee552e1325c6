/*
 * Lists the folders of program paths on POSIX. NativePath turns a drive-letter path into a native
 * one through the roots that MapDrive stores. List then reads every directory entry and reduces
 * its file type to the FolderListing attributes. Names outside ASCII are converted from UTF-8 to
 * Windows-1252 in one buffer that is reused from entry to entry.
 */
#include "platform/native/posix_folder_enumerator.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "common/ascii.h"
#include "common/cp1252.h"

namespace dv {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

bool IsAscii(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  }
  return true;
}

}  // namespace

void PosixFolderEnumerator::MapDrive(char letter, std::string root) {
  const char upper = AsciiUpper(letter);
  // Letters that are outside A to Z after upper-casing are ignored, so roots_ is only ever indexed
  // 0 to 25.
  if (upper < 'A' || upper > 'Z') return;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // The loop above strips trailing slashes but keeps a lone "/", so "/tmp/tree//" is stored as
  // "/tmp/tree" and then joins "\\a" with a single separator.
  roots_[static_cast<size_t>(upper - 'A')] = std::move(root);
}

std::string PosixFolderEnumerator::NativePath(const std::string& folder) const {
  std::string path;
  size_t from = 0;
  // Only a letter with a mapped root is replaced; for an unmapped "C:\\x" the whole string is
  // converted, giving "C:/x".
  if (folder.size() >= 2 && folder[1] == ':') {
    const char upper = AsciiUpper(folder[0]);
    if (upper >= 'A' && upper <= 'Z' && !roots_[static_cast<size_t>(upper - 'A')].empty()) {
      path = roots_[static_cast<size_t>(upper - 'A')];
      from = 2;
    }
  }
  path.reserve(path.size() + folder.size() - from);
  for (size_t i = from; i < folder.size(); ++i) path += folder[i] == '\\' ? '/' : folder[i];
  // An empty folder name lists the file-system root.
  if (path.empty()) path = "/";
  return path;
}

bool PosixFolderEnumerator::List(const std::string& folder, FolderListing& out) {
  out.Clear();
  std::unique_ptr<DIR, DirCloser> dir(::opendir(NativePath(folder).c_str()));
  if (!dir) return false;
  const int fd = ::dirfd(dir.get());
  while (const dirent* e = ::readdir(dir.get())) {
    const char* name = e->d_name;
    const size_t length = std::char_traits<char>::length(name);
    uint32_t attributes = 0;
    unsigned char type = e->d_type;
    struct stat st;
    // Some file systems report DT_UNKNOWN; a stat that does not follow links recovers the type, so
    // links are still seen as links, and anything neither directory nor link counts as regular.
    if (type == DT_UNKNOWN && ::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      type = S_ISDIR(st.st_mode) ? DT_DIR : (S_ISLNK(st.st_mode) ? DT_LNK : DT_REG);
    }
    if (type == DT_DIR) {
      attributes |= kEntryDirectory;
    } else if (type == DT_LNK) {
      attributes |= kEntryReparsePoint;
      // This stat follows the link: a link to a folder gets both attributes, while a dangling link
      // gets only the reparse point.
      if (::fstatat(fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode)) attributes |= kEntryDirectory;
    }
    // readdir also returns "." and "..", so these are marked hidden too.
    if (name[0] == '.') attributes |= kEntryHidden;
    // ASCII names are the same bytes in both encodings, so they skip the conversion.
    if (IsAscii(name, length)) {
      out.Add({name, length}, attributes);
    } else {
      Utf8ToCp1252({name, length}, name_);
      out.Add(name_, attributes);
    }
  }
  return true;
}

}  // namespace dv
